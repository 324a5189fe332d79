// The earlier game's fighter base: what every fighter shares (health,
// spirit, cards, status timers, input) and the per-update rules that do not
// depend on the fighter (movement, air recovery, guarding, status countdowns,
// spirit and the card gauge). Each fighter class derives from CharacterEx.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>

#include "common/battle/Afterimage.h"
#include "common/battle/InputSteps.h"
#include "earlier/battle/ActionIds.h"
#include "earlier/battle/AttackObject.h"
#include "earlier/battle/CharacterSetup.h"
#include "earlier/battle/ICharacterObjectManager.h"
#include "engine/Sprite.h"

class CInputManager;

namespace dorna {

constexpr int kSoundSlots = 64;
constexpr int kSkillSlots = 32;
constexpr int kMaxSpellBackgrounds = 10;
constexpr int16_t kRoundHealth = 10000;
constexpr int16_t kFullSpirit = 1000;
constexpr int16_t kOrbSpirit = 200;
constexpr int16_t kOrbRepairGoal = 4800;
constexpr int16_t kFullCardGauge = 500;
constexpr int8_t kHandCapacity = 5;
constexpr uint8_t kSkillUnavailable = 255;
constexpr int16_t kFirstSpellCardId = 200;
constexpr int32_t kNoWeather = 16;

// A card in a fighter's hand.
struct HandCard {
    uint16_t id = 0;
    uint16_t cost = 0;
    CSprite picture;
};

class Character : public AttackObject {
public:
    explicit Character(const PlayerSetup& setup);
    ~Character() override = 0;

    void UpdateTransform() override;
    void DrawDebugBoxes() const;

    // ---- Slots ----
    virtual void ResetForRound();
    virtual void HandleMovementInput();
    // 0 done; other values as the command gives them (the scenario waits).
    virtual uint8_t RunScriptCommand(int32_t command) = 0;
    virtual void DecideAction() = 0;
    virtual void RecognizeCommands() = 0;
    virtual void UpdateComputerControl() = 0;
    virtual void UpdateCardDrivenControl() = 0;

    // ---- Tests ----
    bool IsInBasicAction() const { return IsBasicAction(actionId); }
    bool IsInHitReaction() const { return IsHitReaction(actionId); }
    bool IsGuarding() const { return IsGuardAction(actionId); }
    bool IsHitInAir() const { return y > 0.0f && recoveryDelay == 0 && IsInHitReaction(); }
    // 1 at the left wall, -1 at the right wall, 0 neither.
    int8_t GetWallSide() const;
    // The ground at x + dx rises more than 5 above the fighter's feet.
    bool IsBlockedByGroundAt(float dx) const;
    bool HasInputDevice() const { return inputDevice != nullptr; }
    // The opponent's time stop holds this fighter.
    bool OpponentStopsTime() const { return opponent && opponent->timeStop != 0; }

    void SetOpponent(Character* other);
    void FaceOpponent();
    void ClearVelocity();
    // The cancel level of the action's first sequence; 0 for an id the map
    // does not hold.
    int16_t GetActionCancelLevel(int32_t action) const;

    // ---- Per-update rules ----
    void UpdateMovementAndDecision();
    void TryRecovery();
    void ApplyMovement();
    // 0 not guarded, 1 and 2 standing, 3 and 4 crouching, 5 air, 6 guard point.
    int32_t CheckGuard(uint32_t attackFlags);
    void SettleStatus();
    void CountDownTimers();
    void UpdateSpirit();

    // ---- Spirit and cards ----
    void RefillSpirit();
    void SpendSpiritOrbs(int8_t n);
    void DiscardFrontCard();
    void DrawCard();
    void DrainCardGauge(int32_t points);
    void GainCardGauge(int32_t points);
    bool AdvanceStoryCardPhase();
    void SetAfterimages(int32_t mode, int8_t interval, uint32_t color);
    // The front card's time value for a card below 200; -1 for a spell
    // card, an unknown card or an empty hand.
    int32_t FrontCardTimeValue() const;
    // The hand count after a change to the hand.
    void RefreshHandCount() { handCount = static_cast<int8_t>(std::min<size_t>(hand.size(), 127)); }

    // ---- resources (CharacterResources.cpp) ----
    // Everything the fighter reads from the archives, once after it is
    // built: pattern file, sounds, cards, face, spell backgrounds, cut-in.
    void LoadResources();
    // The pattern file into the texture list, sequence store and map.
    void LoadCharacterPatterns();
    // The 64 sound effects; a missing one leaves handle 0.
    void LoadSounds();
    // ---- end resources ----

    // ---- input recognition (CharacterInput.cpp) ----
    // The per-update input: the device with history, buffered presses and
    // motion commands, or the computer, card-driven or practice control.
    void UpdateInput();
    void ReadInputDevice();
    // 0 when the motion is not among the last `window` history words; else
    // 1, or for a text ending in X the button (1..4) that completed it.
    int32_t MatchCommand(const char* text, int32_t length, int32_t window) const;
    // The history becomes 90 copies of the current state's word.
    void FlushInputHistory();
    // Clears the buffered input and its timer.
    void ClearRecordedInput();
    // The practice dummy's stick from the practice settings.
    void UpdatePracticeDummy();
    // This update's history word: directions relative to the facing,
    // buttons 1 to 6 pressed on this update.
    uint16_t BuildHistoryWord() const;
    // ---- end input recognition ----

    // ---- common actions (CharacterCommonActions.cpp) ----
    // ---- end common actions ----

    // ---- status, weather rules, script commands (CharacterStatus.cpp) ----
    // ---- end status, weather rules, script commands ----

