// The AI tool against a stand-in game in an X server of the test's own: it
// finds the window by class and title, opens the process it names, reads
// the battle through the process's memory, takes the keyboard's side and key
// configuration, and its key events reach the window after the key delay;
// once the game has gone it does not start it again, and a game killed
// outright is said gone once while its window lingers. Against the real game:
// its view at the title, in a versus battle the tool's reads and a script
// run by dorna_ai itself, two copies playing the two sides, and the sample
// script that ships beside the tool.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "aitool/Tool.h"
#include "platform/Desktop.h"
#include "platform/ProcessAccess.h"
#include "platform/Threads.h"
#include "tests/apps/ProgramRun.h"
#include "tests/apps/ToolRun.h"

namespace {

using namespace programrun;

struct KeyLine {
    uint32_t frame;
    std::string kind;
    int key;
};

std::vector<KeyLine> KeyLines(const std::string& path) {
    std::vector<KeyLine> lines;
    std::istringstream in(ReadText(path));
    std::string ready;
    std::getline(in, ready);
    KeyLine l;
    while (in >> l.frame >> l.kind >> l.key) lines.push_back(l);
    return lines;
}

// The stand-in game with its arguments, once its window is up; its pid.
pid_t StartFakeGame(const std::string& log, std::vector<std::string> args = {"20"},
                    const EnvChanges& env = {}) {
    args.insert(args.begin(), BuildDir() + "/tools/fake_game");
    const pid_t game = Spawn(args, env, log);
    for (int i = 0; game > 0 && i < 200 && ReadText(log).find("ready") == std::string::npos; ++i)
        usleep(20000);
    return game;
}

TEST(DesktopRun, TheToolAttachesReadsTheBattleAndPressesWithTheDelay) {
    if (!HaveProgram("Xvfb")) GTEST_SKIP() << "no Xvfb";
    XServer x;
    ASSERT_FALSE(x.Display().empty());
    setenv("DISPLAY", x.Display().c_str(), 1);
    fixtures::TempDir dir;
    const std::string log = dir.File("game.log");
    const pid_t game = StartFakeGame(log);
    ASSERT_GT(game, 0);

    aitool::AiSettings settings;
    settings.SetDefaults();
    aitool::AiTool tool(settings);
    ASSERT_TRUE(tool.desktop.Open());
    int polls = 0;
    ASSERT_TRUE(tool.Attach([&] { return ++polls < 200; }));
    EXPECT_EQ(tool.desktop.WindowProcess(tool.window), game);
    ASSERT_TRUE(tool.Poll([] { return true; }));
    EXPECT_EQ(tool.scene, 5);
    EXPECT_EQ(tool.view.me.health, 9000);
    EXPECT_EQ(tool.view.enemy.health, 8000);
    EXPECT_EQ(tool.view.enemy.action, 10);
    EXPECT_EQ(tool.view.enemy.characterId, 3);
    EXPECT_EQ(tool.view.disX, 380);
    EXPECT_EQ(tool.keys.ScanCode(4), 0x2C);  // the game's configuration, read at battle start
    EXPECT_EQ(tool.console.Title(), "Battle 1P:9000 2P:8000");

    // Frame steps as the script host runs them: on each new battle frame the
    // due keys go, then the tick advances.
    ASSERT_TRUE(tool.desktop.HasFocus(tool.window));
    tool.keys.SetDelay(2);
    uint32_t frame = tool.view.battleFrame, pressedAt = 0;
    for (int steps = 0; steps < 12;) {
        tool.Poll([] { return true; });
        if (tool.view.battleFrame == frame) {
            usleep(2000);
            continue;
        }
        frame = tool.view.battleFrame;
        if (steps == 0) {
            tool.keys.Press(4);
            tool.keys.Press(3);
            pressedAt = frame;
        }
        if (steps == 6) tool.keys.Press(2);  // left releases right first
        tool.keys.SendDue();
        tool.keys.SetTick(tool.keys.Tick() + 1);
        ++steps;
    }
    tool.keys.ReleaseAll();
    tool.keys.Flush();
    // The game logs a key as it reads it: the three releases (right, then
    // both held keys), however late a loaded machine lets it read them.
    const auto ups = [&] {
        const std::vector<KeyLine> lines = KeyLines(log);
        return std::count_if(lines.begin(), lines.end(),
                             [](const KeyLine& k) { return k.kind == "up"; });
    };
    for (int i = 0; i < kGenerousSeconds * 20 && ups() < 3; ++i) usleep(50000);
    kill(game, SIGTERM);
    WaitForExit(game);
    const std::vector<KeyLine> keys = KeyLines(log);
    ASSERT_GE(keys.size(), 5u) << ReadText(log);
    EXPECT_EQ(keys[0].kind, "down");
    EXPECT_EQ(keys[0].key, 0x2C);
    EXPECT_GE(keys[0].frame, pressedAt + 2);
    EXPECT_EQ(keys[1].key, 106);  // right
    EXPECT_EQ(keys[2].kind, "up");
    EXPECT_EQ(keys[2].key, 106);
    EXPECT_EQ(keys[3].kind, "down");
    EXPECT_EQ(keys[3].key, 105);  // left
    EXPECT_EQ(keys.back().kind, "up");

    // The game is started at most once a run: the game the tool found has
    // gone, and it is searched for again, not started (F10 asks for that).
    const std::string start = dir.File("start.sh");
    std::ofstream(start) << "#!/bin/sh\ntouch started\n";
    fs::permissions(start, fs::perms::owner_all);
    settings.Set("default", "GamePath", start);
    polls = 0;
    EXPECT_FALSE(tool.Poll([&] { return ++polls < 20; }));  // a second of search
    EXPECT_FALSE(fs::exists(dir.File("started")));
}

// Windows close while the tool walks the desktop's tree looking for the
// game's (a game coming up opens and closes windows of its own): a window
// gone between two requests is passed over, not the end of the tool. The
// search and the reads of a window run throughout the churn (two seconds
// and fifty searches at least, however slowly a loaded machine runs them)
// and after it.
TEST(DesktopRun, WindowsClosingDuringTheSearchAreSkipped) {
    if (!HaveProgram("Xvfb")) GTEST_SKIP() << "no Xvfb";
    XServer x;
    ASSERT_FALSE(x.Display().empty());
    setenv("DISPLAY", x.Display().c_str(), 1);
    fixtures::TempDir dir;
    const std::string churnLog = dir.File("c");
    const pid_t churn =
        Spawn({BuildDir() + "/tools/fake_game", "churn", std::to_string(3 * kGenerousSeconds)}, {},
              churnLog);
    ASSERT_GT(churn, 0);
    for (int i = 0; i < kGenerousSeconds * 20 && ReadText(churnLog).empty(); ++i) usleep(50000);
    ASSERT_EQ(ReadText(churnLog), "ready\n");
    platform::Desktop desktop;
    ASSERT_TRUE(desktop.Open());
    const uint32_t start = platform::GetTickMs();
    int searches = 0;
    int status = 0;
    bool stopped = false;
    while (waitpid(churn, &status, WNOHANG) == 0) {
        EXPECT_EQ(desktop.FindWindow("dorna_106", "dorna 1.06"), 0u);
        EXPECT_EQ(desktop.WindowProcess(0x7fffff), 0);  // no such window
        EXPECT_FALSE(desktop.HasFocus(0x7fffff));
        if (++searches >= 50 && !stopped && platform::GetTickMs() - start >= 2000)
            stopped = kill(churn, SIGUSR1) == 0;
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadText(churnLog);
    EXPECT_GE(searches, 50);  // the churn had not ended first
    // And the game's window is still found once it is there.
    const std::string log = dir.File("game.log");
    const pid_t game = StartFakeGame(log, {"5"});
    ASSERT_GT(game, 0);
    const uint64_t window = desktop.FindWindow("dorna_106", "dorna 1.06");
    EXPECT_NE(window, 0u);
    EXPECT_EQ(desktop.WindowProcess(window), game);
    kill(game, SIGTERM);
    WaitForExit(game);
}

// Another thread lets go of the keys held through a Desktop, on a
// connection of its own, and the presses that follow are refused, so that a
// thread kept from stopping cannot press again after the release. In a
// child process: the refusal holds for the rest of the process.
TEST(DesktopRun, HeldKeysAreLetGoFromAnotherThreadAndPressesRefusedAfter) {
    if (!HaveProgram("Xvfb")) GTEST_SKIP() << "no Xvfb";
    XServer x;
    ASSERT_FALSE(x.Display().empty());
    setenv("DISPLAY", x.Display().c_str(), 1);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        platform::Desktop desktop;
        int fault = 0;
        if (!desktop.SendKey(0x2C, false) || !desktop.SendKey(0xCD, false) ||
            !desktop.KeyHeld(0x2C) || !desktop.KeyHeld(0xCD))
            fault |= 1;
        desktop.SendKey(0xCD, true);  // let go already: not among the held
        int released = -2;
        std::thread([&] { released = platform::ReleaseHeldKeysOnOwnConnection(); }).join();
        if (released != 1) fault |= 2;
        if (desktop.KeyHeld(0x2C)) fault |= 4;
        if (desktop.SendKey(0x2C, false) || desktop.KeyHeld(0x2C)) fault |= 8;
        if (!desktop.SendKey(0x2C, true)) fault |= 16;  // releases still go
        _exit(fault);
    }
    EXPECT_EQ(WaitForExit(child), 0);
}

}  // namespace

namespace {

// The real game on its sample data in the folder "dorna" of dir, with its
// window on the test's X server (the tests themselves draw offscreen); its
// pid, or -1.
pid_t StartRealGame(const fixtures::TempDir& dir, const std::string& log,
                    const EnvChanges& more = {}) {
    const std::string build = BuildDir();
    if (!fixtures::WriteEarlierSampleGame(dir.Path(), build + "/tools")) return -1;
    const std::string folder = dir.File("dorna");
    fs::copy_file(build + "/apps/dorna", folder + "/dorna");
    EnvChanges env = {{"SDL_AUDIODRIVER", "dummy"}, {"SDL_VIDEODRIVER", "x11"}};
    env.insert(more.begin(), more.end());
    return Spawn({folder + "/dorna"}, env, log);
}

// The real game on its sample data: the tool finds its window, reads the
// scene it shows and the keys of its profiles.
TEST(DesktopRun, TheToolReadsTheRealGamesView) {
    if (!HaveProgram("Xvfb")) GTEST_SKIP() << "no Xvfb";
    XServer x;
    ASSERT_FALSE(x.Display().empty());
    setenv("DISPLAY", x.Display().c_str(), 1);
    RuntimeDir run("dorna");
    fixtures::TempDir dir;
    const std::string log = run.Path() + "/dorna.txt";
    const pid_t game = StartRealGame(dir, log);
    ASSERT_GT(game, 0);

    aitool::AiSettings settings;
    settings.SetDefaults();
    aitool::AiTool tool(settings);
    int polls = 0;
    const bool attached = tool.Attach([&] { return ++polls < kGenerousSeconds * 20; });
    ASSERT_TRUE(attached) << "log: " << ReadText(log) << " window " << tool.window;
    // The window can come up before the game has published its view; the
    // tool keeps polling until the view answers, as it does in play.
    for (int i = 0; i < kGenerousSeconds * 20 && tool.scene == 255; ++i) {
        ASSERT_TRUE(tool.Poll([] { return true; }));
        if (tool.scene == 255) usleep(50000);
    }
    EXPECT_TRUE(tool.scene == 0 || tool.scene == 1) << static_cast<int>(tool.scene);
    EXPECT_TRUE(tool.console.Title() == "starting" || tool.console.Title() == "OP Movie");
    uint32_t keys[10];
    ASSERT_TRUE(tool.view.ReadKeyConfig(0, keys));
    EXPECT_EQ(keys[0], 0xC8u);  // the default profile's up arrow
    kill(game, SIGTERM);
    EXPECT_EQ(WaitForExit(game), 0) << ReadText(log);
}

}  // namespace

