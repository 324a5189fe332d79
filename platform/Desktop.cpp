#include "platform/Desktop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <mutex>
#include <vector>

namespace platform {

namespace {

Display* D(void* d) { return static_cast<Display*>(d); }

// Other programs' windows can close between two requests about them (a game
// coming up opens and closes windows of its own); Xlib's default handler
// would end this program on the error that follows. While a trap stands,
// errors on this display are passed over: each call already treats a failed
// request as "no such window". Errors on other connections go on to the
// handler that was there before.
Display* g_trapDisplay = nullptr;
XErrorHandler g_previousHandler = nullptr;

int PassOver(Display* d, XErrorEvent* e) {
    if (d == g_trapDisplay) return 0;
    return g_previousHandler ? g_previousHandler(d, e) : 0;
}

class ErrorTrap {
public:
    explicit ErrorTrap(Display* d) : d_(d) {
        XSync(d_, False);  // earlier requests' errors still go to the old handler
        g_trapDisplay = d_;
        g_previousHandler = XSetErrorHandler(PassOver);
    }
    ~ErrorTrap() {
        XSync(d_, False);  // this call's errors arrive while the trap stands
        XSetErrorHandler(g_previousHandler);
        g_trapDisplay = nullptr;
        g_previousHandler = nullptr;
    }
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;

private:
    Display* d_;
};

std::string Title(Display* d, Window w) {
    Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    Atom netName = XInternAtom(d, "_NET_WM_NAME", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(d, w, netName, 0, 1024, False, utf8, &type, &format, &count, &after,
                           &data) == Success &&
        data && type == utf8) {
        title.assign(reinterpret_cast<char*>(data), count);
    } else {
        char* name = nullptr;
        if (XFetchName(d, w, &name) && name) {
            title = name;
            XFree(name);
        }
    }
    if (data) XFree(data);
    return title;
}

bool ClassIs(Display* d, Window w, const std::string& windowClass) {
    XClassHint hint{};
    if (!XGetClassHint(d, w, &hint)) return false;
    const bool match = (hint.res_class && windowClass == hint.res_class) ||
                       (hint.res_name && windowClass == hint.res_name);
    if (hint.res_class) XFree(hint.res_class);
    if (hint.res_name) XFree(hint.res_name);
    return match;
}

Window Find(Display* d, Window w, const std::string& cls, const std::string& title, int depth) {
    if (ClassIs(d, w, cls) && Title(d, w) == title) return w;
    // Window managers nest clients a few levels deep; a bound keeps a
    // strange tree from costing much.
    if (depth > 6) return 0;
    Window root, parent, *children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &n)) return 0;
    Window found = 0;
    for (unsigned int i = 0; i < n && !found; ++i)
        found = Find(d, children[i], cls, title, depth + 1);
    if (children) XFree(children);
    return found;
}

// The X key codes this process holds down, for a thread that must let go
// of them without the Desktop that pressed them. A press and the note of
// it are one step under the lock, so no press slips past the release.
std::timed_mutex g_heldLock;
bool g_held[256] = {};
bool g_pressesRefused = false;

void EndOnLostDisplay(Display*, void*) {
    const char line[] = "lost the display while letting go of the keys\n";
    ssize_t ignored = ::write(2, line, sizeof line - 1);
    (void)ignored;
    ::_exit(1);
}

}  // namespace

Desktop::Desktop() {
    // Another thread may open a connection of its own (the held keys'
    // release); a library that already does this on loading says so.
    XInitThreads();
    display_ = XOpenDisplay(nullptr);
}

Desktop::~Desktop() {
    if (display_) XCloseDisplay(D(display_));
}

uint64_t Desktop::FindWindow(const std::string& windowClass, const std::string& title) const {
    if (!display_) return 0;
    Display* d = D(display_);
    ErrorTrap trap(d);
    return Find(d, DefaultRootWindow(d), windowClass, title, 0);
}

