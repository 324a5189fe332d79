// The earlier game's Lisket (character id 10) and her objects. She fades
// out and back in, turns translucent (drawn at half strength, shots pass
// through her) and carries a power level that scales the damage she deals
// and takes. The blocks below follow her files, one content area each; the
// work fields keep the names of her set (CharacterEx).
#pragma once

#include <initializer_list>
#include <type_traits>

#include "earlier/battle/CharacterEx.h"
#include "earlier/battle/CharacterObject.h"
#include "earlier/battle/FighterContent.h"

namespace dorna {

constexpr int32_t kLisketCharacterId = 10;

class Lisket;

// Everything Lisket fires, places or leaves behind.
class LisketObject : public CharacterObjectEx<Lisket, LisketObject> {
public:
    static constexpr bool kStatusStep = false;

    // ---- LisketObject.cpp: start values, dispatch, shared steps and the
    // shots 800..812 ----
    void Update() override;
    void StartAction() override;
    float P(int i) const { return Parameter(i); }
    void SetP(int i, float v) { SetParameter(i, v); }
    int16_t Seq() const { return sequenceIndex; }
    float& Float(int i) { return workValues[i]; }
    int16_t& Short(int i) { return workCounters[i]; }
    void SetScale(float v) { scaleX = scaleY = v; }
    void Grow(float d) { SetScale(scaleX + d); }
    void Aim() { SetVelocityFromAngle(P(0), P(1)); }
    // One object of `id` here, sequence `seq`, {angle, speed, seq}.
    void Pop(int16_t id, float angle, float speed, float seq) { Spawn(id, {angle, speed, seq}); }
    void PopAt(int16_t id, float px, float py, float angle, float speed, float seq) {
        SpawnAt(id, px, py, {angle, speed, seq});
    }
    // The animation step; true (and ended) when the action ran out.
    bool Step();
    // The stage box: ends beyond it (true).
    bool StageBox();
    // After the step: ended when the animation just ran into sequence n.
    bool EntryEnd(int16_t n);
    // Below n the object ends (true), else the alpha falls by n.
    bool Fade(int n);
    // The same, the green and blue bytes falling with it (bytes wrap).
    bool FadeRed(int n);
    // Ends when the alpha is at or below n (true), else it falls by n.
    bool FadeAtOrBelow(int n);
    // The owner in a hit reaction: effects and the end (true).
    bool OwnerHitBreak(int32_t mode, int32_t a, int32_t b);
    bool OwnerIn(int16_t lo, int16_t hi) const;
    bool OwnerDown() const;
    int32_t OwnerSkill(int slot) const;
    void OwnerSe(int32_t n);
    void FollowOwner(float dx, float dy);
    void ColourBytesDown(int n);
    // Parameter 1 down by d, not below `floor`.
    void Brake(float d, float floor);

    // Shared debris behaviours (true: the object ended).
    // The blast; `spentSteps`: at full size with no hits left it steps to its
    // next frame (and the update ends) instead of closing in frame 1.
    bool BlastStep(int8_t hits, bool countGraze, bool clashRearms = false, bool spentSteps = false);
    bool PulseStep();
    bool SparkStep(float b, int32_t t);
    bool PuffStep(int fade = 10);
    bool ShardStep();
    bool FlashStep(int32_t t);
    bool TumbleA();
    bool TumbleB();
    bool RingStep();
    void Homing(float t) { HomeOnOpponent(0.0f, t, 100.0f); }
    void TrailPuff(int16_t id, float seq, float angle);
    // The owner plays `sound`, one pop per sequence here, and the end.
    void Burst(int32_t sound, std::initializer_list<int> sequences);
    // The start values the ids share.
    void StartShard();
    void StartTumbler(float d, uint32_t k);
    void StartSpark() { SetScale(1.0f + RandomFloat(100) * 0.01f); }
    void StartPuff();
    void StartLeaf(float d);
    void StartTwirl();
    void GlowChild(int16_t id);
    // The burst flash's start (sequence 1 of 800 and 910).
    void StartFlashBurst(int16_t sparkId, int count);
    // A glow following its parent as 800 sequence 3 (true: it ended).
    bool GlowFollow();
    // 800's spark (sequence 2).
    bool Spark800();
    // The sweep shot's visibility by the owner's sweep timer.
    void SweepVisibility(int32_t breakA, int32_t breakB, bool& ended, uint8_t dimTo = 128);

private:
    void StartOwn();
    void StartSpellOwn();
    void Update800();
    void Update801();
    void Update802();
    void Update810();
    void Update811();
    void Update812();
    bool ShotBurst801(float grow, float turn, int32_t sound, std::initializer_list<int> seqs,
                      bool puffs);

