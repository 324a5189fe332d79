#include "shell/BattleJobs.h"

#include <memory>

#include "battle/BattleEffect.h"
#include "battle/BattleManager.h"
#include "battle/BattleManagerArcade.h"
#include "battle/BattleManagerStory.h"
#include "battle/BattleModeSeam.h"
#include "battle/BattleScene.h"
#include "battle/CharacterManager.h"
#include "battle/Hud.h"
#include "battle/HudStory.h"
#include "battle/PracticeController.h"
#include "battle/StageManager.h"
#include "battle/StoryRunner.h"
#include "battle/Weather.h"
#include "common/Music.h"
#include "common/battle/EffectManager.h"
#include "common/battle/Pattern.h"
#include "platform/Threads.h"
#include "scenario/ScenarioStoryRunner.h"
#include "shell/BattleSetup.h"
#include "shell/Cards.h"
#include "shell/Config.h"
#include "shell/GameState.h"
#include "shell/Input.h"
#include "shell/PlayerProfile.h"
#include "shell/ReplayRecorder.h"
#include "shell/ScreenOverlay.h"

void CreateBattleSingletons() {
    LoadCommonPatterns();
    g_characterManager = new CharacterManager;
    g_stageManager = new StageManager;
    new WeatherManager;  // stores itself in g_weatherManager
    g_effectManager = new CEffectManager<EffectObject>;
    g_effectManager->Load("data/effect/effect.pat", 256);
    g_practiceController = new PracticeController;
    g_weatherManager->Load();
    BuildStageMusicTable();
}

void DestroyBattleSingletons() {
    DestroyBattleManagers();
    if (g_practiceController) g_practiceController->recorded.clear();
    delete g_practiceController;
    g_practiceController = nullptr;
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

namespace {
// The runner story mode's loader job made; g_storyRunner points at it while
// the story battle lives (tests may point it elsewhere).
std::unique_ptr<ScenarioStoryRunner> g_ownedStoryRunner;
}  // namespace

void DestroyBattleManagers() {
    if (g_storyRunner == g_ownedStoryRunner.get()) g_storyRunner = nullptr;
    g_ownedStoryRunner.reset();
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

void CreateStoryObjects() {
    g_battleManager = new CBattleManagerStory;
    CInfoManagerStory* hud = new CInfoManagerStory;  // stores itself in g_hud
    hud->Load();
}
}  // namespace

void CreateVersusBattle() { CreateVersusObjects(); }
void CreateArcadeBattle() {
    g_battleManager = new CBattleManagerArcade;
    CInfoManager* hud = new CInfoManager;
    hud->Load();
}
// The story runner (g_storyRunner) is the scenario side's: without one the
// story manager plays a single battle.
void CreateStoryBattleNoRunner() {
    g_storyRunner = nullptr;
    CreateStoryObjects();
}
void CreateStoryBattle() {
    g_ownedStoryRunner = std::make_unique<ScenarioStoryRunner>();
    g_storyRunner = g_ownedStoryRunner.get();
    CreateStoryObjects();
}

namespace {
BattleSetup FromMatchSetup(const MatchSetup& m, const BattleSetup& base) {
    BattleSetup b = base;
    b.difficulty = m.cpuLevel;
    b.stage = m.stage;
    b.music = m.music;
    b.players[0] = m.players[0];
    b.players[1] = m.players[1];
    b.seed = m.seed;
    return b;
}
}  // namespace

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
    // The story runner names the next opponent; without one (arcade, or a
    // single story battle) the setup's second player is loaded as it is.
    if (g_storyRunner) g_storyRunner->PrepareNextMatch(&GetBattleSetup()->players[1]);
    if (g_characterManager)
        g_characterManager->LoadCharacter(2, GetBattleSetup()->players[1], false);
}

void UnloadBattleJob() {
    if (g_stageManager) g_stageManager->Clear();
    if (g_characterManager) g_characterManager->UnloadAll();
    if (g_battleManager) g_battleManager->Unload();
    platform::ReturnFreedMemory();
}

void InstallBattleModeServices() {
    BattleModeSeam& s = g_battleModeSeam;
    s.isKeyPressed = [](uint8_t code) { return IsKeyPressed(code, false, false, false); };
    s.setKeyState = [](uint8_t code, int32_t count) { SetKeyState(code, count); };
    s.bindSecondPlayerInput = []() -> InputBinding* {
        if (!GetPlayerInput(1)) AssignPlayerInput(1, true);
        if (!GetPlayerInput(1)) return nullptr;
        PlayerProfile* profile = GetPlayerProfile(1);
        if (!profile) return nullptr;
        profile->SetInputDevice(GetPlayerInputDevice(1));
        return profile->Binding();
    };
    s.getCharacterStage = [](int32_t id) -> int32_t { return GetCharacterStage(id); };
    s.getCharacterBgm = [](int32_t id) -> int32_t { return GetCharacterBgm(id); };
    s.loadDefaultDeck = [](int32_t id, CardDeck* deck) { LoadDefaultDeck(deck, id); };
    s.setNextOpponent = [](const MatchSetup& m) {
        BattleSetup* b = GetBattleSetup();
        b->stage = m.stage;
        b->music = m.music;
        b->players[1] = m.players[1];
    };
    s.startLoaderJob = [](int32_t job) { StartLoaderJob(job); };
    s.getLoaderJob = []() { return GetLoaderJob(); };
    s.isScreenFadingOut = []() { return IsScreenFadingOut(); };
    s.fadeOutBgm = [](int32_t ms, int32_t delay) { FadeOutBgm(ms, delay); };
    s.setReplayState = [](int32_t state) { SetReplayState(state); };
    // The recorded setup replaces the battle setup, as the versus load does.
    s.loadReplayMatchSetup = [](int32_t match, MatchSetup* m) {
        BattleSetup* b = GetBattleSetup();
        *b = FromMatchSetup(*m, *b);
        GetReplayRecorder()->LoadMatchSetup(match, b);
        *m = ToMatchSetup(*b);
    };
    s.storeReplayMatchSetup = [](int32_t match, const MatchSetup& m) {
        GetReplayRecorder()->StoreMatchSetup(match, FromMatchSetup(m, *GetBattleSetup()));
    };
    s.beginReplayRecording = [](int32_t matches, int32_t mode) {
        GetReplayRecorder()->BeginRecording(matches, mode);
    };
    s.getReplaySaving = []() -> int32_t { return GetConfig()->replaySaving; };
    s.saveCurrentReplay = []() { SaveCurrentReplay(); };
    s.getPlayerInput = [](int32_t side) { return GetPlayerInput(side); };
    s.readBattleSetup = [](MatchSetup* m) { *m = ToMatchSetup(*GetBattleSetup()); };
}
