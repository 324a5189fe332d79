// Fighter objects: 200 live objects of one fighter, each circling with a
// ribbon trail (16 positions of 4 samples), one pool update per iteration.
#include <benchmark/benchmark.h>

#include "battle/CharacterObject.h"
#include "engine/MathUtil.h"
#include "tests/battle/TestFighter.h"

namespace {

// Circles its spawn point, so it neither leaves the field nor ends.
class CirclingObject : public CharacterObjectEx<testfighter::TestFighter, CirclingObject> {
public:
    void StartAction() override {
        ResetForAction();
        workValues[1] = x;
        workValues[2] = y;
    }
    void Update() override {
        workValues[0] += 3.0f;
        SetEllipsePoint(workValues[0], 60.0f, 15.0f, 1.0f, 0.5f);
        x = workValues[1] + orbitRadius * CosDeg(orbitAngle);
        y = workValues[2] + orbitRadius * SinDeg(orbitAngle);
        rotationZ += 2.0f;
        AdvanceFrame();
    }
};

void BM_FighterObjectsWithTrails(benchmark::State& state) {
    testfighter::Registration reg;
    auto a = testfighter::MakeFighter(0);
    auto b = testfighter::MakeFighter(1);
    a->SetOpponent(b.get());
    b->SetOpponent(a.get());
    CharacterObjectManager<testfighter::TestFighter, CirclingObject> pool(a.get());
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto* o = static_cast<CirclingObject*>(
            pool.CreateObject(nullptr, a.get(), 800, 100.0f + 5.0f * static_cast<float>(i),
                              100.0f + static_cast<float>(i % 40) * 8.0f, 1, 1, nullptr, 0));
        if (state.range(1)) o->CreateTrail(800, 6.0f, 16, 4, 2);
    }
    // Fill the trails first: the steady state drops one position per tick.
    for (int i = 0; i < 20; ++i) pool.Update();
    for (auto _ : state) pool.Update();
    if (pool.Objects().size() != static_cast<size_t>(n)) state.SkipWithError("objects ended");
    state.counters["objects"] = static_cast<double>(pool.Objects().size());
}
// The second argument 0 leaves the trails out, to show their share.
BENCHMARK(BM_FighterObjectsWithTrails)
    ->Args({200, 1})
    ->Args({200, 0})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
