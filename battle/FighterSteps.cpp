// The small steps every fighter's action code is written in, and the plain
// movement actions whose rules fighters share with numbers of their own.
#include <algorithm>

#include "battle/CharacterEx.h"
#include "battle/CharacterObject.h"
#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"

CharacterObject* CharacterEx::SpawnObjectWith(int16_t action, float x, float y, int8_t facing,
                                              int8_t layer, std::initializer_list<float> values,
                                              int32_t cap) {
    const FloatParameters p(values, cap);
    return SpawnObject(action, x, y, facing, layer, p.raw, p.count);
}

void CharacterEx::FaceOpponent() {
    if (!target) return;
    if (target->x < x) facing = -1;
    if (target->x > x) facing = 1;
}

bool CharacterEx::OpponentBehind() const {
    if (!target) return false;
    return (facing == 1 && target->x < x) || (facing == -1 && target->x > x);
}

void CharacterEx::Land() {
    SetAction(kActionLand);
    SettleOnGround();
}

void CharacterEx::SettleOnGround() {
    y = GetGroundHeight();
    ClearVelocity();
}

bool CharacterEx::LandIntoSequence(int16_t s) {
    if (!HasLanded()) return false;
    SettleOnGround();
    SelectSequence(s);
    return true;
}

bool CharacterEx::LandRunningIntoSequence(int16_t s) {
    if (!HasLanded()) return false;
    y = GetGroundHeight();
    speedY = 0.0f;
    gravity = 0.0f;
    SelectSequence(s);
    return true;
}

bool CharacterEx::FallIntoSequence(int16_t s) {
    ApplyGravity();
    return LandIntoSequence(s);
}

bool CharacterEx::AdvanceInto(int32_t action) {
    if (!AdvanceFrame()) return false;
    SetAction(action);
    return true;
}

void CharacterEx::DropAttackStep() {
    if (sequenceIndex == 2) {
        SlowTo(1.0f);
        StartFallIfUnsupported();
    } else {
        ApplyGravity();
        if (HasLanded()) {
            SelectSequence(2);
            y = GetGroundHeight();
            speedY = 0.0f;
            gravity = 0.0f;
            contactState = 1;
        }
    }
    if (AdvanceInto(stickY > 0 ? kActionCrouch : kActionStandUp)) return;
    if (EnteredFrame(0, 7)) PlaySystemSe(29);
}

bool CharacterEx::AirAttackStep() {
    ApplyGravity();
    if (HasLanded()) {
        Land();
        return true;
    }
    return AdvanceInto(9);
}

void CharacterEx::RushRunStep(float speed) {
    if (actionTicks == 0) speedX = speed;
    if (actionTicks % 8 == 0) PlaySystemSe(27);
    RearmAfter(5, actionWork1);
    if (actionTicks > 30) {
        NextSequence();
        speedY = 6.0f;
        speedX *= 0.5f;
    }
}

bool CharacterEx::RushLeapLands() {
    ApplyGravity();
    if (y + speedY > GetGroundHeight()) return false;
    speedY = 0.0f;
    y = GetGroundHeight();
    SetAction(9);
    return true;
}

void CharacterEx::TurnFlight(int32_t targetAngle, float step) {
    ++actionWork4;
    int32_t diff = targetAngle - TruncToInt32(flightAngle);
    if (diff > 180) diff -= 360;
    if (diff < -180) diff += 360;
    actionWork3 = SaturateToInt16(diff);
    if (diff > 0) flightAngle += step;
    if (diff < 0) flightAngle -= step;
}

