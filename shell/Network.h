// What the game shell holds of a network session. The game's wiring point
// derives the real host and client from this base (the shell cannot see the
// netplay folder) and fills in the session's own parts (transport, packets,
// lock-step, delay, name textures) through the virtual operations; the shell
// attaches players, drives the network scenes through them and deletes the
// object. The defaults are an inert session: nothing to send or play.
#pragma once

#include <cstdint>
#include <mutex>

#include "engine/HandleManager.h"
#include "engine/InputManager.h"
#include "engine/Sprite.h"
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

    // The session's copy of the match setup: stage, music, seed, both
    // players' fighter, palette, control kind and deck slot, and the first
    // player's deck are taken from setup and handed to the session to send.
    void SetMatchSetup(const BattleSetup& setup);
    // False until a setup from the peer is pending; then writes its stage,
    // music, seed and both players' fighter, palette, control kind, deck
    // slot and deck into setup (the difficulty, sides and input bindings
    // stay this side's) and clears the pending flag.
    bool GetMatchSetup(BattleSetup& setup);
    // Renders the two player names into the name textures and sprites.
    virtual void RenderPlayerNames() {}

    // Connecting (the connect menu). Host: listen on the port, the local
    // name, whether spectators may join. Join: the address, play or watch,
    // the local name, the local port (0 any). False when the transport did
    // not open or the address is unusable (the reason in the log).
    virtual bool Host(uint16_t /*port*/, const char* /*name*/, bool /*spectators*/) {
        return false;
    }
    virtual bool Join(const char* /*host*/, uint16_t /*port*/, bool /*play*/, const char* /*name*/,
                      uint16_t /*localPort*/) {
        return false;
    }
    enum JoinState { kJoinWaiting, kJoinConnected, kJoinFailed, kJoinRejected };
    // The join's progress; a rejection's code in *code.
    virtual JoinState GetJoinState(int32_t* code) {
        if (code) *code = 0;
        return kJoinFailed;
    }
    // Host: the player has joined.
    virtual bool HasPlayer() { return false; }

    // The lock-step, once per displayed frame on the game thread (the
    // network scenes). Scene ids are the generic ones: 3 select, 5 battle.
    virtual bool SyncScene(uint8_t /*scene*/) { return true; }
    virtual void SendInput() {}
    // The next frame's pair became the two network managers' injected words.
    virtual bool PopFrame() { return false; }
    virtual bool IsDisconnected() { return true; }
    virtual bool Finish() { return true; }
    virtual void RequestMatchInfo() {}
    virtual uint8_t GetPeerScene() { return 255; }
    virtual void SetPeerScene(uint8_t /*scene*/) {}
    virtual void SetDelay(int8_t /*delay*/) {}
    // Recorded-input feeding for spectators.
    virtual void CopyRecordedInputs() {}
    virtual void FixMatchTotal() {}
    virtual void RequestReplay() {}
    virtual void SaveNetworkReplay() {}

    // Current input delay in frames.
    virtual uint8_t GetDelay() const { return 0; }
    // Sends the disconnect to every peer, joins the transport, closes it.
    virtual void CloseTransport() {}
    // Releases the two player-name textures.
    virtual void ReleaseNameTextures() {}
    // A player's rendered name (the menus' name plates); 0 when none.
    virtual ManagedHandle NameTexture(int /*side*/) const { return 0; }

    char playerNames[2][32] = {};
    CSprite nameSprites[2];  // 128 x 16 views of the name textures
    // Non-zero: a peer lacks the earlier game's data and both sides offer
    // the reduced roster and stages. Starts as this side's own data check.
    uint32_t reducedData = 0;
    QueuedInputManager networkInputs[2];
    InputBinding bindings[2];
    CInputManager* localInput = nullptr;         // whose word this side sends
    CInputManager* defaultLocalInput = nullptr;  // the select's: the attached device
    InputBinding* keySource = nullptr;
    ReplayRecorder* replayRecorder = nullptr;

protected:
    // The session's own part of attaching: packet templates, counters, the
    // session reset and the rendered names.
    virtual void ResetSession() {}
    // The copy set by SetMatchSetup is to be sent to the peer.
    virtual void SendMatchSetup(const BattleSetup& /*copy*/) {}
    // A setup arrived from the peer (any thread): GetMatchSetup hands it on.
    void ReceiveMatchSetup(const BattleSetup& received);
    // Called first by GetMatchSetup: a session that keeps the peer's setup
    // itself hands it to ReceiveMatchSetup here.
    virtual void PollMatchSetup() {}

private:
    std::mutex setupLock_;
    BattleSetup matchSetup_;
    bool matchSetupPending_ = false;
};
