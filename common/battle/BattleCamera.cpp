#include "common/battle/BattleCamera.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/EffectSprite.h"
#include "engine/MathUtil.h"

BattleCamera g_battleCamera;

namespace {

constexpr float kMinScale = 0.5f;

// |v| by clearing the sign bit. GCC drops a fabs under a square even with
// -frounding-math, and under upward rounding the sign of 1.5 d decides how
// that product rounds: the builds of the two compilers zoomed differently.
float Magnitude(float v) { return std::bit_cast<float>(std::bit_cast<uint32_t>(v) & 0x7fffffffu); }

// Moves current toward target by step without passing it.
float StepToward(float current, float target, float step) {
    if (target > current) {
        current += step;
        return current > target ? target : current;
    }
    current -= step;
    return current < target ? target : current;
}

}  // namespace

void BattleCamera::ReadTargets(float& x0, float& y0, float& x1, float& y1) const {
    x0 = side0X ? *side0X : 0.0f;
    y0 = side0Y ? *side0Y : 0.0f;
    x1 = side1X ? *side1X : 0.0f;
    y1 = side1Y ? *side1Y : 0.0f;
}

void BattleCamera::BindTargets(const float* x0, const float* y0, const float* x1, const float* y1) {
    side0X = x0;
    side1X = x1;
    side0Y = y0;
    side1Y = y1;
}

void BattleCamera::Reset(const float* x0, const float* y0, const float* x1, const float* y1) {
    shakeX = shakeY = 0.0f;
    shakeAngleA = shakeAngleB = 0.0f;
    shakeAmplitude = 0.0f;
    centrePinned = heightPinned = scalePinned = 0;
    BindTargets(x0, y0, x1, y1);
    scale = 1.0f;
    ComputeTarget();
    centreX = targetCentreX;
    height = targetHeight;
    scale = targetScale;
    ComputeTarget();
    Update();
}

void BattleCamera::ComputeTarget() {
    float x0, y0, x1, y1;
    ReadTargets(x0, y0, x1, y1);
    const float d = Magnitude(y0 - y1);
    float w = std::fabs(x0 - x1) + 80.0f;
    if (w < 640.0f) w = 640.0f;

    const float spread = 1.5f * d;
    targetScale = 640.0f / std::sqrt(spread * spread + w * w);
    if (scalePinned) targetScale = pinnedScale;
    if (targetScale < kMinScale) targetScale = kMinScale;
    if (scaleCeiling > 0.0f && targetScale > scaleCeiling) targetScale = scaleCeiling;

    targetCentreX = centrePinned ? pinnedCentreX : (x0 + x1) / 2.0f;
    if (targetCentreX > 960.0f) targetCentreX = 960.0f;
    const float leftLimit = 320.0f / targetScale;
    if (targetCentreX < leftLimit) targetCentreX = leftLimit;

    // l: 0 at half size, 1 at full size.
    const float l = (scale - 0.5f) * 2.0f;
    if (heightPinned) {
        targetHeight = -l * pinnedHeight;
    } else {
        const float lower = y0 < y1 ? y0 : y1;
        targetHeight = lower > 270.0f ? -l * lower : -0.2f * l * d;
    }
    const float floor = -420.0f * l;
    if (targetHeight < floor) targetHeight = floor;

    midpointX = (x0 + x1) / 2.0f;
    midpointY = (y0 + y1) / 2.0f;
}

void BattleCamera::Update() {
    // Zooming out is fast, zooming in slow.
    if (targetScale < scale) {
        scale -= (scale - targetScale) / 5.0f + 0.002f;
        if (scale < targetScale) scale = targetScale;
    } else if (targetScale > scale) {
        scale += (targetScale - scale) / 80.0f + 0.002f;
        if (scale > targetScale) scale = targetScale;
    }
    if (scale < kMinScale) scale = kMinScale;
    if (scaleCeiling > 0.0f && scale > scaleCeiling) scale = scaleCeiling;

    if (targetCentreX != centreX)
        centreX =
            StepToward(centreX, targetCentreX, std::fabs(targetCentreX - centreX) / 30.0f + 5.0f);
    const float halfView = 320.0f / scale;
    if (centreX < halfView) centreX = halfView;
    if (centreX > 1280.0f - halfView) centreX = 1280.0f - halfView;

    const float l = (scale - 0.5f) * 2.0f;
    if (targetHeight != height) {
        const float gap = std::fabs(targetHeight - height);
        float step;
        if (heightPinned) {
            step = gap / 10.0f + 1.0f;
        } else if (targetHeight < height) {
            float x0, y0, x1, y1;
            ReadTargets(x0, y0, x1, y1);
            const float lower = y0 < y1 ? y0 : y1;
            step = lower > 270.0f ? gap / 10.0f + 1.0f : gap / 30.0f + 1.0f;
        } else {
            step = gap / 20.0f + 1.0f;
        }
        height = StepToward(height, targetHeight, step);
    }
    const float floor = -420.0f * l;
    if (height < floor) height = floor;
    if (height > 0.0f) height = 0.0f;

    if (shakeAmplitude >= 1.0f) {
        shakeX = shakeAmplitude * CosDeg(shakeAngleA);
        shakeY = shakeAmplitude * SinDeg(shakeAngleB);
        shakeAngleA += 83.0f;
        if (shakeAngleA >= 360.0f) shakeAngleA -= 360.0f;
        shakeAngleB += 107.0f;
        if (shakeAngleB >= 360.0f) shakeAngleB -= 360.0f;
        shakeAmplitude *= 0.95f;
        if (shakeAmplitude < 1.0f) {
            shakeAmplitude = 0.0f;
            shakeX = shakeY = 0.0f;
        }
    }

    viewOffsetX = 320.0f / scale - (shakeX + centreX);
    viewOffsetY = 420.0f / scale - (shakeY + height);

    visibleLeft = -viewOffsetX;
    visibleRight = 640.0f / scale - viewOffsetX;
    visibleTop = viewOffsetY;
    visibleBottom = viewOffsetY - 480.0f / scale;
}

void BattleCamera::SnapToTarget() {
    ComputeTarget();
    centreX = targetCentreX;
    height = targetHeight;
    scale = targetScale;
    ComputeTarget();
}

void BattleCamera::ApplyToSprite(CSpriteEx& sprite) const {
    sprite.Translate(viewOffsetX, viewOffsetY, 0.0f);
    sprite.ScaleX(scale);
    sprite.ScaleY(scale);
}

void BattleCamera::ApplyToSpriteParallax(CSpriteEx& sprite, float fx, float fy) const {
    const float tx = (640.0f - (shakeX + centreX)) * fx + 320.0f / scale;
    const float ty = 420.0f / scale - (shakeY + height) * fy;
    sprite.Translate(tx, ty, 0.0f);
    sprite.ScaleX(scale);
    sprite.ScaleY(scale);
}
