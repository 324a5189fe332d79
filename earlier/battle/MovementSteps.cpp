// Steps of the basic movement actions that the fighters' own movement
// updates run alike; the speeds and brakes around them stay with each fighter.
#include <algorithm>

#include "common/battle/Environment.h"
#include "common/battle/Saturate.h"
#include "earlier/battle/ActionIds.h"
#include "earlier/battle/CharacterEx.h"
#include "engine/MathUtil.h"

namespace dorna {

void CharacterEx::CrouchTurnStep() {
    if (AdvanceFrame() && frameIndex == 0)
        SetAction(actionId == kActionCrouchDown ? kActionCrouch : kActionStand);
}

void CharacterEx::WalkStep(float speed) {
    speedX = actionId == kActionWalkForward ? speed : -speed;
    AdvanceFrame();
}

void CharacterEx::LandStep() {
    ClearVelocity();
    if (AdvanceFrame()) SetAction(stickY != 0 ? kActionCrouch : kActionStand);
}

void CharacterEx::EndGetUp() {
    if (controlMode == kControlStoryCards) {
        SetAction(kActionStoryStand);
        meleeInvulnerable = bulletInvulnerable = 3;
        return;
    }
    SetAction(kActionStand);
    if (stickY > 0) SetAction(kActionCrouchDown);
}

bool CharacterEx::FlightEnded(uint32_t dashSe) {
    if (AdvanceFrame()) {
        SetAction(kActionFall);
        return true;
    }
    if (EnteredSequence(1)) Environment::PlaySystemSe(dashSe);
    if (EnteredSequence(6)) {
        SetAction(kActionFall);
        return true;
    }
    return false;
}

void CharacterEx::SlideDecay() {
    if (!keepMomentum) {
        ClearVelocity();
        return;
    }
    if (speedX > 0.0f) {
        speedX -= 0.5f;
        if (speedX < 0.0f) {
            ClearVelocity();
            keepMomentum = 0;
        }
    }
    if (speedX < 0.0f) {
        speedX += 0.5f;
        if (speedX > 0.0f) {
            ClearVelocity();
            keepMomentum = 0;
        }
    }
}

bool CharacterEx::GroundMovementStep(float walkSpeed) {
    const int16_t id = actionId;
    if (id > kActionStandUp + 2 && id != kActionLand && id != 204) return false;
    if (StartFallIfUnsupported()) return true;
    if (id == kActionWalkForward || id == kActionWalkBack) {
        speedX = id == kActionWalkForward ? walkSpeed : -walkSpeed;
        AdvanceFrame();
    } else if (id == kActionLand) {
        LandStep();
    } else if (id == 204) {
        BrakeForward(0.5f);
        if (AdvanceFrame()) {
            SetAction(kActionStand);
            keepMomentum = 0;
        }
    } else {
        StanceStep();
    }
    return true;
}

bool CharacterEx::JumpStep(float forward, float rise, float jumpGravity) {
    const int16_t id = actionId;
    if (id < kActionJumpUp || id > kActionFall) return false;
    bool landed = false;
    if (JumpHead(landed)) {
        if (landed) {
            y = GetGroundHeight();
            ClearVelocity();
            SetAction(kActionLand);
        }
        return true;
    }
    AdvanceFrame();
    if (id == kActionFall || !EnteredSequence(1)) return true;
    speedX = id == kActionJumpUp ? 0.0f : id == kActionJumpForward ? forward : -forward;
    speedY = rise;
    gravity = jumpGravity;
    keepMomentum = 0;
    return true;
}

bool CharacterEx::AirDashHead() {
    const int16_t id = actionId;
    if (id != 225 || sequenceIndex > 0) {
        speedY -= gravity;
        if (HasLanded()) {
            y = GetGroundHeight();
            ClearVelocity();
            SetAction(kActionLand);
            return true;
        }
    }
    AirDashDust();
    if (!AdvanceFrame()) return false;
    if (id == 225 || id == 226) SetAction(kActionFall);
    return true;
}

bool CharacterEx::BackDashHead(float recovery) {
    if ((sequenceIndex == 0 || sequenceIndex == 3) && StartFallIfUnsupported()) return true;
    if (sequenceIndex == 3) speedX = std::min(speedX + recovery, 0.0f);
    if (!IsOnGround() && actionTicks % 5 == 0) DashDust(static_cast<int8_t>(-facing));
    if (sequenceIndex < 3) {
        ApplyGravity();
        if (LandIntoSequence(3)) return true;
    }
    return StandStillWhenDone();
}

bool CharacterEx::StanceStep() {
    switch (actionId) {
        case kActionStand:
            if (speedX == 0.0f) keepMomentum = 0;
            SlideDecay();
            AdvanceFrame();
            return true;
        case kActionCrouchDown:
        case kActionStandUp:
            SlideDecay();
            CrouchTurnStep();
            return true;
        case kActionCrouch:
            SlideDecay();
            AdvanceFrame();
            return true;
        default: return false;
    }
}

bool CharacterEx::AnchoredBasicStep(float walkSpeed) {
    switch (actionId) {
        case kActionStand:
        case kActionCrouchDown:
        case kActionCrouch:
        case kActionStandUp:
            StartFallIfUnsupported();
            StanceStep();
            return true;
        case kActionWalkForward:
        case kActionWalkBack:
            StartFallIfUnsupported();
            WalkStep(walkSpeed);
            return true;
        case kActionLand:
            StartFallIfUnsupported();
            LandStep();
            return true;
        default: return false;
    }
}

void CharacterEx::FlightTurnSprite(float angle) {
    rotationZ = speedX < 0.0f ? 180.0f - angle : -angle;
    if (speedX < 0.0f && (sequenceIndex == 1 || sequenceIndex == 2))
        SelectSequence(sequenceIndex + 2);
    else if (speedX >= 0.0f && (sequenceIndex == 3 || sequenceIndex == 4))
        SelectSequence(sequenceIndex - 2);
}

void CharacterEx::FlightTarget(int16_t& target) const {
    const int32_t toward = facing * stickX;
    if (stickY < 0)
        target = toward > 0 ? 45 : toward < 0 ? 135 : 90;
    else if (stickY > 0)
        target = toward > 0 ? -45 : toward < 0 ? -135 : -90;
    else if (toward != 0)
        target = toward > 0 ? 0 : 180;
}

bool CharacterEx::FlightSteerStep(float calmTurn, float weatherTurn, float topSpeed,
                                  int16_t spiritCost) {
    int16_t& target = ActionCounter2();
    FlightTarget(target);
    if (sequenceIndex == 5 || sequenceIndex == 6) ApplyGravity();
    if (sequenceIndex < 1 || sequenceIndex > 4) return false;
    float& angle = FlightAngle();
    float& speed = ActionValue();
    ++ActionCounter4();
    // One wrap suffices: a flight's spirit turns it less than 540 degrees.
    int32_t difference = target - TruncToInt32(angle);
    if (difference > 180) difference -= 360;
    if (difference < -180) difference += 360;
    ActionCounter3() = SaturateToInt16(difference);
    const float turn = weather == 0 ? calmTurn : weatherTurn;
    if (difference > 0) angle += turn;
    if (difference < 0) angle -= turn;
    speedX = CosDeg(angle) * speed;
    speedY = SinDeg(angle) * speed;
    if (y > 680.0f && speedY > 0.0f) speedY = 0.0f;
    speed = std::min(speed + 0.3f, topSpeed);
    ConsumeSpirit(static_cast<int16_t>(weather == 0 ? spiritCost : 2 * spiritCost), 1);
    FlightTurnSprite(angle);
    if (actionTicks % 5 == 1)
        SpawnEffect(125, x + 100.0f * CosDeg(angle) * facing, y + 100.0f + 100.0f * SinDeg(angle),
                    facing, 1);
    if (!(spirit <= 0 || (buttons[3] == 0 && ActionCounter4() > 10))) return false;
    ResetParameters();
    const bool forwardPose = sequenceIndex <= 2;
    const int8_t before = facing;
    TurnToOpponent();
    SelectSequence((facing != before) == forwardPose ? 6 : 5);
    return true;
}

void CharacterEx::FlightTouchdown(int16_t lastFlying) {
    if (sequenceIndex <= lastFlying) {
        ResetParameters();
        SetAction(215);
    } else {
        SetAction(kActionLand);
        ClearVelocity();
    }
}

bool CharacterEx::FlightLands(int16_t lastFlying) {
    if (!HasLanded()) return false;
    y = GetGroundHeight();
    speedY = 0.0f;
    gravity = 0.0f;
    FlightTouchdown(lastFlying);
    return true;
}

void CharacterEx::BrakeForward(float brake) {
    speedX -= brake;
    if (speedX < 0.0f) {
        speedX = 0.0f;
        keepMomentum = 0;
    }
}

void CharacterEx::DashStopStep(float brake) {
    StartFallIfUnsupported();
    BrakeForward(brake);
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        keepMomentum = 0;
    }
}

