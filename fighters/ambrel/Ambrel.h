// Ambrel: the fighter class and its object class. Each content area has its
// own file and its own block below; a block's slots are declared here and
// defined in that file.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "battle/ActionTable.h"
#include "battle/CharacterEx.h"
#include "battle/CharacterObject.h"
#include "battle/ObjectManager.h"

constexpr int32_t kAmbrelCharacterId = 12;

class Ambrel;

class AmbrelObject : public CharacterObjectEx<Ambrel, AmbrelObject> {
public:
    // ---- Common start and dispatch, objects 800..850 (AmbrelObject.cpp) ----
    void StartAction() override;
    void Update() override;

    // Attack 412's signal: two blasts 826 at the object (true: the caller
    // ends itself).
    bool BurstOnSignal();

    // The swap beacon 820 (and the story's 930): its start, and its update
    // while the swap it marks runs (`swapRunning`) or after.
    void StartBeacon();
    void UpdateBeacon(bool swapRunning);

private:
    // Shared steps (AmbrelObject.cpp).
    // Ends the object once the owner is in a hit reaction, with a and b
    // battle effects 200 and 201 (true: it ended).
    bool Break(int32_t a, int32_t b);
    // Alpha below n ends the object (`throughN`: at n too); else it drops
    // by n (true: it ended).
    bool Fade(int32_t n, bool throughN = false);
    // Ends the object outside the wide box (true).
    bool EdgeEnd() { return EndOutside(-400.0f, 1680.0f, -400.0f, 1360.0f); }
    // Eight pieces `id` at the object: angles 45i + R(40), speed
    // s + 0.01 R(r), the sequence given.
    void Burst(int16_t id, float s, int32_t r, float sequence);
    // One object 826 carrying the object's speeds.
    void Remnant();
    // The shared piece of a burst (true: it ended).
    bool RingPiece();
    // The swinging flight of 801 and 825 (`mirrored`: 825's sideways term
    // follows the facing).
    void WobbleFlight(bool mirrored);
    // A trail particle 810 at a drawn spot (`spreadY`: a drawn height too).
    void TrailParticle(bool spreadY);
    // The start of a shot flying with a ribbon trail from `trailAction`
    // (sequence 0; `pathPoint`: its swinging path starts here) and of its
    // burst pieces (1); with the path, sequence 3 turns to parameter 0.
    void StartTrailedShot(int16_t trailAction, bool pathPoint);
    // BurstOnSignal, then the object ends (true).
    bool EndOnSignal();
    // A blast's update: armed (grazes re-arm it) for `live` updates, then
    // harmless, shrinking and fading (true: it ended).
    bool BlastStep(int32_t live);
    // The healing orb of 830 (true: the update ends).
    bool UpdateHealingOrb();
    // The owner is in sequence 0, frame 0 of an action first..last.
    bool OwnerAtActionStart(int16_t first, int16_t last) const;
    int32_t OwnerSkillLevel(int32_t k) const;
    void Sound(int32_t n);
    CharacterObject* Emit(int16_t id, float sx, float sy, std::initializer_list<float> p) {
        return SpawnWith(id, sx, sy, facing, 1, p, 3);
    }
    // Tails of the updates: A (edge, advance, ends entering sequence 1 or
    // 2), B (edge, move, advance), C (move, advance), D (advance).
    void TailA();
    void TailB();
    void TailC();
    void TailD() { AdvanceOrEnd(); }

    void Start800();
    void Update800();
    void Start801();
    void Update801();
    void Start810();
    void Update810();
    void Update811();
    void Start812();
    void Update812();
    void Start815();
    void Update815();
    void Start817();
    void Update817();
    void Start821();
    void Update821();
    void Start822();
    void Update822();
    void Start825();
    void Update825();
    void Start826();
    void Update826();
    void Start827();
    void Update827();
    void Start830();
    void Update830();
    void Start850();
    void Update850();

    // ---- Objects of the spell cards and the story, 852..999
    // (AmbrelSpellObjects.cpp) ----
    bool StartSpellObject();
    bool UpdateSpellObject();
};

