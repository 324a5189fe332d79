// Oxtara's movement: standing, crouching, walks, jumps, falls, get-ups,
// dashes, high jumps, flight and the guard cancels (ids 0..226), and the
// small helpers her action scripts use.
#include <algorithm>

#include "engine/MathUtil.h"
#include "fighters/oxtara/Oxtara.h"

namespace {

constexpr float kCeiling = 680.0f;

// Moves v toward 0 by d without crossing it.
float TowardZero(float v, float d) {
    if (v > 0.0f) return std::max(v - d, 0.0f);
    if (v < 0.0f) return std::min(v + d, 0.0f);
    return v;
}

}  // namespace

// ---- Helpers ------------------------------------------------------------------

void Oxtara::Effect(int32_t id, float dx, float dy, int8_t effectFacing) {
    SpawnEffect(id, x + dx * static_cast<float>(facing), y + dy,
                effectFacing != 0 ? effectFacing : facing, 1);
}

void Oxtara::RandomDust(int8_t effectFacing) {
    const float r1 = static_cast<float>(RandomUInt32() % 100u);
    const float r2 = static_cast<float>(RandomUInt32() % 200u);
    SpawnEffect(124, x + (50.0f - r1) * static_cast<float>(facing), y + r2, effectFacing, 1);
}

void Oxtara::FlyAlong(float speed) {
    speedX = CosDeg(flightAngle) * speed;
    speedY = SinDeg(flightAngle) * speed;
    rotationZ = speedX < 0.0f ? 180.0f - flightAngle : -flightAngle;
}

// ---- Starts -------------------------------------------------------------------

bool Oxtara::StartMovement() {
    switch (actionId) {
        case 4: speedX = 6.5f; return true;
        case 5: speedX = -6.5f; return true;
        case 214:
        case 217:
            if (actionId == 217) ResetParameters();
            speedX = speedY = 0.0f;
            gravity = 0.6f;
            centreX = 0.0f;
            centreY = actionId == 214 ? 75.0f : 95.0f;
            floatWork1 = actionId == 214 ? 25.0f : 17.5f;
            actionWork3 = 0;
            return true;
        default: return false;
    }
}

// ---- Scripts ------------------------------------------------------------------

bool Oxtara::UpdateMovement() {
    switch (actionId) {
        case 0:
            StartFallIfUnsupported();
            if (speedX == 0.0f) keepMomentum = 0;
            SlideToRest();
            AdvanceFrame();
            return true;
        case 1:
        case 3:
            SlideToRest();
            if (AdvanceFrame()) SetAction(actionId == 1 ? 2 : 0);
            return true;
        case 2:
            SlideToRest();
            AdvanceFrame();
            return true;
        case 4:
        case 5:
            StartFallIfUnsupported();
            SetHorizontalSpeedScaled(actionId == 4 ? 6.5f : -6.5f);
            AdvanceFrame();
            return true;
        case 6: UpdateJump(0.0f, 19.0f); return true;
        case 7: UpdateJump(7.0f, 18.0f); return true;
        case 8: UpdateJump(-7.0f, 18.0f); return true;
        case 9:
            if (gravity == 0.0f) gravity = 0.6f;
            speedY -= gravity;
            if (HasLanded()) Land();
            return true;
        case 10:
            StartFallIfUnsupported();
            ClearVelocity();
            if (AdvanceFrame()) SetAction(stickY != 0 ? 2 : 0);
            return true;
        case 197: UpdateGetUp(15.5f, 8.0f); return true;
        case 198: UpdateGetUp(-15.5f, 8.0f); return true;
        case 199: UpdateGetUp(0.0f, 6.0f); return true;
        case 200: UpdateHopDash(false); return true;
        case 201: UpdateHopDash(true); return true;
        case 202: UpdateAirDash(false, false, 9); return true;
        case 203: UpdateAirDash(true, false, 9); return true;
        case 204: DashStopStep(0.5f, false); return true;
        case 208: UpdateHighJump(0.0f, 23.0f, 1.0f, true); return true;
        case 211: UpdateHighJump(3.0f, 23.0f, 1.0f, true); return true;
        case 209:
        case 212: UpdateHighJump(14.0f, 17.5f, 0.9f, true); return true;
        case 210: UpdateHighJump(-14.0f, 17.5f, 0.9f, true); return true;
        case 214: UpdateFlight214(); return true;
        case 215:
            StartFallIfUnsupported();
            speedX = TowardZero(speedX, 1.25f);
            if (AdvanceFrame() || EnteredSequence(1)) SetAction(0);
            return true;
        case 217: UpdateFlight217(); return true;
        case 220: UpdateHighJump(0.0f, 22.5f, 0.85f, true); return true;
        case 221: UpdateHighJump(14.0f, 17.5f, 0.9f, true); return true;
        case 222: UpdateHighJump(-14.0f, 17.5f, 0.9f, true); return true;
        case 223: UpdateRush223(); return true;
        case 224: UpdateBackHop224(); return true;
        case 225: UpdateAirDash(true, false, 9); return true;
        case 226: UpdateAirDash(false, true, 9); return true;
        default: return false;
    }
}

