// A stand-in for the earlier game as the AI tool sees it: a window of the
// game's class and title that says its process id, and the game's published
// memory at its fixed addresses (a battle scene with two fighters). The
// battle frame counter advances every 16 ms (FAKE_GAME_FRAME_MS sets
// another period); each key event the window gets is printed on stderr as
// "FRAME down|up KEY" (KEY the Linux input key number). Ends after the given
// seconds (default 20); with a second number the counter stops at that
// frame, as a game that stalls. SIGUSR1 quits as the game does from its
// menu: the window closes first and the process ends half a second later.
// FAKE_GAME_HEALTH sets the left fighter's health (default 9000), to tell
// one run of the game from the next. FAKE_GAME_WINDOW_LINGERS=MS keeps the
// window up for MS milliseconds after the process has gone, however it
// ended (a killed game's window lasts while its last threads die and the X
// server notices): a child holds the connection open that long. "churn
// SECONDS" instead opens and closes windows for that long (or until
// SIGUSR1), as a game's start-up and other programs on the desktop do.
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr uintptr_t kBase = 0x006E0000, kSize = 0x20000;
constexpr uint32_t kLeft = 0x006F1000, kRight = 0x006F2000, kManager = 0x006F0000;

template <class T>
void Put(uint32_t address, T value) {
    std::memcpy(reinterpret_cast<void*>(static_cast<uintptr_t>(address)), &value, sizeof value);
}

void Fighter(uint32_t f, float x, int8_t facing, uint16_t health, int16_t action) {
    Put<float>(f + 236, x);
    Put<float>(f + 240, 0.0f);
    Put<int8_t>(f + 260, facing);
    Put<int16_t>(f + 316, action);
    Put<uint16_t>(f + 372, health);
}

volatile std::sig_atomic_t g_quit = 0;

int Churn(int seconds) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return 2;
    std::fprintf(stderr, "ready\n");
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end && !g_quit) {
        Window ws[16];
        for (Window& w : ws) {
            w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 8, 8, 0, 0, 0);
            XStoreName(d, w, "churn");
            XMapWindow(d, w);
        }
        XFlush(d);
        for (Window w : ws) XDestroyWindow(d, w);
        XFlush(d);
    }
    XCloseDisplay(d);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::signal(SIGUSR1, [](int) { g_quit = 1; });
    if (argc > 2 && std::strcmp(argv[1], "churn") == 0) return Churn(std::atoi(argv[2]));
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 20;
    // "N": the frames stop at N; "+N": N frames after the first key press
    // (however long the player took to come).
    const bool afterPress = argc > 2 && argv[2][0] == '+';
    uint32_t stopAt =
        argc > 2 ? static_cast<uint32_t>(std::atoi(argv[2] + afterPress)) : 0xFFFFFFFFu;
    const uint32_t pressSpan = stopAt;
    if (afterPress) stopAt = 0xFFFFFFFFu;
    void* view = mmap(reinterpret_cast<void*>(kBase), kSize, PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
    if (view != reinterpret_cast<void*>(kBase)) {
        std::fprintf(stderr, "fake_game: cannot map the view\n");
        return 2;
    }
    Put<uint8_t>(0x006ECE7C, 5);
    Put<uint32_t>(0x006E6244, kManager);
    Put<uint32_t>(kManager + 0x0c, kLeft);
    Put<uint32_t>(kManager + 0x10, kRight);
    const char* health = std::getenv("FAKE_GAME_HEALTH");
    Fighter(kLeft, 320.0f, 1, static_cast<uint16_t>(health ? std::atoi(health) : 9000), 0);
    Fighter(kRight, 700.0f, -1, 8000, 10);
    Put<uint32_t>(0x006E7010, 3);
    // The keyboard feeds the left side and the other input the right, or
    // the other way round with FAKE_GAME_KEYBOARD_RIGHT; both sides' keys
    // are the same.
    const bool keyboardRight = std::getenv("FAKE_GAME_KEYBOARD_RIGHT") != nullptr;
    Put<uint32_t>(0x006E62DC, keyboardRight ? 0xF310 : 0x6300);
    Put<uint32_t>(0x006E62E0, keyboardRight ? 0x6300 : 0xF310);
    const uint8_t keys[10] = {0xC8, 0xD0, 0xCB, 0xCD, 0x2C, 0x2D, 0x2E, 0x2F, 0x1E, 0x1F};
    for (uint32_t i = 0; i < 10; ++i) Put<uint32_t>(0x006E6598 + 4 * i, keys[i]);
    for (uint32_t i = 0; i < 10; ++i) Put<uint32_t>(0x006E6940 + 4 * i, keys[i]);

    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "fake_game: no display\n");
        return 2;
    }
    Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 320, 240, 0, 0, 0);
    XClassHint hint{const_cast<char*>("dorna_106"), const_cast<char*>("dorna_106")};
    XSetClassHint(d, w, &hint);
    XStoreName(d, w, "dorna 1.06");
    const unsigned long pid = static_cast<unsigned long>(getpid());
    XChangeProperty(d, w, XInternAtom(d, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
    XSelectInput(d, w, KeyPressMask | KeyReleaseMask);
    // Held keys repeat as presses alone, as a game's input layer sees them;
    // only changes of a key's state are logged.
    XkbSetDetectableAutoRepeat(d, True, nullptr);
    bool down[256] = {};
    XMapRaised(d, w);
    XSync(d, False);
    if (const char* linger = std::getenv("FAKE_GAME_WINDOW_LINGERS")) {
        const pid_t parent = getpid();
        if (fork() == 0) {
            // Holds the connection's socket only; Xlib stays the parent's.
            while (getppid() == parent) usleep(5000);
            usleep(static_cast<useconds_t>(std::atoi(linger)) * 1000);
            _exit(0);
        }
    }
    std::fprintf(stderr, "ready\n");

    const char* period = std::getenv("FAKE_GAME_FRAME_MS");
    const int frameMs = period ? std::atoi(period) : 16;
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    uint32_t frame = 0;
    while (Clock::now() - start < std::chrono::seconds(seconds) && !g_quit) {
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            if ((e.type == KeyPress || e.type == KeyRelease) &&
                down[e.xkey.keycode & 0xFF] != (e.type == KeyPress)) {
                down[e.xkey.keycode & 0xFF] = e.type == KeyPress;
                if (afterPress && e.type == KeyPress && stopAt == 0xFFFFFFFFu)
                    stopAt = frame + pressSpan;
                std::fprintf(stderr, "%u %s %u\n", frame, e.type == KeyPress ? "down" : "up",
                             e.xkey.keycode - 8);
            }
        }
        const auto due = start + std::chrono::milliseconds(frameMs) * (frame + 1);
        if (Clock::now() >= due && frame < stopAt) Put<uint32_t>(0x006E6238, ++frame);
        usleep(1000);
    }
    if (g_quit) {
        XDestroyWindow(d, w);
        XSync(d, False);
        usleep(500000);
    }
    XCloseDisplay(d);
    return 0;
}
