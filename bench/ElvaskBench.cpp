// Fighter Elvask: one battle frame of two Elvasks on its sample pattern under
// computer control, each with a field of 64 of its objects (held bullets,
// slash waves, spread balls) alive.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "battle/CharacterObject.h"
#include "battle/Environment.h"
#include "battle/Pattern.h"
#include "engine/MathUtil.h"
#include "fighters/elvask/Elvask.h"
#include "tools/SampleElvask.h"

namespace {

bool LoadElvaskPattern() {
    for (const tools::ArchiveEntry& e : tools::SampleElvaskEntries()) {
        if (e.name != "data/character/elvask/elvask.pat") continue;
        std::string error;
        return LoadCharacterPatternBytes(e.data.data(), e.data.size(), "elvask", nullptr,
                                         g_commonPatterns.map, g_commonPatterns.queue,
                                         g_commonPatterns.textures, &error);
    }
    return false;
}

void RefillObjects(Elvask& f) {
    static constexpr int16_t kIds[] = {800, 805, 806};
    int n = 0;
    while (f.objectManager->GetObjectList().size() < 64) {
        const int32_t values[4] = {FloatParameter(static_cast<float>(n * 7 % 360)),
                                   FloatParameter(10.0f), FloatParameter(n % 2 ? 4.0f : 0.0f),
                                   FloatParameter(1.0f)};
        f.SpawnObject(kIds[n % 3], 200.0f + 13.0f * (n % 64), 100.0f + 5.0f * (n % 40), f.facing, 1,
                      values, 4);
        ++n;
    }
}

void BM_ElvaskComputerFrameWithObjects(benchmark::State& state) {
    ClearGroundHeights();
    if (!LoadElvaskPattern()) {
        state.SkipWithError("no sample pattern");
        return;
    }
    SeedRandom(5);
    const int32_t savedLevel = g_cpuLevel;
    g_cpuLevel = 3;
    {
        PlayerSetup setup;
        setup.controlKind = kControlComputer;
        std::unique_ptr<Elvask> a(static_cast<Elvask*>(CreateElvask(setup)));
        setup.side = 1;
        std::unique_ptr<Elvask> b(static_cast<Elvask*>(CreateElvask(setup)));
        a->SetOpponent(b.get());
        b->SetOpponent(a.get());
        a->ResetForRound();
        b->ResetForRound();
        a->x = 480.0f;
        b->x = 800.0f;
        for (auto _ : state) {
            for (Elvask* f : {a.get(), b.get()}) {
                f->maxHealth = f->health = 10000;
                f->spirit = 1000;
                RefillObjects(*f);
                f->UpdateInput();
                f->UpdateMovementAndDecision();
            }
            for (Elvask* f : {a.get(), b.get()}) f->Update();
            for (Elvask* f : {a.get(), b.get()}) f->objectManager->Update();
            for (Elvask* f : {a.get(), b.get()}) {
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
BENCHMARK(BM_ElvaskComputerFrameWithObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
