// The start of the card-driven control the fighters of the newer shape
// share.
#include "earlier/battle/ActionIds.h"
#include "earlier/battle/CharacterEx.h"

namespace dorna {

bool CharacterEx::StepCardDrivenControl() {
    --AiTimer();
    commandBits = xCommandBits = 0;
    stickX = stickY = 0;
    for (int32_t& b : buttons) b = 0;
    if (IsInHitReaction()) AiMode2() = CardScriptStep() = AiPlan() = AiTimer() = AiMode() = 0;
    if (actionId <= kActionLastGuard) AiMode2() = AiMode() = 0;
    return handCount >= 1 && !hand.empty();
}

bool CharacterEx::CardDrivenOwnCard(uint16_t& card) {
    if (!StepCardDrivenControl()) return false;
    card = hand.front().id;
    if (card < 248 || card > 255) return true;
    if (actionId == kActionStoryStand) SetAction(kActionStand);
    UpdateComputerControl();
    return false;
}

void CharacterEx::RestartCardScript(int32_t picture) {
    ShowFrontCardName(-1);
    ShowSpellBackground(picture, -1);
    RestoreHealth();
    AiMode2() = 0;
    CardScriptStep() = 1;
    AiPlan() = 0;
    AiTimer() = 0;
    AiMode() = 0;
    PlaySystemSe(23);
}

}  // namespace dorna
