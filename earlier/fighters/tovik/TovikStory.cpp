// Tovik's own system-card actions 695 and 696 and the story actions that
// need no objects of their own: the dashes 707 and 708, the scripted
// declaration 770, the drop 795 and the entrances 797 and 798.
#include "earlier/battle/ActionIds.h"
#include "earlier/fighters/tovik/Tovik.h"
#include "earlier/fighters/tovik/TovikData.h"

namespace dorna {

using namespace tovik;

bool Tovik::UpdateStoryAction() {
    switch (actionId) {
        case 695: UpdateSystemFlash(); return true;
        case 696: UpdateSystemPushOff(); return true;
        case 707: UpdateStoryDash(); return true;
        case 708: UpdateStoryBackDash(); return true;
        case 770: UpdateScriptedDeclaration(); return true;
        case 795: UpdateScriptedDrop(); return true;
        case 797:
        case 798: UpdateScriptedEntrance(); return true;
        default: return false;
    }
}

void Tovik::UpdateSystemFlash() {
    StartFallIfUnsupported();
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (!FreshFrameOf(0, 4)) return;
    PlaySystemSe(55);
    for (int i = 0; i < 3; ++i) Effect(140, 0.0f, 100.0f, facing, 1);
    Effect(141, 0.0f, 100.0f, facing, -1);
    Effect(142, 0.0f, 0.0f, facing, -1);
}

void Tovik::UpdateSystemPushOff() {
    StartFallIfUnsupported();
    if (frameIndex > 5) {
        speedX -= 3.0f;
        if (speedX < 0.0f) speedX = 0.0f;
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (FreshFrame(4)) {
        speedX = 15.0f;
        Spawn(848, 0.0f, 0.0f, 1, {0.0f, 0.0f, 0.0f});
    }
    if (FreshFrame(5)) {
        PlaySystemSe(29);
        keepMomentum = 0;
    }
}

void Tovik::UpdateStoryDash() {
    StartFallIfUnsupported();
    if (speedX > 12.0f) {
        speedX -= 0.5f;
        if (speedX < 12.0f) speedX = 12.0f;
    }
    if (AdvanceFrame()) {
        SetAction(kActionStoryStand);
        return;
    }
    if (FreshFrameOf(0, 3)) {
        speedX = 15.0f;
        Effect(125, 80.0f, 80.0f, facing, 1);
        Effect(126, 0.0f, 80.0f, facing, 1);
        PlaySystemSe(31);
    }
    if (sequenceIndex == 1) {
        if (actionTicks % 5 == 0) DashDust(facing);
        if (actionTicks > 30) {
            NextSequence();
            return;
        }
    }
    if (sequenceIndex == 2) {
        speedX -= 0.5f;
        if (speedX < 0.0f) speedX = 0.0f;
    }
}

void Tovik::UpdateStoryBackDash() {
    const int8_t back = static_cast<int8_t>(-facing);
    if (sequenceIndex == 0 || sequenceIndex == 2) StartFallIfUnsupported();
    if (sequenceIndex == 2) {
        speedX += 2.0f;
        if (speedX > 0.0f) speedX = 0.0f;
    }
    if (!IsOnGround()) {
        if (actionTicks % 5 == 0) DashDust(back);
        speedY -= 0.5f;
        if (GetGroundHeight() >= y + speedY && speedY < 0.0f) {
            speedY = 0.0f;
            y = GetGroundHeight();
            SelectSequence(2);
            return;
        }
    }
    if (AdvanceFrame()) {
        SetAction(kActionStoryStand);
        return;
    }
    if (FreshSequence(1)) {
        speedX = -14.0f;
        speedY = 4.0f;
        Effect(125, 0.0f, 80.0f, back, 1);
        Effect(126, 0.0f, 80.0f, back, 1);
        PlaySystemSe(31);
    }
}

void Tovik::UpdateScriptedDeclaration() {
    if (AdvanceFrame()) {
        SetAction(kActionStoryStand);
        return;
    }
    if (!FreshFrameOf(0, 5)) return;
    phaseWon = 1;
    RestartCardScript(5);
}

void Tovik::UpdateScriptedDrop() {
    if (sequenceIndex == 0) {
        speedY -= 0.3f;
        if (HasLanded()) {
            SelectSequence(1);
            y = GetGroundHeight();
            ClearVelocity();
            return;
        }
    }
    if (AdvanceFrame()) SetAction(kActionStoryStand);
}

void Tovik::UpdateScriptedEntrance() {
    const bool first = actionId == 797;
    if (sequenceIndex == 0) {
        ApplyGravity();
        if (HasLanded()) {
            NextSequence();
            y = GetGroundHeight();
            speedY = 0.0f;
            return;
        }
    }
    if (sequenceIndex == 1) {
        speedX -= 0.75f;
        if (speedX <= 0.0f) {
            speedX = 0.0f;
            if (++ActionCounter() == 2) {
                NextSequence();
                speedX = -5.0f;
                speedY = 5.0f;
            }
        }
    }
    if (sequenceIndex == 2 || sequenceIndex == 3) {
        speedY -= 0.25f;
        if (HasLanded()) {
            ClearVelocity();
            y = GetGroundHeight();
            SelectSequence(4);
            PlaySystemSe(30);
            x = first ? 480.0f : 800.0f;
            return;
        }
    }
    if (AdvanceFrame()) SetAction(first ? kActionStand : kActionStoryStand);
}

}  // namespace dorna
