// Bexla's normal attacks and special moves run tick by tick on the synthetic
// patterns (10 sequences of 10 one-tick frames): what they spawn, with which
// parameters, what they cost and when they end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "battle/CharacterObject.h"
#include "common/battle/Pattern.h"
#include "tests/fighters/BexlaWorld.h"

namespace {

using bexlatest::Pair;
using bexlatest::World;

struct Spawned {
    int16_t id;
    float x, y;
    std::vector<float> p;
};

// Objects are not updated, so every one spawned stays in the list in order.
std::vector<Spawned> Objects(Bexla& b, int16_t id = -1) {
    std::vector<Spawned> out;
    for (CharacterObject* o : b.objectManager->GetObjectList()) {
        if (id >= 0 && o->actionId != id) continue;
        Spawned s{o->actionId, o->x, o->y, {}};
        for (int i = 0; i < o->parameterCount; ++i) s.p.push_back(o->ParameterFloat(i));
        out.push_back(s);
    }
    return out;
}

using bexlatest::Tick;

// Ticks until the action changes or n ticks ran; the ticks run.
int RunWhile(Bexla& b, int16_t action, int n) {
    int t = 0;
    while (t < n && b.actionId == action) {
        Tick(b);
        ++t;
    }
    return t;
}

void Prepare(Pair& p, float y = 0.0f) {
    Bexla& b = *p.a;
    b.SetAction(0);
    b.x = 480.0f;
    b.y = y;
    b.facing = 1;
    p.b->x = 800.0f;
    p.b->y = 0.0f;
    b.spirit = 1000;
}

void LoopSequence(Bexla& b, int32_t action, int s) {
    CharacterPatternData* seq = FindSequence(*b.sequenceMap, action);
    for (int i = 0; i < s; ++i) seq = seq->next;
    seq->loop = 1;
}

TEST(BexlaNormals, UnchargedVolleyFansFiveShotsForOneOrb) {
    World world;
    Pair p;
    Prepare(p);
    Bexla& b = *p.a;
    b.SetAction(400);
    b.buttons[1] = 0;  // released before the charge check
    std::vector<int> fireTicks;
    for (int t = 0; t < 60 && b.actionId == 400; ++t) {
        const size_t before = Objects(b, 800).size();
        Tick(b);
        if (Objects(b, 800).size() != before) fireTicks.push_back(t);
    }
    const auto shots = Objects(b, 800);
    ASSERT_EQ(shots.size(), 5u);
    const float angles[5] = {-10, -5, 0, 5, 10};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(shots[i].p[0], angles[i], 1e-3) << i;
        EXPECT_EQ(shots[i].p[1], 15.0f);
    }
    ASSERT_EQ(fireTicks.size(), 5u);
    for (int i = 1; i < 5; ++i) EXPECT_EQ(fireTicks[i] - fireTicks[i - 1], 3);
    EXPECT_EQ(b.spirit, 800);
    EXPECT_EQ(b.actionId, kActionStand) << "entering sequence 4 ends the uncharged volley";
}

TEST(BexlaNormals, ChargedVolleyFiresFivePairsWithRandomSpread) {
    World world;
    Pair p;
    Prepare(p);
    Bexla& b = *p.a;
    b.SetAction(400);
    b.buttons[1] = 30;  // held through the check
    RunWhile(b, 400, 200);
    const auto shots = Objects(b, 800);
    ASSERT_EQ(shots.size(), 10u);
    for (const Spawned& s : shots) {
        EXPECT_GE(s.p[0] - b.aimAngle, -30.0f);
        EXPECT_LT(s.p[0] - b.aimAngle, 30.0f);
        EXPECT_GT(s.p[1], 10.0f);
        EXPECT_LE(s.p[1], 15.0f);
    }
    EXPECT_EQ(b.spirit, 800);
}

TEST(BexlaNormals, AirVolleyLandingStopsTheShots) {
    World world;
    Pair p;
    Prepare(p, 0.0f);
    Bexla& b = *p.a;
    b.speedY = -10.0f;  // a fifth of it is kept: she lands at once
    b.SetAction(404);
    b.buttons[1] = 0;
    Tick(b);
    EXPECT_EQ(b.sequenceIndex, 8);
    EXPECT_EQ(b.actionWork1, 0);
    RunWhile(b, 404, 100);
    EXPECT_TRUE(Objects(b, 800).empty());
}

struct HopCase {
    const char* name;
    int32_t held;  // button A
    float vx, vy, gravity;
    int16_t sequenceAfterLaunch;
};

