// Pirra: the fighter class and its object class.
#pragma once

#include "battle/FighterHeader.h"

constexpr int32_t kPirraCharacterId = 11;

class Pirra;
struct PirraShot;
struct PirraShotAttack;

class PirraObject : public CharacterObjectEx<Pirra, PirraObject> {
public:
    // ---- Common start and dispatch (PirraObject.cpp) ----
    void StartAction() override;
    void Update() override;

private:
    // Ends the object outside the stage (true).
    bool OutOfStage();
    void UpdateBullet800();
    void UpdateCurvingBullet801();
    // A trail copy: sequence 1 swells and fades by 5, sequence 2 fades by
    // 20; the step ends it on entering 2.
    void UpdateTrailFade();
    void UpdateBlade804();
    void UpdateSpinningBlade807();
    void UpdateBomb810();
    void UpdateFanShot811();
    void UpdateBlade812();
    void StartBladeLook();
    // The owner's level of skill card 100 + k (0 without an owner).
    int32_t OwnerSkillLevel(int32_t k) const;
    // The guard shield 998: it stands at the guard's height while the owner
    // guards, then fades.
    void UpdateShield998();

    // ---- Objects of the second to fourth skills (PirraSkillObjects.cpp) ----
    FIGHTER_AREA_STEPS(SkillObject);
    // Alpha below `threshold` ends the object (true); otherwise it drops by n.
    bool FadeBelow(int32_t n, int32_t threshold);
    // The drawn look of a debris piece (817, 822 sequence 2) and of a drop.
    void RandomDebrisLook();
    void RandomDropLook();
    // The flight of the wave 817 and the beam 822: once spent they slow and
    // fade (true when the object ended).
    bool FlyOrFadeSpent();
    // Their sequences 1 (a swelling copy) and 2 (debris) and the step, which
    // ends them on entering 2.
    void UpdateWaveTail();
    void UpdateRushGlow();
    void UpdateSlashWave817();
    void UpdateChargeAura820();
    void Update821();
    void UpdateBladeBeam822();
    void UpdateHomingOrb();
    void UpdateRing();
    void UpdateDrop827();
    // The objects only the spell cards make (PirraSpells.cpp).
    void UpdateRollingWave850();
    void UpdateField851();
    void UpdateStageWave855();
    void UpdateSparkles857();
    void SpawnSparkle();
    FIGHTER_OBJECT_STEPS(Lance856);
    // After n updates in contact the object may hit again.
    void RearmAfterContactUpdates(int16_t n);
    FIGHTER_OBJECT_STEPS(Fountain902);
    void UpdateGlow862();
    void UpdateStorm852();
    void UpdateBurstAura853();
    void UpdateCurvingBullet854();
    // The look a spark of the auras 820 and 853 is made with, and its update
    // (true when it ended).
    void SparkLook();
    // An aura's core (820, 853): it turns on its owner and throws sparks of
    // its own id every 5th update, moving on once the owner's action
    // `ownerAction` is over or has reached its sequence 2.
    void UpdateAuraCore(int16_t ownerAction);
    bool UpdateSpark();

    // ---- Objects of the card-driven patterns (PirraStoryObjects.cpp) ----
    FIGHTER_AREA_STEPS(StoryObject);
    void UpdateRide900();
    void UpdateSweepingShot901();
    void UpdatePillar903();
    // The owner is in `action` at its sequence 1 or 2.
    bool OwnerInPattern(int16_t action) const;
    bool OwnerDown() const;
};

class Pirra : public CharacterEx {
public:
    explicit Pirra(const PlayerSetup& setup);

    // ---- Class, prologue and dispatch (Pirra.cpp) ----
    FIGHTER_CLASS_OVERRIDES;

    // Units 0..20 kept for the rain (object 827).
    int16_t objectStock = 0;
    // Updates left of the speed boost; while running the speed factor is 1.5.
    int16_t speedBoostTimer = 0;

    // ---- Input decision (PirraDecision.cpp) ----
    void DecideAction() override;
    // Ids whose rules Pirra has today; the decision starts no other.
    static bool Built(int32_t action);

    // ---- Computer and card-driven control (PirraControl.cpp) ----
    void UpdateComputerControl() override;
    void UpdateCardDrivenControl() override;
    // The planned jump `action` (701..703) with its speeds and gravity.
    void PlanJump(int32_t action, float sx, float sy, float g);

