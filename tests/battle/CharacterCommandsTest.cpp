// Command recognition and the shared decision helpers: command bits per
// button, spirit use, guard cancels, the weather-timer cuts, the fall
// tolerance and the landing test.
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

using testfighter::B1, testfighter::B2, testfighter::B3, testfighter::B4;
using testfighter::L, testfighter::R, testfighter::U, testfighter::D;

void Feed(TestFighter& f, const std::vector<uint16_t>& words) {
    f.inputHistory.assign(kHistoryLength, 0);
    for (uint16_t w : words) {
        f.inputHistory.push_back(w);
        f.inputHistory.pop_front();
    }
}

struct BitsCase {
    const char* name;
    int8_t facing;
    std::vector<uint16_t> words;
    uint32_t commandBits;
    uint32_t specialBits;
};

// clang-format off
const BitsCase kBitsCases[] = {
    {"nothing",                   1, {0, 0},                 0,    0},
    {"dash right",                1, {0, R, 0, R},           0x01, 0},
    {"dash left",                 1, {0, L, 0, L},           0x02, 0},
    {"high jump up",              1, {0, D, U},              0x04, 0},
    {"high jump toward",          1, {0, D, U | R},          0x10, 0},
    {"high jump back",            1, {0, D, U | L},          0x08, 0},
    {"high jump toward, mirrored", -1, {0, D, U | L},        0x10, 0},
    {"button 4 twice",            1, {B4, 0, B4},            0x20, 0},
    {"236 + button 1",            1, {D, D | R, R | B1},     0,    0x1},
    {"236 + button 3",            1, {D, D | R, R | B3},     0,    0x4},
    {"214 + button 2",            1, {D, D | L, L | B2},     0,    0x20},
    {"623 + button 4",            1, {R, D, D | R | B4},     0,    0x800},
    {"421 + button 1",            1, {L, D, D | L | B1},     0,    0x1000},
    {"412 + button 2",            1, {L, D | L, D | B2},     0,    0x20000},
    {"4136 + button 1",           1, {L, D | L, D | R, R | B1}, 0, 0x100000},
    {"6314 + button 4",           1, {R, D | R, D | L, L | B4}, 0, 0x8000000},
    {"2N2 + button 2",            1, {D, 0, D | B2},         0,    0x20000000},
    {"two motions at once",       1, {B4, 0, B4, D, D | R, R | B1}, 0x20, 0x1},
};
// clang-format on

void PrintTo(const BitsCase& c, std::ostream* os) { *os << c.name; }

class CommandBits : public ::testing::TestWithParam<BitsCase> {};

TEST_P(CommandBits, PerCommandAndButton) {
    const BitsCase& c = GetParam();
    Registration reg;
    auto f = MakeFighter(0);
    f->facing = c.facing;
    f->commandBits = f->specialCommandBits = 0xFFFFFFFFu;  // cleared first
    Feed(*f, c.words);
    f->RecognizeCommands();
    EXPECT_EQ(f->commandBits, c.commandBits);
    EXPECT_EQ(f->specialCommandBits, c.specialBits);
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandBits, ::testing::ValuesIn(kBitsCases));

TEST(Commands, ConsumeSpiritShiftsBySkillLevelDuringSkills) {
    struct Row {
        int16_t action, levelCounter;
        int32_t amount;
        int16_t delay;
        int16_t spiritAfter, delayAfter;
    };
    // clang-format off
    const Row rows[] = {
        {0,   3, 1000, 30, 0,   30},  // outside skills: all of it
        {500, 3, 1000, 30, 750, 30},  // level 3: a quarter
        {599, 1, 200,  10, 800, 20},  // level 1: unshifted; the delay only rises
        {500, 0, 400,  0,  600, 20},
        {550, 40, 1000, 0, 1000, 20}, // a huge level takes nothing rather than undefined shifts
    };
    // clang-format on
    for (const Row& r : rows) {
        Registration reg;
        auto f = MakeFighter(0);
        f->actionId = r.action;  // the placeholder has no card actions to enter
        f->levelCounter = r.levelCounter;
        f->spirit = 1000;
        f->spiritDelay = 20;
        f->ConsumeSpirit(r.amount, r.delay);
        EXPECT_EQ(f->spirit, r.spiritAfter) << r.action << " level " << r.levelCounter;
        EXPECT_EQ(f->spiritDelay, r.delayAfter);
    }
}

