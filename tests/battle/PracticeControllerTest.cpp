// The practice controller: the dummy's HP floor and spirit cap, the refill
// of the versus modes, the function keys' arithmetic and the recorder.
#include <gtest/gtest.h>

#include <set>

#include "battle/BattleManager.h"
#include "battle/BattleModeSeam.h"
#include "battle/Character.h"
#include "battle/PracticeController.h"
#include "battle/WeatherIds.h"
#include "common/battle/Environment.h"
#include "engine/InputManager.h"
#include "tests/battle/TestFighter.h"
#include "tests/fixtures/ScopedSeam.h"

namespace {

// The keys pressed in the current update, seen through the mode seam.
std::set<uint8_t> g_pressed;
int32_t g_keyState[256];

class Practice : public ::testing::Test {
protected:
    void SetUp() override {
        g_pressed.clear();
        std::fill(std::begin(g_keyState), std::end(g_keyState), -1);
        mode_->isKeyPressed = [](uint8_t code) { return g_pressed.count(code) != 0; };
        mode_->setKeyState = [](uint8_t code, int32_t count) { g_keyState[code] = count; };
        for (Character* f : {&p_, &d_}) {
            f->maxHealth = 10000;
            f->health = 10000;
            f->actionId = 0;  // a basic action
        }
        pc_.Reset();
        savedWeather_ = g_activeWeather;
    }
    void TearDown() override { g_activeWeather = savedWeather_; }
    void Press(std::initializer_list<uint8_t> keys, int32_t mode, bool playback = false) {
        g_pressed = keys;
        pc_.HandleFunctionKeys(mode, false, playback, &p_, &d_);
        g_pressed.clear();
    }

