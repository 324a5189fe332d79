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
