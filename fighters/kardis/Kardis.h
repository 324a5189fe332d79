// Kardis: the fighter class and its object class.
#pragma once

#include "battle/FighterHeader.h"
#include "engine/HandleManager.h"

constexpr int32_t kKardisCharacterId = 18;

// Shared object ids (KardisObject.cpp) and the pattern action whose first
// frame textures the ribbon trails.
enum : int16_t {
    kObjectDeclaration = 970,
    kObjectTrailEmitter = 980,
    kObjectTrailPicture = 992,
    kObjectSatellite = 990,
    kObjectGuardSpark = 998,
    kObjectCarrier = 999,
};

class Kardis;

class KardisObject : public CharacterObjectEx<Kardis, KardisObject> {
public:
    // ---- Common start and dispatch, shared objects 950..999
    // (KardisObject.cpp) ----
    void StartAction() override;
    void Update() override;

    Kardis* Owner() const;

    // Places the object on the ellipse of radii radius * sx and radius * sy
    // about (cx, cy), at `angle` and turned by `rotation`, mirrored by the
    // facing (y up).
    void PlaceOnEllipse(float radius, float angle, float rotation, float cx, float cy, float sx,
                        float sy);

private:
    FIGHTER_AREA_STEPS(SharedObject);
    // The owner's current frame point i (0 the anchor, 1 the second point).
    AnchorPoint OwnerPoint(int32_t i) const;
    FIGHTER_OBJECT_STEPS(970);
    void Update990();
    void Update998();

    // ---- Objects of the normal attacks 800..809 (KardisNormalObjects.cpp) ----
    FIGHTER_AREA_STEPS(NormalObject);
    // The object ends when its owner is in a hit reaction, with a effects
    // 200 and b effects 201 (true).
    bool Burst(int32_t a, int32_t b);
    // The kind chosen by creation parameter 2.
    int32_t Kind() const;
    // The common tail: move, then the animation step (ends at its end).
    void Tail();
    // Scale times f; below 0.01 the object ends (true).
    bool ShrinkAway(float f);
    // A child object / an object of `id` with these parameters, this facing,
    // layer 1.
    void Child(int16_t id, std::initializer_list<float> p);
    void Emit(int16_t id, float sx, float sy, std::initializer_list<float> p);
    void Start802(int32_t kind);
    // The spread muzzle follows the owner's muzzle point (stops once the
    // owner leaves the spreads or passes its sequence 2).
    void FollowMuzzle();
    // A beam on the owner's muzzle while the owner still fires (false).
    bool BeamMuzzle();
    // A spark of 802 (and 809): flung at P0, slowing, fading from
    // `fadeFrom`, drifting up.
    void SparkStep(int32_t fadeFrom);
    void Update800();
    void Update801();
    void Update802();
    void Update803();

    // ---- Objects of skill cards 102/106/110 and 103/107/111, and 848
    // (KardisSkillObjects.cpp) ----
    FIGHTER_AREA_STEPS(SkillObjectB);
    void Update825();
    // The inflowing streak and mote sit at angle P0, distance P1 from the
    // parent (PlaceInflow); their step (true: the object ended).
    void PlaceInflow();
    bool InflowStep();
    void StartRingOrInflow();
    FIGHTER_OBJECT_STEPS(820);
    // The sun in its stages 0..2 (sequences 0..2) and its burst.
    void SunStep();
    void SunBurst(int32_t stage);
    FIGHTER_OBJECT_STEPS(822);
    // An orb of card 110 (sequence 1), the beam (6), seven sparks.
    void OrbStep();
    void OrbBeamStep();
    void OrbSparks();
    FIGHTER_OBJECT_STEPS(821);
    // The held orb of 545/546 (sequences 0..2).
    void HeldOrbStep();
    // The dive's explosion at the ground: blast, flash and eight pieces.
    void GroundBlast(float ground);
    void Update826();
    void Update827();
    void Update848();

    // ---- Objects of skill cards 100/104/108 and 101/105/109, the spell
    // cards and the story (KardisPending.cpp until built) ----
    FIGHTER_AREA_STEPS(SkillObjectA);
    FIGHTER_AREA_STEPS(SpellObject);
    FIGHTER_AREA_STEPS(StoryObject);

