// Float results of the battle rules stored into integer fields: truncated
// toward zero, NaN as 0, and held to the field's range so that products of
// file values never wrap.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

inline int32_t TruncToInt32(float v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    if (v < -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

inline int32_t SaturateToInt32(int64_t v) {
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

inline int16_t SaturateToInt16(int64_t v) {
    if (v > std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
    if (v < std::numeric_limits<int16_t>::min()) return std::numeric_limits<int16_t>::min();
    return static_cast<int16_t>(v);
}

inline int16_t TruncToInt16(float v) { return SaturateToInt16(TruncToInt32(v)); }

inline uint16_t TruncToUint16(float v) {
    const int32_t i = TruncToInt32(v);
    if (i < 0) return 0;
    if (i > 0xFFFF) return 0xFFFF;
    return static_cast<uint16_t>(i);
}
