// The game headless on the sample data, played the way a player would: from
// the title through the character select and the loading screen into a
// match against the computer, out of the fight through the pause menu (and
// its replay question) back to the select screen and the title; a whole
// match to its results, the winner's quote and the end menu, and that match
// played back from the title's replay menu; practice with its menu.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "battle/BattleManager.h"
#include "battle/Character.h"
#include "battle/CharacterManager.h"
#include "battle/StateHash.h"
#include "engine/App.h"
#include "engine/FrameClock.h"
#include "engine/Package.h"
#include "engine/Scene.h"
#include "engine/ShellServices.h"
#include "platform/Threads.h"
#include "scenario/WinQuote.h"
#include "shell/BattleMenus.h"
#include "shell/Config.h"
#include "shell/GameState.h"
#include "shell/Input.h"
#include "shell/Menu.h"
#include "shell/PlayerProfile.h"
#include "shell/Scenes.h"
#include "tests/apps/HeadlessGame.h"
#include "tests/battle/TestFighter.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/shell/ShellTestSupport.h"

namespace fs = std::filesystem;

namespace {

constexpr InputWord kConfirm = InputButtonBit(0), kCancel = InputButtonBit(1);
constexpr uint8_t kEscapeKey = 1;

std::mutex g_idsLock;
std::vector<int32_t> g_created;

IScene* RecordingCreate(int32_t id) {
    {
        std::lock_guard<std::mutex> lock(g_idsLock);
        g_created.push_back(id);
    }
    return CreateShellScene(id);
}

using headless::Tap;

struct Player {
    headless::TapScript script;
    bool sawFight = false;
    // In the fight: walk at the opponent and attack every 40 turns, so that
    // a guard ends between two attacks.
    bool fights = false;
    int32_t roundWins[2] = {};
    bool sawEndMenu = false;
    bool sawDummyCrouch = false;  // the practice dummy holding down in the fight
    // The texts the win quote showed, in order, and the turns the results
    // (the quote) lasted.
    std::vector<std::string> quoteTexts;
    int resultTurns = 0;
    // The resident size each time the select screen has settled: before the
    // first match, then after each.
    std::vector<long> residentAtSelect;
    int turnsOnScene = 0;  // unlike turnsHere, not reset by a tap
    bool residentTaken = false;
    // The battle state as each battle frame began (the first turn that saw it).
    std::map<uint32_t, uint64_t> frameHashes;
};
Player g_player;

long ResidentBytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * sysconf(_SC_PAGESIZE);
}

// Runs on the game loop between updates.
void PlayerTurn() {
    CInputManagerEx* keyboard = GetKeyboardInput();
    keyboard->external = 1;
    keyboard->injected = 0;
    uint8_t key = 0;
    const int32_t shown = headless::ShownScene();
    if (g_player.script.Count(shown)) {
        g_player.turnsOnScene = 0;
        g_player.residentTaken = false;
    }
    // Once per visit, when the match before has been unloaded.
    if (shown == kSceneSelect && ++g_player.turnsOnScene >= 20 && !g_player.residentTaken &&
        GetLoaderJob() == 0) {
        g_player.residentAtSelect.push_back(ResidentBytes());
        g_player.residentTaken = true;
    }
    if (shown == kSceneBattle && g_battleManager) {
        if (g_battleManager->state == kBattleFight) {
            g_player.sawFight = true;
            const Character* dummy = g_battleManager->fighters[1];
            if (dummy && dummy->controlMode == kControlPracticeDummy && dummy->stickY == 1)
                g_player.sawDummyCrouch = true;
        }
        if (g_battleFrame > 0 && !g_player.frameHashes.count(g_battleFrame)) {
            statehash::StateHash h;
            h.Battle(*g_battleManager);
            g_player.frameHashes.emplace(g_battleFrame, h.Value());
        }
        for (int side = 0; side < 2; ++side)
            if (Character* f = g_battleManager->fighters[side])
                g_player.roundWins[side] = f->roundWins;
        // Player 1's fighter reads its profile's input, not the menus' keyboard.
        Character* p1 = g_battleManager->fighters[0];
        auto* own = p1 ? dynamic_cast<CInputManagerEx*>(p1->inputSource.input) : nullptr;
        if (g_player.fights && own) {
            own->external = 1;
            const bool fighting = g_battleManager->state == kBattleFight && !IsMenuOpen();
            own->injected =
                fighting ? kInputRight | (g_player.script.turns % 40 == 0 ? kConfirm : 0) : 0;
        }
    }
    // The win quote after a match waits for button 1: pressed every 20 turns.
    auto* versus = dynamic_cast<CBattleManager*>(g_battleManager);
    if (shown == kSceneBattle && versus && versus->state == kBattleResults && !IsMenuOpen()) {
        ++g_player.resultTurns;
        if (auto* quote = dynamic_cast<WinQuoteScenario*>(versus->winQuote.get())) {
            const std::string& text = quote->data.ShownText();
            if (!text.empty() &&
                (g_player.quoteTexts.empty() || g_player.quoteTexts.back() != text))
                g_player.quoteTexts.push_back(text);
        }
        if (g_player.script.turns % 20 == 0) keyboard->injected = kConfirm;
    }
    if (dynamic_cast<CMenuEnd*>(GetTopMenu())) g_player.sawEndMenu = true;
    if (const Tap* t = g_player.script.Due(shown, IsMenuOpen(),
                                           shown != kSceneSelect || g_player.residentTaken)) {
        keyboard->injected = t->word;
        key = t->key;
    }
    UpdateInputsAndMenus();
    if (key) SetKeyState(key, 1);
}

