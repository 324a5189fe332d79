#include "common/LoaderJobs.h"

#include <atomic>
#include <cstdio>
#include <exception>
#include <mutex>
#include <string>

#include "engine/App.h"
#include "engine/CriticalSection.h"
#include "engine/StartupTrace.h"
#include "platform/MessageBox.h"
#include "platform/Threads.h"

namespace {

// Polled by the game loop, written by the starting thread and the loader.
std::atomic<int32_t> g_loaderJob{0};
// Wait, store and start are one step: two starters (game loop, scene build,
// scene deletion) never pass the wait together.
std::mutex g_loaderStartLock;
ThreadHandle g_loaderThread;
std::atomic<LoaderJobWork> g_jobWork{nullptr};
// The game's jobs and what ends its start-up load (set before the game runs).
std::atomic<LoaderJobWork> g_gameJobs{nullptr};
std::atomic<void (*)(bool)> g_firstJobEnded{nullptr};

std::mutex g_failureLock;
int32_t g_failedJob = 0;
std::string g_failure;

void RunJobWork(int32_t job) {
    if (LoaderJobWork work = g_jobWork.load())
        work(job);
    else if (LoaderJobWork jobs = g_gameJobs.load())
        jobs(job);
}

void Fail(int32_t job, const std::string& why, bool boxShown) {
    {
        std::lock_guard<std::mutex> guard(g_failureLock);
        g_failedJob = job;
        g_failure = why;
    }
    std::string text = "loader job " + std::to_string(job) + " failed: " + why;
    std::fprintf(stderr, "%s\n", text.c_str());
    if (!boxShown) platform::ShowErrorBox(text, "Error");
    // A half-made battle must not be entered.
    g_app.Stop();
}

// Runs a job and ends it: the number returns to 0 whatever happened, so no
// scene waits for ever.
void RunJob(int32_t job) {
    bool done = false;
    try {
        RunJobWork(job);
        done = true;
    } catch (int) {
        Fail(job, "fatal error", true);  // FatalError has shown its box
    } catch (const std::exception& e) {
        Fail(job, e.what(), false);
    } catch (...) {
        Fail(job, "unknown error", false);
    }
    // Before the job number clears: a scene that sees 0 sees the data too.
    if (job == 1)
        if (auto ended = g_firstJobEnded.load()) ended(done);
    const std::string step = "loader job " + std::to_string(job) + " done";
    StartupTrace(step.c_str());
    g_loaderJob.store(0, std::memory_order_release);
}

uint32_t LoaderThreadProc(void* param) {
    const int32_t job = static_cast<int32_t>(reinterpret_cast<intptr_t>(param));
    platform::SetCurrentThreadPriority(job == 5 ? platform::kPriorityIdle
                                                : platform::kPriorityNormal);
    RunJob(job);
    return 0;
}

}  // namespace

void SetGameLoaderJobs(LoaderJobWork jobs, void (*firstJobEnded)(bool done)) {
    g_gameJobs.store(jobs);
    g_firstJobEnded.store(firstJobEnded);
}

bool StartLoaderJob(int32_t job) {
    if (job < 1 || job > 5) return false;
    std::lock_guard<std::mutex> guard(g_loaderStartLock);
    platform::Event timer;  // only a timer
    while (g_loaderThread.IsRunning()) timer.Wait(16);
    g_loaderJob.store(job, std::memory_order_release);
    // The job number travels as the thread's argument, not through the
    // shared value another start could overwrite.
    if (g_loaderThread.Start(LoaderThreadProc, reinterpret_cast<void*>(static_cast<intptr_t>(job))))
        return true;
    std::fprintf(stderr, "loader job %d: no thread could be started\n", job);
    if (job == 1) {
        // Start-up reports it (the game does not start).
        g_loaderJob.store(0, std::memory_order_release);
        return false;
    }
    RunJob(job);  // on the caller's thread, so the waiting scene still moves on
    return true;
}

int32_t GetLoaderJob() { return g_loaderJob.load(std::memory_order_acquire); }

int32_t GetFailedLoaderJob() {
    std::lock_guard<std::mutex> guard(g_failureLock);
    return g_failedJob;
}

std::string GetLoaderJobError() {
    std::lock_guard<std::mutex> guard(g_failureLock);
    return g_failure;
}

void SetLoaderJobWork(LoaderJobWork work) { g_jobWork.store(work); }

// Shut-down: a running job finishes first; no new one can start meanwhile.
void JoinLoaderThread() {
    std::lock_guard<std::mutex> guard(g_loaderStartLock);
    g_loaderThread.SetPriority(platform::kPriorityNormal);
    g_loaderThread.Join();
}

bool IsLoaderThreadRunning() {
    std::lock_guard<std::mutex> guard(g_loaderStartLock);
    return g_loaderThread.IsRunning();
}

void ClearLoaderJobFailure() {
    std::lock_guard<std::mutex> guard(g_failureLock);
    g_failedJob = 0;
    g_failure.clear();
}
