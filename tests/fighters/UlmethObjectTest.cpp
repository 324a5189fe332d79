// Ulmeth's objects on the sample pattern: the ball's bounces on the floor
// and on the camera's view edges, the runner bound to its attack, the
// orbiting rocks, the weaving shot's burst, the earth pieces, the crouch
// companion and the ground lift.
#include <gtest/gtest.h>

#include "common/battle/BattleCamera.h"
#include "common/battle/Environment.h"
#include "tests/fighters/UlmethWorld.h"

namespace {

using ulmethtest::Count;
using ulmethtest::Pair;
using ulmethtest::SampleWorld;
using ulmethtest::Spawn;
using ulmethtest::StepObjects;

class CameraView {
public:
    CameraView(float left, float right)
        : left_(g_battleCamera.visibleLeft), right_(g_battleCamera.visibleRight) {
        g_battleCamera.visibleLeft = left;
        g_battleCamera.visibleRight = right;
    }
    ~CameraView() {
        g_battleCamera.visibleLeft = left_;
        g_battleCamera.visibleRight = right_;
    }

private:
    float left_, right_;
};

TEST(UlmethBall, BouncesOffTheFloorAndTheViewEdgesWhileBouncesAreLeft) {
    struct Case {
        float bounces, viewRight;
        int floorSplashes, wallSplashes;
    };
    // Aimed down and forward from 200 high: the floor first, then the wall.
    for (const Case& c : {Case{0.0f, 700.0f, 0, 0}, Case{1.0f, 2000.0f, 1, 0},
                          Case{2.0f, 700.0f, 1, 1}, Case{2.0f, 900.0f, 1, 1}}) {
        SCOPED_TRACE(testing::Message() << c.bounces << " " << c.viewRight);
        SampleWorld world;
        Pair p;
        Ulmeth& a = *p.a;
        p.b->x = 5000.0f;
        CameraView view(0.0f, c.viewRight);
        UlmethObject* ball = Spawn(a, 801, 500.0f, 200.0f, {30.0f, 17.5f, 0.0f, c.bounces});
        ASSERT_NE(ball, nullptr);
        float turnedAt = 0.0f;
        int floor = 0, wall = 0;
        for (int t = 0; t < 60 && Count(a, 801, 0) == 1; ++t) {
            const float vx = ball->speedX, vy = ball->speedY;
            size_t splashes = 0;
            for (CharacterObject* o : sampleworld::Objects(a, 801))
                if (o->ParameterFloat(2) == 2.0f) ++splashes;
            StepObjects(a, 1);
            if (Count(a, 801, 0) != 1) break;
            const bool bouncedUp = vy < 0.0f && ball->speedY > 0.0f;
            const bool turned = vx > 0.0f && ball->speedX < 0.0f;
            floor += bouncedUp ? 1 : 0;
            wall += turned ? 1 : 0;
            if (turned) turnedAt = ball->x;
            size_t after = 0;
            for (CharacterObject* o : sampleworld::Objects(a, 801))
                if (o->ParameterFloat(2) == 2.0f) ++after;
            if (bouncedUp || turned) {
                EXPECT_GT(after, splashes) << "a splash at each bounce";
            }
        }
        EXPECT_EQ(floor, c.floorSplashes);
        EXPECT_EQ(wall, c.wallSplashes);
        if (c.wallSplashes > 0) {
            EXPECT_NEAR(turnedAt + 63.0f, c.viewRight, 20.0f) << "the view's edge, not the stage's";
        }
    }
}

TEST(UlmethRunner, LivesOnlyWhileItsAttackRunsAndEruptsByTheOpponentsX) {
    SampleWorld world;
    Pair p;
    Ulmeth& a = *p.a;
    a.SetAction(410);
    UlmethObject* runner = Spawn(a, 805, 450.0f, 0.0f, {0.0f, 15.0f, 0.0f});
    ASSERT_NE(runner, nullptr);
    a.SetAction(0);
    StepObjects(a, 1);
    EXPECT_EQ(Count(a, 805), 0u) << "the owner left 410";

    a.SetAction(410);
    p.b->y = 400.0f;  // high in the air: only x counts
    Spawn(a, 805, 450.0f, 0.0f, {0.0f, 15.0f, 0.0f});
    for (int t = 0; t < 40 && Count(a, 805, 0) == 1; ++t) StepObjects(a, 1);
    EXPECT_EQ(Count(a, 805, 0), 0u);
    ASSERT_EQ(Count(a, 805, 1), 1u);
    EXPECT_LE(std::abs(sampleworld::Objects(a, 805, 1)[0]->x - p.b->x), 150.0f);
}

TEST(UlmethRocks, OrbitingRocksDropWhenTheAttackEndsAndFlyOnTheSignal) {
    for (const bool fired : {false, true}) {
        SCOPED_TRACE(fired);
        SampleWorld world;
        Pair p;
        Ulmeth& a = *p.a;
        a.SetAction(412);
        UlmethObject* rock = Spawn(a, 806, a.x, 100.0f, {0.0f, 100.0f, 0.0f});
        ASSERT_NE(rock, nullptr);
        StepObjects(a, 3);
        EXPECT_EQ(rock->workCounters[0], 0);
        EXPECT_EQ(rock->remainingHits, 0) << "harmless while orbiting";
        if (fired)
            a.airShotFired = 1;
        else
            a.SetAction(0);
        StepObjects(a, 1);
        EXPECT_EQ(rock->workCounters[0], fired ? 1 : 2);
        EXPECT_EQ(rock->remainingHits, fired ? 1 : 0);
    }
}

TEST(UlmethShot, TheWeavingShotBurstsOnceItsHitIsSpent) {
    SampleWorld world;
    Pair p;
    Ulmeth& a = *p.a;
    p.b->x = 5000.0f;
    UlmethObject* shot = Spawn(a, 800, 500.0f, 100.0f, {0.0f, 7.0f, 0.0f});
    ASSERT_NE(shot, nullptr);
    StepObjects(a, 5);
    EXPECT_EQ(Count(a, 800, 0), 1u);
    shot->remainingHits = 0;
    StepObjects(a, 1);
    EXPECT_EQ(Count(a, 800, 0), 0u);
    EXPECT_EQ(Count(a, 800, 2), 1u) << "the flash";
    EXPECT_EQ(Count(a, 800, 1), 3u) << "three sparks";
}

TEST(UlmethPieces, TheCompanionNeverEndsAndTheGroundLiftLeavesTheGroundFlat) {
    SampleWorld world;
    Pair p;
    Ulmeth& a = *p.a;
    ASSERT_EQ(Count(a, 990), 2u) << "the round reset's companion and its first child";
    for (int t = 0; t < 600; ++t) {
        a.SetAction(t % 100 < 50 ? 2 : 0);
        StepObjects(a, 1);
    }
    EXPECT_GE(Count(a, 990), 2u);

    Environment::SetGroundHeight(0.0f, 1280.0f, 35.0f);
    Spawn(a, 970, 640.0f, 0.0f, {0.0f, 0.0f, 2.0f});
    StepObjects(a, 10);
    EXPECT_GT(Environment::GetGroundHeightAt(100.0f), 35.0f) << "the whole ground rises with it";
    StepObjects(a, 60);
    EXPECT_EQ(Count(a, 970), 0u);
    for (const float x : {0.0f, 640.0f, 1279.0f})
        EXPECT_EQ(Environment::GetGroundHeightAt(x), 0.0f);
}

TEST(UlmethPieces, TheStanceTwoWaveSkipsToItsFadeWhenTheStrikeEnds) {
    SampleWorld world;
    Pair p;
    Ulmeth& a = *p.a;
    a.SetAction(303);
    UlmethObject* wave = Spawn(a, 989, a.x, 0.0f, {0.0f, 0.0f, 12.0f});
    ASSERT_NE(wave, nullptr);
    wave->contactState = 6;
    StepObjects(a, 1);
    EXPECT_EQ(a.contactState, 6) << "its contact is the strike's";
    a.SetAction(0);
    StepObjects(a, 1);
    EXPECT_EQ(wave->frameIndex, 7);
    EXPECT_EQ(wave->frameTimer, 0) << "no animation step in that update";
}

}  // namespace
