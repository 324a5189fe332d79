// Lisket: the fighter class and its object class.
#pragma once

#include "battle/FighterHeader.h"

constexpr int32_t kLisketCharacterId = 10;

class Lisket;

class LisketObject : public CharacterObjectEx<Lisket, LisketObject> {
public:
    // ---- Common start and dispatch (LisketObject.cpp) ----
    void StartAction() override;
    void Update() override;

    // ---- Shared steps of every object (LisketObject.cpp) ----
    bool CreatorIn(int16_t action) const;
    bool CreatorInHitReaction() const;
    int32_t CreatorSkillLevel(int32_t k) const;
    CharacterObject* Emit(int16_t id, float sx, float sy, int8_t l, std::initializer_list<float> p,
                          bool child = false) {
        return SpawnWith(id, sx, sy, facing, l, p, 4, child);
    }

    // Blue and green drop by n (stopping at 0): the colour warms to red.
    void Dim(int32_t n);
    // Parameter 1 drops by d, not below `floor`.
    void SlowP1(float d, float floor);
    // Ends the object outside the stage's object bounds (true).
    bool Bounds(float bottom = -100.0f);
    // The point 35 behind the object along its travel angle (parameter 0).
    float BehindX() const;
    float BehindY() const;
    // The expanding blast with k hits: grows in frame 0, pulses, re-arms a
    // graze; with `rearm` a contact re-arms every sixth update (a lost
    // clash disarms it) and the spent blast closes in frame 1; without it
    // the spent blast steps on to its next frame. Shrinks away in frame 1
    // (true: it ended). `lostClashDisarms` off: a lost clash is re-armed too.
    bool Blast(int32_t k, bool rearm, bool lostClashDisarms = true);
    // A blast's growth to full size in 0.2 steps, armed with `hits` once
    // full, then its pulse.
    void GrowToFull(int8_t hits);
    // The trail puff: slows to 1, flies, grows, fades and warms (true: ended).
    bool TrailPuff();
    // The debris pair's start (a random turn, tilt, spin and growth) and
    // update: the spinning kind or the counter-spinning one (true: ended).
    void StartDebris(float growBase, uint32_t growRange);
    bool Debris(bool spinning);
    // A spark: slows by `slow` to 0.5 and flies; from `fadeFrom` updates on
    // it shrinks and fades (true: ended).
    bool Spark(float slow, int32_t fadeFrom);
    // The turning flash: its start and its update (true: ended).
    void StartFlare();
    bool Flare();
    // Halves each update and ends after `life` ticks (true: ended).
    bool MuzzleFlash(int32_t life);

    // ---- Objects of the normal attacks and the first skill, 800..812
    // (LisketObject.cpp) ----
    FIGHTER_AREA_STEPS(NormalObject);
    void Sparks800();
    FIGHTER_OBJECT_STEPS(800);
    FIGHTER_OBJECT_STEPS(801);
    void Update802();
    FIGHTER_OBJECT_STEPS(810);
    FIGHTER_OBJECT_STEPS(811);
    void Start812();
    void Pop812(float blast);
    void Update812();

    // ---- Objects 847..855: clones and the rapid chain's trail
    // (LisketCloneObjects.cpp) ----
    FIGHTER_AREA_STEPS(CloneObject);

    // ---- Objects of the second to fourth skills, 815..827
    // (LisketSkillObjects.cpp) ----
    FIGHTER_AREA_STEPS(SkillObject);

    // ---- Objects 856..861 of the spell cards (LisketSpellObjects.cpp) ----
    FIGHTER_AREA_STEPS(SpellObject);

    // ---- Objects 900..999 of the story and the guard glow
    // (LisketStoryObjects.cpp) ----
    FIGHTER_AREA_STEPS(StoryObject);

