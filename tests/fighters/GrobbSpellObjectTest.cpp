// Grobb's spell-card objects on the sample pattern: the storm, the aura's
// bullets and pieces, the late shots, the splitting shots that outlive the
// boss's hits and the beam's charge glow.
#include <gtest/gtest.h>

#include <cmath>

#include "common/battle/BattleCamera.h"
#include "tests/fighters/GrobbWorld.h"

namespace {

using grobbtest::Pair;
using grobbtest::SampleWorld;
using sampleworld::Objects;

void Tick(Grobb& g, int n) {
    for (int i = 0; i < n; ++i) g.objectManager->Update();
}

bool Alive(Grobb& g, CharacterObject* o) {
    for (CharacterObject* live : g.objectManager->GetObjectList())
        if (live == o && live->alive) return true;
    return false;
}

// The storm drifts toward the opponent at most 2 a frame, throws bolts and
// swirls from tick 20, and shrinks away once either fighter is out.
TEST(GrobbSpellObjects, TheStormDriftsToTheOpponentAndStopsWithAKnockOut) {
    for (float opponentX : {1000.0f, 200.0f}) {
        SampleWorld world;
        Pair p;
        Grobb& g = *p.a;
        p.b->x = opponentX;
        CharacterObject* storm = g.SpawnObjectWith(854, 600.0f, 0.0f, 1, 1, {0.0f, 0.0f, 4.0f}, 3);
        ASSERT_NE(storm, nullptr);
        ASSERT_EQ(storm->sequenceIndex, 4);
        Tick(g, 40);
        ASSERT_TRUE(Alive(g, storm));
        EXPECT_FLOAT_EQ(storm->speedX, opponentX > 600.0f ? 2.0f : -2.0f) << opponentX;
        EXPECT_EQ(storm->x > 600.0f, opponentX > 600.0f) << opponentX;
        EXPECT_FALSE(Objects(g, 854, 1).empty());
        EXPECT_FALSE(Objects(g, 854, 3).empty());
        const float open = storm->scaleX;
        p.b->health = 0;
        Tick(g, 1);
        if (Alive(g, storm)) {
            EXPECT_FLOAT_EQ(storm->scaleX, open * 0.8f);
        }
        g.objectManager->Clear();
    }
}

// Bullets end only beyond their own x (851) or y (854) limit; a piece drifts
// up faster every frame.
TEST(GrobbSpellObjects, BulletsKeepTheirOwnLimitsAndPiecesRiseEverFaster) {
    SampleWorld world;
    Pair p;
    Grobb& g = *p.a;
    struct Case {
        int16_t id;
        float x, y;
        bool lives;
    };
    for (const Case& c : {Case{851, 640.0f, 1500.0f, true}, Case{851, 1490.0f, 500.0f, false},
                          Case{854, 1700.0f, 500.0f, true}, Case{854, 640.0f, 1005.0f, false}}) {
        CharacterObject* b = g.SpawnObjectWith(c.id, c.x, c.y, 1, 1, {0.0f, 1.0f, 1.0f}, 3);
        ASSERT_NE(b, nullptr);
        EXPECT_LT(b->actionTicks, 360);
        Tick(g, 1);
        EXPECT_EQ(Alive(g, b), c.lives) << c.id << " " << c.x << " " << c.y;
        g.objectManager->Clear();
    }
    CharacterObject* piece = g.SpawnObjectWith(851, 640.0f, 300.0f, 1, 1, {360.0f, 7.0f, 2.0f}, 3);
    ASSERT_NE(piece, nullptr);
    EXPECT_GE(piece->scaleX, 1.0f);
    EXPECT_LT(piece->scaleX, 1.5f);
    float last = piece->y;
    std::vector<float> rises;
    for (int t = 0; t < 4; ++t) {
        Tick(g, 1);
        ASSERT_TRUE(Alive(g, piece));
        rises.push_back(piece->y - last);
        last = piece->y;
    }
    for (size_t i = 1; i < rises.size(); ++i) EXPECT_NEAR(rises[i] - rises[i - 1], 0.2f, 1e-4f);
}

// 853 curves like 850 for 90 ticks and then speeds up 0.3 a frame.
TEST(GrobbSpellObjects, TheLateShotSpeedsUpAfterItsCurve) {
    SampleWorld world;
    Pair p;
    Grobb& g = *p.a;
    CharacterObject* shot = g.SpawnObjectWith(853, 640.0f, 700.0f, 1, 1, {-90.0f, 5.0f, 0.0f}, 3);
    ASSERT_NE(shot, nullptr);
    Tick(g, 91);
    ASSERT_TRUE(Alive(g, shot));
    const float speed = shot->ParameterFloat(1);
    Tick(g, 1);
    ASSERT_TRUE(Alive(g, shot));
    EXPECT_NEAR(shot->ParameterFloat(1) - speed, 0.3f, 1e-4f);
}

// 856's shots and splitting shot do not break on the boss's hit; the
// boss's knock-out bursts the shots and ends the splitting shot quietly.
TEST(GrobbSpellObjects, TheSplittingCardOutlivesTheBossesHitsButNotItsKnockOut) {
    SampleWorld world;
    Pair p;
    Grobb& g = *p.a;
    g_battleCamera.visibleLeft = 0.0f;
    g_battleCamera.visibleRight = 1280.0f;
    g_battleCamera.visibleTop = 960.0f;
    for (float sequence : {0.0f, 12.0f}) {
        CharacterObject* shot =
            g.SpawnObjectWith(856, 640.0f, 200.0f, 1, 1, {-90.0f, 1.0f, sequence}, 3);
        ASSERT_NE(shot, nullptr);
        g.actionId = 50;
        Tick(g, 2);
        EXPECT_TRUE(Alive(g, shot)) << sequence;
        g.actionId = 0;
        g.health = 0;
        Tick(g, 1);
        EXPECT_FALSE(Alive(g, shot)) << sequence;
        EXPECT_EQ(Objects(g, 856, 4).size() + Objects(g, 856, 5).size() +
                      Objects(g, 856, 6).size() + Objects(g, 856, 7).size(),
                  sequence == 0.0f ? 3u : 0u)
            << sequence;
        g.health = 1000;
        g.objectManager->Clear();
    }
}

// The charge glow opens in y, then in x as F0 dies away, and narrows and
// fades once the boss leaves the card.
TEST(GrobbSpellObjects, TheChargeGlowOpensThenClosesWithTheCard) {
    SampleWorld world;
    Pair p;
    Grobb& g = *p.a;
    g.actionId = 607;
    g.sequenceIndex = 0;
    CharacterObject* glow = g.SpawnObjectWith(857, g.x, g.y, 1, -1, {0.0f, 0.0f, 14.0f}, 3);
    ASSERT_NE(glow, nullptr);
    ASSERT_EQ(glow->sequenceIndex, 14);
    EXPECT_FLOAT_EQ(glow->centreX, 200.0f);
    Tick(g, 10);
    EXPECT_FLOAT_EQ(glow->scaleY, 1.0f);
    EXPECT_FLOAT_EQ(glow->scaleX, 0.1f);
    EXPECT_FLOAT_EQ(glow->x, g.x - 20.0f * g.facing);
    Tick(g, 12);
    ASSERT_TRUE(Alive(g, glow));
    EXPECT_GT(glow->scaleX, 0.1f);
    Tick(g, 60);
    ASSERT_TRUE(Alive(g, glow));
    EXPECT_NEAR(glow->scaleX, 1.0f, 0.01f);
    const uint8_t alpha = glow->Alpha();
    g.actionId = 0;
    Tick(g, 1);
    ASSERT_TRUE(Alive(g, glow));
    EXPECT_NEAR(glow->scaleX, 0.9f, 0.01f);
    EXPECT_EQ(glow->Alpha(), alpha - 10);
}

}  // namespace

