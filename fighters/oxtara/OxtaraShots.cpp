// Oxtara's B volleys and C shots (400..418), and the normals only a script
// starts (305, 310, 408, 409, 411, 415, 418).
#include <algorithm>

#include "engine/MathUtil.h"
#include "fighters/oxtara/Oxtara.h"

namespace {

constexpr int16_t kObjectShotB = 800;
constexpr int16_t kObjectShotC = 801;

}  // namespace

// ---- Shared steps -------------------------------------------------------------

float Oxtara::AimAtOpponent() const {
    if (!target) return 0.0f;
    return -Atan2Deg(target->y - y, static_cast<float>(facing) * (target->x - x));
}

CharacterObject* Oxtara::Spawn(int16_t id, float dx, float dy, int8_t layer,
                               std::initializer_list<float> values, int8_t objectFacing) {
    int32_t words[4] = {};
    int32_t n = 0;
    for (float v : values) {
        if (n == 4) break;
        words[n++] = FloatParameter(v);
    }
    return SpawnObject(id, x + dx * static_cast<float>(facing), y + dy,
                       objectFacing != 0 ? objectFacing : facing, layer, words, n);
}

bool Oxtara::HeldCheck(int16_t frame, float ex, float ey) {
    if (!EnteredFrame(0, frame) || HoldFlag() != 1) return false;
    Effect(62, ex, ey);
    SelectSequence(1);
    return true;
}

void Oxtara::Volley(int32_t n, int32_t spread, float low, float high, float speed0, float dx,
                    float dy) {
    contactState = 1;
    floatWork3 = std::clamp(AimAtOpponent(), low, high);
    ConsumeSpirit(200, 45);
    AddCardGaugeScaled(30);
    PlayCharacterSe(0);
    for (int32_t i = 0; i < n; ++i) {
        const float a = floatWork3 - static_cast<float>(spread / 2) +
                        static_cast<float>(RandomInt(static_cast<uint32_t>(spread)));
        Spawn(kObjectShotB, dx, dy, 1, {a, speed0 + static_cast<float>(i), 0.0f});
    }
}

void Oxtara::Shot(float angle, float speed, float kind, float dx, float dy, bool paid) {
    if (paid) {
        contactState = 1;
        ConsumeSpirit(200, 60);
        AddCardGaugeScaled(50);
    }
    Spawn(kObjectShotC, dx, dy, 1, {angle, speed, kind});
    PlayCharacterSe(1);
}

// ---- Starts -------------------------------------------------------------------

bool Oxtara::StartShot() {
    switch (actionId) {
        case 305: StartDashAttack(17.5f); return true;
        case 310: StartRush(99); return true;
        case 400:
        case 401:
        case 402:
        case 410:
        case 411: StartHeldInPlace(); return true;
        case 404:
        case 406:
        case 416: StartHangingShot(); return true;
        case 408: StartDashShot(17.5f); return true;
        case 409: StartAirShot(); return true;
        case 412:
            StartInPlace();
            actionWork1 = actionWork2 = actionWork3 = actionWork4 = 0;
            return true;
        case 414:
        case 415:
            StartHangingShot();
            actionWork1 = actionWork2 = actionWork3 = actionWork4 = 0;
            return true;
        case 418:
            speedX = 17.5f;
            StartGroundStrike(1);
            return true;
        default: return false;
    }
}

// ---- Scripts ------------------------------------------------------------------

bool Oxtara::UpdateShot() {
    switch (actionId) {
        case 310: UpdateRush310(); return true;
        case 400:
        case 401: {
            ReleaseHold(1);
            StartFallIfUnsupported();
            if (AdvanceFrame() || EnteredSequence(1)) {
                SetAction(0);
                return true;
            }
            if (HeldCheck(2, -22.0f, 96.0f)) return true;
            const bool up = actionId == 401;
            const float low = up ? -65.0f : -5.0f, high = up ? -25.0f : 5.0f;
            const float dx = up ? 60.0f : 70.0f, dy = up ? 162.0f : 108.0f;
            if (EnteredFrame(0, 5)) Volley(6, 20, low, high, 15.0f, dx, dy);
            if (EnteredFrame(1, 4)) Volley(up ? 10 : 6, 20, low, high, 25.0f, dx, dy);
            return true;
        }
        case 402:
            StartFallIfUnsupported();
            if (AdvanceInto(2)) return true;
            if (EnteredFrame(0, 4)) Volley(8, 30, -55.0f, -45.0f, 10.0f, 30.0f, 135.0f);
            return true;
        case 404:
        case 406: UpdateAirVolley(); return true;
        case 408:
            if (GroundAttackStep(0.5f, 0)) return true;
            SlowTo(0.5f);
            if (EnteredFrame(0, 5)) Spawn(825, 106.0f, 103.0f, 1, {0.0f, 0.0f, 0.0f});
            return true;
        case 409: AirAttackStep(); return true;
        case 410:
            ReleaseHold(2);
            StartFallIfUnsupported();
            if (AdvanceFrame() || EnteredSequence(1)) {
                SetAction(0);
                return true;
            }
            if (HeldCheck(3, 5.0f, 107.0f)) return true;
            if (EnteredFrame(0, 5)) Shot(0.0f, 12.0f, 0.0f, 36.0f, 102.0f, true);
            ShotFan(2.0f);
            return true;
        case 411:
            ReleaseHold(2);
            StartFallIfUnsupported();
            if (AdvanceFrame() || EnteredSequence(1)) {
                SetAction(0);
                return true;
            }
            if (EnteredFrame(0, 7) && HoldFlag() == 1) {
                Effect(62, -140.0f, 160.0f);
                NextSequence();
            }
            return true;
        case 412:
            StartFallIfUnsupported();
            if (AdvanceInto(0)) return true;
            if (EnteredFrame(0, 4)) Shot(-70.0f, 12.0f, 0.0f, 83.0f, 180.0f, true);
            return true;
        case 414:
        case 415:
        case 416: UpdateAirShot(); return true;
        case 418:
            if (GroundAttackStep(0.5f, 0)) return true;
            SlowTo(0.5f);
            if (EnteredFrame(0, 4)) Spawn(819, 0.0f, 0.0f, 1, {0.0f, 0.0f, 0.0f});
            if (EnteredFrame(0, 5)) {
                PlaySystemSe(29);
                keepMomentum = 0;
            }
            return true;
        default: return false;
    }
}

