// Morvel: the prologue, movement, the normal attacks, the decision and the
// normal-attack objects on the sample pattern.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "tests/fighters/MorvelWorld.h"

namespace {

using morveltest::Pair;
using morveltest::SampleWorld;
using morveltest::Spawn;
using morveltest::Step;
using morveltest::StepObjects;

size_t CountObjects(Morvel& m, int16_t id) {
    size_t n = 0;
    for (CharacterObject* o : m.objectManager->GetObjectList()) n += o->actionId == id ? 1 : 0;
    return n;
}

TEST(MorvelPrologue, OrbitGuardlessAndGuardFlashFollowTheirRules) {
    SampleWorld world;
    Pair p;
    Morvel& m = *p.a;
    EXPECT_EQ(m.shadowOffset, -6.0f);
    // An orbit with no stones left loses its time at once.
    m.orbitTimer = 300;
    m.orbitCount = 0;
    m.orbitCommand = 2;
    Step(m);
    EXPECT_EQ(m.orbitTimer, 0);
    EXPECT_EQ(m.orbitCommand, 0);
    m.orbitTimer = 300;
    m.orbitCount = 2;
    Step(m);
    EXPECT_EQ(m.orbitTimer, 299);

    // Guardless: the status resets the factors, the prologue scales them.
    m.guardlessTimer = 2;
    m.UpdateStatus();
    m.Update();
    EXPECT_EQ(m.guardlessTimer, 1);
    EXPECT_FLOAT_EQ(m.defenceFactor, 0.75f);
    EXPECT_EQ(m.armourFactor, 0.0f);
    EXPECT_EQ(m.cardGaugeFactor, 0.0f);
    EXPECT_EQ(m.guardLock, 1);
    // Any spell action but 606's later sequences ends it.
    // (Held in a hit stop: the prologue runs alone.)
    m.actionId = 600;
    m.hitStop = 1;
    m.Update();
    EXPECT_EQ(m.guardlessTimer, 0);
    m.hitStop = 0;

    // The guard flash: one per guard while its object lives.
    m.SetAction(150);
    m.Update();
    m.Update();
    m.SetAction(154);
    m.Update();
    EXPECT_EQ(CountObjects(m, 998), 1u);
    m.SetAction(0);
    StepObjects(m, 1);
    EXPECT_EQ(m.GuardLatch(), 0) << "the flash lets go once the guard ends";
    m.SetAction(150);
    m.Update();
    EXPECT_EQ(m.GuardLatch(), 1);

    m.orbitTimer = 5;
    m.finaleState = 2;
    m.pillarHeights[3] = 7.0f;
    m.ResetForRound();
    EXPECT_EQ(m.orbitTimer, 0);
    EXPECT_EQ(m.finaleState, 0);
    EXPECT_EQ(m.pillarHeights[3], 0.0f);
}

bool InAir(int16_t id) {
    return (id >= 6 && id <= 9) || (id >= 202 && id <= 203) || id == 214 || id == 217 ||
           id == 225 || id == 226 || (id >= 306 && id <= 310) || (id >= 404 && id <= 406) ||
           id == 409 || (id >= 414 && id <= 416);
}

// Every built action reaches a resting action with finite numbers, its
// objects leave the pool, and facing -1 mirrors +1.
TEST(MorvelActions, EveryBuiltActionComesToRestAndItsObjectsEnd) {
    const int16_t kActions[] = {0,   1,   2,   3,   6,   7,   8,   9,   10,  197, 198, 199, 200,
                                201, 202, 203, 204, 208, 209, 210, 211, 212, 214, 215, 217, 220,
                                221, 222, 223, 224, 225, 226, 300, 301, 302, 303, 304, 305, 306,
                                307, 308, 309, 310, 320, 321, 330, 400, 401, 402, 404, 405, 406,
                                408, 409, 410, 411, 412, 414, 415, 416, 418};
    for (int16_t id : kActions) {
        float endX[2] = {};
        for (int side = 0; side < 2; ++side) {
            SampleWorld world;
            Pair p;
            Morvel& m = *p.a;
            m.facing = side == 0 ? 1 : -1;
            m.x = 640.0f;
            m.spirit = 1000;
            p.b->x = m.x + 300.0f * m.facing;
            p.b->facing = static_cast<int8_t>(-m.facing);
            if (InAir(id)) m.y = 200.0f;
            m.SetAction(id);
            int t = 0;
            for (; t < 2000; ++t) {
                Step(m);
                ASSERT_TRUE(std::isfinite(m.x) && std::isfinite(m.y) && std::isfinite(m.speedX))
                    << id;
                if ((m.actionId == 0 || m.actionId == 2) && m.y <= 0.0f) break;
            }
            EXPECT_LT(t, 2000) << "action " << id << " rests in " << m.actionId;
            endX[side] = m.x - 640.0f;
            for (t = 0; t < 1500 && !m.objectManager->GetObjectList().empty(); ++t) {
                Step(m);
                for (CharacterObject* o : m.objectManager->GetObjectList())
                    ASSERT_TRUE(std::isfinite(o->x) && std::isfinite(o->y)) << o->actionId;
            }
            EXPECT_TRUE(m.objectManager->GetObjectList().empty()) << "objects of " << id;
        }
        EXPECT_NEAR(endX[0], -endX[1], 0.01f) << "action " << id;
    }
}

TEST(MorvelNormals, ShotsAimSpendAndSpawnWhereTheirRowsSay) {
    SampleWorld world;
    Pair p;
    Morvel& m = *p.a;
    m.spirit = 1000;
    // The opponent high above: the aim clamps to the row's upper end.
    p.b->x = m.x + 100.0f;
    p.b->y = 800.0f;
    m.SetAction(400);
    while (!m.EnteredFrame(0, 6) && m.actionId == 400) Step(m);
    ASSERT_EQ(CountObjects(m, 800), 3u) << "the bullet and its flash and ring";
    EXPECT_FLOAT_EQ(m.floatWork3, -30.0f);
    EXPECT_EQ(m.spirit, 800);
    const CharacterObject* bullet = m.objectManager->GetObjectList().front();
    EXPECT_EQ(bullet->sequenceIndex, 6) << "the bursting rock";
    EXPECT_FLOAT_EQ(bullet->ParameterFloat(0), -30.0f);
    EXPECT_FLOAT_EQ(bullet->ParameterFloat(1), 15.0f);

    // The crouching ring: ten pairs of stones.
    m.objectManager->Clear();
    m.SetAction(412);
    while (!m.EnteredFrame(0, 6) && m.actionId == 412) Step(m);
    EXPECT_EQ(CountObjects(m, 801), 20u);
    EXPECT_EQ(m.spirit, 600);

    // The stomp's eight stones: 45-degree steps plus a draw of 0..29, the
    // ones above 180 behind.
    m.objectManager->Clear();
    m.y = 50.0f;
    m.SetAction(308);
    m.SelectSequence(1);
    m.speedY = -25.0f;
    for (int t = 0; t < 10 && m.sequenceIndex == 1; ++t) Step(m);
    ASSERT_EQ(CountObjects(m, 848), 8u);
    int i = 0;
    for (CharacterObject* o : m.objectManager->GetObjectList()) {
        const float a = o->ParameterFloat(0);
        EXPECT_GE(a, 45.0f * i);
        EXPECT_LT(a, 45.0f * i + 30.0f);
        EXPECT_EQ(o->layer, a <= 180.0f ? 1 : -1);
        ++i;
    }

    // The dash thrust keeps a speed only out of a dash's momentum.
    m.objectManager->Clear();
    m.y = 0.0f;
    m.keepMomentum = 0;
    m.SetAction(418);
    EXPECT_EQ(m.speedX, 0.0f);
    m.keepMomentum = 1;
    m.SetAction(418);
    EXPECT_EQ(m.speedX, 11.0f);
}

TEST(MorvelDecision, ButtonsStickSpiritAndContact) {
    struct Case {
        float distance;
        bool air;
        int32_t stickX, stickY;
        int16_t from;
        int32_t contact;
        int button;
        int16_t spirit;
        int16_t expected;
    };
    const Case kCases[] = {
        {140.0f, false, 0, 0, 0, 0, 0, 0, 300},
        {141.0f, false, 0, 0, 0, 0, 0, 0, 301},
        {100.0f, false, 1, 0, 0, 0, 0, 0, 302},
        {100.0f, false, 1, 1, 0, 0, 0, 0, 304},
        {100.0f, false, -1, 0, 0, 0, 0, 0, 330},
        {100.0f, false, 0, 0, 300, 1, 0, 0, 320},
        {100.0f, false, 1, 0, 200, 0, 0, 0, 305},
        // The dash attacks need no spirit; shots need an orb.
        {100.0f, false, 1, 0, 200, 0, 1, 0, 408},
        {100.0f, false, 1, 0, 200, 0, 2, 0, 418},
        {100.0f, false, 1, 0, 0, 0, 1, 150, 0},
        {100.0f, false, 1, 0, 0, 0, 1, 200, 401},
        {100.0f, false, 0, 1, 0, 0, 1, 200, 402},
        {100.0f, false, 0, 1, 0, 0, 2, 200, 412},
        {100.0f, false, 0, 0, 0, 0, 2, 200, 410},
        {100.0f, true, 0, 1, 9, 0, 2, 200, 416},
        {100.0f, true, 0, 1, 9, 0, 2, 199, 9},
        {100.0f, true, 1, 0, 9, 0, 2, 200, 415},
        {100.0f, true, 0, 0, 9, 0, 1, 200, 404},
        {100.0f, true, 0, 1, 9, 0, 0, 0, 308},
        {100.0f, true, 0, -1, 9, 0, 0, 0, 309},
    };
    for (const Case& c : kCases) {
        SampleWorld world;
        Pair p;
        Morvel& m = *p.a;
        p.b->x = m.x + c.distance;
        if (c.air) m.y = 200.0f;
        m.SetAction(c.from);
        m.contactState = c.contact;
        m.stickX = c.stickX;
        m.stickY = c.stickY;
        m.spirit = c.spirit;
        m.buttons[c.button] = 2;
        m.attackFrame->frameFlags |= CharacterEx::kFrameAcceptsActions;
        m.currentSequence->cancelLevel = 0;
        m.DecideAction();
        EXPECT_EQ(m.actionId, c.expected) << "from " << c.from << " button " << c.button
                                          << " stick " << c.stickX << "," << c.stickY;
    }
}

TEST(MorvelObjects, BulletsBouldersAndRidingStones) {
    SampleWorld world;
    Pair p;
    Morvel& m = *p.a;
    // A bullet that touches anything breaks where it is.
    MorvelObject* bullet = Spawn(m, 800, 500.0f, 100.0f, {0.0f, 15.0f, 0.0f});
    bullet->contactState = 1;
    StepObjects(m, 1);
    EXPECT_EQ(bullet->sequenceIndex, 1);
    EXPECT_EQ(bullet->x, 500.0f);
    EXPECT_GT(bullet->speedY, 0.0f);

    // A boulder with a fourth parameter has eight hits.
    for (float fourth : {1.0f, 0.0f}) {
        CharacterObject* boulder =
            m.SpawnObjectWith(800, 500.0f, 100.0f, 1, 1, {0.0f, 5.0f, 4.0f, fourth}, 4);
        EXPECT_EQ(boulder->remainingHits, fourth != 0.0f ? 8 : 6);
    }

    // A riding stone whose owner leaves its stone attack fades unburst.
    m.objectManager->Clear();
    m.SetAction(410);
    MorvelObject* stone = Spawn(m, 801, m.x + 70.0f, m.y + 115.0f, {-10.0f, 20.0f, 4.0f});
    StepObjects(m, 1);
    m.SetAction(0);
    for (int t = 0; t < 40 && stone->alive; ++t) StepObjects(m, 1);
    EXPECT_EQ(CountObjects(m, 801), 0u);

    // The orbiting spark of 307 keeps its angle in its owner's hit stop.
    m.SetAction(307);
    MorvelObject* spark = Spawn(m, 848, m.x, m.y, {120.0f, 150.0f, 0.0f});
    StepObjects(m, 1);
    const float angle = spark->workValues[0];
    m.hitStop = 3;
    StepObjects(m, 2);
    EXPECT_EQ(spark->workValues[0], angle);
    m.hitStop = 0;
    StepObjects(m, 1);
    EXPECT_EQ(spark->workValues[0], angle + 15.0f);
}

}  // namespace

