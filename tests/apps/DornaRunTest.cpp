// The earlier game's match runner on its sample data: Bexla against Bexla
// through the versus manager from the intro to the match's end, the same
// hashes in fresh processes, another seed's differ, its replay file plays
// back to the same hashes, and so does a story stage whose opponent holds
// 30 cards; each stage of Bexla's story, whose opponent
// attacks in its first phase; Tulva's story stages end with an idle player,
// and so does Pirra's stage as her story's opponent; a won stage ends
// silently and a story replay cut by the update bound ends with its inputs;
// no stage of any fighter's story piles up objects; bad arguments are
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

#include "common/ReplayFile.h"
#include "earlier/shell/ReplayRecorder.h"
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

// The story line's last field, "still N"; -1 when it has none.
int StillOf(const std::string& story) {
    const size_t at = story.rfind(" still ");
    int still = -1;
    char rest = 0;
    if (at == std::string::npos ||
        std::sscanf(story.c_str() + at, " still %d%c", &still, &rest) != 1)
        return -1;
    return still;
}

class DornaRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new fixtures::TempDir;
        ASSERT_TRUE(fixtures::WriteEarlierSampleGame(dir_->Path()));
        std::ofstream(dir_->File("fight.txt")) << toolrun::FightScript();
        std::ofstream(dir_->File("story-player.txt")) << toolrun::StoryPlayerScript();
        // Walks in and strikes, over and over (--repeat 8 --toward).
        std::ofstream(dir_->File("strike.txt")) << "0 0x18 0\n4 0x08 0\n";
        // Not a replay, under a replay's name.
        std::ofstream(dir_->File("dorna/fight.rep")) << toolrun::FightScript();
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
    static std::string IdleStoryStage(const std::string& args, unsigned bound);
    static fixtures::TempDir* dir_;
};
fixtures::TempDir* DornaRun::dir_ = nullptr;

// The result line's round wins and update count.
void ReadResult(const std::string& line, int* p1, int* p2, unsigned* updates) {
    ASSERT_EQ(std::sscanf(line.c_str(), "result: rounds %d %d updates %u", p1, p2, updates), 3)
        << line;
}

// One story stage with player 1 standing still: the stage ends within the
// bound with the player's last life (the result line's first count, in story
// mode the lives left). Gives the story line, or "" when the run failed.
std::string DornaRun::IdleStoryStage(const std::string& args, unsigned bound) {
    const ProcessResult r = Run(args);
    EXPECT_EQ(r.status, 0) << args << "\n" << r.err;
    EXPECT_EQ(r.lines.size(), 2u) << args;
    if (r.status != 0 || r.lines.size() != 2) return "";
    int lives = -1, opponentWins = -1;
    unsigned updates = 0;
    ReadResult(r.lines[0], &lives, &opponentWins, &updates);
    EXPECT_LT(updates, bound) << args << ": the stage ended";
    EXPECT_EQ(lives, 0) << args << ": with the player's last life\n" << r.lines[0];
    return r.lines[1];
}

