#include "shell/ConnectMenu.h"

#include <algorithm>
#include <cstdio>

#include "common/Music.h"
#include "engine/FileAccess.h"
#include "engine/Scene.h"
#include "engine/TextureManager.h"
#include "platform/Text.h"
#include "shell/Config.h"
#include "shell/GameState.h"
#include "shell/Input.h"
#include "shell/MenuShared.h"
#include "shell/Network.h"
#include "shell/PlayerProfile.h"

namespace {

NetworkFactory g_factory = nullptr;

}  // namespace

void SetNetworkFactory(NetworkFactory factory) { g_factory = factory; }

int32_t ConnectMenuKit::Button(int n) { return ::Button(n); }
bool ConnectMenuKit::Escape() { return IsKeyPressed(kEscapeKey, false, false, false); }
void ConnectMenuKit::Se(uint32_t id) { PlaySystemSe(static_cast<int32_t>(id)); }
std::string ConnectMenuKit::Text(const char* utf8) { return ::Text(utf8); }
void ConnectMenuKit::ShowMessage(const std::string& text) { ShowMessageDialog(text.c_str()); }
void ConnectMenuKit::ShowQuestion(const std::string& text) {
    ShowQuestionDialog(text.c_str(), false);
}
int32_t ConnectMenuKit::RunQuestion() { return RunQuestionDialog(); }
int32_t ConnectMenuKit::RunMessage() { return RunMessageDialog(); }
void ConnectMenuKit::HideDialog() { ::HideDialog(); }
CInputManager* ConnectMenuKit::MenuInput() { return GetMenuInput(); }
Config* ConnectMenuKit::GetConfig() { return ::GetConfig(); }
CNetworkBase* ConnectMenuKit::GetSession() { return GetNetwork(); }
CNetworkBase* ConnectMenuKit::NewSession(bool host) {
    CNetworkBase* session = g_factory ? g_factory(host) : nullptr;
    if (session) SetNetwork(session);
    return session;
}
void ConnectMenuKit::DeleteSession() { DeleteNetwork(); }
std::string ConnectMenuKit::LocalName() {
    PlayerProfile* profile = GetPlayerProfile(0);
    return profile ? profile->DisplayName() : std::string();
}
uint16_t ConnectMenuKit::ClientPort() { return ReadClientPort(); }
int32_t ConnectMenuKit::RunProfileChooser(std::string* file, std::string* display) {
    return ::RunProfileChooser(file, display);
}
void ConnectMenuKit::TakeProfile(const std::string& file) {
    PlayerProfile* profile = GetPlayerProfile(0);
    if (profile && profile->Load(file)) {
        profile->RenderName(160, 160, 255);
        StoreProfileNamesInConfig();
    }
}
ManagedHandle ConnectMenuKit::ListTexture(const std::string& text) {
    return g_textureManager.CreateFromText(text.c_str(), GetMenuTextRenderer(), 256, 256, nullptr,
                                           nullptr);
}
void ConnectMenuKit::ClearSceneRequest() { g_sceneRequest = kNoSceneRequest; }
void ConnectMenuKit::RequestScene(int32_t scene, int32_t mode) {
    g_sceneRequest = scene;
    g_sceneRequestMode = mode;
}

// ---- the menu -----------------------------------------------------------------

CMenuConnect::CMenuConnect() {
    layout_.Load("data/menu/connect/connect.dat");
    for (int32_t i = 0; i < kItems; ++i) {
        items_[i] = objects_.Find<CDesignObjectBase>(layout_, 100 + static_cast<uint32_t>(i));
        items_[i]->m_visible = 1;
    }
    fontTexture_ = g_textureManager.CreateFromText(
        ::Text("０１２３４５６７８９<br>▲<br>　　　.　　　.　　　.　　　:").c_str(),
        GetMenuTextRenderer(), 256, 256, nullptr, nullptr);
    digits_.Setup(fontTexture_, 0, 0, 14, 16);
    arrow_.Setup(fontTexture_, 0, 16, 16, 16);
    separators_.Setup(fontTexture_, 0, 32, 256, 16);
    OpenProfileChooser();
}

CMenuConnect::~CMenuConnect() {
    if (fontTexture_) g_textureManager.Release(fontTexture_);
    layout_.Clear();
}

void CMenuConnect::Draw() {
    if (mode == kProfile) {
        DrawProfileChooser(true);
    } else {
        DrawProfileChooser(false);
        const CDesignObjectBase* item = items_[std::clamp(top.position, 0, kItems - 1)];
        DrawMenuCursor(item->m_x, item->m_y + 5.0f, 256.0f);
    }
    layout_.Draw();
    DrawDialog();
    if (subState == 0 && IsDialogShown()) {
        float x = 0, y = 0;
        GetDialogWindowPosition(&x, &y);
        if (mode == kHost) {
            for (int32_t p = 0; p < 5; ++p)
                digits_.DrawCell(x + 192 + 14.0f * p, y + 32, DigitAt(p), 0);
            arrow_.Draw(x + 192 + 14.0f * digit.position, y + 48);
        } else if (mode == kJoinTyped) {
            separators_.Draw(x + 32, y + 32);
            for (int32_t p = 0; p < 12; ++p)
                digits_.DrawCell(x + 32 + 42 * 0 + 49.0f * (p / 3) + 14.0f * (p % 3), y + 32,
                                 DigitAt(p), 0);
            for (int32_t p = 12; p < 17; ++p)
                digits_.DrawCell(x + 32 + 196 + 14.0f * (p - 12), y + 32, DigitAt(p), 0);
            const int32_t pos = digit.position;
            const float cx = pos < 12 ? x + 32 + 49.0f * (pos / 3) + 14.0f * (pos % 3)
                                      : x + 32 + 196 + 14.0f * (pos - 12);
            arrow_.Draw(cx, y + 48);
        } else if ((mode == kJoinBook || mode == kJoinHistory) && !list.empty()) {
            listRows_.DrawCell(x + 44, y + 40, 0, listCursor.position);
        }
    }
    for (GuideBar& g : guides_) g.Draw();
}

Menu* MakeConnectMenu() { return new CMenuConnect(); }
