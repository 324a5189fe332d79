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

// Whether the game's start-up trace in err names its graphics device: by then
// it listens for SIGTERM (a loaded machine can take seconds to get there).
bool GameIsUp(const std::string& err) {
    auto bytes = fixtures::ReadBytes(err);
    return std::string(bytes.begin(), bytes.end()).find("graphics device started") !=
           std::string::npos;
}

// Starts the game in dir with its start-up trace on stderr (dir/stderr.txt)
// and waits until it is up: 0 when the process could not be started or ended
// first (its status in *status).
pid_t StartGame(const std::string& dir, int* status) {
    std::string exe = dir + "/velka";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    std::string err = dir + "/stderr.txt";
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    char* argv[] = {const_cast<char*>(exe.c_str()), nullptr};
    pid_t pid = 0;
    setenv("VELKA_STARTUP_TRACE", "1", 1);
    int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, environ);
    unsetenv("VELKA_STARTUP_TRACE");
    posix_spawn_file_actions_destroy(&actions);
    *status = -2;
    if (rc != 0) return 0;
    for (int i = 0; i < 600 && !GameIsUp(err); ++i) {
        int raw = 0;
        if (waitpid(pid, &raw, WNOHANG) == pid) {
            *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
            return 0;
        }
        usleep(100 * 1000);
    }
    return pid;
}

// Sends SIGTERM and returns the exit status (or -1 when the game did not end
// within 20 s).
int Stop(pid_t pid) {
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

// Runs the game in dir for runMs past its start and stops it as a desktop
// session would; its exit status.
int RunAndStop(const std::string& dir, int runMs) {
    int status = 0;
    pid_t pid = StartGame(dir, &status);
    if (pid == 0) return status;
    usleep(static_cast<useconds_t>(runMs) * 1000);
    return Stop(pid);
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
    int status = 0;
    pid_t first = StartGame(dir.Path(), &status);
    ASSERT_NE(first, 0) << "the first copy ended with " << status;
    std::string second = "'" + dir.File("velka") + "' 2>/dev/null";
    int secondStatus = std::system(second.c_str());
    EXPECT_EQ(WEXITSTATUS(secondStatus), 1);
    EXPECT_EQ(Stop(first), 0);
}

}  // namespace
