// Kessin's movement actions 0..226: stand, crouch, walks, jumps, recoveries,
// dashes, high jumps and flight, and the notation the attack files share.
#include <cmath>

#include "battle/ActionTable.h"
#include "engine/MathUtil.h"
#include "fighters/kessin/Kessin.h"

namespace {

constexpr CharacterEx::HighJumpNumbers kHighJump = {{0.0f, 23.0f, 0.75f},  {11.0f, 17.5f, 0.8f},
                                                    {-11.0f, 17.5f, 0.8f}, {3.0f, 23.0f, 0.75f},
                                                    {11.0f, 17.5f, 0.8f},  -20.0f};

}  // namespace

void Kessin::Effect(int16_t id, float dx, float dy, int8_t effectFacing) {
    SpawnEffect(id, x + dx * facing, y + dy, effectFacing, 1);
}

void Kessin::DashBurst(float dx125, float dy125, float dx126, float dy126, int8_t burstFacing) {
    Effect(125, dx125, dy125, burstFacing);
    Effect(126, dx126, dy126, burstFacing);
    PlaySystemSe(31);
}

// Kessin's numbers for the framework's plain movement steps.
constexpr CharacterEx::PlainMovement kPlain = {4.0f, 4.0f,  0.0f,  0.0f, 0.0f,
                                               0.0f, 0.75f, 0.75f, false};

bool Kessin::StartMovement() {
    if (StartPlainMovement(kPlain)) return true;
    switch (actionId) {
        case 214:
        case 217:
            if (actionId == 217) ResetParameters();
            StartFlightAtRest(14.5f);
            return true;
        default: return false;
    }
}

void Kessin::UpdateStandCrouch() {
    switch (actionId) {
        case 0:
            StartFallIfUnsupported();
            if (speedX == 0.0f) keepMomentum = 0;
            SlideToRest(SlideEnd::BelowStep);
            AdvanceFrame();
            return;
        case 1:
        case 3:
            StartFallIfUnsupported();
            SlideToRest(SlideEnd::BelowStep);
            if (AdvanceFrame() && frameIndex == 0) SetAction(actionId == 1 ? 2 : 0);
            return;
        case 2:
            StartFallIfUnsupported();
            SlideToRest(SlideEnd::BelowStep);
            AdvanceFrame();
            return;
        default: return;
    }
}

void Kessin::UpdateJump() {
    if (JumpHeadStep(true)) return;
    AdvanceFrame();
    if (EnteredSequence(1)) {
        SetHorizontalSpeedScaled(actionId == 6 ? 0.0f : actionId == 7 ? 6.5f : -6.5f);
        speedY = 16.0f;
        gravity = 0.8f;
        keepMomentum = 0;
    }
}

bool Kessin::UpdateMovement() {
    static constexpr ActionRow<Kessin> kRows[] = {
        {0, 3, &Kessin::UpdateStandCrouch},     {6, 8, &Kessin::UpdateJump},
        {197, 199, &Kessin::UpdateGetUp},       {200, 200, &Kessin::UpdateForwardDash},
        {223, 223, &Kessin::UpdateForwardDash}, {201, 201, &Kessin::UpdateBackDash},
        {202, 203, &Kessin::UpdateAirDash},     {225, 226, &Kessin::UpdateAirDash},
        {224, 224, &Kessin::UpdateGuardHop},    {208, 212, &Kessin::UpdateHighJump},
        {220, 222, &Kessin::UpdateHighJump},    {214, 214, &Kessin::UpdateFlight},
        {217, 217, &Kessin::UpdateFlight},
    };
    return RunPlainMovement(kPlain) || RunActionRow(*this, kRows);
}

