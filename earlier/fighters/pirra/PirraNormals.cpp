// Pirra's normal attacks: the button-1 blows 300..310 with the chain
// 320..322, and the shots of buttons 2 and 3, 400..418, most of them
// chargeable by holding the button through the charge frame.
#include <algorithm>

#include "earlier/battle/ActionIds.h"
#include "earlier/battle/FighterContent.h"
#include "earlier/fighters/pirra/Pirra.h"

namespace dorna {

using namespace content;

bool Pirra::StartNormalAction() {
    const int16_t id = actionId;
    const auto armed = [this] {
        contactState = 0;
        remainingHits = 1;
    };
    const auto shotClear = [this] {
        contactState = 0;
        ClearVelocity();
        ActionCounter() = ActionCounter2() = ActionCounter4() = 0;
    };
    const auto airShotClear = [this] {
        contactState = 0;
        ScaleVelocity(0.25f);
        gravity = 0.5f;
        ActionCounter() = ActionCounter2() = ActionCounter4() = 0;
    };
    switch (id) {
        case 300:
        case 301:
        case 303:
        case 320:
        case 321:
            if (!keepMomentum) ClearVelocity();
            armed();
            return true;
        case 302:
        case 322:
            if (!keepMomentum) ClearVelocity();
            armed();
            keepMomentum = 0;
            speedX = 0.0f;
            if (id == 302) CancelReady() = 1;
            return true;
        case 304:
            keepMomentum = 0;
            armed();
            ClearVelocity();
            CancelReady() = 1;
            return true;
        case 305:
            Launch(17.5f, 0.0f, 0.0f);
            keepMomentum = 0;
            armed();
            return true;
        case 306:
            ActionCounter() = 0;
            armed();
            return true;
        case 309: armed(); return true;
        case 307:
            Launch(0.0f, 0.0f, 0.0f);
            ActionCounter() = 0;
            armed();
            ActionValue() = 25.0f;
            return true;
        case 308:
            ClearVelocity();
            armed();
            return true;
        case 310:
            Launch(0.0f, 0.0f, 0.5f);
            ActionCounter() = 0;
            contactState = 0;
            remainingHits = 99;
            return true;
        case 400:
        case 401:
        case 410:
        case 412:
        case 411:
            shotClear();
            CancelReady() = id == 411 ? 0 : 1;
            return true;
        case 402:
            shotClear();
            ActionCounter5() = 0;
            return true;
        case 404:
        case 406:
        case 414:
        case 416:
        case 415:
            airShotClear();
            CancelReady() = id == 415 ? 0 : 1;
            return true;
        case 408:
            if (actionTicks == 0 && frameTimer == 0 && frameIndex == 0 && sequenceIndex == 0) {
                keepMomentum = 0;
                speedX = 17.5f;
                ActionCounter() = 0;
                speedY = 0.0f;
                armed();
            }
            // One step of the dash at once.
            speedX = std::max(speedX - 0.5f, 0.0f);
            if (AdvanceFrame()) {
                SetAction(kActionStand);
                return true;
            }
            if (FreshFrameOf(0, 6)) PlayCharacterSe(27);
            return true;
        case 409:
            keepMomentum = 0;
            gravity = 0.35f;
            ActionCounter() = 0;
            armed();
            return true;
        case 418:
            speedY = 0.0f;
            gravity = 0.0f;
            ActionValue() = 25.0f;
            keepMomentum = 0;
            armed();
            return true;
        default: return false;
    }
}

bool Pirra::UpdateNormal() {
    switch (actionId) {
        case 300:
        case 301:
        case 302:
        case 303:
        case 304:
        case 305:
        case 320:
        case 321:
        case 322: UpdateBlow(); return true;
        case 306:
        case 307:
        case 308:
        case 309:
        case 310: UpdateAirBlow(); return true;
        case 400:
        case 401:
        case 402:
        case 408: UpdateShot(); return true;
        case 404:
        case 406:
        case 409: UpdateAirShot(); return true;
        case 410:
        case 411:
        case 412: UpdateSpecialShot(); return true;
        case 414:
        case 415:
        case 416: UpdateAirSpecialShot(); return true;
        case 418: UpdateDashBlow418(); return true;
        default: return false;
    }
}

// ---- Shared steps of the shots ------------------------------------------------

void Pirra::ShotCharge(bool strong) {
    ConsumeSpirit(200, strong ? 60 : 45);
    contactState = 1;
}

void Pirra::TripleShot(float dx, float a) {
    PlayCharacterSe(0);
    for (float d : {0.0f, 15.0f, -15.0f}) Spawn(800, dx, 126.0f, {a + d, 20.0f, 0.0f});
}

void Pirra::TwinShot() {
    PlayCharacterSe(2);
    Spawn(801, 116.0f, 105.0f, {50.0f, -4.0f, 0.0f});
    Spawn(801, 116.0f, 105.0f, {-50.0f, 4.0f, 0.0f});
}

bool Pirra::Charge(int16_t f, float dx, float dy) {
    if (!FreshFrameOf(0, f) || CancelReady() == 0) return false;
    Effect(62, dx, dy, facing);
    NextSequence();
    return true;
}

// ---- Button 1 ---------------------------------------------------------------

void Pirra::UpdateBlow() {
    const int16_t id = actionId;
    StartFallIfUnsupported();
    const bool strongCheck = id == 302 || id == 304 || id == 305 || id == 322;
    if (CheckWeatherHighJump(strongCheck ? 1 : 0)) return;
    switch (id) {
        case 300:
        case 301:
        case 320:
        case 321:
        case 303:
            SlowMomentum(id == 303 ? 0.6f : 0.5f);
            if (AdvanceFrame()) {
                SetAction(id == 303 ? kActionCrouch : kActionStand);
                return;
            }
            if (id == 301 || id == 321) {
                if (FreshFrame(3)) {
                    speedX = 10.0f;
                    PlaySystemSe(27);
                    keepMomentum = 0;
                }
                if (frameIndex > 3) speedX = std::max(speedX - 1.0f, 0.0f);
            } else if (FreshFrame(2)) {
                PlaySystemSe(27);
                if (id != 303) keepMomentum = 0;
            }
            return;
        case 322:
            if (sequenceIndex == 0 && speedX > 0.0f) speedX = std::max(speedX - 1.5f, 0.0f);
            if (FreshFrame(4)) speedX = 15.5f;
            if (FreshFrame(6)) PlaySystemSe(27);
            if (AdvanceFrame()) SetAction(kActionStand);
            return;
        case 302:
            if (frameIndex < 4 && buttons[kA] == 0) CancelReady() = 0;
            if (sequenceIndex <= 1 && speedX > 0.0f) speedX = std::max(speedX - 1.5f, 0.0f);
            if (sequenceIndex == 0) {
                if (FreshFrame(4)) speedX = 15.5f;
                if (FreshFrame(6)) PlaySystemSe(27);
            } else if (sequenceIndex == 1) {
                if (FreshFrame(1)) speedX = 25.0f;
                if (FreshFrame(3)) PlaySystemSe(27);
            }
            if (AdvanceFrame() || FreshSequence(1)) {
                SetAction(kActionStand);
                return;
            }
            Charge(4, 7.0f, 180.0f);
            return;
        case 304:
            if (frameIndex < 4 && buttons[kA] == 0) CancelReady() = 0;
            if (AdvanceFrame() || FreshSequence(1)) {
                SetAction(kActionCrouch);
                return;
            }
            if (sequenceIndex == 0) {
                if (Charge(3, 64.0f, 108.0f)) return;
                if (FreshFrame(3)) {
                    speedX = 10.0f;
                    PlaySystemSe(28);
                }
                if (FreshFrame(5)) speedX = 5.0f;
                if (frameIndex >= 5) speedX = std::max(speedX - 0.75f, 0.0f);
            } else if (sequenceIndex == 1) {
                if (FreshFrame(1)) {
                    speedX = 20.0f;
                    PlaySystemSe(28);
                }
                if (FreshFrame(3)) speedX = 10.0f;
                if (frameIndex >= 3) speedX = std::max(speedX - 0.75f, 0.0f);
            }
            return;
        default:  // 305
            speedX = std::max(speedX - 0.75f, 0.0f);
            if (AdvanceFrame()) {
                SetAction(kActionStand);
                return;
            }
            if (FreshFrame(3)) PlaySystemSe(27);
            return;
    }
}

void Pirra::UpdateAirBlow() {
    const int16_t id = actionId;
    switch (id) {
        case 306:
        case 307:
            ApplyGravity();
            if (LandInto(kActionLand)) return;
            if (AdvanceFrame()) {
                SetAction(kActionFall);
                return;
            }
            if (id == 306) {
                if (FreshFrame(2)) PlaySystemSe(27);
                return;
            }
            if (frameIndex >= 3 && frameIndex <= 7) {
                SetVelocityFromAngle(-20.0f, ActionValue());
                ActionValue() = std::max(ActionValue() - 1.5f, 6.0f);
            }
            if (FreshFrame(3)) PlaySystemSe(28);
            if (FreshFrame(8)) gravity = 0.6f;
            return;
        case 308:
            if (sequenceIndex == 2) StartFallIfUnsupported();
            if (sequenceIndex < 2 && HasLanded()) {
                SelectSequence(2);
                Land();
            }
            if (AdvanceFrame()) {
                SetAction(kActionStand);
                return;
            }
            if (FreshFrameOf(0, 4)) {
                PlayCharacterSe(14);
                speedX = 6.0f;
                speedY = -18.0f;
            }
            return;
        case 309:
            if (sequenceIndex == 0) {
                ApplyGravity();
                if (LandInto(kActionLand)) return;
            }
            if (AdvanceFrame()) {
                SetAction(kActionStand);
                return;
            }
            if (FreshSequence(1)) {
                SetAction(kActionFall);
                return;
            }
            if (FreshFrameOf(0, 3)) {
                PlaySystemSe(29);
                speedY = 7.5f;
                gravity = 0.75f;
            }
            if (FreshFrameOf(0, 7)) gravity = 0.5f;
            return;
        default: AirRushAction(15.0f); return;  // 310
    }
}

// ---- Buttons 2 and 3 ----------------------------------------------------------

void Pirra::UpdateShot() {
    const int16_t id = actionId;
    StartFallIfUnsupported();
    if (id == 408) {
        speedX = std::max(speedX - 0.5f, 0.0f);
        if (AdvanceFrame()) {
            SetAction(kActionStand);
            return;
        }
        if (FreshFrame(6)) PlaySystemSe(29);
        return;
    }
    if (id == 402) {
        if (AdvanceFrame()) {
            SetAction(kActionCrouch);
            return;
        }
        if (FreshFrame(4)) {
            PlayCharacterSe(1);
            AddCardGaugeScaled(30);
            ShotCharge(false);
            Spawn(807, 100.0f, 70.0f, {0.0f, 20.0f, 0.0f});
        }
        return;
    }
    if (sequenceIndex <= 1) TrackHeld(kB);
    if (AdvanceFrame() || FreshSequence(1)) {
        SetAction(kActionStand);
        return;
    }
    const float lo = id == 401 ? -60.0f : -10.0f;
    const float hi = id == 401 ? -30.0f : 10.0f;
    if (sequenceIndex == 0) {
        if (Charge(3, 0.0f, 216.0f)) return;
        if (FreshFrame(4)) {
            AddCardGaugeScaled(10);
            const float a = std::clamp(Aim(), lo, hi);
            ShotCharge(false);
            Spawn(800, 83.0f, 126.0f, {a, 20.0f, 0.0f});
            PlayCharacterSe(0);
        }
    } else if (sequenceIndex == 1 && FreshFrame(2)) {
        AddCardGaugeScaled(30);
        const float a = std::clamp(Aim(), lo, hi);
        ShotCharge(false);
        TripleShot(83.0f, a);
    }
}

void Pirra::UpdateAirShot() {
    const int16_t id = actionId;
    if (id == 409) {
        ApplyGravity();
        if (LandInto(kActionLand)) return;
        if (AdvanceFrame()) SetAction(kActionFall);
        return;
    }
    if (sequenceIndex == 2) StartFallIfUnsupported();
    if (sequenceIndex <= 1) TrackHeld(kB);
    if ((sequenceIndex == 0 && frameIndex >= 7) || (sequenceIndex == 1 && frameIndex >= 5))
        ApplyGravity();
    if (sequenceIndex < 2 && HasLanded()) {
        SelectSequence(2);
        Land();
    }
    if (StandWhenDoneOrFall()) return;
    const float lo = id == 406 ? 20.0f : -10.0f;
    const float hi = id == 406 ? 40.0f : 10.0f;
    if (sequenceIndex == 0) {
        if (Charge(3, -14.0f, 226.0f)) return;
        if (FreshFrame(4)) {
            const float a = std::clamp(Aim(), lo, hi);
            ShotCharge(false);
            AddCardGaugeScaled(10);
            Spawn(800, 70.0f, 126.0f, {a, 20.0f, 0.0f});
            PlayCharacterSe(0);
        }
    } else if (sequenceIndex == 1 && FreshFrame(2)) {
        const float a = std::clamp(Aim(), lo, hi);
        ShotCharge(false);
        AddCardGaugeScaled(30);
        TripleShot(70.0f, a);
    }
}

void Pirra::UpdateSpecialShot() {
    const int16_t id = actionId;
    StartFallIfUnsupported();
    if (id == 411) {
        if (AdvanceFrame() || FreshSequence(1)) {
            SetAction(kActionStand);
            return;
        }
        if (FreshFrameOf(0, 6)) {
            ShotCharge(true);
            AddCardGaugeScaled(50);
            PlayCharacterSe(3);
            Spawn(804, 110.0f, 0.0f, {0.0f, 25.0f, 0.0f});
        }
        return;
    }
    if (sequenceIndex <= 1) TrackHeld(kC);
    if (AdvanceFrame() || FreshSequence(1)) {
        SetAction(kActionStand);
        return;
    }
    if (sequenceIndex == 0) {
        if (Charge(4, 7.0f, 180.0f)) return;
        if (FreshFrame(6)) {
            ShotCharge(true);
            AddCardGaugeScaled(50);
            PlayCharacterSe(2);
            if (id == 410)
                Spawn(801, 110.0f, 100.0f, {-40.0f, 4.0f, 0.0f});
            else
                Spawn(801, 110.0f, 50.0f, {40.0f, -4.0f, 0.0f});
        }
    } else if (sequenceIndex == 1 && FreshFrame(3)) {
        ShotCharge(true);
        AddCardGaugeScaled(50);
        TwinShot();
    }
}

void Pirra::UpdateAirSpecialShot() {
    const int16_t id = actionId;
    if (sequenceIndex == 2) StartFallIfUnsupported();
    if (sequenceIndex <= 1) {
        if ((sequenceIndex == 0 && frameIndex >= 9) || (sequenceIndex == 1 && frameIndex >= 6))
            ApplyGravity();
        if (id != 415) TrackHeld(kC);
        if (HasLanded()) {
            SelectSequence(2);
            ClearVelocity();
            y = GetGroundHeight();
        }
    }
    if (StandWhenDoneOrFall()) return;
    if (id == 415) {
        if (FreshFrame(6)) {
            ShotCharge(true);
            AddCardGaugeScaled(50);
            PlayCharacterSe(3);
            Spawn(804, 110.0f, 0.0f, {0.0f, 25.0f, 0.0f});
        }
        return;
    }
    if (sequenceIndex == 0) {
        if (Charge(4, 7.0f, 187.0f)) return;
        if (FreshFrame(6)) {
            ShotCharge(true);
            AddCardGaugeScaled(50);
            PlayCharacterSe(2);
            if (id == 414)
                Spawn(801, 110.0f, 156.0f, {-50.0f, 4.0f, 0.0f});
            else
                Spawn(801, 110.0f, 50.0f, {50.0f, -4.0f, 0.0f});
        }
    } else if (sequenceIndex == 1 && FreshFrame(3)) {
        ShotCharge(true);
        AddCardGaugeScaled(50);
        TwinShot();
    }
}

void Pirra::UpdateDashBlow418() {
    if ((sequenceIndex == 0 && frameIndex < 3) || sequenceIndex == 2) StartFallIfUnsupported();
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (sequenceIndex == 0) {
        if (frameIndex < 3) speedX = std::max(speedX - 1.0f, 0.0f);
        if (frameIndex >= 3 && frameIndex <= 8) {
            SetVelocityFromAngle(-20.0f, ActionValue());
            ActionValue() = std::max(ActionValue() - 1.5f, 6.0f);
        }
    }
    if (sequenceIndex < 2) {
        ApplyGravity();
        if (HasLanded()) {
            SelectSequence(2);
            y = GetGroundHeight();
            speedY = 0.0f;
        }
    } else if (sequenceIndex == 2) {
        speedX = std::max(speedX - 2.0f, 0.0f);
    }
    if (FreshFrameOf(0, 4)) PlaySystemSe(28);
    if (FreshFrameOf(0, 9)) gravity = 0.5f;
}

}  // namespace dorna
