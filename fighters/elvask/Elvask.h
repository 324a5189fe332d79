// Elvask: the fighter class and its object class.
#pragma once

#include "battle/FighterHeader.h"

constexpr int32_t kElvaskCharacterId = 15;

class Elvask;

class ElvaskObject : public CharacterObjectEx<Elvask, ElvaskObject> {
public:
    // ElvaskObject.cpp: the start of every action and the dispatch; ids this
    // class does not list go to the shared object actions.
    void StartAction() override;
    void Update() override;

private:
    // ---- Helpers (ElvaskObject.cpp) ----
    void MirrorParentLayer();
    bool StageBox() { return EndOutside(-100.0f, 1380.0f, -100.0f, 1000.0f); }
    // A debris piece: random turn, scale 0.75..1.24, velocity from (p0, p1).
    void StartPebble();
    // n pieces of this object's id in sequence s, angle base - R(spread) and
    // speed v0 + R(vr), drawn in that order.
    void Scatter(int n, float base, uint32_t spread, float v0, uint32_t vr, float s);
    // The starts the darts 816 and 900 share: the homing dart (sequence 1)
    // with its trail child, the trail (2) and the flash (4).
    void StartDartPieces();
    // Spawns with up to four float parameters at (sx, sy), this object's
    // facing unless given.
    CharacterObject* Spawn(int16_t id, float sx, float sy, std::initializer_list<float> values,
                           int8_t l = 1, int8_t f = 0, bool child = false);
    // Elvask's drift applied to this object; yFactor scales both steps'
    // vertical part, clampGround keeps y on the ground after it.
    void Drift(float factor = 1.0f, bool clampGround = false, bool horizontal = true);
    // Elvask's hand point: facing, x and y from its current frame.
    void HandPoint();
    int32_t OwnerAction() const;
    bool OwnerIn(int32_t lo, int32_t hi) const {
        const int32_t a = OwnerAction();
        return a >= lo && a <= hi;
    }
    bool OwnerHit() const;
    // Elvask has just started one of the actions lo..hi (sequence 0, frame 0).
    bool OwnerRestarted(int32_t lo, int32_t hi) const;
    // Elvask's effective level of a card, 0 without an owner or a bad id.
    int32_t Level(int32_t card) const;
    // Copies the parent's x and y (and facing); false without a parent.
    bool FollowParent();

    // ---- Objects of the normal attacks (ElvaskObject.cpp) ----
    FIGHTER_OBJECT_STEPS(Shot800);
    void Burst800();
    void Launch800(float speed);
    FIGHTER_OBJECT_STEPS(Wave805);
    FIGHTER_OBJECT_STEPS(Ball806);
    void UpdateFlightOverlay950();
    void UpdateHudGauge996();
    void UpdateGuardBarrier998();
    void UpdateStoryObject();

    // ---- Objects of skills 1 and 2 (ElvaskSkillObjects.cpp) ----
    FIGHTER_AREA_STEPS(SkillObject);
    void UpdateBall810();
    void UpdatePillar811();
    void UpdateOrb812();
    void UpdateFirework815();
    void BurstFirework815();
    void UpdateFireworkBlast815();
    void UpdateDart816();
    void UpdateRunner817();
    // The trail and the two flashes of a dart (816 and 900, sequences 2..4).
    void UpdateDartPieces();

    // ---- Objects of the spell cards (ElvaskSpellObjects.cpp) ----
    FIGHTER_AREA_STEPS(SpellObject);
    void UpdateBall863();
    void UpdateWalker854();
    FIGHTER_OBJECT_STEPS(Blast855);
    void UpdateSpray859();
    FIGHTER_OBJECT_STEPS(Streak860);
    void UpdateTrail860();
    void UpdateLaser860();
    // A falling debris piece: spins down, grows and fades by fade (854,
    // 855, 910).
    void UpdateDebris(float drop, int32_t fade = 10);
    // A beam's texture scrolled to scroll, its length long.
    void ScrollBeam(float scroll, float length, float height);

