// The earlier game's battle effects: hit sparks and their particles, bursts,
// rings, debris, the orbs that move the weather timer, the card-break burst.
// Each effect id has one start rule and one per-update rule; every random
// number comes from the match generator in the order the rules name them,
// so the count and order of draws is part of the behaviour.
#pragma once

#include <cstdint>

#include "common/battle/EffectManager.h"
#include "common/battle/EffectStarts.h"

namespace dorna {

class EffectObject : public EffectAnimationObject {
public:
    void StartAction() override;
    void Update() override;
    void DrawSprite() override;

    float workA = 0.0f;  // per id: growth, fade step, phase flag
    float workB = 0.0f;  // per id: spin

private:
    friend struct ::EffectStarts;

    // R (n): RandomInt (n).
    static float R(uint32_t n);

    // Alpha falls by step unless it is below `below`, which ends the effect
    // instead; the colour bytes in `colourMask` fall with it. True: ended.
    bool Fade(int32_t step, int32_t below, uint32_t colourMask = 0);
    // Subtracts n from the colour bytes of the mask, each stopping at 0.
    void DropColour(uint32_t colourMask, int32_t n);
    void GrowUniform(float amount) {
        scaleX += amount;
        scaleY = scaleX;
    }
    void Spawn(int32_t id, int32_t count = 1, int8_t spawnLayer = 1);
    void End() { alive = 0; }
    // The frame advance; a finished non-looping sequence ends the effect.
    void Advance() {
        if (AdvanceFrame()) End();
    }
    void MoveAlongFacing() {
        x += static_cast<float>(facing) * speedX;
        y += speedY;
    }
    // Bounces off the ground when the next step would take it below 0 while
    // falling.
    void BounceOffGround() {
        if (y + speedY <= 0.0f && speedY < 0.0f) speedY = -speedY;
    }

    void FirstUpdate(int32_t id);
    // Each returns true when the update must not advance.
    bool UpdateSparkChild(int32_t id);
    bool UpdateBurst(int32_t id);
    bool UpdateSign(int32_t id);
    bool UpdateDebris(int32_t id);
    bool UpdateOrb(int32_t id);
    void OrbEnds(int32_t id);
};

// The pairs of colour bytes the fade rules lower together.
enum : uint32_t {
    kColourRedGreen = kColourRed | kColourGreen,
    kColourGreenBlue = kColourGreen | kColourBlue,
};

// The global battle effect manager of the battle singletons; null outside
// them.
extern CEffectManager<EffectObject>* g_effectManager;

// A battle effect through g_effectManager, owned by owner; null without the
// manager.
EffectObject* SpawnBattleEffect(int32_t id, float x, float y, int8_t facing, int8_t layer,
                                AnimationObject* owner);

// Points the shared objects' SpawnEffect (the object seam) at
// SpawnBattleEffect. The seam's answer is the later game's effect class, so
// it answers null here: an earlier object that needs the effect it made calls
// SpawnBattleEffect itself. Also reads an owning fighter's combo limit for
// the effects (g_battleEffectHooks.readOwnerLimit).
void InstallBattleEffectServices();

// What the effects use of the fighters and the weather, which are built
// elsewhere; each owner fills its entry at the wiring point.
struct BattleEffectHooks {
    // The combo limit counter of the fighter an effect's owner is; without
    // the entry it reads 0.
    int32_t (*readOwnerLimit)(const AnimationObject* owner) = nullptr;
    // The weather timer that the orbs move; null: they move nothing.
    int16_t* weatherTimer = nullptr;
};
extern BattleEffectHooks g_battleEffectHooks;

}  // namespace dorna
