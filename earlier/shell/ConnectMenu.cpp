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
void ConnectMenuKit::DrawDialog() { dorna::DrawDialog(); }
bool ConnectMenuKit::IsDialogShown() { return dorna::IsDialogShown(); }
void ConnectMenuKit::GetDialogWindowPosition(float* x, float* y) {
    dorna::GetDialogWindowPosition(x, y);
}
void ConnectMenuKit::DrawMenuCursor(float x, float y, float width) {
    dorna::DrawMenuCursor(x, y, width);
}
CInputManager* ConnectMenuKit::MenuInput() { return GetMenuInputSource(); }
Config* ConnectMenuKit::GetConfig() { return dorna::GetConfig(); }
Network* ConnectMenuKit::GetSession() { return GetNetwork(); }
Network* ConnectMenuKit::NewSession(bool host) { return CreateNetwork(host); }
void ConnectMenuKit::DeleteSession() { DeleteNetwork(); }
std::string ConnectMenuKit::LocalName() { return connect_menu::ShownName(GetPlayerProfile(0)); }
std::string ConnectMenuKit::DefaultName() {
    return PlayerProfile::DisplayNameOf(DefaultProfileFile(0));
}
uint16_t ConnectMenuKit::ClientPort() { return ReadClientPort(); }
void ConnectMenuKit::OpenProfileChooser() { dorna::OpenProfileChooser(); }
void ConnectMenuKit::DrawProfileChooser(bool showCursor) { dorna::DrawProfileChooser(showCursor); }
int32_t ConnectMenuKit::RunProfileChooser(std::string* file, std::string* display) {
    const int32_t r = dorna::RunProfileChooser(file, display);
    return r == kDialogOpen ? 0 : r == kDialogConfirmed ? 1 : 2;
}
void ConnectMenuKit::TakeProfile(const std::string& file) {
    connect_menu::TakeProfile(GetPlayerProfile(0), file, [] { StoreProfileNamesInConfig(); });
}
ManagedHandle ConnectMenuKit::ListTexture(const std::string& text) {
    return RenderMenuText(text.c_str(), 256, 256);
}
void ConnectMenuKit::ClearSceneRequest() { g_sceneRequest = kNoSceneRequest; }
void ConnectMenuKit::RequestScene(int32_t scene, int32_t mode) {
    g_sceneRequest = scene;
    g_sceneRequestMode = mode;
}

Menu* MakeConnectMenu() { return new CMenuConnect(); }

}  // namespace dorna
