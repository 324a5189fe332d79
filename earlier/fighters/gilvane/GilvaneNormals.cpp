// Gilvane's normal attacks: the melee attacks 300..322 and the shots
// 400..418, their start values and their per-update schedules.
#include <algorithm>

#include "common/fighters/gilvane/GilvaneSteps.h"
#include "earlier/battle/ActionIds.h"
#include "earlier/battle/FighterContent.h"
#include "earlier/fighters/gilvane/Gilvane.h"
#include "engine/MathUtil.h"

namespace dorna {

using content::In;
using content::kA;
using content::kB;
using content::kC;

namespace {

constexpr int16_t kOrb = 800;
constexpr int16_t kStrongOrb = 801;
constexpr int16_t kAttached = 848;
constexpr int16_t kChargeEffect = 62;
constexpr uint32_t kSwingSe = 27;
constexpr uint32_t kHeavySwingSe = 28;
constexpr uint32_t kLungeSe = 29;

// The aimed bursts: aim range, muzzle, charge effect, release frame.
struct BurstRow {
    int16_t id;
    float lo, hi;
    float mx, my;
    float ex, ey;
    int16_t release;
};
constexpr BurstRow kBursts[] = {
    {400, -10.0f, 10.0f, 63.0f, 117.0f, -12.0f, 100.0f, 4},
    {401, -50.0f, -30.0f, 100.0f, 136.0f, -24.0f, 102.0f, 5},
    {402, -10.0f, 10.0f, 103.0f, 63.0f, 55.0f, 132.0f, 4},
    {404, -10.0f, 10.0f, 70.0f, 115.0f, 40.0f, 190.0f, 4},
    {406, 40.0f, 60.0f, 50.0f, 70.0f, 40.0f, 190.0f, 5},
};

const BurstRow& BurstOf(int16_t id) {
    for (const BurstRow& r : kBursts)
        if (r.id == id) return r;
    return kBursts[0];
}

}  // namespace

// ---- Start values -----------------------------------------------------------

bool Gilvane::StartNormalAction() {
    const int16_t id = actionId;
    auto keep = [this] {
        if (!keepMomentum) ClearVelocity();
    };
    auto airShot = [this] {
        ActionCounter1() = ActionCounter2() = ActionCounter4() = 0;
        ChargeHeld() = 1;
        gravity = 0.0f;
        ScaleVelocity(0.2f);
    };
    if (In(id, 300, 322) || In(id, 400, 418)) contactState = 0;
    switch (id) {
        case 300:
        case 301:
        case 302:
            keep();
            remainingHits = 1;
            ChargeHeld() = 1;
            if (id == 302) keepMomentum = 0;
            return true;
        case 303:
        case 321:
        case 322:
            keep();
            remainingHits = 1;
            return true;
        case 304:
            keepMomentum = 0;
            ClearVelocity();
            remainingHits = 1;
            ChargeHeld() = 1;
            return true;
        case 305:
            keepMomentum = 0;
            speedX = 10.0f;
            remainingHits = 1;
            return true;
        case 306:
            ActionCounter1() = 0;
            remainingHits = 3;
            return true;
        case 307:
            remainingHits = 1;
            ChargeHeld() = 1;
            ScaleVelocity(0.2f);
            gravity = 0.0f;
            return true;
        case 308:
        case 309:
            remainingHits = id == 308 ? 1 : 0;
            ChargeHeld() = 1;
            return true;
        case 310:
            speedX = speedY = 0.0f;
            ActionCounter1() = 0;
            remainingHits = 99;
            gravity = 0.5f;
            return true;
        case 320:
            ActionCounter1() = 0;
            ClearVelocity();
            keepMomentum = 0;
            remainingHits = 3;
            return true;
        case 400:
        case 401:
        case 402:
        case 407:
            ClearVelocity();
            ActionCounter1() = ActionCounter2() = ActionCounter4() = 0;
            ChargeHeld() = 1;
            return true;
        case 404:
        case 406:
        case 409:
        case 415: airShot(); return true;
        case 408:
            speedX = 10.0f;
            speedY = 0.0f;
            ActionCounter1() = 0;
            keepMomentum = 0;
            remainingHits = 3;
            gravity = 0.0f;
            return true;
        case 410:
            ClearVelocity();
            ActionCounter1() = ActionCounter2() = ActionCounter4() = ActionCounter5() = 0;
            ChargeHeld() = 1;
            return true;
        case 411:
            ClearVelocity();
            ActionCounter1() = ActionCounter2() = 0;
            ChargeHeld() = 1;
            return true;
        case 412:
            contactState = 1;
            ClearVelocity();
            ActionCounter1() = ActionCounter2() = ActionCounter4() = ActionCounter5() = 0;
            return true;
        case 414:
            airShot();
            ActionCounter5() = 0;
            return true;
        case 416:
            ActionCounter5() = 0;
            remainingHits = 1;
            return true;
        case 418:
            speedX = 8.5f;
            keep();
            remainingHits = 1;
            return true;
        default: return false;
    }
}

// ---- Shared steps -------------------------------------------------------------

bool Gilvane::UpdateNormal() {
    const int16_t id = actionId;
    if (In(id, 300, 305) || In(id, 320, 322)) {
        UpdateGroundA();
        return true;
    }
    if (In(id, 306, 309)) {
        UpdateAirA();
        return true;
    }
    switch (id) {
        case 310: UpdateAirRush(); return true;
        case 400:
        case 401:
        case 402:
        case 404:
        case 406: UpdateBurst(); return true;
        case 407:
        case 409: UpdateBackFan(); return true;
        case 410:
        case 414: UpdateRing(); return true;
        case 411:
        case 415: UpdateSpread(); return true;
        case 408:
        case 412:
        case 416:
        case 418: UpdateOtherShot(); return true;
        default: return false;
    }
}

// Only with momentum does the speed run down.
void Gilvane::MomentumBrake(float d) {
    if (!keepMomentum) return;
    BrakeToZero(d);
}

bool Gilvane::WeatherCheck(int32_t mode) { return CheckWeatherHighJump(mode); }

void Gilvane::ClearChargeOnRelease(int button) {
    if (buttons[button] == 0) ChargeHeld() = 0;
}

bool Gilvane::Charge(int16_t f, float ex, float ey) {
    if (!EnteredFrame(0, f) || ChargeHeld() != 1) return false;
    NextSequence();
    Effect(kChargeEffect, ex, ey);
    return true;
}

// Gravity, and the landing of an air attack: into 10 (true) or, with
// `landToTen` false, only its vertical speed stops.
bool Gilvane::AirFall(bool landToTen) {
    ApplyGravity();
    if (landToTen) return LandInto(kActionLand);
    if (HasLanded()) speedY = 0.0f;
    return false;
}

// While in contact counter 1 rises; past n the attack may hit again.
namespace {

template <class F>
void Rearm(F& f, int n, bool needHits) {
    if (f.contactState == 0) return;
    ++f.ActionCounter1();
    if (f.ActionCounter1() > n && (!needHits || f.remainingHits > 0)) {
        f.contactState = 0;
        f.ActionCounter1() = 0;
    }
}

}  // namespace

float Gilvane::Aim(float lo, float hi) const {
    if (!opponent) return std::clamp(0.0f, lo, hi);
    const float a = -Atan2Deg(opponent->y - y, (opponent->x - x) * static_cast<float>(facing));
    return std::clamp(a, lo, hi);
}

// ---- Ground melee ---------------------------------------------------------------

void Gilvane::UpdateGroundA() {
    const int16_t id = actionId;
    StartFallIfUnsupported();
    const bool lunge = id == 302 || id == 304 || id == 305 || id == 321 || id == 322;
    if (WeatherCheck(lunge ? 1 : 0)) return;
    const int16_t end = id == 303 || id == 304 ? kActionCrouch : kActionStand;
    switch (id) {
        case 300:
        case 301: MomentumBrake(0.5f); break;
        case 302:
        case 320: BrakeToZero(0.5f); break;
        case 303:
            if (keepMomentum) {
                BrakeToZero(0.6f);
                if (speedX == 0.0f) keepMomentum = 0;
            }
            break;
        case 304:
            if (sequenceIndex == 0 && speedX > 0.0f) BrakeToZero(1.0f);
            if (sequenceIndex == 1 && In(frameIndex, 2, 7)) {
                SlowTo(0.5f, 10.0f);
                if (actionTicks % 10 == 0) RingOfEight(Ahead(77.0f), y, 50.0f, 12.5f, 10.0f);
            }
            if (sequenceIndex == 1 && frameIndex >= 8) BrakeToZero(0.3f);
            break;
        case 305:
            if (frameIndex > 4) BrakeToZero(0.5f);
            break;
        case 321:
            if (frameIndex <= 6)
                BrakeToZero(0.5f);
            else if (speedX < 0.0f)
                speedX = std::min(speedX + 0.5f, 0.0f);
            break;
        case 322:
            if (frameIndex > 5) BrakeToZero(3.0f);
            break;
        default: break;
    }
    if (id == 320) Rearm(*this, 4, true);
    if (id == 301 || id == 302 || id == 304) ClearChargeOnRelease(kA);
    if (AdvanceFrame()) {
        SetAction(end);
        return;
    }
    switch (id) {
        case 300:
            if (EnteredFrame(0, 3)) {
                PlaySystemSe(kSwingSe);
                keepMomentum = 0;
            }
            return;
        case 301:
            if (EnteredSequence(1)) {
                SetAction(end);
                return;
            }
            if (Charge(3, -15.0f, 130.0f)) return;
            if (EnteredFrame(0, 3)) Spawn(kAttached, 0.0f, 0.0f, {0.0f, 0.0f, 0.0f});
            if (EnteredFrame(1, 1)) Spawn(kAttached, 0.0f, 0.0f, {0.0f, 0.0f, 1.0f});
            if (EnteredFrame(0, 5) || EnteredFrame(1, 2)) {
                PlaySystemSe(kSwingSe);
                keepMomentum = 0;
            }
            return;
        case 302:
            if (EnteredSequence(1)) {
                SetAction(end);
                return;
            }
            if (Charge(4, -65.0f, 165.0f)) return;
            if (EnteredFrame(0, 4)) speedX = 10.0f;
            if (EnteredFrame(0, 6)) PlaySystemSe(kLungeSe);
            if (EnteredFrame(1, 1)) speedX = 13.0f;
            if (EnteredFrame(1, 3)) {
                PlaySystemSe(kLungeSe);
                RingOfEight(Ahead(77.0f), y, 50.0f, 12.5f, 12.0f);
            }
            return;
        case 303:
            if (EnteredFrame(0, 3)) PlaySystemSe(kSwingSe);
            return;
        case 304:
            if (EnteredSequence(1)) {
                SetAction(end);
                return;
            }
            if (Charge(3, 0.0f, 50.0f)) return;
            if (EnteredFrame(0, 3) || EnteredFrame(1, 2)) {
                speedX = sequenceIndex == 0 ? 12.0f : 15.0f;
                PlaySystemSe(kLungeSe);
            }
            if (EnteredFrame(1, 4)) speedX = 10.0f;
            return;
        case 305:
            if (EnteredFrame(0, 5)) PlaySystemSe(kLungeSe);
            return;
        case 320:
            if (EnteredFrame(0, 4)) {
                PlaySystemSe(kHeavySwingSe);
                speedX = 12.5f;
                keepMomentum = 0;
            }
            if (EnteredFrame(0, 5)) Spawn(kAttached, 122.0f, 133.0f, {0.0f, 0.0f, 9.0f});
            return;
        case 321:
            if (EnteredFrame(0, 6)) {
                PlaySystemSe(kLungeSe);
                Spawn(kAttached, 101.0f, 111.0f, {0.0f, 0.0f, 10.0f});
                RingOfEight(Ahead(101.0f), y, 50.0f, 12.5f, 12.0f);
            }
            if (EnteredFrame(0, 7)) {
                speedX -= 10.0f;
                keepMomentum = 0;
            }
            return;
        case 322:
            if (EnteredFrame(0, 4)) {
                speedX = 15.0f;
                Spawn(819, 0.0f, 0.0f, {0.0f, 0.0f, 0.0f});
            }
            if (EnteredFrame(0, 5)) {
                PlaySystemSe(kLungeSe);
                keepMomentum = 0;
            }
            return;
        default: return;
    }
}

// ---- Air melee --------------------------------------------------------------------

void Gilvane::UpdateAirA() {
    const int16_t id = actionId;
    if (id == 307) {
        ApplyGravity();
        if (HasLanded()) {
            if (frameIndex >= 12) {
                SetAction(kActionLand);
                Land();
                return;
            }
            speedY = 0.0f;
        }
    } else if (AirFall(true)) {
        return;
    }
    if (id == 306) Rearm(*this, 1, true);
    if (id == 308 || id == 309) ClearChargeOnRelease(kA);
    if (id == 309 && sequenceIndex == 1 && actionTicks > 29) {
        NextSequence();
        gravity = 0.5f;
    }
    if (AdvanceFrame() || ((id == 307 || id == 308) && EnteredSequence(1))) {
        SetAction(kActionFall);
        return;
    }
    switch (id) {
        case 306:
            if (EnteredFrame(0, 1)) PlaySystemSe(kSwingSe);
            if (EnteredFrame(0, 2)) Spawn(kAttached, 63.0f, 53.0f, {0.0f, 0.0f, 6.0f});
            return;
        case 307:
            if (EnteredFrame(0, 5)) {
                PlayCharacterSe(18);
                Spawn(kAttached, 96.0f, 127.0f, {-10.0f, 20.0f, 5.0f});
            }
            if (EnteredFrame(0, 12)) gravity = 0.6f;
            return;
        case 308: {
            if (Charge(3, 20.0f, 105.0f)) return;
            const bool charged = EnteredFrame(1, 1);
            if (EnteredFrame(0, 3) || charged) {
                PlaySystemSe(kHeavySwingSe);
                Launch(-4.0f, 8.0f, 0.5f);
                Spawn(kAttached, 40.0f, 47.0f, {0.0f, charged ? 1.0f : 0.0f, 7.0f});
            }
            return;
        }
        case 309:
            if (EnteredFrame(0, 4)) {
                gilvane_steps::HangingHop309(*this);
                Spawn(kAttached, 34.0f, 122.0f, {-85.0f, 20.0f, 12.0f});
            }
            return;
        default: return;
    }
}

// The air rush (no input of hers starts it): it re-arms after five counts,
// counted twice per update in its sequence 1.
void Gilvane::UpdateAirRush() {
    Rearm(*this, 5, false);
    if (sequenceIndex == 1) {
        Rearm(*this, 5, false);
        AirRushStep(15.0f);
    } else if (sequenceIndex == 2) {
        ApplyGravity();
        if (HasLanded()) {
            speedY = 0.0f;
            Land();
            SetAction(kActionFall);
            return;
        }
    }
    if (AdvanceFrame()) SetAction(kActionFall);
}

// ---- Shots ------------------------------------------------------------------------

namespace {

// The air shots' fall: true when the update ends there. They fall in their
// first sequences and land into `landing`.
template <class F>
bool AirShotFall(F& f, int16_t landing) {
    if (f.sequenceIndex >= landing) {
        f.StartFallIfUnsupported();
        return false;
    }
    f.ApplyGravity();
    if (!f.HasLanded()) return false;
    f.ClearVelocity();
    f.SelectSequence(landing);
    f.Land();
    return false;
}

}  // namespace

// The aimed bursts 400, 401, 402 (ground) and 404, 406 (air): three bullets
// fanned about the aim, five when charged.
void Gilvane::UpdateBurst() {
    const int16_t id = actionId;
    const BurstRow& row = BurstOf(id);
    const bool air = id == 404 || id == 406;
    if (air) {
        if (AirShotFall(*this, 2)) return;
    } else {
        StartFallIfUnsupported();
    }
    ClearChargeOnRelease(kB);
    if (ActionCounter1() > 0) {
        ++ActionCounter1();
        const int16_t limit = sequenceIndex == 0 ? 3 : sequenceIndex == 1 ? 5 : 0;
        if (ActionCounter1() % 3 == 1 && ActionCounter2() < limit) {
            contactState = 1;
            AddCardGaugeScaled(10);
            const float n = static_cast<float>(ActionCounter2());
            const float first = sequenceIndex == 0 ? 15.0f : 30.0f;
            Spawn(kOrb, row.mx, row.my, {ActionValue1() + first - 15.0f * n, 12.0f, 0.0f});
            PlayCharacterSe(0);
            ++ActionCounter2();
        }
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (EnteredSequence(1) || (air && EnteredSequence(2))) {
        SetAction(air ? kActionFall : id == 402 ? kActionCrouch : kActionStand);
        return;
    }
    if (Charge(4, row.ex, row.ey)) return;
    if (EnteredFrame(0, row.release) || EnteredFrame(1, static_cast<int16_t>(row.release - 3))) {
        ActionValue1() = Aim(row.lo, row.hi);
        ActionCounter1() = 1;
        ConsumeSpirit(kOrbSpirit, 40);
    }
    if (air) {
        const int16_t g0 = id == 404 ? 13 : 11;
        if (EnteredFrame(0, g0) || EnteredFrame(1, static_cast<int16_t>(g0 - 3))) gravity = 0.6f;
    }
}

// The back fans 407 (ground) and 409 (air): the whole fan at once, one
// update after the release, without aiming.
void Gilvane::UpdateBackFan() {
    const bool air = actionId == 409;
    if (air) {
        if (AirShotFall(*this, 2)) return;
    } else {
        StartFallIfUnsupported();
    }
    ClearChargeOnRelease(kB);
    if (ActionCounter1() > 0) {
        ActionCounter1() = 0;
        contactState = 1;
        const float mx = air ? 70.0f : 63.0f, my = air ? 115.0f : 117.0f;
        if (sequenceIndex == 1) {
            for (int k = 0; k < 7; ++k)
                Spawn(kOrb, mx, my, {25.0f * static_cast<float>(k) - 75.0f, 15.0f, 2.0f});
        } else {
            for (int k = 0; k < 4; ++k)
                Spawn(kOrb, mx, my, {40.0f * static_cast<float>(k) - 60.0f, 15.0f, 2.0f});
        }
    }
    if (AttackEndStep(air)) return;
    if (Charge(4, air ? 40.0f : -12.0f, air ? 190.0f : 100.0f)) return;
    if (EnteredFrame(0, 4) || EnteredFrame(1, 1)) {
        ActionCounter1() = 1;
        PlayCharacterSe(0);
        ConsumeSpirit(kOrbSpirit, 40);
        if (!air) AddCardGaugeScaled(30);
    }
    if (air && (EnteredFrame(0, 13) || EnteredFrame(1, 10))) gravity = 0.6f;
}

// The strong rings 410 (ground) and 414 (air): seven orbs about her and one
// more of another kind.
void Gilvane::UpdateRing() {
    const bool air = actionId == 414;
    if (air && sequenceIndex < 1) {
        ApplyGravity();
        if (HasLanded()) {
            SelectSequence(1);
            airActions[0] = 0;
            Land();
            ClearVelocity();
        }
    }
    if (air ? StandWhenDoneOr(1, kActionFall) : StandWhenDone()) return;
    if (EnteredFrame(5)) {
        contactState = 1;
        AddCardGaugeScaled(50);
        PlayCharacterSe(1);
        ConsumeSpirit(kOrbSpirit, 48);
        for (int a = 0; a < 315; a += 45)
            Spawn(kStrongOrb, 100.0f, 140.0f, {static_cast<float>(a), 5.0f, 0.0f});
        Spawn(kStrongOrb, 100.0f, 140.0f, {270.0f, 5.0f, 2.0f});
    }
    if (air && EnteredFrame(15)) gravity = 0.6f;
}

// The strong spreads 411 (ground) and 415 (air): pairs of fast orbs at
// random angles, five pairs or ten when charged.
void Gilvane::UpdateSpread() {
    const bool air = actionId == 415;
    if (air && sequenceIndex < 2) {
        ApplyGravity();
        if (HasLanded()) {
            SelectSequence(2);
            airActions[0] = 0;
            Land();
            ClearVelocity();
        }
    }
    ClearChargeOnRelease(kC);
    if (ActionCounter1() > 0) {
        ++ActionCounter1();
        const bool charged = sequenceIndex == 1;
        const int16_t limit = charged ? 10 : 5;
        if (ActionCounter1() % 2 == 1 && ActionCounter2() < limit) {
            contactState = 1;
            AddCardGaugeScaled(5);
            const float a = charged ? RandomFloat(30) - 15.0f : RandomFloat(16) - 8.0f;
            const float mx = air ? 70.0f : 63.0f, my = air ? 115.0f : 117.0f;
            Spawn(kStrongOrb, mx, my, {a, 25.0f, 6.0f});
            Spawn(kStrongOrb, mx, my, {a, 25.0f, 7.0f});
            PlayCharacterSe(2);
            ++ActionCounter2();
        }
    }
    if (AttackEndStep(air)) return;
    if (Charge(4, -12.0f, 100.0f)) return;
    if (EnteredFrame(0, 4) || EnteredFrame(1, 1)) {
        ActionCounter1() = 1;
        ConsumeSpirit(kOrbSpirit, 48);
    }
    if (air && (EnteredFrame(0, 13) || EnteredFrame(1, 10))) gravity = 0.6f;
}

// The crouching strong shot 412, the air fan 416 and the dash shots 408, 418.
void Gilvane::UpdateOtherShot() {
    const int16_t id = actionId;
    if (id == 416) {
        if (sequenceIndex == 1) {
            StartFallIfUnsupported();
        } else {
            ApplyGravity();
            if (HasLanded()) {
                SelectSequence(1);
                ClearVelocity();
                Land();
            }
        }
    } else {
        if ((id == 408 || id == 418) && WeatherCheck(1)) return;
        StartFallIfUnsupported();
        if (id == 408 && frameIndex > 6) BrakeToZero(0.5f);
        if (id == 418) BrakeToZero(0.5f);
        if (id == 408) Rearm(*this, 4, true);
    }
    if (AdvanceFrame()) {
        SetAction(id == 412 ? kActionCrouch : kActionStand);
        return;
    }
    switch (id) {
        case 408:
            if (EnteredFrame(0, 4)) {
                PlaySystemSe(kHeavySwingSe);
                Spawn(kAttached, 96.0f, 127.0f, {-30.0f, 20.0f, 8.0f});
            }
            return;
        case 412:
            if (EnteredFrame(0, 5)) {
                PlayCharacterSe(7);
                contactState = 1;
                ConsumeSpirit(kOrbSpirit, 48);
                AddCardGaugeScaled(50);
                Spawn(kStrongOrb, 100.0f, 56.0f, {10.0f, 15.0f, 9.0f});
            }
            return;
        case 416:
            if (EnteredSequence(1)) {
                SetAction(kActionFall);
                return;
            }
            if (EnteredFrame(0, 3)) {
                PlayCharacterSe(1);
                Launch(-4.0f, 8.0f, 0.5f);
                contactState = 1;
                ConsumeSpirit(kOrbSpirit, 48);
                AddCardGaugeScaled(50);
                for (int a = 30; a <= 90; a += 15)
                    Spawn(kStrongOrb, 40.0f, 45.0f, {static_cast<float>(a), 20.0f, 5.0f});
                Spawn(kStrongOrb, 40.0f, 45.0f, {90.0f, 20.0f, 2.0f});
            }
            return;
        case 418:
            if (EnteredFrame(0, 4)) Spawn(kAttached, 0.0f, 0.0f, {0.0f, 0.0f, 0.0f});
            if (EnteredFrame(0, 5)) {
                PlaySystemSe(kLungeSe);
                keepMomentum = 0;
            }
            return;
        default: return;
    }
}

}  // namespace dorna
