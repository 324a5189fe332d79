// The fighter base: guarding, stick movement, wall and step blocking, the
// round reset, the entry checks of dashes and jumps, and the countdowns.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "battle/CharacterEx.h"
#include "battle/EffectSeam.h"
#include "battle/WeatherIds.h"
#include "common/battle/Environment.h"
#include "engine/InputManager.h"
#include "engine/MathUtil.h"
#include "tests/battle/TestDeck.h"
#include "tests/battle/TestFighter.h"

namespace {

using testfighter::MakeFighter;
using testfighter::Pair;
using testfighter::Registration;
using testfighter::TestFighter;

// Two fighters facing each other from the reset positions.

class PracticeSeam {
public:
    explicit PracticeSeam(PracticeDummySettings s) {
        settings = s;
        saved_ = g_battleWorldSeam.readPracticeDummy;
        g_battleWorldSeam.readPracticeDummy = [](PracticeDummySettings* out) { *out = settings; };
    }
    ~PracticeSeam() { g_battleWorldSeam.readPracticeDummy = saved_; }
    static inline PracticeDummySettings settings;

private:
    decltype(g_battleWorldSeam.readPracticeDummy) saved_;
};

// ---- CheckGuard ---------------------------------------------------------------

enum Who { kHuman, kComputer, kDummy };

struct GuardCase {
    const char* name;
    Who who;
    int16_t action;   // 0 standing, 150 already guarding
    int32_t stickX;   // for side 0 (opponent to the right): -1 holds back
    int32_t stickY;   // 1 crouch
    uint32_t attack;  // attack flags
    int32_t expected;
    int32_t dummyGuardFlag = 0;
    int32_t dummyGuardMode = 0;
    bool inAir = false;
    bool guardAnyway = false;
    int16_t guardLock = 0;
};

// clang-format off
const GuardCase kGuardCases[] = {
    {"high guarded standing",        kHuman, 0, -1, 0, 0x2,  1},
    {"standing, attack lacks 2/40",  kHuman, 0, -1, 0, 0x0,  2},
    {"standing, wrong guard hits",   kHuman, 0, -1, 0, 0x40, 0},
    {"low guarded crouching",        kHuman, 0, -1, 1, 0x4,  3},
    {"crouching, attack lacks 4/40", kHuman, 0, -1, 1, 0x2,  4},
    {"crouching, wrong guard hits",  kHuman, 0, -1, 1, 0x42, 0},
    {"stick released",               kHuman, 0,  0, 0, 0x2,  0},
    {"stick toward the opponent",    kHuman, 0,  1, 0, 0x2,  0},
    {"guard-anyway, stick released", kHuman, 0,  0, 0, 0x2,  1, 0, 0, false, true},
    {"unguardable",                  kHuman, 0, -1, 0, 0x12, 0},
    {"guard lock",                   kHuman, 0, -1, 0, 0x2,  0, 0, 0, false, false, 5},
    {"air guard",                    kHuman, 0, -1, 0, 0xA,  5, 0, 0, true},
    {"air, attack not air-guardable",kHuman, 0, -1, 0, 0x2,  0, 0, 0, true},
    {"guarding holds, stick released", kHuman, 150, 0, 0, 0x2, 1},
    {"guarding, needs the stick",    kHuman, 150, 0, 0, 0x80002, 0},
    {"guarding, stick toward",       kHuman, 150, 1, 0, 0x2, 1},
    {"computer guards high",         kComputer, 0, 0, 0, 0x2, 1},
    {"computer crouches for low",    kComputer, 0, 0, 0, 0x4, 3},
    {"computer guarding re-stances", kComputer, 150, 0, 0, 0x4, 3},
    {"dummy without guard flag",     kDummy, 0, -1, 0, 0x2, 0},
    {"dummy guards by height",       kDummy, 0, 0, 0, 0x4, 3, 1, 0},
    {"dummy forced standing",        kDummy, 0, 0, 0, 0x4, 2, 1, 2},
    {"dummy forced crouching",       kDummy, 0, 0, 0, 0x2, 4, 1, 3},
};
// clang-format on

void PrintTo(const GuardCase& c, std::ostream* os) { *os << c.name; }

class CheckGuardTable : public ::testing::TestWithParam<GuardCase> {};

TEST_P(CheckGuardTable, Result) {
    const GuardCase& c = GetParam();
    Registration reg;
    PracticeSeam practice({0, 16, 0, c.dummyGuardMode, c.dummyGuardFlag});
    const int32_t savedLevel = g_cpuLevel;
    g_cpuLevel = 2;  // the computer always guards
    CInputManager device;
    Pair p(c.who == kDummy ? 3 : 0, c.who == kHuman ? &device : nullptr);
    TestFighter& f = *p.a;
    if (c.action != 0) f.SetAction(c.action);
    if (c.inAir) f.y = 50.0f;
    f.stickX = c.stickX;
    f.stickY = c.stickY;
    f.guardAnyway = c.guardAnyway ? 1 : 0;
    f.guardLock = c.guardLock;
    EXPECT_EQ(f.CheckGuard(c.attack), c.expected) << c.name;
    if (c.expected != 0 && c.who != kHuman && c.action == 0) {
        EXPECT_EQ(f.stickX, -1) << "holds away from the opponent";
    }
    g_cpuLevel = savedLevel;
}

INSTANTIATE_TEST_SUITE_P(Fighter, CheckGuardTable, ::testing::ValuesIn(kGuardCases));

TEST(CheckGuard, FrameFlagsDecideFirst) {
    Registration reg;
    CInputManager device;
    Pair p(0, &device);
    CharacterFrameData frame;
    p.a->attackFrame = &frame;
    p.a->stickX = -1;
    frame.frameFlags = kFrameAutoGuard;
    EXPECT_EQ(p.a->CheckGuard(0x40), 6) << "automatic guard takes anything guardable";
    EXPECT_EQ(p.a->CheckGuard(0x10), 0) << "but not an unguardable attack";
    frame.frameFlags = kFrameStanding;  // no guard in this frame
    EXPECT_EQ(p.a->CheckGuard(0x2), 0);
}

// The computer's roll is one draw at levels 0 and 1 and none above, so a
// replay reproduces the guard.
TEST(CheckGuard, ComputerRollDrawsFromTheMatchGenerator) {
    Registration reg;
    const int32_t savedLevel = g_cpuLevel;
    for (int level : {0, 1, 2, 3}) {
        Pair p;
        g_cpuLevel = level;
        SeedRandom(77);
        const uint32_t first = RandomUInt32();
        const uint32_t second = RandomUInt32();
        SeedRandom(77);
        const int32_t result = p.a->CheckGuard(0x2);
        const uint32_t next = RandomUInt32();
        if (level <= 1) {
            EXPECT_EQ(next, second) << "level " << level << " draws once";
            SeedRandom(77);
            const bool guards = RandomInt(100) < (level == 0 ? 70u : 95u);
            EXPECT_EQ(result, guards ? 1 : 0);
        } else {
            EXPECT_EQ(next, first) << "level " << level << " draws nothing";
            EXPECT_EQ(result, 1);
        }
    }
    g_cpuLevel = savedLevel;
}

// ---- Movement ---------------------------------------------------------------

struct MoveCase {
    const char* name;
    float x;
    int8_t facing;
    float speedX;
    float push;
    float carry;  // the opponent's carry speed
    uint8_t groundAware;
    float stepHeight;  // ground height of columns 600..700
    float expectedX;
};

// clang-format off
const MoveCase kMoveCases[] = {
    {"free step",                  500, 1, 5, 0, 0, 1, 0, 505},
    {"facing left mirrors",        500, -1, 5, 0, 0, 1, 0, 495},
    {"push and carry add",         500, 1, 5, 2, 1, 1, 0, 508},
    {"clamped at the left edge",   45, -1, 10, 0, 0, 1, 0, 40},
    {"left wall blocks leftward",  40, -1, 5, 0, 0, 1, 0, 40},
    {"left wall lets go rightward",40, 1, 5, 0, 0, 1, 0, 45},
    {"right wall blocks rightward",1240, 1, 5, 0, 0, 1, 0, 1240},
    {"clamped at the right edge",  1236, 1, 10, 0, 0, 1, 0, 1240},
    {"step higher than 5 blocks",  590, 1, 15, 0, 0, 1, 6, 590},
    {"step of 5 is walked onto",   590, 1, 15, 0, 0, 1, 5, 605},
    {"unaware: no wall, no clamp", 45, -1, 10, 0, 0, 0, 0, 35},
    {"unaware: push ignored",      500, 1, 5, 3, 0, 0, 0, 505},
    {"unaware: step ignored",      590, 1, 15, 0, 0, 0, 50, 605},
};
// clang-format on

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class MovementTable : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MovementTable, ApplyMovement) {
    const MoveCase& c = GetParam();
    Registration reg;
    Pair p;
    ClearGroundHeights();
    Environment::SetGroundHeight(600, 700, c.stepHeight);
    TestFighter& f = *p.a;
    f.x = c.x;
    f.facing = c.facing;
    f.speedX = c.speedX;
    f.pushSpeed = c.push;
    p.b->carrySpeed = c.carry;
    f.groundAwareMovement = c.groundAware;
    f.ApplyMovement();
    EXPECT_FLOAT_EQ(f.x, c.expectedX) << c.name;
    ClearGroundHeights();
}

