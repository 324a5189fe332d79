#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/App.h"
#include "shell/GameState.h"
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
        ASSERT_TRUE(WaitForLoaderIdle()) << c.job;
        JoinLoaderThread();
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

}  // namespace
