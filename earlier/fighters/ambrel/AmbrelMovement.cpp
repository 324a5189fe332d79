// Ambrel's movement: standing, walking, jumps, getting up, dashes, high
// jumps, flight and the guard cancels.
#include <algorithm>

#include "common/fighters/ambrel/AmbrelSteps.h"
#include "earlier/battle/ActionIds.h"
#include "earlier/battle/CharacterSetup.h"
#include "earlier/fighters/ambrel/Ambrel.h"
#include "engine/MathUtil.h"

namespace dorna {

namespace {

constexpr uint32_t kDashSe = 31;

// The launch of a high jump and whether its fall is held at -20.
struct HighJump {
    int16_t id;
    float vx, vy, gravity;
    bool floor;
};
constexpr HighJump kHighJumps[] = {
    {208, 0.0f, 20.0f, 0.65f, true},  {209, 8.0f, 16.0f, 0.6f, false},
    {210, -8.0f, 16.0f, 0.6f, false}, {211, 2.0f, 20.0f, 0.65f, false},
    {212, 8.0f, 16.0f, 0.6f, false},  {220, 0.0f, 20.0f, 0.65f, true},
    {221, 8.0f, 16.0f, 0.6f, false},  {222, -8.0f, 16.0f, 0.6f, false},
};

}  // namespace

bool Ambrel::StartMovement() { return ambrel_steps::StartMovement(*this); }

bool Ambrel::UpdateMovement() {
    const int16_t id = actionId;
    switch (id) {
        case kActionStand:
        case kActionCrouchDown:
        case kActionCrouch:
        case kActionStandUp:
            if (StartFallIfUnsupported()) return true;
            StanceStep();
            return true;
        case kActionWalkForward:
        case kActionWalkBack:
            if (StartFallIfUnsupported()) return true;
            speedX = id == kActionWalkForward ? 4.5f : -4.5f;
            AdvanceFrame();
            return true;
        case kActionJumpUp:
        case kActionJumpForward:
        case kActionJumpBack:
        case kActionFall: UpdateJump(); return true;
        case kActionLand:
            if (StartFallIfUnsupported()) return true;
            LandStep();
            return true;
        case kActionGetUpForward:
        case kActionGetUpBack:
        case kActionGetUpInPlace: UpdateGetUp(); return true;
        case kActionDashForward: UpdateDash(false); return true;
        case 223: UpdateDash(true); return true;
        case kActionDashBack: UpdateBackDash(false); return true;
        case 224: UpdateBackDash(true); return true;
        case kActionAirDashForward:
        case kActionAirDashBack:
        case 225:
        case 226: UpdateAirDash(); return true;
        case 204:
            if (StartFallIfUnsupported()) return true;
            BrakeForward(0.5f);
            if (AdvanceFrame()) {
                SetAction(kActionStand);
                ClearVelocity();
                keepMomentum = 0;
            }
            return true;
        case 208:
        case 209:
        case 210:
        case 211:
        case 212:
        case 220:
        case 221:
        case 222: UpdateHighJump(); return true;
        case 214:
            if (FlightEnded(kDashSe) || FlightSteerStep(1.5f, 0.5f, 12.0f)) return true;
            FlightLands();
            return true;
        case 215:
            if (StartFallIfUnsupported()) return true;
            if (speedX > 0.0f) speedX = std::max(speedX - 0.75f, 0.0f);
            if (AdvanceFrame()) SetAction(kActionStand);
            return true;
        default: return false;
    }
}

// ---- Jumps and getting up -------------------------------------------------------

void Ambrel::UpdateJump() {
    const int16_t id = actionId;
    bool landed = false;
    if (JumpHead(landed)) {
        if (landed) Land();
        return;
    }
    AdvanceFrame();
    if (id == kActionFall || !FreshSequence(1)) return;
    speedX = id == kActionJumpUp ? 0.0f : id == kActionJumpForward ? 4.5f : -4.5f;
    speedY = 15.0f;
    gravity = 0.6f;
    keepMomentum = 0;
}

void Ambrel::UpdateGetUp() {
    if (actionId == kActionGetUpInPlace) {
        if (StartFallIfUnsupported()) return;
        if (AdvanceFrame()) {
            EndGetUp();
            return;
        }
        if (FreshFrameOf(0, 12)) FaceOpponent();
        return;
    }
    if (sequenceIndex == 0 || sequenceIndex == 3) {
        if (StartFallIfUnsupported()) return;
    } else {
        ApplyGravity();
        if (HasLanded()) {
            y = GetGroundHeight();
            ClearVelocity();
            SelectSequence(3);
            return;
        }
    }
    if (AdvanceFrame()) {
        EndGetUp();
        return;
    }
    if (FreshSequence(1)) {
        speedY = 6.0f;
        speedX = actionId == kActionGetUpForward ? 14.5f : -14.5f;
        gravity = 0.5f;
    }
    if (FreshFrameOf(3, 1)) FaceOpponent();
}

// ---- Dashes -----------------------------------------------------------------------

void Ambrel::UpdateDash(bool guardCancel) {
    if (StartFallIfUnsupported()) return;
    keepMomentum = 1;
    if (!guardCancel && speedX > 10.0f) speedX = std::max(speedX - 0.5f, 10.0f);
    AdvanceFrame();
    if (FreshSequence(1)) {
        speedX = guardCancel ? 5.0f : 10.0f;
        DashBurst(80.0f, true);
    }
    if (sequenceIndex != 1) return;
    if (actionTicks % 5 == 0) DashDust(facing);
    if (!guardCancel && stickY < 0) {
        SetAction(facing * stickX > 0 ? 212 : 211);
        return;
    }
    ++ActionCounter();
    const bool forward = facing * stickX > 0;
    if ((!forward && ActionCounter() > (guardCancel ? 15 : 5)) || ActionCounter() > 45)
        SetAction(204);
}

void Ambrel::UpdateBackDash(bool guardCancel) {
    if (BackDashHead(2.0f) || !FreshSequence(1)) return;
    if (guardCancel) {
        if (ActionCounter() != 0) return;
        ActionCounter() = 1;
    }
    speedX = guardCancel ? -10.0f : -12.0f;
    speedY = 4.0f;
    gravity = 0.4f;
    DashBurst(80.0f, false);
}

void Ambrel::UpdateAirDash() {
    const int16_t id = actionId;
    if (id != 225 || sequenceIndex > 0) {
        ApplyGravity();
        if (HasLanded()) {
            if (id == kActionAirDashBack) {
                ClearVelocity();
                y = GetGroundHeight();
                frameTimer = 0;
                SetAction(kActionLand);
            } else {
                Land();
            }
            return;
        }
    }
    AirDashDust();
    if (AdvanceFrame()) {
        if (id == 225 || id == 226) SetAction(kActionFall);
        return;
    }
    const bool forward = id == kActionAirDashForward || id == 226;
    if (FreshSequence(1)) {
        speedX = forward ? 11.0f : -11.0f;
        speedY = forward ? -1.0f : 4.0f;
        gravity = 0.5f;
        DashBurst(forward ? 110.0f : 120.0f, forward);
    }
    if (id == kActionAirDashForward && FreshSequence(2)) TurnToOpponent();
    if (id == kActionAirDashBack && FreshFrameOf(2, 3)) TurnToOpponent();
    if ((id == 225 || id == 226) && FreshSequence(3)) TurnToOpponent();
}

// ---- High jumps -----------------------------------------------------------------

void Ambrel::UpdateHighJump() {
    const HighJump* jump = nullptr;
    for (const HighJump& j : kHighJumps)
        if (j.id == actionId) jump = &j;
    if (!jump) return;
    const bool guardCancel = actionId >= 220;
    if (sequenceIndex == 0 && StartFallIfUnsupported()) return;
    if (HasLanded()) {
        Land();
        return;
    }
    auto graze = [this] {
        if (IsOnGround() || speedY > 0.0f) grazeTimer = 2;
    };
    if (!guardCancel) graze();
    if (sequenceIndex > 0) {
        ApplyGravity();
        if (jump->floor) speedY = std::max(speedY, -20.0f);
    }
    if (guardCancel) graze();
    if (sequenceIndex == 1 && speedY < 4.0f) SelectSequence(2);
    AdvanceFrame();
    if (!FreshSequence(1)) return;
    speedX = jump->vx;
    speedY = jump->vy;
    gravity = jump->gravity;
    keepMomentum = 0;
    SpawnEffect(63, x, y, facing, 1);
}

}  // namespace dorna
