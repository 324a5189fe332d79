// Ulmeth's class: construction, the round reset, the per-frame head of the
// action update (story phases, guard spark, the hex of cards 103 and 107, the
// curse of card 111) and the dispatch of both action slots.
#include "fighters/ulmeth/Ulmeth.h"

#include "battle/MusicSeam.h"
#include "engine/MathUtil.h"

namespace {

using UlmethPool = CharacterObjectManager<Ulmeth, UlmethObject>;

// The story damage weights of the phase cards 0..15 and of the last phase
// (16..19), whose weights do not change with the frame.
// clang-format off
constexpr CharacterEx::StoryPhaseWeights kPhaseWeights[] = {
    {2.0f, 3.0f, 5.0f}, {1.0f, 4.0f, 8.0f}, {1.0f, 3.0f, 4.5f}, {1.0f, 6.0f, 6.0f},
    {1.0f, 1.0f, 1.0f, 0.4f},
};
// clang-format on

}  // namespace

Character* CreateUlmeth(const PlayerSetup& setup) { return new Ulmeth(setup); }

Ulmeth::Ulmeth(const PlayerSetup& setup) : CharacterEx(setup) {
    // Owned through the base's pointer; the Character destructor deletes it.
    objectManager = new UlmethPool(this);
}

int32_t Ulmeth::CardLevel(int32_t card) const {
    if (card < 100 || card > 131) return 0;
    return bonusTable[card - 100];
}

int16_t Ulmeth::Stance() const { return attackFrame ? attackFrame->extraValues[0] : 0; }

float Ulmeth::AnchorX() const {
    return attackFrame ? static_cast<float>(attackFrame->anchorPoints[0].x) : 0.0f;
}
float Ulmeth::AnchorY() const {
    return attackFrame ? static_cast<float>(attackFrame->anchorPoints[0].y) : 0.0f;
}

void Ulmeth::ResetForRound() {
    shadowOffset = -6.0f;
    CharacterEx::ResetForRound();
    airShotFired = 0;
    hexKind = hexTime = curseCondition = 0;
    curseRingShown = curseActive = 0;
    displayCounter = 0;
    phaseFrames = 0;
    SpawnObjectWith(990, x, y, facing, -1, {0.0f, 0.0f, 4.0f}, 3);
}

// ---- Update head ----------------------------------------------------------------

void Ulmeth::UpdatePhaseHead() {
    const bool front = !hand.empty() && handCount > 0;
    const int32_t card = front ? hand.front().id : -1;
    if (handCount == 1 && health <= 0 && card >= 16 && card <= 19 && g_battleMusicSeam.setBgmVolume)
        g_battleMusicSeam.setBgmVolume(2000, 0);
    const bool lastPhase = card >= 16 && card <= 19;
    if (lastPhase && target) FixCameraHeight(1, (y + target->y) * 0.5f);
    if (CardLevel(111) > 0) curseCondition = 1 + static_cast<int32_t>(RandomInt(4));
    UpdateStoryPhaseBreak(kPhaseWeights, 5);
    // The last phase shows no weak frames.
    if (lastPhase && emblemState == 3) emblemState = 1;
}

void Ulmeth::SignNearOpponent(int16_t id, float h, float kind) {
    if (!target) return;
    const int8_t f = RandomInt(100) > 50 ? -1 : 1;
    const float sy = target->y + h + static_cast<float>(RandomInt(100));
    const float sx = target->x + 75.0f - static_cast<float>(RandomInt(150));
    SpawnObjectWith(id, sx, sy, f, 1, {0.0f, 0.0f, kind}, 3);
}

void Ulmeth::UpdateHex() {
    const int32_t level = CardLevel(107) != 0 ? CardLevel(107) : CardLevel(103);
    if (hexTime <= 0) {
        hexKind = 0;
        return;
    }
    const bool sign = g_battleFrame % 10 == 0;
    switch (hexKind) {
        case 1:
            if (target) target->defenceFactor *= 1.1f + 0.05f * static_cast<float>(level);
            if (sign) SignNearOpponent(825, 75.0f, 4.0f);
            break;
        case 2:
            if (sign) SignNearOpponent(825, 75.0f, 5.0f);
            if (target) target->noGuardOrbCost = 1;
            break;
        case 3:
            if (sign) SignNearOpponent(825, 75.0f, 6.0f);
            if (target) target->hitTallyPenalty = 0.1f + 0.1f * static_cast<float>(level);
            break;
        default: break;
    }
    if (--hexTime <= 0) hexKind = hexTime = 0;
}

void Ulmeth::UpdateCurse() {
    const int32_t c = CardLevel(111);
    if (c <= 0) {
        curseCondition = 0;
        curseActive = 0;
        return;
    }
    curseActive = 0;
    if (curseRingShown == 0 && target) {
        for (int i = 0; i < 3; ++i)
            SpawnObjectWith(827, target->x, target->y + 100.0f, facing, 1,
                            {120.0f * static_cast<float>(i), 100.0f, 5.0f}, 3);
        curseRingShown = 1;
    }
    if (!target) return;
    const bool drains = (curseCondition == 1 && target->IsInHitReaction()) ||
                        (curseCondition == 2 && target->IsGuarding());
    const bool boosts = (curseCondition == 3 && target->actionId >= 300) ||
                        (curseCondition == 4 && target->actionId >= 200 && target->actionId <= 226);
    if (drains) {
        curseActive = 1;
        // The curse never takes the last point.
        target->health =
            target->health <= c + 1 ? 1 : static_cast<int16_t>(target->health - (c + 1));
    } else if (boosts) {
        curseActive = 1;
        attackFactor = 1.1f + 0.1f * static_cast<float>(c);
    }
    if (curseActive && g_battleFrame % 10 == 0) SignNearOpponent(827, 50.0f, 4.0f);
}

void Ulmeth::Update() {
    downOffsetX = 0;
    downOffsetY = 106;
    if (controlMode == 2) UpdatePhaseHead();
    if (actionId >= 150 && actionId <= 158 && GuardLatch() == 0) {
        GuardLatch() = 1;
        const float dx = actionId == 158 ? 50.0f : 40.0f;
        const float dy = actionId <= 153 ? 58.0f : actionId <= 157 ? 148.0f : 121.0f;
        SpawnObjectWith(998, x + dx * facing, y + dy, facing, 1, {0.0f, 0.0f, 0.0f}, 3);
    }
    UpdateHex();
    UpdateCurse();
    if (ActionHeld()) return;
    if (UpdateMovement() || UpdateNormal() || UpdateSkill() || UpdateSpell() || UpdateStoryAction())
        return;
    HandleCommonAction();
}

void Ulmeth::StartAction() {
    if (StartMovement() || StartNormal() || StartSkill() || StartSpell() || StartStoryAction())
        return;
    StartCommonAction();
}
