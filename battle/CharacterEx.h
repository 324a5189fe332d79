// The class between Character and every fighter class: a block of work
// fields and the behaviour all fighters share (the common action starts,
// the entry checks of dashes, high jumps and flight, the round reset, the
// hand's use and the character's sounds).
#pragma once

#include <cstdint>

#include "battle/Character.h"

// Command bits the entry checks read.
enum : uint32_t {
    kCommandDashRight = 0x01,       // "NRNR"
    kCommandDashLeft = 0x02,        // "NLNL"
    kCommandHighJumpUp = 0x04,      // "N08"
    kCommandHighJumpBack = 0x08,    // "N07"
    kCommandHighJumpToward = 0x10,  // "N09"
    kCommandDownDown = 0x20,        // "DD"
};

class CharacterEx : public Character {
public:
    using Character::Character;

    void ResetForRound() override;

    // The action start of every id the fighter's own StartAction leaves.
    void StartCommonAction();

    // Entry checks of the fighters' input decisions.
    bool TryHighJump(int16_t level, bool force);
    bool TryGroundDash(int16_t level, bool force);
    bool TryGroundDashWallAware(int16_t level, bool force);
    bool TryAirDashForward(int16_t level, bool force, int32_t airActionLimit, int32_t minSequence);
    bool TryAirDashBackward(int16_t level, bool force, int32_t airActionLimit, int32_t minSequence);
    bool TryFlight(int16_t level, bool force, int32_t airActionLimit);

    void PlayCharacterSe(int32_t n);
    void RestoreHealth() { health = maxHealth; }
    void DamageOpponent(int32_t damage, float rate, int32_t hits, int32_t scaled);
    void ShowSpellBackground(int32_t n, int16_t frames);

    // Hand (CharacterCards.cpp).
    void RotateHand();
    bool CanUseHandCard(int32_t position) const;
    void UseHandCard(int32_t position, int32_t count, int32_t frames);
    int32_t ShowFrontCardName(int32_t frames);

    // ---- Battle flow: spirit spent by grazes ----
    // Skill actions (500..599) with a level counter above 0 pay the amount
    // shifted right by (level counter - 1); spirit falls by it, not below 0,
    // and the regeneration delay rises to at least the delay.
    void ConsumeSpirit(int32_t amount, int16_t delay);

    // ---- Data (zero until the round reset, like the base) ----
    int16_t actionWork1 = 0;
    int16_t actionWork2 = 0;
    int16_t actionWork3 = 0;
    int16_t actionWork4 = 0;
    int16_t actionWork5 = 0;
    float floatWork1 = 0.0f;
    float flightAngle = 0.0f;
    float floatWork3 = 0.0f;
    float floatWork4 = 0.0f;
    float floatWork5 = 0.0f;
    float aimAngle = 0.0f;
    uint8_t fighterFlags[4] = {};  // the fourth: status effect shown
    int16_t cardGainBlockTimer = 0;
    float floatWork6 = 0.0f;
    uint8_t specialPermissions[5] = {};
    float weatherPhase = 0.0f;
    uint8_t hardKnockdown = 0;
    uint8_t sparkFlag = 0;
    uint8_t opponentInSpellCard = 0;
    int32_t sparkDelay = 0;
    int32_t sparkFramesLeft = 0;
    int16_t fighterCounters[9] = {};
    int16_t leave789 = 0;
    int32_t fighterValues[2] = {};
    int16_t speedLevel = 0;
    uint8_t dashCardFlag = 0;
    float guardPush = 0.0f;
    uint8_t guardCardUsed = 0;
    float card4Level = 0.0f;
    float card18Level = 0.0f;
    float spiritBoostFrames = 0.0f;
    int16_t timeStopDisplayTimer = 0;
    int16_t card17Timer = 0;
    int16_t card19Count = 0;
    int16_t card19Timer = 0;
    float scriptWalkSpeed1 = 0.0f;
    float scriptWalkSpeed2 = 0.0f;
    float scriptJumpSpeedX = 0.0f;
    float scriptJumpSpeedY = 0.0f;
    float scriptJumpGravity = 0.0f;
    uint8_t scriptHold = 0;
    int16_t fighterWord = 0;
    uint8_t fighterBlock[18] = {};
    uint8_t holdDown = 0;
    int16_t fighterWord1 = 0;
    int16_t altLieAction = 0;
    int16_t fighterWord3 = 0;
    int16_t fighterWords[2] = {};
    int16_t downOffsetX = 0;
    int16_t downOffsetY = 0;

private:
    // The shared entry rule; starts the action when it passes.
    bool Enter(int32_t action, int16_t level, bool force, bool airAction);
    bool StickUp() const { return stickY < 0; }
    // Horizontal stick relative to the facing: 1 toward, -1 away, 0 none.
    int32_t StickToward() const;
    bool DashHeld() const { return buttons[3] != 0; }
};
