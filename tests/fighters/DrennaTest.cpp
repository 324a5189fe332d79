// Drenna's rules on the synthetic test pattern (BexlaWorld.h's world): the
// round reset and guard flash of her prologue, the input decision's button
// rules, the knife throws, the knives' reactions, the card-driven walker and
// her script commands; on her sample pattern, the invariants of every
// action and object id she uses.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/MathUtil.h"
#include "tests/fighters/DrennaWorld.h"

namespace {

using drennatest::Objects;
using drennatest::Pair;

void Step(Drenna& f) {
    f.Update();
    f.ApplyMovement();
    f.SettleStatus();
    f.CountDownTimers();
    f.objectManager->Update();
}

TEST(DrennaRound, ResetClearsHerFieldsAndSetsTheShadow) {
    bexlatest::World world;
    Pair p;
    Drenna& d = *p.a;
    d.timeStopTimer = d.slowTimeTimer = d.holdTimer = 7;
    d.queuedObjectCount = 3;
    d.queuedObjectRelease = 1;
    d.ResetForRound();
    EXPECT_EQ(d.timeStopTimer | d.slowTimeTimer | d.holdTimer | d.queuedObjectCount, 0);
    EXPECT_EQ(d.queuedObjectRelease, 0);
    EXPECT_FLOAT_EQ(d.shadowOffset, -6.0f);
}

TEST(DrennaPrologue, OneGuardFlashPerGuardChainThatFollowsTheGuardPose) {
    bexlatest::World world;
    Pair p;
    Drenna& d = *p.a;
    d.SetAction(150);
    Step(d);
    ASSERT_EQ(Objects(d, 998).size(), 1u);
    EXPECT_FLOAT_EQ(Objects(d, 998)[0]->x, d.x + 57.0f);
    EXPECT_FLOAT_EQ(Objects(d, 998)[0]->y, d.y + 94.0f);
    d.SetAction(155);
    Step(d);
    ASSERT_EQ(Objects(d, 998).size(), 1u) << "the latch holds through the chain";
    EXPECT_FLOAT_EQ(Objects(d, 998)[0]->y, d.y + 60.0f);
    d.SetAction(0);
    Step(d);
    EXPECT_EQ(d.GuardLatch(), 0) << "leaving the guards clears the latch";
    d.SetAction(158);
    d.Update();
    EXPECT_EQ(Objects(d, 998).size(), 2u) << "the next guard makes a new one";
}

TEST(DrennaDecision, ButtonRulesTable) {
    struct Case {
        const char* name;
        std::function<void(Drenna&)> set;
        int16_t expected;
    };
    const Case cases[] = {
        {"A held: not on the first frame", [](Drenna& d) { d.buttons[0] = 1; }, 0},
        {"A held: the second frame", [](Drenna& d) { d.buttons[0] = 2; }, 301},
        {"A tap released", [](Drenna& d) { d.releasedButtons[0] = 1; }, 301},
        {"A near the opponent",
         [](Drenna& d) {
             d.target->x = d.x + 60.0f;
             d.buttons[0] = 2;
         },
         300},
        {"A forward", [](Drenna& d) { d.buttons[0] = 2, d.stickX = 1; }, 302},
        {"A down-forward", [](Drenna& d) { d.buttons[0] = 2, d.stickX = 1, d.stickY = 1; }, 304},
        {"A down", [](Drenna& d) { d.buttons[0] = 2, d.stickY = 1; }, 303},
        {"A back", [](Drenna& d) { d.buttons[0] = 2, d.stickX = -1; }, 330},
        {"A in the forward dash",
         [](Drenna& d) {
             d.SetAction(200);
             d.buttons[0] = 2;
             d.stickX = 1;
         },
         305},
        {"B without an orb", [](Drenna& d) { d.spirit = 0, d.buttons[1] = 2; }, 0},
        {"B with an orb", [](Drenna& d) { d.spirit = 200, d.buttons[1] = 2; }, 400},
        {"B forward with an orb", [](Drenna& d) { d.buttons[1] = 2, d.stickX = 1; }, 401},
        {"B down with an orb", [](Drenna& d) { d.buttons[1] = 2, d.stickY = 1; }, 402},
        {"B forward without an orb skips to C (nothing)",
         [](Drenna& d) {
             d.spirit = 0;
             d.buttons[1] = 2;
             d.stickX = 1;
         },
         0},
        {"B in the dash needs no spirit",
         [](Drenna& d) {
             d.SetAction(200);
             d.spirit = 0;
             d.buttons[1] = 2;
             d.stickX = 1;
         },
         408},
        {"C in the dash needs no spirit",
         [](Drenna& d) {
             d.SetAction(200);
             d.spirit = 0;
             d.buttons[2] = 2;
             d.stickX = 1;
         },
         418},
        {"C", [](Drenna& d) { d.buttons[2] = 2; }, 410},
        {"C forward", [](Drenna& d) { d.buttons[2] = 2, d.stickX = 1; }, 411},
        {"C down", [](Drenna& d) { d.buttons[2] = 2, d.stickY = 1; }, 412},
        {"air A up", [](Drenna& d) { d.y = 200.0f, d.buttons[0] = 2, d.stickY = -1; }, 309},
        {"air A down", [](Drenna& d) { d.y = 200.0f, d.buttons[0] = 2, d.stickY = 1; }, 308},
        {"air A forward", [](Drenna& d) { d.y = 200.0f, d.buttons[0] = 2, d.stickX = 1; }, 307},
        {"air B down", [](Drenna& d) { d.y = 200.0f, d.buttons[1] = 2, d.stickY = 1; }, 406},
        {"air B", [](Drenna& d) { d.y = 200.0f, d.buttons[1] = 2; }, 404},
        {"air C down", [](Drenna& d) { d.y = 200.0f, d.buttons[2] = 2, d.stickY = 1; }, 416},
        {"air C forward", [](Drenna& d) { d.y = 200.0f, d.buttons[2] = 2, d.stickX = 1; }, 415},
        {"air C", [](Drenna& d) { d.y = 200.0f, d.buttons[2] = 2; }, 414},
        {"a story request opens the action", [](Drenna& d) { d.specialCommandBits = 750; }, 750},
        {"the input lock stops the attacks",
         [](Drenna& d) {
             d.inputLockTimer = 5;
             d.buttons[0] = 2;
         },
         0},
    };
    const bexlatest::SharedPatterns shared;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bexlatest::World world;
        Pair p;
        Drenna& d = *p.a;
        d.spirit = 1000;
        c.set(d);
        d.DecideAction();
        EXPECT_EQ(d.actionId, c.expected);
    }
}

