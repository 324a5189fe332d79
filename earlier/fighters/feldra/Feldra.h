// The earlier game's Feldra (character id 7) and her objects. The blocks
// below follow her files, one content area each; the work fields keep the
// names of her set (CharacterEx), so her rules read as written.
#pragma once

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
    // No status step of her objects: the pool leaves that walk out.
    static constexpr bool kStatusStep = false;

    // ---- FeldraObject.cpp: start values, the steps her ids share, the
    // objects of her normals, the trail emitter and the guard spark ----
    void Update() override;
    void StartAction() override;
    // Along the facing by speedX, up by speedY.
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

    // ---- The objects of the specials 810..826 (FeldraSkillObjects.cpp) ----
    bool UpdateSkillObject();
    // ---- The objects of the spell cards 850..858 (FeldraSpellObjects.cpp) ----
    bool UpdateSpellObject();
    // ---- The objects of the card-driven actions and control 900..922
    // (FeldraStoryObjects.cpp) ----
    bool UpdateStoryObject();

private:
    void StartOwn();
    void UpdateShot800();
    void UpdateShot801();
    void UpdateSlash848();
    void UpdateGuardSpark998();

    // FeldraSkillObjects.cpp
    // The screen-edge test: at or past the camera's visible left, right or
    // top edge.
    bool ReachedScreenEdge() const;
    // At the screen edge: ends, with sound 11, and splits into three `child`
    // objects 15 degrees apart aimed at the opponent. True when it did.
    bool SplitAtScreenEdge(int16_t child);
    // The sparkles the edge balls shed (sequence 13 of 810 and 811).
    void BallSparkleStep();
    void UpdateFan810();
    void UpdateEdgeBall811();
    void UpdateStream812();
    void UpdateBlade815();
    void UpdateBeam816();
    void UpdateCircler820();
    void UpdateSteeredOrb821();

    // FeldraSpellObjects.cpp
    void FragmentStep();
    void UpdateCurving();
    void UpdateSource851();
    // The wandering shot that latches onto the opponent: the draining curse
    // of 852, the sigil of 855, their souls and the sigil's explosion.
    void UpdateWanderer();
    void UpdateLantern854();
    void UpdateEdgeBall856();
    void UpdateGreatBeam857();
    void UpdateSpiral858();

    // FeldraStoryObjects.cpp
    bool OwnerDown() const;
    void UpdateSpiralIn900();
    void UpdatePopBall901();
    void UpdateShot902();
    void UpdateCircler920();
    void UpdateAura922();
};
static_assert(std::is_same_v<decltype(&FeldraObject::UpdateStatus), void (AttackObject::*)()>,
              "a status step of her objects would be skipped: drop kStatusStep");

class Feldra : public CharacterEx {
public:
    explicit Feldra(const PlayerSetup& setup);

    // ---- Class, head of the update, action starts (Feldra.cpp) ----
    void ResetForRound() override;
    void StartAction() override;
    void Update() override;
    // The computer plays her with the shared body A.
    void UpdateComputerControl() override { UpdateComputerControlSharedA(); }
    // ---- Card-driven control and script commands (FeldraStory.cpp) ----
    uint8_t RunCharacterScriptCommand(int32_t command) override;
    void UpdateCardDrivenControl() override;
    // ---- Input decision (FeldraDecision.cpp) ----
    void DecideAction() override { DecideInOrder(); }
    void DecideAttack(int16_t level) override;

    // The battle level 0..3 the card-driven actions scale with.
    static int32_t BattleLevel();

    // Her rules read the level in effect of a skill slot (0 outside the
    // table).
    int32_t RowSkillLevel(int slot) const override {
        return slot >= 0 && slot < kSkillSlots ? effectiveSkillLevels[slot] : 0;
    }

    // Her own fields (the card-driven barrage of 731), 0 after the reset.
    int32_t barrageTimer = 0;
    int32_t volleyCount = 0;
    // What the card-driven routine both games share
    // (common/fighters/feldra/FeldraControl.h) asks of her.
    float& JumpSpeedX() { return scriptedJumpSpeedX; }
    float& JumpSpeedY() { return scriptedJumpSpeedY; }
    float& JumpGravity() { return scriptedJumpGravity; }
    int32_t& BarrageTimer() { return barrageTimer; }
    int32_t& VolleyCount() { return volleyCount; }
    bool StoryHopLanded(int16_t& phase, bool idle, bool opponentUp);
    void SpawnVolleyShot(float px, float py, float angle, float radius);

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
    // The action's own update; false for the ids the framework runs.
    bool UpdateOwnAction();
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
};

// The character factory's constructor of Feldra.
Character* CreateFeldra(const PlayerSetup& setup);

}  // namespace dorna
