// The battle runner: the same seed and inputs give the same per-update
// hashes in one process and in fresh processes; another seed does not; a
// story stage played by the computer ends with a winner; bad arguments are
// one-line errors with status 2.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "battle/Character.h"
#include "battle/StageManager.h"
#include "engine/FatalError.h"
#include "engine/FileAccess.h"
#include "engine/Package.h"
#include "engine/TextureManager.h"
#include "shell/BattleJobs.h"
#include "tests/apps/ToolRun.h"
#include "tests/battlerun/BattleRun.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/fixtures/Graphics.h"

namespace fs = std::filesystem;

namespace {

using ProcessResult = toolrun::Output;
using toolrun::FightScript;

ProcessResult RunBattlerun(const std::string& args, const std::string& dir) {
    return toolrun::Run("battlerun", args, dir + "/battlerun.err");
}

class BattleRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new fixtures::TempDir;
        ASSERT_TRUE(fixtures::WriteSampleGame(dir_->Path()));
        std::ofstream(dir_->File("fight.txt")) << FightScript();
    }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }
    static std::string Args(uint32_t seed, uint32_t updates) {
        return "'" + dir_->Path() + "' --seed " + std::to_string(seed) + " --updates " +
               std::to_string(updates) + " --p1 test --p2 test --inputs '" +
               dir_->File("fight.txt") + "' --hashes";
    }
    static fixtures::TempDir* dir_;
};
fixtures::TempDir* BattleRun::dir_ = nullptr;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST_F(BattleRun, FreshProcessesGiveTheSameHashesAndAnotherSeedDiffers) {
    const ProcessResult a = RunBattlerun(Args(7, 4500), dir_->Path());
    const ProcessResult b = RunBattlerun(Args(7, 4500), dir_->Path());
    const ProcessResult c = RunBattlerun(Args(8, 4500), dir_->Path());
    ASSERT_EQ(a.status, 0) << a.err;
    const std::vector<std::string> la = Lines(a.out), lb = Lines(b.out), lc = Lines(c.out);
    ASSERT_EQ(la.size(), 4501u);
    EXPECT_EQ(la[0].substr(0, 2), "0 ");
    EXPECT_EQ(la[0].size(), 2u + 16u);
    // The hashes; the last line carries a timing that may differ.
    EXPECT_TRUE(std::equal(la.begin(), la.end() - 1, lb.begin()));
    EXPECT_NE(la[100], lc[100]);
    EXPECT_EQ(la.back().rfind("result: rounds ", 0), 0u) << la.back();
    // The fight script knocks a fighter out within the run.
    EXPECT_NE(la.back().find("rounds 1 0 updates 4500"), std::string::npos) << la.back();
}

// A whole best-of-three match: the runner stops when the battle leaves.
TEST_F(BattleRun, MatchThatEndsEarlyStopsThere) {
    const ProcessResult r = RunBattlerun(Args(7, 12000), dir_->Path());
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    int p1 = -1, p2 = -1;
    unsigned updates = 0;
    ASSERT_EQ(
        std::sscanf(lines.back().c_str(), "result: rounds %d %d updates %u", &p1, &p2, &updates), 3)
        << lines.back();
    EXPECT_EQ(std::max(p1, p2), 2);
    EXPECT_LT(updates, 12000u);
    EXPECT_EQ(lines.size(), updates + 1u);
}

