#include "battle/ComputerControl.h"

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
    if (c_.cpuPlanTimer > std::numeric_limits<int16_t>::min()) --c_.cpuPlanTimer;
    for (int32_t& b : c_.buttons) b = 0;
    if (c_.actionId >= 50 && c_.actionId <= 149) {
        c_.cpuFollowUpRoll = c_.cpuPlan = c_.cpuPlanTimer = c_.cpuPlanRoll = 0;
        if (RandomUInt32() % 100 <= 10) {
            c_.buttons[0] = 1;
            c_.stickX = static_cast<int32_t>(RandomInt(3)) - 1;
        }
    }
    if (c_.actionId < 200) c_.cpuFollowUpRoll = 0;
    c_.cpuFrameRoll = static_cast<int16_t>(RandomInt(1000));
    const Character* o = c_.target;
    if (!o || o->health <= 0) return false;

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
    return true;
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

void Controller::KeepFollowUpRoll() {
    computer::KeepFollowUpRoll(c_.contactState, c_.cpuFollowUpRoll);
}

bool Controller::DashFollowUpReady() {
    return DashFollowUpRoll(dx, c_.cpuFollowUpRoll) && facingOpponent;
}

bool Controller::ReactionsAllowed() const {
    return c_.cpuPlan == kPlanNone && facingOpponent &&
           (opponentAction < 96 || opponentAction > 139);
}

void Controller::StartDashAttack() {
    c_.cpuPlan = kPlanDashAttack;
    c_.cpuPlanTimer = static_cast<int16_t>(10 + RandomInt(20));
}

bool Controller::AirCloseJab() {
    if (dx <= (c_.speedX > 0.0f ? 240 : 120) && dy < (higher && c_.speedY > 0.0f ? 250 : 100) &&
        Chance(50)) {
        Press(1, 0, 0);
        return true;
    }
    return false;
}

void Controller::EndPlan() {
    RandomInt(100);  // drawn and always passing
    c_.cpuPlan = kPlanNone;
    c_.cpuPlanTimer = static_cast<int16_t>(RandomInt(60));
}

void Controller::Set(int16_t plan, int32_t base, uint32_t n) {
    c_.cpuPlan = plan;
    c_.cpuPlanTimer = static_cast<int16_t>(base + static_cast<int32_t>(n ? RandomInt(n) : 0));
}

void Controller::Rest(uint32_t n) {
    c_.cpuPlan = kPlanNone;
    c_.cpuPlanTimer = static_cast<int16_t>(RandomInt(n));
}

void Controller::DashToward(int32_t dir) {
    c_.commandBits |= dir == 1 ? kCommandDashRight : kCommandDashLeft;
}

void Controller::RunPlan(RowFor rowFor) {
    const int16_t plan = c_.cpuPlan;
    const bool airborne = c_.y != 0.0f;
    if (plan == kPlanNone) {
        if (c_.cpuPlanTimer <= 0) ChoosePlan(rowFor);
        return;
    }
    switch (plan) {
        case kPlanWalkRight:
        case kPlanWalkLeft:
            c_.stickX = plan == kPlanWalkRight ? 1 : -1;
            if (c_.cpuPlanTimer <= 0) {
                c_.cpuPlan = kPlanNone;
                if (RandomInt(100) <= 10)
                    c_.cpuPlanTimer = static_cast<int16_t>(RandomInt(60));
                else
                    ChoosePlan(rowFor);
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
                c_.cpuPlan = kPlanNone;
            else if (c_.cpuPlanTimer <= 0)
                EndPlan();
            return;
        }
        case kPlanDashAttack:
            c_.stickX = F;
            c_.stickY = 0;
            DashToward(F);
            for (int i = 0; i < 4; ++i) c_.buttons[i] = 0;
            if (c_.cpuPlanTimer > 0) {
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
                    c_.cpuPlan = kPlanNone;
                else if (c_.cpuPlanTimer <= 0)
                    EndPlan();
            }
            // Any other value came from nowhere the rules write; it holds
            // nothing.
            return;
    }
}