namespace {

TEST(MorvelScript, CommandsWaitAsLongAsTheirScenesRun) {
    SampleWorld world;
    Pair p;
    Morvel& m = *p.a;
    // Calls of a command until it reports done (at most `limit`).
    const auto callsUntilDone = [&m](int32_t command, int limit = 1000) {
        int n = 1;
        while (m.RunCharacterScriptCommand(command) && n < limit) ++n;
        return n;
    };
    EXPECT_EQ(callsUntilDone(1), 1);
    EXPECT_EQ(callsUntilDone(2), 187) << "128 calls down to 0, 59 more at 0";
    EXPECT_EQ(callsUntilDone(130), 1);
    EXPECT_EQ(callsUntilDone(131), 180);
    m.SetAction(0);
    EXPECT_FALSE(m.RunCharacterScriptCommand(7));
    EXPECT_FALSE(m.RunCharacterScriptCommand(51));
    EXPECT_TRUE(m.RunCharacterScriptCommand(136)) << "waits for the story pose";
    EXPECT_TRUE(m.RunCharacterScriptCommand(40)) << "an unknown command never finishes";
    EXPECT_FALSE(m.RunCharacterScriptCommand(139));
    EXPECT_EQ(m.fighterWord1, 1);
}

}  // namespace

namespace {

// The final card's phase machine below 2500 health: the phases each call
// leaves, as runs.
TEST(MorvelCardControl, TheFinalPatternCyclesItsLowHealthPhases) {
    for (int32_t level : {1, 0}) {
        SampleWorld world;
        Pair p;
        Morvel& m = *p.a;
        const int32_t keepLevel = g_cpuLevel;
        g_cpuLevel = level;
        m.controlMode = 2;
        m.hand.assign(1, HandCard{16, 0, {}});
        m.handCount = 1;
        m.health = 2000;
        m.SetAction(2);
        m.fighterCounters[3] = 1;  // the step: the choice
        std::vector<std::pair<int16_t, int>> runs;
        for (int call = 0; call < 160; ++call) {
            m.UpdateCardDrivenControl();
            if (runs.empty() || runs.back().first != m.actionWork5)
                runs.push_back({m.actionWork5, 0});
            ++runs.back().second;
        }
        g_cpuLevel = keepLevel;
        const int first = level == 0 ? 120 : 60;
        ASSERT_GE(runs.size(), level == 0 ? 2u : 5u);
        EXPECT_EQ(runs[0], (std::pair<int16_t, int>{4, first}));
        if (level == 0) continue;
        EXPECT_EQ(runs[1], (std::pair<int16_t, int>{6, 1}));
        EXPECT_EQ(runs[2], (std::pair<int16_t, int>{5, 59}));
        EXPECT_EQ(runs[3], (std::pair<int16_t, int>{0, 1}));
        EXPECT_EQ(runs[4], (std::pair<int16_t, int>{1, 29}));
    }
}

}  // namespace

