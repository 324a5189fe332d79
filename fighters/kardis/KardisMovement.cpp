// Kardis's movement: stances, walks, jumps, falls, get-ups, dashes, air
// dashes, high jumps, the flights and the guard cancels (0..226).
#include <algorithm>

#include "battle/ActionTable.h"
#include "fighters/kardis/Kardis.h"

namespace {

// Walks at 3 (starting at 6 and 5), jumps 3 along and 13 up under 0.3; the
// flight's stop brakes by 0.75; a fall does not end the step. The dash stop
// is Kardis's own (a speed landing on 0 ends the momentum too).
constexpr CharacterEx::PlainMovement kPlain = {3.0f, 3.0f, 3.0f,  3.0f, 13.0f,
                                               0.3f, 0.5f, 0.75f, false};

// High jumps: up, forward, back, leaning (211) and out of the dash (212);
// the guard-cancel jumps 220..222; both fall no faster than 20.
constexpr CharacterEx::HighJumpNumbers kHighJump = {{0.0f, 17.5f, 0.4f},   {10.0f, 16.0f, 0.5f},
                                                    {-10.0f, 16.0f, 0.5f}, {3.0f, 17.5f, 0.4f},
                                                    {10.0f, 16.0f, 0.5f},  -20.0f};
constexpr CharacterEx::HighJumpNumbers kGuardCancelJump = {
    {0.0f, 22.5f, 0.85f}, {10.0f, 18.0f, 0.85f}, {-10.0f, 18.0f, 0.85f},
    {0.0f, 22.5f, 0.85f}, {10.0f, 18.0f, 0.85f}, -20.0f};

// The steered flight (214; 216 the same turns toward the opponent) turns 1.5
// degrees an update in weather 0 and 0.5 elsewhere and costs 5 (10) spirit;
// the homing flight 217 turns 1.5 (0.25) and costs 10 (15 with a delay of
// 60), flying up to 14.5.
constexpr CharacterEx::FlightRule kFlight = {1.5f, 0.5f, 5,     1,     10,   1,
                                             10,   0.3f, 12.0f, false, true, true};
constexpr CharacterEx::FlightRule kAimedFlight = {1.5f, 0.5f,  5,     1,    10,   1,   10,
                                                  0.3f, 12.0f, false, true, true, true};
constexpr CharacterEx::FlightRule kHomingFlight = {1.5f, 0.25f, 10,    1,     15,   60,
                                                   20,   0.3f,  14.5f, false, true, true};

}  // namespace

bool Kardis::StartMovement() {
    switch (actionId) {
        case kActionWalkForward: speedX = 6.0f; return true;
        case kActionWalkBack: speedX = -5.0f; return true;
        case 214:
        case 216:
        case 217:
            ResetParameters();
            speedX = speedY = 0.0f;
            gravity = 0.6f;
            centreX = 0.0f;
            centreY = 95.0f;
            floatWork1 = actionId == 214 ? 12.0f : actionId == 216 ? 14.0f : 13.5f;
            actionWork4 = 0;
            floatWork5 = 0.0f;
            return true;
        default: return false;
    }
}

bool Kardis::UpdateMovement() {
    static constexpr ActionRow<Kardis> kRows[] = {
        {0, 3, &Kardis::UpdateStance},
        {204, 204, &Kardis::UpdateDashStop},
        {216, 217, &Kardis::UpdateFlight},
    };
    return RunActionRow(*this, kRows) || RunStandardMovementRows(*this) || RunPlainMovement(kPlain);
}

void Kardis::UpdateStance() { StanceStep(SlideEnd::PastZero, false); }

void Kardis::UpdateGetUp() {
    StartFallIfUnsupported();
    if (AdvanceFrame()) {
        if (actionId == 199)
            EndGetUp();
        else
            SetAction(stickY > 0 ? kActionCrouchDown : kActionStand);
        return;
    }
    if (actionId == 199) {
        if (EnteredFrame(0, 3)) FaceOpponent();
        return;
    }
    if (EnteredSequence(1)) speedX = actionId == 197 ? 15.0f : -15.0f;
    if (EnteredSequence(2)) {
        speedX = 0.0f;
        FaceOpponent();
    }
}

