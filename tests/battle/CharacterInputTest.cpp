// Fighter input: the motion-command matcher, the derived buttons, the input
// history, buffered presses, the computer's input drop and the practice
// dummy's stick.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "battle/Character.h"
#include "engine/InputManager.h"
#include "engine/MathUtil.h"
#include "tests/battle/TestFighter.h"

namespace {

using testfighter::MakeFighter;
using testfighter::Registration;
using testfighter::TestFighter;

using testfighter::B1, testfighter::B2, testfighter::B3, testfighter::B4;
using testfighter::L, testfighter::R, testfighter::U, testfighter::D;

struct MotionCase {
    const char* name;
    const char* command;
    int8_t facing;
    std::vector<uint16_t> words;  // oldest first, after a neutral history
    int32_t expected;
    int8_t window = 15;
};

// clang-format off
const MotionCase kMotionCases[] = {
    {"236X right, button in the last step", "236X", 1, {D, D | R, R | B2}, 2},
    {"236X with neutral and held frames", "236X", 1, {D, 0, D, D | R, 0, D | R, R | B2}, 2},
    {"236X left mirrors", "236X", -1, {D, D | L, L | B2}, 2},
    {"236X left, right-hand motion fails", "236X", -1, {D, D | R, R | B2}, 0},
    {"236X button in a later neutral frame", "236X", 1, {D, D | R, R, 0, B1}, 1},
    {"236X button 4 gives 4", "236X", 1, {D, D | R, R | B4}, 4},
    {"wrong direction with a press restarts", "236X", 1, {D, L | B1, D | R, R | B2}, 0},
    {"restart, then the whole motion", "236X", 1, {D, L | B1, D, D | R, R | B3}, 3},
    {"wrong direction without a press skips", "236X", 1, {D, U, D | R, R | B2}, 2},
    {"no button at all", "236X", 1, {D, D | R, R}, 0},
    {"623X right, button 3", "623X", 1, {R, D, D | R | B3}, 3},
    {"623X buttons 1 and 3 together give 1", "623X", 1, {R, D, D | R | B1 | B3}, 1},
    {"623X left", "623X", -1, {L, D, D | L | B3}, 3},
    {"single button in the same frame", "236A", 1, {D, D | R, R | B1}, 1},
    {"single button, another one pressed", "236A", 1, {D, D | R, R | B2}, 0},
    {"single button in a later frame", "236C", 1, {D, D | R, R, B3}, 1},
    {"motion older than the window", "236X", 1, {D, D | R, R | B2, 0, 0, 0, 0, 0, 0}, 0, 5},
    {"neutral, any down, up", "N08", 1, {0, D | L, U}, 1},
    {"absolute dash right", "NRNR", -1, {0, R, 0, R}, 1},
    {"held direction is not neutral", "NRNR", 1, {R, R, R, R}, 0},
};
// clang-format on

void PrintTo(const MotionCase& c, std::ostream* os) { *os << c.name; }

class MotionTable : public ::testing::TestWithParam<MotionCase> {};

TEST_P(MotionTable, MatchCommand) {
    const MotionCase& c = GetParam();
    Registration reg;
    auto f = MakeFighter(0);
    f->facing = c.facing;
    f->inputHistory.assign(kHistoryLength, 0);
    for (uint16_t w : c.words) {
        f->inputHistory.push_back(w);
        f->inputHistory.pop_front();
    }
    const int8_t length = static_cast<int8_t>(std::string(c.command).size());
    EXPECT_EQ(f->MatchCommand(c.command, length, c.window), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Input, MotionTable, ::testing::ValuesIn(kMotionCases));

// A device whose counters the test sets before each update.
class ScriptedDevice : public CInputManager {
public:
    void Update() override {}
    void Set(int32_t h, int32_t v, std::initializer_list<int32_t> b) {
        horizontal = h;
        vertical = v;
        int i = 0;
        for (int32_t x : b) buttons[i++] = x;
        for (; i < 8; ++i) buttons[i] = 0;
    }
};

TEST(Input, FlushedHistoryNeedsNewWordsBeforeAMotionMatches) {
    Registration reg;
    ScriptedDevice device;
    auto f = MakeFighter(0, 0, &device);
    f->inputHistory.assign(kHistoryLength, 0);
    for (uint16_t w : {D, uint16_t(D | R), uint16_t(R | B2)}) {
        f->inputHistory.push_back(w);
        f->inputHistory.pop_front();
    }
    ASSERT_EQ(f->MatchCommand("236X", 4, 15), 2);
    f->stickX = 1;
    f->buttons[1] = 4;
    f->FlushInputHistory();
    EXPECT_EQ(f->inputHistory.size(), static_cast<size_t>(kHistoryLength));
    EXPECT_EQ(f->inputHistory.back(), R | B2) << "the stick and the held buttons";
    EXPECT_EQ(f->MatchCommand("236X", 4, 90), 0);
}

// Buttons 5 and 6 from pairs pressed in the same or adjacent frames.
TEST(Input, DerivedButtonsByFrameDistance) {
    Registration reg;
    struct Row {
        const char* name;
        int gap;  // frames between the two presses
        int pairFirst;
        int derived;  // 4 (button 5) or 5 (button 6)
        bool pressed;
    };
    const Row rows[] = {
        {"1 and 2 together", 0, 0, 4, true},
        {"1 then 2 a frame apart", 1, 0, 4, true},
        {"1 then 2 three frames apart", 3, 0, 4, false},
        {"2 then 3 a frame apart", 1, 1, 5, true},
        {"2 then 3 two frames apart", 2, 1, 5, false},
    };
    for (const Row& r : rows) {
        ScriptedDevice device;
        auto f = MakeFighter(0, 0, &device);
        bool seen = false;
        for (int frame = 1; frame <= 8; ++frame) {
            int32_t b[3] = {0, 0, 0};
            b[r.pairFirst] = frame;
            b[r.pairFirst + 1] = frame > r.gap ? frame - r.gap : 0;
            device.Set(0, 0, {b[0], b[1], b[2]});
            f->UpdateInput();
            if (f->buttons[r.derived] == 1) {
                seen = true;
                EXPECT_TRUE(f->inputHistory.back() & (0x10 << r.derived)) << r.name;
            }
        }
        EXPECT_EQ(seen, r.pressed) << r.name;
        if (!r.pressed) {
            EXPECT_EQ(f->buttons[r.derived], 0) << r.name;
        }
    }
}

TEST(Input, DeviceButtonsFiveAndSixAreCopiedOrMerged) {
    Registration reg;
    ScriptedDevice device;
    auto f = MakeFighter(0, 0, &device);
    f->inputSource.comboOption = 1;
    device.Set(0, 0, {3, 3, 0, 0, 0, 7});
    f->UpdateInput();
    EXPECT_EQ(f->buttons[4], 0) << "not derived when the device supplies it";
    EXPECT_EQ(f->buttons[5], 7);
    f->inputSource.comboOption = 0;
    device.Set(0, 0, {3, 3, 0, 0, 9, 0});
    f->UpdateInput();
    EXPECT_EQ(f->buttons[4], 9) << "the larger of the derived and the device's";
}

TEST(Input, HistoryStaysNinetyWordsAndReleasesAreReported) {
    Registration reg;
    ScriptedDevice device;
    auto f = MakeFighter(0, 0, &device);
    for (int frame = 1; frame <= 200; ++frame) {
        device.Set(frame % 3 - 1, 0, {frame <= 5 ? frame : 0});
        f->UpdateInput();
        ASSERT_EQ(f->inputHistory.size(), static_cast<size_t>(kHistoryLength));
        if (frame == 6) {
            EXPECT_EQ(f->releasedButtons[0], 5) << "held five frames";
        }
        if (frame == 7) {
            EXPECT_EQ(f->releasedButtons[0], 0);
        }
    }
    device.Set(-4, 2, {1, 0, 0, 1});
    f->UpdateInput();
    EXPECT_EQ(f->inputHistory.back(), L | D | B1 | B4);
}

TEST(Input, PressesDuringAnAttackAreBufferedForTenFrames) {
    Registration reg;
    ScriptedDevice device;
    auto f = MakeFighter(0, 0, &device);
    device.Set(1, 0, {1});
    f->UpdateInput();
    EXPECT_EQ(f->bufferTimer, 0) << "nothing is kept outside attacks";
    f->SetAction(300);
    device.Set(-1, 1, {0, 1});
    f->UpdateInput();
    EXPECT_EQ(f->bufferedInput.stickX, -1);
    EXPECT_EQ(f->bufferedInput.stickY, 1);
    EXPECT_EQ(f->bufferedInput.pressed[0], 0);
    EXPECT_EQ(f->bufferedInput.pressed[1], 1);
    int kept = 0;
    device.Set(0, 0, {0, 2});
    for (int i = 0; i < 20 && f->bufferedInput.pressed[1] == 1; ++i) {
        f->UpdateInput();
        if (f->bufferedInput.pressed[1] == 1) ++kept;
    }
    EXPECT_EQ(kept, 9) << "kept through the nine frames after the press";
    EXPECT_EQ(f->bufferTimer, 0);
}

TEST(Input, ComputerInputDropDrawsByLevel) {
    Registration reg;
    reg.probe.computer = [](TestFighter& f) {
        f.buttons[0] = 1;
        f.releasedButtons[2] = 4;
    };
    const int32_t saved = g_cpuLevel;
    const struct {
        int32_t level;
        int32_t threshold;  // -1: no draw
    } rows[] = {{0, 90}, {1, 50}, {2, 25}, {3, -1}, {7, -1}};
    for (const auto& r : rows) {
        g_cpuLevel = r.level;
        auto f = MakeFighter(0);
        for (uint32_t seed = 1; seed <= 8; ++seed) {
            SeedRandom(seed);
            const uint32_t first = RandomUInt32();
            const uint32_t second = RandomUInt32();
            SeedRandom(seed);
            const bool dropped = r.threshold >= 0 && RandomInt(100) < uint32_t(r.threshold);
            SeedRandom(seed);
            f->UpdateInput();
            EXPECT_EQ(RandomUInt32(), r.threshold >= 0 ? second : first) << "level " << r.level;
            EXPECT_EQ(f->buttons[0], dropped ? 0 : 1) << "level " << r.level << " seed " << seed;
            EXPECT_EQ(f->releasedButtons[2], dropped ? 0 : 4);
        }
    }
    g_cpuLevel = saved;
}

TEST(Input, PracticeDummyStick) {
    Registration reg;
    static PracticeDummySettings settings;
    const auto saved = g_battleWorldSeam.readPracticeDummy;
    g_battleWorldSeam.readPracticeDummy = [](PracticeDummySettings* out) { *out = settings; };
    const int32_t savedLevel = g_cpuLevel;
    g_cpuLevel = 3;
    struct Row {
        int32_t stance, position;
        float x;
        int32_t stickX, stickY;
    };
    // clang-format off
    const Row rows[] = {
        {0, 16, 480, 0, 0}, {1, 16, 480, 0, 1}, {2, 16, 480, 0, -1},
        {1, 0, 480, -1, 0},     // a moving dummy does not crouch
        {0, 0, 40, 0, 0},       // at the left wall
        {0, 15, 1240, 0, 0},    // at the right wall
        {0, 15, 480, 1, 0},
        {0, 5, 480, -1, 0},     // toward 5 x 1200 / 15 + 40 = 440
        {0, 5, 448, 0, 0},      // within 8 of it
        {0, 7, 480, 1, 0},      // 7 x 1200 / 15 + 40 = 600
        {3, 0, 480, 5, 5},      // free stance leaves the stick
    };
    // clang-format on
    for (const Row& r : rows) {
        settings = {r.stance, r.position, 0, 0, 0};
        auto f = MakeFighter(0, 3);
        f->x = r.x;
        f->stickX = 5;
        f->stickY = 5;
        f->UpdateInput();
        EXPECT_EQ(f->stickX, r.stickX) << r.stance << " " << r.position << " " << r.x;
        EXPECT_EQ(f->stickY, r.stickY) << r.stance << " " << r.position << " " << r.x;
    }
    g_cpuLevel = savedLevel;
    g_battleWorldSeam.readPracticeDummy = saved;
}

}  // namespace
