// The title's network item: the shared steps of the network menu
// (common/netplay/ConnectMenuCore.h) on this game's menu framework, with its
// own layout: host on a port, or join at an address typed, from
// "address.txt", from the history or from the clipboard, to play or to
// watch; and the choice of player 1's profile.
#pragma once

#include <cstdint>
#include <string>

#include "common/netplay/ConnectMenuCore.h"
#include "earlier/shell/BattleSetup.h"
#include "earlier/shell/Config.h"
#include "earlier/shell/Menu.h"
#include "earlier/shell/Network.h"

namespace dorna {

// This game's menu framework as the shared menu steps use it.
struct ConnectMenuKit {
    using MenuBase = Menu;
    using Guide = GuideBar;
    using Session = Network;
    using Config = dorna::Config;
    static constexpr int32_t kModeHost = dorna::kModeHost;
    static constexpr int32_t kModeClient = dorna::kModeClient;
    static constexpr int32_t kModeWatch = dorna::kModeWatch;
    static constexpr float kCursorY = 8.0f;
    CONNECT_MENU_KIT_CALLS;
};

using CMenuConnect = TConnectMenu<ConnectMenuKit>;

Menu* MakeConnectMenu();

}  // namespace dorna