// The first run also keeps its replay through the game's recorder; played
// back in a fresh process it gives the same hashes update for update, but
// for its last, where the playback leaves the battle once the recorded words
// run out (the match's slow end reads no input on most updates, so that is
// up to three updates before the recording stopped).
TEST_F(DornaRun, AWholeMatchRepeatsInFreshProcessesAndAnotherSeedDiffers) {
    const std::string replay = "Replay/whole-match.rep";
    std::remove(dir_->File("dorna/" + replay).c_str());
    const ProcessResult a = Run(FightArgs(7, 12000) + " --record " + replay);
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
    // Its line ends with the most objects alive in each half of the updates
    // asked for.
    int first = -1, second = -1;
    const size_t most = a.lines.back().find(" objects most ");
    ASSERT_NE(most, std::string::npos) << a.lines.back();
    ASSERT_EQ(std::sscanf(a.lines.back().c_str() + most, " objects most %d %d", &first, &second),
              2);
    EXPECT_GT(first, 0);
    if (updates <= 6000) {
        EXPECT_EQ(second, 0);
    }
    ASSERT_EQ(a.lines.size(), updates + 1u);
    EXPECT_EQ(a.lines[0].size(), 2u + 16u);
    EXPECT_EQ(a.lines[0].substr(0, 2), "0 ");
    // The hashes; the last line carries a timing that may differ.
    ASSERT_EQ(b.lines.size(), a.lines.size());
    EXPECT_TRUE(std::equal(a.lines.begin(), a.lines.end() - 1, b.lines.begin()));
    ASSERT_GT(c.lines.size(), 100u);
    EXPECT_NE(a.lines[100], c.lines[100]);

    EXPECT_NE(a.err.find("replay written to " + replay), std::string::npos) << a.err;
    const ProcessResult d = Run(Game() + " --replay " + replay + " --updates 12000 --hashes");
    ASSERT_EQ(d.status, 0) << d.err;
    ASSERT_GE(d.lines.size() + 3, a.lines.size());
    ASSERT_LE(d.lines.size(), a.lines.size());
    EXPECT_TRUE(std::equal(d.lines.begin(), d.lines.end() - 2, a.lines.begin()));
}

// Every stage of the sample story at every difficulty: the card-driven
// opponent (its cards from the story table) attacks in its first phase and
// hits player 1, who stands still. Its phase cannot end without the
// player's hits, so everything here happens in phase 1.
TEST_F(DornaRun, EachSampleStoryStagesOpponentAttacksInItsFirstPhase) {
    constexpr int kStages = 2;  // the sample table's
    for (int stage = 1; stage <= kStages; ++stage) {
        for (int level = 0; level <= 3; ++level) {
            const std::string args = Game() + " --seed 3 --updates 900 --p1 bexla --story " +
                                     std::to_string(stage) + " --level " + std::to_string(level);
            const ProcessResult r = Run(args);
            ASSERT_EQ(r.status, 0) << args << "\n" << r.err;
            ASSERT_FALSE(r.lines.empty()) << args;
            const std::string& story = r.lines.back();
            int readStage = 0, phases = 0, attack = -1, phase = -1, hit = -1;
            char opponent[32] = {};
            ASSERT_EQ(std::sscanf(story.c_str(),
                                  "story: stage %d opponent %31s phases %d first attack %d phase "
                                  "%d first hit %d",
                                  &readStage, opponent, &phases, &attack, &phase, &hit),
                      6)
                << args << "\n"
                << story;
            EXPECT_EQ(readStage, stage);
            EXPECT_STREQ(opponent, "bexla");
            EXPECT_EQ(phases, 2) << args;
            EXPECT_EQ(phase, 1) << args;
            EXPECT_GE(hit, attack) << args;
            // The talk and the round call take about two seconds.
            EXPECT_LT(hit, 600) << args;
            // "still" counts the updates since either side's health last
            // changed: none when the run ends on the first hit, and no more
            // than the updates run after it.
            const int still = StillOf(story);
            EXPECT_GE(still, 0) << story;
            EXPECT_LE(still, 899 - hit) << story;
            const std::string cut = Game() + " --seed 3 --updates " + std::to_string(hit + 1) +
                                    " --p1 bexla --story " + std::to_string(stage) + " --level " +
                                    std::to_string(level);
            const ProcessResult c = Run(cut);
            ASSERT_EQ(c.status, 0) << cut << "\n" << c.err;
            ASSERT_FALSE(c.lines.empty()) << cut;
            EXPECT_NE(c.lines.back().find(" not decided phase 1 health "), std::string::npos)
                << c.lines.back();
            EXPECT_EQ(StillOf(c.lines.back()), 0) << c.lines.back();
        }
    }
}

