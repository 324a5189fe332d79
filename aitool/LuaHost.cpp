#include "aitool/LuaHost.h"

#include <unistd.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <lua.hpp>
#include <optional>

#include "aitool/AiSettings.h"
#include "aitool/Tool.h"
#include "platform/File.h"
#include "platform/Process.h"
#include "platform/Threads.h"

namespace aitool {

namespace {

// The restart's sentinel error: its address marks it.
char g_restartSentinel;
// The error of a script that failed to load or run, already said.
char g_saidSentinel;

constexpr uint8_t kF11 = 0x57, kF12 = 0x58;

LuaHost* Host(lua_State* L) {
    return static_cast<LuaHost*>(lua_touserdata(L, lua_upvalueindex(1)));
}

// Raises the sentinel when a restart is waiting; no C++ object may be alive
// in the caller's frame (the error unwinds it with a long jump).
void CheckRestart(lua_State* L, LuaHost* host) {
    if (!host->RestartRequested()) return;
    lua_pushlightuserdata(L, &g_restartSentinel);
    lua_error(L);
}

bool IsSentinel(lua_State* L) {
    return lua_islightuserdata(L, -1) && lua_touserdata(L, -1) == &g_restartSentinel;
}

const char kBadArguments[] = "引数が正しくありません";

// Exactly n arguments, each a number or a numeric string.
void NumberArgs(lua_State* L, int n) {
    bool ok = lua_gettop(L) == n;
    for (int i = 1; ok && i <= n; ++i) ok = lua_isnumber(L, i) != 0;
    if (!ok) luaL_error(L, "%s", kBadArguments);
}

int32_t IntArg(lua_State* L, int i) {
    const lua_Number v = lua_tonumber(L, i);
    if (!(v > -2147483648.0 && v < 2147483648.0)) return 0;
    return static_cast<int32_t>(v);  // toward zero
}

int Side(lua_State* L) { return IntArg(L, 1) == 0 ? 0 : 1; }

void PushNumber(lua_State* L, const char* name, lua_Number v) {
    lua_pushnumber(L, v);
    lua_setglobal(L, name);
}

int32_t GlobalInt(lua_State* L, const char* name) {
    lua_getglobal(L, name);
    const lua_Number v = lua_isnumber(L, -1) ? lua_tonumber(L, -1) : 0;
    lua_pop(L, 1);
    if (!(v > -2147483648.0 && v < 2147483648.0)) return 0;
    return static_cast<int32_t>(v);
}

// A failure in one line: the kind of failure and, when Lua gave one, its
// message (the script's file and line with its own words).
void Report(const char* what, const std::string& name, int code, bool load, const char* message) {
    std::printf("Error:%s(%s) ", what, name.c_str());
    if (load && code == LUA_ERRFILE)
        std::printf("fileread failed(ファイル読み取りに失敗しました)");
    else if (load && code == LUA_ERRSYNTAX)
        std::printf("syntax error(構文エラーが発生しました)");
    else if (!load && code == LUA_ERRRUN)
        std::printf("run error(実行時エラー)");
    else if (!load && code == LUA_ERRERR)
        std::printf("errorhandler error(エラーハンドラ実行中にエラーしました)");
    else if (code == LUA_ERRMEM)
        std::printf("memory malloc failed(メモリー割り当てに失敗しました)");
    else
        std::printf("unknown error %d(想定外のエラーに遭遇しました)", code);
    if (message) std::printf(": %s", message);
    std::printf("\n");
}

// A loaded chunk (or the load's error message) on the stack, called
// protected; a restart's sentinel passes on to the caller's caller. A
// failure is said in one line, the first: a chunk that did not load is not
// called, as calling its message would only fail again.
bool CallLoaded(lua_State* L, const std::string& name, int loadCode) {
    if (loadCode != 0) {
        Report("require", name, loadCode, true, lua_tostring(L, -1));
        lua_pop(L, 1);
        return false;
    }
    const int code = lua_pcall(L, 0, 0, 0);
    if (code == 0) return true;
    // A restart's sentinel: the flag stays set and the caller raises it anew
    // once its own frame is clear.
    if (!IsSentinel(L)) Report("call", name, code, false, lua_tostring(L, -1));
    lua_pop(L, 1);
    return false;
}

// Windows virtual-key codes a script may ask about, as DirectInput key codes.
uint8_t KeyCodeOfVirtualKey(int32_t vk) {
    static const char kLetters[] =
        "\x1E\x30\x2E\x20\x12\x21\x22\x23\x17\x24\x25\x26\x32"
        "\x31\x18\x19\x10\x13\x1F\x14\x16\x2F\x11\x2D\x15\x2C";
    if (vk >= 'A' && vk <= 'Z') return static_cast<uint8_t>(kLetters[vk - 'A']);
    if (vk >= '1' && vk <= '9') return static_cast<uint8_t>(0x02 + (vk - '1'));
    if (vk == '0') return 0x0B;
    if (vk >= 0x70 && vk <= 0x79) return static_cast<uint8_t>(0x3B + (vk - 0x70));  // F1..F10
    switch (vk) {
        case 0x7A: return 0x57;  // F11
        case 0x7B: return 0x58;  // F12
        case 0x0D: return 0x1C;  // Enter
        case 0x1B: return 0x01;  // Escape
        case 0x20: return 0x39;  // space
        case 0x10: return 0x2A;  // shift
        case 0x11: return 0x1D;  // control
        case 0x25: return 0xCB;
        case 0x26: return 0xC8;
        case 0x27: return 0xCD;
        case 0x28: return 0xD0;
        default: return 0;
    }
}

// The host functions. Each checks its arguments before anything else.
int L_yield(lua_State* L) {
    if (lua_gettop(L) != 0) luaL_error(L, "%s", "関数yield：引数の数が正しくありません");
    LuaHost* h = Host(L);
    h->FrameStep();
    CheckRestart(L, h);
    return 0;
}

int L_key_reset(lua_State* L) {
    if (lua_gettop(L) != 0) luaL_error(L, "%s", "引数の数が正しくありません");
    LuaHost* h = Host(L);
    CheckRestart(L, h);
    h->Tool().keys.ReleaseAll();
    return 0;
}

int L_key_off(lua_State* L) {
    NumberArgs(L, 1);
    Host(L)->Tool().keys.Release(IntArg(L, 1));
    return 0;
}

int L_key_on(lua_State* L) {
    NumberArgs(L, 1);
    Host(L)->Tool().keys.Press(IntArg(L, 1));
    return 0;
}

int L_require(lua_State* L) {
    if (lua_gettop(L) != 1 || !(lua_isstring(L, 1))) luaL_error(L, "%s", kBadArguments);
    LuaHost* h = Host(L);
    {
        const std::string name = lua_tostring(L, 1);
        h->RunScriptFile(name);
    }
    CheckRestart(L, h);
    return 0;
}

int L_get_skill_lv(lua_State* L) {
    NumberArgs(L, 2);
    const int32_t v = Host(L)->Tool().view.ReadSkillLevel(Side(L), IntArg(L, 2));
    lua_pushnumber(L, static_cast<int8_t>(v));
    return 1;
}

// A reader of one side's value by a number: (side, n) -> 1 result.
template <int32_t (GameView::*Read)(int, int32_t)>
int L_read(lua_State* L) {
    NumberArgs(L, 2);
    lua_pushnumber(L, (Host(L)->Tool().view.*Read)(Side(L), IntArg(L, 2)));
    return 1;
}

// A delay setter: the host's value and the script's global of that name.
template <int32_t LuaHost::*Delay>
int L_set_delay(lua_State* L, const char* global) {
    NumberArgs(L, 1);
    LuaHost* h = Host(L);
    h->*Delay = IntArg(L, 1);
    PushNumber(L, global, h->*Delay);
    return 0;
}
int L_set_key_delay(lua_State* L) { return L_set_delay<&LuaHost::keyDelay>(L, "key_delay"); }
int L_set_data_delay(lua_State* L) { return L_set_delay<&LuaHost::dataDelay>(L, "data_delay"); }
int L_set_weather_delay(lua_State* L) {
    return L_set_delay<&LuaHost::weatherDelay>(L, "weather_delay");
}

int L_get_obj_data(lua_State* L) {
    NumberArgs(L, 2);
    const ObjectInfo* o = Host(L)->Tool().view.ObjectAt(Side(L), IntArg(L, 2));
    if (!o) return 0;
    lua_pushnumber(L, o->action);
    lua_pushnumber(L, o->x);
    lua_pushnumber(L, o->y);
    lua_pushnumber(L, o->health);
    return 4;
}

int L_get_opt_xy(lua_State* L) {
    NumberArgs(L, 2);
    const ObjectInfo* o = Host(L)->Tool().view.OptionObjectAt(Side(L), IntArg(L, 2));
    if (!o) return 0;
    lua_pushnumber(L, o->x);
    lua_pushnumber(L, o->y);
    return 2;
}

int L_get_deck_list(lua_State* L) {
    AiTool* t = &Host(L)->Tool();
    int32_t ids[256];
    int n = 0;
    {
        const std::string& path = t->gamePath;
        const size_t slash = path.rfind('/');
        const std::vector<int32_t> deck =
            t->view.ReadDeckList(slash == std::string::npos ? "." : path.substr(0, slash));
        for (int32_t id : deck) {
            if (id == -1 || n == 255) break;
            ids[n++] = id;
        }
    }
    luaL_checkstack(L, n, "deck");
    for (int i = 0; i < n; ++i) lua_pushnumber(L, ids[i]);
    return n;
}

int L_get_key_stat(lua_State* L) {
    NumberArgs(L, 1);
    lua_pushnumber(L, Host(L)->Tool().keys.Pressed(IntArg(L, 1)) ? 1 : 0);
    return 1;
}

int L_get_key_map(lua_State* L) {
    if (lua_gettop(L) != 0) luaL_error(L, "%s", kBadArguments);
    AiTool* t = &Host(L)->Tool();
    for (int32_t id = 0; id < 10; ++id) lua_pushnumber(L, t->keys.Pressed(id) ? 1 : 0);
    return 10;
}

int L_get_real_key_stat(lua_State* L) {
    NumberArgs(L, 1);
    const uint8_t code = KeyCodeOfVirtualKey(IntArg(L, 1));
    const bool held = code != 0 && Host(L)->Tool().desktop.KeyHeld(code);
    lua_pushnumber(L, held ? -32768 : 0);
    return 1;
}

int L_getfunc(lua_State* L) {
    if (lua_gettop(L) != 1 || !(lua_isstring(L, 1) || lua_isfunction(L, 1)))
        luaL_error(L, "%s", kBadArguments);
    if (lua_isfunction(L, 1)) return 1;
    lua_getglobal(L, lua_tostring(L, 1));
    return 1;
}

// os.exit in place of the library's, which would end the program at once
// with the script's keys still held in the game.
int L_exit(lua_State* L) {
    const int code = luaL_optint(L, 1, 0);
    LuaHost* h = Host(L);
    h->RequestExit(code);
    CheckRestart(L, h);
    return 0;
}

// os.execute with Lua 5.1's results (system()'s status), its command in a
// process group of its own: a stop while it runs ends the command, and the
// script then unwinds as at any stop. The library's system() would hold the
// stop back until the command ended, and leave the command running after.
int L_execute(lua_State* L) {
    const char* command = luaL_optstring(L, 1, nullptr);
    LuaHost* h = Host(L);
    if (!h->keepGoing()) h->RequestRestart(false);
    CheckRestart(L, h);  // no command starts after a stop
    int status;
    {
        const std::function<bool()> stopped = [h] { return !h->keepGoing(); };
        status = platform::RunShellCommand(command, stopped);
    }
    if (!h->keepGoing()) h->RequestRestart(false);
    CheckRestart(L, h);
    lua_pushinteger(L, status);
    return 1;
}

struct Function {
    const char* name;
    lua_CFunction f;
};
const Function kFunctions[] = {
    {"_yield", L_yield},
    {"key_reset", L_key_reset},
    {"key_off", L_key_off},
    {"key_on", L_key_on},
    {"require", L_require},
    {"get_skill_lv", L_get_skill_lv},
    {"get_card_id", L_read<&GameView::ReadCardId>},
    {"get_card_cost", L_read<&GameView::ReadCardCost>},
    {"get_card_cost2", L_read<&GameView::ReadCardCostWeather>},
    {"set_key_delay", L_set_key_delay},
    {"set_data_delay", L_set_data_delay},
    {"get_obj_data", L_get_obj_data},
    {"set_weather_delay", L_set_weather_delay},
    {"get_opt_xy", L_get_opt_xy},
    {"get_deck_list", L_get_deck_list},
    {"get_key_stat", L_get_key_stat},
    {"get_key_map", L_get_key_map},
    {"get_real_key_stat", L_get_real_key_stat},
    {"get_special_data", L_read<&GameView::ReadSpecialData>},
    {"getfunc", L_getfunc},
};

int OnPanic(lua_State* L) {
    // Only unprotected calls reach here, and the host makes none.
    std::fprintf(stderr, "PANIC: %s\n", lua_tostring(L, -1) ? lua_tostring(L, -1) : "?");
    return 0;
}

// Every loop in Lua code passes a line event (a jump back is one), so the
// line hook also keeps a script that never yields under the tool's control.
void OnLine(lua_State* L, lua_Debug* ar) {
    lua_pushlightuserdata(L, &g_restartSentinel);
    lua_rawget(L, LUA_REGISTRYINDEX);
    LuaHost* h = static_cast<LuaHost*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    if (!h) return;
    h->currentLine = ar->currentline;
    h->WatchRunningScript();
    CheckRestart(L, h);
}

// The framework's own api_main, to tell a script that replaced it.
const char kFrameworkMain[] = "aitool.api_main";
// A script is Lua source of a few hundred kilobytes at most.
constexpr size_t kScriptFileLimit = 4 * 1024 * 1024;

}  // namespace

LuaHost::LuaHost(AiTool& tool) : tool_(tool) {
    tool_.onSearch = [this] { CheckHotKeys(); };
}

LuaHost::~LuaHost() {
    tool_.onSearch = nullptr;
    CloseState();
}

void LuaHost::CloseState() {
    if (L_) lua_close(L_);
    L_ = nullptr;
}

void LuaHost::SetDelayGlobal(const char* name, int32_t value) { PushNumber(L_, name, value); }

void LuaHost::InitState() {
    CloseState();
    restart_ = false;
    L_ = luaL_newstate();
    const lua_CFunction libraries[] = {luaopen_base, luaopen_string, luaopen_table,
                                       luaopen_math, luaopen_debug,  luaopen_os};
    for (lua_CFunction open : libraries) {
        lua_pushcfunction(L_, open);
        lua_call(L_, 0, 0);
    }
    lua_getglobal(L_, "os");
    lua_pushlightuserdata(L_, this);
    lua_pushcclosure(L_, L_exit, 1);
    lua_setfield(L_, -2, "exit");
    lua_pushlightuserdata(L_, this);
    lua_pushcclosure(L_, L_execute, 1);
    lua_setfield(L_, -2, "execute");
    lua_pop(L_, 1);
    lua_atpanic(L_, OnPanic);
    lua_pushlightuserdata(L_, &g_restartSentinel);
    lua_pushlightuserdata(L_, this);
    lua_rawset(L_, LUA_REGISTRYINDEX);
    lua_sethook(L_, OnLine, LUA_MASKLINE, 0);
    weatherDelay = 300;
    keyDelay = 0;
    dataDelay = 0;
    SetDelayGlobal("weather_delay", weatherDelay);
    SetDelayGlobal("key_delay", keyDelay);
    SetDelayGlobal("data_delay", dataDelay);
    for (const Function& f : kFunctions) {
        lua_pushlightuserdata(L_, this);
        lua_pushcclosure(L_, f.f, 1);
        lua_setglobal(L_, f.name);
    }
    const int code = luaL_loadbuffer(L_, kBuiltinScript, std::strlen(kBuiltinScript), "Resource");
    CallLoaded(L_, "Resource", code);
    lua_getglobal(L_, "api_main");
    lua_setfield(L_, LUA_REGISTRYINDEX, kFrameworkMain);
}

std::string LuaHost::ExpandName(const std::string& name) const {
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] != '%') {
            out += name[i];
            continue;
        }
        const std::string code = name.substr(i + 1, 2);
        const int32_t ids[2] = {tool_.view.me.characterId, tool_.view.enemy.characterId};
        if (code == "c1" || code == "c2")
            out += AsciiNameOf(ids[code[1] - '1']);
        else if (code == "C1" || code == "C2")
            out += DisplayNameOf(ids[code[1] - '1']);
        i += 2;
    }
    return out;
}