namespace {

// Morvel's numbers where each movement launches: the speeds and gravity on
// the update of the launch.
TEST(MorvelMovement, LaunchesTakeMorvelsNumbers) {
    struct Case {
        int16_t id;
        bool air;
        int16_t sequence, frame;
        float speedX, speedY, gravity;
    };
    const Case kCases[] = {
        {200, false, 0, 4, 11.0f, 0.0f, -1.0f},   {223, false, 0, 5, 5.5f, 0.0f, -1.0f},
        {201, false, 1, 0, -12.0f, 4.0f, 0.5f},   {224, false, 1, 0, -10.0f, 4.0f, 0.3f},
        {202, true, 0, 3, 11.0f, 4.0f, 0.5f},     {203, true, 1, 0, -11.0f, 4.0f, 0.5f},
        {208, false, 1, 0, 0.0f, 22.5f, 0.85f},   {209, false, 1, 0, 10.0f, 18.0f, 0.85f},
        {211, false, 1, 0, 3.0f, 22.5f, 0.85f},   {212, false, 1, 0, 10.0f, 16.0f, 0.7f},
        {222, false, 1, 0, -10.0f, 18.0f, 0.85f}, {7, false, 1, 0, 6.0f, 16.5f, 0.7f},
        {197, false, 0, 2, 14.5f, 6.0f, 0.5f},
    };
    for (const Case& c : kCases) {
        SampleWorld world;
        Pair p;
        Morvel& m = *p.a;
        m.stickX = c.id == 200 ? 1 : 0;
        if (c.air) m.y = 300.0f;
        m.SetAction(c.id);
        int t = 0;
        do {
            Step(m);
        } while (!m.EnteredFrame(c.sequence, c.frame) && ++t < 200);
        ASSERT_EQ(m.actionId, c.id);
        EXPECT_FLOAT_EQ(m.speedX, c.speedX) << c.id;
        if (c.gravity < 0.0f) continue;
        EXPECT_FLOAT_EQ(m.speedY, c.speedY) << c.id;
        EXPECT_FLOAT_EQ(m.gravity, c.gravity) << c.id;
    }
}

}  // namespace

