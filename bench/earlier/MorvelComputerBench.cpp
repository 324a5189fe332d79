// The earlier game's Morvel: one battle update of two Morvels under computer
// control on a synthetic pattern, each with a field of 64 of its objects
// alive: the input, the status, action, movement-and-decision and object
// passes and the settling passes.
#include <benchmark/benchmark.h>

#include <array>

#include "bench/earlier/TwoComputerFighters.h"
#include "tests/earlier/MorvelWorld.h"

namespace {

// Drills, bursting bullets, boulders and wheel bullets.
void RefillMorvel(dorna::Morvel& f) {
    static constexpr int16_t kIds[] = {800, 801, 815, 900};
    static constexpr float kSequences[] = {4.0f, 0.0f, 0.0f, 1.0f};
    dornabench::RefillField(f, kIds, [](int n) {
        return std::array{dornabench::FieldAngle(n), 4.0f, kSequences[n % 4]};
    });
}

void BM_EarlierMorvelComputerUpdate(benchmark::State& state) {
    dornabench::RunTwoComputerFighters<dorna::Morvel>(
        state, [](uint8_t side, void*) { return dornatest::MakeMorvel(side); }, RefillMorvel);
}
BENCHMARK(BM_EarlierMorvelComputerUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
