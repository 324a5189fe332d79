// The stances' slide: momentum runs the speed down from either side and ends
// where it reaches 0; without momentum the fighter stands still at once.
#include <gtest/gtest.h>

#include "tests/battle/ObjectWorld.h"

namespace {

using battletest::ObjectWorld;

class FighterSlideTest : public ObjectWorld {};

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

}  // namespace
