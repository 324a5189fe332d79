// The story runner over story tables on disk: the stages a table gives at
// each difficulty, tables it refuses whole (with the reason logged), the
// stage values through rounds and continues, and the stage and ending
// scripts it loads.
#include <gtest/gtest.h>
#include <strings.h>

#include <string>
#include <vector>

#include "battle/CharacterSetup.h"
#include "scenario/ScenarioSeam.h"
#include "scenario/ScenarioStoryRunner.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/fixtures/ScopedSeam.h"

namespace {

// The fighter table the tests see: 0 is a real fighter, so an unknown name
// passing as it must be logged.
const char* Name(int32_t id) {
    switch (id) {
        case 0: return "bexla";
        case 3: return "orin";
        case 15: return "elvask";
        default: return "";
    }
}
int32_t IdByName(const char* name) {
    for (int32_t id : {0, 3, 15})
        if (std::string(Name(id)).size() == std::string(name).size() &&
            strcasecmp(Name(id), name) == 0)
            return id;
    return 0;
}
std::vector<std::string> g_progress;

class StoryRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_progress.clear();
        seam_->characterName = Name;
        seam_->characterIdByName = IdByName;
        seam_->setStoryProgress = [](int32_t fighter, int32_t difficulty) {
            g_progress.push_back(std::to_string(fighter) + "@" + std::to_string(difficulty));
        };
    }
    void WriteTable(const std::string& text) {
        fixtures::WriteText(dir_.File("data/csv/elvask/story.csv"), text);
    }
    // Every stage the runner prepares, as "opponent:deck/values".
    static std::string Stages(ScenarioStoryRunner& runner) {
        std::string out;
        for (int32_t s = 0; s < runner.StageTotal(); ++s) {
            PlayerSetup p2;
            p2.character = -1;
            p2.deck = {99};
            runner.PrepareNextMatch(&p2);
            out += (out.empty() ? "" : " ") + std::to_string(p2.character) + ":";
            for (size_t i = 0; i < p2.deck.size(); ++i)
                out += (i ? "," : "") + std::to_string(p2.deck[i]);
            out += "/";
            for (size_t i = 0; i < runner.StageValues().size(); ++i)
                out += (i ? "," : "") + std::to_string(runner.StageValues()[i]);
        }
        return out;
    }

    fixtures::TempDir dir_{true};
    fixtures::ScopedSeam<ScenarioShellSeam> seam_{g_scenarioShellSeam};
};

const char kTwoStages[] =
    "2\n"
    "1,Orin,3\n"
    "100,101,102,103,1\n"
    "200,201,202,203,0\n"
    "65536,65537,65538,65539,12\n"
    "2,bexla,0\n";

struct TableCase {
    const char* what;
    const char* table;  // null: no file
    int32_t difficulty;
    const char* stages;
    const char* logged;  // "" when nothing is
};

TEST_F(StoryRunnerTest, TableGivesStagesByDifficultyOrNoneWithAReason) {
    // clang-format off
    const TableCase cases[] = {
        {"difficulty 0 takes the first card column", kTwoStages, 0, "3:100,200,0/1,0,12 0:/", ""},
        {"difficulty 2 the third; ids cut to 16 bits", kTwoStages, 2, "3:102,202,2/1,0,12 0:/", ""},
        {"difficulty 3 the fourth", kTwoStages, 3, "3:103,203,3/1,0,12 0:/", ""},
        {"a difficulty past 3 uses 3", kTwoStages, 7, "3:103,203,3/1,0,12 0:/", "outside 0 to 3"},
        {"a comment line; spaces around numbers", "# a comment\n1\n0,elvask,1\n 5 ,6,7,8, 9\n", 1, "15:6/9", ""},
        {"comments after the cells", "1 # one stage\n0,elvask,1 # \"the\" rival\n5,6,7,8,9\n", 1, "15:6/9", ""},
        {"no table", nullptr, 0, "", "cannot be read"},
        {"an empty table", "", 0, "", "no stage count"},
        {"a count that is no number", "two\n", 0, "", "no stage count"},
        {"a negative count", "-1\n", 0, "", "outside 0 to 255"},
        {"fewer stages than the count", "2\n0,bexla,0\n", 0, "", "ends before stage 2 of 2"},
        {"fewer card rows than N", "1\n0,bexla,2\n1,2,3,4,5\n", 0, "", "ends inside stage 1"},
        {"a card row one cell short", "1\n0,bexla,1\n1,2,3,4\n", 0, "", "cell 5 is not a number"},
        {"a card cell with trailing text", "1\n0,bexla,1\n1,2x,3,4,5\n", 0, "", "cell 2 is not a number"},
        {"a header without N", "1\n0,bexla\n", 0, "", "no card row count"},
        {"an unknown opponent is fighter 0, the stage kept", "1\n0,nobody,1\n1,2,3,4,5\n", 0, "0:1/5", "\"nobody\" names no fighter; fighter 0"},
        {"so is a missing name", "2\n0,,0\n0,orin,0\n", 0, "0:/ 3:/", "\"\" names no fighter; fighter 0"},
        {"a known name in any case", "1\n0,BEXLA,1\n1,2,3,4,-5\n", 0, "0:1/-5", ""},
    };
    // clang-format on
    for (const TableCase& c : cases) {
        SCOPED_TRACE(c.what);
        fixtures::TempDir fresh(true);
        if (c.table) fixtures::WriteText(fresh.File("data/csv/elvask/story.csv"), c.table);
        ScenarioStoryRunner runner;
        runner.Start(15, nullptr, c.difficulty);
        EXPECT_EQ(Stages(runner), c.stages);
        std::string log;
        for (const std::string& line : runner.log) log += line + "\n";
        if (*c.logged)
            EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        else
            EXPECT_EQ(log, "");
    }
}