bool LuaHost::RunScriptFile(const std::string& name) {
    if (name == "auto")
        return RunScriptFile(std::string("script/") + AsciiNameOf(tool_.view.me.characterId) +
                             ".ai");
    char previous[4096];
    const bool havePrevious = getcwd(previous, sizeof previous) != nullptr;
    const std::string expanded = ExpandName(name);
    std::string file = expanded;
    const size_t slash = file.find_last_of("/\\");
    if (slash != std::string::npos && slash != 0) {
        const std::string folder = file.substr(0, slash);
        file = file.substr(slash + 1);
        if (chdir(folder.c_str()) != 0) std::perror(folder.c_str());
    }
    // Opened as the tool's other files are: a regular file of a bounded
    // size, never a FIFO or device that would keep the tool waiting. Its
    // messages name it as it was given.
    std::string text, cause;
    int code = LUA_ERRFILE;
    switch (platform::ReadRegularFile(file, kScriptFileLimit, text, &cause)) {
        case platform::RegularFileRead::kMissing:
            lua_pushstring(L_, NoFileCause(file).c_str());
            break;
        case platform::RegularFileRead::kUnreadable: lua_pushstring(L_, cause.c_str()); break;
        case platform::RegularFileRead::kOk:
            // A first line "#..." (a program's own line) is passed over, its
            // line counted.
            if (!text.empty() && text[0] == '#') text.erase(0, text.find('\n'));
            code = luaL_loadbuffer(L_, text.data(), text.size(), ("@" + expanded).c_str());
            break;
    }
    const bool ok = CallLoaded(L_, name, code);
    if (havePrevious && chdir(previous) != 0) std::perror(previous);
    return ok;
}

