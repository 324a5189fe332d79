// Pirra's movement: standing, crouching, walks, jumps, falls, get-ups,
// dashes, air dashes, high jumps, flights and the guard cancels (0..226).
#include <algorithm>
#include <iterator>

#include "battle/ActionTable.h"
#include "fighters/pirra/Pirra.h"

namespace {

constexpr int16_t kObjectBurstRing = 990;

// Walks at 5.5, jumps 8 along and 18 up under 0.75, the dash stop slows by
// 1.5 and the flight's stop by 0.75; a fall does not end the step.
constexpr CharacterEx::PlainMovement kPlain = {5.5f,  5.5f, 8.0f,  8.0f, 18.0f,
                                               0.75f, 1.5f, 0.75f, false};

// The steered flight turns 2 degrees an update in weather 0 and 1 in any
// other, the homing one 1 and 0.5; both build up to 12 by 0.3.
constexpr CharacterEx::FlightRule kFlight = {2.0f, 1.0f, 5,     1,     10,   1,
                                             10,   0.3f, 12.0f, false, true, true};
constexpr CharacterEx::FlightRule kHomingFlight = {1.0f, 0.5f, 10,    1,     15,   60,
                                                   20,   0.3f, 12.0f, false, true, true};

}  // namespace

bool Pirra::StartMovement() { return StartPlainMovement(kPlain) || StartFlights(12.0f); }

bool Pirra::UpdateMovement() {
    static constexpr ActionRow<Pirra> kRows[] = {
        {0, 3, &Pirra::UpdateStandCrouch},
        {217, 217, &Pirra::UpdateFlight},
    };
    return RunPlainMovement(kPlain) || RunActionRow(*this, kRows) || RunStandardMovementRows(*this);
}

void Pirra::UpdateStandCrouch() { StandCrouchStep(); }

// The rolls (197 forward, 198 back) hop at frame 5 and land into sequence 2;
// 199 rises in place. Frame 5 puts up the burst ring.
void Pirra::UpdateGetUp() {
    const bool roll = actionId != 199;
    if (!roll || (sequenceIndex == 0 && frameIndex <= 4) || sequenceIndex == 2)
        StartFallIfUnsupported();
    if (frameTimer == 0 && frameIndex == 5)
        SpawnObject(kObjectBurstRing, x, y, facing, 1, nullptr, 0);
    if (roll && sequenceIndex <= 1) FallIntoSequence(2);
    if (AdvanceFrame()) {
        EndGetUp();
        return;
    }
    if (roll ? EnteredFrame(2, 2) : EnteredFrame(0, 17)) FaceOpponent();
    if (roll && EnteredFrame(0, 5)) {
        speedY = 4.8f;
        speedX = actionId == 197 ? 15.0f : -15.0f;
        gravity = 0.4f;
    }
}

// 200 the dash, 223 the guard-cancel dash: the loop of sequence 1 counts its
// updates; letting go of forward (after 5, or 15) or 45 updates stop it.
void Pirra::UpdateForwardDash() {
    const bool guardCancel = actionId == 223;
    StartFallIfUnsupported();
    keepMomentum = 1;
    if (!guardCancel && speedX > 10.0f) SlowTo(0.5f, 10.0f);
    AdvanceFrame();
    if (sequenceIndex == 1) {
        DashDust(facing);
        const int32_t along = facing * stickX;
        if (!guardCancel && stickY < 0) {
            SetAction(along > 0 ? 212 : 211);
            return;
        }
        ++actionWork1;
        if ((along <= 0 && actionWork1 > (guardCancel ? 15 : 5)) || actionWork1 > 45) {
            SetAction(204);
            return;
        }
    }
    if (EnteredSequence(1)) {
        SetHorizontalSpeedScaled(guardCancel ? 7.0f : 18.5f);
        DashBurst(80.0f, 80.0f, facing);
    }
}

void Pirra::UpdateBackDash() {
    const int8_t away = static_cast<int8_t>(-facing);
    BackDashFall(2.0f);
    if (AdvanceIntoStand()) return;
    if (EnteredSequence(1) && actionWork1 == 0) {
        actionWork1 = 1;
        SetHorizontalSpeedScaled(-17.0f);
        speedY = actionId == 224 ? 4.0f : 3.5f;
        gravity = 0.75f;
        DashBurst(0.0f, 80.0f, away);
    }
}

// 202 and 226 toward, 203 and 225 away; 202 and 203 hold their last pose
// until they land, the guard cancels fall into 9.
void Pirra::UpdateAirDash() {
    const bool away = actionId == 203 || actionId == 225;
    const bool guardCancel = actionId >= 225;
    speedY -= gravity;
    if (LandOnceLanded()) return;
    const int8_t back = static_cast<int8_t>(-facing);
    if (actionId == 225 ? sequenceIndex == 2 : sequenceIndex == 1) DashDust(away ? back : facing);
    if (AdvanceFrame() && guardCancel) {
        SetAction(9);
        return;
    }
    const bool launch = guardCancel       ? EnteredSequence(1)
                        : actionId == 202 ? EnteredFrame(0, 2)
                                          : EnteredFrame(0, 3);
    if (launch) {
        if (!away) actionWork1 = 0;
        SetHorizontalSpeedScaled(away ? -12.0f : 12.0f);
        speedY = 4.0f;
        gravity = 0.45f;
        if (away)
            DashBurst(0.0f, 120.0f, back);
        else
            DashBurst(80.0f, 110.0f, facing);
    }
    if (actionId != 225 && EnteredSequence(2)) TurnToOpponent();
}

// Up (208, 220), forward (209, 221), back (210, 222), leaning (211), out of
// the dash (212), all under gravity 0.85; the fall is capped at -20.
constexpr CharacterEx::HighJumpNumbers kHighJump = {{0.0f, 22.5f, 0.85f},   {10.0f, 18.0f, 0.85f},
                                                    {-10.0f, 18.0f, 0.85f}, {3.0f, 18.0f, 0.85f},
                                                    {12.0f, 18.0f, 0.85f},  -20.0f};

void Pirra::UpdateHighJump() { HighJumpStep(kHighJump); }

void Pirra::UpdateFlight() { FlightStep(actionId == 217 ? kHomingFlight : kFlight); }
