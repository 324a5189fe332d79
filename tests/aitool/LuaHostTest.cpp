// The AI tool's script host without a game: the framework's command parser
// and threads over the real key rules, the host functions' argument checks,
// script names and folders, the published values with the data delay and
// the weather rule, and a restart that unwinds a running script.
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <lua.hpp>
#include <string>
#include <thread>

#include "aitool/LuaHost.h"
#include "aitool/Tool.h"
#include "platform/Threads.h"
#include "tests/fixtures/Fixtures.h"

namespace {

using aitool::AiSettings;
using aitool::AiTool;
using aitool::LuaHost;

struct Host {
    AiSettings settings;
    AiTool tool{settings};
    LuaHost host{tool};
    Host() {
        settings.SetDefaults();
        host.InitState();
    }
    // Runs a chunk; its error message, or "" when it ran.
    std::string Do(const std::string& code) {
        lua_State* L = host.State();
        if (luaL_loadstring(L, code.c_str()) != 0 || lua_pcall(L, 0, 0, 0) != 0) {
            const char* m = lua_tostring(L, -1);
            std::string text = m ? m : "(not text)";
            lua_pop(L, 1);
            return text;
        }
        return "";
    }
    std::string Global(const char* name) {
        lua_State* L = host.State();
        lua_getglobal(L, name);
        std::string v = lua_isboolean(L, -1)  ? (lua_toboolean(L, -1) ? "true" : "false")
                        : lua_tostring(L, -1) ? lua_tostring(L, -1)
                                              : "nil";
        lua_pop(L, 1);
        return v;
    }
};

// The keys a command presses and releases, frame by frame ("|" a frame),
// through the host's own key functions and rules.
const char kTrace[] = R"(
log = ""
local on, off, reset = key_on, key_off, key_reset
key_on = function(k) log = log .. "+" .. k .. " " on(k) end
key_off = function(k) log = log .. "-" .. k .. " " off(k) end
key_reset = function() log = log .. "R " reset() end
function run(f)
  local co = coroutine.create(f)
  while coroutine.resume(co) and coroutine.status(co) ~= "dead" do log = log .. "| " end
end
front, back, d_front, d_back, u_front, u_back, y = 3, 2, 11, 10, 13, 12, 0
)";

TEST(LuaHost, CommandsPressRelativeKeysFrameByFrame) {
    struct Case {
        const char* text;
        const char* keys;
    };
    const Case cases[] = {
        {"", "R R "},
        {"6", "R R +3 | | R "},
        {"236A", "R R +1 | | +3 | | -1 | | +4 | | R | | R "},
        {"7J", "R -12 +12 | | R "},
        {"8", "R R +0 | | R "},
        {"(3)A", "R | | | | | +4 | | R | | R "},
        {"8HJ", "R R +7 +0 | | R | | R "},
    };
    for (const Case& c : cases) {
        Host h;
        ASSERT_EQ(h.Do(kTrace), "");
        ASSERT_EQ(h.Do(std::string("run(function() command(\"") + c.text + "\") end)"), "");
        EXPECT_EQ(h.Global("log"), c.keys) << c.text;
    }
    // Off the ground "8" only releases everything.
    Host h;
    h.Do(kTrace);
    h.Do("y = 10 run(function() command(\"8\") end)");
    EXPECT_EQ(h.Global("log"), "R R ");
}

TEST(LuaHost, CommandErrorsAndThreads) {
    Host h;
    h.Do(kTrace);
    testing::internal::CaptureStdout();
    h.Do("run(function() command(\"HX\") end)");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Error:command関数内のHの使い方が不正です"), std::string::npos) << out;
    EXPECT_NE(out.find("Error:command関数内で2文字目が想定外の文字(X)です"), std::string::npos)
        << out;
    // A thread made from a global's name gets its parameter on its first turn.
    EXPECT_EQ(h.Do("function f(p) got = p end create_thread('f', 5) "
                   "coroutine.resume(thread_list[0], thread_param[0])"),
              "");
    EXPECT_EQ(h.Global("got"), "5");
    EXPECT_EQ(h.Global("thread_num"), "1");
}

