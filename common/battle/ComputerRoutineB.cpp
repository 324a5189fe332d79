// The second shared computer opponent: the first one's design with its own
// follow-ups, more special commands and card rules, and distance bands with
// a middle gap in which no plan is chosen. Every rule is a row; see
// ComputerControl.h for how a row reads.
#include "common/battle/ComputerRoutines.h"

// The routine's rows, apart from the other shared routine's like-named ones.
namespace routine_b {
namespace {

using namespace computer;

constexpr uint16_t kOg = kOpponentGrounded;

// clang-format off
// Follow-ups: roll range and condition -> press.
constexpr Rule k300[] = {
    Do(In(10, 90), Press(1, 0, 0)),
    Do(In(91, 95), Press(1, kF, 1)),
    Do(In(96, 100), Press(1, kF, 0)),
};
constexpr Rule k301[] = {
    Do(In(30, 35), Press(1, kF, 0)),
    Do(In(36, 65), Press(1, kF, 1)),
    Do(In(66, 80) & SGe(400), Press(2, 0, 0)),
    Do(In(80, 95) & SGe(400) & Is(kOg), Press(2, 0, 1)),
};
constexpr Rule k302[] = {
    Do(In(0, 25) & Is(kBonus5Clear | kNotContact1) & SGe(200) & DxLt(200), Special(kSpecial623B)),
    Do(In(25, 50) & SGe(400), Special(kSpecial236B)),
    Do(In(50, 75) & SGe(400), Special(kSpecial214B)),
    Do(In(75, 85) & SGe(400), Special(kSpecial2N2B)),
    Do(In(95, 100) & Front(205, 206, 207, 211), UseCard()),
};
constexpr Rule k303[] = {
    Do(In(30, 35), Press(1, kF, 0)),
    Do(In(36, 60), Press(1, kF, 1)),
    Do(In(65, 75) & SGe(400), Press(2, 0, 0)),
    Do(In(75, 95) & SGe(400) & Is(kOg), Press(2, 0, 1)),
    Do(In(95, 100) & Front(205) & Is(kContact1), UseCard()),
};
constexpr Rule k304[] = {
    Do(In(30, 55) & SGe(400), Press(2, 0, 0)),
    Do(In(55, 65) & SGe(400) & Is(kOg), Press(2, 0, 1)),
    Do(In(65, 75) & SGe(400), Special(kSpecial236B)),
    Do(In(75, 80) & SGe(400), Special(kSpecial214B)),
    Do(In(80, 85) & SGe(400), Special(kSpecial2N2B)),
    Do(In(95, 100) & Front(205, 206, 208, 211), UseCard()),
};
// The close rising attack comes first, whatever the ranges below.
constexpr Rule k305[] = {
    Do(In(30, 65) & Is(kContact1) & DxLt(90) & SGe(400), Special(kSpecial623C)),
    Do(In(65, 75) & SGe(400), Special(kSpecial236B)),
    Do(In(75, 80) & SGe(400), Special(kSpecial214B)),
    Do(In(85, 100) & Front(205, 206, 208, 211), UseCard()),
};
constexpr Rule k306[] = {
    Do(In(0, 15) & Is(kOpponentHigher), Hold1(kF, 0)),
    Do(In(15, 25) & SGe(300), Press(2, 0, Aim(29))),
    Do(In(25, 30) & SGe(400), Special(kSpecial236B)),
    Do(In(30, 40) & SGe(400), Special(kSpecial214B)),
    Do(In(40, 45) & SGe(300), Press(3, 0, Aim(49))),
    Do(In(95, 100) & Front(205) & Is(kContact1), UseCard()),
};
constexpr Rule k307[] = {
    Do(In(0, 15) & SGe(300), Press(2, 0, Aim(29))),
    Do(In(15, 40) & SGe(400), Press(3, kF, 0)),
    Do(In(40, 50) & SGe(400), Special(kSpecial236B)),
    Do(In(50, 65) & SGe(400), Special(kSpecial214B)),
    Do(In(95, 100) & Front(205) & Is(kContact1), UseCard()),
};
constexpr Rule k308[] = {
    Do(In(0, 35) & SGe(500), Press(2, 0, Aim(19))),
    Do(In(35, 45) & SGe(600), Special(kSpecial2N2B)),
};
constexpr Rule k320[] = {Do(In(0, 90), Press(1, 0, 0))};
constexpr Rule k321[] = {
    Do(In(0, 50), Press(1, 0, 0)),
    Do(In(51, 55), Press(1, kF, 0)),
    Do(In(56, 70), Press(1, kF, 1)),
    Do(In(71, 75) & SGe(800), Press(3, 0, 0)),
    Do(In(75, 80) & SGe(600), Press(1, 0, 0)),
    Do(In(80, 85) & SGe(400) & Is(kOg), Press(1, 0, 1)),
};
constexpr Rule k322[] = {
    Do(In(50, 75) & SGe(600), Special(kSpecial236B)),
    Do(In(75, 85) & SGe(400) & Is(kNotContact1), Special(kSpecial214B)),
    Do(In(95, 100) & Front(200, 202, 205, 206, 208, 211), UseCard()),
};
constexpr Rule k400[] = {
    Do(In(0, 10) & SGe(400), Press(3, 0, 0)),
    Do(In(10, 15) & SGe(600), Press(3, 0, 1)),
    Do(In(15, 20) & SGe(600), Press(3, kF, 0)),
    Do(In(25, 35) & SGe(400), Special(kSpecial236B)),
    Do(In(95, 100) & Front(200, 205, 208, 211), UseCard()),
};
constexpr Rule k402[] = {
    Do(In(0, 10) & SGe(400), Press(3, 0, 0)),
    Do(In(10, 15) & SGe(600), Press(3, 0, 1)),
    Do(In(15, 20) & SGe(600), Press(3, kF, 0)),
    Do(In(20, 30) & SGe(400), Special(kSpecial236B)),
    Do(In(30, 35) & SGe(600), Special(kSpecial214B)),
    Do(In(35, 40) & SGe(600), Special(kSpecial2N2B)),
};
constexpr Rule k404[] = {
    Do(In(0, 15) & SGe(400), Press(3, 0, 1)),
    Do(In(15, 25) & SGe(400) & DyLt(150), Special(kSpecial236B)),
    Do(In(30, 35) & SGe(600) & DyLt(100), Special(kSpecial214B)),
    Do(In(35, 50) & SGe(800) & DyGt(100) & Is(kOpponentBelow50), Special(kSpecial2N2B)),
};
constexpr Rule k410[] = {
    Do(In(15, 25) & SGe(400) & DyLt(150), Special(kSpecial236B)),
    Do(In(30, 35) & SGe(600) & DyLt(100), Special(kSpecial214B)),
    Do(In(35, 50) & SGe(800) & DyGt(100) & Is(kOpponentBelow50), Special(kSpecial2N2B)),
    Do(In(95, 100) & Front(200, 205, 208, 211), UseCard()),
};
constexpr Rule k414[] = {
    Do(In(15, 25) & SGe(400) & DyLt(150), Special(kSpecial236B)),
    Do(In(30, 35) & SGe(600) & DyLt(100), Special(kSpecial214B)),
    Do(In(95, 100) & Front(207), UseCard()),
};
constexpr Rule k416[] = {
    Do(In(20, 25) & SGe(600) & Is(kOpponentBelow50), Special(kSpecial2N2B)),
    Do(In(95, 100) & Front(207), UseCard()),
};
constexpr FollowUpRows kFollowUps[] = {
    {{300}, k300}, {{301}, k301}, {{302}, k302}, {{303}, k303}, {{304}, k304},
    {{305}, k305}, {{306}, k306}, {{307}, k307}, {{308}, k308}, {{320}, k320},
    {{321}, k321}, {{322}, k322}, {{400, 401}, k400}, {{402}, k402},
    {{404, 405, 406}, k404}, {{410, 411}, k410}, {{414}, k414}, {{416}, k416},
};
// The forward dash, once its roll allows.
constexpr Rule kDash[] = {
    Do(DxLt(220), Odds{85}, DyLt(50), Press(1, kF, kKeep)),
    Do(DxGe(200) & DxLe(500) & DyLt(80), Odds{50}, {}, Press(2, kF, kKeep)),
    Do(DxLe(350) & DyLt(150), Odds{50}, {}, Press(3, kF, kKeep)),
};

// Immediate reactions: conditions, chance, conditions -> press; "Also" rows
// run each in turn, a later one overriding the stick.
constexpr Rule kGroundUnderAir[] = {
    Do(Is(kHand) & DxGt(200), Odds{5}, DyLt(200) & Front(200), UseCard()),
    Do(Is(kHand) & DxGt(100), Odds{10}, DyGt(50) & Front(201), UseCard()),
    Do(Is(kHand) & DxLt(150) & DyLt(600), Odds{5}, Front(206), UseCard()),
    Do(Is(kHand) & DxLt(150), Odds{2}, Front(207), UseCard()),
    Do(Is(kHand) & DxGt(150) & DyLt(200), Odds{5}, Front(208), UseCard()),
    Do(Is(kHand) & DxGt(150) & DyLt(200), Odds{5}, Front(211), UseCard()),
    Do(DxLe(90) & DyLt(80), Odds{5}, Is(kBonus5Clear), Special(kSpecial421B)),
    Do(DxLe(300) & DyGt(100) & DyLt(500), Odds{5}, Is(kBonus5Clear), Special(kSpecial421C)),
    Do({}, Odds{75}, DxGt(120) & DxLt(350) & DyLt(100), DashAttack()),
    Do(Is(kSpiritGate) & DxLe(150) & DyLt(200), Odds{6}, {}, Press(3, 0, 1)),
    Do(Is(kSpiritGate) & DxGt(280) & DyGt(200), Odds{10}, SGe(600), Press(2, kF, 0)),
    Do(Is(kSpiritGate) & DxGt(280) & DyLt(200), Odds{10}, SGe(600), Press(2, 0, 0)),
};
constexpr Rule kBothGround[] = {
    Do(DxLe(90), Odds{75}, {}, Press(1, 0, 0)),
    Do(DxLe(90), Odds{10}, Is(kBonus7Clear) & SLe(800), Special(kSpecial421B)),
    Do(DxLe(90) & Is(kHand), Odds{10}, Front(206), UseCard()),
    Do({}, Odds{50}, DxGt(120) & DxLt(250), DashAttack()),
    Do({}, Odds{50}, DxGt(250) & DxLt(400), DashAttack()),
    Do({}, Odds{50}, DxGt(200) & DxLt(300), DashAttack()),
    Do(Is(kHand) & DxGt(200), Odds{5}, Front(200), UseCard()),
    Do(Is(kHand) & DxGt(100), Odds{5}, Front(201), UseCard()),
    Do(Is(kHand) & DxLt(700), Odds{3}, Front(205), UseCard()),
    Do(Is(kHand) & DxLt(150), Odds{2}, Front(207), UseCard()),
    Do(Is(kHand) & DxGt(150) & DyLt(200), Odds{5}, Front(208), UseCard()),
    Do(Is(kHand) & DxGt(150) & DyLt(200), Odds{5}, Front(211), UseCard()),
    Do(DxLe(150), Odds{50}, {}, Press(1, 0, 0)),
    Do(DxGe(90) & DxLe(200), Odds{70}, {}, Press(1, kF, 1)),
    Do(DxGe(60) & DxLe(180), Odds{51}, {}, Press(1, 0, 1)),
    Do(DxGt(180) & DxLt(520), Odds{11}, SGe(400), Special(kSpecial214B)),
    Do(DxGt(180) & DxLt(520), Odds{11}, SGe(400), Special(kSpecial214C)),
    Do(Is(kSpiritGate) & DxGe(120), Odds{6}, {}, Press(2, 0, 1)),
    Do(Is(kSpiritGate) & DxGe(180), Odds{11}, {}, Press(2, 0, 0)),
    Do(Is(kSpiritGate) & DxGe(240), Odds{6}, {}, Press(3, 0, 0)),
    Do(Is(kSpiritGate) & DxGe(180) & DxLe(300), Odds{6}, {}, Press(3, 0, 1)),
    Do(Is(kSpiritGate) & DxGe(400), Odds{6}, {}, Press(3, kF, 0)),
};
constexpr Rule kAirCards[] = {
    Do(Is(kHand) & DxLt(150), Odds{2}, Front(207), UseCard()),
    Do(Is(kHand) & DxGt(150) & DyLt(150), Odds{5}, Front(208), UseCard()),
    Do(Is(kHand) & DxGt(150) & DyLt(150), Odds{5}, Front(211), UseCard()),
};
constexpr Rule kBothAir[] = {
    Do({}, Rules(kAirCards)),
    Do(DxGt(180) & DxLt(520) & DyLt(50), Odds{6}, SGe(600), Special(kSpecial214B)),
    Do(DxGt(50) & DxLt(200) & DyGt(150), Odds{6}, SGe(600), Special(kSpecial2N2B)),
    Do(Test(JabReach), Odds{50}, {}, Press(1, 0, 0)),
    Do(Test(LowJabReachBothAir), Odds{75}, {}, Press(1, 0, 1)),
    Do(DxGe(90) & DxLe(210) & DyLt(80), Odds{75}, {}, Press(1, kF, 0)),
    Also(Test(Press2Reach), Odds{50}, {}, Press(2, 0, Aim(29))),
    Also(DxGt(250) & DyLt(200), Odds{20}, {}, Press(3, 0, 0)),
    Also(DxLt(300) & DyGt(200) & Is(kOpponentLower), Odds{25}, {}, Press(3, 0, 0)),
};
constexpr Rule kAirOverGround[] = {
    Do({}, Rules(kAirCards)),
    Do(DxGt(180) & DxLt(520) & DyLt(50), Odds{6}, SGe(600), Special(kSpecial214B)),
    Do(DxGt(150) & DxLt(200) & DyGt(150), Odds{6}, SGe(600), Special(kSpecial2N2B)),
    Do(Test(JabReach), Odds{50}, {}, Press(1, 0, 0)),
    Do(Test(LowJabReachOverGround), Odds{75}, {}, Press(1, 0, 1)),
    Also(Is(kSpiritGate) & Test(Press2Reach), Odds{50}, {}, Press(2, 0, Aim(29))),
    Also(Is(kSpiritGate) & DxGt(250) & DyLt(200), Odds{20}, {}, Press(3, 0, 0)),
    Also(Is(kSpiritGate) & DxLt(300) & DyGt(200) & Is(kOpponentLower), Odds{25}, {}, Press(3, 0, 1)),
};

// The third band on the ground walks forward on a narrower range.
constexpr PlanRow kGG3[] = {
    {0, 2, kAlways, 0, kPlanJumpUp}, {3, 5, kAlways, 0, kPlanHighJumpUp},
    {6, 8, kAlways, 0, kPlanJumpRight}, {9, 11, kAlways, 0, kPlanHighJumpBack},
    {12, 15, kAlways, 0, kPlanJumpForward}, {16, 18, kAlways, 0, kPlanHighJumpForward},
    {20, 29, kW, 0, kPlanJumpForward}, {30, 39, kW, 0, kPlanHighJumpForward},
    {40, 44, kAlways, 0, kWF, 10, 30}, {45, 79, kAlways, 0, kDR, 0, 30},
    {80, 84, kAlways, 0, kWB, 10, 30}, {85, 99, kAlways, 0, kDL, 0, 30}};
constexpr PlanTable kGroundGround3 = {kGG3, 10};
// Per height pair: the end of the first and second bands; the gap runs from
// the second band's end to 300.
constexpr int16_t kBandEnds[4][2] = {{80, 150}, {90, 180}, {120, 240}, {100, 240}};
// clang-format on
constexpr ReactionRows kReactions = {kBothAir, kAirOverGround, kGroundUnderAir, kBothGround};

const PlanTable* TableForB(const Situation& k) {
    const int pair = k.grounded ? (k.opponentGrounded ? 0 : 1) : (k.opponentGrounded ? 2 : 3);
    const int32_t dx = k.dx;
    int band;
    if (dx <= kBandEnds[pair][0])
        band = 0;
    else if (dx <= kBandEnds[pair][1])
        band = 1;
    else if (dx < 300)
        return nullptr;
    else if (dx < 520)
        band = 2;
    else
        band = 3;
    return pair == 0 && band == 2 ? &kGroundGround3 : &kPlansA[pair][band];
}

}  // namespace
}  // namespace routine_b

namespace computer {

constexpr RoutineRows kRoutineB = {routine_b::kFollowUps, routine_b::kDash, routine_b::kReactions,
                                   &routine_b::TableForB};

}  // namespace computer
