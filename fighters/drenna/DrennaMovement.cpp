// Drenna's movement: standing, crouching, walking, jumps, falls and landings,
// getting up, the ground and air dashes, high jumps and the steered flight,
// plus the per-frame terms the attack files share.
#include <algorithm>

#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"
#include "fighters/drenna/Drenna.h"

// ---- Shared terms -----------------------------------------------------------------

void Drenna::Burst(float ex, float ey, int8_t f) {
    SpawnEffect(125, ex, ey, f, 1);
    SpawnEffect(126, ex, ey, f, 1);
}

void Drenna::Spawn(int16_t id, float sx, float sy, int8_t f, int8_t l, float a, float b, float c,
                   int32_t count, float d) {
    const int32_t values[4] = {FloatParameter(a), FloatParameter(b), FloatParameter(c),
                               FloatParameter(d)};
    SpawnObject(id, sx, sy, f, l, values, std::clamp(count, 0, 4));
}

// ---- Starts -----------------------------------------------------------------------

// Drenna's numbers for the framework's plain movement steps.
constexpr CharacterEx::PlainMovement kPlain = {6.0f, 6.0f, 5.0f,  5.0f, 15.0f,
                                               0.7f, 0.5f, 0.75f, true};

bool Drenna::StartMovement() {
    if (StartPlainMovement(kPlain)) return true;
    switch (actionId) {
        case 214: StartFlightAtRest(10.5f, 75.0f); return true;
        default: return false;
    }
}

// ---- Updates ------------------------------------------------------------------------

void Drenna::UpdateStance() { StanceStep(SlideEnd::OnReachingZero, true); }

bool Drenna::UpdateMovement() {
    static constexpr ActionRow<Drenna> kRows[] = {
        {0, 3, &Drenna::UpdateStance},          {197, 199, &Drenna::UpdateGetUp},
        {200, 200, &Drenna::UpdateForwardDash}, {223, 223, &Drenna::UpdateForwardDash},
        {201, 201, &Drenna::UpdateBackDash},    {224, 224, &Drenna::UpdateBackDash},
        {202, 203, &Drenna::UpdateAirDash},     {225, 226, &Drenna::UpdateAirDash},
        {208, 212, &Drenna::UpdateHighJump},    {220, 220, &Drenna::UpdateHighJump},
        {222, 222, &Drenna::UpdateHighJump},    {214, 214, &Drenna::UpdateFlight},
    };
    return RunActionRow(*this, kRows) || RunPlainMovement(kPlain);
}

void Drenna::UpdateGetUp() {
    const int16_t id = actionId;
    if (id == 199 || (sequenceIndex == 0 && frameIndex < 4) || sequenceIndex == 2) {
        if (StartFallIfUnsupported()) return;
    }
    if (id != 199 && sequenceIndex <= 1) {
        if (FallIntoSequence(2)) return;
    }
    if (AdvanceFrame()) {
        if (controlMode == 2) {
            SetAction(kActionStoryCardPhase);
            strikeInvulnerability = 3;
            projectileInvulnerability = 3;
        } else {
            SetAction(kActionStand);
            if (stickY > 0) SetAction(kActionCrouchDown);
        }
        return;
    }
    if ((id != 199 && EnteredFrame(2, 1)) || (id == 199 && EnteredFrame(0, 9))) FaceOpponent();
    if (id != 199 && EnteredFrame(0, 4)) {
        speedY = 8.0f;
        speedX = id == 197 ? 12.5f : -12.5f;
        gravity = 0.7f;
    }
}

void Drenna::UpdateForwardDash() {
    const bool dash = actionId == 200;
    if (StartFallIfUnsupported()) return;
    keepMomentum = 1;
    if (dash && speedX > 11.0f) speedX = std::max(speedX - 0.75f, 11.0f);
    AdvanceFrame();
    if (sequenceIndex == 1) {
        DashDust(facing);
        if (dash && stickY < 0) {
            SetAction(facing * stickX < 1 ? 211 : 212);
            return;
        }
        ++actionWork1;
        const bool released = facing * stickX < 1 && actionWork1 >= (dash ? 6 : 14);
        if (released || actionWork1 >= 46) {
            SetAction(204);
            return;
        }
    }
    if (EnteredFrame(0, 3)) {
        SetHorizontalSpeedScaled(dash ? 15.0f : 7.5f);
        Burst(x + facing * 80.0f, y + 80.0f, facing);
        Burst(x, y + 80.0f, facing);
        PlaySystemSe(31);
    }
}

void Drenna::UpdateBackDash() {
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 3) {
        if (StartFallIfUnsupported()) return;
        if (s == 3) speedX = std::min(speedX + 2.0f, 0.0f);
    }
    if (s == 0 && frameIndex == 2 && frameTimer == 0) speedX = 0.0f;
    if (!IsStandingOnGround()) {
        speedX = std::min(speedX + 10.0f, -10.0f);
        DashDust(static_cast<int8_t>(-facing));
    }
    if (s <= 2) {
        ApplyGravity();
        if (LandRunningIntoSequence(3)) return;
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        speedX = 0.0f;
        return;
    }
    if (EnteredFrame(0, 2)) SetHorizontalSpeedScaled(-50.0f);
    if (EnteredSequence(1)) {
        speedY = 4.0f;
        gravity = 0.6f;
        SetHorizontalSpeedScaled(-30.0f);
        Burst(x, y + 80.0f, static_cast<int8_t>(-facing));
        Burst(x, y + 80.0f, static_cast<int8_t>(-facing));
        PlaySystemSe(31);
    }
}

