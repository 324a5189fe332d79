#include "platform/Process.h"

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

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

void OnTerminate(int) { g_terminate.store(true); }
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
