// The slide of the standing and crouching stances that fighters share.
#include "battle/CharacterEx.h"

void CharacterEx::SlideToRest() {
    if (!keepMomentum) {
        ClearVelocity();
        return;
    }
    const float before = speedX;
    BrakeToZero(0.5f);
    // A speed of 0 on entry is not a slide that ended: the momentum stays.
    if (before != 0.0f && speedX == 0.0f) {
        ClearVelocity();
        keepMomentum = 0;
    }
}

void CharacterEx::MomentumStop(float d) {
    if (!keepMomentum) {
        ClearVelocity();
        return;
    }
    const float before = speedX;
    BrakeToZero(d);
    // Reaching 0 exactly is no crossing: the stand's own rule ends the
    // momentum on its next update.
    if ((before > 0.0f && before - d < 0.0f) || (before < 0.0f && before + d > 0.0f)) {
        ClearVelocity();
        keepMomentum = 0;
    }
}

void CharacterEx::StanceStep(float brake) {
    const int16_t id = actionId;
    StartFallIfUnsupported();
    if (id == kActionStand && speedX == 0.0f) keepMomentum = 0;
    MomentumStop(brake);
    if (AdvanceFrame() && frameIndex == 0) {
        if (id == 1) SetAction(2);
        if (id == 3) SetAction(0);
    }
}
