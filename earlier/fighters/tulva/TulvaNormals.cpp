// Tulva's normal attacks: the button-A strikes 300..310 and the chain
// 320..322, the bolt fans of button B (400..406) and the orbs, spreads and
// disc of button C (410..417), with the dash attacks 408 and 418.
#include <algorithm>

#include "earlier/battle/ActionIds.h"
#include "earlier/battle/FighterContent.h"
#include "earlier/fighters/tulva/Tulva.h"

namespace dorna {

using namespace content;

bool Tulva::StartNormalAction() {
    const int16_t id = actionId;
    if (id == 305) {
        Launch(8.5f, 0.0f, 0.0f);
        keepMomentum = 0;
        contactState = 0;
        remainingHits = 1;
        return true;
    }
    if (id == 309 || id == 310) {
        if (id == 310) {
            Launch(0.0f, 0.0f, 0.5f);
            ActionCounter() = 0;
        } else {
            CancelReady() = 1;
        }
        contactState = 0;
        remainingHits = id == 309 ? 4 : 99;
        return true;
    }
    if (id != 305 && StartButtonANormal()) return true;
    switch (id) {
        case 400:
        case 401:
        case 402:
            contactState = 0;
            ClearVelocity();
            CancelReady() = 1;
            return true;
        case 404:
        case 406:
        case 414:
        case 415:
        case 416:
        case 417:
            contactState = 0;
            gravity = 0.0f;
            CancelReady() = 1;
            ScaleVelocity(id >= 416 ? 0.15f : 0.2f);
            ActionCounter() = ActionCounter2() = ActionCounter4() = 0;
            if (id == 414) ActionCounter5() = 0;
            return true;
        case 408:
        case 409:
            if (id == 408)
                Launch(12.5f, 0.0f, gravity);
            else
                gravity = 0.35f;
            keepMomentum = 0;
            contactState = 0;
            ActionCounter() = 0;
            remainingHits = 1;
            return true;
        case 410:
        case 411:
        case 412:
            contactState = 0;
            ClearVelocity();
            ActionCounter() = ActionCounter2() = ActionCounter4() = 0;
            if (id != 411) ActionCounter5() = 0;
            if (id != 412) CancelReady() = 1;
            return true;
        case 418:
            speedX = 10.5f;
            remainingHits = 1;
            contactState = 0;
            return true;
        default: return false;
    }
}

bool Tulva::UpdateNormal() {
    switch (actionId) {
        case 300:
        case 301:
        case 302:
        case 303:
        case 304:
        case 305:
        case 320:
        case 321:
        case 322: UpdateStrikes(); return true;
        case 306:
        case 307:
        case 308:
        case 309: UpdateAirStrikes(); return true;
        case 310: Update310(); return true;
        case 400:
        case 401:
        case 402:
        case 404:
        case 406: UpdateShots2(); return true;
        case 408:
            if (StartFallIfUnsupported()) return true;
            if (frameIndex >= 7) SlowTo(0.75f);
            if (AdvanceFrame()) {
                SetAction(kActionStand);
                return true;
            }
            if (FrameIs(6)) {
                Spawn(899, 166.0f, 137.0f, {0.0f, 0.0f, 4.0f});
                PlaySystemSe(29);
                keepMomentum = 0;
            }
            return true;
        case 409:
            ApplyGravity();
            if (HasLanded()) {
                Land();
                return true;
            }
            if (AdvanceFrame()) SetAction(kActionFall);
            return true;
        case 410:
        case 411:
        case 414:
        case 415:
        case 416:
        case 417: UpdateShots3(); return true;
        case 412: Update412(); return true;
        case 418: Update418(); return true;
        default: return false;
    }
}

bool Tulva::WeatherJumpStops(int32_t mode) {
    if (StartFallIfUnsupported()) return true;
    return CheckWeatherHighJump(mode);
}

// ---- Button A ---------------------------------------------------------------------

void Tulva::UpdateStrikes() {
    const int16_t id = actionId;
    const bool hitMode = id == 302 || id == 304 || id == 305 || id == 322;
    if (WeatherJumpStops(hitMode ? 1 : 0)) return;
    if (id == 302 || id == 304) TrackHeld(kA);
    auto slideFrom = [this](int16_t f, float n) {
        if (frameIndex >= f) SlowTo(n);
    };
    switch (id) {
        case 300:
        case 301:
            if (keepMomentum) {
                speedX -= 0.5f;
                if (speedX < 0.0f) {
                    speedX = 0.0f;
                    keepMomentum = 0;
                }
            }
            if (id == 301) slideFrom(5, 1.5f);
            break;
        case 302: SlowTo(sequenceIndex == 0 ? 0.5f : 1.0f); break;
        case 303:
            if (keepMomentum) {
                speedX -= 0.6f;
                if (speedX <= 0.0f) {
                    speedX = 0.0f;
                    keepMomentum = 0;
                }
            }
            break;
        case 304: SlowTo(0.5f); break;
        case 305: slideFrom(4, 0.5f); break;
        case 320: slideFrom(2, 2.0f); break;
        case 321: slideFrom(4, 0.5f); break;
        default: slideFrom(6, 3.0f); break;
    }
    const bool crouching = id == 303 || id == 304;
    if (AdvanceFrame()) {
        SetAction(crouching ? kActionCrouch : kActionStand);
        return;
    }
    if ((id == 302 || id == 304) && EnteredSequence(1)) {
        SetAction(crouching ? kActionCrouch : kActionStand);
        return;
    }
    switch (id) {
        case 300:
            if (FrameIs(4)) {
                Spawn(899, 96.0f, 129.0f, {0.0f, 0.0f, 6.0f});
                PlaySystemSe(27);
                keepMomentum = 0;
            }
            return;
        case 301:
            if (FrameIs(3)) speedX = 10.0f;
            if (FrameIs(4)) {
                Sparks(155.0f);
                PlaySystemSe(28);
                keepMomentum = 0;
            }
            return;
        case 302:
            if (Extend(5, 0.0f, 150.0f)) return;
            if (FrameIs(5)) speedX = 11.0f;
            if (FrameOf(1, 1)) speedX = 20.0f;
            if (FrameIs(6) || FrameOf(1, 2)) {
                PlaySystemSe(29);
                Sparks(125.0f);
            }
            return;
        case 303:
            if (FrameIs(5)) PlaySystemSe(28);
            return;
        case 304:
            if (Extend(3, 11.0f, 88.0f)) return;
            if (FrameIs(4)) {
                speedX = 15.0f;
                PlaySystemSe(29);
            }
            if (FrameIs(5)) speedX = 7.5f;
            if (FrameOf(1, 2)) {
                speedX = 25.0f;
                PlaySystemSe(29);
            }
            if (FrameOf(1, 3)) {
                speedX = 10.0f;
                Sparks(155.0f);
            }
            return;
        case 305:
            if (FrameIs(4)) PlaySystemSe(29);
            return;
        case 320:
        case 321:
            if (FrameIs(5)) {
                PlaySystemSe(28);
                keepMomentum = 0;
            }
            if (id == 321 && FrameIs(10)) {
                PlaySystemSe(29);
                contactState = 0;
                remainingHits = 1;
            }
            return;
        default:
            if (FrameIs(5)) {
                PlaySystemSe(29);
                speedX = 15.0f;
                keepMomentum = 0;
            }
            if (FrameIs(6)) Spawn(899, 166.0f, 137.0f, {0.0f, 0.0f, 5.0f});
            if (FrameIs(7)) speedX = 0.0f;
            return;
    }
}

void Tulva::UpdateAirStrikes() {
    const int16_t id = actionId;
    ApplyGravity();
    if (id == 309 && sequenceIndex == 1) {
        speedX = ActionValue() * 0.3f;
        speedY = ActionValue();
        ActionValue() = std::max(ActionValue() - 1.0f, 4.0f);
        if (remainingHits > 0 && contactState != 0 && ++ActionCounter() > 3)
            ActionCounter() = 0, contactState = 0;
        if (actionTicks > 14) {
            NextSequence();
            gravity = 0.6f;
        }
    }
    if (HasLanded()) {
        if (id == 306) {
            SetAction(kActionLand);
            y = GetGroundHeight();
            gravity = speedY = 0.0f;
        } else {
            Land();
        }
        return;
    }
    if (AdvanceFrame()) {
        SetAction(kActionFall);
        return;
    }
    if ((id == 307 || id == 308) && EnteredSequence(1)) {
        SetAction(kActionFall);
        return;
    }
    if (id == 306 && FrameIs(4)) PlaySystemSe(28);
    if (id == 307 && FrameIs(2)) Launch(3.0f, 5.0f, 0.3f);
    if ((id == 307 || id == 308) && FrameIs(4)) PlaySystemSe(29);
    if ((id == 307 || id == 308) && FrameIs(7)) gravity = 0.6f;
    if (id == 309 && EnteredSequence(1)) {
        ActionValue() = 15.0f;
        gravity = 0.0f;
        PlaySystemSe(29);
    }
}

void Tulva::Update310() { AirRushAction(15.0f); }

// ---- Buttons B and C --------------------------------------------------------------

void Tulva::Fan(int n, float first, float step, float dx, float dy) {
    for (int i = 0; i < n; ++i)
        Spawn(800, dx, dy, {first - static_cast<float>(i) * step, 8.0f, 0.0f});
}

bool Tulva::AirShotRules() {
    if (sequenceIndex <= 1 && HasLanded()) {
        Settle();
        SelectSequence(2);
        return true;
    }
    if (sequenceIndex == 2 && StartFallIfUnsupported()) return true;
    if (AttackEndStep(true)) return true;
    return false;
}

void Tulva::UpdateShots2() {
    const int16_t id = actionId;
    TrackHeld(kB);
    const bool air = id >= 404;
    if (air) {
        ApplyGravity();
        if (AirShotRules()) return;
    } else {
        if (StartFallIfUnsupported()) return;
        const int16_t rest = id == 402 ? kActionCrouch : kActionStand;
        if (AdvanceFrame() || EnteredSequence(1)) {
            SetAction(rest);
            return;
        }
    }
    const float hy = air ? 135.0f : id == 402 ? 70.0f : 112.0f;
    if (Extend(4, -30.0f, hy)) return;
    const bool plain = FrameIs(7);
    const bool charged = FrameOf(1, 4);
    if (plain || charged) {
        Fire(plain ? 30 : 50, 0, 45);
        if (id == 402) {
            if (plain)
                Fan(3, 12.0f, 12.0f, 55.0f, 85.0f);
            else
                Fan(5, 10.0f, 10.0f, 55.0f, 85.0f);
        } else {
            const float dx = air ? 52.0f : 60.0f;
            const float dy = air ? 150.0f : 132.0f;
            if (plain)
                Fan(5, 40.0f, 20.0f, dx, dy);
            else
                Fan(9, 60.0f, 15.0f, dx, dy);
        }
    }
    if (air && (FrameIs(14) || FrameOf(1, 11))) gravity = 0.5f;
}

void Tulva::UpdateShots3() {
    const int16_t id = actionId;
    TrackHeld(kC);
    const bool air = id >= 414;
    if (air) {
        if (sequenceIndex <= 1) ApplyGravity();
        if (AirShotRules()) return;
    } else {
        if (StartFallIfUnsupported()) return;
        if (AdvanceFrame() || EnteredSequence(1)) {
            SetAction(kActionStand);
            return;
        }
    }
    const bool low = id == 416 || id == 417;
    const int16_t hold = low ? 3 : 5;
    if (Extend(hold, low ? -47.0f : 0.0f, low ? 132.0f : air ? 155.0f : 160.0f)) return;
    const bool plain = FrameIs(static_cast<int16_t>(hold + 1));
    const bool charged = FrameOf(1, 2);
    if (plain || charged) {
        // The air spreads 415 and the low shot 417's charge fire without
        // the bookkeeping.
        const bool bare = (id == 415 || id == 417) && charged;
        if (!bare) Fire(50, 1);
        switch (id) {
            case 410:
            case 414:
                Spawn(801, 130.0f, air ? 145.0f : 140.0f, {0.0f, plain ? 15.0f : 22.5f, 0.0f});
                break;
            case 411:
            case 415:
                if (plain) {
                    for (float a : {10.0f, -10.0f, 20.0f, -20.0f})
                        Spawn(801, 70.0f, 140.0f, {a, 35.0f, 3.0f});
                } else {
                    for (float a : {15.0f, 0.0f, -15.0f, 35.0f, -35.0f})
                        Spawn(801, 70.0f, 140.0f, {a, 35.0f, 3.0f});
                }
                break;
            case 416:
                Spawn(801, 62.0f, 114.0f, {30.0f, 15.0f, 5.0f});
                if (charged) Spawn(801, 62.0f, 114.0f, {50.0f, 15.0f, 5.0f});
                break;
            default:
                Spawn(801, 46.0f, 106.0f, {50.0f, 15.0f, 5.0f});
                if (charged) Spawn(801, 46.0f, 106.0f, {70.0f, 15.0f, 5.0f});
                break;
        }
    }
    if (!air) return;
    const int16_t plainFall = low ? 7 : 9;
    const int16_t chargedFall = low ? 6 : 5;
    if (FrameIs(plainFall) || FrameOf(1, chargedFall)) gravity = 0.5f;
}

void Tulva::Update412() {
    const bool airborne = (sequenceIndex == 0 && frameIndex >= 2) || sequenceIndex == 1;
    if (airborne) {
        ApplyGravity();
        speedX = std::max(speedX - 0.1f, 1.0f);
        if (HasLanded()) {
            Settle();
            SelectSequence(2);
            return;
        }
    } else if (StartFallIfUnsupported()) {
        return;
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (FrameIs(2)) Launch(6.0f, 6.0f, 0.2f);
    if (FrameIs(9)) {
        Fire(50, 16);
        Spawn(802, 75.0f, 168.0f, {-20.0f, 13.0f, 0.0f});
        const float ground = GetGroundHeight();
        for (int k = 0; k < 6; ++k) {
            const float a = static_cast<float>(60 * k + 30) + tulva::Roll(30);
            SpawnAt(802, x, ground, {a, 15.0f, 2.0f}, tulva::AngleLayer(a));
        }
    }
}

void Tulva::Update418() {
    if (sequenceIndex == 2) {
        if (StartFallIfUnsupported()) return;
    } else {
        ApplyGravity();
        if (HasLanded()) {
            Settle();
            SelectSequence(2);
            return;
        }
    }
    if (IsOnGround()) SlowTo(0.5f);
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (FrameIs(2)) Launch(7.5f, 5.0f, 0.3f);
    if (FrameIs(9)) PlaySystemSe(29);
}

}  // namespace dorna