INSTANTIATE_TEST_SUITE_P(Fighter, MovementTable, ::testing::ValuesIn(kMoveCases));

TEST(Movement, VerticalStepSnapsToGroundUnlessFloating) {
    Registration reg;
    Pair p;
    TestFighter& f = *p.a;
    f.y = 4.0f;
    f.speedY = -10.0f;
    f.ApplyMovement();
    EXPECT_EQ(f.y, 0.0f) << "snapped onto the ground";
    f.floating = 1;
    f.y = 4.0f;
    f.ApplyMovement();
    EXPECT_EQ(f.y, -6.0f) << "a floating fighter is not held";
    f.floating = 0;
    f.verticalSpeedFactor = 0.5f;
    f.y = 20.0f;
    f.ApplyMovement();
    EXPECT_EQ(f.y, 15.0f);
    // Frozen by its own hit-stop and by the opponent's time stop.
    f.hitStop = 1;
    f.ApplyMovement();
    EXPECT_EQ(f.y, 15.0f);
    f.hitStop = 0;
    p.b->timeStop = 3;
    f.ApplyMovement();
    EXPECT_EQ(f.y, 15.0f);
}

struct StickCase {
    int16_t from;
    int32_t stickX, stickY;
    int16_t expected;
};

TEST(Movement, StickStartsBasicActions) {
    // clang-format off
    const StickCase cases[] = {
        {0, 0, -1, 6}, {0, 1, -1, 7}, {0, -1, -1, 8},   // jumps
        {0, 0, 1, 1}, {2, 0, 1, 2}, {1, 1, 1, 1},        // crouch
        {0, 1, 0, 4}, {0, -1, 0, 5}, {4, -1, 0, 5},     // walks
        {2, 0, 0, 3}, {1, 0, 0, 3}, {4, 0, 0, 0},       // release
        {3, 0, 0, 3}, {10, 0, 0, 10}, {0, 0, 0, 0},
    };
    // clang-format on
    Registration reg;
    for (const StickCase& c : cases) {
        Pair p;
        p.a->SetAction(c.from);
        p.a->stickX = c.stickX;
        p.a->stickY = c.stickY;
        p.a->HandleMovementInput();
        EXPECT_EQ(p.a->actionId, c.expected)
            << "from " << c.from << " stick " << c.stickX << "," << c.stickY;
    }
}

