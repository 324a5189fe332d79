// The earlier game's Gilvane (character id 4): the fighter class and its
// object class. Each content area has its own file and its own block below;
// a block's slots are declared here and defined in that file.
//
// The fighter base keeps its per-action work in generic fields; the
// accessors below give them the names Gilvane's rules use (the names table
// is earlier/battle/NAMES.md).
#pragma once

#include <cstdint>
#include <type_traits>

#include "earlier/battle/CharacterEx.h"
#include "earlier/battle/CharacterObject.h"

namespace dorna {

constexpr int32_t kGilvaneCharacterId = 4;

// The battle's difficulty as her story patterns read it (0..3).
int32_t GilvaneDifficulty();
// The system sound of her declarations.
constexpr uint32_t kGilvaneDeclareSe = 23;

class Gilvane;

// Every orb, beam, pillar, shard and guard effect Gilvane puts on the stage.
class GilvaneObject : public CharacterObjectEx<Gilvane, GilvaneObject> {
public:
    // Its objects have no status step: their pool skips that walk.
    static constexpr bool kStatusStep = false;
    // The colour bytes a fade or tint touches.
    static constexpr uint32_t kBlue = 1, kGreen = 2, kRed = 4;

    // ---- Start values of every object id, the dispatch, the shared steps
    // and the objects of the normals (GilvaneObject.cpp) ----
    void Update() override;
    void StartAction() override;

    // Shared object steps (the rules' words).
    // "move": the standard move step.
    void Move() {
        y += speedY;
        x += speedX * static_cast<float>(facing);
    }
    // "size": both scales.
    void SetScale(float v) { scaleY = scaleX = v; }
    void Grow(float d) {
        scaleY += d;
        scaleX += d;
    }
    // "without a parent, end; else it takes the parent's x and y": true
    // when it rides on.
    bool OnParent() {
        if (!parent) {
            End();
            return false;
        }
        y = parent->y;
        x = parent->x;
        return true;
    }
    // An object that lost a clash ends (true).
    bool LostClash() {
        if (contactState != 5) return false;
        End();
        return true;
    }
    void ShrinkBy(float f) {
        scaleX *= f;
        scaleY *= f;
    }
    // "advance": the animation step; the object ends (true) when the
    // action's animation ran out.
    bool Advance();
    // "entry end s": after the step, the animation has just entered s.
    bool EntryEnd(int16_t s);
    // "fade n": the object ends (true) when the alpha is below `below` (n
    // when 0), else the alpha drops by n and so do the colour bytes in
    // `colourMask` (blue 1, green 2, red 4). "fade-end": the same, the alpha
    // set to 0 as it ends.
    bool Fade(int32_t n, int32_t below = 0, uint32_t colourMask = 0);
    bool FadeToZero(int32_t n);
    // Lowers the colour bytes in `mask` (blue 1, green 2, red 4) by n; bytes
    // wrap.
    void Tint(int n, uint32_t mask);
    uint8_t Byte(int shift) const { return static_cast<uint8_t>(color >> shift); }
    // The area check: true (and the object ended) outside the field.
    bool LeftArea(float right = 1380.0f, float left = -100.0f, float top = 1060.0f,
                  float bottom = -100.0f);
    // "manual re-arm (c, n)".
    void ManualRearm(int16_t& c, int n);
    // "owner break": ends the object (true) when the owner is in a hit
    // reaction.
    bool OwnerBreak(int32_t mode, int32_t a, int32_t b);
    void Velocity() { SetVelocityFromAngle(Parameter(0), Parameter(1)); }
    // At or below the ground while moving down.
    bool HasLanded() const { return y <= GetGroundHeight() && speedY < 0.0f; }
    void RandomSize(float base, float step, uint32_t n) {
        SetScale(base + step * static_cast<float>(RandomInt(n)));
    }
    void RandomSpin() { rotationZ = static_cast<float>(RandomInt(360)); }
    // The owner's action, sequence and frame (-1 without an owner).
    int32_t OwnerAction() const;
    bool OwnerIn(int16_t first, int16_t last) const;
    // The owner's level in effect of a skill entry (0 without an owner).
    int32_t OwnerLevel(int entry) const;
    int32_t ParameterSequence() const;

    // ---- Objects of the skill cards 810..831 (GilvaneSkillObjects.cpp) ----
    // True when the id is one of that file's.
    bool StartSkillObject();
    bool UpdateSkillObject();

