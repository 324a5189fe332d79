// One battle frame of two computer fighters of one kind on their sample
// pattern, each kept with 64 of its flying objects alive: the frame the
// fighters' benchmarks measure.
#pragma once

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "battle/CharacterObject.h"
#include "common/battle/Environment.h"
#include "common/battle/Pattern.h"
#include "engine/MathUtil.h"
#include "tools/Archive.h"

namespace fighterbench {

// `F` the fighter class, `create` its factory constructor, `folder` its
// folder name, `entries` its sample data, `refill(F&)` tops a fighter's
// objects up before each frame, `seed` the match generator's seed.
template <class F, class Refill>
void ComputerFramesWithRefill(benchmark::State& state, Character* (*create)(const PlayerSetup&),
                              const std::string& folder,
                              const std::vector<tools::ArchiveEntry>& entries, Refill refill,
                              uint32_t seed = 9) {
    ClearGroundHeights();
    bool loaded = false;
    for (const tools::ArchiveEntry& e : entries) {
        if (e.name != "data/character/" + folder + "/" + folder + ".pat") continue;
        std::string error;
        loaded = LoadCharacterPatternBytes(e.data.data(), e.data.size(), folder.c_str(), nullptr,
                                           g_commonPatterns.map, g_commonPatterns.queue,
                                           g_commonPatterns.textures, &error);
    }
    if (!loaded) {
        state.SkipWithError("no sample pattern");
        return;
    }
    SeedRandom(seed);
    const int32_t savedLevel = g_cpuLevel;
    g_cpuLevel = 3;
    {
        PlayerSetup setup;
        setup.controlKind = kControlComputer;
        std::unique_ptr<F> a(static_cast<F*>(create(setup)));
        setup.side = 1;
        std::unique_ptr<F> b(static_cast<F*>(create(setup)));
        a->SetOpponent(b.get());
        b->SetOpponent(a.get());
        a->ResetForRound();
        b->ResetForRound();
        a->x = 480.0f;
        b->x = 800.0f;
        for (auto _ : state) {
            for (F* f : {a.get(), b.get()}) {
                f->maxHealth = f->health = 10000;
                f->spirit = 1000;
                refill(*f);
                f->UpdateInput();
                f->UpdateMovementAndDecision();
            }
            for (F* f : {a.get(), b.get()}) f->Update();
            for (F* f : {a.get(), b.get()}) f->objectManager->Update();
            for (F* f : {a.get(), b.get()}) {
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

// The common case: `shots`, flying object ids, kept alive in turn (64 a
// fighter), aimed across the stage.
template <class F>
void ComputerFramesWithObjects(benchmark::State& state, Character* (*create)(const PlayerSetup&),
                               const std::string& folder,
                               const std::vector<tools::ArchiveEntry>& entries,
                               std::initializer_list<int16_t> shots) {
    const std::vector<int16_t> ids(shots);
    ComputerFramesWithRefill<F>(state, create, folder, entries, [&ids](F& f) {
        for (int n = 0; f.objectManager->GetObjectList().size() < 64; ++n) {
            const int32_t values[3] = {FloatParameter(static_cast<float>(n % 40) - 20.0f),
                                       FloatParameter(6.0f), FloatParameter(0.0f)};
            f.SpawnObject(ids[static_cast<size_t>(n) % ids.size()], f.x + 40.0f * f.facing,
                          120.0f + 3.0f * (n % 50), f.facing, 1, values, 3);
        }
    });
}

}  // namespace fighterbench
