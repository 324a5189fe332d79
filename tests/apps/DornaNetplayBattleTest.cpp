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
    const ThreePeerMatch m =
        PlayThreePeerMatch(mesh, kUpdates, {0.10, 0.05, 0, 20, 40}, [](Peer& host, Peer& client) {
            host.input = KnockOutInput(host, true);
            client.input = KnockOutInput(client, false);
        });
    ASSERT_TRUE(m.done);
    ASSERT_EQ(m.pairs[0].size(), kUpdates);
    EXPECT_EQ(m.seeds[1], m.seeds[0]);
    EXPECT_EQ(m.seeds[2], m.seeds[0]);
    ASSERT_EQ(m.saved.size(), 2 * kUpdates);
    const Pairs replay = PairsOf(m.saved);

    fixtures::TempDir dir;
    ASSERT_TRUE(fixtures::WriteEarlierSampleGame(dir.Path()));
    const Pairs* streams[3] = {&m.pairs[0], &m.pairs[1], &replay};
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
            "dornarun", "'" + dir.Path() + "/dorna' --seed " + std::to_string(m.seeds[0]) +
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
