#include "earlier/shell/Title.h"

#include <cstdio>

#include "common/Input.h"
#include "common/Music.h"
#include "common/TitleNotice.h"
#include "earlier/shell/BattleSetup.h"
#include "earlier/shell/Menu.h"
#include "earlier/shell/ReplayRecorder.h"
#include "earlier/shell/ShellMenus.h"
#include "engine/MathUtil.h"
#include "engine/Renderer.h"
#include "engine/TextureManager.h"

namespace dorna {

TitleSeam g_titleSeam;

namespace {

constexpr int32_t kNoRequest = -2;
constexpr float kHighlightRows = 16.0f;
constexpr float kCaptionRows = 24.0f;

ManagedHandle LoadPicture(const char* path, int32_t* w, int32_t* h) {
    *w = *h = 0;
    return g_textureManager.LoadFromFile(path, w, h);
}

}  // namespace

float CTitle::ItemOffset(int32_t n, int32_t item) {
    const int64_t t = static_cast<int64_t>(n) - 20 * static_cast<int64_t>(item);
    // A negative remainder stays negative, so items not yet due rest too.
    if (t % 1080 <= 720) return 0.0f;
    return 10.0f - 10.0f * CosDegInt(static_cast<int>(t % 360));
}

uint32_t CTitle::HighlightLevel(int32_t n) {
    const int angle = static_cast<int>(2 * static_cast<int64_t>(n) % 360);
    return static_cast<uint32_t>(static_cast<int32_t>(185.0f + 70.0f * CosDegInt(angle)));
}

CTitle::CTitle() {
    int32_t w = 0, h = 0;
    baseTexture_ = LoadPicture("data/scene/title/base.bmp", &w, &h);
    base_.Setup(baseTexture_, 0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h));
    itemTexture_ = LoadPicture("data/scene/title/menu_item.bmp", &w, &h);
    const float fw = static_cast<float>(w);
    highlight_.SetupCentred(itemTexture_, 0.0f, 0.0f, fw, kHighlightRows, fw / 2.0f, 0.0f);
    captions_.SetupCentred(itemTexture_, 0.0f, kHighlightRows, fw, kCaptionRows, fw / 2.0f, 0.0f);
    layout_.Load("data/scene/title/title.dat");
    for (int32_t i = 0; i < kTitleItemCount; ++i)
        items_[i] = objects_.Find<CDesignObjectBase>(layout_, 100u + static_cast<uint32_t>(i));
    cursor.BindVertical(GetMenuInputSource(), kTitleItemCount, 0);
    cursor.position = TitleCursorForMode(GetGameMode(), GetReplayState());
}

CTitle::~CTitle() {
    if (baseTexture_) g_textureManager.Release(baseTexture_);
    if (itemTexture_) g_textureManager.Release(itemTexture_);
    objects_.Clear(layout_);
}

void CTitle::Enter(int32_t previousId) {
    switch (previousId) {
        // The opening's music goes on through the opening and the selects.
        case kSceneOpening:
        case kSceneSelect:
        case 4:
        case kSceneSelectServer:
        case kSceneSelectClient:
        case kSceneLoadingWatch:
        case kSceneSelectScenario: break;
        default: PlayBgm(kTitleMusic); break;
    }
    if (g_titleSeam.deleteNetwork) g_titleSeam.deleteNetwork();
    SuspendMenus(false);
    OpenTitleNotice([](const std::string& notice) { OpenMenu(MakeNoticeMenu(notice)); });
}

void CTitle::Leave(int32_t) {
    if (IsMenuOpen()) SuspendMenus(true);
    // The request that took the title away has been acted on; left pending,
    // it would keep the menus from running when the title comes back.
    g_sceneRequest = kNoSceneRequest;
}

int32_t CTitle::TakeSceneRequest() {
    switch (g_sceneRequest) {
        case kSceneLoading:
            // The records screen has chosen its battle's mode already.
            if (g_sceneRequestMode != kModeStoryBattle) {
                const bool versus = GetReplayRecorder()->GetGameMode() != kReplayStoryMode;
                SetGameMode(versus ? kModeVersus : kModeStory, kReplayPlayBack);
            }
            FadeOutBgm(1000, 0);
            return kSceneLoading;
        case kSceneSelectServer: SetGameMode(kModeHost, kReplayRecord); return kSceneSelectServer;
        case kSceneSelectClient: SetGameMode(kModeClient, kReplayRecord); return kSceneSelectClient;
        case kSceneLoadingWatch:
            SetGameMode(kModeWatch, kReplayPlayBack);
            return kSceneLoadingWatch;
        default: return kNoRequest;
    }
}

int32_t CTitle::Choose(int32_t item) {
    switch (item) {
        case kItemStory: SetGameMode(kModeStory, kReplayRecord); return kSceneSelectScenario;
        case kItemArcade: SetGameMode(kModeArcade, kReplayNone); return kSceneSelect;
        case kItemVersusComputer:
            SetGameMode(kModeVersusComputer, kReplayRecord);
            return kSceneSelect;
        case kItemVersus: SetGameMode(kModeVersus, kReplayRecord); return kSceneSelect;
        case kItemPractice: SetGameMode(kModePractice, kReplayNone); return kSceneSelect;
        case kItemNetwork: OpenShellMenu(g_shellMenuMakers.connectMenu); break;
        case kItemReplay: OpenShellMenu(g_shellMenuMakers.replayMenu); break;
        case kItemMusicRoom: OpenShellMenu(g_shellMenuMakers.musicMenu); break;
        case kItemRecords: OpenShellMenu(g_shellMenuMakers.resultMenu); break;
        case kItemProfile: OpenShellMenu(g_shellMenuMakers.profileMenu); break;
        case kItemConfig: OpenShellMenu(g_shellMenuMakers.configMenu); break;
        case kItemQuit: return kSceneEnd;
        default: break;
    }
    return kSceneTitle;
}

int32_t CTitle::Update() {
    ++frame;
    for (int32_t i = 0; i < kTitleItemCount; ++i) offsets[i] = ItemOffset(frame, i);
    if (const int32_t next = TakeSceneRequest(); next != kNoRequest) return next;
    if (IsMenuOpen()) return kSceneTitle;
    if (cursor.Update()) PlaySystemSe(kSeMove);
    const CInputManager* in = GetMenuInputSource();
    if (in && in->buttons[0] == 1) {
        PlaySystemSe(kSeConfirm);
        const int32_t next = Choose(cursor.position);
        if (next != kSceneTitle) return next;
    }
    // Cancel only points at quit: leaving takes a confirm.
    if (MenuCancel()) {
        PlaySystemSe(kSeCancel);
        cursor.position = kItemQuit;
    }
    return kSceneTitle;
}

bool CTitle::Draw() {
    if (!g_renderer.BeginScene()) return false;
    g_renderer.Clear();
    base_.Draw(0.0f, 0.0f);
    layout_.Draw();
    g_renderer.SetTextureFilter(2);
    const uint32_t v = HighlightLevel(frame);
    highlight_.SetColor(0xFFFF0000u | v << 8 | v);
    highlight_.m_scaleX = 1.5f;
    highlight_.m_scaleY = 1.0f;
    const CDesignObjectBase* chosen = items_[cursor.position];
    highlight_.Draw(chosen->m_x + offsets[cursor.position], chosen->m_y + 4.0f);
    for (int32_t i = 0; i < kTitleItemCount; ++i)
        captions_.DrawCell(items_[i]->m_x + offsets[i], items_[i]->m_y, 0, i);
    g_renderer.SetTextureFilter(1);
    g_renderer.EndScene();
    return true;
}

}  // namespace dorna
