// The earlier game's Hovra: one battle update of two Hovras under computer
// control on a synthetic pattern, each with a field of 64 of its objects
// alive (the bouncing shots, the rising shots' ring bullets, the timed
// shots and the falling masses): the input, the status, action,
// movement-and-decision and object passes and the settling passes.
#include <benchmark/benchmark.h>

#include <array>

#include "bench/earlier/TwoComputerFighters.h"
#include "tests/earlier/HovraWorld.h"

namespace {

// Objects that live until they leave, burst or hit something.
void RefillHovra(dorna::Hovra& f) {
    static constexpr int16_t kIds[] = {800, 801, 810, 821};
    static constexpr float kSequences[] = {0.0f, 1.0f, 0.0f, 0.0f};
    dornabench::RefillField(f, kIds, [](int n) {
        return std::array{dornabench::FieldAngle(n), 4.0f, kSequences[n % 4], 90.0f};
    });
}

void BM_EarlierHovraComputerUpdate(benchmark::State& state) {
    dornabench::RunTwoComputerFighters<dorna::Hovra>(state, dornatest::MakeHovra, RefillHovra);
}
BENCHMARK(BM_EarlierHovraComputerUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
