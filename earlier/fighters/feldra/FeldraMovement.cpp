// Feldra's movement: standing, walking, jumps, getting up, the dashes and
// their guard-cancel forms, high jumps, the flight and its landing.
#include <algorithm>

#include "common/battle/JumpSteps.h"
#include "common/battle/Saturate.h"
#include "earlier/fighters/feldra/Feldra.h"
#include "engine/MathUtil.h"

namespace dorna {

using namespace content;

namespace {

// Into -180..180.
int32_t Wrap180(int32_t d) {
    d %= 360;
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

}  // namespace

bool Feldra::UpdateMovement() {
    const int16_t id = actionId;
    if (id <= kActionLand) {
        if (id >= kActionJumpUp && id <= kActionJumpBack)
            UpdateJump();
        else
            UpdateStanding();
        return true;
    }
    if (id >= kActionGetUpForward && id <= kActionGetUpInPlace) {
        UpdateGetUp();
        return true;
    }
    // The high jumps 208..212 and the guard cancels that jump, 220..222.
    if ((id >= 208 && id <= 212) || (id >= 220 && id <= 222)) {
        UpdateHighJump();
        return true;
    }
    switch (id) {
        case kActionDashForward: UpdateDash(5, true); return true;
        case 223: UpdateDash(15, false); return true;
        case kActionDashBack:
        case 224: UpdateBackDash(); return true;
        case 204: DashStopStep(0.5f); return true;
        case kActionAirDashForward:
        case kActionAirDashBack:
        case 225:
        case 226: UpdateAirDash(); return true;
        case 214: UpdateFlight(); return true;
        case 215: BrakeStopStep(0.75f); return true;
        default: return false;
    }
}

void Feldra::UpdateStanding() {
    if (actionId == kActionFall) {
        if (gravity == 0.0f) gravity = 0.6f;
        FallAndLand();
        if (actionId == kActionFall) AdvanceFrame();
        return;
    }
    StartFallIfUnsupported();
    if (StanceStep()) return;
    if (actionId == kActionLand)
        LandStep();
    else
        WalkStep(4.0f);
}

void Feldra::UpdateJump() {
    if (!battle_steps::JumpTakingOff(*this) && FallAndLand()) return;
    AdvanceFrame();
    if (EnteredSequence(1)) {
        speedX = actionId == kActionJumpUp ? 0.0f : actionId == kActionJumpForward ? 4.0f : -4.0f;
        speedY = 12.0f;
        gravity = 0.4f;
        keepMomentum = 0;
    }
}

void Feldra::UpdateGetUp() {
    const bool roll = actionId != kActionGetUpInPlace;
    if (roll) {
        if (sequenceIndex == 0 || sequenceIndex == 3) StartFallIfUnsupported();
        if (sequenceIndex < 3) {
            ApplyGravity();
            if (HasLanded()) {
                y = GetGroundHeight();
                ClearVelocity();
                SelectSequence(3);
            }
        }
    } else {
        StartFallIfUnsupported();
    }
    if (AdvanceFrame()) {
        if (controlMode == kControlStoryCards) {
            SetAction(kActionStoryStand);
            meleeInvulnerable = 3;
            bulletInvulnerable = 3;
        } else if (roll) {
            SetAction(kActionStand);
        } else {
            SetAction(kActionCrouch);
            if (stickY > 0) SetAction(kActionCrouchDown);
        }
        return;
    }
    if (roll && EnteredSequence(1)) {
        speedY = 8.0f;
        speedX = actionId == kActionGetUpForward ? 11.5f : -11.5f;
        gravity = 0.5f;
    }
    const bool turn = roll ? FreshFrameOf(3, 2) : FreshFrameOf(0, 3);
    if (turn && opponent) {
        if (opponent->x < x) facing = -1;
        if (opponent->x > x) facing = 1;
    }
}

// The forward dash and the guard cancel's: the run settles to 6; without forward held it stops
// after `shortLimit` updates, after 60 in any case.
void Feldra::UpdateDash(int16_t shortLimit, bool highJumps) {
    StartFallIfUnsupported();
    keepMomentum = 1;
    if (speedX > 6.0f) speedX = std::max(speedX - 0.5f, 6.0f);
    if (sequenceIndex == 1) {
        DashDust(false);
        if (highJumps && stickY < 0) {
            SetAction(facing * stickX > 0 ? 212 : 211);
            return;
        }
        ++ActionVar0();
        const bool forward = facing * stickX > 0;
        if ((ActionVar0() > shortLimit && !forward) || ActionVar0() > 60) {
            SetAction(204);
            return;
        }
    }
    AdvanceFrame();
    if (EnteredSequence(1)) {
        speedX = highJumps ? 15.0f : 7.5f;
        DashBurst(80.0f, 80.0f, 80.0f, false);
    }
}

void Feldra::UpdateBackDash() {
    if (sequenceIndex == 0 || sequenceIndex == 4) StartFallIfUnsupported();
    if (!IsOnGround()) DashDust(true);
    if (sequenceIndex < 4) {
        ApplyGravity();
        if (HasLanded()) {
            Land();
            SelectSequence(4);
        }
    }
    if (AdvanceFrame()) {
        // Back on her feet, still.
        SetAction(kActionStand);
        speedX = 0.0f;
    } else if (EnteredSequence(1)) {
        speedX = -10.0f;
        speedY = 2.0f;
        gravity = 0.2f;
        DashBurst(0.0f, 80.0f, 80.0f, true);
    }
}

void Feldra::UpdateAirDash() {
    const int16_t id = actionId;
    const bool forward = id == kActionAirDashForward || id == 226;
    ApplyGravity();
    if (HasLanded()) {
        ClearVelocity();
        y = GetGroundHeight();
        SetAction(kActionLand);
        return;
    }
    const int16_t s = sequenceIndex;
    const bool dust = forward ? (s == 1 || s == 2) : id == kActionAirDashBack ? s <= 1 : s <= 2;
    if (dust) DashDust(!forward);
    if (AdvanceFrame()) {
        if (id == 225 || id == 226) SetAction(kActionFall);
        return;
    }
    if (forward && EnteredSequence(1)) {
        ActionVar0() = 0;
        speedX = 7.5f;
        speedY = 3.5f;
        gravity = 0.45f;
        DashBurst(80.0f, 110.0f, 110.0f, false);
    }
    if (!forward && FreshFrameOf(0, 1)) {
        speedX = -7.5f;
        speedY = 3.5f;
        gravity = 0.45f;
        DashBurst(0.0f, 120.0f, 120.0f, true);
    }
    const bool turn = forward                    ? FreshFrameOf(2, 5)
                      : id == kActionAirDashBack ? FreshFrameOf(1, 2)
                                                 : FreshFrameOf(0, 9);
    if (turn) TurnToOpponent();
}

void Feldra::UpdateHighJump() {
    bool launch = false;
    if (HighJumpStep(launch) || !launch) return;
    switch (actionId) {
        case 208:
        case 220:
            speedX = 0.0f;
            speedY = 18.5f;
            gravity = 0.55f;
            break;
        case 211:
            speedX = 2.0f;
            speedY = 18.5f;
            gravity = 0.55f;
            break;
        case 210:
        case 222:
            speedX = -10.0f;
            speedY = 13.5f;
            gravity = 0.5f;
            break;
        default:
            speedX = 10.0f;
            speedY = 13.5f;
            gravity = 0.5f;
            break;
    }
    keepMomentum = 0;
    SpawnEffect(63, x, y, facing, 1);
}

void Feldra::UpdateFlight() {
    float& angle = ActionFloat1();
    if (TwelvePoseFlightEntry(angle, 31)) return;
    int16_t& target = ActionVar1();
    FlightTarget(target);
    const int16_t s = sequenceIndex;
    if (s >= 9 && s <= 11) ApplyGravity();
    bool ended = false;
    if (s >= 1 && s <= 8) {
        ++ActionVar3();
        ActionVar2() = SaturateToInt16(Wrap180(target - TruncToInt32(angle)));
        while (angle > 180.0f) angle -= 360.0f;
        while (angle < -180.0f) angle += 360.0f;
        const float turn = weather != 0 ? 5.0f : 6.0f;
        if (ActionVar2() > 0) angle += turn;
        if (ActionVar2() < 0) angle -= turn;
        speedX = CosDeg(angle) * ActionFloat0();
        speedY = SinDeg(angle) * ActionFloat0();
        if (y > 680.0f && speedY > 0.0f) speedY = 0.0f;
        ConsumeSpirit(weather != 0 ? 8 : 4, 1);
        const float a = std::fabs(angle);
        if ((s == 1 || s == 2) && a > 60.0f) SelectSequence(3);
        if (s == 4 || s == 5) {
            if (a <= 45.0f) SelectSequence(1);
            if (a > 135.0f) SelectSequence(6);
        }
        if ((s == 6 || s == 7) && a <= 120.0f) SelectSequence(8);
        const bool end = buttons[kD] != 0 ? spirit < 1 : (ActionVar3() > 10 || spirit < 1);
        if (end) {
            ended = true;
            TurnToOpponent();
            const int16_t now = sequenceIndex;
            const int16_t frame = frameIndex;
            if (now == 1 || now == 2) {
                SelectSequence(9);
            } else if (now == 3 || now == 8) {
                ActionVar0() = frame;
                SelectSequence(now == 3 ? 9 : 11);
                SetFrame(ActionVar0());
            } else if (now == 4 || now == 5) {
                SelectSequence(10);
            } else {
                SelectSequence(11);
            }
        }
    }
    if (!ended) FlightLands(8);
}

}  // namespace dorna
