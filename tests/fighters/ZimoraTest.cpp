// Zimora's rules on her sample pattern: the round reset and separate pools,
// the guard pair, the B fans by hold, the decision's distance, spirit and
// dash rules, the wall crossing of her back dash, the flight's heading and
// release, and the invariants of every own action.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/MathUtil.h"
#include "tests/fighters/ZimoraWorld.h"

namespace {

using namespace zimoratest;

TEST(ZimoraClass, RoundResetClearsHerFieldsAfterTheBaseAndMirrorPoolsStayApart) {
    SampleWorld world;
    Pair p;
    Zimora& z = *p.a;
    z.savedPointCount = 3;
    z.savedPointX[2] = 100.0f;
    z.savedPointY[1] = 50.0f;
    z.followerActive = 1;
    z.storedShotCount = 13;
    z.pairState = 2;
    z.storyRingTick = 299;
    z.shadowOffset = 0.0f;
    z.ResetForRound();
    EXPECT_EQ(z.savedPointCount, 0);
    EXPECT_EQ(z.savedPointX[2], 0.0f);
    EXPECT_EQ(z.savedPointY[1], 0.0f);
    EXPECT_EQ(z.followerActive, 0);
    EXPECT_EQ(z.storedShotCount, 0);
    EXPECT_EQ(z.pairState, 0);
    EXPECT_EQ(z.storyRingTick, 0);
    EXPECT_FLOAT_EQ(z.shadowOffset, -6.0f);
    z.spirit = 1000;
    z.SetAction(400);
    for (int i = 0; i < 40; ++i) Step(z);
    EXPECT_GT(Count(z, 800), 0u);
    EXPECT_EQ(Count(*p.b, 800), 0u) << "the mirror fighter's pool holds none of hers";
}

// Stored positions are dropped in any frame where either fighter is out.
TEST(ZimoraClass, StoredPositionsGoWhenEitherFighterIsOut) {
    SampleWorld world;
    for (int out = 0; out < 2; ++out) {
        Pair p;
        p.a->savedPointCount = 2;
        (out == 0 ? p.a : p.b)->health = 0;
        Step(*p.a);
        EXPECT_EQ(p.a->savedPointCount, 0) << out;
    }
}

// A guard reaction makes one spinning pair; a second guard while it lives
// makes none; after the guard the pair fades and frees the latch.
TEST(ZimoraObjects, GuardPairOncePerGuardAndFreedAfterIt) {
    SampleWorld world;
    Pair p;
    Zimora& z = *p.a;
    z.SetAction(150);
    Step(z);
    ASSERT_EQ(Count(z, 998), 2u);
    std::vector<float> spins;
    for (CharacterObject* o : sampleworld::Objects(z, 998)) spins.push_back(o->rotationZ);
    EXPECT_FLOAT_EQ(spins[0] + spins[1], 0.0f) << "the two spin opposite ways";
    EXPECT_FLOAT_EQ(std::fabs(spins[0]), 10.0f);
    z.SetAction(154);
    Step(z);
    EXPECT_EQ(Count(z, 998), 2u);
    z.SetAction(0);
    for (int i = 0; i < 40 && Count(z, 998) > 0; ++i) Step(z);
    EXPECT_EQ(Count(z, 998), 0u);
    EXPECT_EQ(z.GuardPairShown(), 0);
}

// Released B fires five fans of three; B held through frame 2 goes on to the
// second sequence's five fans of five. Each way pays one orb.
TEST(ZimoraNormals, GroundFanByHold) {
    SampleWorld world;
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "held" : "released");
        Pair p;
        Zimora& z = *p.a;
        z.spirit = 1000;
        z.buttons[1] = held ? 5 : 0;
        z.SetAction(400);
        for (int i = 0; i < 200 && z.actionId == 400; ++i) Step(z);
        EXPECT_EQ(Count(z, 800), held ? 25u : 15u);
        EXPECT_EQ(z.spirit, 800);
    }
}

// The decision: A far from the opponent is the long strike; B and C need an
// orb except from a dash; the chain follows a contact without a level test.
TEST(ZimoraDecision, DistanceSpiritAndChain) {
    SampleWorld world;
    struct Case {
        int16_t before;
        int button;
        int16_t spirit;
        int32_t stickX;
        float opponentX;
        int32_t contact;
        int16_t expected;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 500.0f, 0, 300},   {0, 0, 0, 0, 530.0f, 0, 301},
        {0, 1, 199, 0, 800.0f, 0, 0},   {0, 1, 200, 0, 800.0f, 0, 400},
        {200, 1, 0, 1, 800.0f, 0, 408}, {200, 2, 0, 1, 800.0f, 0, 418},
        {0, 2, 200, 1, 800.0f, 0, 411}, {0, 2, 199, 0, 800.0f, 0, 0},
        {321, 0, 0, 0, 500.0f, 1, 322}, {321, 0, 0, 0, 500.0f, 3, 321},
    };
    for (const Case& c : cases) {
        Pair p;
        Zimora& z = *p.a;
        p.b->x = c.opponentX;
        z.SetAction(c.before);
        z.spirit = c.spirit;
        z.stickX = c.stickX;
        z.contactState = c.contact;
        // A frame that accepts a new action, as the neutral poses do.
        z.SetAction(0);
        z.actionId = c.before;
        z.releasedButtons[c.button] = 1;
        z.DecideAction();
        EXPECT_EQ(z.actionId, c.expected) << "from " << c.before << " button " << c.button;
    }
}

