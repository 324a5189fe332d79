// Zimora: the fighter class and its object class.
#pragma once

#include "battle/FighterHeader.h"

constexpr int32_t kZimoraCharacterId = 8;

class Zimora;

class ZimoraObject : public CharacterObjectEx<Zimora, ZimoraObject> {
public:
    // ZimoraObject.cpp: the start every kind shares and the dispatch; ids this
    // class does not list go to the shared object actions.
    void StartAction() override;
    void Update() override;

private:
    int32_t Sequence() const { return sequenceIndex; }
    int32_t OwnerAction() const;

    // ---- Objects of the normals, movement and reactions (ZimoraObject.cpp) ----
    FIGHTER_OBJECT_STEPS(Shot800);
    FIGHTER_OBJECT_STEPS(Shot801);
    bool Accelerate801();
    void Burst801();
    void UpdateStrike848();
    FIGHTER_OBJECT_STEPS(Dash849);
    FIGHTER_OBJECT_STEPS(GetUp981);
    void UpdateGuardPair998();
    void UpdateFollower999();
    void EndFollower();

    // ---- Objects of the special moves (ZimoraSkillObjects.cpp) ----
    FIGHTER_OBJECT_STEPS(Weight810);
    FIGHTER_OBJECT_STEPS(Fan811);
    void UpdateBlade811();
    FIGHTER_OBJECT_STEPS(Orbit812);
    void UpdatePillar815();
    void UpdateOrb816();
    void UpdateRiftBox817();
    FIGHTER_OBJECT_STEPS(Trap820);
    FIGHTER_OBJECT_STEPS(Pair821);
    void UpdatePairHalf821();
    void UpdateBlast821();
    FIGHTER_OBJECT_STEPS(Eye822);
    void UpdateEyeProper822();
    FIGHTER_OBJECT_STEPS(Rift825);
    FIGHTER_OBJECT_STEPS(Gap826);
    void CarryOwner826();
    void UpdateBeacon827();
    void UpdateRiftStar802();
    // The owner's skill level of card 100 + `card` (0 without an owner or
    // outside the table).
    int32_t OwnerSkillLevel(int32_t card) const;
    // The owner runs one of the actions `first`..`last`.
    bool OwnerIn(int32_t first, int32_t last) const;

    // ---- Objects of the spell cards 850..865 (ZimoraSpellObjects.cpp) ----
    FIGHTER_AREA_STEPS(SpellObject);
    bool SpellStartReset();
    void Squash();
    void UpdateDiscOrVortex();
    void UpdateSlashOrBall();
    bool BounceStep();
    void UpdateRunner852();
    void UpdateLightning855();
    void UpdateStar856(int16_t owner1, int16_t owner2, bool story);
    void UpdateWave865();
    FIGHTER_OBJECT_STEPS(EyeGate858);

    // ---- Objects of the story 899..940 (ZimoraStoryObjects.cpp) ----
    FIGHTER_AREA_STEPS(StoryObject);
    void UpdateGap899();
    void UpdateBlade900();
    void UpdateGate920();
    void UpdateBeam940();
    void UpdateOrbitSpell();
    void StartSpinDebris();
    bool SpinDebrisStep();
    FIGHTER_OBJECT_STEPS(RisingGap910);
    void ThrowDebris910();
};

class Zimora : public CharacterEx {
public:
    explicit Zimora(const PlayerSetup& setup);

    // ---- Class, head of the update and dispatch (Zimora.cpp) ----
    FIGHTER_CLASS_OVERRIDES;
    void UpdateComputerControl() override { UpdateComputerControlSharedA(); }

    // Own fields, cleared by the round reset.
    int16_t followerActive = 0;  // object 999 lives (it clears this when it ends)
    int16_t storedShotCount = 0;
    float pairAX = 0.0f, pairBX = 0.0f, pairAY = 0.0f, pairBY = 0.0f;
    int16_t pairState = 0;
    int16_t storyBarrageTimer = 0;
    int16_t storyAttackTimer = 0;
    int16_t storyStrikeTimer = 0;
    int16_t storyWaveTimer = 0;
    int16_t storyWaveIndex = 0;
    int16_t savedPointCount = 0;  // 0..3
    float savedPointX[3] = {};
    float savedPointY[3] = {};
    int16_t storyRingTick = 0;

