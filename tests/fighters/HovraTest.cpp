// Hovra: the prologue's timers, movement and normal attacks on the sample
// pattern, the decision, the objects of the normal attacks and the story
// control's entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/fighters/HovraWorld.h"

namespace {

using hovratest::Pair;
using hovratest::RunWhile;
using hovratest::SampleWorld;
using hovratest::Step;
using sampleworld::Objects;

HovraObject* Spawn(Hovra& h, int16_t id, float x, float y, std::initializer_list<float> p) {
    return static_cast<HovraObject*>(h.SpawnObjectWith(id, x, y, h.facing, 1, p, 4));
}

void StepObjects(Hovra& h, int n) {
    for (int i = 0; i < n; ++i) h.objectManager->Update();
}

TEST(HovraPrologue, TimersRunInHitStopAndAKnockOutEndsThemAfterOneLastDrain) {
    SampleWorld world;
    Pair p;
    Hovra& h = *p.a;
    h.hitStop = 5;
    h.spiritDrainTimer = 3;
    h.damageHalvingTimer = 3;
    p.b->spirit = 1000;
    h.defenceFactor = 1.0f;
    h.Update();
    EXPECT_EQ(h.spiritDrainTimer, 2);
    EXPECT_EQ(p.b->spirit, 998);
    EXPECT_GE(p.b->spiritDelay, 30);
    EXPECT_EQ(h.damageHalvingTimer, 2);
    EXPECT_FLOAT_EQ(h.defenceFactor, 0.5f);
    EXPECT_EQ(h.downOffsetY, 80);

    p.b->health = 0;
    h.defenceFactor = 1.0f;
    h.Update();
    EXPECT_EQ(h.spiritDrainTimer, 0);
    EXPECT_EQ(p.b->spirit, 996) << "the knock-out frame still drains";
    EXPECT_EQ(h.damageHalvingTimer, 0);
    EXPECT_FLOAT_EQ(h.defenceFactor, 0.5f) << "and still halves";
    h.Update();
    EXPECT_EQ(p.b->spirit, 996);

    h.airSkillUsed = 1;
    h.y = 150.0f;
    h.Update();
    EXPECT_EQ(h.airSkillUsed, 1);
    h.y = 0.0f;
    h.Update();
    EXPECT_EQ(h.airSkillUsed, 0) << "cleared on the ground, even in hit stop";

    h.ResetForRound();
    EXPECT_EQ(h.shadowOffset, -6.0f);
}

bool InAir(int16_t id) {
    return (id >= 6 && id <= 9) || id == 202 || id == 203 || id == 214 || id == 225 || id == 226 ||
           (id >= 306 && id <= 309) || (id >= 404 && id <= 406) || id == 414 || id == 415;
}

// Every built action reaches a resting action, with finite numbers, and the
// objects it made leave the pool; facing -1 mirrors +1.
TEST(HovraActions, EveryBuiltActionComesToRestAndItsObjectsEnd) {
    // The walks run while the stick is held, so they are left out.
    const int16_t kActions[] = {
        0,   1,   2,   3,   6,   7,   8,   9,   10,  197, 198, 199, 200, 201, 202, 203, 204,
        205, 208, 209, 210, 211, 212, 214, 215, 220, 221, 222, 223, 224, 225, 226, 300, 301,
        302, 303, 304, 305, 306, 307, 308, 309, 320, 321, 322, 330, 400, 401, 402, 404, 405,
        406, 408, 410, 411, 412, 414, 415, 418, 500, 501, 505, 506, 507, 508, 510, 511, 512,
        513, 520, 521, 522, 523, 525, 526, 530, 531, 540, 541, 542, 543, 545, 546, 547, 548,
        550, 551, 560, 561, 562, 565, 566, 570, 571, 599, 600, 601, 602, 603, 604, 605, 606,
        607, 608, 612, 650, 695, 696, 707, 708, 710, 711, 720, 740, 750, 751};
    for (int16_t id : kActions) {
        float endX[2] = {};
        for (int side = 0; side < 2; ++side) {
            SampleWorld world;
            Pair p;
            Hovra& h = *p.a;
            h.facing = side == 0 ? 1 : -1;
            h.x = 640.0f;
            h.spirit = 1000;
            p.b->x = h.x + 300.0f * h.facing;
            if (InAir(id) || id == 507 || id == 508 || id == 512 || id == 513 || id == 522 ||
                id == 523 || id == 542 || id == 543 || id == 547 || id == 548 || id == 562 ||
                id == 650)
                h.y = 200.0f;
            h.SetAction(id);
            int t = 0;
            for (; t < 2000; ++t) {
                Step(h);
                ASSERT_TRUE(std::isfinite(h.x) && std::isfinite(h.y) && std::isfinite(h.speedX))
                    << id;
                const bool rest = h.actionId == 0 || h.actionId == 2 || h.actionId == 700;
                if (rest && h.y <= 0.0f) break;
            }
            EXPECT_LT(t, 2000) << "action " << id << " rests in " << h.actionId;
            endX[side] = h.x - 640.0f;
            // Whole updates: a spell's time stop outlasts some actions.
            for (t = 0; t < 1000 && !h.objectManager->GetObjectList().empty(); ++t) Step(h);
            EXPECT_TRUE(h.objectManager->GetObjectList().empty()) << "objects of " << id;
        }
        // Rounding upward does not mirror exactly.
        EXPECT_NEAR(endX[0], -endX[1], 0.01f) << "action " << id;
    }
}

TEST(HovraActions, WalkDashAndFlightNumbers) {
    SampleWorld world;
    Pair p;
    Hovra& h = *p.a;
    h.SetAction(4);
    EXPECT_EQ(h.speedX, 5.5f);
    h.moveSpeedFactor = 2.0f;
    h.Update();
    EXPECT_EQ(h.speedX, 11.0f) << "the factor takes effect at once";
    h.moveSpeedFactor = 1.0f;

    // The forward dash turns into the dash jump on the stick up, before the
    // stop test; let go, it stops through 204.
    h.SetAction(200);
    h.stickX = 1;
    while (h.sequenceIndex == 0) h.Update();
    EXPECT_FLOAT_EQ(h.speedX, 10.0f);
    h.stickY = -1;
    h.Update();
    EXPECT_EQ(h.actionId, 212) << "up-forward";
    h.SetAction(200);
    h.stickY = 0;
    while (h.sequenceIndex == 0) h.Update();
    h.stickX = 0;
    h.stickY = -1;
    h.Update();
    EXPECT_EQ(h.actionId, 211) << "up, before the stop test";
    h.stickX = 1;
    h.SetAction(200);
    h.stickY = 0;
    while (h.sequenceIndex == 0) h.Update();
    h.stickX = 0;
    h.Update();
    EXPECT_EQ(h.actionId, 204);

    // The flight in weather 0 turns 1.5 a frame and costs 5.
    h.y = 300.0f;
    h.spirit = 1000;
    h.weather = 0;
    h.buttons[3] = 1;
    h.stickX = 0;
    h.stickY = -1;
    h.SetAction(214);
    while (h.sequenceIndex == 0) h.Update();
    const float angle = h.flightAngle;
    const int16_t spirit = h.spirit;
    h.Update();
    EXPECT_FLOAT_EQ(h.flightAngle, angle + 1.5f);
    EXPECT_EQ(h.spirit, spirit - 5);
    EXPECT_EQ(h.actionWork2, 90);
}

// The shots of the button 2 and 3 attacks: how many, of which kind, for
// what spirit, with the button held or let go. Held, 400 and 404 leave
// their first sequence at frame 4, before its shot at frame 6: three shots
// for one orb; 402 likewise skips its first burst.
TEST(HovraNormals, ShotsAndTheirCosts) {
    struct Row {
        int16_t action;
        bool held;
        int16_t object, sequence;
        size_t count;
        int32_t spent;
    };
    const Row rows[] = {
        {400, true, 800, 0, 3, 200},  {400, false, 800, 0, 1, 200}, {404, true, 800, 0, 3, 200},
        {401, false, 800, 3, 1, 200}, {402, true, 811, 1, 6, 200},  {402, true, 800, 7, 1, 200},
        {402, false, 800, 7, 0, 200}, {410, false, 801, 0, 1, 200}, {412, false, 801, 0, 1, 200},
        {405, false, 800, 3, 1, 200}, {415, false, 801, 0, 1, 200},
    };
    for (const Row& r : rows) {
        SampleWorld world;
        Pair p;
        Hovra& h = *p.a;
        h.x = 200.0f;
        p.b->x = 600.0f;
        h.spirit = 1000;
        if (r.action >= 404 && r.action != 410 && r.action != 412) h.y = 300.0f;
        h.SetAction(r.action);
        h.buttons[1] = h.buttons[2] = r.held ? 1 : 0;
        RunWhile(h, r.action);
        EXPECT_EQ(Objects(h, r.object, r.sequence).size(), r.count)
            << r.action << (r.held ? " held" : "");
        EXPECT_EQ(1000 - h.spirit, r.spent) << r.action << (r.held ? " held" : "");
    }
}

TEST(HovraNormals, AimedShotsKeepToTheirBand) {
    struct Row {
        int16_t action;
        float opponentY;
        float aim;
    };
    // The opponent 300 ahead, high above or level.
    const Row rows[] = {{401, 500.0f, -20.0f},
                        {401, 0.0f, 0.0f},
                        {406, 500.0f, 20.0f},
                        {405, 0.0f, 20.0f},
                        {406, 0.0f, 33.69f}};
    for (const Row& r : rows) {
        SampleWorld world;
        Pair p;
        Hovra& h = *p.a;
        h.x = 200.0f;
        p.b->x = 500.0f;
        p.b->y = r.opponentY;
        h.spirit = 1000;
        if (r.action != 401) h.y = 200.0f;
        h.SetAction(r.action);
        RunWhile(h, r.action);
        const std::vector<CharacterObject*> shots = Objects(h, 800, 3);
        ASSERT_EQ(shots.size(), 1u) << r.action;
        EXPECT_NEAR(shots[0]->ParameterFloat(0), r.aim, 0.05f) << r.action << " " << r.opponentY;
    }
}

// 500: a tap fires at 14 uncharged, the level picks the release sequence;
// held to 120 it fires charged.
TEST(HovraNormals, TheChargeShotReleasesByHoldAndLevel) {
    struct Row {
        int8_t level;
        bool held;
        int16_t sequence;
        float speed, life;
    };
    const Row rows[] = {{0, false, 2, 8.0f, 15.0f},
                        {1, false, 2, 8.0f, 20.0f},
                        {3, false, 3, 8.0f, 30.0f},
                        {4, false, 4, 8.0f, 35.0f},
                        {2, true, 3, 25.0f, 120.0f}};
    for (const Row& r : rows) {
        SampleWorld world;
        Pair p;
        Hovra& h = *p.a;
        h.spirit = 1000;
        h.skillLevels[0] = r.level;
        h.SetAction(500);
        h.buttons[1] = r.held ? 1 : 0;
        int t = 0;
        while (h.sequenceIndex < 2 && t++ < 400) Step(h);
        EXPECT_EQ(h.sequenceIndex, r.sequence) << int(r.level);
        EXPECT_EQ(h.actionWork1, r.held ? 120 : 14) << int(r.level);
        RunWhile(h, 500);
        const std::vector<CharacterObject*> shots = Objects(h, 810, 0);
        ASSERT_EQ(shots.size(), 1u) << int(r.level);
        EXPECT_EQ(shots[0]->ParameterFloat(1), r.speed) << int(r.level);
        EXPECT_EQ(shots[0]->ParameterFloat(3), r.life) << int(r.level);
        EXPECT_EQ(1000 - h.spirit, 200);
    }
}

// The skill moves' level rules: the landing burst's pieces and the
// sequence it lands in, the ground burst's shots, the boulder's pieces.
TEST(HovraSpecials, LevelsShapeTheBursts) {
    struct Row {
        int16_t action;
        int8_t level;
        int16_t object, sequence;
        size_t count;
        int16_t landing;  // the sequence the leap lands in (-1: not a leap)
    };
    const Row rows[] = {
        {510, 1, 820, 1, 10, 3}, {510, 3, 820, 1, 15, 4}, {513, 4, 820, 1, 15, 5},
        {510, 4, 820, 2, 1, 5},  {510, 3, 820, 2, 0, 4},  {525, 2, 816, 0, 7, -1},
        {526, 2, 816, 0, 9, -1}, {525, 0, 816, 2, 6, -1},
    };
    for (const Row& r : rows) {
        SampleWorld world;
        Pair p;
        Hovra& h = *p.a;
        h.x = 300.0f;
        h.spirit = 1000;
        h.skillLevels[r.action <= 513 ? 8 : r.action <= 526 ? 5 : 2] = r.level;
        if ((r.action >= 512 && r.action <= 513) || r.action == 543) h.y = 100.0f;
        h.SetAction(r.action);
        int t = 0;
        while (Objects(h, r.object).empty() && t++ < 400) Step(h);
        EXPECT_EQ(Objects(h, r.object, r.sequence).size(), r.count)
            << r.action << " level " << int(r.level);
        if (r.landing >= 0) {
            EXPECT_EQ(h.sequenceIndex, r.landing) << r.action;
        }
        EXPECT_EQ(1000 - h.spirit, 200) << r.action;
    }
}

TEST(HovraSpecials, TheArmouredShotResistsByLevelAndTheDiveArmsByLevel) {
    struct Row {
        int8_t level;
        int32_t taken;
        float armour;
    };
    const Row rows[] = {
        {0, 0, 1.0f}, {2, 249, 0.0f}, {2, 250, 1.0f}, {3, 499, 0.0f}, {4, 749, 0.0f}};
    for (const Row& r : rows) {
        SampleWorld world;
        Pair p;
        Hovra& h = *p.a;
        h.skillLevels[0] = r.level;
        h.UpdateStatus();
        h.SettleStatus();
        h.SetAction(501);
        h.damageTally = r.taken;
        h.armourFactor = 1.0f;
        h.Update();
        EXPECT_EQ(h.armourFactor, r.armour) << int(r.level) << " " << r.taken;
    }
    for (int8_t level : {1, 2}) {
        SampleWorld world;
        Pair p;
        p.a->skillLevels[1] = level;
        p.a->SettleStatus();
        p.a->SetAction(520);
        EXPECT_EQ(p.a->remainingHits, level >= 2 ? 1 : 0);
    }
}

// The rushing grabs drag only after a hit that staggered (1): 601 breaks an
// orb of the opponent, 604 starts the drain; a hit absorbed (7) runs out.
TEST(HovraSpells, RushingGrabsDragOnlyAStaggeredOpponent) {
    struct Row {
        int16_t action;
        int32_t contact;
        bool drags;
    };
    const Row rows[] = {{601, 1, true}, {604, 1, true}, {601, 7, false}};
    for (const Row& r : rows) {
        SampleWorld world;
        Pair p;
        Hovra& h = *p.a;
        p.b->spiritLimit = p.b->spirit = 1000;
        h.SetAction(r.action);
        int t = 0;
        while (h.sequenceIndex != 2 && t++ < 200) Step(h);
        h.contactState = r.contact;
        Step(h);
        EXPECT_EQ(h.sequenceIndex, r.drags ? 3 : 2) << r.action;
        if (!r.drags) {
            RunWhile(h, r.action);
            EXPECT_EQ(p.b->spiritLimit, 1000);
            continue;
        }
        EXPECT_FLOAT_EQ(p.b->x, h.x + 510.0f * h.facing);
        EXPECT_EQ(p.b->actionId, 102);
        RunWhile(h, r.action);
        EXPECT_EQ(p.b->actionId, 53) << "let go standing";
        if (r.action == 601) {
            EXPECT_EQ(p.b->spiritLimit, 800);
            EXPECT_EQ(h.spiritDrainTimer, 0);
        } else {
            EXPECT_EQ(p.b->spiritLimit, 1000);
            EXPECT_GT(h.spiritDrainTimer, 590);
        }
    }
}

// The command grab takes a staggered or an absorbing opponent alike, slams
// it and lets it go; a reach that misses ends the grab.
TEST(HovraSkills, TheCommandGrabCatchesSlamsAndReleases) {
    for (int32_t contact : {0, 1, 7}) {
        SampleWorld world;
        Pair p;
        Hovra& h = *p.a;
        h.spirit = 1000;
        h.SetAction(570);
        int t = 0;
        while (h.sequenceIndex != 1 && t++ < 100) Step(h);
        ASSERT_EQ(Objects(h, 823, 0).size(), 1u) << "the pulling vortex";
        h.contactState = contact;
        Step(h);
        if (contact == 0) {
            RunWhile(h, 570);
            EXPECT_EQ(h.actionId, 0);
            EXPECT_EQ(p.b->actionId, 0) << "a miss leaves the opponent alone";
            continue;
        }
        EXPECT_EQ(h.sequenceIndex, 3) << contact;
        EXPECT_EQ(p.b->actionId, 100);
        EXPECT_FLOAT_EQ(p.b->x, h.x + 70.0f * h.facing);
        bool slammed = false;
        for (t = 0; t < 2000 && h.actionId == 570; ++t) {
            Step(h);
            slammed = slammed || p.b->hitStop == 44;
        }
        EXPECT_TRUE(slammed) << contact;
        EXPECT_EQ(p.b->actionId, 97);
        EXPECT_EQ(p.b->hitStop, 0) << "released with the hop back";
    }
}

// 608 reaches only for an opponent standing exactly on the ground; caught,
// it is slammed three times and let go.
TEST(HovraSpells, TheTripleSlamCatchesOnlyAGroundedOpponent) {
    for (float height : {0.0f, 10.0f}) {
        SampleWorld world;
        Pair p;
        Hovra& h = *p.a;
        p.b->y = height;
        h.SetAction(608);
        int t = 0;
        while (!(h.sequenceIndex == 0 && h.frameIndex == 7) && t++ < 200) Step(h);
        EXPECT_EQ(h.remainingHits, height == 0.0f ? 1 : 0) << height;
        if (height != 0.0f) continue;
        h.contactState = 1;
        Step(h);
        EXPECT_EQ(h.sequenceIndex, 2);
        int slams = 0;
        for (t = 0; t < 3000 && h.actionId == 608; ++t) {
            const int16_t before = p.b->hitStop;
            Step(h);
            slams += p.b->hitStop == 44 && before != 44;
        }
        EXPECT_EQ(slams, 1) << "the last slam holds the opponent";
        EXPECT_EQ(p.b->hitStop, 0) << "released at the hop";
        EXPECT_NE(h.actionId, 608);
    }
}

TEST(HovraDecision, NormalsByDistanceStickSpiritAndContact) {
    struct Case {
        float distance;
        int32_t stickX, stickY;
        int16_t from;
        int32_t contact;
        int button;
        int16_t spirit;
        int16_t expected;
    };
    const Case kCases[] = {
        {160.0f, 0, 0, 0, 0, 0, 0, 300},   {161.0f, 0, 0, 0, 0, 0, 0, 301},
        {100.0f, 1, 0, 0, 0, 0, 0, 302},   {100.0f, 0, 1, 0, 0, 0, 0, 303},
        {100.0f, 1, 1, 0, 0, 0, 0, 304},   {100.0f, -1, 0, 0, 0, 0, 0, 330},
        {100.0f, 1, 0, 200, 0, 0, 0, 305}, {100.0f, 0, 0, 300, 1, 0, 0, 320},
        {100.0f, 0, 0, 320, 7, 0, 0, 321}, {100.0f, 0, 0, 321, 2, 0, 0, 322},
        {100.0f, 1, 0, 200, 0, 1, 0, 408}, {100.0f, 1, 0, 200, 0, 2, 0, 418},
        {100.0f, 0, 0, 0, 0, 1, 199, 0},   {100.0f, 0, 0, 0, 0, 1, 200, 400},
        {100.0f, 1, 0, 0, 0, 1, 200, 401}, {100.0f, 0, 1, 0, 0, 1, 200, 402},
        {100.0f, 0, 1, 0, 0, 2, 200, 412}, {100.0f, 1, 0, 0, 0, 2, 200, 411},
        {100.0f, 0, 0, 0, 0, 2, 200, 410}, {100.0f, 0, 0, 300, 0, 0, 0, 300},
    };
    for (const Case& c : kCases) {
        SampleWorld world;
        Pair p;
        Hovra& h = *p.a;
        p.b->x = h.x + c.distance;
        h.SetAction(c.from);
        h.contactState = c.contact;
        h.stickX = c.stickX;
        h.stickY = c.stickY;
        h.spirit = c.spirit;
        h.buttons[c.button] = 2;
        // Open every frame to actions for the decision's own rules.
        h.attackFrame->frameFlags |= CharacterEx::kFrameAcceptsActions;
        h.currentSequence->cancelLevel = 0;
        h.DecideAction();
        EXPECT_EQ(h.actionId, c.expected)
            << c.distance << " from " << c.from << " button " << c.button;
    }
}

TEST(HovraObjects, BouncingShotsShellsBlastsAndFlashes) {
    SampleWorld world;
    Pair p;
    Hovra& h = *p.a;

    // A bouncing shot falling faster than 30 comes up at 30.
    HovraObject* shot = Spawn(h, 800, 400.0f, 10.0f, {0.0f, -50.0f, 0.0f});
    StepObjects(h, 1);
    EXPECT_EQ(shot->speedY, 30.0f);
    // A graze re-arms it; a hit bursts it into its two flashes.
    shot->contactState = 6;
    shot->remainingHits = 0;
    StepObjects(h, 1);
    EXPECT_EQ(shot->contactState, 0);
    EXPECT_EQ(shot->remainingHits, 1);
    shot->contactState = 1;
    StepObjects(h, 1);
    EXPECT_EQ(Objects(h, 800, 0).size(), 0u);
    EXPECT_EQ(Objects(h, 800, 1).size(), 1u);
    EXPECT_EQ(Objects(h, 800, 2).size(), 1u);

    // The shell bursts on the update its time reaches 30: 18 pellets, a flash.
    Spawn(h, 801, 400.0f, 300.0f, {10.0f, 8.0f, 0.0f});
    int t = 0;
    while (!Objects(h, 801, 0).empty() && t++ < 100) StepObjects(h, 1);
    EXPECT_EQ(t, 31);
    EXPECT_EQ(Objects(h, 801, 1).size(), 18u);
    EXPECT_EQ(Objects(h, 801, 3).size(), 1u);

    // A flash whose fighter is not in 302 jumps to its closing frames.
    HovraObject* flash = Spawn(h, 848, 400.0f, 0.0f, {0.0f, 0.0f, 0.0f});
    StepObjects(h, 1);
    EXPECT_GE(flash->frameIndex, 16);
}

// Spell 207's boulder lands into four medium boulders, each of which
// lands into four pieces.
TEST(HovraObjects, TheFallingBoulderBreaksInThreeGenerations) {
    SampleWorld world;
    Pair p;
    Hovra& h = *p.a;
    Spawn(h, 857, 400.0f, 0.0f, {-82.0f, 30.0f, 0.0f});
    size_t medium = 0, pieces = 0;
    for (int t = 0; t < 600 && !h.objectManager->GetObjectList().empty(); ++t) {
        StepObjects(h, 1);
        medium = std::max(medium, Objects(h, 857, 9).size());
        pieces = std::max(pieces, Objects(h, 857, 6).size());
    }
    EXPECT_EQ(medium, 4u);
    EXPECT_EQ(pieces, 16u);
    EXPECT_TRUE(h.objectManager->GetObjectList().empty());
}

// A level-4 blast makes the next 100 ahead on its sixth update; level 3 none.
TEST(HovraObjects, ALevelFourBlastRepeatsAhead) {
    for (int8_t level : {3, 4}) {
        SampleWorld world;
        Pair p;
        p.a->bonusTable[1] = level;
        Spawn(*p.a, 811, 400.0f, 0.0f, {0.0f, 0.0f, 0.0f});
        StepObjects(*p.a, 7);
        const std::vector<CharacterObject*> next = Objects(*p.a, 811, 3);
        ASSERT_EQ(next.size(), level == 4 ? 1u : 0u);
        if (level == 4) {
            EXPECT_FLOAT_EQ(next[0]->x, 500.0f);
        }
    }
}

TEST(HovraStory, CardDrivenControlDeclaresFirstAndScriptCommandsAnswer) {
    SampleWorld world;
    Pair p;
    Hovra& h = *p.a;
    h.controlMode = 2;
    h.handCount = 1;
    h.hand.push_back(HandCard{20, 0, {}});
    h.UpdateCardDrivenControl();
    EXPECT_EQ(h.actionId, 0) << "front card 20 drives nothing";
    h.hand.front().id = 4;
    h.SetAction(kActionStoryCardPhase);
    h.buttons[0] = 5;
    h.UpdateCardDrivenControl();
    EXPECT_EQ(h.actionId, 770);
    EXPECT_EQ(h.buttons[0], 0) << "the decision sees no input";
    int t = 0;
    while (h.actionId == 770 && t++ < 200) Step(h);
    EXPECT_EQ(h.fighterCounters[3], 1) << "the declaration opens step 1";
    EXPECT_EQ(h.phaseWon, 1);
    EXPECT_EQ(h.actionId, kActionStoryCardPhase);

    // Command 2 waits while the camera comes down 5 a call from 640, then
    // counts 60 calls from the one that reaches 0.
    EXPECT_FALSE(h.RunCharacterScriptCommand(1));
    int waits = 0;
    while (h.RunCharacterScriptCommand(2) && waits < 1000) ++waits;
    EXPECT_EQ(waits, 127 + 59);
    EXPECT_FALSE(h.RunCharacterScriptCommand(3));
    EXPECT_FALSE(h.RunCharacterScriptCommand(9999)) << "an unknown command never blocks";
}

// The match level the story phases read, restored after the test.
struct LevelScope {
    explicit LevelScope(int32_t level) : saved(g_cpuLevel) { g_cpuLevel = level; }
    ~LevelScope() { g_cpuLevel = saved; }
    int32_t saved;
};

// Under the card-driven control each group of front cards declares its
// phase (770) and then runs its own phase moves from the story pose.
TEST(HovraStory, TheFrontCardStartsItsPhaseMoves) {
    struct Row {
        uint16_t card;
        std::vector<int16_t> moves;  // started in this order, after 770
    };
    const Row kRows[] = {
        {0, {710, 701, 711}}, {7, {720, 701, 720}}, {9, {730}}, {13, {740}}, {19, {750, 751, 701}},
    };
    for (const Row& r : kRows) {
        SampleWorld world;
        LevelScope level(0);
        Pair p;
        Hovra& h = *p.a;
        h.controlMode = 2;
        h.handCount = 1;
        h.hand.push_back(HandCard{r.card, 0, {}});
        h.SetAction(kActionStoryCardPhase);
        std::vector<int16_t> seen;
        std::vector<int16_t> giantSequences;
        const bool giant = r.card == 9;
        for (int t = 0; t < 3000 && (seen.size() < r.moves.size() + 1 || (giant && t < 1500));
             ++t) {
            h.UpdateCardDrivenControl();
            if (seen.empty() || seen.back() != h.actionId) {
                if (h.actionId != kActionStoryCardPhase && h.actionId != 0 && h.actionId != 10)
                    seen.push_back(h.actionId);
            }
            if (h.actionId == 730) giantSequences.push_back(h.sequenceIndex);
            Step(h);
            ASSERT_TRUE(std::isfinite(h.x) && std::isfinite(h.y)) << r.card;
        }
        std::vector<int16_t> expected = {770};
        expected.insert(expected.end(), r.moves.begin(), r.moves.end());
        seen.resize(std::min(seen.size(), expected.size()));
        EXPECT_EQ(seen, expected) << "front card " << r.card;
        if (giant) {
            // The control steers the giant into its walk or its jump, then
            // into one of its blows.
            const auto has = [&](int16_t s) {
                return std::find(giantSequences.begin(), giantSequences.end(), s) !=
                       giantSequences.end();
            };
            EXPECT_TRUE(has(2) || has(3));
            EXPECT_TRUE(has(7) || has(9));
        }
    }
}

// The phases by match level: the charge's length, the launchers of the
// throw (a second one the other way from level 2).
TEST(HovraStory, PhasesScaleWithTheMatchLevel) {
    struct Row {
        int32_t level;
        int chargeUpdates;
        size_t launchers;
    };
    for (const Row& r : {Row{0, 120, 1}, Row{1, 180, 1}, Row{2, 240, 2}, Row{3, 240, 2}}) {
        SampleWorld world;
        LevelScope level(r.level);
        Pair p;
        Hovra& h = *p.a;
        h.SetAction(710);
        while (h.sequenceIndex == 0) Step(h);
        EXPECT_EQ(Objects(h, 900, 0).size(), 1u) << "the vortex";
        int t = 0;
        while (h.sequenceIndex == 1 && t < 1000) {
            Step(h);
            ++t;
        }
        EXPECT_EQ(t, r.chargeUpdates) << "level " << r.level;

        h.objectManager->Clear();
        h.SetAction(720);
        RunWhile(h, 720);
        const auto launchers = Objects(h, 910, 9);
        ASSERT_EQ(launchers.size(), r.launchers) << "level " << r.level;
        if (r.launchers == 2) {
            EXPECT_EQ(launchers[0]->facing, -launchers[1]->facing);
        }
    }
}

// The spell's giant: each blow costs 45 of its timer; standing with the
// timer spent it shrinks and the form ends upright at normal size.
TEST(HovraGiant, BlowsCostTheTimerAndTheFormEndsUpright) {
    SampleWorld world;
    Pair p;
    Hovra& h = *p.a;
    h.SetAction(605);
    int t = 0;
    while (h.sequenceIndex == 0 && t++ < 200) Step(h);
    ASSERT_EQ(h.sequenceIndex, 1);
    const int16_t timer = h.damageHalvingTimer;
    EXPECT_GE(timer, 598) << "600 through the growth";
    EXPECT_EQ(h.scaleX, 1.0f);
    h.buttons[0] = 2;
    Step(h);
    EXPECT_EQ(h.sequenceIndex, 7);
    EXPECT_EQ(h.damageHalvingTimer, timer - 1 - 45);
    h.buttons[0] = 0;
    t = 0;
    while (h.sequenceIndex == 7 && t++ < 200) Step(h);
    EXPECT_EQ(h.sequenceIndex, 1) << "a blow's end returns to standing";
    EXPECT_FALSE(Objects(h, 855, 2).empty()) << "its smoke";

    h.damageHalvingTimer = 0;
    Step(h);
    EXPECT_EQ(h.sequenceIndex, 14);
    t = 0;
    while (h.actionId == 605 && t++ < 500) Step(h);
    EXPECT_EQ(h.actionId, 0);
    EXPECT_EQ(h.scaleX, 1.0f);
    EXPECT_EQ(h.scaleY, 1.0f);
}

// The homing flight turns by at most its level's limit an update, the short
// way round.
TEST(HovraStory, TheFlightTurnsByItsLimitTheShortWay) {
    for (int32_t level : {0, 3}) {
        SampleWorld world;
        LevelScope scope(level);
        Pair p;
        Hovra& h = *p.a;
        h.SetAction(740);
        int t = 0;
        while (h.floatWork1 != -1.0f && t++ < 500) Step(h);
        ASSERT_EQ(h.floatWork1, -1.0f);
        // Heading 170 and the target behind at -170: 20 degrees up the
        // short way round, not 340 down.
        h.floatWork3 = 170.0f;
        p.b->x = h.x - 1000.0f * h.facing;
        p.b->y = h.y + 1000.0f * std::tan(10.0f * 3.14159265f / 180.0f);
        Step(h);
        const float limit = level == 0 ? 0.8f : 1.5f;
        EXPECT_NEAR(h.floatWork3, 170.0f + limit, 1e-3f) << "level " << level;
    }
}

// The front card used from the hand starts its action: every skill card on
// the ground, the air forms of five of them, and every spell card with an
// action (the air takes spell 200 only).
TEST(HovraDecision, TheFrontCardStartsEverySkillAndSpellAction) {
    struct Case {
        uint16_t card;
        bool air;
        int16_t expected;
    };
    const Case kCases[] = {
        {100, false, 500}, {101, false, 520}, {102, false, 540}, {103, false, 560},
        {104, false, 505}, {105, false, 525}, {106, false, 545}, {107, false, 565},
        {108, false, 510}, {109, false, 530}, {110, false, 550}, {111, false, 570},
        {200, false, 600}, {201, false, 601}, {202, false, 602}, {203, false, 603},
        {204, false, 604}, {205, false, 605}, {206, false, 606}, {207, false, 607},
        {208, false, 608}, {212, false, 612}, {209, false, 0},   {101, true, 522},
        {102, true, 542},  {104, true, 507},  {106, true, 547},  {108, true, 512},
        {200, true, 650},  {100, true, 0},    {205, true, 0},
    };
    for (const Case& c : kCases) {
        SampleWorld world;
        Pair p;
        Hovra& h = *p.a;
        if (c.air) {
            h.SetAction(9);
            h.y = 200.0f;
        }
        const int16_t before = h.actionId;
        h.hand.assign(1, HandCard{c.card, 1, {}});
        h.handCount = 1;
        h.buttons[5] = 1;
        h.attackFrame->frameFlags |= CharacterEx::kFrameAcceptsActions;
        h.currentSequence->cancelLevel = 0;
        h.DecideAction();
        EXPECT_EQ(h.actionId, c.expected == 0 ? before : c.expected)
            << "card " << c.card << (c.air ? " in the air" : "");
    }
}

// Every sequence of the giant's and the story phases' objects, made while
// Hovra stands (so the ones tied to a phase let go at once), ends within a
// bound with finite numbers.
TEST(HovraObjects, EveryPhaseObjectSequenceEnds) {
    struct Row {
        int16_t id;
        int sequences;
    };
    const Row kRows[] = {{855, 9}, {900, 4}, {901, 4},  {910, 10}, {920, 3},
                         {921, 6}, {930, 5}, {940, 19}, {999, 2}};
    for (const Row& r : kRows) {
        for (int seq = 0; seq < r.sequences; ++seq) {
            SampleWorld world;
            Pair p;
            Hovra& h = *p.a;
            h.x = 640.0f;
            Spawn(h, r.id, 640.0f, 150.0f, {30.0f, 5.0f, static_cast<float>(seq), 60.0f});
            int t = 0;
            for (; t < 3000 && !h.objectManager->GetObjectList().empty(); ++t) {
                Step(h);
                for (const CharacterObject* o : h.objectManager->GetObjectList())
                    ASSERT_TRUE(std::isfinite(o->x) && std::isfinite(o->y) &&
                                std::isfinite(o->scaleX))
                        << r.id << " sequence " << seq;
            }
            EXPECT_LT(t, 3000) << "object " << r.id << " sequence " << seq;
        }
    }
}

}  // namespace
