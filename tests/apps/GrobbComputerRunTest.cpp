// Grobb under its own computer control, which only recovers from hits,
// against Bexla and in the mirror match with both default decks: per-update
// hashes repeat in two fresh battlerun processes and another seed plays
// another match; against Bexla the seeded matches at the difficulties where
// a computer fighter does not guard every hit end with a winner.
#include <gtest/gtest.h>

#include "fighters/grobb/Grobb.h"
#include "tests/apps/ComputerRun.h"

namespace {

class GrobbComputerRun : public computerrun::Fixture<::testing::Test> {};

TEST_F(GrobbComputerRun, FreshProcessesRepeatTheHashesAndAnotherSeedDiffers) {
    ExpectHashesRepeat({{"grobb", "bexla"}, {"grobb", "grobb"}}, 5, 3000, 3);
}

// At difficulties 2 and 3 a computer fighter guards every hit it can, and
// chip damage leaves 1 health: a boss that never attacks then waits for an
// unguardable hit, which Bexla's computer may never throw.
TEST_F(GrobbComputerRun, SeededMatchesAtDifficulties0And1EndWithAWinner) {
    constexpr uint32_t kBound = 100000;
    for (uint32_t seed = 1; seed <= computerrun::SweepSeeds(); ++seed) {
        const int32_t level = static_cast<int32_t>(seed % 2);
        battlerun::Options o = Computers("grobb", "bexla", seed, kBound, level);
        o.hashes = false;
        const battlerun::Result r = battlerun::Run(o);
        EXPECT_LT(r.updates, kBound) << "seed " << seed;
        EXPECT_EQ(r.rounds[1], 2) << "seed " << seed;
    }
}

}  // namespace

namespace {

class GrobbStoryRun : public computerrun::Fixture<::testing::Test> {};

// The story battle on the final cards with a player who stands still: the
// timer runs out into the finishing blow, which knocks the player out once
// per life (each after the player is up again) until the match is lost.
TEST_F(GrobbStoryRun, TheFinalPhaseTimerTakesEveryLifeAndEndsTheMatch) {
    constexpr uint32_t kBound = 20000;
    battlerun::Options o = Computers("jandra", "grobb", 5, kBound, 1);
    o.computer[0] = false;
    o.hashes = false;
    o.storyCards = {16};
    int32_t knockOuts = 0, lastHealth = 1, seconds = 99;
    bool lost = false;
    o.observe = [&](const CBattleManagerBase& b, uint32_t) {
        const Character* p = b.fighters[0];
        if (p->health == 0 && lastHealth > 0) ++knockOuts;
        lastHealth = p->health;
        seconds = static_cast<const Grobb*>(b.fighters[1])->displayCounter;
        lost = p->lost != 0;
    };
    const battlerun::Result r = battlerun::Run(o);
    EXPECT_LT(r.updates, kBound);
    EXPECT_LT(seconds, 1);
    EXPECT_TRUE(lost);
    // Three lives in reserve, then the last knock-out.
    EXPECT_EQ(knockOuts, 4);
}

// A knock-out ends a card phase with the boss at no health, which it keeps
// while it gets up; the declaration of the final phase, which restores it,
// cannot be hit, so the final phase is always fought.
TEST_F(GrobbStoryRun, TheFinalPhaseFollowsAKnockedOutCardPhase) {
    constexpr uint32_t kBound = 40000;
    for (uint32_t seed : {5u, 6u, 7u}) {
        battlerun::Options o = Computers("jandra", "grobb", seed, kBound, 1);
        o.hashes = false;
        o.storyCards = {0, 16};
        bool finalPhase = false;
        o.observe = [&](const CBattleManagerBase& b, uint32_t) {
            if (b.fighters[1]->actionId == 750) finalPhase = true;
        };
        battlerun::Run(o);
        EXPECT_TRUE(finalPhase) << "seed " << seed;
    }
}

}  // namespace
