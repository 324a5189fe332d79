// Kessin's movement: standing, walking, jumps, the landing recoveries, the
// dashes, air dashes, high jumps and flight.
#include <algorithm>

#include "earlier/battle/ActionIds.h"
#include "earlier/battle/FighterContent.h"
#include "earlier/fighters/kessin/Kessin.h"

namespace dorna {

using content::In;

namespace {

constexpr uint32_t kDashSe = 31;

}  // namespace

bool Kessin::StartMovement() {
    switch (actionId) {
        case kActionWalkForward: speedX = 4.0f; return true;
        case kActionWalkBack: speedX = -4.0f; return true;
        case 214:
            speedX = speedY = 0.0f;
            gravity = 0.6f;
            ActionCounter4() = 0;
            centreX = 0.0f;
            centreY = 95.0f;
            ActionValue1() = 14.5f;
            ActionValue5() = 0.0f;
            return true;
        default: return false;
    }
}

bool Kessin::UpdateMovement() {
    const int16_t id = actionId;
    if (id <= kActionStandUp) {
        StartFallIfUnsupported();
        StanceStep();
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
        case kActionDashBack:
        case 224: UpdateBackDash(); return true;
        case 204: DashStopStep(0.75f); return true;
        case kActionAirDashForward:
        case kActionAirDashBack:
        case 225:
        case 226: UpdateAirDash(); return true;
        case 214: UpdateFlight(); return true;
        case 215: BrakeStopStep(0.75f); return true;
        default: break;
    }
    if (In(id, 208, 212) || In(id, 220, 222)) {
        UpdateHighJump();
        return true;
    }
    return false;
}

// Dust behind a dash every 5 updates; the across offset is drawn first.
void Kessin::Dust(int8_t f) {
    if (actionTicks % 5 != 0) return;
    const float back = static_cast<float>(RandomUInt32() % 100);
    const float up = static_cast<float>(RandomUInt32() % 200);
    SpawnEffect(124, x + 50.0f - back, y + up, f, 1);
}

void Kessin::DashBurst(float dx125, float dy125, float dy126, int8_t f) {
    SpawnEffect(125, x + dx125 * static_cast<float>(f), y + dy125, f, 1);
    SpawnEffect(126, x, y + dy126, f, 1);
    PlaySystemSe(kDashSe);
}

void Kessin::UpdateJump() {
    if (actionId == kActionFall) {
        if (gravity == 0.0f) gravity = 0.6f;
        ApplyGravity();
        if (LandInto(kActionLand)) return;
        AdvanceFrame();
        return;
    }
    if (sequenceIndex == 0) {
        StartFallIfUnsupported();
        if (!keepMomentum) ClearVelocity();
    } else {
        ApplyGravity();
        if (LandInto(kActionLand)) return;
    }
    AdvanceFrame();
    if (EnteredSequence(1)) {
        const float across[] = {0.0f, 6.5f, -6.5f};
        Launch(across[actionId - kActionJumpUp], 16.0f, 0.8f);
        keepMomentum = 0;
    }
}

// The landing recoveries; the card-driven control takes over at once after
// them.
void Kessin::UpdateRecovery() {
    const bool roll = actionId != kActionGetUpInPlace;
    const int16_t s = sequenceIndex;
    if (!roll || s == 0 || s == 3) StartFallIfUnsupported();
    if (roll && s <= 2) {
        ApplyGravity();
        if (HasLanded()) {
            Land();
            ClearVelocity();
            SelectSequence(3);
            return;
        }
    }
    if (AdvanceFrame()) {
        if (controlMode == kControlStoryCards) {
            SetAction(kActionStoryStand);
            meleeInvulnerable = bulletInvulnerable = 3;
        } else {
            SetAction(kActionStand);
            if (stickY > 0) SetAction(kActionCrouchDown);
        }
        return;
    }
    if ((roll ? EnteredFrame(3, 2) : EnteredFrame(0, 6)) && opponent) {
        if (opponent->x < x) facing = -1;
        if (opponent->x > x) facing = 1;
    }
    if (roll && EnteredSequence(1))
        Launch(actionId == kActionGetUpForward ? 13.5f : -13.5f, 8.0f, 0.5f);
}

// The forward dash (200) and the short dash (223): the run ends into the
// brake, 200 also into a high jump with the stick up.
void Kessin::UpdateDash() {
    const bool shortDash = actionId == 223;
    StartFallIfUnsupported();
    keepMomentum = 1;
    if (!shortDash) SetAfterimages(3, 4, 0xFFFF00);
    AdvanceFrame();
    if (sequenceIndex == 1) {
        Dust(facing);
        const bool forward = facing * stickX >= 1;
        if (!shortDash && stickY < 0) {
            SetAction(forward ? 212 : 211);
            return;
        }
        ++ActionCounter1();
        if ((!forward && ActionCounter1() > (shortDash ? 15 : 5)) || ActionCounter1() > 60) {
            SetAction(204);
            return;
        }
    }
    if (EnteredSequence(1)) {
        speedX = shortDash ? 7.5f : 15.0f;
        DashBurst(30.0f, 80.0f, 80.0f, facing);
    }
}

// The back dash (201) slides; the back hop (224) lands into a braked slide.
void Kessin::UpdateBackDash() {
    const int8_t back = static_cast<int8_t>(-facing);
    if (actionId == kActionDashBack) {
        StartFallIfUnsupported();
        speedX = std::min(speedX + 1.75f, 0.0f);
        Dust(back);
        if (AdvanceFrame()) {
            SetAction(kActionStand);
            speedX = 0.0f;
            return;
        }
        if (EnteredFrame(1)) {
            speedX = -25.0f;
            DashBurst(0.0f, 80.0f, 80.0f, back);
        }
        return;
    }
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 3) StartFallIfUnsupported();
    if (s == 3) speedX = std::min(speedX + 2.0f, 0.0f);
    if (!IsOnGround()) Dust(back);
    if (s <= 2) {
        ApplyGravity();
        if (HasLanded()) {
            speedY = gravity = 0.0f;
            Land();
            SelectSequence(3);
            return;
        }
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        speedX = 0.0f;
        return;
    }
    if (EnteredSequence(1)) {
        Launch(-15.0f, 5.0f, 0.75f);
        DashBurst(0.0f, 80.0f, 80.0f, back);
    }
}

