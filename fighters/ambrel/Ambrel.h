// Ambrel: the fighter class and its object class.
#pragma once

#include "battle/FighterHeader.h"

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
    // The owner is in sequence 0, frame 0 of an action first..last.
    bool OwnerAtActionStart(int16_t first, int16_t last) const;
    int32_t OwnerSkillLevel(int32_t k) const;
    CharacterObject* Emit(int16_t id, float sx, float sy, std::initializer_list<float> p) {
        return SpawnWith(id, sx, sy, facing, 1, p, 3);
    }
    // Tails of the updates: A (edge, advance, ends entering sequence 1 or
    // 2), B (edge, move, advance), C (move, advance), D (advance).
    void TailA();
    void TailB();
    void TailC();
    void TailD() { AdvanceOrEnd(); }

    FIGHTER_OBJECT_STEPS(800);
    FIGHTER_OBJECT_STEPS(801);
    FIGHTER_OBJECT_STEPS(810);
    void Update811();
    FIGHTER_OBJECT_STEPS(812);
    FIGHTER_OBJECT_STEPS(815);
    FIGHTER_OBJECT_STEPS(817);
    FIGHTER_OBJECT_STEPS(821);
    FIGHTER_OBJECT_STEPS(822);
    FIGHTER_OBJECT_STEPS(825);
    FIGHTER_OBJECT_STEPS(826);
    FIGHTER_OBJECT_STEPS(827);
    FIGHTER_OBJECT_STEPS(830);
    FIGHTER_OBJECT_STEPS(850);

    // ---- Objects of the spell cards and the story, 852..999
    // (AmbrelSpellObjects.cpp) ----
    FIGHTER_AREA_STEPS(SpellObject);
    // Own steps of the spell and story objects.
    // The spark flare of 850 (sequence 1) and 853 (3): grows, rises, fades
    // from t 30 (true: it ended).
    bool FlareStep();
    // Toward the point 100 above the opponent by 0.2 a step, at most 6.
    void HomingStep();
    // A healing orb of 830 and 857: drifts up and heals `heal` (never past
    // the maximum, never a knocked-out Ambrel) once within 100 of the point
    // 100 above her; stops and fades while she is in a hit reaction or
    // after 180 updates (`stopAtTimeout`: nothing more that update). True
    // when the update ends here.
    bool HealingOrb(int32_t heal, float slowest, bool stopAtTimeout);
    // The rising object 830 and the eruption 857: the hitting link (0, 4)
    // that bursts once into healing orbs at a staggered opponent, the orbs
    // (1), the burst (2) and the sparkles (3); then move and advance. True
    // when the update ends here.
    bool HealerStep(int32_t heal, float slowest, bool stopAtTimeout);

public:
    struct LightColumnRule {
        float width;          // the beam's full scaleX (0: parameter 0)
        int32_t gatherTicks;  // the gathering light makes the shot then
        bool shotHits;        // the shot (sequence 1) hits in its first updates
        float slowRadius;     // the opponent is slowed within this distance
        bool radiusScales;    // ... times scaleX
        float slowFactor;     // its horizontalSpeedFactor inside
        bool overlayTimed;    // the overlay (3) fades from t 180, else as the beam
    };
    // Scale 1 + 0.1 R(sizeRange), a lifetime 10 + R(20) before it fades,
    // a drawn turn.

private:
    // A disc's start (801, 825, 852, 855): its flight (sequence 0) with a
    // ribbon trail of `trailAction`, the path point (if `pathPoint`) and the
    // speed, or its
    // ring piece (1) turned and enlarged. False for other sequences.
    bool StartDisc(int16_t trailAction, bool pathPoint = true);
    void StartDebris(uint32_t sizeRange);
    // Grows by workValues[0], which eases by 0.85; fade 5 (ends at 5).
    bool Flash();
    // The speed (parameter 1) eases by m; after the lifetime it shrinks and
    // fades; a step (true: it ended).
    bool BurstPiece(float m);
    // Eight pieces of `id` flung upward.
    void DebrisFan(int16_t id, float q);
    bool OwnerDown() const;
    bool OpponentDown() const;
    // Light 854 on its orbit about Ambrel (own ring) or the opponent.
    void PlaceLight(bool ownRing);
    // The gathering light, shot, beam, overlay and flash of 821, 861 and 901.
    void UpdateColumn();
    bool ColumnEnds() const;
    void Update852();
    void Update853();
    void Update854();
    void Update855();
    void Update856();
    void Update857();
    void Update900();
    void Update901();
    void Update902();
    void Update999();
};

class Ambrel : public CharacterEx {
public:
    explicit Ambrel(const PlayerSetup& setup);

    // ---- Class, prologue and dispatch (Ambrel.cpp) ----
    FIGHTER_CLASS_OVERRIDES;
    void UpdateComputerControl() override { UpdateComputerControlSharedA(); }

    // Frames left of attack 412's signal to the waiting objects.
    int32_t objectSignalTime = 0;

    // ---- Input decision (AmbrelDecision.cpp) ----
    void DecideAction() override;
    // Ids whose rules Ambrel has today; the decision starts no other.
    static bool Built(int32_t action);
    // The skill-card, spell-card, system-card and story-phase moves built
    // (AmbrelSkills.cpp).
    static bool BuiltCardAction(int32_t action);

