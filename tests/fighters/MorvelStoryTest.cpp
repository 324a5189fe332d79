// Morvel's story scene actions on the sample pattern: the drops land twice
// and end on their start places, the camera rise climbs in steps of 4 and
// holds, and the waiting stance keeps what the previous action left.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/BattleCamera.h"
#include "tests/fighters/MorvelCardWorld.h"

namespace {

TEST(MorvelStoryScenes, DropsLandTwiceAndEndOnTheirPlaces) {
    struct Case {
        int16_t action;
        float startX;
        float endX;
        int16_t endAction;
    };
    const Case cases[] = {
        {795, 300.0f, 300.0f, 700}, {797, 100.0f, 480.0f, 0}, {798, 900.0f, 800.0f, 700}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        morvelcards::World world;
        morvelcards::Pair p;
        Morvel& m = *p.a;
        m.x = c.startX;
        m.y = 960.0f;
        m.speedY = 30.0f;  // replaced by the start
        m.SetAction(c.action);
        EXPECT_FLOAT_EQ(m.speedY, -15.0f);
        bool hopped = false;
        float xAtSecondLanding = -1.0f;
        for (int i = 0; i < 2000 && m.actionId == c.action; ++i) {
            const int16_t before = m.sequenceIndex;
            morvelcards::Step(m);
            hopped = hopped || (m.sequenceIndex == 2 && m.speedY > 0.0f);
            if (before != 4 && m.sequenceIndex == 4) xAtSecondLanding = m.x;
        }
        EXPECT_TRUE(hopped);
        EXPECT_FLOAT_EQ(xAtSecondLanding, c.endX);
        EXPECT_FLOAT_EQ(m.y, 0.0f);
        EXPECT_EQ(m.actionId, c.endAction);
    }
}

TEST(MorvelStoryScenes, CameraRiseClimbsByFourAndHoldsAt480) {
    morvelcards::World world;
    morvelcards::Pair p;
    Morvel& m = *p.a;
    m.SetAction(788);
    for (int i = 0; i < 200; ++i) {
        m.Update();
        EXPECT_EQ(g_battleCamera.heightPinned, 1);
        EXPECT_FLOAT_EQ(g_battleCamera.pinnedHeight, static_cast<float>(std::min(4 * i, 480))) << i;
    }
    EXPECT_EQ(m.actionId, 788) << "it never ends by itself";
}

TEST(MorvelStoryScenes, WaitingStanceKeepsTheSpeedsAndCounters) {
    morvelcards::World world;
    morvelcards::Pair p;
    Morvel& m = *p.a;
    m.speedX = 3.0f;
    m.actionWork1 = 7;
    m.SetAction(700);
    EXPECT_FLOAT_EQ(m.speedX, 3.0f);
    EXPECT_EQ(m.actionWork1, 7);
}

}  // namespace
