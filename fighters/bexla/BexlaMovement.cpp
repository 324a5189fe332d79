// Bexla's movement actions below 300 (standing, walking, jumps, landing,
// rolls, dashes, high jumps, flight) and the knock-down reactions she plays
// herself.
#include <algorithm>

#include "battle/ActionTable.h"
#include "battle/EffectSeam.h"
#include "common/battle/Saturate.h"
#include "common/fighters/bexla/BexlaSteps.h"
#include "engine/MathUtil.h"
#include "fighters/bexla/Bexla.h"
#include "fighters/bexla/BexlaData.h"

using namespace bexla;

namespace {

constexpr uint32_t kLandingSe = 22;
constexpr uint32_t kDashSe = 31;

}  // namespace

// ---- Shared steps ------------------------------------------------------------

void Bexla::Burst(float height, bool backward) {
    if (backward) {
        const int8_t back = static_cast<int8_t>(-facing);
        SpawnEffect(125, x, y + height, back, 1);
        SpawnEffect(126, x, y + height, back, 1);
    } else {
        SpawnEffect(125, x + facing * 80.0f, y + height, facing, 1);
        SpawnEffect(126, x, y + height, facing, 1);
    }
    PlaySystemSe(kDashSe);
}

void Bexla::StoreLanding() {
    // Whole speeds times 100; extreme speeds saturate instead of wrapping.
    actionWork1 = TruncToInt16(static_cast<float>(TruncToInt32(speedX)) * 100.0f);
    actionWork2 = TruncToInt16(static_cast<float>(TruncToInt32(speedY)) * 100.0f);
    ClearVelocity();
}

void Bexla::WeatherCut() {
    if (weather != 18) return;
    if (int32_t* timer = g_battleEffectSeam.weatherTimer)
        *timer = TruncToInt32(static_cast<float>(*timer) * 0.75f);
}

void Bexla::SoftLand(float shake) {
    StoreLanding();
    y = GetGroundHeight();
    SetAction(97);
    ShakeCamera(shake);
    PlaySystemSe(kLandingSe);
}

void Bexla::HardLand(bool weatherCut, float shake) {
    if (weatherCut) WeatherCut();
    StoreLanding();
    y = GetGroundHeight();
    SetAction(89);
    ShakeCamera(shake);
    PlaySystemSe(kLandingSe);
}

void Bexla::TouchGround(float softShake) {
    if (hardKnockdown)
        HardLand(true, 5.0f);
    else
        SoftLand(softShake);
}

void Bexla::WallDrag(float step, float push) {
    if (GetWallSide() == 0 || speedX >= 0.0f) return;
    speedX = std::min(speedX + step, 0.0f);
    if (meleeHit) carrySpeed = push;
}

void Bexla::SpawnReactionObject() {
    if (reactionObjectOut != 0) return;
    reactionObjectOut = 1;
    SpawnObject(951, x, y, facing, 1, nullptr, 0);
}

// ---- Action starts -----------------------------------------------------------

// Bexla's numbers for the framework's plain movement steps.
constexpr CharacterEx::PlainMovement kPlain = {kWalkSpeed,      kWalkSpeed,  kJumpSpeedX[1],
                                               -kJumpSpeedX[2], kJumpSpeedY, kJumpGravity,
                                               0.75f,           0.75f,       false};

bool Bexla::StartMovement() {
    if (StartPlainMovement(kPlain)) return true;
    switch (actionId) {
        case 214:
        case 217:
            if (actionId == 217) ResetParameters();
            StartFlightAtRest(kFlightSpeed);
            return true;
        case 70:
        case 71:
        case 72:
        case 73:
        case 74:
        case 75:
        case 76:
        case 77:
        case 78:
        case 88:
        case 89:
        case 145:
        case 149: StartKnockDown(); return true;
        default: return false;
    }
}

