// Kessin's A attacks 300..330: the cuts of its own blade on the ground and in
// the air. The B and C attacks need the bullet and the companion, which are
// not built; the decision never starts them.
#include "fighters/kessin/Kessin.h"

bool Kessin::StartNormal() {
    auto keepOrClear = [this] {
        if (!keepMomentum) ClearVelocity();
    };
    switch (actionId) {
        case 300:
        case 301:
        case 303:
        case 311:
        case 321:
        case 322:
        case 323:
        case 330:
            keepOrClear();
            Arm(1);
            return true;
        case 302:
            keepOrClear();
            Arm(1);
            actionWork5 = 0;
            fighterFlags[0] = 1;
            return true;
        case 304:
            keepMomentum = 0;
            ClearVelocity();
            Arm(1);
            fighterFlags[0] = 1;
            return true;
        case 305:
        case 308: Arm(1); return true;
        case 306:
        case 309:
            Arm(1);
            actionWork1 = 0;
            return true;
        case 307:
            ClearVelocity();
            Arm(1);
            floatWork1 = 0.0f;
            actionWork1 = 0;
            return true;
        case 310:
            speedX = speedY = 0.0f;
            gravity = 0.5f;
            contactState = 0;
            remainingHits = 99;
            actionWork1 = 0;
            return true;
        case 320:
            keepMomentum = 0;
            Arm(1);
            return true;
        default: return false;
    }
}

bool Kessin::GroundStep(float runDown, int32_t endAction) {
    StartFallIfUnsupported();
    if (keepMomentum) {
        speedX -= runDown;
        if (speedX < 0.0f) {
            speedX = 0.0f;
            keepMomentum = 0;
        }
    }
    if (AdvanceFrame()) {
        SetAction(endAction);
        return true;
    }
    return false;
}

bool Kessin::AirStep() {
    speedY -= gravity;
    if (HasLanded()) {
        Land();
        return true;
    }
    if (AdvanceFrame()) {
        SetAction(9);
        return true;
    }
    return false;
}

void Kessin::UpdateHoldable(bool downForward) {
    if (buttons[0] == 0) fighterFlags[0] = 0;
    if (GroundStep(0.5f, 0)) return;
    if (EnteredSequence(1)) {
        SetAction(0);
        return;
    }
    const int16_t decide = downForward ? 5 : 4;
    if (sequenceIndex == 0) {
        if (Entered(decide)) {
            if (fighterFlags[0] == 1) {
                NextSequence();
                Effect(62, downForward ? -95.0f : 70.0f, downForward ? 118.0f : 106.0f, facing);
                return;
            }
            speedX = downForward ? 10.0f : 20.0f;
            keepMomentum = 0;
        }
        // The slash object 848 of this frame is not built yet.
        if (Entered(downForward ? 6 : 5)) PlaySystemSe(29);
        if (downForward ? frameIndex > 4 : frameIndex >= 5) speedX -= 2.0f;
    } else if (sequenceIndex == 1) {
        if (downForward ? Entered(1) : Entered(2)) {
            PlaySystemSe(29);
            speedX = downForward ? 15.0f : 30.0f;
            keepMomentum = 0;
        }
        if (frameIndex >= 2) speedX -= 2.0f;
    }
    StopAtZero();
}

void Kessin::UpdateDashA() {
    if (FirstTick()) {
        speedY = 0.0f;
        speedX = 12.5f;
        gravity = 0.0f;
        keepMomentum = 0;
    }
    if (GroundStep(0.5f, 0)) return;
    if (EnteredSequence(1)) {
        SetAction(0);
        return;
    }
    if (sequenceIndex == 0) {
        if (Entered(3)) PlaySystemSe(28);
        if (frameIndex > 3) speedX -= 1.0f;
    } else {
        speedX -= 1.0f;
        if (Entered(4)) {
            PlaySystemSe(27);
            speedX = 20.0f;
        }
    }
    StopAtZero();
}

void Kessin::UpdateDive() {
    if (sequenceIndex == 0) {
        speedY -= gravity;
        if (HasLanded()) {
            SelectSequence(1);
            y = GetGroundHeight();
            speedY = 0.0f;
            gravity = 0.0f;
            speedX *= 0.5f;
            return;
        }
    } else if (sequenceIndex == 1) {
        StartFallIfUnsupported();
        speedX -= 0.7f;
        StopAtZero();
    }
    if (AdvanceFrame()) {
        SetAction(0);
        return;
    }
    if (EnteredSequence(1)) {
        SetAction(9);
        return;
    }
    if (sequenceIndex == 0 && frameIndex >= 3 && frameIndex <= 5) {
        SetVelocityFromAngle(15.0f, floatWork1);
        floatWork1 = floatWork1 - 2.5f < 2.0f ? 2.0f : floatWork1 - 2.5f;
    }
    if (Entered(0, 3)) {
        PlaySystemSe(29);
        floatWork1 = 30.0f;
    }
    if (Entered(0, 6)) gravity = 0.4f;
}

