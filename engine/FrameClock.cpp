#include "engine/FrameClock.h"

#include <algorithm>
#include <chrono>

FrameClock g_frameClock;

FrameClock::FrameClock(uint32_t periodMs) : periodMs_(periodMs) {
    thread_.Start(ThreadProc, this);
    thread_.SetPriority(platform::kPriorityTimeCritical);
}

FrameClock::~FrameClock() {
    lock_.Enter();
    {
        ScopedLock guard(&lock_);
        running_ = false;
    }
    stop_.Set();
    thread_.Join();
    lock_.Enter();
    ScopedLock guard(&lock_);
    for (auto& e : events_) e->Set();
    events_.clear();
}

FrameClock::TickEvent FrameClock::Register() {
    lock_.Enter();
    ScopedLock guard(&lock_);
    events_.push_back(std::make_shared<platform::Event>(false, false));
    return events_.back().get();
}

int FrameClock::Unregister(TickEvent event) {
    lock_.Enter();
    ScopedLock guard(&lock_);
    auto it = std::find_if(events_.begin(), events_.end(),
                           [&](const auto& e) { return e.get() == event; });
    if (it == events_.end()) return 0;
    (*it)->Set();
    events_.erase(it);
    return 1;
}

void FrameClock::WaitTick(TickEvent event) {
    if (!lock_.TryEnter()) return;
    std::shared_ptr<platform::Event> found;
    {
        ScopedLock guard(&lock_);
        for (const auto& e : events_)
            if (e.get() == event) found = e;
    }
    if (found) found->Wait();
}

uint32_t FrameClock::ThreadProc(void* param) {
    auto* self = static_cast<FrameClock*>(param);
    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::milliseconds(self->periodMs_);
    auto next = Clock::now() + period;
    for (;;) {
        // Ticks keep to an absolute schedule so they do not drift; a clock
        // that fell a whole period behind starts afresh instead of bursting.
        auto now = Clock::now();
        if (now < next) {
            auto ms = std::chrono::ceil<std::chrono::milliseconds>(next - now).count();
            if (self->stop_.Wait(static_cast<uint32_t>(ms))) break;
        }
        next += period;
        if (Clock::now() > next) next = Clock::now() + period;
        self->lock_.Enter();
        ScopedLock guard(&self->lock_);
        if (!self->running_) break;
        for (const auto& e : self->events_) e->Set();
    }
    return 0;
}
