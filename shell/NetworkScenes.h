// The scenes of a network match: the select, loading and battle scenes of
// the host (8, 10, 13) and the client (9, 11, 14), driven by the session's
// lock-step instead of the local devices, and the spectator's loading and
// battle scenes (12, 15) fed by the recorded words of the watched match.
// Every one of them leaves to the title when the session is lost or the
// player leaves; a reason for leaving is shown on the title.
#pragma once

#include <cstdint>
#include <string>

#include "battle/BattleScene.h"
#include "common/netplay/SceneWait.h"
#include "engine/Sprite.h"
#include "shell/LogoScenes.h"
#include "shell/Menu.h"
#include "shell/Select.h"

// Called after every battle update of a network match (a test hook: the
// wiring point may install a writer of per-update state hashes).
using NetworkBattleHook = void (*)(int32_t sceneId);
void SetNetworkBattleHook(NetworkBattleHook hook);

// The wait on this game's session.
class PeerSceneWait : public SceneWait {
public:
    Result Step();
};

class CSelectNet : public CSelect {
public:
    explicit CSelectNet(bool host) : host_(host) {}
    void Enter(int32_t previousId) override;
    int32_t Update() override;
    uint8_t finished = 0;

private:
    bool host_;
    PeerSceneWait wait_;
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
    int32_t Own() const;
    int32_t Select() const;
    bool host_;
    CInputManager* local_ = nullptr;
    PeerSceneWait wait_;
};

class CLoadingWatch : public IScene {
public:
    CLoadingWatch();
    void Enter(int32_t previousId) override;
    int32_t Update() override;
    bool Draw() override;

    int32_t counter = 0;
    uint8_t loading = 0;

private:
    LoadingPicture picture_;
    GuideBar guide_;
};

class CBattleWatch : public CBattle {
public:
    void Enter(int32_t previousId) override;
    int32_t Update() override;

private:
    bool waiting_ = false;
    uint32_t start_ = 0;
};

IScene* CreateNetworkScene(int32_t id);
