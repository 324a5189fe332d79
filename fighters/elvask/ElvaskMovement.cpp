// Elvask's movement: stand, walk, jumps, hops, dashes, high jumps, the
// flight that hands its motion to the drift, and the guard cancels.
#include <algorithm>

#include "battle/ActionTable.h"
#include "engine/MathUtil.h"
#include "fighters/elvask/Elvask.h"
#include "fighters/elvask/ElvaskData.h"

using namespace elvask;

namespace {

constexpr float kFlightTopSpeed = 12.5f;

}  // namespace

// ---- Shared notation ----------------------------------------------------------

void Elvask::Spawn(int16_t id, float px, float py, int8_t layer,
                   std::initializer_list<float> values, int8_t objectFacing) {
    SpawnObjectWith(id, px, py, objectFacing != 0 ? objectFacing : facing, layer, values, 4);
}

void Elvask::DashDust(int8_t effectFacing) {
    if (actionTicks % 5 != 0) return;
    const float dx = 50.0f - static_cast<float>(RandomUInt32() % 100u);
    const float dy = static_cast<float>(RandomUInt32() % 200u);
    SpawnEffect(124, x + dx, y + dy, effectFacing, 1);
}

bool Elvask::FallInto(int16_t s) {
    if (sequenceIndex == s) return StartFallIfUnsupported();
    speedY -= gravity;
    return LandIntoSequence(s);
}

// ---- Starts -------------------------------------------------------------------

// Elvask's numbers for the framework's plain movement steps.
constexpr CharacterEx::PlainMovement kPlain = {6.0f, 5.0f, 5.0f, 5.0f, 14.0f,
                                               0.5f, 0.5f, 0.0f, true};

bool Elvask::StartMovement() {
    if (StartPlainMovement(kPlain)) return true;
    switch (actionId) {
        case 214:
            ResetParameters();
            gravity = 0.6f;
            centreX = 0.0f;
            centreY = 95.0f;
            floatWork1 = 3.0f;
            actionWork4 = 0;
            floatWork5 = 0.0f;
            return true;
        default: return false;
    }
}

// ---- Updates ------------------------------------------------------------------

void Elvask::UpdateFlightStop() {
    if (StartFallIfUnsupported()) return;
    speedX = speedX > 0.0f ? std::max(speedX - 0.75f, 0.0f) : std::min(speedX + 0.75f, 0.0f);
    AdvanceInto(kActionStand);
}

bool Elvask::UpdateMovement() {
    static constexpr ActionRow<Elvask> kRows[] = {
        {0, 3, &Elvask::UpdateStandCrouch},        {197, 199, &Elvask::UpdateGetUp},
        {200, 200, &Elvask::UpdateForwardDash},    {201, 201, &Elvask::UpdateBackDash},
        {224, 224, &Elvask::UpdateBackDash},       {202, 203, &Elvask::UpdateAirDash},
        {226, 226, &Elvask::UpdateAirDash},        {208, 212, &Elvask::UpdateHighJump},
        {220, 222, &Elvask::UpdateHighJump},       {214, 214, &Elvask::UpdateFlight},
        {215, 215, &Elvask::UpdateFlightStop},     {223, 223, &Elvask::UpdateGuardCancelDash},
        {225, 225, &Elvask::UpdateAirGuardCancel},
    };
    return RunPlainMovement(kPlain) || RunActionRow(*this, kRows);
}

void Elvask::UpdateStandCrouch() {
    const int16_t id = actionId;
    if (StartFallIfUnsupported()) return;
    if (keepMomentum) {
        const float before = speedX;
        speedX = speedX > 0.0f ? speedX - 0.5f : speedX + 0.5f;
        if ((before > 0.0f && speedX <= 0.0f) || (before < 0.0f && speedX >= 0.0f)) {
            StopDroppingMomentum();
        }
    } else {
        ClearVelocity();
    }
    if (speedX == 0.0f) keepMomentum = 0;
    const bool ended = AdvanceFrame();
    if ((id == 1 || id == 3) && ended && frameIndex == 0)
        SetAction(id == 1 ? kActionCrouch : kActionStand);
}

