// The earlier game's Lisket: one battle update of two Liskets under computer
// control on a synthetic pattern, each with a field of 64 of her objects
// alive (the B volleys' shots, the homing C shots, the skill shots and the
// card-driven homing shots): the input, the status, action,
// movement-and-decision and object passes and the settling passes.
#include <benchmark/benchmark.h>

#include <array>

#include "bench/earlier/TwoComputerFighters.h"
#include "tests/earlier/LisketWorld.h"

namespace {

// Objects that live until they leave, burst or hit something.
void RefillLisket(dorna::Lisket& f) {
    static constexpr int16_t kIds[] = {800, 801, 810, 900};
    dornabench::RefillField(f, kIds, [](int n) {
        return std::array{dornabench::FieldAngle(n), 4.0f, 0.0f};
    });
}

void BM_EarlierLisketComputerUpdate(benchmark::State& state) {
    dornabench::RunTwoComputerFighters<dorna::Lisket>(state, dornatest::MakeLisket, RefillLisket);
}
BENCHMARK(BM_EarlierLisketComputerUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
