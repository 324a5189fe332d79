// The status update: the factors rebuilt every frame, the weather rules, the
// card timers, the rules against a story opponent and the fixed order of
// its random draws.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "battle/CharacterEx.h"
#include "battle/EffectSeam.h"
#include "battle/WeatherIds.h"
#include "common/battle/Environment.h"
#include "engine/MathUtil.h"
#include "tests/battle/TestFighter.h"
#include "tests/fixtures/ScopedSeam.h"

namespace {

using testfighter::MakeFighter;
using testfighter::Pair;
using testfighter::Registration;
using testfighter::TestFighter;

class StatusTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedWeather_ = g_activeWeather;
        savedLevel_ = g_cpuLevel;
        seam_->weatherTimer = &timer;
    }
    void TearDown() override {
        g_activeWeather = savedWeather_;
        g_cpuLevel = savedLevel_;
        ClearGroundHeights();
    }

    Registration reg;
    fixtures::ScopedSeam<BattleEffectSeam> seam_{g_battleEffectSeam};
    int32_t timer = 1000;
    Pair p;
    TestFighter& f = *p.a;

private:
    int32_t savedWeather_ = 0;
    int32_t savedLevel_ = 0;
};

TEST_F(StatusTest, FactorsAreRebuiltEveryFrameFromTheirTimersAndLevels) {
    struct Row {
        const char* name;
        float card18, card4;
        int16_t speedLevel;
        float attack, defence, moveSpeed;
    };
    // clang-format off
    const Row rows[] = {
        {"nothing",                0, 0, 0, 1.0f, 1.0f,          1.0f},
        {"two card-18 uses",       2, 0, 0, 1.2f, 1.15f,         1.0f},
        {"card 18 and card 4 at 4", 2, 4, 0, 1.2f, 1.15f * 0.7f, 1.0f},
        {"card 4 past 4",          0, 6, 0, 1.0f, 0.7f,          1.0f},
        {"card 4 at 1",            0, 1, 0, 1.0f, 0.95f,         1.0f},
        {"speed level 2",          0, 0, 2, 1.0f, 1.0f,          1.1f},
        {"speed level 7",          0, 0, 7, 1.0f, 1.0f,          1.2f},
    };
    // clang-format on
    for (const Row& r : rows) {
        f.card18Level = r.card18;
        f.card4Level = r.card4;
        f.speedLevel = r.speedLevel;
        f.attackFactor = f.defenceFactor = f.moveSpeedFactor = 9.0f;
        f.drainFactor = 9.0f;
        f.hitTallyPenalty = 9.0f;
        f.noGuardOrbCost = 1;
        f.guardLock = 7;
        f.hardKnockdown = 1;
        f.UpdateStatus();
        EXPECT_FLOAT_EQ(f.attackFactor, r.attack) << r.name;
        EXPECT_FLOAT_EQ(f.defenceFactor, r.defence) << r.name;
        EXPECT_FLOAT_EQ(f.moveSpeedFactor, r.moveSpeed) << r.name;
        EXPECT_EQ(f.drainFactor, 0.0f) << r.name;
        EXPECT_EQ(f.hitTallyPenalty, 0.0f) << r.name;
        EXPECT_EQ(f.noGuardOrbCost, 0) << r.name;
        EXPECT_EQ(f.guardLock, 0) << r.name;
        EXPECT_EQ(f.hardKnockdown, 0) << r.name;
        EXPECT_EQ(f.bonusIndex, -1) << r.name;
    }
}

struct WeatherCase {
    const char* name;
    int32_t weather;
    int16_t immunity;
    float attack = 1.0f, armour = 1.0f, gauge = 1.0f, first = 1.0f, second = 1.0f;
    float drain = 0.0f, cardDrain = 0.0f, moveSpeed = 1.0f;
    uint8_t flags[5] = {};  // barrier, hard crush, all skills, first-hit counter, free card
    int16_t guardLock = 0;
    uint8_t hardKnockdown = 0;
    uint8_t permissions = 1;
};

WeatherCase W(const char* name, int32_t weather, int16_t immunity = 0) {
    WeatherCase c{};
    c.name = name;
    c.weather = weather;
    c.immunity = immunity;
    return c;
}

