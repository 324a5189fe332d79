// The earlier game's Oxtara: one battle update of two Oxtaras under computer
// control on a synthetic pattern, each with a field of 64 of her objects
// alive (volley shots, homing shots, slowing spin shots, fan shots): the
// input, the status, action, movement-and-decision and object passes and
// the settling passes.
#include <benchmark/benchmark.h>

#include <array>

#include "bench/earlier/TwoComputerFighters.h"
#include "tests/earlier/OxtaraWorld.h"

namespace {

// Shots that live until they leave, fade or hit something.
void RefillOxtaraField(dorna::Oxtara& f) {
    static constexpr int16_t kIds[] = {800, 801, 810, 817};
    dornabench::RefillField(f, kIds, [](int n) {
        return std::array{dornabench::FieldAngle(n), 4.0f, 0.0f};
    });
}

void BM_EarlierOxtaraComputerUpdate(benchmark::State& state) {
    dornabench::RunTwoComputerFighters<dorna::Oxtara>(state, dornatest::MakeOxtara,
                                                      RefillOxtaraField);
}
BENCHMARK(BM_EarlierOxtaraComputerUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
