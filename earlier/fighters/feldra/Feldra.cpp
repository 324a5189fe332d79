// Feldra's class: construction, the round reset, the head of the per-update
// action step (spin centre, guard spark) with its dispatch, and the start
// values of every action she sets up herself.
#include "earlier/fighters/feldra/Feldra.h"

#include <algorithm>

#include "earlier/battle/Seams.h"
#include "engine/MathUtil.h"

namespace dorna {

Character* CreateFeldra(const PlayerSetup& setup) { return new Feldra(setup); }

Feldra::Feldra(const PlayerSetup& setup) : CharacterEx(setup) {
    // Owned through the base's pointer; the Character destructor deletes it.
    objectManager = new CharacterObjectManager<Feldra, FeldraObject>(this);
}

void Feldra::ResetForRound() {
    shadowOffset = -6.0f;
    barrageTimer = 0;
    volleyCount = 0;
    CharacterEx::ResetForRound();
}

int32_t Feldra::BattleLevel() { return std::clamp(g_difficulty, 0, 3); }

// ---- Shared steps -----------------------------------------------------------

void Feldra::Spawn(int16_t id, float px, float py, std::initializer_list<float> values,
                   int8_t layer) {
    SpawnFacing(id, px, py, facing, values, layer);
}

void Feldra::SpawnFacing(int16_t id, float px, float py, int8_t f,
                         std::initializer_list<float> values, int8_t layer) {
    SpawnObject(id, px, py, f, layer, values.size() ? values.begin() : nullptr,
                static_cast<int32_t>(values.size()));
}

void Feldra::MeleeObject(float n, float dx, float dy) {
    Spawn(848, Ahead(dx), y + dy, {0.0f, 0.0f, n});
}

void Feldra::AimAtOpponent() {
    if (!opponent) return;
    const float a = -Atan2Deg(opponent->y - y, (opponent->x - x) * static_cast<float>(facing));
    ActionVar2() = static_cast<int16_t>(std::clamp(TruncToInt32(a), -20, 20));
}

void Feldra::MomentumBrake(float d) {
    if (!keepMomentum) {
        ClearVelocity();
        return;
    }
    const bool positive = speedX > 0.0f;
    speedX += positive ? -d : d;
    if (positive ? speedX < 0.0f : speedX > 0.0f) {
        ClearVelocity();
        keepMomentum = 0;
    }
}

void Feldra::KeptSlide(float d) {
    if (!keepMomentum) return;
    speedX -= d;
    if (speedX <= 0.0f) {
        speedX = 0.0f;
        keepMomentum = 0;
    }
}

bool Feldra::FallAndLand() {
    ApplyGravity();
    if (!HasLanded()) return false;
    SetAction(kActionLand);
    Land();
    return true;
}

void Feldra::DashDust(bool mirrored) {
    if (actionTicks % 5 != 0) return;
    const uint32_t dx = RandomUInt32() % 100;
    const uint32_t dy = RandomUInt32() % 200;
    SpawnEffect(124, x + 50.0f - static_cast<float>(dx), y + static_cast<float>(dy),
                static_cast<int8_t>(mirrored ? -facing : facing), 1);
}

void Feldra::DashBurst(float dx125, float dy125, float dy126, bool mirrored) {
    const int8_t f = static_cast<int8_t>(mirrored ? -facing : facing);
    SpawnEffect(125, Ahead(dx125), y + dy125, f, 1);
    SpawnEffect(126, x, y + dy126, f, 1);
    PlaySystemSe(31);
}

// ---- Head of the update -----------------------------------------------------

void Feldra::Update() {
    storedSpriteOffsets[0] = 0;
    storedSpriteOffsets[1] = 90;
    ShowGuardFlash();
    StepAction([this] { return UpdateOwnAction(); });
}

bool Feldra::UpdateOwnAction() {
    return UpdateMovement() || UpdateNormal() || UpdateSpecial() || UpdateSpellCard() ||
           UpdateStoryAction();
}

// ---- Start values -----------------------------------------------------------

void Feldra::StartAction() {
    // The story stand starts with nothing set up.
    if (actionId == kActionStoryStand) return;
    if (StartMovementOrNormal() || StartSpecialOrCard() || StartStoryMoveSet()) return;
    StartCommonAction();
}

bool Feldra::StartMovementOrNormal() {
    auto slowed = [this] {
        gravity = 0.0f;
        speedX *= 0.2f;
        speedY *= 0.2f;
    };
    auto hit = [this](int8_t hits) {
        contactState = 0;
        remainingHits = hits;
    };
    switch (actionId) {
        case kActionWalkForward: speedX = 4.0f; return true;
        case kActionWalkBack: speedX = -4.0f; return true;
        case 214:
            ActionVar3() = 0;
            speedX = speedY = 0.0f;
            gravity = 0.6f;
            centreX = 0.0f;
            centreY = 95.0f;
            ActionFloat0() = 9.0f;
            ActionFloat4() = 0.0f;
            return true;
        case 300:
        case 301:
        case 302:
        case 303:
            if (!keepMomentum) ClearVelocity();
            hit(1);
            if (actionId == 302) ButtonStillHeld() = 1;
            return true;
        case 304:
            keepMomentum = 0;
            ClearVelocity();
            hit(1);
            ButtonStillHeld() = 1;
            return true;
        case 305:
            keepMomentum = 0;
            speedX = 12.0f;
            speedY = 0.0f;
            gravity = 0.0f;
            hit(1);
            return true;
        case 306:
            ActionVar0() = 0;
            hit(1);
            return true;
        case 307:
        case 309:
            hit(1);
            ButtonStillHeld() = 1;
            return true;
        case 308:
            hit(4);
            ButtonStillHeld() = 1;
            return true;
        case 320:
            keepMomentum = 0;
            ClearVelocity();
            hit(1);
            return true;
        case 321:
            ClearVelocity();
            hit(1);
            return true;
        case 400:
        case 411:
            ClearVelocity();
            contactState = 0;
            ActionVar0() = ActionVar1() = ActionVar3() = 0;
            ButtonStillHeld() = 1;
            return true;
        case 402:
        case 410:
        case 412:
            ClearVelocity();
            contactState = 0;
            ActionVar0() = ActionVar1() = ActionVar2() = 0;
            ButtonStillHeld() = 1;
            return true;
        case 404:
        case 406:
            ActionVar0() = ActionVar1() = ActionVar3() = 0;
            slowed();
            contactState = 0;
            ButtonStillHeld() = 1;
            return true;
        case 408:
            keepMomentum = 0;
            speedX = 14.5f;
            speedY = 0.0f;
            ActionVar0() = 0;
            hit(1);
            return true;
        case 414:
        case 415:
        case 416:
            ActionVar0() = ActionVar1() = ActionVar2() = 0;
            slowed();
            contactState = 0;
            ButtonStillHeld() = 1;
            return true;
        case 418:
            speedX = 15.0f;
            hit(1);
            return true;
        default: return false;
    }
}

bool Feldra::StartSpecialOrCard() {
    const int16_t id = actionId;
    auto slowed = [this] {
        speedX *= 0.2f;
        speedY *= 0.2f;
        gravity = 0.0f;
    };
    // The 214 moves in three versions (500.., 505.., 510..), each in B and C
    // on the ground and in the air; the 236 moves and their second version.
    const bool fan214 = id >= 500 && id <= 513 && id != 504 && id != 509;
    const bool blade236 = (id >= 520 && id <= 523) || id == 525;
    if (fan214) {
        const int base = id >= 510 ? 510 : id >= 505 ? 505 : 500;
        const bool air = id >= base + 2;
        skillSlot = static_cast<int8_t>(id >= 510 ? 8 : id >= 505 ? 4 : 0);
        if (air)
            slowed();
        else
            ClearVelocity();
        if (id >= 510) ActionFloat1() = 0.0f;
        keepMomentum = 0;
        ActionVar0() = 0;
        contactState = 1;
        return true;
    }
    if (blade236) {
        skillSlot = static_cast<int8_t>(id == 525 ? 5 : 1);
        if (id == 522 || id == 523)
            slowed();
        else
            ClearVelocity();
        contactState = 0;
        keepMomentum = 0;
        return true;
    }
    switch (id) {
        case 540:
        case 541:
        case 545:
        case 546:
            skillSlot = static_cast<int8_t>(id >= 545 ? 6 : 2);
            ClearVelocity();
            contactState = 0;
            ActionVar0() = ActionVar1() = ActionVar3() = ActionVar4() = 0;
            ButtonStillHeld() = id >= 545 ? 1 : 0;
            return true;
        case 560:
        case 561:
        case 565:
        case 566:
            skillSlot = static_cast<int8_t>(id >= 565 ? 7 : 3);
            ClearVelocity();
            contactState = 0;
            remainingHits = 1;
            ButtonStillHeld() = 1;
            return true;
        case 600:
        case 602:
        case 605:
        case 606:
            contactState = 1;
            ClearVelocity();
            return true;
        case 601:
        case 604:
        case 608:
        case 607:
        case 657:
            ActionVar0() = ActionVar1() = 0;
            contactState = 1;
            ClearVelocity();
            return true;
        case 603:
            ActionVar0() = ActionVar1() = 0;
            ActionFloat1() = 0.0f;
            contactState = 1;
            ClearVelocity();
            return true;
        case 651:
            gravity = 0.0f;
            ActionVar0() = ActionVar1() = 0;
            contactState = 1;
            speedX *= 0.2f;
            speedY *= 0.2f;
            return true;
        case 710:
            contactState = 0;
            ClearVelocity();
            ActionVar0() = ActionVar1() = ActionVar3() = ActionVar4() = 0;
            return true;
        case 720:
        case 730:
            contactState = 0;
            ClearVelocity();
            ActionVar0() = 0;
            ActionFloat0() = 0.0f;
            return true;
        case 725:
        case 726:
            ActionVar0() = 0;
            speedX = id == 725 ? 4.0f : -4.0f;
            return true;
        case 731:
            contactState = 0;
            ClearVelocity();
            ActionVar0() = 0;
            ActionFloat0() = 0.0f;
            ActionFloat1() = y;
            ActionFloat2() = 0.0f;
            return true;
        case 797:
        case 798:
            ActionVar0() = 0;
            PlayCharacterSe(50);
            return true;
        default: return false;
    }
}

}  // namespace dorna
