// Fighter Elvask: one battle frame of two Elvasks on its sample pattern under
// computer control, each with a field of 64 of its objects (held bullets,
// slash waves, spread balls) alive.
#include "bench/FighterBench.h"
#include "fighters/elvask/Elvask.h"
#include "tools/SampleElvask.h"

namespace {

void RefillObjects(Elvask& f) {
    static constexpr int16_t kIds[] = {800, 805, 806};
    int n = 0;
    while (f.objectManager->GetObjectList().size() < 64) {
        const int32_t values[4] = {FloatParameter(static_cast<float>(n * 7 % 360)),
                                   FloatParameter(10.0f), FloatParameter(n % 2 ? 4.0f : 0.0f),
                                   FloatParameter(1.0f)};
        f.SpawnObject(kIds[n % 3], 200.0f + 13.0f * (n % 64), 100.0f + 5.0f * (n % 40), f.facing, 1,
                      values, 4);
        ++n;
    }
}

void BM_ElvaskComputerFrameWithObjects(benchmark::State& state) {
    fighterbench::ComputerFramesWithRefill<Elvask>(state, &CreateElvask, "elvask",
                                                   tools::SampleElvaskEntries(), &RefillObjects, 5);
}
BENCHMARK(BM_ElvaskComputerFrameWithObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
