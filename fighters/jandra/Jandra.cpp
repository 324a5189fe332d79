// Jandra's class: construction, the round reset, the jump glide, the head of
// the per-frame update (pivot, story phase block, spell effect timer, guard
// object) and the dispatch to the content areas.
#include "fighters/jandra/Jandra.h"

#include "fighters/jandra/JandraData.h"

using namespace jandra;

namespace {

using JandraPool = CharacterObjectManager<Jandra, JandraObject>;

}  // namespace

Character* CreateJandra(const PlayerSetup& setup) { return new Jandra(setup); }

Jandra::Jandra(const PlayerSetup& setup) : CharacterEx(setup) {
    // Owned through the base's pointer; the Character destructor deletes it.
    objectManager = new JandraPool(this);
}

float Jandra::SpawnX() const {
    return attackFrame ? static_cast<float>(attackFrame->anchorPoints[0].x) : 0.0f;
}
float Jandra::SpawnY() const {
    return attackFrame ? static_cast<float>(attackFrame->anchorPoints[0].y) : 0.0f;
}

int32_t Jandra::CardLevel(int32_t card) const {
    if (card < 100 || card > 131) return 0;
    return bonusTable[card - 100];
}

void Jandra::ResetForRound() {
    spellEffectTimer = 0;
    shadowOffset = -6.0f;
    CharacterEx::ResetForRound();
}

void Jandra::ApplyJumpGlide() {
    if (speedY <= 0.0f && stickY > 0) {
        SetAction(kActionFall);
        return;
    }
    if (speedY >= -kGlideDescent) return;
    speedY = -kGlideDescent;
    const int32_t toward = stickX * facing;
    if (toward > 0) {
        if (speedX < kGlideSpeed) speedX = kGlideSpeed;
    } else if (toward < 0) {
        if (speedX > -kGlideSpeed) speedX = -kGlideSpeed;
    } else {
        speedX *= 0.95f;
    }
}

void Jandra::Update() {
    downOffsetX = 0;
    downOffsetY = 100;
    if (controlMode == 2) UpdateStoryPhaseBreak(kStoryWeights, 2);
    if (spellEffectTimer > 0) --spellEffectTimer;
    const bool fieldCard = actionId == 610 || actionId == 660;
    if (actionId >= 600 && actionId <= 689 && !fieldCard) spellEffectTimer = 0;
    if (fieldCard && sequenceIndex == 0 && frameIndex == 0) spellEffectTimer = 0;
    if (health <= 0 || (target && target->health <= 0)) spellEffectTimer = 0;
    ShowGuardFlash();
    if (ActionHeld() || UpdateMovement() || UpdateNormal() || UpdateSpecial() ||
        UpdateSpellCard() || UpdateStoryAction())
        return;
    HandleCommonAction();
}

void Jandra::StartAction() {
    if (StartMovement() || StartNormal() || StartSpecial() || StartSpellCard() ||
        StartStoryAction())
        return;
    StartCommonAction();
}
