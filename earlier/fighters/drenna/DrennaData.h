// Constants and small helpers Drenna's content files share.
#pragma once

#include <cstdint>

namespace dorna::drenna {

// Button counters A to F.
enum Button : int { kA = 0, kB = 1, kC = 2, kD = 3, kE = 4, kF = 5 };

constexpr bool In(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }
constexpr float F(int32_t v) { return static_cast<float>(v); }

}  // namespace dorna::drenna
