// The per-frame input of a fighter: device counters, the input history,
// buffered presses, motion-command matching and the practice dummy's stick.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "battle/Character.h"
#include "battle/ShellSeam.h"
#include "engine/InputManager.h"
#include "engine/MathUtil.h"

namespace {

constexpr uint8_t kCodeAnyDown = 11;
constexpr uint8_t kCodeAnyButton = 0xF0;

// Command characters to codes, per facing.
uint8_t TranslateCommandChar(char c, bool facingRight) {
    switch (c) {
        case '0': return kCodeAnyDown;
        case '1': return facingRight ? 9 : 10;
        case '2': return 8;
        case '3': return facingRight ? 10 : 9;
        case '4': return facingRight ? 1 : 2;
        case '6': return facingRight ? 2 : 1;
        case '7': return facingRight ? 5 : 6;
        case '8': return 4;
        case '9': return facingRight ? 6 : 5;
        case 'A': return 0x10;
        case 'B': return 0x20;
        case 'C': return 0x40;
        case 'D': return 0x80;
        case 'L': return 1;
        case 'R': return 2;
        case 'X': return kCodeAnyButton;
        default: return 0;  // '5' and every other character: neutral
    }
}

// The result of an any-button step: 1 for button 1, else the lowest of 2..4.
int32_t AnyButtonResult(uint16_t w) {
    if (w & 0x10) return 1;
    if (w & 0x20) return 2;
    if (w & 0x40) return 3;
    return 4;
}

uint16_t DirectionBits(int32_t stickX, int32_t stickY) {
    uint16_t w = 0;
    if (stickX < 0) w |= kHistoryLeft;
    if (stickX > 0) w |= kHistoryRight;
    if (stickY < 0) w |= kHistoryUp;
    if (stickY > 0) w |= kHistoryDown;
    return w;
}

}  // namespace

void Character::ReadInputDevice() {
    CInputManager* device = inputSource.input;
    if (!device) return;
    int32_t previous[6];
    std::copy(std::begin(buttons), std::end(buttons), previous);
    device->Update();
    stickX = device->horizontal;
    stickY = device->vertical;
    for (int i = 0; i < 4; ++i) buttons[i] = device->buttons[i];
    if (inputSource.comboOption) {
        buttons[4] = device->buttons[4];
        buttons[5] = device->buttons[5];
    } else {
        // Two buttons pressed in the same or adjacent frames act as a third.
        if (std::abs(buttons[0] - buttons[1]) < 2) buttons[4] = std::min(buttons[0], buttons[1]);
        if (std::abs(buttons[1] - buttons[2]) < 2) buttons[5] = std::min(buttons[1], buttons[2]);
        buttons[4] = std::max(buttons[4], device->buttons[4]);
        buttons[5] = std::max(buttons[5], device->buttons[5]);
    }
    for (int i = 0; i < 6; ++i)
        releasedButtons[i] = (buttons[i] == 0 && previous[i] != 0) ? previous[i] : 0;
}

uint16_t Character::BuildHistoryWord() const {
    uint16_t w = DirectionBits(stickX, stickY);
    for (int i = 0; i < 6; ++i)
        if (buttons[i] == 1) w |= static_cast<uint16_t>(0x10 << i);
    return w;
}

