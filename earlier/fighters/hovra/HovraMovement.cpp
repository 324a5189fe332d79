// Hovra's movement: standing, walking, jumps, getting up, the dashes and
// their guard-cancel forms, high jumps, the flight and its landing.
#include "common/battle/JumpSteps.h"
#include "earlier/fighters/hovra/Hovra.h"

namespace dorna {

using namespace content;

bool Hovra::UpdateMovement() {
    const int16_t id = actionId;
    if (id <= kActionLand) {
        if (id >= kActionJumpUp && id <= kActionJumpBack) {
            UpdateJump();
        } else if (id == kActionFall) {
            if (gravity == 0.0f) gravity = 0.6f;
            ApplyGravity();
            if (HasLanded()) {
                Land();
                SetAction(kActionLand);
                return true;
            }
            AdvanceFrame();
        } else {
            StartFallIfUnsupported();
            if (StanceStep()) return true;
            if (id == kActionLand)
                LandStep();
            else
                WalkStep(5.5f);
        }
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
        case 205: BackDashStopStep(0.5f); return true;
        case kActionAirDashForward:
        case kActionAirDashBack:
        case 225:
        case 226: UpdateAirDash(); return true;
        case 214: UpdateFlight(); return true;
        case 215: BrakeStopStep(0.75f); return true;
        default: return false;
    }
}

void Hovra::UpdateJump() {
    if (!battle_steps::JumpTakingOff(*this)) {
        ApplyGravity();
        if (HasLanded()) {
            Land();
            SetAction(kActionLand);
            return;
        }
    }
    AdvanceFrame();
    if (EnteredSequence(1)) {
        speedX = actionId == kActionJumpUp ? 0.0f : actionId == kActionJumpForward ? 8.0f : -8.0f;
        speedY = 16.0f;
        gravity = 0.75f;
        keepMomentum = 0;
        SpawnEffect(63, x, y, facing, 1);
    }
}

void Hovra::UpdateGetUp() {
    StartFallIfUnsupported();
    if (AdvanceFrame()) {
        EndGetUp();
        return;
    }
    auto face = [this] {
        if (!opponent) return;
        if (opponent->x < x) facing = -1;
        if (opponent->x > x) facing = 1;
    };
    if (actionId == kActionGetUpInPlace) {
        if (At(11)) face();
        return;
    }
    if (EnteredSequence(1)) speedX = actionId == kActionGetUpForward ? 11.0f : -11.0f;
    if (EnteredSequence(2)) ClearVelocity();
    if (At(2, 5)) face();
}

void Hovra::UpdateDash() {
    const bool cancelDash = actionId == 223;
    StartFallIfUnsupported();
    keepMomentum = 1;
    if (sequenceIndex == 1) {
        if (actionTicks % 5 == 0) DashDust(facing);
        if (!cancelDash && stickY < 0) {
            SetAction(facing * stickX > 0 ? 212 : 211);
            return;
        }
        ++ActionVar0();
        const bool forward = facing * stickX >= 1;
        const bool stop = cancelDash ? (!forward && ActionVar0() > 9) || ActionVar0() > 60
                                     : !forward || ActionVar0() > 60;
        if (stop) {
            SetAction(204);
            return;
        }
    }
    AdvanceFrame();
    if (At(0, 3)) {
        speedX = cancelDash ? 5.0f : 10.0f;
        DashBurst(80.0f, true);
    }
}

void Hovra::UpdateBackDash() {
    StartFallIfUnsupported();
    keepMomentum = 1;
    if (sequenceIndex == 1) {
        if (actionTicks % 5 == 0) DashDust(static_cast<int8_t>(-facing));
        ++ActionVar0();
        const bool back = facing * stickX <= -1;
        if ((!back && ActionVar0() > 9) || ActionVar0() > 60) {
            SetAction(205);
            return;
        }
    }
    AdvanceFrame();
    if (At(0, 3)) {
        speedX = -10.0f;
        DashBurst(80.0f, false);
    }
}

void Hovra::UpdateAirDash() {
    const int16_t id = actionId;
    const bool forward = id == kActionAirDashForward || id == 226;
    ApplyGravity();
    if (HasLanded()) {
        Land();
        SetAction(kActionLand);
        return;
    }
    const int16_t s = sequenceIndex;
    if (actionTicks % 5 == 0) {
        if (forward && (s == 1 || s == 2)) DashDust(facing);
        if (!forward && s <= 1) DashDust(static_cast<int8_t>(-facing));
    }
    const bool guardCancel = id == 225 || id == 226;
    if (!guardCancel && sequenceIndex == 1 && actionTicks > 15) {
        NextSequence();
        TurnToOpponent();
    }
    if (AdvanceFrame()) {
        SetAction(kActionFall);
        return;
    }
    if (At(0, 2)) {
        if (forward) ActionVar0() = 0;
        speedX = forward ? 11.0f : -11.0f;
        speedY = 4.0f;
        gravity = 0.5f;
        DashBurst(forward ? 110.0f : 120.0f, forward);
    }
    if (EnteredSequence(forward ? 2 : 3)) TurnToOpponent();
}

void Hovra::UpdateHighJump() {
    if (sequenceIndex == 0) StartFallIfUnsupported();
    if (HasLanded()) {
        SetAction(kActionLand);
        y = GetGroundHeight();
        ClearVelocity();
        return;
    }
    if (IsOnGround() || speedY > 0.0f) grazeTimer = 2;
    if (sequenceIndex >= 1) ApplyGravity();
    if (!HighJumpRiseBegins()) return;
    switch (actionId) {
        case 208:
        case 220:
            speedX = 0.0f;
            speedY = 21.0f;
            gravity = 0.75f;
            break;
        case 210:
        case 222:
            speedX = -10.0f;
            speedY = 16.0f;
            gravity = 0.7f;
            break;
        case 211:
            speedX = 3.0f;
            speedY = 19.0f;
            gravity = 0.75f;
            break;
        default:
            speedX = 10.0f;
            speedY = 16.0f;
            gravity = 0.7f;
            break;
    }
    keepMomentum = 0;
    SpawnEffect(63, x, y, facing, 1);
}

void Hovra::UpdateFlight() {
    if (FlightEnded(31)) return;
    if (FlightSteerStep(1.5f, 0.5f, 12.0f, 5)) return;
    if (!HasLanded()) return;
    y = GetGroundHeight();
    speedY = 0.0f;
    FlightTouchdown(4);
}

}  // namespace dorna
