// The first shared computer opponent: follow-up presses keyed by the running
// attack, immediate reactions by the heights, then the plan. Every rule is a
// row; see ComputerControl.h for how a row reads.
#include "common/battle/ComputerRoutines.h"

// The routine's rows, apart from the other shared routine's like-named ones.
namespace routine_a {
namespace {

using namespace computer;

constexpr uint16_t kOg = kOpponentGrounded;

bool FacingNearWall(const Situation& k) {
    const float x = k.selfX;
    return (k.F == 1 && x > 860.0f) || (k.F == -1 && x < 400.0f);
}

bool RisingCommands(const Situation& k) { return k.risingCommands; }

// clang-format off
// Cards rules K1 and K2: the near-wall combo cards (K1 needs the fighter
// facing a near wall).
constexpr Rule kCardsK1[] = {
    Do(Front(200, 201, 202), UseCard()),
    Do(Front(205, 212) & Test(FacingNearWall) & Is(kContact1), UseCard()),
};
constexpr Rule kCardsK2[] = {
    Do(Front(200, 201, 202), UseCard()),
    Do(Front(205, 212) & Is(kContact1), UseCard()),
};

// Follow-ups: roll range and condition -> press.
constexpr Rule k300[] = {
    Do(In(10, 90), Press(1, 0, 0)),
    Do(In(91, 100), Press(1, kF, 1)),
};
constexpr Rule k301[] = {
    Do(In(20, 65), Press(1, kF, 0)),
    Do(In(65, 85) & SGe(400), Press(2, 0, 0)),
    Do(In(85, 95) & SGe(400) & Is(kOg), Press(2, 0, 1)),
};
// 302 and 304 differ only in their cards rule.
constexpr Rule k302Presses[] = {
    Do(In(0, 30) & SGe(300), Press(2, 0, 0)),
    Do(In(30, 50) & SGe(400), Press(3, 0, 0)),
    Do(In(50, 60) & SGe(400), Press(3, 0, 1)),
    Do(In(60, 65) & SGe(200) & Is(kOg), Press(2, 0, 1)),
    Do(In(65, 75) & SGe(400), Special(kSpecial236B)),
    Do(In(75, 85) & SGe(400) & Is(kNotContact1), Special(kSpecial214B)),
};
constexpr Rule k302[] = {Do({}, Rules(k302Presses)), Do(In(95, 100), Rules(kCardsK1))};
constexpr Rule k304[] = {Do({}, Rules(k302Presses)), Do(In(95, 100), Rules(kCardsK2))};
constexpr Rule k303[] = {
    Do(In(0, 30) & DxLt(80), Press(1, 0, 1)),
    Do(In(30, 50), Press(1, kF, 0)),
    Do(In(50, 75), Press(1, kF, 1)),
};
constexpr Rule k305[] = {Do(In(65, 75) & SGe(400), Special(kSpecial236B))};
constexpr Rule k306[] = {
    Do(In(0, 15) & Is(kOpponentHigher), Hold1(kF, 0)),
    Do(In(15, 25) & SGe(300), Press(2, 0, Aim(29))),
    Do(In(25, 30) & SGe(400), Special(kSpecial236B)),
    Do(In(30, 35) & SGe(400) & DyLt(80), Special(kSpecial214B)),
    Do(In(35, 40) & SGe(400) & DyGt(100) & Is(kOpponentLower), Special(kSpecial214C)),
};
constexpr Rule k307[] = {
    Do(In(0, 30) & SGe(300), Press(2, 0, Aim(29))),
    Do(In(30, 40) & SGe(300), Press(3, 0, Aim(29))),
    Do(In(40, 45) & SGe(400), Special(kSpecial236B)),
    Do(In(45, 55) & SGe(400) & Is(kContact1), Special(kSpecial214B)),
    Do(In(95, 100) & Front(211, 212) & Is(kContact1), UseCard()),
};
constexpr Rule k308[] = {
    Do(In(0, 25) & SGe(300), Press(2, 0, Aim(19))),
    Do(In(25, 35) & SGe(300), Press(3, 0, 1)),
    Do(In(95, 100) & Front(211) & Is(kContact1), UseCard()),
};
constexpr Rule k320[] = {Do(In(0, 90), Press(1, 0, 0))};
constexpr Rule k321[] = {
    Do(In(0, 50), Press(1, 0, 0)),
    Do(In(50, 65), Press(1, kF, 0)),
    Do(In(65, 80), Press(1, kF, 1)),
    Do(In(80, 90) & SGe(400), Press(1, 0, 0)),
    Do(In(90, 95) & SGe(400) & Is(kOg), Press(1, 0, 1)),
};
constexpr Rule k322[] = {
    Do(In(50, 75) & SGe(400), Special(kSpecial236B)),
    Do(In(75, 85) & SGe(400) & Is(kNotContact1), Special(kSpecial214B)),
    Do(In(95, 100), Rules(kCardsK1)),
};
constexpr Rule k400[] = {
    Do(In(0, 10) & SGe(400), Press(3, 0, 1)),
    Do(In(10, 20) & SGe(400), Special(kSpecial236B)),
    Do(In(95, 100) & Front(202, 205, 211), UseCard()),
};
constexpr Rule k402[] = {
    Do(In(0, 10) & SGe(400), Press(3, 0, 0)),
    Do(In(10, 20) & SGe(400), Press(3, 0, 1)),
    Do(In(20, 30) & SGe(400) & DxLt(450) & DyLt(100), Press(3, kF, 0)),
    Do(In(30, 45) & SGe(400), Special(kSpecial236B)),
};
constexpr Rule k404[] = {
    Do(In(0, 10) & SGe(400) & DxLt(500) & DyLt(100), Press(3, kF, 0)),
    Do(In(10, 20) & SGe(400) & DyLt(100) & Is(kOpponentLower), Press(3, 0, 1)),
    Do(In(20, 30) & SGe(400), Press(3, 0, 0)),
    Do(In(30, 40) & SGe(400) & DyGt(100) & Is(kOpponentLower), Special(kSpecial236B)),
    Do(In(95, 100) & Front(211), UseCard()),
};
constexpr Rule k410[] = {
    Do(In(50, 75) & SGe(400), Special(kSpecial236B)),
    Do(In(75, 80) & SGe(400) & Is(kNotContact1), Special(kSpecial214B)),
    Do(In(95, 100) & Front(200, 201, 202, 205), UseCard()),
    Do(In(95, 100) & Front(212), Rules(kCardsK1)),
};
constexpr Rule k414[] = {
    Do(In(40, 45) & SGe(400), Special(kSpecial236B)),
    Do(In(45, 55) & SGe(400) & Is(kContact1), Special(kSpecial214B)),
    Do(In(95, 100) & Front(211), UseCard()),
    Do(In(95, 100) & Front(212) & DyLt(150), UseCard()),
};
constexpr FollowUpRows kFollowUps[] = {
    {{300}, k300}, {{301}, k301}, {{302}, k302}, {{303}, k303}, {{304}, k304},
    {{305}, k305}, {{306}, k306}, {{307}, k307}, {{308}, k308}, {{320}, k320},
    {{321}, k321}, {{322}, k322}, {{400, 401}, k400}, {{402}, k402},
    {{404, 405, 406}, k404}, {{410, 412}, k410}, {{414, 415, 416}, k414},
};
// The forward dash, once its roll allows.
constexpr Rule kDash[] = {
    Do(DxLt(220), Odds{85}, DyLt(50), Press(1, kF, kKeep)),
    Do(DxGe(150) & DxLe(300) & DyLt(50), Odds{50}, {}, Press(2, kF, kKeep)),
    Do(DxGe(250) & DxLe(300) & DyGt(50) & DyLt(150), Odds{50}, {}, Press(3, kF, kKeep)),
};

// Cards rule K6: each entry draws whenever its distances hold, before the
// card is looked at.
constexpr Rule kCardsK6[] = {
    Do(Is(kHand) & DxLt(300), OddsAtMost(4), Front(200), UseCard()),
    Do(Is(kHand) & DxLt(150), Odds{5}, Front(201), UseCard()),
    Do(Is(kHand) & DxGt(200), Odds{3}, Front(202), UseCard()),
    Do(Is(kHand) & DxGt(150) & DyLt(150), Odds{5}, Front(205), UseCard()),
    Do(Is(kHand) & DxLt(150), Odds{2}, Front(211), UseCard()),
    Do(Is(kHand) & DxGt(150) & DyLt(200), Odds{5}, Front(212), UseCard()),
};
constexpr Rule kAirCards[] = {
    Do(Is(kHand) & DxLt(150), Odds{2}, Front(211), UseCard()),
    Do(Is(kHand) & DxGt(150) & DyLt(200), Odds{5}, Front(212), UseCard()),
};

// Immediate reactions: conditions, chance, conditions -> press; "Also" rows
// run each in turn, a later one overriding the stick.
constexpr Rule kBothAir[] = {
    Do({}, Rules(kAirCards)),
    Do(Test(JabReach), Odds{50}, {}, Press(1, 0, 0)),
    Do(DxLe(180) & Is(kOpponentLower) & DyGt(60), Odds{75}, {}, Press(1, 0, 1)),
    Do(DxGe(90) & DxLe(280) & DyLt(100) & Is(kOpponentHigher), Odds{75}, {}, Press(1, kF, 0)),
    Also(Test(Press2Reach), Odds{50}, {}, Press(2, 0, Aim(29))),
    Also(DxGt(250) & DyLt(200), Odds{20}, {}, Press(3, 0, 0)),
    Also(DxGt(150) & DxLt(500) & DyLt(100), Odds{20}, {}, Press(3, kF, 0)),
    Also(DxLt(300) & DyGt(200) & Is(kOpponentLower), Odds{25}, {}, Press(3, 0, 0)),
};
constexpr Rule kAirOverGround[] = {
    Do({}, Rules(kAirCards)),
    Do(DxGt(90) & DxLt(450), OddsAtMost(5), SGe(600), Special(kSpecial214C)),
    Do(DxLt(450) & Is(kOpponentLower), OddsAtMost(7), SGe(800), Special(kSpecial236B)),
    Do(Test(JabReach), Odds{50}, {}, Press(1, 0, 0)),
    Do(DxLe(180) & Is(kOpponentLower), Odds{75}, {}, Press(1, 0, 1)),
    Also(Is(kSpiritGate) & Test(Press2Reach), Odds{50}, {}, Press(2, 0, Aim(29))),
    Also(Is(kSpiritGate) & DxGt(250) & DyLt(200), Odds{20}, {}, Press(3, 0, 0)),
    Also(Is(kSpiritGate) & DxLt(300) & DyGt(200) & Is(kOpponentLower), Odds{25}, {}, Press(3, 0, 1)),
};
constexpr Rule kGroundUnderAir[] = {
    Do(DxGt(240) & DxLt(520) & DyLt(250), OddsAtMost(2), SGe(600), Special(kSpecial214C)),
    Do(DxGt(320) & Test(RisingCommands), OddsAtMost(2), SGe(400), Special(kSpecial623B)),
    Do({}, Rules(kCardsK6)),
    Do({}, Odds{75}, DxGt(120) & DxLt(200) & DyLt(75), DashAttack()),
    Do(Is(kSpiritGate), OddsAtMost(9), SGe(600) & DyLt(200) & DxLt(450), Press(3, 0, 0)),
    Do(Is(kSpiritGate), Odds{10}, SGe(600) & DyLt(200) & DxLt(450), Press(2, kF, 0)),
};
constexpr Rule kBothGround[] = {
    Do(DxLe(90), Odds{70}, {}, Press(1, 0, 0)),
    Do(DxLe(90), Odds{70}, {}, Press(1, 0, 1)),
    Do({}, Odds{75}, DxGt(120) & DxLt(350), DashAttack()),
    Do({}, Rules(kCardsK6)),
    Do(DxGe(90) & DxLe(180), Odds{50}, {}, Press(1, 0, 0)),
    Do(DxGe(120) & DxLe(180), Odds{51}, {}, Press(1, kF, 1)),
    Do(DxGe(90) & DxLe(250), Odds{51}, {}, Press(1, kF, 0)),
    Do(DxGt(350) & DxLt(640), Odds{6}, SGe(400), Special(kSpecial214B)),
    Do(DxGt(90), Odds{16}, SGe(400), Special(kSpecial236B)),
    Do(DxGt(320) & Test(RisingCommands), OddsAtMost(20), SGe(400), Special(kSpecial623C)),
    Do(Is(kSpiritGate) & DxGe(120), Odds{6}, {}, Press(2, 0, 1)),
    Do(Is(kSpiritGate) & DxGe(180), Odds{11}, {}, Press(2, 0, 0)),
    Do(Is(kSpiritGate) & DxGe(180) & DxLt(240), Odds{6}, {}, Press(3, 0, 1)),
    Do(Is(kSpiritGate) & DxGe(240), Odds{6}, {}, Press(3, 0, 0)),
    Do(Is(kSpiritGate) & DxGe(180) & DxLe(600), Odds{6}, {}, Press(3, kF, 0)),
};
// clang-format on
constexpr ReactionRows kReactions = {kBothAir, kAirOverGround, kGroundUnderAir, kBothGround};

const PlanTable* TableForA(const Situation& k) {
    const int pair = k.grounded ? (k.opponentGrounded ? 0 : 1) : (k.opponentGrounded ? 2 : 3);
    return &kPlansA[pair][BandA(k.dx)];
}

}  // namespace
}  // namespace routine_a

namespace computer {

constexpr RoutineRows kRoutineA = {routine_a::kFollowUps, routine_a::kDash, routine_a::kReactions,
                                   &routine_a::TableForA};

}  // namespace computer