namespace {

// dorna_ai as a player runs it, on an X server of the test's own: the
// program copied into a folder of its own beside an empty script folder.
struct ToolFolder {
    XServer x;
    fixtures::TempDir dir;
    explicit ToolFolder(HoldNumber hold = HoldNumber::kNo) : x(hold) {
        if (x.Display().empty()) return;
        setenv("DISPLAY", x.Display().c_str(), 1);
        fs::copy_file(BuildDir() + "/apps/dorna_ai", dir.File("dorna_ai"));
        fs::create_directories(dir.File("script"));
    }
    // dorna_ai with the arguments, its input from the file; its output goes
    // to `output` when given, else to "tool.out", and its errors to
    // "tool.log" in the folder.
    pid_t Start(std::vector<std::string> args, const std::string& input = "/dev/null",
                int output = -1) {
        args.insert(args.begin(), dir.File("dorna_ai"));
        const int in = open(input.c_str(), O_RDONLY);
        const int out =
            output >= 0 ? output
                        : open(dir.File("tool.out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const pid_t pid =
            Spawn(args, {}, dir.File("tool.log"), {{in, STDIN_FILENO}, {out, STDOUT_FILENO}});
        close(in);
        if (output < 0) close(out);
        return pid;
    }
};

// The tool as a player runs it: a script holds a button from its first
// frame, sent after the key delay; when the game stops making frames the
// tool lets go of every key within a third of a second. The script presses
// at every frame: a loaded machine can starve the stand-in game for a third
// of a second, and the key is then let go and pressed again.
TEST(DesktopRun, AScriptHoldsAKeyUntilTheGameStalls) {
    if (!HaveProgram("Xvfb")) GTEST_SKIP() << "no Xvfb";
    ToolFolder t;
    ASSERT_FALSE(t.x.Display().empty());
    const fixtures::TempDir& dir = t.dir;
    std::ofstream(dir.File("script/hold.ai"))
        << "set_key_delay(2)\nfunction main()\n  while true do key_on(4) yield() end\nend\n";
    const std::string gameLog = dir.File("game.log"), toolLog = dir.File("tool.log");
    // The frames stop 60 after the first press, however late the tool comes.
    const pid_t game = StartFakeGame(gameLog, {"20", "+60"});
    ASSERT_GT(game, 0);
    const pid_t tool = t.Start({"script/hold.ai"});
    ASSERT_GT(tool, 0);
    std::vector<KeyLine> keys;
    const auto letGoWhenStopped = [&] {
        return !keys.empty() && keys.back().kind == "up" && keys.back().frame >= keys[0].frame + 60;
    };
    for (int i = 0; i < kGenerousSeconds * 20; ++i) {
        keys = KeyLines(gameLog);
        if (letGoWhenStopped()) break;
        usleep(50000);
    }
    kill(tool, SIGTERM);
    WaitForExit(tool);
    kill(game, SIGTERM);
    WaitForExit(game);
    const std::string said = ReadText(gameLog) + ReadText(toolLog);
    ASSERT_TRUE(letGoWhenStopped()) << said;
    EXPECT_EQ(keys.back().frame, keys[0].frame + 60) << said;  // the frames had stopped
    // Held throughout but for a release where the game was starved, each
    // followed by the next frame's press.
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys[i].kind, i % 2 == 0 ? "down" : "up") << said;
        EXPECT_EQ(keys[i].key, 0x2C) << said;
    }
}

// The tool itself kept from running for half a second (a loaded machine;
// here stopped) while the game goes on making frames: once it runs again it
// finds the new frames and has not seen a stall, so the key its script
// pressed once stays held. Frames every 50 ms keep the tool waiting for
// the next one most of the time, where the stops land.
TEST(DesktopRun, AToolKeptFromRunningKeepsItsKeysHeld) {
    if (!HaveProgram("Xvfb")) GTEST_SKIP() << "no Xvfb";
    ToolFolder t;
    ASSERT_FALSE(t.x.Display().empty());
    const fixtures::TempDir& dir = t.dir;
    std::ofstream(dir.File("script/hold.ai"))
        << "function main()\n  key_on(4)\n  while true do yield() end\nend\n";
    const std::string gameLog = dir.File("game.log"), toolLog = dir.File("tool.log");
    const pid_t game = StartFakeGame(gameLog, {"60"}, {{"FAKE_GAME_FRAME_MS", "50"}});
    ASSERT_GT(game, 0);
    const pid_t tool = t.Start({"script/hold.ai"});
    ASSERT_GT(tool, 0);
    for (int i = 0; i < kGenerousSeconds * 20 && KeyLines(gameLog).empty(); ++i) usleep(50000);
    for (int i = 0; i < 6; ++i) {
        kill(tool, SIGSTOP);
        usleep(500000);
        kill(tool, SIGCONT);
        usleep(200000 + 37000 * i);  // a new phase against the frames
    }
    const std::vector<KeyLine> keys = KeyLines(gameLog);
    kill(tool, SIGTERM);
    WaitForExit(tool);
    kill(game, SIGTERM);
    WaitForExit(game);
    ASSERT_EQ(keys.size(), 1u) << ReadText(gameLog) << ReadText(toolLog);
    EXPECT_EQ(keys[0].kind, "down");
    EXPECT_EQ(keys[0].key, 0x2C);
}

// Context switches of each thread of the process so far, by thread id.
std::map<std::string, long> SwitchesByThread(pid_t pid) {
    std::map<std::string, long> switches;
    std::error_code ec;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks, ec)) {
        std::istringstream in(ReadText(task.path().string() + "/status"));
        long n = 0;
        for (std::string line; std::getline(in, line);)
            if (line.find("ctxt_switches:") != std::string::npos)
                n += std::stol(line.substr(line.find(':') + 1));
        switches[task.path().filename().string()] = n;
    }
    return switches;
}

// Over a second, the switches of the tool's threads other than its main one
// (a thread that started in the second counts whole), and of its main one.
struct Wakeups {
    long others = 0, main = 0;
};
Wakeups WakeupsInASecond(pid_t pid) {
    const auto before = SwitchesByThread(pid);
    usleep(1000000);
    Wakeups w;
    for (const auto& [tid, n] : SwitchesByThread(pid)) {
        const auto was = before.find(tid);
        const long woke = n - (was == before.end() ? 0 : was->second);
        (tid == std::to_string(pid) ? w.main : w.others) += woke;
    }
    return w;
}

// While the tool waits for the game and while its script plays, only its
// main thread wakes (about every frame): the engine it links runs no clock
// thread of its own. A thread that sleeps until it is needed is allowed.
TEST(DesktopRun, OnlyTheToolsMainThreadWakesWhileItWaitsOrPlays) {
    if (!HaveProgram("Xvfb")) GTEST_SKIP() << "no Xvfb";
    ToolFolder t;
    ASSERT_FALSE(t.x.Display().empty());
    const fixtures::TempDir& dir = t.dir;
    std::ofstream(dir.File("script/hold.ai"))
        << "function main()\n  key_on(4)\n  while true do yield() end\nend\n";
    const std::string gameLog = dir.File("game.log"), toolLog = dir.File("tool.log");
    const pid_t tool = t.Start({"script/hold.ai"});
    ASSERT_GT(tool, 0);
    // Past its start-up: it says so once it looks for the game.
    for (int i = 0; i < kGenerousSeconds * 20 &&
                    CountIn(dir.File("tool.out"), "waiting for dorna to start\n") == 0;
         ++i)
        usleep(50000);
    const Wakeups waiting = WakeupsInASecond(tool);
    const pid_t game = StartFakeGame(gameLog, {"30"});
    ASSERT_GT(game, 0);
    for (int i = 0; i < kGenerousSeconds * 20 && KeyLines(gameLog).empty(); ++i) usleep(50000);
    const bool playing = !KeyLines(gameLog).empty();
    const Wakeups play = WakeupsInASecond(tool);
    kill(tool, SIGTERM);
    WaitForExit(tool);
    kill(game, SIGTERM);
    WaitForExit(game);
    const std::string said = ReadText(dir.File("tool.out")) + ReadText(toolLog);
    ASSERT_TRUE(playing) << said;
    // A 16 ms clock would wake about 60 times a second.
    EXPECT_LE(waiting.others, 3) << said;
    EXPECT_LE(play.others, 3) << said;
    // The count sees a thread that waits on the game's frames.
    EXPECT_GE(play.main, 20) << said;
}

// Run with its input closed, the tool's pause after a script that fails
// waits for an Enter that can never come: it says so once and ends with a
// status other than 0, instead of reloading the script without end.
TEST(DesktopRun, AFailingScriptWithTheConsolesInputClosedEndsTheTool) {
    if (!HaveProgram("Xvfb")) GTEST_SKIP() << "no Xvfb";
    ToolFolder t;  // without the script asked for
    ASSERT_FALSE(t.x.Display().empty());
    const fixtures::TempDir& dir = t.dir;
    const std::string gameLog = dir.File("game.log"), toolLog = dir.File("tool.log");
    const pid_t game = StartFakeGame(gameLog);
    ASSERT_GT(game, 0);
    const pid_t tool = t.Start({"script/nope.ai"});
    ASSERT_GT(tool, 0);
    const int status = WaitForExit(tool);
    kill(game, SIGTERM);
    WaitForExit(game);
    const std::string said = ReadText(dir.File("tool.out"));
    EXPECT_NE(status, 0) << said;
    EXPECT_NE(status, -1) << "still reloading when the time was up";
    EXPECT_EQ(CountIn(dir.File("tool.out"), "ENTER"), 1u) << said;
    EXPECT_EQ(ReadText(toolLog),
              "dorna_ai: the console's input has ended; no Enter can reload the script\n");
}

