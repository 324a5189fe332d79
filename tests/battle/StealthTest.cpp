// A stealthy fighter's visibility and sprite alpha.
#include <gtest/gtest.h>

#include <vector>

#include "battle/Stealth.h"

namespace {

TEST(Stealth, VisibilitySinksHoversAtHalfWhileExposedAndClimbsBack) {
    struct Case {
        float from;
        bool hidden, exposed;
        float to;
    };
    const Case kCases[] = {
        {0.03f, true, false, 0.0f}, {0.6f, true, false, 0.55f},  {0.47f, true, true, 0.5f},
        {0.2f, true, true, 0.25f},  {0.52f, true, true, 0.5f},   {0.8f, true, true, 0.75f},
        {0.98f, false, true, 1.0f}, {0.5f, false, false, 0.55f}, {1.0f, false, false, 1.0f},
    };
    for (const Case& c : kCases) {
        float v = c.from;
        StepStealthVisibility(v, c.hidden, c.exposed);
        EXPECT_FLOAT_EQ(v, c.to) << c.from << " " << c.hidden << c.exposed;
    }
    // From full sight to nothing in 20 updates, exactly 0 after.
    float v = 1.0f;
    for (int i = 0; i < 21; ++i) StepStealthVisibility(v, true, false);
    EXPECT_EQ(v, 0.0f);
}

TEST(Stealth, AlphaIsTheCeilingTimesTheVisibilityAndTheCeilingClimbsBack) {
    int16_t ceiling = 255;
    EXPECT_EQ(TakeStealthAlpha(ceiling, 0.5f), 127) << "truncated";
    EXPECT_EQ(ceiling, 255);
    ceiling = 0;
    std::vector<int> alphas;
    for (int i = 0; i < 15; ++i) alphas.push_back(TakeStealthAlpha(ceiling, 1.0f));
    EXPECT_EQ(alphas[0], 0) << "vanished this update";
    EXPECT_EQ(alphas[1], 20);
    EXPECT_EQ(alphas[11], 220);
    EXPECT_EQ(alphas[12], 240);
    EXPECT_EQ(alphas[13], 255) << "235 + 20 would pass the top";
    ceiling = 400;  // an action's odd ceiling keeps its low byte
    EXPECT_EQ(TakeStealthAlpha(ceiling, 1.0f), 400 & 0xFF);
}

}  // namespace
