// The raw input layer: keyboard, game controllers and mouse, read once per
// game-loop turn into buffers that the input managers read in the same turn.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Input.h"

class InputDevices {
public:
    InputDevices() = default;
    ~InputDevices();

    // Each does nothing (true) when its device already exists. Failures show
    // a "DInput-Error" message box.
    bool InitDirectInput(void* window, void* instance);
    // The message shown when the input system cannot start (UTF-8); each
    // game words it its own way.
    void SetCreateFailureText(std::string utf8) { createFailureText_ = std::move(utf8); }
    bool InitKeyboard();
    bool InitJoysticks();
    bool InitMouse();
    void ReleaseDirectInput();

    // Once per turn on the game-loop thread.
    void PollJoysticks();
    void ReadKeyboard();
    void ReadMouse();

    // Bit 7 of the key's byte; the code is taken modulo 256.
    bool IsKeyDown(uint32_t keyCode) const { return (keyboard_[keyCode & 0xFF] & 0x80) != 0; }
    const uint8_t* KeyboardState() const { return keyboard_; }
    const platform::MouseState& MouseState() const { return mouse_; }
    platform::Controller* GetJoystick(int index) const;
    const platform::JoystickState* GetJoystickState(int index) const;
    int GetButtonCount(int index) const;
    int JoystickCount() const { return joystickCount_; }

    // Tests drive the managers with states of their own instead of devices.
    void InjectKeyboardState(const uint8_t state[256]);
    void InjectJoystickStates(const std::vector<platform::JoystickState>& states);
    // The button count each injected controller reports.
    void InjectButtonCounts(const std::vector<int>& counts) { buttonCounts_ = counts; }

private:
    std::string createFailureText_ = "DirectInputオブジェクトの作成に失敗#0";
    void* window_ = nullptr;
    bool created_ = false;
    bool keyboardCreated_ = false;
    bool mouseCreated_ = false;
    uint8_t keyboard_[256] = {};
    platform::MouseState mouse_{};
    std::vector<std::unique_ptr<platform::Controller>> joysticks_;
    std::vector<platform::JoystickState> joystickStates_;
    std::vector<int> buttonCounts_;
    int joystickCount_ = 0;
};

extern InputDevices g_inputDevices;
