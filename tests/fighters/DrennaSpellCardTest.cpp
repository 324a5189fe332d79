// Drenna's floating and throwing spell cards and their knives: the fanning
// emitters of 611's short stop, the ricochet's angle by the stick, the slow
// rise and landing of 602, and the bouncing knife that turns into an aimed
// one.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "common/battle/BattleCamera.h"
#include "tests/fighters/DrennaWorld.h"

namespace {

using drennatest::Objects;
using drennatest::Pair;

TEST(DrennaSpellCards, ShortStopFansSevenPairsOfEmitters) {
    drennatest::SampleWorld world;
    Pair p;
    Drenna& d = *p.a;
    d.SetAction(611);
    int16_t longest = 0;
    for (int k = 0; k < 300 && d.actionId == 611; ++k) {
        d.Update();
        longest = std::max(longest, d.timeStopTimer);
    }
    const auto emitters = Objects(d, 861, 3);
    ASSERT_EQ(emitters.size(), 14u);
    for (size_t n = 0; n < 7; ++n) {
        EXPECT_FLOAT_EQ(emitters[2 * n]->ParameterFloat(0), -80.0f + 25.0f * n);
        EXPECT_FLOAT_EQ(emitters[2 * n + 1]->ParameterFloat(0), 80.0f - 25.0f * n);
        EXPECT_FLOAT_EQ(emitters[2 * n]->ParameterFloat(3), 2.0f);
        EXPECT_FLOAT_EQ(emitters[2 * n + 1]->ParameterFloat(3), -2.0f);
    }
    EXPECT_EQ(Objects(d, 854).size(), 1u) << "the stopped-time backdrop";
    EXPECT_EQ(longest, 60) << "a 60-frame time stop";
}

TEST(DrennaSpellCards, RicochetTurnsSteepWhileTheStickIsHeldUpOrDown) {
    for (const auto& [stickY, angle] :
         {std::pair{0, 2.0f}, std::pair{1, 88.0f}, std::pair{-1, 88.0f}}) {
        SCOPED_TRACE(stickY);
        bexlatest::World world;
        Pair p;
        Drenna& d = *p.a;
        d.SetAction(608);
        for (int k = 0; k < 20 && Objects(d, 858, 0).empty(); ++k) {
            d.stickY = static_cast<int8_t>(stickY);
            d.Update();
        }
        ASSERT_EQ(Objects(d, 858, 0).size(), 1u);
        EXPECT_FLOAT_EQ(Objects(d, 858, 0)[0]->ParameterFloat(0), angle);
    }
}

TEST(DrennaSpellCards, SwirlCardRisesUntouchableThenLandsAndStands) {
    drennatest::SampleWorld world;
    Pair p;
    Drenna& d = *p.a;
    d.SetAction(602);
    for (int k = 0; k < 40 && d.sequenceIndex == 0; ++k) drennatest::Frame(d, *p.b);
    ASSERT_EQ(d.sequenceIndex, 1);
    EXPECT_GE(d.strikeInvulnerability, 11);
    const float y0 = d.y;
    for (int k = 0; k < 20; ++k) drennatest::Frame(d, *p.b);
    EXPECT_NEAR(d.y - y0, 20.0f, 1.0f) << "one unit a frame";
    EXPECT_FALSE(Objects(d, 852).empty());
    bool landed = false;
    for (int k = 0; k < 400 && d.actionId == 602; ++k) {
        drennatest::Frame(d, *p.b);
        landed = landed || d.sequenceIndex == 4;
    }
    EXPECT_TRUE(landed);
    EXPECT_EQ(d.actionId, 0);
    EXPECT_FLOAT_EQ(d.y, 0.0f);
}

// The knife of 610 bounces off the view's edges until 120 ticks have passed;
// the next edge sends the final knife at the opponent. With Drenna knocked
// out it ignores the edges.
TEST(DrennaSpellCards, BouncingKnifeEndsInAnAimedFinalKnife) {
    for (int health : {10000, 0}) {
        SCOPED_TRACE(health);
        drennatest::SampleWorld world;
        Pair p;
        Drenna& d = *p.a;
        g_battleCamera.visibleLeft = 0.0f;
        g_battleCamera.visibleRight = 1280.0f;
        g_battleCamera.visibleTop = 960.0f;
        const int32_t params[3] = {FloatParameter(2.0f), FloatParameter(150.0f), 0};
        CharacterObject* knife = d.SpawnObject(860, d.x, d.y + 110.0f, 1, 1, params, 3);
        d.health = health;
        int flashes = 0;
        for (int k = 0; k < 200 && knife->alive && knife->actionId == 860; ++k) {
            d.objectManager->Update();
            flashes = static_cast<int>(Objects(d, 860, 2).size());
            if (!Objects(d, 860, 4).empty()) break;
        }
        if (health > 0) {
            ASSERT_EQ(Objects(d, 860, 4).size(), 1u);
            EXPECT_GE(flashes, 1) << "it bounced before";
            EXPECT_FLOAT_EQ(Objects(d, 860, 4)[0]->ParameterFloat(1), 80.0f);
            EXPECT_EQ(Objects(d, 860, 4)[0]->remainingHits, 10);
        } else {
            EXPECT_TRUE(Objects(d, 860, 4).empty());
            EXPECT_EQ(flashes, 0);
        }
    }
}

}  // namespace
