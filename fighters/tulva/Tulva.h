// Tulva: the fighter class and its object class.
#pragma once

#include "battle/FighterHeader.h"

constexpr int32_t kTulvaCharacterId = 13;

class Tulva;

class TulvaObject : public CharacterObjectEx<Tulva, TulvaObject> {
public:
    // ---- Common start and dispatch, objects of the normal and shot
    // attacks (TulvaObject.cpp) ----
    void StartAction() override;
    void Update() override;

private:
    FIGHTER_AREA_STEPS(AttackObject);
    // The burst: a drawn turn, sequence s, standing still.
    void Burst(int16_t s);
    // Ends the object outside the stage's bounds (true).
    bool EdgeEnd();
    void Update800();
    void Update899();
    void Update998();

    // ---- The orbs 801 and the disc 802 (TulvaShotObjects.cpp) ----
    // Break on owner hit (a, b); the object then ends (true).
    bool BreakEnds(int32_t a, int32_t b);
    // Contact hold (n) on `counter`.
    void ContactHold(int32_t n, int16_t& counter);
    // Step; the object ends when its animation ran out or just ran on into
    // one of `sequences` (true: ended).
    bool EndEntering(std::initializer_list<int16_t> sequences);
    // Six objects `id` at (px, py) on a ring, 60k + 30 + R(30), by the ring
    // layer rule.
    void RingOfSix(int16_t id, float px, float py, float speed, float sequence);
    // objectValue2 = 1 or -1 by a draw: the spin direction.
    void TurnSpin();
    // From `from` updates on red and green drop by 10 while green is 10 or
    // more, then they are 0 and the object fades by 10 (true: ended).
    bool GreenFade(int32_t from);
    // A trail carrier without its parent: hidden, its ribbon fading by 5.
    void FadeTrailCarrier();
    FIGHTER_OBJECT_STEPS(801);
    FIGHTER_OBJECT_STEPS(802);
    // The disc pieces of 802 and 816 (`skillDisc`) past sequence 0 (true:
    // ended).
    bool DiscPieceStep(bool skillDisc);

public:
    // With a ribbon trail: whether it keeps recording the object's position
    // and how many of its oldest points it drops an update.
    void SetTrailRecording(uint8_t recording, uint8_t drop);

private:
    // ---- Objects of the skill cards, spell cards and the story
    // (TulvaCardObjects.cpp) ----
    FIGHTER_AREA_STEPS(CardObject);

    // ---- Skill-card objects 810..816 (TulvaSkillObjects.cpp) ----
    FIGHTER_AREA_STEPS(SkillObject);

private:
    bool OwnerIn(int16_t first, int16_t last) const;
    // The owner in sequence 0, frame 0 of an action first..last (a new cast).
    bool OwnerAtStart(int16_t first, int16_t last) const;
    int32_t OwnerLevel(int32_t slot) const;
    // Ends the object unless the owner is in an action first..last (true: ended).
    bool EndUnlessOwnerIn(int16_t first, int16_t last);
    // Aim at the opponent: p0 toward the point 100 above it.
    void AimAtOpponent();
    // Object `id` at this object, its facing, layer 1.
    CharacterObject* SpawnHere(int16_t id, std::initializer_list<float> p) {
        return SpawnWith(id, x, y, facing, 1, p, 3);
    }
    // The ball's afterimage every 5th update and its spark every 2nd (or 10th).
    void BallTrail(int16_t id, bool sparkEvery2);
    // The balls' flash (sequence 1) and afterimage (2) (true: ended).
    bool BallGlow();
    void DiscRing(float py);
    void Update810();
    void Update811();
    void Update812();
    void Update813();
    void Update815();
    void Update816();

    // ---- Skill-card objects 817..823 (TulvaSkillObjects2.cpp) ----
public:
    FIGHTER_AREA_STEPS(SkillObject2);

private:
    // The strike's button (p1: 0 button 2, 1 button 3) is let go.
    bool StrikeReleased() const;
    // The strike 817 at the strike point; this object ends.
    void DropStrike();
    // The ground pieces of a blast: sequence and layer.
    struct GroundPiece {
        float sequence;
        int8_t layer;
    };
    // Three ground pieces at (x, 0), then eight sparks `sparkSequence` on a
    // ring at the object.
    void GroundBlast(int16_t id, const GroundPiece (&pieces)[3], float sparkSequence);
    void ShrinkFall();
    bool OwnerLeftBeam() const;
    void SteerBeam();
    void UpdateBeamHalf();
    void UpdateBar();
    void SetBarHitRect();
    // The end of a bar (823, 900): rides its tip; `mines` every 10th update.
    bool UpdateBarEnd(int16_t id, bool breaks, bool mines);
    bool UpdateEndGlow();
    // A spark: slowing by `slow`, shrinking by `shrink`, fading from 25.
    void UpdateSpark(float slow, float shrink);
    void Update817();
    void Update818();
    void Update821();
    void Update822();
    void Update823();

