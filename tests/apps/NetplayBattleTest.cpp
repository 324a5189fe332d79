// Two Bexlas over the network session: a host, a client and a spectator play
// a match in lock-step on the datagram hub under loss, duplication and
// jitter; the pairs each of them played (the spectator's from its saved
// replay) then drive the battle in fresh battlerun processes, which must print
// the same per-update state hashes from the first update to the last.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/fixtures/Fixtures.h"
#include "tests/netplay/hub/SessionHarness.h"

using namespace sessiontest;
using nettest::Ip;

namespace {

constexpr size_t kUpdates = 1500;

std::string ToolsDir() {
    const char* tools = std::getenv("VELKA_TOOLS_DIR");
    return tools ? tools : "tools";
}

std::string RunCommand(const std::string& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    return pclose(p) == 0 ? out : "failed: " + out;
}

void WriteScript(const std::string& path, const Pairs& pairs) {
    std::ofstream out(path);
    for (size_t u = 0; u < pairs.size(); ++u) {
        out << u << ' ' << pairs[u].first << ' ' << pairs[u].second << '\n';
    }
}

std::vector<std::string> HashLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("result:", 0) != 0) lines.push_back(line);
    }
    return lines;
}

TEST(NetplayBattle, ThreePeersPlayTheSameBexlaMatch) {
    SessionMesh mesh(41);
    Peer& hostPeer = mesh.Add(true, Ip(10, 0, 0, 1), 10800, 101, 1);
    Peer& clientPeer = mesh.Add(false, Ip(10, 0, 0, 2), 0, 202, 2);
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
        1200000));
    ASSERT_EQ(sides[0].pairs.size(), kUpdates);
    EXPECT_EQ(sides[1].seed, sides[0].seed);
    EXPECT_EQ(sides[2].seed, sides[0].seed);
    // The spectator saved the whole match; it watched all but the last
    // fifteen frames of it live.
    ASSERT_EQ(watchPeer.recorder.saved.size(), 1u);
    const std::deque<uint16_t>& saved = watchPeer.recorder.saved[0];
    ASSERT_EQ(saved.size(), 2 * kUpdates);
    Pairs replay;
    for (size_t i = 0; i + 1 < saved.size(); i += 2) replay.emplace_back(saved[i], saved[i + 1]);
    ASSERT_GE(sides[2].pairs.size(), kUpdates - 15);
    EXPECT_TRUE(std::equal(sides[2].pairs.begin(), sides[2].pairs.end(), sides[0].pairs.begin()));

    fixtures::TempDir dir;
    ASSERT_TRUE(fixtures::WriteSampleGame(dir.Path()));
    const Pairs* streams[3] = {&sides[0].pairs, &sides[1].pairs, &replay};
    const char* names[3] = {"host", "client", "spectator"};
    std::vector<std::string> hashes[3];
    for (int i = 0; i < 3; ++i) {
        const std::string script = dir.File(std::string(names[i]) + ".txt");
        WriteScript(script, *streams[i]);
        const std::string out =
            RunCommand("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" + ToolsDir() +
                       "/battlerun' '" + dir.Path() + "' --seed " + std::to_string(sides[0].seed) +
                       " --updates " + std::to_string(kUpdates) +
                       " --p1 bexla --p2 bexla --inputs '" + script + "' --hashes 2>/dev/null");
        hashes[i] = HashLines(out);
    }
    ASSERT_EQ(hashes[0].size(), kUpdates);
    EXPECT_TRUE(hashes[1] == hashes[0]) << "client";
    EXPECT_TRUE(hashes[2] == hashes[0]) << "spectator's replay";
    // The battle moved: its state changed from update to update.
    EXPECT_NE(hashes[0][100], hashes[0][1000]);
}

}  // namespace
