// Kardis under computer control (the shared routine B) against Bexla and in
// the mirror match, with their sample decks: per-update hashes repeat in two
// fresh battlerun processes, another seed plays another match, and seeded
// matches at every difficulty end with a winner or a draw.
#include <gtest/gtest.h>

#include "tests/apps/ComputerRun.h"

namespace {

class KardisComputerRun : public computerrun::Fixture<::testing::Test> {};

TEST_F(KardisComputerRun, HashesRepeatInFreshProcessesAndDifferForAnotherSeed) {
    ExpectHashesRepeat({{"kardis", "bexla"}, {"kardis", "kardis"}}, 21, 3000, 2);
}

TEST_F(KardisComputerRun, SeededMatchesAcrossDifficultiesEnd) {
    ExpectSeededMatchesEnd({{"kardis", "bexla"}, {"kardis", "kardis"}});
}

// The computer plays only spell cards from the front of its hand, so with
// the sample deck in play its spell actions must come up within a few seeded
// matches, against Bexla and in the mirror match.
TEST_F(KardisComputerRun, TheComputerPlaysSpellCardsFromTheSampleDeck) {
    for (const char* opponent : {"bexla", "kardis"}) {
        int32_t spell = 0;
        for (uint32_t seed = 1; seed <= 12 && spell == 0; ++seed) {
            battlerun::Options o = Computers("kardis", opponent, seed, 12000, 3);
            o.observe = [&spell](const CBattleManagerBase& battle, uint32_t) {
                for (const Character* k : battle.fighters)
                    if (k && k->characterId == 18 && k->actionId >= 600 && k->actionId <= 689)
                        spell = k->actionId;
            };
            battlerun::Run(o);
        }
        EXPECT_NE(spell, 0) << "no spell card action started against " << opponent;
    }
}

}  // namespace
