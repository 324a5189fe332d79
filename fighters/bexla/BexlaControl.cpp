// Bexla's computer opponent and card-driven story control. The computer only
// writes the virtual input (stick, buttons, command bits); the decision and
// the movement handling turn it into actions later in the same frame. Every
// random draw goes to the match generator in the order the rules are written,
// and a roll is drawn only when its rule is reached.
#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <limits>

#include "battle/ComputerControl.h"
#include "battle/Saturate.h"
#include "engine/MathUtil.h"
#include "fighters/bexla/Bexla.h"

namespace {

// Work values (fighterCounters) of the computer opponent.
enum : int {
    kContactRoll = 0,
    kPlan = 1,
    kTimer = 2,
    kPlanRoll = 3,
    kNeutralRoll = 4,
    kSpiritRoll = 5
};
// The card-driven control reuses [2] as its countdown, [3] as its step and
// [5] as the volley count.
enum : int { kStep = 3, kVolleys = 5 };

enum Button : int { kA = 0, kB = 1, kC = 2, kD = 3, kCard = 5 };

enum : uint32_t {
    k236B = 0x2,
    k214B = 0x20,
    k214C = 0x40,
    k623B = 0x200,
    k421B = 0x2000,
    k421C = 0x4000,
};

enum : uint32_t {
    kMotionDashRight = 0x1,
    kMotionDashLeft = 0x2,
    kMotionHighJumpUp = 0x4,
    kMotionHighJumpBack = 0x8,
    kMotionHighJumpForward = 0x10,
};

using computer::Chance;
using computer::ChanceAtMost;
int16_t R(uint32_t n) { return static_cast<int16_t>(RandomInt(n)); }

// The plan-choice rows are the first shared routine's but for this one:
// past a failed W range at 35..50, 50 still walks back.
// clang-format off
constexpr computer::PlanRow kGroundAir2[] = {
    {0, 6, computer::kAlways, 0, computer::kPlanJumpUp},
    {7, 10, computer::kDyGe, 200, computer::kPlanHighJumpUp},
    {11, 18, computer::kAlways, 0, computer::kPlanJumpRight},
    {19, 24, computer::kDyGe, 200, computer::kPlanHighJumpBack},
    {35, 50, computer::kW | computer::kDyGe, 400, computer::kDR, 15, 30},
    {50, 69, computer::kAlways, 0, computer::kWB, 15, 30},
    {70, 74, computer::kAlways, 0, computer::kDL, 0, 30}};
// clang-format on
constexpr computer::PlanTable kGroundAir2Table = {kGroundAir2, 10};

// One frame of the computer opponent.
class Brain {
public:
    explicit Brain(Bexla& self) : b_(self), ai_(self.fighterCounters) {}

    void Run();

private:
    // Written inputs.
    void Press(int button, int32_t sx, int32_t sy) {
        b_.buttons[button] = 2;
        b_.stickX = sx;
        b_.stickY = sy;
    }
    void Special(uint32_t bit) { b_.specialCommandBits = bit; }
    void UseCard() { b_.buttons[kCard] = 2; }
    void Aimed(int32_t t) {
        const float a = Atan2Deg(o_->y - b_.y, static_cast<float>(F_) * (o_->x - b_.x));
        Press(kB, 0, -TruncToInt32(a) >= t ? 1 : 0);
    }
    bool HasCard() const { return b_.handCount > 0 && !b_.hand.empty(); }
    int32_t Front() const { return HasCard() ? b_.hand.front().id : -1; }
    bool FrontIn(std::initializer_list<int32_t> ids) const {
        const int32_t f = Front();
        for (int32_t id : ids)
            if (id == f) return true;
        return false;
    }
    // "card c, p": hand not empty, roll < p, front card c.
    bool CardRule(int32_t c, int32_t p) {
        if (HasCard() && Chance(p) && Front() == c) {
            UseCard();
            return true;
        }
        return false;
    }
    // A skill card not held is stored as -1; the rules read it as level 0.
    int32_t Level(int32_t card) const { return std::max<int32_t>(b_.skillLevels[card - 100], 0); }
    bool FarSide() const { return (F_ == 1 && b_.x > 880.0f) || (F_ == -1 && b_.x < 300.0f); }
    bool FarSideWide() const { return (F_ == 1 && b_.x > 980.0f) || (F_ == -1 && b_.x < 200.0f); }
    bool Higher() const { return o_->y > b_.y; }  // the opponent above Bexla
    bool Lower() const { return o_->y < b_.y; }
    void StartDashAttackPlan() {
        ai_[kPlan] = 100;
        ai_[kTimer] = static_cast<int16_t>(10 + R(20));
    }

