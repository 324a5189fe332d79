#include "shell/LogoScenes.h"

#include <cstdio>
#include <string>

#include "battle/BattleManager.h"
#include "battle/BattleScene.h"
#include "battle/Hud.h"
#include "common/battle/MatchSteps.h"
#include "engine/Renderer.h"
#include "engine/TextureManager.h"
#include "shell/GameState.h"
#include "shell/Menu.h"

namespace {

bool StartupLoading() { return GetLoaderJob() != 0 || !IsGameDataReady(); }

}  // namespace

CLogo::CLogo() : LogoScene(kSceneTitle, StartupLoading) {}

LoadingPicture::LoadingPicture() {
    backTexture_ = g_textureManager.LoadFromFile("data/scene/logo/kitou.bmp", nullptr, nullptr);
    back_.Setup(backTexture_, 0.0f, 0.0f, 640.0f, 480.0f);
    int32_t w = 0, h = 0;
    gearTexture_ = g_textureManager.LoadFromFile("data/scene/logo/gear.bmp", &w, &h);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    gear_.SetupCentred(gearTexture_, 0.0f, 0.0f, fw, fh, fw * 0.5f - 0.5f, fh * 0.5f - 0.5f);
}

LoadingPicture::~LoadingPicture() {
    if (backTexture_) g_textureManager.Release(backTexture_);
    if (gearTexture_) g_textureManager.Release(gearTexture_);
}

void LoadingPicture::Draw(int32_t counter) {
    back_.Draw(0.0f, 0.0f);
    g_renderer.SetTextureFilter(2);
    gear_.m_angle = static_cast<float>(counter);
    gear_.Draw(582.0f, 446.0f);
    gear_.m_angle = -static_cast<float>(counter);
    gear_.Draw(605.0f, 428.0f);
    g_renderer.SetTextureFilter(1);
}

CLoading::CLoading() { StartLoaderJob(3); }

CLoading::~CLoading() = default;

int32_t CLoading::Update() {
    ++counter;
    if (GetLoaderJob() != 0) return kSceneLoading;
    const std::string fault = battle_steps::MatchStartFault(g_battleManager, g_hud);
    if (fault.empty()) return kSceneBattle;
    // Back where the match was chosen, saying so, the match unloaded as the
    // battle scene would have.
    std::fprintf(stderr, "battle: the match cannot start: %s\n", fault.c_str());
    StartLoaderJob(5);
    OpenMenu(MakeNoticeMenu(battle_steps::kMatchCannotStartText));
    return BattleResultToScene(kBattleLeave, GetGameMode(), GetReplayState() == kReplayPlayBack);
}

bool CLoading::Draw() {
    if (!g_renderer.BeginScene()) return false;
    g_renderer.Clear();
    picture_.Draw(counter);
    g_renderer.EndScene();
    return true;
}
