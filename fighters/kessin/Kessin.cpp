// Kessin's class: construction, the status step that records how Kessin was
// drawn, the round reset, the head of the per-frame update and the dispatch
// to the content areas; and the object class's start, update and replay.
#include "fighters/kessin/Kessin.h"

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
    shadowOffset = -6.0f;
    snapshot.frameData = nullptr;
    mimicRearm() = 0;
    anchorX = anchorY = anchorRotation = 0.0f;
    companionSpawned = 0;
    companionOrder = companionStalkTimer = mimicTimer = mimicStopsCardGain = 0;
    anchorSet = 0;
    // The snapshot queue is kept: the last round's images are pushed out.
    CharacterEx::ResetForRound();
}

void Kessin::Update() {
    downOffsetX = 0;
    downOffsetY = 90;
    if (companionStalkTimer >= 1) --companionStalkTimer;
    if (mimicTimer > 0) {
        if (mimicStopsCardGain > 0) cardGaugeFactor = 0.0f;
        --mimicTimer;
        const bool inSpell = actionId >= 600 && actionId <= 699;
        const bool keptBySequence = (actionId == 602 || actionId == 605) && sequenceIndex != 0;
        if (health < 1 || (target && target->health < 1) || (inSpell && !keptBySequence))
            mimicTimer = 0;
    } else {
        mimicStopsCardGain = 0;
    }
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
