// The earlier game's start, as a player starts it: from the program's launch
// to the logo's first frame on screen, and the part of that after its window
// was made (the window shows with that frame in it). Run headless on the
// sample archives; the figures come from the program's start-up trace.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/File.h"
#include "tests/fixtures/Fixtures.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The milliseconds of a trace step, or a negative number when it is not there.
double StepMs(const std::string& trace, const std::string& step) {
    const size_t at = trace.find(" ms " + step);
    if (at == std::string::npos) return -1;
    const size_t begin = trace.rfind(':', at);
    return std::atof(trace.substr(begin + 1, at - begin - 1).c_str());
}

std::string ReadAll(const std::string& path) {
    std::vector<uint8_t> bytes = fixtures::ReadBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

void BM_DornaStartToLogoFrame(benchmark::State& state) {
    const fs::path build = fs::path(platform::GetExecutablePath()).parent_path().parent_path();
    fixtures::TempDir dir;
    if (!fixtures::WriteEarlierSampleGame(dir.Path(), (build / "tools").string())) {
        state.SkipWithError("sampledata failed");
        return;
    }
    const std::string folder = dir.File("dorna");
    fs::copy_file(build / "apps/dorna", folder + "/dorna");
    const std::string trace = dir.File("trace.txt");
    setenv("VELKA_STARTUP_TRACE", "1", 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Its own runtime folder: the copy meets no other copy's lock.
    const std::string run = dir.File("run");
    fs::create_directory(run);
    fs::permissions(run, fs::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
    for (auto _ : state) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, trace.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        std::string program = folder + "/dorna";
        char* argv[] = {program.data(), nullptr};
        pid_t pid = -1;
        posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        double shown = -1;
        for (int i = 0; i < 400 && shown < 0; ++i) {
            usleep(25 * 1000);
            shown = StepMs(ReadAll(trace), "first frame shown (scene 0)");
        }
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        const std::string text = ReadAll(trace);
        const double window = StepMs(text, "window created");
        if (shown < 0 || window < 0) {
            state.SkipWithError("no first frame in the trace");
            return;
        }
        state.SetIterationTime(shown / 1000.0);
        state.counters["after_window_ms"] = shown - window;
    }
}
BENCHMARK(BM_DornaStartToLogoFrame)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
