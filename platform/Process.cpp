#include "platform/Process.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

extern char** environ;

namespace platform {

namespace {

// A folder of ours alone: not a link, owned by this user, closed to others.
bool IsPrivateFolder(const std::string& path, std::string* why) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        *why = path + ": " + std::strerror(errno);
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        *why = path + " is not a folder";
        return false;
    }
    if (st.st_uid != ::geteuid() || (st.st_mode & 077) != 0) {
        *why = path + " is not a private folder of this user";
        return false;
    }
    return true;
}

}  // namespace

std::string UserRuntimeDir(std::string* error) {
    std::string why;
    const char* xdg = std::getenv("XDG_RUNTIME_DIR");
    if (xdg && xdg[0] == '/' && IsPrivateFolder(xdg, &why)) return xdg;
    std::string fallback = "/tmp/velka-" + std::to_string(::geteuid());
    if (::mkdir(fallback.c_str(), 0700) != 0 && errno != EEXIST) {
        if (error) *error = fallback + ": " + std::strerror(errno);
        return std::string();
    }
    if (!IsPrivateFolder(fallback, &why)) {
        if (error) *error = why;
        return std::string();
    }
    return fallback;
}

namespace {

// The held lock's file, where a later copy leaves its request to be shown.
std::atomic<int> g_lockFd{-1};

std::string LockPath(const std::string& dir, const std::string& title) {
    return dir + "/" + title + ".lock";
}

}  // namespace

InstanceLock::~InstanceLock() { Release(); }

InstanceLock::Result InstanceLock::Acquire(const std::string& title, std::string* error) {
    Release();
    std::string why;
    std::string dir = UserRuntimeDir(&why);
    if (dir.empty()) {
        if (error) *error = why;
        return Result::kFailed;
    }
    std::string path = LockPath(dir, title);
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        if (error) *error = path + ": " + std::strerror(errno);
        return Result::kFailed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int e = errno;
        ::close(fd);
        if (e == EWOULDBLOCK) return Result::kHeldElsewhere;
        if (error) *error = path + ": " + std::strerror(e);
        return Result::kFailed;
    }
    // Requests left for an earlier copy are not this one's.
    if (::ftruncate(fd, 0) != 0) {
        // Harmless: at worst the window is raised once at start.
    }
    fd_ = fd;
    g_lockFd.store(fd);
    return Result::kAcquired;
}

void InstanceLock::Release() {
    if (fd_ >= 0) {
        int held = fd_;
        g_lockFd.compare_exchange_strong(held, -1);
        ::flock(fd_, LOCK_UN);
        ::close(fd_);
    }
    fd_ = -1;
}

bool InstanceLock::AskRunningCopyToShow(const std::string& title) {
    const std::string dir = UserRuntimeDir();
    if (dir.empty()) return false;
    const int fd =
        ::open(LockPath(dir, title).c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    // Only the owner's own regular file; one request pending is enough.
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
    if (ok && st.st_size == 0) ok = ::write(fd, "s", 1) == 1;
    ::close(fd);
    return ok;
}

bool TakeShowRequest() {
    const int fd = g_lockFd.load();
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || st.st_size == 0) return false;
    return ::ftruncate(fd, 0) == 0;
}

