// Feldra's card-driven control of story battles, her story-script commands
// and the entrances those commands start (795, 797, 798).
#include "battle/StoryScriptCommands.h"
#include "common/battle/BattleCamera.h"
#include "common/fighters/feldra/FeldraControl.h"
#include "engine/MathUtil.h"
#include "fighters/feldra/Feldra.h"

namespace {

constexpr int16_t kVolleyRing = 920;

}  // namespace

// The card-driven control: by the front card, hops and aimed barrages
// (0..3), vanishes and spirals (4..7), the leap to the final stand and its
// volleys (8..11); 248..255 hand her to the computer.
void Feldra::UpdateCardDrivenControl() {
    const int32_t card = BeginCardDrivenControl();
    if (card < 0) return;
    if (HandCardDrivenToComputer(card)) return;
    const bool idle = actionId == 700 || actionId == 0;
    const bool opponentUp = target && target->health > 0;
    feldra_steps::RunCardRoutine(*this, card, fighterCounters[3], idle, opponentUp, MatchLevel());
}

void Feldra::SpawnVolleyShot(float px, float py, float angle, float radius) {
    const int32_t p[3] = {FloatParameter(angle), FloatParameter(radius), FloatParameter(0.0f)};
    SpawnObject(kVolleyRing, px, py, facing, 1, p, 3);
}

bool Feldra::UpdateStoryEntrance() {
    switch (actionId) {
        case 795: StoryDropStep(true, true); return true;
        case 797:
        case 798:
            if (actionId == 798) {
                if (sequenceIndex == 2) {
                    speedX -= 0.75f;
                    if (speedX < 0.0f) {
                        speedX = 0.0f;
                        x = 800.0f;
                    }
                }
                if (x < 800.0f) x = 800.0f;
            }
            if (sequenceIndex <= 1) {
                speedY -= gravity;
                if (HasLanded()) {
                    SelectSequence(2);
                    PlaySystemSe(30);
                    y = GetGroundHeight();
                    speedY = 0.0f;
                    return true;
                }
            }
            if (AdvanceFrame()) SetAction(actionId == 797 ? 0 : 700);
            return true;
        default: return false;
    }
}

// The story commands whose meaning Feldra shares with the other story
// opponents.
constexpr int16_t kSharedStoryCommands[] = {1,  2,  4,   5,   6,   7,   8,   9,
                                            11, 51, 102, 105, 106, 110, 111, 121};

bool Feldra::RunCharacterScriptCommand(int32_t command) {
    switch (command) {
        case 3: FixStoryCamera(*this, false); return false;
        case 50: DropFromAbove(*this, 480.0f, 797); return false;
        case 101: DropFromAbove(*this, 800.0f, 798); return false;
        case 103: StartStoryParticles(*this, 7); return false;
        case 113: SetDisplayedWeather(7); return false;
        case 120: JumpBackInFromLeft(*this); return false;
        default: return RunTakenStoryCommand(*this, command, kSharedStoryCommands);
    }
}
