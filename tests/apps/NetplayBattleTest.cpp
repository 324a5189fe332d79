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
    const ThreePeerMatch m = PlayThreePeerMatch(mesh, kUpdates, {0.10, 0.05, 0, 20, 40});
    ASSERT_TRUE(m.done);
    ASSERT_EQ(m.pairs[0].size(), kUpdates);
    EXPECT_EQ(m.seeds[1], m.seeds[0]);
    EXPECT_EQ(m.seeds[2], m.seeds[0]);
    // The spectator saved the whole match; it watched all but the last
    // fifteen frames of it live.
    ASSERT_EQ(m.saved.size(), 2 * kUpdates);
    const Pairs replay = PairsOf(m.saved);
    ASSERT_GE(m.pairs[2].size(), kUpdates - 15);
    EXPECT_TRUE(std::equal(m.pairs[2].begin(), m.pairs[2].end(), m.pairs[0].begin()));

    fixtures::TempDir dir;
    ASSERT_TRUE(fixtures::WriteSampleGame(dir.Path()));
    const Pairs* streams[3] = {&m.pairs[0], &m.pairs[1], &replay};
    const char* names[3] = {"host", "client", "spectator"};
    std::vector<std::string> hashes[3];
    for (int i = 0; i < 3; ++i) {
        const std::string script = dir.File(std::string(names[i]) + ".txt");
        WriteScript(script, *streams[i]);
        const std::string out =
            RunCommand("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" + ToolsDir() +
                       "/battlerun' '" + dir.Path() + "' --seed " + std::to_string(m.seeds[0]) +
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
