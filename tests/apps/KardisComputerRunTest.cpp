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

}  // namespace
