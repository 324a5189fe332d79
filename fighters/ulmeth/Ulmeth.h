// Ulmeth: the fighter class and its object class.
#pragma once

#include "battle/FighterHeader.h"

constexpr int32_t kUlmethCharacterId = 19;

class Ulmeth;

class UlmethObject : public CharacterObjectEx<Ulmeth, UlmethObject> {
public:
    // ---- Common start and dispatch, shared objects 970..999 (UlmethObject.cpp) ----
    void StartAction() override;
    void Update() override;

private:
    // ---- Shared notation and shared objects (UlmethObject.cpp) ----
    Ulmeth* Owner() const;
    // Object n at (px, py) with this object's facing on layer l.
    void Piece(int16_t id, float px, float py, int8_t l, std::initializer_list<float> p) {
        SpawnWith(id, px, py, facing, l, p, 4);
    }
    // Fades by n (the object ends below n, or at n with `atN`), lowering the
    // named colour bytes too, wrapping as bytes. True when it ended.
    bool FadeBy(int32_t n, bool atN = false, bool red = false, bool green = false,
                bool blue = false);
    void GrowBy(float d) { scaleX = scaleY = scaleX + d; }
    void ScaleBy(float f) { scaleX = scaleY = scaleX * f; }
    // x += facing speedX, y += speedY; then the animation step (true: ended).
    bool UsualMotion() {
        Move();
        return AdvanceOrEnd();
    }
    // The owner in a hit reaction: n effects 200 and m effects 201, and the
    // object ends (true).
    bool OwnerHitBreak(int32_t n, int32_t m) {
        if (!BreakOnOwnerHit(0, n, m)) return false;
        End();
        return true;
    }
    // Contact 5 ends the object (true).
    bool Erased() { return EndIfErased(); }
    // The object ends when x > x1, x < x2, y > y1 or y < y2 (true).
    bool StageBox(float x1, float x2, float y1, float y2) { return EndOutside(x2, x1, y2, y1); }
    // An earth wave of debris 989 at this object: `fan` pieces at
    // angle step * i + base + R(10) from (x + 100 facing, y), then `rocks`
    // pieces at -30 - R(60) (-36 with `steep`) from x + facing (near + R(200)).
    void EarthWave(int32_t fan, float step, float base, int32_t rocks, float near, int16_t id = 989,
                   bool steep = false);
    // One debris piece thrown upward: angle, speed, sequence 3 or 4 at p.
    void RockPiece(int16_t id, float px, float minAngle);
    // The owner passes the object's first contact on (counter0) while it is in
    // `action`; elsewhere the object is disarmed.
    void PassContactWhileIn(int16_t action);
    FIGHTER_OBJECT_STEPS(970);
    FIGHTER_OBJECT_STEPS(989);
    FIGHTER_OBJECT_STEPS(990);
    void Update998();
    void Update999();

    // ---- Objects of the normal attacks 800..809 (UlmethNormalObjects.cpp) ----
    FIGHTER_AREA_STEPS(NormalObject);
    void Update800();
    void Update801();
    void Update805();
    void Update806();
    void Update807();
    void Update808();
    void Update809();

    // ---- Objects of the skill cards 810..849 (UlmethSkillObjects.cpp) ----
    FIGHTER_AREA_STEPS(SkillObject);

    // ---- Objects of the spell cards 850..899 (UlmethSpellObjects.cpp) ----
    FIGHTER_AREA_STEPS(SpellObject);

    // ---- Objects of the story 900..949 (UlmethStoryObjects.cpp) ----
    FIGHTER_AREA_STEPS(StoryObject);

