#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/Hud.h"
#include "common/MatchStart.h"
#include "engine/FileAccess.h"
#include "platform/Text.h"
#include "shell/ConnectMenu.h"
#include "shell/GameState.h"
#include "shell/Input.h"
#include "shell/LogoScenes.h"
#include "shell/Menu.h"
#include "shell/NetworkScenes.h"
#include "shell/ProfileMenu.h"
#include "shell/ReplayRecorder.h"
#include "shell/Scenes.h"
#include "shell/Title.h"
#include "tests/battle/ModeMatch.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

uint32_t g_titleNow = 1;
uint32_t TitleClock() { return g_titleNow; }

void NoJob(int32_t) {}

using shelltest::g_menusMade;
using shelltest::MakeMenu;

class StandIn : public IScene {
public:
    int32_t Update() override { return kSceneEnd; }
    bool Draw() override { return true; }
};
IScene* MakeStandIn() { return new StandIn(); }

class TitleTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetSceneStandIn(kSceneSelect, MakeStandIn);
        SetSceneStandIn(kSceneSelectScenario, MakeStandIn);
        g_useConvertedResources = false;
        SetLoaderJobWork(NoJob);
        InitInputs();
        LoadMenuResources(GetMenuInput());
        g_sceneRequest = kNoSceneRequest;
        SetGameMode(kModeStory, kReplayRecord);
        ASSERT_TRUE(shelltest::WaitForLoaderIdle());
    }
    void TearDown() override {
        SetSceneStandIn(kSceneSelect, nullptr);
        SetSceneStandIn(kSceneSelectScenario, nullptr);
        ReleaseMenuResources();
        shelltest::WaitForLoaderIdle();
        SetLoaderJobWork(nullptr);
        for (int i = 0; i < kTitleItemCount; ++i) SetTitleMenuFactory(i, nullptr);
        SetTitleEndMenuFactory(nullptr);
        SetKeyState(1, 0);
    }
    static void Press(int button, int32_t count = 1) { GetMenuInput()->buttons[button] = count; }
    static void Release() {
        CInputManagerCluster* in = GetMenuInput();
        for (int32_t& b : in->buttons) b = 0;
        in->vertical = in->horizontal = 0;
    }
    // A title past its intro with the menu slid in.
    std::unique_ptr<CTitle> MenuTitle(int32_t previous = kSceneSelectScenario) {
        auto title = std::make_unique<CTitle>();
        title->Enter(previous);
        for (int i = 0; i < 16; ++i) EXPECT_EQ(title->Update(), kSceneTitle);
        return title;
    }

    fixtures::TempDir dir_{true};
    shelltest::InstalledShell shell_;
};

TEST_F(TitleTest, ButtonOneSkipsTheIntroAtOnce) {
    fixtures::WriteText(dir_.File("data/scene/opening/opening.txt"),
                        "rect:1,8,8,0,0,1\nalpha:1,0,1,255,0\nend:100\n");
    CTitle title;
    title.animation.SetClock(TitleClock);
    title.Enter(kSceneLogo);
    EXPECT_EQ(title.state, kTitleIntro);
    EXPECT_NE(title.animation.startTime, 0u);  // the intro's clock runs from the entry
    g_titleNow += 1000;
    EXPECT_EQ(title.Update(), kSceneTitle);
    const uint32_t elapsed = title.animation.elapsed;
    EXPECT_GT(elapsed, 0u);
    Press(0);
    EXPECT_EQ(title.Update(), kSceneTitle);
    EXPECT_EQ(title.state, kTitleMenu);
    Release();
    g_titleNow += 1000;
    for (int i = 0; i < 20; ++i) title.Update();
    EXPECT_EQ(title.animation.elapsed, elapsed);  // no longer played
    EXPECT_EQ(title.Object(420)->m_visible, 1);
    EXPECT_FLOAT_EQ(title.Object(420)->m_offsetX, 0.0f);  // slid in
}

