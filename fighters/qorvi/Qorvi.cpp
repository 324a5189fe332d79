// Qorvi's class: construction, the round reset, the per-frame prologue of
// the action update (pivot, story block, guard glow, counter-hit state) and
// the dispatch of both action slots.
#include "fighters/qorvi/Qorvi.h"

#include <algorithm>

#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"

namespace {

using QorviPool = CharacterObjectManager<Qorvi, QorviObject>;

}  // namespace

Character* CreateQorvi(const PlayerSetup& setup) { return new Qorvi(setup); }

Qorvi::Qorvi(const PlayerSetup& setup) : CharacterEx(setup) {
    // Owned through the base's pointer; the Character destructor deletes it.
    objectManager = new QorviPool(this);
}

float Qorvi::AnchorX(int32_t i) const {
    return attackFrame && i >= 0 && i < 3 ? static_cast<float>(attackFrame->anchorPoints[i].x)
                                          : 0.0f;
}
float Qorvi::AnchorY(int32_t i) const {
    return attackFrame && i >= 0 && i < 3 ? static_cast<float>(attackFrame->anchorPoints[i].y)
                                          : 0.0f;
}

int32_t Qorvi::CardLevel(int32_t card) const {
    if (card < 100 || card > 131) return 0;
    return bonusTable[card - 100];
}

int32_t Qorvi::MatchLevel() { return ::MatchLevel(); }

void Qorvi::ResetForRound() {
    counterHitTimer = 0;
    storyDashTimer = 0.0f;
    shadowOffset = -6.0f;
    CharacterEx::ResetForRound();
}

// ---- Prologue -----------------------------------------------------------------

void Qorvi::UpdateCounterHit() {
    if (counterHitTimer > 0) {
        --counterHitTimer;
        if (counterHitTimer == 0) {
            counterHitCharges = 0;
        } else if (IsInHitReaction() || (target && target->health < 1) ||
                   (counterHitCharges == 1 && contactState != 0 && contactState != 1)) {
            counterHitCharges = 0;
        }
        if (counterHitCharges < 1) counterHitTimer = 0;
        PulseTint(FlashPhase());
    }
    if (counterHitTimer <= 0 && ColourCardsIdle() && colorMode != 0) colorMode = kColorModePlain;
}

void Qorvi::Update() {
    downOffsetX = 0;
    downOffsetY = 106;
    tintBlue = tintGreen = tintRed = 0;
    if (controlMode == 2) UpdateStoryBlock();
    ShowGuardFlash();
    UpdateCounterHit();
    if (ActionHeld()) return;
    if (UpdateMovement() || UpdateNormal() || UpdateSpecial() || UpdateSpell() ||
        UpdateStoryAction())
        return;
    HandleCommonAction();
}

void Qorvi::StartAction() {
    if (StartMovement() || StartNormal() || StartSpecial() || StartSpell() || StartStoryAction())
        return;
    StartCommonAction();
}