    // ---- Shared steps of the card objects (UlmethSkillObjects.cpp) ----
    // The effective level of skill card `card` on the owner (0 without one).
    int32_t Level(int32_t card) const;
    // The owner in an action lo..hi at a sequence up to `lastSequence`.
    bool OwnerIn(int16_t lo, int16_t hi, int16_t lastSequence) const;
    bool OwnerInAny(int16_t a, int16_t b) const;
    bool OwnerHit() const;
    // The owner's current frame point (x along the facing, y downward).
    float OwnerAnchorX() const;
    float OwnerAnchorY() const;
    // A piece of object `id` at this object, its facing, layer `l`.
    void Piece(int16_t id, std::initializer_list<float> p, int8_t l = 1);
    // Fades by n with the green and red (ends when alpha is below n).
    bool FadeGR(int32_t n);
    // Alpha += n, 255 once above 255 - n; true when full.
    bool FadeInBy(int32_t n);
    // Drawn through the mask of pattern action 995 at (px, py), scaled.
    void Mask995(float px, float py, float sx, float sy);
    // A contact that stood k updates (while hits remain) clears.
    void RearmEvery(int32_t k, int16_t& counter);
    // A contact that stood k updates clears (and refills one hit).
    void RearmAfterCount(int32_t k, int16_t& counter, bool refill);
    // Entering one of `sequences` ends the object (true).
    bool EndOnEntering(std::initializer_list<int16_t> sequences);
    // On the orbit of parameters 0 (angle) and 1 (radius) round the owner.
    void OrbitOwner(float centreY, float flatness);
    // The bouncing rocks (820 and 852 pieces) and the dust (820, 852, 900).
    bool BounceStep(float pull);
    bool RockRiseStep();
    bool DustStep();
    // The ground burst of 811 and 812 (and 853's splash).
    void GroundBurstStep(bool counting, int32_t fade);

    // ---- Objects of the skill cards (UlmethSkillObjects.cpp) ----
    // A debris piece's start: thrown along parameters 0 and 1, a drawn size
    // and turn.
    void StartDebris();
    void Start810();
    void Start811();
    void Start812();
    void Start817();
    void Start820();
    void Start821();
    void Start825();
    void PlaceOnCurseRing();
    void Start827();
    bool GeyserBase(int16_t lo, int16_t hi, int16_t lastSequence, bool dropping);
    bool GeyserColumn(int16_t lo, int16_t hi, int16_t lastSequence, bool fromAir);
    void Update810();
    void Shatter811(int32_t count, float spread, float base);
    void Update811();
    void Update812();
    void Update815();
    void Update816();
    bool RingGlowStep();
    bool ShrinkAndFade(float speedFactor);
    void Update817();
    void Update820();
    void Sparkle821(uint32_t chance);
    void Update821();
    void Update822();
    void Update825();
    bool SnakeContactStep();
    void Update826();
    void Update827();

    // ---- Objects of the spell cards (UlmethSpellObjects.cpp) ----
    void Start852();
    void Start855();
    void Start856();
    void Start863();
    void Start869();
    void Update850();
    void Update851();
    bool WallsLeftAction() const;
    void Piece852(float px, std::initializer_list<float> p, int8_t l);
    void Update852();
    void Update853();
    // One bounce: the owner's sound 2, one bounce fewer left (parameter 3).
    void CountBounce();
    // Off the camera view's sides when moving toward one, with a splash of
    // `splash` (sequence 2) where it met it.
    void BounceOffViewSides(int16_t splash);
    // 854's bounces off the ground and the camera view's sides and top.
    void BounceOffView();
    void Update854();
    void Update855();
    void Update856();
    void Update857();
    bool CaptureRuns(int16_t lastSequence) const;
    void Update858();
    void Update859();
    void Update862();
    void Update863();
    void Update869();

    // ---- Objects of the story (UlmethStoryObjects.cpp) ----
    void Start900();
    void DustPuff900();
    void Crash900(float speedBase, uint32_t speedRange, uint32_t rockHeight);
    // A closing half at its distance from the centre, dust on even ticks.
    void Close900();
    // A half sinking after the crash; below `floor` it ends (true).
    bool Sink900(float floor);
    void Update900();
    void Update910();
    // 911's bounces off the ceiling at 860, the ground and the view's sides.
    void BounceOrb911();
    void Update911();
    bool ColumnHead920();
    bool ColumnBody920();
    void Update920();
    void SmallRock930(float k);
    void Rock930(bool huge);
    void Update930();
    void Update940();
    void Update941();
    void Update948();
    void Update949();
};

class Ulmeth : public CharacterEx {
public:
    explicit Ulmeth(const PlayerSetup& setup);

    // ---- Class, round reset, per-frame head and dispatch (Ulmeth.cpp) ----
    FIGHTER_CLASS_OVERRIDES;
    void UpdateComputerControl() override { UpdateComputerControlSharedB(); }

    // Own fields, cleared by the round reset.
    uint8_t airShotFired = 0;    // the shot of 412 and 414 has been fired
    int32_t hexKind = 0;         // the running timed hex, 1..3; 0 none
    int32_t hexTime = 0;         // frames the hex still runs
    int32_t curseCondition = 0;  // the opponent state card 111 punishes, 1..4; 0 none
    uint8_t curseRingShown = 0;  // the three curse rings 827 are up
    uint8_t curseActive = 0;     // the curse condition holds this frame
    // The last story phase's clock: its seconds are displayCounter (shown by
    // the common counter 1203); here the frames left of the second.
    int32_t phaseFrames = 0;

