// The earlier game's network play: its match-setup packet (no deck slot) in
// hand-made bytes, its round trips and refusals, the setup carried into the
// game's own, and its handshake id keeping the two games apart.
#include <gtest/gtest.h>

#include <vector>

#include "common/TitleNotice.h"
#include "common/netplay/SceneWait.h"
#include "earlier/battle/CharacterManager.h"
#include "earlier/netplay/Network.h"
#include "earlier/shell/BattleSetup.h"
#include "earlier/shell/Network.h"
#include "earlier/shell/Scenes.h"
#include "earlier/shell/Title.h"
#include "shell/GameState.h"
#include "tests/earlier/MenuFixture.h"
#include "tests/fixtures/ScopedSeam.h"
#include "tests/netplay/hub/NetTestSupport.h"

namespace {

using namespace netsession;
using Bytes = std::vector<uint8_t>;

Bytes WrittenInfo(const CDPP_ACK_INFO& info) {
    uint8_t buffer[kSendBufferSize];
    return Bytes(buffer, buffer + info.Write(buffer));
}

CDPP_ACK_INFO DornaInfo(size_t deck1, size_t deck2) {
    CDPP_ACK_INFO info(dorna::kNetSetupCodec);
    info.players[0].character = 3;
    info.players[0].palette = 1;
    info.players[0].device = 1;
    info.players[1].character = 4;
    for (size_t i = 0; i < deck1; ++i) info.players[0].deck.push_back(uint16_t(0x100 + i));
    for (size_t i = 0; i < deck2; ++i) info.players[1].deck.push_back(uint16_t(0x200 + i));
    info.stage = 7;
    info.music = 9;
    info.seed = 0x11223344;
    info.matchId = 5;
    return info;
}

TEST(DornaSetupPacket, HandMadeBytesFollowTheLayout) {
    // Per player: fighter, palette, deck count, cards, input option; then
    // stage, music, seed, match id.
    const Bytes bytes = {4, 3, 1, 2, 0x02, 0x01, 0x04, 0x03, 1,    4,
                         0, 0, 0, 7, 9,    0x44, 0x33, 0x22, 0x11, 5};
    CDPP_ACK_INFO info(dorna::kNetSetupCodec);
    ASSERT_TRUE(info.Read(bytes.data(), bytes.size()));
    EXPECT_EQ(info.players[0].character, 3);
    EXPECT_EQ(info.players[0].palette, 1);
    EXPECT_EQ(info.players[0].deck, (std::deque<uint16_t>{0x0102, 0x0304}));
    EXPECT_EQ(info.players[0].device, 1);
    EXPECT_EQ(info.players[1].character, 4);
    EXPECT_TRUE(info.players[1].deck.empty());
    EXPECT_EQ(info.stage, 7);
    EXPECT_EQ(info.music, 9);
    EXPECT_EQ(info.seed, 0x11223344u);
    EXPECT_EQ(info.matchId, 5);
    EXPECT_EQ(WrittenInfo(info), bytes);
}

TEST(DornaSetupPacket, RoundTripsAndRefusesCutPaddedOrOverfullPackets) {
    for (auto [d1, d2] : {std::pair<size_t, size_t>{0, 0}, {20, 0}, {0, 20}, {20, 20}, {5, 11}}) {
        SCOPED_TRACE(testing::Message() << d1 << "+" << d2);
        const CDPP_ACK_INFO sent = DornaInfo(d1, d2);
        const Bytes bytes = WrittenInfo(sent);
        ASSERT_EQ(bytes.size(), 16 + 2 * (d1 + d2));
        CDPP_ACK_INFO got(dorna::kNetSetupCodec);
        ASSERT_TRUE(got.Read(bytes.data(), bytes.size()));
        for (int i = 0; i < 2; ++i) EXPECT_EQ(got.players[i], sent.players[i]);
        EXPECT_EQ(got.seed, sent.seed);
        EXPECT_EQ(got.matchId, sent.matchId);
        for (size_t cut = 0; cut < bytes.size(); ++cut)
            EXPECT_FALSE(got.Read(bytes.data(), cut)) << cut;
        Bytes padded = bytes;
        padded.push_back(0);
        EXPECT_FALSE(got.Read(padded.data(), padded.size()));
    }
    // A count of 21 for player 1 is refused whole: nothing after it is read.
    Bytes bytes = WrittenInfo(DornaInfo(20, 0));
    bytes[3] = 21;
    bytes.insert(bytes.begin() + 4, {0, 0});
    CDPP_ACK_INFO got(dorna::kNetSetupCodec);
    got.stage = 99;
    EXPECT_FALSE(got.Read(bytes.data(), bytes.size()));
    EXPECT_EQ(got.stage, 99);
}

TEST(DornaSetupPacket, TheLaterGamesLayoutIsNeverMisread) {
    // The same setup in the other game's layout is two bytes longer (a deck
    // slot per player): its length never fits this game's counts.
    for (auto [d1, d2] : {std::pair<size_t, size_t>{0, 0}, {20, 20}, {2, 1}}) {
        CDPP_ACK_INFO later;
        later.players[0].deck.assign(d1, 0x101);
        later.players[1].deck.assign(d2, 0x101);
        const Bytes bytes = WrittenInfo(later);
        CDPP_ACK_INFO got(dorna::kNetSetupCodec);
        EXPECT_FALSE(got.Read(bytes.data(), bytes.size())) << d1 << "+" << d2;
        const Bytes ours = WrittenInfo(DornaInfo(d1, d2));
        EXPECT_FALSE(later.Read(ours.data(), ours.size())) << d1 << "+" << d2;
    }
}

TEST(DornaNetwork, TheSetupTravelsIntoTheGamesOwnWithTheInputOptions) {
    dorna::InputSlot local{nullptr, 1};
    dorna::BattleSetup setup;
    setup.stage = 3;
    setup.music = 12;
    setup.seed = 77;
    setup.players[0].character = 2;
    setup.players[0].palette = 3;
    setup.players[0].deck = {101, 102, 103};
    setup.players[0].input = &local;
    setup.players[1].character = 9;
    setup.players[1].opponentKind = 3;
    const NetMatchSetup net = dorna::ToNetSetup(setup);
    EXPECT_EQ(net.players[0].device, 1);
    EXPECT_EQ(net.players[1].device, 0);  // a side without input sends option 0

    dorna::BattleSetup back;
    dorna::InputSlot slots[2];
    dorna::FromNetSetup(net, &back, slots);
    EXPECT_EQ(back.stage, 3);
    EXPECT_EQ(back.music, 12);
    EXPECT_EQ(back.seed, 77u);
    EXPECT_EQ(back.players[0].deck, setup.players[0].deck);
    EXPECT_EQ(back.players[1].character, 9u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(back.players[i].input, &slots[i]);
        EXPECT_EQ(back.players[i].side, i);
        EXPECT_EQ(back.players[i].opponentKind, 1);
    }
    EXPECT_EQ(slots[0].option, 1);
}

// Steps thread-free nodes on the hub's virtual clock until done or the time
// is up.
bool RunHub(nethub::DatagramHub& hub, std::initializer_list<CNetworkUDP*> nodes,
            const std::function<bool()>& done, uint32_t maxMs) {
    const UdpTimings t;
    for (uint32_t now = 4; now <= maxMs; now += 4) {
        hub.Advance(4);
        for (CNetworkUDP* n : nodes) n->PumpReceive();
        for (CNetworkUDP* n : nodes) {
            if (now % t.probeCycleMs < 4) n->ProbeTick();
            if (now % t.keepAlivePeriodMs < 4) n->KeepAliveTick();
            n->PumpSend();
        }
        if (done()) return true;
    }
    return false;
}

TEST(DornaNetwork, NodesOfTheTwoGamesNeverJoinEachOther) {
    NetplayGameId later;
    GetNetplayGameId(later.bytes);
    ASSERT_FALSE(later == dorna::GetNetplayGameId());
    for (const bool dornaHosts : {true, false}) {
        SCOPED_TRACE(dornaHosts ? "a later client at an earlier host" : "the reverse");
        nethub::DatagramHub hub(7, true);
        UdpOptions options;
        options.clock = hub.Clock();
        options.threads = false;
        UdpOptions hostOptions = options, joinOptions = options;
        hostOptions.sockets = hub.AddMachine(nettest::kHostIp);
        joinOptions.sockets = hub.AddMachine(nettest::Ip(10, 0, 0, 2));
        // The later game's node is the shared session with its own id.
        CNetworkServer laterHost{SessionServices{}};
        CNetworkClient laterClient{SessionServices{}};
        dorna::Network dornaNode(dornaHosts, SessionServices{});
        CNetworkUDP& host = dornaHosts ? dornaNode.Session().Udp() : laterHost.Udp();
        CNetworkUDP& joiner = dornaHosts ? laterClient.Udp() : dornaNode.Session().Udp();
        if (dornaHosts) {
            ASSERT_TRUE(dornaNode.Host(nettest::kHostPort, "Host", true, hostOptions));
            ASSERT_TRUE(joiner.Open(later, 0, joinOptions));
            const std::vector<uint8_t> hello = CNetworkClient::MakeHello(true, "Later");
            ASSERT_TRUE(joiner.Connect("10.0.0.1", nettest::kHostPort, hello.data(), 40));
        } else {
            ASSERT_TRUE(host.Open(later, nettest::kHostPort, hostOptions));
            laterHost.SetLocalPlayerName("Later", true);
            ASSERT_TRUE(
                dornaNode.Join("10.0.0.1", nettest::kHostPort, true, "Guest", 0, joinOptions));
        }
        int joins = 0, answers = 0;
        hub.SetTap([&](const platform::SocketAddress&, const platform::SocketAddress&,
                       const uint8_t* data, size_t length) {
            if (length != 0 && data[0] == UDP_JOIN) ++joins;
            if (length != 0 && (data[0] == UDP_ACCEPT || data[0] == UDP_REJECT)) ++answers;
            return true;
        });
        // The join is never answered: the joiner gives up (the connect menu
        // then shows that the connection failed) and the host takes no one.
        ASSERT_TRUE(RunHub(
            hub, {&host, &joiner}, [&] { return joiner.GetState() == kUdpFailed; }, 60000));
        EXPECT_EQ(joins, int(UdpTimings{}.maxJoinRequests));
        EXPECT_EQ(answers, 0);
        EXPECT_EQ(host.GetConnectedChildren(), 0u);
        if (!dornaHosts) {
            int32_t code = -5;
            EXPECT_EQ(dornaNode.GetJoinState(&code), dorna::Network::kJoinFailed);
        } else {
            EXPECT_FALSE(dornaNode.HasPlayer());
        }
        host.Close();
        joiner.Close();
    }
}

class DornaNetworkScenes : public dorna::EarlierMenuFixture {
protected:
    void TearDown() override {
        dorna::CloseMenus();
        dorna::DeleteNetwork();
        JoinLoaderThread();
        dorna::EarlierMenuFixture::TearDown();
        SetLoaderJobWork(nullptr);
    }
};

TEST_F(DornaNetworkScenes, AKilledClientSendsTheHostToTheTitleWithAMessage) {
    nethub::DatagramHub hub(11, true);
    const uint32_t clientIp = nettest::Ip(10, 0, 0, 2);
    UdpOptions options;
    options.clock = hub.Clock();
    options.threads = false;
    UdpOptions hostOptions = options, clientOptions = options;
    hostOptions.sockets = hub.AddMachine(nettest::kHostIp);
    clientOptions.sockets = hub.AddMachine(clientIp);
    dorna::Network* host = dorna::CreateNetwork(true);
    ASSERT_NE(host, nullptr);
    ASSERT_TRUE(host->Host(nettest::kHostPort, "Host", false, hostOptions));
    dorna::Network client(false, SessionServices{});
    ASSERT_TRUE(client.Join("10.0.0.1", nettest::kHostPort, true, "Guest", 0, clientOptions));
    CNetworkUDP* nodes[2] = {&host->Session().Udp(), &client.Session().Udp()};
    auto run = [&](const std::function<bool()>& done) {
        return RunHub(hub, {nodes[0], nodes[1]}, done, 30000);
    };
    ASSERT_TRUE(run([&] { return host->HasPlayer(); }));
    dorna::SetGameMode(dorna::kModeHost, dorna::kReplayRecord);
    JoinLoaderThread();
    std::unique_ptr<IScene> battle(dorna::CreateScene(kSceneBattleServer));
    ASSERT_NE(battle, nullptr);
    battle->Enter(kSceneLoadingServer);
    EXPECT_EQ(battle->Update(), kSceneBattleServer);  // the client has not come yet
    // The client's process ends: nothing more comes from it, not even a
    // disconnect.
    hub.SetCut(clientIp, true);
    int32_t next = kSceneBattleServer;
    ASSERT_TRUE(run([&] { return (next = battle->Update()) != kSceneBattleServer; }));
    EXPECT_EQ(next, kSceneTitle);
    const std::string notice = TakeTitleNotice();
    EXPECT_EQ(notice, kNetworkLostText);
    SetTitleNotice(notice);
    battle.reset();
    JoinLoaderThread();
    // The title says why, in a message until it is answered, and drops the
    // network object.
    dorna::g_titleSeam.deleteNetwork = dorna::DeleteNetwork;
    dorna::CTitle title;
    title.Enter(kSceneBattleServer);
    dorna::g_titleSeam.deleteNetwork = nullptr;
    EXPECT_EQ(dorna::GetNetwork(), nullptr);
    EXPECT_EQ(dorna::GetMenuCount(), 1u);
    EXPECT_TRUE(dorna::IsDialogShown());
    EXPECT_EQ(TakeTitleNotice(), "");  // shown once
}

// The game-wide client checks the host's setup against this side's tables:
// a fighter it cannot build, or one outside the roster, drops the packet.
TEST_F(DornaNetworkScenes, AHostsSetupNamingAFighterThisSideCannotBuildIsRefused) {
    fixtures::ScopedSeam<dorna::CharacterFactorySeam> fighters{dorna::g_characterFactorySeam};
    dorna::g_characterFactorySeam.construct[0] = [](const dorna::PlayerSetup&) {
        return static_cast<dorna::Character*>(nullptr);
    };
    dorna::Network* n = dorna::CreateNetwork(false);
    ASSERT_NE(n, nullptr);
    auto arrives = [n](uint8_t first, uint8_t second) {
        CDPP_ACK_INFO info(dorna::kNetSetupCodec);
        info.players[0].character = first;
        info.players[1].character = second;
        uint8_t bytes[kSendBufferSize];
        n->Client()->OnPeerData(bytes, info.Write(bytes));
        dorna::BattleSetup setup;
        return n->GetMatchSetup(setup);
    };
    EXPECT_FALSE(arrives(0, 1));   // no fighter 1 here
    EXPECT_FALSE(arrives(15, 0));  // outside the roster
    EXPECT_TRUE(arrives(0, 0));
}

}  // namespace
