// Pirra's movement: standing, walking, jumps, getting up, the dashes, high
// jumps, flight and the guard cancels.
#include <algorithm>

#include "common/battle/JumpSteps.h"
#include "earlier/battle/ActionIds.h"
#include "earlier/fighters/pirra/Pirra.h"

namespace dorna {

namespace {

constexpr uint32_t kPirraDashSe = 31;

}  // namespace

bool Pirra::StartMovement() {
    switch (actionId) {
        case kActionWalkForward: speedX = 5.5f; return true;
        case kActionWalkBack: speedX = -5.5f; return true;
        case 214:
            ResetParameters();
            StartFlightAtRest(12.0f);
            return true;
        default: return false;
    }
}

bool Pirra::UpdateMovement() {
    if (AnchoredBasicStep(5.5f)) return true;
    switch (actionId) {
        case kActionJumpUp:
        case kActionJumpForward:
        case kActionJumpBack:
        case kActionFall: UpdateJump(); return true;
        case kActionGetUpForward:
        case kActionGetUpBack:
        case kActionGetUpInPlace: UpdateGetUp(); return true;
        case kActionDashForward:
        case 223: UpdateDash(actionId == 223); return true;
        case kActionDashBack:
        case 224: UpdateBackDash(actionId == 224); return true;
        case kActionAirDashForward:
        case kActionAirDashBack:
        case 225:
        case 226: UpdateAirDash(); return true;
        case 204: DashStopStep(1.5f); return true;
        case 214: UpdateFlight(); return true;
        case 215: BrakeStopStep(0.75f); return true;
        default: break;
    }
    if ((actionId >= 208 && actionId <= 212) || (actionId >= 220 && actionId <= 222)) {
        UpdateHighJump();
        return true;
    }
    return false;
}

// ---- Jumps and getting up -------------------------------------------------------

void Pirra::UpdateJump() {
    const int16_t id = actionId;
    if (id == kActionFall && gravity == 0.0f) gravity = 0.6f;
    if ((id == kActionFall || !battle_steps::JumpTakingOff(*this)) && GravityLands()) return;
    AdvanceFrame();
    // Once, as sequence 1 begins: its pose may loop.
    if (id == kActionFall || !FreshSequence(1)) return;
    speedX = id == kActionJumpUp ? 0.0f : id == kActionJumpForward ? 8.0f : -8.0f;
    speedY = 18.0f;
    gravity = 0.75f;
    keepMomentum = 0;
}

void Pirra::UpdateGetUp() {
    const bool roll = actionId != kActionGetUpInPlace;
    if (!roll || (sequenceIndex == 0 && frameIndex < 5) || sequenceIndex == 2)
        StartFallIfUnsupported();
    if (FreshFrame(5)) Spawn(990, 0.0f, 0.0f, {});
    if (roll && sequenceIndex < 2 && GravityLandsInto(2)) return;
    if (AdvanceFrame()) {
        EndGetUp();
        return;
    }
    if (!roll) {
        if (FreshFrameOf(0, 17)) FaceOpponent();
        return;
    }
    if (FreshFrameOf(2, 2)) FaceOpponent();
    if (FreshFrameOf(0, 5)) {
        speedY = 4.8f;
        speedX = actionId == kActionGetUpForward ? 15.0f : -15.0f;
        gravity = 0.4f;
    }
}

// ---- Dashes -----------------------------------------------------------------------

void Pirra::UpdateDash(bool guardCancel) {
    StartFallIfUnsupported();
    keepMomentum = 1;
    if (!guardCancel && speedX > 10.0f) speedX = std::max(speedX - 0.5f, 10.0f);
    AdvanceFrame();
    if (FreshSequence(1)) {
        speedX = guardCancel ? 7.0f : 18.5f;
        DashFlash(80.0f, 80.0f * static_cast<float>(facing), facing);
    }
    if (sequenceIndex != 1) return;
    Dust(facing);
    if (!guardCancel && stickY < 0) {
        SetAction(facing * stickX > 0 ? 212 : 211);
        return;
    }
    ++ActionCounter();
    const bool forward = facing * stickX >= 1;
    if ((!forward && ActionCounter() > (guardCancel ? 15 : 5)) || ActionCounter() > 45)
        SetAction(204);
}

void Pirra::UpdateBackDash(bool guardCancel) {
    if (sequenceIndex == 0 || sequenceIndex == 3) StartFallIfUnsupported();
    if (sequenceIndex == 3) speedX = std::min(speedX + 2.0f, 0.0f);
    if (!IsOnGround()) Dust(static_cast<int8_t>(-facing));
    if (sequenceIndex < 3) {
        ApplyGravity();
        if (LandIntoSequence(3)) return;
    }
    if (StandStillWhenDone()) return;
    if (!FreshSequence(1) || ActionCounter() != 0) return;
    ActionCounter() = 1;
    speedX = -17.0f;
    speedY = guardCancel ? 4.0f : 3.5f;
    gravity = 0.75f;
    DashFlash(80.0f, 0.0f, static_cast<int8_t>(-facing));
}

void Pirra::UpdateAirDash() {
    const int16_t id = actionId;
    if (GravityLands()) return;
    const bool forward = id == kActionAirDashForward || id == 226;
    const bool dustNow = id == 225 ? sequenceIndex == 2 : sequenceIndex == 1;
    if (dustNow) Dust(forward ? facing : static_cast<int8_t>(-facing));
    if (AdvanceFrame()) {
        if (id == 225 || id == 226) SetAction(kActionFall);
        return;
    }
    const bool launch = id == kActionAirDashForward ? FreshFrameOf(0, 2)
                        : id == kActionAirDashBack  ? FreshFrameOf(0, 3)
                                                    : FreshSequence(1);
    if (launch) {
        if (forward) ActionCounter() = 0;
        speedX = forward ? 12.0f : -12.0f;
        speedY = 4.0f;
        gravity = 0.45f;
        if (forward)
            DashFlash(110.0f, 80.0f * static_cast<float>(facing), facing);
        else
            DashFlash(120.0f, 0.0f, static_cast<int8_t>(-facing));
    }
    if (id != 225 && FreshSequence(2)) TurnToOpponent();
}

// ---- High jumps -----------------------------------------------------------------

void Pirra::UpdateHighJump() {
    bool launch = false;
    if (HighJumpStep(launch) || !launch) return;
    switch (actionId) {
        case 208:
        case 220: Launch(0.0f, 22.5f, 0.85f); break;
        case 209:
        case 221: Launch(10.0f, 18.0f, 0.85f); break;
        case 210:
        case 222: Launch(-10.0f, 18.0f, 0.85f); break;
        case 211: Launch(3.0f, 18.0f, 0.85f); break;
        default: Launch(12.0f, 18.0f, 0.85f); break;  // 212
    }
    keepMomentum = 0;
    Effect(63, 0.0f, 0.0f, facing);
}

void Pirra::UpdateFlight() {
    if (FlightEnded(kPirraDashSe) || FlightSteerStep(2.0f, 1.0f, 12.0f)) return;
    FlightLands();
}

}  // namespace dorna
