// The earlier game's Gilvane: one battle update of two Gilvanes under
// computer control on a synthetic pattern, each with a field of 64 of her
// objects alive (homing orbs, strong orbs, halo shots, volley orbs): the
// input, the status, action, movement-and-decision and object passes and
// the settling passes.
#include <benchmark/benchmark.h>

#include <array>

#include "bench/earlier/TwoComputerFighters.h"
#include "tests/earlier/GilvaneWorld.h"

namespace {

// Orbs that live until they leave or hit something.
void RefillGilvane(dorna::Gilvane& f) {
    static constexpr int16_t kIds[] = {800, 801, 825, 900};
    static constexpr float kSequences[] = {0.0f, 0.0f, 3.0f, 0.0f};
    dornabench::RefillField(f, kIds, [](int n) {
        return std::array{dornabench::FieldAngle(n), 4.0f, kSequences[n % 4]};
    });
}

void BM_EarlierGilvaneComputerUpdate(benchmark::State& state) {
    dornabench::RunTwoComputerFighters<dorna::Gilvane>(state, dornatest::MakeGilvane,
                                                       RefillGilvane);
}
BENCHMARK(BM_EarlierGilvaneComputerUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
