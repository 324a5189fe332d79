// Lisket's movement actions 0..226 and the starts of her hit reactions,
// which make her fully opaque again.
#include <algorithm>

#include "fighters/lisket/Lisket.h"

namespace {

// Lisket's numbers for the framework's plain movement steps.
constexpr CharacterEx::PlainMovement kPlain = {4.0f, 4.0f, 5.0f,  5.0f, 15.0f,
                                               0.6f, 0.5f, 0.75f, false};

// The steered flight 214 and the homing flight 217.
constexpr CharacterEx::FlightRule kFlight = {1.5f, 0.5f, 5, 1, 10, 1, 10, 0.3f, 12.0f, false};
constexpr CharacterEx::FlightRule kHomingFlight = {0.75f, 0.25f, 10,   1,     15,
                                                   60,    20,    0.3f, 12.0f, false};

// Up (208, 220), forward (209, 221), back (210, 222), leaning (211), out of
// the dash (212); the fall is capped at -20.
constexpr CharacterEx::HighJumpNumbers kHighJump = {{0.0f, 20.0f, 0.75f},  {8.0f, 17.5f, 0.75f},
                                                    {-8.0f, 17.5f, 0.75f}, {2.0f, 20.0f, 0.75f},
                                                    {8.5f, 15.5f, 0.65f},  -20.0f};

}  // namespace

bool Lisket::StartMovement() {
    if (StartPlainMovement(kPlain)) return true;
    const int16_t id = actionId;
    if (id == 214 || id == 217) {
        speedX = speedY = 0.0f;
        gravity = 0.6f;
        centreX = 0.0f;
        centreY = 95.0f;
        floatWork1 = id == 214 ? 9.0f : 11.0f;
        actionWork4 = 0;
        floatWork5 = 0.0f;
        return true;
    }
    return StartHitReaction();
}

bool Lisket::StartHitReaction() {
    const int16_t id = actionId;
    // Lisket's starts take the shared values (with the shared entry that
    // keeps a knocked-back fighter inside the walls) for these ids.
    const bool shared = (id >= 50 && id <= 67) || (id >= 70 && id <= 78) || id == 88 || id == 97 ||
                        id == 98 || id == 99 || id == 140 || id == 143 || id == 144 || id == 145;
    if (shared) {
        StartCommonAction();
    } else if (id == 89) {
        groundAwareMovement = 1;
        snapToGround = 1;
        AdvanceWeatherForecast();
        SpawnEffect(58, x, 0.0f, facing, -1);
        for (int i = 0; i < 5; ++i) SpawnEffect(201, x, y + 100.0f, facing, 1);
        rotationZ = 0.0f;
    } else if (id == 149) {
        Launch(-10.0f, 14.0f, 0.5f);
    } else {
        return false;
    }
    if (id != 99) ResetFade();
    return true;
}

bool Lisket::UpdateMovement() {
    static constexpr ActionRow<Lisket> kRows[] = {
        {0, 3, &Lisket::UpdateStandCrouch},
        {11, 11, &Lisket::UpdateFall},
        {217, 217, &Lisket::UpdateFlight},
    };
    return RunPlainMovement(kPlain) || RunActionRow(*this, kRows) || RunStandardMovementRows(*this);
}

void Lisket::UpdateStandCrouch() {
    const int16_t id = actionId;
    StartFallIfUnsupported();
    if (speedX == 0.0f) keepMomentum = 0;
    SlideToRest();
    if (AdvanceFrame() && frameIndex == 0) {
        if (id == 1) SetAction(2);
        if (id == 3) SetAction(0);
    }
}

void Lisket::UpdateFall() { FallStep(); }

void Lisket::UpdateGetUp() {
    const int16_t id = actionId;
    if (id == 199) {
        StartFallIfUnsupported();
    } else {
        if ((sequenceIndex == 0 && frameIndex <= 2) || sequenceIndex == 3) StartFallIfUnsupported();
        if (sequenceIndex < 3 && FallIntoSequence(3)) return;
    }
    if (AdvanceFrame()) {
        EndGetUp();
        return;
    }
    if (id == 199) {
        if (EnteredFrame(0, 11)) FaceOpponent();
        return;
    }
    if (EnteredSequence(1)) {
        speedY = 4.5f;
        speedX = id == 197 ? 12.5f : -12.5f;
        gravity = 0.35f;
    }
    if (EnteredFrame(3, 2)) FaceOpponent();
}

void Lisket::UpdateForwardDash() {
    const bool guardCancel = actionId == 223;
    StartFallIfUnsupported();
    keepMomentum = 1;
    AdvanceFrame();
    if (guardCancel ? sequenceIndex == 1 : sequenceIndex >= 1) {
        DashDust(facing);
        const bool forward = stickX * facing > 0;
        if (DashHighJumpCancel(guardCancel)) return;
        ++actionWork1;
        if (actionWork1 > (guardCancel ? 45 : 60) ||
            (!forward && actionWork1 > (guardCancel ? 15 : 5))) {
            SetAction(204);
            return;
        }
    }
    if (EnteredSequence(1)) {
        SetHorizontalSpeedScaled(guardCancel ? 4.5f : 9.0f);
        DashBurst(80.0f, 80.0f, facing);
    }
}

void Lisket::UpdateBackDash() {
    const int8_t away = static_cast<int8_t>(-facing);
    if ((sequenceIndex == 0 && frameIndex <= 1) || sequenceIndex == 3) StartFallIfUnsupported();
    if (sequenceIndex == 2) speedX = std::min(speedX + 2.0f, 0.0f);
    if (!IsStandingOnGround()) DashDust(away);
    if (sequenceIndex < 3) {
        speedY -= gravity;
        if (LandRunningIntoSequence(3)) return;
    }
    if (AdvanceFrame()) {
        SetAction(0);
        speedX = 0.0f;
        return;
    }
    if (EnteredFrame(0, 2)) {
        SetHorizontalSpeedScaled(-12.0f);
        speedY = 4.0f;
        gravity = 0.5f;
        DashBurst(0.0f, 80.0f, away);
    }
}

void Lisket::UpdateAirDash() {
    const bool back = actionId == 203 || actionId == 225;
    const int8_t away = static_cast<int8_t>(-facing);
    speedY -= gravity;
    if (LandOnceLanded()) return;
    if (back ? sequenceIndex < 3 : sequenceIndex == 1 || sequenceIndex == 2)
        DashDust(back ? away : facing);
    AdvanceFrame();
    if (!back && EnteredFrame(0, 3)) {
        actionWork1 = 0;
        SetHorizontalSpeedScaled(9.0f);
        speedY = 4.0f;
        gravity = 0.5f;
        DashBurst(80.0f, 110.0f, facing);
    }
    if (back && EnteredSequence(1)) {
        SetHorizontalSpeedScaled(-9.0f);
        speedY = 4.0f;
        gravity = 0.5f;
        DashBurst(0.0f, 120.0f, away);
    }
    if (EnteredSequence(2)) TurnToOpponent();
}

void Lisket::UpdateHighJump() { HighJumpStep(kHighJump); }

void Lisket::UpdateFlight() {
    FlightStep(actionId == 217 ? kHomingFlight : kFlight);
    // The flight's end faces the opponent as it falls; a touchdown keeps no
    // gravity.
    if (actionId == 9) TurnToOpponent();
    if (actionId == 215 || actionId == kActionLand) gravity = 0.0f;
}