// Every built card object ends in each of its sequences with either facing,
// with finite numbers on the way.
TEST(MorvelObjects, EveryBuiltCardObjectEndsInEachSequence) {
    struct Row {
        int16_t id;
        int sequences;
    };
    const Row kRows[] = {{810, 7}, {811, 8},  {812, 3}, {815, 8}, {816, 5}, {817, 12}, {820, 6},
                         {821, 9}, {822, 9},  {825, 1}, {827, 1}, {850, 7}, {851, 6},  {852, 5},
                         {853, 8}, {854, 9},  {855, 5}, {856, 4}, {857, 7}, {858, 3},  {859, 2},
                         {900, 4}, {920, 11}, {930, 4}, {940, 19}};
    for (const Row& r : kRows) {
        for (int s = 0; s < r.sequences; ++s) {
            // The thrown stone takes its speed from the held one (817, 1).
            if (r.id == 817 && s == 4) continue;
            for (int8_t facing : {1, -1}) {
                SampleWorld world;
                Pair p;
                Morvel& m = *p.a;
                m.facing = facing;
                MorvelObject* o = Spawn(m, r.id, 640.0f, 100.0f, {30.0f, 5.0f, float(s)});
                ASSERT_NE(o, nullptr) << r.id;
                int t = 0;
                for (; t < 3000 && !m.objectManager->GetObjectList().empty(); ++t) {
                    StepObjects(m, 1);
                    for (CharacterObject* q : m.objectManager->GetObjectList())
                        ASSERT_TRUE(std::isfinite(q->x) && std::isfinite(q->y)) << r.id;
                }
                EXPECT_LT(t, 3000)
                    << "object " << r.id << " sequence " << s << " facing " << int(facing);
            }
        }
    }
}

