// The earlier game's Gilvane, Kessin and Tulva under computer control (the shared
// routine A), against Bexla and in the mirror match with both default decks,
// through the runner on the sample data: per-update hashes repeat in two fresh
// processes and another seed plays another match; seeded matches at every
// difficulty end with a winner or a draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "tests/apps/ComputerRun.h"
#include "tests/apps/ToolRun.h"
#include "tests/fixtures/Fixtures.h"

namespace {

class DornaGilvaneRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new fixtures::TempDir;
        ASSERT_TRUE(fixtures::WriteEarlierSampleGame(dir_->Path()));
    }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }
    static std::vector<std::string> Run(const char* p1, const char* p2, uint32_t seed,
                                        uint32_t updates, int level, bool hashes) {
        return toolrun::Lines(toolrun::Run("dornarun", "'" + dir_->File("dorna") + "' --seed " +
                                                           std::to_string(seed) + " --updates " +
                                                           std::to_string(updates) + " --level " +
                                                           std::to_string(level) + " --p1 " + p1 +
                                                           " --p2 " + p2 + " --computer both" +
                                                           (hashes ? " --hashes" : ""))
                                  .out);
    }
    static inline fixtures::TempDir* dir_ = nullptr;
};

// Whole matches, on seeds in which the first fighter plays spell cards from
// the sample deck (Gilvane: 602 and 605 against Bexla, 600, 602 and 605 in
// the mirror match; Kessin: 602 and 605 against Bexla, 600, 601, 602 and
// 605 in the mirror match, so its companion mirrors it).
TEST_F(DornaGilvaneRun, HashesRepeatInFreshProcessesAndDifferForAnotherSeed) {
    constexpr uint32_t kUpdates = 20000;
    struct Match {
        const char* p1;
        const char* p2;
        uint32_t seed;
    };
    const Match kMatches[] = {{"gilvane", "bexla", 7}, {"gilvane", "gilvane", 5},
                              {"kessin", "bexla", 7},  {"kessin", "kessin", 7},
                              {"tulva", "bexla", 7},   {"tulva", "tulva", 7}};
    for (const auto& [p1, p2, seed] : kMatches) {
        SCOPED_TRACE(std::string(p1) + " " + p2);
        const std::vector<std::string> a = Run(p1, p2, seed, kUpdates, 3, true);
        const std::vector<std::string> b = Run(p1, p2, seed, kUpdates, 3, true);
        const std::vector<std::string> c = Run(p1, p2, seed + 1, kUpdates, 3, true);
        ASSERT_GE(a.size(), 1000u) << "the match ran into the fight";
        ASSERT_EQ(b.size(), a.size());
        // The last line is the result with a timing that may differ.
        for (size_t u = 0; u + 1 < a.size(); ++u) ASSERT_EQ(a[u], b[u]) << "update " << u;
        bool differs = false;
        for (size_t u = 0; u + 1 < std::min(a.size(), c.size()); ++u)
            differs = differs || a[u] != c[u];
        EXPECT_TRUE(differs) << "another seed plays another match";
    }
}

TEST_F(DornaGilvaneRun, SeededMatchesAcrossDifficultiesEnd) {
    constexpr uint32_t kBound = 100000;
    const std::pair<const char*, const char*> kPairings[] = {
        {"gilvane", "bexla"}, {"gilvane", "gilvane"}, {"kessin", "bexla"},
        {"kessin", "kessin"}, {"tulva", "bexla"},     {"tulva", "tulva"}};
    for (const auto& [p1, p2] : kPairings) {
        SCOPED_TRACE(p1);
        for (uint32_t seed = 1; seed <= computerrun::SweepSeeds(); ++seed) {
            const int level = static_cast<int>(seed % 4);
            const std::vector<std::string> lines = Run(p1, p2, seed, kBound, level, false);
            ASSERT_FALSE(lines.empty()) << p2 << " seed " << seed;
            int p1Wins = -1, p2Wins = -1;
            unsigned updates = 0;
            ASSERT_EQ(std::sscanf(lines.back().c_str(), "result: rounds %d %d updates %u", &p1Wins,
                                  &p2Wins, &updates),
                      3)
                << lines.back();
            EXPECT_LT(updates, kBound) << p2 << " seed " << seed << " level " << level;
            EXPECT_TRUE(p1Wins == 2 || p2Wins == 2 || p1Wins == p2Wins)
                << p2 << " seed " << seed << " rounds " << p1Wins << " " << p2Wins;
        }
    }
}

}  // namespace