    // The effective level of skill card `card` (100..131; 0 for others).
    int32_t CardLevel(int32_t card) const;
    // The current frame's stance (0, 1 or 2) and its anchor (x along the
    // facing, y downward).
    int16_t Stance() const;
    float AnchorX() const;
    float AnchorY() const;
    // The anchor in stage units.
    float AnchorStageX() const { return x + facing * AnchorX(); }
    float AnchorStageY() const { return y - AnchorY(); }
    // Action work words under the names the action rules use.
    int16_t& Counter0() { return actionWork1; }
    int16_t& Counter1() { return actionWork2; }
    int16_t& Counter2() { return actionWork3; }

    // ---- Input decision (UlmethDecision.cpp) ----
    void DecideAction() override;
    // Ids whose rules Ulmeth has today; the decision starts no other.
    static bool Built(int32_t action);
    // The skill-card, spell-card, system-card and story actions built
    // (UlmethSkills.cpp).
    static bool BuiltCardAction(int32_t action);

    // ---- Card-driven control and script commands (UlmethControl.cpp) ----
    void UpdateCardDrivenControl() override;
    bool RunCharacterScriptCommand(int32_t command) override;

private:
    // ---- Update head (Ulmeth.cpp) ----
    void UpdatePhaseHead();
    void UpdateHex();
    void UpdateCurse();
    // A sign `id` of kind `kind` at a drawn point near the opponent.
    void SignNearOpponent(int16_t id, float h, float kind);

    // ---- Card-driven control (UlmethControl.cpp) ----
    void StoryJump();
    void FallingStone();

    // ---- Movement 0..226 (UlmethMovement.cpp) ----
    FIGHTER_AREA_STEPS(Movement);
    // Object n at (px, py) with this facing (or `f`) on layer l.
    void Spawn(int16_t id, float px, float py, int8_t l, std::initializer_list<float> p,
               int8_t f = 0) {
        SpawnObjectWith(id, px, py, f != 0 ? f : facing, l, p, 4);
    }
    void SpawnAtAnchor(int16_t id, std::initializer_list<float> p) {
        Spawn(id, AnchorStageX(), AnchorStageY(), 1, p);
    }
    // Gravity step; landed: the landing action 10 (true).
    bool LandToAction10();
    // Air sparks every fifth update with `f`.
    void AirSparks(int8_t f);
    // The dash burst at height h; `atBody`: effect 125 at x too.
    void Burst(float h, int8_t f, bool atBody);
    // The jump's take-off (scaled speed, rise, gravity, sound 17, effect 63).
    void TakeOff(float vx, float vy, float g);
    // Effect 62 at the anchor, then the held version (NextSequence).
    void HeldBranch();
    // The spirit shot: contact 1, the cost and the card gauge.
    void SpiritShot(int32_t delay, int32_t points);
    // The curse redraw of landing from a reaction (card 111 in effect).
    void RedrawCurse();
    void UpdateStandCrouch();
    void UpdateHopForward();
    void UpdateHopBack();
    void UpdateJump();
    void UpdateFall();
    void UpdateLanding();
    void UpdateGetUp();
    void UpdateDash();
    void UpdateDashBrake();
    void UpdateAirDash();
    void UpdateStanceHop();
    void UpdateHighJump();
    void UpdateFlightHop();
    void UpdateFlightStop();
    void UpdateDive();
    void UpdateGuardDash();
    void UpdateGuardBackDash();
    void UpdateAirGuardCancel();
    bool UpdateOwnReaction();

    // ---- Normal attacks 300..418 (UlmethNormals.cpp) ----
    FIGHTER_AREA_STEPS(Normal);
    void UpdateStrike();
    void Update301();
    void Update302();
    void Update303();
    void Update304();
    void Update305();
    void Update321();
    void Update322();
    void Update331();
    void Update332();
    void UpdateAirStrike();
    void Update308();
    void Update309();
    void UpdateVolley();
    void UpdateAirVolley();
    void UpdateChargedShot();
    void Update403();
    void Update408();
    void Update410();
    void Update411();
    void UpdateOrbitRocks();
    void UpdateFallingShots();
    void Update416();
    // Debris 989 thrown in all directions at y + 75 + R(50), speed s + 0.1 R(40).
    void ThrownPiece(float s);

