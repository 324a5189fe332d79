// Bexla, the first fighter: the fighter class and its object class.
#pragma once

#include "battle/FighterHeader.h"

constexpr int32_t kBexlaCharacterId = 0;

class Bexla;

class BexlaObject : public CharacterObjectEx<Bexla, BexlaObject> {
public:
    // BexlaObject.cpp: ids 800..848, 951, 980, 998, 999; the rest go to the
    // shared object actions.
    void StartAction() override;
    void Update() override;

    // ---- Spell-card objects 850..891 (BexlaSpellObjects.cpp) ----
    // True when the id is one of the spell-card objects.
    FIGHTER_AREA_STEPS(SpellObject);
    // ---- Card and story objects 900..971 (BexlaStoryObjects.cpp) ----
    FIGHTER_AREA_STEPS(StoryObject);

private:
    // BexlaObject.cpp
    bool OutOfStage(float bottom = -120.0f) const {
        return OutOfBox(-100.0f, 1380.0f, bottom, 1000.0f);
    }
    // AdvanceOrEnd; also true (and the object ended) when it played into one
    // of the ending sequences by itself.
    bool AdvanceOrEndAt(int32_t endSequence, int32_t endSequence2 = -1);
    int32_t Level(int32_t card) const;
    void SpawnWith(int16_t id, float px, float py, float a, float b, float c, float d = 0.0f,
                   bool child = false, int8_t l = 1);

    Bexla* Owner() const { return fighter; }
    // The owner's action id, -1 without an owner.
    int32_t OwnerAction() const;
    bool OwnerStarting(int32_t a, int32_t b) const;
    void Fly() {
        VelocityFromParameters();
        Move();
    }

    // BexlaSkillObjects.cpp: objects of the normal and skill attacks.
    void StartSkillObject();
    void UpdateShot811();
    void UpdateSpread812();
    void UpdateRune815();
    void UpdateBarrier816();
    void UpdateMine817();
    void UpdateShot821();
    void UpdateOrb822();
    void UpdateAura825();
    void UpdateField827();
    void UpdateEffect848();

    void UpdateShot800();
    void UpdateShot801();
    void UpdateWave807();
    void UpdatePillar808();
    void UpdateShot810();
    void UpdateAttachment951();
    void UpdateShield998();
    void UpdateProp999();

    // BexlaSpellObjects.cpp
    bool OwnerIn(int32_t action) const;
    // Frame 2 of an exploding orb, its ring and four sparks of the family.
    void Explode(int32_t family);
    void UpdateExplodingOrb();
    void UpdateRing890();
    void UpdateSpark891();
    void UpdateField852();
    void UpdatePillar854();
    void UpdateShield856();
    void UpdateLight857();
    // The beam of a light 857 (ring false) or of a ring 920 (ring true).
    void UpdateBeam(bool ring);
    void UpdateBall858();
    void UpdateOrb859();
    void UpdateChainOrb869();

    // BexlaStoryObjects.cpp
    bool OwnerHit() const;
    void UpdateVolleyShot900();
    void UpdateRain901();
    void UpdateSparkle970();
    void UpdateDust971();
    // Bexla is at frame 8 of sequence 3 of 740: the shots in her hand leave.
    bool OwnerLaunches() const;
    void SitAtFirePoint();
    void UpdateStormOrb910();
    void UpdateRing920();
    void UpdateShot922();
    void UpdateBomb930();
    void UpdateSpecial931();
};

class Bexla : public CharacterEx {
public:
    explicit Bexla(const PlayerSetup& setup);

    // ---- Class, head of the update and dispatch (Bexla.cpp) ----
    FIGHTER_CLASS_OVERRIDES;
    bool RunCharacterScriptCommand(int32_t command) override;

    // Hit-chain window of the finishing spell card.
    int16_t reactionObjectOut = 0;  // 1 while object 951 exists
    int16_t chainTimer = 0;
    int16_t chainHits = 0;
    int16_t chainHitCounted = 0;

    // ---- Movement and knock-downs (BexlaMovement.cpp) ----
    // True when the id is one of this file's; the action ran one tick.
    FIGHTER_AREA_STEPS(Movement);
    // Spawns object 951 unless one is out.
    void SpawnReactionObject();

