// Morvel: the fighter class and its object class. Later blocks are appended at
// the end of each class.
#pragma once

#include <algorithm>
#include <functional>

#include "battle/FighterHeader.h"

constexpr int32_t kMorvelCharacterId = 14;

class Morvel;

class MorvelObject : public CharacterObjectEx<Morvel, MorvelObject> {
public:
    // ---- Common start and dispatch, objects 800, 801, 848, 899, 980, 997,
    // 998 (MorvelObject.cpp) ----
    void StartAction() override;
    void Update() override;

    // ---- Skill-card objects 810..827 (MorvelSkillObjects.cpp) ----
    FIGHTER_AREA_STEPS(SkillObject);
    bool Update810();
    // The eruption's and the quake's pieces, sequences 2..6: chips
    // (`bounce`: bouncing), the dust puff and the short hit (true: ended).
    bool QuakePiece(bool bounce);
    bool Update811();
    bool Update812();
    bool Update815();
    bool Update822();

    // ---- The riding skill objects 816, 817, 820, 821
    // (MorvelOrbitObjects.cpp) ----
    void StartRidingObject();
    bool Update816();
    void Burst816();
    bool Update817();
    bool Update817Lying(bool moveStarts);
    void Shards817();
    // One growth step of the lying stone: sound, shake and eight spikes.
    void Grow817();
    bool Update820();
    bool Update821();
    void Burst821();
    // The ground mask (object 990's first frame, scaled) at the ground under
    // the object, and its place following the object.
    void GroundMask(float scale = 10.0f);
    void MaskFollows();
    // Green and blue drop by 15; once green is below 15 both are 0 and the
    // alpha drops by 20 instead, the object ending below 20 (true).
    bool GreenBlueFade();

    // ---- Spell-card objects 850..859 (MorvelSpellObjects.cpp) ----
    FIGHTER_AREA_STEPS(SpellObject);
    void StartStones854();
    bool Update850();
    bool Update851();
    bool Update852();
    bool Update853();
    bool Update854();
    void BoulderRoll();
    bool Update855();
    bool Update856();
    bool Update857();
    bool Update858();
    bool Update859();
    // Fade n with green and blue (true: ended).
    bool FadeGreenBlue(int32_t n);
    // The glow on a beam or turret: it follows its parent's angle and place,
    // sparks (object sequence `sparkSequence`) every 10th update while the
    // parent holds, then shrinks by `shrink` and fades by 10.
    bool GlowOnParent(int16_t sparkSequence, float shrink);
    // The rising column of the eruptions (810, 850 sequence 1).
    bool RisingColumn();
    // The start of an eruption's piece (810, 850): its column (1) scaled by
    // rand(scaleRange) / 100 + scaleBase with the ground mask, its chips,
    // dust and short hit.
    void StartEruptionPiece(uint32_t scaleRange, float scaleBase);
    // One step of an eruption's source (810, 850): a column drawn within
    // `spread` ahead, its hit `hitAhead` ahead, dust and falling chips.
    void EruptionStep(uint32_t spread, float hitAhead);

