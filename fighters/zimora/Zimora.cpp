// Zimora's class: construction, the round reset and the head of the
// per-frame update (spin pivot, stored positions, guard pair) with its
// dispatch.
#include "fighters/zimora/Zimora.h"

namespace {

using ZimoraPool = CharacterObjectManager<Zimora, ZimoraObject>;
constexpr int16_t kObjectGuardPair = 998;

}  // namespace

Character* CreateZimora(const PlayerSetup& setup) { return new Zimora(setup); }

Zimora::Zimora(const PlayerSetup& setup) : CharacterEx(setup) {
    // Owned through the base's pointer; the Character destructor deletes it.
    objectManager = new ZimoraPool(this);
    wallAwareGroundDash = true;
}

void Zimora::ResetForRound() {
    CharacterEx::ResetForRound();
    // After the base reset, which would otherwise overwrite it.
    shadowOffset = -6.0f;
    followerActive = 0;
    storedShotCount = 0;
    pairAX = pairBX = pairAY = pairBY = 0.0f;
    pairState = 0;
    storyBarrageTimer = storyAttackTimer = storyStrikeTimer = 0;
    storyWaveTimer = storyWaveIndex = 0;
    savedPointCount = 0;
    for (int32_t i = 0; i < 3; ++i) savedPointX[i] = savedPointY[i] = 0.0f;
    storyRingTick = 0;
}

void Zimora::UpdateGuardPair() {
    if (actionId < 150 || actionId > 158 || GuardPairShown() != 0) return;
    GuardPairShown() = 1;
    const float dx = actionId <= 153 ? 80.0f : actionId <= 157 ? 60.0f : 75.0f;
    const float dy = actionId <= 153 ? 130.0f : actionId <= 157 ? 80.0f : 140.0f;
    for (const float spin : {10.0f, -10.0f})
        SpawnObjectWith(kObjectGuardPair, x + dx * static_cast<float>(facing), y + dy, facing, 1,
                        {spin}, 1);
}

void Zimora::Update() {
    downOffsetX = 0;
    downOffsetY = 100;
    if (health <= 0 || (target && target->health <= 0)) savedPointCount = 0;
    UpdateGuardPair();
    if (ActionHeld()) return;
    if (UpdateMovement() || UpdateReaction() || UpdateNormal() || UpdateSpecial() ||
        UpdateSpellCard() || UpdateStoryAction())
        return;
    HandleCommonAction();
}

void Zimora::StartAction() {
    if (StartMovement() || StartReaction() || StartNormal() || StartSpecial() || StartSpellCard() ||
        StartStoryAction())
        return;
    StartCommonAction();
}