void Kessin::UpdatePlunge() {
    if (sequenceIndex == 0) {
        speedY -= gravity;
        if (HasLanded()) {
            Land();
            return;
        }
    } else if (sequenceIndex == 1 && HasLanded()) {
        SelectSequence(2);
        y = GetGroundHeight();
        ClearVelocity();
    }
    if (AdvanceFrame()) {
        SetAction(0);
        return;
    }
    if (Entered(0, 4)) {
        PlaySystemSe(29);
        speedY = -40.0f;
        speedX = 0.0f;
    }
}

void Kessin::UpdateRush() {
    if (FirstTick()) {
        speedX = speedY = 0.0f;
        gravity = 0.5f;
        actionWork1 = 0;
        remainingHits = 99;
        contactState = 0;
    }
    auto rearm = [this] {
        if (contactState == 0) return;
        if (++actionWork1 > 5) {
            contactState = 0;
            actionWork1 = 0;
        }
    };
    rearm();
    if (sequenceIndex == 1) {
        rearm();
        if (actionTicks == 0) speedX = 17.5f;
        if (actionTicks % 8 == 0) PlaySystemSe(27);
        if (actionTicks > 30) {
            NextSequence();
            speedY = 6.0f;
            speedX *= 0.5f;
        }
    }
    if (sequenceIndex == 2) {
        speedY -= gravity;
        if (y + speedY <= GetGroundHeight()) {
            speedY = 0.0f;
            y = GetGroundHeight();
            SetAction(9);
            return;
        }
    }
    if (AdvanceFrame()) SetAction(9);
}

bool Kessin::UpdateNormal() {
    switch (actionId) {
        case 300:
        case 330:
            if (GroundStep(0.5f, 0)) return true;
            if (Entered(2)) {
                PlaySystemSe(28);
                keepMomentum = 0;
            }
            return true;
        case 301:
            if (frameIndex >= 4) speedX -= 1.5f;
            if (GroundStep(0.5f, 0)) return true;
            if (Entered(3)) {
                speedX = 10.0f;
                PlaySystemSe(27);
                keepMomentum = 0;
            }
            if (Entered(4)) speedX = 5.0f;
            if (frameIndex > 3) speedX -= 1.0f;
            StopAtZero();
            return true;
        case 302: UpdateHoldable(false); return true;
        case 304: UpdateHoldable(true); return true;
        case 303:
            if (GroundStep(0.6f, 2)) return true;
            if (Entered(1)) PlaySystemSe(28);
            return true;
        case 305: UpdateDashA(); return true;
        case 311:
            if (GroundStep(0.6f, 2)) return true;
            if (Entered(2)) {
                PlaySystemSe(29);
                speedX = 10.0f;
            }
            if (frameIndex >= 3) speedX -= 2.0f;
            StopAtZero();
            return true;
        case 320:
        case 321:
        case 322:
        case 323: {
            // Run-down before the step: (from frame, per tick, floor at 0).
            const int16_t from = actionId == 320   ? 1
                                 : actionId == 321 ? 3
                                 : actionId == 322 ? 5
                                                   : 3;
            const float d = actionId == 320 ? 2.0f : actionId == 321 ? 0.5f : 3.0f;
            if (frameIndex > from) {
                speedX -= d;
                StopAtZero();
            }
            if (GroundStep(0.5f, 0)) return true;
            if (actionId == 320 && Entered(2)) {
                PlaySystemSe(28);
                keepMomentum = 0;
            }
            if (actionId == 321 && Entered(3)) {
                PlaySystemSe(28);
                speedX = 7.5f;
                keepMomentum = 0;
            }
            if (actionId == 322 && Entered(5)) speedX = 15.0f;
            if (actionId == 322 && Entered(6)) {
                PlaySystemSe(29);
                keepMomentum = 0;
            }
            if (actionId == 323 && Entered(2)) {
                PlaySystemSe(29);
                keepMomentum = 0;
            }
            if (actionId == 323 && Entered(3)) speedX = 15.0f;
            return true;
        }
        case 306:
            if (AirStep()) return true;
            if (Entered(3)) PlaySystemSe(27);
            return true;
        case 307: UpdateDive(); return true;
        case 308: UpdatePlunge(); return true;
        case 309:
            if (AirStep()) return true;
            if (Entered(3)) {
                PlaySystemSe(29);
                speedY = 16.0f;
                speedX = 3.0f;
                gravity = 0.75f;
            }
            if (sequenceIndex == 1 && actionTicks >= 15) SetAction(9);
            return true;
        case 310: UpdateRush(); return true;
        default: return false;
    }
}
