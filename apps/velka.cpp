// velka: the later game.
#include <cstdio>
#include <cstdlib>

#include "apps/NetSession.h"
#include "battle/BattleManager.h"
#include "battle/BattleScene.h"
#include "battle/Character.h"
#include "battle/PracticeController.h"
#include "battle/StageManager.h"
#include "battle/StateHash.h"
#include "engine/App.h"
#include "fighters/Fighters.h"
#include "scenario/WinQuote.h"
#include "shell/BattleJobs.h"
#include "shell/GameState.h"
#include "shell/NetworkScenes.h"
#include "shell/Scenes.h"

namespace {

// The game's one wiring point for the seams through which lower folders call
// up (engine/ShellServices.h, battle/ShellSeam.h, battle/EffectSeam.h): each
// owner fills its own entries in its one install function, called here and
// nowhere else in the game, before anything starts. A new owner adds one
// call here and the same call in the tests' entry (tests/main/TestMain.cpp).
// An entry still empty when a scene or a battle starts is named in the log.
void InstallSeams() {
    InstallShellServices();
    InstallCharacterSeams();
    InstallStageSeams();
    InstallBattleFlowSeams();
    InstallFighters();
    InstallPracticeSeams();
    InstallBattleModeServices();
    InstallScenarioSeams();
    InstallNetworkSessions();
}

// A check of lock-step play: with VELKA_NET_HASH_LOG set, every battle update
// of a network match appends its scene and the battle state's hash, so that
// two peers' logs can be compared line by line.
FILE* g_hashLog = nullptr;

void WriteBattleHash(int32_t sceneId) {
    if (!g_hashLog || !g_battleManager) return;
    statehash::StateHash h;
    h.Battle(*g_battleManager);
    std::fprintf(g_hashLog, "%d %016llx\n", static_cast<int>(sceneId),
                 static_cast<unsigned long long>(h.Value()));
    std::fflush(g_hashLog);
}

// The local battle scene logs too, so that a replay of a network match can be
// checked against the match's own log.
class HashedBattle : public CBattle {
public:
    int32_t Update() override {
        const int32_t next = CBattle::Update();
        WriteBattleHash(kSceneBattle);
        return next;
    }
};

IScene* MakeHashedBattle() { return new HashedBattle(); }

void InstallHashLog() {
    const char* path = std::getenv("VELKA_NET_HASH_LOG");
    if (!path || !*path) return;
    g_hashLog = std::fopen(path, "a");
    if (!g_hashLog) return;
    SetNetworkBattleHook(WriteBattleHash);
    SetSceneStandIn(kSceneBattle, MakeHashedBattle);
}

}  // namespace

int main() {
    InstallSeams();
    InstallHashLog();
    return WinMain(nullptr, nullptr, "", 1);
}
