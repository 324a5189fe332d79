// Grobb's class: construction, the round reset, the preamble of the
// per-frame update with its dispatch, and the boss's story-script commands.
#include "fighters/grobb/Grobb.h"

#include "battle/StoryScriptCommands.h"

namespace {

using GrobbPool = CharacterObjectManager<Grobb, GrobbObject>;

// The story damage weights of the phase cards 0..19, four cards a row; the
// last row (the final phase) opens no break window and takes more damage on
// its heavy frames instead of weighing them more.
constexpr CharacterEx::StoryPhaseWeights kPhaseWeights[] = {
    {5.0f, 7.5f, 15.0f, 0.1f},
    {5.0f, 10.0f, 20.0f, 0.1f},
    {3.0f, 5.0f, 10.0f, 0.1f},
    {2.5f, 5.0f, 10.0f, 0.1f},
    {2.5f, 2.5f, 2.5f, 0.1f, false, 0.2f, 0.3f},
};

}  // namespace

Character* CreateGrobb(const PlayerSetup& setup) { return new Grobb(setup); }

Grobb::Grobb(const PlayerSetup& setup) : CharacterEx(setup) {
    // Owned through the base's pointer; the Character destructor deletes it.
    objectManager = new GrobbPool(this);
}

void Grobb::ResetForRound() {
    shadowOffset = -6.0f;
    CharacterEx::ResetForRound();
}

void Grobb::UpdatePhase() {
    // Outside a phase card the boss takes a quarter of the damage and cannot
    // guard; a phase card opens it wider at the card's weights.
    guardLock = 2;
    defenceFactor = 0.25f;
    damageTallyFactor = 2.0f;
    armourFactor = 0.0f;
    emblemState = 0;
    UpdateStoryPhaseBreak(kPhaseWeights, 5);
}

void Grobb::Update() {
    downOffsetX = 0;
    downOffsetY = 90;
    if (IsInHitReaction()) ReleaseMaskSprite();
    if (controlMode == 2) UpdatePhase();
    ShowGuardFlash();
    if (ActionHeld()) return;
    if (UpdateMovement() || UpdateReaction() || UpdateNormal() || UpdateSpecial() ||
        UpdateSpellCard() || UpdatePhaseAttack() || UpdateFinal())
        return;
    HandleCommonAction();
}

void Grobb::StartAction() {
    if (StartReaction() || StartMovement() || StartOwnAction()) return;
    StartCommonAction();
}

bool Grobb::RunCharacterScriptCommand(int32_t command) {
    switch (command) {
        case 101: DropFromAbove(*this, 800.0f, 798); return false;
        case 50: DropFromAbove(*this, 480.0f, 797); return false;
        case 401: return actionId != kActionStoryCardPhase;
        case 103: StartStoryParticles(*this, 7); return false;
        case 113: SetDisplayedWeather(7); return false;
        case 107: return true;
        case 120: JumpBackInFromLeft(*this); return false;
        case 400:
            PlayCharacterSe(2);
            x = 800.0f;
            y = 960.0f;
            SetAction(780);
            speedY = -15.0f;
            return false;
        case 3: FixStoryCamera(*this, false); return false;
        default: {
            bool wait = false;
            if (RunSharedStoryCommand(*this, command, wait)) return wait;
            return true;
        }
    }
}
