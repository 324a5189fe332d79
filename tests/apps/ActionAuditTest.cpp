// The runners' action audit on the sample data: every action of every
// fighter of both games, at the lowest and the highest card level, close,
// without a hold, comes back to rest within 1,800 updates with its objects
// within the bound, a story action aside while the story's control or script
// holds it (the whole audit, every level, distance and hold, is
// scripts/action-audit.sh); and the audit tells a move that waits for
// ever, an id no code plays and a move's objects as such.
#include <gtest/gtest.h>

#include <algorithm>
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
    std::string start, opponent;
    std::string outcome;  // the rest of the line
    bool Ended() const { return outcome.rfind("ended ", 0) == 0; }
    bool Unhandled() const { return outcome.rfind("unhandled", 0) == 0; }
    bool Over() const { return outcome.find(" over") != std::string::npos; }
    bool Script() const { return outcome.find(" script") != std::string::npos; }
    bool RoundEnded() const { return outcome.find(" fight ended") != std::string::npos; }
    bool Held() const { return outcome.find(" held") != std::string::npos; }
    // The tag " NAME" as a word (" late" is not " later").
    bool Tag(const char* name) const {
        const std::string key = std::string(" ") + name;
        for (size_t at = outcome.find(key); at != std::string::npos;
             at = outcome.find(key, at + 1)) {
            const size_t end = at + key.size();
            if (end == outcome.size() || outcome[end] == ' ') return true;
        }
        return false;
    }
    bool Late() const { return Tag("late"); }
    bool Kept() const { return Tag("kept"); }
    // The number after " NAME ", -1 without it.
    int Number(const char* name) const {
        const std::string key = std::string(" ") + name + " ";
        const size_t at = outcome.find(key);
        return at == std::string::npos ? -1 : std::atoi(outcome.c_str() + at + key.size());
    }
    int Objects() const { return Number("objects"); }
    // The move's objects left at the end: id, count.
    std::vector<std::pair<int, int>> Left() const {
        std::vector<std::pair<int, int>> left;
        const size_t at = outcome.find(" left ");
        if (at == std::string::npos) return left;
        std::istringstream list(outcome.substr(at + 6, outcome.find(' ', at + 6) - at - 6));
        for (std::string item; std::getline(list, item, ',');) {
            int id = 0, count = 0;
            if (std::sscanf(item.c_str(), "%dx%d", &id, &count) == 2) left.push_back({id, count});
        }
        return left;
    }
};

std::vector<Row> Rows(const std::string& out) {
    std::vector<Row> rows;
    for (const std::string& line : toolrun::Lines(out)) {
        if (line.rfind("action: ", 0) != 0) continue;
        Row r;
        char fighter[64] = {}, distance[16] = {}, start[16] = {}, opponent[16] = {};
        int used = 0;
        if (std::sscanf(
                line.c_str(), "action: %63s %d level %d %15s hold %u start %15s opponent %15s %n",
                fighter, &r.action, &r.level, distance, &r.hold, start, opponent, &used) != 7)
            continue;
        r.fighter = fighter;
        r.distance = distance;
        r.start = start;
        r.opponent = opponent;
        r.outcome = line.substr(static_cast<size_t>(used));
        rows.push_back(r);
    }
    return rows;
}

// Known failures, while their mends are on their way: (game, fighter,
// object) whose objects the sample data or the rules leave alive past the
// bound. A late case passes while every object it leaves is one of these
// (and so do the objects it piles up past the object bound).
// To be emptied as the mends land.
// clang-format off
const std::set<std::tuple<std::string, std::string, int>> kKnownLateObjects = {

};
// clang-format on