TEST(BexlaNormals, HopUnchargedAndCharged) {
    const HopCase cases[] = {
        {"uncharged", 0, 10.0f, 12.0f, 0.75f, 1},
        {"charged", 40, 18.0f, 5.0f, 1.0f, 4},
    };
    for (const HopCase& c : cases) {
        World world;
        Pair p;
        Prepare(p);
        Bexla& b = *p.a;
        b.SetAction(304);
        b.buttons[0] = c.held;
        bool seen = false;
        for (int t = 0; t < 40 && b.actionId == 304 && !seen; ++t) {
            Tick(b);
            if (b.sequenceIndex == c.sequenceAfterLaunch && b.actionTicks == 0) {
                seen = true;
                EXPECT_EQ(b.gravity, c.gravity) << c.name;
                EXPECT_EQ(b.speedY, c.vy) << c.name;
            }
        }
        EXPECT_TRUE(seen) << c.name;
    }
}

TEST(BexlaNormals, AirLungeNeverSlowsBelowSix) {
    World world;
    Pair p;
    Prepare(p, 300.0f);
    Bexla& b = *p.a;
    b.SetAction(307);
    while (b.frameIndex < 4) Tick(b);
    EXPECT_EQ(b.speedX, 14.5f) << "15 from frame 2, then 0.5 per tick";
    b.speedX = 6.2f;
    Tick(b);
    EXPECT_EQ(b.speedX, 6.0f);
    b.speedX = 3.0f;  // a lower speed is raised to the floor
    Tick(b);
    EXPECT_EQ(b.speedX, 6.0f);
}

TEST(BexlaNormals, CrouchingMultiHitRearmsAtEveryFrameBelowTwelve) {
    World world;
    Pair p;
    Prepare(p);
    Bexla& b = *p.a;
    b.SetAction(303);
    EXPECT_EQ(b.remainingHits, 6);
    int rearmed = 0;
    for (int t = 0; t < 9; ++t) {
        b.contactState = 1;
        Tick(b);
        if (b.contactState == 0) ++rearmed;
    }
    EXPECT_EQ(rearmed, 9);
}

TEST(BexlaNormals, GroundGoneStartsAFall) {
    for (int16_t id : {300, 302, 303, 400, 402, 410, 412}) {
        World world;
        Pair p;
        Prepare(p, 150.0f);  // nothing holds her there
        Bexla& b = *p.a;
        b.SetAction(id);
        Tick(b);
        EXPECT_NE(b.actionId, id) << id;
    }
}

// ---- Special moves ---------------------------------------------------------------

TEST(BexlaSpecials, ChargeTimeAndLevelsByVersion) {
    struct Case {
        int16_t id;
        int8_t level;   // skillLevels[0]
        int firstTick;  // sequence 1's tick count when level 1 is reached
        bool reachesTwo;
    };
    // After T = 30 (18 at level 4): the count T + 1 reaches level 1.
    const Case cases[] = {
        {500, 0, 31, false}, {500, 4, 19, false}, {501, 0, 31, true}, {503, 0, 31, true}};
    for (const Case& c : cases) {
        World world;
        Pair p;
        Prepare(p, c.id == 503 ? 300.0f : 0.0f);
        Bexla& b = *p.a;
        LoopSequence(b, c.id, 1);
        b.skillLevels[0] = c.level;
        b.SetAction(c.id);
        b.buttons[c.id == 500 ? 1 : 2] = 99;
        int levelOneAt = -1;
        bool two = false;
        for (int t = 0; t < 200 && b.actionId == c.id && b.sequenceIndex <= 1; ++t) {
            Tick(b);
            if (b.sequenceIndex == 1) {
                if (b.actionWork4 >= 1 && levelOneAt < 0) levelOneAt = b.actionTicks;
            }
            if (b.actionWork4 == 2) two = true;
        }
        EXPECT_EQ(levelOneAt, c.firstTick) << c.id << " level " << int(c.level);
        EXPECT_EQ(two, c.reachesTwo) << c.id;
    }
}

TEST(BexlaSpecials, FastShotSpeedGrowsWithItsLevel) {
    for (int8_t level : {1, 3}) {
        World world;
        Pair p;
        Prepare(p);
        Bexla& b = *p.a;
        b.skillLevels[4] = level;
        b.SetAction(505);
        b.buttons[1] = 0;
        RunWhile(b, 505, 30);        // one volley: the synthetic animation loops
        std::vector<Spawned> shots;  // each shot adds a trailing child of its own
        for (const Spawned& s : Objects(b, 811))
            if (s.p[1] != 0.0f) shots.push_back(s);
        ASSERT_EQ(shots.size(), 3u);
        EXPECT_EQ(shots[1].p[1], 25.0f + (level - 1)) << int(level);
        EXPECT_EQ(shots[0].p[0], 10.0f);
    }
}

