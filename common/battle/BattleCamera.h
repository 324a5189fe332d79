// The battle camera: keeps both fighters in view on the 1,280-wide stage,
// zooming out as they part (down to half size), raising the view when they
// jump, easing toward that target every state step, shaking on request and
// obeying pins set by fighters' moves. Every battle sprite reaches the
// screen through it:
//   screen x = 320 + (x - centre x - shake x) * scale
//   screen y = 420 + (y - height offset - shake y) * scale
// for battle-space coordinates (x right, y down, ground at 0).
#pragma once

#include <cstdint>

class CSpriteEx;

class BattleCamera {
public:
    // Does nothing: Reset initialises the camera at every match start.
    BattleCamera() {}

    // Side 0 x, side 0 y, side 1 x, side 1 y (world y, upward).
    void BindTargets(const float* x0, const float* y0, const float* x1, const float* y1);
    void Reset(const float* x0, const float* y0, const float* x1, const float* y1);
    void ComputeTarget();
    void Update();
    void SnapToTarget();
    // The angles keep their values.
    void SetShake(float amplitude) { shakeAmplitude = amplitude; }
    void FixCentreX(uint8_t flag, float x) {
        centrePinned = flag;
        pinnedCentreX = x;
    }
    void FixHeight(uint8_t flag, float y) {
        heightPinned = flag;
        pinnedHeight = y;
    }
    void FixScale(uint8_t flag, float scale) {
        scalePinned = flag;
        pinnedScale = scale;
    }
    // The zoom is kept at most `ceiling` (a fixed zoom included); 0: no
    // ceiling. The earlier game keeps it at full size, the later one lets a
    // fixed zoom enlarge.
    void SetScaleCeiling(float ceiling) { scaleCeiling = ceiling; }

    void ApplyToSprite(CSpriteEx& sprite) const;
    // A layer with factor 1 moves with the fighters, a smaller one slower; its
    // coordinates are relative to the stage centre 640.
    void ApplyToSpriteParallax(CSpriteEx& sprite, float fx, float fy) const;

    float targetCentreX;
    float targetHeight;
    float targetScale;
    float viewOffsetX;  // the translation applied to sprites
    float viewOffsetY;
    float scale;
    float centreX;
    float height;
    float pinnedCentreX;
    float pinnedHeight;
    float pinnedScale;
    uint8_t centrePinned;
    uint8_t heightPinned;
    uint8_t scalePinned;
    float shakeX;
    float shakeY;
    float shakeAngleA;  // degrees
    float shakeAngleB;
    float shakeAmplitude;
    const float* side0X;
    const float* side1X;
    const float* side0Y;
    const float* side1Y;
    float midpointX;
    float midpointY;
    float visibleLeft;
    float visibleTop;
    float visibleRight;
    float visibleBottom;
    float scaleCeiling = 0.0f;

private:
    // The bound positions; an unbound one reads as 0.
    void ReadTargets(float& x0, float& y0, float& x1, float& y1) const;
};

// Static storage, so every field starts at zero before the first Reset.
extern BattleCamera g_battleCamera;
