// Oxtara's normal attacks: the A strikes on the ground (300..304, 320..322)
// and in the air (306..309, 325), the B volleys (400..406) and the homing C
// shots (410..416).
#include <algorithm>

#include "earlier/battle/ActionIds.h"
#include "earlier/battle/FighterContent.h"
#include "earlier/fighters/oxtara/Oxtara.h"
#include "engine/MathUtil.h"

namespace dorna {

using content::kA;
using content::kB;
using content::kC;

namespace {

constexpr int16_t kStrike = 848;
constexpr int16_t kVolleyShot = 800;
constexpr int16_t kHomingShot = 801;

}  // namespace

bool Oxtara::StartNormalAction() {
    auto clearUnlessKept = [this] {
        if (!keepMomentum) ClearVelocity();
    };
    auto hangInAir = [this] {
        gravity = 0.0f;
        ScaleVelocity(0.2f);
    };
    switch (actionId) {
        case 300:
        case 301:
        case 303:
        case 322:
            clearUnlessKept();
            contactState = 0;
            remainingHits = 1;
            return true;
        case 302:
            clearUnlessKept();
            contactState = 0;
            keepMomentum = 0;
            remainingHits = 1;
            ChargeHeld() = 1;
            return true;
        case 304:
            keepMomentum = 0;
            remainingHits = 1;
            contactState = 0;
            ClearVelocity();
            ChargeHeld() = 1;
            return true;
        case 306:
        case 325:
            ActionCounter1() = 0;
            contactState = 0;
            remainingHits = 1;
            return true;
        case 307:
            ClearVelocity();
            remainingHits = 1;
            contactState = 0;
            ChargeHeld() = 1;
            return true;
        case 308:
        case 309:
            remainingHits = 1;
            contactState = 0;
            ChargeHeld() = 1;
            return true;
        case 320:
            keepMomentum = 0;
            contactState = 0;
            remainingHits = 1;
            return true;
        case 321:
            clearUnlessKept();
            contactState = 0;
            remainingHits = 2;
            return true;
        case 400:
        case 401:
        case 402:
        case 410:
            contactState = 0;
            ClearVelocity();
            ChargeHeld() = 1;
            return true;
        case 404:
        case 406:
            contactState = 0;
            ChargeHeld() = 1;
            hangInAir();
            return true;
        case 412:
            contactState = 0;
            ClearVelocity();
            ActionCounter1() = ActionCounter2() = ActionCounter4() = ActionCounter5() = 0;
            return true;
        case 414:
        case 415:
            hangInAir();
            contactState = 0;
            ActionCounter1() = ActionCounter2() = ActionCounter4() = 0;
            if (actionId == 414) ActionCounter5() = 0;
            ChargeHeld() = 1;
            return true;
        case 416:
            ChargeHeld() = 1;
            contactState = 0;
            return true;
        default: return false;
    }
}

bool Oxtara::UpdateNormal() {
    switch (actionId) {
        case 300:
        case 301:
        case 302:
        case 303:
        case 304:
        case 320:
        case 321:
        case 322: UpdateGroundA(); return true;
        case 306:
        case 308:
        case 309:
        case 325: UpdateAirA(); return true;
        case 307: UpdateDiveKick307(); return true;
        case 400:
        case 401:
        case 402: UpdateBShot(); return true;
        case 404:
        case 406: UpdateAirBShot(); return true;
        case 410:
        case 412: UpdateCShot(); return true;
        case 414:
        case 415:
        case 416: UpdateAirCShot(); return true;
        default: return false;
    }
}

// ---- A on the ground ------------------------------------------------------------

bool Oxtara::GroundAttackHead(int32_t mode) {
    if (StartFallIfUnsupported()) return true;
    return CheckWeatherHighJump(mode);
}

void Oxtara::Slide() {
    if (!keepMomentum) return;
    speedX -= 0.5f;
    if (speedX < 0.0f) {
        speedX = 0.0f;
        keepMomentum = 0;
    }
}

void Oxtara::UpdateGroundA() {
    const int16_t id = actionId;
    const bool held = id == 302 || id == 304 || id == 322;
    if (GroundAttackHead(held ? 1 : 0)) return;
    auto brakeAfter = [this](int16_t f, float d) {
        if (frameIndex > f) speedX = std::max(speedX - d, 0.0f);
    };
    switch (id) {
        case 300:
        case 301:
        case 302:
        case 322: Slide(); break;
        case 303:
            if (keepMomentum) {
                speedX -= 0.6f;
                if (speedX < 0.0f) {
                    speedX = 0.0f;
                    keepMomentum = 0;
                }
            }
            break;
        case 304:
            if (speedX > 0.0f) speedX -= 0.9f;
            if (speedX < 0.0f) speedX = 0.0f;
            break;
        default: break;
    }
    if (id == 301) brakeAfter(4, 4.0f);
    if (id == 320) brakeAfter(1, 2.0f);
    if (id == 321) brakeAfter(3, 1.5f);
    if (id == 302 || id == 322) ReleaseCharge(kA);
    if (AdvanceFrame()) {
        SetAction(id == 303 ? kActionCrouch : kActionStand);
        return;
    }
    if ((id == 302 || id == 322) && Entered(1)) {
        SetAction(kActionStand);
        return;
    }
    if (id == 302 && HoldCheck(5, -28.0f, 160.0f)) return;
    auto strike = [this](float sequence) { Spawn(kStrike, 0.0f, 0.0f, {0.0f, 0.0f, sequence}); };
    // The lunge's release: a speed, the swing's sound, the momentum let go.
    auto swing = [this](float sx, uint32_t se) {
        speedX = sx;
        PlaySystemSe(se);
        keepMomentum = 0;
    };
    switch (id) {
        case 300:
            if (Frame(3)) {
                PlaySystemSe(27);
                keepMomentum = 0;
            }
            break;
        case 301:
            if (Frame(3)) speedX = 20.0f;
            if (Frame(4)) swing(5.0f, 27);
            break;
        case 302:
        case 322:
            if (sequenceIndex == 0) {
                if (Frame(5)) {
                    speedX = 15.0f;
                    strike(0.0f);
                }
                if (Frame(6)) swing(10.0f, 27);
                if (frameIndex >= 6) speedX = std::max(speedX - 2.0f, 0.0f);
            } else if (id == 302 && sequenceIndex == 1) {
                if (Frame(1)) {
                    speedX = 15.0f;
                    strike(0.0f);
                }
                if (Frame(3)) swing(10.0f, 27);
                if (frameIndex >= 3) speedX = std::max(speedX - 2.0f, 0.0f);
            }
            break;
        case 303:
            if (Frame(2)) {
                PlaySystemSe(28);
                strike(3.0f);
            }
            break;
        case 304:
            if (Frame(4)) {
                speedX = 25.0f;
                PlaySystemSe(29);
            }
            break;
        case 320:
            if (Frame(2)) {
                PlaySystemSe(28);
                keepMomentum = 0;
            }
            break;
        case 321:
            if (Frame(2)) strike(1.0f);
            if (Frame(3)) {
                PlaySystemSe(28);
                keepMomentum = 0;
            }
            if (Frame(7)) {
                PlaySystemSe(28);
                contactState = 0;  // the second blow can hit
                speedX = 10.0f;
                strike(2.0f);
            }
            break;
        default: break;
    }
}

// ---- A in the air ---------------------------------------------------------------

bool Oxtara::AirAttackFall(bool keepSpeeds) {
    ApplyGravity();
    if (!HasLanded()) return false;
    SetAction(kActionLand);
    Land();
    if (keepSpeeds) {
        gravity = 0.0f;
        speedY = 0.0f;
    } else {
        ClearVelocity();
    }
    return true;
}

void Oxtara::UpdateAirA() {
    const int16_t id = actionId;
    if (AirAttackFall(id == 325)) return;
    if (AdvanceFrame()) {
        SetAction(kActionFall);
        return;
    }
    switch (id) {
        case 306:
            if (Frame(3)) PlaySystemSe(28);
            break;
        case 308:
            if (Frame(2)) Spawn(kStrike, 0.0f, 0.0f, {0.0f, 0.0f, 4.0f});
            if (Frame(3)) PlaySystemSe(29);
            break;
        case 309:
            if (Frame(3)) {
                PlaySystemSe(29);
                Launch(5.0f, 20.0f, 1.5f);
            }
            break;
        default:  // 325
            if (Frame(1)) PlaySystemSe(29);
            break;
    }
}

// The dive kick: it bounces off the opponent, or lands into its recovery.
void Oxtara::UpdateDiveKick307() {
    ReleaseCharge(kA);
    if (sequenceIndex >= 2 || (sequenceIndex == 0 && frameIndex > 5)) {
        if (AirAttackFall(false)) return;
    }
    if (sequenceIndex == 0) {
        if (contactState == 2 || contactState == 7) {
            SelectSequence(2);
            Launch(-10.0f, 10.0f, 0.5f);
            return;
        }
        if (frameIndex <= 5 && HasLanded()) {
            NextSequence();
            Land();
            gravity = speedY = 0.0f;
        }
    } else if (sequenceIndex == 1) {
        StartFallIfUnsupported();
        speedX = std::max(speedX - 2.5f, 0.0f);
    }
    if (AdvanceFrame() || Entered(1)) {
        SetAction(kActionFall);
        return;
    }
    if (Entered(2)) {
        SetAction(kActionStand);
        ClearVelocity();
        return;
    }
    if (Frame(0, 3)) {
        Launch(30.0f, -10.0f, 0.6f);
        PlaySystemSe(29);
    }
    if (Frame(0, 5)) {
        speedX = 4.0f;
        speedY = -2.5f;
    }
}

// ---- B volleys ------------------------------------------------------------------

// contactState, aim, spend, recoil, gauge, sound, then the shots (each with
// its own draw): six small ones, or n large ones.
void Oxtara::Volley(float lo, float hi, bool large, int n, float dx, float dy, bool recoil) {
    contactState = 1;
    ActionValue3() = std::clamp(Aim(), lo, hi);
    const float aim = ActionValue3();
    Spend(kOrbSpirit, 45);
    if (recoil) Launch(-4.0f, 9.0f, 0.65f);
    Gauge(30);
    PlayCharacterSe(0);
    for (int k = 0; k < (large ? n : 6); ++k) {
        const float a = large ? aim - 15.0f + RandomFloat(30) : aim - 10.0f + RandomFloat(20);
        const float s = static_cast<float>(k) + (large ? 10.0f : 15.0f);
        Spawn(kVolleyShot, dx, dy, {a, s, 0.0f});
    }
}

void Oxtara::UpdateBShot() {
    const int16_t id = actionId;
    if (StartFallIfUnsupported()) return;
    ReleaseCharge(kB);
    if (AdvanceFrame()) {
        SetAction(id == 402 ? kActionCrouch : kActionStand);
        return;
    }
    if (id != 402 && Entered(1)) {
        SetAction(kActionStand);
        return;
    }
    if (id != 402 && HoldCheck(2, -22.0f, 96.0f)) return;
    const float lo = id == 400 ? -5.0f : -55.0f;
    const float hi = id == 400 ? 5.0f : -45.0f;
    const float dx = id == 400 ? 70.0f : id == 401 ? 60.0f : 30.0f;
    const float dy = id == 400 ? 108.0f : id == 401 ? 162.0f : 135.0f;
    if (id == 402) {
        if (Frame(4)) Volley(lo, hi, true, 8, dx, dy, false);
        return;
    }
    if (Frame(0, 5)) Volley(lo, hi, false, 6, dx, dy, false);
    if (Frame(1, 4)) Volley(lo, hi, true, 10, dx, dy, false);
}

void Oxtara::UpdateAirBShot() {
    const bool down = actionId == 406;
    if (sequenceIndex == 2) {
        StartFallIfUnsupported();
    } else {
        ApplyGravity();
        if (HasLanded()) {
            SelectSequence(2);
            airActions[0] = 0;
            Land();
            ClearVelocity();
            return;
        }
    }
    ReleaseCharge(kB);
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (Entered(1) || Entered(2)) {
        SetAction(kActionFall);
        return;
    }
    if (HoldCheck(3, -22.0f, 96.0f)) return;
    const float lo = down ? 35.0f : -5.0f;
    const float hi = down ? 45.0f : 5.0f;
    const float dx = down ? 37.0f : 43.0f;
    const float dy = down ? 86.0f : 112.0f;
    if (Frame(0, 4)) Volley(lo, hi, false, 6, dx, dy, true);
    if (Frame(1, 2)) Volley(lo, hi, true, 10, dx, dy, true);
}

// ---- C shots --------------------------------------------------------------------

// A charged volley's later shots spawn and sound only.
void Oxtara::CShot(float dx, float dy, float angle, float speed, bool charge) {
    if (charge) {
        contactState = 1;
        Spend(kOrbSpirit, 60);
        Gauge(50);
    }
    Spawn(kHomingShot, dx, dy, {angle, speed, 0.0f});
    PlayCharacterSe(1);
}

void Oxtara::UpdateCShot() {
    const int16_t id = actionId;
    if (StartFallIfUnsupported()) return;
    ReleaseCharge(kC);
    if (AdvanceFrame() || (id == 410 && Entered(1))) {
        SetAction(kActionStand);
        return;
    }
    if (id == 410 && HoldCheck(3, 5.0f, 107.0f)) return;
    if (id == 412) {
        if (Frame(4)) CShot(83.0f, 180.0f, -70.0f, 12.0f, true);
        return;
    }
    if (Frame(0, 5) || Frame(1, 3)) CShot(36.0f, 102.0f, 0.0f, 12.0f, true);
    if (Frame(1, 5)) CShot(36.0f, 102.0f, 20.0f, 12.0f, false);
    if (Frame(1, 7)) CShot(36.0f, 102.0f, -20.0f, 12.0f, false);
}

void Oxtara::UpdateAirCShot() {
    const int16_t id = actionId;
    if (sequenceIndex == 2) {
        StartFallIfUnsupported();
    } else {
        ApplyGravity();
        if (HasLanded()) {
            SelectSequence(2);
            Land();
            ClearVelocity();
            return;
        }
    }
    if (id != 416 && sequenceIndex <= 1) ReleaseCharge(kC);
    if (id == 416) ReleaseCharge(kC);
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (Entered(1) || Entered(2)) {
        SetAction(kActionFall);
        return;
    }
    if (id != 416 && HoldCheck(3, 5.0f, 107.0f)) return;
    if (id == 416 && Frame(0, 2) && ChargeHeld()) {
        NextSequence();
        Effect(62, -50.0f, 100.0f);
        return;
    }
    if (id == 416) {
        const bool second = Frame(1, 3);
        if (!Frame(0, 5) && !second) return;
        PlayCharacterSe(1);
        Launch(-4.0f, 8.0f, 0.5f);
        Spawn(kHomingShot, 30.0f, 60.0f, {60.0f, 17.5f, 0.0f});
        if (second) Spawn(kHomingShot, 30.0f, 60.0f, {70.0f, 12.5f, 0.0f});
        contactState = 1;
        Spend(kOrbSpirit, 60);
        Gauge(50);
        return;
    }
    if (Frame(0, 5) || Frame(1, 3)) CShot(36.0f, 102.0f, 0.0f, 12.0f, true);
    if (Frame(1, 5)) CShot(36.0f, 102.0f, 20.0f, 12.0f, false);
    if (Frame(1, 7)) CShot(36.0f, 102.0f, -20.0f, 12.0f, false);
    if (Frame(0, 12) || Frame(1, 10)) gravity = 0.5f;
}

}  // namespace dorna