    // LisketSkillObjects.cpp
    void Update815();
    void Update816(int16_t lo, int16_t hi);
    void Update817();
    void Update820();
    void Update822();
    void Update825();
    void Update826();
    void Update848();
    void Update849();
    bool BeamAtHand(int16_t lo, int16_t hi, bool glow);
    void WaveRect(float xs);
    void TurretFire(int16_t id, float dx, float dy, float lo, float hi);

    // LisketSpellObjects.cpp
    void Update850();
    void Update852();
    void Update853();
    void Update855();
    void Update856();
    void Update858();
    void Update859();
    void Scatter();
    // The centre of the cross 850 and of the wave 853 (frame 0 its attack,
    // frame 1 its fade); true when the update ends.
    bool CrossCentre(bool wave);
    // An arm of 850 or the child of 853 on its parent (true: it ended).
    bool ArmStep(bool wave);

    // LisketStoryObjects.cpp
    void Update900();
    void Update910();
    void Update911();
    void Update920();
    void Update998();
};
static_assert(std::is_same_v<decltype(&LisketObject::UpdateStatus), void (AttackObject::*)()>,
              "a status step of her objects would be skipped: drop kStatusStep");

class Lisket : public CharacterEx {
public:
    explicit Lisket(const PlayerSetup& setup);

    // ---- Class, per-update upkeep, action starts (Lisket.cpp) ----
    void ResetForRound() override;
    void StartAction() override;
    void Update() override;
    void UpdateComputerControl() override { UpdateComputerControlSharedA(); }
    // Fully opaque at once.
    void ResetFade();
    // ---- Card-driven control and script commands (LisketStory.cpp) ----
    uint8_t RunCharacterScriptCommand(int32_t command) override;
    void UpdateCardDrivenControl() override;
    // ---- Input decision (LisketDecision.cpp) ----
    void DecideAction() override { DecideInOrder(); }
    void DecideAttack(int16_t level) override;

    static int32_t BattleLevel();
    int32_t RowSkillLevel(int slot) const override { return SkillLevel(slot); }
    int32_t SkillLevel(int slot) const {
        return slot >= 0 && slot < kSkillSlots ? effectiveSkillLevels[slot] : 0;
    }

    // Her own fields, as the round reset leaves them.
    int16_t fadeAlpha = 255;       // 0 invisible .. 255; climbs 20 an update
    float fadeFactor = 1.0f;       // 0.5..1 on fadeAlpha
    int16_t translucentTimer = 0;  // set by her rings
    int16_t sweepTimer = 0;        // while positive her sweep shots are solid
    float sweepAngle = 0.0f;       // half-opening of the swept sector
    float powerLevel = 0.0f;       // 0..4, raised by spell card 209
    int32_t powerTicks = 0;

    // What the card-driven routine both games share
    // (common/fighters/lisket/LisketControl.h) asks of her.
    Character* Target() const { return opponent; }
    int16_t& ControlWord(int i) { return workCounters[i]; }
    float& JumpSpeedX() { return scriptedJumpSpeedX; }
    float& JumpSpeedY() { return scriptedJumpSpeedY; }
    float& JumpGravity() { return scriptedJumpGravity; }
    float& WalkForwardSpeed() { return storedWalkSpeeds[0]; }
    float& WalkBackSpeed() { return storedWalkSpeeds[1]; }
    void SpawnShowerShot(float px, float py, std::initializer_list<float> values);
    void StartWeatherParticles(int32_t n);
    void ShowWeather(int32_t n);