// A player who plays (toolrun::StoryPlayerScript) wins the story stages
// that no player could: the opponent guards every blow it can from
// difficulty 2 on and guard damage stops at 1 hit point, so its scripted
// attacks must leave it open; and a phase whose declaration the player cuts
// short has its health all the same. Morvel's last phase
// hovers out of reach of a jab; Vashel's last phase at 2-3 once stood still
// for good; Kessin's third is the computer's own fight; Gilvane hovers
// behind a core that shields her until hits burst it; Pirra's sweeping
// shots at level 2 pin a player who does not guard; Lisket at level 2
// guards while idle and is open only while she stands firing her decoys.
TEST_F(DornaRun, APlayingPlayerWinsStagesOnceUnwinnable) {
    const struct {
        const char* fighter;
        int stage, level;
    } cases[] = {{"bexla", 1, 3},   {"kessin", 1, 2}, {"ambrel", 1, 0}, {"feldra", 2, 2},
                 {"kessin", 2, 3},  {"pirra", 2, 3},  {"morvel", 2, 3}, {"vashel", 2, 3},
                 {"gilvane", 2, 3}, {"pirra", 2, 2},  {"lisket", 2, 2}};
    constexpr unsigned kBound = 20000;
    for (const auto& c : cases) {
        const std::string args = Game() + " --seed 1 --updates " + std::to_string(kBound) +
                                 " --p1 " + c.fighter + " --story " + std::to_string(c.stage) +
                                 " --level " + std::to_string(c.level) + " --inputs '" +
                                 dir_->File("story-player.txt") + "' --repeat " +
                                 std::to_string(toolrun::kStoryPlayerPeriod) + " --toward";
        const ProcessResult r = Run(args);
        ASSERT_EQ(r.status, 0) << args << "\n" << r.err;
        ASSERT_EQ(r.lines.size(), 2u) << args;
        int lives = -1, opponentWins = -1;
        unsigned updates = 0;
        ReadResult(r.lines[0], &lives, &opponentWins, &updates);
        EXPECT_LT(updates, kBound) << args;
        const std::string& story = r.lines[1];
        EXPECT_NE(story.find(" won by player at " + std::to_string(updates - 1)), std::string::npos)
            << args << "\n"
            << story;
    }
}

// Lisket's second stage, where a knock-out during her decoy attack once left
// her opponent out of its knock-down, never ready, and the round end waiting
// for good: each run is decided, the knock-downs finishing by themselves
// (the round end's wait never has to end one).
TEST_F(DornaRun, LisketsSecondStageIsDecidedWhenSheFallsDuringHerDecoys) {
    const struct {
        int level, seed;
        bool computer;
    } cases[] = {{3, 3, true}, {2, 10, true}, {2, 19, true}, {2, 2, false}, {3, 9, false}};
    constexpr unsigned kBound = 40000;
    for (const auto& c : cases) {
        const std::string player =
            c.computer ? " --computer 1"
                       : " --inputs '" + dir_->File("strike.txt") + "' --repeat 8 --toward";
        const std::string args = Game() + " --seed " + std::to_string(c.seed) + " --updates " +
                                 std::to_string(kBound) + " --p1 lisket --story 2 --level " +
                                 std::to_string(c.level) + player;
        const ProcessResult r = Run(args);
        ASSERT_EQ(r.status, 0) << args << "\n" << r.err;
        ASSERT_EQ(r.lines.size(), 2u) << args;
        EXPECT_NE(r.lines[1].find(" won by "), std::string::npos) << args << "\n" << r.lines[1];
        EXPECT_EQ(r.err.find("did not get up"), std::string::npos) << args << "\n" << r.err;
    }
}

