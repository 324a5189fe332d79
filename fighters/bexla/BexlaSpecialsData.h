// Bexla's special moves as data: the shot fans of the charging shots and
// the five runes of the fan.
#pragma once

#include <cstdint>

namespace bexla {

struct ShotSpec {
    float angle, speed;
};
struct ShotFan {
    int8_t count;
    ShotSpec shots[6];
};

// Charge shots by family row and charge level 0..2. The fast shot's speeds
// are offsets to add L = skillLevels[4] - 1 to.
// clang-format off
inline constexpr ShotFan kChargeShot810[3] = {
    {2, {{20, 15}, {-20, 15}}},
    {4, {{20, 15}, {40, 15}, {-20, 15}, {-40, 15}}},
    {6, {{20, 15}, {40, 15}, {60, 15}, {-20, 15}, {-40, 15}, {-60, 15}}},
};
inline constexpr ShotFan kFastShotB811[3] = {
    {3, {{10, 23}, {0, 25}, {-10, 23}}},
    {4, {{15, 25}, {5, 27}, {-5, 27}, {-15, 25}}},
    {5, {{20, 26}, {10, 27}, {0, 29}, {-10, 27}, {-20, 26}}},
};
inline constexpr ShotFan kFastShotC811[3] = {
    {3, {{10, 28}, {0, 30}, {-10, 28}}},
    {4, {{15, 30}, {5, 32}, {-5, 32}, {-15, 30}}},
    {5, {{20, 31}, {10, 32}, {0, 34}, {-10, 32}, {-20, 31}}},
};
inline constexpr ShotFan kBurstB812[3] = {
    {2, {{20, 15}, {-20, 15}}},
    {3, {{30, 15}, {0, 15}, {-30, 15}}},
    {4, {{45, 15}, {15, 15}, {-15, 15}, {-45, 15}}},
};
inline constexpr ShotFan kBurstC812[3] = {
    {3, {{30, 15}, {0, 15}, {-30, 15}}},
    {4, {{45, 15}, {15, 15}, {-15, 15}, {-45, 15}}},
    {5, {{60, 15}, {30, 15}, {0, 15}, {-30, 15}, {-60, 15}}},
};
// clang-format on

// The fan of runes: the first rune's speed, then two pairs whose angles
// come from atan2 of an offset and whose speeds are sqrt(square) / 15. The
// squares are the rule's own and are not the offsets' lengths.
struct RuneFan {
    float firstSpeed;
    float nearX, nearY, nearSquare;  // 2nd at (+nearY), 3rd at (-nearY)
    float farX, farY, farSquare;     // 4th at (-farY), 5th at (+farY)
};
inline constexpr RuneFan kRunesB = {12.0f, 135.0f, 135.0f, 37825.0f, 225.0f, 115.0f, 65025.0f};
inline constexpr RuneFan kRunesC = {25.0f, 330.0f, 135.0f, 128500.0f, 420.0f, 115.0f, 190800.0f};

}  // namespace bexla
