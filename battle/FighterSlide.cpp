// The slide of the standing and crouching stances that fighters share.
#include <cmath>

#include "battle/CharacterEx.h"

void CharacterEx::SlideToRest(SlideEnd rule) {
    if (!keepMomentum) {
        ClearVelocity();
        return;
    }
    const float before = speedX;
    bool ends;
    if (rule == SlideEnd::BelowStep) {
        // A speed of 0.5 brakes to 0 and ends on the next update.
        ends = std::fabs(before) < 0.5f;
        if (!ends) BrakeToZero(0.5f);
    } else {
        BrakeToZero(0.5f);
        // Under the plain rule a speed of 0 on entry is not a slide that
        // ended: the momentum stays.
        ends = speedX == 0.0f && (before != 0.0f || rule == SlideEnd::AlsoWhenStill);
    }
    if (ends) {
        ClearVelocity();
        keepMomentum = 0;
    }
}