TEST(Movement, WalkingTurnsTowardTheOpponentAndAirBlocksTheStick) {
    Registration reg;
    Pair p;
    p.a->x = 900.0f;  // now right of the opponent, still facing right
    p.a->stickX = -1;
    p.a->HandleMovementInput();
    EXPECT_EQ(p.a->facing, -1);
    EXPECT_EQ(p.a->actionId, kActionWalkForward) << "left is now toward the opponent";

    p.a->SetAction(kActionStand);
    p.a->y = 30.0f;  // off the ground
    p.a->airActionCount = 2;
    p.a->HandleMovementInput();
    EXPECT_EQ(p.a->actionId, kActionStand);
    EXPECT_EQ(p.a->airActionCount, 2) << "air counters clear only on the ground";
    p.a->y = 0.0f;
    p.a->HandleMovementInput();
    EXPECT_EQ(p.a->airActionCount, 0);
}

TEST(Recovery, HumanNeedsStickAndButtonDummyFollowsSetting) {
    Registration reg;
    CInputManager device;
    {
        Pair p(0, &device);
        p.a->SetAction(70);
        p.a->y = 100.0f;
        p.a->limit = 50;
        p.a->stickX = 1;
        p.a->TryRecovery();
        EXPECT_EQ(p.a->actionId, 70) << "no button held";
        p.a->buttons[2] = 3;
        p.a->TryRecovery();
        EXPECT_EQ(p.a->actionId, kActionAirRecoverForward);
        EXPECT_EQ(p.a->limit, 0);
    }
    {
        Pair p(0, &device);
        p.a->SetAction(70);
        p.a->y = 100.0f;
        p.a->recoveryDelay = 2;
        p.a->stickX = -1;
        p.a->buttons[0] = 1;
        p.a->TryRecovery();
        EXPECT_EQ(p.a->recoveryDelay, 1) << "a running delay counts down instead";
        p.a->limit = 100;
        p.a->recoveryDelay = 0;
        p.a->TryRecovery();
        EXPECT_EQ(p.a->actionId, 70) << "a full limit never recovers";
        p.a->limit = 0;
        p.a->TryRecovery();
        EXPECT_EQ(p.a->actionId, kActionAirRecoverBack);
    }
    for (auto [setting, expected] : {std::pair{0, 180}, {1, 181}, {4, 70}}) {
        PracticeSeam practice({0, 16, setting, 0, 0});
        Pair p(3);
        p.a->SetAction(70);
        p.a->y = 100.0f;
        p.a->TryRecovery();
        EXPECT_EQ(p.a->actionId, expected) << "setting " << setting;
    }
    // The random setting's draw can be 2, which has no action of its own.
    EXPECT_EQ(RandomRecoveryAction(0), 180);
    EXPECT_EQ(RandomRecoveryAction(1), 181);
    EXPECT_EQ(RandomRecoveryAction(2), 181);
}

