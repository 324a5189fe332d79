// Bexla's class: construction, the round reset, the head of the per-update
// action step with its dispatch, the start values of every action, the
// card-driven story control and her own story-script commands.
#include "earlier/fighters/bexla/Bexla.h"

#include "common/battle/BattleCamera.h"
#include "earlier/battle/Seams.h"
#include "earlier/fighters/bexla/BexlaData.h"
#include "engine/MathUtil.h"

namespace dorna {

using bexla::In;

namespace {

constexpr int16_t kHitWindowFinisher = 669;
constexpr int16_t kHitsToFinish = 7;
}  // namespace

Character* CreateBexla(const PlayerSetup& setup) { return new Bexla(setup); }

Bexla::Bexla(const PlayerSetup& setup) : CharacterEx(setup) {
    // Owned through the base's pointer; the Character destructor deletes it.
    objectManager = new CharacterObjectManager<Bexla, BexlaObject>(this);
}

void Bexla::ResetForRound() {
    shadowOffset = -6.0f;
    downObjectActive = 0;
    hitWindowTimer = hitWindowCount = hitCounted = 0;
    for (int i = 0; i < 2; ++i) zoneLeft[i] = zoneRight[i] = zoneTop[i] = zoneBottom[i] = 0.0f;
    CharacterEx::ResetForRound();
}

// ---- Shared steps -----------------------------------------------------------

void Bexla::Spawn(int16_t id, float dx, float dy, int8_t layer,
                  std::initializer_list<float> values) {
    SpawnObject(id, Ahead(dx), y + dy, facing, layer, values.size() ? values.begin() : nullptr,
                static_cast<int32_t>(values.size()));
}

void Bexla::LandTo10() {
    SetAction(kActionLand);
    Land();
    ClearVelocity();
}

// ---- Head of the update -----------------------------------------------------

bool Bexla::UpdateHitWindow() {
    if (health < 1 || (opponent && opponent->health < 1)) hitWindowTimer = 0;
    if (hitCounted == 0 && (contactState == 1 || contactState == 7)) {
        ++hitWindowCount;
        hitCounted = 1;
    }
    if (hitWindowCount >= kHitsToFinish && actionId <= kActionLand) {
        SetAction(kHitWindowFinisher);
        return true;
    }
    --hitWindowTimer;
    return false;
}

void Bexla::Update() {
    storedSpriteOffsets[0] = 0;
    storedSpriteOffsets[1] = 85;
    ShowGuardFlash();
    if (hitWindowTimer > 0 && UpdateHitWindow()) return;
    StepAction([this] {
        return UpdateMovement() || UpdateNormal() || UpdateSpecial() || UpdateSpellCard() ||
               UpdateScriptedAction();
    });
}

// ---- Start values -----------------------------------------------------------

void Bexla::StartAction() {
    if (StartAttack() || StartCardOrStory()) return;
    StartMovementOrReaction();
}

void Bexla::StartMovementOrReaction() {
    auto knockBack = [this](float g) {
        speedX = -knockBackX;
        speedY = knockBackY;
        gravity = g;
    };
    auto wallImpact = [this](float shake) {
        AdvanceWeatherForecast();
        for (int i = 0; i < 5; ++i) SpawnEffect(201, x, y + 100.0f, facing, 1);
        ++ActionCounter();
        return shake;
    };
    switch (actionId) {
        case kActionWalkForward: speedX = 4.5f; return;
        case kActionWalkBack: speedX = -4.5f; return;
        case kActionAirReaction:
            knockBack(0.8f);
            ActionCounter() = speedX > 0.0f ? 1 : speedX < 0.0f ? -1 : 0;
            rotationZ = 0.0f;
            return;
        case kActionAirTumble:
            knockBack(0.5f);
            ActionCounter() = 7;
            rotationZ = 0.0f;
            return;
        case 72:
            knockBack(1.3f);
            rotationZ = 0.0f;
            return;
        case 73:
        case kActionWallBounce:
            knockBack(0.8f);
            ActionCounter() = 7;
            rotationZ = 0.0f;
            return;
        case 74:
        case 75:
            knockBack(0.8f);
            rotationZ = 0.0f;
            return;
        case 76: {
            const float shake = wallImpact(6.0f);
            hitStop = 5;
            storedSpriteOffsets[0] = 0;
            storedSpriteOffsets[1] = 85;
            Effect(38, -50.0f, 100.0f, facing);
            Effect(59, -50.0f, 100.0f, facing);
            centreX = storedSpriteOffsets[0];
            centreY = storedSpriteOffsets[1];
            speedX = speedY = gravity = 0.0f;
            ShakeCamera(shake);
            PlaySystemSe(22);
            rotationZ = 0.0f;
            return;
        }
        case 77:
            speedX = -knockBackX;
            storedSpriteOffsets[0] = 0;
            storedSpriteOffsets[1] = 85;
            speedY = knockBackY;
            gravity = 0.8f;
            centreX = 0.0f;
            centreY = 85.0f;
            rotationZ = 0.0f;
            return;
        case kActionLastAirReaction: {
            const float shake = wallImpact(4.0f);
            speedX = speedY = gravity = 0.0f;
            ShakeCamera(shake);
            PlaySystemSe(22);
            Effect(38, -50.0f, 100.0f, facing);
            Effect(59, -50.0f, 100.0f, facing);
            rotationZ = 0.0f;
            return;
        }
        case kActionFloorBounce:
            AdvanceWeatherForecast();
            for (int i = 0; i < 5; ++i) SpawnEffect(201, x, y + 100.0f, facing, 1);
            SpawnDownObject();
            SpawnEffect(58, x, 0.0f, facing, -1);
            rotationZ = 0.0f;
            return;
        case 145:
            speedX = -10.0f;
            speedY = 14.0f;
            gravity = 0.5f;
            ActionCounter() = 7;
            rotationZ = 0.0f;
            return;
        case 214:
            speedX = speedY = 0.0f;
            ActionCounter4() = 0;
            gravity = 0.6f;
            centreX = 0.0f;
            centreY = 95.0f;
            ActionValue() = 10.0f;  // the flight speed
            ActionValue2() = 0.0f;
            return;
        default: StartCommonAction(); return;
    }
}

bool Bexla::StartAttack() {
    const int16_t id = actionId;
    auto clearUnlessKept = [this] {
        if (!keepMomentum) ClearVelocity();
    };
    // A hit that may count towards the hit window.
    auto fresh = [this](int8_t hits) {
        contactState = 0;
        hitCounted = 0;
        remainingHits = hits;
    };
    auto volley = [this] {
        ActionCounter5() = 0;
        ActionCounter() = ActionCounter2() = ActionCounter4() = 0;
        CancelReady() = 1;
        hitCounted = 1;
    };
    auto keepPart = [this](float part) {
        speedX *= part;
        speedY *= part;
    };
    auto special = [&](int8_t slot, bool air) {
        if (air) keepPart(0.25f);
        skillSlot = slot;
        contactState = 0;
        if (!air) ClearVelocity();
        ActionCounter() = ActionCounter2() = ActionCounter4() = 0;
        CancelReady() = 1;
        hitCounted = 1;
    };
    switch (id) {
        case 300:
        case 301:
        case 320:
        case 321:
            if (id != 321) clearUnlessKept();
            fresh(1);
            if (id == 321) keepMomentum = 0;
            return true;
        case 302:
        case 304:
            if (id == 302)
                clearUnlessKept();
            else
                ClearVelocity();
            CancelReady() = 1;
            keepMomentum = 0;
            fresh(1);
            return true;
        case 303:
            clearUnlessKept();
            fresh(6);
            return true;
        case 305:
            speedX = 15.0f;
            ActionCounter5() = 0;
            keepMomentum = 0;
            fresh(1);
            return true;
        case 306:
        case 307:
            if (id == 307) ClearVelocity();
            ActionCounter() = 0;
            fresh(1);
            return true;
        case 308:
        case 309: fresh(1); return true;
        case 310:
            speedX = 15.0f;
            ActionCounter() = 0;
            gravity = 0.5f;
            fresh(3);
            centreX = 0.0f;
            centreY = 105.0f;
            return true;
        case 322:
            clearUnlessKept();
            ActionCounter5() = 0;
            keepMomentum = 0;
            fresh(1);
            return true;
        case 400:
        case 401:
        case 410:
        case 412:
            contactState = 0;
            ClearVelocity();
            volley();
            return true;
        case 402:
            contactState = 0;
            ClearVelocity();
            ActionCounter() = ActionCounter2() = ActionCounter4() = ActionCounter5() = 0;
            hitCounted = 1;
            return true;
        case 404:
        case 406:
            gravity = 0.0f;
            ActionCounter3() = 0;
            keepPart(0.2f);
            contactState = 0;
            volley();
            return true;
        case 408:
        case 418:
            speedX = id == 408 ? 14.0f : 8.5f;
            speedY = gravity = 0.0f;
            keepMomentum = 0;
            fresh(1);
            return true;
        case 414:
        case 416:
            keepPart(0.25f);
            contactState = 0;
            volley();
            return true;
        case 500:
        case 501: special(0, false); return true;
        case 502:
        case 503: special(0, true); return true;
        case 505:
        case 506: special(4, false); return true;
        case 507:
        case 508: special(4, true); return true;
        case 510:
        case 511: special(8, false); return true;
        case 512:
        case 513: special(8, true); return true;
        case 520:
        case 521:
        case 522:
        case 523:
            if (id >= 522) keepPart(0.25f);
            skillSlot = 1;
            contactState = 0;
            if (id < 522) ClearVelocity();
            hitCounted = 1;
            return true;
        case 525:
        case 526:
            skillSlot = 5;
            ActionCounter() = ActionCounter2() = ActionCounter5() = 0;
            contactState = 0;
            ClearVelocity();
            hitCounted = 1;
            return true;
        case 530:
        case 531:
            skillSlot = 9;
            contactState = 0;
            ClearVelocity();
            hitCounted = 1;
            return true;
        case 540:
        case 541:
            skillSlot = 2;
            ClearVelocity();
            keepMomentum = 0;
            if (id == 540) {
                fresh(1);
            } else {
                ActionCounter() = ActionCounter3() = 0;
                fresh(99);
            }
            return true;
        case 545:
        case 546:
            skillSlot = 6;
            ClearVelocity();
            remainingHits = 1;
            contactState = 1;
            keepMomentum = 0;
            hitCounted = 1;
            return true;
        case 550:
        case 551:
            skillSlot = 10;
            ClearVelocity();
            remainingHits = 0;
            contactState = 0;
            keepMomentum = 0;
            hitCounted = 1;
            return true;
        case 560:
        case 561:
            speedX = speedY = gravity = 0.0f;
            skillSlot = 3;
            fresh(1);
            if (SkillLevel(3) >= 4) meleeInvulnerable = bulletInvulnerable = 15;
            return true;
        case 565:
        case 566:
            speedX = speedY = 0.0f;
            ActionCounter() = ActionCounter2() = 0;
            gravity = 0.0f;
            keepMomentum = 0;
            skillSlot = 7;
            fresh(1);
            CancelReady() = 1;
            return true;
        default: return false;
    }
}

bool Bexla::StartCardOrStory() {
    const int16_t id = actionId;
    auto spellStart = [this] {
        ActionCounter() = ActionCounter2() = 0;
        contactState = 1;
        ClearVelocity();
        hitCounted = 1;
    };
    auto declare = [this] {
        UseHandCard(0, 0, 60);
        AdvanceWeatherForecast();
        timeStopRequest = 40;
        PlaySystemSe(23);
        Effect(115, 24.0f, 144.0f, facing);
    };
    switch (id) {
        case 600:
        case 601:
        case 602:
        case 604:
        case 605:
        case 606: spellStart(); return true;
        case 608:
        case 658:
            ActionCounter3() = 0;
            spellStart();
            return true;
        case 609:
        case 610:
            ActionCounter() = ActionCounter2() = 0;
            if (id == 609) ActionCounter5() = 0;
            contactState = 1;
            ClearVelocity();
            declare();
            hitCounted = 1;
            return true;
        case 612:
        case 616:
            ClearVelocity();
            if (id == 616) ActionValue() = 0.0f;
            contactState = 0;
            keepMomentum = 0;
            remainingHits = 5;
            hitCounted = 1;
            return true;
        case 614:
            speedX = speedY = 0.0f;
            ActionCounter() = 0;
            contactState = 0;
            gravity = 0.0f;
            hitCounted = 0;
            return true;
        case 619:
            ClearVelocity();
            ActionValue() = 0.0f;
            hitWindowTimer = hitWindowCount = 0;
            keepMomentum = 0;
            contactState = 0;
            hitCounted = 0;
            return true;
        case 650:
        case 651:
            ActionCounter() = ActionCounter2() = 0;
            contactState = 1;
            ClearVelocity();
            gravity = 0.25f;
            hitCounted = 1;
            return true;
        case kHitWindowFinisher:
            ActionValue() = 0.0f;
            ActionCounter3() = 0;
            spellStart();
            return true;
        case 695:
        case kActionLastSystemCardUse:
            remainingHits = 1;
            contactState = 0;
            if (id == kActionLastSystemCardUse) keepMomentum = 0;
            ClearVelocity();
            if (id == kActionLastSystemCardUse) {
                SpawnEffect(69, x, y + 100.0f, facing, 1);
                timeStopRequest = 15;
            }
            UseHandCard(0, 0, 60);
            hitCounted = 0;
            return true;
        case 710:
        case 711:
        case 720:
        case 721:
        case 730:
        case 731:
        case 740:
            ClearVelocity();
            ActionCounter() = 0;
            return true;
        case 760:
            ClearVelocity();
            ActionCounter() = 0;
            ShowFrontCardName(-1);
            phaseWon = 1;
            ShowSpellBackground(6, -1);
            RestoreHealth();
            PlaySystemSe(23);
            return true;
        case 797: ActionCounter() = 0; return true;
        case 798: StartStoryRunOff(); return true;
        default: return false;
    }
}

// ---- Card-driven control ----------------------------------------------------

void Bexla::UpdateCardDrivenControl() {
    if (StepCardDrivenControl()) RunCardScript(hand.front().id);
}

void Bexla::RunCardScript(int32_t card) {
    int16_t& step = CardScriptStep();
    const bool idle = actionId == kActionStoryStand || actionId == kActionStand;
    const bool opponentUp = opponent && opponent->health > 0;
    auto hop = [this](float vx, float vy, float g, int16_t action) {
        TurnToOpponent();
        scriptedJumpSpeedX = vx;
        scriptedJumpSpeedY = vy;
        scriptedJumpGravity = g;
        SetAction(action);
    };
    auto r = [](uint32_t n) { return static_cast<int32_t>(RandomInt(n)); };
    if (card >= 0 && card <= 19) {
        // Every script opens with 770 (760 for the last group).
        if (step == 0 && idle) {
            step = 1;
            SetAction(card >= 16 ? 760 : 770);
            return;
        }
    }
    if (card >= 0 && card <= 3) {
        if (step == 1 && opponentUp && idle) {
            const float vx = static_cast<float>(3 + r(6));
            const float vy = static_cast<float>(10 + r(3));
            step = 2;
            hop(vx, vy, 0.2f, kActionStoryJump);
            return;
        }
        // Steps 2 to 4 leap at the opponent, wider and higher each time.
        struct Leap {
            int32_t x0, xRange, y0, yRange;
            int16_t action, next;
        };
        static constexpr Leap kLeaps[3] = {
            {5, 10, 13, 4, 710, 3}, {10, 20, 13, 4, 710, 4}, {2, 4, 22, 4, 711, 1}};
        for (int i = 0; i < 3; ++i) {
            if (step != 2 + i) continue;
            if (!opponentUp) {
                step = 1;
                continue;
            }
            if (!idle) continue;
            const Leap& l = kLeaps[i];
            const float vx = static_cast<float>(l.x0 - r(static_cast<uint32_t>(l.xRange)));
            const float vy = static_cast<float>(l.y0 + r(static_cast<uint32_t>(l.yRange)));
            step = l.next;
            hop(vx, vy, 0.5f, l.action);
            return;
        }
    } else if (card <= 7) {
        if (step == 1 && idle) {
            TurnToOpponent();
            SetAction(720);
        }
    } else if (card <= 11) {
        if (step == 1) {
            facing = -1;
            if (idle) SetAction(730);
        }
    } else if (card <= 15) {
        if (step == 1 && idle) {
            step = 2;
            SetAction(740);
            return;
        }
        if (step == 2 && opponentUp && idle) {
            TurnToOpponent();
            scriptedJumpSpeedX = (opponent->x - x) / 56.0f * static_cast<float>(facing);
            scriptedJumpSpeedY = 14.0f;
            scriptedJumpGravity = 0.5f;
            step = 1;
            SetAction(kActionStoryJump);
        }
    } else if (card <= 19) {
        if (step == 1 && idle) SetAction(760);
    } else if (card >= 248 && card <= 255) {
        if (actionId == kActionStoryStand) SetAction(kActionStand);
        UpdateComputerControl();
    }
}

// ---- Story-script commands ----------------------------------------------------

uint8_t Bexla::RunCharacterScriptCommand(int32_t command) {
    BattleCamera& camera = g_battleCamera;
    auto fixAll = [](float height) {
        camera.FixCentreX(1, 640.0f);
        camera.FixHeight(1, height);
        camera.FixScale(1, 1.0f);
    };
    switch (command) {
        case 1:
            ActionCounter() = 640;
            ActionCounter2() = 0;
            fixAll(static_cast<float>(ActionCounter()));
            camera.SnapToTarget();
            return 0;
        case 2: {
            // The camera sinks 5 a call to the floor, then rests 60 calls.
            const bool rested = ActionCounter2() >= 60;
            fixAll(static_cast<float>(ActionCounter()));
            ActionCounter() = static_cast<int16_t>(ActionCounter() - 5);
            if (ActionCounter() <= 0) {
                if (ActionCounter2() < INT16_MAX) ++ActionCounter2();
                ActionCounter() = 0;
            }
            return rested ? 0 : 1;
        }
        case 3:
            camera.FixCentreX(0, 640.0f);
            camera.FixHeight(0, 0.0f);
            camera.FixScale(0, 1.0f);
            return 0;
        case 4: fixAll(0.0f); return 0;
        case 5: StoryStandAtOrigin(); return 0;
        case 6: StoryDropIn(kActionStoryDropIn); return 0;
        case 7: return actionId != kActionStand ? 1 : 0;
        case 8: StoryMarker(); return 0;
        case 9:
            StoryHopInFromLeft();
            SetAction(795);
            return 0;
        case 11:
            fixAll(0.0f);
            camera.SnapToTarget();
            return 0;
        case 101: StoryPlaceAtRight(798); return 0;
        case 102:
        case 106:
        case 111:
        case 121: return actionId != kActionStoryStand ? 1 : 0;
        case 103: StartWeatherEffect(0); return 0;
        case 105: StoryEnterFacingOpponent(); return 0;
        case 110: SetAction(kActionStoryLeap); return 0;
        case 113: SetDisplayedWeather(0); return 0;
        case 120: StoryLeapIn(); return 0;
        default: return 1;
    }
}

}  // namespace dorna
