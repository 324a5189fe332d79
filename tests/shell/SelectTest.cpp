// The character select's lists, its one-device turn taking and its commit,
// and the pause and end-of-match menus' ways out.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/BattleManager.h"
#include "battle/CharacterManager.h"
#include "engine/FileAccess.h"
#include "engine/MathUtil.h"
#include "shell/BattleMenus.h"
#include "shell/BattleSetup.h"
#include "shell/Config.h"
#include "shell/GameState.h"
#include "shell/Input.h"
#include "shell/Menu.h"
#include "shell/PracticeMenu.h"
#include "shell/ScoreData.h"
#include "shell/Select.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

Character* NoFighter(const PlayerSetup&) { return nullptr; }

class SelectTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_useConvertedResources = false;
        SetLoaderJobWork([](int32_t) {});
        InitInputs();
        LoadMenuResources(GetMenuInput());
        score_ = GetScoreData()->Contents();
        factory_ = g_characterFactorySeam;
        g_characterFactorySeam = CharacterFactorySeam();
        ClearScore();
    }
    void TearDown() override {
        CloseMenus();
        ReleaseMenuResources();
        shelltest::WaitForLoaderIdle();
        SetLoaderJobWork(nullptr);
        g_characterFactorySeam = factory_;
        ClearScore();
        GetScoreData()->Apply(score_);
    }
    // What the select reads of the score data.
    static void ClearScore() {
        ScoreData& score = *GetScoreData();
        for (uint8_t& p : score.played) p = 0;
        score.seenStages.clear();
        score.storyProgress = 0;
    }
    static void Buildable(std::initializer_list<int32_t> ids) {
        for (int32_t id : ids) g_characterFactorySeam.construct[id] = NoFighter;
    }
    // One turn of the select with button (or -1) pressed on player 1's device.
    static int32_t Turn(CSelect& s, int button = -1) {
        CInputManager* in = GetPlayerInput(0);
        for (int32_t& b : in->buttons) b = 0;
        in->horizontal = in->vertical = 0;
        if (button >= 0) in->buttons[button] = 1;
        return s.Update();
    }

    fixtures::TempDir dir_{true};
    shelltest::InstalledShell shell_;
    ScoreContents score_;
    CharacterFactorySeam factory_;
};

TEST_F(SelectTest, ListsOfferOnlyBuildablePlayedFightersAndSeenStages) {
    struct Case {
        const char* what;
        bool reduced;
        std::vector<int32_t> buildable, played;
        std::vector<uint32_t> seen;
        uint32_t storyProgress;
        std::vector<int32_t> characters, stages, music;
    };
    // clang-format off
    const Case cases[] = {
        {"one fighter, one stage", false, {0}, {0}, {10}, 0, {0, 20}, {99, 10}, {99, 40, 10}},
        {"played but not buildable", false, {3}, {0, 3}, {10}, 0, {3, 20}, {99, 10}, {99, 40, 10}},
        {"roster order", false, {0, 3, 15}, {0, 3, 15}, {10}, 0, {3, 0, 15, 20}, {99, 10}, {99, 40, 10}},
        {"the 34 alternate waits for story progress", false, {0}, {0}, {31}, 0, {0, 20}, {99, 31}, {99, 30}},
        {"and then is offered", false, {0}, {0}, {31}, 1, {0, 20}, {99, 31}, {99, 30, 34}},
        {"reduced set", true, {0, 9}, {0, 9}, {10, 0}, 0, {0, 20}, {99, 10}, {99, 40}},
    };
    // clang-format on
    for (const Case& c : cases) {
        g_characterFactorySeam = CharacterFactorySeam();
        Buildable({});
        for (int32_t id : c.buildable) g_characterFactorySeam.construct[id] = NoFighter;
        ClearScore();
        ScoreData& score = *GetScoreData();
        for (int32_t id : c.played) score.played[id] = 1;
        score.seenStages.insert(c.seen.begin(), c.seen.end());
        score.storyProgress = c.storyProgress;
        const SelectLists l = BuildSelectLists(c.reduced, false);
        EXPECT_EQ(l.characters, c.characters) << c.what;
        EXPECT_EQ(l.stages, c.stages) << c.what;
        EXPECT_EQ(l.music, c.music) << c.what;
    }
}

TEST_F(SelectTest, ADamagedScoreWithNothingPlayedOffersEveryBuildableFighterAndStage) {
    Buildable({0, 19});
    const SelectLists full = BuildSelectLists(false, false);
    EXPECT_EQ(full.characters, (std::vector<int32_t>{0, 19, 20}));
    EXPECT_EQ(full.stages.size(), 21u);
    // Network play never filters.
    GetScoreData()->played[0] = 1;
    GetScoreData()->seenStages.insert(10);
    EXPECT_EQ(BuildSelectLists(false, true).characters, (std::vector<int32_t>{0, 19, 20}));
    EXPECT_EQ(BuildSelectLists(true, true).stages.size(), 10u);
}

