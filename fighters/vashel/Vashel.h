// Vashel: the fighter class and its object class. Vashel fights with dolls on
// threads; some of them stay on the stage as orbiters circling her and as
// placed relays, whose counts and positions she keeps for her objects and her
// decision.
#pragma once

#include "battle/FighterHeader.h"

constexpr int32_t kVashelCharacterId = 3;

class Vashel;

class VashelObject : public CharacterObjectEx<Vashel, VashelObject> {
public:
    // VashelObject.cpp: the common start, both dispatches; ids this class
    // does not list go to the shared object actions.
    void StartAction() override;
    void Update() override;

    // Slot in Vashel's placed-relay arrays held by a placed relay doll.
    int16_t placedSlot = 0;

private:
    // ---- Helpers (VashelObject.cpp) ----
    void MoveWorld() {
        x += speedX;
        y += speedY;
    }
    bool OutOfBounds() const { return OutOfBox(-100.0f, 1380.0f, -160.0f, 1000.0f); }
    // Ends the object when alpha <= n, else lowers it (FadeOut ends below n).
    bool FadeOrEnd(int32_t n);
    int32_t ParameterSequence() const;
    CharacterObject* Spawn(int16_t id, float sx, float sy, std::initializer_list<float> values,
                           int8_t l = 1, bool child = false);
    bool OwnerHit() const;
    int32_t OwnerAction() const;
    int32_t OwnerSequence() const;
    bool OwnerIn(int32_t action, int32_t sequence) const {
        return OwnerAction() == action && OwnerSequence() == sequence;
    }
    int32_t Level(int32_t card) const;
    // The aim at a fighter's body point (100 above its y), in the object's
    // angle convention.
    float AimAt(const Character* c) const;
    // The return set-up of the dolls: sequence s, layer -1, facing toward
    // Vashel, return speed 0.
    void BeginReturn(int32_t s);
    void ReturnFacing();
    // Flies toward Vashel's hand point; true when it arrived (and ended).
    bool ReturnToOwner();
    // The return flight of one update: ReturnToOwner, then the move.
    void ReturnStep() {
        if (!ReturnToOwner()) MoveWorld();
    }
    // The tail of a doll: the animation advance (the doll ends when it has
    // run out) and, when it ran on into the return sequence, the return
    // set-up's layer, facing and speed.
    void DollTail(int32_t returnSequence);
    // Knocked away with the given fade step.
    void KnockedAway(int32_t step);
    // Knocked away moving along the facing; true when it faded out.
    bool KnockedAwayAlong(int32_t step);
    // Keeps a thread stretched from the hand point to its doll; true when the
    // thread ended.
    bool StretchToTarget(int32_t n);
    void StretchToParent();
    void StartThread();
    // A bullet's flash copy at its position: same angle, sequence + 7.
    void MuzzleFlash(int16_t id, float angle, float speed, int32_t sequence, float fx, float fy);

    // ---- Kinds 800..807: the dolls of the shots (VashelObject.cpp) ----
    void StartShotKind();
    void UpdateBullet800();
    void UpdateDoll801();
    void UpdateDashDoll801();
    void UpdateDoll802();
    void UpdateDoll803();
    void UpdatePellet804();
    void UpdateRelay805();
    void PlaceRelay();
    void UpdateBullet806();
    void UpdateLaser807();
    // The anchor of a floating doll.
    void PlaceAtAnchor();
    void DriftOut();
    // A volley shot: bullet `id` and its flash at the muzzle.
    void VolleyShot(int16_t id, float angle, float speed);

    // ---- Kind 849: the dolls of the melee normals (VashelNormalObjects.cpp) ----
    FIGHTER_OBJECT_STEPS(NormalDoll);
    void UpdateLunge849();
    void UpdateRing849();
    void UpdateThrust849();
    void UpdateFan849();
    void UpdateCircle849();
    void UpdateSwirl849();
    void NormalDollTail();

    // ---- Skill dolls 810..812, 825, 830..834 (VashelSkills.cpp); true when
    // the id is one of them ----
    FIGHTER_AREA_STEPS(SkillObject);
    void UpdateSpinner810();
    void UpdateHeld811();
    void UpdateArc812();
    void UpdateSpinner825();
    void UpdateOrbiter830();
    void UpdateLaunched831();
    // An orbiter turns into a launched doll of `kind`.
    void LaunchOrbiter(int16_t kind);
    // The effects along a beam whose owner was hit; the beam ends.
    void CloseBeam(int32_t effects);
    // A thread child of the doll in sequence `threadSequence`.
    void SpawnThread(int32_t threadSequence);