TEST_F(TitleTest, AnIntroThatEndsWaitsForButtonOne) {
    CTitle title;  // no opening script: the intro ends at once
    title.Enter(kSceneLogo);
    for (int i = 0; i < 3; ++i) title.Update();
    EXPECT_EQ(title.state, kTitleWaiting);
    for (int i = 0; i < 30; ++i) title.Update();
    EXPECT_EQ(title.state, kTitleWaiting);
    EXPECT_EQ(title.slideCounter, 0);
    Press(0);
    title.Update();
    EXPECT_EQ(title.state, kTitleMenu);
}

TEST_F(TitleTest, TheCursorStartsAtTheLastModePlayed) {
    struct Case {
        int32_t mode, replay, item;
    };
    // clang-format off
    const Case cases[] = {
        {kModeStory, kReplayRecord, kItemStory}, {kModeArcade, kReplayNone, kItemArcade},
        {kModeVersusComputer, kReplayRecord, kItemVersusComputer}, {kModeVersus, kReplayRecord, kItemVersus},
        {kModeNetworkHost, kReplayRecord, kItemNetwork}, {kModeNetworkClient, kReplayRecord, kItemNetwork},
        {kModeSpectator, kReplayPlayBack, kItemNetwork}, {kModeStoryBattle, kReplayRecord, kItemRecords},
        {kModePractice, kReplayNone, kItemPractice}, {kModeVersus, kReplayPlayBack, kItemReplay},
        {kModeStory, kReplayPlayBack, kItemReplay},
    };
    // clang-format on
    for (const Case& c : cases) {
        SetGameMode(c.mode, c.replay);
        CTitle title;
        EXPECT_EQ(title.cursor.position, c.item) << c.mode << "/" << c.replay;
    }
}

TEST_F(TitleTest, EachItemChoosesItsModeAndScene) {
    struct Case {
        int32_t item, scene, mode, replay;
    };
    // clang-format off
    const Case cases[] = {
        {kItemStory, kSceneSelectScenario, kModeStory, kReplayRecord},
        {kItemArcade, kSceneSelectScenario, kModeArcade, kReplayNone},
        {kItemVersusComputer, kSceneSelect, kModeVersusComputer, kReplayRecord},
        {kItemVersus, kSceneSelect, kModeVersus, kReplayRecord},
        {kItemPractice, kSceneSelect, kModePractice, kReplayNone},
        {kItemQuit, kSceneEnd, -1, -1},
    };
    // clang-format on
    for (const Case& c : cases) {
        SetGameMode(kModeArcade, kReplayNone);
        ASSERT_TRUE(shelltest::WaitForLoaderIdle());
        auto title = MenuTitle();
        title->cursor.position = c.item;
        Press(0);
        EXPECT_EQ(title->Update(), c.scene) << c.item;
        Release();
        if (c.mode >= 0) {
            EXPECT_EQ(GetGameMode(), c.mode) << c.item;
            EXPECT_EQ(GetReplayState(), c.replay) << c.item;
        }
        EXPECT_FALSE(IsMenuOpen());
        ASSERT_TRUE(shelltest::WaitForLoaderIdle());
    }
    // The profile and network items open their screens over the title.
    auto title = MenuTitle();
    title->cursor.position = kItemProfile;
    Press(0);
    EXPECT_EQ(title->Update(), kSceneTitle);
    Release();
    EXPECT_NE(dynamic_cast<CProfileMenu*>(GetTopMenu()), nullptr);
    CloseMenus();
    title->cursor.position = kItemNetwork;
    Press(0);
    EXPECT_EQ(title->Update(), kSceneTitle);
    Release();
    EXPECT_NE(dynamic_cast<CMenuConnect*>(GetTopMenu()), nullptr);
    CloseMenus();
}

