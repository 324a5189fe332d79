// Tulva's movement actions 0..226: stand, crouch, walks, jumps, get-ups,
// dashes, high jumps, the steered and the homing flight. Every dash, high
// jump and flight keeps strikes off Tulva while its evade state runs.
#include <algorithm>
#include <cmath>

#include "battle/ActionTable.h"
#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"
#include "fighters/tulva/Tulva.h"

namespace {

// Tulva's numbers for the framework's plain steps; the jumps are her own
// (their rise differs between straight and slanted).
constexpr CharacterEx::PlainMovement kPlain = {2.5f,  3.0f,  3.5f,  3.5f, 0.0f,
                                               0.35f, 0.35f, 0.75f, false};

constexpr CharacterEx::HighJumpNumbers kHighJumps = {{0.0f, 18.5f, 0.5f},  {7.0f, 15.0f, 0.5f},
                                                     {-7.0f, 15.0f, 0.5f}, {2.0f, 17.5f, 0.5f},
                                                     {8.0f, 15.0f, 0.5f},  -20.0f};

// The homing flight: turns 3 (1 in a weather), 4 spirit a frame (8 with a
// delay of 60 in a weather), 20 frames before the dash button may end it,
// a steady 10.
constexpr CharacterEx::FlightRule kHoming = {3.0f, 1.0f, 4, 1, 8, 60, 20, 0.0f, 10.0f, false};

int32_t Wrap180(int32_t a) {
    if (a > 180) a -= 360;
    if (a < -180) a += 360;
    return a;
}

}  // namespace

bool Tulva::StartMovement() {
    switch (actionId) {
        case kActionWalkForward: speedX = 6.0f; return true;
        case kActionWalkBack: speedX = -5.0f; return true;
        default: return StartFlights(10.0f);
    }
}

bool Tulva::UpdateMovement() {
    static constexpr ActionRow<Tulva> kRows[] = {
        {0, 3, &Tulva::UpdateStance},
        {6, 8, &Tulva::UpdateJump},
        {217, 217, &Tulva::UpdateHomingFlight},
    };
    return RunActionRow(*this, kRows) || RunStandardMovementRows(*this) || RunPlainMovement(kPlain);
}

void Tulva::UpdateJump() {
    if (JumpHeadStep(false)) return;
    AdvanceFrame();
    if (!EnteredSequence(1)) return;
    static constexpr float kSpeed[3] = {0.0f, 3.5f, -3.5f};
    const int32_t k = std::clamp(actionId - 6, 0, 2);
    SetHorizontalSpeedScaled(kSpeed[k]);
    speedY = k == 0 ? 12.0f : 11.0f;
    gravity = 0.35f;
    keepMomentum = 0;
}

void Tulva::UpdateGetUp() {
    const bool roll = actionId != 199;
    if (!roll || sequenceIndex != 1) StartFallIfUnsupported();
    if (roll && sequenceIndex == 1 && actionTicks >= 40) {
        ClearVelocity();
        SelectSequence(2);
        return;
    }
    if (AdvanceFrame()) {
        EndGetUp();
        return;
    }
    if (!roll) {
        if (EnteredFrame(0, 5)) FaceOpponent();
        return;
    }
    if (EnteredSequence(1)) speedX = actionId == 197 ? 14.5f : -14.5f;
    if (EnteredFrame(2, 3)) FaceOpponent();
}

void Tulva::UpdateForwardDash() {
    const bool guardCancel = actionId == 223;
    if (!guardCancel) EvadeRule();
    StartFallIfUnsupported();
    keepMomentum = 1;
    if (guardCancel) EvadeRule();
    AdvanceFrame();
    if (sequenceIndex == 1) {
        if (actionTicks % 5 == 0) DashSpark(facing);
        const bool forward = stickX * facing > 0;
        if (DashHighJumpCancel(guardCancel)) return;
        ++actionWork1;
        const int16_t letGoAfter = guardCancel ? 11 : 1;
        if ((!forward && actionWork1 > letGoAfter) || actionWork1 > 45) {
            SetAction(204);
            return;
        }
    }
    if (EnteredFrame(0, 2)) {
        SetHorizontalSpeedScaled(guardCancel ? 4.25f : 8.5f);
        DashBurst(80.0f, 80.0f, facing);
    }
}

