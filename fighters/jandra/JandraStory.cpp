// Jandra's system-card actions 695 and 696. The story actions, the
// card-driven control of a story opponent and the story-script commands are
// not built yet: the shared handlers run those ids.
#include <algorithm>

#include "fighters/jandra/Jandra.h"

bool Jandra::StartStoryAction() { return false; }

bool Jandra::UpdateStoryAction() {
    switch (actionId) {
        case 695:
            if (StartFallIfUnsupported()) return true;
            if (AdvanceFrame()) {
                SetAction(kActionStand);
                return true;
            }
            if (FrameStartsIn(0, 4)) {
                PlaySystemSe(55);
                for (int i = 0; i < 3; ++i) SpawnEffect(140, x, y + 100.0f, facing, 1);
                SpawnEffect(141, x, y + 100.0f, facing, -1);
                SpawnEffect(142, x, y, facing, -1);
            }
            return true;
        case 696:
            if (StartFallIfUnsupported()) return true;
            if (frameIndex >= 6) speedX = std::max(speedX - 3.0f, 0.0f);
            if (AdvanceFrame()) {
                SetAction(kActionStand);
                return true;
            }
            if (FrameStarts(4)) {
                speedX = 15.0f;
                SpawnAtPoint(990, {0.0f, 0.0f, 0.0f});
            }
            if (FrameStarts(5)) {
                PlaySystemSe(29);
                keepMomentum = 0;
            }
            return true;
        default: return false;
    }
}

void Jandra::UpdateStoryPhase() {}

void Jandra::UpdateCardDrivenControl() {
    // Until the story patterns exist, a story hand hands Jandra to the
    // computer routine only for the cards that ask for it (248..255).
    commandBits = specialCommandBits = 0;
    stickX = stickY = 0;
    for (int32_t& b : buttons) b = 0;
    if (hand.empty() || handCount <= 0) return;
    const int32_t card = hand.front().id;
    if (card < 248 || card > 255) return;
    if (actionId == kActionStoryCardPhase) SetAction(kActionStand);
    UpdateComputerControl();
}

bool Jandra::RunCharacterScriptCommand(int32_t) { return false; }