    // The attack button is still held (cleared the first frame it is up).
    uint8_t& HoldFlag() { return fighterFlags[0]; }
    // The guard pair 998 is out (the pair clears it when it ends).
    uint8_t& GuardPairShown() { return fighterFlags[1]; }
    // The action work words under their roles in Zimora's actions.
    int16_t& ActionFlag() { return actionWork1; }
    int16_t& ActionCounter() { return actionWork2; }
    int16_t& ActionCounter2() { return actionWork3; }
    // The aim of the B fans, and 402's and 406's volleys fired.
    float& Aim() { return floatWork3; }
    float& VolleysFired() { return flightAngle; }

    // ---- Input decision (ZimoraDecision.cpp) ----
    void DecideAction() override;

    // ---- Card-driven control and story scripts (ZimoraStory.cpp) ----
    void UpdateCardDrivenControl() override;
    bool RunCharacterScriptCommand(int32_t command) override;

    // ---- Spell cards 600..658, system cards 695, 696 (ZimoraSpells.cpp) ----
    bool TrySpellCard(int32_t card, int16_t level, bool ground);

private:
    // Zimora.cpp: the guard pair as a guard reaction starts.
    void UpdateGuardPair();

    // Shared notation of the action code (ZimoraMovement.cpp).
    void Effect(int32_t id, float dx, float dy, int8_t effectFacing = 0, int8_t layer = 1);
    // Effect 124 near the body every fifth update of the sequence.
    void Dust(int8_t effectFacing);
    // Effects 125 and 126 and the dash sound; `forward` puts 125 ahead.
    void Burst(float dy, int8_t facingSign, bool forward);
    // One object at (x + dx along the facing, y + dy), float parameters.
    void Spawn(int16_t id, float dx, float dy, int8_t layer, std::initializer_list<float> p,
               int8_t objectFacing = 0);

    // ---- Movement 0..226 (ZimoraMovement.cpp) ----
    FIGHTER_AREA_STEPS(Movement);
    void UpdateStandCrouch();
    FIGHTER_MOVEMENT_STEPS;

    // ---- Knock-back reactions 70..78, 88, 89, 145 (ZimoraReactions.cpp) ----
    FIGHTER_AREA_STEPS(Reaction);
    void SpawnFollower(int8_t layer);
    bool LandInto(int16_t action, float shake);
    bool BounceOrLie(float shake, bool bothShake);
    void WallBrake(float d, float pushback);
    bool Apex();
    bool Airborne();
    void FollowerOnSequence1();
    void ImpactEffects();

    // ---- Normal attacks 300..418 (ZimoraNormals.cpp) ----
    FIGHTER_AREA_STEPS(Normal);
    void ReleaseHold(int32_t button);
    void AimAt(float clampDegrees);
    void Fan(int32_t n, float dx, float dy, float first, float step, float kind);
    void FanVolley(float dy, int32_t phase, bool firstPays);
    void Sheaf(int16_t id);
    void UpdateGroundA();
    void UpdateAirA();
    void UpdateDive308();
    void UpdateSpin310();
    void UpdateB400();
    void UpdateB402();
    void UpdateB404();
    void UpdateB406();
    void UpdateGroundC();
    void UpdateAirC();

    // ---- Special moves 500..573 (ZimoraSpecials.cpp) ----
    FIGHTER_AREA_STEPS(Special);
    // The firing frame's price: contact set, one orb, card gauge.
    void PayForSpecial(int32_t gauge, int16_t delay);
    // The firing frame's spirit (one orb after `delay`) and card gauge.
    void Pay(int32_t gauge = 50, int16_t delay = 120);
    // The skill card index (4 x version + skill) of a special 500..573.
    static int8_t SkillCardIndexOf(int32_t action);
    // A spin's turn: 40 degrees a frame, the spin sound every 12th.
    void SpinTurn();
    // A spin's start: the firing price, `object` at her middle (135 up) with
    // `p`, the spin's pivot there and her sound 12.
    void StartSpin(int16_t object, std::initializer_list<float> p);
    // The frame of a throw (540..553) or a store (570, 572) before its
    // events: an air form falls and lands into sequence 1, a ground form
    // falls when unsupported; the animation's end stands, an air form's run
    // on into sequence 1 falls; an air form sinks at 0.5 from `sinkFrame`.
    // True when the action ended or landed.
    bool ThrowStep(bool air, int16_t sinkFrame);
    void UpdateRiftPillar();
    // The learned level of card 100 + `index` (0 outside the table).
    int32_t SkillLevel(int32_t index) const;
    // An air special's fall: gravity in sequence 0; landed, settled into
    // `landing`; from `landing` on the ground rule. True when it landed.
    bool SpecialAirFall(int16_t landing);
    // One animation tick of a special: its end starts `endAction`; the
    // animation running on from below `from` into `from` or later starts
    // `runOnAction` (-1: none). True when either started an action.
    bool AdvanceSpecial(int32_t endAction, int32_t from, int32_t runOnAction);
    // A spinning sequence's hit re-arms `every` updates after a contact
    // (ActionFlag counts).
    void SpinRearm(int16_t every);

