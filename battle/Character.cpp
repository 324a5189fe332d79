#include "battle/Character.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "battle/EffectSeam.h"
#include "battle/ShellSeam.h"
#include "battle/WeatherIds.h"
#include "common/battle/BattleCamera.h"
#include "common/battle/FighterResources.h"
#include "common/battle/HitBoxTransform.h"
#include "engine/InputManager.h"
#include "engine/MathUtil.h"
#include "engine/Renderer.h"
#include "engine/Sound.h"
#include "engine/TextureManager.h"

int32_t g_cpuLevel = 0;

namespace {

using fighter_resources::CountDown;
using fighter_resources::kWallMargin;
using fighter_resources::kWorldWidth;

const char* FolderName(int32_t characterId) {
    const char* name = g_battleShellSeam.getCharacterName
                           ? g_battleShellSeam.getCharacterName(characterId)
                           : nullptr;
    return name ? name : "";
}

}  // namespace

Character::Character(const PlayerSetup& setup) {
    owner = this;
    comboOwner = this;
    ownSequenceMap = g_commonPatterns.map;
    ownTextures = g_commonPatterns.textures;
    commonTextureCount_ = ownTextures.size();
    sequenceMap = &ownSequenceMap;
    textures = &ownTextures;
    soundTable = sounds;
    characterId = setup.character;
    side = setup.side;
    palette = static_cast<uint8_t>(setup.palette);
    if (g_battleShellSeam.createBattleDeck) deck.reset(g_battleShellSeam.createBattleDeck());
    if (deck) deck->SetDeck(setup.deck);
    if (setup.input) inputSource = *setup.input;
    controlMode = inputSource.input ? 0 : setup.controlKind;
}

Character::~Character() {
    ReleasePatternTextures(ownTextures, commonTextureCount_);
    fighter_resources::Release(spellBackgrounds, faceTexture, sounds);
    delete objectManager;
    objectManager = nullptr;
}

void Character::LoadResources() {
    const std::string folder = FolderName(characterId);
    ownPatternsRead =
        LoadCharacterPatterns(folder.c_str(), palette, ownSequenceMap, ownSequences, ownTextures);
    LoadSounds();
    if (deck) deck->LoadCards(characterId, controlMode == 2);

    char path[256];
    std::snprintf(path, sizeof path, "data/character/%s/face/face%03d.bmp", folder.c_str(), 0);
    int32_t w = 0, h = 0;
    faceTexture = g_textureManager.LoadFromFile(path, &w, &h);
    faceSprite.Setup(faceTexture, 0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h));
    if (side == 1) faceSprite.m_scaleX = -1.0f;

    fighter_resources::LoadSpellBackgrounds(folder, kMaxSpellBackgrounds, spellBackgrounds);
    cutIn.Load(characterId, side);
}

void Character::LoadSounds() { fighter_resources::LoadSounds(FolderName(characterId), sounds); }

