#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/FrameClock.h"
#include "platform/Threads.h"

namespace {

// Counts the waits that return without blocking for (most of) a period.
int CountImmediateWaits(FrameClock& clock, FrameClock::TickEvent e, int turns, uint32_t workMs) {
    int immediate = 0;
    for (int i = 0; i < turns; ++i) {
        platform::SleepMs(workMs);
        uint32_t before = platform::GetTickMs();
        clock.WaitTick(e);
        if (platform::GetTickMs() - before < 5) ++immediate;
    }
    return immediate;
}

TEST(FrameClock, TicksPaceTheWaiter) {
    FrameClock clock(20);
    ASSERT_TRUE(clock.Start());
    FrameClock::TickEvent e = clock.Register();
    clock.WaitTick(e);  // align with the clock
    uint32_t start = platform::GetTickMs();
    for (int i = 0; i < 10; ++i) {
        platform::SleepMs(5);
        clock.WaitTick(e);
    }
    uint32_t elapsed = platform::GetTickMs() - start;
    // Ten turns of 5 ms work take ten periods, not ten times the work.
    EXPECT_GE(elapsed, 9u * 20u);
    EXPECT_LE(elapsed, 20u * 20u);
}

TEST(FrameClock, AnOverrunCatchesUpByOneTickOnly) {
    // A long period keeps the timings clear of scheduling delays.
    FrameClock clock(200);
    ASSERT_TRUE(clock.Start());
    FrameClock::TickEvent e = clock.Register();
    clock.WaitTick(e);
    platform::SleepMs(650);  // three ticks missed, the next one 150 ms away
    uint32_t before = platform::GetTickMs();
    clock.WaitTick(e);  // the one pending tick: no wait
    EXPECT_LT(platform::GetTickMs() - before, 75u);
    // The other missed ticks are lost: each later wait ends on a tick of its
    // own, so three more span two whole periods (400 ms; a late wake-up on a
    // busy machine only lengthens them). Kept ticks would end two of them at
    // once and the three within about 150 ms.
    before = platform::GetTickMs();
    for (int i = 0; i < 3; ++i) clock.WaitTick(e);
    EXPECT_GE(platform::GetTickMs() - before, 300u);
}

TEST(FrameClock, AWaiterSlowerThanThePeriodNeverWaits) {
    FrameClock clock(40);
    ASSERT_TRUE(clock.Start());
    FrameClock::TickEvent e = clock.Register();
    clock.WaitTick(e);
    EXPECT_GE(CountImmediateWaits(clock, e, 4, 60), 3);
}

// Lets a test hold the registration lock as a descheduled holder would.
class HeldClock : public FrameClock {
public:
    using FrameClock::FrameClock;
    CCriticalSection& Lock() { return lock_; }
};

TEST(FrameClock, ABusyLockNeitherSkipsTicksNorStopsTheClock) {
    HeldClock clock(2);
    ASSERT_TRUE(clock.Start());
    FrameClock::TickEvent e = clock.Register();
    std::atomic<bool> held{false};
    std::atomic<bool> release{false};
    std::thread holder([&] {
        clock.Lock().Enter();
        held = true;
        while (!release) platform::SleepMs(1);
        clock.Lock().Leave();
    });
    while (!held) platform::SleepMs(1);
    // Each wait ends on its own tick: at most one was pending beforehand.
    const int turns = 20;
    uint64_t before = clock.Ticks();
    for (int i = 0; i < turns; ++i) clock.WaitTick(e);
    uint64_t elapsed = clock.Ticks() - before;
    release = true;
    holder.join();
    EXPECT_GE(elapsed, static_cast<uint64_t>(turns - 1));
    EXPECT_EQ(clock.Unregister(e), 1);
}

TEST(FrameClock, UnknownAndUnregisteredEventsReturnAtOnce) {
    FrameClock clock(1000);
    platform::Event stranger;
    uint32_t before = platform::GetTickMs();
    clock.WaitTick(&stranger);
    EXPECT_EQ(clock.Unregister(&stranger), 0);
    FrameClock::TickEvent e = clock.Register();
    EXPECT_EQ(clock.Unregister(e), 1);
    EXPECT_EQ(clock.Unregister(e), 0);
    clock.WaitTick(e);
    EXPECT_LT(platform::GetTickMs() - before, 500u);
}

TEST(FrameClock, UnregisterWakesTheWaiter) {
    FrameClock clock(60000);
    FrameClock::TickEvent e = clock.Register();
    std::atomic<bool> woke{false};
    std::thread waiter([&] {
        clock.WaitTick(e);
        woke = true;
    });
    platform::SleepMs(30);
    EXPECT_FALSE(woke.load());
    EXPECT_EQ(clock.Unregister(e), 1);
    waiter.join();
    EXPECT_TRUE(woke.load());
}

// The threads of this process.
int CountThreads() {
    int n = 0;
    for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
        ++n;
    return n;
}

// Until a game starts it the clock neither ticks nor has a thread, and
// starting it twice starts one thread.
TEST(FrameClock, TicksOnlyOnceStarted) {
    FrameClock clock(1);
    FrameClock::TickEvent e = clock.Register();
    const int before = CountThreads();
    platform::SleepMs(30);
    EXPECT_EQ(clock.Ticks(), 0u);
    ASSERT_TRUE(clock.Start());
    const int started = CountThreads();
    EXPECT_GT(started, before);
    ASSERT_TRUE(clock.Start());
    EXPECT_EQ(CountThreads(), started);
    clock.WaitTick(e);
    clock.WaitTick(e);
    EXPECT_GE(clock.Ticks(), 1u);
    EXPECT_EQ(clock.Unregister(e), 1);
}

// A fresh process of a program that links the engine (this test's) has no
// thread but its main one after static initialisation: the game-wide clock
// is built then but runs only once started.
TEST(FrameClockDeathTest, StaticInitialisationStartsNoThread) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const int atStart = CountThreads();
            g_frameClock.Start();
            // A thread checker's runtime adds one of its own with the first.
            const bool more = CountThreads() > atStart;
            std::fprintf(stderr, "threads %d; started, more: %s\n", atStart, more ? "yes" : "no");
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "threads 1; started, more: yes\n");
}

}  // namespace