    // ---- First and second skill: 505..531 (ZimoraSkills12.cpp) ----
    FIGHTER_AREA_STEPS(Skill12);
    void UpdateFan505();
    void UpdateOrbit510();
    void UpdateSpin520();
    void UpdateSpin521();
    void UpdateAirFan522();
    void UpdateSpin525();
    void UpdateRift530();

    // ---- Third and fourth skill: 540..573 (ZimoraSkills34.cpp) ----
    FIGHTER_AREA_STEPS(Skill34);
    void UpdateThrow540();
    // The teleports' first events: frame 2 opens the rift 825 with her sound
    // 15, frame 5 pays (true on either).
    bool RiftEntryEvent();
    // From frame 5 she shrinks into the rift about her middle.
    void ShrinkIntoRift();
    void UpdateTeleport560();
    void UpdateDive561();
    void UpdateRiftDash565();
    void UpdateStore570();
    void UpdateReturn571();

    // ---- Spell cards (ZimoraSpells.cpp) ----
    FIGHTER_AREA_STEPS(SpellCard);
    void StartStoryStrikes();
    bool AirSpellStep();
    void StarBarrage();
    void RiftBarrage();
    void RiftStrikes(int16_t object, int32_t most);
    bool UpdateSystemCard();

    // ---- Story actions 700..798 (ZimoraStoryActions.cpp) ----
    FIGHTER_AREA_STEPS(StoryAction);
    void UpdateRingBarrage710();
    void UpdateBarrageStance730();
    void UpdateEntrance750();
    void UpdateRisingGap();

public:
    // ---- Card-driven control (ZimoraStory.cpp; the rules are both games',
    // common/fighters/zimora/ZimoraControl.h) ----
    bool Idle() const { return actionId == 700 || actionId == 0; }
    const Character* Opponent() const { return target; }
    // The control's words (fighterCounters): the countdown, the step, the
    // last jump drawn and the orbit attacks started.
    int16_t& ControlTimer() { return fighterCounters[2]; }
    int16_t& ControlStep() { return fighterCounters[3]; }
    int16_t& ControlJump() { return fighterCounters[4]; }
    int16_t& ControlTurns() { return fighterCounters[5]; }
    int16_t& RainTimer() { return storyBarrageTimer; }
    int16_t& BarrageDelay() { return storyAttackTimer; }
    int16_t& OpponentShotTimer() { return storyStrikeTimer; }
    int16_t& EdgeVolleyTimer() { return storyWaveTimer; }
    int16_t& EdgeVolleyCount() { return storyWaveIndex; }
    int16_t& RingTimer() { return storyRingTick; }
    float& JumpSpeedX() { return scriptJumpSpeedX; }
    float& JumpSpeedY() { return scriptJumpSpeedY; }
    float& JumpGravity() { return scriptJumpGravity; }
    float& WalkSpeed1() { return scriptWalkSpeed1; }
    float& WalkSpeed2() { return scriptWalkSpeed2; }
    void SpawnControlObject(int16_t id, float px, float py, int8_t layer, float p0, float p1,
                            float p2);

private:
    // ---- Decision helpers (ZimoraDecision.cpp) ----
    bool TryCommands(int16_t level);
    bool TryHandCard(int16_t level);
    // The skill card's action (on the ground or in the air), -1 for none.
    int16_t SkillCardAction(int32_t card, bool ground) const;
    // A motion command's special: the form of the highest learned version
    // whose test passes, -1 for none.
    int16_t CommandSpecial(int32_t skill, bool c, bool ground, int16_t level) const;
    bool TryButtonA(int16_t level);
    bool TryButtonB(int16_t level);
    void TryButtonC(int16_t level);
    void StartNormalAttack(int16_t action);
};

// The character factory's constructor of Zimora.
Character* CreateZimora(const PlayerSetup& setup);
