// Constants Zimora's content files share.
#pragma once

#include <cstdint>

namespace dorna::zimora {

// Button counters A to F.
enum Button : int { kA = 0, kB = 1, kC = 2, kD = 3, kE = 4, kF = 5 };

// The flash of a held attack.
constexpr int32_t kHeldFlash = 62;

// The ribbon-trail shape of her objects.
constexpr int16_t kTrailShape = 991;

constexpr bool In(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

}  // namespace dorna::zimora