// The falling rock lands on the ground with eight dust puffs, stands for
// 20 updates a skill level over 90 and then sinks; a fresh 520 sinks it at
// once.
TEST(MorvelObjects, FallingRockStandsByTheSkillLevelThenSinks) {
    struct Case {
        int8_t level;
        bool restart;
        int stands;
    };
    // Counting the update that turns it to sinking.
    const Case cases[] = {{0, false, 91}, {3, false, 151}, {3, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.level));
        SampleWorld world;
        Pair p;
        Morvel& m = *p.a;
        m.skillLevels[1] = c.level;
        MorvelObject* rock = Spawn(m, 815, 640.0f, 300.0f, {90.0f, 0.0f, 0.0f});
        int t = 0;
        while (rock->sequenceIndex == 0 && t++ < 200) StepObjects(m, 1);
        ASSERT_EQ(rock->sequenceIndex, 5);
        EXPECT_EQ(rock->y, 0.0f);
        EXPECT_EQ(CountObjects(m, 815), 9u) << "the rock and eight puffs";
        if (c.restart) m.SetAction(520);
        int stood = 0;
        while (rock->alive && rock->sequenceIndex != 7 && stood < 400) {
            StepObjects(m, 1);
            ++stood;
        }
        EXPECT_EQ(stood, c.stands);
        const float before = rock->y;
        StepObjects(m, 1);
        EXPECT_EQ(rock->y, before - 1.0f) << "sinking";
    }
}