    void FollowUpDash();
    void FollowUpAttack();
    void Neutral();
    bool NeutralGroundGround();
    bool NeutralGroundAir();
    bool AirTail(int32_t dyStep);
    bool NeutralAirGround();
    bool NeutralAirAir();
    void AirRows();
    void Plan();
    void ChoosePlan();
    void EndWithPause() {
        ai_[kPlan] = 0;
        RandomInt(100);
        ai_[kTimer] = R(60);
    }

    Bexla& b_;
    int16_t* ai_;
    const Character* o_ = nullptr;
    int32_t dx = 0, dy = 0;
    int32_t F_ = 1;
    int32_t S_ = 0;
    bool facing_ = false, wall_ = false;
};

void Brain::Run() {
    b_.commandBits = 0;
    b_.specialCommandBits = 0;
    o_ = b_.target;
    if (o_) {
        dx = std::abs(TruncToInt32(o_->x - b_.x));
        dy = std::abs(TruncToInt32(o_->y - b_.y));
    }
    // Held at the bottom: a long stretch with the opponent down must not wrap
    // round into a rest of nine minutes.
    if (ai_[kTimer] > std::numeric_limits<int16_t>::min()) --ai_[kTimer];
    for (int32_t& button : b_.buttons) button = 0;
    const int32_t action = b_.actionId;
    if (action >= 50 && action <= 149) {
        for (int i = kContactRoll; i <= kNeutralRoll; ++i) ai_[i] = 0;
        if (RandomUInt32() % 100 <= 10) {
            b_.buttons[kA] = 1;
            b_.stickX = static_cast<int32_t>(RandomInt(3)) - 1;
        }
    }
    if (action < 200) {
        ai_[kNeutralRoll] = 0;
        ai_[kContactRoll] = 0;
    }
    ai_[kSpiritRoll] = R(1000);
    if (!o_ || o_->health < 1) return;
    F_ = b_.facing;
    S_ = b_.spirit;
    facing_ = (F_ == 1 && o_->x > b_.x) || (F_ == -1 && o_->x < b_.x);
    wall_ = (F_ == 1 && b_.x < 240.0f) || (F_ == -1 && b_.x > 1040.0f);

    if (action == 200)
        FollowUpDash();
    else
        FollowUpAttack();
    if (ai_[kPlan] == 0) Neutral();
    Plan();
}

void Brain::FollowUpDash() {
    if (!computer::DashFollowUpRoll(dx, ai_[kContactRoll]) || !facing_) return;
    if (dx < 220 && Chance(85) && dy < 50)
        b_.buttons[kA] = 2;
    else if (dx >= 400 && dx <= 600 && dy < 80 && Chance(50))
        b_.buttons[kB] = 2;
    else if (dx >= 200 && dx <= 350 && dy < 150 && Chance(50))
        b_.buttons[kC] = 2;
    else
        return;
    b_.stickX = F_;
}

void Brain::FollowUpAttack() {
    const int32_t a = b_.actionId;
    switch (a) {
        case 300:
        case 301:
        case 302:
        case 303:
        case 304:
        case 305:
        case 306:
        case 307:
        case 308:
        case 320:
        case 321:
        case 400:
        case 401:
        case 402:
        case 404:
        case 405:
        case 406:
        case 410:
        case 411:
        case 414:
        case 416: break;
        default: return;
    }
    const int32_t contact = b_.contactState;
    computer::KeepFollowUpRoll(contact, ai_[kContactRoll]);
    const int32_t r = ai_[kContactRoll];
    auto in = [r](int32_t lo, int32_t hi) { return r >= lo && r <= hi; };
    const int32_t F = F_, S = S_;
    const bool og = o_->y == 0.0f;
    // The three specials most attacks cancel into, each needing spirit >= s.
    auto specials = [&](int32_t a0, int32_t a1, int32_t b0, int32_t b1, int32_t c0, int32_t c1,
                        int32_t s) {
        if (in(a0, a1) && S >= s) {
            Special(k236B);
            return true;
        }
        if (in(b0, b1) && S >= s) {
            Special(k421B);
            return true;
        }
        if (in(c0, c1) && S >= s) {
            Special(k421C);
            return true;
        }
        return false;
    };
    auto cardIf = [&](bool ok) {
        if (ok) UseCard();
    };
    switch (a) {
        case 300:
            if (in(10, 90))
                Press(kA, 0, 0);
            else if (in(91, 99))
                Press(kA, F, 0);
            return;
        case 301:
        case 303:
            if (in(30, 65))
                Press(kA, F, 0);
            else if (in(66, 80) && S >= 400)
                Press(kB, 0, 0);
            else if (in(80, 95) && S >= 400 && og)
                Press(kB, 0, 1);
            else if (a == 303 && in(95, 99))
                cardIf(FrontIn({200, 201}) || (Front() == 209 && contact == 1 && FarSide()) ||
                       (Front() == 214 && contact == 1 && FarSideWide()));
            return;
        case 302:
            if (in(0, 30) && S >= 300)
                Press(kB, 0, 0);
            else if (in(30, 50) && S >= 400)
                Press(kC, 0, 0);
            else if (in(60, 95) && Level(107) == 0 && contact == 1 && S >= 200 && FarSide())
                Special(k623B);
            else if (in(60, 65) && S >= 200 && og)
                Press(kB, 0, 1);
            else if (in(65, 75) && S >= 400)
                Special(k236B);
            else if (in(75, 76) && S >= 400)
                Special(k421B);
            else if (in(77, 78) && S >= 400)
                Special(k421C);
            else if (in(79, 81) && S >= 400 && contact != 1)
                Special(k214B);
            else if (in(82, 84) && Level(105) >= 1 && S >= 400 && contact != 1)
                Special(k214C);
            else if (in(95, 99))
                cardIf(FrontIn({200, 201, 202, 204, 205, 206, 209, 210, 212}) ||
                       (Front() == 214 && contact == 1 && FarSideWide()));
            return;
        case 304:
            if (!specials(65, 75, 75, 80, 80, 85, 400) && in(95, 99))
                cardIf(FrontIn({200, 201, 208}));
            return;
        case 305:
            if (!specials(65, 75, 75, 80, 80, 85, 400) && in(85, 99))
                cardIf(Front() == 214 && contact == 1);
            return;
        case 306:
            if (in(0, 15) && Higher()) {
                b_.buttons[kA] = 1;
                b_.stickX = F;
                b_.stickY = 0;
            } else if (in(15, 25) && S >= 300) {
                Aimed(30);
            } else if (!specials(25, 30, 30, 40, 40, 45, 400) && in(95, 99)) {
                cardIf(Front() == 208);
            }
            return;
        case 307:
            if (in(0, 30) && S >= 300)
                Aimed(30);
            else if (!specials(35, 40, 40, 42, 42, 44, 400) && in(95, 99))
                cardIf(Front() == 208);
            return;
        case 308:
            if (in(0, 25) && S >= 300)
                Aimed(20);
            else if (in(25, 35) && S >= 300)
                Press(kC, 0, 1);
            else if (in(40, 45) && S >= 400)
                Special(k421B);
            else if (in(45, 50) && S >= 400)
                Special(k421C);
            return;
        case 320:
            if (in(0, 90)) Press(kA, 0, 0);
            return;
        case 321:
            if (in(0, 50))
                Press(kA, 0, 0);
            else if (in(50, 75))
                Press(kA, F, 0);
            else if (in(75, 80) && S >= 400)
                Press(kA, 0, 0);
            else if (in(80, 85) && S >= 400 && og)
                Press(kA, 0, 1);
            return;
        case 400:
        case 401:
        case 402:
            if (in(0, 10) && S >= 400)
                Press(kC, 0, 1);
            else if (!specials(10, 20, 20, 25, 25, 30, 400) && a != 402 && in(95, 99))
                cardIf(FrontIn({200, 201}) || (Front() == 209 && contact == 1 && dx < 300));
            return;
        case 404:
        case 405:
        case 406:
            if (in(0, 5) && S >= 400)
                Press(kC, 0, 1);
            else if (in(5, 20) && dy < 150 && S >= 400)
                Special(k236B);
            else if (in(20, 25) && S >= 400)
                Special(k421B);
            else if (in(25, 30) && S >= 400)
                Special(k421C);
            else if (in(30, 32) && dy < 100 && S >= 400)
                Special(k214B);
            else if (in(32, 34) && dy < 100 && S >= 400)
                Special(k214C);
            else if (in(95, 99))
                cardIf(FrontIn({200, 201}));
            return;
        case 410:
        case 411:
        case 414: {
            const int32_t s = a == 414 ? 600 : 400;
            const int32_t hi236 = a == 414 ? 15 : 10;
            if (in(0, hi236) && dy < 150 && S >= s)
                Special(k236B);
            else if (a == 414 ? (in(20, 25) && S >= s) : (in(10, 15) && S >= s))
                Special(k421B);
            else if (a == 414 ? (in(25, 30) && S >= s) : (in(15, 20) && S >= s))
                Special(k421C);
            else if (in(95, 99))
                cardIf(FrontIn({200, 208}));
            return;
        }
        case 416:
            if (in(20, 25) && S >= 600)
                Special(k421B);
            else if (in(25, 30) && S >= 600)
                Special(k421C);
            return;
        default: return;
    }
}

void Brain::Neutral() {
    if (ai_[kNeutralRoll] == 0) ai_[kNeutralRoll] = R(100);
    const int32_t oa = o_->actionId;
    if (!facing_ || (oa >= 96 && oa <= 139)) return;
    const bool grounded = b_.y == 0.0f, og = o_->y == 0.0f;
    if (grounded && og)
        NeutralGroundGround();
    else if (grounded)
        NeutralGroundAir();
    else if (og)
        NeutralAirGround();
    else
        NeutralAirAir();
}

bool Brain::NeutralGroundGround() {
    const int32_t F = F_, S = S_;
    if (dx <= 90) {
        if (Chance(75)) {
            Press(kA, 0, 0);
            return true;
        }
        if (Chance(10) && Level(107) == 0 && S <= 800) {
            Special(k421B);
            return true;
        }
        if (CardRule(214, 10)) return true;
    }
    if (Chance(75) && dx < 350 && dx > 120) {
        StartDashAttackPlan();
        return true;
    }
    if (dx < 280 && CardRule(206, 10)) return true;
    if (dx > 240 && CardRule(210, 10)) return true;
    if (dx > 240 && CardRule(201, 10)) return true;
    if (dx > 180 && CardRule(200, 20)) return true;
    if (dx > 320 && CardRule(208, 10)) return true;
    if (dx >= 90 && dx <= 240) {
        if (Chance(20) && S >= 600) {
            Special(k421B);
            return true;
        }
        if (Chance(20) && S >= 600) {
            Special(k421C);
            return true;
        }
        if (Chance(100)) {
            Press(kA, 0, 0);
            return true;
        }
        if (Chance(125)) {
            Press(kA, 0, 1);
            return true;
        }
        if (Chance(50)) {
            Press(kA, F, 0);
            return true;
        }
    }
    if (dx >= 120 && dx <= 180 && ChanceAtMost(50)) {
        Press(kA, F, 1);
        return true;
    }
    if (dx > 180 && dx < 520) {
        if (ChanceAtMost(10) && S >= 400) {
            Special(k214B);
            return true;
        }
        if (ChanceAtMost(10) && S >= 400) {
            Special(k214C);
            return true;
        }
    }
    if (ai_[kSpiritRoll] <= S) {
        if (dx >= 120 && ChanceAtMost(5)) {
            Press(kB, 0, 1);
            return true;
        }
        if (dx >= 180 && ChanceAtMost(10)) {
            Press(kB, 0, 0);
            return true;
        }
        if (dx >= 240 && ChanceAtMost(5)) {
            Press(kC, 0, 0);
            return true;
        }
    }
    return false;
}

bool Brain::NeutralGroundAir() {
    const int32_t F = F_, S = S_;
    if (dx > 240 && dx < 520) {
        if (ChanceAtMost(5) && S >= 600) {
            Special(k214B);
            return true;
        }
        if (ChanceAtMost(5) && S >= 600) {
            Special(k214C);
            return true;
        }
    }
    if (dx < 280 && CardRule(206, 10)) return true;
    if (dx > 240 && CardRule(210, 10)) return true;
    if (dx > 240 && CardRule(201, 10)) return true;
    if (dx > 180 && HasCard() && Chance(20) && Front() == 200 && dy < 150) {
        UseCard();
        return true;
    }
    if (dx > 320 && CardRule(208, 10)) return true;
    if (dx <= 90 && dy < 80 && Chance(5) && Level(107) == 0) {
        Special(k421B);
        return true;
    }
    if (dx <= 150 && dy > 250 && Chance(5) && Level(107) == 0) {
        Special(k421C);
        return true;
    }
    if (Chance(75) && dx < 350 && dx > 120 && dy < 75) {
        StartDashAttackPlan();
        return true;
    }
    if (dx >= 150 && dx <= 240) {
        if (Chance(10) && S >= 600) {
            Special(k421B);
            return true;
        }
        if (Chance(20) && dy < 100) {
            Press(kA, F, 0);
            return true;
        }
    }
    if (dx >= 100 && dx <= 200 && dy > 50 && dy < 150 && Chance(10)) {
        Press(kA, F, 1);
        return true;
    }
    if (ai_[kSpiritRoll] <= S) {
        if (dx > 480 && Chance(10) && S >= 600) {
            Special(k421B);
            return true;
        }
        if (dx <= 150 && ChanceAtMost(5)) {
            Press(kC, 0, 1);
            return true;
        }
    }
    return false;
}

// Items 5 and 6 of the airborne lists: the jab and the low jab, the second
// with dy < 50 × (dyStep + f).
bool Brain::AirTail(int32_t dyStep) {
    const int32_t m = b_.speedX > 0.0f ? 1 : 0;
    const int32_t u = Higher() && b_.speedY > 0.0f ? 1 : 0;
    if (dx <= 120 * (1 + m) && dy < 100 + 150 * u && Chance(50)) {
        Press(kA, 0, 0);
        return true;
    }
    const int32_t f = b_.speedY < 0.0f && Lower() ? 1 : 0;
    if (dx <= 180 + 120 * m && dy < 50 * (dyStep + f) && Chance(75)) {
        Press(kA, 0, 1);
        return true;
    }
    return false;
}

// The rows that all run in turn, a later one overwriting an earlier one.
void Brain::AirRows() {
    if (dx > 120 + 180 * (dy < 200 ? 1 : 0) && Chance(50)) Aimed(30);
    if (dx > 250 && dy < 200 && Chance(20)) Press(kC, 0, 0);
    if (dx < 300 && dy > 200 && Lower() && Chance(25)) Press(kC, 0, 1);
}

bool Brain::NeutralAirGround() {
    const int32_t S = S_;
    if (dx > 240 && dy < 100 && CardRule(201, 10)) return true;
    if (dx > 180 && HasCard() && Chance(20) && Front() == 200 && dy < 150) {
        UseCard();
        return true;
    }
    if (dx > 320 && CardRule(208, 10)) return true;
    if (dx > 180 && dx < 520) {
        if (ChanceAtMost(5) && S >= 600) {
            Special(k214B);
            return true;
        }
        if (ChanceAtMost(5) && S >= 600) {
            Special(k214C);
            return true;
        }
    }
    if (AirTail(3)) return true;
    if (ai_[kSpiritRoll] <= S) AirRows();
    return false;
}

bool Brain::NeutralAirAir() {
    const int32_t F = F_, S = S_;
    if (dx > 240 && dy < 100 && CardRule(201, 10)) return true;
    if (dx > 120 && HasCard() && Chance(20) && Front() == 200 && dy < 150) {
        UseCard();
        return true;
    }
    if (dx > 320 && CardRule(208, 10)) return true;
    if (Chance(10) && S >= 600) {
        Special(k421B);
        return true;
    }
    if (Chance(10) && S >= 600) {
        Special(k421C);
        return true;
    }
    if (AirTail(2)) return true;
    if (dx >= 90 && dx <= 210 && dy < 100 && Higher() && Chance(75)) {
        Press(kA, F, 0);
        return true;
    }
    AirRows();
    return false;
}

void Brain::ChoosePlan() {
    if (ai_[kTimer] > 0) return;
    const int16_t q = R(100);
    ai_[kPlanRoll] = q;
    const bool grounded = b_.y == 0.0f, og = o_->y == 0.0f;
    const int pair = grounded ? (og ? 0 : 1) : (og ? 2 : 3);
    const int band = computer::BandA(dx);
    const computer::PlanTable& table =
        pair == 1 && band == 1 ? kGroundAir2Table : computer::kPlansA[pair][band];
    computer::ApplyPlanTable(table, q, {dy, F_, wall_, Higher(), Lower()}, ai_[kPlan], ai_[kTimer]);
}

void Brain::Plan() {
    const int16_t plan = ai_[kPlan];
    const int32_t F = F_;
    const int32_t action = b_.actionId;
    const uint32_t dashFwd = F == 1 ? kMotionDashRight : kMotionDashLeft;
    const uint32_t dashBack = F == 1 ? kMotionDashLeft : kMotionDashRight;
    auto jump = [&](int32_t sx, int32_t sy, uint32_t motion) {
        if (motion)
            b_.commandBits = motion;
        else {
            b_.stickX = sx;
            b_.stickY = sy;
        }
        if (b_.y > 0.0f) EndWithPause();
    };
    auto flight = [&](int32_t sx, int32_t sy) {
        b_.stickX = sx;
        b_.stickY = sy;
        b_.buttons[kD] = 1;
        if (action != 214)
            ai_[kPlan] = 0;
        else if (ai_[kTimer] <= 0)
            EndWithPause();
    };
    auto dash = [&](int32_t sx, uint32_t motion, int32_t a0, int32_t a1) {
        b_.stickX = sx;
        b_.stickY = 0;
        b_.commandBits = motion;
        if (action != a0 && action != a1)
            ai_[kPlan] = 0;
        else if (ai_[kTimer] <= 0)
            EndWithPause();
    };
    switch (plan) {
        case 0: ChoosePlan(); return;
        case 1:
        case 2:
            b_.stickX = plan == 1 ? 1 : -1;
            if (ai_[kTimer] <= 0) {
                ai_[kPlan] = 0;
                if (RandomInt(100) <= 10) ai_[kTimer] = R(60);
            }
            return;
        case 3: jump(F, -1, 0); return;
        case 4: jump(0, -1, 0); return;
        case 5: jump(1, -1, 0); return;
        case 6: jump(0, 0, kMotionHighJumpForward); return;
        case 7: jump(0, 0, kMotionHighJumpUp); return;
        case 8: jump(0, 0, kMotionHighJumpBack); return;
        case 9: dash(F, dashFwd, 200, 202); return;
        case 10: dash(-F, dashBack, 201, 203); return;
        case 11: flight(F, -1); return;
        case 12: flight(0, -1); return;
        case 16: flight(F, 1); return;
        case 17: flight(0, 1); return;
        case 18: flight(-F, 1); return;
        case 100:
            b_.stickX = F;
            b_.stickY = 0;
            for (int i = kA; i <= kD; ++i) b_.buttons[i] = 0;
            b_.commandBits = dashFwd;
            if (ai_[kTimer] <= 0)
                EndWithPause();
            else if (action == 200 && dx < 220)
                b_.buttons[kA] = 2;
            return;
        default: return;
    }
}

}  // namespace