    // ---- Story objects 940..942, 998, 999 (VashelStoryObjects.cpp); true
    // when the id is one of them ----
    FIGHTER_AREA_STEPS(StoryObject);
    // Fade by step with the green and blue bytes; true when it ended (at
    // alpha below the step, or at or below it when not `strict`).
    bool FadeColour(int32_t step, bool strict = true);
    // A ring of n keeper particles, angle step d, size base b.
    void KeeperRing(int32_t n, float d, float b);
    void UpdateKeeper940();
    void UpdateKeeperPiece941();
    void UpdateExplosion942();
    void UpdateGuardEffect998();
    void UpdateScriptObject999();

    // ---- Story pattern objects 900..933, 970 (VashelPatternObjects.cpp);
    // true when the id is one of them ----
    FIGHTER_AREA_STEPS(PatternObject);
    // Updates a shooter doll hovers before its first volley.
    static constexpr int32_t kShooterHover = 30;
    // The animation advance (ending the object when it ran out); returns the
    // sequence before it.
    int32_t PatternTail();
    // The advance ran on from `before` into sequence s.
    bool RanOnInto(int32_t before, int32_t s) const;
    void FaceOpponent();
    // A ring bullet's place on its centre's circle.
    void RingPosition(const CharacterObject& centre);
    // A ring bullet whose centre is gone falls away; true then.
    bool LostCentre();
    void RingBombStep();
    void UpdateShooter900();
    void UpdateVolley901();
    void UpdateDiveBlast902();
    void UpdateRing910();
    void UpdateRingBomb920();
    void UpdateStar970();
    // An object's frame point (its hold point along its facing).
    static float FramePointX(const AttackObject& o);
    static float FramePointY(const AttackObject& o);
    void OrbitStep(float step);
    // An orbiting doll bursts into harmless pieces when Vashel is hit.
    bool BurstOnOwnerHit();
    void GatheringSparks();
    void UpdateOrbitDoll930();
    void UpdateBeam931();
    void UpdateHoming932();

    // ---- Spell dolls 850, 851, 853, 854, 856, 857, 859, 861
    // (VashelSpellObjects.cpp); true when the id is one of them ----
    FIGHTER_AREA_STEPS(SpellObject);
    // Creation parameter 3 as a doll index (its magnitude).
    int32_t DollIndex() const;
    // The trigger card 609/659 holds its sequence 1.
    bool TriggerHolds() const;
    void UpdateLob850();
    void UpdateRingDoll851();
    void UpdateFanDoll856();
    void UpdateCrossDoll857();
    void UpdateTrigger859();
    void UpdateWalker861();

    // ---- The steered doll 858 of spell 608 (VashelSteeredDoll.cpp) ----
    bool StartSteeredDoll();
    void UpdateSteeredDoll();
    bool SteeredAttack(bool withA, bool neutralA);
    // Moves along the facing; `clamped` keeps it above the floor and inside
    // x 20..1260.
    void SteeredMove(bool clamped);
    // The flurry's re-arms on entering its frames 2..6 and 8.
    void FlurryFrames();
    bool UpdateSteeredChild();
    bool UpdateSteeredBullet();

    // ---- Dolls of skills 1 and 2 and the relay bolt, 815..827
    // (VashelThrowSkills.cpp); true when the id is one of them ----
    FIGHTER_AREA_STEPS(ThrowObject);
    // The blast, flash and ring of the bombs (sequences 2..4) and the column
    // emitter (5); the update is true when the sequence was one of them.
    void StartBlastPicture();
    bool UpdateBlastPicture();
    // A ring that grows by `grow`, flickering between red and white while
    // it fades by `step` every other update; true when it ended.
    bool FlickerRing(float grow, uint32_t step);
    // A ring that grows by `grow`, turns red by `redden` and fades by
    // `fade`; true when it ended.
    bool RedRing(float grow, uint32_t redden, int32_t fade);
    void Blast(int32_t shake);
    void UpdateBomb815();
    void UpdateBomb816();
    void UpdateWalker817();
    void UpdateCharger820();
    void UpdateDasher821();
    void UpdateFan822();
    // The bolt jumps onto the last placed relay within reach and aims on.
    void VisitRelay(float reach);
    void UpdateBolt827();
};

class Vashel : public CharacterEx {
public:
    explicit Vashel(const PlayerSetup& setup);

    // ---- Class, head of the update and dispatch (Vashel.cpp) ----
    FIGHTER_CLASS_OVERRIDES;
    bool RunCharacterScriptCommand(int32_t command) override;

