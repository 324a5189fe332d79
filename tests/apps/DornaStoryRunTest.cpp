// dorna's story mode headless on its sample data, played the way a player
// would: the title, the scenario select, both stages of Bexla's story (the
// talk, the fight, the after-fight scene with the result panel), a lost
// fight and a continue, the ending with the staff roll, the end menu and
// back to the title, and the score file's cleared story. A second run
// without a loss keeps its replay, which plays back from the replay menu
// through the same battle states.
//
// The game runs in this process on the game loop's own thread, wired as the
// program wires itself (ctest runs each program test in a process of its
// own; the later game's wiring is put back after each test all the same).
// The story opponent's health is held at 10 in every fight update and the
// player knocks it down every 30 updates, in the recorded run and in the
// playback alike, so that each phase ends soon.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "common/FighterNames.h"
#include "common/Input.h"
#include "common/LoaderJobs.h"
#include "common/scenario/StoryPlan.h"
#include "earlier/battle/BattleManagerStory.h"
#include "earlier/battle/StateHash.h"
#include "earlier/scenario/StoryRunner.h"
#include "earlier/shell/BattleMenus.h"
#include "earlier/shell/BattleSetup.h"
#include "earlier/shell/Ending.h"
#include "earlier/shell/GameData.h"
#include "earlier/shell/Menu.h"
#include "earlier/shell/PlayerProfile.h"
#include "earlier/shell/Scenes.h"
#include "earlier/shell/ScoreData.h"
#include "earlier/shell/SelectScenario.h"
#include "engine/FileAccess.h"
#include "engine/Scene.h"
#include "platform/Text.h"
#include "tests/apps/DornaHeadless.h"
#include "tests/apps/StoryRunSupport.h"
#include "tests/fixtures/Fixtures.h"

namespace fs = std::filesystem;

