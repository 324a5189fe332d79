// Bexla's movement: standing, walking, jumps, her own hit reactions with the
// knock-down object, getting up, dashes, high jumps, flight and the guard
// cancels.
#include <algorithm>

#include "common/battle/Saturate.h"
#include "common/fighters/bexla/BexlaSteps.h"
#include "earlier/fighters/bexla/Bexla.h"
#include "engine/MathUtil.h"

namespace dorna {

namespace {

constexpr int16_t kDownObject = 951;
constexpr uint32_t kImpactSe = 22;
constexpr uint32_t kDashSe = 31;

int16_t TruncTimes100(float v) {
    return SaturateToInt16(static_cast<int64_t>(TruncToInt32(v)) * 100);
}

}  // namespace

void Bexla::SpawnDownObject() {
    if (downObjectActive != 0) return;
    downObjectActive = 1;
    SpawnObject(kDownObject, x, y, facing, 1, nullptr, 0);
}

bool Bexla::UpdateMovement() {
    const int16_t id = actionId;
    if (id <= kActionLand) {
        if (id >= kActionJumpUp && id <= kActionFall)
            UpdateJump();
        else
            UpdateStanding();
        return true;
    }
    if ((id >= 71 && id <= 78) || id == kActionWallBounce || id == kActionFloorBounce || id == 145)
        return UpdateReaction();
    switch (id) {
        case kActionGetUpForward:
        case kActionGetUpBack:
        case kActionGetUpInPlace: UpdateRecovery(); return true;
        case kActionDashForward: UpdateDash(); return true;
        case kActionDashBack: UpdateBackDash(3.0f, false); return true;
        case kActionAirDashForward:
        case kActionAirDashBack:
        case 225:
        case 226: UpdateAirDash(); return true;
        case 204: DashStopStep(0.75f); return true;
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
        case 224: UpdateBackDash(2.0f, true); return true;
        default: return false;
    }
}

// ---- Standing, walking, jumps -------------------------------------------------

void Bexla::UpdateStanding() {
    StartFallIfUnsupported();
    if (StanceStep()) return;
    switch (actionId) {
        case kActionWalkForward:
        case kActionWalkBack: WalkStep(4.5f); return;
        case kActionLand: LandStep(); return;
        default: return;
    }
}

void Bexla::UpdateJump() {
    if (actionId == kActionFall) {
        if (gravity == 0.0f) gravity = 0.6f;
        ApplyGravity();
        if (HasLanded())
            LandTo10();
        else
            AdvanceFrame();
        return;
    }
    if (sequenceIndex == 0) {
        StartFallIfUnsupported();
        if (!keepMomentum) ClearVelocity();
    } else {
        ApplyGravity();
        if (HasLanded()) {
            LandTo10();
            return;
        }
    }
    AdvanceFrame();
    if (EnteredSequence(1)) {
        speedX = actionId == kActionJumpUp ? 0.0f : actionId == kActionJumpForward ? 4.0f : -4.0f;
        speedY = 15.0f;
        gravity = 0.55f;
        keepMomentum = 0;
    }
}

// ---- Hit reactions ----------------------------------------------------------------

void Bexla::DownLanding(int16_t next, float shake, bool sound) {
    ActionCounter() = TruncTimes100(speedX);
    ActionCounter2() = TruncTimes100(speedY);
    ClearVelocity();
    Land();
    SetAction(next);
    ShakeCamera(shake);
    if (sound) PlaySystemSe(kImpactSe);
}

bool Bexla::UpdateReaction() {
    const int16_t id = actionId;
    auto countDown = [this] {
        if (ActionCounter() > 0) --ActionCounter();
    };
    // Running into sequence 1: the object, and a tumble still in flight
    // takes the flying pose (2) or the falling one (3).
    auto intoFlight = [this] {
        if (!EnteredSequence(1)) return false;
        SpawnDownObject();
        if (speedY == 0.0f) return false;
        SelectSequence(speedX != 0.0f ? 2 : 3);
        return true;
    };
    auto wallImpact = [this] {
        if (GetWallSide() == 0) return false;
        if (speedX <= -25.0f) {
            SetAction(76);
            return true;
        }
        if (speedX <= -15.0f) {
            SetAction(kActionLastAirReaction);
            return true;
        }
        return false;
    };
    auto spinLanding = [this](float shake) {
        if (!HasLanded()) return false;
        PlaySystemSe(kImpactSe);
        DownLanding(kActionHardLanding, shake, false);
        rotationZ = 0.0f;
        ResetParameters();
        return true;
    };
    switch (id) {
        case kActionAirTumble:
        case 145:
        case 72:
        case 74: {
            if (id != 72 && EnteredSequence(1)) SpawnDownObject();
            if (sequenceIndex == 1 && speedY < 2.0f) {
                NextSequence();
                return true;
            }
            if (id == 74 && wallImpact()) return true;
            ApplyGravity();
            if (id != 72 && id != 74 && speedY > 0.0f) ApplyGravity();
            if (HasLanded()) {
                DownLanding(kActionHardLanding, 2.0f, true);
                return true;
            }
            // At a wall the attacker is pushed away: with this speed after
            // the step (72), or with the counter x -2.
            if (id == 72) {
                AirWallRule(1.0f, true);
            } else if (id != 74) {
                countDown();
                AirWallRule(1.0f, false);
            }
            AdvanceFrame();
            return true;
        }
        case 73:
        case kActionWallBounce:
            if (HasLanded()) {
                DownLanding(id == 73 ? kActionHardLanding : kActionFloorBounce, 5.0f, true);
                return true;
            }
            AdvanceFrame();
            if (intoFlight()) return true;
            countDown();
            AirWallRule(2.5f, false);
            return true;
        case 75:
            if (HasLanded()) {
                DownLanding(kActionHardLanding, 5.0f, true);
                return true;
            }
            if (wallImpact()) return true;
            AdvanceFrame();
            intoFlight();
            return true;
        case 76:
        case kActionLastAirReaction:
            if (id == 76 && sequenceIndex >= 1) rotationZ -= 30.0f;
            ApplyGravity();
            if (id == 76 ? spinLanding(4.0f) : HasLanded()) {
                if (id != 76) {
                    PlaySystemSe(kImpactSe);
                    DownLanding(kActionHardLanding, 2.0f, false);
                }
                return true;
            }
            if (WallRebound(*this, id)) SpawnDownObject();
            return true;
        case 77:
            rotationZ -= 30.0f;
            ApplyGravity();
            if (spinLanding(2.0f)) return true;
            if (EnteredSequence(1)) SpawnDownObject();
            AdvanceFrame();
            return true;
        case kActionFloorBounce:
            if (sequenceIndex >= 1) {
                rotationZ -= 40.0f;
                ApplyGravity();
                if (HasLanded()) {
                    DownLanding(kActionHardLanding, 2.0f, true);
                    rotationZ = 0.0f;
                    ResetParameters();
                    return true;
                }
            }
            AdvanceFrame();
            if (EnteredSequence(1)) {
                // The bounce keeps a quarter of the stored landing speed.
                speedX = static_cast<float>(ActionCounter()) * 0.0025f;
                speedY = -static_cast<float>(ActionCounter2()) * 0.0025f;
                gravity = 0.25f;
                storedSpriteOffsets[0] = 0;
                storedSpriteOffsets[1] = 85;
                TakeStoredSpriteOffsets();
            }
            return true;
        default: return false;
    }
}

// ---- Getting up -----------------------------------------------------------------------

void Bexla::UpdateRecovery() {
    if (actionId == kActionGetUpInPlace) {
        StartFallIfUnsupported();
        if (AdvanceFrame()) {
            EndGetUp();
            return;
        }
        if (EnteredFrame(2, 2)) FaceOpponent();
        return;
    }
    if ((sequenceIndex == 0 && frameIndex <= 2) || sequenceIndex == 2) StartFallIfUnsupported();
    if (sequenceIndex <= 1) ApplyGravity();
    if (HasLanded()) {
        Land();
        ClearVelocity();
        SelectSequence(2);
        return;
    }
    if (AdvanceFrame()) {
        EndGetUp();
        return;
    }
    if (EnteredFrame(2, 4)) FaceOpponent();
    if (EnteredFrame(0, 3)) {
        speedY = 4.5f;
        speedX = actionId == kActionGetUpForward ? 12.5f : -12.5f;
        gravity = 0.35f;
    }
}

// ---- Dashes ---------------------------------------------------------------------------

void Bexla::DashSparks(int32_t effect, int8_t f) {
    if (actionTicks % 5 != 0) return;
    const uint32_t r1 = RandomUInt32();
    const uint32_t r2 = RandomUInt32();
    SpawnEffect(effect, x + 50.0f - static_cast<float>(r2 % 100), y + static_cast<float>(r1 % 200),
                f, 1);
}

void Bexla::UpdateDash() {
    StartFallIfUnsupported();
    keepMomentum = 1;
    if (speedX > 8.0f) speedX = std::max(speedX - 0.5f, 8.0f);
    AdvanceFrame();
    if (sequenceIndex == 1) {
        DashSparks(124, facing);
        if (stickY < 0) {
            SetAction(facing * stickX > 0 ? kActionLastHighJump : 211);
            return;
        }
        ++ActionCounter();
        if ((facing * stickX <= 0 && ActionCounter() > 5) || ActionCounter() > 45) {
            SetAction(204);
            return;
        }
    }
    if (EnteredFrame(0, 3)) {
        speedX = 15.5f;
        Effect(125, 80.0f, 80.0f, facing);
        SpawnEffect(126, x, y + 80.0f, facing, 1);
        PlaySystemSe(kDashSe);
    }
}

void Bexla::UpdateGuardCancelDash() {
    StartFallIfUnsupported();
    keepMomentum = 1;
    AdvanceFrame();
    if (sequenceIndex == 1) {
        DashSparks(124, facing);
        ++ActionCounter();
        if ((facing * stickX <= 0 && ActionCounter() > 12) || ActionCounter() > 45) {
            SetAction(204);
            return;
        }
    }
    if (EnteredFrame(0, 3)) {
        speedX = 7.5f;
        ++ActionCounter();
        Effect(125, 80.0f, 80.0f, facing);
        SpawnEffect(126, x, y + 80.0f, facing, 1);
        PlaySystemSe(kDashSe);
    }
}

void Bexla::UpdateBackDash(float recovery, bool guardCancel) {
    const int8_t back = static_cast<int8_t>(-facing);
    if (sequenceIndex == 0 || sequenceIndex == 3) StartFallIfUnsupported();
    if (sequenceIndex == 1 || sequenceIndex == 2) speedY -= 0.5f;
    if (sequenceIndex == 3) speedX = std::min(speedX + recovery, 0.0f);
    if (!IsOnGround()) DashSparks(124, back);
    if (HasLanded() && sequenceIndex < 3) {
        speedY = 0.0f;
        if (!guardCancel) gravity = 0.0f;
        Land();
        SelectSequence(3);
        return;
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        speedX = 0.0f;
        return;
    }
    if (!EnteredSequence(1)) return;
    if (guardCancel) {
        // The guard-cancel dash pushes off once.
        if (ActionCounter() != 0) return;
        ActionCounter() = 1;
    }
    speedX = -14.0f;
    speedY = 4.0f;
    SpawnEffect(125, x, y + 80.0f, back, 1);
    SpawnEffect(126, x, y + 80.0f, back, 1);
    PlaySystemSe(kDashSe);
}

void Bexla::UpdateAirDash() {
    const int16_t id = actionId;
    const bool backward = id == kActionAirDashBack || id == 225;
    const int8_t sparkFacing = backward ? static_cast<int8_t>(-facing) : facing;
    // The guard-cancel air dashes push off when sequence 1 begins and fly
    // in sequence 2.
    const bool guardCancel = id >= 225;
    const int16_t flySequence = guardCancel ? 2 : 1;
    auto pushOff = [this](bool back, float height) {
        speedX = back ? -10.0f : 10.0f;
        speedY = 4.0f;
        gravity = 0.45f;
        const int8_t f = back ? static_cast<int8_t>(-facing) : facing;
        if (back) {
            SpawnEffect(125, x, y + height, f, 1);
        } else {
            ActionCounter() = 0;
            Effect(125, 80.0f, height, f);
        }
        SpawnEffect(126, x, y + height, f, 1);
        PlaySystemSe(kDashSe);
    };
    if (id == kActionAirDashBack && EnteredSequence(0)) pushOff(true, 120.0f);
    if (id != 225 || sequenceIndex >= 1) ApplyGravity();
    if (HasLanded()) {
        LandTo10();
        return;
    }
    if (sequenceIndex == flySequence) DashSparks(124, sparkFacing);
    if (AdvanceFrame() && guardCancel) {
        SetAction(kActionFall);
        return;
    }
    if (id == kActionAirDashForward && EnteredFrame(0, 3)) pushOff(false, 110.0f);
    if (guardCancel && EnteredSequence(1)) pushOff(backward, backward ? 120.0f : 110.0f);
    const int16_t turnSequence = id == 226 ? 3 : 2;
    if (id != 225 && EnteredSequence(turnSequence)) TurnToOpponent();
}

// ---- High jumps and flight ---------------------------------------------------------------

void Bexla::UpdateHighJump() {
    const int16_t id = actionId;
    if (sequenceIndex == 0) StartFallIfUnsupported();
    if (HasLanded()) {
        LandTo10();
        return;
    }
    if (IsOnGround() || speedY > 0.0f) grazeTimer = 2;
    if (sequenceIndex >= 1) speedY = std::max(speedY - gravity, -20.0f);
    const bool sparks = id == 208 || id == 211 || id >= 220;
    const bool topsOut = id != 211 && id != kActionLastHighJump;
    if (sequenceIndex == 1) {
        if (sparks) DashSparks(123, facing);
        if (topsOut && speedY < 4.0f) SelectSequence(2);
    }
    AdvanceFrame();
    if (!EnteredSequence(1)) return;
    keepMomentum = 0;
    SpawnEffect(63, x, y, facing, 1);
    gravity = 0.65f;
    switch (id) {
        case 208:
        case 220:
            speedX = 0.0f;
            speedY = 20.0f;
            break;
        case 209:
        case 221:
            speedX = 8.0f;
            speedY = 17.5f;
            break;
        case 210:
        case 222:
            speedX = -8.0f;
            speedY = 17.5f;
            break;
        default:
            speedX = id == 211 ? 3.0f : 9.0f;
            speedY = 15.0f;
            break;
    }
}

void Bexla::UpdateFlight() {
    if (FlightEnded(kDashSe) || FlightSteerStep(3.0f, 1.0f, 10.0f)) return;
    if (HasLanded()) {
        Land();
        speedY = 0.0f;
        FlightTouchdown();
    }
}

}  // namespace dorna
