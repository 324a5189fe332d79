#include "engine/InputManager.h"

#include <cstdlib>
#include <cstring>

#include "engine/InputDevices.h"
#include "engine/InputWords.h"

HotkeyTracker g_hotkeys;

namespace {

// -1 on a fresh press of the negative direction, one more while held, and
// the same for the positive one; neither gives 0.
int32_t CountAxis(int32_t counter, bool negative, bool positive) {
    if (negative) return counter > 0 || counter == 0 ? -1 : counter - 1;
    if (positive) return counter < 0 || counter == 0 ? 1 : counter + 1;
    return 0;
}

int32_t CountButton(int32_t counter, bool held) { return held ? counter + 1 : 0; }

constexpr int32_t kDeadZone = 500;

}  // namespace

CInputManager::CInputManager() { std::memset(&config_, 0, sizeof config_); }

void CInputManager::SetKeyConfig(const KeyConfig& config) {
    config_ = config;
    if (config_.device >= g_inputDevices.JoystickCount()) {
        std::memset(&config_, 0, sizeof config_);
        config_.device = kDeviceNone;
    }
}

void CInputManager::ResetCounters() {
    horizontal = vertical = 0;
    std::memset(buttons, 0, sizeof buttons);
}

void CInputManager::Update() {
    if (config_.device == kDeviceKeyboard) {
        // Profile codes go through the modulo-256 key lookup, never an
        // unchecked index.
        auto down = [](int32_t code) {
            return g_inputDevices.IsKeyDown(static_cast<uint32_t>(code));
        };
        if (config_.left >= 0 && config_.right >= 0)
            horizontal = CountAxis(horizontal, down(config_.left), down(config_.right));
        if (config_.up >= 0 && config_.down >= 0)
            vertical = CountAxis(vertical, down(config_.up), down(config_.down));
        for (int i = 0; i < 8; ++i)
            if (config_.buttons[i] >= 0)
                buttons[i] = CountButton(buttons[i], down(config_.buttons[i]));
        return;
    }
    if (config_.device >= 0) {
        const platform::JoystickState* s = g_inputDevices.GetJoystickState(config_.device);
        if (!s) return;  // no longer attached: counters unchanged
        horizontal = CountAxis(horizontal, s->x<-kDeadZone, s->x> kDeadZone);
        vertical = CountAxis(vertical, s->y<-kDeadZone, s->y> kDeadZone);
        for (int i = 0; i < 8; ++i) {
            int32_t code = config_.buttons[i];
            if (code < 0) continue;
            // A controller has 32 buttons; higher numbers are never held.
            bool held = code < 32 && s->buttons[code] != 0;
            buttons[i] = CountButton(buttons[i], held);
        }
        return;
    }
    ResetCounters();
}

InputWord WordOfCounters(const CInputManager& m) {
    InputWord w = 0;
    if (m.horizontal < 0) w |= kInputLeft;
    if (m.horizontal > 0) w |= kInputRight;
    if (m.vertical < 0) w |= kInputUp;
    if (m.vertical > 0) w |= kInputDown;
    for (int i = 0; i < 8; ++i)
        if (m.buttons[i] != 0) w |= InputButtonBit(i);
    return w;
}

void CInputManagerEx::Update() {
    if (external) {
        InputWord w = injected;
        horizontal = CountAxis(horizontal, (w & kInputLeft) != 0, (w & kInputRight) != 0);
        vertical = CountAxis(vertical, (w & kInputUp) != 0, (w & kInputDown) != 0);
        for (int i = 0; i < 8; ++i)
            buttons[i] = CountButton(buttons[i], (w & InputButtonBit(i)) != 0);
        current = w;
        return;
    }
    CInputManager::Update();
    current = WordOfCounters(*this);
}

void CInputManagerCluster::Update() {
    ResetCounters();
    for (CInputManager* m : members_) {
        int8_t device = m->GetKeyConfig().device;
        if (std::abs(m->horizontal) > std::abs(horizontal)) {
            horizontal = m->horizontal;
            lastDevice_ = device;
        }
        if (std::abs(m->vertical) > std::abs(vertical)) {
            vertical = m->vertical;
            lastDevice_ = device;
        }
        for (int i = 0; i < 8; ++i) {
            if (m->buttons[i] > buttons[i]) {
                buttons[i] = m->buttons[i];
                lastDevice_ = device;
            }
        }
    }
}

QueuedInputManager::QueuedInputManager() {
    external = 1;
    injected = 0;
}

size_t QueuedInputManager::PopInjectedInput() {
    if (queue_.empty()) return 0;
    injected = queue_.front();
    queue_.pop_front();
    return queue_.size();
}

void HotkeyTracker::Reset() {
    std::memset(counters_, 0, sizeof counters_);
    tracked_.clear();
    shift_ = alt_ = ctrl_ = false;
}

void HotkeyTracker::Track(uint8_t keyCode) { tracked_.push_back(keyCode); }

void HotkeyTracker::Update() {
    for (uint8_t code : tracked_)
        counters_[code] = g_inputDevices.IsKeyDown(code) ? counters_[code] + 1 : 0;
    shift_ = g_inputDevices.IsKeyDown(42) || g_inputDevices.IsKeyDown(54);
    alt_ = g_inputDevices.IsKeyDown(56) || g_inputDevices.IsKeyDown(184);
    ctrl_ = g_inputDevices.IsKeyDown(29) || g_inputDevices.IsKeyDown(157);
}

bool HotkeyTracker::IsPressed(uint8_t keyCode, bool shift, bool alt, bool ctrl) const {
    if (counters_[keyCode] != 1) return false;
    return (!shift || shift_) && (!alt || alt_) && (!ctrl || ctrl_);
}

void HotkeyTracker::SetKeyState(uint8_t keyCode, int32_t count) {
    counters_[keyCode] = count < 0 ? 0 : count > 255 ? 255 : count;
}
