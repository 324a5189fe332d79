// The earlier game's fighter status on the test fighter: the weather rules
// turned into factors and flags, the pull of weather 12, the timed effects
// (regeneration, weather drain, the limit mark, the periodic objects and
// their draws), the story scripts' commands and the round reset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/MathUtil.h"
#include "tests/earlier/TestFighter.h"

namespace dorna {
namespace {

using dornatest::Pair;
using dornatest::Step;
using dornatest::TestFighter;
using dornatest::WorldRecorder;

// ---- Weather rules ------------------------------------------------------------------

struct WeatherCase {
    int32_t weather;
    float damage[3];
    float cardGain;
    float weatherFactors[2];
    uint8_t flags[4];
    int16_t guardDisabled;
};

// clang-format off
const WeatherCase kWeatherCases[] = {
    {0,  {1, 1, 1},     1, {0, 0},       {0, 0, 0, 0}, 0},
    {1,  {1, 1.25f, 1}, 1, {0, 0},       {0, 0, 0, 0}, 0},
    {2,  {1, 1, 1},     2, {0, 0},       {0, 0, 0, 0}, 0},
    {4,  {1, 1, 1.25f}, 1, {0, 0},       {0, 0, 0, 0}, 0},
    {6,  {1, 1, 1},     1, {0.5f, 0},    {0, 0, 0, 0}, 0},
    {7,  {1, 1, 1},     1, {0, 0.5f},    {0, 0, 0, 0}, 0},
    {8,  {1, 1, 1},     1, {0, 0},       {1, 0, 0, 0}, 0},
    {9,  {1, 1, 1},     1, {0, 0},       {0, 1, 0, 0}, 0},
    {11, {1, 1, 1},     1, {0, 0},       {0, 0, 0, 1}, 0},
    {13, {0, 1, 1},     1, {0, 0},       {0, 0, 0, 0}, 1},
    {17, {1, 1, 1},     1, {0, 0},       {0, 0, 1, 0}, 0},
    {16, {1, 1, 1},     1, {0, 0},       {0, 0, 0, 0}, 0},
};
// clang-format on

TEST(CharacterStatus, EachWeatherSetsItsFactorsAndFlagsForOneUpdate) {
    for (const WeatherCase& c : kWeatherCases) {
        for (const bool suppressed : {false, true}) {
            WorldRecorder world;
            Pair p;
            TestFighter& f = *p.a;
            // Last update's values must not linger.
            f.damageFactors[0] = f.damageFactors[1] = 3.0f;
            f.cardGainFactor = 5.0f;
            f.weatherFlags[0] = f.weatherFlags[2] = 1;
            f.guardDisabled = 9;
            f.weatherFactors[1] = 0.7f;
            f.attackFactor = f.defenceFactor = 2.0f;
            f.weather = c.weather;
            f.weatherSuppression = suppressed ? 10 : 0;
            f.UpdateStatus();
            SCOPED_TRACE(::testing::Message()
                         << "weather " << c.weather << " suppressed " << suppressed);
            const WeatherCase& want = suppressed ? kWeatherCases[0] : c;
            for (int i = 0; i < 3; ++i) EXPECT_EQ(f.damageFactors[i], want.damage[i]) << i;
            EXPECT_EQ(f.cardGainFactor, want.cardGain);
            EXPECT_EQ(f.weatherFactors[0], want.weatherFactors[0]);
            EXPECT_EQ(f.weatherFactors[1], want.weatherFactors[1]);
            for (int i = 0; i < 4; ++i) EXPECT_EQ(f.weatherFlags[i], want.flags[i]) << i;
            EXPECT_EQ(f.guardDisabled, want.guardDisabled);
            EXPECT_EQ(f.attackFactor, 1.0f);
            EXPECT_EQ(f.defenceFactor, 1.0f);
            EXPECT_EQ(f.skillSlot, kNoSkillSlot);
        }
    }
}

TEST(CharacterStatus, WeatherThreeTakesThePermissionsOutsideTheSpecials) {
    // Weather 3 does not grant the permissions: a special keeps what it had.
    const std::vector<uint8_t> before{1, 0, 1, 0, 1};
    const std::vector<uint8_t> all(5, 1), none(5, 0);
    struct Case {
        int32_t weather;
        int16_t suppression;
        int16_t action;
        std::vector<uint8_t> after;
    };
    const Case cases[] = {
        {3, 0, 510, before}, {3, 0, 300, none}, {3, 0, 0, none}, {3, 7, 300, all}, {2, 0, 300, all},
    };
    for (const Case& c : cases) {
        WorldRecorder world;
        Pair p;
        TestFighter& f = *p.a;
        std::copy(before.begin(), before.end(), f.actionPermissions);
        f.weather = c.weather;
        f.weatherSuppression = c.suppression;
        f.actionId = c.action;
        f.UpdateStatus();
        EXPECT_EQ(
            std::vector<uint8_t>(std::begin(f.actionPermissions), std::end(f.actionPermissions)),
            c.after)
            << "weather " << c.weather << " action " << c.action << " suppressed " << c.suppression;
    }
}

TEST(CharacterStatus, WeatherTwelvePullsTheFightersTowardFourHundredEightyApart) {
    struct Case {
        float distance;
        int8_t facing;  // of the fighter on the left
        int16_t action;
        float carried;  // the opponent's velocity given before
        float pull;
    };
    // clang-format off
    const Case cases[] = {
        {780, 1,  0,   0,  3},    // capped at 3
        {480, 1,  0,   0,  0},
        {280, 1,  0,   0,  -2},
        {1000, 1, 0,   0,  3},
        {280, -1, 0,   1,  3},    // facing away: the carried velocity less the pull
        {780, 1,  105, 5,  5},    // not during 100..111
        {780, 1,  600, 5,  5},    // nor from 600 on
        {780, 1,  99,  5,  3},
    };
    // clang-format on
    for (const Case& c : cases) {
        WorldRecorder world;
        Pair p;
        TestFighter& f = *p.a;
        f.x = 300.0f;
        p.b->x = 300.0f + c.distance;
        f.facing = c.facing;
        f.actionId = c.action;
        f.weather = 12;
        p.b->opponentVelocity = c.carried;
        f.UpdateStatus();
        EXPECT_FLOAT_EQ(p.b->opponentVelocity, c.pull)
            << c.distance << " apart, facing " << +c.facing << ", action " << c.action;
    }
}

// ---- Timed effects ------------------------------------------------------------------

TEST(CharacterStatus, RegenerationHealsFourAnUpdateAndStopsAtAHit) {
    WorldRecorder world;
    Pair p;
    TestFighter& f = *p.a;
    f.health = 1000;
    f.regenerationTimer = 250;
    for (int i = 0; i < 300; ++i) f.UpdateStatus();
    EXPECT_EQ(f.health, 2000) << "250 updates of 4";
    EXPECT_EQ(f.regenerationTimer, 0);
    // 151 on multiples of 15, 150 (on the ground) on multiples of 10, counting from 250.
    EXPECT_EQ(world.CountEffect(151), 16);
    EXPECT_EQ(world.CountEffect(150), 25);

    f.health = 1000;
    f.regenerationTimer = 250;
    f.UpdateStatus();
    f.actionId = 50;
    f.UpdateStatus();
    f.UpdateStatus();
    EXPECT_EQ(f.health, 1008) << "the update that sees the hit is the last";
    EXPECT_LE(f.regenerationTimer, 0);

    f.health = kRoundHealth - 2;
    f.actionId = 0;
    f.regenerationTimer = 10;
    f.UpdateStatus();
    EXPECT_EQ(f.health, kRoundHealth) << "never above the maximum";
}

TEST(CharacterStatus, WeatherDrainRunsTheTimerDownThreeAnUpdate) {
    WorldRecorder world;
    Pair p;
    TestFighter& f = *p.a;
    ::g_activeWeather = 5;
    world.weatherTimer = 5;
    f.weatherDrain = 1;
    f.UpdateStatus();
    EXPECT_EQ(world.weatherTimer, 2);
    EXPECT_EQ(f.weatherDrain, 1);
    f.UpdateStatus();
    EXPECT_EQ(world.weatherTimer, 0);
    EXPECT_EQ(f.weatherDrain, 0);
    f.UpdateStatus();
    EXPECT_EQ(world.weatherTimer, 0);

    world.weatherTimer = 50;
    f.weatherDrain = 1;
    ::g_activeWeather = 16;
    f.UpdateStatus();
    EXPECT_EQ(f.weatherDrain, 0) << "no weather: nothing to drain";
    EXPECT_EQ(world.weatherTimer, 50);
}

TEST(CharacterStatus, LimitMarkShowsOncePerCombo) {
    WorldRecorder world;
    Pair p;
    TestFighter& f = *p.a;
    f.actionId = 50;
    f.limitCounter = 100;
    f.limitGrace = 5;
    f.UpdateStatus();
    f.UpdateStatus();
    EXPECT_EQ(world.EffectIds(), (std::vector<int32_t>{112, 137}));
    EXPECT_EQ(world.effects[0].layer, -1);
    EXPECT_EQ(world.effects[0].y, f.y + 100.0f);
    f.actionId = 0;
    f.UpdateStatus();
    EXPECT_EQ(f.limitEffectShown, 1) << "the grace still runs";
    f.limitGrace = 0;
    f.UpdateStatus();
    EXPECT_EQ(f.limitEffectShown, 0) << "cleared after this update's check";
    EXPECT_EQ(world.effects.size(), 2u);
    f.actionId = 50;
    f.UpdateStatus();
    EXPECT_EQ(world.effects.size(), 4u) << "a new combo at the limit shows it again";
}

TEST(CharacterStatus, KnockOutEndsTheTimedEffects) {
    WorldRecorder world;
    Pair p;
    TestFighter& f = *p.a;
    f.weatherSuppression = 30;
    f.regenerationTimer = 30;
    f.health = 0;
    f.UpdateStatus();
    EXPECT_EQ(f.weatherSuppression, 0);
    EXPECT_EQ(f.regenerationTimer, 0);

    f.health = 100;
    f.weatherSuppression = 30;
    f.regenerationTimer = 30;
    p.b->health = 0;
    f.UpdateStatus();
    EXPECT_EQ(f.weatherSuppression, 0);
    EXPECT_EQ(f.regenerationTimer, 29) << "the opponent's knock-out leaves the regeneration";
}

TEST(CharacterStatus, OpponentSpellFlagFollowsTheOpponentsAction) {
    WorldRecorder world;
    Pair p;
    for (const auto& [action, flag] :
         std::vector<std::pair<int16_t, uint8_t>>{{599, 0}, {600, 1}, {689, 1}, {690, 0}}) {
        p.b->actionId = action;
        p.a->UpdateStatus();
        EXPECT_EQ(p.a->opponentInSpell, flag) << action;
    }
}

// ---- Script commands -------------------------------------------------------------

TEST(CharacterStatus, ScriptCommandsMoveTheFighterAndAnswer) {
    WorldRecorder world;
    Pair p;
    TestFighter& f = *p.a;
    EXPECT_EQ(f.RunScriptCommand(100), 0);
    EXPECT_EQ(f.x, 1280.0f);
    EXPECT_EQ(f.actionId, kActionStoryStand);
    EXPECT_EQ(f.RunScriptCommand(202), 1) << "not standing in 0";
    f.SetAction(kActionStand);
    EXPECT_EQ(f.RunScriptCommand(202), 0);
    EXPECT_EQ(f.RunScriptCommand(151), 0);
    EXPECT_EQ(f.actionId, kActionStoryDropIn);
    EXPECT_EQ(f.RunScriptCommand(201), 0);
    EXPECT_EQ(f.actionId, kActionDownForGood);
    EXPECT_EQ(f.sequenceIndex, 3);
    EXPECT_EQ(f.RunScriptCommand(200), 1) << "sequence 3, not 2";
    f.SelectSequence(2);
    EXPECT_EQ(f.RunScriptCommand(200), 0);
    f.reactionCounter = 300;
    EXPECT_EQ(f.RunScriptCommand(150), 0);
    EXPECT_EQ(world.cameraFixes, (std::vector<std::vector<float>>{{640.0f, 300.0f, 1.0f}}));
    EXPECT_EQ(f.actionId, kActionStoryCamera);
    // Not the shared table's: the fighter's own, with its answer.
    EXPECT_EQ(f.RunScriptCommand(7), 1);
    EXPECT_EQ(f.RunScriptCommand(154), 0);
    EXPECT_EQ(f.ownScriptCommands, (std::vector<int32_t>{7, 154}));
}

TEST(CharacterStatus, ScriptFades) {
    WorldRecorder world;
    Pair p;
    for (const int32_t command : {160, 161, 162, 163}) EXPECT_EQ(p.a->RunScriptCommand(command), 0);
    ASSERT_EQ(world.fades.size(), 4u);
    const WorldRecorder::Fade want[] = {{true, 0xFF000000u, 60},
                                        {false, 0xFF000000u, 60},
                                        {true, 0xFFFFFFFFu, 60},
                                        {false, 0xFFFFFFFFu, 180}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(world.fades[i].out, want[i].out) << i;
        EXPECT_EQ(world.fades[i].argb, want[i].argb) << i;
        EXPECT_EQ(world.fades[i].frames, want[i].frames) << i;
    }
}

TEST(CharacterStatus, ScriptStageCommandsLeaveStageSixOnly) {
    struct Case {
        int32_t command;
        uint8_t stage;
        std::vector<int32_t> stages;
    };
    const Case cases[] = {{180, 6, {5}}, {181, 6, {10}}, {182, 6, {0}}, {180, 3, {}}};
    for (const Case& c : cases) {
        WorldRecorder world;
        Pair p;
        world.stageId = c.stage;
        EXPECT_EQ(p.a->RunScriptCommand(c.command), 0);
        EXPECT_EQ(world.stageOffsets, (std::vector<std::vector<float>>{{0.0f, 0.0f}}));
        EXPECT_EQ(world.stages, c.stages) << c.command << " on " << +c.stage;
        EXPECT_EQ(world.music, c.stages.empty() ? std::vector<std::string>{}
                                                : std::vector<std::string>{"data/bgm/st05.ogg"});
    }
}

TEST(CharacterStatus, SpecialLockRunsOutOneUpdateAtATime) {
    WorldRecorder world;
    Pair p;
    TestFighter& f = *p.a;
    f.extraStatusTimer = 3;
    std::vector<int16_t> seen;
    for (int i = 0; i < 4; ++i) {
        f.UpdateStatus();
        seen.push_back(f.extraStatusTimer);
    }
    EXPECT_EQ(seen, (std::vector<int16_t>{2, 1, 0, 0}));
}

// ---- Round reset ----------------------------------------------------------------------

TEST(CharacterStatus, RoundResetClearsTheWorkFieldsAndOffersTheFirstSkills) {
    WorldRecorder world;
    Pair p;
    TestFighter& f = *p.a;
    f.reactionCounter = 5;
    f.bounceState = 6;
    f.usedCardId = 105;
    f.scriptRelease = 1;
    f.storedWalkSpeeds[0] = 3.0f;
    f.scriptedJumpGravity = 1.0f;
    f.periodicEffect = 1;
    f.periodicDuration = 50;
    f.weatherDrain = 1;
    f.weatherSuppression = 40;
    f.storedSpriteOffsets[1] = 7;
    f.workFloats[2] = 1.0f;
    f.flightAngle = -135.0f;
    f.ResetForRound();
    EXPECT_EQ(f.reactionCounter, 0);
    EXPECT_EQ(f.bounceState, 0);
    EXPECT_EQ(f.usedCardId, 0);
    EXPECT_EQ(f.scriptRelease, 0);
    EXPECT_EQ(f.storedWalkSpeeds[0], 0.0f);
    EXPECT_EQ(f.scriptedJumpGravity, 0.0f);
    EXPECT_EQ(f.periodicEffect, 0);
    EXPECT_EQ(f.periodicDuration, 0);
    EXPECT_EQ(f.weatherDrain, 0);
    EXPECT_EQ(f.weatherSuppression, 0);
    EXPECT_EQ(f.storedSpriteOffsets[1], 0);
    EXPECT_EQ(f.workFloats[2], 0.0f);
    EXPECT_EQ(f.flightAngle, 0.0f);  // one of the per-action values
    for (int slot = 0; slot < kSkillSlots; ++slot)
        EXPECT_EQ(f.skillLevels[slot], slot < 4 ? 0 : kSkillUnavailable) << slot;
    EXPECT_EQ(f.actionId, kActionStand);
}

}  // namespace
}  // namespace dorna