// ---- Round reset -------------------------------------------------------------

TEST(RoundReset, PlacesBySideAndRestoresTheRoundValues) {
    Registration reg;
    testdeck::DeckSeam deckSeam;
    Pair p;
    for (TestFighter* f : {p.a.get(), p.b.get()}) {
        f->x = 77.0f;
        f->health = 3;
        f->spirit = 5;
        f->spiritLimit = 400;
        f->attackFactor = 2.0f;
        f->hitStop = 9;
        f->limit = 80;
        f->actionWork3 = 4;
        f->hardKnockdown = 1;
        f->guardPush = 15.0f;
        f->floating = 1;
        f->weatherImmunity = 9;
        f->cardGauge = 300;
        f->SetAction(300);
        f->ResetForRound();
    }
    EXPECT_EQ(p.a->x, 480.0f);
    EXPECT_EQ(p.a->facing, 1);
    EXPECT_EQ(p.b->x, 800.0f);
    EXPECT_EQ(p.b->facing, -1);
    const TestFighter& f = *p.a;
    EXPECT_EQ(f.health, 10000);
    EXPECT_EQ(f.maxHealth, 10000);
    EXPECT_EQ(f.comboStartHealth, 10000);
    EXPECT_EQ(f.spirit, 1000);
    EXPECT_EQ(f.spiritLimit, 1000);
    EXPECT_EQ(f.attackFactor, 1.0f);
    EXPECT_EQ(f.moveSpeedFactor, 1.0f);
    EXPECT_EQ(f.hitStop, 0);
    EXPECT_EQ(f.limit, 0);
    EXPECT_EQ(f.actionWork3, 0);
    EXPECT_EQ(f.guardPush, 0.0f);
    EXPECT_EQ(f.floating, 0);
    EXPECT_EQ(f.weatherImmunity, 0);
    EXPECT_EQ(f.cardGauge, 0);
    EXPECT_EQ(f.hardKnockdown, 1) << "kept by the reset";
    EXPECT_EQ(f.actionId, kActionStand);
    EXPECT_EQ(f.shadow, 1);
    EXPECT_EQ(f.handCapacity, 5);
    EXPECT_EQ(f.cardPhaseTimeLeft, -1);
    EXPECT_EQ(f.frontCardPhaseTime, -1);
    EXPECT_EQ(f.inputHistory.size(), static_cast<size_t>(kHistoryLength));
    for (int i = 0; i < 32; ++i) EXPECT_EQ(f.skillLevels[i], i < 4 ? 0 : -1) << "skill " << i;
}

