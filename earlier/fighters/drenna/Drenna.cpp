// Drenna's class: construction, the round reset, the update prologue with
// her slow time and time stop, the dispatch, the start values of every
// action, the card-driven story control and her story-script commands.
#include "earlier/fighters/drenna/Drenna.h"

#include "common/battle/BattleCamera.h"
#include "earlier/battle/Seams.h"
#include "earlier/battle/SpriteDraw.h"
#include "earlier/fighters/drenna/DrennaData.h"

namespace dorna {

using drenna::In;

namespace {

constexpr int16_t kGuardFlash = 998;

float GuardFlashHeight(int16_t action) {
    if (action <= 153) return 94.0f;
    if (action <= 157) return 60.0f;
    return 100.0f;
}

}  // namespace

Character* CreateDrenna(const PlayerSetup& setup) { return new Drenna(setup); }

Drenna::Drenna(const PlayerSetup& setup) : CharacterEx(setup) {
    // Owned through the base's pointer; the Character destructor deletes it.
    objectManager = new CharacterObjectManager<Drenna, DrennaObject>(this);
}

void Drenna::ResetForRound() {
    CharacterEx::ResetForRound();
    shadowOffset = -6.0f;
    slowTimer = 0;
    timeStopTimer = 0;
}

// ---- Shared steps -----------------------------------------------------------------

void Drenna::SpawnAt(int16_t id, float px, float py, std::initializer_list<float> p, int8_t f,
                     int8_t layer) {
    SpawnObject(id, px, py, f != 0 ? f : facing, layer, p.size() ? p.begin() : nullptr,
                static_cast<int32_t>(p.size()));
}

bool Drenna::FallAndLandTo(int16_t a) {
    ApplyGravity();
    if (!HasLanded()) return false;
    SetAction(a);
    LandOn();
    ClearVelocity();
    return true;
}

bool Drenna::AdvanceTo(int16_t a) {
    if (!AdvanceFrame()) return false;
    SetAction(a);
    return true;
}

// ---- Head of the update -------------------------------------------------------------

// Both holds run on every update, hit-stop and the opponent's stop
// included; the time stop's request of 2 overwrites the slow time's 1. A
// cleared timer still requests its last stop and ends at -1.
void Drenna::UpdateTimeHold() {
    Character* other = opponent;
    const bool someoneDown = health <= 0 || (other && other->health <= 0);
    if (slowTimer > 0) {
        if (someoneDown || IsInHitReaction()) slowTimer = 0;
        if (IsSpellCardAction(actionId) && !(actionId == 601 && sequenceIndex >= 4)) slowTimer = 0;
        if (slowTimer % 2 == 0) timeStopRequest = 1;
        --slowTimer;
    }
    if (timeStopTimer > 0) {
        if (someoneDown ||
            (IsSpellCardAction(actionId) && !(actionId == 604 && sequenceIndex >= 4))) {
            timeStopTimer = 0;
            if (other) other->colorMode = kColourModePlain;
        }
        meleeInvulnerable = 2;
        bulletInvulnerable = 2;
        timeStopRequest = 2;
        if (other) other->colorMode = kColourModeGrey;
        --timeStopTimer;
        if (timeStopTimer <= 0 && other) other->colorMode = kColourModePlain;
    }
}

void Drenna::Update() {
    storedSpriteOffsets[0] = 0;
    storedSpriteOffsets[1] = 94;
    if (In(actionId, 150, 158) && GuardObjectActive() == 0) {
        GuardObjectActive() = 1;
        SpawnObject(kGuardFlash, Ahead(57.0f), y + GuardFlashHeight(actionId), facing, 1, nullptr,
                    0);
    }
    UpdateTimeHold();
    StepAction([this] {
        return UpdateMovement() || UpdateNormal() || UpdateSpecial() || UpdateSpellCard();
    });
}

// ---- Start values -------------------------------------------------------------------

void Drenna::StartAction() {
    if (StartMovementOrNormal() || StartSpecialOrCard()) return;
    StartCommonAction();
}

bool Drenna::StartMovementOrNormal() {
    const int16_t id = actionId;
    auto scale = [this](float k) {
        speedX *= k;
        speedY *= k;
    };
    auto ground = [this] {
        if (!keepMomentum) ClearVelocity();
        contactState = 0;
        remainingHits = 1;
    };
    auto knifeGround = [this] {
        contactState = 0;
        ClearVelocity();
        ActionCounter() = ActionCounter2() = ActionCounter3() = 0;
        CancelReady() = 1;
    };
    auto knifeAir = [this, &scale] {
        ActionCounter3() = ActionCounter2() = 0;
        gravity = 0.0f;
        ActionCounter() = 0;
        contactState = 0;
        CancelReady() = 1;
        scale(0.2f);
    };
    switch (id) {
        case kActionWalkForward: speedX = 6.0f; return true;
        case kActionWalkBack: speedX = -6.0f; return true;
        case 214:
            ActionCounter4() = 0;
            speedX = speedY = 0.0f;
            gravity = 0.6f;
            centreX = 0.0f;
            centreY = 75.0f;
            ActionValue() = 10.5f;
            ActionValue2() = 0.0f;
            return true;
        case 300:
        case 301:
        case 303:
        case 321:
        case 322: ground(); return true;
        case 302:
            ClearVelocity();
            contactState = 0;
            keepMomentum = 0;
            remainingHits = 1;
            CancelReady() = 1;
            return true;
        case 304:
            keepMomentum = 0;
            remainingHits = 2;
            contactState = 0;
            ClearVelocity();
            CancelReady() = 1;
            return true;
        case 305:
            speedY = 0.0f;
            if (speedX < 12.5f) speedX = 12.5f;
            gravity = 0.0f;
            keepMomentum = 0;
            contactState = 0;
            remainingHits = 1;
            return true;
        case 306:
            ActionCounter() = 0;
            contactState = 0;
            remainingHits = 1;
            return true;
        case 307:
        case 309:
            remainingHits = 1;
            contactState = 0;
            CancelReady() = 1;
            return true;
        case 308:
            scale(0.2f);
            gravity = 0.0f;
            remainingHits = 1;
            contactState = 0;
            CancelReady() = 1;
            return true;
        case 320:
            keepMomentum = 0;
            contactState = 0;
            remainingHits = 1;
            return true;
        case 400:
        case 402: knifeGround(); return true;
        case 404:
        case 406: knifeAir(); return true;
        case 408:
            speedX = 12.5f;
            keepMomentum = 0;
            ActionCounter() = 0;
            contactState = 0;
            speedY = 0.0f;
            remainingHits = 3;
            return true;
        case 410:
            contactState = 0;
            ClearVelocity();
            ActionCounter() = 0;
            ActionValue() = 0.0f;
            ActionCounter2() = ActionCounter3() = 0;
            CancelReady() = 1;
            return true;
        case 411:
            contactState = 0;
            ClearVelocity();
            ActionCounter4() = ActionCounter2() = ActionCounter() = 0;
            CancelReady() = 1;
            return true;
        case 412:
            contactState = 0;
            ClearVelocity();
            ActionCounter() = ActionCounter2() = ActionCounter4() = 0;
            return true;
        case 414:
            ActionValue() = 0.0f;
            contactState = 0;
            gravity = 0.0f;
            ActionCounter() = ActionCounter2() = ActionCounter3() = 0;
            CancelReady() = 1;
            scale(0.2f);
            return true;
        case 415:
        case 416:
            gravity = 0.0f;
            contactState = 0;
            ActionCounter() = ActionCounter2() = ActionCounter3() = 0;
            CancelReady() = 1;
            scale(0.2f);
            return true;
        case 418:
            if (speedX < 12.5f) speedX = 12.5f;
            ground();
            return true;
        default: return false;
    }
}

bool Drenna::StartSpecialOrCard() {
    const int16_t id = actionId;
    auto scale = [this](float k) {
        speedX *= k;
        speedY *= k;
    };
    auto rising = [this](uint8_t hits) {
        skillSlot = 0;
        ClearVelocity();
        remainingHits = hits;
        contactState = 0;
        keepMomentum = 0;
        ActionCounter() = 0;
    };
    auto risingAir = [this, &scale](uint8_t hits) {
        scale(0.25f);
        skillSlot = 0;
        remainingHits = hits;
        contactState = 0;
        keepMomentum = 0;
        ActionCounter() = 0;
    };
    auto volleys = [this](uint8_t slot) {
        skillSlot = slot;
        ClearVelocity();
        ActionValue() = 0.0f;
        keepMomentum = 0;
        ActionCounter() = ActionCounter2() = 0;
        contactState = 1;
        CancelReady() = 1;
    };
    auto fan = [this](uint8_t slot) {
        skillSlot = slot;
        contactState = 0;
        ClearVelocity();
        ActionCounter() = ActionCounter2() = ActionCounter4() = 0;
        CancelReady() = 0;
    };
    auto fanAir = [this, &scale](uint8_t slot) {
        gravity = 0.0f;
        contactState = 0;
        ActionCounter() = ActionCounter2() = ActionCounter4() = 0;
        CancelReady() = 0;
        skillSlot = slot;
        scale(0.2f);
    };
    auto step = [this](uint8_t slot) {
        skillSlot = slot;
        contactState = 0;
        ClearVelocity();
        ActionCounter4() = ActionCounter2() = ActionCounter() = 0;
        CancelReady() = 1;
    };
    auto card = [this](int32_t contact) {
        ActionCounter() = ActionCounter2() = 0;
        contactState = contact;
        ClearVelocity();
    };
    switch (id) {
        case 500: rising(4); return true;
        case 501: rising(5); return true;
        case 502: risingAir(4); return true;
        case 503: risingAir(5); return true;
        case 505:
        case 506:
            skillSlot = 4;
            ClearVelocity();
            remainingHits = 0;
            keepMomentum = 0;
            contactState = 1;
            return true;
        case 520:
        case 521: volleys(1); return true;
        case 525:
        case 526: volleys(5); return true;
        case 540:
        case 541: fan(2); return true;
        case 542:
        case 543: fanAir(2); return true;
        case 545:
        case 546: fan(6); return true;
        case 547:
        case 548: fanAir(6); return true;
        case 560:
        case 561: step(3); return true;
        case 565:
        case 566: step(7); return true;
        case 600:
            contactState = 1;
            ClearVelocity();
            return true;
        case 601:
        case 602:
        case 605:
        case 607: card(0); return true;
        case 603:
        case 604:
        case 608:
        case 609: card(1); return true;
        case 606:
        case 656:
        case 710:
        case 711:
            ClearVelocity();
            keepMomentum = 0;
            return true;
        case 707: ClearVelocity(); return true;
        case 708:
            ActionCounter() = 0;
            speedX = 0.0f;
            return true;
        case 720: card(1); return true;
        case 721:
            FlightAngle() = 0.0f;
            ActionCounter() = 0;
            ClearVelocity();
            keepMomentum = 0;
            return true;
        case 722:
        case 730:
            contactState = 0;
            ClearVelocity();
            ActionCounter() = ActionCounter2() = ActionCounter4() = 0;
            return true;
        case 740:
            contactState = 0;
            ClearVelocity();
            ActionCounter() = 0;
            ActionValue() = 0.0f;
            ActionCounter2() = ActionCounter4() = 0;
            return true;
        case 797: StartStoryRunOff(); return true;
        case 798:
            ClearVelocity();
            ActionCounter() = 0;
            return true;
        default: return false;
    }
}

// ---- Card-driven control ------------------------------------------------------------

void Drenna::UpdateCardDrivenControl() {
    if (StepCardDrivenControl()) RunCardScript(hand.front().id);
}

// The level's wait before the next scripted attack; none above level 3.
void Drenna::LevelWait() {
    static constexpr int16_t kWaits[4] = {30, 20, 15, 10};
    if (g_difficulty >= 0 && g_difficulty <= 3) AiTimer() = kWaits[g_difficulty];
}

void Drenna::RunCardScript(int32_t card) {
    int16_t& step = CardScriptStep();
    const bool idle = actionId == kActionStoryStand || actionId == kActionStand;
    const bool opponentUp = opponent && opponent->health > 0;
    if (card >= 0 && card <= 15 && step == 0 && idle) {
        SetAction(770);
        step = 1;
        return;
    }
    if (card >= 0 && card <= 3) {
        if (step == 1 && opponentUp && idle) {
            TurnToOpponent();
            if (RandomInt(100) <= 50) {
                SetAction(710);
            } else {
                SetAction(711);
                scriptedJumpSpeedX = RandomFloat(6) - 3.0f;
                scriptedJumpSpeedY = RandomFloat(3) + 12.0f;
                scriptedJumpGravity = 0.5f;
            }
            step = 2;
            return;
        }
        if (step == 2 && opponentUp && idle) {
            TurnToOpponent();
            if ((facing == 1 && x < 180.0f) || (facing == -1 && x > 1100.0f)) {
                SetAction(kActionStoryWalkForward);
                storedWalkSpeeds[0] = 6.0f;
                AiTimer() = static_cast<int16_t>(RandomInt(60) + 60);
            } else {
                if (RandomInt(100) > 50) {
                    SetAction(kActionStoryWalkForward);
                    storedWalkSpeeds[0] = 6.0f;
                } else {
                    SetAction(kActionStoryWalkBack);
                    storedWalkSpeeds[1] = -6.0f;
                }
                AiTimer() = static_cast<int16_t>(RandomInt(60) + 90);
            }
            return;
        }
        if (actionId == kActionStoryWalkForward || actionId == kActionStoryWalkBack) {
            if (facing == 1 && x > 1220.0f && speedX > 0.0f) facing = -1;
            if (facing == -1 && x < 60.0f && speedX > 0.0f) facing = 1;
            if (AiTimer() <= 0) {
                step = 1;
                SetAction(kActionStoryStand);
            }
        }
        return;
    }
    if (card >= 4 && card <= 7) {
        if (step == 1 && idle) {
            SetAction(720);
            step = 2;
            TurnToOpponent();
            return;
        }
        if (step == 2 && idle) {
            SetAction(721);
            scriptedJumpSpeedX = RandomFloat(6) - 3.0f;
            scriptedJumpSpeedY = RandomFloat(3) + 12.0f;
            step = 3;
            scriptedJumpGravity = 0.5f;
            TurnToOpponent();
            return;
        }
        if (step == 3 && idle) {
            LevelWait();
            step = 4;
        }
        if (step == 4 && idle && AiTimer() <= 0) {
            SetAction(722);
            TurnToOpponent();
            step = 1;
        }
        return;
    }
    if (card >= 8 && card <= 15) {
        if (step == 1 && idle) {
            SetAction(card <= 11 ? 730 : 740);
            step = 2;
            TurnToOpponent();
            return;
        }
        if (step == 2 && idle) {
            LevelWait();
            step = 3;
        }
        if (step == 3 && idle && AiTimer() <= 0) {
            SetAction(722);
            TurnToOpponent();
            step = 1;
        }
        return;
    }
    if (card >= 248 && card <= 255) {
        if (actionId == kActionStoryStand) SetAction(kActionStand);
        UpdateComputerControl();
    }
}

// ---- Story-script commands ------------------------------------------------------------

uint8_t Drenna::RunCharacterScriptCommand(int32_t command) {
    BattleCamera& camera = g_battleCamera;
    auto fix = [](int32_t on, float height) {
        camera.FixCentreX(on, 640.0f);
        camera.FixHeight(on, height);
        camera.FixScale(on, 1.0f);
    };
    switch (command) {
        case 1:
            x = 100.0f;
            ActionCounter() = 640;
            ActionCounter2() = 0;
            fix(1, 640.0f);
            camera.SnapToTarget();
            return 0;
        case 2: {
            // The camera sinks 5 a call to the floor, then rests 60 calls.
            fix(1, static_cast<float>(ActionCounter()));
            ActionCounter() = static_cast<int16_t>(ActionCounter() - 5);
            if (ActionCounter() > 0) return 1;
            ActionCounter() = 0;
            if (ActionCounter2() < 60) ++ActionCounter2();
            return ActionCounter2() < 60 ? 1 : 0;
        }
        case 3: fix(0, 0.0f); return 0;
        case 4: fix(1, 0.0f); return 0;
        case 11:
            fix(1, 0.0f);
            camera.SnapToTarget();
            return 0;
        case 5: StoryStandAtOrigin(); return 0;
        case 6: StoryDropIn(kActionStoryDropIn); return 0;
        case 7:
        case 51: return actionId != kActionStand ? 1 : 0;
        case 8: StoryMarker(); return 0;
        case 9: StoryEnterFromLeft(795); return 0;
        case 50: StoryEnterFromLeft(797); return 0;
        case 101:
            x = 800.0f;
            y = 0.0f;
            SetAction(798);
            return 0;
        case 102:
        case 106:
        case 111:
        case 121: return actionId != kActionStoryStand ? 1 : 0;
        case 103: StartWeatherEffect(2); return 0;
        case 105: StoryEnterFacingOpponent(); return 0;
        case 110: SetAction(kActionStoryLeap); return 0;
        case 113: SetDisplayedWeather(2); return 0;
        case 120:
            facing = 1;
            SetAction(kActionStoryLeap);
            return 0;
        default: return 1;
    }
}

}  // namespace dorna