TEST(LuaHost, HostFunctionsCheckTheirArguments) {
    Host h;
    EXPECT_NE(h.Do("_yield(1)").find("関数yield：引数の数が正しくありません"), std::string::npos);
    EXPECT_NE(h.Do("key_reset(1)").find("引数の数が正しくありません"), std::string::npos);
    EXPECT_EQ(h.Do("key_on('3')"), "");
    EXPECT_TRUE(h.tool.keys.Pressed(3));
    for (const char* bad : {"key_on('x')", "key_on(1, 2)", "key_on()", "get_card_id(0)",
                            "get_key_map(1)", "getfunc({})"})
        EXPECT_NE(h.Do(bad).find("引数が正しくありません"), std::string::npos) << bad;
    EXPECT_EQ(h.Do("function main() end _G['5'] = 'five' "
                   "a = getfunc('main') == main b = getfunc(main) == main c = getfunc(5)"),
              "");
    EXPECT_EQ(h.Global("a"), "true");
    EXPECT_EQ(h.Global("b"), "true");
    EXPECT_EQ(h.Global("c"), "five");
    h.Do("set_key_delay(4) set_data_delay('2') k = key_delay");
    EXPECT_EQ(h.Global("k"), "4");
    EXPECT_EQ(h.host.dataDelay, 2);
}

TEST(LuaHost, ScriptNamesPickFilesAndFolders) {
    fixtures::TempDir dir(true);
    std::filesystem::create_directories(dir.File("script"));
    std::filesystem::create_directories(dir.File("ai"));
    std::ofstream(dir.File("script/pirra.ai")) << "loaded = 'pirra'\n";
    std::ofstream(dir.File("ai/bexla_vs_morvel.ai")) << "require('inner.ai')\n";
    std::ofstream(dir.File("ai/inner.ai")) << "loaded = 'inner'\n";
    Host h;
    h.tool.view.me.characterId = 11;
    EXPECT_TRUE(h.host.RunScriptFile("auto"));
    EXPECT_EQ(h.Global("loaded"), "pirra");
    h.tool.view.me.characterId = 0;
    h.tool.view.enemy.characterId = 14;
    EXPECT_EQ(h.host.ExpandName("ai/%c1_vs_%c2.ai"), "ai/bexla_vs_morvel.ai");
    EXPECT_EQ(h.host.ExpandName("a%x1b%C2"), std::string("ab") + aitool::DisplayNameOf(14));
    EXPECT_TRUE(h.host.RunScriptFile("ai/%c1_vs_%c2.ai"));
    EXPECT_EQ(h.Global("loaded"), "inner");  // found beside the requiring file
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(dir.Path()));
}

// A script that fails is said in one line with Lua's own message (its file
// and line); a chunk that did not load is not called as well; what is not a
// regular file is never opened, and a link that leads to no file is said to
// be one.
TEST(LuaHost, AFailingScriptIsSaidWithItsOwnMessage) {
    fixtures::TempDir dir(true);
    std::ofstream(dir.File("broken.ai")) << "function (\n";
    std::ofstream(dir.File("run.ai")) << "x = 1\nerror('boom')\n";
    std::ofstream(dir.File("exec.ai")) << "#!/usr/bin/env lua\nerror('here')\n";
    std::filesystem::create_directories(dir.File("folder.ai"));
    std::filesystem::create_symlink("loop.ai", dir.File("loop.ai"));
    std::filesystem::create_symlink("absent.ai", dir.File("dangling.ai"));
    const std::string fileread = "fileread failed(ファイル読み取りに失敗しました)";
    struct Case {
        const char* name;
        std::string said;
    };
    const Case cases[] = {
        {"broken.ai",
         "Error:require(broken.ai) syntax error(構文エラーが発生しました): broken.ai:1: '<name>' "
         "expected near '('\n"},
        {"run.ai", "Error:call(run.ai) run error(実行時エラー): run.ai:2: boom\n"},
        {"exec.ai", "Error:call(exec.ai) run error(実行時エラー): exec.ai:2: here\n"},
        {"folder.ai", "Error:require(folder.ai) " + fileread + ": a folder has its name\n"},
        {"none.ai", "Error:require(none.ai) " + fileread + ": no such file\n"},
        {"loop.ai", "Error:require(loop.ai) " + fileread + ": a link that loops back on itself\n"},
        {"dangling.ai",
         "Error:require(dangling.ai) " + fileread + ": a link that leads to nothing\n"},
    };
    for (const Case& c : cases) {
        Host h;
        testing::internal::CaptureStdout();
        EXPECT_FALSE(h.host.RunScriptFile(c.name));
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.said) << c.name;
    }
}

