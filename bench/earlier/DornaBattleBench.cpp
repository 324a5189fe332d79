// One update of an earlier-game match with a crowd alive: Bexla against
// Bexla on the sample data, in the fight, with 200 of her objects and 300
// battle effects alive when the update starts, as the later game's battle
// bench counts them. The crowd also grows and shrinks by its own rules
// (a shot that clashes leaves a burst, effects fade), so each top-up is
// steered to hold its count on average.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cfenv>
#include <cstdlib>
#include <filesystem>
#include <list>
#include <string>

#include "earlier/battle/BattleEffect.h"
#include "earlier/battle/BattleManagerBase.h"
#include "earlier/battle/BattleSingletons.h"
#include "earlier/battle/Character.h"
#include "earlier/battle/CharacterObject.h"
#include "earlier/battle/ICharacterObjectManager.h"
#include "earlier/shell/Cards.h"
#include "earlier/shell/GameData.h"
#include "engine/FatalError.h"
#include "engine/Package.h"
#include "engine/Scene.h"
#include "platform/File.h"
#include "tests/battlerun/DornaRun.h"
#include "tests/fixtures/Fixtures.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t kObjects = 200;
constexpr size_t kEffects = 300;

size_t LiveObjects() {
    size_t n = 0;
    for (dorna::Character* f : dorna::g_battleManager->fighters)
        if (f && f->objectManager) n += f->objectManager->GetObjectList().size();
    return n;
}

// What a top-up aims for, steered by the running sum of how far the count
// at the start of an update missed `wanted`, so that it averages `wanted`.
struct Target {
    size_t wanted;
    size_t aim = wanted;
    int64_t missed = 0;
    void Steer(size_t atStart) {
        missed += static_cast<int64_t>(wanted) - static_cast<int64_t>(atStart);
        aim = static_cast<size_t>(std::max<int64_t>(0, static_cast<int64_t>(wanted) + missed / 16));
    }
};

// Her shots rising slowly above the fighters, taken in turns by the two
// sides; hit sparks along the stage.
void TopUp(const Target& objects, const Target& effects) {
    static int turn = 0;
    while (LiveObjects() < objects.aim) {
        dorna::Character* f = dorna::g_battleManager->fighters[turn & 1];
        const float params[3] = {90.0f, 0.0f, 0.0f};
        f->objectManager->CreateObject(nullptr, f, 800, 100.0f + static_cast<float>(turn % 54) * 20,
                                       420.0f + static_cast<float>(turn % 5) * 20, 1, 1, params, 3);
        ++turn;
    }
    while (dorna::g_effectManager->Objects().size() < effects.aim) {
        dorna::g_effectManager->CreateObject(100 + turn % 7, static_cast<float>(turn % 1280),
                                             200.0f, 1, 1, nullptr);
        ++turn;
    }
}

void BM_DornaBattleUpdateWithCrowd(benchmark::State& state) {
    const fs::path build = fs::path(platform::GetExecutablePath()).parent_path().parent_path();
    fixtures::TempDir dir;
    if (!fixtures::WriteEarlierSampleGame(dir.Path(), (build / "tools").string())) {
        state.SkipWithError("sampledata failed");
        return;
    }
    const fs::path previous = fs::current_path();
    fs::current_path(dir.File("dorna"));
    g_useConvertedResources = true;
    std::string failure;
    if (!dorna::MountArchives(&failure)) {
        fs::current_path(previous);
        state.SkipWithError(failure.c_str());
        return;
    }
    dorna::LoadCommonCards(255, 96, 96);
    dorna::CreateBattleSingletons();
    {
        dornarun::Options options;
        options.seed = 1;
        dornarun::Match match(options);
        const int old = std::fegetround();
        std::fesetround(FE_UPWARD);
        uint32_t u = 0;
        while (dorna::g_battleManager->state != dorna::kBattleFight && u < 2000) match.Step(u++);
        if (dorna::g_battleManager->state != dorna::kBattleFight) {
            state.SkipWithError("the fight did not start");
        } else {
            // Topped up before each update, as a busy battle keeps
            // spawning; the counters are the mean counts at the start of an
            // update and after it.
            Target objects{kObjects}, effects{kEffects};
            double objectsAtStart = 0, effectsAtStart = 0, objectsAfter = 0, effectsAfter = 0;
            size_t updates = 0;
            for (auto _ : state) {
                TopUp(objects, effects);
                const size_t startObjects = LiveObjects();
                const size_t startEffects = dorna::g_effectManager->Objects().size();
                match.Step(u++);
                objects.Steer(startObjects);
                effects.Steer(startEffects);
                objectsAtStart += static_cast<double>(startObjects);
                effectsAtStart += static_cast<double>(startEffects);
                objectsAfter += static_cast<double>(LiveObjects());
                effectsAfter += static_cast<double>(dorna::g_effectManager->Objects().size());
                ++updates;
            }
            if (updates > 0) {
                const double n = static_cast<double>(updates);
                state.counters["objects"] = objectsAtStart / n;
                state.counters["effects"] = effectsAtStart / n;
                state.counters["objects_after"] = objectsAfter / n;
                state.counters["effects_after"] = effectsAfter / n;
            }
        }
        std::fesetround(old);
    }
    dorna::DestroyBattleSingletons();
    dorna::ReleaseCommonCards();
    fs::current_path(previous);
}
BENCHMARK(BM_DornaBattleUpdateWithCrowd)->Unit(benchmark::kMicrosecond);
// The same run at a fixed length, so that runs of two builds under an
// instruction counter weigh the same updates.
BENCHMARK(BM_DornaBattleUpdateWithCrowd)
    ->Name("BM_DornaBattleUpdateWithCrowdFixed")
    ->Iterations(1000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return RunReportingFatalErrors("dorna_bench", [&] {
        dornarun::InstallGame();
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        return 0;
    });
}
