// Fighter Kessin: one battle frame of two Kessins on its sample pattern under
// computer control with its companions and shots alive in their pools (the
// companion's bullets, fan shots, discs and warning lines), each recording
// its 60-deep snapshot queue.
#include "bench/FighterBench.h"
#include "fighters/kessin/Kessin.h"
#include "tools/SampleKessin.h"

namespace {

void BM_KessinComputerFrameWithObjects(benchmark::State& state) {
    fighterbench::ComputerFramesWithObjects<Kessin>(
        state, &CreateKessin, "kessin", tools::SampleKessinEntries(), {801, 823, 820, 930});
}
BENCHMARK(BM_KessinComputerFrameWithObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