TEST(LuaHost, PublishedValuesWithTheDataDelayAndTheWeatherRule) {
    Host h;
    h.host.dataDelay = 3;
    h.host.ResizeDelayBuffers();
    const int expected[] = {0, 0, 0, 100, 101};
    for (int step = 0; step < 5; ++step) {
        h.tool.view.enemy.action = 100 + step;
        h.host.PublishGlobals();
        EXPECT_EQ(h.Global("enemy_act"), std::to_string(expected[step])) << step;
    }
    struct Case {
        int16_t timer;
        const char* weather;
    };
    for (const Case c : {Case{701, "14"}, Case{700, "3"}}) {
        h.tool.view.forecast = 14;
        h.tool.view.weather = 3;
        h.tool.view.weatherTimer = c.timer;
        h.host.PublishGlobals();
        EXPECT_EQ(h.Global("weather"), c.weather) << c.timer;
        EXPECT_EQ(h.Global("weather2"), "14");
    }
}

TEST(LuaHost, ARestartUnwindsTheRunningScriptThroughItsThreads) {
    Host h;
    // Every turn of both threads runs on without a frame step.
    h.Do(
        "function main() while true do yield() end end "
        "function frame_skip() while true do key_reset() yield() end end");
    h.host.RequestRestart(false);
    lua_State* L = h.host.State();
    lua_getglobal(L, "api_main");
    ASSERT_NE(lua_pcall(L, 0, 0, 0), 0);
    EXPECT_TRUE(lua_islightuserdata(L, -1));  // the sentinel, not a message
}

// A game always in its battle, whose frame counter moves on at every read:
// the host's frame steps run without a game process.
class EndlessBattle : public aitool::MemorySource {
public:
    size_t Read(uint32_t address, void* out, size_t n) override {
        uint32_t v = 0;
        switch (address) {
            case 0x006ECE7C: v = 5; break;       // the battle scene
            case 0x006E6244: v = 0x1000; break;  // the battle manager
            case 0x100C: v = 0x2000; break;      // its fighters
            case 0x1010: v = 0x3000; break;
            case 0x006E6238: v = ++frame; break;
            default: break;
        }
        std::memset(out, 0, n);
        std::memcpy(out, &v, std::min(n, sizeof v));
        return n;
    }
    uint32_t frame = 0;
};

// The host over that battle, running the script "script.ai" in a folder of
// its own; the panic path's Enter counted.
struct BattleHost : Host {
    fixtures::TempDir dir{true};
    EndlessBattle game;
    int enters = 0;
    explicit BattleHost(const std::string& script) {
        std::ofstream(dir.File("script.ai")) << script;
        tool.view.SetMemory(&game);
    }
};

size_t HeapInUse() { return mallinfo2().uordblks; }

// A script that cannot load takes the error path at every run; Enter
// restarts it. A hundred restarts later the error stands alone on the Lua
// stack, the host's own stack is as deep as at the tenth, and the heap has
// not grown by the states thrown away.
TEST(LuaHost, AHundredRestartsKeepTheStacksAndTheHeapFlat) {
    BattleHost h("function (\n");
    int& restarts = h.enters;
    const void* depthAt10 = nullptr;
    const void* depthAt100 = nullptr;
    size_t heapAt10 = 0, heapAt100 = 0;
    h.host.enterPressed = [&] {
        const int here = 0;
        ++restarts;
        if (restarts == 10) depthAt10 = &here, heapAt10 = HeapInUse();
        if (restarts == 100) depthAt100 = &here, heapAt100 = HeapInUse();
        return aitool::LuaHost::ConsoleEnter::kPressed;
    };
    h.host.keepGoing = [&] { return restarts < 100; };
    testing::internal::CaptureStdout();
    h.host.Run("script.ai");
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_EQ(restarts, 100);
    size_t pauses = 0;
    for (size_t at = out.find("ENTER"); at != std::string::npos; at = out.find("ENTER", at + 1))
        ++pauses;
    EXPECT_EQ(pauses, 100u);
    EXPECT_EQ(depthAt100, depthAt10);
    EXPECT_LT(heapAt100, heapAt10 + 64 * 1024);
    EXPECT_EQ(h.host.State(), nullptr);
}

// A script that does not load, or whose top level fails, is said in one
// line, the first, with the script's message: no line follows for the call
// of what did not load, nor for the main it then lacks; the pause follows.
TEST(LuaHost, AScriptThatFailsToLoadOrRunIsSaidInOneLine) {
    struct Case {
        const char* script;  // null: no file
        std::string said;
    };
    const Case cases[] = {
        {"key_on(4)\nerror('boom')\n",
         "Error:call(script.ai) run error(実行時エラー): script.ai:2: boom\n"},
        {"function (\n",
         "Error:require(script.ai) syntax error(構文エラーが発生しました): script.ai:1: "
         "'<name>' expected near '('\n"},
        {nullptr,
         "Error:require(script.ai) fileread failed(ファイル読み取りに失敗しました): no such "
         "file\n"},
    };
    for (const Case& c : cases) {
        BattleHost h(c.script ? c.script : "");
        if (!c.script) std::filesystem::remove(h.dir.File("script.ai"));
        h.host.enterPressed = [&] { return ++h.enters, aitool::LuaHost::ConsoleEnter::kNone; };
        h.host.keepGoing = [&] { return h.enters == 0; };
        testing::internal::CaptureStdout();
        h.host.Run("script.ai");
        const std::string out = testing::internal::GetCapturedStdout();
        // After the battle start's side line.
        const std::string said = out.substr(std::min(out.find("Error:"), out.size()));
        EXPECT_EQ(said, c.said + "----------\nENTERで再読み込みします\n") << out;
        EXPECT_FALSE(h.tool.keys.Pressed(4));
    }
}

