// Kessin: the fighter class and its object class. Each content area has its
// own file and its own block below; a block's slots are declared here and
// defined in that file.
#pragma once

#include <cstdint>
#include <deque>

#include "battle/CharacterEx.h"
#include "battle/CharacterObject.h"
#include "battle/ObjectManager.h"

constexpr int32_t kKessinCharacterId = 5;

class Kessin;

// How Kessin was drawn at one battle update; the companion replays these.
struct KessinSnapshot {
    const CharacterFrameData* frameData = nullptr;
    float x = 0.0f, y = 0.0f;
    float pivotX = 0.0f, pivotY = 0.0f;
    float scaleX = 1.0f, scaleY = 1.0f;
    float rotationX = 0.0f, rotationY = 0.0f, rotation = 0.0f;
    int8_t facing = 1;
    // The hit count an attack was armed with in that update, else 0.
    uint8_t rearm = 0;
};

class KessinObject : public CharacterObjectEx<Kessin, KessinObject> {
public:
    // ---- Common start and dispatch (Kessin.cpp) ----
    // No object of Kessin's own is built yet: every id goes to the shared
    // object actions.
    void StartAction() override;
    void Update() override;

    // ---- Snapshot replay (Kessin.cpp) ----
    // Makes the object look like Kessin n updates ago (0 = newest). A
    // position beyond the recorded snapshots replays the oldest one; with
    // none recorded it does nothing.
    void ApplySnapshot(size_t n);
};

class Kessin : public CharacterEx {
public:
    static constexpr size_t kSnapshotDepth = 60;

    explicit Kessin(const PlayerSetup& setup);
    ~Kessin() override;

    // ---- Class, status step, prologue and dispatch (Kessin.cpp) ----
    void Update() override;
    void StartAction() override;
    void UpdateStatus() override;
    void ResetForRound() override;
    void UpdateComputerControl() override { UpdateComputerControlSharedA(); }

    KessinSnapshot snapshot;
    uint8_t& mimicRearm() { return snapshot.rearm; }
    std::deque<KessinSnapshot> snapshots;  // newest first, at most 60
    uint8_t companionSpawned = 0;
    int16_t companionOrder = 0;
    int16_t companionStalkTimer = 0;
    int16_t mimicTimer = 0;
    int16_t mimicStopsCardGain = 0;
    float anchorX = 0.0f, anchorY = 0.0f, anchorRotation = 0.0f;
    uint8_t anchorSet = 0;

    // ---- Input decision (KessinDecision.cpp) ----
    void DecideAction() override;

    // ---- Card-driven control and script commands (KessinStory.cpp) ----
    void UpdateCardDrivenControl() override;
    bool RunCharacterScriptCommand(int32_t command) override;

private:
    // ---- Shared notation (KessinMovement.cpp) ----
    // On entering frame f (of sequence s): the step has just moved there.
    bool Entered(int16_t f) const { return frameIndex == f && frameTimer == 0; }
    bool Entered(int16_t s, int16_t f) const { return sequenceIndex == s && Entered(f); }
    bool EnteredSequence(int16_t s) const { return Entered(s, 0) && actionTicks == 0; }
    bool FirstTick() const {
        return sequenceIndex == 0 && frameIndex == 0 && frameTimer == 0 && actionTicks == 0;
    }
    // Arm n: a fresh hit for Kessin and for the companion's copy.
    void Arm(uint8_t n) {
        contactState = 0;
        remainingHits = static_cast<int8_t>(n);
        mimicRearm() = n;
    }
    void Land();
    void RunDown();
    void FaceOpponentX();
    void Effect(int16_t id, float dx, float dy, int8_t effectFacing);
    void DashTrail(int8_t trailFacing);
    void DashBurst(float dx125, float dy125, float dx126, float dy126, int8_t burstFacing);

    // ---- Movement 0..226 (KessinMovement.cpp) ----
    bool StartMovement();
    bool UpdateMovement();
    void UpdateRecovery();
    void UpdateForwardDash(bool guardCancel);
    void UpdateBackDash();
    void UpdateAirDash(bool back, bool fromGuard);
    void UpdateGuardHop();
    void UpdateHighJump();
    void UpdateFlight();

    // ---- Normal attacks 300..330 (KessinNormals.cpp) ----
    bool StartNormal();
    bool UpdateNormal();
    // The ground-attack skeleton; true when the action ended.
    bool GroundStep(float runDown, int32_t endAction);
    // The air-attack skeleton; true when the tick is over.
    bool AirStep();
    void StopAtZero() {
        if (speedX < 0.0f) speedX = 0.0f;
    }
    void UpdateHoldable(bool downForward);
    void UpdateDashA();
    void UpdateDive();
    void UpdatePlunge();
    void UpdateRush();

    // ---- Input decision helpers (KessinDecision.cpp) ----
    bool StartNormalAttack(int16_t action);
    bool TryA(int16_t level);
};

// True for the action ids Kessin runs itself.
bool KessinActionBuilt(int32_t action);

// The character factory's constructor of Kessin.
Character* CreateKessin(const PlayerSetup& setup);