// A tool says nothing that is not a fault: two game fighters to the end of
// their match, the winner's quote with its stand pictures included, without
// a device to make those pictures on and with one (drawn, the card names
// are made too; the sanitizer build leaves those 3,700 frames out).
TEST_F(BattleRun, AWholeMatchOfTheGamesFightersLogsNothing) {
    const std::string args = "'" + dir_->Path() +
                             "' --seed 1 --updates 30000 --p1 bexla --p2 tovik --computer both "
                             "--level 3";
    std::vector<const char*> runs = {""};
    if (!fixtures::ShortRuns()) runs.push_back(" --draw");
    for (const char* draw : runs) {
        const ProcessResult r = RunBattlerun(args + draw, dir_->Path());
        ASSERT_EQ(r.status, 0) << r.err;
        const std::vector<std::string> lines = Lines(r.out);
        ASSERT_FALSE(lines.empty());
        unsigned updates = 0;
        int p1 = 0, p2 = 0;
        ASSERT_EQ(std::sscanf(lines.back().c_str(), "result: rounds %d %d updates %u", &p1, &p2,
                              &updates),
                  3)
            << lines.back();
        EXPECT_EQ(std::max(p1, p2), 2) << "the match ran to its end" << draw;
        EXPECT_EQ(r.err, "") << draw;
        // The most objects alive in each half of the updates asked for: the
        // match's shots in the first, none in a second half never played.
        const size_t most = lines.back().find(" objects most ");
        ASSERT_NE(most, std::string::npos) << lines.back();
        int first = -1, second = -1;
        ASSERT_EQ(std::sscanf(lines.back().c_str() + most, " objects most %d %d", &first, &second),
                  2);
        EXPECT_GT(first, 0);
        EXPECT_LT(first, 1000);
        if (updates <= 15000) {
            EXPECT_EQ(second, 0);
        }
    }
}

// A stage of a fighter's story with the computer on side 1: the opponent and
// its cards come from the story table, the talk pages on, and the run ends
// where the stage is decided, its story line telling by whom.
// The result and story lines of a story stage run (seed 1, at most `bound`
// updates, `rest` the run's own arguments); empty when the run failed.
std::vector<std::string> StoryLines(const std::string& dir, unsigned bound,
                                    const std::string& rest) {
    const std::string args =
        "'" + dir + "' --seed 1 --updates " + std::to_string(bound) + " " + rest;
    const ProcessResult r = RunBattlerun(args, dir);
    EXPECT_EQ(r.status, 0) << args << "\n" << r.err;
    EXPECT_EQ(r.err, "") << args;
    std::vector<std::string> lines = Lines(r.out);
    EXPECT_EQ(lines.size(), 2u) << args << "\n" << r.out;
    return r.status == 0 && lines.size() == 2 ? lines : std::vector<std::string>{};
}

TEST_F(BattleRun, AStoryStagePlayedByTheComputerEndsWithAWinner) {
    constexpr unsigned kBound = 40000;
    const std::vector<std::string> lines =
        StoryLines(dir_->Path(), kBound, "--p1 qorvi --story 2 --level 1 --computer 1");
    ASSERT_EQ(lines.size(), 2u);
    unsigned updates = 0;
    ASSERT_EQ(std::sscanf(lines[0].c_str(), "result: rounds %*d %*d updates %u", &updates), 1)
        << lines[0];
    EXPECT_LT(updates, kBound);
    char opponent[32] = {}, winner[16] = {};
    int decided = -1;
    const size_t won = lines[1].find(" won by ");
    ASSERT_NE(won, std::string::npos) << lines[1];
    ASSERT_EQ(std::sscanf(lines[1].c_str(), "story: stage 2 opponent %31s", opponent), 1)
        << lines[1];
    EXPECT_STREQ(opponent, "elvask");
    ASSERT_EQ(std::sscanf(lines[1].c_str() + won, " won by %15s at %d", winner, &decided), 2);
    EXPECT_EQ(decided + 1, static_cast<int>(updates)) << lines[1];
}

// Elvask as a story opponent (Jandra's stage 1, Qorvi's stage 2) fires
// darts that home on a standing player's chest: they reach a player who
// stands still, whose last life they take (they passed over the sample
// body, and the stage never ended).
TEST_F(BattleRun, ElvasksStoryDartsReachAPlayerStandingStill) {
    const std::vector<std::string> lines =
        StoryLines(dir_->Path(), 40000, "--p1 jandra --story 1 --level 2");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("result: rounds 0 ", 0), 0u) << lines[0];
    EXPECT_NE(lines[1].find(" opponent elvask "), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find(" won by opponent at "), std::string::npos) << lines[1];
}

