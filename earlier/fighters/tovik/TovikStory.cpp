// Tovik's own system-card actions 695 and 696 and his story actions: the
// dashes 707 and 708, the shots 710 and 711, the ring of objects 720, the
// wind-ups 730 and 732 with their gusts 731 and 733, the scripted
// declaration 770, the drop 795 and the entrances 797 and 798.
#include <algorithm>

#include "common/battle/Saturate.h"
#include "earlier/battle/ActionIds.h"
#include "earlier/battle/Seams.h"
#include "earlier/fighters/tovik/Tovik.h"
#include "earlier/fighters/tovik/TovikData.h"
#include "engine/MathUtil.h"

namespace dorna {

using namespace tovik;

bool Tovik::UpdateStoryAction() {
    switch (actionId) {
        case 695: UpdateSystemFlash(); return true;
        case 696: UpdateSystemPushOff(); return true;
        case 707: UpdateStoryDash(); return true;
        case 708: UpdateStoryBackDash(); return true;
        case 710: UpdateStoryShot710(); return true;
        case 711: UpdateStoryShot711(); return true;
        case 720: UpdateStoryRingAction(); return true;
        case 730:
        case 732: UpdateStoryWindUp(); return true;
        case 731:
        case 733: UpdateStoryGust(); return true;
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
    if (StoryHopLands()) return;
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

void Tovik::StoryShot(float dx, float dy) {
    TurnToOpponent();
    float aim = 0.0f;
    if (opponent) aim = -Atan2Deg(opponent->y - y, (opponent->x - x) * static_cast<float>(facing));
    ActionValue4() = aim;
    const float look = static_cast<float>(RandomInt(4));
    Spawn(900, dx, dy, 1, {aim, 15.0f, look});
    Spawn(900, dx, dy, 1, {aim, 15.0f, 4.0f});
    PlayCharacterSe(0);
}

void Tovik::UpdateStoryShot710() {
    StartFallIfUnsupported();
    if (AdvanceFrame()) {
        SetAction(kActionStoryStand);
        return;
    }
    if (FreshFrameOf(0, 5)) StoryShot(94.0f, 102.0f);
    if (sequenceIndex == 1 && actionTicks > 60) NextSequence();
}

void Tovik::UpdateStoryShot711() {
    if (sequenceIndex != 0) {
        ApplyGravity();
        if (HasLanded()) {
            Land();
            SetAction(709);
            return;
        }
    } else {
        StartFallIfUnsupported();
    }
    if (AdvanceFrame()) {
        SetAction(kActionStoryStand);
        return;
    }
    if (FreshSequence(1)) {
        speedY = 14.0f;
        speedX = static_cast<float>(RandomInt(10)) - 5.0f;
        gravity = 0.3f;
    }
    if (FreshFrameOf(1, 7)) {
        StoryShot(72.0f, 88.0f);
        speedX = -10.0f;
        speedY = 5.0f;
        gravity = 0.3f;
    }
    if (sequenceIndex == 2 && actionTicks > 20) NextSequence();
}

void Tovik::UpdateStoryRingAction() {
    int16_t& firing = ActionCounter5();
    int16_t& next = ActionCounter4();
    if (sequenceIndex == 0 && frameIndex > 2) ApplyGravity();
    if (sequenceIndex == 1) {
        speedX *= 0.9f;
        speedY *= 0.9f;
        if (actionTicks > 71) {
            SelectSequence(4);
            speedX = speedY = 0.0f;
            return;
        }
    }
    // Tested before the advance: the update after the control chose
    // sequence 2, a random point on the other side to fly to.
    if (FreshSequence(2)) {
        ActionValue2() = x < 640.0f ? static_cast<float>(RandomInt(360)) + 700.0f
                                    : 580.0f - static_cast<float>(RandomInt(360));
        ActionValue5() = static_cast<float>(RandomInt(260)) + 60.0f;
        facing = ActionValue2() < x ? -1 : 1;
    }
    if (sequenceIndex == 3) {
        next = firing = 0;
        const float dx = ActionValue2() - x, dy = ActionValue5() - y;
        speedX = dx * 0.05f * static_cast<float>(facing);
        speedY = dy * 0.05f;
        if (dy * dy + dx * dx <= 900.0f) {
            NextSequence();
            return;
        }
    }
    if (sequenceIndex == 4) next = firing = 0;
    if (sequenceIndex == 5 && actionTicks > 19) {
        firing = 1;
        if (actionTicks % 5 == 0) next = static_cast<int16_t>(RandomInt(6) + 1);
    }
    if ((sequenceIndex == 6 && actionTicks > 19) || (sequenceIndex == 7 && actionTicks > 59))
        firing = 1;
    if (AdvanceFrame()) {
        SetAction(kActionStoryStand);
        return;
    }
    if (FreshFrameOf(0, 3)) {
        speedX = 3.0f;
        speedY = 14.0f;
        gravity = 0.3f;
    }
    if (FreshSequence(1)) {
        // The ring of an earlier start bursts as it does at his defeat.
        TovikObject::EndEarlierSet(
            *this, 901, [](const TovikObject& o) { return o.IsRingSatellite(); },
            [](TovikObject& o) { o.BurstSatellite(); });
        // Three to six objects by the difficulty, evenly round the ring.
        const int n = In(g_difficulty, 0, 3) ? g_difficulty + 3 : 0;
        for (int i = 0; i < n; ++i)
            Spawn(901, 0.0f, 100.0f, 1,
                  {static_cast<float>(i * 360 / n), 0.0f, static_cast<float>(i)});
        ActionValue() = 0.0f;
        FlightAngle() = 0.0f;
        ActionValue4() = 3.0f;
        ActionCounter() = ActionCounter2() = 0;
    }
}

void Tovik::UpdateStoryWindUp() {
    const bool first = actionId == 730;
    StartFallIfUnsupported();
    if (sequenceIndex == 1 && actionTicks > 29) {
        NextSequence();
        return;
    }
    if (AdvanceFrame()) {
        SetAction(first ? 731 : 733);
        return;
    }
    if (FreshFrameOf(0, 5)) {
        if (first)
            Spawn(920, 100.0f, 105.0f, 1, {0.0f, 0.0f, 11.0f});
        else
            Spawn(920, 90.0f, 130.0f, 1, {-35.0f, 0.0f, 11.0f});
        PlayCharacterSe(10);
        ActionCounter2() = SaturateToInt16(ActionCounter2() + 1);
    }
}

void Tovik::UpdateStoryGust() {
    // The push's cap and how long it grows, by the difficulty; a level
    // outside 0..3 reads as the nearest (it would otherwise hold for good).
    struct Gust {
        float cap;
        int32_t ticks;
    };
    static constexpr Gust kGusts[] = {{4.0f, 60}, {6.0f, 90}, {7.0f, 90}, {8.0f, 90}};
    const Gust& gust = kGusts[std::clamp(g_difficulty, 0, 3)];
    float& push = ActionValue();
    StartFallIfUnsupported();
    if (sequenceIndex == 1) {
        push = std::min(push + 0.5f, gust.cap);
        if (actionTicks >= gust.ticks) {
            NextSequence();
            return;
        }
    } else {
        push = std::max(push - 0.5f, 0.0f);
    }
    if (sequenceIndex == 2 && actionTicks > 59) {
        NextSequence();
        return;
    }
    // Away from Tovik, in the opponent's facing sense.
    const bool awayIsForward = opponent && ((x < opponent->x && opponent->facing == 1) ||
                                            (x > opponent->x && opponent->facing == -1));
    opponentVelocity = awayIsForward ? push : -push;
    if (AdvanceFrame()) {
        SetAction(kActionStoryStand);
        return;
    }
    if (FreshSequence(1)) SpawnObject(990, Ahead(-80.0f), y + 130.0f, facing, 1, nullptr, 0);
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
