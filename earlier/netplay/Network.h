// The earlier game's network object: the shared session (host, client or
// spectator) with this game's values. Its handshake id is its own, so a node
// of the later game is never taken in (its join goes unanswered and it gives
// up with its message), and its match setup carries no deck slot. The shell
// keeps one game-wide object and fills the session's services: the local
// input, the profile's decks, the replay recorder and the tables a peer's
// setup is checked against.
#pragma once

#include <cstdint>
#include <memory>

#include "common/netplay/NetworkSession.h"
#include "earlier/battle/CharacterSetup.h"
#include "engine/InputManager.h"

namespace dorna {

// The 16 bytes every handshake of this game carries.
NetplayGameId GetNetplayGameId();
inline constexpr netsession::SetupCodec kNetSetupCodec{false};

// The match setup in the session's form (fighters, palettes, decks, stage,
// music, seed) and back; the input option bytes travel as the players'
// device bytes and come back into the slots.
netsession::NetMatchSetup ToNetSetup(const BattleSetup& setup);
void FromNetSetup(const netsession::NetMatchSetup& net, BattleSetup* setup, InputSlot slots[2]);

class Network {
public:
    // The services' codec is set to this game's.
    Network(bool host, netsession::SessionServices services);
    ~Network();
    Network(const Network&) = delete;
    Network& operator=(const Network&) = delete;

    // Host: listen on the port (one player; spectators when allowed). Join:
    // connect to host:port to play or watch. False when the transport did
    // not open or the address is unusable.
    bool Host(uint16_t port, const char* name, bool spectators, const UdpOptions& options = {});
    bool Join(const char* host, uint16_t port, bool play, const char* name, uint16_t localPort,
              const UdpOptions& options = {});
    using JoinState = netsession::JoinState;
    using enum netsession::JoinState;
    // The join's progress; the rejection's code in *code.
    JoinState GetJoinState(int32_t* code) { return session_->GetJoinState(code); }
    // Host: a player has joined.
    bool HasPlayer();

    // A network mode starts: delays, scenes and queues reset, the players'
    // slots aimed at the network managers.
    void AttachLocalPlayer();
    // The select's result goes to the session; the agreed setup comes back
    // into the game's (false until it has arrived).
    void SetMatchSetup(const BattleSetup& setup);
    bool GetMatchSetup(BattleSetup& setup);
    // The next frame's pair, into the network managers' injected words.
    bool PopFrame();
    // The host's unlock word, which every select of the session offers.
    uint32_t UnlockWord() const { return session_->RosterWord(); }
    const char* PlayerName(int side) const { return session_->PlayerName(side); }

    netsession::CNetworkBase& Session() { return *session_; }
    netsession::CNetworkClient* Client() { return client_; }
    bool IsHost() const { return server_ != nullptr; }

    // The managers the battle reads, and the slots that lead to them.
    QueuedInputManager networkInputs[2];
    InputSlot slots[2];

private:
    std::unique_ptr<netsession::CNetworkBase> session_;
    netsession::CNetworkServer* server_ = nullptr;
    netsession::CNetworkClient* client_ = nullptr;
};

}  // namespace dorna
