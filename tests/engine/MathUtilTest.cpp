#include <gtest/gtest.h>
#include <zlib.h>

#include <cfenv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "engine/MathUtil.h"

namespace {

// Runs a body under the game loop's upward rounding and restores the mode.
template <class F>
void WithRounding(int mode, F body) {
    int old = std::fegetround();
    std::fesetround(mode);
    body();
    std::fesetround(old);
}

TEST(CosTable, FixedEntriesAndDefinition) {
    EXPECT_EQ(g_cosTable[0], 1.0f);
    EXPECT_EQ(g_cosTable[900], 0.0f);
    EXPECT_EQ(g_cosTable[1800], -1.0f);
    EXPECT_EQ(g_cosTable[2700], 0.0f);
    // The table uses 3.1415926535, not full-precision pi, in double precision.
    for (int i : {1, 600, 1234, 3599})
        EXPECT_EQ(g_cosTable[i], static_cast<float>(std::cos(i / 10.0 * 3.1415926535 / 180.0)))
            << i;
    EXPECT_NEAR(g_cosTable[600], 0.5f, 1e-6f);
}

TEST(Trig, IndexRulesUnderBothRoundings) {
    for (int mode : {FE_TONEAREST, FE_UPWARD}) {
        WithRounding(mode, [] {
            EXPECT_EQ(SinDeg(90.0f), 1.0f);
            EXPECT_EQ(SinDeg(180.0f), 0.0f);
            EXPECT_EQ(SinDeg(270.0f), -1.0f);
            EXPECT_EQ(SinDeg(-90.0f), -1.0f);  // |-900 - 900| = entry 1800
            EXPECT_EQ(CosDeg(0.0f), 1.0f);
            EXPECT_EQ(CosDeg(360.0f), 1.0f);
            EXPECT_EQ(CosDeg(0.04f), g_cosTable[0]);
            EXPECT_EQ(CosDeg(0.05f), g_cosTable[1]);
            EXPECT_EQ(CosDeg(-30.0f), g_cosTable[300]);
            EXPECT_EQ(SinDegInt(30), g_cosTable[600]);
            EXPECT_EQ(CosDegInt(-370), g_cosTable[100]);
            EXPECT_EQ(TanDeg(90.0f), 0.0f);  // cosine exactly 0
            EXPECT_EQ(TanDegInt(45), g_cosTable[450] / g_cosTable[450]);
            // Every table angle maps to its own entry.
            for (int i = 0; i < kCosTableSize; ++i) {
                float angle = static_cast<float>(i) / 10.0f;
                ASSERT_EQ(CosDeg(angle), g_cosTable[i]) << i;
            }
        });
    }
}

TEST(Trig, HugeAndNaNAnglesStayInTheTable) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (float x : {1e10f, -1e10f, 3.0e38f, nan, std::numeric_limits<float>::infinity()}) {
        float c = CosDeg(x);
        float s = SinDeg(x);
        EXPECT_TRUE(c >= -1.0f && c <= 1.0f) << x;
        EXPECT_TRUE(s >= -1.0f && s <= 1.0f) << x;
    }
    EXPECT_EQ(CosDeg(nan), 1.0f);
    // Beyond 2^31 tenths the float product is reduced exactly instead of wrapping.
    const float tenths = 1e10f * 10.0f;
    EXPECT_EQ(CosDeg(1e10f), g_cosTable[static_cast<long long>(tenths) % 3600]);
    EXPECT_EQ(CosDegInt(std::numeric_limits<int>::min()), g_cosTable[(2147483648ll * 10) % 3600]);
}

TEST(Trig, Atan2AndSquares) {
    EXPECT_EQ(Atan2Deg(1.0f, 0.0f), static_cast<float>(std::atan2(1.0, 0.0)) * 180.0f / 3.1415927f);
    EXPECT_NEAR(Atan2Deg(-1.0f, -1.0f), -135.0f, 1e-4f);
    EXPECT_EQ(SquareFloat(3.0f), 9.0f);
    EXPECT_EQ(SquareInt(-7), 49);
    EXPECT_EQ(AbsFloat(-2.5f), 2.5f);
}

