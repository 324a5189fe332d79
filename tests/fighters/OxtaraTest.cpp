// Oxtara's rules: the drain state over the status step's neutral factors,
// the guard flash, the A decision on the synthetic pattern (BexlaWorld.h),
// and on her sample pattern the invariants of every own action.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battle/CharacterObject.h"
#include "fighters/oxtara/Oxtara.h"
#include "tests/fighters/OxtaraWorld.h"

namespace {

using namespace oxtaratest;

TEST(OxtaraDrain, BendsTheResetFactorsEveryUpdateAndEndsOnSpellOrDefeat) {
    SampleWorld world;
    Pair p;
    Oxtara& o = *p.a;
    o.drainTimer = 3;
    for (int16_t left : {2, 1, 0}) {
        Step(o);
        EXPECT_EQ(o.drainTimer, left);
        EXPECT_FLOAT_EQ(o.drainFactor, 0.5f);
        EXPECT_NEAR(o.defenceFactor, 1.2f, 1e-6f) << "once per update, not compounding";
    }
    Step(o);
    EXPECT_FLOAT_EQ(o.drainFactor, 0.0f) << "the first update after it ran out is neutral";
    EXPECT_FLOAT_EQ(o.defenceFactor, 1.0f);

    // Counted down in hit-stop too; ends on defeat and on a spell's first
    // frame; a round reset clears it.
    o.drainTimer = 100;
    o.hitStop = 5;
    o.Update();
    EXPECT_EQ(o.drainTimer, 99);
    o.hitStop = 0;
    o.health = 0;
    o.Update();
    EXPECT_EQ(o.drainTimer, 0);
    o.health = o.maxHealth;
    o.drainTimer = 100;
    o.actionId = 605;
    o.sequenceIndex = 0;
    o.frameIndex = 0;
    o.hitStop = 1;
    o.Update();
    EXPECT_EQ(o.drainTimer, 0);
    o.drainTimer = 50;
    o.ResetForRound();
    EXPECT_EQ(o.drainTimer, 0);
}

TEST(OxtaraPrologue, OneGuardFlashPerGuardChainAtTheGuardsPoint) {
    SampleWorld world;
    Pair p;
    Oxtara& o = *p.a;
    o.SetAction(154);
    o.Update();
    ASSERT_EQ(Count(o, 998), 1u);
    const CharacterObject* flash = o.objectManager->GetObjectList().front();
    EXPECT_FLOAT_EQ(flash->x, o.x + 55.0f);
    EXPECT_FLOAT_EQ(flash->y, o.y + 55.0f);
    o.SetAction(150);
    o.Update();
    EXPECT_EQ(Count(o, 998), 1u) << "the latch holds through the chain";
    for (int i = 0; i < 100 && Count(o, 998) != 0; ++i) o.objectManager->Update();
    EXPECT_EQ(Count(o, 998), 0u);
    EXPECT_EQ(o.GuardLatch(), 0) << "the flash clears the latch as it ends";
}

TEST(OxtaraDecision, ButtonAByStickDistanceContactAndAir) {
    bexlatest::World world;
    // (stick x, stick y, distance, in the air, action before, contact) -> action
    const struct {
        int32_t stickX, stickY;
        float distance;
        bool air;
        int16_t before;
        uint8_t contact;
        int16_t expected;
    } kRows[] = {
        {0, 0, 50.0f, false, 0, 0, 300},   {0, 0, 200.0f, false, 0, 0, 301},
        {1, 0, 50.0f, false, 0, 0, 302},   {0, 1, 50.0f, false, 0, 0, 303},
        {1, 1, 50.0f, false, 0, 0, 304},   {-1, 0, 50.0f, false, 0, 0, 330},
        {0, 0, 50.0f, false, 300, 2, 320}, {0, 0, 50.0f, false, 320, 2, 321},
        {0, 0, 50.0f, false, 300, 0, 300},  // no contact: no cancel
        {0, 0, 50.0f, true, 9, 0, 306},    {0, 1, 50.0f, true, 9, 0, 308},
        {0, -1, 50.0f, true, 9, 0, 309},   {1, 0, 50.0f, true, 9, 0, 307},
        {0, 0, 50.0f, true, 306, 2, 325},
    };
    for (const auto& r : kRows) {
        Pair p;
        Oxtara& o = *p.a;
        p.b->x = o.x + r.distance;
        if (r.air) o.y = 200.0f;
        o.SetAction(r.before);
        o.contactState = r.contact;
        o.stickX = r.stickX;
        o.stickY = r.stickY;
        o.buttons[0] = 2;
        o.DecideAction();
        EXPECT_EQ(o.actionId, r.expected)
            << r.stickX << "," << r.stickY << " d " << r.distance << " before " << r.before;
    }
    // A press is not acted on in its first update; a tap is, on release.
    Pair p;
    p.b->x = 450.0f;
    p.a->buttons[0] = 1;
    p.a->DecideAction();
    EXPECT_EQ(p.a->actionId, 0);
    p.a->buttons[0] = 0;
    p.a->releasedButtons[0] = 1;
    p.a->DecideAction();
    EXPECT_EQ(p.a->actionId, 300);
}

TEST(OxtaraScript, CameraDescentRunsItsCountAndUnknownCommandsNeverHang) {
    SampleWorld world;
    Pair p;
    Oxtara& o = *p.a;
    EXPECT_FALSE(o.RunCharacterScriptCommand(1));
    int calls = 1;
    while (o.RunCharacterScriptCommand(2) && calls < 1000) ++calls;
    EXPECT_EQ(calls, 187) << "128 steps of 5 from 640, then 60 of rest";
    o.SetAction(9);
    EXPECT_TRUE(o.RunCharacterScriptCommand(7)) << "waits for the stand";
    o.SetAction(0);
    EXPECT_FALSE(o.RunCharacterScriptCommand(7));
    // A number nobody knows finishes at once.
    EXPECT_FALSE(o.RunCharacterScriptCommand(999));
    EXPECT_EQ(o.actionId, 0);
}

TEST(OxtaraActions, EveryOwnActionComesToRestWithoutNaNOrLeftObjects) {
    SampleWorld world;
    // Walks (4, 5) last as long as the stick is held and are left out.
    const std::vector<int16_t> ids = {
        0,   1,   2,   3,   6,   7,   8,   9,   10,  197, 198, 199, 200, 201, 202, 203, 204,
        208, 209, 210, 211, 212, 214, 215, 217, 220, 221, 222, 223, 224, 225, 226, 300, 301,
        302, 303, 304, 306, 307, 308, 309, 320, 321, 322, 325, 330, 310, 400, 401, 402, 404,
        406, 408, 409, 410, 411, 412, 414, 415, 416, 418, 500, 501, 505, 506, 510, 511, 520,
        521, 525, 526, 527, 528, 530, 531, 540, 541, 545, 546, 550, 551, 560, 561, 564, 565,
        566, 570, 571, 599, 600, 601, 602, 603, 604, 605, 606, 607, 608, 609};
    const std::vector<int16_t> air = {6,   7,   8,   9,   202, 203, 214, 217, 225, 226, 306, 307,
                                      308, 309, 325, 404, 406, 409, 414, 415, 416, 527, 528, 564};
    for (int16_t id : ids) {
        for (int8_t facing : {1, -1}) {
            SeedRandom(3);
            Pair p;
            Oxtara& o = *p.a;
            o.facing = facing;
            p.b->x = 520.0f;
            o.spirit = 1000;
            for (int16_t a : air)
                if (a == id) o.y = 200.0f;
            o.flightAngle = 45.0f;
            o.SetAction(id);
            if (id == 564) {
                // As the dive hands over to its rebound.
                o.speedX = -12.5f;
                o.speedY = 10.0f;
                o.gravity = 0.5f;
            }
            int steps = 0;
            auto resting = [&] {
                return (o.actionId == 0 || o.actionId == 2) && o.IsStandingOnGround();
            };
            for (; steps < 3000 && !(steps > 0 && resting()); ++steps) {
                Step(o);
                ASSERT_FALSE(std::isnan(o.x) || std::isnan(o.y) || std::isnan(o.speedX) ||
                             std::isnan(o.speedY))
                    << id;
            }
            EXPECT_LT(steps, 3000) << id << " never rests (at " << o.actionId << ")";
            for (int k = 0; k < 1000 && !o.objectManager->GetObjectList().empty(); ++k) Step(o);
            // The drain aura lives as long as the drain state (600 updates).
            EXPECT_TRUE(o.objectManager->GetObjectList().empty()) << id << " leaves objects";
        }
    }
}

}  // namespace
