// The computer controller's bodies, compiled once per fighter layout: each
// game instantiates them in one file of its own, beside its ComputerLayout.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "common/battle/ComputerControl.h"
#include "engine/MathUtil.h"

namespace computer {

namespace detail {

inline int32_t Trunc(float v) { return static_cast<int32_t>(v); }

// The dash and high-jump motion bits; both games' motion commands set the
// same ones.
enum : uint32_t {
    kDashRightBit = 0x01,
    kDashLeftBit = 0x02,
    kHighJumpUpBit = 0x04,
    kHighJumpBackBit = 0x08,
    kHighJumpTowardBit = 0x10,
};

}  // namespace detail

template <class C>
void BasicController<C>::Press(int n, int32_t h, int32_t v) {
    c_.buttons[n - 1] = 2;
    if (h != kKeep) c_.stickX = h;
    if (v != kKeep) c_.stickY = v;
}

template <class C>
bool BasicController<C>::FrontIs(std::initializer_list<int32_t> ids) const {
    const int32_t front = FrontCard();
    if (front < 0) return false;
    for (int32_t id : ids)
        if (id == front) return true;
    return false;
}

template <class C>
int32_t BasicController<C>::Aim(int32_t a) const {
    const auto& o = *Layout::Opponent(c_);
    const float angle = Atan2Deg(o.y - c_.y, static_cast<float>(F) * (o.x - c_.x));
    return detail::Trunc(angle) < -a ? 1 : 0;
}

template <class C>
bool BasicController<C>::Prologue() {
    c_.commandBits = 0;
    Layout::SpecialBits(c_) = 0;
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
    const auto* o = Layout::Opponent(c_);
    if (!o || o->health <= 0) return false;
    Look();
    return true;
}

template <class C>
void BasicController<C>::Look() {
    const auto* o = Layout::Opponent(c_);
    dx = std::abs(detail::Trunc(o->x - c_.x));
    dy = std::abs(detail::Trunc(o->y - c_.y));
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
    selfX = c_.x;
    speedX = c_.speedX;
    speedY = c_.speedY;
    if constexpr (requires { c_.cpuRisingCommands; }) risingCommands = c_.cpuRisingCommands != 0;
}

template <class C>
void BasicController<C>::FollowUp(std::span<const FollowUpRows> attacks,
                                  std::span<const Rule> dash) {
    if (action == 200) {
        if (DashFollowUpRoll(dx, roll_) && facingOpponent) Run(dash);
        return;
    }
    for (const FollowUpRows& rows : attacks) {
        for (int16_t id : rows.actions) {
            if (id == 0 || id != action) continue;  // 0: an unused slot
            KeepFollowUpRoll(c_.contactState, roll_);
            Run(rows.rules);
            return;
        }
    }
}

template <class C>
void BasicController<C>::React(const ReactionRows& rows) {
    if (plan_ != kPlanNone || !facingOpponent || (opponentAction >= 96 && opponentAction <= 139))
        return;
    if (grounded)
        Run(opponentGrounded ? rows.bothGround : rows.groundUnderAir);
    else
        Run(opponentGrounded ? rows.airOverGround : rows.bothAir);
}

template <class C>
bool BasicController<C>::Run(std::span<const Rule> rules) {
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

template <class C>
bool BasicController<C>::Holds(const Need& n) const {
    const int32_t roll = roll_;
    if (roll < n.rollLo || roll > n.rollHi || dx < n.dxLo || dx > n.dxHi || dy < n.dyLo ||
        dy > n.dyHi || S < n.spiritLo || S > n.spiritHi)
        return false;
    const uint16_t f = n.flags;
    if (((f & kOpponentGrounded) && !opponentGrounded) || ((f & kOpponentHigher) && !higher) ||
        ((f & kOpponentLower) && !lower) || ((f & kContact1) && c_.contactState != 1) ||
        ((f & kNotContact1) && c_.contactState == 1) || ((f & kHand) && !HasCard()) ||
        ((f & kSpiritGate) && S < frameRoll_) ||
        ((f & kOpponentBelow50) && !(Layout::Opponent(c_)->y < 50.0f)))
        return false;
    if (((f & kBonus5Clear) && Layout::Bonus(c_, 5) != 0) ||
        ((f & kBonus7Clear) && Layout::Bonus(c_, 7) != 0))
        return false;
    if (n.cardCount) {
        const int32_t front = FrontCard();
        bool found = false;
        for (uint8_t i = 0; i < n.cardCount; ++i) found = found || n.cards[i] == front;
        if (!found) return false;
    }
    if (n.skillCard) {
        const int32_t level = Layout::SkillLevel(c_, n.skillCard - 100);
        if (level < n.skillLo || level > n.skillHi) return false;
    }
    return !n.test || n.test(*this);
}

template <class C>
int32_t BasicController<C>::Stick(int16_t v) const {
    if (v == kF) return F;
    if (v == kBackF) return -F;
    if (v >= kAimBase) return Aim(v - kAimBase);
    return v;
}

template <class C>
void BasicController<C>::Do(const Act& a) {
    switch (a.kind) {
        case Act::kPress: Press(a.button, Stick(a.h), Stick(a.v)); return;
        case Act::kHold1:
            c_.buttons[0] = 1;
            c_.stickX = Stick(a.h);
            c_.stickY = Stick(a.v);
            return;
        case Act::kSpecial: Layout::SpecialBits(c_) |= a.bits; return;
        case Act::kSpecialAlone: Layout::SpecialBits(c_) = a.bits; return;
        case Act::kUseCard: UseCard(); return;
        case Act::kDashAttack:
            plan_ = kPlanDashAttack;
            timer_ = static_cast<int16_t>(10 + RandomInt(20));
            return;
        case Act::kRules: Run({a.rules, a.ruleCount}); return;
    }
}

template <class C>
void BasicController<C>::EndPlan() {
    RandomInt(100);  // drawn and always passing
    plan_ = kPlanNone;
    timer_ = static_cast<int16_t>(RandomInt(60));
}

template <class C>
void BasicController<C>::DashToward(int32_t dir) {
    c_.commandBits |= dir == 1 ? detail::kDashRightBit : detail::kDashLeftBit;
}

template <class C>
void BasicController<C>::RunPlan(TableFor tableFor) {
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
                case kPlanHighJumpForward: c_.commandBits |= detail::kHighJumpTowardBit; break;
                case kPlanHighJumpUp: c_.commandBits |= detail::kHighJumpUpBit; break;
                default: c_.commandBits |= detail::kHighJumpBackBit; break;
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

template <class C>
void BasicController<C>::ChoosePlan(TableFor tableFor) {
    const int32_t p = static_cast<int32_t>(RandomInt(100));
    planRoll_ = static_cast<int16_t>(p);
    const PlanTable* table = tableFor(*this);
    if (!table) return;  // a gap band: again next frame
    ApplyPlanTable(*table, p, {dy, F, wallBehind, higher, lower}, plan_, timer_);
}

}  // namespace computer