void Bexla::StartKnockDown() {
    auto motion = [this] { groundAwareMovement = snapToGround = 1; };
    auto knockBack = [this](float g) {
        speedX = -knockBackX;
        speedY = knockBackY;
        gravity = g;
    };
    auto impacts = [this] {
        for (int i = 0; i < 5; ++i) SpawnEffect(201, x, y + 100.0f, facing, 1);
    };
    auto restPivot = [this] {
        downOffsetX = 0;
        downOffsetY = 85;
        centreX = downOffsetX;
        centreY = downOffsetY;
    };
    switch (actionId) {
        case 70:
            motion();
            knockBack(0.8f);
            actionWork1 = speedX > 0.0f ? 1 : speedX < 0.0f ? -1 : 0;
            break;
        case 71:
            knockBack(0.5f);
            actionWork1 = 7;
            motion();
            break;
        case 72:
            motion();
            knockBack(1.3f);
            break;
        case 73:
        case 88:
            knockBack(0.8f);
            actionWork1 = 7;
            motion();
            break;
        case 74:
        case 75:
            knockBack(0.8f);
            motion();
            break;
        case 76:
            motion();
            AdvanceWeatherForecast();
            impacts();
            ++actionWork1;
            hitStop = 5;
            restPivot();
            WallSlamEffects();
            ClearVelocity();
            ShakeCamera(6.0f);
            PlaySystemSe(kLandingSe);
            break;
        case 77:
            motion();
            knockBack(0.8f);
            restPivot();
            break;
        case 78:
            motion();
            AdvanceWeatherForecast();
            impacts();
            WallSlamStop();
            break;
        case 89:
            motion();
            AdvanceWeatherForecast();
            impacts();
            SpawnReactionObject();
            SpawnEffect(58, x, 0.0f, facing, -1);
            break;
        case 145:
            speedX = -10.0f;
            speedY = 14.0f;
            actionWork1 = 7;
            gravity = 0.5f;
            motion();
            break;
        case 149:
            motion();
            centreX = downOffsetX;
            centreY = downOffsetY;
            Launch(-3.0f, 17.5f, 0.5f);
            return;  // keeps its rotation
        default: return;
    }
    rotationZ = 0.0f;
}

// ---- Per tick ------------------------------------------------------------------
// StartFallIfUnsupported may put a fall in place mid-tick; as the rules
// have it, the rest of the tick runs on with the fall's fields.

bool Bexla::UpdateMovement() {
    static constexpr ActionRow<Bexla> kRows[] = {
        {0, 3, &Bexla::UpdateStandCrouch},   {217, 217, &Bexla::UpdateFlight},
        {71, 78, &Bexla::UpdateKnockDown},   {88, 89, &Bexla::UpdateKnockDown},
        {145, 145, &Bexla::UpdateKnockDown}, {149, 149, &Bexla::UpdateKnockDown},
    };
    return RunPlainMovement(kPlain) || RunActionRow(*this, kRows) || RunStandardMovementRows(*this);
}

void Bexla::UpdateStandCrouch() { StanceStep(SlideEnd::OnReachingZero, false); }

void Bexla::UpdateGetUp() {
    const int16_t id = actionId;
    if (id != 199) {
        if ((sequenceIndex == 0 && frameIndex < 3) || sequenceIndex == 2) StartFallIfUnsupported();
        if (sequenceIndex < 2) speedY -= gravity;
        if (LandIntoSequence(2)) return;
    } else {
        StartFallIfUnsupported();
    }
    if (AdvanceFrame()) {
        EndGetUp();
        return;
    }
    if (sequenceIndex == 2 && EnteredFrame(id == 199 ? 2 : 4)) FaceOpponent();
    if (id != 199 && sequenceIndex == 0 && EnteredFrame(3)) {
        speedY = 4.5f;
        speedX = id == 197 ? 12.5f : -12.5f;
        gravity = 0.35f;
    }
}