class PlayRun : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fixtures::WriteSampleGame(dir_.Path()));
        MountGameArchives();
    }
    fixtures::TempDir dir_{true};
};

// Plays the taps from the logo on, starting with the title's cursor on
// arcade; the scenes made, in order.
std::vector<int32_t> Play(std::vector<Tap> taps, bool fights = false, int seconds = 60) {
    {
        std::lock_guard<std::mutex> lock(g_idsLock);
        g_created.clear();
    }
    g_player = Player();
    g_player.script.taps = std::move(taps);
    g_player.fights = fights;
    headless::Run(RecordingCreate, PlayerTurn, seconds, [] { return g_player.script.Where(); });
    GetKeyboardInput()->external = 0;
    GetPlayerProfile(0)->Input()->external = 0;
    std::lock_guard<std::mutex> lock(g_idsLock);
    return g_created;
}

// clang-format off
// Both sides on the first fighter with one device, then the stage.
const Tap kPickBothAndStage[] = {
    {kSceneSelect, kConfirm, 30},    // player 1: fighter
    {kSceneSelect, kConfirm, 20},    //           colour and deck
    {kSceneSelect, kConfirm, 20},    // the other side: fighter
    {kSceneSelect, kConfirm, 20},    //                 colour and deck
    {kSceneSelect, kConfirm, 80},    // the stage, once the wheel is in
};
// clang-format on

std::vector<Tap> Join(std::initializer_list<std::vector<Tap>> parts) {
    std::vector<Tap> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}
const std::vector<Tap> kPick(std::begin(kPickBothAndStage), std::end(kPickBothAndStage));

TEST_F(PlayRun, VersusTheComputerFromTheTitleToAMatchAndBack) {
    testfighter::Registration fighter(0);
    // The test fighter alone on the select, so both sides pick it (the
    // registration restores the other fighters).
    for (int32_t id = 1; id < kCharacterIdCount; ++id)
        g_characterFactorySeam.construct[id] = nullptr;
    // clang-format off
    const std::vector<int32_t> ids = Play(Join({
        {{kSceneTitle, kConfirm, 70},     // skip the intro
         {kSceneTitle, kInputDown, 30},   // arcade -> versus against the computer
         {kSceneTitle, kConfirm, 30}},
        kPick,
        {{kSceneBattle, 0, 600, kEscapeKey},    // in the fight: the pause menu
         {kSceneBattle, kInputDown, 30},  // resume, player 1's keys, back to the select screen
         {kSceneBattle, kInputDown, 30},
         {kSceneBattle, kConfirm, 30},    // keep the replay? yes
         {kSceneBattle, kConfirm, 30},
         {kSceneBattle, kConfirm, 30},    // "saved"
         {kSceneSelect, kCancel, 60},     // back on the select screen: leave
         {kSceneTitle, kCancel, 40},      // cursor to quit
         {kSceneTitle, kConfirm, 20}},
    }));
    // clang-format on
    EXPECT_EQ(ids, (std::vector<int32_t>{kSceneLogo, kSceneTitle, kSceneSelect, kSceneLoading,
                                         kSceneBattle, kSceneSelect, kSceneTitle}));
    EXPECT_EQ(GetGameMode(), kModeVersusComputer);
    EXPECT_TRUE(g_player.sawFight);
    const BattleSetup* setup = GetBattleSetup();
    EXPECT_EQ(setup->players[0].character, 0);
    EXPECT_EQ(setup->players[1].character, 0);
    EXPECT_NE(setup->players[0].palette, setup->players[1].palette);
}

