// Oxtara: the fighter class and its object class. Each content area has its
// own file and its own block below; a block's slots are declared here and
// defined in that file.
#pragma once

#include <cstdint>

#include "battle/CharacterEx.h"
#include "battle/CharacterObject.h"
#include "battle/ObjectManager.h"

constexpr int32_t kOxtaraCharacterId = 6;

class Oxtara;

class OxtaraObject : public CharacterObjectEx<Oxtara, OxtaraObject> {
public:
    // OxtaraObject.cpp: the start of every kind and the dispatch; ids this
    // class does not list go to the shared object actions.
    void StartAction() override;
    void Update() override;

private:
    void End() { alive = 0; }
    void StartMeleeTrail848();
    void UpdateMeleeTrail848();
    void UpdateGuardFlash998();
};

class Oxtara : public CharacterEx {
public:
    explicit Oxtara(const PlayerSetup& setup);

    // ---- Class, head of the update and dispatch (Oxtara.cpp) ----
    void Update() override;
    void StartAction() override;
    void ResetForRound() override;
    void UpdateComputerControl() override { UpdateComputerControlSharedA(); }

    // Ticks left of the drain state: while it runs Oxtara heals by half the
    // damage she deals and takes 1.2 times the damage. Cleared by the round
    // reset.
    int16_t drainTimer = 0;
    // The guard flash latch (object 998 clears it when it ends).
    uint8_t& GuardFlashShown() { return fighterFlags[1]; }
    // Set when an attack starts, cleared the first frame its button is up.
    uint8_t& HoldFlag() { return fighterFlags[0]; }

    // ---- Input decision (OxtaraDecision.cpp) ----
    void DecideAction() override;

    // ---- Card-driven control and story scripts (OxtaraStory.cpp) ----
    void UpdateCardDrivenControl() override;
    bool RunCharacterScriptCommand(int32_t command) override;

private:
    // Oxtara.cpp: the per-frame duties before the action script.
    void UpdateGuardFlash();
    void UpdateDrain();

    // Shared notation of the action code (OxtaraMovement.cpp).
    // The animation itself has just moved into sequence s.
    bool Enters(int16_t s) const {
        return sequenceIndex == s && actionTicks == 0 && frameTimer == 0 && frameIndex == 0;
    }
    bool FrameStartsIn(int16_t s, int16_t f) const {
        return sequenceIndex == s && frameTimer == 0 && frameIndex == f;
    }
    // Landing: on the ground, no speed, action 10.
    void LandInto10();
    void Effect(int32_t id, float dx, float dy, int8_t effectFacing = 0);
    // Effect 124 at a random point near the body; raw words modulo 100 and
    // 200, drawn in that order.
    void RandomDust(int8_t effectFacing);

    // ---- Movement 0..226 (OxtaraMovement.cpp) ----
    bool StartMovement();
    bool UpdateMovement();
    void RunDown();
    void UpdateJump(float sx, float sy);
    void UpdateGetUp(float sx, float sy);
    void UpdateHopDash(bool back);
    void UpdateAirDash(bool back, bool secondStepAtSequence2, int16_t endAction);
    void UpdateHighJump(float sx, float sy, float g, bool effect);
    void UpdateFlight214();
    void UpdateFlight217();
    void EndSteeredFlight();
    void UpdateRush223();
    void UpdateBackHop224();
    // Flight heading and pose: speed along the angle, rotation from it.
    void FlyAlong(float speed);

    // ---- Normal attacks 300..330 (OxtaraNormals.cpp) ----
    bool StartNormal();
    bool UpdateNormal();
    // The ground and air attack skeletons; true when the action ended.
    bool GroundAttackStep(float runDown, int16_t endAction);
    bool AirAttackStep();
    void SlowBy(float d);
    void MeleeTrail(float sequence);
    void UpdateForward302();
    void UpdateDive307();
    void UpdateAirDown();

    // ---- Decision helpers (OxtaraDecision.cpp) ----
    bool Pressed(int32_t button) const;
    bool Allows(int32_t action, int16_t level) const;
    bool TryButtonA(int16_t level);
    void StartNormalAttack(int16_t action);
};

// The character factory's constructor of Oxtara.
Character* CreateOxtara(const PlayerSetup& setup);
