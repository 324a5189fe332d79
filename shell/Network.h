// What the game shell holds of a network session. The netplay code derives
// its host and client objects from this base and fills in the session's own
// parts (transport, packets, delay, name textures) through the virtual
// operations; the shell only attaches players and deletes the object.
#pragma once

#include <cstdint>

#include "engine/HandleManager.h"
#include "engine/InputManager.h"
#include "shell/BattleSetup.h"

class ReplayRecorder;

class CNetworkBase {
public:
    CNetworkBase();
    virtual ~CNetworkBase() = default;
    CNetworkBase(const CNetworkBase&) = delete;
    CNetworkBase& operator=(const CNetworkBase&) = delete;

    // Binds the session to the local player: its device manager, the first
    // profile's binding for key settings, and the two player bindings to
    // the session's own network-driven managers; then resets the session.
    void AttachLocalPlayer(CInputManager* input, InputBinding* profileBinding);

    // Current input delay in frames.
    virtual uint8_t GetDelay() const { return 0; }
    // Sends the disconnect to every peer, joins the transport, closes it.
    virtual void CloseTransport() {}
    // Releases the two player-name textures.
    virtual void ReleaseNameTextures() {}
    // A player's rendered name (the menus' name plates); 0 when none.
    virtual ManagedHandle NameTexture(int /*side*/) const { return 0; }

    char playerNames[2][32] = {};
    QueuedInputManager networkInputs[2];
    InputBinding bindings[2];
    CInputManager* localInput = nullptr;
    InputBinding* keySource = nullptr;
    ReplayRecorder* replayRecorder = nullptr;

protected:
    // The session's own part of attaching: packet templates, counters, the
    // session reset and the rendered names.
    virtual void ResetSession() {}
};