namespace {

// The spiral circles where it was made, its radius shrinking by 2 a frame at
// its angle plus 6 a frame; it fades in by 5 and arms one hit at full
// alpha, and at radius 100 it passes to its fading sequence.
TEST(GrobbSpellObjects, TheSpiralClosesOnItsAnchorAndArmsAtFullAlpha) {
    SampleWorld world;
    Pair p;
    Grobb& g = *p.a;
    CharacterObject* s = g.SpawnObjectWith(858, 640.0f, 200.0f, 1, 1, {40.0f, 600.0f, 1.0f}, 3);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->sequenceIndex, 1);
    for (int n = 1; n <= 60; ++n) {
        Tick(g, 1);
        ASSERT_TRUE(Alive(g, s)) << n;
        const float r = 600.0f - 2.0f * n;
        const float a = 40.0f + 6.0f * n;
        EXPECT_NEAR(s->x, 640.0f + r * std::cos(a * 3.14159265f / 180.0f), 0.05f) << n;
        EXPECT_NEAR(s->y, 200.0f + r * std::sin(a * 3.14159265f / 180.0f), 0.05f) << n;
        EXPECT_EQ(s->Alpha(), std::min(5 * n, 255)) << n;
        EXPECT_EQ(s->remainingHits, n >= 51 ? 1 : 0) << n;
    }
    Tick(g, 189);  // radius 600 - 2 * 249 = 102
    ASSERT_TRUE(Alive(g, s));
    EXPECT_EQ(s->sequenceIndex, 1);
    Tick(g, 1);  // 100: the fade
    ASSERT_TRUE(Alive(g, s));
    EXPECT_EQ(s->sequenceIndex, 2);
    EXPECT_EQ(s->remainingHits, 0);
    g.objectManager->Clear();
}

}  // namespace