// A console whose input has ended can never give the Enter the error pause
// waits for: the run ends at the first pause, saying so once, with a status
// that is not 0, rather than restarting the failing script over and over.
TEST(LuaHost, TheConsolesInputEndingEndsTheErrorPauseOnce) {
    BattleHost h("function (\n");
    h.host.enterPressed = [&] { return ++h.enters, aitool::LuaHost::ConsoleEnter::kInputEnded; };
    h.host.keepGoing = [&] { return h.enters < 5; };
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    h.host.Run("script.ai");
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(h.enters, 1);
    ASSERT_NE(out.find("ENTER"), std::string::npos) << out;
    EXPECT_EQ(out.find("ENTER"), out.rfind("ENTER")) << out;
    EXPECT_EQ(err, "dorna_ai: the console's input has ended; no Enter can reload the script\n");
    EXPECT_TRUE(h.host.ExitRequested());
    EXPECT_NE(h.host.ExitCode(), 0);
    EXPECT_EQ(h.host.State(), nullptr);
}

// os.exit from a script's thread unwinds it like a restart and ends the run
// with the code; the program stays to let go of the keys.
TEST(LuaHost, OsExitEndsTheRunWithItsCode) {
    BattleHost h("function main() key_on(4) yield() os.exit(3) end\n");
    h.host.enterPressed = [&] { return ++h.enters, aitool::LuaHost::ConsoleEnter::kNone; };
    h.host.keepGoing = [&] { return h.enters == 0; };
    h.host.Run("script.ai");
    EXPECT_TRUE(h.host.ExitRequested());
    EXPECT_EQ(h.host.ExitCode(), 3);
    EXPECT_EQ(h.enters, 0);               // no error path
    EXPECT_TRUE(h.tool.keys.Pressed(4));  // for the program to release
}

// os.execute gives the script what Lua 5.1's gives, system()'s status. A
// stop while its command runs ends the command and unwinds the script as
// any stop does; after a stop no command starts.
TEST(LuaHost, OsExecuteGivesSystemsStatusAndEndsWithAStop) {
    Host h;
    ASSERT_EQ(h.Do("a = os.execute('exit 3') b = os.execute('kill -9 $$') c = os.execute()"), "");
    EXPECT_EQ(h.Global("a"), std::to_string(std::system("exit 3")));
    EXPECT_EQ(h.Global("b"), std::to_string(std::system("kill -9 $$")));
    EXPECT_EQ(h.Global("c"), std::to_string(std::system(nullptr)));
    std::atomic<bool> stop{false};
    h.host.keepGoing = [&] { return !stop.load(); };
    std::thread asker([&] {
        platform::SleepMs(200);
        stop = true;
    });
    const uint32_t start = platform::GetTickMs();
    EXPECT_EQ(h.Do("os.execute('sleep 30') ran_on = true"), "(not text)");  // the sentinel
    const uint32_t took = platform::GetTickMs() - start;
    asker.join();
    EXPECT_LT(took, 2000u);
    EXPECT_EQ(h.Global("ran_on"), "nil");
    fixtures::TempDir dir;
    const std::string made = dir.File("made");
    EXPECT_EQ(h.Do("os.execute('touch " + made + "')"), "(not text)");
    EXPECT_FALSE(std::filesystem::exists(made));
}

// A restart asked for while the tool searches for its game (a hot key at
// one of the search's turns) ends the search: the frame step gives up at
// once rather than when the game is found.
TEST(LuaHost, ARestartAskedWhileSearchingEndsTheSearch) {
    Host h;  // no game to find
    int turns = 0;
    h.tool.onSearch = [&] {
        if (++turns == 3) h.host.RequestRestart(true);
    };
    h.host.keepGoing = [&] { return turns < 100; };
    EXPECT_FALSE(h.host.FrameStep());
    EXPECT_LT(turns, 10);  // not searching on to the end
}

}  // namespace
