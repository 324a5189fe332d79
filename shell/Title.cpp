#include "shell/Title.h"

#include <cmath>
#include <cstdio>

#include "common/Music.h"
#include "engine/MathUtil.h"
#include "engine/Renderer.h"
#include "engine/TextureManager.h"
#include "shell/GameState.h"
#include "shell/Input.h"
#include "shell/MenuShared.h"
#include "shell/NetworkScenes.h"
#include "shell/ReplayRecorder.h"
#include "shell/Scenes.h"

namespace {

TitleMenuFactory g_itemMenus[kTitleItemCount] = {};
TitleMenuFactory g_endMenu = nullptr;

// The game mode a played-back replay ran in. The replay recorder keeps the
// mode of the loaded file; until it reports one, replays play back as the
// versus modes do.
int32_t StoredReplayGameMode() { return GetReplayRecorder()->GetGameMode(); }

int32_t MenuButton(int button) {
    const CInputManager* in = GetMenuInputState();
    return in ? in->buttons[button] : 0;
}

}  // namespace

void SetTitleMenuFactory(int32_t item, TitleMenuFactory factory) {
    if (item >= 0 && item < kTitleItemCount) g_itemMenus[item] = factory;
}

void SetTitleEndMenuFactory(TitleMenuFactory factory) { g_endMenu = factory; }

CTitle::CTitle() {
    layout_.Load("data/scene/title/title.dat");
    const uint32_t layerIds[5] = {150, 140, 130, 120, 110};
    for (int i = 0; i < 5; ++i) layers_[i] = objects_.Find<CDesignObjectBase>(layout_, layerIds[i]);
    menuAnchor_ = objects_.Find<CDesignObjectBase>(layout_, 300);
    gearAnchor_ = objects_.Find<CDesignObjectBase>(layout_, 200);
    highlight_ = objects_.Find<CDesignObjectBase>(layout_, 210);
    slideRight_[0] = objects_.Find<CDesignObjectBase>(layout_, 400);
    slideRight_[1] = objects_.Find<CDesignObjectBase>(layout_, 410);
    slideLeft_ = objects_.Find<CDesignObjectBase>(layout_, 420);
    highlight_->m_visible = 1;
    highlight_->m_offsetY = 65535.0f;

    // Layers 15 (the back) to 11 (the front).
    for (int i = 0; i < 5; ++i) {
        char path[48];
        std::snprintf(path, sizeof path, "data/scene/title/%02d_back.bmp", 15 - i);
        int32_t w = 0, h = 0;
        layerTextures_[i] = g_textureManager.LoadFromFile(path, &w, &h);
        const float fw = static_cast<float>(w), fh = static_cast<float>(h);
        if (i == 2)
            layerSprites_[i].SetupCentred(layerTextures_[i], 0, 0, fw, fh, fw / 2.0f, fh);
        else
            layerSprites_[i].Setup(layerTextures_[i], 0, 0, fw, fh);
    }
    const char* sheets[2] = {"data/scene/title/2_menu_moji1.bmp",
                             "data/scene/title/2_menu_moji2.bmp"};
    for (int i = 0; i < 2; ++i) {
        int32_t w = 0, h = 0;
        menuTextures_[i] = g_textureManager.LoadFromFile(sheets[i], &w, &h);
        menuText_[i].Setup(menuTextures_[i], 0, 0, static_cast<float>(w),
                           static_cast<float>(h / 12));
        if (i == 0) rowHeight_ = static_cast<float>(h) / 12.0f;
    }
    int32_t gw = 0, gh = 0;
    gearTexture_ = g_textureManager.LoadFromFile("data/scene/title/2_menu_gear.bmp", &gw, &gh);
    gear_.SetupCentred(gearTexture_, 0, 0, static_cast<float>(gw), static_cast<float>(gh),
                       static_cast<float>(gw) / 2.0f, static_cast<float>(gh) / 2.0f);

    cursor.BindVertical(GetMenuInput(), kTitleItemCount, 0);
    cursor.position = TitleCursorForMode(GetGameMode(), GetReplayState());
    animation.RegisterCommands();
    animation.Load(kOpeningScript);
    slideLeft_->m_offsetX = -160.0f;
    menuAnchor_->m_offsetX = -160.0f;
}

CTitle::~CTitle() {
    for (ManagedHandle& h : layerTextures_)
        if (h) g_textureManager.Release(h);
    for (ManagedHandle& h : menuTextures_)
        if (h) g_textureManager.Release(h);
    if (gearTexture_) g_textureManager.Release(gearTexture_);
    layout_.Clear();
    animation.Clear();
}

