#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

#include "common/battle/HitBoxTransform.h"

namespace {

int32_t ReferenceCeil(float v) { return TruncToInt32(std::ceil(v)); }

// The quick ceil against ceil-then-saturate, in every rounding mode the
// game may run in, over the edges and a spread of bit patterns.
TEST(CeilToInt32, MatchesCeilThenSaturateInEveryRoundingMode) {
    const float inf = std::numeric_limits<float>::infinity();
    const float edges[] = {0.0f,
                           -0.0f,
                           0.5f,
                           -0.5f,
                           1.0f,
                           -1.0f,
                           1.0000001f,
                           -1.0000001f,
                           0.99999994f,
                           -0.99999994f,
                           8388607.5f,
                           -8388607.5f,
                           8388608.0f,
                           16777216.0f,
                           16777218.0f,
                           2147483520.0f,
                           -2147483648.0f,
                           2147483648.0f,
                           -2147483904.0f,
                           3e9f,
                           -3e9f,
                           inf,
                           -inf,
                           std::nanf(""),
                           1e-45f,
                           -1e-45f,
                           std::numeric_limits<float>::max()};
    std::mt19937 random(7);
    const int modes[] = {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO};
    const int old = std::fegetround();
    for (int mode : modes) {
        std::fesetround(mode);
        for (float v : edges) EXPECT_EQ(CeilToInt32(v), ReferenceCeil(v)) << v << " mode " << mode;
        for (int i = 0; i < 100000; ++i) {
            const uint32_t bits = random();
            float v;
            std::memcpy(&v, &bits, sizeof v);
            ASSERT_EQ(CeilToInt32(v), ReferenceCeil(v)) << v << " mode " << mode;
            const float small =
                static_cast<float>(static_cast<int32_t>(bits % 4000000u) - 2000000) / 64.0f;
            ASSERT_EQ(CeilToInt32(small), ReferenceCeil(small)) << small << " mode " << mode;
        }
    }
    std::fesetround(old);
}

}  // namespace
