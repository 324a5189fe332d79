// The dash's spark and burst and the steered flight: the fighters' numbers
// go in, the shared rules come out.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/battle/ObjectWorld.h"

namespace {

using battletest::ObjectWorld;

constexpr int16_t kSteeredFlight = 1310;  // seven sequences

class FighterMoveStepsTest : public ObjectWorld {
protected:
    void SetUp() override {
        ObjectWorld::SetUp();
        book.Add(kSteeredFlight, 7, 1, 100);
    }
};

TEST_F(FighterMoveStepsTest, HighJumpTakesOffAlongItsDirectionFallsNoFasterThanTheCapAndLands) {
    book.Add(10, 1);
    book.Add(209, 3, 2, 2, false);
    book.queue.back().loop = 1;  // the fall holds
    static constexpr CharacterEx::HighJumpNumbers kJumps = {
        {0.0f, 20.0f, 0.75f}, {8.0f, 17.5f, 3.0f}, {}, {}, {}, -20.0f};
    a->moveSpeedFactor = 2.0f;
    a->keepMomentum = 1;
    a->SetAction(209);
    int t = 0;
    while (a->sequenceIndex == 0 && t++ < 20) a->HighJumpStep(kJumps);
    ASSERT_EQ(a->actionId, 209) << a->sequenceIndex;
    EXPECT_EQ(a->speedX, 16.0f) << "the row's speed, scaled";
    EXPECT_EQ(a->speedY, 17.5f);
    EXPECT_EQ(a->gravity, 3.0f);
    EXPECT_EQ(a->keepMomentum, 0);
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].id, 63);
    EXPECT_EQ(a->grazeTimer, 2);
    a->y = 2000.0f;
    float slowest = 0.0f;
    for (t = 0; t < 40; ++t) {
        a->HighJumpStep(kJumps);
        a->y += a->speedY;
        slowest = std::min(slowest, a->speedY);
        if (a->sequenceIndex == 1) {
            EXPECT_GE(a->speedY, 4.0f);
        }
    }
    EXPECT_EQ(slowest, -20.0f);
    EXPECT_EQ(a->sequenceIndex, 2);
    a->y = 0.0f;
    a->HighJumpStep(kJumps);
    EXPECT_EQ(a->actionId, 10);
    EXPECT_EQ(a->speedY, 0.0f);
}

TEST_F(FighterMoveStepsTest, TheSparkTakesTwoWordsAndTheBurstSoundsOnce) {
    SeedRandom(99);
    const uint32_t up = RandomUInt32(), across = RandomUInt32();
    SeedRandom(99);
    a->DashSpark(-1);
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].id, 124);
    EXPECT_FLOAT_EQ(effects[0].x, a->x + 50.0f - static_cast<float>(across % 100u));
    EXPECT_FLOAT_EQ(effects[0].y, a->y + static_cast<float>(up % 200u)) << "the first word is up";
    EXPECT_EQ(effects[0].facing, -1);

    effects.clear();
    a->facing = -1;
    a->DashBurst(80.0f, 110.0f, -1);
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_EQ(effects[0].id, 125);
    EXPECT_FLOAT_EQ(effects[0].x, a->x - 80.0f) << "ahead along the facing";
    EXPECT_EQ(effects[1].id, 126);
    EXPECT_FLOAT_EQ(effects[1].x, a->x);
    EXPECT_FLOAT_EQ(effects[1].y, a->y + 110.0f);
}

TEST_F(FighterMoveStepsTest, TheBackDashLandsInItsRecoveryKeepingGravityAndSlowsByItsOwnStep) {
    book.Add(201, 4);
    a->SetAction(201);
    a->SelectSequence(1);
    a->y = 50.0f;
    a->speedX = -12.0f;
    a->speedY = 2.0f;
    a->gravity = 0.4f;
    a->BackDashFall(2.0f);
    EXPECT_FLOAT_EQ(a->speedY, 1.6f);
    EXPECT_EQ(a->speedX, -12.0f) << "the leap is not slowed";
    ASSERT_EQ(effects.size(), 1u) << "dust in the air";
    EXPECT_EQ(effects[0].id, 124);
    EXPECT_EQ(effects[0].facing, -a->facing);

    a->y = 0.0f;
    a->speedY = -3.0f;
    a->BackDashFall(2.0f);
    EXPECT_EQ(a->sequenceIndex, 3);
    EXPECT_EQ(a->speedY, 0.0f);
    EXPECT_EQ(a->gravity, 0.4f) << "the landing keeps the gravity";
    EXPECT_EQ(a->speedX, -12.0f) << "the recovery slows from its next update on";

    a->BackDashFall(2.0f);
    EXPECT_EQ(a->speedX, -10.0f);
    a->BackDashFall(1.0f);
    EXPECT_EQ(a->speedX, -9.0f) << "the fighter's own step";
    a->speedX = -1.0f;
    a->BackDashFall(2.0f);
    EXPECT_EQ(a->speedX, 0.0f) << "never past rest";
    EXPECT_EQ(a->actionId, 201) << "a supported recovery does not fall";
    EXPECT_EQ(effects.size(), 1u) << "no dust on the ground";
}