    // A new object at (sx, sy) with this facing (a child with `child`).
    CharacterObject* Emit(int16_t id, float sx, float sy, int8_t l, std::initializer_list<float> p,
                          bool child = false) {
        return SpawnWith(id, sx, sy, facing, l, p, 4, child);
    }

    // ---- Objects of skill slots 0 and 1 (KardisSkillObjectsA.cpp), of the
    // spell cards (KardisSpellObjects.cpp, KardisSpellObjects2.cpp) and of
    // the story (KardisStoryObjects.cpp) ----
    // The owner in `action` (at sequence s), in one of two or a range.
    bool OwnerIn(int16_t action) const;
    bool OwnerIn(int16_t action, int16_t s) const;
    bool OwnerInEither(int16_t a, int16_t b) const;
    bool OwnerInRange(int16_t first, int16_t last) const;
    bool OwnerHit() const;
    bool OwnerHitStop() const;
    // Fades by n (alpha below n ends the object), lowering the blue and
    // green bytes (to red) or the green and red ones (to blue) as well.
    bool FadeToRed(int32_t n);
    bool FadeToBlue(int32_t n);
    bool BeamTail();
    bool FadeBlueGreen(int32_t n) { return FadeToRed(n); }
    // FadeOut(n), then the blue and green bytes drop by `colour`.
    bool FadeWithBlueGreen(int32_t n, int32_t colour);
    void FadeInStrip(int32_t n);
    // Alpha and the blue and green bytes up or down by n, within 0..255.
    void Brighten(int32_t n);
    void Dim(int32_t n);
    void SetBlueGreen(int32_t v);
    void StopAndFade(float shrink, int32_t n, bool blueGreen);
    // The hit box of half-size (a, b), truncated.
    void HalfBox(float a, float b);
    // After `limit` updates with a contact (counted in `counter`) the contact
    // clears.
    void RearmAt(int16_t& counter, int32_t limit);
    bool AdvanceOrEndAt(int16_t end1, int16_t end2);
    void AtOwnerHand();
    void SitAtOwnerAnchor();
    // A stencil mask of object action 995 at the ground line.
    void GroundMask();
    // The orbiting balls of 811, 860 and 910: round a point 45 ahead of the
    // owner and 115 up, `degreesPerTick`, growing to `sizeCap`.
    void OrbitAroundOwner(float degreesPerTick, float sizeCap);
    // The sweeping light of 860 and 910 while the owner is in `action` at
    // sequence s (true: it ended).
    bool SweepWave(int16_t action, int16_t s);
    // The aura of 860 and 910 and its sparks and waves (true: it ended).
    bool AuraStep(int16_t action, int16_t s, bool waveTakesSparkDraws);
    void FollowAsAura();
    bool FlyingSpark();
    bool PopStep();
    bool SpiralIn();
    // The glow that copies its parent sun and fades once the sun dies, and
    // the spark that flies out from it (true: it ended).
    bool GlowOnParent();
    bool SparkFromParent();

    void Update810();
    void Update811();
    void Update812();
    void Update815();
    void Update816();
    void Update817();

    FIGHTER_AREA_STEPS(LaterSpellObject);
    void Start850();
    void Start853();
    void StartSun();
    void PlaceOnRing(float spin);
    void Update850();
    void Update851();
    void Update852();
    void Update853();
    void Update854();
    void UpdateSun();
    bool HoldFallingSun();
    bool HoldPullingSun();
    void SunAttack();
    void GroundLight();
    void Update857();
    void Update858();
    void Update859();
    void StartSphere();
    void Update860();
    void UpdateSphere();
    bool SphereRests();
    bool SphereSpent() const;
    bool SphereRams();
    bool SphereWaits();
    bool SphereFires();
    void Update862();
    bool RisingSunStep();
    void Update863();
    void Update864();
    bool ChargingOrbStep();

    void Start910();
    void Start920();
    void Start930();
    void Update900();
    void Finish910();
    void Update910();
    void Update911();
    bool FlashStep();
    bool SmokeStep(bool rising);
    void RingLayer();
    void Update920();
    void BurstRingMember();
    void WheelMotion();
    void WheelBurst();
    void Update930();
};

class Kardis : public CharacterEx {
public:
    explicit Kardis(const PlayerSetup& setup);
    ~Kardis() override;

    // ---- Class, round reset, drawing, per-frame head and dispatch
    // (Kardis.cpp) ----
    FIGHTER_CLASS_OVERRIDES;
    void DrawSprite() override;
    void UpdateComputerControl() override { UpdateComputerControlSharedB(); }