void CharacterEx::ShowFlightHeading(float angle) {
    rotationZ = speedX < 0.0f ? 180.0f - angle : -angle;
    if (sequenceIndex == 1 && speedX < 0.0f)
        SelectSequence(3);
    else if (sequenceIndex == 3 && speedX >= 0.0f)
        SelectSequence(1);
    else if (sequenceIndex == 2 && speedX < 0.0f)
        SelectSequence(4);
    else if (sequenceIndex == 4 && speedX >= 0.0f)
        SelectSequence(2);
    if (actionTicks % 5 == 1)
        SpawnEffect(125, x + facing * CosDeg(angle) * 100.0f, y + 100.0f + SinDeg(angle) * 100.0f,
                    facing, 1);
}

void CharacterEx::FlightTouchdown(bool flying) {
    if (flying) {
        ResetParameters();
        SetAction(215);
    } else {
        SetAction(kActionLand);
        ClearVelocity();
    }
}

void CharacterEx::FlightLanding() {
    y = GetGroundHeight();
    gravity = 0.0f;
    speedY = 0.0f;
    FlightTouchdown(sequenceIndex != 5 && sequenceIndex != 6);
}

void CharacterEx::StoryDropStep(bool landingSound, bool landingEndsStep) {
    if (sequenceIndex == 0) {
        speedY -= 0.3f;
        if (HasLanded()) {
            SelectSequence(1);
            SettleOnGround();
            if (landingSound) PlaySystemSe(30);
            if (landingEndsStep) return;
        }
    }
    AdvanceInto(kActionStoryCardPhase);
}

void CharacterEx::StoryDashStep(bool falls, bool slowsFirst) {
    if (falls && StartFallIfUnsupported()) return;
    if (speedX > 12.0f) speedX = std::max(speedX - 0.5f, 12.0f);
    if (slowsFirst && sequenceIndex == 2) speedX = std::max(speedX - 0.5f, 0.0f);
    if (AdvanceInto(kActionStoryCardPhase)) return;
    if (EnteredFrame(0, 3)) {
        speedX = 15.0f;
        DashBurst(80.0f, 80.0f, facing);
    }
    if (sequenceIndex == 1) {
        DashDust(facing);
        if (actionTicks > 30) NextSequence();
    } else if (!slowsFirst && sequenceIndex == 2) {
        speedX = std::max(speedX - 0.5f, 0.0f);
    }
}

void CharacterEx::StoryBackHopStep(bool landingEndsStep) {
    const int8_t away = static_cast<int8_t>(-facing);
    if (sequenceIndex == 2) speedX = std::min(speedX + 2.0f, 0.0f);
    if (!IsStandingOnGround()) {
        DashDust(away);
        speedY -= 0.5f;
        if (LandsNextStep()) {
            speedY = 0.0f;
            y = GetGroundHeight();
            SelectSequence(2);
            if (landingEndsStep) return;
        }
    }
    if (AdvanceInto(kActionStoryCardPhase)) return;
    if (!EnteredSequence(1)) return;
    speedX = -14.0f;
    speedY = 4.0f;
    DashBurst(0.0f, 80.0f, away);
}

void CharacterEx::StoryLeapStep(float vx, float vy, float leapGravity) {
    speedY = std::max(speedY - gravity, 0.0f);
    if (AdvanceInto(kActionStoryCardPhase)) return;
    if (!EnteredSequence(1)) return;
    SpawnEffect(63, x, y, facing, 1);
    groundAwareMovement = 0;
    speedX = vx;
    speedY = vy;
    gravity = leapGravity;
}

bool CharacterEx::FallOntoGroundIntoNext(bool lookAhead) {
    ApplyGravity();
    // Entered standing with its fall cleared (the story fall 704 lands into
    // 709 so, which some bosses play as a tumble): nothing would ever make it
    // fall, so it has landed.
    const bool standing = speedY == 0.0f && gravity == 0.0f && y <= GetGroundHeight();
    if (!standing && !(lookAhead ? LandsNextStep() : HasLanded())) return false;
    NextSequence();
    y = GetGroundHeight();
    speedY = 0.0f;
    return true;
}