void CharacterEx::DashDust(int8_t f) {
    const uint32_t r200 = RandomUInt32() % 200;
    const uint32_t r100 = RandomUInt32() % 100;
    SpawnEffect(124, x + 50.0f - static_cast<float>(r100), y + static_cast<float>(r200), f, 1);
}

void CharacterEx::DashBurst(float h, bool forward) {
    constexpr uint32_t kDashSe = 31;
    if (forward) {
        SpawnEffect(125, x + 80.0f * static_cast<float>(facing), y + h, facing, 1);
        SpawnEffect(126, x, y + h, facing, 1);
    } else {
        const int8_t back = static_cast<int8_t>(-facing);
        SpawnEffect(125, x, y + h, back, 1);
        SpawnEffect(126, x, y + h, back, 1);
    }
    PlaySystemSe(kDashSe);
}

bool CharacterEx::StandWhenDoneOr(int16_t seq, int16_t next) {
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return true;
    }
    if (EnteredSequence(seq)) {
        SetAction(next);
        return true;
    }
    return false;
}

bool CharacterEx::LandIntoSequence(int16_t seq) {
    if (!HasLanded()) return false;
    speedY = 0.0f;
    y = GetGroundHeight();
    SelectSequence(seq);
    return true;
}

bool CharacterEx::JumpHead(bool& landed) {
    const int16_t id = actionId;
    if (id == kActionFall && gravity == 0.0f) gravity = 0.6f;
    if (id != kActionFall && sequenceIndex == 0) {
        if (StartFallIfUnsupported()) return true;
        if (!keepMomentum) ClearVelocity();
        return false;
    }
    ApplyGravity();
    landed = HasLanded();
    return landed;
}

