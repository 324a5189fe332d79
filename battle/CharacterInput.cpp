// The per-frame input of a fighter: device counters, the input history,
// buffered presses, motion-command matching and the practice dummy's stick.
#include <algorithm>

#include "battle/CharacterEx.h"
#include "battle/ShellSeam.h"
#include "common/battle/CommandMatcher.h"
#include "common/battle/InputSteps.h"
#include "engine/InputManager.h"
#include "engine/MathUtil.h"

namespace {

// Command characters to codes, per facing; the history's directions are
// absolute, so the digits turn with the facing.
constexpr uint8_t TranslateCommandChar(char c, bool facingRight) {
    switch (c) {
        case '0': return kCommandCodeAnyDown;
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
        case 'X': return kCommandCodeAnyButton;
        default: return 0;  // '5' and every other character: neutral
    }
}

// Tested in this order every frame.
// clang-format off
constexpr MotionCommand kMotionCommands[] = {
    {"NRNR", 4, 15, 0x01, false},
    {"NLNL", 4, 15, 0x02, false},
    {"N09", 3, 20, 0x10, false},
    {"N07", 3, 20, 0x08, false},
    {"N08", 3, 20, 0x04, false},
    {"DD", 2, 15, 0x20, false},
    {"421X", 4, 15, 0x1000, true},
    {"214X", 4, 15, 0x10, true},
    {"412X", 4, 15, 0x10000, true},
    {"623X", 4, 15, 0x100, true},
    {"236X", 4, 15, 0x1, true},
    {"4136X", 5, 20, 0x100000, true},
    {"6314X", 5, 20, 0x1000000, true},
    {"2N2X", 4, 15, 0x10000000, true},
};
// clang-format on
constexpr auto kCompiledMotionCommands =
    CompileMotionCommands(kMotionCommands, TranslateCommandChar);

}  // namespace

void Character::ReadInputDevice() {
    CInputManager* device = inputSource.input;
    if (!device) return;
    ReadDeviceCounters(*device, inputSource.comboOption != 0, stickX, stickY, buttons,
                       releasedButtons);
}

uint16_t Character::BuildHistoryWord() const {
    return static_cast<uint16_t>(ScreenDirectionBits(stickX, stickY) | PressedButtonBits(buttons));
}

void Character::UpdateInput() {
    if (!HasInputSource()) {
        if (controlMode == 2)
            UpdateCardDrivenControl();
        else if (controlMode == 3)
            UpdatePracticeDummy();
        else
            UpdateComputerControl();
        const int32_t threshold = ComputerInputDropChance(g_cpuLevel);
        if (threshold == 0) return;  // no draw at the top level
        if (static_cast<int32_t>(RandomInt(100)) < threshold) {
            std::fill(std::begin(buttons), std::end(buttons), 0);
            std::fill(std::begin(releasedButtons), std::end(releasedButtons), 0);
            // The special commands the computer wrote go with its presses.
            specialCommandBits = 0;
            dropValue = 0;
        }
        return;
    }

    StepPlayerInput(*this, actionId >= kActionFirstAttack, kHistoryLength);
}

int32_t Character::MatchCommand(const char* command, int8_t length, int8_t window) const {
    return MatchFighterCommand(*this, command, length, window, TranslateCommandChar);
}

void Character::FlushInputHistory() { FlushFighterHistory(*this, kHistoryLength); }

void Character::ClearRecordedInput() { ClearBufferedPresses(*this); }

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

void CharacterEx::RecognizeCommands() {
    RecognizeMotionCommands(kCompiledMotionCommands, facing > 0, inputHistory, commandBits,
                            specialCommandBits);
}
