// Oxtara's skill-card specials: the leaping spin 500/501, the rush 505, the
// ring of carriers 520/521, the held beam 525/526, the fan 530/531, the
// rising strike 540/541, the drill 545/546, the wall dive 560/561 with its
// rebound 564, and the rise and slam 565/566. 510 and 511 run on the
// framework's common actions.
#include <algorithm>

#include "common/battle/Environment.h"
#include "earlier/battle/ActionIds.h"
#include "earlier/battle/FighterContent.h"
#include "earlier/fighters/oxtara/Oxtara.h"
#include "engine/MathUtil.h"

namespace dorna {

using content::In;
using content::kB;
using content::kC;

namespace {

constexpr int16_t kSpinShot = 810;
constexpr int16_t kSkillSe = 10;

// The skill slot that scales each special's own attack box.
int8_t SpecialSlot(int16_t id) {
    switch (id) {
        case 500:
        case 501: return 0;
        case 505: return 4;
        case 520:
        case 521: return 1;
        case 525:
        case 526: return 5;
        case 530:
        case 531: return 9;
        case 540:
        case 541: return 2;
        case 545:
        case 546: return 6;
        case 560:
        case 561: return 3;
        case 565:
        case 566: return 7;
        default: return -1;
    }
}

}  // namespace

bool Oxtara::StartSpecialAction() {
    const int16_t id = actionId;
    const int8_t slot = SpecialSlot(id);
    if (slot < 0) return false;
    skillSlot = slot;
    ClearVelocity();
    switch (id) {
        case 500:
        case 501:
            contactState = 0;
            keepMomentum = 0;
            remainingHits = 1;
            break;
        case 505:
            // The decision starts stage one at 0; the follow-ups at 1, 2, 3.
            SelectSequence(ActionCounter1());
            remainingHits = 1;
            contactState = 0;
            keepMomentum = 0;
            break;
        case 520:
        case 521:
        case 525:
        case 526:
            ChargeHeld() = 1;
            contactState = 1;
            keepMomentum = 0;
            break;
        case 530:
        case 531:
            remainingHits = 0;
            keepMomentum = 0;
            contactState = 1;
            ChargeHeld() = 1;
            break;
        case 540:
        case 541:
            ActionCounter1() = 0;
            remainingHits = 4;
            contactState = 0;
            ChargeHeld() = 1;
            break;
        case 545:
        case 546:
            contactState = 0;
            ActionCounter1() = ActionCounter2() = ActionCounter4() = ActionCounter5() = 0;
            ChargeHeld() = 0;
            break;
        case 560:
        case 561:
            remainingHits = 1;
            contactState = 0;
            ActionCounter1() = ActionCounter2() = ActionCounter4() = 0;
            ChargeHeld() = 1;
            break;
        default:  // 565, 566
            contactState = 0;
            remainingHits = 1;
            ChargeHeld() = 1;
            break;
    }
    return true;
}

bool Oxtara::UpdateSpecial() {
    const int16_t id = actionId;
    if (id == 564) {
        UpdateRebound564();
        return true;
    }
    const int8_t slot = SpecialSlot(id);
    if (slot < 0) return false;
    // The status step clears it every update.
    skillSlot = slot;
    // The button of the hold: B for the weak versions and the wall dive.
    ReleaseCharge(id % 2 == 0 || id == 561 ? kB : kC);
    switch (id) {
        case 500:
        case 501: UpdateSpin500(); break;
        case 505: UpdateRush505(); break;
        case 520:
        case 521: UpdateRing520(); break;
        case 525:
        case 526: UpdateBeam525(); break;
        case 530:
        case 531: UpdateFan530(); break;
        case 540:
        case 541: UpdateRising540(); break;
        case 545:
        case 546: UpdateDrill545(); break;
        case 560:
        case 561: UpdateWallDive560(); break;
        default: UpdateSlam565(); break;
    }
    return true;
}

// Eight slowing shots all round, in front of her when they rise.
void Oxtara::SpinBurst() {
    for (int k = 0; k < 8; ++k) {
        const float a = RandomFloat(25) + static_cast<float>(45 * k);
        Spawn(kSpinShot, 0.0f, 0.0f, {a, 30.0f, 0.0f}, SinDeg(a) >= 0.0f ? 1 : -1);
    }
}

void Oxtara::UpdateSpin500() {
    const bool strong = actionId == 501;
    const int16_t s = sequenceIndex;
    if ((s == 0 && frameIndex < 4) || s == 2 || (strong && s == 5)) StartFallIfUnsupported();
    ApplyGravity();
    if (HasLanded()) {
        Land();
        speedY = gravity = 0.0f;
        if (!strong || s >= 2) {
            speedX = 20.0f;
            SelectSequence(strong ? 5 : 2);
        } else {
            SelectSequence(2);
        }
        return;
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (Entered(1)) {
        SpinBurst();
        Launch(strong ? 17.5f : 30.0f, 12.0f, 2.0f);
        Spend(kOrbSpirit, 120);
        Gauge(50);
        PlayCharacterSe(kSkillSe);
    } else if (strong && Entered(4)) {
        contactState = 0;
        remainingHits = 1;  // the second leap can hit
        SpinBurst();
        Launch(27.5f, 15.0f, 2.0f);
        PlayCharacterSe(kSkillSe);
    } else if (Entered(2) || (strong && Entered(5))) {
        SetAction(kActionFall);
        return;
    }
    if (sequenceIndex == 2 || (strong && sequenceIndex == 5))
        speedX = std::max(speedX - 2.0f, 0.0f);
}

void Oxtara::UpdateRush505() {
    if (StartFallIfUnsupported()) return;
    if (sequenceIndex <= 2 && speedX > 0.0f) speedX = std::max(speedX - 0.4f, 0.0f);
    if (sequenceIndex == 3 && frameIndex > 8 && speedX > 0.0f)
        speedX = std::max(speedX - 0.7f, 0.0f);
    if (AdvanceFrame() || Entered(1) || Entered(2) || Entered(3) || Entered(4)) {
        SetAction(kActionStand);
        return;
    }
    auto followUp = [this](int16_t stage) {
        FlushInputHistory();
        ActionCounter1() = stage;
        SetAction(505);
    };
    auto rider = [this](float stage) { Spawn(811, 0.0f, 0.0f, {0.0f, 0.0f, stage}); };
    switch (sequenceIndex) {
        case 0:
            if (frameIndex > 6 && (xCommandBits & 0x6)) {
                followUp(1);
                return;
            }
            if (Frame(4)) {
                speedX = 30.0f;
                Effect(127, 0.0f, 0.0f, -1);
            }
            if (Frame(5)) {
                PlayCharacterSe(21);
                speedX = 5.0f;
                Spend(kOrbSpirit, 120);
                Gauge(30);
                rider(0.0f);
            }
            break;
        case 1:
            if (frameIndex > 7 && (xCommandBits & 0x6)) {
                followUp((xCommandBits & 0x2) ? 2 : 3);
                return;
            }
            if (Frame(5)) {
                speedX = 30.0f;
                Effect(127, 0.0f, 0.0f, -1);
                rider(1.0f);
            }
            if (Frame(6)) {
                PlayCharacterSe(21);
                speedX = 5.0f;
                Gauge(30);
            }
            break;
        case 2:
            if (Frame(6)) {
                speedX = 20.0f;
                Effect(127, 0.0f, 0.0f, -1);
                rider(2.0f);
            }
            if (Frame(8)) {
                PlayCharacterSe(22);
                speedX = 5.0f;
                Gauge(30);
            }
            break;
        case 3:
            if (Frame(7)) speedX = 20.0f;
            if (Frame(9)) {
                PlayCharacterSe(22);
                Gauge(30);
            }
            break;
        default: break;
    }
}

void Oxtara::UpdateRing520() {
    if (StartFallIfUnsupported()) return;
    if (AdvanceFrame() || Entered(1)) {
        SetAction(kActionStand);
        return;
    }
    if (HoldCheck(3, 0.0f, 107.0f)) return;
    const bool charged = sequenceIndex == 1;
    if (!(Frame(0, 5) || Frame(1, 3))) return;
    PlayCharacterSe(11);
    contactState = 1;
    Spend(kOrbSpirit, 120);
    Gauge(50);
    const int32_t level = Level(1);
    int n = level == 0 ? 3 : level == 4 ? 5 : 4;
    if (charged) n += 2;
    FlightAngle() = static_cast<float>(n);
    const float speed = actionId == 520 ? 7.0f : 9.0f;
    const float fn = static_cast<float>(n);
    for (int k = 0; k < n; ++k) {
        const float fk = static_cast<float>(k);
        Spawn(815, 40.0f, 102.0f, {360.0f * fk / fn, speed, 0.0f, 5.0f * fk + 60.0f});
    }
    const float last = 360.0f * (fn - 1.0f) / fn;
    Spawn(815, 40.0f, 102.0f, {last, speed, 2.0f});
    Spawn(815, 40.0f, 102.0f, {last, speed, 3.0f});
}

void Oxtara::UpdateBeam525() {
    if (StartFallIfUnsupported()) return;
    if (sequenceIndex == 2 && (!ChargeHeld() || actionTicks >= std::max(Level(5), 0) * 10 + 10)) {
        NextSequence();
    } else if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (Entered(1)) {
        Spawn(816, 20.0f, 100.0f, {0.0f, 0.0f, 0.0f, 0.0f});
        Spawn(816, 20.0f, 100.0f, {0.0f, 0.0f, 1.0f, 0.0f});
        PlayCharacterSe(16);
        Spend(kOrbSpirit, 120);
        Gauge(50);
    }
}

void Oxtara::UpdateFan530() {
    if (StartFallIfUnsupported()) return;
    if (AdvanceFrame() || Entered(1)) {
        SetAction(kActionStand);
        return;
    }
    if (HoldCheck(10, -140.0f, 160.0f)) return;
    const bool charged = sequenceIndex == 1;
    if (!(Frame(0, 12) || Frame(1, 3))) return;
    contactState = 1;
    Spend(kOrbSpirit, 120);
    PlayCharacterSe(20);
    Gauge(50);
    ActionValue3() = std::clamp(Aim(), -15.0f, 0.0f);
    // A level outside 0..4 gives no more than the charged volley.
    const int m = charged ? 6 : std::clamp(Level(9) + 1, 0, 6);
    const float f = static_cast<float>(facing);
    for (int k = 0; k < m; ++k) {
        float a = ActionValue3() - 6.0f * static_cast<float>(k);
        if (actionId == 531) a -= 20.0f;
        SpawnAt(817, x + (CosDeg(-a) * 200.0f - 120.0f) * f, y + SinDeg(-a) * 200.0f + 100.0f,
                {a, 35.0f, 0.0f});
    }
}

void Oxtara::UpdateRising540() {
    const int16_t s = sequenceIndex;
    if ((s == 0 || s == 6) && StartFallIfUnsupported()) return;
    if (s < 6) {
        ApplyGravity();
        if (HasLanded()) {
            ClearVelocity();
            SelectSequence(6);
            Land();
            return;
        }
    }
    // It can hit again every fourth update, while hits are left.
    if ((s == 2 || s == 3) && remainingHits > 0 && contactState != 0) {
        if (++ActionCounter1() > 3) {
            ActionCounter1() = 0;
            contactState = 0;
        }
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (Entered(1)) {
        Gauge(50);
        Spend(kOrbSpirit, 120);
        PlayCharacterSe(12);
        if (actionId == 540) {
            Launch(10.0f, 12.5f, 0.4f);
            Spawn(820, 0.0f, 0.0f, {0.0f, 0.0f, 0.0f});
        } else {
            Launch(15.0f, 11.0f, 0.35f);
            Spawn(820, 0.0f, 0.0f, {0.0f, 0.0f, 1.0f});
        }
    } else if (Entered(4)) {
        speedX *= 0.5f;
    }
}

void Oxtara::UpdateDrill545() {
    if (StartFallIfUnsupported()) return;
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (!Frame(0, 2)) return;
    Gauge(50);
    Spend(kOrbSpirit, 120);
    contactState = 1;
    const int32_t level = Level(6);
    const float version = level >= 4 ? 4.0f : level >= 2 ? 3.0f : 0.0f;
    Spawn(821, 110.0f, 227.0f, {actionId == 545 ? -70.0f : -50.0f, 20.0f, version});
    Spawn(821, 80.0f, 0.0f, {0.0f, 0.5f, 2.0f}, -1);
    PlayCharacterSe(23);
}

void Oxtara::UpdateWallDive560() {
    const int16_t s = sequenceIndex;
    if (s == 5 && StartFallIfUnsupported()) return;
    if (s == 1 || s == 2) {
        ApplyGravity();
        if (s == 2 && GetWallSide() != 0) {
            speedX = speedY = gravity = 0.0f;
            NextSequence();  // the cling
            return;
        }
        if (s == 2 && HasLanded()) {
            ClearVelocity();
            SelectSequence(5);
            Land();
            return;
        }
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (Entered(1)) {
        ActionCounter1() = 1;
        Spend(kOrbSpirit, 120);
        Launch(-25.0f, 15.0f, 0.3f);
        PlayCharacterSe(13);
        return;
    }
    if (Entered(4)) {
        ActionValue3() = std::clamp(Aim(), 10.0f, 70.0f);
        const float aim = ActionValue3();
        SetVelocityFromAngle(aim, 50.0f);
        Gauge(50);
        centreX = 0.0f;
        centreY = 80.0f;
        rotationZ = aim;
        PlayCharacterSe(14);
        Spawn(825, 0.0f, 0.0f, {aim, 0.0f, 0.0f}, -1);
        return;
    }
    if (sequenceIndex == 4) {
        if (HasLanded()) {
            ResetParameters();
            Land();
            speedY = 0.0f;
            NextSequence();
        }
        if (GetWallSide() != 0 || contactState == 2 || contactState == 7) {
            ResetParameters();
            SetAction(564);
            Launch(-12.5f, 10.0f, 0.5f);
            return;
        }
        if (actionTicks > 44) {
            ResetParameters();
            SetAction(564);
            SelectSequence(2);
            return;
        }
    }
    if (sequenceIndex == 5) speedX = std::max(speedX - 5.0f, 0.0f);
}

void Oxtara::UpdateRebound564() {
    if (sequenceIndex == 3 && StartFallIfUnsupported()) return;
    if (!IsOnGround()) {
        ApplyGravity();
        speedX = std::min(speedX + 0.5f, -2.0f);  // it keeps drifting back
    }
    if (NextStepLands()) {
        SelectSequence(3);
        airActions[0] = 0;
        Land();
        ClearVelocity();
        return;
    }
    if (AdvanceFrame()) SetAction(kActionStand);
}

void Oxtara::UpdateSlam565() {
    const int16_t s = sequenceIndex;
    if (s == 6 && StartFallIfUnsupported()) return;
    if (s == 3) {
        if (actionTicks % 2 == 0) Spawn(826, 0.0f, 100.0f, {0.0f, 0.0f, 3.0f}, -1);
        if (HasLanded()) {
            NextSequence();
            Environment::ShakeCamera(8.0f);
            PlayCharacterSe(18);
            Land();
            Launch(-15.0f, 12.5f, 0.5f);
            Spawn(826, 0.0f, 0.0f, {0.0f, 0.0f, 0.0f}, -1);
            for (int k = 0; k < 6; ++k) {
                const float a = static_cast<float>(60 * k + 30) + RandomFloat(30);
                Spawn(826, 0.0f, 0.0f, {a, 15.0f, 1.0f}, a >= 0.0f && a <= 180.0f ? 1 : -1);
            }
            const int32_t level = Level(7);
            float v = 50.0f, p2 = 6.0f;
            if (level <= 3) {
                v = 42.5f;
                p2 = 4.0f;
            }
            if (level <= 1) v = 35.0f;
            Spawn(826, 50.0f, 0.0f, {0.0f, v, p2}, 1, facing);
            Spawn(826, 50.0f, 0.0f, {0.0f, v, p2}, 1, static_cast<int8_t>(-facing));
            return;
        }
    } else if (s == 4 || s == 5) {
        speedX = std::min(speedX + 0.5f, 0.0f);
        ApplyGravity();
        if (HasLanded()) {
            ClearVelocity();
            Land();
            SelectSequence(6);
            return;
        }
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (Entered(1)) {
        Spend(kOrbSpirit, 120);
        PlayCharacterSe(13);
        speedX = actionId == 565 ? 20.0f : 40.0f;
        speedY = (700.0f - y) * 0.05f;
    } else if (Entered(2)) {
        ClearVelocity();  // she hangs
    } else if (Entered(3)) {
        Spawn(826, 0.0f, 0.0f, {0.0f, 0.0f, 2.0f});
        speedY = -50.0f;
        Gauge(50);
    }
}

}  // namespace dorna
