#include <gtest/gtest.h>

#include <bit>
#include <cfenv>
#include <cmath>
#include <cstdint>

#include "common/battle/BattleCamera.h"
#include "engine/EffectSprite.h"

namespace {

// The camera runs on the game loop, under upward rounding.
class BattleCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldRounding_ = std::fegetround();
        std::fesetround(FE_UPWARD);
    }
    void TearDown() override { std::fesetround(oldRounding_); }

    void Place(float ax, float ay, float bx, float by) { x0 = ax, y0 = ay, x1 = bx, y1 = by; }
    void ResetAt(float ax, float ay, float bx, float by) {
        Place(ax, ay, bx, by);
        camera.Reset(&x0, &y0, &x1, &y1);
    }
    // Screen position of a battle-space point (y down), as ApplyToSprite maps it.
    float ScreenX(float x) const { return (x + camera.viewOffsetX) * camera.scale; }
    float ScreenY(float y) const { return (y + camera.viewOffsetY) * camera.scale; }

    BattleCamera camera;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;

private:
    int oldRounding_ = FE_TONEAREST;
};

TEST_F(BattleCameraTest, TargetScaleAgainstDistance) {
    struct Case {
        float ax, ay, bx, by;
        float scale, centre;
    } cases[] = {
        {400, 0, 960, 0, 1.0f, 680},           // 560 apart: w raised to 640
        {40, 0, 1240, 0, 0.5f, 640},           // opposite ends: w 1,280
        {240, 0, 1040, 0, 640.0f / 880, 640},  // 800 apart
        {600, 200, 700, 0, 640.0f / std::sqrt(300.0f * 300 + 640.0f * 640),
         650},                          // height counts 1.5 times
        {0, 0, 40, 0, 1.0f, 320},       // centre kept 320 / scale from the left edge
        {1200, 0, 1280, 0, 1.0f, 960},  // and at most 960
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ax << "," << c.bx);
        ResetAt(c.ax, c.ay, c.bx, c.by);
        EXPECT_NEAR(camera.targetScale, c.scale, 1e-5f);
        EXPECT_NEAR(camera.targetCentreX, c.centre, 1e-3f);
        EXPECT_FLOAT_EQ(camera.midpointX, (c.ax + c.bx) / 2);
    }
}

// Under upward rounding 1.5 d rounds by its sign, so the height gap must be a
// magnitude before it is scaled, whichever fighter is higher and whatever
// the compiler makes of the square.
TEST_F(BattleCameraTest, TargetScaleTakesTheHeightGapAsAMagnitude) {
    for (uint32_t bits : {0x42d13337u, 0x4347800fu, 0x434af343u}) {
        const volatile float h = std::bit_cast<float>(bits);
        const float spread = 1.5f * h;
        const float expected = 640.0f / std::sqrt(spread * spread + 640.0f * 640.0f);
        SCOPED_TRACE(testing::Message() << h);
        ResetAt(600, 0, 700, h);
        EXPECT_EQ(camera.targetScale, expected) << "lower fighter on side 0";
        ResetAt(600, h, 700, 0);
        EXPECT_EQ(camera.targetScale, expected) << "lower fighter on side 1";
    }
}

TEST_F(BattleCameraTest, ResetFramesGroundAtScreenLine420) {
    ResetAt(500, 0, 780, 0);
    EXPECT_EQ(camera.scale, 1.0f);
    EXPECT_EQ(camera.centreX, 640.0f);
    EXPECT_EQ(camera.height, 0.0f);
    EXPECT_EQ(camera.targetHeight, 0.0f);
    EXPECT_FLOAT_EQ(ScreenY(0), 420.0f);
    EXPECT_FLOAT_EQ(ScreenX(640), 320.0f);
    EXPECT_FLOAT_EQ(camera.visibleLeft, 320.0f);
    EXPECT_FLOAT_EQ(camera.visibleRight, 960.0f);
    EXPECT_FLOAT_EQ(camera.visibleTop, 420.0f);
    EXPECT_FLOAT_EQ(camera.visibleBottom, -60.0f);
}

