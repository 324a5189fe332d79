// Drenna's movement: standing, walking, jumps, getting up, dashes, air
// dashes, high jumps, flight and the guard-cancel movements.
#include <algorithm>

#include "earlier/fighters/drenna/Drenna.h"
#include "earlier/fighters/drenna/DrennaData.h"
#include "engine/MathUtil.h"

namespace dorna {

namespace {

constexpr uint32_t kDashSe = 31;

}  // namespace

bool Drenna::UpdateMovement() {
    switch (actionId) {
        case kActionStand:
        case kActionCrouchDown:
        case kActionCrouch:
        case kActionStandUp:
        case kActionWalkForward:
        case kActionWalkBack:
        case kActionLand: UpdateStanding(); return true;
        case kActionJumpUp:
        case kActionJumpForward:
        case kActionJumpBack:
        case kActionFall: UpdateJump(); return true;
        case kActionGetUpForward:
        case kActionGetUpBack:
        case kActionGetUpInPlace: UpdateGetUp(); return true;
        case 200:
        case 223: UpdateDash(); return true;
        case 201:
        case 224: UpdateBackDash(); return true;
        case 202:
        case 203:
        case 225:
        case 226: UpdateAirDash(); return true;
        case 204: DashStopStep(0.5f); return true;
        case 208:
        case 209:
        case 210:
        case 211:
        case 212:
        case 220:
        case 222: UpdateHighJump(); return true;
        case 214: UpdateFlight(); return true;
        case 215: BrakeStopStep(0.75f); return true;
        default: return false;
    }
}

// ---- Shared steps -------------------------------------------------------------------

void Drenna::Friction(float s) {
    if (!keepMomentum) {
        ClearVelocity();
        return;
    }
    const float before = speedX;
    speedX = before > 0.0f ? before - s : before < 0.0f ? before + s : 0.0f;
    if ((before > 0.0f && speedX <= 0.0f) || (before < 0.0f && speedX >= 0.0f) || before == 0.0f) {
        ClearVelocity();
        keepMomentum = 0;
    }
}

void Drenna::Dust(int8_t f) {
    if (actionTicks % 5 != 0) return;
    const uint32_t r1 = RandomUInt32() % 200;
    const uint32_t r2 = RandomUInt32() % 100;
    SpawnEffect(124, x + 50.0f - static_cast<float>(r2), y + static_cast<float>(r1), f, 1);
}

void Drenna::Flash(float dy, int8_t f) {
    Effect(125, f == facing ? 80.0f : 0.0f, dy, f);
    Effect(126, 0.0f, dy, f);
    PlaySystemSe(kDashSe);
}

// ---- Standing, walking, jumps, getting up ---------------------------------------------

void Drenna::UpdateStanding() {
    StartFallIfUnsupported();
    switch (actionId) {
        case kActionStand:
            if (speedX == 0.0f) keepMomentum = 0;
            Friction(0.5f);
            AdvanceFrame();
            return;
        case kActionCrouchDown:
        case kActionStandUp:
            Friction(0.5f);
            CrouchTurnStep();
            return;
        case kActionCrouch:
            Friction(0.5f);
            AdvanceFrame();
            return;
        case kActionWalkForward:
        case kActionWalkBack: WalkStep(6.0f); return;
        case kActionLand: LandStep(); return;
        default: return;
    }
}

void Drenna::UpdateJump() {
    if (actionId == kActionFall) {
        if (gravity == 0.0f) gravity = 0.6f;
        if (FallAndLandTo(kActionLand)) return;
        AdvanceFrame();
        return;
    }
    if (sequenceIndex == 0) {
        StartFallIfUnsupported();
        if (!keepMomentum) ClearVelocity();
    } else if (FallAndLandTo(kActionLand)) {
        return;
    }
    AdvanceFrame();
    if (EnteredSequence(1)) {
        speedX = actionId == kActionJumpUp ? 0.0f : actionId == kActionJumpForward ? 5.0f : -5.0f;
        speedY = 15.0f;
        gravity = 0.7f;
        keepMomentum = 0;
    }
}

void Drenna::UpdateGetUp() {
    const int16_t id = actionId;
    if (id == kActionGetUpInPlace) {
        StartFallIfUnsupported();
    } else {
        if ((sequenceIndex == 0 && frameIndex <= 3) || sequenceIndex == 2) StartFallIfUnsupported();
        if (sequenceIndex <= 1) {
            ApplyGravity();
            if (HasLanded()) {
                LandOn();
                ClearVelocity();
                SelectSequence(2);
            }
        }
    }
    const bool ended = AdvanceFrame();
    if (id == kActionGetUpInPlace) {
        if (EnteredFrame(0, 9)) FaceOpponent();
    } else {
        if (EnteredFrame(0, 4)) {
            speedY = 8.0f;
            speedX = id == kActionGetUpForward ? 12.5f : -12.5f;
            gravity = 0.7f;
        }
        if (EnteredFrame(2, id == kActionGetUpForward ? 1 : 3)) FaceOpponent();
    }
    if (ended) EndGetUp();
}

// ---- Dashes ---------------------------------------------------------------------------

void Drenna::UpdateDash() {
    const bool guardCancel = actionId == 223;
    StartFallIfUnsupported();
    keepMomentum = 1;
    if (!guardCancel && speedX > 11.0f) speedX = std::max(speedX - 0.75f, 11.0f);
    if (sequenceIndex == 1) {
        Dust(facing);
        if (!guardCancel && stickY < 0) {
            SetAction(facing * stickX > 0 ? 212 : 211);
            return;
        }
        ++ActionCounter();
        const int16_t limit = guardCancel ? 13 : 5;
        if ((facing * stickX <= 0 && ActionCounter() > limit) || ActionCounter() > 45) {
            SetAction(204);
            return;
        }
    }
    AdvanceFrame();
    if (EnteredFrame(0, 3)) {
        speedX = guardCancel ? 7.5f : 15.0f;
        Flash(80.0f, facing);
    }
}

void Drenna::UpdateBackDash() {
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 3) StartFallIfUnsupported();
    if (s == 3) speedX = std::min(speedX + 2.0f, 0.0f);
    if (s == 0 && frameIndex == 2 && frameTimer == 0) speedX = 0.0f;
    if (!IsOnGround()) {
        speedX = std::min(speedX + 10.0f, -10.0f);
        Dust(static_cast<int8_t>(-facing));
    }
    if (s <= 2) {
        ApplyGravity();
        if (HasLanded()) {
            speedY = 0.0f;
            gravity = 0.0f;
            LandOn();
            SelectSequence(3);
        }
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        speedX = 0.0f;
        return;
    }
    if (EnteredFrame(0, 2)) speedX = -50.0f;
    if (EnteredSequence(1)) {
        speedY = 4.0f;
        gravity = 0.6f;
        speedX = -30.0f;
        Flash(80.0f, static_cast<int8_t>(-facing));
    }
}