// Her back dash against a wall crosses the stage: she reappears at the far
// edge, and object 849 lands to send her into the last sequence.
TEST(ZimoraMovement, BackDashAtAWallCrossesTheStage) {
    SampleWorld world;
    for (const int8_t facing : {1, -1}) {
        Pair p;
        Zimora& z = *p.a;
        z.facing = facing;
        z.x = facing == 1 ? 40.0f : 1240.0f;
        z.commandBits = facing == 1 ? kCommandDashLeft : kCommandDashRight;
        z.DecideAction();
        ASSERT_EQ(z.actionId, 201);
        ASSERT_EQ(z.sequenceIndex, 4);
        bool landed = false;
        for (int i = 0; i < 400 && z.actionId == 201; ++i) {
            Step(z);
            landed = landed || z.sequenceIndex == 6;
        }
        EXPECT_FLOAT_EQ(z.x, facing == 1 ? 1240.0f : 40.0f);
        EXPECT_TRUE(landed);
        EXPECT_EQ(z.actionId, 0);
    }
}

// The flight heads -45 degrees with down-forward held; letting go of the
// dash button ends it only after more than 10 flight frames.
TEST(ZimoraMovement, FlightHeadingAndRelease) {
    SampleWorld world;
    Pair p;
    Zimora& z = *p.a;
    z.y = 400.0f;
    z.spirit = 1000;
    z.flightAngle = 0.0f;
    z.SetAction(214);
    z.stickX = 1;
    z.stickY = 1;
    z.buttons[3] = 0;
    int framesAtEnd = -1;
    for (int i = 0; i < 60 && framesAtEnd < 0; ++i) {
        Step(z);
        if (z.sequenceIndex >= 5) framesAtEnd = z.actionWork4;
    }
    EXPECT_EQ(framesAtEnd, 11);
    EXPECT_EQ(z.actionWork2, -45);
}

// Her knock-backs bring one follower however many land on her; a landing
// with the bounce flag (which the status pass rewrites every update, here
// held) bounces (89) on the ground height, else she lies down (97).
TEST(ZimoraReactions, OneFollowerAndTheBounceByFlag) {
    SampleWorld world;
    struct Case {
        int16_t action;
        uint8_t bounce;
        int16_t landsIn;
    };
    for (const Case c : {Case{71, 0, 97}, Case{71, 1, 89}, Case{74, 1, 89}, Case{145, 0, 97}}) {
        SCOPED_TRACE(std::to_string(c.action) + (c.bounce ? " bouncing" : ""));
        Pair p;
        Zimora& z = *p.a;
        z.y = 150.0f;
        z.knockBackX = 4.0f;
        z.knockBackY = 6.0f;
        z.SetAction(c.action);
        int16_t landed = -1;
        size_t most = 0;
        for (int i = 0; i < 400 && landed < 0; ++i) {
            z.UpdateStatus();
            z.hardKnockdown = c.bounce;
            sampleworld::Step(z);
            most = std::max(most, Count(z, 999));
            if (z.actionId == 89 || z.actionId == 97) landed = z.actionId;
            if (i == 3 && c.action == 71) {
                z.SetAction(72);  // a second knock-back while the follower lives
                z.speedY = 6.0f;
            }
        }
        EXPECT_EQ(landed, c.landsIn);
        EXPECT_FLOAT_EQ(z.y, z.GetGroundHeight());
        EXPECT_LE(most, 1u);
        EXPECT_EQ(z.followerActive, Count(z, 999) > 0 ? 1 : 0);
    }
}

