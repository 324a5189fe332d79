// Fighter Vashel: one battle frame of two Vashels on their sample pattern
// under computer control, each with three orbiters and 60 more dolls alive
// (bullets, pellets, relay bullets, spinning dolls).
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

#include "battle/CharacterObject.h"
#include "battle/Environment.h"
#include "battle/Pattern.h"
#include "engine/MathUtil.h"
#include "fighters/vashel/Vashel.h"
#include "tools/SampleVashel.h"

namespace {

struct VashelBenchWorld {
    bool loaded = false;
    int32_t savedLevel = g_cpuLevel;
    std::array<std::unique_ptr<Vashel>, 2> fighters;

    VashelBenchWorld() {
        ClearGroundHeights();
        for (const tools::ArchiveEntry& e : tools::SampleVashelEntries()) {
            if (e.name != "data/character/vashel/vashel.pat") continue;
            std::string error;
            loaded = LoadCharacterPatternBytes(e.data.data(), e.data.size(), "vashel", nullptr,
                                               g_commonPatterns.map, g_commonPatterns.queue,
                                               g_commonPatterns.textures, &error);
        }
        SeedRandom(9);
        g_cpuLevel = 3;
        for (uint8_t side = 0; side < 2; ++side) {
            PlayerSetup setup;
            setup.side = side;
            setup.controlKind = kControlComputer;
            fighters[side].reset(static_cast<Vashel*>(CreateVashel(setup)));
        }
        fighters[0]->SetOpponent(fighters[1].get());
        fighters[1]->SetOpponent(fighters[0].get());
        for (auto& f : fighters) f->ResetForRound();
        fighters[0]->x = 480.0f;
        fighters[1]->x = 800.0f;
    }
    ~VashelBenchWorld() {
        fighters = {};
        g_cpuLevel = savedLevel;
        g_commonPatterns.map.clear();
        g_commonPatterns.queue.clear();
        g_commonPatterns.textures.clear();
    }

    static void Refill(Vashel& f) {
        // Three orbiters, then (id, sequence) in turn.
        for (float slot = 1.0f; f.orbiterCount < 3; slot += 1.0f) {
            const int32_t v[3] = {FloatParameter(0.0f), FloatParameter(0.0f), FloatParameter(slot)};
            ++f.orbiterCount;
            f.SpawnObject(830, f.x, f.y + 120.0f, f.facing, -1, v, 3);
        }
        static constexpr std::array<std::array<int16_t, 2>, 4> kKinds = {
            {{800, 2}, {804, 0}, {806, 3}, {810, 0}}};
        for (int n = 0; f.objectManager->GetObjectList().size() < 64; ++n) {
            const auto& kind = kKinds[n % 4];
            const int32_t values[3] = {FloatParameter(static_cast<float>(n * 11 % 360)),
                                       FloatParameter(12.0f),
                                       FloatParameter(static_cast<float>(kind[1]))};
            f.SpawnObject(kind[0], 200.0f + 14.0f * (n % 60), 80.0f + 6.0f * (n % 30), f.facing, 1,
                          values, 3);
        }
    }

    void Frame() {
        for (auto& f : fighters) {
            f->maxHealth = f->health = 10000;
            f->spirit = 1000;
            Refill(*f);
            f->UpdateInput();
            f->UpdateMovementAndDecision();
        }
        for (auto& f : fighters) f->Update();
        for (auto& f : fighters) f->objectManager->Update();
        for (auto& f : fighters) {
            f->ApplyMovement();
            f->SettleStatus();
            f->CountDownTimers();
        }
    }
};

void BM_VashelComputerFrameWithDolls(benchmark::State& state) {
    VashelBenchWorld world;
    if (!world.loaded) {
        state.SkipWithError("no sample pattern");
        return;
    }
    for (auto _ : state) world.Frame();
    state.counters["objects"] =
        static_cast<double>(world.fighters[0]->objectManager->GetObjectList().size() +
                            world.fighters[1]->objectManager->GetObjectList().size());
}
BENCHMARK(BM_VashelComputerFrameWithDolls)->Unit(benchmark::kMicrosecond);

}  // namespace
