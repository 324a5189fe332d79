// The scenes of a network match: the shared network scenes
// (common/netplay/NetworkScenesCore.h) over this game's select, loading and
// battle scenes; the spectator waits on the loading picture with its guide.
// Every one of them leaves to the title when the session is lost or the
// player leaves; a reason for leaving is shown on the title.
#pragma once

#include <cstdint>

#include "common/netplay/SceneWait.h"
#include "engine/Scene.h"

// The wait on this game's session.
class PeerSceneWait : public SceneWait {
public:
    Result Step();
};

IScene* CreateNetworkScene(int32_t id);
