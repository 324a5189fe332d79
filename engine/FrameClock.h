// The 16 ms heartbeat: a time-critical thread that signals every registered
// tick event once per period. The game loop waits for its event once a turn.
#pragma once

#include <cstdint>
#include <memory>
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

    // A new auto-reset event, signalled on every tick from now on.
    TickEvent Register();
    // Sets the event once (waking its waiter) and forgets it; 0 when unknown.
    int Unregister(TickEvent event);
    // Waits for the event's next tick. Returns at once when the clock is busy
    // signalling or the event is not registered.
    void WaitTick(TickEvent event);

    uint32_t Period() const { return periodMs_; }

private:
    static uint32_t ThreadProc(void* self);

    CCriticalSection lock_;
    ThreadHandle thread_;
    // Shared so a waiter keeps its event alive while it is unregistered.
    std::vector<std::shared_ptr<platform::Event>> events_;
    uint32_t periodMs_;
    platform::Event stop_{true};
    bool running_ = true;
};

extern FrameClock g_frameClock;
