// Two Bexlas of the earlier game over its network play: a host, a client and
// a spectator, each a session with the earlier game's handshake id and setup
// layout, play a match in lock-step on the datagram hub under loss,
// duplication and jitter. The pairs each of them played (the spectator's
// from its saved replay) then drive the match in fresh dornarun processes,
// which must print the same per-update state hashes up to the knock-out.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "earlier/netplay/Network.h"
#include "tests/apps/ToolRun.h"
#include "tests/netplay/hub/SessionHarness.h"

using namespace sessiontest;
using nettest::Ip;

namespace {

// More than the match takes: the runs end at the knock-out.
constexpr size_t kUpdates = 6000;

std::vector<std::string> HashesOf(const std::string& out) {
    std::vector<std::string> hashes;
    for (const std::string& line : toolrun::Lines(out))
        if (line.rfind("result:", 0) != 0) hashes.push_back(line);
    return hashes;
}

TEST(DornaNetplayBattle, ThreePeersPlayTheSameMatchToTheKnockOut) {
    SessionMesh mesh(43);
    mesh.gameId = dorna::GetNetplayGameId();
    mesh.codec = dorna::kNetSetupCodec;
    Peer& hostPeer = mesh.Add(true, Ip(10, 0, 0, 1), 10800, 101, 1);
    Peer& clientPeer = mesh.Add(false, Ip(10, 0, 0, 2), 0, 202, 0);
    // The host walks in and attacks on a cycle; the client presses now and
    // then, so both players' words shape the match.
    uint32_t hostFrame = 0;
    hostPeer.input = [&] { return uint16_t(hostFrame++ % 8 < 4 ? 0x18 : 0x08); };
    clientPeer.input = [&] {
        const uint16_t w = clientPeer.script.Next();
        return uint16_t(w % 10 == 0 ? w >> 4 : 0);
    };
    hostPeer.session->SetLocalPlayerName("One", true);
    hostPeer.session->Udp().SetMaxChildren(1);
    clientPeer.session->Udp().SetMaxChildren(1);
    auto hello = CNetworkClient::MakeHello(true, "Two");
    clientPeer.session->Udp().Connect("10.0.0.1", 10800, hello.data(), 40);
    ASSERT_TRUE(mesh.RunUntil([&] { return clientPeer.client->JoinResult() == 16; }));
    Peer& watchPeer = mesh.Add(false, Ip(10, 0, 0, 3), 0, 303);
    auto watchHello = CNetworkClient::MakeHello(false, nullptr);
    watchPeer.session->Udp().Connect("10.0.0.1", 10800, watchHello.data(), 40);
    ASSERT_TRUE(mesh.RunUntil([&] { return watchPeer.client->IsWatching(); }));
    mesh.hub.SetFaults({0.10, 0.05, 0, 20, 40});

    struct Side {
        Pairs pairs;
        uint32_t seed = 0;
    } sides[3];
    auto battle = [](Side* side) {
        BattleStart start = [side](const NetMatchSetup& setup) { side->seed = setup.seed; };
        BattleFrame frame = [side](uint16_t p1, uint16_t p2) {
            side->pairs.emplace_back(p1, p2);
            return side->pairs.size() == kUpdates;
        };
        return std::make_pair(start, frame);
    };
    auto [hs, hf] = battle(&sides[0]);
    auto [cs, cf] = battle(&sides[1]);
    auto [ws, wf] = battle(&sides[2]);
    PlayerDriver host(hostPeer, true, 30, 1, hs, hf);
    PlayerDriver client(clientPeer, false, 30, 1, cs, cf);
    WatchDriver watch(watchPeer, ws, wf);
    ASSERT_TRUE(mesh.RunUntil(
        [&] {
            mesh.Frame();
            host.Update();
            client.Update();
            watch.Update();
            return host.phase() == PlayerDriver::kDone && client.phase() == PlayerDriver::kDone &&
                   watch.watched() == 1;
        },
        3000000));
    ASSERT_EQ(sides[0].pairs.size(), kUpdates);
    EXPECT_EQ(sides[1].seed, sides[0].seed);
    EXPECT_EQ(sides[2].seed, sides[0].seed);
    ASSERT_EQ(watchPeer.recorder.saved.size(), 1u);
    const std::deque<uint16_t>& saved = watchPeer.recorder.saved[0];
    ASSERT_EQ(saved.size(), 2 * kUpdates);
    Pairs replay;
    for (size_t i = 0; i + 1 < saved.size(); i += 2) replay.emplace_back(saved[i], saved[i + 1]);

    fixtures::TempDir dir;
    ASSERT_TRUE(fixtures::WriteEarlierSampleGame(dir.Path()));
    const Pairs* streams[3] = {&sides[0].pairs, &sides[1].pairs, &replay};
    const char* names[3] = {"host", "client", "spectator"};
    std::vector<std::string> hashes[3];
    std::string results[3];
    for (int i = 0; i < 3; ++i) {
        const std::string script = dir.File(std::string(names[i]) + ".txt");
        {
            std::ofstream out(script);
            for (size_t u = 0; u < streams[i]->size(); ++u)
                out << u << ' ' << (*streams[i])[u].first << ' ' << (*streams[i])[u].second << '\n';
        }
        const toolrun::Output r = toolrun::Run(
            "dornarun", "'" + dir.Path() + "/dorna' --seed " + std::to_string(sides[0].seed) +
                            " --updates " + std::to_string(kUpdates) +
                            " --p1 bexla --p2 bexla --inputs '" + script + "' --hashes");
        ASSERT_EQ(r.status, 0) << names[i];
        hashes[i] = HashesOf(r.out);
        const std::vector<std::string> lines = toolrun::Lines(r.out);
        results[i] = lines.empty() ? "" : lines.back();
    }
    // The match ended by a knock-out before the pairs ran out: two rounds won.
    ASSERT_LT(hashes[0].size(), kUpdates) << results[0];
    EXPECT_TRUE(results[0].find("rounds 2 ") != std::string::npos ||
                results[0].find(" 2 updates") != std::string::npos)
        << results[0];
    EXPECT_TRUE(hashes[1] == hashes[0]) << "client";
    EXPECT_TRUE(hashes[2] == hashes[0]) << "spectator's replay";
    EXPECT_NE(hashes[0][100], hashes[0][hashes[0].size() - 100]);
}

}  // namespace
