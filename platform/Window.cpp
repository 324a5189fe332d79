#include "platform/Window.h"

#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/Text.h"
#include "platform/WindowInternal.h"

#if defined(__SANITIZE_ADDRESS__)
#define VELKA_WINDOW_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELKA_WINDOW_ASAN 1
#endif
#endif

#ifdef VELKA_WINDOW_ASAN
// The window system's libraries keep a few start-up allocations until the
// process ends, past SDL_Quit; they are not ours to free.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libSDL2-2.0.so\n"
           "leak:libdbus-1.so\n"
           "leak:libEGL_mesa.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:swrast_dri.so\n";
}
#endif

namespace platform {

struct MainWindow {
    SDL_Window* sdl = nullptr;
    int contexts = 0;
    bool destroyAsked = false;
};

namespace {

std::mutex g_windowMutex;
MainWindow* g_lastWindow = nullptr;  // frame metrics come from it

void FreeWindow(MainWindow* window) {
    if (g_lastWindow == window) g_lastWindow = nullptr;
    SDL_DestroyWindow(window->sdl);
    delete window;
}

// SDL video and its OpenGL library stay loaded once started, until
// ShutdownWindowSystem: unloading the driver mid-run would lose what it still
// holds and cost a reload for every new window.
std::mutex g_videoMutex;
bool g_videoStarted = false;
bool g_glLoaded = false;

// True when SDL_VIDEODRIVER (a comma-separated list) names the driver.
bool DriverAskedFor(const char* driver) {
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (!asked) return false;
    std::string list = asked;
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(',', start);
        if (end == std::string::npos) end = list.size();
        if (SDL_strcasecmp(list.substr(start, end - start).c_str(), driver) == 0) return true;
        start = end + 1;
    }
    return false;
}

bool StartVideo(std::string* error) {
    std::lock_guard<std::mutex> lock(g_videoMutex);
    if (g_videoStarted) return true;
    // The software OpenGL driver's drawing threads signal a fence after the
    // thread that draws may already have seen it complete (without the
    // fence's lock) and freed it: the signal then writes into freed memory
    // and corrupts the heap, whichever thread holds the context. Drawn on
    // the calling thread, the driver has no such threads. Set before video
    // starts, as the driver reads it once, when its screen is made; other
    // drivers do not read it.
    setenv("LP_NUM_THREADS", "0", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = SDL_GetError();
        return false;
    }
    // SDL falls back to a driver without any screen when no display opens;
    // the game would run unseen. Only a driver asked for by name may do that.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
        !DriverAskedFor(driver)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (error) *error = "no display to open (DISPLAY and WAYLAND_DISPLAY name none that works)";
        return false;
    }
    if (driver && std::strcmp(driver, "x11") == 0) detail::InstallDisplayLossHandlers();
    // Without OpenGL the device reports it later.
    g_glLoaded = SDL_GL_LoadLibrary(nullptr) == 0;
    g_videoStarted = true;
    return true;
}

struct Frame {
    int left = 0, top = 0, right = 0, bottom = 0;
};

Frame FrameOf(MainWindow* window) {
    Frame f;
    if (window && window->sdl && !(SDL_GetWindowFlags(window->sdl) & SDL_WINDOW_FULLSCREEN)) {
        if (SDL_GetWindowBordersSize(window->sdl, &f.top, &f.left, &f.bottom, &f.right) != 0)
            f = Frame{};
    }
    return f;
}

// The GL driver's libraries stay mapped after the unload: the sanitizers'
// suppressions name them, and a report about memory they still hold at exit
// can only be matched while the module is there.
void KeepDriverMapped() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            static const char* const kDriverParts[] = {"libEGL_mesa", "libGLX_mesa", "_dri.so",
                                                       "libLLVM", "libglapi"};
            const char* name = info->dlpi_name;
            if (!name || !*name) return 0;
            for (const char* part : kDriverParts) {
                if (std::strstr(name, part)) {
                    // Promotes the loaded object; the extra reference is never dropped.
                    dlopen(name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
                    break;
                }
            }
            return 0;
        },
        nullptr);
}

}  // namespace

WindowHandle CreateMainWindow(const std::string& titleCp932, int clientWidth, int clientHeight,
                              bool hidden, std::string* error) {
    if (!StartVideo(error)) return nullptr;
    // The device renders into its own framebuffer object, so the window's
    // surface needs neither depth nor stencil.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    uint32_t flags = SDL_WINDOW_OPENGL | (hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    std::string title = Cp932ToUtf8(titleCp932);
    SDL_Window* sdl = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                       SDL_WINDOWPOS_CENTERED, clientWidth, clientHeight, flags);
    if (!sdl) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    auto* window = new MainWindow;
    window->sdl = sdl;
    std::lock_guard<std::mutex> lock(g_windowMutex);
    g_lastWindow = window;
    return window;
}