void Tulva::UpdateBackDash() {
    const bool guardCancel = actionId == 224;
    const int8_t away = static_cast<int8_t>(-facing);
    const int16_t s = sequenceIndex;
    if (s < 3) EvadeRule();
    if (s == 0 || s == 3) StartFallIfUnsupported();
    if (s == 3) speedX = std::min(speedX + 1.0f, 0.0f);
    if (!IsStandingOnGround() && actionTicks % 5 == 0) DashSpark(away);
    if (s < 3) {
        speedY -= guardCancel && (s == 1 || s == 2) ? 0.5f : gravity;
        if (HasLanded()) {
            speedY = 0.0f;
            y = GetGroundHeight();
            SelectSequence(3);
            return;
        }
    }
    if (AdvanceFrame()) {
        SetAction(0);
        speedX = 0.0f;
        return;
    }
    if (!EnteredSequence(1)) return;
    SetHorizontalSpeedScaled(-8.5f);
    ++actionWork1;
    speedY = 4.0f;
    if (!guardCancel) gravity = 0.5f;
    DashBurst(0.0f, 80.0f, away);
}

void Tulva::UpdateAirDash() {
    const int16_t id = actionId;
    const bool back = id == 203 || id == 225;
    const int8_t away = static_cast<int8_t>(-facing);
    speedY -= gravity;
    if (LandOnceLanded()) return;
    EvadeRule();
    const int16_t s = sequenceIndex;
    bool sparking = s == 1 || s == 2;
    if (id == 203) sparking = s < 3;
    if (id == 225) sparking = frameIndex <= 7;
    if (id == 226) sparking = s == 2;
    if (sparking && actionTicks % 5 == 0) DashSpark(back ? away : facing);
    if (AdvanceFrame() && id >= 225) {
        SetAction(9);
        return;
    }
    const bool launch = id <= 203 ? EnteredFrame(0, 2) : EnteredSequence(1);
    if (launch) {
        SetHorizontalSpeedScaled(id == 225 ? -7.5f : back ? -9.0f : 9.0f);
        if (!back) actionWork1 = 0;
        speedY = id == 225 ? 3.5f : 3.0f;
        gravity = id == 225 ? 0.45f : 0.35f;
        if (back)
            DashBurst(0.0f, 120.0f, away);
        else
            DashBurst(80.0f, 110.0f, facing);
    }
    if (id != 225 && EnteredSequence(2)) TurnToOpponent();
}

void Tulva::UpdateHighJump() {
    if (IsStandingOnGround() || speedY > 0.0f) EvadeRule();
    HighJumpStep(kHighJumps);
}

void Tulva::ExitFlight(int16_t s, bool keepFrame) {
    if (OpponentBehind()) {
        facing = static_cast<int8_t>(-facing);
        speedX = -speedX;
    }
    const int16_t frame = frameIndex;
    SelectSequence(s);
    if (keepFrame) SetFrame(frame);
}

void Tulva::UpdateFlight() {
    if (AdvanceFrame()) {
        SetAction(9);
        return;
    }
    if (EnteredSequence(1)) {
        FlightEntryLook(std::fabs(flightAngle) >= 135.0f);
        return;
    }
    if (FlightEndTurns()) return;
    FlightHeadingFromStick();
    const int16_t s = sequenceIndex;
    if (s >= 9)
        speedY -= gravity;
    else
        EvadeRule();
    if (s >= 1 && s <= 8) {
        float& angle = flightAngle;
        ++actionWork4;
        const int32_t diff = Wrap180(actionWork2 - TruncToInt32(angle));
        actionWork3 = static_cast<int16_t>(diff);
        if (angle > 180.0f) angle -= 360.0f;
        if (angle < -180.0f) angle += 360.0f;
        const float step = weather == 0 ? 3.0f : 2.5f;
        if (diff > 0) angle += step;
        if (diff < 0) angle -= step;
        speedX = CosDeg(angle) * floatWork1;
        speedY = SinDeg(angle) * floatWork1;
        if (y > 680.0f && speedY > 0.0f) speedY = 0.0f;
        ConsumeSpirit(weather == 0 ? 4 : 8, 1);
        const float a = std::fabs(angle);
        int16_t next = -1;
        if ((s == 1 || s == 2) && a > 60.0f) next = 3;
        if ((s == 4 || s == 5) && a <= 45.0f) next = 1;
        if ((s == 4 || s == 5) && a >= 135.0f) next = 6;
        if ((s == 6 || s == 7) && a < 120.0f) next = 8;
        if (next >= 0) {
            SelectSequence(next);
            return;
        }
        if (!((buttons[3] != 0 || actionWork4 <= 10) && spirit > 0)) {
            static constexpr int16_t kExit[9] = {0, 9, 9, 9, 10, 10, 11, 11, 11};
            ExitFlight(kExit[s], s == 3 || s == 8);
        }
    }
    if (HasLanded()) {
        y = GetGroundHeight();
        speedY = gravity = 0.0f;
        FlightTouchdown(sequenceIndex < 9);
    }
}

void Tulva::UpdateHomingFlight() { FlightStep(kHoming); }
