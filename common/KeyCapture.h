// The key configuration screens' capture, the same in both games: the
// player presses the controls in a fixed order (up, down, left, right,
// buttons 1 to 7) on the keyboard or on one game controller; a key of the
// other kind, or another controller, starts again on that device from the
// profile's keys of that kind. Game-loop thread only.
#pragma once

#include <cstdint>

#include "engine/InputManager.h"
#include "engine/Sprite.h"

class KeyCapture {
public:
    static constexpr int32_t kCodes = 11;
    static constexpr int32_t kDirections = 4;

    // Starts on the device that drove the menu last, from the profile's
    // keys of that kind.
    void StartCapture(const KeyConfig& keyboard, const KeyConfig& controller, int8_t lastDevice);
    // Code i of the working configuration (0..3 the directions, 4..10 the
    // buttons 1 to 7); -1 not recorded.
    int32_t Code(int32_t i) const;
    // Recording goes on until all codes are in and every key is up.
    bool IsRecording() const { return recording_; }
    // One update of recording from the input devices.
    void RecordFrame();
    // RecordFrame while recording; true while recording still goes on.
    bool UpdateCapture() {
        if (recording_) RecordFrame();
        return recording_;
    }
    // The eleven entries from (x, y), each next one 16 to the right and 20
    // lower: a key as cell (k mod 8, k / 8) of the keyboard strip, the
    // controller's directions as cells (0..3, 0) and a button b as cell
    // (b mod 4, b / 4 + 1) of the controller strip. Codes come from the
    // profile file: only those with a cell are drawn.
    void DrawCodes(float x, float y, CTile& keyNames, CTile& padNames) const;

    KeyConfig working{};
    int32_t position = 0;
    int32_t held = 1;  // the key that opened the screen must go up first

private:
    int32_t& CodeAt(int32_t i);
    bool IsRecorded(int32_t code, int32_t from) const;
    // The codes from `from` on are cleared and the position becomes restartAt
    // (so the profile's eighth button is the one carried over).
    void Restart(int8_t device, int32_t from, int32_t restartAt);

    KeyConfig keyboard_{}, controller_{};
    bool recording_ = true;
};
