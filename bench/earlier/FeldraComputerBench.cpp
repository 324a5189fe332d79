// The earlier game's Feldra: one battle update of two Feldras under computer
// control on a synthetic pattern, each with a field of 64 of her objects
// alive (the B fans' shots, the weaving C shots, the edge-seeking balls and
// the barrage's circling shots): the input, the status, action,
// movement-and-decision and object passes and the settling passes.
#include <benchmark/benchmark.h>

#include <array>

#include "bench/earlier/TwoComputerFighters.h"
#include "tests/earlier/FeldraWorld.h"

namespace {

// Objects that live until they leave, burst or hit something.
void RefillFeldra(dorna::Feldra& f) {
    static constexpr int16_t kIds[] = {800, 801, 810, 920};
    static constexpr float kSequences[] = {0.0f, 1.0f, 0.0f, 0.0f};
    dornabench::RefillField(f, kIds, [](int n) {
        return std::array{dornabench::FieldAngle(n), 4.0f, kSequences[n % 4]};
    });
}

void BM_EarlierFeldraComputerUpdate(benchmark::State& state) {
    dornabench::RunTwoComputerFighters<dorna::Feldra>(state, dornatest::MakeFeldra, RefillFeldra);
}
BENCHMARK(BM_EarlierFeldraComputerUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
