// The game headless from its logo to the title and on, driven by injected
// key presses the way a player would press them.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <vector>

#include "engine/App.h"
#include "engine/FrameClock.h"
#include "engine/Scene.h"
#include "engine/ShellServices.h"
#include "platform/Threads.h"
#include "shell/GameState.h"
#include "shell/Input.h"
#include "shell/Scenes.h"
#include "shell/Title.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

// Stands in for the select scenes, which do not exist yet: it ends the
// program at once.
class EndScene : public IScene {
public:
    int32_t Update() override { return kSceneEnd; }
    bool Draw() override { return true; }
};

std::mutex g_idsLock;
std::vector<int32_t> g_created;
std::atomic<App*> g_runningApp{nullptr};

IScene* RecordingCreate(int32_t id) {
    {
        std::lock_guard<std::mutex> lock(g_idsLock);
        g_created.push_back(id);
    }
    return CreateShellScene(id);
}

IScene* MakeEndScene() { return new EndScene(); }

// The player: taps keys (one turn down, one turn up) once the title shows.
struct Player {
    std::vector<InputWord> taps;
    size_t next = 0;
    int turn = 0;
    int titleTurns = 0;
};
Player g_player;

void PlayerTurn() {
    CInputManagerEx* keyboard = GetKeyboardInput();
    keyboard->external = 1;
    keyboard->injected = 0;
    App* app = g_runningApp.load();
    ++g_player.turn;
    if (app && app->ShownSceneId() == kSceneTitle) {
        // After the fade-in, the next tap every 24th turn.
        if (++g_player.titleTurns > 70 && g_player.titleTurns % 24 == 0 &&
            g_player.next < g_player.taps.size())
            keyboard->injected = g_player.taps[g_player.next++];
    }
    UpdateInputsAndMenus();
}

std::vector<int32_t> RunGame(std::vector<InputWord> taps) {
    fixtures::TempDir dir(true);
    shelltest::InstalledShell shell;
    g_shellServices.createScene = RecordingCreate;
    g_shellServices.updateInputsAndMenus = PlayerTurn;
    SetSceneStandIn(kSceneSelect, MakeEndScene);
    SetSceneStandIn(kSceneSelectScenario, MakeEndScene);
    g_created.clear();
    g_player = Player();
    g_player.taps = std::move(taps);
    {
        FrameClock fastClock(2);
        App app;
        app.SetFrameClock(&fastClock);
        AppParams params;
        params.graphicsOn = params.soundOn = 0;
        params.sceneManager = new CSceneManager();
        params.fade = new CFade();
        g_runningApp = &app;
        EXPECT_TRUE(app.Init(params));
        for (int i = 0; i < 10000 && app.IsRunning(); ++i) platform::SleepMs(2);
        EXPECT_FALSE(app.IsRunning()) << "still running after " << g_player.turn << " turns";
        g_runningApp = nullptr;
        app.Shutdown();
    }
    GetKeyboardInput()->external = 0;
    SetSceneStandIn(kSceneSelect, nullptr);
    SetSceneStandIn(kSceneSelectScenario, nullptr);
    std::lock_guard<std::mutex> lock(g_idsLock);
    return g_created;
}

constexpr InputWord kConfirm = InputButtonBit(0), kCancel = InputButtonBit(1);

// The runs choose a game mode; later tests get the one there was before.
class TitleRun : public ::testing::Test {
protected:
    void TearDown() override {
        shelltest::InstalledShell shell;
        SetLoaderJobWork([](int32_t) {});
        SetGameMode(savedMode_, savedReplayState_);
        shelltest::WaitForLoaderIdle();
        SetLoaderJobWork(nullptr);
    }
    const int32_t savedMode_ = GetGameMode();
    const int32_t savedReplayState_ = GetReplayState();
};

TEST_F(TitleRun, LogoThenTitleThenPracticeChosenWithTheArrows) {
    // Skip the intro, five steps down to practice, confirm.
    std::vector<int32_t> ids =
        RunGame({kConfirm, kInputDown, kInputDown, kInputDown, kInputDown, kInputDown, kConfirm});
    EXPECT_EQ(ids, (std::vector<int32_t>{kSceneLogo, kSceneTitle, kSceneSelect}));
    EXPECT_EQ(GetGameMode(), kModePractice);
    EXPECT_EQ(GetReplayState(), kReplayNone);
}

TEST_F(TitleRun, CancelMovesToQuitAndConfirmEndsTheGame) {
    std::vector<int32_t> ids = RunGame({kConfirm, kInputUp, kCancel, kConfirm});
    EXPECT_EQ(ids, (std::vector<int32_t>{kSceneLogo, kSceneTitle}));
}

TEST_F(TitleRun, TheCursorStartsAtTheLastModeAndStoryGoesToTheScenarioSelect) {
    {
        shelltest::InstalledShell shell;
        SetLoaderJobWork([](int32_t) {});
        SetGameMode(kModeArcade, kReplayNone);
        ASSERT_TRUE(shelltest::WaitForLoaderIdle());
        SetLoaderJobWork(nullptr);
    }
    // From arcade one step up is story.
    std::vector<int32_t> ids = RunGame({kConfirm, kInputUp, kConfirm});
    EXPECT_EQ(ids, (std::vector<int32_t>{kSceneLogo, kSceneTitle, kSceneSelectScenario}));
    EXPECT_EQ(GetGameMode(), kModeStory);
    EXPECT_EQ(GetReplayState(), kReplayRecord);
}

}  // namespace