// The game quits as from its menu (its window first) while dorna_ai plays
// it, and is started again: the tool says once that the game has gone,
// lets go of the key its script held, finds the new one without starting
// one itself (GamePath is set: only F10 would), reads it (the script,
// loaded anew at the new battle, sees its health) and plays it (its key
// reaches the new window). The side it plays is said at the first battle,
// and again only when it changes: in the new game the keyboard plays the
// right side, which the tool follows (its fighter is the right one).
TEST(DesktopRun, TheToolFollowsTheGameToItsNextRun) {
    if (!HaveProgram("Xvfb")) GTEST_SKIP() << "no Xvfb";
    ToolFolder t;
    ASSERT_FALSE(t.x.Display().empty());
    const fixtures::TempDir& dir = t.dir;
    std::ofstream(dir.File("script/play.ai"))
        << "print(string.format('loaded %d', my_hp))\n"
           "function main()\n  key_on(4)\n  while true do yield() end\nend\n";
    const std::string start = dir.File("start.sh");
    std::ofstream(start) << "#!/bin/sh\ntouch \"$(dirname \"$0\")/started\"\n";
    fs::permissions(start, fs::perms::owner_all);
    std::ofstream(dir.File("dorna_ai.ini")) << "GamePath=" << start << "\n";
    const std::string firstLog = dir.File("first.log"), nextLog = dir.File("next.log");
    const std::string toolOut = dir.File("tool.out"), toolLog = dir.File("tool.log");
    const auto pressedIn = [](const std::string& log) {
        for (const KeyLine& k : KeyLines(log))
            if (k.kind == "down" && k.key == 0x2C) return true;
        return false;
    };
    const auto waitFor = [](const std::function<bool()>& done) {
        for (int i = 0; i < kGenerousSeconds * 20 && !done(); ++i) usleep(50000);
        return done();
    };

    const pid_t first = StartFakeGame(firstLog, {"60"});
    ASSERT_GT(first, 0);
    const pid_t tool = t.Start({"script/play.ai"});
    ASSERT_GT(tool, 0);
    const bool playedFirst = waitFor([&] { return pressedIn(firstLog); });
    kill(first, SIGUSR1);
    EXPECT_EQ(WaitForExit(first), 0);
    const std::string gone = "the game has gone; searching for it again (F10 starts it)\n";
    const bool saidGone =
        waitFor([&] { return ReadText(toolOut).find(gone) != std::string::npos; });
    // The key the script held is let go on the desktop, not left to repeat
    // into other windows while the tool searches (the tool lets go just
    // after it says so: a loaded machine can hold it up in between).
    const platform::Desktop desktop;
    EXPECT_TRUE(waitFor([&] { return !desktop.KeyHeld(0x2C); }));
    const pid_t next = StartFakeGame(nextLog, {"60"}, {{"FAKE_GAME_KEYBOARD_RIGHT", "1"}});
    const bool playedNext = next > 0 && waitFor([&] {
                                return pressedIn(nextLog) &&
                                       ReadText(toolOut).find("loaded 8000\n") != std::string::npos;
                            });
    kill(tool, SIGTERM);
    const int status = WaitForExit(tool);
    if (next > 0) kill(next, SIGTERM), WaitForExit(next);
    const std::string said = ReadText(toolOut) + ReadText(toolLog);
    ASSERT_TRUE(playedFirst) << said;
    EXPECT_TRUE(saidGone) << said;
    ASSERT_GT(next, 0);
    EXPECT_TRUE(playedNext) << said << ReadText(nextLog);
    EXPECT_EQ(CountIn(toolOut, gone), 1u) << said;
    const size_t firstRead = said.find("loaded 9000\n"), nextRead = said.find("loaded 8000\n");
    EXPECT_NE(firstRead, std::string::npos) << said;
    EXPECT_NE(nextRead, std::string::npos) << said;
    EXPECT_LT(firstRead, said.find(gone)) << said;
    EXPECT_GT(nextRead, said.find(gone)) << said;
    const std::string left =
                          "dorna_ai plays the left side (player 1) with player 1's keys: the "
                          "one side the game plays from the keyboard\n",
                      right =
                          "dorna_ai plays the right side (player 2) with player 2's keys: "
                          "the one side the game plays from the keyboard\n";
    EXPECT_EQ(CountIn(toolOut, "dorna_ai plays the "), 2u) << said;
    EXPECT_LT(said.find(left), firstRead) << said;
    EXPECT_GT(said.find(right), said.find(gone)) << said;
    EXPECT_LT(said.find(right), nextRead) << said;
    EXPECT_FALSE(fs::exists(dir.File("started")));
    EXPECT_EQ(status, 0) << said;
}

// The game killed outright in the battle dorna_ai plays, its window lasting
// a second and a half after its process: the tool says once that the game
// has gone, not again at each look at the window of the ended process.
TEST(DesktopRun, AGameKilledInBattleIsSaidGoneOnce) {
    if (!HaveProgram("Xvfb")) GTEST_SKIP() << "no Xvfb";
    ToolFolder t;
    ASSERT_FALSE(t.x.Display().empty());
    const fixtures::TempDir& dir = t.dir;
    std::ofstream(dir.File("script/play.ai"))
        << "print('playing')\nfunction main()\n  while true do yield() end\nend\n";
    const std::string toolOut = dir.File("tool.out");
    const pid_t game =
        StartFakeGame(dir.File("game.log"), {"60"}, {{"FAKE_GAME_WINDOW_LINGERS", "1500"}});
    ASSERT_GT(game, 0);
    const pid_t tool = t.Start({"script/play.ai"});
    ASSERT_GT(tool, 0);
    bool playing = false;
    for (int i = 0; i < kGenerousSeconds * 20 && !playing; ++i) {
        playing = CountIn(toolOut, "playing\n") > 0;
        if (!playing) usleep(50000);
    }
    kill(game, SIGKILL);
    WaitForExit(game);  // as a shell collects what it started
    const std::string gone = "the game has gone; searching for it again\n";
    for (int i = 0; i < kGenerousSeconds * 20 && CountIn(toolOut, gone) == 0; ++i) usleep(50000);
    usleep(2500000);  // past the window's last moment
    const bool windowWent = platform::Desktop().FindWindow("dorna_106", "dorna 1.06") == 0;
    kill(tool, SIGTERM);
    EXPECT_EQ(WaitForExit(tool), 0);
    const std::string said = ReadText(toolOut) + ReadText(dir.File("tool.log"));
    ASSERT_TRUE(playing) << said;
    EXPECT_TRUE(windowWent);
    EXPECT_EQ(CountIn(toolOut, gone), 1u) << said;
}

// The console's input at its end where the tool asks for a script (the
// setting's default asks too): no choice can come, so the tool says so once
// and ends with a status other than 0; an empty line is the choice
// cancelled, which ends the tool quietly. A number no script has, one past
// every integer's range too, is said in one line and asked again; nothing
// ends the tool as a crash.
TEST(DesktopRun, TheScriptChoiceEndsWithTheConsolesInput) {
    if (!HaveProgram("Xvfb")) GTEST_SKIP() << "no Xvfb";
    ToolFolder t;
    ASSERT_FALSE(t.x.Display().empty());
    const fixtures::TempDir& dir = t.dir;
    std::ofstream(dir.File("empty-line")) << "\n";
    const std::string huge(23, '9'), past = huge + std::string(17, '9');
    std::ofstream(dir.File("numbers")) << huge << "\n0\n" << past << "\n";
    const std::string ended = "dorna_ai: the console's input has ended; no script can be chosen\n";
    struct Case {
        std::vector<std::string> args;
        std::string input;
        int status;
        std::string message;
        std::vector<std::string> said;  // lines of the output
    };
    const auto notListed = [](const std::string& n) {
        return "ファイルを開く (number or path, empty to quit): no script numbered " + n +
               " (0 listed)";
    };
    for (const Case& c :
         {Case{{"dialog"}, "/dev/null", 2, ended, {}}, Case{{}, "/dev/null", 2, ended, {}},
          Case{{"dialog"}, dir.File("empty-line"), 0, "", {}},
          Case{{},
               dir.File("numbers"),
               2,
               ended,
               {notListed(huge), notListed("0"), notListed(past),
                "ファイルを開く (number or path, empty to quit): "}}}) {
        const std::string log = dir.File("tool.log");
        const pid_t tool = t.Start(c.args, c.input);
        ASSERT_GT(tool, 0);
        const std::string what = (c.args.empty() ? "(none)" : c.args[0]) + " < " + c.input;
        EXPECT_EQ(WaitForExit(tool), c.status) << what << ": " << ReadText(log);
        EXPECT_EQ(ReadText(log), c.message) << what;
        if (!c.said.empty()) {
            EXPECT_EQ(toolrun::Lines(ReadText(dir.File("tool.out"))), c.said) << what;
        }
        EXPECT_FALSE(fs::exists(fs::symlink_status(dir.File("crash.txt")))) << what;
    }
}

// A link planted as the crash report's name, leading to a file of the
// user's: the tool does not take that file for a report at its start, and a
// fault of the tool leaves the file as it was and its report in a regular
// file under the name.
TEST(DesktopRun, ACrashReportIsNeverReadOrWrittenThroughALink) {
    if (!HaveProgram("Xvfb")) GTEST_SKIP() << "no Xvfb";
    ToolFolder t;
    ASSERT_FALSE(t.x.Display().empty());
    const fixtures::TempDir& dir = t.dir;
    const std::string mine(63, 'm'), crash = dir.File("crash.txt");
    std::ofstream(dir.File("mine.txt")) << mine;
    fs::create_symlink(dir.File("mine.txt"), crash);
    // The console's input stays open, so the tool waits at its script choice.
    const std::string console = dir.File("console");
    ASSERT_EQ(mkfifo(console.c_str(), 0600), 0);
    const int keepOpen = open(console.c_str(), O_RDWR);
    const pid_t tool = t.Start({}, console);
    ASSERT_GT(tool, 0);
    const std::string prompt = "ファイルを開く";
    for (int i = 0; i < 200 && ReadText(dir.File("tool.out")).find(prompt) == std::string::npos;
         ++i)
        usleep(50000);
    const std::string shown = ReadText(dir.File("tool.out"));
    kill(tool, SIGSEGV);
    EXPECT_EQ(WaitForExit(tool), 128 + SIGSEGV);
    close(keepOpen);
    EXPECT_EQ(shown.rfind(crash + ": not shown (a link has its name)\n", 0), 0u) << shown;
    EXPECT_EQ(shown.find(mine), std::string::npos) << shown;
    EXPECT_NE(shown.find(prompt), std::string::npos) << shown;
    EXPECT_EQ(ReadText(dir.File("mine.txt")), mine);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(crash)));
    const std::string report = ReadText(crash);
    EXPECT_EQ(report.rfind("Exception!!!\n", 0), 0u) << report;
    EXPECT_NE(report.find("Code: 0000000b\n"), std::string::npos) << report;
    EXPECT_NE(ReadText(dir.File("tool.log")).find("Exception!!!\n"), std::string::npos);
}

// The stand-in game's keys for key id 4 and for forward (right: side 1
// faces side 2), as its log numbers them.
constexpr int kButtonKey = 0x2C, kRightKey = 106;

// The log's events of the script's two keys, "KEY down|up" in order.
std::vector<std::string> ScriptKeyEvents(const std::string& log) {
    std::vector<std::string> events;
    for (const KeyLine& k : KeyLines(log))
        if (k.key == kButtonKey || k.key == kRightKey)
            events.push_back(std::to_string(k.key) + " " + k.kind);
    return events;
}

// Both keys down, as the script's key_on(4) key_on(front) sends them.
bool BothPressed(const std::vector<std::string>& events) {
    return std::count(events.begin(), events.end(), std::to_string(kButtonKey) + " down") > 0 &&
           std::count(events.begin(), events.end(), std::to_string(kRightKey) + " down") > 0;
}

// Both keys up at the end.
bool BothReleased(const std::vector<std::string>& events) {
    for (int key : {kButtonKey, kRightKey}) {
        const std::string down = std::to_string(key) + " down", up = std::to_string(key) + " up";
        const auto last = std::find_if(events.rbegin(), events.rend(),
                                       [&](const std::string& e) { return e == down || e == up; });
        if (last == events.rend() || *last != up) return false;
    }
    return true;
}

bool WaitUntil(const std::function<bool()>& done) {
    for (int i = 0; i < kGenerousSeconds * 20 && !done(); ++i) usleep(50000);
    return done();
}

const char kSpinningScript[] =
    "print('loaded')\nfunction main() key_on(4) key_on(front) wait(5) while true do end end\n";

// A script that holds two keys and then runs on without ever yielding: TERM
// and INT end the tool within a second, and so does the console closing
// (HUP), each with both keys let go.
TEST(DesktopRun, ASignalEndsASpinningScriptWithItsKeysLetGo) {
    if (!HaveProgram("Xvfb")) GTEST_SKIP() << "no Xvfb";
    ToolFolder t;
    ASSERT_FALSE(t.x.Display().empty());
    std::ofstream(t.dir.File("script/spin.ai")) << kSpinningScript;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        const std::string gameLog = t.dir.File("game.log");
        const pid_t game = StartFakeGame(gameLog);
        ASSERT_GT(game, 0);
        const pid_t tool = t.Start({"script/spin.ai"});
        ASSERT_GT(tool, 0);
        const bool pressed = WaitUntil([&] { return BothPressed(ScriptKeyEvents(gameLog)); });
        usleep(300000);  // past wait(5): spinning
        kill(tool, signal);
        const int status = WaitForExit(tool, 1);
        usleep(100000);  // the game's log of the last events
        const std::vector<std::string> events = ScriptKeyEvents(gameLog);
        kill(game, SIGTERM);
        WaitForExit(game);
        const std::string said = ReadText(gameLog) + ReadText(t.dir.File("tool.log"));
        ASSERT_TRUE(pressed) << signal << ": " << said;
        EXPECT_EQ(status, 0) << signal << ": " << said;
        EXPECT_TRUE(BothReleased(events)) << signal << ": " << said;
    }
}

