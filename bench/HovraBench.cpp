// Fighter Hovra: one battle frame of two Hovras on their sample pattern
// under computer control, each with 64 bouncing shots and lobbed shells
// alive.
#include "bench/FighterBench.h"
#include "fighters/hovra/Hovra.h"
#include "tools/SampleHovra.h"

namespace {

void BM_HovraComputerFrameWithObjects(benchmark::State& state) {
    fighterbench::ComputerFramesWithObjects<Hovra>(state, &CreateHovra, "hovra",
                                                   tools::SampleHovraEntries(), {800, 801});
}
BENCHMARK(BM_HovraComputerFrameWithObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
