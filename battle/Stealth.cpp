#include "battle/Stealth.h"

#include <algorithm>

#include "common/battle/Saturate.h"

void StepStealthVisibility(float& visibility, bool hidden, bool exposed) {
    if (!hidden) {
        if (visibility < 1.0f) visibility = std::min(visibility + 0.05f, 1.0f);
        return;
    }
    if (!exposed)
        visibility = std::max(visibility - 0.05f, 0.0f);
    else if (visibility < 0.5f)
        visibility = std::min(visibility + 0.05f, 0.5f);
    else
        visibility = std::max(visibility - 0.05f, 0.5f);
}

uint8_t TakeStealthAlpha(int16_t& baseAlpha, float visibility) {
    const auto alpha =
        static_cast<uint8_t>(TruncToInt32(static_cast<float>(baseAlpha) * visibility) & 0xFF);
    baseAlpha = baseAlpha <= 235 ? static_cast<int16_t>(baseAlpha + 20) : int16_t{255};
    return alpha;
}
