// The game loop's blocking waits for the loader thread's job, in both games.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <thread>

// How long the game loop waits for a loader job before giving up.
constexpr int32_t kLoaderWaitMs = 60 * 1000;

// Blocks in 16 ms steps until loaderJob() reads 0. A job that never ends must
// not hold the game for ever: after limitMs the wait gives up, logs why
// (`givingUp`) and returns false; the caller then goes on without the job.
template <class LoaderJob>
bool WaitOutLoaderJob(LoaderJob loaderJob, const char* givingUp, int32_t limitMs = kLoaderWaitMs) {
    for (int32_t waited = 0; loaderJob() != 0; waited += 16) {
        if (waited >= limitMs) {
            std::fprintf(stderr, "%s\n", givingUp);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    return true;
}
