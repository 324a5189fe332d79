#pragma once

#include <string>

namespace platform {

// Shows an error box (when a display is available) and always prints the
// message to standard error. Texts are code page 932.
void ShowErrorBox(const std::string& textCp932, const std::string& captionCp932);

}  // namespace platform
