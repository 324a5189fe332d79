// The earlier game's Tovik (character id 1): the fighter class. Each content
// area has its own file and its own block below; a block's slots are
// declared here and defined in that file.
//
// The fighter base keeps its per-action work in generic fields; the
// accessors below give them the names Tovik's rules use.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <type_traits>

#include "earlier/battle/CharacterEx.h"
#include "earlier/battle/CharacterObject.h"

namespace dorna {

constexpr int32_t kTovikCharacterId = 1;

class Tovik;

// Everything Tovik fires, drops or leaves behind.
class TovikObject : public CharacterObjectEx<Tovik, TovikObject> {
public:
    // His objects have no status step: his pool skips that walk.
    static constexpr bool kStatusStep = false;

    // ---- Start values, the shared object steps and the objects of the
    // normals and the common ids (TovikObject.cpp) ----
    void StartAction() override;
    void Update() override;

    // One animation step; the object ends when the action ran past its last
    // sequence. True then.
    bool Animate();
    void SetScale(float v) { scaleX = scaleY = v; }
    void Grow(float d) {
        scaleX += d;
        scaleY += d;
    }
    void Shrink(float k) {
        scaleX *= k;
        scaleY *= k;
    }
    // A satellite's beam or glow stops: no more hits, it fades from now on.
    void StopBeam() {
        workCounters[0] = 1;
        remainingHits = 0;
    }
    // Fade n below m: ends below m (true), else the alpha falls by n.
    bool Fade(int n, int m);
    // The same, and the red and green bytes fall by n, wrapping.
    bool FadeTint(int n, int m);
    // Outside the stage's wide box: ended, true.
    bool OutOfBounds();
    // Graze gives the hit back; any other contact is held N updates.
    void HitPhase(int16_t& counter, int limit);
    void Spawn(int16_t id, float sx, float sy, std::initializer_list<float> values,
               int8_t layer = 1);
    // At the object, layer 1, or as its child.
    using CharacterObjectEx<Tovik, TovikObject>::Spawn;
    void OwnerSpawn(int16_t id, float sx, float sy, std::initializer_list<float> values,
                    int8_t layer = 1);
    // Tovik's point (a along his facing, b up).
    void PlaceAtOwnerPoint(float a, float b);
    bool OwnerIn(int16_t action) const;
    bool Entered(int16_t s) const { return EnteredSequence(s); }
    bool FirstTick() const {
        return sequenceIndex == 0 && actionTicks == 0 && frameTimer == 0 && frameIndex == 0;
    }
    float P(int i) const { return Parameter(i); }
    void SetP(int i, float v) { SetParameter(i, v); }
    // Beaten in a clash (contact 5): ended, true.
    bool BeatenInClash() {
        if (contactState != 5) return false;
        End();
        return true;
    }
    uint8_t Red() const { return static_cast<uint8_t>(color >> 16); }
    uint8_t Green() const { return static_cast<uint8_t>(color >> 8); }
    void SetRed(uint8_t v) { color = (color & 0xFF00FFFFu) | static_cast<uint32_t>(v) << 16; }
    void SetGreen(uint8_t v) { color = (color & 0xFFFF00FFu) | static_cast<uint32_t>(v) << 8; }
    void SetBlue(uint8_t v) { color = (color & 0xFFFFFF00u) | v; }
    uint8_t Blue() const { return static_cast<uint8_t>(color); }

    // ---- Special-move objects 810..827 (TovikSkillObjects.cpp) ----
    // True when the id is one of that file's.
    bool StartSkillObject();
    bool UpdateSkillObject();
    void SetTrailAlpha(uint8_t a);

    // ---- Spell-card objects 850..853, 857, 858 (TovikSpellObjects.cpp) ----
    bool StartSpellObject();
    bool UpdateSpellObject();

    // ---- Spell-card objects 859..869 and the story beam 920 with its
    // sparks 921 (TovikCardObjects.cpp) ----
    bool StartCardObject();
    bool UpdateCardObject();

    // ---- Story objects 900, 901 (TovikStoryObjects.cpp) ----
    bool StartStoryObject();
    bool UpdateStoryObject();
    // A satellite of the story ring (901's sequences 0 to 5), and its end:
    // it bursts into two pieces.
    bool IsRingSatellite() const { return sequenceIndex <= 5; }
    void BurstSatellite();

private:
    void StartOwn();
    void UpdateStarShot800();
    void UpdateStar801();
    void UpdateBomb802();
    void UpdateHandBlast803();
    void UpdateBurstShot804();
    void UpdateGlow848();
    void UpdateSpecialGlow849();
    void UpdateHalo990();
    void UpdateGuardSpark998();
    void UpdateCarrier999();