std::vector<WeatherCase> WeatherCases() {
    std::vector<WeatherCase> v;
    v.push_back(W("no weather", kWeatherNone));
    auto add = [&](WeatherCase c, auto edit) {
        edit(c);
        v.push_back(c);
    };
    add(W("1 first optional damage", 1), [](auto& c) { c.first = 1.25f; });
    add(W("2 doubles the gauge", 2), [](auto& c) { c.gauge = 2.0f; });
    add(W("3 takes the special moves", 3), [](auto& c) { c.permissions = 0; });
    add(W("3 under immunity keeps them", 3, 30), [](auto&) {});
    add(W("4 second optional damage", 4), [](auto& c) { c.second = 1.25f; });
    add(W("5 flag 1", 5), [](auto& c) { c.flags[0] = 1; });
    add(W("8 flag 2", 8), [](auto& c) { c.flags[1] = 1; });
    add(W("9 flag 3", 9), [](auto& c) { c.flags[2] = 1; });
    add(W("16 flag 4", 16), [](auto& c) { c.flags[3] = 1; });
    add(W("6 drain", 6), [](auto& c) { c.drain = 0.5f; });
    add(W("7 card drain", 7), [](auto& c) { c.cardDrain = 0.5f; });
    add(W("10 speed", 10), [](auto& c) { c.moveSpeed = 1.4f; });
    add(W("10 under immunity", 10, 5), [](auto&) {});
    add(W("13 no armour, no guard", 13), [](auto& c) {
        c.armour = 0.0f;
        c.guardLock = 1;
    });
    add(W("18 hard knock-down", 18), [](auto& c) { c.hardKnockdown = 1; });
    add(W("18 under immunity", 18, 5), [](auto&) {});
    return v;
}

void PrintTo(const WeatherCase& c, std::ostream* os) { *os << c.name; }

class WeatherRules : public StatusTest, public ::testing::WithParamInterface<WeatherCase> {};

TEST_P(WeatherRules, SetThisFramesValues) {
    const WeatherCase& c = GetParam();
    f.weather = c.weather;
    f.weatherImmunity = c.immunity;
    f.UpdateStatus();
    EXPECT_FLOAT_EQ(f.attackFactor, c.attack);
    EXPECT_FLOAT_EQ(f.armourFactor, c.armour);
    EXPECT_FLOAT_EQ(f.cardGaugeFactor, c.gauge);
    EXPECT_FLOAT_EQ(f.firstOptionalFactor, c.first);
    EXPECT_FLOAT_EQ(f.secondOptionalFactor, c.second);
    EXPECT_FLOAT_EQ(f.drainFactor, c.drain);
    EXPECT_FLOAT_EQ(f.cardDrainFactor, c.cardDrain);
    EXPECT_FLOAT_EQ(f.moveSpeedFactor, c.moveSpeed);
    const uint8_t flags[5] = {f.barrierFlag, f.hardCrushFlag, f.allSkillsFlag,
                              f.firstHitCounterFlag, f.freeCardFlag};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(flags[i], c.flags[i]) << "flag " << i + 1;
    EXPECT_EQ(f.guardLock, c.guardLock);
    EXPECT_EQ(f.hardKnockdown, c.hardKnockdown);
    for (uint8_t p : f.specialPermissions) EXPECT_EQ(p, c.permissions);
}

INSTANTIATE_TEST_SUITE_P(Status, WeatherRules, ::testing::ValuesIn(WeatherCases()));

TEST_F(StatusTest, WeatherSeventeenCostsHealthWithHeight) {
    struct Row {
        float y;
        int16_t action;
        int16_t health, expected;
        float attack;
    };
    // clang-format off
    const Row rows[] = {
        {700, 0,  1000, 995, 1.35f},
        {700, 50, 1000, 998, 1.35f},   // halved while being hit
        {400, 0,  1000, 998, 1.175f},  // h = 300: trunc (2.5)
        {100, 0,  1000, 1000, 1.0f},
        {700, 0,  3,    1,   1.35f},   // never below 1
    };
    // clang-format on
    for (const Row& r : rows) {
        f.SetAction(r.action);
        f.y = r.y;
        f.weather = 17;
        f.health = r.health;
        f.UpdateStatus();
        EXPECT_EQ(f.health, r.expected) << r.y << " " << r.action;
        EXPECT_FLOAT_EQ(f.attackFactor, r.attack) << r.y;
    }
}

