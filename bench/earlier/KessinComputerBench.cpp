// The earlier game's Kessin: one battle update of two Kessins under
// computer control on a synthetic pattern, each with its companion and a
// field of 64 of its objects alive (aimed shots, fan shots, orbs, barrage
// shots): the input, the status, action, movement-and-decision and object
// passes and the settling passes.
#include <benchmark/benchmark.h>

#include "bench/earlier/TwoComputerFighters.h"
#include "earlier/battle/ICharacterObjectManager.h"
#include "tests/earlier/KessinWorld.h"

namespace {

// Shots that live until they leave or hit something.
void RefillKessinField(dorna::Kessin& f) {
    static constexpr int16_t kIds[] = {800, 801, 823, 930};
    static constexpr float kSequences[] = {1.0f, 0.0f, 0.0f, 3.0f};
    int n = 0;
    while (f.objectManager->GetObjectList().size() < 64) {
        const float params[5] = {static_cast<float>(n * 7 % 360), 4.0f, kSequences[n % 4], 0.0f,
                                 0.0f};
        f.SpawnObject(kIds[n % 4], 200.0f + 13.0f * static_cast<float>(n % 64),
                      100.0f + 5.0f * static_cast<float>(n % 40), f.facing, 1, params, 5);
        if (++n > 256) break;  // an id that ends at once must not hold the loop
    }
}

void BM_EarlierKessinComputerUpdate(benchmark::State& state) {
    dornabench::RunTwoComputerFighters<dorna::Kessin>(state, dornatest::MakeKessin,
                                                      RefillKessinField);
}
BENCHMARK(BM_EarlierKessinComputerUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
