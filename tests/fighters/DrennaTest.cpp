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

CharacterObject* SpawnKnife(Drenna& d, int16_t id, float sx, float sy, float p0, float p1) {
    const int32_t values[3] = {FloatParameter(p0), FloatParameter(p1), FloatParameter(0.0f)};
    return d.SpawnObject(id, sx, sy, d.facing, 1, values, 3);
}

// The homing knife spins and slows for its wind-up frame, then turns onto
// the opponent at once, speeds up, and leaves one standing afterimage per
// update of its flight.
TEST(DrennaKnives, HomingKnifeWindsUpThenTurnsOntoTheOpponentLeavingAfterimages) {
    bexlatest::World world;  // one-tick frames: frame 0 winds up, frame 1 flies
    Pair p;
    Drenna& d = *p.a;
    CharacterObject* k = SpawnKnife(d, 804, 500.0f, 300.0f, -90.0f, 4.0f);
    CharacterObject* slow = SpawnKnife(d, 804, 500.0f, 500.0f, 0.0f, 1.0f);
    ASSERT_TRUE(k && slow);
    d.objectManager->Update();
    EXPECT_FLOAT_EQ(k->rotationZ, -120.0f);
    EXPECT_FLOAT_EQ(k->ParameterFloat(1), 1.5f);
    EXPECT_NEAR(k->y, 301.5f, 1e-4f) << "it drifts up its first angle";
    EXPECT_FLOAT_EQ(slow->ParameterFloat(1), 0.0f) << "the wind-up never reverses it";
    EXPECT_TRUE(Objects(d, 804, 2).empty()) << "no afterimage during the wind-up";

    const float aimed = -Atan2Deg(p.b->y + 100.0f - k->y, p.b->x - k->x);
    d.objectManager->Update();
    EXPECT_NEAR(k->ParameterFloat(0), aimed, 1e-3f) << "a limit of 180 turns it at once";
    EXPECT_FLOAT_EQ(k->rotationZ, k->ParameterFloat(0));
    EXPECT_FLOAT_EQ(k->ParameterFloat(1), 4.0f);
    EXPECT_NEAR(k->speedX, CosDeg(aimed) * 4.0f, 1e-4f);
    EXPECT_NE(k->trail, nullptr);
    std::vector<CharacterObject*> images;
    for (CharacterObject* o : Objects(d, 804, 2))
        if (o->x == k->x && o->y == k->y) images.push_back(o);
    ASSERT_EQ(images.size(), 1u) << "one at each knife's new position";
    EXPECT_FLOAT_EQ(images[0]->ParameterFloat(0), k->ParameterFloat(0));
    EXPECT_EQ(images[0]->layer, -1);
    const float imageX = images[0]->x, imageY = images[0]->y;

    d.objectManager->Update();
    EXPECT_NE(k->x, imageX);
    EXPECT_FLOAT_EQ(images[0]->x, imageX) << "an afterimage stands";
    EXPECT_FLOAT_EQ(images[0]->y, imageY);
}

