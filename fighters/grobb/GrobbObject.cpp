// Grobb's objects: the common start and tail every own object shares, the
// dispatch, and the objects of the normal attacks and skills (800..848); the
// framework's object ids go to the shared code.
#include "battle/CharacterObject.h"
#include "engine/MathUtil.h"
#include "fighters/grobb/Grobb.h"

bool GrobbObject::InBounds() { return !EndOutside(-100.0f, 1380.0f, -100.0f, 1060.0f); }

void GrobbObject::Tail() {
    if (!InBounds()) return;
    StepAndAdvance();
}

bool GrobbObject::OwnerHit() const { return fighter && fighter->IsInHitReaction(); }

void GrobbObject::Sound(int32_t n) {
    if (fighter) fighter->PlayCharacterSe(n);
}

void GrobbObject::StartAction() {
    if (actionId == kObjectSparkTrail) {
        StartTrailEmitter();
        return;
    }
    if (actionId < 800 || actionId > 998) {
        ResetForAction();
        return;
    }
    ClearActionWork(false);
    if (StartShotObject() || StartSpellObject()) return;
    // An own id without rules of its own plays its sequence from parameter 2.
    SelectParameterSequence();
}

void GrobbObject::Update() {
    if (actionId == kObjectSparkTrail) {
        UpdateTrailEmitter();
        AdvanceOrEnd();
        return;
    }
    if (actionId < 800 || actionId > 998) {
        HandleCommonAction();
        return;
    }
    // Cancelled from outside: gone without effects.
    if (contactState == 5) {
        End();
        return;
    }
    if (UpdateShotObject() || UpdateSpellObject()) return;
    Tail();
}

bool GrobbObject::StartShotObject() { return false; }
bool GrobbObject::UpdateShotObject() { return false; }
