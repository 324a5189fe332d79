// The earlier game's Vashel: one battle update of two Vashels under computer
// control on a synthetic pattern, each with a field of 64 of her dolls alive
// (shots, floating shot dolls, heavy-shot satellites, thrown and lobbed
// dolls): the input, the status, action, movement-and-decision and object
// passes and the settling passes.
#include <benchmark/benchmark.h>

#include "bench/earlier/TwoComputerFighters.h"
#include "earlier/battle/ICharacterObjectManager.h"
#include "tests/earlier/VashelWorld.h"

namespace {

void Refill(dorna::Vashel& f) {
    static constexpr int16_t kIds[] = {800, 805, 810, 815, 821, 849};
    int n = 0;
    while (f.objectManager->GetObjectList().size() < 64) {
        const float params[4] = {static_cast<float>(n * 7 % 360), 6.0f, 0.0f, 10.0f};
        f.SpawnObject(kIds[n % 6], 200.0f + 13.0f * static_cast<float>(n % 64),
                      100.0f + 5.0f * static_cast<float>(n % 40), f.facing, 1, params, 4);
        if (++n > 256) break;  // an id that ends at once must not hold the loop
    }
}

void BM_EarlierVashelComputerUpdate(benchmark::State& state) {
    dornabench::RunTwoComputerFighters<dorna::Vashel>(state, dornatest::MakeVashel, Refill);
}
BENCHMARK(BM_EarlierVashelComputerUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
