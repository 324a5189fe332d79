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
