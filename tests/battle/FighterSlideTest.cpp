// The stances' slide: momentum runs the speed down from either side and ends
// where it reaches 0; without momentum the fighter stands still at once. The
// stance step built on it, and the fall's pull.
#include <gtest/gtest.h>

#include "tests/battle/ObjectWorld.h"

namespace {

using battletest::ObjectWorld;

class FighterSlideTest : public ObjectWorld {
protected:
    void SetUp() override {
        ObjectWorld::SetUp();
        // The crouch down and the rise: one frame of 2 ticks, not looping.
        for (int id : {1, 3}) book.Add(id, 1, 1, 2, false);
        book.Add(2, 1);
        Environment::SetGroundHeight(0.0f, 1279.0f, 0.0f);
    }
    void TearDown() override {
        ClearGroundHeights();
        ObjectWorld::TearDown();
    }
};

TEST_F(FighterSlideTest, MomentumRunsDownToRestFromEitherSide) {
    struct Row {
        float before, speedY;
        uint8_t momentum;
        float after, afterY;
        uint8_t momentumAfter;
    } rows[] = {
        {3.0f, 2.0f, 1, 2.5f, 2.0f, 1},    // slides, the rest of the velocity kept
        {-3.0f, 2.0f, 1, -2.5f, 2.0f, 1},  // from behind too
        {0.4f, 2.0f, 1, 0.0f, 0.0f, 0},    // reaching 0 clears all and ends it
        {-0.5f, 2.0f, 1, 0.0f, 0.0f, 0},
        {0.0f, 2.0f, 1, 0.0f, 2.0f, 1},  // at rest already: nothing ended
        {3.0f, 2.0f, 0, 0.0f, 0.0f, 0},  // no momentum: still at once
    };
    for (const Row& r : rows) {
        a->speedX = r.before;
        a->speedY = r.speedY;
        a->keepMomentum = r.momentum;
        a->SlideToRest();
        EXPECT_FLOAT_EQ(a->speedX, r.after) << r.before;
        EXPECT_FLOAT_EQ(a->speedY, r.afterY) << r.before;
        EXPECT_EQ(a->keepMomentum, r.momentumAfter) << r.before;
    }
}

// The two other end rules differ from the plain one only at the edges: a
// fighter at rest, and a speed the brake takes exactly to 0.
TEST_F(FighterSlideTest, OtherEndRulesDifferAtRestAndAtTheLastStep) {
    using End = CharacterEx::SlideEnd;
    struct Row {
        End rule;
        float before;
        float after, afterY;
        uint8_t momentumAfter;
    } rows[] = {
        {End::AlsoWhenStill, 0.0f, 0.0f, 0.0f, 0},  // at rest: ends
        {End::AlsoWhenStill, 0.5f, 0.0f, 0.0f, 0},  // reaching 0 ends
        {End::AlsoWhenStill, 3.0f, 2.5f, 2.0f, 1},
        {End::BelowStep, 0.0f, 0.0f, 0.0f, 0},   // at rest: ends
        {End::BelowStep, -0.4f, 0.0f, 0.0f, 0},  // under the step: ends
        {End::BelowStep, 0.5f, 0.0f, 2.0f, 1},   // braked to 0, ends next time
        {End::BelowStep, -3.0f, -2.5f, 2.0f, 1},
        {End::PastZero, 0.0f, 0.0f, 2.0f, 1},   // at rest: kept
        {End::PastZero, -0.5f, 0.0f, 2.0f, 1},  // braked to 0: kept
        {End::PastZero, 0.25f, 0.0f, 0.0f, 0},  // passing 0: ends
    };
    for (const Row& r : rows) {
        a->speedX = r.before;
        a->speedY = 2.0f;
        a->keepMomentum = 1;
        a->SlideToRest(r.rule);
        EXPECT_FLOAT_EQ(a->speedX, r.after) << r.before;
        EXPECT_FLOAT_EQ(a->speedY, r.afterY) << r.before;
        EXPECT_EQ(a->keepMomentum, r.momentumAfter) << r.before;
    }
    // The last step's update ends it.
    a->speedX = 0.0f;
    a->SlideToRest(End::BelowStep);
    EXPECT_EQ(a->keepMomentum, 0);
    EXPECT_FLOAT_EQ(a->speedY, 0.0f);
}

TEST_F(FighterSlideTest, StancesSlideAndPassOnAtTheirAnimationsEnd) {
    using End = CharacterEx::SlideEnd;
    struct Row {
        int16_t action;
        int16_t after;  // the action once the animation ran out
    } rows[] = {{1, kActionCrouch}, {3, kActionStand}, {2, 2}, {0, 0}};
    for (const Row& r : rows) {
        a->SetAction(r.action);
        a->y = 0.0f;
        a->keepMomentum = 1;
        a->speedX = 2.0f;
        a->StanceStep(End::OnReachingZero, true);
        EXPECT_FLOAT_EQ(a->speedX, 1.5f) << r.action;
        EXPECT_EQ(a->actionId, r.action) << r.action;
        for (int i = 0; i < 3; ++i) a->StanceStep(End::OnReachingZero, true);
        EXPECT_EQ(a->actionId, r.after) << r.action;
        EXPECT_EQ(a->keepMomentum, 0) << r.action;
    }
    // Standing at rest drops a kept momentum before the slide could keep it.
    a->SetAction(kActionStand);
    a->keepMomentum = 1;
    a->speedX = 0.0f;
    a->speedY = 1.0f;
    a->StanceStep(End::PastZero, true);
    EXPECT_EQ(a->keepMomentum, 0);
    EXPECT_FLOAT_EQ(a->speedY, 0.0f);
}

TEST_F(FighterSlideTest, AnUnsupportedStanceFallsAndEndsItsUpdateOnlyWhereTold) {
    for (bool ends : {true, false}) {
        a->SetAction(1);
        a->y = 100.0f;
        a->keepMomentum = 1;
        a->speedX = 2.0f;
        a->StanceStep(CharacterEx::SlideEnd::OnReachingZero, ends);
        EXPECT_EQ(a->actionId, 9) << ends;
        // Without the end the slide still runs on the fall.
        EXPECT_FLOAT_EQ(a->speedX, ends ? 2.0f : 1.5f) << ends;
    }
}

TEST_F(FighterSlideTest, GravityPullsTheVerticalSpeedDownOnly) {
    a->speedX = 3.0f;
    a->speedY = 1.0f;
    a->gravity = 0.75f;
    a->ApplyGravity();
    a->ApplyGravity();
    EXPECT_FLOAT_EQ(a->speedY, -0.5f) << "a rise turns into a fall";
    EXPECT_FLOAT_EQ(a->speedX, 3.0f);
}

}  // namespace
