// The sample script that ships beside the tool, without a game: what it
// presses in the frame it sees each kind of battle moment.
#include <gtest/gtest.h>

#include <lua.hpp>
#include <string>

#include "aitool/LuaHost.h"
#include "aitool/Tool.h"
#include "tests/apps/ProgramRun.h"

namespace {

// The script's keys in its first frame ("R" every key let go, "+k" key k
// pressed), its main run up to its first frame's end, with the values of
// the moment as the frame step would publish them.
const char kFirstFrame[] = R"(
keys = ""
local on, reset = key_on, key_reset
key_on = function(k) keys = keys .. "+" .. k .. " " on(k) end
key_reset = function() keys = keys .. "R " reset() end
front, back, d_front, d_back, u_front, u_back, y = %s
enemy_act, dis, obj_dis, is_card_use, my_card = %s
coroutine.resume(coroutine.create(main))
)";

TEST(SampleScript, EachMomentGetsItsMove) {
    struct Case {
        const char* moment;
        const char* sideKeys;  // front, back and the diagonals, y
        const char* values;    // enemy_act, dis, obj_dis, is_card_use, my_card
        const char* keys;
    };
    const char* left = "3, 2, 11, 10, 13, 12, 0";
    const char* right = "2, 3, 10, 11, 12, 13, 0";
    const Case cases[] = {
        {"far off: walk forward", left, "0, 300, 10000, false, -1", "+3 "},
        {"far off on the right side", right, "0, 300, 10000, false, -1", "+2 "},
        {"an attack far off", left, "301, 400, 10000, false, -1", "+3 "},
        {"an attack close by: guard", left, "301, 150, 10000, false, -1", "R +2 "},
        {"an attack close by on the right side", right, "520, 150, 10000, false, -1", "R +3 "},
        {"a shot near: guard", left, "0, 300, 50, false, -1", "R +2 "},
        {"a card paid for: play it", left, "0, 300, 10000, true, 105", "R +9 "},
        {"just out of reach: walk on", left, "0, 110, 10000, false, -1", "+3 "},
        {"close: a light attack", left, "0, 80, 10000, false, -1", "R +4 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moment);
        aitool::AiSettings settings;
        settings.SetDefaults();
        aitool::AiTool tool(settings);
        aitool::LuaHost host(tool);
        host.InitState();
        testing::internal::CaptureStdout();
        ASSERT_TRUE(host.RunScriptFile(programrun::BuildDir() + "/apps/script/sample.ai"));
        char code[1024];
        std::snprintf(code, sizeof code, kFirstFrame, c.sideKeys, c.values);
        lua_State* L = host.State();
        const bool ran = luaL_dostring(L, code) == 0;
        const std::string said = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(ran) << lua_tostring(L, -1);
        lua_getglobal(L, "keys");
        EXPECT_STREQ(lua_tostring(L, -1), c.keys);
        // It says which card it plays, and nothing else.
        EXPECT_EQ(said, std::string(c.keys) == "R +9 " ? "card 105\n" : "") << said;
    }
}

// What the script says over many frames, each frame's values given by a
// function of the frame's number; main runs one frame per resume.
const char kFrames[] = R"(
front, back, d_front, d_back, u_front, u_back, y = 3, 2, 11, 10, 13, 12, 0
enemy_act, dis, obj_dis = 0, 300, 10000
local co = coroutine.create(main)
for frame = 1, 300 do
  is_card_use, my_card = moment(frame)
  assert(coroutine.resume(co))
end
)";

// The card it plays is said when the stock comes to pay for it, not at
// every frame it goes on paying: after a knock-out the stock pays on and on
// and no card comes out.
TEST(SampleScript, ACardIsSaidOnlyWhenTheStockComesToPayForIt) {
    struct Case {
        const char* moments;  // moment(frame): is_card_use, my_card
        const char* said;
    };
    const Case cases[] = {
        {"function moment(f) return true, 100 end", "card 100\n"},
        {"function moment(f) return f < 100 or f > 200, 100 end", "card 100\ncard 100\n"},
        {"function moment(f) return true, f < 150 and 100 or 105 end", "card 100\ncard 105\n"},
        {"function moment(f) return false, 100 end", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moments);
        aitool::AiSettings settings;
        settings.SetDefaults();
        aitool::AiTool tool(settings);
        aitool::LuaHost host(tool);
        host.InitState();
        testing::internal::CaptureStdout();
        ASSERT_TRUE(host.RunScriptFile(programrun::BuildDir() + "/apps/script/sample.ai"));
        lua_State* L = host.State();
        const bool ran = luaL_dostring(L, (std::string(c.moments) + kFrames).c_str()) == 0;
        const std::string said = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(ran) << lua_tostring(L, -1);
        EXPECT_EQ(said, c.said);
    }
}

}  // namespace
