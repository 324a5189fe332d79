// Fighter Bexla: one frame of two Bexlas on her sample pattern, one flying
// and one dashing, each with a field of 64 of her skill objects (mines,
// homing shots, runes) alive.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "battle/CharacterObject.h"
#include "common/battle/Environment.h"
#include "common/battle/Pattern.h"
#include "engine/MathUtil.h"
#include "fighters/bexla/Bexla.h"
#include "tools/SampleBexla.h"

namespace {

bool LoadSamplePattern() {
    for (const tools::ArchiveEntry& e : tools::SampleBexlaEntries()) {
        if (e.name != "data/character/bexla/bexla.pat") continue;
        std::string error;
        return LoadCharacterPatternBytes(e.data.data(), e.data.size(), "bexla", nullptr,
                                         g_commonPatterns.map, g_commonPatterns.queue,
                                         g_commonPatterns.textures, &error);
    }
    return false;
}

std::unique_ptr<Bexla> Make(uint8_t side) {
    PlayerSetup setup;
    setup.side = side;
    setup.controlKind = kControlComputer;
    std::unique_ptr<Bexla> b(static_cast<Bexla*>(CreateBexla(setup)));
    b->ResetForRound();
    return b;
}

void Refill(Bexla& f) {
    static constexpr int16_t kIds[] = {817, 810, 815, 822};
    int n = 0;
    while (f.objectManager->GetObjectList().size() < 64) {
        const int16_t id = kIds[n % 4];
        const float p2 = id == 815 ? 3.0f : 0.0f;
        const int32_t values[4] = {FloatParameter(static_cast<float>(n * 7 % 360)),
                                   FloatParameter(4.0f), FloatParameter(p2),
                                   FloatParameter(600.0f)};
        f.SpawnObject(id, 200.0f + 13.0f * (n % 64), 100.0f + 5.0f * (n % 40), f.facing, 1, values,
                      4);
        ++n;
    }
}

void BM_BexlaFrameWithObjects(benchmark::State& state) {
    ClearGroundHeights();
    if (!LoadSamplePattern()) {
        state.SkipWithError("no sample pattern");
        return;
    }
    SeedRandom(3);
    {
        auto a = Make(0), b = Make(1);
        a->SetOpponent(b.get());
        b->SetOpponent(a.get());
        for (auto _ : state) {
            for (Bexla* f : {a.get(), b.get()}) {
                if (f->actionId < 50) {
                    f->spirit = 1000;
                    f->flightAngle = 45.0f;
                    f->SetAction(f->side == 0 ? 214 : 200);
                }
                f->buttons[3] = 1;
                Refill(*f);
            }
            for (Bexla* f : {a.get(), b.get()}) f->Update();
            for (Bexla* f : {a.get(), b.get()}) f->objectManager->Update();
            for (Bexla* f : {a.get(), b.get()}) {
                f->ApplyMovement();
                f->SettleStatus();
                f->CountDownTimers();
            }
        }
        state.counters["objects"] = static_cast<double>(a->objectManager->GetObjectList().size() +
                                                        b->objectManager->GetObjectList().size());
    }
    g_commonPatterns.map.clear();
    g_commonPatterns.queue.clear();
    g_commonPatterns.textures.clear();
}
BENCHMARK(BM_BexlaFrameWithObjects)->Unit(benchmark::kMicrosecond);

// ---- Computer control ----
// Both Bexlas' own share of a battle update under computer control: the
// control and the difficulty's drop, the movement and decision pass, the
// action, the objects and the status passes (the whole update with the
// battle manager and HUD is battlerun's cpu_us_per_update).
void BM_BexlaComputerFrame(benchmark::State& state) {
    ClearGroundHeights();
    if (!LoadSamplePattern()) {
        state.SkipWithError("no sample pattern");
        return;
    }
    SeedRandom(5);
    const int32_t savedLevel = g_cpuLevel;
    g_cpuLevel = 3;
    {
        auto a = Make(0), b = Make(1);
        a->SetOpponent(b.get());
        b->SetOpponent(a.get());
        a->x = 480.0f;
        b->x = 800.0f;
        double moved = 0.0;
        for (auto _ : state) {
            for (Bexla* f : {a.get(), b.get()}) {
                f->maxHealth = f->health = 10000;
                f->spirit = 1000;
                f->UpdateInput();
                f->UpdateMovementAndDecision();
            }
            for (Bexla* f : {a.get(), b.get()}) f->Update();
            for (Bexla* f : {a.get(), b.get()}) f->objectManager->Update();
            for (Bexla* f : {a.get(), b.get()}) {
                f->ApplyMovement();
                f->SettleStatus();
                f->CountDownTimers();
            }
            moved += std::abs(a->speedX) + std::abs(b->speedX);
        }
        // Mean speed: shows the computer keeps both fighters moving.
        state.counters["speed"] = moved / static_cast<double>(state.iterations());
    }
    g_cpuLevel = savedLevel;
    g_commonPatterns.map.clear();
    g_commonPatterns.queue.clear();
    g_commonPatterns.textures.clear();
}
BENCHMARK(BM_BexlaComputerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