TEST_F(StatusTest, WeatherFourteenAbsorbsWhenTheOpponentIsHit) {
    f.weather = 14;
    p.b->SetAction(50);
    g_battleFrame = 20;
    f.health = 1000;
    f.UpdateStatus();
    EXPECT_EQ(f.absorbFlag, 1);
    EXPECT_EQ(f.absorbLevel, 3);
    EXPECT_EQ(p.b->absorbLevel, 3);
    EXPECT_EQ(timer, 900);
    EXPECT_EQ(f.health, 1000 + 3 + 5) << "frame 20 heals level + 5";
    ASSERT_EQ(f.pool->spawned.size(), 1u);
    EXPECT_EQ(f.pool->spawned[0].action, 1110);
    g_battleFrame = 21;
    f.UpdateStatus();
    EXPECT_EQ(f.health, 1008) << "only every tenth frame";
    EXPECT_EQ(timer, 900) << "absorbed once per hit";
    g_battleFrame = 0;
}

TEST_F(StatusTest, WeatherTwelveDrawsTheFightersTowardTheSwingingDistance) {
    f.weather = p.b->weather = 12;
    f.weatherPhase = 90.0f;  // target 960
    f.x = 300.0f;
    p.b->x = 500.0f;  // 200 apart: pulled together by (200 - 960) / 100, limited to 3
    f.UpdateStatus();
    EXPECT_EQ(f.distanceTarget, 960);
    EXPECT_FLOAT_EQ(f.weatherPhase, 90.5f);
    EXPECT_FLOAT_EQ(p.b->carrySpeed, -3.0f);
    p.b->UpdateStatus();
    EXPECT_EQ(p.b->distanceTarget, 960) << "side 1 copies side 0";
    f.weather = 0;
    f.UpdateStatus();
    EXPECT_EQ(f.distanceTarget, 480);
    EXPECT_EQ(f.weatherPhase, 0.0f);
}

TEST_F(StatusTest, GroundHeightsAreClearedOutsideWeatherEighteen) {
    for (const int32_t weather : {18, 0}) {
        Environment::SetGroundHeight(600.0f, 700.0f, 50.0f);
        f.weather = weather;
        f.UpdateStatus();
        EXPECT_EQ(Environment::GetGroundHeightAt(650.0f), weather == 18 ? 50.0f : 0.0f) << weather;
    }
}

TEST_F(StatusTest, ComputerLevelScalesAStoryOpponentsAttack) {
    f.controlMode = 2;
    for (const auto& [level, attack] : std::vector<std::pair<int32_t, float>>{
             {0, 0.95f}, {1, 1.0f}, {2, 1.2f}, {3, 1.5f}, {7, 1.0f}, {-1, 1.0f}}) {
        g_cpuLevel = level;
        f.UpdateStatus();
        EXPECT_FLOAT_EQ(f.attackFactor, attack) << level;
    }
}

TEST_F(StatusTest, RegenerationRunsItsLastFrameWhenHit) {
    f.health = 100;
    f.healthRegenTimer = 30;
    f.UpdateStatus();
    EXPECT_EQ(f.health, 104);
    EXPECT_EQ(f.healthRegenTimer, 29);
    f.SetAction(50);
    f.UpdateStatus();
    EXPECT_EQ(f.health, 108) << "the hit frame still heals";
    EXPECT_EQ(f.healthRegenTimer, 0);
}

TEST_F(StatusTest, CardGainBlockAndWeatherReset) {
    f.actionId = 600;  // a spell card (the placeholder has none to enter)
    f.weather = 2;
    f.UpdateStatus();
    EXPECT_EQ(f.cardGaugeFactor, 0.0f) << "blocked before the weather doubles it";
    EXPECT_EQ(f.cardGainBlockTimer, 119);

    g_activeWeather = 4;
    f.weatherReset = 1;
    timer = 4;
    f.UpdateStatus();
    EXPECT_EQ(timer, 1);
    f.UpdateStatus();
    EXPECT_EQ(timer, 0);
    EXPECT_EQ(f.weatherReset, 0);
}

