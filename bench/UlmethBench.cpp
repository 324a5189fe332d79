// Fighter Ulmeth: one battle frame of two Ulmeths on their sample pattern
// under computer control, each with 64 weaving shots and bouncing balls alive.
#include "bench/FighterBench.h"
#include "fighters/ulmeth/Ulmeth.h"
#include "tools/SampleUlmeth.h"

namespace {

void BM_UlmethComputerFrameWithObjects(benchmark::State& state) {
    fighterbench::ComputerFramesWithObjects<Ulmeth>(state, &CreateUlmeth, "ulmeth",
                                                    tools::SampleUlmethEntries(), {800, 801});
}
BENCHMARK(BM_UlmethComputerFrameWithObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
