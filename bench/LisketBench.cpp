// Fighter Lisket: one battle frame of two Liskets on their sample pattern
// under computer control, in stealth with both clones out, each with 64 of
// its objects alive (bullets, heavy shots, homing shots, steered orbs).
#include <array>

#include "bench/FighterBench.h"
#include "fighters/lisket/Lisket.h"
#include "tools/SampleLisket.h"

namespace {

void RefillLisket(Lisket& f) {
    f.stealthTimer = 10;
    f.cloneTimer = 10;
    f.bonusTable[6] = 3;
    // (id, sequence): bullets, heavy shots, homing shots and steered orbs.
    static constexpr std::array<std::array<int16_t, 2>, 4> kKinds = {
        {{800, 0}, {801, 0}, {810, 0}, {812, 0}}};
    for (int n = 0; f.objectManager->GetObjectList().size() < 64; ++n) {
        const auto& kind = kKinds[n % 4];
        const int32_t values[3] = {FloatParameter(static_cast<float>(n * 11 % 360)),
                                   FloatParameter(6.0f),
                                   FloatParameter(static_cast<float>(kind[1]))};
        f.SpawnObject(kind[0], 200.0f + 14.0f * (n % 60), 80.0f + 6.0f * (n % 30), f.facing, 1,
                      values, 3);
    }
}

void BM_LisketComputerFrameWithObjects(benchmark::State& state) {
    fighterbench::ComputerFramesWithRefill<Lisket>(state, &CreateLisket, "lisket",
                                                   tools::SampleLisketEntries(), &RefillLisket);
}
BENCHMARK(BM_LisketComputerFrameWithObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