TEST(DrennaDecision, TheChainWalksOnlyAfterAConnectingStep) {
    bexlatest::World world;
    Pair p;
    Drenna& d = *p.a;
    d.target->x = d.x + 60.0f;
    d.SetAction(300);
    d.buttons[0] = 2;
    d.contactState = 0;
    d.DecideAction();
    EXPECT_EQ(d.actionId, 300) << "a whiffing 300 does not chain";
    for (int16_t next : {320, 321, 322}) {
        d.contactState = 1;
        d.DecideAction();
        EXPECT_EQ(d.actionId, next);
    }
}

TEST(DrennaThrows, GroundVolleyAimsAtTheOpponentAndTurnsTheFanDownward) {
    bexlatest::World world;
    Pair p;
    Drenna& d = *p.a;
    p.b->y = 0.0f;
    d.spirit = 1000;
    d.SetAction(400);
    d.HoldFlag() = 0;
    std::vector<float> angles;
    for (int k = 0; k < 40 && d.actionId == 400; ++k) {
        const size_t before = Objects(d, 800, 0).size();
        d.Update();
        const auto knives = Objects(d, 800, 0);
        for (size_t i = before; i < knives.size(); ++i)
            angles.push_back(knives[i]->ParameterFloat(0));
    }
    // The opponent straight ahead: aim 0, the first fan at -9, -4, +1, each
    // further one 2 degrees lower; five volleys in the uncharged sequence.
    ASSERT_GE(angles.size(), 6u);
    EXPECT_FLOAT_EQ(angles[0], -9.0f);
    EXPECT_FLOAT_EQ(angles[1], -4.0f);
    EXPECT_FLOAT_EQ(angles[2], 1.0f);
    EXPECT_FLOAT_EQ(angles[3], -7.0f);
    EXPECT_LE(angles.size(), 15u);
    EXPECT_EQ(angles.size() % 3, 0u);
}

