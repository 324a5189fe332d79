// The story-script command bodies the fighters share: the timed particles
// with their weather, and the drop beside the opponent.
#include <gtest/gtest.h>

#include "battle/Environment.h"
#include "battle/StoryScriptCommands.h"
#include "tests/battle/TestFighter.h"

namespace {

using testfighter::MakeFighter;
using testfighter::Registration;

TEST(StoryScriptCommands, ParticlesRunFor180UpdatesAndTheDropLandsAheadOfTheOpponent) {
    Registration registration;
    auto a = MakeFighter(0);
    auto b = MakeFighter(1);
    a->sparkDelay = 9;
    const int32_t savedWeather = g_displayedWeather;
    StartStoryParticles(*a, 6);
    EXPECT_EQ(g_displayedWeather, 6);
    g_displayedWeather = savedWeather;
    EXPECT_EQ(a->sparkFlag, 1);
    EXPECT_EQ(a->sparkDelay, 0);
    EXPECT_EQ(a->sparkFramesLeft, 180);

    // Without an opponent the fighter only drops where it is.
    a->x = 300.0f;
    DropBesideOpponent(*a);
    EXPECT_EQ(a->actionId, 795);
    EXPECT_EQ(a->x, 300.0f);
    a->SetOpponent(b.get());
    for (int8_t f : {int8_t{1}, int8_t{-1}}) {
        b->x = 600.0f;
        b->facing = f;
        DropBesideOpponent(*a);
        EXPECT_EQ(a->x, 600.0f + 250.0f * f);
        EXPECT_EQ(a->y, 960.0f);
        EXPECT_EQ(a->facing, -f);
        EXPECT_EQ(a->actionId, 795);
    }
}

}  // namespace