    // TovikSkillObjects.cpp
    // The green and red bytes fall by 20 while green is above 19.
    void ColourStep();
    // The drifting spark of several ids (sequence 5).
    void SparkStep();
    // Six pieces of id at a point, angles -180..180, on the layer rule.
    void LayerRuleBurst(float sx, float sy, int16_t id, float base, bool owner);
    void Blast(float sx, float sy, int32_t sound);
    void UpdateShower811();
    void UpdateHandBeam812();
    void UpdateScatter817();
    void UpdateBomb820();
    void UpdatePillars821();
    void UpdateLauncher822();
    void UpdateHeldShot();
    void UpdateHeldBlast826();
    void UpdateRibbon827();

    // TovikSpellObjects.cpp
    bool OwnerInSequence(int16_t action, int16_t sequence) const;
    void Rearm();
    // The turning beam's turn, which decays but never stops.
    void TurnBeam();
    void UpdateBeam850();
    void UpdateBeam851();
    void UpdateBeam852();
    // The beam that moves with Tovik in 603, where he will stand after his
    // own move this update.
    void PlaceAtSteeredHand();
    bool OwnerSteering() const;
    void UpdateBeam853();
    void UpdateHalo857();
    void UpdateCarrier858();

    // TovikCardObjects.cpp
    // Out of bounds with another upper limit on y.
    bool OutOfBoundsBelow(float top);
    // A graze gives the hit back.
    void GiveGrazeBack();
    // A contact counts in work1; the fifth re-arms.
    void CountContacts();
    void PlaceAtParent();
    void SetFrameFrom(float p);
    void SpawnFacing(int16_t id, int8_t f, std::initializer_list<float> values, bool child = false);
    void UpdateStar859();
    void UpdateLargeStar860();
    void UpdateSwirl861();
    void UpdateBomb863();
    void UpdateSatellite865();
    bool BeamHeld() const;
    bool GustFiring() const;
    void PlaceAtBeamHead();
    void UpdateLargeBeam();
    void FireBeam();
    void FireGustSparks();
    void UpdateBeamRing();
    void UpdateSpark921();

    // TovikStoryObjects.cpp
    bool RingBeamHeld() const;
    void UpdateStoryBomb900();
    void UpdateStorySatellite901();
};
static_assert(std::is_same_v<decltype(&TovikObject::UpdateStatus), void (AttackObject::*)()>,
              "a status step of his objects would be skipped: drop kStatusStep");

class Tovik : public CharacterEx {
public:
    explicit Tovik(const PlayerSetup& setup);

    // ---- Class, head of the update, action starts, card-driven control
    // and script commands (Tovik.cpp) ----
    void Update() override;
    void StartAction() override;
    void ResetForRound() override;
    void UpdateComputerControl() override { UpdateComputerControlSharedB(); }
    void UpdateCardDrivenControl() override;
    uint8_t RunCharacterScriptCommand(int32_t command) override;
    // ---- Input decision (TovikDecision.cpp) ----
    void DecideAction() override;
    void DecideAttack(int16_t level) override;

    // Work fields of the base under the names of Tovik's rules.
    int16_t& ActionCounter5() { return usedCardId; }
    int16_t ActionCounter5Value() const { return usedCardId; }
    // actionValue5, the story ring's target height.
    float& ActionValue5() { return workFloats[2]; }
    // The level of a skill slot; an unavailable skill reads -1.
    int32_t SkillLevel(int slot) const {
        return slot >= 0 && slot < kSkillSlots ? static_cast<int8_t>(skillLevels[slot]) : -1;
    }

    // Tovik's own fields (the orbiting objects of his spell card), all 0
    // after the round reset. The names are velka's Tovik's: the reset is
    // the one both games share.
    int16_t orbitCommand = 0;       // 0 circle, 1 attack, 2..5 fire, 8 slow
    int16_t orbitLifetime = 0;      // updates left of the objects
    int16_t orbitCommandTimer = 0;  // updates left of the command
    float orbitAngle = 0.0f;        // degrees, falls by the spin
    float orbitSpin = 0.0f;         // degrees an update

    // Shared steps of the rules.
    void FaceOpponent();
    float Ahead(float dx) const { return x + dx * static_cast<float>(facing); }
    void Effect(int32_t id, float dx, float dy, int8_t f, int8_t layer = 1) {
        SpawnEffect(id, Ahead(dx), y + dy, f, layer);
    }
    void Spawn(int16_t id, float dx, float dy, int8_t layer, std::initializer_list<float> values);
    void Land() {
        y = GetGroundHeight();
        ClearVelocity();
    }
    bool FreshSequence(int16_t s) const { return EnteredSequence(s); }
    bool FreshFrame(int16_t f) const { return frameIndex == f && frameTimer == 0; }
    bool FreshFrameOf(int16_t s, int16_t f) const { return sequenceIndex == s && FreshFrame(f); }