    // ---- Card-driven patterns 710, 720, 721, 740 (PirraPatterns.cpp) ----
    FIGHTER_AREA_STEPS(Patterns);
    void UpdateCrossingRide();
    void RingBurst();
    void UpdateHopAndBurst();
    void UpdateBarrage();
    void UpdateBarrageStreams();
    // An incoming shot 903 from distance r at angle a with a drawn spread.
    void IncomingShot(float a, float speed, float kind, float r, int32_t spread);
    float EitherSide();

    // ---- Story-script commands (PirraStory.cpp) ----
    bool RunCharacterScriptCommand(int32_t command) override;
    FIGHTER_AREA_STEPS(Story);
    void UpdateFlourish();
    void UpdateSparkSpiral();
    void UpdateStoryLanding();

    // ---- Second to fourth skills 520..573 (PirraSkills234.cpp) ----
    FIGHTER_AREA_STEPS(Skills234);

    // ---- Spell cards 611, 612, 661, 662 and the system cards 695, 696
    // (PirraSpells.cpp) ----
    FIGHTER_AREA_STEPS(Spells);

private:
    // The activation cost of a skill action: one orb, card gauge +50.
    void PaySkillCost();
    // Object id at (px, py) with the given facing and layer; every listed
    // value is a creation parameter.
    void SpawnAt(int16_t id, float px, float py, int8_t f, int8_t layer,
                 std::initializer_list<float> p);
    // Six sparks 821 around (px, py), the ones behind the fighter on layer -1.
    void SixSparks(float px, float py);
    // n sparks 821 from angle `first` on, `step` apart.
    void Sparks(float px, float py, int32_t n, float first, float step);
    // The redirect of card 105: the direction from the stick into
    // actionWork1 (turning round when held away), then action 529.
    void ChooseRushDirection(bool groundForm);
    void UpdateBounceRush();
    void UpdateRedirectRush();
    void UpdateRedirectedRush();
    void UpdateLeapingDash();
    void UpdateLaunchStance();
    void UpdateSkyDive();
    void UpdateHop();
    void UpdateHopFollowUp();
    void UpdateRain();
    void UpdateSummon();
    void UpdateVolley();
    void UpdateStrikeVolley();
    // The declaration of a spell card, its effect at (x + dx f, y + dy).
    void DeclareAt(float dx, float dy);
    void UpdateSpellSummon();
    void UpdateSweepingRain();
    void UpdateAirBurst();
    void UpdateWavePairs();
    void UpdateSpellRing();
    void UpdateSpellRush();
    void UpdateGrabRide();
    bool UpdateRide();
    // Holds (or lets go) the camera on the opponent and her height.
    void FixRideCamera(bool on);
    void UpdateSystemCard();

private:
    // ---- Movement 0..226 (PirraMovement.cpp) ----
    FIGHTER_AREA_STEPS(Movement);
    void UpdateStandCrouch();
    FIGHTER_MOVEMENT_STEPS;

    // ---- Normal attacks and shots 300..418 (PirraNormals.cpp) ----
    FIGHTER_AREA_STEPS(Normal);
    void UpdateGroundA();
    void UpdateHeldStrike();
    void UpdateTwoPartStrike();
    void UpdateAirA();
    void UpdateDive();
    void UpdateRoll();
    void UpdateGroundShot();
    void UpdateAirShot();
    void UpdateDashB();
    // A shot's price and objects: the aim, spirit, contact, card gauge, the
    // objects and the sound.
    void FireShot(const PirraShot& s);
    void FireRisingShot();
    void ShotEvents(const PirraShotAttack& a);

    // ---- First skill 500..508 (PirraSkills.cpp) ----
    FIGHTER_AREA_STEPS(Skill);
    // One orb with a regeneration delay of 120 and 50 card points.
    void SkillCost();
    void UpdateBomb();
    void UpdateFan();
    void UpdateBladeColumn();

    // ---- Decision helpers (PirraDecision.cpp) ----
public:
    // The effective level of skill card 100 + k (0 outside the table).
    int32_t SkillLevel(int32_t k) const;

private:
    bool TryHandCard(int16_t level);
    bool TryMotionSkills(int16_t level);
    bool TryButtonB(int16_t level);
    bool TryButtonC(int16_t level);
};

// The character factory's constructor of Pirra.
Character* CreatePirra(const PlayerSetup& setup);
