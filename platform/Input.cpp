#include "platform/Input.h"

#include <SDL.h>

#include <atomic>
#include <cstring>

namespace platform {

namespace {

struct KeyMapping {
    SDL_Scancode scancode;
    uint8_t keyCode;
};

// DirectInput key codes are PC set-1 scan codes; extended keys have bit 7 set.
// clang-format off
constexpr KeyMapping kKeyMap[] = {
    {SDL_SCANCODE_ESCAPE, 0x01}, {SDL_SCANCODE_1, 0x02}, {SDL_SCANCODE_2, 0x03}, {SDL_SCANCODE_3, 0x04},
    {SDL_SCANCODE_4, 0x05}, {SDL_SCANCODE_5, 0x06}, {SDL_SCANCODE_6, 0x07}, {SDL_SCANCODE_7, 0x08},
    {SDL_SCANCODE_8, 0x09}, {SDL_SCANCODE_9, 0x0A}, {SDL_SCANCODE_0, 0x0B}, {SDL_SCANCODE_MINUS, 0x0C},
    {SDL_SCANCODE_EQUALS, 0x0D}, {SDL_SCANCODE_BACKSPACE, 0x0E}, {SDL_SCANCODE_TAB, 0x0F},
    {SDL_SCANCODE_Q, 0x10}, {SDL_SCANCODE_W, 0x11}, {SDL_SCANCODE_E, 0x12}, {SDL_SCANCODE_R, 0x13},
    {SDL_SCANCODE_T, 0x14}, {SDL_SCANCODE_Y, 0x15}, {SDL_SCANCODE_U, 0x16}, {SDL_SCANCODE_I, 0x17},
    {SDL_SCANCODE_O, 0x18}, {SDL_SCANCODE_P, 0x19}, {SDL_SCANCODE_LEFTBRACKET, 0x1A},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B}, {SDL_SCANCODE_RETURN, 0x1C}, {SDL_SCANCODE_LCTRL, 0x1D},
    {SDL_SCANCODE_A, 0x1E}, {SDL_SCANCODE_S, 0x1F}, {SDL_SCANCODE_D, 0x20}, {SDL_SCANCODE_F, 0x21},
    {SDL_SCANCODE_G, 0x22}, {SDL_SCANCODE_H, 0x23}, {SDL_SCANCODE_J, 0x24}, {SDL_SCANCODE_K, 0x25},
    {SDL_SCANCODE_L, 0x26}, {SDL_SCANCODE_SEMICOLON, 0x27}, {SDL_SCANCODE_APOSTROPHE, 0x28},
    {SDL_SCANCODE_GRAVE, 0x29}, {SDL_SCANCODE_LSHIFT, 0x2A}, {SDL_SCANCODE_BACKSLASH, 0x2B},
    {SDL_SCANCODE_Z, 0x2C}, {SDL_SCANCODE_X, 0x2D}, {SDL_SCANCODE_C, 0x2E}, {SDL_SCANCODE_V, 0x2F},
    {SDL_SCANCODE_B, 0x30}, {SDL_SCANCODE_N, 0x31}, {SDL_SCANCODE_M, 0x32}, {SDL_SCANCODE_COMMA, 0x33},
    {SDL_SCANCODE_PERIOD, 0x34}, {SDL_SCANCODE_SLASH, 0x35}, {SDL_SCANCODE_RSHIFT, 0x36},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37}, {SDL_SCANCODE_LALT, 0x38}, {SDL_SCANCODE_SPACE, 0x39},
    {SDL_SCANCODE_CAPSLOCK, 0x3A}, {SDL_SCANCODE_F1, 0x3B}, {SDL_SCANCODE_F2, 0x3C}, {SDL_SCANCODE_F3, 0x3D},
    {SDL_SCANCODE_F4, 0x3E}, {SDL_SCANCODE_F5, 0x3F}, {SDL_SCANCODE_F6, 0x40}, {SDL_SCANCODE_F7, 0x41},
    {SDL_SCANCODE_F8, 0x42}, {SDL_SCANCODE_F9, 0x43}, {SDL_SCANCODE_F10, 0x44},
    {SDL_SCANCODE_NUMLOCKCLEAR, 0x45}, {SDL_SCANCODE_SCROLLLOCK, 0x46}, {SDL_SCANCODE_KP_7, 0x47},
    {SDL_SCANCODE_KP_8, 0x48}, {SDL_SCANCODE_KP_9, 0x49}, {SDL_SCANCODE_KP_MINUS, 0x4A},
    {SDL_SCANCODE_KP_4, 0x4B}, {SDL_SCANCODE_KP_5, 0x4C}, {SDL_SCANCODE_KP_6, 0x4D},
    {SDL_SCANCODE_KP_PLUS, 0x4E}, {SDL_SCANCODE_KP_1, 0x4F}, {SDL_SCANCODE_KP_2, 0x50},
    {SDL_SCANCODE_KP_3, 0x51}, {SDL_SCANCODE_KP_0, 0x52}, {SDL_SCANCODE_KP_PERIOD, 0x53},
    {SDL_SCANCODE_NONUSBACKSLASH, 0x56}, {SDL_SCANCODE_F11, 0x57}, {SDL_SCANCODE_F12, 0x58},
    {SDL_SCANCODE_F13, 0x64}, {SDL_SCANCODE_F14, 0x65}, {SDL_SCANCODE_F15, 0x66},
    {SDL_SCANCODE_INTERNATIONAL2, 0x70}, {SDL_SCANCODE_INTERNATIONAL1, 0x73},
    {SDL_SCANCODE_INTERNATIONAL4, 0x79}, {SDL_SCANCODE_INTERNATIONAL5, 0x7B},
    {SDL_SCANCODE_INTERNATIONAL3, 0x7D}, {SDL_SCANCODE_KP_EQUALS, 0x8D}, {SDL_SCANCODE_KP_ENTER, 0x9C},
    {SDL_SCANCODE_RCTRL, 0x9D}, {SDL_SCANCODE_KP_DIVIDE, 0xB5}, {SDL_SCANCODE_PRINTSCREEN, 0xB7},
    {SDL_SCANCODE_RALT, 0xB8}, {SDL_SCANCODE_PAUSE, 0xC5}, {SDL_SCANCODE_HOME, 0xC7},
    {SDL_SCANCODE_UP, 0xC8}, {SDL_SCANCODE_PAGEUP, 0xC9}, {SDL_SCANCODE_LEFT, 0xCB},
    {SDL_SCANCODE_RIGHT, 0xCD}, {SDL_SCANCODE_END, 0xCF}, {SDL_SCANCODE_DOWN, 0xD0},
    {SDL_SCANCODE_PAGEDOWN, 0xD1}, {SDL_SCANCODE_INSERT, 0xD2}, {SDL_SCANCODE_DELETE, 0xD3},
    {SDL_SCANCODE_LGUI, 0xDB}, {SDL_SCANCODE_RGUI, 0xDC}, {SDL_SCANCODE_APPLICATION, 0xDD},
};
// clang-format on

