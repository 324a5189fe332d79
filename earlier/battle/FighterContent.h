// Small words every dorna fighter's content files use: the button counters
// by letter and an inclusive range test.
#pragma once

#include <cstdint>

namespace dorna::content {

// Button counters A to F.
enum Button : int { kA = 0, kB = 1, kC = 2, kD = 3, kE = 4, kF = 5 };

constexpr bool In(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

}  // namespace dorna::content
