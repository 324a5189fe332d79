// Tulva's class: construction, the round reset, the head of the per-frame
// update with the own timers, and the dispatch to the content areas.
#include "fighters/tulva/Tulva.h"

#include "common/fighters/tulva/TulvaControl.h"

namespace {

using TulvaPool = CharacterObjectManager<Tulva, TulvaObject>;

}  // namespace

Character* CreateTulva(const PlayerSetup& setup) { return new Tulva(setup); }

Tulva::Tulva(const PlayerSetup& setup) : CharacterEx(setup) {
    tulva_steps::Construct<TulvaPool>(*this);
}

void Tulva::ResetForRound() {
    stageOffsetY = 0.0f;
    evadeTimer = 0;
    reversalTimer = 0;
    sceneTint = 0;
    patternTicks = 0;
    burstShots = 0;
    burstTicks = 0;
    CharacterEx::ResetForRound();
}

void Tulva::RunOwnTimers() {
    if (health <= 0 || (target && target->health < 0)) evadeTimer = 0;
    if (evadeTimer > 0) --evadeTimer;
    if (reversalTimer > 0) {
        --reversalTimer;
        if ((target && target->health <= 0) || health < 0) reversalTimer = 0;
        PulseTint(PulsePhase());
    } else if (ColourCardsIdle() && colorMode != kColorModePlain) {
        colorMode = kColorModePlain;
    }
}

void Tulva::GuardFlash() {
    if (actionId < 150 || actionId > 158 || GuardLatch() != 0) return;
    GuardLatch() = 1;
    const float dx = actionId <= 153 ? 71.0f : actionId <= 157 ? 58.0f : 43.0f;
    const float dy = actionId <= 153 ? 137.0f : actionId <= 157 ? 87.0f : 136.0f;
    SpawnObject(998, x + dx * facing, y + dy, facing, 1, nullptr, 0);
}

void Tulva::Update() {
    downOffsetX = 0;
    downOffsetY = 117;
    RunOwnTimers();
    GuardFlash();
    if (ActionHeld()) return;
    if (UpdateMovement() || UpdateNormal() || UpdateShot() || UpdateArmStrike() ||
        UpdateCardAction())
        return;
    HandleCommonAction();
}

void Tulva::StartAction() {
    if (StartMovement() || StartNormal() || StartShot() || StartArmStrike() || StartCardAction())
        return;
    StartCommonAction();
}