TEST_F(TitleTest, StoryAndArcadeEnterTheShellsOwnScenarioSelect) {
    // No stand-in: the shell's own scene answers for scene 16.
    SetSceneStandIn(kSceneSelectScenario, nullptr);
    ASSERT_TRUE(HasShellScene(kSceneSelectScenario));
    const struct {
        int32_t item, mode;
    } cases[] = {{kItemStory, kModeStory}, {kItemArcade, kModeArcade}};
    for (const auto& c : cases) {
        SetGameMode(kModeVersus, kReplayNone);
        ASSERT_TRUE(shelltest::WaitForLoaderIdle());
        auto title = MenuTitle();
        title->cursor.position = c.item;
        Press(0);
        EXPECT_EQ(title->Update(), kSceneSelectScenario) << c.item;
        Release();
        EXPECT_EQ(GetGameMode(), c.mode) << c.item;
        ASSERT_TRUE(shelltest::WaitForLoaderIdle());
    }
}

TEST_F(TitleTest, RegisteredMenusOpenAndHoldTheTitle) {
    SetTitleMenuFactory(kItemConfig, MakeMenu);
    g_menusMade = 0;
    auto title = MenuTitle();
    title->cursor.position = kItemConfig;
    Press(0);
    EXPECT_EQ(title->Update(), kSceneTitle);
    EXPECT_EQ(g_menusMade, 1);
    EXPECT_TRUE(IsMenuOpen());
    title->cursor.position = kItemQuit;
    EXPECT_EQ(title->Update(), kSceneTitle);  // the menu holds the title
    // Leaving with the menu open suspends it; coming back brings it back.
    title->Leave(kSceneSelect);
    EXPECT_FALSE(IsMenuOpen());
    auto again = std::make_unique<CTitle>();
    again->Enter(kSceneSelect);
    EXPECT_TRUE(IsMenuOpen());
}

TEST_F(TitleTest, ButtonTwoMovesToQuitAndArrowsStep) {
    auto title = MenuTitle();
    title->cursor.position = 2;
    GetMenuInput()->vertical = 1;
    title->Update();
    EXPECT_EQ(title->cursor.position, 3);
    GetMenuInput()->vertical = -1;
    title->cursor.position = 0;
    title->Update();
    EXPECT_EQ(title->cursor.position, kItemQuit);  // wraps
    Release();
    title->cursor.position = 4;
    Press(1);
    EXPECT_EQ(title->Update(), kSceneTitle);
    EXPECT_EQ(title->cursor.position, kItemQuit);
}

TEST_F(TitleTest, MenuRequestsBecomeModesAndScenes) {
    struct Case {
        int32_t request, requestMode, scene, mode, replay, storedMode;
    };
    // clang-format off
    const Case cases[] = {
        {kSceneSelectServer, 0, kSceneSelectServer, kModeNetworkHost, kReplayRecord, kModeVersus},
        {kSceneSelectClient, 0, kSceneSelectClient, kModeNetworkClient, kReplayRecord, kModeVersus},
        {kSceneLoadingWatch, 0, kSceneLoadingWatch, kModeSpectator, kReplayPlayBack, kModeVersus},
        // A replay plays in the kind of mode it was recorded in.
        {kSceneLoading, kModeVersus, kSceneLoading, kModeVersus, kReplayPlayBack, kModeArcade},
        {kSceneLoading, kModeVersus, kSceneLoading, kModeStory, kReplayPlayBack, kModeStory},
        {kSceneLoading, kModeVersus, kSceneLoading, kModeStoryBattle, kReplayPlayBack, kModeStoryBattle},
        // A records battle: the records screen has set the mode.
        {kSceneLoading, kModeStoryBattle, kSceneLoading, kModePractice, kReplayNone, kModeVersus},
    };
    // clang-format on
    for (const Case& c : cases) {
        SetGameMode(kModePractice, kReplayNone);
        ASSERT_TRUE(shelltest::WaitForLoaderIdle());
        GetReplayRecorder()->BeginRecording(1, c.storedMode);  // the loaded replay's header
        auto title = MenuTitle();
        g_sceneRequest = c.request;
        g_sceneRequestMode = c.requestMode;
        EXPECT_EQ(title->Update(), c.scene) << c.request;
        EXPECT_EQ(GetGameMode(), c.mode) << c.request;
        EXPECT_EQ(GetReplayState(), c.replay) << c.request;
        title->Leave(c.scene);
        EXPECT_EQ(g_sceneRequest, kNoSceneRequest);  // taken
        ASSERT_TRUE(shelltest::WaitForLoaderIdle());
    }
}

