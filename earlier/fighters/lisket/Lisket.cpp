// Lisket's class: construction, the round reset, the per-update upkeep
// (body centre, translucency, guard sparks, power level, fade) with the
// dispatch of her actions, and the start values of every action she sets up.
#include "earlier/fighters/lisket/Lisket.h"

#include <algorithm>

#include "common/fighters/lisket/LisketSteps.h"
#include "earlier/battle/Seams.h"
#include "engine/MathUtil.h"

namespace dorna {

Character* CreateLisket(const PlayerSetup& setup) { return new Lisket(setup); }

Lisket::Lisket(const PlayerSetup& setup) : CharacterEx(setup) {
    // Owned through the base's pointer; the Character destructor deletes it.
    objectManager = new CharacterObjectManager<Lisket, LisketObject>(this);
}

void Lisket::ResetForRound() {
    shadowOffset = -6.0f;
    fadeAlpha = 255;
    fadeFactor = 1.0f;
    translucentTimer = sweepTimer = 0;
    powerTicks = 0;
    sweepAngle = powerLevel = 0.0f;
    CharacterEx::ResetForRound();
}

void Lisket::ResetFade() { lisket_steps::ResetFade(*this, fadeFactor, fadeAlpha); }

int32_t Lisket::BattleLevel() { return std::clamp(g_difficulty, 0, 3); }

// ---- Shared steps -----------------------------------------------------------

void Lisket::Spawn(int16_t id, float dx, float dy, std::initializer_list<float> values,
                   int8_t layer) {
    SpawnAbs(id, Ahead(dx), y + dy, facing, values, layer);
}

void Lisket::SpawnAbs(int16_t id, float px, float py, int8_t f, std::initializer_list<float> values,
                      int8_t layer) {
    SpawnObject(id, px, py, f, layer, values.size() ? values.begin() : nullptr,
                static_cast<int32_t>(values.size()));
}

void Lisket::SpawnShowerShot(float px, float py, std::initializer_list<float> values) {
    SpawnAbs(910, px, py, facing, values);
}

float Lisket::AimAngle() const {
    if (!opponent) return 0.0f;
    return -Atan2Deg(opponent->y - y, static_cast<float>(facing) * (opponent->x - x));
}

bool Lisket::OpponentInSector() const {
    if (!opponent) return false;
    const float d = (opponent->x - x) * static_cast<float>(facing);
    if (d <= 0.0f) return false;
    return y + d * TanDeg(-sweepAngle) < opponent->y && opponent->y < y + d * TanDeg(sweepAngle);
}

void Lisket::KeptSlide(float d) {
    if (!keepMomentum) return;
    speedX -= d;
    if (speedX <= 0.0f) {
        speedX = 0.0f;
        keepMomentum = 0;
    }
}

// ---- Per-update upkeep and dispatch ----------------------------------------

void Lisket::Update() {
    Upkeep();
    StepAction([this] {
        return UpdateMovement() || UpdateNormal() || UpdateSpecial() || UpdateSpellCard();
    });
}

void Lisket::Upkeep() {
    storedSpriteOffsets[0] = 0;
    storedSpriteOffsets[1] = 95;
    if (sweepTimer > 0 && timeStop == 0) --sweepTimer;
    if (translucentTimer > 0) {
        // The framework counts it down each update: it holds while she is
        // translucent.
        bulletInvulnerable =
            static_cast<int16_t>(std::min<int32_t>(bulletInvulnerable + 1, INT16_MAX));
        if (timeStop == 0) --translucentTimer;
        if (fadeFactor >= 0.5f) {
            fadeFactor -= 0.05f;
            if (fadeFactor <= 0.5f) fadeFactor = 0.5f;
        }
    } else if (fadeFactor < 1.0f) {
        fadeFactor += 0.05f;
        if (fadeFactor > 1.0f) fadeFactor = 1.0f;
    }
    if (actionId >= 150 && actionId <= 158 && !GuardSparkShown()) {
        GuardSparkShown() = 1;
        const float near = actionId <= 153 ? 20.0f : 30.0f;
        const float h = actionId <= 153 ? 130.0f : actionId <= 157 ? 80.0f : 150.0f;
        Spawn(998, near, h, {0.0f, 0.0f, 0.0f});
        Spawn(998, near + 40.0f, h, {0.0f, 1.0f, 0.0f});
    }
    UpkeepPower();
    if (health > 0) {
        SetAlpha(static_cast<uint8_t>(TruncToInt32(static_cast<float>(fadeAlpha) * fadeFactor)));
        fadeAlpha = fadeAlpha > 235 ? int16_t{255} : static_cast<int16_t>(fadeAlpha + 20);
    }
}

void Lisket::UpkeepPower() {
    if (powerLevel == 0.0f) {
        powerTicks = 0;
        return;
    }
    powerLevel = std::min(powerLevel, 4.0f);
    attackFactor *= powerLevel * 0.05f + 1.05f;
    defenceFactor *= 0.975f - powerLevel * 0.025f;
    if (powerTicks % 30 == 0) SpawnAbs(859, x, y + 100.0f, facing, {0.0f, 0.0f, 4.0f});
    auto mote = [this] {
        const float r1 = RandomFloat(100);
        const float r2 = RandomFloat(200);
        SpawnAbs(859, x + r2 - 100.0f, y + r1 - 50.0f, facing, {0.0f, 0.0f, 5.0f});
    };
    if (powerLevel > 1.0f && powerTicks % 45 == 0) mote();
    if (powerLevel > 2.0f && powerTicks % 40 == 0) mote();
    if (powerTicks < INT32_MAX) ++powerTicks;
}

// ---- Start values -----------------------------------------------------------

void Lisket::StartAction() {
    if (actionId == kActionStoryStand) return;
    if (StartMovementOrNormal() || StartSpecialOrCard() || StartStoryMoveSet()) return;
    StartCommonAction();
    const int16_t id = actionId;
    const bool fades = (id >= 50 && id <= 67) || (id >= 70 && id <= 78) || id == 88 || id == 89 ||
                       id == 97 || id == 98 || id == 140 || (id >= 143 && id <= 145) || id == 149;
    if (fades) ResetFade();
}

bool Lisket::StartMovementOrNormal() {
    auto tailA = [this] {
        contactState = 0;
        keepMomentum = 0;
        ButtonStillHeld() = 1;
    };
    auto kept = [this] {
        if (!keepMomentum) ClearVelocity();
    };
    auto slowed = [this](float k) {
        speedX *= k;
        speedY *= k;
    };
    switch (actionId) {
        case kActionWalkForward: speedX = 4.0f; return true;
        case kActionWalkBack: speedX = -4.0f; return true;
        case 214:
            speedX = speedY = 0.0f;
            ActionVar3() = 0;
            gravity = 0.6f;
            centreX = 0.0f;
            centreY = 95.0f;
            ActionFloat0() = 9.0f;
            ActionFloat4() = 0.0f;
            return true;
        case 300:
        case 301:
        case 303:
        case 321:
        case 322:
            kept();
            contactState = 0;
            remainingHits = 1;
            return true;
        case 302:
            kept();
            remainingHits = 1;
            tailA();
            return true;
        case 304:
            keepMomentum = 0;
            remainingHits = 1;
            contactState = 0;
            ClearVelocity();
            ButtonStillHeld() = 1;
            return true;
        case 305:
        case 320:
            if (actionId == 305) {
                speedY = 0.0f;
                speedX = 12.5f;
                gravity = 0.0f;
            }
            keepMomentum = 0;
            contactState = 0;
            remainingHits = 1;
            return true;
        case 306:
            ActionVar0() = 0;
            contactState = 0;
            remainingHits = 1;
            return true;
        case 307:
            remainingHits = 1;
            contactState = 0;
            ButtonStillHeld() = 1;
            slowed(0.2f);
            gravity = 0.0f;
            return true;
        case 308:
            gravity = 0.5f;
            Spawn(848, 0.0f, 0.0f, {speedX, speedY, 5.0f});
            ButtonStillHeld() = 1;
            remainingHits = 1;
            contactState = 0;
            fadeAlpha = 0;
            ActionVar0() = 0;
            speedY = 5.5f;
            return true;
        case 309:
            ButtonStillHeld() = 1;
            remainingHits = 1;
            contactState = 0;
            return true;
        case 400:
            contactState = 0;
            ClearVelocity();
            ActionVar0() = ActionVar1() = ActionVar2() = 0;
            ButtonStillHeld() = 1;
            return true;
        case 401:
        case 402:
        case 411:
            contactState = 0;
            ClearVelocity();
            ActionVar0() = ActionVar1() = ActionVar3() = 0;
            ButtonStillHeld() = 1;
            return true;
        case 404:
        case 406:
            gravity = 0.0f;
            contactState = 0;
            ActionVar0() = ActionVar1() = ActionVar3() = 0;
            ButtonStillHeld() = 1;
            slowed(0.2f);
            return true;
        case 408:
            speedX = 17.5f;
            speedY = 0.0f;
            keepMomentum = 0;
            ActionVar0() = 0;
            contactState = 0;
            remainingHits = 1;
            return true;
        case 410:
            contactState = 0;
            ClearVelocity();
            ActionVar0() = ActionVar1() = ActionVar3() = ActionVar4() = 0;
            ButtonStillHeld() = 1;
            return true;
        case 412:
            contactState = 0;
            ClearVelocity();
            return true;
        case 414:
        case 415:
        case 416:
            ActionVar0() = ActionVar1() = ActionVar3() = 0;
            slowed(0.25f);
            contactState = 1;
            ButtonStillHeld() = 1;
            gravity = 0.0f;
            return true;
        case 418:
            speedX = 12.0f;
            contactState = 0;
            keepMomentum = 0;
            remainingHits = 1;
            return true;
        default: return false;
    }
}

bool Lisket::StartSpecialOrCard() {
    const int16_t id = actionId;
    auto skill = [this](int8_t s) {
        skillSlot = s;
        ClearVelocity();
        contactState = 0;
        keepMomentum = 0;
        ButtonStillHeld() = 1;
    };
    auto ring = [this](int8_t s) {
        skillSlot = s;
        contactState = 0;
        ClearVelocity();
        ActionVar0() = ActionVar1() = ActionVar2() = 0;
        ButtonStillHeld() = 1;
    };
    auto still = [this] {
        ClearVelocity();
        contactState = 0;
        keepMomentum = 0;
    };
    switch (id) {
        case 500:
        case 501: skill(0); return true;
        case 505:
        case 506: skill(4); return true;
        case 510:
        case 511: skill(8); return true;
        case 520:
        case 521: skill(1); return true;
        case 525:
        case 526:
        case 726:
        case 527:
        case 528:
            ActionFloat0() = 0.0f;
            ActionVar0() = ActionVar1() = 0;
            skillSlot = 5;
            if (id == 527 || id == 528) {
                gravity = 0.0f;
                speedX *= 0.1f;
                speedY *= 0.1f;
                contactState = 0;
                keepMomentum = 0;
                ButtonStillHeld() = 1;
            } else {
                skill(5);
            }
            return true;
        case 529:
            ClearVelocity();
            keepMomentum = 0;
            return true;
        case 530:
        case 531: skill(9); return true;
        case 540:
        case 541: ring(2); return true;
        case 545:
        case 546: ring(6); return true;
        case 550:
        case 551:
            ring(10);
            ActionVar3() = 0;
            if (SkillLevel(10) >= 4) {
                grazeTimer = 2;
                ActionVar3() = 1;
            }
            return true;
        case 560:
        case 561:
            skillSlot = 3;
            contactState = 0;
            ClearVelocity();
            ActionVar0() = ActionVar1() = 0;
            ButtonStillHeld() = 1;
            return true;
        case 565:
        case 566:
        case 567:
        case 568:
            skillSlot = 7;
            contactState = 0;
            ClearVelocity();
            ActionFloat0() = ActionFloat1() = 0.0f;
            ActionVar0() = 0;
            ButtonStillHeld() = 1;
            return true;
        case 600:
        case 606:
        case 607:
        case 608: still(); return true;
        case 602:
        case 605:
        case 652:
        case 655:
            ActionVar0() = ActionVar1() = 0;
            contactState = 1;
            ClearVelocity();
            return true;
        case 603:
        case 609:
            still();
            ActionVar0() = 0;
            return true;
        case 650:
            gravity = 0.0f;
            contactState = 0;
            keepMomentum = 0;
            speedX *= 0.1f;
            speedY *= 0.1f;
            return true;
        case 710:
            ActionFloat0() = 0.0f;
            ActionVar0() = ActionVar1() = 0;
            ClearVelocity();
            contactState = 0;
            keepMomentum = 0;
            ButtonStillHeld() = 1;
            return true;
        case 725:
            contactState = 0;
            ClearVelocity();
            ActionVar0() = ActionVar1() = ActionVar2() = 0;
            return true;
        case 730:
            ClearVelocity();
            ActionFloat0() = 0.0f;
            ActionVar0() = ActionVar1() = ActionVar2() = ActionVar3() = 0;
            return true;
        case 797:
        case 798:
            ClearVelocity();
            speedY = 0.0f;
            fadeAlpha = 0;
            ActionVar0() = 0;
            PlayCharacterSe(9);
            return true;
        default: return false;
    }
}

}  // namespace dorna
