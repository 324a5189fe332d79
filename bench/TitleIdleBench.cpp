// Each game left on its title, as a player leaves it: the program started
// headless on the sample data, its title entered and its intro over, then
// the CPU time of the whole process (game loop, rasteriser, music, sound,
// loader and the idle threads alike) over a few seconds. The figures are the
// share of one core and the CPU milliseconds per 16 ms tick of the frame
// clock; both games run the same way, so they stand side by side. The
// software rasteriser draws on the game's own drawing thread (the games
// start it without threads of its own).
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>

#include "platform/File.h"
#include "tests/apps/ProgramRun.h"
#include "tests/fixtures/Fixtures.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// User and system time of the whole process so far, in seconds; negative
// once it has gone.
double ProcessCpuSeconds(pid_t pid) {
    const std::string stat = programrun::ReadText("/proc/" + std::to_string(pid) + "/stat");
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
    // Its own runtime folder: the copy meets no other copy's lock. The
    // benchmark's own environment stays as it is for the benchmarks after it.
    const std::string run = dir.File("run");
    fs::create_directory(run);
    fs::permissions(run, fs::perms::owner_all);
    programrun::EnvChanges env = {{"VELKA_STARTUP_TRACE", "1"}, {"XDG_RUNTIME_DIR", run}};
    for (auto [var, value] :
         {std::pair{"SDL_VIDEODRIVER", "offscreen"}, std::pair{"SDL_AUDIODRIVER", "dummy"}})
        if (!std::getenv(var)) env[var] = value;
    for (auto _ : state) {
        const pid_t pid = programrun::Spawn({folder + "/" + name}, env, trace);
        if (pid < 0) {
            state.SkipWithError(("could not start " + name).c_str());
            return;
        }
        const bool title = programrun::WaitForSceneEntered(trace, 2, 1, 30);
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
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        if (cpu < 0) {
            state.SkipWithError(
                ("the title was not reached or the game ended:\n" + programrun::ReadText(trace))
                    .c_str());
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