// The air dashes: 202 and 226 forward, 203 and 225 back; the second forms
// fall at the end of their animation.
void Kessin::UpdateAirDash() {
    const int16_t id = actionId;
    const bool backward = id == kActionAirDashBack || id == 225;
    const int8_t f = backward ? static_cast<int8_t>(-facing) : facing;
    ApplyGravity();
    if (HasLanded()) {
        ClearVelocity();
        Land();
        SetAction(kActionLand);
        return;
    }
    const int16_t s = sequenceIndex;
    if (backward ? s <= 2 : (s == 1 || s == 2)) Dust(f);
    if (AdvanceFrame()) {
        if (id == 225 || id == 226) SetAction(kActionFall);
        return;
    }
    if (!backward && EnteredFrame(0, 1)) {
        if (id == 226) ActionCounter1() = 0;
        Launch(10.0f, 5.0f, 0.5f);
        DashBurst(80.0f, 110.0f, 110.0f, f);
    }
    if (backward && EnteredSequence(1)) {
        Launch(-10.0f, 5.0f, 0.5f);
        DashBurst(0.0f, 120.0f, 120.0f, f);
    }
    if (EnteredSequence(2)) TurnToOpponent();
}

void Kessin::UpdateHighJump() {
    const int16_t s = sequenceIndex;
    if (s == 0) StartFallIfUnsupported();
    if (LandInto(kActionLand)) return;
    // Shots only graze Kessin while it takes off and rises.
    if (IsOnGround() || speedY > 0.0f) grazeTimer = 2;
    if (s >= 1) speedY = std::max(speedY - gravity, -20.0f);
    if (s == 1 && speedY < 4.0f) SelectSequence(2);
    AdvanceFrame();
    if (!EnteredSequence(1)) return;
    switch (actionId) {
        case 208:
        case 220: Launch(0.0f, 23.0f, 0.75f); break;
        case 211: Launch(3.0f, 23.0f, 0.75f); break;
        case 210:
        case 222: Launch(-11.0f, 17.5f, 0.8f); break;
        default: Launch(11.0f, 17.5f, 0.8f); break;  // 209, 212, 221
    }
    keepMomentum = 0;
    SpawnEffect(63, x, y, facing, 1);
}

// Flight at a fixed 14.5, turning 1 degree an update (0.25 in a weather),
// 6 spirit an update (12 in a weather).
void Kessin::UpdateFlight() {
    if (FlightEnded(kDashSe) || FlightSteerStep(1.0f, 0.25f, 14.5f, 6)) return;
    if (!HasLanded()) return;
    Land();
    gravity = speedY = 0.0f;
    FlightTouchdown();
}

}  // namespace dorna