TEST(DrennaThrows, AimIsClampedIntoEachAttacksRange) {
    struct Case {
        int16_t action;
        float opponentY;
        float expected;
    };
    // 401 aims upward even at an opponent below; 406 downward at one level.
    const Case cases[] = {{401, -300.0f, -20.0f}, {406, 0.0f, 40.0f}, {400, 2000.0f, -20.0f}};
    for (const Case& c : cases) {
        bexlatest::World world;
        Pair p;
        Drenna& d = *p.a;
        d.spirit = 1000;
        p.b->y = c.opponentY;
        if (c.action == 406) d.y = 0.0f;
        d.SetAction(c.action);
        d.HoldFlag() = 0;
        for (int k = 0; k < 12 && d.actionWork1 == 0; ++k) d.Update();
        EXPECT_FLOAT_EQ(d.floatWork3, c.expected) << c.action;
    }
}

TEST(DrennaKnives, StruckKnifeFadesAGuardedOneSpinsAway) {
    bexlatest::World world;
    Pair p;
    Drenna& d = *p.a;
    const int32_t values[3] = {FloatParameter(0.0f), FloatParameter(5.0f), FloatParameter(0.0f)};
    CharacterObject* struck = d.SpawnObject(800, 600.0f, 100.0f, 1, 1, values, 3);
    CharacterObject* guarded = d.SpawnObject(800, 600.0f, 100.0f, 1, 1, values, 3);
    ASSERT_TRUE(struck && guarded);
    struck->contactState = 1;
    guarded->contactState = 2;
    d.objectManager->Update();
    EXPECT_EQ(struck->frameIndex, 1);
    EXPECT_EQ(guarded->frameIndex, 2);
    EXPECT_GT(guarded->speedY, 0.0f) << "kicked upward";
    const uint8_t alpha = struck->Alpha();
    d.objectManager->Update();
    EXPECT_EQ(struck->Alpha(), alpha - 15);
}

TEST(DrennaKnives, SpentBouncingKnifeFadesThroughItsValueAndEnds) {
    drennatest::SampleWorld world;  // a flight frame long enough to fade in
    Pair p;
    Drenna& d = *p.a;
    const int32_t values[3] = {FloatParameter(0.0f), FloatParameter(0.5f), FloatParameter(0.0f)};
    CharacterObject* k = d.SpawnObject(803, 600.0f, 300.0f, 1, 1, values, 3);
    ASSERT_TRUE(k);
    k->remainingHits = 0;
    int updates = 0;
    while (!Objects(d, 803, 0).empty() && updates < 40) {
        d.objectManager->Update();
        ++updates;
    }
    EXPECT_EQ(updates, 13) << "255 falls by 20 to -5 on the 13th update";
}