    // Shared steps of the rules.
    float Ahead(float dx) const { return x + dx * static_cast<float>(facing); }
    void Spawn(int16_t id, float dx, float dy, std::initializer_list<float> values,
               int8_t layer = 1);
    void SpawnAbs(int16_t id, float px, float py, int8_t f, std::initializer_list<float> values,
                  int8_t layer = 1);
    void Effect(int32_t id, float dx, float dy, int8_t layer = 1) {
        SpawnEffect(id, Ahead(dx), y + dy, facing, layer);
    }
    void LandHere() {
        SetAction(kActionLand);
        y = GetGroundHeight();
        ClearVelocity();
    }
    void LandVelocityFirst() {
        ClearVelocity();
        y = GetGroundHeight();
        SetAction(kActionLand);
    }
    bool FreshFrame(int16_t f) const { return frameIndex == f && frameTimer == 0; }
    bool FreshFrameOf(int16_t s, int16_t f) const { return sequenceIndex == s && FreshFrame(f); }
    bool FirstTick() const { return sequenceIndex == 0 && actionTicks == 0 && FreshFrame(0); }
    bool Held(int b) const { return buttons[b] != 0; }
    void UpClearsHeld(int b) {
        if (buttons[b] == 0) ButtonStillHeld() = 0;
    }
    // The aim toward the opponent along the facing, up negative.
    float AimAngle() const;
    void SpecialCost() {
        ConsumeSpirit(kOrbSpirit, 120);
        AddCardGaugeScaled(50);
    }
    bool OpponentInSector() const;
    void Vanish() {
        fadeAlpha = 0;
        SetAlpha(0);
    }
    // speedX down by d, floored at 0.
    void SlowTo0(float d) {
        speedX -= d;
        if (speedX < 0.0f) speedX = 0.0f;
    }
    void KeptSlide(float d);

    // ---- Movement (LisketMovement.cpp) ----
    bool UpdateMovement();
    // ---- Normal attacks (LisketNormals.cpp) ----
    bool UpdateNormal();
    // ---- Special moves (LisketSpecials.cpp) ----
    bool UpdateSpecial();
    // ---- Spell cards, system cards, card-driven actions, entrances
    // (LisketSpellCards.cpp) ----
    bool UpdateSpellCard();

private:
    // Lisket.cpp
    void Upkeep();
    void UpkeepPower();
    bool StartMovementOrNormal();
    bool StartSpecialOrCard();

    // LisketDecision.cpp
    bool TryHandCard(int16_t level);
    bool TryNormal(int16_t level);
    bool TryA(int16_t level);

    // LisketMovement.cpp
    void UpdateStanding();
    void UpdateJump();
    void UpdateGetUp();
    void UpdateDash();
    void UpdateBackDash();
    void UpdateAirDash();
    void UpdateHighJump();
    void UpdateFlight();

    // LisketNormals.cpp
    bool JumpCheck(int32_t mode) { return CheckWeatherHighJump(mode); }
    bool AirFallLands();
    void Update300();
    void Update301();
    void Update302();
    void Update303();
    void Update304();
    void Update305();
    void UpdateChain();
    void Update306();
    void Update307();
    void Update308();
    void Update309();
    void Volley(float mx, float my, float lo, float hi, bool aims, bool first);
    void UpdateVolley();
    void Update408();
    void Burst4(float mx, float my, float lo, float hi, bool held, bool air);
    void UpdateBurst();
    void Update412();
    void Update418();

    // LisketSpecials.cpp
    void UpdateFamily0();
    void Update520();
    void UpdateSweep();
    void UpdateWave530();
    void UpdateRing540();
    void Update550();
    void Update560();
    void UpdateBlades();

    // LisketSpellCards.cpp
    void Declare(float dx, float dy);
    void Background(bool fromFrame7);
    void UpdateSpell();
    void Fan(float px);
    void Update609();
    void Update695();
    void Update696();
    void Update710();
    void Update725();
    void Update726();
    void Update730();
    void Update770();
    void Update795();
    void UpdateEntrance();
};

Character* CreateLisket(const PlayerSetup& setup);

}  // namespace dorna
