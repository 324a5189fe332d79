// The earlier game's Pirra (character id 11): the fighter class and her
// object class. Each content area has its own file and its own block below;
// a block's members are declared here and defined in that file.
//
// Pirra keeps no fields of her own: her per-action work lives in the base's
// work fields, which the accessors of CharacterEx name as her rules do (see
// earlier/battle/NAMES.md, "Ambrel's set").
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "earlier/battle/CharacterEx.h"
#include "earlier/battle/CharacterObject.h"
#include "engine/MathUtil.h"

namespace dorna {

constexpr int32_t kPirraCharacterId = 11;

namespace pirra {

// A draw of the match generator as a float, 0 to n - 1.
inline float Roll(uint32_t n) { return static_cast<float>(RandomInt(n)); }
// The battle's difficulty as her story actions read it; -1 outside 0..3.
int32_t Difficulty();

// Her card-driven idle action.
constexpr int16_t kStoryIdle = 700;

}  // namespace pirra

class Pirra;

// Every shot, wind blade, gust, whirl, shock wave and spark Pirra puts on
// the stage.
class PirraObject : public CharacterObjectEx<Pirra, PirraObject> {
public:
    // Her objects have no status step: her pool skips that walk.
    static constexpr bool kStatusStep = false;

    // ---- Start values of every id, the dispatch, the shared object steps
    // and the objects of the normals and specials 800..826
    // (PirraObject.cpp) ----
    void StartAction() override;
    void Update() override;

    float P(int i) const { return Parameter(i); }
    void SetScale(float v) { scaleX = scaleY = v; }
    // "grow s": square, from the width.
    void Grow(float s) { SetScale(scaleX + s); }
    void GrowEach(float s) {
        scaleX += s;
        scaleY += s;
    }
    // "animation": true (and ended) when the animation ran out.
    bool Animate();
    // "restart end s", after the animation step.
    void RestartEnd(int16_t s) {
        if (actionTicks == 0 && frameTimer == 0 && frameIndex == 0 && sequenceIndex == s) End();
    }
    // "op": true (and ended) when overpowered in a clash.
    bool Overpowered();
    // "breaks (a, b)": true (and ended) while the owner is hit.
    bool Breaks(int a, int b);
    // "fade k" (ends below k) and "fade k*" (ends at k and below).
    bool Fade(int k) { return FadeBelow(k, k); }
    bool FadeStar(int k) { return FadeBelow(k, k + 1); }
    // Bounds A: true (and ended) outside the stage.
    bool BoundsA() { return OutOf(-100.0f, 1380.0f, -160.0f, 1000.0f); }
    bool OutOf(float left, float right, float bottom, float top);
    // "fly": the velocity from p0 and p1, then the move.
    void Fly() {
        SetVelocityFromAngle(P(0), P(1));
        Move();
    }
    // p1 lowered by d, not below m.
    void SlowP1(float d, float m) { SetParameter(1, std::max(P(1) - d, m)); }
    // Keeps hitting every n updates of contact (the multi-hit re-arm).
    void RehitEvery(int n);
    // The owner's action, sequence and health (a missing owner reads -1).
    int32_t OwnerAction() const;
    int32_t OwnerSequence() const;
    float OwnerHealth() const;
    int32_t OwnerSkill(int slot) const;
    bool OwnerIn(int32_t lo, int32_t hi) const {
        const int32_t a = OwnerAction();
        return a >= lo && a <= hi;
    }

    // ---- Objects of the spell cards, the story actions and the small
    // common ids 850..998 (PirraSpellObjects.cpp) ----
    bool UpdateSpellObject();

private:
    // PirraObject.cpp
    void StartById();
    void UpdateShot800();
    void UpdateBlade801();
    void UpdateBlast804();
    void UpdateGust807();
    void UpdateBall810();
    void UpdateFan811();
    void UpdateOrbit812();
    void UpdateCloak815();
    void UpdateCloak816();
    void UpdateThrown817();
    void UpdateWhirl820();
    void UpdateBurst821();
    void UpdateBlade822();
    void UpdateGust825();
    void UpdateCloak826();
    // The thrown blades 817 and 822 (their flash and spark sequences).
    void ThrownBlade(int16_t id, int breaksA, int breaksB);
    // The cloak's sequence 0 shared by 826 and 861 (true when it ended).
    bool CloakHold(bool own, int32_t sparkEvery);
    void CloakFade();
    // A spark that spreads and fades (812 and 821 sequence 2/1).
    bool SparkStep();

    // PirraSpellObjects.cpp
    void UpdateBlade850();
    void UpdatePillar851();
    void UpdateStorm852();
    void UpdateWhirlwind853();
    void UpdateCardBlade854();
    void UpdateTornado855();
    void UpdateBarrage856();
    void UpdateCloak862();
    void UpdateCharge900();
    void UpdateBolt901();
    void UpdateWhirl902();
    void UpdateStorm903();
    void UpdateSpark998();
    // The whirl's particles (820 and 853 sequences 2, 3).
    void WhirlParticle();
    // The shots of 853 (sequences 4..7).
    void WhirlShot(int graze, bool groundEnds);
};

class Pirra : public CharacterEx {
public:
    explicit Pirra(const PlayerSetup& setup);

