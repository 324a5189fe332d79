// dorna's Tulva's story through the runner on the sample data: with an idle
// player each stage ends at every difficulty, the opponent having taken all
// the player's lives (stage 1 against Bexla's card-driven barrage, stage 2
// against Tulva's own card-driven control).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/apps/ToolRun.h"
#include "tests/fixtures/Fixtures.h"

namespace {

class DornaTulvaRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new fixtures::TempDir;
        ASSERT_TRUE(fixtures::WriteEarlierSampleGame(dir_->Path()));
    }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }
    static std::string Game() { return "'" + dir_->File("dorna") + "'"; }
    static inline fixtures::TempDir* dir_ = nullptr;
};

// Bexla's barrage in stage 1 reaches a player who stands still seldom: the
// stage takes about 185,000 updates at difficulty 0, 85,000 at 3.
TEST_F(DornaTulvaRun, StoryStagesWithAnIdlePlayerEndWithTheOpponentsWin) {
    constexpr unsigned kBound = 250000;
    const struct {
        int stage;
        const char* opponent;
    } stages[] = {{1, "bexla"}, {2, "tulva"}};
    for (const auto& s : stages)
        for (int level = 0; level < 4; ++level) {
            const std::vector<std::string> lines = toolrun::Lines(
                toolrun::Run("dornarun", Game() + " --seed 5 --updates " + std::to_string(kBound) +
                                             " --p1 tulva --level " + std::to_string(level) +
                                             " --story " + std::to_string(s.stage))
                    .out);
            ASSERT_EQ(lines.size(), 2u) << "stage " << s.stage << " level " << level;
            int lives = -1, opponentWins = -1;
            unsigned updates = 0;
            ASSERT_EQ(std::sscanf(lines[0].c_str(), "result: rounds %d %d updates %u", &lives,
                                  &opponentWins, &updates),
                      3)
                << lines[0];
            EXPECT_LT(updates, kBound) << "stage " << s.stage << " level " << level;
            EXPECT_EQ(lives, 0) << "stage " << s.stage << " level " << level << ": " << lines[0];
            int stage = 0;
            char opponent[32] = {};
            ASSERT_EQ(
                std::sscanf(lines[1].c_str(), "story: stage %d opponent %31s", &stage, opponent), 2)
                << lines[1];
            EXPECT_EQ(stage, s.stage);
            EXPECT_STREQ(opponent, s.opponent);
            EXPECT_NE(lines[1].find("first hit"), std::string::npos) << lines[1];
        }
}

}  // namespace
