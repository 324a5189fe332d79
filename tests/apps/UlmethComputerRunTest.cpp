// Ulmeth under computer control (the shared routine B) against Bexla and in
// the mirror match: per-update hashes repeat in two fresh battlerun
// processes, another seed plays another match, and seeded matches at every
// difficulty end with a winner or a draw.
#include <gtest/gtest.h>

#include "tests/apps/ComputerRun.h"

namespace {

class UlmethComputerRun : public computerrun::Fixture<::testing::Test> {};

TEST_F(UlmethComputerRun, HashesRepeatInFreshProcessesAndDifferForAnotherSeed) {
    ExpectHashesRepeat({{"ulmeth", "bexla"}, {"ulmeth", "ulmeth"}}, 21, 3000, 2);
}

TEST_F(UlmethComputerRun, SeededMatchesAcrossDifficultiesEnd) {
    ExpectSeededMatchesEnd({{"ulmeth", "bexla"}, {"ulmeth", "ulmeth"}});
}

}  // namespace