    testfighter::Registration reg_;
    fixtures::ScopedSeam<BattleModeSeam> mode_{g_battleModeSeam};
    testfighter::TestFighter p_{PlayerSetup{}};
    testfighter::TestFighter d_{PlayerSetup{}};
    PracticeController pc_;
    int32_t savedWeather_ = kWeatherNone;
};

TEST_F(Practice, DummyHpNeverFallsBelowOne) {
    struct Case {
        int16_t maxHp;
        int32_t level;
        int16_t expected;
    };
    const Case cases[] = {
        {10000, 0, 10000}, {10000, 3, 7000}, {10000, 9, 1000},
        {10000, 10, 1},    {5000, 6, 1},     {5000, 5, 1},
    };
    for (const Case& c : cases) {
        d_.maxHealth = c.maxHp;
        d_.health = 123;
        pc_.hpLevel = c.level;
        pc_.Update(8, &p_, &d_);
        EXPECT_EQ(d_.health, c.expected) << c.maxHp << " level " << c.level;
    }
    // Outside a basic action the dummy keeps what it has.
    d_.actionId = 60;
    d_.health = 5;
    pc_.Update(8, &p_, &d_);
    EXPECT_EQ(d_.health, 5);
}

TEST_F(Practice, SpiritSettingCapsTheDummy) {
    struct Case {
        int32_t setting;
        int16_t spiritBefore, limit, spirit;
    };
    const Case cases[] = {{0, 800, 0, 0},
                          {3, 800, 600, 600},
                          {3, 400, 600, 400},
                          {5, 1000, 1000, 1000},
                          {6, 10, 1000, 1000}};
    for (const Case& c : cases) {
        pc_.spirit = c.setting;
        d_.spirit = c.spiritBefore;
        d_.orbRecoveryTimer = 50;
        pc_.Update(8, &p_, &d_);
        EXPECT_EQ(d_.spiritLimit, c.limit) << c.setting;
        EXPECT_EQ(d_.spirit, c.spirit) << c.setting;
        EXPECT_EQ(d_.orbRecoveryTimer, 0) << c.setting;
    }
}

TEST_F(Practice, GuardFlagFollowsTheGuardMode) {
    struct Case {
        int32_t mode;
        int16_t dummyAction;
        int32_t before, after;
    };
    const Case cases[] = {
        {0, 0, 0, 1},   {1, 0, 1, 0}, {2, 0, 0, 1}, {3, 0, 0, 1}, {4, 150, 1, 0},  // guarding: stop
        {4, 60, 0, 1},   // hit: guard the next one
        {4, 0, 1, 0},    // both neutral: back to 0
        {4, 200, 1, 1},  // anything else keeps it
        {9, 0, 1, 1},
    };
    for (const Case& c : cases) {
        pc_.guardMode = c.mode;
        pc_.guardFlag = c.before;
        d_.actionId = c.dummyAction;
        pc_.Update(8, &p_, &d_);
        EXPECT_EQ(pc_.guardFlag, c.after) << "mode " << c.mode << " action " << c.dummyAction;
    }
}

TEST_F(Practice, WeatherKeysStepThroughNineteenWeathers) {
    struct Case {
        int32_t from;
        uint8_t key;
        int32_t to;
        int32_t held;
    };
    const Case cases[] = {
        {kWeatherNone, kKeyF6, 1, 1}, {kWeatherNone, kKeyF5, 3, 1}, {0, kKeyF6, 18, 1},
        {18, kKeyF5, 0, 1},           {5, kKeyF7, kWeatherNone, 0},
    };
    for (int32_t mode : {2, 3}) {
        for (const Case& c : cases) {
            g_activeWeather = c.from;
            pc_.weatherHeld = 1 - c.held;
            Press({c.key}, mode);
            EXPECT_EQ(g_activeWeather, c.to) << c.from << " key " << int(c.key);
            EXPECT_EQ(pc_.weatherHeld, c.held);
        }
    }
    // Not in practice mode, and not while a versus replay plays back.
    g_activeWeather = kWeatherNone;
    Press({kKeyF5}, 8);
    Press({kKeyF5}, 2, true);
    EXPECT_EQ(g_activeWeather, kWeatherNone);
}

TEST_F(Practice, F1CyclesTheModesLevel) {
    for (int i = 1; i <= 3; ++i) {
        Press({kKeyF1}, 3);
        EXPECT_EQ(pc_.hpLevel, i % 2);
    }
    pc_.hpLevel = 0;
    for (int i = 1; i <= 12; ++i) Press({kKeyF1}, 8);
    EXPECT_EQ(pc_.hpLevel, 12 % 11);
}

TEST_F(Practice, VersusRefillRestoresHpOutsideHitsAndSpiritInBasicActions) {
    pc_.hpLevel = 1;
    struct Case {
        int16_t action;
        int16_t hp, spirit;
    };
    const Case cases[] = {{0, 10000, 1000}, {60, 100, 100}, {300, 10000, 100}};
    for (const Case& c : cases) {
        d_.actionId = c.action;
        d_.health = 100;
        d_.spirit = 100;
        pc_.Update(3, &p_, &d_);
        EXPECT_EQ(d_.health, c.hp) << c.action;
        EXPECT_EQ(d_.spirit, c.spirit) << c.action;
    }
}

TEST_F(Practice, WeatherSettingHoldsThePracticeWeather) {
    pc_.weather = 4;
    pc_.Update(8, &p_, &d_);
    EXPECT_EQ(g_activeWeather, 3);
    EXPECT_EQ(g_weatherTimer, 999);
    pc_.weather = 0;
    pc_.Update(8, &p_, &d_);
    EXPECT_EQ(g_activeWeather, kWeatherNone);
    EXPECT_EQ(g_weatherTimer, 0);
}

TEST_F(Practice, RecorderKeysNeedTheDummysInput) {
    Press({kKeyF5}, 8);
    EXPECT_EQ(pc_.recorderState, PracticeController::kStopped);
    CInputManagerEx input;
    d_.inputSource.input = &input;
    pc_.recorded = {1, 2};
    Press({kKeyF5}, 8);
    EXPECT_EQ(pc_.recorderState, PracticeController::kRecording);
    EXPECT_TRUE(pc_.recorded.empty());
    Press({kKeyF7}, 8);
    EXPECT_EQ(pc_.recorderState, PracticeController::kPlaying);
    EXPECT_EQ(input.external, 1);
    Press({kKeyF6}, 8);
    EXPECT_EQ(pc_.recorderState, PracticeController::kStopped);
    EXPECT_EQ(input.external, 0);
}

TEST_F(Practice, RecordedWordsReplayWithTheirKeysAndWrap) {
    CInputManagerEx input;
    d_.inputSource.input = &input;
    pc_.stance = 3;
    pc_.recorderState = PracticeController::kRecording;
    input.horizontal = -3;
    input.buttons[0] = 1;
    pc_.RecordInput(8, &d_, true, false);
    input.horizontal = 0;
    input.buttons[0] = 0;
    input.vertical = 2;
    pc_.RecordInput(8, &d_, false, true);
    pc_.RecordInput(2, &d_, false, false);  // other modes record nothing
    const uint16_t first = 1u << 14 | kInputLeft | InputButtonBit(0);
    const uint16_t second = 1u << 13 | kInputDown;
    ASSERT_EQ(pc_.recorded.size(), 2u);
    EXPECT_EQ(pc_.recorded[0], first);
    EXPECT_EQ(pc_.recorded[1], second);

    pc_.recorderState = PracticeController::kPlaying;
    const uint16_t expected[] = {first, second, first};
    for (uint16_t w : expected) {
        pc_.PlayRecordedInput(8, &d_);
        EXPECT_EQ(input.injected, w);
        EXPECT_EQ(g_keyState[kKeyF2], (w >> 14) & 1);
        EXPECT_EQ(g_keyState[kKeyF3], (w >> 13) & 1);
    }
    // Reset keeps the recording for the next match.
    pc_.Reset();
    EXPECT_EQ(pc_.recorded.size(), 2u);
    EXPECT_EQ(pc_.playbackIndex, 0);
}

TEST_F(Practice, HandKeysWaitWhileEitherFighterIsHit) {
    p_.hand.assign(3, HandCard{});
    d_.hand.assign(3, HandCard{});
    p_.handCount = d_.handCount = 3;
    d_.actionId = 60;
    Press({kKeyF3}, 8);
    EXPECT_EQ(p_.hand.size(), 3u);
    d_.actionId = 0;
    // Five discards of a hand of three empty it and stop there.
    Press({kKeyF3}, 3);
    EXPECT_TRUE(p_.hand.empty());
    EXPECT_TRUE(d_.hand.empty());
}

}  // namespace
