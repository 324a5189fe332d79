// Tovik's movement: standing, walking, jumps, getting up, dashes, high jumps,
// flight and the guard cancels.
#include <algorithm>

#include "common/battle/Saturate.h"
#include "earlier/fighters/tovik/Tovik.h"
#include "engine/MathUtil.h"

namespace dorna {

namespace {

constexpr uint32_t kDashSe = 31;

// The launch of a high jump from its id.
struct HighJump {
    int16_t id;
    float vx, vy, gravity;
};
constexpr HighJump kHighJumps[] = {
    {208, 0.0f, 22.5f, 0.85f},  {209, 10.0f, 18.0f, 0.85f},  {210, -10.0f, 18.0f, 0.85f},
    {211, 3.0f, 22.5f, 0.85f},  {212, 10.0f, 16.0f, 0.7f},   {220, 0.0f, 22.5f, 0.85f},
    {221, 10.0f, 18.0f, 0.85f}, {222, -10.0f, 18.0f, 0.85f},
};

}  // namespace

bool Tovik::UpdateMovement() {
    const int16_t id = actionId;
    if (id <= kActionLand) {
        if (id >= kActionJumpUp && id <= kActionFall)
            UpdateJump();
        else
            UpdateStanding();
        return true;
    }
    switch (id) {
        case kActionGetUpForward:
        case kActionGetUpBack:
        case kActionGetUpInPlace: UpdateGetUp(); return true;
        case kActionDashForward: UpdateDash200(); return true;
        case kActionDashBack: UpdateBackDash(false); return true;
        case 224: UpdateBackDash(true); return true;
        case kActionAirDashForward:
        case kActionAirDashBack:
        case 223:
        case 225:
        case 226: UpdateAirDash(); return true;
        case 204: DashStopStep(0.5f); return true;
        case 208:
        case 209:
        case 210:
        case 211:
        case 212:
        case 220:
        case 221:
        case 222: UpdateHighJump(); return true;
        case 214: UpdateFlight(); return true;
        case 215: BrakeStopStep(0.75f); return true;
        default: return false;
    }
}

// ---- Standing, walking, jumps -------------------------------------------------

void Tovik::UpdateStanding() {
    StartFallIfUnsupported();
    if (StanceStep()) return;
    switch (actionId) {
        case kActionWalkForward:
            speedX = 6.0f;
            AdvanceFrame();
            return;
        case kActionWalkBack:
            speedX = -5.0f;
            AdvanceFrame();
            return;
        default: LandStep(); return;  // landing
    }
}

void Tovik::UpdateJump() {
    if (actionId == kActionFall) {
        if (gravity == 0.0f) gravity = 0.6f;
        ApplyGravity();
        if (HasLanded()) {
            SetAction(kActionLand);
            Land();
            return;
        }
        AdvanceFrame();
        return;
    }
    if (sequenceIndex == 0) {
        StartFallIfUnsupported();
        if (sequenceIndex == 0 && keepMomentum == 0) ClearVelocity();
    } else {
        ApplyGravity();
        if (HasLanded()) {
            SetAction(kActionLand);
            Land();
            return;
        }
    }
    AdvanceFrame();
    if (FreshSequence(1)) {
        speedX = actionId == kActionJumpUp ? 0.0f : actionId == kActionJumpForward ? 5.0f : -4.0f;
        speedY = 16.0f;
        gravity = 0.75f;
        keepMomentum = 0;
    }
}

// ---- Getting up ----------------------------------------------------------------

void Tovik::UpdateGetUp() {
    if (actionId == kActionGetUpInPlace) {
        StartFallIfUnsupported();
        if (AdvanceFrame()) {
            EndGetUp();
            return;
        }
        if (FreshFrameOf(0, 12)) FaceOpponent();
        return;
    }
    const bool forward = actionId == kActionGetUpForward;
    const int16_t launchFrame = forward ? 5 : 4;
    if ((sequenceIndex == 0 && frameIndex < launchFrame) || sequenceIndex == 2)
        StartFallIfUnsupported();
    if (sequenceIndex < 2) {
        ApplyGravity();
        if (HasLanded()) {
            y = GetGroundHeight();
            ClearVelocity();
            SelectSequence(2);
            return;
        }
    }
    if (AdvanceFrame()) {
        EndGetUp();
        return;
    }
    if (FreshFrameOf(2, 3)) FaceOpponent();
    if (FreshFrameOf(0, launchFrame)) {
        speedY = 6.0f;
        speedX = forward ? 14.5f : -14.5f;
        gravity = 0.5f;
    }
}

// ---- Dashes ----------------------------------------------------------------------

void Tovik::UpdateDash200() {
    StartFallIfUnsupported();
    keepMomentum = 1;
    if (speedX > 12.0f) speedX = std::max(speedX - 0.5f, 12.0f);
    AdvanceFrame();
    if (sequenceIndex == 1) {
        if (actionTicks % 5 == 0) DashDust(facing);
        if (stickY < 0) {
            SetAction(facing * stickX > 0 ? 212 : 211);
            return;
        }
        ++ActionCounter();
        if ((facing * stickX < 1 && ActionCounter() > 5) || ActionCounter() > 45) {
            SetAction(204);
            return;
        }
    }
    if (FreshFrameOf(0, 3)) {
        speedX = 15.0f;
        DashBurst(80.0f, true);
    }
}

void Tovik::UpdateBackDash(bool guardCancel) {
    if (sequenceIndex == 0 || sequenceIndex == 3) StartFallIfUnsupported();
    if (sequenceIndex == 3) speedX = std::min(speedX + 2.0f, 0.0f);
    if (actionTicks % 5 == 0 && !IsOnGround()) DashDust(static_cast<int8_t>(-facing));
    if (sequenceIndex <= 2) {
        ApplyGravity();
        if (HasLanded()) {
            speedY = 0.0f;
            gravity = 0.0f;
            y = GetGroundHeight();
            SelectSequence(3);
            return;
        }
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        if (guardCancel) {
            speedX = 0.0f;
            gravity = 0.0f;
        } else {
            ClearVelocity();
        }
        return;
    }
    if (FreshSequence(1) && (!guardCancel || ActionCounter() == 0)) {
        if (guardCancel) ActionCounter() = 1;
        speedX = -14.0f;
        speedY = 4.0f;
        gravity = 0.5f;
        DashBurst(80.0f, false);
    }
}

void Tovik::UpdateAirDash() {
    const int16_t id = actionId;
    auto landed = [this] {
        if (!HasLanded()) return false;
        ClearVelocity();
        y = GetGroundHeight();
        SetAction(kActionLand);
        return true;
    };
    if (id == 223) {  // the guard-cancel dash forward, on the ground
        StartFallIfUnsupported();
        keepMomentum = 1;
        AdvanceFrame();
        if (FreshSequence(1) && ActionCounter() == 0) {
            speedX = 7.5f;
            DashBurst(80.0f, true);
        }
        if (sequenceIndex == 1) {
            if (actionTicks % 5 == 0) DashDust(facing);
            ++ActionCounter();
            if ((facing * stickX < 1 && ActionCounter() > 15) || ActionCounter() > 45)
                SetAction(204);
        }
        return;
    }
    if (id != 225 || sequenceIndex >= 1) ApplyGravity();
    if (landed()) return;
    AirDashDust();
    const bool ended = AdvanceFrame();
    if (id == 225 || id == 226) {
        if (ended) {
            SetAction(kActionFall);
            return;
        }
    }
    switch (id) {
        case kActionAirDashForward:
            if (FreshFrameOf(0, 2)) {
                ActionCounter() = 0;
                speedX = 11.0f;
                speedY = 4.0f;
                gravity = 0.5f;
                DashBurst(110.0f, true);
            }
            break;
        case kActionAirDashBack:
            if (FreshFrameOf(0, 3)) {
                speedX = -11.0f;
                speedY = 4.0f;
                gravity = 0.5f;
                DashBurst(120.0f, false);
            }
            break;
        case 225:
            if (FreshSequence(1)) {
                speedX = -11.0f;
                speedY = 4.0f;
                gravity = 0.5f;
                DashBurst(120.0f, false);
            }
            return;
        default:
            if (FreshSequence(1)) {
                ActionCounter() = 0;
                speedX = 11.0f;
                speedY = 4.0f;
                gravity = 0.5f;
                DashBurst(110.0f, true);
            }
            break;
    }
    if (FreshSequence(2)) TurnToOpponent();
}

// ---- High jumps and flight ---------------------------------------------------

void Tovik::UpdateHighJump() {
    bool launch = false;
    if (HighJumpStep(launch) || !launch) return;
    for (const HighJump& j : kHighJumps) {
        if (j.id != actionId) continue;
        speedX = j.vx;
        speedY = j.vy;
        gravity = j.gravity;
    }
    keepMomentum = 0;
    SpawnEffect(63, x, y, facing, 1);
}

void Tovik::UpdateFlight() {
    if (FlightEnded(kDashSe) || FlightSteerStep(1.5f, 0.5f, 12.0f)) return;
    FlightLands();
}

}  // namespace dorna
