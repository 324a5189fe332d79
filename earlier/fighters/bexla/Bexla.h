// The earlier game's Bexla (character id 0): the fighter class. Each content
// area has its own file and its own block below; a block's slots are
// declared here and defined in that file.
//
// The fighter base keeps its per-action work in generic fields; the
// accessors below give them the names Bexla's rules use.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <type_traits>

#include "earlier/battle/CharacterEx.h"
#include "earlier/battle/CharacterObject.h"

namespace dorna {

constexpr int32_t kBexlaCharacterId = 0;

class Bexla;

// Everything Bexla throws, places or leaves behind.
class BexlaObject : public CharacterObjectEx<Bexla, BexlaObject> {
public:
    // Her objects have no status step: her pool skips that walk (the
    // assertion below the class keeps it so).
    static constexpr bool kStatusStep = false;

    // ---- Start values of every object id, the shared object steps and the
    // objects of the normals and reactions (BexlaObject.cpp) ----
    void StartAction() override;
    void Update() override;

    // Shared object steps.
    void End() { alive = 0; }
    void Move() {
        x += static_cast<float>(facing) * speedX;
        y += speedY;
    }
    void Grow(float d) {
        scaleX += d;
        scaleY += d;
    }
    // Fades by n; true (and the object ended) when the alpha was below n,
    // or at most n with `atMost`.
    bool Fade(int n, bool atMost = false);
    // Ends the object outside the box; true then.
    bool OutOfArea(float left, float right, float bottom, float top);
    // The step; the object ends when the animation wrapped. True then.
    bool StepOrEnd();
    // The step entered sequence s by the pattern's links.
    bool Entered(int16_t s) const { return EnteredSequence(s); }
    bool FirstTickOf(int16_t s) const {
        return sequenceIndex == s && actionTicks == 0 && frameTimer == 0 && frameIndex == 0;
    }
    // Lowers the green and red colour bytes by n, wrapping.
    void DimGreenAndRed(int n);
    // Lowers the green and blue colour bytes by n, wrapping.
    void DimGreenAndBlue(int n);
    uint8_t Red() const { return static_cast<uint8_t>(color >> 16); }
    uint8_t Green() const { return static_cast<uint8_t>(color >> 8); }
    void SetRed(uint8_t v) { color = (color & 0xFF00FFFFu) | static_cast<uint32_t>(v) << 16; }
    void SetGreen(uint8_t v) { color = (color & 0xFFFF00FFu) | static_cast<uint32_t>(v) << 8; }
    void SetBlue(uint8_t v) { color = (color & 0xFFFFFF00u) | v; }
    void SetScale(float v) { scaleX = scaleY = v; }
    // A draw of RandomInt(n) as a float.
    static float Roll(int32_t n) { return static_cast<float>(RandomInt(n)); }
    // At or below the ground while falling.
    bool HasLanded() const { return GetGroundHeight() >= y && speedY < 0.0f; }
    // The frame index and its time at the start of an update.
    bool FirstTickOfFrame(int16_t f) const { return frameTimer == 0 && frameIndex == f; }
    bool OwnerIn(int16_t action) const;
    // The graze cleared without giving a hit back.
    void ClearGraze() {
        if (contactState == 6) contactState = 0;
    }
    // A graze gives the hit back.
    void GrazeGivesHitBack() {
        if (contactState != 6) return;
        remainingHits = static_cast<int8_t>(std::min<int32_t>(remainingHits + 1, INT8_MAX));
        contactState = 0;
    }
    // While in contact the counter rises; past k the object may hit again.
    void RearmAfter(int16_t& counter, int k);

    // ---- Special-move objects (BexlaSkillObjects.cpp) ----
    // True when the id is one of that file's; the object ran one update.
    bool UpdateSkillObject();

    // ---- Spell-card objects 850..869 (BexlaSpellObjects.cpp) ----
    bool UpdateSpellObject();

    // ---- Story objects 900..908 and the scripted carrier 999
    // (BexlaStoryObjects.cpp) ----
    bool UpdateStoryObject();
    // A zone square (902's sequences 0 and 1) that still stands, and the
    // fade that ends it.
    bool IsStandingZone() const { return sequenceIndex <= 1 && workCounters[0] == 0; }
    void FadeZone() { workCounters[0] = 2; }

private:
    void UpdateNeedle811();
    void UpdateApparition816();
    void UpdateTrap817();
    void UpdateStars822();
    void UpdateHomingOrb();
    void ExplodeOrb(bool pieces);
    void UpdateRidingField();
    void UpdateBeam852();
    void UpdateRing855();
    void UpdateBall858();
    void UpdateWall859();
    void UpdateBurstPiece();
    void UpdateEye866();
    void UpdateStar869();
    void UpdateSeeds900();
    void UpdateItems901();
    void Burst901(bool orbiting);
    void UpdateZone902();
    void UpdateOrbs903();
    void UpdateShots904();
    void UpdateCore();
    void FireCorePattern();
    void UpdateCarrier999();
    void UpdateShot810();
    void UpdateOrb812();
    void UpdateBarrier815();
    void UpdateRicochet821();
    void UpdateArc825();
    void UpdateShot800();
    void UpdateSeeker801();
    void UpdateDisc807();
    void UpdateColumn808();
    void UpdateTrail848();
    void UpdateDownEmblem951();
    void UpdateGuardEmblem998();
};
static_assert(std::is_same_v<decltype(&BexlaObject::UpdateStatus), void (AttackObject::*)()>,
              "a status step of her objects would be skipped: drop kStatusStep");

class Bexla : public CharacterEx {
public:
    explicit Bexla(const PlayerSetup& setup);

