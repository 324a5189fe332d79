#include "earlier/battle/Character.h"

#include <algorithm>
#include <iterator>

#include "common/battle/BattleCamera.h"
#include "common/battle/FighterResources.h"
#include "common/battle/Saturate.h"
#include "earlier/battle/ICharacterObjectManager.h"
#include "earlier/battle/Seams.h"
#include "engine/InputManager.h"
#include "engine/MathUtil.h"
#include "engine/Sound.h"
#include "engine/TextureManager.h"

namespace dorna {

namespace {

using fighter_resources::CountDown;
using fighter_resources::kWallMargin;
using fighter_resources::kWorldWidth;

int8_t SaturateCount(int32_t n) { return static_cast<int8_t>(std::clamp(n, 0, 127)); }

}  // namespace

Character::Character(const PlayerSetup& setup) {
    owner = this;
    source = this;
    sequenceMap = &ownSequenceMap;
    textures = &ownTextures;
    soundTable = sounds;
    characterId = static_cast<int32_t>(setup.character);
    side = setup.side;
    palette = setup.palette;
    if (g_characterSeam.createBattleDeck) deck.reset(g_characterSeam.createBattleDeck());
    if (deck) deck->SetDeck(setup.deck);
    inputDevice = setup.input ? setup.input->manager : nullptr;
    inputOption = setup.input ? setup.input->option : 0;
    controlMode = inputDevice ? kControlInput : setup.opponentKind;
}

Character::~Character() {
    for (ManagedHandle h : ownTextures)
        if (h != 0) g_textureManager.Release(h);
    fighter_resources::Release(spellBackgrounds, faceTexture, sounds);
    delete objectManager;
    objectManager = nullptr;
}

void Character::UpdateTransform() {
    ApplyFrameTransform();
    float dx = 0.0f;
    if (hitStop != 0 && IsInHitReaction()) dx = (hitStop % 2 == 0) ? 2.0f : -2.0f;
    sprite.Translate(x + dx, -y, 0.0f);
    if (hitStop == 0 && !(opponent && opponent->timeStop != 0)) {
        afterimages.AddImage(sprite, 2);
        if (afterimageMode <= 0) afterimages.DropOldest(2);
    }
    g_battleCamera.ApplyToSprite(sprite);
}

void Character::DrawDebugBoxes() const { DrawBoxOutlines(); }

int8_t Character::GetWallSide() const {
    if (x - kWallMargin <= 0.0f) return 1;
    if (x + kWallMargin >= kWorldWidth) return -1;
    return 0;
}

bool Character::IsBlockedByGroundAt(float dx) const { return GetGroundHeightAt(x + dx) - y > 5.0f; }

void Character::FaceOpponent() {
    if (!opponent) return;
    if (opponent->x > x)
        facing = 1;
    else if (opponent->x < x)
        facing = -1;
}

void Character::ClearVelocity() { speedX = speedY = accelerationX = gravity = 0.0f; }

int16_t Character::GetActionCancelLevel(int32_t action) const {
    if (!sequenceMap) return 0;
    const auto it = sequenceMap->find(static_cast<int16_t>(action));
    return it != sequenceMap->end() && it->second ? it->second->cancelLevel : 0;
}

void Character::SetOpponent(Character* other) {
    if (opponent && objectManager) objectManager->ReplaceTarget(opponent, other);
    opponent = other;
}

void Character::ResetForRound() {
    // 1. Input and objects.
    if (inputDevice) inputDevice->ResetCounters();
    if (objectManager) objectManager->Clear();
    stickX = stickY = 0;
    std::fill(std::begin(buttons), std::end(buttons), 0);
    std::fill(std::begin(releaseDurations), std::end(releaseDurations), 0);
    ClearRecordedInput();
    FlushInputHistory();

    // 2. Place and motion.
    facing = side == 0 ? 1 : -1;
    x = side == 0 ? 480.0f : 800.0f;
    y = 0.0f;
    speedX = speedY = accelerationX = gravity = 0.0f;
    knockBackX = knockBackY = 0.0f;
    pushVelocity = opponentVelocity = 0.0f;
    ResetParameters();

    // 3. Timers and gauges.
    hitStop = timeStop = timeStopRequest = 0;
    meleeInvulnerable = bulletInvulnerable = throwInvulnerable = grazeTimer = flinchCounter = 0;
    guardDisabled = recoveryDelay = limitCounter = limitGrace = 0;
    health = maxHealth = recoverableHealth = kRoundHealth;
    weather = g_activeWeather;
    wallPush = keepMomentum = 0;
    airActions[0] = airActions[1] = 0;
    cardGauge = 0;
    spirit = spiritCapacity = kFullSpirit;
    spiritDelay = orbRepair = 0;
    spellBackgroundTimer = 0;

    // 4. Factors.
    comboDamageRate = attackFactor = defenceFactor = 1.0f;
    std::fill(std::begin(damageFactors), std::end(damageFactors), 1.0f);
    cardGainFactor = 1.0f;
    weatherFactors[0] = weatherFactors[1] = 0.0f;
    horizontalMoveFactor = verticalMoveFactor = 1.0f;
    comboFlags = 0;
    std::fill(std::begin(weatherFlags), std::end(weatherFlags), uint8_t{0});

    // 5. Skills.
    std::fill(std::begin(skillLevels), std::end(skillLevels), kSkillUnavailable);
    std::fill(std::begin(effectiveSkillLevels), std::end(effectiveSkillLevels), int8_t{0});

    // 6. Action and flags.
    remainingHits = 0;
    contactState = 0;
    SetAction(kActionStand);
    roundWins = 0;
    down = latchedDown = lost = ready = 0;
    autoGuard = 0;
    commandBits = xCommandBits = 0;
    shadow = 1;
    afterimageMode = 0;
    phaseWon = 0;
    phaseTimer = -1;

    // 7. The hand.
    hand.clear();
    handCount = 0;
    spellBackgroundIndex = 0;
    if (controlMode == kControlStoryCards) {
        // A story opponent plays its deck in order, one card a phase.
        if (deck) deck->ResetDrawPile(false);
        handCapacity = SaturateCount(deck ? deck->DeckSize() : 0);
        for (int i = 0; i < handCapacity; ++i) DrawCard();
        // A story deck without a card it knows leaves the round's defaults.
        if (!hand.empty()) {
            health = maxHealth = SaturateToInt16(hand.front().cost);
            phaseTimeValue = FrontCardTimeValue();
        }
        SetAction(kActionStoryStand);
    } else {
        if (deck) deck->ResetDrawPile(true);
        handCapacity = kHandCapacity;
        phaseTimer = phaseTimeValue = -1;
    }
}

void Character::HandleMovementInput() {
    const bool grounded = IsOnGround();
    if (grounded) airActions[0] = airActions[1] = 0;
    if (actionId == kActionJumpUp || actionId == kActionJumpForward ||
        actionId == kActionJumpBack || !grounded)
        return;
    auto setUnlessIn = [this](int16_t action) {
        if (actionId != action) SetAction(action);
    };
    if (stickY < 0) {
        FaceOpponent();
        if (stickX == 0)
            setUnlessIn(kActionJumpUp);
        else
            setUnlessIn(stickX * facing > 0 ? kActionJumpForward : kActionJumpBack);
    } else if (stickY > 0) {
        if (actionId != kActionCrouchDown && actionId != kActionCrouch)
            SetAction(kActionCrouchDown);
        FaceOpponent();
    } else if (stickX != 0) {
        FaceOpponent();
        setUnlessIn(stickX * facing > 0 ? kActionWalkForward : kActionWalkBack);
        FaceOpponent();
    } else {
        if (actionId == kActionCrouchDown || actionId == kActionCrouch)
            SetAction(kActionStandUp);
        else if (actionId != kActionStand && actionId != kActionStandUp && actionId != kActionLand)
            SetAction(kActionStand);
        FaceOpponent();
    }
}

void Character::TryRecovery() {
    if (TestFrameFlags(kFrameNoAirRecovery) || limitCounter >= 100 || health <= 0 || IsOnGround())
        return;
    if (recoveryDelay > 0) {
        --recoveryDelay;
        return;
    }
    int16_t action = -1;
    if (controlMode == kControlPracticeDummy && !inputDevice) {
        PracticeDummySettings settings;
        if (g_characterSeam.readPracticeDummy) g_characterSeam.readPracticeDummy(&settings);
        if (settings.recovery == 0)
            action = kActionAirRecoverForward;
        else if (settings.recovery == 1)
            action = kActionAirRecoverBack;
        else if (settings.recovery == 2)
            action = static_cast<int16_t>(kActionAirRecoverForward + RandomInt(2));
    } else if (stickX != 0 && (buttons[0] || buttons[1] || buttons[2] || buttons[3])) {
        action = stickX * facing > 0 ? kActionAirRecoverForward : kActionAirRecoverBack;
    }
    if (action < 0) return;
    limitCounter = 0;
    FaceOpponent();
    SetAction(action);
}

void Character::UpdateMovementAndDecision() {
    if (hitStop != 0 || OpponentStopsTime()) return;
    if (IsInBasicAction()) {
        HandleMovementInput();
        if (limitGrace == 0) limitCounter = 0;
    } else if (IsInHitReaction() && !IsOnGround()) {
        TryRecovery();
    }
    DecideAction();
}

int32_t Character::CheckGuard(uint32_t attackFlags) {
    if (attackFlags & kAttackUnguardable) return 0;
    if (guardDisabled != 0) return 0;
    if (TestFrameFlags(kFrameGuardPoint)) return 6;
    if (!TestFrameFlags(kFrameCanGuard)) return 0;

    // Without an input device the guard's height is chosen for the fighter.
    auto takeStance = [&] {
        bool crouch = !(attackFlags & kAttackGuardStanding);
        if (controlMode == kControlPracticeDummy) {
            PracticeDummySettings settings;
            if (g_characterSeam.readPracticeDummy) g_characterSeam.readPracticeDummy(&settings);
            if (settings.guardStance == 2)
                crouch = false;
            else if (settings.guardStance == 3)
                crouch = true;
        }
        stickY = crouch ? 1 : 0;
    };
    const float opponentX = opponent ? opponent->x : x;
    if (IsGuarding()) {
        if (!inputDevice) takeStance();
    } else {
        if (!inputDevice) {
            bool guards = false;
            if (controlMode == kControlPracticeDummy) {
                PracticeDummySettings settings;
                if (g_characterSeam.readPracticeDummy) g_characterSeam.readPracticeDummy(&settings);
                guards = settings.guardOn;
            } else if (g_difficulty == 0) {
                guards = RandomInt(100) < 70;
            } else if (g_difficulty == 1) {
                guards = RandomInt(100) < 95;
            } else {
                guards = true;
            }
            if (guards) {
                stickX = opponentX > x ? -1 : 1;
                takeStance();
            }
        }
        if (!autoGuard && (stickX == 0 || (opponentX - x) * static_cast<float>(stickX) > 0.0f))
            return 0;
    }

    if (!IsOnGround() || TestFrameFlags(kFrameAirborne))
        return (attackFlags & kAttackGuardAir) ? 5 : 0;
    if (stickY > 0) {
        if (attackFlags & kAttackGuardCrouching) return 3;
        return (attackFlags & kAttackWrongGuardHits) ? 0 : 4;
    }
    if (attackFlags & kAttackGuardStanding) return 1;
    return (attackFlags & kAttackWrongGuardHits) ? 0 : 2;
}

void Character::ApplyMovement() {
    if (hitStop != 0 || OpponentStopsTime()) return;
    const float given = opponent ? opponent->opponentVelocity : 0.0f;
    const float dx =
        (pushVelocity + speedX + given) * static_cast<float>(facing) * horizontalMoveFactor;
    if (static_cast<float>(GetWallSide()) * dx >= 0.0f && !IsBlockedByGroundAt(dx)) x += dx;
    x = std::clamp(x, kWallMargin, kWorldWidth - kWallMargin);
    y += speedY * verticalMoveFactor;
    if (IsOnGround()) y = GetGroundHeight();
}

void Character::SettleStatus() {
    CountDown(timeStop);
    if (timeStopRequest != 0) {
        timeStop = timeStopRequest;
        timeStopRequest = 0;
    }
    opponentVelocity = 0.0f;
    horizontalMoveFactor = verticalMoveFactor = 1.0f;
    if (health < 0) health = 0;
    if (recoverableHealth < 0) recoverableHealth = 0;
    if (health > maxHealth) health = maxHealth;
    if (!IsInHitReaction()) recoverableHealth = health;
    cutIn.Update();
    if (afterimageMode > 0) --afterimageMode;
    weather = weatherSuppression > 0 ? kNoWeather : g_activeWeather;
    for (int i = 0; i < kSkillSlots; ++i) {
        if (skillLevels[i] == kSkillUnavailable)
            effectiveSkillLevels[i] = 0;
        else
            effectiveSkillLevels[i] = static_cast<int8_t>(weatherFlags[1] ? 4 : skillLevels[i]);
    }
}

void Character::CountDownTimers() {
    if (OpponentStopsTime()) return;
    if (hitStop > 0) {
        --hitStop;
        return;
    }
    CountDown(spellBackgroundTimer);
    CountDown(meleeInvulnerable);
    CountDown(bulletInvulnerable);
    CountDown(throwInvulnerable);
    CountDown(grazeTimer);
    CountDown(flinchCounter);
    CountDown(weatherSuppression);
    if ((actionId >= kActionGetUpForward && actionId <= kActionGetUpInPlace) ||
        (limitGrace == 0 && !IsInHitReaction())) {
        limitCounter = 0;
        limitGrace = 0;
    }
    if (IsInHitReaction())
        limitGrace = 0;
    else
        CountDown(limitGrace);
    if (TestFrameFlags(kFrameThrowProof)) throwInvulnerable = 10;
    if (phaseTimer > 0) --phaseTimer;

    if (cardGauge >= kFullCardGauge && handCount < kHandCapacity &&
        controlMode != kControlStoryCards) {
        DrawCard();
        ::Environment::PlaySystemSe(36);
        cardGauge = 0;
    }
    if (handCount >= kHandCapacity) cardGauge = 0;
    UpdateSpirit();
}

void Character::UpdateSpirit() {
    if (spiritCapacity < kFullSpirit && orbRepair < kOrbRepairGoal) {
        int32_t gain = 0;
        if (weather == 8) {
            gain = 50;
        } else {
            if (spiritCapacity <= 800) gain += 5;
            if (spiritCapacity <= 600) gain += 2;
            if (spiritCapacity <= 400) gain += 3;
            if (spiritCapacity <= 200) gain += 8;
            if (spiritCapacity <= 0) gain += 10;
        }
        orbRepair = static_cast<int16_t>(orbRepair + gain);
        if (orbRepair >= kOrbRepairGoal) {
            if (g_characterSeam.showPlayerEffect)
                g_characterSeam.showPlayerEffect(2, side, spiritCapacity / kOrbSpirit);
            spiritCapacity = static_cast<int16_t>(spiritCapacity + kOrbSpirit);
            orbRepair = 0;
        }
    }
    if (spiritDelay > 0) {
        --spiritDelay;
    } else {
        spirit = static_cast<int16_t>(
            std::min<int32_t>(spirit + (weather == 4 ? 12 : 6), spiritCapacity));
    }
}

void Character::SetAfterimages(int32_t mode, int8_t interval, uint32_t color) {
    afterimageMode = mode;
    afterimages.SetInterval(interval);
    afterimages.SetColor(color);
}

}  // namespace dorna
