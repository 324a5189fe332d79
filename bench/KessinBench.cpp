// Fighter Kessin: one battle frame of two Kessins on its sample pattern under
// computer control with objects alive in their pools (plain objects: Kessin's
// own objects are not built yet), each recording its 60-deep snapshot queue.
#include "bench/FighterBench.h"
#include "fighters/kessin/Kessin.h"
#include "tools/SampleKessin.h"

namespace {

void BM_KessinComputerFrameWithObjects(benchmark::State& state) {
    fighterbench::ComputerFramesWithObjects<Kessin>(state, &CreateKessin, "kessin",
                                                    tools::SampleKessinEntries(), {1999});
}
BENCHMARK(BM_KessinComputerFrameWithObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
