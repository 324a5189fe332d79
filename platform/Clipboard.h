#pragma once

#include <string>

namespace platform {

// The clipboard's plain text in UTF-8; empty when it holds none or no video
// system is running.
std::string GetClipboardTextUtf8();

}  // namespace platform
