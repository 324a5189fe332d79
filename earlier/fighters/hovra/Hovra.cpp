// Hovra's class: construction, the round reset, the head of the per-update
// action step (its two timers) with its dispatch, the start values of every
// action it sets up itself, and the steps its rules share.
#include "earlier/fighters/hovra/Hovra.h"

#include <algorithm>

#include "common/battle/Environment.h"
#include "earlier/battle/Seams.h"
#include "engine/MathUtil.h"

namespace dorna {

using namespace content;

Character* CreateHovra(const PlayerSetup& setup) { return new Hovra(setup); }

Hovra::Hovra(const PlayerSetup& setup) : CharacterEx(setup) {
    // Owned through the base's pointer; the Character destructor deletes it.
    objectManager = new CharacterObjectManager<Hovra, HovraObject>(this);
}

void Hovra::ResetForRound() {
    shadowOffset = -6.0f;
    CharacterEx::ResetForRound();
    spiritDrainTimer = 0;
    damageHalvingTimer = 0;
}

int32_t Hovra::BattleLevel() { return g_difficulty; }

// ---- Shared steps -----------------------------------------------------------

void Hovra::Spawn(int16_t id, float dx, float dy, std::initializer_list<float> p, int8_t layer) {
    SpawnObject(id, Ahead(dx), y + dy, facing, layer, p.size() ? p.begin() : nullptr,
                static_cast<int32_t>(p.size()));
}

float Hovra::Ring(int16_t id, float dx, float dy, int n, float spread, float speed, float third) {
    float a = 0.0f;
    for (int i = 0; i < n; ++i) {
        a = static_cast<float>(HovraRandom(40)) + static_cast<float>(i) * spread - 20.0f;
        Spawn(id, dx, dy, {a, speed, third}, a < 0.0f || a > 180.0f ? -1 : 1);
    }
    return a;
}

void Hovra::Fragments() {
    for (int i = 0; i < 6; ++i) {
        const float p0 = static_cast<float>(HovraRandom(40) + i * 60 - 20);
        const float p1 = static_cast<float>(HovraRandom(8) + 30);
        ActionVar0() = p0 < 0.0f || p0 > 180.0f ? -1 : 1;
        Spawn(811, 40.0f, 0.0f, {p0, p1, 1.0f}, static_cast<int8_t>(ActionVar0()));
    }
}

float Hovra::Aim() {
    float a = 0.0f;
    if (opponent) a = -Atan2Deg(opponent->y - y, (opponent->x - x) * static_cast<float>(facing));
    ActionFloat2() = std::clamp(a, -20.0f, 20.0f);
    return ActionFloat2();
}

void Hovra::CardFlash(float dx, float dy) {
    timeStopRequest = 40;
    PlaySystemSe(23);
    SpawnEffect(115, Ahead(dx), y + dy, facing, 1);
    UseHandCard(0, 0, 60);
    AdvanceWeatherForecast();
}

void Hovra::PlaceOpponent(float dx, float dy) {
    if (!opponent) return;
    opponent->x = Ahead(dx);
    opponent->y = y + dy;
}

void Hovra::OpponentAction(int16_t a) {
    if (opponent) opponent->SetAction(a);
}

void Hovra::FollowCamera(uint8_t flag) {
    Environment::FixCameraCentreX(flag, x);
    Environment::FixCameraHeight(flag, y);
}

// ---- Head of the update -----------------------------------------------------

void Hovra::Update() {
    storedSpriteOffsets[0] = 0;
    storedSpriteOffsets[1] = 80;
    const bool someoneDown = (opponent && opponent->health < 1) || health < 1;
    if (spiritDrainTimer > 0) {
        --spiritDrainTimer;
        if (someoneDown) spiritDrainTimer = 0;
        // Every fighter of the earlier game is a CharacterEx.
        if (opponent) static_cast<CharacterEx*>(opponent)->ConsumeSpirit(2, 30);
    }
    if (damageHalvingTimer > 0) {
        --damageHalvingTimer;
        if (someoneDown) damageHalvingTimer = 0;
        defenceFactor *= 0.5f;
    }
    ShowGuardFlash();
    StepAction([this] {
        return UpdateMovement() || UpdateNormal() || UpdateSpecial() || UpdateSpellCard() ||
               UpdateStoryAction();
    });
}

// ---- Start values -----------------------------------------------------------

void Hovra::StartAction() {
    if (StartMovementOrNormal() || StartSpecialOrCard() || StartStoryMoveSet() || StartStory())
        return;
    StartCommonAction();
}

bool Hovra::StartMovementOrNormal() {
    auto keep = [this] {
        if (!keepMomentum) ClearVelocity();
    };
    auto arm = [this](int8_t hits) {
        contactState = 0;
        remainingHits = hits;
    };
    auto damp = [this] {
        gravity = 0.0f;
        speedX *= 0.2f;
        speedY *= 0.2f;
    };
    switch (actionId) {
        case kActionWalkForward: speedX = 5.5f; return true;
        case kActionWalkBack: speedX = -5.5f; return true;
        case 214:
            ActionVar3() = 0;
            speedX = speedY = 0.0f;
            gravity = 0.6f;
            centreX = 0.0f;
            centreY = 72.0f;
            ActionFloat0() = 9.0f;
            ActionFloat4() = 0.0f;
            return true;
        case 300:
        case 301:
            ButtonStillHeld() = 1;
            keep();
            arm(1);
            return true;
        case 321:
        case 322:
            keep();
            arm(1);
            return true;
        case 302:
        case 304:
            ClearVelocity();
            arm(1);
            keepMomentum = 0;
            ButtonStillHeld() = 1;
            return true;
        case 303:
            keep();
            arm(1);
            ButtonStillHeld() = 1;
            return true;
        case 305:
            speedY = 0.0f;
            keepMomentum = 0;
            speedX = 9.0f;
            arm(2);
            return true;
        case 306:
            ActionVar0() = 0;
            arm(1);
            return true;
        case 307:
            arm(1);
            ButtonStillHeld() = 1;
            damp();
            return true;
        case 308:
            arm(1);
            ButtonStillHeld() = 1;
            return true;
        case 309:
            arm(1);
            speedX = std::clamp(speedX, -8.0f, 8.0f);
            ButtonStillHeld() = 1;
            return true;
        case 320:
            keepMomentum = 0;
            arm(1);
            return true;
        case 400:
            contactState = 0;
            ClearVelocity();
            ActionVar0() = ActionVar1() = ActionVar2() = 0;
            ButtonStillHeld() = 1;
            return true;
        case 401:
        case 402:
            if (actionId == 402) remainingHits = 1;
            contactState = 0;
            ClearVelocity();
            ActionVar3() = ActionVar1() = ActionVar0() = 0;
            ButtonStillHeld() = 1;
            return true;
        case 404:
        case 405:
        case 406:
            contactState = 0;
            ActionVar0() = ActionVar1() = ActionVar2() = 0;
            ButtonStillHeld() = 1;
            damp();
            return true;
        case 408:
            speedX = 10.0f;
            keepMomentum = 0;
            ActionVar0() = 0;
            speedY = 0.0f;
            arm(3);
            return true;
        case 410:
        case 411:
        case 412:
            contactState = 0;
            ClearVelocity();
            ActionVar1() = ActionVar0() = 0;
            ButtonStillHeld() = 1;
            return true;
        case 414:
        case 415:
            damp();
            contactState = 0;
            ActionVar1() = ActionVar0() = 0;
            ButtonStillHeld() = 1;
            return true;
        case 418:
            speedX = 17.5f;
            keep();
            arm(1);
            return true;
        default: return false;
    }
}

bool Hovra::StartSpecialOrCard() {
    const int16_t id = actionId;
    auto begin = [this](int8_t slot) {
        skillSlot = slot;
        ClearVelocity();
    };
    if (id == 500 || id == 501) {
        ButtonStillHeld() = 1;
        begin(0);
        contactState = 0;
        keepMomentum = 0;
        ActionVar0() = ActionVar1() = 0;
        remainingHits = 1;
        return true;
    }
    if (id >= 505 && id <= 508) {
        begin(4);
        ButtonStillHeld() = 1;
        remainingHits = 0;
        keepMomentum = 0;
        ActionVar0() = ActionVar1() = 0;
        contactState = 1;
        return true;
    }
    if ((id >= 520 && id <= 523) || id == 525 || id == 526) {
        begin(id >= 525 ? 5 : 1);
        contactState = 0;
        keepMomentum = 0;
        ActionVar0() = 0;
        remainingHits = 1;
        return true;
    }
    switch (id) {
        case 530:
        case 531:
            begin(9);
            remainingHits = 0;
            keepMomentum = 0;
            contactState = 1;
            return true;
        case 540:
        case 541:
            begin(2);
            contactState = 0;
            ActionVar0() = ActionVar1() = ActionVar3() = ActionVar4() = 0;
            ButtonStillHeld() = 0;
            return true;
        case 545:
            ActionVar0() = 0;
            begin(6);
            contactState = 0;
            ButtonStillHeld() = 0;
            return true;
        case 560:
        case 561:
        case 565:
        case 566:
            begin(id >= 565 ? 7 : 3);
            contactState = 1;
            if (id >= 565) ActionVar3() = ActionVar1() = ActionVar0() = 0;
            ButtonStillHeld() = 1;
            return true;
        case 600:
        case 650:
            contactState = 1;
            ClearVelocity();
            ActionVar0() = 0;
            return true;
        case 601:
        case 604:
            remainingHits = 1;
            contactState = 0;
            ClearVelocity();
            return true;
        case 602:
            ActionVar0() = 0;
            contactState = 0;
            ActionFloat0() = 1.0f;
            remainingHits = 1;
            ClearVelocity();
            return true;
        case 603:
            ActionVar0() = ActionVar1() = 0;
            contactState = 0;
            remainingHits = 1;
            ClearVelocity();
            return true;
        case 605:
        case 730:
            ActionVar0() = 0;
            contactState = 0;
            ActionFloat0() = 2.0f;
            remainingHits = 1;
            ClearVelocity();
            return true;
        case 606:
            ClearVelocity();
            contactState = 0;
            keepMomentum = 0;
            return true;
        case 607:
            ClearVelocity();
            keepMomentum = 0;
            ActionVar0() = 0;
            return true;
        case 608:
            ActionVar0() = ActionVar1() = 0;
            remainingHits = 0;
            contactState = 0;
            ClearVelocity();
            return true;
        default: return false;
    }
}

bool Hovra::StartStory() {
    switch (actionId) {
        case kActionStoryStand: return true;
        case 710:
        case 711:
        case 720: ClearVelocity(); return true;
        case 740:
            ActionFloat0() = ActionFloat1() = ActionFloat3() = 0.0f;
            ActionVar0() = ActionVar1() = ActionVar2() = 0;
            remainingHits = 0;
            contactState = 0;
            ClearVelocity();
            return true;
        case 751:
            ClearVelocity();
            ActionFloat0() = 0.0f;
            remainingHits = 0;
            contactState = 0;
            keepMomentum = 0;
            ActionVar0() = ActionVar1() = 0;
            return true;
        case 795:
            ActionFloat0() = 200.0f;
            ActionVar2() = 0;
            PlayCharacterSe(19);
            return true;
        case 797:
        case 798:
            speedY = 3.0f;
            ActionVar2() = 0;
            gravity = 0.1f;
            PlayCharacterSe(19);
            for (int i = 0; i < 8; ++i) {
                const float p0 = static_cast<float>(i * 45 - 20 + HovraRandom(40));
                const float p1 = static_cast<float>(HovraRandom(12) + 16);
                Spawn(999, 0.0f, 100.0f, {p0, p1, 0.0f});
            }
            return true;
        default: return false;
    }
}

}  // namespace dorna
