// Pirra under computer control against Bexla and in the mirror match:
// per-update hashes repeat in two fresh battlerun processes, another seed
// plays another match, and seeded matches at every difficulty end with a
// winner or a draw.
#include <gtest/gtest.h>

#include "tests/apps/ComputerRun.h"

namespace {

class PirraComputerRun : public computerrun::Fixture<::testing::Test> {};

TEST_F(PirraComputerRun, HashesRepeatInFreshProcessesAndDifferForAnotherSeed) {
    ExpectHashesRepeat({{"pirra", "bexla"}, {"pirra", "pirra"}}, 31, 3000, 2);
}

TEST_F(PirraComputerRun, SeededMatchesAcrossDifficultiesEnd) {
    ExpectSeededMatchesEnd({{"pirra", "bexla"}, {"pirra", "pirra"}});
}

}  // namespace
