// Oxtara's objects: the start clearing every kind shares, the dispatch, and
// the guard flash 998. Ids without a case of their own run the shared object
// actions.
#include "common/battle/Saturate.h"
#include "common/fighters/oxtara/OxtaraSteps.h"
#include "fighters/oxtara/Oxtara.h"

void OxtaraObject::StartAction() {
    speedX = speedY = 0.0f;
    for (int16_t& w : workCounters) w = 0;
    for (float& w : workValues) w = 0.0f;
    remainingHits = 0;
    switch (actionId) {
        case 800: Start800(); return;
        case 801: Start801(); return;
        case 810: Start810(); return;
        case 811:
        case 820: SequenceFromParameter(); return;
        case 815: Start815(); return;
        case 816: StartChain(5); return;
        case 817: Start817(); return;
        case 821: Start821(); return;
        case 825: Start825(); return;
        case 826: Start826(); return;
        case 827: Start827(); return;
        case 850: Start850(); return;
        case 851: Start851(); return;
        case 852: Start852(); return;
        case 853: Start853(); return;
        case 854: Start854(); return;
        case 855:
        case 856: Start855(); return;
        case 857: StartChain(-1); return;
        case 858: Start858(); return;
        case 859: Start859(); return;
        case 900: StartChain(-1); return;
        case 901: Start901(); return;
        case 902: Start902(); return;
        case 903: Start903(); return;
        case 848: StartMeleeTrail848(); return;
        case 980: StartTrailEmitter(); return;
        case 998: return;
        default: ResetForAction(); return;
    }
}

void OxtaraObject::Update() {
    switch (actionId) {
        case 800: Update800(); return;
        case 801: Update801(); return;
        case 807:
        case 819:
        case 999: UpdatePlayOnce(); return;
        case 810: Update810(); return;
        case 811: Update811(); return;
        case 815: Update815(); return;
        case 816: Update816(); return;
        case 817: Update817(); return;
        case 820: Update820(); return;
        case 821: Update821(); return;
        case 825: Update825(); return;
        case 826: Update826(); return;
        case 827: Update827(); return;
        case 850: Update850(); return;
        case 851: Update851(); return;
        case 852: Update852(); return;
        case 853: Update853(); return;
        case 854: Update854(); return;
        case 855:
        case 856: Update855(); return;
        case 857: Update857(); return;
        case 858: Update858(); return;
        case 859: Update859(); return;
        case 900: Update900(); return;
        case 901: Update901(); return;
        case 902: Update902(); return;
        case 903: Update903(); return;
        case 848: UpdateMeleeTrail848(); return;
        case 980:
            UpdateTrailEmitter();
            AdvanceFrame();
            return;
        case 998: UpdateGuardFlash998(); return;
        default: HandleCommonAction(); return;
    }
}

// The trail of a melee swing: parameters (rotation, -, sequence).
void OxtaraObject::StartMeleeTrail848() {
    rotationZ = ParameterFloat(0);
    SelectSequence(TruncToInt32(ParameterFloat(2)));
}

// Rides on the owner while the owner performs the attack its sequence
// belongs to; held with the owner's hit-stop.
void OxtaraObject::UpdateMeleeTrail848() {
    Oxtara* o = fighter;
    if (!o) {
        End();
        return;
    }
    FollowOwner(0, 0);
    const int32_t a = o->actionId;
    const int16_t s = sequenceIndex;
    const bool attacking = (s == 0 && (a == 302 || a == 322)) || ((s == 1 || s == 2) && a == 321) ||
                           (s == 3 && a == 303) || (s == 4 && a == 308);
    if (!attacking || (s <= 3 && o->frameIndex == 0)) {
        End();
        return;
    }
    if (o->hitStop != 0) return;
    AdvanceFrame();
    if (frameIndex == 0 && frameTimer == 0) End();
}

// Sits on the guarding owner in sequence 0; when it has played out it ends
// and lets the next guard show a new flash.
void OxtaraObject::UpdateGuardFlash998() {
    Oxtara* o = fighter;
    if (o && sequenceIndex == 0) {
        float dx = 0.0f, dy = 0.0f;
        if (oxtara_steps::GuardFlashPlace(o->actionId, dx, dy)) {
            x = o->x + dx * static_cast<float>(o->facing);
            y = o->y + dy;
        }
    }
    if (AdvanceFrame()) {
        alive = 0;
        if (o) o->GuardLatch() = 0;
    }
}