TEST(DrennaBackdrop, FadesInWhileItsTimerRunsAndOutAfter) {
    bexlatest::World world;
    Pair p;
    Drenna& d = *p.a;
    const int32_t zeros[3] = {};
    d.timeStopTimer = 100;
    CharacterObject* b = d.SpawnObject(854, 640.0f, 480.0f, 1, -2, zeros, 3);
    ASSERT_TRUE(b);
    std::vector<int> alphas;
    for (int k = 0; k < 10; ++k) {
        d.objectManager->Update();
        alphas.push_back(b->Alpha());
    }
    EXPECT_EQ(alphas[0], 25);
    EXPECT_EQ(alphas[8], 225);
    EXPECT_EQ(alphas[9], 255);
    d.timeStopTimer = 0;
    int updates = 0;
    while (!Objects(d, 854).empty() && updates < 100) {
        d.objectManager->Update();
        ++updates;
    }
    EXPECT_EQ(updates, 26);
}

TEST(DrennaCardDriven, WalkerWithItsBackToTheWallWalksForwardWithoutTheChoice) {
    bexlatest::World world;
    Pair p;
    Drenna& d = *p.a;
    d.controlMode = 2;
    d.hand.push_back(HandCard{});
    d.hand.front().id = 0;
    d.handCount = 1;
    d.x = 150.0f;
    d.facing = 1;
    d.fighterCounters[3] = 2;
    d.SetAction(kActionStoryCardPhase);
    SeedRandom(11);
    d.UpdateCardDrivenControl();
    const uint32_t next = RandomUInt32();
    SeedRandom(11);
    const uint32_t timerDraw = RandomInt(60);
    EXPECT_EQ(RandomUInt32(), next) << "one draw: the timer";
    EXPECT_EQ(d.actionId, 705);
    EXPECT_EQ(d.fighterCounters[2], static_cast<int16_t>(timerDraw + 60));
    EXPECT_FLOAT_EQ(d.scriptWalkSpeed1, 6.0f);
}

TEST(DrennaCardDriven, EmptyHandOnlyCountsDownAndClearsTheInput) {
    bexlatest::World world;
    Pair p;
    Drenna& d = *p.a;
    d.controlMode = 2;
    d.fighterCounters[2] = 5;
    d.buttons[0] = 3;
    d.stickX = 4;
    d.UpdateCardDrivenControl();
    EXPECT_EQ(d.fighterCounters[2], 4);
    EXPECT_EQ(d.buttons[0], 0);
    EXPECT_EQ(d.stickX, 0);
    EXPECT_EQ(d.actionId, 0);
}

TEST(DrennaScript, CommandsWaitAndPlace) {
    bexlatest::World world;
    Pair p;
    Drenna& d = *p.a;
    d.SetAction(10);
    EXPECT_TRUE(d.RunCharacterScriptCommand(7)) << "waits until she stands";
    d.SetAction(0);
    EXPECT_FALSE(d.RunCharacterScriptCommand(7));
    EXPECT_TRUE(d.RunCharacterScriptCommand(4242)) << "an unknown command keeps waiting";
    EXPECT_FALSE(d.RunCharacterScriptCommand(101));
    EXPECT_EQ(d.actionId, 798);
    EXPECT_FLOAT_EQ(d.x, 800.0f);
    EXPECT_FALSE(d.RunCharacterScriptCommand(50));
    EXPECT_EQ(d.actionId, 797);
    EXPECT_FLOAT_EQ(d.speedX, 15.0f);
    d.actionWork3 = 0;
    EXPECT_TRUE(d.RunCharacterScriptCommand(107)) << "107 is not one of hers";
    EXPECT_EQ(d.actionWork3, 0);
}