// The computer's fighter keeps its health at 50 and holds no stick back from
// an earlier guard, on the lowest difficulty: player 1's attacks end the
// match. replaySaving as the configuration stores it (4 asks).
void BeatableComputer(testfighter::Registration& fighter, uint8_t replaySaving = 4) {
    fighter.probe.computer = [](testfighter::TestFighter& f) {
        if (f.health > 50) f.health = 50;
        f.stickX = f.stickY = 0;
    };
    Config config;
    config.difficulty = 0;
    config.replaySaving = replaySaving;
    SaveConfig(config);
}

// The test fighter stands in for the first fighter: whole matches with the
// sample fighter do not end reliably yet. The computer's fighter keeps its
// health at 50, so one clean hit of player 1 ends a round; on the lowest
// difficulty the computer lets 3 in 10 attacks through its guard.
TEST_F(PlayRun, AWholeMatchWithItsWinQuoteToTheEndMenuAndBackToTheSelectAndTheTitle) {
    testfighter::Registration fighter(0);
    BeatableComputer(fighter);
    // clang-format off
    const std::vector<int32_t> ids = Play(Join({
        {{kSceneTitle, kConfirm, 70},
         {kSceneTitle, kInputDown, 30},   // versus against the computer
         {kSceneTitle, kConfirm, 30}},
        kPick,
        {{kSceneBattle, kConfirm, 30, 0, true},  // the end menu: go on
         {kSceneBattle, kConfirm, 30, 0, true},  // keep the replay? yes
         {kSceneBattle, kConfirm, 30, 0, true},  // "saved"
         {kSceneSelect, kCancel, 60},
         {kSceneTitle, kCancel, 40},
         {kSceneTitle, kConfirm, 20}},
    }), true);
    // clang-format on
    EXPECT_EQ(ids, (std::vector<int32_t>{kSceneLogo, kSceneTitle, kSceneSelect, kSceneLoading,
                                         kSceneBattle, kSceneSelect, kSceneTitle}));
    EXPECT_TRUE(g_player.sawFight);
    EXPECT_TRUE(g_player.sawEndMenu);
    EXPECT_EQ(g_player.roundWins[0], 2);
    EXPECT_EQ(g_player.roundWins[1], 0);
    // Before the end menu the winner's quote from the sample "win.txt"
    // played: the first page shown is one of its quotes' first pages, and it
    // waited for the player (button 1 every 20 turns) before it ended.
    ASSERT_FALSE(g_player.quoteTexts.empty());
    const std::vector<std::string> firstPages = {
        "<color FFE080>That settles it.<br></color>Come back when you are ready.", "Too easy!",
        "Facing myself? Strange day.", "A rare sight.", "Again?"};
    EXPECT_NE(std::find(firstPages.begin(), firstPages.end(), g_player.quoteTexts.front()),
              firstPages.end())
        << g_player.quoteTexts.front();
    EXPECT_GT(g_player.resultTurns, 20);
    // The replay kept at the end menu holds the match: its setup and inputs.
    std::vector<fs::path> replays;
    for (const auto& e : fs::recursive_directory_iterator(dir_.File("replay")))
        if (e.path().extension() == ".rep") replays.push_back(e.path());
    ASSERT_EQ(replays.size(), 1u);
    EXPECT_GT(fs::file_size(replays[0]), 1000u);
}

// Ten whole matches in one process: what a battle loads (stage, fighters,
// patterns, layouts, sounds) goes when it ends, so the resident size after
// the tenth is within a few MB of that after the second (the first match
// loads what stays: the common battle resources and the menus' pictures).
TEST_F(PlayRun, TenMatchesInOneProcessKeepTheResidentSizeFlat) {
    testfighter::Registration fighter(0);
    BeatableComputer(fighter, 3);  // replays: none, never asked
    // Three under the sanitizers, where the size is not checked (below): the
    // second and third still start from what the one before left.
    const int kMatches = fixtures::ShortRuns() ? 3 : 10;
    std::vector<Tap> taps = {{kSceneTitle, kConfirm, 70},
                             {kSceneTitle, kInputDown, 30},  // versus against the computer
                             {kSceneTitle, kConfirm, 30}};
    for (int match = 0; match < kMatches; ++match) {
        taps.insert(taps.end(), kPick.begin(), kPick.end());
        taps.push_back({kSceneBattle, kConfirm, 30, 0, true});  // the end menu: go on
    }
    taps.push_back({kSceneSelect, kCancel, 60});
    taps.push_back({kSceneTitle, kCancel, 40});
    taps.push_back({kSceneTitle, kConfirm, 20});
    Play(taps, true, 600);
    ASSERT_EQ(g_player.residentAtSelect.size(), static_cast<size_t>(kMatches + 1));
    const std::vector<long>& rss = g_player.residentAtSelect;
    for (size_t n = 0; n < rss.size(); ++n)
        std::printf("resident at the select before match %zu: %.1f MB\n", n + 1,
                    static_cast<double>(rss[n]) / (1 << 20));
    // The address checker holds freed memory in quarantine and never hands it
    // back, so the size only means something in a plain build; there the
    // matches still run under the leak checker.
    if (!fixtures::kAddressChecker) {
        EXPECT_LT(rss[kMatches] - rss[2], 4l << 20);
    }
}

