// Battle effects: hit sparks and their particles, guard flashes, dust, card
// and skill flashes, status signs over a fighter, the weather orbs that
// knock-downs scatter and the debris of one impact. Each action id has one
// fixed start rule and one per-tick rule; every random number comes from the
// match generator in the order the rules name them.
#pragma once

#include <cstdint>

#include "battle/EffectSeam.h"
#include "common/battle/EffectManager.h"
#include "common/battle/EffectStarts.h"

class EffectObject : public EffectAnimationObject {
public:
    void StartAction() override;
    void Update() override;

    float effectWork1 = 0.0f;  // per id: fade step, growth, state
    float effectWork2 = 0.0f;  // per id: spin, wobble phase

private:
    friend struct EffectStarts;

    // Each returns true when the effect ended this tick.
    bool UpdateHitSpark(int32_t t);
    bool UpdateGuardFlash(int32_t t);
    bool UpdateParticle(int32_t t);
    bool UpdateSign(int32_t t);
    bool UpdateDebris(int32_t t);
    bool UpdateOrb(int32_t t);

    // Alpha -= n unless alpha <= n (strict: alpha < n), which ends the effect.
    bool Fade(int32_t n, bool strict = false);
    // Subtracts n from the colour bytes selected by mask (saturating at 0).
    void DropColour(uint32_t byteMask, int32_t n);
    void Grow(float amount) {
        scaleX += amount;
        scaleY += amount;
    }
    void Shrink(float factor) {
        scaleX *= factor;
        scaleY *= factor;
    }
    void Spawn(int32_t id, int32_t count = 1, int8_t spawnLayer = 1);
    // Animates; ends the effect when the animation is over.
    bool EndWithAnimation();
    bool End() {
        alive = 0;
        return true;
    }
    void MoveWithFacing() {
        x += static_cast<float>(facing) * speedX;
        y += speedY;
    }
    void OrbOnWeatherTimer();
};
