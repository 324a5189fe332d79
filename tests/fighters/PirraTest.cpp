// Pirra's rules on her sample pattern: the round reset and the speed boost,
// her story commands, the guard shield, the dash and flight timings, the
// decision's spirit, height and chain rules, the shots by hold and aim, the
// dives, and the invariants of every action she has.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "tests/fighters/PirraWorld.h"

namespace {

using namespace pirratest;

// The boost runs in the prologue, even while a hit stop holds the action; a
// round reset ends it with the base's speed factor.
TEST(PirraClass, SpeedBoostCountsThroughHitStopAndEndsAtTheRoundReset) {
    SampleWorld world;
    Pair p;
    Pirra& r = *p.a;
    r.SetAction(4);
    r.speedX = 0.0f;
    r.speedBoostTimer = 2;
    r.hitStop = 3;
    r.Update();
    EXPECT_EQ(r.speedBoostTimer, 1);
    EXPECT_FLOAT_EQ(r.moveSpeedFactor, 1.5f);
    EXPECT_FLOAT_EQ(r.speedX, 0.0f) << "the walk did not run in the hit stop";
    r.hitStop = 0;
    r.Update();
    EXPECT_FLOAT_EQ(r.speedX, 5.5f * 1.5f);
    r.speedBoostTimer = 100;
    r.objectStock = 12;
    r.shadowOffset = 0.0f;
    r.ResetForRound();
    EXPECT_EQ(r.speedBoostTimer, 0);
    EXPECT_EQ(r.objectStock, 0);
    EXPECT_FLOAT_EQ(r.moveSpeedFactor, 1.0f);
    EXPECT_FLOAT_EQ(r.shadowOffset, -6.0f);
}

TEST(PirraStory, CameraPanWaitsAndPlacements) {
    SampleWorld world;
    Pair p;
    Pirra& r = *p.a;
    EXPECT_FALSE(r.RunCharacterScriptCommand(1));
    EXPECT_FLOAT_EQ(r.x, 100.0f);
    int calls = 0;
    while (r.RunCharacterScriptCommand(2) && calls < 1000) ++calls;
    EXPECT_EQ(calls + 1, 187) << "128 calls lower 640 to 0, then 59 more";

    r.SetAction(0);
    EXPECT_FALSE(r.RunCharacterScriptCommand(7));
    EXPECT_FALSE(r.RunCharacterScriptCommand(51));
    r.actionId = 791;
    for (int16_t s : {0, 1, 2}) {
        r.sequenceIndex = s;
        EXPECT_EQ(r.RunCharacterScriptCommand(53), s <= 1) << s;
    }
    EXPECT_TRUE(r.RunCharacterScriptCommand(4242)) << "an unknown command keeps waiting";

    p.b->x = 700.0f;
    p.b->facing = -1;
    EXPECT_FALSE(r.RunCharacterScriptCommand(105));
    EXPECT_FLOAT_EQ(r.x, 450.0f);
    EXPECT_FLOAT_EQ(r.y, 960.0f);
    EXPECT_EQ(r.facing, 1);
    EXPECT_EQ(r.actionId, 795);
}

// One shield per guard: a second guard reaction while it stands adds none;
// leaving the guard frees the latch in that update and the shield fades.
TEST(PirraObjects, GuardShieldOncePerGuard) {
    SampleWorld world;
    Pair p;
    Pirra& r = *p.a;
    r.SetAction(150);
    Step(r);
    ASSERT_EQ(Count(r, 998), 1u);
    EXPECT_FLOAT_EQ(sampleworld::Objects(r, 998)[0]->y, r.y + 94.0f);
    r.SetAction(154);
    Step(r);
    EXPECT_EQ(Count(r, 998), 1u);
    EXPECT_FLOAT_EQ(sampleworld::Objects(r, 998)[0]->y, r.y + 60.0f);
    r.SetAction(0);
    Step(r);
    EXPECT_EQ(r.GuardLatch(), 0);
    for (int i = 0; i < 60 && Count(r, 998) > 0; ++i) Step(r);
    EXPECT_EQ(Count(r, 998), 0u);
}

// Updates of the dash loop until the stop 204: let go of forward, the dash
// stops after 6 (the guard-cancel dash after 16); held, after 46.
TEST(PirraMovement, DashLoopLengths) {
    SampleWorld world;
    struct Case {
        int16_t action;
        int32_t stickX;
        int expected;
    };
    for (const Case c : {Case{200, 0, 6}, Case{200, 1, 46}, Case{223, 0, 16}, Case{223, 1, 46}}) {
        Pair p;
        Pirra& r = *p.a;
        r.SetAction(c.action);
        r.stickX = c.stickX;
        int inLoop = 0;
        for (int i = 0; i < 200 && r.actionId == c.action; ++i) {
            Step(r);
            if (r.actionId == c.action && r.sequenceIndex == 1) ++inLoop;
        }
        EXPECT_EQ(r.actionId, 204) << c.action;
        EXPECT_EQ(inLoop + 1, c.expected) << c.action << " stick " << c.stickX;
    }
}

// A dash's momentum carried into standing brakes by 0.5 to exactly 0.
TEST(PirraMovement, KeptMomentumStopsAtZero) {
    SampleWorld world;
    for (const int16_t stance : {0, 2}) {
        Pair p;
        Pirra& r = *p.a;
        r.SetAction(stance);
        r.keepMomentum = 1;
        r.speedX = 1.25f;
        Step(r);
        EXPECT_FLOAT_EQ(r.speedX, 0.75f);
        Step(r);
        Step(r);
        EXPECT_FLOAT_EQ(r.speedX, 0.0f) << stance;
        EXPECT_EQ(r.keepMomentum, 0);
    }
}

// With no spirit the flight ends on its first flying update; letting go of
// the dash button ends it after 11 flying updates (214) or 21 (217).
TEST(PirraMovement, FlightEnds) {
    SampleWorld world;
    struct Case {
        int16_t action;
        int16_t spirit;
        int16_t flown;
    };
    for (const Case c : {Case{214, 0, 1}, Case{214, 1000, 11}, Case{217, 1000, 21}}) {
        Pair p;
        Pirra& r = *p.a;
        r.y = 300.0f;
        r.spirit = c.spirit;
        r.SetAction(c.action);
        int flown = -1;
        for (int i = 0; i < 100 && flown < 0; ++i) {
            // An empty gauge stays empty (no refill between the updates).
            if (c.spirit == 0) r.spirit = 0;
            Step(r);
            if (r.actionId == c.action && r.sequenceIndex >= 5) flown = r.actionWork4;
        }
        EXPECT_EQ(flown, c.flown) << c.action << " spirit " << c.spirit;
    }
}

// The decision's rules by input: the shots need 200 spirit (a forward B
// without it passes to C, which stops there); the chain follows a contact
// without a level test; card 102 in the air is gated at a height of 480.
TEST(PirraDecision, SpiritChainAndHeight) {
    SampleWorld world;
    struct Case {
        int16_t before;
        int button;
        int16_t spirit;
        int32_t stickX, stickY;
        float opponentX;
        int32_t contact;
        int16_t expected;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, 480.0f, 0, 300},   {0, 0, 0, 0, 0, 500.0f, 0, 301},
        {0, 0, 0, 1, 1, 800.0f, 0, 304},   {0, 0, 0, -1, 0, 800.0f, 0, 330},
        {0, 1, 199, 0, 0, 800.0f, 0, 0},   {0, 1, 200, 0, 0, 800.0f, 0, 400},
        {0, 1, 150, 1, 0, 800.0f, 0, 0},   {0, 1, 200, 1, 0, 800.0f, 0, 401},
        {0, 1, 200, 0, 1, 800.0f, 0, 402}, {0, 2, 200, 0, 0, 800.0f, 0, 410},
        {0, 2, 200, 1, 0, 800.0f, 0, 411}, {0, 2, 200, 0, 1, 800.0f, 0, 412},
        {200, 1, 0, 1, 0, 800.0f, 0, 408}, {200, 2, 0, 1, 0, 800.0f, 0, 418},
        {200, 0, 0, 1, 0, 800.0f, 0, 305}, {300, 0, 0, 0, 0, 480.0f, 1, 320},
        {320, 0, 0, 0, 0, 480.0f, 2, 321}, {321, 0, 0, 0, 0, 480.0f, 1, 322},
        {321, 0, 0, 0, 0, 480.0f, 3, 321},
    };
    for (const Case& c : cases) {
        Pair p;
        Pirra& r = *p.a;
        p.b->x = c.opponentX;
        r.spirit = c.spirit;
        // A frame that accepts a new action, as the neutral poses do.
        r.SetAction(0);
        r.actionId = c.before;
        r.stickX = c.stickX;
        r.stickY = c.stickY;
        r.contactState = c.contact;
        r.releasedButtons[c.button] = 1;
        r.DecideAction();
        EXPECT_EQ(r.actionId, c.expected)
            << "from " << c.before << " button " << c.button << " spirit " << c.spirit << " stick "
            << c.stickX << "," << c.stickY;
    }
}

