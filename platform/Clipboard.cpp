#include "platform/Clipboard.h"

#include <SDL.h>

namespace platform {

std::string GetClipboardTextUtf8() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || !SDL_HasClipboardText()) return std::string();
    char* text = SDL_GetClipboardText();
    if (!text) return std::string();
    std::string result(text);
    SDL_free(text);
    return result;
}

}  // namespace platform
