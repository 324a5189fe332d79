#include "earlier/shell/Scenes.h"

#include "common/LoaderJobs.h"
#include "common/MatchStart.h"
#include "earlier/battle/BattleManagerBase.h"
#include "earlier/battle/Hud.h"
#include "earlier/shell/AiView.h"
#include "earlier/shell/BattleSetup.h"
#include "earlier/shell/Ending.h"
#include "earlier/shell/GameData.h"
#include "earlier/shell/Menu.h"
#include "earlier/shell/NetworkScenes.h"
#include "earlier/shell/Select.h"
#include "earlier/shell/SelectScenario.h"
#include "earlier/shell/Title.h"
#include "engine/MathUtil.h"
#include "engine/Renderer.h"
#include "engine/TextureManager.h"

namespace dorna {

namespace {

bool StartupLoading() { return GetLoaderJob() != 0; }

}  // namespace

IScene* CreateScene(int32_t id) {
    PublishScene(id);
    switch (id) {
        case kSceneLogo: return new CLogo();
        case kSceneOpening: return new Opening();
        case kSceneTitle: return new CTitle();
        case kSceneSelect: return new CSelect();
        case kSceneLoading: return new CLoading();
        case kSceneBattle: return new CBattle();
        case kSceneSelectScenario: return new CSelectScenario();
        case kSceneEnding: return new Ending();
        default: return CreateNetworkScene(id);
    }
}

int32_t SceneAfterOpening() { return kSceneTitle; }

CLogo::CLogo() : LogoScene(kSceneOpening, StartupLoading) {}

int32_t CLogo::Update() {
    if (EscapePressed()) return kSceneEnd;
    return LogoScene::Update();
}

Opening::Opening()
    : OpeningScene(SceneScriptDialect::kEarlier, SceneAfterOpening(), OpeningEnd::kWhiteFade) {}

int32_t Opening::Update() {
    if (EscapePressed()) return kSceneEnd;
    return OpeningScene::Update();
}

CLoading::CLoading(bool startLoad) {
    texture_ = g_textureManager.LoadFromFile("data/scene/logo/0002.bmp", nullptr, nullptr);
    sprite_.Setup(texture_, 0.0f, 0.0f, 128.0f, 32.0f);
    if (startLoad) StartLoaderJob(3);
}

CLoading::~CLoading() {
    if (texture_) g_textureManager.Release(texture_);
}

int32_t CLoading::Update() {
    // The selects are done with the sides' profiles: the outside AI player
    // takes their keys from the view as the battle begins.
    if (counter == 0) PublishProfiles(GetBattleSetup());
    ++counter;
    if (GetLoaderJob() != 0) return kSceneLoading;
    return SceneAfterMatchLoad(g_battleManager, g_hud,
                               BattleResultScene(1, GetGameMode(), GetReplayState()),
                               [](const char* text) { OpenMenu(MakeNoticeMenu(text)); });
}

uint32_t CLoading::PictureAlpha(uint16_t counter) {
    const float wave = 127.0f * CosDegInt(static_cast<int>(5u * counter % 360u));
    return static_cast<uint32_t>(127 + static_cast<int32_t>(wave));
}

bool CLoading::Draw() {
    if (!g_renderer.BeginScene()) return false;
    g_renderer.Clear();
    g_renderer.DrawRect(0.0f, 0.0f, 640.0f, 480.0f, 0xFF000000u, 1);
    sprite_.SetColor(PictureAlpha(counter) << 24 | 0x00FFFFFFu);
    sprite_.Draw(512.0f, 448.0f);
    g_renderer.EndScene();
    return true;
}

BattleSceneSeam g_battleSceneSeam;

int32_t BattleResultScene(int32_t result, int32_t gameMode, int32_t replayState) {
    switch (result) {
        case 1:
            if (replayState == kReplayPlayBack) return kSceneTitle;
            return gameMode == kModeStory ? kSceneSelectScenario : kSceneSelect;
        case 2: return kSceneTitle;
        case 3: return kSceneEnding;
        default: return kSceneBattle;
    }
}

CBattle::~CBattle() { StartUnload(); }

void CBattle::StartUnload() {
    if (unloadStarted_) return;
    unloadStarted_ = true;
    StartLoaderJob(5);
}

int32_t CBattle::Update() {
    if (!g_battleManager) return kSceneTitle;
    const int32_t result = g_battleManager->Update();
    // The outside AI player reads the step once it is complete.
    PublishBattle();
    return BattleResultScene(result, GetGameMode(), GetReplayState());
}

bool CBattle::Draw() {
    if (!g_renderer.BeginScene()) return false;
    if (g_battleManager) g_battleManager->Draw();
    g_renderer.EndScene();
    return true;
}

void CBattle::Leave(int32_t) {
    if (g_battleSceneSeam.closeMenus) g_battleSceneSeam.closeMenus();
    if (g_battleSceneSeam.clearScreenFade) g_battleSceneSeam.clearScreenFade();
    PublishNoBattle();
    StartUnload();
}

}  // namespace dorna