// F12 while the script spins reloads it: its keys are let go, and the
// script loaded anew presses them again.
TEST(DesktopRun, F12ReloadsASpinningScript) {
    if (!HaveProgram("Xvfb")) GTEST_SKIP() << "no Xvfb";
    ToolFolder t;
    ASSERT_FALSE(t.x.Display().empty());
    std::ofstream(t.dir.File("script/spin.ai")) << kSpinningScript;
    const std::string gameLog = t.dir.File("game.log"), toolOut = t.dir.File("tool.out");
    const pid_t game = StartFakeGame(gameLog, {"60"});
    ASSERT_GT(game, 0);
    const pid_t tool = t.Start({"script/spin.ai"});
    ASSERT_GT(tool, 0);
    const bool pressed = WaitUntil([&] { return BothPressed(ScriptKeyEvents(gameLog)); });
    usleep(300000);
    const platform::Desktop desktop;
    desktop.SendKey(0x58, false);  // F12
    usleep(200000);
    desktop.SendKey(0x58, true);
    const bool reloaded = WaitUntil(
        [&] { return CountIn(toolOut, "loaded\n") == 2 && ScriptKeyEvents(gameLog).size() >= 6; });
    const std::vector<std::string> events = ScriptKeyEvents(gameLog);
    kill(tool, SIGTERM);
    const int status = WaitForExit(tool, 1);
    kill(game, SIGTERM);
    WaitForExit(game);
    const std::string said = ReadText(toolOut) + ReadText(gameLog);
    ASSERT_TRUE(pressed) << said;
    ASSERT_TRUE(reloaded) << said;
    EXPECT_EQ(CountIn(toolOut, "reload script\n"), 1u) << said;
    // Pressed, let go at the reload, pressed again by the new load.
    std::vector<std::string> sorted = events;
    std::stable_sort(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) {
        return a.substr(0, a.find(' ')) < b.substr(0, b.find(' '));
    });
    const std::vector<std::string> expected = {"106 down", "106 up", "106 down",
                                               "44 down",  "44 up",  "44 down"};
    EXPECT_EQ(sorted, expected) << said;
    EXPECT_EQ(status, 0) << said;
}

// Every key the game saw go down went up again after.
bool EveryKeyReleased(const std::vector<KeyLine>& keys) {
    std::map<int, std::string> last;
    for (const KeyLine& k : keys) last[k.key] = k.kind;
    return std::all_of(last.begin(), last.end(), [](const auto& k) { return k.second == "up"; });
}

// Scripts that keep the tool's own thread from ever looking at a stop: a
// loop in xpcall's message handler or in a finaliser (Lua runs both without
// the line hook), the hook taken away, one long library call. TERM ends the
// tool within 1.5 s all the same, every key it pressed let go, with one
// line saying why.
TEST(DesktopRun, TermEndsAScriptThatNeverGivesControlBack) {
    if (!HaveProgram("Xvfb")) GTEST_SKIP() << "no Xvfb";
    ToolFolder t;
    ASSERT_FALSE(t.x.Display().empty());
    const char* const bodies[] = {
        "xpcall(function() while true do end end, function() while true do end end)",
        "debug.sethook() while true do end",
        ("local p = newproxy(true) getmetatable(p).__gc = function() while true do end end "
         "p = nil collectgarbage()"),
        "local s = string.rep('a', 64 * 1024 * 1024) s:find('.-b')",
    };
    const std::string line =
        "dorna_ai: not stopped 0.5 s after the request (a script that does not give control back); "
        "every key it held was let go\n";
    for (const char* body : bodies) {
        std::ofstream(t.dir.File("script/stuck.ai"))
            << "function main() key_on(4) key_on(front) wait(5) " << body << " end\n";
        const std::string gameLog = t.dir.File("game.log");
        const pid_t game = StartFakeGame(gameLog);
        ASSERT_GT(game, 0);
        const pid_t tool = t.Start({"script/stuck.ai"});
        ASSERT_GT(tool, 0);
        const bool pressed = WaitUntil([&] { return BothPressed(ScriptKeyEvents(gameLog)); });
        usleep(300000);  // past wait(5): stuck
        const uint32_t stop = platform::GetTickMs();
        kill(tool, SIGTERM);
        const int status = WaitForExit(tool, 3);
        const uint32_t took = platform::GetTickMs() - stop;
        usleep(100000);  // the game's log of the last events
        const std::vector<KeyLine> keys = KeyLines(gameLog);
        kill(game, SIGTERM);
        WaitForExit(game);
        const std::string said = ReadText(gameLog) + ReadText(t.dir.File("tool.log"));
        ASSERT_TRUE(pressed) << body << ": " << said;
        EXPECT_EQ(status, 0) << body << ": " << said;
        EXPECT_LT(took, 1500u) << body;
        EXPECT_TRUE(EveryKeyReleased(keys)) << body << ": " << said;
        EXPECT_EQ(ReadText(t.dir.File("tool.log")), line) << body;
    }
}

// The display gone as well when such a script is stopped: the line says the
// keys could not be let go, and the tool ends all the same. The test holds
// the display's number, so no server started meanwhile answers there.
TEST(DesktopRun, TermEndsAStuckScriptWhoseDisplayHasGone) {
    if (!HaveProgram("Xvfb")) GTEST_SKIP() << "no Xvfb";
    ToolFolder t(HoldNumber::kYes);
    ASSERT_FALSE(t.x.Display().empty());
    // Past wait(5) the script lets go of the line hook and marks it by a
    // command; once the tool has collected that command, it is stuck for
    // good. A display killed earlier would end the tool in Xlib's own way
    // (it still looks at the game), a stop seen earlier would end the script.
    const std::string stuck = t.dir.File("stuck");
    std::ofstream(t.dir.File("script/stuck.ai"))
        << "function main() key_on(4) wait(5) debug.sethook() os.execute('touch " << stuck
        << "') while true do end end\n";
    const std::string gameLog = t.dir.File("game.log");
    const pid_t game = StartFakeGame(gameLog);
    ASSERT_GT(game, 0);
    const pid_t tool = t.Start({"script/stuck.ai"});
    ASSERT_GT(tool, 0);
    const auto noChild = [&] {
        std::error_code ec;
        for (const auto& task :
             fs::directory_iterator("/proc/" + std::to_string(tool) + "/task", ec))
            if (!ReadText(task.path() / "children").empty()) return false;
        return true;
    };
    const bool pressed =
        WaitUntil([&] { return !KeyLines(gameLog).empty() && fs::exists(stuck) && noChild(); });
    kill(game, SIGKILL);
    WaitForExit(game);
    t.x.Kill();
    kill(tool, SIGTERM);
    const int status = WaitForExit(tool, 3);
    const std::string said = ReadText(t.dir.File("tool.log"));
    ASSERT_TRUE(pressed) << ReadText(gameLog);
    EXPECT_EQ(status, 0) << said;
    EXPECT_EQ(said,
              "dorna_ai: not stopped 0.5 s after the request (a script that does not give control "
              "back); its keys could not be let go: the display cannot be opened\n");
}

// A stop while the tool gives the game it started from GamePath time to
// come up ends that wait: the tool ends at once and as usual, not by the
// stop's deadline.
TEST(DesktopRun, AStopEndsTheWaitForTheGameItStarted) {
    if (!HaveProgram("Xvfb")) GTEST_SKIP() << "no Xvfb";
    ToolFolder t;
    ASSERT_FALSE(t.x.Display().empty());
    const std::string start = t.dir.File("start.sh");
    std::ofstream(start) << "#!/bin/sh\ntouch \"$(dirname \"$0\")/started\"\n";
    fs::permissions(start, fs::perms::owner_all);
    std::ofstream(t.dir.File("dorna_ai.ini")) << "GamePath=" << start << "\n";
    std::ofstream(t.dir.File("script/idle.ai"))
        << "function main() while true do yield() end end\n";
    const pid_t tool = t.Start({"script/idle.ai"});
    ASSERT_GT(tool, 0);
    const bool started = WaitUntil([&] { return fs::exists(t.dir.File("started")); });
    const uint32_t stop = platform::GetTickMs();
    kill(tool, SIGTERM);
    const int status = WaitForExit(tool, 3);
    const uint32_t took = platform::GetTickMs() - stop;
    const std::string said = ReadText(t.dir.File("tool.out")) + ReadText(t.dir.File("tool.log"));
    ASSERT_TRUE(started) << said;
    EXPECT_EQ(status, 0) << said;
    EXPECT_LT(took, 1000u);
    EXPECT_EQ(ReadText(t.dir.File("tool.log")), "") << said;
}

// While the tool plays, the thread that waits for a stop sleeps in one call
// and never wakes: its context switches stay as they were.
TEST(DesktopRun, TheStopsWaitNeverWakesWhileTheToolPlays) {
    if (!HaveProgram("Xvfb")) GTEST_SKIP() << "no Xvfb";
    ToolFolder t;
    ASSERT_FALSE(t.x.Display().empty());
    std::ofstream(t.dir.File("script/play.ai"))
        << "function main() while true do key_event(4) wait(10) end end\n";
    const std::string gameLog = t.dir.File("game.log");
    const pid_t game = StartFakeGame(gameLog);
    ASSERT_GT(game, 0);
    const pid_t tool = t.Start({"script/play.ai"});
    ASSERT_GT(tool, 0);
    const bool playing = WaitUntil([&] { return KeyLines(gameLog).size() >= 4; });
    const std::string tasks = "/proc/" + std::to_string(tool) + "/task";
    std::string status;
    std::error_code ec;
    for (const auto& task : fs::directory_iterator(tasks, ec))
        if (ReadText(task.path().string() + "/comm") == "stopdeadline\n")
            status = task.path().string() + "/status";
    const auto switches = [&] {
        std::istringstream in(ReadText(status));
        std::string line, counts;
        while (std::getline(in, line))
            if (line.find("ctxt_switches") != std::string::npos) counts += line + "\n";
        return counts;
    };
    const std::string before = switches();
    usleep(1500000);
    const std::string after = switches();
    const size_t keysMeanwhile = KeyLines(gameLog).size();
    kill(tool, SIGTERM);
    const int exit = WaitForExit(tool);
    kill(game, SIGTERM);
    WaitForExit(game);
    ASSERT_TRUE(playing) << ReadText(gameLog);
    ASSERT_FALSE(status.empty()) << "no thread waits for the stop";
    ASSERT_NE(before.find("voluntary_ctxt_switches"), std::string::npos) << before;
    EXPECT_EQ(after, before);
    EXPECT_GT(keysMeanwhile, 8u);  // it played meanwhile
    EXPECT_EQ(exit, 0);
}