    // ---- Spell-card objects 850..856 (TulvaSpellObjects.cpp) ----
public:
    FIGHTER_AREA_STEPS(SpellObject);

private:
    // Fade n with colour, ending at alpha n or below (true: ended).
    bool FadeBlueThrough(int32_t n);
    // The stage bounds (true: ended).
    bool StageEnd();
    // Burst: a drawn turn, sequence s, no speed.
    void BurstInPlace(int16_t s);
    // The aura of 810 and 851.
    void UpdateAura(int16_t first, int16_t last, int16_t lastFrame);
    // The falling bolt of 812 and 852 (sequence 0), the descending column
    // (1, `hold`: with the contact hold) and the spark (4) (true: ended).
    bool FallingBolt();
    bool DescendingColumn(int16_t first, int16_t last, bool hold);
    bool BoltSpark();
    // The spark of the balls 813 and 856 (sequence 4) (true: ended).
    bool BallSpark();
    void PauseToAim();
    void UpdateRisingOrb();
    void UpdateOrbRing();
    void Update850();
    void Update852();
    void Update853();
    void Update856();

    // ---- Spell-card objects 857..861 (TulvaSpellObjects2.cpp) ----
public:
    FIGHTER_AREA_STEPS(SpellObject2);

private:
    // The swirl of 857 and 858 (sequence 1): its start and update.
    void StartSwirl();
    bool Swirl();
    // The orb's every-4th-update turn, size and spark `id`.
    void OrbSparkle(int16_t id);
    bool OwnerDown() const;
    void UpdateStrikingOrb();
    void StartStrikingOrb(bool clearContact);
    // A piece of a burst (sequence 7 of 859, 910, 920): drawn size and turn.
    void StartPiece();
    // The column of an orb (859, 920) while the owner stays in `action`.
    bool OrbColumn(int16_t action);
    void OrbShadowAt(const TulvaObject& orb);
    // The orb's spark (4), shot (7) and halo (9) (true: the update ends).
    bool OrbSpark();
    bool OrbShot(bool groundBursts, float slow);
    bool OrbHalo();
    bool OrbPiece();
    // A halt of 11 updates after a contact, then a re-arm at 20 while hits
    // remain (true: halted this update).
    bool ContactHalt(int16_t& counter);
    void SpiralStep();
    void UpdatePentagramPoint();
    void UpdateStarEdge();
    void Update857();
    void Update858();
    void Update859();
    void Update860();
    void Update861();

    // ---- System and story objects 898..995 (TulvaStoryObjects.cpp) ----
public:
    FIGHTER_AREA_STEPS(StoryObject);

private:
    // Red and green drop by n while red is n or more.
    void DimRedGreen(uint32_t n);
    // The ending flag (workCounters[0]) once Tulva is defeated.
    void MarkOwnerDown();
    // After a step: true when the object ended or just entered sequence s
    // (it then ends).
    bool EndedOnEntering(int16_t s);
    void ThrowBar();
    void UpdateThrownBar();
    void UpdateStormController();
    void StormBolt();
    void UpdateChaseOrb();
    void Update898();
    void Update900();
    void Update910();
    void Update920();
    void Update930();
    void Update995();
    bool GroundBolt(float thin);
    bool GroundFlare(int32_t fade);
    bool StrikeFlash();
    bool GroundGlow();
};

class Tulva : public CharacterEx {
public:
    explicit Tulva(const PlayerSetup& setup);

    // ---- Class, prologue and dispatch (Tulva.cpp) ----
    FIGHTER_CLASS_OVERRIDES;
    void UpdateComputerControl() override { UpdateComputerControlSharedA(); }

