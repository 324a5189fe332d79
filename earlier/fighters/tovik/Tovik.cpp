// Tovik's class: construction, the round reset, the head of the per-update
// action step (body centre, the orbiting objects' state, the story ring's
// speeds, the guard flash) with its dispatch, the start values of every
// action, the card-driven story control and his own story-script commands.
#include "earlier/fighters/tovik/Tovik.h"

#include "common/battle/BattleCamera.h"
#include "common/fighters/tovik/TovikReset.h"
#include "earlier/battle/Seams.h"
#include "earlier/fighters/tovik/TovikData.h"
#include "engine/MathUtil.h"

namespace dorna {

using namespace tovik;

namespace {

// Easing toward t by 0.1: from above it stops at t, then from below.
float EaseToward(float v, float t) {
    if (v > t) {
        v -= 0.1f;
        if (v < t) v = t;
    }
    if (v < t) {
        v += 0.1f;
        if (v > t) v = t;
    }
    return v;
}

}  // namespace

Character* CreateTovik(const PlayerSetup& setup) { return new Tovik(setup); }

Tovik::Tovik(const PlayerSetup& setup) : CharacterEx(setup) {
    // Owned through the base's pointer; the Character destructor deletes it.
    objectManager = new CharacterObjectManager<Tovik, TovikObject>(this);
}

void Tovik::ResetForRound() {
    ::tovik::ResetOwnFields(*this);
    CharacterEx::ResetForRound();
}

// ---- Shared steps -----------------------------------------------------------

void Tovik::FaceOpponent() {
    if (!opponent) return;
    if (opponent->x < x) facing = -1;
    if (opponent->x > x) facing = 1;
}

void Tovik::Spawn(int16_t id, float dx, float dy, int8_t layer,
                  std::initializer_list<float> values) {
    SpawnObject(id, Ahead(dx), y + dy, facing, layer, values.size() ? values.begin() : nullptr,
                static_cast<int32_t>(values.size()));
}

// ---- Head of the update -----------------------------------------------------

void Tovik::UpdateOrbit() {
    auto clearAll = [this] {
        orbitLifetime = orbitCommandTimer = orbitCommand = 0;
        orbitAngle = orbitSpin = 0.0f;
    };
    if (orbitLifetime < 1) {
        clearAll();
        return;
    }
    // Another spell card, or the orbit card declared again, removes them.
    if ((actionId >= 600 && actionId != 615) || (actionId == 615 && frameIndex == 0)) clearAll();
    --orbitLifetime;
    --orbitCommandTimer;
    if (health < 1 || (opponent && opponent->health < 1))
        orbitLifetime = orbitCommandTimer = orbitCommand = 0;
    if (IsInHitReaction()) orbitCommandTimer = orbitCommand = 0;
    if (orbitCommandTimer < 1) orbitCommandTimer = orbitCommand = 0;
    if (orbitCommand == 0)
        orbitSpin = EaseToward(orbitSpin, 3.0f);
    else if (In(orbitCommand, 1, 7))
        orbitSpin = EaseToward(orbitSpin, 12.0f);
    else if (orbitCommand == 8)
        orbitSpin = EaseToward(orbitSpin, 0.5f);
    // RandomInt(4) may give its top value 4: mode 6, which no object
    // answers, then holds until the command's time runs out.
    if (In(orbitCommand, 1, 7) && orbitCommandTimer % 5 == 0 && orbitCommand == 1 &&
        orbitCommandTimer > 0)
        orbitCommand = static_cast<int16_t>(RandomInt(4) + 2);
    orbitAngle -= orbitSpin;
}

void Tovik::UpdateStoryRing() {
    if (actionId != 720) return;
    float& angle = ActionValue();
    float& speed = ActionValue4();
    switch (sequenceIndex) {
        case 1:
            FlightAngle() = std::min(FlightAngle() + 4.0f, 120.0f);  // the ring's radius
            speed = EaseToward(speed, 3.0f);
            break;
        case 2:
        case 3:
        case 4:
        case 5: speed = EaseToward(speed, 3.0f); break;
        case 6:
            if (speed > 12.0f) {
                speed -= 0.1f;
                if (speed <= 11.0f) speed = 11.0f;
            } else if (speed < 12.0f) {
                speed += 0.1f;
                if (speed >= 11.0f) speed = 11.0f;
            }
            break;
        case 7: speed = EaseToward(speed, 0.5f); break;
        default: return;
    }
    angle += speed;
}

void Tovik::Update() {
    storedSpriteOffsets[0] = 0;
    storedSpriteOffsets[1] = 106;
    UpdateOrbit();
    UpdateStoryRing();
    ShowGuardFlash();
    StepAction([this] {
        return UpdateMovement() || UpdateNormal() || UpdateSpecial() || UpdateSpellCard() ||
               UpdateStoryAction();
    });
}

// ---- Start values -----------------------------------------------------------

void Tovik::StartAction() {
    if (StartMovementOrNormal() || StartSpecialOrCard()) return;
    StartCommonAction();
}

bool Tovik::StartMovementOrNormal() {
    const int16_t id = actionId;
    auto scaleSpeeds = [this] {
        gravity = 0.0f;
        speedX *= 0.2f;
        speedY *= 0.2f;
    };
    auto shots = [this] {  // 400's start
        contactState = 0;
        ClearVelocity();
        ActionCounter4() = ActionCounter2() = ActionCounter() = 0;
        CancelReady() = 1;
    };
    auto airShots = [&] {  // 404's start
        scaleSpeeds();
        contactState = 0;
        ActionCounter() = ActionCounter2() = ActionCounter4() = 0;
        CancelReady() = 1;
    };
    auto order = [this](bool air) {
        if (air) {
            gravity = 0.0f;
            speedX *= 0.2f;
            speedY *= 0.2f;
        }
        contactState = 0;
        if (!air) ClearVelocity();
        ActionCounter() = ActionCounter2() = ActionCounter4() = 0;
        orbitCommandTimer = 0;
        orbitCommand = 0;
    };
    if (StartButtonANormal() || StartDashAttack()) return true;
    switch (id) {
        case kActionWalkForward: speedX = 6.0f; return true;
        case kActionWalkBack: speedX = -5.0f; return true;
        case 214:
            ResetParameters();
            speedX = 0.0f;
            ActionCounter4() = 0;
            speedY = 0.0f;
            gravity = 0.6f;
            centreX = 0.0f;
            centreY = 95.0f;
            ActionValue() = 12.0f;  // the flight speed
            ActionValue2() = 0.0f;
            return true;
        case 309:
            remainingHits = 1;
            contactState = 0;
            CancelReady() = 1;
            ClearVelocity();
            return true;
        case 310:
            gravity = 0.5f;
            ActionCounter() = 0;
            contactState = 0;
            remainingHits = 1;
            return true;
        case 400:
        case 401:
        case 402:
        case 411: shots(); return true;
        case 404:
        case 406:
        case 415: airShots(); return true;
        case 409:
            gravity = 0.35f;
            keepMomentum = 0;
            ActionCounter() = 0;
            contactState = 0;
            remainingHits = 1;
            return true;
        case 410:
        case 412:
            contactState = 0;
            ClearVelocity();
            ActionCounter() = ActionCounter2() = ActionCounter4() = ActionCounter5() = 0;
            if (id == 410) CancelReady() = 1;
            return true;
        case 414:
            scaleSpeeds();
            contactState = 0;
            ActionCounter() = ActionCounter2() = ActionCounter4() = ActionCounter5() = 0;
            CancelReady() = 1;
            return true;
        case 416:
            contactState = 0;
            ActionCounter5() = 0;
            remainingHits = 1;
            return true;
        case 420:
        case 421: order(false); return true;
        case 422: order(true); return true;
        case 430:
        case 431:
            order(false);
            ActionCounter5() = 0;
            return true;
        case 432:
            order(true);
            ActionCounter5() = 0;
            return true;
        default: return false;
    }
}

bool Tovik::StartSpecialOrCard() {
    const int16_t id = actionId;
    auto clearForSpecial = [this](int8_t slot) {
        skillSlot = slot;
        ClearVelocity();
    };
    auto lobbed = [this](int8_t slot) {  // 540's start
        skillSlot = slot;
        contactState = 0;
        ClearVelocity();
        ActionCounter() = ActionCounter2() = ActionCounter4() = ActionCounter5() = 0;
        CancelReady() = 0;
    };
    auto asShots = [this](int8_t slot, bool air) {
        skillSlot = slot;
        contactState = 0;
        if (air) {
            gravity = 0.0f;
            speedX *= 0.2f;
            speedY *= 0.2f;
        } else {
            ClearVelocity();
        }
        ActionCounter() = ActionCounter2() = ActionCounter4() = 0;
        CancelReady() = 1;
    };
    switch (id) {
        case 500:
            clearForSpecial(0);
            gravity = 0.55f;
            contactState = 0;
            keepMomentum = 0;
            ActionCounter() = 0;
            remainingHits = 1;
            return true;
        case 504:
            clearForSpecial(0);
            speedX = 10.0f;
            speedY = 10.0f;
            keepMomentum = 0;
            ActionCounter() = 0;
            remainingHits = 1;
            gravity = 0.55f;
            contactState = 1;
            return true;
        case 505:
        case 506:
            clearForSpecial(4);
            keepMomentum = 0;
            ActionCounter() = 0;
            remainingHits = 1;
            contactState = 1;
            return true;
        case 510:
        case 512:
            clearForSpecial(8);
            ActionValue() = 0.0f;
            remainingHits = 0;
            contactState = 0;
            keepMomentum = 0;
            return true;
        case 520:
        case 521:
            clearForSpecial(1);
            remainingHits = 99;
            contactState = 0;
            keepMomentum = 0;
            ActionCounter() = 0;
            return true;
        case 525:
        case 526:
        case 530:
        case 531:
            clearForSpecial(id >= 530 ? 9 : 5);
            remainingHits = 0;
            contactState = 0;
            keepMomentum = 0;
            ActionCounter() = 0;
            return true;
        case 540:
        case 541: lobbed(2); return true;
        case 545: lobbed(6); return true;
        case 550:
        case 551: lobbed(10); return true;
        case 542:
        case 547:
            contactState = 0;
            CancelReady() = 0;
            skillSlot = id == 542 ? 2 : 6;
            remainingHits = 1;
            return true;
        case 560:
        case 561: asShots(3, false); return true;
        case 562:
        case 563: asShots(3, true); return true;
        case 565:
        case 566: asShots(7, false); return true;
        case 567:
        case 568: asShots(7, true); return true;
        case 570:
        case 571: asShots(11, false); return true;
        case 572:
        case 573: asShots(11, true); return true;
        case 599:
            contactState = 1;
            ClearVelocity();
            ActionCounter() = ActionCounter2() = ActionCounter4() = ActionCounter5() = 0;
            return true;
        case 600:
        case 601:
        case 602:
        case 603:
        case 608:
        case 610:
        case 611:
        case 658:
            ActionCounter() = ActionCounter2() = 0;
            contactState = 1;
            ClearVelocity();
            if (id == 603 && !HasLanded()) Spawn(853, 0.0f, 0.0f, -1, {0.0f, 0.0f, 10.0f});
            return true;
        case 605:
            ActionCounter() = 0;
            contactState = 0;
            remainingHits = 6;
            ClearVelocity();
            ActionCounter2() = ActionCounter3() = 0;
            return true;
        case 606:
            ClearVelocity();
            remainingHits = 99;
            contactState = 0;
            keepMomentum = 0;
            ActionCounter() = 0;
            return true;
        case 607:
            ClearVelocity();
            keepMomentum = 0;
            ActionCounter() = 0;
            return true;
        case 612:
        case 615:
            contactState = 1;
            ClearVelocity();
            ActionCounter5() = ActionCounter4() = ActionCounter2() = ActionCounter() = 0;
            CancelReady() = 1;
            return true;
        case 613:
            contactState = 0;
            CancelReady() = 1;
            return true;
        case 619:
        case 730:
        case 732:
            ActionCounter() = ActionCounter2() = 0;
            ClearVelocity();
            return true;
        case 707:
        case 720:
        case 722: ClearVelocity(); return true;
        case 708:
            ClearVelocity();
            ActionCounter() = 0;
            return true;
        case 710:
        case 711:
            ClearVelocity();
            TurnToOpponent();
            return true;
        case 721:
            ClearVelocity();
            ActionCounter2() = ActionCounter5() = ActionCounter4() = 0;
            return true;
        case 731:
        case 733:
            ActionCounter() = 0;
            ActionValue() = 0.0f;
            ActionCounter2() = 0;
            ClearVelocity();
            return true;
        case 797:
            PlayCharacterSe(5);
            ActionCounter() = 0;
            return true;
        case 798:
            PlayCharacterSe(5);
            ClearVelocity();
            speedX = 15.0f;
            ActionCounter() = 0;
            speedY = 0.0f;
            gravity = 0.5f;
            return true;
        default: return false;
    }
}

// ---- Card-driven control ----------------------------------------------------

void Tovik::UpdateCardDrivenControl() {
    --AiTimer();
    commandBits = xCommandBits = 0;
    stickX = stickY = 0;
    for (int32_t& b : buttons) b = 0;
    if (IsInHitReaction()) AiMode2() = CardScriptStep() = AiPlan() = AiTimer() = AiMode() = 0;
    if (actionId <= 199) AiMode2() = AiMode() = 0;
    if (hand.empty()) return;
    RunCardScript(hand.front().id);
}

void Tovik::RunCardScript(int32_t card) {
    int16_t& step = CardScriptStep();
    const bool idle = actionId == 700 || actionId == kActionStand;
    const bool alive = opponent && opponent->health > 0;
    auto jumpAway = [this, &step] {
        TurnToOpponent();
        scriptedJumpSpeedX = -static_cast<float>(RandomInt(10)) - 10.0f;
        scriptedJumpSpeedY = 12.0f;
        scriptedJumpGravity = 0.5f;
        SetAction(703);
        step = 2;
    };
    auto jumpToCentre = [this, &step](uint32_t spread, float base) {
        facing = x > 640.0f ? -1 : 1;
        scriptedJumpSpeedX = static_cast<float>(RandomInt(spread)) + base;
        scriptedJumpSpeedY = 12.5f;
        scriptedJumpGravity = 0.4f;
        SetAction(702);
        step = 2;
    };
    auto gust = [this, &step] {
        TurnToOpponent();
        SetAction(RandomInt(100) < 50 ? 730 : 732);
        step = 3;
    };
    if (In(card, 0, 3)) {
        if (step == 0 && idle) {
            SetAction(770);
            step = 1;
            return;
        }
        if (step == 1 && alive && idle) {
            jumpAway();
            return;
        }
        if (step == 2) {
            if (!alive) {
                step = 1;
            } else if (idle) {
                SetAction(710);
                step = 3;
                if (RandomInt(100) < 50) step = 4;
                return;
            }
        }
        if (step == 3 && alive && idle) {
            jumpToCentre(10, 10.0f);
            return;
        }
        if (step == 4 && alive && idle) {
            SetAction(711);
            step = 3;
        }
        return;
    }
    if (In(card, 4, 7)) {
        if (step == 0 && idle) {
            SetAction(770);
            step = 1;
            return;
        }
        // Every later step waits on the ring action; a guard or anything
        // else that ended it leaves him idle with nothing to wait for: the
        // ring starts again.
        if (step >= 2 && idle) step = 1;
        if (step == 1 && idle) {
            TurnToOpponent();
            SetAction(720);
            step = 2;
            return;
        }
        const bool ring = actionId == 720;
        if (step == 2 && ring && sequenceIndex == 4) {
            step = 3;
            return;
        }
        if (step == 3 && ring && sequenceIndex == 4 && AiTimer() <= 0) {
            step = static_cast<int16_t>(4 + RandomInt(3));
            SelectSequence(step + 1);
            AiTimer() = step == 4 ? 80 : step == 5 ? 150 : 240;
        }
        for (int16_t s = 4; s <= 6; ++s) {
            if (step == s && ring && sequenceIndex == s + 1 && AiTimer() <= 0) {
                step = 7;
                SelectSequence(4);
                AiTimer() = 80;
            }
        }
        if (step == 7 && ring && sequenceIndex == 4 && AiTimer() <= 0) {
            step = 3;
            SelectSequence(2);
            AiTimer() = 30;
        }
        return;
    }
    if (In(card, 8, 11)) {
        if (step == 0 && idle) {
            SetAction(770);
            step = 1;
            return;
        }
        if (step == 1 && alive && idle) {
            jumpAway();
            return;
        }
        if (step == 2) {
            if (!alive) {
                step = 1;
            } else if (idle) {
                gust();
                return;
            }
        }
        if (step == 3 && alive && idle) {
            jumpToCentre(5, 5.0f);
            return;
        }
        if (step == 4 && alive && idle) gust();
        return;
    }
    if (In(card, 248, 255)) {
        if (actionId == 700) SetAction(kActionStand);
        UpdateComputerControl();
    }
}

// ---- Story-script commands --------------------------------------------------

uint8_t Tovik::RunCharacterScriptCommand(int32_t command) {
    BattleCamera& camera = g_battleCamera;
    auto fix = [](uint8_t on) {
        camera.FixCentreX(on, 640.0f);
        camera.FixHeight(on, 0.0f);
        camera.FixScale(on, 1.0f);
    };
    switch (command) {
        case 1:
            ActionCounter() = 640;
            x = 100.0f;
            ActionCounter2() = 0;
            [[fallthrough]];
        case 2:
        case 11:
            fix(1);
            camera.SnapToTarget();
            return 0;
        case 3: fix(0); return 0;
        case 4: fix(1); return 0;
        case 5: StoryStandAtOrigin(); return 0;
        case 6: StoryDropIn(790); return 0;
        case 7:
        case 51: return actionId != kActionStand ? 1 : 0;
        case 8: StoryMarker(); return 0;
        case 9: StoryEnterFromLeft(795); return 0;
        case 50: StoryEnterFromLeft(797); return 0;
        case 101: StoryPlaceAtRight(798); return 0;
        case 102:
        case 106:
        case 111:
        case 121: return actionId != 700 ? 1 : 0;
        case 103: StartWeatherEffect(1); return 0;
        case 105: StoryEnterFacingOpponent(); return 0;
        case 107: ActionCounter3() = 1; return 0;
        case 110: SetAction(796); return 0;
        case 113: SetDisplayedWeather(1); return 0;
        case 120:
            facing = 1;
            SetAction(796);
            return 0;
        default: return 1;
    }
}

}  // namespace dorna
