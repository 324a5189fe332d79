// PirraObject: the start every object shares, the dispatch, and the small
// utility objects (the burst ring 990, the guard shield 998; 999 stays as
// placed and 980 is the shared trail emitter).
#include <algorithm>

#include "fighters/pirra/Pirra.h"

void PirraObject::StartAction() {
    speedX = speedY = 0.0f;
    std::fill(std::begin(workValues), std::end(workValues), 0.0f);
    std::fill(std::begin(workCounters), std::end(workCounters), int16_t{0});
    hitCounter = clashCounter = 0;
    counterHitCharges = 0;
    remainingHits = 0;
    switch (actionId) {
        case 980: StartTrailEmitter(); return;
        case 990:
        case 998:
            rotationZ = 0.0f;
            rotationY = 60.0f;
            return;
        default: ResetForAction(); return;
    }
}

void PirraObject::Update() {
    switch (actionId) {
        case 980: UpdateTrailEmitter(); return;
        case 990:
            SetScale(scaleX + 0.3f);
            AdvanceOrEnd();
            return;
        case 998: UpdateShield998(); return;
        default: HandleCommonAction(); return;
    }
}

void PirraObject::UpdateShield998() {
    rotationZ += 15.0f;
    if (sequenceIndex == 0 && fighter) {
        const int16_t a = fighter->actionId;
        if (a >= 150 && a <= 158) {
            x = fighter->x + 57.0f * fighter->facing;
            y = fighter->y + (a <= 153 ? 94.0f : a <= 157 ? 60.0f : 100.0f);
        } else {
            NextSequence();
            fighter->GuardLatch() = 0;
        }
    } else if (sequenceIndex >= 1 && FadeOut(10)) {
        return;
    }
    AdvanceOrEnd();
}
