// The earlier game's Oxtara (character id 6): the fighter class and its
// object class. Each content area has its own file and its own block below;
// a block's slots are declared here and defined in that file.
//
// Oxtara keeps no fields of her own: every value her actions keep lives in
// the work fields of the base, which the accessors below name as her rules
// do (the names table is earlier/battle/NAMES.md).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <type_traits>

#include "earlier/battle/CharacterEx.h"
#include "earlier/battle/CharacterObject.h"

namespace dorna {

constexpr int32_t kOxtaraCharacterId = 6;

// Her story's idle action, and the trail her shots and spell objects leave.
constexpr int16_t kOxtaraStoryIdle = 700;
constexpr int16_t kOxtaraTrailAction = 991;

// The battle's difficulty as her story patterns read it (0..3).
int32_t OxtaraDifficulty();

class Oxtara;

// Every shot, segment, ground hitter, particle and effect Oxtara puts on the
// stage.
class OxtaraObject : public CharacterObjectEx<Oxtara, OxtaraObject> {
public:
    // Her objects have no status step: their pool skips that walk.
    static constexpr bool kStatusStep = false;

    // ---- Start values of every id, the dispatch, the shared steps and the
    // objects of the normals, the trail emitter and the guard effect
    // (OxtaraObject.cpp) ----
    void StartAction() override;
    void Update() override;

    // "end": at most once per update.
    void End() {
        if (alive > 0) --alive;
    }
    bool Ended() const { return alive <= 0; }
    // "advance": the animation step; its end ends the object (true then).
    bool Advance();
    // "move": the motion, then the animation step.
    bool Move();
    void Step() {
        x += speedX * static_cast<float>(facing);
        y += speedY;
    }
    // "fading by n": ended (true) below n, or at n and below when `atN`;
    // else the alpha (and with `tint` the green and blue bytes) falls by n.
    bool Fade(int n, bool atN = false, bool tint = false);
    bool TintFade(int n, bool atN = false) { return Fade(n, atN, true); }
    // "stage bounds" with the given box; ended (true) outside it.
    bool OutOf(float right, float left, float top, float bottom);
    bool OutOfStage() { return OutOf(1380.0f, -100.0f, 1060.0f, -100.0f); }
    // An object overpowered in a clash ends (true).
    bool LostClash() {
        if (contactState != 5) return false;
        End();
        return true;
    }
    // "re-arm on graze below n" (n 0: no limit; `count` false: no count).
    void RearmOnGraze(int n = 0, bool count = true);
    // "owner break (a, b)": ended (true) while the owner is hit.
    bool OwnerBreak(int a, int b) {
        if (!BreakOnOwnerHit(0, a, b)) return false;
        End();
        return true;
    }
    void Velocity() { SetVelocityFromAngle(Parameter(0), Parameter(1)); }
    void SetScale(float v) { scaleX = scaleY = v; }
    void RandomSpin() { rotationZ = RandomFloatOf(360); }
    static float RandomFloatOf(uint32_t n);
    bool FirstTick() const { return actionTicks == 0 && frameTimer == 0 && frameIndex == 0; }
    bool JustEntered(int16_t s) const { return sequenceIndex == s && FirstTick(); }
    int32_t OwnerAction() const;
    int32_t OwnerSequence() const;
    bool OwnerIn(int32_t action) const { return OwnerAction() == action; }
    float OwnerHealth() const;
    // An object at the point, this object's facing; a child when `child`.
    void Emit(int16_t id, float sx, float sy, std::initializer_list<float> values, int8_t layer = 1,
              bool child = false) {
        SpawnAt(id, sx, sy, values, layer, child);
    }

    // ---- Objects of the skill cards 810..826 (OxtaraSkillObjects.cpp) ----
    // True when the id is one of that file's.
    bool UpdateSkillObject();
    // The segment lines of 816, 857 and 900: each segment adds the next one
    // 28 further on, turned toward the opponent by at most the line's turn.
    void UpdateSegmentLine();

    // ---- Objects of the spell cards 850..857 and the story actions
    // 900..903 (OxtaraSpellObjects.cpp) ----
    bool UpdateSpellObject();

private:
    // OxtaraObject.cpp
    void UpdateShot800();
    void UpdateHoming801();
    void UpdateStrike848();
    void UpdateGuardEffect998();

