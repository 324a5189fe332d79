// The earlier game's Gilvane: one battle update of two Gilvanes under
// computer control on a synthetic pattern, each with a field of 64 of her
// objects alive (homing orbs, strong orbs, halo shots, volley orbs): the
// input, the status, action, movement-and-decision and object passes and
// the settling passes.
#include <benchmark/benchmark.h>

#include <cmath>

#include "earlier/battle/ICharacterObjectManager.h"
#include "earlier/battle/Seams.h"
#include "engine/MathUtil.h"
#include "tests/earlier/GilvaneWorld.h"

namespace {

// Orbs that live until they leave or hit something.
void Refill(dorna::Gilvane& f) {
    static constexpr int16_t kIds[] = {800, 801, 825, 900};
    static constexpr float kSequences[] = {0.0f, 0.0f, 3.0f, 0.0f};
    int n = 0;
    while (f.objectManager->GetObjectList().size() < 64) {
        const float params[3] = {static_cast<float>(n * 7 % 360), 4.0f, kSequences[n % 4]};
        f.SpawnObject(kIds[n % 4], 200.0f + 13.0f * static_cast<float>(n % 64),
                      100.0f + 5.0f * static_cast<float>(n % 40), f.facing, 1, params, 3);
        if (++n > 256) break;  // an id that ends at once must not hold the loop
    }
}

void BM_EarlierGilvaneComputerUpdate(benchmark::State& state) {
    dornatest::WorldRecorder world;
    const int32_t savedLevel = dorna::g_difficulty;
    dorna::g_difficulty = 2;
    SeedRandom(5);
    {
        auto a = dornatest::MakeGilvane(0, nullptr), b = dornatest::MakeGilvane(1, nullptr);
        a->SetOpponent(b.get());
        b->SetOpponent(a.get());
        a->x = 480.0f;
        b->x = 800.0f;
        b->facing = -1;
        for (dorna::Gilvane* f : {a.get(), b.get()}) f->controlMode = dorna::kControlComputer;
        double objects = 0.0, moved = 0.0;
        for (auto _ : state) {
            for (dorna::Gilvane* f : {a.get(), b.get()}) {
                f->maxHealth = f->health = 10000;
                f->spirit = 1000;
                Refill(*f);
                f->UpdateInput();
            }
            for (dorna::Gilvane* f : {a.get(), b.get()}) f->UpdateStatus();
            for (dorna::Gilvane* f : {a.get(), b.get()}) f->objectManager->UpdateStatus();
            for (dorna::Gilvane* f : {a.get(), b.get()}) f->Update();
            for (dorna::Gilvane* f : {a.get(), b.get()}) f->UpdateMovementAndDecision();
            for (dorna::Gilvane* f : {a.get(), b.get()}) f->objectManager->Update();
            for (dorna::Gilvane* f : {a.get(), b.get()}) {
                f->ApplyMovement();
                f->SettleStatus();
                f->CountDownTimers();
            }
            objects += static_cast<double>(a->objectManager->GetObjectList().size() +
                                           b->objectManager->GetObjectList().size());
            moved += std::abs(a->speedX) + std::abs(b->speedX);
        }
        const double n = static_cast<double>(state.iterations());
        // Objects alive after an update, and the mean speed: the field stays
        // full and the computer keeps both fighters moving.
        state.counters["objects"] = objects / n;
        state.counters["speed"] = moved / n;
    }
    dorna::g_difficulty = savedLevel;
}
BENCHMARK(BM_EarlierGilvaneComputerUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
