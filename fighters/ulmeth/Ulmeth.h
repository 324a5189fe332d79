// Ulmeth: the fighter class and its object class. Each content area has its
// own file and its own block below; a block's slots are declared here and
// defined in that file.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "battle/CharacterEx.h"
#include "battle/CharacterObject.h"
#include "battle/ObjectManager.h"

constexpr int32_t kUlmethCharacterId = 19;

class Ulmeth;

class UlmethObject : public CharacterObjectEx<Ulmeth, UlmethObject> {
public:
    // ---- Common start and dispatch, shared objects 970..999 (UlmethObject.cpp) ----
    void StartAction() override;
    void Update() override;

private:
    // ---- Objects of the normal attacks 800..809 (UlmethNormalObjects.cpp) ----
    bool StartNormalObject();
    bool UpdateNormalObject();

    // ---- Objects of the skill cards 810..849 (UlmethSkillObjects.cpp) ----
    bool StartSkillObject();
    bool UpdateSkillObject();

    // ---- Objects of the spell cards 850..899 (UlmethSpellObjects.cpp) ----
    bool StartSpellObject();
    bool UpdateSpellObject();

    // ---- Objects of the story 900..949 (UlmethStoryObjects.cpp) ----
    bool StartStoryObject();
    bool UpdateStoryObject();
};

class Ulmeth : public CharacterEx {
public:
    explicit Ulmeth(const PlayerSetup& setup);

    // ---- Class, round reset, per-frame head and dispatch (Ulmeth.cpp) ----
    void Update() override;
    void StartAction() override;
    void ResetForRound() override;
    void UpdateComputerControl() override { UpdateComputerControlSharedB(); }

    // Own fields, cleared by the round reset.
    uint8_t airShotFired = 0;    // the shot of 412 and 414 has been fired
    int32_t hexKind = 0;         // the running timed hex, 1..3; 0 none
    int32_t hexTime = 0;         // frames the hex still runs
    int32_t curseCondition = 0;  // the opponent state card 111 punishes, 1..4; 0 none
    uint8_t curseRingShown = 0;  // the three curse rings 827 are up
    uint8_t curseActive = 0;     // the curse condition holds this frame

    // The effective level of skill card `card` (100..131; 0 for others).
    int32_t CardLevel(int32_t card) const;

    // ---- Input decision (UlmethDecision.cpp) ----
    void DecideAction() override;
    // Ids whose rules Ulmeth has today; the decision starts no other.
    static bool Built(int32_t action);

    // ---- Card-driven control and script commands (UlmethControl.cpp) ----
    void UpdateCardDrivenControl() override;
    bool RunCharacterScriptCommand(int32_t command) override;

private:
    // ---- Movement 0..226 (UlmethMovement.cpp) ----
    bool StartMovement();
    bool UpdateMovement();

    // ---- Normal attacks 300..418 (UlmethNormals.cpp) ----
    bool StartNormal();
    bool UpdateNormal();

    // ---- Skill-card actions 500..573 (UlmethSkills.cpp) ----
    bool StartSkill();
    bool UpdateSkill();

    // ---- Spell-card and card actions 599..696 (UlmethSpellCards.cpp) ----
    bool StartSpell();
    bool UpdateSpell();

    // ---- Story actions 700..798 (UlmethStory.cpp) ----
    bool StartStoryAction();
    bool UpdateStoryAction();
};

// The character factory's constructor of Ulmeth.
Character* CreateUlmeth(const PlayerSetup& setup);