    // OxtaraSkillObjects.cpp
    void UpdateSlowShot810();
    void UpdateRider811();
    void UpdateCarrier815();
    void UpdateFan817();
    void UpdateRider820();
    void UpdateDrill821();
    void UpdateRunner826();
    void GroundRunnerStep(int16_t id, float brake, int16_t particle);

    // OxtaraSpellObjects.cpp
    // The ground hitters' contact counting (850, 853).
    void CountGroundContact();
    void UpdateHitter850();
    void UpdateBeam851();
    void UpdateHitter853();
    void UpdateBeam854();
    void UpdateSpinner855();
    void UpdateStory901();
    void UpdateShot902();
    void UpdateBarrage903();
    // The end of 851 and 854: the move, the animation, the end on entering
    // sequence 2.
    void BeamTail();
    void TrailCopy();
    void SpinFade(int n);
    void Burst902();
    // The hand effect of 851 and 854 on the owner in `action`; true when it
    // ended.
    bool HandEffect(int16_t action);
    // "tinted fading by 5" while growing by a shrinking step; true when it
    // ended.
    bool GrowingFade();
    // The effects 826 and 901 share: expanding (0), drifting (1), spinning
    // (3) and particle (5) steps; true when the object ended.
    bool ScatterEffectStep(int16_t sequence);
};
static_assert(std::is_same_v<decltype(&OxtaraObject::UpdateStatus), void (AttackObject::*)()>,
              "a status step of her objects would be skipped: drop kStatusStep");

class Oxtara : public CharacterEx {
public:
    explicit Oxtara(const PlayerSetup& setup);

    // ---- Class, round reset, head of the update, action starts, card-driven
    // control and story-script commands (Oxtara.cpp) ----
    void ResetForRound() override { ResetForRoundShadowed(); }
    void Update() override;
    void StartAction() override;
    // The computer plays her with the shared routine A.
    void UpdateComputerControl() override { UpdateComputerControlSharedA(); }
    void UpdateCardDrivenControl() override;
    uint8_t RunCharacterScriptCommand(int32_t command) override;

    // ---- Input decision (OxtaraDecision.cpp) ----
    void DecideAction() override { DecideInOrder(); }
    void DecideAttack(int16_t level) override;

    // Work fields of the base under the names of her rules.
    int16_t& ActionCounter1() { return reactionCounter; }  // the knock-down reads it
    int16_t& ActionCounter2() { return bounceState; }      // likewise
    int16_t& ActionCounter5() { return usedCardId; }
    float& ActionValue1() { return workFloats[0]; }
    float& ActionValue3() { return workFloats[1]; }
    float& ActionValue5() { return workFloats[3]; }
    uint8_t& ChargeHeld() { return workBytes[0]; }
    uint8_t& GuardEffectShown() { return workBytes[1]; }
    int16_t& PatternPhase() { return CardScriptStep(); }
    // The level in effect of a skill slot (card id - 100); -1 outside the
    // table.
    int32_t Level(int slot) const {
        return slot >= 0 && slot < kSkillSlots ? static_cast<int8_t>(effectiveSkillLevels[slot])
                                               : -1;
    }

    // Shared notation of the action code.
    float Ahead(float dx) const { return x + dx * static_cast<float>(facing); }
    void Effect(int32_t id, float dx, float dy, int8_t layer = 1) {
        SpawnEffect(id, Ahead(dx), y + dy, facing, layer);
    }
    // "object n at (dx, dy)": at (x + dx along the facing, y + dy).
    void Spawn(int16_t id, float dx, float dy, std::initializer_list<float> values,
               int8_t layer = 1, int8_t f = 0);
    // An object at the world point (sx, sy).
    void SpawnAt(int16_t id, float sx, float sy, std::initializer_list<float> values,
                 int8_t layer = 1);
    // "aim": the angle to the opponent, positive downward.
    float Aim() const;
    void Spend(int16_t amount, int32_t delay) { ConsumeSpirit(amount, delay); }
    void Gauge(int32_t points) { AddCardGaugeScaled(points); }
    // "lands": on the ground with the velocity cleared (true).
    bool Lands();
    void Land() { y = GetGroundHeight(); }
    // "the next step would reach the ground" while falling.
    bool NextStepLands() const { return GetGroundHeight() >= y + speedY && speedY < 0.0f; }
    bool Frame(int16_t f) const { return EnteredFrame(f); }
    bool Frame(int16_t s, int16_t f) const { return EnteredFrame(s, f); }
    bool Entered(int16_t s) const { return EnteredSequence(s); }
    // The hold check at frame f of sequence 0: true when the charged version
    // was taken.
    bool HoldCheck(int16_t f, float ex, float ey);
    // "chargeHeld is cleared when the button reads 0".
    void ReleaseCharge(int button) {
        if (buttons[button] == 0) ChargeHeld() = 0;
    }
    // Effect 124 every fifth tick at a random point about her.
    void TrailSparks(int8_t f);
    // The spell declaration with effect 115 at (dx, dy).
    void Declare(float dx, float dy);

