// Morvel's class: construction, the round reset, the head of the per-update
// action step with its dispatch, the shared notation of its actions, the
// card-driven story control and its story-script commands.
#include "earlier/fighters/morvel/Morvel.h"

#include <algorithm>

#include "common/Music.h"
#include "common/battle/BattleCamera.h"
#include "common/battle/Saturate.h"
#include "earlier/battle/ActionIds.h"
#include "earlier/battle/CharacterSetup.h"
#include "earlier/battle/FighterWorldSeam.h"
#include "earlier/battle/Seams.h"
#include "engine/MathUtil.h"

namespace dorna {

using morvel::Roll;

int32_t morvel::Difficulty() { return std::clamp<int32_t>(g_difficulty, 0, 3); }

bool morvel::OnStage(uint8_t stage) {
    const uint8_t* current = g_fighterWorldSeam.currentStageId;
    return current && *current == stage;
}

Character* CreateMorvel(const PlayerSetup& setup) { return new Morvel(setup); }

Morvel::Morvel(const PlayerSetup& setup) : CharacterEx(setup) {
    // Owned through the base's pointer; the Character destructor deletes it.
    objectManager = new CharacterObjectManager<Morvel, MorvelObject>(this);
}

// Empty pillar slots read (0, 0) after the reset, not the free mark -1: a
// shot near the stage's lower-left corner bursts on them.
void Morvel::ResetForRound() {
    CharacterEx::ResetForRound();
    shadowOffset = -6.0f;
    std::fill(std::begin(columnHeights), std::end(columnHeights), 0.0f);
    std::fill(std::begin(pillarX), std::end(pillarX), 0.0f);
    std::fill(std::begin(pillarY), std::end(pillarY), 0.0f);
    nextPillarIndex = 0.0f;
    stageShift = 0.0f;
    columnsRaised = 0;
    storyPhase = 0;
    satelliteTimer = 0;
    satelliteCommand = 0;
    satelliteCount = 0;
    keystoneTimer = 0;
    cardControlTicks = 0;
}

// ---- Shared notation --------------------------------------------------------

void Morvel::EffectPair() {
    SpawnEffect(127, x, y, facing, -1);
    SpawnEffect(127, x, y, static_cast<int8_t>(-facing), -1);
}

float Morvel::ShardFan(int n, float dx, float dy, float step, float speed, float seq) {
    float a = 0.0f;
    for (int k = 0; k < n; ++k) {
        a = Roll(30) + step * static_cast<float>(k);
        Spawn(848, dx, dy, {a, speed, seq}, morvel::LayerByAngle(a));
    }
    return a;
}

void Morvel::ShardRing() {
    for (int k = 0; k < 8; ++k) {
        const float a = Roll(30) + 45.0f * static_cast<float>(k);
        SpawnAt(848, x, y, {a, 20.0f, 1.0f}, morvel::LayerByAngle(a));
    }
}

float Morvel::Aim(float lo, float hi) const {
    float a = 0.0f;
    if (opponent) a = -Atan2Deg(opponent->y - y, (opponent->x - x) * static_cast<float>(facing));
    return std::clamp(a, lo, hi);
}

void Morvel::CardStart(float dx, float dy) {
    timeStopRequest = 40;
    PlaySystemSe(23);
    Effect(115, dx, dy, facing);
    UseHandCard(0, 0, 60);
    AdvanceWeatherForecast();
}

void Morvel::ControlRestart() {
    RestoreHealth();
    ControlCount() = 0;
    ControlStep() = 1;
    ControlWord1() = 0;
    ControlTimer() = 0;
    ControlWord0() = 0;
    PlaySystemSe(23);
}

void Morvel::ColumnRow(int16_t id, bool force) {
    if (columnsRaised != 0 && !force) return;
    for (int k = 0; k < morvel::kColumns; ++k)
        SpawnAt(id, 80.0f + morvel::kColumnWidth * static_cast<float>(k), 0.0f,
                {0.0f, 0.0f, static_cast<float>(k)}, -1, 1);
    columnsRaised = 1;
}

bool Morvel::Lands() {
    if (!HasLanded()) return false;
    Ground();
    SetAction(kActionLand);
    return true;
}

void Morvel::Decay(float f) {
    if (!keepMomentum) return;
    speedX -= f;
    if (speedX < 0.0f) {
        speedX = 0.0f;
        keepMomentum = 0;
    }
}

// ---- Head of the update -----------------------------------------------------

void Morvel::Prologue() {
    storedSpriteOffsets[0] = 0;
    storedSpriteOffsets[1] = 95;
    satelliteCommand = 0;
    if (satelliteTimer > 0) --satelliteTimer;
    if (keystoneTimer > 0) {
        --keystoneTimer;
        damageFactors[0] = 0.0f;
        defenceFactor *= 0.75f;
        guardDisabled = 1;
    }
    const int32_t foeHealth = opponent ? opponent->health : 0;
    if (IsInHitReaction() || satelliteCount < 1 || foeHealth < 1) satelliteTimer = 0;
    const bool otherSpell =
        actionId >= 600 && actionId <= 689 && !(actionId == 606 && sequenceIndex >= 1);
    if (health < 1 || foeHealth < 1 || otherSpell) keystoneTimer = 0;
    const int32_t card = FrontCard();
    if (health < 1 && controlMode == kControlStoryCards && actionId >= 70 && actionId <= 149) {
        if (card >= 0 && (card < 16 || card > 247)) SetDisplayedWeather(kNoWeather);
        columnsRaised = 0;
    }
    if (controlMode == kControlStoryCards && hand.size() == 1 && storyPhase == 0 && health < 1 &&
        card >= 16 && card <= 19) {
        storyPhase = 1;
        SpawnAt(997, x, y + 100.0f, {0.0f, 0.0f, 0.0f});
        SetBgmVolume(2000, 0);
    }
    ShowGuardFlash();
}

void Morvel::Update() {
    Prologue();
    StepAction([this] {
        return UpdateMovement() || UpdateNormal() || UpdateSpecial() || UpdateSpellCard() ||
               UpdateStoryActionOwn();
    });
}

void Morvel::StartAction() {
    if (actionId == morvel::kStoryIdle) return;
    if (StartMovement() || StartNormalAction() || StartSpecialAction() || StartSpellCard() ||
        StartStoryActionOwn())
        return;
    StartCommonAction();
}

// ---- Card-driven control ----------------------------------------------------

void Morvel::UpdateCardDrivenControl() {
    const bool hasCard = StepCardDrivenControl();
    if (opponent && opponent->health <= 0) return;
    if (actionId >= 50 && actionId <= 199) ControlStep() = ControlCount() = 0;
    if (!hasCard) return;
    const int32_t card = hand.front().id;
    const bool idle = actionId == morvel::kStoryIdle || actionId == kActionStand;
    int16_t& step = ControlStep();
    // The declaration restarts from standing too: a hit reaction leaves the
    // fighter standing (0), where a declaration waiting for 700 alone
    // would never come.
    auto declare = [this, &step, idle] {
        if (step == 0 && idle) {
            SetAction(770);
            step = 1;
            return true;
        }
        return false;
    };
    if (card <= 3) {
        if (declare()) return;
        if (step == 1 && idle) {
            TurnToOpponent();
            step = 2;
            SetAction(710);
        } else if (step == 2 && idle) {
            TurnToOpponent();
            const float s = x <= 640.0f ? facing : -facing;
            scriptedJumpSpeedX = s * Roll(12);
            scriptedJumpSpeedY = 12.0f + Roll(4);
            scriptedJumpGravity = 0.35f;
            SetAction(701);
            step = 1;
        }
    } else if (card <= 7) {
        if (declare()) return;
        if (step == 1 && idle) SetAction(720);
    } else if (card <= 11) {
        if (declare()) return;
        if (step != 1) return;
        static constexpr int32_t kPeriods[4] = {120, 80, 60, 50};
        if (cardControlTicks % kPeriods[morvel::Difficulty()] == 0) {
            const float angle = 70.0f + Roll(40);
            SpawnAt(920, Roll(1000) + 120.0f, 900.0f, {angle, 6.0f, 9.0f});
        }
        if (idle)
            SetAction(731);
        else
            cardControlTicks = cardControlTicks < INT32_MAX ? cardControlTicks + 1 : 0;
    } else if (card <= 15) {
        if (declare()) return;
        if (step == 1 && idle) {
            SetAction(740);
            step = 2;
        } else if (step == 2 && idle) {
            TurnToOpponent();
            scriptedJumpSpeedX = 5.0f + Roll(8);
            scriptedJumpSpeedY = 12.0f + Roll(4);
            scriptedJumpGravity = 0.5f;
            SetAction(701);
            step = 1;
        }
    } else if (card <= 19) {
        if (idle) {
            SetAction(771);
            return;
        }
        if (actionId != 750 || sequenceIndex != 1) return;
        static constexpr int16_t kThresholds[3] = {7500, 5000, 2500};
        const int16_t pending = CounterD();
        if (pending >= 1 && pending <= 3 && health <= kThresholds[pending - 1]) {
            ValueE() = 2.0f;
            Spawn(940, 30.0f, 120.0f, {0.0f, 0.0f, 18.0f});
            step = 1;
            CounterD() = static_cast<int16_t>(pending + 1);
            meleeInvulnerable = bulletInvulnerable = ControlTimer() = 180;
        }
        PatternMachine();
    } else if (card >= 248 && card <= 255) {
        if (actionId == morvel::kStoryIdle) SetAction(kActionStand);
        UpdateComputerControl();
    }
}

void Morvel::Switch(int16_t step, int16_t pattern, int16_t timer) {
    ControlStep() = step;
    CounterE() = pattern;
    ControlTimer() = timer;
    CounterB() = 0;
}

// The boss's attack patterns: the weapon 940 reads the pattern in CounterE
// and fires it once each time CounterB is cleared.
void Morvel::PatternMachine() {
    const bool out = ControlTimer() <= 0;
    int16_t& count = ControlCount();
    switch (ControlStep()) {
        case 0:
            CounterE() = 0;
            ControlTimer() = 240;
            return;
        case 1:
            CounterE() = 1;
            if (!out) return;
            if (health >= 7500) {
                Switch(2, 2, 120);
            } else if (health >= 5000) {
                count = count == 0 ? 1 : 0;
                if (count == 1)
                    Switch(2, 2, 120);
                else
                    Switch(3, 3, 60);
            } else if (health >= 2500) {
                if (ControlFlag() == 0) {
                    ControlFlag() = 1;
                    count = 1;
                    Switch(4, 4, 180);
                } else if (count % 3 == 0) {
                    count = SaturateToInt16(count + 1);
                    Switch(4, 4, 180);
                } else {
                    const bool two = Roll(100) < 50.0f;
                    count = SaturateToInt16(count + 1);
                    Switch(two ? 2 : 3, two ? 2 : 3, 240);
                }
            } else {
                Switch(7, 4, morvel::Difficulty() == 0 ? 120 : 60);
            }
            return;
        case 2:
        case 3:
            CounterE() = ControlStep();
            if (out) Switch(6, 0, 60);
            return;
        case 4:
            CounterE() = 4;
            if (out) Switch(5, 5, 180);
            return;
        case 5:
            CounterE() = 5;
            if (out) Switch(6, 0, 60);
            return;
        case 6:
            CounterE() = 0;
            if (out) Switch(1, 1, 120);
            return;
        case 7:
            CounterE() = 4;
            if (out) Switch(8, 6, 60);
            return;
        case 8:
            CounterE() = 5;
            if (out) Switch(1, 0, 30);
            return;
        default: return;
    }
}

// ---- Story-script commands ----------------------------------------------------

// A command answers 0 when it is done, 1 while its wait goes on and for an
// unknown number.
uint8_t Morvel::RunCharacterScriptCommand(int32_t command) {
    BattleCamera& camera = g_battleCamera;
    auto fix = [](uint8_t on, float height) {
        camera.FixCentreX(on, 640.0f);
        camera.FixHeight(on, height);
        camera.FixScale(on, 1.0f);
    };
    switch (command) {
        case 1:
            x = 100.0f;
            CounterA() = 640;
            CounterB() = 0;
            fix(1, 640.0f);
            camera.SnapToTarget();
            return 0;
        case 2:
            fix(1, static_cast<float>(CounterA()));
            CounterA() = static_cast<int16_t>(CounterA() - 5);
            if (CounterA() <= 0) {
                CounterA() = 0;
                CounterB() = SaturateToInt16(CounterB() + 1);
            }
            return CounterB() < 60 ? 1 : 0;
        case 3: fix(0, 0.0f); return 0;
        case 4: fix(1, 0.0f); return 0;
        case 5: StoryStandAtOrigin(); return 0;
        case 6: StoryDropIn(790); return 0;
        case 7:
        case 51: return actionId != kActionStand ? 1 : 0;
        case 8: StoryMarker(); return 0;
        case 9:
            x = 100.0f;
            y = 2.0f;
            facing = 1;
            speedX = 6.0f;
            speedY = 15.0f;
            gravity = 0.5f;
            SetAction(797);
            return 0;
        case 11:
            fix(1, 0.0f);
            camera.SnapToTarget();
            return 0;
        case 50:
            x = 480.0f;
            y = 960.0f;
            SetAction(797);
            return 0;
        case 101:
            x = 800.0f;
            y = 960.0f;
            SetAction(798);
            return 0;
        case 102:
        case 106:
        case 111:
        case 136:
        case 138: return actionId != morvel::kStoryIdle ? 1 : 0;
        case 103: StartWeatherEffect(14); return 0;
        case 105: StoryEnterFacingOpponent(); return 0;
        case 110: SetAction(796); return 0;
        case 113: SetDisplayedWeather(14); return 0;
        case 130:
            CounterA() = 180;
            CounterB() = 0;
            fix(1, 180.0f);
            camera.SnapToTarget();
            return 0;
        case 131:
            camera.FixCentreX(1, 640.0f);
            camera.FixHeight(1, static_cast<float>(CounterA()));
            camera.SnapToTarget();
            CounterA() = static_cast<int16_t>(CounterA() - 1);
            return CounterA() > 0 ? 1 : 0;
        case 132: SetAction(788); return 0;
        case 133: ShakeCamera(6.0f); return 0;
        case 134:
            SetAction(780);
            x = 800.0f;
            y = 100.0f;
            camera.FixCentreX(1, 640.0f);
            camera.FixHeight(1, 0.0f);
            ShakeCamera(25.0f);
            return 0;
        case 135: SetAction(781); return 0;
        case 137: SetAction(782); return 0;
        case 139: scriptRelease = 1; return 0;
        default: return 1;
    }
}

}  // namespace dorna