bool BeingMended(const std::string& game, const std::string& fighter, const Row& r) {
    const std::vector<std::pair<int, int>> left = r.Left();
    if (left.empty()) return false;
    for (const auto& [object, count] : left)
        if (!kKnownLateObjects.count({game, fighter, object})) return false;
    return true;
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
                if (rests && !r.Over() && !r.Late()) continue;
                // Its objects, piling up as they outlive it, may pass the object bound too.
                if (rests && r.Late() && BeingMended(g.game, f, r)) continue;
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

// Every start a player makes, against both opponents, in both games: a
// normal from the ground starts from all but the jump, an air normal from
// all; the hit start's hit comes and the move follows it; a normal that
// lands (not after the hit's push-back) deals the same damage whether the opponent's health is
// refilled or not, and the real opponent keeps the loss.
TEST_F(ActionAudit, PlaysEveryStartAgainstBothOpponents) {
    const struct {
        const char* runner;
        std::string dir;
    } kGames[] = {{"battlerun", dir_->File("velka")}, {"dornarun", dir_->File("earlier/dorna")}};
    for (const auto& game : kGames) {
        const toolrun::Output o =
            toolrun::Run(game.runner, "'" + game.dir +
                                          "' --p1 bexla --p2 bexla --action 300,306 --start all "
                                          "--opponent both");
        ASSERT_EQ(o.status, 0) << game.runner;
        std::map<std::tuple<int, std::string, std::string>, Row> rows;
        for (const Row& r : Rows(o.out)) rows[{r.action, r.start, r.opponent}] = r;
        // 300 from five starts, 306 (airborne) from six, each against both.
        EXPECT_EQ(rows.size(), 22u) << game.runner << "\n" << o.out;
        for (const std::string start : {"stand", "crouch", "hit", "cornered", "wall"}) {
            ASSERT_TRUE(rows.count({300, start, "real"})) << game.runner << " " << start;
            const Row& real = rows.at({300, start, "real"});
            const Row& refilled = rows.at({300, start, "refilled"});
            EXPECT_TRUE(real.Ended() && refilled.Ended()) << real.outcome;
            EXPECT_FALSE(real.Tag("unhit")) << game.runner << " " << start << ": " << real.outcome;
            // After the hit's push-back the normal does not reach.
            if (start != "hit") {
                EXPECT_GT(real.Number("damage"), 0) << game.runner << " " << start;
            }
            EXPECT_EQ(real.Number("damage"), refilled.Number("damage"))
                << game.runner << " " << start;
        }
        EXPECT_FALSE(rows.count({300, "air", "real"})) << "a ground normal is not made in the air";
        EXPECT_TRUE(rows.count({306, "air", "real"})) << game.runner;
    }
}

// The action mode's loop on a game of its own making: a move of ten updates
// that makes one object on its first, of a life the case chooses; the
// fighter has an object from before the move that never ends, and makes
// one of its own while it stands idle. Only the move's object counts, and
// only past the bound does it fail the case.
struct FakeObject {
    int32_t alive = 1;
    ManagedHandle handle = 0;
    int16_t actionId = 0, sequenceIndex = 0;
    uint32_t life = 0;
    // After this many updates it goes on to sequence `then` (0: never).
    uint32_t turnAt = 0;
    int16_t then = 0;
};
struct FakeFrame {
    uint32_t frameFlags = 0;
};
struct FakeSequence {
    std::vector<FakeFrame> frames{FakeFrame{}};
};
struct FakeFighter {
    struct Pool {
        std::vector<FakeObject*> list;
        const std::vector<FakeObject*>& GetObjectList() const { return list; }
    };
    int16_t actionId = 0, sequenceIndex = 0, frameIndex = 0;
    int32_t actionTicks = 0;
    int32_t health = 1000, maxHealth = 1000;
    int16_t hitStop = 0;
    float x = 0, y = 0, speedY = 0, gravity = 0;
    bool IsOnGround() const { return y <= 0; }
    std::map<int16_t, const FakeSequence*> ownSequenceMap;
    Pool pool;
    Pool* objectManager = &pool;
    void SetAction(int16_t id) {
        actionId = id;
        actionTicks = 0;
    }
};
struct FakeManager {
    FakeFighter* fighters[2] = {};
    int32_t state = 1;
};

constexpr int16_t kFakeMove = 500, kMoveObject = 900, kIdleObject = 950, kOwnObject = 960;

class FakeGame {
public:
    FakeGame(int16_t moveObject, uint32_t life, uint32_t turnAt = 0, int16_t then = 0)
        : object_(moveObject), life_(life), turnAt_(turnAt), then_(then) {
        for (int s = 0; s < 2; ++s) manager_.fighters[s] = &fighters_[s];
        fighters_[0].ownSequenceMap[kFakeMove] = &sequence_;
    }
    ~FakeGame() { Clear(); }
    FakeManager* Manager() { return &manager_; }
    static int32_t FightState() { return 1; }
    void Reset(const runner::ActionCase&) {
        Clear();
        for (FakeFighter& f : fighters_) {
            f.SetAction(0);
            f.health = f.maxHealth;
        }
        Spawn(kOwnObject, 1u << 30);
    }
    bool Step(uint16_t) {
        FakeFighter& f = fighters_[0];
        auto& list = f.pool.list;
        for (FakeObject* o : list) {
            if (o->life && --o->life == 0) o->alive = 0;
            if (o->turnAt && --o->turnAt == 0) o->sequenceIndex = o->then;
        }
        std::erase_if(list, [](FakeObject* o) {
            if (o->alive) return false;
            delete o;
            return true;
        });
        if (f.actionId == kFakeMove) {
            ++f.actionTicks;
            if (f.actionTicks == 1) Spawn(object_, life_, turnAt_, then_);
            if (f.actionTicks == 5) fighters_[1].health -= 300;
            if (f.actionTicks == 10) f.SetAction(0);
        } else if (std::none_of(list.begin(), list.end(),
                                [](FakeObject* o) { return o->actionId == kIdleObject; })) {
            Spawn(kIdleObject, 7);
        }
        return true;
    }

private:
    void Spawn(int16_t id, uint32_t life, uint32_t turnAt = 0, int16_t then = 0) {
        auto* o = new FakeObject;
        o->actionId = id;
        o->life = life;
        o->turnAt = turnAt;
        o->then = then;
        o->handle = ++handles_;
        fighters_[0].pool.list.push_back(o);
    }
    void Clear() {
        for (FakeObject* o : fighters_[0].pool.list) delete o;
        fighters_[0].pool.list.clear();
    }
    const int16_t object_;
    const uint32_t life_;
    const uint32_t turnAt_;
    const int16_t then_;
    FakeSequence sequence_;
    FakeFighter fighters_[2];
    FakeManager manager_;
    ManagedHandle handles_ = 0;
};

TEST(ActionAuditLoop, FollowsTheMovesObjectsPastItsRestAndFailsOnlyPastTheBound) {
    const runner::KeptObject& kept = runner::kKeptObjects[0];
    struct Case {
        const char* what;
        int16_t object;
        uint32_t life;
        bool real;
        uint32_t outlived;
        bool late, kept;
        const char* left;
        int32_t damage;
    };
    // The opponent loses 300 on the move's fifth update, refilled or not.
    const Case kCases[] = {
        {"ends with the move", kMoveObject, 5, false, 0, false, false, "none", 300},
        {"ends after the rest", kMoveObject, 40, true, 30, false, false, "none", 300},
        {"ends at the bound", kMoveObject, runner::kObjectOutliveBound + 10, false,
         runner::kObjectOutliveBound, false, false, "none", 300},
        {"never ends", kMoveObject, 1u << 30, true, runner::kObjectOutliveBound + 1, true, false,
         "900x1:0", 300},
        {"never ends, kept by its rule", static_cast<int16_t>(kept.object), 1u << 30, false,
         runner::kObjectOutliveBound + 1, false, true, "", 300},
        {"the weather's dust, the fighter's own", runner::kVelkaWeatherDust, 1u << 30, false, 0,
         false, false, "none", 300},
    };
    for (const Case& c : kCases) {
        FakeGame g(c.object, c.life);
        runner::ActionCase ac;
        ac.action = kFakeMove;
        ac.realOpponent = c.real;
        const std::vector<runner::ActionOutcome> out =
            runner::RunActionCases(g, {ac}, 1, kept.game, kept.fighter);
        ASSERT_EQ(out.size(), 1u) << c.what;
        const runner::ActionOutcome& o = out[0];
        EXPECT_TRUE(o.ended) << c.what;
        EXPECT_EQ(o.updates, 10u) << c.what;
        EXPECT_EQ(o.outlived, c.outlived) << c.what;
        EXPECT_EQ(o.Late(), c.late) << c.what;
        EXPECT_EQ(o.kept, c.kept) << c.what;
        if (*c.left) {
            EXPECT_EQ(runner::ObjectsLeftText(o.left), c.left) << c.what;
        }
        EXPECT_EQ(o.damage, c.damage) << c.what;
    }
}

// A kept object is followed to the end its row gives: one kept by a rule
// with an end fails once it lives past that end and the margin, in whatever
// sequence, and passes while it ends within; one whose rule has none passes
// as long as it stays in the row's sequence, and is the move's like any
// other object once it leaves it for one no row keeps.
TEST(ActionAuditLoop, FollowsKeptObjectsToTheEndTheirRowGives) {
    constexpr int16_t kTimed = 970, kTimedInOne = 972, kEndless = 971;
    constexpr uint32_t kEnd = 200, kLimit = kEnd + runner::kKeptEndMargin;
    const runner::KeptObject kTable[] = {
        {"velka", "*", kTimed, -1, "a timer", kEnd, "its 200-update timer"},
        {"velka", "*", kTimedInOne, 0, "a timer in its first sequence", kEnd, "the timer"},
        {"velka", "*", kEndless, 0, "no rule of its own"},
    };
    struct Case {
        const char* what;
        int16_t object;
        uint32_t life, turnAt;
        int16_t then;
        bool late, outlasted, kept;
        uint32_t outlived;  // past the move's rest at its 10th update
        const char* left;
    };
    const std::string limit = std::to_string(kLimit);
    const Case kCases[] = {
        {"a timed one that ends within its end", kTimed, kLimit - 1, 0, 0, false, false, false,
         kLimit - 11, "none"},
        {"a timed one that never ends", kTimed, 1u << 30, 0, 0, true, true, true, kLimit - 9,
         "970x1:0"},
        {"a timed one that goes on to a sequence no row keeps", kTimedInOne, 1u << 30, 50, 3, true,
         true, false, kLimit - 9, "972x1:3"},
        {"an endless one", kEndless, 1u << 30, 0, 0, false, false, true,
         runner::kObjectOutliveBound + 1, "971x1:0"},
        {"an endless one that goes on to a sequence no row keeps", kEndless, 1u << 30, 50, 3, true,
         false, false, runner::kObjectOutliveBound + 1, "971x1:3"},
    };
    for (const Case& c : kCases) {
        FakeGame g(c.object, c.life, c.turnAt, c.then);
        runner::ActionCase ac;
        ac.action = kFakeMove;
        const std::vector<runner::ActionOutcome> out =
            runner::RunActionCases(g, {ac}, 1, "velka", "bexla", kTable);
        ASSERT_EQ(out.size(), 1u) << c.what;
        const runner::ActionOutcome& o = out[0];
        EXPECT_TRUE(o.ended) << c.what;
        EXPECT_EQ(o.Late(), c.late) << c.what;
        EXPECT_EQ(o.outlasted, c.outlasted) << c.what;
        EXPECT_EQ(o.kept, c.kept) << c.what;
        EXPECT_EQ(o.outlived, c.outlived) << c.what;
        EXPECT_EQ(runner::ObjectsLeftText(o.left), c.left) << c.what;
        ASSERT_EQ(o.keptLives.size(), 1u) << c.what;
        EXPECT_EQ(o.keptLives[0].row->object, c.object) << c.what;
    }
    // The row's life: the most updates from the move's start, against its
    // end and the margin.
    FakeGame g(kTimed, kLimit - 1);
    runner::ActionCase ac;
    ac.action = kFakeMove;
    const std::vector<runner::ActionOutcome> out =
        runner::RunActionCases(g, {ac}, 1, "velka", "bexla", kTable);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(runner::KeptLivesText(out[0].keptLives),
              "970:*=" + std::to_string(kLimit - 1) + "/" + limit);
}

}  // namespace
}  // namespace actionaudittest
