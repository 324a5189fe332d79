// Fighter Grobb: one battle frame of two Grobbs on their sample pattern
// under computer control, each with 64 B shots and C shots alive.
#include "bench/FighterBench.h"
#include "fighters/grobb/Grobb.h"
#include "tools/SampleGrobb.h"

namespace {

void BM_GrobbComputerFrameWithObjects(benchmark::State& state) {
    fighterbench::ComputerFramesWithObjects<Grobb>(state, &CreateGrobb, "grobb",
                                                   tools::SampleGrobbEntries(), {800, 801});
}
BENCHMARK(BM_GrobbComputerFrameWithObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
