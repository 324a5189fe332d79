// Tovik's spell cards: the held beams 600 and 601, the angled beam 602, the
// steered beam 603, the four-way beams 604, the charging dash 605, the
// rising charge 606 and the off-screen sweep 607, each declaring its card
// at a fixed point of its animation.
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

void Tovik::DeclareFlashLast(float dx, float dy) {
    timeStopRequest = 40;
    PlaySystemSe(23);
    UseHandCard(0, 0, 60);
    AdvanceWeatherForecast();
    Effect(115, dx, dy, facing, 1);
}

bool Tovik::UpdateSpellCard() {
    switch (actionId) {
        case 600:
        case 601: UpdateHeldBeam(); return true;
        case 602: UpdateAngledBeam(); return true;
        case 603: UpdateSteeredBeam(); return true;
        case 604: UpdateFourWayBeams(); return true;
        case 605: UpdateChargingDash(); return true;
        case 606: UpdateRisingCharge606(); return true;
        case 607: UpdateSweep(); return true;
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
    if (sequenceIndex == 1) ApplyGravity();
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
        ApplyGravity();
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

void Tovik::UpdateFourWayBeams() {
    StartFallIfUnsupported();
    ShowSpellBackground(5, 2);
    if (sequenceIndex == 1 && actionTicks > 120) {
        NextSequence();
        return;
    }
    // Tested before the advance: the update after sequence 1 began. Each
    // beam gets only its angle, so it shows sequence 0 and, with no card
    // 603 to follow, closes along its angle.
    if (FreshSequence(1)) {
        PlayCharacterSe(10);
        for (float angle : {0.0f, 90.0f, 180.0f, 270.0f}) Spawn(853, -25.0f, 150.0f, 1, {angle});
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (FreshFrameOf(0, 3)) Declare(-2.0f, 120.0f, true);
}

void Tovik::UpdateChargingDash() {
    if (sequenceIndex == 4) StartFallIfUnsupported();
    if (sequenceIndex < 2) ShowSpellBackground(5, 2);
    if (contactState == 1 && ActionCounter2() == 0) {
        ActionCounter2() = 1;
        PlayCharacterSe(14);
    }
    if (sequenceIndex == 1) {
        const bool facingNearWall = (facing == 1 && x > 640.0f) || (facing == -1 && x < 640.0f);
        const bool atWall = GetWallSide() != 0 && contactState != 1 && facingNearWall;
        const bool guardedOut = remainingHits == 0 && contactState == 2;
        if (atWall || guardedOut) {
            NextSequence();
            speedX = -2.5f;
            speedY = 15.0f;
            gravity = 0.5f;
        }
        const float spread = static_cast<float>(RandomUInt32() % 60) - 30.0f;
        const float speed = static_cast<float>(RandomUInt32() % 10) + 15.0f;
        const float values[3] = {spread, speed, 2.0f};
        SpawnObject(810, Ahead(-90.0f), y + 95.0f, static_cast<int8_t>(-facing), 1, values, 3);
    }
    if (sequenceIndex == 2 || sequenceIndex == 3) {
        ApplyGravity();
        if (HasLanded()) {
            ClearVelocity();
            Land();
            SelectSequence(4);
            return;
        }
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (FreshFrameOf(0, 2)) DeclareFlashLast(0.0f, 70.0f);
    if (FreshSequence(1)) {
        remainingHits = 20;
        PlayCharacterSe(13);
        Spawn(857, 0.0f, 0.0f, 1, {0.0f, 0.0f, 0.0f});
        if (IsOnGround()) SpawnEffect(127, x, 0.0f, facing, 1);
    }
    // Each frame of the dash may hit once; after a contact it slows.
    if (sequenceIndex == 1 && frameTimer == 0) {
        const int32_t was = contactState;
        contactState = 0;
        speedX = was != 0 ? 10.0f : 25.0f;
    }
}

void Tovik::UpdateRisingCharge606() {
    if (sequenceIndex == 0 || sequenceIndex == 4) StartFallIfUnsupported();
    ShowSpellBackground(5, 2);
    if (sequenceIndex == 1) {
        if (actionTicks > 40) NextSequence();
        if (actionTicks % 3 == 0) {
            const float angle = static_cast<float>(RandomUInt32() % 60) + 65.0f;
            const float look = static_cast<float>(RandomUInt32() & 3);
            Spawn(810, 40.0f, 51.0f, 1, {angle, 15.0f, look});
        }
        // The attack may hit again every fourth update after a contact.
        if (contactState != 0 && ++ActionCounter() > 3) {
            ActionCounter() = 0;
            contactState = 0;
        }
    }
    if (sequenceIndex >= 1 && sequenceIndex <= 3) {
        speedY -= 0.85f;
        speedX -= 0.35f;
        if (speedX < 0.0f) speedX = 0.0f;
    }
    if (sequenceIndex == 3 && HasLanded()) {
        NextSequence();
        Land();
        ClearVelocity();
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (FreshFrameOf(0, 3)) DeclareFlashLast(66.0f, 81.0f);
    if (FreshSequence(1)) {
        Spawn(849, 61.0f, 232.0f, 1, {-80.0f, 0.0f, 2.0f});
        Effect(127, 0.0f, 0.0f, facing, -1);
        PlayCharacterSe(15);
        speedX = 15.0f;
        speedY = 32.5f;
        gravity = 0.6f;
    }
}

void Tovik::UpdateSweep() {
    if (sequenceIndex == 4) StartFallIfUnsupported();
    if (sequenceIndex < 3) ShowSpellBackground(5, 2);
    if (sequenceIndex == 1 && actionTicks > 60) {
        NextSequence();
        PlayCharacterSe(16);
        Spawn(858, -200.0f, 275.0f, 1, {0.0f, 0.0f, 3.0f});
        Spawn(858, -200.0f, 275.0f, 1, {0.0f, 0.0f, 4.0f});
    }
    // The charge has crossed the stage (object 858): Tovik drops in. It
    // crosses in well under 240 updates; a charge that was never made (a
    // full pool) must not leave him waiting for good.
    if (sequenceIndex == 2 && (ActionCounter() == 1 || actionTicks > 240)) {
        NextSequence();
        ClearVelocity();
        gravity = 0.5f;
        y = 1600.0f;
    }
    if (sequenceIndex == 3) {
        speedY -= 0.5f;
        if (HasLanded()) {
            NextSequence();
            Land();
            ClearVelocity();
        }
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (FreshSequence(1)) {
        Spawn(858, 0.0f, 0.0f, 1, {0.0f, 0.0f, 1.0f});
        DeclareFlashLast(66.0f, 81.0f);
        speedX = -30.0f;
    }
}

}  // namespace dorna
