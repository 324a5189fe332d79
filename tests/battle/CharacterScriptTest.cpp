// Script commands and the shared story actions: the commands' effects and
// wait results, and the story actions' paths and landings.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "battle/CharacterEx.h"
#include "battle/ShellSeam.h"
#include "battle/StageManager.h"
#include "common/battle/BattleCamera.h"
#include "tests/battle/TestFighter.h"
#include "tests/fixtures/ScopedSeam.h"

namespace {

using testfighter::MakeFighter;
using testfighter::Pair;
using testfighter::Registration;
using testfighter::TestFighter;

using testfighter::Step;

// ---- Wait results ------------------------------------------------------------------

struct WaitCase {
    const char* name;
    int32_t command;
    int16_t action, sequence;
    bool waits;
};

// clang-format off
const WaitCase kWaitCases[] = {
    {"200: down, sequence 2",      200, 99,  2, false},
    {"200: down, sequence 1",      200, 99,  1, true},
    {"200: standing",              200, 0,   0, true},
    {"202: standing",              202, 0,   0, false},
    {"202: story stand",           202, 700, 0, false},
    {"202: walking",               202, 705, 0, true},
    {"202: jumping to the start",  202, 796, 2, true},
    {"202: lying",                 202, 97,  0, true},
    {"other commands never wait",  152, 705, 0, false},
};
// clang-format on

void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

class ScriptWait : public ::testing::TestWithParam<WaitCase> {};

TEST_P(ScriptWait, Result) {
    const WaitCase& c = GetParam();
    Registration reg;
    Pair p;
    TestFighter& f = *p.a;
    f.SetAction(c.action);
    if (c.sequence != 0) f.SelectSequence(c.sequence);
    EXPECT_EQ(f.RunScriptCommand(c.command), c.waits);
    EXPECT_EQ(f.actionId, c.action) << "waiting changes nothing";
}

INSTANTIATE_TEST_SUITE_P(Script, ScriptWait, ::testing::ValuesIn(kWaitCases));

// ---- Command effects -------------------------------------------------------------

TEST(Script, CommandsPlaceAndResetTheFighter) {
    Registration reg;
    Pair p;
    TestFighter& f = *p.a;
    struct Row {
        int32_t command;
        int16_t action, sequence;
        float x;
        int8_t facing;
    };
    // clang-format off
    const Row rows[] = {
        {100, 700, 0, 1280.0f, 1},
        {151, 790, 0, 1280.0f, 1},
        {201, 99,  3, 1280.0f, 1},
        {204, 0,   0, 480.0f,  1},
        {205, 99,  2, 800.0f, -1},
        {206, 700, 0, 800.0f, -1},
        {203, 0,   0, 800.0f, -1},
    };
    // clang-format on
    Environment::SetGroundHeight(0.0f, 1279.0f, 20.0f);
    for (const Row& r : rows) {
        f.speedX = 5.0f;
        f.scriptHold = 1;
        f.fighterCounters[5] = f.fighterCounters[6] = 9;
        f.groundAwareMovement = f.snapToGround = 0;
        EXPECT_FALSE(f.RunScriptCommand(r.command)) << r.command;
        EXPECT_EQ(f.actionId, r.action) << r.command;
        EXPECT_EQ(f.sequenceIndex, r.sequence) << r.command;
        EXPECT_EQ(f.x, r.x) << r.command;
        EXPECT_EQ(f.facing, r.facing) << r.command;
        if (r.command == 204 || r.command == 205) {
            EXPECT_EQ(f.y, 20.0f) << "placed on the ground";
            EXPECT_EQ(f.speedX, 0.0f);
        }
        if (r.command == 203 || r.command == 206) {
            EXPECT_EQ(f.scriptHold, 0);
            EXPECT_EQ(f.fighterCounters[5], 0);
            EXPECT_EQ(f.fighterCounters[6], 9) << "only the first six";
            EXPECT_EQ(f.groundAwareMovement, 1);
            EXPECT_EQ(f.snapToGround, 1);
        }
    }
    ClearGroundHeights();

    f.down = 1;
    f.ready = 0;
    f.scriptHold = 1;
    f.RunScriptCommand(210);
    EXPECT_EQ(f.down, 0);
    EXPECT_EQ(f.ready, 1);
    EXPECT_EQ(f.scriptHold, 0);

    f.RunScriptCommand(152);
    f.RunScriptCommand(154);
    f.RunScriptCommand(170);
    EXPECT_EQ(f.leave789, 1);
    EXPECT_EQ(f.holdDown, 1);
    EXPECT_EQ(f.sparkFlag, 1);
    EXPECT_EQ(f.sparkFramesLeft, 120);
    f.RunScriptCommand(171);
    EXPECT_EQ(f.sparkFlag, 0);

    EXPECT_FALSE(f.RunScriptCommand(120));
    EXPECT_FALSE(f.RunScriptCommand(999));
    EXPECT_EQ(f.ownScriptCommands, (std::vector<int32_t>{120, 999})) << "the fighter's own";
}

TEST(Script, CameraCommandFixesTheHeightAtTheTimeOfTheCommand) {
    Registration reg;
    Pair p;
    TestFighter& f = *p.a;
    const BattleCamera saved = g_battleCamera;
    f.actionWork1 = 350;
    f.RunScriptCommand(150);
    f.actionWork1 = 0;
    EXPECT_EQ(g_battleCamera.centrePinned, 1);
    EXPECT_EQ(g_battleCamera.pinnedCentreX, 640.0f);
    EXPECT_EQ(g_battleCamera.heightPinned, 1);
    EXPECT_EQ(g_battleCamera.pinnedHeight, 350.0f);
    EXPECT_EQ(g_battleCamera.pinnedScale, 1.0f);
    EXPECT_EQ(f.actionId, 799);
    g_battleCamera = saved;
}

struct FadeCall {
    bool out;
    uint32_t argb;
    int32_t frames;
    bool operator==(const FadeCall&) const = default;
};
std::vector<FadeCall> g_fades;
std::vector<std::string> g_music;
std::vector<int32_t> g_stages;

TEST(Script, FadeCommands) {
    fixtures::ScopedSeam<BattleShellSeam> shell(g_battleShellSeam);
    shell->startScreenFadeOut = [](uint32_t c, int32_t n) { g_fades.push_back({true, c, n}); };
    shell->startScreenFadeIn = [](uint32_t c, int32_t n) { g_fades.push_back({false, c, n}); };
    Registration reg;
    auto f = MakeFighter(0);
    g_fades.clear();
    for (int32_t command = 160; command <= 168; ++command)
        EXPECT_FALSE(f->RunScriptCommand(command));
    constexpr uint32_t K = 0xFF000000u, W = 0xFFFFFFFFu;
    const std::vector<FadeCall> expected = {
        {true, K, 60},  {false, K, 60}, {true, W, 60},  {false, W, 180}, {true, K, 15},
        {false, K, 15}, {true, W, 15},  {false, W, 15}, {true, W, 180},
    };
    EXPECT_EQ(g_fades, expected);
}

TEST(Script, StageCommandsChangeOnlyFromStageSix) {
    fixtures::ScopedSeam<BattleShellSeam> shell(g_battleShellSeam);
    fixtures::ScopedSeam<BattleWorldSeam> world(g_battleWorldSeam);
    shell->playBgm = [](const char* path) { g_music.push_back(path); };
    world->setStage = [](int32_t id, int32_t) { g_stages.push_back(id); };
    Registration reg;
    auto f = MakeFighter(0);
    const uint8_t saved = g_currentStageId;
    struct Row {
        int32_t command;
        uint8_t current;
        std::vector<int32_t> stages;
    };
    for (const Row& r : {Row{180, 6, {5}}, Row{181, 6, {10}}, Row{182, 6, {0}}, Row{180, 3, {}}}) {
        g_stages.clear();
        g_music.clear();
        g_currentStageId = r.current;
        EXPECT_FALSE(f->RunScriptCommand(r.command));
        EXPECT_EQ(g_stages, r.stages) << r.command;
        EXPECT_EQ(g_music.size(), r.stages.size()) << r.command;
        if (!g_music.empty()) {
            EXPECT_EQ(g_music[0], "data/bgm/st05.ogg");
        }
    }
    g_currentStageId = saved;
}

// ---- Story actions -------------------------------------------------------------------

TEST(Script, JumpToTheStartPositionLandsExactlyThere) {
    struct Row {
        int16_t action;
        float startX;
        int8_t facing;
        float targetX;
        int8_t facingAfter;
        int16_t endsIn;
    };
    for (const Row r : {Row{796, 350.0f, 1, 800.0f, -1, 700}, Row{799, 1000.0f, -1, 480.0f, 1, 789},
                        Row{796, 1100.0f, 1, 800.0f, -1, 700}}) {
        Registration reg;
        Pair p;
        TestFighter& f = *p.a;
        f.x = r.startX;
        f.facing = r.facing;
        f.SetAction(r.action);
        while (!(f.sequenceIndex == 1 && f.actionTicks == 0)) Step(f);
        const float screenStep = (r.targetX - r.startX) / 90.0f;
        int airborne = 0;
        float lastX = f.x;
        while (f.sequenceIndex != 4 && airborne < 200) {
            Step(f);
            ++airborne;
            if (f.sequenceIndex != 4) {
                ASSERT_NEAR(f.x - lastX, screenStep, 1e-3f) << r.action;
                lastX = f.x;
            }
        }
        // Rising at 11.5 against 11.5 / 45: back at the ground line after
        // 90 more steps, landed in the next (float rounding may add one).
        EXPECT_NEAR(airborne, 91, 1);
        EXPECT_EQ(f.x, r.targetX);
        EXPECT_EQ(f.y, 0.0f);
        EXPECT_EQ(f.facing, r.facingAfter);
        while (f.actionId == r.action) Step(f);
        EXPECT_EQ(f.actionId, r.endsIn);
    }
}

TEST(Script, WaitingLeavesOnlyAtTheStartOfTheAnimation) {
    Registration reg;
    Pair p;
    TestFighter& f = *p.a;
    f.SetAction(789);
    Step(f);  // one tick into the frame
    f.leave789 = 1;
    f.speedX = 4.0f;
    int frames = 0;
    while (f.actionId == 789 && frames < 100) {
        Step(f);
        ++frames;
    }
    EXPECT_EQ(f.actionId, 0);
    EXPECT_EQ(f.leave789, 0);
    EXPECT_EQ(frames, 12) << "the two 6-tick frames run out first";
}

TEST(Script, StandingWithMomentumGlidesToAStop) {
    Registration reg;
    Pair p;
    TestFighter& f = *p.a;
    f.keepMomentum = 1;
    f.speedX = 3.0f;
    f.SetAction(700);
    EXPECT_EQ(f.contactState, 1);
    std::vector<float> speeds;
    for (int i = 0; i < 8; ++i) {
        Step(f);
        speeds.push_back(f.speedX);
    }
    EXPECT_EQ(speeds, (std::vector<float>{2.5f, 2.0f, 1.5f, 1.0f, 0.5f, 0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(f.keepMomentum, 0);

    f.speedX = 3.0f;
    Step(f);
    EXPECT_EQ(f.speedX, 0.0f) << "without momentum the speed is cleared";
}

TEST(Script, ScriptedJumpFallAndWalk) {
    Registration reg;
    Pair p;
    TestFighter& f = *p.a;
    f.scriptJumpSpeedX = 2.0f;
    f.scriptJumpSpeedY = 10.0f;
    f.scriptJumpGravity = 0.5f;
    f.x = 400.0f;
    f.SetAction(701);
    std::vector<int> path{f.actionId};
    int16_t highestSequence = 0;
    for (int i = 0; i < 200 && f.actionId != 700; ++i) {
        Step(f);
        if (f.actionId == 701) highestSequence = std::max(highestSequence, f.sequenceIndex);
        if (f.actionId != path.back()) path.push_back(f.actionId);
    }
    EXPECT_EQ(path, (std::vector<int>{701, 700}));
    EXPECT_EQ(highestSequence, 2) << "rising, then falling";
    EXPECT_NEAR(f.x, 400.0f + 2.0f * 41.0f, 2.0f) << "40 frames in the air at 2";

    // Walking off a ledge: an unsupported story action falls into 704 and
    // lands through 709 back into 700.
    f.scriptWalkSpeed1 = 4.0f;
    f.y = 50.0f;
    f.SetAction(705);
    path = {f.actionId};
    for (int i = 0; i < 200 && !(path.size() > 1 && f.actionId == 700); ++i) {
        Step(f);
        if (f.actionId != path.back()) path.push_back(f.actionId);
    }
    EXPECT_EQ(path, (std::vector<int>{705, 704, 709, 700}));
    EXPECT_EQ(f.y, 0.0f);
}

TEST(Script, EntranceFromAboveWaitsForTheFighter) {
    Registration reg;
    Pair p;
    TestFighter& f = *p.a;
    f.RunScriptCommand(151);
    for (int i = 0; i < 150; ++i) Step(f);
    EXPECT_EQ(f.actionId, 790);
    EXPECT_EQ(f.sequenceIndex, 1);
    EXPECT_EQ(f.y, 1580.0f) << "held above the screen";
    f.facing = -1;
    f.actionWork1 = 1;  // the fighter's own code lets go and gives it a fall
    Step(f);
    EXPECT_EQ(f.sequenceIndex, 2);
    EXPECT_EQ(f.facing, 1);
    f.gravity = 1.0f;
    int frames = 0;
    while (f.actionId == 790 && frames < 400) {
        Step(f);
        ++frames;
    }
    EXPECT_EQ(f.actionId, 0);
    EXPECT_EQ(f.y, 0.0f);
}

}  // namespace
