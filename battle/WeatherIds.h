// The weather ids this game's rules treat apart.
#pragma once

#include <cstdint>

constexpr int32_t kWeatherRandom = 19;  // announced as 19; one of 0..18 takes effect
constexpr int32_t kWeatherNone = 21;
