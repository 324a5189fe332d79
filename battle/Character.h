// The fighter base: the state every fighter shares (health, spirit, cards,
// combo state, status timers, input) and the per-frame rules that do not
// depend on the fighter (movement, ground handling, air recovery, guarding,
// status countdowns, spirit and cards). Each fighter class derives from
// CharacterEx and fills the pure slots.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>

#include "battle/AttackObject.h"
#include "battle/CharacterSetup.h"
#include "common/battle/Afterimage.h"
#include "common/battle/InputSteps.h"
#include "common/battle/ObjectManager.h"
#include "engine/Sprite.h"

// Action ids the base reads.
enum : int16_t {
    kActionStand = 0,
    kActionCrouchDown = 1,
    kActionCrouch = 2,
    kActionStandUp = 3,
    kActionWalkForward = 4,
    kActionWalkBack = 5,
    kActionJump = 6,
    kActionJumpForward = 7,
    kActionJumpBack = 8,
    kActionLand = 10,
    kActionFirstHitReaction = 50,
    kActionFirstGuard = 150,
    kActionLastGuard = 167,
    kActionAirRecoverForward = 180,
    kActionAirRecoverBack = 181,
    kActionFirstAttack = 300,
    kActionStoryCardPhase = 700,
};

constexpr int kHistoryLength = 90;
constexpr int kSoundSlots = 256;
constexpr int kMaxSpellBackgrounds = 10;
constexpr int16_t kFullSpirit = 1000;
constexpr int16_t kOrbPoints = 200;
constexpr int16_t kFullCardGauge = 500;

// Bits of an input history word (directions are absolute).
enum : uint16_t {
    kHistoryLeft = 0x1,
    kHistoryRight = 0x2,
    kHistoryUp = 0x4,
    kHistoryDown = 0x8,
};

// A card in a fighter's hand.
struct HandCard {
    uint16_t id = 0;
    uint16_t cost = 0;
    CSprite picture;
};

// The practice dummy's random air recovery from its draw of RandomInt (2):
// 180 forward, 181 back (a draw of 2, which has no action, counts as back).
inline int32_t RandomRecoveryAction(uint32_t draw) { return draw == 0 ? 180 : 181; }

// The computer's skill level (0..3 and up), set by the battle manager.
extern int32_t g_cpuLevel;
// The computer's difficulty as the fighters' rules read it, held to 0..3.
inline int32_t MatchLevel() { return g_cpuLevel < 0 ? 0 : g_cpuLevel > 3 ? 3 : g_cpuLevel; }

class Character : public AttackObject {
public:
    explicit Character(const PlayerSetup& setup);
    ~Character() override = 0;

    // Patterns, sounds, cards, face picture, spell backgrounds (from the
    // factory, after construction).
    void LoadResources();
    void LoadSounds();

    void UpdateTransform() override;
    // Debug view: boxes in screen space and the recovery-delay bar.
    void DrawDebugBoxes() const;

    // ---- Slots ----
    virtual void ResetForRound();
    virtual void HandleMovementInput();
    // True while the scenario must wait and call it again.
    virtual bool RunScriptCommand(int32_t command) = 0;
    virtual void DecideAction() = 0;
    virtual void RecognizeCommands() = 0;
    virtual void UpdateComputerControl() = 0;
    virtual void UpdateCardDrivenControl() = 0;

    // ---- Tests ----
    bool IsInBasicAction() const { return actionId < 50; }
    bool IsInHitReaction() const { return actionId >= 50 && actionId < 150; }
    bool IsGuarding() const { return actionId >= 150 && actionId <= 167; }
    bool IsStandingOnGround() const { return IsOnGround() && !floating; }
    bool IsHitInAir() const { return y > 0.0f && recoveryDelay == 0 && IsInHitReaction(); }
    // The opponent's time stop holds this fighter (and its objects).
    bool OpponentStopsTime() const { return target && target->timeStop != 0; }
    // 1 at the left wall, -1 at the right wall, 0 neither.
    int32_t GetWallSide() const;
    // The ground at x + dx is more than 5 above the fighter.
    bool IsBlockedByGroundAt(float dx) const;