void Oxtara::UpdateJump(float sx, float sy) {
    if (JumpHeadStep(false)) return;
    AdvanceFrame();
    if (EnteredSequence(1)) {
        SetHorizontalSpeedScaled(sx);
        speedY = sy;
        gravity = 0.95f;
        keepMomentum = 0;
    }
}

void Oxtara::UpdateGetUp(float sx, float sy) {
    if (sequenceIndex == 1 || sequenceIndex == 2) {
        if (FallIntoSequence(3)) return;
    }
    if (AdvanceFrame()) {
        if (controlMode == 2) {
            SetAction(700);
            strikeInvulnerability = projectileInvulnerability = 3;
        } else {
            SetAction(0);
            if (stickY > 0) SetAction(1);
        }
        return;
    }
    if (EnteredSequence(1)) {
        speedY = sy;
        speedX = sx;
        gravity = 0.75f;
    }
    if (EnteredFrame(3, 2) && target) {
        if (target->x > x) facing = 1;
        if (target->x < x) facing = -1;
    }
}

void Oxtara::UpdateHopDash(bool back) {
    if (sequenceIndex == 1 || sequenceIndex == 2) {
        speedY -= gravity;
        if (LandIntoSequence(3)) return;
    } else if (sequenceIndex == 3) {
        speedX = back ? std::min(speedX + 4.0f, 0.0f) : std::max(speedX - 2.0f, 0.0f);
    }
    if (AdvanceFrame()) {
        speedX = 0.0f;
        SetAction(0);
        if (stickY > 0) SetAction(1);
        return;
    }
    if (EnteredSequence(1)) {
        keepMomentum = 0;
        SetHorizontalSpeedScaled(back ? -22.0f : 15.0f);
        speedY = back ? 40.0f : 25.0f;
        gravity = back ? 6.0f : 2.5f;
        Effect(125, 80.0f, 80.0f);
        Effect(126, 0.0f, 80.0f);
        PlaySystemSe(31);
    }
}

void Oxtara::UpdateAirDash(bool back, bool secondStepAtSequence2, int16_t endAction) {
    if (sequenceIndex == 2) speedY -= gravity;
    if (HasLanded()) {
        SettleOnGround();
        SetAction(10);
        return;
    }
    if (AdvanceInto(endAction)) return;
    const float sign = back ? -1.0f : 1.0f;
    const float lift = back ? 2.0f : -4.0f;
    if (EnteredSequence(1)) {
        SetHorizontalSpeedScaled(30.0f * sign);
        speedY = lift;
        Effect(125, 80.0f, 110.0f);
        Effect(126, 0.0f, 110.0f);
        PlaySystemSe(31);
    }
    // Forward dashes slow on frame 2 of sequence 1; the backward ones and
    // the forward air guard cancel as sequence 2 begins.
    const bool slowNow = (back || secondStepAtSequence2) ? EnteredSequence(2) : EnteredFrame(1, 2);
    if (slowNow) {
        SetHorizontalSpeedScaled(10.0f * sign);
        speedY = lift;
        gravity = 0.5f;
        if (back || secondStepAtSequence2) TurnToOpponent();
    }
    if (!back && !secondStepAtSequence2 && EnteredSequence(2)) TurnToOpponent();
}

void Oxtara::UpdateHighJump(float sx, float sy, float g, bool effect) {
    if (IsStandingOnGround() || speedY > 0.0f) grazeTimer = 2;
    if (sequenceIndex == 0) {
        StartFallIfUnsupported();
    } else {
        speedY = std::max(speedY - gravity, -20.0f);
        if (LandOnceLanded()) return;
        if (sequenceIndex == 1 && speedY < 4.0f) SelectSequence(2);
    }
    AdvanceFrame();
    if (EnteredSequence(1)) {
        SetHorizontalSpeedScaled(sx);
        speedY = sy;
        gravity = g;
        keepMomentum = 0;
        if (effect) Effect(63, 0.0f, 0.0f);
    }
}

void Oxtara::UpdateFlight214() {
    const int16_t s = sequenceIndex;
    if (s == 1 || s == 2) {
        if (y > kCeiling && speedY > 0.0f) speedY = 0.0f;
        if (frameIndex >= 8) speedY -= gravity;
    } else if (s == 3 || s == 4) {
        speedY -= gravity;
    }
    if (HasLanded()) {
        y = GetGroundHeight();
        speedY = 0.0f;
        if (s == 1 || s == 2) {
            ResetParameters();
            SetAction(215);
        } else {
            SetAction(10);
            ClearVelocity();
        }
        return;
    }
    if (AdvanceInto(9)) return;
    if (EnteredSequenceInto(4, 9)) return;
    if (EnteredSequence(1)) {
        ConsumeSpirit(weather == 0 ? 100 : 200, 45);
        PlaySystemSe(31);
        FlyAlong(floatWork1);
        if (speedX < 0.0f) SelectSequence(2);
    }
    if (EnteredFrame(1, 7) || EnteredFrame(2, 7)) {
        ResetParameters();
        speedX = CosDeg(flightAngle) * 4.0f;
        speedY = SinDeg(flightAngle) * 4.0f;
        TurnToOpponent();
    }
    if (EnteredSequence(2)) {
        ResetParameters();
        SelectSequence(3);
    }
    if (EnteredSequence(3)) ResetParameters();
}