TEST_F(SelectTest, OneDeviceChoosesBothSidesThenTheStageAndLoads) {
    Buildable({0});
    SetGameMode(kModeVersusComputer, kReplayNone);
    ASSERT_TRUE(shelltest::WaitForLoaderIdle());
    ASSERT_NE(GetPlayerInput(0), nullptr);
    CSelect s;
    s.Enter(kSceneTitle);
    EXPECT_EQ(Turn(s, 0), kSceneSelect);  // side 0: fighter
    EXPECT_EQ(s.sides[0].phase, kPickColour);
    EXPECT_EQ(Turn(s, 0), kSceneSelect);  // colour and deck
    EXPECT_EQ(s.sides[0].phase, kPickReady);
    // The same device now drives side 1; cancel on its first phase gives
    // control back to side 0 (out of ready), not to the title.
    EXPECT_EQ(Turn(s, 1), kSceneSelect);
    EXPECT_EQ(s.sides[0].phase, kPickFighter);
    EXPECT_EQ(s.sides[1].phase, kPickFighter);
    for (int i = 0; i < 2; ++i) Turn(s, 0);
    EXPECT_EQ(s.sides[0].phase, kPickReady);
    for (int i = 0; i < 2; ++i) Turn(s, 0);
    EXPECT_EQ(s.sides[1].phase, kPickReady);
    EXPECT_EQ(s.phase, 1);
    // Same fighter: the second side's colour moved off the first's.
    EXPECT_NE(GetBattleSetup()->players[0].palette, GetBattleSetup()->players[1].palette);
    // The stage wheel takes 60 turns to come in; confirming earlier does nothing.
    EXPECT_EQ(Turn(s, 0), kSceneSelect);
    for (int i = 0; i < 60; ++i) Turn(s);
    EXPECT_EQ(Turn(s, 0), kSceneLoading);
    EXPECT_NE(GetBattleSetup()->stage, 99);
    s.Leave(kSceneLoading);
}

TEST_F(SelectTest, CommitResolvesRandomPicksAndBreaksTheColourClash) {
    Buildable({0});
    SetGameMode(kModeVersus, kReplayNone);
    ASSERT_TRUE(shelltest::WaitForLoaderIdle());
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        CSelect s;
        s.Enter(kSceneTitle);
        BattleSetup& setup = *GetBattleSetup();
        setup.players[0].character = setup.players[1].character = 20;
        s.stageCursor.position = 0;
        s.musicCursor.position = 0;
        SeedRandom(seed);
        s.CommitSelection();
        EXPECT_EQ(setup.players[0].character, 0);
        EXPECT_EQ(setup.players[1].character, 0);
        EXPECT_EQ(setup.players[0].palette, 0);
        EXPECT_EQ(setup.players[1].palette, 1);
        EXPECT_LT(setup.players[0].deckSlot, 4);
        EXPECT_NE(setup.stage, 99);
        EXPECT_NE(setup.music, 99);
        EXPECT_EQ(setup.randomStage, 1);
        EXPECT_EQ(setup.randomCharacter[1], 1);
    }
}

TEST_F(SelectTest, NoBuildableFighterLeavesOnlyTheWayBack) {
    SetGameMode(kModeVersusComputer, kReplayNone);
    ASSERT_TRUE(shelltest::WaitForLoaderIdle());
    CSelect s;
    s.Enter(kSceneTitle);
    EXPECT_EQ(s.lists.Selectable(), 0);
    EXPECT_EQ(Turn(s), kSceneSelect);
    EXPECT_EQ(Turn(s, 0), kSceneTitle);
}

// ---- the pause and end-of-match menus ---------------------------------------

class BattleMenuTest : public SelectTest {
protected:
    static void PressMenu(int button) {
        CInputManagerCluster* in = GetMenuInput();
        for (int32_t& b : in->buttons) b = 0;
        in->vertical = in->horizontal = 0;
        if (button >= 0) in->buttons[button] = 1;
    }
};

TEST_F(BattleMenuTest, PauseItemsFollowTheGameMode) {
    struct Case {
        int32_t mode;
        std::vector<int32_t> items;
    };
    const Case cases[] = {{kModeStory, {0, 1, 3, 4}},
                          {kModeVersusComputer, {0, 1, 3, 4}},
                          {kModeStoryBattle, {0, 1, 4}},
                          {kModeVersus, {0, 1, 2, 3, 4}},
                          {kModePractice, {0, 1, 2, 3, 4}}};
    for (const Case& c : cases) {
        SetGameMode(c.mode, kReplayNone);
        ASSERT_TRUE(shelltest::WaitForLoaderIdle());
        CMenuBattle menu(nullptr);
        EXPECT_EQ(menu.items, c.items) << c.mode;
    }
}

