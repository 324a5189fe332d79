// The flight fighters steer with the stick (214) or that homes on the
// opponent (217), with each fighter's own numbers.
#include <algorithm>
#include <cmath>

#include "battle/CharacterEx.h"
#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"

namespace {

constexpr float kFlightCeiling = 680.0f;

}  // namespace

bool CharacterEx::StartFlights(float speed) {
    if (actionId != 214 && actionId != 217) return false;
    ResetParameters();
    StartFlightAtRest(speed);
    return true;
}

void CharacterEx::FlightStep(const FlightRule& rule) {
    const bool homing = actionId == 217 || rule.homing;
    if (AdvanceFrame() || EnteredSequence(6)) {
        SetAction(9);
        return;
    }
    if (EnteredSequence(1)) PlaySystemSe(31);
    int16_t& targetAngle = actionWork2;
    if (homing) {
        if (target) {
            const float heading =
                Atan2Deg(target->y + 100.0f - y, static_cast<float>(facing) * (target->x - x));
            targetAngle = TruncToInt16(rule.truncateHomingHeading ? heading : std::round(heading));
        }
    } else {
        FlightHeadingFromStick();
    }
    const int16_t s = sequenceIndex;
    if (s == 5 || s == 6) speedY -= gravity;
    if (s >= 1 && s <= 4) {
        float& angle = flightAngle;
        float& speed = floatWork1;
        ++actionWork4;
        const float held = rule.roundAngle ? std::round(angle) : std::trunc(angle);
        int32_t diff = targetAngle - TruncToInt32(held);
        if (diff > 180) diff -= 360;
        if (diff < -180) diff += 360;
        actionWork3 = static_cast<int16_t>(diff);
        const float step = weather == 0 ? rule.turn : rule.turnInWeather;
        if (diff > 0) angle += step;
        if (diff < 0) angle -= step;
        speedX = CosDeg(angle) * speed;
        speedY = SinDeg(angle) * speed;
        if (y > kFlightCeiling && speedY > 0.0f) speedY = 0.0f;
        speed = std::min(speed + rule.acceleration, rule.topSpeed);
        if (weather == 0)
            ConsumeSpirit(rule.cost, static_cast<int16_t>(rule.costDelay));
        else
            ConsumeSpirit(rule.costInWeather, static_cast<int16_t>(rule.costDelayInWeather));
        ShowFlightHeading(angle);
        if ((buttons[3] == 0 && actionWork4 > rule.releaseFrames) || spirit < 1) {
            ResetParameters();
            const bool behind = OpponentBehind();
            auto turn = [this] {
                facing = static_cast<int8_t>(-facing);
                speedX = -speedX;
            };
            const bool forwardPose = sequenceIndex == 1 || sequenceIndex == 2;
            if (behind) turn();
            SelectSequence(forwardPose != behind ? 5 : 6);
        }
    }
    if (HasLanded()) {
        y = GetGroundHeight();
        speedY = 0.0f;
        if (homing || rule.touchdownDropsGravity) gravity = 0.0f;
        FlightTouchdown(sequenceIndex < 5);
    }
}
