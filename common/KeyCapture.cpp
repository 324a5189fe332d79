#include "common/KeyCapture.h"

#include <cstdlib>

#include "common/Input.h"
#include "common/Music.h"
#include "engine/InputDevices.h"

namespace {

// Never recorded: the kanji key, which the input method takes.
constexpr int32_t kSkippedKey = 148;
constexpr int32_t kStickPush = 500;
constexpr int32_t kPadButtons = 16;

// Code i (0..10) of a configuration, in recording order.
template <class K>
auto& CodeOf(K& k, int32_t i) {
    switch (i) {
        case 0: return k.up;
        case 1: return k.down;
        case 2: return k.left;
        case 3: return k.right;
        default: return k.buttons[i - KeyCapture::kDirections];
    }
}

}  // namespace

void KeyCapture::StartCapture(const KeyConfig& keyboard, const KeyConfig& controller,
                              int8_t lastDevice) {
    keyboard_ = keyboard;
    controller_ = controller;
    if (lastDevice == kDeviceKeyboard) {
        working = keyboard;
    } else {
        working = controller;
        working.device = lastDevice;
    }
    position = 0;
    held = 1;
    recording_ = true;
}

int32_t& KeyCapture::CodeAt(int32_t i) { return CodeOf(working, i); }

int32_t KeyCapture::Code(int32_t i) const { return i < 0 || i >= kCodes ? -1 : CodeOf(working, i); }

bool KeyCapture::IsRecorded(int32_t code, int32_t from) const {
    for (int32_t i = from; i < position; ++i)
        if (Code(i) == code) return true;
    return false;
}

void KeyCapture::Restart(int8_t device, int32_t from, int32_t restartAt) {
    working = device == kDeviceKeyboard ? keyboard_ : controller_;
    working.device = device;
    for (int32_t i = from; i < kCodes; ++i) CodeAt(i) = -1;
    position = restartAt;
}

void KeyCapture::RecordFrame() {
    bool heldNow = false;
    // Several keys going down in one frame are taken in code order.
    for (int32_t code = 1; code <= 254; ++code) {
        if (code == kSkippedKey || !g_inputDevices.IsKeyDown(static_cast<uint32_t>(code))) continue;
        if (held == 0 && position < kCodes) {
            if (working.device != kDeviceKeyboard) Restart(kDeviceKeyboard, 0, 0);
            if (!IsRecorded(code, 0)) {
                CodeAt(position++) = code;
                PlaySystemSe(40);
            }
        }
        heldNow = true;
    }
    const int pads = g_inputDevices.JoystickCount();
    for (int j = 0; j < pads; ++j) {
        const platform::JoystickState* s = g_inputDevices.GetJoystickState(j);
        if (!s) continue;
        // Another controller than the one being recorded starts again on
        // it, like a key of the other kind: its button numbers mean nothing
        // on the first one.
        const bool other = working.device != static_cast<int8_t>(j);
        if (std::abs(s->x) > kStickPush || std::abs(s->y) > kStickPush) {
            if (held == 0 && (other || position < kDirections)) {
                Restart(static_cast<int8_t>(j), kDirections, kDirections);
                PlaySystemSe(40);
            }
            heldNow = true;
            continue;
        }
        for (int32_t k = 0; k < kPadButtons; ++k) {
            if (!s->buttons[k]) continue;
            if (held == 0 && position < kCodes) {
                if (other || position < kDirections) {
                    Restart(static_cast<int8_t>(j), 0, kDirections);
                    PlaySystemSe(40);
                } else if (!IsRecorded(k, kDirections)) {
                    CodeAt(position++) = k;
                    PlaySystemSe(40);
                    // A controller with fewer buttons ends early.
                    if (position - kDirections >= g_inputDevices.GetButtonCount(j))
                        position = kCodes;
                }
            }
            heldNow = true;
        }
    }
    if (heldNow) {
        ++held;
        return;
    }
    held = 0;
    if (position >= kCodes) recording_ = false;
}

void KeyCapture::DrawCodes(float x, float y, CTile& keyNames, CTile& padNames) const {
    const auto device = static_cast<uint8_t>(working.device);
    for (int32_t i = 0; i < kCodes; ++i) {
        const float lx = x + 16.0f * static_cast<float>(i);
        const float ly = y + 20.0f * static_cast<float>(i);
        const int32_t code = Code(i);
        if (device == kDeviceByteKeyboard) {
            if (code >= 0 && code < 256) keyNames.DrawCell(lx, ly, code % 8, code / 8);
        } else if (device < 0x80) {
            if (i < kDirections)
                padNames.DrawCell(lx, ly, i, 0);
            else if (code >= 0 && code < kPadButtons)
                padNames.DrawCell(lx, ly, code % 4, code / 4 + 1);
        }
    }
}