TEST_F(BattleMenuTest, PauseWaysOutSetTheExitRequest) {
    SetGameMode(kModeVersus, kReplayNone);
    ASSERT_TRUE(shelltest::WaitForLoaderIdle());
    CBattleManager manager;
    struct Case {
        int32_t position;
        bool stays;
        int32_t result;
    };
    // resume closes; 3 back to the select screen; 4 the title (not recording:
    // no question).
    const Case cases[] = {{0, false, 0}, {3, true, 1}, {4, true, 2}};
    for (const Case& c : cases) {
        manager.result = 0;
        CMenuBattle menu(&manager);
        menu.cursor.position = c.position;
        PressMenu(0);
        EXPECT_EQ(menu.Update(), c.stays) << c.position;
        EXPECT_EQ(manager.result, c.result) << c.position;
        // Once the request is set the menu does nothing more.
        PressMenu(1);
        if (c.result) {
            EXPECT_TRUE(menu.Update());
        }
    }
    PressMenu(-1);
}

TEST_F(BattleMenuTest, EndMenuWithoutABattleGoesToTheTitleAndWithOneToTheSelect) {
    SetGameMode(kModeVersus, kReplayNone);
    ASSERT_TRUE(shelltest::WaitForLoaderIdle());
    {
        CMenuEnd menu(nullptr);
        g_sceneRequest = kNoSceneRequest;
        PressMenu(0);
        EXPECT_TRUE(menu.Update());
        EXPECT_EQ(g_sceneRequest, kSceneTitle);
    }
    CBattleManager manager;
    CMenuEnd menu(&manager);
    PressMenu(1);  // cancel counts as confirm here
    menu.Update();
    EXPECT_EQ(manager.result, 1);
    PressMenu(-1);
}

TEST_F(BattleMenuTest, EndMenuAsksAboutTheReplayWhileRecording) {
    SetGameMode(kModeVersus, kReplayRecord);
    ASSERT_TRUE(shelltest::WaitForLoaderIdle());
    GetConfig()->replaySaving = 4;
    CBattleManager manager;
    CMenuEnd menu(&manager);
    PressMenu(0);
    menu.Update();
    EXPECT_EQ(menu.state, 1);
    EXPECT_EQ(manager.result, 0);
    PressMenu(-1);
    menu.Update();
    EXPECT_TRUE(IsDialogShown());
    PressMenu(1);  // cancel the question: leave without saving
    menu.Update();
    EXPECT_EQ(manager.result, 1);
    PressMenu(-1);
    SetReplayState(kReplayNone);
}

TEST_F(BattleMenuTest, PracticePositionRowReachesNoneThenWraps) {
    CMenuPractice menu(nullptr);
    menu.row.position = 4;
    menu.controller->position = 15;
    CInputManagerCluster* in = GetMenuInput();
    // Rebind the value cursor for the row, as a row move does.
    PressMenu(-1);
    in->vertical = 1;
    menu.row.position = 3;
    EXPECT_TRUE(menu.Update());
    ASSERT_EQ(menu.row.position, 4);
    EXPECT_EQ(menu.value.position, 15);
    const int32_t expected[] = {16, 0, 1};
    for (int32_t e : expected) {
        PressMenu(-1);
        in->horizontal = 1;
        EXPECT_TRUE(menu.Update());
        EXPECT_EQ(menu.controller->position, e);
    }
    PressMenu(-1);
}

TEST_F(BattleMenuTest, PracticeConfirmClosesOrLeavesByRow) {
    CBattleManager manager;
    struct Case {
        int32_t row;
        bool stays;
        int32_t result;
    };
    const Case cases[] = {{1, false, 0}, {4, false, 0}, {8, true, 1}, {9, true, 2}};
    for (const Case& c : cases) {
        manager.result = 0;
        CMenuPractice menu(&manager);
        menu.controller->weather = 7;  // a weather chosen earlier
        menu.row.position = c.row;
        PressMenu(0);
        EXPECT_EQ(menu.Update(), c.stays) << c.row;
        EXPECT_EQ(manager.result, c.result) << c.row;
        EXPECT_EQ(menu.controller->weather, 7) << c.row;
        if (c.result) {
            // Set: the menu ignores every input from now on.
            PressMenu(1);
            EXPECT_TRUE(menu.Update());
            GetMenuInput()->vertical = 1;
            menu.Update();
            EXPECT_EQ(menu.row.position, c.row);
        }
    }
    PressMenu(-1);
}

}  // namespace
