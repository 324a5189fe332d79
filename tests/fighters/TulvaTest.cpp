// Tulva: the class, the prologue, movement, the built attacks and objects,
// the decision, the card-driven control and the script commands on the
// sample pattern.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/battle/BattleCamera.h"
#include "tests/fighters/TulvaWorld.h"

namespace {

using tulvatest::Pair;
using tulvatest::RunWhile;
using tulvatest::SampleWorld;
using tulvatest::Step;

TEST(TulvaClass, TheRoundResetClearsTheOwnFieldsAndKeepsTheShadow) {
    SampleWorld world;
    Pair p;
    Tulva& a = *p.a;
    EXPECT_EQ(a.shadowOffset, -6.0f);
    a.patternTicks = a.burstShots = a.burstTicks = 5;
    a.evadeTimer = a.reversalTimer = a.sceneTint = 7;
    a.stageOffsetY = 300.0f;
    a.ResetForRound();
    EXPECT_EQ(a.patternTicks + a.burstShots + a.burstTicks, 0);
    EXPECT_EQ(a.evadeTimer + a.reversalTimer + a.sceneTint, 0);
    EXPECT_EQ(a.stageOffsetY, 0.0f);
    EXPECT_EQ(a.shadowOffset, -6.0f);
}

// The timers run in frozen frames too, and a knock-out stops them: the evade
// state by Tulva's own 0, the reversal by the opponent's 0 (her own only
// below 0); the reversal pulses in the added-colour mode, which ends with it.
TEST(TulvaClass, TheOwnTimersStopAtAKnockOutAndThePulseEndsWithTheReversal) {
    struct Case {
        int32_t own, other;
        int16_t evade, reversal;  // after one update from 100 and 100
    };
    const Case kCases[] = {
        {100, 100, 99, 99}, {0, 100, 0, 99}, {-1, 100, 0, 0}, {100, 0, 99, 0}, {100, -1, 0, 0}};
    for (const Case& c : kCases) {
        SampleWorld world;
        Pair p;
        Tulva& a = *p.a;
        a.health = c.own;
        p.b->health = c.other;
        a.evadeTimer = a.reversalTimer = 100;
        a.hitStop = 3;
        a.Update();
        EXPECT_EQ(a.evadeTimer, c.evade) << c.own << " " << c.other;
        EXPECT_EQ(a.reversalTimer, c.reversal) << c.own << " " << c.other;
    }
    SampleWorld world;
    Pair p;
    Tulva& a = *p.a;
    a.reversalTimer = 1;
    a.Update();
    EXPECT_EQ(a.colorMode, kColorModeSolid);
    EXPECT_EQ(a.tintRed, static_cast<uint8_t>(
                             std::trunc(64.0f - 64.0f * std::cos(8.0f * 3.14159265f / 180.0f))));
    a.Update();
    EXPECT_EQ(a.colorMode, kColorModePlain) << "the next update after the state ends";
    a.reversalTimer = 5;
    a.card17Timer = 10;
    a.Update();
    EXPECT_EQ(a.colorMode, kColorModePlain) << "a colour card owns the colour";
}

TEST(TulvaClass, AGuardPutsUpOneFlashAtItsHeightUntilTheFlashFades) {
    SampleWorld world;
    Pair p;
    Tulva& a = *p.a;
    a.SetAction(154);
    a.hitStop = 2;
    a.Update();
    auto flashes = sampleworld::Objects(a, 998);
    ASSERT_EQ(flashes.size(), 1u) << "made in hit stop too";
    EXPECT_EQ(flashes[0]->x, a.x + 58.0f);
    EXPECT_EQ(flashes[0]->y, a.y + 87.0f);
    a.Update();
    EXPECT_EQ(sampleworld::Objects(a, 998).size(), 1u) << "one per guard";
    int t = 0;
    while (a.GuardLatch() != 0 && t < 100) {
        a.objectManager->Update();
        ++t;
    }
    EXPECT_LT(t, 100) << "entering its fade the flash frees the latch";
    for (t = 0; t < 100 && !sampleworld::Objects(a, 998).empty(); ++t) a.objectManager->Update();
    EXPECT_LT(t, 100);
}

bool InAir(int16_t id) {
    return (id >= 6 && id <= 9) || (id >= 202 && id <= 203) || id == 214 || id == 217 ||
           id == 225 || id == 226 || (id >= 306 && id <= 309) || id == 404 || id == 406 ||
           id == 409 || (id >= 414 && id <= 417);
}

// Every built action reaches a resting action, with finite numbers, and the
// objects it made leave the pool; facing -1 mirrors +1.
TEST(TulvaActions, EveryBuiltActionComesToRestAndItsObjectsEnd) {
    const std::vector<int16_t> movement = {0,   1,   2,   3,   6,   7,   8,   9,   10,  197, 198,
                                           199, 200, 201, 202, 203, 204, 208, 209, 210, 211, 212,
                                           214, 215, 217, 220, 221, 222, 223, 224, 225, 226};
    std::vector<int16_t> all = movement;
    // The card moves rest in their own ways (TulvaCardMoves).
    for (int16_t id = 300; id < 500; ++id)
        if (Tulva::Built(id)) all.push_back(id);
    for (int16_t id : all) {
        float endX[2] = {};
        for (int side = 0; side < 2; ++side) {
            SampleWorld world;
            Pair p;
            Tulva& a = *p.a;
            a.facing = side == 0 ? 1 : -1;
            a.x = 640.0f;
            a.spirit = 1000;
            a.buttons[1] = a.buttons[2] = 5;  // the shots held through their charge
            p.b->x = a.x + 300.0f * a.facing;
            p.b->facing = static_cast<int8_t>(-a.facing);
            if (InAir(id)) a.y = 200.0f;
            a.SetAction(id);
            int t = 0;
            for (; t < 2000; ++t) {
                Step(a);
                ASSERT_TRUE(std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(a.speedX))
                    << id;
                const bool rest = a.actionId == 0 || a.actionId == 2;
                if (rest && a.y <= 0.0f) break;
            }
            EXPECT_LT(t, 2000) << "action " << id << " rests in " << a.actionId;
            endX[side] = a.x - 640.0f;
            for (t = 0; t < 1500 && !a.objectManager->GetObjectList().empty(); ++t) {
                Step(a);
                for (CharacterObject* o : a.objectManager->GetObjectList())
                    ASSERT_TRUE(std::isfinite(o->x) && std::isfinite(o->y)) << o->actionId;
            }
            EXPECT_TRUE(a.objectManager->GetObjectList().empty()) << "objects of " << id;
        }
        EXPECT_NEAR(endX[0], -endX[1], 0.01f) << "action " << id;
    }
}

TEST(TulvaMovement, WalksDashesAndFlightsKeepTheirNumbersAndTimes) {
    SampleWorld world;
    Pair p;
    Tulva& a = *p.a;
    a.SetAction(4);
    EXPECT_EQ(a.speedX, 6.0f) << "the walk starts faster than it walks";
    a.Update();
    EXPECT_EQ(a.speedX, 2.5f);
    a.SetAction(5);
    EXPECT_EQ(a.speedX, -5.0f);
    a.Update();
    EXPECT_EQ(a.speedX, -3.0f);

    // Up in the dash's run turns it into the dash jump.
    a.SetAction(200);
    for (int t = 0; t < 50 && a.sequenceIndex == 0; ++t) Step(a);
    a.stickX = 1;
    a.stickY = -1;
    Step(a);
    EXPECT_EQ(a.actionId, 212);

    // A dash let go at once runs two updates; held, at most 46; the guard
    // cancel's dash runs 12 let go.
    struct Dash {
        int16_t id;
        int32_t stickX;
        int expected;
    };
    for (const Dash& d : {Dash{200, 0, 2}, Dash{200, 1, 46}, Dash{223, 0, 12}}) {
        SampleWorld w;
        Pair q;
        Tulva& b = *q.a;
        b.evadeTimer = 900;
        b.SetAction(d.id);
        for (int t = 0; t < 50 && b.sequenceIndex == 0 && b.actionId == d.id; ++t) {
            b.stickX = d.stickX;
            Step(b);
        }
        EXPECT_GT(b.strikeInvulnerability, 0) << "the evade state keeps strikes off";
        int run = 1;  // the update that entered the run
        while (b.actionId == d.id && run < 100) {
            b.stickX = d.stickX;
            Step(b);
            ++run;
        }
        EXPECT_EQ(b.actionId, 204);
        EXPECT_EQ(run, d.expected) << d.id << " stick " << d.stickX;
    }
}

TEST(TulvaMovement, AFlightWithoutTheDashButtonEndsAfterItsEleventhFlyingUpdate) {
    for (int16_t id : {int16_t{214}, int16_t{217}}) {
        SampleWorld world;
        Pair p;
        Tulva& a = *p.a;
        a.y = 200.0f;
        a.spirit = 1000;
        a.flightAngle = 0.0f;
        a.SetAction(id);
        for (int t = 0; t < 50 && a.sequenceIndex == 0; ++t) Step(a);
        ASSERT_EQ(a.actionId, id);
        ASSERT_EQ(a.sequenceIndex, 1);
        // The homing flight's entering update already flies.
        int flying = id == 217 ? 1 : 0;
        while ((a.sequenceIndex >= 1 && a.sequenceIndex <= (id == 214 ? 8 : 4)) && flying < 100) {
            Step(a);
            ++flying;
        }
        EXPECT_EQ(flying, id == 214 ? 11 : 21) << id;
        EXPECT_LT(a.spirit, 1000) << "the flight costs spirit";
    }
}

TEST(TulvaMovement, HighJumpsNeverFallFasterThanTwenty) {
    SampleWorld world;
    Pair p;
    Tulva& a = *p.a;
    a.SetAction(208);
    float lowest = 0.0f;
    for (int t = 0; t < 400 && a.actionId == 208; ++t) {
        Step(a);
        if (a.speedY < 0.0f && a.y < 1000.0f && t < 100) a.y = 3000.0f;  // a long way down
        lowest = std::min(lowest, a.speedY);
    }
    EXPECT_EQ(lowest, -20.0f);
}

// The decision's own rules with every frame open.
TEST(TulvaDecision, ButtonsStickAndStateChooseTheAttack) {
    struct Case {
        float distance;
        int32_t stickX, stickY;
        int16_t from, contact;
        int button;
        int16_t spirit;
        bool air;
        int16_t expected;
    };
    const Case kCases[] = {
        {100.0f, 0, 0, 0, 0, 0, 0, false, 300},
        {130.0f, 0, 0, 0, 0, 0, 0, false, 301},
        {120.0f, 0, 0, 0, 0, 0, 0, false, 300},
        {100.0f, 1, 0, 200, 0, 0, 0, false, 305},
        {100.0f, 0, 1, 0, 0, 0, 0, false, 303},
        {100.0f, -1, 0, 0, 0, 0, 0, false, 330},
        {100.0f, 0, 0, 300, 1, 0, 0, false, 321},
        {100.0f, 0, 0, 320, 1, 0, 0, false, 321},
        {100.0f, 0, 0, 321, 2, 0, 0, false, 322},
        {100.0f, 0, 0, 322, 2, 0, 0, false, 323},
        {100.0f, 0, 0, 300, 0, 0, 0, false, 300},
        // The dash's shot needs no spirit; the others need 200.
        {100.0f, 1, 0, 200, 0, 1, 0, false, 408},
        {100.0f, 0, 0, 0, 0, 1, 199, false, 0},
        {100.0f, 0, 0, 0, 0, 1, 200, false, 400},
        {100.0f, 1, 0, 0, 0, 1, 200, false, 401},
        {100.0f, 0, 1, 0, 0, 1, 200, false, 402},
        {100.0f, 0, 0, 9, 0, 1, 200, true, 404},
        {100.0f, 0, 1, 9, 0, 1, 200, true, 406},
        {100.0f, 1, 0, 9, 0, 1, 200, true, 404},
        {100.0f, 0, 0, 9, 0, 0, 0, true, 306},
        {100.0f, 0, -1, 9, 0, 0, 0, true, 309},
        {100.0f, 0, 1, 9, 0, 0, 0, true, 308},
        {100.0f, 1, 0, 9, 0, 0, 0, true, 307},
        // Button 3: the dash's hop needs no spirit; without 200 nothing.
        {100.0f, 1, 0, 200, 0, 2, 0, false, 418},
        {100.0f, 0, 0, 0, 0, 2, 199, false, 0},
        {100.0f, 0, 0, 0, 0, 2, 200, false, 410},
        {100.0f, 1, 0, 0, 0, 2, 200, false, 411},
        {100.0f, 0, 1, 0, 0, 2, 200, false, 412},
        {100.0f, 1, 0, 9, 0, 2, 200, true, 415},
        {100.0f, 0, 1, 9, 0, 2, 200, true, 416},
        {100.0f, -1, 1, 9, 0, 2, 200, true, 417},
        {100.0f, 0, 0, 9, 0, 2, 200, true, 414},
        {100.0f, 0, 0, 9, 0, 2, 199, true, 9},
    };
    for (const Case& c : kCases) {
        SampleWorld world;
        Pair p;
        Tulva& a = *p.a;
        p.b->x = a.x + c.distance;
        if (c.air) a.y = 200.0f;
        a.SetAction(c.from);
        a.contactState = c.contact;
        a.stickX = c.stickX;
        a.stickY = c.stickY;
        a.spirit = c.spirit;
        a.buttons[c.button] = 2;
        a.attackFrame->frameFlags |= CharacterEx::kFrameAcceptsActions;
        a.currentSequence->cancelLevel = 0;
        a.DecideAction();
        // The far strike comes with its sparks' rules.
        const int16_t expected = c.expected == 301 && !Tulva::Built(301) ? 300 : c.expected;
        EXPECT_EQ(a.actionId, expected) << c.distance << " from " << c.from << " button "
                                        << c.button << " stick " << c.stickX << "," << c.stickY;
    }
}

TEST(TulvaNormals, AHeldFanFiresItsChargedVolleyOnceAndAReleasedOneThePlain) {
    for (bool held : {false, true}) {
        SampleWorld world;
        Pair p;
        Tulva& a = *p.a;
        a.spirit = 1000;
        a.SetAction(400);
        int fired = 0;
        for (int t = 0; t < 200 && a.actionId == 400; ++t) {
            a.buttons[1] = held ? 5 : 0;
            const size_t before = sampleworld::Objects(a, 800).size();
            Step(a);
            if (sampleworld::Objects(a, 800).size() > before) {
                ++fired;
                EXPECT_EQ(sampleworld::Objects(a, 800).size() - before, held ? 9u : 5u);
            }
        }
        EXPECT_EQ(fired, 1) << (held ? "held" : "released");
        EXPECT_EQ(a.spirit, 800) << "one volley's cost";
    }
}

TEST(TulvaObjects, ABulletAtTheFloorBurstsAtOnceAndTheBurstEnds) {
    SampleWorld world;
    Pair p;
    Tulva& a = *p.a;
    CharacterObject* o = tulvatest::Spawn(a, 800, 500.0f, 0.0f, {0.0f, 8.0f, 0.0f});
    ASSERT_NE(o, nullptr);
    tulvatest::StepObjects(a, 1);
    EXPECT_EQ(o->sequenceIndex, 1);
    EXPECT_EQ(o->speedX, 0.0f);
    int t = 0;
    while (!a.objectManager->GetObjectList().empty() && t < 200) {
        tulvatest::StepObjects(a, 1);
        ++t;
    }
    EXPECT_LT(t, 200);
}

// The splitting orb lives 60 updates and splits into four shards; the
// zig-zag orb's trail carrier fades its trail for 51 updates once the orb is
// gone.
TEST(TulvaObjects, TheSplittingOrbSplitsAndTheTrailCarrierOutlivesItsOrb) {
    SampleWorld world;
    Pair p;
    Tulva& a = *p.a;
    a.y = 300.0f;
    CharacterObject* orb = tulvatest::Spawn(a, 801, 640.0f, 300.0f, {0.0f, 2.0f, 0.0f});
    ASSERT_NE(orb, nullptr);
    int t = 0;
    while (sampleworld::Objects(a, 801, 1).empty() && t < 100) {
        tulvatest::StepObjects(a, 1);
        ++t;
    }
    EXPECT_EQ(t, 61) << "the update after the 60th";
    const auto shards = sampleworld::Objects(a, 801, 1);
    ASSERT_EQ(shards.size(), 4u);
    EXPECT_EQ(sampleworld::Objects(a, 801, 0).size(), 0u) << "the orb ended as it split";
    const float expected[4] = {45.0f, 135.0f, 225.0f, 315.0f};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(shards[i]->rotationZ, expected[i]);

    SampleWorld world2;
    Pair q;
    Tulva& b = *q.a;
    CharacterObject* zig = tulvatest::Spawn(b, 801, 640.0f, 300.0f, {10.0f, 20.0f, 3.0f});
    ASSERT_NE(zig, nullptr);
    ASSERT_EQ(sampleworld::Objects(b, 801, 4).size(), 1u) << "the carrier comes with it";
    CharacterObject* carrier = sampleworld::Objects(b, 801, 4)[0];
    EXPECT_TRUE(carrier->trail != nullptr);
    zig->alive = 0;
    tulvatest::StepObjects(b, 1);  // the manager releases the orb
    int left = 1;
    while (!sampleworld::Objects(b, 801, 4).empty() && left < 100) {
        tulvatest::StepObjects(b, 1);
        ++left;
    }
    EXPECT_EQ(left, 51);
}

TEST(TulvaScript, CommandsPlaceTulvaAndTheCameraDescentCountsItsCalls) {
    SampleWorld world;
    Pair p;
    Tulva& a = *p.a;
    EXPECT_FALSE(a.RunCharacterScriptCommand(1));
    int calls = 1;
    while (a.RunCharacterScriptCommand(2)) ++calls;
    EXPECT_EQ(calls, 128 + 60 - 1) << "128 steps down, 60 held, the last returns false";
    EXPECT_FALSE(a.RunCharacterScriptCommand(2)) << "done stays done";
    EXPECT_FALSE(a.RunCharacterScriptCommand(4242)) << "an unknown command never holds a scene";
    a.SetAction(0);
    EXPECT_TRUE(a.RunCharacterScriptCommand(102));
    a.SetAction(kActionStoryCardPhase);
    EXPECT_FALSE(a.RunCharacterScriptCommand(102));
    EXPECT_FALSE(a.RunCharacterScriptCommand(139));
    EXPECT_EQ(a.x, 1280.0f);
    EXPECT_EQ(a.stageOffsetY, 300.0f);
    EXPECT_EQ(a.actionWork5, 700);
    EXPECT_EQ(a.floatWork3, 800.0f);
}

TEST(TulvaCardDriven, TheHopsAreDrawnAsTheLevelAsks) {
    const int32_t saved = g_cpuLevel;
    struct Case {
        int32_t level;
        float gap;
    };
    for (const Case& c : {Case{0, 400.0f}, Case{3, 400.0f}, Case{3, 1000.0f}}) {
        for (uint32_t seed = 1; seed < 40; ++seed) {
            SampleWorld world;
            Pair p;
            Tulva& a = *p.a;
            g_cpuLevel = c.level;
            SeedRandom(seed);
            p.b->x = a.x + c.gap;
            a.PlanHop();
            const int16_t choice = a.fighterCounters[4];
            EXPECT_EQ(a.scriptJumpGravity, 0.25f);
            EXPECT_GE(a.scriptJumpSpeedY, 8.0f);
            EXPECT_LE(a.scriptJumpSpeedY, 11.0f);
            if (c.level == 0) {
                EXPECT_EQ(choice, 0) << "the low levels only hop short";
            }
            if (choice == 0) {
                EXPECT_GE(a.scriptJumpSpeedX, -5.0f);
                EXPECT_LE(a.scriptJumpSpeedX, 2.0f);
            } else if (choice == 1) {
                const float base = c.gap / (8.0f * a.scriptJumpSpeedY);
                EXPECT_GE(a.scriptJumpSpeedX, std::min(base - 3.0f, 10.0f));
                EXPECT_LE(a.scriptJumpSpeedX, std::min(base + 2.0f, 10.0f));
            } else {
                EXPECT_GE(a.scriptJumpSpeedX * a.facing, 0.0f)
                    << "left of the centre it heads right";
            }
        }
    }
    g_cpuLevel = saved;
}

// The front card picks the story pattern: the phase opening 770 first, then
// the group's round (bars 710 with the centring hop 701, the aimed or short
// hop 701 with the storm 720, the orb chase 730 again and again); the last
// group glides in with 740 and fires the bullet pattern 930.
TEST(TulvaCardDriven, TheFrontCardStartsItsPatternInOrder) {
    const int32_t saved = g_cpuLevel;
    struct Case {
        int card;
        std::vector<int16_t> actions;
    };
    const Case cases[] = {{1, {770, 710, 701, 710, 701}},
                          {6, {770, 701, 720, 701, 720}},
                          {9, {770, 730, 730}},
                          {14, {740}}};
    for (const Case& c : cases) {
        SampleWorld world;
        Pair p;
        Tulva& a = *p.a;
        g_cpuLevel = 2;
        a.controlMode = 2;
        a.hand.push_back(HandCard{static_cast<uint16_t>(c.card), 0, {}});
        a.handCount = 1;
        a.SetAction(kActionStand);
        std::vector<int16_t> started;
        bool shots = false;
        for (int t = 0; t < 3000; ++t) {
            const int16_t before = a.actionId;
            a.UpdateCardDrivenControl();
            if (a.actionId != before && a.actionId >= 700 && a.actionId != 704)
                started.push_back(a.actionId);
            Step(a);
            shots = shots || !sampleworld::Objects(a, 930).empty();
        }
        started.resize(std::min(started.size(), c.actions.size()));
        EXPECT_EQ(started, c.actions) << "card " << c.card;
        if (c.card > 11) {
            EXPECT_TRUE(shots) << "the bullet pattern fires";
        }
    }
    g_cpuLevel = saved;
}

TEST(TulvaCardDriven, AnEmptyHandOrAnUnknownCardStartsNothing) {
    for (int card : {-1, 16, 247}) {
        SampleWorld world;
        Pair p;
        Tulva& a = *p.a;
        a.controlMode = 2;
        if (card >= 0) {
            a.hand.push_back(HandCard{static_cast<uint16_t>(card), 0, {}});
            a.handCount = 1;
        }
        a.SetAction(kActionStand);
        a.stickX = 1;
        for (int t = 0; t < 30; ++t) {
            a.UpdateCardDrivenControl();
            Step(a);
        }
        EXPECT_EQ(a.actionId, kActionStand) << card;
        EXPECT_EQ(a.stickX, 0) << "the control clears the input";
    }
}

}  // namespace
