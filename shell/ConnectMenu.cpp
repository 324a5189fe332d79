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
void ConnectMenuKit::DrawDialog() { ::DrawDialog(); }
bool ConnectMenuKit::IsDialogShown() { return ::IsDialogShown(); }
void ConnectMenuKit::GetDialogWindowPosition(float* x, float* y) {
    ::GetDialogWindowPosition(x, y);
}
void ConnectMenuKit::DrawMenuCursor(float x, float y, float width) {
    ::DrawMenuCursor(x, y, width);
}
CInputManager* ConnectMenuKit::MenuInput() { return GetMenuInput(); }
Config* ConnectMenuKit::GetConfig() { return ::GetConfig(); }
CNetworkBase* ConnectMenuKit::GetSession() { return GetNetwork(); }
CNetworkBase* ConnectMenuKit::NewSession(bool host) {
    CNetworkBase* session = g_factory ? g_factory(host) : nullptr;
    if (session) SetNetwork(session);
    return session;
}
void ConnectMenuKit::DeleteSession() { DeleteNetwork(); }
std::string ConnectMenuKit::LocalName() { return connect_menu::ShownName(GetPlayerProfile(0)); }
std::string ConnectMenuKit::DefaultName() {
    return PlayerProfile::DisplayNameOf(DefaultProfileFile(0));
}
uint16_t ConnectMenuKit::ClientPort() { return ReadClientPort(); }
void ConnectMenuKit::OpenProfileChooser() { ::OpenProfileChooser(); }
void ConnectMenuKit::DrawProfileChooser(bool showCursor) { ::DrawProfileChooser(showCursor); }
int32_t ConnectMenuKit::RunProfileChooser(std::string* file, std::string* display) {
    return ::RunProfileChooser(file, display);
}
void ConnectMenuKit::TakeProfile(const std::string& file) {
    connect_menu::TakeProfile(GetPlayerProfile(0), file, [] { StoreProfileNamesInConfig(); });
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

Menu* MakeConnectMenu() { return new CMenuConnect(); }
