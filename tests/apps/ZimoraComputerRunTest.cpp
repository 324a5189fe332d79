// Zimora under computer control (the shared routine A), against Bexla and in
// the mirror match with both default decks: per-update hashes repeat in two
// fresh battlerun processes, another seed plays another match, and seeded
// matches at every difficulty end with a winner or a draw.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/apps/ComputerRun.h"

namespace {

class ZimoraComputerRun : public computerrun::Fixture<::testing::Test> {};

const std::pair<const char*, const char*> kZimoraPairs[] = {{"zimora", "bexla"},
                                                            {"zimora", "zimora"}};

// The seeds are ones whose first 3000 updates include a spell card of hers
// (605 against Bexla, 600 in the mirror match) on the sample deck.
TEST_F(ZimoraComputerRun, FreshProcessesRepeatTheHashesAndAnotherSeedDiffers) {
    constexpr size_t kUpdates = 3000;
    const uint32_t kSeeds[] = {2, 33};
    for (size_t pair = 0; pair < 2; ++pair) {
        const auto& [p1, p2] = kZimoraPairs[pair];
        const uint32_t seed = kSeeds[pair];
        SCOPED_TRACE(std::string(p1) + " vs " + p2);
        const battlerun::Result here = battlerun::Run(Computers(p1, p2, seed, kUpdates, 3));
        ASSERT_EQ(here.hashes.size(), kUpdates);
        const battlerun::Result other = battlerun::Run(Computers(p1, p2, seed + 1, kUpdates, 3));
        EXPECT_NE(statehash::FirstDifference(here.hashes, other.hashes), -1);
        const std::string args = "'" + dir_->Path() + "' --seed " + std::to_string(seed) +
                                 " --updates 3000 --level 3 --p1 " + p1 + " --p2 " + p2 +
                                 " --computer both --hashes";
        for (int process = 0; process < 2; ++process) {
            const std::vector<std::string> lines = computerrun::BattlerunLines(args);
            ASSERT_GE(lines.size(), kUpdates);
            for (size_t u = 0; u < kUpdates; ++u)
                ASSERT_EQ(lines[u], computerrun::HashLine(u, here.hashes[u]))
                    << "process " << process << " update " << u;
        }
    }
}

TEST_F(ZimoraComputerRun, SeededMatchesAtEveryDifficultyEnd) {
    constexpr uint32_t kBound = 100000;
    for (const auto& [p1, p2] : kZimoraPairs) {
        for (uint32_t seed = 1; seed <= computerrun::SweepSeeds(); ++seed) {
            battlerun::Options o = Computers(p1, p2, seed, kBound, static_cast<int32_t>(seed % 4));
            o.hashes = false;
            const battlerun::Result r = battlerun::Run(o);
            EXPECT_LT(r.updates, kBound) << p1 << " vs " << p2 << " seed " << seed;
            EXPECT_TRUE(r.rounds[0] == 2 || r.rounds[1] == 2 || r.rounds[0] == r.rounds[1])
                << p1 << " vs " << p2 << " seed " << seed;
        }
    }
}

}  // namespace
