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

// The story's actions that hold by their own rules while what starts them in
// the story lasts, which the audit does not give them: a phase of the
// card-driven control (a hit or the phase's next card ends it, and the audit
// keeps both healths full), a scene of the story script (its next command
// ends it), the speeds of their only starter. Each with what holds it; they
// are let off coming to rest, not the object bound.
struct HeldAction {
    const char* game;
    const char* fighter;
    int action;
    const char* heldBy;
};
constexpr const char* kPhase = "the card-driven control's phase: a hit or the phase's card ends it";
constexpr const char* kScene = "the story script's scene: its next command ends it";
const HeldAction kHeldByTheStory[] = {
    {"velka", "bexla", 730, kPhase},
    {"velka", "bexla", 740, kPhase},
    {"velka", "feldra", 730, kPhase},
    {"velka", "feldra", 731, kPhase},
    {"velka", "grobb", 6,
     "the card-driven control's prepared hop: it takes the jump's speeds and pull from the "
     "control's preparation, without which it never leaves the ground"},
    {"velka", "grobb", 720, kPhase},
    {"velka", "grobb", 730, kPhase},
    {"velka", "grobb", 750, kPhase},
    {"velka", "grobb", 751, kPhase},
    {"velka", "grobb", 752, kPhase},
    {"velka", "grobb", 753, kPhase},
    {"velka", "grobb", 754, kPhase},
    {"velka", "grobb", 755, kPhase},
    {"velka", "grobb", 756, kPhase},
    {"velka", "grobb", 780, kScene},
    {"velka", "hovra", 730, kPhase},
    {"velka", "hovra", 797, kScene},
    {"velka", "hovra", 798, kScene},
    {"velka", "jandra", 720, "the story control's float: the control moves it on"},
    {"velka", "jandra", 721, "the story control's float: the control moves it on"},
    {"velka", "jandra", 725, "the story control's float: the control moves it on"},
    {"velka", "jandra", 780, kScene},
    {"velka", "jandra", 788, kScene},
    {"velka", "kardis", 720,
     "the card-driven control's phase: it repeats while the opponent has health"},
    {"velka", "kardis", 730, kPhase},
    {"velka", "kardis", 731, kPhase},
    {"velka", "kardis", 732, kPhase},
    {"velka", "kardis", 740, kPhase},
    {"velka", "morvel", 750, "the final card's timed phases: they wait for health thresholds"},
    {"velka", "morvel", 771, "the final card's timed phases: they wait for health thresholds"},
    {"velka", "oxtara", 740, kPhase},
    {"velka", "oxtara", 741, "repeats until a script command or a hit ends it"},
    {"velka", "pirra", 710, kPhase},
    {"velka", "pirra", 791, kScene},
    {"velka", "qorvi", 788, kScene},
    {"velka", "tulva", 780, kScene},
    {"velka", "tulva", 781, kScene},
    {"velka", "ulmeth", 710, kPhase},
    {"velka", "ulmeth", 711, kPhase},
    {"velka", "ulmeth", 730, kPhase},
    {"velka", "ulmeth", 731, kPhase},
    {"velka", "ulmeth", 750,
     "the last phase's 60-second count, past the audit's limit, then the round ends"},
    {"velka", "ulmeth", 772,
     "the last phase's 60-second count, past the audit's limit, then the round ends"},
    {"velka", "ulmeth", 773,
     "the last phase's 60-second count, past the audit's limit, then the round ends"},
    {"velka", "vashel", 731, kPhase},
    {"velka", "vashel", 750,
     "the last phase's 60-second count, past the audit's limit, then the round ends"},
    {"velka", "vashel", 751,
     "the last phase's 60-second count, past the audit's limit, then the round ends"},
    {"velka", "zimora", 750, kPhase},
    {"velka", "zimora", 771, kPhase},
    {"dorna", "feldra", 730, kPhase},
    {"dorna", "feldra", 731, kPhase},
    {"dorna", "gilvane", 720, kPhase},
    {"dorna", "gilvane", 721, kPhase},
    {"dorna", "gilvane", 730, kPhase},
    {"dorna", "hovra", 730, kPhase},
    {"dorna", "kessin", 740, kPhase},
    {"dorna", "morvel", 750, "the final card's timed phases: they wait for health thresholds"},
    {"dorna", "morvel", 771, "the final card's timed phases: they wait for health thresholds"},
    {"dorna", "morvel", 788, kScene},
    {"dorna", "oxtara", 740, kPhase},
    {"dorna", "oxtara", 741, kPhase},
    {"dorna", "pirra", 791, kScene},
    {"dorna", "tovik", 720, kPhase},
    {"dorna", "tulva", 780, kScene},
    {"dorna", "tulva", 781, kScene},
    {"dorna", "zimora", 750, kPhase},
    {"dorna", "zimora", 771, kPhase},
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
                bool held = false;
                for (const HeldAction& h : kHeldByTheStory)
                    held |= g.game == h.game && f == h.fighter && r.action == h.action;
                const bool rests = r.Ended() || r.Script() || r.RoundEnded() || held;
                if (rests && !r.Over()) continue;
                ADD_FAILURE() << g.game << " " << f << " action " << r.action << " card level "
                              << r.level << ": " << r.outcome;
            }
            EXPECT_GT(fighterPlayed, 20) << g.game << " " << f << ": the audit played its actions";
        }
    }
    // The table names actions the fighters play.
    for (const HeldAction& h : kHeldByTheStory)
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
