#include <gtest/gtest.h>

#include <cfenv>

#include "common/battle/BattleCamera.h"
#include "earlier/battle/BattleSingletons.h"

namespace {

// The earlier game's camera: the shared camera with its zoom kept at most 1.
class DornaBattleCamera : public ::testing::Test {
protected:
    void SetUp() override {
        oldRounding_ = std::fegetround();
        std::fesetround(FE_UPWARD);
        dorna::SetUpBattleCamera(camera);
    }
    void TearDown() override { std::fesetround(oldRounding_); }

    void Place(float ax, float ay, float bx, float by) { x0 = ax, y0 = ay, x1 = bx, y1 = by; }
    void ResetAt(float ax, float ay, float bx, float by) {
        Place(ax, ay, bx, by);
        camera.Reset(&x0, &y0, &x1, &y1);
    }
    int StepsToScale(float scale) {
        int steps = 0;
        while (camera.scale != scale && steps < 1000) {
            camera.ComputeTarget();
            camera.Update();
            ++steps;
        }
        return steps;
    }

    BattleCamera camera;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;

private:
    int oldRounding_ = FE_TONEAREST;
};

TEST_F(DornaBattleCamera, TargetsOfTheFightersPlaces) {
    struct Case {
        float ax, ay, bx, by;
        float scale, height;
    } cases[] = {
        {400, 0, 960, 0, 1.0f, 0.0f},    // 560 apart: w raised to 640
        {40, 0, 1240, 0, 0.5f, 0.0f},    // 1,200 apart: 640 / 1,280
        {600, 300, 700, 0, -1, -60.0f},  // one in the air: -0.2 x 300
        {600, 300, 700, 300, -1, -300.0f}, {600, 500, 700, 500, -1, -420.0f},  // the limit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ax << "," << c.ay << " " << c.bx << "," << c.by);
        ResetAt(600, 0, 700, 0);  // current scale 1
        Place(c.ax, c.ay, c.bx, c.by);
        camera.ComputeTarget();
        if (c.scale > 0) {
            EXPECT_FLOAT_EQ(c.scale, camera.targetScale);
        }
        EXPECT_FLOAT_EQ(c.height, camera.targetHeight);
    }
}

TEST_F(DornaBattleCamera, ZoomNeverPassesFullSize) {
    ResetAt(600, 0, 700, 0);
    camera.FixScale(1, 1.5f);
    camera.ComputeTarget();
    EXPECT_EQ(1.0f, camera.targetScale);
    camera.Update();
    EXPECT_EQ(1.0f, camera.scale);
    camera.SnapToTarget();
    EXPECT_EQ(1.0f, camera.scale);

    // The game without the ceiling follows the fixed zoom.
    BattleCamera unbounded;
    unbounded.Reset(&x0, &y0, &x1, &y1);
    unbounded.FixScale(1, 1.5f);
    unbounded.ComputeTarget();
    EXPECT_EQ(1.5f, unbounded.targetScale);
}

TEST_F(DornaBattleCamera, ZoomEasesOutInEighteenFramesAndBackInAHundredAndThirteen) {
    ResetAt(600, 0, 700, 0);
    camera.FixScale(1, 0.5f);
    EXPECT_EQ(18, StepsToScale(0.5f));
    camera.FixScale(1, 1.0f);
    EXPECT_EQ(113, StepsToScale(1.0f));
}

}  // namespace
