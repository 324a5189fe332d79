// dorna's Morvel through the runner on the sample data: computer matches
// against Bexla and against itself (decks in play) repeat in fresh processes
// and another seed plays another match; seeded computer matches across the
// difficulties end; the second stage of its story, played from an input
// script, reaches the finale's stage change and plays back to the same
// hashes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/apps/ComputerRun.h"
#include "tests/apps/ToolRun.h"
#include "tests/fixtures/Fixtures.h"

namespace {

std::vector<std::string> MorvelRunLines(const std::string& args) {
    return toolrun::Lines(toolrun::Run("dornarun", args).out);
}

class DornaMorvelRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new fixtures::TempDir;
        ASSERT_TRUE(fixtures::WriteEarlierSampleGame(dir_->Path()));
    }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }
    static std::string Game() { return "'" + dir_->File("dorna") + "'"; }
    static std::vector<std::string> Versus(const char* p2, uint32_t seed, uint32_t updates,
                                           int level, bool hashes) {
        return MorvelRunLines(Game() + " --seed " + std::to_string(seed) + " --updates " +
                              std::to_string(updates) + " --level " + std::to_string(level) +
                              " --p1 morvel --p2 " + p2 + " --computer both" +
                              (hashes ? " --hashes" : ""));
    }
    static inline fixtures::TempDir* dir_ = nullptr;
};

// Every line but the last (the result, with a timing that may differ).
bool SameHashes(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end() - 1, b.begin());
}

TEST_F(DornaMorvelRun, HashesRepeatInFreshProcessesAndDifferForAnotherSeed) {
    constexpr uint32_t kUpdates = 3000;
    for (const char* p2 : {"bexla", "morvel"}) {
        const std::vector<std::string> a = Versus(p2, 41, kUpdates, 2, true);
        const std::vector<std::string> b = Versus(p2, 41, kUpdates, 2, true);
        const std::vector<std::string> c = Versus(p2, 42, kUpdates, 2, true);
        ASSERT_GE(a.size(), 1000u) << p2;
        EXPECT_TRUE(SameHashes(a, b)) << p2;
        bool differs = false;
        for (size_t u = 0; u + 1 < std::min(a.size(), c.size()); ++u)
            differs = differs || a[u] != c[u];
        EXPECT_TRUE(differs) << p2 << ": another seed plays another match";
    }
}

TEST_F(DornaMorvelRun, SeededMatchesAcrossDifficultiesEnd) {
    constexpr uint32_t kBound = 100000;
    for (uint32_t seed = 1; seed <= computerrun::SweepSeeds(); ++seed) {
        const int level = static_cast<int>(seed % 4);
        const char* p2 = seed % 2 ? "bexla" : "morvel";
        const std::vector<std::string> lines = Versus(p2, seed, kBound, level, false);
        ASSERT_FALSE(lines.empty()) << "seed " << seed;
        int p1 = -1, q = -1;
        unsigned updates = 0;
        ASSERT_EQ(
            std::sscanf(lines.back().c_str(), "result: rounds %d %d updates %u", &p1, &q, &updates),
            3)
            << lines.back();
        EXPECT_LT(updates, kBound) << "seed " << seed << " level " << level << " " << p2;
        EXPECT_TRUE(p1 == 2 || q == 2 || p1 == q)
            << "seed " << seed << " level " << level << " rounds " << p1 << " " << q;
    }
}

// The sample story's second stage at difficulty 0: Morvel's last phase (card
// 16) collapses into the finale, which loads stage 6 mid-battle. Player 1
// walks in pressing A on and off; the same script and seed replay the same
// battle update for update.
TEST_F(DornaMorvelRun, TheFinalePlaysBackToTheSameHashes) {
    std::ostringstream script;
    for (uint32_t u = 0; u < 3000; u += 8)
        script << u << " 0x" << std::hex << (0x8 | ((u / 8) % 2 == 0 ? 0x10 : 0)) << std::dec
               << " 0\n";
    const std::string path = dir_->File("morvel-finale.txt");
    std::ofstream(path) << script.str();
    const std::string args = Game() +
                             " --seed 3 --updates 3000 --p1 morvel --story 2 --level 0 --inputs '" +
                             path + "' --hashes";
    const std::vector<std::string> a = MorvelRunLines(args);
    const std::vector<std::string> b = MorvelRunLines(args);
    ASSERT_GE(a.size(), 2000u);
    int stage = 0, phases = 0, stageId = -1;
    char opponent[32] = {};
    ASSERT_EQ(std::sscanf(a.back().c_str(), "story: stage %d opponent %31s phases %d", &stage,
                          opponent, &phases),
              3)
        << a.back();
    EXPECT_STREQ(opponent, "morvel");
    const size_t at = a.back().find(" stage id ");
    ASSERT_NE(at, std::string::npos) << a.back();
    stageId = std::atoi(a.back().c_str() + at + 10);
    EXPECT_EQ(stageId, 6) << "the finale loads stage 6";
    ASSERT_EQ(a.size(), b.size());
    // The result and story lines carry a timing; the hashes are compared.
    for (size_t u = 0; u + 2 < a.size(); ++u) ASSERT_EQ(a[u], b[u]) << "update " << u;
}

}  // namespace
