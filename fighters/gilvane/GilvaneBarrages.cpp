// Gilvane's story barrages: the storm with the spinning core 710 (and the
// spin duty that turns its two angles and sprays from them), the storm and
// hovering volley 720, and the move to a random spot 721 that goes on as
// 720's volley.
#include <algorithm>

#include "engine/MathUtil.h"
#include "fighters/gilvane/Gilvane.h"

namespace {

struct StormValues {
    int16_t stormEnd;
    int16_t holdLength;
    float coreOrbs;
};
constexpr StormValues kStorm710[4] = {
    {120, 180, 8.0f}, {120, 150, 12.0f}, {180, 120, 16.0f}, {180, 120, 20.0f}};

struct VolleyValues {
    float count;
    int16_t stormEnd;
    int16_t length;
    int16_t interval;
    float swing;
};
constexpr VolleyValues kVolley720[4] = {{3.0f, 120, 300, 60, 180.0f},
                                        {5.0f, 120, 360, 60, 180.0f},
                                        {5.0f, 120, 420, 60, 540.0f},
                                        {7.0f, 120, 480, 40, 540.0f}};

struct SpinValues {
    float step;
    float cap;
};
constexpr SpinValues kSpin[4] = {{0.02f, 2.0f}, {0.03f, 4.0f}, {0.04f, 4.0f}, {0.05f, 5.0f}};

}  // namespace

bool Gilvane::StartBarrage() {
    switch (actionId) {
        case 710:
        case 720: ClearVelocity(); return true;
        case 721:
            if (GetGroundHeight() >= y) ClearVelocity();
            return true;
        default: return false;
    }
}

void Gilvane::UpdateSpin710() {
    if (actionId != 710 || sequenceIndex != 1) return;
    ++actionWork3;
    const SpinValues& v = kSpin[GilvaneDifficulty()];
    flightAngle = std::min(flightAngle + v.step, v.cap);
    floatWork1 += flightAngle;
    floatWork3 -= flightAngle;
    if (actionWork3 % 2 != 0 || !(speedY > 0.0f || (speedY < 0.0f && y >= 100.0f))) return;
    const float f = static_cast<float>(facing);
    auto spray = [this, f](float a, float bullet, float sparkle) {
        const float px = x + f * 150.0f * CosDeg(-a);
        const float py = y + 100.0f + 150.0f * SinDeg(-a);
        Spawn(900, px, py, 1, {RandomFloat(10) + a - 5.0f, 25.0f, bullet});
        for (int i = 0; i < 2; ++i) {
            const float angle = RandomFloat(360);
            Spawn(900, px, py, 1, {angle, RandomFloat(4) + 8.0f, sparkle});
        }
    };
    spray(floatWork1, 0.0f, 4.0f);
    if (GilvaneDifficulty() >= 2) spray(floatWork3, 2.0f, 5.0f);
}

void Gilvane::StormMote(float sequence) {
    const float a = RandomFloat(360);
    const float r = RandomFloat(400) + 200.0f;
    Spawn(970, x + static_cast<float>(facing) * (r * CosDeg(-a) + HoldX()),
          y - HoldY() + r * SinDeg(-a), 1, {a, r, sequence});
}

bool Gilvane::Storm(float sequence) {
    if (sequenceIndex == 0 && actionTicks % 2 == 0) StormMote(sequence);
    if (sequenceIndex != 1) return false;
    if (actionTicks % 2 == 0 && actionTicks <= actionWork1 - 30) StormMote(sequence);
    if (actionTicks < actionWork1) return false;
    NextSequence();
    TurnToOpponent();
    return true;
}

bool Gilvane::UpdateBarrage() {
    const float f = static_cast<float>(facing);
    switch (actionId) {
        case 710: {
            StartFallIfUnsupported();
            if (AdvanceInto(0)) return true;
            const bool entered = EnteredSequence(1);
            if (entered) {
                const StormValues& v = kStorm710[GilvaneDifficulty()];
                actionWork1 = v.stormEnd;
                actionWork2 = v.holdLength;
                floatWork1 = v.coreOrbs;
            }
            if (Storm(0.0f)) return true;
            if (entered) {
                PlayCharacterSe(11);
                Spawn(900, x + f * HoldX(), y - HoldY(), 1, {0.0f, 0.0f, 3.0f, floatWork1});
            }
            if (sequenceIndex == 3 && actionTicks >= actionWork2) NextSequence();
            return true;
        }
        case 720: UpdateVolley720(); return true;
        case 721:
            if (sequenceIndex <= 1) {
                if (sequenceIndex == 0 && actionTicks == 0 && frameTimer == 0 && frameIndex == 0) {
                    floatWork5 =
                        x >= 640.0f ? 580.0f - RandomFloat(360) : 700.0f + RandomFloat(360);
                    floatWork4 = RandomFloat(260) + 60.0f;
                    facing = x <= floatWork5 ? 1 : -1;
                }
                const float dx = floatWork5 - x;
                const float dy = floatWork4 - y;
                speedX = std::min(static_cast<float>(facing) * dx * 0.02f, 6.0f);
                speedY = std::min(dy * 0.02f, 6.0f);
                if (dx * dx + dy * dy <= 900.0f) {
                    NextSequence();
                    return true;
                }
            }
            if (sequenceIndex == 2) {
                ScaleVelocity(0.98f);
            }
            if (AdvanceFrame()) {
                SetAction(720);
                SelectSequence(3);
            }
            return true;
        default: return false;
    }
}

void Gilvane::UpdateVolley720() {
    const int16_t s = sequenceIndex;
    if (s <= 2 || s == 6) {
        StartFallIfUnsupported();
    } else if (s > 3) {
        speedY -= gravity;
        if (LandIntoSequence(6)) return;
    }
    if (s <= 1 && Storm(1.0f)) return;
    if (s == 3) {
        // An interval left at 0 by an earlier action fires no volley.
        if (actionWork3 > 0 && actionTicks % actionWork3 == 0 && floatWork1 > 0.0f) {
            PlayCharacterSe(5);
            ClampOpponentAngle(180.0f, -180.0f);
            const float sign = static_cast<int32_t>(floatWork1) % 2 == 0 ? -1.0f : 1.0f;
            Spawn(910, x + 150.0f * static_cast<float>(facing) * CosDeg(-aimAngle),
                  y + 100.0f + 150.0f * SinDeg(-aimAngle), 1,
                  {aimAngle, 150.0f, 3.0f, sign * flightAngle});
            floatWork1 -= 1.0f;
        }
        if (facing == 1)
            speedX += x <= 640.0f ? 0.05f : -0.05f;
        else
            speedX += x >= 640.0f ? 0.025f : -0.025f;
        speedX = std::clamp(speedX, -6.0f, 6.0f);
        speedY += y >= 175.0f ? -0.02f : 0.02f;
        speedY = std::clamp(speedY, -4.5f, 4.5f);
        if (actionTicks > actionWork2) {
            NextSequence();
            gravity = 0.15f;
            return;
        }
    }
    if (AdvanceInto(0)) return;
    if (EnteredSequence(1)) {
        const VolleyValues& v = kVolley720[GilvaneDifficulty()];
        floatWork1 = v.count;
        actionWork1 = v.stormEnd;
        actionWork2 = v.length;
        actionWork3 = v.interval;
        flightAngle = v.swing;
    }
}
