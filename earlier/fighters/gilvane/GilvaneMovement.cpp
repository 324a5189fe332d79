// Gilvane's movement: standing, walking, jumps, landing recoveries, the
// dashes, high jumps, flight, air dashes and the guard cancels.
#include <algorithm>

#include "earlier/battle/ActionIds.h"
#include "earlier/battle/FighterContent.h"
#include "earlier/fighters/gilvane/Gilvane.h"
#include "engine/MathUtil.h"

namespace dorna {

using content::In;

namespace {

constexpr uint32_t kDashSe = 31;

}  // namespace

bool Gilvane::UpdateMovement() {
    const int16_t id = actionId;
    if (id <= kActionStandUp) {
        UpdateStill();
        return true;
    }
    switch (id) {
        case kActionWalkForward:
        case kActionWalkBack:
            StartFallIfUnsupported();
            WalkStep(4.0f);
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
        case kActionGetUpInPlace: UpdateRecovery(); return true;
        case kActionDashForward:
        case 223: UpdateDash(); return true;
        case kActionAirDashForward:
        case kActionAirDashBack:
        case 225:
        case 226: UpdateAirDash(); return true;
        case kActionDashBack:
        case 224: UpdateBackDash(); return true;
        case 204:
            StartFallIfUnsupported();
            BrakeToZero(0.5f);
            if (speedX == 0.0f) keepMomentum = 0;
            if (AdvanceFrame()) {
                SetAction(kActionStand);
                keepMomentum = 0;
            }
            return true;
        case 214: UpdateFlight(); return true;
        case 215: BrakeStopStep(0.5f); return true;
        default: break;
    }
    if (In(id, 208, 212) || In(id, 220, 222)) {
        UpdateHighJump();
        return true;
    }
    return false;
}

// ---- Shared steps -------------------------------------------------------------

bool Gilvane::LandInto(int16_t action) {
    if (!HasLanded()) return false;
    SetAction(action);
    Land();
    ClearVelocity();
    return true;
}

// With momentum the speed runs down (at 0 she stands still and loses it);
// without, she stands still at once.
void Gilvane::Brake(float d) {
    if (!keepMomentum) {
        ClearVelocity();
        return;
    }
    BrakeToZero(d);
    if (speedX == 0.0f) {
        ClearVelocity();
        keepMomentum = 0;
    }
}

// Dust behind a dash every 5 ticks; the height is drawn first.
void Gilvane::Dust(int8_t f) {
    if (actionTicks % 5 != 0) return;
    const float up = static_cast<float>(RandomUInt32() % 200);
    const float back = static_cast<float>(RandomUInt32() % 100);
    SpawnEffect(124, x + 50.0f - back, y + up, f, 1);
}

void Gilvane::DashBurst(float dx125, float dy, int8_t f) {
    SpawnEffect(125, x + dx125 * static_cast<float>(f), y + dy, f, 1);
    SpawnEffect(126, x, y + dy, f, 1);
    PlaySystemSe(kDashSe);
}

// ---- Standing, walking, jumps -------------------------------------------------

void Gilvane::UpdateStill() {
    StartFallIfUnsupported();
    if ((actionId == kActionStand || actionId == kActionCrouch) && speedX == 0.0f) keepMomentum = 0;
    Brake(0.5f);
    if (actionId == kActionCrouchDown || actionId == kActionStandUp)
        CrouchTurnStep();
    else
        AdvanceFrame();
}

void Gilvane::UpdateJump() {
    if (actionId == kActionFall) {
        if (gravity == 0.0f) gravity = 0.6f;
        ApplyGravity();
    } else if (sequenceIndex == 0) {
        StartFallIfUnsupported();
        if (!keepMomentum) ClearVelocity();
    } else {
        ApplyGravity();
    }
    if ((actionId == kActionFall || sequenceIndex != 0) && LandInto(kActionLand)) return;
    if (actionId != kActionFall && sequenceIndex == 1 && speedY < 4.0f) NextSequence();
    AdvanceFrame();
    if (actionId != kActionFall && EnteredSequence(1)) {
        speedX = actionId == kActionJumpUp ? 0.0f : actionId == kActionJumpForward ? 3.0f : -4.0f;
        speedY = 13.0f;
        gravity = 0.4f;
        keepMomentum = 0;
    }
}

// The landing recoveries: she turns to the opponent near their end; the
// card-driven control takes over at once after them.
void Gilvane::UpdateRecovery() {
    StartFallIfUnsupported();
    if (AdvanceFrame()) {
        EndGetUp();
        return;
    }
    if (!EnteredFrame(actionId == kActionGetUpInPlace ? 5 : 6) || !opponent) return;
    if (opponent->x < x) facing = -1;
    if (opponent->x > x) facing = 1;
    if (actionId != kActionGetUpInPlace) speedX = 0.0f;
}

// ---- Dashes -------------------------------------------------------------------

// The forward dash (200) and the guard-cancel dash (223): the run ends into
// the dash stop, 200 also into a high jump with the stick up.
void Gilvane::UpdateDash() {
    const bool guardCancel = actionId == 223;
    StartFallIfUnsupported();
    keepMomentum = 1;
    if (sequenceIndex == 1) {
        Dust(facing);
        const bool forward = facing * stickX > 0;
        if (!guardCancel && stickY < 0) {
            SetAction(forward ? 212 : 211);
            return;
        }
        ++ActionCounter1();
        if ((ActionCounter1() >= (guardCancel ? 15 : 5) && !forward) || ActionCounter1() >= 60) {
            SetAction(204);
            return;
        }
    }
    AdvanceFrame();
    if (EnteredSequence(1)) {
        speedX = guardCancel ? 6.0f : 8.5f;
        Effect(125, 80.0f, 80.0f);
        Effect(126, 0.0f, 80.0f);
        PlaySystemSe(kDashSe);
    }
}

// The back dashes (201, 224): a hop that lands into a braked slide.
void Gilvane::UpdateBackDash() {
    const int8_t back = static_cast<int8_t>(-facing);
    if (sequenceIndex == 2) {
        StartFallIfUnsupported();
        speedX = std::min(speedX + 2.0f, 0.0f);
    }
    if (!IsOnGround()) Dust(back);
    if (sequenceIndex <= 1) {
        ApplyGravity();
        if (HasLanded()) {
            ClearVelocity();
            Land();
            SelectSequence(2);
        }
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (EnteredFrame(0, 1)) {
        Launch(-10.0f, 3.0f, 0.3f);
        DashBurst(0.0f, 80.0f, back);
    }
}

// ---- High jumps ---------------------------------------------------------------

void Gilvane::UpdateHighJump() {
    const int16_t s = sequenceIndex;
    if (s == 0) StartFallIfUnsupported();
    if (LandInto(kActionLand)) return;
    // Shots only graze her while she takes off and rises.
    if (speedY > 0.0f || IsOnGround()) grazeTimer = 2;
    if (s >= 1) speedY = std::max(speedY - gravity, -20.0f);
    if (s == 1 && speedY < 4.0f) SelectSequence(2);
    AdvanceFrame();
    if (!EnteredSequence(1)) return;
    switch (actionId) {
        case 208:
        case 220: Launch(0.0f, 19.0f, 0.6f); break;
        case 210:
        case 222: Launch(-8.5f, 15.0f, 0.6f); break;
        case 211: Launch(2.0f, 19.0f, 0.6f); break;
        default: Launch(8.5f, 15.0f, 0.6f); break;  // 209, 212, 221
    }
    keepMomentum = 0;
    SpawnEffect(63, x, y, facing, 1);
}

// ---- Flight -------------------------------------------------------------------

namespace {

// The target angle of the stick relative to the facing; `keep` when it is
// centred.
int16_t StickAngle(int32_t forward, int32_t stickY, int16_t keep) {
    const int32_t h = forward > 0 ? 1 : forward < 0 ? -1 : 0;
    if (stickY > 0) return static_cast<int16_t>(h > 0 ? -45 : h < 0 ? -135 : -90);
    if (stickY < 0) return static_cast<int16_t>(h > 0 ? 45 : h < 0 ? 135 : 90);
    if (h > 0) return 0;
    if (h < 0) return 180;
    return keep;
}

float Wrap180(float a) {
    if (a > 180.0f) return a - 360.0f;
    if (a < -180.0f) return a + 360.0f;
    return a;
}

}  // namespace

void Gilvane::UpdateFlight() {
    float& angle = ActionValue2();
    if (TwelvePoseFlightEntry(angle, kDashSe)) return;
    ActionCounter2() = StickAngle(facing * stickX, stickY, ActionCounter2());
    const int16_t s = sequenceIndex;
    if (s >= 9 && s <= 11) ApplyGravity();
    if (s >= 1 && s <= 8) {
        ++ActionCounter4();
        const float toTarget = Wrap180(static_cast<float>(ActionCounter2() - TruncToInt32(angle)));
        ActionCounter3() = static_cast<int16_t>(toTarget);
        angle = Wrap180(angle);
        const float turn = weather == 0 ? 5.0f : 4.0f;
        if (ActionCounter3() > 0)
            angle += std::min(turn, static_cast<float>(ActionCounter3()));
        else if (ActionCounter3() < 0)
            angle -= std::min(turn, static_cast<float>(-ActionCounter3()));
        speedX = CosDeg(angle) * ActionValue1();
        speedY = SinDeg(angle) * ActionValue1();
        if (y > 680.0f && speedY > 0.0f) speedY = 0.0f;
        ConsumeSpirit(weather == 0 ? 4 : 8, 1);
        if ((s == 1 || s == 2) && (angle > 60.0f || angle < -60.0f)) SelectSequence(3);
        if (s == 4 || s == 5) {
            if (angle >= -45.0f && angle <= 45.0f)
                SelectSequence(1);
            else if (angle >= 135.0f || angle <= -135.0f)
                SelectSequence(6);
        }
        if ((s == 6 || s == 7) && angle > -120.0f && angle < 120.0f) SelectSequence(8);
        if ((buttons[content::kD] == 0 && ActionCounter4() > 10) || spirit <= 0) {
            TurnToOpponent();
            const int16_t now = sequenceIndex;
            const int16_t frame = frameIndex;
            if (now <= 3) SelectSequence(9);
            if (now == 4 || now == 5) SelectSequence(10);
            if (now >= 6) SelectSequence(11);
            if (now == 3 || now == 8) SetFrame(frame);
        }
    }
    if (HasLanded()) {
        Land();
        speedY = 0.0f;
        gravity = 0.0f;
        if (sequenceIndex >= 9) {
            SetAction(kActionLand);
            ClearVelocity();
        } else {
            ResetParameters();
            SetAction(215);
        }
    }
}

// ---- Air dashes and air guard cancels -----------------------------------------

void Gilvane::UpdateAirDash() {
    const int16_t id = actionId;
    const bool backward = id == kActionAirDashBack || id == 225;
    const int8_t f = backward ? static_cast<int8_t>(-facing) : facing;
    const int16_t s = sequenceIndex;
    if (id != 225 || s >= 1) ApplyGravity();
    if (LandInto(kActionLand)) return;
    const bool dust = id == kActionAirDashForward ? (s == 1 || s == 2)
                      : id == kActionAirDashBack  ? s <= 2
                      : id == 225                 ? s >= 2
                                                  : s == 1;
    if (dust) Dust(f);
    if (AdvanceFrame()) {
        if (id == 225) SetAction(kActionFall);
        return;
    }
    const bool takeOff = id == kActionAirDashForward ? EnteredFrame(0, 2)
                         : id == kActionAirDashBack  ? EnteredFrame(0, 1)
                                                     : EnteredSequence(1);
    if (takeOff) {
        if (id == 226) ActionCounter1() = 0;
        switch (id) {
            case kActionAirDashForward:
            case 226: Launch(8.0f, 3.0f, 0.4f); break;
            case kActionAirDashBack: Launch(-8.0f, 3.0f, 0.4f); break;
            default: Launch(-11.0f, 4.0f, 0.5f); break;  // 225
        }
        DashBurst(backward ? 0.0f : 80.0f, backward ? 120.0f : 110.0f, f);
    }
    if (id != 225 && EnteredSequence(2)) TurnToOpponent();
}

}  // namespace dorna