void Elvask::UpdateGetUp() {
    const int16_t id = actionId;
    const int16_t push = id == 197 ? 5 : 4;
    const int16_t seq = sequenceIndex;
    if (id == 199 || (seq == 0 && frameIndex < push) || seq == 2)
        if (StartFallIfUnsupported()) return;
    if (id != 199) {
        if (seq == 0 || seq == 1) speedY -= gravity;
        if (seq == 1 && HasLanded()) {
            SettleOnGround();
            SelectSequence(2);
        }
    }
    if (AdvanceFrame()) {
        EndGetUp();
        return;
    }
    auto faceOpponent = [this] {
        if (!target) return;
        if (target->x < x) facing = -1;
        if (target->x > x) facing = 1;
    };
    if (id == 199) {
        if (EnteredFrame(0, 4)) faceOpponent();
        return;
    }
    if (EnteredFrame(0, push)) {
        speedY = 6.0f;
        speedX = id == 197 ? 14.5f : -14.5f;
        gravity = 0.5f;
    }
    if (EnteredFrame(2, 2)) faceOpponent();
}

void Elvask::UpdateForwardDash() {
    if (StartFallIfUnsupported()) return;
    keepMomentum = 1;
    if (speedX > 12.0f) speedX = std::max(speedX - 0.5f, 12.0f);
    AdvanceFrame();
    if (EnteredFrame(0, 3)) {
        SetHorizontalSpeedScaled(10.0f);
        SpawnEffect(125, x + 80.0f * facing, y + 80.0f, facing, 1);
        SpawnEffect(126, x, y + 80.0f, facing, 1);
        PlaySystemSe(kDashSe);
    }
    if (sequenceIndex != 1) return;
    DashDust(facing);
    const bool toward = stickX * facing > 0;
    if (stickY < 0) {
        SetAction(toward ? 212 : 211);
        return;
    }
    ++actionWork1;
    if ((actionWork1 > 5 && !toward) || actionWork1 > 45) SetAction(204);
}

void Elvask::UpdateBackDash() {
    const bool cancel = actionId == 224;
    const int16_t seq = sequenceIndex;
    if (seq == 0 || seq == 3)
        if (StartFallIfUnsupported()) return;
    if (seq == 3) speedX = std::min(speedX + 2.0f, 0.0f);
    if (seq <= 2) {
        if (!IsOnGround()) DashDust(static_cast<int8_t>(-facing));
        speedY -= gravity;
        if (HasLanded()) {
            speedX = speedY = gravity = 0.0f;
            y = GetGroundHeight();
            SelectSequence(3);
        }
    }
    if (AdvanceInto(kActionStand)) {
        if (cancel) {
            speedX = 0.0f;
            gravity = 0.0f;
        } else {
            ClearVelocity();
        }
        return;
    }
    const bool first = cancel ? EnteredFrame(1, 0) && actionWork1 == 0 : EnteredSequence(1);
    if (first) {
        if (cancel) actionWork1 = 1;
        SetHorizontalSpeedScaled(cancel ? -14.0f : -10.0f);
        speedY = 4.0f;
        gravity = cancel ? 0.5f : 0.4f;
        SpawnEffect(125, x, y + 80.0f, static_cast<int8_t>(-facing), 1);
        SpawnEffect(126, x, y + 80.0f, static_cast<int8_t>(-facing), 1);
        PlaySystemSe(kDashSe);
    }
}

void Elvask::UpdateAirDash() {
    const int16_t id = actionId;
    speedY -= gravity;
    if (LandOnceLanded()) return;
    const int16_t seq = sequenceIndex;
    if (id == 202 && (seq == 1 || seq == 2)) DashDust(facing);
    if (id == 203 && seq <= 2) DashDust(static_cast<int8_t>(-facing));
    if (id == 226 && seq == 1) DashDust(facing);
    if (AdvanceFrame()) {
        if (id == 226) SetAction(9);
        return;
    }
    if (id == 226) {
        if (EnteredSequence(1)) {
            actionWork1 = 0;
            SetHorizontalSpeedScaled(11.0f);
            speedY = 4.0f;
            gravity = 0.5f;
            SpawnEffect(125, x + 80.0f * facing, y + 110.0f, facing, 1);
            SpawnEffect(126, x, y + 110.0f, facing, 1);
            PlaySystemSe(kDashSe);
        }
        if (EnteredSequence(2)) TurnToOpponent();
        return;
    }
    if (EnteredFrame(0, 2)) {
        if (id == 202) actionWork1 = 0;
        LaunchAirDash(id == 202);
        speedY = 4.5f;
        gravity = 0.5f;
        PlaySystemSe(kDashSe);
    }
    if (EnteredSequence(2)) TurnToOpponent();
}

