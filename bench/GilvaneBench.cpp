// Fighter Gilvane: one battle frame of two Gilvanes on its sample pattern
// under computer control, each with 64 of its objects (bullets, bolts, wind
// motes, pillars and blocks) alive.
#include "bench/FighterBench.h"
#include "fighters/gilvane/Gilvane.h"
#include "tools/SampleGilvane.h"

namespace {

// Keeps 64 objects alive: flying bullets and bolts, wind motes, warning
// spots of the pillar and rising blocks, in turn.
void KeepObjectsAlive(Gilvane& f) {
    struct Kind {
        int16_t id;
        float speed, sequence;
    };
    static constexpr Kind kKinds[] = {
        {800, 6.0f, 0.0f}, {801, 6.0f, 6.0f}, {820, 3.0f, 0.0f}, {815, 30.0f, 4.0f},
        {830, 0.0f, 0.0f}, {810, 6.0f, 1.0f}, {801, 6.0f, 9.0f}, {800, 6.0f, 2.0f},
    };
    for (int n = 0; f.objectManager->GetObjectList().size() < 64; ++n) {
        const Kind& k = kKinds[n % 8];
        const int32_t values[4] = {FloatParameter(static_cast<float>(n % 40) - 20.0f),
                                   FloatParameter(k.speed), FloatParameter(k.sequence),
                                   FloatParameter(8.0f)};
        f.SpawnObject(k.id, f.x + 40.0f * f.facing, 120.0f + 3.0f * (n % 50), f.facing, 1, values,
                      4);
    }
}

void BM_GilvaneComputerFrameWithObjects(benchmark::State& state) {
    fighterbench::ComputerFramesWithRefill<Gilvane>(
        state, &CreateGilvane, "gilvane", tools::SampleGilvaneEntries(), &KeepObjectsAlive);
}
BENCHMARK(BM_GilvaneComputerFrameWithObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