// Releasing the shot button before the branch fires the weak shot, holding
// it the strong one; each pays 200 spirit. The weak 400 aims within 20
// degrees of level, the weak 401 rises 30..60 and the strong 401 30..70.
TEST(PirraNormals, ShotsByHoldAndAim) {
    SampleWorld world;
    struct Case {
        int16_t action;
        bool held;
        float opponentY;
        size_t shots;
        float firstAngle;  // of the first shot; NaN: not checked (801 turns at once)
    };
    const float turns = std::nanf("");
    const Case cases[] = {
        {400, false, 0.0f, 1, 0.0f},     {400, true, 0.0f, 3, 0.0f},
        {400, false, 900.0f, 1, -20.0f}, {401, false, 0.0f, 1, -30.0f},
        {401, false, 900.0f, 1, -60.0f}, {401, true, 900.0f, 3, -66.037514f},
        {401, true, 2000.0f, 3, -70.0f}, {410, false, 0.0f, 1, turns},
        {410, true, 0.0f, 2, turns},     {402, false, 0.0f, 1, 0.0f},
        {411, true, 0.0f, 1, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.action) + (c.held ? " held" : " released"));
        Pair p;
        Pirra& r = *p.a;
        p.b->y = c.opponentY;
        r.spirit = 1000;
        r.buttons[1] = r.buttons[2] = c.held ? 5 : 0;
        r.SetAction(c.action);
        const int16_t object =
            c.action >= 410 ? (c.action == 411 ? 804 : 801) : (c.action == 402 ? 807 : 800);
        std::vector<CharacterObject*> shots;
        for (int i = 0; i < 100 && r.actionId == c.action && shots.empty(); ++i) {
            Step(r);
            shots = sampleworld::Objects(r, object, 0);
        }
        ASSERT_EQ(shots.size(), c.shots);
        if (!std::isnan(c.firstAngle)) {
            EXPECT_NEAR(shots[0]->ParameterFloat(0), c.firstAngle, 1e-3f);
        }
        EXPECT_EQ(r.spirit, 800);
        EXPECT_EQ(r.contactState, 1);
    }
}

