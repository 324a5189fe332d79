#include "battle/ComputerControl.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/MathUtil.h"

namespace computer {

namespace {

int32_t Trunc(float v) { return static_cast<int32_t>(v); }

}  // namespace

bool Chance(int32_t k) { return static_cast<int32_t>(RandomInt(1000)) < k; }
bool ChanceAtMost(int32_t k) { return static_cast<int32_t>(RandomInt(1000)) <= k; }

void Controller::Press(int n, int32_t h, int32_t v) {
    c_.buttons[n - 1] = 2;
    if (h != kKeep) c_.stickX = h;
    if (v != kKeep) c_.stickY = v;
}

bool Controller::FrontIs(std::initializer_list<int32_t> ids) const {
    const int32_t front = FrontCard();
    if (front < 0) return false;
    for (int32_t id : ids)
        if (id == front) return true;
    return false;
}

int32_t Controller::Aim(int32_t a) const {
    const Character& o = *c_.target;
    const float angle = Atan2Deg(o.y - c_.y, static_cast<float>(F) * (o.x - c_.x));
    return Trunc(angle) < -a ? 1 : 0;
}

bool Controller::Prologue() {
    c_.commandBits = 0;
    c_.specialCommandBits = 0;
    // Held at the bottom: a plan-less stretch must not wrap round to a long
    // positive rest.
    if (timer_ > std::numeric_limits<int16_t>::min()) --timer_;
    for (int32_t& b : c_.buttons) b = 0;
    if (c_.actionId >= 50 && c_.actionId <= 149) {
        roll_ = plan_ = timer_ = planRoll_ = 0;
        if (RandomUInt32() % 100 <= 10) {
            c_.buttons[0] = 1;
            c_.stickX = static_cast<int32_t>(RandomInt(3)) - 1;
        }
    }
    if (c_.actionId < 200) roll_ = 0;
    frameRoll_ = static_cast<int16_t>(RandomInt(1000));
    const Character* o = c_.target;
    if (!o || o->health <= 0) return false;
    Look();
    return true;
}

void Controller::Look() {
    const Character* o = c_.target;
    dx = std::abs(Trunc(o->x - c_.x));
    dy = std::abs(Trunc(o->y - c_.y));
    F = c_.facing;
    grounded = c_.y == 0.0f;
    opponentGrounded = o->y == 0.0f;
    higher = o->y > c_.y;
    lower = o->y < c_.y;
    facingOpponent = (F == 1 && o->x > c_.x) || (F == -1 && o->x < c_.x);
    wallBehind = (F == 1 && c_.x < 240.0f) || (F == -1 && c_.x > 1040.0f);
    S = c_.spirit;
    action = c_.actionId;
    opponentAction = o->actionId;
}

void KeepFollowUpRoll(int32_t contactState, int16_t& roll) {
    if (contactState == 0)
        roll = 0;
    else if (contactState != 3 && roll == 0)
        roll = static_cast<int16_t>(RandomInt(100));
}

bool DashFollowUpRoll(int32_t dx, int16_t& roll) {
    if (roll == 0) roll = dx >= 700 ? static_cast<int16_t>(1 + RandomInt(100)) : 100;
    return roll >= 50;
}

void Controller::FollowUp(std::span<const FollowUpRows> attacks, std::span<const Rule> dash) {
    if (action == 200) {
        if (DashFollowUpRoll(dx, roll_) && facingOpponent) Run(dash);
        return;
    }
    for (const FollowUpRows& rows : attacks) {
        for (int16_t id : rows.actions) {
            if (id == 0 || id != action) continue;  // 0: an unused slot
            computer::KeepFollowUpRoll(c_.contactState, roll_);
            Run(rows.rules);
            return;
        }
    }
}

void Controller::React(const ReactionRows& rows) {
    if (plan_ != kPlanNone || !facingOpponent || (opponentAction >= 96 && opponentAction <= 139))
        return;
    if (grounded)
        Run(opponentGrounded ? rows.bothGround : rows.groundUnderAir);
    else
        Run(opponentGrounded ? rows.airOverGround : rows.bothAir);
}

bool Controller::Run(std::span<const Rule> rules) {
    for (const Rule& r : rules) {
        if (!Holds(r.before)) continue;
        if (r.odds.k != 0 && !(r.odds.atMost ? ChanceAtMost(r.odds.k) : Chance(r.odds.k))) continue;
        if (!Holds(r.after)) continue;
        if (r.act.kind == Act::kRules) {
            if (Run({r.act.rules, r.act.ruleCount})) return true;
            continue;
        }
        Do(r.act);
        if (r.ends) return true;
    }
    return false;
}

bool Controller::Holds(const Need& n) const {
    const int32_t roll = roll_;
    if (roll < n.rollLo || roll > n.rollHi || dx < n.dxLo || dx > n.dxHi || dy < n.dyLo ||
        dy > n.dyHi || S < n.spiritLo || S > n.spiritHi)
        return false;
    const uint16_t f = n.flags;
    if (((f & kOpponentGrounded) && !opponentGrounded) || ((f & kOpponentHigher) && !higher) ||
        ((f & kOpponentLower) && !lower) || ((f & kContact1) && c_.contactState != 1) ||
        ((f & kNotContact1) && c_.contactState == 1) || ((f & kHand) && !HasCard()) ||
        ((f & kSpiritGate) && S < frameRoll_) || ((f & kBonus5Clear) && c_.bonusTable[5] != 0) ||
        ((f & kBonus7Clear) && c_.bonusTable[7] != 0) ||
        ((f & kOpponentBelow50) && !(c_.target->y < 50.0f)))
        return false;
    if (n.cardCount) {
        const int32_t front = FrontCard();
        bool found = false;
        for (uint8_t i = 0; i < n.cardCount; ++i) found = found || n.cards[i] == front;
        if (!found) return false;
    }
    if (n.skillCard) {
        // A skill card not held is stored as -1; the rules read it as level 0.
        const int32_t level = std::max<int32_t>(c_.skillLevels[n.skillCard - 100], 0);
        if (level < n.skillLo || level > n.skillHi) return false;
    }
    return !n.test || n.test(*this);
}

int32_t Controller::Stick(int16_t v) const {
    if (v == kF) return F;
    if (v == kBackF) return -F;
    if (v >= kAimBase) return Aim(v - kAimBase);
    return v;
}

void Controller::Do(const Act& a) {
    switch (a.kind) {
        case Act::kPress: Press(a.button, Stick(a.h), Stick(a.v)); return;
        case Act::kHold1:
            c_.buttons[0] = 1;
            c_.stickX = Stick(a.h);
            c_.stickY = Stick(a.v);
            return;
        case Act::kSpecial: c_.specialCommandBits |= a.bits; return;
        case Act::kSpecialAlone: c_.specialCommandBits = a.bits; return;
        case Act::kUseCard: UseCard(); return;
        case Act::kDashAttack:
            plan_ = kPlanDashAttack;
            timer_ = static_cast<int16_t>(10 + RandomInt(20));
            return;
        case Act::kRules: Run({a.rules, a.ruleCount}); return;
        case Act::kCall: a.call(*this); return;
    }
}

bool JabReach(const Controller& k) {
    return k.dx <= (k.SpeedX() > 0.0f ? 240 : 120) &&
           k.dy < (k.higher && k.SpeedY() > 0.0f ? 250 : 100);
}

bool Press2Reach(const Controller& k) { return k.dx > (k.dy < 200 ? 300 : 120); }

bool LowJabReachBothAir(const Controller& k) {
    return k.dx <= (k.SpeedX() > 0.0f ? 300 : 180) &&
           k.dy < (k.SpeedY() < 0.0f && k.lower ? 150 : 100);
}

bool LowJabReachOverGround(const Controller& k) {
    return k.dx <= (k.SpeedX() > 0.0f ? 300 : 180) &&
           k.dy < (k.SpeedY() < 0.0f && k.lower ? 200 : 150);
}

void Controller::EndPlan() {
    RandomInt(100);  // drawn and always passing
    plan_ = kPlanNone;
    timer_ = static_cast<int16_t>(RandomInt(60));
}

void Controller::DashToward(int32_t dir) {
    c_.commandBits |= dir == 1 ? kCommandDashRight : kCommandDashLeft;
}

void Controller::RunPlan(TableFor tableFor) {
    const int16_t plan = plan_;
    const bool airborne = c_.y != 0.0f;
    if (plan == kPlanNone) {
        if (timer_ <= 0) ChoosePlan(tableFor);
        return;
    }
    switch (plan) {
        case kPlanWalkRight:
        case kPlanWalkLeft:
            c_.stickX = plan == kPlanWalkRight ? 1 : -1;
            if (timer_ <= 0) {
                plan_ = kPlanNone;
                if (RandomInt(100) <= 10)
                    timer_ = static_cast<int16_t>(RandomInt(60));
                else
                    ChoosePlan(tableFor);
            }
            return;
        case kPlanJumpForward:
        case kPlanJumpUp:
        case kPlanJumpRight:
        case kPlanHighJumpForward:
        case kPlanHighJumpUp:
        case kPlanHighJumpBack:
            if (airborne) {
                EndPlan();
                return;
            }
            switch (plan) {
                case kPlanJumpForward: c_.stickX = F, c_.stickY = -1; break;
                case kPlanJumpUp: c_.stickX = 0, c_.stickY = -1; break;
                case kPlanJumpRight: c_.stickX = 1, c_.stickY = -1; break;
                case kPlanHighJumpForward: c_.commandBits |= kCommandHighJumpToward; break;
                case kPlanHighJumpUp: c_.commandBits |= kCommandHighJumpUp; break;
                default: c_.commandBits |= kCommandHighJumpBack; break;
            }
            return;
        case kPlanDashForward:
        case kPlanDashBack: {
            const int32_t dir = plan == kPlanDashForward ? F : -F;
            c_.stickX = dir;
            c_.stickY = 0;
            DashToward(dir);
            const bool dashing = plan == kPlanDashForward
                                     ? (c_.actionId == 200 || c_.actionId == 202)
                                     : (c_.actionId == 201 || c_.actionId == 203);
            if (!dashing)
                plan_ = kPlanNone;
            else if (timer_ <= 0)
                EndPlan();
            return;
        }
        case kPlanDashAttack:
            c_.stickX = F;
            c_.stickY = 0;
            DashToward(F);
            for (int i = 0; i < 4; ++i) c_.buttons[i] = 0;
            if (timer_ > 0) {
                if (c_.actionId == 200 && dx < 220) c_.buttons[0] = 2;
            } else {
                EndPlan();
            }
            return;
        default:
            if (plan >= kPlanFirstFlight && plan <= kPlanLastFlight) {
                // clang-format off
                static constexpr int8_t kFlight[8][2] = {
                    {1, -1}, {0, -1}, {-1, -1}, {1, 0}, {-1, 0}, {1, 1}, {0, 1}, {-1, 1}};
                // clang-format on
                const int8_t* d = kFlight[plan - kPlanFirstFlight];
                c_.buttons[3] = 1;
                c_.stickX = d[0] * F;
                c_.stickY = d[1];
                if (c_.actionId != 214)
                    plan_ = kPlanNone;
                else if (timer_ <= 0)
                    EndPlan();
            }
            // Any other value came from nowhere the rules write; it holds
            // nothing.
            return;
    }
}

void Controller::ChoosePlan(TableFor tableFor) {
    const int32_t p = static_cast<int32_t>(RandomInt(100));
    planRoll_ = static_cast<int16_t>(p);
    const PlanTable* table = tableFor(*this);
    if (!table) return;  // a gap band: again next frame
    ApplyPlanTable(*table, p, {dy, F, wallBehind, higher, lower}, plan_, timer_);
}

void ApplyPlanTable(const PlanTable& table, int32_t p, const PlanView& v, int16_t& plan,
                    int16_t& timer) {
    for (const PlanRow& row : table.rows) {
        if (p < row.lo || p > row.hi) continue;
        const uint8_t w = row.when;
        if (((w & kW) && !v.wallBehind) || ((w & kN) && v.wallBehind) ||
            ((w & kHigher) && !v.higher) || ((w & kLower) && !v.lower) ||
            ((w & kDyGt) && !(v.dy > row.dy)) || ((w & kDyGe) && !(v.dy >= row.dy)) ||
            ((w & kDyLe) && !(v.dy <= row.dy)))
            continue;
        switch (row.plan) {
            case kWF: plan = v.F == 1 ? kPlanWalkRight : kPlanWalkLeft; break;
            case kWB: plan = v.F == 1 ? kPlanWalkLeft : kPlanWalkRight; break;
            case kDR: plan = v.F == 1 ? kPlanDashForward : kPlanDashBack; break;
            case kDL: plan = v.F == 1 ? kPlanDashBack : kPlanDashForward; break;
            default: plan = row.plan; break;
        }
        if (row.base != 0 || row.n != 0)
            timer = static_cast<int16_t>(
                row.base +
                (row.n ? static_cast<int32_t>(RandomInt(static_cast<uint32_t>(row.n))) : 0));
        return;
    }
    plan = kPlanNone;
    timer = static_cast<int16_t>(RandomInt(static_cast<uint32_t>(table.rest)));
}

int BandA(int32_t dx) { return dx <= 90 ? 0 : dx <= 240 ? 1 : dx < 520 ? 2 : 3; }

namespace {

// clang-format off
// Ground, opponent on the ground.
constexpr PlanRow kGG1[] = {
    {0, 9, kAlways, 0, kPlanJumpUp}, {10, 14, kAlways, 0, kPlanHighJumpUp},
    {15, 29, kAlways, 0, kPlanJumpRight}, {30, 39, kAlways, 0, kPlanHighJumpBack},
    {40, 44, kW, 0, kPlanJumpForward}, {45, 49, kW, 0, kPlanHighJumpForward},
    {50, 74, kAlways, 0, kWB, 15, 30}, {75, 89, kN, 0, kDL, 0, 30}};
constexpr PlanRow kGG2[] = {
    {0, 2, kAlways, 0, kPlanJumpUp}, {3, 5, kAlways, 0, kPlanHighJumpUp},
    {6, 8, kAlways, 0, kPlanJumpRight}, {9, 11, kAlways, 0, kPlanHighJumpBack},
    {12, 14, kAlways, 0, kPlanJumpForward}, {15, 17, kAlways, 0, kPlanHighJumpForward},
    {20, 24, kW, 0, kPlanJumpForward}, {25, 29, kW, 0, kPlanHighJumpForward},
    {30, 39, kAlways, 0, kWF, 15, 30}, {40, 54, kAlways, 0, kDR, 15, 30},
    {55, 69, kAlways, 0, kWB, 15, 30}, {70, 89, kAlways, 0, kDL, 0, 30}};
constexpr PlanRow kGG3[] = {
    {0, 2, kAlways, 0, kPlanJumpUp}, {3, 5, kAlways, 0, kPlanHighJumpUp},
    {6, 8, kAlways, 0, kPlanJumpRight}, {9, 11, kAlways, 0, kPlanHighJumpBack},
    {12, 15, kAlways, 0, kPlanJumpForward}, {16, 18, kAlways, 0, kPlanHighJumpForward},
    {20, 29, kW, 0, kPlanJumpForward}, {30, 39, kW, 0, kPlanHighJumpForward},
    {40, 54, kAlways, 0, kWF, 10, 30}, {55, 79, kAlways, 0, kDR, 0, 30},
    {80, 84, kAlways, 0, kWB, 10, 30}, {85, 99, kAlways, 0, kDL, 0, 30}};
constexpr PlanRow kGG4[] = {
    {0, 4, kAlways, 0, kPlanJumpUp}, {5, 9, kAlways, 0, kPlanHighJumpUp},
    {10, 14, kAlways, 0, kPlanJumpRight}, {15, 17, kAlways, 0, kPlanHighJumpBack},
    {18, 24, kAlways, 0, kPlanJumpForward}, {25, 29, kAlways, 0, kPlanHighJumpForward},
    {30, 44, kAlways, 0, kWF, 30, 30}, {45, 79, kAlways, 0, kPlanDashForward, 60, 30},
    {80, 82, kN, 0, kWB, 15, 30}, {83, 89, kN, 0, kDL, 0, 30}};
// Ground, opponent in the air. A W range whose condition fails rests.
constexpr PlanRow kGA1[] = {
    {0, 6, kDyGt, 100, kPlanJumpUp}, {7, 10, kDyGe, 200, kPlanHighJumpUp},
    {11, 18, kDyGt, 100, kPlanJumpRight}, {19, 24, kDyGe, 200, kPlanHighJumpBack},
    {25, 49, kW | kDyGe, 250, kDR, 15, 30}, {50, 69, kAlways, 0, kWB, 15, 30},
    {70, 74, kAlways, 0, kDL, 0, 30}};
constexpr PlanRow kGA2[] = {
    {0, 6, kAlways, 0, kPlanJumpUp}, {7, 10, kDyGe, 200, kPlanHighJumpUp},
    {11, 18, kAlways, 0, kPlanJumpRight}, {19, 24, kDyGe, 200, kPlanHighJumpBack},
    {35, 50, kW | kDyGe, 400, kDR, 15, 30}, {51, 69, kAlways, 0, kWB, 15, 30},
    {70, 74, kAlways, 0, kDL, 0, 30}};
constexpr PlanRow kGA3[] = {
    {0, 6, kAlways, 0, kPlanJumpUp}, {7, 12, kAlways, 0, kPlanHighJumpUp},
    {13, 20, kAlways, 0, kPlanJumpRight}, {21, 30, kAlways, 0, kPlanHighJumpBack},
    {40, 49, kW, 0, kPlanJumpForward}, {50, 59, kW, 0, kPlanHighJumpForward},
    {60, 64, kAlways, 0, kWF, 10, 30}, {65, 79, kAlways, 0, kDR, 20, 30},
    {80, 89, kAlways, 0, kWB, 10, 40}, {90, 99, kAlways, 0, kDL, 0, 10}};
constexpr PlanRow kGA4[] = {
    {0, 9, kAlways, 0, kPlanJumpUp}, {10, 19, kAlways, 0, kPlanHighJumpUp},
    {20, 24, kAlways, 0, kPlanJumpRight}, {25, 29, kAlways, 0, kPlanHighJumpBack},
    {30, 39, kAlways, 0, kPlanJumpForward}, {40, 49, kAlways, 0, kPlanHighJumpForward},
    {50, 54, kAlways, 0, kWF, 15, 30}, {55, 95, kAlways, 0, kDR, 45, 30}};
// In the air, opponent on the ground.
constexpr PlanRow kAG1[] = {
    {0, 29, kW | kDyGt, 200, kDR, 15, 30}, {30, 44, kW, 0, kPlanFirstFlight, 15, 30},
    {45, 59, kDyGt, 150, kDL, 0, 30}};
constexpr PlanRow kAG2[] = {
    {0, 29, kW | kDyGt, 100, kDR, 0, 30}, {30, 44, kW, 0, kPlanFirstFlight, 15, 30},
    {45, 54, kAlways, 0, kDR, 20, 30}, {55, 64, kAlways, 0, kDL, 0, 30}};
constexpr PlanRow kAG3[] = {
    {0, 9, kAlways, 0, kDR, 15, 15}, {10, 19, kAlways, 0, kPlanFirstFlight, 30, 30},
    {20, 24, kAlways, 0, kPlanFirstFlight + 1, 20, 30}, {45, 54, kAlways, 0, kDR, 0, 30},
    {55, 64, kAlways, 0, kDL, 15, 20}};
constexpr PlanRow kAG4[] = {{0, 34, kAlways, 0, kDR, 20, 30}, {35, 39, kAlways, 0, kDL, 10, 30}};
// Both in the air. Near: past its first range, nothing without dy > 320.
constexpr PlanRow kAA1[] = {
    {0, 5, kAlways, 0, kDL, 0, 30},
    {6, 9, kHigher | kDyGt, 320, kPlanFirstFlight + 1, 15, 30},
    {10, 14, kHigher | kDyGt, 320, kPlanFirstFlight, 15, 30},
    {15, 24, kHigher | kDyGt, 320, kDR, 0, 30},
    {25, 27, kLower | kDyGt, 320, 17, 5, 20}, {28, 31, kLower | kDyGt, 320, 16, 5, 20},
    {32, 35, kLower | kDyGt, 320, 18, 5, 20}, {36, 39, kLower | kDyGt, 320, kDL, 0, 30}};
constexpr PlanRow kAA2[] = {
    {0, 14, kW | kLower, 0, kPlanFirstFlight, 15, 30}, {15, 29, kW | kDyGt, 150, kDR, 0, 30},
    {30, 34, kAlways, 0, kDR, 0, 30}, {35, 44, kAlways, 0, kDL, 0, 30},
    {45, 47, kAlways, 0, 17, 5, 20}, {48, 50, kAlways, 0, 16, 5, 20},
    {51, 54, kAlways, 0, 18, 5, 20}};
constexpr PlanRow kAA3[] = {
    {0, 4, kAlways, 0, kDR, 0, 30}, {5, 9, kAlways, 0, kDL, 0, 30},
    {45, 47, kAlways, 0, 17, 5, 20}, {48, 50, kAlways, 0, 16, 5, 20},
    {51, 54, kAlways, 0, 18, 5, 20}};
constexpr PlanRow kAA4[] = {{0, 3, kAlways, 0, kDR, 0, 30}, {4, 5, kAlways, 0, kDL, 0, 30}};
// clang-format on

}  // namespace

const PlanTable kPlansA[4][4] = {
    {{kGG1, 10}, {kGG2, 10}, {kGG3, 10}, {kGG4, 10}},
    {{kGA1, 10}, {kGA2, 10}, {kGA3, 10}, {kGA4, 10}},
    {{kAG1, 60}, {kAG2, 40}, {kAG3, 10}, {kAG4, 10}},
    {{kAA1, 60}, {kAA2, 60}, {kAA3, 40}, {kAA4, 30}},
};

}  // namespace computer