void Kessin::UpdateGetUp() {
    auto end = [this] {
        if (controlMode == 2) {
            SetAction(700);
            strikeInvulnerability = 3;
            projectileInvulnerability = 3;
        } else {
            SetAction(0);
            if (stickY > 0) SetAction(1);
        }
    };
    if (actionId == 199) {
        StartFallIfUnsupported();
        if (AdvanceFrame()) {
            end();
            return;
        }
        if (EnteredFrame(0, 6)) FaceOpponent();
        return;
    }
    if (sequenceIndex == 0 || sequenceIndex == 3) StartFallIfUnsupported();
    if (sequenceIndex < 3) {
        if (FallIntoSequence(3)) return;
    }
    if (AdvanceFrame()) {
        end();
        return;
    }
    if (EnteredFrame(3, 2)) FaceOpponent();
    if (EnteredSequence(1)) {
        speedY = 8.0f;
        speedX = actionId == 197 ? 13.5f : -13.5f;
        gravity = 0.5f;
    }
}

void Kessin::UpdateForwardDash() {
    const bool guardCancel = actionId == 223;
    StartFallIfUnsupported();
    keepMomentum = 1;
    if (!guardCancel) SetAfterimages(3, 4, 0x00FFFF00u);
    AdvanceFrame();
    if (sequenceIndex == 1) {
        DashDust(facing);
        const bool forward = facing * stickX > 0;
        if (!guardCancel && stickY < 0) {
            SetAction(forward ? 212 : 211);
        } else {
            ++actionWork1;
            if ((!forward && actionWork1 > (guardCancel ? 15 : 5)) || actionWork1 > 60)
                SetAction(204);
        }
    }
    if (EnteredSequence(1)) {
        SetHorizontalSpeedScaled(guardCancel ? 7.5f : 15.0f);
        DashBurst(30.0f, 80.0f, 0.0f, 80.0f, facing);
    }
}

void Kessin::UpdateBackDash() {
    StartFallIfUnsupported();
    speedX += 1.75f;
    if (speedX > 0.0f) speedX = 0.0f;
    DashDust(static_cast<int8_t>(-facing));
    if (AdvanceIntoStand()) return;
    if (EnteredFrame(1)) {
        SetHorizontalSpeedScaled(-25.0f);
        DashBurst(0.0f, 80.0f, 0.0f, 80.0f, static_cast<int8_t>(-facing));
    }
}

void Kessin::UpdateAirDash() {
    const bool back = actionId == 203 || actionId == 225;
    const bool fromGuard = actionId >= 225;
    speedY -= gravity;
    if (LandOnceLanded()) return;
    if (back ? sequenceIndex < 3 : (sequenceIndex == 1 || sequenceIndex == 2))
        DashDust(back ? static_cast<int8_t>(-facing) : facing);
    const bool ended = AdvanceFrame();
    if (fromGuard && ended) {
        SetAction(9);
        return;
    }
    if (!back && EnteredFrame(0, 1)) {
        SetHorizontalSpeedScaled(10.0f);
        speedY = 5.0f;
        gravity = 0.5f;
        DashBurst(80.0f, 110.0f, 0.0f, 110.0f, facing);
        if (fromGuard) actionWork1 = 0;
    }
    if (back && EnteredSequence(1)) {
        SetHorizontalSpeedScaled(-10.0f);
        speedY = 5.0f;
        gravity = 0.5f;
        DashBurst(0.0f, 120.0f, 0.0f, 120.0f, static_cast<int8_t>(-facing));
    }
    if (EnteredSequence(2)) TurnToOpponent();
}

void Kessin::UpdateGuardHop() {
    if (sequenceIndex == 0 || sequenceIndex == 3) StartFallIfUnsupported();
    if (sequenceIndex == 3) {
        speedX += 2.0f;
        if (speedX > 0.0f) speedX = 0.0f;
    }
    if (!IsStandingOnGround()) DashDust(static_cast<int8_t>(-facing));
    if (sequenceIndex < 3) {
        speedY -= gravity;
        if (LandRunningIntoSequence(3)) return;
    }
    if (AdvanceIntoStand()) return;
    if (EnteredSequence(1)) {
        SetHorizontalSpeedScaled(-15.0f);
        speedY = 5.0f;
        gravity = 0.75f;
        DashBurst(0.0f, 80.0f, 0.0f, 80.0f, static_cast<int8_t>(-facing));
    }
}