// 307's dive starts at 25 and slows by 1.5 to no less than 6; 408's start
// already runs one update, so it moves at 17 on its first.
TEST(PirraNormals, DiveAndDashAttackSpeeds) {
    SampleWorld world;
    Pair p;
    Pirra& r = *p.a;
    r.y = 300.0f;
    r.SetAction(307);
    std::vector<float> speeds;
    for (int i = 0; i < 60 && r.actionId == 307; ++i) {
        const bool diving = r.frameIndex >= 3;
        Step(r);
        if (r.actionId == 307 && r.frameIndex >= 3 && r.frameIndex <= 7 && diving)
            speeds.push_back(r.floatWork1);
    }
    ASSERT_GE(speeds.size(), 3u);
    for (size_t i = 1; i < speeds.size(); ++i)
        EXPECT_FLOAT_EQ(speeds[i], std::max(speeds[i - 1] - 1.5f, 6.0f));
    EXPECT_FLOAT_EQ(speeds.back(), 6.0f);

    Pair q;
    Pirra& d = *q.a;
    d.SetAction(408);
    EXPECT_FLOAT_EQ(d.speedX, 17.0f);
}

// The bomb's sequence by the level of card 100; the fan's count by the level
// of card 104 and its angles by the form; each pays one orb.
TEST(PirraSkills, BombAndFanByLevel) {
    SampleWorld world;
    struct Case {
        int16_t action;
        int8_t level;
        int16_t object;
        std::vector<float> angles;  // the first parameter of each, in order
        float sequence;
    };
    const Case cases[] = {
        {500, 1, 810, {0.0f}, 0.0f},
        {500, 2, 810, {0.0f}, 4.0f},
        {500, 3, 810, {0.0f}, 5.0f},
        {500, 4, 810, {0.0f}, 5.0f},
        {502, 4, 810, {60.0f}, 1.0f},
        {505, 1, 811, {20.0f, 0.0f}, 0.0f},
        {505, 2, 811, {20.0f, 0.0f, -20.0f}, 0.0f},
        {505, 4, 811, {20.0f, 0.0f, -20.0f, -40.0f}, 0.0f},
        {506, 0, 811, {-30.0f, -50.0f}, 0.0f},
        {507, 4, 811, {20.0f, 0.0f, -20.0f, -40.0f}, 0.0f},
        {508, 4, 811, {30.0f, 50.0f, 70.0f, 90.0f}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.action) + " level " + std::to_string(c.level));
        Pair p;
        Pirra& r = *p.a;
        if (c.action == 502 || c.action >= 507) r.y = 300.0f;
        r.spirit = 1000;
        r.bonusTable[0] = r.bonusTable[4] = c.level;
        r.SetAction(c.action);
        std::vector<CharacterObject*> shots;
        for (int i = 0; i < 60 && shots.empty(); ++i) {
            r.Update();
            shots = sampleworld::Objects(r, c.object);
        }
        ASSERT_EQ(shots.size(), c.angles.size());
        for (size_t i = 0; i < shots.size(); ++i) {
            EXPECT_FLOAT_EQ(shots[i]->ParameterFloat(0), c.angles[i]) << i;
            EXPECT_FLOAT_EQ(shots[i]->ParameterFloat(2), c.sequence) << i;
        }
        EXPECT_EQ(r.spirit, 800);
        EXPECT_EQ(r.contactState, 1);
    }
}

