// The earlier game's Kessin: one battle update of two Kessins under
// computer control on a synthetic pattern, each with its companion and a
// field of 64 of its objects alive (aimed shots, fan shots, orbs, barrage
// shots): the input, the status, action, movement-and-decision and object
// passes and the settling passes.
#include <benchmark/benchmark.h>

#include <array>

#include "bench/earlier/TwoComputerFighters.h"
#include "tests/earlier/KessinWorld.h"

namespace {

// Shots that live until they leave or hit something.
void RefillKessinField(dorna::Kessin& f) {
    static constexpr int16_t kIds[] = {800, 801, 823, 930};
    static constexpr float kSequences[] = {1.0f, 0.0f, 0.0f, 3.0f};
    dornabench::RefillField(f, kIds, [](int n) {
        return std::array{dornabench::FieldAngle(n), 4.0f, kSequences[n % 4], 0.0f, 0.0f};
    });
}

void BM_EarlierKessinComputerUpdate(benchmark::State& state) {
    dornabench::RunTwoComputerFighters<dorna::Kessin>(state, dornatest::MakeKessin,
                                                      RefillKessinField);
}
BENCHMARK(BM_EarlierKessinComputerUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
