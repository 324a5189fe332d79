// The game window: SDL video, one window able to carry the graphics device's
// OpenGL context, the moves and resizes of the window-mode switch, and the
// screen metrics those moves are computed from. Main thread only, except
// GetClientSize, which any thread may call.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

struct MainWindow;
using WindowHandle = MainWindow*;

// Starts SDL video when needed and creates a window whose client area is
// width x height, centred on the screen. Hidden windows serve headless runs.
// Null on failure, with the reason in *error when given.
WindowHandle CreateMainWindow(const std::string& titleCp932, int clientWidth, int clientHeight,
                              bool hidden, std::string* error = nullptr);
// The window goes once the graphics context made on it has been deleted, so
// a device released late never draws into a destroyed window.
void DestroyMainWindow(WindowHandle window);

bool GetClientSize(WindowHandle window, int* width, int* height);

// Window-placement flags in the manner of the Win32 call the window-mode
// switch makes.
enum : uint32_t {
    kSwpNoSize = 0x0001,
    kSwpNoMove = 0x0002,
    kSwpNoZOrder = 0x0004,
    kSwpFrameChanged = 0x0020,
};
// Moves and sizes the window by its outer rectangle (frame included); the
// client area is the outer size less the frame the metrics report.
bool SetWindowPos(WindowHandle window, int x, int y, int outerWidth, int outerHeight,
                  uint32_t flags);
// Outer position, the inverse of SetWindowPos.
bool GetWindowPos(WindowHandle window, int* x, int* y);

// Brings the last created window, when shown, to the front (restored when
// minimised), as far as the window manager allows.
void RaiseMainWindow();

bool SetWindowFullscreen(WindowHandle window, bool fullscreen);
bool IsWindowFullscreen(WindowHandle window);

// Screen and frame sizes. The frame parts add up to the frame the window
// manager gives the last created window: left + right in the x edge, bottom
// in the y edge and the top part in the caption; 0 where there is none.
enum SystemMetric {
    kSmCxScreen,
    kSmCyScreen,
    kSmCxEdge,
    kSmCyEdge,
    kSmCxDlgFrame,
    kSmCyDlgFrame,
    kSmCxBorder,
    kSmCyBorder,
    kSmCyCaption,
};
int GetSystemMetric(SystemMetric metric);

struct DesktopMode {
    int width = 0;
    int height = 0;
    int refreshRate = 0;
    int bitsPerPixel = 0;
};
// False when the video system cannot report the desktop.
bool GetDesktopMode(DesktopMode* mode);

}  // namespace platform
