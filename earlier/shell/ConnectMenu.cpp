#include "earlier/shell/ConnectMenu.h"

#include <algorithm>

#include "common/Input.h"
#include "common/Music.h"
#include "earlier/shell/GameData.h"
#include "earlier/shell/PlayerProfile.h"
#include "engine/TextureManager.h"

namespace dorna {

int32_t ConnectMenuKit::Button(int n) {
    const CInputManager* in = GetMenuInputSource();
    return in && n >= 0 && n < 2 ? in->buttons[n] : 0;
}
bool ConnectMenuKit::Escape() { return IsKeyPressed(1, false, false, false); }
void ConnectMenuKit::Se(uint32_t id) { PlaySystemSe(id); }
std::string ConnectMenuKit::Text(const char* utf8) { return MenuText(utf8); }
void ConnectMenuKit::ShowMessage(const std::string& text) { ShowMessageDialog(text.c_str()); }
void ConnectMenuKit::ShowQuestion(const std::string& text) {
    ShowQuestionDialog(text.c_str(), false);
}
int32_t ConnectMenuKit::RunQuestion() { return RunQuestionDialog(); }
int32_t ConnectMenuKit::RunMessage() { return RunMessageDialog(); }
void ConnectMenuKit::HideDialog() { dorna::HideDialog(); }
CInputManager* ConnectMenuKit::MenuInput() { return GetMenuInputSource(); }
Config* ConnectMenuKit::GetConfig() { return dorna::GetConfig(); }
Network* ConnectMenuKit::GetSession() { return GetNetwork(); }
Network* ConnectMenuKit::NewSession(bool host) { return CreateNetwork(host); }
void ConnectMenuKit::DeleteSession() { DeleteNetwork(); }
std::string ConnectMenuKit::LocalName() {
    PlayerProfile* profile = GetPlayerProfile(0);
    return profile ? profile->DisplayName() : std::string();
}
uint16_t ConnectMenuKit::ClientPort() { return ReadClientPort(); }
int32_t ConnectMenuKit::RunProfileChooser(std::string* file, std::string* display) {
    const int32_t r = dorna::RunProfileChooser(file, display);
    return r == kDialogOpen ? 0 : r == kDialogConfirmed ? 1 : 2;
}
void ConnectMenuKit::TakeProfile(const std::string& file) {
    PlayerProfile* profile = GetPlayerProfile(0);
    if (profile && profile->Load(file)) {
        profile->RenderName(160, 160, 255);
        StoreProfileNamesInConfig();
    }
}
ManagedHandle ConnectMenuKit::ListTexture(const std::string& text) {
    return RenderMenuText(text.c_str(), 256, 256);
}
void ConnectMenuKit::ClearSceneRequest() { g_sceneRequest = kNoSceneRequest; }
void ConnectMenuKit::RequestScene(int32_t scene, int32_t mode) {
    g_sceneRequest = scene;
    g_sceneRequestMode = mode;
}

// ---- the menu -----------------------------------------------------------------

namespace {

// The digits' cells (15 x 16) are drawn 14 pixels apart.
constexpr float kDigitStep = 14.0f;

}  // namespace

CMenuConnect::CMenuConnect() {
    layout_.Load("data/menu/connect/connect.dat");
    for (int32_t i = 0; i < kItems; ++i) {
        items_[i] = objects_.Find<CDesignObjectBase>(layout_, 100 + static_cast<uint32_t>(i));
        items_[i]->m_visible = 1;
    }
    fontTexture_ = RenderMenuText(
        MenuText("０１２３４５６７８９<br>▲<br>　　　.　　　.　　　.　　　:").c_str(), 256, 256);
    digits_.Setup(fontTexture_, 0, 0, 15, 16);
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
        DrawMenuCursor(item->m_x, item->m_y + 8.0f, 256.0f);
    }
    layout_.Draw();
    DrawDialog();
    if (subState == 0 && IsDialogShown()) {
        float x = 0, y = 0;
        GetDialogWindowPosition(&x, &y);
        if (mode == kHost) {
            for (int32_t p = 0; p < 5; ++p)
                digits_.DrawCell(x + 192 + kDigitStep * p, y + 32, DigitAt(p), 0);
            arrow_.Draw(x + 192 + kDigitStep * digit.position, y + 48);
        } else if (mode == kJoinTyped) {
            separators_.Draw(x + 32, y + 32);
            // Twelve address digits in four parts, then the port's five.
            auto digitX = [x](int32_t p) {
                return p < 12 ? x + 42 + 49.0f * (p / 3) + kDigitStep * (p % 3)
                              : x + 266 + kDigitStep * (p - 12);
            };
            for (int32_t p = 0; p < 17; ++p) digits_.DrawCell(digitX(p), y + 32, DigitAt(p), 0);
            arrow_.Draw(digitX(digit.position), y + 48);
        } else if ((mode == kJoinBook || mode == kJoinHistory) && !list.empty()) {
            listRows_.DrawCell(x + 44, y + 40, 0, listCursor.position);
        }
    }
    for (GuideBar& g : guides_) g.Draw();
}

Menu* MakeConnectMenu() { return new CMenuConnect(); }

}  // namespace dorna