// A story that cannot start goes straight back to the title; the player is
// told there why, not only the log.
TEST_F(StoryRunnerTest, AStoryWithoutStagesLeavesANoticeForTheTitle) {
    static std::vector<std::string> notices;
    seam_->showTitleNotice = [](const char* text) { notices.emplace_back(text); };
    const struct {
        const char* table;  // null: no file
        bool told;
    } cases[] = {{nullptr, true}, {"1\n", true}, {"0\n", true}, {kTwoStages, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table ? c.table : "no table");
        notices.clear();
        fixtures::TempDir fresh(true);
        if (c.table) fixtures::WriteText(fresh.File("data/csv/elvask/story.csv"), c.table);
        ScenarioStoryRunner runner;
        runner.Start(15, nullptr, 0);
        if (!c.told) {
            EXPECT_TRUE(notices.empty());
            continue;
        }
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].find("elvask"), 0u) << notices[0];
    }
}

// A refused table leaves the opponent as the setup had it, and the runner
// stays usable: values pop as 0, scripts load.
TEST_F(StoryRunnerTest, NoStagesLeftKeepsTheOpponentAndPopsZero) {
    WriteTable("1\n0,bexla,1\n7,7,7,7,4\n");
    ScenarioStoryRunner runner;
    runner.Start(15, nullptr, 0);
    PlayerSetup p2;
    runner.PrepareNextMatch(&p2);
    EXPECT_EQ(runner.PopStageValue(), 4);
    EXPECT_EQ(runner.PopStageValue(), 0);  // nothing pending
    p2.character = 3;
    p2.deck = {1, 2};
    runner.PrepareNextMatch(&p2);  // no stage left
    EXPECT_EQ(p2.character, 3);
    EXPECT_EQ(p2.deck, (CardDeck{1, 2}));
    EXPECT_NE(runner.log.back().find("no stage left"), std::string::npos);
}

// Rounds take values in order; a continue restores the stage's full list
// however many were taken; the next stage replaces the list.
TEST_F(StoryRunnerTest, StageValuesThroughRoundsAndContinues) {
    WriteTable(kTwoStages);
    ScenarioStoryRunner runner;
    runner.Start(15, nullptr, 1);
    PlayerSetup p2;
    runner.PrepareNextMatch(&p2);
    EXPECT_EQ(runner.PopStageValue(), 1);
    EXPECT_EQ(runner.PopStageValue(), 0);
    runner.RestoreStageValues();  // lost after two rounds, continued
    EXPECT_EQ(runner.PopStageValue(), 1);
    EXPECT_EQ(runner.PopStageValue(), 0);
    EXPECT_EQ(runner.PopStageValue(), 12);
    EXPECT_EQ(runner.PopStageValue(), 0);
    runner.RestoreStageValues();
    EXPECT_EQ(runner.PendingValues().size(), 3u);
    runner.PrepareNextMatch(&p2);  // N = 0: an empty deck and no values
    EXPECT_TRUE(p2.deck.empty());
    EXPECT_TRUE(runner.PendingValues().empty());
    runner.RestoreStageValues();
    EXPECT_EQ(runner.PopStageValue(), 0);
}

// Stage scripts are numbered from 000; a missing one leaves an empty scene
// (not the previous stage's commands); the ending records the cleared story
// once however often it is loaded.
TEST_F(StoryRunnerTest, StageAndEndingScripts) {
    WriteTable(kTwoStages);
    fixtures::WriteText(dir_.File("data/scenario/elvask/000.txt"), "Label:Start\nLabel:First\n");
    fixtures::WriteText(dir_.File("data/scenario/elvask/ed.txt"), "Label:Start\nLabel:Ending\n");
    ScenarioStoryRunner runner;
    runner.Start(15, nullptr, 2);
    EXPECT_EQ(runner.StageCounter(), 0);
    runner.LoadStageScenario();
    EXPECT_EQ(runner.StageCounter(), 1);
    EXPECT_TRUE(runner.JumpToLabel("First"));

    runner.LoadStageScenario();  // 001.txt is missing
    EXPECT_EQ(runner.StageCounter(), 2);
    EXPECT_FALSE(runner.JumpToLabel("First"));
    EXPECT_EQ(runner.UpdateScenario(), 0);
    ASSERT_FALSE(runner.log.empty());
    EXPECT_EQ(runner.log.back(), "data/scenario/elvask/001.txt: missing; the scene is left empty");

    runner.LoadEnding();
    runner.LoadEnding();
    EXPECT_TRUE(runner.JumpToLabel("Ending"));
    EXPECT_EQ(g_progress, (std::vector<std::string>{"15@2"}));

    runner.Start(15, nullptr, 2);  // a new run may record again
    runner.LoadEnding();
    EXPECT_EQ(g_progress.size(), 2u);
}

}  // namespace
