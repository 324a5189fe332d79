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

// With the sample decks the computer's Ulmeth plays a spell card (an action
// 600..699) against Bexla at this seed (the computer mirror matches seldom
// reach one), and the hashes repeat in fresh processes past the card.
TEST_F(UlmethComputerRun, SpellCardMatchesRepeatInFreshProcesses) {
    struct Case {
        const char* p2;
        uint32_t seed;
        int32_t level;
    };
    for (const Case& c : {Case{"bexla", 140, 1}}) {
        SCOPED_TRACE(c.p2);
        battlerun::Options o = Computers("ulmeth", c.p2, c.seed, 9000, c.level);
        o.hashes = false;
        int64_t firstCard = -1;
        o.observe = [&](const CBattleManagerBase& m, uint32_t u) {
            const int16_t a = m.fighters[0] ? m.fighters[0]->actionId : 0;
            if (firstCard < 0 && a >= 600 && a < 700) firstCard = u;
        };
        battlerun::Run(o);
        ASSERT_GE(firstCard, 0) << "no spell card in " << o.updates << " updates";
        ExpectHashesRepeat({{"ulmeth", c.p2}}, c.seed, static_cast<size_t>(firstCard) + 200,
                           c.level);
    }
}

TEST_F(UlmethComputerRun, SeededMatchesAcrossDifficultiesEnd) {
    ExpectSeededMatchesEnd({{"ulmeth", "bexla"}, {"ulmeth", "ulmeth"}});
}

}  // namespace
