// The earlier game's Feldra (character id 7): the fighter class. Each content
// area has its own file and its own block below; a block's slots are
// declared here and defined in that file.
//
// The fighter base keeps its per-action work in generic fields; the
// accessors below give them the names Feldra's rules use.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <type_traits>

#include "earlier/battle/CharacterEx.h"
#include "earlier/battle/CharacterObject.h"
#include "earlier/battle/FighterContent.h"

namespace dorna {

constexpr int32_t kFeldraCharacterId = 7;

class Feldra;

// Everything Feldra fires, swings, places or leaves behind.
class FeldraObject : public CharacterObjectEx<Feldra, FeldraObject> {
public:
    // Her objects have no status step: her pool skips that walk.
    static constexpr bool kStatusStep = false;

    // ---- Start values, the shared steps, the objects of the normals and
    // the common ids (FeldraObject.cpp) ----
    void StartAction() override;
    void Update() override;

    void End() { --alive; }
    void Move() {
        x += static_cast<float>(facing) * speedX;
        y += speedY;
    }
    // One animation step; the object ends when the action ran past its last
    // sequence. True then.
    bool Step();
    // The stage box (wide: -600..1880 across); true when it ended the object.
    bool OutOfStage(bool wide = false);
    // Stage box, move, step.
    void Finish();
    // After the step: ended when the animation just ran into sequence n.
    bool EntryEnd(int16_t n);
    void SetScale(float v) { scaleX = scaleY = v; }
    // Below n the object ends (true), else the alpha falls by n.
    bool Fade(int n);
    // Above m the alpha becomes 255, else it rises by n.
    void FadeIn(int n, int m);
    // The owner in a hit reaction: four effects 201 and the end. True then.
    bool OwnerHitCheck();
    void Aim() { SetVelocityFromAngle(P(0), P(1)); }
    float P(int i) const { return Parameter(i); }
    int16_t Seq() const { return sequenceIndex; }
    // Ends and leaves k sparks of `id` (sequence own + 4).
    void Burst(int k, int16_t id);
    // The drift of the sparks (sequences 4..7 of several ids).
    void SparkStep();
    // A glow riding where its parent is about to move; false when the
    // parent is gone (the object ended).
    bool GlowStep();
    // One object of this id 25 about this one, parameters {0, 0, seq}.
    void Sparkle(int16_t seq, int8_t layer);
    // A child of this id here with {0, 0, own sequence + 8}.
    void GlowChild(int8_t layer);
    // The spin, the aim and a scale of 0.5..1.4; twice draws the spin twice.
    void SparkSetup(bool twice);
    void RandomRing();
    bool OwnerIn(int16_t a) const;
    void SetSkillIndex(int8_t s) { skillSlot = s; }
    uint8_t ColourByte(int shift) const { return static_cast<uint8_t>(color >> shift); }
    void SetColourByte(int shift, uint8_t v) {
        color = (color & ~(0xFFu << shift)) | static_cast<uint32_t>(v) << shift;
    }
    float& Float(int i) { return workValues[i]; }
    int16_t& Short(int i) { return workCounters[i]; }

    // ---- Objects of the specials, spell cards and card-driven actions
    // (FeldraLaterObjects.cpp) ----
    // Their own rules are not built yet: the interim rule gives every one a
    // shot's, spark's or glow's life by its sequence so that they end.
    bool UpdateLaterObject();

private:
    void StartOwn();
    void UpdateShot800();
    void UpdateShot801();
    void UpdateSlash848();
    void UpdateGuardSpark998();
};
static_assert(std::is_same_v<decltype(&FeldraObject::UpdateStatus), void (AttackObject::*)()>,
              "a status step of her objects would be skipped: drop kStatusStep");

class Feldra : public CharacterEx {
public:
    explicit Feldra(const PlayerSetup& setup);

    // ---- Class, head of the update, action starts (Feldra.cpp) ----
    void Update() override;
    void StartAction() override;
    void ResetForRound() override;
    void UpdateComputerControl() override { UpdateComputerControlSharedA(); }
    // ---- Card-driven control and script commands (FeldraStory.cpp) ----
    void UpdateCardDrivenControl() override;
    uint8_t RunCharacterScriptCommand(int32_t command) override;
    // ---- Input decision (FeldraDecision.cpp) ----
    void DecideAction() override { DecideInOrder(); }
    void DecideAttack(int16_t level) override;

    // The battle level 0..3 the card-driven actions scale with.
    static int32_t BattleLevel();

    // Work fields of the base under the names of Feldra's rules.
    int16_t& ActionVar0() { return reactionCounter; }  // the knock-down reads it
    int16_t& ActionVar1() { return bounceState; }      // likewise
    int16_t& ActionVar2() { return dashCounters[0]; }
    int16_t& ActionVar3() { return dashCounters[1]; }
    int16_t& ActionVar4() { return usedCardId; }
    float& ActionFloat0() { return workFloats[0]; }
    float& ActionFloat1() { return flightAngle; }
    float& ActionFloat2() { return workFloats[1]; }
    float& ActionFloat4() { return workFloats[3]; }
    uint8_t& ButtonStillHeld() { return workBytes[0]; }
    uint8_t& GuardSparkShown() { return workBytes[1]; }
    int16_t& ControlState0() { return workCounters[0]; }
    int16_t& ControlState1() { return workCounters[1]; }
    int16_t& ControlTimer() { return workCounters[2]; }
    int16_t& ControlStep() { return workCounters[3]; }
    int16_t& ControlState2() { return workCounters[4]; }
    // The owned level of a skill slot; an unavailable skill reads -1.
    int32_t SkillLevel(int slot) const {
        return slot >= 0 && slot < kSkillSlots ? static_cast<int8_t>(skillLevels[slot]) : -1;
    }

