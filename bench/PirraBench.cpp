// Fighter Pirra: one battle frame of two Pirras on their sample pattern
// under computer control, each with bullets and curving bullets alive.
#include "bench/FighterBench.h"
#include "fighters/pirra/Pirra.h"
#include "tools/SamplePirra.h"

namespace {

void BM_PirraComputerFrameWithObjects(benchmark::State& state) {
    fighterbench::ComputerFramesWithObjects<Pirra>(state, &CreatePirra, "pirra",
                                                   tools::SamplePirraEntries(), {800, 801});
}
BENCHMARK(BM_PirraComputerFrameWithObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
