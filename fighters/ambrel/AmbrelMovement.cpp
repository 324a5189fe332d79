// Ambrel's movement actions 0..226: stand, crouch, walks, jumps, get-ups,
// dashes, high jumps and flight, and the notation the attack files share.
#include <algorithm>

#include "common/fighters/ambrel/AmbrelSteps.h"
#include "fighters/ambrel/Ambrel.h"

namespace {

// Ambrel's numbers for the framework's plain movement steps (the walks'
// starts are Ambrel's own).
constexpr CharacterEx::PlainMovement kPlain = {4.5f, 4.5f, 4.5f,  4.5f, 15.0f,
                                               0.6f, 0.5f, 0.75f, false};

struct HighJump {
    int16_t id;
    float speed, speedY, gravity;
    bool fallLimit;  // the fall speed stays at -20 or slower
};
constexpr HighJump kHighJumps[] = {
    {208, 0.0f, 20.0f, 0.65f, true},
    {209, 8.0f, 16.0f, 0.6f, false},
    {210, -8.0f, 16.0f, 0.6f, false},
    {211, 2.0f, 20.0f, 0.65f, false},
    {212, 8.0f, 16.0f, 0.6f, false},
    {220, 0.0f, 20.0f, 0.65f, true},
    {222, -8.0f, 16.0f, 0.6f, true},
    // Nothing starts 221; the shared rows give it to this step, so it jumps
    // as 209 rather than wait in sequence 0 for a launch it has no row for.
    {221, 8.0f, 16.0f, 0.6f, false},
};

const HighJump* FindHighJump(int16_t id) {
    for (const HighJump& j : kHighJumps)
        if (j.id == id) return &j;
    return nullptr;
}

}  // namespace

bool Ambrel::StartMovement() { return ambrel_steps::StartMovement(*this); }

void Ambrel::UpdateStance() { StanceStep(SlideEnd::PastZero, false); }

bool Ambrel::UpdateMovement() {
    static constexpr ActionRow<Ambrel> kRows[] = {
        {0, 3, &Ambrel::UpdateStance},
    };
    if (actionId == 204) {
        StartFallIfUnsupported();
        SlowDashToStand(0.5f);
        if (actionId == kActionStand) ClearVelocity();
        return true;
    }
    return RunPlainMovement(kPlain) || RunActionRow(*this, kRows) || RunStandardMovementRows(*this);
}

void Ambrel::UpdateGetUp() {
    const int16_t id = actionId;
    if (id != 199 && (sequenceIndex == 1 || sequenceIndex == 2)) {
        speedY -= gravity;
        if (LandIntoSequence(3)) return;
    } else {
        StartFallIfUnsupported();
    }
    if (AdvanceFrame()) {
        EndGetUp();
        return;
    }
    if (id == 199) {
        if (EnteredFrame(0, 12)) FaceOpponent();
        return;
    }
    if (EnteredSequence(1)) {
        speedY = 6.0f;
        speedX = id == 197 ? 14.5f : -14.5f;
        gravity = 0.5f;
    }
    if (EnteredFrame(3, 1)) FaceOpponent();
}

void Ambrel::UpdateForwardDash() {
    const bool guardCancel = actionId == 223;
    StartFallIfUnsupported();
    keepMomentum = 1;
    AdvanceFrame();
    if (sequenceIndex == 1) {
        if (actionTicks % 5 == 0) DashSpark(facing);
        const int32_t along = stickX * facing;
        if (!guardCancel && stickY < 0) {
            SetAction(along > 0 ? 212 : 211);
            return;
        }
        ++actionWork1;
        const int16_t letGoAfter = guardCancel ? 15 : 9;
        if ((along <= 0 && actionWork1 > letGoAfter) || actionWork1 > 45) {
            SetAction(204);
            return;
        }
    }
    if (EnteredSequence(1)) {
        SetHorizontalSpeedScaled(guardCancel ? 5.0f : 10.0f);
        DashBurst(80.0f, 80.0f, facing);
    }
}

void Ambrel::UpdateBackDash() {
    const bool guardCancel = actionId == 224;
    const int8_t away = static_cast<int8_t>(-facing);
    BackDashFall(2.0f);
    if (AdvanceFrame()) {
        SetAction(0);
        speedX = 0.0f;
        return;
    }
    if (!EnteredSequence(1) || (guardCancel && actionWork1 != 0)) return;
    if (guardCancel) actionWork1 = 1;
    SetHorizontalSpeedScaled(guardCancel ? -10.0f : -12.0f);
    speedY = 4.0f;
    gravity = 0.4f;
    DashBurst(0.0f, 80.0f, away);
}

void Ambrel::UpdateAirDash() {
    const int16_t id = actionId;
    const bool back = id == 203 || id == 225;
    const bool fromGuard = id >= 225;
    const int8_t away = static_cast<int8_t>(-facing);
    const int16_t s = sequenceIndex;
    if (id != 225 || s >= 1) {
        speedY -= gravity;
        if (HasLanded()) {
            if (id == 203) frameTimer = 0;
            Land();
            return;
        }
    }
    bool sparking = s == 1 || s == 2;
    if (id == 203) sparking = s <= 2;
    if (id == 226) sparking = s == 1;
    if (id == 225) sparking = s >= 2;
    if (sparking && actionTicks % 5 == 0) DashSpark(back ? away : facing);
    if (AdvanceFrame() && fromGuard) {
        SetAction(9);
        return;
    }
    if (EnteredSequence(1)) {
        SetHorizontalSpeedScaled(back ? -11.0f : 11.0f);
        speedY = back ? 4.0f : -1.0f;
        gravity = 0.5f;
        if (back)
            DashBurst(0.0f, 120.0f, away);
        else
            DashBurst(80.0f, 110.0f, facing);
    }
    const bool turn = id == 202   ? EnteredSequence(2)
                      : id == 203 ? EnteredFrame(2, 3)
                                  : EnteredSequence(3);
    if (turn) TurnToOpponent();
}

void Ambrel::UpdateHighJump() {
    const HighJump* jump = FindHighJump(actionId);
    if (sequenceIndex == 0) StartFallIfUnsupported();
    if (LandOnceLanded()) return;
    if (IsStandingOnGround() || speedY > 0.0f) grazeTimer = 2;
    if (sequenceIndex >= 1) {
        speedY -= gravity;
        if (jump && jump->fallLimit) speedY = std::max(speedY, -20.0f);
    }
    if (sequenceIndex == 1 && speedY < 4.0f) SelectSequence(2);
    AdvanceFrame();
    if (EnteredSequence(1) && jump) {
        SetHorizontalSpeedScaled(jump->speed);
        speedY = jump->speedY;
        gravity = jump->gravity;
        keepMomentum = 0;
        SpawnEffect(63, x, y, facing, 1);
    }
}

void Ambrel::UpdateFlight() {
    static constexpr SteeredFlight kCalm = {1.5f, 5, 1, 0.3f, 12.0f, 680.0f, 10};
    static constexpr SteeredFlight kInWeather = {0.5f, 10, 1, 0.3f, 12.0f, 680.0f, 10};
    SteeredFlightStep(kCalm, kInWeather, true);
    // A touchdown leaves the flight's gravity behind.
    if (actionId == 215 || actionId == kActionLand) gravity = 0.0f;
}
