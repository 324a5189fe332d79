// The earlier game's Bexla: one battle update of two Bexlas under computer
// control on a synthetic pattern, each with a field of 64 of her objects
// alive: the input (the computer and the difficulty's drop), the status,
// action, movement-and-decision and object passes and the settling passes.
#include <benchmark/benchmark.h>

#include <array>

#include "bench/earlier/TwoComputerFighters.h"
#include "tests/earlier/BexlaWorld.h"

namespace {

// Shots, mines and runes that live until they leave or hit something.
void RefillBexla(dorna::Bexla& f) {
    static constexpr int16_t kIds[] = {800, 810, 815, 821};
    dornabench::RefillField(f, kIds, [](int n) {
        return std::array{dornabench::FieldAngle(n), 4.0f, 0.0f, 600.0f};
    });
}

void BM_EarlierBexlaComputerUpdate(benchmark::State& state) {
    dornabench::RunTwoComputerFighters<dorna::Bexla>(state, dornatest::MakeBexla, RefillBexla);
}
BENCHMARK(BM_EarlierBexlaComputerUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
