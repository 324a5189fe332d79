// Fighter Feldra: one battle frame of two Feldras on their sample pattern
// under computer control, each with 64 B shots and C bolts alive (with the
// glows the shots bring).
#include "bench/FighterBench.h"
#include "fighters/feldra/Feldra.h"
#include "tools/SampleFeldra.h"

namespace {

void BM_FeldraComputerFrameWithObjects(benchmark::State& state) {
    fighterbench::ComputerFramesWithObjects<Feldra>(state, &CreateFeldra, "feldra",
                                                    tools::SampleFeldraEntries(), {800, 801});
}
BENCHMARK(BM_FeldraComputerFrameWithObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
