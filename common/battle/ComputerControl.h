// What the computer opponents have in common: the view of the situation
// (distances, heights, facing, wall), the per-frame prologue, the plans, and
// the row tables their rules are written in with the code that walks them.
// The two shared routines are nothing but tables; a fighter with a routine of
// its own walks its own tables with the same Controller. Every random draw
// goes to the match generator in the order the rows are written.
//
// Both games' fighters run these bodies: the controller is a template on the
// fighter layout, and each game says through ComputerLayout where its layout
// keeps the opponent, the special-command word and the skill levels. The
// rows, plan tables and situation do not depend on the layout.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>

namespace computer {

// The words the shared routines keep on a fighter: the follow-up roll, the
// plan, its timer, the plan roll and the frame roll.
struct RoutineWords {
    int16_t &roll, &plan, &timer, &planRoll, &frameRoll;
};

// Specialised by each game for its fighter layout C:
//   static auto* Opponent(const C&);          the fighter it plays against
//   static uint32_t& SpecialBits(C&);         the special-command word
//   static int32_t SkillLevel(const C&, int); a skill slot's level, 0 unheld
//   static int32_t Bonus(const C&, int);      a bonus table entry
//   static int16_t* Words(C&);                its computer-control words
//   static RoutineWords Routine(C&);          the shared routines' words
template <class C>
struct ComputerLayout;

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

// ---- Plan choice rows ----
// Plans a row names by the facing: walk forward or back, dash toward the
// right or the left side of the screen.
enum : int16_t { kWF = -1, kWB = -2, kDR = -3, kDL = -4 };
// Conditions of a plan row, all of which must hold: the wall behind (W) or
// room behind (N), the opponent higher or lower, dy above, at least or at
// most the row's distance.
enum : uint8_t {
    kAlways = 0,
    kW = 0x1,
    kN = 0x2,
    kHigher = 0x4,
    kLower = 0x8,
    kDyGt = 0x10,
    kDyGe = 0x20,
    kDyLe = 0x40,
};
// p range (inclusive), condition, plan, timer base + RandomInt (n). A row
// with neither base nor n keeps the timer as it is (the jumps).
struct PlanRow {
    int16_t lo, hi;
    uint8_t when;
    int16_t dy;  // the distance of kDyGt and kDyGe
    int16_t plan;
    int16_t base = 0, n = 0;
};
// The rows of one height pair and distance band; any p they leave rests
// RandomInt (rest) frames without a plan.
struct PlanTable {
    std::span<const PlanRow> rows;
    int16_t rest;
};
// What the rows look at.
struct PlanView {
    int32_t dy, F;
    bool wallBehind, higher, lower;
};
// The first row holding p and its condition sets the plan (and the timer,
// drawing for it); with none a rest is drawn.
void ApplyPlanTable(const PlanTable& table, int32_t p, const PlanView& v, int16_t& plan,
                    int16_t& timer);
// The first routine's bands 0..3: <= 90, 90 < dx <= 240, 240 < dx < 520,
// >= 520.
int BandA(int32_t dx);
// Its tables by height pair (own, opponent: ground-ground, ground-air,
// air-ground, air-air) and band.
extern const PlanTable kPlansA[4][4];

// ---- Rule rows: follow-ups and immediate reactions ----
// A row reads as the rule does:
//   Do(In(65, 75) & SGe(400), Special(kSpecial236B))
//     roll 65..75 and S >= 400 -> special 0x2;
//   Do(DxLe(90), Odds{70}, {}, Press(1, 0, 0))
//     dx <= 90, then a chance of 70 in 1,000 -> press 1 (0, 0).
// The conditions before the chance decide whether it is drawn at all; those
// after it are looked at only when it passes. The first row that fires ends
// its rows, unless it is an Also row.

// What the rows look at, taken once a frame by Look (nothing the computer
// writes changes it within the frame).
struct Situation {
    int32_t dx = 0, dy = 0;
    int32_t F = 1;
    bool grounded = false, opponentGrounded = false;
    bool higher = false, lower = false;  // the opponent's height against ours
    bool facingOpponent = false, wallBehind = false;
    int32_t S = 0;  // spirit
    int32_t action = 0, opponentAction = 0;
    float selfX = 0.0f;
    float speedX = 0.0f, speedY = 0.0f;
    // The fighter's rising-command flag, on layouts that keep one.
    bool risingCommands = false;
};

// Stick values a press names besides -1, 0 and 1: toward the facing side,
// away from it, and aim v(a) (down when the opponent lies more than a
// degrees below).
constexpr int16_t kF = 2;
constexpr int16_t kBackF = -2;
constexpr int16_t kAimBase = 1000;
constexpr int16_t Aim(int16_t a) { return static_cast<int16_t>(kAimBase + a); }

// Conditions without a draw; all that are set must hold.
enum : uint16_t {
    kOpponentGrounded = 0x1,
    kOpponentHigher = 0x2,
    kOpponentLower = 0x4,
    kContact1 = 0x8,
    kNotContact1 = 0x10,
    kHand = 0x20,              // a card in the hand
    kSpiritGate = 0x40,        // S >= the frame roll
    kBonus5Clear = 0x80,       // bonus table entry 5 = 0
    kBonus7Clear = 0x100,      // bonus table entry 7 = 0
    kOpponentBelow50 = 0x200,  // opponent y < 50
};
struct Need {
    static constexpr int16_t kLow = -32768, kHigh = 32767;
    int16_t rollLo = kLow, rollHi = kHigh;  // the follow-up roll
    int16_t dxLo = kLow, dxHi = kHigh, dyLo = kLow, dyHi = kHigh;
    int16_t spiritLo = kLow, spiritHi = kHigh;
    uint16_t flags = 0;
    std::array<int16_t, 10> cards{};  // the front card is one of these
    uint8_t cardCount = 0;
    // The skill level of card skillCard (0 when not held) within the range.
    int16_t skillCard = 0;
    int8_t skillLo = 0, skillHi = 0;
    bool (*test)(const Situation&) = nullptr;  // anything the fields cannot say
    // Set with test: a constant expression may not compare a function
    // pointer once the undefined-behaviour checks instrument it.
    bool hasTest = false;
};
constexpr Need operator&(Need a, const Need& b) {
    auto up = [](int16_t x, int16_t y) { return x > y ? x : y; };
    auto down = [](int16_t x, int16_t y) { return x < y ? x : y; };
    a.rollLo = up(a.rollLo, b.rollLo), a.rollHi = down(a.rollHi, b.rollHi);
    a.dxLo = up(a.dxLo, b.dxLo), a.dxHi = down(a.dxHi, b.dxHi);
    a.dyLo = up(a.dyLo, b.dyLo), a.dyHi = down(a.dyHi, b.dyHi);
    a.spiritLo = up(a.spiritLo, b.spiritLo), a.spiritHi = down(a.spiritHi, b.spiritHi);
    a.flags |= b.flags;
    if (b.cardCount) a.cards = b.cards, a.cardCount = b.cardCount;
    if (b.skillCard) a.skillCard = b.skillCard, a.skillLo = b.skillLo, a.skillHi = b.skillHi;
    if (b.hasTest) a.test = b.test, a.hasTest = true;
    return a;
}
// Roll range of a follow-up rule (inclusive).
constexpr Need In(int16_t lo, int16_t hi) { return {.rollLo = lo, .rollHi = hi}; }
constexpr Need DxLt(int16_t v) { return {.dxHi = static_cast<int16_t>(v - 1)}; }
constexpr Need DxLe(int16_t v) { return {.dxHi = v}; }
constexpr Need DxGt(int16_t v) { return {.dxLo = static_cast<int16_t>(v + 1)}; }
constexpr Need DxGe(int16_t v) { return {.dxLo = v}; }
constexpr Need DyLt(int16_t v) { return {.dyHi = static_cast<int16_t>(v - 1)}; }
constexpr Need DyGt(int16_t v) { return {.dyLo = static_cast<int16_t>(v + 1)}; }
constexpr Need SGe(int16_t v) { return {.spiritLo = v}; }
constexpr Need SLe(int16_t v) { return {.spiritHi = v}; }
constexpr Need Is(uint16_t flags) { return {.flags = flags}; }
constexpr Need SkillIs(int16_t card, int8_t level) {
    return {.skillCard = card, .skillLo = level, .skillHi = level};
}
constexpr Need SkillGe(int16_t card, int8_t level) {
    return {.skillCard = card, .skillLo = level, .skillHi = 127};
}
constexpr Need Test(bool (*f)(const Situation&)) { return {.test = f, .hasTest = true}; }
template <typename... Ids>
constexpr Need Front(Ids... ids) {
    Need n{.cards = {static_cast<int16_t>(ids)...}, .cardCount = sizeof...(ids)};
    n.flags = kHand;
    return n;
}

struct Rule;
// What a rule does when it fires.
struct Act {
    enum Kind : uint8_t {
        kPress,
        kHold1,
        kSpecial,
        kSpecialAlone,
        kUseCard,
        kDashAttack,
        kRules
    } kind;
    int8_t button = 0;
    int16_t h = 0, v = 0;
    uint32_t bits = 0;
    const Rule* rules = nullptr;
    uint8_t ruleCount = 0;
};
// Press n (h, v): button counter n = 2 and the stick; kKeep leaves an axis.
constexpr Act Press(int8_t n, int16_t h, int16_t v) {
    return {.kind = Act::kPress, .button = n, .h = h, .v = v};
}
// Button counter 1 = 1 with the stick.
constexpr Act Hold1(int16_t h, int16_t v) { return {.kind = Act::kHold1, .h = h, .v = v}; }
constexpr Act Special(uint32_t bits) { return {.kind = Act::kSpecial, .bits = bits}; }
// The special-command bits = bits: a later special in the frame replaces an
// earlier one rather than joining it.
constexpr Act SpecialAlone(uint32_t bits) { return {.kind = Act::kSpecialAlone, .bits = bits}; }
constexpr Act UseCard() { return {.kind = Act::kUseCard}; }
// Plan 100 with its 10 + RandomInt (20) timer.
constexpr Act DashAttack() { return {.kind = Act::kDashAttack}; }

// A chance of k in 1,000: one RandomInt (1000) draw, passing below k (or at
// or below k); 0 draws nothing.
struct Odds {
    int16_t k = 0;
    bool atMost = false;
};
constexpr Odds OddsAtMost(int16_t k) { return {k, true}; }

// One rule: the conditions before the draw, the draw, the conditions after
// it, and what it does. A rule that fires ends its rows unless it is an
// "also" rule (rows that run each in turn, a later one overriding the stick).
struct Rule {
    Need before;
    Odds odds;
    Need after;
    Act act;
    bool ends = true;
};
constexpr Rule Do(const Need& n, const Act& a) { return {n, {}, {}, a}; }
constexpr Rule Do(const Need& before, Odds o, const Need& after, const Act& a) {
    return {before, o, after, a};
}
constexpr Rule Also(const Need& before, Odds o, const Need& after, const Act& a) {
    return {before, o, after, a, false};
}

// Another row set; it ends the caller's rows when one of its own ends them.
template <size_t N>
constexpr Act Rules(const Rule (&rules)[N]) {
    return {.kind = Act::kRules, .rules = rules, .ruleCount = N};
}

// Reaches the air blocks share: the jab's (dx <= 240 moving forward, else
// 120; dy < 250 rising under a higher opponent, else 100), the aimed press
// 2's (dx > 300 with dy < 200, else 120) and the low jab's (dx <= 300
// moving forward, else 180; dy below the first value falling over a lower
// opponent, else the second: 150/100 with both in the air, 200/150 over a
// grounded one).
bool JabReach(const Situation& k);
bool Press2Reach(const Situation& k);
bool LowJabReachBothAir(const Situation& k);
bool LowJabReachOverGround(const Situation& k);

// Follow-up rows keyed by the running attack (up to three ids share rows;
// unused slots are 0).
struct FollowUpRows {
    std::array<int16_t, 3> actions;
    std::span<const Rule> rules;
};
// Immediate reaction rows by the heights.
struct ReactionRows {
    std::span<const Rule> bothAir, airOverGround, groundUnderAir, bothGround;
};

template <class C>
class BasicController : public Situation {
public:
    using Layout = ComputerLayout<C>;

