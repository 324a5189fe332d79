#include "earlier/battle/BattleSingletons.h"

#include <cstdio>
#include <cstring>

#include "common/battle/BattleCamera.h"
#include "earlier/battle/BattleEffect.h"
#include "earlier/battle/BattleManagerBase.h"
#include "earlier/battle/CharacterManager.h"
#include "earlier/battle/FighterWorldSeam.h"
#include "earlier/battle/Hud.h"
#include "earlier/battle/InfoEffect.h"
#include "earlier/battle/PracticeController.h"
#include "earlier/battle/StageManager.h"
#include "earlier/battle/Weather.h"
#include "engine/MathUtil.h"

namespace dorna {

BattleObjectMakers g_battleObjectMakers;
std::map<uint32_t, int32_t> g_stageMusicTable;

namespace {

constexpr int32_t kStageMusicCount = 23;
constexpr int32_t kGameModeStory = 0;
constexpr int32_t kGameModeArcade = 1;
constexpr int32_t kGameModeStoryBattle = 7;

void CallIfSet(void (*f)()) {
    if (f) f();
}

}  // namespace

BattleObjectKinds BattleObjectKindsFor(int32_t gameMode) {
    switch (gameMode) {
        case kGameModeStory: return {kBattleManagerStory, kHudStory, true};
        case kGameModeArcade: return {kBattleManagerArcade, kHudVersus, false};
        case kGameModeStoryBattle: return {kBattleManagerStory, kHudStory, false};
        default: return {kBattleManagerVersus, kHudVersus, false};
    }
}

void BuildStageMusicTable() {
    for (int32_t id = 0; id < kStageMusicCount; ++id) {
        char path[32];
        std::snprintf(path, sizeof path, "data/bgm/st%02d.ogg", static_cast<int>(id));
        g_stageMusicTable[HashName(path, std::strlen(path))] = id + 900;
    }
}

int32_t StageMusicPlate(const char* path) {
    if (!path) return -1;
    const auto it = g_stageMusicTable.find(HashName(path, std::strlen(path)));
    return it == g_stageMusicTable.end() ? -1 : it->second;
}

void SetUpBattleCamera(BattleCamera& camera) { camera.SetScaleCeiling(1.0f); }

void InstallBattleSingletons() {
    BattleObjectMakers& m = g_battleObjectMakers;
    InstallCharacterManagerMakers();
    m.createStageManager = [] { g_stageManager = new StageManager; };
    m.createWeatherManager = [] { new WeatherManager; };  // it stores itself
    m.loadWeatherData = [] {
        if (g_weatherManager) g_weatherManager->Load();
    };
    m.releaseWeatherData = [] {
        if (g_weatherManager) g_weatherManager->Release();
    };
    m.destroyWeatherManager = [] { delete g_weatherManager; };  // it clears the global
    m.destroyStageManager = [] {
        delete g_stageManager;
        g_stageManager = nullptr;
    };
    m.destroyBattleManagers = [] {
        delete g_battleManager;
        g_battleManager = nullptr;
        DeleteHud();
    };
    // The battle manager's weather timer and round-start flag, which the
    // fighters, the battle effects and the round call read and write.
    g_fighterWorldSeam.weatherTimer = &g_weatherTimer;
    g_battleEffectHooks.weatherTimer = &g_weatherTimer;
    g_infoEffectHooks.setRoundStartFlag = SetRoundStartFlag;
    // The practice controller the singletons make, reset at match start and
    // run in the world step with the manager's fighters.
    g_battleManagerSeam.resetPractice = [] {
        if (g_practiceController) g_practiceController->Reset();
    };
    g_battleManagerSeam.updatePractice = [] {
        if (!g_practiceController || !g_battleManager) return;
        const int32_t mode =
            g_battleManagerSeam.getGameMode ? g_battleManagerSeam.getGameMode() : 3;
        g_practiceController->Update(mode, g_battleManager->fighters[0],
                                     g_battleManager->fighters[1]);
    };
    g_battleManagerSeam.practiceCounterHitSetting = []() -> int32_t {
        return g_practiceController ? g_practiceController->counterHit : 1;
    };
    g_fighterWorldSeam.fixCamera = [](float centreX, float height, float scale) {
        g_battleCamera.FixCentreX(1, centreX);
        g_battleCamera.FixHeight(1, height);
        g_battleCamera.FixScale(1, scale);
    };
}

void CreateBattleSingletons() {
    const BattleObjectMakers& m = g_battleObjectMakers;
    SetUpBattleCamera(g_battleCamera);
    CallIfSet(m.createCharacterManager);
    CallIfSet(m.createStageManager);
    CallIfSet(m.createWeatherManager);
    g_effectManager = new CEffectManager<EffectObject>;
    CallIfSet(m.createPracticeController);
    g_effectManager->Load("data/effect/effect.pat", 256);
    CallIfSet(m.loadWeatherData);
    BuildStageMusicTable();
}

void DestroyBattleSingletons() {
    const BattleObjectMakers& m = g_battleObjectMakers;
    DestroyBattleManagers();
    CallIfSet(m.releaseWeatherData);
    if (g_effectManager) g_effectManager->Release();
    CallIfSet(m.destroyPracticeController);
    delete g_effectManager;
    g_effectManager = nullptr;
    CallIfSet(m.destroyWeatherManager);
    CallIfSet(m.destroyStageManager);
    CallIfSet(m.destroyCharacterManager);
}

void DestroyBattleManagers() {
    CallIfSet(g_battleObjectMakers.destroyBattleManagers);
    CallIfSet(g_battleObjectMakers.destroyStoryRunner);
}

void CreateBattleObjects(int32_t gameMode) {
    const BattleObjectMakers& m = g_battleObjectMakers;
    DestroyBattleManagers();
    const BattleObjectKinds kinds = BattleObjectKindsFor(gameMode);
    if (m.createBattleManager) m.createBattleManager(kinds.manager);
    if (m.createHud) m.createHud(kinds.hud);
    if (kinds.storyRunner) CallIfSet(m.createStoryRunner);
}

void CreateVersusBattle() { CreateBattleObjects(3); }
void CreateArcadeBattle() { CreateBattleObjects(kGameModeArcade); }
void CreateStoryBattle() { CreateBattleObjects(kGameModeStory); }
void CreateStoryBattleNoRunner() { CreateBattleObjects(kGameModeStoryBattle); }

}  // namespace dorna
