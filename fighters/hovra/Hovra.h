// Hovra: the fighter class and its object class.
#pragma once

#include "battle/FighterHeader.h"

constexpr int32_t kHovraCharacterId = 9;

class Hovra;

class HovraObject : public CharacterObjectEx<Hovra, HovraObject> {
public:
    // ---- Common start and dispatch, objects 800..848 (HovraObject.cpp) ----
    void StartAction() override;
    void Update() override;

private:
    // The colour channels a fade also lowers.
    static constexpr uint32_t kRed = 1, kGreen = 2, kBlue = 4;

    // Shared steps (HovraObject.cpp).
    // Parameter 2 as a sequence, kept inside 0..255 (a NaN or a negative
    // value selects 0).
    int32_t SequenceParameter() const;
    void Grow(float d) { SetScale(scaleX + d); }
    void Shrink(float f) { SetScale(scaleX * f); }
    // Ends the object outside the stage's object bounds (true).
    bool Bounds() { return EndOutside(-100.0f, 1380.0f, -100.0f, 1060.0f); }
    // The creator's hit reaction breaks the object into n effects 200 and m
    // effects 201 (true: it ended).
    bool Break(int32_t mode, int32_t n, int32_t m);
    // Alpha at or below n ends the object (strict: below n); otherwise alpha
    // and the colour channels in `channels` (bits 1 red, 2 green, 4 blue)
    // drop by n, stopping at 0.
    bool Fade(int32_t n, uint32_t channels, bool strict = false);
    // The drifting debris of a burst: radius eases by 0.9, a strict fade by
    // 10, flat drift (true: it ended).
    bool DriftAndFade();
    bool CreatorIn(int16_t action) const;
    // The vortex's end: it shrinks by 0.1 and ends at 0 (true).
    bool ShrinkAway();
    // At the creator's x, `dy` above it (no creator: in place).
    void SitOnCreator(float dy);
    bool CreatorInHitReaction() const;
    int32_t CreatorSkillLevel(int32_t k) const;
    // A new object at (sx, sy) with this facing.
    CharacterObject* Emit(int16_t id, float sx, float sy, int8_t l, std::initializer_list<float> p,
                          bool child = false) {
        return SpawnWith(id, sx, sy, facing, l, p, 4, child);
    }
    // vel(a, s), then a step along it.
    void Steer(float a, float s) {
        SetVelocityFromAngle(a, s);
        Move();
    }

    // Objects of the normal attacks and the first skills (HovraObject.cpp).
    FIGHTER_OBJECT_STEPS(800);
    FIGHTER_OBJECT_STEPS(801);
    FIGHTER_OBJECT_STEPS(810);
    FIGHTER_OBJECT_STEPS(811);
    void Update848();

    // Objects of the later skill cards (HovraSkillObjects.cpp).
    FIGHTER_AREA_STEPS(SkillObject);
    bool BleachOrFade(int32_t n, int32_t fade, bool clearFirst);
    void Start815();
    // The orb's spark (sequences 4 and 5): spin, angle and scale from p3.
    void StartOrbSpark();
    // On the ring round the parent at angle p0 and radius p1.
    void PlaceOnParentRing();
    void Burst815(int32_t kind, float s);
    void Update815();
    void Update816();
    void Update820();
    void Start821();
    // Debris at up to `spreadX`, `spreadY` (0: none) away: parameters drawn
    // first, then the y and the x offset.
    void Debris(float spreadX, float spreadY, float v);
    void Update821();
    // Sequence 4 moving back and up, harmless.
    void KnockAway();
    void Update812();
    // Draws the opponent toward the object by `drift` an update.
    void PullOpponent(float drift);
    void Update813();
    void Update817();
    void Update822();
    void Update823();

    // Objects of the spell cards (HovraSpellObjects.cpp).
    FIGHTER_AREA_STEPS(SpellObject);
    void UpdateGlow();
    // The grab orb 850 and the seal orb 853, and their sparks flying in,
    // which stick to the orb within sqrt(`stick`).
    void UpdateOrb();
    void UpdateOrbSpark(float stick, bool freeInTimeStop);
    void Update858();
    void Update856();
    void Update862();

    // The burst pieces of the charge orb 815, also 940's (true: it ended).
    bool OrbPieceStep(int16_t seq);
    // The boulder's flashes, debris and ring pieces, also 910's.
    bool BoulderPieceStep(int16_t seq, int16_t flashSequence, int32_t fadeAfter3);
    // A sparkle of this id at up to `spread` away (y offset drawn first).
    void Sparkle(float spread, float kind);