    // ---- Steps the objects 815..998 share (LisketSkillObjects.cpp) ----
    static constexpr uint32_t kGreenBlue = kFadeGreen | kFadeBlue;
    static constexpr uint32_t kBlueRed = kFadeBlue | kFadeRed;
    void Grow(float d) { SetScale(scaleX + d); }
    bool CreatorAction(int16_t lo, int16_t hi) const;
    bool CreatorDown() const;
    // The creator's hit reaction breaks the object into n effects 200 and m
    // effects 201 (true: it ended).
    bool Breaks(int32_t n, int32_t m);
    // Object id 35 behind this one along its travel angle.
    void Behind(int16_t id, float p0, float speed, float kind);
    void DimAlpha(int32_t n);
    // Alpha 255 sin (6 t), the low byte; Pulse also grows by 0.02 and ends
    // the object at 6 t >= 180 (true).
    void PulseAlpha();
    bool Pulse();
    // A circle's opening: a quarter sine to parameter 0 in 18 updates, then
    // the next sequence (true).
    bool OpenCircle();
    // A circle's close (sequence 2, a fade) and pulse (3) (true: it ended).
    bool CircleEnding();
    // The opponent's middle (100 above its feet) within radius.
    bool OpponentWithin(float radius) const;
    // Speed down by `slow` to `floor` along parameter 0; from `fadeFrom` on
    // it shrinks and fades (true: it ended).
    bool SparkStep(float slow, float floor, int32_t fadeFrom);
    // The pieces of a burst shot (852, 900): spark 2, trail spark 3 (slowing
    // by `trailSlow`, fading by `trailFade`), flash 4, muzzle flash 5 (true:
    // it ended).
    bool ShotPieceStep(float trailSlow, int32_t trailFade);
    // The spark and the rider of the story objects (true: it ended).
    bool Spark();
    bool Rider();
    float AimFromHere(float lo, float hi) const;

    // ---- Objects of the second to fourth skills (LisketSkillObjects.cpp) ----
    void Update815();
    // At the hand of a creator in lo..hi at most in `maxSequence` (or exactly
    // in `exactSequence` when that is 0 or more); false elsewhere.
    bool HoldAtHand(int16_t lo, int16_t hi, int16_t maxSequence, int16_t exactSequence);
    float CreatorSweep() const;
    // The beam edges, rays, strike, sparkles and closing flash of 816 (lo..hi
    // 525..528) and 912 (726).
    void UpdateBeamPiece(int16_t lo, int16_t hi);
    void Update816();
    void Start817();
    void WheelRect(bool wide);
    void WheelAfterimage();
    void Update817();
    void UpdateCircle();
    FIGHTER_OBJECT_STEPS(822);
    void Start825();
    bool DecoyStep();
    void DecoyPair(float dx, float dy, float angle);
    // The volley of decoy sequence s from frame `first`, every third frame,
    // cut short by the level to frame `stop` (true: the update ends).
    bool DecoyVolley(int16_t s, int16_t first, int16_t stop);
    void Update825();
    FIGHTER_OBJECT_STEPS(826);
    void Update827();

    // ---- Objects 847..855 (LisketCloneObjects.cpp) ----
    void ShowCreatorPose();
    FIGHTER_OBJECT_STEPS(847);
    void Update848();
    void Update849();
    void SphereRect();
    // Re-arms after k updates; a contact with no hits left moves to frame 1
    // (true: the update ends).
    bool ContactRule(int16_t k);
    bool SphereStep(float growth, float limit);
    bool GlowOnParent(float spin, int32_t every, int16_t id, bool spiral);
    void Puff(float growth);
    void Update850();
    void StartShotPieces();
    FIGHTER_OBJECT_STEPS(852);
    void Update853();
    void Update854();
    void Update855();

    // ---- Objects 856..861 (LisketSpellObjects.cpp) ----
    void StartOrbDebris();
    // The orb's and the missile's burst, and their penalty on a hit.
    void Explode();
    void UpdateOrbDebris();
    void Update858();
    FIGHTER_OBJECT_STEPS(859);
    void Update860();
    void Update861();

    // ---- Objects 900..998 (LisketStoryObjects.cpp) ----
    FIGHTER_OBJECT_STEPS(900);
    FIGHTER_OBJECT_STEPS(910);
    void Update911();
    void Start920();
    void StopAtWalls();
    void Update920();
    void Update998();
};

class Lisket : public CharacterEx {
public:
    explicit Lisket(const PlayerSetup& setup);

