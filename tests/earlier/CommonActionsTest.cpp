// The earlier game's shared actions on the test fighter: each reaction's
// chain of actions back to rest, the set-up of each family, the speeds at
// the checkpoints that the rules fix, the fall check, the weather high jump,
// the card uses and the story actions; and that every shared action comes
// to rest within a bound with finite numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "common/battle/BattleCamera.h"
#include "engine/MathUtil.h"
#include "tests/earlier/TestFighter.h"

namespace dorna {
namespace {

using dornatest::Pair;
using dornatest::Step;
using dornatest::TestFighter;
using dornatest::WorldRecorder;

constexpr float kLeftWallX = 40.0f;

bool AtRest(const TestFighter& f) {
    return (f.actionId == kActionStand || f.actionId == kActionCrouch) && f.IsOnGround();
}

// Rest, or an action that lasts until input or a script moves the fighter
// on (walking, the story's stand-by and scripted walks), on the ground.
bool Settled(const TestFighter& f) {
    switch (f.actionId) {
        case kActionWalkForward:
        case kActionWalkBack:
        case kActionStoryStand:
        case kActionStoryWalkForward:
        case kActionStoryWalkBack: return f.IsOnGround();
        default: return AtRest(f);
    }
}

// The actions a fighter passes through until it stands or crouches again.
std::vector<int> RunToRest(TestFighter& f, int maxUpdates = 900) {
    std::vector<int> chain{f.actionId};
    for (int i = 0; i < maxUpdates && !AtRest(f); ++i) {
        Step(f);
        if (f.actionId != chain.back()) chain.push_back(f.actionId);
    }
    return chain;
}

// A hit as the hit logic leaves it: knock-back stored, then the action set.
void Hit(TestFighter& f, int16_t action, float kbX, float kbY, bool atWall, float height) {
    f.x = atWall ? kLeftWallX : 640.0f;  // side 0 faces right: the wall is behind
    f.y = height;
    f.knockBackX = kbX;
    f.knockBackY = kbY;
    f.wallPush = 1;
    f.SetAction(action);
}

// ---- Chains to rest ---------------------------------------------------------------

struct ChainCase {
    const char* name;
    int16_t action;
    float kbX, kbY;
    bool atWall;
    float height;
    std::vector<int> chain;
};

// clang-format off
const ChainCase kChainCases[] = {
    {"standing hit",                   50,  0,  0, false, 0,   {50, 0}},
    {"crouching hit",                  62,  0,  0, false, 0,   {62, 2}},
    {"crouching hit in place",         66,  0,  0, false, 0,   {66, 2}},
    {"crouching wall bounce stands",   65,  0,  0, true,  0,   {65, 0}},
    {"standing guard",                150,  0,  0, false, 0,   {150, 0}},
    {"crouching guard",               157,  0,  0, false, 0,   {157, 2}},
    {"strong standing guard",         159,  0,  0, false, 0,   {159, 0}},
    {"strong crouching guard",        166,  0,  0, false, 0,   {166, 2}},
    {"standing hit in the air",        50,  0,  0, false, 100, {50, 71, 97, 98, 199, 0}},
    {"guard in the air",              150,  0,  0, false, 100, {150, 9, 10, 0}},
    {"air hit",                        70,  4,  8, false, 100, {70, 10, 0}},
    {"tumble",                         71,  5, 10, false, 0,   {71, 97, 98, 199, 0}},
    {"heavy tumble",                   72,  5, 14, false, 0,   {72, 97, 98, 199, 0}},
    {"spike",                          73,  6, -5, false, 200, {73, 97, 98, 199, 0}},
    {"spike to a floor bounce",        88,  6, -5, false, 200, {88, 89, 97, 98, 199, 0}},
    {"launch away from the wall",      74, 12, 10, false, 0,   {74, 97, 98, 199, 0}},
    {"launch into the wall, fast",     74, 26, 10, true,  0,   {74, 76, 97, 98, 199, 0}},
    {"launch into the wall, medium",   74, 16, 10, true,  0,   {74, 78, 97, 98, 199, 0}},
    {"launch into the wall, slow",     74, 14, 10, true,  0,   {74, 97, 98, 199, 0}},
    {"spike into the wall",            75, 16, -2, true,  100, {75, 78, 97, 98, 199, 0}},
    {"spinning fall",                  77,  3,  6, false, 0,   {77, 97, 98, 199, 0}},
    {"stagger",                       140,  0,  0, false, 0,   {140, 0}},
    {"long stagger",                  144,  0,  0, false, 0,   {144, 0}},
    {"lift",                          145,  0,  0, false, 0,   {145, 97, 98, 199, 0}},
    {"spinning lift",                 149,  0,  0, false, 0,   {149, 97, 98, 199, 0}},
    {"air guard",                     158,  0,  0, false, 100, {158, 9, 10, 0}},
    {"low air guard",                 167,  0,  0, false, 0,   {167, 10, 0}},
    {"air recovery forward",          180,  0,  0, false, 100, {180, 10, 0}},
    {"air recovery back",             181,  0,  0, false, 100, {181, 10, 0}},
};
// clang-format on

void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

class ReactionChain : public ::testing::TestWithParam<ChainCase> {};

TEST_P(ReactionChain, RunsToRest) {
    const ChainCase& c = GetParam();
    WorldRecorder world;
    Pair p;
    TestFighter& f = *p.a;
    Hit(f, c.action, c.kbX, c.kbY, c.atWall, c.height);
    EXPECT_EQ(RunToRest(f), c.chain);
    EXPECT_EQ(f.rotationZ, 0.0f) << "rests upright";
    EXPECT_EQ(f.y, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(CommonActions, ReactionChain, ::testing::ValuesIn(kChainCases));

// ---- Getting up ---------------------------------------------------------------------

struct GetUpCase {
    const char* name;
    int32_t stickX;  // side 0 faces right
    int32_t button;  // frames button 1 is held
    uint8_t stayDown;
    std::vector<int> chain;
};

// clang-format off
const GetUpCase kGetUpCases[] = {
    {"in place",              0, 0, 0, {97, 98, 199, 0}},
    {"forward with a button", 1, 5, 0, {97, 98, 197, 0}},
    {"back with a button",   -1, 5, 0, {97, 98, 198, 0}},
    {"a direction alone",     1, 0, 0, {97, 98, 199, 0}},
    {"knocked down for good", 0, 0, 1, {97, 99, 199, 0}},
};
// clang-format on

void PrintTo(const GetUpCase& c, std::ostream* os) { *os << c.name; }

class GetUpChain : public ::testing::TestWithParam<GetUpCase> {};

TEST_P(GetUpChain, FromTheHardLanding) {
    const GetUpCase& c = GetParam();
    WorldRecorder world;
    Pair p;
    TestFighter& f = *p.a;
    f.StayDown() = c.stayDown;
    f.SetAction(kActionHardLanding);
    std::vector<int> chain{f.actionId};
    for (int i = 0; i < 300 && f.actionId != kActionStand; ++i) {
        f.stickX = c.stickX;
        f.buttons[0] = c.button;
        Step(f);
        if (f.actionId != chain.back()) chain.push_back(f.actionId);
    }
    EXPECT_EQ(chain, c.chain);
    if (c.stayDown) {
        EXPECT_EQ(f.StayDown(), 0) << "up again for the next round";
        EXPECT_EQ(f.UpAgain(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(CommonActions, GetUpChain, ::testing::ValuesIn(kGetUpCases));

TEST(CommonActions, DownForGoodStaysDownAndFadesUnlessAStoryCardRestoresHealth) {
    struct Case {
        uint8_t knockedOut;
        uint8_t controlMode;
        uint16_t frontCard;
        int16_t rest;
        int16_t health;
    };
    // clang-format off
    const Case cases[] = {
        {1, kControlInput,      0,   kActionDownForGood, 100},
        {0, kControlStoryCards, 248, kActionStand,       kRoundHealth},
        {0, kControlStoryCards, 247, kActionStand,       100},
        {0, kControlInput,      248, kActionStand,       100},
    };
    // clang-format on
    for (const Case& c : cases) {
        WorldRecorder world;
        Pair p;
        TestFighter& f = *p.a;
        f.KnockedOutForGood() = c.knockedOut;
        f.controlMode = c.controlMode;
        if (c.frontCard) f.hand.push_back({c.frontCard, 1, {}});
        f.health = 100;
        f.SetAction(kActionDownForGood);
        for (int i = 0; i < 300 && f.actionId != kActionStand; ++i) Step(f);
        SCOPED_TRACE(::testing::Message() << "card " << c.frontCard << " mode " << +c.controlMode);
        EXPECT_EQ(f.actionId, c.rest);
        EXPECT_EQ(f.health, c.health);
        if (c.knockedOut) {
            EXPECT_EQ(f.sequenceIndex, 3);
            EXPECT_EQ(f.Alpha(), 0) << "faded out";
            EXPECT_EQ(f.shadow, 0);
        }
    }
}

// ---- Set-up of each family ---------------------------------------------------------

struct StartCase {
    const char* name;
    int16_t action;
    float kbX, kbY;
    float vx, vy, g;
    int16_t reactionCounter;
};

// clang-format off
const StartCase kStartCases[] = {
    {"standing hit 50",          50, 9, 9, -15,    0,  0,   3},
    {"crouching hit 56",         56, 9, 9, -10,    0,  0,   3},
    {"wall bounce hit 59",       59, 9, 9, -25,    0,  0,   0},
    {"hit in place 60",          60, 9, 9,   0,    0,  0,   3},
    {"air hit forward 70",       70, -4, 6,  4,    6,  0.8f, 1},
    {"air hit back 70",          70, 4, 6,  -4,    6,  0.8f, -1},
    {"tumble 71",                71, 5, 10, -5,   10,  0.5f, 7},
    {"heavy tumble 72",          72, 5, 10, -5,   10,  1.3f, 3},
    {"lift 145",                145, 5, 10, -10,  14,  0.5f, 3},
    {"guard 153",               153, 0, 0, -14.5f, 0,  0,   0},
    {"strong guard 161",        161, 0, 0, -26,    0,  0,   0},
    {"strong crouch guard 166", 166, 0, 0, -29,    0,  0,   0},
    {"air guard 158",           158, 0, 0,  -6,   14,  0.75f, 7},
    {"low air guard 167",       167, 0, 0,  -6,    8,  0.75f, 7},
    {"air recovery 181",        181, 0, 0,  -8, 12.5f, 0.75f, 3},
};
// clang-format on

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class StartRow : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartRow, SetsSpeedsAndCounter) {
    const StartCase& c = GetParam();
    WorldRecorder world;
    Pair p;
    TestFighter& f = *p.a;
    f.reactionCounter = 3;  // rows that leave the counter keep this
    f.gravity = 0.0f;
    f.knockBackX = c.kbX;
    f.knockBackY = c.kbY;
    f.SetAction(c.action);
    EXPECT_EQ(f.speedX, c.vx);
    EXPECT_EQ(f.speedY, c.vy);
    EXPECT_EQ(f.gravity, c.g);
    EXPECT_EQ(f.reactionCounter, c.reactionCounter);
}

INSTANTIATE_TEST_SUITE_P(CommonActions, StartRow, ::testing::ValuesIn(kStartCases));

TEST(CommonActions, GroundGuardsClearTheContactAndTheGroundHitsTheKnockBack) {
    WorldRecorder world;
    Pair p;
    TestFighter& f = *p.a;
    for (int16_t id = 150; id <= 166; ++id) {
        if (id == kActionAirGuard) continue;
        f.contactState = 2;
        f.SetAction(id);
        EXPECT_EQ(f.contactState, 0) << id;
    }
    for (int16_t id = 50; id <= 67; ++id) {
        f.knockBackX = f.knockBackY = 5.0f;
        f.rotationZ = 90.0f;
        f.reactionCounter = f.bounceState = 4;
        f.SetAction(id);
        EXPECT_EQ(f.knockBackX, 0.0f) << id;
        EXPECT_EQ(f.rotationZ, 0.0f) << id;
        // Only the wall bounces 53, 59 and 65 start their counters anew.
        const bool bounce = id == 53 || id == 59 || id == 65;
        EXPECT_EQ(f.reactionCounter, bounce ? 0 : 4) << id;
        EXPECT_EQ(f.bounceState, bounce ? 0 : 4) << id;
    }
}

// ---- Checkpoints ------------------------------------------------------------------

TEST(CommonActions, BackwardDecayOfAForwardSpeedAndAWallBounce) {
    WorldRecorder world;
    {
        // 55: a positive speed drops by 1.5 a update and stays 0.
        Pair p;
        TestFighter& f = *p.a;
        f.x = 640.0f;
        f.SetAction(55);
        f.speedX = 5.0f;
        std::vector<float> speeds;
        for (int i = 0; i < 5; ++i) {
            Step(f);
            speeds.push_back(f.speedX);
        }
        EXPECT_EQ(speeds, (std::vector<float>{3.5f, 2.0f, 0.5f, 0.0f, 0.0f}));
        f.SetAction(55);
        f.speedX = -4.0f;
        Step(f);
        EXPECT_EQ(f.speedX, -4.0f) << "a backward speed is left alone";
    }
    {
        // 53 at the wall: -10.5 decays to -9, turns to +9, shakes and thumps,
        // then decays by 0.75.
        Pair p;
        TestFighter& f = *p.a;
        f.x = kLeftWallX;
        f.SetAction(53);
        f.speedX = -10.5f;
        world.sounds.clear();
        g_battleCamera.SetShake(0.0f);
        Step(f);
        EXPECT_EQ(f.speedX, 9.0f);
        EXPECT_EQ(f.bounceState, 1);
        EXPECT_EQ(g_battleCamera.shakeAmplitude, 2.0f);
        EXPECT_EQ(world.sounds, std::vector<uint32_t>{22});
        Step(f);
        EXPECT_EQ(f.speedX, 8.25f);
    }
}

TEST(CommonActions, WallPushGivesTheOpponentThreeQuartersOfTheSpeed) {
    WorldRecorder world;
    Pair p;
    TestFighter& f = *p.a;
    f.x = kLeftWallX;
    f.wallPush = 1;
    f.SetAction(50);  // vx -15
    f.Update();
    EXPECT_EQ(f.speedX, -12.0f);
    EXPECT_EQ(f.opponentVelocity, -9.0f);
    f.opponentVelocity = 0.0f;
    f.wallPush = 0;
    f.SetAction(50);
    f.Update();
    EXPECT_EQ(f.opponentVelocity, 0.0f) << "only with the wall-push flag";
}

TEST(CommonActions, TumbleLandingStoresTheSpeedsThatTheHardLandingBouncesWith) {
    WorldRecorder world;
    Pair p;
    TestFighter& f = *p.a;
    f.x = 640.0f;
    f.SetAction(71);
    f.SelectSequence(2);
    f.y = 0.0f;
    f.speedX = -6.4f;
    f.speedY = -3.2f;
    f.gravity = 0.5f;  // -3.7 after this update's pull
    f.Update();
    ASSERT_EQ(f.actionId, kActionHardLanding);
    EXPECT_EQ(f.reactionCounter, -640);
    EXPECT_EQ(f.bounceState, -370);
    EXPECT_EQ(f.speedX, 0.0f);
    EXPECT_EQ(world.sounds, std::vector<uint32_t>{22});
    // Into sequence 1 of 97: the stored speeds, scaled down.
    for (int i = 0; i < 100 && f.sequenceIndex == 0; ++i) f.Update();
    EXPECT_EQ(f.sequenceIndex, 1);
    EXPECT_FLOAT_EQ(f.speedX, -3.2f);
    EXPECT_FLOAT_EQ(f.speedY, 1.85f);
    EXPECT_EQ(f.gravity, 2.0f);
}

TEST(CommonActions, LandingSpeedsSaturateInsteadOfWrapping) {
    WorldRecorder world;
    Pair p;
    TestFighter& f = *p.a;
    f.SetAction(78);
    f.y = 0.0f;
    f.speedX = -500.0f;  // x 100 is beyond 16 bits
    f.speedY = -1.0f;
    f.gravity = 0.0f;
    f.Update();
    ASSERT_EQ(f.actionId, kActionHardLanding);
    EXPECT_EQ(f.reactionCounter, -32768);
    EXPECT_EQ(f.bounceState, -100);
}

TEST(CommonActions, FallCheck) {
    struct Case {
        int16_t action;
        float height;
        float vx;
        int16_t next;
        float nextVx;
        bool fell;
    };
    // clang-format off
    const Case cases[] = {
        {60,  4,  -7, 60,  -7, false},  // within 5: snaps to the ground
        {60,  6,  -7, 71,  -7, true},   // a hit reaction tumbles with its speed
        {98,  50, -7, 98,  -7, false},  // lying never falls
        {0,   6,  14, 9,   10, true},   // others fall with the speed held to 10
        {705, 6, -14, 704, -10, true},  // story actions have their own fall
    };
    // clang-format on
    for (const Case& c : cases) {
        WorldRecorder world;
        Pair p;
        TestFighter& f = *p.a;
        f.SetAction(c.action);
        f.y = c.height;
        f.speedX = c.vx;
        f.speedY = 3.0f;
        SCOPED_TRACE(::testing::Message() << c.action << " at " << c.height);
        EXPECT_EQ(f.StartFallIfUnsupported(), c.fell);
        EXPECT_EQ(f.actionId, c.next);
        EXPECT_EQ(f.speedX, c.nextVx);
        if (c.fell) {
            EXPECT_EQ(f.gravity, 0.5f);
            EXPECT_EQ(f.speedY, 0.0f);
        } else {
            EXPECT_EQ(f.y, 0.0f);
        }
    }
}

TEST(CommonActions, WeatherHighJump) {
    struct Case {
        int32_t weather;
        int16_t suppression;
        int32_t mode;
        int32_t contact;
        int32_t stickX, stickY;  // side 0 faces right
        bool jumps;
        int16_t action;
    };
    // clang-format off
    const Case cases[] = {
        {10, 0, 1, 7, 1, -1,  true,  kActionHighJumpForward},
        {10, 0, 1, 9, -1, -1, true,  kActionHighJumpBack},
        {10, 0, 0, 2, 0, -1,  true,  kActionHighJumpUp},
        {10, 0, 1, 2, 1, -1,  false, kActionStand},   // mode 1 wants a hit
        {10, 0, 0, 0, 1, -1,  false, kActionStand},   // no contact
        {10, 0, 2, 1, 1, -1,  false, kActionStand},   // unknown mode
        {10, 0, 0, 1, 1, 0,   false, kActionStand},   // stick not up
        {10, 5, 0, 1, 1, -1,  false, kActionStand},   // suppressed
        {9,  0, 0, 1, 1, -1,  false, kActionStand},
    };
    // clang-format on
    for (const Case& c : cases) {
        WorldRecorder world;
        Pair p;
        TestFighter& f = *p.a;
        f.weather = c.weather;
        f.weatherSuppression = c.suppression;
        f.contactState = c.contact;
        f.stickX = c.stickX;
        f.stickY = c.stickY;
        SCOPED_TRACE(::testing::Message()
                     << "weather " << c.weather << " mode " << c.mode << " contact " << c.contact);
        EXPECT_EQ(f.CheckWeatherHighJump(c.mode), c.jumps);
        EXPECT_EQ(f.actionId, c.action);
    }
}

TEST(CommonActions, JumpsTurnIntoHighJumpsByCommandOrByButtonFourWithTheStickUp) {
    struct Case {
        int16_t jump;
        uint32_t commandBits;
        int32_t button4, stickX;
        int16_t result;
    };
    // clang-format off
    const Case cases[] = {
        {kActionJumpUp,      0x4,  0, 0,  kActionHighJumpUp},
        {kActionJumpForward, 0x10, 0, 1,  kActionHighJumpForward},
        {kActionJumpBack,    0x8,  0, -1, kActionHighJumpBack},
        {kActionJumpUp,      0,    3, 0,  kActionHighJumpUp},
        {kActionJumpForward, 0,    3, 1,  kActionHighJumpForward},
        {kActionJumpBack,    0,    3, -1, kActionHighJumpBack},
        {kActionJumpForward, 0x4,  0, 1,  kActionJumpForward},  // another jump's bit
        {kActionJumpUp,      0,    3, 1,  kActionJumpUp},       // stick not straight up
        {kActionJumpUp,      0,    0, 0,  kActionJumpUp},
    };
    // clang-format on
    for (const Case& c : cases) {
        WorldRecorder world;
        Pair p;
        TestFighter& f = *p.a;
        f.commandBits = c.commandBits;
        f.buttons[3] = c.button4;
        f.stickX = c.stickX;
        f.stickY = -1;
        f.SetAction(c.jump);
        EXPECT_EQ(f.actionId, c.result) << c.jump << " bits " << c.commandBits;
    }
}

// ---- Forecast ----------------------------------------------------------------------

TEST(CommonActions, BouncesMoveTheForecastOnWhileNoWeatherIsActive) {
    struct Case {
        int32_t active, forecast, next;
    };
    const Case cases[] = {{16, 3, 4}, {16, 13, 14}, {16, 14, 0}, {16, 16, 16}, {5, 3, 3}};
    for (const Case& c : cases) {
        WorldRecorder world;
        Pair p;
        ::g_activeWeather = c.active;
        ::g_forecastWeather = c.forecast;
        p.a->SetAction(kActionHardLanding);
        EXPECT_EQ(::g_forecastWeather, c.next) << c.active << "/" << c.forecast;
    }
}

// ---- Card uses ----------------------------------------------------------------------

TEST(CommonActions, SkillCardRaisesItsSlotAndRetiresTheOtherVersions) {
    WorldRecorder world;
    Pair p;
    TestFighter& f = *p.a;
    for (uint8_t& level : f.skillLevels) level = 0;
    f.skillLevels[5] = kSkillUnavailable;
    f.hand.push_back({105, 1, {}});
    f.hand.push_back({105, 1, {}});
    f.RefreshHandCount();
    f.SetAction(kActionSkillCardUse);
    EXPECT_EQ(f.skillLevels[5], 1);
    EXPECT_EQ(f.usedCardId, 105);
    EXPECT_EQ(f.contactState, 1);
    f.SetAction(kActionSkillCardUse);
    EXPECT_EQ(f.skillLevels[5], 2);
    for (int other : {1, 9, 13}) EXPECT_EQ(f.skillLevels[other], kSkillUnavailable) << other;
    for (int kept : {0, 4, 6, 16}) EXPECT_EQ(f.skillLevels[kept], 0) << kept;
    EXPECT_EQ(world.CountEffect(131), 1);
    EXPECT_EQ(world.CountEffect(132), 1);
    EXPECT_TRUE(f.hand.empty()) << "each use spends the card";
    // Level 4 is the top.
    f.skillLevels[5] = 4;
    f.hand.push_back({105, 1, {}});
    f.RefreshHandCount();
    f.SetAction(kActionSkillCardUse);
    EXPECT_EQ(f.skillLevels[5], 4);
    // Without a card nothing is used.
    f.SetAction(kActionSkillCardUse);
    EXPECT_EQ(f.skillLevels[5], 4);
}

TEST(CommonActions, WeatherCardStartsTheForecastOrDrainsTheWeatherInEffect) {
    for (const int32_t active : {16, 5}) {
        WorldRecorder world;
        Pair p;
        TestFighter& f = *p.a;
        ::g_activeWeather = active;
        ::g_forecastWeather = 3;
        world.weatherTimer = 100;
        f.hand.push_back({2, 1, {}});
        f.RefreshHandCount();
        f.SetAction(691);
        for (int i = 0; i < 19; ++i) Step(f);
        EXPECT_EQ(world.CountEffect(70), 0);
        Step(f);
        EXPECT_EQ(world.CountEffect(70), 1) << "at sequence time 20";
        EXPECT_TRUE(f.hand.empty());
        if (active == 16) {
            EXPECT_EQ(::g_activeWeather, 3);
            EXPECT_EQ(world.weatherTimer, 999);
            EXPECT_EQ(f.weatherDrain, 0);
        } else {
            EXPECT_EQ(::g_activeWeather, 5);
            EXPECT_EQ(f.weatherDrain, 1);
        }
    }
}

TEST(CommonActions, SystemCardSequencesEndOnTime) {
    struct Case {
        int16_t action;
        int32_t updatesInSequenceOne;
    };
    for (const Case c : {Case{692, 68}, Case{693, 41}, Case{694, 21}}) {
        WorldRecorder world;
        Pair p;
        TestFighter& f = *p.a;
        f.spiritCapacity = 600;
        f.spirit = 100;
        f.orbRepair = 0;
        f.cardGauge = 0;
        f.SetAction(c.action);
        // The action alone: the timers would turn a full gauge into a card.
        while (f.sequenceIndex == 0) f.Update();
        int updates = 0;
        while (f.sequenceIndex == 1 && updates < 500) {
            f.Update();
            ++updates;
        }
        SCOPED_TRACE(c.action);
        EXPECT_EQ(updates, c.updatesInSequenceOne);
        EXPECT_EQ(world.sounds, std::vector<uint32_t>{56});
        if (c.action == 692) {
            EXPECT_EQ(f.cardGauge, 15 * 68);
            EXPECT_EQ(world.CountEffect(153), 5);  // ticks 0, 15, ..., 60
            EXPECT_EQ(world.CountEffect(152), 7);
        }
        if (c.action == 693) {
            EXPECT_EQ(f.regenerationTimer, 250);
        }
        if (c.action == 694) {
            EXPECT_EQ(f.spirit, 600) << "topped up to the capacity";
            EXPECT_EQ(f.orbRepair, kOrbRepairGoal - 1) << "one short: the repair finishes it";
        }
        for (int i = 0; i < 200 && f.actionId == c.action; ++i) f.Update();
        EXPECT_EQ(f.actionId, kActionStand);
    }
}

// ---- Story actions -----------------------------------------------------------------

TEST(CommonActions, StoryLeapsLandOnTheStartingPlaces) {
    struct Case {
        int16_t action;
        float fromX;
        float toX;
        int8_t facing;
        int16_t rest;
    };
    for (const Case c : {Case{kActionStoryLeap, 500.0f, 800.0f, -1, kActionStoryStand},
                         Case{kActionStoryCamera, 900.0f, 480.0f, 1, kActionStoryHold}}) {
        WorldRecorder world;
        Pair p;
        TestFighter& f = *p.a;
        f.x = c.fromX;
        f.facing = c.fromX < c.toX ? 1 : -1;
        f.SetAction(c.action);
        int updates = 0;
        while (f.sequenceIndex != 4 && updates < 300) {
            Step(f);
            ++updates;
        }
        // Sequence 0 (8 updates), then a 90-update arc.
        EXPECT_NEAR(updates, 98, 2) << c.action;
        EXPECT_EQ(f.x, c.toX);
        EXPECT_EQ(f.facing, c.facing);
        EXPECT_EQ(f.y, 0.0f);
        EXPECT_EQ(f.scriptedJumpDistance, c.toX - c.fromX);
        for (int i = 0; i < 100 && f.actionId == c.action; ++i) Step(f);
        EXPECT_EQ(f.actionId, c.rest);
    }
}

// The flight's target from the stick: eight directions from the facing,
// the target kept with the stick at rest.
TEST(CommonActions, FlightTargetFromTheStick) {
    const struct {
        int8_t facing;
        int32_t stickX, stickY;
        int16_t target;
    } rows[] = {{1, 1, 0, 0},     {1, -1, 0, 180},  {1, 0, -1, 90},   {1, 1, -1, 45},
                {1, -1, -1, 135}, {1, 0, 1, -90},   {1, 1, 1, -45},   {1, -1, 1, -135},
                {-1, -1, 0, 0},   {-1, -1, -1, 45}, {-1, 1, 1, -135}, {1, 0, 0, 77}};
    for (const auto& r : rows) {
        Pair p;
        TestFighter& f = *p.a;
        f.facing = r.facing;
        f.stickX = r.stickX;
        f.stickY = r.stickY;
        int16_t target = 77;
        f.FlightTarget(target);
        EXPECT_EQ(target, r.target) << int(r.facing) << " " << r.stickX << "," << r.stickY;
    }
}

// The specials table walk: the first row whose command was typed and whose
// skill rule holds; from a special only once per group; its group's flag
// set, the typed input flushed.
TEST(CommonActions, SpecialsTableTakesTheFirstRowItsSkillsAllow) {
    constexpr SpecialRow rows[] = {{0x2, 505, 4}, {0x2, 500}, {0x20, 542, -1, 6, 10}, {0x20, 540}};
    Pair p;
    TestFighter& f = *p.a;
    // The action of the first entered row taken, 0 when none is.
    const auto take = [&f, &rows] {
        int16_t taken = 0;
        f.OfferEnteredSpecials(rows, rows, [&f, &taken](const SpecialRow& row) {
            if (!f.TakeSpecialRow(row, 0)) return false;
            taken = row.action;
            return true;
        });
        return taken;
    };
    f.spirit = kFullSpirit;
    f.xCommandBits = 0x2;
    EXPECT_EQ(take(), 500);
    EXPECT_EQ(f.actionPermissions[0], 1);
    f.skillLevels[4] = 1;
    f.actionPermissions[0] = 0;
    EXPECT_EQ(take(), 505);
    // Slot 6 learned: the unlearned row gives way to the next.
    f.xCommandBits = 0x20;
    f.skillLevels[6] = 1;
    EXPECT_EQ(take(), 540);
    EXPECT_EQ(f.actionPermissions[2], 1);
    // Nothing typed: nothing taken.
    f.xCommandBits = 0;
    EXPECT_EQ(take(), 0);
}

TEST(CommonActions, ScriptedJumpWalkAndHold) {
    WorldRecorder world;
    Pair p;
    TestFighter& f = *p.a;
    f.scriptedJumpSpeedX = 2.0f;
    f.scriptedJumpSpeedY = 10.0f;
    f.scriptedJumpGravity = 0.5f;
    f.SetAction(kActionStoryJump);
    EXPECT_EQ(f.gravity, 0.0f);
    while (f.sequenceIndex == 0) Step(f);
    EXPECT_EQ(f.speedY, 10.0f);
    EXPECT_EQ(f.speedX, 2.0f);
    for (int i = 0; i < 200 && f.actionId == kActionStoryJump; ++i) Step(f);
    EXPECT_EQ(f.actionId, kActionStoryStand);
    EXPECT_EQ(f.y, 0.0f);

    f.storedWalkSpeeds[1] = -2.5f;
    f.SetAction(kActionStoryWalkBack);
    const float x0 = f.x;
    for (int i = 0; i < 10; ++i) Step(f);
    EXPECT_EQ(f.actionId, kActionStoryWalkBack);
    EXPECT_FLOAT_EQ(f.x, x0 - 25.0f);

    // The hold lasts until a script releases it, then ends at a frame start.
    f.SetAction(kActionStoryHold);
    for (int i = 0; i < 100; ++i) Step(f);
    EXPECT_EQ(f.actionId, kActionStoryHold);
    EXPECT_EQ(f.RunScriptCommand(152), 0);
    for (int i = 0; i < 10 && f.actionId == kActionStoryHold; ++i) Step(f);
    EXPECT_EQ(f.actionId, kActionStand);
    EXPECT_EQ(f.scriptRelease, 0);
}

TEST(CommonActions, StoryStandLetsADashRunOut) {
    WorldRecorder world;
    Pair p;
    TestFighter& f = *p.a;
    f.keepMomentum = 1;
    f.SetAction(kActionStoryStand);
    f.speedX = 1.2f;
    f.keepMomentum = 1;
    std::vector<float> speeds;
    for (int i = 0; i < 4; ++i) {
        f.Update();
        speeds.push_back(f.speedX);
    }
    ASSERT_EQ(speeds.size(), 4u);
    EXPECT_FLOAT_EQ(speeds[0], 0.7f);
    EXPECT_FLOAT_EQ(speeds[1], 0.2f);
    EXPECT_EQ(speeds[2], 0.0f) << "would cross 0: stops";
    EXPECT_EQ(speeds[3], 0.0f);
    EXPECT_EQ(f.keepMomentum, 0);
}

// ---- Every shared action comes to rest ----------------------------------------------

bool Finite(const TestFighter& f) {
    return std::isfinite(f.x) && std::isfinite(f.y) && std::isfinite(f.speedX) &&
           std::isfinite(f.speedY) && std::isfinite(f.gravity) && std::isfinite(f.rotationZ);
}

// The ids the shared tables (or the fighter's own basic rows) give an update.
std::vector<int16_t> SharedIdsWithAnUpdate() {
    std::vector<int16_t> ids;
    auto add = [&](int first, int last) {
        for (int id = first; id <= last; ++id) ids.push_back(static_cast<int16_t>(id));
    };
    add(0, 10);
    add(50, 67);
    add(70, 78);
    ids.insert(ids.end(), {88, 89, 97, 98, 99, 140, 143, 144, 145, 149});
    add(150, 167);
    ids.insert(ids.end(), {180, 181, 197, 198, 199});
    add(200, 203);
    add(208, 212);
    add(220, 226);
    add(690, 696);
    add(700, 706);
    ids.insert(ids.end(), {709, 789, 790, 796, 799});
    return ids;
}

TEST(CommonActions, EverySharedActionComesToRestWithFiniteNumbers) {
    // On the ground mid-stage, in the air mid-stage and in the air at the
    // wall; the spikes 73, 75 and 88 keep their knock-back speed (no pull)
    // until they land, so their knock-back points down.
    struct Start {
        const char* where;
        float x, y;
    };
    const Start starts[] = {
        {"ground", 640.0f, 0.0f}, {"air", 640.0f, 150.0f}, {"wall", kLeftWallX, 150.0f}};
    for (const Start& s : starts) {
        for (const int16_t id : SharedIdsWithAnUpdate()) {
            WorldRecorder world;
            Pair p;
            TestFighter& f = *p.a;
            f.hand.push_back({105, 1, {}});
            f.RefreshHandCount();
            f.x = s.x;
            f.y = s.y;
            f.knockBackX = 12.0f;
            f.knockBackY = (id == 73 || id == 75 || id == 88) ? -6.0f : 9.0f;
            f.wallPush = 1;
            // A script's jump; without one the scripted jumps never come down.
            f.scriptedJumpSpeedY = 8.0f;
            f.scriptedJumpGravity = 0.5f;
            f.SetAction(id);
            bool finite = true;
            int updates = 0;
            for (; updates < 1200; ++updates) {
                const int16_t now = f.actionId;
                if (Settled(f)) break;
                // What a script or a fighter would do to end the holds.
                if (now == kActionStoryHold) f.scriptRelease = 1;
                if (now == kActionStoryDropIn && f.sequenceIndex == 1 && f.y >= 1580.0f)
                    f.reactionCounter = 1;
                Step(f);
                finite = finite && Finite(f);
            }
            SCOPED_TRACE(::testing::Message() << "action " << id << " from " << s.where);
            EXPECT_TRUE(finite);
            EXPECT_LT(updates, 1200) << "still in " << f.actionId;
            EXPECT_GE(f.y, 0.0f);
        }
    }
}

// A special that no rule of the fighter's steps (a decision may start one
// once its skill is learned: Kessin's 550, Oxtara's 510 and 511, Pirra's
// 511) plays its animation on the spot and ends into standing; in the air
// the fighter falls and lands first.
TEST(CommonActions, ASpecialWithoutRulesPlaysItsAnimationAndStandsAgain) {
    // Three sequences of two frames of four updates.
    constexpr int kAnimation = 3 * 2 * 4;
    struct Case {
        const char* where;
        float y;
        std::vector<int> chainAfter;  // after the special itself
    };
    const Case cases[] = {
        {"ground", 0.0f, {kActionStand}},
        {"air", 150.0f, {kActionFall, kActionLand, kActionStand}},
    };
    for (const Case& c : cases) {
        for (const int16_t id : {500, 510, 511, 550, 599}) {
            SCOPED_TRACE(::testing::Message() << "action " << id << " from " << c.where);
            dornatest::OwnPatterns own;
            WorldRecorder world;
            Pair p;
            TestFighter& f = *p.a;
            f.AddAction({id, 3, 2, 4});
            f.y = c.y;
            f.SetAction(id);
            int inSpecial = 0;
            while (f.actionId == id && inSpecial < 600) {
                Step(f);
                ++inSpecial;
            }
            if (c.y == 0.0f) {
                EXPECT_EQ(inSpecial, kAnimation);
            }
            std::vector<int> chain = RunToRest(f);
            EXPECT_EQ(chain, c.chainAfter);
            EXPECT_TRUE(AtRest(f));
        }
    }
}

}  // namespace
}  // namespace dorna
