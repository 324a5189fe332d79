#include "platform/Threads.h"

#include <malloc.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace platform {

void FatalLockMisuse(const char* what) {
    std::fprintf(stderr, "lock misuse: %s\n", what);
#ifndef NDEBUG
    std::abort();
#endif
}

Event::Event(bool manualReset, bool initiallySet) : manual_(manualReset), set_(initiallySet) {}

void Event::Set() {
    {
        std::lock_guard<std::mutex> lock(m_);
        set_ = true;
    }
    if (manual_)
        cv_.notify_all();
    else
        cv_.notify_one();
}

void Event::Reset() {
    std::lock_guard<std::mutex> lock(m_);
    set_ = false;
}

bool Event::Wait(uint32_t timeoutMs) {
    std::unique_lock<std::mutex> lock(m_);
    if (timeoutMs == kInfinite) {
        cv_.wait(lock, [this] { return set_; });
    } else if (!cv_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return set_; })) {
        return false;
    }
    if (!manual_) set_ = false;
    return true;
}

namespace {

// Levels map to nice values; idle is the weakest nice, not SCHED_IDLE, so an
// idle thread that holds a lock others wait for still gets the processor, and
// a join can raise it again. Raising priority needs privileges we usually
// lack, so failures are ignored.
void ApplyPriority(pid_t tid, int priority) {
    int nice = 0;
    if (priority <= kPriorityIdle)
        nice = 19;
    else if (priority >= kPriorityTimeCritical)
        nice = -10;
    else if (priority > 0)
        nice = -2 * priority;
    else if (priority < 0)
        nice = -5 * priority;
    setpriority(PRIO_PROCESS, static_cast<id_t>(tid), nice);
}

pid_t CurrentTid() { return static_cast<pid_t>(syscall(SYS_gettid)); }

}  // namespace

struct Thread::State {
    std::mutex m;
    std::thread thread;
    std::atomic<uint32_t> exitCode{kStillActive};
    std::atomic<bool> finished{false};
    pid_t tid = 0;
    int priority = kPriorityNormal;
    bool priorityPending = false;
};

Thread::Thread() = default;

Thread::~Thread() { Join(); }

bool Thread::Start(Routine routine, void* param) {
    Join();
    auto state = std::make_shared<State>();
    try {
        state->thread = std::thread([state, routine, param] {
            {
                std::lock_guard<std::mutex> lock(state->m);
                state->tid = CurrentTid();
                if (state->priorityPending) ApplyPriority(state->tid, state->priority);
            }
            uint32_t code = routine(param);
            state->exitCode.store(code);
            state->finished.store(true);
        });
    } catch (...) {
        return false;
    }
    state_ = std::move(state);
    return true;
}

void Thread::Join() {
    if (!state_) return;
    if (state_->thread.joinable()) {
        if (state_->thread.get_id() == std::this_thread::get_id())
            state_->thread.detach();  // a thread releasing its own record
        else
            state_->thread.join();
    }
    state_.reset();
}

bool Thread::HasThread() const { return state_ != nullptr; }

bool Thread::IsRunning() const { return state_ && !state_->finished.load(); }

uint32_t Thread::ExitCode() const { return state_ ? state_->exitCode.load() : 0; }

uint32_t Thread::Id() const {
    if (!state_) return 0;
    std::lock_guard<std::mutex> lock(state_->m);
    return static_cast<uint32_t>(state_->tid);
}

void Thread::SetPriority(int priority) {
    if (!state_) return;
    std::lock_guard<std::mutex> lock(state_->m);
    state_->priority = priority;
    if (state_->tid != 0 && !state_->finished.load())
        ApplyPriority(state_->tid, priority);
    else
        state_->priorityPending = true;
}

void SetCurrentThreadPriority(int priority) { ApplyPriority(CurrentTid(), priority); }

void ReturnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

uint32_t CurrentThreadId() { return static_cast<uint32_t>(CurrentTid()); }

uint32_t GetTickMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    uint64_t ms =
        static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
    return static_cast<uint32_t>(ms);
}

void SleepMs(uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace platform
