// Oxtara's melee normals on button A (300..330), with the melee trail 848
// they spawn.
#include <algorithm>

#include "fighters/oxtara/Oxtara.h"

namespace {

constexpr int16_t kObjectMeleeTrail = 848;

}  // namespace

// ---- Shared steps -------------------------------------------------------------

bool Oxtara::GroundAttackStep(float runDown, int16_t endAction) {
    StartFallIfUnsupported();
    if (keepMomentum) {
        speedX -= runDown;
        if (speedX < 0.0f) {
            speedX = 0.0f;
            keepMomentum = 0;
        }
    }
    if (!AdvanceFrame()) return false;
    SetAction(endAction);
    return true;
}

void Oxtara::MeleeTrail(float sequence) {
    const int32_t values[3] = {FloatParameter(0.0f), FloatParameter(0.0f),
                               FloatParameter(sequence)};
    SpawnObject(kObjectMeleeTrail, x, y, facing, 1, values, 3);
}

// ---- Starts -------------------------------------------------------------------

bool Oxtara::StartNormal() {
    if (IsStandardGroundStrike(actionId)) {
        StartGroundStrike(actionId == 321 ? 2 : 1);
        return true;
    }
    switch (actionId) {
        case 302:
            StopUnlessMomentum();
            contactState = 0;
            keepMomentum = 0;
            remainingHits = 1;
            HoldFlag() = 1;
            return true;
        case 304: StartHeldStrike(); return true;
        case 320: ArmDroppingMomentum(1); return true;
        case 306:
        case 325:
            actionWork1 = 0;
            ArmHits(1);
            return true;
        case 307:
            ArmInPlace(1);
            HoldFlag() = 1;
            return true;
        case 308:
        case 309:
            ArmHits(1);
            HoldFlag() = 1;
            return true;
        default: return false;
    }
}

// ---- Scripts ------------------------------------------------------------------

bool Oxtara::UpdateNormal() {
    switch (actionId) {
        case 300:
        case 330:
            if (GroundAttackStep(0.5f, 0)) return true;
            if (EnteredFrame(0, 3)) {
                PlaySystemSe(27);
                keepMomentum = 0;
            }
            return true;
        case 301:
            if (GroundAttackStep(0.5f, 0)) return true;
            if (frameIndex >= 5) SlowTo(4.0f);
            if (EnteredFrame(0, 3)) speedX = 20.0f;
            if (EnteredFrame(0, 4)) {
                speedX = 5.0f;
                PlaySystemSe(27);
                keepMomentum = 0;
            }
            return true;
        case 302: UpdateForward302(); return true;
        case 303:
            if (GroundAttackStep(0.6f, 2)) return true;
            if (EnteredFrame(0, 2)) {
                PlaySystemSe(28);
                MeleeTrail(3.0f);
            }
            return true;
        case 304:
            if (GroundAttackStep(0.5f, 0)) return true;
            if (speedX > 0.0f) SlowTo(0.9f);
            if (EnteredFrame(0, 4)) {
                speedX = 25.0f;
                PlaySystemSe(29);
            }
            return true;
        case 306:
            if (AirAttackStep()) return true;
            if (EnteredFrame(0, 3)) PlaySystemSe(28);
            return true;
        case 307: UpdateDive307(); return true;
        case 308:
        case 309: UpdateAirDown(); return true;
        case 320:
            if (GroundAttackStep(0.5f, 0)) return true;
            if (frameIndex >= 2) SlowTo(2.0f);
            if (EnteredFrame(0, 2)) {
                PlaySystemSe(28);
                keepMomentum = 0;
            }
            return true;
        case 321:
            if (GroundAttackStep(0.5f, 0)) return true;
            if (frameIndex >= 4) SlowTo(1.5f);
            if (EnteredFrame(0, 2)) MeleeTrail(1.0f);
            if (EnteredFrame(0, 3)) {
                PlaySystemSe(28);
                keepMomentum = 0;
            }
            if (EnteredFrame(0, 7)) {
                // The second hit is armed.
                PlaySystemSe(28);
                contactState = 0;
                speedX = 10.0f;
                MeleeTrail(2.0f);
            }
            return true;
        case 322:
            if (GroundAttackStep(0.5f, 0)) return true;
            if (EnteredSequence(1)) {
                SetAction(0);
                return true;
            }
            if (sequenceIndex == 0 && frameIndex >= 6) SlowTo(2.0f);
            if (EnteredFrame(0, 5)) {
                speedX = 15.0f;
                MeleeTrail(0.0f);
            }
            if (EnteredFrame(0, 6)) {
                speedX = 10.0f;
                PlaySystemSe(27);
                keepMomentum = 0;
            }
            return true;
        case 325:
            speedY -= gravity;
            if (HasLanded()) {
                y = GetGroundHeight();
                gravity = 0.0f;
                speedY = 0.0f;
                SetAction(10);
                return true;
            }
            if (AdvanceInto(9)) return true;
            if (EnteredFrame(0, 1)) PlaySystemSe(29);
            return true;
        default: return false;
    }
}

