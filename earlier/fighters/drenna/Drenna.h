// The earlier game's Drenna (character id 2): the knife thrower who holds
// time. Each content area has its own file and its own block below; a
// block's slots are declared here and defined in that file.
//
// The fighter base keeps its per-action work in generic fields; the
// accessors below give them the names Drenna's rules use.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <type_traits>

#include "common/fighters/drenna/DrennaSteps.h"
#include "earlier/battle/CharacterEx.h"
#include "earlier/battle/CharacterObject.h"
#include "engine/MathUtil.h"

namespace dorna {

constexpr int32_t kDrennaCharacterId = 2;

class Drenna;

// Everything Drenna throws, leaves behind or shows as a moving sprite.
class DrennaObject : public CharacterObjectEx<Drenna, DrennaObject> {
public:
    // Her objects have no status step (the assertion below keeps it so).
    static constexpr bool kStatusStep = false;

    // ---- Start values, dispatch, shared steps and the objects of the
    // normals, the guard flash and the story carrier (DrennaObject.cpp) ----
    void StartAction() override;
    void Update() override;

    // ---- Objects of the specials 810..818 (DrennaSkillObjects.cpp) ----
    // True when the id is one of that file's; the start or tick ran.
    bool StartSkillObject();
    bool UpdateSkillObject();

    // ---- Objects of the spell cards and scripted actions 850..930
    // (DrennaSpellObjects.cpp) ----
    bool StartSpellObject();
    bool UpdateSpellObject();

    // Shared steps of the object rules.
    bool Ended() const { return alive <= 0; }
    void Move() {
        x += static_cast<float>(facing) * speedX;
        y += speedY;
    }
    void Launch() { SetVelocityFromAngle(Parameter(0), Parameter(1)); }
    void AimAlongPath() { rotationZ = -Atan2Deg(speedY, speedX); }
    void SelectP2() {
        if (Parameter(2) > 0.0f) SelectSequence(TruncToInt32(Parameter(2)));
    }
    // Ends below n + 1, else lowers the alpha by n; true when it ended.
    bool Fade(int n) { return FadeBelow(n, n + 1); }
    // Ends outside the box; true then.
    bool OutOfArea(float x1, float x2, float y1, float y2);
    // The step; the object ends when the animation ran out. True then.
    bool Animate();
    void Child(int16_t id, std::initializer_list<float> p, int8_t l = -1, int8_t f = 0);
    void Free(int16_t id, std::initializer_list<float> p, int8_t l = 1, int8_t f = 0);
    void Sound(int32_t n);
    // Sent tumbling back: two draws, speed then height.
    void KnockBack(float k, float s, float b);
    void KnockBackHard(float k);
    void Tumble();
    void SpinDown();
    // Takes the parent's facing, place (with its speeds when asked) and
    // rotation when asked; false, and the object ended, without a parent.
    bool FollowParent(bool withSpeeds, bool withRotation);
    // The parent's frame, or -1 without one.
    int16_t ParentFrame() const;
    int32_t ParentHitsLeft() const;
    // Reflects off the view's edges; the number of reflections. Each is
    // followed by the caller's reaction and the aim along the path.
    int32_t EdgeBounce(bool top, bool floor, bool bottom = false);
    void Trail(float width, int32_t n, int32_t a = 2, int32_t b = 2) {
        CreateTrail(kTrailAction, width, n, a, b);
    }
    // workF1 -= 20 and alpha follows; ends below 0, else the trail fades.
    void FadeTrail();
    int16_t OwnerAction() const;
    // The contacts that knock a knife away; Deflected adds 7.
    bool Countered() const {
        return contactState == 2 || contactState == 4 || contactState == 6 || contactState == 8;
    }
    bool Deflected() const { return Countered() || contactState == 7; }

    static constexpr int16_t kTrailAction = 994;

private:
    void UpdateKnife800();
    void UpdateKnife801();
    void UpdateKnife802();
    void UpdateKnife803();
    void UpdateEffect849();
    void UpdateGuardFlash998();
    void UpdateCarrier999();

