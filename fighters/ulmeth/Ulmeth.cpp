// Ulmeth's class: construction, the round reset, the per-frame head of the
// action update and the dispatch of both action slots.
#include "fighters/ulmeth/Ulmeth.h"

namespace {

using UlmethPool = CharacterObjectManager<Ulmeth, UlmethObject>;

}  // namespace

Character* CreateUlmeth(const PlayerSetup& setup) { return new Ulmeth(setup); }

Ulmeth::Ulmeth(const PlayerSetup& setup) : CharacterEx(setup) {
    // Owned through the base's pointer; the Character destructor deletes it.
    objectManager = new UlmethPool(this);
}

int32_t Ulmeth::CardLevel(int32_t card) const {
    if (card < 100 || card > 131) return 0;
    return bonusTable[card - 100];
}

void Ulmeth::ResetForRound() {
    shadowOffset = -6.0f;
    CharacterEx::ResetForRound();
    airShotFired = 0;
    hexKind = hexTime = curseCondition = 0;
    curseRingShown = curseActive = 0;
}

void Ulmeth::Update() {
    if (ActionHeld()) return;
    if (UpdateMovement() || UpdateNormal() || UpdateSkill() || UpdateSpell() || UpdateStoryAction())
        return;
    HandleCommonAction();
}

void Ulmeth::StartAction() {
    if (StartMovement() || StartNormal() || StartSkill() || StartSpell() || StartStoryAction())
        return;
    StartCommonAction();
}
