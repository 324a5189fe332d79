// The base of every animated battle object (fighters and projectiles through
// AttackObject, battle, HUD and weather effects, select-screen objects): its
// sprite and placement, the playing of its action's frames and the drawing
// of itself, its shadow and an optional stencil mask.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>

#include "common/battle/Environment.h"
#include "common/battle/Pattern.h"
#include "engine/EffectSprite.h"

class EffectObject;

// Colour modes of DrawSprite.
enum : uint32_t {
    kColorModePlain = 0,
    kColorModeGrey = 1,
    kColorModeFlash = 2,
    kColorModeSolid = 3
};

// A stencil mask drawn before its object (AttackObject::SetMaskSprite), with
// a placement of its own that the owner's update keeps current.
struct MaskSprite {
    CSpriteEx sprite;
    float x = 0.0f;
    float y = 0.0f;
    float pivotX = 0.0f;
    float pivotY = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float angle = 0.0f;
    int8_t facing = 1;
};

// The stencil reference of the masks drawn so far, shared by all objects.
extern uint8_t g_maskStencilRef;

// Draws a mask into the stencil buffer and leaves the renderer drawing only
// where it lies.
void DrawMaskSprite(MaskSprite& mask);

// The drawing parameters and the motion of an object; data only.
class AnimationObjectBase {
public:
    AnimationObjectBase() { ResetParameters(); }

    // Centre 0, opaque white, colour mode 0, scale 1, rotations 0; the tint
    // keeps its value.
    void ResetParameters();
    // Speed x = cos (angle) x speed, speed y = -sin (angle) x speed.
    void SetVelocityFromAngle(float angle, float speed);
    // The alpha byte of the colour, which fades step.
    uint8_t Alpha() const { return static_cast<uint8_t>(color >> 24); }
    void SetAlpha(uint8_t alpha) {
        color = (color & 0x00FFFFFFu) | static_cast<uint32_t>(alpha) << 24;
    }

    // One update of the fall's pull: the vertical speed (up positive) loses
    // the gravity.
    void ApplyGravity() { speedY -= gravity; }
    // A launch: the speeds and the gravity the flight falls by.
    void Launch(float sx, float sy, float g) {
        speedX = sx;
        speedY = sy;
        gravity = g;
    }
    // Both speeds scaled by f (an air attack keeps a share of its run-up).
    void ScaleVelocity(float f) {
        speedX *= f;
        speedY *= f;
    }

    // ---- Brakes on the horizontal speed ----
    // Toward 0 by d from either side without crossing it; 0 stays as it is.
    void BrakeToZero(float d) { speedX = StepTowardZero(speedX, d); }
    // A forward speed slows by d down to 0; a backward one is left alone.
    void BrakeForward(float d) {
        if (speedX > 0.0f) speedX = std::max(speedX - d, 0.0f);
    }
    // Slows by d but never below floor (a speed under it is raised to it).
    void SlowTo(float d, float floor = 0.0f) { speedX = std::max(speedX - d, floor); }
    // v moved toward 0 by d, never past it; 0 (and NaN) stay.
    static float StepTowardZero(float v, float d) {
        if (v > 0.0f) return std::max(v - d, 0.0f);
        if (v < 0.0f) return std::min(v + d, 0.0f);
        return v;
    }

    CEffectSprite sprite;
    float x = 0.0f;  // battle world, stage 0..1280, y upward
    float y = 0.0f;
    float speedX = 0.0f;  // relative to the facing: positive is forward
    float speedY = 0.0f;
    float accelerationX = 0.0f;
    float gravity = 0.0f;
    int8_t facing = 1;  // +1 right, -1 left
    float centreX;      // offset from the pivot for scaling and rotation
    float centreY;
    uint32_t color;  // ARGB, multiplied into the sprite
    uint32_t colorMode;
    uint8_t tintBlue = 0;
    uint8_t tintGreen = 0;
    uint8_t tintRed = 0;
    uint8_t tintAlpha = 0;
    float scaleX;
    float scaleY;
    float rotationX;  // degrees
    float rotationY;
    float rotationZ;
};

