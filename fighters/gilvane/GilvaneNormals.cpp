// Gilvane's normal attacks: the close button-A attacks 300..330 with their
// hit objects and wind rings, the bullet attacks of buttons B and C 400..418.
#include <algorithm>

#include "common/fighters/gilvane/GilvaneSteps.h"
#include "engine/MathUtil.h"
#include "fighters/gilvane/Gilvane.h"

namespace {

// A B attack with a burst or a volley: where its bullets leave, how fast,
// its held effect, fire frames and aim ranges, and where it ends.
struct BulletAttack {
    int16_t id;
    bool volley;
    float speed;
    float ox, oy;
    float heldX, heldY;
    int16_t quickFire, heldFire;
    float quickLo, quickHi, heldLo, heldHi;
    bool air;
    int16_t end;  // action after the last sequence and at the start of sequence 1
};
// clang-format off
constexpr BulletAttack kBulletAttacks[] = {
    {400, false, 12.0f, 63.0f, 117.0f, -12.0f, 100.0f, 4, 1, -15.0f, 15.0f, -15.0f, 15.0f, false, 0},
    {401, false, 12.0f, 100.0f, 136.0f, -24.0f, 102.0f, 5, 2, -50.0f, -30.0f, -50.0f, -30.0f, false, 0},
    {402, false, 14.0f, 103.0f, 63.0f, 55.0f, 132.0f, 4, 1, -10.0f, 10.0f, -10.0f, 10.0f, false, 2},
    {404, false, 12.0f, 70.0f, 115.0f, 40.0f, 190.0f, 4, 1, -15.0f, 15.0f, -10.0f, 10.0f, true, 0},
    {406, false, 12.0f, 50.0f, 70.0f, 40.0f, 190.0f, 5, 2, 35.0f, 65.0f, 35.0f, 65.0f, true, 0},
    {407, true, 15.0f, 63.0f, 117.0f, -12.0f, 100.0f, 4, 1, 0.0f, 0.0f, 0.0f, 0.0f, false, 0},
    {409, true, 15.0f, 70.0f, 115.0f, 40.0f, 190.0f, 4, 1, 0.0f, 0.0f, 0.0f, 0.0f, true, 0},
};
// clang-format on

const BulletAttack* FindBulletAttack(int32_t id) {
    for (const BulletAttack& a : kBulletAttacks)
        if (a.id == id) return &a;
    return nullptr;
}

}  // namespace

// ---- Shared mechanisms ----------------------------------------------------------

float Gilvane::AimClamped(float lo, float hi) const {
    float a = 0.0f;
    if (target) a = -Atan2Deg(target->y - y, static_cast<float>(facing) * (target->x - x));
    return std::clamp(a, lo, hi);
}

void Gilvane::Rearm(int32_t m, bool hitCheck) {
    if (contactState == 0) return;
    ++actionWork1;
    if (actionWork1 > m && (!hitCheck || remainingHits > 0)) {
        contactState = 0;
        actionWork1 = 0;
    }
}

void Gilvane::Ring8(float dx, float speed) {
    for (int i = 0; i < 360; i += 45) {
        const float a = static_cast<float>(RandomInt(30)) + static_cast<float>(i);
        Spawn(820, x + 50.0f * CosDeg(-a) + dx * static_cast<float>(facing), y + 12.5f * SinDeg(-a),
              a < 180.0f ? 1 : -1, {a, speed, 0.0f});
    }
}

bool Gilvane::HeldVersion(float ex, float ey) {
    if (HoldFlag() != 1) return false;
    Effect(62, ex, ey);
    NextSequence();
    return true;
}

// ---- Starts ---------------------------------------------------------------------

