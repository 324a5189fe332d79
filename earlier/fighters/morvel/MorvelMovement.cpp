// Morvel's movement: standing, walking, jumps, getting up, dashes, high
// jumps, flight and the guard cancels.
#include <algorithm>

#include "earlier/battle/ActionIds.h"
#include "earlier/fighters/morvel/Morvel.h"

namespace dorna {

namespace {

constexpr uint32_t kMorvelDashSe = 31;

// The launch of each high jump.
struct MorvelHighJump {
    int16_t id;
    float vx, vy, gravity;
};
constexpr MorvelHighJump kMorvelHighJumps[] = {
    {208, 0.0f, 22.5f, 0.85f},  {209, 10.0f, 18.0f, 0.85f},  {210, -10.0f, 18.0f, 0.85f},
    {211, 3.0f, 22.5f, 0.85f},  {212, 10.0f, 16.0f, 0.7f},   {220, 0.0f, 22.5f, 0.85f},
    {221, 10.0f, 18.0f, 0.85f}, {222, -10.0f, 18.0f, 0.85f},
};

}  // namespace

bool Morvel::StartMovement() {
    switch (actionId) {
        case kActionWalkForward: speedX = 4.5f; return true;
        case kActionWalkBack: speedX = -4.5f; return true;
        case 214: StartFlightAtRest(12.0f); return true;
        default: return false;
    }
}

bool Morvel::UpdateMovement() {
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
            if (FlightEnded(kMorvelDashSe) || FlightSteerStep(1.5f, 0.5f, 12.0f)) return true;
            if (HasLanded()) {
                y = GetGroundHeight();
                speedY = 0.0f;
                FlightTouchdown();
            }
            return true;
        case 215:
            if (StartFallIfUnsupported()) return true;
            if (speedX > 0.0f) speedX = std::max(speedX - 0.75f, 0.0f);
            if (speedX < 0.0f) speedX = std::min(speedX + 0.75f, 0.0f);
            if (AdvanceFrame()) SetAction(kActionStand);
            return true;
        default: return false;
    }
}

// ---- Jumps and getting up -------------------------------------------------------

void Morvel::UpdateJump() {
    const int16_t id = actionId;
    if (id == kActionFall && gravity == 0.0f) gravity = 0.6f;
    if (id != kActionFall && sequenceIndex == 0) {
        if (StartFallIfUnsupported()) return;
        if (!keepMomentum) ClearVelocity();
    } else {
        Fall();
        if (Lands()) return;
    }
    AdvanceFrame();
    if (id == kActionFall || !Entered(1)) return;
    speedX = id == kActionJumpUp ? 0.0f : id == kActionJumpForward ? 6.0f : -6.0f;
    speedY = 16.5f;
    gravity = 0.7f;
    keepMomentum = 0;
}

void Morvel::UpdateGetUp() {
    if (actionId == kActionGetUpInPlace) {
        if (StartFallIfUnsupported()) return;
        if (AdvanceFrame()) {
            EndGetUp();
            return;
        }
        if (Frame(0, 10)) FaceOpponent();
        return;
    }
    // The roll is on the ground until its launch on frame 2.
    const bool grounded = (sequenceIndex == 0 && frameIndex < 2) || sequenceIndex == 2;
    if (grounded) {
        if (StartFallIfUnsupported()) return;
    } else if (sequenceIndex <= 1) {
        Fall();
        if (HasLanded()) {
            Ground();
            SelectSequence(2);
            return;
        }
    }
    if (AdvanceFrame()) {
        EndGetUp();
        return;
    }
    if (Frame(0, 2)) {
        speedY = 6.0f;
        speedX = actionId == kActionGetUpForward ? 14.5f : -14.5f;
        gravity = 0.5f;
    }
    if (Frame(2, 2)) FaceOpponent();
}

// ---- Dashes -----------------------------------------------------------------------

void Morvel::UpdateDash(bool guardCancel) {
    if (StartFallIfUnsupported()) return;
    keepMomentum = 1;
    AdvanceFrame();
    if (Frame(0, guardCancel ? 5 : 4)) {
        speedX = guardCancel ? 5.5f : 11.0f;
        DashBurst(80.0f, true);
    }
    if (sequenceIndex != 1) return;
    if (actionTicks % 5 == 0) DashDust(facing);
    if (!guardCancel && stickY < 0) {
        SetAction(facing * stickX < 1 ? 211 : 212);
        return;
    }
    ++CounterA();
    const bool forward = facing * stickX > 0;
    if ((!forward && CounterA() > (guardCancel ? 11 : 5)) || CounterA() > 45) SetAction(204);
}

void Morvel::UpdateBackDash(bool guardCancel) {
    if ((sequenceIndex == 0 || sequenceIndex == 3) && StartFallIfUnsupported()) return;
    if (sequenceIndex == 3) speedX = std::min(speedX + 1.0f, 0.0f);
    if (!IsOnGround() && actionTicks % 5 == 0) DashDust(static_cast<int8_t>(-facing));
    if (sequenceIndex < 3) {
        Fall();
        if (HasLanded()) {
            speedY = 0.0f;
            y = GetGroundHeight();
            SelectSequence(3);
            return;
        }
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        speedX = 0.0f;
        return;
    }
    if (!Entered(1)) return;
    speedX = guardCancel ? -10.0f : -12.0f;
    speedY = 4.0f;
    gravity = guardCancel ? 0.3f : 0.5f;
    DashBurst(80.0f, false);
}

void Morvel::UpdateAirDash() {
    const int16_t id = actionId;
    if (id != 225 || sequenceIndex > 0) {
        Fall();
        if (Lands()) return;
    }
    AirDashDust();
    if (AdvanceFrame()) {
        if (id == 225 || id == 226) SetAction(kActionFall);
        return;
    }
    const bool forward = id == kActionAirDashForward || id == 226;
    if (forward ? Frame(0, 3) : Entered(1)) {
        if (forward) CounterA() = 0;
        speedX = forward ? 11.0f : -11.0f;
        speedY = 4.0f;
        gravity = 0.5f;
        DashBurst(forward ? 110.0f : 120.0f, forward);
    }
    if (Entered(2)) TurnToOpponent();
}

// ---- High jumps -----------------------------------------------------------------

void Morvel::UpdateHighJump() {
    bool launch = false;
    if (HighJumpStep(launch) || !launch) return;
    for (const MorvelHighJump& j : kMorvelHighJumps) {
        if (j.id != actionId) continue;
        speedX = j.vx;
        speedY = j.vy;
        gravity = j.gravity;
        keepMomentum = 0;
        SpawnEffect(63, x, y, facing, 1);
    }
}

}  // namespace dorna
