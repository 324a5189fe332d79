// The shared fighter rules per frame: the status update with timers and a
// weather running, and a launch reaction played through to rest.
#include <benchmark/benchmark.h>

#include "battle/CharacterEx.h"
#include "tests/battle/TestFighter.h"

namespace {

struct Fighters {
    testfighter::Registration reg;
    std::unique_ptr<testfighter::TestFighter> a = testfighter::MakeFighter(0);
    std::unique_ptr<testfighter::TestFighter> b = testfighter::MakeFighter(1);
    Fighters() {
        a->SetOpponent(b.get());
        b->SetOpponent(a.get());
    }
};

void BM_StatusUpdate(benchmark::State& state) {
    Fighters f;
    const int32_t weather = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        f.a->weather = weather;
        f.a->card19Timer = 100;
        f.a->healthRegenTimer = 100;
        f.a->card18Level = 1.0f;
        f.a->UpdateStatus();
        benchmark::DoNotOptimize(f.a->attackFactor);
    }
    f.a->pool->spawned.clear();
}
// 18 keeps the ground; every other weather clears it each frame.
BENCHMARK(BM_StatusUpdate)->Arg(18)->Arg(0);

void BM_LaunchToRest(benchmark::State& state) {
    Fighters f;
    int64_t frames = 0;
    for (auto _ : state) {
        f.a->x = 480.0f;
        f.a->y = 0.0f;
        f.a->knockBackX = 5.0f;
        f.a->knockBackY = 10.0f;
        f.a->SetAction(71);
        for (int i = 0; i < 400 && f.a->actionId != kActionStand; ++i, ++frames) {
            f.a->Update();
            f.a->ApplyMovement();
            f.a->SettleStatus();
        }
        if (f.a->actionId != kActionStand) state.SkipWithError("the launch did not come to rest");
    }
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LaunchToRest);

}  // namespace