// Story stages in which the computer player cut the next phase's declaration
// short (a hit or a guard in its first frames, before it restored the
// phase's health): the phase then fought on at no health, neither side's
// health moving again. Each is decided within the bound.
TEST_F(DornaRun, StoryPhasesCutShortAtTheirDeclarationAreDecided) {
    const struct {
        const char* fighter;
        int stage, level, seed;
    } cases[] = {{"vashel", 1, 3, 777},
                 {"vashel", 1, 1, 22},
                 {"feldra", 1, 2, 17},
                 {"feldra", 1, 3, 9},
                 {"ambrel", 2, 1, 4}};
    constexpr unsigned kBound = 40000;
    for (const auto& c : cases) {
        const std::string args = Game() + " --seed " + std::to_string(c.seed) + " --updates " +
                                 std::to_string(kBound) + " --p1 " + c.fighter + " --story " +
                                 std::to_string(c.stage) + " --level " + std::to_string(c.level) +
                                 " --computer 1";
        const ProcessResult r = Run(args);
        ASSERT_EQ(r.status, 0) << args << "\n" << r.err;
        ASSERT_EQ(r.lines.size(), 2u) << args;
        const std::string& story = r.lines[1];
        EXPECT_NE(story.find(" won by "), std::string::npos) << args << "\n" << story;
        EXPECT_EQ(story.find(" health 0 "), std::string::npos) << args << "\n" << story;
    }
}

// Tulva's story with an idle player: each stage ends at every difficulty,
// the opponent having taken all the player's lives. Stage 1's Bexla reaches
// a player who stands still seldom (about 138,000 updates at difficulty 0,
// 60,000 at 3: the sanitizer build plays it at 3 only); stage 2 meets
// Tulva's own card-driven control.
TEST_F(DornaRun, TulvasStoryStagesWithAnIdlePlayerEndWithTheOpponentsWin) {
    constexpr unsigned kBound = 250000;
    const struct {
        int stage;
        const char* opponent;
    } stages[] = {{1, "bexla"}, {2, "tulva"}};
    for (const auto& s : stages)
        for (int level = 0; level <= 3; ++level) {
            if (fixtures::ShortRuns() && s.stage == 1 && level != 3) continue;
            const std::string args = Game() + " --seed 5 --updates " + std::to_string(kBound) +
                                     " --p1 tulva --story " + std::to_string(s.stage) +
                                     " --level " + std::to_string(level);
            const std::string story = IdleStoryStage(args, kBound);
            int stage = 0;
            char opponent[32] = {};
            ASSERT_EQ(std::sscanf(story.c_str(), "story: stage %d opponent %31s", &stage, opponent),
                      2)
                << story;
            EXPECT_EQ(stage, s.stage);
            EXPECT_STREQ(opponent, s.opponent);
            EXPECT_NE(story.find("first hit"), std::string::npos) << story;
        }
}

// Story stages whose opponent never reached a player standing still: Tovik's
// bombs burst within 100 of the player and the field they leave must reach
// it; Morvel's orbs and Vashel's volleys fly at a standing player's chest,
// 100 above its feet, where its body must reach; Morvel's leap at level 1
// lands on the player's own column, which stays down, so her dive must
// strike.
TEST_F(DornaRun, StoryOpponentsHitAPlayerStandingStill) {
    constexpr unsigned kBound = 40000;
    const struct {
        const char* fighter;
        int level;
    } cases[] = {{"tovik", 0}, {"morvel", 0}, {"morvel", 1}, {"vashel", 0}};
    for (const auto& c : cases) {
        const std::string args = Game() + " --seed 1 --updates " + std::to_string(kBound) +
                                 " --p1 " + c.fighter + " --story 2 --level " +
                                 std::to_string(c.level);
        const std::string story = IdleStoryStage(args, kBound);
        EXPECT_NE(story.find(" won by opponent at "), std::string::npos) << args << "\n" << story;
    }
}

