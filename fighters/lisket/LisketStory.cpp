// Lisket's story side: the card-phase declaration 770, the entrances 795,
// 797 and 798, the starts of the story moves 700..709, the card-driven
// control of story phases and Lisket's own story-script commands.
#include "battle/StoryScriptCommands.h"
#include "common/battle/BattleCamera.h"
#include "common/fighters/lisket/LisketControl.h"
#include "engine/MathUtil.h"
#include "fighters/lisket/Lisket.h"

namespace {

constexpr int16_t kObjectShowerShot = 910;

}  // namespace

// ---- Story actions ----

bool Lisket::StartOwnStoryAction() {
    if (StartOwnStoryMove()) return true;
    if (actionId != 797 && actionId != 798) return false;
    ClearVelocity();
    speedY = 0.0f;
    baseAlpha = 0;
    actionWork1 = 0;
    PlayCharacterSe(9);
    return true;
}

bool Lisket::UpdateOwnStoryAction() {
    switch (actionId) {
        case 770: StoryDeclarationStep(5); return true;
        case 795: StoryDropStep(true, true); return true;
        case 797:
        case 798: UpdateEntrance(); return true;
        default: return false;
    }
}

void Lisket::UpdateEntrance() {
    const bool fromRight = actionId == 798;
    speedX = 3.0f;
    actionWork1 = actionWork1 < 252 ? static_cast<int16_t>(actionWork1 + 3) : int16_t{255};
    baseAlpha = actionWork1;
    const float stop = fromRight ? 800.0f : 480.0f;
    const int32_t next = fromRight ? kActionStoryCardPhase : kActionStand;
    if (fromRight ? x <= stop : x >= stop) {
        x = stop;
        baseAlpha = 255;
        ClearVelocity();
        SetAction(next);
        return;
    }
    AdvanceInto(next);
}

// ---- Card-driven control ----

void Lisket::SpawnShowerShot(float px, float py, std::initializer_list<float> values) {
    SpawnObjectWith(kObjectShowerShot, px, py, facing, 1, values, 3);
}

// By the front card: the routine both games' Lisket share
// (common/fighters/lisket/LisketControl.h); 248..255 hand her to the
// computer.
void Lisket::UpdateCardDrivenControl() {
    const int32_t card = BeginCardDrivenControl();
    if (card < 0) return;
    if (HandCardDrivenToComputer(card)) return;
    lisket_steps::RunCardRoutine(*this, card);
}

// ---- Script commands ----

void Lisket::StartWeatherParticles(int32_t n) { StartStoryParticles(*this, n); }

bool Lisket::RunCharacterScriptCommand(int32_t command) {
    if (lisket_steps::RunOwnStoryCommand(*this, command)) return false;
    switch (command) {
        case 3: FixStoryCamera(*this, false); return false;
        case 9: EnterFromLeft(*this); return false;
        case 120:
            facing = 1;
            x = 100.0f;
            y = 0.0f;
            SetAction(796);
            return false;
        default: {
            bool wait = false;
            // A command no one knows finishes at once, so that a scenario
            // never waits on it for ever.
            if (!RunSharedStoryCommand(*this, command, wait)) return false;
            return wait;
        }
    }
}
