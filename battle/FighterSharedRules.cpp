// Rules of the fighters' actions that several fighters share to the letter,
// with the fighter's numbers as arguments.
#include "battle/CharacterEx.h"

void CharacterEx::ShowGuardFlash() {
    if (actionId < 150 || actionId > 158 || GuardLatch() != 0) return;
    GuardLatch() = 1;
    const float h = actionId <= 153 ? 94.0f : actionId <= 157 ? 60.0f : 100.0f;
    SpawnObject(998, x + 57.0f * facing, y + h, facing, 1, nullptr, 0);
}

bool CharacterEx::BackHopShotStep(int16_t fireFrame, int32_t sound, int16_t spiritDelay) {
    if (sequenceIndex == 1) StartFallIfUnsupported();
    if (sequenceIndex == 0 && FallIntoSequence(1)) return false;
    if (AdvanceFrame()) {
        SetAction(0);
        return false;
    }
    if (EnteredSequence(1)) {
        SetAction(9);
        return false;
    }
    if (!EnteredFrame(0, fireFrame)) return false;
    PlayCharacterSe(sound);
    speedX = -4.0f;
    speedY = 8.0f;
    gravity = 0.5f;
    contactState = 1;
    ConsumeSpirit(200, spiritDelay);
    AddCardGaugeScaled(50);
    return true;
}
