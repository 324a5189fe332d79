// Oxtara's class: construction, the round reset, the head of the per-frame
// update (guard flash, drain state) with its dispatch.
#include "fighters/oxtara/Oxtara.h"

#include "common/fighters/oxtara/OxtaraSteps.h"

namespace {

using OxtaraPool = CharacterObjectManager<Oxtara, OxtaraObject>;
constexpr int16_t kObjectGuardFlash = 998;

}  // namespace

Character* CreateOxtara(const PlayerSetup& setup) { return new Oxtara(setup); }

Oxtara::Oxtara(const PlayerSetup& setup) : CharacterEx(setup) {
    // Owned through the base's pointer; the Character destructor deletes it.
    objectManager = new OxtaraPool(this);
}

void Oxtara::ResetForRound() {
    drainTimer = 0;
    CharacterEx::ResetForRound();
}

void Oxtara::UpdateGuardFlash() {
    float dx = 0.0f, dy = 0.0f;
    if (GuardLatch() != 0 || !oxtara_steps::GuardFlashPlace(actionId, dx, dy)) return;
    GuardLatch() = 1;
    SpawnObject(kObjectGuardFlash, x + dx * static_cast<float>(facing), y + dy, facing, 1, nullptr,
                0);
}

// The status step put the three factors back to neutral this update; the
// drain state bends them again while it runs, so it needs no undo step.
void Oxtara::UpdateDrain() {
    if (drainTimer <= 0) return;
    --drainTimer;
    drainFactor = 0.5f;
    defenceFactor *= 1.2f;
    if (health < 1) drainTimer = 0;
    // Starting any spell card ends a running drain.
    if (actionId >= 600 && actionId <= 689 && sequenceIndex == 0 && frameIndex == 0) drainTimer = 0;
}

void Oxtara::Update() {
    downOffsetX = 0;
    downOffsetY = 76;
    UpdateGuardFlash();
    UpdateDrain();
    if (ActionHeld()) return;
    if (UpdateMovement() || UpdateNormal() || UpdateShot() || UpdateSpecial() ||
        UpdateSpellCard() || UpdateStory())
        return;
    HandleCommonAction();
}

void Oxtara::StartAction() {
    if (StartMovement() || StartNormal() || StartShot() || StartSpecial() || StartSpellCard() ||
        StartStory())
        return;
    StartCommonAction();
}