namespace dornastoryrun {
namespace {

constexpr InputWord kConfirm = InputButtonBit(0), kCancel = InputButtonBit(1),
                    kMenuButton = InputButtonBit(2);
constexpr int32_t kBexla = 0;
constexpr int32_t kEndingStage = 99;

std::mutex g_lock;
std::vector<int32_t> g_created;
// The ending scene made last; read only while it is the scene shown.
std::atomic<dorna::Ending*> g_ending{nullptr};

IScene* RecordingCreate(int32_t id) {
    {
        std::lock_guard<std::mutex> lock(g_lock);
        g_created.push_back(id);
    }
    IScene* scene = dorna::CreateScene(id);
    if (id == kSceneEnding) g_ending = dynamic_cast<dorna::Ending*>(scene);
    return scene;
}

using headless::Tap;

// What one run saw, turn by turn (the game loop's thread writes it); its
// pages carry the ending's as kEndingStage.
struct Play : storyrun::TapRun {
    bool sawResultPanel = false;
    bool sawEndMenu = false;
    // The story's fighter has no table here: the scenario select names one
    // the data lacks.
    bool missingTable = false;
    // The last message the title showed.
    std::string titleMessage;
    // Fighter ids to unlock on the title before the select is made.
    std::vector<int32_t> unlock;
    // The story opponent's boss and story actions (710..771) seen in a fight.
    std::vector<int16_t> opponentStoryActions;
    // The battle's state when the pause menu opened (-1: it never did), and
    // whether a question showed over the battle.
    int32_t pausedIn = -1;
    bool sawBattleDialog = false;
};
Play g_play;

// Player 1's word this turn in the story battle.
InputWord StoryBattleTurn() {
    auto* m = dynamic_cast<dorna::CBattleManagerStory*>(dorna::g_battleManager);
    dorna::StoryRunner* runner = dorna::GetStoryRunner();
    if (!m || !runner || !m->fighters[0] || !m->fighters[1]) return 0;
    dorna::Character* p = m->fighters[0];
    dorna::Character* o = m->fighters[1];
    const int32_t stage = runner->Counter();
    g_play.stagesStarted = std::max(g_play.stagesStarted, stage);
    g_play.stageTotal = runner->Total();
    g_play.difficulty = runner->Difficulty();
    g_play.NotePage(stage, runner->Scenario().ShownText());
    if (runner->Scenario().Result().shown) g_play.sawResultPanel = true;
    const int32_t state = m->state;
    if (state == dorna::kBattleFight || state == dorna::kBattleRoundEnd ||
        state == dorna::kBattleMatchEnd || state == dorna::kBattleRoundCall) {
        statehash::DornaStateHash h;
        h.Battle(*m);
        g_play.hashes[{stage, dorna::g_battleFrame}] = h.Value();
    }
    const bool losing = stage == g_play.loseStage && !g_play.lostOnce;
    if (state == dorna::kBattleFight && o->actionId >= 710 && o->actionId <= 771 &&
        std::find(g_play.opponentStoryActions.begin(), g_play.opponentStoryActions.end(),
                  o->actionId) == g_play.opponentStoryActions.end())
        g_play.opponentStoryActions.push_back(o->actionId);
    if (state == dorna::kBattleFight) {
        if (o->health > 10) o->health = 10;
        // The fight to lose: the opponent knocks the player down every 30
        // updates (the run is not replayed: a continue ends the recording).
        // Any other: the player knocks the opponent down every 30 updates
        // while a phase runs, wherever the phase takes it (a turret in the
        // air is out of reach); not while it gets up into its next phase or
        // stands before declaring it: it has the phase's health from its
        // getting up, and a blow there would end the phase undeclared.
        const bool gettingUp = (o->actionId >= 197 && o->actionId <= 199) || o->actionId == 700;
        if (dorna::g_battleFrame % 30 == 0 && (losing || !gettingUp)) {
            dorna::Character* down = losing ? p : o;
            if (!down->down && down->health > 0) {
                m->ApplyDamage(losing ? o : p, down, 32000, 1000, 1, 0);
                down->SetAction(71);
            }
        }
    }
    if (dorna::IsMenuOpen()) return 0;
    // Each page waits for button 1.
    if (state == dorna::kBattleIntro || state == dorna::kBattleResult)
        return g_play.turns % 12 == 0 ? kConfirm : 0;
    // Walking up without attacking: hits on an opponent between phases
    // would knock it down again before it could declare.
    if (state == dorna::kBattleFight && !losing) return kInputRight;
    return 0;
}

// The continue and end menus' answers.
InputWord MenuTurn() {
    dorna::Menu* top = dorna::GetTopMenu();
    if (!top || g_play.turns % 30 != 0) return 0;
    if (auto* prompt = dynamic_cast<dorna::CMenuContinue*>(top)) {
        g_play.sawContinue = true;
        g_play.lostOnce = true;
        // No replay here; then "Continue?" from "no" over to "yes".
        if (prompt->state == 1) return kCancel;
        if (prompt->state == 11) {
            const InputWord w = g_play.continueChosen ? kConfirm : kInputLeft;
            g_play.continueChosen = true;
            return w;
        }
        return 0;
    }
    if (dynamic_cast<dorna::CMenuEnd*>(top)) {
        g_play.sawEndMenu = true;
        return kConfirm;  // go on, keep the replay, "saved"
    }
    return 0;
}

// Runs on the game loop between updates.
void PlayerTurn() {
    const int32_t shown = headless::ShownScene();
    g_play.Count(shown);
    InputWord keys = 0, player = 0;
    if (shown == kSceneOpening && g_play.turnsHere % 10 == 0) keys = kConfirm;
    if (shown == kSceneSelectScenario && g_play.missingTable)
        dorna::g_storyShellSeam.characterName = [](int32_t) { return "nobody"; };
    if (shown == kSceneTitle)
        for (const int32_t id : g_play.unlock) dorna::GetScoreData()->unlockFlags[id] = 1;
    if (shown == kSceneTitle && dorna::IsDialogShown())
        g_play.titleMessage = dorna::GetDialogText();
    if (shown == kSceneBattle) {
        player = StoryBattleTurn();
        if (dorna::IsDialogShown()) g_play.sawBattleDialog = true;
        if (g_play.pausedIn < 0 && dorna::g_battleManager &&
            dynamic_cast<dorna::CMenuBattle*>(dorna::GetTopMenu()))
            g_play.pausedIn = dorna::g_battleManager->state;
    }
    if (shown == kSceneEnding) {
        dorna::StoryRunner* runner = dorna::GetStoryRunner();
        dorna::Ending* ending = g_ending.load();
        if (runner) g_play.NotePage(kEndingStage, runner->Scenario().ShownText());
        if (ending && !dorna::IsMenuOpen()) {
            if (ending->staffRollRunning) g_play.sawStaffRoll = true;
            if (g_play.turns % 12 == 0) keys = ending->scenarioRunning ? kConfirm : kMenuButton;
        }
    }
    if (const InputWord menu = MenuTurn()) keys = menu;
    const size_t tap = g_play.next;
    g_play.Take(shown, dorna::IsMenuOpen(), &keys);
    const uint8_t key = g_play.next != tap ? g_play.taps[tap].key : 0;
    // The keyboard is player 1's device (the menus and the story's pages
    // read it); the fighter reads the profile's own manager.
    CInputManagerEx* keyboard = GetKeyboardInput();
    keyboard->external = 1;
    keyboard->injected = keys | player;
    CInputManagerEx& fighter = dorna::GetPlayerProfile(0)->input;
    fighter.external = 1;
    fighter.injected = player;
    headless::g_gameInputStep();
    if (key) SetKeyState(key, 1);
}

class DornaStoryRun : public ::testing::Test {
protected:
    void SetUp() override { dornaheadless::EnterSampleGame(dir_); }
    void TearDown() override {
        GetKeyboardInput()->external = 0;
        dorna::GetPlayerProfile(0)->input.external = 0;
        dorna::EndStory();
        JoinLoaderThread();
    }

