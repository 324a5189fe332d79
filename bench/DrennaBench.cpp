// Fighter Drenna: one battle frame of two Drennas on her sample pattern under
// computer control, each with 64 of her knives (falling, trailing, bouncing
// and edge-bouncing) alive and a slowed time running on one side.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "battle/CharacterObject.h"
#include "battle/Environment.h"
#include "battle/Pattern.h"
#include "engine/MathUtil.h"
#include "fighters/drenna/Drenna.h"
#include "tools/SampleDrenna.h"

namespace {

bool LoadDrennaPattern() {
    for (const tools::ArchiveEntry& e : tools::SampleDrennaEntries()) {
        if (e.name != "data/character/drenna/drenna.pat") continue;
        std::string error;
        return LoadCharacterPatternBytes(e.data.data(), e.data.size(), "drenna", nullptr,
                                         g_commonPatterns.map, g_commonPatterns.queue,
                                         g_commonPatterns.textures, &error);
    }
    return false;
}

void KeepKnivesAlive(Drenna& f) {
    static constexpr int16_t kKnives[] = {800, 801, 803, 856};
    for (int n = 0; f.objectManager->GetObjectList().size() < 64; ++n) {
        const int32_t values[3] = {FloatParameter(static_cast<float>(n % 40) - 20.0f),
                                   FloatParameter(5.0f), FloatParameter(0.0f)};
        f.SpawnObject(kKnives[n % 4], f.x + 40.0f * f.facing, 120.0f + 3.0f * (n % 50), f.facing, 1,
                      values, 3);
    }
}

void BM_DrennaComputerFrameWithKnives(benchmark::State& state) {
    ClearGroundHeights();
    if (!LoadDrennaPattern()) {
        state.SkipWithError("no sample pattern");
        return;
    }
    SeedRandom(9);
    const int32_t savedLevel = g_cpuLevel;
    g_cpuLevel = 3;
    {
        PlayerSetup setup;
        setup.controlKind = kControlComputer;
        std::unique_ptr<Drenna> a(static_cast<Drenna*>(CreateDrenna(setup)));
        setup.side = 1;
        std::unique_ptr<Drenna> b(static_cast<Drenna*>(CreateDrenna(setup)));
        a->SetOpponent(b.get());
        b->SetOpponent(a.get());
        a->ResetForRound();
        b->ResetForRound();
        a->x = 480.0f;
        b->x = 800.0f;
        for (auto _ : state) {
            if (a->slowTimeTimer <= 0) a->slowTimeTimer = 300;
            for (Drenna* f : {a.get(), b.get()}) {
                f->maxHealth = f->health = 10000;
                f->spirit = 1000;
                KeepKnivesAlive(*f);
                f->UpdateInput();
                f->UpdateMovementAndDecision();
            }
            for (Drenna* f : {a.get(), b.get()}) f->Update();
            for (Drenna* f : {a.get(), b.get()}) f->objectManager->Update();
            for (Drenna* f : {a.get(), b.get()}) {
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
BENCHMARK(BM_DrennaComputerFrameWithKnives)->Unit(benchmark::kMicrosecond);

}  // namespace
