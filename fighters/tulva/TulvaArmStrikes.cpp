// Tulva's strikes that throw the arm discharge (sparks 815): the far strike
// 301, the charged lunge 302 and the charged low lunge 304, and the rings of
// sparks 815 that many of Tulva's actions throw.
#include "engine/MathUtil.h"
#include "fighters/tulva/Tulva.h"

void Tulva::SparkRing(float dx, float dy, float speed) {
    Ring815(dx, dy, 6, 30.0f, 30, speed, false);
}

void Tulva::Ring815(float dx, float dy, int32_t count, float first, uint32_t range, float speed,
                    bool sinRule) {
    const int32_t step = 360 / count;
    for (int32_t i = 0; i < 360; i += step) {
        const float a = static_cast<float>(i) + first + RandomFloat(range);
        const bool front = sinRule ? SinDeg(-a) <= 0.0f : a >= 0.0f && a <= 180.0f;
        Spawn(815, dx, dy, {a, speed, 2.0f}, front ? 1 : -1);
    }
}

bool Tulva::StartArmStrike() {
    switch (actionId) {
        case 301: PlainStart(); return true;
        case 302:
            PlainStart();
            keepMomentum = 0;
            HoldFlag() = 1;
            return true;
        case 304:
            ArmDroppingMomentum(1);
            ClearVelocity();
            HoldFlag() = 1;
            return true;
        default: return false;
    }
}

bool Tulva::UpdateArmStrike() {
    switch (actionId) {
        case 301: UpdateFarStrike(); return true;
        case 302:
        case 304: UpdateLunge(); return true;
        default: return false;
    }
}

void Tulva::UpdateFarStrike() {
    StartFallIfUnsupported();
    MomentumBrake(0.5f);
    if (frameIndex > 4) SlowTo(1.5f);
    if (AdvanceIntoStand()) return;
    if (EnteredFrame(3)) speedX = 10.0f;
    if (EnteredFrame(4)) {
        SparkRing(155.0f, 0.0f);
        SwingAt(4, 28);
    }
}

void Tulva::UpdateLunge() {
    const bool low = actionId == 304;
    const int32_t rest = low ? 2 : 0;
    StartFallIfUnsupported();
    ReleaseHold(0);
    SlowTo(low || sequenceIndex == 0 ? 0.5f : 1.0f);
    if (AdvanceInto(rest)) return;
    if (EnteredSequenceInto(1, rest)) return;
    if (low) {
        ChargePoint(3, 11.0f, 88.0f);
        if (EnteredFrame(0, 4) || EnteredFrame(1, 2)) {
            speedX = sequenceIndex == 0 ? 15.0f : 25.0f;
            PlaySystemSe(29);
        }
        if (EnteredFrame(0, 5)) speedX = 7.5f;
        if (EnteredFrame(1, 3)) {
            speedX = 10.0f;
            SparkRing(155.0f, 0.0f);
        }
        return;
    }
    if (EnteredFrame(0, 5) && !ChargePoint(5, 0.0f, 150.0f)) speedX = 11.0f;
    if (EnteredFrame(1, 1)) speedX = 20.0f;
    if (EnteredFrame(0, 6) || EnteredFrame(1, 2)) {
        PlaySystemSe(29);
        SparkRing(125.0f, 0.0f);
        Spawn(899, 166.0f, 137.0f, {0.0f, 0.0f, 5.0f});
    }
}
