// The story HUD: the opponent panel's bars and its card-phase countdown fade,
// and the slide that keeps the HUD off the screen until the round call.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/Character.h"
#include "battle/HudStory.h"
#include "tests/battle/TestFighter.h"
#include "tools/Layout.h"

namespace {

class StoryHud : public ::testing::Test {
protected:
    void SetUp() override {
        using O = tools::LayoutObject;
        tools::Layout layout;
        layout.objects = {
            O::Gauge(11, 0, 0, 0, 0),
            O::Gauge(16, 0, 0, 0, 0),
            O::Number(110, 0, 0, 0, 10, 14, 13, 0, 2, 0),
            O::Number(111, 0, 0, 0, 10, 14, 13, 0, 2, 0),
            O::Sprite(120, 0, 0, 0),
            O::Sprite(121, 0, 0, 0),
        };
        const std::vector<uint8_t> bytes = tools::EncodeLayout(layout);
        ASSERT_TRUE(hud_.upper.LoadFromMemory(bytes.data(), bytes.size(), "data/battle/"));
        hud_.panel.Load(hud_.upper, &hud_.effects);
        ASSERT_NE(hud_.panel.numbers[0], nullptr);
        ASSERT_NE(hud_.panel.countdownObjects[0], nullptr);
        o_.maxHealth = 12000;
        o_.health = 12000;
        o_.comboStartHealth = 12000;
        o_.cardPhaseTimeLeft = -1;
        o_.frontCardPhaseTime = -1;
        hud_.panel.Bind(&o_);
    }
    bool CountdownShown() const {
        return hud_.panel.numbers[0]->m_visible && hud_.panel.countdownObjects[0]->m_visible;
    }

    testfighter::Registration reg_;
    testfighter::TestFighter o_{PlayerSetup{}};
    CInfoManagerStory hud_;
};

TEST_F(StoryHud, CountdownFadesInAfterASecondAndOutWithoutATimedPhase) {
    EXPECT_FALSE(CountdownShown());
    o_.frontCardPhaseTime = 600;
    // The phase's first second: shown, still transparent.
    for (int t = 0; t <= 60; ++t) {
        o_.cardPhaseTimeLeft = 600 - t;
        hud_.panel.Update();
        EXPECT_EQ(hud_.panel.fadeAlpha, 0) << t;
    }
    EXPECT_TRUE(CountdownShown());
    EXPECT_FLOAT_EQ(hud_.panel.phaseSeconds, 540.0f / 60.0f);
    for (int n = 1; n <= 20; ++n) {
        o_.cardPhaseTimeLeft = 539 - n;
        hud_.panel.Update();
        EXPECT_EQ(hud_.panel.fadeAlpha, std::min(15 * n, 255)) << n;
    }
    o_.cardPhaseTimeLeft = -1;
    for (int n = 1; n <= 17; ++n) {
        hud_.panel.Update();
        EXPECT_EQ(hud_.panel.fadeAlpha, 255 - 15 * n) << n;
        EXPECT_EQ(CountdownShown(), n < 17) << n;
    }
    hud_.panel.Update();
    EXPECT_EQ(hud_.panel.fadeAlpha, 0);
}

TEST_F(StoryHud, BarsClimbByAStepAndDropAtOnce) {
    const int32_t step = 12000 / 120;
    hud_.panel.displayedHealth = 5000;
    hud_.panel.displayedLag = 12000;
    o_.health = 5000 + step * 2 + 30;
    o_.comboStartHealth = 12000 - step - 10;
    const int32_t expectHp[] = {5000 + step, 5000 + 2 * step, o_.health, o_.health};
    const int32_t expectLag[] = {12000 - step, o_.comboStartHealth, o_.comboStartHealth,
                                 o_.comboStartHealth};
    for (int i = 0; i < 4; ++i) {
        hud_.panel.Update();
        EXPECT_EQ(hud_.panel.displayedHealth, expectHp[i]) << i;
        EXPECT_EQ(hud_.panel.displayedLag, expectLag[i]) << i;
    }
    o_.health = 100;
    hud_.panel.Update();
    EXPECT_EQ(hud_.panel.displayedHealth, 100);
    // A new phase's HP is taken over at once.
    o_.health = 8000;
    o_.comboStartHealth = 8000;
    hud_.RefreshPanel();
    EXPECT_EQ(hud_.panel.displayedHealth, 8000);
    EXPECT_EQ(hud_.panel.displayedLag, 8000);
}

TEST_F(StoryHud, ResetLeavesTheHudSlidOff) {
    hud_.slideOut = 0;
    EXPECT_NEAR(hud_.SlideOffset(), 0.0f, 1e-3f);
    hud_.Reset();
    EXPECT_EQ(hud_.slideOut, 30);
    EXPECT_NEAR(hud_.SlideOffset(), 200.0f, 1e-3f);
}

}  // namespace
