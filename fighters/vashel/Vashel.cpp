// Vashel's class: construction, the round reset, the head of the action
// update (pivot, story card phase, orbit clock, the registries' upkeep, the
// guard effect) and the dispatch of both action slots.
#include "fighters/vashel/Vashel.h"

#include "battle/CharacterObject.h"

namespace {

using VashelPool = CharacterObjectManager<Vashel, VashelObject>;

// Story card phases: the front card 0..11 opens the fighter at a quarter of
// the damage and breaks into a pause; 12..15 at half, with no pause.
constexpr CharacterEx::StoryPhaseWeights kPhaseWeights[] = {
    {2.0f, 3.0f, 6.0f, 0.25f, true},
    {2.0f, 3.0f, 6.0f, 0.25f, true},
    {2.0f, 3.0f, 6.0f, 0.25f, true},
    {2.0f, 3.0f, 6.0f, 0.5f, false},
};

}  // namespace

Character* CreateVashel(const PlayerSetup& setup) { return new Vashel(setup); }

Vashel::Vashel(const PlayerSetup& setup) : CharacterEx(setup) {
    shadowOffset = -6.0f;
    // Owned through the base's pointer; the Character destructor deletes it.
    objectManager = new VashelPool(this);
}

int32_t Vashel::CardLevel(int32_t card) const {
    if (card < 100 || card > 131) return 0;
    return bonusTable[card - 100];
}

void Vashel::ResetForRound() {
    orbiterCount = 0;
    placedCount = 0;
    for (int32_t i = 0; i < kMaxPlaced; ++i) {
        placedX[i] = placedY[i] = 0.0f;
        placedSignal[i] = 0;
    }
    patternBulletCount = 0;
    countdownFrames = 0;
    orbitClock = 0;
    launchRequest = 0;
    CharacterEx::ResetForRound();
}

void Vashel::UpdateGuardEffect() {
    if (actionId < 150 || actionId > 158 || fighterFlags[1] != 0) return;
    fighterFlags[1] = 1;
    const float h = actionId <= 153 ? 110.0f : actionId <= 157 ? 60.0f : 100.0f;
    SpawnObject(998, x + 60.0f * facing, y + h, facing, 1, nullptr, 0);
}

void Vashel::Update() {
    downOffsetX = 0;
    downOffsetY = 100;
    if (controlMode == 2) UpdateStoryPhaseBreak(kPhaseWeights, 4);
    if (++orbitClock >= 360) orbitClock = 0;
    if (health < 1) orbiterCount = placedCount = 0;
    UpdateGuardEffect();
    if (ActionHeld()) return;
    if (UpdateMovement() || UpdateNormal() || UpdateSkill() || UpdateThrowSkill() ||
        UpdateSpell() || UpdatePattern() || UpdateStoryAction())
        return;
    HandleCommonAction();
}

void Vashel::StartAction() {
    if (StartMovement() || StartNormal() || StartSkill() || StartThrowSkill() || StartSpell() ||
        StartPattern() || StartStoryAction())
        return;
    StartCommonAction();
}
