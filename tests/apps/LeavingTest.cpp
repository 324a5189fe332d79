// Both games left as a player leaves them after a story: the window's close
// (Alt+F4) in the middle of a story battle, or a request to close (SIGTERM)
// at the title the story went back to. The normal shut-down runs, the story's
// pictures released with the rest while the engine still runs, and the game
// ends with 0; the sanitizer build's programs report nothing.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/apps/ProgramRun.h"
#include "tests/fixtures/Fixtures.h"

namespace leaving {
namespace {

using namespace programrun;

struct Game {
    const char* name;
};
const Game kVelka = {"velka"};
const Game kDorna = {"dorna"};

constexpr int kTitleScene = 2, kBattleScene = 5;

enum class Moment { kInTheStoryBattle, kAtTheTitleAfterIt };

struct Case {
    Game game;
    Moment moment;
};

std::string Describe(const Case& c) {
    return std::string(c.game.name) +
           (c.moment == Moment::kInTheStoryBattle ? "InTheStoryBattle" : "AtTheTitleAfterIt");
}
void PrintTo(const Case& c, std::ostream* os) { *os << Describe(c); }
std::string CaseName(const ::testing::TestParamInfo<Case>& info) { return Describe(info.param); }

// The game's sample folder with the program in it; its path, or "".
std::string PrepareFolder(const fixtures::TempDir& dir, const Game& game) {
    const std::string build = BuildDir();
    std::string folder = dir.Path();
    if (std::string(game.name) == "dorna") {
        const std::string command =
            build + "/tools/sampledata '" + dir.Path() + "' --earlier-game >/dev/null";
        if (std::system(command.c_str()) != 0) return "";
        folder = dir.File("dorna");
    } else if (!fixtures::WriteSampleGame(folder)) {
        return "";
    }
    fs::copy_file(build + "/apps/" + game.name, folder + "/" + game.name);
    return folder;
}

// From the title into the first story battle: the first item is the story,
// and confirming takes the scenario select's fighter, level and deck as they
// are (a press that comes early is taken by the next screen, or lost).
bool ToStoryBattle(const std::string& display, const std::string& log) {
    if (!WaitForSceneEntered(log, kTitleScene, 1, 3 * kGenerousSeconds)) return false;
    for (int i = 0; i < 40; ++i) {
        if (!TapKeys(display, {"z"})) return false;
        if (WaitForSceneEntered(log, kBattleScene, 1, 1)) return true;
    }
    return false;
}

// From the story battle back to the title through the pause menu: its last
// item, the recorded replay not kept. The menu may come too late for the
// keys (a scene still fading in): then again.
bool BackToTheTitle(const std::string& display, const std::string& log) {
    for (int attempt = 0; attempt < 4; ++attempt) {
        TapKeys(display, {"Escape"});
        usleep(500 * 1000);
        TapKeys(display, {"Down", "Down", "Down", "z"});
        usleep(500 * 1000);
        TapKeys(display, {"Right", "z"});
        if (WaitForSceneEntered(log, kTitleScene, 2, 10)) return true;
    }
    return false;
}

class Leaving : public ::testing::TestWithParam<Case> {};

TEST_P(Leaving, TheShutDownRunsWholeAndTheGameEndsWithZero) {
    if (!HaveProgram("Xvfb") || !HaveProgram("xdotool")) GTEST_SKIP() << "no Xvfb or xdotool";
    const Case c = GetParam();
    RuntimeDir run(c.game.name);
    fixtures::TempDir dir;
    const std::string folder = PrepareFolder(dir, c.game);
    ASSERT_FALSE(folder.empty());
    XServer x;
    ASSERT_FALSE(x.Display().empty());
    const std::string log = run.Path() + "/stderr.txt";
    const pid_t game = Spawn({folder + "/" + c.game.name},
                             {{"SDL_VIDEODRIVER", "x11"},
                              {"SDL_AUDIODRIVER", "dummy"},
                              {"DISPLAY", x.Display()},
                              {"WAYLAND_DISPLAY", std::nullopt},
                              {"VELKA_STARTUP_TRACE", "1"}},
                             log);
    ASSERT_GT(game, 0);
    ASSERT_TRUE(ToStoryBattle(x.Display(), log)) << ReadText(log);
    if (c.moment == Moment::kInTheStoryBattle) {
        // Into the stage's talk, its pictures up.
        TapKeys(x.Display(), {"z"});
        sleep(1);
        ASSERT_TRUE(TapKeys(x.Display(), {"alt+F4"}));
    } else {
        ASSERT_TRUE(BackToTheTitle(x.Display(), log)) << ReadText(log);
        kill(game, SIGTERM);
    }
    EXPECT_EQ(WaitForExit(game, 3 * kGenerousSeconds), 0) << ReadText(log);
    EXPECT_FALSE(HasSanitizerReport(ReadText(log))) << ReadText(log);
    EXPECT_FALSE(run.GameHoldsLock());
}

INSTANTIATE_TEST_SUITE_P(AfterAStory, Leaving,
                         ::testing::Values(Case{kVelka, Moment::kInTheStoryBattle},
                                           Case{kVelka, Moment::kAtTheTitleAfterIt},
                                           Case{kDorna, Moment::kInTheStoryBattle},
                                           Case{kDorna, Moment::kAtTheTitleAfterIt}),
                         CaseName);

}  // namespace
}  // namespace leaving