CDesignObjectBase* CTitle::Object(uint32_t id) const {
    switch (id) {
        case 140: return layers_[1];
        case 130: return layers_[2];
        case 120: return layers_[3];
        case 110: return layers_[4];
        case 300: return menuAnchor_;
        case 200: return gearAnchor_;
        case 210: return highlight_;
        case 400: return slideRight_[0];
        case 410: return slideRight_[1];
        case 420: return slideLeft_;
        default: return layout_.Find(id);
    }
}

void CTitle::ShowTitleElements() {
    slideRight_[0]->m_visible = slideRight_[1]->m_visible = slideLeft_->m_visible = 1;
}

void CTitle::Enter(int32_t previousId) {
    switch (previousId) {
        case kSceneLogo:
            state = kTitleIntro;
            animation.Update();  // prepares the music and starts the clock
            break;
        case kSceneEnding:
            ShowTitleElements();
            state = kTitleWaiting;
            afterEnding = 1;
            break;
        case kSceneOpening:
        case kSceneSelectScenario: state = kTitleMenu; break;
        default:
            PlayBgm(kTitleMusic);
            state = kTitleMenu;
            break;
    }
    DeleteNetwork();
    SuspendMenus(false);
    OpenTitleNotice([](const std::string& notice) { OpenMenu(MakeNoticeMenu(notice)); });
}

void CTitle::Leave(int32_t) {
    if (IsMenuOpen()) SuspendMenus(true);
    // The request that took the title away has been taken; left pending it
    // would take the title away again when the menus come back.
    g_sceneRequest = kNoSceneRequest;
}

void CTitle::Animate() {
    if (state == kTitleMenu) {
        ++slideCounter;
        float e = 1.0f;
        if (slideCounter <= 0) {
            e = 0.0f;
        } else if (slideCounter < 16) {
            const float f = static_cast<float>(slideCounter) * 0.0625f;
            e = f * f;
        }
        ShowTitleElements();
        slideRight_[0]->m_offsetX = slideRight_[1]->m_offsetX = 80.0f * e;
        slideLeft_->m_offsetX = menuAnchor_->m_offsetX = 160.0f * (e - 1.0f);
        highlight_->m_offsetY =
            0.2f * static_cast<float>(cursor.position) * rowHeight_ + 0.8f * highlight_->m_offsetY;
    }
    ++swayCounter;
    CDesignObjectBase* l1 = layers_[1];
    l1->m_offsetX += 0.05f;
    if (l1->m_offsetX > 512.0f) l1->m_offsetX -= 512.0f;
    const float sway = 3.0f * SinDegInt(swayCounter);
    layers_[2]->m_offsetY = std::fabs(sway);
    layerSprites_[2].m_angle = sway;
    CDesignObjectBase* l3 = layers_[3];
    l3->m_offsetX += 0.1f;
    if (l3->m_offsetX > 640.0f) l3->m_offsetX -= 640.0f;
    CDesignObjectBase* l4 = layers_[4];
    l4->m_offsetX += 0.2f;
    if (l4->m_offsetX > 768.0f) l4->m_offsetX -= 768.0f;
}

int32_t CTitle::Choose(int32_t item) {
    // A mode whose first screen does not exist yet is not entered.
    static const int32_t kItemScenes[kTitleItemCount] = {kSceneSelectScenario,
                                                         kSceneSelectScenario,
                                                         kSceneSelect,
                                                         kSceneSelect,
                                                         -1,
                                                         kSceneSelect,
                                                         -1,
                                                         -1,
                                                         -1,
                                                         -1,
                                                         -1,
                                                         -1};
    if (kItemScenes[item] >= 0 && !HasShellScene(kItemScenes[item])) return kSceneTitle;
    switch (item) {
        case kItemStory: SetGameMode(kModeStory, kReplayRecord); return kSceneSelectScenario;
        case kItemArcade: SetGameMode(kModeArcade, kReplayNone); return kSceneSelectScenario;
        case kItemVersusComputer:
            SetGameMode(kModeVersusComputer, kReplayRecord);
            return kSceneSelect;
        case kItemVersus: SetGameMode(kModeVersus, kReplayRecord); return kSceneSelect;
        case kItemPractice: SetGameMode(kModePractice, kReplayNone); return kSceneSelect;
        case kItemQuit: return kSceneEnd;
        default:
            if (item >= 0 && item < kTitleItemCount && g_itemMenus[item])
                OpenMenu(g_itemMenus[item]());
            return kSceneTitle;
    }
}