    void SetOpponent(Character* other);
    void FaceOpponent();
    void ClearVelocity();
    int16_t GetActionCancelLevel(int32_t action) const;

    // ---- Per-frame rules ----
    void UpdateMovementAndDecision();
    void TryRecovery();
    void ApplyMovement();
    // 0 not guarded, 1 standing, 2 standing wrong height, 3 crouching,
    // 4 crouching wrong height, 5 air, 6 automatic.
    int32_t CheckGuard(uint32_t attackFlags);
    void SettleStatus();
    void CountDownTimers();

    // ---- Input (CharacterInput.cpp) ----
    void UpdateInput();
    void ReadInputDevice();
    // 0 no match, else 1..4 (the button that completed it).
    int32_t MatchCommand(const char* command, int8_t length, int8_t window) const;
    void FlushInputHistory();
    void ClearRecordedInput();
    void UpdatePracticeDummy();
    uint16_t BuildHistoryWord() const;

    // ---- Spirit and cards (CharacterCards.cpp) ----
    void RefillSpirit();
    void SpendSpiritOrbs(int8_t n);
    void RegenerateSpirit();
    void GainCardGauge(int32_t points);
    void DrainCardGauge(int32_t points);
    void DrawCard();
    void DiscardFrontCard();
    void RedrawHand();
    bool AdvanceStoryCardPhase();

    bool HasInputSource() const { return inputSource.input != nullptr; }