    // ---- Normal attacks 300..418 (BexlaNormals.cpp) ----
    // True when the id is one of this file's; the action ran one tick.
    FIGHTER_AREA_STEPS(Normal);
    // ---- Special moves 500..573 (BexlaSpecials.cpp) ----
    FIGHTER_AREA_STEPS(Special);
    // ---- Spell cards 600..669 (BexlaSpellCards.cpp) ----
    // True when the id is one of the spell cards; the action ran one tick.
    FIGHTER_AREA_STEPS(SpellCard);
    // ---- Card-use and story actions 690..799 (BexlaStory.cpp) ----
    // True when the id is one of Bexla's own here; the action ran one tick.
    FIGHTER_AREA_STEPS(StoryAction);
    // The battle difficulty 0..3 the story actions scale with.
    static int32_t Difficulty();
    // The current frame's fire point (x along the facing, y downward).
    void FirePoint(float* px, float* py) const;
    // BexlaPhaseActions.cpp: the card-phase attacks 710..740.
    FIGHTER_AREA_STEPS(PhaseAction);

    // ---- Input decision (BexlaDecision.cpp) ----
    void DecideAction() override;

    // ---- Computer and card-driven control (BexlaControl.cpp) ----
    // Work values live in fighterCounters[0..5]. The computer writes only the
    // stick, buttons and command bits; the card-driven control starts the
    // story card-phase actions itself and hands cards 248..255 to the
    // computer.
    void UpdateComputerControl() override;
    void UpdateCardDrivenControl() override;

private:
    // Bexla.cpp
    void UpdateGuardShield();
    // True when the chain started action 669 and the tick ends.
    bool UpdateHitChain();

    // BexlaMovement.cpp
    void Burst(float height, bool backward);
    void SoftLand(float shake);
    void HardLand(bool weatherCut, float shake);
    void TouchGround(float softShake);
    void WeatherCut();
    void WallDrag(float step, float push);
    void StoreLanding();
    void UpdateStandCrouch();
    FIGHTER_MOVEMENT_STEPS;
    void UpdateKnockDown();
    void StartKnockDown();

    // BexlaDecision.cpp
    bool Cancellable() const;
    bool ChainOk(int32_t family) const;
    void MarkChain(int32_t family);
    int32_t HeldVersion(int32_t family) const;
    bool TryCards(int16_t level);
    bool TrySpecialCommands(int16_t level);
    bool TryNormals(int16_t level);

    // BexlaNormals.cpp
    // The charge flag of the running attack.
    void Spawn(int16_t id, float px, float py, int8_t layer, std::initializer_list<float> values,
               int8_t objectFacing = 0);
    void UpdateGroundNormal();
    void UpdateHop304();
    void UpdateAirNormal();
    void UpdateDive310();
    void UpdateLunge();
    void UpdateVolley();
    void FireVolley();
    void UpdateLowShot();
    void UpdateHeavyShot();

    // BexlaSpecials.cpp
    void Fire(bool contact);
    void UpdateChargeShot();
    void UpdateRunes();
    void UpdateBarriers();
    void UpdateMine();
    void UpdateVanishDive();
    void UpdateVanishDive541();
    void UpdateVanishRain();
    void UpdateCounter();
    void UpdateLeap();
    void UpdateSlideHop();
    void UpdateRisingJump();

    // BexlaSpellCards.cpp
    void SpellBackground();
    // The card's declaration with its effect at (ex, ey).
    void Declare(float ex, float ey);
    void SpawnCardObject(int16_t id, float px, float py, int8_t layer,
                         std::initializer_list<float> values);
    // The animation step; at its end the next action and, when given, a
    // longer background.
    bool StepAnimation(int16_t longerBackground, int16_t next = kActionStand);
    void UpdateOrbCard(bool pairs);
    void UpdateObjectAtBexla();
    void UpdateCrossCard();
    void UpdateHopCard();
    void UpdateFieldCard();
    void UpdateFarOrbCard();
    void UpdateRisingJumps();
    void UpdateChainWindowCard();
    void UpdateChainFinisher();

    // BexlaStory.cpp
    void UpdateSystemCard0();
    void UpdateGuardCancelCard();
    void UpdatePhaseOpening();
    void UpdateScriptedFall();
    void UpdateCollapse();
    void UpdateScriptedDrop();

    // BexlaPhaseActions.cpp
    void UpdatePhaseVolley();
    void UpdateLeapAndRain();
    void HoverDrift();
    void SpawnSparkle();
    void FireFromHand(int16_t id);
    void BombardmentVolley();
    void BombardmentSpecial();
    void UpdateBombardment();
    void NewCrossingPass(bool entering);
    void WrapCrossing();
    void FireRings(float base);
    void UpdateCrossing();
    void UpdateStorm();
};

// The character factory's constructor of Bexla.
Character* CreateBexla(const PlayerSetup& setup);