TEST_F(StatusTest, CardTimersTintTheFighter) {
    struct Row {
        int16_t card19Timer;
        uint8_t red, green, blue;
    };
    // p = remaining x 8 mod 360, six segments of 60 degrees; mid-segment
    // values may fall either side of a whole number.
    // clang-format off
    const Row rows[] = {
        {1,  0, 0, 0},      // reaches 0: colour mode back to plain
        {16, 0, 255, 0},    // p 120: green full, blue starts rising
        {23, 0, 255, 238},  // p 176: blue rising, f = 56 / 60
        {31, 0, 0, 255},    // p 240: blue full, red starts rising
        {46, 255, 0, 0},    // p 360, wrapped to 0: red full
        {8,  255, 238, 0},  // p 56: red full, green rising
        {38, 238, 0, 255},  // p 296: blue full, red rising, f = 56 / 60
        {41, 255, 0, 170},  // p 320: red full, blue falling, f = 20 / 60
        {11, 170, 255, 0},  // p 80: green full, red falling
        {26, 0, 170, 255},  // p 200: blue full, green falling
    };
    // clang-format on
    for (const Row& r : rows) {
        f.colorMode = kColorModePlain;
        f.card19Timer = r.card19Timer;
        f.card19Count = 2;
        f.UpdateStatus();
        EXPECT_GE(f.strikeInvulnerability, 2);
        if (r.card19Timer == 1) {
            EXPECT_EQ(f.colorMode, kColorModePlain);
            EXPECT_EQ(f.card19Count, 0);
            continue;
        }
        EXPECT_EQ(f.colorMode, kColorModeSolid);
        EXPECT_NEAR(f.tintRed, r.red, 1) << r.card19Timer;
        EXPECT_NEAR(f.tintGreen, r.green, 1) << r.card19Timer;
        EXPECT_NEAR(f.tintBlue, r.blue, 1) << r.card19Timer;
    }

    f.card19Timer = 0;
    f.colorMode = kColorModePlain;
    f.card17Timer = 2;
    f.UpdateStatus();
    EXPECT_FLOAT_EQ(f.armourFactor, 0.5f);
    EXPECT_EQ(f.colorMode, kColorModeSolid);
    // trunc (64 - 64 cos 16 degrees)
    EXPECT_EQ(f.tintRed, 2);
    EXPECT_EQ(f.tintBlue, 0);
    f.UpdateStatus();
    EXPECT_EQ(f.colorMode, kColorModePlain);

    f.timeStopDisplayTimer = 2;
    f.UpdateStatus();
    EXPECT_EQ(p.b->colorMode, kColorModeGrey);
    f.UpdateStatus();
    EXPECT_EQ(p.b->colorMode, kColorModePlain);
}

TEST_F(StatusTest, PushesAndSpiritBoost) {
    f.meleeHit = 1;
    f.absorbPush = 15.0f;
    f.guardPush = 1.5f;
    std::vector<float> carry;
    for (int i = 0; i < 4; ++i) {
        f.carrySpeed = 0.0f;
        f.UpdateStatus();
        carry.push_back(f.carrySpeed);
    }
    EXPECT_EQ(carry, (std::vector<float>{-16.5f, -10.5f, -5.0f, 0.0f}));

    f.spirit = 900;
    f.spiritLimit = 1000;
    f.spiritBoostFrames = 10.0f;
    for (int i = 0; i < 5; ++i) f.UpdateStatus();
    EXPECT_EQ(f.spirit, 1000);
    EXPECT_EQ(f.spiritBoostFrames, 5.0f);
}

// ---- Random draws in their order -------------------------------------------------

