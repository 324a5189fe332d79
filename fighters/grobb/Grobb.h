// Grobb, the story's boss: the fighter class and its object class.
#pragma once

#include "battle/FighterHeader.h"

constexpr int32_t kGrobbCharacterId = 21;

class Grobb;

class GrobbObject : public CharacterObjectEx<Grobb, GrobbObject> {
public:
    // ---- Common start, tail and dispatch (GrobbObject.cpp) ----
    void StartAction() override;
    void Update() override;

private:
    // Bounds -100..1380 x -100..1060 (false: the object ended), the step
    // along its speeds and the animation tick that ends it at its end.
    bool InBounds();
    void Tail();
    bool OwnerHit() const;
    // The object's own id at (dx, dy) from it along its facing.
    void Emit(int16_t id, float ex, float ey, std::initializer_list<float> p, int8_t l = 1) {
        SpawnWith(id, ex, ey, facing, l, p, 4);
    }

    bool OwnerIn(int16_t first, int16_t last) const;
    int32_t OwnerLevel(int32_t card) const;
    // Parameter 1 times `factor` plus `add`, the speeds from the angle and
    // it, the sprite turned along the angle.
    void ShotStep(float add, float factor);
    // n sparks of this id in `sequence`, each at a drawn angle and speed.
    void SparkBurst(int32_t n, float sequence);
    void StartSpark();
    void SparkStep();
    void GlowChild(float sequence, int8_t glowLayer);
    // A piece's frame: fade 13, its angle's speeds, drifting up ever faster
    // (F0 + 0.2 a frame); true when it ended.
    bool PieceStep();
    // At the parent plus its speeds, pulsing (true: it ended, no parent).
    bool GlowStep();

    // ---- Objects of the normal attacks and skills 800..848 (GrobbObject.cpp) ----
    FIGHTER_AREA_STEPS(ShotObject);
    void StartShotFamily(int8_t glowLayer);
    void UpdateShotFamily(int32_t breakCount, int32_t life, int32_t burst);
    void Update801();
    void UpdateOrb801();
    // The carrier of skill 0's bolts (sequence 12): ends with the boss's
    // hit, trails, and past the camera's view ends with the boss's sound
    // `sound` (true: the caller places what it leaves).
    bool CarrierLeavesView(int32_t sound, bool breaks = true);
    // 810, and 856 (`breaks` false) whose shots outlive the boss's hits.
    void Update810(bool breaks = true);
    void StartSplitter();
    void Update811();
    void Update812();
    void Update815();
    void Update816();
    // The beam's hit box: 0..100 x scale ahead, +-5 x scale across, turned.
    void SetBeamHitRect();
    void Update820();
    void Update821();
    void Update848();

    // ---- Spell-card and story objects 850..998 (GrobbSpellObjects.cpp) ----
    FIGHTER_AREA_STEPS(SpellObject);
    void StartRock();
    void UpdateRings(float rockGravity);
    void UpdateMeteor();
    void Update910();
    void Update920();
    void Update930();
    void Update949();
    void Update970();
    void Update998();
    FIGHTER_OBJECT_STEPS(SpellCardObject);
    void StartWaveBullet(bool bolt);
    void StartPiece();
    void UpdateAuraOrStorm(bool storm);
    void UpdateChargeGlow();
    void UpdateLatch();
    void Satellite(float a, float b, float drain);
    FIGHTER_OBJECT_STEPS(Satellite);
    FIGHTER_OBJECT_STEPS(LatchPiece);
};

class Grobb : public CharacterEx {
public:
    explicit Grobb(const PlayerSetup& setup);

    // ---- Class, preamble, dispatch and script commands (Grobb.cpp) ----
    FIGHTER_CLASS_OVERRIDES;
    bool RunCharacterScriptCommand(int32_t command) override;

    // ---- Input decision (GrobbDecision.cpp) ----
    void DecideAction() override;

    // ---- Decision helpers (GrobbDecision.cpp) ----
    FIGHTER_BUTTON_DECISION_STEPS;
    bool TryWaveCommand(int16_t level);

    // ---- Computer and card-driven control (GrobbControl.cpp) ----
    void UpdateComputerControl() override;
    void UpdateCardDrivenControl() override;
    // The hop of the storm pattern: toward the middle of the stage.
    void PrepareMiddleJump();

