// The earlier game's Drenna: one battle update of two Drennas under computer
// control on a synthetic pattern, each with a field of 64 of her knives alive
// (thrown, bouncing, ricochet and time-stop knives): the input, the status,
// action, movement-and-decision and object passes and the settling passes.
#include <benchmark/benchmark.h>

#include "bench/earlier/TwoComputerFighters.h"
#include "earlier/battle/ICharacterObjectManager.h"
#include "tests/earlier/DrennaWorld.h"

namespace {

// Knives that live until they leave or hit something.
void Refill(dorna::Drenna& f) {
    static constexpr int16_t kIds[] = {800, 803, 811, 818};
    int n = 0;
    while (f.objectManager->GetObjectList().size() < 64) {
        const float params[4] = {static_cast<float>(n * 7 % 360), 4.0f, 0.0f, 600.0f};
        f.SpawnObject(kIds[n % 4], 200.0f + 13.0f * static_cast<float>(n % 64),
                      100.0f + 5.0f * static_cast<float>(n % 40), f.facing, 1, params, 4);
        if (++n > 256) break;  // an id that ends at once must not hold the loop
    }
}

void BM_EarlierDrennaComputerUpdate(benchmark::State& state) {
    dornabench::RunTwoComputerFighters<dorna::Drenna>(state, dornatest::MakeDrenna, Refill);
}
BENCHMARK(BM_EarlierDrennaComputerUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
