// Small pieces the earlier game's effect rules share.
#pragma once

#include <cstdint>

#include "common/battle/Saturate.h"

namespace dorna {

// The weather id that stands for no weather in the effects' rules.
constexpr int32_t kWeatherIdNone = 16;

constexpr bool IdIn(int32_t id, int32_t lo, int32_t hi) { return id >= lo && id <= hi; }

// A wave value as an alpha byte, truncated; outside the byte it saturates.
inline uint8_t AlphaFromWave(float value) {
    const int32_t v = TruncToInt32(value);
    return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
}

}  // namespace dorna
