// The dash's spark and burst and the steered flight, whose rules fighters
// share with numbers of their own.
#include <algorithm>

#include "battle/CharacterEx.h"
#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"

void CharacterEx::DashSpark(int8_t sparkFacing, int16_t effect) {
    const uint32_t a = RandomUInt32();
    const uint32_t b = RandomUInt32();
    SpawnEffect(effect, x + 50.0f - static_cast<float>(b % 100u), y + static_cast<float>(a % 200u),
                sparkFacing, 1);
}

void CharacterEx::DashBurst(float ahead, float h, int8_t burstFacing) {
    SpawnEffect(125, x + ahead * facing, y + h, burstFacing, 1);
    SpawnEffect(126, x, y + h, burstFacing, 1);
    PlaySystemSe(31);
}

void CharacterEx::BackDashFall(float recovery) {
    const int16_t s = sequenceIndex;  // a fall may replace it below
    if (s == 0 || s == 3) StartFallIfUnsupported();
    if (s == 3) speedX = std::min(speedX + recovery, 0.0f);
    if (!IsStandingOnGround()) DashDust(static_cast<int8_t>(-facing));
    if (s > 2) return;
    ApplyGravity();
    if (!HasLanded()) return;
    speedY = 0.0f;
    y = GetGroundHeight();
    SelectSequence(3);
}

void CharacterEx::HighJumpStep(const HighJumpNumbers& n) {
    if (sequenceIndex == 0) StartFallIfUnsupported();
    if (HasLanded()) {
        Land();
        return;
    }
    if (IsStandingOnGround() || speedY > 0.0f) grazeTimer = 2;
    if (sequenceIndex >= 1) {
        speedY -= gravity;
        if (n.fallCap < 0.0f && speedY < n.fallCap) speedY = n.fallCap;
    }
    if (sequenceIndex == 1 && speedY < 4.0f) SelectSequence(2);
    AdvanceFrame();
    if (!EnteredSequence(1)) return;
    const HighJumpLaunch* launch = &n.up;
    switch (actionId) {
        case 209:
        case 221: launch = &n.forward; break;
        case 210:
        case 222: launch = &n.back; break;
        case 211: launch = &n.lean; break;
        case 212: launch = &n.dash; break;
        default: break;
    }
    SetHorizontalSpeedScaled(launch->speed);
    speedY = launch->rise;
    gravity = launch->gravity;
    keepMomentum = 0;
    SpawnEffect(63, x, y, facing, 1);
}

void CharacterEx::FlightHeadingFromStick() {
    const int32_t along = stickX * facing;
    const int column = along > 0 ? 0 : along == 0 ? 1 : 2;  // forward, neutral, back
    static constexpr int16_t kDown[3] = {-45, -90, -135};
    static constexpr int16_t kUp[3] = {45, 90, 135};
    if (stickY > 0)
        actionWork2 = kDown[column];
    else if (stickY < 0)
        actionWork2 = kUp[column];
    else if (column == 0)
        actionWork2 = 0;
    else if (column == 2)
        actionWork2 = 180;
}

bool CharacterEx::SteerFlight(const SteeredFlight& f) {
    float& angle = flightAngle;
    float& speed = floatWork1;
    ++actionWork4;
    int32_t diff = actionWork2 - TruncToInt32(angle);
    if (diff > 180) diff -= 360;
    if (diff < -180) diff += 360;
    actionWork3 = static_cast<int16_t>(diff);
    if (diff > 0) angle += f.turn;
    if (diff < 0) angle -= f.turn;
    speedX = CosDeg(angle) * speed;
    speedY = SinDeg(angle) * speed;
    if (y > f.ceiling && speedY > 0.0f) speedY = 0.0f;
    speed = std::min(speed + f.acceleration, f.topSpeed);
    ConsumeSpirit(f.cost, f.costDelay);
    ShowFlightHeading(angle);
    if (!((buttons[3] == 0 && actionWork4 > f.minimumFrames) || spirit <= 0)) return false;
    ResetParameters();
    const bool forwardPose = sequenceIndex == 1 || sequenceIndex == 2;
    const int16_t ahead = forwardPose ? 5 : 6;
    if (OpponentBehind()) {
        facing = static_cast<int8_t>(-facing);
        speedX = -speedX;
        SelectSequence(forwardPose ? 6 : 5);
    } else {
        SelectSequence(ahead);
    }
    return true;
}

void CharacterEx::SteeredFlightStep(const SteeredFlight& calm, const SteeredFlight& inWeather,
                                    bool endHoldsUpdate) {
    if (AdvanceInto(9)) return;
    if (EnteredSequence(6)) {
        SetAction(9);
        return;
    }
    if (EnteredSequence(1)) PlaySystemSe(31);
    FlightHeadingFromStick();
    if (sequenceIndex == 5 || sequenceIndex == 6) speedY -= gravity;
    if (sequenceIndex >= 1 && sequenceIndex <= 4 && SteerFlight(weather == 0 ? calm : inWeather) &&
        endHoldsUpdate)
        return;
    if (HasLanded()) {
        y = GetGroundHeight();
        speedY = 0.0f;
        FlightTouchdown(sequenceIndex < 5);
    }
}

bool CharacterEx::FlightEntryLook(bool back) {
    if (!EnteredSequence(1)) return false;
    PlaySystemSe(31);
    if (back) {
        SelectSequence(6);
        return true;
    }
    if (flightAngle > 45.0f || flightAngle < -45.0f) {
        SelectSequence(4);
        return true;
    }
    return false;
}

bool CharacterEx::FlightEndTurns() {
    if (EnteredSequence(9)) SelectSequence(5);
    if (!EnteredSequence(10) && !EnteredSequence(11)) return false;
    SetAction(9);
    return true;
}
