// The runners' action audit on the sample data: every action of every
// fighter of both games, at the lowest and the highest card level, close,
// without a hold, comes back to rest within 1,800 updates with its objects
// within the bound, a story action aside while the story's control or script
// holds it (the whole audit, every level, distance and hold, is
// scripts/action-audit.sh); and the audit tells a move that waits for
// ever, an id no code plays and a move's objects as such.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "earlier/shell/GameData.h"
#include "shell/GameState.h"
#include "tests/apps/ToolRun.h"
#include "tests/battlerun/ActionAudit.h"
#include "tests/fixtures/Fixtures.h"

namespace actionaudittest {
namespace {

// One row of the runner's action mode.
struct Row {
    std::string fighter;
    int action = -1, level = -1;
    std::string distance;
    unsigned hold = 0;
    std::string outcome;  // the rest of the line
    bool Ended() const { return outcome.rfind("ended ", 0) == 0; }
    bool Unhandled() const { return outcome.rfind("unhandled", 0) == 0; }
    bool Over() const { return outcome.find(" over") != std::string::npos; }
    bool Script() const { return outcome.find(" script") != std::string::npos; }
    bool RoundEnded() const { return outcome.find(" fight ended") != std::string::npos; }
    bool Held() const { return outcome.find(" held") != std::string::npos; }
    int Objects() const {
        const size_t at = outcome.find(" objects ");
        return at == std::string::npos ? -1 : std::atoi(outcome.c_str() + at + 9);
    }
};

std::vector<Row> Rows(const std::string& out) {
    std::vector<Row> rows;
    for (const std::string& line : toolrun::Lines(out)) {
        if (line.rfind("action: ", 0) != 0) continue;
        Row r;
        char fighter[64] = {}, distance[16] = {};
        int used = 0;
        if (std::sscanf(line.c_str(), "action: %63s %d level %d %15s hold %u %n", fighter,
                        &r.action, &r.level, distance, &r.hold, &used) != 5)
            continue;
        r.fighter = fighter;
        r.distance = distance;
        r.outcome = line.substr(static_cast<size_t>(used));
        rows.push_back(r);
    }
    return rows;
}

struct GameRuns {
    std::string game, runner, dir;
    std::vector<std::string> fighters;
    std::map<std::string, toolrun::Output> out;
};

class ActionAudit : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new fixtures::TempDir;
        ASSERT_TRUE(fixtures::WriteSampleGame(dir_->File("velka")));
        ASSERT_TRUE(fixtures::WriteEarlierSampleGame(dir_->File("earlier")));
    }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }
    static fixtures::TempDir* dir_;
};
fixtures::TempDir* ActionAudit::dir_ = nullptr;

TEST_F(ActionAudit, EveryActionOfEveryFighterComesToRestWithinTheObjectBound) {
    GameRuns games[2] = {{"velka", "battlerun", dir_->File("velka"), {}, {}},
                         {"dorna", "dornarun", dir_->File("earlier/dorna"), {}, {}}};
    // The game's fighters: velka's twenty and its boss (21; 20 is the test
    // fighter), dorna's fifteen.
    for (int32_t id = 0; id <= 21; ++id)
        if (id != 20) games[0].fighters.push_back(GetCharacterName(id));
    for (int32_t id = 0; id < dorna::kCharacterCount; ++id)
        games[1].fighters.push_back(dorna::GetCharacterName(id));
    // Every fighter's run, two runners at once.
    struct Job {
        GameRuns* g;
        std::string fighter;
    };
    std::vector<Job> jobs;
    for (GameRuns& g : games)
        for (const std::string& f : g.fighters) {
            jobs.push_back({&g, f});
            g.out[f];
        }
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next++) < jobs.size();) {
            const Job& j = jobs[i];
            j.g->out.at(j.fighter) =
                toolrun::Run(j.g->runner, "'" + j.g->dir + "' --p1 " + j.fighter + " --p2 " +
                                              j.fighter + " --action all --card-level 0,4");
        }
    };
    std::thread other(work);
    work();
    other.join();

    std::set<std::tuple<std::string, std::string, int>> played;
    for (const GameRuns& g : games) {
        for (const std::string& f : g.fighters) {
            const toolrun::Output& o = g.out.at(f);
            ASSERT_EQ(o.status, 0) << g.game << " " << f;
            int fighterPlayed = 0;
            for (const Row& r : Rows(o.out)) {
                if (r.Unhandled()) continue;
                ++fighterPlayed;
                played.insert({g.game, f, r.action});
                const bool rests = r.Ended() || r.Script() || r.RoundEnded() || r.Held();
                if (rests && !r.Over()) continue;
                ADD_FAILURE() << g.game << " " << f << " action " << r.action << " card level "
                              << r.level << ": " << r.outcome;
            }
            EXPECT_GT(fighterPlayed, 20) << g.game << " " << f << ": the audit played its actions";
        }
    }
    // The runners' table of what the story holds names actions the fighters
    // play.
    for (const runner::StoryHeldAction& h : runner::kStoryHeldActions)
        EXPECT_TRUE(played.count({h.game, h.fighter, h.action}))
            << h.game << " " << h.fighter << " action " << h.action << " is not played";
}