// A fan shot that meets nothing flies 60 updates (90 at level 4), leaving
// an afterimage every third update, then fades: a miss does not crawl on at
// its last speed for the rest of the round.
TEST(PirraObjects, FanShotLivesItsLifeThenFades) {
    SampleWorld world;
    for (const auto& [level, life] : {std::pair{0, 60}, std::pair{4, 90}}) {
        SCOPED_TRACE(level);
        Pair p;
        Pirra& r = *p.a;
        r.bonusTable[4] = static_cast<int8_t>(level);
        // Aimed up and away from the opponent, so that only its life ends it.
        CharacterObject* shot =
            r.SpawnObjectWith(811, 300.0f, 100.0f, -1, 1, {-90.0f, 25.0f, 0.0f}, 3);
        ASSERT_NE(shot, nullptr);
        int flying = 0;
        size_t afterimages = 0;
        while (Count(r, 811, 0) == 1 && flying < 1000) {
            r.objectManager->Update();
            ++flying;
            if (flying == 6) afterimages = Count(r, 811, 2);
        }
        EXPECT_EQ(flying, life + 1);
        EXPECT_EQ(afterimages, 2u) << "one at its first update and one three later";
        for (int t = 0; t < 200 && !r.objectManager->GetObjectList().empty(); ++t)
            r.objectManager->Update();
        EXPECT_TRUE(r.objectManager->GetObjectList().empty());
    }
}

// An air fan that reaches the ground in its first sequence lands into its
// landing sequence with no speed.
TEST(PirraSkills, AirFanLandingCutsItShort) {
    SampleWorld world;
    Pair p;
    Pirra& r = *p.a;
    r.y = 5.0f;
    r.speedY = -40.0f;
    r.SetAction(507);
    EXPECT_FLOAT_EQ(r.speedY, -10.0f) << "a quarter of the entry speed";
    for (int i = 0; i < 20 && r.sequenceIndex == 0; ++i) Step(r);
    EXPECT_EQ(r.actionId, 507);
    EXPECT_EQ(r.sequenceIndex, 2);
    EXPECT_FLOAT_EQ(r.y, 0.0f);
    EXPECT_FLOAT_EQ(r.speedY, 0.0f);
}

