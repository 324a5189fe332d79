// The loader thread both games run their loader jobs on: one job at a time on
// a fresh thread; a start waits (16 ms steps) for the previous job's thread
// to end. Objects a job makes are touched only once GetLoaderJob reads 0.
// What each job number does is the game's (SetGameLoaderJobs).
#pragma once

#include <cstdint>
#include <string>

using LoaderJobWork = void (*)(int32_t job);

// The game's jobs, and what learns whether job 1 (the start-up load) ended
// done; set once before the game runs.
void SetGameLoaderJobs(LoaderJobWork jobs, void (*firstJobEnded)(bool done));

// Jobs 1 to 5; false for another number, or when no thread starts for job 1.
bool StartLoaderJob(int32_t job);
int32_t GetLoaderJob();
// The last job that failed (0 none) and why. A failed job still ends (the
// job number returns to 0), shows its error and stops the game.
int32_t GetFailedLoaderJob();
std::string GetLoaderJobError();
// Tests run their own work in place of the jobs'; null restores the jobs.
void SetLoaderJobWork(LoaderJobWork work);
void ClearLoaderJobFailure();
// Waits for the running job's thread (shut-down); no job starts meanwhile.
void JoinLoaderThread();
bool IsLoaderThreadRunning();
