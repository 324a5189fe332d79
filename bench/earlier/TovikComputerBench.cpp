// The earlier game's Tovik: one battle update of two Toviks under computer
// control on a synthetic pattern, each with a field of 64 of his objects
// alive: the input, the status, action, movement-and-decision and object
// passes and the settling passes.
#include <benchmark/benchmark.h>

#include <array>

#include "bench/earlier/TwoComputerFighters.h"
#include "tests/earlier/TovikWorld.h"

namespace {

// Star shots, accelerating stars, bombs, burst shots, and the homing stars,
// swirling stars and story bombs of his cards and story.
void RefillTovik(dorna::Tovik& f) {
    static constexpr int16_t kIds[] = {800, 801, 802, 804, 859, 861, 900};
    dornabench::RefillField(f, kIds, [](int n) {
        return std::array{dornabench::FieldAngle(n), 4.0f, 0.0f};
    });
}

void BM_EarlierTovikComputerUpdate(benchmark::State& state) {
    dornabench::RunTwoComputerFighters<dorna::Tovik>(state, dornatest::MakeTovik, RefillTovik);
}
BENCHMARK(BM_EarlierTovikComputerUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
