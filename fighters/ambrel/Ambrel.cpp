// Ambrel's class: construction, the round reset, the head of the per-frame
// update with the objects' signal, and the dispatch to the content areas.
#include "fighters/ambrel/Ambrel.h"

#include "common/fighters/ambrel/AmbrelClass.h"

namespace {

using AmbrelPool = CharacterObjectManager<Ambrel, AmbrelObject>;

}  // namespace

Character* CreateAmbrel(const PlayerSetup& setup) { return new Ambrel(setup); }

Ambrel::Ambrel(const PlayerSetup& setup) : CharacterEx(setup) {
    // Owned through the base's pointer; the Character destructor deletes it.
    objectManager = new AmbrelPool(this);
}

void Ambrel::ResetForRound() {
    CharacterEx::ResetForRound();
    ambrel_steps::ResetOwnFields(*this);
}

int32_t Ambrel::SkillLevel(int32_t k) const { return k >= 0 && k < 12 ? bonusTable[k] : 0; }

void Ambrel::Update() {
    downOffsetX = 0;
    downOffsetY = 106;
    // The signal counts down also in frozen frames.
    objectSignalTime = objectSignalTime > 0 ? objectSignalTime - 1 : 0;
    if (ActionHeld()) return;
    if (UpdateMovement() || UpdateNormal() || UpdateSkill() || UpdateSpell() ||
        UpdateOwnStoryAction())
        return;
    HandleCommonAction();
}

void Ambrel::StartAction() {
    if (StartMovement() || StartNormal() || StartSkill() || StartSpell() || StartOwnStoryAction())
        return;
    StartCommonAction();
}
