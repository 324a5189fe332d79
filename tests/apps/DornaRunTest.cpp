// The earlier game's match runner on its sample data: Bexla against Bexla
// through the versus manager from the intro to the match's end, the same
// hashes in fresh processes, another seed's differ; bad arguments are
// one-line errors with status 2.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/apps/ToolRun.h"
#include "tests/fixtures/Fixtures.h"

namespace dornaruntest {
namespace {

struct ProcessResult {
    int status = -1;
    std::vector<std::string> lines;
    std::string err;
};

ProcessResult RunDornarun(const std::string& args, const std::string& errFile) {
    toolrun::Output o = toolrun::Run("dornarun", args, errFile);
    return {o.status, toolrun::Lines(o.out), std::move(o.err)};
}

class DornaRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new fixtures::TempDir;
        ASSERT_TRUE(fixtures::WriteEarlierSampleGame(dir_->Path()));
        std::ofstream(dir_->File("fight.txt")) << toolrun::FightScript();
    }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }
    static std::string Game() { return "'" + dir_->File("dorna") + "'"; }
    static ProcessResult Run(const std::string& args) {
        return RunDornarun(args, dir_->File("dornarun.err"));
    }
    static std::string FightArgs(uint32_t seed, uint32_t updates) {
        return Game() + " --seed " + std::to_string(seed) + " --updates " +
               std::to_string(updates) + " --p1 bexla --p2 bexla --inputs '" +
               dir_->File("fight.txt") + "' --hashes";
    }
    static fixtures::TempDir* dir_;
};
fixtures::TempDir* DornaRun::dir_ = nullptr;

// The result line's round wins and update count.
void ReadResult(const std::string& line, int* p1, int* p2, unsigned* updates) {
    ASSERT_EQ(std::sscanf(line.c_str(), "result: rounds %d %d updates %u", p1, p2, updates), 3)
        << line;
}

TEST_F(DornaRun, AWholeMatchRepeatsInFreshProcessesAndAnotherSeedDiffers) {
    const ProcessResult a = Run(FightArgs(7, 12000));
    const ProcessResult b = Run(FightArgs(7, 12000));
    const ProcessResult c = Run(FightArgs(8, 12000));
    ASSERT_EQ(a.status, 0) << a.err;
    ASSERT_GT(a.lines.size(), 200u);
    int p1 = -1, p2 = -1;
    unsigned updates = 0;
    ReadResult(a.lines.back(), &p1, &p2, &updates);
    // The match ends with two round wins, and the runner stops there.
    EXPECT_EQ(std::max(p1, p2), 2);
    EXPECT_LT(updates, 12000u);
    ASSERT_EQ(a.lines.size(), updates + 1u);
    EXPECT_EQ(a.lines[0].size(), 2u + 16u);
    EXPECT_EQ(a.lines[0].substr(0, 2), "0 ");
    // The hashes; the last line carries a timing that may differ.
    ASSERT_EQ(b.lines.size(), a.lines.size());
    EXPECT_TRUE(std::equal(a.lines.begin(), a.lines.end() - 1, b.lines.begin()));
    ASSERT_GT(c.lines.size(), 100u);
    EXPECT_NE(a.lines[100], c.lines[100]);
}

TEST_F(DornaRun, BadArgumentsAreOneLineErrorsWithStatusTwo) {
    struct Case {
        std::string args;
        std::string message;
    };
    const std::vector<Case> cases = {
        // A name of the game whose fighter is not built yet.
        {Game() + " --seed 1 --updates 5 --p1 bexla --p2 morvel", "unknown fighter: morvel"},
        {Game() + " --seed 1 --updates 5 --p1 bexla --p2 nobody", "unknown fighter: nobody"},
        {"'" + dir_->File("missing") + "' --seed 1 --updates 5 --p1 bexla --p2 bexla",
         "no game folder"},
        // The later game's folder holds none of the earlier game's archives.
        {"'" + dir_->Path() + "' --seed 1 --updates 5 --p1 bexla --p2 bexla",
         "cannot load the game data dornab.dat"},
        {Game() + " --seed 1 --updates 5 --p1 bexla --p2 bexla --computer 3",
         "--computer takes none, 1, 2 or both"},
    };
    for (const Case& c : cases) {
        const ProcessResult r = Run(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.err.find("dornarun: " + c.message), std::string::npos) << r.err;
        EXPECT_TRUE(r.lines.empty());
    }
}

}  // namespace
}  // namespace dornaruntest
