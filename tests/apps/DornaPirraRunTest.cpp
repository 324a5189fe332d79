// dorna's Pirra through the runner on the sample data: the second stage of
// her story, in which she is the card-driven opponent, ends at every level
// with player 1 standing still. Her phases never end without the player's
// hits, so the stage ends with the player's last life: at level 3 the first
// phase is the barrage, which she has to start over each time it ends.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/apps/ToolRun.h"
#include "tests/fixtures/Fixtures.h"

namespace {

class DornaPirraRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new fixtures::TempDir;
        ASSERT_TRUE(fixtures::WriteEarlierSampleGame(dir_->Path()));
    }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }
    static std::vector<std::string> Story(int stage, int level, uint32_t updates) {
        return toolrun::Lines(
            toolrun::Run("dornarun", "'" + dir_->File("dorna") + "' --seed 3 --updates " +
                                         std::to_string(updates) + " --level " +
                                         std::to_string(level) + " --p1 pirra --story " +
                                         std::to_string(stage))
                .out);
    }
    static inline fixtures::TempDir* dir_ = nullptr;
};

TEST_F(DornaPirraRun, HerStageEndsAtEveryLevelWithThePlayerStandingStill) {
    // The barrage seldom reaches a player in the corner: the last life goes
    // after about 300,000 updates at level 3.
    constexpr uint32_t kBound = 1000000;
    for (int level = 0; level <= 3; ++level) {
        SCOPED_TRACE(level);
        const std::vector<std::string> lines = Story(2, level, kBound);
        ASSERT_EQ(lines.size(), 2u);
        int lives = -1, won = -1;
        unsigned updates = 0;
        ASSERT_EQ(std::sscanf(lines[0].c_str(), "result: rounds %d %d updates %u", &lives, &won,
                              &updates),
                  3)
            << lines[0];
        EXPECT_LT(updates, kBound) << "the stage ended";
        EXPECT_EQ(lives, 0) << "with the player's last life";
        char opponent[32] = {};
        ASSERT_EQ(std::sscanf(lines[1].c_str(), "story: stage 2 opponent %31s", opponent), 1)
            << lines[1];
        EXPECT_STREQ(opponent, "pirra");
    }
}

}  // namespace
