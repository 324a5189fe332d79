// The practice menu edits the battle's practice controller, and the dummy
// follows the edit on the next battle step.
#include <gtest/gtest.h>

#include <memory>

#include "battle/BattleManager.h"
#include "battle/BattleModeSeam.h"
#include "battle/Character.h"
#include "battle/CharacterManager.h"
#include "battle/PracticeController.h"
#include "common/battle/Environment.h"
#include "engine/FileAccess.h"
#include "engine/InputDevices.h"
#include "platform/Input.h"
#include "shell/BattleJobs.h"
#include "shell/GameState.h"
#include "shell/Input.h"
#include "shell/Menu.h"
#include "shell/PracticeMenu.h"
#include "tests/battle/TestFighter.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/fixtures/Keys.h"
#include "tests/fixtures/ScopedSeam.h"
#include "tools/Layout.h"

namespace {

// A practice match of two test fighters, side 1 the dummy, with the menu's
// input and resources.
class PracticeMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_useConvertedResources = false;
        InitInputs();
        LoadMenuResources(GetMenuInput());
        shell_->getGameMode = [] { return 8; };
        savedController_ = g_practiceController;
        g_practiceController = &controller_;
        savedWeather_ = g_activeWeather;
        cm_ = std::make_unique<CharacterManager>();
        PlayerSetup player, dummy;
        dummy.side = 1;
        dummy.controlKind = kControlPracticeDummy;
        cm_->CreateCharacter(0, player);
        cm_->CreateCharacter(1, dummy);
        battle_ = std::make_unique<CBattleManager>();
        g_battleManager = battle_.get();
        battle_->BeginMatch();  // resets the controller
    }
    void TearDown() override {
        Press(0, 0);
        ReleaseMenuResources();
        g_battleManager = nullptr;
        battle_.reset();
        cm_.reset();
        g_practiceController = savedController_;
        g_activeWeather = savedWeather_;
    }
    static void Press(int32_t vertical, int32_t horizontal) {
        CInputManagerCluster* in = GetMenuInput();
        for (int32_t& b : in->buttons) b = 0;
        in->vertical = vertical;
        in->horizontal = horizontal;
    }
    // Down to the row, then steps to the right (negative: left).
    static void Edit(CMenuPractice& menu, int32_t row, int32_t steps) {
        for (int32_t r = 0; r < row; ++r) {
            Press(1, 0);
            ASSERT_TRUE(menu.Update());
        }
        for (int32_t i = 0; i < (steps < 0 ? -steps : steps); ++i) {
            Press(0, steps < 0 ? -1 : 1);
            ASSERT_TRUE(menu.Update());
        }
        Press(0, 0);
    }
    Character& Dummy() { return *battle_->fighters[1]; }

    testfighter::Registration reg_;
    fixtures::ScopedSeam<BattleShellSeam> shell_{g_battleShellSeam};
    fixtures::ScopedSeam<BattleModeSeam> mode_{g_battleModeSeam};
    PracticeController controller_;
    PracticeController* savedController_ = nullptr;
    int32_t savedWeather_ = 0;
    std::unique_ptr<CharacterManager> cm_;
    std::unique_ptr<CBattleManager> battle_;
};

TEST_F(PracticeMenuTest, RowsEditTheControllerInPlace) {
    struct Case {
        int32_t row, steps;
        int32_t PracticeController::*field;
        int32_t value;
    };
    // The controller's defaults after a match start: weather 0, spirit 5,
    // stance 0, position 16, guard 1, counter 1, recovery 3.
    const Case cases[] = {
        {1, 3, &PracticeController::weather, 3},  {1, -1, &PracticeController::weather, 19},
        {2, -2, &PracticeController::spirit, 3},  {3, 2, &PracticeController::stance, 2},
        {4, 1, &PracticeController::position, 0}, {5, 3, &PracticeController::guardMode, 4},
        {6, 1, &PracticeController::counter, 0},  {7, -3, &PracticeController::recovery, 0},
    };
    for (const Case& c : cases) {
        controller_.Reset();
        CMenuPractice menu(battle_.get());
        ASSERT_EQ(menu.controller, &controller_);
        Edit(menu, c.row, c.steps);
        EXPECT_EQ(controller_.*c.field, c.value) << "row " << c.row;
    }
}

TEST_F(PracticeMenuTest, TheDummyFollowsTheEditOnTheNextStep) {
    Dummy().actionId = 0;  // standing: the settings apply
    {
        CMenuPractice menu(battle_.get());
        Edit(menu, 1, 4);   // weather 4: the fourth weather (3)
        Edit(menu, 1, -3);  // row 2, spirit 5 -> 2 orbs
        Edit(menu, 1, 1);   // row 3, stance crouch
    }
    battle_->UpdateInput();
    EXPECT_EQ(Dummy().stickY, 1);
    EXPECT_EQ(Dummy().stickX, 0);  // position 16: it stays
    battle_->UpdateWorld();
    EXPECT_EQ(g_activeWeather, 3);
    EXPECT_EQ(Dummy().spiritLimit, 400);

    // The position row: from none (16) one step left is the far right.
    {
        CMenuPractice menu(battle_.get());
        Edit(menu, 4, -1);
    }
    ASSERT_EQ(controller_.position, 15);
    Dummy().x = 640.0f;
    battle_->UpdateInput();
    EXPECT_EQ(Dummy().stickX, 1);
    EXPECT_EQ(Dummy().stickY, 0);  // walking, not crouching
}