// The second stage of Pirra's story, in which she is the card-driven
// opponent, ends at every level with player 1 standing still. Her phases
// never end without the player's hits, so the stage ends with the player's
// last life (the result line's first count, in story mode the lives left):
// at level 3 her first phase is the barrage, which she starts over each
// time it ends. It seldom reaches a player in the corner: the last life
// goes after about 200,000 updates there.
TEST_F(DornaRun, PirrasStageEndsAtEveryLevelWithThePlayerStandingStill) {
    constexpr unsigned kBound = 1000000;
    for (int level = 0; level <= 3; ++level) {
        const std::string args = Game() + " --seed 3 --updates " + std::to_string(kBound) +
                                 " --p1 pirra --story 2 --level " + std::to_string(level);
        const std::string story = IdleStoryStage(args, kBound);
        char opponent[32] = {};
        ASSERT_EQ(std::sscanf(story.c_str(), "story: stage 2 opponent %31s", opponent), 1) << story;
        EXPECT_STREQ(opponent, "pirra");
    }
}

// Player 1 played by the computer wins Bexla's first stage: the next stage's
// opponent loads as in the game, so the stage ends where it takes the place
// of the beaten one, and nothing is said that is not a fault.
TEST_F(DornaRun, AWonStoryStageEndsWithoutAMessage) {
    const ProcessResult r =
        Run(Game() + " --seed 1 --updates 60000 --p1 bexla --story 1 --computer 1 --level 0");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    ASSERT_EQ(r.lines.size(), 2u);
    int lives = -1, opponentWins = -1;
    unsigned updates = 0;
    ReadResult(r.lines[0], &lives, &opponentWins, &updates);
    EXPECT_EQ(opponentWins, 0) << r.lines[0];
    EXPECT_GT(lives, 0) << r.lines[0];
    EXPECT_LT(updates, 60000u);
}

// A story stage recorded to an update bound plays back to the last frame
// recorded, with its state, and ends there: the story's battle would play on
// with the player idle.
TEST_F(DornaRun, AStoryReplayCutByTheUpdateBoundEndsWithItsInputs) {
    const std::string replay = "Replay/story-cut.rep";
    std::remove(dir_->File("dorna/" + replay).c_str());
    const std::string played =
        Game() + " --seed 1 --updates 300 --p1 bexla --story 1 --hashes --by-frame";
    const ProcessResult a = Run(played + " --record " + replay);
    ASSERT_EQ(a.status, 0) << a.err;
    const ProcessResult b =
        Run(Game() + " --replay " + replay + " --updates 3000 --hashes --by-frame");
    ASSERT_EQ(b.status, 0) << b.err;
    // Hash lines, then the result and story lines.
    ASSERT_GE(a.lines.size(), 3u);
    ASSERT_GE(b.lines.size(), 3u);
    EXPECT_EQ(b.lines[b.lines.size() - 3], a.lines[a.lines.size() - 3]);
    // The story line less the measures of the updates asked for (the two
    // runs ask for different counts), of the machine's time, and the updates
    // since the last change of health (a replay passes the scenes in fewer
    // updates).
    auto withoutMeasures = [](std::string line) {
        const size_t still = line.rfind(" still ");
        if (still != std::string::npos) line.erase(still);
        const size_t from = line.find(" objects most ");
        const size_t cpu = line.find(" cpu_us_per_update ");
        if (from == std::string::npos || cpu == std::string::npos) return line;
        size_t to = line.find(' ', line.find(' ', cpu + 19) + 1);
        return line.erase(from, (to == std::string::npos ? line.size() : to) - from);
    };
    EXPECT_EQ(withoutMeasures(b.lines.back()), withoutMeasures(a.lines.back()));
    EXPECT_NE(a.lines.back().find(" not decided"), std::string::npos) << a.lines.back();
}