void Character::UpdateInput() {
    if (!HasInputSource()) {
        if (controlMode == 2)
            UpdateCardDrivenControl();
        else if (controlMode == 3)
            UpdatePracticeDummy();
        else
            UpdateComputerControl();
        int32_t threshold;
        switch (g_cpuLevel) {
            case 0: threshold = 90; break;
            case 1: threshold = 50; break;
            case 2: threshold = 25; break;
            default: return;  // no draw at the top level
        }
        if (static_cast<int32_t>(RandomInt(100)) < threshold) {
            std::fill(std::begin(buttons), std::end(buttons), 0);
            std::fill(std::begin(releasedButtons), std::end(releasedButtons), 0);
            // The special commands the computer wrote go with its presses.
            specialCommandBits = 0;
            dropValue = 0;
        }
        return;
    }

    ReadInputDevice();
    const uint16_t word = BuildHistoryWord();
    if (actionId < kActionFirstAttack) {
        ClearRecordedInput();
    } else {
        bool pressed = false;
        for (int i = 0; i < 6; ++i) pressed = pressed || buttons[i] == 1;
        if (pressed) {
            bufferedInput.stickX = stickX;
            bufferedInput.stickY = stickY;
            for (int i = 0; i < 6; ++i) bufferedInput.pressed[i] = buttons[i] == 1 ? 1 : 0;
            bufferTimer = 10;
        } else if (bufferTimer == 0) {
            ClearRecordedInput();
        }
        if (bufferTimer > 0) --bufferTimer;
    }
    inputHistory.push_back(word);
    while (inputHistory.size() > static_cast<size_t>(kHistoryLength)) inputHistory.pop_front();
    RecognizeCommands();
}

int32_t Character::MatchCommand(const char* command, int8_t length, int8_t window) const {
    if (!command || length <= 0 || window <= 0) return 0;
    const size_t n = std::min(static_cast<size_t>(length), std::strlen(command));
    if (n == 0) return 0;
    uint8_t codes[128];
    for (size_t i = 0; i < n; ++i) codes[i] = TranslateCommandChar(command[i], facing > 0);

    const size_t span = std::min(static_cast<size_t>(window), inputHistory.size());
    size_t p = 0;
    for (size_t k = inputHistory.size() - span; k < inputHistory.size(); ++k) {
        const uint16_t w = inputHistory[k] & 0xFF;
        const uint8_t code = codes[p];
        if (code == kCodeAnyDown) {
            if (w & kHistoryDown) ++p;
        } else if (code < 0x10) {
            if ((w & 0xF) == code) {
                ++p;
                // A last button step may come in the same frame as the motion's end.
                if (p + 1 == n && codes[p] >= 0x10) {
                    if (codes[p] == kCodeAnyButton) {
                        if (w & 0xF0) return AnyButtonResult(w);
                    } else if ((w & 0xF0) == codes[p]) {
                        return 1;
                    }
                }
            } else if (w & 0xF0) {
                p = 0;  // a wrong direction with a press starts again
            }
        } else if (code == kCodeAnyButton) {
            if (w & 0xF0) {
                ++p;
                if (p == n) return AnyButtonResult(w);
            }
        } else if ((w & 0xF0) == code) {
            ++p;
        }
        if (p >= n) return 1;
    }
    return 0;
}

void Character::FlushInputHistory() {
    uint16_t w = DirectionBits(stickX, stickY);
    for (int i = 0; i < 4; ++i)
        if (buttons[i] != 0) w |= static_cast<uint16_t>(0x10 << i);
    inputHistory.assign(kHistoryLength, w);
}

void Character::ClearRecordedInput() {
    bufferedInput = BufferedInput{};
    bufferTimer = 0;
}

void Character::UpdatePracticeDummy() {
    PracticeDummySettings settings;
    if (g_battleWorldSeam.readPracticeDummy) g_battleWorldSeam.readPracticeDummy(&settings);
    switch (settings.stance) {
        case 0: stickY = 0; break;
        case 1: stickY = 1; break;
        case 2: stickY = -1; break;
        case 3: return;
        default: break;
    }
    const int32_t s = settings.position;
    if (s == 16) {
        stickX = 0;
    } else if (s == 0) {
        stickX = GetWallSide() == 1 ? 0 : -1;
    } else if (s == 15) {
        stickX = GetWallSide() == -1 ? 0 : 1;
    } else {
        const float point = static_cast<float>(s * 1200 / 15 + 40);
        if (point - x > 8.0f)
            stickX = 1;
        else if (x - point > 8.0f)
            stickX = -1;
        else
            stickX = 0;
    }
    if (stickX != 0 && stickY > 0) stickY = 0;
}
