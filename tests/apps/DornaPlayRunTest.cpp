// The earlier game headless on its sample data, played from the logo the way
// a player would: a whole match against the computer to its end menu and
// back to the title; two players on one keyboard, each with its own keys;
// practice with its function keys; the configuration kept across a restart;
// a kept match played back from the replay browser, update for update.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "common/Input.h"
#include "earlier/battle/BattleManager.h"
#include "earlier/battle/BattleManagerBase.h"
#include "earlier/battle/Character.h"
#include "earlier/battle/CharacterManager.h"
#include "earlier/battle/PracticeController.h"
#include "earlier/battle/StateHash.h"
#include "earlier/scenario/WinQuote.h"
#include "earlier/shell/BattleMenus.h"
#include "earlier/shell/BattleSetup.h"
#include "earlier/shell/Config.h"
#include "earlier/shell/ConfigMenu.h"
#include "earlier/shell/GameData.h"
#include "earlier/shell/Menu.h"
#include "earlier/shell/PlayerProfile.h"
#include "earlier/shell/ReplayMenu.h"
#include "earlier/shell/Scenes.h"
#include "tests/apps/DornaHeadless.h"
#include "tests/apps/HeadlessDriver.h"
#include "tests/fixtures/Fixtures.h"

namespace dorna {
namespace {

namespace fs = std::filesystem;
using headless::Tap;

constexpr InputWord kConfirm = InputButtonBit(0), kCancel = InputButtonBit(1);
constexpr uint8_t kEscapeKey = 1;
// Player 1's default keys: the arrows and Z (button 1); player 2's left on
// the same keyboard: F.
constexpr uint8_t kKeyRight = 205, kKeyZ = 44, kKey2Left = 33;

std::mutex g_idsLock;
std::vector<int32_t> g_created;

IScene* RecordingCreate(int32_t id) {
    {
        std::lock_guard<std::mutex> lock(g_idsLock);
        g_created.push_back(id);
    }
    return CreateScene(id);
}

// What the player does in the fight, and what it saw (the game loop's
// thread writes it; read after the run).
struct Play {
    headless::TapScript script;
    // Each turn of the fight while no menu is open, with the fight's turns
    // counted from 1; it holds the keys of that turn.
    void (*fight)(const CBattleManagerBase& battle, int turn) = nullptr;
    int fightTurns = 0;
    // The taps in the battle wait until the fight above is done.
    bool fightDone = true;
    uint8_t pressAfter = 0;  // a key pressed alone this turn, set by the fight
    bool sawFight = false;
    bool sawEndMenu = false;
    // The pages the win quote showed, in order, and the turns it lasted.
    std::vector<std::string> quoteTexts;
    int resultTurns = 0;
    int32_t roundWins[2] = {};
    int32_t fighterIds[2] = {-1, -1};
    int32_t palettes[2] = {-1, -1};
    // The battle state as each battle frame began (the first turn that saw it).
    std::map<uint32_t, uint64_t> frameHashes;
    // The fighters' x and hand sizes at the fight's steps, and the practice
    // controller's refill flag at its end.
    std::vector<std::pair<float, float>> x;
    std::vector<std::pair<size_t, size_t>> hands;
    int32_t refill = -1;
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
        if (const Character* f = battle.fighters[side]) {
            g_play.roundWins[side] = f->roundWins;
            g_play.fighterIds[side] = f->characterId;
            g_play.palettes[side] = f->palette;
        }
    if (g_battleFrame > 0 && !g_play.frameHashes.count(g_battleFrame)) {
        statehash::DornaStateHash h;
        h.Battle(battle);
        g_play.frameHashes.emplace(g_battleFrame, h.Value());
    }
}

// Player 1 walks at the opponent and presses Z every 40 turns.
void Attack(const CBattleManagerBase&, int turn) {
    if (turn % 40 == 0)
        headless::HoldKeys({kKeyRight, kKeyZ});
    else
        headless::HoldKeys({kKeyRight});
}

void NoteX(const CBattleManagerBase& battle) {
    g_play.x.push_back({battle.fighters[0]->x, battle.fighters[1]->x});
}
void NoteHands(const CBattleManagerBase& battle) {
    g_play.hands.push_back({battle.fighters[0]->hand.size(), battle.fighters[1]->hand.size()});
}

// On one keyboard: player 1 walks right on the arrow, then player 2 left on
// F; then F1 in a versus match.
void BothWalk(const CBattleManagerBase& battle, int turn) {
    headless::HoldKeys({});
    if (turn > 10 && turn <= 40) headless::HoldKeys({kKeyRight});
    if (turn > 50 && turn <= 80) headless::HoldKeys({kKey2Left});
    if (turn == 10 || turn == 50 || turn == 90) NoteX(battle);
    if (turn == 90) g_play.pressAfter = kKeyF1;
    if (turn == 95) {
        g_play.refill = g_practiceController->refill;
        g_play.fightDone = true;
    }
}

// Practice: F3 discards the hands, F2 draws, F1 (a versus key) does nothing.
void FunctionKeys(const CBattleManagerBase& battle, int turn) {
    headless::HoldKeys({});
    if (turn == 10 || turn == 20 || turn == 30) NoteHands(battle);
    if (turn == 10) g_play.pressAfter = kKeyF3;
    if (turn == 20) g_play.pressAfter = kKeyF2;
    if (turn == 30) g_play.pressAfter = kKeyF1;
    if (turn == 35) {
        g_play.refill = g_practiceController->refill;
        g_play.fightDone = true;
    }
}

// Runs on the game loop between updates.
void PlayerTurn() {
    CInputManagerEx* keyboard = GetKeyboardInput();
    keyboard->external = 1;
    keyboard->injected = 0;
    const int32_t shown = headless::ShownScene();
    g_play.script.Count(shown);
    g_play.pressAfter = 0;
    const CBattleManagerBase* battle = ShownBattle(shown);
    if (battle) {
        ObserveBattle(*battle);
        headless::HoldKeys({});
        if (g_play.fight && battle->state == kBattleFight && !IsMenuOpen())
            g_play.fight(*battle, ++g_play.fightTurns);
    }
    // The win quote after a match waits for button 1: pressed every 20 turns
    // of the quote's own (a count of the whole run's turns could press on
    // the quote's first turn).
    const auto* versus = dynamic_cast<const CBattleManager*>(battle);
    if (versus && versus->state == kBattleResult && !IsMenuOpen()) {
        ++g_play.resultTurns;
        if (const auto* quote = dynamic_cast<const WinQuoteScenario*>(versus->winQuote.get())) {
            const std::string& text = quote->data.ShownText();
            if (!text.empty() && (g_play.quoteTexts.empty() || g_play.quoteTexts.back() != text))
                g_play.quoteTexts.push_back(text);
        }
        if (g_play.resultTurns % 20 == 0) keyboard->injected = kConfirm;
    }
    if (dynamic_cast<CMenuEnd*>(GetTopMenu())) g_play.sawEndMenu = true;
    uint8_t key = g_play.pressAfter;
    if (const Tap* t = g_play.script.Due(shown, IsMenuOpen(), !battle || g_play.fightDone)) {
        keyboard->injected = t->word;
        if (t->key) key = t->key;
    }
    headless::g_gameInputStep();
    if (key) SetKeyState(key, 1);
}

class DornaPlayRun : public ::testing::Test {
protected:
    void SetUp() override { dornaheadless::EnterSampleGame(dir_); }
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

// A fight for the player, and whether the taps in the battle wait for it.
struct Fight {
    void (*step)(const CBattleManagerBase& battle, int turn);
    bool holdsTaps;
};
const Fight kAttack = {Attack, false}, kBothWalk = {BothWalk, true},
            kFunctionKeys = {FunctionKeys, true};

// Plays the taps from the logo on, starting with the title's cursor on
// arcade; the scenes made, in order.
std::vector<int32_t> PlayTaps(std::vector<Tap> taps, Fight fight = {nullptr, false},
                              int seconds = 120) {
    {
        std::lock_guard<std::mutex> lock(g_idsLock);
        g_created.clear();
    }
    g_play = Play();
    g_play.script.taps = std::move(taps);
    g_play.fight = fight.step;
    g_play.fightDone = !fight.holdsTaps;
    dornaheadless::Run(RecordingCreate, PlayerTurn, seconds, [] { return g_play.script.Where(); });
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
    const std::vector<int32_t> ids = PlayTaps(
        Join({kToVersusComputer, kBexlaAgainstBexla, kKeepTheReplayAndQuit}), kAttack, 300);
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
    // Before the end menu the winner's quote from the sample "win.txt"
    // played: its first page is one of the quotes' first pages, and it
    // waited for the player (button 1 every 20 turns) before it ended.
    ASSERT_FALSE(g_play.quoteTexts.empty());
    const std::vector<std::string> firstPages = {
        "That settles it.", "<color FFE080>Not bad. Not good enough.",
        "Fighting my own face. Strange day.", "You again? Find your own look.", "How...?"};
    EXPECT_NE(std::find(firstPages.begin(), firstPages.end(), g_play.quoteTexts.front()),
              firstPages.end())
        << g_play.quoteTexts.front();
    EXPECT_GT(g_play.resultTurns, 20);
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

// clang-format off
// Out of the fight through the pause menu to the title, keeping the replay
// its question offers; then quit.
const std::vector<Tap> kPauseToTheTitleAndQuit = {
    {kSceneBattle, 0, 1, kEscapeKey},
    {kSceneBattle, kInputUp, 30, 0, true},     // resume wraps up to "back to the title"
    {kSceneBattle, kConfirm, 30, 0, true},
    {kSceneBattle, kConfirm, 30, 0, true},     // keep the replay? yes
    {kSceneBattle, kConfirm, 30, 0, true},     // "saved"
    {kSceneTitle, kCancel, 60},
    {kSceneTitle, kConfirm, 20},
};
// clang-format on

// Versus with both players on the one keyboard and their default profiles
// (the same keys): each fighter walks on its own player's keys alone, and F1
// switches the versus refill on.
TEST_F(DornaPlayRun, TwoPlayersOnOneKeyboardEachMoveTheirOwnFighter) {
    // clang-format off
    const std::vector<int32_t> ids = PlayTaps(Join({
        {{kSceneTitle, kInputDown, 70},           // arcade -> versus
         {kSceneTitle, kInputDown, 20},
         {kSceneTitle, kConfirm, 30}},
        kBexlaAgainstBexla,                       // one player picks both
        kPauseToTheTitleAndQuit,
    }), kBothWalk);
    // clang-format on
    EXPECT_EQ(ids, (std::vector<int32_t>{kSceneLogo, kSceneOpening, kSceneTitle, kSceneSelect,
                                         kSceneLoading, kSceneBattle, kSceneTitle}));
    EXPECT_EQ(GetGameMode(), kModeVersus);
    ASSERT_EQ(g_play.x.size(), 3u);
    const auto& [start, p1Walked, p2Walked] = std::tie(g_play.x[0], g_play.x[1], g_play.x[2]);
    EXPECT_GT(p1Walked.first, start.first + 20.0f);
    EXPECT_EQ(p1Walked.second, start.second);
    EXPECT_LT(p2Walked.second, p1Walked.second - 20.0f);
    EXPECT_EQ(p2Walked.first, p1Walked.first);
    EXPECT_EQ(g_play.refill, 1);
    EXPECT_EQ(Replays().size(), 1u);
}

// Practice: F3 empties both hands, F2 deals each five cards, and F1, a key
// of the versus modes, leaves the refill off; out through the practice menu.
TEST_F(DornaPlayRun, PracticeWithItsFunctionKeysAndItsMenuBackToTheTitle) {
    // clang-format off
    const std::vector<int32_t> ids = PlayTaps(Join({
        {{kSceneTitle, kInputDown, 70},           // arcade -> practice
         {kSceneTitle, kInputDown, 20},
         {kSceneTitle, kInputDown, 20},
         {kSceneTitle, kInputDown, 20},
         {kSceneTitle, kConfirm, 30}},
        kBexlaAgainstBexla,
        {{kSceneBattle, 0, 1, kEscapeKey},        // the practice menu
         {kSceneBattle, kInputUp, 30, 0, true},   // row 0 wraps up to "back to the title"
         {kSceneBattle, kConfirm, 30, 0, true},
         {kSceneTitle, kCancel, 60},
         {kSceneTitle, kConfirm, 20}},
    }), kFunctionKeys);
    // clang-format on
    EXPECT_EQ(ids, (std::vector<int32_t>{kSceneLogo, kSceneOpening, kSceneTitle, kSceneSelect,
                                         kSceneLoading, kSceneBattle, kSceneTitle}));
    EXPECT_EQ(GetGameMode(), kModePractice);
    ASSERT_EQ(g_play.hands.size(), 3u);
    EXPECT_EQ(g_play.hands[1], (std::pair<size_t, size_t>{0, 0}));
    EXPECT_EQ(g_play.hands[2], (std::pair<size_t, size_t>{5, 5}));
    EXPECT_EQ(g_play.refill, 0);
}

// The configuration menu's changes are written when it is left, and the next
// start of the game reads them back.
TEST_F(DornaPlayRun, TheConfigurationChangedInItsMenuIsKeptAcrossARestart) {
    *GetConfig() = Config();
    // clang-format off
    PlayTaps({
        {kSceneTitle, kInputUp, 70},              // arcade, story, quit, configuration
        {kSceneTitle, kInputUp, 20},
        {kSceneTitle, kInputUp, 20},
        {kSceneTitle, kConfirm, 30},
        {kSceneTitle, kInputRight, 30, 0, true},  // difficulty 1 -> 2
        {kSceneTitle, kInputDown, 20, 0, true},
        {kSceneTitle, kInputLeft, 20, 0, true},   // music 100 -> 95
        {kSceneTitle, kInputDown, 20, 0, true},
        {kSceneTitle, kInputDown, 20, 0, true},
        {kSceneTitle, kInputDown, 20, 0, true},
        {kSceneTitle, kInputLeft, 20, 0, true},   // replays kept without asking
        {kSceneTitle, kCancel, 20, 0, true},      // leave: written
        {kSceneTitle, kCancel, 40},
        {kSceneTitle, kConfirm, 20},
    });
    // clang-format on
    EXPECT_EQ(GetConfig()->difficulty, 2u);
    ASSERT_TRUE(fs::exists(Folder() + "/config.dat"));
    // A fresh start: nothing of the last one's record in memory.
    *GetConfig() = Config();
    PlayTaps({{kSceneTitle, kCancel, 70}, {kSceneTitle, kConfirm, 20}});
    EXPECT_EQ(GetConfig()->difficulty, 2u);
    EXPECT_EQ(GetConfig()->musicVolume, 95u);
    EXPECT_EQ(GetConfig()->autoSaveReplay, 1);
}

// Arcade with Bexla: the ladder's opponents that cannot be built yet give
// way to one that can, so the first match is fought; out through the pause
// menu to the title.
TEST_F(DornaPlayRun, ArcadeFightsItsFirstMatchWithTheFightersThereAre) {
    // clang-format off
    const std::vector<int32_t> ids = PlayTaps({
        {kSceneTitle, kConfirm, 70},               // arcade
        {kSceneSelect, kConfirm, 30},              // Bexla
        {kSceneBattle, 0, 600, kEscapeKey},        // in the fight: the pause menu
        {kSceneBattle, kInputUp, 30, 0, true},     // resume wraps up to "back to the title"
        {kSceneBattle, kConfirm, 30, 0, true},
        {kSceneTitle, kCancel, 60},
        {kSceneTitle, kConfirm, 20},
    });
    // clang-format on
    EXPECT_EQ(ids, (std::vector<int32_t>{kSceneLogo, kSceneOpening, kSceneTitle, kSceneSelect,
                                         kSceneLoading, kSceneBattle, kSceneTitle}));
    EXPECT_EQ(GetGameMode(), kModeArcade);
    EXPECT_TRUE(g_play.sawFight);
    EXPECT_EQ(g_play.fighterIds[0], 0);
    // The opponent is one that can be built (Bexla again in her other
    // palette, or another built fighter).
    EXPECT_TRUE(g_characterFactorySeam.CanBuild(g_play.fighterIds[1])) << g_play.fighterIds[1];
    if (g_play.fighterIds[1] == 0) {
        EXPECT_NE(g_play.palettes[0], g_play.palettes[1]);
    }
}

}  // namespace
}  // namespace dorna
