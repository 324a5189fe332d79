// Jandra: the fighter class and its object class.
#pragma once

#include "battle/FighterHeader.h"

constexpr int32_t kJandraCharacterId = 16;

class Jandra;

class JandraObject : public CharacterObjectEx<Jandra, JandraObject> {
public:
    // JandraObject.cpp: the start of every action and the dispatch; ids this
    // class has no case for go to the shared object actions.
    void StartAction() override;
    void Update() override;

private:
    // ---- Shared steps (JandraObject.cpp) ----
    void MoveAnimate() {
        Move();
        AdvanceOrEnd();
    }
    bool BoundsA() { return EndOutside(-100.0f, 1380.0f, -100.0f, 1000.0f); }
    bool BoundsB() { return EndOutside(-300.0f, 1580.0f, -100.0f, 1000.0f); }
    void Spin() { rotationZ += workValues[0]; }
    void SpinDecay() {
        Spin();
        workValues[0] *= 0.95f;
    }
    void Drift(float step);
    void Bounce();
    // Spawn X {a, b, c} at (sx, sy), own facing unless given, layer 1.
    CharacterObject* Spawn(int16_t id, float sx, float sy, float a, float b, float c, int8_t f = 0,
                           int8_t l = 1);
    CharacterObject* SpawnHere(int16_t id, float a, float b, float c) {
        return Spawn(id, x, y, a, b, c);
    }
    Jandra* Owner() const;
    // The owner's spawn point (facing applied); false without an owner.
    bool OwnerSpawnPoint(float& px, float& py) const;
    int32_t OwnerAction() const;
    void Se(int32_t n);
    void Shake(float amount);

    // Debris kinds and their starts.
    void StartSpinning(uint32_t spinRange, float scaleBase, uint32_t scaleRange);
    void StartBouncing(uint32_t scaleRange);
    // The spin slows, the scale grows by `grow`, the travel along the
    // parameters slows by `slow`.
    void FlyScaled(float grow, float slow);
    void StartSparkA();
    void StartChip();
    void StartBouncer();
    void StartFlake();
    void StartSparkB();
    void StartRubble();
    void StartPuff(float largest);
    void UpdateSparkA();
    void UpdateChip();
    void UpdateBouncer();
    void UpdateFlake();
    void UpdateSparkB();
    void UpdateRubble();
    bool PuffGrow();
    FIGHTER_OBJECT_STEPS(Shard);
    FIGHTER_OBJECT_STEPS(Fragment);
    void StartFlashRing();
    void UpdateFlash();
    // n fragments of `id` thrown upward: sequence `first`, or first + 1 when
    // a draw R(10) is 6 or more.
    void Shatter(int32_t n, int16_t id, int16_t first = 8);

    // ---- Objects of the shot attacks 800..808 (JandraObject.cpp) ----
    FIGHTER_AREA_STEPS(ShotObject);
    void BurstShot();
    // Sequences 2..6 of the three shots: spark A, chip, bouncers, flake.
    void UpdateShotDebris();
    void UpdateBullet800();
    void UpdatePiercer801();
    void LandBomb802();
    void UpdateSpread805();
    void UpdateRocket806();
    void UpdateGrenade();
    void ExplodeGrenade();

    // ---- Objects of the skill-card specials 810..827 (JandraSkillObjects.cpp) ----
    FIGHTER_AREA_STEPS(SkillObject);
    void SparkBurst();
    void RingBurst();
    float SplinterBase(int32_t& n) const;
    void StartSplinter(float s0, int32_t n);
    void UpdateSplinter();
    // c pieces of speed s + R(7), then d sparks of speed t + R(2), h above;
    // of this object's id unless `pieces` names another.
    void SkillBlast(int32_t c, float s, int32_t d, float t, float h, int16_t pieces = 0);
    // A spark {a, v, 2} of `id` on the circle of 50 around the object.
    void CircleSpark(int16_t id);
    // The stencil mask from object action 995, placed `height` above.
    void PlaceMask(float height);
    void UpdateRock(int16_t pieces);
    void UpdateAura810();
    void UpdateWave811();
    void UpdateBeam812();
    void UpdateBall815();
    void ExplodeBall815();
    void UpdateGlow816();
    void UpdateBoulder820();
    void UpdateOrb821();
    void GrabPieces();
    void GrabTrail();
    void HolderFall();
    void UpdateGrab822();
    void UpdateShot825();
    void UpdateSpike826();
    void ShatterSpike();
    void UpdateDecoration827();