void Bexla::UpdateForwardDash() {
    const int16_t id = actionId;
    StartFallIfUnsupported();
    keepMomentum = 1;
    if (id == 200 && speedX > 8.0f) speedX = std::max(speedX - 0.5f, 8.0f);
    AdvanceFrame();
    if (sequenceIndex == 1) {
        DashDust(facing);
        const bool forward = facing * stickX > 0;
        if (id == 200 && stickY < 0) {
            SetAction(forward ? 212 : 211);
            return;
        }
        ++actionWork1;
        if ((!forward && actionWork1 > (id == 200 ? 5 : 12)) || actionWork1 > 45) {
            SetAction(204);
            return;
        }
    }
    if (sequenceIndex == 0 && EnteredFrame(3)) {
        SetHorizontalSpeedScaled(id == 200 ? 15.5f : 7.5f);
        if (id == 223) ++actionWork1;
        Burst(80.0f, false);
    }
}

void Bexla::UpdateBackDash() {
    const int16_t id = actionId;
    const int16_t seq = sequenceIndex;
    if (seq == 0 || seq == 3) {
        StartFallIfUnsupported();
    }
    if (seq == 1 || seq == 2) speedY -= 0.5f;  // fixed, not the gravity
    if (seq == 3) speedX = std::min(speedX + (id == 201 ? 3.0f : 2.0f), 0.0f);
    if (!IsStandingOnGround()) DashDust(static_cast<int8_t>(-facing));
    if (HasLanded() && sequenceIndex < 3) {
        speedY = 0.0f;
        if (id == 201) gravity = 0.0f;
        y = GetGroundHeight();
        SelectSequence(3);
        return;
    }
    if (AdvanceIntoStand()) return;
    if (EnteredSequence(1) && (id == 201 || actionWork1 == 0)) {
        if (id == 224) actionWork1 = 1;
        SetHorizontalSpeedScaled(-14.0f);
        speedY = 4.0f;
        Burst(80.0f, true);
    }
}

void Bexla::UpdateAirDash() {
    const int16_t id = actionId;
    const bool backward = id == 203 || id == 225;
    const int8_t particleFacing = backward ? static_cast<int8_t>(-facing) : facing;
    auto forwardTakeOff = [this] {
        actionWork1 = 0;
        SetHorizontalSpeedScaled(10.0f);
        speedY = 4.0f;
        gravity = 0.45f;
        Burst(110.0f, false);
    };
    auto backTakeOff = [this] {
        SetHorizontalSpeedScaled(-10.0f);
        speedY = 4.0f;
        gravity = 0.45f;
        Burst(120.0f, true);
    };
    if (id == 203 && sequenceIndex == 0 && actionTicks == 0 && frameIndex == 0 && frameTimer == 0)
        backTakeOff();
    if (id != 225 || sequenceIndex > 0) speedY -= gravity;
    if (HasLanded()) {
        SettleOnGround();
        SetAction(kActionLand);
        return;
    }
    const int16_t particleSequence = id == 202 || id == 203 ? 1 : 2;
    if (sequenceIndex == particleSequence) DashDust(particleFacing);
    const bool ended = AdvanceFrame();
    if (id == 225 || id == 226) {
        if (ended) {
            SetAction(9);
            return;
        }
        if (EnteredSequence(1)) {
            if (id == 226)
                forwardTakeOff();
            else
                backTakeOff();
        }
        if (id == 226 && EnteredSequence(3)) TurnToOpponent();
        return;
    }
    if (id == 202 && sequenceIndex == 0 && EnteredFrame(3)) forwardTakeOff();
    if (EnteredSequence(2)) TurnToOpponent();
}

void Bexla::UpdateHighJump() {
    const int16_t id = actionId;
    if (sequenceIndex == 0) {
        StartFallIfUnsupported();
    }
    if (LandOnceLanded()) return;
    if (IsStandingOnGround() || speedY > 0.0f) grazeTimer = 2;
    if (sequenceIndex > 0) speedY = std::max(speedY - gravity, kHighJumpMaxFall);
    if (sequenceIndex == 1) {
        const bool particles = id == 208 || id == 211 || id >= 220;
        if (particles) DashDust(facing, kHighJumpParticleEffect);
        if (id != 211 && id != 212 && speedY < 4.0f) SelectSequence(2);
    }
    AdvanceFrame();
    if (EnteredSequence(1)) {
        const TakeOff t = kHighJumpTakeOff[id >= 220 ? id - 220 : id - 208];
        SetHorizontalSpeedScaled(t.vx);
        speedY = t.vy;
        gravity = kHighJumpGravity;
        keepMomentum = 0;
        SpawnEffect(63, x, y, facing, 1);
    }
}

