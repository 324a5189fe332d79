// The 16 ms heartbeat: a time-critical thread that signals every registered
// tick event once per period. The game loop waits for its event once a turn.
// The thread runs from Start on, not from construction: a program that links
// the engine without running a game loop (the AI tool) wakes no clock.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/CriticalSection.h"
#include "platform/Threads.h"

class FrameClock {
public:
    using TickEvent = platform::Event*;

    explicit FrameClock(uint32_t periodMs = 16);
    ~FrameClock();
    FrameClock(const FrameClock&) = delete;
    FrameClock& operator=(const FrameClock&) = delete;

    // Starts the clock's thread; later calls only return whether it runs.
    bool Start();

    // A new auto-reset event, signalled on every tick from now on.
    TickEvent Register();
    // Sets the event once (waking its waiter) and forgets it; 0 when unknown.
    int Unregister(TickEvent event);
    // Waits for the event's next tick; a tick that came while the caller was
    // busy is still pending, so a late turn catches up by one tick at most.
    // Never takes the lock, so a registration in progress cannot stall (or
    // skip) the wait. Returns at once when the event is not registered.
    void WaitTick(TickEvent event);

    uint32_t Period() const { return periodMs_; }
    // Ticks signalled since the clock started.
    uint64_t Ticks() const { return ticks_.load(std::memory_order_acquire); }

protected:
    // Guards registration. The clock thread and waiters read the published
    // list instead, so a holder descheduled here delays neither.
    CCriticalSection lock_;

private:
    using EventList = std::vector<std::shared_ptr<platform::Event>>;
    static uint32_t ThreadProc(void* self);
    // Copy-on-write under lock_: readers keep the list (and so its events)
    // alive while they use it, even across an Unregister.
    void Publish(EventList list);

    ThreadHandle thread_;
    std::mutex startLock_;
    bool started_ = false;  // under startLock_
    // The published list: its lock is held only to copy or swap the pointer,
    // never while waiting, so no waiter or tick blocks on the clock's lock.
    std::shared_ptr<const EventList> Events() const;
    mutable std::mutex eventsLock_;
    std::shared_ptr<const EventList> events_;
    std::atomic<uint64_t> ticks_{0};
    uint32_t periodMs_;
    platform::Event stop_{true};
};

extern FrameClock g_frameClock;