void LuaHost::RequestRestart(bool withDialog) {
    restart_ = true;
    withDialog_ = withDialog_ || withDialog;
}

void LuaHost::RequestExit(int code) {
    exit_ = true;
    exitCode_ = code;
    restart_ = true;
}

void LuaHost::WatchRunningScript() {
    // A few hundred line events take well under a millisecond.
    if (++linesUnwatched_ < 256) return;
    linesUnwatched_ = 0;
    if (!keepGoing())
        restart_ = true;
    else if (platform::GetTickMs() - lastHotKeyCheckMs_ >= 50)
        CheckHotKeys();
}

void LuaHost::CheckHotKeys() {
    lastHotKeyCheckMs_ = platform::GetTickMs();
    platform::Desktop& d = tool_.desktop;
    for (uint8_t key : {kF12, kF11}) {
        if (!d.KeyHeld(key)) continue;
        while (d.KeyHeld(key) && keepGoing()) platform::SleepMs(100);
        std::printf("reload script\n");
        RequestRestart(key == kF11);
        return;
    }
}

bool LuaHost::FrameStep() {
    if (L_) {
        keyDelay = GlobalInt(L_, "key_delay");
        dataDelay = GlobalInt(L_, "data_delay");
        weatherDelay = GlobalInt(L_, "weather_delay");
    }
    tool_.keys.SetDelay(keyDelay);
    // A restart asked for meanwhile (a hot key) also ends a search for the
    // game.
    const auto poll = [&] { return tool_.Poll([&] { return keepGoing() && !restart_; }); };
    while (tool_.window != 0 && tool_.desktop.Open() && !tool_.desktop.HasFocus(tool_.window) &&
           keepGoing() && !restart_) {
        CheckHotKeys();
        platform::SleepMs(50);
        // A game that has gone never comes to the front: the poll says so
        // and attaches to the next one.
        if (!tool_.GameRunning()) poll();
    }
    while (tool_.view.battleFrame == lastFrame_ && keepGoing() && !restart_) {
        platform::SleepMs(1);
        // The time is taken before the poll: a tool kept from running past
        // the third of a second (a loaded machine) whose poll then finds a
        // new frame has not seen the game stall.
        const uint32_t waited = platform::GetTickMs() - lastStepMs_;
        poll();
        if (tool_.view.battleFrame == lastFrame_ && waited > 320) {
            tool_.keys.ReleaseAll();
            tool_.keys.Flush();
            break;
        }
    }
    tool_.keys.SendDue();
    tool_.keys.SetTick(tool_.keys.Tick() + 1);
    lastFrame_ = tool_.view.battleFrame;
    ResizeDelayBuffers();
    while (tool_.scene != 5 && keepGoing() && !restart_) {
        CheckHotKeys();
        platform::SleepMs(50);
        poll();
    }
    const uint32_t now = platform::GetTickMs();
    if (stepped_) {
        const uint32_t left = static_cast<uint32_t>(lastStepMs_ + 15 - now);
        platform::SleepMs(std::min<uint32_t>(15, left));
    } else {
        const uint32_t noted = tool_.view.battleFrame;
        while (tool_.view.battleFrame == noted && keepGoing() && !restart_) poll();
        stepped_ = true;
    }
    lastStepMs_ = platform::GetTickMs();
    CheckHotKeys();
    poll();
    if (L_) PublishGlobals();
    // Asked to end: the script unwinds as for a restart, and none follows.
    if (!keepGoing()) restart_ = true;
    return !restart_;
}

