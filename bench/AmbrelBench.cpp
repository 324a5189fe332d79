// Fighter Ambrel: one battle frame of two Ambrels on their sample pattern
// under computer control, each with 64 fan shots and wobbling discs alive.
#include "bench/FighterBench.h"
#include "fighters/ambrel/Ambrel.h"
#include "tools/SampleAmbrel.h"

namespace {

void BM_AmbrelComputerFrameWithObjects(benchmark::State& state) {
    fighterbench::ComputerFramesWithObjects<Ambrel>(state, &CreateAmbrel, "ambrel",
                                                    tools::SampleAmbrelEntries(), {800, 801});
}
BENCHMARK(BM_AmbrelComputerFrameWithObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