// A story stage whose opponent's deck holds 30 cards (the story table gives
// it one card a row; a profile's decks hold 20): recorded and saved through
// the game's recorder, its replay loads with that deck and plays back in a
// fresh process to the recording's states. The playback passes the talk
// within fewer updates, so its states are a run of the recording's.
TEST_F(DornaRun, AStoryStageWithThirtyOpponentCardsPlaysBackToItsRecording) {
    fixtures::TempDir folder;
    ASSERT_TRUE(fixtures::WriteEarlierSampleGame(folder.Path()));
    std::string table = "1\n1,bexla,30\n";
    for (int row = 0; row < 30; ++row) {
        const std::string id = std::to_string(10 + row % 4);
        table += id + "," + id + "," + id + "," + id + ",0\n";
    }
    std::string error;
    ASSERT_TRUE(fixtures::PutInArchive(folder.File("dorna/dornac.dat"), "data/csv/bexla/story.csv",
                                       {table.begin(), table.end()}, &error))
        << error;
    const std::string game = "'" + folder.File("dorna") + "'", replay = "Replay/thirty.rep";
    const ProcessResult s =
        Run(game + " --seed 3 --updates 6000 --p1 bexla --story 1 --hashes " +
            "--toward --repeat " + std::to_string(toolrun::kStoryPlayerPeriod) + " --inputs '" +
            dir_->File("story-player.txt") + "' --record " + replay);
    ASSERT_EQ(s.status, 0) << s.err;
    ASSERT_NE(s.err.find("replay written to " + replay), std::string::npos) << s.err;

    const std::vector<uint8_t> bytes = fixtures::ReadBytes(folder.File("dorna/" + replay));
    ReplayHeader header{};
    std::vector<ReplayMatch> matches;
    ASSERT_TRUE(
        ParseReplayFile(bytes.data(), bytes.size(), dorna::kReplayRules, &header, &matches, &error))
        << error;
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_EQ(matches[0].decks[1].size(), 30u);

    const ProcessResult p = Run(game + " --replay " + replay + " --updates 6000 --hashes");
    ASSERT_EQ(p.status, 0) << p.err;
    const std::vector<std::string> hs = toolrun::HashesOf(s.lines), hp = toolrun::HashesOf(p.lines);
    ASSERT_GT(hp.size(), 500u);
    ASSERT_LE(hp.size(), hs.size());
    EXPECT_TRUE(toolrun::IsRunOf(hp, hs)) << "the playback's states are not the recording's";
    ASSERT_FALSE(s.lines.empty());
    ASSERT_FALSE(p.lines.empty());
    EXPECT_NE(s.lines.back().find(" won by player"), std::string::npos) << s.lines.back();
    EXPECT_NE(p.lines.back().find(" won by player"), std::string::npos) << p.lines.back();
}

// Every stage of every fighter's sample story at every level, with a player
// who stands still (a player who fights ends most stages before a pile
// shows): no objects pile up for as long as a phase lasts. A story
// action that the card-driven control starts again ends what its earlier
// start set out (Bexla's zone squares in every story's first stage, Tovik's
// ring of satellites), and an object that ends twice in one update is
// released all the same (Drenna's knives): objects that piled up kept
// 40 to 220 alive at all times of the second half, where a fight without
// them falls to a few now and then (at most 21 on the sample data).
class DornaStoryObjects : public DornaRun, public ::testing::WithParamInterface<const char*> {};

