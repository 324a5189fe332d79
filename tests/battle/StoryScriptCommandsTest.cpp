// The story-script command bodies the fighters share: the timed particles
// with their weather, the drop beside the opponent, and the commands every
// story opponent gives the same meaning.
#include <gtest/gtest.h>

#include <vector>

#include "battle/StoryScriptCommands.h"
#include "common/battle/BattleCamera.h"
#include "common/battle/Environment.h"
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

TEST(StoryScriptCommands, SharedCommandsPlaceStartWaitAndLeaveTheRestToTheFighter) {
    Registration registration;
    struct Row {
        int32_t command;
        int16_t action;
        float x, y, speedX, gravity;
    };
    const Row kRows[] = {
        {5, 0, 0.0f, 0.0f, 0.0f, -1.0f},       {6, 790, 480.0f, 800.0f, 0.0f, 0.25f},
        {9, 795, 70.0f, 240.0f, 15.0f, 0.5f},  {110, 796, 300.0f, 50.0f, -1.0f, -1.0f},
        {8, 139, 300.0f, 50.0f, -1.0f, -1.0f},
    };
    for (const Row& r : kRows) {
        auto a = MakeFighter(0);
        a->x = 300.0f;
        a->y = 50.0f;
        a->speedX = 3.0f;
        bool wait = true;
        ASSERT_TRUE(RunSharedStoryCommand(*a, r.command, wait)) << r.command;
        EXPECT_FALSE(wait);
        EXPECT_EQ(a->actionId, r.action) << r.command;
        EXPECT_EQ(a->x, r.x) << r.command;
        EXPECT_EQ(a->y, r.y) << r.command;
        if (r.speedX >= 0.0f) {
            EXPECT_EQ(a->speedX, r.speedX) << r.command;
        }
        if (r.gravity >= 0.0f) {
            EXPECT_EQ(a->gravity, r.gravity) << r.command;
        }
    }
    auto a = MakeFighter(0);
    bool wait = false;
    // 8 hands the fighter to its carrier 999.
    a->SetAction(0);
    RunSharedStoryCommand(*a, 8, wait);
    ASSERT_FALSE(a->pool->spawned.empty());
    EXPECT_EQ(a->pool->spawned.back().action, 999);
    // 7 and 51 wait for the stand.
    a->SetAction(700);
    for (int32_t c : {7, 51}) {
        ASSERT_TRUE(RunSharedStoryCommand(*a, c, wait));
        EXPECT_TRUE(wait);
    }
    a->SetAction(0);
    RunSharedStoryCommand(*a, 7, wait);
    EXPECT_FALSE(wait);
    // 102 waits for the story pose; 101 drops the tumble in from the right.
    RunSharedStoryCommand(*a, 102, wait);
    EXPECT_TRUE(wait);
    a->SetAction(700);
    RunSharedStoryCommand(*a, 102, wait);
    EXPECT_FALSE(wait);
    RunSharedStoryCommand(*a, 101, wait);
    EXPECT_EQ(a->actionId, 798);
    EXPECT_EQ(a->x, 1218.0f);
    // 1 sets the work values and puts the fighter at 100 under a fixed camera.
    RunSharedStoryCommand(*a, 1, wait);
    EXPECT_EQ(a->actionWork1, 640);
    EXPECT_EQ(a->x, 100.0f);
    EXPECT_TRUE(g_battleCamera.centrePinned && g_battleCamera.heightPinned &&
                g_battleCamera.scalePinned);
    FixStoryCamera(*a, false);
    EXPECT_FALSE(g_battleCamera.centrePinned || g_battleCamera.heightPinned ||
                 g_battleCamera.scalePinned);
    // The commands whose meaning differs between fighters are not shared.
    for (int32_t c : {3, 20, 50, 300, 999}) {
        EXPECT_FALSE(RunSharedStoryCommand(*a, c, wait)) << c;
    }
}

// A fighter's share: a taken command runs as the shared one and reports its
// wait; an untaken one, even a shared command, does nothing and never waits.
TEST(StoryScriptCommands, TakenCommandsRunSharedAndTheRestFinishAtOnce) {
    Registration registration;
    auto a = MakeFighter(0);
    const int16_t taken[] = {5, 7, 110};
    a->SetAction(700);
    EXPECT_TRUE(RunTakenStoryCommand(*a, 7, taken));
    a->x = 300.0f;
    EXPECT_FALSE(RunTakenStoryCommand(*a, 5, taken));
    EXPECT_EQ(a->x, 0.0f);
    EXPECT_EQ(a->actionId, 0);
    EXPECT_FALSE(RunTakenStoryCommand(*a, 7, taken));
    for (int32_t c : {51, 101, 3, 999}) {
        a->x = 300.0f;
        EXPECT_FALSE(RunTakenStoryCommand(*a, c, taken)) << c;
        EXPECT_EQ(a->actionId, 0) << c;
        EXPECT_EQ(a->x, 300.0f) << c;
    }
    EXPECT_FALSE(RunTakenStoryCommand(*a, 110, taken));
    EXPECT_EQ(a->actionId, 796);
}

// The camera's descent: pinned at 640 and lowered by 5 a step until it is
// down on the 129th step, then 59 more steps wait; the 187th is done.
TEST(StoryScriptCommands, CameraDescentSteps) {
    Registration registration;
    const BattleCamera saved = g_battleCamera;
    auto a = MakeFighter(0);
    StartCameraDescent(*a);
    EXPECT_EQ(a->x, 100.0f);
    EXPECT_EQ(g_battleCamera.pinnedHeight, 640.0f);
    EXPECT_EQ(g_battleCamera.heightPinned, 1);
    int steps = 1;
    std::vector<float> heights;
    while (steps < 400 && StepCameraDescent(*a)) {
        heights.push_back(g_battleCamera.pinnedHeight);
        ++steps;
    }
    EXPECT_EQ(steps, 187);
    ASSERT_GE(heights.size(), 129u);
    EXPECT_EQ(heights[1], 635.0f);
    EXPECT_EQ(heights[127], 5.0f);
    EXPECT_EQ(heights[128], 0.0f);
    EXPECT_EQ(g_battleCamera.pinnedCentreX, 640.0f);
    g_battleCamera = saved;
}

// The jump back in from the left sets its place and speeds after the action
// started, so the action's own start cannot undo them.
TEST(StoryScriptCommands, JumpBackInFromTheLeft) {
    Registration registration;
    auto a = MakeFighter(0);
    a->x = 900.0f;
    a->y = 300.0f;
    a->facing = -1;
    JumpBackInFromLeft(*a);
    EXPECT_EQ(a->actionId, 796);
    EXPECT_EQ(a->x, 100.0f);
    EXPECT_EQ(a->y, 0.0f);
    EXPECT_EQ(a->facing, 1);
    EXPECT_EQ(a->speedX, 7.0f);
    EXPECT_EQ(a->speedY, 15.0f);
    EXPECT_EQ(a->gravity, 0.3f);
}

}  // namespace
