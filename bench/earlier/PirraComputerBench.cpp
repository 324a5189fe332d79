// The earlier game's Pirra: one battle update of two Pirras under computer
// control on a synthetic pattern, each with a field of 64 of her objects
// alive: the input, the status, action, movement-and-decision and object
// passes and the settling passes.
#include <benchmark/benchmark.h>

#include <array>

#include "bench/earlier/TwoComputerFighters.h"
#include "tests/earlier/PirraWorld.h"

namespace {

// Wind shots, curving blades, fan blades and edge gusts.
void RefillPirra(dorna::Pirra& f) {
    static constexpr int16_t kIds[] = {800, 801, 811, 825};
    dornabench::RefillField(f, kIds, [](int n) {
        return std::array{dornabench::FieldAngle(n), 4.0f, 0.0f};
    });
}

void BM_EarlierPirraComputerUpdate(benchmark::State& state) {
    dornabench::RunTwoComputerFighters<dorna::Pirra>(state, dornatest::MakePirra, RefillPirra);
}
BENCHMARK(BM_EarlierPirraComputerUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
