#include "platform/AppWindow.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/Text.h"
#include "platform/WindowInternal.h"

namespace platform {

void SetWindowClassName(const std::string& name) {
    setenv("SDL_VIDEO_X11_WMCLASS", name.c_str(), 1);
}

void ShowMainWindow(WindowHandle window, bool show) {
    SDL_Window* w = detail::SdlWindowOf(window);
    if (!w) return;
    if (show) {
        SDL_ShowWindow(w);
        SDL_RaiseWindow(w);
    } else {
        SDL_HideWindow(w);
    }
}

void SetWindowTitle(WindowHandle window, const std::string& titleCp932) {
    SDL_Window* w = detail::SdlWindowOf(window);
    if (w) SDL_SetWindowTitle(w, Cp932ToUtf8(titleCp932).c_str());
}

void ShowCursor(bool show) {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

void DisableScreenSaver() {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_DisableScreenSaver();
}

void ShutdownWindowSystem() {
    detail::StopVideo();
    SDL_Quit();
}

}  // namespace platform
