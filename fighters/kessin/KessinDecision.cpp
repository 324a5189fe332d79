// Kessin's input decision: turns this frame's stick, buttons, commands and
// front card into at most one new action; the first check that starts one
// ends the call. Only the actions built are reachable: movement, system
// cards and the A attacks. Skill and spell cards, the special commands and
// the B and C attacks start nothing until their actions exist.
#include <cstdlib>

#include "fighters/kessin/Kessin.h"

bool Kessin::StartNormalAttack(int16_t action) {
    rotationZ = 0.0f;
    SetAction(action);
    ClearRecordedInput();
    return true;
}

bool Kessin::TryA(int16_t level) {
    const bool toward = facing * stickX > 0 || facing * bufferedInput.stickX > 0;
    const bool back = facing * stickX < 0 || facing * bufferedInput.stickX < 0;
    const bool down = stickY > 0 || bufferedInput.stickY > 0;
    const bool up = stickY < 0 || bufferedInput.stickY < 0;
    const bool open = CancelOpenByContact();
    if (!IsStandingOnGround()) {
        if (!open) return false;
        if (up && stickX == 0 && ActionAllowedAt(309, level)) return StartNormalAttack(309);
        if (down && ActionAllowedAt(308, level)) return StartNormalAttack(308);
        if (stickY == 0 && toward && ActionAllowedAt(307, level)) return StartNormalAttack(307);
        if (ActionAllowedAt(306, level)) return StartNormalAttack(306);
        return false;
    }
    if (actionId == 200 && stickY == 0 && toward && ActionAllowedAt(305, level))
        return StartNormalAttack(305);
    const float distance = target ? std::abs(x - target->x) : 0.0f;
    if (open) {
        if (down && toward && ActionAllowedAt(304, level)) return StartNormalAttack(304);
        if (down) {
            if (distance > 100.0f && ActionAllowedAt(311, level)) return StartNormalAttack(311);
            if (ActionAllowedAt(303, level) || actionId == 303) return StartNormalAttack(303);
        } else if (stickY == 0 && toward) {
            if (actionId == 305 && sequenceIndex == 0) {
                rotationZ = 0.0f;
                SetAction(305);
                SelectSequence(1);
                ClearRecordedInput();
                return true;
            }
            if (ActionAllowedAt(302, level)) return StartNormalAttack(302);
        }
    }
    if (open && stickY >= 0 && back && (ActionAllowedAt(330, level) || actionId == 330))
        return StartNormalAttack(330);
    if (actionId >= 300 && contactState != 0 && contactState != 3) {
        if (actionId == 300) return StartNormalAttack(320);
        if (actionId == 320) return StartNormalAttack(321);
        if (actionId == 321) return StartNormalAttack(322);
        if (actionId == 322) return StartNormalAttack(323);
    }
    if (distance > 90.0f && ActionAllowedAt(301, level) && open) return StartNormalAttack(301);
    if (ActionAllowedAt(300, level) && open) return StartNormalAttack(300);
    return false;
}

void Kessin::DecideAction() {
    int16_t level = 0;
    uint32_t flags = 0;
    if (TryCommonDecisionStart(level, flags)) return;
    if (inputLockTimer != 0 || (flags & kFrameAcceptsActions) == 0) return;
    if (cardSealTimer == 0) {
        const bool cardPressed =
            buttons[5] == 1 || buttons[5] == 2 || bufferedInput.pressed[5] != 0;
        if (cardPressed && !hand.empty() && CanUseHandCard(0) && dashCardFlag == 0) {
            const int32_t card = hand.front().id;
            if (IsStandingOnGround()) {
                if (UseSystemCard(level)) return;
            } else if (level <= 100 && card >= 200 && card <= 299 && stickX == 0 &&
                       CancelOpenByContact()) {
                // No spell card works in the air; the press still clears the motions.
                FlushInputHistory();
                return;
            }
        }
    }
    if (DecisionPressed(0)) TryA(level);
}
