// Bexla's computer-opponent rows: the follow-ups keyed by the running attack,
// the forward dash's, the neutral reactions by the heights and the one plan
// table that differs from the first shared routine's.
#include "common/fighters/bexla/BexlaComputer.h"

namespace computer {

namespace {

// The plan-choice rows are the first shared routine's but for this one:
// past a failed W range at 35..50, 50 still walks back.
// clang-format off
constexpr PlanRow kGroundAir2[] = {
    {0, 6, kAlways, 0, kPlanJumpUp},
    {7, 10, kDyGe, 200, kPlanHighJumpUp},
    {11, 18, kAlways, 0, kPlanJumpRight},
    {19, 24, kDyGe, 200, kPlanHighJumpBack},
    {35, 50, kW | kDyGe, 400, kDR, 15, 30},
    {50, 69, kAlways, 0, kWB, 15, 30},
    {70, 74, kAlways, 0, kDL, 0, 30}};
// clang-format on
constexpr PlanTable kGroundAir2Table = {kGroundAir2, 10};

constexpr uint16_t kOg = kOpponentGrounded;

bool FarSide(const Situation& k) {
    const float x = k.selfX;
    return (k.F == 1 && x > 880.0f) || (k.F == -1 && x < 300.0f);
}
bool FarSideWide(const Situation& k) {
    const float x = k.selfX;
    return (k.F == 1 && x > 980.0f) || (k.F == -1 && x < 200.0f);
}

// clang-format off
// Follow-ups: roll range and condition -> press. A special replaces any
// other set in the frame.
constexpr Rule k300[] = {
    Do(In(10, 90), Press(1, 0, 0)),
    Do(In(91, 99), Press(1, kF, 0)),
};
constexpr Rule k301[] = {
    Do(In(30, 65), Press(1, kF, 0)),
    Do(In(66, 80) & SGe(400), Press(2, 0, 0)),
    Do(In(80, 95) & SGe(400) & Is(kOg), Press(2, 0, 1)),
};
constexpr Rule k303[] = {
    Do({}, Rules(k301)),
    Do(In(95, 99) & Front(200, 201), UseCard()),
    Do(In(95, 99) & Front(209) & Is(kContact1) & Test(FarSide), UseCard()),
    Do(In(95, 99) & Front(214) & Is(kContact1) & Test(FarSideWide), UseCard()),
};
constexpr Rule k302[] = {
    Do(In(0, 30) & SGe(300), Press(2, 0, 0)),
    Do(In(30, 50) & SGe(400), Press(3, 0, 0)),
    Do(In(60, 95) & SkillIs(107, 0) & Is(kContact1) & SGe(200) & Test(FarSide), SpecialAlone(kSpecial623B)),
    Do(In(60, 65) & SGe(200) & Is(kOg), Press(2, 0, 1)),
    Do(In(65, 75) & SGe(400), SpecialAlone(kSpecial236B)),
    Do(In(75, 76) & SGe(400), SpecialAlone(kSpecial421B)),
    Do(In(77, 78) & SGe(400), SpecialAlone(kSpecial421C)),
    Do(In(79, 81) & SGe(400) & Is(kNotContact1), SpecialAlone(kSpecial214B)),
    Do(In(82, 84) & SkillGe(105, 1) & SGe(400) & Is(kNotContact1), SpecialAlone(kSpecial214C)),
    Do(In(95, 99) & Front(200, 201, 202, 204, 205, 206, 209, 210, 212), UseCard()),
    Do(In(95, 99) & Front(214) & Is(kContact1) & Test(FarSideWide), UseCard()),
};
// The three specials most attacks cancel into.
constexpr Rule kSpecials65[] = {
    Do(In(65, 75) & SGe(400), SpecialAlone(kSpecial236B)),
    Do(In(75, 80) & SGe(400), SpecialAlone(kSpecial421B)),
    Do(In(80, 85) & SGe(400), SpecialAlone(kSpecial421C)),
};
constexpr Rule k304[] = {
    Do({}, Rules(kSpecials65)),
    Do(In(95, 99) & Front(200, 201, 208), UseCard()),
};
constexpr Rule k305[] = {
    Do({}, Rules(kSpecials65)),
    Do(In(85, 99) & Front(214) & Is(kContact1), UseCard()),
};
constexpr Rule k306[] = {
    Do(In(0, 15) & Is(kOpponentHigher), Hold1(kF, 0)),
    Do(In(15, 25) & SGe(300), Press(2, 0, Aim(29))),
    Do(In(25, 30) & SGe(400), SpecialAlone(kSpecial236B)),
    Do(In(30, 40) & SGe(400), SpecialAlone(kSpecial421B)),
    Do(In(40, 45) & SGe(400), SpecialAlone(kSpecial421C)),
    Do(In(95, 99) & Front(208), UseCard()),
};
constexpr Rule k307[] = {
    Do(In(0, 30) & SGe(300), Press(2, 0, Aim(29))),
    Do(In(35, 40) & SGe(400), SpecialAlone(kSpecial236B)),
    Do(In(40, 42) & SGe(400), SpecialAlone(kSpecial421B)),
    Do(In(42, 44) & SGe(400), SpecialAlone(kSpecial421C)),
    Do(In(95, 99) & Front(208), UseCard()),
};
constexpr Rule k308[] = {
    Do(In(0, 25) & SGe(300), Press(2, 0, Aim(19))),
    Do(In(25, 35) & SGe(300), Press(3, 0, 1)),
    Do(In(40, 45) & SGe(400), SpecialAlone(kSpecial421B)),
    Do(In(45, 50) & SGe(400), SpecialAlone(kSpecial421C)),
};
constexpr Rule k320[] = {Do(In(0, 90), Press(1, 0, 0))};
constexpr Rule k321[] = {
    Do(In(0, 50), Press(1, 0, 0)),
    Do(In(50, 75), Press(1, kF, 0)),
    Do(In(75, 80) & SGe(400), Press(1, 0, 0)),
    Do(In(80, 85) & SGe(400) & Is(kOg), Press(1, 0, 1)),
};
constexpr Rule k402[] = {
    Do(In(0, 10) & SGe(400), Press(3, 0, 1)),
    Do(In(10, 20) & SGe(400), SpecialAlone(kSpecial236B)),
    Do(In(20, 25) & SGe(400), SpecialAlone(kSpecial421B)),
    Do(In(25, 30) & SGe(400), SpecialAlone(kSpecial421C)),
};
constexpr Rule k400[] = {
    Do({}, Rules(k402)),
    Do(In(95, 99) & Front(200, 201), UseCard()),
    Do(In(95, 99) & Front(209) & Is(kContact1) & DxLt(300), UseCard()),
};
constexpr Rule k404[] = {
    Do(In(0, 5) & SGe(400), Press(3, 0, 1)),
    Do(In(5, 20) & DyLt(150) & SGe(400), SpecialAlone(kSpecial236B)),
    Do(In(20, 25) & SGe(400), SpecialAlone(kSpecial421B)),
    Do(In(25, 30) & SGe(400), SpecialAlone(kSpecial421C)),
    Do(In(30, 32) & DyLt(100) & SGe(400), SpecialAlone(kSpecial214B)),
    Do(In(32, 34) & DyLt(100) & SGe(400), SpecialAlone(kSpecial214C)),
    Do(In(95, 99) & Front(200, 201), UseCard()),
};
constexpr Rule k410[] = {
    Do(In(0, 10) & DyLt(150) & SGe(400), SpecialAlone(kSpecial236B)),
    Do(In(10, 15) & SGe(400), SpecialAlone(kSpecial421B)),
    Do(In(15, 20) & SGe(400), SpecialAlone(kSpecial421C)),
    Do(In(95, 99) & Front(200, 208), UseCard()),
};
constexpr Rule k414[] = {
    Do(In(0, 15) & DyLt(150) & SGe(600), SpecialAlone(kSpecial236B)),
    Do(In(20, 25) & SGe(600), SpecialAlone(kSpecial421B)),
    Do(In(25, 30) & SGe(600), SpecialAlone(kSpecial421C)),
    Do(In(95, 99) & Front(200, 208), UseCard()),
};
constexpr Rule k416[] = {
    Do(In(20, 25) & SGe(600), SpecialAlone(kSpecial421B)),
    Do(In(25, 30) & SGe(600), SpecialAlone(kSpecial421C)),
};
constexpr FollowUpRows kFollowUps[] = {
    {{300}, k300}, {{301}, k301}, {{302}, k302}, {{303}, k303}, {{304}, k304},
    {{305}, k305}, {{306}, k306}, {{307}, k307}, {{308}, k308}, {{320}, k320},
    {{321}, k321}, {{400, 401}, k400}, {{402}, k402}, {{404, 405, 406}, k404},
    {{410, 411}, k410}, {{414}, k414}, {{416}, k416},
};
// The forward dash, once its roll allows.
constexpr Rule kDash[] = {
    Do(DxLt(220), Odds{85}, DyLt(50), Press(1, kF, kKeep)),
    Do(DxGe(400) & DxLe(600) & DyLt(80), Odds{50}, {}, Press(2, kF, kKeep)),
    Do(DxGe(200) & DxLe(350) & DyLt(150), Odds{50}, {}, Press(3, kF, kKeep)),
};

// The neutral step: conditions, chance, conditions -> press; "Also" rows run
// each in turn, a later one overriding the stick.
constexpr Rule kBothGround[] = {
    Do(DxLe(90), Odds{75}, {}, Press(1, 0, 0)),
    Do(DxLe(90), Odds{10}, SkillIs(107, 0) & SLe(800), SpecialAlone(kSpecial421B)),
    Do(DxLe(90) & Is(kHand), Odds{10}, Front(214), UseCard()),
    Do({}, Odds{75}, DxLt(350) & DxGt(120), DashAttack()),
    Do(DxLt(280) & Is(kHand), Odds{10}, Front(206), UseCard()),
    Do(DxGt(240) & Is(kHand), Odds{10}, Front(210), UseCard()),
    Do(DxGt(240) & Is(kHand), Odds{10}, Front(201), UseCard()),
    Do(DxGt(180) & Is(kHand), Odds{20}, Front(200), UseCard()),
    Do(DxGt(320) & Is(kHand), Odds{10}, Front(208), UseCard()),
    Do(DxGe(90) & DxLe(240), Odds{20}, SGe(600), SpecialAlone(kSpecial421B)),
    Do(DxGe(90) & DxLe(240), Odds{20}, SGe(600), SpecialAlone(kSpecial421C)),
    Do(DxGe(90) & DxLe(240), Odds{100}, {}, Press(1, 0, 0)),
    Do(DxGe(90) & DxLe(240), Odds{125}, {}, Press(1, 0, 1)),
    Do(DxGe(90) & DxLe(240), Odds{50}, {}, Press(1, kF, 0)),
    Do(DxGe(120) & DxLe(180), OddsAtMost(50), {}, Press(1, kF, 1)),
    Do(DxGt(180) & DxLt(520), OddsAtMost(10), SGe(400), SpecialAlone(kSpecial214B)),
    Do(DxGt(180) & DxLt(520), OddsAtMost(10), SGe(400), SpecialAlone(kSpecial214C)),
    Do(Is(kSpiritGate) & DxGe(120), OddsAtMost(5), {}, Press(2, 0, 1)),
    Do(Is(kSpiritGate) & DxGe(180), OddsAtMost(10), {}, Press(2, 0, 0)),
    Do(Is(kSpiritGate) & DxGe(240), OddsAtMost(5), {}, Press(3, 0, 0)),
};
constexpr Rule kGroundUnderAir[] = {
    Do(DxGt(240) & DxLt(520), OddsAtMost(5), SGe(600), SpecialAlone(kSpecial214B)),
    Do(DxGt(240) & DxLt(520), OddsAtMost(5), SGe(600), SpecialAlone(kSpecial214C)),
    Do(DxLt(280) & Is(kHand), Odds{10}, Front(206), UseCard()),
    Do(DxGt(240) & Is(kHand), Odds{10}, Front(210), UseCard()),
    Do(DxGt(240) & Is(kHand), Odds{10}, Front(201), UseCard()),
    Do(DxGt(180) & Is(kHand), Odds{20}, Front(200) & DyLt(150), UseCard()),
    Do(DxGt(320) & Is(kHand), Odds{10}, Front(208), UseCard()),
    Do(DxLe(90) & DyLt(80), Odds{5}, SkillIs(107, 0), SpecialAlone(kSpecial421B)),
    Do(DxLe(150) & DyGt(250), Odds{5}, SkillIs(107, 0), SpecialAlone(kSpecial421C)),
    Do({}, Odds{75}, DxLt(350) & DxGt(120) & DyLt(75), DashAttack()),
    Do(DxGe(150) & DxLe(240), Odds{10}, SGe(600), SpecialAlone(kSpecial421B)),
    Do(DxGe(150) & DxLe(240), Odds{20}, DyLt(100), Press(1, kF, 0)),
    Do(DxGe(100) & DxLe(200) & DyGt(50) & DyLt(150), Odds{10}, {}, Press(1, kF, 1)),
    Do(Is(kSpiritGate) & DxGt(480), Odds{10}, SGe(600), SpecialAlone(kSpecial421B)),
    Do(Is(kSpiritGate) & DxLe(150), OddsAtMost(5), {}, Press(3, 0, 1)),
};
// The rows of both air blocks that run in turn.
constexpr Rule kAirRows[] = {
    Also(Test(Press2Reach), Odds{50}, {}, Press(2, 0, Aim(29))),
    Also(DxGt(250) & DyLt(200), Odds{20}, {}, Press(3, 0, 0)),
    Also(DxLt(300) & DyGt(200) & Is(kOpponentLower), Odds{25}, {}, Press(3, 0, 1)),
};
constexpr Rule kAirOverGround[] = {
    Do(DxGt(240) & DyLt(100) & Is(kHand), Odds{10}, Front(201), UseCard()),
    Do(DxGt(180) & Is(kHand), Odds{20}, Front(200) & DyLt(150), UseCard()),
    Do(DxGt(320) & Is(kHand), Odds{10}, Front(208), UseCard()),
    Do(DxGt(180) & DxLt(520), OddsAtMost(5), SGe(600), SpecialAlone(kSpecial214B)),
    Do(DxGt(180) & DxLt(520), OddsAtMost(5), SGe(600), SpecialAlone(kSpecial214C)),
    Do(Test(JabReach), Odds{50}, {}, Press(1, 0, 0)),
    Do(Test(LowJabReachOverGround), Odds{75}, {}, Press(1, 0, 1)),
    Do(Is(kSpiritGate), Rules(kAirRows)),
};
constexpr Rule kBothAir[] = {
    Do(DxGt(240) & DyLt(100) & Is(kHand), Odds{10}, Front(201), UseCard()),
    Do(DxGt(120) & Is(kHand), Odds{20}, Front(200) & DyLt(150), UseCard()),
    Do(DxGt(320) & Is(kHand), Odds{10}, Front(208), UseCard()),
    Do({}, Odds{10}, SGe(600), SpecialAlone(kSpecial421B)),
    Do({}, Odds{10}, SGe(600), SpecialAlone(kSpecial421C)),
    Do(Test(JabReach), Odds{50}, {}, Press(1, 0, 0)),
    Do(Test(LowJabReachBothAir), Odds{75}, {}, Press(1, 0, 1)),
    Do(DxGe(90) & DxLe(210) & DyLt(100) & Is(kOpponentHigher), Odds{75}, {}, Press(1, kF, 0)),
    Do({}, Rules(kAirRows)),
};
// clang-format on

}  // namespace

extern const BexlaRows kBexlaRows;
constexpr BexlaRows kBexlaRows = {
    kFollowUps, kDash, {kBothAir, kAirOverGround, kGroundUnderAir, kBothGround}, &kGroundAir2Table};

}  // namespace computer
