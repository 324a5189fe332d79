#include "common/Input.h"

#include <cstring>
#include <vector>

#include "engine/App.h"
#include "engine/InputDevices.h"
#include "platform/Events.h"
#include "platform/Window.h"

namespace {

CInputManagerEx g_keyboardInput;
std::vector<CInputManagerEx> g_joystickInputs;
CInputManagerCluster g_menuInput;
CInputManager* g_playerInput[2] = {};
uint8_t g_playerInputDevice[2] = {kDeviceByteNone, kDeviceByteNone};

// The manager of a device byte: negative (as a signed byte) is the keyboard.
CInputManager* ManagerOf(uint8_t device) {
    int8_t d = static_cast<int8_t>(device);
    if (d < 0) return device == kDeviceByteNone ? nullptr : &g_keyboardInput;
    if (d >= static_cast<int8_t>(g_joystickInputs.size())) return nullptr;
    return &g_joystickInputs[static_cast<size_t>(d)];
}

}  // namespace

KeyConfig MakeKeyConfig(int8_t device, int32_t up, int32_t down, int32_t left, int32_t right,
                        std::initializer_list<int32_t> buttons) {
    KeyConfig c;
    std::memset(&c, 0, sizeof c);
    c.device = device;
    c.up = up;
    c.down = down;
    c.left = left;
    c.right = right;
    int i = 0;
    for (int32_t b : buttons) c.buttons[i++] = b;
    return c;
}

KeyConfig DefaultKeyboardKeys(int side) {
    // Side 1: the arrows, Z X C A S D Q. Side 2: T G F H, U I O J K L P.
    if (side == 1)
        return MakeKeyConfig(kDeviceKeyboard, 20, 34, 33, 35, {22, 23, 24, 36, 37, 38, 25, 0});
    return MakeKeyConfig(kDeviceKeyboard, 200, 208, 203, 205, {44, 45, 46, 30, 31, 32, 16, 0});
}

bool SameKeys(const KeyConfig& a, const KeyConfig& b) {
    return a.up == b.up && a.down == b.down && a.left == b.left && a.right == b.right &&
           std::memcmp(a.buttons, b.buttons, sizeof a.buttons) == 0;
}

void InitInputs() {
    g_hotkeys.Reset();
    for (uint8_t code : {uint8_t{1}, uint8_t{87}, uint8_t{88}}) g_hotkeys.Track(code);
    for (uint8_t code = 59; code <= 68; ++code) g_hotkeys.Track(code);

    g_menuInput.ClearMembers();
    g_keyboardInput.SetKeyConfig(
        MakeKeyConfig(kDeviceKeyboard, 200, 208, 203, 205, {44, 45, 46, 30, 31, 32, 1, 0}));
    g_keyboardInput.ResetCounters();
    g_menuInput.AddMember(&g_keyboardInput);

    // Built whole before the menu input keeps pointers into it.
    g_joystickInputs.clear();
    g_joystickInputs.resize(static_cast<size_t>(g_inputDevices.JoystickCount()));
    for (size_t i = 0; i < g_joystickInputs.size(); ++i) {
        g_joystickInputs[i].SetKeyConfig(
            MakeKeyConfig(static_cast<int8_t>(i), 0, 0, 0, 0, {0, 1, 2, 3, 4, 5, 6, 0}));
        g_menuInput.AddMember(&g_joystickInputs[i]);
    }
    g_menuInput.ResetCounters();
    ReleasePlayerInput(0);
    ReleasePlayerInput(1);
}

CInputManager* GetPlayerInput(int side) { return g_playerInput[side & 1]; }
uint8_t GetPlayerInputDevice(int side) { return g_playerInputDevice[side & 1]; }

void SetPlayerInputDevice(int side, uint8_t device) {
    side &= 1;
    g_playerInput[side] = ManagerOf(device);
    g_playerInputDevice[side] = g_playerInput[side] ? device : kDeviceByteNone;
}

void SetPlayerInputManager(int side, CInputManager* input) { g_playerInput[side & 1] = input; }

void ReleasePlayerInput(int side) {
    g_playerInput[side & 1] = nullptr;
    g_playerInputDevice[side & 1] = kDeviceByteNone;
}

void AssignPlayerInput(int side, bool refuseShared) {
    side &= 1;
    if (g_playerInput[side]) return;
    const int other = side ^ 1;
    g_playerInputDevice[side] = GetMenuInputDevice();
    if (g_playerInputDevice[side] == g_playerInputDevice[other]) {
        if (refuseShared) {
            g_playerInputDevice[side] = kDeviceByteNone;
            return;
        }
        ReleasePlayerInput(other);
    }
    SetPlayerInputDevice(side, g_playerInputDevice[side]);
}

CInputManagerEx* GetKeyboardInput() { return &g_keyboardInput; }
CInputManagerCluster* GetMenuInput() { return &g_menuInput; }
const CInputManager* GetMenuInputState() { return &g_menuInput; }
uint8_t GetMenuInputDevice() { return static_cast<uint8_t>(g_menuInput.GetLastDevice()); }
int GetJoystickCount() { return static_cast<int>(g_joystickInputs.size()); }

CInputManagerEx* GetJoystickInput(int index) {
    if (index < 0 || index >= GetJoystickCount()) return nullptr;
    return &g_joystickInputs[static_cast<size_t>(index)];
}

bool IsKeyPressed(uint8_t code, bool shift, bool ctrl, bool alt) {
    return g_hotkeys.IsPressed(code, shift, alt, ctrl);
}

void SetKeyState(uint8_t code, int32_t count) { g_hotkeys.SetKeyState(code, count); }

void UpdateInputs() {
    g_hotkeys.Update();
    g_keyboardInput.Update();
    for (CInputManagerEx& joystick : g_joystickInputs) joystick.Update();
    g_menuInput.Update();
}

void SendAltEnter() {
    platform::Message m;
    m.message = platform::kWmSysKeyDown;
    m.wParam = platform::kVkReturn;
    platform::PostMessage(m);
}

bool LeaveFullScreen() {
    auto window = static_cast<platform::WindowHandle>(g_app.Params().window);
    const bool fullScreen = window && platform::IsWindowFullscreen(window);
    if (fullScreen) SendAltEnter();
    return fullScreen;
}