TEST(RoundReset, StoryFighterTakesItsFrontCardPhase) {
    Registration reg;
    testdeck::DeckSeam deckSeam;
    testdeck::TestDeck::cards[5] = {-1, 4000, 900, 0};
    testdeck::TestDeck::cards[6] = {-1, 6000, 1200, 0};
    testdeck::TestDeck::cards[210] = {-1, 8000, 1500, 0};
    {
        PlayerSetup setup;
        setup.side = 1;
        setup.controlKind = 2;
        setup.deck = {5, 6, 210};
        TestFighter f(setup);
        f.ResetForRound();
        EXPECT_EQ(f.handCount, 3) << "the whole story deck is the hand";
        EXPECT_EQ(f.health, 4000);
        EXPECT_EQ(f.maxHealth, 4000);
        EXPECT_EQ(f.frontCardPhaseTime, 900);
        EXPECT_EQ(f.actionId, kActionStoryCardPhase);
    }
    {
        PlayerSetup setup;
        setup.controlKind = 2;
        setup.deck = {210};
        TestFighter f(setup);
        f.ResetForRound();
        EXPECT_EQ(f.health, 8000);
        EXPECT_EQ(f.frontCardPhaseTime, -1) << "a spell-card phase has no time";
    }
    {
        // An empty story deck: normal health, no phase, the phase action anyway.
        PlayerSetup setup;
        setup.controlKind = 2;
        TestFighter f(setup);
        f.ResetForRound();
        EXPECT_EQ(f.handCount, 0);
        EXPECT_EQ(f.health, 10000);
        EXPECT_EQ(f.maxHealth, 10000);
        EXPECT_EQ(f.frontCardPhaseTime, -1);
        EXPECT_EQ(f.cardPhaseTimeLeft, -1);
        EXPECT_EQ(f.actionId, kActionStoryCardPhase);
    }
}