    // ---- Orbs of the spell cards (ElvaskSpellOrbs.cpp) ----
    FIGHTER_AREA_STEPS(SpellOrb);
    void UpdateOrb851();
    void UpdatePentagram852();
    void UpdateSphere856();
    void UpdateGreatOrb857();
    // The sphere's place on a ring of radius r around Elvask's hand point.
    void RingPoint(float angle, float r);
    // The glow, flash, ring and spark pieces of 851 and 856 (sequences 3,
    // 5, 6, 7) and the burst a shot of theirs ends in.
    void UpdateOrbPieces();
    // The shot (sequence 4) of 851 and 856; true when it burst and ended.
    bool UpdateOrbShot(float largest, float halfHeight);
    // A spark of the spell objects: slows to 1, shrinks, and after the given
    // elapsed frames fades by 10.
    void UpdateSpark(int32_t fadeAfter);
    void ShotBurst();

    // ---- Objects of the story attacks (ElvaskStoryObjects.cpp) ----
    bool StartStoryObject();
    bool UpdateStoryAttackObject();
    void UpdateDart900();
    void UpdateBomb910();
    // The mine's blast: sound, pebbles and the blast object, then it ends.
    void ExplodeMine910();
    void UpdateSpark970();

    // ---- Gauge objects of skills 3 and 4 (ElvaskGaugeObjects.cpp) ----
    FIGHTER_AREA_STEPS(GaugeObject);
    // Alpha 0, scale 0.05 x 3, the sprite offset from the frame's spawn
    // point (handOffset) or (0, 100).
    void GaugeStart(bool handOffset);
    void GrowIn();
    void GaugeFade();
    void SetWhole();
    void WriteSkill3Cooldown(bool fading);
    void WriteSkill4Cooldown(int32_t value, int32_t base);
    void UpdateCharge820();
    void UpdateBeam821();
    void UpdateRocks822();
    void DropRocks822();
    void UpdateBarrier825();
    void BreakBarrier825(int32_t sparks, float speed);
    // The ending phase of the wall and the column; true when it ran.
    bool EndingSkill4();
    void UpdateWall826();
    void StartColumn827();
    void PlaceMask827();
    void EruptColumn827();
    void UpdateColumn827();
};

class Elvask : public CharacterEx {
public:
    explicit Elvask(const PlayerSetup& setup);

    // ---- Class, head of the update and dispatch (Elvask.cpp) ----
    FIGHTER_CLASS_OVERRIDES;
    bool RunCharacterScriptCommand(int32_t command) override;
    void UpdateComputerControl() override { UpdateComputerControlSharedB(); }
    void UpdateCardDrivenControl() override;

    // Own fields, all written by the round reset.
    float driftSpeed = 0.0f;
    float driftAngle = 0.0f;
    int8_t driftDirection = 0;
    int32_t skill3Cooldown = 0;
    int32_t skill4Cooldown = 0;
    int32_t skill3CooldownBase = 0;
    int32_t skill4CooldownBase = 0;
    uint8_t shotRelease = 0;
    uint8_t spreadRelease = 0;
    uint8_t storyObjectFlag = 0;

    // The current frame's spawn point (x along the facing, y downward).
    float SpawnX() const;
    float SpawnY() const;
    // Frame cue and frame signal of the current frame (0 without one).
    int16_t FrameCue() const;
    int16_t FrameSignal() const;
    // Effective level of a card 100..131; 0 for any other id.
    int32_t CardLevel(int32_t card) const;
    // Story flags A (object 981 falling in) and B (landed); cleared by the
    // round reset with the other work words.
    int16_t& StoryFlagA();
    int16_t& StoryFlagB();

    // ---- Input decision (ElvaskDecision.cpp) ----
    void DecideAction() override;

private:
    // Elvask.cpp
    void UpdateDrift();
    void UpdateGuardSparks();

