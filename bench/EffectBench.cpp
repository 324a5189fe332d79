// Battle effects: 1,000 live effect objects updated (and, separately, drawn
// on the software rasteriser) per tick. Ended effects are replaced by fresh
// spawns each tick, so spawning and sweeping are part of the cost.
#include <benchmark/benchmark.h>

#include <cfenv>
#include <cstdio>
#include <string>

#include "battle/BattleEffect.h"
#include "battle/ShellSeam.h"
#include "common/battle/BattleCamera.h"
#include "engine/MathUtil.h"
#include "engine/Renderer.h"
#include "engine/TextureManager.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/fixtures/Graphics.h"
#include "tests/fixtures/ScopedSeam.h"
#include "tools/SampleEffects.h"

namespace {

constexpr size_t kLive = 1000;
CEffectManager<EffectObject>* g_benchManager = nullptr;

// Particles, sparks, orbs, debris and long-held signs in equal parts.
constexpr int32_t kMix[] = {101, 102, 103, 200, 201, 160, 151, 131, 3, 53};

struct Effects {
    fixtures::ScopedSeam<BattleWorldSeam> worldSeam{g_battleWorldSeam};
    CEffectManager<EffectObject> manager;
    fixtures::TempDir dir;
    int next = 0;

    explicit Effects(bool withTextures) {
        for (const tools::ArchiveEntry& e : tools::SampleEffectEntries()) {
            if (e.name == "data/effect/effect.pat") {
                std::string error;
                LoadEffectPatternBytes(e.data.data(), e.data.size(), "data/effect/", nullptr,
                                       manager.Textures(), manager.Sequences(),
                                       manager.SequenceQueue(), &error);
            } else if (withTextures) {
                fixtures::WriteBytes(dir.File(e.name), e.data);
                int32_t w = 0, h = 0;
                manager.Textures() = {
                    g_textureManager.LoadFromFile(dir.File(e.name).c_str(), &w, &h)};
            }
        }
        manager.Preallocate(256);
        g_benchManager = &manager;
        worldSeam->spawnBattleEffect = [](int32_t id, float x, float y, int8_t facing, int8_t layer,
                                          AnimationObject* owner) {
            return g_benchManager->CreateObject(id, x, y, facing, layer, owner);
        };
        SeedRandom(1);
        TopUp();
    }
    ~Effects() {
        manager.Release();
        g_benchManager = nullptr;
    }
    void TopUp() {
        while (manager.Objects().size() < kLive) {
            const int32_t id = kMix[next++ % (sizeof kMix / sizeof kMix[0])];
            manager.CreateObject(id, 200.0f + static_cast<float>(next % 800),
                                 60.0f + (next % 7) * 30.0f, next % 2 ? 1 : -1, next % 3 ? 1 : -1,
                                 nullptr);
        }
    }
};

void BM_UpdateThousandEffects(benchmark::State& state) {
    const int saved = std::fegetround();
    std::fesetround(FE_UPWARD);
    Effects fx(false);
    for (auto _ : state) {
        fx.manager.Update();
        fx.TopUp();
        benchmark::DoNotOptimize(fx.manager.Objects().size());
    }
    std::fesetround(saved);
}
BENCHMARK(BM_UpdateThousandEffects)->Unit(benchmark::kMicrosecond);

void BM_DrawThousandEffects(benchmark::State& state) {
    std::string error;
    if (!fixtures::StartGraphics(&error)) {
        state.SkipWithError(("no graphics: " + error).c_str());
        return;
    }
    Effects fx(true);
    for (auto _ : state) {
        if (!g_renderer.BeginScene()) continue;
        g_renderer.SetAlphaMode(1, 1);
        g_renderer.SetCullMode(1);
        fx.manager.Draw(-1);
        fx.manager.Draw(1);
        g_renderer.EndScene();
    }
}
BENCHMARK(BM_DrawThousandEffects)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
