// Losing the X display: Xlib's own handlers call exit(), which would destroy
// static objects under the game's running threads and hang. Ours say in one
// line what happened and end the process at once.
#include <X11/Xlib.h>
#include <dlfcn.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

#include "platform/Process.h"
#include "platform/WindowInternal.h"

namespace platform::detail {

namespace {

using IoErrorHandler = int (*)(Display*);
using ErrorHandler = int (*)(Display*, XErrorEvent*);

int (*g_getErrorText)(Display*, int, char*, int) = nullptr;
char* (*g_displayString)(Display*) = nullptr;

std::string Prefix() { return std::string(program_invocation_short_name) + ": "; }

int OnIoError(Display* display) {
    const char* name = g_displayString && display ? g_displayString(display) : nullptr;
    EndProcessNow(
        1, Prefix() + "lost the connection to the display " + (name && *name ? name : "(unknown)"));
}

int OnError(Display* display, XErrorEvent* e) {
    char text[256] = "";
    if (g_getErrorText) g_getErrorText(display, e->error_code, text, sizeof text);
    if (!text[0]) std::snprintf(text, sizeof text, "error %d", e->error_code);
    // A window or drawable that vanished is ours, destroyed from outside.
    bool windowGone = e->error_code == BadWindow || e->error_code == BadDrawable ||
                      std::strstr(text, "BadDrawable") || std::strstr(text, "BadWindow");
    char line[400];
    if (windowGone) {
        std::snprintf(line, sizeof line, "the game window was destroyed from outside (X error %s)",
                      text);
    } else {
        std::snprintf(line, sizeof line, "X error %s on request %d.%d", text, e->request_code,
                      e->minor_code);
    }
    EndProcessNow(1, Prefix() + line);
}

}  // namespace

void InstallDisplayLossHandlers() {
    // The library SDL loaded; nothing to do when it is not in the process.
    void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!x11) return;
    auto setIo =
        reinterpret_cast<IoErrorHandler (*)(IoErrorHandler)>(dlsym(x11, "XSetIOErrorHandler"));
    auto setError =
        reinterpret_cast<ErrorHandler (*)(ErrorHandler)>(dlsym(x11, "XSetErrorHandler"));
    g_getErrorText =
        reinterpret_cast<int (*)(Display*, int, char*, int)>(dlsym(x11, "XGetErrorText"));
    g_displayString = reinterpret_cast<char* (*)(Display*)>(dlsym(x11, "XDisplayString"));
    // A write to a display whose server has ended raises SIGPIPE, which would
    // kill the game without a word before Xlib reports the lost connection.
    std::signal(SIGPIPE, SIG_IGN);
    if (setIo) setIo(OnIoError);
    if (setError) setError(OnError);
}

}  // namespace platform::detail
