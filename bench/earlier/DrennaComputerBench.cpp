// The earlier game's Drenna: one battle update of two Drennas under computer
// control on a synthetic pattern, each with a field of 64 of her knives alive
// (thrown, bouncing, ricochet and time-stop knives): the input, the status,
// action, movement-and-decision and object passes and the settling passes.
#include <benchmark/benchmark.h>

#include <array>

#include "bench/earlier/TwoComputerFighters.h"
#include "tests/earlier/DrennaWorld.h"

namespace {

// Knives that live until they leave or hit something.
void RefillDrenna(dorna::Drenna& f) {
    static constexpr int16_t kIds[] = {800, 803, 811, 818};
    dornabench::RefillField(f, kIds, [](int n) {
        return std::array{dornabench::FieldAngle(n), 4.0f, 0.0f, 600.0f};
    });
}

void BM_EarlierDrennaComputerUpdate(benchmark::State& state) {
    dornabench::RunTwoComputerFighters<dorna::Drenna>(state, dornatest::MakeDrenna, RefillDrenna);
}
BENCHMARK(BM_EarlierDrennaComputerUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
