// The earlier game's Ambrel: one battle update of two Ambrels under computer
// control on a synthetic pattern, each with a field of 64 of her objects
// alive: the input, the status, action, movement-and-decision and object
// passes and the settling passes.
#include <benchmark/benchmark.h>

#include <array>

#include "bench/earlier/TwoComputerFighters.h"
#include "tests/earlier/AmbrelWorld.h"

namespace {

// Bouncing shots, weaving shots, bombs and weaving fan shots.
void RefillAmbrel(dorna::Ambrel& f) {
    static constexpr int16_t kIds[] = {800, 801, 815, 825};
    dornabench::RefillField(f, kIds, [](int n) {
        return std::array{dornabench::FieldAngle(n), 4.0f, 0.0f};
    });
}

void BM_EarlierAmbrelComputerUpdate(benchmark::State& state) {
    dornabench::RunTwoComputerFighters<dorna::Ambrel>(state, dornatest::MakeAmbrel, RefillAmbrel);
}
BENCHMARK(BM_EarlierAmbrelComputerUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
