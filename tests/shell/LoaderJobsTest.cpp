#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/App.h"
#include "shell/GameState.h"
#include "shell/Input.h"
#include "shell/LogoScenes.h"
#include "shell/Menu.h"
#include "shell/Scenes.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

using shelltest::Gate;
using shelltest::WaitForLoaderIdle;

Gate g_gates[6];
std::atomic<int> g_runs[6];
std::atomic<int> g_seenNumber[6];

void GatedWork(int32_t job) {
    g_seenNumber[job] = GetLoaderJob();
    g_runs[job]++;
    g_gates[job].Wait();
}

class LoaderJobs : public ::testing::Test {
protected:
    void SetUp() override {
        for (int j = 0; j < 6; ++j) {
            g_gates[j].Reset();
            g_runs[j] = 0;
            g_seenNumber[j] = -1;
        }
        ClearLoaderJobFailure();
        SetLoaderJobWork(GatedWork);
    }
    void TearDown() override {
        for (Gate& g : g_gates) g.Open();
        JoinLoaderThread();
        SetLoaderJobWork(nullptr);
        ClearLoaderJobFailure();
    }
};

TEST_F(LoaderJobs, ASecondJobWaitsForTheFirstThreadToEnd) {
    ASSERT_TRUE(StartLoaderJob(1));
    EXPECT_EQ(GetLoaderJob(), 1);

    std::atomic<bool> returned{false};
    std::thread starter([&] {
        EXPECT_TRUE(StartLoaderJob(2));
        returned = true;
    });
    // Job 1 is held: the start of job 2 must still be waiting.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(returned);
    EXPECT_EQ(GetLoaderJob(), 1);
    EXPECT_EQ(g_runs[2], 0);

    g_gates[1].Open();
    starter.join();
    EXPECT_TRUE(returned);
    EXPECT_EQ(g_runs[1], 1);
    EXPECT_EQ(GetLoaderJob(), 2);  // job 2 is held at its gate

    g_gates[2].Open();
    ASSERT_TRUE(WaitForLoaderIdle());
    EXPECT_EQ(g_runs[2], 1);
    EXPECT_EQ(g_seenNumber[1], 1);
    EXPECT_EQ(g_seenNumber[2], 2);
}

// Starts from several threads at once (game loop, scene build, scene
// deletion): every job runs once, under its own number.
TEST_F(LoaderJobs, ConcurrentStartsRunEachJobOnceUnderItsOwnNumber) {
    for (Gate& g : g_gates) g.Open();
    for (int round = 0; round < 20; ++round) {
        for (int j = 0; j < 6; ++j) g_runs[j] = 0;
        std::vector<std::thread> starters;
        for (int job = 2; job <= 5; ++job)
            starters.emplace_back([job] { EXPECT_TRUE(StartLoaderJob(job)); });
        for (std::thread& t : starters) t.join();
        ASSERT_TRUE(WaitForLoaderIdle());
        JoinLoaderThread();
        for (int job = 2; job <= 5; ++job) {
            EXPECT_EQ(g_runs[job], 1) << "round " << round << " job " << job;
            EXPECT_EQ(g_seenNumber[job], job) << "round " << round;
        }
    }
}

TEST_F(LoaderJobs, NumbersOutsideTheJobsStartNothing) {
    for (int32_t job : {0, 6, -1}) {
        EXPECT_FALSE(StartLoaderJob(job)) << job;
        EXPECT_EQ(GetLoaderJob(), 0);
        EXPECT_FALSE(IsLoaderThreadRunning());
    }
}

// A job that throws still ends: the number returns to 0, the failure is
// kept for whoever waited, and the game stops instead of entering a
// half-made battle.
TEST_F(LoaderJobs, AFailingJobEndsWithAnError) {
    struct Case {
        int32_t job;
        LoaderJobWork work;
        const char* error;
    };
    const Case cases[] = {
        {3, [](int32_t) { throw std::runtime_error("stage file damaged"); }, "stage file damaged"},
        {4, [](int32_t) { throw 0; }, "fatal error"},  // FatalError's int
        {5, [](int32_t) { throw 1.5; }, "unknown error"},
    };
    for (const Case& c : cases) {
        ClearLoaderJobFailure();
        SetLoaderJobWork(c.work);
        ASSERT_TRUE(StartLoaderJob(c.job));
        // The join raises the job to normal priority and waits for its end,
        // as shut-down does: job 5 runs at idle priority, which beside busy
        // processes gets well under a hundredth of a core, so waiting for
        // its end on the clock failed on a loaded machine.
        JoinLoaderThread();
        EXPECT_EQ(GetLoaderJob(), 0) << c.job;
        EXPECT_EQ(GetFailedLoaderJob(), c.job);
        EXPECT_EQ(GetLoaderJobError(), c.error);
        EXPECT_FALSE(g_app.IsRunning());
    }
    // The next job runs normally.
    ClearLoaderJobFailure();
    SetLoaderJobWork(GatedWork);
    g_gates[2].Open();
    ASSERT_TRUE(StartLoaderJob(2));
    ASSERT_TRUE(WaitForLoaderIdle());
    EXPECT_EQ(g_runs[2], 1);
    EXPECT_EQ(GetFailedLoaderJob(), 0);
}