// Contacts in flight: 804 on its flight frame, 805 once launched. A graze
// gives the hit back; another contact rearms a knife with hits left and
// bursts (804) or fades (805) a spent one; an overpowered knife ends; a
// knife ends when its owner is hit, its afterimages stay.
TEST(DrennaKnives, HomingAndLaunchedKnivesReactToContactsAndOwnerHits) {
    struct Case {
        int16_t id;
        int8_t contact;
        int16_t hits;
        int16_t ownerAction;
        int16_t sequence;  // -1: it ended
        int16_t hitsAfter;
    };
    const Case cases[] = {
        {804, 6, 0, 0, 0, 1},   {804, 1, 0, 0, 1, 0},   {804, 2, 1, 0, 0, 1},
        {804, 5, 1, 0, -1, 0},  {804, 0, 1, 60, -1, 0}, {805, 6, 0, 540, 1, 1},
        {805, 1, 0, 540, 2, 0}, {805, 2, 1, 540, 1, 1}, {805, 5, 1, 540, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " contact " << int(c.contact) << " hits "
                                        << c.hits << " owner " << c.ownerAction);
        bexlatest::World world;
        Pair p;
        Drenna& d = *p.a;
        d.actionId = 540;
        CharacterObject* k = SpawnKnife(d, c.id, 500.0f, 200.0f, 0.0f, 5.0f);
        ASSERT_TRUE(k);
        d.objectManager->Update();  // 804 winds up; 805 is held out
        if (c.id == 805) {
            d.sequenceIndex = 2;  // her launch
            d.objectManager->Update();
            ASSERT_EQ(k->sequenceIndex, 1);
        }
        const size_t images = Objects(d, c.id, c.id == 804 ? 2 : 3).size();
        d.actionId = c.ownerAction;
        k->contactState = c.contact;
        k->remainingHits = c.hits;
        d.objectManager->Update();
        if (c.sequence < 0) {
            EXPECT_EQ(Objects(d, c.id, c.id == 804 ? 0 : 1).size(), 0u);
            EXPECT_EQ(Objects(d, c.id, c.id == 804 ? 2 : 3).size(), images)
                << "afterimages outlive it";
            continue;
        }
        EXPECT_EQ(k->sequenceIndex, c.sequence);
        EXPECT_EQ(k->remainingHits, c.hitsAfter);
        if (c.sequence == 1 && c.id == 804) {
            EXPECT_FLOAT_EQ(k->scaleX, 2.0f) << "the burst starts at twice its size";
            d.objectManager->Update();
            EXPECT_FLOAT_EQ(k->scaleX, 2.1f);
            EXPECT_FLOAT_EQ(k->scaleY, 1.3f);
        } else if (c.sequence == (c.id == 804 ? 0 : 1)) {
            EXPECT_EQ(k->contactState, 0) << "still in flight, rearmed";
        }
    }
}

TEST(DrennaKnives, HomingKnifeThatRunsOutOfItsFlightEndsWithoutBursting) {
    bexlatest::World world;  // ten one-tick frames in sequence 0
    Pair p;
    Drenna& d = *p.a;
    ASSERT_TRUE(SpawnKnife(d, 804, 500.0f, 200.0f, 0.0f, 0.0f));
    p.b->x = 5000.0f;  // far off: it flies without meeting anything
    for (int k = 0; k < 10; ++k) d.objectManager->Update();
    EXPECT_TRUE(Objects(d, 804, 0).empty());
    EXPECT_TRUE(Objects(d, 804, 1).empty()) << "no burst";
}

// Held before her at 25, 45, 60, 70 and 75 along its angle and 130 up, with
// an afterimage every update; launched when her 540 reaches sequence 2; if
// she leaves 540 first it fades where it is. Mirrored for facing left.
TEST(DrennaKnives, PushedOutKnifeIsHeldThenLaunchedOrDropped) {
    for (int8_t f : {int8_t{1}, int8_t{-1}}) {
        for (bool launch : {true, false}) {
            SCOPED_TRACE(testing::Message() << "facing " << int(f) << " launch " << launch);
            bexlatest::World world;
            Pair p;
            Drenna& d = *p.a;
            d.facing = f;
            d.actionId = 540;
            d.sequenceIndex = 0;
            CharacterObject* k = SpawnKnife(d, 805, d.x, d.y, 30.0f, 10.0f);
            ASSERT_TRUE(k);
            for (float distance : {25.0f, 45.0f, 60.0f, 70.0f, 75.0f, 75.0f}) {
                d.objectManager->Update();
                EXPECT_NEAR(k->x, d.x + f * distance * CosDeg(30.0f), 1e-3f) << distance;
                EXPECT_NEAR(k->y, d.y - distance * SinDeg(30.0f) + 130.0f, 1e-3f);
            }
            EXPECT_EQ(Objects(d, 805, 3).size(), 6u) << "one afterimage per update";
            const float heldX = k->x, heldY = k->y;
            if (launch)
                d.sequenceIndex = 2;
            else
                d.actionId = 0;
            d.objectManager->Update();
            EXPECT_EQ(k->sequenceIndex, launch ? 1 : 2);
            EXPECT_EQ(k->trail != nullptr, launch);
            const uint8_t alpha = k->Alpha();
            d.objectManager->Update();
            if (launch) {
                EXPECT_NEAR(k->x, heldX + f * CosDeg(30.0f) * 10.0f, 1e-3f);
                EXPECT_NEAR(k->y, heldY - SinDeg(30.0f) * 10.0f, 1e-3f);
                EXPECT_FLOAT_EQ(k->ParameterFloat(1), 11.0f) << "it speeds up";
            } else {
                EXPECT_FLOAT_EQ(k->x, heldX) << "it never flies";
                EXPECT_EQ(k->Alpha(), alpha - 10);
            }
        }
    }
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
            // Every version of every skill at its highest level (the skill
            // levels: the status pass writes the table from them).
            for (int slot = 0; slot < 12; ++slot) d.skillLevels[slot] = d.bonusTable[slot] = 4;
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
            // Objects end by themselves once their owner stands; the
            // scatter's marks 807 stay until the round ends.
            auto lasting = [&] {
                size_t n = 0;
                for (CharacterObject* o : d.objectManager->GetObjectList()) n += o->actionId != 807;
                return n;
            };
            for (int left = 0; left < 3000 && lasting() != 0; ++left) drennatest::Frame(d, *p.b);
            EXPECT_EQ(lasting(), 0u) << "objects of " << id << " still alive";
        }
    }
}

}  // namespace