// The tool's output into a pipe whose reader goes after two lines, as with
// `dorna_ai script/pr.ai | head -2`: the tool ends within a second of it
// as a closed console ends it, every pressed key let go. A program the
// script starts is not left ignoring a closed pipe.
TEST(DesktopRun, AClosedOutputEndsTheToolWithItsKeysLetGo) {
    if (!HaveProgram("Xvfb")) GTEST_SKIP() << "no Xvfb";
    ToolFolder t;
    ASSERT_FALSE(t.x.Display().empty());
    std::ofstream(t.dir.File("script/pr.ai"))
        << "os.execute('grep SigIgn /proc/self/status > ignored.txt')\n"
           "function main() key_on(4) key_on(front) while true do print('tick') wait(60) end "
           "end\n";
    const std::string gameLog = t.dir.File("game.log");
    const pid_t game = StartFakeGame(gameLog, {"60"});
    ASSERT_GT(game, 0);
    int fds[2];
    ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
    const pid_t tool = t.Start({"script/pr.ai"}, "/dev/null", fds[1]);
    close(fds[1]);
    ASSERT_GT(tool, 0);
    // The side line at the battle's start, then the script's prints.
    std::string read;
    auto ticks = [&] {
        size_t n = 0;
        for (size_t at = read.find("tick\n"); at != std::string::npos;
             at = read.find("tick\n", at + 1))
            ++n;
        return n;
    };
    for (pollfd p{fds[0], POLLIN, 0}; ticks() < 2 && poll(&p, 1, kGenerousSeconds * 1000) == 1;) {
        char c;
        if (::read(fds[0], &c, 1) != 1) break;
        read += c;
    }
    close(fds[0]);
    const uint32_t closed = platform::GetTickMs();
    const int status = WaitForExit(tool, 3);
    const uint32_t took = platform::GetTickMs() - closed;
    usleep(100000);
    const std::vector<KeyLine> keys = KeyLines(gameLog);
    kill(game, SIGTERM);
    WaitForExit(game);
    const std::string said = read + ReadText(gameLog) + ReadText(t.dir.File("tool.log"));
    ASSERT_EQ(read,
              "dorna_ai plays the left side (player 1) with player 1's keys: the one side the "
              "game plays from the keyboard\ntick\ntick\n")
        << said;
    EXPECT_EQ(status, 0) << said;
    EXPECT_LT(took, 1000u);
    EXPECT_TRUE(BothPressed(ScriptKeyEvents(gameLog))) << said;
    EXPECT_TRUE(EveryKeyReleased(keys)) << said;
    EXPECT_EQ(ReadText(t.dir.File("tool.log")), "") << said;
    // Written where the script's top level runs: its own folder.
    const std::string ignored = ReadText(t.dir.File("script/ignored.txt"));
    ASSERT_EQ(ignored.rfind("SigIgn:", 0), 0u) << ignored;
    EXPECT_EQ(std::stoull(ignored.substr(7), nullptr, 16) & (1ull << (SIGPIPE - 1)), 0u);
}

// Whether a process has gone: no such process, or one ended that whoever
// took it over has not collected yet.
bool ProcessGone(pid_t pid) {
    std::istringstream in(ReadText("/proc/" + std::to_string(pid) + "/stat"));
    std::string text;
    if (pid <= 0 || !std::getline(in, text)) return pid > 0;
    const size_t close = text.rfind(')');
    return close != std::string::npos && close + 2 < text.size() && text[close + 2] == 'Z';
}

pid_t PidIn(const std::string& path) {
    std::istringstream in(ReadText(path));
    pid_t pid = 0;
    return in >> pid ? pid : 0;
}

// A stop while the script waits for a shell command (a shell that waits for
// a program of its own) is a stop as any other: TERM, INT and HUP end the
// tool within a second, both keys let go and nothing said, and the command,
// its shell and its program, ends with it.
TEST(DesktopRun, AStopDuringAScriptsCommandEndsTheToolAndTheCommand) {
    if (!HaveProgram("Xvfb")) GTEST_SKIP() << "no Xvfb";
    ToolFolder t;
    ASSERT_FALSE(t.x.Display().empty());
    const std::string shell = t.dir.File("sh.pid"), program = t.dir.File("sleep.pid");
    std::ofstream(t.dir.File("script/cmd.ai"))
        << "function main() key_on(4) key_on(front) wait(5) os.execute('echo $$ > " << shell
        << "; sleep 30 & echo $! > " << program << "; wait') end\n";
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        fs::remove(shell);
        fs::remove(program);
        const std::string gameLog = t.dir.File("game.log");
        const pid_t game = StartFakeGame(gameLog);
        ASSERT_GT(game, 0);
        const pid_t tool = t.Start({"script/cmd.ai"});
        ASSERT_GT(tool, 0);
        const bool running =
            WaitUntil([&] { return BothPressed(ScriptKeyEvents(gameLog)) && PidIn(program) != 0; });
        usleep(200000);
        const uint32_t stop = platform::GetTickMs();
        kill(tool, signal);
        const int status = WaitForExit(tool, 3);
        const uint32_t took = platform::GetTickMs() - stop;
        usleep(100000);  // the game's log of the last events
        const std::vector<std::string> events = ScriptKeyEvents(gameLog);
        const bool commandGone = WaitUntil([&] { return ProcessGone(PidIn(shell)); }) &&
                                 WaitUntil([&] { return ProcessGone(PidIn(program)); });
        kill(game, SIGTERM);
        WaitForExit(game);
        const std::string said = ReadText(gameLog) + ReadText(t.dir.File("tool.log"));
        ASSERT_TRUE(running) << signal << ": " << said;
        EXPECT_EQ(status, 0) << signal << ": " << said;
        EXPECT_LT(took, 1000u) << signal;
        EXPECT_TRUE(BothReleased(events)) << signal << ": " << said;
        EXPECT_EQ(ReadText(t.dir.File("tool.log")), "") << signal;
        EXPECT_TRUE(commandGone) << signal;
        kill(PidIn(program), SIGKILL);  // when it was not
    }
}

// Started with standard streams closed (`dorna_ai script/x.ai >&-`), the
// tool has them open on /dev/null, so no file of its own takes their
// numbers, and plays as with its output thrown away; a stream left open
// stays as it was.
TEST(DesktopRun, StandardStreamsClosedAtStartAreOpenedOnNull) {
    if (!HaveProgram("Xvfb")) GTEST_SKIP() << "no Xvfb";
    ToolFolder t;
    ASSERT_FALSE(t.x.Display().empty());
    std::ofstream(t.dir.File("script/pr.ai"))
        << "function main() key_on(4) while true do print('tick') yield() end end\n";
    const std::string log = t.dir.File("tool.log");
    struct Case {
        std::vector<int> closed;
        std::vector<std::string> expected;  // what 0, 1 and 2 lead to
    };
    const Case cases[] = {
        {{0, 1, 2}, {"/dev/null", "/dev/null", "/dev/null"}},
        {{1}, {"/dev/null", "/dev/null", log}},
    };
    for (const Case& c : cases) {
        const std::string gameLog = t.dir.File("game.log");
        const pid_t game = StartFakeGame(gameLog);
        ASSERT_GT(game, 0);
        const std::string program = t.dir.File("dorna_ai"), script = "script/pr.ai";
        const pid_t tool = fork();
        ASSERT_GE(tool, 0);
        if (tool == 0) {
            const int null = open("/dev/null", O_RDWR);
            const int err = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(null, 0);
            dup2(null, 1);
            dup2(err, 2);
            close(null);
            close(err);
            for (int fd : c.closed) close(fd);
            char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(script.c_str()),
                            nullptr};
            execv(program.c_str(), argv);
            _exit(127);
        }
        const bool pressed = WaitUntil([&] { return !KeyLines(gameLog).empty(); });
        std::vector<std::string> streams;
        for (int fd = 0; fd < 3; ++fd) {
            std::error_code ec;
            streams.push_back(
                fs::read_symlink("/proc/" + std::to_string(tool) + "/fd/" + std::to_string(fd), ec)
                    .string());
        }
        kill(tool, SIGTERM);
        const int status = WaitForExit(tool);
        kill(game, SIGTERM);
        WaitForExit(game);
        ASSERT_TRUE(pressed) << c.closed.size() << ": " << ReadText(gameLog);
        EXPECT_EQ(streams, c.expected) << c.closed.size();
        EXPECT_EQ(status, 0) << c.closed.size();
    }
}

// TERM, INT or HUP while the tool waits at the script question end it as
// any stop does: status 0, nothing said after the question, also when a
// line has been begun and not ended (the stop cuts it short: no choice).
// (The input's end there keeps its own line and status.)
TEST(DesktopRun, AStopAtTheScriptQuestionEndsTheToolQuietly) {
    if (!HaveProgram("Xvfb")) GTEST_SKIP() << "no Xvfb";
    ToolFolder t;
    ASSERT_FALSE(t.x.Display().empty());
    // The console's input stays open: the tool waits for it.
    const std::string console = t.dir.File("console");
    ASSERT_EQ(mkfifo(console.c_str(), 0600), 0);
    const int keepOpen = open(console.c_str(), O_RDWR);
    const std::string question = "ファイルを開く (number or path, empty to quit): ";
    struct Case {
        int signal;
        std::string begun;  // written once the tool waits
    };
    for (const Case& c :
         {Case{SIGTERM, ""}, Case{SIGINT, ""}, Case{SIGHUP, ""}, Case{SIGTERM, "1"}}) {
        const std::string what = std::to_string(c.signal) + " \"" + c.begun + "\"";
        const pid_t tool = t.Start({}, console);
        ASSERT_GT(tool, 0);
        const bool waits = WaitUntil([&] { return ReadText(t.dir.File("tool.out")) == question; });
        ASSERT_EQ(write(keepOpen, c.begun.data(), c.begun.size()),
                  static_cast<ssize_t>(c.begun.size()));
        usleep(200000);
        const uint32_t stop = platform::GetTickMs();
        kill(tool, c.signal);
        const int status = WaitForExit(tool, 3);
        const uint32_t took = platform::GetTickMs() - stop;
        const std::string said = ReadText(t.dir.File("tool.out"));
        ASSERT_TRUE(waits) << what << ": " << said;
        EXPECT_EQ(status, 0) << what;
        EXPECT_LT(took, 1000u) << what;
        EXPECT_EQ(said, question) << what;
        EXPECT_EQ(ReadText(t.dir.File("tool.log")), "") << what;
    }

    // The output's reader gone while the tool waits there is a stop too.
    int fds[2];
    ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
    const pid_t tool = t.Start({}, console, fds[1]);
    close(fds[1]);
    ASSERT_GT(tool, 0);
    std::string read;
    for (pollfd p{fds[0], POLLIN, 0};
         read != question && poll(&p, 1, kGenerousSeconds * 1000) == 1;) {
        char c;
        if (::read(fds[0], &c, 1) != 1) break;
        read += c;
    }
    close(fds[0]);
    const uint32_t closed = platform::GetTickMs();
    const int status = WaitForExit(tool, 3);
    const uint32_t took = platform::GetTickMs() - closed;
    ASSERT_EQ(read, question);
    EXPECT_EQ(status, 0);
    EXPECT_LT(took, 1000u);
    EXPECT_EQ(ReadText(t.dir.File("tool.log")), "");
    close(keepOpen);
}

// Lines that reach the script question together, the console's input
// still open, are each taken in turn: the number no script has is said and
// the empty line then ends the tool, not a wait for more.
TEST(DesktopRun, LinesAtTheScriptQuestionThatComeTogetherAreEachTaken) {
    if (!HaveProgram("Xvfb")) GTEST_SKIP() << "no Xvfb";
    ToolFolder t;
    ASSERT_FALSE(t.x.Display().empty());
    const std::string console = t.dir.File("console");
    ASSERT_EQ(mkfifo(console.c_str(), 0600), 0);
    const int keepOpen = open(console.c_str(), O_RDWR);
    ASSERT_EQ(write(keepOpen, "7\n\n", 3), 3);
    const pid_t tool = t.Start({}, console);
    ASSERT_GT(tool, 0);
    const int status = WaitForExit(tool, 3);
    close(keepOpen);
    const std::string question = "ファイルを開く (number or path, empty to quit): ";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadText(t.dir.File("tool.out")),
              question + "no script numbered 7 (0 listed)\n" + question);
}

