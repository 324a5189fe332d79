// The earlier game's Bexla against Bexla with both under computer control,
// through the runner on the sample data: per-update hashes repeat in two
// fresh processes and another seed plays another match; seeded matches at
// every difficulty end with a winner or a draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "tests/apps/ComputerRun.h"
#include "tests/apps/ToolRun.h"
#include "tests/fixtures/Fixtures.h"

namespace {

std::vector<std::string> DornarunLines(const std::string& args) {
    return toolrun::Lines(toolrun::Run("dornarun", args).out);
}

class DornaComputerRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new fixtures::TempDir;
        ASSERT_TRUE(fixtures::WriteEarlierSampleGame(dir_->Path()));
    }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }
    static std::vector<std::string> Run(uint32_t seed, uint32_t updates, int level, bool hashes) {
        return DornarunLines("'" + dir_->File("dorna") + "' --seed " + std::to_string(seed) +
                             " --updates " + std::to_string(updates) + " --level " +
                             std::to_string(level) + " --p1 bexla --p2 bexla --computer both" +
                             (hashes ? " --hashes" : ""));
    }
    static inline fixtures::TempDir* dir_ = nullptr;
};

TEST_F(DornaComputerRun, HashesRepeatInFreshProcessesAndDifferForAnotherSeed) {
    constexpr uint32_t kUpdates = 3000;
    const std::vector<std::string> a = Run(31, kUpdates, 2, true);
    const std::vector<std::string> b = Run(31, kUpdates, 2, true);
    const std::vector<std::string> c = Run(32, kUpdates, 2, true);
    ASSERT_GE(a.size(), 1000u) << "the match ran at least through its intro and into the fight";
    ASSERT_EQ(b.size(), a.size());
    // The last line is the result with a timing that may differ.
    for (size_t u = 0; u + 1 < a.size(); ++u) ASSERT_EQ(a[u], b[u]) << "update " << u;
    bool differs = false;
    for (size_t u = 0; u + 1 < std::min(a.size(), c.size()); ++u) differs = differs || a[u] != c[u];
    EXPECT_TRUE(differs) << "another seed plays another match";
}

TEST_F(DornaComputerRun, SeededMatchesAcrossDifficultiesEnd) {
    constexpr uint32_t kBound = 100000;
    std::vector<std::pair<uint32_t, int>> matches;
    for (uint32_t seed = 1; seed <= computerrun::SweepSeeds(); ++seed)
        matches.emplace_back(seed, static_cast<int>(seed % 4));
    // Matches in which a Bexla hanging after an air B started the air down A:
    // it must end and let her fall rather than replay its sequences in the air.
    matches.insert(matches.end(), {{16, 2}, {36, 1}});
    for (const auto& [seed, level] : matches) {
        const std::vector<std::string> lines = Run(seed, kBound, level, false);
        ASSERT_FALSE(lines.empty()) << "seed " << seed;
        int p1 = -1, p2 = -1;
        unsigned updates = 0;
        ASSERT_EQ(std::sscanf(lines.back().c_str(), "result: rounds %d %d updates %u", &p1, &p2,
                              &updates),
                  3)
            << lines.back();
        EXPECT_LT(updates, kBound) << "seed " << seed << " level " << level;
        EXPECT_TRUE(p1 == 2 || p2 == 2 || p1 == p2)
            << "seed " << seed << " level " << level << " rounds " << p1 << " " << p2;
    }
}

}  // namespace