bool CharacterEx::StandWhenDone() {
    if (!AdvanceFrame()) return false;
    SetAction(kActionStand);
    return true;
}

bool CharacterEx::StandStillWhenDone() {
    if (!AdvanceFrame()) return false;
    SetAction(kActionStand);
    speedX = 0.0f;
    return true;
}

bool CharacterEx::AttackEndStep(bool air) {
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return true;
    }
    if (EnteredSequence(1) || (air && EnteredSequence(2))) {
        SetAction(air ? kActionFall : kActionStand);
        return true;
    }
    return false;
}

void CharacterEx::StartFlightAtRest(float speed) {
    speedX = speedY = 0.0f;
    ActionCounter4() = 0;
    gravity = 0.6f;
    centreX = 0.0f;
    centreY = 95.0f;
    ActionValue() = speed;
    ActionValue4() = 0.0f;
}

void CharacterEx::AirDashDust() {
    if (actionTicks % 5 != 0) return;
    const int8_t back = static_cast<int8_t>(-facing);
    switch (actionId) {
        case kActionAirDashForward:
            if (sequenceIndex == 1 || sequenceIndex == 2) DashDust(facing);
            break;
        case kActionAirDashBack:
            if (sequenceIndex < 3) DashDust(back);
            break;
        case 225:
            if (sequenceIndex > 1) DashDust(back);
            break;
        default:
            if (sequenceIndex == 1) DashDust(facing);
            break;
    }
}

void CharacterEx::BackDashStopStep(float brake) {
    StartFallIfUnsupported();
    speedX += brake;
    if (speedX > 0.0f) {
        speedX = 0.0f;
        keepMomentum = 0;
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        keepMomentum = 0;
    }
}

void CharacterEx::BrakeStopStep(float brake) {
    StartFallIfUnsupported();
    BrakeToZero(brake);
    if (AdvanceFrame()) SetAction(kActionStand);
}

bool CharacterEx::TwelvePoseFlightEntry(float angle, uint32_t dashSe) {
    if (AdvanceFrame()) {
        SetAction(kActionFall);
        return true;
    }
    if (EnteredSequence(1)) {
        Environment::PlaySystemSe(dashSe);
        if (angle >= 135.0f || angle <= -135.0f)
            SelectSequence(6);
        else if (angle > 45.0f || angle < -45.0f)
            SelectSequence(4);
    }
    if (EnteredSequence(9)) SelectSequence(5);
    if (EnteredSequence(10) || EnteredSequence(11)) {
        SetAction(kActionFall);
        return true;
    }
    return false;
}

bool CharacterEx::HighJumpStep(bool& launch) {
    launch = false;
    if (sequenceIndex == 0) StartFallIfUnsupported();
    if (HasLanded()) {
        SetAction(kActionLand);
        y = GetGroundHeight();
        ClearVelocity();
        return true;
    }
    if (IsOnGround() || speedY > 0.0f) grazeTimer = 2;
    if (sequenceIndex >= 1) speedY = std::max(speedY - gravity, -20.0f);
    launch = HighJumpRiseBegins();
    return false;
}

bool CharacterEx::HighJumpRiseBegins() {
    if (sequenceIndex == 1 && speedY < 4.0f) SelectSequence(2);
    AdvanceFrame();
    return EnteredSequence(1);
}

bool CharacterEx::GravityLands() {
    ApplyGravity();
    if (!HasLanded()) return false;
    SetAction(kActionLand);
    ClearVelocity();
    y = GetGroundHeight();
    return true;
}

bool CharacterEx::GravityLandsInto(int16_t seq) {
    ApplyGravity();
    if (!HasLanded()) return false;
    ClearVelocity();
    y = GetGroundHeight();
    SelectSequence(seq);
    return true;
}

bool CharacterEx::StandWhenDoneOrFall() {
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return true;
    }
    if (EnteredSequence(1) || EnteredSequence(2)) {
        SetAction(kActionFall);
        return true;
    }
    return false;
}

}  // namespace dorna
