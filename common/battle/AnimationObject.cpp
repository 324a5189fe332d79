#include "common/battle/AnimationObject.h"

#include "common/battle/BattleCamera.h"
#include "common/battle/ObjectSeam.h"
#include "engine/MathUtil.h"
#include "engine/Renderer.h"

uint8_t g_maskStencilRef = 0;

void DrawMaskSprite(MaskSprite& mask) {
    if (g_maskStencilRef > 250) {
        g_maskStencilRef = 0;
        g_renderer.SetStencilMode(4, 0);
    }
    const uint8_t value = static_cast<uint8_t>(g_maskStencilRef + 2);
    g_renderer.SetStencilMode(1, 1);
    g_renderer.SetStencilMode(2, value);

    const float f = static_cast<float>(mask.facing);
    CSpriteEx& s = mask.sprite;
    s.ResetTransform();
    s.ScaleX(f);
    s.ScaleXAbout(mask.scaleX, mask.pivotX * f);
    s.ScaleYAbout(mask.scaleY, mask.pivotY);
    s.ScaleZAbout(1.0f, 0.0f);
    s.Rotate(0.0f, 0.0f, f * mask.angle, mask.pivotX * f, mask.pivotY, 0.0f);
    s.Translate(mask.x - f * mask.pivotX, -mask.y - mask.pivotY, 0.0f);
    g_battleCamera.ApplyToSprite(s);
    s.Draw();

    // The object drawn next shows only where this mask wrote its value (the
    // renderer's masked draw tests for equality).
    g_renderer.SetStencilMode(3, value);
}

void AnimationObjectBase::ResetParameters() {
    centreX = 0.0f;
    centreY = 0.0f;
    color = 0xFFFFFFFFu;
    colorMode = kColorModePlain;
    scaleX = 1.0f;
    scaleY = 1.0f;
    rotationX = 0.0f;
    rotationY = 0.0f;
    rotationZ = 0.0f;
}

void AnimationObjectBase::SetVelocityFromAngle(float angle, float speed) {
    speedX = CosDeg(angle) * speed;
    speedY = -SinDeg(angle) * speed;
}

void AnimationObject::SetActionSequence(int32_t action, int32_t n) {
    actionId = static_cast<int16_t>(action);
    SelectSequence(n);
}

void AnimationObject::SetAction(int32_t action) {
    actionId = static_cast<int16_t>(action);
    RestartSequence();
}

bool AnimationObject::AdvanceFrame() {
    ++actionTicks;
    ++frameTimer;
    // Compared after the increase: durations of 0 or less advance every tick.
    if (frameTimer < frameDuration) return false;
    if (!NextFrame()) return false;
    return NextSequence();
}

ManagedHandle AnimationObject::TextureOf(const FrameData& frame) const {
    if (!textures || frame.textureIndex < 0 ||
        static_cast<size_t>(frame.textureIndex) >= textures->size())
        return 0;
    return (*textures)[static_cast<size_t>(frame.textureIndex)];
}

void AnimationObject::ApplyFrameToSprite() {
    if (!currentFrame) return;
    const FrameData& f = *currentFrame;
    // The frame's own scaling and rotation become the base shape.
    CSpriteEx::BaseShape shape;
    if (f.renderType == kRenderHalfSize) {
        shape.kind = CSpriteEx::BaseShape::kDoubled;
    } else if (f.renderType == kRenderBlended && f.blend) {
        shape.kind = CSpriteEx::BaseShape::kScaledTurned;
        shape.scaleX = f.blend->scaleX;
        shape.scaleY = f.blend->scaleY;
        shape.rotationX = f.blend->rotationX;
        shape.rotationY = f.blend->rotationY;
        shape.rotationZ = f.blend->rotationZ;
        shape.pivotX = f.pivotX;
        shape.pivotY = f.pivotY;
    }
    sprite.SetupShape(TextureOf(f), f.sourceX, f.sourceY, f.sourceWidth, f.sourceHeight, shape);
}

void AnimationObject::SetMaskFromFrame(const FrameData& f) {
    auto mask = std::make_unique<MaskSprite>();
    mask->sprite.Setup(TextureOf(f), f.sourceX, f.sourceY, f.sourceWidth, f.sourceHeight, 0.0f,
                       0.0f);
    mask->pivotX = f.pivotX;
    mask->pivotY = f.pivotY;
    mask->x = x;
    mask->y = y;
    mask->facing = facing;
    maskSprite = std::move(mask);
}

void AnimationObject::SetSourcePosition(float sourceX, float sourceY) {
    sprite.SetSourcePosition(sourceX, sourceY);
}

EffectObject* AnimationObject::SpawnEffect(int32_t id, float effectX, float effectY,
                                           int8_t effectFacing, int8_t layer) {
    if (!g_objectSeam.spawnBattleEffect) return nullptr;
    return g_objectSeam.spawnBattleEffect(id, effectX, effectY, effectFacing, layer, this);
}

void AnimationObject::ApplyFrameTransform() {
    const float f = static_cast<float>(facing);
    const float px = currentFrame ? currentFrame->pivotX : 0.0f;
    const float py = currentFrame ? currentFrame->pivotY : 0.0f;
    sprite.ResetTransform();
    sprite.ScaleX(f);  // a left-facing object is mirrored
    const float cx = (centreX + px) * f;
    const float cy = py - centreY;
    sprite.ScaleXAbout(scaleX, cx);
    sprite.ScaleYAbout(scaleY, cy);
    sprite.Rotate(rotationX, rotationY, f * rotationZ, cx, cy, 0.0f);
    sprite.Translate(-px * f, -py, 0.0f);
}

void AnimationObject::UpdateTransform() {
    ApplyFrameTransform();
    if (screenSpace) {
        sprite.Translate(x, y, 0.0f);
    } else {
        sprite.Translate(x, -y, 0.0f);
        g_battleCamera.ApplyToSprite(sprite);
    }
}

void AnimationObject::Draw() {
    if (maskSprite) DrawMaskSprite(*maskSprite);
    UpdateTransform();
    if (currentFrame && currentFrame->renderType == kRenderBlended && currentFrame->blend) {
        g_renderer.SetBlendMode(static_cast<uint32_t>(currentFrame->blend->blendMode));
        sprite.SetColor(currentFrame->blend->color);
        sprite.MultiplyColor(color);
    } else {
        g_renderer.SetBlendMode(kBlendAlpha);
        sprite.SetColor(color);
    }
    DrawSprite();
    if (maskSprite) {
        g_renderer.SetStencilMode(1, 0);
        g_maskStencilRef = static_cast<uint8_t>(g_maskStencilRef + 2);
    }
}

void AnimationObject::DrawShadow() {
    if (!shadow) return;
    ApplyFrameTransform();
    sprite.Translate(x, -y - shadowOffset, 0.0f);
    if (g_objectSeam.setupShadow) g_objectSeam.setupShadow(sprite);
    g_battleCamera.ApplyToSprite(sprite);
    sprite.Draw();
}

void AnimationObject::DrawSprite() {
    switch (colorMode) {
        case kColorModeGrey: sprite.DrawDP(0.299f, 0.587f, 0.114f); break;
        case kColorModeFlash:
            sprite.DrawFlash(tintAlpha / 255.0f, tintRed / 255.0f, tintGreen / 255.0f,
                             tintBlue / 255.0f);
            break;
        case kColorModeSolid:
            sprite.DrawMask(tintRed / 255.0f, tintGreen / 255.0f, tintBlue / 255.0f);
            break;
        default: sprite.Draw(); break;
    }
}