void Bexla::UpdateFlight() {
    const int16_t id = actionId;
    const bool toward = id == 217;
    if (AdvanceFrame() || EnteredSequence(6)) {
        SetAction(9);
        return;
    }
    if (EnteredSequence(1)) PlaySystemSe(kDashSe);

    int16_t& targetAngle = actionWork2;
    if (!toward) {
        FlightHeadingFromStick();
    } else if (target) {
        targetAngle = TruncToInt16(Atan2Deg(target->y + 100.0f - y, facing * (target->x - x)));
    }

    const int16_t seq = sequenceIndex;
    if (seq == 5 || seq == 6) speedY -= gravity;
    if (seq >= 1 && seq <= 4) {
        float& angle = flightAngle;
        float& speed = floatWork1;
        TurnFlight(targetAngle, kFlightTurn[toward ? 1 : 0][weather == 0 ? 0 : 1]);
        speedX = CosDeg(angle) * speed;
        speedY = SinDeg(angle) * speed;
        if (y > kFlightCeiling && speedY > 0.0f) speedY = 0.0f;
        speed = std::min(speed + kFlightAcceleration, kFlightSpeed);
        if (weather == 0)
            ConsumeSpirit(5, 1);
        else if (!toward)
            ConsumeSpirit(10, 1);
        else
            ConsumeSpirit(15, 60);
        ShowFlightHeading(angle);
        if ((buttons[3] == 0 && actionWork4 > (toward ? 20 : 10)) || spirit <= 0) {
            ResetParameters();
            const bool behind = target && (facing == 1 ? target->x < x : target->x > x);
            auto turn = [this] {
                facing = static_cast<int8_t>(-facing);
                speedX = -speedX;
            };
            if (sequenceIndex == 1 || sequenceIndex == 2) {
                if (!behind) {
                    SelectSequence(5);
                } else {
                    turn();
                    SelectSequence(6);
                }
            } else if (behind) {
                turn();
                SelectSequence(5);
            } else {
                SelectSequence(6);
            }
            return;
        }
    }
    if (HasLanded()) {
        y = GetGroundHeight();
        speedY = 0.0f;
        if (toward) gravity = 0.0f;
        FlightTouchdown(sequenceIndex < 5);
    }
}