    // The charge flag of the running attack.
    uint8_t& ChargeFlag() { return HoldFlag(); }
    // The card-driven planner's step.
    int16_t& PlanStep() { return fighterCounters[3]; }
    // The level of skill card `card` (0 outside the table).
    int32_t SkillLevel(int32_t card) const;
    // The final phase's timer: its seconds are displayCounter (shown by the
    // common counter 1203); here the updates left of the second (counted by
    // the countdown object 949) and whether the timer is shown.
    int16_t phaseSecondTicks = 0;
    uint8_t phaseTimerShown = 0;
    // Cleared when an air shot lands early (no rule reads it).
    uint8_t airAttackFlag = 0;

private:
    // ---- Shared notation (GrobbMovement.cpp) ----
    // base, or base + 1 when RandomInt(100) is 50 or more (a drawn kind).
    static float Coin(float base);
    // Object n at (x + dx along the facing, y + dy), layer 1 by default.
    void Spawn(int16_t id, float dx, float dy, std::initializer_list<float> p,
               int8_t spawnLayer = 1) {
        SpawnObjectWith(id, x + dx * facing, y + dy, facing, spawnLayer, p, 4);
    }
    // Object n at a point of the stage.
    void SpawnAt(int16_t id, float px, float py, std::initializer_list<float> p,
                 int8_t spawnLayer = 1) {
        SpawnObjectWith(id, px, py, facing, spawnLayer, p, 4);
    }
    void Effect(int16_t id, float dx, float dy, int8_t effectFacing, int8_t effectLayer = 1) {
        SpawnEffect(id, x + dx * facing, y + dy, effectFacing, effectLayer);
    }
    // The strike object 848 of the close attacks, at the origin or (dx, dy).
    void Strike(float strength, float dx = 0.0f, float dy = 0.0f) {
        Spawn(848, dx, dy, {0.0f, 0.0f, strength});
    }
    // Reached the start of sequence s by the animation alone.
    bool ReachedSequence(int16_t s) const { return EnteredSequence(s); }
    // Ground snap and stop.
    void SnapAndStop() { SettleOnGround(); }
    // The debris ring: 15 pieces of 971 round the feet.
    void DebrisRing();
    // The shared landing of the knock-backs: sound 0, stop, snap, shake, ring.
    void HeavyLanding(float shake, bool keepSpeeds);
    // Turns an angle toward a target by `step` (both wrapped).
    void TurnAngle(int32_t target, float step);
    // Speeds from the flight angle and speed, with the ceiling at 680.
    void FlyAlongAngle();
    // The opponent's angle from Grobb, truncated, clamped to +-limit.
    int16_t AimAtOpponent(int32_t limit) const;

    // ---- Movement 0..226 and hit reactions (GrobbMovement.cpp) ----
    FIGHTER_AREA_STEPS(Movement);
    void UpdateStance();
    void UpdateWalk();
    void UpdateJump();
    void UpdateGetUpEnd();
    void UpdateGroundDash();
    void UpdateBackStep();
    void UpdateAirDashForward();
    void UpdateAirDashBack();
    void UpdateDashStop();
    void UpdateHighJump();
    void UpdateFlight();
    void UpdateFlightStop();
    void UpdateHomingFlight();
    FIGHTER_AREA_STEPS(Reaction);
    void UpdateKnockBack();
    void UpdateKnockDown();
    void UpdatePhaseBreak();
    void UpdateBounce();
    void UpdateLyingDown();
    // The story-phase block of the preamble (control mode 2).
    void UpdatePhase();

    // ---- Action start table (GrobbStart.cpp) ----
    bool StartOwnAction();
    // The air shots' start: no gravity, fresh counters and contact, the
    // charge flag set, the speeds scaled.
    void StartAirTail();

