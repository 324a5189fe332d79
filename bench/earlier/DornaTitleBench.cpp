// dorna's title as velka's BM_TitleUpdateAndDraw measures velka's: on the
// sample data, one title update and draw a frame on the software rasteriser
// (argument 1 also presents it), the cursor moving on every 30 frames, timed
// in CPU time of the whole process with the rasteriser's threads (share_pct:
// of a 16 ms tick), so the two games' idle titles stand side by side.
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>

#include "common/LoaderJobs.h"
#include "common/TitleItems.h"
#include "earlier/shell/GameData.h"
#include "earlier/shell/Title.h"
#include "engine/Device.h"
#include "engine/FileAccess.h"
#include "engine/Package.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "platform/File.h"
#include "platform/GfxTestHooks.h"
#include "tests/battlerun/RunnerDraw.h"
#include "tests/fixtures/Fixtures.h"

namespace {

namespace fs = std::filesystem;

double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void BM_DornaTitleUpdateAndDraw(benchmark::State& state) {
    const fs::path build = fs::path(platform::GetExecutablePath()).parent_path().parent_path();
    fixtures::TempDir dir;
    if (!fixtures::WriteEarlierSampleGame(dir.Path(), (build / "tools").string())) {
        state.SkipWithError("sampledata failed");
        return;
    }
    const fs::path previous = fs::current_path();
    fs::current_path(dir.File("dorna"));
    g_useConvertedResources = true;
    std::string failure;
    if (!dorna::MountArchives(&failure) || runner::StartDrawing("dorna_bench", true) >= 0) {
        fs::current_path(previous);
        state.SkipWithError(("the title could not be reached: " + failure).c_str());
        return;
    }
    CSceneManager manager;
    if (manager.Init()) {
        while (GetLoaderJob() != 0) platform::SleepMs(1);
        dorna::CTitle title;
        title.Enter(kSceneLogo);
        const bool present = state.range(0) != 0;
        int frame = 0;
        const platform::gfx::DeviceStats stats0 =
            platform::gfx::GetDeviceStats(GetDirect3DDevice());
        const double cpu0 = ProcessCpuMs();
        for (auto _ : state) {
            title.cursor.position = (frame++ / 30) % kTitleItemCount;
            title.Update();
            title.Draw();
            if (present) {
                g_frameReady = 1;
                TryPresentFrame();
            }
            platform::gfx::WaitIdle(GetDirect3DDevice());
        }
        if (frame > 0) {
            state.counters["share_pct"] = 100.0 * (ProcessCpuMs() - cpu0) / (16.0 * frame);
            const platform::gfx::DeviceStats stats =
                platform::gfx::GetDeviceStats(GetDirect3DDevice());
            state.counters["copied_per_frame"] =
                static_cast<double>(stats.copiedBatches - stats0.copiedBatches) / frame;
        }
    } else {
        state.SkipWithError("the shell did not start");
    }
    manager.Shutdown();
    g_packageIndex.Clear();
    fs::current_path(previous);
}
BENCHMARK(BM_DornaTitleUpdateAndDraw)
    ->Arg(0)
    ->Arg(1)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