    // ---- Data ----
    int32_t characterId = 0;
    uint8_t side = 0;
    uint8_t palette = 0;
    ManagedHandle faceTexture = 0;
    CSprite faceSprite;
    int16_t comboStartHealth = 0;
    uint8_t keepMomentum = 0;
    uint8_t airActionCount = 0;  // air actions used; cleared on landing
    uint8_t airActionCount2 = 0;
    int16_t spirit = 0;
    int16_t spiritLimit = 0;
    int16_t spiritDelay = 0;
    int16_t orbRecoveryTimer = 0;
    int16_t pendingTimeStop = 0;
    int16_t timeStop = 0;
    int16_t guardLock = 0;
    uint8_t meleeHit = 0;
    uint8_t comboFlags = 0;
    float comboRate = 0.0f;
    int16_t comboHits = 0;
    int16_t comboDamage = 0;
    int16_t comboLimitShown = 0;
    uint16_t recoveryDelay = 0;
    int16_t staggerCounter = 0;
    int16_t limit = 0;
    int16_t absorbTimer = 0;
    int16_t protectionTimer = 0;
    uint8_t floating = 0;
    // Work values of the fighters and the shared rules.
    int16_t workWord = 0;
    uint8_t workBytes[4] = {};
    int16_t workWords[4] = {};
    int32_t workValues[16] = {};
    float moveSpeedFactor = 0.0f;  // rebuilt each frame by the status update
    uint32_t commandBits = 0;      // motion commands recognised this frame
    uint32_t specialCommandBits = 0;
    int16_t levelCounter = 0;
    // Status timers, each counting down by 1 per frame.
    int16_t strikeInvulnerability = 0;
    int16_t throwInvulnerability = 0;
    int16_t projectileInvulnerability = 0;
    int16_t grazeTimer = 0;
    int16_t periodicObjectTimer = 0;
    int16_t weatherImmunity = 0;
    int16_t healthRegenTimer = 0;
    uint8_t weatherReset = 0;
    int32_t weather = 0;
    float attackFactor = 0.0f;
    float defenceFactor = 0.0f;
    float armourFactor = 0.0f;
    float firstOptionalFactor = 0.0f;
    float secondOptionalFactor = 0.0f;
    float cardGaugeFactor = 0.0f;
    float drainFactor = 0.0f;
    float cardDrainFactor = 0.0f;
    float reflectDamageFactor = 0.0f;
    // While above 0, every contact of this fighter's attacks takes the damage
    // times this off this fighter's own health, as the drain adds to it;
    // cleared every frame.
    float hitTallyPenalty = 0.0f;
    // While set, a guard crush by this fighter's attacks costs the defender
    // no spirit orb; cleared every frame.
    uint8_t noGuardOrbCost = 0;
    float damageTallyFactor = 0.0f;
    int16_t extraSpiritRegen = 0;
    float horizontalSpeedFactor = 0.0f;
    float verticalSpeedFactor = 0.0f;
    uint8_t barrierFlag = 0;
    uint8_t hardCrushFlag = 0;
    uint8_t allSkillsFlag = 0;
    uint8_t firstHitCounterFlag = 0;
    uint8_t freeCardFlag = 0;
    uint8_t groundAwareMovement = 0;
    uint8_t snapToGround = 0;
    uint8_t roundWins = 0;
    uint8_t down = 0;
    uint8_t wasDown = 0;
    uint8_t lost = 0;
    uint8_t ready = 0;
    uint8_t guardAnyway = 0;
    std::unique_ptr<IBattleDeck> deck;
    int16_t cardGauge = 0;
    int8_t handCount = 0;
    int8_t handCapacity = 0;
    std::deque<HandCard> hand;
    std::deque<uint16_t> usedCards;
    int8_t bonusTable[32] = {};
    int8_t skillLevels[32] = {};
    int32_t roundValues[2] = {};
    int32_t cardPhaseTimeLeft = 0;
    int32_t frontCardPhaseTime = 0;
    uint8_t roundByte = 0;
    uint8_t phaseWon = 0;
    ICharacterObjectManager* objectManager = nullptr;  // owned
    CharacterSequenceQueue ownSequences;
    SequenceMap ownSequenceMap;
    TextureList ownTextures;
    // The fighter's own pattern file was read whole (the common patterns
    // come without it; a match needs its frames).
    bool ownPatternsRead = false;
    int32_t afterimageTime = 0;
    uint8_t roundByte2 = 0;
    std::deque<ManagedHandle> spellBackgrounds;
    int16_t spellBackgroundTimer = 0;
    uint8_t spellBackgroundIndex = 0;
    float pushSpeed = 0.0f;
    float roundFloat = 0.0f;
    float carrySpeed = 0.0f;
    InputBinding inputSource;  // a copy of the setup's binding; no manager: none
    int32_t stickX = 0;
    int32_t stickY = 0;
    int32_t buttons[6] = {};
    BufferedInput bufferedInput;
    uint8_t bufferTimer = 0;
    int32_t releasedButtons[6] = {};
    int32_t dropValue = 0;  // cleared with the buttons by the computer's input drop
    std::deque<uint16_t> inputHistory;
    int32_t roundValues2[2] = {};
    uint8_t controlMode = 0;
    ManagedHandle sounds[kSoundSlots] = {};

    // ---- Afterimages and cut-in (Afterimage.h) ----
    // Afterimage time in frames, drawing interval and colour mask.
    void SetAfterimages(int32_t time, int8_t interval, uint32_t color);
    AfterimageTrail afterimages;
    CutInPicture cutIn;
    // ---- end afterimages and cut-in ----
    // ---- Battle flow: read and written by the hit check ----
    int16_t grazeCount = 0;       // grazes this match
    uint8_t airReactionFlag = 0;  // set: every hit takes the air reaction

protected:
    size_t commonTextureCount_ = 0;

private:
    void ResetStoryHand();
};

// The box outlines of the debug view (push box cyan, hurt boxes blue, live
// attack boxes red) of any attack object, as its last hit-box build left them.
void DrawHitBoxOutlines(const AttackObject& object);

// Fills the fighter entries of the damage and effect seams.
void InstallCharacterSeams();
