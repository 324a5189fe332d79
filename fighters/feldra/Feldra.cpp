// Feldra's class: construction, the round reset and the head of the
// per-frame update (pivot words, guard flash) with its dispatch.
#include "fighters/feldra/Feldra.h"

namespace {

using FeldraPool = CharacterObjectManager<Feldra, FeldraObject>;

}  // namespace

Character* CreateFeldra(const PlayerSetup& setup) { return new Feldra(setup); }

Feldra::Feldra(const PlayerSetup& setup) : CharacterEx(setup) {
    // Owned through the base's pointer; the Character destructor deletes it.
    objectManager = new FeldraPool(this);
}

void Feldra::ResetForRound() {
    shadowOffset = -6.0f;
    volleyTimer = 0;
    volleyCount = 0;
    spellStackLevel = 0;
    grabHolding = false;
    stackGrey = false;
    CharacterEx::ResetForRound();
}

void Feldra::Update() {
    downOffsetX = 0;
    downOffsetY = 90;
    ShowGuardFlash();
    if (ActionHeld()) return;
    if (UpdateMovement() || UpdateNormal() || UpdateSpecial() || UpdateSkillVersion() ||
        UpdateSpellCard() || UpdateSummonSpell() || UpdateSystemCard() || UpdateStoryAction() ||
        UpdateStoryEntrance())
        return;
    HandleCommonAction();
}

void Feldra::StartAction() {
    if (actionId != 550 && actionId != 551) ReleaseGrabHold();
    if (actionId != 619) EndStackGrey();
    if (StartMovement() || StartNormal() || StartSpecial() || StartSkillVersion() ||
        StartSpellCard() || StartSummonSpell() || StartStoryAction())
        return;
    StartCommonAction();
}
