#include "platform/MessageBox.h"

#include <SDL.h>

#include <cstdio>

#include "platform/Text.h"

namespace platform {

void ShowErrorBox(const std::string& textCp932, const std::string& captionCp932) {
    std::string text = Cp932ToUtf8(textCp932);
    std::string caption = Cp932ToUtf8(captionCp932);
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    // The box reports a failure: its own (no display, say) must not replace
    // the library's message about the one reported.
    std::string pending = SDL_GetError();
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), text.c_str(), nullptr);
    if (pending.empty())
        SDL_ClearError();
    else
        SDL_SetError("%s", pending.c_str());
}

}  // namespace platform
