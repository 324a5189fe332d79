// Vashel's movement: standing, crouching, walking, jumps, the landing
// recoveries, the dashes on the ground and in the air, high jumps and the
// steered flight.
#include <algorithm>

#include "common/battle/Environment.h"
#include "earlier/battle/ActionIds.h"
#include "earlier/fighters/vashel/Vashel.h"
#include "engine/MathUtil.h"

namespace dorna {

using namespace content;

namespace {

constexpr uint32_t kDashSe = 31;

}  // namespace

bool Vashel::UpdateMovement() {
    const int16_t id = actionId;
    if (id <= kActionStandUp) {
        StandBrake();
    } else if (id == kActionWalkForward || id == kActionWalkBack) {
        StartFallIfUnsupported();
        WalkStep(6.0f);
    } else if (id <= kActionFall) {
        UpdateJumps();
    } else if (id == kActionLand) {
        StartFallIfUnsupported();
        LandStep();
    } else if (In(id, kActionGetUpForward, kActionGetUpInPlace)) {
        UpdateLandingRecovery();
    } else if (id == kActionDashForward || id == 223) {
        UpdateForwardDashes();
    } else if (id == kActionDashBack || id == 224) {
        UpdateBackDashes();
    } else if (In(id, kActionAirDashForward, kActionAirDashBack) || id == 225 || id == 226) {
        UpdateAirDashes();
    } else if (id == 204) {
        DashStopStep(0.5f);
    } else if (In(id, 208, 212) || In(id, 220, 222)) {
        UpdateHighJumps();
    } else if (id == 214) {
        UpdateFlight();
    } else if (id == 215) {
        BrakeStopStep(0.75f);
    } else {
        return false;
    }
    return true;
}

// ---- Shared steps -------------------------------------------------------------

void Vashel::MomentumBrake(float d) {
    if (!keepMomentum) {
        ClearVelocity();
        return;
    }
    // Landing exactly on 0 is not crossing it.
    const bool crosses = speedX > 0.0f ? speedX - d < 0.0f : speedX < 0.0f && speedX + d > 0.0f;
    BrakeToZero(d);
    if (crosses) {
        ClearVelocity();
        keepMomentum = 0;
    }
}

// Standing (0), crouching down (1), crouching (2) and standing up (3).
void Vashel::StandBrake() {
    StartFallIfUnsupported();
    if (actionId == kActionStand && speedX == 0.0f) keepMomentum = 0;
    MomentumBrake(0.5f);
    if (actionId == kActionCrouchDown || actionId == kActionStandUp)
        CrouchTurnStep();
    else
        AdvanceFrame();
}

bool Vashel::Landing() {
    if (!HasLanded()) return false;
    SetAction(kActionLand);
    y = GetGroundHeight();
    ClearVelocity();
    return true;
}

// Dust at her feet every fifth update; the x offset is not mirrored.
void Vashel::Dust(int8_t f) {
    if (actionTicks % 5 != 0) return;
    const float up = static_cast<float>(RandomUInt32() % 200);
    const float across = 50.0f - static_cast<float>(RandomUInt32() % 100);
    SpawnEffect(124, x + across, y + up, f, 1);
}

void Vashel::DashBurst(float dx, float dy, int8_t f) {
    SpawnEffect(125, Ahead(dx), y + dy, f, 1);
    SpawnEffect(126, x, y + dy, f, 1);
    PlaySystemSe(kDashSe);
}

// ---- Jumps and the landing recoveries -------------------------------------------

void Vashel::UpdateJumps() {
    if (actionId == kActionFall) {
        if (gravity == 0.0f) gravity = 0.6f;
        ApplyGravity();
        if (!Landing()) AdvanceFrame();
        return;
    }
    if (sequenceIndex != 0) {
        ApplyGravity();
        if (Landing()) return;
    } else {
        StartFallIfUnsupported();
        if (!keepMomentum) ClearVelocity();
    }
    AdvanceFrame();
    if (!EnteredSequence(1)) return;
    const float across[3] = {0.0f, 5.0f, -5.0f};
    Launch(across[actionId - kActionJumpUp], 15.0f, 0.65f);
    keepMomentum = 0;
}

void Vashel::UpdateLandingRecovery() {
    StartFallIfUnsupported();
    const bool inPlace = actionId == kActionGetUpInPlace;
    if (AdvanceFrame()) {
        if (controlMode == 2) {
            SetAction(700);
            meleeInvulnerable = bulletInvulnerable = 3;
            return;
        }
        SetAction(kActionStand);
        if (stickY > 0) SetAction(kActionCrouchDown);
        return;
    }
    if (!inPlace && EnteredFrame(8)) ClearVelocity();
    if (EnteredFrame(inPlace ? 5 : 13) && opponent) {
        if (opponent->x < x)
            facing = -1;
        else if (opponent->x > x)
            facing = 1;
    }
}

// ---- Dashes -----------------------------------------------------------------------

// The forward dash 200 and its second form 223 (no speed cap, no jumps).
void Vashel::UpdateForwardDashes() {
    const bool first = actionId == kActionDashForward;
    StartFallIfUnsupported();
    keepMomentum = 1;
    if (first && speedX > 9.0f) speedX = std::max(speedX - 0.5f, 9.0f);
    AdvanceFrame();
    if (EnteredFrame(0, first ? 2 : 4)) {
        speedX = first ? 10.0f : 5.0f;
        DashBurst(80.0f, 80.0f, facing);
    }
    if (sequenceIndex != 1) return;
    Dust(facing);
    const bool held = facing * stickX >= 1;
    if (first && stickY < 0) {
        SetAction(held ? 212 : 211);
        return;
    }
    ++ActionCounter();
    if ((!held && ActionCounter() > (first ? 5 : 12)) || ActionCounter() > 45) SetAction(204);
}

void Vashel::UpdateBackDashes() {
    const int8_t back = static_cast<int8_t>(-facing);
    if (sequenceIndex == 0 && frameIndex <= (actionId == kActionDashBack ? 1 : 0))
        StartFallIfUnsupported();
    if (sequenceIndex == 3) {
        StartFallIfUnsupported();
        speedX = std::min(speedX + 2.0f, 0.0f);
    }
    if (!IsOnGround()) Dust(back);
    if (sequenceIndex <= 2) {
        ApplyGravity();
        if (HasLanded()) {
            SelectSequence(3);
            y = GetGroundHeight();
            speedY = 0.0f;
        }
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        speedX = 0.0f;
        return;
    }
    if (EnteredFrame(0, 2)) {
        Launch(-10.0f, 4.5f, 0.6f);
        DashBurst(0.0f, 80.0f, back);
    }
}

// Air dashes: 202 and 226 forward, 203 and 225 back.
void Vashel::UpdateAirDashes() {
    const bool forward = actionId == kActionAirDashForward || actionId == 226;
    const bool second = actionId == 225 || actionId == 226;
    const int8_t dustFacing = forward ? facing : static_cast<int8_t>(-facing);
    ApplyGravity();
    if (HasLanded()) {
        ClearVelocity();
        y = GetGroundHeight();
        SetAction(kActionLand);
        if (actionId == kActionAirDashBack) frameTimer = 0;
        return;
    }
    const int16_t firstDust = forward || second ? 1 : 0;
    if (In(sequenceIndex, firstDust, 2)) Dust(dustFacing);
    if (AdvanceFrame()) {
        if (second) SetAction(kActionFall);
        return;
    }
    const bool go = second ? EnteredSequence(1) : EnteredFrame(0, forward ? 2 : 1);
    if (go) {
        if (forward) ActionCounter() = 0;
        Launch(forward ? 8.5f : -8.5f, 5.0f, 0.6f);
        DashBurst(forward ? 80.0f : 0.0f, forward ? 110.0f : 120.0f, dustFacing);
    }
    if (actionId != 225 && EnteredSequence(second ? 3 : 2)) TurnToOpponent();
}

void Vashel::UpdateHighJumps() {
    if (sequenceIndex == 0) {
        StartFallIfUnsupported();
    } else {
        ApplyGravity();
        speedY = std::max(speedY, -20.0f);
    }
    if (Landing()) return;
    if (IsOnGround() || speedY > 0.0f) grazeTimer = 2;
    AdvanceFrame();
    if (!EnteredSequence(1)) return;
    switch (actionId) {
        case 208:
        case 220: Launch(0.0f, 19.0f, 0.65f); break;
        case 211: Launch(2.0f, 19.0f, 0.65f); break;
        case 210:
        case 222: Launch(-9.0f, 15.0f, 0.65f); break;
        default: Launch(9.0f, 15.0f, 0.65f); break;
    }
    keepMomentum = 0;
    Effect(63, 0.0f, 0.0f, facing);
}

// ---- Flight -------------------------------------------------------------------------

// The flight's angle turns toward the stick's, its speed and sprite follow.
void Vashel::SteerFlight() {
    ++ActionCounter4();
    float& angle = FlightAngle();
    int32_t turn = TruncToInt32(static_cast<float>(ActionCounter2()) - angle);
    if (turn > 180) turn -= 360;
    if (turn < -180) turn += 360;
    ActionCounter3() = static_cast<int16_t>(turn);
    const float rate = weather == 0 ? 1.5f : 0.5f;
    if (turn > 0) angle += rate;
    if (turn < 0) angle -= rate;
    const float speed = ActionValue();
    speedX = CosDeg(angle) * speed;
    speedY = SinDeg(angle) * speed;
    if (y > 680.0f && speedY > 0.0f) speedY = 0.0f;
    ActionValue() = std::min(speed + 0.3f, 12.0f);
    ConsumeSpirit(weather == 0 ? 5 : 10, 1);
    rotationZ = speedX < 0.0f ? 180.0f - angle : -angle;
    if (speedX < 0.0f && (sequenceIndex == 1 || sequenceIndex == 2))
        SelectSequence(sequenceIndex + 2);
    else if (speedX > 0.0f && (sequenceIndex == 3 || sequenceIndex == 4))
        SelectSequence(sequenceIndex - 2);
    if (actionTicks % 5 == 1)
        SpawnEffect(125, Ahead(CosDeg(angle) * 100.0f), y + 100.0f + SinDeg(angle) * 100.0f, facing,
                    1);
}

void Vashel::UpdateFlight() {
    if (FlightEnded(kDashSe)) return;
    const int32_t ahead = facing * stickX;
    if (stickX != 0 || stickY != 0) {
        int16_t target = 0;
        if (stickY < 0)
            target = ahead > 0 ? 45 : ahead < 0 ? 135 : 90;
        else if (stickY > 0)
            target = ahead > 0 ? -45 : ahead < 0 ? -135 : -90;
        else
            target = ahead < 0 ? 180 : 0;
        ActionCounter2() = target;
    }
    if (sequenceIndex == 5 || sequenceIndex == 6) ApplyGravity();
    if (In(sequenceIndex, 1, 4)) {
        SteerFlight();
        if ((buttons[kD] == 0 && ActionCounter4() > 10) || spirit < 1) {
            ResetParameters();
            int16_t next = sequenceIndex <= 2 ? 5 : 6;
            const bool behind = opponent && (facing == 1 ? opponent->x < x : opponent->x > x);
            if (behind) {
                facing = static_cast<int8_t>(-facing);
                speedX = -speedX;
                next = next == 5 ? 6 : 5;
            }
            SelectSequence(next);
        }
    }
    if (!HasLanded()) return;
    // Out of the falls she lands still; flying, she skids (215).
    const bool fell = sequenceIndex == 5 || sequenceIndex == 6;
    y = GetGroundHeight();
    speedY = gravity = 0.0f;
    if (!fell) ResetParameters();
    SetAction(fell ? kActionLand : 215);
    if (fell) ClearVelocity();
}

}  // namespace dorna