void DestroyMainWindow(WindowHandle window) {
    if (!window) return;
    std::lock_guard<std::mutex> lock(g_windowMutex);
    if (window->contexts > 0) {
        window->destroyAsked = true;
        SDL_HideWindow(window->sdl);
        return;
    }
    FreeWindow(window);
}

bool GetClientSize(WindowHandle window, int* width, int* height) {
    if (!window) return false;
    SDL_GetWindowSize(window->sdl, width, height);
    return true;
}

bool SetWindowPos(WindowHandle window, int x, int y, int outerWidth, int outerHeight,
                  uint32_t flags) {
    if (!window) return false;
    Frame f = FrameOf(window);
    if (!(flags & kSwpNoSize)) {
        int w = outerWidth - f.left - f.right;
        int h = outerHeight - f.top - f.bottom;
        if (w < 1 || h < 1) return false;
        SDL_SetWindowSize(window->sdl, w, h);
    }
    // SDL places the client area; the outer rectangle starts one frame earlier.
    if (!(flags & kSwpNoMove)) SDL_SetWindowPosition(window->sdl, x + f.left, y + f.top);
    return true;
}

bool GetWindowPos(WindowHandle window, int* x, int* y) {
    if (!window) return false;
    Frame f = FrameOf(window);
    SDL_GetWindowPosition(window->sdl, x, y);
    *x -= f.left;
    *y -= f.top;
    return true;
}

void RaiseMainWindow() {
    std::lock_guard<std::mutex> lock(g_windowMutex);
    if (!g_lastWindow || (SDL_GetWindowFlags(g_lastWindow->sdl) & SDL_WINDOW_HIDDEN) != 0) return;
    if ((SDL_GetWindowFlags(g_lastWindow->sdl) & SDL_WINDOW_MINIMIZED) != 0)
        SDL_RestoreWindow(g_lastWindow->sdl);
    SDL_RaiseWindow(g_lastWindow->sdl);
}

bool SetWindowFullscreen(WindowHandle window, bool fullscreen) {
    if (!window) return false;
    // Desktop full screen: the device scales its fixed back buffer, so the
    // display mode never has to change.
    return SDL_SetWindowFullscreen(window->sdl, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) ==
           0;
}

bool IsWindowFullscreen(WindowHandle window) {
    return window && (SDL_GetWindowFlags(window->sdl) & SDL_WINDOW_FULLSCREEN) != 0;
}

int GetSystemMetric(SystemMetric metric) {
    Frame f;
    {
        std::lock_guard<std::mutex> lock(g_windowMutex);
        f = FrameOf(g_lastWindow);
    }
    switch (metric) {
        case kSmCxScreen:
        case kSmCyScreen: {
            DesktopMode mode;
            // Headless video drivers report no desktop: take the game's screen.
            if (!GetDesktopMode(&mode) || mode.width <= 0 || mode.height <= 0) {
                mode.width = 640;
                mode.height = 480;
            }
            return metric == kSmCxScreen ? mode.width : mode.height;
        }
        case kSmCxEdge: return f.left + f.right;
        case kSmCyEdge: return f.bottom;
        case kSmCyCaption: return f.top;
        case kSmCxDlgFrame:
        case kSmCyDlgFrame:
        case kSmCxBorder:
        case kSmCyBorder: return 0;
    }
    return 0;
}

bool GetDesktopMode(DesktopMode* mode) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
    SDL_DisplayMode dm;
    if (SDL_GetDesktopDisplayMode(0, &dm) != 0) return false;
    mode->width = dm.w;
    mode->height = dm.h;
    mode->refreshRate = dm.refresh_rate;
    mode->bitsPerPixel = static_cast<int>(SDL_BITSPERPIXEL(dm.format));
    return true;
}

namespace detail {

void StopVideo() {
    std::lock_guard<std::mutex> lock(g_videoMutex);
    if (!g_videoStarted) return;
    // SDL_Quit leaves a library loaded by hand in place; the driver ends its
    // display, and joins its worker threads, only when the last load is undone.
    if (g_glLoaded) {
        KeepDriverMapped();
        SDL_GL_UnloadLibrary();
    }
    g_glLoaded = false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    g_videoStarted = false;
}

SDL_Window* SdlWindowOf(WindowHandle window) { return window ? window->sdl : nullptr; }

SDL_GLContext CreateGlContext(WindowHandle window, std::string* error) {
    if (!window) {
        if (error) *error = "no window";
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window->sdl);
    if (!context) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    // Whoever holds the device lock makes the context current.
    SDL_GL_MakeCurrent(window->sdl, nullptr);
    std::lock_guard<std::mutex> lock(g_windowMutex);
    ++window->contexts;
    return context;
}

void DeleteGlContext(WindowHandle window, SDL_GLContext context) {
    if (!context) return;
    SDL_GL_DeleteContext(context);
    if (!window) return;
    std::lock_guard<std::mutex> lock(g_windowMutex);
    if (--window->contexts == 0 && window->destroyAsked) FreeWindow(window);
}

}  // namespace detail

}  // namespace platform
