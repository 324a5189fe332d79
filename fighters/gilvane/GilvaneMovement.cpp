// Gilvane's movement: standing, crouching, walks, jumps, falls, get-ups,
// dashes, high jumps, the steered and the homing flight and the guard
// cancels (ids 0..226), and the small helpers every action script of
// Gilvane uses.
#include <algorithm>
#include <cmath>

#include "engine/MathUtil.h"
#include "fighters/gilvane/Gilvane.h"

namespace {

constexpr CharacterEx::HighJumpNumbers kHighJump = {{0.0f, 19.0f, 0.6f},  {8.5f, 15.0f, 0.6f},
                                                    {-8.5f, 15.0f, 0.6f}, {3.0f, 19.0f, 0.6f},
                                                    {8.5f, 15.0f, 0.6f},  -20.0f};

// Wraps an angle difference into -180..180.
float Wrap180(float a) {
    if (a > 180.0f) a -= 360.0f;
    if (a < -180.0f) a += 360.0f;
    return a;
}

}  // namespace

// ---- Helpers ------------------------------------------------------------------

void Gilvane::Effect(int32_t id, float dx, float dy, int8_t effectFacing) {
    const int8_t f = effectFacing != 0 ? effectFacing : facing;
    SpawnEffect(id, x + dx * static_cast<float>(facing), y + dy, f, 1);
}

CharacterObject* Gilvane::Spawn(int16_t id, float px, float py, int8_t layer,
                                std::initializer_list<float> values, int8_t objectFacing) {
    return SpawnObjectWith(id, px, py, objectFacing != 0 ? objectFacing : facing, layer, values, 5);
}

void Gilvane::BurstEffects(float height, bool reversed) {
    if (reversed) {
        const int8_t back = static_cast<int8_t>(-facing);
        Effect(125, 0.0f, height, back);
        Effect(126, 0.0f, height, back);
        return;
    }
    Effect(125, 80.0f, height);
    Effect(126, 0.0f, height);
}

bool Gilvane::FallInto(int16_t next) {
    speedY -= gravity;
    if (!HasLanded()) return false;
    SettleOnGround();
    SetAction(next);
    return true;
}

void Gilvane::SteerFlight(float rate, bool wrapAngle) {
    ++actionWork4;
    actionWork3 =
        static_cast<int16_t>(Wrap180(static_cast<float>(actionWork2) - std::trunc(flightAngle)));
    if (wrapAngle) flightAngle = Wrap180(flightAngle);
    if (actionWork3 > 0) flightAngle += rate;
    if (actionWork3 < 0) flightAngle -= rate;
    speedX = CosDeg(flightAngle) * floatWork1;
    speedY = SinDeg(flightAngle) * floatWork1;
    // No climbing above the top of the stage.
    if (y > 680.0f && speedY > 0.0f) speedY = 0.0f;
}

bool Gilvane::TurnIfOpponentBehind() {
    if (!target || (target->x - x) * static_cast<float>(facing) >= 0.0f) return false;
    facing = static_cast<int8_t>(-facing);
    speedX = -speedX;
    return true;
}

void Gilvane::LandFromFlight(bool flying) {
    y = GetGroundHeight();
    speedY = 0.0f;
    gravity = 0.0f;
    FlightTouchdown(flying);
}

void Gilvane::SkillCost() {
    ConsumeSpirit(200, 60);
    AddCardGaugeScaled(50);
}

// ---- Starts -------------------------------------------------------------------

bool Gilvane::StartMovement() {
    switch (actionId) {
        case 4: speedX = 4.0f; return true;
        case 5: speedX = -4.0f; return true;
        case 197: speedX = 11.0f; return true;
        case 198: speedX = -11.0f; return true;
        case 214:
        case 217:
            ResetParameters();
            speedX = speedY = 0.0f;
            gravity = 0.6f;
            actionWork4 = 0;
            floatWork1 = 9.0f;
            floatWork5 = 0.0f;
            if (actionId == 217) {
                // The homing flight's pose turns about the body's middle.
                centreX = 0.0f;
                centreY = 95.0f;
            }
            return true;
        default: return false;
    }
}

// ---- Scripts ------------------------------------------------------------------

// Gilvane's numbers for the framework's plain movement steps (the walks keep
// their speed through a fall and the jumps change sequence in the rise: both
// her own).
constexpr CharacterEx::PlainMovement kPlain = {4.0f, 4.0f, 0.0f, 0.0f, 0.0f,
                                               0.0f, 0.5f, 0.5f, false};