TEST(Random, MatchesReferenceMersenneTwister) {
    SeedRandom(5489);
    EXPECT_EQ(RandomUInt32(), 3499211612u);
    for (uint32_t seed : {0u, 1u, 5489u, 0xDEADBEEFu}) {
        SeedRandom(seed);
        std::mt19937 reference(seed);
        for (int i = 0; i < 2000; ++i)
            ASSERT_EQ(RandomUInt32(), reference()) << seed << " at " << i;
    }
}

TEST(Random, RangeIncludesNItselfForTheTopWords) {
    struct Case {
        uint32_t word, n, expected;
    } cases[] = {
        {0u, 2, 0},          {0x7FFFFFFEu, 2, 0}, {0x7FFFFFFFu, 2, 1}, {0xFFFFFFFDu, 2, 1},
        {0xFFFFFFFEu, 2, 2}, {0xFFFFFFFFu, 2, 2}, {0xFFFFFFFFu, 1, 1}, {0xFFFFFFFEu, 1, 0},
        {0xFFFFFFFFu, 3, 3}, {0xFFFFFFFFu, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RandomRange(c.word, c.n), c.expected) << c.word << "/" << c.n;
}

TEST(Random, RandomIntDrawsOneWordEvenForZero) {
    SeedRandom(42);
    std::mt19937 reference(42);
    EXPECT_EQ(RandomInt(0), 0u);
    reference();
    uint32_t w = reference();
    EXPECT_EQ(RandomInt(10), w / (0xFFFFFFFFu / 10));
}

TEST(Compression, RoundTripAndTooSmallBuffers) {
    std::vector<uint8_t> input(5000);
    for (size_t i = 0; i < input.size(); ++i) input[i] = static_cast<uint8_t>(i * 7 % 13);
    std::vector<uint8_t> packed(6000);
    uint32_t n = CompressBuffer(input.data(), static_cast<uint32_t>(input.size()), packed.data(),
                                static_cast<uint32_t>(packed.size()));
    ASSERT_GT(n, 0u);
    std::vector<uint8_t> out(input.size());
    EXPECT_EQ(DecompressBuffer(packed.data(), n, out.data(), static_cast<uint32_t>(out.size())),
              input.size());
    EXPECT_EQ(out, input);

    EXPECT_EQ(CompressBuffer(input.data(), static_cast<uint32_t>(input.size()), packed.data(), 8),
              0u);
    EXPECT_EQ(DecompressBuffer(packed.data(), n, out.data(), 100), 0u);
    EXPECT_EQ(DecompressBuffer("garbage!", 8, out.data(), 100), 0u);
    // A stream cut short succeeds with what it decoded (callers trust the length).
    uint32_t partial =
        DecompressBuffer(packed.data(), n / 2, out.data(), static_cast<uint32_t>(out.size()));
    EXPECT_GT(partial, 0u);
    EXPECT_LT(partial, input.size());
    EXPECT_EQ(0, std::memcmp(out.data(), input.data(), partial));
}

TEST(HashName, CrcOverCaseFoldedBytes) {
    EXPECT_EQ(HashNameZ("data/csv/system/music.csv"), HashNameZ("DATA/CSV/SYSTEM/MUSIC.CSV"));
    EXPECT_EQ(HashNameZ("abc"),
              static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>("ABC"), 3)));
    EXPECT_EQ(HashName(nullptr, 5), 0u);
    EXPECT_EQ(HashNameZ(""), 0u);
    EXPECT_EQ(HashNameZ("a/b"), HashNameZ("a\x0F"
                                          "b"));  // bit 5 folds the slash too
    EXPECT_NE(HashNameZ("a/b"), HashNameZ("a\\b"));
}

}  // namespace
