// Fighter Jandra: one battle frame of two Jandras on its sample pattern under
// computer control, each with 64 of its shot objects (bullets, piercing shots,
// spread shots, rockets) alive.
#include "bench/FighterBench.h"
#include "fighters/jandra/Jandra.h"
#include "tools/SampleJandra.h"

namespace {

void BM_JandraComputerFrameWithObjects(benchmark::State& state) {
    fighterbench::ComputerFramesWithObjects<Jandra>(
        state, &CreateJandra, "jandra", tools::SampleJandraEntries(), {800, 801, 805, 806});
}
BENCHMARK(BM_JandraComputerFrameWithObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