    // ---- Class, head of the update, action starts, computer and
    // card-driven control, script commands (Pirra.cpp) ----
    void Update() override;
    void StartAction() override;
    void ResetForRound() override { ResetForRoundShadowed(); }
    void UpdateComputerControl() override;
    void UpdateCardDrivenControl() override;
    uint8_t RunCharacterScriptCommand(int32_t command) override;

    // ---- Input decision (PirraDecision.cpp) ----
    void DecideAction() override { DecideInOrder(); }
    void DecideAttack(int16_t level) override;
    // Her rules read the level in effect of a version.
    int32_t RowSkillLevel(int slot) const override { return SkillLevel(slot); }

    // The level in effect of a skill slot (0 outside the table).
    int32_t SkillLevel(int slot) const {
        return slot >= 0 && slot < kSkillSlots ? effectiveSkillLevels[slot] : 0;
    }
    int16_t& ActionCounter5() { return usedCardId; }
    float& ActionValue3() { return workFloats[2]; }
    float Ahead(float dx) const { return x + dx * static_cast<float>(facing); }
    void Effect(int32_t id, float dx, float dy, int8_t f, int8_t layer = 1) {
        SpawnEffect(id, Ahead(dx), y + dy, f, layer);
    }
    // One object at (x + dx along the facing, y + dy), facing f (0: hers).
    void Spawn(int16_t id, float dx, float dy, std::initializer_list<float> values,
               int8_t layer = 1, int8_t f = 0);
    // One object at a point of the stage.
    void SpawnAt(int16_t id, float px, float py, std::initializer_list<float> values,
                 int8_t layer = 1, int8_t f = 0);
    bool FreshFrame(int16_t f) const { return EnteredFrame(f); }
    bool FreshFrameOf(int16_t s, int16_t f) const { return EnteredFrame(s, f); }
    bool FreshSequence(int16_t s) const { return EnteredSequence(s); }
    // "land": on the ground height, still.
    void Land() {
        y = GetGroundHeight();
        ClearVelocity();
    }
    // "landed: n": true (n started, landed) when landed.
    bool LandInto(int16_t n);
    // The angle to the opponent, positive downward, truncated.
    float Aim() const;
    // "the special charge".
    void SpecialCharge(int32_t gauge = 50) {
        ConsumeSpirit(200, 120);
        AddCardGaugeScaled(gauge);
    }
    // "the ring (n, start, step)": objects 821 around her.
    void Ring(int n, float start, float step);
    // "the declaration (dx, dy)".
    void Declare(float dx, float dy);
    // "the dust", facing f.
    void Dust(int8_t f);
    // "the dash flash (h, dx)", facing f.
    void DashFlash(float h, float dx, int8_t f);

    // ---- Movement 0..226 (PirraMovement.cpp) ----
    bool StartMovement();
    bool UpdateMovement();

    // ---- Normal attacks 300..418 (PirraNormals.cpp) ----
    bool StartNormalAction();
    bool UpdateNormal();

    // ---- Special moves 500..567 (PirraSpecials.cpp) ----
    bool StartSpecialAction();
    bool UpdateSpecial();

    // ---- Spell cards, card actions and story actions (PirraSpellCards.cpp) ----
    bool StartCardOrStory();
    bool UpdateSpellCard();
    bool UpdateStoryAction();

private:
    // PirraMovement.cpp
    void UpdateJump();
    void UpdateGetUp();
    void UpdateDash(bool guardCancel);
    void UpdateBackDash(bool guardCancel);
    void UpdateAirDash();
    void UpdateHighJump();
    void UpdateFlight();

    // PirraNormals.cpp
    void UpdateBlow();
    void UpdateAirBlow();
    void UpdateShot();
    void UpdateAirShot();
    void UpdateSpecialShot();
    void UpdateAirSpecialShot();
    void UpdateDashBlow418();
    void ShotCharge(bool strong);
    void TripleShot(float dx, float a);
    void TwinShot();
    // The charge check at frame f of sequence 0: true when it moved on.
    bool Charge(int16_t f, float dx, float dy);
    void TrackHeld(int b) {
        if (buttons[b] == 0) CancelReady() = 0;
    }

    // PirraSpecials.cpp
    void UpdateShot500();
    void UpdateFan505();
    void UpdateBurst510();
    void UpdateRush520();
    void UpdateRush525();
    void UpdateRedirect529();
    void UpdateDive530();
    void UpdateStomp540();
    void UpdateDive545();
    void UpdateLeap550();
    void UpdateFollowUp554();
    void UpdateRain560();
    void UpdateBeam565();
    // Reads the redirect direction from the stick (`full`: up and down).
    void Redirect(bool full);
    bool AnyShotHeld(bool withA) const;

    // PirraSpellCards.cpp
    void UpdateCard600();
    void UpdateCard603();
    void UpdateVolley604();
    void UpdateGrab606();
    void UpdateCloakCard611();
    void UpdateRush612();
    void UpdateOrbDash710();
    void UpdateBurst720();
    void UpdateSweep730();
    void UpdateBarrage740();
    void UpdateDeclaration770();
    void UpdateAppearance791();
    void UpdateDropIn797();
    void StoryBurst();
    void RingShot(float a, float r, int j, float speed, float kind);
    float SideAim(bool otherSide);
};

// The character factory's constructor of Pirra.
Character* CreatePirra(const PlayerSetup& setup);

}  // namespace dorna
