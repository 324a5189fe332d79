// The movement steps the earlier game's fighters share: the grounded moves
// (stance, walks, landing, dash stop), the jumps with their launch and
// landing, and the head of the air dashes.
#include <gtest/gtest.h>

#include "earlier/battle/ActionIds.h"
#include "tests/earlier/TestFighter.h"

namespace dorna {

using dornatest::MakeFighter;

TEST(EarlierGroundSteps, WalksTakeTheirSpeedAndTheDashStopBrakesToStanding) {
    dornatest::WorldRecorder world;
    auto f = MakeFighter(0);
    f->SetAction(kActionWalkBack);
    ASSERT_TRUE(f->GroundMovementStep(4.5f));
    EXPECT_EQ(f->speedX, -4.5f);
    f->SetAction(204);
    f->speedX = 1.2f;
    f->keepMomentum = 1;
    ASSERT_TRUE(f->GroundMovementStep(4.5f));
    EXPECT_FLOAT_EQ(f->speedX, 0.7f);
    for (int i = 0; i < 40 && f->actionId == 204; ++i) f->GroundMovementStep(4.5f);
    EXPECT_EQ(f->actionId, kActionStand);
    EXPECT_EQ(f->speedX, 0.0f);
    EXPECT_EQ(f->keepMomentum, 0);
    // Not one of its actions: the caller's rules go on.
    f->SetAction(kActionJumpUp);
    EXPECT_FALSE(f->GroundMovementStep(4.5f));
}

TEST(EarlierGroundSteps, AJumpLaunchesOnItsSecondSequenceAndLandsIntoTheLanding) {
    dornatest::WorldRecorder world;
    auto f = MakeFighter(0);
    // The take-off runs once, the air sequence holds until the landing.
    f->AddAction({kActionJumpBack, 2, 2, 4, 0x2});
    f->SetAction(kActionJumpBack);
    bool launched = false;
    for (int i = 0; i < 200 && f->actionId == kActionJumpBack; ++i) {
        ASSERT_TRUE(f->JumpStep(6.0f, 16.5f, 0.7f));
        if (!launched && f->sequenceIndex == 1) {
            launched = true;
            EXPECT_EQ(f->speedX, -6.0f);
            EXPECT_EQ(f->speedY, 16.5f);
            EXPECT_EQ(f->gravity, 0.7f);
        }
        f->ApplyMovement();
    }
    EXPECT_TRUE(launched);
    EXPECT_EQ(f->actionId, kActionLand);
    EXPECT_EQ(f->y, 0.0f);
    EXPECT_EQ(f->speedY, 0.0f);
    // A fall without gravity takes 0.6.
    f->SetAction(kActionFall);
    f->y = 50.0f;
    f->gravity = 0.0f;
    f->JumpStep(6.0f, 16.5f, 0.7f);
    EXPECT_EQ(f->gravity, 0.6f);
}

TEST(EarlierGroundSteps, AirDashesFallIntoTheLandingExceptTheBackCancelsFirstSequence) {
    dornatest::WorldRecorder world;
    auto f = MakeFighter(0);
    f->SetAction(225);
    f->y = 100.0f;
    f->speedY = 0.0f;
    f->gravity = 0.5f;
    f->AirDashHead();
    EXPECT_EQ(f->speedY, 0.0f) << "225 holds still in its sequence 0";
    f->SetAction(kActionAirDashForward);
    f->y = 0.0f;
    f->speedY = -1.0f;
    f->gravity = 0.5f;
    EXPECT_TRUE(f->AirDashHead());
    EXPECT_EQ(f->actionId, kActionLand);
    EXPECT_EQ(f->y, 0.0f);
}

}  // namespace dorna
