// The earlier game's moves on its sample data, each started from a stand
// through the runner's action mode: the ones that once never ended (their
// rules read a frame, a sequence or an object the sample pattern lacked, so
// they started over or hung, or their rule waited for what an idle opponent
// never gives) come back to rest at every card level, at both distances,
// held or not, with their objects within the bound.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/apps/ToolRun.h"
#include "tests/fixtures/Fixtures.h"

namespace dornaactiontest {
namespace {

class DornaActionRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new fixtures::TempDir;
        ASSERT_TRUE(fixtures::WriteEarlierSampleGame(dir_->Path()));
    }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }
    // The runner's "action:" lines for one action of a fighter.
    static std::vector<std::string> Cases(const std::string& fighter, const std::string& actions,
                                          const std::string& levels) {
        const std::string args = "'" + dir_->File("dorna") + "' --p1 " + fighter +
                                 " --p2 bexla --action " + actions + " --card-level " + levels +
                                 " --distance both --hold 0,60";
        const toolrun::Output o = toolrun::Run("dornarun", args, dir_->File("dornarun.err"));
        EXPECT_EQ(o.status, 0) << args << "\n" << o.err;
        std::vector<std::string> cases;
        for (const std::string& line : toolrun::Lines(o.out))
            if (line.rfind("action: ", 0) == 0) cases.push_back(line);
        return cases;
    }
    static fixtures::TempDir* dir_;
};
fixtures::TempDir* DornaActionRun::dir_ = nullptr;

struct Row {
    const char* fighter;
    int action;
    const char* levels;  // the card levels its rules read
    const char* was;     // what it did before
};

// clang-format off
const Row kRows[] = {
    {"ambrel", 221, "0,4", "one sequence: the high jump waited for its launch for ever"},
    {"bexla", 616, "0,4", "eight sequences: landing into the ninth started the card over"},
    {"bexla", 711, "0,4", "two frames: the fall's frame 3 never came, it hovered for ever"},
    {"vashel", 609, "0,4", "three sequences: leaving the hold started the card over"},
    {"tovik", 605, "0", "the opponent pinned at the wall kept it off the wall: it ran on the spot"},
};
// clang-format on

TEST_F(DornaActionRun, MovesThatOnceNeverEndedComeToRest) {
    for (const Row& row : kRows) {
        const std::vector<std::string> cases =
            Cases(row.fighter, std::to_string(row.action), row.levels);
        // Each level, two distances, held and not.
        const size_t levels = std::string(row.levels).find(',') == std::string::npos ? 1 : 2;
        EXPECT_EQ(cases.size(), 4 * levels) << row.fighter << " " << row.action;
        for (const std::string& c : cases) {
            const bool ended = c.find(" ended ") != std::string::npos &&
                               c.find(" not ended ") == std::string::npos;
            EXPECT_TRUE(ended) << c << " (" << row.was << ")";
            EXPECT_EQ(c.find(" over"), std::string::npos) << c;
        }
    }
}

// The hover card's eye and its waves take the sequences the rules select:
// without them every one ends where it would spawn, and the card shows none.
TEST_F(DornaActionRun, BexlasHoverCardShowsItsEyeAndWaves) {
    for (const std::string& c : Cases("bexla", "616", "0")) {
        int objects = -1;
        const size_t at = c.find(" objects ");
        ASSERT_NE(at, std::string::npos) << c;
        objects = std::stoi(c.substr(at + 9));
        // The eye, the ring at the landing and four waves of eight.
        EXPECT_GE(objects, 9) << c;
    }
}

// Ids that dorna's sample pattern takes from the later game's shapes but no
// earlier rule starts or updates: the framework plays them out into the
// stand, which a held sequence never let happen.
TEST_F(DornaActionRun, IdsNoRulePlaysPlayOutIntoTheStand) {
    const std::pair<const char*, const char*> rows[] = {
        {"ambrel", "530,531"},        {"feldra", "550,551,562,567"},
        {"lisket", "570,571"},        {"morvel", "514,543,570,571,572,573"},
        {"pirra", "531,533,562,563"}, {"tovik", "511"},
        {"tulva", "530,550,551"},
    };
    for (const auto& [fighter, ids] : rows) {
        const std::vector<std::string> cases = Cases(fighter, ids, "0");
        EXPECT_FALSE(cases.empty()) << fighter;
        for (const std::string& c : cases) EXPECT_EQ(c.find(" not ended "), std::string::npos) << c;
    }
}

}  // namespace
}  // namespace dornaactiontest