bool Gilvane::UpdateMovement() {
    static constexpr ActionRow<Gilvane> kRows[] = {
        {0, 3, &Gilvane::UpdateStandCrouch},      {6, 8, &Gilvane::UpdateJump},
        {197, 199, &Gilvane::UpdateGetUp},        {201, 201, &Gilvane::UpdateBackDash},
        {224, 224, &Gilvane::UpdateBackDash},     {202, 203, &Gilvane::UpdateAirDash},
        {226, 226, &Gilvane::UpdateAirDash},      {208, 212, &Gilvane::UpdateHighJump},
        {220, 222, &Gilvane::UpdateHighJump},     {214, 214, &Gilvane::UpdateFlight},
        {217, 217, &Gilvane::UpdateHomingFlight}, {225, 225, &Gilvane::UpdateAirGuardCancelBack},
    };
    if (RunActionRow(*this, kRows)) return true;
    switch (actionId) {
        case 4:
            StartFallIfUnsupported();
            SetHorizontalSpeedScaled(4.0f);
            AdvanceFrame();
            return true;
        case 5:
            StartFallIfUnsupported();
            SetHorizontalSpeedScaled(-4.0f);
            AdvanceFrame();
            return true;
        case 200: UpdateDash(false); return true;
        case 223: UpdateDash(true); return true;
        default: return RunPlainMovement(kPlain);
    }
}

void Gilvane::UpdateStandCrouch() {
    StartFallIfUnsupported();
    if (actionId == 0 && speedX == 0.0f) keepMomentum = 0;
    SlideToRest(SlideEnd::AlsoWhenStill);
    const bool ended = AdvanceFrame();
    if (!ended || frameIndex != 0) return;
    if (actionId == 1) SetAction(2);
    if (actionId == 3) SetAction(0);
}

void Gilvane::UpdateJump() {
    if (JumpHeadStep(true)) return;
    if (sequenceIndex == 1 && speedY < 4.0f) NextSequence();
    AdvanceFrame();
    if (EnteredSequence(1)) {
        SetHorizontalSpeedScaled(actionId == 6 ? 0.0f : actionId == 7 ? 3.0f : -4.0f);
        speedY = 13.0f;
        gravity = 0.4f;
        keepMomentum = 0;
    }
}

void Gilvane::UpdateGetUp() {
    StartFallIfUnsupported();
    if (AdvanceFrame()) {
        EndGetUp();
        return;
    }
    if (actionId != 199 && EnteredFrame(6)) {
        FaceOpponent();
        speedX = 0.0f;
    }
    if (actionId == 199 && EnteredFrame(5)) FaceOpponent();
}

void Gilvane::UpdateDash(bool guardCancel) {
    StartFallIfUnsupported();
    keepMomentum = 1;
    AdvanceFrame();
    if (sequenceIndex == 1) {
        DashDust(facing);
        if (DashHighJumpCancel(guardCancel)) return;
        ++actionWork1;
        const bool released = stickX * facing <= 0;
        const bool stop = guardCancel ? (released && actionWork1 > 14) || actionWork1 > 59
                                      : (released && actionWork1 >= 5) || actionWork1 >= 60;
        if (stop) {
            SetAction(204);
            return;
        }
    }
    if (EnteredSequence(1)) {
        SetHorizontalSpeedScaled(guardCancel ? 6.0f : 8.5f);
        BurstEffects(80.0f, false);
        PlaySystemSe(31);
    }
}

void Gilvane::UpdateBackDash() {
    if (sequenceIndex == 2) {
        StartFallIfUnsupported();
        if (sequenceIndex == 2) speedX = std::min(speedX + 2.0f, 0.0f);
    }
    if (!IsStandingOnGround()) DashDust(static_cast<int8_t>(-facing));
    if (sequenceIndex <= 1) {
        if (FallIntoSequence(2)) return;
    }
    if (AdvanceInto(0)) return;
    if (EnteredFrame(0, 1)) {
        SetHorizontalSpeedScaled(-10.0f);
        speedY = 3.0f;
        gravity = 0.3f;
        BurstEffects(80.0f, true);
        PlaySystemSe(31);
    }
}

void Gilvane::UpdateAirDash() {
    const bool back = actionId == 203;
    const bool guardCancel = actionId == 226;
    if (FallInto(10)) return;
    const bool dust = guardCancel ? sequenceIndex == 1
                      : back      ? sequenceIndex <= 2
                                  : sequenceIndex == 1 || sequenceIndex == 2;
    if (dust) DashDust(back ? static_cast<int8_t>(-facing) : facing);
    AdvanceFrame();
    const bool takeOff = guardCancel ? EnteredSequence(1) : EnteredFrame(0, back ? 1 : 2);
    if (takeOff) {
        SetHorizontalSpeedScaled(back ? -8.0f : 8.0f);
        speedY = 3.0f;
        gravity = 0.4f;
        if (back)
            BurstEffects(120.0f, true);
        else
            BurstEffects(110.0f, false);
        PlaySystemSe(31);
        if (guardCancel) actionWork1 = 0;
    }
    if (!back && EnteredSequence(2)) TurnToOpponent();
}

