// Two Bexlas under computer control through the whole battle: the same seed
// gives the same per-update hashes in one process and in a fresh one, the
// computer's input moves the battle, and seeded matches run to their end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/apps/ComputerRun.h"

namespace {

using computerrun::BattlerunLines;

class BexlaComputerRun : public computerrun::Fixture<::testing::Test> {
protected:
    static battlerun::Options Computers(uint32_t seed, uint32_t updates, int32_t level = 0) {
        return Fixture::Computers("bexla", "bexla", seed, updates, level);
    }
};

TEST_F(BexlaComputerRun, SameSeedSameHashesHereAndInAFreshProcess) {
    const battlerun::Options o = Computers(11, 3000);
    const battlerun::Result a = battlerun::Run(o);
    const battlerun::Result b = battlerun::Run(o);
    ASSERT_EQ(a.hashes.size(), 3000u);
    EXPECT_EQ(statehash::FirstDifference(a.hashes, b.hashes), -1);

    const std::vector<std::string> lines =
        BattlerunLines("'" + dir_->Path() +
                       "' --seed 11 --updates 3000 --p1 bexla --p2 bexla --computer both --hashes");
    const std::vector<std::string> again =
        BattlerunLines("'" + dir_->Path() +
                       "' --seed 11 --updates 3000 --p1 bexla --p2 bexla --computer both --hashes");
    ASSERT_GE(lines.size(), 3000u);
    ASSERT_GE(again.size(), 3000u);
    for (size_t u = 0; u < 3000; ++u) {
        const std::string expected = computerrun::HashLine(u, a.hashes[u]);
        ASSERT_EQ(lines[u], expected) << "update " << u;
        ASSERT_EQ(again[u], expected) << "update " << u;
    }
}

// The names of the fields that differ between two records, the random
// generator's state left out.
std::vector<std::string> Changed(const std::vector<statehash::Field>& a,
                                 const std::vector<statehash::Field>& b) {
    std::vector<std::string> names;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i].value != b[i].value && a[i].name.rfind("random", 0) != 0)
            names.push_back(a[i].name);
    return names;
}

// Without the computer both Bexlas stand still; with it they move (walks,
// jumps and dashes need no decision), and another seed or another difficulty
// moves them otherwise.
TEST_F(BexlaComputerRun, TheComputersInputMovesTheFighters) {
    battlerun::Options o = Computers(5, 600, 3);
    o.fieldRecords = true;
    const battlerun::Result driven = battlerun::Run(o);
    EXPECT_EQ(g_cpuLevel, 3) << "the match runs at the difficulty asked for";
    o.computer[0] = o.computer[1] = false;
    const battlerun::Result idle = battlerun::Run(o);
    o.computer[0] = o.computer[1] = true;
    o.seed = 6;
    const battlerun::Result other = battlerun::Run(o);
    o.seed = 5;
    o.level = 0;
    const battlerun::Result easy = battlerun::Run(o);
    ASSERT_EQ(driven.fields.size(), 600u);
    ASSERT_EQ(idle.fields.size(), 600u);
    ASSERT_EQ(other.fields.size(), 600u);
    ASSERT_EQ(easy.fields.size(), 600u);
    const std::vector<std::string> moved = Changed(driven.fields[599], idle.fields[599]);
    // Each fighter's x (the sixth value of its record) is among them.
    for (const char* x : {"fighter0#5", "fighter1#5"})
        EXPECT_NE(std::find(moved.begin(), moved.end(), x), moved.end()) << x;
    EXPECT_FALSE(Changed(driven.fields[599], other.fields[599]).empty());
    EXPECT_FALSE(Changed(driven.fields[599], easy.fields[599]).empty());
}

// Each side plays its fighter's default deck (the cards change the match),
// and --no-decks plays the same match without cards in both entry points.
TEST_F(BexlaComputerRun, EachFighterPlaysItsDefaultDeckUnlessAskedNot) {
    battlerun::Options o = Computers(5, 3000, 3);
    const battlerun::Result withCards = battlerun::Run(o);
    o.decks = false;
    const battlerun::Result without = battlerun::Run(o);
    ASSERT_EQ(withCards.hashes.size(), 3000u);
    ASSERT_EQ(without.hashes.size(), 3000u);
    EXPECT_NE(statehash::FirstDifference(withCards.hashes, without.hashes), -1);
    const std::vector<std::string> lines = BattlerunLines(
        "'" + dir_->Path() +
        "' --seed 5 --updates 3000 --p1 bexla --p2 bexla --computer both --level 3 --no-decks "
        "--hashes");
    ASSERT_GE(lines.size(), 3000u);
    EXPECT_EQ(lines[2999], computerrun::HashLine(2999, without.hashes[2999]));
}

// Twenty seeded computer-against-computer runs at each difficulty in turn
// (run under the sanitizers by the debug preset, there one at each).
TEST_F(BexlaComputerRun, TwentySeededRunsAtEveryDifficulty) {
    for (uint32_t seed = 1; seed <= computerrun::SweepSeeds(); ++seed) {
        battlerun::Options o = Computers(seed, 3000, static_cast<int32_t>(seed % 4));
        o.hashes = false;
        const battlerun::Result r = battlerun::Run(o);
        EXPECT_GT(r.updates, 0u) << "seed " << seed;
        EXPECT_LE(r.updates, 3000u) << "seed " << seed;
    }
}

// A whole match under computer control ends with a winner or a draw, at
// every difficulty. At difficulty 0 most presses are dropped, so those
// matches run longest (a few tens of thousands of updates on the sample data).
TEST_F(BexlaComputerRun, SeededMatchesEndWithAWinnerOrADraw) {
    constexpr uint32_t kBound = 100000;
    for (uint32_t seed = 1; seed <= computerrun::SweepSeeds(); ++seed) {
        battlerun::Options o = Computers(seed, kBound, static_cast<int32_t>(seed % 4));
        o.hashes = false;
        const battlerun::Result r = battlerun::Run(o);
        EXPECT_LT(r.updates, kBound) << "seed " << seed;
        EXPECT_TRUE(r.rounds[0] == 2 || r.rounds[1] == 2 || r.rounds[0] == r.rounds[1])
            << "seed " << seed << " rounds " << r.rounds[0] << " " << r.rounds[1];
    }
}

}  // namespace