// A bomb that falls to the ground slides at level 1..4 (and at level 4 sends
// a second slider the other way), and bursts at once at level 0.
TEST(PirraObjects, FallenBombSlidesByLevel) {
    SampleWorld world;
    for (const int8_t level : {0, 1, 4}) {
        SCOPED_TRACE(level);
        Pair p;
        Pirra& r = *p.a;
        r.bonusTable[0] = level;
        r.SpawnObjectWith(810, 300.0f, 40.0f, 1, 1, {60.0f, 20.0f, 1.0f}, 3);
        size_t slidersSeen = 0, burstsSeen = 0;
        for (int i = 0; i < 30 && slidersSeen == 0 && burstsSeen == 0; ++i) {
            r.objectManager->Update();
            slidersSeen = Count(r, 810, 2);
            burstsSeen = Count(r, 810, 3);
        }
        EXPECT_EQ(slidersSeen, level == 0 ? 0u : level == 4 ? 2u : 1u);
        EXPECT_EQ(burstsSeen, 1u);
    }
}

// The blade columns at 275 and 500 ahead: one standing blade whose column
// holds level + 2 (510) or level + 4 (511) blades more, each 75..94 above
// the one below, and ten shards, the upward ones behind her.
TEST(PirraSkills, BladeColumnByMemberAndLevel) {
    SampleWorld world;
    struct Case {
        int16_t action;
        int8_t level;
        int8_t facing;
        float ahead;
        int32_t above;
    };
    const Case cases[] = {{510, 0, 1, 275.0f, 2}, {510, 2, -1, 275.0f, 4}, {511, 4, 1, 500.0f, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.action) + " level " + std::to_string(c.level));
        SeedRandom(7);
        Pair p;
        Pirra& r = *p.a;
        r.x = 640.0f;
        r.facing = c.facing;
        r.spirit = 1000;
        r.bonusTable[8] = c.level;
        r.SetAction(c.action);
        for (int i = 0; i < 60 && Count(r, 812) == 0; ++i) r.Update();
        ASSERT_EQ(Count(r, 812, 0), 1u);
        ASSERT_EQ(Count(r, 812, 2), 10u);
        EXPECT_EQ(r.spirit, 800);
        EXPECT_EQ(r.contactState, 1);
        const CharacterObject* base = sampleworld::Objects(r, 812, 0)[0];
        EXPECT_FLOAT_EQ(base->x, 640.0f + c.ahead * c.facing);
        EXPECT_FLOAT_EQ(base->ParameterFloat(3), static_cast<float>(c.above));
        for (const CharacterObject* s : sampleworld::Objects(r, 812, 2)) {
            const float a = s->ParameterFloat(0);
            EXPECT_EQ(s->layer, std::sin(-a * 3.14159265f / 180.0f) > 0.0f ? -1 : 1) << a;
        }
        // Each blade left to add is seen once, higher than the one below it.
        std::vector<float> heights(static_cast<size_t>(c.above) + 1, -1.0f);
        for (int i = 0; i < 200; ++i) {
            for (const CharacterObject* b : sampleworld::Objects(r, 812, 0)) {
                const auto left = static_cast<size_t>(b->ParameterFloat(3));
                ASSERT_LT(left, heights.size());
                heights[left] = b->y;
            }
            r.objectManager->Update();
        }
        for (size_t k = 0; k + 1 < heights.size(); ++k) {
            const float rise = heights[k] - heights[k + 1];
            EXPECT_GE(rise, 75.0f * std::sin(80.0f * 3.14159265f / 180.0f) - 0.01f) << k;
            EXPECT_LE(rise, 95.0f) << k;
        }
    }
}

// The flourish's streak flies up and ahead at (30, 15) and ends past either
// side of the stage, not before.
TEST(PirraObjects, FlourishStreakEndsPastTheSides) {
    SampleWorld world;
    for (const int8_t facing : {1, -1}) {
        SCOPED_TRACE(facing);
        Pair p;
        Pirra& r = *p.a;
        r.SpawnObjectWith(997, 640.0f, 100.0f, facing, 1, {0.0f, 0.0f, 0.0f}, 3);
        int updates = 0;
        float lastX = 640.0f;
        for (; updates < 100 && Count(r, 997) == 1; ++updates) {
            lastX = sampleworld::Objects(r, 997)[0]->x;
            r.objectManager->Update();
        }
        EXPECT_EQ(Count(r, 997), 0u);
        // 640 + 30 n passes 1480 after 29 steps; it ends on the update after.
        EXPECT_FLOAT_EQ(lastX, 640.0f + 870.0f * facing);
        EXPECT_EQ(updates, 30);
    }
}