bool Gilvane::StartNormal() {
    auto counters = [this] { actionWork1 = actionWork2 = actionWork4 = 0; };
    switch (actionId) {
        case 300:
        case 301:
        case 330:
        case 302:
            StartGroundStrike(1);
            HoldFlag() = 1;
            if (actionId == 302) keepMomentum = 0;
            return true;
        case 303:
        case 321:
        case 322: StartGroundStrike(1); return true;
        case 304: StartHeldStrike(); return true;
        case 305:
            keepMomentum = 0;
            speedX = 10.0f;
            ArmHits(1);
            return true;
        case 306:
            actionWork1 = 0;
            ArmHits(3);
            return true;
        case 307:
            ArmHits(1);
            HoldFlag() = 1;
            HangInAir();
            return true;
        case 308:
        case 309:
            remainingHits = actionId == 308 ? 1 : 0;
            StartHeld();
            return true;
        case 310:
            speedX = speedY = 0.0f;
            actionWork1 = 0;
            contactState = 0;
            gravity = 0.5f;
            remainingHits = 99;
            return true;
        case 320:
            actionWork1 = 0;
            ClearVelocity();
            ArmDroppingMomentum(3);
            return true;
        case 400:
        case 401:
        case 402:
        case 407:
        case 410:
            StartInPlace();
            counters();
            if (actionId == 410) actionWork5 = 0;
            HoldFlag() = 1;
            return true;
        case 404:
        case 406:
        case 409:
        case 415:
            StartHangingShot();
            counters();
            return true;
        case 408:
            speedY = 0.0f;
            actionWork1 = 0;
            speedX = 10.0f;
            ArmDroppingMomentum(3);
            gravity = 0.0f;
            return true;
        case 411:
            StartInPlace();
            actionWork1 = actionWork2 = 0;
            HoldFlag() = 1;
            return true;
        case 412:
            StartInPlace(1);
            counters();
            actionWork5 = 0;
            return true;
        case 414:
            StartHangingShot();
            counters();
            actionWork5 = 0;
            return true;
        case 416:
            ArmHits(1);
            actionWork5 = 0;
            return true;
        case 418:
            SetHorizontalSpeedScaled(8.5f);
            StartGroundStrike(1);
            return true;
        default: return false;
    }
}

// ---- Scripts ----------------------------------------------------------------------

bool Gilvane::UpdateNormal() {
    static constexpr ActionRow<Gilvane> kRows[] = {
        {300, 305, &Gilvane::UpdateGroundA}, {306, 309, &Gilvane::UpdateAirA},
        {310, 310, &Gilvane::UpdateRush310}, {320, 322, &Gilvane::UpdateGroundA},
        {330, 330, &Gilvane::UpdateGroundA}, {400, 402, &Gilvane::UpdateBurst},
        {404, 404, &Gilvane::UpdateBurst},   {406, 407, &Gilvane::UpdateBurst},
        {408, 408, &Gilvane::UpdateGroundA}, {409, 409, &Gilvane::UpdateBurst},
        {410, 412, &Gilvane::UpdateCAttack}, {414, 416, &Gilvane::UpdateCAttack},
        {418, 418, &Gilvane::UpdateGroundA},
    };
    return RunActionRow(*this, kRows);
}