// Grobb's timed final phase (Jandra's stage 3) falls to a player who plays
// (toolrun::StoryPlayerScript) before its minute runs out, at every level but
// the hardest: at its earlier health no player reached its end, and the
// story could not be finished.
TEST_F(BattleRun, GrobbsFinalPhaseFallsToAPlayingPlayer) {
    const std::string script = dir_->File("story-player.txt");
    std::ofstream(script) << toolrun::StoryPlayerScript();
    for (int level : {0, 1, 2}) {
        const std::vector<std::string> lines = StoryLines(
            dir_->Path(), 20000,
            "--p1 jandra --story 3 --level " + std::to_string(level) + " --inputs '" + script +
                "' --repeat " + std::to_string(toolrun::kStoryPlayerPeriod) + " --toward");
        ASSERT_EQ(lines.size(), 2u) << level;
        EXPECT_NE(lines[1].find(" opponent grobb phases 2 "), std::string::npos) << lines[1];
        EXPECT_NE(lines[1].find(" won by player at "), std::string::npos) << level << "\n"
                                                                          << lines[1];
    }
}

// Pixels (0xRRGGBB) of a 32-bit bitmap as the runner writes it, top row first.
std::vector<uint32_t> BitmapPixels(const std::string& path, int* width, int* height) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u32 = [&b](size_t at) {
        return at + 4 > b.size() ? 0u
                                 : static_cast<uint32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 |
                                                         static_cast<uint32_t>(b[at + 3]) << 24);
    };
    const uint32_t offset = u32(10);
    const int32_t w = static_cast<int32_t>(u32(18)), h = static_cast<int32_t>(u32(22));
    const int rows = h < 0 ? -h : h;
    *width = w;
    *height = rows;
    std::vector<uint32_t> pixels;
    if (w <= 0 || b.size() < offset + static_cast<size_t>(w) * rows * 4) return pixels;
    for (int y = 0; y < rows; ++y) {
        const size_t row = static_cast<size_t>(h < 0 ? y : rows - 1 - y);
        for (int x = 0; x < w; ++x) pixels.push_back(u32(offset + (row * w + x) * 4) & 0xFFFFFF);
    }
    return pixels;
}

// Drawing reads the battle and changes nothing of it; the frame written
// shows the battle, the second player's mirrored HUD frame included.
TEST_F(BattleRun, DrawingLeavesTheHashesAsTheyAre) {
    const ProcessResult plain = RunBattlerun(Args(5, 400), dir_->Path());
    const std::string frame = dir_->File("frame.bmp");
    const ProcessResult drawn =
        RunBattlerun(Args(5, 400) + " --draw --frame '" + frame + "'", dir_->Path());
    ASSERT_EQ(drawn.status, 0) << drawn.err;
    const std::vector<std::string> a = Lines(plain.out), b = Lines(drawn.out);
    ASSERT_EQ(a.size(), b.size());
    EXPECT_TRUE(std::equal(a.begin(), a.end() - 1, b.begin()));
    EXPECT_GT(fs::file_size(frame), 640u * 480u * 4u);
    int w = 0, h = 0;
    const std::vector<uint32_t> pixels = BitmapPixels(frame, &w, &h);
    ASSERT_EQ(pixels.size(), 640u * 480u);
    // The outline colour of the upper layout's frames: side 0's frame from
    // x 8, side 1's mirrored onto x 376..632.
    auto outline = [&](int x0, int x1) {
        int n = 0;
        for (int y = 8; y < 40; ++y)
            for (int x = x0; x < x1; ++x) n += fixtures::NearColor(pixels[y * 640 + x], 0xC0C8D0);
        return n;
    };
    const int left = outline(8, 264);
    EXPECT_GT(left, 2 * 250);
    EXPECT_NEAR(outline(376, 632), left, 16);
}

