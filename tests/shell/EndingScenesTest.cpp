// The ending after a cleared story: the fighter's ending scenario records
// the story once, the staff roll starts when the scenario asks for it and
// lets the waiting scenario go on at its notify, Escape does nothing until
// the scenario has finished, and the scene returns to the title when the
// staff roll ends. The opening plays until its end or button 1.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "battle/StoryRunner.h"
#include "common/LoaderJobs.h"
#include "engine/FileAccess.h"
#include "platform/Threads.h"
#include "scenario/ScenarioSeam.h"
#include "scenario/ScenarioStoryRunner.h"
#include "shell/BattleSetup.h"
#include "shell/EndingScenes.h"
#include "shell/GameState.h"
#include "shell/Input.h"
#include "shell/Menu.h"
#include "shell/Scenes.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

constexpr int32_t kElvask = 15;
constexpr uint8_t kEscapeKey = 1;

uint32_t g_now = 1;
uint32_t FakeClock() { return g_now; }

int g_progressCalls = 0;

class EndingTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_useConvertedResources = false;
        SetLoaderJobWork([](int32_t) {});
        InitInputs();
        LoadMenuResources(GetMenuInput());
        g_sceneRequest = kNoSceneRequest;
        SetGameMode(kModeStory, kReplayNone);
        ASSERT_TRUE(shelltest::WaitForLoaderIdle());
        savedSeam_ = g_scenarioShellSeam;
        g_progressCalls = 0;
        g_scenarioShellSeam.setStoryProgress = [](int32_t, int32_t) { ++g_progressCalls; };
        savedRunner_ = g_storyRunner;
        GetBattleSetup()->players[0].character = kElvask;
        g_now = 1;
        // The ending: a page waiting for button 1, the staff roll, a page
        // waiting for the staff roll's notify, the end.
        fixtures::WriteText(dir_.File("data/scenario/elvask/ed.txt"),
                            "Label:Start\nFirst page.@\nStaffRoll:\nNext:0\n"
                            "Until the roll says so.@\nEnd:\n");
        // 120 beats a minute: notify at 2 s, the end at 4 s.
        fixtures::WriteText(dir_.File("data/scene/staffroll/staffroll_elvask.txt"),
                            "bpm:0,120\nrect:1,8,8,0,0,1\nalpha:1,0,1,255,0\nnotify:4\nend:8\n");
    }
    void TearDown() override {
        g_storyRunner = savedRunner_;
        g_scenarioShellSeam = savedSeam_;
        CloseMenus();
        ReleaseMenuResources();
        shelltest::WaitForLoaderIdle();
        SetLoaderJobWork(nullptr);
        SetKeyState(kEscapeKey, 0);
    }
    // The story runner as the story battle leaves it, and the ending entered.
    std::unique_ptr<CEnding> Enter(int32_t loaderWaitMs = kLoaderWaitMs) {
        runner_.Start(kElvask, GetKeyboardInput(), 1);
        g_storyRunner = &runner_;
        auto ending = std::make_unique<CEnding>();
        ending->loaderWaitMs = loaderWaitMs;
        ending->Enter(kSceneBattle);
        ending->staffRoll.SetClock(FakeClock);
        return ending;
    }
    // One update with the keyboard's button 1 pressed or not, and Escape.
    int32_t Step(CEnding& ending, bool confirm, bool escape = false) {
        GetKeyboardInput()->buttons[0] = confirm ? 1 : 0;
        SetKeyState(kEscapeKey, escape ? 1 : 0);
        const int32_t next = ending.Update();
        GetKeyboardInput()->buttons[0] = 0;
        SetKeyState(kEscapeKey, 0);
        return next;
    }

    fixtures::TempDir dir_{true};
    shelltest::InstalledShell shell_;
    ScenarioStoryRunner runner_;
    StoryRunner* savedRunner_ = nullptr;
    ScenarioShellSeam savedSeam_;
};

TEST_F(EndingTest, TheStaffRollPathNamesPlayerOnesFighter) {
    EXPECT_EQ(CEnding::StaffRollPath(kElvask), "data/scene/staffroll/staffroll_elvask.txt");
    EXPECT_TRUE(HasShellScene(kSceneEnding));
    EXPECT_TRUE(HasShellScene(kSceneOpening));
}

TEST_F(EndingTest, ScenarioThenStaffRollThenTheTitle) {
    std::unique_ptr<CEnding> ending = Enter();
    EXPECT_EQ(g_progressCalls, 1);  // the cleared story, recorded on entering
    // Escape while the scenario runs does nothing.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Step(*ending, false, i == 2), kSceneEnding);
    EXPECT_EQ(runner_.Scenario().ShownText(), "First page.");
    EXPECT_FALSE(ending->staffRollRunning);
    EXPECT_EQ(Step(*ending, true), kSceneEnding);  // the page goes; the roll starts
    EXPECT_TRUE(ending->staffRollRunning);
    // The second page waits for the roll, not for button 1 or Escape.
    for (int i = 0; i < 10; ++i) {
        g_now += 100;
        EXPECT_EQ(Step(*ending, true, i == 5), kSceneEnding);
        EXPECT_TRUE(ending->scenarioRunning);
    }
    EXPECT_EQ(runner_.Scenario().ShownText(), "First page.<br>Until the roll says so.");
    // Past the notify the scenario goes on and ends; the roll keeps going.
    for (int i = 0; i < 20 && ending->scenarioRunning; ++i) {
        g_now += 100;
        EXPECT_EQ(Step(*ending, false), kSceneEnding);
    }
    EXPECT_FALSE(ending->scenarioRunning);
    EXPECT_TRUE(ending->staffRollRunning);
    // Until the roll's end the scene stays; then the title.
    int32_t next = kSceneEnding;
    for (int i = 0; i < 100 && next == kSceneEnding; ++i) {
        g_now += 100;
        next = Step(*ending, false);
    }
    EXPECT_EQ(next, kSceneTitle);
    EXPECT_EQ(g_progressCalls, 1);
}

