// Tulva's movement: standing, walking, jumps, getting up, dashes, high
// jumps, the steered flight and the guard cancels. The boost of spell card
// 607 keeps her immune to strikes while she dashes, hops and flies.
#include <algorithm>

#include "earlier/battle/ActionIds.h"
#include "earlier/battle/CharacterSetup.h"
#include "earlier/battle/FighterContent.h"
#include "earlier/fighters/tulva/Tulva.h"
#include "engine/MathUtil.h"

namespace dorna {

using namespace content;

namespace {

constexpr uint32_t kTulvaDashSe = 31;

// The launch speeds of a high jump.
struct TulvaHighJump {
    int16_t id;
    float vx, vy;
};
constexpr TulvaHighJump kTulvaHighJumps[] = {
    {208, 0.0f, 18.5f},  {209, 7.0f, 15.0f}, {221, 7.0f, 15.0f}, {210, -7.0f, 15.0f},
    {222, -7.0f, 15.0f}, {211, 2.0f, 17.5f}, {212, 8.0f, 15.0f}, {220, 0.0f, 18.5f},
};

float TulvaWrap180(float a) {
    while (a > 180.0f) a -= 360.0f;
    while (a < -180.0f) a += 360.0f;
    return a;
}

}  // namespace

bool Tulva::StartMovement() {
    switch (actionId) {
        case kActionWalkForward: speedX = 6.0f; return true;
        case kActionWalkBack: speedX = -5.0f; return true;
        case 214:
            ResetParameters();
            speedX = speedY = 0.0f;
            ActionCounter4() = 0;
            gravity = 0.6f;
            centreX = 0.0f;
            centreY = 95.0f;
            ActionValue() = 10.0f;
            ActionValue4() = 0.0f;
            return true;
        default: return false;
    }
}

void Tulva::Dust(int8_t f) {
    if (actionTicks % 5 == 0) DashDust(f);
}

void Tulva::DashFlash(float h, bool forward) { DashBurst(h, forward); }

bool Tulva::UpdateMovement() {
    const int16_t id = actionId;
    switch (id) {
        case kActionStand:
        case kActionCrouchDown:
        case kActionCrouch:
        case kActionStandUp:
            if (StartFallIfUnsupported()) return true;
            StanceStep();
            return true;
        case kActionWalkForward:
        case kActionWalkBack:
            if (StartFallIfUnsupported()) return true;
            speedX = id == kActionWalkForward ? 2.5f : -3.0f;
            AdvanceFrame();
            return true;
        case kActionJumpUp:
        case kActionJumpForward:
        case kActionJumpBack:
        case kActionFall: UpdateJump(); return true;
        case kActionLand:
            if (StartFallIfUnsupported()) return true;
            LandStep();
            return true;
        case kActionGetUpForward:
        case kActionGetUpBack:
        case kActionGetUpInPlace: UpdateGetUp(); return true;
        case kActionDashForward: UpdateDash(false); return true;
        case 223: UpdateDash(true); return true;
        case kActionDashBack: UpdateBackDash(false); return true;
        case 224: UpdateBackDash(true); return true;
        case kActionAirDashForward:
        case kActionAirDashBack:
        case 225:
        case 226: UpdateAirDash(); return true;
        case 204:
            if (StartFallIfUnsupported()) return true;
            BrakeForward(0.35f);
            if (AdvanceFrame()) {
                SetAction(kActionStand);
                keepMomentum = 0;
            }
            return true;
        case 208:
        case 209:
        case 210:
        case 211:
        case 212:
        case 220:
        case 221:
        case 222: UpdateHighJump(); return true;
        case 214: UpdateFlight(); return true;
        case 215:
            if (StartFallIfUnsupported()) return true;
            BrakeToZero(0.75f);
            if (AdvanceFrame()) SetAction(kActionStand);
            return true;
        default: return false;
    }
}

// ---- Jumps and getting up -------------------------------------------------------

void Tulva::UpdateJump() {
    const int16_t id = actionId;
    bool landed = false;
    if (JumpHead(landed)) {
        if (landed) {
            SetAction(kActionLand);
            Settle();
        }
        return;
    }
    AdvanceFrame();
    if (id == kActionFall || !EnteredSequence(1)) return;
    speedX = id == kActionJumpUp ? 0.0f : id == kActionJumpForward ? 3.5f : -3.5f;
    speedY = id == kActionJumpUp ? 12.0f : 11.0f;
    gravity = 0.35f;
    keepMomentum = 0;
}

void Tulva::UpdateGetUp() {
    if (actionId == kActionGetUpInPlace) {
        if (StartFallIfUnsupported()) return;
        if (AdvanceFrame()) {
            EndGetUp();
            return;
        }
        if (FrameOf(0, 5)) FaceOpponent();
        return;
    }
    if (sequenceIndex == 0 || sequenceIndex == 2) {
        if (StartFallIfUnsupported()) return;
    } else if (sequenceIndex == 1 && actionTicks > 39) {
        ClearVelocity();
        SelectSequence(2);
    }
    if (AdvanceFrame()) {
        EndGetUp();
        return;
    }
    if (EnteredSequence(1)) speedX = actionId == kActionGetUpForward ? 14.5f : -14.5f;
    if (FrameOf(2, 3)) FaceOpponent();
}

// ---- Dashes -----------------------------------------------------------------------

void Tulva::UpdateDash(bool guardCancel) {
    Boost();
    if (StartFallIfUnsupported()) return;
    keepMomentum = 1;
    AdvanceFrame();
    if (FrameOf(0, 2)) {
        speedX = guardCancel ? 4.25f : 8.5f;
        DashFlash(80.0f, true);
    }
    if (sequenceIndex != 1) return;
    Dust(facing);
    if (!guardCancel && stickY < 0) {
        SetAction(facing * stickX > 0 ? 212 : 211);
        return;
    }
    ++ActionCounter();
    if ((facing * stickX < 1 && ActionCounter() > (guardCancel ? 11 : 1)) || ActionCounter() > 45)
        SetAction(204);
}

void Tulva::UpdateBackDash(bool guardCancel) {
    if (sequenceIndex < 3) Boost();
    if (sequenceIndex == 0 || sequenceIndex == 3) {
        if (StartFallIfUnsupported()) return;
    }
    if (sequenceIndex == 3) speedX = std::min(speedX + 1.0f, 0.0f);
    if (!IsOnGround()) Dust(static_cast<int8_t>(-facing));
    if (sequenceIndex < 3) {
        if (guardCancel) {
            if (sequenceIndex >= 1) speedY -= 0.5f;
        } else {
            ApplyGravity();
        }
        if (LandIntoSequence(3)) return;
    }
    if (StandStillWhenDone()) return;
    if (!EnteredSequence(1)) return;
    ++ActionCounter();
    speedX = -8.5f;
    speedY = 4.0f;
    if (!guardCancel) gravity = 0.5f;
    DashFlash(80.0f, false);
}

void Tulva::UpdateAirDash() {
    const int16_t id = actionId;
    ApplyGravity();
    if (HasLanded()) {
        Land();
        return;
    }
    Boost();
    const bool forward = id == kActionAirDashForward || id == 226;
    if (id == kActionAirDashForward && (sequenceIndex == 1 || sequenceIndex == 2)) Dust(facing);
    if (id == kActionAirDashBack && sequenceIndex < 3) Dust(static_cast<int8_t>(-facing));
    if (id == 225 && frameIndex <= 7) Dust(static_cast<int8_t>(-facing));
    if (id == 226 && sequenceIndex == 2) Dust(facing);
    if (AdvanceFrame()) {
        if (id == 225 || id == 226) SetAction(kActionFall);
        return;
    }
    const bool takeOff = id <= kActionAirDashBack ? FrameOf(0, 2) : EnteredSequence(1);
    if (takeOff) {
        if (id != 225) ActionCounter() = 0;
        if (id == 225) {
            Launch(-7.5f, 3.5f, 0.45f);
        } else {
            Launch(forward ? 9.0f : -9.0f, 3.0f, 0.35f);
        }
        DashFlash(forward ? 110.0f : 120.0f, forward);
    }
    if (id != 225 && EnteredSequence(2)) TurnToOpponent();
}

// ---- High jumps -----------------------------------------------------------------

void Tulva::UpdateHighJump() {
    const TulvaHighJump* jump = nullptr;
    for (const TulvaHighJump& j : kTulvaHighJumps)
        if (j.id == actionId) jump = &j;
    if (!jump) return;
    if (sequenceIndex == 0 && StartFallIfUnsupported()) return;
    if (HasLanded()) {
        Land();
        return;
    }
    if (IsOnGround() || speedY > 0.0f) {
        Boost();
        grazeTimer = 2;
    }
    if (sequenceIndex > 0) speedY = std::max(speedY - gravity, -20.0f);
    if (sequenceIndex == 1 && speedY < 4.0f) SelectSequence(2);
    AdvanceFrame();
    if (!EnteredSequence(1)) return;
    speedX = jump->vx;
    speedY = jump->vy;
    gravity = 0.5f;
    keepMomentum = 0;
    SpawnEffect(63, x, y, facing, 1);
}

// ---- Flight -----------------------------------------------------------------------

void Tulva::UpdateFlight() {
    float& angle = FlightAngle();
    if (AdvanceFrame()) {
        SetAction(kActionFall);
        return;
    }
    if (EnteredSequence(1)) {
        PlaySystemSe(kTulvaDashSe);
        if (angle >= 135.0f || angle <= -135.0f) {
            SelectSequence(6);
            return;
        }
        if (angle > 45.0f || angle < -45.0f) {
            SelectSequence(4);
            return;
        }
    }
    if (EnteredSequence(9)) SelectSequence(5);
    if (EnteredSequence(10) || EnteredSequence(11)) {
        SetAction(kActionFall);
        return;
    }
    int16_t& target = ActionCounter2();
    FlightTarget(target);
    const int16_t s = sequenceIndex;
    if (s >= 9 && s <= 11)
        ApplyGravity();
    else
        Boost();
    if (s >= 1 && s <= 8) {
        ++ActionCounter4();
        const float difference = TulvaWrap180(static_cast<float>(target - TruncToInt32(angle)));
        ActionCounter3() = static_cast<int16_t>(difference);
        angle = TulvaWrap180(angle);
        const float turn = weather == 0 ? 3.0f : 2.5f;
        if (ActionCounter3() > 0)
            angle += std::min(turn, static_cast<float>(ActionCounter3()));
        else if (ActionCounter3() < 0)
            angle -= std::min(turn, static_cast<float>(-ActionCounter3()));
        speedX = CosDeg(angle) * ActionValue();
        speedY = SinDeg(angle) * ActionValue();
        if (y > 680.0f && speedY > 0.0f) speedY = 0.0f;
        ConsumeSpirit(weather == 0 ? 4 : 8, 1);
        const float size = std::abs(angle);
        if ((s == 1 || s == 2) && size > 60.0f) {
            SelectSequence(3);
            return;
        }
        if (s == 4 || s == 5) {
            if (size <= 45.0f) {
                SelectSequence(1);
                return;
            }
            if (size >= 135.0f) {
                SelectSequence(6);
                return;
            }
        }
        if ((s == 6 || s == 7) && size < 120.0f) {
            SelectSequence(8);
            return;
        }
        if (spirit < 1 || (buttons[kD] == 0 && ActionCounter4() > 10)) {
            const int8_t before = facing;
            FaceOpponent();
            if (facing != before) speedX = -speedX;
            const int16_t frame = frameIndex;
            if (s <= 3) SelectSequence(9);
            if (s == 4 || s == 5) SelectSequence(10);
            if (s >= 6) SelectSequence(11);
            if (s == 3 || s == 8) SetFrame(frame);
            return;
        }
    }
    FlightLands(8);
}

}  // namespace dorna
