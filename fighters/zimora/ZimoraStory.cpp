// Zimora under card-driven (story) control and her story-script commands.
#include "battle/StoryScriptCommands.h"
#include "common/battle/BattleCamera.h"
#include "common/fighters/zimora/ZimoraControl.h"
#include "common/fighters/zimora/ZimoraSteps.h"
#include "engine/MathUtil.h"
#include "fighters/zimora/Zimora.h"

// By the front card: the ring barrage (0..3), the rising gaps in turn
// (4..7), walks, jumps and the barrage stance (8..11), orbit strikes and
// waves (12..15), the ring beams of the entrance (16..19); 248..255 hand her
// to the computer, other cards do nothing.
void Zimora::UpdateCardDrivenControl() {
    const int32_t card = BeginCardDrivenControl();
    if (card < 0 || HandCardDrivenToComputer(card)) return;
    zimora_steps::RunCardDrivenControl(*this, card, MatchLevel());
}

void Zimora::SpawnControlObject(int16_t id, float px, float py, int8_t layer, float p0, float p1,
                                float p2) {
    SpawnObjectWith(id, px, py, facing, layer, {p0, p1, p2}, 3);
}

// The story commands whose meaning Zimora shares with the other story
// opponents.
constexpr int16_t kSharedStoryCommands[] = {4, 5, 6, 7, 8, 11, 51, 102, 105, 106, 110, 111, 121};

bool Zimora::RunCharacterScriptCommand(int32_t command) {
    switch (command) {
        case 1: StartCameraDescent(*this); return false;
        case 2: return StepCameraDescent(*this);
        case 3: FixStoryCamera(*this, false); return false;
        case 9: LeapInFromLeft(*this, 797, 2.0f, 6.0f, 15.0f); return false;
        case 50:
        case 101: zimora_steps::TakeStoryPlace(*this, command); return false;
        case 103: StartStoryParticles(*this, 8); return false;
        case 104: SetDisplayedWeather(0); return false;
        case 113: SetDisplayedWeather(8); return false;
        case 120: JumpBackInFromLeft(*this); return false;
        case 155: SetAction(794); return false;
        case 156: return actionId == 794 && sequenceIndex != 1;
        default: return RunTakenStoryCommand(*this, command, kSharedStoryCommands);
    }
}
