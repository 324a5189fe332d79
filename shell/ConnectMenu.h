// The title's network item: the shared steps of the network menu
// (common/netplay/ConnectMenuCore.h) on this game's menu framework, with its
// own layout.
#pragma once

#include <cstdint>
#include <string>

#include "common/netplay/ConnectMenuCore.h"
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
    static constexpr int32_t kModeHost = kModeNetworkHost;
    static constexpr int32_t kModeClient = kModeNetworkClient;
    static constexpr int32_t kModeWatch = kModeSpectator;
    static constexpr float kCursorY = 5.0f;
    CONNECT_MENU_KIT_CALLS;
};

using CMenuConnect = TConnectMenu<ConnectMenuKit>;

Menu* MakeConnectMenu();