    // Own fields; the round reset clears them all.
    int32_t patternTicks = 0;   // updates of the card-driven bullet pattern
    int32_t burstShots = 0;     // 0: no burst; else 1 + lines fired
    int32_t burstTicks = 0;     // updates since the burst started
    int16_t evadeTimer = 0;     // action 607's state: immune to non-bullet hits
    int16_t reversalTimer = 0;  // action 608's state: guard reversal by any card
    int16_t sceneTint = 0;      // a story scene's colour level 0..255
    float stageOffsetY = 0.0f;  // a story scene's stage-background height

    // ---- Input decision (TulvaDecision.cpp) ----
    void DecideAction() override;
    // Ids whose rules Tulva has today; the decision and the card-driven
    // control start no other.
    static bool Built(int32_t action);
    // The normal and shot attacks built (TulvaNormals.cpp).
    static bool BuiltNormal(int32_t action);
    // The effective level of skill card 100 + k (0 outside the table).
    int32_t SkillLevel(int32_t k) const { return k >= 0 && k < 12 ? bonusTable[k] : 0; }

    // ---- Card-driven control and script commands (TulvaStory.cpp) ----
    void UpdateCardDrivenControl() override;
    bool RunCharacterScriptCommand(int32_t command) override;
    // The hop of cards 4..7 into the story hop's speeds.
    void PlanHop();

private:
    // ---- Input decision helpers (TulvaDecision.cpp) ----
    bool TryReversal(int16_t level);
    bool TryHandCard(int16_t level, bool ground);
    bool TryCommands(int16_t level, bool ground);
    // A normal that its cancel level allows and that has rules.
    bool StartNormalAttack(int16_t action, int16_t level);
    bool TryA(int16_t level, bool ground);
    bool TryB(int16_t level, bool ground);
    bool TryC(int16_t level, bool ground);

    // The own timers at the top of every update.
    void RunOwnTimers();

    // The pulse of the reversal state (its phase).
    float& PulsePhase() { return floatWork6; }
    // The guard's flash 998 at Tulva's own heights.
    void GuardFlash();

    // ---- Movement 0..226 (TulvaMovement.cpp) ----
    FIGHTER_AREA_STEPS(Movement);
    // While the evade state runs, strikes miss Tulva.
    void EvadeRule() {
        if (evadeTimer > 0) strikeInvulnerability = 2;
    }
    void UpdateStance() { StanceStep(SlideEnd::PastZero, false); }
    void UpdateJump();
    FIGHTER_MOVEMENT_STEPS;
    void UpdateHomingFlight();
    // The flight's exit: turned to the opponent, into sequence `s` (keeping
    // the frame with `keepFrame`).
    void ExitFlight(int16_t s, bool keepFrame);

    // ---- Normal and shot attacks 300..418 (TulvaNormals.cpp) ----
    FIGHTER_AREA_STEPS(Normal);
    // Object n at (x + dx along the facing, y + dy), this facing, layer 1.
    void Spawn(int16_t id, float dx, float dy, std::initializer_list<float> p, int8_t l = 1) {
        SpawnObjectWith(id, x + dx * facing, y + dy, facing, l, p, 3);
    }
    // No speed unless the momentum is kept; one fresh hit.
    void PlainStart();
    // n bullets 800 at (dx, dy), the k-th at angle first - k step, speed 8.
    void BulletFan(int32_t n, float dx, float dy, float first, float step);
    // Entering frame f of sequence 0 with the charge held: effect 62 at
    // (dx, dy) and the charged sequence 1 (true).
    bool ChargePoint(int16_t f, float dx, float dy);
    // A fan's firing: sound 0, 200 spirit, card gauge, the contact made.
    void FireFan(int32_t points, int32_t n, float dx, float dy, float first, float step);
    void UpdateJab();
    void UpdateCrouchStrike();
    void UpdateDashStrike();
    void UpdateAirStrike();
    void UpdateRisingStrike();
    void UpdateMultiHit();
    void UpdateChain();
    void UpdateGroundFan();
    void UpdateAirFan();
    void UpdateDashShot();