TEST_F(BattleRun, BadArgumentsAreOneLineErrorsWithStatusTwo) {
    struct Case {
        std::string args;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"'" + dir_->Path() + "' --seed 1 --updates 5 --p1 test --p2 nobody",
         "unknown fighter: nobody"},
        {"'" + dir_->Path() + "/missing' --seed 1 --updates 5 --p1 test --p2 test",
         "no game folder"},
        {"'" + dir_->Path() + "' --seed x --updates 5 --p1 test --p2 test", "bad seed"},
        {"'" + dir_->Path() + "' --seed 1 --updates 5 --p1 test --p2 test --level 4",
         "--level takes 0 to 3"},
        {"'" + dir_->Path() + "' --seed 1 --updates 5 --p1 test --p2 test --inputs '" +
             dir_->File("nothing.txt") + "'",
         "cannot read the input script"},
        // A story stage: from 1, within the fighter's story, player 2 its.
        {"'" + dir_->Path() + "' --seed 1 --updates 5 --p1 qorvi --story 0",
         "--story takes a stage from 1 to 255: 0"},
        {"'" + dir_->Path() + "' --seed 1 --updates 5 --p1 qorvi --story 3",
         "--story 3: qorvi's story has 2 stages"},
        {"'" + dir_->Path() + "' --seed 1 --updates 5 --p1 qorvi --p2 test --story 1",
         "--story takes player 2 from the story table"},
        {"'" + dir_->Path() + "' --seed 1 --updates 5 --p1 test --p2 test --repeat 0",
         "--repeat takes a period of 1 update or more"},
        // A replay holds the match; a file that is not one is refused whole.
        {"'" + dir_->Path() + "' --replay x.rep --updates 5 --p1 test", "--replay holds the seed"},
        {"'" + dir_->Path() + "' --replay missing.rep --updates 5",
         "cannot play missing.rep: the file cannot be opened"},
        {"'" + dir_->Path() + "' --replay fight.txt --updates 5", "cannot play fight.txt"},
        // A replay keeps the players' inputs: the computer's match has none.
        {"'" + dir_->Path() +
             "' --seed 1 --updates 5 --p1 test --p2 test --computer both "
             "--record c.rep",
         "--record needs a player the computer does not play"},
        // The action mode's lists.
        {"'" + dir_->Path() + "' --p1 bexla --p2 bexla --action 300,x",
         "--action takes ids 0 to 799"},
        {"'" + dir_->Path() + "' --p1 bexla --p2 bexla --action 300 --hold 601",
         "--hold takes updates 0 to 600"},
    };
    for (const Case& c : cases) {
        const ProcessResult r = RunBattlerun(c.args, dir_->Path());
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_EQ(r.err.rfind("battlerun: " + c.message, 0), 0u) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

// A match recorded with --record plays back with --replay in a fresh process
// to the hashes of the recording, update for update, but for its last, where
// the playback leaves the battle once the recorded words run out (a few
// updates before the recording stopped, as in the game). A story stage's
// replay passes its talk within fewer updates, then plays the recorded
// fight's states in order to the same end.
TEST_F(BattleRun, ARecordedReplayPlaysBackToTheHashesOfItsRecording) {
    const std::string game = "'" + dir_->Path() + "'";
    const std::string versus = "replay/bexla-tovik.rep";
    const ProcessResult a = RunBattlerun(game +
                                             " --seed 7 --updates 12000 --p1 bexla --p2 tovik "
                                             "--hashes --inputs '" +
                                             dir_->File("fight.txt") + "' --record " + versus,
                                         dir_->Path());
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_NE(a.err.find("battlerun: replay written to " + versus), std::string::npos) << a.err;
    const std::vector<std::string> la = Lines(a.out);
    ASSERT_GT(la.size(), 1000u);
    ASSERT_LT(la.size(), 12001u) << "the match ended";
    const ProcessResult d =
        RunBattlerun(game + " --replay " + versus + " --updates 12000 --hashes", dir_->Path());
    ASSERT_EQ(d.status, 0) << d.err;
    const std::vector<std::string> ld = Lines(d.out);
    ASSERT_GE(ld.size() + 8, la.size());
    ASSERT_LE(ld.size(), la.size());
    EXPECT_TRUE(std::equal(ld.begin(), ld.end() - 2, la.begin()));

    const std::string story = "replay/jandra-story.rep";
    std::ofstream(dir_->File("story-player.txt")) << toolrun::StoryPlayerScript();
    const ProcessResult s = RunBattlerun(
        game + " --seed 3 --updates 6000 --p1 jandra --story 1 --hashes --toward --repeat " +
            std::to_string(toolrun::kStoryPlayerPeriod) + " --inputs '" +
            dir_->File("story-player.txt") + "' --record " + story,
        dir_->Path());
    ASSERT_EQ(s.status, 0) << s.err;
    const ProcessResult p =
        RunBattlerun(game + " --replay " + story + " --updates 6000 --hashes", dir_->Path());
    ASSERT_EQ(p.status, 0) << p.err;
    const std::vector<std::string> hs = toolrun::HashesOf(Lines(s.out)),
                                   hp = toolrun::HashesOf(Lines(p.out));
    ASSERT_GT(hp.size(), 500u);
    ASSERT_LE(hp.size(), hs.size());
    // The talks' updates differ in number: the stage's opening and the one
    // between the two phases.
    EXPECT_TRUE(toolrun::IsRunOf(hp, hs, 2)) << "the playback's states are not the recording's";
    const std::vector<std::string> ls = Lines(s.out), lp = Lines(p.out);
    ASSERT_NE(ls.back().find(" won by player"), std::string::npos) << ls.back();
    EXPECT_NE(lp.back().find(" won by player"), std::string::npos) << lp.back();
}

// The hostile replay: the first deck's count made 0x50000000 and the
// file a sparse 3 GiB that could hold that many cards. It is refused by its
// count with one line within two seconds, under a 100 MB limit on the
// runner's data.
TEST_F(BattleRun, AReplayWithADeckNoMatchHoldsIsRefusedAtOnce) {
    std::vector<uint8_t> bytes = {200, 0, 0, 0, 0, 0, 3, 7, 3, 0, 0, 1, 3, 0, 0, 2, 0, 0, 0, 0x50};
    const std::string file = dir_->File("replay/zz_deck.rep");
    fs::create_directories(dir_->File("replay"));
    fixtures::WriteBytes(file, bytes);
    fs::resize_file(file, 3ull << 30);
    const ProcessResult r = toolrun::Run(
        "battlerun", "'" + dir_->Path() + "' --replay replay/zz_deck.rep --updates 100 --hashes",
        dir_->File("battlerun.err"),
        // The address checker maps its shadow memory first, past any such
        // limit, and starts slowly: there only the time is bounded.
        fixtures::kAddressChecker ? "exec timeout 10" : "ulimit -d 102400; exec timeout 2");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err,
              "battlerun: cannot play replay/zz_deck.rep: match 1 of 1: first player: deck of "
              "1342177280 cards is too long\n");
    EXPECT_EQ(r.out, "");
}