void Gilvane::UpdateGroundA() {
    StartFallIfUnsupported();
    const int16_t id = actionId;
    switch (id) {
        case 300:
        case 330: MomentumBrake(0.5f); break;
        case 301:
            MomentumBrake(0.5f);
            ReleaseHold(0);
            break;
        case 302:
            ReleaseHold(0);
            SlowTo(0.5f);
            break;
        case 303: MomentumBrake(0.6f); break;
        case 304: ReleaseHold(0); break;
        case 305:
            if (frameIndex >= 5) SlowTo(0.5f);
            break;
        case 320:
            SlowTo(0.5f);
            Rearm(4, true);
            break;
        case 321:
            if (frameIndex <= 6)
                SlowTo(0.5f);
            else
                speedX = std::min(speedX + 0.5f, 0.0f);
            break;
        case 322:
            if (frameIndex >= 6) speedX = std::max(speedX - 3.0f, 0.0f);
            break;
        case 408:
            if (frameIndex >= 7) SlowTo(0.5f);
            Rearm(4, true);
            break;
        case 418: SlowTo(0.5f); break;
        default: break;
    }
    if (id == 304 && sequenceIndex == 0 && speedX > 0.0f) speedX = std::max(speedX - 0.75f, 0.0f);
    if (id == 304 && sequenceIndex == 1 && frameIndex >= 2 && frameIndex <= 7) {
        speedX = std::max(speedX - 0.5f, 10.0f);
        if (actionTicks % 10 == 0) Ring8(77.0f, 10.0f);
    }
    if (id == 304 && sequenceIndex == 1 && frameIndex >= 8) SlowTo(0.3f);
    const int16_t rest = id == 303 || id == 304 ? 2 : 0;
    if (AdvanceInto(rest)) return;
    if ((id == 301 || id == 302 || id == 304) && EnteredSequence(1)) {
        SetAction(rest);
        return;
    }
    switch (id) {
        case 300:
        case 330: SwingAt(3, 27); break;
        case 301:
            if (EnteredFrame(0, 3) && !HeldVersion(-15.0f, 130.0f))
                Spawn(848, x, y, 1, {0.0f, 0.0f, 0.0f});
            if (EnteredFrame(0, 5) || EnteredFrame(1, 2)) {
                PlaySystemSe(27);
                keepMomentum = 0;
            }
            if (EnteredFrame(1, 1)) Spawn(848, x, y, 1, {0.0f, 0.0f, 1.0f});
            break;
        case 302:
            if (EnteredFrame(0, 4) && !HeldVersion(-65.0f, 165.0f)) speedX = 10.0f;
            if (EnteredFrame(0, 6)) PlaySystemSe(29);
            if (EnteredFrame(1, 1)) speedX = 13.0f;
            if (EnteredFrame(1, 3)) {
                PlaySystemSe(29);
                Ring8(77.0f, 12.0f);
            }
            break;
        case 303:
            if (EnteredFrame(3)) PlaySystemSe(27);
            break;
        case 304:
            if (EnteredFrame(0, 3) && !HeldVersion(0.0f, 50.0f)) {
                speedX = 12.0f;
                PlaySystemSe(29);
            }
            if (EnteredFrame(1, 2)) {
                speedX = 15.0f;
                PlaySystemSe(29);
            }
            if (EnteredFrame(1, 4)) speedX = 0.0f;
            break;
        case 305:
            if (EnteredFrame(5)) PlaySystemSe(29);
            break;
        case 320:
            if (EnteredFrame(4)) {
                PlaySystemSe(28);
                speedX = 12.5f;
                keepMomentum = 0;
            }
            if (EnteredFrame(5))
                Spawn(848, x + 122.0f * static_cast<float>(facing), y + 133.0f, 1,
                      {0.0f, 0.0f, 9.0f});
            break;
        case 321:
            if (EnteredFrame(6)) {
                PlaySystemSe(29);
                Spawn(848, x + 101.0f * static_cast<float>(facing), y + 111.0f, 1,
                      {0.0f, 0.0f, 10.0f});
                Ring8(101.0f, 12.0f);
            }
            if (EnteredFrame(7)) {
                speedX -= 10.0f;
                keepMomentum = 0;
            }
            break;
        case 322:
            if (EnteredFrame(4)) {
                speedX = 15.0f;
                Spawn(819, x, y, 1, {0.0f, 0.0f, 0.0f});
            }
            SwingAt(5, 29);
            break;
        case 408:
            if (EnteredFrame(4)) {
                PlaySystemSe(28);
                Spawn(848, x + 96.0f * static_cast<float>(facing), y + 127.0f, 1,
                      {-30.0f, 20.0f, 8.0f});
            }
            break;
        case 418:
            if (EnteredFrame(4)) Spawn(848, x, y, 1, {0.0f, 0.0f, 0.0f});
            SwingAt(5, 29);
            break;
        default: break;
    }
}

void Gilvane::UpdateAirA() {
    const int16_t id = actionId;
    if (id != 306) ReleaseHold(0);
    speedY -= gravity;
    if (HasLanded()) {
        if (id == 307 && frameIndex < 12) {
            speedY = 0.0f;
        } else {
            Land();
            return;
        }
    }
    if (id == 306) Rearm(1, true);
    if (id == 309 && sequenceIndex == 1 && actionTicks >= 30) {
        NextSequence();
        gravity = 0.5f;
    }
    if (AdvanceFrame() || (id != 306 && id != 309 && EnteredSequence(1))) {
        SetAction(9);
        return;
    }
    const float f = static_cast<float>(facing);
    switch (id) {
        case 306:
            if (EnteredFrame(1)) PlaySystemSe(27);
            if (EnteredFrame(2)) Spawn(848, x + 63.0f * f, y + 53.0f, 1, {0.0f, 0.0f, 6.0f});
            break;
        case 307:
            if (EnteredFrame(0, 5)) {
                PlayCharacterSe(18);
                Spawn(848, x + 96.0f * f, y + 127.0f, 1, {-10.0f, 20.0f, 5.0f});
            }
            if (EnteredFrame(0, 12)) gravity = 0.6f;
            break;
        case 308: {
            const bool quick = EnteredFrame(0, 3) && !HeldVersion(20.0f, 105.0f);
            const bool held = EnteredFrame(1, 1);
            if (quick || held) {
                PlaySystemSe(28);
                HopBack();
                Spawn(848, x + 40.0f * f, y + 47.0f, 1, {0.0f, held ? 1.0f : 0.0f, 7.0f});
            }
            break;
        }
        case 309:
            if (EnteredFrame(0, 4)) {
                gilvane_steps::HangingHop309(*this);
                Spawn(848, x + 34.0f * f, y + 122.0f, 1, {-85.0f, 20.0f, 12.0f});
            }
            break;
        default: break;
    }
}

