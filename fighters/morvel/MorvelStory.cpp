// Morvel's story actions: the scene actions the story commands start (the
// descent 780, the stamps 781 and 782, the camera rise 788 and the drops
// 795, 797 and 798), and the waiting stance 700, which keeps whatever the
// previous action left.
#include <algorithm>

#include "fighters/morvel/Morvel.h"

bool Morvel::StartStory() {
    switch (actionId) {
        case 700: return true;  // no start at all: speeds and work fields stay
        case 780: ClearVelocity(); return true;
        case 788: actionWork1 = 0; return true;
        case 795:
        case 797:
        case 798:
            // Replaces the speeds the story command set before starting it.
            actionWork1 = 0;
            speedX = 0.0f;
            speedY = -15.0f;
            gravity = 0.5f;
            return true;
        default: return false;
    }
}

bool Morvel::UpdateStory() {
    static constexpr ActionRow<Morvel> kRows[] = {
        {780, 780, &Morvel::UpdateDescent},    {781, 782, &Morvel::UpdateStamp},
        {788, 788, &Morvel::UpdateCameraRise}, {795, 795, &Morvel::UpdateDropIn},
        {797, 798, &Morvel::UpdateDropIn},
    };
    return RunActionRow(*this, kRows);
}

void Morvel::StandOnGround() { y = GetGroundHeight(); }

void Morvel::UpdateDescent() {
    if (sequenceIndex == 0) {
        speedY = -5.0f;
        if (HasLanded()) {
            ShakeCamera(5.0f);
            PlayCharacterSe(2);
            SparkRing(8, 45.0f, 20.0f, 1.0f, x, y);
            NextSequence();
            ClearVelocity();
            StandOnGround();
            return;
        }
        if (EnteredFrame(5)) PlayCharacterSe(50);
    }
    if (sequenceIndex == 2 && actionTicks >= 20) {
        NextSequence();
        return;
    }
    AdvanceInto(700);
}

void Morvel::UpdateStamp() {
    const bool longStamp = actionId == 782;
    if (longStamp && sequenceIndex == 1 && actionTicks >= 60) {
        NextSequence();
        return;
    }
    if (AdvanceInto(700)) return;
    if (EnteredFrame(0, longStamp ? 9 : 11)) {
        EffectBothWays(127, x, y, -1);
        ShakeCamera(10.0f);
        PlayCharacterSe(longStamp ? 12 : 10);
    }
}

void Morvel::UpdateCameraRise() {
    // No animation: Morvel holds its first frame until the next command.
    FixCameraCentreX(1, 640.0f);
    FixCameraHeight(1, static_cast<float>(actionWork1));
    actionWork1 = static_cast<int16_t>(std::min(actionWork1 + 4, 480));
}

void Morvel::UpdateDropIn() {
    if (sequenceIndex == 0) {
        speedY -= gravity;
        if (HasLanded()) {
            NextSequence();
            StandOnGround();
            ClearVelocity();
            ShakeCamera(5.0f);
            SparkRing(8, 45.0f, 20.0f, 1.0f, x, y);
            PlayCharacterSe(2);
        }
    } else if (sequenceIndex == 2 || sequenceIndex == 3) {
        speedY -= gravity;
        if (HasLanded()) {
            ClearVelocity();
            StandOnGround();
            SelectSequence(4);
            PlaySystemSe(30);
            // 797 and 798 end on the two fighters' start places.
            if (actionId == 797) x = 480.0f;
            if (actionId == 798) x = 800.0f;
            return;
        }
    }
    if (AdvanceInto(actionId == 797 ? kActionStand : 700)) return;
    if (EnteredSequence(2)) {
        speedY = 6.0f;
        gravity = 0.5f;
    }
}