    // Orbiters (objects 830, up to three) and placed relays (objects 805 in
    // their placed sequence, up to four): the objects and the decision read
    // these; the round reset clears them.
    static constexpr int16_t kMaxOrbiters = 3;
    static constexpr int16_t kMaxPlaced = 4;
    int16_t orbiterCount = 0;
    int16_t placedCount = 0;
    int16_t orbitClock = 0;          // 0..359, +1 per update
    int16_t patternBulletCount = 0;  // ring bullets of the story rings
    float placedX[kMaxPlaced] = {};
    float placedY[kMaxPlaced] = {};
    uint8_t launchRequest = 0;  // an orbiter launch is pending
    uint8_t placedSignal[kMaxPlaced] = {};

    // Frames left of the current second of the final phase's countdown
    // (its seconds are displayCounter, shown by object 1203).
    int16_t countdownFrames = 0;

    // The effective level of a card 100..131; 0 for any other id.
    int32_t CardLevel(int32_t card) const;
    // The battle difficulty 0..3 the story actions and objects scale with.
    static int32_t Difficulty();
    // A placed relay slot is valid when it indexes the arrays.
    static bool ValidSlot(int32_t slot) { return slot >= 0 && slot < kMaxPlaced; }

    // ---- Input decision (VashelDecision.cpp) ----
    void DecideAction() override;

    // ---- Computer and card-driven control (VashelControl.cpp) ----
    void UpdateComputerControl() override;
    void UpdateCardDrivenControl() override;

private:
    // Vashel.cpp
    void UpdateGuardEffect();

    // ---- Spell-card actions 600..611, 657, 659, 660 (VashelSpells.cpp) ----
    FIGHTER_AREA_STEPS(Spell);
    // The spell is declared with its effect at (dx, dy).
    void Declare(float dx, float dy);
    void SpellBackground();
    // A doll `id` scattered around her on a random layer.
    void ScatterDoll(int16_t id);

    // ---- Story bullet patterns 710..740 (VashelPatterns.cpp) ----
    FIGHTER_AREA_STEPS(Pattern);
    // A star 970 that gathers at her hand point.
    void Star();

    // ---- Card, story and scripted actions 695..798 (VashelStory.cpp) ----
    FIGHTER_AREA_STEPS(StoryAction);
    // The card is named and the phase opened; `restore` refills the health.
    void StoryDeclaration(bool restore);
    // An object at a fixed stage point, facing right.
    void SpawnAt(int16_t id, float sx, float sy, int8_t layer, std::initializer_list<float> values);

    // ---- Shared notation of the scripts (VashelMovement.cpp) ----
    // landed: action `action`, settled on the ground.
    bool LandInto(int16_t action);
    void Effect(int32_t id, float dx, float dy, int8_t layer, bool reversed = false);
    // An object at (dx, dy) from her; `reversed` turns its facing about.
    CharacterObject* Spawn(int16_t id, float dx, float dy, int8_t layer,
                           std::initializer_list<float> values, bool reversed = false);
    // The current frame's hold point (x along the facing, y downward).
    float HoldX() const;
    float HoldY() const;
    void DashDust(bool reversed);
    void ClearCounters() { actionWork1 = actionWork2 = actionWork4 = actionWork5 = 0; }

    // ---- Movement 0..226 (VashelMovement.cpp) ----
    FIGHTER_AREA_STEPS(Movement);
    void UpdateStandCrouch();
    void UpdateJump();
    FIGHTER_MOVEMENT_STEPS;
    void UpdateGuardCancelDash();

    // ---- Normal attacks 300..418 (VashelNormals.cpp) ----
    FIGHTER_AREA_STEPS(Normal);
    void Release(int16_t id, float dx, float dy, std::initializer_list<float> values,
                 int16_t delay);
    void UpdateQuickNormal();
    void UpdateAirNormal();
    void UpdateAirLandingNormal();
    void UpdateRush();
    void UpdateHeldFollowUp();
    void UpdateGroundShot();
    void UpdateAirShot();
    void UpdateRelayShot();
    void UpdateAirRelayShot();
    void UpdateSpin418();

    // ---- Skill actions 500..571 (VashelSkills.cpp) ----
    FIGHTER_AREA_STEPS(Skill);
    // Sound, contact, one orb and 50 card gauge at the release frame.
    void SkillRelease(int32_t sound = 3);
    // VashelThrowSkills.cpp: skills 1 and 2 and the relay bolt.
    FIGHTER_AREA_STEPS(ThrowSkill);
    void BombVolley(int32_t count, float base);
    void Scatter();
    void ChargeDolls(bool second);

    // ---- Input decision (VashelDecision.cpp) ----
    bool TryCards(int16_t level, bool ground);
    bool TryCommands(int16_t level, bool ground);
    bool TryButtonA(int16_t level, bool ground);
    bool TryButtonB(int16_t level, bool ground);
    bool TryButtonC(int16_t level, bool ground);
};

// The character factory's constructor of Vashel.
Character* CreateVashel(const PlayerSetup& setup);
