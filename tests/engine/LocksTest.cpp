#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "engine/CriticalSection.h"

namespace {

TEST(CriticalSection, RecursiveForOwnerTryFailsForOthers) {
    CCriticalSection cs;
    cs.Enter();
    EXPECT_TRUE(cs.TryEnter());  // re-entry by the holder
    bool otherGot = true;
    std::thread([&] { otherGot = cs.TryEnter(); }).join();
    EXPECT_FALSE(otherGot);
    cs.Leave();
    cs.Leave();
    std::thread([&] {
        otherGot = cs.TryEnter();
        if (otherGot) cs.Leave();
    }).join();
    EXPECT_TRUE(otherGot);
}

TEST(CriticalSection, KnowsItsHolderThroughEveryEntry) {
    CCriticalSection cs;
    EXPECT_FALSE(cs.HeldByCaller());
    cs.Enter();
    ASSERT_TRUE(cs.TryEnter());
    bool otherHolds = true;
    std::thread([&] { otherHolds = cs.HeldByCaller(); }).join();
    EXPECT_FALSE(otherHolds);
    cs.Leave();
    EXPECT_TRUE(cs.HeldByCaller());  // still entered once
    cs.Leave();
    EXPECT_FALSE(cs.HeldByCaller());
}

// A guard over a section its thread never entered would release another
// thread's lock (or none): the build with assertions stops there, the
// release build says so and leaves the lock alone.
TEST(CriticalSectionDeathTest, AGuardOverASectionNotEnteredIsCaught) {
#ifdef NDEBUG
    CCriticalSection cs;
    std::atomic<bool> entered{false}, done{false};
    std::thread holder([&] {
        cs.Enter();
        entered = true;
        while (!done) std::this_thread::yield();
        cs.Leave();
    });
    while (!entered) std::this_thread::yield();
    { ScopedLock guard(&cs); }
    EXPECT_FALSE(cs.TryEnter());  // the holder's lock was not released
    done = true;
    holder.join();
#else
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_DEATH(
        {
            CCriticalSection cs;
            ScopedLock guard(&cs);
        },
        "lock misuse");
#endif
}

TEST(ScopedLock, ReleasesWhenAnExceptionPasses) {
    CCriticalSection cs;
    auto locked = [&] {
        cs.Enter();
        ScopedLock guard(&cs);
        throw std::runtime_error("fail");
    };
    EXPECT_THROW(locked(), std::runtime_error);
    bool got = false;
    std::thread([&] {
        got = cs.TryEnter();
        if (got) cs.Leave();
    }).join();
    EXPECT_TRUE(got);
}

std::atomic<int> g_phase{0};

uint32_t WaitForRelease(void*) {
    while (g_phase.load() == 0) std::this_thread::yield();
    return 7;
}

uint32_t ReturnAtOnce(void* p) {
    static_cast<std::atomic<int>*>(p)->store(1);
    return 0;
}

TEST(ThreadHandle, JoinAndIsRunningRules) {
    ThreadHandle empty;
    EXPECT_FALSE(empty.IsRunning());
    empty.Join();  // nothing held: nothing happens
    empty.Join();

    std::atomic<int> done{0};
    ThreadHandle t;
    ASSERT_TRUE(t.Start(ReturnAtOnce, &done));
    while (t.IsRunning()) std::this_thread::yield();
    EXPECT_EQ(done.load(), 1);
    EXPECT_FALSE(t.IsRunning());  // returned, not yet joined
    t.Join();
    t.Join();  // second join finds no thread
    EXPECT_FALSE(t.HasThread());
}

TEST(ThreadHandle, StartWaitsForTheThreadStillHeld) {
    g_phase = 0;
    ThreadHandle t;
    ASSERT_TRUE(t.Start(WaitForRelease, nullptr));
    EXPECT_TRUE(t.IsRunning());
    std::atomic<bool> restarted{false};
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(restarted.load());  // still blocked joining the first thread
        g_phase = 1;
    });
    std::atomic<int> second{0};
    ASSERT_TRUE(t.Start(ReturnAtOnce, &second));
    restarted = true;
    releaser.join();
    t.Join();
    EXPECT_EQ(second.load(), 1);
}

}  // namespace
