// Feldra under the card-driven (story) control, and her own story-script
// commands.
#include "common/fighters/feldra/FeldraControl.h"
#include "earlier/fighters/feldra/Feldra.h"
#include "engine/MathUtil.h"

namespace dorna {

// By the front card: the routine both games' Feldra share (hops and ring
// barrages, fans and shifts, the leap to the final phase and its volleys);
// 248..255 hand her to the computer.
void Feldra::UpdateCardDrivenControl() {
    uint16_t card = 0;
    if (!CardDrivenOwnCard(card)) return;
    const bool idle = actionId == kActionStoryStand || actionId == kActionStand;
    const bool opponentUp = opponent && opponent->health > 0;
    feldra_steps::RunCardRoutine(*this, card, ControlStep(), idle, opponentUp, BattleLevel());
}

bool Feldra::StoryHopLanded(int16_t& phase, bool idle, bool opponentUp) {
    // Back on her feet (or with no one left to face) the routine starts over.
    if (opponentUp && !idle) return false;
    phase = 1;
    if (opponentUp) TurnToOpponent();
    return opponentUp;
}

void Feldra::SpawnVolleyShot(float px, float py, float angle, float radius) {
    Spawn(920, px, py, {angle, radius, 0.0f});
}

// Commands that wait answer 1 while their condition does not hold yet; an
// unknown command answers 1 as well.
uint8_t Feldra::RunCharacterScriptCommand(int32_t command) {
    const int32_t shared = RunSetStoryCommand(command);
    if (shared >= 0) return static_cast<uint8_t>(shared);
    switch (command) {
        case 9: StoryEnterFromLeft(795); return 0;
        case 50:
        case 101:
            // From high above the stage, falling slowly.
            x = command == 50 ? 480.0f : 800.0f;
            y = 960.0f;
            gravity = 0.1f;
            SetAction(command == 50 ? 797 : 798);
            return 0;
        case 120:
            SetAction(796);
            x = 100.0f;
            y = 0.0f;
            facing = 1;
            speedX = 7.0f;
            speedY = 15.0f;
            gravity = 0.3f;
            return 0;
        default: return 1;
    }
}

}  // namespace dorna