void Gilvane::UpdateRush310() {
    Rearm(5, false);
    if (sequenceIndex == 1) {
        if (actionTicks == 0) speedX = 15.0f;
        if (actionTicks % 8 == 0) PlaySystemSe(27);
        Rearm(5, false);
        if (actionTicks > 30) {
            NextSequence();
            speedY = 6.0f;
            speedX *= 0.5f;
        }
    }
    if (sequenceIndex == 2) {
        if (FallOntoGroundInto(9)) return;
    }
    if (AdvanceFrame()) SetAction(9);
}

// ---- B attacks --------------------------------------------------------------------

void Gilvane::FireBurst() {
    const BulletAttack* a = FindBulletAttack(actionId);
    if (!a) return;
    const bool held = sequenceIndex == 1;
    if (a->volley) {
        actionWork1 = 1;
        PlayCharacterSe(0);
        ConsumeSpirit(200, 40);
        AddCardGaugeScaled(30);
        return;
    }
    floatWork3 = held ? AimClamped(a->heldLo, a->heldHi) : AimClamped(a->quickLo, a->quickHi);
    actionWork1 = 1;
    ConsumeSpirit(200, 40);
}

void Gilvane::UpdateVolley() {
    const BulletAttack* a = FindBulletAttack(actionId);
    if (!a || actionWork1 <= 0) return;
    actionWork1 = 0;
    contactState = 1;
    const float f = static_cast<float>(facing);
    const bool held = sequenceIndex == 1;
    const int n = held ? 7 : 4;
    for (int k = 0; k < n; ++k) {
        const float angle = held ? 25.0f * k - 75.0f : 40.0f * k - 60.0f;
        Spawn(800, x + a->ox * f, y + a->oy, 1, {angle, 15.0f, 2.0f});
    }
}

void Gilvane::UpdateBurst() {
    const BulletAttack* a = FindBulletAttack(actionId);
    if (!a) return;
    if (a->air) {
        if (sequenceIndex == 2) StartFallIfUnsupported();
        ReleaseHold(1);
        if (sequenceIndex <= 1) {
            speedY -= gravity;
            LandIntoSequence(2);
        }
    } else {
        StartFallIfUnsupported();
        ReleaseHold(1);
    }
    if (a->volley) {
        UpdateVolley();
    } else if (actionWork1 > 0) {
        ++actionWork1;
        const int16_t limit = sequenceIndex == 1 ? 5 : 3;
        if (actionWork1 % 3 == 1 && actionWork2 < limit) {
            const float s = sequenceIndex == 1 ? 30.0f : 15.0f;
            contactState = 1;
            AddCardGaugeScaled(10);
            Spawn(800, x + a->ox * static_cast<float>(facing), y + a->oy, 1,
                  {floatWork3 + s - 15.0f * static_cast<float>(actionWork2), a->speed, 0.0f});
            PlayCharacterSe(0);
            ++actionWork2;
        }
    }
    if (AdvanceInto(a->end)) return;
    if (EnteredSequence(1) || (a->air && EnteredSequence(2))) {
        SetAction(a->air ? 9 : a->end);
        return;
    }
    if (EnteredFrame(0, 4) && HeldVersion(a->heldX, a->heldY)) return;
    if (EnteredFrame(0, a->quickFire) || EnteredFrame(1, a->heldFire)) FireBurst();
    if (a->air) {
        const bool late = actionId == 406 ? EnteredFrame(0, 11) || EnteredFrame(1, 8)
                                          : EnteredFrame(0, 13) || EnteredFrame(1, 10);
        if (late) gravity = 0.6f;
    }
}

// ---- C attacks --------------------------------------------------------------------