    // ---- Class, round reset, update prologue and dispatch (Lisket.cpp) ----
    FIGHTER_CLASS_OVERRIDES;
    void UpdateComputerControl() override { UpdateComputerControlSharedA(); }
    // Fully opaque at once; the stealth timers keep running.
    void ResetFade();

    // Alpha ceiling of the sprite, 0..255; climbs back by 20 an update.
    int16_t baseAlpha = 255;
    // Factor 0..1 on baseAlpha; moves by 0.05 an update.
    float visibility = 1.0f;
    // Updates left of the stealth state (object 820).
    int16_t stealthTimer = 0;
    // Updates left of the one-or-two-clone state (objects 821, 911, action 726).
    int16_t cloneTimer = 0;
    // Angle the skill actions 525..528 sweep through (objects 816, 912 read it).
    float sweepAngle = 0.0f;
    // Level 0..4 of the stackable power-up (spell action 609).
    float powerLevel = 0.0f;
    // Updates since the power-up began.
    int32_t powerTicks = 0;
    // Clones 847 out in this clone state: 0, 1 or 2 (0 ends them).
    int16_t cloneCount = 0;
    // Horizontal distance of each clone from the fighter.
    float cloneOffset = 200.0f;
    // Updates left of the two-clone state (object 860).
    int16_t cloneSpellTimer = 0;
    // Updates left of the stealth state of spell action 611.
    int16_t stealthSpellTimer = 0;

    // ---- Input decision (LisketDecision.cpp) ----
    void DecideAction() override;

    // ---- Card-driven control, story actions 700..709, 770, 795, 797, 798
    // and script commands (LisketStory.cpp) ----
    void UpdateCardDrivenControl() override;
    bool RunCharacterScriptCommand(int32_t command) override;

    // What the card-driven routine both games share
    // (common/fighters/lisket/LisketControl.h) asks of her.
    Character* Target() const { return target; }
    int16_t& ControlWord(int i) { return fighterCounters[i]; }
    float& JumpSpeedX() { return scriptJumpSpeedX; }
    float& JumpSpeedY() { return scriptJumpSpeedY; }
    float& JumpGravity() { return scriptJumpGravity; }
    float& WalkForwardSpeed() { return scriptWalkSpeed1; }
    float& WalkBackSpeed() { return scriptWalkSpeed2; }
    void SpawnShowerShot(float px, float py, std::initializer_list<float> values);
    void StartWeatherParticles(int32_t n);
    void ShowWeather(int32_t n) { SetDisplayedWeather(n); }

    // The effective level of skill card 100 + k (0 outside the table).
    int32_t SkillLevel(int32_t k) const;

private:
    // ---- Update prologue (Lisket.cpp) ----
    void UpdateClones();
    void UpdateStealth();
    void UpdatePowerUp();

    // ---- Movement 0..226 and the hit-reaction starts (LisketMovement.cpp) ----
    FIGHTER_AREA_STEPS(Movement);
    // The hit-reaction starts with a case of Lisket's own (true).
    bool StartHitReaction();
    void UpdateStandCrouch();
    void UpdateFall();
    FIGHTER_MOVEMENT_STEPS;

    // ---- Normal attacks 300..418 (LisketNormals.cpp) ----
    FIGHTER_AREA_STEPS(Normal);
    // Object `id` at (dx along the facing, dy) with this facing, layer 1.
    void SpawnAt(int16_t id, float dx, float dy, float p0, float p1, float p2);
    // Effect 62 at (dx along the facing, dy).
    void Flash(float dx, float dy);
    // Alpha 0 at once; the prologue fades her in again.
    void Vanish();
    // The angle toward the opponent, up positive, along the facing.
    float OpponentAngle() const;
    bool FirstTickOf(int16_t s) const;
    // The clone points' sides: none, in front (1), or in front and behind.
    std::initializer_list<float> CloneSides() const;
    static bool IsGroundShot(int16_t id);
    bool ShotActionStep(int32_t button, bool settleOnGround, bool landingClearsAirActions);
    void UpdateGroundA();
    void UpdateForwardA();
    void UpdateDownForwardA();
    void UpdateAirA();
    void UpdateLunge();
    void UpdateDashB();
    void UpdateDashC();
    void UpdateVolley();
    void UpdateHeavyShot();
    void UpdateGroundStrike();