// An error inside main, after it has pressed two keys: said once, with the
// script's message, file and line, and both keys are let go while the
// frames go on.
TEST(DesktopRun, AnErrorInMainIsSaidOnceAndLetsGoOfItsKeys) {
    if (!HaveProgram("Xvfb")) GTEST_SKIP() << "no Xvfb";
    ToolFolder t;
    ASSERT_FALSE(t.x.Display().empty());
    std::ofstream(t.dir.File("script/fail.ai"))
        << "function main() key_on(4) key_on(front) wait(10) error(\"x\") end\n";
    const std::string gameLog = t.dir.File("game.log"), toolOut = t.dir.File("tool.out");
    const pid_t game = StartFakeGame(gameLog, {"60"});
    ASSERT_GT(game, 0);
    const pid_t tool = t.Start({"script/fail.ai"});
    ASSERT_GT(tool, 0);
    const std::string line = "Error:thread run error(実行時エラー): script/fail.ai:1: x\n";
    const bool said = WaitUntil([&] { return CountIn(toolOut, line) > 0; });
    const bool released = WaitUntil([&] { return BothReleased(ScriptKeyEvents(gameLog)); });
    usleep(500000);  // frames on: not said again
    const std::vector<std::string> events = ScriptKeyEvents(gameLog);
    kill(tool, SIGTERM);
    WaitForExit(tool);
    kill(game, SIGTERM);
    WaitForExit(game);
    const std::string all = ReadText(toolOut) + ReadText(gameLog);
    ASSERT_TRUE(said) << all;
    EXPECT_EQ(CountIn(toolOut, line), 1u) << all;
    EXPECT_EQ(CountIn(toolOut, "Error"), 1u) << all;
    EXPECT_TRUE(released) << all;
    EXPECT_TRUE(BothPressed(events)) << all;
}

// A script name that holds no regular file (a FIFO, a folder, a link to a
// device, a link that loops or leads to nothing), given as the argument or
// typed at the prompt: one line names what holds it and is the only one
// said of it, nothing is opened to wait on, and with no Enter to come the
// tool ends within a second.
TEST(DesktopRun, AScriptThatIsNoFileIsSaidAtOnce) {
    if (!HaveProgram("Xvfb")) GTEST_SKIP() << "no Xvfb";
    ToolFolder t;
    ASSERT_FALSE(t.x.Display().empty());
    const fixtures::TempDir& dir = t.dir;
    ASSERT_EQ(mkfifo(dir.File("script/fifo.ai").c_str(), 0600), 0);
    fs::create_directories(dir.File("script/folder.ai"));
    fs::create_symlink("/dev/zero", dir.File("script/zero.ai"));
    fs::create_symlink("loop.ai", dir.File("script/loop.ai"));
    fs::create_symlink("gone.ai", dir.File("script/dangling.ai"));
    std::ofstream(dir.File("typed")) << "script/fifo.ai\n";
    const pid_t game = StartFakeGame(dir.File("game.log"), {"60"});
    ASSERT_GT(game, 0);
    struct Case {
        std::vector<std::string> args;
        std::string input, name, holder;
    };
    const Case cases[] = {
        {{"script/fifo.ai"}, "/dev/null", "script/fifo.ai", "a FIFO has its name"},
        {{"script/folder.ai"}, "/dev/null", "script/folder.ai", "a folder has its name"},
        {{"script/zero.ai"}, "/dev/null", "script/zero.ai", "a device has its name"},
        {{"script/loop.ai"}, "/dev/null", "script/loop.ai", "a link that loops back on itself"},
        {{"script/dangling.ai"}, "/dev/null", "script/dangling.ai", "a link that leads to nothing"},
        {{"dialog"}, dir.File("typed"), "script/fifo.ai", "a FIFO has its name"},
    };
    for (const Case& c : cases) {
        const pid_t tool = t.Start(c.args, c.input);
        ASSERT_GT(tool, 0);
        const int status = WaitForExit(tool, 1);
        const std::string line = "Error:require(" + c.name +
                                 ") fileread failed(ファイル読み取りに失敗しました): " + c.holder +
                                 "\n";
        const std::string said = ReadText(dir.File("tool.out")) + ReadText(dir.File("tool.log"));
        EXPECT_EQ(status, 2) << c.args[0] << ": " << said;  // no Enter can come
        EXPECT_EQ(CountIn(dir.File("tool.out"), line), 1u) << c.args[0] << ": " << said;
        EXPECT_EQ(CountIn(dir.File("tool.out"), "Error:"), 1u) << c.args[0] << ": " << said;
        EXPECT_EQ(CountIn(dir.File("tool.out"), "PANIC"), 0u) << c.args[0] << ": " << said;
    }
    kill(game, SIGTERM);
    WaitForExit(game);
}

}  // namespace

namespace {

constexpr uint8_t kKeyDown = 0xD0, kKeyRight = 0xCD, kKeyZ = 0x2C;
// Side 2's down on one keyboard shared with side 1 (G).
constexpr uint8_t kSideTwoDefaultDown = 0x22;

// Presses a key and lets go at once. The game keeps a press until a frame
// reads it, so the tap is read as one press however slowly the game runs;
// held, a key that a loaded game read for half a second would repeat in a
// menu. Two presses of one key between two reads would count once, so the
// next comes well after.
void Tap(const platform::Desktop& desktop, uint8_t key) {
    desktop.SendKey(key, false);
    desktop.SendKey(key, true);
    usleep(400000);
}

// Waits until the game's log says it has entered the scene: the scene's
// id is out as soon as the scene is made, but it takes keys only once the
// one before has faded out and it is shown.
bool WaitForSceneShown(const std::string& log, int scene, int seconds) {
    const std::string line = " scene " + std::to_string(scene) + " entered";
    for (int i = 0; i < seconds * 20; ++i) {
        if (ReadText(log).find(line) != std::string::npos) return true;
        usleep(50000);
    }
    return false;
}

// Polls until the game shows the scene (and, in a battle, its fighters);
// false when the time is up. The window can come up before the game has
// published its view: the tool then attaches again, as it does in play.
bool WaitForScene(aitool::AiTool& tool, uint8_t scene, int seconds) {
    int left = seconds * 20;
    const auto keepGoing = [&] { return --left > 0; };
    while (keepGoing()) {
        if (!tool.Poll(keepGoing)) return false;
        if (tool.scene == scene && (scene != 5 || tool.view.fighter[0] != 0)) return true;
        usleep(50000);
    }
    return false;
}

// The real game on its sample data brought into a versus battle as a player
// brings it there: through the title to VS Player, and in the select Bexla
// for both sides and the stage. The tests' own reader of the game follows
// its scenes. Once for the suite: the game takes its seconds to come up.
// The tests need a side 2 that does nothing of its own: the battle is taken
// only once side 2 has been seen to answer the keyboard's side-2 keys (a
// player nobody plays), else the game is started again.
class RealGameBattle : public testing::Test {
protected:
    struct Game {
        XServer x;
        RuntimeDir run{"dorna"};
        fixtures::TempDir dir;
        std::string log;
        pid_t pid = -1;
        aitool::AiSettings settings;
        std::unique_ptr<aitool::AiTool> tool;
        std::string failure;  // why there is no battle
        int attachMs = 0;     // from the game's start to the reader's attachment
        bool played = false;  // a test moved the fighters (and may end the game)
        ~Game() {
            if (pid > 0) kill(pid, SIGTERM), WaitForExit(pid);
        }
    };

    static void SetUpTestSuite() {
        if (!HaveProgram("Xvfb")) return;
        StartGame();
    }

    static void StartGame() {
        std::string failures;
        for (int attempt = 1; attempt <= 3; ++attempt) {
            delete game_;
            game_ = new Game;
            StartBattle(*game_);
            if (game_->failure.empty()) return;
            failures += "attempt " + std::to_string(attempt) + ": " + game_->failure + "\n";
        }
        game_->failure = failures;
    }

    static void StartBattle(Game& g) {
        if (g.x.Display().empty()) {
            g.failure = "no X server";
            return;
        }
        setenv("DISPLAY", g.x.Display().c_str(), 1);
        g.log = g.run.Path() + "/dorna.txt";
        const uint32_t start = platform::GetTickMs();
        // The start-up trace tells when each scene is shown.
        g.pid = StartRealGame(g.dir, g.log, {{"VELKA_STARTUP_TRACE", "1"}});
        if (g.pid <= 0) {
            g.failure = "the game did not start";
            return;
        }
        g.settings.SetDefaults();
        g.tool = std::make_unique<aitool::AiTool>(g.settings);
        int polls = 0;
        if (!g.tool->Attach([&] { return ++polls < kGenerousSeconds * 20; })) {
            g.failure = "no game window to attach to";
            return;
        }
        g.attachMs = static_cast<int>(platform::GetTickMs() - start);
        g.failure = ToBattle(*g.tool, g.log);
        if (g.failure.empty()) g.failure = SideTwoAnswersTheKeyboard(*g.tool);
    }

public:
    // The keys of the way to the battle; what went wrong, or "".
    static std::string ToBattle(aitool::AiTool& tool, const std::string& log) {
        const platform::Desktop& d = tool.desktop;
        if (!WaitForSceneShown(log, 2, 3 * kGenerousSeconds)) return "the title did not come";
        // VS Player is the title's fourth item.
        for (uint8_t key : {kKeyDown, kKeyDown, kKeyDown, kKeyZ}) Tap(d, key);
        if (!WaitForSceneShown(log, 3, kGenerousSeconds) ||
            !WaitForScene(tool, 3, kGenerousSeconds))
            return "the select did not come";
        // One keyboard chooses side 1, then side 2, then the stage. Side 1's
        // cursor starts on Bexla, side 2's at the row's end, one step right
        // of her (the row wraps): side 1 chooses, side 2 steps to her and
        // chooses, and the stage is chosen (a press more only repeats a
        // choice made). A loaded machine can run the select slowly enough
        // to fold a step into the choice before it, so side 2 may end on
        // another fighter; where that one cannot be chosen, side 2 steps on.
        Tap(d, kKeyZ);
        usleep(1000000);
        Tap(d, kKeyRight);
        for (int i = 0; i < 20 && tool.scene == 3; ++i) {
            Tap(d, kKeyZ);
            if (i % 3 == 2) Tap(d, kKeyRight);
            if (!tool.Poll([] { return false; })) return "the game went";
        }
        if (!WaitForScene(tool, 5, 3 * kGenerousSeconds)) return "the battle did not come";
        return "";
    }

protected:
    // Side 2 crouches while its down key is held, once the round lets it
    // move, and stands again where it stood when the key is let go; side 1
    // stays as the round placed it. A title press lost to a loaded game
    // takes another mode, whose computer side 2 would not answer the keys
    // and would walk and strike. What went wrong, or "".
    static std::string SideTwoAnswersTheKeyboard(aitool::AiTool& tool) {
        uint32_t two[10];
        if (!tool.view.ReadKeyConfig(1, two)) return "no key configuration";
        // The keys side 2 plays the match with, as the game publishes them:
        // its own defaults, since both profiles have the same keys.
        if (two[1] != kSideTwoDefaultDown)
            return "side 2's published down key is " + std::to_string(two[1]);
        const uint8_t down = static_cast<uint8_t>(two[1]);
        const auto until = [&](const std::function<bool()>& done) {
            for (int i = 0; i < kGenerousSeconds * 20; ++i) {
                if (!tool.Poll([] { return false; })) return false;
                if (done()) return true;
                usleep(50000);
            }
            return false;
        };
        const auto still = [&] {
            return tool.view.me.x == 480.0f && tool.view.me.action == 0 &&
                   tool.view.enemy.x == 800.0f;
        };
        tool.desktop.SendKey(down, false);
        const bool crouched = until(
            [&] { return !still() || tool.view.enemy.action == 1 || tool.view.enemy.action == 2; });
        tool.desktop.SendKey(down, true);
        if (!crouched || !still())
            return "side 2 did not answer its down key (action " +
                   std::to_string(tool.view.enemy.action) + " at " +
                   std::to_string(tool.view.enemy.x) + "): not a player's side";
        if (!until([&] { return !still() || tool.view.enemy.action == 0; }) || !still())
            return "side 2 did not stand again where it was (action " +
                   std::to_string(tool.view.enemy.action) + ")";
        return "";
    }

    static void TearDownTestSuite() {
        delete game_;
        game_ = nullptr;
    }