    // ---- Objects of the spell cards 850..863 (JandraSpellObjects.cpp) ----
    FIGHTER_AREA_STEPS(SpellObject);
    // Scale sin(2 x elapsed) x 0.25 + first work value; the value grows by step.
    void Pulse(float step);
    // The pieces 827, 857 and 858 share in their sequences 1..6: debris,
    // splinter, sliver, blast flash and flash. False for other sequences.
    void StartPiece();
    bool UpdatePiece();
    void ShrinkOut();
    void ShardBurst();
    void SpinningFragment();
    // Placed on the parent's ellipse at angle p0, radius p1, with its layer.
    void EllipsePlace(const JandraObject& parent);
    // A bolt {a, 10, 5} and a flash ring {a, 10, 4} of `id` at angle a
    // around (cx, cy), 80 across and 20 high.
    void BoltPair(int16_t id, float a, float cx, float cy);
    void TiltImpact();
    void BurstWave858();
    void UpdateOrb850();
    void UpdateRunner851();
    void UpdateBall852();
    void UpdateStrike854();
    void UpdateVortex856();
    void UpdatePieces857();
    // The wave of 858 and the trails of 857 (their sequences 0, 7, 9).
    void UpdateTrail857(const Jandra* o, int32_t a);
    void UpdateAura860();
    void UpdateBeam863();

    // ---- Storms of the story patterns 900 and 910 (JandraStoryObjects.cpp) ----
    FIGHTER_AREA_STEPS(StoryObject);
    bool BoundsC() { return EndOutside(-100.0f, 1380.0f, -100.0f, 900.0f); }
    bool OwnerInHitReaction() const;
    // The orbs: follow the owner `height` above while `held`, else shrink out.
    void UpdateStormOrb(bool held, float height, float step);
    // A dart's fall: true when it broke or ended.
    bool UpdateDart(float fall, bool sound);
    void UpdateMote();
    void UpdateLargeDart910();
    void BurstLargeDart910();

    // ---- Particles and other objects 848, 990, 998, 999 (JandraObject.cpp) ----
    FIGHTER_AREA_STEPS(OtherObject);
    void UpdateParticle848();
    void UpdateFlash990();
    void UpdateGuard998();
    void UpdateCarrier999();
};

class Jandra : public CharacterEx {
public:
    explicit Jandra(const PlayerSetup& setup);

    // ---- Class, prologue and dispatch (Jandra.cpp) ----
    FIGHTER_CLASS_OVERRIDES;
    bool RunCharacterScriptCommand(int32_t command) override;
    void UpdateComputerControl() override { UpdateComputerControlSharedB(); }
    void UpdateCardDrivenControl() override;
    // The glide of the jumps 6..8 and high jumps 208..210.
    void ApplyJumpGlide();

    // Started at 90 by spell cards 610 and 660; 0 = not running.
    int32_t spellEffectTimer = 0;

    // The current frame's spawn point (x along the facing, y downward).
    float SpawnX() const;
    float SpawnY() const;
    // Effective level of a card 100..131; 0 for any other id.
    int32_t CardLevel(int32_t card) const;

    // ---- Input decision (JandraDecision.cpp) ----
    void DecideAction() override;

private:
    // ---- Shared notation (JandraMovement.cpp) ----
    void Spawn(int16_t id, float px, float py, std::initializer_list<float> values,
               int8_t layer = 1, int8_t objectFacing = 0);
    // Spawn at the current frame's spawn point.
    void SpawnAtPoint(int16_t id, std::initializer_list<float> values);
    void DashBurst(float x125, float x126, float height, int8_t effectFacing);