    // DrennaSkillObjects.cpp
    void UpdateCircling810();
    void UpdateRicochet811();
    void UpdateHeavy812();
    void UpdateShards813();
    void UpdateSpiral815();
    void UpdateBouncer816();
    void UpdateHanging817();
    void UpdateTimeStopKnife818();

    // DrennaSpellObjects.cpp
    // A glow on its parent knife (growing when asked); false when it ended.
    bool FollowGlow(bool grow);
    bool FadeToRed();
    void UpdateOverlay(int16_t timer);
    void StartSphere(int16_t id);
    void StartWaitingKnife(int16_t id);
    void UpdateSplitting850();
    void UpdateBursting853();
    void UpdateStreak();
    void UpdateBouncingOnce();
    void UpdateThrown857();
    void UpdateRicochet858();
    void UpdateSphere();
    void UpdateWaitingKnife();
};
static_assert(std::is_same_v<decltype(&DrennaObject::UpdateStatus), void (AttackObject::*)()>,
              "a status step of her objects would be skipped: drop kStatusStep");

class Drenna : public CharacterEx {
    friend struct ::DrennaLayout<Drenna>;

public:
    explicit Drenna(const PlayerSetup& setup);

    // ---- Class, update prologue with her time stop and slow time, action
    // starts, card-driven control and script commands (Drenna.cpp) ----
    void Update() override;
    void StartAction() override;
    void ResetForRound() override;
    void UpdateComputerControl() override { UpdateComputerControlSharedA(); }
    void UpdateCardDrivenControl() override;
    uint8_t RunCharacterScriptCommand(int32_t command) override;
    // The prologue's time steps: the slow time, then the time stop.
    void UpdateTimeHold();

    // ---- Input decision (DrennaDecision.cpp) ----
    void DecideAction() override;

    // Drenna's own fields, 0 after the round reset.
    int16_t timeStopTimer = 0;  // her time stop over the opponent (grey)
    int16_t slowTimer = 0;      // her slow time over the opponent

    // Work fields of the base under the names of Drenna's rules.
    uint8_t& SpecialCancelUsed(int group) { return actionPermissions[group & 3]; }
    // The level in effect of a skill slot; 0 past the table.
    int32_t SkillLevel(int slot) const {
        return slot >= 0 && slot < kSkillSlots ? effectiveSkillLevels[slot] : 0;
    }

    // Shared steps of the rules.
    float Ahead(float dx) const { return x + dx * static_cast<float>(facing); }
    // Offsets from Drenna, dx along her facing.
    void Effect(int32_t id, float dx, float dy, int8_t f, int8_t layer = 1) {
        SpawnEffect(id, Ahead(dx), y + dy, f, layer);
    }
    // An object at a stage point, her facing unless given, layer 1.
    void SpawnAt(int16_t id, float px, float py, std::initializer_list<float> p, int8_t f = 0,
                 int8_t layer = 1);
    void LandOn() { y = GetGroundHeight(); }
    // The fall step; on landing the action a, on the ground at rest. True
    // when it landed.
    bool FallAndLandTo(int16_t a);
    // Advances; at the end of the animation the action a. True then.
    bool AdvanceTo(int16_t a);
    // Spends one orb (delay d) and adds card points.
    void Pay(int32_t delay = 120, int32_t points = 50) {
        ConsumeSpirit(kOrbSpirit, delay);
        AddCardGaugeScaled(points);
    }
    // While the button is up the held version is off.
    void Hold(int button) {
        if (buttons[button] == 0) CancelReady() = 0;
    }

    // ---- Movement (DrennaMovement.cpp) ----
    // True when the id is one of this file's; the action ran one tick.
    bool UpdateMovement();

    // ---- Normal attacks 300..418 (DrennaNormals.cpp) ----
    bool UpdateNormal();

    // ---- Special moves 500..566 (DrennaSpecials.cpp) ----
    bool UpdateSpecial();