void Character::ResetForRound() {
    // 1. Input.
    if (inputSource.input) inputSource.input->ResetCounters();
    if (objectManager) objectManager->Clear();
    stickX = stickY = 0;
    std::fill(std::begin(buttons), std::end(buttons), 0);
    std::fill(std::begin(releasedButtons), std::end(releasedButtons), 0);
    ClearRecordedInput();
    FlushInputHistory();

    // 2. Place.
    x = side == 0 ? 480.0f : 800.0f;
    facing = side == 0 ? 1 : -1;
    y = 0.0f;
    speedX = speedY = accelerationX = gravity = 0.0f;
    pushSpeed = carrySpeed = 0.0f;
    knockBackX = knockBackY = 0.0f;
    ResetParameters();

    // 3. Timers and combo state.
    hitStop = 0;
    pendingTimeStop = timeStop = 0;
    strikeInvulnerability = throwInvulnerability = projectileInvulnerability = 0;
    grazeTimer = periodicObjectTimer = weatherImmunity = 0;
    guardLock = 0;
    recoveryDelay = 0;
    staggerCounter = limit = absorbTimer = 0;
    protectionTimer = healthRegenTimer = 0;
    counterHitCharges = 0;
    meleeHit = comboFlags = 0;
    keepMomentum = airActionCount = airActionCount2 = 0;
    workWord = 0;
    std::fill(std::begin(workBytes), std::end(workBytes), 0);
    std::fill(std::begin(workWords), std::end(workWords), 0);
    std::fill(std::begin(workValues), std::end(workValues), 0);
    commandBits = specialCommandBits = 0;
    barrierFlag = hardCrushFlag = allSkillsFlag = firstHitCounterFlag = freeCardFlag = 0;
    roundFloat = 0.0f;
    roundByte = roundByte2 = 0;
    weather = g_activeWeather;

    // 4. Factors.
    comboRate = attackFactor = defenceFactor = armourFactor = 1.0f;
    firstOptionalFactor = secondOptionalFactor = cardGaugeFactor = damageTallyFactor = 1.0f;
    horizontalSpeedFactor = verticalSpeedFactor = 1.0f;
    drainFactor = cardDrainFactor = reflectDamageFactor = 0.0f;
    extraSpiritRegen = 0;
    cardGauge = 0;
    comboHits = comboDamage = 0;

    // 5. Health, spirit, skills.
    groundAwareMovement = 1;
    snapToGround = 1;
    health = maxHealth = comboStartHealth = 10000;
    spirit = spiritLimit = kFullSpirit;
    std::fill(std::begin(skillLevels), std::end(skillLevels), -1);
    std::fill(std::begin(bonusTable), std::end(bonusTable), 0);

    // 6. Action and match flags.
    contactState = 0;
    remainingHits = 0;
    SetAction(kActionStand);
    roundWins = down = wasDown = lost = ready = guardAnyway = 0;
    roundValues[0] = roundValues[1] = 0;
    roundValues2[0] = roundValues2[1] = 0;
    afterimageTime = 0;
    phaseWon = 0;
    shadow = 1;
    cardPhaseTimeLeft = -1;

    // 7./8. Deck and hand.
    if (controlMode == 2) {
        ResetStoryHand();
    } else {
        if (deck) deck->ResetDrawPile(true);
        handCapacity = 5;
        hand.clear();
        handCount = 0;
        spellBackgroundIndex = 0;
        cardPhaseTimeLeft = -1;
        frontCardPhaseTime = -1;
    }
}

void Character::ResetStoryHand() {
    if (deck) deck->ResetDrawPile(false);
    handCapacity = static_cast<int8_t>(deck ? std::clamp(deck->DeckSize(), 0, 127) : 0);
    hand.clear();
    handCount = 0;
    for (int i = 0; i < handCapacity; ++i) DrawCard();
    spellBackgroundIndex = 0;
    frontCardPhaseTime = -1;
    // An empty story deck leaves the fighter with its normal health and no
    // phase, instead of reading a card that is not there.
    if (!hand.empty()) {
        const HandCard& front = hand.front();
        health = maxHealth = static_cast<int16_t>(front.cost);
        BattleCardInfo info;
        if (front.id <= 199 && deck && deck->FindCard(front.id, &info))
            frontCardPhaseTime = info.phaseTime;
    }
    SetAction(kActionStoryCardPhase);
}

int32_t Character::GetWallSide() const {
    if (x - kWallMargin <= 0.0f) return 1;
    if (x + kWallMargin >= kWorldWidth) return -1;
    return 0;
}

bool Character::IsBlockedByGroundAt(float dx) const { return GetGroundHeightAt(x + dx) > y + 5.0f; }

void Character::SetOpponent(Character* other) {
    if (target && objectManager) objectManager->ReplaceTarget(target, other);
    target = other;
}

void Character::FaceOpponent() {
    if (!target) return;
    if (target->x > x)
        facing = 1;
    else if (target->x < x)
        facing = -1;
}