class Ambrel : public CharacterEx {
public:
    explicit Ambrel(const PlayerSetup& setup);

    // ---- Class, prologue and dispatch (Ambrel.cpp) ----
    void Update() override;
    void StartAction() override;
    void ResetForRound() override;
    void UpdateComputerControl() override { UpdateComputerControlSharedA(); }

    // Frames left of attack 412's signal to the waiting objects.
    int32_t objectSignalTime = 0;

    // ---- Input decision (AmbrelDecision.cpp) ----
    void DecideAction() override;
    // Ids whose rules Ambrel has today; the decision starts no other.
    static bool Built(int32_t action);

    // ---- Story actions, card-driven control, script commands (AmbrelStory.cpp) ----
    void UpdateCardDrivenControl() override;
    bool RunCharacterScriptCommand(int32_t command) override;

    // The effective level of skill card 100 + k (0 outside the table).
    int32_t SkillLevel(int32_t k) const;

private:
    // ---- Shared notation (AmbrelMovement.cpp) ----
    uint8_t& ButtonHeld() { return fighterFlags[0]; }
    // Object n at (x + dx along the facing, y + dy), this facing, layer 1.
    void Spawn(int16_t id, float dx, float dy, std::initializer_list<float> p, int8_t l = 1) {
        SpawnObjectWith(id, x + dx * facing, y + dy, facing, l, p, 3);
    }
    // At the end the action stands; entering sequence 1 (the animation ran
    // on without a charge) it stands too. True when the action changed.
    bool EndRule(int32_t to = 0);
    // The air attacks' end: at the end stand, entering sequence 1 or 2 fall.
    bool AirEndRule();

    // ---- Movement 0..226 (AmbrelMovement.cpp) ----
    bool StartMovement();
    bool UpdateMovement();
    void UpdateStance();
    void UpdateGetUp();
    void UpdateForwardDash();
    void UpdateBackDash();
    void UpdateAirDash();
    void UpdateHighJump();
    void UpdateFlight();

    // ---- Normal attacks 300..418 and 500 (AmbrelNormals.cpp) ----
    bool StartNormal();
    bool UpdateNormal();
    void UpdateGroundA();
    // The far strike 301 (also the body of the system card 696).
    void UpdateFarA();
    void UpdateAirA();
    // The burst of 302 and 304: eight sparks 817 in a ring.
    void RingBurst();
    // The charge check at frame f with its spark at (dx, dy) (true: the
    // update ends).
    bool ChargeCheck(int16_t f, float dx, float dy);
    // The aim toward the opponent clamped to lo..hi (kept in floatWork3).
    float AimBetween(float lo, float hi);
    // Gravity and the air attacks' landing into sequence 2 (true: landed).
    bool AirLanding();
    void UpdateShotFan();
    void UpdateDashAttack();
    void UpdateHeavyShot();
    void UpdateSkill500();
    // A pair of discs 801 at angle a from (cx, cy).
    void DiscPair(float a, float cx, float cy, float p1);

    // ---- Skill-card moves 501..571 (AmbrelSkills.cpp) ----
    bool StartSkill();
    bool UpdateSkill();

    // ---- Spell cards 600..611, system cards 695, 696, story moves 710..732
    // (AmbrelSpellCards.cpp) ----
    bool StartSpell();
    bool UpdateSpell();

    // ---- Input decision helpers (AmbrelDecision.cpp) ----
    bool StartNormalAttack(int16_t action);
    bool TryHandCard(int16_t level);
    bool TryCommands(int16_t level);
    bool TryA(int16_t level);
    bool TryB(int16_t level);
    bool TryC(int16_t level);

    // ---- Story actions 770, 795, 797, 798 (AmbrelStory.cpp) ----
    bool StartOwnStoryAction();
    bool UpdateOwnStoryAction();
    void UpdateEntrance();
    // A walk of the card-driven control; its end test.
    void ControlWalk();
    void ControlWalkEnd();
};

// The character factory's constructor of Ambrel.
Character* CreateAmbrel(const PlayerSetup& setup);
