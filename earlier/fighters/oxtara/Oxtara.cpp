// Oxtara's class: construction, the shared notation of her actions, the
// head of the per-update action step with its dispatch, the card-driven
// story control and her story-script commands.
#include "earlier/fighters/oxtara/Oxtara.h"

#include <algorithm>

#include "common/battle/BattleCamera.h"
#include "common/fighters/oxtara/OxtaraSteps.h"
#include "earlier/battle/ActionIds.h"
#include "earlier/battle/FighterContent.h"
#include "earlier/battle/Seams.h"
#include "engine/MathUtil.h"

namespace dorna {

namespace {

constexpr int16_t kGuardEffect = 998;

}  // namespace

Character* CreateOxtara(const PlayerSetup& setup) { return new Oxtara(setup); }

int32_t OxtaraDifficulty() { return std::clamp<int32_t>(g_difficulty, 0, 3); }

Oxtara::Oxtara(const PlayerSetup& setup) : CharacterEx(setup) {
    // Owned through the base's pointer; the Character destructor deletes it.
    objectManager = new CharacterObjectManager<Oxtara, OxtaraObject>(this);
}

// ---- Shared notation --------------------------------------------------------

void Oxtara::Spawn(int16_t id, float dx, float dy, std::initializer_list<float> values,
                   int8_t layer, int8_t f) {
    SpawnObject(id, Ahead(dx), y + dy, f != 0 ? f : facing, layer,
                values.size() ? values.begin() : nullptr, static_cast<int32_t>(values.size()));
}

void Oxtara::SpawnAt(int16_t id, float sx, float sy, std::initializer_list<float> values,
                     int8_t layer) {
    SpawnObject(id, sx, sy, facing, layer, values.size() ? values.begin() : nullptr,
                static_cast<int32_t>(values.size()));
}

float Oxtara::Aim() const {
    if (!opponent) return 0.0f;
    return -Atan2Deg(opponent->y - y, (opponent->x - x) * static_cast<float>(facing));
}

bool Oxtara::Lands() {
    if (!HasLanded()) return false;
    Land();
    ClearVelocity();
    return true;
}

bool Oxtara::HoldCheck(int16_t f, float ex, float ey) {
    if (!Frame(0, f) || !ChargeHeld()) return false;
    Effect(62, ex, ey);
    NextSequence();
    return true;
}

void Oxtara::TrailSparks(int8_t f) {
    if (actionTicks % 5 != 0) return;
    const float up = static_cast<float>(RandomUInt32() % 200);
    const float back = static_cast<float>(RandomUInt32() % 100);
    SpawnEffect(124, x + 50.0f - back, y + up, f, 1);
}

void Oxtara::Declare(float dx, float dy) {
    timeStopRequest = 40;
    PlaySystemSe(23);
    Effect(115, dx, dy);
    UseHandCard(0, 0, 60);
    AdvanceWeatherForecast();
}

// ---- Head of the update -----------------------------------------------------

// One guard effect until that effect's animation has ended.
void Oxtara::GuardEffect() {
    float dx = 0.0f, dy = 0.0f;
    if (GuardEffectShown() != 0 || !oxtara_steps::GuardFlashPlace(actionId, dx, dy)) return;
    GuardEffectShown() = 1;
    SpawnObject(kGuardEffect, Ahead(dx), y + dy, facing, 1, nullptr, 0);
}

void Oxtara::Update() {
    // The body centre the common spinning reactions turn her about.
    storedSpriteOffsets[0] = 0;
    storedSpriteOffsets[1] = 76;
    GuardEffect();
    StepAction([this] {
        return UpdateMovement() || UpdateNormal() || UpdateSpecial() || UpdateSpellCard() ||
               UpdateStoryActionOwn();
    });
}

void Oxtara::StartAction() {
    if (StartMovement() || StartNormalAction() || StartSpecialAction() || StartSpellCard() ||
        StartStoryActionOwn())
        return;
    StartCommonAction();
}

// ---- Card-driven control ----------------------------------------------------

void Oxtara::StoryHop() {
    TurnToOpponent();
    scriptedJumpSpeedX = 15.0f - RandomFloat(30);
    scriptedJumpSpeedY = RandomFloat(4) + 15.0f;
    scriptedJumpGravity = 0.75f;
    SetAction(701);
}

// The front card picks the pattern; the phase keeps its place across cards.
void Oxtara::UpdateCardDrivenControl() {
    const bool hasCard = StepCardDrivenControl();
    // Her rules clear the first pattern word with the choice.
    if (actionId <= kActionLastGuard) AiPlan() = 0;
    if (!hasCard) return;
    const uint16_t card = hand.front().id;
    const bool idle = actionId == kOxtaraStoryIdle || actionId == kActionStand;
    const bool opponentUp = opponent && opponent->health > 0;
    int16_t& phase = PatternPhase();
    if (card <= 3) {
        if (phase == 0 && idle) {
            SetAction(770);
            phase = 1;
        } else if (phase == 1 && opponentUp && idle) {
            StoryHop();
            phase = 2;
        } else if (phase == 2 && !opponentUp) {
            phase = 1;
        } else if (phase == 2 && idle) {
            TurnToOpponent();
            SetAction(710);
            phase = 1;
        }
    } else if (card <= 7) {
        if (phase == 0 && idle) {
            SetAction(770);
            phase = 1;
        } else if (phase == 1 && idle) {
            TurnToOpponent();
            SetAction(720);
            phase = 3;
        } else if (phase == 2 && opponentUp && idle) {
            StoryHop();
            phase = 3;
        } else if (phase == 3 && idle) {
            TurnToOpponent();
            SetAction(721);
            phase = 1;
        }
    } else if (card <= 11) {
        if (phase == 0 && idle) {
            SetAction(770);
            phase = 1;
        } else if (phase == 1) {
            TurnToOpponent();
            if (idle) SetAction(RandomInt(100) <= 50 ? 731 : 730);
        }
    } else if (card <= 15) {
        if (phase == 0 && idle) {
            SetAction(740);
            phase = 1;
        }
    } else if (card >= 248 && card <= 255) {
        if (actionId == kOxtaraStoryIdle) SetAction(kActionStand);
        UpdateComputerControl();
    }
}

// ---- Story-script commands ----------------------------------------------------

// A command answers 0 when it is done, 1 while its wait goes on and for an
// unknown number.
uint8_t Oxtara::RunCharacterScriptCommand(int32_t command) {
    BattleCamera& camera = g_battleCamera;
    auto fix = [](uint8_t on, float height) {
        camera.FixCentreX(on, 640.0f);
        camera.FixHeight(on, height);
        camera.FixScale(on, 1.0f);
    };
    switch (command) {
        case 1:
            ActionCounter1() = 640;
            ActionCounter2() = 0;
            fix(1, 640.0f);
            camera.SnapToTarget();
            return 0;
        case 2:
            // The camera sinks from 640 by 5 a call, then holds 60 calls.
            fix(1, static_cast<float>(ActionCounter1()));
            ActionCounter1() = static_cast<int16_t>(ActionCounter1() - 5);
            if (ActionCounter1() > 0) return 1;
            ActionCounter1() = 0;
            ++ActionCounter2();
            return ActionCounter2() < 60 ? 1 : 0;
        case 3: fix(0, 0.0f); return 0;
        case 4: fix(1, 0.0f); return 0;
        case 11:
            fix(1, 0.0f);
            camera.SnapToTarget();
            return 0;
        case 5: StoryStandAtOrigin(); return 0;
        case 6: StoryDropIn(790); return 0;
        case 7:
        case 51: return actionId != kActionStand ? 1 : 0;
        case 102:
        case 106:
        case 111: return actionId != kOxtaraStoryIdle ? 1 : 0;
        case 8: StoryMarker(); return 0;
        case 9:
            x = 100.0f;
            y = 2.0f;
            facing = 1;
            Launch(6.0f, 15.0f, 0.5f);
            SetAction(797);
            return 0;
        case 50:
            x = 70.0f;
            y = 240.0f;
            SetAction(797);
            return 0;
        case 101: StoryPlaceAtRight(798); return 0;
        case 103: StartWeatherEffect(6); return 0;
        case 113: SetDisplayedWeather(6); return 0;
        case 105: StoryEnterFacingOpponent(); return 0;
        case 110: SetAction(796); return 0;
        default: return 1;
    }
}

}  // namespace dorna