void Character::ClearVelocity() { speedX = speedY = accelerationX = gravity = 0.0f; }

int16_t Character::GetActionCancelLevel(int32_t action) const {
    return FindSequence(*sequenceMap, action)->cancelLevel;
}

void Character::UpdateMovementAndDecision() {
    if (hitStop != 0 || (target && target->timeStop != 0)) return;
    if (IsInBasicAction()) {
        HandleMovementInput();
        if (absorbTimer == 0) limit = 0;
    } else if (IsInHitReaction() && y > 0.0f) {
        TryRecovery();
    }
    if (actionId < kActionFirstAttack) ClearRecordedInput();
    DecideAction();
}

void Character::HandleMovementInput() {
    if (IsStandingOnGround()) airActionCount = airActionCount2 = 0;
    if ((currentSequence && currentSequence->movementLock != 0) || !IsStandingOnGround() ||
        (actionId >= kActionJump && actionId <= kActionJumpBack))
        return;

    if (stickY < 0) {
        FaceOpponent();
        const int16_t a = stickX == 0           ? kActionJump
                          : stickX * facing > 0 ? kActionJumpForward
                                                : kActionJumpBack;
        if (a != actionId) SetAction(a);
    } else if (stickY > 0) {
        if (actionId != kActionCrouchDown && actionId != kActionCrouch)
            SetAction(kActionCrouchDown);
        FaceOpponent();
    } else if (stickX != 0) {
        FaceOpponent();
        const int16_t a = facing * stickX > 0 ? kActionWalkForward : kActionWalkBack;
        if (a != actionId) SetAction(a);
    } else {
        switch (actionId) {
            case kActionStand:
            case kActionStandUp:
            case kActionLand: break;
            case kActionCrouchDown:
            case kActionCrouch: SetAction(kActionStandUp); break;
            default: SetAction(kActionStand); break;
        }
        FaceOpponent();
    }
}

void Character::TryRecovery() {
    if (TestFrameFlags(kFrameNoAirRecovery) || limit >= 100 || health <= 0 || IsStandingOnGround())
        return;
    if (recoveryDelay > 0) {
        --recoveryDelay;
        return;
    }
    if (HasInputSource() || controlMode != 3) {
        if (stickX != 0 && (buttons[0] || buttons[1] || buttons[2] || buttons[3])) {
            limit = 0;
            FaceOpponent();
            SetAction(facing * stickX > 0 ? kActionAirRecoverForward : kActionAirRecoverBack);
        }
        return;
    }
    PracticeDummySettings settings;
    if (g_battleWorldSeam.readPracticeDummy) g_battleWorldSeam.readPracticeDummy(&settings);
    int32_t action;
    switch (settings.recovery) {
        case 0: action = kActionAirRecoverForward; break;
        case 1: action = kActionAirRecoverBack; break;
        case 2: action = RandomRecoveryAction(RandomInt(2)); break;
        default: return;
    }
    limit = 0;
    FaceOpponent();
    SetAction(action);
}

void Character::ApplyMovement() {
    if (hitStop != 0 || (target && target->timeStop != 0)) return;
    const float carry = target ? target->carrySpeed : 0.0f;
    const float f = static_cast<float>(facing);
    if (groundAwareMovement) {
        const float step = (carry + speedX + pushSpeed) * f * horizontalSpeedFactor;
        if (!(static_cast<float>(GetWallSide()) * step < 0.0f) && !IsBlockedByGroundAt(step))
            x += step;
        x = std::clamp(x, kWallMargin, kWorldWidth - kWallMargin);
    } else {
        x += (carry + speedX) * f * horizontalSpeedFactor;
    }
    y += verticalSpeedFactor * speedY;
    if (snapToGround && IsStandingOnGround()) y = GetGroundHeight();
}

