// The steps of a fighter's per-update input that both games take alike, on
// plain counters: reading the device with the derived buttons 5 and 6, the
// presses buffered during an attack, the word that refills a flushed input
// history, and the computer's input drop by difficulty.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "common/battle/CommandMatcher.h"
#include "engine/InputManager.h"

constexpr int kInputButtons = 6;
// Updates a press made during an attack stays buffered.
constexpr uint8_t kBufferedInputFrames = 10;

// Presses kept for attacks started during another action.
struct BufferedInput {
    int32_t stickX = 0;
    int32_t stickY = 0;
    int32_t pressed[kInputButtons] = {};
};

// Runs the device's update and copies its counters. Without buttons 5 and 6
// of its own, button 5 is the smaller of buttons 1 and 2 while they differ
// by less than 2 (two buttons pressed in the same or the next update hold
// the combined one), button 6 likewise from 2 and 3, each at least the
// device's own. A button's release duration is its last count on the update
// it went up, else 0.
inline void ReadDeviceCounters(CInputManager& device, bool ownFifthAndSixth, int32_t& stickX,
                               int32_t& stickY, int32_t (&buttons)[kInputButtons],
                               int32_t (&released)[kInputButtons]) {
    int32_t previous[kInputButtons];
    std::copy(std::begin(buttons), std::end(buttons), previous);
    device.Update();
    stickX = device.horizontal;
    stickY = device.vertical;
    for (int i = 0; i < 4; ++i) buttons[i] = device.buttons[i];
    if (ownFifthAndSixth) {
        buttons[4] = device.buttons[4];
        buttons[5] = device.buttons[5];
    } else {
        if (std::abs(buttons[0] - buttons[1]) < 2) buttons[4] = std::min(buttons[0], buttons[1]);
        if (std::abs(buttons[1] - buttons[2]) < 2) buttons[5] = std::min(buttons[1], buttons[2]);
        buttons[4] = std::max(buttons[4], device.buttons[4]);
        buttons[5] = std::max(buttons[5], device.buttons[5]);
    }
    for (int i = 0; i < kInputButtons; ++i)
        released[i] = (buttons[i] == 0 && previous[i] != 0) ? previous[i] : 0;
}

// While an attack runs, a press replaces the block and restarts its timer;
// without a press the block stays until the timer has run out. Outside
// attacks, or once the timer is out, block and timer are cleared. A running
// timer then counts down by one.
inline void StepBufferedInput(bool attackRunning, int32_t stickX, int32_t stickY,
                              const int32_t (&buttons)[kInputButtons], BufferedInput& block,
                              uint8_t& timer) {
    if (!attackRunning) {
        block = BufferedInput{};
        timer = 0;
        return;
    }
    const bool pressed =
        std::any_of(std::begin(buttons), std::end(buttons), [](int32_t b) { return b == 1; });
    if (pressed) {
        block.stickX = stickX;
        block.stickY = stickY;
        for (int i = 0; i < kInputButtons; ++i) block.pressed[i] = buttons[i] == 1 ? 1 : 0;
        timer = kBufferedInputFrames;
    } else if (timer == 0) {
        block = BufferedInput{};
    }
    if (timer > 0) --timer;
}

// Stick bits on screen: 0x1 left, 0x2 right, 0x4 up, 0x8 down.
inline uint16_t ScreenDirectionBits(int32_t stickX, int32_t stickY) {
    uint16_t w = 0;
    if (stickX < 0) w |= 0x1;
    if (stickX > 0) w |= 0x2;
    if (stickY < 0) w |= 0x4;
    if (stickY > 0) w |= 0x8;
    return w;
}

// History bits 0x10 to 0x200 of the buttons 1 to 6 pressed on this update.
inline uint16_t PressedButtonBits(const int32_t (&buttons)[kInputButtons]) {
    uint16_t w = 0;
    for (int i = 0; i < kInputButtons; ++i)
        if (buttons[i] == 1) w |= static_cast<uint16_t>(0x10 << i);
    return w;
}

// The word a flushed history is filled with: the stick on screen and the
// buttons 1 to 4 held (not only pressed), so that no motion entered before
// matches any more.
inline uint16_t FlushedHistoryWord(int32_t stickX, int32_t stickY,
                                   const int32_t (&buttons)[kInputButtons]) {
    uint16_t w = ScreenDirectionBits(stickX, stickY);
    for (int i = 0; i < 4; ++i)
        if (buttons[i] != 0) w |= static_cast<uint16_t>(0x10 << i);
    return w;
}

// Chance in 100 that a computer player's presses of this update are dropped
// at a difficulty level; 0 (no draw at all) at the top level and beyond.
inline int32_t ComputerInputDropChance(int32_t level) {
    switch (level) {
        case 0: return 90;
        case 1: return 50;
        case 2: return 25;
        default: return 0;
    }
}

// A player's input update on a game's fighter C: the device read, the
// history word, the presses buffered during an attack (`attacking`), the
// word appended to a history kept at `historyLength`, then the commands.
template <class C>
void StepPlayerInput(C& c, bool attacking, size_t historyLength) {
    c.ReadInputDevice();
    const uint16_t word = c.BuildHistoryWord();
    StepBufferedInput(attacking, c.stickX, c.stickY, c.buttons, c.bufferedInput, c.bufferTimer);
    c.inputHistory.push_back(word);
    while (c.inputHistory.size() > historyLength) c.inputHistory.pop_front();
    c.RecognizeCommands();
}

// A command text matched against the fighter's history, its characters
// turned by `translate(char, facingRight)` for the fighter's facing.
template <class C, class Translate>
int32_t MatchFighterCommand(const C& c, const char* text, int32_t length, int32_t window,
                            Translate translate) {
    const bool facingRight = c.facing > 0;
    return MatchCommandText(
        text, length, window, c.inputHistory,
        [facingRight, translate](char ch) { return translate(ch, facingRight); });
}

// The history refilled with the held stick and buttons 1 to 4 (absolute
// directions, unlike the per-update word).
template <class C>
void FlushFighterHistory(C& c, size_t historyLength) {
    c.inputHistory.assign(historyLength, FlushedHistoryWord(c.stickX, c.stickY, c.buttons));
}

template <class C>
void ClearBufferedPresses(C& c) {
    c.bufferedInput = BufferedInput{};
    c.bufferTimer = 0;
}