// The held C shot of 410, 414 and 415: one paid shot and two that follow.
void Oxtara::ShotFan(float kind) {
    if (EnteredFrame(1, 3)) Shot(0.0f, 12.0f, kind, 36.0f, 102.0f, true);
    if (EnteredFrame(1, 5)) Shot(20.0f, 12.0f, kind, 36.0f, 102.0f, false);
    if (EnteredFrame(1, 7)) Shot(-20.0f, 12.0f, kind, 36.0f, 102.0f, false);
}

// Hangs in the air, fires, hops back; a landing before the end kneels in
// sequence 2 and gives the air actions back.
void Oxtara::UpdateAirVolley() {
    if (sequenceIndex == 2) StartFallIfUnsupported();
    ReleaseHold(1);
    if (sequenceIndex < 2) {
        speedY -= gravity;
        if (HasLanded()) {
            SelectSequence(2);
            airActionCount = 0;
            SettleOnGround();
        }
    }
    if (AdvanceInto(0)) return;
    if (EnteredSequence(1) || EnteredSequence(2)) {
        SetAction(9);
        return;
    }
    if (HeldCheck(3, -22.0f, 96.0f)) return;
    const bool down = actionId == 406;
    const float low = down ? 35.0f : -5.0f, high = down ? 45.0f : 5.0f;
    const float dx = down ? 37.0f : 43.0f, dy = down ? 86.0f : 112.0f;
    const bool unheld = EnteredFrame(0, 4), held = EnteredFrame(1, 2);
    if (!unheld && !held) return;
    Volley(held ? 10 : 6, 20, low, high, held ? 25.0f : 15.0f, dx, dy);
    Launch(-4.0f, 9.0f, 0.65f);
}

void Oxtara::UpdateAirShot() {
    const int16_t s = sequenceIndex;
    if (s == 2) StartFallIfUnsupported();
    if (buttons[2] == 0 && (actionId == 416 || s < 2)) HoldFlag() = 0;
    if (s < 2) {
        speedY -= gravity;
        LandIntoSequence(2);
    }
    if (AdvanceInto(0)) return;
    if (EnteredSequence(1) || EnteredSequence(2)) {
        SetAction(9);
        return;
    }
    if (actionId == 416) {
        if (HeldCheck(2, -50.0f, 100.0f)) return;
        const bool unheld = EnteredFrame(0, 5), held = EnteredFrame(1, 3);
        if (!unheld && !held) return;
        PlayCharacterSe(1);
        HopBack();
        contactState = 1;
        ConsumeSpirit(200, 60);
        AddCardGaugeScaled(50);
        if (unheld) {
            Spawn(kObjectShotC, 30.0f, 60.0f, 1, {60.0f, 17.5f, 0.0f});
            return;
        }
        for (float a : {60.0f, 80.0f, 40.0f})
            Spawn(kObjectShotC, 30.0f, 60.0f, 1, {a, 12.0f, 2.0f});
        return;
    }
    if (HeldCheck(3, 5.0f, 107.0f)) return;
    if (EnteredFrame(0, 5)) Shot(0.0f, 12.0f, 0.0f, 36.0f, 102.0f, true);
    if (EnteredFrame(0, 12) || EnteredFrame(1, 10)) gravity = 0.5f;
    ShotFan(actionId == 415 ? 0.0f : 2.0f);
}

// A rush that re-arms its hit every 6 updates of contact (twice per update
// while it runs in sequence 1).
void Oxtara::UpdateRush310() {
    auto rearm = [this] {
        if (contactState == 0) return;
        if (++actionWork1 > 5) {
            contactState = 0;
            actionWork1 = 0;
        }
    };
    rearm();
    if (sequenceIndex == 1) rearm();
    if (sequenceIndex == 2) {
        if (FallOntoGroundInto(9)) return;
    }
    if (AdvanceInto(9)) return;
    if (sequenceIndex != 1) return;
    if (EnteredSequence(1)) speedX = 15.0f;
    if (actionTicks % 8 == 0) PlaySystemSe(27);
    if (actionTicks > 30) {
        NextSequence();
        speedY = 6.0f;
        speedX *= 0.5f;
    }
}
