// Threads, locks, events and time: the small Win32-shaped kernel services the
// engine is written against, over the C++ runtime and Linux scheduling calls.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

namespace platform {

constexpr uint32_t kInfinite = 0xFFFFFFFFu;
constexpr uint32_t kStillActive = 259;

// Win32 thread priority levels; mapped to Linux scheduling on a best-effort basis.
enum ThreadPriority : int {
    kPriorityIdle = -15,
    kPriorityLowest = -2,
    kPriorityBelowNormal = -1,
    kPriorityNormal = 0,
    kPriorityAboveNormal = 1,
    kPriorityHighest = 2,
    kPriorityTimeCritical = 15,
};

// A lock released by a thread that does not hold it: said on standard error;
// a build with assertions stops there, so tests catch the caller.
[[gnu::cold]] void FatalLockMisuse(const char* what);

namespace detail {
inline thread_local char tCallerTag;
}  // namespace detail

// The calling thread's identity for the locks: the address of a byte of its
// own, read inline. The thread id would be a library call on every entry and
// release, and the engine's frame takes dozens of them.
[[gnu::always_inline]] inline const void* CallerTag() { return &detail::tCallerTag; }

// Recursive, try-lockable lock: the Win32 critical-section semantics. It
// knows its holder, so a release by a thread that never entered it is caught
// rather than left to the runtime (undefined behaviour). The recursion is
// its own, over a plain mutex, as it keeps the holder anyway.
class RecursiveMutex {
public:
    // The fast paths are forced inline: GCC otherwise keeps each a call of
    // its own at dozens of sites a frame, dearer than the check they carry.
    [[gnu::always_inline]] void Lock() {
        const void* self = CallerTag();
        if (owner_.load(std::memory_order_relaxed) == self) {
            ++depth_;
            return;
        }
        m_.lock();
        Entered(self);
    }
    // Only for the holder (CCriticalSection checks before it calls).
    [[gnu::always_inline]] void Unlock() {
        if (--depth_ != 0) return;
        owner_.store(nullptr, std::memory_order_relaxed);
        m_.unlock();
    }
    [[gnu::always_inline]] bool TryLock() {
        const void* self = CallerTag();
        if (owner_.load(std::memory_order_relaxed) == self) {
            ++depth_;
            return true;
        }
        if (!m_.try_lock()) return false;
        Entered(self);
        return true;
    }
    // Whether the calling thread holds the lock. Only the holder stores its
    // own tag, and it clears it before it lets go, so another thread never
    // reads its own tag here.
    [[gnu::always_inline]] bool HeldByCaller() const {
        return owner_.load(std::memory_order_relaxed) == CallerTag();
    }

private:
    [[gnu::always_inline]] void Entered(const void* self) {
        owner_.store(self, std::memory_order_relaxed);
        depth_ = 1;
    }
    std::mutex m_;
    std::atomic<const void*> owner_{nullptr};
    int depth_ = 0;  // only touched by the holder
};

// Auto-reset (one waiter released per Set) or manual-reset event.
class Event {
public:
    explicit Event(bool manualReset = false, bool initiallySet = false);
    void Set();
    void Reset();
    // True when the event was signalled, false on time-out.
    bool Wait(uint32_t timeoutMs = kInfinite);

private:
    std::mutex m_;
    std::condition_variable cv_;
    bool manual_;
    bool set_;
};

// One OS thread running a routine with one parameter; the exit code is the
// routine's result. Joining really joins (no spinning on an exit code).
class Thread {
public:
    using Routine = uint32_t (*)(void*);

    Thread();
    ~Thread();  // joins
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Starts the routine at once; false when the thread could not be created.
    // A thread still held is joined first.
    bool Start(Routine routine, void* param);
    void Join();
    bool HasThread() const;
    bool IsRunning() const;
    // kStillActive while running, the routine's result afterwards.
    uint32_t ExitCode() const;
    uint32_t Id() const;
    // Best effort: applied as soon as the thread exists.
    void SetPriority(int priority);

private:
    struct State;
    std::shared_ptr<State> state_;
};

// Applies a Win32 priority level to the calling thread (best effort).
void SetCurrentThreadPriority(int priority);

// Hands the pages of freed memory back to the system. A battle's stage,
// fighters and sounds are allocated on the loader thread and freed on
// another, so the allocator keeps their pages otherwise and the resident
// size climbs match after match.
void ReturnFreedMemory();
uint32_t CurrentThreadId();

// Monotonic milliseconds, wrapping like timeGetTime.
uint32_t GetTickMs();
void SleepMs(uint32_t ms);

}  // namespace platform