// The rift: B puts the beacon 300 ahead, C 600, over the floor line
// whatever her height; the air forms' weights fall from the stage top too;
// one orb is paid and the weight lands with six pieces of debris.
TEST(ZimoraSpecials, RiftPillarPlacesItsWeightAndPays) {
    SampleWorld world;
    struct Case {
        int16_t action;
        float ahead;
    };
    for (const Case c :
         {Case{500, 300.0f}, Case{501, 600.0f}, Case{502, 300.0f}, Case{503, 600.0f}}) {
        SCOPED_TRACE(c.action);
        Pair p;
        Zimora& z = *p.a;
        z.spirit = 1000;
        if (c.action >= 502) z.y = 200.0f;
        z.SetAction(c.action);
        for (int i = 0; i < 60 && Count(z, 810, 0) == 0; ++i) Step(z);
        ASSERT_EQ(Count(z, 810, 0), 1u);
        const CharacterObject* beacon = sampleworld::Objects(z, 810, 0)[0];
        EXPECT_FLOAT_EQ(beacon->x, 400.0f + c.ahead);
        EXPECT_FLOAT_EQ(beacon->y, 650.0f);
        EXPECT_EQ(z.spirit, 800);
        size_t debris = 0;
        for (int i = 0; i < 700 && debris == 0; ++i) {
            Step(z);
            debris = Count(z, 810, 4);
        }
        EXPECT_EQ(debris, 6u);
    }
}

// The weight in each of its looks lands, fades by 5 an update and is gone:
// it does not stand half faded on the floor.
TEST(ZimoraObjects, TheLandedWeightFadesOutAndEnds) {
    SampleWorld world;
    for (float look : {1.0f, 2.0f, 3.0f}) {
        SCOPED_TRACE(look);
        Pair p;
        Zimora& z = *p.a;
        z.SpawnObjectWith(810, 700.0f, 650.0f, 1, 1, {0.0f, 0.0f, look}, 3);
        int landed = -1, t = 0;
        for (; t < 1000 && Count(z, 810, static_cast<int16_t>(look)) == 1; ++t) {
            z.objectManager->Update();
            if (landed < 0 && Count(z, 810, 4) > 0) landed = t;
        }
        ASSERT_GE(landed, 0);
        EXPECT_LE(t - landed, 53) << "255 fades by 5 in 51 updates";
    }
}

TEST(ZimoraActions, EveryOwnActionComesToRestWithoutNaNOrLeftObjects) {
    SampleWorld world;
    const std::vector<int16_t> ids = {
        0,   1,   2,   3,   6,   7,   8,   9,   10,  197, 198, 199, 200, 201, 202, 203,
        204, 208, 209, 210, 211, 212, 214, 215, 217, 220, 221, 222, 223, 224, 225, 226,
        300, 301, 302, 303, 304, 305, 306, 307, 308, 309, 310, 320, 321, 322, 330, 400,
        401, 402, 404, 406, 408, 410, 411, 412, 414, 415, 416, 418, 70,  71,  72,  74,
        76,  77,  78,  89,  145, 500, 501, 502, 503, 505, 506, 510, 511, 512, 513, 520,
        521, 522, 523, 525, 526, 530, 531, 540, 541, 542, 543, 545, 546, 547, 548, 550,
        551, 552, 553, 560, 561, 562, 563, 565, 566, 570, 571, 572, 573};
    // 73, 75 and 88 keep the hit's speed until they land (no gravity of their
    // own) and are left out.
    const std::vector<int16_t> air = {6,   7,   8,   9,   202, 203, 214, 217, 225, 226, 306,
                                      307, 308, 309, 404, 406, 414, 415, 416, 70,  71,  72,
                                      74,  76,  77,  78,  89,  145, 502, 503, 512, 513, 522,
                                      523, 542, 543, 547, 548, 552, 553, 562, 563, 572, 573};
    for (int16_t id : ids) {
        for (int8_t facing : {1, -1}) {
            SeedRandom(3);
            Pair p;
            Zimora& z = *p.a;
            z.facing = facing;
            p.b->x = 520.0f;
            z.spirit = 1000;
            for (int16_t a : air)
                if (a == id) z.y = 200.0f;
            z.flightAngle = 45.0f;
            z.SetAction(id);
            int steps = 0;
            auto resting = [&] {
                return (z.actionId == 0 || z.actionId == 2) && z.IsStandingOnGround();
            };
            for (; steps < 3000 && !(steps > 0 && resting()); ++steps) {
                Step(z);
                ASSERT_FALSE(std::isnan(z.x) || std::isnan(z.y) || std::isnan(z.speedX) ||
                             std::isnan(z.speedY))
                    << id;
            }
            EXPECT_LT(steps, 3000) << id << " never rests (at " << z.actionId << ")";
            // A stored point's beacon and a lone half of the closing pair wait
            // for their partner by design; dropping the point and the pair must
            // clear them.
            z.savedPointCount = 0;
            z.pairState = 0;
            // The rift's beacon plays its whole animation on the sample data
            // (660 updates).
            for (int k = 0; k < 1400 && !z.objectManager->GetObjectList().empty(); ++k) Step(z);
            for (CharacterObject* o : z.objectManager->GetObjectList())
                ADD_FAILURE() << id << " leaves object " << o->actionId << " seq "
                              << o->sequenceIndex << " frame " << o->frameIndex << " y " << o->y;
        }
    }
}

}  // namespace
