// Morvel: the fighter class and its object class. Each content area has its
// own file and its own block below; a block's slots are declared here and
// defined in that file. Later blocks are appended at the end of each class.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "battle/ActionTable.h"
#include "battle/CharacterEx.h"
#include "battle/CharacterObject.h"
#include "battle/ObjectManager.h"

constexpr int32_t kMorvelCharacterId = 14;

class Morvel;

class MorvelObject : public CharacterObjectEx<Morvel, MorvelObject> {
public:
    // ---- Common start and dispatch, objects 800, 801, 848, 899, 980, 997,
    // 998 (MorvelObject.cpp) ----
    void StartAction() override;
    void Update() override;

    // ---- Skill-card objects 810..827 (MorvelSkillObjects.cpp) ----
    bool StartSkillObject();
    bool UpdateSkillObject();

    // ---- Spell-card objects 850..859 (MorvelSpellObjects.cpp) ----
    bool StartSpellObject();
    bool UpdateSpellObject();

    // ---- Story objects 900..962 (MorvelStoryObjects.cpp) ----
    bool StartStoryObject();
    bool UpdateStoryObject();
};

class Morvel : public CharacterEx {
public:
    explicit Morvel(const PlayerSetup& setup);

    // ---- Class, round reset, script commands (Morvel.cpp) ----
    void ResetForRound() override;
    bool RunCharacterScriptCommand(int32_t command) override;
    void UpdateComputerControl() override { UpdateComputerControlSharedA(); }

    // ---- Prologue and dispatch, movement 0..299 (MorvelMovement.cpp) ----
    void Update() override;
    void StartAction() override;
    bool StartMovement();
    bool UpdateMovement();

    // ---- Input decision and card-driven control (MorvelDecision.cpp) ----
    void DecideAction() override;
    void UpdateCardDrivenControl() override;
    // Ids whose rules Morvel has today; the decision and the card-driven
    // control start no other.
    static bool Built(int32_t action);

    // ---- Normal and shot attacks 300..418 (MorvelNormals.cpp) ----
    bool StartNormal();
    bool UpdateNormal();

    // ---- Skill-card actions 500..599 (MorvelSkills.cpp) ----
    bool StartSkill();
    bool UpdateSkill();

    // ---- Spell-card and system-card actions 600..699 (MorvelSpells.cpp) ----
    bool StartSpell();
    bool UpdateSpell();

    // ---- Story actions 700..799 (MorvelStory.cpp) ----
    bool StartStory();
    bool UpdateStory();

    // ---- Own fields (zero after every round reset) ----
    float pillarHeights[8] = {};
    float anchorX[12] = {};
    float anchorY[12] = {};
    float debrisCounter = 0.0f;
    float stageRise = 0.0f;
    uint8_t pillarsRaised = 0;
    int16_t orbitTimer = 0;
    int16_t orbitCommand = 0;
    int32_t orbitCount = 0;
    int32_t guardlessTimer = 0;
    int32_t cardControlTicks = 0;
    int16_t finaleState = 0;
};

// The character factory's constructor of Morvel.
Character* CreateMorvel(const PlayerSetup& setup);