// The engine's fatal error raised inside the match ends the runner as its
// other errors do: one line, status 2, no box and no uncaught throw. Here the
// texture table is full, so the fighters' first picture raises it.
TEST_F(BattleRun, AFatalErrorInTheMatchIsOneLineWithStatusTwo) {
    std::string error;
    ASSERT_TRUE(fixtures::StartGraphics(&error)) << error;
    const std::string picture = dir_->File("dot.bmp");
    fixtures::WritePicture32(picture, 1, 1, {0xFFFFFFFFu});
    std::vector<ManagedHandle> held;
    const int filled = RunReportingFatalErrors("filling", [&] {
        for (;;) {
            const ManagedHandle h =
                g_textureManager.LoadFromFile(picture.c_str(), nullptr, nullptr);
            if (h == 0) return 1;
            held.push_back(h);
        }
    });
    ASSERT_EQ(filled, 2) << "the table fills up";

    const fs::path previous = fs::current_path();
    std::vector<std::string> args = {"battlerun", dir_->Path(), "--seed", "1",    "--updates",
                                     "5",         "--p1",       "test",   "--p2", "test"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int status = battlerun::Main(static_cast<int>(argv.size()), argv.data());
    const std::string err = ::testing::internal::GetCapturedStderr();
    const std::string out = ::testing::internal::GetCapturedStdout();
    fs::current_path(previous);
    for (ManagedHandle h : held) g_textureManager.Release(h);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(err, "battlerun: handle table full (65536 slots)\n");
    EXPECT_EQ(out, "");
}

TEST(BattleRunScript, ParsesChangesAndRejectsMalformedLines) {
    std::vector<battlerun::InputChange> changes;
    std::string error;
    std::istringstream good("# start\n0 0x8 4\n\n10 0x18 0  # attack\n");
    ASSERT_TRUE(battlerun::ParseInputScript(good, &changes, &error)) << error;
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1].update, 10u);
    EXPECT_EQ(changes[1].words[0], 0x18);
    EXPECT_EQ(changes[0].words[1], 4);
    for (const char* bad : {"1 2\n", "1 2 3 4\n", "5 0 0\n3 0 0\n", "1 0x10000 0\n", "a 0 0\n"}) {
        std::vector<battlerun::InputChange> out;
        std::istringstream in(bad);
        EXPECT_FALSE(battlerun::ParseInputScript(in, &out, &error)) << bad;
    }
}

