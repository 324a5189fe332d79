#include "engine/FrameClock.h"

#include <algorithm>
#include <chrono>

FrameClock g_frameClock;

FrameClock::FrameClock(uint32_t periodMs)
    : events_(std::make_shared<const EventList>()), periodMs_(periodMs) {}

bool FrameClock::Start() {
    std::lock_guard<std::mutex> lock(startLock_);
    if (!started_ && thread_.Start(ThreadProc, this)) {
        thread_.SetPriority(platform::kPriorityTimeCritical);
        started_ = true;
    }
    return started_;
}

FrameClock::~FrameClock() {
    stop_.Set();
    thread_.Join();
    lock_.Enter();
    ScopedLock guard(&lock_);
    const auto list = Events();
    for (const auto& e : *list) e->Set();
    Publish({});
}

std::shared_ptr<const FrameClock::EventList> FrameClock::Events() const {
    std::lock_guard<std::mutex> lock(eventsLock_);
    return events_;
}

void FrameClock::Publish(EventList list) {
    auto next = std::make_shared<const EventList>(std::move(list));
    std::lock_guard<std::mutex> lock(eventsLock_);
    events_.swap(next);
}

FrameClock::TickEvent FrameClock::Register() {
    lock_.Enter();
    ScopedLock guard(&lock_);
    EventList list = *Events();
    list.push_back(std::make_shared<platform::Event>(false, false));
    TickEvent event = list.back().get();
    Publish(std::move(list));
    return event;
}

int FrameClock::Unregister(TickEvent event) {
    lock_.Enter();
    ScopedLock guard(&lock_);
    EventList list = *Events();
    auto it =
        std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.get() == event; });
    if (it == list.end()) return 0;
    (*it)->Set();
    list.erase(it);
    Publish(std::move(list));
    return 1;
}

void FrameClock::WaitTick(TickEvent event) {
    std::shared_ptr<const EventList> list = Events();
    for (const auto& e : *list)
        if (e.get() == event) {
            e->Wait();
            return;
        }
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
        } else if (self->stop_.Wait(0)) {
            break;
        }
        next += period;
        if (Clock::now() > next) next = Clock::now() + period;
        self->ticks_.fetch_add(1, std::memory_order_release);
        const auto list = self->Events();
        for (const auto& e : *list) e->Set();
    }
    return 0;
}
