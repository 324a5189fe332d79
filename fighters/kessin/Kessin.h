// Kessin: the fighter class and its object class.
#pragma once

#include <deque>

#include "battle/FighterHeader.h"
#include "common/fighters/kessin/KessinSnapshot.h"

constexpr int32_t kKessinCharacterId = 5;

class Kessin;

using KessinSnapshot = kessin::Snapshot<CharacterFrameData>;

class KessinObject : public CharacterObjectEx<Kessin, KessinObject> {
public:
    // ---- Common start and dispatch, attack objects (KessinObject.cpp) ----
    void StartAction() override;
    void Update() override;

    // ---- Snapshot replay (Kessin.cpp) ----
    // Makes the object look like Kessin n updates ago (0 = newest). A
    // position beyond the recorded snapshots replays the oldest one; with
    // none recorded it does nothing.
    void ApplySnapshot(size_t n);

private:
    // Shared steps (KessinObject.cpp).
    int32_t SequenceParameter() const;
    void Steer(float angle, float speed);
    void Grow(float d);
    bool FallingShardStep();
    void Shrink(float f);
    bool AnimateEndOnEntry(std::initializer_list<int16_t> ks);
    bool OwnerHit(int32_t n, int32_t m);
    void OnOwner();
    void RearmEvery(int16_t n, int16_t& counter);
    bool OutOfBounds() const;
    bool OwnerInAction(std::initializer_list<int16_t> ids) const;
    bool OwnerInHitReaction() const;
    bool OwnerDown() const;
    int32_t OwnerSkillLevel(int32_t i) const;
    // A new object at (cx, cy) with this facing and up to five parameters.
    CharacterObject* Child(int16_t id, float cx, float cy, std::initializer_list<float> p,
                           int8_t childLayer = 1);
    // The travel angle (downward positive) toward the opponent raised by 100.
    float AimAtOpponent(float fromX, float fromY) const;

    // Objects of the B attacks and special moves (KessinObject.cpp).
    FIGHTER_AREA_STEPS(AttackObject);
    void Update800();
    void Update810();
    void Update815();
    void Update817();
    void Update820();
    void Update822();

    // The companion and its objects (KessinCompanion.cpp).
    FIGHTER_AREA_STEPS(CompanionObject);
    void UpdateCompanion();
    void CompanionIdle();
    void CompanionPulse();
    void CompanionRings();
    void CompanionToIdle();
    void StopCompanionDash();
    void CloseInOn(float tx, float ty);
    void Update801();
    void Update818();
    void Update823();
    void Update930();

    // Objects of the spell cards (KessinSpellObjects.cpp).
    FIGHTER_AREA_STEPS(SpellObject);
    bool FadeToRed(int32_t n);
    void VelocityFromParameters01();
    void StartShard();
    void Start858();
    void Update852();
    void Update853();
    void Update856();
    void Update857();
    void Update858();
    void OrbitPlace();
    void OrbitStep();
    void Close858();
    void Update862();

    // Objects of the story actions and scripts (KessinStoryObjects.cpp).
    FIGHTER_AREA_STEPS(StoryObject);
    // A shot's flight: frame 0 flies (speed x factor + step, at least the
    // minimum) until contact, or until the owner is hit (ownerHitBreaks) or
    // down; later frames shrink and fade to blue. False when the shot ended.
    bool ShotFlight(float speedStep, float speedFactor, float minimumSpeed, bool ownerHitBreaks);
    void GrowBlade(float step);
    void Update900();
    void FireFromBladeTip();
    void Update901();
    void SparkBurst901(int n);
    void Update902();
    void Update999();
};

class Kessin : public CharacterEx {
public:
    static constexpr size_t kSnapshotDepth = kessin::kSnapshotDepth;

    explicit Kessin(const PlayerSetup& setup);
    ~Kessin() override;

    // ---- Class, status step, prologue and dispatch (Kessin.cpp) ----
    FIGHTER_CLASS_OVERRIDES;
    void UpdateStatus() override;
    void UpdateComputerControl() override { UpdateComputerControlSharedA(); }

    KessinSnapshot snapshot;
    uint8_t& mimicRearm() { return snapshot.rearm; }
    std::deque<KessinSnapshot> snapshots;  // newest first, at most 60
    uint8_t companionSpawned = 0;
    int16_t companionOrder = 0;
    int16_t companionStalkTimer = 0;
    int16_t mimicTimer = 0;
    int16_t mimicStopsCardGain = 0;
    float anchorX = 0.0f, anchorY = 0.0f, anchorRotation = 0.0f;
    uint8_t anchorSet = 0;
    // The card-driven control's step and the story hop it plans.
    int16_t& PatternPhase() { return fighterCounters[3]; }
    void PlanStoryHop(float sx, float sy, float g) {
        scriptJumpSpeedX = sx;
        scriptJumpSpeedY = sy;
        scriptJumpGravity = g;
    }

