// Fighter Tulva: one battle frame of two Tulvas on their sample pattern
// under computer control, each with fan bullets and strike flashes alive.
#include "bench/FighterBench.h"
#include "fighters/tulva/Tulva.h"
#include "tools/SampleTulva.h"

namespace {

void BM_TulvaComputerFrameWithObjects(benchmark::State& state) {
    fighterbench::ComputerFramesWithObjects<Tulva>(state, &CreateTulva, "tulva",
                                                   tools::SampleTulvaEntries(), {800, 899});
}
BENCHMARK(BM_TulvaComputerFrameWithObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