std::atomic<uint8_t> g_keys[256];
std::atomic<bool> g_focused{true};

}  // namespace

uint8_t ScancodeToKeyCode(int scancode) {
    for (const KeyMapping& m : kKeyMap)
        if (m.scancode == scancode) return m.keyCode;
    return 0;
}

int KeyCodeToScancode(uint8_t keyCode) {
    for (const KeyMapping& m : kKeyMap)
        if (m.keyCode == keyCode) return m.scancode;
    return SDL_SCANCODE_UNKNOWN;
}

// Bit 7: down now; bit 0: went down since the last read. A tap that starts
// and ends between two reads is thus read as down once.
constexpr uint8_t kDown = 0x80, kPressedSinceRead = 0x01;

void KeyboardEvent(int scancode, bool down) {
    uint8_t code = ScancodeToKeyCode(scancode);
    if (code == 0) return;
    if (down)
        g_keys[code].fetch_or(kDown | kPressedSinceRead, std::memory_order_relaxed);
    else
        g_keys[code].fetch_and(static_cast<uint8_t>(~kDown), std::memory_order_relaxed);
}

void KeyboardFocus(bool focused) {
    g_focused.store(focused);
    if (!focused)
        for (auto& k : g_keys) k.store(0, std::memory_order_relaxed);
}

bool ReadKeyboardState(uint8_t state[256]) {
    if (!g_focused.load()) {
        std::memset(state, 0, 256);
        return false;
    }
    for (int i = 0; i < 256; ++i) {
        const uint8_t v = g_keys[i].fetch_and(kDown, std::memory_order_relaxed);
        state[i] = (v & (kDown | kPressedSinceRead)) != 0 ? kDown : 0;
    }
    return true;
}