    void SetUp() override {
        if (!game_) GTEST_SKIP() << "no Xvfb";
        // A test that played the battle leaves it (or ends the game): the
        // tests after it, in whatever order they run, get a new battle at
        // its round's start.
        if (game_->failure.empty() && (game_->played || game_->pid <= 0)) StartGame();
        ASSERT_TRUE(game_->failure.empty()) << game_->failure << "\n" << ReadText(game_->log);
    }

    static Game* game_;
};

RealGameBattle::Game* RealGameBattle::game_ = nullptr;

// The tool attached to the running battle reads both fighters as the
// round's start places them: side 1 at 480 facing right, side 2 at 800
// facing left, both on the ground, standing (action 0; side 2 has crouched
// and stood again in its place), with full health and spirit; Bexla's own
// values are those of a fresh round, and the frames go on.
TEST_F(RealGameBattle, TheToolReadsBothFightersAsTheRoundStartsThem) {
    aitool::AiTool& tool = *game_->tool;
    ASSERT_TRUE(tool.Poll([] { return false; }));
    EXPECT_EQ(tool.scene, 5);
    struct Start {
        const aitool::SideState& side;
        float x;
        int32_t facing;
    };
    for (const Start& start :
         {Start{tool.view.me, 480.0f, 1}, Start{tool.view.enemy, 800.0f, -1}}) {
        const aitool::SideState& s = start.side;
        EXPECT_EQ(s.x, start.x);
        EXPECT_EQ(s.facing, start.facing);
        EXPECT_EQ(s.y, 0.0f);
        EXPECT_EQ(s.action, 0);
        EXPECT_EQ(s.health, 10000);
        EXPECT_EQ(s.spirit, 1000);
        EXPECT_EQ(s.spiritMax, 1000);
        EXPECT_EQ(s.roundsWon, 0);
    }
    // Side 1 is Bexla; side 2 is too unless the select ran slowly (above).
    EXPECT_EQ(tool.view.me.characterId, 0);
    const int32_t enemy = tool.view.enemy.characterId;
    EXPECT_TRUE(enemy >= 0 && enemy < 15) << enemy;
    EXPECT_EQ(tool.view.disX, 320);
    EXPECT_EQ(tool.view.front, 3);  // the opponent stands to the right
    EXPECT_TRUE(tool.view.isDirFront);
    EXPECT_EQ(tool.view.ReadSpecialData(0, 2), 0);  // Bexla's hit window
    EXPECT_EQ(tool.view.ReadSpecialData(0, 4), 0);  // no regeneration
    EXPECT_EQ(tool.view.ReadSpecialData(0, 7), 0);  // attack factor 1.0
    if (enemy == 0) {
        EXPECT_EQ(tool.view.ReadSpecialData(1, 0), -1);  // not Drenna's
    }
    EXPECT_EQ(tool.console.Title(), "Battle 1P:10000 2P:10000");
    const uint32_t frame = tool.view.battleFrame;
    for (int i = 0; i < kGenerousSeconds * 20 && tool.view.battleFrame == frame; ++i) {
        usleep(50000);
        ASSERT_TRUE(tool.Poll([] { return false; }));
    }
    EXPECT_GT(tool.view.battleFrame, frame);
    RecordProperty("attach_ms", game_->attachMs);
}

// dorna_ai itself, attached to the running battle with a script that holds
// forward: the fighter goes from standing (0) to walking forward (4) and x
// grows by the walk's 4.5 a frame; a shot then puts her bullets in her
// object list. The script prints what it saw (and the side's deck, read
// from the game's profile) and ends the tool, whose keys are let go (the
// fighter stands again). The game then ends by its pid. What the script
// counts is frames it saw, so frames it misses on a loaded machine cost
// only time; the game stalls once during the walk, and nothing but
// standing and walking comes of it.
TEST_F(RealGameBattle, AScriptWalksTheFighterForwardAndEndsTheTool) {
    if (platform::TraceScope() >= 1)
        GTEST_SKIP() << "this system lets a program read only the programs it started";
    const std::string folder = game_->dir.File("ai");
    fs::create_directories(folder + "/script");
    fs::copy_file(BuildDir() + "/apps/dorna_ai", folder + "/dorna_ai");
    // When the game stalls (a loaded machine, and once below on purpose) the
    // tool lets go of every key: the walk goes on after half a second's
    // stand, as forward pressed again at once would come twice within a
    // dash's fifteen frames and she would dash into side 2.
    std::ofstream(folder + "/script/walk.ai") << R"(
function main()
  local deck = {get_deck_list()}
  print(string.format("deck %d %d %d", #deck, deck[1] or -1, deck[#deck] or -1))
  local act0, x0 = my_act, x
  local walked, steps, back, other, last, first = 0, 0, 0, 0, x, nil
  local held, rest = false, 0
  while walked < 30 and steps < 3000 do
    if rest > 0 then
      rest = rest - 1
    elseif held and get_key_stat(front) == 0 then
      held, rest = false, 30
    else
      key_on(front)
      held = true
    end
    yield()
    steps = steps + 1
    if my_act == 4 then
      walked = walked + 1
      first = first or x
      if x < last then back = back + 1 end
    elseif my_act ~= 0 then
      other = other + 1
    end
    last = x
  end
  key_reset()
  print(string.format("walk %d %.3f %d %.3f %.3f %d %d %d", act0, x0, walked, first or -1, x,
                      my_act, back, other))
  -- A loaded machine can keep the tool from every frame of a shot or of
  -- its bullet's flight: she shoots again from standing until both are seen.
  local shot, n, objects, oact, ox, sx = 0, 0, 0, nil, nil, x
  while n < 1200 do
    if my_act == 400 then shot = 400 end
    for i = 0, my_obj_n - 1 do
      local a, ax = get_obj_data(0, i)
      if oact ~= 800 and (a == 800 or i == 0) then objects, oact, ox, sx = my_obj_n, a, ax, x end
    end
    if shot == 400 and oact == 800 then break end
    if my_act == 0 and n % 4 < 2 then key_on(5) else key_off(5) end
    yield()
    n = n + 1
  end
  key_reset()
  print(string.format("shot %d %d %d %.3f %.3f", shot, objects, oact or -1, ox or -1, sx))
  os.exit(0)
end
)";
    const std::string log = folder + "/tool.log";
    game_->played = true;
    const pid_t tool = Spawn({folder + "/dorna_ai", "script/walk.ai"}, {}, log, {{2, 1}});
    ASSERT_GT(tool, 0);
    // The game stalls once, for 0.6 s, as soon as the walk is seen going.
    aitool::AiTool& reader = *game_->tool;
    for (int i = 0; i < 2000 && !(reader.view.me.action == 4 && reader.view.me.x > 500.0f); ++i) {
        ASSERT_TRUE(reader.Poll([] { return false; }));
        usleep(2000);
    }
    kill(game_->pid, SIGSTOP);
    usleep(600000);
    kill(game_->pid, SIGCONT);
    ASSERT_EQ(WaitForExit(tool, 3 * kGenerousSeconds), 0) << ReadText(log);
    const std::string out = ReadText(log);
    const size_t at = out.find("walk ");
    ASSERT_NE(at, std::string::npos) << out;
    int act0, walked, act2, back, other;
    float x0, x1, x2;
    ASSERT_EQ(std::sscanf(out.c_str() + at, "walk %d %f %d %f %f %d %d %d", &act0, &x0, &walked,
                          &x1, &x2, &act2, &back, &other),
              8)
        << out;
    EXPECT_EQ(act0, 0);  // standing at the round's start
    EXPECT_EQ(x0, 480.0f);
    EXPECT_EQ(walked, 30) << out;  // frames seen walking forward (action 4)
    EXPECT_EQ(act2, 4);
    EXPECT_EQ(back, 0) << out;   // x never went back while walking
    EXPECT_EQ(other, 0) << out;  // nothing but standing and walking
    // 4.5 a frame: most of 30 frames' way (a stall may have cost a frame or
    // two of the walk, and a read may lag a frame).
    EXPECT_GE(x2 - x1, 4.5f * 20.0f) << out;
    RecordProperty("walk", out.substr(at, out.find('\n', at) - at));

    // Then a shot (button 2, tapped from standing until a bullet is seen):
    // the ground shot 400 throws Bexla's bullets 800, which stand in her
    // object list ahead of her.
    const size_t shotAt = out.find("shot ");
    ASSERT_NE(shotAt, std::string::npos) << out;
    int shotAct, objects, objectAct;
    float objectX, shooterX;
    ASSERT_EQ(std::sscanf(out.c_str() + shotAt, "shot %d %d %d %f %f", &shotAct, &objects,
                          &objectAct, &objectX, &shooterX),
              5)
        << out;
    EXPECT_EQ(shotAct, 400) << out;
    EXPECT_GT(objects, 0) << out;
    EXPECT_EQ(objectAct, 800) << out;
    EXPECT_GT(objectX, shooterX) << out;
    RecordProperty("shot", out.substr(shotAt, out.find('\n', shotAt) - shotAt));

    // The deck of the side's profile, as the game keeps it in its folder:
    // Bexla's (the first) after the profile's head of 106 bytes.
    const std::vector<uint8_t> profile =
        fixtures::ReadBytes(game_->dir.File("dorna/profile/Profile1P.dat"));
    ASSERT_GT(profile.size(), 106u);
    const uint32_t n = profile[106];
    ASSERT_GT(n, 0u);
    ASSERT_GE(profile.size(), 107u + 2 * n);
    const size_t deckAt = out.find("deck ");
    ASSERT_NE(deckAt, std::string::npos) << out;
    int cards, first, last;
    ASSERT_EQ(std::sscanf(out.c_str() + deckAt, "deck %d %d %d", &cards, &first, &last), 3) << out;
    EXPECT_EQ(cards, static_cast<int>(n));
    EXPECT_EQ(first, profile[107] | profile[108] << 8);
    EXPECT_EQ(last, profile[105 + 2 * n] | profile[106 + 2 * n] << 8);

    // No key stays held: the fighter stands where the walk left it.
    for (int i = 0; i < kGenerousSeconds * 20; ++i) {
        ASSERT_TRUE(reader.Poll([] { return false; }));
        if (reader.view.me.action == 0) break;
        usleep(50000);
    }
    EXPECT_EQ(reader.view.me.action, 0);
    EXPECT_GE(reader.view.me.x, x2);

    kill(game_->pid, SIGTERM);
    EXPECT_EQ(WaitForExit(game_->pid), 0) << ReadText(game_->log);
    game_->pid = -1;
}

// A game quits while dorna_ai plays it (the stand-in, in its battle at
// once), and the real game is started and brought into a battle: the
// script, loaded anew as that battle begins, sees at its top level the
// battle's first frame (the fighters where the round places them, with full
// health), not the view of the battle before it had a frame or the last
// game's fighters; "auto" loads the script of the fighter the tool plays.
TEST(DesktopRun, TheScriptsTopLevelSeesTheNextGamesBattle) {
    if (!HaveProgram("Xvfb")) GTEST_SKIP() << "no Xvfb";
    if (platform::TraceScope() >= 1)
        GTEST_SKIP() << "this system lets a program read only the programs it started";
    ToolFolder t;
    ASSERT_FALSE(t.x.Display().empty());
    RuntimeDir run("dorna");
    fixtures::TempDir game;
    std::ofstream(t.dir.File("script/bexla.ai"))
        << "print(string.format('top %d %d %.2f %d %.2f %d', my_char, my_hp, x, enemy_hp, ex, "
           "battle_time))\nfunction main()\n  while true do yield() end\nend\n";
    const std::string toolOut = t.dir.File("tool.out");
    const auto reported = [&](size_t n) {
        for (int i = 0; i < kGenerousSeconds * 20 && CountIn(toolOut, "top ") < n; ++i)
            usleep(50000);
        return CountIn(toolOut, "top ") >= n;
    };

    const pid_t standIn = StartFakeGame(game.File("fake.log"), {"60"});
    ASSERT_GT(standIn, 0);
    const pid_t tool = t.Start({"auto"});
    ASSERT_GT(tool, 0);
    const bool playedFirst = reported(1);
    kill(standIn, SIGUSR1);
    EXPECT_EQ(WaitForExit(standIn), 0);

    const std::string log = run.Path() + "/dorna.txt";
    const pid_t real = StartRealGame(game, log, {{"VELKA_STARTUP_TRACE", "1"}});
    aitool::AiSettings settings;
    settings.SetDefaults();
    aitool::AiTool reader(settings);
    int polls = 0;
    const bool attached =
        real > 0 && reader.Attach([&] { return ++polls < kGenerousSeconds * 20; });
    const std::string battle = attached ? RealGameBattle::ToBattle(reader, log) : "no game";
    const bool reportedNext = battle.empty() && reported(2);
    kill(tool, SIGTERM);
    EXPECT_EQ(WaitForExit(tool), 0);
    if (real > 0) kill(real, SIGTERM), WaitForExit(real);

    const std::string out = ReadText(toolOut) + ReadText(t.dir.File("tool.log"));
    ASSERT_TRUE(playedFirst) << out;
    ASSERT_TRUE(battle.empty()) << battle << "\n" << ReadText(log);
    ASSERT_TRUE(reportedNext) << out;
    const std::string said = ReadText(toolOut);
    const size_t at = said.rfind("top ");
    int me, hp, enemyHp, frame;
    float x, ex;
    ASSERT_EQ(std::sscanf(said.c_str() + at, "top %d %d %f %d %f %d", &me, &hp, &x, &enemyHp, &ex,
                          &frame),
              6)
        << out;
    EXPECT_EQ(me, 0) << out;
    EXPECT_EQ(hp, 10000) << out;
    EXPECT_EQ(x, 480.0f) << out;
    EXPECT_EQ(enemyHp, 10000) << out;
    EXPECT_EQ(ex, 800.0f) << out;
    EXPECT_GT(frame, 0) << out;
}

}  // namespace

namespace {

// The real game brought into a VS Player battle on one keyboard with copies
// of dorna_ai in a folder of their own; the battle is kept for the suite's
// next test.
class RealGameSides : public testing::Test {
protected:
    struct Game {
        XServer x;
        RuntimeDir run{"dorna"};
        fixtures::TempDir dir;
        std::string log, tools;  // the game's log, the tools' folder
        pid_t pid = -1;
        aitool::AiSettings settings;
        std::unique_ptr<aitool::AiTool> reader;
        ~Game() {
            if (pid > 0) kill(pid, SIGTERM), WaitForExit(pid);
        }
    };