void Drenna::UpdateAirDash() {
    const int16_t id = actionId;
    const bool forward = id == 202 || id == 226;
    ApplyGravity();
    if (LandOnceLanded()) return;
    const bool ended = AdvanceFrame();
    const int16_t s = sequenceIndex;
    if (forward ? (s == 1 || s == 2) : s <= 2)
        DashDust(forward ? facing : static_cast<int8_t>(-facing));
    if (forward && EnteredFrame(0, 2)) {
        actionWork1 = 0;
        SetHorizontalSpeedScaled(11.0f);
        speedY = 5.0f;
        gravity = 0.6f;
        Burst(x + facing * 80.0f, y + 110.0f, facing);
        Burst(x, y + 110.0f, facing);
        PlaySystemSe(31);
    }
    if (!forward && EnteredSequence(1)) {
        SetHorizontalSpeedScaled(-11.0f);
        speedY = 5.0f;
        gravity = 0.6f;
        Burst(x, y + 120.0f, static_cast<int8_t>(-facing));
        Burst(x, y + 120.0f, static_cast<int8_t>(-facing));
        PlaySystemSe(31);
    }
    if (EnteredSequence(2)) TurnToOpponent();
    if (ended && (id == 225 || id == 226)) SetAction(9);
}

void Drenna::UpdateHighJump() {
    if (sequenceIndex == 0 && StartFallIfUnsupported()) return;
    if (LandOnceLanded()) return;
    if (IsStandingOnGround() || speedY > 0.0f) grazeTimer = 2;
    if (sequenceIndex > 0) {
        ApplyGravity();
        speedY = std::max(speedY, -20.0f);
        if (sequenceIndex == 1 && speedY < 4.0f) SelectSequence(2);
    }
    AdvanceFrame();
    if (EnteredSequence(1)) {
        float vx = 0.0f;
        float vy = 20.0f;
        switch (actionId) {
            case 209:
            case 212: vx = 10.0f, vy = 15.0f; break;
            case 210:
            case 222: vx = -10.0f, vy = 15.0f; break;
            case 211: vx = 2.5f; break;
            default: break;
        }
        SetHorizontalSpeedScaled(vx);
        speedY = vy;
        gravity = 0.7f;
        keepMomentum = 0;
        SpawnEffect(63, x, y, facing, 1);
    }
}

void Drenna::UpdateFlight() {
    float& speed = floatWork1;
    float& angle = flightAngle;
    int16_t& goal = actionWork2;
    int16_t& flown = actionWork4;
    if (AdvanceFrame() || EnteredSequence(6)) {
        SetAction(9);
        return;
    }
    if (EnteredSequence(1)) PlaySystemSe(31);
    const int32_t toward = stickX * facing;
    if (stickY < 0)
        goal = static_cast<int16_t>(toward > 0 ? 45 : toward < 0 ? 135 : 90);
    else if (stickY > 0)
        goal = static_cast<int16_t>(toward > 0 ? -45 : toward < 0 ? -135 : -90);
    else if (toward > 0)
        goal = 0;
    else if (toward < 0)
        goal = 180;
    const int16_t s = sequenceIndex;
    if (s == 5 || s == 6) ApplyGravity();
    if (s >= 1 && s <= 4) {
        ++flown;
        int32_t diff = goal - TruncToInt32(angle);
        if (diff > 180) diff -= 360;
        if (diff < -180) diff += 360;
        actionWork3 = static_cast<int16_t>(diff);
        const float rate = weather == 0 ? 1.0f : 0.5f;
        if (diff > 0) angle += rate;
        if (diff < 0) angle -= rate;
        speedX = CosDeg(angle) * speed;
        speedY = SinDeg(angle) * speed;
        if (y > 680.0f && speedY > 0.0f) speedY = 0.0f;
        speed = std::min(speed + 0.3f, 12.0f);
        ConsumeSpirit(weather == 0 ? 5 : 10, 1);
        drenna_steps::FaceFlight(*this, s, angle);
        if (actionTicks % 5 == 1)
            SpawnEffect(125, x + facing * CosDeg(angle) * 100.0f,
                        y + 100.0f + SinDeg(angle) * 100.0f, facing, 1);
        if ((buttons[3] == 0 && flown > 10) || spirit < 1) {
            ResetParameters();
            const bool ahead = target && (target->x - x) * facing >= 0.0f;
            const bool low = sequenceIndex == 1 || sequenceIndex == 2;
            if (ahead) {
                SelectSequence(low ? 5 : 6);
            } else {
                facing = static_cast<int8_t>(-facing);
                speedX = -speedX;
                SelectSequence(low ? 6 : 5);
            }
            return;
        }
    }
    if (HasLanded()) FlightLanding();
}