    // ---- shared fighter helpers (FighterHelpers.cpp) ----
    // ---- end shared fighter helpers ----

    // ---- Data ----
    int32_t characterId = 0;
    uint8_t side = 0;
    uint8_t palette = 0;
    ManagedHandle faceTexture = 0;
    CSprite faceSprite;
    CutInPicture cutIn;
    CSprite spareSprite;
    int16_t recoverableHealth = 0;
    uint8_t keepMomentum = 0;
    uint8_t airActions[2] = {};  // cleared on the ground
    int16_t spirit = 0;
    int16_t spiritCapacity = 0;
    int16_t spiritDelay = 0;
    int16_t orbRepair = 0;
    int16_t timeStopRequest = 0;
    int16_t timeStop = 0;  // while non-zero the opponent does not move
    int16_t guardDisabled = 0;
    uint8_t wallPush = 0;
    float comboDamageRate = 1.0f;
    int16_t recoveryDelay = 0;
    int16_t limitCounter = 0;  // at 100 no recovery
    int16_t limitGrace = 0;
    // Status timers, counted down by CountDownTimers.
    int16_t meleeInvulnerable = 0;
    int16_t bulletInvulnerable = 0;
    int16_t throwInvulnerable = 0;
    int16_t grazeTimer = 0;
    int16_t flinchCounter = 0;
    int16_t weatherSuppression = 0;  // while positive the weather is none
    int16_t regenerationTimer = 0;
    uint8_t weatherDrain = 0;
    int32_t weather = kNoWeather;
    float attackFactor = 1.0f;
    float defenceFactor = 1.0f;
    float damageFactors[3] = {1.0f, 1.0f, 1.0f};  // [1]: attack flag 0x1000, [2]: 0x800
    float cardGainFactor = 1.0f;
    float weatherFactors[2] = {};
    float horizontalMoveFactor = 1.0f;
    float verticalMoveFactor = 1.0f;
    // Set in weathers 8, 9 (every owned skill at level 4), 17 and 11.
    uint8_t weatherFlags[4] = {};
    // The round state the knock-down actions and the battle managers share:
    // the rounds won (a story player's lives), the lost and ready flags (the
    // down state is with the hit logic's fields); and guarding without
    // holding back.
    int8_t roundWins = 0;
    uint8_t lost = 0;
    uint8_t ready = 0;
    uint8_t autoGuard = 0;
    std::unique_ptr<IBattleDeck> deck;
    int16_t cardGauge = 0;
    int8_t handCount = 0;
    int8_t handCapacity = kHandCapacity;
    std::deque<HandCard> hand;  // front: the next card to use
    uint8_t handHidden = 0;     // set: the HUD draws none of the hand's cards
    int8_t effectiveSkillLevels[kSkillSlots] = {};
    uint8_t skillLevels[kSkillSlots] = {};  // 0..4, or unavailable
    int32_t phaseTimer = -1;
    int32_t phaseTimeValue = -1;
    uint8_t phaseWon = 0;
    ICharacterObjectManager* objectManager = nullptr;  // owned
    // Its objects' trails come from here and go back here; the manager goes
    // first (in the destructor's body).
    RibbonTrailStock trailStock;
    SequenceStore sequenceStore;
    SequenceMap ownSequenceMap;
    ::TextureList ownTextures;
    // The fighter's pattern file was read whole (a match needs its frames).
    bool ownPatternsRead = false;
    ManagedHandle sounds[kSoundSlots] = {};
    int32_t afterimageMode = 0;  // <= 0: off; counted down while positive
    AfterimageTrail afterimages;
    std::deque<ManagedHandle> spellBackgrounds;
    int16_t spellBackgroundTimer = 0;
    int8_t spellBackgroundIndex = 0;
    float pushVelocity = 0.0f;
    // What this fighter adds to its opponent's movement this update.
    float opponentVelocity = 0.0f;
    CInputManager* inputDevice = nullptr;
    uint8_t inputOption = 0;  // 1: the device has its own buttons 5 and 6
    int32_t stickX = 0;       // frames held; < 0 left
    int32_t stickY = 0;       // < 0 up, > 0 down
    int32_t buttons[6] = {};
    BufferedInput bufferedInput;
    uint8_t bufferTimer = 0;
    int32_t releaseDurations[6] = {};
    std::deque<uint16_t> inputHistory;
    uint32_t commandBits = 0;
    uint32_t xCommandBits = 0;
    uint8_t controlMode = kControlInput;

    // ---- Hit logic (the battle manager reads and writes these) ----
    // The combo this fighter deals: hits, damage, the opponent's limit as
    // shown, and flags (0x4 guard crush, 0x20 counter hit, the frames'
    // combo flags, 0x08/0x10 a special/spell card cancelled from level 10
    // or more). The damage scale reads the flags: x 0.8 for each of 0x1,
    // 0x2, 0x4 and x 0.85 for each of 0x8, 0x10. Its combo rate is
    // comboDamageRate.
    int16_t comboHits = 0;
    int16_t comboDamage = 0;
    int16_t comboLimitShown = 0;
    uint8_t comboFlags = 0;
    int16_t grazeCounter = 0;
    int32_t damageTaken = 0;
    // 0 up, 1 knocked out, 2 knocked out in a story battle; the latched copy
    // is taken at the start of every hit check.
    uint8_t down = 0;
    uint8_t latchedDown = 0;
    uint8_t meleeHit = 0;        // the last connecting attack was not a bullet
    uint8_t counterHitFlag = 0;  // the first hit of a combo against it counts
    uint8_t guardBreakMode = 0;  // its attacks crush every wrong guard
};

}  // namespace dorna