int32_t Character::CheckGuard(uint32_t attackFlags) {
    if ((attackFlags & kAttackUnguardable) || guardLock != 0) return 0;
    if (TestFrameFlags(kFrameAutoGuard)) return 6;
    if (!TestFrameFlags(kFrameCanGuard)) return 0;

    const float opponentX = target ? target->x : x;
    auto chooseStance = [&] {
        bool crouch = !(attackFlags & kAttackGuardStanding);
        if (controlMode == 3) {
            PracticeDummySettings settings;
            if (g_battleWorldSeam.readPracticeDummy) g_battleWorldSeam.readPracticeDummy(&settings);
            if (settings.guardMode == 2)
                crouch = false;
            else if (settings.guardMode == 3)
                crouch = true;
        }
        stickY = crouch ? 1 : 0;
    };

    if (IsGuarding()) {
        if (!HasInputSource())
            chooseStance();
        else if (stickX == 0 && (attackFlags & kAttackGuardNeedsStick))
            return 0;
    } else {
        if (!HasInputSource()) {
            bool guards;
            if (controlMode == 3) {
                PracticeDummySettings settings;
                if (g_battleWorldSeam.readPracticeDummy)
                    g_battleWorldSeam.readPracticeDummy(&settings);
                stickX = stickY = 0;
                guards = settings.guardFlag > 0;
            } else if (g_cpuLevel == 0) {
                guards = RandomInt(100) < 70;
            } else if (g_cpuLevel == 1) {
                guards = RandomInt(100) < 95;
            } else {
                guards = true;
            }
            if (guards) {
                stickX = opponentX > x ? -1 : 1;
                chooseStance();
            }
        }
        if (!guardAnyway && (stickX == 0 || (opponentX - x) * static_cast<float>(stickX) > 0.0f))
            return 0;
    }

    if (!IsStandingOnGround() || TestFrameFlags(kFrameAirborne))
        return (attackFlags & kAttackGuardAir) ? 5 : 0;
    if (stickY <= 0) {
        if (attackFlags & kAttackGuardStanding) return 1;
        return (attackFlags & kAttackWrongGuardHits) ? 0 : 2;
    }
    if (attackFlags & kAttackGuardCrouching) return 3;
    return (attackFlags & kAttackWrongGuardHits) ? 0 : 4;
}

void Character::SettleStatus() {
    CountDown(timeStop);
    if (pendingTimeStop != 0) {
        timeStop = pendingTimeStop;
        pendingTimeStop = 0;
    }
    carrySpeed = 0.0f;
    horizontalSpeedFactor = verticalSpeedFactor = 1.0f;
    health = std::clamp<int16_t>(health, 0, std::max<int16_t>(maxHealth, 0));
    comboStartHealth = std::max<int16_t>(comboStartHealth, 0);
    if (!IsInHitReaction()) comboStartHealth = health;
    cutIn.Update();
    CountDown(afterimageTime);
    weather = weatherImmunity != 0 ? kWeatherNone : g_activeWeather;
    for (int i = 0; i < 32; ++i) {
        if (skillLevels[i] < 0)
            bonusTable[i] = 0;
        else
            bonusTable[i] = allSkillsFlag ? 4 : skillLevels[i];
    }
}

void Character::CountDownTimers() {
    if (target && target->timeStop != 0) return;
    if (hitStop > 0) {
        --hitStop;
        return;
    }
    CountDown(spellBackgroundTimer);
    CountDown(staggerCounter);
    CountDown(guardLock);
    if (actionId >= 197 && actionId <= 199) {
        limit = 0;
        absorbTimer = 0;
    } else if (absorbTimer == 0 && !IsInHitReaction()) {
        limit = 0;
    }
    if (IsInHitReaction())
        absorbTimer = 0;
    else
        CountDown(absorbTimer);
    CountDown(strikeInvulnerability);
    CountDown(throwInvulnerability);
    if (TestFrameFlags(kFrameKeepStatusTimer2)) throwInvulnerability = 10;
    CountDown(projectileInvulnerability);
    CountDown(grazeTimer);
    CountDown(periodicObjectTimer);
    CountDown(weatherImmunity);
    CountDown(cardPhaseTimeLeft);
    // Gains that skip past the full mark count as full.
    if (cardGauge >= kFullCardGauge) {
        if (handCount >= 5) {
            cardGauge = 0;
        } else if (controlMode != 2) {
            DrawCard();
            PlaySystemSe(36);
            cardGauge = 0;
        }
    }
    RegenerateSpirit();
}

