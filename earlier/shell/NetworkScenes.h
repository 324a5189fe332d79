// The earlier game's network scenes: the host's select, loading and battle
// (8, 10, 13), the client's (9, 11, 14), and the spectator's waiting and
// watching scenes (12, 15). The players' scenes advance only by the frames
// the session's lock-step releases; the spectator's follow the recorded
// words of the watched match. Every one of them goes back to the title when
// the peer is lost or the player leaves; a lost peer is told on the title.
// No scene blocks: a wait for the peer is one try per update, and the waits
// that could last for ever give up after a time-out with a message.
#pragma once

#include <cstdint>

#include "common/netplay/SceneWait.h"
#include "earlier/shell/Scenes.h"
#include "earlier/shell/Select.h"

namespace dorna {

class Network;

// Called after every battle update of a network match (a test hook: a test
// may install a writer of per-update state hashes).
using NetworkBattleHook = void (*)(int32_t sceneId);
void SetNetworkBattleHook(NetworkBattleHook hook);

class CSelectNet : public CSelect {
public:
    explicit CSelectNet(bool host) : host_(host) {}
    void Enter(int32_t previousId) override;
    int32_t Update() override;
    bool finished = false;

private:
    bool host_;
    SceneWait wait_;
};

class CLoadingNet : public CLoading {
public:
    explicit CLoadingNet(bool host) : host_(host) {}
    int32_t Update() override;

private:
    bool host_;
};

class CBattleNet : public CBattle {
public:
    explicit CBattleNet(bool host) : host_(host) {}
    void Enter(int32_t previousId) override;
    int32_t Update() override;

private:
    int32_t Own() const { return host_ ? kSceneBattleServer : kSceneBattleClient; }
    int32_t Select() const { return host_ ? kSceneSelectServer : kSceneSelectClient; }
    bool host_;
    CInputManager* local_ = nullptr;
    SceneWait wait_;
};

// Waiting for a match to watch: the loading picture until the host's setup
// has come and the match has loaded.
class CLoadingWatch : public CLoading {
public:
    CLoadingWatch();
    void Enter(int32_t previousId) override;
    int32_t Update() override;
    bool started = false;
};

class CBattleWatch : public CBattle {
public:
    void Enter(int32_t previousId) override;
    int32_t Update() override;

private:
    bool waiting_ = false;
    uint32_t start_ = 0;
};

// The network scene of the id; null for another id.
IScene* CreateNetworkScene(int32_t id);

}  // namespace dorna
