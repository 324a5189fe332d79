// Input routing, the same in both games: the keyboard and controller
// managers, the merged menu input, the two players' devices and the hotkeys.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "engine/InputManager.h"

constexpr uint8_t kDeviceByteKeyboard = 0xFF;
constexpr uint8_t kDeviceByteNone = 0xFE;

// A key configuration: the device byte, the four directions, then up to
// eight buttons (the rest 0).
KeyConfig MakeKeyConfig(int8_t device, int32_t up, int32_t down, int32_t left, int32_t right,
                        std::initializer_list<int32_t> buttons);
// The default keyboard keys of a side (0 or 1); the two sets share no key,
// so that two players can share one keyboard.
KeyConfig DefaultKeyboardKeys(int side);
// The same keys for the directions and the eight buttons.
bool SameKeys(const KeyConfig& a, const KeyConfig& b);

// Builds the keyboard and controller managers (one per controller attached
// now) and the menu input over them; both players without input.
void InitInputs();

CInputManager* GetPlayerInput(int side);
uint8_t GetPlayerInputDevice(int side);
// Binds a side to a device byte: the keyboard, a controller or none.
void SetPlayerInputDevice(int side, uint8_t device);
// Replaces a side's manager and keeps its device byte (network sessions).
void SetPlayerInputManager(int side, CInputManager* input);
void ReleasePlayerInput(int side);
// Gives a side without input the device that last drove the menu input;
// when the other side has that device, it loses it, or with refuseShared
// this side stays without input.
void AssignPlayerInput(int side, bool refuseShared);

CInputManagerEx* GetKeyboardInput();
CInputManagerCluster* GetMenuInput();
const CInputManager* GetMenuInputState();
uint8_t GetMenuInputDevice();
int GetJoystickCount();
CInputManagerEx* GetJoystickInput(int index);

// The key went down this turn with the requested modifiers held.
bool IsKeyPressed(uint8_t code, bool shift, bool ctrl, bool alt);
void SetKeyState(uint8_t code, int32_t count);

// Once per game-loop turn before the scene: hotkeys, devices, menu input.
void UpdateInputs();

// Alt+Enter, as the window would receive it: switches the display mode.
void SendAltEnter();

// At shut-down: whether the game window is full screen; when it is, it is
// asked back to windowed (the caller stores the flag for the next start).
bool LeaveFullScreen();
