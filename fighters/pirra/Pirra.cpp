// Pirra's class: construction, the round reset, the update's prologue (the
// pivot, the guard shield, the speed boost, the freeze checks) and the
// dispatch to the content areas.
#include "fighters/pirra/Pirra.h"

namespace {

using PirraPool = CharacterObjectManager<Pirra, PirraObject>;

}  // namespace

Character* CreatePirra(const PlayerSetup& setup) { return new Pirra(setup); }

Pirra::Pirra(const PlayerSetup& setup) : CharacterEx(setup) {
    // Owned through the base's pointer; the Character destructor deletes it.
    objectManager = new PirraPool(this);
    cpuRisingCommands = 1;
}

void Pirra::ResetForRound() {
    shadowOffset = -6.0f;
    objectStock = 0;
    speedBoostTimer = 0;
    // The base reset also returns the speed factor to 1.
    CharacterEx::ResetForRound();
}

void Pirra::Update() {
    downOffsetX = 0;
    downOffsetY = 101;
    ShowGuardFlash();
    if (speedBoostTimer > 0) {
        moveSpeedFactor = 1.5f;
        --speedBoostTimer;
    }
    if (ActionHeld()) return;
    if (UpdateMovement() || UpdateNormal() || UpdateSkill() || UpdateSkills234() ||
        UpdateSpells() || UpdatePatterns() || UpdateStory())
        return;
    HandleCommonAction();
}

void Pirra::StartAction() {
    if (StartMovement() || StartNormal() || StartSkill() || StartSkills234() || StartSpells() ||
        StartPatterns() || StartStory())
        return;
    StartCommonAction();
}
