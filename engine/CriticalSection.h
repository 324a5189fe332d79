// Locks and thread handles of the engine.
#pragma once

#include <cstdint>

#include "platform/Threads.h"

// The lock of every shared table and device; recursive for its holder.
class CCriticalSection {
public:
    CCriticalSection() = default;
    virtual ~CCriticalSection() = default;
    CCriticalSection(const CCriticalSection&) = delete;
    CCriticalSection& operator=(const CCriticalSection&) = delete;

    [[gnu::always_inline]] void Enter() { mutex_.Lock(); }
    [[gnu::always_inline]] void Leave() {
        if (!mutex_.HeldByCaller()) [[unlikely]]
            return platform::FatalLockMisuse("released by a thread not holding it");
        mutex_.Unlock();
    }
    // Callers that must not stall a frame skip their work when this is false.
    [[gnu::always_inline]] bool TryEnter() { return mutex_.TryLock(); }
    [[gnu::always_inline]] bool HeldByCaller() const { return mutex_.HeldByCaller(); }

private:
    platform::RecursiveMutex mutex_;
};

// Releases a section that its creator has already entered, on every exit path.
class ScopedLock {
public:
    // A section not entered by this thread would be released by a thread
    // that does not hold it: a fault of the caller, stopped here.
    explicit ScopedLock(CCriticalSection* section) : section_(section) {
        if (!section_->HeldByCaller()) platform::FatalLockMisuse("guarded without being entered");
    }
    ~ScopedLock() { section_->Leave(); }
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;

private:
    CCriticalSection* section_;
};

// The record through which every engine thread is started, prioritised,
// tested and joined. One owner starts and joins it.
class ThreadHandle {
public:
    using Routine = platform::Thread::Routine;

    ThreadHandle() = default;
    ~ThreadHandle() { Join(); }
    ThreadHandle(const ThreadHandle&) = delete;
    ThreadHandle& operator=(const ThreadHandle&) = delete;

    // Joins a thread the record still holds, then starts the routine at once.
    bool Start(Routine routine, void* param) {
        Join();
        return thread_.Start(routine, param);
    }
    // Raises the thread so a low-priority one ends promptly, then waits for it.
    void Join() {
        if (!thread_.HasThread()) return;
        thread_.SetPriority(platform::kPriorityTimeCritical);
        thread_.Join();
    }
    void SetPriority(int priority) { thread_.SetPriority(priority); }
    bool IsRunning() const { return thread_.IsRunning(); }
    bool HasThread() const { return thread_.HasThread(); }
    uint32_t GetId() const { return thread_.Id(); }

private:
    platform::Thread thread_;
};
