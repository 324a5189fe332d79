// The earlier game's Tovik: one battle update of two Toviks under computer
// control on a synthetic pattern, each with a field of 64 of his objects
// alive: the input, the status, action, movement-and-decision and object
// passes and the settling passes.
#include <benchmark/benchmark.h>

#include "bench/earlier/TwoComputerFighters.h"
#include "earlier/battle/ICharacterObjectManager.h"
#include "tests/earlier/TovikWorld.h"

namespace {

// Star shots, accelerating stars, bombs, burst shots, and the homing stars,
// swirling stars and story bombs of his cards and story.
void Refill(dorna::Tovik& f) {
    static constexpr int16_t kIds[] = {800, 801, 802, 804, 859, 861, 900};
    int n = 0;
    while (f.objectManager->GetObjectList().size() < 64) {
        const float params[3] = {static_cast<float>(n * 7 % 360), 4.0f, 0.0f};
        f.SpawnObject(kIds[n % 7], 200.0f + 13.0f * static_cast<float>(n % 64),
                      100.0f + 5.0f * static_cast<float>(n % 40), f.facing, 1, params, 3);
        if (++n > 256) break;  // an id that ends at once must not hold the loop
    }
}

void BM_EarlierTovikComputerUpdate(benchmark::State& state) {
    dornabench::RunTwoComputerFighters<dorna::Tovik>(state, dornatest::MakeTovik, Refill);
}
BENCHMARK(BM_EarlierTovikComputerUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
