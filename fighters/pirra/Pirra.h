// Pirra: the fighter class and its object class. Each content area has its
// own file and its own block below; a block's slots are declared here and
// defined in that file.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "battle/CharacterEx.h"
#include "battle/CharacterObject.h"
#include "battle/ObjectManager.h"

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
    void UpdateBlade804();
    void UpdateSpinningBlade807();
    void UpdateBomb810();
    void UpdateFanShot811();
    // Sequence 1 grows by 0.1 and fades by 5, sequence 2 fades by 20; the
    // animation running into 2 (or out) ends it.
    void TrailFade();
    // The owner's level of skill card 100 + k (0 without an owner).
    int32_t OwnerSkillLevel(int32_t k) const;
    // The guard shield 998: it stands at the guard's height while the owner
    // guards, then fades.
    void UpdateShield998();
};

class Pirra : public CharacterEx {
public:
    explicit Pirra(const PlayerSetup& setup);

    // ---- Class, prologue and dispatch (Pirra.cpp) ----
    void Update() override;
    void StartAction() override;
    void ResetForRound() override;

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

    // ---- Story-script commands (PirraStory.cpp) ----
    bool RunCharacterScriptCommand(int32_t command) override;

private:
    // ---- Movement 0..226 (PirraMovement.cpp) ----
    bool StartMovement();
    bool UpdateMovement();
    void UpdateStandCrouch();
    void UpdateGetUp();
    void UpdateForwardDash();
    void UpdateBackDash();
    void UpdateAirDash();
    void UpdateHighJump();
    void UpdateFlight();

    // ---- Normal attacks and shots 300..418 (PirraNormals.cpp) ----
    bool StartNormal();
    bool UpdateNormal();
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
    bool StartSkill();
    bool UpdateSkill();
    // One orb with a regeneration delay of 120 and 50 card points.
    void SkillCost();
    void UpdateBomb();
    void UpdateFan();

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