// Shut-down lets a running job finish before it saves anything.
TEST_F(LoaderJobs, ShutdownJoinsTheRunningJobFirst) {
    fixtures::TempDir dir(true);  // the shut-down saves the configuration and scores there
    ASSERT_TRUE(StartLoaderJob(3));
    std::atomic<bool> done{false};
    std::thread shutdown([&] {
        ShutdownGameData();
        done = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(done);
    EXPECT_EQ(GetLoaderJob(), 3);
    g_gates[3].Open();
    shutdown.join();
    EXPECT_TRUE(done);
    EXPECT_EQ(GetLoaderJob(), 0);
    EXPECT_FALSE(IsLoaderThreadRunning());
}

// The start-up's game data loads on loader job 1 while the logo shows:
// until the job ends the per-turn menu step leaves the menus alone, the
// logo stays past its minimum, and any other scene's creation waits.
class StartupData : public LoaderJobs {
protected:
    void SetUp() override {
        LoaderJobs::SetUp();
        SetSceneStandIn(kSceneSelect, [] { return static_cast<IScene*>(new StandIn); });
    }
    void TearDown() override {
        LoaderJobs::TearDown();
        ShutdownGameData();  // back to no start-up
        SetSceneStandIn(kSceneSelect, nullptr);
    }
    static int LogoTurns(IScene& logo) {
        int turns = 0;
        while (turns < CLogo::kMinimumUpdates + 10 && logo.Update() == kSceneLogo) ++turns;
        return turns;
    }
    struct StandIn : IScene {
        int32_t Update() override { return kSceneSelect; }
        bool Draw() override { return true; }
    };
    fixtures::TempDir dir_{true};
};

TEST_F(StartupData, MenusLogoAndScenesWaitForLoaderJobOne) {
    StartGameData();
    EXPECT_FALSE(IsGameDataReady());
    ASSERT_TRUE(StartLoaderJob(1));  // held at its gate

    const float angle = GetMenuGearAngle();
    UpdateInputsAndMenus();
    EXPECT_EQ(GetMenuGearAngle(), angle);
    auto created = std::async(std::launch::async, [] { return CreateShellScene(kSceneSelect); });
    EXPECT_EQ(created.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
    std::unique_ptr<IScene> logo(CreateShellScene(kSceneLogo));  // never waits
    EXPECT_NE(dynamic_cast<CLogo*>(logo.get()), nullptr);
    EXPECT_EQ(LogoTurns(*logo), CLogo::kMinimumUpdates + 10);

    g_gates[1].Open();
    ASSERT_TRUE(WaitForLoaderIdle());
    EXPECT_TRUE(IsGameDataReady());
    std::unique_ptr<IScene> scene(created.get());
    EXPECT_NE(dynamic_cast<StandIn*>(scene.get()), nullptr);
    UpdateInputsAndMenus();
    EXPECT_NE(GetMenuGearAngle(), angle);
    EXPECT_EQ(logo->Update(), kSceneTitle);
}

// The data state alone holds the logo, whatever the loader shows.
TEST_F(StartupData, TheLogoWaitsForTheDataItself) {
    StartGameData();
    CLogo logo;
    EXPECT_EQ(LogoTurns(logo), CLogo::kMinimumUpdates + 10);
    EndGameDataLoad(true);
    EXPECT_EQ(logo.Update(), kSceneTitle);
}

// A failed load releases the waiters with nothing to build on.
TEST_F(StartupData, AFailedLoadCreatesNoScene) {
    StartGameData();
    SetLoaderJobWork([](int32_t) { throw std::runtime_error("menu pictures damaged"); });
    auto created = std::async(std::launch::async, [] { return CreateShellScene(kSceneSelect); });
    ASSERT_TRUE(StartLoaderJob(1));
    EXPECT_EQ(created.get(), nullptr);
    ASSERT_TRUE(WaitForLoaderIdle());
    EXPECT_FALSE(IsGameDataReady());
    EXPECT_FALSE(WaitForGameData());
    EXPECT_EQ(GetFailedLoaderJob(), 1);
    EXPECT_FALSE(g_app.IsRunning());
}

}  // namespace