// Two runs in one process: the battle objects are made once, as at start-up,
// and each match starts from the setup alone.
TEST_F(BattleRun, SameProcessRunsGiveTheSameHashes) {
    const fs::path previous = fs::current_path();
    fs::current_path(dir_->Path());
    g_useConvertedResources = true;
    for (const char* name : {"velkaa.dat", "velkab.dat", "velkac.dat"}) LoadPackageDirectory(name);
    CreateBattleSingletons();
    {
        testfighter::Registration registration(battlerun::kTestFighterId);
        battlerun::Options o;
        o.seed = 7;
        o.updates = 1500;
        o.hashes = true;
        std::istringstream script(FightScript());
        std::string error;
        ASSERT_TRUE(battlerun::ParseInputScript(script, &o.inputs, &error));
        const battlerun::Result a = battlerun::Run(o);
        const battlerun::Result b = battlerun::Run(o);
        ASSERT_EQ(a.hashes.size(), 1500u);
        EXPECT_EQ(statehash::FirstDifference(a.hashes, b.hashes), -1);
        // The process's own runs match the fresh process's lines.
        const ProcessResult p = RunBattlerun(Args(7, 1500), dir_->Path());
        const std::vector<std::string> lines = Lines(p.out);
        ASSERT_GE(lines.size(), 1500u);
        char expected[40];
        std::snprintf(expected, sizeof expected, "1499 %016llx",
                      static_cast<unsigned long long>(a.hashes[1499]));
        EXPECT_EQ(lines[1499], expected);
        // A changed field is named.
        o.fieldRecords = true;
        o.updates = 300;
        const battlerun::Result c = battlerun::Run(o);
        o.seed = 8;
        const battlerun::Result d = battlerun::Run(o);
        EXPECT_EQ(statehash::FirstDifferentField(c.fields[0], c.fields[0]), "");
        EXPECT_EQ(statehash::FirstDifferentField(c.fields[0], d.fields[0]), "random#0");
    }
    DestroyBattleSingletons();
    fs::current_path(previous);
}

}  // namespace
