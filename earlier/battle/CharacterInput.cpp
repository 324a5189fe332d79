// The per-update input of a fighter: device counters and the derived
// buttons, the facing-relative input history, buffered presses, the computer
// players' input drop, the practice dummy's stick and the motion commands.
#include <algorithm>
#include <iterator>

#include "common/battle/CommandMatcher.h"
#include "common/battle/InputSteps.h"
#include "earlier/battle/CharacterEx.h"
#include "earlier/battle/Seams.h"
#include "engine/InputManager.h"
#include "engine/MathUtil.h"

namespace dorna {

namespace {

constexpr size_t kHistoryLength = 90;

// The history's horizontal bits are relative to the facing, so the digits
// are fixed codes and R and L (screen directions) turn with the facing.
constexpr uint8_t TranslateCommandChar(char c, bool facingRight) {
    switch (c) {
        case '0': return kCommandCodeAnyDown;
        case '1': return 0x9;
        case '2': return 0x8;
        case '3': return 0xA;
        case '4': return 0x1;
        case '6': return 0x2;
        case '7': return 0x5;
        case '8': return 0x4;
        case '9': return 0x6;
        case 'A': return 0x10;
        case 'B': return 0x20;
        case 'C': return 0x40;
        case 'D': return 0x80;
        case 'R': return facingRight ? 0x2 : 0x1;
        case 'L': return facingRight ? 0x1 : 0x2;
        case 'X': return kCommandCodeAnyButton;
        default: return 0;  // '5', 'N' and every other character: neutral
    }
}

// Matched every update in this order, each on its own.
// clang-format off
constexpr MotionCommand kMotionCommands[] = {
    {"NRNR", 4, 15, 0x1, false},
    {"NLNL", 4, 15, 0x2, false},
    {"N09", 3, 20, 0x10, false},   // high jump forward
    {"N07", 3, 20, 0x8, false},    // high jump back
    {"N08", 3, 20, 0x4, false},    // high jump up
    {"DD", 2, 15, 0x20, false},    // guard cancel
    {"421X", 4, 20, 0x1000, true},
    {"214X", 4, 20, 0x10, true},
    {"412X", 4, 20, 0x10000, true},
    {"623X", 4, 20, 0x100, true},
    {"236X", 4, 20, 0x1, true},
    {"4136X", 5, 25, 0x100000, true},
    {"6314X", 5, 25, 0x1000000, true},
    {"2N2X", 4, 15, 0x10000000, true},
};
// clang-format on
constexpr auto kCompiledMotionCommands =
    CompileMotionCommands(kMotionCommands, TranslateCommandChar);

}  // namespace

uint16_t Character::BuildHistoryWord() const {
    // Sign tests rather than facing x stick: the counters may hold any value.
    const bool right = stickX > 0, left = stickX < 0;
    uint16_t w = 0;
    if ((facing > 0 && left) || (facing < 0 && right)) w |= 0x1;
    if ((facing > 0 && right) || (facing < 0 && left)) w |= 0x2;
    if (stickY < 0) w |= 0x4;
    if (stickY > 0) w |= 0x8;
    return static_cast<uint16_t>(w | PressedButtonBits(buttons));
}

void Character::ReadInputDevice() {
    if (!inputDevice) return;
    ReadDeviceCounters(*inputDevice, inputOption != 0, stickX, stickY, buttons, releaseDurations);
}

void Character::UpdateInput() {
    if (!inputDevice) {
        if (controlMode == kControlStoryCards)
            UpdateCardDrivenControl();
        else if (controlMode == kControlPracticeDummy)
            UpdatePracticeDummy();
        else
            UpdateComputerControl();
        // Lower levels make the computer press fewer buttons; the levels
        // without a chance draw nothing.
        const int32_t chance = ComputerInputDropChance(g_difficulty);
        if (chance != 0 && static_cast<int32_t>(RandomInt(100)) < chance) {
            std::fill(std::begin(buttons), std::end(buttons), 0);
            std::fill(std::begin(releaseDurations), std::end(releaseDurations), 0);
            xCommandBits = 0;
        }
        return;
    }
    StepPlayerInput(*this, actionId >= kActionFirstAttack, kHistoryLength);
}

int32_t Character::MatchCommand(const char* text, int32_t length, int32_t window) const {
    return MatchFighterCommand(*this, text, length, window, TranslateCommandChar);
}

void Character::FlushInputHistory() { FlushFighterHistory(*this, kHistoryLength); }

void Character::ClearRecordedInput() { ClearBufferedPresses(*this); }

void Character::UpdatePracticeDummy() {
    PracticeDummySettings settings;
    if (g_characterSeam.readPracticeDummy) g_characterSeam.readPracticeDummy(&settings);
    switch (settings.stance) {
        case 0: stickY = 0; break;
        case 1: stickY = 1; break;
        case 2: stickY = -1; break;
        default: break;
    }
    switch (settings.horizontal) {
        case 0: stickX = GetWallSide() == 1 ? 0 : -1; break;
        case 1: stickX = x < 630.0f ? 1 : x > 650.0f ? -1 : 0; break;
        case 2: stickX = GetWallSide() == -1 ? 0 : 1; break;
        case 3:
        case 4: stickX = 0; break;
        default: break;
    }
}

void CharacterEx::RecognizeCommands() {
    RecognizeMotionCommands(kCompiledMotionCommands, facing > 0, inputHistory, commandBits,
                            xCommandBits);
}

}  // namespace dorna