TEST_P(DornaStoryObjects, NoObjectsPileUpInAnyStageAtAnyLevel) {
    constexpr unsigned kUpdates = 20000;
    constexpr int kFewestBound = 30;
    for (int stage = 1; stage <= 2; ++stage) {
        for (int level = 0; level <= 3; ++level) {
            const std::string args = Game() + " --seed 1 --updates " + std::to_string(kUpdates) +
                                     " --p1 " + GetParam() + " --story " + std::to_string(stage) +
                                     " --level " + std::to_string(level);
            const ProcessResult r = Run(args);
            ASSERT_EQ(r.status, 0) << args << "\n" << r.err;
            ASSERT_FALSE(r.lines.empty()) << args;
            const std::string& story = r.lines.back();
            const size_t at = story.find(" objects most ");
            ASSERT_NE(at, std::string::npos) << story;
            int first = -1, second = -1, fewest = -2;
            ASSERT_EQ(std::sscanf(story.c_str() + at, " objects most %d %d least %d", &first,
                                  &second, &fewest),
                      3)
                << story;
            EXPECT_GT(first, 0) << args;
            // -1: the stage ended within the first half.
            EXPECT_LE(fewest, kFewestBound) << args << "\n" << story;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryFighter, DornaStoryObjects,
                         ::testing::Values("bexla", "tovik", "drenna", "vashel", "gilvane",
                                           "kessin", "oxtara", "feldra", "zimora", "hovra",
                                           "lisket", "pirra", "ambrel", "tulva", "morvel"));

TEST_F(DornaRun, BadArgumentsAreOneLineErrorsWithStatusTwo) {
    struct Case {
        std::string args;
        std::string message;
    };
    const std::vector<Case> cases = {
        // A fighter of the later game only: names come from the earlier game's table.
        {Game() + " --seed 1 --updates 5 --p1 bexla --p2 ulmeth", "unknown fighter: ulmeth"},
        {Game() + " --seed 1 --updates 5 --p1 bexla --p2 nobody", "unknown fighter: nobody"},
        {"'" + dir_->File("missing") + "' --seed 1 --updates 5 --p1 bexla --p2 bexla",
         "no game folder"},
        // The later game's folder holds none of the earlier game's archives.
        {"'" + dir_->Path() + "' --seed 1 --updates 5 --p1 bexla --p2 bexla",
         "cannot load the game data dornab.dat"},
        {Game() + " --seed 1 --updates 5 --p1 bexla --p2 bexla --computer 3",
         "--computer takes none, 1, 2 or both"},
        {Game() + " --seed 1 --updates 5 --p1 bexla --story 0", "--story takes a stage from 1"},
        {Game() + " --seed 1 --updates 5 --p1 bexla --story 3",
         "--story 3: bexla's story has 2 stages"},
        {Game() + " --seed 1 --updates 5 --p1 bexla --p2 bexla --story 1",
         "--story takes player 2 from the story table"},
        {Game() + " --seed 1 --updates 5 --p1 bexla",
         "--seed, --updates, --p1 and --p2 are required"},
        // A replay holds the match; a file that is not one is refused whole.
        {Game() + " --replay x.rep --updates 5 --p1 bexla", "--replay holds the seed"},
        {Game() + " --replay x.rep --seed 1", "--replay holds the seed"},
        {Game() + " --replay missing.rep --updates 5", "cannot play missing.rep"},
        {Game() + " --replay fight.rep --updates 5", "cannot play fight.rep"},
        // A replay keeps the players' inputs: the computer's match has none.
        {Game() + " --seed 1 --updates 5 --p1 bexla --p2 bexla --computer both --record c.rep",
         "--record needs a player the computer does not play"},
        {Game() + " --seed 1 --updates 5 --p1 bexla --story 1 --computer 1 --record c.rep",
         "--record needs a player the computer does not play"},
        // The action mode: its lists, and a versus match only.
        {Game() + " --p1 bexla --p2 bexla --action 800", "--action takes ids 0 to 799"},
        {Game() + " --p1 bexla --p2 bexla --action 300,", "--action takes ids 0 to 799"},
        {Game() + " --p1 bexla --p2 bexla --action all --card-level 5",
         "--card-level takes 0 to 4"},
        {Game() + " --p1 bexla --p2 bexla --action 300 --distance near",
         "--distance takes close, far or both"},
        {Game() + " --p1 bexla --p2 bexla --action 300 --hold", "unknown or incomplete argument"},
        {Game() + " --p1 bexla --action 300 --story 1", "--action plays a versus match"},
        {Game() + " --p1 bexla --action 300", "--seed, --updates, --p1 and --p2 are required"},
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