    // On the words of the routine that runs it (RoutineWords, or those a
    // fighter's own routine keeps).
    BasicController(C& self, int16_t& roll, int16_t& plan, int16_t& timer, int16_t& planRoll,
                    int16_t& frameRoll)
        : c_(self),
          roll_(roll),
          plan_(plan),
          timer_(timer),
          planRoll_(planRoll),
          frameRoll_(frameRoll) {}

    // Step 1: clears the inputs, counts the plan timer down, handles a hit
    // reaction, draws the frame roll. False when nothing more happens this
    // frame (no opponent, or the opponent is down to 0 health).
    bool Prologue();
    // The situation (Prologue's last step, for routines with their own
    // prologue); the opponent must be there. Valid after a true Prologue or
    // a Look.
    void Look();

    // Step 2: the rows of the running attack (the forward dash has its own,
    // with draws, once its roll allows).
    void FollowUp(std::span<const FollowUpRows> attacks, std::span<const Rule> dash);
    // Step 3: the block of the heights, while no plan runs.
    void React(const ReactionRows& rows);
    // Steps 4 and 5; tableFor maps the situation to its plan-choice rows, or
    // to none in a band where nothing is chosen.
    using TableFor = const PlanTable* (*)(const Situation&);
    void RunPlan(TableFor tableFor);

    // Walks rows in order; true when a rule that ends them fired.
    bool Run(std::span<const Rule> rules);
    bool Holds(const Need& n) const;
    void Do(const Act& a);

    // What the custom rules use.
    void UseCard() { c_.buttons[5] = 2; }
    bool HasCard() const { return c_.handCount > 0 && !c_.hand.empty(); }
    // The front card's id; -1 with an empty hand.
    int32_t FrontCard() const { return HasCard() ? c_.hand.front().id : -1; }
    bool FrontIs(std::initializer_list<int32_t> ids) const;
    int32_t Contact() const { return c_.contactState; }
    const C& self() const { return c_; }

private:
    void Press(int n, int32_t h, int32_t v);
    // 1 when the opponent lies more than a degrees below, else 0.
    int32_t Aim(int32_t a) const;
    int32_t Stick(int16_t v) const;
    void EndPlan();
    void ChoosePlan(TableFor tableFor);
    void DashToward(int32_t dir);

    C& c_;
    int16_t& roll_;
    int16_t& plan_;
    int16_t& timer_;
    int16_t& planRoll_;
    int16_t& frameRoll_;
};

}  // namespace computer