void Bexla::UpdateKnockDown() {
    const int16_t id = actionId;
    const bool firstTickInOne =
        sequenceIndex == 1 && actionTicks == 0 && frameIndex == 0 && frameTimer == 0;
    auto trip = [this] { return sequenceIndex == 1 && speedY < 2.0f; };
    auto lieDown = [this](float landY, float shake) {
        PlaySystemSe(kLandingSe);
        StoreLanding();
        y = landY;
        SetAction(97);
        rotationZ = 0.0f;
        ShakeCamera(shake);
        ResetParameters();
    };
    auto wallTests = [this] {
        const int32_t side = GetWallSide();
        if (side != 0 && (speedX <= -25.0f || hardKnockdown)) {
            WeatherCut();
            SetAction(76);
            return true;
        }
        if (side != 0 && speedX <= -15.0f) {
            SetAction(78);
            return true;
        }
        return false;
    };
    auto chooseFallSequence = [this] {
        SpawnReactionObject();
        if (speedY != 0.0f) {
            SelectSequence(speedX == 0.0f ? 3 : 2);
            return true;
        }
        return false;
    };
    switch (id) {
        case 71:
            if (firstTickInOne) SpawnReactionObject();
            if (trip()) {
                NextSequence();
                return;
            }
            speedY -= gravity;
            if (speedY > 0.0f) speedY -= gravity;
            if (HasLanded()) {
                TouchGround(2.0f);
                return;
            }
            if (actionWork1 > 0) --actionWork1;
            WallDrag(1.0f, -2.0f * actionWork1);
            AdvanceFrame();
            return;
        case 72:
            if (trip()) NextSequence();
            speedY -= gravity;
            if (HasLanded()) {
                TouchGround(2.0f);
                return;
            }
            WallDrag(1.0f, speedX);
            AdvanceFrame();
            return;
        case 73:
        case 88:
            if (HasLanded()) {
                if (id == 88)
                    HardLand(false, 5.0f);
                else
                    TouchGround(5.0f);
                return;
            }
            AdvanceFrame();
            if (EnteredSequence(1) && chooseFallSequence()) return;
            if (actionWork1 > 0) --actionWork1;
            WallDrag(2.5f, -2.0f * actionWork1);
            return;
        case 74:
            if (firstTickInOne) SpawnReactionObject();
            if (trip()) {
                NextSequence();
                return;
            }
            if (wallTests()) return;
            speedY -= gravity;
            if (HasLanded()) {
                TouchGround(2.0f);
                return;
            }
            AdvanceFrame();
            return;
        case 75:
            if (HasLanded()) {
                TouchGround(5.0f);
                return;
            }
            if (wallTests()) return;
            AdvanceFrame();
            if (EnteredSequence(1)) chooseFallSequence();
            return;
        case 76:
        case 78:
            if (id == 76 && sequenceIndex > 0) rotationZ -= 30.0f;
            speedY -= gravity;
            if (HasLanded()) {
                if (id == 76) {
                    lieDown(0.0f, 2.0f);
                } else {
                    PlaySystemSe(kLandingSe);
                    StoreLanding();
                    y = 0.0f;
                    SetAction(97);
                    ShakeCamera(2.0f);
                }
                return;
            }
            if (WallRebound(*this, id)) SpawnReactionObject();
            return;
        case 77:
            rotationZ -= 30.0f;
            speedY -= gravity;
            if (HasLanded()) {
                if (hardKnockdown) {
                    WeatherCut();
                    PlaySystemSe(kLandingSe);
                    StoreLanding();
                    y = GetGroundHeight();
                    SetAction(89);
                    rotationZ = 0.0f;
                    ShakeCamera(4.0f);
                    ResetParameters();
                } else {
                    lieDown(GetGroundHeight(), 2.0f);
                }
                return;
            }
            if (firstTickInOne) SpawnReactionObject();
            AdvanceFrame();
            return;
        case 89:
            if (sequenceIndex > 0) {
                rotationZ -= 40.0f;
                speedY -= gravity;
                if (HasLanded()) {
                    StoreLanding();
                    y = GetGroundHeight();
                    SetAction(97);
                    rotationZ = 0.0f;
                    ShakeCamera(2.0f);
                    ResetParameters();
                    PlaySystemSe(kLandingSe);
                    return;
                }
            }
            AdvanceFrame();
            if (EnteredSequence(1)) {
                speedX = actionWork1 * 0.0025f;
                speedY = -actionWork2 * 0.0025f;
                gravity = 0.25f;
                downOffsetX = 0;
                downOffsetY = 85;
                centreX = downOffsetX;
                centreY = downOffsetY;
            }
            return;
        case 145:
            if (firstTickInOne) SpawnReactionObject();
            if (trip()) NextSequence();
            speedY -= gravity;
            if (HasLanded()) {
                SoftLand(2.0f);
                return;
            }
            if (AdvanceFrame()) SelectSequence(5);
            return;
        case 149:
            rotationZ -= 30.0f;
            speedY -= speedY > 0.0f ? gravity : gravity * 0.25f;
            if (HasLanded()) {
                lieDown(0.0f, 2.0f);
                return;
            }
            if (firstTickInOne) SpawnReactionObject();
            AdvanceFrame();
            return;
        default: return;
    }
}
