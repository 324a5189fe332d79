// The shared hit and guard reactions: each reaction's chain of actions to
// rest, the landings and get-ups, the wall rules and the landing record.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "battle/CharacterEx.h"
#include "battle/EffectSeam.h"
#include "common/battle/Environment.h"
#include "tests/battle/TestFighter.h"
#include "tests/fixtures/ScopedSeam.h"

namespace {

using testfighter::MakeFighter;
using testfighter::Pair;
using testfighter::Registration;
using testfighter::TestFighter;

constexpr float kLeftWallX = 40.0f;

// One battle frame of the fighter's own passes.
using testfighter::Step;

// The actions the fighter passes through until it stands or crouches again.
std::vector<int> RunToRest(TestFighter& f, int maxFrames = 900) {
    std::vector<int> chain{f.actionId};
    for (int i = 0; i < maxFrames; ++i) {
        Step(f);
        if (f.actionId != chain.back()) chain.push_back(f.actionId);
        if (f.actionId == kActionStand || f.actionId == kActionCrouch) break;
    }
    return chain;
}

// A hit as hit detection leaves it: knock-back stored, then the action set.
void Hit(TestFighter& f, int16_t action, float kbX, float kbY, bool atWall, float height = 0.0f) {
    if (atWall) f.x = kLeftWallX;  // side 0 faces right: the wall is behind
    f.y = height;
    f.knockBackX = kbX;
    f.knockBackY = kbY;
    f.meleeHit = 1;
    f.SetAction(action);
}

struct ChainCase {
    const char* name;
    int16_t action;
    float kbX, kbY;
    bool atWall;
    float height;
    bool hardKnockdown;
    std::vector<int> chain;
};

// clang-format off
const ChainCase kChainCases[] = {
    {"standing hit",                 50,  0, 0,  false, 0,   false, {50, 0}},
    {"crouching hit",                62,  0, 0,  false, 0,   false, {62, 2}},
    {"wall bounce hit",              53,  0, 0,  true,  0,   false, {53, 0}},
    {"standing guard",              150,  0, 0,  false, 0,   false, {150, 0}},
    {"crouching guard",             154,  0, 0,  false, 0,   false, {154, 2}},
    {"second family crouch guard",  166,  0, 0,  false, 0,   false, {166, 2}},
    {"standing hit in the air falls", 50, 0, 0,  false, 100, false, {50, 71, 97, 98, 199, 0}},
    {"guard in the air falls",      150,  0, 0,  false, 100, false, {150, 9, 10, 0}},
    {"air hit",                      70,  4, 8,  false, 100, false, {70, 9, 10, 0}},
    {"air guard",                   158,  0, 0,  false, 100, false, {158, 9, 10, 0}},
    {"launch",                       71,  5, 10, false, 0,   false, {71, 97, 98, 199, 0}},
    {"launch, hard knock-down",      71,  5, 10, false, 0,   true,  {71, 89, 97, 98, 199, 0}},
    {"heavy launch",                 72,  5, 14, false, 0,   false, {72, 97, 98, 199, 0}},
    {"spike keeps its speed",        73,  6, -5, false, 200, false, {73, 97, 98, 199, 0}},
    {"spike, always hard",           88,  6, -5, false, 200, false, {88, 89, 97, 98, 199, 0}},
    {"launch far from the wall",     74, 12, 10, false, 0,   false, {74, 97, 98, 199, 0}},
    {"launch into the wall, fast",   74, 26, 10, true,  0,   false, {74, 76, 97, 98, 199, 0}},
    {"launch into the wall, medium", 74, 20, 10, true,  0,   false, {74, 78, 97, 98, 199, 0}},
    {"launch into the wall, slow",   74, 10, 10, true,  0,   false, {74, 97, 98, 199, 0}},
    {"wall, hard knock-down slams",  74, 10, 10, true,  0,   true,  {74, 76, 97, 98, 199, 0}},
    {"spike into the wall",          75, 16, -2, true,  100, false, {75, 78, 97, 98, 199, 0}},
    {"spinning fall",                77,  3, 6,  false, 0,   false, {77, 97, 98, 199, 0}},
    {"spinning fall, hard",          77,  3, 6,  false, 0,   true,  {77, 89, 97, 98, 199, 0}},
    {"stagger",                     140,  0, 0,  false, 0,   false, {140, 0}},
    {"long stagger",                143,  0, 0,  false, 0,   false, {143, 0}},
    {"trip",                        145,  0, 0,  false, 0,   false, {145, 97, 98, 199, 0}},
    {"spinning launch",             149,  0, 0,  false, 0,   false, {149, 97, 98, 199, 0}},
    {"air recovery toward",         180,  0, 0,  false, 100, false, {180, 10, 0}},
    {"air recovery away",           181,  0, 0,  false, 100, false, {181, 10, 0}},
};
// clang-format on

void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

class ReactionChain : public ::testing::TestWithParam<ChainCase> {};

TEST_P(ReactionChain, RunsToRest) {
    const ChainCase& c = GetParam();
    Registration reg;
    Pair p;
    TestFighter& f = *p.a;
    f.hardKnockdown = c.hardKnockdown ? 1 : 0;
    Hit(f, c.action, c.kbX, c.kbY, c.atWall, c.height);
    EXPECT_EQ(RunToRest(f), c.chain);
    EXPECT_EQ(f.rotationZ, 0.0f) << "rests upright";
    EXPECT_GE(f.y, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Reactions, ReactionChain, ::testing::ValuesIn(kChainCases));

// ---- Lying and getting up ----------------------------------------------------------

struct GetUpCase {
    const char* name;
    int32_t stickX;  // side 0 faces right
    int32_t button;  // held counter of button 1
    bool down, holdDown, lost;
    int16_t controlMode;
    uint16_t frontCard;  // 0: empty hand
    std::vector<int> chain;
    bool restoresHealth = false;
};

// clang-format off
const GetUpCase kGetUpCases[] = {
    {"plain",                    0, 0, false, false, false, 0, 0,   {97, 98, 199, 0}},
    {"toward with a button",     1, 5, false, false, false, 0, 0,   {97, 98, 197, 0}},
    {"away with a button",      -1, 5, false, false, false, 0, 0,   {97, 98, 198, 0}},
    {"direction alone",          1, 0, false, false, false, 0, 0,   {97, 98, 199, 0}},
    {"knocked out",              0, 0, true,  false, false, 0, 0,   {97, 99, 199, 0}},
    {"story phase, high card",   0, 0, true,  false, false, 2, 248, {97, 99, 199, 0}, true},
    {"story phase, low card",    0, 0, true,  false, false, 2, 247, {97, 99, 199, 0}},
};
// clang-format on

void PrintTo(const GetUpCase& c, std::ostream* os) { *os << c.name; }

class GetUpChain : public ::testing::TestWithParam<GetUpCase> {};

TEST_P(GetUpChain, FromLying) {
    const GetUpCase& c = GetParam();
    Registration reg;
    Pair p;
    TestFighter& f = *p.a;
    f.controlMode = static_cast<uint8_t>(c.controlMode);
    if (c.frontCard != 0) f.hand.push_back({c.frontCard, 0, {}});
    f.health = 100;
    f.down = c.down ? 1 : 0;
    f.lost = c.lost ? 1 : 0;
    f.scriptHold = 1;
    f.SetAction(97);
    std::vector<int> chain{f.actionId};
    for (int i = 0; i < 300 && f.actionId != kActionStand; ++i) {
        f.stickX = c.stickX;
        f.buttons[0] = c.button;
        Step(f);
        if (f.actionId != chain.back()) chain.push_back(f.actionId);
    }
    EXPECT_EQ(chain, c.chain);
    if (c.down) {
        EXPECT_EQ(f.down, 0) << "up again for the next round";
        EXPECT_EQ(f.ready, 1);
    }
    EXPECT_EQ(f.health, c.restoresHealth ? f.maxHealth : 100);
    EXPECT_EQ(f.scriptHold, c.restoresHealth ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Reactions, GetUpChain, ::testing::ValuesIn(kGetUpCases));

TEST(Reactions, LostOrHeldDownStaysDownAndFades) {
    for (const bool lost : {true, false}) {
        Registration reg;
        Pair p;
        TestFighter& f = *p.a;
        f.down = 1;
        f.lost = lost ? 1 : 0;
        f.holdDown = lost ? 0 : 1;
        f.SetAction(99);
        for (int i = 0; i < 200; ++i) Step(f);
        EXPECT_EQ(f.actionId, 99) << "lost " << lost;
        EXPECT_EQ(f.sequenceIndex, 3);
        EXPECT_EQ(f.Alpha(), 0) << "faded out";
        EXPECT_EQ(f.shadow, 0);
        EXPECT_EQ(f.holdDown, 0) << "the hold lasts one knock-down";
        EXPECT_EQ(f.down, 1);
    }
}

TEST(Reactions, WeatherFifteenGetUpCostsHealthAndTimerAndIgnoresTheStick) {
    Registration reg;
    fixtures::ScopedSeam<BattleEffectSeam> seam(g_battleEffectSeam);
    int32_t timer = 500;
    seam->weatherTimer = &timer;
    Pair p;
    TestFighter& f = *p.a;
    const int32_t saved = g_activeWeather;
    g_activeWeather = 15;
    f.weather = 15;
    f.health = 5000;
    f.SetAction(98);
    int frames = 0;
    while (f.actionId == 98 && frames < 100) {
        f.stickX = 1;
        f.buttons[0] = 3;
        Step(f);
        ++frames;
    }
    g_activeWeather = saved;
    EXPECT_EQ(f.actionId, 199) << "no rolling get-up";
    EXPECT_EQ(f.health, 5000 - 50 * frames);
    EXPECT_EQ(timer, 500 - 10 * frames);
}

// ---- Wall rules ----------------------------------------------------------------------

TEST(Reactions, GroundHitAtTheWallPushesTheAttackerOnlyAfterAMeleeHit) {
    for (const uint8_t melee : {1, 0}) {
        Registration reg;
        Pair p;
        TestFighter& f = *p.a;
        Hit(f, 50, 0, 0, true);
        f.meleeHit = melee;
        f.Update();
        // -15 decays by 3 once; three quarters of it are passed on.
        EXPECT_FLOAT_EQ(f.speedX, -12.0f);
        EXPECT_FLOAT_EQ(f.carrySpeed, melee ? -9.0f : 0.0f) << "melee " << int(melee);
        const float opponentX = p.b->x;
        p.b->ApplyMovement();
        EXPECT_FLOAT_EQ(p.b->x, opponentX + (melee ? 9.0f : 0.0f)) << "pushed away";
    }
}

TEST(Reactions, WallBounceReversesOnceThenDecays) {
    Registration reg;
    Pair p;
    TestFighter& f = *p.a;
    Hit(f, 53, 0, 0, true);
    f.Update();  // -25 + 1.5 = -23.5, at the wall: reversed
    EXPECT_FLOAT_EQ(f.speedX, 23.5f);
    EXPECT_EQ(f.actionWork2, 1);
    EXPECT_EQ(f.carrySpeed, 0.0f) << "the bounce passes nothing on";
    f.Update();
    EXPECT_FLOAT_EQ(f.speedX, 22.75f);
    for (int i = 0; i < 8; ++i) f.Update();
    ASSERT_EQ(f.actionId, 53);
    EXPECT_FLOAT_EQ(f.speedX, 16.75f) << "the rebound loses 0.75 a frame";
}

TEST(Reactions, SpikesKeepTheHitSpeedUntilTheyLand) {
    for (const int16_t action : {73, 75, 88}) {
        Registration reg;
        Pair p;
        TestFighter& f = *p.a;
        Hit(f, action, 6, -2, false, 400);
        for (int i = 0; i < 30; ++i) {
            Step(f);
            ASSERT_EQ(f.actionId, action);
            ASSERT_FLOAT_EQ(f.speedX, -6.0f);
            ASSERT_FLOAT_EQ(f.speedY, -2.0f);
        }
        EXPECT_EQ(f.sequenceIndex, 2) << "moving sideways: sequence 2";
    }
}

// ---- The landing record ----------------------------------------------------------------

TEST(Reactions, LandingRecordKeepsWholeSpeedsAndTheBounceScalesThem) {
    Registration reg;
    Pair p;
    TestFighter& f = *p.a;
    Hit(f, 88, 9.7f, -3.2f, false, 0);
    f.Update();  // on the ground and falling: a hard landing
    ASSERT_EQ(f.actionId, 89);
    EXPECT_EQ(f.actionWork1, -900);
    EXPECT_EQ(f.actionWork2, -300);
    while (!(f.sequenceIndex == 1 && f.actionTicks == 0)) f.Update();
    EXPECT_FLOAT_EQ(f.speedX, -2.25f);
    EXPECT_FLOAT_EQ(f.speedY, 0.75f);
    EXPECT_FLOAT_EQ(f.gravity, 0.25f);
}

TEST(Reactions, LandingRecordSaturatesSpeedsPastTheWordRange) {
    struct Row {
        float vx;
        int16_t expected;
    };
    // A wrapped -40000 would read as +25536 and throw the fighter forward.
    for (const Row r : {Row{-400.0f, -32768}, Row{400.0f, 32767}, Row{NAN, 0}}) {
        Registration reg;
        Pair p;
        TestFighter& f = *p.a;
        Hit(f, 88, -r.vx, -3.0f, false, 0);
        f.Update();
        ASSERT_EQ(f.actionId, 89);
        EXPECT_EQ(f.actionWork1, r.expected) << r.vx;
    }
}

TEST(Reactions, HardKnockdownInWeatherEighteenCutsTheTimer) {
    Registration reg;
    fixtures::ScopedSeam<BattleEffectSeam> seam(g_battleEffectSeam);
    int32_t timer = 999;
    seam->weatherTimer = &timer;
    Pair p;
    TestFighter& f = *p.a;
    f.weather = 18;
    f.hardKnockdown = 1;
    Hit(f, 72, 0, -1, false, 0);
    f.Update();
    EXPECT_EQ(f.actionId, 89);
    EXPECT_EQ(timer, 749);
}

// ---- The placeholder's patterns --------------------------------------------------

// A sequence selected past the end of an action falls back to its first one,
// and a fall that is not held ends before the landing: the shared rules need
// these counts and held sequences of every fighter's patterns.
TEST(Reactions, PlaceholderPatternsHoldTheSequencesTheRulesStepThrough) {
    struct Row {
        int32_t action;
        int sequences;
        uint32_t held;  // bit n: sequence n loops
    };
    // clang-format off
    const Row rows[] = {
        {71, 3, 0x6}, {72, 3, 0x6}, {74, 3, 0x6}, {73, 4, 0xC}, {75, 4, 0xC}, {88, 4, 0xC},
        {76, 2, 0x2}, {78, 2, 0x2}, {89, 2, 0x2}, {96, 4, 0x4}, {97, 4, 0x4}, {99, 4, 0x8},
        {143, 3, 0x2}, {145, 6, 0x6}, {180, 2, 0x2}, {181, 2, 0x2},
        {701, 3, 0x6}, {790, 4, 0x6}, {796, 5, 0x8}, {799, 5, 0x8}, {709, 1, 0x0},
    };
    // clang-format on
    Registration reg;
    for (const Row& r : rows) {
        int count = 0;
        uint32_t held = 0;
        const CharacterPatternData* s = FindSequence(g_commonPatterns.map, r.action);
        for (; s; s = s->next && s->next->previous ? s->next : nullptr, ++count)
            if (s->loop) held |= 1u << count;
        EXPECT_EQ(count, r.sequences) << r.action;
        EXPECT_EQ(held, r.held) << r.action;
    }
}

}  // namespace