TEST_F(TitleTest, ARequestForTheTitleClosesTheTopMenu) {
    auto title = MenuTitle();
    OpenMenu(new shelltest::StayingMenu());
    g_sceneRequest = kSceneTitle;
    EXPECT_EQ(title->Update(), kSceneTitle);
    EXPECT_EQ(GetMenuCount(), 0u);
    EXPECT_EQ(g_sceneRequest, kNoSceneRequest);
}

TEST_F(TitleTest, AfterTheEndingTheEndMenuComesWithinThreeHundredUpdates) {
    SetTitleEndMenuFactory(MakeMenu);
    g_menusMade = 0;
    CTitle title;
    title.Enter(kSceneEnding);
    EXPECT_EQ(title.state, kTitleWaiting);
    for (int i = 0; i < 300; ++i) EXPECT_EQ(title.Update(), kSceneTitle);
    EXPECT_EQ(g_menusMade, 0);
    EXPECT_EQ(title.Update(), kSceneTitle);
    EXPECT_EQ(g_menusMade, 1);
    EXPECT_EQ(title.afterEnding, 0);

    CloseMenus();
    CTitle pressed;
    pressed.Enter(kSceneEnding);
    SetKeyState(1, 1);  // Escape
    pressed.Update();
    EXPECT_EQ(g_menusMade, 2);
}

class GatedJobs {
public:
    static void Work(int32_t) { gate.Wait(); }
    static shelltest::Gate gate;
};
shelltest::Gate GatedJobs::gate;

TEST(LogoScenes, TheLogoWaitsForLoaderJobOneAndAtLeast180Updates) {
    fixtures::TempDir dir(true);
    SetLoaderJobWork(GatedJobs::Work);
    GatedJobs::gate.Reset();
    ASSERT_TRUE(StartLoaderJob(1));
    CLogo logo;
    for (int i = 0; i < 250; ++i) ASSERT_EQ(logo.Update(), kSceneLogo) << i;
    GatedJobs::gate.Open();
    ASSERT_TRUE(shelltest::WaitForLoaderIdle());
    EXPECT_EQ(logo.Update(), kSceneTitle);

    CLogo quick;  // the job long done
    for (int i = 1; i < CLogo::kMinimumUpdates; ++i) ASSERT_EQ(quick.Update(), kSceneLogo) << i;
    EXPECT_EQ(quick.Update(), kSceneTitle);
    SetLoaderJobWork(nullptr);
}

TEST(LogoScenes, LoadingStartsJobThreeAndGoesToBattleOnceItEnds) {
    fixtures::TempDir dir(true);
    static int32_t started = 0;
    SetLoaderJobWork([](int32_t job) {
        started = job;
        GatedJobs::gate.Wait();
    });
    GatedJobs::gate.Reset();
    CLoading loading;
    EXPECT_EQ(GetLoaderJob(), 3);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(loading.Update(), kSceneLoading);
    GatedJobs::gate.Open();
    ASSERT_TRUE(shelltest::WaitForLoaderIdle());
    EXPECT_EQ(started, 3);
    EXPECT_EQ(loading.Update(), kSceneBattle);
    SetLoaderJobWork(nullptr);
}