    // ---- Movement 0..226 (OxtaraMovement.cpp) ----
    // True when the id is one of that file's; the action ran one update.
    bool StartMovement();
    bool UpdateMovement();

    // ---- Normal attacks 300..416 (OxtaraNormals.cpp) ----
    bool StartNormalAction();
    bool UpdateNormal();

    // ---- Special moves 500..566 (OxtaraSpecials.cpp) ----
    bool StartSpecialAction();
    bool UpdateSpecial();

    // ---- Spell cards 600..607 and system cards 695, 696
    // (OxtaraSpellCards.cpp) ----
    bool StartSpellCard();
    bool UpdateSpellCard();

    // ---- Story actions 707..798 (OxtaraStory.cpp) ----
    bool StartStoryActionOwn();
    bool UpdateStoryActionOwn();

private:
    // Oxtara.cpp
    void GuardEffect();
    void StoryHop();

    // OxtaraDecision.cpp
    bool TryHandCard(int16_t level);
    bool TrySpecial(int16_t level);
    bool TryNormal(int16_t level);

    // OxtaraMovement.cpp
    void DashBurst(float dx125, float dy, int8_t f);
    void UpdateJump();
    void UpdateGetUp();
    void UpdateGroundDash();
    void UpdateAirDash();
    void UpdateHighJump();
    void UpdateFlight();
    void UpdateGuardDash();
    void UpdateGuardBackDash();

    // OxtaraNormals.cpp
    // The ground check and the weather's high jump; true when the action
    // must stop.
    bool GroundAttackHead(int32_t mode);
    // "slide": the kept speed runs down by 0.5.
    void Slide();
    // The air attacks' fall and landing into 10; true when landed.
    bool AirAttackFall(bool keepSpeeds);
    void UpdateGroundA();
    void UpdateAirA();
    void UpdateDiveKick307();
    void Volley(float lo, float hi, bool large, int n, float dx, float dy, bool recoil);
    void UpdateBShot();
    void UpdateAirBShot();
    void CShot(float dx, float dy, float angle, float speed, bool charge);
    void UpdateCShot();
    void UpdateAirCShot();

    // OxtaraSpecials.cpp
    void SpinBurst();
    void UpdateSpin500();
    void UpdateRush505();
    void UpdateRing520();
    void UpdateBeam525();
    void UpdateFan530();
    void UpdateRising540();
    void UpdateDrill545();
    void UpdateWallDive560();
    void UpdateRebound564();
    void UpdateSlam565();

    // OxtaraSpellCards.cpp
    void RiseEasing(float h);
    // The fall of 600 and 603 in their sequences 4 and 5 into the landing
    // sequence 6; true when it landed.
    bool PillarFall();
    void MultiGrazeRearm();
    void UpdatePillar600();
    void UpdateBeams(int16_t id, float speed, std::initializer_list<float> sequences);
    void UpdateRush602();
    void UpdatePillars603();
    void UpdateRush605();
    void UpdateWallDive606();
    void UpdateOrbit607();
    void UpdateSystemCards();

    // OxtaraStory.cpp
    void CardDeclaration();
    void ImpactFan(float turn);
    void UpdateStoryDash707();
    void UpdateStoryBackDash708();
    void UpdateStoryLanding709();
    void UpdateVolley710();
    void UpdatePillar711();
    void UpdateDive720();
    void UpdateCharge721();
    void UpdateVanish730();
    void UpdateFinale740();
    void UpdateBarrage741();
    void UpdateDrop795();
    void UpdateEntrance797();
};

// The character factory's constructor of Oxtara.
Character* CreateOxtara(const PlayerSetup& setup);

}  // namespace dorna
