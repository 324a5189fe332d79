// Vashel's computer opponent, the same body in both games: it writes only
// the virtual input (stick, buttons, command words); the fighter's decision
// turns it into actions later in the same frame. Every random draw goes to
// the match generator in the order the rules are written, and a draw is
// made only when its rule is reached. Compiled once per fighter layout by
// the game's Vashel.
#pragma once

#include <cstdlib>
#include <limits>
#include <span>

#include "common/battle/ComputerControlImpl.h"
#include "common/battle/PlanRowSteps.h"
#include "common/battle/Saturate.h"
#include "common/fighters/vashel/VashelComputer.h"
#include "engine/MathUtil.h"

namespace computer {

namespace vashel_detail {

// The routine's words: the follow-up choice, the plan, its timer, the plan
// roll, the neutral roll and the frame's spirit roll.
enum : int { kChoice = 0, kPlan = 1, kTimer = 2, kStep = 3, kSubTimer = 4, kCooldown = 5 };

// The movement commands both games recognise.
enum : uint32_t {
    kCommandDashRight = 0x01,
    kCommandDashLeft = 0x02,
    kCommandHighJumpUp = 0x04,
    kCommandHighJumpBack = 0x08,
    kCommandHighJumpToward = 0x10,
};

enum : uint32_t {
    k236B = 0x2,
    k236C = 0x4,
    k214B = 0x20,
    k214C = 0x40,
    k623B = 0x200,
    k623C = 0x400,
    k2N2C = 0x40000000,
};

inline int16_t R(uint32_t n) { return static_cast<int16_t>(RandomInt(n)); }
inline bool P(int32_t k) { return static_cast<int32_t>(RandomInt(1000)) < k; }
inline bool PAtMost(int32_t k) { return static_cast<int32_t>(RandomInt(1000)) <= k; }

constexpr uint16_t kOg = kOpponentGrounded;

// ---- Follow-ups: roll range and conditions -> input ----
// clang-format off
constexpr Rule kCardsFront200To205[] = {
    Do(Front(200) & Is(kNotContact1), UseCard()),
    Do(Front(201, 202, 203, 204, 205), UseCard()),
};
constexpr Rule k300[] = {Do(In(10, 90), Press(1, 0, 0))};
constexpr Rule k320[] = {Do(In(0, 90), Press(1, 0, 0))};
constexpr Rule k301[] = {
    Do(In(30, 45), Press(1, kF, 0)),
    Do(In(45, 55) & SGe(400), Press(2, 0, 0)),
    Do(In(55, 65) & SGe(400), Press(2, kF, 0)),
    Do(In(65, 75) & SGe(400) & Is(kOg), Press(2, 0, 1)),
    Do(In(75, 80) & SGe(600), Press(2, 0, 0)),
    Do(In(80, 85) & SGe(600), Press(2, kF, 0)),
    Do(In(85, 90) & SGe(600), Press(2, 0, 1)),
};
constexpr Rule k302[] = {
    Do(In(45, 55) & SGe(400), Press(2, 0, 0)),
    Do(In(55, 65) & SGe(400), Press(2, kF, 0)),
    Do(In(65, 75) & SGe(400) & Is(kOg), Press(2, 0, 1)),
    Do(In(75, 80) & SGe(600), Press(3, 0, 0)),
    Do(In(80, 85) & SGe(600), Press(2, kF, 0)),
    Do(In(85, 90) & SGe(600), Press(3, 0, 1)),
    Do(In(0, 5) & SGe(400), SpecialAlone(k236B)),
    Do(In(5, 10) & SGe(400), SpecialAlone(k236C)),
    Do(In(10, 15) & SGe(400), SpecialAlone(k623B)),
    Do(In(15, 20) & SGe(400) & Is(kNotContact1), SpecialAlone(k214B)),
    Do(In(20, 25) & SGe(400) & Is(kNotContact1), SpecialAlone(k214C)),
    Do(In(95, 100), Rules(kCardsFront200To205)),
};
constexpr Rule k303[] = {
    Do(In(40, 50) & DxGt(250), Press(1, kF, 0)),
    Do(In(50, 55) & DxGt(100), Press(1, kF, 1)),
    Do(In(55, 65) & SGe(400), Press(2, 0, 0)),
    Do(In(65, 75) & SGe(400), Press(1, 0, 1)),
};
constexpr Rule kCards304[] = {
    Do(Front(200, 203) & Is(kNotContact1), UseCard()),
    Do(Front(201, 204), UseCard()),
};
constexpr Rule k304[] = {
    Do(In(45, 65) & SGe(400), Press(2, 0, 0)),
    Do(In(65, 70) & SGe(400) & Is(kOg), Press(2, 0, 1)),
    Do(In(75, 80) & SGe(600), Press(2, 0, 0)),
    Do(In(80, 85) & SGe(600), Press(2, kF, 0)),
    Do(In(85, 90) & SGe(600), Press(2, 0, 1)),
    Do(In(0, 5) & SGe(400), SpecialAlone(k236B)),
    Do(In(5, 10) & SGe(400), SpecialAlone(k236C)),
    Do(In(10, 15) & SGe(400), SpecialAlone(k623B)),
    Do(In(15, 20) & SGe(400) & Is(kNotContact1), SpecialAlone(k214B)),
    Do(In(20, 25) & SGe(400) & Is(kNotContact1), SpecialAlone(k214C)),
    Do(In(95, 100), Rules(kCards304)),
};
constexpr Rule kCards305[] = {
    Do(Front(201, 204), UseCard()),
    Do(Front(202, 205) & Is(kContact1), UseCard()),
};
constexpr Rule k305[] = {
    Do(In(65, 75) & SGe(400), SpecialAlone(k236B)),
    Do(In(75, 80) & SGe(400), SpecialAlone(k623B)),
    Do(In(80, 85) & SGe(400), SpecialAlone(k214B)),
    Do(In(85, 90) & SGe(400), SpecialAlone(k214C)),
    Do(In(90, 100), Rules(kCards305)),
};
constexpr Rule k306[] = {
    Do(In(0, 5) & DyLt(50), Hold1(kF, 0)),
    Do(In(5, 10), Hold1(0, 1)),
    Do(In(15, 20) & SGe(300), Press(2, 0, Aim(29))),
    Do(In(20, 22) & SGe(400), SpecialAlone(k236B)),
    Do(In(23, 24) & SGe(400), SpecialAlone(k236C)),
    Do(In(25, 30) & SGe(800), Press(3, 0, 0)),
    Do(In(30, 35) & SGe(800), Press(3, kF, 0)),
    Do(In(35, 40) & SGe(800), Press(3, 0, 1)),
    Do(In(41, 60) & SGe(700), SpecialAlone(k214B)),
};
constexpr Rule k307[] = {
    Do(In(0, 40) & SGe(300), Press(2, 0, Aim(29))),
    Do(In(40, 45) & SGe(800), Press(3, 0, 0)),
    Do(In(45, 50) & SGe(800), Press(3, kF, 0)),
    Do(In(50, 55) & SGe(800), Press(3, 0, 1)),
    Do(In(55, 60) & SGe(400), SpecialAlone(k236B)),
    Do(In(60, 65) & SGe(400), SpecialAlone(k236C)),
    Do(In(65, 80) & SGe(700), SpecialAlone(k214B)),
};
constexpr Rule k321[] = {
    Do(In(0, 50), Press(1, 0, 0)),
    Do(In(50, 60), Press(1, kF, 1)),
    Do(In(60, 70) & SGe(400), Press(1, 0, 0)),
    Do(In(70, 80) & SGe(400) & Is(kOg), Press(1, 0, 1)),
};
inline bool DxBelow540(const Situation& k) { return k.dx < 540; }
inline bool DxAbove320(const Situation& k) { return k.dx > 320; }
constexpr Rule kCards400[] = {
    Do(Front(204) & Test(DxBelow540), UseCard()),
    Do(Front(206) & Test(DxAbove320), UseCard()),
    Do(Front(200, 201, 202, 203, 205), UseCard()),
};
constexpr Rule k400[] = {
    Do(In(0, 10) & SGe(400), Press(3, 0, 1)),
    Do(In(10, 20) & SGe(400), SpecialAlone(k236B)),
    Do(In(20, 25) & SGe(400), SpecialAlone(k623B)),
    Do(In(25, 30) & SGe(400), SpecialAlone(k623C)),
    Do(In(30, 35) & SGe(400) & DxLt(180), SpecialAlone(k214B)),
    Do(In(35, 40) & SGe(400) & DxLt(280), SpecialAlone(k214C)),
    Do(In(95, 100), Rules(kCards400)),
};
constexpr Rule k404[] = {
    Do(In(0, 10) & SGe(600), Press(3, kF, 1)),
    Do(In(10, 20) & SGe(600), Press(3, 0, 1)),
    Do(In(20, 25) & SGe(400), SpecialAlone(k236B)),
    Do(In(25, 30) & SGe(400), SpecialAlone(k623B)),
    Do(In(30, 35) & SGe(400) & DxLt(180), SpecialAlone(k214B)),
    Do(In(35, 40) & SGe(400) & DxLt(280), SpecialAlone(k214C)),
    Do(In(95, 100), Rules(kCards400)),
};
inline bool DyBelow150(const Situation& k) { return k.dy < 150; }
constexpr Rule k410[] = {
    Do(In(0, 10) & SGe(400) & Test(DyBelow150), SpecialAlone(k236B)),
    Do(In(98, 100), Rules(kCards400)),
};
constexpr Rule k414[] = {
    Do(In(0, 5) & SGe(600) & Test(DyBelow150), SpecialAlone(k236B)),
    Do(In(5, 10) & SGe(600) & Test(DyBelow150), SpecialAlone(k236C)),
};
// clang-format on

// 308 has its own movement commands among its rules.
constexpr Rule k308[] = {
    Do(In(50, 70) & SGe(300), Press(2, 0, Aim(29))),
    Do(In(70, 75) & SGe(800), Press(3, 0, 0)),
    Do(In(75, 80) & SGe(800), Press(3, kF, 0)),
    Do(In(80, 85) & SGe(800), Press(3, 0, 1)),
};

// ---- Plan choice rows ----
// clang-format off
constexpr PlanRow kGgFar[] = {
    {0, 2, kAlways, 0, kPlanJumpUp}, {3, 12, kAlways, 0, kPlanHighJumpUp},
    {13, 14, kAlways, 0, kPlanJumpRight}, {15, 17, kAlways, 0, kPlanHighJumpBack},
    {18, 26, kAlways, 0, kPlanJumpForward}, {27, 35, kAlways, 0, kPlanHighJumpForward},
    {36, 44, kAlways, 0, kWF, 30, 30}, {45, 84, kAlways, 0, kPlanDashForward, 60, 30},
    {85, 86, kN, 0, kWB, 15, 30}, {87, 89, kN, 0, kDL, 0, 30}};
constexpr PlanRow kGgMid[] = {
    {0, 2, kAlways, 0, kPlanJumpUp}, {3, 5, kAlways, 0, kPlanHighJumpUp},
    {6, 8, kAlways, 0, kPlanJumpRight}, {9, 11, kAlways, 0, kPlanHighJumpBack},
    {12, 14, kAlways, 0, kPlanJumpForward}, {15, 17, kAlways, 0, kPlanHighJumpForward},
    {20, 29, kW, 0, kPlanJumpForward}, {30, 39, kW, 0, kPlanHighJumpForward},
    {30, 54, kAlways, 0, kWF, 10, 30}, {55, 84, kAlways, 0, kDR, 0, 30},
    {85, 88, kAlways, 0, kWB, 30, 30}, {89, 99, kAlways, 0, kDL, 0, 30}};
constexpr PlanRow kGgNear[] = {
    {0, 2, kAlways, 0, kPlanJumpUp}, {3, 5, kAlways, 0, kPlanHighJumpUp},
    {6, 8, kAlways, 0, kPlanJumpRight}, {9, 11, kAlways, 0, kPlanHighJumpBack},
    {12, 14, kAlways, 0, kPlanJumpForward}, {15, 16, kAlways, 0, kPlanHighJumpForward},
    {20, 24, kW, 0, kPlanJumpForward}, {25, 29, kW, 0, kPlanHighJumpForward},
    {30, 39, kAlways, 0, kWF, 15, 30}, {40, 54, kAlways, 0, kDR, 15, 30},
    {55, 69, kAlways, 0, kWB, 15, 30}, {70, 89, kAlways, 0, kDL, 0, 30}};
constexpr PlanRow kGgClose[] = {
    {0, 2, kAlways, 0, kPlanJumpUp}, {3, 5, kAlways, 0, kPlanHighJumpUp},
    {6, 8, kAlways, 0, kPlanJumpRight}, {9, 11, kAlways, 0, kPlanHighJumpBack},
    {40, 44, kW, 0, kPlanJumpForward}, {45, 49, kW, 0, kPlanHighJumpForward},
    {50, 74, kAlways, 0, kWB, 30, 30}, {75, 89, kN, 0, kDL, 0, 30}};
constexpr PlanRow kGaFar[] = {
    {0, 3, kAlways, 0, kPlanJumpUp}, {4, 9, kAlways, 0, kPlanHighJumpUp},
    {10, 11, kAlways, 0, kPlanJumpRight}, {12, 13, kAlways, 0, kPlanHighJumpBack},
    {14, 20, kAlways, 0, kPlanJumpForward}, {21, 25, kAlways, 0, kPlanHighJumpForward},
    {40, 54, kAlways, 0, kWF, 20, 30}, {55, 95, kAlways, 0, kDR, 45, 30}};
constexpr PlanRow kGaMid[] = {
    {0, 1, kAlways, 0, kPlanJumpUp}, {2, 3, kAlways, 0, kPlanHighJumpUp},
    {4, 7, kAlways, 0, kPlanJumpRight}, {8, 13, kAlways, 0, kPlanHighJumpBack},
    {40, 49, kW, 0, kPlanJumpForward}, {50, 59, kW, 0, kPlanHighJumpForward},
    {50, 54, kAlways, 0, kWF, 10, 30}, {55, 79, kAlways, 0, kDR, 20, 30},
    {80, 94, kAlways, 0, kWB, 30, 40}, {95, 99, kAlways, 0, kDL, 0, 10}};
constexpr PlanRow kGaNear[] = {
    {0, 2, kAlways, 0, kPlanJumpUp}, {3, 6, kDyGe, 200, kPlanHighJumpUp},
    {7, 10, kAlways, 0, kPlanJumpRight}, {11, 16, kDyGe, 200, kPlanHighJumpBack},
    {35, 50, kW | kDyGe, 400, kDR, 15, 30}, {50, 69, kAlways, 0, kWB, 15, 30},
    {70, 84, kAlways, 0, kWF, 15, 30}, {85, 94, kAlways, 0, kDL, 0, 30}};
constexpr PlanRow kGaClose[] = {
    {0, 1, kDyGt, 100, kPlanJumpUp}, {2, 3, kDyGe, 200, kPlanHighJumpUp},
    {4, 5, kDyGt, 100, kPlanJumpRight}, {6, 10, kDyGe, 200, kPlanHighJumpBack},
    {25, 49, kW | kDyGe, 250, kDR, 15, 30}, {50, 69, kAlways, 0, kWB, 20, 30},
    {70, 79, kAlways, 0, kDL, 0, 30}};
constexpr PlanRow kAaFar[] = {
    {0, 3, kAlways, 0, kDR, 0, 30}, {4, 5, kAlways, 0, kDL, 0, 30}};
constexpr PlanRow kAaMid[] = {
    {0, 4, kAlways, 0, kDR, 0, 30}, {5, 9, kAlways, 0, kDL, 0, 30},
    {45, 47, kAlways, 0, 17, 5, 20}, {48, 50, kAlways, 0, 16, 5, 20},
    {51, 54, kAlways, 0, 18, 5, 20}};
constexpr PlanRow kAaNear[] = {
    {0, 14, kW | kLower, 0, 11, 15, 30}, {15, 29, kW | kDyGt, 150, kDR, 0, 30},
    {30, 34, kAlways, 0, kDR, 0, 30}, {35, 44, kAlways, 0, kDL, 0, 30},
    {45, 47, kAlways, 0, 17, 5, 20}, {48, 50, kAlways, 0, 16, 5, 20},
    {51, 54, kAlways, 0, 18, 5, 20}};
constexpr PlanRow kAaClose[] = {
    {0, 5, kAlways, 0, kDL, 0, 30}, {6, 99, kDyLe, 320, kPlanNone, 0, 60},
    {6, 9, kHigher, 0, 12, 15, 30}, {10, 14, kHigher, 0, 11, 15, 30},
    {15, 24, kHigher, 0, kDR, 0, 30}, {25, 27, kLower, 0, 17, 5, 20},
    {28, 31, kLower, 0, 16, 5, 20}, {32, 35, kLower, 0, 18, 5, 20},
    {36, 39, kLower, 0, kDL, 0, 30}};
constexpr PlanRow kAgFar[] = {
    {0, 34, kAlways, 0, kDR, 20, 30}, {35, 39, kAlways, 0, kDL, 10, 30}};
constexpr PlanRow kAgMid[] = {
    {0, 9, kAlways, 0, kDR, 15, 15}, {10, 19, kAlways, 0, 11, 30, 30},
    {20, 24, kAlways, 0, 12, 20, 30}, {45, 54, kAlways, 0, kDR, 0, 30},
    {55, 64, kAlways, 0, kDL, 15, 20}};
constexpr PlanRow kAgNear[] = {
    {0, 29, kW | kDyGt, 100, kDR, 0, 30}, {30, 44, kW, 0, 11, 15, 30},
    {45, 54, kAlways, 0, kDR, 20, 30}, {55, 64, kAlways, 0, kDL, 0, 30}};
constexpr PlanRow kAgClose[] = {
    {0, 29, kW | kDyGt, 200, kDR, 15, 30}, {30, 44, kW, 0, 11, 15, 30},
    {45, 59, kDyGt, 150, kDL, 0, 30}};
// clang-format on

// Tables by height pair (ground-ground, ground-air, air-air, air-ground) and
// band (far, mid, near, close).
constexpr PlanTable kPlans[4][4] = {
    {{kGgFar, 10}, {kGgMid, 10}, {kGgNear, 10}, {kGgClose, 10}},
    {{kGaFar, 10}, {kGaMid, 10}, {kGaNear, 10}, {kGaClose, 10}},
    {{kAaFar, 30}, {kAaMid, 40}, {kAaNear, 60}, {kAaClose, 60}},
    {{kAgFar, 10}, {kAgMid, 10}, {kAgNear, 40}, {kAgClose, 60}},
};

template <class C>
int Band(const BasicController<C>& k) {
    const int32_t dx = k.dx;
    if (k.grounded && k.opponentGrounded) return dx >= 650 ? 0 : dx > 480 ? 1 : dx > 110 ? 2 : 3;
    if (k.grounded) return dx >= 580 ? 0 : dx > 480 ? 1 : dx > 110 ? 2 : 3;
    return dx >= 600 ? 0 : dx > 480 ? 1 : dx > 110 ? 2 : 3;
}

// One frame of Vashel's computer opponent on the fighter layout C; `placed`
// is her count of placed relays.
template <class C>
class Brain {
public:
    using Layout = ComputerLayout<C>;
    Brain(C& self, int32_t placed)
        : v_(self),
          ai_(Layout::Words(self)),
          k_(self, ai_[kChoice], ai_[kPlan], ai_[kTimer], ai_[kStep], ai_[kCooldown]),
          placed_(placed) {}