// The rows and choices show; the position row greys out and hides its
// pointer at "none" (16), one step right of the far right (15).
TEST_F(PracticeMenuTest, PositionNoneHidesThePointer) {
    fixtures::TempDir dir(true);
    tools::Layout layout;
    for (uint32_t r = 0; r < 10; ++r)
        layout.objects.push_back(tools::LayoutObject::Anchor(1000 + 100 * r, 40, 72 + 32 * r));
    layout.objects.push_back(tools::LayoutObject::Anchor(400, 216, 200));
    layout.objects.push_back(tools::LayoutObject::Anchor(401, 216, 200));
    fixtures::WriteBytes(dir.File("data/menu/practice/practice.dat"), tools::EncodeLayout(layout));
    CMenuPractice menu(battle_.get());
    for (uint32_t r = 0; r < 10; ++r) EXPECT_EQ(menu.Object(1000 + 100 * r)->m_visible, 1) << r;
    EXPECT_EQ(menu.Object(400)->m_visible, 1);
    EXPECT_EQ(menu.Object(401)->m_visible, 0);
    Edit(menu, 4, -1);
    EXPECT_EQ(controller_.position, 15);
    EXPECT_EQ(menu.Object(401)->m_visible, 1);
    Edit(menu, 0, 1);
    EXPECT_EQ(controller_.position, 16);
    EXPECT_EQ(menu.Object(401)->m_visible, 0);
}

TEST_F(PracticeMenuTest, WithoutABattleTheMenuKeepsItsOwnDefaults) {
    g_practiceController = nullptr;
    CMenuPractice menu(nullptr);
    ASSERT_NE(menu.controller, nullptr);
    EXPECT_EQ(menu.controller->position, 16);
    EXPECT_EQ(menu.controller->spirit, 5);
    Edit(menu, 3, 1);
    EXPECT_EQ(menu.controller->stance, 1);
    EXPECT_EQ(controller_.stance, 0);
}

// The 2P stance gives the dummy the other device, and F7's playback drives
// the dummy's own input: the practice menu still moves with the keyboard's
// arrows, whichever of the keyboard and a pad the dummy was given.
TEST_F(PracticeMenuTest, WhileTheRecordingPlaysBackTheMenuStillMoves) {
    fixtures::ScopedSeam<BattleModeSeam> services{g_battleModeSeam};
    InstallBattleModeServices();
    constexpr uint8_t kF7 = 65, kDown = 208, kZ = 44;
    // One turn with only these keys down and the pad's button 0 or not.
    auto turn = [](std::initializer_list<uint8_t> keys, bool padButton) {
        platform::JoystickState pad{};
        pad.buttons[0] = padButton ? 0x80 : 0;
        fixtures::HoldKeys(keys);
        g_inputDevices.InjectJoystickStates({pad});
        UpdateInputsAndMenus();
    };
    struct Case {
        const char* what;
        uint8_t player1;
        bool dummyOnPad;
    };
    const Case cases[] = {
        {"player 1 on the keyboard, the dummy on the pad", kDeviceByteKeyboard, true},
        {"player 1 on the pad, the dummy on the keyboard", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_inputDevices.InjectJoystickStates({platform::JoystickState{}});
        InitInputs();
        SetPlayerInputDevice(0, c.player1);
        battle_->BeginMatch();
        controller_.stance = 3;
        turn({}, false);
        turn(c.dummyOnPad ? std::initializer_list<uint8_t>{} : std::initializer_list<uint8_t>{kZ},
             c.dummyOnPad);
        battle_->UpdateWorld();  // the dummy takes the device that drove the menu last
        ASSERT_NE(Dummy().inputSource.input, nullptr);
        EXPECT_EQ(GetPlayerInputDevice(1), c.dummyOnPad ? 0 : kDeviceByteKeyboard);

        turn({}, false);
        turn({kF7}, false);
        battle_->UpdateInput();
        ASSERT_EQ(controller_.recorderState, PracticeController::kPlaying);

        CMenuPractice menu(battle_.get());
        turn({}, false);
        battle_->UpdateInput();
        ASSERT_TRUE(menu.Update());
        turn({kDown}, false);
        battle_->UpdateInput();
        ASSERT_TRUE(menu.Update());
        EXPECT_EQ(menu.row.position, 1);
        EXPECT_EQ(controller_.recorderState, PracticeController::kPlaying);
    }
    turn({}, false);
    g_inputDevices.InjectJoystickStates({});
    InitInputs();
}

}  // namespace