void Elvask::UpdateHighJump() {
    const int16_t id = actionId;
    if (sequenceIndex == 0) {
        if (StartFallIfUnsupported()) return;
        if (IsOnGround() || speedY > 0.0f) grazeTimer = 2;
    } else {
        if (speedY > 0.0f) grazeTimer = 2;
        speedY = std::max(speedY - gravity, -20.0f);
        if (sequenceIndex == 1 && speedY < 4.0f) SelectSequence(2);
        if (LandOnceLanded()) return;
    }
    AdvanceFrame();
    if (!EnteredSequence(1)) return;
    float vx = 0.0f, vy = 22.5f, g = 0.85f;
    switch (id) {
        case 209:
        case 221: vx = 10.0f, vy = 18.0f; break;
        case 210:
        case 222: vx = -10.0f, vy = 18.0f; break;
        case 211: vx = 3.0f; break;
        case 212: vx = 10.0f, vy = 16.0f, g = 0.7f; break;
        default: break;
    }
    SetHorizontalSpeedScaled(vx);
    speedY = vy;
    gravity = g;
    keepMomentum = 0;
    SpawnEffect(63, x, y, facing, 1);
}

void Elvask::UpdateFlight() {
    if (HasLanded()) {
        y = GetGroundHeight();
        gravity = speedY = 0.0f;
        FlightTouchdown(sequenceIndex < 2);
        return;
    }
    if (sequenceIndex == 0 || sequenceIndex == 2) speedY -= gravity;
    if (AdvanceInto(9)) return;
    if (EnteredSequence(1)) {
        PlaySystemSe(kDashSe);
        SpawnObject(950, 320.0f, 240.0f, facing, 1, nullptr, 0);
    }
    if (sequenceIndex != 1) return;
    ++actionWork4;
    floatWork1 = std::min(floatWork1 + 0.75f, kFlightTopSpeed);
    ConsumeSpirit(weather == 0 ? 5 : 10, 1);
    driftDirection = facing;
    driftSpeed = floatWork1 * (weather == 0 ? 1.3f : 1.0f);
    driftAngle = flightAngle;
    speedX = speedY = 0.0f;
    if ((buttons[3] == 0 && actionWork4 > 10) || spirit <= 0) {
        TurnToOpponent();
        NextSequence();
    }
}

void Elvask::UpdateGuardCancelDash() {
    if (StartFallIfUnsupported()) return;
    keepMomentum = 1;
    AdvanceFrame();
    if (EnteredFrame(1, 0) && actionWork1 == 0) {
        SetHorizontalSpeedScaled(7.5f);
        SpawnEffect(125, x + 80.0f * facing, y + 80.0f, facing, 1);
        SpawnEffect(126, x, y + 80.0f, facing, 1);
        PlaySystemSe(kDashSe);
    }
    if (sequenceIndex != 1) return;
    DashDust(facing);
    ++actionWork1;
    const bool toward = stickX * facing > 0;
    if ((actionWork1 > 15 && !toward) || actionWork1 > 45) SetAction(204);
}

void Elvask::UpdateAirGuardCancel() {
    if (sequenceIndex > 0) {
        speedY -= gravity;
        if (LandOnceLanded()) return;
    }
    if (sequenceIndex > 1) DashDust(static_cast<int8_t>(-facing));
    if (AdvanceInto(9)) return;
    if (EnteredSequence(1)) {
        SetHorizontalSpeedScaled(-11.0f);
        speedY = 4.0f;
        gravity = 0.5f;
        SpawnEffect(125, x, y + 120.0f, static_cast<int8_t>(-facing), 1);
        SpawnEffect(126, x, y + 120.0f, static_cast<int8_t>(-facing), 1);
        PlaySystemSe(kDashSe);
    }
}