    void Run();

private:
    void FollowUp();
    void Neutral();
    bool NeutralAir();
    bool NeutralGroundUnderAir();
    bool NeutralBothGround();
    void ChoosePlan();
    void Plan();
    void EndWithPause() {
        ai_[kPlan] = 0;
        ai_[kTimer] = R(60);
    }
    void Press(int32_t button, int32_t h, int32_t v) {
        v_.buttons[button] = 2;
        v_.stickX = h;
        v_.stickY = v;
    }
    void Command(uint32_t bits) { Layout::SpecialBits(v_) = bits; }
    void Card() { v_.buttons[5] = 2; }
    bool Front(int32_t id) const { return k_.FrontCard() == id; }
    int32_t S() const { return v_.spirit; }
    bool Gate() const { return v_.spirit >= ai_[kCooldown]; }
    // B with the stick down when the opponent lies below angle n.
    void AimedB(int32_t n);
    void DashAttack() {
        ai_[kPlan] = kPlanDashAttack;
        ai_[kTimer] = static_cast<int16_t>(R(20) + 10);
    }

    C& v_;
    int16_t* ai_;
    BasicController<C> k_;
    int32_t placed_;
};

template <class C>
void Brain<C>::AimedB(int32_t n) {
    const auto* o = Layout::Opponent(v_);
    const int32_t a =
        TruncToInt32(Atan2Deg(o->y - v_.y, (o->x - v_.x) * static_cast<float>(v_.facing)));
    Press(1, 0, a < n ? 1 : 0);
}

template <class C>
void Brain<C>::Run() {
    v_.commandBits = 0;
    Layout::SpecialBits(v_) = 0;
    const auto* target = Layout::Opponent(v_);
    if (target) k_.Look();
    if (ai_[kTimer] > std::numeric_limits<int16_t>::min()) --ai_[kTimer];
    for (int32_t& b : v_.buttons) b = 0;
    const int32_t action = v_.actionId;
    if (action >= 50 && action <= 149) {
        ai_[kSubTimer] = ai_[kStep] = ai_[kPlan] = ai_[kTimer] = ai_[kChoice] = 0;
        if (RandomUInt32() % 100 <= 10) {
            v_.buttons[0] = 1;
            v_.stickX = static_cast<int32_t>(RandomInt(3)) - 1;
        }
    }
    if (action <= 199) {
        ai_[kSubTimer] = 0;
        ai_[kChoice] = 0;
    }
    ai_[kCooldown] = R(1000);
    if (!target || target->health <= 0) return;
    FollowUp();
    if (ai_[kPlan] == 0) Neutral();
    Plan();
}

template <class C>
void Brain<C>::FollowUp() {
    const int32_t a = v_.actionId;
    if (a == 200) {
        if (ai_[kChoice] == 0) ai_[kChoice] = k_.dx >= 700 ? static_cast<int16_t>(R(100) + 1) : 100;
        if (!k_.facingOpponent || ai_[kChoice] <= 49) return;
        const int32_t dx = k_.dx, dy = k_.dy;
        if (dx < 220 && P(100) && dy < 50)
            Press(0, v_.facing, 0);
        else if (dx >= 400 && dx <= 600 && dy < 80 && P(50))
            Press(1, v_.facing, 0);
        else if (dx >= 500 && dx <= 650 && dy == 0 && P(30))
            Press(2, v_.facing, 0);
        return;
    }
    std::span<const Rule> rules;
    int32_t n = 100;
    bool delayed = false;
    switch (a) {
        case 300: rules = k300; break;
        case 320: rules = k320; break;
        case 301: rules = k301, n = 200; break;
        case 302: rules = k302; break;
        case 303: rules = k303; break;
        case 304: rules = k304, n = 200; break;
        case 305: rules = k305; break;
        case 306: rules = k306; break;
        case 307: rules = k307; break;
        case 308: rules = k308, n = 200; break;
        case 321: rules = k321; break;
        case 400:
        case 401: rules = k400, delayed = true; break;
        case 402: rules = k400; break;
        case 404:
        case 405:
        case 406: rules = k404, delayed = true; break;
        case 410:
        case 411: rules = k410; break;
        case 414:
        case 415:
        case 416: rules = k414; break;
        default: return;
    }
    const int32_t contact = v_.contactState;
    if (contact == 0) {
        ai_[kChoice] = 0;
    } else if (contact != 3 && ai_[kChoice] == 0) {
        ai_[kChoice] = R(static_cast<uint32_t>(n));
        if (delayed) {
            ai_[kStep] = R(30);
            ai_[kSubTimer] = 0;
        }
    }
    if (delayed) {
        if (contact == 1) ++ai_[kSubTimer];
        if (ai_[kSubTimer] < ai_[kStep]) return;
    }
    if (a == 308) {
        // Its movement rows.
        const int32_t c = ai_[kChoice];
        if (c >= 85 && c <= 90 && S() >= 400) {
            v_.commandBits = kCommandDashLeft;
            return;
        }
        if (c >= 90 && c <= 95 && S() >= 400) {
            v_.commandBits = kCommandHighJumpUp;
            return;
        }
    }
    k_.Run(rules);
}

template <class C>
void Brain<C>::Neutral() {
    if (ai_[kSubTimer] == 0) ai_[kSubTimer] = R(100);
    const int32_t oa = k_.opponentAction;
    if (!k_.facingOpponent || (oa >= 96 && oa <= 139)) return;
    if (!k_.grounded)
        NeutralAir();
    else if (!k_.opponentGrounded)
        NeutralGroundUnderAir();
    else
        NeutralBothGround();
}

template <class C>
bool Brain<C>::NeutralAir() {
    const int32_t dx = k_.dx, dy = k_.dy;
    const int32_t F = v_.facing;
    if (dx > 120 && dx < 240 && dy < 80) {
        if (PAtMost(5) && S() >= 600) return Command(k214B), true;
        if (PAtMost(5) && S() >= 600) return Command(k214C), true;
    }
    const int32_t reachX = v_.speedX > 0.0f ? 240 : 120;
    const int32_t reachY = k_.higher && v_.speedY > 0.0f ? 250 : 100;
    if (dx <= reachX && dy < reachY && P(20)) return Press(0, 0, 0), true;
    if (dx <= 150 && dy < 80 && P(10)) return Press(0, F, 0), true;
    const int32_t lowX = v_.speedX > 0.0f ? 300 : 180;
    const int32_t lowY = v_.speedY < 0.0f && k_.lower ? 200 : 150;
    if (dx <= lowX && dy < lowY && P(75)) return Press(0, 0, 1), true;
    if (!Gate()) return false;
    if ((dy < 200 ? dx > 300 : dx > 120) && P(50)) AimedB(-39);
    if (dx > 250) {
        if (P(5)) Press(2, 0, 0);
        if (P(5) && dx > 480) Press(2, F, 0);
        if (P(25) && dy > 100 && dx > 300) Press(2, 0, 1);
    }
    return true;
}

template <class C>
bool Brain<C>::NeutralGroundUnderAir() {
    const int32_t dx = k_.dx, dy = k_.dy;
    if (dx > 240 && dx < 520) {
        if (PAtMost(5) && S() >= 900) return Command(k214B), true;
        if (PAtMost(5) && S() >= 900) return Command(k214C), true;
    }
    if (dx > 500) {
        if (PAtMost(10) && S() >= 600) return Command(k236B), true;
        if (PAtMost(10) && S() >= 600) return Command(k236C), true;
    }
    if (k_.HasCard()) {
        const bool use = (dx > 300 && PAtMost(9) && Front(203)) ||
                         (dx > 240 && dx < 720 && dy < 250 && P(10) && Front(201)) ||
                         (dx > 200 && dx < 520 && dy < 300 && P(10) && Front(204)) ||
                         (dx > 600 && P(2) && Front(202) && dy < 50) ||
                         (dx > 600 && PAtMost(1) && Front(205) && dy < 150) ||
                         (dx > 300 && P(3) && Front(206) && dy < 400);
        if (use) return Card(), true;
    }
    if (dx >= 100 && dx <= 300 && dy > 50 && dy < 150 && P(10)) return Press(0, v_.facing, 1), true;
    if (P(75) && dx > 80 && dx < 350 && dy < 75) return DashAttack(), true;
    if (!Gate()) return false;
    if (dx >= 400 && dy < 200 && PAtMost(5)) return Press(1, 0, 0), true;
    if (dx >= 250) {
        if (PAtMost(5)) return Press(2, 0, 0), true;
    } else if (PAtMost(5)) {
        return Press(2, 0, 1), true;
    }
    return false;
}

template <class C>
bool Brain<C>::NeutralBothGround() {
    const int32_t dx = k_.dx;
    const int32_t F = v_.facing;
    if (k_.HasCard()) {
        const bool use = (dx > 200 && PAtMost(4) && Front(200)) ||
                         (dx > 300 && dx < 960 && P(5) && Front(201)) ||
                         (dx > 600 && P(2) && Front(202)) ||
                         (dx > 200 && PAtMost(4) && Front(203)) ||
                         (dx > 200 && dx < 600 && P(3) && Front(204)) ||
                         (dx > 600 && P(2) && Front(205)) || (dx > 300 && PAtMost(2) && Front(206));
        if (use) return Card(), true;
    }
    if (dx > 120 && dx < 540) {
        if (PAtMost(10) && S() >= 800) return Command(k214B), true;
        if (PAtMost(10) && S() >= 800) return Command(k214C), true;
    }
    if (dx > 400) {
        if (PAtMost(10) && S() >= 600) return Command(k236B), true;
        if (PAtMost(10) && S() >= 600) return Command(k236C), true;
    }
    if (dx >= 400 && dx <= 800 && P(15) && S() >= 600) return Command(k623C), true;
    if (placed_ >= 1 && PAtMost(14) && S() >= 400) return Command(k2N2C), true;
    if (dx <= 110) {
        if (P(60)) return Press(0, 0, 0), true;
    } else if (dx > 80 && P(40)) {
        return Press(0, 0, 1), true;
    }
    if (P(75) && dx > 80 && dx < 350) return DashAttack(), true;
    if (dx >= 60 && dx <= 300) {
        if (P(20) && S() >= 600) return Command(k623B), true;
        if (dx < 210 && P(50)) return Press(0, F, 1), true;
    }
    if (dx >= 250 && dx <= 500 && P(70)) return Press(0, 0, 0), true;
    if (dx >= 250 && dx <= 400 && P(30)) return Press(0, F, 0), true;
    if (!Gate()) return false;
    if (dx >= 120 && PAtMost(5)) return Press(1, 0, 0), true;
    if (dx >= 200 && PAtMost(5)) return Press(1, F, 0), true;
    if (dx >= 400) {
        if (PAtMost(5)) return Press(1, 0, 0), true;
        if (PAtMost(5)) return Press(1, F, 0), true;
        if (PAtMost(5)) return Press(1, 0, 1), true;
    }
    return false;
}

template <class C>
void Brain<C>::ChoosePlan() {
    const int16_t r = R(100);
    ai_[kStep] = r;
    const int pair = k_.grounded ? (k_.opponentGrounded ? 0 : 1) : (k_.opponentGrounded ? 3 : 2);
    ApplyPlanTable(kPlans[pair][Band(k_)], r, {k_.dy, k_.F, k_.wallBehind, k_.higher, k_.lower},
                   ai_[kPlan], ai_[kTimer]);
}

template <class C>
void Brain<C>::Plan() {
    const int16_t plan = ai_[kPlan];
    const int32_t F = v_.facing;
    const int32_t action = v_.actionId;
    const uint32_t dashFwd = F == 1 ? kCommandDashRight : kCommandDashLeft;
    const uint32_t dashBack = F == 1 ? kCommandDashLeft : kCommandDashRight;
    auto jump = [&](int32_t sx, int32_t sy, uint32_t motion) {
        JumpPlanStep(v_, sx, sy, motion, [this] { EndWithPause(); });
    };
    auto until = [&](bool running) {
        if (!running)
            ai_[kPlan] = 0;
        else if (ai_[kTimer] <= 0)
            EndWithPause();
    };
    switch (plan) {
        case 0:
            if (ai_[kTimer] <= 0) ChoosePlan();
            return;
        case 1:
        case 2: WalkPlanStep(v_, plan, ai_[kPlan], ai_[kTimer]); return;
        case 3: jump(F, -1, 0); return;
        case 4: jump(0, -1, 0); return;
        case 5: jump(1, -1, 0); return;
        case 6: jump(0, 0, kCommandHighJumpToward); return;
        case 7: jump(0, 0, kCommandHighJumpUp); return;
        case 8: jump(0, 0, kCommandHighJumpBack); return;
        case 9:
            v_.stickX = F;
            v_.stickY = 0;
            v_.commandBits = dashFwd;
            until(action == 200 || action == 202);
            return;
        case 10:
            v_.stickX = -F;
            v_.stickY = 0;
            v_.commandBits = dashBack;
            until(action == 201 || action == 203);
            return;
        case 100:
            v_.stickX = F;
            v_.stickY = 0;
            for (int i = 0; i < 4; ++i) v_.buttons[i] = 0;
            v_.commandBits = dashFwd;
            if (action == 200 && k_.dx < 220) v_.buttons[0] = 2;
            if (ai_[kTimer] < 1) EndWithPause();
            return;
        default:
            if (plan >= 11 && plan <= 18) {
                // clang-format off
                static constexpr int8_t kStick[8][2] = {
                    {1, -1}, {0, -1}, {-1, -1}, {1, 0}, {-1, 0}, {1, 1}, {0, 1}, {-1, 1}};
                // clang-format on
                v_.buttons[3] = 1;
                v_.stickX = kStick[plan - 11][0] * F;
                v_.stickY = kStick[plan - 11][1];
                until(action == 214);
            }
            return;
    }
}

}  // namespace vashel_detail

template <class C>
void RunVashelComputer(C& self, int32_t placed) {
    vashel_detail::Brain<C>(self, placed).Run();
}

}  // namespace computer
