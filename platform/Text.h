// Code page 932 is the game's text everywhere; UTF-8 only where we talk to
// SDL, the terminal or the file system.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Characters that do not convert become '?'.
std::string Utf8ToCp932(std::string_view utf8);
std::string Cp932ToUtf8(std::string_view cp932);

}  // namespace platform