namespace {
std::atomic<bool> g_terminate{false};
// The write end of the stop deadline's pipe once its thread runs: the
// handler wakes the thread through it.
std::atomic<int> g_stopWakeFd{-1};

void OnTerminate(int) {
    g_terminate.store(true);
    const int fd = g_stopWakeFd.load();
    if (fd < 0) return;
    const int saved = errno;
    const char c = 's';
    ssize_t ignored = ::write(fd, &c, 1);  // non-blocking: a full pipe has its wake-up
    (void)ignored;
    errno = saved;
}

void OnClosedPipe(int) {}

struct StopDeadline {
    int wakeFd = -1;
    uint32_t graceMs = 0;
    int status = 0;
    std::function<std::string()> expired;
    bool watchOutput = false;
    std::mutex m;
    std::condition_variable cv;
    bool met = false;
};
// Never freed: the thread may still wait while static objects are destroyed.
StopDeadline* g_stopDeadline = nullptr;

// Sleeps in one poll until the handler's wake-up or, watched, an output
// that reports an error or a hang-up (asked for no events, a pipe, a
// terminal or a socket reports only these; a file or /dev/null nothing).
// False when it cannot wait.
bool WaitForStopRequest(StopDeadline& d) {
    pollfd fds[3] = {{d.wakeFd, POLLIN, 0},
                     {d.watchOutput ? STDOUT_FILENO : -1, 0, 0},
                     {d.watchOutput ? STDERR_FILENO : -1, 0, 0}};
    for (;;) {
        if (g_terminate.load()) return true;
        if (::poll(fds, 3, -1) < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (fds[0].revents != 0) return true;
        for (int i = 1; i < 3; ++i) {
            if (fds[i].revents & POLLNVAL) {
                fds[i].fd = -1;  // not open: no output to lose
            } else if (fds[i].revents & (POLLERR | POLLHUP)) {
                OnTerminate(0);  // a request as a signal's: other waits wake too
                return true;
            }
        }
    }
}

void RunStopDeadline(StopDeadline* d) {
    // Unable to wait, the deadline is given up: the main thread's own
    // look at the request remains.
    if (!WaitForStopRequest(*d)) return;
    {
        std::unique_lock lock(d->m);
        if (d->cv.wait_for(lock, std::chrono::milliseconds(d->graceMs), [d] { return d->met; }))
            return;
    }
    EndProcessNow(d->status, d->expired ? d->expired() : std::string());
}
}  // namespace

void InstallTerminationHandler(bool hangupToo) {
    struct sigaction sa {};
    sa.sa_handler = OnTerminate;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
    if (hangupToo) sigaction(SIGHUP, &sa, nullptr);
}

bool TerminationRequested() { return g_terminate.load(); }

void ClearTerminationRequest() { g_terminate.store(false); }

bool StartStopDeadline(uint32_t graceMs, int status, std::function<std::string()> expired,
                       bool watchOutput) {
    if (g_stopDeadline) return false;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    // The thread's end blocks; only the handler's end must never.
    ::fcntl(fds[0], F_SETFL, 0);
    auto* d = new StopDeadline;
    d->wakeFd = fds[0];
    d->graceMs = graceMs;
    d->status = status;
    d->expired = std::move(expired);
    d->watchOutput = watchOutput;
    // A write to a closed pipe fails; the watch ends the program for it.
    // Caught rather than ignored: the programs it starts get the default
    // action back.
    if (watchOutput) {
        struct sigaction sa {};
        sa.sa_handler = OnClosedPipe;
        sigemptyset(&sa.sa_mask);
        sigaction(SIGPIPE, &sa, nullptr);
    }
    // The stop signals are left to the other threads, the main one among
    // them: the thread hears of them through the pipe.
    sigset_t stops, previous;
    sigemptyset(&stops);
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&stops, sig);
    pthread_sigmask(SIG_BLOCK, &stops, &previous);
    try {
        std::thread thread(RunStopDeadline, d);
        pthread_setname_np(thread.native_handle(), "stopdeadline");
        thread.detach();
    } catch (const std::system_error&) {
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
        ::close(fds[0]);
        ::close(fds[1]);
        delete d;
        return false;
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    g_stopDeadline = d;
    g_stopWakeFd.store(fds[1]);
    // A request that came before the thread could hear of it.
    if (g_terminate.load()) OnTerminate(0);
    return true;
}

void StopDeadlineMet() {
    StopDeadline* d = g_stopDeadline;
    if (!d) return;
    {
        std::lock_guard lock(d->m);
        d->met = true;
    }
    d->cv.notify_all();
}

bool WaitForInputUnlessStopped(int fd) {
    // The wake-up pipe is never drained: a request made before the poll
    // still wakes it. Without the deadline's thread there is no pipe, and
    // the request is looked at between short waits.
    const int wakeFd = g_stopDeadline ? g_stopDeadline->wakeFd : -1;
    pollfd fds[2] = {{fd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
    for (;;) {
        if (g_terminate.load()) return false;
        const int n = ::poll(fds, 2, wakeFd >= 0 ? -1 : 50);
        if (n < 0 && errno != EINTR) return !g_terminate.load();  // the read finds out why
        if (fds[1].revents != 0) return false;
        if (n > 0 && fds[0].revents != 0) return !g_terminate.load();
    }
}

namespace {
// The process group of the command RunShellCommand runs, from its start
// until its leader is collected (until then the number stays the group's):
// 0 for none, kCommandStarting while the spawn has not yet returned its
// number (the command may already be running).
constexpr pid_t kCommandStarting = -1;
std::atomic<pid_t> g_commandGroup{0};
}  // namespace

int RunShellCommand(const char* command, const std::function<bool()>& stopped) {
    if (!command) return ::access("/bin/sh", X_OK) == 0 ? 1 : 0;
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // A group of its own, so that the stop reaches every process of the
    // command; the signals as a program started from a shell has them.
    posix_spawnattr_setpgroup(&attr, 0);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (int sig : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGPIPE, SIGCHLD}) sigaddset(&defaults, sig);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(
        &attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    std::string text = command;
    char sh[] = "sh", dashC[] = "-c";
    char* argv[] = {sh, dashC, text.data(), nullptr};
    pid_t pid = 0;
    g_commandGroup.store(kCommandStarting);
    const int rc = ::posix_spawn(&pid, "/bin/sh", nullptr, &attr, argv, environ);
    posix_spawnattr_destroy(&attr);
    g_commandGroup.store(rc == 0 ? pid : 0);
    // No process (system()'s -1), or a shell that could not run (its 127).
    if (rc != 0) return rc == EAGAIN || rc == ENOMEM ? -1 : 127 << 8;
    using Clock = std::chrono::steady_clock;
    Clock::time_point termAt;
    bool termSent = false, killSent = false;
    for (;;) {
        // Ended, but not collected: the group's number is not yet free.
        siginfo_t info{};
        const int w = ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT);
        if (w == 0 && info.si_pid == pid) break;
        if (w != 0 && errno != EINTR) {
            // Collected elsewhere (children ignored): its number may be
            // another's now, so nothing is signalled.
            g_commandGroup.store(0);
            return -1;
        }
        if (!termSent && stopped && stopped()) {
            ::kill(-pid, SIGTERM);
            ::kill(-pid, SIGCONT);  // a stopped member takes its TERM
            termSent = true;
            termAt = Clock::now();
        } else if (termSent && !killSent &&
                   Clock::now() - termAt >= std::chrono::milliseconds(200)) {
            ::kill(-pid, SIGKILL);
            killSent = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Members that outlived their leader (one that ignored TERM) end with it.
    if (termSent) ::kill(-pid, SIGKILL);
    g_commandGroup.store(0);
    int status = -1;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

void OpenClosedStandardStreams() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        const int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (opened >= 0 && opened != fd) {
            ::dup2(opened, fd);
            ::close(opened);
        }
    }
}

void EndProcessNow(int status, const std::string& line) {
    // A command whose spawn is returning may be running already, before its
    // number is known (a thread descheduled on a busy machine): wait for the
    // number, which comes as soon as that thread runs again (at most a second).
    pid_t group = g_commandGroup.load();
    for (int i = 0; group == kCommandStarting && i < 1000; ++i) {
        const timespec ms{0, 1000000};
        ::nanosleep(&ms, nullptr);
        group = g_commandGroup.load();
    }
    if (group > 0) ::kill(-group, SIGKILL);
    if (!line.empty()) {
        // write(), not stdio: another thread may hold the stream's lock.
        std::string text = line + "\n";
        ssize_t ignored = ::write(2, text.data(), text.size());
        (void)ignored;
    }
    ::_exit(status);
}

namespace {

std::atomic<bool> g_exitGuardArmed{false};

void OnExit(int status, void*) {
    if (!g_exitGuardArmed.load()) return;
    EndProcessNow(status, std::string(program_invocation_short_name) +
                              ": ended by a library's exit(" + std::to_string(status) + ")");
}

}  // namespace

void ArmExitGuard() {
    g_exitGuardArmed = true;
    ::on_exit(OnExit, nullptr);
}

void DisarmExitGuard() { g_exitGuardArmed = false; }

std::string LibraryError() { return SDL_GetError(); }

void ClearLibraryError() { SDL_ClearError(); }

}  // namespace platform
