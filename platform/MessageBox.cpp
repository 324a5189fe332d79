#include "platform/MessageBox.h"

#include <SDL.h>

#include <cstdio>

#include "platform/Text.h"

namespace platform {

void ShowErrorBox(const std::string& textCp932, const std::string& captionCp932) {
    std::string text = Cp932ToUtf8(textCp932);
    std::string caption = Cp932ToUtf8(captionCp932);
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), text.c_str(), nullptr);
}

}  // namespace platform