    // ---- Skill-card moves of the first two skills, 500..533
    // (LisketSpecials.cpp) ----
    FIGHTER_AREA_STEPS(Special);

    // ---- Skill-card moves of the third and fourth skills, 540..571
    // (LisketLaterSkills.cpp) ----
    FIGHTER_AREA_STEPS(LaterSkill);

    // ---- Spell-card and card-use actions 600..730 (LisketSpellCards.cpp) ----
    FIGHTER_AREA_STEPS(Spell);

    // ---- Skill-card moves 500..533 (LisketSpecials.cpp) ----
    // One orb with a delay of 120 and 50 card points.
    void PaySkillCost();
    // The angle toward the opponent clamped to lo..hi (kept in floatWork3).
    float AimClamped(float lo, float hi);
    // Object id at (dx along the facing, dy) with Lisket's facing, layer 1.
    void SpawnAhead(int16_t id, float dx, float dy, std::initializer_list<float> p) {
        SpawnObjectWith(id, x + dx * facing, y + dy, facing, 1, p, 4);
    }
    void SkillStartTail();
    // The ground and the air skeletons of the skill moves (true: the update
    // ends).
    bool GroundSkillStep(int32_t button);
    bool AirSkillStep();
    bool OpponentInBeam() const;
    // The beam's half-angle widens by floatWork1, which falls to 0.25.
    void WidenSweep();
    // The held beam's hum (sound 13) every 60 updates once it fired.
    void BeamHum();
    void FireWheel(float dx, float dy, float p0, float kind);
    void UpdateHomingPair();
    void UpdateShardShot();
    void UpdateAirShardShot();
    void UpdateSteeredOrb();
    void UpdateHandBeam();
    void UpdateDoubleBeam();
    void UpdateBeamLanding();
    void UpdateWheel();
    void UpdateAirWheel();

    // ---- Skill-card moves 540..571 (LisketLaterSkills.cpp) ----
    void UpdateCircle();
    void UpdateWhirlwind();
    void RaiseSpriteAlpha();
    void UpdateDecoyLeap();
    void UpdateDecoyStay();
    void GrowRing(float limit);
    bool RingStep();
    void OpenRing();
    void UpdateGroundRing();
    void UpdateAirRing();
    void UpdateTeleport();

    // ---- Spell cards 600..611, 650..655, 695, 696, 710..730
    // (LisketSpellCards.cpp) ----
    void SpellBackground();
    void Declare(float dx, float dy);
    void DeclareAtFramePoint();
    // Six objects id round (dx, 0), the angle 60 i + 30 + R(30).
    void RingOfSix(int16_t id, float dx);
    void UpdateSphere();
    void UpdateAirSphere();
    void UpdateRings();
    void UpdateGrowingShots();
    void UpdateHeldAttack();
    void UpdateBursts();
    void UpdateOrbSpell();
    void UpdatePowerSpell();
    void UpdateFieldSpell();
    void UpdateSystemFlash();
    void UpdateGuardDash();
    void UpdateHomingPairs();
    void UpdateZoneAttack();
    void UpdateSweep();
    void UpdateDecoys();

    // ---- Input decision helpers (LisketDecision.cpp) ----
    // Ids whose rules Lisket has today; the decision starts no other.
    static bool Built(int32_t action);
    // A skill start (a built action only): from a command it needs the
    // skill test; from the hand card it is already allowed.
    bool TrySkill(int16_t action, int32_t slot, int16_t level, bool fromCard);
    FIGHTER_BUTTON_DECISION_STEPS;

    // ---- Story actions (LisketStory.cpp) ----
    FIGHTER_AREA_STEPS(OwnStoryAction);
    // 797 and 798: walking in at 3 an update while fading in.
    void UpdateEntrance();
};

// The character factory's constructor of Lisket.
Character* CreateLisket(const PlayerSetup& setup);
