// AmbrelObject: the steps every Ambrel object shares, the start and update
// dispatch, and the objects of the normal attacks and the skill cards
// (800..850).
#include <algorithm>

#include "engine/MathUtil.h"
#include "fighters/ambrel/Ambrel.h"

// ---- Dispatch ----

void AmbrelObject::StartAction() {
    speedX = speedY = 0.0f;
    std::fill(std::begin(workValues), std::end(workValues), 0.0f);
    std::fill(std::begin(workCounters), std::end(workCounters), int16_t{0});
    hitCounter = clashCounter = 0;
    remainingHits = 0;
    switch (actionId) {
        case kObjectSparkTrail: StartTrailEmitter(); return;
        default: break;
    }
    if (StartSpellObject()) return;
    ResetForAction();
}

void AmbrelObject::Update() {
    switch (actionId) {
        case kObjectSparkTrail:
            UpdateTrailEmitter();
            AdvanceOrEnd();
            return;
        default: break;
    }
    if (UpdateSpellObject()) return;
    HandleCommonAction();
}