void LuaHost::ResizeDelayBuffers() {
    const size_t length = dataDelay > 0 ? static_cast<size_t>(dataDelay) : 0;
    if (length == delayedActs_.size()) return;
    delayedActs_.assign(length, 0);
    delayedTicks_.assign(length, 0);
}

void LuaHost::PublishGlobals() {
    GameView& v = tool_.view;
    const SideState& m = v.me;
    const SideState& e = v.enemy;
    lua_State* L = L_;
    PushNumber(L, "front", v.front);
    PushNumber(L, "back", v.back);
    PushNumber(L, "d_front", v.downFront);
    PushNumber(L, "d_back", v.downBack);
    PushNumber(L, "u_front", v.upFront);
    PushNumber(L, "u_back", v.upBack);
    PushNumber(L, "dis", v.disX);
    PushNumber(L, "dis_x", v.disX);
    PushNumber(L, "dis_y", v.disY);
    PushNumber(L, "dis2", v.dis2);
    PushNumber(L, "my_char", m.characterId);
    PushNumber(L, "enemy_char", e.characterId);
    PushNumber(L, "my_hp", m.health);
    PushNumber(L, "enemy_hp", e.health);
    PushNumber(L, "my_rei", m.spirit);
    PushNumber(L, "enemy_rei", e.spirit);
    PushNumber(L, "my_rmax", m.spiritMax);
    PushNumber(L, "enemy_rmax", e.spiritMax);
    PushNumber(L, "my_spell", m.cardStock);
    PushNumber(L, "enemy_spell", e.cardStock);
    PushNumber(L, "my_combo", m.comboHits);
    PushNumber(L, "enemy_combo", e.comboHits);
    PushNumber(L, "my_dam", m.comboDamage);
    PushNumber(L, "enemy_dam", e.comboDamage);
    PushNumber(L, "my_limit", m.limit);
    PushNumber(L, "enemy_limit", e.limit);
    PushNumber(L, "my_rate", m.comboRate);
    PushNumber(L, "enemy_rate", e.comboRate);
    PushNumber(L, "my_card", m.firstCard);
    PushNumber(L, "enemy_card", e.firstCard);
    PushNumber(L, "my_air", m.air);
    PushNumber(L, "enemy_air", e.air);
    PushNumber(L, "x", m.x);
    PushNumber(L, "ex", e.x);
    PushNumber(L, "y", m.y);
    PushNumber(L, "ey", e.y);
    PushNumber(L, "obj_dis", v.objDis);
    PushNumber(L, "obj_dis2", v.objDis2);
    PushNumber(L, "my_obj_n", static_cast<lua_Number>(v.objects[0].size()));
    PushNumber(L, "enemy_obj_n", static_cast<lua_Number>(v.objects[1].size()));
    PushNumber(L, "battle_time", v.battleFrame);
    PushNumber(L, "my_dir", m.facing);
    PushNumber(L, "enemy_dir", e.facing);
    lua_pushboolean(L, v.isDirFront);
    lua_setglobal(L, "is_dir_front");
    PushNumber(L, "my_hitstop", m.hitStop);
    PushNumber(L, "enemy_hitstop", e.hitStop);
    PushNumber(L, "weather2", v.forecast);
    // The random weather shows as coming once the timer nears its change.
    if (v.forecast == 14 && v.weather != 16 &&
        static_cast<int32_t>(v.weatherTimer) > 1000 - weatherDelay)
        v.weather = v.forecast;
    PushNumber(L, "weather", v.weather);
    PushNumber(L, "weather_time", v.weatherTimer);
    lua_pushboolean(L, v.CanUseFirstCard());
    lua_setglobal(L, "is_card_use");
    PushNumber(L, "my_frame", m.ticks);
    PushNumber(L, "my_act", m.action);
    int32_t act = e.action, ticks = e.ticks;
    if (!delayedActs_.empty()) {
        act = delayedActs_.front();
        ticks = delayedTicks_.front();
        delayedActs_.erase(delayedActs_.begin());
        delayedTicks_.erase(delayedTicks_.begin());
        delayedActs_.push_back(static_cast<int16_t>(e.action));
        delayedTicks_.push_back(e.ticks);
    }
    PushNumber(L, "enemy_act", act);
    PushNumber(L, "enemy_frame", ticks);
}

