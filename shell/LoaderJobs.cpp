// The later game's loader jobs; the thread they run on is common/LoaderJobs.
#include "common/Music.h"
#include "engine/App.h"
#include "shell/BattleJobs.h"
#include "shell/GameState.h"

namespace {

// A first frame later than this (a stuck driver) no longer holds the load.
constexpr uint32_t kFirstFrameWaitMs = 1000;

void LoadCommonResourcesJob() {
    // The logo goes on screen first: the data's texture decoding and effect
    // builds would hold the processors and the device up meanwhile. The
    // logo stays at least 180 updates, plenty for the load after it.
    g_app.WaitForFirstFrame(kFirstFrameWaitMs);
    LoadGameData();
    LoadNumberFont();
    LoadSystemSounds();
    CreateBattleSingletons();
}

void CreateBattleObjectsJob() {
    DestroyBattleManagers();
    switch (GetGameMode()) {
        case kModeStory: CreateStoryBattle(); break;
        case kModeArcade: CreateArcadeBattle(); break;
        case kModeStoryBattle: CreateStoryBattleNoRunner(); break;
        default: CreateVersusBattle(); break;
    }
}

}  // namespace

void RunDefaultLoaderJob(int32_t job) {
    switch (job) {
        case 1: LoadCommonResourcesJob(); break;
        case 2: CreateBattleObjectsJob(); break;
        case 3: LoadMatchJob(GetBattleSetup()); break;
        case 4: LoadNextStoryOpponentJob(); break;
        case 5: UnloadBattleJob(); break;
        default: break;
    }
}