// The ending waits for the battle's unload job, but one that never ends
// holds it only for the wait's limit.
std::atomic<bool> g_unloadHeld{false};

TEST_F(EndingTest, AnUnloadThatNeverEndsHoldsTheEndingOnlyForTheLimit) {
    g_unloadHeld = true;
    struct Release {
        ~Release() { g_unloadHeld = false; }  // whatever the test's end
    } release;
    SetLoaderJobWork([](int32_t) {
        while (g_unloadHeld) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    ASSERT_TRUE(StartLoaderJob(5));
    const uint32_t start = platform::GetTickMs();
    std::unique_ptr<CEnding> ending = Enter(100);
    EXPECT_GE(platform::GetTickMs() - start, 100u);
    EXPECT_EQ(GetLoaderJob(), 5);  // still running
    // The ending went on: the story recorded, its first page shown.
    EXPECT_EQ(g_progressCalls, 1);
    EXPECT_TRUE(ending->scenarioRunning);
    EXPECT_EQ(Step(*ending, false), kSceneEnding);
    EXPECT_EQ(runner_.Scenario().ShownText(), "First page.");
}

TEST_F(EndingTest, EscapeLeavesTheStaffRollOnceTheScenarioHasEnded) {
    std::unique_ptr<CEnding> ending = Enter();
    for (int i = 0; i < 5; ++i) Step(*ending, false);
    Step(*ending, true);
    for (int i = 0; i < 40 && ending->scenarioRunning; ++i) {
        g_now += 100;
        Step(*ending, false);
    }
    ASSERT_FALSE(ending->scenarioRunning);
    ASSERT_TRUE(ending->staffRollRunning);
    EXPECT_EQ(Step(*ending, false, true), kSceneTitle);
}

// An ending whose scenario never starts the staff roll goes to the title when
// the scenario ends, instead of waiting on its last picture for Escape.
TEST_F(EndingTest, AnEndingWithoutAStaffRollEndsWithItsScenario) {
    fixtures::WriteText(dir_.File("data/scenario/elvask/ed.txt"), "Label:Start\nThe end.@\nEnd:\n");
    std::unique_ptr<CEnding> ending = Enter();
    EXPECT_EQ(Step(*ending, false), kSceneEnding);
    int32_t next = Step(*ending, true);
    for (int i = 0; i < 10 && next == kSceneEnding; ++i) next = Step(*ending, false);
    EXPECT_EQ(next, kSceneTitle);
    EXPECT_FALSE(ending->staffRollStarted);
}

// A page in auto mode with no countdown and no staff roll to move it on
// waits for nothing: button 1 leaves it, and the ending goes on to the title.
TEST_F(EndingTest, APageWaitingForNothingIsLeftWithButtonOne) {
    fixtures::WriteText(dir_.File("data/scenario/elvask/ed.txt"),
                        "Label:Start\nNext:0\nThe end.@\nEnd:\n");
    std::unique_ptr<CEnding> ending = Enter();
    for (int i = 0; i < 30; ++i) ASSERT_EQ(Step(*ending, false, i % 10 == 0), kSceneEnding);
    EXPECT_EQ(runner_.Scenario().ShownText(), "The end.");
    int32_t next = Step(*ending, true);
    for (int i = 0; i < 40 && next == kSceneEnding; ++i) next = Step(*ending, false);
    EXPECT_EQ(next, kSceneTitle);
}

// A menu open over the ending keeps it; a scene request from the menu goes
// to the title.
TEST_F(EndingTest, AnOpenMenuHoldsTheEndingUntilItRequestsAScene) {
    std::unique_ptr<CEnding> ending = Enter();
    OpenMenu(shelltest::MakeCountedMenu());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Step(*ending, true), kSceneEnding);
    EXPECT_EQ(runner_.Scenario().ShownText(), "");  // not a step while the menu is open
    g_sceneRequest = kSceneTitle;
    EXPECT_EQ(Step(*ending, false), kSceneTitle);
    g_sceneRequest = kNoSceneRequest;
}

TEST_F(EndingTest, TheOpeningPlaysToItsEndOrUntilButtonOne) {
    fixtures::WriteText(dir_.File("data/scene/opening/opening.txt"),
                        "bpm:0,120\nrect:1,8,8,0,0,1\nalpha:1,0,1,255,0\nend:4\n");
    for (bool skip : {false, true}) {
        COpening opening;
        opening.animation.SetClock(FakeClock);
        g_now = 1;
        EXPECT_EQ(opening.Update(), kSceneOpening);
        int32_t next = kSceneOpening;
        int updates = 1;
        while (next == kSceneOpening && updates < 100) {
            g_now += 100;
            GetMenuInput()->buttons[0] = skip && updates == 3 ? 1 : 0;
            next = opening.Update();
            ++updates;
        }
        GetMenuInput()->buttons[0] = 0;
        EXPECT_EQ(next, kSceneTitle);
        if (skip)
            EXPECT_EQ(updates, 4);
        else
            EXPECT_GT(updates, 15);  // 2 s of the script at 100 ms an update
    }
}

}  // namespace
