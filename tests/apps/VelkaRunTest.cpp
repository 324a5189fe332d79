// Starts the built game headless on the sample data, lets it run and stops it
// the way a desktop session would.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/fixtures/Fixtures.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

std::string BuildDir() {
    const char* tools = std::getenv("VELKA_TOOLS_DIR");
    return fs::path(tools ? tools : "tools").parent_path().string();
}

// Runs the game in dir, sends SIGTERM after runMs, and returns its exit status
// (or -1 when it did not end within 20 s); stderr goes to dir/stderr.txt.
int RunAndStop(const std::string& dir, int runMs) {
    std::string exe = dir + "/velka";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    std::string err = dir + "/stderr.txt";
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    char* argv[] = {const_cast<char*>(exe.c_str()), nullptr};
    pid_t pid = 0;
    int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -2;
    usleep(static_cast<useconds_t>(runMs) * 1000);
    kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        usleep(100 * 1000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

// The sample archives and the program in one folder, run headless.
bool PrepareGameFolder(const fixtures::TempDir& dir) {
    std::string build = BuildDir();
    if (!fixtures::WriteSampleGame(dir.Path())) return false;
    fs::copy_file(build + "/apps/velka", dir.File("velka"));
    // The one-copy lock is per user: a private runtime folder keeps parallel
    // tests (and a game the developer runs) apart.
    std::string run = dir.File("run");
    if (mkdir(run.c_str(), 0700) != 0) return false;
    setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return true;
}

TEST(Velka, RunsOnTheSampleDataAndStopsCleanly) {
    fixtures::TempDir dir;
    ASSERT_TRUE(PrepareGameFolder(dir));

    EXPECT_EQ(RunAndStop(dir.Path(), 3000), 0);
    auto err = fixtures::ReadBytes(dir.File("stderr.txt"));
    std::string text(err.begin(), err.end());
    EXPECT_EQ(text.find("Sanitizer"), std::string::npos) << text;
    EXPECT_EQ(text.find("runtime error"), std::string::npos) << text;
}

TEST(Velka, ASecondCopyEndsAtOnceWithOne) {
    fixtures::TempDir dir;
    ASSERT_TRUE(PrepareGameFolder(dir));
    // Built before the fork: the child of a process with threads only execs.
    const std::string exe = dir.File("velka");
    pid_t first = fork();
    if (first == 0) {
        execl(exe.c_str(), "velka", static_cast<char*>(nullptr));
        _exit(127);
    }
    usleep(1500 * 1000);
    std::string second = "'" + dir.File("velka") + "' 2>/dev/null";
    int status = std::system(second.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 1);
    kill(first, SIGTERM);
    int firstStatus = 0;
    waitpid(first, &firstStatus, 0);
    EXPECT_TRUE(WIFEXITED(firstStatus));
    EXPECT_EQ(WEXITSTATUS(firstStatus), 0);
}

}  // namespace
