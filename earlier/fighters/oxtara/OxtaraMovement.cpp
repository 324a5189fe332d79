// Oxtara's movement: standing, walking, jumps, landing, recovery hops, the
// dashes, high jumps, flight and the guard cancels.
#include <algorithm>

#include "common/battle/Saturate.h"
#include "earlier/battle/ActionIds.h"
#include "earlier/battle/FighterContent.h"
#include "earlier/fighters/oxtara/Oxtara.h"
#include "engine/MathUtil.h"

namespace dorna {

using content::In;

namespace {

constexpr uint32_t kDashSe = 31;

}  // namespace

bool Oxtara::StartMovement() {
    switch (actionId) {
        case kActionWalkForward: speedX = 6.5f; return true;
        case kActionWalkBack: speedX = -6.5f; return true;
        case 214:
            ActionCounter4() = 0;
            speedX = speedY = 0.0f;
            gravity = 0.6f;
            centreX = 0.0f;
            centreY = 75.0f;
            ActionValue1() = 25.0f;  // the flight speed
            ActionValue5() = 0.0f;
            return true;
        default: return false;
    }
}

bool Oxtara::UpdateMovement() {
    const int16_t id = actionId;
    if (id <= kActionStandUp) {
        StartFallIfUnsupported();
        StanceStep();
        return true;
    }
    switch (id) {
        case kActionWalkForward:
        case kActionWalkBack:
            StartFallIfUnsupported();
            WalkStep(6.5f);
            return true;
        case kActionJumpUp:
        case kActionJumpForward:
        case kActionJumpBack:
        case kActionFall: UpdateJump(); return true;
        case kActionLand:
            StartFallIfUnsupported();
            LandStep();
            return true;
        case kActionGetUpForward:
        case kActionGetUpBack:
        case kActionGetUpInPlace: UpdateGetUp(); return true;
        case kActionDashForward:
        case kActionDashBack: UpdateGroundDash(); return true;
        case kActionAirDashForward:
        case kActionAirDashBack:
        case 225:
        case 226: UpdateAirDash(); return true;
        case 204: DashStopStep(0.5f); return true;
        case 214: UpdateFlight(); return true;
        case 215:
            StartFallIfUnsupported();
            BrakeToZero(1.25f);
            if (AdvanceFrame() || Entered(1)) SetAction(kActionStand);
            return true;
        case 223: UpdateGuardDash(); return true;
        case 224: UpdateGuardBackDash(); return true;
        default: break;
    }
    if (In(id, 208, 212) || In(id, 220, 222)) {
        UpdateHighJump();
        return true;
    }
    return false;
}

void Oxtara::DashBurst(float dx125, float dy, int8_t f) {
    SpawnEffect(125, x + dx125 * static_cast<float>(f), y + dy, f, 1);
    SpawnEffect(126, x, y + dy, f, 1);
    PlaySystemSe(kDashSe);
}

void Oxtara::UpdateJump() {
    if (actionId == kActionFall) {
        if (gravity == 0.0f) gravity = 0.6f;
        ApplyGravity();
        if (Lands()) {
            SetAction(kActionLand);
            return;
        }
        AdvanceFrame();
        return;
    }
    if (sequenceIndex == 0) {
        StartFallIfUnsupported();
        if (!keepMomentum) ClearVelocity();
    } else {
        ApplyGravity();
        if (Lands()) {
            SetAction(kActionLand);
            return;
        }
    }
    AdvanceFrame();
    if (!Entered(1)) return;
    static constexpr float kSpeedX[] = {0.0f, 7.0f, -7.0f};
    speedX = kSpeedX[actionId - kActionJumpUp];
    speedY = actionId == kActionJumpUp ? 19.0f : 18.0f;
    gravity = 0.95f;
    keepMomentum = 0;
}

void Oxtara::UpdateGetUp() {
    if (sequenceIndex == 0 || sequenceIndex == 3) {
        StartFallIfUnsupported();
    } else {
        ApplyGravity();
        if (Lands()) {
            SelectSequence(3);
            return;
        }
    }
    if (AdvanceFrame()) {
        EndGetUp();
        return;
    }
    if (Frame(3, 2) && opponent) {
        if (opponent->x < x) facing = -1;
        if (opponent->x > x) facing = 1;
    }
    if (Entered(1)) {
        static constexpr float kSpeedX[] = {15.5f, -15.5f, 0.0f};
        const int k = actionId - kActionGetUpForward;
        speedY = k == 2 ? 6.0f : 8.0f;
        speedX = kSpeedX[k];
        gravity = 0.75f;
    }
}

// The forward dash is a low hop; the back dash a high one.
void Oxtara::UpdateGroundDash() {
    const bool forward = actionId == kActionDashForward;
    if (sequenceIndex == 1 || sequenceIndex == 2) {
        ApplyGravity();
        if (Lands()) {
            SelectSequence(3);
            return;
        }
    } else {
        StartFallIfUnsupported();
    }
    if (sequenceIndex == 3) {
        if (forward)
            speedX = std::max(speedX - 2.0f, 0.0f);
        else
            speedX = std::min(speedX + 4.0f, 0.0f);
    }
    if (AdvanceFrame()) {
        speedX = 0.0f;
        SetAction(kActionStand);
        if (stickY > 0) SetAction(kActionCrouchDown);
        return;
    }
    if (!Entered(1)) return;
    if (forward) {
        keepMomentum = 0;
        Launch(15.0f, 25.0f, 2.5f);
    } else {
        Launch(-22.0f, 40.0f, 6.0f);
    }
    DashBurst(80.0f, 80.0f, facing);
}

void Oxtara::UpdateAirDash() {
    const int16_t id = actionId;
    if (sequenceIndex == 2) {
        ApplyGravity();
        if (Lands()) {
            SetAction(kActionLand);
            return;
        }
    }
    if (AdvanceFrame()) {
        SetAction(kActionFall);
        return;
    }
    const bool away = id == kActionAirDashBack || id == 225;
    if (Entered(1)) {
        if (away)
            Launch(-30.0f, 2.0f, gravity);
        else
            Launch(30.0f, -4.0f, gravity);
        DashBurst(80.0f, 110.0f, facing);
    } else if (Entered(2)) {
        if (away)
            Launch(-10.0f, 2.0f, 0.5f);
        else
            Launch(10.0f, -4.0f, 0.5f);
        TurnToOpponent();
    } else if (id == kActionAirDashForward && Frame(1, 2)) {
        Launch(10.0f, -4.0f, 0.5f);
    }
}

void Oxtara::UpdateHighJump() {
    if (sequenceIndex == 0) StartFallIfUnsupported();
    if (Lands()) {
        SetAction(kActionLand);
        return;
    }
    if (IsOnGround() || speedY > 0.0f) grazeTimer = 2;
    if (sequenceIndex > 0) {
        ApplyGravity();
        if (speedY < -20.0f) speedY = -20.0f;
    }
    if (sequenceIndex == 1 && speedY < 4.0f) SelectSequence(2);
    AdvanceFrame();
    if (!Entered(1)) return;
    switch (actionId) {
        case 208: Launch(0.0f, 23.0f, 1.0f); break;
        case 209:
        case 212:
        case 221: Launch(14.0f, 17.5f, 0.9f); break;
        case 210:
        case 222: Launch(-14.0f, 17.5f, 0.9f); break;
        case 211: Launch(3.0f, 23.0f, 1.0f); break;
        default: Launch(0.0f, 22.5f, 0.85f); break;  // 220
    }
    keepMomentum = 0;
    Effect(63, 0.0f, 0.0f);
}

void Oxtara::UpdateFlight() {
    const float angle = FlightAngle();
    const float speed = ActionValue1();
    const bool flying = sequenceIndex == 1 || sequenceIndex == 2;
    if (flying) {
        if (y > 680.0f && speedY > 0.0f) speedY = 0.0f;  // the ceiling
        if (frameIndex > 7) ApplyGravity();
    } else if (sequenceIndex == 3 || sequenceIndex == 4) {
        ApplyGravity();
    }
    if (HasLanded()) {
        Land();
        speedY = 0.0f;
        if (flying) {
            ResetParameters();
            SetAction(215);
        } else {
            SetAction(kActionLand);
            ClearVelocity();
        }
        return;
    }
    if (AdvanceFrame() || Entered(4)) {
        SetAction(kActionFall);
        return;
    }
    if (Entered(1)) {
        Spend(weather == 0 ? 100 : 200, 45);
        PlaySystemSe(kDashSe);
        ActionCounter3() = SaturateToInt16(ActionCounter2() - TruncToInt32(angle));
        speedX = CosDeg(angle) * speed;
        speedY = SinDeg(angle) * speed;
        rotationZ = speedX < 0.0f ? 180.0f - angle : -angle;
        if (speedX < 0.0f) SelectSequence(2);
        return;
    }
    if ((sequenceIndex == 1 || sequenceIndex == 2) && Frame(7)) {
        ResetParameters();
        speedX = CosDeg(angle) * 4.0f;
        speedY = SinDeg(angle) * 4.0f;
        TurnToOpponent();
    }
    if (Entered(2)) {
        ResetParameters();
        SelectSequence(3);
    } else if (Entered(3)) {
        ResetParameters();
    }
}

void Oxtara::UpdateGuardDash() {
    StartFallIfUnsupported();
    keepMomentum = 1;
    if (sequenceIndex == 1) {
        TrailSparks(facing);
        ++ActionCounter1();
        if ((facing * stickX < 1 && ActionCounter1() > 15) || ActionCounter1() > 45) {
            NextSequence();
            return;
        }
    } else if (sequenceIndex == 2) {
        speedX = std::max(speedX - 0.5f, 0.0f);
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (Entered(1) && ActionCounter1() == 0) {
        speedX = 8.0f;
        DashBurst(80.0f, 80.0f, facing);
    }
}

void Oxtara::UpdateGuardBackDash() {
    if (sequenceIndex == 0 || sequenceIndex == 3) StartFallIfUnsupported();
    if (sequenceIndex == 3) speedX = std::min(speedX + 2.0f, 0.0f);
    if (!IsOnGround()) TrailSparks(static_cast<int8_t>(-facing));
    if (sequenceIndex <= 2) {
        ApplyGravity();
        if (HasLanded()) {
            speedY = gravity = 0.0f;
            Land();
            SelectSequence(3);
            return;
        }
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        speedX = gravity = 0.0f;
        return;
    }
    if (Entered(1) && ActionCounter1() == 0) {
        ActionCounter1() = 1;
        Launch(-15.0f, 4.5f, 0.5f);
        DashBurst(0.0f, 80.0f, static_cast<int8_t>(-facing));
    }
}

}  // namespace dorna
