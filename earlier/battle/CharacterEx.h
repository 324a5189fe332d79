// The class between Character and every fighter class of the earlier game:
// a block of work fields and the behaviour all fighters share (hand and card
// gauge helpers, spirit use, sounds, spell backgrounds, objects).
#pragma once

#include <cstdint>

#include "earlier/battle/Character.h"

namespace dorna {

class CharacterEx : public Character {
public:
    using Character::Character;
    ~CharacterEx() override;

    // The fighter's own story-script commands.
    virtual uint8_t RunCharacterScriptCommand(int32_t command) = 0;

    void RestoreHealth() { health = maxHealth; }
    void ConsumeSpirit(int16_t amount, int32_t delay);
    void PlayCharacterSe(int32_t n);

    // ---- Hand ----
    void ShowFrontCardName(int32_t frames);
    bool CanUseHandCard(int32_t position) const;
    void UseHandCard(int32_t position, int32_t ignored, int32_t frames);
    int32_t RotateHand();
    int32_t AddCardGaugeScaled(int32_t points);
    void ShowSpellBackground(int32_t n, int16_t frames);

    // ---- input recognition (CharacterInput.cpp) ----
    void RecognizeCommands() override;
    // ---- end input recognition ----

    // ---- common actions (CharacterCommonActions.cpp) ----
    // ---- end common actions ----

    // ---- status, weather rules, script commands (CharacterStatus.cpp) ----
    void UpdateStatus() override;
    // Character::ResetForRound, then the work fields of this class.
    void ResetForRound() override;
    uint8_t RunScriptCommand(int32_t command) override;
    // ---- end status, weather rules, script commands ----

    // ---- shared fighter helpers (FighterHelpers.cpp) ----
    // ---- end shared fighter helpers ----

    // ---- Data (all 0 after the round reset) ----
    // Hit reactions, knock-downs and dashes; also the camera height of
    // script command 150.
    int16_t reactionCounter = 0;
    int16_t bounceState = 0;
    int16_t dashCounters[2] = {};
    int16_t usedCardId = 0;
    float scriptedJumpDistance = 0.0f;
    float workFloats[4] = {};
    uint8_t workBytes[3] = {};
    uint8_t limitEffectShown = 0;
    uint8_t actionPermissions[5] = {};  // 1 every update, 0 in weather 3
    uint8_t periodicEffect = 0;
    uint8_t opponentInSpell = 0;  // the opponent is in a spell-card action
    int32_t periodicInterval = 0;
    int32_t periodicDuration = 0;
    int16_t workCounters[9] = {};
    uint16_t scriptRelease = 0;  // ends action 789
    float storedWalkSpeeds[2] = {};
    float scriptedJumpSpeedX = 0.0f;
    float scriptedJumpSpeedY = 0.0f;
    float scriptedJumpGravity = 0.0f;
    int32_t workValues[4] = {};
    int16_t workCounter = 0;
    int16_t storedSpriteOffsets[2] = {};
};

}  // namespace dorna
