// Zimora's movement: standing, crouching, walks, jumps, falls, get-ups,
// dashes and high jumps (ids 0..226), and the small helpers her action
// scripts use.
#include <algorithm>
#include <iterator>

#include "battle/ActionTable.h"
#include "engine/MathUtil.h"
#include "fighters/zimora/Zimora.h"

namespace {

constexpr int16_t kObjectBackDash = 849;
constexpr int16_t kObjectGetUp = 981;

}  // namespace

// ---- Helpers ------------------------------------------------------------------

void Zimora::Effect(int32_t id, float dx, float dy, int8_t effectFacing, int8_t layer) {
    SpawnEffect(id, x + dx * static_cast<float>(facing), y + dy,
                effectFacing != 0 ? effectFacing : facing, layer);
}

// Two raw words, the first for x, the second for y, every fifth update.
void Zimora::Dust(int8_t effectFacing) {
    if (actionTicks % 5 != 0) return;
    const uint32_t r1 = RandomUInt32() % 100u;
    const uint32_t r2 = RandomUInt32() % 200u;
    SpawnEffect(124, x + 50.0f - static_cast<float>(r1), y + static_cast<float>(r2), effectFacing,
                1);
}

void Zimora::Burst(float dy, int8_t facingSign, bool forward) {
    const int8_t f = static_cast<int8_t>(facingSign * facing);
    Effect(125, forward ? 80.0f : 0.0f, dy, f);
    Effect(126, 0.0f, dy, f);
    PlaySystemSe(31);
}

void Zimora::Spawn(int16_t id, float dx, float dy, int8_t layer, std::initializer_list<float> p,
                   int8_t objectFacing) {
    SpawnObjectWith(id, x + dx * static_cast<float>(facing), y + dy,
                    objectFacing != 0 ? objectFacing : facing, layer, p, 8);
}

// ---- Starts -------------------------------------------------------------------

// Zimora's numbers for the framework's plain movement steps; the flight's
// stop (215) is her own.
constexpr CharacterEx::PlainMovement kPlain = {4.5f,  4.5f, 4.0f,  4.0f, 12.5f,
                                               0.55f, 0.5f, 0.75f, false};

// Her flights: the steered one turns 3 degrees a frame in clear weather, the
// homing one 2; both 1 in any weather, which also doubles their cost.
constexpr CharacterEx::FlightRule kFlight = {3.0f, 1.0f, 5, 1, 10, 1, 10, 0.3f, 10.0f, true};
constexpr CharacterEx::FlightRule kHomingFlight = {2.0f, 1.0f, 10,   1,     15,
                                                   60,   20,   0.3f, 10.0f, true};

bool Zimora::StartMovement() {
    if (StartPlainMovement(kPlain)) return true;
    if (actionId != 214 && actionId != 217) return false;
    ResetParameters();
    speedX = speedY = 0.0f;
    actionWork4 = 0;
    gravity = 0.6f;
    centreX = 0.0f;
    centreY = 115.0f;
    floatWork1 = 10.0f;
    return true;
}

void Zimora::UpdateFlight() { FlightStep(actionId == 217 ? kHomingFlight : kFlight); }

// ---- Scripts ------------------------------------------------------------------

bool Zimora::UpdateMovement() {
    static constexpr ActionRow<Zimora> kRows[] = {
        {0, 3, &Zimora::UpdateStandCrouch},
        {217, 217, &Zimora::UpdateFlight},
    };
    return RunPlainMovement(kPlain) || RunActionRow(*this, kRows) || RunStandardMovementRows(*this);
}

void Zimora::UpdateStandCrouch() { StandCrouchStep(); }

// The get-ups pass through objects 981; the rolls cross 30 a frame at frame 9.
void Zimora::UpdateGetUp() {
    const bool roll = actionId != 199;
    // Frame 0's pair is made as the action starts, before its first tick.
    if (EnteredFrame(0) && actionTicks == 0) {
        Spawn(kObjectGetUp, 0.0f, 0.0f, -1, {0.0f, 0.0f, 0.0f});
        Spawn(kObjectGetUp, 0.0f, 0.0f, -1, {0.0f, 0.0f, 6.0f});
    }
    if (frameIndex == 0 || frameIndex >= 22) StartFallIfUnsupported();
    const bool ended = AdvanceFrame();
    if (roll && EnteredFrame(9)) speedX = actionId == 197 ? 30.0f : -30.0f;
    if (EnteredFrame(10)) {
        speedX = 0.0f;
        const bool story =
            controlMode == 2 && !hand.empty() && hand.front().id >= 16 && hand.front().id <= 19;
        if (!roll && story) {
            SetAlpha(0);
            x = 640.0f;
            y = 200.0f;
            SetAction(750);
            facing = 1;
            return;
        }
        if (roll || !hand.empty()) Spawn(kObjectGetUp, 0.0f, 0.0f, -1, {0.0f, 0.0f, 3.0f});
    }
    if (EnteredFrame(23)) FaceOpponent();
    if (ended) EndGetUp();
}

