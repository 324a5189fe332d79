#include "engine/InputDevices.h"

#include <cstring>

#include "platform/MessageBox.h"
#include "platform/Text.h"

InputDevices g_inputDevices;

namespace {

bool InputError(const char* utf8) {
    platform::ShowErrorBox(platform::Utf8ToCp932(utf8), "DInput-Error");
    return false;
}

}  // namespace

InputDevices::~InputDevices() { ReleaseDirectInput(); }

bool InputDevices::InitDirectInput(void* window, void* /*instance*/) {
    if (created_) return true;
    window_ = window;
    if (!platform::InitControllers()) return InputError(createFailureText_.c_str());
    created_ = true;
    return true;
}

bool InputDevices::InitKeyboard() {
    if (keyboardCreated_) return true;
    if (!created_) return InputError("キーボードの初期化に失敗");
    // The keyboard is fed by the window's events; the Windows key reaches
    // the game as a key and nothing else.
    keyboardCreated_ = true;
    return true;
}

bool InputDevices::InitJoysticks() {
    if (!created_) return InputError("デバイスの列挙に失敗");
    joysticks_.clear();
    buttonCounts_.clear();
    int n = platform::ControllerCount();
    for (int i = 0; i < n; ++i) {
        std::unique_ptr<platform::Controller> c = platform::Controller::Open(i);
        // A controller that cannot be opened ends the enumeration.
        if (!c) break;
        buttonCounts_.push_back(c->ButtonCount());
        joysticks_.push_back(std::move(c));
    }
    joystickCount_ = static_cast<int>(joysticks_.size());
    joystickStates_.assign(static_cast<size_t>(joystickCount_), platform::JoystickState{});
    return true;
}

bool InputDevices::InitMouse() {
    if (mouseCreated_) return true;
    mouseCreated_ = true;
    return true;
}

void InputDevices::ReleaseDirectInput() {
    mouseCreated_ = false;
    keyboardCreated_ = false;
    joysticks_.clear();
    joystickStates_.clear();
    buttonCounts_.clear();
    joystickCount_ = 0;
    if (created_) platform::ShutdownControllers();
    created_ = false;
}

void InputDevices::PollJoysticks() {
    if (!created_) return;
    for (size_t i = 0; i < joysticks_.size() && i < joystickStates_.size(); ++i) {
        // A failed read (unplugged) keeps the previous state.
        joysticks_[i]->Poll(&joystickStates_[i]);
    }
}

void InputDevices::ReadKeyboard() {
    if (!keyboardCreated_) return;
    platform::ReadKeyboardState(keyboard_);
}

void InputDevices::ReadMouse() {
    if (!mouseCreated_) return;
    // The mouse runs in absolute axis mode: the axes are running totals of
    // the motion (wrapping like the device's), not the motion since the last read.
    platform::MouseState motion{};
    if (!platform::ReadMouseState(&motion)) return;
    auto add = [](int32_t total, int32_t delta) {
        return static_cast<int32_t>(static_cast<uint32_t>(total) + static_cast<uint32_t>(delta));
    };
    mouse_.x = add(mouse_.x, motion.x);
    mouse_.y = add(mouse_.y, motion.y);
    mouse_.z = add(mouse_.z, motion.z);
    std::memcpy(mouse_.buttons, motion.buttons, sizeof mouse_.buttons);
}

platform::Controller* InputDevices::GetJoystick(int index) const {
    if (index < 0 || index >= static_cast<int>(joysticks_.size())) return nullptr;
    return joysticks_[static_cast<size_t>(index)].get();
}

const platform::JoystickState* InputDevices::GetJoystickState(int index) const {
    if (index < 0 || index >= joystickCount_) return nullptr;
    return &joystickStates_[static_cast<size_t>(index)];
}

int InputDevices::GetButtonCount(int index) const {
    if (index < 0 || index >= static_cast<int>(buttonCounts_.size())) return 0;
    return buttonCounts_[static_cast<size_t>(index)];
}

void InputDevices::InjectKeyboardState(const uint8_t state[256]) {
    std::memcpy(keyboard_, state, 256);
}

void InputDevices::InjectJoystickStates(const std::vector<platform::JoystickState>& states) {
    joystickStates_ = states;
    joystickCount_ = static_cast<int>(states.size());
}
