// Fighter Tovik: one battle frame of two Toviks on its sample pattern under
// computer control, each with 64 of its shot objects (exploding shots, homing missiles,
// ground-bursting shots, bombs) alive.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "battle/CharacterObject.h"
#include "battle/Environment.h"
#include "battle/Pattern.h"
#include "engine/MathUtil.h"
#include "fighters/tovik/Tovik.h"
#include "tools/SampleTovik.h"

namespace {

bool LoadTovikPattern() {
    for (const tools::ArchiveEntry& e : tools::SampleTovikEntries()) {
        if (e.name != "data/character/tovik/tovik.pat") continue;
        std::string error;
        return LoadCharacterPatternBytes(e.data.data(), e.data.size(), "tovik", nullptr,
                                         g_commonPatterns.map, g_commonPatterns.queue,
                                         g_commonPatterns.textures, &error);
    }
    return false;
}

// Keeps 64 shots alive: the four flying ids in turn, aimed across the stage.
void KeepShotsAlive(Tovik& f) {
    static constexpr int16_t kShots[] = {800, 801, 804, 802};
    for (int n = 0; f.objectManager->GetObjectList().size() < 64; ++n) {
        const int32_t values[3] = {FloatParameter(static_cast<float>(n % 40) - 20.0f),
                                   FloatParameter(6.0f), FloatParameter(0.0f)};
        f.SpawnObject(kShots[n % 4], f.x + 40.0f * f.facing, 120.0f + 3.0f * (n % 50), f.facing, 1,
                      values, 3);
    }
}

void BM_TovikComputerFrameWithObjects(benchmark::State& state) {
    ClearGroundHeights();
    if (!LoadTovikPattern()) {
        state.SkipWithError("no sample pattern");
        return;
    }
    SeedRandom(9);
    const int32_t savedLevel = g_cpuLevel;
    g_cpuLevel = 3;
    {
        PlayerSetup setup;
        setup.controlKind = kControlComputer;
        std::unique_ptr<Tovik> a(static_cast<Tovik*>(CreateTovik(setup)));
        setup.side = 1;
        std::unique_ptr<Tovik> b(static_cast<Tovik*>(CreateTovik(setup)));
        a->SetOpponent(b.get());
        b->SetOpponent(a.get());
        a->ResetForRound();
        b->ResetForRound();
        a->x = 480.0f;
        b->x = 800.0f;
        for (auto _ : state) {
            for (Tovik* f : {a.get(), b.get()}) {
                f->maxHealth = f->health = 10000;
                f->spirit = 1000;
                KeepShotsAlive(*f);
                f->UpdateInput();
                f->UpdateMovementAndDecision();
            }
            for (Tovik* f : {a.get(), b.get()}) f->Update();
            for (Tovik* f : {a.get(), b.get()}) f->objectManager->Update();
            for (Tovik* f : {a.get(), b.get()}) {
                f->ApplyMovement();
                f->SettleStatus();
                f->CountDownTimers();
            }
        }
        state.counters["objects"] = static_cast<double>(a->objectManager->GetObjectList().size() +
                                                        b->objectManager->GetObjectList().size());
    }
    g_cpuLevel = savedLevel;
    g_commonPatterns.map.clear();
    g_commonPatterns.queue.clear();
    g_commonPatterns.textures.clear();
}
BENCHMARK(BM_TovikComputerFrameWithObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