class AnimationObject : public AnimationObjectBase, public Environment {
public:
    AnimationObject() = default;
    virtual ~AnimationObject() = default;
    AnimationObject(const AnimationObject&) = delete;
    AnimationObject& operator=(const AnimationObject&) = delete;

    // The action's n-th sequence.
    virtual void SetActionSequence(int32_t action, int32_t n);
    // The call every object uses to change its state.
    virtual void SetAction(int32_t action);
    virtual void SelectSequence(int32_t n) = 0;
    virtual void RestartSequence() = 0;
    // True when the action's chain wrapped back to its first sequence.
    virtual bool NextSequence() = 0;
    virtual void PreviousSequence() = 0;
    // SelectSequence was asked for sequence n of an action of `count`
    // sequences: the data lacks it, and the links went round to the place
    // n modulo count. Fighters and objects play on there; an object ends
    // where it would spawn (CharacterObjectLacksSequence).
    virtual void LacksSequence(int32_t /*n*/, int32_t /*count*/) {}
    virtual void SetFrame(int32_t n) = 0;
    // True when the index wrapped to 0 and the sequence does not loop.
    virtual bool NextFrame() = 0;
    virtual void PreviousFrame() = 0;
    virtual void Update() = 0;
    virtual void Draw();
    virtual void DrawShadow();
    virtual void UpdateTransform();
    virtual void DrawSprite();

    // One animation tick; true when the action's animation has ended.
    bool AdvanceFrame();
    // A frame a rule cuts short: the next frame at once, and from a
    // sequence's last frame on into the next sequence, as the frame's end
    // would have gone (a bare NextFrame there starts the sequence over, and a
    // rule that waits for the next sequence waits for ever). True when the
    // action's chain wrapped back to its first sequence.
    bool CutFrameShort() { return NextFrame() && NextSequence(); }
    // ---- Frame events: what this update's animation step has just done ----
    // This update entered frame f (of whichever sequence): the step moved
    // there and no tick of it has passed.
    bool EnteredFrame(int16_t f) const { return frameTimer == 0 && frameIndex == f; }
    // This update entered frame f of sequence s.
    bool EnteredFrame(int16_t s, int16_t f) const { return sequenceIndex == s && EnteredFrame(f); }
    // Sequence s has just begun: its first frame entered and no tick spent
    // in the sequence yet (a looping sequence's return to frame 0 is not a
    // beginning).
    bool EnteredSequence(int16_t s) const { return sequenceIndex == s && EnteredSequence(); }
    // Whichever sequence has just begun (also the action's very first tick).
    bool EnteredSequence() const { return actionTicks == 0 && EnteredFrame(0); }

    // Sets the sprite from the current frame; run whenever a frame is entered.
    void ApplyFrameToSprite();
    void SetSourcePosition(float sourceX, float sourceY);
    // A battle effect owned by this object; null without an effect manager.
    EffectObject* SpawnEffect(int32_t id, float effectX, float effectY, int8_t effectFacing,
                              int8_t layer);

    const TextureList* textures = nullptr;
    uint8_t screenSpace = 0;  // 1: position in screen pixels, no camera
    uint8_t shadow = 0;
    float shadowOffset = 0.0f;
    int16_t actionId = 0;
    int16_t sequenceIndex = 0;
    int16_t frameIndex = 0;
    int16_t frameTimer = 0;
    int32_t actionTicks = 0;
    int16_t frameCount = 0;
    int16_t frameDuration = 0;
    FrameData* currentFrame = nullptr;
    std::unique_ptr<MaskSprite> maskSprite;

protected:
    // A new stencil mask from a frame's picture, placed at the object.
    void SetMaskFromFrame(const FrameData& frame);
    // The transform of UpdateTransform without the final placement.
    void ApplyFrameTransform();
    // The texture of a frame's index; 0 for an index outside the list.
    ManagedHandle TextureOf(const FrameData& frame) const;
};
