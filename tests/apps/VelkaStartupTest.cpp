// The built game started the ways a player's machine starts it: one copy per
// user wherever it lies, start-up failures that say what failed, and a display
// that goes away under a running game.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/Process.h"
#include "tests/apps/ProgramRun.h"
#include "tests/fixtures/Fixtures.h"

namespace fs = std::filesystem;

namespace {

using namespace programrun;

// A game folder: the sample archives and the program.
bool PrepareGameFolder(const std::string& dir) {
    std::string build = BuildDir();
    if (!fixtures::WriteSampleGame(dir)) return false;
    fs::copy_file(build + "/apps/velka", dir + "/velka");
    return true;
}

const EnvChanges kHeadless = {{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}};

std::vector<std::string> FolderListing(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(dir)) names.push_back(e.path().string());
    std::sort(names.begin(), names.end());
    return names;
}

enum class SecondCopy { kSameReadOnlyFolder, kOtherGameFolder, kProgramAloneElsewhere };

std::string SecondCopyName(const ::testing::TestParamInfo<SecondCopy>& info) {
    static const char* const kNames[] = {"SameReadOnlyFolder", "OtherGameFolder",
                                         "ProgramAloneElsewhere"};
    return kNames[static_cast<int>(info.param)];
}

class OneCopyPerUser : public ::testing::TestWithParam<SecondCopy> {};