// The landings from above snap to their marks whatever x was, with a spark
// burst, and end standing (797) or in the card phase (798).
TEST(PirraStory, LandingsSnapToTheirMarks) {
    SampleWorld world;
    struct Case {
        int16_t action;
        float startX, mark;
        int16_t end;
    };
    for (const Case& c : {Case{797, 300.0f, 480.0f, 0}, Case{798, 1000.0f, 800.0f, 700}}) {
        SCOPED_TRACE(c.action);
        Pair p;
        Pirra& r = *p.a;
        r.x = c.startX;
        r.y = 600.0f;
        r.SetAction(c.action);
        EXPECT_FLOAT_EQ(r.speedY, -30.0f);
        for (int t = 0; t < 40 && r.sequenceIndex < 2; ++t) Step(r);
        ASSERT_EQ(r.sequenceIndex, 2);
        EXPECT_FLOAT_EQ(r.x, c.mark);
        EXPECT_FLOAT_EQ(r.y, 0.0f);
        EXPECT_EQ(Count(r, 821), 7u) << "the burst and six sparks";
        for (int t = 0; t < 200 && r.actionId == c.action; ++t) Step(r);
        EXPECT_EQ(r.actionId, c.end);
    }
}

// The flourish turns to the opponent's facing, throws its streak and holds
// its last pose; the declaration 770 opens the card phase.
TEST(PirraStory, FlourishHoldsAndDeclarationOpensThePhase) {
    SampleWorld world;
    Pair p;
    Pirra& r = *p.a;
    r.facing = 1;
    p.b->facing = -1;
    r.SetAction(791);
    bool streak = false;
    for (int t = 0; t < 300; ++t) {
        Step(r);
        streak = streak || Count(r, 997) > 0;
    }
    EXPECT_EQ(r.actionId, 791);
    EXPECT_EQ(r.sequenceIndex, 2);
    EXPECT_EQ(r.facing, -1);
    EXPECT_TRUE(streak);

    Pirra& d = *p.b;
    d.hand.push_back(HandCard{3, 1, {}});
    d.handCount = 1;
    d.health = 100;
    d.SetAction(770);
    for (int t = 0; t < 200 && d.actionId == 770; ++t) Step(d);
    EXPECT_EQ(d.actionId, 700);
    EXPECT_EQ(d.phaseWon, 1);
    EXPECT_EQ(d.health, d.maxHealth);
}

// The spiral's angle goes on from the last action; its fountain runs
// between the walls and dries up after a time set by the difficulty.
TEST(PirraStory, SparkSpiralAndFountainLifeByDifficulty) {
    SampleWorld world;
    const int32_t savedLevel = g_cpuLevel;
    for (const auto& [level, life] : {std::pair{0, 180}, std::pair{3, 600}}) {
        SCOPED_TRACE(level);
        g_cpuLevel = level;
        Pair p;
        Pirra& r = *p.a;
        r.x = 640.0f;
        r.floatWork1 = -170.0f;
        r.SetAction(730);
        for (int t = 0; t < 40 && Count(r, 902) == 0; ++t) Step(r);
        ASSERT_EQ(Count(r, 902), 1u);
        // Two sparks (ticks 0 and 3) at -186 + 360 and 158 before frame 2.
        ASSERT_GE(Count(r, 821), 2u);
        const auto sparks = sampleworld::Objects(r, 821);
        EXPECT_FLOAT_EQ(sparks[0]->ParameterFloat(0), 174.0f);
        EXPECT_FLOAT_EQ(sparks[1]->ParameterFloat(0), 158.0f);
        CharacterObject* fountain = sampleworld::Objects(r, 902)[0];
        r.SetAction(0);
        int inRun = 0;
        bool turned = false;
        for (int t = 0; t < 2000 && Count(r, 902, 1) + Count(r, 902, 0) == 1; ++t) {
            if (fountain->sequenceIndex == 1) ++inRun;
            turned = turned || fountain->facing == -1;
            ASSERT_GE(fountain->x, -100.0f);
            ASSERT_LE(fountain->x, 1380.0f);
            r.objectManager->Update();
        }
        EXPECT_TRUE(turned);
        // Updates that begin in the run see ticks 0..life + 1; the one that
        // sees the tick past the life ends it.
        EXPECT_EQ(inRun, life + 2);
    }
    g_cpuLevel = savedLevel;
}