// A fighter that was never reset (a scenario's extra character) reads as
// zeros, not as whatever memory held.
TEST(RoundReset, UnresetFighterIsZeroFilled) {
    Registration reg;
    alignas(TestFighter) unsigned char storage[sizeof(TestFighter)];
    std::fill(std::begin(storage), std::end(storage), 0xA5);
    PlayerSetup setup;
    auto* f = new (storage) TestFighter(setup);
    EXPECT_EQ(f->hardKnockdown, 0);
    EXPECT_EQ(f->actionWork1, 0);
    EXPECT_EQ(f->guardPush, 0.0f);
    EXPECT_EQ(f->spirit, 0);
    EXPECT_EQ(f->timeStop, 0);
    EXPECT_EQ(f->stickX, 0);
    EXPECT_EQ(f->workValues[15], 0);
    EXPECT_EQ(f->downOffsetY, 0);
    f->~TestFighter();
}

// ---- Entry checks and common action starts ------------------------------------

TEST(EntryChecks, ForwardDashNeedsTheLevelBackDashCanBeForced) {
    Registration reg;
    Pair p;
    TestFighter& f = *p.a;
    const int16_t above = static_cast<int16_t>(f.GetActionCancelLevel(200) + 1);
    f.commandBits = kCommandDashRight;
    EXPECT_FALSE(f.TryGroundDash(above, true)) << "forward dash ignores force";
    f.commandBits = kCommandDashLeft;
    EXPECT_TRUE(f.TryGroundDash(above, true));
    EXPECT_EQ(f.actionId, 201);

    f.SetAction(kActionStand);
    f.commandBits = kCommandDashRight;
    EXPECT_TRUE(f.TryGroundDash(0, false));
    EXPECT_EQ(f.actionId, 200);
    EXPECT_EQ(f.keepMomentum, 1);

    // During an attack only after contact (state not 0 or 3).
    f.SetAction(300);
    f.contactState = 0;
    EXPECT_FALSE(f.TryGroundDash(0, false));
    f.contactState = 1;
    EXPECT_TRUE(f.TryGroundDash(0, false));
}

TEST(EntryChecks, AirDashHeightRuleAndCount) {
    Registration reg;
    Pair p;
    TestFighter& f = *p.a;
    f.SetAction(kActionJump);
    f.commandBits = kCommandDashRight;
    f.y = 100.0f;
    f.speedY = 3.0f;
    EXPECT_FALSE(f.TryAirDashForward(0, false, 1, 0)) << "rising at 100";
    f.y = 101.0f;
    EXPECT_TRUE(f.TryAirDashForward(0, false, 1, 0)) << "rising above 100";
    EXPECT_EQ(f.actionId, 202);
    EXPECT_EQ(f.airActionCount, 1);
    f.SetAction(kActionJump);
    f.speedY = -1.0f;
    EXPECT_FALSE(f.TryAirDashForward(0, false, 1, 0)) << "air actions used up";
    EXPECT_FALSE(f.TryAirDashBackward(0, false, 2, 0)) << "the back dash needs its own bit";
    f.commandBits = kCommandDashLeft;
    EXPECT_TRUE(f.TryAirDashBackward(0, false, 2, 0));
    EXPECT_EQ(f.actionId, 203);
}

TEST(EntryChecks, FlightAngleFromTheStick) {
    Registration reg;
    struct Row {
        int32_t stickX, stickY;
        float angle;
    };
    const Row rows[] = {{1, -1, 45},  {0, -1, 90}, {-1, -1, 135}, {1, 0, 0},
                        {-1, 0, 180}, {1, 1, -45}, {0, 1, -90},   {-1, 1, -135}};
    for (const Row& r : rows) {
        Pair p;
        p.a->y = 150.0f;
        p.a->buttons[3] = 5;
        p.a->stickX = r.stickX;
        p.a->stickY = r.stickY;
        ASSERT_TRUE(p.a->TryFlight(0, false, 1)) << r.stickX << "," << r.stickY;
        EXPECT_EQ(p.a->actionId, 214);
        EXPECT_EQ(p.a->flightAngle, r.angle);
    }
    Pair p;
    p.a->y = 150.0f;
    p.a->buttons[3] = 5;
    EXPECT_FALSE(p.a->TryFlight(0, false, 1)) << "no direction";
}

