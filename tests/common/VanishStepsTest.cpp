// The vanish and reappear steps both games' fighters share.
#include <gtest/gtest.h>

#include <vector>

#include "common/fighters/bexla/VanishSteps.h"

namespace {

// The fields and operations the steps use, as a fighter has them.
struct Figure {
    int16_t sequenceIndex = 0;
    int16_t frameIndex = 0;
    int16_t frameTimer = 0;
    float centreX = 7.0f, centreY = 7.0f;
    float scaleX = 0.5f, scaleY = 0.5f;
    uint32_t color = 0x80102030u;
    std::vector<int32_t> sounds;
    bool EnteredFrame(int16_t f) const { return frameTimer == 0 && frameIndex == f; }
    void PlayCharacterSe(int32_t n) { sounds.push_back(n); }
    uint8_t Alpha() const { return static_cast<uint8_t>(color >> 24); }
    void SetAlpha(uint8_t a) { color = (color & 0x00FFFFFFu) | static_cast<uint32_t>(a) << 24; }
};

}  // namespace

TEST(VanishSteps, FadesOutFromFrameFourAndBackInToWhole) {
    Figure f;
    VanishStep(f);  // frame 0: nothing yet
    EXPECT_EQ(f.color, 0x80102030u);
    f.frameIndex = 4;
    VanishStep(f);
    EXPECT_EQ(f.sounds, std::vector<int32_t>{6});
    EXPECT_EQ(f.centreY, 100.0f);
    EXPECT_FLOAT_EQ(f.scaleX, 0.9f);  // whole, then the first narrowing
    EXPECT_FLOAT_EQ(f.scaleY, 1.2f);
    EXPECT_EQ(f.Alpha(), 230);
    for (f.frameTimer = 1; f.frameTimer < 30; ++f.frameTimer) VanishStep(f);
    EXPECT_LE(f.scaleX, 0.0f);  // narrowing stops once gone
    EXPECT_GT(f.scaleX, -0.1f);
    EXPECT_EQ(f.Alpha(), 5);  // no lower than the last step of 25 allows
    EXPECT_EQ(f.sounds.size(), 1u);

    f.sequenceIndex = 2;
    VanishStep(f);  // only the first sequence fades out
    EXPECT_EQ(f.Alpha(), 5);
    for (int i = 0; i < 30; ++i) ReappearStep(f);
    EXPECT_EQ(f.scaleX, 1.0f);
    EXPECT_EQ(f.scaleY, 1.0f);
    EXPECT_EQ(f.Alpha(), 255);
}