// The match kept at the end menu plays back from the title's replay item:
// the replay menu loads it, the loading screen and the battle replay the
// recorded inputs, and the deterministic battle reaches the same result
// before the game returns to the title and its replay menu.
TEST_F(PlayRun, AKeptMatchPlaysBackFromTheReplayMenuToTheSameResult) {
    testfighter::Registration fighter(0);
    BeatableComputer(fighter);
    // clang-format off
    Play(Join({
        {{kSceneTitle, kConfirm, 70},
         {kSceneTitle, kInputDown, 30},
         {kSceneTitle, kConfirm, 30}},
        kPick,
        {{kSceneBattle, kConfirm, 30, 0, true},
         {kSceneBattle, kConfirm, 30, 0, true},
         {kSceneBattle, kConfirm, 30, 0, true},
         {kSceneSelect, kCancel, 60},
         {kSceneTitle, kCancel, 40},
         {kSceneTitle, kConfirm, 20}},
    }), true);
    // clang-format on
    ASSERT_TRUE(g_player.sawEndMenu);
    const std::map<uint32_t, uint64_t> recordedHashes = g_player.frameHashes;
    const int32_t recorded[2] = {g_player.roundWins[0], g_player.roundWins[1]};
    ASSERT_EQ(recorded[0], 2);
    std::vector<fs::path> replays;
    for (const auto& e : fs::recursive_directory_iterator(dir_.File("replay")))
        if (e.path().extension() == ".rep") replays.push_back(e.path());
    ASSERT_EQ(replays.size(), 1u);
    // Through the folders the replay's name puts it in, then the file.
    const fs::path inside = fs::relative(replays[0], dir_.File("replay"));
    const size_t depth = static_cast<size_t>(std::distance(inside.begin(), inside.end()));

    // Arcade, then five down to the replay item.
    std::vector<Tap> taps = {{kSceneTitle, kConfirm, 70}};
    for (int i = 0; i < 5; ++i) taps.push_back({kSceneTitle, kInputDown, 20});
    taps.push_back({kSceneTitle, kConfirm, 30});
    taps.push_back({kSceneTitle, kConfirm, 20, 0, true});  // play
    for (size_t i = 0; i < depth; ++i)
        taps.push_back({kSceneTitle, kConfirm, 20, 0, true});  // folders, then the replay
    // The title shows until the loading screen has faded in; once the
    // battle shows, the replay menu is back on the title again: out of it, then quit.
    taps.push_back({kSceneBattle, 0, 1});
    taps.push_back({kSceneTitle, kCancel, 60, 0, true});
    taps.push_back({kSceneTitle, kCancel, 20, 0, true});
    taps.push_back({kSceneTitle, kCancel, 120});  // once the menu has slid away
    taps.push_back({kSceneTitle, kConfirm, 20});
    const std::vector<int32_t> ids = Play(taps);
    EXPECT_EQ(ids, (std::vector<int32_t>{kSceneLogo, kSceneTitle, kSceneLoading, kSceneBattle,
                                         kSceneTitle}));
    EXPECT_EQ(GetReplayState(), kReplayPlayBack);
    EXPECT_TRUE(g_player.sawFight);
    EXPECT_EQ(g_player.roundWins[0], recorded[0]);
    EXPECT_EQ(g_player.roundWins[1], recorded[1]);
    // Frame by frame: every frame the playback showed is the recorded one,
    // but for its last, where it leaves the battle instead of opening the
    // results.
    ASSERT_GT(g_player.frameHashes.size(), 1u);
    g_player.frameHashes.erase(std::prev(g_player.frameHashes.end()));
    for (const auto& [frame, hash] : g_player.frameHashes) {
        const auto it = recordedHashes.find(frame);
        ASSERT_NE(it, recordedHashes.end()) << "frame " << frame << " was never recorded";
        ASSERT_EQ(hash, it->second) << "the playback differs from frame " << frame;
    }
}