void Gilvane::UpdateAirGuardCancelBack() {
    if (sequenceIndex >= 1) {
        if (FallInto(10)) return;
    }
    if (sequenceIndex >= 2) DashDust(static_cast<int8_t>(-facing));
    if (AdvanceInto(9)) return;
    if (EnteredSequence(1)) {
        SetHorizontalSpeedScaled(-11.0f);
        speedY = 4.0f;
        gravity = 0.5f;
        BurstEffects(120.0f, true);
        PlaySystemSe(31);
    }
}

void Gilvane::UpdateHighJump() { HighJumpStep(kHighJump); }

void Gilvane::UpdateFlight() {
    if (AdvanceInto(9)) return;
    if (FlightEntryLook(flightAngle >= 135.0f || flightAngle <= -135.0f)) return;
    if (FlightEndTurns()) return;
    const int32_t h = stickX * facing;
    if (stickY > 0) {
        actionWork2 = static_cast<int16_t>(h > 0 ? -45 : h == 0 ? -90 : -135);
    } else if (stickY < 0) {
        actionWork2 = static_cast<int16_t>(h > 0 ? 45 : h == 0 ? 90 : 135);
    } else if (h != 0) {
        actionWork2 = static_cast<int16_t>(h > 0 ? 0 : 180);
    }
    if (sequenceIndex >= 9) speedY -= gravity;
    const bool flying = sequenceIndex >= 1 && sequenceIndex <= 8;
    if (flying) {
        SteerFlight(weather == 0 ? 5.0f : 4.0f, true);
        ConsumeSpirit(weather == 0 ? 4 : 8, 1);
        if ((sequenceIndex == 1 || sequenceIndex == 2) &&
            (flightAngle > 60.0f || flightAngle < -60.0f)) {
            SelectSequence(3);
            return;
        }
        if (sequenceIndex == 4 || sequenceIndex == 5) {
            if (flightAngle >= -45.0f && flightAngle <= 45.0f) {
                SelectSequence(1);
                return;
            }
            if (flightAngle >= 135.0f || flightAngle <= -135.0f) {
                SelectSequence(6);
                return;
            }
        }
        if ((sequenceIndex == 6 || sequenceIndex == 7) && flightAngle > -120.0f &&
            flightAngle < 120.0f) {
            SelectSequence(8);
            return;
        }
        if ((buttons[3] == 0 && actionWork4 > 10) || spirit <= 0) {
            TurnIfOpponentBehind();
            const int16_t s = sequenceIndex;
            const int16_t frame = frameIndex;
            if (s == 1 || s == 2) SelectSequence(9);
            if (s == 3) {
                SelectSequence(9);
                SetFrame(frame);
            }
            if (s == 4 || s == 5) SelectSequence(10);
            if (s == 6 || s == 7) SelectSequence(11);
            if (s == 8) {
                SelectSequence(11);
                SetFrame(frame);
            }
            return;
        }
    }
    if (HasLanded()) LandFromFlight(sequenceIndex <= 8);
}

void Gilvane::UpdateHomingFlight() {
    if (AdvanceInto(9)) return;
    if (EnteredSequence(1)) PlaySystemSe(31);
    if (EnteredSequenceInto(6, 9)) return;
    // Aimed at the opponent's middle, whatever the stick.
    if (target)
        actionWork2 = static_cast<int16_t>(std::trunc(
            Atan2Deg(target->y + 100.0f - y, (target->x - x) * static_cast<float>(facing))));
    if (sequenceIndex >= 5) speedY -= gravity;
    if (sequenceIndex >= 1 && sequenceIndex <= 4) {
        SteerFlight(weather == 0 ? 3.0f : 1.0f, false);
        floatWork1 = std::min(floatWork1 + 0.3f, 9.0f);
        if (weather == 0)
            ConsumeSpirit(4, 1);
        else
            ConsumeSpirit(8, 60);
        rotationZ = speedX < 0.0f ? 180.0f - flightAngle : -flightAngle;
        // Sequences 3 and 4 are 1 and 2 flown backward.
        if (sequenceIndex == 1 && speedX < 0.0f) SelectSequence(3);
        if (sequenceIndex == 3 && speedX >= 0.0f) SelectSequence(1);
        if (sequenceIndex == 2 && speedX < 0.0f) SelectSequence(4);
        if (sequenceIndex == 4 && speedX >= 0.0f) SelectSequence(2);
        if (actionTicks % 5 == 1)
            Effect(125, 100.0f * CosDeg(flightAngle), 100.0f + 100.0f * SinDeg(flightAngle));
        if ((buttons[3] == 0 && actionWork4 > 20) || spirit <= 0) {
            ResetParameters();
            const bool forwardPose = sequenceIndex <= 2;
            const bool turned = TurnIfOpponentBehind();
            SelectSequence(forwardPose != turned ? 5 : 6);
            return;
        }
    }
    if (HasLanded()) LandFromFlight(sequenceIndex <= 4);
}
