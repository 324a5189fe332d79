// Gilvane's class: construction, the round reset, the head of the per-frame
// update (story phase, aura, orbiters, push, guard flash, the spin of 710)
// with its dispatch.
#include "fighters/gilvane/Gilvane.h"

#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"
#include "fighters/gilvane/GilvaneData.h"

using namespace gilvane;

namespace {

using GilvanePool = CharacterObjectManager<Gilvane, GilvaneObject>;

}  // namespace

Character* CreateGilvane(const PlayerSetup& setup) { return new Gilvane(setup); }

Gilvane::Gilvane(const PlayerSetup& setup) : CharacterEx(setup) {
    // Owned through the base's pointer; the Character destructor deletes it.
    objectManager = new GilvanePool(this);
}

int32_t Gilvane::CardLevel(int32_t card) const {
    if (card < kFirstSkillCard || card > kLastSkillCard) return 0;
    return bonusTable[card - kFirstSkillCard];
}

float Gilvane::HoldX() const {
    return attackFrame ? static_cast<float>(attackFrame->anchorPoints[0].x) : 0.0f;
}
float Gilvane::HoldY() const {
    return attackFrame ? static_cast<float>(attackFrame->anchorPoints[0].y) : 0.0f;
}

void Gilvane::ResetForRound() {
    shadowOffset = -6.0f;
    orbiterTimer = holdTimer = stuckCount = auraTimer = 0;
    opponentPushSpeed = 0.0f;
    CharacterEx::ResetForRound();
    // Five skills of three versions: the common reset opened the first four
    // skills' first versions; the fifth skill's first version opens here.
    skillLevels[kFifthSkillFirstCard - kFirstSkillCard] = 0;
}

// ---- Per-frame duties -------------------------------------------------------

void Gilvane::UpdateAura() {
    const bool systemColours = card17Timer == 0 && card19Timer == 0;
    if (auraTimer > 0) {
        --auraTimer;
        armourFactor = 0.0f;
        if (systemColours) {
            if (colorMode == 0) colorMode = 3;
            floatWork6 += 8.0f;
            const int32_t v = TruncToInt32(127.0f - 127.0f * CosDeg(floatWork6));
            tintRed = tintGreen = static_cast<uint8_t>(v);
            tintBlue = 0;
        }
        if (damageTally > 0) auraTimer = 0;
        return;
    }
    if (systemColours && colorMode != 0) colorMode = 0;
}

void Gilvane::UpdateOrbiterTimer() {
    if (orbiterTimer <= 0) return;
    --orbiterTimer;
    const bool otherSpell =
        actionId >= 600 && actionId <= 689 && !(actionId == 605 && sequenceIndex >= 1);
    if (otherSpell || health <= 0 || (target && target->health <= 0)) orbiterTimer = 0;
}

void Gilvane::UpdateOpponentPush() {
    if (opponentPushSpeed <= 0.0f) return;
    opponentPushSpeed -= 0.4f - 0.05f * static_cast<float>(CardLevel(102));
    if (opponentPushSpeed < 0.0f) opponentPushSpeed = 0.0f;
    carrySpeed = -opponentPushSpeed;
    if (target &&
        ((x < target->x && target->facing == 1) || (x > target->x && target->facing == -1)))
        carrySpeed = opponentPushSpeed;
}

void Gilvane::Update() {
    downOffsetX = 0;
    downOffsetY = 103;
    if (controlMode == 2) UpdateStoryPhaseBreak(kStoryPhaseWeights, 3);
    UpdateAura();
    UpdateOrbiterTimer();
    UpdateOpponentPush();
    if (holdTimer > 0) --holdTimer;
    ShowGuardFlash();
    UpdateSpin710();
    if (ActionHeld()) return;
    if (UpdateMovement() || UpdateNormal() || UpdateSpecial() || UpdateSpellCard() ||
        UpdateStoryAction() || UpdateBarrage())
        return;
    HandleCommonAction();
}

void Gilvane::StartAction() {
    if (StartMovement() || StartNormal() || StartSpecial() || StartSpellCard() ||
        StartStoryAction() || StartBarrage())
        return;
    StartCommonAction();
}
