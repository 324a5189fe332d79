// The earlier game's network scenes: the shared network scenes
// (common/netplay/NetworkScenesCore.h) over this game's select, loading and
// battle scenes; the spectator waits on the loading picture. Host 8 → 10 →
// 13 → 8, client 9 → 11 → 14 → 9, spectator 12 → 15 → 12; every one goes to
// the title when the peer is lost (told on the title) or the player leaves.
#pragma once

#include <cstdint>

#include "engine/Scene.h"

namespace dorna {

// The network scene of the id; null for another id.
IScene* CreateNetworkScene(int32_t id);

}  // namespace dorna
