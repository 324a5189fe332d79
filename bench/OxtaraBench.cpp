// Fighter Oxtara: one battle frame of two Oxtaras on their sample pattern
// under computer control, each with 64 guard flashes and spark trails alive
// (the objects of hers that are built).
#include "bench/FighterBench.h"
#include "fighters/oxtara/Oxtara.h"
#include "tools/SampleOxtara.h"

namespace {

void BM_OxtaraComputerFrameWithObjects(benchmark::State& state) {
    fighterbench::ComputerFramesWithObjects<Oxtara>(state, &CreateOxtara, "oxtara",
                                                    tools::SampleOxtaraEntries(), {998, 980});
}
BENCHMARK(BM_OxtaraComputerFrameWithObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
