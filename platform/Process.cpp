#include "platform/Process.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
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
                g_terminate.store(true);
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

void EndProcessNow(int status, const std::string& line) {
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