void Oxtara::UpdateFlight217() {
    if (AdvanceInto(9)) return;
    if (EnteredSequence(1)) PlaySystemSe(31);
    if (EnteredSequenceInto(6, 9)) return;
    if (target) {
        const float toward =
            Atan2Deg(target->y + 100.0f - y, static_cast<float>(facing) * (target->x - x));
        actionWork1 = static_cast<int16_t>(toward);
    }
    const int16_t s = sequenceIndex;
    if (s == 5 || s == 6) speedY -= gravity;
    if (s >= 1 && s <= 4) {
        ++actionWork3;
        actionWork2 = static_cast<int16_t>(
            WrapDegrees(static_cast<float>(actionWork1 - static_cast<int32_t>(flightAngle))));
        if (weather == 0) {
            if (actionWork2 > 0) flightAngle += 1.0f;
            if (actionWork2 < 0) flightAngle -= 1.0f;
        }
        FlyAlong(floatWork1);
        if (y > kCeiling && speedY > 0.0f) speedY = 0.0f;
        floatWork1 = std::min(floatWork1 + 0.3f, 17.5f);
        if (weather == 0) {
            ConsumeSpirit(15, 1);
        } else {
            ConsumeSpirit(20, 60);
        }
        if (speedX < 0.0f && (s == 1 || s == 2)) SelectSequence(static_cast<int16_t>(s + 2));
        if (speedX >= 0.0f && (s == 3 || s == 4)) SelectSequence(static_cast<int16_t>(s - 2));
        if (actionTicks % 5 == 1)
            SpawnEffect(125, x + CosDeg(flightAngle) * 100.0f * static_cast<float>(facing),
                        y + 100.0f + SinDeg(flightAngle) * 100.0f, facing, 1);
        if (spirit < 1 || (buttons[3] == 0 && actionWork3 > 20)) EndSteeredFlight();
    }
    if (HasLanded()) FlightLanding();
}

void Oxtara::EndSteeredFlight() {
    ResetParameters();
    const bool inFront = !target || (target->x - x) * static_cast<float>(facing) >= 0.0f;
    const bool forwardPose = sequenceIndex == 1 || sequenceIndex == 2;
    if (inFront) {
        SelectSequence(forwardPose ? 5 : 6);
        return;
    }
    facing = static_cast<int8_t>(-facing);
    speedX = -speedX;
    SelectSequence(forwardPose ? 6 : 5);
}

void Oxtara::UpdateRush223() {
    StartFallIfUnsupported();
    keepMomentum = 1;
    if (AdvanceInto(0)) return;
    if (EnteredSequence(1) && actionWork1 == 0) {
        SetHorizontalSpeedScaled(8.0f);
        Effect(125, 80.0f, 80.0f);
        Effect(126, 0.0f, 80.0f);
        PlaySystemSe(31);
    }
    if (sequenceIndex == 1) {
        if (actionTicks % 5 == 0) RandomDust(facing);
        ++actionWork1;
        const bool held = static_cast<int32_t>(facing) * stickX >= 1;
        if ((!held && actionWork1 > 15) || actionWork1 > 45) NextSequence();
    } else if (sequenceIndex == 2) {
        speedX = std::max(speedX - 0.5f, 0.0f);
    }
}

void Oxtara::UpdateBackHop224() {
    if (sequenceIndex == 3) speedX = std::min(speedX + 2.0f, 0.0f);
    if (!IsStandingOnGround() && actionTicks % 5 == 0) RandomDust(static_cast<int8_t>(-facing));
    if (sequenceIndex < 3 && sequenceIndex > 0) {
        speedY -= gravity;
        if (LandRunningIntoSequence(3)) return;
    }
    if (AdvanceFrame()) {
        SetAction(0);
        speedX = 0.0f;
        gravity = 0.0f;
        return;
    }
    if (EnteredSequence(1) && actionWork1 == 0) {
        actionWork1 = 1;
        SetHorizontalSpeedScaled(-15.0f);
        speedY = 4.5f;
        gravity = 0.5f;
        const int8_t back = static_cast<int8_t>(-facing);
        Effect(125, 0.0f, 80.0f, back);
        Effect(126, 0.0f, 80.0f, back);
        PlaySystemSe(31);
    }
}
