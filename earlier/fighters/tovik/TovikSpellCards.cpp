// Tovik's spell cards: the held beams 600 and 601, the angled beam 602 and
// the steered beam 603, each declaring its card at a fixed point of its
// animation.
#include "earlier/fighters/tovik/Tovik.h"
#include "earlier/fighters/tovik/TovikData.h"
#include "engine/MathUtil.h"

namespace dorna {

using namespace tovik;

void Tovik::Declare(float dx, float dy, bool forecast) {
    timeStopRequest = 40;
    PlaySystemSe(23);
    Effect(115, dx, dy, facing, 1);
    UseHandCard(0, 0, 60);
    if (forecast) AdvanceWeatherForecast();
}

bool Tovik::UpdateSpellCard() {
    switch (actionId) {
        case 600:
        case 601: UpdateHeldBeam(); return true;
        case 602: UpdateAngledBeam(); return true;
        case 603: UpdateSteeredBeam(); return true;
        default: return false;
    }
}

void Tovik::UpdateHeldBeam() {
    const bool first = actionId == 600;
    StartFallIfUnsupported();
    ShowSpellBackground(5, 2);
    if (sequenceIndex == 1) {
        if (actionTicks > (first ? 60 : 90)) {
            NextSequence();
            return;
        }
        if (actionTicks % 10 == 0) Effect(127, -100.0f, 0.0f, facing, -1);
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (FreshFrameOf(0, 2)) Declare(-23.0f, 94.0f, true);
    if (FreshSequence(1)) {
        SpawnObject(990, Ahead(-80.0f), y + 130.0f, facing, 1, nullptr, 0);
        PlayCharacterSe(10);
        if (first) {
            for (float p : {0.0f, 2.0f, 4.0f}) Spawn(850, 25.0f, 87.0f, 1, {0.0f, 0.0f, p});
        } else {
            Spawn(851, 25.0f, 87.0f, 1, {0.0f, 2.0f, 0.0f});
            Spawn(851, 25.0f, 87.0f, 1, {0.0f, -2.0f, 0.0f});
            Spawn(851, 25.0f, 87.0f, 1, {0.0f, 0.0f, 2.0f});
        }
    }
}

void Tovik::UpdateAngledBeam() {
    StartFallIfUnsupported();
    ShowSpellBackground(5, 2);
    if (sequenceIndex == 1) {
        if (actionTicks % 10 == 0 && actionTicks <= 90) {
            Spawn(852, 25.0f, 150.0f, 1, {0.0f, 0.0f, 5.0f});
            Effect(127, -100.0f, 0.0f, facing, -1);
        }
        if (actionTicks > 120) {
            NextSequence();
            return;
        }
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (FreshFrameOf(0, 3)) Declare(18.0f, 83.0f, true);
    if (FreshSequence(1)) {
        SpawnObject(990, Ahead(-80.0f), y + 130.0f, facing, 1, nullptr, 0);
        PlayCharacterSe(11);
        for (float p : {0.0f, 2.0f, 4.0f}) Spawn(852, 25.0f, 150.0f, 1, {0.0f, 0.0f, p});
    }
}

void Tovik::UpdateSteeredBeam() {
    if (sequenceIndex == 6) StartFallIfUnsupported();
    ShowSpellBackground(5, 2);
    if (sequenceIndex == 1) FallStep();
    if (sequenceIndex == 3) {
        float& angle = ActionValue();
        if (actionTicks % 10 == 0 && actionTicks <= 90)
            Spawn(853, 30.0f, 53.0f, 1, {angle, 0.0f, 5.0f});
        // Forward or up lowers the angle, back or down raises it; both
        // tests are made.
        if (stickX * facing > 0 || stickY < 0) angle -= 0.2f;
        if (stickX * facing < 0 || stickY > 0) angle += 0.2f;
        speedX = CosDeg(180.0f - angle) * 3.0f;
        speedY = SinDeg(180.0f - angle) * 3.0f;
        if (actionTicks > 120) {
            NextSequence();
            return;
        }
    }
    if (sequenceIndex == 4 || sequenceIndex == 5) {
        FallStep();
        if (HasLanded()) {
            ClearVelocity();
            Land();
            SelectSequence(6);
            return;
        }
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (FreshFrameOf(0, 3)) Declare(18.0f, 83.0f, true);
    if (FreshFrameOf(1, 0)) {
        speedX = -4.0f;
        speedY = 23.0f;
        gravity = 0.6f;
    }
    if (FreshFrameOf(1, 9)) speedX = speedY = gravity = 0.0f;
    if (FreshFrameOf(2, 2)) {
        PlayCharacterSe(11);
        ActionValue() = 60.0f;
        for (float p : {0.0f, 2.0f, 4.0f}) Spawn(853, 30.0f, 53.0f, 1, {60.0f, 0.0f, p});
    }
    if (FreshFrameOf(4, 1)) gravity = 0.5f;
}

}  // namespace dorna