void CharacterEx::StoryEntranceStep() {
    if (sequenceIndex == 0) {
        FallOntoGroundIntoNext();
    } else if (sequenceIndex == 1) {
        speedX = std::max(speedX - 1.0f, 0.0f);
        x = actionId == 797 ? std::min(x, 480.0f) : std::max(x, 800.0f);
    }
    AdvanceInto(kActionStand);
}

bool CharacterEx::StartTumbleEntrance() {
    if (actionId != 797 && actionId != 798) return false;
    PlayCharacterSe(5);
    if (actionId == 798) {
        ClearVelocity();
        speedX = 15.0f;
        gravity = 0.5f;
    }
    actionWork1 = 0;
    return true;
}

bool CharacterEx::TumbleRestThenHop() {
    speedX -= 0.75f;
    if (!(speedX <= 0.0f)) return false;
    speedX = 0.0f;
    if (++actionWork1 < 2) return false;
    NextSequence();
    speedX = -5.0f;
    speedY = 5.0f;
    return true;
}

bool CharacterEx::TumbleHopLands(bool lookAhead) {
    speedY -= 0.25f;
    if (!(lookAhead ? LandsNextStep() : HasLanded())) return false;
    SettleOnGround();
    // Past the last sequence the tumble would start over and wait in its
    // first for a fall.
    if (NextSequence()) SetAction(kActionStoryCardPhase);
    return true;
}

void CharacterEx::StoryTumbleStep(float landingX, int16_t next, bool landingEndsStep) {
    const int16_t s = sequenceIndex;
    if (s == 0) {
        if (FallOntoGroundIntoNext() && landingEndsStep) return;
    } else if (s == 1) {
        TumbleRestThenHop();
    } else if (s == 2 || s == 3) {
        speedY -= 0.25f;
        if (HasLanded()) {
            SettleOnGround();
            SelectSequence(4);
            PlaySystemSe(30);
            x = landingX;
            return;
        }
    }
    AdvanceInto(next);
}

void CharacterEx::LaunchAirDash(bool forward) {
    if (forward) {
        SetHorizontalSpeedScaled(10.0f);
        SpawnEffect(125, x + 80.0f * facing, y + 110.0f, facing, 1);
        SpawnEffect(126, x, y + 110.0f, facing, 1);
    } else {
        const int8_t back = static_cast<int8_t>(-facing);
        SetHorizontalSpeedScaled(-10.0f);
        SpawnEffect(125, x, y + 120.0f, back, 1);
        SpawnEffect(126, x, y + 120.0f, back, 1);
    }
}

bool CharacterEx::StartOwnStoryMove() {
    switch (actionId) {
        case 700: return true;
        case 701:
        case 702:
        case 703:
            if (!keepMomentum) ClearVelocity();
            return true;
        case 704: ClearVelocity(); return true;
        case 705: speedX = 6.0f; return true;
        case 706: speedX = -6.0f; return true;
        default: return StartStoryDashMoves();
    }
}

bool CharacterEx::StartStoryDashMoves() {
    switch (actionId) {
        case 707: ClearVelocity(); return true;
        case 708:
            speedX = 0.0f;
            actionWork1 = 0;
            return true;
        case 709: actionWork1 = 0; return true;
        default: return false;
    }
}

bool CharacterEx::StartStoryAttack73x() {
    if (actionId < 730 || actionId > 733) return false;
    actionWork1 = actionWork2 = 0;
    if (actionId == 731 || actionId == 733) floatWork1 = 0.0f;
    ClearVelocity();
    return true;
}

void CharacterEx::EndGetUp() {
    if (controlMode == 2) {
        SetAction(kActionStoryCardPhase);
        strikeInvulnerability = 3;
        projectileInvulnerability = 3;
        return;
    }
    SetAction(kActionStand);
    if (stickY > 0) SetAction(kActionCrouchDown);
}

void CharacterEx::MomentumBrake(float d) {
    if (!keepMomentum) return;
    speedX -= d;
    if (speedX < 0.0f) {
        speedX = 0.0f;
        keepMomentum = 0;
    }
}

