// Shared by the save-file tests: a save that dies part-way through its write,
// and the reference generator the shell's random draws must follow.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>

namespace savetest {

// Runs the save in a child process whose files may grow to 16 bytes only:
// its write is cut short by the kernel (the process killed by SIGXFSZ), as a
// crash or full disk between writing and renaming would. True when the child
// did not finish normally, so the test knows the crash happened.
inline bool CrashWhileSaving(const std::function<void()>& save) {
    const pid_t child = fork();
    if (child == 0) {
        rlimit limit{16, 16};
        setrlimit(RLIMIT_FSIZE, &limit);
        save();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ;
}

// Runs the save in a child process whose files may not grow past 16 bytes,
// with SIGXFSZ ignored: its write fails (EFBIG) as one on a full disk does.
// What the child wrote to stderr comes back in *log; returns the cause the
// save gave, or "saved" when it did not fail.
inline std::string SaveWithFilesCapped(const std::function<bool(std::string*)>& save,
                                       std::string* log) {
    int logPipe[2], causePipe[2];
    if (pipe(logPipe) != 0 || pipe(causePipe) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(logPipe[0]);
        close(causePipe[0]);
        dup2(logPipe[1], 2);  // a pipe, which the cap does not cut
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{16, 16};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::string cause;
        if (save(&cause)) cause = "saved";
        (void)!write(causePipe[1], cause.data(), cause.size());
        _exit(0);
    }
    close(logPipe[1]);
    close(causePipe[1]);
    auto readAll = [](int fd) {
        std::string text;
        char buf[256];
        for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;)
            text.append(buf, static_cast<size_t>(n));
        close(fd);
        return text;
    };
    *log = readAll(logPipe[0]);
    std::string cause = readAll(causePipe[0]);
    waitpid(child, nullptr, 0);
    return cause;
}

// The game's draws: MT19937 words, RandomInt(n) = word / (0xFFFFFFFF / n).
class ReferenceRandom {
public:
    explicit ReferenceRandom(uint32_t seed) : mt_(seed) {}
    uint32_t Word() { return static_cast<uint32_t>(mt_()); }
    uint32_t Int(uint32_t n) { return n == 0 ? (Word(), 0u) : Word() / (0xFFFFFFFFu / n); }

private:
    std::mt19937 mt_;
};

}  // namespace savetest