TEST(PirraActions, EveryOwnActionComesToRestWithoutNaNOrLeftObjects) {
    SampleWorld world;
    const std::vector<int16_t> ids = {
        0,   1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  197, 198, 199, 200, 201, 202,
        203, 204, 208, 209, 210, 211, 212, 214, 215, 217, 220, 221, 222, 223, 224, 225, 226,
        300, 301, 302, 303, 304, 305, 306, 307, 308, 309, 310, 320, 321, 322, 330, 400, 401,
        402, 404, 406, 408, 409, 410, 411, 412, 414, 415, 416, 418, 500, 502, 505, 506, 507,
        508, 510, 511, 520, 521, 522, 523, 525, 526, 527, 528, 530, 531, 532, 533, 540, 545,
        546, 550, 551, 552, 553, 560, 561, 562, 563, 565, 567, 570, 571, 573, 600, 601, 602,
        603, 604, 605, 606, 607, 608, 611, 612, 657, 658, 661, 662, 695, 696};
    const std::vector<int16_t> air = {6,   7,   8,   9,   202, 203, 214, 217, 225, 226, 306,
                                      307, 308, 309, 404, 406, 409, 414, 415, 416, 502, 507,
                                      508, 522, 523, 527, 528, 540, 545, 546, 552, 553, 562,
                                      563, 567, 573, 603, 657, 658, 661, 662};
    // The air rains once more from the ground: they land at once into their
    // last sequence.
    std::vector<std::pair<int16_t, bool>> runs;
    for (int16_t id : ids) runs.push_back({id, false});
    for (int16_t id : {562, 563}) runs.push_back({id, true});
    for (const auto& [id, fromGround] : runs) {
        float restX[2] = {};
        for (int8_t facing : {1, -1}) {
            SeedRandom(3);
            Pair p;
            Pirra& r = *p.a;
            r.facing = facing;
            r.x = 640.0f;
            p.b->x = 640.0f + 120.0f * facing;
            r.spirit = 1000;
            for (int16_t a : air)
                if (a == id && !fromGround) r.y = 200.0f;
            r.SetAction(id);
            int steps = 0;
            const auto resting = [&r] {
                return (r.actionId == 0 || r.actionId == 2) && r.IsStandingOnGround();
            };
            for (; steps < 3000 && !(steps > 0 && resting()); ++steps) {
                // Walks go on while the stick holds; let them go.
                if (steps == 20 && (r.actionId == 4 || r.actionId == 5)) r.SetAction(0);
                Step(r);
                ASSERT_FALSE(std::isnan(r.x) || std::isnan(r.y) || std::isnan(r.speedX) ||
                             std::isnan(r.speedY))
                    << id;
            }
            EXPECT_LT(steps, 3000) << id << " never rests (at " << r.actionId << ")";
            restX[facing == 1 ? 0 : 1] = r.x - 640.0f;
            // The rings of 565, 611 and 661 stay round her while she stands; a jump
            // ends them.
            if (id == 565 || id == 611 || id == 661) r.SetAction(6);
            for (int k = 0; k < 1400 && !r.objectManager->GetObjectList().empty(); ++k) Step(r);
            for (CharacterObject* o : r.objectManager->GetObjectList())
                ADD_FAILURE() << id << " leaves object " << o->actionId << " seq "
                              << o->sequenceIndex;
        }
        EXPECT_NEAR(restX[0], -restX[1], 0.01f) << id << ": facing left mirrors facing right";
    }
}

}  // namespace

namespace {

using namespace pirratest;

// The ride's grab flash flies out of the stage from wherever the grab
// connects, a wall at the back included; it never becomes a still lance.
TEST(PirraObjects, TheRidesGrabFlashLeavesTheStage) {
    SampleWorld world;
    for (const auto& [x, facing] : {std::pair{40.0f, 1}, std::pair{1240.0f, -1}}) {
        SCOPED_TRACE(x);
        Pair p;
        Pirra& r = *p.a;
        r.SpawnObjectWith(856, x, 100.0f, static_cast<int8_t>(facing), 1, {0.0f, 0.0f, 0.0f}, 3);
        int t = 0;
        size_t lances = 0;
        for (; t < 300 && !r.objectManager->GetObjectList().empty(); ++t) {
            r.objectManager->Update();
            lances += Count(r, 856, 1);
        }
        EXPECT_LT(t, 300);
        EXPECT_EQ(lances, 0u);
    }
}

}  // namespace