TEST(CommonActionStart, JumpBecomesHighJumpAndMomentumKeepsSpeeds) {
    Registration reg;
    Pair p;
    TestFighter& f = *p.a;
    f.commandBits = kCommandHighJumpUp;
    f.keepMomentum = 1;
    f.speedX = 9.0f;
    f.SetAction(kActionJump);
    EXPECT_EQ(f.actionId, 208);
    EXPECT_EQ(f.speedX, 9.0f) << "a running dash's speed survives";
    EXPECT_EQ(f.gravity, 0.0f);

    f.commandBits = 0;
    f.keepMomentum = 0;
    f.speedX = 9.0f;
    f.SetAction(211);
    EXPECT_EQ(f.speedX, 0.0f);
}

TEST(CommonActionStart, WallAwareBackDashPlaysItsWallSequence) {
    Registration reg;
    Pair p;
    TestFighter& f = *p.a;
    f.x = 40.0f;  // the left wall is behind a right-facing fighter
    f.commandBits = kCommandDashLeft;
    EXPECT_TRUE(f.TryGroundDashWallAware(0, false));
    EXPECT_EQ(f.actionId, 201);
    EXPECT_EQ(f.sequenceIndex, 4);
    f.SetAction(kActionStand);
    f.x = 600.0f;
    EXPECT_TRUE(f.TryGroundDashWallAware(0, false));
    EXPECT_EQ(f.sequenceIndex, 0);
}

// ---- Countdowns --------------------------------------------------------------

TEST(Countdowns, FrozenByTimeStopAndHitStop) {
    Registration reg;
    Pair p;
    TestFighter& f = *p.a;
    f.guardLock = 5;
    f.strikeInvulnerability = 5;
    f.hitStop = 2;
    f.CountDownTimers();
    EXPECT_EQ(f.hitStop, 1);
    EXPECT_EQ(f.guardLock, 5) << "only the hit-stop runs during hit-stop";
    f.hitStop = 0;
    p.b->timeStop = 4;
    f.CountDownTimers();
    EXPECT_EQ(f.guardLock, 5) << "the opponent's time stop freezes everything";
    p.b->timeStop = 0;
    f.CountDownTimers();
    EXPECT_EQ(f.guardLock, 4);
    EXPECT_EQ(f.strikeInvulnerability, 4);
}

TEST(Countdowns, LimitEndsOutsideHitReactionsUnlessAbsorbing) {
    Registration reg;
    Pair p;
    TestFighter& f = *p.a;
    f.limit = 60;
    f.absorbTimer = 2;
    f.CountDownTimers();
    EXPECT_EQ(f.limit, 60) << "kept while the absorb timer runs";
    EXPECT_EQ(f.absorbTimer, 1);
    f.CountDownTimers();
    f.CountDownTimers();
    EXPECT_EQ(f.limit, 0);
    f.SetAction(70);
    f.limit = 60;
    f.absorbTimer = 5;
    f.CountDownTimers();
    EXPECT_EQ(f.limit, 60) << "kept in a hit reaction";
    EXPECT_EQ(f.absorbTimer, 0) << "cleared in a hit reaction";
    f.SetAction(198);
    f.CountDownTimers();
    EXPECT_EQ(f.limit, 0) << "a get-up ends it";
}