TEST_F(StatusTest, PeriodicObjectAndSparksDrawInTheirOrder) {
    SeedRandom(1234);
    const uint32_t dy = RandomInt(150), dx = RandomInt(200);
    const uint32_t delay = RandomInt(60), p1 = RandomInt(360), p2 = RandomInt(60),
                   d = RandomInt(50), sx = RandomInt(100);
    const uint32_t next = RandomInt(1000);

    SeedRandom(1234);
    f.pool->recordOnly = true;
    f.x = 500.0f;
    f.y = 0.0f;
    f.periodicObjectTimer = 30;
    f.sparkFlag = 1;
    f.sparkFramesLeft = 10;
    f.sparkDelay = 0;
    f.weatherImmunity = 0;
    f.UpdateStatus();
    EXPECT_EQ(RandomInt(1000), next) << "two draws for the object, five for the spark";

    const auto& s = f.pool->spawned;
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].action, 1260);
    EXPECT_FLOAT_EQ(s[0].x, 600.0f - static_cast<float>(dx));
    EXPECT_FLOAT_EQ(s[0].y, 100.0f + static_cast<float>(dy));
    EXPECT_EQ(s[0].parameters, (std::vector<int32_t>{0, 0, 0}));
    const int32_t dd = 25 - static_cast<int32_t>(d);
    EXPECT_EQ(s[1].action, 980);
    EXPECT_FLOAT_EQ(s[1].x, 450.0f + static_cast<float>(sx));
    EXPECT_FLOAT_EQ(s[1].y, static_cast<float>(dd));
    EXPECT_EQ(s[1].layer, dd >= 0 ? -1 : 1);
    EXPECT_EQ(s[1].parameters,
              (std::vector<int32_t>{static_cast<int32_t>(p1), 90 + static_cast<int32_t>(p2), 0}));
    EXPECT_EQ(f.sparkDelay, 60 + static_cast<int32_t>(delay));
    EXPECT_EQ(f.sparkFramesLeft, 9);

    // No draws while in hit-stop or between the periodic steps.
    f.periodicObjectTimer = 29;
    f.hitStop = 3;
    SeedRandom(99);
    const uint32_t first = RandomInt(1000);
    SeedRandom(99);
    f.UpdateStatus();
    EXPECT_EQ(RandomInt(1000), first);
}

// ---- Against a story opponent ------------------------------------------------------

TEST_F(StatusTest, StoryOpponentProtectsThePlayerAfterGettingUp) {
    p.b->controlMode = 2;
    f.SetAction(197);
    f.UpdateStatus();
    EXPECT_EQ(f.limit, 100);
    EXPECT_EQ(f.protectionTimer, 59);
    EXPECT_EQ(f.strikeInvulnerability, 2);
    EXPECT_EQ(f.projectileInvulnerability, 2);

    p.b->controlMode = 0;
    f.protectionTimer = 0;
    f.limit = 0;
    f.UpdateStatus();
    EXPECT_EQ(f.limit, 0) << "only against a story opponent";
}

TEST_F(StatusTest, FloatingFighterFallenFarRecoversAndTheUpdateEndsThere) {
    p.b->controlMode = 2;
    f.floating = 1;
    f.SetAction(50);
    f.y = -700.0f;
    f.attackFactor = 3.0f;
    f.UpdateStatus();
    EXPECT_EQ(f.actionId, 9);
    EXPECT_EQ(f.protectionTimer, 60);
    EXPECT_EQ(f.limit, 100);
    EXPECT_EQ(f.attackFactor, 3.0f) << "the later steps did not run";

    f.SetAction(50);
    f.health = 0;
    f.y = -900.0f;
    f.down = 1;
    f.UpdateStatus();
    EXPECT_EQ(f.y, -600.0f) << "held at -600 while down";
    EXPECT_EQ(f.actionId, 50);
    f.actionTicks = 301;
    f.UpdateStatus();
    EXPECT_EQ(f.actionId, 9);
    EXPECT_EQ(f.down, 0);
    EXPECT_EQ(f.ready, 1);
}

TEST_F(StatusTest, FloatingFighterDriftsTowardTheMiddleAndSteers) {
    p.b->controlMode = 2;
    f.floating = 1;
    f.SetAction(0);
    f.y = 0.0f;
    f.stickX = 1;  // toward (side 0 faces right)
    f.stickY = -1;
    f.UpdateStatus();
    EXPECT_FLOAT_EQ(f.y, 6.0f);
    EXPECT_FLOAT_EQ(f.speedX, 0.5f);
    EXPECT_FLOAT_EQ(f.speedY, 0.5f);
    f.y = 2000.0f;
    f.UpdateStatus();
    EXPECT_FLOAT_EQ(f.y, 1988.0f) << "at most 12 a frame";
}

}  // namespace
