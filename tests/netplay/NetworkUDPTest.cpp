// The UDP transport without threads on the datagram hub's virtual clock:
// joining, rejecting, redirecting and keep-alive under loss, duplication,
// reordering, truncation and NAT, and the checks on who may send what.
// Every run is seeded, so a failure repeats.
#include <gtest/gtest.h>

#include <functional>

#include "tests/netplay/hub/NetTestSupport.h"

using namespace nettest;

namespace {

const uint32_t kClientIp = Ip(192, 168, 0, 2);
const uint32_t kClientPublic = Ip(203, 0, 113, 2);
const uint32_t kSpectatorIp = Ip(192, 168, 1, 3);
const uint32_t kSpectatorPublic = Ip(198, 51, 100, 3);
const uint32_t kSpectator2Ip = Ip(192, 168, 2, 4);
const uint32_t kSpectator2Public = Ip(198, 51, 100, 4);
const uint32_t kStrangerIp = Ip(10, 9, 9, 9);

const Bytes kHello = {1, 5, 'p', 'l', 'a', 'y', 'r'};

struct Network {
    const char* name;
    nethub::HubFaults faults;
    bool nat;
};

const Network kNetworks[] = {
    {"clean", {}, false},
    {"clean behind NAT", {}, true},
    {"20% loss", {0.2, 0, 0, 5, 0}, false},
    {"10% duplicates", {0, 0.1, 0, 5, 0}, true},
    {"reordering jitter", {0, 0, 0, 10, 60}, true},
    {"10% truncated", {0, 0, 0.1, 5, 0}, false},
    {"everything at once", {0.15, 0.05, 0.05, 20, 40}, true},
};

// Host (no NAT) and a client joining it.
struct Pair {
    explicit Pair(uint64_t seed, const Network& net) : mesh(seed) {
        host = &mesh.Add(kHostIp, 0, kHostPort);
        client = &mesh.Add(kClientIp, net.nat ? kClientPublic : 0);
        mesh.hub.SetFaults(net.faults);
    }
    Mesh mesh;
    Node* host;
    Node* client;
};

TEST(NetworkUDP, JoinsUnderEveryNetworkFault) {
    for (const Network& net : kNetworks) {
        for (uint64_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(std::string(net.name) + " seed " + std::to_string(seed));
            Pair p(seed, net);
            p.host->udp.SetMaxChildren(1);
            p.host->sink.reply = Bytes(68, 0x5A);
            ASSERT_TRUE(p.client->udp.Connect("10.0.0.1", kHostPort, kHello.data(),
                                              static_cast<uint16_t>(kHello.size())));
            ASSERT_TRUE(p.mesh.RunUntil([&] { return p.client->udp.GetState() == kUdpConnected; }));
            p.mesh.Run(2000);  // late duplicates and repeated joins change nothing
            auto client = p.client->sink.Get();
            auto host = p.host->sink.Get();
            EXPECT_EQ(client.connected, 1);
            EXPECT_EQ(client.connectResult, 16u);
            // The first answer may be lost; a repeat carries no reply.
            EXPECT_TRUE(client.connectReply == Bytes(68, 0x5A) || client.connectReply.empty());
            EXPECT_EQ(p.host->udp.GetConnectedChildren(), 1u);
            ASSERT_FALSE(host.hellos.empty());
            EXPECT_EQ(host.hellos.front(), kHello);
            EXPECT_TRUE(host.lost.empty());
            EXPECT_EQ(p.client->udp.GetState(), kUdpConnected);

            // Payloads both ways; a lossy network delivers some, a cut one
            // never reaches the sink (the payload readers check lengths).
            for (uint8_t i = 0; i < 50; ++i) {
                uint8_t up[3] = {0xA0, i, 1};
                uint8_t down[2] = {0xB0, i};
                p.client->udp.Send(up, 3, 0, nullptr);
                p.host->udp.SendTo(0, down, 2, 0, nullptr);
                p.mesh.Step();
            }
            p.mesh.Run(500);
            client = p.client->sink.Get();
            host = p.host->sink.Get();
            EXPECT_FALSE(host.childData.empty());
            EXPECT_FALSE(client.peerData.empty());
            for (auto& [slot, data] : host.childData) {
                EXPECT_EQ(slot, 0u);
                EXPECT_LE(data.size(), 3u);
                if (!data.empty()) {
                    EXPECT_EQ(data[0], 0xA0);
                }
            }
        }
    }
}

TEST(NetworkUDP, RejectedJoinIsReportedOnce) {
    for (const Network& net : kNetworks) {
        SCOPED_TRACE(net.name);
        Pair p(7, net);
        p.host->sink.answer = 9;
        p.host->sink.result = -1;
        ASSERT_TRUE(p.client->udp.Connect("10.0.0.1", kHostPort, kHello.data(), 7));
        ASSERT_TRUE(p.mesh.RunUntil([&] { return p.client->udp.GetState() == kUdpRejected; }));
        p.mesh.Run(1000);
        EXPECT_EQ(p.client->sink.Get().statuses, std::vector<int32_t>{-1});
        EXPECT_EQ(p.client->sink.Get().connected, 0);
        EXPECT_EQ(p.host->udp.GetConnectedChildren(), 0u);
    }
}

TEST(NetworkUDP, HandshakePassingOnOffersTheNextSlotAndSilenceEndsInFailure) {
    Pair p(3, kNetworks[0]);
    // Passing (any answer but 0 and 9) on every slot: no answer at all.
    p.host->sink.answer = 1;
    ASSERT_TRUE(p.client->udp.Connect("10.0.0.1", kHostPort, nullptr, 0));
    ASSERT_TRUE(p.mesh.RunUntil([&] { return p.client->udp.GetState() == kUdpFailed; }, 120000));
    auto host = p.host->sink.Get();
    ASSERT_GE(host.handshakeSlots.size(), 16u);
    for (uint32_t s = 0; s < 16; ++s) EXPECT_EQ(host.handshakeSlots[s], s);
    EXPECT_EQ(p.client->sink.Get().connected, 0);
    EXPECT_TRUE(p.client->sink.Get().statuses.empty());
}

TEST(NetworkUDP, ConnectWhileJoiningOrClosedChangesNothing) {
    Pair p(4, kNetworks[0]);
    p.host->sink.answer = 1;  // never answers: the client stays joining
    ASSERT_TRUE(p.client->udp.Connect("10.0.0.1", kHostPort, kHello.data(), 7));
    ASSERT_TRUE(p.mesh.RunUntil([&] { return p.client->udp.GetState() == kUdpJoining; }));
    EXPECT_FALSE(p.client->udp.Connect("10.0.0.9", 1, nullptr, 0));
    EXPECT_EQ(p.client->udp.GetState(), kUdpJoining);
    p.host->sink.answer = 0;
    ASSERT_TRUE(p.mesh.RunUntil([&] { return p.client->udp.GetState() == kUdpConnected; }));
    EXPECT_EQ(p.host->sink.Get().hellos.back(), kHello);  // the first hello, not a second one
    // An unknown host, an over-long hello and a closed node are refused.
    Bytes big(999);
    EXPECT_FALSE(p.client->udp.Connect("not an address", 1, nullptr, 0));
    EXPECT_FALSE(p.client->udp.Connect("10.0.0.1", 1, big.data(), 999));
    p.client->udp.Close();
    EXPECT_FALSE(p.client->udp.Connect("10.0.0.1", kHostPort, nullptr, 0));
    EXPECT_EQ(p.client->udp.GetState(), kUdpIdle);
}

// Host H takes one child, the client C one, each spectator four: joiners
// are redirected down the tree, through introductions when behind NATs.
TEST(NetworkUDP, SpectatorsAreRedirectedDownTheTree) {
    for (const Network& net : kNetworks) {
        SCOPED_TRACE(net.name);
        Mesh mesh(11);
        Node& host = mesh.Add(kHostIp, 0, kHostPort);
        Node& client = mesh.Add(kClientIp, net.nat ? kClientPublic : 0);
        Node& spectator = mesh.Add(kSpectatorIp, net.nat ? kSpectatorPublic : 0);
        Node& spectator2 = mesh.Add(kSpectator2Ip, net.nat ? kSpectator2Public : 0);
        mesh.hub.SetFaults(net.faults);
        host.udp.SetMaxChildren(1);
        client.udp.SetMaxChildren(1);
        spectator.udp.SetMaxChildren(4);
        spectator2.udp.SetMaxChildren(4);
        for (Node* n : {&host, &client, &spectator}) n->sink.result = 17;

        ASSERT_TRUE(client.udp.Connect("10.0.0.1", kHostPort, kHello.data(), 7));
        ASSERT_TRUE(mesh.RunUntil([&] { return client.udp.GetState() == kUdpConnected; }));
        ASSERT_TRUE(spectator.udp.Connect("10.0.0.1", kHostPort, kHello.data(), 7));
        ASSERT_TRUE(mesh.RunUntil([&] { return spectator.udp.GetState() == kUdpConnected; }));
        // The spectator's parent is the client, seen from outside.
        UdpAddress clientSeen;
        ASSERT_TRUE(host.udp.GetChildAddress(0, &clientSeen));
        EXPECT_EQ(spectator.udp.GetParentAddress(), clientSeen);
        EXPECT_EQ(client.udp.GetConnectedChildren(), 1u);
        EXPECT_EQ(host.udp.GetConnectedChildren(), 1u);
        EXPECT_EQ(host.sink.Get().handshakeSlots.size(), 1u);  // only the client's

        // The second spectator goes host -> client -> first spectator.
        ASSERT_TRUE(spectator2.udp.Connect("10.0.0.1", kHostPort, kHello.data(), 7));
        ASSERT_TRUE(mesh.RunUntil([&] { return spectator2.udp.GetState() == kUdpConnected; }));
        EXPECT_EQ(spectator.udp.GetConnectedChildren(), 1u);
        EXPECT_EQ(client.udp.GetConnectedChildren(), 1u);
        UdpAddress spectatorSeen;
        ASSERT_TRUE(client.udp.GetChildAddress(0, &spectatorSeen));
        EXPECT_EQ(spectator2.udp.GetParentAddress(), spectatorSeen);
        EXPECT_EQ(spectator2.sink.Get().connectResult, 17u);

        // Payload travels down the tree, one hop at a time.
        uint8_t word[2] = {3, 0x44};
        for (int i = 0; i < 20; ++i) {
            spectator.udp.SendTo(0, word, 2, 0, nullptr);
            mesh.Step();
        }
        mesh.Run(300);
        EXPECT_FALSE(spectator2.sink.Get().peerData.empty());
    }
}

TEST(NetworkUDP, FullNodeRedirectsOnlyToChildrenWithRoom) {
    Mesh mesh(5);
    Node& host = mesh.Add(kHostIp, 0, kHostPort);
    Node& client = mesh.Add(kClientIp);
    host.udp.SetMaxChildren(1);
    client.udp.SetMaxChildren(0);  // a child whose subtree takes nobody
    ASSERT_TRUE(client.udp.Connect("10.0.0.1", kHostPort, nullptr, 0));
    ASSERT_TRUE(mesh.RunUntil([&] { return client.udp.GetState() == kUdpConnected; }));
    mesh.Run(1500);  // the client's keep-alives report capacity 0

    auto* strangerMachine = mesh.hub.AddMachine(kStrangerIp);
    auto stranger = strangerMachine->CreateUdp();
    ASSERT_TRUE(stranger->Bind(4000));
    udpwire::Join join;
    join.id = GameId(0);
    Bytes joinBytes = udpwire::WriteJoin(join);
    auto ask = [&](Bytes* answer) {
        stranger->SendTo({kHostIp, kHostPort}, joinBytes.data(), joinBytes.size());
        mesh.Run(100);
        uint8_t buffer[1024];
        UdpAddress from;
        int64_t got = stranger->Receive(buffer, sizeof buffer, &from, 0);
        if (got < 0) return false;
        answer->assign(buffer, buffer + got);
        return true;
    };
    Bytes answer;
    EXPECT_FALSE(ask(&answer)) << "a full node with no room below stays silent";

    client.udp.SetMaxChildren(3);
    mesh.Run(1500);
    ASSERT_TRUE(ask(&answer));
    udpwire::Redirect redirect;
    ASSERT_TRUE(udpwire::ReadRedirect(answer.data(), answer.size(), &redirect));
    ASSERT_EQ(redirect.count, 1u);
    UdpAddress clientSeen;
    ASSERT_TRUE(host.udp.GetChildAddress(0, &clientSeen));
    EXPECT_EQ(redirect.addresses[0], clientSeen);

    // A join with a game id neither accepted one is dropped without answer.
    join.id = GameId(9);
    joinBytes = udpwire::WriteJoin(join);
    EXPECT_FALSE(ask(&answer));
    // The secondary id is accepted once set.
    host.udp.SetSecondaryGameId(GameId(9));
    EXPECT_TRUE(ask(&answer));
}

TEST(NetworkUDP, RepeatedJoinOfAChildIsAcceptedAgainWithItsSlotAndResult) {
    Mesh mesh(6);
    Node& host = mesh.Add(kHostIp, 0, kHostPort);
    host.sink.result = 17;
    host.sink.reply = Bytes(68, 1);
    auto stranger = mesh.hub.AddMachine(kStrangerIp)->CreateUdp();
    ASSERT_TRUE(stranger->Bind(4000));
    udpwire::Join join;
    join.id = GameId(0);
    Bytes joinBytes = udpwire::WriteJoin(join);
    std::vector<udpwire::Accept> answers;
    std::vector<Bytes> raw;
    for (int i = 0; i < 2; ++i) {
        stranger->SendTo({kHostIp, kHostPort}, joinBytes.data(), joinBytes.size());
        mesh.Run(20);
        uint8_t buffer[1024];
        UdpAddress from;
        int64_t got = stranger->Receive(buffer, sizeof buffer, &from, 0);
        ASSERT_GT(got, 0);
        raw.emplace_back(buffer, buffer + got);
        udpwire::Accept a;
        ASSERT_TRUE(udpwire::ReadAccept(raw.back().data(), raw.back().size(), &a));
        answers.push_back(a);
    }
    EXPECT_EQ(answers[0].slot, answers[1].slot);
    EXPECT_EQ(answers[0].result, 17);
    EXPECT_EQ(answers[1].result, 17);
    EXPECT_EQ(answers[0].parentPort, kHostPort);
    EXPECT_EQ(answers[0].replyLength, 68);
    EXPECT_EQ(answers[1].replyLength, 0);
    EXPECT_EQ(host.sink.Get().handshakeSlots.size(), 1u);
    EXPECT_EQ(host.udp.GetConnectedChildren(), 1u);
}

// Children played by raw sockets, so the test says exactly what each one
// reports: the redirect's choice, the capacity sum and the keep-alive count.
TEST(NetworkUDP, RedirectChoiceCapacitySumAndTheEleventhSilentRound) {
    Mesh mesh(14);
    Node& host = mesh.Add(kHostIp, 0, kHostPort);
    host.udp.SetMaxChildren(4);
    auto deliver = [&] {
        mesh.hub.Advance(1);
        host.udp.PumpReceive();
        host.udp.PumpSend();
    };
    auto receive = [](platform::DatagramSocket& s, uint8_t type) {
        Bytes last;
        uint8_t buffer[1024];
        UdpAddress from;
        for (int64_t got; (got = s.Receive(buffer, sizeof buffer, &from, 0)) >= 0;)
            if (got > 0 && buffer[0] == type) last.assign(buffer, buffer + got);
        return last;
    };
    udpwire::Join join;
    join.id = GameId(0);
    Bytes joinBytes = udpwire::WriteJoin(join);
    std::vector<std::unique_ptr<platform::DatagramSocket>> kids;
    for (uint32_t i = 0; i < 4; ++i) {
        kids.push_back(mesh.hub.AddMachine(Ip(10, 1, 0, i + 1))->CreateUdp());
        ASSERT_TRUE(kids[i]->Bind(3000));
        kids[i]->SendTo({kHostIp, kHostPort}, joinBytes.data(), joinBytes.size());
        deliver();
        deliver();
        ASSERT_FALSE(receive(*kids[i], UDP_ACCEPT).empty());
    }
    ASSERT_EQ(host.udp.GetConnectedChildren(), 4u);
    const uint32_t capacities[4] = {0, 7, 2, 2};
    for (uint32_t i = 0; i < 4; ++i) {
        Bytes keep = udpwire::WriteKeepAlive(capacities[i]);
        kids[i]->SendTo({kHostIp, kHostPort}, keep.data(), keep.size());
    }
    deliver();

    // The smallest non-zero capacity (lowest slot on a tie) leads; four
    // slots from it on, those with room are listed.
    auto joiner = mesh.hub.AddMachine(kStrangerIp)->CreateUdp();
    ASSERT_TRUE(joiner->Bind(3000));
    joiner->SendTo({kHostIp, kHostPort}, joinBytes.data(), joinBytes.size());
    deliver();
    deliver();
    Bytes answer = receive(*joiner, UDP_REDIRECT);
    udpwire::Redirect redirect;
    ASSERT_TRUE(udpwire::ReadRedirect(answer.data(), answer.size(), &redirect));
    ASSERT_EQ(redirect.count, 2u);
    EXPECT_EQ(redirect.addresses[0], (UdpAddress{Ip(10, 1, 0, 3), 3000}));
    EXPECT_EQ(redirect.addresses[1], (UdpAddress{Ip(10, 1, 0, 4), 3000}));

    // The host's own capacity: its free slots plus what its children report,
    // saturating rather than wrapping.
    host.udp.KeepAliveTick();
    deliver();
    uint32_t capacity = 0;
    Bytes keep = receive(*kids[0], UDP_KEEPALIVE);
    ASSERT_TRUE(udpwire::ReadKeepAlive(keep.data(), keep.size(), &capacity));
    EXPECT_EQ(capacity, 11u);
    keep = udpwire::WriteKeepAlive(0xFFFFFFFEu);
    kids[1]->SendTo({kHostIp, kHostPort}, keep.data(), keep.size());
    deliver();
    host.udp.KeepAliveTick();
    deliver();
    keep = receive(*kids[0], UDP_KEEPALIVE);
    ASSERT_TRUE(udpwire::ReadKeepAlive(keep.data(), keep.size(), &capacity));
    EXPECT_EQ(capacity, 0xFFFFFFFFu);

    // Heard once more, then silent: ten rounds keep them, the eleventh
    // drops each once (with a goodbye).
    for (auto& kid : kids) kid->SendTo({kHostIp, kHostPort}, keep.data(), keep.size());
    deliver();
    for (int round = 0; round < 10; ++round) host.udp.KeepAliveTick();
    EXPECT_TRUE(host.sink.Get().lost.empty());
    EXPECT_FALSE(host.udp.IsPeerLost(2));
    host.udp.KeepAliveTick();
    EXPECT_EQ(host.sink.Get().lost, (std::vector<uint32_t>{0, 1, 2, 3}));
    EXPECT_TRUE(host.udp.IsPeerLost(2));
    deliver();
    EXPECT_EQ(receive(*kids[2], UDP_DISCONNECT), Bytes{UDP_DISCONNECT});
    // A late keep-alive from a dropped child brings nothing back.
    kids[2]->SendTo({kHostIp, kHostPort}, keep.data(), keep.size());
    deliver();
    host.udp.KeepAliveTick();
    EXPECT_EQ(host.sink.Get().lost.size(), 4u);
    EXPECT_EQ(host.udp.GetConnectedChildren(), 0u);
}

TEST(NetworkUDP, SilentChildIsDroppedOnceAndSilentParentFails) {
    for (const Network& net : {kNetworks[0], kNetworks[2], kNetworks[3]}) {
        SCOPED_TRACE(net.name);
        Pair p(21, net);
        ASSERT_TRUE(p.client->udp.Connect("10.0.0.1", kHostPort, nullptr, 0));
        ASSERT_TRUE(p.mesh.RunUntil([&] { return p.client->udp.GetState() == kUdpConnected; }));
        p.mesh.Run(6000);  // keep-alives hold the link
        EXPECT_TRUE(p.host->sink.Get().lost.empty());
        EXPECT_FALSE(p.host->udp.IsPeerLost(0));
        EXPECT_EQ(p.client->udp.GetState(), kUdpConnected);

        p.mesh.hub.SetCut(kClientIp, true);
        ASSERT_TRUE(p.mesh.RunUntil([&] { return !p.host->sink.Get().lost.empty(); }));
        EXPECT_TRUE(p.host->udp.IsPeerLost(0));
        ASSERT_TRUE(p.mesh.RunUntil([&] { return p.client->udp.GetState() == kUdpFailed; }));
        p.mesh.hub.SetCut(kClientIp, false);
        p.mesh.Run(3000);  // what the client still sends finds no slot
        EXPECT_EQ(p.host->sink.Get().lost, std::vector<uint32_t>{0});
        EXPECT_EQ(p.host->udp.GetConnectedChildren(), 0u);
        EXPECT_TRUE(p.host->udp.IsPeerLost(0));
    }
}

TEST(NetworkUDP, GoodbyesRemoveTheChildAndSendTheChildBackToItsServer) {
    Pair p(8, kNetworks[1]);
    ASSERT_TRUE(p.client->udp.Connect("10.0.0.1", kHostPort, kHello.data(), 7));
    ASSERT_TRUE(p.mesh.RunUntil([&] { return p.client->udp.GetState() == kUdpConnected; }));

    // The host removes the child: the child hears it and joins its server again.
    p.host->udp.RemovePeer(0);
    EXPECT_EQ(p.host->sink.Get().lost, std::vector<uint32_t>{0});
    ASSERT_TRUE(p.mesh.RunUntil([&] { return p.client->udp.GetState() != kUdpConnected; }, 200));
    ASSERT_TRUE(p.mesh.RunUntil([&] { return p.client->udp.GetState() == kUdpConnected; }));
    EXPECT_EQ(p.client->sink.Get().connected, 2);
    EXPECT_EQ(p.host->sink.Get().hellos.back(), kHello);  // the same hello again

    // The child closes: the host hears the goodbye at once, not after the keep-alives.
    p.client->udp.Close();
    ASSERT_TRUE(p.mesh.RunUntil([&] { return p.host->sink.Get().lost.size() == 2; }, 200));
    EXPECT_EQ(p.host->udp.GetConnectedChildren(), 0u);
}

// Datagrams from a stranger (or out of turn) change nothing: each case puts
// the client in a state, lets the stranger send one datagram and checks
// that state, the sink and the traffic stay as they were.
TEST(NetworkUDP, StrangersCannotSteerANode) {
    enum Phase { kProbing, kJoining, kConnected };
    struct Case {
        const char* name;
        Phase phase;
        Bytes datagram;
        bool toHost;  // sent to the host instead of the client
    };
    const UdpAddress victim{Ip(10, 7, 7, 7), 9999};
    udpwire::Accept accept{0, 1, 0, nullptr, 0};
    udpwire::Redirect redirect;
    redirect.count = 1;
    redirect.addresses[0] = victim;
    udpwire::Probe probeOther{{kHostIp, kHostPort}, victim, 0};
    const Case cases[] = {
        {"probe answer from another host while probing", kProbing, {UDP_PROBE_ACK}, false},
        {"accept from a stranger while joining", kJoining, udpwire::WriteAccept(accept), false},
        {"reject from a stranger while joining", kJoining, udpwire::WriteReject(-1), false},
        {"redirect from a stranger while joining", kJoining, udpwire::WriteRedirect(redirect),
         false},
        {"redirect from a stranger while connected", kConnected, udpwire::WriteRedirect(redirect),
         false},
        {"accept while connected", kConnected, udpwire::WriteAccept(accept), false},
        {"introduction from a stranger", kConnected, udpwire::WriteIntroduce(victim), false},
        {"disconnect from a stranger", kConnected, {UDP_DISCONNECT}, false},
        {"payload from a stranger", kConnected, {UDP_DATA_DOWN, 1, 2}, false},
        {"child payload from a stranger", kConnected, {UDP_DATA_UP, 1, 2}, true},
        {"probe naming an address that is no child", kConnected, udpwire::WriteProbe(probeOther),
         true},
        {"empty datagram", kConnected, {}, true},
        {"unused type", kConnected, {9, 1, 2, 3}, true},
        {"short join", kConnected, {UDP_JOIN, 1, 2}, true},
        {"join cut by the receive buffer (1,024 bytes)", kConnected,
         [] {
             udpwire::Join join;
             join.id = GameId(0);
             Bytes hello(998, 1);
             join.hello = hello.data();
             join.helloLength = 998;
             Bytes b = udpwire::WriteJoin(join);
             b.push_back(0);  // one byte more than a datagram may have
             return b;
         }(),
         true},
        {"redirect count 0", kJoining,
         [] {
             Bytes b(udpwire::kRedirectSize, 0);
             b[0] = UDP_REDIRECT;
             return b;
         }(),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pair p(31, kNetworks[0]);
        p.host->sink.answer =
            c.phase == kJoining ? 1 : 0;  // 1: never answers, the client stays joining
        std::vector<UdpAddress> victimHits;
        p.mesh.hub.SetTap([&](const UdpAddress&, const UdpAddress& to, const uint8_t*, size_t) {
            if (to == victim) victimHits.push_back(to);
            return true;
        });
        auto stranger = p.mesh.hub.AddMachine(kStrangerIp)->CreateUdp();
        ASSERT_TRUE(stranger->Bind(5000));
        if (c.phase == kProbing) p.mesh.hub.SetCut(kHostIp, true);  // no answer: probing goes on
        ASSERT_TRUE(p.client->udp.Connect("10.0.0.1", kHostPort, kHello.data(), 7));
        int32_t expected = c.phase == kProbing   ? kUdpProbing
                           : c.phase == kJoining ? kUdpJoining
                                                 : kUdpConnected;
        ASSERT_TRUE(p.mesh.RunUntil([&] { return p.client->udp.GetState() == expected; }));
        auto clientBefore = p.client->sink.Get();
        auto hostBefore = p.host->sink.Get();
        UdpAddress parentBefore = p.client->udp.GetParentAddress();

        UdpAddress to = c.toHost ? UdpAddress{kHostIp, kHostPort}
                                 : UdpAddress{kClientIp, p.client->udp.GetLocalPort()};
        stranger->SendTo(to, c.datagram.data(), c.datagram.size());
        p.mesh.Run(40);

        EXPECT_EQ(p.client->udp.GetState(), expected);
        EXPECT_EQ(p.client->udp.GetParentAddress(), parentBefore);
        auto clientAfter = p.client->sink.Get();
        auto hostAfter = p.host->sink.Get();
        EXPECT_EQ(clientAfter.connected, clientBefore.connected);
        EXPECT_EQ(clientAfter.statuses, clientBefore.statuses);
        EXPECT_EQ(clientAfter.peerData.size(), clientBefore.peerData.size());
        EXPECT_EQ(hostAfter.childData.size(), hostBefore.childData.size());
        EXPECT_EQ(hostAfter.lost, hostBefore.lost);
        EXPECT_EQ(hostAfter.handshakeSlots.size(), hostBefore.handshakeSlots.size());
        EXPECT_TRUE(victimHits.empty()) << "a stranger made a node send to an address it named";
        p.mesh.hub.SetTap(nullptr);
    }
}

// Datagrams from the node's own peers in another length than their type's
// are dropped: each case checks that the whole datagram has its effect and
// that one byte more or less has none.
TEST(NetworkUDP, DatagramsOfAnotherLengthThanTheirTypesAreDropped) {
    enum Phase { kProbing, kJoining, kConnected };
    const UdpAddress host{kHostIp, kHostPort};
    const UdpAddress joiner{kStrangerIp, 4000};
    udpwire::Redirect redirect;
    redirect.count = 1;
    redirect.addresses[0] = {Ip(10, 0, 0, 5), 7000};
    udpwire::Join join;
    join.id = GameId(0);
    join.hello = kHello.data();
    join.helloLength = static_cast<uint16_t>(kHello.size());
    struct Case {
        const char* name;
        Phase phase;
        bool toHost;  // from a joiner to the host instead of from the host to the client
        Bytes whole;
        std::function<bool(Pair&)> effect;
    };
    auto state = [](int32_t want) {
        return [want](Pair& p) { return p.client->udp.GetState() == want; };
    };
    const Case cases[] = {
        {"probe answer", kProbing, false, {UDP_PROBE_ACK}, state(kUdpJoining)},
        {"accept", kJoining, false, udpwire::WriteAccept({0, 1, 16, kHello.data(), 7}),
         state(kUdpConnected)},
        {"reject", kJoining, false, udpwire::WriteReject(-1), state(kUdpRejected)},
        {"redirect", kJoining, false, udpwire::WriteRedirect(redirect), state(kUdpProbing)},
        {"the parent's goodbye", kConnected, false, {UDP_DISCONNECT}, state(kUdpProbing)},
        {"join", kConnected, true, udpwire::WriteJoin(join),
         [](Pair& p) { return p.host->sink.Get().handshakeSlots.size() == 2; }},
    };
    for (const Case& c : cases) {
        for (int change : {0, 1, -1}) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(change));
            Pair p(32, kNetworks[0]);
            p.host->sink.answer = c.phase == kJoining ? 1 : 0;
            if (c.phase == kProbing) p.mesh.hub.SetCut(kHostIp, true);
            ASSERT_TRUE(p.client->udp.Connect("10.0.0.1", kHostPort, kHello.data(), 7));
            const int32_t expected = c.phase == kProbing   ? kUdpProbing
                                     : c.phase == kJoining ? kUdpJoining
                                                           : kUdpConnected;
            ASSERT_TRUE(p.mesh.RunUntil([&] { return p.client->udp.GetState() == expected; }));
            Bytes bytes = c.whole;
            if (change > 0) bytes.push_back(0);
            if (change < 0) bytes.pop_back();
            if (c.toHost)
                p.host->udp.Dispatch(joiner, bytes.data(), bytes.size());
            else
                p.client->udp.Dispatch(host, bytes.data(), bytes.size());
            EXPECT_EQ(c.effect(p), change == 0);
        }
    }
}

