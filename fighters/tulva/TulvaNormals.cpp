// Tulva's normal attacks 300..409: the button 1 strikes and the bullet fans
// of button 2 (the strikes with the arm discharge are TulvaArmStrikes.cpp's).
#include "fighters/tulva/Tulva.h"

namespace {

bool Among(int32_t id, std::initializer_list<int32_t> ids) {
    for (int32_t i : ids)
        if (i == id) return true;
    return false;
}

}  // namespace

bool Tulva::BuiltNormal(int32_t action) {
    return Among(action,
                 {300, 301, 302, 303, 304, 305, 306, 307, 308, 309, 310, 320, 321, 322, 323, 330,
                  400, 401, 402, 404, 406, 408, 409, 410, 411, 412, 414, 415, 416, 417, 418});
}

void Tulva::PlainStart() {
    if (!keepMomentum) ClearVelocity();
    ArmHits(1);
}

void Tulva::BulletFan(int32_t n, float dx, float dy, float first, float step) {
    for (int32_t k = 0; k < n; ++k)
        Spawn(800, dx, dy, {first - static_cast<float>(k) * step, 8.0f, 0.0f});
}

bool Tulva::ChargePoint(int16_t f, float dx, float dy) {
    if (!EnteredFrame(0, f)) return false;
    if (HoldFlag() == 0) return false;
    SpawnEffect(62, x + dx * facing, y + dy, facing, 1);
    NextSequence();
    return true;
}

void Tulva::FireFan(int32_t points, int32_t n, float dx, float dy, float first, float step) {
    PlayCharacterSe(0);
    ConsumeSpirit(200, 45);
    AddCardGaugeScaled(points);
    contactState = 1;
    BulletFan(n, dx, dy, first, step);
}

bool Tulva::StartNormal() {
    const int16_t id = actionId;
    switch (id) {
        case 300:
        case 303:
        case 321:
        case 322:
        case 323:
        case 330: PlainStart(); return true;
        case 305:
            speedY = 0.0f;
            speedX = 8.5f;
            gravity = 0.0f;
            ArmDroppingMomentum(1);
            return true;
        case 306:
            ArmHits(1);
            actionWork1 = 0;
            return true;
        case 307:
        case 308:
            ArmHits(1);
            HoldFlag() = 1;
            return true;
        case 309:
            ArmHits(4);
            HoldFlag() = 1;
            return true;
        case 310: StartRush(99); return true;
        case 320: ArmDroppingMomentum(1); return true;
        case 400:
        case 401:
        case 402: StartHeldInPlace(); return true;
        case 404:
        case 406: StartHangingShot(); return true;
        case 408: StartDashShot(12.5f); return true;
        case 409: StartAirShot(); return true;
        default: return false;
    }
}

bool Tulva::UpdateNormal() {
    switch (actionId) {
        case 300:
        case 330: UpdateJab(); return true;
        case 303: UpdateCrouchStrike(); return true;
        case 305: UpdateDashStrike(); return true;
        case 306:
        case 307:
        case 308: UpdateAirStrike(); return true;
        case 309: UpdateRisingStrike(); return true;
        case 310: UpdateMultiHit(); return true;
        case 320:
        case 321:
        case 322:
        case 323: UpdateChain(); return true;
        case 400:
        case 401:
        case 402: UpdateGroundFan(); return true;
        case 404:
        case 406: UpdateAirFan(); return true;
        case 408: UpdateDashShot(); return true;
        case 409:
            if (!AirAttackStep()) AdvanceFrame();
            return true;
        default: return false;
    }
}

void Tulva::UpdateJab() {
    StartFallIfUnsupported();
    MomentumBrake(0.5f);
    if (AdvanceIntoStand()) return;
    if (EnteredFrame(4)) {
        Spawn(899, 96.0f, 129.0f, {0.0f, 0.0f, 6.0f});
        SwingAt(4, 27);
    }
}

void Tulva::UpdateCrouchStrike() {
    StartFallIfUnsupported();
    MomentumBrake(0.6f);
    if (AdvanceInto(2)) return;
    if (EnteredFrame(5)) PlaySystemSe(28);
}

void Tulva::UpdateDashStrike() {
    StartFallIfUnsupported();
    if (frameIndex >= 4) SlowTo(0.5f);
    if (AdvanceIntoStand()) return;
    if (EnteredFrame(4)) PlaySystemSe(29);
}

void Tulva::UpdateAirStrike() {
    const int16_t id = actionId;
    if (id != 306 && buttons[0] == 0) HoldFlag() = 0;
    speedY -= gravity;
    if (HasLanded()) {
        SetAction(kActionLand);
        y = GetGroundHeight();
        if (id == 306)
            gravity = speedY = 0.0f;
        else
            ClearVelocity();
        return;
    }
    if (AdvanceInto(9)) return;
    if (id == 306) {
        if (EnteredFrame(0, 4)) PlaySystemSe(28);
        return;
    }
    if (EnteredSequenceInto(1, 9)) return;
    if (id == 307 && EnteredFrame(0, 2)) {
        Launch(3.0f, 5.0f, 0.3f);
    }
    if (EnteredFrame(0, 4)) PlaySystemSe(29);
    if (EnteredFrame(0, 7)) gravity = 0.6f;
}

