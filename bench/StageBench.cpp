// The stage and the weather per frame: the stage manager's update (spawner,
// weather objects, sky layers, background fades and counters) and its three
// layer draws on the software rasteriser, for the busiest weathers on the
// busiest stages of the sample data, after 600 frames so that the weather's
// objects have built up.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cfenv>
#include <string>
#include <vector>

#include "battle/StageManager.h"
#include "battle/Weather.h"
#include "common/battle/BattleCamera.h"
#include "engine/MathUtil.h"
#include "engine/Package.h"
#include "engine/Renderer.h"
#include "engine/Resource.h"
#include "platform/GfxTestHooks.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/fixtures/Graphics.h"
#include "tools/Formats.h"
#include "tools/SampleStage.h"

namespace {

struct Stage {
    fixtures::TempDir dir{true};
    bool oldConverted = g_useConvertedResources;
    std::unique_ptr<WeatherManager> weather;
    std::unique_ptr<StageManager> stages;
    float side0 = 540.0f, side1 = 740.0f, ground = 0.0f;

    Stage(int32_t stageId, int32_t weatherId) {
        g_packageIndex.Clear();
        for (tools::ArchiveEntry& e : tools::SampleStageEntries()) {
            std::string error;
            tools::ConvertForPacking(&e.name, &e.data, &error);
            fixtures::WriteBytes(dir.File(e.name), e.data);
        }
        g_useConvertedResources = true;
        weather = std::make_unique<WeatherManager>();
        weather->Load();
        stages = std::make_unique<StageManager>();
        g_stageManager = stages.get();
        stages->Clear();
        stages->SetStage(stageId, 0, 1);
        weather->Reset();
        weather->SetWeather(weatherId);
        g_battleCamera.Reset(&side0, &ground, &side1, &ground);
        SeedRandom(1);
        for (int i = 0; i < 600; ++i) stages->Update();
    }
    ~Stage() {
        stages->Clear();
        stages.reset();
        g_stageManager = nullptr;
        weather->Release();
        weather.reset();
        g_useConvertedResources = oldConverted;
    }
};

void BM_StageUpdate(benchmark::State& state) {
    const int saved = std::fegetround();
    std::fesetround(FE_UPWARD);
    Stage stage(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
    for (auto _ : state) {
        stage.stages->Update();
        benchmark::DoNotOptimize(stage.weather->effects.Objects().size());
    }
    state.counters["objects"] = static_cast<double>(stage.weather->effects.Objects().size());
    std::fesetround(saved);
}
// Stage 36 under weather 7 keeps the most objects alive; stage 34 draws the
// most tiles and parts, but its stage group spawns nothing.
BENCHMARK(BM_StageUpdate)
    ->Args({36, 7})
    ->Args({36, 4})
    ->Args({0, 9})
    ->Args({34, 7})
    ->Unit(benchmark::kMicrosecond);

// Each frame ends with a read of the back buffer so that the rasteriser has
// finished; BM_ReadBackOnly is that read alone.
void BM_StageDraw(benchmark::State& state) {
    std::string error;
    if (!fixtures::StartGraphics(&error)) {
        state.SkipWithError(("no graphics: " + error).c_str());
        return;
    }
    Stage stage(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
    std::vector<uint32_t> pixels;
    uint32_t w = 0, h = 0;
    auto frame = [&] {
        if (!g_renderer.BeginScene()) return;
        g_renderer.SetAlphaMode(1, 1);
        g_renderer.SetCullMode(1);
        stage.stages->DrawBackLayer();
        stage.stages->DrawMiddleLayer();
        stage.stages->DrawFrontLayer();
        g_renderer.EndScene();
        g_renderer.Device()->ReadBackBuffer(&pixels, &w, &h);
    };
    // Not timed: the first frame builds the programs (the driver compiles
    // one per state combination, hundreds of milliseconds on a software
    // rasteriser) and uploads the pictures, once per stage.
    frame();
    const platform::gfx::DeviceStats before = platform::gfx::GetDeviceStats(g_renderer.Device());
    for (auto _ : state) frame();
    const platform::gfx::DeviceStats after = platform::gfx::GetDeviceStats(g_renderer.Device());
    const auto frames = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.counters["batches"] = static_cast<double>(after.batches - before.batches) / frames;
    state.counters["solid"] =
        static_cast<double>(after.solidBatches - before.solidBatches) / frames;
}
BENCHMARK(BM_StageDraw)
    ->Args({0, 21})
    ->Args({36, 21})
    ->Args({36, 7})
    ->Args({34, 7})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_ReadBackOnly(benchmark::State& state) {
    std::string error;
    if (!fixtures::StartGraphics(&error)) {
        state.SkipWithError(("no graphics: " + error).c_str());
        return;
    }
    std::vector<uint32_t> pixels;
    uint32_t w = 0, h = 0;
    for (auto _ : state) {
        if (!g_renderer.BeginScene()) continue;
        g_renderer.EndScene();
        g_renderer.Device()->ReadBackBuffer(&pixels, &w, &h);
    }
}
BENCHMARK(BM_ReadBackOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
