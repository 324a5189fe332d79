// The earlier game's Kessin (character id 5): the fighter class and its
// object class. Each content area has its own file and its own block below;
// a block's slots are declared here and defined in that file.
//
// Kessin commands a companion (object 899) through a one-slot mailbox of
// fields, and records how it is drawn every update so that the companion
// can replay its moves ten updates late. The fighter base keeps its
// per-action work in generic fields; the accessors give them the names
// Kessin's rules use (the names table is earlier/battle/NAMES.md).
#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <type_traits>

#include "common/fighters/kessin/KessinSnapshot.h"
#include "earlier/battle/CharacterEx.h"
#include "earlier/battle/CharacterObject.h"

namespace dorna {

constexpr int32_t kKessinCharacterId = 5;

// The battle's difficulty as Kessin's story patterns read it (0..3).
int32_t KessinDifficulty();

class Kessin;

using KessinSnapshot = kessin::Snapshot<CharacterFrameData>;

// Every strike, shot, ring, storm and the companion Kessin puts on the stage.
class KessinObject : public CharacterObjectEx<Kessin, KessinObject> {
public:
    static constexpr bool kStatusStep = false;
    // The colour bytes a fade touches besides the alpha.
    static constexpr uint32_t kBlue = 1, kGreen = 2, kRed = 4;

    // ---- Start values, the dispatch, the shared steps and the objects of
    // the normals and specials (KessinObject.cpp) ----
    void Update() override;
    void StartAction() override;

    // Makes the object look like Kessin n updates ago (0 = newest).
    void ApplyOwnerSnapshot(size_t n);

    // Shared steps (the rules' words).
    void Move() {
        x += speedX * static_cast<float>(facing);
        y += speedY;
    }
    void SetScale(float v) { scaleX = scaleY = v; }
    void Grow(float d) {
        scaleX += d;
        scaleY += d;
    }
    void ShrinkBy(float f) {
        scaleX *= f;
        scaleY *= f;
    }
    // "Advance": true when the object ended.
    bool Advance();
    // "Roll-over end on sequence n" after an Advance that left it alive.
    bool RollOverEnd(std::initializer_list<int16_t> sequences);
    // "Fade by n" (`mask`: the colour bytes lowered with the alpha);
    // "Fade out by n" ends already at alpha n. True when the object ended.
    bool Fade(int32_t n, uint32_t mask = 0, bool out = false);
    bool ClashEnd();
    bool OwnerHitEnd(int32_t a, int32_t b);
    bool OutOfBounds(float x0, float x1, float y0, float y1);
    void RideOnOwner();
    void FollowOwner(float dx, float dy);
    void Velocity() { SetVelocityFromAngle(Parameter(0), Parameter(1)); }
    void RandomSpin() { rotationZ = RandomFloat(360); }
    void RandomSize(float base, float step, uint32_t n) {
        SetScale(static_cast<float>(RandomInt(n)) * step + base);
    }
    int32_t ParameterSequence() const;
    bool OwnerIn(std::initializer_list<int16_t> ids) const;
    bool OwnerInHitReaction() const;
    bool OwnerDown() const;
    // Ends the object (true) once the owner's health is gone.
    bool EndWhenOwnerDown() {
        if (!OwnerDown()) return false;
        End();
        return true;
    }
    int32_t OwnerLevel(int slot) const;
    // The angle (downward positive) toward the point 100 above the
    // opponent, as the aimed shots take it.
    float AimAtOpponent() const;

private:
    // KessinObject.cpp
    void StartByTable();
    void Update800();
    void Update801();
    void Update810();
    void Update811();
    void Update812();
    void Update813();
    void Update815();
    void Update817();
    void Update818();
    void Update820();
    void Update821();
    void Update823();
    void Update848();

    // KessinCompanion.cpp
    void UpdateCompanion();
    void CompanionFollow();
    void CompanionTakeCommand(int16_t command);
    void CompanionShotFan(int16_t limit, int32_t from, float step);
    void CompanionRush();
    void CompanionStop();
    void CompanionGuard();
    void CompanionMirror();
    void CompanionRings();
    void CompanionOrbs();
    void CompanionToCentre();
    void CompanionBarrage();
    void Breathe();
    void ToFollowing();
    void Update930();

    // KessinSpellObjects.cpp
    void Update850();
    void Update851();
    void Update852();
    void Update853();
    void Update856();
    void Update857();

    // KessinStoryObjects.cpp
    void Update900();
    void WallBurst900();
    void Update901();
    void Burst901();
    void Update902();
    void Update999();
    bool ShotStep(bool grow);
};
static_assert(std::is_same_v<decltype(&KessinObject::UpdateStatus), void (AttackObject::*)()>,
              "a status step of its objects would be skipped: drop kStatusStep");

class Kessin : public CharacterEx {
public:
    explicit Kessin(const PlayerSetup& setup);
    ~Kessin() override;

    // ---- Class, status step, round reset, head of the update, action
    // starts (Kessin.cpp) ----
    void UpdateStatus() override;
    void ResetForRound() override;
    void StartAction() override;
    void Update() override;
    // The computer plays Kessin with the shared routine A.
    void UpdateComputerControl() override { UpdateComputerControlSharedA(); }

    // ---- Card-driven control and story-script commands (KessinStory.cpp) ----
    void UpdateCardDrivenControl() override;
    uint8_t RunCharacterScriptCommand(int32_t command) override;

    // ---- Input decision (KessinDecision.cpp) ----
    void DecideAction() override;

