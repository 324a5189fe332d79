// Elvask under computer control (the shared routine B), against Bexla and
// against itself: the same seed gives the same per-update hashes in this
// process and in two fresh ones, another seed differs, and seeded matches at
// every difficulty end with a winner or a draw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/apps/ComputerRun.h"

namespace {

struct Pairing {
    const char* p1;
    const char* p2;
};

class ElvaskComputerRun : public computerrun::Fixture<::testing::TestWithParam<Pairing>> {};

TEST_P(ElvaskComputerRun, SameSeedSameHashesInFreshProcesses) {
    const Pairing pair = GetParam();
    const battlerun::Options o = Computers(pair.p1, pair.p2, 13, 3000, 3);
    const battlerun::Result a = battlerun::Run(o);
    ASSERT_EQ(a.hashes.size(), 3000u);
    battlerun::Options other = o;
    other.seed = 14;
    EXPECT_NE(statehash::FirstDifference(a.hashes, battlerun::Run(other).hashes), -1)
        << "another seed plays another match";

    const std::string args = "'" + dir_->Path() + "' --seed 13 --updates 3000 --level 3 --p1 " +
                             pair.p1 + " --p2 " + pair.p2 + " --computer both --hashes";
    for (int process = 0; process < 2; ++process) {
        const std::vector<std::string> lines = computerrun::BattlerunLines(args);
        ASSERT_GE(lines.size(), 3000u);
        for (size_t u = 0; u < 3000; ++u)
            ASSERT_EQ(lines[u], computerrun::HashLine(u, a.hashes[u]))
                << "process " << process << " update " << u;
    }
}

TEST_P(ElvaskComputerRun, SeededMatchesEndWithAWinnerOrADraw) {
    const Pairing pair = GetParam();
    constexpr uint32_t kBound = 100000;
    for (uint32_t seed = 1; seed <= computerrun::SweepSeeds(); ++seed) {
        battlerun::Options o =
            Computers(pair.p1, pair.p2, seed, kBound, static_cast<int32_t>(seed % 4));
        o.hashes = false;
        const battlerun::Result r = battlerun::Run(o);
        EXPECT_LT(r.updates, kBound) << "seed " << seed;
        EXPECT_TRUE(r.rounds[0] == 2 || r.rounds[1] == 2 || r.rounds[0] == r.rounds[1])
            << "seed " << seed << " rounds " << r.rounds[0] << " " << r.rounds[1];
    }
}

INSTANTIATE_TEST_SUITE_P(Pairs, ElvaskComputerRun,
                         ::testing::Values(Pairing{"elvask", "bexla"}, Pairing{"elvask", "elvask"}),
                         [](const ::testing::TestParamInfo<Pairing>& info) {
                             return std::string(info.param.p1) + "_" + info.param.p2;
                         });

}  // namespace