int Desktop::WindowProcess(uint64_t window) const {
    if (!display_ || !window) return 0;
    Display* d = D(display_);
    ErrorTrap trap(d);
    Atom pidAtom = XInternAtom(d, "_NET_WM_PID", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    int pid = 0;
    if (XGetWindowProperty(d, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                           &after, &data) == Success &&
        data && format == 32 && count == 1)
        pid = static_cast<int>(*reinterpret_cast<unsigned long*>(data));
    if (data) XFree(data);
    return pid;
}

void Desktop::FocusWindow(uint64_t window) const {
    if (!display_ || !window) return;
    Display* d = D(display_);
    ErrorTrap trap(d);
    // Ask the window manager first (it may refuse focus stealing), then set
    // the focus directly for a desktop without one.
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = 2;  // from a pager-like tool
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &e);
    XMapRaised(d, window);
    XSetInputFocus(d, window, RevertToParent, CurrentTime);
    XFlush(d);
}

bool Desktop::HasFocus(uint64_t window) const {
    if (!display_ || !window) return false;
    Display* d = D(display_);
    ErrorTrap trap(d);
    Window focus;
    int revert;
    XGetInputFocus(d, &focus, &revert);
    // The focus may sit on a child of the window.
    for (int depth = 0; focus != 0 && focus != PointerRoot && depth < 8; ++depth) {
        if (focus == window) return true;
        Window root, parent, *children = nullptr;
        unsigned int n = 0;
        if (!XQueryTree(d, focus, &root, &parent, &children, &n)) return false;
        if (children) XFree(children);
        if (parent == root) return false;
        focus = parent;
    }
    return false;
}

bool Desktop::KeyHeld(uint8_t keyCode) const {
    const int key = LinuxKeyOfKeyCode(keyCode);
    if (!display_ || key == 0) return false;
    char keys[32];
    XQueryKeymap(D(display_), keys);
    const int x = key + 8;  // X key codes are the input numbers plus 8
    return x < 256 && (keys[x / 8] & (1 << (x % 8))) != 0;
}

bool Desktop::SendKey(uint8_t keyCode, bool up) const {
    const int key = LinuxKeyOfKeyCode(keyCode);
    if (!display_ || key == 0) return false;
    Display* d = D(display_);
    const unsigned int x = static_cast<unsigned int>(key + 8);
    std::lock_guard lock(g_heldLock);
    if (!up && g_pressesRefused) return false;
    if (!XTestFakeKeyEvent(d, x, up ? False : True, CurrentTime)) return false;
    XFlush(d);
    if (x < 256) g_held[x] = !up;
    return true;
}

int ReleaseHeldKeysOnOwnConnection() {
    // The pressing thread may be stuck inside a send (a display that does
    // not answer): after a while the release goes on without the lock.
    std::unique_lock lock(g_heldLock, std::chrono::milliseconds(200));
    g_pressesRefused = true;
    std::vector<unsigned int> held;
    for (unsigned int x = 0; x < 256; ++x)
        if (g_held[x]) held.push_back(x);
    if (held.empty()) return 0;
    Display* d = XOpenDisplay(nullptr);
    if (!d) return -1;
    // Xlib's own ending would call exit() under the other threads.
    XSetIOErrorExitHandler(d, EndOnLostDisplay, nullptr);
    for (unsigned int x : held) {
        XTestFakeKeyEvent(d, x, False, CurrentTime);
        g_held[x] = false;
    }
    XSync(d, False);
    XCloseDisplay(d);
    return static_cast<int>(held.size());
}

int LinuxKeyOfKeyCode(uint8_t keyCode) {
    if (keyCode >= 0x01 && keyCode <= 0x58) return keyCode;
    struct Pair {
        uint8_t code;
        int key;
    };
    static constexpr Pair kExtended[] = {
        {0x9C, 96},  {0x9D, 97},  {0xB5, 98},  {0xB7, 99},  {0xB8, 100}, {0xC7, 102},
        {0xC8, 103}, {0xC9, 104}, {0xCB, 105}, {0xCD, 106}, {0xCF, 107}, {0xD0, 108},
        {0xD1, 109}, {0xD2, 110}, {0xD3, 111}, {0xDB, 125}, {0xDC, 126}, {0xDD, 127},
    };
    for (const Pair& p : kExtended)
        if (p.code == keyCode) return p.key;
    return 0;
}

}  // namespace platform
