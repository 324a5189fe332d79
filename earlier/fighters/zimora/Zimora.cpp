// Zimora's class: construction, the round reset, the head of the per-update
// action step with its dispatch, and the start values of every action she
// sets up herself.
#include "earlier/fighters/zimora/Zimora.h"

#include "earlier/fighters/zimora/ZimoraData.h"
#include "engine/MathUtil.h"

namespace dorna {

using namespace zimora;

namespace {

constexpr int16_t kGuardSpark = 998;
constexpr int16_t kCompanion = 999;
constexpr int16_t kEntranceGap = 899;

}  // namespace

Character* CreateZimora(const PlayerSetup& setup) { return new Zimora(setup); }

Zimora::Zimora(const PlayerSetup& setup) : CharacterEx(setup) {
    // Owned through the base's pointer; the Character destructor deletes it.
    objectManager = new CharacterObjectManager<Zimora, ZimoraObject>(this);
}

void Zimora::ResetForRound() {
    CharacterEx::ResetForRound();
    shadowOffset = -6.0f;
    hitObjectActive = bulletStock = pairCount = 0;
    pairEnd1X = pairEnd2X = pairEnd1Y = pairEnd2Y = 0.0f;
    rainTimer = barrageDelay = opponentShotTimer = 0;
    edgeVolleyTimer = edgeVolleyCount = ringTimer = 0;
}

void Zimora::Spawn(int16_t id, float dx, float dy, int8_t layer,
                   std::initializer_list<float> values) {
    SpawnObject(id, Ahead(dx), y + dy, facing, layer, values.size() ? values.begin() : nullptr,
                static_cast<int32_t>(values.size()));
}

void Zimora::SpawnCompanion(int8_t layer) {
    if (hitObjectActive != 0) return;
    hitObjectActive = 1;
    SpawnObject(kCompanion, x, y, facing, layer, nullptr, 0);
}

// ---- Head of the update -----------------------------------------------------

// Two sparks turning opposite ways, once per guard.
void Zimora::GuardSparks() {
    if (!In(actionId, 150, 158) || GuardSparkShown() != 0) return;
    GuardSparkShown() = 1;
    float dx = 75.0f, dy = 140.0f;
    if (actionId <= 153) {
        dx = 80.0f;
        dy = 130.0f;
    } else if (actionId <= 157) {
        dx = 60.0f;
        dy = 80.0f;
    }
    for (const float turn : {10.0f, -10.0f})
        SpawnObject(kGuardSpark, Ahead(dx), y + dy, facing, 1, &turn, 1);
}

void Zimora::Update() {
    // The body centre the common spinning reactions turn her about.
    storedSpriteOffsets[0] = 0;
    storedSpriteOffsets[1] = 100;
    GuardSparks();
    StepAction([this] {
        return UpdateMovement() || UpdateNormal() || UpdateSpecial() || UpdateSpellCard() ||
               UpdateStoryAction();
    });
}

// ---- Start values -----------------------------------------------------------

void Zimora::StartAction() {
    if (StartReaction() || StartMovementOrNormal() || StartSpecialOrCard()) return;
    StartCommonAction();
}

// Her flying, wall and ground reactions: their own gravities and impacts.
bool Zimora::StartReaction() {
    auto knockBack = [this](float g) {
        speedX = -knockBackX;
        speedY = knockBackY;
        gravity = g;
    };
    auto impact = [this] {
        AdvanceWeatherForecast();
        for (int i = 0; i < 5; ++i) SpawnEffect(201, x, y + 100.0f, facing, 1);
    };
    auto wallEffects = [this] {
        Effect(38, -50.0f, 100.0f, facing);
        Effect(59, -50.0f, 100.0f, facing);
    };
    switch (actionId) {
        case 70:
            knockBack(0.8f);
            ActionVar0() = speedX > 0.0f ? 1 : speedX < 0.0f ? -1 : 0;
            break;
        case 71:
            knockBack(0.5f);
            ActionVar0() = 7;
            break;
        case 72: knockBack(1.3f); break;
        case 73:
        case 88:
            knockBack(0.8f);
            ActionVar0() = 7;
            break;
        case 74:
        case 75: knockBack(0.8f); break;
        case 76:
            impact();
            ++ActionVar0();
            hitStop = 5;
            storedSpriteOffsets[0] = 0;
            storedSpriteOffsets[1] = 85;
            wallEffects();
            centreX = storedSpriteOffsets[0];
            centreY = storedSpriteOffsets[1];
            speedX = speedY = gravity = 0.0f;
            ShakeCamera(6.0f);
            PlaySystemSe(22);
            break;
        case 77:
            storedSpriteOffsets[0] = 0;
            storedSpriteOffsets[1] = 85;
            knockBack(0.8f);
            centreX = 0.0f;
            centreY = 85.0f;
            break;
        case 78:
            impact();
            ++ActionVar0();
            speedX = speedY = gravity = 0.0f;
            ShakeCamera(4.0f);
            PlaySystemSe(22);
            wallEffects();
            break;
        case 89:
            impact();
            SpawnCompanion(1);
            SpawnEffect(58, x, 0.0f, facing, -1);
            break;
        case 145:
            speedX = -10.0f;
            speedY = 14.0f;
            ActionVar0() = 7;
            gravity = 0.5f;
            break;
        default: return false;
    }
    rotationZ = 0.0f;
    return true;
}

// Close A starts in two steps: its set-up, then its first tick at once, so
// that its first frame lasts one tick less than the pattern says.
void Zimora::StartClose300() {
    if (!keepMomentum) ClearVelocity();
    remainingHits = 1;
    contactState = 0;
    if (keepMomentum) {
        speedX -= 0.5f;
        if (speedX <= 0.0f) {
            speedX = 0.0f;
            keepMomentum = 0;
        }
    }
    if (AdvanceFrame()) SetAction(kActionStand);
}

bool Zimora::StartMovementOrNormal() {
    auto keptVelocity = [this] {
        if (!keepMomentum) ClearVelocity();
    };
    auto arm = [this] {
        contactState = 0;
        remainingHits = 1;
    };
    auto clearVars = [](std::initializer_list<int16_t*> vars) {
        for (int16_t* v : vars) *v = 0;
    };
    switch (actionId) {
        case kActionWalkForward: speedX = 4.5f; return true;
        case kActionWalkBack: speedX = -4.5f; return true;
        case 214:
            ResetParameters();
            speedX = speedY = 0.0f;
            ActionVar3() = 0;
            gravity = 0.6f;
            centreX = 0.0f;
            centreY = 115.0f;
            ActionFloat0() = 10.0f;
            ActionFloat4() = 0.0f;
            return true;
        case 300: StartClose300(); return true;
        case 301:
        case 303:
        case 320:
            keptVelocity();
            arm();
            return true;
        case 302:
            keptVelocity();
            arm();
            ButtonStillHeld() = 1;
            return true;
        case 304:
            speedY = gravity = 0.0f;
            arm();
            ClearVelocity();
            keepMomentum = 0;
            return true;
        case 305:
            speedX = 10.0f;
            contactState = 0;
            keepMomentum = 0;
            ActionVar4() = 0;
            remainingHits = 1;
            return true;
        case 306:
        case 307:
        case 309:
            ActionVar0() = 0;
            arm();
            return true;
        case 308:
            arm();
            ClearVelocity();
            return true;
        case 321:
            keepMomentum = 0;
            arm();
            return true;
        case 322:
            ClearVelocity();
            arm();
            return true;
        case 400:
            contactState = 0;
            ClearVelocity();
            clearVars({&ActionVar0(), &ActionVar1(), &ActionVar2()});
            ButtonStillHeld() = 1;
            return true;
        case 410:
        case 411:
        case 412:
            contactState = 0;
            ClearVelocity();
            clearVars({&ActionVar0(), &ActionVar1(), &ActionVar3(), &ActionVar4()});
            ButtonStillHeld() = 1;
            return true;
        case 402:
            contactState = 0;
            ClearVelocity();
            ActionFloat1() = 0.0f;
            clearVars({&ActionVar0(), &ActionVar1(), &ActionVar3(), &ActionVar4()});
            return true;
        case 404:
        case 406:
            if (actionId == 406) ActionFloat1() = 0.0f;
            gravity = 0.0f;
            ScaleVelocity(actionId == 404 ? 0.2f : 0.1f);
            clearVars({&ActionVar0(), &ActionVar1(), &ActionVar2(), &ActionVar3(), &ActionVar4()});
            contactState = 0;
            ButtonStillHeld() = 1;
            return true;
        case 408:
        case 418:
            speedX = 12.5f;
            speedY = gravity = 0.0f;
            keepMomentum = 0;
            arm();
            return true;
        case 414:
        case 415:
        case 416:
            contactState = 0;
            ScaleVelocity(0.25f);
            clearVars({&ActionVar0(), &ActionVar1(), &ActionVar3(), &ActionVar4()});
            ButtonStillHeld() = 1;
            return true;
        default: return false;
    }
}

bool Zimora::StartSpecialOrCard() {
    const int16_t id = actionId;
    auto clearVars = [this](int n) {
        int16_t* vars[] = {&ActionVar0(), &ActionVar1(), &ActionVar2(), &ActionVar3()};
        for (int i = 0; i < n; ++i) *vars[i] = 0;
    };
    if (In(id, 500, 503)) {
        skillSlot = 0;
        contactState = 1;
        ClearVelocity();
        ButtonStillHeld() = 1;
        return true;
    }
    switch (id) {
        case 505:
        case 506:
        case 510:
        case 511:
            skillSlot = id <= 506 ? 4 : 8;
            contactState = 1;
            ClearVelocity();
            ActionVar0() = ActionVar1() = ActionVar3() = 0;
            ButtonStillHeld() = 1;
            return true;
        case 520:
        case 521:
            skillSlot = 1;
            ActionVar0() = 0;
            remainingHits = 4;
            contactState = 0;
            ClearVelocity();
            if (id == 520 && SkillLevel(1) >= 4) meleeInvulnerable = 2;
            return true;
        case 525:
        case 526:
            skillSlot = 5;
            ActionVar0() = 0;
            remainingHits = 0;
            contactState = 1;
            ClearVelocity();
            ButtonStillHeld() = 1;
            return true;
        case 540:
        case 541:
        case 547:
        case 548:
            skillSlot = id <= 541 ? 2 : 6;
            ClearVelocity();
            contactState = 1;
            keepMomentum = 0;
            return true;
        case 545:
        case 546:
            skillSlot = 6;
            ClearVelocity();
            remainingHits = 1;
            contactState = 1;
            keepMomentum = 0;
            return true;
        case 565:
        case 566:
            skillSlot = 7;
            ClearVelocity();
            keepMomentum = 0;
            remainingHits = id == 565 ? 1 : 10;
            contactState = 0;
            ActionVar0() = 0;
            ButtonStillHeld() = 1;
            return true;
        case 604:
        case 605: ActionVar0() = ActionVar1() = 0; [[fallthrough]];
        case 600:
        case 601:
        case 602:
        case 603:
            contactState = 1;
            ClearVelocity();
            return true;
        case 606:
        case 656:
            ActionFloat0() = 0.0f;
            ActionVar0() = ActionVar4() = 0;
            contactState = 0;
            ClearVelocity();
            return true;
        case 607:
        case 740:
        case 741:
        case 750:
            contactState = 0;
            ClearVelocity();
            clearVars(4);
            return true;
        case 615:
            ClearVelocity();
            contactState = 0;
            return true;
        case 700:
        case 701:
            ActionVar0() = ActionVar1() = 0;
            contactState = 1;
            ClearVelocity();
            gravity = 0.25f;
            return true;
        case 708:
            clearVars(3);
            contactState = 1;
            ClearVelocity();
            return true;
        case 710:
            clearVars(3);
            ClearVelocity();
            return true;
        case 720:
            ClearVelocity();
            ActionVar0() = ActionVar4() = 0;
            contactState = 0;
            remainingHits = 1;
            return true;
        case 721:
            ClearVelocity();
            ActionVar0() = 0;
            keepMomentum = 0;
            contactState = 0;
            remainingHits = 10;
            return true;
        case 730:
            ActionVar0() = ActionVar4() = 0;
            contactState = 0;
            return true;
        case 797:
        case 798:
            ClearVelocity();
            ActionVar0() = 0;
            {
                // The gap stands at a fixed point of the stage.
                const float none[3] = {0.0f, 0.0f, 0.0f};
                SpawnObject(kEntranceGap, id == 797 ? 360.0f : 920.0f, 100.0f, facing, -1, none, 3);
            }
            PlayCharacterSe(1);
            return true;
        default: break;
    }
    if (In(id, 560, 563)) {
        skillSlot = 3;
        ClearVelocity();
        ActionFloat1() = 0.0f;
        remainingHits = 0;
        contactState = 0;
        ActionVar0() = 0;
        return true;
    }
    return false;
}

}  // namespace dorna
