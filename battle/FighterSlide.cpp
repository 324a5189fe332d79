// The slide of the standing and crouching stances that fighters share.
#include <cmath>

#include "battle/CharacterEx.h"

void CharacterEx::SlideToRest(SlideEnd rule) {
    if (!keepMomentum) {
        ClearVelocity();
        return;
    }
    const float before = speedX;
    const bool atRest = before == 0.0f;
    // A speed under one step would pass 0: every rule ends the slide there.
    const bool passes = !atRest && std::fabs(before) < 0.5f;
    BrakeToZero(0.5f);
    bool ends = passes;
    if (atRest)
        ends = rule == SlideEnd::AlsoWhenStill || rule == SlideEnd::BelowStep;
    else if (!passes && speedX == 0.0f)
        ends = rule == SlideEnd::OnReachingZero || rule == SlideEnd::AlsoWhenStill;
    if (ends) {
        ClearVelocity();
        keepMomentum = 0;
    }
}

void CharacterEx::StanceStep(SlideEnd rule, bool fallEndsStep) {
    const int16_t id = actionId;
    if (StartFallIfUnsupported() && fallEndsStep) return;
    if (id == kActionStand && speedX == 0.0f) keepMomentum = 0;
    SlideToRest(rule);
    const bool ended = AdvanceFrame();
    if (!ended || frameIndex != 0) return;
    if (id == 1) SetAction(kActionCrouch);
    if (id == 3) SetAction(kActionStand);
}
