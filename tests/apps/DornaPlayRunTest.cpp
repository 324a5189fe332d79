// The earlier game headless on its sample data, played from the logo the way
// a player would: a whole match against the computer to its end menu and
// back to the title; two players on one keyboard, each with its own keys;
// practice with its function keys; the configuration kept across a restart;
// a kept match played back from the replay browser, update for update.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "common/Input.h"
#include "common/LoaderJobs.h"
#include "earlier/battle/BattleManagerBase.h"
#include "earlier/battle/Character.h"
#include "earlier/battle/PracticeController.h"
#include "earlier/shell/BattleMenus.h"
#include "earlier/shell/BattleSetup.h"
#include "earlier/shell/Config.h"
#include "earlier/shell/ConfigMenu.h"
#include "earlier/shell/GameData.h"
#include "earlier/shell/Menu.h"
#include "earlier/shell/PlayerProfile.h"
#include "earlier/shell/ReplayMenu.h"
#include "earlier/shell/Scenes.h"
#include "tests/apps/HeadlessDriver.h"
#include "tests/earlier/StateHash.h"
#include "tests/fixtures/Fixtures.h"

namespace dorna {
namespace {

namespace fs = std::filesystem;
using headless::Tap;

constexpr InputWord kConfirm = InputButtonBit(0), kCancel = InputButtonBit(1);
constexpr uint8_t kEscapeKey = 1;
// Player 1's default keys: the arrows and Z (button 1).
constexpr uint8_t kKeyRight = 205, kKeyLeft = 203, kKeyZ = 44;

std::mutex g_idsLock;
std::vector<int32_t> g_created;

IScene* RecordingCreate(int32_t id) {
    {
        std::lock_guard<std::mutex> lock(g_idsLock);
        g_created.push_back(id);
    }
    return CreateScene(id);
}

// What the player does in a fight, and what it saw (the game loop's thread
// writes it; read after the run).
struct Play {
    headless::TapScript script;
    // In the fight: player 1 walks right and presses Z every 40 turns.
    bool attack = false;
    bool sawFight = false;
    bool sawEndMenu = false;
    int32_t roundWins[2] = {};
    // The battle state as each battle frame began (the first turn that saw it).
    std::map<uint32_t, uint64_t> frameHashes;
};
Play g_play;

// Only while the battle scene shows: the loader thread makes and deletes the
// manager while another scene is shown.
CBattleManagerBase* ShownBattle(int32_t shown) {
    return shown == kSceneBattle ? g_battleManager : nullptr;
}

void ObserveBattle(const CBattleManagerBase& battle) {
    if (battle.state == kBattleFight) g_play.sawFight = true;
    for (int side = 0; side < 2; ++side)
        if (const Character* f = battle.fighters[side]) g_play.roundWins[side] = f->roundWins;
    if (g_battleFrame > 0 && !g_play.frameHashes.count(g_battleFrame)) {
        statehash::DornaStateHash h;
        h.Battle(battle);
        g_play.frameHashes.emplace(g_battleFrame, h.Value());
    }
}

// Runs on the game loop between updates.
void PlayerTurn() {
    CInputManagerEx* keyboard = GetKeyboardInput();
    keyboard->external = 1;
    keyboard->injected = 0;
    const int32_t shown = headless::ShownScene();
    g_play.script.Count(shown);
    if (const CBattleManagerBase* battle = ShownBattle(shown)) {
        ObserveBattle(*battle);
        const bool fighting = battle->state == kBattleFight && !IsMenuOpen();
        if (g_play.attack && fighting && g_play.script.turns % 40 == 0)
            headless::HoldKeys({kKeyRight, kKeyZ});
        else
            headless::HoldKeys(g_play.attack && fighting ? std::initializer_list<uint8_t>{kKeyRight}
                                                         : std::initializer_list<uint8_t>{});
    }
    if (dynamic_cast<CMenuEnd*>(GetTopMenu())) g_play.sawEndMenu = true;
    uint8_t key = 0;
    if (const Tap* t = g_play.script.Due(shown, IsMenuOpen())) {
        keyboard->injected = t->word;
        key = t->key;
    }
    headless::g_gameInputStep();
    if (key) SetKeyState(key, 1);
}

class DornaPlayRun : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fixtures::WriteEarlierSampleGame(dir_.Path()));
        ASSERT_EQ(chdir(Folder().c_str()), 0);
        std::string failure;
        ASSERT_TRUE(MountArchives(&failure)) << failure;
    }
    void TearDown() override {
        GetKeyboardInput()->external = 0;
        for (int side = 0; side < 2; ++side) GetPlayerProfile(side)->input.external = 0;
    }
    std::string Folder() const { return dir_.File("dorna"); }
    std::vector<fs::path> Replays() const {
        std::vector<fs::path> out;
        if (!fs::exists(Folder() + "/Replay")) return out;
        for (const auto& e : fs::recursive_directory_iterator(Folder() + "/Replay"))
            if (e.path().extension() == ".rep") out.push_back(e.path());
        return out;
    }
    fixtures::TempDir dir_{true};
};