struct GuardCancelCase {
    const char* name;
    int16_t action;
    int32_t weather;
    int16_t spiritLimit;
    int32_t stickX, stickY;  // side 0 faces right
    bool downDown, opponentSpell;
    int16_t expected;  // the action after; unchanged when refused
    int16_t limitAfter;
};

// clang-format off
const GuardCancelCase kGuardCancelCases[] = {
    {"toward, standing",         150, 21, 1000, 1, 0,   true, false, 223, 800},
    {"neutral, standing",        151, 21, 1000, 0, 0,   true, false, 224, 800},
    {"away, standing",           152, 21, 1000, -1, 0,  true, false, 224, 800},
    {"up counts as not down",    153, 21, 1000, 1, -1,  true, false, 223, 800},
    {"away, crouching",          154, 21, 1000, -1, 1,  true, false, 222, 800},
    {"toward, crouching",        155, 21, 1000, 1, 1,   true, false, 220, 800},
    {"neutral, crouching",       157, 21, 1000, 0, 1,   true, false, 220, 800},
    {"broken gauge",             150, 21, 100,  1, 0,   true, false, 150, 100},
    {"weather 0, broken gauge",  150, 0,  100,  1, 0,   true, false, 223, 100},
    {"weather 0 costs nothing",  150, 0,  1000, 1, 0,   true, false, 223, 1000},
    {"no down-down",             150, 21, 1000, 1, 0,   false, false, 150, 1000},
    {"opponent in a spell card", 150, 21, 1000, 1, 0,   true, true,  150, 1000},
    {"second guard family",      159, 21, 1000, 1, 0,   true, false, 159, 1000},
    {"air guard toward",         158, 21, 1000, 1, 0,   true, false, 226, 800},
    {"air guard away",           158, 21, 1000, -1, 0,  true, false, 225, 800},
    {"air guard, weather 0",     158, 0,  0,    0, 0,   true, false, 225, 0},
    {"air guard, broken gauge",  158, 21, 199,  0, 0,   true, false, 158, 199},
};
// clang-format on

void PrintTo(const GuardCancelCase& c, std::ostream* os) { *os << c.name; }

class GuardCancel : public ::testing::TestWithParam<GuardCancelCase> {};

