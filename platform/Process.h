#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace platform {

// Keeps a program to one running copy per user: an exclusive lock on a file
// named after the program's title in the user's runtime folder, whatever
// folder the program runs from. The lock goes when the process ends, however
// it ends.
class InstanceLock {
public:
    enum class Result { kAcquired, kHeldElsewhere, kFailed };

    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // kHeldElsewhere when another process holds the title's lock; kFailed,
    // with a one-line reason in *error, when no lock can be made.
    Result Acquire(const std::string& title, std::string* error = nullptr);
    void Release();

    // From a copy that found the lock held: asks the running copy to show
    // its window, through the lock file in the private runtime folder (one
    // byte appended). False when the request could not be left.
    static bool AskRunningCopyToShow(const std::string& title);

private:
    int fd_ = -1;
};

// In the copy that holds the lock: true once for each request left since
// the last call (the request is taken). The event pump raises the window.
bool TakeShowRequest();

// The user's private runtime folder: $XDG_RUNTIME_DIR when it is a folder of
// this user's that nobody else may enter, else /tmp/velka-<uid>, made (0700)
// and checked the same way. Empty, with the reason in *error, when neither is
// usable.
std::string UserRuntimeDir(std::string* error = nullptr);

// SIGTERM and SIGINT ask the program to close like its window's close box;
// the message pump turns the request into a close message. A console
// program asks for SIGHUP too: its console closing ends it the same way
// rather than at once, so it can let go of what it holds.
void InstallTerminationHandler(bool hangupToo = false);
bool TerminationRequested();
void ClearTerminationRequest();

// For a program whose main thread runs code that may never come back (a
// user's script): a thread that sleeps until a stop request and then gives
// the main thread `graceMs` to end. Past that it calls `expired` and ends
// the process with `status`, the line `expired` gives on stderr. With
// `watchOutput`, stdout or stderr that can no longer be written (the reader
// of its pipe has gone, its terminal has hung up) is a stop request as
// SIGHUP is, and a write to a closed pipe fails instead of killing the
// program. The thread blocks in one call until then, never waking on its
// own. Once, after InstallTerminationHandler; false when the thread cannot
// be started.
bool StartStopDeadline(uint32_t graceMs, int status, std::function<std::string()> expired,
                       bool watchOutput);
// The main thread has let go of what it holds and is ending: a stop
// request from now on finds the deadline met.
void StopDeadlineMet();

// The main thread waits until `fd` has input (or its end) or a stop is
// requested: false for the stop. A stop that came just before the wait is
// seen too, so it never waits past one.
bool WaitForInputUnlessStopped(int fd);

// system() for a program that must stop while the command runs: `sh -c
// command` in a process group of its own, the status as system() gives it
// (a wait status; -1 when no process could be made, 127 << 8 when the shell
// could not run). A null command tells whether a shell is there, as
// system(NULL) does. Once `stopped` says so (looked at every few
// milliseconds), the group gets TERM, KILL after a fifth of a second, and
// the call gives the status it ended with. The group does not get the
// console's Ctrl+C: the caller hears of it and ends the command. While it
// runs, EndProcessNow ends the group too.
int RunShellCommand(const char* command, const std::function<bool()>& stopped);

// Standard input, output and error that are not open at start are opened
// on /dev/null, before anything else takes their numbers (the first thing
// a program does).
void OpenClosedStandardStreams();

// Writes the line (when not empty) to stderr and ends the process at once:
// no exit handlers or static destructors run, so none can block on an
// object that another thread still uses. The one-copy lock goes with it, and
// so does a command RunShellCommand runs.
[[noreturn]] void EndProcessNow(int status, const std::string& line);

// From Arm to Disarm, an exit() called from any thread (a library's fatal
// path) ends the process at once with the status it was given, instead of
// destroying static objects under running threads. Arm again after starting
// libraries: handlers registered later run first.
void ArmExitGuard();
void DisarmExitGuard();

// The window and sound library's message about its last failure.
std::string LibraryError();
void ClearLibraryError();

}  // namespace platform
