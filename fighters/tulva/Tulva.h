// Tulva: the fighter class and its object class. Each content area has its
// own file and its own block below; a block's slots are declared here and
// defined in that file.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "battle/CharacterEx.h"
#include "battle/CharacterObject.h"
#include "battle/ObjectManager.h"

constexpr int32_t kTulvaCharacterId = 13;

class Tulva;

class TulvaObject : public CharacterObjectEx<Tulva, TulvaObject> {
public:
    // ---- Common start and dispatch, objects of the normal and shot
    // attacks (TulvaObject.cpp) ----
    void StartAction() override;
    void Update() override;
    // Object ids with rules of their own (the others are the common ones).
    static bool HasRules(int16_t id);

private:
    bool StartAttackObject();
    bool UpdateAttackObject();
    // The burst: a drawn turn, sequence s, standing still.
    void Burst(int16_t s);
    // Ends the object outside the stage's bounds (true).
    bool EdgeEnd();
    void Update800();
    void Update899();
    void Update998();

    // ---- The orbs 801 and the disc 802 (TulvaShotObjects.cpp) ----
    // Break on owner hit (a, b); the object then ends (true).
    bool BreakEnds(int32_t a, int32_t b);
    // Contact hold (n) on `counter`.
    void ContactHold(int32_t n, int16_t& counter);
    // Step; the object ends when its animation ran out or just ran on into
    // one of `sequences` (true: ended).
    bool EndEntering(std::initializer_list<int16_t> sequences);
    // Six objects `id` at (px, py) on a ring, 60k + 30 + R(30), by the ring
    // layer rule.
    void RingOfSix(int16_t id, float px, float py, float speed, float sequence);
    // objectValue2 = 1 or -1 by a draw: the spin direction.
    void TurnSpin();
    // From `from` updates on red and green drop by 10 while green is 10 or
    // more, then they are 0 and the object fades by 10 (true: ended).
    bool GreenFade(int32_t from);
    // A trail carrier without its parent: hidden, its ribbon fading by 5.
    void FadeTrailCarrier();
    void Start801();
    void Update801();
    void Start802();
    void Update802();

public:
    // With a ribbon trail: whether it keeps recording the object's position
    // and how many of its oldest points it drops an update.
    void SetTrailRecording(uint8_t recording, uint8_t drop);

private:
    // ---- Objects of the skill cards, spell cards and the story
    // (TulvaCardObjects.cpp) ----
    bool StartCardObject();
    bool UpdateCardObject();

public:
    static bool HasCardObjectRules(int16_t id);
};

class Tulva : public CharacterEx {
public:
    explicit Tulva(const PlayerSetup& setup);

    // ---- Class, prologue and dispatch (Tulva.cpp) ----
    void Update() override;
    void StartAction() override;
    void ResetForRound() override;
    void UpdateComputerControl() override { UpdateComputerControlSharedA(); }

    // Own fields; the round reset clears them all.
    int32_t patternTicks = 0;   // updates of the card-driven bullet pattern
    int32_t burstShots = 0;     // 0: no burst; else 1 + lines fired
    int32_t burstTicks = 0;     // updates since the burst started
    int16_t evadeTimer = 0;     // action 607's state: immune to non-bullet hits
    int16_t reversalTimer = 0;  // action 608's state: guard reversal by any card
    int16_t sceneTint = 0;      // a story scene's colour level 0..255
    float stageOffsetY = 0.0f;  // a story scene's stage-background height

    // ---- Input decision (TulvaDecision.cpp) ----
    void DecideAction() override;
    // Ids whose rules Tulva has today; the decision and the card-driven
    // control start no other.
    static bool Built(int32_t action);
    // The normal and shot attacks built (TulvaNormals.cpp).
    static bool BuiltNormal(int32_t action);
    // The effective level of skill card 100 + k (0 outside the table).
    int32_t SkillLevel(int32_t k) const { return k >= 0 && k < 12 ? bonusTable[k] : 0; }