// The eruption's source lives 20, 25 or 35 updates by the skill level and
// raises a column every 5 updates from its first.
TEST(MorvelObjects, EruptionLivesAndRaisesColumnsByTheSkillLevel) {
    struct Case {
        int8_t level;
        int life;
        size_t columns;
    };
    const Case cases[] = {{0, 20, 4}, {2, 25, 5}, {4, 35, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.level));
        SampleWorld world;
        Pair p;
        Morvel& m = *p.a;
        m.skillLevels[0] = c.level;
        MorvelObject* src = Spawn(m, 810, 300.0f, 0.0f, {0.0f, 4.0f, 0.0f});
        int updates = 0;
        while (src->alive && updates < 100) {
            StepObjects(m, 1);
            ++updates;
        }
        EXPECT_EQ(updates, c.life + 1) << "the update that ends it included";
        EXPECT_EQ(sampleworld::Objects(m, 810, 1).size(), c.columns);
    }
}

// The quake timer goes off after 60 updates: rubble over the stage, and its
// hit under the opponent only when the opponent stands; a new card move or
// a hit on Morvel calls it off.
TEST(MorvelObjects, QuakeTimerHitsAStandingOpponentOnly) {
    struct Case {
        float opponentY;
        int16_t ownerAction;  // set at update 30
        size_t hits, rubble;
    };
    const Case cases[] = {
        {0.0f, 0, 1, 54}, {200.0f, 0, 0, 54}, {0.0f, 500, 0, 0}, {0.0f, 60, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.opponentY) + " " + std::to_string(c.ownerAction));
        SampleWorld world;
        Pair p;
        Morvel& m = *p.a;
        p.b->y = c.opponentY;
        MorvelObject* timer = Spawn(m, 811, 300.0f, 0.0f, {0.0f, 0.0f, 7.0f});
        int t = 0;
        for (; timer->alive && t < 100; ++t) {
            if (t == 30 && c.ownerAction != 0) m.SetAction(c.ownerAction);
            StepObjects(m, 1);
        }
        EXPECT_EQ(t, c.ownerAction != 0 ? 31 : 61);
        EXPECT_EQ(sampleworld::Objects(m, 811, 6).size(), c.hits);
        EXPECT_EQ(CountObjects(m, 811) - c.hits, c.rubble);
    }
}

