// Fighter Qorvi: one battle frame of two Qorvis on their sample pattern
// under computer control, each with 64 of its objects alive (sparkle
// bullets, waves, homing orbs, orbiting pellets).
#include <array>

#include "bench/FighterBench.h"
#include "fighters/qorvi/Qorvi.h"
#include "tools/SampleQorvi.h"

namespace {

void Refill(Qorvi& f) {
    // (id, sequence): bullets, waves, orbs and orbiting pellets.
    static constexpr std::array<std::array<int16_t, 2>, 4> kKinds = {
        {{801, 2}, {805, 0}, {806, 0}, {858, 0}}};
    for (int n = 0; f.objectManager->GetObjectList().size() < 64; ++n) {
        const auto& kind = kKinds[n % 4];
        const int32_t values[4] = {
            FloatParameter(static_cast<float>(n * 11 % 360)), FloatParameter(12.0f),
            FloatParameter(static_cast<float>(kind[1])), FloatParameter(1.0f)};
        f.SpawnObject(kind[0], 200.0f + 14.0f * (n % 60), 80.0f + 6.0f * (n % 30), f.facing, 1,
                      values, 4);
    }
}

void BM_QorviComputerFrameWithObjects(benchmark::State& state) {
    fighterbench::ComputerFramesWithRefill<Qorvi>(state, &CreateQorvi, "qorvi",
                                                  tools::SampleQorviEntries(), &Refill);
}
BENCHMARK(BM_QorviComputerFrameWithObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
