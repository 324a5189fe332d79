#include "battle/BattleScene.h"

#include <cstdio>
#include <cstring>

#include "battle/BattleManager.h"
#include "battle/ShellSeam.h"
#include "engine/MathUtil.h"
#include "engine/Renderer.h"
#include "engine/ShellServices.h"

std::map<uint32_t, int32_t> g_stageMusicIds;

const int32_t kStageMusicIds[29] = {0,  1,  2,  3,  4,  5,  10, 11, 12, 13, 14, 15, 16, 17, 18,
                                    19, 20, 21, 22, 30, 31, 32, 33, 34, 35, 40, 41, 42, 43};

void BuildStageMusicTable() {
    for (int32_t id : kStageMusicIds) {
        char path[32];
        std::snprintf(path, sizeof path, "data/bgm/st%02d.ogg", static_cast<int>(id));
        g_stageMusicIds[HashName(path, std::strlen(path))] = id + 900;
    }
}

int32_t StageMusicPlate(const char* path) {
    const auto it = g_stageMusicIds.find(HashName(path, std::strlen(path)));
    return it == g_stageMusicIds.end() ? -1 : it->second;
}

int32_t BattleResultToScene(int32_t result, int32_t gameMode, bool playingBack) {
    switch (result) {
        case kBattleGoOn: return 5;
        case kBattleLeave:
            if (playingBack) return 2;
            return gameMode == 0 || gameMode == 1 ? 16 : 3;
        case kBattleToTitle: return 2;
        case kBattleToEnding: return 20;
        default: return 5;
    }
}

CBattle::~CBattle() { StartUnload(); }

void CBattle::StartUnload() {
    if (unloadStarted_) return;
    unloadStarted_ = true;
    if (g_shellServices.startLoaderJob) g_shellServices.startLoaderJob(5);
}

int32_t CBattle::Update() {
    const int32_t r = g_battleManager ? g_battleManager->Update() : kBattleToTitle;
    const int32_t mode = g_battleShellSeam.getGameMode ? g_battleShellSeam.getGameMode() : 3;
    const bool playingBack =
        g_battleShellSeam.getReplayState && g_battleShellSeam.getReplayState() == 2;
    return BattleResultToScene(r, mode, playingBack);
}

bool CBattle::Draw() {
    if (g_battleShellSeam.isHalfRateDrawing && g_battleShellSeam.isHalfRateDrawing()) {
        const uint8_t was = drawToggle;
        drawToggle ^= 1;
        if (was == 0) return false;
    }
    if (!g_renderer.BeginScene()) return false;
    if (g_battleManager) g_battleManager->Draw();
    g_renderer.EndScene();
    return true;
}

void CBattle::Leave(int32_t) {
    if (g_battleShellSeam.closeMenus) g_battleShellSeam.closeMenus();
    if (g_battleShellSeam.clearScreenFade) g_battleShellSeam.clearScreenFade();
    StartUnload();
}