    // Shared notation of the action code (ElvaskMovement.cpp)
    void Spawn(int16_t id, float px, float py, int8_t layer, std::initializer_list<float> values,
               int8_t objectFacing = 0);
    // Effect 124 behind a dash every fifth elapsed frame.
    void DashDust(int8_t effectFacing);
    // An air action: gravity and the landing into sequence s until it is
    // there, then StartFallIfUnsupported; true when the update ends here.
    bool FallInto(int16_t s);

    // ---- Movement 0..226 (ElvaskMovement.cpp) ----
    FIGHTER_AREA_STEPS(Movement);
    void UpdateStandCrouch();
    FIGHTER_MOVEMENT_STEPS;
    void UpdateFlightStop();
    void UpdateGuardCancelDash();
    void UpdateAirGuardCancel();

    // ---- Normal attacks 300..418 (ElvaskNormals.cpp) ----
    FIGHTER_AREA_STEPS(Normal);
    void UpdateGroundNormal();
    void UpdateAirNormal();
    void UpdateShotFan();
    void FireFanShot();
    void UpdateSlash();
    void UpdateSpread();
    void UpdateDashNormal();

    // ---- Skill-card specials 500..571 (ElvaskSpecials.cpp) ----
    FIGHTER_AREA_STEPS(Special);
    // One spirit orb and 50 card gauge, at the action's event frame.
    void Cost();
    void UpdateGroundSpecial();
    void UpdateOrbRain();
    void UpdateAirSpecial();
    void SpecialEvents();

    // ---- Spell cards 600..651 (ElvaskSpellCards.cpp) ----
    FIGHTER_AREA_STEPS(SpellCard);
    // The declaration, once per action (spellDeclared), at the given place
    // or at the spawn point.
    void Declare(float ex, float ey, bool advanceForecast = true);
    void DeclareAtHand();
    uint8_t spellDeclared = 0;
    // Sequence s ends (NextSequence) once its elapsed frames reach n; true
    // when it did.
    bool EndSequenceAfter(int16_t s, int32_t n);
    // The first tick of frames first, first + 3, ... first + 12 of sequence s.
    bool EveryThirdFrame(int16_t s, int16_t first);
    void UpdateSpiral600();
    void UpdateOrbs601();
    void UpdateAirOrbs651();
    void UpdatePentagram602();
    void UpdateBlastLeap605();
    void StreamSpray608();
    void UpdateSpray608();
    void UpdateStreaks610();
    void UpdateStreakSlide611();
    void UpdateLeapingStar613();

    // ---- System-card, story and scripted actions (ElvaskStory.cpp) ----
    FIGHTER_AREA_STEPS(StoryAction);

    // ---- Story intro and attacks 710..770 (ElvaskStoryControl.cpp) ----
    FIGHTER_AREA_STEPS(StoryAttack);
    void UpdateStorySpread();
    void UpdateStoryVolley();
    // The charge of the story attacks in its two sequences.
    void StoryCharge(int16_t first, int16_t second);
    // The rise and fall of the air attacks 711 and 721.
    bool StoryAirMovement();
    // The jump of 711 and 721 toward the stage centre with the level's
    // numbers.
    void StoryAirJump();
    // A fan of n objects id aimed within lower..upper at distance r.
    void StoryFan(int16_t id, float upper, float lower, float r);
    // Object id at distance d in direction a from the hand point.
    void SpawnAtHand(int16_t id, float a, float d, std::initializer_list<float> values);

    // ElvaskDecision.cpp
    bool CooldownClear(int32_t skill) const;
    bool TryCards(int16_t level, bool ground);
    bool TryCommands(int16_t level, bool ground);
    bool TryNormals(int16_t level);
};

// The character factory's constructor of Elvask.
Character* CreateElvask(const PlayerSetup& setup);