namespace {

// On her sample pattern the homing knife and the pushed-out knife (held,
// launched, dropped) play out, and they and their afterimages end.
TEST(DrennaInvariants, HomingAndPushedKnivesEndOnTheSamplePattern) {
    for (int8_t f : {int8_t{1}, int8_t{-1}}) {
        for (bool launch : {true, false}) {
            SCOPED_TRACE(testing::Message() << "facing " << int(f) << " launch " << launch);
            drennatest::SampleWorld world;
            Pair p;
            Drenna& d = *p.a;
            d.facing = f;
            p.b->x = d.x + f * 400.0f;
            d.actionId = 540;
            const int32_t values[3] = {FloatParameter(10.0f), FloatParameter(4.0f),
                                       FloatParameter(0.0f)};
            for (int16_t id : {int16_t{804}, int16_t{805}})
                ASSERT_TRUE(d.SpawnObject(id, d.x, d.y + 100.0f, f, 1, values, 3));
            bool launched = false, homed = false;
            int k = 0;
            for (; k < 600 && !d.objectManager->GetObjectList().empty(); ++k) {
                if (k == 10) (launch ? d.sequenceIndex : d.actionId) = launch ? 2 : 0;
                d.objectManager->Update();
                launched |= !Objects(d, 805, 1).empty();
                homed |= !Objects(d, 804, 2).empty();
                for (CharacterObject* o : d.objectManager->GetObjectList())
                    ASSERT_FALSE(std::isnan(o->x) || std::isnan(o->y));
            }
            EXPECT_LT(k, 600) << "objects left";
            EXPECT_EQ(launched, launch);
            EXPECT_TRUE(homed) << "the homing knife reached its flight";
        }
    }
}

// Every action, object and trail id her code starts or draws has sequences
// in her sample pattern (a missing one would stand still on a blank frame).
TEST(DrennaSampleData, EveryIdHerCodeUsesHasSequences) {
    drennatest::SampleWorld world;
    const int16_t ids[] = {
        0,   1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  197, 198, 199, 200, 201, 202, 203,
        204, 208, 209, 210, 211, 212, 214, 215, 220, 222, 223, 224, 225, 226, 300, 301, 302, 303,
        304, 305, 306, 307, 308, 309, 320, 321, 322, 330, 400, 401, 402, 404, 406, 408, 410, 411,
        412, 414, 415, 416, 418, 500, 501, 502, 503, 505, 506, 510, 511, 520, 521, 525, 526, 530,
        531, 540, 541, 542, 543, 545, 546, 547, 548, 550, 551, 552, 553, 560, 561, 562, 563, 565,
        566, 567, 568, 570, 571, 599, 600, 601, 603, 604, 606, 609, 656, 710, 711, 722, 730, 740,
        770, 795, 797, 707, 708, 798, 139, 800, 801, 802, 803, 804, 805, 807, 810, 811, 812, 813,
        815, 816, 817, 818, 820, 821, 822, 823, 849, 850, 851, 853, 854, 856, 859, 900, 901, 920,
        930, 990, 994, 998, 999, 695, 696, 720, 721, 612, 862};
    for (int16_t id : ids) EXPECT_TRUE(g_commonPatterns.map.count(id) > 0) << id;
}

}  // namespace
