// The earlier game's Vashel: one battle update of two Vashels under computer
// control on a synthetic pattern, each with a field of 64 of her dolls alive
// (shots, floating shot dolls, heavy-shot satellites, thrown and lobbed
// dolls): the input, the status, action, movement-and-decision and object
// passes and the settling passes.
#include <benchmark/benchmark.h>

#include <cmath>

#include "earlier/battle/ICharacterObjectManager.h"
#include "earlier/battle/Seams.h"
#include "engine/MathUtil.h"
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
    dornatest::WorldRecorder world;
    const int32_t savedLevel = dorna::g_difficulty;
    dorna::g_difficulty = 2;
    SeedRandom(5);
    {
        auto a = dornatest::MakeVashel(0, nullptr), b = dornatest::MakeVashel(1, nullptr);
        a->SetOpponent(b.get());
        b->SetOpponent(a.get());
        a->x = 480.0f;
        b->x = 800.0f;
        b->facing = -1;
        for (dorna::Vashel* f : {a.get(), b.get()}) f->controlMode = dorna::kControlComputer;
        double objects = 0.0;
        for (auto _ : state) {
            for (dorna::Vashel* f : {a.get(), b.get()}) {
                f->maxHealth = f->health = 10000;
                f->spirit = 1000;
                Refill(*f);
                f->UpdateInput();
            }
            for (dorna::Vashel* f : {a.get(), b.get()}) f->UpdateStatus();
            for (dorna::Vashel* f : {a.get(), b.get()}) f->objectManager->UpdateStatus();
            for (dorna::Vashel* f : {a.get(), b.get()}) f->Update();
            for (dorna::Vashel* f : {a.get(), b.get()}) f->UpdateMovementAndDecision();
            for (dorna::Vashel* f : {a.get(), b.get()}) f->objectManager->Update();
            for (dorna::Vashel* f : {a.get(), b.get()}) {
                f->ApplyMovement();
                f->SettleStatus();
                f->CountDownTimers();
            }
            objects += static_cast<double>(a->objectManager->GetObjectList().size() +
                                           b->objectManager->GetObjectList().size());
        }
        // Objects alive after an update: the field stays full.
        state.counters["objects"] = objects / static_cast<double>(state.iterations());
    }
    dorna::g_difficulty = savedLevel;
}
BENCHMARK(BM_EarlierVashelComputerUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