TEST(SettleStatus, TimeStopHealthAndBonusTable) {
    Registration reg;
    Pair p;
    TestFighter& f = *p.a;
    f.pendingTimeStop = 30;
    f.horizontalSpeedFactor = 0.5f;
    f.health = 12000;
    f.skillLevels[0] = 2;
    f.skillLevels[5] = 1;
    f.SettleStatus();
    EXPECT_EQ(f.timeStop, 30);
    EXPECT_EQ(f.pendingTimeStop, 0);
    EXPECT_EQ(f.horizontalSpeedFactor, 1.0f);
    EXPECT_EQ(f.health, 10000);
    EXPECT_EQ(f.comboStartHealth, 10000);
    EXPECT_EQ(f.bonusTable[0], 2);
    EXPECT_EQ(f.bonusTable[5], 1);
    EXPECT_EQ(f.bonusTable[6], 0);
    f.allSkillsFlag = 1;
    f.weatherImmunity = 3;
    f.SettleStatus();
    EXPECT_EQ(f.timeStop, 29);
    EXPECT_EQ(f.bonusTable[5], 4);
    EXPECT_EQ(f.bonusTable[6], 0) << "an unlearned skill stays 0";
    EXPECT_EQ(f.weather, kWeatherNone);
}

TEST(SpellBackground, BothSlotsUnlessOneIsShowingAndNoneBeyondTheLoaded) {
    Registration reg;
    static std::vector<std::pair<int32_t, uint32_t>> shown;
    shown.clear();
    const auto saved = g_battleWorldSeam.setSpellBackground;
    g_battleWorldSeam.setSpellBackground = [](int32_t side, uint32_t texture) {
        shown.emplace_back(side, texture);
    };
    Pair p;
    p.b->spellBackgrounds = {0x10001, 0x10002};  // handles the textures never issued
    p.b->ShowSpellBackground(1, 90);
    EXPECT_EQ(shown, (std::vector<std::pair<int32_t, uint32_t>>{{0, 0x10002}, {1, 0x10002}}));
    EXPECT_EQ(p.b->spellBackgroundTimer, 90);
    EXPECT_EQ(p.b->spellBackgroundIndex, 1);
    shown.clear();
    p.a->spellBackgrounds = {0x10003};
    p.a->ShowSpellBackground(0, 60);
    EXPECT_EQ(shown, (std::vector<std::pair<int32_t, uint32_t>>{{0, 0x10003}}))
        << "the opponent's background is still showing: only this side";
    shown.clear();
    p.b->ShowSpellBackground(7, 30);  // past the pictures loaded
    EXPECT_EQ(shown, (std::vector<std::pair<int32_t, uint32_t>>{{1, 0}}));
    p.a->spellBackgrounds.clear();
    p.b->spellBackgrounds.clear();
    g_battleWorldSeam.setSpellBackground = saved;
}

TEST(Seams, DamageValuesAndOwnerStatusComeFromTheFighter) {
    Registration reg;
    const auto savedDamage = g_fighterSeam.readDamageValues;
    const auto savedStatus = g_battleEffectSeam.readOwnerStatus;
    InstallCharacterSeams();
    Pair p;
    p.a->attackFactor = 1.5f;
    p.a->health = 7000;
    p.a->bonusTable[3] = 2;
    FighterDamageValues v;
    g_fighterSeam.readDamageValues(p.a.get(), &v);
    EXPECT_EQ(v.attackFactor, 1.5f);
    EXPECT_EQ(v.health, 7000);
    EXPECT_EQ(v.maxHealth, 10000);
    EXPECT_EQ(v.bonusTable[3], 2);

    p.a->limit = 100;
    p.a->protectionTimer = 6;
    EffectOwnerStatus s;
    g_battleEffectSeam.readOwnerStatus(p.a.get(), &s);
    EXPECT_EQ(s.limit, 100);
    EXPECT_EQ(s.protectionTimer, 6);
    // A projectile reads as its fighter.
    p.a->buttons[1] = 1;
    p.a->DecideAction();
    for (int i = 0; i < 3; ++i) p.a->Update();
    ASSERT_EQ(p.a->pool->Objects().size(), 1u);
    EffectOwnerStatus t;
    g_battleEffectSeam.readOwnerStatus(p.a->pool->Objects().front(), &t);
    EXPECT_EQ(t.limit, 100);
    g_fighterSeam.readDamageValues = savedDamage;
    g_battleEffectSeam.readOwnerStatus = savedStatus;
}

}  // namespace