    // ---- Card-driven control and script commands (TulvaStory.cpp) ----
    void UpdateCardDrivenControl() override;
    bool RunCharacterScriptCommand(int32_t command) override;
    // The planned hops of action 701: toward the stage's centre, and the
    // hop of cards 4..7 (short, aimed at the opponent or centring).
    void PlanCentringHop();
    void PlanHop();
    // The bullet pattern of cards 12..15: rings, bursts of warning lines.
    void RunBulletPattern();

private:
    // ---- Input decision helpers (TulvaDecision.cpp) ----
    bool TryReversal(int16_t level);
    bool TryHandCard(int16_t level, bool ground);
    bool TryCommands(int16_t level, bool ground);
    // A normal that its cancel level allows and that has rules.
    bool StartNormalAttack(int16_t action, int16_t level);
    bool TryA(int16_t level, bool ground);
    bool TryB(int16_t level, bool ground);
    bool TryC(int16_t level, bool ground);

    // The own timers at the top of every update.
    void RunOwnTimers();

    // The pulse of the reversal state (its phase).
    float& PulsePhase() { return floatWork6; }
    // The guard's flash 998 at Tulva's own heights.
    void GuardFlash();

    // ---- Movement 0..226 (TulvaMovement.cpp) ----
    bool StartMovement();
    bool UpdateMovement();
    // While the evade state runs, strikes miss Tulva.
    void EvadeRule() {
        if (evadeTimer > 0) strikeInvulnerability = 2;
    }
    void UpdateStance() { StanceStep(SlideEnd::PastZero, false); }
    void UpdateJump();
    void UpdateGetUp();
    void UpdateForwardDash();
    void UpdateBackDash();
    void UpdateAirDash();
    void UpdateHighJump();
    void UpdateFlight();
    void UpdateHomingFlight();
    // The flight's exit: turned to the opponent, into sequence `s` (keeping
    // the frame with `keepFrame`).
    void ExitFlight(int16_t s, bool keepFrame);

    // ---- Normal and shot attacks 300..418 (TulvaNormals.cpp) ----
    bool StartNormal();
    bool UpdateNormal();
    // Object n at (x + dx along the facing, y + dy), this facing, layer 1.
    void Spawn(int16_t id, float dx, float dy, std::initializer_list<float> p, int8_t l = 1) {
        SpawnObjectWith(id, x + dx * facing, y + dy, facing, l, p, 3);
    }
    // No speed unless the momentum is kept; one fresh hit.
    void PlainStart();
    // n bullets 800 at (dx, dy), the k-th at angle first - k step, speed 8.
    void BulletFan(int32_t n, float dx, float dy, float first, float step);
    // Entering frame f of sequence 0 with the charge held: effect 62 at
    // (dx, dy) and the charged sequence 1 (true).
    bool ChargePoint(int16_t f, float dx, float dy);
    // A fan's firing: sound 0, 200 spirit, card gauge, the contact made.
    void FireFan(int32_t points, int32_t n, float dx, float dy, float first, float step);
    void UpdateJab();
    void UpdateCrouchStrike();
    void UpdateDashStrike();
    void UpdateAirStrike();
    void UpdateRisingStrike();
    void UpdateMultiHit();
    void UpdateChain();
    void UpdateGroundFan();
    void UpdateAirFan();
    void UpdateDashShot();

    // ---- Strikes with the arm discharge 301, 302, 304 (TulvaArmStrikes.cpp) ----
    bool StartArmStrike();
    bool UpdateArmStrike();
    void UpdateFarStrike();
    void UpdateLunge();

public:
    // The spark ring: six sparks 815 at (dx, dy), 60k + 30 + R(30), by the
    // ring layer rule.
    void SparkRing(float dx, float dy, float speed = 25.0f);

private:
    // ---- Shots of button 3, 410..418 (TulvaShots.cpp) ----
    bool StartShot();
    bool UpdateShot();
    // A volley of orbs 801 at (dx, dy): 200 spirit, card gauge 50, sound 1,
    // the contact made.
    void FireOrbs(float dx, float dy, std::initializer_list<float> angles, float speed,
                  float sequence);
    void UpdateOrbShot();
    void UpdateDiscShot();
    void UpdateAirOrbShot();
    void UpdateDashHop();

public:
    // ---- Skill-card, spell-card, system-card and story actions
    // (TulvaCards.cpp) ----
    // The card and story actions built; the decision starts no other.
    static bool BuiltCardAction(int32_t action);

private:
    bool StartCardAction();
    bool UpdateCardAction();
};

// The character factory's constructor of Tulva.
Character* CreateTulva(const PlayerSetup& setup);