TEST_F(FighterMoveStepsTest, TheStickSetsTheHeadingAlongTheFacingAndNeutralKeepsIt) {
    struct Row {
        int32_t stickX, stickY;
        int16_t heading;
    };
    // Facing left: stick right is back.
    const Row rows[] = {{-1, 0, 0},   {1, 0, 180},  {-1, 1, -45}, {0, 1, -90},
                        {1, 1, -135}, {-1, -1, 45}, {0, -1, 90},  {1, -1, 135}};
    a->facing = -1;
    for (const Row& r : rows) {
        a->actionWork2 = 77;
        a->stickX = r.stickX;
        a->stickY = r.stickY;
        a->FlightHeadingFromStick();
        EXPECT_EQ(a->actionWork2, r.heading) << r.stickX << " " << r.stickY;
    }
    a->stickX = a->stickY = 0;
    a->FlightHeadingFromStick();
    EXPECT_EQ(a->actionWork2, 135);
}

TEST_F(FighterMoveStepsTest, TheFlightTurnsSpeedsUpPaysAndEndsTowardTheOpponent) {
    const CharacterEx::SteeredFlight f = {1.5f, 5, 1, 0.3f, 12.0f, 680.0f, 10};
    a->SetAction(kSteeredFlight);
    a->SelectSequence(1);
    a->spirit = 1000;
    a->buttons[3] = 1;
    a->actionWork2 = 90;
    a->flightAngle = 0.0f;
    a->floatWork1 = 9.0f;
    EXPECT_FALSE(a->SteerFlight(f));
    EXPECT_FLOAT_EQ(a->flightAngle, 1.5f);
    EXPECT_EQ(a->actionWork3, 90);
    EXPECT_FLOAT_EQ(a->floatWork1, 9.3f);
    EXPECT_EQ(a->spirit, 995);
    // The wrap: from 170 the way to -170 is up through 180.
    a->flightAngle = 170.0f;
    a->actionWork2 = -170;
    a->SteerFlight(f);
    EXPECT_EQ(a->actionWork3, 20);
    EXPECT_FLOAT_EQ(a->flightAngle, 171.5f);
    // No climb above the ceiling; the speed stops at its top.
    a->flightAngle = 90.0f;
    a->actionWork2 = 90;
    a->y = 700.0f;
    a->floatWork1 = 11.9f;
    a->SteerFlight(f);
    EXPECT_EQ(a->speedY, 0.0f);
    EXPECT_FLOAT_EQ(a->floatWork1, 12.0f);

    // Let go after the minimum: a forward pose (flying forward) into 5, or
    // turned into 6 with the opponent behind; a backward pose the other way.
    struct End {
        int16_t sequence;
        float opponentX;
        int16_t after;
        int8_t facing;
    };
    const End ends[] = {
        {1, 800.0f, 5, 1}, {2, 100.0f, 6, -1}, {3, 800.0f, 6, 1}, {4, 100.0f, 5, -1}};
    for (const End& e : ends) {
        a->SetAction(kSteeredFlight);
        a->SelectSequence(e.sequence);
        a->y = 300.0f;
        a->facing = 1;
        a->buttons[3] = 0;
        a->actionWork4 = 10;
        b->x = e.opponentX;
        const bool backward = e.sequence >= 3;
        a->flightAngle = backward ? 180.0f : 0.0f;
        a->actionWork2 = backward ? 180 : 0;
        EXPECT_TRUE(a->SteerFlight(f)) << e.sequence;
        EXPECT_EQ(a->sequenceIndex, e.after) << e.sequence;
        EXPECT_EQ(a->facing, e.facing) << e.sequence;
    }
    // Held, it flies on until the spirit is gone.
    a->SetAction(kSteeredFlight);
    a->SelectSequence(1);
    a->buttons[3] = 1;
    a->actionWork4 = 50;
    a->spirit = 3;
    EXPECT_TRUE(a->SteerFlight(f));
    EXPECT_EQ(a->spirit, 0);
}

}  // namespace