// The multi-hit stone flies for (int)params[3] updates before it bursts,
// and a form ends when its animation steps into the next form's sequence.
TEST(MorvelObjects, MultiHitStoneFliesForItsHitsThenBursts) {
    SampleWorld world;
    Pair p;
    Morvel& m = *p.a;
    CharacterObject* flying = m.SpawnObjectWith(822, 400.0f, 100.0f, 1, 1, {0, 15, 2, 30}, 4);
    int t = 0;
    while (flying->sequenceIndex == 2 && t++ < 100) StepObjects(m, 1);
    EXPECT_EQ(t, 31) << "the update that bursts it included";
    EXPECT_EQ(flying->sequenceIndex, 3);
    EXPECT_GT(flying->x, 400.0f + 30.0f) << "it flew along its facing";

    m.objectManager->Clear();
    CharacterObject* forming = m.SpawnObjectWith(822, 400.0f, 100.0f, 1, 1, {0, 0, 0, 0}, 4);
    bool flew = false;
    for (t = 0; forming->alive && t < 200; ++t) {
        StepObjects(m, 1);
        flew = flew || (forming->alive && forming->sequenceIndex != 0);
    }
    EXPECT_FALSE(forming->alive);
    EXPECT_FALSE(flew) << "stepping into sequence 1 ends it";
    EXPECT_GT(t, 9) << "after its ten frames";
}

// The returning stone slows to a stop, comes back and is caught within 50
// of Morvel's hands (100 above him): standing he starts 514.
TEST(MorvelObjects, ReturningStoneComesBackToBeCaught) {
    SampleWorld world;
    Pair p;
    Morvel& m = *p.a;
    m.x = 300.0f;
    MorvelObject* stone = Spawn(m, 812, 400.0f, 100.0f, {0.0f, 25.0f, 0.0f});
    float farthest = 0.0f;
    int t = 0;
    for (; stone->alive && t < 400; ++t) {
        StepObjects(m, 1);
        farthest = std::max(farthest, stone->x);
    }
    EXPECT_FALSE(stone->alive);
    EXPECT_EQ(m.actionId, 514);
    EXPECT_GT(farthest, 900.0f) << "25 slowing by 0.5 carries it over 600 out";
}

namespace {

using namespace morveltest;

// A command 1 fires the stone that reads it first and is cleared by it;
// the rest keep circling until the orbit's time runs out and they burst.
TEST(MorvelObjects, OrbitCommandFiresOneStoneAndTheOrbitEndsWithItsTime) {
    SampleWorld world;
    Pair p;
    Morvel& m = *p.a;
    m.orbitTimer = 100;
    for (int i = 0; i < 3; ++i) Spawn(m, 816, m.x, m.y, {90.0f * i, 100.0f, 0.0f});
    m.orbitCount = 3;
    StepObjects(m, 5);
    m.orbitCommand = 1;
    StepObjects(m, 1);
    EXPECT_EQ(Objects(m, 816, 1).size(), 1u);
    EXPECT_EQ(Objects(m, 816, 0).size(), 2u);
    EXPECT_EQ(m.orbitCommand, 0);
    EXPECT_EQ(m.orbitCount, 2);
    m.orbitTimer = 0;
    StepObjects(m, 1);
    EXPECT_TRUE(Objects(m, 816, 0).empty());
    EXPECT_EQ(m.orbitCount, 0);
    EXPECT_EQ(Objects(m, 816, 3).size() + Objects(m, 816, 4).size(), 14u) << "two bursts of 7";
}

// The stone lies and grows three times, sooner at a higher level; picked
// up in its third phase it sends four eruptions, left alone it ends after
// (level + 8) x 60 updates.
TEST(MorvelObjects, LyingStoneGrowsByLevelAndEndsOrIsPickedUp) {
    for (int8_t level : {0, 4}) {
        SCOPED_TRACE(level);
        SampleWorld world;
        Pair p;
        Morvel& m = *p.a;
        m.bonusTable[9] = level;
        MorvelObject* stone = Spawn(m, 817, 600.0f, 0.0f, {0.0f, 0.0f, 5.0f});
        ASSERT_NE(stone, nullptr);
        std::vector<int> grew;
        int16_t phase = 0;
        int t = 0;
        for (; t < 2000 && stone->alive; ++t) {
            StepObjects(m, 1);
            if (stone->alive && stone->workCounters[0] != phase) {
                phase = stone->workCounters[0];
                grew.push_back(t);
            }
        }
        const std::vector<int> expected = {(12 - level) * 10, (16 - level) * 15, (21 - level) * 20};
        EXPECT_EQ(grew, expected);
        EXPECT_EQ(t - 1, (level + 8) * 60);
    }
    SampleWorld world;
    Pair p;
    Morvel& m = *p.a;
    MorvelObject* stone = Spawn(m, 817, 600.0f, 0.0f, {0.0f, 0.0f, 5.0f});
    for (int t = 0; t < 600 && stone->workCounters[0] < 3; ++t) StepObjects(m, 1);
    ASSERT_EQ(stone->workCounters[0], 3);
    // A pick-up frame with the hand over the stone.
    m.SetAction(530);
    m.frameIndex = 5;  // past the start, which would break the stone
    m.x = 600.0f;
    ASSERT_NE(m.attackFrame, nullptr);
    CharacterFrameData picked = *m.attackFrame;
    picked.extraValues[1] = 1;
    picked.anchorPoints[2] = AnchorPoint{};
    m.attackFrame = &picked;
    StepObjects(m, 1);
    m.attackFrame = nullptr;
    const auto eruptions = Objects(m, 817, 9);
    ASSERT_EQ(eruptions.size(), 1u);
    // Four eruptions: the first falls in the update that makes them.
    EXPECT_FLOAT_EQ(eruptions[0]->ParameterFloat(1), 3.0f);
    EXPECT_EQ(Objects(m, 817, 11).size(), 1u);
    int t = 0;
    while (t < 100 && eruptions[0]->alive && eruptions[0]->actionId == 817) {
        StepObjects(m, 1);
        ++t;
    }
    EXPECT_EQ(t, 22) << "three more, 7 updates apart, then it ends";
}

}  // namespace

