// Lisket's movement: standing, walking, jumps and falls, landing, getting
// up, the dashes and their guard-cancel forms, high jumps, the flight and
// its landing.
#include "earlier/fighters/lisket/Lisket.h"
#include "engine/MathUtil.h"

namespace dorna {

bool Lisket::UpdateMovement() {
    const int16_t id = actionId;
    if (id <= kActionLand || id == 11) {
        if (id >= kActionJumpUp && id <= kActionJumpBack)
            UpdateJump();
        else
            UpdateStanding();
        return true;
    }
    if (id >= kActionGetUpForward && id <= kActionGetUpInPlace) {
        UpdateGetUp();
        return true;
    }
    if ((id >= 208 && id <= 212) || (id >= 220 && id <= 222)) {
        UpdateHighJump();
        return true;
    }
    switch (id) {
        case kActionDashForward:
        case 223: UpdateDash(); return true;
        case kActionDashBack:
        case 224: UpdateBackDash(); return true;
        case 204: DashStopStep(0.5f); return true;
        case kActionAirDashForward:
        case kActionAirDashBack:
        case 225:
        case 226: UpdateAirDash(); return true;
        case 214: UpdateFlight(); return true;
        case 215: BrakeStopStep(0.75f); return true;
        default: return false;
    }
}

void Lisket::UpdateStanding() {
    if (actionId == kActionFall || actionId == 11) {
        if (gravity == 0.0f) gravity = 0.6f;
        ApplyGravity();
        if (HasLanded())
            LandHere();
        else
            AdvanceFrame();
        return;
    }
    StartFallIfUnsupported();
    if (StanceStep()) return;
    if (actionId == kActionLand)
        LandStep();
    else
        WalkStep(4.0f);
}

void Lisket::UpdateJump() {
    if (sequenceIndex == 0) {
        StartFallIfUnsupported();
        if (!keepMomentum) ClearVelocity();
    } else {
        ApplyGravity();
        if (HasLanded()) {
            LandHere();
            return;
        }
    }
    AdvanceFrame();
    if (EnteredSequence(1)) {
        speedX = actionId == kActionJumpUp ? 0.0f : actionId == kActionJumpForward ? 5.0f : -5.0f;
        speedY = 15.0f;
        gravity = 0.6f;
        keepMomentum = 0;
    }
}

void Lisket::UpdateGetUp() {
    const bool roll = actionId != kActionGetUpInPlace;
    if (roll) {
        if ((sequenceIndex == 0 && frameIndex <= 2) || sequenceIndex == 3) StartFallIfUnsupported();
        if (sequenceIndex < 3) {
            ApplyGravity();
            if (HasLanded()) {
                y = GetGroundHeight();
                ClearVelocity();
                SelectSequence(3);
                return;
            }
        }
    } else {
        StartFallIfUnsupported();
    }
    if (AdvanceFrame()) {
        EndGetUp();
        return;
    }
    if (roll && EnteredSequence(1)) {
        speedY = 4.5f;
        speedX = actionId == kActionGetUpForward ? 12.5f : -12.5f;
        gravity = 0.35f;
    }
    const bool turn = roll ? FreshFrameOf(3, 2) : FreshFrameOf(0, 11);
    if (turn && opponent) {
        if (opponent->x < x) facing = -1;
        if (opponent->x > x) facing = 1;
    }
}

// The forward dash and the guard cancel's (223, slower, no dash jumps).
void Lisket::UpdateDash() {
    const bool guardForm = actionId == 223;
    StartFallIfUnsupported();
    keepMomentum = 1;
    AdvanceFrame();
    if (EnteredSequence(1)) {
        speedX = guardForm ? 4.5f : 9.0f;
        DashBurst(80.0f, true);
    }
    if (sequenceIndex != 1) return;
    if (actionTicks % 5 == 0) DashDust(facing);
    if (!guardForm && stickY < 0) {
        SetAction(stickX * facing >= 1 ? 212 : 211);
        return;
    }
    ++ActionVar0();
    const int16_t shortLimit = guardForm ? 15 : 5;
    if ((stickX * facing < 1 && ActionVar0() > shortLimit) || ActionVar0() > 45) SetAction(204);
}

void Lisket::UpdateBackDash() {
    if ((sequenceIndex == 0 && frameIndex <= 1) || sequenceIndex == 3) StartFallIfUnsupported();
    if (sequenceIndex == 2) {
        speedX += 2.0f;
        if (speedX > 0.0f) speedX = 0.0f;
    }
    if (!IsOnGround() && actionTicks % 5 == 0) DashDust(static_cast<int8_t>(-facing));
    if (sequenceIndex < 3) {
        ApplyGravity();
        if (HasLanded()) {
            speedY = 0.0f;
            gravity = 0.0f;
            y = GetGroundHeight();
            SelectSequence(3);
        }
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        speedX = 0.0f;
        return;
    }
    if (FreshFrameOf(0, 2)) {
        speedX = -12.0f;
        speedY = 4.0f;
        gravity = 0.5f;
        DashBurst(80.0f, false);
    }
}

void Lisket::UpdateAirDash() {
    const bool forward = actionId == kActionAirDashForward || actionId == 226;
    ApplyGravity();
    if (HasLanded()) {
        LandVelocityFirst();
        return;
    }
    const bool dust = forward ? sequenceIndex == 1 || sequenceIndex == 2 : sequenceIndex < 3;
    if (dust && actionTicks % 5 == 0) DashDust(static_cast<int8_t>(forward ? facing : -facing));
    AdvanceFrame();
    if (forward && FreshFrameOf(0, 3)) {
        ActionVar0() = 0;
        speedX = 9.0f;
        speedY = 4.0f;
        gravity = 0.5f;
        DashBurst(110.0f, true);
    }
    if (!forward && EnteredSequence(1)) {
        speedX = -9.0f;
        speedY = 4.0f;
        gravity = 0.5f;
        DashBurst(120.0f, false);
    }
    if (EnteredSequence(2)) TurnToOpponent();
}

void Lisket::UpdateHighJump() {
    bool launch = false;
    if (HighJumpStep(launch) || !launch) return;
    switch (actionId) {
        case 208:
        case 220: speedX = 0.0f, speedY = 20.0f, gravity = 0.75f; break;
        case 209:
        case 221: speedX = 8.0f, speedY = 17.5f, gravity = 0.75f; break;
        case 210:
        case 222: speedX = -8.0f, speedY = 17.5f, gravity = 0.75f; break;
        case 211: speedX = 2.0f, speedY = 20.0f, gravity = 0.75f; break;
        default: speedX = 8.5f, speedY = 15.5f, gravity = 0.65f; break;
    }
    keepMomentum = 0;
    SpawnEffect(63, x, y, facing, 1);
}

void Lisket::UpdateFlight() {
    if (AdvanceFrame() || EnteredSequence(6)) {
        TurnToOpponent();
        SetAction(kActionFall);
        return;
    }
    if (EnteredSequence(1)) PlaySystemSe(31);
    if (FlightSteerStep(1.5f, 0.5f, 12.0f)) return;
    FlightLands();
}

}  // namespace dorna