void LuaHost::EndForInput(const char* what) {
    std::fprintf(stderr, "dorna_ai: the console's input has ended; %s\n", what);
    exit_ = true;
    exitCode_ = kInputEndedStatus;
}

bool LuaHost::Panic() {
    // No key stays held while the script waits.
    tool_.keys.ReleaseAll();
    tool_.keys.Flush();
    const int top = lua_gettop(L_);
    for (int i = 1; i <= top; ++i) {
        if (lua_touserdata(L_, i) == &g_saidSentinel) continue;
        const char* text = lua_tostring(L_, i);
        std::printf("PANIC: %s(line:%d)\n", text ? text : luaL_typename(L_, i),
                    static_cast<int>(currentLine));
    }
    std::printf("----------\nENTERで再読み込みします\n");
    std::fflush(stdout);
    while (keepGoing() && !restart_) {
        const ConsoleEnter enter = enterPressed ? enterPressed() : ConsoleEnter::kNone;
        if (enter == ConsoleEnter::kPressed) return true;
        if (enter == ConsoleEnter::kInputEnded) {
            // Taken for Enter it would restart the failing script without
            // end: the run ends once, saying why.
            EndForInput("no Enter can reload the script");
            return false;
        }
        CheckHotKeys();
        platform::SleepMs(50);
    }
    return keepGoing();
}

