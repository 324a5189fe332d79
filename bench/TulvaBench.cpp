// Fighter Tulva: one battle frame of two Tulvas on their sample pattern
// under computer control, each with fan bullets, strike flashes, electric
// balls, homing shots with their ribbon trails, spiral shots and the
// card-driven control's shots alive.
#include "bench/FighterBench.h"
#include "fighters/tulva/Tulva.h"
#include "tools/SampleTulva.h"

namespace {

void BM_TulvaComputerFrameWithObjects(benchmark::State& state) {
    fighterbench::ComputerFramesWithObjects<Tulva>(state, &CreateTulva, "tulva",
                                                   tools::SampleTulvaEntries(),
                                                   {800, 899, 813, 818, 856, 860, 930});
}
BENCHMARK(BM_TulvaComputerFrameWithObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
