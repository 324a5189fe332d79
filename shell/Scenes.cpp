#include "shell/Scenes.h"

#include <atomic>

#include "battle/BattleScene.h"
#include "engine/Scene.h"
#include "shell/EndingScenes.h"
#include "shell/GameState.h"
#include "shell/LogoScenes.h"
#include "shell/NetworkScenes.h"
#include "shell/Select.h"
#include "shell/SelectScenario.h"
#include "shell/Title.h"

namespace {

constexpr int32_t kSceneIds = 21;
// Set before the game runs; read on the scene-construction thread.
std::atomic<SceneFactory> g_standIns[kSceneIds] = {};

}  // namespace

IScene* CreateShellScene(int32_t id) {
    if (id == kSceneLogo) return new CLogo();
    // Every other scene reads the game data loader job 1 may still load.
    if (!WaitForGameData()) return nullptr;
    switch (id) {
        case kSceneTitle: return new CTitle();
        case kSceneLoading: return new CLoading();
        default: break;
    }
    if (id < 0 || id >= kSceneIds) return nullptr;
    // A test's stand-in wins over the shell's own scene.
    SceneFactory standIn = g_standIns[id].load();
    if (standIn) return standIn();
    switch (id) {
        case kSceneSelect: return new CSelect();
        case kSceneBattle: return new CBattle();
        case kSceneSelectScenario: return new CSelectScenario();
        case kSceneOpening: return new COpening();
        case kSceneEnding: return new CEnding();
        default: return CreateNetworkScene(id);
    }
}

bool HasShellScene(int32_t id) {
    if (id == kSceneLogo || id == kSceneTitle || id == kSceneLoading || id == kSceneSelect ||
        id == kSceneBattle || id == kSceneSelectScenario || id == kSceneOpening ||
        id == kSceneEnding || (id >= kSceneSelectServer && id <= kSceneBattleWatch))
        return true;
    return id >= 0 && id < kSceneIds && g_standIns[id].load() != nullptr;
}

void SetSceneStandIn(int32_t id, SceneFactory factory) {
    if (id >= 0 && id < kSceneIds) g_standIns[id].store(factory);
}