namespace {

using namespace morveltest;

// A spent pulse bursts at its fifth update into four rings and twelve
// splinters; a strong one renews itself with a weaker copy instead.
TEST(MorvelObjects, ShockPulseRenewsUntilSpentThenBursts) {
    for (float strength : {0.0f, 4.0f}) {
        SCOPED_TRACE(strength);
        SampleWorld world;
        Pair p;
        Morvel& m = *p.a;
        Spawn(m, 851, 600.0f, 100.0f, {0.0f, strength, 0.0f});
        StepObjects(m, 6);
        const size_t pulses = Objects(m, 851, 0).size();
        size_t rings = 0;
        for (int16_t s = 1; s <= 4; ++s) rings += Objects(m, 851, s).size();
        if (strength == 0.0f) {
            EXPECT_EQ(rings, 4u);
            EXPECT_EQ(Objects(m, 851, 5).size(), 12u);
        } else {
            EXPECT_EQ(rings, 0u);
            EXPECT_EQ(pulses, 2u) << "the pulse and its weaker copy";
        }
        for (int t = 0; t < 1000 && !m.objectManager->GetObjectList().empty(); ++t)
            StepObjects(m, 1);
        EXPECT_TRUE(m.objectManager->GetObjectList().empty());
    }
}

// The long quake hits at 420 only an opponent standing on the ground, and
// ends at 480 with its final blow.
TEST(MorvelObjects, LongQuakeHitsAStandingOpponentFrom420) {
    for (float opponentY : {0.0f, 150.0f}) {
        SCOPED_TRACE(opponentY);
        SampleWorld world;
        Pair p;
        Morvel& m = *p.a;
        p.b->y = opponentY;
        MorvelObject* quake = Spawn(m, 853, 640.0f, 0.0f, {0.0f, 10.0f, 0.0f});
        int t = 0;
        for (; t < 420; ++t) StepObjects(m, 1);
        EXPECT_TRUE(Objects(m, 853, 6).empty());
        StepObjects(m, 1);
        EXPECT_EQ(Objects(m, 853, 6).size(), opponentY == 0.0f ? 1u : 0u);
        for (++t; t < 600 && quake->alive && quake->sequenceIndex == 0; ++t) StepObjects(m, 1);
        EXPECT_EQ(t, 481);
        EXPECT_EQ(Objects(m, 853, 7).size(), opponentY == 0.0f ? 1u : 0u);
    }
}

}  // namespace
