// The earlier game's Zimora: one battle update of two Zimoras under computer
// control on a synthetic pattern, each with a field of 64 of her bullets
// alive (the B bullets, the turning C shots, the ring bullets and the beams'
// bullets): the input, the status, action, movement-and-decision and object
// passes and the settling passes.
#include <benchmark/benchmark.h>

#include "bench/earlier/TwoComputerFighters.h"
#include "earlier/battle/ICharacterObjectManager.h"
#include "tests/earlier/ZimoraWorld.h"

namespace {

// Bullets that live until they leave, burst or hit something.
void Refill(dorna::Zimora& f) {
    static constexpr int16_t kIds[] = {800, 801, 900, 940};
    static constexpr float kSequences[] = {0.0f, 0.0f, 0.0f, 3.0f};
    int n = 0;
    while (f.objectManager->GetObjectList().size() < 64) {
        const float params[4] = {static_cast<float>(n * 7 % 360), 4.0f, kSequences[n % 4], 600.0f};
        f.SpawnObject(kIds[n % 4], 200.0f + 13.0f * static_cast<float>(n % 64),
                      100.0f + 5.0f * static_cast<float>(n % 40), f.facing, 1, params, 4);
        if (++n > 256) break;  // an id that ends at once must not hold the loop
    }
}

void BM_EarlierZimoraComputerUpdate(benchmark::State& state) {
    dornabench::RunTwoComputerFighters<dorna::Zimora>(state, dornatest::MakeZimora, Refill);
}
BENCHMARK(BM_EarlierZimoraComputerUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