    // ---- Input decision (KessinDecision.cpp) ----
    void DecideAction() override;

    // ---- Card-driven control and script commands (KessinStory.cpp) ----
    void UpdateCardDrivenControl() override;
    bool RunCharacterScriptCommand(int32_t command) override;

private:
    // ---- Shared notation (KessinMovement.cpp) ----
    // Arm n: a fresh hit for Kessin and for the companion's copy.
    void Arm(uint8_t n) {
        contactState = 0;
        remainingHits = static_cast<int8_t>(n);
        mimicRearm() = n;
    }
    void Effect(int16_t id, float dx, float dy, int8_t effectFacing);
    void DashBurst(float dx125, float dy125, float dx126, float dy126, int8_t burstFacing);

    // ---- Movement 0..226 (KessinMovement.cpp) ----
    FIGHTER_AREA_STEPS(Movement);
    FIGHTER_MOVEMENT_STEPS;
    void UpdateStandCrouch();
    void UpdateJump();
    void UpdateGuardHop();

    // ---- Normal attacks 300..330 (KessinNormals.cpp) ----
    FIGHTER_AREA_STEPS(Normal);
    // The animation step: its end stands Kessin up, and entering
    // leaveSequence through it starts leaveAction; true when either did.
    bool AnimateOrLeave(int16_t leaveSequence = -1, int16_t leaveAction = 0);
    // The ground-attack skeleton; true when the action ended.
    bool GroundStep(float runDown, int32_t endAction);
    void StopAtZero() {
        if (speedX < 0.0f) speedX = 0.0f;
    }
    void UpdateHoldable(bool downForward);
    void UpdateDashA();
    void UpdateDive();
    void UpdatePlunge();
    void UpdateRush();
    // Object n at (x + dx along the facing, y + dy) with up to five parameters.
    void Spawn(int16_t id, float dx, float dy, int8_t spawnFacing, int8_t spawnLayer,
               std::initializer_list<float> p);
    void FireBullet();
    // The C attacks' order: card gauge, the order, one orb.
    void GiveOrder(int16_t order, int16_t delay);
    void UpdateGroundBullet();
    void UpdateAirBullet();
    // Ground orders (C attacks and skill 3): the order on entering frame
    // orderFrame of orderSequence (0: on entering the sequence), holdSequence
    // held for holdTicks.
    void UpdateGroundOrder(int16_t order, int16_t orderSequence, int16_t orderFrame,
                           int16_t holdSequence, int32_t holdTicks, bool skill = false);
    void UpdateAirOrder();
    void UpdateDashStrike();

    // ---- Special moves 500..573 (KessinSpecials.cpp) ----
    FIGHTER_AREA_STEPS(Special);
    int32_t SkillLevel(int32_t index) const;
    float FramePointX() const;
    float FramePointY() const;
    void FireSpecial(int32_t voice);
    void OrderCompanion(int16_t order);
    void UpdateSlash();
    void UpdateRisingCut();
    void UpdateThrow();
    void UpdateThrowLeap();
    void UpdateCounter();
    void UpdateThreeStage();
    void UpdateDashCut();
    void UpdateLeapDive();
    void UpdateAirCompanionOrder();

    // ---- Spell cards 600..612, system cards 695 and 696 (KessinSpellCards.cpp) ----
    FIGHTER_AREA_STEPS(Spell);
    void Declare(float dx, float dy);
    void DeclareAtFramePoint();
    void DashStart();
    void DashStretch(int16_t grow, int16_t shrink);
    void RingOf821();
    void HoldOpponent();
    void UpdateDashSpell();
    void UpdateMultiHitSpell();
    void UpdateMimicSpell();
    void UpdateWarpSpell();
    void UpdateCrushSpell();
    void CrushLanding();
    void UpdateFlurrySpell();

    // ---- Story actions 710..798 (KessinStory.cpp) ----
    FIGHTER_AREA_STEPS(OwnStoryAction);
    void RingShot(float dx);
    void UpdateBarrage();
    void SpawnObject901(float ox, float oy, float angle, float sequence);
    void UpdateCentreDash();

    // ---- Input decision helpers (KessinDecision.cpp) ----
    FIGHTER_BUTTON_DECISION_STEPS;
    void RestartThreeStage();
};

// The character factory's constructor of Kessin.
Character* CreateKessin(const PlayerSetup& setup);