    // ---- Movement (TovikMovement.cpp) ----
    // True when the id is one of this file's; the action ran one update.
    bool UpdateMovement();

    // ---- Normal attacks 300..432 (TovikNormals.cpp) ----
    bool UpdateNormal();

    // ---- Special moves 500..599 (TovikSpecials.cpp) ----
    bool UpdateSpecial();

    // ---- Spell cards 600..619 and 658 (TovikSpellCards.cpp) ----
    bool UpdateSpellCard();
    // The declaration of a card at a point: the opponent stops for 40, the
    // front card is used with a 60-update banner, the forecast moves on.
    void Declare(float dx, float dy, bool forecast);

    // ---- System-card actions 695, 696 and the story actions (TovikStory.cpp) ----
    bool UpdateStoryAction();

private:
    // Tovik.cpp
    void UpdateOrbit();
    void UpdateStoryRing();
    bool StartMovementOrNormal();
    bool StartSpecialOrCard();
    void RunCardScript(int32_t card);

    // TovikDecision.cpp
    bool TryHandCard(int16_t level);
    bool TrySpecial(int16_t level);
    bool TryNormal(int16_t level);

    // TovikMovement.cpp
    void UpdateStanding();
    void UpdateJump();
    void UpdateGetUp();
    void UpdateDash200();
    void UpdateBackDash(bool guardCancel);
    void UpdateAirDash();
    void UpdateHighJump();
    void UpdateFlight();

    // TovikNormals.cpp
    // The weather's high jump after a contact; true when it started one.
    bool WeatherJump(int32_t mode) { return CheckWeatherHighJump(mode); }
    void Aim(int16_t lo, int16_t hi);
    void Volley(int few, int many, float dx, float dy, int sign);
    void Spend(int32_t delay) { ConsumeSpirit(kOrbSpirit, delay); }
    void Flash(float dx, float dy) { Effect(62, dx, dy, facing); }
    bool Held(int b) const { return buttons[b] != 0; }
    void UpdateCloseAttack();
    void UpdateHop302();
    void UpdateRush304();
    void UpdateAirShot();
    void UpdateStandingShots();
    void UpdateSpread402();
    void UpdateAirShots();
    void UpdateStrongShot410();
    void UpdateHandShot411();
    void UpdateAirStrong414();
    void UpdateAirHand415();
    void UpdateOrbitOrder();

    // TovikSpecials.cpp
    void SpendLong();
    void AimClamped();
    // The air specials' early landing into their landing sequence.
    bool AirLanding(int16_t landing);
    void UpdateDash500();
    void UpdateHop();
    void UpdateLeap();
    void UpdateRisingCharge();
    void UpdateUpwardShot();
    void UpdateLobbed();
    void UpdateAirLobbed();
    void UpdatePlaced();
    void UpdateVolleySpecial();
    void UpdateBlastSpecial();
    void UpdateSpreadSpecial();
    void UpdateBurst599();

    // TovikStory.cpp
    void UpdateSystemFlash();
    void UpdateSystemPushOff();
    void UpdateStoryDash();
    void UpdateStoryBackDash();
    void UpdateScriptedDeclaration();
    void UpdateScriptedDrop();
    void UpdateScriptedEntrance();
    // The story shots' aim at the opponent and their two bombs 900.
    void StoryShot(float dx, float dy);
    void UpdateStoryShot710();
    void UpdateStoryShot711();
    void UpdateStoryRingAction();
    void UpdateStoryWindUp();
    void UpdateStoryGust();

    // TovikSpellCards.cpp
    void UpdateHeldBeam();
    void UpdateAngledBeam();
    void UpdateSteeredBeam();
    void UpdateFourWayBeams();
    void UpdateChargingDash();
    // The opponent stands at the wall he faces, its body against his.
    bool OpponentCorneredAhead() const;
    void UpdateRisingCharge606();
    void UpdateSweep();
    // The volley of 608 and 658 from height h.
    void RapidFireStep(float h);
    void UpdateRapidFire();
    void UpdateAirRapidFire();
    void UpdateSpinningStream();
    void UpdateRecoilBlast();
    void UpdateLobbedBlast();
    void UpdateHopBlast();
    void UpdateOrbitCard();
    void UpdateLargeBeam();
    // The declaration of 605 and 606: as Declare with the forecast, the
    // flash 115 last.
    void DeclareFlashLast(float dx, float dy);
};

// The character factory's constructor of Tovik.
Character* CreateTovik(const PlayerSetup& setup);

}  // namespace dorna
