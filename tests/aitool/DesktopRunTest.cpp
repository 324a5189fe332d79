// The AI tool against a stand-in game in an X server of the test's own: it
// finds the window by class and title, opens the process it names, reads
// the battle through the process's memory, takes the keyboard's side and key
// configuration, and its key events reach the window after the key delay.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "aitool/Tool.h"
#include "tests/apps/ProgramRun.h"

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

TEST(DesktopRun, TheToolAttachesReadsTheBattleAndPressesWithTheDelay) {
    if (!HaveProgram("Xvfb")) GTEST_SKIP() << "no Xvfb";
    XServer x;
    ASSERT_FALSE(x.Display().empty());
    setenv("DISPLAY", x.Display().c_str(), 1);
    fixtures::TempDir dir;
    const std::string log = dir.File("game.log");
    const pid_t game = Spawn({BuildDir() + "/tools/fake_game", "20"}, {}, log);
    ASSERT_GT(game, 0);
    for (int i = 0; i < 200 && ReadText(log).find("ready") == std::string::npos; ++i) usleep(20000);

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
    usleep(200000);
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
}

}  // namespace

namespace {

// The real game on its sample data: the tool finds its window, reads the
// scene it shows and the keys of its profiles.
TEST(DesktopRun, TheToolReadsTheRealGamesView) {
    if (!HaveProgram("Xvfb")) GTEST_SKIP() << "no Xvfb";
    XServer x;
    ASSERT_FALSE(x.Display().empty());
    setenv("DISPLAY", x.Display().c_str(), 1);
    RuntimeDir run("dorna");
    fixtures::TempDir dir;
    const std::string build = BuildDir();
    ASSERT_EQ(
        std::system(
            (build + "/tools/sampledata '" + dir.Path() + "' --earlier-game >/dev/null").c_str()),
        0);
    const std::string folder = dir.File("dorna");
    fs::copy_file(build + "/apps/dorna", folder + "/dorna");
    const std::string log = run.Path() + "/dorna.txt";
    // A window on the test's X server (the tests themselves draw offscreen).
    const pid_t game =
        Spawn({folder + "/dorna"}, {{"SDL_AUDIODRIVER", "dummy"}, {"SDL_VIDEODRIVER", "x11"}}, log);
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

// The tool as a player runs it: a script holds a button from its first
// frame, sent after the key delay; when the game stops making frames the
// tool lets go of every key within a third of a second.
TEST(DesktopRun, AScriptHoldsAKeyUntilTheGameStalls) {
    if (!HaveProgram("Xvfb")) GTEST_SKIP() << "no Xvfb";
    XServer x;
    ASSERT_FALSE(x.Display().empty());
    setenv("DISPLAY", x.Display().c_str(), 1);
    fixtures::TempDir dir;
    const std::string build = BuildDir();
    fs::copy_file(build + "/apps/dorna_ai", dir.File("dorna_ai"));
    fs::create_directories(dir.File("script"));
    std::ofstream(dir.File("script/hold.ai"))
        << "set_key_delay(2)\nfunction main()\n  key_on(4)\n  while true do yield() end\nend\n";
    const std::string gameLog = dir.File("game.log"), toolLog = dir.File("tool.log");
    const pid_t game = Spawn({build + "/tools/fake_game", "20", "120"}, {}, gameLog);
    ASSERT_GT(game, 0);
    for (int i = 0; i < 200 && ReadText(gameLog).find("ready") == std::string::npos; ++i)
        usleep(20000);
    const pid_t tool = Spawn({dir.File("dorna_ai"), "script/hold.ai"}, {}, toolLog);
    ASSERT_GT(tool, 0);
    std::vector<KeyLine> keys;
    for (int i = 0; i < kGenerousSeconds * 20; ++i) {
        keys = KeyLines(gameLog);
        if (!keys.empty() && keys.back().kind == "up") break;
        usleep(50000);
    }
    kill(tool, SIGTERM);
    WaitForExit(tool);
    kill(game, SIGTERM);
    WaitForExit(game);
    ASSERT_EQ(keys.size(), 2u) << ReadText(gameLog) << ReadText(toolLog);
    EXPECT_EQ(keys[0].kind, "down");
    EXPECT_EQ(keys[0].key, 0x2C);
    EXPECT_LT(keys[0].frame, 120u);
    EXPECT_EQ(keys[1].kind, "up");
    EXPECT_EQ(keys[1].frame, 120u);  // the frames had stopped
}

}  // namespace