    // ---- Story actions, card-driven control, script commands (AmbrelStory.cpp) ----
    void UpdateCardDrivenControl() override;
    bool RunCharacterScriptCommand(int32_t command) override;
    // What the control and the commands both games' Ambrel share read.
    int16_t& ControlStep() { return fighterCounters[3]; }
    int16_t& ControlTimer() { return fighterCounters[2]; }
    float& WalkSpeedForward() { return scriptWalkSpeed1; }
    float& WalkSpeedBack() { return scriptWalkSpeed2; }
    void PlanStoryHop(float sx, float sy, float g) {
        scriptJumpSpeedX = sx;
        scriptJumpSpeedY = sy;
        scriptJumpGravity = g;
    }
    // The phase only asks for 750 and declares nothing.
    void RequestAction(int16_t action) { specialCommandBits = static_cast<uint32_t>(action); }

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
    FIGHTER_AREA_STEPS(Movement);
    void UpdateStance();
    FIGHTER_MOVEMENT_STEPS;

    // ---- Normal attacks 300..418 and 500 (AmbrelNormals.cpp) ----
    FIGHTER_AREA_STEPS(Normal);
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
    FIGHTER_AREA_STEPS(Skill);

    // ---- Spell cards 600..611, system cards 695, 696, story moves 710..732
    // (AmbrelSpellCards.cpp) ----
    FIGHTER_AREA_STEPS(Spell);

    // ---- Skill-card moves 501..571 (AmbrelSkills.cpp), own steps ----
public:
    // `count` sparks 817 at (px, py) on a ring, the angle step * k + 30 +
    // R(range), behind the fighter for an angle outside 0..180; `last`
    // receives the last angle. The sparks face `ringFacing` (0: Ambrel's).
    void SparkRing(float px, float py, int32_t count, float step, uint32_t range, float speed,
                   int8_t ringFacing = 0, float* last = nullptr);

private:
    // One orb with a delay of 120 and 50 card points, at a move's firing frame.
    void CardCost();
    // Effect n at (dx along the facing, dy) with Ambrel's facing.
    void Effect(int32_t id, float dx, float dy, int8_t l) {
        SpawnEffect(id, x + dx * facing, y + dy, facing, l);
    }
    void UpdateThrownWave();
    void FireHitMarks(float first);
    void UpdateHitMark();
    void UpdateAirHitMark();
    void UpdateEdgeWave();
    void UpdateSpray();
    void UpdateBarrage();
    // A rush's run (sequence 1): the speed grows by `accel`, above `top` it
    // drops to `reset`; with `rearm` the body hits again 10 updates after
    // each contact; a spark `spark` (sequence q) every second update.
    void TrailRunStep(int16_t spark, float q, float accel, float top, float reset, bool rearm);
    // The rush's stop (sequence 2, braking by `brake` with sparks) and its
    // hop (3), which lands into the next sequence (true then).
    bool TrailStopStep(int16_t spark, float q, float brake);
    // The rushes with sparks 850 (530, 531, 600): the run for `runTicks`
    // (then the next sequence, a fresh hit), the stop and hop, and at the
    // animation's end the stand with no speed. True when the update ends.
    bool SparkRush(float top, float reset, bool rearm, int32_t runTicks);
    void UpdateSparkDash();
    // The exchange of places with the opponent unless it is in a spell or
    // story action (above 599): beacons `beacon` and rings of sparks under
    // whoever stands (true when it swapped).
    bool SwapPlaces(int16_t beacon);
    void UpdatePlaceSwap();
    void FireBeam(float width);
    void UpdateBeam();
    void UpdateVacuum();
    void UpdateVolley();
    void UpdateHomingOrbs();
    void UpdateRisingObject();

    // ---- Spell cards 600..611, system cards 695, 696 (AmbrelSpellCards.cpp) ----
    void Declare(float dx, float dy);
    // The opponent held (action 102, still); Ambrel's next sequence.
    void Catch();
    void UpdateRush();
    void UpdateLongRush();
    void UpdateCatchBlow();
    void UpdateHealthExchange();
    void UpdateAimedSpell();
    void UpdateRockDrop();
    void UpdateEruption();
    void UpdateLightPillar();
    void UpdateSystemCard();

    // ---- Story-phase moves 710..732 (AmbrelStoryMoves.cpp) ----
    FIGHTER_AREA_STEPS(StoryMove);
    // Sequence 1 of a story move is held 120 updates.
    void HoldStorySequence();
    void UpdateOrbScatter();
    void UpdateOrbRelease();
    void UpdatePillarDrop();
    // A ring of needles 902 on the circle of radius 500 about the point 100
    // above the opponent, flying toward its centre (or outward).
    void NeedleRing(int32_t count, float step, float base, float jitter, bool inward, float speed);
    void UpdateNeedleRing();
    void UpdateStorySwap();

    // ---- Input decision helpers (AmbrelDecision.cpp) ----
    bool StartNormalAttack(int16_t action);
    FIGHTER_BUTTON_DECISION_STEPS;

    // ---- Story actions 770, 795, 797, 798 (AmbrelStory.cpp) ----
    FIGHTER_AREA_STEPS(OwnStoryAction);
    void UpdateEntrance();
    // A walk of the card-driven control; its end test.
};

// The character factory's constructor of Ambrel.
Character* CreateAmbrel(const PlayerSetup& setup);
