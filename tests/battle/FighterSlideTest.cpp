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

// The other stance brake ends the momentum only where the speed crosses 0;
// reaching it exactly leaves that to the stand.
TEST_F(FighterSlideTest, TheMomentumStopEndsOnlyOnACrossing) {
    struct Row {
        float before;
        uint8_t momentum;
        float after;
        uint8_t momentumAfter;
    } rows[] = {
        {3.0f, 1, 2.5f, 1},  {0.5f, 1, 0.0f, 1}, {0.4f, 1, 0.0f, 0},
        {-0.4f, 1, 0.0f, 0}, {3.0f, 0, 0.0f, 0},
    };
    for (const Row& r : rows) {
        a->speedX = r.before;
        a->keepMomentum = r.momentum;
        a->MomentumStop(0.5f);
        EXPECT_FLOAT_EQ(a->speedX, r.after) << r.before;
        EXPECT_EQ(a->keepMomentum, r.momentumAfter) << r.before;
    }
    // The stand at rest drops what is left of the momentum.
    book.Add(0, 1, 2, 5);
    a->SetAction(0);
    a->speedX = 0.0f;
    a->keepMomentum = 1;
    a->StanceStep(0.5f);
    EXPECT_EQ(a->keepMomentum, 0);
}

}  // namespace
