// Zimora's movement: standing, walking, jumps, her flying, wall and ground
// reactions with the companion object, getting up, the dashes (the back
// dash passes through the wall behind her), high jumps, flight and the guard
// cancels.
#include <algorithm>

#include "common/battle/Saturate.h"
#include "earlier/fighters/zimora/Zimora.h"
#include "engine/MathUtil.h"

namespace dorna {

namespace {

constexpr int16_t kGetUpEffect = 981;
constexpr int16_t kBackDashBody = 849;
constexpr uint32_t kImpactSe = 22;
constexpr uint32_t kDashSe = 31;

int16_t TruncTimes100(float v) {
    return SaturateToInt16(static_cast<int64_t>(TruncToInt32(v)) * 100);
}

}  // namespace

bool Zimora::UpdateMovement() {
    const int16_t id = actionId;
    if (id <= kActionLand) {
        if (id >= kActionJumpUp && id <= kActionFall)
            UpdateJump();
        else
            UpdateStanding();
        return true;
    }
    if ((id >= 71 && id <= 78) || id == 88 || id == 89 || id == 145) {
        UpdateReaction();
        return true;
    }
    switch (id) {
        case kActionGetUpForward:
        case kActionGetUpBack:
        case kActionGetUpInPlace: UpdateGetUp(); return true;
        case kActionDashForward: UpdateDash(); return true;
        case kActionDashBack:
        case 224: UpdateBackDash(); return true;
        case kActionAirDashForward:
        case kActionAirDashBack:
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
        case 223: UpdateGuardCancelDash(); return true;
        default: return false;
    }
}

// ---- Shared steps -------------------------------------------------------------

void Zimora::Brake(float d) {
    if (!keepMomentum) {
        ClearVelocity();
        return;
    }
    if (speedX > 0.0f) {
        speedX -= d;
        if (speedX < 0.0f) {
            ClearVelocity();
            keepMomentum = 0;
        }
    } else if (speedX < 0.0f) {
        speedX += d;
        if (speedX > 0.0f) {
            ClearVelocity();
            keepMomentum = 0;
        }
    }
}

bool Zimora::Landing() {
    if (!HasLanded()) return false;
    SetAction(kActionLand);
    Land();
    ClearVelocity();
    return true;
}

void Zimora::Dust(int8_t f) {
    if (actionTicks % 5 != 0) return;
    const uint32_t r1 = RandomUInt32() % 200;
    const uint32_t r2 = RandomUInt32() % 100;
    SpawnEffect(124, x + 50.0f - static_cast<float>(r2), y + static_cast<float>(r1), f, 1);
}

void Zimora::DashBurst(float dx125, float dy, int8_t f) {
    SpawnEffect(125, Ahead(dx125), y + dy, f, 1);
    SpawnEffect(126, x, y + dy, f, 1);
    PlaySystemSe(kDashSe);
}

// The impact speeds kept for the knock-down, then the knock-down itself.
void Zimora::KnockDown(float shake) {
    ActionVar0() = TruncTimes100(speedX);
    ActionVar1() = TruncTimes100(speedY);
    ClearVelocity();
    Land();
    SetAction(kActionHardLanding);
    ShakeCamera(shake);
    PlaySystemSe(kImpactSe);
}

// The landing of the spinning slams: down with the sprite upright again.
void Zimora::SlamLanding(float shake, bool resetSprite) {
    PlaySystemSe(kImpactSe);
    ActionVar0() = TruncTimes100(speedX);
    ActionVar1() = TruncTimes100(speedY);
    ClearVelocity();
    Land();
    SetAction(kActionHardLanding);
    if (resetSprite) rotationZ = 0.0f;
    ShakeCamera(shake);
    if (resetSprite) ResetParameters();
}

// ---- Standing, walking, jumps -------------------------------------------------

void Zimora::UpdateStanding() {
    StartFallIfUnsupported();
    switch (actionId) {
        case kActionStand:
            if (speedX == 0.0f) keepMomentum = 0;
            Brake(0.5f);
            AdvanceFrame();
            return;
        case kActionCrouchDown:
        case kActionStandUp:
            Brake(0.5f);
            CrouchTurnStep();
            return;
        case kActionCrouch:
            Brake(0.5f);
            AdvanceFrame();
            return;
        case kActionWalkForward:
        case kActionWalkBack: WalkStep(4.5f); return;
        case kActionLand: LandStep(); return;
        default: return;
    }
}

void Zimora::UpdateJump() {
    if (actionId == kActionFall) {
        if (gravity == 0.0f) gravity = 0.6f;
        ApplyGravity();
        if (!Landing()) AdvanceFrame();
        return;
    }
    if (sequenceIndex == 0) {
        StartFallIfUnsupported();
        if (!keepMomentum) ClearVelocity();
    } else {
        ApplyGravity();
        if (Landing()) return;
    }
    AdvanceFrame();
    if (EnteredSequence(1)) {
        speedX = actionId == kActionJumpUp ? 0.0f : actionId == kActionJumpForward ? 4.0f : -4.0f;
        speedY = 12.5f;
        gravity = 0.55f;
        keepMomentum = 0;
    }
}

// ---- Hit reactions ----------------------------------------------------------------

void Zimora::UpdateReaction() {
    switch (actionId) {
        case 71:
        case 145: UpdateTumble(); return;
        case 72:
            if (sequenceIndex == 1 && speedY < 2.0f) {
                NextSequence();
                return;
            }
            if (EnteredSequence(1)) SpawnCompanion(-1);
            ApplyGravity();
            if (HasLanded()) {
                KnockDown(2.0f);
                return;
            }
            AirWallRule(1.0f, true);
            AdvanceFrame();
            return;
        case 73:
        case 75:
        case 88: UpdateFlyingFall(); return;
        case 74:
            if (EnteredSequence(1)) SpawnCompanion(-1);
            if (sequenceIndex == 1 && speedY < 2.0f) {
                NextSequence();
                return;
            }
            if (GetWallSide() != 0 && speedX <= -15.0f) {
                SetAction(speedX <= -25.0f ? 76 : 78);
                return;
            }
            ApplyGravity();
            if (HasLanded())
                KnockDown(2.0f);
            else
                AdvanceFrame();
            return;
        default: UpdateWallSlam(); return;
    }
}

// 71 and 145: thrown up, slowing twice as fast while rising.
void Zimora::UpdateTumble() {
    if (EnteredSequence(1)) SpawnCompanion(-1);
    if (sequenceIndex == 1 && speedY < 2.0f) {
        NextSequence();
        return;
    }
    ApplyGravity();
    if (speedY > 0.0f) ApplyGravity();
    if (HasLanded()) {
        KnockDown(2.0f);
        return;
    }
    if (ActionVar0() > 0) --ActionVar0();
    AirWallRule(1.0f, false);
    AdvanceFrame();
}

// 73, 75 and 88 move only by the speeds they were given.
void Zimora::UpdateFlyingFall() {
    if (HasLanded()) {
        if (actionId == 88) {
            ActionVar0() = TruncTimes100(speedX);
            ActionVar1() = TruncTimes100(speedY);
            ClearVelocity();
            Land();
            SetAction(kActionFloorBounce);
            ShakeCamera(5.0f);
            PlaySystemSe(kImpactSe);
        } else {
            KnockDown(5.0f);
        }
        return;
    }
    if (actionId == 75 && GetWallSide() != 0 && speedX <= -15.0f) {
        SetAction(speedX <= -25.0f ? 76 : 78);
        return;
    }
    AdvanceFrame();
    if (EnteredSequence(1)) {
        SpawnCompanion(-1);
        if (speedY != 0.0f) {
            SelectSequence(speedX == 0.0f ? 3 : 2);
            return;
        }
    }
    if (actionId == 75) return;
    if (ActionVar0() > 0) --ActionVar0();
    AirWallRule(2.5f, false);
}

// 76, 77 and 78 (the wall) and 89 (the bounce off the ground).
void Zimora::UpdateWallSlam() {
    const int16_t id = actionId;
    const bool spinning = id == 77 || ((id == 76 || id == 89) && sequenceIndex >= 1);
    if (spinning) rotationZ -= id == 89 ? 40.0f : 30.0f;
    if (id != 89 || sequenceIndex >= 1) {
        ApplyGravity();
        if (HasLanded()) {
            if (id == 89) {
                ActionVar0() = TruncTimes100(speedX);
                ActionVar1() = TruncTimes100(speedY);
                ClearVelocity();
                Land();
                SetAction(kActionHardLanding);
                rotationZ = 0.0f;
                ShakeCamera(2.0f);
                ResetParameters();
                PlaySystemSe(kImpactSe);
            } else {
                SlamLanding(id == 76 ? 4.0f : 2.0f, id != 78);
            }
            return;
        }
    }
    if (id == 77 && EnteredSequence(1)) SpawnCompanion(-1);
    AdvanceFrame();
    if (!EnteredSequence(1)) return;
    if (id == 89) {
        speedX = static_cast<float>(ActionVar0()) * 0.0025f;
        speedY = -static_cast<float>(ActionVar1()) * 0.0025f;
        gravity = 0.25f;
        storedSpriteOffsets[0] = 0;
        storedSpriteOffsets[1] = 85;
        centreX = 0.0f;
        centreY = 85.0f;
    } else if (id != 77) {
        // The rebound off the wall.
        facing = static_cast<int8_t>(-facing);
        speedX = id == 76 ? -3.0f : -5.0f;
        speedY = id == 76 ? 10.0f : 3.0f;
        gravity = 0.5f;
        SpawnCompanion(-1);
    }
}

// ---- Getting up ---------------------------------------------------------------------

void Zimora::UpdateGetUp() {
    const int16_t id = actionId;
    if (EnteredSequence() && sequenceIndex == 0) {
        Spawn(kGetUpEffect, 0.0f, 0.0f, -1, {0.0f, 0.0f, 0.0f});
        Spawn(kGetUpEffect, 0.0f, 0.0f, -1, {0.0f, 0.0f, 6.0f});
    }
    if (frameIndex == 0 || frameIndex >= 22) StartFallIfUnsupported();
    if (AdvanceFrame()) {
        EndGetUp();
        return;
    }
    if (id != kActionGetUpInPlace) {
        if (EnteredFrame(9)) speedX = id == kActionGetUpForward ? 30.0f : -30.0f;
        if (EnteredFrame(10)) {
            speedX = 0.0f;
            Spawn(kGetUpEffect, 0.0f, 0.0f, -1, {0.0f, 0.0f, 3.0f});
        }
    } else if (EnteredFrame(10) && !hand.empty()) {
        const uint16_t card = hand.front().id;
        if (controlMode == kControlStoryCards && card >= 16 && card <= 19) {
            // The phase change puts her in the middle of the stage.
            SetAlpha(0);
            x = 640.0f;
            y = 200.0f;
            SetAction(750);
            facing = 1;
        } else {
            Spawn(kGetUpEffect, 0.0f, 0.0f, -1, {0.0f, 0.0f, 3.0f});
        }
    }
    if (EnteredFrame(23)) FaceOpponent();
}

// ---- Dashes ---------------------------------------------------------------------------

void Zimora::UpdateDash() {
    StartFallIfUnsupported();
    keepMomentum = 1;
    if (speedX > 8.0f) speedX = std::max(speedX - 0.5f, 8.0f);
    AdvanceFrame();
    if (EnteredFrame(0, 3)) {
        speedX = 11.0f;
        DashBurst(80.0f, 80.0f, facing);
    }
    if (sequenceIndex != 1) return;
    Dust(facing);
    const bool forward = facing * stickX > 0;
    if (stickY < 0) {
        SetAction(forward ? 212 : 211);
        return;
    }
    ++ActionVar0();
    if ((ActionVar0() > 5 && !forward) || ActionVar0() > 60) SetAction(204);
}

void Zimora::UpdateGuardCancelDash() {
    StartFallIfUnsupported();
    keepMomentum = 1;
    AdvanceFrame();
    if (EnteredFrame(0, 3)) {
        speedX = 5.5f;
        DashBurst(80.0f, 80.0f, facing);
    }
    if (sequenceIndex != 1) return;
    Dust(facing);
    ++ActionVar0();
    if ((ActionVar0() > 13 && facing * stickX <= 0) || ActionVar0() > 60) SetAction(204);
}

// 201 and its guard-cancel twin 224; a back dash against the wall behind
// her runs sequences 4 and 5 and comes out at the far edge of the stage.
void Zimora::UpdateBackDash() {
    const int8_t back = static_cast<int8_t>(-facing);
    if (sequenceIndex == 0 || sequenceIndex == 3) StartFallIfUnsupported();
    if (sequenceIndex == 3) speedX = std::min(speedX + 2.0f, 0.0f);
    if (!IsOnGround()) Dust(back);
    if (sequenceIndex <= 2) {
        ApplyGravity();
        if (HasLanded()) {
            speedY = 0.0f;
            gravity = 0.0f;
            Land();
            SelectSequence(3);
            return;
        }
    }
    if (actionId == kActionDashBack && sequenceIndex == 5 && actionTicks >= 10) {
        x = facing == 1 ? 1240.0f : 40.0f;
        Land();
        if (actionTicks == 70) {
            const float values[3] = {0.0f, 0.0f, 1.0f};
            SpawnObject(kBackDashBody, Ahead(200.0f), y + 70.0f, back, -1, values, 3);
        }
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        speedX = 0.0f;
        return;
    }
    if (EnteredSequence(1)) {
        speedX = -10.0f;
        speedY = 5.0f;
        gravity = 0.6f;
        DashBurst(0.0f, 80.0f, back);
    }
    if (actionId != kActionDashBack) return;
    if (EnteredSequence(4)) {
        SetAction(kActionStand);
        speedX = 0.0f;
    } else if (EnteredSequence(5)) {
        PlayCharacterSe(facing == 1 ? 4 : 5);
        Spawn(kBackDashBody, 0.0f, 0.0f, -1, {0.0f, 0.0f, 0.0f});
    }
}

void Zimora::UpdateAirDash() {
    const int16_t id = actionId;
    const bool forward = id == kActionAirDashForward || id == 226;
    ApplyGravity();
    if (Landing()) return;
    if (forward     ? (sequenceIndex == 1 || sequenceIndex == 2)
        : id == 225 ? frameIndex <= 7
                    : sequenceIndex <= 2)
        Dust(forward ? facing : static_cast<int8_t>(-facing));
    if (AdvanceFrame() && id >= 225) {
        SetAction(kActionFall);
        return;
    }
    if (forward) {
        if (EnteredFrame(0, 3)) {
            speedX = 9.0f;
            speedY = 5.0f;
            gravity = 0.45f;
            DashBurst(80.0f, 110.0f, facing);
        }
        if (EnteredFrame(2, 3)) TurnToOpponent();
        return;
    }
    if (EnteredFrame(0, id == 225 ? 2 : 1)) {
        speedX = -9.0f;
        speedY = 5.0f;
        gravity = 0.45f;
        DashBurst(0.0f, 120.0f, static_cast<int8_t>(-facing));
    }
    if (id == kActionAirDashBack && EnteredFrame(0, 9)) TurnToOpponent();
}

// ---- High jumps and flight ------------------------------------------------------------

void Zimora::UpdateHighJump() {
    if (sequenceIndex == 0) StartFallIfUnsupported();
    if (Landing()) return;
    if (IsOnGround() || speedY > 0.0f) grazeTimer = 2;
    if (sequenceIndex >= 1) speedY = std::max(speedY - gravity, -20.0f);
    if (sequenceIndex == 1 && speedY < 4.0f) SelectSequence(2);
    AdvanceFrame();
    if (!EnteredSequence(1)) return;
    switch (actionId) {
        case 208:
        case 220: Launch(0.0f, 20.0f, 0.65f); break;
        case 209:
        case 221: Launch(9.0f, 15.0f, 0.65f); break;
        case 210:
        case 222: Launch(-9.0f, 15.0f, 0.65f); break;
        case 211: Launch(1.0f, 18.5f, 0.65f); break;
        default: Launch(10.0f, 15.0f, 0.65f); break;
    }
    keepMomentum = 0;
    SpawnEffect(63, x, y, facing, 1);
}

void Zimora::UpdateFlight() {
    if (FlightEnded(kDashSe)) return;
    int16_t& target = ActionVar1();
    FlightTarget(target);
    if (sequenceIndex == 5 || sequenceIndex == 6) ApplyGravity();
    if (sequenceIndex >= 1 && sequenceIndex <= 4) {
        float& angle = ActionFloat1();
        float& speed = ActionFloat0();
        ActionVar3() = SaturateToInt16(ActionVar3() + 1);
        int32_t difference = target - TruncToInt32(angle);
        while (difference > 180) difference -= 360;
        while (difference < -180) difference += 360;
        ActionVar2() = static_cast<int16_t>(difference);
        const float turn = weather != 0 ? 1.0f : 3.0f;
        if (difference > 0) angle += turn;
        if (difference < 0) angle -= turn;
        speedX = CosDeg(angle) * speed;
        speedY = SinDeg(angle) * speed;
        if (y > 680.0f && speedY > 0.0f) speedY = 0.0f;
        speed = std::min(speed + 0.3f, 10.0f);
        ConsumeSpirit(weather != 0 ? 10 : 5, 1);
        FlightTurnSprite(angle);
        if (actionTicks % 5 == 1)
            SpawnEffect(125, Ahead(100.0f * CosDeg(angle)), y + 100.0f + 100.0f * SinDeg(angle),
                        facing, 1);
        if (spirit < 1 || (ActionVar3() > 10 && buttons[3] == 0)) {
            ResetParameters();
            const bool behind =
                opponent && ((facing == 1 && opponent->x < x) || (facing == -1 && opponent->x > x));
            const bool rightward = sequenceIndex <= 2;
            TurnToOpponent();
            SelectSequence(behind == rightward ? 6 : 5);
            return;
        }
    }
    if (HasLanded()) {
        Land();
        speedY = 0.0f;
        FlightTouchdown();
    }
}

}  // namespace dorna
