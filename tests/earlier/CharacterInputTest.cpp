// The earlier fighters' input step, driven through a scripted device: the
// facing-relative history words, the command table with its windows and
// bits, the restart on a stray button, the flushed history, buffered
// presses, the routing of fighters without a device with the computer's
// input drop by difficulty, and the practice dummy's stick.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "earlier/battle/Seams.h"
#include "engine/InputManager.h"
#include "engine/MathUtil.h"
#include "tests/earlier/TestFighter.h"
#include "tests/fixtures/ScopedSeam.h"

namespace dorna::input_test {

// A device that counts like the real one: each counter grows while its
// direction or button is held and is 0 when released.
class ScriptedDevice : public CInputManager {
public:
    // Screen directions -1, 0, 1 and the held buttons (bit i: button i + 1).
    void Hold(int32_t h, int32_t v, uint32_t held) {
        h_ = h;
        v_ = v;
        held_ = held;
    }
    void Update() override {
        horizontal = h_ == 0 ? 0 : (horizontal * h_ > 0 ? horizontal + h_ : h_);
        vertical = v_ == 0 ? 0 : (vertical * v_ > 0 ? vertical + v_ : v_);
        for (int i = 0; i < 8; ++i) buttons[i] = (held_ >> i & 1) ? buttons[i] + 1 : 0;
    }

private:
    int32_t h_ = 0, v_ = 0;
    uint32_t held_ = 0;
};

// A fighter of the test class that records which control step ran and,
// for the computer steps, presses button 1 and writes X-command bits as a
// computer routine would.
class ControlledFighter : public dornatest::TestFighter {
public:
    using TestFighter::TestFighter;
    void UpdateComputerControl() override { Press("computer"); }
    void UpdateCardDrivenControl() override { Press("cards"); }
    void Press(const char* who) {
        ran.emplace_back(who);
        buttons[0] = 1;
        buttons[5] = 7;
        releaseDurations[2] = 4;
        xCommandBits = 0x100;
    }
    std::vector<std::string> ran;
};

struct Player {
    ScriptedDevice device;
    InputSlot slot{&device, 0};
    std::unique_ptr<ControlledFighter> f;
    explicit Player(int8_t facing, uint8_t option = 0) {
        slot.option = option;
        PlayerSetup setup;
        setup.input = &slot;
        f = std::make_unique<ControlledFighter>(setup);
        f->ResetForRound();
        f->facing = facing;
    }
    // One update with the stick at a numpad digit relative to the facing
    // ('5' neutral) and the buttons held.
    void Step(char digit, uint32_t held = 0) {
        const int d = digit - '0';
        const int32_t forward = (d % 3 == 0) ? 1 : (d % 3 == 1 ? -1 : 0);
        const int32_t v = d <= 3 ? 1 : (d >= 7 ? -1 : 0);
        device.Hold(forward * f->facing, v, held);
        f->UpdateInput();
    }
    // The motion one digit per update, the button pressed with the last one.
    void Motion(const char* digits, uint32_t button) {
        for (const char* p = digits; *p; ++p) Step(*p, p[1] == '\0' ? button : 0);
    }
};

constexpr uint32_t B1 = 0x1, B2 = 0x2, B3 = 0x4, B4 = 0x8;

// Every X motion with every button, both facings: the X-command word holds
// exactly the motion's bit for that button.
TEST(EarlierInput, EveryMotionSetsItsBitPerButton) {
    struct Row {
        const char* digits;
        uint32_t bit;
        int window;
    };
    const Row rows[] = {
        {"236", 0x1, 20},        {"214", 0x10, 20},       {"623", 0x100, 20},
        {"421", 0x1000, 20},     {"412", 0x10000, 20},    {"4136", 0x100000, 25},
        {"6314", 0x1000000, 25}, {"252", 0x10000000, 15},
    };
    for (int8_t facing : {1, -1}) {
        for (const Row& r : rows) {
            for (uint32_t button = 1; button <= 4; ++button) {
                SCOPED_TRACE(std::string(r.digits) + " button " + std::to_string(button) +
                             " facing " + std::to_string(facing));
                Player p(facing);
                p.Motion(r.digits, 1u << (button - 1));
                EXPECT_EQ(p.f->xCommandBits, r.bit << (button - 1));
                EXPECT_EQ(p.f->commandBits, 0u);
            }
        }
    }
    // The window: the button pressed on a neutral update after the motion
    // counts while the motion's first word is among the last `window` words.
    for (const Row& r : rows) {
        const int length = static_cast<int>(std::strlen(r.digits));
        for (int late : {0, 1}) {
            SCOPED_TRACE(std::string(r.digits) + (late ? " late" : " in time"));
            Player p(1);
            p.Motion(r.digits, 0);
            for (int i = 0; i < r.window - length - 1 + late; ++i) p.Step('5');
            p.Step('5', B1);
            EXPECT_EQ(p.f->xCommandBits, late ? 0u : r.bit);
        }
    }
}

TEST(EarlierInput, MotionTimingAndRestarts) {
    struct Row {
        const char* name;
        std::vector<std::pair<char, uint32_t>> steps;
        uint32_t x;
    };
    const Row rows[] = {
        {"236 then button 2 on the next update", {{'2', 0}, {'3', 0}, {'6', 0}, {'6', B2}}, 0x2},
        {"236 with button 2 on the front update", {{'2', 0}, {'3', 0}, {'6', B2}}, 0x2},
        {"button on a later neutral update",
         {{'2', 0}, {'3', 0}, {'6', 0}, {'5', 0}, {'5', B1}},
         0x1},
        {"623 with a stray press between 6 and 2",
         {{'6', 0}, {'5', B4}, {'5', 0}, {'2', 0}, {'3', B3}},
         0},
        {"623 with a stray direction between 6 and 2",
         {{'6', 0}, {'8', 0}, {'2', 0}, {'3', B3}},
         0x400},
        {"a held button presses only once", {{'2', B1}, {'3', B1}, {'6', B1}}, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Player p(1);
        for (const auto& [digit, held] : r.steps) p.Step(digit, held);
        EXPECT_EQ(p.f->xCommandBits, r.x);
    }
}

// Dashes name screen directions; high jumps and the guard cancel are
// relative to the facing or buttons only.
TEST(EarlierInput, CommandBits) {
    struct Row {
        const char* name;
        int8_t facing;
        std::vector<std::pair<char, uint32_t>> steps;
        uint32_t bits;
    };
    const Row rows[] = {
        // Facing left, '4' is screen right.
        {"two taps right facing left", -1, {{'5', 0}, {'4', 0}, {'5', 0}, {'4', 0}}, 0x1},
        {"two taps right facing right", 1, {{'5', 0}, {'6', 0}, {'5', 0}, {'6', 0}}, 0x1},
        {"two taps left facing left", -1, {{'5', 0}, {'6', 0}, {'5', 0}, {'6', 0}}, 0x2},
        {"held right is no tap", 1, {{'6', 0}, {'6', 0}, {'6', 0}, {'6', 0}}, 0},
        {"high jump forward", 1, {{'5', 0}, {'2', 0}, {'9', 0}}, 0x10},
        {"high jump forward facing left", -1, {{'5', 0}, {'3', 0}, {'9', 0}}, 0x10},
        {"high jump back", 1, {{'5', 0}, {'1', 0}, {'7', 0}}, 0x8},
        {"high jump up", 1, {{'5', 0}, {'2', 0}, {'8', 0}}, 0x4},
        {"guard cancel", 1, {{'5', B4}, {'5', 0}, {'5', B4}}, 0x20},
        {"button 4 held is one press", 1, {{'5', B4}, {'5', B4}, {'5', B4}}, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Player p(r.facing);
        for (const auto& [digit, held] : r.steps) p.Step(digit, held);
        EXPECT_EQ(p.f->commandBits, r.bits);
    }
    // The windows: the last step of each command with `gap` neutral updates
    // before it still counts at the window's last word and not one later.
    struct Window {
        std::vector<std::pair<char, uint32_t>> before;
        std::pair<char, uint32_t> last;
        int fits;  // the longest gap that still matches
        uint32_t bits;
    };
    const Window windows[] = {
        {{{'5', 0}, {'6', 0}}, {'6', 0}, 12, 0x1},
        {{{'5', 0}, {'2', 0}}, {'9', 0}, 17, 0x10},
        {{{'5', B4}}, {'5', B4}, 13, 0x20},
    };
    for (const Window& w : windows) {
        for (int late : {0, 1}) {
            SCOPED_TRACE(testing::Message() << w.bits << (late ? " late" : " in time"));
            Player p(1);
            for (const auto& [digit, held] : w.before) p.Step(digit, held);
            for (int i = 0; i < w.fits + late; ++i) p.Step('5');
            p.Step(w.last.first, w.last.second);
            EXPECT_EQ(p.f->commandBits, late ? 0u : w.bits);
        }
    }
}

TEST(EarlierInput, HistoryWordsAndFlush) {
    Player p(-1, 1);
    EXPECT_EQ(p.f->inputHistory.size(), 90u) << "filled by the round reset";
    p.device.Hold(1, 1, 0x10 | B1);  // right and down on screen, buttons 1 and 5
    p.f->UpdateInput();
    EXPECT_EQ(p.f->inputHistory.size(), 90u);
    EXPECT_EQ(p.f->inputHistory.back(), 0x1 | 0x8 | 0x10 | 0x100)
        << "right on screen is back when facing left; button 5 of its own";
    p.f->UpdateInput();
    EXPECT_EQ(p.f->inputHistory.back(), 0x1 | 0x8) << "held buttons are not pressed";

    // A flush replaces the history by the absolute state with held buttons,
    // so the motion entered before no longer matches.
    p.Motion("236", B2);
    ASSERT_EQ(p.f->MatchCommand("236X", 4, 20), 2);
    p.f->FlushInputHistory();
    EXPECT_EQ(p.f->inputHistory.size(), 90u);
    EXPECT_EQ(p.f->inputHistory.front(), 0x1 | 0x20) << "screen left, button 2 held";
    EXPECT_EQ(p.f->MatchCommand("236X", 4, 90), 0);
    EXPECT_EQ(p.f->MatchCommand("NLNL", 4, 90), 0);
}

TEST(EarlierInput, PressesAreBufferedDuringAnAttack) {
    Player p(1);
    p.f->actionId = kActionFirstAttack;
    p.Step('2', B3);
    EXPECT_EQ(p.f->bufferedInput.stickY, 1);
    EXPECT_EQ(p.f->bufferedInput.pressed[2], 1);
    EXPECT_EQ(p.f->bufferTimer, 9);
    p.Step('5');
    EXPECT_EQ(p.f->bufferedInput.pressed[2], 1) << "kept while the timer runs";
    p.f->actionId = 0;
    p.Step('5');
    EXPECT_EQ(p.f->bufferedInput.pressed[2], 0);
    EXPECT_EQ(p.f->bufferTimer, 0);
}

// Fighters without a device: the control step by control mode, then the
// computer's input drop, which draws RandomInt(100) once per update on
// levels 0 to 2 only.
class DropTest : public ::testing::Test {
protected:
    ~DropTest() override { g_difficulty = saved_; }
    int32_t saved_ = g_difficulty;
};

TEST_F(DropTest, ControlModesAndDropsByLevel) {
    struct Row {
        int32_t level;
        int32_t chance;
    };
    const Row rows[] = {{0, 90}, {1, 50}, {2, 25}, {3, 0}, {4, 0}, {-1, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.level);
        g_difficulty = r.level;
        PlayerSetup setup;
        setup.opponentKind = kControlComputer;
        ControlledFighter f(setup);
        SeedRandom(77);
        int dropped = 0;
        constexpr int kUpdates = 2000;
        for (int i = 0; i < kUpdates; ++i) {
            f.UpdateInput();
            const bool drop = f.buttons[0] == 0;
            dropped += drop ? 1 : 0;
            EXPECT_EQ(drop, f.buttons[5] == 0 && f.releaseDurations[2] == 0 && f.xCommandBits == 0);
        }
        EXPECT_EQ(f.ran.size(), static_cast<size_t>(kUpdates));
        const uint32_t nextAfterFighter = RandomUInt32();
        // The same draws from the same seed decide the same drops, and the
        // generator has moved by exactly one draw per update (none at all
        // on the other levels).
        SeedRandom(77);
        int expected = 0;
        if (r.chance != 0)
            for (int i = 0; i < kUpdates; ++i)
                expected += static_cast<int32_t>(RandomInt(100)) < r.chance ? 1 : 0;
        EXPECT_EQ(RandomUInt32(), nextAfterFighter);
        EXPECT_EQ(dropped, expected);
        EXPECT_NEAR(dropped, kUpdates * r.chance / 100, kUpdates / 20);
    }

    // Card-driven and practice-dummy fighters take the drop as well.
    g_difficulty = 0;
    for (uint8_t mode : {kControlStoryCards, kControlPracticeDummy}) {
        SCOPED_TRACE(static_cast<int>(mode));
        PlayerSetup setup;
        setup.opponentKind = mode;
        ControlledFighter f(setup);
        SeedRandom(5);
        f.UpdateInput();
        const uint32_t after = RandomUInt32();
        EXPECT_EQ(f.ran, mode == kControlStoryCards ? std::vector<std::string>{"cards"}
                                                    : std::vector<std::string>{});
        SeedRandom(5);
        RandomInt(100);
        EXPECT_EQ(RandomUInt32(), after) << "one draw for the drop";
        EXPECT_TRUE(f.inputHistory.empty()) << "no history word without a device";
    }
}

TEST(EarlierInput, PracticeDummyStick) {
    fixtures::ScopedSeam<CharacterSeam> seam{g_characterSeam};
    static PracticeDummySettings settings;
    seam->readPracticeDummy = [](PracticeDummySettings* out) { *out = settings; };
    struct Row {
        int32_t stance, horizontal;
        float x;
        int32_t stickX, stickY;
    };
    // Stick values before the step: x 5, y 5 (what "leaves it" keeps).
    const Row rows[] = {
        {0, 0, 640.0f, -1, 0}, {1, 0, 40.0f, 0, 1},  {2, 2, 640.0f, 1, -1}, {0, 2, 1240.0f, 0, 0},
        {0, 1, 600.0f, 1, 0},  {0, 1, 630.0f, 0, 0}, {0, 1, 650.0f, 0, 0},  {0, 1, 651.0f, -1, 0},
        {0, 3, 100.0f, 0, 0},  {0, 4, 100.0f, 0, 0}, {3, 5, 100.0f, 5, 5},  {-1, 99, 100.0f, 5, 5},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.stance << " " << r.horizontal << " " << r.x);
        settings.stance = r.stance;
        settings.horizontal = r.horizontal;
        PlayerSetup setup;
        setup.opponentKind = kControlPracticeDummy;
        ControlledFighter f(setup);
        f.x = r.x;
        f.stickX = f.stickY = 5;
        f.UpdatePracticeDummy();
        EXPECT_EQ(f.stickX, r.stickX);
        EXPECT_EQ(f.stickY, r.stickY);
    }
}

}  // namespace dorna::input_test