void Kessin::UpdateHighJump() { HighJumpStep(kHighJump); }

void Kessin::UpdateFlight() {
    const bool homing = actionId == 217;
    if (AdvanceInto(9)) return;
    if (EnteredSequence(1)) PlaySystemSe(31);
    if (EnteredSequenceInto(6, 9)) return;
    if (homing) {
        if (target)
            actionWork2 =
                static_cast<int16_t>(Atan2Deg(target->y + 100.0f - y, facing * (target->x - x)));
    } else {
        const int32_t sx = facing * stickX > 0 ? 1 : facing * stickX < 0 ? -1 : 0;
        const int32_t sy = stickY < 0 ? 1 : stickY > 0 ? -1 : 0;
        // Angle per (stick y up/none/down, stick x forward/none/back).
        static constexpr int16_t kAngles[3][3] = {{45, 90, 135}, {0, 0, 180}, {-45, -90, -135}};
        if (sx != 0 || sy != 0) actionWork2 = kAngles[1 - sy][sx == 1 ? 0 : sx == 0 ? 1 : 2];
    }
    if (sequenceIndex == 5 || sequenceIndex == 6) speedY -= gravity;
    if (sequenceIndex >= 1 && sequenceIndex <= 4) {
        TurnFlight(actionWork2,
                   homing ? (weather == 0 ? 0.6f : 0.2f) : (weather == 0 ? 1.0f : 0.25f));
        speedX = CosDeg(flightAngle) * floatWork1;
        speedY = SinDeg(flightAngle) * floatWork1;
        if (y > 680.0f && speedY > 0.0f) speedY = 0.0f;
        if (homing) floatWork1 = floatWork1 + 0.3f > 14.5f ? 14.5f : floatWork1 + 0.3f;
        if (homing)
            ConsumeSpirit(weather == 0 ? 15 : 20, weather == 0 ? 1 : 60);
        else
            ConsumeSpirit(weather == 0 ? 6 : 12, 1);
        rotationZ = speedX < 0.0f ? 180.0f - flightAngle : -flightAngle;
        if (speedX < 0.0f && sequenceIndex == 1)
            SelectSequence(3);
        else if (speedX >= 0.0f && sequenceIndex == 3)
            SelectSequence(1);
        else if (speedX < 0.0f && sequenceIndex == 2)
            SelectSequence(4);
        else if (speedX >= 0.0f && sequenceIndex == 4)
            SelectSequence(2);
        if (actionTicks % 5 == 1)
            Effect(125, CosDeg(flightAngle) * 100.0f, 100.0f + SinDeg(flightAngle) * 100.0f,
                   facing);
        if ((buttons[3] == 0 && actionWork4 > (homing ? 20 : 10)) || spirit < 1) {
            ResetParameters();
            const float tx = target ? target->x : x;
            auto turn = [this](int16_t s) {
                facing = static_cast<int8_t>(-facing);
                speedX = -speedX;
                SelectSequence(s);
            };
            if (sequenceIndex == 1 || sequenceIndex == 2) {
                if ((facing == 1 && x <= tx) || (facing == -1 && tx <= x))
                    SelectSequence(5);
                else
                    turn(6);
            } else {
                if ((facing == 1 && tx < x) || (facing == -1 && x < tx))
                    turn(5);
                else
                    SelectSequence(6);
            }
            return;
        }
    }
    if (HasLanded()) {
        y = GetGroundHeight();
        gravity = 0.0f;
        speedY = 0.0f;
        FlightTouchdown(sequenceIndex != 5 && sequenceIndex != 6);
    }
}