    // Plays the taps from the logo on; the scenes made, in order.
    std::vector<int32_t> Run(std::vector<Tap> taps, int32_t loseStage, int seconds,
                             bool missingTable = false, std::vector<int32_t> unlock = {}) {
        {
            std::lock_guard<std::mutex> lock(g_lock);
            g_created.clear();
        }
        g_play = Play();
        g_play.taps = std::move(taps);
        g_play.loseStage = loseStage;
        g_play.missingTable = missingTable;
        g_play.unlock = std::move(unlock);
        dornaheadless::Run(RecordingCreate, PlayerTurn, seconds, [] { return g_play.Where(); });
        std::lock_guard<std::mutex> lock(g_lock);
        return g_created;
    }
    std::vector<fs::path> Replays() const {
        std::vector<fs::path> out;
        const std::string folder = dir_.File("dorna/Replay");
        if (!fs::exists(folder)) return out;
        for (const auto& e : fs::recursive_directory_iterator(folder))
            if (e.path().extension() == ".rep") out.push_back(e.path());
        return out;
    }

    fixtures::TempDir dir_{true};
};

// Title: from arcade (the mode the run starts in) up to story; the select:
// Bexla at the configured level; back on the title after the ending: done.
const std::vector<Tap> kWholeStory = {
    {kSceneTitle, kInputUp, 70},
    {kSceneTitle, kConfirm, 30},
    {kSceneSelectScenario, kConfirm, 30},
    {kSceneTitle, 0, 60, 0, false, true},
};

TEST_F(DornaStoryRun, BothStagesWithALossAndAContinueThroughTheEndingBackToTheTitle) {
    const std::vector<int32_t> ids = Run(kWholeStory, 2, 180);
    EXPECT_EQ(ids,
              (std::vector<int32_t>{kSceneLogo, kSceneOpening, kSceneTitle, kSceneSelectScenario,
                                    kSceneLoading, kSceneBattle, kSceneEnding, kSceneTitle}));
    EXPECT_EQ(g_play.stageTotal, 2);
    EXPECT_EQ(g_play.stagesStarted, 2);
    EXPECT_TRUE(g_play.sawContinue);
    EXPECT_TRUE(g_play.sawResultPanel);
    EXPECT_TRUE(g_play.sawStaffRoll);
    EXPECT_TRUE(g_play.sawEndMenu);
    // The story's scenes in order: stage 1's talk (two pages) and win,
    // stage 2's talk, the loss, the win after the continue, the ending.
    storyrun::ExpectPagesInOrder(g_play, {{1, "Someone waits for you at the shrine."},
                                          {1, "She looks just like you."},
                                          {1, "That was only the first."},
                                          {2, "One more stands in your way."},
                                          {2, "It was too much..."},
                                          {2, "It is over."},
                                          {kEndingStage, "The shrine is quiet again."},
                                          {kEndingStage, "Thank you for playing."},
                                          {kEndingStage, "The road goes on."}});
    // The score file keeps the cleared story at the level played.
    ASSERT_GE(g_play.difficulty, 0);
    dorna::ScoreData score;
    ASSERT_TRUE(dorna::LoadScore(score));
    EXPECT_NE(score.storyProgress[kBexla] & (1u << g_play.difficulty), 0u);
    // A continued story keeps no replay.
    EXPECT_TRUE(Replays().empty());
}

// Zimora's story (unlocked here; the select lists Bexla, Tovik, Drenna, Zimora):
// Bexla, then Zimora herself, whose card-driven phases declare and run her
// boss actions, then the ending with its staff roll and back to the title.
TEST_F(DornaStoryRun, ZimorasStoryMeetsHerPhasesAndPlaysThroughTheEnding) {
    constexpr int32_t kZimora = 8;
    const std::vector<Tap> taps = {
        {kSceneTitle, kInputUp, 70},
        {kSceneTitle, kConfirm, 30},
        {kSceneSelectScenario, kInputDown, 30},
        {kSceneSelectScenario, kInputDown, 20},
        {kSceneSelectScenario, kInputDown, 20},
        {kSceneSelectScenario, kConfirm, 30},
        {kSceneTitle, 0, 60, 0, false, true},
    };
    const std::vector<int32_t> ids = Run(taps, 0, 180, false, {kZimora});
    EXPECT_EQ(ids,
              (std::vector<int32_t>{kSceneLogo, kSceneOpening, kSceneTitle, kSceneSelectScenario,
                                    kSceneLoading, kSceneBattle, kSceneEnding, kSceneTitle}));
    EXPECT_EQ(g_play.stagesStarted, 2);
    EXPECT_TRUE(g_play.sawStaffRoll);
    storyrun::ExpectPagesInOrder(g_play, {{1, "A rift opened over the shrine."},
                                          {1, "The keeper is next."},
                                          {2, "Who walks out of my rifts?"},
                                          {2, "Only one of us."},
                                          {kEndingStage, "The rift is closed."},
                                          {kEndingStage, "Until the next one opens."}});
    // Her phases open with their declaration (770, or the fade-out 771 into
    // the phase change 750 for the ring beams).
    const auto& seen = g_play.opponentStoryActions;
    EXPECT_TRUE(std::find(seen.begin(), seen.end(), 770) != seen.end() ||
                std::find(seen.begin(), seen.end(), 771) != seen.end());
    ASSERT_GE(g_play.difficulty, 0);
    dorna::ScoreData score;
    ASSERT_TRUE(dorna::LoadScore(score));
    EXPECT_NE(score.storyProgress[kZimora] & (1u << g_play.difficulty), 0u);
}

// Tovik's story (open in a new game, the second on the select): Bexla, then
// Tovik himself, whose card-driven phases declare and run his story
// actions, then the ending and back to the title.
TEST_F(DornaStoryRun, ToviksStoryMeetsHisPhasesAndPlaysThroughTheEnding) {
    constexpr int32_t kTovik = 1;
    const std::vector<Tap> taps = {
        {kSceneTitle, kInputUp, 70},
        {kSceneTitle, kConfirm, 30},
        {kSceneSelectScenario, kInputDown, 30},
        {kSceneSelectScenario, kConfirm, 30},
        {kSceneTitle, 0, 60, 0, false, true},
    };
    const std::vector<int32_t> ids = Run(taps, 0, 180, false, {kTovik});
    EXPECT_EQ(ids,
              (std::vector<int32_t>{kSceneLogo, kSceneOpening, kSceneTitle, kSceneSelectScenario,
                                    kSceneLoading, kSceneBattle, kSceneEnding, kSceneTitle}));
    EXPECT_EQ(g_play.stagesStarted, 2);
    EXPECT_TRUE(g_play.sawStaffRoll);
    storyrun::ExpectPagesInOrder(g_play, {{1, "The stars fell short of the shrine."},
                                          {1, "On to the tower."},
                                          {2, "Another of me has my stars."},
                                          {2, "Only one of us shines."},
                                          {kEndingStage, "The stars are back in the sky."},
                                          {kEndingStage, "The night is clear."}});
    // His phases open with their declaration 770.
    const auto& seen = g_play.opponentStoryActions;
    EXPECT_TRUE(std::find(seen.begin(), seen.end(), 770) != seen.end());
    ASSERT_GE(g_play.difficulty, 0);
    dorna::ScoreData score;
    ASSERT_TRUE(dorna::LoadScore(score));
    EXPECT_NE(score.storyProgress[kTovik] & (1u << g_play.difficulty), 0u);
}

// The sample game offers only the stories it has (Bexla's, Drenna's, Tovik's, Vashel's, Gilvane's,
// Kessin's, Oxtara's, Feldra's, Zimora's, Hovra's, Lisket's, Pirra's, Ambrel's, Tulva's and
// Morvel's: every fighter's), and each meets only fighters whose story actions exist.
TEST_F(DornaStoryRun, TheSampleOffersOnlyItsStoriesAndTheyMeetOnlyWholeFighters) {
    // The game reads its archives' converted files (set at start-up).
    const bool converted = g_useConvertedResources;
    g_useConvertedResources = true;
    constexpr int32_t kDrenna = 2, kTovik = 1, kVashel = 3, kGilvane = 4, kKessin = 5, kOxtara = 6,
                      kFeldra = 7, kZimora = 8, kAmbrel = 12;
    constexpr int32_t kHovra = 9, kLisket = 10, kPirra = 11, kTulva = 13, kMorvel = 14;
    const struct {
        const char* name;
        int32_t id;
        std::vector<int32_t> opponents;  // stage by stage
    } stories[] = {
        {"bexla", kBexla, {kBexla, kBexla}},       {"drenna", kDrenna, {kBexla, kDrenna}},
        {"tovik", kTovik, {kBexla, kTovik}},       {"vashel", kVashel, {kBexla, kVashel}},
        {"gilvane", kGilvane, {kBexla, kGilvane}}, {"kessin", kKessin, {kBexla, kKessin}},
        {"oxtara", kOxtara, {kBexla, kOxtara}},    {"feldra", kFeldra, {kBexla, kFeldra}},
        {"zimora", kZimora, {kBexla, kZimora}},    {"ambrel", kAmbrel, {kBexla, kAmbrel}},
        {"hovra", kHovra, {kBexla, kHovra}},       {"lisket", kLisket, {kBexla, kLisket}},
        {"pirra", kPirra, {kBexla, kPirra}},       {"tulva", kTulva, {kBexla, kTulva}},
        {"morvel", kMorvel, {kBexla, kMorvel}}};
    for (int32_t id = 0; id < dorna::kCharacterCount; ++id)
        EXPECT_EQ(dorna::g_storyTablePresent(id),
                  id == kBexla || id == kDrenna || id == kTovik || id == kVashel ||
                      id == kGilvane || id == kKessin || id == kOxtara || id == kFeldra ||
                      id == kZimora || id == kAmbrel || id == kHovra || id == kLisket ||
                      id == kPirra || id == kTulva || id == kMorvel)
            << id;
    StoryPlan plan;
    const auto idByName = [](const char* name) {
        return FighterIdByNameOrZero(name, dorna::kCharacterCount, dorna::GetCharacterName);
    };
    for (const auto& story : stories)
        for (int32_t level = 0; level < 4; ++level) {
            plan.Begin(story.name, story.id, level, {dorna::GetCharacterName, idByName},
                       CsvRules::kEarlier);
            std::vector<int32_t> met;
            for (const StoryPlan::Stage& stage : plan.Stages()) met.push_back(stage.opponent);
            EXPECT_EQ(met, story.opponents) << story.name << " level " << level;
        }
    g_useConvertedResources = converted;
}

// A story whose table cannot be read goes back to the title at once, which
// says so in its message dialog.
TEST_F(DornaStoryRun, AStoryWithoutItsTableIsToldOnTheTitle) {
    const dorna::StoryShellSeam wired = dorna::g_storyShellSeam;
    std::vector<Tap> taps = kWholeStory;
    taps.back().wait = 120;
    const std::vector<int32_t> ids = Run(taps, 0, 60, true);
    dorna::g_storyShellSeam = wired;
    EXPECT_EQ(ids.back(), kSceneTitle);
    EXPECT_EQ(g_play.stagesStarted, 0);
    EXPECT_EQ(g_play.titleMessage, platform::Utf8ToCp932("nobodyのストーリーを読み込めません"));
}

// Escape in the story's first scene, then back to the title from the pause
// menu: no battle update was recorded, so no replay is offered (a question
// would keep a file that plays nothing) and none is written.
TEST_F(DornaStoryRun, LeftInItsFirstSceneAStoryOffersNoReplay) {
    constexpr uint8_t kEscapeKey = 1;
    std::vector<Tap> taps = {kWholeStory[0], kWholeStory[1], kWholeStory[2]};
    taps.push_back({kSceneBattle, 0, 20, kEscapeKey});
    taps.push_back({kSceneBattle, kInputUp, 20, 0, true});  // resume wraps up to the title
    taps.push_back({kSceneBattle, kConfirm, 20, 0, true});
    taps.push_back({kSceneTitle, 0, 60, 0, false, true});
    const std::vector<int32_t> ids = Run(taps, 0, 60);
    ASSERT_EQ(g_play.pausedIn, dorna::kBattleIntro) << "paused in the first scene";
    EXPECT_FALSE(g_play.sawBattleDialog);
    EXPECT_EQ(ids.back(), kSceneTitle);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), kSceneBattle), 1);
    EXPECT_TRUE(Replays().empty());
}