int32_t ScaleAxis(int16_t raw) {
    int32_t v = raw * kAxisRange / 32767;
    return v < -kAxisRange ? -kAxisRange : v;
}

bool InitControllers() {
    // Controllers are read raw (button numbers), not through a mapping database.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    return SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
}

void ShutdownControllers() { SDL_QuitSubSystem(SDL_INIT_JOYSTICK); }

int ControllerCount() {
    if (SDL_WasInit(SDL_INIT_JOYSTICK) == 0) return 0;
    int n = SDL_NumJoysticks();
    return n < 0 ? 0 : n;
}

Controller::~Controller() {
    if (handle_) SDL_JoystickClose(static_cast<SDL_Joystick*>(handle_));
}

std::unique_ptr<Controller> Controller::Open(int index) {
    SDL_Joystick* j = SDL_JoystickOpen(index);
    if (!j) return nullptr;
    std::unique_ptr<Controller> c(new Controller());
    c->handle_ = j;
    return c;
}

int Controller::ButtonCount() const {
    return SDL_JoystickNumButtons(static_cast<SDL_Joystick*>(handle_));
}

int Controller::AxisCount() const {
    return SDL_JoystickNumAxes(static_cast<SDL_Joystick*>(handle_));
}

bool Controller::Poll(JoystickState* state) {
    // Controllers belong to the game window in the foreground, like the
    // keyboard: in the background the read fails and the state stays as it was.
    if (!g_focused.load()) return false;
    auto* j = static_cast<SDL_Joystick*>(handle_);
    SDL_LockJoysticks();
    SDL_JoystickUpdate();
    bool attached = SDL_JoystickGetAttached(j) == SDL_TRUE;
    if (attached) {
        JoystickState s{};
        int32_t* axes[] = {&s.x, &s.y, &s.z, &s.rx, &s.ry, &s.rz, &s.sliders[0], &s.sliders[1]};
        int axisCount = SDL_JoystickNumAxes(j);
        for (int i = 0; i < 8 && i < axisCount; ++i)
            *axes[i] = ScaleAxis(SDL_JoystickGetAxis(j, i));
        for (uint32_t& p : s.pov) p = 0xFFFFFFFFu;  // centred
        int hats = SDL_JoystickNumHats(j);
        static const int kHatAngle[16] = {-1,    0,     9000, 4500, 18000, -1, 13500, -1,
                                          27000, 31500, -1,   -1,   22500, -1, -1,    -1};
        for (int i = 0; i < 4 && i < hats; ++i) {
            int a = kHatAngle[SDL_JoystickGetHat(j, i) & 15];
            if (a >= 0) s.pov[i] = static_cast<uint32_t>(a);
        }
        int buttons = SDL_JoystickNumButtons(j);
        for (int i = 0; i < 32 && i < buttons; ++i)
            s.buttons[i] = SDL_JoystickGetButton(j, i) ? 0x80 : 0;
        *state = s;
    }
    SDL_UnlockJoysticks();
    return attached;
}

namespace {
std::atomic<int32_t> g_mouseDx{0}, g_mouseDy{0}, g_mouseDz{0};
std::atomic<uint8_t> g_mouseButtons[8];
}  // namespace

void MouseMotionEvent(int32_t dx, int32_t dy, int32_t wheel) {
    g_mouseDx += dx;
    g_mouseDy += dy;
    g_mouseDz += wheel;
}

void MouseButtonEvent(int button, bool down) {
    if (button < 1 || button > 8) return;
    // SDL numbers left, middle, right; the mouse state has left, right, middle.
    int index = button == SDL_BUTTON_MIDDLE ? 2 : button == SDL_BUTTON_RIGHT ? 1 : button - 1;
    g_mouseButtons[index].store(down ? 0x80 : 0);
}

bool ReadMouseState(MouseState* state) {
    MouseState s{};
    s.x = g_mouseDx.exchange(0);
    s.y = g_mouseDy.exchange(0);
    s.z = g_mouseDz.exchange(0);
    for (int i = 0; i < 8; ++i) s.buttons[i] = g_mouseButtons[i].load();
    *state = s;
    return true;
}

}  // namespace platform