void Bexla::UpdateComputerControl() { Brain(*this).Run(); }

void Bexla::UpdateCardDrivenControl() {
    int16_t* ai = fighterCounters;
    if (ai[kTimer] > std::numeric_limits<int16_t>::min()) --ai[kTimer];
    commandBits = 0;
    specialCommandBits = 0;
    stickX = 0;
    stickY = 0;
    for (int32_t& button : buttons) button = 0;
    if (actionId >= 50 && actionId <= 149) {
        ai[kNeutralRoll] = ai[kStep] = ai[kPlan] = ai[kTimer] = ai[kContactRoll] = 0;
        if (health < 1) phaseStarted = 0;
    }
    if (actionId < 200) {
        ai[kNeutralRoll] = 0;
        ai[kContactRoll] = 0;
    }
    if (handCount <= 0 || hand.empty()) return;
    const int32_t card = hand.front().id;
    const bool idle = actionId == 700 || actionId == 0;
    const bool opponentAlive = target && target->health > 0;

    if (card <= 3) {
        if (phaseStarted && IsInHitReaction()) {
            ai[kStep] = static_cast<int16_t>(1 + R(2));
            ai[kTimer] = 600;
        }
        if (ai[kStep] == 0 && !phaseStarted && idle) {
            ai[kVolleys] = 0;
            ai[kTimer] = 600;
            SetAction(770);
            ai[kStep] = 1;
        } else if (ai[kStep] == 1 && opponentAlive && idle) {
            TurnToOpponent();
            const bool roomAhead = (facing == 1 && x <= 640.0f) || (facing == -1 && x >= 640.0f);
            hopVelocityX = roomAhead ? static_cast<float>(static_cast<int32_t>(RandomInt(12)) - 2)
                                     : static_cast<float>(2 - static_cast<int32_t>(RandomInt(12)));
            hopVelocityY = static_cast<float>(10 + static_cast<int32_t>(RandomInt(6)));
            hopGravity = 0.35f + 0.01f * static_cast<float>(RandomInt(15));
            if (hopVelocityX >= 5.0f)
                SetAction(702);
            else if (hopVelocityX <= -5.0f)
                SetAction(703);
            else
                SetAction(701);
            ai[kStep] = 2;
        } else if (ai[kStep] == 2) {
            if (!opponentAlive) {
                ai[kStep] = 1;
                return;
            }
            if (!idle) return;
            if (ai[kVolleys] < 3) {
                ++ai[kVolleys];
                TurnToOpponent();
                SetAction(710);
            } else {
                ai[kVolleys] = 0;
                hopVelocityX = static_cast<float>(2 - static_cast<int32_t>(RandomInt(4)));
                hopVelocityY = 20.0f;
                hopGravity = 0.5f;
                TurnToOpponent();
                SetAction(711);
            }
            ai[kStep] = 1;
        }
        return;
    }
    if (card <= 15) {
        const int32_t attack = card <= 7 ? 720 : card <= 11 ? 730 : 740;
        if (phaseStarted && IsInHitReaction()) {
            ai[kStep] = 1;
            ai[kTimer] = 180;
        }
        if (ai[kStep] == 0 && !phaseStarted && idle) {
            ai[kTimer] = 600;
            SetAction(770);
            ai[kStep] = 1;
        } else if (ai[kStep] == 1 && idle) {
            TurnToOpponent();
            SetAction(attack);
            ai[kStep] = 1;
            ai[kTimer] = static_cast<int16_t>(attack == 740 ? 480 : 60);
        }
        return;
    }
    if (card >= 248 && card <= 255) {
        if (actionId == 700) SetAction(0);
        UpdateComputerControl();
    }
}