void Controller::ChoosePlan(RowFor rowFor) {
    const int32_t p = static_cast<int32_t>(RandomInt(100));
    c_.cpuPlanRoll = static_cast<int16_t>(p);
    Row row;
    if (!rowFor(*this, &row)) return;  // a gap band: again next frame
    ApplyRow(row, p);
}

int BandA(int32_t dx) { return dx <= 90 ? 0 : dx <= 240 ? 1 : dx < 520 ? 2 : 3; }

bool RowForA(const Controller& k, Row* row) {
    const int band = BandA(k.dx);
    const int pair = k.grounded ? (k.opponentGrounded ? 0 : 1) : (k.opponentGrounded ? 2 : 3);
    *row = static_cast<Row>(pair * 4 + band);
    return true;
}

void Controller::ApplyRow(Row row, int32_t p) {
    auto in = [p](int32_t lo, int32_t hi) { return p >= lo && p <= hi; };
    const bool W = wallBehind;
    const bool N = RoomBehind();
    switch (row) {
        case Row::GroundGround1:
            if (in(0, 9))
                SetNoTimer(kPlanJumpUp);
            else if (in(10, 14))
                SetNoTimer(kPlanHighJumpUp);
            else if (in(15, 29))
                SetNoTimer(kPlanJumpRight);
            else if (in(30, 39))
                SetNoTimer(kPlanHighJumpBack);
            else if (in(40, 44) && W)
                SetNoTimer(kPlanJumpForward);
            else if (in(45, 49) && W)
                SetNoTimer(kPlanHighJumpForward);
            else if (in(50, 74))
                Set(WalkBack(), 15, 30);
            else if (in(75, 89) && N)
                Set(DashLeft(), 0, 30);
            else
                Rest(10);
            return;
        case Row::GroundGround2:
            if (in(0, 2))
                SetNoTimer(kPlanJumpUp);
            else if (in(3, 5))
                SetNoTimer(kPlanHighJumpUp);
            else if (in(6, 8))
                SetNoTimer(kPlanJumpRight);
            else if (in(9, 11))
                SetNoTimer(kPlanHighJumpBack);
            else if (in(12, 14))
                SetNoTimer(kPlanJumpForward);
            else if (in(15, 17))
                SetNoTimer(kPlanHighJumpForward);
            else if (in(20, 24) && W)
                SetNoTimer(kPlanJumpForward);
            else if (in(25, 29) && W)
                SetNoTimer(kPlanHighJumpForward);
            else if (in(30, 39))
                Set(WalkForward(), 15, 30);
            else if (in(40, 54))
                Set(DashRight(), 15, 30);
            else if (in(55, 69))
                Set(WalkBack(), 15, 30);
            else if (in(70, 89))
                Set(DashLeft(), 0, 30);
            else
                Rest(10);
            return;
        case Row::GroundGround3:
        case Row::GroundGroundB3: {
            // The second routine walks forward on a narrower range.
            const int32_t walkEnd = row == Row::GroundGround3 ? 54 : 44;
            if (in(0, 2))
                SetNoTimer(kPlanJumpUp);
            else if (in(3, 5))
                SetNoTimer(kPlanHighJumpUp);
            else if (in(6, 8))
                SetNoTimer(kPlanJumpRight);
            else if (in(9, 11))
                SetNoTimer(kPlanHighJumpBack);
            else if (in(12, 15))
                SetNoTimer(kPlanJumpForward);
            else if (in(16, 18))
                SetNoTimer(kPlanHighJumpForward);
            else if (in(20, 29) && W)
                SetNoTimer(kPlanJumpForward);
            else if (in(30, 39) && W)
                SetNoTimer(kPlanHighJumpForward);
            else if (in(40, walkEnd))
                Set(WalkForward(), 10, 30);
            else if (in(walkEnd + 1, 79))
                Set(DashRight(), 0, 30);
            else if (in(80, 84))
                Set(WalkBack(), 10, 30);
            else if (in(85, 99))
                Set(DashLeft(), 0, 30);
            else
                Rest(10);
            return;
        }
        case Row::GroundGround4:
            if (in(0, 4))
                SetNoTimer(kPlanJumpUp);
            else if (in(5, 9))
                SetNoTimer(kPlanHighJumpUp);
            else if (in(10, 14))
                SetNoTimer(kPlanJumpRight);
            else if (in(15, 17))
                SetNoTimer(kPlanHighJumpBack);
            else if (in(18, 24))
                SetNoTimer(kPlanJumpForward);
            else if (in(25, 29))
                SetNoTimer(kPlanHighJumpForward);
            else if (in(30, 44))
                Set(WalkForward(), 30, 30);
            else if (in(45, 79))
                Set(kPlanDashForward, 60, 30);
            else if (in(80, 82) && N)
                Set(WalkBack(), 15, 30);
            else if (in(83, 89) && N)
                Set(DashLeft(), 0, 30);
            else
                Rest(10);
            return;
        case Row::GroundAir1:
            if (in(0, 6) && dy > 100)
                SetNoTimer(kPlanJumpUp);
            else if (in(7, 10) && dy > 100 && dy >= 200)
                SetNoTimer(kPlanHighJumpUp);
            else if (in(11, 18) && dy > 100)
                SetNoTimer(kPlanJumpRight);
            else if (in(19, 24) && dy > 100 && dy >= 200)
                SetNoTimer(kPlanHighJumpBack);
            else if (in(25, 49) && W && dy >= 250)
                Set(DashRight(), 15, 30);
            else if (in(50, 69))
                Set(WalkBack(), 15, 30);
            else if (in(70, 74))
                Set(DashLeft(), 0, 30);
            else
                Rest(10);
            return;
        case Row::GroundAir2:
            if (in(0, 6))
                SetNoTimer(kPlanJumpUp);
            else if (in(7, 10) && dy >= 200)
                SetNoTimer(kPlanHighJumpUp);
            else if (in(11, 18))
                SetNoTimer(kPlanJumpRight);
            else if (in(19, 24) && dy >= 200)
                SetNoTimer(kPlanHighJumpBack);
            else if (in(35, 50)) {
                if (W && dy >= 400)
                    Set(DashRight(), 15, 30);
                else
                    Rest(10);
            } else if (in(51, 69))
                Set(WalkBack(), 15, 30);
            else if (in(70, 74))
                Set(DashLeft(), 0, 30);
            else
                Rest(10);
            return;
        case Row::GroundAir3:
            if (in(0, 6))
                SetNoTimer(kPlanJumpUp);
            else if (in(7, 12))
                SetNoTimer(kPlanHighJumpUp);
            else if (in(13, 20))
                SetNoTimer(kPlanJumpRight);
            else if (in(21, 30))
                SetNoTimer(kPlanHighJumpBack);
            else if (in(40, 49) && W)
                SetNoTimer(kPlanJumpForward);
            else if (in(50, 59) && W)
                SetNoTimer(kPlanHighJumpForward);
            else if (in(60, 64))
                Set(WalkForward(), 10, 30);
            else if (in(65, 79))
                Set(DashRight(), 20, 30);
            else if (in(80, 89))
                Set(WalkBack(), 10, 40);
            else if (in(90, 99))
                Set(DashLeft(), 0, 10);
            else
                Rest(10);
            return;
        case Row::GroundAir4:
            if (in(0, 9))
                SetNoTimer(kPlanJumpUp);
            else if (in(10, 19))
                SetNoTimer(kPlanHighJumpUp);
            else if (in(20, 24))
                SetNoTimer(kPlanJumpRight);
            else if (in(25, 29))
                SetNoTimer(kPlanHighJumpBack);
            else if (in(30, 39))
                SetNoTimer(kPlanJumpForward);
            else if (in(40, 49))
                SetNoTimer(kPlanHighJumpForward);
            else if (in(50, 54))
                Set(WalkForward(), 15, 30);
            else if (in(55, 95))
                Set(DashRight(), 45, 30);
            else
                Rest(10);
            return;
        case Row::AirGround1:
            if (in(0, 29) && W && dy > 200)
                Set(DashRight(), 15, 30);
            else if (in(30, 44) && W)
                Set(kPlanFirstFlight, 15, 30);
            else if (in(45, 59) && dy > 150)
                Set(DashLeft(), 0, 30);
            else
                Rest(60);
            return;
        case Row::AirGround2:
            if (in(0, 29) && W && dy > 100)
                Set(DashRight(), 0, 30);
            else if (in(30, 44) && W)
                Set(kPlanFirstFlight, 15, 30);
            else if (in(45, 54))
                Set(DashRight(), 20, 30);
            else if (in(55, 64))
                Set(DashLeft(), 0, 30);
            else
                Rest(40);
            return;
        case Row::AirGround3:
            if (in(0, 9))
                Set(DashRight(), 15, 15);
            else if (in(10, 19))
                Set(kPlanFirstFlight, 30, 30);
            else if (in(20, 24))
                Set(kPlanFirstFlight + 1, 20, 30);
            else if (in(45, 54))
                Set(DashRight(), 0, 30);
            else if (in(55, 64))
                Set(DashLeft(), 15, 20);
            else
                Rest(10);
            return;
        case Row::AirGround4:
            if (in(0, 34))
                Set(DashRight(), 20, 30);
            else if (in(35, 39))
                Set(DashLeft(), 10, 30);
            else
                Rest(10);
            return;
        case Row::AirAir1:
            if (in(0, 5))
                Set(DashLeft(), 0, 30);
            else if (dy <= 320)
                Rest(60);
            else if (higher && in(6, 9))
                Set(kPlanFirstFlight + 1, 15, 30);
            else if (higher && in(10, 14))
                Set(kPlanFirstFlight, 15, 30);
            else if (higher && in(15, 24))
                Set(DashRight(), 0, 30);
            else if (lower && in(25, 27))
                Set(17, 5, 20);
            else if (lower && in(28, 31))
                Set(16, 5, 20);
            else if (lower && in(32, 35))
                Set(18, 5, 20);
            else if (lower && in(36, 39))
                Set(DashLeft(), 0, 30);
            else
                Rest(60);
            return;
        case Row::AirAir2:
            if (in(0, 14) && W && lower)
                Set(kPlanFirstFlight, 15, 30);
            else if (in(15, 29) && W && dy > 150)
                Set(DashRight(), 0, 30);
            else if (in(30, 34))
                Set(DashRight(), 0, 30);
            else if (in(35, 44))
                Set(DashLeft(), 0, 30);
            else if (in(45, 47))
                Set(17, 5, 20);
            else if (in(48, 50))
                Set(16, 5, 20);
            else if (in(51, 54))
                Set(18, 5, 20);
            else
                Rest(60);
            return;
        case Row::AirAir3:
            if (in(0, 4))
                Set(DashRight(), 0, 30);
            else if (in(5, 9))
                Set(DashLeft(), 0, 30);
            else if (in(45, 47))
                Set(17, 5, 20);
            else if (in(48, 50))
                Set(16, 5, 20);
            else if (in(51, 54))
                Set(18, 5, 20);
            else
                Rest(40);
            return;
        case Row::AirAir4:
            if (in(0, 3))
                Set(DashRight(), 0, 30);
            else if (in(4, 5))
                Set(DashLeft(), 0, 30);
            else
                Rest(30);
            return;
    }
}

}  // namespace computer
