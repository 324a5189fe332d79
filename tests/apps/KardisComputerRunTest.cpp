// Kardis under computer control (the shared routine B) against Bexla and in
// the mirror match: per-update hashes repeat in two fresh battlerun
// processes, another seed plays another match, and seeded matches at every
// difficulty end with a winner or a draw.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/apps/ComputerRun.h"

namespace {

class KardisComputerRun : public computerrun::Fixture<::testing::Test> {};

const std::pair<const char*, const char*> kPairs[] = {{"kardis", "bexla"}, {"kardis", "kardis"}};

TEST_F(KardisComputerRun, HashesRepeatInFreshProcessesAndDifferForAnotherSeed) {
    constexpr size_t kUpdates = 3000;
    for (const auto& [p1, p2] : kPairs) {
        const battlerun::Result here = battlerun::Run(Computers(p1, p2, 21, kUpdates, 2));
        ASSERT_EQ(here.hashes.size(), kUpdates) << p1 << " vs " << p2;
        const battlerun::Result other = battlerun::Run(Computers(p1, p2, 22, kUpdates, 2));
        EXPECT_NE(statehash::FirstDifference(here.hashes, other.hashes), -1)
            << p1 << " vs " << p2 << ": another seed plays another match";
        const std::string args = "'" + dir_->Path() + "' --seed 21 --updates 3000 --level 2 --p1 " +
                                 p1 + " --p2 " + p2 + " --computer both --hashes";
        for (int process = 0; process < 2; ++process) {
            const std::vector<std::string> lines = computerrun::BattlerunLines(args);
            ASSERT_GE(lines.size(), kUpdates) << p1 << " vs " << p2;
            for (size_t u = 0; u < kUpdates; ++u)
                ASSERT_EQ(lines[u], computerrun::HashLine(u, here.hashes[u]))
                    << p1 << " vs " << p2 << " process " << process << " update " << u;
        }
    }
}

TEST_F(KardisComputerRun, SeededMatchesAcrossDifficultiesEnd) {
    constexpr uint32_t kBound = 100000;
    for (const auto& [p1, p2] : kPairs) {
        for (uint32_t seed = 1; seed <= computerrun::SweepSeeds(); ++seed) {
            battlerun::Options o = Computers(p1, p2, seed, kBound, static_cast<int32_t>(seed % 4));
            o.hashes = false;
            const battlerun::Result r = battlerun::Run(o);
            EXPECT_LT(r.updates, kBound) << p1 << " vs " << p2 << " seed " << seed;
            EXPECT_TRUE(r.rounds[0] == 2 || r.rounds[1] == 2 || r.rounds[0] == r.rounds[1])
                << p1 << " vs " << p2 << " seed " << seed << " rounds " << r.rounds[0] << " "
                << r.rounds[1];
        }
    }
}

}  // namespace