TEST_F(BattleCameraTest, PinsOverrideAndAreClamped) {
    ResetAt(500, 0, 780, 0);
    camera.FixScale(1, 0.3f);
    camera.FixCentreX(1, 1200.0f);
    camera.FixHeight(1, 1000.0f);
    camera.ComputeTarget();
    EXPECT_EQ(camera.targetScale, 0.5f);      // never below half size
    EXPECT_EQ(camera.targetCentreX, 960.0f);  // at most 960
    EXPECT_EQ(camera.targetHeight, -420.0f);  // -l x 1000 at full size, not below -420 l
    camera.FixScale(0, 0.3f);
    camera.FixCentreX(1, 100.0f);
    camera.FixHeight(1, 50.0f);
    camera.ComputeTarget();
    EXPECT_EQ(camera.targetScale, 1.0f);
    EXPECT_EQ(camera.targetCentreX, 320.0f);
    EXPECT_EQ(camera.targetHeight, -50.0f);
}

TEST_F(BattleCameraTest, HeightFollowsJumpsAndStaysInRange) {
    ResetAt(600, 0, 700, 0);
    Place(600, 100, 700, 0);  // one fighter jumps: -0.2 l d
    camera.ComputeTarget();
    EXPECT_FLOAT_EQ(camera.targetHeight, -0.2f * 100);
    Place(600, 300, 700, 280);  // both above 270: follow the lower one
    camera.ComputeTarget();
    EXPECT_FLOAT_EQ(camera.targetHeight, -280.0f);
    // Rising while the lower fighter is above 270: a tenth of the gap plus 1.
    camera.Update();
    EXPECT_FLOAT_EQ(camera.height, -(280.0f / 10 + 1));
    Place(600, 300, 700, 100);  // lower fighter below 270: -0.2 l d, a thirtieth plus 1 upward
    camera.ComputeTarget();
    float before = camera.height;
    float target = camera.targetHeight;
    ASSERT_LT(target, before);
    camera.Update();
    EXPECT_NEAR(camera.height, before - ((before - target) / 30 + 1), 1e-4f);
    // Falling back toward the ground: a twentieth plus 1, never past 0.
    Place(600, 0, 700, 0);
    camera.ComputeTarget();
    before = camera.height;
    camera.Update();
    EXPECT_NEAR(camera.height, before + (-before / 20 + 1), 1e-4f);
    for (int i = 0; i < 200; ++i) {
        camera.ComputeTarget();
        camera.Update();
        ASSERT_LE(camera.height, 0.0f);
        ASSERT_GE(camera.height, -420.0f * (camera.scale - 0.5f) * 2.0f);
    }
    EXPECT_EQ(camera.height, 0.0f);
}

TEST_F(BattleCameraTest, ZoomsOutFastAndInSlowWithinTheStage) {
    ResetAt(600, 0, 680, 0);
    Place(40, 0, 1240, 0);
    camera.ComputeTarget();
    camera.Update();
    EXPECT_FLOAT_EQ(camera.scale, 1.0f - (0.5f / 5 + 0.002f));
    int outSteps = 1;
    while (camera.scale > 0.5f) {
        camera.ComputeTarget();
        camera.Update();
        ++outSteps;
        ASSERT_GE(camera.centreX, 320.0f / camera.scale);
        ASSERT_LE(camera.centreX, 1280.0f - 320.0f / camera.scale);
    }
    EXPECT_EQ(camera.scale, 0.5f);  // reached exactly, never passed
    EXPECT_EQ(camera.centreX, 640.0f);
    EXPECT_FLOAT_EQ(camera.visibleLeft, 0.0f);
    EXPECT_FLOAT_EQ(camera.visibleRight, 1280.0f);

    Place(600, 0, 680, 0);
    camera.ComputeTarget();
    camera.Update();
    EXPECT_FLOAT_EQ(camera.scale, 0.5f + (0.5f / 80 + 0.002f));
    int inSteps = 1;
    while (camera.scale < 1.0f) {
        camera.ComputeTarget();
        camera.Update();
        ++inSteps;
        ASSERT_LT(inSteps, 1000);
    }
    EXPECT_GT(inSteps, 4 * outSteps);
}