// A match whose fighters came without their frames (their pattern files
// missing) cannot start: the loading scene goes where a finished match goes,
// with a notice on the screen, and unloads it. A whole match goes on.
class LoadingCheck : public ModeMatch<CBattleManager> {
protected:
    void SetUp() override {
        ModeMatch::SetUp();
        SetLoaderJobWork([](int32_t job) { jobs.push_back(job); });
        InitInputs();
        LoadMenuResources(GetMenuInput());
        hud_ = std::make_unique<CInfoManager>();
    }
    void TearDown() override {
        CloseMenus();
        ReleaseMenuResources();
        shelltest::WaitForLoaderIdle();
        SetLoaderJobWork(nullptr);
        hud_.reset();
        ModeMatch::TearDown();
    }
    inline static std::vector<int32_t> jobs;
    std::unique_ptr<CInfoManager> hud_;
};

TEST_F(LoadingCheck, AMatchThatCannotStartGoesBackWithANotice) {
    const struct {
        int32_t mode, replay, scene;
    } cases[] = {
        {kModeVersusComputer, kReplayRecord, kSceneSelect},
        {kModeStory, kReplayRecord, kSceneSelectScenario},
        {kModeArcade, kReplayNone, kSceneSelectScenario},
        {kModeVersus, kReplayPlayBack, kSceneTitle},
    };
    for (const auto& c : cases) {
        SetGameMode(c.mode, c.replay);
        ASSERT_TRUE(shelltest::WaitForLoaderIdle());
        jobs.clear();
        CLoading loading;
        ASSERT_TRUE(shelltest::WaitForLoaderIdle());
        EXPECT_EQ(loading.Update(), c.scene) << c.mode;
        ASSERT_TRUE(shelltest::WaitForLoaderIdle());
        EXPECT_EQ(jobs, (std::vector<int32_t>{3, 5})) << c.mode;
        EXPECT_TRUE(IsDialogShown()) << c.mode;
        EXPECT_EQ(GetDialogText(), platform::Utf8ToCp932(kMatchCannotStartText));
        CloseMenus();
    }
    // A network match that cannot start ends the session on the title
    // rather than going on to a battle scene with nothing loaded.
    SetGameMode(kModeNetworkHost, kReplayRecord);
    for (int32_t id : {kSceneLoadingServer, kSceneLoadingClient}) {
        ASSERT_TRUE(shelltest::WaitForLoaderIdle());
        jobs.clear();
        std::unique_ptr<IScene> loading(CreateNetworkScene(id));
        ASSERT_TRUE(shelltest::WaitForLoaderIdle());
        EXPECT_EQ(loading->Update(), kSceneTitle) << id;
        ASSERT_TRUE(shelltest::WaitForLoaderIdle());
        EXPECT_EQ(jobs, (std::vector<int32_t>{3, 5})) << id;
        EXPECT_EQ(GetDialogText(), platform::Utf8ToCp932(kMatchCannotStartText)) << id;
        CloseMenus();
    }
    F(0).ownPatternsRead = F(1).ownPatternsRead = true;
    jobs.clear();
    {
        std::unique_ptr<IScene> loading(CreateNetworkScene(kSceneLoadingServer));
        ASSERT_TRUE(shelltest::WaitForLoaderIdle());
        EXPECT_EQ(loading->Update(), kSceneBattleServer);
    }
    EXPECT_EQ(jobs, std::vector<int32_t>{3});
    SetGameMode(kModeVersusComputer, kReplayRecord);
    ASSERT_TRUE(shelltest::WaitForLoaderIdle());
    jobs.clear();
    {
        CLoading loading;
        ASSERT_TRUE(shelltest::WaitForLoaderIdle());
        EXPECT_EQ(loading.Update(), kSceneBattle);
    }
    EXPECT_EQ(jobs, std::vector<int32_t>{3});
    EXPECT_EQ(GetMenuCount(), 0u);
}

}  // namespace
