// The two shared computer-opponent routines: seeded traces of single frames
// (situation -> inputs written and number of draws), the plans over many
// frames, the level's input drop, and a long two-fighter run through the
// character manager hashed per update.
#include <gtest/gtest.h>

#include <cfenv>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/CharacterManager.h"
#include "battle/StateHash.h"
#include "engine/MathUtil.h"
#include "tests/battle/TestFighter.h"

namespace {

using testfighter::MakeFighter;
using testfighter::Registration;
using testfighter::TestFighter;

constexpr int32_t kUntouched = 7;  // the stick before the frame

// What the n-th draw of a frame must give: RandomInt (range) within
// [lo, hi], or with modulo100 the raw word % 100 within it.
struct Draw {
    uint32_t range;
    int32_t lo, hi;
    bool modulo100 = false;
};
Draw Any(uint32_t range) { return {range, 0, static_cast<int32_t>(range)}; }
Draw Is(uint32_t range, int32_t v) { return {range, v, v}; }
Draw Below(uint32_t range, int32_t v) { return {range, 0, v - 1}; }
Draw AtLeast(uint32_t range, int32_t v) { return {range, v, static_cast<int32_t>(range)}; }

// The first seed whose draws meet every constraint (a search, so that the
// cases say what they need and not which seed happens to give it).
uint32_t SeedFor(const std::vector<Draw>& draws) {
    for (uint32_t seed = 1; seed < 5000000; ++seed) {
        SeedRandom(seed);
        bool ok = true;
        for (const Draw& d : draws) {
            const uint32_t w = RandomUInt32();
            const int32_t v = static_cast<int32_t>(d.modulo100 ? w % 100 : RandomRange(w, d.range));
            if (v < d.lo || v > d.hi) {
                ok = false;
                break;
            }
        }
        if (ok) return seed;
    }
    ADD_FAILURE() << "no seed meets the draws";
    return 0;
}

// Seeds the generator and returns a probe that tells how many words have
// been drawn since.
class DrawCounter {
public:
    explicit DrawCounter(uint32_t seed) : seed_(seed) { SeedRandom(seed); }
    int Count() const {
        const uint32_t next = RandomUInt32();
        SeedRandom(seed_);
        for (int i = 0; i < 200; ++i)
            if (RandomUInt32() == next) return i;
        return -1;
    }

private:
    uint32_t seed_;
};

struct Situation {
    float x = 400.0f, y = 0.0f;
    int8_t facing = 1;
    float speedX = 0.0f, speedY = 0.0f;
    int16_t action = 0;
    int32_t contact = 0;
    int16_t spirit = 0;
    std::vector<uint16_t> hand;
    int16_t roll = 0, plan = 0, planTimer = 50;
    float opponentX = 1000.0f, opponentY = 0.0f;
    int16_t opponentAction = 100;  // 96..139 keeps the reactions out
    int16_t opponentHealth = 100;
    int8_t bonus5 = 0, bonus7 = 0;
    uint8_t risingCommands = 0;
};

struct Expect {
    int32_t buttons[6];
    int32_t stickX, stickY;
    uint32_t commandBits, specialBits;
    int16_t plan;
    int draws;
    int16_t planTimer = -999;  // -999: not checked
    int16_t roll = -1;         // -1: not checked
};

struct TraceCase {
    const char* name;
    char routine;  // 'A' or 'B'
    Situation s;
    std::vector<Draw> draws;
    Expect e;
};

std::ostream& operator<<(std::ostream& os, const TraceCase& c) { return os << c.name; }

class Trace : public ::testing::TestWithParam<TraceCase> {
protected:
    Registration reg_;
};

TEST_P(Trace, InputsAndDraws) {
    const TraceCase& c = GetParam();
    auto self = MakeFighter(0);
    auto other = MakeFighter(1);
    self->SetOpponent(other.get());
    other->SetOpponent(self.get());
    const Situation& s = c.s;
    self->x = s.x;
    self->y = s.y;
    self->facing = s.facing;
    self->speedX = s.speedX;
    self->speedY = s.speedY;
    self->actionId = s.action;
    self->contactState = s.contact;
    self->spirit = s.spirit;
    for (uint16_t id : s.hand) self->hand.push_back(HandCard{id, 1, {}});
    self->handCount = static_cast<int8_t>(self->hand.size());
    self->bonusTable[5] = s.bonus5;
    self->bonusTable[7] = s.bonus7;
    self->cpuRisingCommands = s.risingCommands;
    self->cpuFollowUpRoll = s.roll;
    self->cpuPlan = s.plan;
    self->cpuPlanTimer = s.planTimer;
    self->stickX = self->stickY = kUntouched;
    for (int32_t& b : self->buttons) b = 3;
    self->commandBits = self->specialCommandBits = 0xFFFFu;
    other->x = s.opponentX;
    other->y = s.opponentY;
    other->actionId = s.opponentAction;
    other->health = s.opponentHealth;

    DrawCounter counter(SeedFor(c.draws));
    if (c.routine == 'A')
        self->UpdateComputerControlSharedA();
    else
        self->UpdateComputerControlSharedB();

    const Expect& e = c.e;
    for (int i = 0; i < 6; ++i) EXPECT_EQ(self->buttons[i], e.buttons[i]) << "button " << i + 1;
    EXPECT_EQ(self->stickX, e.stickX);
    EXPECT_EQ(self->stickY, e.stickY);
    EXPECT_EQ(self->commandBits, e.commandBits);
    EXPECT_EQ(self->specialCommandBits, e.specialBits);
    EXPECT_EQ(self->cpuPlan, e.plan);
    if (e.planTimer != -999) {
        EXPECT_EQ(self->cpuPlanTimer, e.planTimer);
    }
    if (e.roll != -1) {
        EXPECT_EQ(self->cpuFollowUpRoll, e.roll);
    }
    EXPECT_EQ(counter.Count(), e.draws);
}

constexpr int K = kUntouched;
Situation Near(Situation s, float dx, float dy = 0.0f) {
    s.opponentX = s.x + dx;
    s.opponentY = s.y + dy;
    return s;
}
Situation With(std::function<void(Situation&)> f) {
    Situation s;
    f(s);
    return s;
}
const Draw kFrame = Any(1000);

// clang-format off
const TraceCase kTraces[] = {
    {"OpponentDownOnlyClears", 'A', With([](Situation& s) { s.opponentHealth = 0; }),
     {kFrame}, {{0, 0, 0, 0, 0, 0}, K, K, 0, 0, 0, 1, 49}},
    {"HitReactionPressesAndForgetsPlan", 'A',
     With([](Situation& s) { s.action = 60; s.plan = 9; s.planTimer = 30; s.opponentX = 1000; }),
     {{0, 0, 10, true}, Is(3, 0), kFrame, {100, 0, 4}},
     {{1, 0, 0, 0, 0, 0}, -1, K, 0, 0, 4, 4}},
    {"HitReactionWithoutPress", 'A',
     With([](Situation& s) { s.action = 60; s.plan = 9; }),
     {{0, 11, 99, true}, kFrame, {100, 0, 4}},
     {{0, 0, 0, 0, 0, 0}, K, K, 0, 0, 4, 3}},
    {"Attack300WaitsForContact", 'A', With([](Situation& s) { s.action = 300; }),
     {kFrame}, {{0, 0, 0, 0, 0, 0}, K, K, 0, 0, 0, 1, 49, 0}},
    {"Attack300ConnectsRoll93", 'A', With([](Situation& s) { s.action = 300; s.contact = 1; }),
     {kFrame, Is(100, 93)}, {{2, 0, 0, 0, 0, 0}, 1, 1, 0, 0, 0, 2, 49, 93}},
    {"Attack300HitStopKeepsZeroRoll", 'A', With([](Situation& s) { s.action = 300; s.contact = 3; }),
     {kFrame}, {{0, 0, 0, 0, 0, 0}, K, K, 0, 0, 0, 1, 49, 0}},
    {"Attack320PressesFromFirstFrame", 'A', With([](Situation& s) { s.action = 320; }),
     {kFrame}, {{2, 0, 0, 0, 0, 0}, 0, 0, 0, 0, 0, 1}},
    {"Attack302CardRule", 'A',
     With([](Situation& s) { s.action = 302; s.contact = 1; s.roll = 97; s.hand = {200}; }),
     {kFrame}, {{0, 0, 0, 0, 0, 2}, K, K, 0, 0, 0, 1, 49, 97}},
    {"Attack302CardRuleEmptyHand", 'A',
     With([](Situation& s) { s.action = 302; s.contact = 1; s.roll = 97; }),
     {kFrame}, {{0, 0, 0, 0, 0, 0}, K, K, 0, 0, 0, 1}},
    {"Attack306AimsDownAtLowOpponent", 'A',
     With([](Situation& s) { s.action = 306; s.contact = 1; s.roll = 20; s.spirit = 300;
                             s.y = 300; s.opponentX = 500; s.opponentY = 0; }),
     {kFrame}, {{0, 2, 0, 0, 0, 0}, 0, 1, 0, 0, 0, 1}},
    {"FarDashDrawsItsRoll", 'A', With([](Situation& s) { s.action = 200; s.opponentX = 1200; }),
     {kFrame, Is(100, 60)}, {{0, 0, 0, 0, 0, 0}, K, K, 0, 0, 0, 2, 49, 61}},
    {"CloseDashJabKeepsVertical", 'A', With([](Situation& s) { s = Near(s, 200); s.action = 200; }),
     {kFrame, Below(1000, 85)}, {{2, 0, 0, 0, 0, 0}, 1, K, 0, 0, 0, 2, 49, 100}},
    {"CloseFirstChance", 'A', With([](Situation& s) { s = Near(s, 60); s.opponentAction = 0; }),
     {kFrame, Below(1000, 70)}, {{2, 0, 0, 0, 0, 0}, 0, 0, 0, 0, 0, 2}},
    {"CloseSecondChance", 'A', With([](Situation& s) { s = Near(s, 60); s.opponentAction = 0; }),
     {kFrame, AtLeast(1000, 70), Below(1000, 70)}, {{2, 0, 0, 0, 0, 0}, 0, 1, 0, 0, 0, 3}},
    {"NotFacingNoReaction", 'A',
     With([](Situation& s) { s = Near(s, 60); s.facing = -1; s.opponentAction = 0; }),
     {kFrame}, {{0, 0, 0, 0, 0, 0}, K, K, 0, 0, 0, 1}},
    {"AirborneOpponentDashAttackRunsAtOnce", 'A',
     With([](Situation& s) { s = Near(s, 150, 50); s.opponentAction = 0; }),
     {kFrame, Below(1000, 75), Is(20, 5)}, {{0, 0, 0, 0, 0, 0}, 1, 0, 0x01, 0, 100, 3, 15}},
    {"CardRuleK6DrawsPerDistance", 'A',
     With([](Situation& s) { s = Near(s, 100, 300); s.opponentAction = 0; s.hand = {211}; }),
     {kFrame, AtLeast(1000, 5), AtLeast(1000, 5), Below(1000, 2)},
     {{0, 0, 0, 0, 0, 2}, K, K, 0, 0, 0, 4}},
    {"CardRuleK6EmptyHandDrawsNothing", 'A',
     With([](Situation& s) { s = Near(s, 100, 300); s.opponentAction = 0; }),
     {AtLeast(1000, 1), Any(1000)}, {{0, 0, 0, 0, 0, 0}, K, K, 0, 0, 0, 2}},
    {"AirOverGroundedOpponentChanceAtMostFive", 'A',
     With([](Situation& s) { s.y = 200; s.opponentX = s.x + 200; s.opponentAction = 0; s.spirit = 600; }),
     {kFrame, Is(1000, 5)}, {{0, 0, 0, 0, 0, 0}, K, K, 0, 0x40, 0, 2}},
    {"AirOverGroundedOpponentSixFails", 'A',
     With([](Situation& s) { s.y = 200; s.opponentX = s.x + 200; s.opponentAction = 0; s.spirit = 600; }),
     {AtLeast(1000, 601), Is(1000, 6), AtLeast(1000, 8)},
     {{0, 0, 0, 0, 0, 0}, K, K, 0, 0, 0, 3}},
    {"FarRoll83AtWallRests", 'A',
     With([](Situation& s) { s.x = 100; s.opponentX = 700; s.planTimer = 0; }),
     {kFrame, Is(100, 83), Is(10, 7)}, {{0, 0, 0, 0, 0, 0}, K, K, 0, 0, 0, 3, 7}},
    {"FarRoll83WithRoomDashesLeft", 'A',
     With([](Situation& s) { s.x = 300; s.opponentX = 900; s.planTimer = 0; }),
     {kFrame, Is(100, 83), Is(30, 12)}, {{0, 0, 0, 0, 0, 0}, K, K, 0, 0, 10, 3, 12}},
    // The rising commands of routine A draw only for a fighter that has them.
    {"RisingCommandFarOnTheGround", 'A',
     With([](Situation& s) { s = Near(s, 400); s.opponentAction = 0; s.spirit = 400;
                             s.risingCommands = 1; }),
     {AtLeast(1000, 401), AtLeast(1000, 75), AtLeast(1000, 6), AtLeast(1000, 16), Is(1000, 20)},
     {{0, 0, 0, 0, 0, 0}, K, K, 0, 0x400, 0, 5}},
    {"RisingCommandRowsPassedOverWithoutThem", 'A',
     With([](Situation& s) { s = Near(s, 400); s.opponentAction = 0; s.spirit = 400; }),
     {AtLeast(1000, 401), AtLeast(1000, 75), AtLeast(1000, 6), AtLeast(1000, 16), Is(1000, 20)},
     {{0, 0, 0, 0, 0, 0}, K, K, 0, 0, 0, 4}},
    {"RisingCommandUnderAnAirborneOpponent", 'A',
     With([](Situation& s) { s = Near(s, 400, 300); s.opponentAction = 0; s.spirit = 400;
                             s.risingCommands = 1; }),
     {AtLeast(1000, 401), Is(1000, 2)}, {{0, 0, 0, 0, 0, 0}, K, K, 0, 0x200, 0, 2}},
    {"DashPlanFromStandingEndsAtOnce", 'A', With([](Situation& s) { s.plan = 9; s.planTimer = 40; }),
     {kFrame}, {{0, 0, 0, 0, 0, 0}, 1, 0, 0x01, 0, 0, 1, 39}},
    {"BackDashPlanKeptWhileDashing", 'A',
     With([](Situation& s) { s.plan = 10; s.planTimer = 40; s.action = 201; }),
     {kFrame}, {{0, 0, 0, 0, 0, 0}, -1, 0, 0x02, 0, 10, 1, 39}},
    {"WalkEndsIntoRest", 'A', With([](Situation& s) { s.plan = 1; s.planTimer = 1; }),
     {kFrame, Is(100, 5), Is(60, 33)}, {{0, 0, 0, 0, 0, 0}, 1, K, 0, 0, 0, 3, 33}},
    {"WalkEndsIntoNewPlan", 'A', With([](Situation& s) { s.plan = 2; s.planTimer = 1; }),
     {kFrame, Is(100, 50), Is(100, 2)}, {{0, 0, 0, 0, 0, 0}, -1, K, 0, 0, 4, 3}},
    {"JumpPlanEndsInTheAir", 'A',
     With([](Situation& s) { s.plan = 3; s.y = 40; s.opponentY = 40; }),
     {kFrame, Any(100), Is(60, 21)}, {{0, 0, 0, 0, 0, 0}, K, K, 0, 0, 0, 3, 21}},
    {"HighJumpPlanSetsCommand", 'A', With([](Situation& s) { s.plan = 8; }),
     {kFrame}, {{0, 0, 0, 0, 0, 0}, K, K, 0x08, 0, 8, 1}},
    {"FlightPlanBackUp", 'A',
     With([](Situation& s) { s.plan = 13; s.action = 214; s.facing = -1; s.opponentX = 100; }),
     {kFrame}, {{0, 0, 0, 1, 0, 0}, 1, -1, 0, 0, 13, 1, 49}},

    {"B300Roll93", 'B', With([](Situation& s) { s.action = 300; s.contact = 1; s.roll = 93; }),
     {kFrame}, {{2, 0, 0, 0, 0, 0}, 1, 1, 0, 0, 0, 1}},
    {"B300Roll98", 'B', With([](Situation& s) { s.action = 300; s.contact = 1; s.roll = 98; }),
     {kFrame}, {{2, 0, 0, 0, 0, 0}, 1, 0, 0, 0, 0, 1}},
    {"B305CloseRisingFirst", 'B',
     With([](Situation& s) { s = Near(s, 60); s.action = 305; s.contact = 1; s.roll = 40; s.spirit = 400; }),
     {kFrame}, {{0, 0, 0, 0, 0, 0}, K, K, 0, 0x400, 0, 1}},
    {"B305FarFallsToRanges", 'B',
     With([](Situation& s) { s = Near(s, 120); s.action = 305; s.contact = 1; s.roll = 40; s.spirit = 400; }),
     {kFrame}, {{0, 0, 0, 0, 0, 0}, K, K, 0, 0, 0, 1}},
    {"B308NeverUsesCard", 'B',
     With([](Situation& s) { s.action = 308; s.contact = 1; s.roll = 98; s.hand = {205}; }),
     {kFrame}, {{0, 0, 0, 0, 0, 0}, K, K, 0, 0, 0, 1}},
    {"B302RisingNeedsBonusClear", 'B',
     With([](Situation& s) { s = Near(s, 100); s.action = 302; s.contact = 2; s.roll = 10; s.spirit = 200; }),
     {kFrame}, {{0, 0, 0, 0, 0, 0}, K, K, 0, 0x200, 0, 1}},
    {"B302RisingBlockedByBonus", 'B',
     With([](Situation& s) { s = Near(s, 100); s.action = 302; s.contact = 2; s.roll = 10; s.spirit = 200; s.bonus5 = 1; }),
     {kFrame}, {{0, 0, 0, 0, 0, 0}, K, K, 0, 0, 0, 1}},
    {"BCloseJab", 'B', With([](Situation& s) { s = Near(s, 60); s.opponentAction = 0; }),
     {kFrame, Below(1000, 75)}, {{2, 0, 0, 0, 0, 0}, 0, 0, 0, 0, 0, 2}},
    {"BCloseCommandWithSpirit800", 'B',
     With([](Situation& s) { s = Near(s, 60); s.opponentAction = 0; s.spirit = 800; }),
     {kFrame, AtLeast(1000, 75), Below(1000, 10)}, {{0, 0, 0, 0, 0, 0}, K, K, 0, 0x2000, 0, 3}},
    {"BCloseCommandNotAbove800", 'B',
     With([](Situation& s) { s = Near(s, 60); s.opponentAction = 0; s.spirit = 900; }),
     {kFrame, AtLeast(1000, 75), Below(1000, 10), Any(1000), Any(1000), Any(1000), Below(1000, 50)},
     {{2, 0, 0, 0, 0, 0}, 0, 0, 0, 0, 0, 7}},
    {"BAirCardsEmptyHandDrawNothing", 'B',
     With([](Situation& s) { s.y = 200; s.opponentY = 200; s.opponentX = s.x + 100; s.opponentAction = 0; }),
     {kFrame, AtLeast(1000, 50), AtLeast(1000, 75), AtLeast(1000, 75)},
     {{0, 0, 0, 0, 0, 0}, K, K, 0, 0, 0, 4}},
    {"BAirCardWithHand", 'B',
     With([](Situation& s) { s.y = 200; s.opponentY = 200; s.opponentX = s.x + 100; s.opponentAction = 0; s.hand = {207}; }),
     {kFrame, Below(1000, 2)}, {{0, 0, 0, 0, 0, 2}, K, K, 0, 0, 0, 2}},
    {"BGapChoosesNothing", 'B', With([](Situation& s) { s.opponentX = s.x + 200; s.planTimer = 0; }),
     {kFrame, Any(100)}, {{0, 0, 0, 0, 0, 0}, K, K, 0, 0, 0, 2, -1}},
    {"BThirdBandWalksOnNarrowerRange", 'B',
     With([](Situation& s) { s.opponentX = s.x + 400; s.planTimer = 0; }),
     {kFrame, Is(100, 50), Is(30, 4)}, {{0, 0, 0, 0, 0, 0}, K, K, 0, 0, 9, 3, 4}},
    {"AThirdBandWalksOnWiderRange", 'A',
     With([](Situation& s) { s.opponentX = s.x + 400; s.planTimer = 0; }),
     {kFrame, Is(100, 50), Is(30, 4)}, {{0, 0, 0, 0, 0, 0}, K, K, 0, 0, 1, 3, 14}},
    // A W range whose condition fails rests, even where the next range
    // starts on its last roll.
    {"GroundAirRoll50WithoutWallRests", 'A',
     With([](Situation& s) { s = Near(s, 200, 300); s.planTimer = 0; }),
     {kFrame, Is(100, 50), Is(10, 6)}, {{0, 0, 0, 0, 0, 0}, K, K, 0, 0, 0, 3, 6}},
    {"BothAirNearWithoutHeightRests", 'A',
     With([](Situation& s) { s.y = 200; s = Near(s, 60, -100); s.planTimer = 0; }),
     {kFrame, Is(100, 10), Is(60, 33)}, {{0, 0, 0, 0, 0, 0}, K, K, 0, 0, 0, 3, 33}},
    {"BothAirNearFarAboveFliesDown", 'A',
     With([](Situation& s) { s.y = 500; s = Near(s, 60, -400); s.planTimer = 0; }),
     {kFrame, Is(100, 26), Is(20, 3)}, {{0, 0, 0, 0, 0, 0}, K, K, 0, 0, 17, 3, 8}},
    // The last rules of the air block run each in turn; the later press
    // sets the stick.
    {"BothAirRowsRunInTurn", 'A',
     With([](Situation& s) { s.y = 200; s = Near(s, 400, 50); s.opponentAction = 0; }),
     {kFrame, Below(1000, 50), Below(1000, 20), Below(1000, 20)},
     {{0, 2, 2, 0, 0, 0}, 1, 0, 0, 0, 0, 4}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Routines, Trace, ::testing::ValuesIn(kTraces),
                         [](const auto& info) { return std::string(info.param.name); });

// In the gap the choice repeats every frame and the timer only falls; it
// stops at the bottom instead of wrapping to a nine-minute rest.
TEST(ComputerRoutineB, GapNeverPlansAndTimerHoldsAtBottom) {
    Registration reg;
    auto self = MakeFighter(0);
    auto other = MakeFighter(1);
    self->SetOpponent(other.get());
    other->health = 100;
    self->x = 400.0f;
    other->x = 600.0f;
    other->actionId = 100;
    self->cpuPlanTimer = -32760;
    SeedRandom(11);
    for (int i = 0; i < 40; ++i) {
        self->UpdateComputerControlSharedB();
        ASSERT_EQ(self->cpuPlan, 0) << i;
    }
    EXPECT_EQ(self->cpuPlanTimer, -32768);
}

// The computer level's input drop after the routine: one draw below 3, with
// the level's threshold.
TEST(ComputerLevel, DropsTheRoutinesPresses) {
    Registration reg;
    reg.probe.computer = [](TestFighter& f) { f.UpdateComputerControlSharedA(); };
    struct Case {
        int32_t level;
        std::vector<Draw> draws;
        int32_t button1;
        int draws_;
    };
    const Case cases[] = {
        {0, {kFrame, Is(100, 89)}, 0, 2},
        {0, {kFrame, Is(100, 90)}, 2, 2},
        {1, {kFrame, Is(100, 49)}, 0, 2},
        {1, {kFrame, Is(100, 50)}, 2, 2},
        {2, {kFrame, Is(100, 24)}, 0, 2},
        {2, {kFrame, Is(100, 25)}, 2, 2},
        {3, {kFrame}, 2, 1},
    };
    const int32_t saved = g_cpuLevel;
    for (const Case& c : cases) {
        auto self = MakeFighter(0, 1);
        auto other = MakeFighter(1, 1);
        self->SetOpponent(other.get());
        other->health = 100;
        other->actionId = 100;
        self->actionId = 320;
        self->cpuPlanTimer = 50;
        g_cpuLevel = c.level;
        DrawCounter counter(SeedFor(c.draws));
        self->UpdateInput();
        EXPECT_EQ(self->buttons[0], c.button1) << "level " << c.level;
        EXPECT_EQ(counter.Count(), c.draws_) << "level " << c.level;
    }
    g_cpuLevel = saved;
}

// Two fighters under computer control through the character manager for
// 3,000 updates, twice from the same seed: the per-update hashes agree.
struct RoutinePair {
    char first, second;
};
std::ostream& operator<<(std::ostream& os, const RoutinePair& m) {
    return os << m.first << m.second;
}

class ComputerMatch : public ::testing::TestWithParam<RoutinePair> {};

std::vector<uint64_t> RunMatch(const RoutinePair& m, int* pressedFrames, int* planKinds) {
    Registration reg;
    reg.probe.computer = [m](TestFighter& f) {
        if ((f.side == 0 ? m.first : m.second) == 'A')
            f.UpdateComputerControlSharedA();
        else
            f.UpdateComputerControlSharedB();
    };
    CharacterManager manager;
    PlayerSetup setup;
    setup.controlKind = 1;
    setup.side = 0;
    manager.LoadCharacter(0, setup, false);
    setup.side = 1;
    manager.LoadCharacter(1, setup, false);
    EXPECT_TRUE(manager.IsReady(0) && manager.IsReady(1));
    Character* fighters[2] = {manager.GetCharacter(0), manager.GetCharacter(1)};
    for (int i = 0; i < 2; ++i) {
        fighters[i]->ResetForRound();
        fighters[i]->health = 1000;
        fighters[i]->spirit = 1000;
    }
    fighters[0]->SetOpponent(fighters[1]);
    fighters[1]->SetOpponent(fighters[0]);
    SeedRandom(20260);
    std::vector<uint64_t> hashes;
    bool plans[101] = {};
    const int32_t savedLevel = g_cpuLevel;
    g_cpuLevel = 1;
    const int savedRounding = std::fegetround();
    std::fesetround(FE_UPWARD);  // the game loop's rounding
    for (int frame = 0; frame < 3000; ++frame) {
        // The battle manager's input step comes before the update passes.
        for (Character* c : fighters) c->UpdateInput();
        manager.UpdateCharacters();
        manager.PostUpdateCharacters();
        statehash::StateHash h;
        for (Character* c : fighters) {
            const auto& f = *static_cast<CharacterEx*>(c);
            h.Object(f).I32(f.stickX).I32(f.stickY).U32(f.commandBits).U32(f.specialCommandBits);
            for (int32_t b : f.buttons) h.I32(b);
            h.I32(f.cpuFollowUpRoll).I32(f.cpuPlan).I32(f.cpuPlanTimer).I32(f.cpuPlanRoll);
            h.I32(f.cpuFrameRoll);
            bool pressed = false;
            for (int32_t b : f.buttons) pressed = pressed || b != 0;
            *pressedFrames += pressed ? 1 : 0;
            if (f.cpuPlan >= 0 && f.cpuPlan <= 100) plans[f.cpuPlan] = true;
        }
        hashes.push_back(h.Value());
    }
    std::fesetround(savedRounding);
    g_cpuLevel = savedLevel;
    for (bool p : plans) *planKinds += p ? 1 : 0;
    return hashes;
}

TEST_P(ComputerMatch, SameSeedSameHashes) {
    int pressed1 = 0, kinds1 = 0, pressed2 = 0, kinds2 = 0;
    const std::vector<uint64_t> first = RunMatch(GetParam(), &pressed1, &kinds1);
    const std::vector<uint64_t> second = RunMatch(GetParam(), &pressed2, &kinds2);
    ASSERT_EQ(first.size(), 3000u);
    EXPECT_EQ(statehash::FirstDifference(first, second), -1);
    // The run exercised the routines: presses and several kinds of plan.
    EXPECT_GT(pressed1, 0);
    EXPECT_GE(kinds1, 4);
}

INSTANTIATE_TEST_SUITE_P(Pairs, ComputerMatch,
                         ::testing::Values(RoutinePair{'A', 'A'}, RoutinePair{'B', 'B'},
                                           RoutinePair{'A', 'B'}),
                         [](const auto& info) {
                             return std::string(1, info.param.first) + info.param.second;
                         });

}  // namespace
