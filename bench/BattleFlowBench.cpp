// One battle update of a fight: two fighters, 200 fighter objects that clash
// and hit, 300 battle effects, the hit check, the push and the HUD; no
// drawing. The budget is 1 % of a 16 ms frame (160 us), so that 16x replay
// playback stays under 16 % of a frame.
#include <benchmark/benchmark.h>

#include <cfenv>
#include <list>
#include <memory>
#include <string>

#include "battle/BattleEffect.h"
#include "battle/BattleManager.h"
#include "battle/CharacterManager.h"
#include "battle/CharacterObject.h"
#include "battle/Hud.h"
#include "battle/StageManager.h"
#include "battle/Weather.h"
#include "engine/FileAccess.h"
#include "engine/MathUtil.h"
#include "engine/Package.h"
#include "engine/Renderer.h"
#include "tests/battle/TestFighter.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/fixtures/Graphics.h"
#include "tools/Formats.h"
#include "tools/SampleEffects.h"
#include "tools/SampleGraphics.h"
#include "tools/SampleHud.h"
#include "tools/SampleStage.h"

namespace {

// A projectile that swings back and forth across the middle, re-armed every
// update so that it takes part in every hit check.
class SwingingObject : public CharacterObject {
public:
    void StartAction() override {}
    void Update() override {
        x += speedX;
        if (x < 560.0f || x > 720.0f) speedX = -speedX;
        contactState = 0;
        remainingHits = 1;
    }
};

// A fighter's object list of swinging objects.
class SwingingObjects : public ICharacterObjectManager {
public:
    SwingingObjects(Character* owner, const CharacterFrameData* frame, int count) {
        for (int i = 0; i < count; ++i) {
            auto o = std::make_unique<SwingingObject>();
            o->owner = o->comboOwner = owner;
            o->attackFrame = const_cast<CharacterFrameData*>(frame);
            o->x = 560.0f + static_cast<float>((i * 37) % 160);
            o->y = 200.0f + static_cast<float>((i * 13) % 120);
            o->speedX = i % 2 ? 1.5f : -1.5f;
            o->facing = owner->facing;
            list_.push_back(o.get());
            objects_.push_back(std::move(o));
        }
    }
    CharacterObject* CreateObject(CharacterObject*, Character*, int16_t, float, float, int8_t,
                                  int8_t, const int32_t*, int32_t) override {
        return nullptr;
    }
    void Clear() override {}
    void UpdateStatus() override {}
    void Update() override {
        for (auto& o : objects_) o->Update();
    }
    void Draw(int8_t) override {}
    void DrawShadows() override {}
    void DrawDebugBoxes() override {}
    void ReplaceTarget(Character*, Character*) override {}
    PooledList<CharacterObject>& GetObjectList() override { return list_; }

private:
    std::list<std::unique_ptr<SwingingObject>> objects_;
    PooledList<CharacterObject> list_;
};

template <class T>
void LoadSamplePatterns(CEffectManager<T>& manager, const std::vector<tools::ArchiveEntry>& entries,
                        const std::string& name) {
    for (const tools::ArchiveEntry& e : entries) {
        if (e.name != name) continue;
        std::string error;
        LoadEffectPatternBytes(e.data.data(), e.data.size(), "", nullptr, manager.Textures(),
                               manager.Sequences(), manager.SequenceQueue(), &error);
    }
}

void BM_BattleUpdate(benchmark::State& state) {
    std::fesetround(FE_UPWARD);
    InstallCharacterSeams();
    InstallBattleFlowSeams();
    testfighter::Registration registration;
    CharacterManager characters;
    PlayerSetup a, b;
    b.side = 1;
    characters.CreateCharacter(0, a);
    characters.CreateCharacter(1, b);
    CEffectManager<EffectObject> effects;
    LoadSamplePatterns(effects, tools::SampleEffectEntries(), "data/effect/effect.pat");
    g_effectManager = &effects;
    auto* battle = new CBattleManager;
    g_battleManager = battle;
    auto* hud = new CInfoManager;
    LoadSamplePatterns(hud->effects, tools::SampleHudEntries(), "data/infoEffect/effect.pat");
    battle->BeginMatch();
    for (Character* f : battle->fighters) {
        f->maxHealth = f->health = 30000;
        f->x = f->side ? 700.0f : 580.0f;
    }

    // Objects with an attack box and a hurt box, above the fighters, that
    // clash with the other side's objects.
    CharacterFrameData frame;
    frame.attackBoxes = {FrameBox{-8, -8, 8, 8}};
    frame.attackBoxEdges = {std::nullopt};
    frame.hurtBoxes = {FrameBox{-10, -10, 10, 10}};
    frame.hitEffect = 1;
    for (Character* f : battle->fighters) {
        delete f->objectManager;
        f->objectManager = new SwingingObjects(f, &frame, 100);
    }
    // Effects end by their own rules; the crowd is topped up to 300 each
    // update, as a busy battle keeps spawning them.
    int spawned = 0;
    auto topUp = [&] {
        while (effects.Objects().size() < 300) {
            effects.CreateObject(136, 100.0f + static_cast<float>(spawned % 1000), 100.0f, 1,
                                 spawned % 2 ? 1 : -1, nullptr);
            ++spawned;
        }
    };
    topUp();
    battle->SetState(kBattleFight);

    for (auto _ : state) {
        topUp();
        battle->Update();
        if (battle->state != kBattleFight) battle->SetState(kBattleFight);
        for (Character* f : battle->fighters) f->health = f->maxHealth;
    }
    state.counters["effects"] = static_cast<double>(effects.Objects().size());

    delete battle;
    g_battleManager = nullptr;
    delete hud;
    g_effectManager = nullptr;
    std::fesetround(FE_TONEAREST);
}
BENCHMARK(BM_BattleUpdate)->Unit(benchmark::kMicrosecond);

// A whole battle frame drawn through the battle manager: the stage (0, or
// 34 with the most tiles and parts), both
// fighters (the test fighter has no pictures, so they cost only their
// calls), 300 battle effects and the HUD with its layouts and effects. Each
// frame ends with a read of the back buffer so that the rasteriser has
// finished (BM_ReadBackOnly in StageBench is that read alone).
void BM_BattleDraw(benchmark::State& state) {
    std::string error;
    if (!fixtures::StartGraphics(&error)) {
        state.SkipWithError(("no graphics: " + error).c_str());
        return;
    }
    fixtures::TempDir dir{true};
    g_packageIndex.Clear();
    for (auto source : {tools::SampleStageEntries, tools::SampleEffectEntries,
                        tools::SampleGraphicsEntries, tools::SampleHudEntries}) {
        for (tools::ArchiveEntry& e : source()) {
            tools::ConvertForPacking(&e.name, &e.data, &error);
            fixtures::WriteBytes(dir.File(e.name), e.data);
        }
    }
    const bool oldConverted = g_useConvertedResources;
    g_useConvertedResources = true;
    InstallCharacterSeams();
    InstallBattleFlowSeams();
    InstallStageSeams();
    testfighter::Registration registration;
    CharacterManager characters;
    PlayerSetup a, b;
    b.side = 1;
    characters.CreateCharacter(0, a);
    characters.CreateCharacter(1, b);
    auto weather = std::make_unique<WeatherManager>();
    weather->Load();
    auto stages = std::make_unique<StageManager>();
    g_stageManager = stages.get();
    CEffectManager<EffectObject> effects;
    effects.Load("data/effect/effect.pat", 256);
    g_effectManager = &effects;
    auto* battle = new CBattleManager;
    g_battleManager = battle;
    auto* hud = new CInfoManager;
    hud->Load();
    SeedRandom(1);
    battle->BeginMatch();
    stages->SetStage(static_cast<int32_t>(state.range(0)), 0, 0);
    for (int i = 0; i < 120; ++i) stages->Update();
    for (int i = 0; i < 300; ++i)
        effects.CreateObject(i % 2 ? 136 : 112, 40.0f + static_cast<float>(i * 4), 200.0f, 1,
                             i % 2 ? 1 : -1, nullptr);
    hud->SpawnCentreEffect(10);
    std::vector<uint32_t> pixels;
    uint32_t w = 0, h = 0;
    for (auto _ : state) {
        if (!g_renderer.BeginScene()) continue;
        battle->Draw();
        g_renderer.EndScene();
        g_renderer.Device()->ReadBackBuffer(&pixels, &w, &h);
    }
    state.counters["effects"] = static_cast<double>(effects.Objects().size());
    delete battle;
    g_battleManager = nullptr;
    delete hud;
    effects.Release();
    g_effectManager = nullptr;
    stages->Clear();
    stages.reset();
    g_stageManager = nullptr;
    weather->Release();
    weather.reset();
    g_useConvertedResources = oldConverted;
}
BENCHMARK(BM_BattleDraw)->Arg(0)->Arg(34)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
