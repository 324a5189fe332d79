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
    if (GroundMovementStep(4.5f) || JumpStep(6.0f, 16.5f, 0.7f)) return true;
    switch (actionId) {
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
            speedX =
                speedX > 0.0f ? std::max(speedX - 0.75f, 0.0f) : std::min(speedX + 0.75f, 0.0f);
            if (AdvanceFrame()) SetAction(kActionStand);
            return true;
        default: break;
    }
    for (const MorvelHighJump& j : kMorvelHighJumps) {
        if (j.id != actionId) continue;
        bool launch = false;
        if (!HighJumpStep(launch) && launch) {
            speedX = j.vx;
            speedY = j.vy;
            gravity = j.gravity;
            keepMomentum = 0;
            SpawnEffect(63, x, y, facing, 1);
        }
        return true;
    }
    return false;
}

// ---- Getting up -------------------------------------------------------------------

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
    if (BackDashHead(1.0f) || !Entered(1)) return;
    speedX = guardCancel ? -10.0f : -12.0f;
    speedY = 4.0f;
    gravity = guardCancel ? 0.3f : 0.5f;
    DashBurst(80.0f, false);
}

void Morvel::UpdateAirDash() {
    if (AirDashHead()) return;
    const int16_t id = actionId;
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

}  // namespace dorna
