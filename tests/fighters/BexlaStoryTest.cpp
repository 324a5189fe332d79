// Bexla's card-use and scripted story actions: where the scripted falls and
// drops come to rest and what they leave behind, the opening of a card
// phase, the collapse's dust and the two system cards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "battle/CharacterObject.h"
#include "common/battle/Environment.h"
#include "common/battle/Saturate.h"
#include "tests/fighters/BexlaWorld.h"

namespace {

using bexlatest::Pair;
using bexlatest::World;

using bexlatest::Tick;

size_t CountObjects(Bexla& b, int16_t id, int16_t sequence = -1) {
    size_t n = 0;
    for (CharacterObject* o : b.objectManager->GetObjectList())
        n += o->alive && o->actionId == id && (sequence < 0 || o->sequenceIndex == sequence);
    return n;
}

TEST(BexlaStory, ScriptedDropsComeToRestAtTheirPoints) {
    struct Case {
        int32_t command;
        int16_t action;
        float restX;  // < 0: wherever the fall ends
        uint32_t sound;
    };
    const Case cases[] = {{101, 798, 800.0f, 30}, {9, 795, -1.0f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        World world;
        Pair p;
        Bexla& b = *p.a;
        Environment::SetGroundHeight(-1000.0f, 3000.0f, 12.0f);
        b.RunCharacterScriptCommand(c.command);
        ASSERT_EQ(b.actionId, c.action);
        int t = 0;
        for (; t < 400 && b.sequenceIndex == 0; ++t) {
            Tick(b);
        }
        ASSERT_EQ(b.sequenceIndex, 1) << "landed";
        EXPECT_EQ(b.y, 12.0f);
        EXPECT_EQ(b.speedX, 0.0f);
        EXPECT_EQ(b.speedY, 0.0f);
        if (c.restX >= 0.0f) {
            EXPECT_EQ(b.x, c.restX);
        }
        if (c.sound != 0) {
            EXPECT_EQ(world.recorder.systemSounds, std::vector<uint32_t>{c.sound});
        }
        for (; t < 400 && b.actionId == c.action; ++t) Tick(b);
        EXPECT_EQ(b.actionId, 700) << "the story pose";
    }
}

TEST(BexlaStory, ScriptedFallBouncesWithItsLandingSpeed) {
    World world;
    Pair p;
    Bexla& b = *p.a;
    b.RunCharacterScriptCommand(400);
    ASSERT_EQ(b.actionId, 780);
    float landingY = 0.0f;
    for (int t = 0; t < 400 && b.sequenceIndex == 0; ++t) {
        landingY = b.speedY - b.gravity;
        Tick(b);
    }
    ASSERT_EQ(b.sequenceIndex, 1);
    EXPECT_EQ(b.actionWork2, TruncToInt16(landingY * 100.0f));
    EXPECT_EQ(world.recorder.systemSounds, std::vector<uint32_t>{22});
    for (int t = 0; t < 40 && b.sequenceIndex == 1; ++t) Tick(b);
    ASSERT_EQ(b.sequenceIndex, 2);
    EXPECT_FLOAT_EQ(b.speedY, -b.actionWork2 * 0.005f) << "bounces up";
    EXPECT_GT(b.speedY, 0.0f);
    EXPECT_EQ(b.gravity, 2.0f);
}

TEST(BexlaStory, OpeningACardPhaseResetsItAndShowsItsObjects) {
    World world;
    Pair p;
    Bexla& b = *p.a;
    b.hand.push_back(HandCard{3, 1, {}});
    b.handCount = 1;
    b.health = 100;
    b.damageTally = 500;
    b.fighterCounters[3] = 9;
    b.SetAction(770);
    while (!(b.sequenceIndex == 0 && b.frameIndex == 7)) Tick(b);
    EXPECT_EQ(b.phaseStarted, 1);
    EXPECT_EQ(b.phaseWon, 1);
    EXPECT_EQ(b.damageTally, 0);
    EXPECT_EQ(b.health, b.maxHealth);
    EXPECT_EQ(b.gaugeMode, 1);
    EXPECT_EQ(b.emblemState, 1);
    EXPECT_EQ(b.fighterCounters[3], 1);
    EXPECT_EQ(b.spellBackgroundTimer, -1);
    EXPECT_EQ(world.recorder.systemSounds, std::vector<uint32_t>{23});
    EXPECT_EQ(CountObjects(b, 1201, 0), 1u) << "one gauge (it adds its own second part)";
    EXPECT_EQ(CountObjects(b, 1202), 1u);
    for (int t = 0; t < 200 && b.actionId == 770; ++t) Tick(b);
    EXPECT_EQ(b.actionId, 700);
}

TEST(BexlaStory, CollapseRaisesDustEverySecondFrameOfItsLastSequence) {
    World world;
    Pair p;
    Bexla& b = *p.a;
    b.SetActionSequence(788, 9);
    for (int t = 0; t < 6; ++t) Tick(b);
    EXPECT_EQ(CountObjects(b, 971), 6u);
}

TEST(BexlaStory, GuardCancelCardDashesAndBrakes) {
    World world;
    Pair p;
    Bexla& b = *p.a;
    b.SetAction(696);
    EXPECT_EQ(b.pendingTimeStop, 15);
    float fastest = 0.0f;
    for (int t = 0; t < 8; ++t) {
        Tick(b);
        fastest = std::max(fastest, b.speedX);
    }
    EXPECT_EQ(fastest, 20.0f);
    EXPECT_LT(b.speedX, 20.0f) << "brakes by 1.5 a frame";
    EXPECT_EQ(world.recorder.systemSounds, std::vector<uint32_t>{28});
}

}  // namespace

namespace {

TEST(BexlaStory, VolleyFiresItsShotsByDifficultyOnADiagonal) {
    const int32_t saved = g_cpuLevel;
    struct Case {
        int32_t level;
        size_t shots;
    };
    // Levels past 3 read as 3.
    const Case cases[] = {{0, 3}, {1, 4}, {2, 6}, {3, 8}, {7, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        World world;
        Pair p;
        Bexla& b = *p.a;
        g_cpuLevel = c.level;
        b.SetAction(710);
        for (int t = 0; t < 300 && b.actionId == 710; ++t) Tick(b);
        EXPECT_EQ(b.actionId, 0);
        std::vector<CharacterObject*> shots;
        for (CharacterObject* o : b.objectManager->GetObjectList())
            if (o->alive && o->actionId == 900 && o->sequenceIndex == 0) shots.push_back(o);
        ASSERT_EQ(shots.size(), c.shots);
        const float spread = shots[0]->ParameterFloat(0);
        for (size_t i = 0; i < shots.size(); ++i) {
            const CharacterObject& s = *shots[i];
            EXPECT_FLOAT_EQ(s.ParameterFloat(0), spread - static_cast<float>(i) * spread);
            // x and y move off the fire point by the same amount.
            EXPECT_FLOAT_EQ((s.x - b.x) * b.facing, s.y - b.y);
            EXPECT_GE(s.ParameterFloat(1), 7.5f);
            EXPECT_LE(s.ParameterFloat(1), 9.9f + 1e-4f);
        }
    }
    g_cpuLevel = saved;
}

// The card-driven control's hops are the common story jumps 701..703: they
// fly on the jump the control chose and land in the story pose, where the
// control starts its volley. (Given a jump of their own that the common
// action never read, they rose at speed 0 and hung in their falling
// sequence for good: the hop-and-volley phases stood still.)
TEST(BexlaStory, TheControlsHopsFlyOnTheirJumpAndLandInTheStoryPose) {
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        World world;
        Pair p;
        Bexla& b = *p.a;
        b.hand.clear();
        b.hand.push_back(HandCard{0, 0, {}});
        b.handCount = 1;
        b.controlMode = 2;
        b.phaseStarted = 1;
        b.fighterCounters[3] = 1;
        b.actionId = 0;
        b.x = 400.0f + 50.0f * static_cast<float>(seed);
        p.b->x = b.x + 200.0f;
        SeedRandom(seed);
        b.UpdateCardDrivenControl();
        const int16_t hop = b.actionId;
        ASSERT_TRUE(hop >= 701 && hop <= 703) << hop;
        const float vx = b.scriptJumpSpeedX;
        const float startX = b.x;
        float top = b.y;
        int t = 0;
        for (; t < 300 && b.actionId == hop; ++t) {
            Tick(b);
            top = std::max(top, b.y);
        }
        EXPECT_EQ(b.actionId, 700) << "after " << t << " updates";
        EXPECT_GT(top, 50.0f);
        if (vx != 0.0f) {
            EXPECT_NE(b.x, startX);
        }
        EXPECT_EQ(b.y, 0.0f);
    }
}

TEST(BexlaStory, LeapHoversByDifficultyAndRainsTwoShotsAtTheClampedAngle) {
    const int32_t saved = g_cpuLevel;
    World world;
    Pair p;
    Bexla& b = *p.a;
    g_cpuLevel = 2;
    b.scriptJumpSpeedX = 3.0f;
    b.scriptJumpSpeedY = 12.0f;
    b.scriptJumpGravity = 0.4f;
    b.SetAction(711);
    int hover = 0;
    for (int t = 0; t < 600 && b.actionId == 711 && b.sequenceIndex != 5; ++t) {
        Tick(b);
        if (b.sequenceIndex == 3) ++hover;
    }
    // Sequence times 0..91 at difficulty 2: it leaves once past 90.
    EXPECT_EQ(hover, 92);
    ASSERT_EQ(b.sequenceIndex, 5);
    EXPECT_GE(b.aimAngle, 25.0f);
    EXPECT_LE(b.aimAngle, 75.0f);
    size_t rain = 0;
    for (CharacterObject* o : b.objectManager->GetObjectList())
        if (o->alive && o->actionId == 901) {
            ++rain;
            // Each shot turns toward the opponent by at most 3.5 degrees at D 2.
            EXPECT_NEAR(o->ParameterFloat(0), b.aimAngle, 3.5f + 1e-3f);
        }
    EXPECT_EQ(rain, 2u);
    EXPECT_EQ(b.speedX, -0.75f);
    EXPECT_EQ(b.gravity, 0.2f);
    g_cpuLevel = saved;
}

}  // namespace

namespace {

TEST(BexlaStory, BombardmentOpensWithAVolleyAndFiresItsSpecialOnceTheWaitRanOut) {
    const int32_t saved = g_cpuLevel;
    World world;
    Pair p;
    Bexla& b = *p.a;
    g_cpuLevel = 0;
    b.y = 150.0f;
    b.fighterCounters[2] = 480;  // the control starts 740 with the special's wait running
    b.SetAction(740);
    auto fired = [&b](int16_t id) {
        size_t n = 0;
        for (CharacterObject* o : b.objectManager->GetObjectList())
            n += o->alive && o->actionId == id && o->sequenceIndex != 3;
        return n;
    };
    Tick(b);
    for (int t = 0; t < 20 && fired(930) == 0; ++t) Tick(b);
    EXPECT_EQ(fired(930), 1u) << "a volley first";
    EXPECT_EQ(b.actionWork1, 180);
    b.fighterCounters[2] = 0;  // the wait runs out
    for (int t = 0; t < 5000 && fired(931) == 0; ++t) {
        b.objectManager->Update();
        Tick(b);
    }
    ASSERT_EQ(fired(931), 1u) << "difficulty 0 fires 931";
    EXPECT_EQ(b.floatWork1, 0.0f) << "the whole volley first";
    EXPECT_EQ(b.actionWork1, 270);
    EXPECT_EQ(b.sequenceIndex, 2);
    EXPECT_EQ(b.fighterCounters[2], 480);
    g_cpuLevel = saved;
}

}  // namespace

namespace {

TEST(BexlaStory, CrossingAtDifficulty0AlternatesRingsAndNothingAfterItsFirstPass) {
    const int32_t saved = g_cpuLevel;
    World world;
    Pair p;
    Bexla& b = *p.a;
    g_cpuLevel = 0;
    b.y = 300.0f;
    b.floating = 1;
    b.SetAction(730);
    auto count = [&b](int16_t id) {
        size_t n = 0;
        for (CharacterObject* o : b.objectManager->GetObjectList())
            // Rings without their beams; shots in any of their four forms.
            n += o->alive && o->actionId == id && (id == 922 || o->sequenceIndex == 0);
        return n;
    };
    struct Pass {
        size_t rings, shots;
    };
    std::vector<Pass> passes;
    size_t rings = 0, shots = 0;
    for (int t = 0; t < 2000 && passes.size() < 4 && b.actionId == 730; ++t) {
        Tick(b);
        if (b.sequenceIndex == 4 && b.actionTicks == 0 && b.frameIndex == 0) {
            passes.push_back({count(920) - rings, count(922) - shots});
            rings = count(920);
            shots = count(922);
        }
    }
    ASSERT_EQ(passes.size(), 4u);
    EXPECT_EQ(passes[0].rings, 4u);
    EXPECT_EQ(passes[0].shots, 25u);
    EXPECT_EQ(passes[1].rings, 0u);
    EXPECT_EQ(passes[1].shots, 0u);
    EXPECT_EQ(passes[2].rings, 4u);
    EXPECT_EQ(passes[2].shots, 0u);
    EXPECT_EQ(passes[3].rings, 0u);
    g_cpuLevel = saved;
}

}  // namespace

namespace {

// Facing left from the right half, a pass heads for the right edge: it must
// leave the screen, come back round from the left and end, again and again,
// without drifting off the top (the wall clamp once pinned it at the edge).
TEST(BexlaStory, CrossingPassesWrapRoundTheScreenAndEnd) {
    const int32_t saved = g_cpuLevel;
    for (int32_t level : {0, 3}) {
        SCOPED_TRACE(level);
        World world;
        Pair p;
        Bexla& b = *p.a;
        g_cpuLevel = level;
        b.x = 800.0f;
        b.facing = -1;
        b.SetAction(730);
        EXPECT_EQ(b.groundAwareMovement, 0);
        int ends = 0, wraps = 0;
        float highest = b.y;
        for (int t = 0; t < 3000 && b.actionId == 730 && ends < 3; ++t) {
            const float before = b.x;
            const int16_t sequence = b.sequenceIndex;
            Tick(b);
            wraps += std::abs(b.x - before) > 640.0f;
            ends += sequence == 2 && b.sequenceIndex == 3;
            highest = std::max(highest, b.y);
        }
        EXPECT_EQ(ends, 3);
        EXPECT_GE(wraps, 1);
        EXPECT_LT(highest, 960.0f);
        b.SetAction(0);
        EXPECT_EQ(b.groundAwareMovement, 1);
    }
    g_cpuLevel = saved;
}

TEST(BexlaStory, StormRingsBexlaWithOrbsWhoseBreakingFeedsThePhaseDamage) {
    const int32_t saved = g_cpuLevel;
    struct Case {
        int32_t level;
        size_t orbs;
        int32_t damage;
        int16_t health;  // just below what breaks a charging orb
    };
    const Case cases[] = {{0, 6, 600, -1}, {1, 8, 500, -1}, {2, 10, 500, -251}, {3, 12, 400, -501}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        World world;
        Pair p;
        Bexla& b = *p.a;
        g_cpuLevel = c.level;
        b.SetAction(720);
        std::vector<CharacterObject*> orbs;
        for (int t = 0; t < 30 && orbs.empty(); ++t) {
            Tick(b);
            for (CharacterObject* o : b.objectManager->GetObjectList())
                if (o->alive && o->actionId == 910) orbs.push_back(o);
        }
        ASSERT_EQ(orbs.size(), c.orbs);
        for (size_t k = 0; k < orbs.size(); ++k) {
            EXPECT_EQ(orbs[k]->sequenceIndex, 3 + static_cast<int>(k % 3));
            EXPECT_FLOAT_EQ(orbs[k]->ParameterFloat(0), k * 360.0f / c.orbs);
        }
        CharacterObject* orb = orbs[0];
        orb->SelectSequence(9);
        orb->SetParameterFloat(3, 100.0f);
        orb->health = static_cast<int16_t>(c.health + 1);
        b.damageTally = 0;
        b.objectManager->Update();
        EXPECT_TRUE(orb->alive) << "holds at the limit";
        orb->health = c.health;
        b.objectManager->Update();
        EXPECT_FALSE(orb->alive);
        EXPECT_EQ(b.damageTally, c.damage);
    }
    g_cpuLevel = saved;
}

}  // namespace
