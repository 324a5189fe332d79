// Zimora under the card-driven (story) control, and her own story-script
// commands.
#include "common/fighters/zimora/ZimoraControl.h"
#include "common/fighters/zimora/ZimoraSteps.h"
#include "earlier/fighters/zimora/Zimora.h"

namespace dorna {

// Every call starts from a cleared input; a hit reaction sends the routine
// back to its first step. Cards 248..255 hand her to the computer; cards
// 0..19 play her boss routine (the rules both games share).
void Zimora::UpdateCardDrivenControl() {
    ControlTimer() = static_cast<int16_t>(ControlTimer() - 1);
    commandBits = xCommandBits = 0;
    stickX = stickY = 0;
    for (int32_t& b : buttons) b = 0;
    if (IsInHitReaction())
        ControlState0() = ControlState1() = ControlState2() = ControlTimer() = ControlStep() = 0;
    if (handCount < 1 || hand.empty()) return;
    const uint16_t card = hand.front().id;
    if (card >= 248 && card <= 255) {
        if (actionId == kActionStoryStand) SetAction(kActionStand);
        UpdateComputerControl();
        return;
    }
    zimora_steps::RunCardDrivenControl(*this, card, BattleLevel());
}

void Zimora::SpawnControlObject(int16_t id, float px, float py, int8_t layer, float p0, float p1,
                                float p2) {
    const float values[3] = {p0, p1, p2};
    SpawnObject(id, px, py, facing, layer, values, 3);
}

// Commands that wait answer 1 while their condition does not hold yet; an
// unknown command answers 1 as well.
uint8_t Zimora::RunCharacterScriptCommand(int32_t command) {
    const int32_t shared = RunSetStoryCommand(command);
    if (shared >= 0) return static_cast<uint8_t>(shared);
    switch (command) {
        case 9:
        case 120:
            x = 100.0f;
            y = command == 9 ? 2.0f : 0.0f;
            facing = 1;
            speedX = command == 9 ? 6.0f : 7.0f;
            speedY = 15.0f;
            gravity = command == 9 ? 0.5f : 0.3f;
            SetAction(command == 9 ? 797 : 796);
            return 0;
        case 50:
        case 101: zimora_steps::TakeStoryPlace(*this, command); return 0;
        case 155: SetAction(794); return 0;
        case 156: return actionId == 794 && sequenceIndex != 1 ? 1 : 0;
        default: return 1;
    }
}

}  // namespace dorna