    // ---- Decision helpers (UlmethDecision.cpp) ----
    bool TryMovement(int16_t level, bool free);
    bool TryCard(int16_t level);
    bool TrySpecials(int16_t level);
    bool TryButton1(int16_t level);
    bool TryButton2(int16_t level);
    bool TryButton3(int16_t level);
    bool StartMove(int16_t action);

    // ---- Skill-card actions 500..573 (UlmethSkills.cpp) ----
    FIGHTER_AREA_STEPS(Skill);

    // ---- Spell-card and card actions 599..696 (UlmethSpellCards.cpp) ----
    FIGHTER_AREA_STEPS(Spell);

    // ---- Story actions 700..798 (UlmethStory.cpp) ----
    FIGHTER_AREA_STEPS(StoryAction);

    // ---- Shared notation of the card and story actions (UlmethSkills.cpp) ----
    // Object `id` at (px, py) with this facing.
    void SkillObject(int16_t id, float px, float py, int8_t l, std::initializer_list<float> p);
    // One spirit orb (delay 120) and 50 card points.
    void SkillSpend();
    // Entering the landing sequence s without a landing falls (9) (true).
    bool FallThrough(int16_t s);
    // A contact that stood k updates (while hits remain) clears.
    void RearmEvery(int32_t k, int16_t& counter);

    // ---- Skill-card actions, own steps (UlmethSkills.cpp) ----
    void UpdateGeyser();
    void UpdateAirGeyser();
    void UpdateBoulder();
    void UpdateStoneVolley();
    void UpdatePillar();
    bool SpinLandingRule();
    bool SpinRiseStep(bool driven);
    void UpdateRisingSpin();
    void UpdateAirSpin();
    void UpdateStoneRing();
    void ShockWave(float shake);
    // The slam's leap: its sound, the contact made, the cost, the speeds.
    void SlamLeap(float vx, float vy);
    void UpdateBodySlam();
    void UpdateAirSlam();
    void OrbitingStones(float px, float py, float kindBase);
    void DebrisRing(int16_t id, float px, float py, int32_t count, float step, float offset,
                    uint32_t spread, float kind);
    // The stone bursts' hop back as they throw (sound, cost, contact made).
    void BurstHop();
    void UpdateStoneBurst();
    void UpdateAirBurst();
    void UpdateWaveRush();
    // The charge at frame 4 of sequence 0 with the button still held (true).
    bool ChargeBranch();
    void UpdateSnakeShot();
    void UpdateCrusher();

    // ---- Spell-card actions, own steps (UlmethSpellCards.cpp) ----
    void SpellDeclare(float ex, float ey);
    void SpellObject(int16_t id, float px, float py, int8_t l, std::initializer_list<float> p);
    bool SpellBeforeStep();
    void SpellAfterStep();
    void FountainStep();
    void ClosingWallsStep();
    void WallImpact();
    bool CaptureStep();
    void HealStep();
    void UpdateLeapSpell();
    void BarrageStep();
    void StarfallStep();
    void UpdateScatterThrow();
    void UpdateGuardCard();

    // ---- Story actions, own steps (UlmethStory.cpp) ----
    void ChargeSparks(int32_t limit);
    // Sequence 1 of 710 and 711: the sparks, and at actionWork1 the next
    // sequence (true: the update ends).
    bool ChargeStep();
    bool StoryGravityLands();
    bool OpponentIdle() const;
    float OwnHealthRatio() const;
    void UpdateOpening();
    void UpdateClosingPairs();
    void UpdateClosingAcross();
    void UpdateOrbFlight();
    void UpdateOrbitingDrops();
    void SmallRock(float k);
    void StompLandingBurst();
    void StompWaves();
    void StompLevelStart(const int16_t (&settle)[4]);
    bool StompSlide(float right, float left);
    void UpdateStomp();
    void UpdateStompAgain();
    void UpdateLastHop();
    void PlaceForFinalPhase(bool turnOpponent);
    void FinalPhaseObjects();
    void UpdateFinalEntry();
    void UpdateIntoFinal();
    void UpdateFinalStart();
    bool PhaseClockRanOut(bool timerFirst);
    void UpdateReposition();
    void HueShot(float a, float speed, float kind, float hue);
    void UpdateHueVolleys();
    void UpdatePhaseOver();
    void UpdateScriptedMoves();
    void UpdateScriptedStrike();
    void UpdateScriptedFall();
    void UpdateDashAndHop();
};

// The character factory's constructor of Ulmeth.
Character* CreateUlmeth(const PlayerSetup& setup);
