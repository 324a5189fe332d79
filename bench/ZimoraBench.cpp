// Fighter Zimora: one battle frame of two Zimoras on their sample pattern
// under computer control, each with 64 B shots and C shots alive.
#include "bench/FighterBench.h"
#include "fighters/zimora/Zimora.h"
#include "tools/SampleZimora.h"

namespace {

void BM_ZimoraComputerFrameWithObjects(benchmark::State& state) {
    fighterbench::ComputerFramesWithObjects<Zimora>(state, &CreateZimora, "zimora",
                                                    tools::SampleZimoraEntries(), {800, 801});
}
BENCHMARK(BM_ZimoraComputerFrameWithObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
