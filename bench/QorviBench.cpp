// Fighter Qorvi: one battle frame of two Qorvis on their sample pattern
// under computer control, each with 64 of its objects alive (sparkle
// bullets, waves, homing orbs, orbiting pellets).
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

#include "battle/CharacterObject.h"
#include "battle/Environment.h"
#include "battle/Pattern.h"
#include "engine/MathUtil.h"
#include "fighters/qorvi/Qorvi.h"
#include "tools/SampleQorvi.h"

namespace {

struct QorviBenchWorld {
    bool loaded = false;
    int32_t savedLevel = g_cpuLevel;
    std::array<std::unique_ptr<Qorvi>, 2> fighters;

    QorviBenchWorld() {
        ClearGroundHeights();
        for (const tools::ArchiveEntry& e : tools::SampleQorviEntries()) {
            if (e.name != "data/character/qorvi/qorvi.pat") continue;
            std::string error;
            loaded = LoadCharacterPatternBytes(e.data.data(), e.data.size(), "qorvi", nullptr,
                                               g_commonPatterns.map, g_commonPatterns.queue,
                                               g_commonPatterns.textures, &error);
        }
        SeedRandom(9);
        g_cpuLevel = 3;
        for (uint8_t side = 0; side < 2; ++side) {
            PlayerSetup setup;
            setup.side = side;
            setup.controlKind = kControlComputer;
            fighters[side].reset(static_cast<Qorvi*>(CreateQorvi(setup)));
        }
        fighters[0]->SetOpponent(fighters[1].get());
        fighters[1]->SetOpponent(fighters[0].get());
        for (auto& f : fighters) f->ResetForRound();
        fighters[0]->x = 480.0f;
        fighters[1]->x = 800.0f;
    }
    ~QorviBenchWorld() {
        fighters = {};
        g_cpuLevel = savedLevel;
        g_commonPatterns.map.clear();
        g_commonPatterns.queue.clear();
        g_commonPatterns.textures.clear();
    }

    static void Refill(Qorvi& f) {
        // (id, sequence): bullets, waves, orbs and orbiting pellets.
        static constexpr std::array<std::array<int16_t, 2>, 4> kKinds = {
            {{801, 2}, {805, 0}, {806, 0}, {858, 0}}};
        for (int n = 0; f.objectManager->GetObjectList().size() < 64; ++n) {
            const auto& kind = kKinds[n % 4];
            const int32_t values[4] = {
                FloatParameter(static_cast<float>(n * 11 % 360)), FloatParameter(12.0f),
                FloatParameter(static_cast<float>(kind[1])), FloatParameter(1.0f)};
            f.SpawnObject(kind[0], 200.0f + 14.0f * (n % 60), 80.0f + 6.0f * (n % 30), f.facing, 1,
                          values, 4);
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

void BM_QorviComputerFrameWithObjects(benchmark::State& state) {
    QorviBenchWorld world;
    if (!world.loaded) {
        state.SkipWithError("no sample pattern");
        return;
    }
    for (auto _ : state) world.Frame();
    state.counters["objects"] =
        static_cast<double>(world.fighters[0]->objectManager->GetObjectList().size() +
                            world.fighters[1]->objectManager->GetObjectList().size());
}
BENCHMARK(BM_QorviComputerFrameWithObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