void Character::UpdateTransform() {
    ApplyFrameTransform();
    float dx = 0.0f;
    if (hitStop != 0 && IsInHitReaction()) dx = (hitStop % 2 == 0) ? 2.0f : -2.0f;
    sprite.Translate(x + dx, -y, 0.0f);
    if (hitStop == 0 && !(target && target->timeStop != 0)) {
        afterimages.AddImage(sprite, 2);
        // Two dropped per frame, one added: the trail empties once time is out.
        if (afterimageTime == 0) afterimages.DropOldest(2);
    }
    g_battleCamera.ApplyToSprite(sprite);
}

void Character::SetAfterimages(int32_t time, int8_t interval, uint32_t color) {
    afterimageTime = time;
    afterimages.SetInterval(interval);
    afterimages.SetColor(color);
}

// ---- Debug view ---------------------------------------------------------------

void DrawHitBoxOutlines(const AttackObject& o) {
    if (o.worldPushBox) DrawWorldBoxOutline(*o.worldPushBox, nullptr, 0xFF00FFFFu);
    for (size_t i = 0; i < o.worldHurtBoxes.size() && i < static_cast<size_t>(o.hurtBoxCount); ++i)
        DrawWorldBoxOutline(o.worldHurtBoxes[i],
                            i < o.hurtBoxEdgeSlots.size() ? o.hurtBoxEdgeSlots[i] : nullptr,
                            0xFF0000FFu);
    if (o.attackBoxCount > 0 && o.contactState == 0 && o.remainingHits > 0) {
        for (size_t i = 0;
             i < o.worldAttackBoxes.size() && i < static_cast<size_t>(o.attackBoxCount); ++i)
            DrawWorldBoxOutline(o.worldAttackBoxes[i],
                                i < o.attackBoxEdgeSlots.size() ? o.attackBoxEdgeSlots[i] : nullptr,
                                0xFFFF0000u);
    }
}

void Character::DrawDebugBoxes() const {
    DrawHitBoxOutlines(*this);
    const float length = std::min(static_cast<float>(recoveryDelay), 300.0f) * facing;
    const ScreenPoint a = WorldToScreen(x, -y);
    const ScreenPoint b = WorldToScreen(x + length, -y);
    g_renderer.DrawRect(std::min(a.x, b.x), a.y, std::max(a.x, b.x), a.y + 4.0f, 0xFFFF0000u, 1);
}

// ---- Seams -------------------------------------------------------------------

namespace {

void ReadDamageValues(const Character* c, FighterDamageValues* out) {
    out->attackFactor = c->attackFactor;
    out->defenceFactor = c->defenceFactor;
    out->comboRate = c->comboRate;
    out->firstOptionalFactor = c->firstOptionalFactor;
    out->secondOptionalFactor = c->secondOptionalFactor;
    out->comboFlags = c->comboFlags;
    out->bonusTable = c->bonusTable;
    out->health = c->health;
    out->snapshotHealth = c->snapshot.health;
    out->maxHealth = c->maxHealth;
}

void ReadOwnerStatus(const AnimationObject* owner, EffectOwnerStatus* out) {
    const Character* c = dynamic_cast<const Character*>(owner);
    if (!c) {
        const auto* object = dynamic_cast<const AttackObject*>(owner);
        c = object ? object->owner : nullptr;
    }
    if (!c) return;
    out->limit = c->limit;
    out->protectionTimer = c->protectionTimer;
}

}  // namespace

void InstallCharacterSeams() {
    g_fighterSeam.readDamageValues = ReadDamageValues;
    g_battleEffectSeam.readOwnerStatus = ReadOwnerStatus;
}