    // ---- Normal attacks 300..418 (GrobbNormals.cpp) ----
    bool UpdateNormal();
    // A button no longer held clears the charge flag.
    void ReleaseCharge(int32_t button) {
        if (buttons[button] == 0) ChargeFlag() = 0;
    }
    // The charge: at (s, f) with the flag still set, flash and next sequence.
    bool ChargeAt(int16_t s, int16_t f, float dx, float dy);
    void SlideRule(float d);
    void UpdateStrike300();
    void UpdateStrike301();
    void UpdateStrike302();
    void UpdateStrike303();
    void UpdateStrike304();
    void UpdateStrike305();
    void UpdateAir306();
    void UpdateAir307();
    void UpdateAir308();
    void UpdateAir309();
    void UpdateRush310();
    void UpdateStrike321();
    void UpdateStrike322();
    void UpdateVolley();
    void UpdateSpray402();
    void UpdateDashStrike408();
    void UpdateAir409();
    void UpdateAimedShots();
    void UpdateBigShot();
    void UpdateRing412();
    void UpdateHop418();
    // The volley routine's aim and its per-update volleys.
    void AimVolley();
    void VolleyStep(int32_t limit, bool extra);
    void SprayBurst();
    // The air attacks' landing rule before sequence 2 (true: it landed).
    bool AirShotLanding(bool keepGravity);

    // ---- Special moves 500..599 (GrobbSpecials.cpp) ----
    bool UpdateSpecial();
    // One orb with a delay of 120 and 50 card points.
    void SkillCost();
    // The air skills' gravity below sequence 2 and their landing into it
    // (after frame 10 unless `anyFrame`); true when it landed.
    bool AirSkillLanding(bool anyFrame);
    bool SkillOpening(bool air, bool endsAtOne);
    bool AirSkillEnd();
    // The rocks 826 of frames 2..6 at their points.
    void Rocks(const float (&points)[5][2]);

    void UpdateFanBolts();
    void UpdateSplitBolt();
    void UpdateOrbArc();
    void UpdateWaves();
    void UpdateBigOrb();
    void UpdateRing();
    void UpdateBeam();
    void UpdateDash560();
    void UpdateAir562();
    void UpdateRocks565();
    void UpdateRocks567();
    void UpdateSpray599();

    // ---- Spell cards and card actions (GrobbSpellCards.cpp) ----
    bool UpdateSpellCard();
    // The spell background, and at the declaration frame the declaration
    // at (dx, dy) (true that update).
    bool Declare(int16_t frame, float dx, float dy);
    bool SpellOpening();
    // Twelve steps of four objects round the radius-100 circle.
    void CircleSteps(int16_t object, float speedA, float speedB);
    void UpdateSpell600();
    void UpdateSpell601();
    void UpdateSpell602();
    void UpdateSpell603();
    void UpdateSpell604();
    void UpdateSpell606();
    void UpdateSpell607();
    void UpdateSpell608();
    void UpdateCard695();
    void UpdateCard696();

    // ---- Boss movement and card-phase attacks (GrobbPhases.cpp) ----
    bool UpdatePhaseAttack();
    // The gathering motes; true when the gathering ended this update.
    bool Gather(bool turn);
    void Mote();
    void DebrisPiece(float a, float speed);
    // A shard on the ring placement (on the ground height with `onGround`).
    void RingShard(int16_t shard, float a, float speed, float kind, bool onGround);
    // The slam's fixed part: landing, sound, twenty debris pieces from
    // `speedBase`, the two shards.
    void Slam(int16_t shard, float speedBase);
    void TwelveShards(int16_t shard);
    void Spray(float angle, float speed);
    void Quake(float a, float speed, float kind, bool onGround);
    void StormOrb(float a, float speed, float kind, float radius);
    void PlaceBurrowMask();
    void LoadBurrowPause(bool fromCharge);
    void UpdateDash707();
    void UpdateBackStep708();
    void UpdateBounce709();
    void UpdateLeap710();
    void UpdateBurrow720();
    void UpdateCharge730();
    void UpdateLeap731();
    void UpdateStorm740();

    // ---- Final story phase and landings 750..798 (GrobbFinal.cpp) ----
    bool UpdateFinal();
    void UpdateDeclaration();
    void MeteorTable();
    void StageFlash(float kind);
    void UpdateHop();
    void UpdateMeteors();
    void FinishingBlow();
    void UpdateLastSeconds();
    void UpdateLanding780();
    void UpdateDrop795();
    void UpdateEntrance();
};

// The character factory's constructor of Grobb.
Character* CreateGrobb(const PlayerSetup& setup);