TEST(BexlaSpecials, FanOfRunesReleasesFive) {
    World world;
    Pair p;
    Prepare(p);
    Bexla& b = *p.a;
    b.SetAction(520);
    RunWhile(b, 520, 100);
    const auto runes = Objects(b, 815);
    ASSERT_EQ(runes.size(), 5u);
    const float angle[5] = {0.0f, 45.0f, -45.0f, -27.07f, 27.07f};
    const float speed[5] = {12.0f, 12.966f, 12.966f, 17.0f, 17.0f};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(runes[i].p[0], angle[i], 0.01f) << i;
        EXPECT_NEAR(runes[i].p[1], speed[i], 0.001f) << i;
        EXPECT_EQ(runes[i].p[2], i == 0 ? 0.0f : 2.0f);
    }
    EXPECT_EQ(b.contactState, 1);
}

TEST(BexlaSpecials, BarriersAtTheOpponentByLevel) {
    struct Case {
        int16_t id;
        int8_t level;
        size_t objects;
    };
    const Case cases[] = {{525, 3, 2}, {525, 4, 4}, {526, 3, 2}, {527, 3, 3}, {528, 4, 5}};
    for (const Case& c : cases) {
        World world;
        Pair p;
        Prepare(p, c.id >= 527 ? 300.0f : 0.0f);
        Bexla& b = *p.a;
        b.skillLevels[5] = c.level;
        b.SetAction(c.id);
        for (int t = 0; t < 9; ++t) Tick(b);
        EXPECT_EQ(Objects(b, 816).size(), c.objects) << c.id << " level " << int(c.level);
    }
}

TEST(BexlaSpecials, VanishingDiveReappearsBeforeTheOpponent) {
    for (int8_t facing : {1, -1}) {
        World world;
        Pair p;
        Prepare(p, 0.0f);
        Bexla& b = *p.a;
        b.facing = facing;
        p.b->x = facing == 1 ? 800.0f : 200.0f;
        b.SetAction(540);
        while (b.actionId == 540 && b.sequenceIndex < 2) Tick(b);
        ASSERT_EQ(b.sequenceIndex, 2);
        EXPECT_EQ(b.y, 200.0f + b.speedY) << "height 200, then one tick of its speed";
        EXPECT_NEAR(b.x, p.b->x - 180.0f * facing + 6.0f * facing, 1e-3);
    }
}

TEST(BexlaSpecials, VanishingRainNeverRisesAbove350) {
    struct Case {
        float from, to;
    };
    for (const Case c : {Case{250.0f, 350.0f}, Case{100.0f, 250.0f}}) {
        World world;
        Pair p;
        Prepare(p, c.from);
        Bexla& b = *p.a;
        b.SetAction(545);
        b.floating = 1;  // hold her height until the vanish ends
        while (b.actionId == 545 && b.sequenceIndex < 2) Tick(b);
        ASSERT_EQ(b.sequenceIndex, 2);
        EXPECT_EQ(b.y, c.to + 10.0f) << c.from;
    }
}

TEST(BexlaSpecials, CounterStancePaysAndReturnsWithoutAClash) {
    World world;
    Pair p;
    Prepare(p);
    Bexla& b = *p.a;
    b.SetAction(550);
    int ticks = RunWhile(b, 550, 100);
    EXPECT_EQ(b.actionId, kActionStand);
    EXPECT_EQ(ticks, 10);
    EXPECT_EQ(b.spirit, 800);
}

TEST(BexlaSpecials, ClashStartsTheCounterWithPentagonAndRings) {
    World world;
    Pair p;
    Prepare(p);
    Bexla& b = *p.a;
    b.SetAction(550);
    Tick(b);
    b.contactState = 3;
    Tick(b);
    EXPECT_EQ(b.sequenceIndex, 1);
    Tick(b);  // first tick of frame 0 of the counter
    EXPECT_EQ(Objects(b, 822).size(), 33u);
}

TEST(BexlaSpecials, LeapInvulnerableOnlyAtLevelFour) {
    for (int8_t level : {3, 4}) {
        World world;
        Pair p;
        Prepare(p);
        Bexla& b = *p.a;
        b.skillLevels[3] = level;
        b.SetAction(560);
        EXPECT_EQ(b.strikeInvulnerability, level == 4 ? 15 : 0);
        EXPECT_EQ(b.projectileInvulnerability, level == 4 ? 15 : 0);
    }
}

TEST(BexlaSpecials, RisingJumpObjectSequenceFromLevelThree) {
    for (int8_t level : {2, 3}) {
        World world;
        Pair p;
        Prepare(p);
        Bexla& b = *p.a;
        b.skillLevels[11] = level;
        b.SetAction(570);
        for (int t = 0; t < 25 && Objects(b, 827).empty(); ++t) Tick(b);
        const auto field = Objects(b, 827);
        ASSERT_EQ(field.size(), 1u);
        EXPECT_EQ(field[0].p[2], level >= 3 ? 2.0f : 0.0f);
    }
}

}  // namespace