// Who answers the probes: the probed port, or another port of its address
// (a NAT that gives the host's answers a port of its own, or a stranger on
// the host's machine). The probed port's answer always wins; another port
// is joined only while the probed one stays silent, and nothing goes to a
// port the client has not taken.
TEST(NetworkUDP, AnswersFromAnotherPortOfTheProbedAddress) {
    const uint32_t kNatInside = Ip(192, 168, 9, 1), kNatPublic = Ip(198, 51, 100, 9);
    enum Stranger { kNone, kAnswers, kAnswersAndAccepts };
    struct Case {
        const char* name;
        bool forwarded;  // the host sits behind a NAT whose answers leave from another port
        Stranger stranger;
        nethub::HubFaults faults;
        bool joinsTheProbedPort;
        bool strangerTaken;  // the probed port was silent so long that the stranger's was tried
    };
    const Case cases[] = {
        {"a stranger on the host's address answering and accepting all along",
         false,
         kAnswersAndAccepts,
         {},
         true,
         false},
        {"the same through 10-70 ms of jitter",
         false,
         kAnswersAndAccepts,
         {0, 0, 0, 10, 60},
         true,
         false},
        {"the probed port's answer, 400 ms late, wins over the stranger's taken",
         false,
         kAnswers,
         {0, 0, 0, 200, 0},
         true,
         true},
        {"a host whose answers come only from another port", true, kNone, {}, false, false},
        {"the same through 10-70 ms of jitter", true, kNone, {0, 0, 0, 10, 60}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mesh mesh(33);
        const uint32_t hostIp = c.forwarded ? kNatPublic : kHostIp;
        Node& host = c.forwarded ? mesh.Add(kNatInside, kNatPublic, kHostPort)
                                 : mesh.Add(kHostIp, 0, kHostPort);
        if (c.forwarded) mesh.hub.Forward(kNatPublic, kHostPort, kNatInside, kHostPort);
        Node& client = mesh.Add(kClientIp);
        mesh.hub.SetFaults(c.faults);
        host.sink.reply = Bytes(68, 0x5A);
        const UdpAddress probed{hostIp, kHostPort};
        const UdpAddress strangerAt{kHostIp, kHostPort + 1};
        auto stranger = mesh.hub.AddMachine(kHostIp)->CreateUdp();
        ASSERT_TRUE(stranger->Bind(strangerAt.port));
        // Where the client sent what, once it joined too.
        std::vector<std::pair<UdpAddress, uint8_t>> sent;
        mesh.hub.SetTap(
            [&](const UdpAddress& from, const UdpAddress& to, const uint8_t* d, size_t n) {
                if (from.ip == kClientIp && n) sent.emplace_back(to, d[0]);
                return true;
            });
        const Bytes ack = {UDP_PROBE_ACK};
        const Bytes accept = udpwire::WriteAccept({0, 1, 16, kHello.data(), 7});
        const UdpAddress clientAt{kClientIp, client.udp.GetLocalPort()};
        auto strangerRound = [&] {
            if (c.stranger == kNone) return;
            stranger->SendTo(clientAt, ack.data(), ack.size());
            if (c.stranger == kAnswersAndAccepts)
                stranger->SendTo(clientAt, accept.data(), accept.size());
        };
        strangerRound();  // before the first probe
        mesh.Step();
        ASSERT_TRUE(client.udp.Connect(c.forwarded ? "198.51.100.9" : "10.0.0.1", kHostPort,
                                       kHello.data(), static_cast<uint16_t>(kHello.size())));
        for (int i = 0; i < 5000 && client.udp.GetState() != kUdpConnected; ++i) {
            if (c.stranger == kAnswersAndAccepts || i < 10) strangerRound();
            mesh.Step();
        }
        ASSERT_EQ(client.udp.GetState(), kUdpConnected);
        const UdpAddress parent = client.udp.GetParentAddress();
        if (c.joinsTheProbedPort) {
            EXPECT_EQ(parent, probed);
        } else {
            EXPECT_EQ(parent.ip, hostIp);
            EXPECT_NE(parent.port, kHostPort);
        }
        EXPECT_EQ(host.udp.GetConnectedChildren(), 1u);
        EXPECT_EQ(client.sink.Get().connectReply, Bytes(68, 0x5A));

        // The session runs through the port taken, the stranger still sending.
        for (uint8_t i = 0; i < 40; ++i) {
            uint8_t up[2] = {0xA0, i}, down[2] = {0xB0, i};
            client.udp.Send(up, 2, 0, nullptr);
            host.udp.SendTo(0, down, 2, 0, nullptr);
            strangerRound();
            mesh.Step();
        }
        mesh.Run(1200);  // keep-alives both ways
        EXPECT_EQ(host.sink.Get().childData.size(), 40u);
        EXPECT_EQ(client.sink.Get().peerData.size(), 40u);
        EXPECT_EQ(client.udp.GetState(), kUdpConnected);

        size_t toStranger = 0, elsewhere = 0;
        for (const auto& [to, type] : sent) {
            if (to == strangerAt) {
                ++toStranger;
                EXPECT_EQ(type, UDP_JOIN) << "only join requests, while its port was tried";
            } else if (to != probed && to != parent) {
                ++elsewhere;
            }
        }
        EXPECT_EQ(elsewhere, 0u);
        EXPECT_EQ(toStranger > 0, c.strangerTaken);
        mesh.hub.SetTap(nullptr);
    }
}

TEST(NetworkUDP, ProbesAreAnsweredAndIntroducedByTheRules) {
    Mesh mesh(9);
    Node& host = mesh.Add(kHostIp, 0, kHostPort);
    Node& client = mesh.Add(kClientIp);
    ASSERT_TRUE(client.udp.Connect("10.0.0.1", kHostPort, nullptr, 0));
    ASSERT_TRUE(mesh.RunUntil([&] { return client.udp.GetState() == kUdpConnected; }));
    UdpAddress child;
    ASSERT_TRUE(host.udp.GetChildAddress(0, &child));

    std::vector<std::pair<UdpAddress, Bytes>> sent;
    mesh.hub.SetTap([&](const UdpAddress& from, const UdpAddress& to, const uint8_t* d, size_t n) {
        if (from.ip == kHostIp || from.ip == kClientIp) sent.emplace_back(to, Bytes(d, d + n));
        return true;
    });
    auto stranger = mesh.hub.AddMachine(kStrangerIp)->CreateUdp();
    ASSERT_TRUE(stranger->Bind(6000));
    const UdpAddress me{kStrangerIp, 6000};
    struct Case {
        const char* name;
        udpwire::Probe probe;
        UdpAddress expectTo;
        Bytes expect;
    };
    const Case cases[] = {
        {"equal addresses: a one-byte answer to the sender",
         {{kHostIp, kHostPort}, {kHostIp, kHostPort}, 77},
         me,
         {UDP_PROBE_ACK}},
        {"hint 5: the observed port plus 5",
         {{kHostIp, kHostPort}, child, 5},
         child,
         udpwire::WriteIntroduce({kStrangerIp, 6005})},
        {"hint 1024 or more: the port itself",
         {{kHostIp, kHostPort}, child, 40000},
         child,
         udpwire::WriteIntroduce({kStrangerIp, 40000})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sent.clear();
        Bytes probe = udpwire::WriteProbe(c.probe);
        stranger->SendTo({kHostIp, kHostPort}, probe.data(), probe.size());
        mesh.Run(8);
        bool found = false;
        for (auto& [to, bytes] : sent)
            if (to == c.expectTo && bytes == c.expect) found = true;
        EXPECT_TRUE(found);
        if (c.expect[0] == UDP_PROBE_ACK) {  // never an introduction as well
            for (auto& [to, bytes] : sent) EXPECT_NE(bytes[0], UDP_INTRODUCE);
        }
    }
    // With hint 0 the introduced child answers the prober at its real
    // address, which opens the child's way to it.
    Bytes probe = udpwire::WriteProbe({{kHostIp, kHostPort}, child, 0});
    stranger->SendTo({kHostIp, kHostPort}, probe.data(), probe.size());
    bool acked = false;
    for (int i = 0; i < 20 && !acked; ++i) {
        uint8_t buffer[1024];
        UdpAddress from;
        int64_t got = stranger->Receive(buffer, sizeof buffer, &from, 0);
        if (got == 1 && buffer[0] == UDP_PROBE_ACK && from == child) acked = true;
        if (got < 0) mesh.Step();
    }
    EXPECT_TRUE(acked);
    mesh.hub.SetTap(nullptr);
}

TEST(NetworkUDP, SendQueueDropsExpiredAndReplacedDatagrams) {
    Pair p(12, kNetworks[0]);
    ASSERT_TRUE(p.client->udp.Connect("10.0.0.1", kHostPort, nullptr, 0));
    ASSERT_TRUE(p.mesh.RunUntil([&] { return p.client->udp.GetState() == kUdpConnected; }));
    CNetworkUDP& host = p.host->udp;
    uint8_t a = 1, b = 2, c = 3;

    // A free slot queues nothing and leaves the handle alone.
    uint32_t handle = 0x1234;
    EXPECT_FALSE(host.SendTo(5, &a, 1, 0, &handle));
    EXPECT_FALSE(host.SendTo(99, &a, 1, 0, &handle));
    EXPECT_EQ(handle, 0x1234u);
    EXPECT_EQ(host.QueuedDatagrams(), 0u);

    // A newer copy replaces the unsent one; other datagrams stay.
    handle = 0;
    ASSERT_TRUE(host.SendTo(0, &a, 1, 0, &handle));
    uint32_t first = handle;
    ASSERT_TRUE(host.SendTo(0, &c, 1, 0, nullptr));
    ASSERT_TRUE(host.SendTo(0, &b, 1, 0, &handle));
    EXPECT_NE(handle, first);
    EXPECT_EQ(host.QueuedDatagrams(), 2u);
    host.PumpSend();
    // A replace handle whose datagram already left still takes the new one.
    uint32_t sentHandle = handle;
    ASSERT_TRUE(host.SendTo(0, &a, 1, 0, &handle));
    EXPECT_NE(handle, sentHandle);
    EXPECT_EQ(host.QueuedDatagrams(), 1u);
    host.PumpSend();
    p.mesh.Run(8);
    std::vector<uint8_t> got;
    for (auto& d : p.client->sink.Get().peerData) got.push_back(d.at(0));
    EXPECT_EQ(got, (std::vector<uint8_t>{3, 2, 1}));

    // Waiting 80 ms or more with a time-out of 80: never sent; below it: sent.
    ASSERT_TRUE(host.SendTo(0, &a, 1, 80, nullptr));
    p.mesh.hub.Advance(80);
    host.PumpSend();
    ASSERT_TRUE(host.SendTo(0, &b, 1, 80, nullptr));
    p.mesh.hub.Advance(79);
    host.PumpSend();
    p.mesh.Run(8);
    got.clear();
    for (auto& d : p.client->sink.Get().peerData) got.push_back(d.at(0));
    EXPECT_EQ(got, (std::vector<uint8_t>{3, 2, 1, 2}));

    // A payload longer than any receiver takes is refused, the longest is sent.
    Bytes longest(udpwire::kMaxPayload, 7), tooLong(udpwire::kMaxPayload + 1, 7);
    EXPECT_FALSE(
        p.client->udp.Send(tooLong.data(), static_cast<uint32_t>(tooLong.size()), 0, nullptr));
    EXPECT_TRUE(
        p.client->udp.Send(longest.data(), static_cast<uint32_t>(longest.size()), 0, nullptr));
    p.mesh.Run(8);
    auto child = p.host->sink.Get().childData;
    ASSERT_FALSE(child.empty());
    EXPECT_EQ(child.back().second.size(), udpwire::kMaxPayload);
}

// Each socket takes its datagrams by due time, then in sending order, and the
// hub tells how many wait for it.
TEST(DatagramHub, DeliversByDueTimeThenSendingOrderAndCountsTheWaiting) {
    nethub::DatagramHub hub(1, true);
    auto sender = hub.AddMachine(kStrangerIp)->CreateUdp();
    auto receiver = hub.AddMachine(kHostIp)->CreateUdp();
    ASSERT_TRUE(receiver->Bind(kHostPort));
    const UdpAddress to{kHostIp, kHostPort};
    hub.SetFaults({0, 0, 0, 10, 0});
    for (uint8_t late : {1, 2}) sender->SendTo(to, &late, 1);
    hub.SetFaults({});
    for (uint8_t early : {3, 4}) sender->SendTo(to, &early, 1);
    EXPECT_EQ(hub.Waiting(kHostIp, kHostPort), 4u);
    EXPECT_EQ(hub.Waiting(kHostIp, kHostPort + 1), 0u);  // nothing bound there
    std::vector<uint8_t> got;
    auto take = [&] {
        uint8_t byte;
        while (receiver->Receive(&byte, 1, nullptr, 0) == 1) got.push_back(byte);
    };
    take();
    EXPECT_EQ(got, (std::vector<uint8_t>{3, 4}));
    EXPECT_EQ(hub.Waiting(kHostIp, kHostPort), 2u);
    hub.Advance(10);
    take();
    EXPECT_EQ(got, (std::vector<uint8_t>{3, 4, 1, 2}));
    EXPECT_EQ(hub.Waiting(kHostIp, kHostPort), 0u);
}

TEST(NetworkUDP, OpenSharesTheStartUpAndFailsCleanlyOnATakenPort) {
    nethub::DatagramHub hub(1, true);
    auto* machine = hub.AddMachine(kHostIp);
    UdpOptions options;
    options.sockets = machine;
    options.threads = false;
    uint32_t before = CNetworkWinsock::StartupCount();
    {
        CNetworkUDP a, b, c;
        ASSERT_TRUE(a.Open(GameId(0), 7000, options));
        ASSERT_TRUE(b.Open(GameId(0), 7001, options));
        EXPECT_EQ(CNetworkWinsock::StartupCount(), before + 2);
        EXPECT_FALSE(c.Open(GameId(0), 7000, options));  // taken: an error box, no reference kept
        EXPECT_EQ(CNetworkWinsock::StartupCount(), before + 2);
        EXPECT_FALSE(c.IsRunning());
        c.Close();  // after a failed Open: nothing happens
        EXPECT_TRUE(a.IsPeerLost(0));
        EXPECT_TRUE(a.IsPeerLost(16));
        a.Close();
        EXPECT_EQ(CNetworkWinsock::StartupCount(), before + 1);
    }
    EXPECT_EQ(CNetworkWinsock::StartupCount(), before);
}

TEST(NetworkUDP, SameSeedSameRun) {
    auto run = [](uint64_t seed) {
        Pair p(seed, kNetworks[6]);
        std::vector<int32_t> states;
        p.client->udp.Connect("10.0.0.1", kHostPort, kHello.data(), 7);
        for (int i = 0; i < 600; ++i) {
            p.mesh.Step();
            if (i % 10 == 0) {
                uint8_t x = static_cast<uint8_t>(i);
                p.client->udp.Send(&x, 1, 0, nullptr);
            }
            states.push_back(p.client->udp.GetState());
        }
        auto counts = p.mesh.hub.Counts();
        states.push_back(static_cast<int32_t>(counts.delivered));
        states.push_back(static_cast<int32_t>(p.host->sink.Get().childData.size()));
        return states;
    };
    EXPECT_EQ(run(42), run(42));
}

}  // namespace