void LuaHost::Run(const std::string& name) {
    scriptPath = name;
    while (keepGoing() && !exit_) {
        InitState();
        currentLine = -1;
        if (withDialog_ || scriptPath.empty() || scriptPath == "dialog") {
            withDialog_ = false;
            const std::optional<std::string> chosen = chooseScript ? chooseScript() : "";
            if (!chosen) {
                EndForInput("no script can be chosen");
                break;
            }
            scriptPath = *chosen;
            if (scriptPath.empty()) break;  // cancelled
        }
        // The script's top level already sees the battle.
        if (FrameStep()) {
            lua_pushcfunction(L_, [](lua_State* L) -> int {
                LuaHost* h = static_cast<LuaHost*>(lua_touserdata(L, 1));
                bool ran;
                {
                    const std::string path = h->scriptPath;
                    ran = h->RunScriptFile(path);
                }
                CheckRestart(L, h);
                // Its failure has been said: the pause follows without more.
                if (!ran) {
                    lua_pushlightuserdata(L, &g_saidSentinel);
                    lua_error(L);
                }
                // Without main the framework's api_main fails inside the
                // framework: the error names the script instead.
                lua_getglobal(L, "main");
                lua_getglobal(L, "api_main");
                lua_getfield(L, LUA_REGISTRYINDEX, kFrameworkMain);
                if (!lua_isfunction(L, -3) && lua_rawequal(L, -1, -2))
                    luaL_error(L, "%s: no function main", h->scriptPath.c_str());
                lua_pop(L, 1);
                lua_call(L, 0, 0);
                return 0;
            });
            lua_pushlightuserdata(L_, this);
            const int code = lua_pcall(L_, 1, 0, 0);
            if (exit_) break;
            // Not a restart's sentinel: the error path, then a restart.
            if (code != 0 && !IsSentinel(L_) && !Panic()) break;
        }
        // The next script starts with no key of this one held.
        tool_.keys.ReleaseAll();
        tool_.keys.Flush();
        // Back in the game's window for the new script.
        tool_.desktop.FocusWindow(tool_.window);
    }
    CloseState();
}

}  // namespace aitool