TEST_P(OneCopyPerUser, TheSecondCopyEndsWithOne) {
    RuntimeDir run;
    fixtures::TempDir first, other;
    ASSERT_TRUE(PrepareGameFolder(first.Path()));
    std::string secondExe = first.File("velka");
    switch (GetParam()) {
        case SecondCopy::kSameReadOnlyFolder: break;
        case SecondCopy::kOtherGameFolder:
            ASSERT_TRUE(PrepareGameFolder(other.Path()));
            secondExe = other.File("velka");
            break;
        case SecondCopy::kProgramAloneElsewhere:
            fs::copy_file(first.File("velka"), other.File("game-copy"));
            secondExe = other.File("game-copy");
            break;
    }
    // A folder the game has run in before: its own folders exist, since
    // making them is the first thing a start does.
    fs::create_directory(first.File("profile"));
    fs::create_directory(first.File("replay"));
    // Read-only for the player (root writes anyway: then the listing shows
    // that the second copy wrote nothing into the folder).
    chmod(first.Path().c_str(), 0555);

    std::string log = run.Path() + "/first.txt";
    pid_t game = Spawn({first.File("velka")}, kHeadless, log);
    ASSERT_GT(game, 0);
    ASSERT_TRUE(run.WaitUntilHeld(game)) << ReadText(log);

    // The first copy writes its default profiles as it starts (slowly under
    // the sanitizers on a busy machine): wait for them, then until the folder
    // holds still.
    for (int i = 0; i < 600 && !fs::exists(first.File("profile/profile2p.pf")); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::vector<std::string> before = FolderListing(first.Path());
    for (int i = 0; i < 50; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        std::vector<std::string> now = FolderListing(first.Path());
        if (now == before) break;
        before = std::move(now);
    }
    pid_t second = Spawn({secondExe}, kHeadless, run.Path() + "/second.txt");
    ASSERT_GT(second, 0);
    EXPECT_EQ(WaitForExit(second), 1);
    EXPECT_EQ(FolderListing(first.Path()), before);
    // One line, and the running copy takes the request to show its window.
    EXPECT_EQ(ReadText(run.Path() + "/second.txt"),
              "velka: already running; its window is brought to the front\n");
    bool taken = false;
    for (int i = 0; i < kGenerousSeconds * 20 && !taken; ++i) {
        taken = fs::file_size(run.Path() + "/velka.lock") == 0;
        if (!taken) usleep(50 * 1000);
    }
    EXPECT_TRUE(taken);

    kill(game, SIGTERM);
    EXPECT_EQ(WaitForExit(game), 0) << ReadText(log);
    EXPECT_FALSE(run.GameHoldsLock());
    chmod(first.Path().c_str(), 0755);
}

INSTANTIATE_TEST_SUITE_P(Velka, OneCopyPerUser,
                         ::testing::Values(SecondCopy::kSameReadOnlyFolder,
                                           SecondCopy::kOtherGameFolder,
                                           SecondCopy::kProgramAloneElsewhere),
                         SecondCopyName);

// The start-up trace's steps in the order they happened.
std::vector<std::string> TraceSteps(const std::string& log) {
    std::vector<std::string> steps;
    size_t at = 0;
    while ((at = log.find("startup:", at)) != std::string::npos) {
        size_t ms = log.find(" ms ", at);
        size_t end = log.find('\n', at);
        if (ms == std::string::npos || end == std::string::npos) break;
        steps.push_back(log.substr(ms + 4, end - ms - 4));
        at = end;
    }
    return steps;
}

// The window comes up with the logo in it, and the game data (menus,
// effects, profiles, cards) loads after the logo is on screen, not before.
TEST(Velka, TheLogoIsShownBeforeTheGameDataLoads) {
    RuntimeDir run;
    fixtures::TempDir game;
    ASSERT_TRUE(PrepareGameFolder(game.Path()));
    EnvChanges env = kHeadless;
    env["VELKA_STARTUP_TRACE"] = "1";
    const std::string log = run.Path() + "/trace.txt";
    pid_t pid = Spawn({game.File("velka")}, env, log);
    ASSERT_GT(pid, 0);
    for (int i = 0; i < kGenerousSeconds * 20; ++i) {
        if (ReadText(log).find("loader job 1 done") != std::string::npos) break;
        usleep(50 * 1000);
    }
    kill(pid, SIGTERM);
    EXPECT_EQ(WaitForExit(pid), 0) << ReadText(log);
    const std::vector<std::string> steps = TraceSteps(ReadText(log));
    auto at = [&](const std::string& step) {
        return std::find(steps.begin(), steps.end(), step) - steps.begin();
    };
    const auto end = static_cast<std::ptrdiff_t>(steps.size());
    const auto frame = at("first frame shown (scene 0)");
    ASSERT_LT(frame, end) << ReadText(log);
    ASSERT_LT(at("loader job 1 done"), end) << ReadText(log);
    // A machine too loaded to show the first frame in the time the game
    // waits for it goes on without it, and the trace says so.
    if (at("first frame wait ran out") == end) {
        EXPECT_LT(frame, at("window shown"));
        EXPECT_LT(frame, at("menu resources loaded"));
    }
    EXPECT_LT(at("game data loaded"), at("loader job 1 done"));
}

// Every start-up failure ends at once with status 2 and one line that names
// what failed with the library's reason, and leaves the lock free.
TEST(Velka, StartupFailuresSayWhatFailed) {
    struct Case {
        const char* what;
        EnvChanges env;
        const char* line;  // the start of the line that must be there
    };
    const Case cases[] = {
        {"no sound device",
         {{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "no-such-driver"}},
         "velka: cannot start the sound device: "},
        {"no display at all",
         {{"SDL_VIDEODRIVER", std::nullopt},
          {"DISPLAY", std::nullopt},
          {"WAYLAND_DISPLAY", std::nullopt},
          {"SDL_AUDIODRIVER", "dummy"}},
         "velka: cannot create the game window: no display"},
        {"a display that does not answer",
         {{"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", ":4095"}, {"SDL_AUDIODRIVER", "dummy"}},
         "velka: cannot create the game window: "},
    };
    RuntimeDir run;
    fixtures::TempDir dir;
    ASSERT_TRUE(PrepareGameFolder(dir.Path()));
    for (const Case& c : cases) {
        std::string log = run.Path() + "/stderr.txt";
        pid_t game = Spawn({dir.File("velka")}, c.env, log);
        ASSERT_GT(game, 0);
        EXPECT_EQ(WaitForExit(game), 2) << c.what;
        std::string text = ReadText(log);
        size_t at = text.find(c.line);
        ASSERT_NE(at, std::string::npos) << c.what << ":\n" << text;
        // One line, and a reason after the name of what failed.
        std::string line = text.substr(at, text.find('\n', at) - at);
        EXPECT_GT(line.size(), std::strlen(c.line)) << c.what << ": " << line;
        EXPECT_FALSE(run.GameHoldsLock()) << c.what;
    }
}

// A required archive that is missing, damaged, empty or not a file ends
// start-up at once with status 2 and one line naming it and why, instead of
// a black window (or, for a FIFO, no window at all).
TEST(Velka, AMissingOrDamagedArchiveEndsStartUpSayingWhich) {
    struct Case {
        const char* what;
        std::optional<std::vector<uint8_t>> bytes;  // none: the file is missing
        const char* line;
        bool fifo = false;
    };
    // 2 entries, a directory of 0x7FFFFFFF bytes: far past the end.
    const std::vector<uint8_t> badHeader = {2, 0, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0};
    const Case cases[] = {
        {"missing", std::nullopt, "velka: cannot load the game data velkab.dat: cannot open"},
        {"truncated", std::vector<uint8_t>{1, 0, 9},
         "velka: cannot load the game data velkab.dat: truncated header"},
        {"bad header", badHeader,
         "velka: cannot load the game data velkab.dat: directory runs past the end"},
        {"no entries", std::vector<uint8_t>(6, 0),
         "velka: cannot load the game data velkab.dat: holds no entries"},
        {"all zero", std::vector<uint8_t>(4096, 0),
         "velka: cannot load the game data velkab.dat: holds no entries"},
        {"a FIFO", std::nullopt,
         "velka: cannot load the game data velkab.dat: not a regular file (a FIFO)", true},
    };
    RuntimeDir run;
    for (const Case& c : cases) {
        fixtures::TempDir dir;
        ASSERT_TRUE(PrepareGameFolder(dir.Path()));
        if (c.bytes)
            fixtures::WriteBytes(dir.File("velkab.dat"), *c.bytes);
        else
            fs::remove(dir.File("velkab.dat"));
        if (c.fifo) fixtures::MakeFifo(dir.File("velkab.dat"));
        const std::string log = run.Path() + "/stderr.txt";
        pid_t game = Spawn({dir.File("velka")}, kHeadless, log);
        ASSERT_GT(game, 0);
        EXPECT_EQ(WaitForExit(game), 2) << c.what;
        const std::string text = ReadText(log);
        EXPECT_EQ(text.rfind(c.line, 0), 0u) << c.what << ":\n" << text;
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << c.what << ":\n" << text;
        EXPECT_FALSE(run.GameHoldsLock()) << c.what;
    }
}

enum class DisplayLoss { kServerEnds, kWindowDestroyed, kConnectionClosed };

std::string DisplayLossName(const ::testing::TestParamInfo<DisplayLoss>& info) {
    static const char* const kNames[] = {"ServerEnds", "WindowDestroyed", "ConnectionClosed"};
    return kNames[static_cast<int>(info.param)];
}

class LosingTheDisplay : public ::testing::TestWithParam<DisplayLoss> {};

// The game ends with 1 and one line saying why, its lock released, instead of
// hanging in exit() under its own threads.
TEST_P(LosingTheDisplay, EndsTheGameWithOneLine) {
    if (!HaveProgram("Xvfb") || !HaveProgram("xdotool")) GTEST_SKIP() << "no Xvfb or xdotool";
    RuntimeDir run;
    fixtures::TempDir dir;
    ASSERT_TRUE(PrepareGameFolder(dir.Path()));
    XServer x;
    ASSERT_FALSE(x.Display().empty());

    std::string log = run.Path() + "/stderr.txt";
    pid_t game = Spawn({dir.File("velka")},
                       {{"SDL_VIDEODRIVER", "x11"},
                        {"SDL_AUDIODRIVER", "dummy"},
                        {"DISPLAY", x.Display()},
                        {"WAYLAND_DISPLAY", std::nullopt}},
                       log);
    ASSERT_GT(game, 0);
    ASSERT_TRUE(run.WaitUntilHeld(game)) << ReadText(log);
    // Running: its window is up.
    ASSERT_TRUE(OnGameWindow(x.Display(), "")) << ReadText(log);

    const char* expected = "";
    switch (GetParam()) {
        case DisplayLoss::kServerEnds:
            x.Kill();
            expected = "velka: lost the connection to the display";
            break;
        case DisplayLoss::kWindowDestroyed:
            ASSERT_TRUE(OnGameWindow(x.Display(), "windowclose"));
            expected = "velka: the game window was destroyed from outside";
            break;
        case DisplayLoss::kConnectionClosed:
            ASSERT_TRUE(OnGameWindow(x.Display(), "windowkill"));
            expected = "velka: lost the connection to the display";
            break;
    }
    EXPECT_EQ(WaitForExit(game), 1);
    std::string text = ReadText(log);
    EXPECT_NE(text.find(expected), std::string::npos) << text;
    EXPECT_FALSE(run.GameHoldsLock());
}

INSTANTIATE_TEST_SUITE_P(Velka, LosingTheDisplay,
                         ::testing::Values(DisplayLoss::kServerEnds, DisplayLoss::kWindowDestroyed,
                                           DisplayLoss::kConnectionClosed),
                         DisplayLossName);

}  // namespace
