// Each game left on its title, as a player leaves it: the program started
// headless on the sample data, its title entered and its intro over, then
// the CPU time of the whole process (game loop, rasteriser, music, sound,
// loader and the idle threads alike) over a few seconds. The figures are the
// share of one core and the CPU milliseconds per 16 ms tick of the frame
// clock; both games run the same way, so they stand side by side. The
// software rasteriser runs two threads unless LP_NUM_THREADS says otherwise.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/File.h"
#include "tests/fixtures/Fixtures.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// User and system time of the whole process so far, in seconds; negative
// once it has gone.
double ProcessCpuSeconds(pid_t pid) {
    const std::string stat = ReadAll("/proc/" + std::to_string(pid) + "/stat");
    const size_t end = stat.rfind(')');
    if (end == std::string::npos) return -1;
    std::istringstream fields(stat.substr(end + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    // Fields 3 to 13 come before utime (14) and stime (15).
    for (int i = 3; i <= 13; ++i) fields >> field;
    fields >> utime >> stime;
    if (!fields) return -1;
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Game 0 is velka, 1 dorna; the second argument is how long the title is
// left to settle (velka's intro) before the measured span.
void BM_IdleTitleCpu(benchmark::State& state) {
    const bool dorna = state.range(0) == 1;
    const auto settle = std::chrono::seconds(state.range(1));
    constexpr auto kSpan = std::chrono::seconds(5);
    const fs::path build = fs::path(platform::GetExecutablePath()).parent_path().parent_path();
    fixtures::TempDir dir;
    if (!fixtures::WriteEarlierSampleGame(dir.Path(), (build / "tools").string())) {
        state.SkipWithError("sampledata failed");
        return;
    }
    const std::string name = dorna ? "dorna" : "velka";
    const std::string folder = dorna ? dir.File("dorna") : dir.Path();
    fs::copy_file(build / "apps" / name, folder + "/" + name);
    const std::string trace = dir.File("trace.txt");
    setenv("VELKA_STARTUP_TRACE", "1", 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LP_NUM_THREADS", "2", 0);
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
        std::string program = folder + "/" + name;
        char* argv[] = {program.data(), nullptr};
        pid_t pid = -1;
        posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        bool title = false;
        for (int i = 0; i < 1200 && !title && pid > 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
            title = ReadAll(trace).find(" scene 2 entered") != std::string::npos;
        }
        double cpu = -1;
        double seconds = 0;
        if (title) {
            std::this_thread::sleep_for(settle);
            const double cpu0 = ProcessCpuSeconds(pid);
            const auto t0 = Clock::now();
            std::this_thread::sleep_for(kSpan);
            const double cpu1 = ProcessCpuSeconds(pid);
            seconds = std::chrono::duration<double>(Clock::now() - t0).count();
            if (cpu0 >= 0 && cpu1 >= 0) cpu = cpu1 - cpu0;
        }
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        if (cpu < 0) {
            state.SkipWithError(
                ("the title was not reached or the game ended:\n" + ReadAll(trace)).c_str());
            return;
        }
        const double ticks = seconds / 0.016;
        state.SetIterationTime(cpu / ticks);
        state.counters["share_pct"] = 100.0 * cpu / seconds;
    }
}
BENCHMARK(BM_IdleTitleCpu)
    ->ArgNames({"dorna", "settle_s"})
    ->Args({0, 12})
    ->Args({1, 4})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
