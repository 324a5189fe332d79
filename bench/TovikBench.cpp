// Fighter Tovik: one battle frame of two Toviks on its sample pattern under
// computer control, each with 64 of its shot objects (exploding shots,
// homing missiles, ground-bursting shots, bombs) alive.
#include "bench/FighterBench.h"
#include "fighters/tovik/Tovik.h"
#include "tools/SampleTovik.h"

namespace {

void BM_TovikComputerFrameWithObjects(benchmark::State& state) {
    fighterbench::ComputerFramesWithObjects<Tovik>(
        state, &CreateTovik, "tovik", tools::SampleTovikEntries(), {800, 801, 804, 802});
}
BENCHMARK(BM_TovikComputerFrameWithObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