void Drenna::UpdateAirDash() {
    const int16_t id = actionId;
    const bool forward = id == 202 || id == 226;
    if (FallAndLandTo(kActionLand)) return;
    if (forward ? (sequenceIndex == 1 || sequenceIndex == 2) : sequenceIndex == 3)
        Dust(forward ? facing : static_cast<int8_t>(-facing));
    const bool ended = AdvanceFrame();
    if (forward && EnteredFrame(0, 2)) {
        speedX = 11.0f;
        ActionCounter() = 0;
        speedY = 5.0f;
        gravity = 0.6f;
        Flash(110.0f, facing);
    }
    if (!forward && EnteredSequence(1)) {
        speedX = -11.0f;
        speedY = 5.0f;
        gravity = 0.6f;
        Flash(120.0f, static_cast<int8_t>(-facing));
    }
    if (EnteredSequence(2)) TurnToOpponent();
    if (ended && (id == 225 || id == 226)) SetAction(kActionFall);
}

// ---- High jumps and flight ------------------------------------------------------------

void Drenna::UpdateHighJump() {
    if (sequenceIndex == 0) StartFallIfUnsupported();
    if (HasLanded()) {
        SetAction(kActionLand);
        LandOn();
        ClearVelocity();
        return;
    }
    if (IsOnGround() || speedY > 0.0f) grazeTimer = 2;
    if (sequenceIndex >= 1) {
        ApplyGravity();
        speedY = std::max(speedY, -20.0f);
    }
    if (!HighJumpRiseBegins()) return;
    switch (actionId) {
        case 208:
        case 220:
            speedX = 0.0f;
            speedY = 20.0f;
            break;
        case 211:
            speedX = 2.5f;
            speedY = 20.0f;
            break;
        case 209:
        case 212:
            speedX = 10.0f;
            speedY = 15.0f;
            break;
        default:
            speedX = -10.0f;
            speedY = 15.0f;
            break;
    }
    gravity = 0.7f;
    keepMomentum = 0;
    Effect(63, 0.0f, 0.0f, facing);
}

void Drenna::UpdateFlight() {
    if (FlightEnded(kDashSe) || FlightSteerStep(1.0f, 0.5f, 12.0f)) return;
    if (!HasLanded()) return;
    LandOn();
    gravity = speedY = 0.0f;
    FlightTouchdown();
}

}  // namespace dorna
