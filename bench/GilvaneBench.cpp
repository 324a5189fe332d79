// Fighter Gilvane: one battle frame of two Gilvanes on its sample pattern
// under computer control, each with 64 of its objects (bullets, bolts, wind
// motes, pillars and blocks) alive.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "battle/CharacterObject.h"
#include "battle/Environment.h"
#include "battle/Pattern.h"
#include "engine/MathUtil.h"
#include "fighters/gilvane/Gilvane.h"
#include "tools/SampleGilvane.h"

namespace {

bool LoadGilvanePattern() {
    for (const tools::ArchiveEntry& e : tools::SampleGilvaneEntries()) {
        if (e.name != "data/character/gilvane/gilvane.pat") continue;
        std::string error;
        return LoadCharacterPatternBytes(e.data.data(), e.data.size(), "gilvane", nullptr,
                                         g_commonPatterns.map, g_commonPatterns.queue,
                                         g_commonPatterns.textures, &error);
    }
    return false;
}

// Keeps 64 objects alive: flying bullets and bolts, wind motes, warning
// spots of the pillar and rising blocks, in turn.
void KeepObjectsAlive(Gilvane& f) {
    struct Kind {
        int16_t id;
        float speed, sequence;
    };
    static constexpr Kind kKinds[] = {
        {800, 6.0f, 0.0f}, {801, 6.0f, 6.0f}, {820, 3.0f, 0.0f}, {815, 30.0f, 4.0f},
        {830, 0.0f, 0.0f}, {810, 6.0f, 1.0f}, {801, 6.0f, 9.0f}, {800, 6.0f, 2.0f},
    };
    for (int n = 0; f.objectManager->GetObjectList().size() < 64; ++n) {
        const Kind& k = kKinds[n % 8];
        const int32_t values[4] = {FloatParameter(static_cast<float>(n % 40) - 20.0f),
                                   FloatParameter(k.speed), FloatParameter(k.sequence),
                                   FloatParameter(8.0f)};
        f.SpawnObject(k.id, f.x + 40.0f * f.facing, 120.0f + 3.0f * (n % 50), f.facing, 1, values,
                      4);
    }
}

void BM_GilvaneComputerFrameWithObjects(benchmark::State& state) {
    ClearGroundHeights();
    if (!LoadGilvanePattern()) {
        state.SkipWithError("no sample pattern");
        return;
    }
    SeedRandom(9);
    const int32_t savedLevel = g_cpuLevel;
    g_cpuLevel = 3;
    {
        PlayerSetup setup;
        setup.controlKind = kControlComputer;
        std::unique_ptr<Gilvane> a(static_cast<Gilvane*>(CreateGilvane(setup)));
        setup.side = 1;
        std::unique_ptr<Gilvane> b(static_cast<Gilvane*>(CreateGilvane(setup)));
        a->SetOpponent(b.get());
        b->SetOpponent(a.get());
        a->ResetForRound();
        b->ResetForRound();
        a->x = 480.0f;
        b->x = 800.0f;
        for (auto _ : state) {
            for (Gilvane* f : {a.get(), b.get()}) {
                f->maxHealth = f->health = 10000;
                f->spirit = 1000;
                KeepObjectsAlive(*f);
                f->UpdateInput();
                f->UpdateMovementAndDecision();
            }
            for (Gilvane* f : {a.get(), b.get()}) f->Update();
            for (Gilvane* f : {a.get(), b.get()}) f->objectManager->Update();
            for (Gilvane* f : {a.get(), b.get()}) {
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
BENCHMARK(BM_GilvaneComputerFrameWithObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
