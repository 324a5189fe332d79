// The earlier game's Tulva: one battle update of two Tulvas under computer
// control on a synthetic pattern, each with a field of 64 of her objects
// alive: the input, the status, action, movement-and-decision and object
// passes and the settling passes.
#include <benchmark/benchmark.h>

#include <array>

#include "bench/earlier/TwoComputerFighters.h"
#include "tests/earlier/TulvaWorld.h"

namespace {

// Orbs, bouncing bolts, discs and spiralling orbs.
void RefillTulva(dorna::Tulva& f) {
    static constexpr int16_t kIds[] = {801, 801, 802, 860};
    static constexpr float kSequences[] = {0.0f, 5.0f, 0.0f, 0.0f};
    dornabench::RefillField(f, kIds, [](int n) {
        return std::array{dornabench::FieldAngle(n), 4.0f, kSequences[n % 4]};
    });
}

void BM_EarlierTulvaComputerUpdate(benchmark::State& state) {
    dornabench::RunTwoComputerFighters<dorna::Tulva>(state, dornatest::MakeTulva, RefillTulva);
}
BENCHMARK(BM_EarlierTulvaComputerUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
