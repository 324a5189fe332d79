// Hovra's movement actions 0..226: stand, crouch, walks, jumps, get-ups,
// dashes, high jumps and flight, and the notation the attack files share.
#include "fighters/hovra/Hovra.h"

namespace {

// Hovra's numbers for the framework's plain movement steps.
constexpr CharacterEx::PlainMovement kPlain = {5.5f,  5.5f, 8.0f,  8.0f, 16.0f,
                                               0.75f, 0.5f, 0.75f, false};

constexpr CharacterEx::HighJumpNumbers kHighJump = {{0.0f, 21.0f, 0.75f},  {10.0f, 16.0f, 0.7f},
                                                    {-10.0f, 16.0f, 0.7f}, {3.0f, 19.0f, 0.75f},
                                                    {10.0f, 16.0f, 0.7f},  0.0f};

}  // namespace

bool Hovra::StartMovement() {
    if (StartPlainMovement(kPlain)) return true;
    if (actionId != 214) return false;
    actionWork4 = 0;
    speedX = speedY = 0.0f;
    gravity = 0.6f;
    centreX = 0.0f;
    centreY = 72.0f;
    floatWork1 = 9.0f;
    floatWork5 = 0.0f;
    return true;
}

void Hovra::UpdateStance() { StanceStep(SlideEnd::PastZero, false); }

bool Hovra::UpdateMovement() {
    static constexpr ActionRow<Hovra> kRows[] = {
        {0, 3, &Hovra::UpdateStance},           {197, 199, &Hovra::UpdateGetUp},
        {200, 201, &Hovra::UpdateGroundDash},   {223, 224, &Hovra::UpdateGroundDash},
        {205, 205, &Hovra::UpdateBackDashStop}, {202, 203, &Hovra::UpdateAirDash},
        {225, 226, &Hovra::UpdateAirDash},      {208, 212, &Hovra::UpdateHighJump},
        {220, 222, &Hovra::UpdateHighJump},     {214, 214, &Hovra::UpdateFlight},
    };
    return RunPlainMovement(kPlain) || RunActionRow(*this, kRows);
}

void Hovra::UpdateGetUp() {
    const int16_t id = actionId;
    StartFallIfUnsupported();
    if (AdvanceFrame()) {
        EndGetUp();
        return;
    }
    if (id == 199) {
        if (EnteredFrame(11)) FaceOpponent();
        return;
    }
    if (EnteredSequence(1)) speedX = id == 197 ? 15.0f : -15.0f;
    if (EnteredSequence(2)) ClearVelocity();
    if (EnteredFrame(2, 5)) FaceOpponent();
}

void Hovra::UpdateGroundDash() {
    const int16_t id = actionId;
    const bool back = id == 201 || id == 224;
    const int8_t away = static_cast<int8_t>(-facing);
    StartFallIfUnsupported();
    keepMomentum = 1;
    AdvanceFrame();
    if (sequenceIndex == 1) {
        if (actionTicks % 5 == 0) DashSpark(back ? away : facing);
        const int32_t along = stickX * facing;
        if (id == 200 && stickY < 0) {
            SetAction(along >= 1 ? 212 : 211);
            return;
        }
        ++actionWork1;
        const bool letGo = back ? along >= 0 : along < 1;
        // The guard cancels, and the back dash, run at least 10 updates.
        const bool minimum = id == 200 || actionWork1 >= 10;
        if ((letGo && minimum) || actionWork1 > 60) {
            SetAction(back ? 205 : 204);
            return;
        }
    }
    if (EnteredFrame(0, 3)) {
        SetHorizontalSpeedScaled(back ? -10.0f : id == 223 ? 5.0f : 10.0f);
        DashBurst(80.0f, 80.0f, back ? away : facing);
    }
}

void Hovra::UpdateBackDashStop() {
    StartFallIfUnsupported();
    speedX += 0.5f;
    if (speedX > 0.0f) {
        speedX = 0.0f;
        keepMomentum = 0;
    }
    if (AdvanceFrame()) {
        SetAction(0);
        keepMomentum = 0;
    }
}

void Hovra::UpdateAirDash() {
    const int16_t id = actionId;
    const bool back = id == 203 || id == 225;
    const bool fromGuard = id >= 225;
    const int8_t away = static_cast<int8_t>(-facing);
    speedY -= gravity;
    if (LandOnceLanded()) return;
    const bool sparking = back ? sequenceIndex <= 1 : sequenceIndex == 1 || sequenceIndex == 2;
    if (sparking && actionTicks % 5 == 0) DashSpark(back ? away : facing);
    if (!fromGuard && sequenceIndex == 1 && actionTicks >= 16) {
        NextSequence();
        TurnToOpponent();
        return;
    }
    if (AdvanceFrame() && fromGuard) {
        SetAction(9);
        return;
    }
    if (EnteredFrame(0, 2)) {
        actionWork1 = 0;
        SetHorizontalSpeedScaled(back ? -11.0f : 11.0f);
        speedY = 4.0f;
        gravity = 0.5f;
        if (back)
            DashBurst(0.0f, 120.0f, away);
        else
            DashBurst(80.0f, 110.0f, facing);
    }
    if (EnteredSequence(back ? 3 : 2)) TurnToOpponent();
}

void Hovra::UpdateHighJump() { HighJumpStep(kHighJump); }

void Hovra::UpdateFlight() {
    static constexpr SteeredFlight kCalm = {1.5f, 5, 1, 0.3f, 12.0f, 680.0f, 10};
    static constexpr SteeredFlight kInWeather = {0.5f, 10, 1, 0.3f, 12.0f, 680.0f, 10};
    SteeredFlightStep(kCalm, kInWeather, false);
}