void CharacterEx::WalkStep(float forward, float back, bool fallEndsStep) {
    if (StartFallIfUnsupported() && fallEndsStep) return;
    SetHorizontalSpeedScaled(actionId == kActionWalkForward ? forward : -back);
    AdvanceFrame();
}

void CharacterEx::JumpStep(float forward, float back, float rise, float fallGravity,
                           bool fallEndsStep) {
    const int16_t id = actionId;  // a fall may replace it below
    if (JumpHeadStep(false, fallEndsStep)) return;
    AdvanceFrame();
    if (EnteredSequence(1)) {
        SetHorizontalSpeedScaled(id == kActionJump          ? 0.0f
                                 : id == kActionJumpForward ? forward
                                                            : -back);
        speedY = rise;
        gravity = fallGravity;
        keepMomentum = 0;
    }
}

bool CharacterEx::JumpHeadStep(bool onlyWhileCrouched, bool fallEndsStep) {
    if (sequenceIndex == 0) {
        if (StartFallIfUnsupported() && fallEndsStep) return true;
        if ((!onlyWhileCrouched || sequenceIndex == 0) && !keepMomentum) ClearVelocity();
        return false;
    }
    ApplyGravity();
    if (!HasLanded()) return false;
    Land();
    return true;
}

bool CharacterEx::StartPlainMovement(const PlainMovement& m) {
    if (actionId == kActionWalkForward) {
        speedX = m.walkForward;
        return true;
    }
    if (actionId == kActionWalkBack) {
        speedX = -m.walkBack;
        return true;
    }
    return false;
}

bool CharacterEx::RunPlainMovement(const PlainMovement& m) {
    switch (actionId) {
        case kActionWalkForward:
        case kActionWalkBack: WalkStep(m.walkForward, m.walkBack, m.fallEndsStep); return true;
        case kActionJump:
        case kActionJumpForward:
        case kActionJumpBack:
            if (m.jumpRise == 0.0f) return false;
            JumpStep(m.jumpForward, m.jumpBack, m.jumpRise, m.jumpGravity, m.fallEndsStep);
            return true;
        case 9: FallStep(); return true;
        case kActionLand: LandingStep(m.fallEndsStep); return true;
        case 204: DashStopStep(m.dashStopSlowdown, m.fallEndsStep); return true;
        case 215:
            if (m.flightStopBrake == 0.0f) return false;
            FlightStopStep(m.flightStopBrake, m.fallEndsStep);
            return true;
        default: return false;
    }
}

void CharacterEx::FallStep() {
    if (gravity == 0.0f) gravity = 0.6f;
    ApplyGravity();
    if (HasLanded())
        Land();
    else
        AdvanceFrame();
}

void CharacterEx::LandingStep(bool fallEndsStep) {
    if (StartFallIfUnsupported() && fallEndsStep) return;
    ClearVelocity();
    if (AdvanceFrame()) SetAction(stickY != 0 ? kActionCrouch : kActionStand);
}

void CharacterEx::DashStopStep(float slowdown, bool fallEndsStep) {
    if (StartFallIfUnsupported() && fallEndsStep) return;
    SlowDashToStand(slowdown);
}

void CharacterEx::FlightStopStep(float brake, bool fallEndsStep) {
    if (StartFallIfUnsupported() && fallEndsStep) return;
    BrakeToZero(brake);
    if (AdvanceFrame()) SetAction(kActionStand);
}

void CharacterEx::StandCrouchStep() {
    StartFallIfUnsupported();
    if (actionId == kActionStand && speedX == 0.0f) keepMomentum = 0;
    SlideToRest();
    const int16_t id = actionId;
    if (!AdvanceFrame() || frameIndex != 0) return;
    if (id == kActionCrouchDown) SetAction(kActionCrouch);
    if (id == kActionStandUp) SetAction(kActionStand);
}
