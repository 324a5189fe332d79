// Ambrel playing her sample deck by hand: player 1 presses B, C, A, a step
// forward and the card button in turn (the computer seldom uses cards), so
// her skill and spell cards run against the computer's Bexla; the per-update
// hashes repeat in two fresh battlerun processes, and another seed plays
// another match.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/apps/ComputerRun.h"

namespace {

class AmbrelCardRun : public computerrun::Fixture<::testing::Test> {};

// Each press held 3 updates, one every 12.
std::string CardScript(uint32_t updates) {
    static constexpr uint32_t kPresses[] = {0x20, 0x40, 0x10, 0x200, 0x28, 0x40, 0x200};
    std::ostringstream s;
    uint32_t i = 0;
    for (uint32_t u = 10; u < updates; u += 12, ++i)
        s << u << " 0x" << std::hex << kPresses[i % 7] << std::dec << " 0\n" << u + 3 << " 0 0\n";
    return s.str();
}

TEST_F(AmbrelCardRun, HandPlayedCardsRepeatInFreshProcesses) {
    constexpr uint32_t kUpdates = 20000;
    // At seed 7 this script plays the spell cards 200, 202 and 204.
    constexpr uint32_t kSeed = 7;
    const std::string script = CardScript(kUpdates);
    const std::string path = dir_->Path() + "/cards.txt";
    std::ofstream(path) << script;

    battlerun::Options o = Computers("ambrel", "bexla", kSeed, kUpdates);
    o.computer[0] = false;
    std::istringstream in(script);
    std::string error;
    ASSERT_TRUE(battlerun::ParseInputScript(in, &o.inputs, &error)) << error;
    const battlerun::Result here = battlerun::Run(o);
    // The match may end before the bound; its updates are compared.
    const size_t n = here.hashes.size();
    ASSERT_GT(n, 5000u);
    o.seed = kSeed + 1;
    const battlerun::Result other = battlerun::Run(o);
    EXPECT_NE(statehash::FirstDifference(here.hashes, other.hashes), -1);

    const std::string args = "'" + dir_->Path() + "' --seed " + std::to_string(kSeed) +
                             " --updates " + std::to_string(kUpdates) +
                             " --p1 ambrel --p2 bexla --computer 2 --inputs '" + path +
                             "' --hashes";
    for (int process = 0; process < 2; ++process) {
        const std::vector<std::string> lines = computerrun::BattlerunLines(args);
        ASSERT_GE(lines.size(), n);
        for (size_t u = 0; u < n; ++u)
            ASSERT_EQ(lines[u], computerrun::HashLine(u, here.hashes[u]))
                << "process " << process << " update " << u;
    }
}

}  // namespace
