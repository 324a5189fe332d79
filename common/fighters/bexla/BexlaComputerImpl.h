// Bexla's computer opponent's body, compiled once per fighter layout by the
// game's Bexla.
#pragma once

#include <cstdlib>
#include <limits>
#include <utility>

#include "common/battle/ComputerControlImpl.h"
#include "common/battle/PlanRowSteps.h"
#include "common/battle/Saturate.h"
#include "common/fighters/bexla/BexlaComputer.h"
#include "engine/MathUtil.h"

namespace computer {

namespace bexla_detail {

// The computer-control words: the follow-up roll, the plan, its timer, the
// plan roll, the neutral roll and the frame's spirit roll.
enum : int {
    kContactRoll = 0,
    kPlan = 1,
    kTimer = 2,
    kPlanRoll = 3,
    kNeutralRoll = 4,
    kSpiritRoll = 5
};

enum Button : int { kA = 0, kD = 3 };

enum : uint32_t {
    kMotionDashRight = 0x1,
    kMotionDashLeft = 0x2,
    kMotionHighJumpUp = 0x4,
    kMotionHighJumpBack = 0x8,
    kMotionHighJumpForward = 0x10,
};

inline int16_t R(uint32_t n) { return static_cast<int16_t>(RandomInt(n)); }

// One frame of the computer opponent.
template <class C>
class Brain {
public:
    using Layout = ComputerLayout<C>;
    explicit Brain(C& self) : b_(self), ai_(Layout::Words(self)) {}

    void Run();

private:
    bool Higher() const { return o_->y > b_.y; }  // the opponent above Bexla
    bool Lower() const { return o_->y < b_.y; }

    void Plan();
    void ChoosePlan();
    void EndWithPause() {
        ai_[kPlan] = 0;
        RandomInt(100);
        ai_[kTimer] = R(60);
    }

    C& b_;
    int16_t* ai_;
    decltype(Layout::Opponent(std::declval<const C&>())) o_ = nullptr;
    int32_t dx = 0, dy = 0;
    int32_t F_ = 1;
    bool wall_ = false;
};

template <class C>
void Brain<C>::Run() {
    b_.commandBits = 0;
    Layout::SpecialBits(b_) = 0;
    o_ = Layout::Opponent(b_);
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
    wall_ = (F_ == 1 && b_.x < 240.0f) || (F_ == -1 && b_.x > 1040.0f);

    BasicController<C> k(b_, ai_[kContactRoll], ai_[kPlan], ai_[kTimer], ai_[kPlanRoll],
                         ai_[kSpiritRoll]);
    k.Look();
    k.FollowUp(kBexlaRows.followUps, kBexlaRows.dash);
    if (ai_[kPlan] == 0) {
        if (ai_[kNeutralRoll] == 0) ai_[kNeutralRoll] = R(100);
        k.React(kBexlaRows.neutral);
    }
    Plan();
}

template <class C>
void Brain<C>::ChoosePlan() {
    if (ai_[kTimer] > 0) return;
    const int16_t q = R(100);
    ai_[kPlanRoll] = q;
    const bool grounded = b_.y == 0.0f, og = o_->y == 0.0f;
    const int pair = grounded ? (og ? 0 : 1) : (og ? 2 : 3);
    const int band = BandA(dx);
    const PlanTable& table = pair == 1 && band == 1 ? *kBexlaRows.groundAir2 : kPlansA[pair][band];
    ApplyPlanTable(table, q, {dy, F_, wall_, Higher(), Lower()}, ai_[kPlan], ai_[kTimer]);
}

template <class C>
void Brain<C>::Plan() {
    const int16_t plan = ai_[kPlan];
    const int32_t F = F_;
    const int32_t action = b_.actionId;
    const uint32_t dashFwd = F == 1 ? kMotionDashRight : kMotionDashLeft;
    const uint32_t dashBack = F == 1 ? kMotionDashLeft : kMotionDashRight;
    auto jump = [&](int32_t sx, int32_t sy, uint32_t motion) {
        JumpPlanStep(b_, sx, sy, motion, [this] { EndWithPause(); });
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
        case 2: WalkPlanStep(b_, plan, ai_[kPlan], ai_[kTimer]); return;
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

}  // namespace bexla_detail

template <class C>
void RunBexlaComputer(C& self) {
    bexla_detail::Brain<C>(self).Run();
}

}  // namespace computer