    void SetUp() override {
        if (!HaveProgram("Xvfb")) GTEST_SKIP() << "no Xvfb";
        if (platform::TraceScope() >= 1)
            GTEST_SKIP() << "this system lets a program read only the programs it started";
        if (!game_) {
            ASSERT_NO_FATAL_FAILURE(NewGame());
        }
        setenv("DISPLAY", game_->x.Display().c_str(), 1);
    }
    static void TearDownTestSuite() { game_.reset(); }

    // A display and a folder with the tool, the game not started yet.
    static void NewGame() {
        game_ = std::make_unique<Game>();
        ASSERT_FALSE(game_->x.Display().empty());
        game_->tools = game_->dir.File("ai");
        fs::create_directories(game_->tools + "/script");
        fs::copy_file(BuildDir() + "/apps/dorna_ai", game_->tools + "/dorna_ai");
        setenv("DISPLAY", game_->x.Display().c_str(), 1);
    }

    // Starts the game (once) and brings it into the battle; what went
    // wrong, or "".
    static std::string ToBattle() {
        Game& g = *game_;
        if (g.pid > 0) return "";
        g.log = g.run.Path() + "/dorna.txt";
        g.pid = StartRealGame(g.dir, g.log, {{"VELKA_STARTUP_TRACE", "1"}});
        if (g.pid <= 0) return "the game did not start";
        g.settings.SetDefaults();
        g.reader = std::make_unique<aitool::AiTool>(g.settings);
        int polls = 0;
        if (!g.reader->Attach([&] { return ++polls < kGenerousSeconds * 20; }))
            return "no game window to attach to";
        return RealGameBattle::ToBattle(*g.reader, g.log);
    }

    // A copy of the tool from the folder with its arguments, its output to
    // the file `out` there; -1 when it could not start.
    static pid_t StartTool(const std::string& program, const std::vector<std::string>& args,
                           const std::string& out) {
        std::vector<std::string> all = {program};
        all.insert(all.end(), args.begin(), args.end());
        const int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const pid_t pid = Spawn(all, {}, out + ".log", {{fd, STDOUT_FILENO}});
        close(fd);
        return pid;
    }

    // The side a copy plays comes from how many copies run as it starts: the
    // test's copies wait for those of other tests to end.
    static bool NoOtherCopies() {
        for (int i = 0; i < kGenerousSeconds * 20; ++i) {
            if (platform::CountProcesses("dorna_ai") == 0) return true;
            usleep(50000);
        }
        return false;
    }

    static bool WaitForText(const std::string& path, const std::string& text) {
        for (int i = 0; i < kGenerousSeconds * 20; ++i) {
            if (ReadText(path).find(text) != std::string::npos) return true;
            usleep(50000);
        }
        return false;
    }

    static std::unique_ptr<Game> game_;
};

std::unique_ptr<RealGameSides::Game> RealGameSides::game_;

// As a player sets it up: `Player=2` beside the tool, the tool started
// before the game (it says once that it waits for it), a second copy
// started beside it, and a VS Player match with both players on the
// keyboard. The first copy plays the right side and the second the left:
// each walks its fighter forward (toward the other: "front" is left for the
// right side), the right one with player 2's keys for the match, and the
// test's own reader sees both fighters go forward.
TEST_F(RealGameSides, WithPlayer2TheToolAndASecondCopyWalkBothFightersForward) {
    // The tools start before the game: a battle a test before this one left
    // (in whatever order they run) ends, and the game starts anew.
    if (game_->pid > 0) {
        ASSERT_NO_FATAL_FAILURE(NewGame());
    }
    Game& g = *game_;
    std::ofstream(g.tools + "/dorna_ai.ini") << "Player = 2\n";
    // Walking frames counted (a stall lets go of the keys and pressing
    // again dashes: that counts as going forward too).
    std::ofstream(g.tools + "/script/walk.ai") << R"(
function main()
  local x0, walked, steps = x, 0, 0
  while walked < 20 and steps < 1200 do
    key_on(front)
    yield()
    steps = steps + 1
    if my_act == 4 or my_act == 200 then walked = walked + 1 end
  end
  key_reset()
  print(string.format("walked %.1f %.1f %d %d", x0, x, walked, front))
  os.exit(0)
end
)";
    ASSERT_TRUE(NoOtherCopies()) << "another dorna_ai kept running";
    const std::string program = g.tools + "/dorna_ai";
    const std::string firstOut = g.tools + "/first.out", secondOut = g.tools + "/second.out";
    const std::string waiting = "waiting for dorna to start\n";
    const pid_t first = StartTool(program, {"script/walk.ai"}, firstOut);
    ASSERT_GT(first, 0);
    EXPECT_TRUE(WaitForText(firstOut, waiting)) << ReadText(firstOut);
    const pid_t second = StartTool(program, {"script/walk.ai"}, secondOut);
    ASSERT_GT(second, 0);
    EXPECT_TRUE(WaitForText(secondOut, waiting)) << ReadText(secondOut);
    const std::string battle = ToBattle();
    const int firstStatus = WaitForExit(first, 3 * kGenerousSeconds);
    const int secondStatus = WaitForExit(second, kGenerousSeconds);
    ASSERT_TRUE(battle.empty()) << battle << "\n" << ReadText(g.log);
    const std::string said = "first: " + ReadText(firstOut) + ReadText(firstOut + ".log") +
                             "second: " + ReadText(secondOut) + ReadText(secondOut + ".log");
    EXPECT_EQ(firstStatus, 0) << said;
    EXPECT_EQ(secondStatus, 0) << said;
    EXPECT_EQ(CountIn(firstOut, waiting), 1u) << said;

    struct Side {
        std::string out;
        float start;
        int front;
        float toward;  // the sign of a step forward
    };
    for (const Side& s : {Side{firstOut, 800.0f, 2, -1.0f}, Side{secondOut, 480.0f, 3, 1.0f}}) {
        SCOPED_TRACE(s.out);
        const std::string text = ReadText(s.out);
        const size_t at = text.find("walked ");
        ASSERT_NE(at, std::string::npos) << said;
        float x0 = 0, x1 = 0;
        int walked = 0, front = 0;
        ASSERT_EQ(std::sscanf(text.c_str() + at, "walked %f %f %d %d", &x0, &x1, &walked, &front),
                  4);
        EXPECT_EQ(x0, s.start) << said;
        EXPECT_EQ(front, s.front) << said;
        EXPECT_EQ(walked, 20) << said;
        // 4.5 a frame; a read may lag a frame or two on a loaded machine.
        EXPECT_GE((x1 - x0) * s.toward, 4.5f * 15) << said;
    }
    // The game's own fighters as the test's reader sees them: side 1 (its
    // "me") went right, side 2 went left.
    ASSERT_TRUE(g.reader->Poll([] { return false; }));
    EXPECT_GE(g.reader->view.me.x, 480.0f + 4.5f * 15);
    EXPECT_LE(g.reader->view.enemy.x, 800.0f - 4.5f * 15);
}

// The sample script that ships beside the tool, run by the tool where the
// build puts it, plays side 1 of the battle: it walks to the idle side 2
// and strikes it. (How it guards and when it plays a card is shown without
// the game, in SampleScriptTest: in a real match a guard needs side 2's
// attack to reach it just as it holds back, which the test cannot time,
// and a card takes more than a round of light attacks to earn.)
TEST_F(RealGameSides, TheSampleScriptPlaysASide) {
    Game& g = *game_;
    const std::string program = BuildDir() + "/apps/dorna_ai";
    ASSERT_TRUE(fs::exists(BuildDir() + "/apps/script/sample.ai"));
    const std::string battle = ToBattle();
    ASSERT_TRUE(battle.empty()) << battle << "\n" << ReadText(g.log);
    ASSERT_TRUE(NoOtherCopies()) << "another dorna_ai kept running";
    const std::string out = g.tools + "/sample.out";
    const pid_t tool = StartTool(program, {"script/sample.ai"}, out);
    ASSERT_GT(tool, 0);

    aitool::AiTool& reader = *g.reader;
    ASSERT_TRUE(reader.Poll([] { return false; }));
    const float startX = reader.view.me.x;
    const int32_t startHealth = reader.view.enemy.health;
    bool walked = false, struck = false;
    for (int i = 0; i < 3 * kGenerousSeconds * 40 && !(walked && struck); ++i) {
        ASSERT_TRUE(reader.Poll([] { return false; }));
        const aitool::SideState& me = reader.view.me;
        walked = walked || (me.action == 4 && me.x > startX);
        struck = struck || reader.view.enemy.health < startHealth;
        usleep(25000);
    }
    const aitool::SideState &me = reader.view.me, &enemy = reader.view.enemy;
    char last[200];
    std::snprintf(last, sizeof last,
                  "\nat the end: side 1 x %.1f action %d, side 2 x %.1f action %d health %d of %d",
                  me.x, me.action, enemy.x, enemy.action, enemy.health, startHealth);
    kill(tool, SIGTERM);
    const int status = WaitForExit(tool);
    const std::string said = ReadText(out) + ReadText(out + ".log") + last;
    EXPECT_EQ(status, 0) << said;
    EXPECT_TRUE(walked) << said;
    EXPECT_TRUE(struck) << said;
}

}  // namespace
