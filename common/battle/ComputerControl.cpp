// The computer controller's parts that do not depend on the fighter layout.
#include "common/battle/ComputerControl.h"

#include "engine/MathUtil.h"

namespace computer {

bool Chance(int32_t k) { return static_cast<int32_t>(RandomInt(1000)) < k; }
bool ChanceAtMost(int32_t k) { return static_cast<int32_t>(RandomInt(1000)) <= k; }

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

bool JabReach(const Situation& k) {
    return k.dx <= (k.speedX > 0.0f ? 240 : 120) &&
           k.dy < (k.higher && k.speedY > 0.0f ? 250 : 100);
}

bool Press2Reach(const Situation& k) { return k.dx > (k.dy < 200 ? 300 : 120); }

bool LowJabReachBothAir(const Situation& k) {
    return k.dx <= (k.speedX > 0.0f ? 300 : 180) && k.dy < (k.speedY < 0.0f && k.lower ? 150 : 100);
}

bool LowJabReachOverGround(const Situation& k) {
    return k.dx <= (k.speedX > 0.0f ? 300 : 180) && k.dy < (k.speedY < 0.0f && k.lower ? 200 : 150);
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
