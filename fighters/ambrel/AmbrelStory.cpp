// Ambrel's story side: the card-phase declaration 770 and the entrances
// 795, 797 and 798, the card-driven control of story phases and Ambrel's own
// story-script commands.
#include <algorithm>

#include "battle/StoryScriptCommands.h"
#include "common/fighters/ambrel/AmbrelClass.h"
#include "common/fighters/ambrel/AmbrelControl.h"
#include "common/fighters/ambrel/AmbrelSteps.h"
#include "engine/MathUtil.h"
#include "fighters/ambrel/Ambrel.h"

// ---- Story actions ----

bool Ambrel::StartOwnStoryAction() {
    if (actionId != 797 && actionId != 798) return false;
    ClearVelocity();
    PlaySystemSe(31);
    Launch(12.0f, 0.0f, 0.5f);
    actionWork1 = 0;
    return true;
}

bool Ambrel::UpdateOwnStoryAction() {
    switch (actionId) {
        case 770: StoryDeclarationStep(8); return true;
        case 795: StoryDropStep(true, true); return true;
        case 797:
        case 798: UpdateEntrance(); return true;
        default: return false;
    }
}

void Ambrel::UpdateEntrance() {
    if (ambrel_steps::EntranceStep(*this)) return;
    AdvanceInto(actionId == 798 ? kActionStoryCardPhase : kActionStand);
}

// ---- Card-driven control ----

void Ambrel::UpdateCardDrivenControl() {
    const int32_t card = BeginCardDrivenControl();
    if (card < 0 || HandCardDrivenToComputer(card) || card > 19) return;
    ambrel_steps::RunCardDrivenControl(*this, card);
}

// ---- Script commands ----

// The commands both games' Ambrel answer alike, and velka's own camera
// descent (1, 2) and aura (103); an unknown number finishes at once.
bool Ambrel::RunCharacterScriptCommand(int32_t command) {
    bool wait = false;
    switch (command) {
        case 1:
        case 2: return RunCameraDescent(*this, command);
        case 103: StartStoryParticles(*this, 12); return false;
        default: break;
    }
    ambrel_steps::RunScriptCommand(*this, command, wait);
    return wait;
}