    // ---- Story objects 900..962 (MorvelStoryObjects.cpp) ----
    FIGHTER_AREA_STEPS(StoryObject);
    bool Update900();
    void StartAnchorStone();
    bool Update920();
    bool Update920Dropper();
    bool Update920Rock();
    void Burst920();
    // Writes the stone's place into its anchor slot (0..11; others none).
    void WriteAnchor(float ax, float ay);
    bool Update930();
    // The final pattern 940: its controller (0) and its parts.
    void StartFinalPart();
    bool Update940();
    bool Update940Controller();
    bool Update940Part();
    void Burst940();
    // The ground columns 960, 961 and 962 (sequence = column 0..7).
    void StartColumn();
    bool UpdateColumn();
    // A column's status step puts its height back into the ground table.
    void UpdateStatus() override;
    void ColumnTint();
    // A dust puff 815 at the column's x and height py.
    void ColumnDust(float angle, float py);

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
    // `count` shards of object `id` {-rand(180), rand(speedRange) + 5,
    // rand(2) + 7} about the object (drawn angle, speed, sequence, y, x).
    void ScatterShards(int16_t id, int32_t count, uint32_t speedRange);
    // Ends outside the stage's box A (x -100..1380, y -200..1260).
    bool BoundsA() { return EndOutside(-100.0f, 1380.0f, -200.0f, 1260.0f); }
    // Ends outside box B (x -100..1380, y -100..1000).
    bool BoundsB() { return EndOutside(-100.0f, 1380.0f, -100.0f, 1000.0f); }
    // Ends outside box C (x -100..1380).
    bool BoundsC() { return EndOutside(-100.0f, 1380.0f, -1.0e9f, 1.0e9f); }
    // Move, then the step (true: the object ended).
    bool MoveStep() {
        Move();
        return AdvanceOrEnd();
    }
    // Object `id` {a, b, c} at this object, its facing, layer 1.
    void Emit3(int16_t id, float a, float b, float c) {
        SpawnWith(id, x, y, facing, 1, {a, b, c}, 3);
    }
    FIGHTER_OBJECT_STEPS(800);
    FIGHTER_OBJECT_STEPS(801);
    void Update801Riding();
    FIGHTER_OBJECT_STEPS(848);
    FIGHTER_OBJECT_STEPS(997);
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
    FIGHTER_AREA_STEPS(Movement);
    // The story finale in the fall 99: its scene (sequence 4) and the rise
    // into the final pattern (sequence 5).
    void FinaleScene();
    bool FinaleRise();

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
    FIGHTER_AREA_STEPS(Normal);

    // ---- Skill-card actions 500..599 (MorvelSkills.cpp) ----
    FIGHTER_AREA_STEPS(Skill);

    // ---- Spell-card and system-card actions 600..699 (MorvelSpells.cpp) ----
    FIGHTER_AREA_STEPS(Spell);

    // ---- Story actions 700..799 (MorvelStory.cpp) ----
    FIGHTER_AREA_STEPS(Story);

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
    FIGHTER_MOVEMENT_STEPS;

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
    // ---- Skill-card actions, first two skills 500..531 and the recoil 514
    // (MorvelSkills.cpp) ----
    // The skill-card, spell-card, system-card and story actions built (the
    // decision's and the card-driven control's gate widens by these).
    static bool BuiltCardAction(int32_t action);
    // The card slot of a skill action (its level's index), -1 for others.
    static int8_t SkillSlotOf(int32_t action);
    // The effective level of card 100 + k (0 outside the table).
    int32_t CardLevel(int32_t k) const;
    // One spirit orb with its regeneration delay, and card gauge points.
    void SkillCost(int16_t delay, int32_t gauge);
    // Object or effect once with the facing and once against it.
    void SpawnBothWays(int16_t id, float px, float py, std::initializer_list<float> p);
    void EffectBothWays(int32_t id, float px, float py, int8_t layer);
    // The current frame's launch point.
    float LaunchX() const;
    float LaunchY() const;
    // A grounded skill update's head: the fall check, the slot, the hold
    // flag's release by `releaseButton` (-1: none) and the animation, whose
    // end stands (true then).
    bool SkillGroundHead(int32_t releaseButton);
    // An air skill update's head: falling until it lands into `landing` (by
    // the next sequence or by selecting it), the slot, the release and the
    // animation; an animation that ran into the landing still in the air
    // falls (9). True when the update ends here.
    bool SkillAirHead(int16_t landing, bool landByNext, int32_t releaseButton);
    // The air versions' flash, object 848 behind.
    void AirFlash();
    FIGHTER_AREA_STEPS(FirstSkills);
    void StartRecoil();
    void FireEruptions(float groundY);
    void UpdateTwinEruptions();
    void UpdateAirEruptions();
    void UpdateStageQuake();
    void UpdateLocalQuake();
    void UpdateReturningStone();
    void UpdateRecoil();
    // Rock 815 over (x + side * 150 along the facing, 1000); a second one
    // at card level 4.
    void DropRocks(float firstSide, float secondSide);
    void UpdateFallingRocks();
    void UpdateAirFallingRocks();
    // The orbit's length in updates for card 105's level.
    int16_t OrbitLength() const;
    void UpdateRaiseOrbit();
    // Orders one stone (526, 528) or all (527, 529) off the orbit.
    void OrderOrbit();
    void UpdateFireOrbit();
    void UpdateAirFireOrbit();
    void UpdateHandStone();