    // Work fields of the base under the names of the rules.
    int16_t& ActionCounter1() { return reactionCounter; }
    int16_t& ActionCounter2() { return bounceState; }
    int16_t& ActionCounter3() { return dashCounters[0]; }
    int16_t& ActionCounter4() { return dashCounters[1]; }
    int16_t& ActionCounter5() { return usedCardId; }
    float& ActionValue1() { return workFloats[0]; }
    float& ActionValue2() { return flightAngle; }
    float& ActionValue5() { return workFloats[3]; }
    uint8_t& ChargeHeld() { return workBytes[0]; }
    int16_t& PatternChoice() { return workCounters[0]; }
    int16_t& PatternWordA() { return workCounters[1]; }
    int16_t& PatternTimer() { return workCounters[2]; }
    int16_t& PatternPhase() { return workCounters[3]; }
    int16_t& PatternWordB() { return workCounters[4]; }
    // The level in effect of skill slot `slot` (0 outside the table).
    int32_t Level(int slot) const {
        return slot >= 0 && slot < kSkillSlots ? effectiveSkillLevels[slot] : 0;
    }

    // The pose being recorded this update (its rearm mark set by the action
    // code) and the history, newest first, at most 60.
    KessinSnapshot snapshot;
    std::deque<KessinSnapshot> snapshots;
    uint8_t companionSpawned = 0;
    uint8_t companionRequest = 0;  // an order is pending or being carried out
    int16_t companionOrder = 0;    // 1..6 and 10; the companion clears it
    int16_t companionStalkTimer = 0;
    int16_t mimicTimer = 0;  // the companion mirrors Kessin while positive
    int16_t mimicStopsCardGain = 0;
    float anchorX = 0.0f, anchorY = 0.0f, anchorRotation = 0.0f;
    uint8_t anchorSet = 0;

    void PlanStoryHop(float sx, float sy, float g) {
        scriptedJumpSpeedX = sx;
        scriptedJumpSpeedY = sy;
        scriptedJumpGravity = g;
    }

    // Shared notation of the action code.
    float Ahead(float dx) const { return x + dx * static_cast<float>(facing); }
    void Effect(int32_t id, float dx, float dy, int8_t layer = 1) {
        SpawnEffect(id, Ahead(dx), y + dy, facing, layer);
    }
    void Spawn(int16_t id, float dx, float dy, std::initializer_list<float> values,
               int8_t layer = 1, int8_t f = 0);
    void SpawnAbs(int16_t id, float sx, float sy, std::initializer_list<float> values,
                  int8_t layer = 1, int8_t f = 0);
    void Land() { y = GetGroundHeight(); }
    // On landing: into `action`, on the ground at rest (true).
    bool LandInto(int16_t action);
    // Arms an attack of n hits, the companion's replay too.
    void Arm(uint8_t n) {
        contactState = 0;
        remainingHits = static_cast<int8_t>(n);
        snapshot.rearm = n;
    }
    void Order(int16_t command) {
        companionRequest = 1;
        companionOrder = command;
    }

private:
    // Kessin.cpp
    void Prologue();

    // KessinMovement.cpp
    bool StartMovement();
    bool UpdateMovement();
    void Dust(int8_t f);
    void DashBurst(float dx125, float dy125, float dy126, int8_t f);
    void MomentumStill(float d);
    void UpdateJump();
    void UpdateRecovery();
    void UpdateDash();
    void UpdateBackDash();
    void UpdateAirDash();
    void UpdateHighJump();
    void UpdateFlight();

    // KessinNormals.cpp
    bool StartNormalAction();
    bool UpdateNormal();
    bool WeatherJump(int32_t mode);
    void Decay(float d);
    void ClearChargeOnRelease(int button);
    void UpdateGroundA();
    void UpdateChargeable();
    void UpdateDashA();
    void UpdateAirA();
    void UpdateDive();
    void UpdatePlunge();
    void UpdateRush310();
    void UpdateBShot();
    void UpdateAirBShot();
    void UpdateC();
    void UpdateAirC();
    void Fire800(float dx, float dy, std::initializer_list<float> values);
    void OrderC(int16_t command);

    // KessinSpecials.cpp
    bool StartSpecialAction();
    bool UpdateSpecial();
    void SpecialCost() { ConsumeSpirit(200, 120); }
    void UpdateSpin();
    void UpdateWave();
    void UpdateVolley();
    void UpdateRisingStrike();
    void UpdateGrab();
    void UpdateGrabLeap();
    void UpdateCounter();
    void UpdateThreeStage();
    void UpdateDashCut();
    void UpdateCompanionOrder();

    // KessinSpellCards.cpp
    bool StartSpellAction();
    bool UpdateSpellAction();
    void Declare(float dx, float dy);
    void Stretch();
    void Restore();
    void FanOf821();
    void UpdateLunge();
    void UpdateMultiHit(int16_t object, int32_t voice);
    void UpdateMirrorSpell(int32_t hold);
    void UpdateBarrage();
    void UpdateStorm();
    void UpdateQuake();

    // KessinStory.cpp
    bool StartStoryAction();
    bool UpdateStoryAction();
    void Fan900(float dx, float dy);
    void UpdateDrop720();

    // KessinDecision.cpp
    void DecideAttack(int16_t level) override;
    bool TryCards(int16_t level);
    bool TryFollowUp540();
    bool TrySpecialMove(int16_t level);
    bool TryA(int16_t level);
    bool TryB(int16_t level);
    bool TryC(int16_t level);
};

// The character factory's constructor of Kessin.
Character* CreateKessin(const PlayerSetup& setup);

}  // namespace dorna