    // ---- Spell cards 600..656, system cards, scripted and story actions
    // (DrennaSpellCards.cpp) ----
    bool UpdateSpellCard();

private:
    // Drenna.cpp
    bool StartMovementOrNormal();
    bool StartSpecialOrCard();
    void RunCardScript(int32_t card);
    void LevelWait();

    // DrennaDecision.cpp
    void DecideAttack(int16_t level) override;
    bool TryHandCard(int16_t level);
    bool TrySpecial(int16_t level);
    bool TryNormal(int16_t level);

    // DrennaMovement.cpp
    void Friction(float s);
    void Dust(int8_t f);
    void Flash(float dy, int8_t f);
    void UpdateStanding();
    void UpdateJump();
    void UpdateGetUp();
    void UpdateDash();
    void UpdateBackDash();
    void UpdateAirDash();
    void UpdateHighJump();
    void UpdateFlight();

    // DrennaNormals.cpp
    void Brake(float s);
    // Landing into sequence 2 of the air knife normals; true then.
    bool LandIntoSequence2();
    void HeldBranch(int16_t frame, float dx, float dy, bool toSequence4 = false);
    void UpdateGroundA();
    void UpdateHop302();
    void UpdateDoubleHop304();
    void UpdateAirA();
    void Aim(float lo, float hi);
    void RunVolley(int32_t limit, float r, float d, float h);
    void UpdateVolley();
    void UpdateDashSlash408();
    void UpdateStream();
    void UpdateFan411();
    void UpdateWall412();
    void UpdateAirC();
    void UpdateThrust418();

    // DrennaSpecials.cpp
    void Rearm();
    bool SpecialHeldBranch();
    bool RanOnInto(int16_t before, int16_t s) const;
    void UpdateRisingSpiral();
    void UpdateKnifeBurst();
    void UpdateKnifeVolleys();
    void UpdateHeavyKnife();
    void ThrowFan(bool wide);
    void UpdateKnifeFan();
    void PlaceWall(bool twoArcs);
    void UpdateKnifeWall();
    void UpdateVanishingStep();
    void UpdateCounter();

    // DrennaSpellCards.cpp
    // The spell-card declaration: the opponent stops for 40, her holds end.
    void Declare(float dx, float dy);
    bool LandInto(int16_t s);
    void Ring(int16_t id, int32_t n, float step, float r, float s);
    void ScreenOverlay(int16_t id);
    void ScriptDust(int8_t f);
    void UpdateCard600();
    void UpdateClockCard();
    void UpdateRisingCard();
    void UpdateCard603();
    void UpdateCard606();
    void UpdateCard608();
    void UpdateCard609();
    void UpdateCard656();
    void UpdateSystemCard();
    void UpdateScriptedDash();
    void LevelRings();
    void UpdateRing710();
    void UpdateHangingJump();
    void UpdateSpheres720();
    void UpdateEscape722();
    void StartStoryTimeStop();
    void UpdateTimeStopScript();
    void UpdateDeclaration770();
    void UpdateStoryAction();
};

// The character factory's constructor of Drenna.
Character* CreateDrenna(const PlayerSetup& setup);

}  // namespace dorna

// Her layout for the rules both games' Drenna share.
template <>
struct DrennaLayout<dorna::Drenna> {
    static int8_t& SkillSlot(dorna::Drenna& c) { return c.skillSlot; }
    static float& ClimbSpeed(dorna::Drenna& c) { return c.ActionValue(); }
    static void Rearm(dorna::Drenna& c) { c.Rearm(); }
    static bool FallInto(dorna::Drenna& c, int16_t s) { return c.LandInto(s); }
    static bool AdvanceToStand(dorna::Drenna& c) { return c.AdvanceTo(dorna::kActionStand); }
    static void Spawn(dorna::Drenna& c, int16_t id, float x, float y,
                      std::initializer_list<float> p) {
        c.SpawnAt(id, x, y, p);
    }
    static void Pay(dorna::Drenna& c) { c.Pay(); }
    static void Declare(dorna::Drenna& c, float dx, float dy) { c.Declare(dx, dy); }
};
