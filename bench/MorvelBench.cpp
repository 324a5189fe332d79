// Fighter Morvel: one battle frame of two Morvels on their sample pattern
// under computer control, each with bullets and stones alive.
#include "bench/FighterBench.h"
#include "fighters/morvel/Morvel.h"
#include "tools/SampleMorvel.h"

namespace {

void BM_MorvelComputerFrameWithObjects(benchmark::State& state) {
    fighterbench::ComputerFramesWithObjects<Morvel>(state, &CreateMorvel, "morvel",
                                                    tools::SampleMorvelEntries(), {800, 801});
}
BENCHMARK(BM_MorvelComputerFrameWithObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
