// The earlier game's Bexla: one battle update of two Bexlas under computer
// control on a synthetic pattern, each with a field of 64 of her objects
// alive: the input (the computer and the difficulty's drop), the status,
// action, movement-and-decision and object passes and the settling passes.
#include <benchmark/benchmark.h>

#include "bench/earlier/TwoComputerFighters.h"
#include "earlier/battle/ICharacterObjectManager.h"
#include "tests/earlier/BexlaWorld.h"

namespace {

// Shots, mines and runes that live until they leave or hit something.
void Refill(dorna::Bexla& f) {
    static constexpr int16_t kIds[] = {800, 810, 815, 821};
    int n = 0;
    while (f.objectManager->GetObjectList().size() < 64) {
        const float params[4] = {static_cast<float>(n * 7 % 360), 4.0f, 0.0f, 600.0f};
        f.SpawnObject(kIds[n % 4], 200.0f + 13.0f * static_cast<float>(n % 64),
                      100.0f + 5.0f * static_cast<float>(n % 40), f.facing, 1, params, 4);
        if (++n > 256) break;  // an id that ends at once must not hold the loop
    }
}

void BM_EarlierBexlaComputerUpdate(benchmark::State& state) {
    dornabench::RunTwoComputerFighters<dorna::Bexla>(state, dornatest::MakeBexla, Refill);
}
BENCHMARK(BM_EarlierBexlaComputerUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
