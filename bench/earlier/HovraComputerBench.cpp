// The earlier game's Hovra: one battle update of two Hovras under computer
// control on a synthetic pattern, each with a field of 64 of its objects
// alive (the bouncing shots, the rising shots' ring bullets, the timed
// shots and the falling masses): the input, the status, action,
// movement-and-decision and object passes and the settling passes.
#include <benchmark/benchmark.h>

#include "bench/earlier/TwoComputerFighters.h"
#include "earlier/battle/ICharacterObjectManager.h"
#include "tests/earlier/HovraWorld.h"

namespace {

// Objects that live until they leave, burst or hit something.
void RefillHovra(dorna::Hovra& f) {
    static constexpr int16_t kIds[] = {800, 801, 810, 821};
    static constexpr float kSequences[] = {0.0f, 1.0f, 0.0f, 0.0f};
    int n = 0;
    while (f.objectManager->GetObjectList().size() < 64) {
        const float params[4] = {static_cast<float>(n * 7 % 360), 4.0f, kSequences[n % 4], 90.0f};
        f.SpawnObject(kIds[n % 4], 200.0f + 13.0f * static_cast<float>(n % 64),
                      100.0f + 5.0f * static_cast<float>(n % 40), f.facing, 1, params, 4);
        if (++n > 256) break;  // an id that ends at once must not hold the loop
    }
}

void BM_EarlierHovraComputerUpdate(benchmark::State& state) {
    dornabench::RunTwoComputerFighters<dorna::Hovra>(state, dornatest::MakeHovra, RefillHovra);
}
BENCHMARK(BM_EarlierHovraComputerUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