    // ---- Movement 0..226 (JandraMovement.cpp) ----
    FIGHTER_AREA_STEPS(Movement);
    void UpdateJump();
    void UpdateHighJump();
    void UpdateHop();
    void UpdateForwardDash();
    void UpdateBackDash();
    void UpdateAirDash();
    void UpdateGuardBackStep();
    void UpdateFlight();

    // ---- Normal attacks 300..418 (JandraNormals.cpp) ----
    FIGHTER_AREA_STEPS(Normal);
    // Air frame: gravity, landing into sequence `into` (or land when -1)
    // while the sequence is below `until`; true when it landed.
    bool AirFrame(int16_t into, int16_t until);
    void Pay(int32_t points, int16_t delay);
    void UpdateStrike();
    void UpdateAirStrike();
    void UpdateChargeShot();
    void FireSpread();
    void FireStraight();
    void UpdateBomb();
    void UpdateDashBullet();
    void UpdateHeavyShot();
    void FanAndRing805();
    void Rocket806();
    void UpdateGrenadeThrow();

    // ---- Skill-card specials 500..599 (JandraSpecials.cpp) ----
    FIGHTER_AREA_STEPS(Special);
    void SkillCost(int16_t delay = 120);
    // Air frame of a special: gravity and the landing into `landing`; in the
    // landing sequence the floor test instead. True when the frame ends.
    bool SkillAirFrame(int16_t landing);
    void UpdateVolley();
    void UpdateGroundWave();
    void UpdateBeams();
    void UpdateBallRush();
    void UpdateDashStrike();
    void UpdateJumpDive();
    void UpdateBoulder();
    void UpdateSeekingOrb();
    void UpdateGrab();
    void UpdateEightWay();
    void UpdateSpikes();
    void UpdateLeap();
    void UpdateScatter();

    // ---- Spell cards 600..689 (JandraSpellCards.cpp) ----
    FIGHTER_AREA_STEPS(SpellCard);
    // The declaration: opponent's time stop, sound, effect 115 at (px, py),
    // the front card used with its banner, the two weather hooks.
    void Declare(float px, float py);
    // AdvanceFrame; at the end the action `next` starts. True when it ended.
    bool SpellEnds(int16_t next);
    // Gravity; on landing the next sequence and shock wave 858.
    void LandWithShock();
    void UpdateBarrage();
    void UpdateTwinWave();
    void UpdateRing();
    void UpdateRisingDive();
    void UpdateSkyStrike();
    void UpdateBoltRing();
    void UpdateSummon();
    void UpdateFlightCard();
    void UpdateHop608();
    void UpdateField();
    void UpdateTripleShot();

    // ---- System-card, story and scene actions (JandraStory.cpp); the
    // card-driven control and script commands are JandraStoryControl.cpp ----
    FIGHTER_AREA_STEPS(StoryAction);
    void UpdateStoryDash707();
    void UpdateStoryDash708();
    // 710 and 711: the rain or the ring of motes, then the aimed volley.
    void UpdateStoryBarrage();
    void FireRain(bool variant);
    void FireAimed(bool variant);
    // A mote {a, d, k + base} placed at angle a and distance d from
    // (x, y + height).
    void SpawnMote(float height, float base);
    void UpdateGreatBarrage();
    void UpdateReposition();
    void EndReposition();
    // 720 and 721.
    void UpdateStoryVolleys();
    void FireVolley(float dartKind);
    // The float of 721 and 725: toward the screen centre and height 150.
    void StoryDrift();
    void UpdateSceneActions788();

    // ---- Input decision helpers (JandraDecision.cpp) ----
    bool TryCards(int16_t level, bool ground);
    bool TryCommands(int16_t level, bool ground);
    bool TryButton2(int16_t level, bool ground);
    bool TryButton3(int16_t level, bool ground);
};

// True for the skill action ids Jandra runs itself.
bool SkillActionIsJandras(int32_t action);

// The character factory's constructor of Jandra.
Character* CreateJandra(const PlayerSetup& setup);
