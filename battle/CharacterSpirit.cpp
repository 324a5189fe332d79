#include <algorithm>

#include "battle/CharacterEx.h"

void CharacterEx::ConsumeSpirit(int32_t amount, int16_t delay) {
    if (actionId >= 500 && actionId <= 599 && levelCounter > 0)
        amount >>= std::min<int32_t>(levelCounter - 1, 31);
    spirit = static_cast<int16_t>(std::max<int32_t>(spirit - amount, 0));
    spiritDelay = std::max(spiritDelay, delay);
}