    // ---- Strikes with the arm discharge 301, 302, 304 (TulvaArmStrikes.cpp) ----
    FIGHTER_AREA_STEPS(ArmStrike);
    void UpdateFarStrike();
    void UpdateLunge();

public:
    // Sparks 815 on a ring at (dx, dy): the spark ring of six, and rings of
    // `count` at angles i + first + R(range); `sinRule` puts an angle with
    // SinDeg(-a) <= 0 in front, else the ring layer rule.
    void SparkRing(float dx, float dy, float speed = 25.0f);
    void Ring815(float dx, float dy, int32_t count, float first, uint32_t range, float speed,
                 bool sinRule);

private:
    // ---- Shots of button 3, 410..418 (TulvaShots.cpp) ----
    FIGHTER_AREA_STEPS(Shot);
    // A volley of orbs 801 at (dx, dy): 200 spirit, card gauge 50, sound 1,
    // the contact made.
    void FireOrbs(float dx, float dy, std::initializer_list<float> angles, float speed,
                  float sequence);
    void UpdateOrbShot();
    void UpdateDiscShot();
    void UpdateAirOrbShot();
    void UpdateDashHop();

public:
    // ---- Skill-card, spell-card, system-card and story actions
    // (TulvaCards.cpp) ----
    // The card and story actions built; the decision starts no other.
    static bool BuiltCardAction(int32_t action);

private:
    FIGHTER_AREA_STEPS(CardAction);

    // ---- Skill-card moves 500..573 and 599 (TulvaSkills.cpp) ----
public:
    // The skill actions built (500..573 as listed, 599).
    static bool BuiltSkillAction(int32_t action);
    // The anchor point of the current frame.
    float AnchorX() const;
    float AnchorY() const;

private:
    FIGHTER_AREA_STEPS(Skill);
    void Effect(int32_t id, float dx, float dy, int8_t l = 1) {
        SpawnEffect(id, x + dx * facing, y + dy, facing, l);
    }
    // Card +50, spirit 200/120.
    void SkillCost();
    void UpdateAuraRush();
    void UpdateArmDischarge();
    void UpdateSlidingDash();
    void FireAuraPieces(float p2);
    void UpdateAuraBurst();
    void UpdateQuickAuraBurst();
    void FireDisc();
    void UpdateDiscThrow();
    void UpdateAirDiscThrow();
    int32_t GrabDamage(float base) const;
    // The frame's hold action for the grabbed opponent (-1: none usable).
    int16_t GrabHoldAction() const;
    // The grabbed opponent at the anchor point, facing Tulva (`restart`:
    // its hold action set again).
    void HoldGrabbed(bool restart);
    // Effect 2 (`effect`) or object 821 at a drawn point about (ax, ay).
    void GrabSpark(float ax, float ay, bool effect);
    void UpdateCommandGrab();
    void UpdateLightning();
    void UpdateAirLightning();
    void UpdateHeldStrike();
    void UpdateBeam();
    bool ElectricBallEvents();
    void UpdateElectricBall();
    void UpdateAirElectricBall();
    void HomingVolleys();
    bool HomingVolleyEvents();
    void UpdateHomingVolley();
    void UpdateAirHomingVolley();
    void FireSpinningBar();
    void UpdateSpinningBar();
    void UpdateAirSpinningBar();
    void UpdateGroundRow();

    // ---- Spell cards 600..661, system cards 695, 696 (TulvaSpells.cpp) ----
    FIGHTER_AREA_STEPS(Spell);
    void Declare(float dx, float dy);
    void SpellBackground();
    void SpiralVolleys();
    void UpdateGroundSpell();
    void GroundSpellEvents();
    void UpdateAirSpell();
    void UpdateHangingSpirals();
    void UpdateSystemBurst();
    void UpdateGuardDash();

    // ---- Card-driven and story actions 710..798 (TulvaStoryActions.cpp) ----
    FIGHTER_AREA_STEPS(StoryAction);
    bool EndIntoPhase();
    void UpdateStormCast();
    void ChaseStep(float limit);
    void UpdateOrbChase();
    void UpdatePhaseMove();
    void StepSceneColour();
    void UpdateHoverCircle();
    void UpdateRisingStage();
    void UpdateFlyIn();

public:
    // The story scene flag that 781 sets and the backdrops 995 read.
    int16_t& StorySceneFlag() { return fighterWord; }
    // The card-driven control's pattern choice (0, 1 or 2), the word that
    // DeclareStoryCard clears with the control's state.
    int16_t CardControlChoice() const { return fighterCounters[4]; }
};

// The character factory's constructor of Tulva.
Character* CreateTulva(const PlayerSetup& setup);
