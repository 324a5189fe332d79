// Vashel's class: construction, the round reset, the head of the per-update
// action step with its dispatch, and the start values of the actions she
// sets up herself.
#include "earlier/fighters/vashel/Vashel.h"

#include <algorithm>

#include "earlier/battle/ActionIds.h"

namespace dorna {

using namespace content;

namespace {

constexpr int16_t kGuardEffect = 998;

}  // namespace

Character* CreateVashel(const PlayerSetup& setup) { return new Vashel(setup); }

Vashel::Vashel(const PlayerSetup& setup) : CharacterEx(setup) {
    shadowOffset = -6.0f;
    // Owned through the base's pointer; the Character destructor deletes it.
    objectManager = new CharacterObjectManager<Vashel, VashelObject>(this);
}

void Vashel::ResetForRound() {
    readySatelliteCount = satelliteCount = orbitClock = 0;
    for (int i = 0; i < kSatelliteSlots; ++i) {
        satelliteX[i] = satelliteY[i] = 0.0f;
        satelliteTrigger[i] = 0;
    }
    satelliteLaunchRequest = 0;
    CharacterEx::ResetForRound();
}

void Vashel::Spawn(int16_t id, float dx, float dy, int8_t layer,
                   std::initializer_list<float> values) {
    SpawnObject(id, Ahead(dx), y + dy, facing, layer, values.size() ? values.begin() : nullptr,
                static_cast<int32_t>(values.size()));
}

// ---- Head of the update -----------------------------------------------------

// One spark per guard, at the guarding height.
void Vashel::GuardEffect() {
    if (!In(actionId, kActionFirstGuard, kActionAirGuard) || GuardObjectActive() != 0) return;
    GuardObjectActive() = 1;
    const float dy = actionId <= 153 ? 110.0f : actionId <= 157 ? 60.0f : 100.0f;
    SpawnObject(kGuardEffect, Ahead(60.0f), y + dy, facing, 1, nullptr, 0);
}

void Vashel::Update() {
    // The body centre the common spinning reactions turn her about.
    storedSpriteOffsets[0] = 0;
    storedSpriteOffsets[1] = 100;
    if (++orbitClock >= 360) orbitClock = 0;
    if (health <= 0) readySatelliteCount = satelliteCount = 0;
    GuardEffect();
    StepAction([this] {
        return UpdateMovement() || UpdateNormal() || UpdateSpecial() || UpdateSpellCard() ||
               UpdateStoryAction();
    });
}

// ---- Start values -----------------------------------------------------------

void Vashel::StartAction() {
    if (StartMovementOrNormal() || StartSpecial() || StartSpellCard() || StartStoryAction()) return;
    StartCommonAction();
}

bool Vashel::StartMovementOrNormal() {
    auto arm = [this](int8_t hits) {
        contactState = 0;
        remainingHits = hits;
    };
    // The shots' counters 1, 2, 4 and 5 (3 keeps its value).
    auto clearShotCounters = [this] {
        ActionCounter() = ActionCounter2() = ActionCounter4() = 0;
        usedCardId = 0;
    };
    switch (actionId) {
        case kActionWalkForward: speedX = 6.0f; return true;
        case kActionWalkBack: speedX = -6.0f; return true;
        case kActionGetUpForward:
        case kActionGetUpBack:
            ClearVelocity();
            speedX = actionId == kActionGetUpForward ? 15.0f : -15.0f;
            return true;
        case 214:
            ResetParameters();
            StartFlightAtRest(12.0f);
            return true;
        case 300:
        case 321:
        case 303:
            if (!keepMomentum) ClearVelocity();
            arm(1);
            return true;
        case 301:
        case 302:
            if (!keepMomentum) ClearVelocity();
            contactState = 0;
            return true;
        case 304:
            keepMomentum = 0;
            arm(0);
            ClearVelocity();
            ActionCounter() = ActionCounter2() = 0;
            return true;
        case 305:
            speedY = 0.0f;
            speedX = 15.0f;
            gravity = 0.0f;
            keepMomentum = 0;
            arm(1);
            return true;
        case 409:
            gravity = 0.35f;
            keepMomentum = 0;
            [[fallthrough]];
        case 306:
            ActionCounter() = 0;
            arm(1);
            return true;
        case 307:
            ScaleVelocity(0.25f);
            contactState = 0;
            return true;
        case 308:
        case 309:
            ActionCounter() = ActionCounter2() = 0;
            arm(4);
            if (actionId == 309) {
                gravity = 0.0f;
                ScaleVelocity(0.2f);
            }
            return true;
        case 310:
            speedX = speedY = 0.0f;
            ActionCounter() = 0;
            arm(99);
            gravity = 0.5f;
            return true;
        case 320:
            keepMomentum = 0;
            arm(1);
            return true;
        case 322:
            ClearVelocity();
            keepMomentum = 0;
            arm(1);
            CancelReady() = 1;
            return true;
        case 400:
        case 410:
        case 411:
        case 412:
        case 401:
            contactState = 0;
            ClearVelocity();
            clearShotCounters();
            CancelReady() = 1;
            return true;
        case 402:
            contactState = 0;
            ClearVelocity();
            clearShotCounters();
            return true;
        case 404:
        case 406:
        case 414:
        case 415:
        case 416:
            contactState = 0;
            ScaleVelocity(0.2f);
            gravity = actionId <= 406 ? 0.6f : 0.5f;
            clearShotCounters();
            CancelReady() = 1;
            return true;
        case 408:
        case 418:
            // A run-up at least this fast.
            speedX = std::max(speedX, actionId == 418 ? 10.0f : 7.5f);
            keepMomentum = 0;
            contactState = 0;
            return true;
        default: return false;
    }
}

}  // namespace dorna
