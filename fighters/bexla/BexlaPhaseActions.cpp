// Bexla's story card-phase attacks that fire from her hand: the volley (710)
// and the leap with its rain (711), scaled by the battle difficulty.
#include <algorithm>

#include "engine/MathUtil.h"
#include "fighters/bexla/Bexla.h"
#include "fighters/bexla/BexlaData.h"

using namespace bexla;

void Bexla::FirePoint(float* px, float* py) const {
    const AnchorPoint p = attackFrame ? attackFrame->anchorPoints[0] : AnchorPoint{};
    *px = static_cast<float>(p.x);
    *py = static_cast<float>(p.y);
}

bool Bexla::StartPhaseAction() {
    switch (actionId) {
        case 710:
        case 711:
        case 730:
        case 731:
        case 740:
            ClearVelocity();
            actionWork1 = 0;
            return true;
        case 720:
        case 721: ClearVelocity(); return true;
        default: return false;
    }
}

bool Bexla::UpdatePhaseAction() {
    static constexpr ActionRow<Bexla> kRows[] = {
        {710, 710, &Bexla::UpdatePhaseVolley}, {711, 711, &Bexla::UpdateLeapAndRain},
        {720, 720, &Bexla::UpdateStorm},       {730, 730, &Bexla::UpdateCrossing},
        {740, 740, &Bexla::UpdateBombardment},
    };
    return RunActionRow(*this, kRows);
}

void Bexla::UpdatePhaseVolley() {
    StartFallIfUnsupported();
    if (sequenceIndex == 1 && actionTicks > actionWork1) {
        TurnToOpponent();
        NextSequence();
        return;
    }
    if (sequenceIndex == 3 && actionTicks > actionWork2) {
        NextSequence();
        return;
    }
    if (StepAnimation(0)) return;
    if (EnteredSequence(1)) {
        const VolleyValues& v = kVolley[Difficulty()];
        actionWork1 = v.aim;
        actionWork2 = v.recovery;
        floatWork1 = v.shots;
    }
    if (sequenceIndex == 2 && EnteredFrame(2)) {
        PlayCharacterSe(4);
        const float spread = 45.0f - static_cast<float>(RandomInt(90));
        flightAngle = spread;
        float fx, fy;
        FirePoint(&fx, &fy);
        const int shots = static_cast<int>(floatWork1);
        for (int i = 0; i < shots; ++i) {
            const float a = spread - static_cast<float>(i) * spread;
            // Both coordinates use sin(-a): the shots start on a diagonal.
            const float s = 150.0f * SinDeg(-a);
            const float speed = 7.5f + 0.1f * static_cast<float>(RandomInt(25));
            const float turnAt = 20.0f + static_cast<float>(RandomInt(20));
            const int32_t values[4] = {FloatParameter(a), FloatParameter(speed),
                                       FloatParameter(0.0f), FloatParameter(turnAt)};
            SpawnObject(900, x + facing * (s + fx), y - fy + s, facing, 1, values, 4);
        }
    }
}

void Bexla::UpdateLeapAndRain() {
    if (sequenceIndex == 0 || sequenceIndex == 6) StartFallIfUnsupported();
    // The hop rises and falls on its own gravity in every sequence; only the
    // take-off and the last sequence look for the ground.
    speedY -= gravity;
    if ((sequenceIndex == 0 || sequenceIndex == 6) && HasLanded()) {
        SettleOnGround();
        PlaySystemSe(30);
        SelectSequence(6);
        return;
    }
    if (sequenceIndex == 3 && actionTicks > actionWork1) {
        NextSequence();
        ScaleVelocity(0.25f);
        gravity = 0.0f;
        return;
    }
    if (StepAnimation(0)) return;
    if (EnteredSequence(1)) {
        speedX = scriptJumpSpeedX;
        speedY = scriptJumpSpeedY;
        gravity = scriptJumpGravity;
    }
    if (EnteredSequence(3)) {
        gravity = 0.0f;
        ScaleVelocity(0.1f);
        actionWork1 = kHoverFrames[Difficulty()];
    }
    if (EnteredSequence(5)) {
        TurnToOpponent();
        PlayCharacterSe(3);
        Launch(-0.75f, 7.5f, 0.2f);
        ClampOpponentAngle(75.0f, 25.0f);
        const float a = aimAngle;
        float fx, fy;
        FirePoint(&fx, &fy);
        const float s = 100.0f * SinDeg(-a);
        for (int k = 0; k < 2; ++k) {
            const int32_t values[3] = {FloatParameter(a), FloatParameter(0.0f),
                                       FloatParameter(static_cast<float>(k))};
            SpawnObject(901, x + facing * (s + fx), y - fy + s, facing, 1, values, 3);
        }
    }
}

