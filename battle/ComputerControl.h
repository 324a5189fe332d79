// What the two shared computer-opponent routines have in common: the view of
// the situation (distances, heights, facing, wall), the ways of pressing,
// the per-frame prologue, the plans and the plan choice rows. Every random
// draw goes to the match generator in the order the rules are written.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "battle/CharacterEx.h"

namespace computer {

// Stick axis left as it is.
constexpr int32_t kKeep = 99;

// One RandomInt (1000) draw; passes below k, or at or below k.
bool Chance(int32_t k);
bool ChanceAtMost(int32_t k);
// The follow-up roll's upkeep while an attack runs: cleared without contact,
// drawn once (RandomInt (100)) when the attack connects.
void KeepFollowUpRoll(int32_t contactState, int16_t& roll);
// The forward dash's roll, drawn once per dash (100 without a draw up close);
// true at 50 or more.
bool DashFollowUpRoll(int32_t dx, int16_t& roll);

// Special-command bits the routines set.
enum : uint32_t {
    kSpecial236B = 0x2,
    kSpecial214B = 0x20,
    kSpecial214C = 0x40,
    kSpecial623B = 0x200,
    kSpecial623C = 0x400,
    kSpecial421B = 0x2000,
    kSpecial421C = 0x4000,
    kSpecial2N2B = 0x20000000,
};

// Plans.
enum : int16_t {
    kPlanNone = 0,
    kPlanWalkRight = 1,
    kPlanWalkLeft = 2,
    kPlanJumpForward = 3,
    kPlanJumpUp = 4,
    kPlanJumpRight = 5,
    kPlanHighJumpForward = 6,
    kPlanHighJumpUp = 7,
    kPlanHighJumpBack = 8,
    kPlanDashForward = 9,
    kPlanDashBack = 10,
    kPlanFirstFlight = 11,
    kPlanLastFlight = 18,
    kPlanDashAttack = 100,
};

// The plan choice rows: heights (own, opponent) and distance band.
enum class Row {
    GroundGround1,
    GroundGround2,
    GroundGround3,
    GroundGround4,
    GroundAir1,
    GroundAir2,
    GroundAir3,
    GroundAir4,
    AirGround1,
    AirGround2,
    AirGround3,
    AirGround4,
    AirAir1,
    AirAir2,
    AirAir3,
    AirAir4,
    GroundGroundB3,  // the second routine's third band on the ground
};

class Controller {
public:
    explicit Controller(CharacterEx& self) : c_(self) {}

    // Step 1: clears the inputs, counts the plan timer down, handles a hit
    // reaction, draws the frame roll. False when nothing more happens this
    // frame (no opponent, or the opponent is down to 0 health).
    bool Prologue();
    // The situation, valid after a true Prologue.
    int32_t dx = 0, dy = 0;
    int32_t F = 1;
    bool grounded = false, opponentGrounded = false;
    bool higher = false, lower = false;  // the opponent's height against ours
    bool facingOpponent = false, wallBehind = false;
    int32_t S = 0;  // spirit
    int32_t action = 0, opponentAction = 0;

    bool In(int32_t lo, int32_t hi) const {
        return c_.cpuFollowUpRoll >= lo && c_.cpuFollowUpRoll <= hi;
    }
    static bool Chance(int32_t k) { return computer::Chance(k); }
    static bool ChanceAtMost(int32_t k) { return computer::ChanceAtMost(k); }
    void Press(int n, int32_t h, int32_t v);
    // Button counter 1 = 1 with the stick: a press the decisions take as
    // fresh without the doubled counter.
    void Hold1(int32_t h, int32_t v) {
        c_.buttons[0] = 1;
        c_.stickX = h;
        c_.stickY = v;
    }
    void Special(uint32_t bits) { c_.specialCommandBits |= bits; }
    void UseCard() { c_.buttons[5] = 2; }
    bool HasCard() const { return c_.handCount > 0 && !c_.hand.empty(); }
    // The front card's id; -1 with an empty hand.
    int32_t FrontCard() const { return HasCard() ? c_.hand.front().id : -1; }
    bool FrontIs(std::initializer_list<int32_t> ids) const;
    // Uses the front card when pass holds and it is id; the caller draws for
    // pass before the card is looked at.
    bool UseCardIf(bool pass, int32_t id) {
        if (!pass || FrontCard() != id) return false;
        UseCard();
        return true;
    }
    // 1 when the opponent lies more than a degrees below, else 0.
    int32_t Aim(int32_t a) const;
    int32_t Contact() const { return c_.contactState; }
    const CharacterEx& self() const { return c_; }
    int32_t Bonus(int i) const { return c_.bonusTable[i]; }
    float SpeedX() const { return c_.speedX; }
    float SpeedY() const { return c_.speedY; }

    // Step 2's roll upkeep for an attack in the table (not the dash).
    void KeepFollowUpRoll();
    // The forward dash's roll, once per dash; true when its rules may apply
    // (facing the opponent with a roll of 50 or more).
    bool DashFollowUpReady();
    // Entry test of the immediate reactions.
    bool ReactionsAllowed() const;
    // The dash attack plan with its 10 + RandomInt (20) timer.
    void StartDashAttack();
    // Shared rules of the air blocks: press 1 (0, 0) at close range.
    bool AirCloseJab();

    // Steps 4 and 5; rowFor maps the situation to a plan-choice row, or
    // returns false in a band where nothing is chosen.
    using RowFor = bool (*)(const Controller&, Row*);
    void RunPlan(RowFor rowFor);

private:
    void EndPlan();
    void ChoosePlan(RowFor rowFor);
    void ApplyRow(Row row, int32_t p);
    void Set(int16_t plan, int32_t base, uint32_t n);
    void SetNoTimer(int16_t plan) { c_.cpuPlan = plan; }
    void Rest(uint32_t n);
    int16_t WalkForward() const { return F == 1 ? kPlanWalkRight : kPlanWalkLeft; }
    int16_t WalkBack() const { return F == 1 ? kPlanWalkLeft : kPlanWalkRight; }
    int16_t DashRight() const { return F == 1 ? kPlanDashForward : kPlanDashBack; }
    int16_t DashLeft() const { return F == 1 ? kPlanDashBack : kPlanDashForward; }
    bool RoomBehind() const { return !wallBehind; }
    void DashToward(int32_t dir);

    CharacterEx& c_;
};

// The first routine's distance bands 0..3: <= 90, 90 < dx <= 240,
// 240 < dx < 520, >= 520.
int BandA(int32_t dx);
bool RowForA(const Controller& k, Row* row);

}  // namespace computer
