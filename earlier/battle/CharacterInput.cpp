#include <algorithm>
#include <iterator>

#include "earlier/battle/CharacterEx.h"

namespace dorna {

namespace {
constexpr size_t kHistoryLength = 90;
}  // namespace

void Character::FlushInputHistory() {
    // Absolute directions and held buttons 1 to 4, unlike the per-update word.
    uint16_t word = 0;
    if (stickX < 0) word |= 0x1;
    if (stickX > 0) word |= 0x2;
    if (stickY < 0) word |= 0x4;
    if (stickY > 0) word |= 0x8;
    for (int b = 0; b < 4; ++b)
        if (buttons[b] != 0) word |= static_cast<uint16_t>(0x10 << b);
    inputHistory.assign(kHistoryLength, word);
}

void Character::ClearRecordedInput() {
    std::fill(std::begin(bufferedInput), std::end(bufferedInput), 0);
    bufferTimer = 0;
}

void CharacterEx::RecognizeCommands() {}

}  // namespace dorna