TEST_F(PlayRun, PracticeWithItsMenuBackToTheTitle) {
    testfighter::Registration fighter(0);
    // clang-format off
    const std::vector<int32_t> ids = Play(Join({
        {{kSceneTitle, kConfirm, 70},
         {kSceneTitle, kInputDown, 30},   // arcade, versus com, versus, network, practice
         {kSceneTitle, kInputDown, 30},
         {kSceneTitle, kInputDown, 30},
         {kSceneTitle, kInputDown, 30},
         {kSceneTitle, kConfirm, 30}},
        kPick,
        {{kSceneBattle, 0, 600, kEscapeKey},    // the practice menu
         {kSceneBattle, kInputDown, 30},  // rows 1 to 3: the dummy's stance
         {kSceneBattle, kInputDown, 30},
         {kSceneBattle, kInputDown, 30},
         {kSceneBattle, kInputRight, 30}, // stand -> crouch
         {kSceneBattle, kConfirm, 30},    // back to the practice
         {kSceneBattle, 0, 200, kEscapeKey},    // the menu again
         {kSceneBattle, kInputUp, 30},    // row 0 up wraps to row 9: back to the title
         {kSceneBattle, kConfirm, 30},
         {kSceneTitle, kCancel, 60},
         {kSceneTitle, kConfirm, 20}},
    }));
    // clang-format on
    EXPECT_EQ(ids, (std::vector<int32_t>{kSceneLogo, kSceneTitle, kSceneSelect, kSceneLoading,
                                         kSceneBattle, kSceneTitle}));
    EXPECT_EQ(GetGameMode(), kModePractice);
    EXPECT_TRUE(g_player.sawFight);
    EXPECT_TRUE(g_player.sawDummyCrouch);
}

TEST_F(PlayRun, ArcadeWithBexlaThroughTheScenarioSelectAndBack) {
    // Bexla is player 1; the arcade opponents (drawn at random) are the
    // placeholder fighter under every other id.
    testfighter::Registration opponents(1);
    for (int32_t id = 2; id < kCharacterIdCount; ++id)
        g_characterFactorySeam.construct[id] = g_characterFactorySeam.construct[1];
    ASSERT_NE(g_characterFactorySeam.construct[0], nullptr);
    // clang-format off
    const std::vector<int32_t> ids = Play({
        {kSceneTitle, kConfirm, 70},            // skip the intro
        {kSceneTitle, kConfirm, 30},            // arcade
        {kSceneSelectScenario, kConfirm, 30},   // the fighter
        {kSceneSelectScenario, kConfirm, 20},   // difficulty and deck as they are
        {kSceneBattle, 0, 600, kEscapeKey},           // in the fight: the pause menu
        {kSceneBattle, kInputDown, 30},         // resume, player 1's keys, back to the select
        {kSceneBattle, kInputDown, 30},
        {kSceneBattle, kConfirm, 30},
        {kSceneSelectScenario, kCancel, 60},    // back on the scenario select: leave
        {kSceneTitle, kCancel, 40},             // cursor to quit
        {kSceneTitle, kConfirm, 20},
    });
    // clang-format on
    EXPECT_EQ(ids,
              (std::vector<int32_t>{kSceneLogo, kSceneTitle, kSceneSelectScenario, kSceneLoading,
                                    kSceneBattle, kSceneSelectScenario, kSceneTitle}));
    EXPECT_EQ(GetGameMode(), kModeArcade);
    EXPECT_TRUE(g_player.sawFight);
    EXPECT_EQ(GetBattleSetup()->players[0].character, 0);
}

TEST_F(PlayRun, StoryWithoutABuildableStoryFighterComesBackToTheTitle) {
    // The story's fighters (15 to 17) cannot be built.
    const CharacterFactorySeam saved = g_characterFactorySeam;
    for (int32_t id = 15; id <= 17; ++id) g_characterFactorySeam.construct[id] = nullptr;
    // clang-format off
    const std::vector<int32_t> ids = Play({
        {kSceneTitle, kConfirm, 70},
        {kSceneTitle, kInputUp, 30},   // arcade -> story
        {kSceneTitle, kConfirm, 30},
        {kSceneSelectScenario, 0, 1},  // nothing to press: it is on its way back
        {kSceneTitle, kCancel, 60},    // back on the title: cursor to quit
        {kSceneTitle, kConfirm, 20},
    });
    // clang-format on
    EXPECT_EQ(ids,
              (std::vector<int32_t>{kSceneLogo, kSceneTitle, kSceneSelectScenario, kSceneTitle}));
    EXPECT_EQ(GetGameMode(), kModeStory);
    g_characterFactorySeam = saved;
}

}  // namespace
