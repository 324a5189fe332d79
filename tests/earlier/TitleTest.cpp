// The earlier game's title: the cursor after the last mode, what the items
// choose or open, cancel pointing at quit, the menus' scene requests, the
// items' swing and the music kept or restarted on entering.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/Input.h"
#include "common/LoaderJobs.h"
#include "common/Music.h"
#include "earlier/shell/BattleSetup.h"
#include "earlier/shell/Menu.h"
#include "earlier/shell/ReplayRecorder.h"
#include "earlier/shell/ShellMenus.h"
#include "earlier/shell/Title.h"
#include "engine/Bgm.h"
#include "engine/InputManager.h"
#include "tests/earlier/MenuFixture.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/fixtures/ScopedSeam.h"

namespace dorna {
namespace {

class StayingMenu : public Menu {
public:
    bool Update() override { return true; }
    void Draw() override {}
};

class EarlierTitle : public EarlierMenuFixture {
protected:
    void SetUp() override {
        EarlierMenuFixture::SetUp();
        Mode(kModeStory, kReplayNone);
    }
    void TearDown() override {
        EarlierMenuFixture::TearDown();
        Mode(kModeStory, kReplayNone);
        SetLoaderJobWork(nullptr);
    }
    static void Mode(int32_t mode, int32_t replayState) {
        SetGameMode(mode, replayState);
        JoinLoaderThread();
    }
    // One update with a button pressed this update (its counter 1).
    int32_t Press(CTitle& title, int button) {
        input_.buttons[button] = 1;
        const int32_t next = title.Update();
        input_.buttons[button] = 0;
        JoinLoaderThread();
        return next;
    }
};

TEST_F(EarlierTitle, TheCursorStartsOnTheItemOfTheLastMode) {
    const struct {
        int32_t mode, replayState, item;
    } cases[] = {
        {kModeStory, kReplayRecord, 0},
        {kModeArcade, kReplayNone, 1},
        {kModeVersusComputer, kReplayRecord, 2},
        {kModeVersus, kReplayRecord, 3},
        {kModeHost, kReplayRecord, 4},
        {kModeClient, kReplayRecord, 4},
        {kModeStoryBattle, kReplayNone, 8},
        {kModePractice, kReplayNone, 5},
        // After a replay from the browser the replay item; after a spectated
        // match (played back too) the network item.
        {kModeVersus, kReplayPlayBack, 6},
        {kModeStory, kReplayPlayBack, 6},
        {kModeWatch, kReplayPlayBack, 4},
    };
    for (const auto& c : cases) {
        Mode(c.mode, c.replayState);
        CTitle title;
        EXPECT_EQ(title.cursor.position, c.item) << c.mode << " " << c.replayState;
    }
}

TEST_F(EarlierTitle, ModeItemsSetTheModeAndGoToTheirFirstScene) {
    const struct {
        int32_t item, scene, mode, replayState;
    } cases[] = {
        {0, kSceneSelectScenario, kModeStory, kReplayRecord},
        {1, kSceneSelect, kModeArcade, kReplayNone},
        {2, kSceneSelect, kModeVersusComputer, kReplayRecord},
        {3, kSceneSelect, kModeVersus, kReplayRecord},
        {5, kSceneSelect, kModePractice, kReplayNone},
        {11, kSceneEnd, kModeStoryBattle, kReplayNone},  // quit changes no mode
    };
    for (const auto& c : cases) {
        Mode(kModeStoryBattle, kReplayNone);
        CTitle title;
        title.cursor.position = c.item;
        EXPECT_EQ(Press(title, 0), c.scene) << c.item;
        EXPECT_EQ(GetGameMode(), c.mode) << c.item;
        EXPECT_EQ(GetReplayState(), c.replayState) << c.item;
    }
}

TEST_F(EarlierTitle, MenuItemsOpenTheirMenusAndTheTitleWaitsUnderThem) {
    fixtures::ScopedSeam<ShellMenuMakers> makers{g_shellMenuMakers};
    static int made[12];
    std::fill(std::begin(made), std::end(made), 0);
    makers->connectMenu = []() -> Menu* { return ++made[4], new StayingMenu; };
    makers->replayMenu = []() -> Menu* { return ++made[6], new StayingMenu; };
    makers->musicMenu = []() -> Menu* { return ++made[7], new StayingMenu; };
    makers->resultMenu = []() -> Menu* { return ++made[8], new StayingMenu; };
    makers->profileMenu = []() -> Menu* { return ++made[9], new StayingMenu; };
    makers->configMenu = []() -> Menu* { return ++made[10], new StayingMenu; };
    for (int32_t item : {4, 6, 7, 8, 9, 10}) {
        CTitle title;
        title.cursor.position = item;
        EXPECT_EQ(Press(title, 0), kSceneTitle) << item;
        EXPECT_EQ(made[item], 1) << item;
        ASSERT_TRUE(IsMenuOpen()) << item;
        // Under an open menu the title neither moves nor chooses.
        input_.vertical = 1;
        EXPECT_EQ(Press(title, 0), kSceneTitle);
        input_.vertical = 0;
        EXPECT_EQ(title.cursor.position, item);
        EXPECT_EQ(made[item], 1) << item;
        CloseMenus();
    }
}

// Cancel only points at quit; leaving takes a confirm on it.
TEST_F(EarlierTitle, CancelNeverQuitsByItself) {
    CTitle title;
    EXPECT_EQ(Press(title, 1), kSceneTitle);
    EXPECT_EQ(title.cursor.position, kItemQuit);
    EXPECT_EQ(Press(title, 1), kSceneTitle);
    title.cursor.position = kItemArcade;
    SetKeyState(1, 1);  // Escape cancels as well
    EXPECT_EQ(title.Update(), kSceneTitle);
    SetKeyState(1, 0);
    EXPECT_EQ(title.cursor.position, kItemQuit);
    EXPECT_EQ(Press(title, 0), kSceneEnd);
}

TEST_F(EarlierTitle, TheMenusSceneRequestsBecomeModesAndScenes) {
    const struct {
        const char* what;
        int32_t request, requestMode;
        int32_t replayMode;  // the loaded replay's mode
        int32_t scene, mode, replayState;
    } cases[] = {
        {"a versus replay", kSceneLoading, kModeVersus, kModeVersusComputer, kSceneLoading,
         kModeVersus, kReplayPlayBack},
        {"a story replay", kSceneLoading, kModeVersus, kModeStory, kSceneLoading, kModeStory,
         kReplayPlayBack},
        // The records screen has set mode 7 and its match already.
        {"a records battle", kSceneLoading, kModeStoryBattle, kModeStory, kSceneLoading,
         kModeStoryBattle, kReplayNone},
        {"hosting", kSceneSelectServer, kModeHost, 0, kSceneSelectServer, kModeHost, kReplayRecord},
        {"joining", kSceneSelectClient, kModeClient, 0, kSceneSelectClient, kModeClient,
         kReplayRecord},
        {"watching", kSceneLoadingWatch, kModeWatch, 0, kSceneLoadingWatch, kModeWatch,
         kReplayPlayBack},
        {"another request", kSceneSelect, 0, 0, kSceneTitle, kModeStoryBattle, kReplayNone},
    };
    for (const auto& c : cases) {
        Mode(kModeStoryBattle, kReplayNone);
        GetReplayRecorder()->BeginRecording(1, c.replayMode);
        CTitle title;
        g_sceneRequest = c.request;
        g_sceneRequestMode = c.requestMode;
        EXPECT_EQ(title.Update(), c.scene) << c.what;
        JoinLoaderThread();
        EXPECT_EQ(GetGameMode(), c.mode) << c.what;
        EXPECT_EQ(GetReplayState(), c.replayState) << c.what;
        g_sceneRequest = kNoSceneRequest;
    }
}

// Every 1080 updates each item swings right and back over 360 updates, 20
// updates after the one above it; the highlight pulses between 255 and 115.
TEST_F(EarlierTitle, ItemsSwingInTurnAndTheHighlightPulses) {
    const struct {
        int32_t frame, item;
        float offset;
    } swings[] = {
        {720, 0, 0.0f},   {810, 0, 10.0f},    {900, 0, 20.0f}, {990, 0, 10.0f}, {1080, 0, 0.0f},
        {1980, 0, 20.0f}, {900, 1, 19.3969f}, {920, 1, 20.0f}, {10, 1, 0.0f},   {1800, 0, 0.0f},
    };
    for (const auto& s : swings)
        EXPECT_NEAR(CTitle::ItemOffset(s.frame, s.item), s.offset, 1e-3f)
            << s.frame << " " << s.item;
    EXPECT_EQ(CTitle::HighlightLevel(0), 255u);
    EXPECT_EQ(CTitle::HighlightLevel(45), 185u);
    EXPECT_EQ(CTitle::HighlightLevel(90), 115u);
    EXPECT_EQ(CTitle::HighlightLevel(180), 255u);

    CTitle title;
    for (int i = 0; i < 900; ++i) title.Update();
    EXPECT_FLOAT_EQ(title.offsets[0], 20.0f);
    EXPECT_FLOAT_EQ(title.offsets[11], 0.0f);
}

// The opening's music goes on from the opening and the selects and starts
// again after anything else, a battle or the ending.
TEST_F(EarlierTitle, EnteringKeepsOrRestartsTheOpeningMusic) {
    const struct {
        int32_t previous;
        bool restarts;
    } cases[] = {
        {kSceneOpening, false},      {kSceneSelect, false},       {kSceneSelectScenario, false},
        {kSceneSelectServer, false}, {kSceneSelectClient, false}, {kSceneLoadingWatch, false},
        {kSceneBattle, true},        {kSceneEnding, true},        {kSceneLoading, true},
    };
    for (const auto& c : cases) {
        PlayBgm("data/bgm/st01.ogg");
        CTitle title;
        title.Enter(c.previous);
        EXPECT_EQ(GetCurrentBgmName(), c.restarts ? kTitleMusic : "data/bgm/st01.ogg")
            << c.previous;
    }
    FadeOutBgm(0, 0);
    g_bgmManager.StopThreads();
}

// Leaving with a menu open suspends it (hidden, not updated); entering again
// brings it back and the title waits under it.
TEST_F(EarlierTitle, MenusOpenWhenTheTitleIsLeftComeBackWithIt) {
    auto title = std::make_unique<CTitle>();
    OpenMenu(new StayingMenu);
    g_sceneRequest = kSceneLoading;
    g_sceneRequestMode = kModeStoryBattle;
    EXPECT_EQ(title->Update(), kSceneLoading);
    title->Leave(kSceneLoading);
    EXPECT_FALSE(IsMenuOpen());
    EXPECT_EQ(g_sceneRequest, kNoSceneRequest);
    title = std::make_unique<CTitle>();
    title->Enter(kSceneBattle);
    EXPECT_TRUE(IsMenuOpen());
    EXPECT_EQ(title->Update(), kSceneTitle);
    FadeOutBgm(0, 0);
    g_bgmManager.StopThreads();
}

}  // namespace
}  // namespace dorna
