#include "shell/BattleJobs.h"

#include "battle/BattleEffect.h"
#include "battle/BattleManager.h"
#include "battle/BattleScene.h"
#include "battle/CharacterManager.h"
#include "battle/EffectManager.h"
#include "battle/Hud.h"
#include "battle/Pattern.h"
#include "battle/StageManager.h"
#include "battle/Weather.h"
#include "shell/BattleSetup.h"
#include "shell/GameState.h"

void CreateBattleSingletons() {
    LoadCommonPatterns();
    g_characterManager = new CharacterManager;
    g_stageManager = new StageManager;
    new WeatherManager;  // stores itself in g_weatherManager
    g_effectManager = new CEffectManager<EffectObject>;
    g_effectManager->Load("data/effect/effect.pat", 256);
    g_weatherManager->Load();
    BuildStageMusicTable();
}

void DestroyBattleSingletons() {
    DestroyBattleManagers();
    if (g_weatherManager) g_weatherManager->Release();
    if (g_effectManager) g_effectManager->Release();
    delete g_effectManager;
    g_effectManager = nullptr;
    if (g_stageManager) g_stageManager->Clear();
    if (g_weatherManager) {
        delete g_weatherManager;
        g_weatherManager = nullptr;
    }
    delete g_stageManager;
    g_stageManager = nullptr;
    delete g_characterManager;
    g_characterManager = nullptr;
    ReleaseCommonPatterns();
}

void DestroyBattleManagers() {
    delete g_battleManager;
    g_battleManager = nullptr;
    delete g_hud;
    g_hud = nullptr;
}

namespace {
void CreateVersusObjects() {
    g_battleManager = new CBattleManager;
    CInfoManager* hud = new CInfoManager;  // stores itself in g_hud
    hud->Load();
}
}  // namespace

void CreateVersusBattle() { CreateVersusObjects(); }
// The arcade and story managers and the story HUD are not built yet: those
// modes play as versus matches until they are.
void CreateArcadeBattle() { CreateVersusObjects(); }
void CreateStoryBattleNoRunner() { CreateVersusObjects(); }
void CreateStoryBattle() { CreateVersusObjects(); }

MatchSetup ToMatchSetup(const BattleSetup& setup) {
    MatchSetup m;
    m.cpuLevel = setup.difficulty;
    m.stage = setup.stage;
    m.music = setup.music;
    m.players[0] = setup.players[0];
    m.players[1] = setup.players[1];
    m.seed = setup.seed;
    return m;
}

void LoadMatchJob(BattleSetup* setup) {
    if (!g_battleManager || !setup) return;
    g_battleManager->Load(ToMatchSetup(*setup));
}

void LoadNextStoryOpponentJob() {
    // Without a story runner the setup's second player is loaded as it is.
    if (g_characterManager)
        g_characterManager->LoadCharacter(2, GetBattleSetup()->players[1], false);
}

void UnloadBattleJob() {
    if (g_stageManager) g_stageManager->Clear();
    if (g_characterManager) g_characterManager->UnloadAll();
    if (g_battleManager) g_battleManager->Unload();
}