void Gilvane::CRing() {
    const float f = static_cast<float>(facing);
    if (actionId == 414) ConsumeSpirit(200, 48);
    contactState = 1;
    AddCardGaugeScaled(50);
    PlayCharacterSe(1);
    if (actionId != 414) ConsumeSpirit(200, 48);
    for (int a = 0; a <= 270; a += 45)
        Spawn(801, x + 100.0f * f, y + 140.0f, 1, {static_cast<float>(a), 5.0f, 0.0f});
    Spawn(801, x + 100.0f * f, y + 140.0f, 1, {270.0f, 5.0f, 2.0f});
}

void Gilvane::UpdateStream() {
    if (actionWork1 <= 0) return;
    ++actionWork1;
    const int16_t limit = sequenceIndex == 1 ? 10 : 5;
    if (actionWork1 % 2 != 1 || actionWork2 >= limit) return;
    const float ox = actionId == 415 ? 70.0f : 63.0f;
    const float oy = actionId == 415 ? 115.0f : 117.0f;
    contactState = 1;
    AddCardGaugeScaled(5);
    const float a = sequenceIndex == 1 ? static_cast<float>(RandomInt(10)) - 5.0f + aimAngle
                                       : static_cast<float>(RandomInt(8)) - 4.0f + aimAngle;
    const float px = x + ox * static_cast<float>(facing);
    Spawn(801, px, y + oy, 1, {a, 27.5f, 6.0f});
    Spawn(801, px, y + oy, 1, {a, 27.5f, 7.0f});
    PlayCharacterSe(2);
    ++actionWork2;
}

void Gilvane::UpdateCAttack() {
    const int16_t id = actionId;
    const float f = static_cast<float>(facing);
    auto fire = [this, id] {
        actionWork1 = 1;
        if (id == 415) ConsumeSpirit(200, 48);
        ClampOpponentAngle(10.0f, -10.0f);
        if (id != 415) ConsumeSpirit(200, 48);
    };
    switch (id) {
        case 410:
            StartFallIfUnsupported();
            if (sequenceIndex <= 1) ReleaseHold(2);
            if (AdvanceInto(0)) return;
            if (EnteredFrame(5)) CRing();
            return;
        case 411:
            StartFallIfUnsupported();
            ReleaseHold(2);
            UpdateStream();
            if (AdvanceFrame() || EnteredSequence(1)) {
                SetAction(0);
                return;
            }
            if (EnteredFrame(0, 4) && !HeldVersion(-12.0f, 100.0f)) fire();
            if (EnteredFrame(1, 1)) fire();
            return;
        case 412:
            StartFallIfUnsupported();
            if (AdvanceInto(2)) return;
            if (EnteredFrame(0, 5)) {
                PlayCharacterSe(7);
                contactState = 1;
                ConsumeSpirit(200, 48);
                AddCardGaugeScaled(50);
                Spawn(801, x + 100.0f * f, y + 56.0f, 1, {10.0f, 15.0f, 12.0f});
            }
            return;
        case 414:
            if (sequenceIndex == 1) StartFallIfUnsupported();
            speedY -= gravity;
            if (sequenceIndex == 0 && HasLanded()) {
                SelectSequence(1);
                airActionCount = 0;
                SettleOnGround();
                return;
            }
            if (sequenceIndex <= 1) ReleaseHold(2);
            if (AdvanceInto(0) || EnteredSequenceInto(1, 9)) return;
            if (EnteredFrame(5)) CRing();
            if (EnteredFrame(15)) gravity = 0.6f;
            return;
        case 415:
            if (sequenceIndex == 2) StartFallIfUnsupported();
            speedY -= gravity;
            if (sequenceIndex <= 1 && LandIntoSequence(2)) {
                airActionCount = 0;
                return;
            }
            ReleaseHold(2);
            UpdateStream();
            if (AdvanceInto(0)) return;
            if (EnteredSequence(1) || EnteredSequence(2)) {
                SetAction(9);
                return;
            }
            if (EnteredFrame(0, 4) && !HeldVersion(-12.0f, 100.0f)) fire();
            if (EnteredFrame(0, 13) || EnteredFrame(1, 10)) gravity = 0.6f;
            if (EnteredFrame(1, 1)) fire();
            return;
        case 416:
            if (BackHopShotStep(3, 1, 48)) {
                for (int a = 30; a <= 90; a += 15)
                    Spawn(801, x + 40.0f * f, y + 45.0f, 1, {static_cast<float>(a), 20.0f, 5.0f});
                Spawn(801, x + 40.0f * f, y + 45.0f, 1, {90.0f, 20.0f, 2.0f});
            }
            return;
        default: return;
    }
}
