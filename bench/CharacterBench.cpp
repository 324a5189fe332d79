// Fighters: loading the placeholder fighter (pattern file, pictures, face,
// spell background, the sound slots) as the loader thread does, and one
// fight frame's five update passes for two fighters.
#include <benchmark/benchmark.h>

#include <cfenv>
#include <cstdio>
#include <string>

#include "battle/CharacterManager.h"
#include "battle/ShellSeam.h"
#include "tests/battle/TestFighter.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/fixtures/Graphics.h"
#include "tools/SampleBattle.h"

namespace {

void BM_LoadPlaceholderFighter(benchmark::State& state) {
    fixtures::TempDir dir(true);
    std::string error;
    // Loose files, whatever a benchmark before left mounted or switched on.
    if (!fixtures::StartGraphicsOnLooseFiles(&error)) {
        state.SkipWithError(("no graphics: " + error).c_str());
        return;
    }
    for (const tools::ArchiveEntry& e : tools::SamplePlaceholderFighterEntries("placeholder"))
        fixtures::WriteBytes(dir.File(e.name), e.data);
    testfighter::Registration reg;
    const auto savedName = g_battleShellSeam.getCharacterName;
    g_battleShellSeam.getCharacterName = [](int32_t) { return "placeholder"; };
    PlayerSetup setup;
    setup.palette = 1;
    size_t images = 0, sequences = 0;
    bool face = false;
    for (auto _ : state) {
        CharacterManager manager;
        manager.LoadCharacter(0, setup, false);
        Character* c = manager.GetCharacter(0);
        images = 0;
        for (ManagedHandle h : *c->textures) images += h != 0;
        sequences = c->ownSequences.size();
        face = c->faceTexture != 0 && c->spellBackgrounds.size() == 1;
        benchmark::DoNotOptimize(c);
    }
    g_battleShellSeam.getCharacterName = savedName;
    if (images == 0 || sequences == 0 || !face) state.SkipWithError("the fighter did not load");
    state.counters["images"] = static_cast<double>(images);
    state.counters["sequences"] = static_cast<double>(sequences);
}
BENCHMARK(BM_LoadPlaceholderFighter)->Unit(benchmark::kMillisecond);

// Two fighters in a running fight: one walking into the other, one jumping,
// the projectile attack spawning now and then.
void RunPasses(benchmark::State& state, bool postUpdate) {
    testfighter::Registration reg;
    CharacterManager manager;
    PlayerSetup setup;
    setup.controlKind = 1;
    manager.LoadCharacter(0, setup, false);
    setup.side = 1;
    manager.LoadCharacter(1, setup, false);
    manager.IsReady(0);
    manager.IsReady(1);
    auto* a = static_cast<testfighter::TestFighter*>(manager.GetCharacter(0));
    auto* b = static_cast<testfighter::TestFighter*>(manager.GetCharacter(1));
    a->ResetForRound();
    b->ResetForRound();
    a->SetOpponent(b);
    b->SetOpponent(a);
    const int old = std::fegetround();
    std::fesetround(FE_UPWARD);  // the game loop's rounding
    int64_t frame = 0;
    for (auto _ : state) {
        a->stickX = 1;
        b->stickY = frame % 60 < 30 ? -1 : 0;
        a->buttons[1] = frame % 90 == 0 ? 1 : 0;
        manager.UpdateCharacters();
        if (postUpdate) manager.PostUpdateCharacters();
        ++frame;
        benchmark::ClobberMemory();
    }
    std::fesetround(old);
    state.SetItemsProcessed(state.iterations());
}
void BM_FiveUpdatePasses(benchmark::State& state) { RunPasses(state, false); }
BENCHMARK(BM_FiveUpdatePasses)->Unit(benchmark::kMicrosecond);

// With the three post-update passes (movement, settling, countdowns).
void BM_FiveUpdatePassesAndPostUpdate(benchmark::State& state) { RunPasses(state, true); }
BENCHMARK(BM_FiveUpdatePassesAndPostUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
