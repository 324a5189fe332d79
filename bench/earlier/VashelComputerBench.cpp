// The earlier game's Vashel: one battle update of two Vashels under computer
// control on a synthetic pattern, each with a field of 64 of her dolls alive
// (shots, floating shot dolls, heavy-shot satellites, thrown and lobbed
// dolls): the input, the status, action, movement-and-decision and object
// passes and the settling passes.
#include <benchmark/benchmark.h>

#include <array>

#include "bench/earlier/TwoComputerFighters.h"
#include "tests/earlier/VashelWorld.h"

namespace {

void RefillVashel(dorna::Vashel& f) {
    static constexpr int16_t kIds[] = {800, 805, 810, 815, 821, 849};
    dornabench::RefillField(f, kIds, [](int n) {
        return std::array{dornabench::FieldAngle(n), 6.0f, 0.0f, 10.0f};
    });
}

void BM_EarlierVashelComputerUpdate(benchmark::State& state) {
    dornabench::RunTwoComputerFighters<dorna::Vashel>(state, dornatest::MakeVashel, RefillVashel);
}
BENCHMARK(BM_EarlierVashelComputerUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
