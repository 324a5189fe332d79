// Morvel: the fighter class and its object class. Each content area has its
// own file and its own block below; a block's slots are declared here and
// defined in that file. Later blocks are appended at the end of each class.
#pragma once

#include <algorithm>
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

    // ---- Steps of the shared sequence kinds and the normal-attack objects
    // (MorvelObject.cpp) ----
    // The kinds' starts and updates (true: the object ended).
    void StartDustPuff();
    bool DustPuff(float k);
    void StartChip();
    bool Chip(bool bounce, int32_t fade);
    void StartShard();
    bool Shard(int32_t fade);
    bool Flash();
    bool Ring();
    // Ends outside the stage's box A (x -100..1380, y -200..1260).
    bool BoundsA() { return EndOutside(-100.0f, 1380.0f, -200.0f, 1260.0f); }
    // Move, then the step (true: the object ended).
    bool MoveStep() {
        Move();
        return AdvanceOrEnd();
    }
    // Object `id` {a, b, c} at this object, its facing, layer 1.
    void Emit3(int16_t id, float a, float b, float c) {
        SpawnWith(id, x, y, facing, 1, {a, b, c}, 3);
    }
    void Start800();
    void Update800();
    void Start801();
    void Update801();
    void Update801Riding();
    void Start848();
    void Update848();
    void Start997();
    void Update997();
    void Update998();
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

private:
    bool TryHandCard(int16_t level);
    bool TryCommands(int16_t level);
    bool TryStoneButton(int16_t level);
    // The final card's phase machine (front cards 16..19).
    void UpdateFinalPattern(bool idle);

public:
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

    // ---- Movement steps 0..299 and the prologue (MorvelMovement.cpp) ----
private:
    void Prologue();
    void UpdateStance();
    void UpdateLying();
    void UpdateGetUp();
    void UpdateForwardDash();
    void UpdateBackDash();
    void UpdateAirDash();
    void UpdateHighJump();
    void UpdateFlight();

    // ---- Normal-attack steps (MorvelNormals.cpp) ----
    // Shot n at (dx, dy) along the facing, layer 1.
    void Shot(int16_t id, float dx, float dy, std::initializer_list<float> p) {
        SpawnObjectWith(id, x + dx * facing, y + dy, facing, 1, p, 4);
    }
    // The angle toward the opponent clamped to lo..hi (kept in floatWork3).
    float Aim(float lo, float hi) {
        ClampOpponentAngle(hi, lo);
        floatWork3 = aimAngle;
        return aimAngle;
    }
    // One orb with regeneration delay c, then card gauge g.
    void Pay(int16_t c, int32_t g);
    // The held variant at frame f of sequence 0 while the hold flag is set:
    // the next sequence and effect 62 at the frame's effect point, or at
    // (dx, dy) for `own` (true: the update ends).
    bool HeldVariant(int16_t f, bool own = false, float dx = 0.0f, float dy = 0.0f);
    // Slow by d with the floor 0.
    void SlowBy(float d) { speedX = std::max(speedX - d, 0.0f); }
    void UpdateMelee();
    void UpdateAirMelee();
    void UpdateBullet();
    void UpdateAirBullet();
    void UpdateDashStone();
    void UpdateStone();
    void UpdateStoneRing();

public:
};

// The character factory's constructor of Morvel.
Character* CreateMorvel(const PlayerSetup& setup);