void Bexla::HoverDrift() {
    // Speeds along the facing toward x = 640 and height 150, capped.
    const float toCentre = (x < kHoverCentreX ? 1.0f : x > kHoverCentreX ? -1.0f : 0.0f) * facing;
    speedX = std::clamp(speedX + 0.03f * toCentre, -6.0f, 6.0f);
    const float toHeight = y < kHoverHeight ? 1.0f : y > kHoverHeight ? -1.0f : 0.0f;
    speedY = std::clamp(speedY + 0.0125f * toHeight, -2.5f, 2.5f);
}

void Bexla::SpawnSparkle() {
    const float r = 200.0f + static_cast<float>(RandomInt(400));
    const float a = static_cast<float>(RandomInt(360));
    const float kind = static_cast<float>(RandomInt(3));
    float fx, fy;
    FirePoint(&fx, &fy);
    const int32_t values[3] = {FloatParameter(a), FloatParameter(r), FloatParameter(kind)};
    SpawnObject(970, x + facing * (CosDeg(-a) * r + fx), y - fy + SinDeg(-a) * r, facing, 1, values,
                3);
}

void Bexla::FireFromHand(int16_t id) {
    float fx, fy;
    FirePoint(&fx, &fy);
    const int32_t zeros[3] = {};
    SpawnObject(id, x + facing * fx, y - fy, facing, 1, zeros, 3);
}

void Bexla::BombardmentVolley() {
    const BombardmentValues& v = kBombardVolley[Difficulty()];
    actionWork1 = v.hover;
    floatWork1 = v.shots;
    actionWork2 = v.wait;
    actionWork3 = v.lastWait;
    FireFromHand(930);
    floatWork1 -= 1.0f;
}

void Bexla::BombardmentSpecial() {
    const int32_t d = Difficulty();
    actionWork1 = kBombardSpecialHover[d];
    actionWork3 = kBombardSpecialWait[d];
    SelectSequence(2);
    FireFromHand(d <= 1 ? 931 : d == 2 ? 932 : 933);
    fighterCounters[2] = kSpecialInterval;
}

void Bexla::UpdateBombardment() {
    HoverDrift();
    if (sequenceIndex == 1 || sequenceIndex == 2) {
        if (actionTicks % 2 == 0 && actionTicks <= actionWork1 - 60) SpawnSparkle();
        if (actionTicks > actionWork1) {
            SelectSequence(3);
            return;
        }
    }
    if (sequenceIndex == 4 && actionTicks > (floatWork1 > 0.0f ? actionWork2 : actionWork3)) {
        NextSequence();
        return;
    }
    if (AdvanceFrame()) {
        SelectSequence(1);
        if (floatWork1 > 0.0f) {
            FireFromHand(930);
            floatWork1 -= 1.0f;
        } else if (fighterCounters[2] > 0) {
            BombardmentVolley();
        } else {
            BombardmentSpecial();
        }
        return;
    }
    if (EnteredSequence(1)) {
        if (fighterCounters[2] > 0 || Difficulty() == 0)
            BombardmentVolley();
        else
            BombardmentSpecial();
    }
}

// A new pass of 730: its timings by difficulty and a heading nearly
// backward, up or down by height. entering: from sequence 0 (else the pass
// before ended, and sequence 1 is selected again).
void Bexla::NewCrossingPass(bool entering) {
    const CrossingValues& v = kCrossing[Difficulty()];
    actionWork1 = static_cast<int16_t>(40 + RandomInt(20));
    actionWork2 = v.wait;
    floatWork3 = v.ringSpeed;
    actionWork3 = v.ringLife;
    floatWork4 = entering ? v.firstShots : v.laterShots;
    if (entering) {
        floatWork1 = y > 240.0f ? 172.0f + static_cast<float>(RandomInt(6))
                                : -172.0f - static_cast<float>(RandomInt(6));
    } else {
        floatWork1 = y < 240.0f ? -174.0f - static_cast<float>(RandomInt(5))
                                : 174.0f + static_cast<float>(RandomInt(5));
        SelectSequence(1);
    }
}

void Bexla::WrapCrossing() {
    if (x < -100.0f && facing == 1) x = 1380.0f;
    if (x > 1380.0f && facing == -1) x = 100.0f;
}

void Bexla::FireRings(float base) {
    const int32_t life = actionWork3;
    for (int k = 0; k < 4; ++k) {
        const int32_t values[4] = {FloatParameter(base + 90.0f * k), FloatParameter(floatWork3),
                                   FloatParameter(0.0f), FloatParameter(static_cast<float>(life))};
        SpawnObject(920, x + facing * 18.0f, y + 120.0f, facing, 1, values, 4);
    }
}

