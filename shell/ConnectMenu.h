// The title's network item: the shared steps of the network menu
// (common/netplay/ConnectMenuCore.h) on this game's menu framework, with its
// own layout.
#pragma once

#include <cstdint>
#include <string>

#include "common/LayoutObjects.h"
#include "common/netplay/ConnectMenuCore.h"
#include "engine/Design.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "shell/Config.h"
#include "shell/GameState.h"
#include "shell/Menu.h"
#include "shell/Network.h"

// The seam through which the menu makes a session: the game's wiring point
// installs the real host and client; without one nothing can connect.
using NetworkFactory = CNetworkBase* (*)(bool host);
void SetNetworkFactory(NetworkFactory factory);

// This game's menu framework as the shared menu steps use it.
struct ConnectMenuKit {
    using MenuBase = Menu;
    using Guide = GuideBar;
    using Session = CNetworkBase;
    using Config = ::Config;
    static constexpr int32_t kSceneHost = kSceneSelectServer;
    static constexpr int32_t kSceneClient = kSceneSelectClient;
    static constexpr int32_t kSceneWatch = kSceneLoadingWatch;
    static constexpr int32_t kModeHost = kModeNetworkHost;
    static constexpr int32_t kModeClient = kModeNetworkClient;
    static constexpr int32_t kModeWatch = kModeSpectator;
    static int32_t Button(int n);
    static bool Escape();
    static void Se(uint32_t id);
    static std::string Text(const char* utf8);
    static void ShowMessage(const std::string& text);
    static void ShowQuestion(const std::string& text);
    static int32_t RunQuestion();
    static int32_t RunMessage();
    static void HideDialog();
    static CInputManager* MenuInput();
    static Config* GetConfig();
    static Session* GetSession();
    static Session* NewSession(bool host);
    static void DeleteSession();
    static std::string LocalName();
    static uint16_t ClientPort();
    static int32_t RunProfileChooser(std::string* file, std::string* display);
    static void TakeProfile(const std::string& file);
    static ManagedHandle ListTexture(const std::string& text);
    static void ClearSceneRequest();
    static void RequestScene(int32_t scene, int32_t mode);
};

class CMenuConnect : public TConnectMenu<ConnectMenuKit> {
public:
    CMenuConnect();
    ~CMenuConnect() override;
    void Draw() override;

private:
    CDesignBase layout_;
    LayoutObjects objects_;
    ManagedHandle fontTexture_ = 0;
    CTile digits_;
    CSprite arrow_, separators_;
};

Menu* MakeConnectMenu();