    // ---- Spell-card objects 850..890 and the story objects 900..920
    // (GilvaneSpellObjects.cpp) ----
    bool StartSpellObject();
    bool UpdateSpellObject();

private:
    // GilvaneSpellObjects.cpp
    // "ring of n shards (a0, step, spread; speed; sequence)" of object `id`.
    void ShardRing(int16_t id, int n, float a0, float step, uint32_t spread, float speedBase,
                   uint32_t speedSpread, float sequence);
    // "orbit position (r, q)" about the owner.
    void OrbitPosition(float r, float q);
    void StartCore854();
    void UpdateThrow850();
    void UpdateShot851();
    void UpdateSatellite852();
    void UpdateSphere853();
    void UpdateCore854();
    void UpdateOrbit855();
    void UpdateCore856();
    void UpdateComet857();
    void UpdateField860();
    void UpdateSparkle861();
    void UpdateVolley900();
    void Volley920(float sequence);
    void UpdateTrap920();

    // GilvaneSkillObjects.cpp
    // A fresh stencil mask at (mx, my); a mask moved.
    void PlaceMask(float mx, float my, float sx, float sy);
    void MoveMask(float mx, float my);
    void KeepOffset();
    bool BurstAtGround810();
    void ShardRing816(float base, uint32_t spread, bool mirrored);
    void Explode816();
    void GroundSparks821();
    void Splashes830(float sy);
    void UpdateOrb810();
    void UpdateOrb811();
    void UpdatePillar815();
    void UpdateMine816();
    void UpdateShield821();
    void UpdateHalo825();
    void UpdateDisc826();
    void UpdateComet827();
    void UpdateColumn830();
    void UpdateColumn831();

    // GilvaneObject.cpp
    void StartNormalObject();
    void UpdateOrb800();
    void UpdateOrb801();
    void Burst801();
    void UpdateShot820();
    void UpdateAttached848();
    void UpdateGuardEffect998();
    // The held orbs of 307 and 408: they grow and ride on the owner.
    void RideOnOwner(bool copyContact);
};
static_assert(std::is_same_v<decltype(&GilvaneObject::UpdateStatus), void (AttackObject::*)()>,
              "a status step of its objects would be skipped: drop kStatusStep");

class Gilvane : public CharacterEx {
public:
    explicit Gilvane(const PlayerSetup& setup);

    // ---- Class, round reset, action starts, head of the update (Gilvane.cpp) ----
    void ResetForRound() override;
    void StartAction() override;
    void Update() override;
    // The computer plays her with the shared routine A.
    void UpdateComputerControl() override { UpdateComputerControlSharedA(); }

    // ---- Card-driven control and story-script commands (GilvaneStory.cpp) ----
    void UpdateCardDrivenControl() override;
    uint8_t RunCharacterScriptCommand(int32_t command) override;

    // Story actions 700..798 (start values and per-update steps).
    bool StartStoryAction();
    bool UpdateStoryAction();

    // ---- Input decision (GilvaneDecision.cpp) ----
    void DecideAction() override;

    // Work fields of the base under the names of the rules.
    int16_t& ActionCounter1() { return reactionCounter; }  // the knock-down reads it
    int16_t& ActionCounter2() { return bounceState; }      // likewise
    int16_t& ActionCounter3() { return dashCounters[0]; }
    int16_t& ActionCounter4() { return dashCounters[1]; }
    int16_t& ActionCounter5() { return usedCardId; }
    float& ActionValue1() { return workFloats[0]; }
    float& ActionValue2() { return flightAngle; }
    float& ActionValue3() { return workFloats[1]; }
    float& ActionValue4() { return workFloats[2]; }
    float& ActionValue5() { return workFloats[3]; }
    uint8_t& ChargeHeld() { return workBytes[0]; }
    uint8_t& GuardEffectShown() { return workBytes[1]; }
    int16_t& PatternChoice() { return workCounters[0]; }
    int16_t& PatternWordA() { return workCounters[1]; }
    int16_t& PatternTimer() { return workCounters[2]; }
    int16_t& PatternPhase() { return workCounters[3]; }
    int16_t& PatternWordB() { return workCounters[4]; }
    // The level in effect of a skill card 100..131 (0 outside the table).
    int32_t Level(int card) const {
        const int slot = card - 100;
        return slot >= 0 && slot < kSkillSlots ? effectiveSkillLevels[slot] : 0;
    }