    // Her own fields (the card-driven barrage of 731), 0 after the reset.
    int32_t barrageTimer = 0;
    int32_t volleyCount = 0;

    // Shared steps of the rules.
    float Ahead(float dx) const { return x + dx * static_cast<float>(facing); }
    void Effect(int32_t id, float px, float py, int8_t f, int8_t layer = 1) {
        SpawnEffect(id, px, py, f, layer);
    }
    // One object at (px, py) with her facing.
    void Spawn(int16_t id, float px, float py, std::initializer_list<float> values,
               int8_t layer = 1);
    void SpawnFacing(int16_t id, float px, float py, int8_t f, std::initializer_list<float> values,
                     int8_t layer = 1);
    void Land() {
        ClearVelocity();
        y = GetGroundHeight();
    }
    bool FreshFrame(int16_t f) const { return frameIndex == f && frameTimer == 0; }
    bool FreshFrameOf(int16_t s, int16_t f) const { return sequenceIndex == s && FreshFrame(f); }
    // The sequence began by itself: its first tick, frame 0.
    bool Entered(int16_t s) const { return EnteredSequence(s); }
    // A, B, C pressed as the decision reads them; held as the attacks do.
    bool Held(int b) const { return buttons[b] != 0; }
    // One orb of spirit with the regeneration delay given.
    void ShotCharge(int32_t delay) { ConsumeSpirit(kOrbSpirit, delay); }
    // The specials' cost: an orb, 120 updates' delay and 50 card points.
    void SpecialCost() {
        ConsumeSpirit(kOrbSpirit, 120);
        AddCardGaugeScaled(50);
    }
    void MeleeObject(float n, float dx = 0.0f, float dy = 0.0f);
    // The angle to the opponent, whole degrees, -20..20, into ActionVar2.
    void AimAtOpponent();
    // speedX toward 0 by d (stopping there).
    void BrakeTo0(float d);
    // The momentum brake: kept momentum slides off by d, else still.
    void MomentumBrake(float d);
    // While the momentum is kept the speed falls by d to 0, and there the
    // momentum goes.
    void KeptSlide(float d);
    // The fall of the air attacks; the landing starts 10.
    bool FallAndLand();
    // Dash dust every fifth update (mirrored: the other facing).
    void DashDust(bool mirrored);
    void DashBurst(float dx125, float dy125, float dy126, bool mirrored);

    // ---- Movement (FeldraMovement.cpp) ----
    bool UpdateMovement();
    // ---- Normal attacks 300..418 (FeldraNormals.cpp) ----
    bool UpdateNormal();
    // ---- Special moves 500..566 (FeldraSpecials.cpp) ----
    bool UpdateSpecial();
    // ---- Spell cards 600..657 and the system cards 695, 696 (FeldraSpellCards.cpp) ----
    bool UpdateSpellCard();
    // ---- Story and card-driven actions 707..798 (FeldraStoryActions.cpp) ----
    bool UpdateStoryAction();

private:
    // Feldra.cpp
    bool StartMovementOrNormal();
    bool StartSpecialOrCard();

    // FeldraDecision.cpp
    bool TryHandCard(int16_t level);
    bool TryNormal(int16_t level);

    // FeldraMovement.cpp
    void UpdateStanding();
    void UpdateJump();
    void UpdateGetUp();
    void UpdateDash(int16_t shortLimit, bool highJumps);
    void UpdateBackDash();
    void UpdateAirDash();
    void UpdateHighJump();
    void UpdateFlight();

    // FeldraNormals.cpp
    bool WeatherHop(int32_t mode) { return CheckWeatherHighJump(mode); }
    void UpdateCloseA();
    void Update302();
    void Update304();
    void UpdateAirA();
    void UpdateFans();
    void Update402();
    void Update408();
    void UpdateStreams();
    void UpdateBigShot();
    void Update412();
    void Update418();
    void ShotPair(float px, float py, float angle, float speed, float seq);
    // The B and C attacks' hold check at frame 5 (effect at dy).
    bool HoldCheck(float dy);

    // FeldraSpecials.cpp
    bool AirSpecialFall(int16_t landing, int16_t fromFrame);
    void UpdateFan214();
    void UpdateStream214();
    void UpdateBlade236();
    void Update525();
    void UpdateRing421();
    void UpdateOrb421();
    void UpdateRush623();
    void UpdateSweep623();

    // FeldraSpellCards.cpp
    void Activate(float px, float py, int32_t cost);
    void DoubleRing(int16_t id, float firstSpeed, float secondSpeed);
    void UpdateSpell();
    void UpdateSystem695();
    void UpdateSystem696();

    // FeldraStoryActions.cpp
    void Update707();
    void Update708();
    void Update709();
    void Update710();
    void Update720();
    void UpdateShift();
    void Update730();
    void Update731();
    void PhaseStart();
    void UpdateEntrance();

    // FeldraStory.cpp
    void BarrageStep();
};

// The character factory's constructor of Feldra.
Character* CreateFeldra(const PlayerSetup& setup);

}  // namespace dorna
