// Tulva under computer control (the shared routine A) against Bexla and in
// the mirror match: per-update hashes repeat in two fresh battlerun
// processes, another seed plays another match, and seeded matches at every
// difficulty end with a winner or a draw.
#include <gtest/gtest.h>

#include "tests/apps/ComputerRun.h"

namespace {

class TulvaComputerRun : public computerrun::Fixture<::testing::Test> {};

TEST_F(TulvaComputerRun, HashesRepeatInFreshProcessesAndDifferForAnotherSeed) {
    ExpectHashesRepeat({{"tulva", "bexla"}, {"tulva", "tulva"}}, 31, 3000, 2);
}

TEST_F(TulvaComputerRun, SeededMatchesAcrossDifficultiesEnd) {
    ExpectSeededMatchesEnd({{"tulva", "bexla"}, {"tulva", "tulva"}});
}

}  // namespace