// What the audit tells apart, on Bexla of the velka sample: a shot that
// ends with its objects out, a held special let go, the story's walk that
// waits for the script, and an id the pattern holds but no code plays; the
// velka rows and dorna's agree in form.
TEST_F(ActionAudit, TellsARestAMoveThatWaitsAndAnIdNoCodePlays) {
    struct Case {
        int action;
        unsigned hold;
        bool ended, script, unhandled;
        bool objects;
    };
    const Case kCases[] = {
        {400, 0, true, false, false, true},   // a shot: rests, its bullet out
        {500, 60, true, false, false, true},  // the held special, let go
        {705, 0, false, true, false, false},  // the story walk: the script ends it
        {205, 0, false, false, true, false},  // in the pattern, played by no code
    };
    for (const Case& c : kCases) {
        const toolrun::Output o = toolrun::Run(
            "battlerun", "'" + dir_->File("velka") + "' --p1 bexla --p2 bexla --action " +
                             std::to_string(c.action) + " --hold " + std::to_string(c.hold));
        ASSERT_EQ(o.status, 0);
        const std::vector<Row> rows = Rows(o.out);
        ASSERT_EQ(rows.size(), 1u) << o.out;
        const Row& r = rows[0];
        EXPECT_EQ(r.action, c.action);
        EXPECT_EQ(r.hold, c.hold);
        EXPECT_EQ(r.Ended(), c.ended) << c.action << ": " << r.outcome;
        EXPECT_EQ(r.Script(), c.script) << c.action << ": " << r.outcome;
        EXPECT_EQ(r.Unhandled(), c.unhandled) << c.action << ": " << r.outcome;
        EXPECT_EQ(r.Objects() > 0, c.objects) << c.action << ": " << r.outcome;
        if (c.hold && c.ended) {
            unsigned updates = 0;
            ASSERT_EQ(std::sscanf(r.outcome.c_str(), "ended %u", &updates), 1);
            EXPECT_GT(updates, c.hold) << "the held move rests only once let go";
        }
    }
    // dorna's runner gives the same rows, each level, distance and hold.
    const toolrun::Output o = toolrun::Run(
        "dornarun", "'" + dir_->File("earlier/dorna") +
                        "' --p1 bexla --p2 bexla --action 0,400 --card-level 1,4 --distance both "
                        "--hold 0,30");
    ASSERT_EQ(o.status, 0);
    const std::vector<Row> rows = Rows(o.out);
    ASSERT_EQ(rows.size(), 16u) << o.out;
    std::set<std::tuple<int, int, std::string, unsigned>> seen;
    for (const Row& r : rows) {
        seen.insert({r.action, r.level, r.distance, r.hold});
        EXPECT_TRUE(r.Ended()) << r.outcome;
        // A stand rests at once.
        if (r.action == 0) {
            EXPECT_EQ(r.outcome.rfind("ended 1 ", 0), 0u) << r.outcome;
        }
    }
    EXPECT_EQ(seen.size(), 16u);
}

}  // namespace
}  // namespace actionaudittest