void Bexla::UpdateCrossing() {
    float& heading = floatWork1;
    float& speed = flightAngle;
    const int32_t d = Difficulty();
    if (sequenceIndex == 1 || sequenceIndex == 2) {
        speed = std::min(speed + 2.0f, 60.0f);
        SetVelocityFromAngle(heading, speed);
    }
    if (sequenceIndex == 2) {
        if (actionTicks % 2 == 0) {
            const int32_t zeros[3] = {};
            SpawnObject(921, x, y, facing, 1, zeros, 3);
        }
        WrapCrossing();
        const bool home = facing == 1 ? (x < 0.0f || x > 640.0f) : (x > 1280.0f || x < 640.0f);
        if (actionTicks > actionWork1 && home) {
            NextSequence();
            return;
        }
    }
    if (sequenceIndex == 3 || sequenceIndex == 4) {
        speed *= 0.9f;
        SetVelocityFromAngle(heading, speed);
        WrapCrossing();
        if (sequenceIndex == 4 && actionTicks > actionWork2) {
            NewCrossingPass(false);
            return;
        }
    }
    if (AdvanceFrame()) {
        NewCrossingPass(false);
        return;
    }
    if (EnteredSequence(1)) NewCrossingPass(true);
    if (sequenceIndex == 5 && EnteredFrame(2)) {
        NewCrossingPass(false);
        return;
    }
    if (EnteredSequence(4)) {
        PlayCharacterSe(23);
        const float base = static_cast<float>(RandomInt(360));
        auto shots = [this] {
            const int n = static_cast<int>(floatWork4);
            for (int i = 0; i < n; ++i) {
                const float a = static_cast<float>(RandomInt(360));
                const float v = 4.0f + static_cast<float>(RandomInt(26));
                const float s = static_cast<float>(RandomInt(4));
                const int32_t values[3] = {FloatParameter(a), FloatParameter(v), FloatParameter(s)};
                SpawnObject(922, x + facing * 18.0f, y + 120.0f, facing, 1, values, 3);
            }
        };
        if (fighterCounters[5] == 0) {
            FireRings(base);
            shots();
            fighterCounters[5] = 1;
        } else {
            shots();
            if (d != 0) {
                PlayCharacterSe(23);
                FireRings(static_cast<float>(RandomInt(360)));
            }
            fighterCounters[5] = 0;
        }
    }
    if (sequenceIndex == 4 && frameTimer == 0 &&
        ((frameIndex == 20 && d >= 2) || (frameIndex == 40 && d == 3))) {
        PlayCharacterSe(23);
        FireRings(static_cast<float>(RandomInt(360)));
    }
}

void Bexla::UpdateStorm() {
    if (sequenceIndex == 5) StartFallIfUnsupported();
    if (sequenceIndex == 1) {
        HoverDrift();
        if (actionTicks % 2 == 0 && actionTicks <= actionWork1 - 60) SpawnSparkle();
        if (actionTicks > actionWork1) {
            NextSequence();
            PlayCharacterSe(8);
            return;
        }
    } else if (sequenceIndex == 2) {
        ScaleVelocity(0.98f);
        if (actionTicks > 119) {
            gravity = 0.25f;
            NextSequence();
            return;
        }
    } else if (sequenceIndex == 3 || sequenceIndex == 4) {
        if (FallIntoSequence(5)) return;
    }
    if (StepAnimation(0)) return;
    if (EnteredSequence(1)) {
        const StormValues& v = kStorm[Difficulty()];
        actionWork1 = v.hover;
        floatWork1 = v.orbs;
        PlayCharacterSe(8);
        const int n = static_cast<int>(v.orbs);
        float fx, fy;
        FirePoint(&fx, &fy);
        for (int k = 0; k < n; ++k) {
            const float theta = static_cast<float>(k) * 360.0f / static_cast<float>(n);
            const float s = 100.0f * SinDeg(-theta);
            const int32_t values[4] = {FloatParameter(theta), FloatParameter(0.0f),
                                       FloatParameter(static_cast<float>(3 + k % 3)),
                                       FloatParameter(static_cast<float>((k % (n / 2)) * 480 / n))};
            SpawnObject(910, x + facing * (s + fx), y - fy + s, facing, 1, values, 4);
        }
        speedX = static_cast<float>(RandomInt(7)) - 3.0f;
        speedY = static_cast<float>(RandomInt(4));
    }
}