    // The giant form's objects (HovraWaveObjects.cpp): the earth wave 855,
    // and the phase's smoke 920 and shot 921 made of the same pieces.
    void StartSmoke();
    // Four sparks of this id in sequence `kind` at the object.
    void SparkBurst(float kind);
    void StartShotSpark();
    bool FlashStep();
    bool SmokeStep();
    // The flying shot (lifetime p3) leaving `afterimage` and the ring after
    // it every 5 ticks (true: it ended).
    bool ShotStep(int16_t afterimage);
    // The shot's afterimage (0), ring (1) and spark (2).
    bool ShotPieceStep(int32_t piece);
    void Start855();
    void Wave855();
    void Update855();
    FIGHTER_OBJECT_STEPS(920);
    FIGHTER_OBJECT_STEPS(921);

    // Objects of the story-phase and story actions (HovraStoryObjects.cpp).
    FIGHTER_AREA_STEPS(StoryObject);
    bool CreatorDown() const;
    void UpdateVortex();
    void Update910();
    void Burst930();
    void Update930();
    void Start940();
    // The creator lets the great orb go (its sequence 2 past frame 0).
    bool CreatorReleases() const;
    void SitAboveCreator();
    void UpdateChargeOrb();
    void UpdateChargeShot();
    void UpdateBlastZone();
    void Update940();
    void Update999();
};

class Hovra : public CharacterEx {
public:
    explicit Hovra(const PlayerSetup& setup);

    // ---- Class, prologue and dispatch (Hovra.cpp) ----
    FIGHTER_CLASS_OVERRIDES;
    void UpdateComputerControl() override { UpdateComputerControlSharedA(); }

    // Frames left of the opponent's spirit drain (spell 604).
    int16_t spiritDrainTimer = 0;
    // Frames left of the halved damage Hovra takes (spell 605).
    int16_t damageHalvingTimer = 0;
    // An air skill 545..548 was used in this jump.
    uint8_t airSkillUsed = 0;

    // ---- Input decision (HovraDecision.cpp) ----
    void DecideAction() override;

    // ---- Card-driven control and script commands (HovraStory.cpp) ----
    void UpdateCardDrivenControl() override;
    bool RunCharacterScriptCommand(int32_t command) override;

    // The effective level of skill card 100 + k (0 outside the table).
    int32_t SkillLevel(int32_t k) const;

private:
    // ---- Shared notation (HovraMovement.cpp) ----
    uint8_t& ButtonHeld() { return fighterFlags[0]; }
    // Object n at (x + dx along the facing, y + dy) with this facing.
    void Spawn(int16_t id, float dx, float dy, int8_t spawnLayer, std::initializer_list<float> p) {
        SpawnObjectWith(id, x + dx * facing, y + dy, facing, spawnLayer, p, 4);
    }
    void Effect(int16_t id, float dx, float dy, int8_t effectFacing, int8_t effectLayer = 1) {
        SpawnEffect(id, x + dx * facing, y + dy, effectFacing, effectLayer);
    }

    // ---- Movement 0..226 (HovraMovement.cpp) ----
    FIGHTER_AREA_STEPS(Movement);
    void UpdateStance();
    void UpdateGetUp();
    void UpdateGroundDash();
    void UpdateBackDashStop();
    void UpdateAirDash();
    void UpdateHighJump();
    void UpdateFlight();

    // ---- Normal attacks 300..418 and 500 (HovraNormals.cpp) ----
    FIGHTER_AREA_STEPS(Normal);
    // The release rule: a break in the hold of button b clears the hold flag.
    void ReleaseRule(int32_t b) {
        if (buttons[b] == 0) ButtonHeld() = 0;
    }
    // At s:f with the button still held: the held sequence and a flash
    // (true: the update ends).
    bool HeldBranch(int16_t s, int16_t f, float dx, float dy);
    // The advance into `end`, then at the natural start of sequence 1
    // `natural` (-1: none). True when the action changed.
    bool AdvanceEnd(int32_t end, int32_t natural = -1);
    void SlowBy(float d) { SlowTo(d); }
    void SlowAndSettle(float d);
    void CoastBy(float d);
    // The angle toward the opponent, clamped to lo..hi (kept in floatWork3).
    float AimBetween(float lo, float hi);
    // A shot's cost: one orb with `delay`, then `gauge` card points.
    void ShotCost(int16_t delay, int32_t gauge);
    void Disarm() { contactState = 1; }
    // The table's button 2 and 3 shots of this action entering this frame.
    void FireShots();
    // Gravity; landed, the landing 10 starts on the ground (true).
    bool AirLanded();
    void FireChargedShot(int32_t level);
    void UpdateGroundA();
    void UpdateChainA();
    void UpdateAirA();
    void UpdateGroundB();
    void UpdateGroundBurst();
    void UpdateAirB();
    void UpdateDashB();
    void UpdateGroundC();
    void UpdateAirC();
    void UpdateDashC();
    void UpdateChargeShot();
    // A fan of `count` objects at (dx, 0): the angle i * step - 20 + R(40),
    // the speed `speed` + R(speedRange) (no draw for a range of 0), kind
    // `kind`; behind the fighter for an angle outside 0..180. The last
    // angle and speed.
    struct Fanned {
        float angle, speed;
    };
    Fanned Fan(int16_t object, float dx, int32_t count, float step, float speed, int32_t speedRange,
               float kind);

