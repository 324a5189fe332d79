// Keyboard, game controllers and mouse, shaped like the DirectInput device
// states the engine reads: a 256-byte keyboard array indexed by DirectInput
// key code (bit 7 = down), an 80-byte joystick state with axes scaled to
// -1000..+1000, and a 20-byte mouse state.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

struct JoystickState {
    int32_t x, y, z;
    int32_t rx, ry, rz;
    int32_t sliders[2];
    uint32_t pov[4];
    uint8_t buttons[32];
};
static_assert(sizeof(JoystickState) == 80);

struct MouseState {
    int32_t x, y, z;
    uint8_t buttons[8];
};
static_assert(sizeof(MouseState) == 20);

// DirectInput key code of an SDL scancode (0 when it has none) and back.
uint8_t ScancodeToKeyCode(int scancode);
int KeyCodeToScancode(uint8_t keyCode);

// The keyboard as the event pump sees it. Events arrive on the main thread;
// the game loop reads a copy.
void KeyboardEvent(int scancode, bool down);
// Losing the focus releases every key (input is read only in the foreground).
void KeyboardFocus(bool focused);
// False when the game window is not in the foreground; the state is then all up.
bool ReadKeyboardState(uint8_t state[256]);

// Range of a scaled axis.
constexpr int32_t kAxisRange = 1000;
int32_t ScaleAxis(int16_t raw);

// Starts the controller subsystem; false when it cannot start.
bool InitControllers();
void ShutdownControllers();
// Controllers attached now, in the system's order.
int ControllerCount();

class Controller {
public:
    ~Controller();
    // Null when the controller cannot be opened.
    static std::unique_ptr<Controller> Open(int index);
    int ButtonCount() const;
    int AxisCount() const;
    // False when the controller is gone or the window is in the background;
    // the state is then left as it was.
    bool Poll(JoystickState* state);

private:
    Controller() = default;
    void* handle_ = nullptr;
};

// Mouse events from the pump (SDL button numbers), and the motion and buttons
// since the last read.
void MouseMotionEvent(int32_t dx, int32_t dy, int32_t wheel);
void MouseButtonEvent(int button, bool down);
bool ReadMouseState(MouseState* state);

}  // namespace platform