TEST_P(GuardCancel, CostAndDirection) {
    const GuardCancelCase& c = GetParam();
    Registration reg;
    Pair p;
    TestFighter& f = *p.a;
    f.SetAction(c.action);
    f.weather = c.weather;
    f.spiritLimit = c.spiritLimit;
    f.stickX = c.stickX;
    f.stickY = c.stickY;
    f.commandBits = c.downDown ? uint32_t{kCommandDownDown} : 0u;
    f.opponentInSpellCard = c.opponentSpell ? 1 : 0;
    f.rotationZ = 30.0f;
    const bool started = c.action == 158 ? f.TryAirGuardCancel() : f.TryGuardCancel();
    EXPECT_EQ(started, c.expected != static_cast<int16_t>(c.action));
    EXPECT_EQ(f.actionId, c.expected);
    EXPECT_EQ(f.spiritLimit, c.limitAfter);
    if (started) {
        EXPECT_EQ(f.rotationZ, 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, GuardCancel, ::testing::ValuesIn(kGuardCancelCases));

TEST(Commands, WeatherTimerCutsByWeather) {
    struct Row {
        int32_t weather;
        bool skill;  // else a card use
        int32_t before, after;
    };
    // clang-format off
    const Row rows[] = {
        {1, true, 999, 749},   {2, true, 999, 1},   {11, true, 999, 1},
        {3, true, 999, 999},   {3, false, 999, 899}, {4, false, 1000, 900},
        {9, false, 10, 9},     {1, false, 999, 999}, {21, true, 999, 999},
        {1, true, 2000000000, 1500000000},  // large timers stay in range
    };
    // clang-format on
    fixtures::ScopedSeam<BattleEffectSeam> seam(g_battleEffectSeam);
    int32_t timer = 0;
    seam->weatherTimer = &timer;
    for (const Row& r : rows) {
        Registration reg;
        auto f = MakeFighter(0);
        f->weather = r.weather;
        timer = r.before;
        if (r.skill)
            f->CutWeatherTimerOnSkillUse();
        else
            f->CutWeatherTimerOnCardUse();
        EXPECT_EQ(timer, r.after) << r.weather << (r.skill ? " skill" : " card");
    }
}

TEST(Commands, ForecastAdvancesOnlyWithoutAnActiveWeather) {
    const int32_t savedActive = g_activeWeather, savedForecast = g_forecastWeather;
    struct Row {
        int32_t active, forecast, after;
    };
    for (const Row r : {Row{21, 0, 1}, Row{21, 18, 19}, Row{21, 19, 0}, Row{5, 3, 3}}) {
        Registration reg;
        auto f = MakeFighter(0);
        g_activeWeather = r.active;
        g_forecastWeather = r.forecast;
        f->AdvanceWeatherForecast();
        EXPECT_EQ(g_forecastWeather, r.after) << r.active << " " << r.forecast;
    }
    g_activeWeather = savedActive;
    g_forecastWeather = savedForecast;
}

// ---- Falling and landing ----------------------------------------------------------

TEST(Commands, FallToleranceAndTheFallEachFamilyTakes) {
    struct Row {
        const char* name;
        int16_t action;
        float height;  // above the ground at 30
        float vx;
        bool floating;
        bool falls;
        int16_t after;
        float yAfter;
    };
    // clang-format off
    const Row rows[] = {
        {"within 5: put on the ground",  0,   5.0f, 0,   false, false, 0,   30.0f},
        {"hit reaction falls into 71",   50,  6.0f, -4,  false, true,  71,  36.0f},
        {"guard falls into 9",           150, 6.0f, -14, false, true,  9,   36.0f},
        {"story action falls into 704",  705, 6.0f, 14,  false, true,  704, 36.0f},
        {"getting up stays put",         98,  40.0f, 0,  false, false, 98,  30.0f},
        {"floating ignores the ground",  0,   40.0f, 0,  true,  false, 0,   70.0f},
    };
    // clang-format on
    for (const Row& r : rows) {
        Registration reg;
        Pair p;
        TestFighter& f = *p.a;
        Environment::SetGroundHeight(0.0f, 1279.0f, 30.0f);
        f.SetAction(r.action);
        f.floating = r.floating ? 1 : 0;
        f.y = 30.0f + r.height;
        f.speedX = r.vx;
        f.speedY = 3.0f;
        EXPECT_EQ(f.StartFallIfUnsupported(), r.falls) << r.name;
        EXPECT_EQ(f.actionId, r.after) << r.name;
        EXPECT_FLOAT_EQ(f.y, r.yAfter) << r.name;
        if (r.falls) {
            EXPECT_LE(std::abs(f.speedX), 10.0f) << r.name;
            EXPECT_EQ(f.gravity, 0.5f) << r.name;
            if (r.after == 71) {
                EXPECT_FLOAT_EQ(f.speedX, r.vx) << "the knock-back carries the slide";
                EXPECT_EQ(f.speedY, 0.0f);
            }
        }
        ClearGroundHeights();
    }
}

TEST(Commands, LandedOnlyWhenFallingAtOrBelowTheGround) {
    struct Row {
        float y, vy;
        bool floating, landed;
    };
    for (const Row r : {Row{0, -1, false, true}, Row{-5, -1, false, true}, Row{-5, 2, false, false},
                        Row{1, -1, false, false}, Row{0, -1, true, false}}) {
        Registration reg;
        auto f = MakeFighter(0);
        f->y = r.y;
        f->speedY = r.vy;
        f->floating = r.floating ? 1 : 0;
        EXPECT_EQ(f->HasLanded(), r.landed) << r.y << " " << r.vy;
    }
}

// ---- Smaller helpers ----------------------------------------------------------------

TEST(Commands, HandCycleUsesUpThePress) {
    Registration reg;
    auto f = MakeFighter(0);
    f->hand.push_back({1, 0, {}});
    f->hand.push_back({2, 0, {}});
    f->buttons[4] = 1;
    EXPECT_TRUE(f->TryCycleHand());
    EXPECT_EQ(f->buttons[4], 4);
    EXPECT_EQ(f->hand.front().id, 2);
    EXPECT_FALSE(f->TryCycleHand()) << "one press, one turn";
    f->buttons[4] = 1;
    f->actionId = 600;
    EXPECT_FALSE(f->TryCycleHand()) << "not during a spell card";
}

TEST(Commands, CardStartsMarkHighLevelCombos) {
    Registration reg;
    auto f = MakeFighter(0);
    // The placeholder's attack stands in for the card actions.
    f->StartSkillCardAction(300, 9);
    EXPECT_EQ(f->comboFlags, 0);
    EXPECT_EQ(f->actionId, 300);
    f->StartSkillCardAction(300, 10);
    EXPECT_EQ(f->comboFlags, 0x08);
    f->StartSpellCardAction(301, 10);
    EXPECT_EQ(f->comboFlags, 0x18);
}

TEST(Commands, TurnToOpponentAndAimClamp) {
    Registration reg;
    Pair p;
    TestFighter& f = *p.a;
    f.x = 900.0f;  // the opponent (800) is now to the left
    f.speedX = 3.0f;
    f.TurnToOpponent();
    EXPECT_EQ(f.facing, -1);
    EXPECT_EQ(f.speedX, -3.0f);
    f.TurnToOpponent();
    EXPECT_EQ(f.facing, -1) << "already facing it";

    f.y = 0.0f;
    p.b->y = 100.0f;  // 100 across, 100 up: -45 degrees
    f.ClampOpponentAngle(90.0f, -90.0f);
    EXPECT_NEAR(f.aimAngle, -45.0f, 0.01f);
    f.ClampOpponentAngle(90.0f, -30.0f);
    EXPECT_EQ(f.aimAngle, -30.0f);
}

TEST(Commands, OrbCancelAndScaledGauge) {
    Registration reg;
    auto f = MakeFighter(0);
    f->spirit = 200;
    EXPECT_TRUE(f->CanCancelWithOrb());
    f->SetAction(300);
    f->contactState = 3;
    EXPECT_FALSE(f->CanCancelWithOrb());
    f->contactState = 1;
    EXPECT_TRUE(f->CanCancelWithOrb());
    f->spirit = 199;
    EXPECT_FALSE(f->CanCancelWithOrb());

    f->contactState = 0;
    EXPECT_FALSE(f->CancelOpenByContact());
    f->contactState = 7;
    EXPECT_TRUE(f->CancelOpenByContact());
    f->SetAction(0);
    f->contactState = 0;
    EXPECT_TRUE(f->CancelOpenByContact()) << "movement is always open";

    f->cardGauge = 490;
    f->cardGaugeFactor = 1.5f;
    f->AddCardGaugeScaled(15);
    EXPECT_EQ(f->cardGauge, 512) << "no upper limit here";
    f->cardGauge = 32000;
    f->AddCardGaugeScaled(32000);
    EXPECT_EQ(f->cardGauge, 32767) << "saturates instead of wrapping";
}

}  // namespace

namespace {

// A press acts on release after 1 or 2 frames, at exactly 2 frames held, or
// from the buffer; never on its first held frame.
TEST(Commands, DecisionPressRule) {
    struct Case {
        int32_t held, released, buffered;
        bool pressed;
    };
    const Case kCases[] = {{1, 0, 0, false}, {2, 0, 0, true},  {3, 0, 0, false}, {0, 1, 0, true},
                           {0, 2, 0, true},  {0, 3, 0, false}, {0, 0, 1, true},  {0, 0, 0, false}};
    Registration reg;
    auto f = MakeFighter(0);
    for (const Case& c : kCases) {
        f->buttons[1] = c.held;
        f->releasedButtons[1] = c.released;
        f->bufferedInput.pressed[1] = c.buffered;
        EXPECT_EQ(f->DecisionPressed(1), c.pressed) << c.held << c.released << c.buffered;
        EXPECT_FALSE(f->DecisionPressed(0));
    }
}

}  // namespace

TEST(Commands, SkillChainCountsEachSkillOnceAndOpensCancels) {
    Registration reg;
    auto f = MakeFighter(0);
    f->SetAction(0);
    f->StartSkillInChain(500, 1, 0, false);
    EXPECT_EQ(f->actionId, 500);
    EXPECT_EQ(f->levelCounter, 1);
    EXPECT_EQ(f->specialPermissions[1], 1);
    // Inside a special an unused skill may cancel whatever the levels say;
    // a used one only by its level.
    const int16_t high = 32000;
    EXPECT_TRUE(f->SkillCancelAllowed(520, 2, high));
    EXPECT_FALSE(f->SkillCancelAllowed(520, 1, high));
    EXPECT_FALSE(f->SkillCancelAllowed(520, 7, high)) << "no skill outside the table";
    f->StartSkillInChain(520, 1, 0, false);
    EXPECT_EQ(f->levelCounter, 1) << "the same skill counts once";
    f->StartSkillInChain(540, 9, 0, false);
    EXPECT_EQ(f->actionId, 540);
    EXPECT_EQ(f->levelCounter, 1) << "a skill outside 0..4 is never marked";
    f->SetAction(0);
    EXPECT_FALSE(f->SkillCancelAllowed(520, 2, high)) << "outside a special only the level";

    f->buttons[5] = 3;
    EXPECT_FALSE(f->CardButtonPressed());
    f->bufferedInput.pressed[5] = 1;
    EXPECT_TRUE(f->CardButtonPressed());
}

TEST(Commands, SkillCommandsTakeTheHighestLearnedBuiltVersion) {
    using Row = CharacterEx::SkillCommandRow;
    static constexpr Row kRows[] = {
        {0x200, 2, {{550, 10}, {545, 6}, {540, -1}}},
        {0x2, 0, {{510, 8}, {505, 4}, {500, -1}}},
    };
    struct Case {
        uint32_t bits;
        int8_t learned4, learned8;
        bool (*built)(int32_t);
        int16_t expected;  // 0: none started
    };
    const auto below510 = [](int32_t a) { return a < 510; };
    const auto none = [](int32_t) { return false; };
    const Case kCases[] = {
        {0x0, 1, 1, nullptr, 0},     {0x2, 0, 0, nullptr, 500},  {0x2, 1, 0, nullptr, 505},
        {0x2, 1, 1, nullptr, 510},   {0x2, 1, 1, below510, 505}, {0x2, 0, 1, below510, 500},
        {0x202, 1, 1, nullptr, 540}, {0x2, 1, 1, none, 0},
    };
    Registration reg;
    for (const Case& c : kCases) {
        auto f = MakeFighter(0);
        f->SetAction(0);
        f->specialCommandBits = c.bits;
        f->bonusTable[4] = c.learned4;
        f->bonusTable[8] = c.learned8;
        const bool started = f->TrySkillCommands(kRows, 0, c.built);
        EXPECT_EQ(started, c.expected != 0) << c.bits << " " << c.expected;
        EXPECT_EQ(f->actionId, c.expected) << c.bits << " " << c.expected;
    }
    // A failed skill test falls through to the next version: inside a
    // special whose skill was used, only the cancel level lets one in.
    auto f = MakeFighter(0);
    f->SetAction(0);
    f->StartSkillInChain(520, 0, 0, false);
    f->specialCommandBits = 0x2;
    EXPECT_FALSE(f->TrySkillCommands(kRows, 32000, nullptr));
    EXPECT_EQ(f->actionId, 520);
}

TEST(Commands, StandardSkillCommandsLayEachSkillsVersionsOutByItsNumber) {
    using Row = CharacterEx::SkillCommandRow;
    constexpr auto rows = CharacterEx::StandardSkillCommands({{0x100, 2}, {0x2, 0}});
    const Row expected[] = {
        {0x200, 2, {{551, 10}, {546, 6}, {541, -1}}},
        {0x100, 2, {{550, 10}, {545, 6}, {540, -1}}},
        {0x4, 0, {{511, 8}, {506, 4}, {501, -1}}},
        {0x2, 0, {{510, 8}, {505, 4}, {500, -1}}},
    };
    ASSERT_EQ(rows.size(), 4u);
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].bit, expected[i].bit) << i;
        EXPECT_EQ(rows[i].skill, expected[i].skill) << i;
        for (int v = 0; v < 3; ++v) {
            EXPECT_EQ(rows[i].forms[v].action, expected[i].forms[v].action) << i << " " << v;
            EXPECT_EQ(rows[i].forms[v].learned, expected[i].forms[v].learned) << i << " " << v;
        }
    }
}

TEST(Commands, DashStopSlowsToRestThenStandsAndDropsTheMomentum) {
    Registration reg;
    auto f = MakeFighter(0);
    f->SetAction(204);
    f->speedX = 1.2f;
    f->keepMomentum = 1;
    f->SlowDashToStand(0.5f);
    EXPECT_FLOAT_EQ(f->speedX, 0.7f);
    EXPECT_EQ(f->keepMomentum, 1) << "still moving";
    f->SlowDashToStand(0.5f);
    f->SlowDashToStand(0.5f);
    EXPECT_EQ(f->speedX, 0.0f) << "never below rest";
    EXPECT_EQ(f->keepMomentum, 0);
    int updates = 2;
    while (f->actionId == 204 && updates < 200) {
        f->speedX = 5.0f;
        f->keepMomentum = 1;
        f->SlowDashToStand(0.5f);
        ++updates;
    }
    EXPECT_EQ(f->actionId, 0) << "the animation's end stands";
    EXPECT_EQ(f->keepMomentum, 0) << "dropped after the stand has started";
    EXPECT_EQ(f->speedX, 4.5f) << "the stand starts with the momentum still kept";
}
