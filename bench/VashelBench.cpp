// Fighter Vashel: one battle frame of two Vashels on their sample pattern
// under computer control, each with three orbiters and 60 more dolls alive
// (bullets, pellets, relay bullets, spinning dolls).
#include <array>

#include "bench/FighterBench.h"
#include "fighters/vashel/Vashel.h"
#include "tools/SampleVashel.h"

namespace {

void Refill(Vashel& f) {
    // Three orbiters, then (id, sequence) in turn.
    for (float slot = 1.0f; f.orbiterCount < 3; slot += 1.0f) {
        const int32_t v[3] = {FloatParameter(0.0f), FloatParameter(0.0f), FloatParameter(slot)};
        ++f.orbiterCount;
        f.SpawnObject(830, f.x, f.y + 120.0f, f.facing, -1, v, 3);
    }
    static constexpr std::array<std::array<int16_t, 2>, 4> kKinds = {
        {{800, 2}, {804, 0}, {806, 3}, {810, 0}}};
    for (int n = 0; f.objectManager->GetObjectList().size() < 64; ++n) {
        const auto& kind = kKinds[n % 4];
        const int32_t values[3] = {FloatParameter(static_cast<float>(n * 11 % 360)),
                                   FloatParameter(12.0f),
                                   FloatParameter(static_cast<float>(kind[1]))};
        f.SpawnObject(kind[0], 200.0f + 14.0f * (n % 60), 80.0f + 6.0f * (n % 30), f.facing, 1,
                      values, 3);
    }
}

void BM_VashelComputerFrameWithDolls(benchmark::State& state) {
    fighterbench::ComputerFramesWithRefill<Vashel>(state, &CreateVashel, "vashel",
                                                   tools::SampleVashelEntries(), &Refill);
}
BENCHMARK(BM_VashelComputerFrameWithDolls)->Unit(benchmark::kMicrosecond);

}  // namespace