    // The stage-1 rectangle of the overlay for the current frame: left and
    // top in overlay pixels, the width mirrored by the facing.
    struct OverlayRect {
        float left, top, width, height;
    };
    OverlayRect Overlay() const;
    // The current frame's point i (0 the anchor, 1 the second point); none
    // without a frame.
    AnchorPoint FramePoint(int32_t i) const;

    // The overlay picture drawn through the sprite's magenta texels on
    // texture stage 1, and its scroll.
    ManagedHandle overlayTexture = 0;
    float overlayScroll = 0.0f;
    // The spread shots fired (their muzzle object reads it).
    uint8_t spreadFired = 0;
    // Frames left of the no-guard state of spell action 616.
    int32_t guardlessTime = 0;
    // Strength 0..255 of the yellow glow of the per-frame head.
    int32_t glowLevel = 0;

    // ---- Card-driven control and script commands (KardisControl.cpp) ----
    void UpdateCardDrivenControl() override;
    bool RunCharacterScriptCommand(int32_t command) override;
    // The story jump of front cards 0..3: three draws, toward the stage
    // centre; 702 or 703 for a fast one, else 701.
    void StoryJump();

    // ---- Input decision (KardisDecision.cpp) ----
    void DecideAction() override;
    // Ids whose rules Kardis has today; the decision starts no other.
    static bool Built(int32_t action);
    // The effective level of skill card 100 + k (0 outside the table).
    int32_t SkillLevel(int32_t k) const;

private:
    // ---- Input decision steps (KardisDecision.cpp) ----
    bool TryHandCard(int16_t level);
    bool TryCommands(int16_t level);
    bool TryC(int16_t level);

    // The yellow glow of glowLevel and the no-guard state of 616 (Kardis.cpp).
    void UpdateGlowAndGuardless();

    // ---- Movement 0..226 (KardisMovement.cpp) ----
    FIGHTER_AREA_STEPS(Movement);
    void UpdateStance();
    FIGHTER_MOVEMENT_STEPS;
    void UpdateDashStop();

    // ---- Normal attacks 300..418 (KardisNormals.cpp) ----
    FIGHTER_AREA_STEPS(Normal);
    // Object n at (x + dx along the facing, y + dy), this facing, layer 1.
    void Spawn(int16_t id, float dx, float dy, std::initializer_list<float> p, int8_t l = 1) {
        SpawnObjectWith(id, x + dx * facing, y + dy, facing, l, p, 4);
    }
    // The charge rule at hold frame f of sequence 0: with the button still
    // held, the charge flash at (dx, dy) and the next sequence (true).
    bool HoldCharge(int16_t f, float dx, float dy);
    // A shot's cost: one orb with the delay, card gauge, and (`contact`) the
    // contact that opens the cancels.
    void Fire(int16_t spiritDelay, int32_t points, bool contact);
    // The swing object 848 at the fighter in sequence p2.
    void Swing(float p2);
    // The air shots: gravity, landing into sequence 3 (air actions renewed),
    // the animation's end stands, entering sequence 1 or 3 falls (true when
    // the action changed).
    bool AirShotStep();
    // The ground shots: the animation's end or its run into sequence 1
    // starts `end` (true).
    bool GroundShotStep(int32_t end);
    void UpdateGroundA();
    void UpdateAirA();
    void UpdateSpread();
    void UpdateLargeShot();
    void UpdateHeavy();
    void UpdateDashAttack();

    // ---- Skill cards 102/106/110 (540..553) and 103/107/111 (560..573)
    // (KardisSkillsB.cpp) ----
    FIGHTER_AREA_STEPS(SkillB);
    void UpdateStar();
    void UpdateTurret();
    void UpdateCurveFlight();
    void UpdateThrow();
    void UpdateHop();
    void UpdateSun();
    void UpdateOrbs();

    // ---- Skill cards 100/104/108 and 101/105/109 (500..531), spell cards
    // (600..689) and story actions (700..798) (KardisPending.cpp until
    // built) ----
    FIGHTER_AREA_STEPS(SkillA);
    FIGHTER_AREA_STEPS(Spell);
    FIGHTER_AREA_STEPS(Story);

