// The earlier game's Zimora: one battle update of two Zimoras under computer
// control on a synthetic pattern, each with a field of 64 of her bullets
// alive (the B bullets, the turning C shots, the ring bullets and the beams'
// bullets): the input, the status, action, movement-and-decision and object
// passes and the settling passes.
#include <benchmark/benchmark.h>

#include <array>

#include "bench/earlier/TwoComputerFighters.h"
#include "tests/earlier/ZimoraWorld.h"

namespace {

// Bullets that live until they leave, burst or hit something.
void RefillZimora(dorna::Zimora& f) {
    static constexpr int16_t kIds[] = {800, 801, 900, 940};
    static constexpr float kSequences[] = {0.0f, 0.0f, 0.0f, 3.0f};
    dornabench::RefillField(f, kIds, [](int n) {
        return std::array{dornabench::FieldAngle(n), 4.0f, kSequences[n % 4], 600.0f};
    });
}

void BM_EarlierZimoraComputerUpdate(benchmark::State& state) {
    dornabench::RunTwoComputerFighters<dorna::Zimora>(state, dornatest::MakeZimora, RefillZimora);
}
BENCHMARK(BM_EarlierZimoraComputerUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