TEST_F(BattleCameraTest, CentreEasesWithoutPassingTheTarget) {
    ResetAt(600, 0, 700, 0);
    Place(700, 0, 800, 0);
    camera.ComputeTarget();
    camera.Update();
    EXPECT_FLOAT_EQ(camera.centreX, 650.0f + (100.0f / 30 + 5));
    for (int i = 0; i < 30; ++i) camera.Update();
    EXPECT_EQ(camera.centreX, 750.0f);
}

TEST_F(BattleCameraTest, ShakeDiesOutAfter45Frames) {
    ResetAt(600, 0, 700, 0);
    camera.SetShake(10.0f);
    camera.Update();
    EXPECT_FLOAT_EQ(camera.shakeX, 10.0f);  // cos 0
    EXPECT_FLOAT_EQ(camera.viewOffsetX, 320.0f - (10.0f + 650.0f));
    for (int n = 2; n <= 44; ++n) camera.Update();
    EXPECT_GE(camera.shakeAmplitude, 1.0f);
    camera.Update();  // 10 x 0.95^45 < 1
    EXPECT_EQ(camera.shakeAmplitude, 0.0f);
    EXPECT_EQ(camera.shakeX, 0.0f);
    EXPECT_EQ(camera.shakeY, 0.0f);
    EXPECT_GE(camera.shakeAngleA, 0.0f);
    EXPECT_LT(camera.shakeAngleA, 360.0f);
    EXPECT_LT(camera.shakeAngleB, 360.0f);
    EXPECT_FLOAT_EQ(camera.viewOffsetX, 320.0f - 650.0f);
}

TEST_F(BattleCameraTest, SnapToTargetJumpsAtOnce) {
    ResetAt(600, 0, 700, 0);
    Place(40, 0, 1240, 0);
    camera.SnapToTarget();
    EXPECT_EQ(camera.scale, 0.5f);
    EXPECT_EQ(camera.centreX, 640.0f);
}

// A point sprite: one local corner at (px, py), moved by the camera.
Corner Through(const BattleCamera& camera, float px, float py, float fx, float fy, bool parallax) {
    CSpriteEx sprite;
    sprite.SetRect(0, 0, 0, 0, -px, -py);
    sprite.ResetTransform();
    if (parallax)
        camera.ApplyToSpriteParallax(sprite, fx, fy);
    else
        camera.ApplyToSprite(sprite);
    return sprite.m_work[0];
}

TEST_F(BattleCameraTest, ParallaxLayersMoveSlowerThanTheFighters) {
    ResetAt(200, 0, 400, 150);
    camera.SetShake(8.0f);
    camera.Update();
    // Factor 1: a layer point 640 + u moves exactly like a world point u.
    const Corner world = Through(camera, 640.0f + 37.0f, -25.0f, 1, 1, false);
    const Corner layer = Through(camera, 37.0f, -25.0f, 1, 1, true);
    EXPECT_NEAR(layer.x, world.x, 1e-3f);
    EXPECT_NEAR(layer.y, world.y, 1e-3f);
    EXPECT_FLOAT_EQ(world.x, 320.0f + (677.0f - camera.centreX - camera.shakeX) * camera.scale);

    // Factor 0: the layer stays put however the camera moves.
    const Corner before = Through(camera, 10.0f, 10.0f, 0, 0, true);
    camera.centreX += 100.0f;
    camera.height -= 50.0f;
    camera.Update();
    const Corner after = Through(camera, 10.0f, 10.0f, 0, 0, true);
    EXPECT_NEAR(after.x, before.x, 1e-3f);
    EXPECT_NEAR(after.y, before.y, 1e-3f);
}

}  // namespace
