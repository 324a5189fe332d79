#include "engine/Scene.h"

#include "engine/App.h"
#include "engine/Bgm.h"
#include "engine/Renderer.h"
#include "engine/ShellServices.h"
#include "engine/Sound.h"
#include "engine/StartupTrace.h"

bool IsSceneId(int32_t id) {
    // clang-format off
    switch (id) {
        case kSceneLogo: case kSceneOpening: case kSceneTitle: case kSceneSelect: case kSceneBattle:
        case kSceneLoading: case kSceneSelectServer: case kSceneSelectClient: case kSceneLoadingServer:
        case kSceneLoadingClient: case kSceneLoadingWatch: case kSceneBattleServer: case kSceneBattleClient:
        case kSceneBattleWatch: case kSceneSelectScenario: case kSceneEnding:
            return true;
        default:
            return false;
    }
    // clang-format on
}

bool CFade::Init() {
    counter_ = 0;
    colour_ = 0;
    return true;
}

bool CFade::Update() {
    if (counter_ == 120) counter_ = 0;
    if (counter_ != 0) ++counter_;
    return true;
}

bool CFade::FadeOut() {
    if (counter_ == 60) return true;
    if (counter_ > 60) counter_ = 120 - counter_;
    ++counter_;
    return false;
}

uint32_t CFade::AlphaFor(int32_t counter) {
    if (counter <= 0) return 0;
    if (counter <= 60) return static_cast<uint32_t>(counter * 255 / 60);
    return static_cast<uint32_t>((120 - counter) * 255 / 60);
}

bool CFade::Draw() {
    if (counter_ == 0) return true;
    if (!g_renderer.BeginScene()) return false;
    uint32_t colour = (colour_ & 0x00FFFFFFu) | AlphaFor(counter_) << 24;
    g_renderer.DrawRect(0.0f, 0.0f, 640.0f, 480.0f, colour, 1);
    g_renderer.EndScene();
    return true;
}

CSceneBase::CSceneBase() : fade_(g_app.GetFade()) {}

void ApplyRendererDefaults() {
    g_renderer.SetTextureFilter(1);
    g_renderer.SetCullMode(1);
    g_renderer.SetDepthMode(0, 0);
    g_renderer.SetAlphaMode(1, 1);
    g_renderer.SetBlendMode(1);
    for (uint32_t stage = 0; stage < 2; ++stage) {
        g_renderer.SetSamplerState(stage, platform::gfx::kSampAddressU,
                                   platform::gfx::kAddressWrap);
        g_renderer.SetSamplerState(stage, platform::gfx::kSampAddressV,
                                   platform::gfx::kAddressWrap);
    }
}

bool CSceneManager::Init() {
    ApplyRendererDefaults();
    g_bgmManager.StartThreads();
    StartupTrace("music threads started");
    g_soundManager.Init();
    StartupTrace("sound manager ready");
    if (g_shellServices.initGameData) g_shellServices.initGameData();
    StartupTrace("game data ready");
    if (g_shellServices.startLoaderJob) return g_shellServices.startLoaderJob(1) != 0;
    return true;
}

void CSceneManager::Shutdown() {
    if (g_shellServices.shutdownGameData) g_shellServices.shutdownGameData();
    g_soundManager.Shutdown();
    g_bgmManager.StopThreads();
}

void CSceneManager::Update() {
    if (g_shellServices.updateInputsAndMenus) g_shellServices.updateInputsAndMenus();
}

bool CSceneManager::Draw() {
    return g_shellServices.drawScreenOverlay ? g_shellServices.drawScreenOverlay() : true;
}

IScene* CSceneManager::Create(int32_t id) {
    LogEmptyShellServices();
    if (!IsSceneId(id) || !g_shellServices.createScene) return nullptr;
    return g_shellServices.createScene(id);
}
