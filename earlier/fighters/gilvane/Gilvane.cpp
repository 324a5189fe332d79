// Gilvane's class: construction, the round reset, the head of the
// per-update action step with its dispatch, and the start values of her
// movement.
#include "earlier/fighters/gilvane/Gilvane.h"

#include <algorithm>

#include "earlier/battle/ActionIds.h"
#include "earlier/battle/FighterContent.h"
#include "earlier/battle/Seams.h"
#include "engine/MathUtil.h"

namespace dorna {

using content::In;

namespace {

constexpr int16_t kGuardEffect = 998;
constexpr int16_t kRingShot = 820;

}  // namespace

Character* CreateGilvane(const PlayerSetup& setup) { return new Gilvane(setup); }

int32_t GilvaneDifficulty() { return std::clamp<int32_t>(g_difficulty, 0, 3); }

Gilvane::Gilvane(const PlayerSetup& setup) : CharacterEx(setup) {
    // Owned through the base's pointer; the Character destructor deletes it.
    objectManager = new CharacterObjectManager<Gilvane, GilvaneObject>(this);
}

void Gilvane::ResetForRound() {
    orbitTimer = respawnDelay = volleyTimer = gridCounter = spareCounter = gridRing = 0;
    objectSignal = 0;
    pushSpeed = 0.0f;
    ResetForRoundShadowed();
    // All five skills start in their first version at level 0.
    skillLevels[4] = 0;
}

void Gilvane::Spawn(int16_t id, float dx, float dy, std::initializer_list<float> values,
                    int8_t layer) {
    SpawnAbs(id, Ahead(dx), y + dy, values, layer);
}

void Gilvane::SpawnAbs(int16_t id, float sx, float sy, std::initializer_list<float> values,
                       int8_t layer) {
    SpawnObject(id, sx, sy, facing, layer, values.size() ? values.begin() : nullptr,
                static_cast<int32_t>(values.size()));
}

bool Gilvane::Landed() {
    if (!HasLanded()) return false;
    Land();
    ClearVelocity();
    return true;
}

void Gilvane::RingOfEight(float cx, float cy, float spreadX, float spreadY, float speed) {
    for (int k = 0; k < 8; ++k) {
        const float a = static_cast<float>(45 * k) + RandomFloat(30);
        ActionCounter1() = a < 180.0f ? 1 : -1;
        SpawnAbs(kRingShot, cx + spreadX * CosDeg(-a), cy + spreadY * SinDeg(-a), {a, speed, 0.0f},
                 static_cast<int8_t>(ActionCounter1()));
    }
}

// ---- Head of the update -----------------------------------------------------

// One guard effect per guard; the effect clears the mark when the guard ends.
void Gilvane::GuardEffect() {
    if (!In(actionId, 150, 158) || GuardEffectShown() != 0) return;
    GuardEffectShown() = 1;
    const float dy = actionId <= 153 ? 94.0f : actionId <= 157 ? 60.0f : 100.0f;
    SpawnObject(kGuardEffect, Ahead(57.0f), y + dy, facing, 1, nullptr, 0);
}

// The rising spiral's push dies away; the opponent is always pushed away
// from her (its motion is taken along its own facing).
void Gilvane::DecayPush() {
    if (pushSpeed <= 0.0f) return;
    pushSpeed -= 0.4f - 0.05f * static_cast<float>(Level(102));
    if (pushSpeed < 0.0f) pushSpeed = 0.0f;
    opponentVelocity = -pushSpeed;
    if (opponent &&
        ((x < opponent->x && opponent->facing == 1) || (x > opponent->x && opponent->facing == -1)))
        opponentVelocity = pushSpeed;
}

void Gilvane::Update() {
    // The body centre the common spinning reactions turn her about.
    storedSpriteOffsets[0] = 0;
    storedSpriteOffsets[1] = 103;
    if (orbitTimer > 0) {
        --orbitTimer;
        // 605 at its sequence 0 counts as another card.
        const bool otherCard = In(actionId, 600, 689) && !(actionId == 605 && sequenceIndex >= 1);
        if (otherCard || health < 1 || (opponent && opponent->health < 1)) orbitTimer = 0;
    }
    DecayPush();
    if (objectSignal > 0) --objectSignal;
    GuardEffect();
    if (actionId == 710 && sequenceIndex == 1) RisingVolley();
    StepAction([this] {
        return UpdateMovement() || UpdateNormal() || UpdateSpecial() || UpdateSpellCard() ||
               UpdateStoryAction();
    });
}

// ---- Start values -----------------------------------------------------------

void Gilvane::StartAction() {
    if (StartMovement() || StartNormalAction() || StartSpecial() || StartSpellCardAction() ||
        StartStoryAction())
        return;
    StartCommonAction();
}

bool Gilvane::StartMovement() {
    switch (actionId) {
        case kActionWalkForward: speedX = 4.0f; return true;
        case kActionWalkBack: speedX = -4.0f; return true;
        case kActionGetUpForward: speedX = 11.0f; return true;
        case kActionGetUpBack: speedX = -11.0f; return true;
        case 214:
            ResetParameters();
            speedX = speedY = 0.0f;
            ActionCounter4() = 0;
            gravity = 0.6f;
            ActionValue1() = 9.0f;
            ActionValue5() = 0.0f;
            return true;
        default: return false;
    }
}

}  // namespace dorna