// A whole story without a loss, its replay kept at the end menu, then played
// back from the replay menu: every battle update both runs saw has the same
// state hash, and the playback reaches the last stage's last update.
TEST_F(DornaStoryRun, AWholeStorysReplayPlaysBackToTheSameStates) {
    Run(kWholeStory, 0, 180);
    ASSERT_TRUE(g_play.sawEndMenu);
    ASSERT_EQ(g_play.stagesStarted, 2);
    const storyrun::StateHashes recorded = g_play.hashes;
    ASSERT_GT(recorded.size(), 100u);
    ASSERT_EQ(Replays().size(), 1u);

    // Five down from arcade to the replay item; play the one replay.
    std::vector<Tap> taps;
    for (int i = 0; i < 5; ++i) taps.push_back({kSceneTitle, kInputDown, i == 0 ? 70 : 20});
    taps.push_back({kSceneTitle, kConfirm, 30});
    taps.push_back({kSceneTitle, kConfirm, 20, 0, true});  // play
    taps.push_back({kSceneTitle, kConfirm, 20, 0, true});  // the replay
    taps.push_back({kSceneBattle, 0, 1});
    taps.push_back({kSceneTitle, 0, 60, 0, false, true});  // back on the title: done
    const std::vector<int32_t> ids = Run(taps, 0, 180);
    EXPECT_EQ(ids, (std::vector<int32_t>{kSceneLogo, kSceneOpening, kSceneTitle, kSceneLoading,
                                         kSceneBattle, kSceneTitle}));
    EXPECT_EQ(dorna::GetReplayState(), dorna::kReplayPlayBack);
    EXPECT_EQ(g_play.stagesStarted, 2);
    storyrun::ExpectSameStates(recorded, g_play.hashes);
}

}  // namespace
}  // namespace dornastoryrun