void Tulva::UpdateRisingStrike() {
    speedY -= gravity;
    if (LandOnceLanded()) return;
    if (sequenceIndex == 1) {
        speedX = floatWork1 * 0.3f;
        speedY = floatWork1;
        floatWork1 = std::max(4.0f, floatWork1 - 1.0f);
        if (remainingHits > 0 && contactState != 0 && ++actionWork1 >= 4) {
            contactState = 0;
            actionWork1 = 0;
        }
        if (actionTicks >= 15) {
            NextSequence();
            gravity = 0.6f;
            return;
        }
    }
    if (AdvanceInto(9)) return;
    if (EnteredSequence(1)) {
        floatWork1 = 15.0f;
        gravity = 0.0f;
        PlaySystemSe(29);
    }
}

void Tulva::UpdateMultiHit() {
    RearmAfter(5, actionWork1);
    if (sequenceIndex == 1) {
        RushRunStep(15.0f);
    } else if (sequenceIndex == 2) {
        speedY -= gravity;
        if (speedY < 0.0f && GetGroundHeight() >= y + speedY) {
            speedY = 0.0f;
            y = GetGroundHeight();
            SetAction(9);
            return;
        }
    }
    AdvanceInto(9);
}

void Tulva::UpdateChain() {
    const int16_t id = actionId;
    StartFallIfUnsupported();
    static constexpr float kSlow[4] = {2.0f, 0.5f, 0.5f, 3.0f};
    static constexpr int16_t kFrom[4] = {1, 3, -1, 5};
    if (frameIndex > kFrom[id - 320]) SlowTo(kSlow[id - 320]);
    if (id == 321 && frameIndex == 7 && buttons[0] != 0 && Built(322)) {
        SetAction(322);
        return;
    }
    if (AdvanceIntoStand()) return;
    if (id == 322) {
        if (EnteredFrame(3)) PlaySystemSe(29);
        return;
    }
    if (EnteredFrame(5)) {
        SwingAt(5, id == 323 ? 29 : 28);
        if (id == 323) speedX = 15.0f;
    }
    if (id != 323) return;
    if (EnteredFrame(6)) Spawn(899, 166.0f, 137.0f, {0.0f, 0.0f, 5.0f});
    if (EnteredFrame(7)) speedX = 0.0f;
}

void Tulva::UpdateGroundFan() {
    const bool low = actionId == 402;
    StartFallIfUnsupported();
    ReleaseHold(1);
    if (AdvanceInto(low ? 2 : 0)) return;
    if (EnteredSequence(1)) {
        SetAction(low ? 2 : 0);
        return;
    }
    ChargePoint(4, -30.0f, low ? 70.0f : 112.0f);
    const float dx = low ? 55.0f : 60.0f;
    const float dy = low ? 85.0f : 132.0f;
    if (EnteredFrame(0, 7))
        FireFan(30, low ? 3 : 5, dx, dy, low ? 12.0f : 40.0f, low ? 12.0f : 20.0f);
    if (EnteredFrame(1, 4))
        FireFan(50, low ? 5 : 9, dx, dy, low ? 10.0f : 60.0f, low ? 10.0f : 15.0f);
}

void Tulva::UpdateAirFan() {
    if (sequenceIndex == 2) StartFallIfUnsupported();
    ReleaseHold(1);
    speedY -= gravity;
    if (sequenceIndex < 2 && HasLanded()) {
        SelectSequence(2);
        y = GetGroundHeight();
        ClearVelocity();
        return;
    }
    if (AdvanceIntoStand()) return;
    if (EnteredSequence(1) || EnteredSequence(2)) {
        SetAction(9);
        return;
    }
    ChargePoint(4, -30.0f, 135.0f);
    if (EnteredFrame(0, 7)) FireFan(30, 5, 52.0f, 150.0f, 40.0f, 20.0f);
    if (EnteredFrame(0, 14)) gravity = 0.5f;
    if (EnteredFrame(1, 4)) FireFan(50, 9, 52.0f, 150.0f, 60.0f, 15.0f);
    if (EnteredFrame(1, 11)) gravity = 0.5f;
}

void Tulva::UpdateDashShot() {
    StartFallIfUnsupported();
    if (frameIndex >= 7) speedX -= 0.75f;
    if (speedX < 0.0f) speedX = 0.0f;
    if (AdvanceIntoStand()) return;
    if (EnteredFrame(6)) {
        Spawn(899, 166.0f, 137.0f, {0.0f, 0.0f, 4.0f});
        SwingAt(6, 29);
    }
}
