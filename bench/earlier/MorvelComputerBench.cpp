// The earlier game's Morvel: one battle update of two Morvels under computer
// control on a synthetic pattern, each with a field of 64 of its objects
// alive: the input, the status, action, movement-and-decision and object
// passes and the settling passes.
#include <benchmark/benchmark.h>

#include "bench/earlier/TwoComputerFighters.h"
#include "earlier/battle/ICharacterObjectManager.h"
#include "tests/earlier/MorvelWorld.h"

namespace {

// Drills, bursting bullets, boulders and wheel bullets.
void RefillMorvel(dorna::Morvel& f) {
    static constexpr int16_t kIds[] = {800, 801, 815, 900};
    static constexpr float kSequences[] = {4.0f, 0.0f, 0.0f, 1.0f};
    int n = 0;
    while (f.objectManager->GetObjectList().size() < 64) {
        const float params[3] = {static_cast<float>(n * 7 % 360), 4.0f, kSequences[n % 4]};
        f.SpawnObject(kIds[n % 4], 200.0f + 13.0f * static_cast<float>(n % 64),
                      100.0f + 5.0f * static_cast<float>(n % 40), f.facing, 1, params, 3);
        if (++n > 256) break;  // an id that ends at once must not hold the loop
    }
}

void BM_EarlierMorvelComputerUpdate(benchmark::State& state) {
    dornabench::RunTwoComputerFighters<dorna::Morvel>(
        state, [](uint8_t side, void*) { return dornatest::MakeMorvel(side); }, RefillMorvel);
}
BENCHMARK(BM_EarlierMorvelComputerUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
