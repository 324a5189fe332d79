// Saves beside many files: a replay saved as the game saves one (its name
// chosen, then written) into a replay folder of N replays, and the
// configuration saved into a game folder of N other files. The runs of five
// saves are for counting system calls (strace -c) over a known number.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "engine/InputManager.h"
#include "platform/File.h"
#include "shell/Config.h"
#include "shell/GameState.h"
#include "shell/ReplayRecorder.h"
#include "tests/fixtures/Fixtures.h"

namespace {

// The benchmark's argument in empty files named as the game names replays;
// false, the benchmark skipped, when they cannot be made.
bool FillFolder(benchmark::State& state, const std::string& folder) {
    const int64_t n = state.range(0);
    bool ok = platform::MakeSureDirectoryPathExists(folder + "/");
    for (int64_t i = 0; ok && i < n; ++i) {
        char name[96];
        std::snprintf(name, sizeof name, "%s/%06lld_1200_bexla_elvask.rep", folder.c_str(),
                      static_cast<long long>(i));
        const int fd = ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        ok = fd >= 0 && ::close(fd) == 0;
    }
    if (!ok) state.SkipWithError("the folder could not be filled");
    return ok;
}

void BM_SaveReplayBesideReplays(benchmark::State& state) {
    fixtures::TempDir dir(true);
    if (!FillFolder(state, "replay")) return;
    CInputManagerEx input;
    InputBinding binding{&input, 0};
    ReplayRecorder rec;
    rec.BeginRecording(1, kModeVersus);
    BattleSetup setup;
    setup.players[0].input = &binding;
    rec.StoreMatchSetup(0, setup);
    for (int i = 0; i < 3600; ++i) {  // a minute of updates
        input.horizontal = i % 3 - 1;
        rec.RecordFrameInputs();
    }
    for (auto _ : state) {
        const std::string name = rec.MakeReplayFileName("A", "B");
        std::string saved;
        if (!rec.SaveReplayFile(name, &saved)) {
            state.SkipWithError("not saved");
            break;
        }
        // The folder keeps its size from save to save.
        state.PauseTiming();
        ::unlink(saved.c_str());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SaveReplayBesideReplays)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveReplayBesideReplays)->Arg(20000)->Iterations(5)->Unit(benchmark::kMillisecond);

// The first save of a run is counted apart: it may read the folder once.
void BM_SaveConfigBesideFiles(benchmark::State& state) {
    fixtures::TempDir dir(true);
    if (!FillFolder(state, ".")) return;
    Config config;
    const auto start = std::chrono::steady_clock::now();
    if (!SaveConfig(config)) {
        state.SkipWithError("not saved");
        return;
    }
    const std::chrono::duration<double, std::milli> first =
        std::chrono::steady_clock::now() - start;
    for (auto _ : state) {
        config.musicVolume = (config.musicVolume + 1) % 100;
        if (!SaveConfig(config)) {
            state.SkipWithError("not saved");
            break;
        }
    }
    state.counters["first_ms"] = first.count();
}
BENCHMARK(BM_SaveConfigBesideFiles)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveConfigBesideFiles)->Arg(20000)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