void Oxtara::UpdateForward302() {
    ReleaseHold(0);
    if (GroundAttackStep(0.5f, 0)) return;
    if (EnteredSequenceInto(1, 0)) return;
    if (sequenceIndex == 0) {
        if (frameIndex >= 6) SlowTo(2.0f);
        if (EnteredFrame(0, 5)) {
            if (HoldFlag() == 1) {
                Effect(62, -28.0f, 160.0f);
                SelectSequence(1);
                return;
            }
            speedX = 15.0f;
            MeleeTrail(0.0f);
        }
        if (EnteredFrame(0, 6)) {
            speedX = 10.0f;
            PlaySystemSe(27);
            keepMomentum = 0;
        }
        return;
    }
    if (frameIndex >= 3) SlowTo(2.0f);
    if (EnteredFrame(1, 1)) {
        speedX = 15.0f;
        MeleeTrail(0.0f);
    }
    if (EnteredFrame(1, 3)) {
        speedX = 10.0f;
        PlaySystemSe(27);
        keepMomentum = 0;
    }
}

void Oxtara::UpdateDive307() {
    ReleaseHold(0);
    const int16_t s = sequenceIndex;
    if (s == 0 && (contactState == 2 || contactState == 7)) {
        // Rebounds off what it hit.
        SelectSequence(2);
        Launch(-10.0f, 10.0f, 0.5f);
    }
    const bool falls = (sequenceIndex == 0 && frameIndex >= 6) || sequenceIndex >= 2;
    if (falls) {
        speedY -= gravity;
        if (LandOnceLanded()) return;
    } else if (sequenceIndex == 0 && HasLanded()) {
        y = GetGroundHeight();
        gravity = 0.0f;
        speedY = 0.0f;
        SelectSequence(1);
    }
    if (sequenceIndex == 1) {
        StartFallIfUnsupported();
        SlowTo(2.5f);
    }
    if (AdvanceInto(9) || EnteredSequenceInto(1, 9)) return;
    if (EnteredSequence(2)) {
        SetAction(0);
        ClearVelocity();
        return;
    }
    if (EnteredFrame(0, 3)) {
        Launch(30.0f, -10.0f, 0.6f);
        PlaySystemSe(29);
    }
    if (EnteredFrame(0, 5)) {
        speedX = 4.0f;
        speedY = -2.5f;
    }
}

void Oxtara::UpdateAirDown() {
    if (sequenceIndex == 0) {
        speedY -= gravity;
        LandIntoSequence(1);
    }
    if (AdvanceInto(0) || EnteredSequenceInto(1, 9)) return;
    if (actionId == 308 && EnteredFrame(0, 2)) MeleeTrail(4.0f);
    if (EnteredFrame(0, 3)) {
        PlaySystemSe(29);
        if (actionId == 309) {
            Launch(5.0f, 20.0f, 1.5f);
        }
    }
}