    // ---- Skill cards of slots 0 and 1, spell cards and story actions
    // (KardisSkills.cpp, KardisSpells.cpp, KardisSpells2.cpp,
    // KardisStory.cpp) ----
public:
    // The frame's anchor (the hand point) and its second point: offsets
    // along the facing and downward, and the anchor in the stage.
    float AnchorDX() const;
    float AnchorDY() const;
    float AnchorX() const;
    float AnchorY() const;
    float PointDX() const;
    float PointDY() const;
    // The skill slots 0 and 1, spell and story actions Kardis has rules for.
    static bool BuiltByCards(int32_t action);
    // The no-guard state's length, held while spell action 616 runs.
    static constexpr int32_t kGuardlessLength = 600;

private:
    // One spirit orb with a delay of 120, then 50 card points.
    void SpendSkill();
    // Gravity; landed, on the ground at rest in `action` (true).
    bool FallLands(int32_t action);
    // The frame's parameter (the grab hands it to the opponent as its action).
    int16_t FrameParam() const;
    // The card (index 0..11) whose level scales the running skill; -1 none.
    int32_t SkillCardIndex() const;
    void UpdateFireBalls();
    void UpdateFallingStrike();
    void UpdateRush();
    void HoldGrabbed();
    void GiveGrabbedReaction();
    void UpdateCommandGrab();
    void UpdateLaser();
    void UpdateEruption();
    void UpdateDashingBlow();

    // An object at (x + dx along the facing, y + dy) / at the hand, with
    // Kardis's facing.
    void SpellObject(int16_t id, float dx, float dy, int8_t l, std::initializer_list<float> p);
    void HandObject(int16_t id, int8_t l, std::initializer_list<float> p);
    // A spell card's declaration: the opponent's time stop, the own sound
    // (-1: none), system sound 23, effect 115, the card and the weather cut,
    // the forecast; the effect last, or the card first, or the card used
    // before (by an earlier frame) where the action asks.
    struct SpellDeclaration {
        int16_t stop = 40;
        int32_t ownSound = -1;
        float effectX = 0.0f, effectY = 0.0f;
        bool effectLast = false, cardFirst = false, cardBefore = false;
    };
    void DeclareSpell(const SpellDeclaration& d);
    void DeclareAt(int16_t stop, float dx, float dy, bool effectLast);
    void DeclareAtHand(bool effectLast);
    // The air spell actions: gravity, and a landing into `landing` (true:
    // the update ends); in `landing` the fall when unsupported.
    bool SpellAirStep(int16_t landing);
    // The animation step: its end stands; the animation entering `landing`
    // (-1: none) falls into 9. True when the action changed.
    bool SpellAdvance(int16_t landing);
    FIGHTER_AREA_STEPS(LaterSpell);
    void UpdateScatterShot();
    void UpdateBlast();
    void UpdateOrbBeam();
    void UpdateSweepingBeams();
    void UpdateRing();
    void UpdateOrbitingSuns();
    void UpdateFallingSun();
    void UpdatePullingSun();
    void UpdateWave();
    void UpdateCharge();
    void UpdateDive();
    void UpdateVolley();
    void UpdateEdgeCharge();
    void UpdateSphere();
    void UpdateRisingSun();
    void UpdateFlame();
    void UpdateRelease();
    void UpdateSystemCard();

    // Story notation: an object at (ox, oy) with Kardis's facing; the
    // patterns' brake; the stage edge ahead.
    void StoryObject(int16_t id, float ox, float oy, int8_t l, std::initializer_list<float> p);
    void StoryBrake();
    bool WallAhead() const;
    // The opening of a card phase with spell picture `picture`.
    void DeclareStoryPhase(int32_t picture);
    // The charge sequence's converging sparks; its end (true: the update ends).
    void StoryChargeSparks();
    bool StoryChargeEnds();
    void SunRingPair(float kind);
    void UpdateSunRings();
    bool DashRecoveryStep();
    bool DashPassStep();
    void UpdateCrossingDash();
    void UpdateOrbitRings();
    void UpdateGlide();
    void UpdateCentreWheels();
    void LandingShot();
    bool LandAt800();
    void UpdateLandingShot();

public:
    // The thirteen screen decorations 970 of a declaration, shown for
    // `duration` updates.
    void SpawnDeclarationFrame(int32_t duration);
};

// The character factory's constructor of Kardis.
Character* CreateKardis(const PlayerSetup& setup);
