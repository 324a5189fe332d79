// What the graphics device needs of the window; inside platform/ only.
#pragma once

#include <SDL.h>

#include <string>

#include "platform/Window.h"

namespace platform::detail {

// Undoes the video start of the first window: the OpenGL library is unloaded
// and SDL video ends. Windows and contexts must be gone by then.
void StopVideo();

SDL_Window* SdlWindowOf(WindowHandle window);

// On the X driver: a lost display connection or an X error (the game window
// destroyed from outside) ends the process with one line saying why, instead
// of Xlib's exit() under running threads.
void InstallDisplayLossHandlers();

// An OpenGL 3.3 core context on the window, current on no thread when
// returned. Null with the reason in *error on failure.
SDL_GLContext CreateGlContext(WindowHandle window, std::string* error);
// Deletes a context made by CreateGlContext; a window whose destruction was
// asked for while the context lived goes now.
void DeleteGlContext(WindowHandle window, SDL_GLContext context);

}  // namespace platform::detail