    // ---- Skill-card moves 501..531 (HovraSpecials.cpp) ----
    FIGHTER_AREA_STEPS(Special);
    // One orb with a delay of 120 and 50 card points.
    void SkillCost();
    void UpdateArmouredShot();
    void UpdateChargedFan();
    void LandingBurst();
    void UpdateLeapBurst();
    void UpdateDive();
    void UpdateGroundBurst2();
    void UpdateBoulderToss();

    // ---- Skill-card moves 540..566 (HovraLaterSkills.cpp) ----
    FIGHTER_AREA_STEPS(LaterSkill);
    void UpdateFloatingShots();
    // An orbiting mote 817 of the hover.
    void OrbitMote();
    void UpdateHover();
    void UpdateHomingShots();
    void UpdateVortexThrow();

    // ---- Spell cards 600..604, 650, system cards 695, 696 (HovraSpellCards.cpp) ----
    FIGHTER_AREA_STEPS(Spell);
    // The spell card's declaration at (dx, dy) from Hovra.
    void Declare(float dx, float dy);
    // The held opponent at (dx along the facing, dy) turned to `angle`.
    void HoldOpponent(float dx, float dy, float angle);
    void RaiseOrb();
    void UpdateRisingOrb();
    void UpdateRushingGrab();
    void UpdateSwellingBurst();
    void UpdateLeapingGrab();
    void UpdateSeekerRing();
    void UpdateSystemCard();

    // ---- The grab 570/571, the stream 562 and the row 599 (HovraGrab.cpp) ----
    FIGHTER_AREA_STEPS(Grab);
    void CarryOpponent(float dx, float dy, float angle, int32_t action);
    void UpdateCommandGrab();
    void UpdateAimedStream();
    void UpdateEruptionRow();

    // ---- Spell cards 607, 608 and 612 (HovraLaterSpells.cpp) ----
    FIGHTER_AREA_STEPS(LaterSpell);
    // The current frame's point, x along the facing and y downward.
    float FramePointX() const;
    float FramePointY() const;
    // A wave of `count` clouds 862 from the frame point, `step` degrees apart.
    void Wave862(int32_t count, float step, float base);
    void UpdateThreeWaves();
    void UpdateTripleSlam();
    // Ten fan shots 811 all round from (dx, 0).
    void Spray811(float dx);
    void UpdateBoulderRain();

    // ---- Input decision helpers (HovraDecision.cpp) ----
    bool StartNormalAttack(int16_t action);
    FIGHTER_BUTTON_DECISION_STEPS;
    // The first of `actions` (0: none) the level rule allows starts.
    bool TryCommand(int32_t skill, std::initializer_list<int16_t> actions, int16_t level);

    // ---- Giant form 605 and 730 (HovraGiant.cpp) ----
    // More than 10 above the ground.
    bool InAirGiant() const;
    // A fan of smoke: object 920 in the phase, 855 in the spell.
    void GiantFan(bool phase, float dx, int32_t count, float step, float speed);
    // An attack of the spell's form: its cost off the timer, then sequence s.
    void GiantAttack(int16_t s);
    // The phase's shots 921 by match level, forward or high.
    void GiantShots921(bool high);
    bool GiantSequenceStep(bool phase);
    bool GiantSequenceStarts(bool phase);
    void GiantFrameEvents(bool phase);
    void UpdateGiant();

    // ---- Story-phase moves 707..751 (HovraPhases.cpp) ----
    FIGHTER_AREA_STEPS(PhaseAction);
    void UpdateDash707();
    void UpdateHop708();
    void UpdateCharge();
    void UpdatePhaseThrow();
    // The heading toward the opponent along the facing (up negative).
    float HeadingToOpponent() const;
    // A seeker orb 930 at a drawn point round Hovra; the radius is passed on
    // as its speed with `passRadius`.
    void FlightOrb(bool passRadius, float kind);
    bool FlightHoming();
    bool FlightFallLands();
    void UpdateHomingFlight();
    void UpdateRise();
    void UpdateWhirl();

    // ---- Story actions 770, 795, 797, 798 (HovraStory.cpp) ----
    FIGHTER_AREA_STEPS(OwnStoryAction);
    // A rising mote 999 from 100 above Hovra; `Motes` a ring of `count`.
    void Mote();
    void Motes(int32_t count, int32_t speedRange, float baseSpeed);
    void UpdateDropIn();
    void UpdateEntrance();
    // The card-driven jump 701, toward the middle of the stage near an edge.
    void EdgeJump(int32_t a, int32_t b, int32_t nearRise, int32_t midRise);
};

// The character factory's constructor of Hovra.
Character* CreateHovra(const PlayerSetup& setup);
