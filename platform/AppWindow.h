// What the application does with its window besides drawing: its class name,
// showing and hiding, the caption, the cursor and the screen saver.
#pragma once

#include <string>

#include "platform/Window.h"

namespace platform {

// The window class (X11 WM_CLASS) that tools find the game window by; set it
// before the window is created.
void SetWindowClassName(const std::string& name);
void ShowMainWindow(WindowHandle window, bool show);
void SetWindowTitle(WindowHandle window, const std::string& titleCp932);
void ShowCursor(bool show);
// Keeps the screen saver and monitor power-off away while the game runs.
void DisableScreenSaver();

// At the program's end, once every window and device is gone: the window
// system's own libraries are unloaded.
void ShutdownWindowSystem();

}  // namespace platform
