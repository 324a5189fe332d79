// Hovra's class: construction, the round reset, the head of the per-frame
// update with its two timers, and the dispatch to the content areas.
#include "fighters/hovra/Hovra.h"

namespace {

using HovraPool = CharacterObjectManager<Hovra, HovraObject>;

}  // namespace

Character* CreateHovra(const PlayerSetup& setup) { return new Hovra(setup); }

Hovra::Hovra(const PlayerSetup& setup) : CharacterEx(setup) {
    // Owned through the base's pointer; the Character destructor deletes it.
    objectManager = new HovraPool(this);
}

void Hovra::ResetForRound() {
    shadowOffset = -6.0f;
    CharacterEx::ResetForRound();
    spiritDrainTimer = 0;
    damageHalvingTimer = 0;
    airSkillUsed = 0;
}

void Hovra::Update() {
    downOffsetX = 0;
    downOffsetY = 80;
    const bool someoneDown = health <= 0 || (target && target->health <= 0);
    if (spiritDrainTimer >= 1) {
        --spiritDrainTimer;
        if (someoneDown) spiritDrainTimer = 0;
        // The last frame of a drain still drains.
        if (auto* opponent = dynamic_cast<CharacterEx*>(target)) opponent->ConsumeSpirit(2, 30);
    }
    if (damageHalvingTimer >= 1) {
        --damageHalvingTimer;
        if (someoneDown) damageHalvingTimer = 0;
        // The status update rebuilds the factor from 1 every frame.
        defenceFactor *= 0.5f;
    }
    if (airSkillUsed != 0 && GetGroundHeight() >= y) airSkillUsed = 0;
    if (ActionHeld()) return;
    if (UpdateMovement() || UpdateNormal() || UpdateSpecial() || UpdateLaterSkill() ||
        UpdateGrab() || UpdateSpell() || UpdateLaterSpell() || UpdatePhaseAction() ||
        UpdateOwnStoryAction())
        return;
    HandleCommonAction();
}

void Hovra::StartAction() {
    if (StartMovement() || StartNormal() || StartSpecial() || StartLaterSkill() || StartSpell() ||
        StartGrab() || StartLaterSpell() || StartPhaseAction() || StartOwnStoryMove() ||
        StartOwnStoryAction())
        return;
    StartCommonAction();
}
