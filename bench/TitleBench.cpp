// The title on the sample data: the work from start to the first title
// frame (archives, device, game data, loader job 1, the title built, entered
// and drawn once), and one title update and draw in the menu state on the
// software rasteriser, timed in CPU time of the whole process, the
// rasteriser's threads included (share_pct: of a 16 ms tick). The logo's own
// minimum of 180 updates (2.9 s of game time) is the game's design and not
// part of the first figure.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "engine/FileAccess.h"
#include "engine/Package.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "platform/File.h"
#include "platform/Gfx.h"
#include "platform/GfxTestHooks.h"
#include "shell/GameState.h"
#include "shell/Title.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/fixtures/Graphics.h"

namespace {

using Clock = std::chrono::steady_clock;

// The sample archives, written once by the built sampledata tool.
struct SampleGame {
    fixtures::TempDir dir{true};
    bool ok = false;
    SampleGame() {
        std::string exe = platform::GetExecutablePath();
        std::string build = exe.substr(0, exe.rfind('/'));
        build = build.substr(0, build.rfind('/'));
        ok = std::system(("'" + build + "/tools/sampledata' '" + dir.Path() + "'").c_str()) == 0;
    }
};

SampleGame& Game() {
    static SampleGame game;
    return game;
}

double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void Present() {
    g_frameReady = 1;
    TryPresentFrame();
    platform::gfx::WaitIdle(GetDirect3DDevice());
}

struct StartedShell {
    CSceneManager manager;
    std::unique_ptr<CTitle> title;
    bool ok = false;
    bool oldConverted = g_useConvertedResources;

    // From the archives to the title's first frame.
    bool Start() {
        g_packageIndex.Clear();
        for (const char* name : {"velkaa.dat", "velkab.dat", "velkac.dat"})
            if (!LoadPackageDirectory(name)) return false;
        g_useConvertedResources = true;
        std::string error;
        if (!fixtures::StartGraphics(&error)) {
            std::fprintf(stderr, "no graphics: %s\n", error.c_str());
            return false;
        }
        InstallShellServices();
        if (!manager.Init()) return false;
        while (GetLoaderJob() != 0) platform::SleepMs(1);
        title = std::make_unique<CTitle>();
        title->Enter(kSceneLogo);
        title->Update();
        if (!title->Draw()) return false;
        Present();
        return true;
    }
    void Stop() {
        title.reset();
        manager.Shutdown();
        g_packageIndex.Clear();
        g_useConvertedResources = oldConverted;
    }
};

void BM_StartToFirstTitleFrame(benchmark::State& state) {
    if (!Game().ok) {
        state.SkipWithError("no sample data");
        return;
    }
    for (auto _ : state) {
        StartedShell shell;
        auto start = Clock::now();
        bool ok = shell.Start();
        double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        state.SetIterationTime(ms / 1000.0);
        state.counters["ms"] = ms;
        shell.Stop();
        if (!ok) state.SkipWithError("the title could not be reached");
    }
}
BENCHMARK(BM_StartToFirstTitleFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_TitleUpdateAndDraw(benchmark::State& state) {
    if (!Game().ok) {
        state.SkipWithError("no sample data");
        return;
    }
    StartedShell shell;
    if (!shell.Start()) {
        shell.Stop();
        state.SkipWithError("the title could not be reached");
        return;
    }
    // Into the menu: button 1 skips the intro, then the menu slides in.
    CTitle& title = *shell.title;
    title.state = kTitleMenu;
    for (int i = 0; i < 20; ++i) title.Update();
    // Argument 1 also presents the frame (the scaled copy to the window).
    const bool present = state.range(0) != 0;
    int frame = 0;
    const platform::gfx::DeviceStats stats0 = platform::gfx::GetDeviceStats(GetDirect3DDevice());
    const auto cpu0 = ProcessCpuMs();
    for (auto _ : state) {
        title.cursor.position = (frame++ / 30) % kTitleItemCount;
        title.Update();
        title.Draw();
        if (present)
            Present();
        else
            platform::gfx::WaitIdle(GetDirect3DDevice());
    }
    if (frame > 0) {
        state.counters["share_pct"] = 100.0 * (ProcessCpuMs() - cpu0) / (16.0 * frame);
        const platform::gfx::DeviceStats stats = platform::gfx::GetDeviceStats(GetDirect3DDevice());
        state.counters["copied_per_frame"] =
            static_cast<double>(stats.copiedBatches - stats0.copiedBatches) / frame;
    }
    shell.Stop();
}
BENCHMARK(BM_TitleUpdateAndDraw)
    ->Arg(0)
    ->Arg(1)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
