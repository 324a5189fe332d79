// Fighter Oxtara: one battle frame of two Oxtaras on their sample pattern
// under computer control, each with 64 of her flying objects alive: B shots
// (with their glows and splinters), homing C bolts, orbiting bullets and
// lances.
#include "bench/FighterBench.h"
#include "fighters/oxtara/Oxtara.h"
#include "tools/SampleOxtara.h"

namespace {

void BM_OxtaraComputerFrameWithObjects(benchmark::State& state) {
    fighterbench::ComputerFramesWithObjects<Oxtara>(
        state, &CreateOxtara, "oxtara", tools::SampleOxtaraEntries(), {800, 801, 815, 817});
}
BENCHMARK(BM_OxtaraComputerFrameWithObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
