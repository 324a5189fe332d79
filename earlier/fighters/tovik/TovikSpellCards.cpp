// Tovik's spell cards: the held beams 600 and 601, the angled beam 602, the
// steered beam 603, the four-way beams 604, the charging dash 605, the
// rising charge 606, the off-screen sweep 607, the rapid fire 608 (658 in
// the air), the spinning stream 610, the recoil blast 611, the lobbed blast
// 612 (613 hopping back), the orbiting objects 615 and the large beam 619,
// each declaring its card at a fixed point of its animation.
#include "common/battle/HitRect.h"
#include "common/battle/Saturate.h"
#include "earlier/battle/ActionIds.h"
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
        case 608: UpdateRapidFire(); return true;
        case 658: UpdateAirRapidFire(); return true;
        case 610: UpdateSpinningStream(); return true;
        case 611: UpdateRecoilBlast(); return true;
        case 612: UpdateLobbedBlast(); return true;
        case 613: UpdateHopBlast(); return true;
        case 615: UpdateOrbitCard(); return true;
        case 619: UpdateLargeBeam(); return true;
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

bool Tovik::OpponentCorneredAhead() const {
    if (!opponent || opponent->GetWallSide() != -facing) return false;
    const CharacterFrameData* own = currentFrameData;
    const CharacterFrameData* theirs = opponent->currentFrameData;
    if (!own || !theirs || !own->pushBox || !theirs->pushBox) return false;
    return PushBoxMeetsAhead(x, y, facing, *own->pushBox, opponent->x, opponent->y,
                             opponent->facing, *theirs->pushBox);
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
        // An opponent carried into the corner keeps him off the wall for
        // good: once the hits are spent, its body there is his wall.
        const bool cornered =
            remainingHits == 0 && contactState != 1 && facingNearWall && OpponentCorneredAhead();
        if (atWall || guardedOut || cornered) {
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

void Tovik::RapidFireStep(float h) {
    int16_t& shots = ActionCounter();
    if (sequenceIndex >= 5 || shots <= 0) return;
    if (sequenceIndex < 4 && shots % 4 == 1) {
        PlayCharacterSe(19);
        const float spread = static_cast<float>(RandomInt(40)) - 20.0f;
        const float look = static_cast<float>(RandomInt(4));
        Spawn(859, 25.0f, h, 1, {spread, 10.0f, look, 0.0f});
    }
    shots = SaturateToInt16(shots + 1);
}

void Tovik::UpdateRapidFire() {
    StartFallIfUnsupported();
    ShowSpellBackground(5, 2);
    RapidFireStep(87.0f);
    if ((sequenceIndex == 1 || sequenceIndex == 3) && actionTicks > 40) {
        NextSequence();
        return;
    }
    if (AdvanceFrame() || FreshSequence(5)) {
        SetAction(kActionStand);
        return;
    }
    if (FreshSequence(1)) Declare(-23.0f, 94.0f, true);
    if (FreshSequence(6)) Declare(-25.0f, 106.0f, true);
    if (FreshFrameOf(2, 2) || FreshFrameOf(7, 2)) ActionCounter() = 1;
}

void Tovik::UpdateAirRapidFire() {
    if (sequenceIndex == 5)
        StartFallIfUnsupported();
    else
        ShowSpellBackground(5, 2);
    RapidFireStep(107.0f);
    if ((sequenceIndex == 1 || sequenceIndex == 3) && actionTicks > 40) {
        NextSequence();
        return;
    }
    if (sequenceIndex == 4) {
        ApplyGravity();
        if (HasLanded()) {
            SelectSequence(5);
            Land();
            return;
        }
    }
    if (StandWhenDoneOr(5, kActionFall)) return;
    if (FreshSequence(1)) Declare(-23.0f, 106.0f, true);
    if (FreshFrameOf(2, 2)) ActionCounter() = 1;
    if (FreshFrameOf(4, 5)) gravity = 0.3f;
}

void Tovik::UpdateSpinningStream() {
    StartFallIfUnsupported();
    if (sequenceIndex == 1) {
        int16_t& turn = ActionCounter2();
        int16_t& ticks = ActionCounter();
        const float angle = static_cast<float>(turn) * 90.0f + static_cast<float>(ticks) * 6.0f;
        // The remainder keeps the sign of the counter, as a look index of
        // -3..3; the object's start ignores one below 1.
        Spawn(861, 28.0f, 185.0f, 1, {angle, 10.0f, static_cast<float>(turn % 4), 0.0f});
        turn = SaturateToInt16(turn + 1);
        ticks = SaturateToInt16(ticks + 1);
        if (actionTicks > 60) {
            NextSequence();
            return;
        }
    }
    if (AdvanceFrame() || FreshSequence(5)) {
        SetAction(kActionStand);
        return;
    }
    if (FreshFrameOf(0, 2)) Declare(-20.0f, 80.0f, false);
    if (FreshSequence(6)) Declare(-25.0f, 106.0f, true);
    if (FreshFrameOf(0, 5)) {
        ActionCounter() = 1;
        Spawn(861, 28.0f, 185.0f, 1, {0.0f, 0.0f, 4.0f, 0.0f});
        Spawn(861, 28.0f, 185.0f, 1, {0.0f, 0.0f, 5.0f, 0.0f});
    }
    if (FreshFrameOf(7, 2)) ActionCounter() = 1;
}

void Tovik::UpdateRecoilBlast() {
    if (sequenceIndex == 3) StartFallIfUnsupported();
    ShowSpellBackground(5, 2);
    if (sequenceIndex == 1 || sequenceIndex == 2) {
        ApplyGravity();
        speedX += 0.75f;
        if (speedX > -1.0f) speedX = -1.0f;
        if (HasLanded()) {
            Land();
            SelectSequence(3);
        }
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (FreshFrameOf(0, 9)) Declare(-23.0f, 94.0f, true);
    if (FreshSequence(1)) {
        PlayCharacterSe(20);
        speedX = -25.0f;
        speedY = 10.0f;
        gravity = 0.5f;
        Spawn(860, 73.0f, 95.0f, 1, {0.0f, 25.0f, 0.0f, 0.0f});
        Effect(127, 200.0f, 0.0f, facing, -1);
    }
}

void Tovik::UpdateLobbedBlast() {
    StartFallIfUnsupported();
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (sequenceIndex != 0) return;
    if (FreshFrame(5)) {
        Spawn(863, 70.0f, 165.0f, 1, {0.0f, 0.0f, 0.0f, 0.0f});
        PlayCharacterSe(7);
    }
    if (FreshFrame(3)) Declare(-22.0f, 104.0f, false);
}

void Tovik::UpdateHopBlast() {
    if (sequenceIndex == 2) StartFallIfUnsupported();
    if (sequenceIndex < 2) {
        ApplyGravity();
        if (HasLanded()) {
            Land();
            SelectSequence(2);
            return;
        }
    }
    if (sequenceIndex == 1 && actionTicks > 20) {
        SetAction(kActionFall);
        return;
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (sequenceIndex != 0 || frameTimer != 0) return;
    if (frameIndex == 3) {
        speedX = speedY = gravity = 0.0f;
        Declare(-46.0f, 150.0f, true);
    }
    if (frameIndex == 6) {
        PlayCharacterSe(7);
        speedX = -4.0f;
        speedY = 8.0f;
        gravity = 0.5f;
        Spawn(863, 30.0f, 62.0f, 1, {0.0f, 0.0f, 1.0f, 0.0f});
    }
}

void Tovik::UpdateOrbitCard() {
    StartFallIfUnsupported();
    ShowSpellBackground(5, 2);
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (sequenceIndex != 0) return;
    if (FreshFrame(7)) {
        PlayCharacterSe(24);
        orbitLifetime = 600;
        orbitCommand = 0;
        for (int i = 0; i < 4; ++i)
            Spawn(865, 0.0f, 100.0f, -1,
                  {90.0f * static_cast<float>(i), 0.0f, static_cast<float>(i)});
        for (int k = 0; k < 360; k += 45) {
            const float a = static_cast<float>(k + 30) + static_cast<float>(RandomInt(40));
            Spawn(848, 0.0f, 0.0f, a >= 0.0f && a <= 180.0f ? 1 : -1, {a, 13.0f, 2.0f});
        }
    }
    if (FreshFrame(3)) Declare(-36.0f, 83.0f, true);
}

void Tovik::UpdateLargeBeam() {
    StartFallIfUnsupported();
    ShowSpellBackground(5, 2);
    if ((sequenceIndex == 1 && actionTicks > 44) || (sequenceIndex == 4 && actionTicks > 89) ||
        (sequenceIndex == 5 && actionTicks > 39)) {
        NextSequence();
        return;
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (FreshSequence(4)) SpawnObject(990, Ahead(-80.0f), y + 130.0f, facing, 1, nullptr, 0);
    if (FreshFrameOf(0, 3)) Declare(-16.0f, 100.0f, true);
    if (FreshFrameOf(0, 5)) {
        Spawn(869, 100.0f, 105.0f, 1, {0.0f, 0.0f, 11.0f});
        PlayCharacterSe(10);
        ActionCounter2() = SaturateToInt16(ActionCounter2() + 1);
    }
}

}  // namespace dorna