void Zimora::UpdateForwardDash() {
    const bool guardCancel = actionId == 223;
    StartFallIfUnsupported();
    keepMomentum = 1;
    if (!guardCancel && speedX > 8.0f) speedX = std::max(speedX - 0.5f, 8.0f);
    AdvanceFrame();
    if (EnteredFrame(0, 3)) {
        SetHorizontalSpeedScaled(guardCancel ? 5.5f : 11.0f);
        Burst(80.0f, 1, true);
    }
    if (sequenceIndex != 1) return;
    Dust(facing);
    const bool toward = stickX * facing >= 1;
    if (!guardCancel && stickY < 0) {
        SetAction(toward ? 212 : 211);
        return;
    }
    ++ActionFlag();
    const int16_t releasedAfter = guardCancel ? 14 : 6;
    if ((!toward && ActionFlag() >= releasedAfter) || ActionFlag() >= 61) SetAction(204);
}

// The back hop (sequences 0..3), and against a wall the crossing: the
// framework starts it in sequence 4, which runs into 5, where Zimora appears
// at the far edge; object 849 later lands and sends her into sequence 6.
void Zimora::UpdateBackDash() {
    const bool guardCancel = actionId == 224;
    const int32_t s = sequenceIndex;
    if (s == 0 || s == 3) StartFallIfUnsupported();
    if (s == 3) speedX = std::min(speedX + 2.0f, 0.0f);
    if (!IsStandingOnGround()) Dust(static_cast<int8_t>(-facing));
    if (s <= 2) {
        speedY -= gravity;
        if (LandRunningIntoSequence(3)) return;
    }
    if (!guardCancel && s == 5 && actionTicks >= 10) {
        x = facing == 1 ? 1240.0f : 40.0f;
        y = GetGroundHeight();
        if (actionTicks == 70)
            Spawn(kObjectBackDash, 200.0f, 70.0f, -1, {0.0f, 0.0f, 1.0f},
                  static_cast<int8_t>(-facing));
    }
    if (AdvanceInto(0)) {
        speedX = 0.0f;
        return;
    }
    if (EnteredSequence(1)) {
        SetHorizontalSpeedScaled(-10.0f);
        speedY = 5.0f;
        gravity = 0.6f;
        Burst(80.0f, -1, false);
    }
    if (guardCancel) return;
    if (EnteredSequence(4)) {
        SetAction(0);
        speedX = 0.0f;
        return;
    }
    if (EnteredSequence(5)) {
        PlayCharacterSe(facing == 1 ? 4 : 5);
        Spawn(kObjectBackDash, 0.0f, 0.0f, -1, {0.0f, 0.0f, 0.0f});
    }
}

void Zimora::UpdateAirDash() {
    const bool backward = actionId == 203 || actionId == 225;
    speedY -= gravity;
    if (LandOnceLanded()) return;
    const int8_t away = static_cast<int8_t>(-facing);
    if (actionId == 202 || actionId == 226) {
        if (sequenceIndex == 1 || sequenceIndex == 2) Dust(facing);
    } else if (actionId == 203) {
        if (sequenceIndex <= 2) Dust(away);
    } else if (frameIndex < 8) {
        Dust(away);
    }
    const bool ended = AdvanceFrame();
    if (!backward && EnteredFrame(0, 3)) {
        SetHorizontalSpeedScaled(9.0f);
        speedY = 5.0f;
        gravity = 0.45f;
        Burst(110.0f, 1, true);
    }
    if (!backward && EnteredFrame(2, 3)) TurnToOpponent();
    if (backward && EnteredFrame(0, actionId == 203 ? 1 : 2)) {
        SetHorizontalSpeedScaled(-9.0f);
        speedY = 5.0f;
        gravity = 0.45f;
        Burst(120.0f, -1, false);
    }
    if (actionId == 203 && EnteredFrame(0, 9)) TurnToOpponent();
    // 202 and 203 stay in their last pose until they land.
    if (ended && actionId >= 225) SetAction(9);
}

// Up (208, 220), forward (209, 221), back (210, 222), leaning (211), out of
// the dash (212), all under gravity 0.65; the fall is capped at -20.
constexpr CharacterEx::HighJumpNumbers kZimoraHighJump = {
    {0.0f, 20.0f, 0.65f}, {9.0f, 15.0f, 0.65f},  {-9.0f, 15.0f, 0.65f},
    {1.0f, 18.5f, 0.65f}, {10.0f, 15.0f, 0.65f}, -20.0f};

void Zimora::UpdateHighJump() { HighJumpStep(kZimoraHighJump); }
