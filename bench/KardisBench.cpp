// Fighter Kardis: one battle frame of two Kardis fighters on their sample
// pattern under computer control, each with its satellite pair and spread
// bullets (with their sparks) topped up to 64 objects alive.
#include "bench/FighterBench.h"
#include "fighters/kardis/Kardis.h"
#include "tools/SampleKardis.h"

namespace {

void RefillKardis(Kardis& f) {
    for (int n = 0; f.objectManager->GetObjectList().size() < 64; ++n)
        f.SpawnObjectWith(800, f.x + 40.0f * f.facing, 120.0f + 3.0f * (n % 50), f.facing, 1,
                          {static_cast<float>(n % 40) - 20.0f, 6.0f, 4.0f}, 3);
}

void BM_KardisComputerFrameWithObjects(benchmark::State& state) {
    fighterbench::ComputerFramesWithRefill<Kardis>(state, &CreateKardis, "kardis",
                                                   tools::SampleKardisEntries(), &RefillKardis);
}
BENCHMARK(BM_KardisComputerFrameWithObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
