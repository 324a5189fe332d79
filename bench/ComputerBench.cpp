// The shared computer-opponent routines: one frame of each for a fighter
// close to its opponent with cards in hand, where the reactions draw most.
#include <benchmark/benchmark.h>

#include "engine/MathUtil.h"
#include "tests/battle/TestFighter.h"

namespace {

void RunRoutine(benchmark::State& state, bool second) {
    testfighter::Registration reg;
    auto self = testfighter::MakeFighter(0);
    auto other = testfighter::MakeFighter(1);
    self->SetOpponent(other.get());
    other->health = 100;
    self->spirit = 1000;
    for (uint16_t id : {205, 211}) self->hand.push_back(HandCard{id, 1, {}});
    self->handCount = 2;
    SeedRandom(7);
    for (auto _ : state) {
        // Keep the situation: standing 200 apart, no plan running.
        self->x = 400.0f;
        other->x = 600.0f;
        self->actionId = 0;
        self->cpuPlan = 0;
        self->cpuPlanTimer = 5;
        if (second)
            self->UpdateComputerControlSharedB();
        else
            self->UpdateComputerControlSharedA();
        benchmark::DoNotOptimize(self->buttons);
    }
    state.SetItemsProcessed(state.iterations());
}
void BM_ComputerRoutineA(benchmark::State& state) { RunRoutine(state, false); }
BENCHMARK(BM_ComputerRoutineA);
void BM_ComputerRoutineB(benchmark::State& state) { RunRoutine(state, true); }
BENCHMARK(BM_ComputerRoutineB);

}  // namespace