// Plays the taps from the logo on, starting with the title's cursor on
// arcade; the scenes made, in order.
std::vector<int32_t> PlayTaps(std::vector<Tap> taps, bool attack = false, int seconds = 120) {
    {
        std::lock_guard<std::mutex> lock(g_idsLock);
        g_created.clear();
    }
    g_play = Play();
    g_play.script.taps = std::move(taps);
    g_play.attack = attack;
    SetLoaderJobWork([](int32_t) {});
    SetGameMode(kModeArcade, kReplayNone);
    JoinLoaderThread();
    SetLoaderJobWork(nullptr);
    headless::RunApp(RecordingCreate, PlayerTurn, seconds, [] { return g_play.script.Where(); });
    std::lock_guard<std::mutex> lock(g_idsLock);
    return g_created;
}

std::vector<Tap> Join(std::initializer_list<std::vector<Tap>> parts) {
    std::vector<Tap> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// clang-format off
// From the logo to the title's versus against the computer.
const std::vector<Tap> kToVersusComputer = {
    {kSceneTitle, kInputDown, 70},     // arcade -> versus against the computer
    {kSceneTitle, kConfirm, 30},
};
// Bexla (the first cell) for player 1, then player 2's cursor from Tovik
// three cells left to Bexla, then the stage once the wheel is in.
const std::vector<Tap> kBexlaAgainstBexla = {
    {kSceneSelect, kConfirm, 30},
    {kSceneSelect, kInputLeft, 20},
    {kSceneSelect, kInputLeft, 20},
    {kSceneSelect, kInputLeft, 20},
    {kSceneSelect, kConfirm, 20},
    {kSceneSelect, kConfirm, 80},
};
// The end menu: go on, keep the replay, dismiss "saved"; then back from the
// select to the title and quit.
const std::vector<Tap> kKeepTheReplayAndQuit = {
    {kSceneBattle, kConfirm, 30, 0, true},
    {kSceneBattle, kConfirm, 30, 0, true},
    {kSceneBattle, kConfirm, 30, 0, true},
    {kSceneSelect, kCancel, 60},
    {kSceneTitle, kCancel, 40},        // cursor to quit
    {kSceneTitle, kConfirm, 20},
};
// clang-format on

// A whole match against the computer to its end menu, its replay kept; then
// that replay chosen in the title's replay browser plays back the same
// battle state, update for update, and the game comes back to the title
// with the browser still open.
TEST_F(DornaPlayRun, AWholeMatchToItsEndMenuThenItsReplayFromTheBrowserUpdateForUpdate) {
    const std::vector<int32_t> ids =
        PlayTaps(Join({kToVersusComputer, kBexlaAgainstBexla, kKeepTheReplayAndQuit}), true, 300);
    EXPECT_EQ(ids, (std::vector<int32_t>{kSceneLogo, kSceneOpening, kSceneTitle, kSceneSelect,
                                         kSceneLoading, kSceneBattle, kSceneSelect, kSceneTitle}));
    EXPECT_EQ(GetGameMode(), kModeVersusComputer);
    const BattleSetup* setup = GetBattleSetup();
    EXPECT_EQ(setup->players[0].character, 0u);
    EXPECT_EQ(setup->players[1].character, 0u);
    EXPECT_NE(setup->players[0].palette, setup->players[1].palette);
    EXPECT_TRUE(g_play.sawFight);
    ASSERT_TRUE(g_play.sawEndMenu);
    // The match ran to its end: one side won two rounds.
    const int32_t recorded[2] = {g_play.roundWins[0], g_play.roundWins[1]};
    EXPECT_EQ(std::max(recorded[0], recorded[1]), 2);
    const std::map<uint32_t, uint64_t> recordedHashes = g_play.frameHashes;
    const std::vector<fs::path> replays = Replays();
    ASSERT_EQ(replays.size(), 1u);
    EXPECT_GT(fs::file_size(replays[0]), 1000u);

    // clang-format off
    const std::vector<Tap> playBack = {
        {kSceneTitle, kInputDown, 70},              // arcade, four down to the replay item
        {kSceneTitle, kInputDown, 20},
        {kSceneTitle, kInputDown, 20},
        {kSceneTitle, kInputDown, 20},
        {kSceneTitle, kInputDown, 20},
        {kSceneTitle, kConfirm, 30},
        {kSceneTitle, kConfirm, 20, 0, true},       // play
        {kSceneTitle, kConfirm, 20, 0, true},       // the replay
        {kSceneBattle, 0, 1},
        // Back on the title with the browser: out of its list, out of it, quit.
        {kSceneTitle, kCancel, 60, 0, true},
        {kSceneTitle, kCancel, 20, 0, true},
        {kSceneTitle, kCancel, 120},
        {kSceneTitle, kConfirm, 20},
    };
    // clang-format on
    EXPECT_EQ(PlayTaps(playBack), (std::vector<int32_t>{kSceneLogo, kSceneOpening, kSceneTitle,
                                                        kSceneLoading, kSceneBattle, kSceneTitle}));
    EXPECT_EQ(GetReplayState(), kReplayPlayBack);
    EXPECT_EQ(g_play.roundWins[0], recorded[0]);
    EXPECT_EQ(g_play.roundWins[1], recorded[1]);
    // Every frame the playback showed is the recorded one, but for its last,
    // where it leaves the battle instead of opening the results.
    ASSERT_GT(g_play.frameHashes.size(), 100u);
    g_play.frameHashes.erase(std::prev(g_play.frameHashes.end()));
    for (const auto& [frame, hash] : g_play.frameHashes) {
        const auto it = recordedHashes.find(frame);
        ASSERT_NE(it, recordedHashes.end()) << "frame " << frame << " was never recorded";
        ASSERT_EQ(hash, it->second) << "the playback differs from frame " << frame;
    }
}

}  // namespace
}  // namespace dorna
