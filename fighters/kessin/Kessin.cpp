// Kessin's class: construction, the status step that records how Kessin was
// drawn, the round reset, the head of the per-frame update and the dispatch
// to the content areas; and the object class's start, update and replay.
#include "fighters/kessin/Kessin.h"

#include "common/fighters/kessin/KessinClass.h"

namespace {

using KessinPool = CharacterObjectManager<Kessin, KessinObject>;

}  // namespace

Character* CreateKessin(const PlayerSetup& setup) { return new Kessin(setup); }

Kessin::Kessin(const PlayerSetup& setup) : CharacterEx(setup) {
    // Owned through the base's pointer; the Character destructor deletes it.
    objectManager = new KessinPool(this);
}

// The snapshot queue goes first: the objects that replay it are released by
// the base destructor after it, and none of them reads it while that runs.
Kessin::~Kessin() { snapshots.clear(); }

void Kessin::UpdateStatus() {
    kessin::RecordSnapshot(*this, static_cast<const CharacterFrameData*>(attackFrame));
    CharacterEx::UpdateStatus();
}

void Kessin::ResetForRound() {
    kessin::ResetOwnFields(*this);
    CharacterEx::ResetForRound();
}

void Kessin::Update() {
    downOffsetX = 0;
    downOffsetY = 90;
    kessin::CompanionUpkeep(*this, cardGaugeFactor);
    if (ActionHeld()) return;
    if (UpdateMovement() || UpdateNormal() || UpdateSpecial() || UpdateSpell() ||
        UpdateOwnStoryAction())
        return;
    HandleCommonAction();
}

void Kessin::StartAction() {
    if (companionSpawned == 0) {
        Spawn(899, -600.0f, 100.0f, facing, -1, {0.0f, 0.0f, 0.0f});
        companionSpawned = 1;
    }
    if (StartMovement() || StartNormal() || StartSpecial() || StartSpell() || StartOwnStoryAction())
        return;
    StartCommonAction();
}

void KessinObject::ApplySnapshot(size_t n) {
    if (fighter) kessin::ApplySnapshot(*this, fighter->snapshots, n, attackFrame);
}
