// The earlier game's Tulva: one battle update of two Tulvas under computer
// control on a synthetic pattern, each with a field of 64 of her objects
// alive: the input, the status, action, movement-and-decision and object
// passes and the settling passes.
#include <benchmark/benchmark.h>

#include "bench/earlier/TwoComputerFighters.h"
#include "earlier/battle/ICharacterObjectManager.h"
#include "tests/earlier/TulvaWorld.h"

namespace {

// Orbs, bouncing bolts, discs and spiralling orbs.
void RefillTulva(dorna::Tulva& f) {
    static constexpr int16_t kIds[] = {801, 801, 802, 860};
    static constexpr float kSequences[] = {0.0f, 5.0f, 0.0f, 0.0f};
    int n = 0;
    while (f.objectManager->GetObjectList().size() < 64) {
        const float params[3] = {static_cast<float>(n * 7 % 360), 4.0f, kSequences[n % 4]};
        f.SpawnObject(kIds[n % 4], 200.0f + 13.0f * static_cast<float>(n % 64),
                      100.0f + 5.0f * static_cast<float>(n % 40), f.facing, 1, params, 3);
        if (++n > 256) break;  // an id that ends at once must not hold the loop
    }
}

void BM_EarlierTulvaComputerUpdate(benchmark::State& state) {
    dornabench::RunTwoComputerFighters<dorna::Tulva>(state, dornatest::MakeTulva, RefillTulva);
}
BENCHMARK(BM_EarlierTulvaComputerUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