int32_t CTitle::Update() {
    Animate();
    switch (g_sceneRequest) {
        case kSceneSelectServer:
            SetGameMode(kModeNetworkHost, kReplayRecord);
            return kSceneSelectServer;
        case kSceneSelectClient:
            SetGameMode(kModeNetworkClient, kReplayRecord);
            return kSceneSelectClient;
        case kSceneLoadingWatch:
            SetGameMode(kModeSpectator, kReplayPlayBack);
            return kSceneLoadingWatch;
        case kSceneLoading:
            if (g_sceneRequestMode != kModeStoryBattle) {
                const int32_t stored = StoredReplayGameMode();
                const int32_t mode = stored == kModeStory         ? kModeStory
                                     : stored == kModeStoryBattle ? kModeStoryBattle
                                                                  : kModeVersus;
                SetGameMode(mode, kReplayPlayBack);
            }
            FadeOutBgm(1000, 0);
            return kSceneLoading;
        case kSceneTitle:
            PopMenu();
            PlayBgm(kTitleMusic);
            break;
        default: break;
    }
    if (IsMenuOpen()) return kSceneTitle;

    const bool confirm = MenuButton(0) == 1;
    if (afterEnding) {
        ++afterEndingCounter;
        if (afterEndingCounter > 300 || confirm || MenuButton(2) == 1 ||
            IsKeyPressed(kEscapeKey, false, false, false)) {
            PlaySystemSe(61);
            if (g_endMenu) OpenMenu(g_endMenu());
            afterEnding = 0;
        }
        return kSceneTitle;
    }
    if (confirm) {
        PlaySystemSe(61);
        ShowTitleElements();
        state = kTitleMenu;
    }
    if (state == kTitleIntro) {
        if (!animation.Update()) {
            ShowTitleElements();
            state = kTitleWaiting;
        }
        return kSceneTitle;
    }
    if (slideCounter < 16) return kSceneTitle;
    if (cursor.Update()) PlaySystemSe(59);
    if (confirm) {
        PlaySystemSe(61);
        const int32_t next = Choose(cursor.position);
        if (next != kSceneTitle) return next;
    }
    if (MenuButton(1) == 1) {
        PlaySystemSe(41);
        cursor.position = kItemQuit;
    }
    return kSceneTitle;
}

bool CTitle::Draw() {
    if (!g_renderer.BeginScene()) return false;
    g_renderer.SetTextureFilter(2);
    layerSprites_[0].Draw(0.0f, 0.0f);
    {
        const CDesignObjectBase* o = layers_[1];
        const float x = o->m_x + o->m_offsetX, y = o->m_y;
        layerSprites_[1].Draw(x - 512.0f, y);
        layerSprites_[1].Draw(x, y);
        if (o->m_offsetX < 128.0f) layerSprites_[1].Draw(x + 512.0f, y);
    }
    layerSprites_[2].Draw(layers_[2]->m_x, layers_[2]->m_y + layers_[2]->m_offsetY);
    const float spans[5] = {0, 0, 0, 640.0f, 768.0f};
    for (int i = 3; i <= 4; ++i) {
        const CDesignObjectBase* o = layers_[i];
        const float x = o->m_x + o->m_offsetX, y = o->m_y;
        layerSprites_[i].Draw(x - spans[i], y);
        layerSprites_[i].Draw(x, y);
    }
    const float lift = highlight_->m_offsetY;
    gear_.m_angle = 1.2f * lift;
    gear_.SetColor(0xFF000000u);
    gear_.Draw(gearAnchor_->m_x + 4.0f, gearAnchor_->m_y + lift + 4.0f);
    gear_.SetColor(0xFFFFFFFFu);
    gear_.Draw(gearAnchor_->m_x, gearAnchor_->m_y + lift);
    layout_.Draw();
    const float mx = menuAnchor_->m_x + menuAnchor_->m_offsetX, my = menuAnchor_->m_y;
    for (int32_t i = 0; i < kTitleItemCount; ++i)
        menuText_[0].DrawCell(mx, my + static_cast<float>(i) * rowHeight_, 0, i);
    menuText_[1].DrawCell(mx, my + static_cast<float>(cursor.position) * rowHeight_, 0,
                          cursor.position);
    if (state == kTitleIntro) animation.Draw();
    g_renderer.SetTextureFilter(1);
    g_renderer.EndScene();
    return true;
}