    // ---- Class, head of the update, action starts, card-driven control
    // and script commands (Bexla.cpp) ----
    void Update() override;
    void StartAction() override;
    void ResetForRound() override;
    void UpdateComputerControl() override;
    // ---- Input decision (BexlaDecision.cpp) ----
    void DecideAction() override;
    void UpdateCardDrivenControl() override;
    uint8_t RunCharacterScriptCommand(int32_t command) override;

    // Work fields of the base under the names of Bexla's rules.
    int16_t& ActionCounter5() { return usedCardId; }
    // One flag per group of specials (500, 520, 540, 560): a special of the
    // group may not cancel another special.
    uint8_t& SpecialCancelUsed(int group) { return actionPermissions[group & 3]; }
    // The level of a skill slot; an unavailable skill reads -1.
    int32_t SkillLevel(int slot) const {
        return slot >= 0 && slot < kSkillSlots ? static_cast<int8_t>(skillLevels[slot]) : -1;
    }

    // Bexla's own fields, all 0 after the round reset.
    int16_t downObjectActive = 0;  // 1 while her knock-down object 951 exists
    // Two square zones whose objects write their edges every update.
    float zoneLeft[2] = {};
    float zoneRight[2] = {};
    float zoneTop[2] = {};
    float zoneBottom[2] = {};
    // The hit window of spell card 619: updates left, contacts counted, and
    // whether the current action has been counted (or may not count).
    int16_t hitWindowTimer = 0;
    int16_t hitWindowCount = 0;
    int16_t hitCounted = 0;

    // Shared steps of the rules.
    // A point (dx along the facing, dy up) from the fighter.
    float Ahead(float dx) const { return x + dx * static_cast<float>(facing); }
    void Effect(int32_t id, float dx, float dy, int8_t f, int8_t layer = 1) {
        SpawnEffect(id, Ahead(dx), y + dy, f, layer);
    }
    void Spawn(int16_t id, float dx, float dy, int8_t layer, std::initializer_list<float> values);
    void Land() { y = GetGroundHeight(); }
    // Starts action 10 on the ground with the speeds cleared.
    void LandTo10();

    // ---- Movement, dashes and hit reactions (BexlaMovement.cpp) ----
    // True when the id is one of this file's; the action ran one tick.
    bool UpdateMovement();
    // Spawns object 951 unless one is out.
    void SpawnDownObject();

    // ---- Normal attacks 300..418 (BexlaNormals.cpp) ----
    bool UpdateNormal();

    // ---- Special moves 500..566 (BexlaSpecials.cpp) ----
    bool UpdateSpecial();

    // ---- Spell cards 600..669, system cards 695 and 696, scripted actions
    // 710..798 (BexlaSpellCards.cpp) ----
    bool UpdateSpellCard();
    bool UpdateScriptedAction();

private:
    // Bexla.cpp
    bool UpdateHitWindow();
    void StartMovementOrReaction();
    bool StartAttack();
    bool StartCardOrStory();
    void RunCardScript(int32_t card);

    // BexlaDecision.cpp
    void DecideAttack(int16_t level) override;
    bool TryHandCard(int16_t level);
    bool TrySpecial(int16_t level);
    bool TryNormal(int16_t level);

    // BexlaSpellCards.cpp
    // The declaration of a card at a point: the opponent stops for 40.
    void Declare(float dx, float dy);
    // The front card used, and the forecast moves on.
    void UseCard();
    bool SequenceOver(int16_t s, int32_t n);
    bool FallInto(int16_t landing);
    void UpdateStream();
    void UpdateLargeObject();
    void UpdateBackHop();
    void UpdateFixedObject();
    void UpdateVanishCard();
    void UpdateRisingCard();
    void UpdateHoverCard();
    void UpdateHitWindowCard();
    void UpdateFollowUp();
    void UpdateSystemCard();
    void UpdateScriptedJump();
    void UpdateScriptedVanish();
    void UpdateScriptedLeap();
    void UpdateScriptedStream();
    void UpdateScriptedEntrance();

    // BexlaMovement.cpp
    void UpdateStanding();
    void UpdateJump();
    void DownLanding(int16_t next, float shake, bool sound);
    bool UpdateReaction();
    void UpdateRecovery();
    void FaceOpponentStrictly();
    void DashSparks(int32_t effect, int8_t f);
    void UpdateDash();
    void UpdateBackDash(float recovery, bool guardCancel);
    void UpdateAirDash();
    void UpdateHighJump();
    void UpdateFlight();
    void UpdateGuardCancelDash();

    // BexlaNormals.cpp
    void UpdateGroundA();
    void UpdateLunge302();
    void UpdateKick304();
    bool UpdateAirA();
    void UpdateDive310();
    void UpdateVolley();
    void FireVolley(float mx, float my);
    void UpdateDownB402();
    void UpdateDashB408();
    void UpdateShotC();
    void UpdateDownC412();
    void UpdateDashC418();
    int16_t AimAt(int16_t lo, int16_t hi) const;

    // BexlaSpecials.cpp
    void Release();
    void UpdateChargeShot();
    void UpdateFan();
    void UpdateTraps();
    void UpdateLowObject();
    void Reappear(bool limitFrames);
    void UpdateVanishDive();
    void UpdateVanishSlide();
    void UpdateVanishLeap();
    void UpdateCounter();
    void UpdateRising();
    void UpdateHop();
};

// The character factory's constructor of Bexla.
Character* CreateBexla(const PlayerSetup& setup);

}  // namespace dorna