    // ---- Skill-card actions, third and fourth skills 540..573 and the
    // volley 599 (MorvelLaterSkills.cpp) ----
    // `count` sparks 848 of `sequence` at (px, py), the angle drawn in
    // 0..29 plus step * i; a spark pointing down the screen (0..180) in
    // front. `last` receives the last angle.
    void SparkRing(int32_t count, float step, float speed, float sequence, float px, float py,
                   float* last = nullptr) {
        RingOf(848, count, step, speed, sequence, px, py, last);
    }
    // The same ring of object `id`.
    void RingOf(int16_t id, int32_t count, float step, float speed, float sequence, float px,
                float py, float* last);
    FIGHTER_AREA_STEPS(LaterSkills);
    void FireBeamEmitter();
    void UpdateBeamSweep();
    void UpdateAirBeamSweep();
    // The pendulum rocks of 545..548: the pair at frame 8 and the held
    // sequence 1.
    void PendulumEvents();
    int32_t PendulumButton() const;
    void UpdatePendulum();
    void UpdateAirPendulum();
    void UpdateMultiHitStone();
    void UpdateChargingStrike();
    void UpdateSweep();
    void UpdateRushingSweep();
    void UpdateThrownAnchor();
    void UpdateStoneBurst();
    void UpdateStoneVolley();

    // ---- Spell cards 600..609, 657, 659 and system cards 695, 696
    // (MorvelSpells.cpp) ----
    // The declaration at (dx along the facing, dy).
    void Declare(float dx, float dy);
    // The spell background of every update, after the fall check where the
    // action has one. Never ends the update (false).
    bool SpellHead(bool unsupportedCheck);
    // The air forms' fall in sequences 3 and 4, landing into 5 (true).
    bool AirSpellLanding();
    void UpdateTwinTravellers();
    void UpdateGrabShock();
    void UpdateGeyser();
    void UpdateLongQuake();
    void UpdateWeatherBoulders();
    void UpdateDiveSlam();
    void UpdateGuardless();
    void UpdateHeldBeam();
    void UpdateFourStepRush();
    void UpdateSparkStream();
    void UpdateCardBurst();
    void UpdateCardDash();

    // ---- Story scene actions 780..798 and the stance 700 (MorvelStory.cpp) ----
    // Stands on the ground under Morvel (the height only).
    void StandOnGround();
    void UpdateDescent();
    // The stamps 781 and 782 (782 holds its sequence 1 for 60 updates).
    void UpdateStamp();
    void UpdateCameraRise();
    // The drops 795, 797 and 798: the fall, the landing's hop and the second
    // landing (797 and 798 on the start places).
    void UpdateDropIn();
    // The card patterns 710..741.
    void UpdateKeystoneSlide();
    // The eight column objects `id` (960 or 961), once a round.
    void RaiseColumns(int16_t id);
    // One update of 720's column wave: every 10 updates the next pair of
    // columns outward from the landing jumps to a random height.
    void ColumnWaveStep();
    void UpdateLeapAndSlam();
    void UpdateAnchorStones();
    void UpdateStoneThrow();
    void UpdateColumnBurst();
    void UpdateStoneFountain();
    // 740's rise speed of the stage.
    float& RiseSpeed() { return flightAngle; }
    // The declarations 770 and 771 and the final pattern 750.
    // The story declaration; on stage 5 weather 19 shows in place of the
    // spell background (which only `spellBackground` asks for elsewhere).
    void DeclareOnStage(bool spellBackground);
    void UpdateDeclaration();
    void UpdateFinalDeclaration();
    // Hovers at x 800, 200 above the ground.
    void Hover();
    void UpdateFinalPattern();
};

// The rubble over the whole stage (chips and dust puffs): one call of
// `spawn` (x, y, parameters) per piece, in draw order.
void RubbleVolley(const std::function<void(float, float, std::initializer_list<float>)>& spawn);

// The character factory's constructor of Morvel.
Character* CreateMorvel(const PlayerSetup& setup);
