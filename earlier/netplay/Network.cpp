#include "earlier/netplay/Network.h"

#include <algorithm>

namespace dorna {

using netsession::NetMatchSetup;

NetplayGameId GetNetplayGameId() {
    // Ours alone: the later game's ids differ in their first bytes.
    static const NetplayGameId kId{{0x64, 0x6F, 0x72, 0x6E, 0x61, 0x2D, 0x31, 0x30, 0x36, 0x2D,
                                    0x6E, 0x65, 0x74, 0x01, 0x00, 0x00}};
    return kId;
}

NetMatchSetup ToNetSetup(const BattleSetup& setup) {
    NetMatchSetup net;
    for (int i = 0; i < 2; ++i) {
        const PlayerSetup& p = setup.players[i];
        net.players[i].character = static_cast<uint8_t>(std::min<uint32_t>(p.character, 255));
        net.players[i].palette = p.palette;
        net.players[i].deck.assign(p.deck.begin(), p.deck.end());
        net.players[i].device = p.input ? p.input->option : 0;
        net.extra[i] = p.opponentKind;
    }
    net.stage = setup.stage;
    net.music = setup.music;
    net.seed = setup.seed;
    return net;
}

void FromNetSetup(const NetMatchSetup& net, BattleSetup* setup, InputSlot slots[2]) {
    for (int i = 0; i < 2; ++i) {
        PlayerSetup& p = setup->players[i];
        p.character = net.players[i].character;
        p.palette = net.players[i].palette;
        p.deck.assign(net.players[i].deck.begin(), net.players[i].deck.end());
        p.side = static_cast<uint8_t>(i);
        p.opponentKind = 1;
        // Both sides read each player's buttons with that player's option.
        slots[i].option = net.players[i].device;
        p.input = &slots[i];
    }
    setup->stage = net.stage;
    setup->music = net.music;
    setup->seed = net.seed;
}

Network::Network(bool host, netsession::SessionServices services) {
    services.setupCodec = kNetSetupCodec;
    session_ = netsession::NewSession(host, std::move(services));
    server_ = dynamic_cast<netsession::CNetworkServer*>(session_.get());
    client_ = dynamic_cast<netsession::CNetworkClient*>(session_.get());
    for (int i = 0; i < 2; ++i) slots[i].manager = &networkInputs[i];
}

Network::~Network() { session_->Udp().Close(); }

bool Network::Host(uint16_t port, const char* name, bool spectators, const UdpOptions& options) {
    session_->SetLocalPlayerName(name ? name : "", spectators);
    CNetworkUDP& udp = session_->Udp();
    if (!udp.Open(GetNetplayGameId(), port, options)) return false;
    udp.SetMaxChildren(1);
    return true;
}

bool Network::Join(const char* host, uint16_t port, bool play, const char* name, uint16_t localPort,
                   const UdpOptions& options) {
    CNetworkUDP& udp = session_->Udp();
    if (!udp.Open(GetNetplayGameId(), localPort, options)) return false;
    return session_->ConnectTo(host, port, play, name);
}

bool Network::HasPlayer() { return server_ && session_->Udp().GetConnectedChildren() > 0; }

void Network::AttachLocalPlayer() {
    for (int i = 0; i < 2; ++i) {
        while (networkInputs[i].QueuedCount() != 0) networkInputs[i].PopInjectedInput();
        networkInputs[i].injected = networkInputs[i].current = 0;
        networkInputs[i].ResetCounters();
        slots[i].manager = &networkInputs[i];
    }
    session_->BindPlayers();
}

void Network::SetMatchSetup(const BattleSetup& setup) {
    session_->SetMatchSetup(ToNetSetup(setup));
}

bool Network::GetMatchSetup(BattleSetup& setup) {
    NetMatchSetup net;
    if (!session_->GetMatchSetup(&net)) return false;
    FromNetSetup(net, &setup, slots);
    return true;
}

bool Network::PopFrame() {
    if (!session_->PopFrame()) return false;
    for (int i = 0; i < 2; ++i) networkInputs[i].injected = session_->PlayerInput(i).injected;
    return true;
}

}  // namespace dorna
