// Bexla's story card-phase attacks that fire from her hand: the volley (710)
// and the leap with its rain (711), scaled by the battle difficulty.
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
    switch (actionId) {
        case 710: UpdateVolley(); return true;
        case 711: UpdateLeapAndRain(); return true;
        default: return false;
    }
}

void Bexla::UpdateVolley() {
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
    if (Enters(1)) {
        const VolleyValues& v = kVolley[Difficulty()];
        actionWork1 = v.aim;
        actionWork2 = v.recovery;
        floatWork1 = v.shots;
    }
    if (sequenceIndex == 2 && FrameStarts(2)) {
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
        y = GetGroundHeight();
        ClearVelocity();
        PlaySystemSe(30);
        SelectSequence(6);
        return;
    }
    if (sequenceIndex == 3 && actionTicks > actionWork1) {
        NextSequence();
        speedX *= 0.25f;
        speedY *= 0.25f;
        gravity = 0.0f;
        return;
    }
    if (StepAnimation(0)) return;
    if (Enters(1)) {
        speedX = hopVelocityX;
        speedY = hopVelocityY;
        gravity = hopGravity;
    }
    if (Enters(3)) {
        gravity = 0.0f;
        speedX *= 0.1f;
        speedY *= 0.1f;
        actionWork1 = kHoverFrames[Difficulty()];
    }
    if (Enters(5)) {
        TurnToOpponent();
        PlayCharacterSe(3);
        speedX = -0.75f;
        speedY = 7.5f;
        gravity = 0.2f;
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