// On the sample pattern: every action she starts comes back to a resting
// action, and no position turns into a NaN; every object id ends.
TEST(DrennaInvariants, EveryActionRestsAndEveryObjectEnds) {
    const int16_t actions[] = {
        1,   3,   4,   5,   6,   7,   8,   9,   10,  197, 198, 199, 200, 201, 202, 203, 204,
        208, 209, 210, 211, 212, 214, 215, 220, 222, 223, 224, 225, 226, 300, 301, 302, 303,
        304, 305, 306, 307, 308, 309, 320, 321, 322, 330, 400, 401, 402, 404, 406, 408, 410,
        411, 412, 414, 415, 416, 418, 500, 501, 502, 503, 505, 506, 510, 511, 520, 521, 525,
        526, 530, 531, 540, 541, 542, 543, 545, 546, 547, 548, 550, 551, 552, 553, 560, 561,
        562, 563, 565, 566, 567, 568, 570, 571, 599, 600, 601, 603, 604, 606, 609, 612, 656,
        695, 696, 707, 708, 710, 711, 720, 721, 722, 730, 740, 770, 795, 797, 798};
    for (int16_t id : actions) {
        for (int8_t f : {int8_t{1}, int8_t{-1}}) {
            drennatest::SampleWorld world;
            Pair p;
            Drenna& d = *p.a;
            d.spirit = 1000;
            d.facing = f;
            d.buttons[3] = 0;
            if (id >= 306 && id <= 309) d.y = 150.0f;
            if (id == 404 || id == 406 || (id >= 414 && id <= 416) || id == 656) d.y = 150.0f;
            const bool airSkill = id == 502 || id == 503 || id == 542 || id == 543 ||
                                  (id >= 547 && id <= 548) || id == 552 || id == 553 || id == 562 ||
                                  id == 563 || id == 567 || id == 568;
            if (airSkill) d.y = 150.0f;
            // Every version of every skill at its highest level.
            for (int slot = 0; slot < 12; ++slot) d.bonusTable[slot] = 4;
            d.scriptJumpSpeedY = 12.0f;
            d.scriptJumpGravity = 0.5f;
            d.SetAction(id);
            int k = 0;
            for (; k < 3000; ++k) {
                drennatest::Frame(d, *p.b);
                ASSERT_FALSE(std::isnan(d.x) || std::isnan(d.y)) << id;
                const int16_t a = d.actionId;
                if (a == 0 || a == 2 || a == kActionStoryCardPhase || (a == 9 && id != 9)) break;
            }
            EXPECT_LT(k, 3000) << "action " << id << " facing " << int(f);
            // Objects end by themselves once their owner stands.
            int left = 0;
            for (left = 0; left < 3000 && !d.objectManager->GetObjectList().empty(); ++left)
                drennatest::Frame(d, *p.b);
            EXPECT_TRUE(d.objectManager->GetObjectList().empty())
                << "objects of " << id << " still alive";
        }
    }
}

}  // namespace

namespace {

// Every action, object and trail id her code starts or draws has sequences
// in her sample pattern (a missing one would stand still on a blank frame).
TEST(DrennaSampleData, EveryIdHerCodeUsesHasSequences) {
    drennatest::SampleWorld world;
    const int16_t ids[] = {
        0,   1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  197, 198, 199, 200, 201, 202,
        203, 204, 208, 209, 210, 211, 212, 214, 215, 220, 222, 223, 224, 225, 226, 300, 301,
        302, 303, 304, 305, 306, 307, 308, 309, 320, 321, 322, 330, 400, 401, 402, 404, 406,
        408, 410, 411, 412, 414, 415, 416, 418, 500, 501, 502, 503, 505, 506, 510, 511, 520,
        521, 525, 526, 530, 531, 540, 541, 542, 543, 545, 546, 547, 548, 550, 551, 552, 553,
        560, 561, 562, 563, 565, 566, 567, 568, 570, 571, 599, 600, 601, 603, 604, 606, 609,
        656, 710, 711, 722, 730, 740, 770, 795, 797, 707, 708, 798, 139, 800, 801, 802, 803,
        807, 810, 811, 812, 813, 815, 816, 817, 818, 820, 821, 822, 823, 849, 850, 851, 853,
        854, 856, 859, 900, 901, 920, 930, 990, 994, 998, 999, 695, 696, 720, 721, 612, 862};
    for (int16_t id : ids) EXPECT_TRUE(g_commonPatterns.map.count(id) > 0) << id;
}

}  // namespace
