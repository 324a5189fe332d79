// The UDP transport with its threads: on the datagram hub in real time and
// on the machine's loopback. These also run under the thread checker: joins,
// payloads answered from inside the sink, removals racing traffic, and
// Close racing a join and a parent's goodbye.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "tests/netplay/hub/NetTestSupport.h"

using namespace nettest;

namespace {

const Bytes kNameHello = {1, 4, 'n', 'a', 'm', 'e'};

struct HubNet {
    HubNet() : hub(77, false) {}
    bool Open(Node& node, uint32_t ip, uint32_t publicIp = 0, uint16_t port = 0) {
        UdpOptions options;
        options.sockets = hub.AddMachine(ip, publicIp);
        options.timings = FastTimings();
        return node.udp.Open(GameId(0), port, options);
    }
    nethub::DatagramHub hub;
};

bool OpenLoopback(Node& node) {
    UdpOptions options;
    options.timings = FastTimings();
    return node.udp.Open(GameId(0), 0, options);
}

bool Connected(Node& n) { return n.udp.GetState() == kUdpConnected; }

// How many datagrams a flooding test keeps queued ahead of their receiver.
constexpr size_t kFloodAhead = 64;

TEST(NetworkUDPThreads, JoinAndEchoOnTheHubUnderLossAndReordering) {
    HubNet net;
    Node host, client;
    net.hub.SetFaults({0.1, 0.05, 0, 2, 8});
    // The host answers every payload from inside the sink.
    host.sink.onChild = [&](uint32_t slot, const Bytes& data) {
        host.udp.SendTo(slot, data.data(), static_cast<uint32_t>(data.size()), 0, nullptr);
    };
    ASSERT_TRUE(net.Open(host, kHostIp, 0, kHostPort));
    ASSERT_TRUE(net.Open(client, Ip(192, 168, 0, 2), Ip(203, 0, 113, 2)));
    ASSERT_TRUE(client.udp.Connect("10.0.0.1", kHostPort, kNameHello.data(), 6));
    ASSERT_TRUE(WaitFor([&] { return Connected(client); }));
    EXPECT_EQ(host.sink.Get().hellos.at(0), kNameHello);
    uint32_t replace = 0;
    for (uint8_t i = 0; i < 200; ++i) {
        client.udp.Send(&i, 1, 80, i % 2 ? &replace : nullptr);
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    EXPECT_TRUE(WaitFor([&] { return client.sink.Get().peerData.size() >= 20; }));
    EXPECT_EQ(client.sink.Get().connected, 1);
}

TEST(NetworkUDPThreads, SpectatorBehindNatIsIntroducedToTheClient) {
    HubNet net;
    Node host, client, spectator;
    ASSERT_TRUE(net.Open(host, kHostIp, 0, kHostPort));
    ASSERT_TRUE(net.Open(client, Ip(192, 168, 0, 2), Ip(203, 0, 113, 2)));
    ASSERT_TRUE(net.Open(spectator, Ip(192, 168, 1, 3), Ip(198, 51, 100, 3)));
    host.udp.SetMaxChildren(1);
    client.udp.SetMaxChildren(1);
    spectator.udp.SetMaxChildren(4);
    ASSERT_TRUE(client.udp.Connect("10.0.0.1", kHostPort, kNameHello.data(), 6));
    ASSERT_TRUE(WaitFor([&] { return Connected(client); }));
    ASSERT_TRUE(spectator.udp.Connect("10.0.0.1", kHostPort, kNameHello.data(), 6));
    ASSERT_TRUE(WaitFor([&] { return Connected(spectator); }));
    EXPECT_EQ(client.udp.GetConnectedChildren(), 1u);
    EXPECT_EQ(host.udp.GetConnectedChildren(), 1u);
    EXPECT_EQ(spectator.udp.GetParentAddress().ip, Ip(203, 0, 113, 2));
}

TEST(NetworkUDPThreads, LostChildAndLostParentAreNoticed) {
    HubNet net;
    Node host, client;
    ASSERT_TRUE(net.Open(host, kHostIp, 0, kHostPort));
    ASSERT_TRUE(net.Open(client, Ip(192, 168, 0, 2)));
    ASSERT_TRUE(client.udp.Connect("10.0.0.1", kHostPort, nullptr, 0));
    ASSERT_TRUE(WaitFor([&] { return Connected(client); }));
    net.hub.SetCut(Ip(192, 168, 0, 2), true);
    ASSERT_TRUE(WaitFor([&] { return !host.sink.Get().lost.empty(); }));
    ASSERT_TRUE(WaitFor([&] { return client.udp.GetState() == kUdpFailed; }));
    EXPECT_EQ(host.sink.Get().lost, std::vector<uint32_t>{0});
    EXPECT_TRUE(host.udp.IsPeerLost(0));
}

// The sink sends from inside its calls while another thread removes the
// children: with the loss report made under the peer lock these two waited
// for each other for ever.
TEST(NetworkUDPThreads, RemovingChildrenWhileTheSinkSendsDoesNotDeadlock) {
    HubNet net;
    // A deadlock would hang the test: the watchdog turns it into a failure.
    std::mutex doneLock;
    std::condition_variable doneSignal;
    bool done = false;
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> lock(doneLock);
        if (!doneSignal.wait_for(lock, std::chrono::minutes(2), [&] { return done; })) {
            std::fprintf(stderr, "removals and sink sends deadlocked\n");
            std::abort();
        }
    });
    struct Finish {
        std::mutex& m;
        std::condition_variable& cv;
        bool& done;
        std::thread& watchdog;
        ~Finish() {
            {
                std::lock_guard<std::mutex> guard(m);
                done = true;
            }
            cv.notify_all();
            watchdog.join();
        }
    } finish{doneLock, doneSignal, done, watchdog};
    Node host;
    std::vector<std::unique_ptr<Node>> children;
    host.sink.onChild = [&](uint32_t slot, const Bytes& data) {
        for (uint32_t s = 0; s < 4; ++s)
            host.udp.SendTo(s, data.data(), static_cast<uint32_t>(data.size()), 0, nullptr);
        (void)slot;
    };
    host.sink.onLost = [&](uint32_t slot) {
        uint8_t bye = 0xEE;
        for (uint32_t s = 0; s < 4; ++s)
            if (s != slot) host.udp.SendTo(s, &bye, 1, 0, nullptr);
    };
    ASSERT_TRUE(net.Open(host, kHostIp, 0, kHostPort));
    for (int round = 0; round < 3; ++round) {
        children.clear();
        for (int i = 0; i < 4; ++i) {
            children.push_back(std::make_unique<Node>());
            ASSERT_TRUE(net.Open(*children.back(), Ip(192, 168, 5, 10 * round + i + 1)));
            ASSERT_TRUE(children.back()->udp.Connect("10.0.0.1", kHostPort, nullptr, 0));
        }
        for (auto& c : children) ASSERT_TRUE(WaitFor([&] { return Connected(*c); }));
        size_t lostBefore = host.sink.Get().lost.size();
        std::atomic<bool> flood{true};
        // As fast as the host takes it in, never far ahead: an unpaced flood
        // left thousands of datagrams on the hub for the host, and the next
        // round's joiners, queued behind them, gave up probing before the
        // host answered (on a loaded machine with sanitizers).
        std::thread sender([&] {
            uint8_t x = 0;
            while (flood.load()) {
                bool sent = false;
                if (net.hub.Waiting(kHostIp, kHostPort) < kFloodAhead) {
                    for (auto& c : children) {
                        if (c->udp.QueuedDatagrams() >= kFloodAhead) continue;
                        c->udp.Send(&++x, 1, 0, nullptr);
                        sent = true;
                    }
                }
                if (!sent) std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
        });
        // Each removal comes while the sink is taking payloads and sending.
        bool sinkBusy = true;
        for (uint32_t s = 0; s < 4; ++s) {
            size_t payloads = host.sink.ChildDataCount();
            sinkBusy = sinkBusy && WaitFor([&] { return host.sink.ChildDataCount() > payloads; });
            host.udp.RemovePeer(s);
        }
        flood.store(false);
        sender.join();
        EXPECT_TRUE(sinkBusy) << "round " << round;
        // Each removal was reported (the children, told goodbye, may join again).
        EXPECT_GE(host.sink.Get().lost.size(), lostBefore + 4) << "round " << round;
    }
}

TEST(NetworkUDPThreads, CloseDuringAJoinStopsAtOnce) {
    HubNet net;
    Node host, client;
    host.sink.answer = 1;  // never answers: the client keeps joining
    ASSERT_TRUE(net.Open(host, kHostIp, 0, kHostPort));
    for (int round = 0; round < 10; ++round) {
        Node joiner;
        ASSERT_TRUE(net.Open(joiner, Ip(192, 168, 6, round + 1)));
        ASSERT_TRUE(joiner.udp.Connect(round % 2 ? "10.0.0.1" : "10.0.0.99", kHostPort,
                                       kNameHello.data(), 6));
        if (round % 2) {
            ASSERT_TRUE(WaitFor([&] { return joiner.udp.GetState() == kUdpJoining; }));
        }
        joiner.udp.Close();
        EXPECT_EQ(joiner.udp.GetState(), kUdpIdle);
        EXPECT_FALSE(joiner.udp.Connect("10.0.0.1", kHostPort, nullptr, 0));
    }
}

// A parent's goodbye makes the child rejoin from its receive thread; the
// child closing at the same moment must still find every thread joined.
TEST(NetworkUDPThreads, CloseRacingTheParentsGoodbye) {
    HubNet net;
    for (int round = 0; round < 12; ++round) {
        Node host, client;
        ASSERT_TRUE(net.Open(host, kHostIp, 0, static_cast<uint16_t>(kHostPort + round)));
        ASSERT_TRUE(net.Open(client, Ip(192, 168, 7, round + 1)));
        ASSERT_TRUE(
            client.udp.Connect("10.0.0.1", static_cast<uint16_t>(kHostPort + round), nullptr, 0));
        ASSERT_TRUE(WaitFor([&] { return Connected(client); }));
        std::thread closer([&] { host.udp.Close(); });
        if (round % 3) std::this_thread::sleep_for(std::chrono::microseconds(200 * round));
        client.udp.Close();
        closer.join();
        EXPECT_EQ(client.udp.GetState(), kUdpIdle);
        EXPECT_FALSE(client.udp.IsRunning());
    }
}

TEST(SystemSockets, BlockedReceiveWakesOnShutdown) {
    auto socket = platform::SystemSockets().CreateUdp();
    ASSERT_TRUE(socket);
    ASSERT_TRUE(socket->Bind(0));
    std::atomic<int64_t> result{0};
    std::thread receiver([&] {
        uint8_t buffer[16];
        result =
            socket->Receive(buffer, sizeof buffer, nullptr, platform::DatagramSocket::kWaitForever);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    socket->Shutdown();
    receiver.join();
    EXPECT_EQ(result.load(), platform::kReceiveClosed);
}

TEST(SystemSockets, OversizedDatagramReportsItsWholeLength) {
    auto a = platform::SystemSockets().CreateUdp();
    auto b = platform::SystemSockets().CreateUdp();
    ASSERT_TRUE(a->Bind(0));
    ASSERT_TRUE(b->Bind(0));
    Bytes big(1500, 1);
    ASSERT_TRUE(a->SendTo({0x7F000001, b->LocalPort()}, big.data(), big.size()));
    uint8_t buffer[1024];
    UdpAddress from;
    EXPECT_EQ(b->Receive(buffer, sizeof buffer, &from, 5000), 1500);
    EXPECT_EQ(from, (UdpAddress{0x7F000001, a->LocalPort()}));
    uint32_t ip = 0;
    EXPECT_TRUE(platform::SystemSockets().Resolve("127.0.0.1", &ip));
    EXPECT_EQ(ip, 0x7F000001u);
    EXPECT_FALSE(platform::SystemSockets().Resolve("no-such-host.invalid", &ip));
}

TEST(NetworkUDPLoopback, JoinRedirectAndGoodbyes) {
    Node host, client, spectator;
    host.sink.reply = Bytes(68, 0x33);  // sink policies are set before the threads start
    ASSERT_TRUE(OpenLoopback(host));
    ASSERT_TRUE(OpenLoopback(client));
    ASSERT_TRUE(OpenLoopback(spectator));
    host.udp.SetMaxChildren(1);
    client.udp.SetMaxChildren(1);
    spectator.udp.SetMaxChildren(4);
    const uint16_t port = host.udp.GetLocalPort();
    ASSERT_NE(port, 0);

    ASSERT_TRUE(client.udp.Connect("127.0.0.1", port, kNameHello.data(), 6));
    ASSERT_TRUE(WaitFor([&] { return Connected(client); }));
    EXPECT_EQ(client.sink.Get().connectReply, Bytes(68, 0x33));
    EXPECT_EQ(client.udp.GetParentAddress(), (UdpAddress{0x7F000001, port}));

    // Full host: the spectator is sent on to the client.
    ASSERT_TRUE(spectator.udp.Connect("127.0.0.1", port, kNameHello.data(), 6));
    ASSERT_TRUE(WaitFor([&] { return Connected(spectator); }));
    EXPECT_EQ(spectator.udp.GetParentAddress(),
              (UdpAddress{0x7F000001, client.udp.GetLocalPort()}));
    EXPECT_EQ(host.udp.GetConnectedChildren(), 1u);
    uint8_t word = 9;
    for (int i = 0; i < 10 && client.sink.Get().childData.empty(); ++i) {
        spectator.udp.Send(&word, 1, 0, nullptr);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(WaitFor([&] { return !client.sink.Get().childData.empty(); }));

    // The spectator leaves: its parent hears it at once.
    spectator.udp.Close();
    ASSERT_TRUE(WaitFor([&] { return !client.sink.Get().lost.empty(); }));
    // The host leaves: the client stops being connected and the host has
    // already told it so (no keep-alive time-out needed).
    host.udp.Close();
    EXPECT_EQ(host.sink.Get().lost, std::vector<uint32_t>{0});
    ASSERT_TRUE(WaitFor([&] { return client.udp.GetState() != kUdpConnected; }));
}

}  // namespace