    // Her own fields, all 0 after the round reset.
    int16_t orbitTimer = 0;    // the 605 orbs live while positive
    int16_t respawnDelay = 0;  // card-driven: the lone 910 comes back at 0; -1 none
    int16_t volleyTimer = 0;   // card-driven: the next ring of 910
    int16_t gridCounter = 0;   // card-driven: updates of 730's sequence 2
    int16_t spareCounter = 0;
    int16_t gridRing = 0;      // card-driven: the next ring of 920
    int16_t objectSignal = 0;  // set by the 825 orbs, counted down here
    float pushSpeed = 0.0f;    // the push of the rising spiral, decaying

    // Shared notation of the action code.
    float Ahead(float dx) const { return x + dx * static_cast<float>(facing); }
    void Effect(int32_t id, float dx, float dy, int8_t layer = 1) {
        SpawnEffect(id, Ahead(dx), y + dy, facing, layer);
    }
    // One object at (x + dx along the facing, y + dy) on layer 1.
    void Spawn(int16_t id, float dx, float dy, std::initializer_list<float> values,
               int8_t layer = 1);
    // One object at the absolute point (sx, sy).
    void SpawnAbs(int16_t id, float sx, float sy, std::initializer_list<float> values,
                  int8_t layer = 1);
    void Land() { y = GetGroundHeight(); }
    // "lands": on landing the fighter is on the ground at rest (true).
    bool Landed();
    // The ring of eight objects 820 about (cx, cy), the height spread by
    // `spreadY`; the layer of the last is left in counter 1.
    void RingOfEight(float cx, float cy, float spreadX, float spreadY, float speed);

    // ---- Movement 0..226 (GilvaneMovement.cpp) ----
    // True when the id is one of that file's; the action ran one tick.
    bool UpdateMovement();

    // ---- Normal attacks 300..418 (GilvaneNormals.cpp) ----
    bool UpdateNormal();
    bool StartNormalAction();

    // ---- Special moves 500..599 (GilvaneSpecials.cpp) ----
    bool UpdateSpecial();
    bool StartSpecial();

    // ---- Spell cards 600..610, 651, skill-card use 690, system cards 695,
    // 696 (GilvaneSpellCards.cpp) ----
    bool StartSpellCardAction();
    bool UpdateSpellCard();

private:
    // GilvaneSpellCards.cpp
    void StartSkillCardUse();
    // The declaration: effect 115 at (dx, dy), the card used.
    void Declare(float dx, float dy);
    // The stream of 601 and 651 from (dx, dy).
    void Stream(float dx, float dy);

    // GilvaneStory.cpp
    void CoreRings();
    void TrapGrid();
    void DeclareStoryCard();
    void RisingVolley();

    // Gilvane.cpp
    void GuardEffect();
    void DecayPush();
    bool StartMovement();

    // GilvaneDecision.cpp
    void DecideAttack(int16_t level) override;
    bool TryHandCard(int16_t level);
    bool TrySpecial(int16_t level);
    bool TryNormal(int16_t level);

    // GilvaneMovement.cpp
    // "lands": into `action`, on the ground at rest (true).
    bool LandInto(int16_t action);
    void Brake(float d);
    void Dust(int8_t f);
    void DashBurst(float dx125, float dy, int8_t f);
    void UpdateStill();
    void UpdateJump();
    void UpdateRecovery();
    void UpdateDash();
    void UpdateBackDash();
    void UpdateAirDash();
    void UpdateHighJump();
    void UpdateFlight();

    // GilvaneNormals.cpp
    void MomentumBrake(float d);
    bool WeatherCheck(int32_t mode);
    // "Charge" at frame f of sequence 0: true when the charged sequence was
    // taken (nothing else happens that frame).
    bool Charge(int16_t f, float ex, float ey);
    void ClearChargeOnRelease(int button);
    bool AirFall(bool landToTen);
    void UpdateGroundA();
    void UpdateAirA();
    void UpdateAirRush();
    void UpdateBurst();
    void UpdateBackFan();
    void UpdateRing();
    void UpdateSpread();
    void UpdateOtherShot();
    float Aim(float lo, float hi) const;
};

// The character factory's constructor of Gilvane.
Character* CreateGilvane(const PlayerSetup& setup);

}  // namespace dorna