// 200 the dash, 223 the guard-cancel dash.
void Kardis::UpdateForwardDash() {
    const bool guardCancel = actionId == 223;
    StartFallIfUnsupported();
    keepMomentum = 1;
    if (!guardCancel && speedX > 12.0f) speedX = std::max(speedX - 0.5f, 12.0f);
    AdvanceFrame();
    if (sequenceIndex == 1) {
        DashDust(facing);
        if (DashHighJumpCancel(guardCancel)) return;
        ++actionWork1;
        const int16_t limit = facing * stickX > 0 ? 45 : guardCancel ? 15 : 20;
        if (actionWork1 > limit) {
            SetAction(204);
            return;
        }
    }
    if (EnteredSequence(1) && (!guardCancel || actionWork1 == 0)) {
        SetHorizontalSpeedScaled(guardCancel ? 7.5f : 18.5f);
        SpawnEffect(125, x + 80.0f * facing, y + (guardCancel ? 80.0f : 110.0f), facing, 1);
        SpawnEffect(126, x, y + 80.0f, facing, 1);
        PlaySystemSe(31);
    }
}

// 201 the back hop, 224 the guard-cancel back dash.
void Kardis::UpdateBackDash() {
    const int16_t s = sequenceIndex;
    const int8_t away = static_cast<int8_t>(-facing);
    if (s == 0 || s == 3) StartFallIfUnsupported();
    if (s == 3) speedX = std::min(speedX + 2.0f, 0.0f);
    if (!IsStandingOnGround()) {
        DashDust(away);
        if (speedX < -12.0f) speedX = std::min(speedX + 0.5f, -12.0f);
    }
    if (s < 3) {
        speedY -= gravity;
        LandRunningIntoSequence(3);
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        if (actionId == 224) {
            speedX = 0.0f;
            gravity = 0.0f;
        } else {
            ClearVelocity();
        }
        return;
    }
    if (!EnteredSequence(1)) return;
    if (actionId == 224) {
        if (actionWork1 != 0) return;
        actionWork1 = 1;
    }
    SetHorizontalSpeedScaled(actionId == 224 ? -14.0f : -18.5f);
    speedY = 4.0f;
    gravity = actionId == 224 ? 0.5f : 0.25f;
    DashBurst(0.0f, 80.0f, away);
}

// 202 and 226 toward, 203 and 225 away.
void Kardis::UpdateAirDash() {
    const bool away = actionId == 203 || actionId == 225;
    const int8_t dustFacing = away ? static_cast<int8_t>(-facing) : facing;
    if (actionId == 202 && speedX > 12.0f) speedX = std::max(speedX - 0.35f, 12.0f);
    if (actionId == 203 && speedX < -12.0f) speedX = std::min(speedX + 0.5f, -12.0f);
    if (actionId != 225 || sequenceIndex >= 1) speedY -= gravity;
    if (LandOnceLanded()) return;
    const bool dust = actionId == 202   ? sequenceIndex == 1 || sequenceIndex == 2
                      : actionId == 203 ? sequenceIndex < 3
                      : actionId == 225 ? sequenceIndex >= 2
                                        : sequenceIndex == 1;
    if (dust) DashDust(dustFacing);
    if (AdvanceFrame() && actionId >= 225) {
        SetAction(9);
        return;
    }
    const bool launch = actionId == 203 ? EnteredFrame(0, 4) : EnteredSequence(1);
    if (launch) {
        if (!away) actionWork1 = 0;
        const float speed = actionId <= 203 ? 18.5f : 11.0f;
        SetHorizontalSpeedScaled(away ? -speed : speed);
        speedY = actionId <= 203 ? 6.0f : 4.0f;
        gravity = 0.5f;
        if (away)
            DashBurst(0.0f, 120.0f, dustFacing);
        else
            DashBurst(80.0f, 110.0f, facing);
    }
    if (actionId <= 203 ? EnteredFrame(2, 2) : actionId == 226 && EnteredFrame(2, 0))
        TurnToOpponent();
}

void Kardis::UpdateDashStop() {
    StartFallIfUnsupported();
    speedX -= 0.5f;
    if (speedX <= 0.0f) {
        speedX = 0.0f;
        keepMomentum = 0;
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        keepMomentum = 0;
    }
}

void Kardis::UpdateHighJump() { HighJumpStep(actionId >= 220 ? kGuardCancelJump : kHighJump); }

void Kardis::UpdateFlight() {
    FlightStep(actionId == 214 ? kFlight : actionId == 216 ? kAimedFlight : kHomingFlight);
}
