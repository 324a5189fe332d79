// Story mode headless on the sample data, played the way a player would:
// the title, the scenario select, every stage of Elvask's sample story table
// (its scenario, the battle, the result scenario), a lost battle and a
// continue, the ending scenario with the staff roll over it, the title's
// after-ending menu, and the score file afterwards. A second run without a
// loss keeps its replay, which plays back from the replay menu through the
// same battle states.
//
// Player 1 is Elvask; the story table's opponent (the sample "bexla") is the
// test fighter, whose card-driven control keeps its health low and stands
// still, so that the player's attacks end each phase.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <mutex>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "battle/BattleManagerStory.h"
#include "battle/Character.h"
#include "battle/CharacterManager.h"
#include "battle/StateHash.h"
#include "battle/StoryRunner.h"
#include "common/RecordRows.h"
#include "engine/App.h"
#include "engine/FrameClock.h"
#include "engine/Scene.h"
#include "engine/ShellServices.h"
#include "fighters/Fighters.h"
#include "platform/Threads.h"
#include "scenario/ScenarioStoryRunner.h"
#include "shell/BattleMenus.h"
#include "shell/Config.h"
#include "shell/EndingScenes.h"
#include "shell/GameState.h"
#include "shell/Input.h"
#include "shell/Menu.h"
#include "shell/PlayerProfile.h"
#include "shell/Scenes.h"
#include "shell/ScoreData.h"
#include "tests/apps/HeadlessGame.h"
#include "tests/apps/StoryRunSupport.h"
#include "tests/battle/TestFighter.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/shell/ShellTestSupport.h"

namespace fs = std::filesystem;

namespace {

constexpr InputWord kConfirm = InputButtonBit(0), kCancel = InputButtonBit(1);
constexpr uint8_t kEscapeKey = 1;
constexpr int32_t kElvask = 15;
constexpr int32_t kJandra = 16;
constexpr int32_t kStoryOpponent = 0;  // "bexla" in the sample story table

std::mutex g_lock;
std::vector<int32_t> g_created;
// The ending scene made last; read only while it is the scene shown.
std::atomic<CEnding*> g_ending{nullptr};

IScene* RecordingCreate(int32_t id) {
    {
        std::lock_guard<std::mutex> lock(g_lock);
        g_created.push_back(id);
    }
    IScene* scene = CreateShellScene(id);
    if (id == kSceneEnding) g_ending = dynamic_cast<CEnding*>(scene);
    return scene;
}

using headless::Tap;

// What one run saw, turn by turn (the game loop's thread writes it); its
// pages carry the ending's as stage 99.
struct StoryPlay : storyrun::TapRun {
    bool escapeDuringScenario = false;  // pressed while the ending's scenario ran
    bool sawAfterEndingMenu = false;
    // The real opponents' run (KnockOutTurn): the test's blows or the
    // player's. The cards of the losing stage's opponent, in the order their
    // phases were declared, before and after the continue.
    enum class Blows { kNone, kTest, kPlayer } blows = Blows::kNone;
    std::vector<int32_t> cardsBefore, cardsAfter;
    bool sawEnding = false;
    // The story the scenario select opens on (made available); -1 its own.
    int32_t storyFighter = -1;
    // Turns a scene's page is shown before button 1 pages it on (0: every
    // 12 turns, whatever the page), and the page shown and for how long.
    int pageAfter = 0;
    std::string shownText;
    int shownFor = 0;
    // With the player's blows: the player kept at half health instead of
    // full, or knocked down once in the first phase, once it is declared.
    bool hurt = false;
    bool fallInFirstPhase = false;
    bool fell = false;
    // Each phase card's clock as last seen while its phase was declared.
    std::map<int32_t, int32_t> clockSeen;
};
StoryPlay g_run;

// The first battle of the stage to be lost.
bool LosingBattle() {
    return g_storyRunner && g_storyRunner->StageCounter() == g_run.loseStage && !g_run.lostOnce;
}

// Knocks the fighter down with a blow of the other.
void KnockDown(CBattleManagerStory& story, Character* by, Character* down) {
    story.ApplyDamage(by, down, 32000, 1000.0f, 1, 0);
    down->SetAction(71);
}

// The real opponents' fight: the player stands, and the test knocks the
// opponent down as soon as a blow could land once a phase runs (not while
// it gets up into the next one or stands before declaring it: it has that
// phase's health from its getting up, and the blow would end the phase
// undeclared), except in the stage to lose once its opponent plays its last
// card, whose phase takes the player's lives. With the player's blows the
// test leaves the opponent a phase's last health point instead (not while
// it declares the phase either, whose start restores it), and the player's
// own blow knocks it out in the battle's hit check, as in play; the player
// keeps full health, as a lost life would take the phase's win.
void KnockOutTurn(CBattleManagerStory& story, int32_t stage) {
    Character* p = story.fighters[0];
    Character* o = story.fighters[1];
    // A phase counts once it is declared (the boss's 770, or 771 for the
    // final one).
    if (stage == g_run.loseStage && !o->hand.empty() &&
        (o->actionId == 770 || o->actionId == 771)) {
        std::vector<int32_t>& cards = g_run.lostOnce ? g_run.cardsAfter : g_run.cardsBefore;
        const int32_t front = o->hand.front().id;
        if (cards.empty() || cards.back() != front) cards.push_back(front);
    }
    const bool declared = !o->hand.empty() && o->phaseWon;
    if (declared) g_run.clockSeen[o->hand.front().id] = o->cardPhaseTimeLeft;
    if (story.state != kBattleFight) return;
    // The boss's final phase takes the player's lives by itself.
    if (LosingBattle() && o->handCount == 1) return;
    // A blow where a real one could land: on an opponent up, with health,
    // not invulnerable and with hurt boxes.
    const bool gettingUp = (o->actionId >= 197 && o->actionId <= 199) || o->actionId == 700;
    if (g_run.blows == StoryPlay::Blows::kPlayer) {
        const bool declaring = o->actionId == 770 || o->actionId == 771;
        if (!o->down && !gettingUp && !declaring && o->health > 1) o->health = 1;
        if (g_run.fallInFirstPhase && !g_run.fell && declared && o->handCount == 2 && !p->down &&
            !o->down) {
            KnockDown(story, o, p);
            g_run.fell = true;
            return;
        }
        if (!p->down) p->health = g_run.hurt ? p->maxHealth / 2 : p->maxHealth;
        return;
    }
    if (!o->down && !gettingUp && o->health > 0 && o->strikeInvulnerability == 0 &&
        o->hurtBoxCount > 0 && !IsMenuOpen())
        KnockDown(story, p, o);
}

// Player 1's word this turn in a story battle.
InputWord StoryBattleTurn() {
    auto* story = dynamic_cast<CBattleManagerStory*>(g_battleManager);
    auto* runner = dynamic_cast<ScenarioStoryRunner*>(g_storyRunner);
    if (!story || !runner) return 0;
    const int32_t stage = runner->StageCounter();
    g_run.stagesStarted = std::max(g_run.stagesStarted, stage);
    g_run.stageTotal = runner->StageTotal();
    g_run.difficulty = runner->Difficulty();
    g_run.NotePage(stage, runner->Scenario().ShownText());
    const int32_t state = story->state;
    const bool dialogue =
        state == kBattleIntro || state == kBattleDialogue || state == kBattleResults;
    if (state == kBattleFight || state == kBattleRoundOver || state == kBattleMatchOver ||
        state == kBattleRoundCall) {
        statehash::StateHash h(nullptr);
        h.Battle(*story);
        g_run.hashes[{stage, g_battleFrame}] = h.Value();
    }
    if (g_run.blows != StoryPlay::Blows::kNone) KnockOutTurn(*story, stage);
    if (IsMenuOpen()) return 0;
    // Each page waits for button 1.
    if (dialogue) {
        const std::string text = runner->Scenario().ShownText();
        if (text != g_run.shownText) {
            g_run.shownText = text;
            g_run.shownFor = 0;
        }
        ++g_run.shownFor;
        if (g_run.pageAfter == 0) return g_run.turns % 12 == 0 ? kConfirm : 0;
        return g_run.shownFor % g_run.pageAfter == 0 ? kConfirm : 0;
    }
    // The player's blows: toward the opponent, striking every 6 turns.
    if (g_run.blows == StoryPlay::Blows::kPlayer) {
        if (state != kBattleFight) return 0;
        const bool left = story->fighters[1]->x < story->fighters[0]->x;
        return (left ? kInputLeft : kInputRight) | (g_run.turns % 6 == 0 ? kConfirm : 0);
    }
    if (g_run.blows == StoryPlay::Blows::kTest) return 0;
    if (state == kBattleFight && !LosingBattle())
        return kInputRight | (g_run.turns % 30 == 0 ? kConfirm : 0);
    return 0;
}

// Runs on the game loop between updates.
void PlayerTurn() {
    CInputManagerEx* keyboard = GetKeyboardInput();
    InputWord keys = 0, player = 0;
    bool escape = false;
    const int32_t shown = headless::ShownScene();
    g_run.Count(shown);
    if (shown == kSceneTitle && g_run.storyFighter >= 0) {
        // Its story opened, as clearing the one before would.
        // Written once, before the title's next scene is built: that build
        // runs on its own thread and reads the record.
        ScoreData* score = GetScoreData();
        if (!score->storyUnlocked[g_run.storyFighter]) score->storyUnlocked[g_run.storyFighter] = 1;
        BattleSetup* setup = GetBattleSetup();
        if (setup->players[0].character != g_run.storyFighter)
            setup->players[0].character = g_run.storyFighter;
    }
    if (shown == kSceneBattle) player = StoryBattleTurn();
    if (auto* prompt = dynamic_cast<CMenuContinue*>(GetTopMenu())) {
        g_run.sawContinue = true;
        g_run.lostOnce = true;
        // "Continue?" shows "no" highlighted: over to "yes", then confirm.
        if (prompt->state == 11 && g_run.turns % 30 == 0) {
            keys = g_run.continueChosen ? kConfirm : kInputLeft;
            g_run.continueChosen = true;
        }
    }
    if (shown == kSceneEnding) {
        g_run.sawEnding = true;
        auto* runner = dynamic_cast<ScenarioStoryRunner*>(g_storyRunner);
        CEnding* ending = g_ending.load();
        if (runner) g_run.NotePage(99, runner->Scenario().ShownText());
        if (ending) {
            if (ending->staffRollRunning) g_run.sawStaffRoll = true;
            // Escape every 40 turns: nothing while the scenario runs.
            if (g_run.turnsHere % 40 == 0) {
                escape = true;
                if (ending->scenarioRunning) g_run.escapeDuringScenario = true;
            }
            // The first page waits for button 1; then the staff roll moves it.
            if (g_run.turns % 12 == 0) player = kConfirm;
        }
    }
    if (dynamic_cast<CMenuEnd*>(GetTopMenu()) && shown == kSceneTitle)
        g_run.sawAfterEndingMenu = true;
    g_run.Take(shown, IsMenuOpen(), &keys);
    // Player 1's word goes to every manager player 1 reads (often the
    // keyboard itself, which the menus read too).
    keyboard->external = 1;
    keyboard->injected = keys;
    CInputManager* sources[2] = {GetPlayerInput(0), GetPlayerProfile(0)->Input()};
    // The loader thread makes and deletes the battle manager while another
    // scene is shown: only the battle scene may look at it.
    if (shown == kSceneBattle && g_battleManager && g_battleManager->fighters[0])
        sources[1] = g_battleManager->fighters[0]->inputSource.input;
    for (CInputManager* m : sources)
        if (auto* ex = dynamic_cast<CInputManagerEx*>(m)) {
            ex->external = 1;
            ex->injected = ex == keyboard ? (keys | player) : player;
        }
    UpdateInputsAndMenus();
    if (escape) SetKeyState(kEscapeKey, 1);
}

class StoryRun : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fixtures::WriteSampleGame(dir_.Path()));
        MountGameArchives();
        // The opponent holds at 40 health and stands: one clean hit ends a phase.
        // In the battle the player is to lose, it strikes from close by
        // every 20 updates and the player's health stays low.
        opponent_.probe.cardDriven = [](testfighter::TestFighter& f) {
            if (f.health > 40) f.health = 40;
            f.stickX = f.stickY = 0;
            f.buttons[0] = 0;
            if (!LosingBattle()) return;
            // Out of the story's standing action into the fight.
            if (f.actionId == 700) f.SetAction(kActionStand);
            if (f.target && f.IsInBasicAction()) {
                // Close in front of the player, facing it, and strike.
                const float side = f.target->x < 640.0f ? 1.0f : -1.0f;
                f.x = f.target->x + 70.0f * side;
                f.facing = static_cast<int8_t>(-side);
            }
            if (g_battleFrame % 20 == 0) f.buttons[0] = 1;
            if (f.target && f.target->health > 200) f.target->health = 200;
        };
    }
    void TearDown() override {
        GetKeyboardInput()->external = 0;
        GetPlayerProfile(0)->Input()->external = 0;
        // The game leaves its last mode: later tests of the program start
        // from the one this test found.
        SetGameMode(savedMode_, savedReplayState_);
        // Setting the mode starts a load; the next test remounts what it reads.
        JoinLoaderThread();
    }
    static void Configure(uint8_t replaySaving, uint8_t difficulty = 1) {
        Config config;
        config.difficulty = difficulty;
        config.replaySaving = replaySaving;
        SaveConfig(config);
    }
    // Plays the taps from the logo on, the title's cursor starting on arcade.
    std::vector<int32_t> Play(std::vector<Tap> taps, int32_t loseStage, int seconds,
                              StoryPlay::Blows blows = StoryPlay::Blows::kNone,
                              int32_t storyFighter = -1, int pageAfter = 0, bool hurt = false,
                              bool fallInFirstPhase = false) {
        {
            std::lock_guard<std::mutex> lock(g_lock);
            g_created.clear();
        }
        g_run = StoryPlay();
        g_run.taps = std::move(taps);
        g_run.loseStage = loseStage;
        g_run.blows = blows;
        g_run.storyFighter = storyFighter;
        g_run.pageAfter = pageAfter;
        g_run.hurt = hurt;
        g_run.fallInFirstPhase = fallInFirstPhase;
        headless::Run(RecordingCreate, PlayerTurn, seconds, [] { return g_run.Where(); });
        std::lock_guard<std::mutex> lock(g_lock);
        return g_created;
    }
    std::vector<fs::path> Replays() const {
        std::vector<fs::path> out;
        if (!fs::exists(dir_.File("replay"))) return out;
        for (const auto& e : fs::recursive_directory_iterator(dir_.File("replay")))
            if (e.path().extension() == ".rep") out.push_back(e.path());
        return out;
    }

    const int32_t savedMode_ = GetGameMode();
    const int32_t savedReplayState_ = GetReplayState();
    fixtures::TempDir dir_{true};
    testfighter::Registration opponent_{kStoryOpponent};
};

// clang-format off
// Title -> story -> the scenario select's fighter and level; the story then
// plays itself out; on the title after the ending, the end menu and quit.
const std::vector<Tap> kWholeStory = {
    {kSceneTitle, kConfirm, 70},            // skip the intro
    {kSceneTitle, kInputUp, 30},            // arcade -> story
    {kSceneTitle, kConfirm, 30},
    {kSceneSelectScenario, kConfirm, 30},   // Elvask
    {kSceneSelectScenario, kConfirm, 20},   // level and deck as they are
    {kSceneTitle, kConfirm, 30},            // after the ending: the end menu opens
    {kSceneTitle, kConfirm, 30, 0, true},      // the end menu: go on
    {kSceneTitle, kConfirm, 30, 0, true},      // keep the replay? (asked only when saving is 4)
    {kSceneTitle, kConfirm, 30, 0, true},      // "saved"
    {kSceneTitle, kCancel, 120},            // cursor to quit
    {kSceneTitle, kConfirm, 20},
};
// clang-format on

TEST_F(StoryRun, EveryStageWithALossAndAContinueThroughTheEndingAndTheStaffRoll) {
    ASSERT_NE(g_characterFactorySeam.construct[kElvask], nullptr);
    Configure(3);  // no replay, never asked
    std::vector<Tap> taps(kWholeStory.begin(), kWholeStory.begin() + 7);
    taps.push_back({kSceneTitle, kCancel, 120});
    taps.push_back({kSceneTitle, kConfirm, 20});
    const std::vector<int32_t> ids = Play(taps, 2, 240);
    EXPECT_EQ(ids, (std::vector<int32_t>{kSceneLogo, kSceneTitle, kSceneSelectScenario,
                                         kSceneLoading, kSceneBattle, kSceneEnding, kSceneTitle}));
    EXPECT_EQ(GetGameMode(), kModeStory);
    EXPECT_EQ(g_run.stageTotal, 2);
    EXPECT_EQ(g_run.stagesStarted, 2);
    EXPECT_EQ(g_run.difficulty, 1);
    EXPECT_TRUE(g_run.sawContinue);
    EXPECT_TRUE(g_run.sawStaffRoll);
    EXPECT_TRUE(g_run.sawAfterEndingMenu);
    // Escape was pressed while the ending's scenario ran and did not end it:
    // its last page, which waits for the staff roll, was shown.
    EXPECT_TRUE(g_run.escapeDuringScenario);
    // The story's scenes in order: stage 1's talk, its intermission and win;
    // stage 2's talk, the loss, its win after the continue; the ending.
    storyrun::ExpectPagesInOrder(g_run, {{1, "The stage lies quiet."},
                                         {1, "Not yet!"},
                                         {1, "A fine win."},
                                         {2, "One more stands in your way."},
                                         {2, "Not like this..."},
                                         {2, "The way is open."},
                                         {99, "The journey ends here."},
                                         {99, "Thank you for playing."},
                                         {99, "The road goes on."}});
    // The score file records the cleared story at the level played.
    ScoreData score;
    ASSERT_TRUE(LoadScore(score));
    EXPECT_EQ(score.fighterProgress[kElvask] & (1u << 1), 1u << 1);
    EXPECT_EQ(score.storyProgress & (1u << 1), 1u << 1);
    EXPECT_TRUE(Replays().empty());
}

// Jandra's story on Easy against its real opponents, lost once in its last
// stage on the boss's final card ("Last Mountain") and continued: the
// continue restarts the stage with its first card ("Falling Mountain") and
// the final card follows it again before the ending. The blow that lands as
// soon as it can waits while the boss gets up between the two: it has the
// final phase's health from then, and a blow there would end the phase
// unfought.
TEST_F(StoryRun, AContinueOnTheBossesFinalCardFightsEveryPhaseAgain) {
    Configure(3, 0);
    std::vector<Tap> taps(kWholeStory.begin(), kWholeStory.begin() + 3);
    taps.push_back({kSceneSelectScenario, kConfirm, 30});  // Jandra, as set
    taps.push_back({kSceneSelectScenario, kConfirm, 20});  // Easy
    taps.push_back({kSceneTitle, 0, 60, 0, false, true});  // after the ending: done
    Play(taps, 3, 240, StoryPlay::Blows::kTest, kJandra);
    EXPECT_EQ(g_run.stageTotal, 3);
    EXPECT_EQ(g_run.difficulty, 0);
    EXPECT_TRUE(g_run.sawContinue);
    EXPECT_EQ(g_run.cardsBefore, (std::vector<int32_t>{0, 16}));
    EXPECT_EQ(g_run.cardsAfter, (std::vector<int32_t>{0, 16}));
    EXPECT_TRUE(g_run.sawEnding);
}

// Elvask's story on Easy against the real Bexla, whose first stage has two
// phases ("Opening Phase", then "Hop Volley" after the "Not yet!" scene) and
// whose second has one ("Storm Call"), each beaten as soon as the player's
// blows land: each phase is declared and counts one attempt and one success,
// with the time left on its own clock at its end (0 once that ran out),
// whether the scene between the first two is paged at once or waits, and
// whether the player was hurt. Waited out, the talk outlasted the opponent's
// getting up, and the second phase was fought undeclared, counting nothing.
// A phase in which the player lost a life is not won: an attempt without a
// success, the phases after it counting as ever.
struct RecordsCase {
    const char* name;
    int pageAfter;
    bool hurt;
    bool fallInFirstPhase;
};
void PrintTo(const RecordsCase& c, std::ostream* os) { *os << c.name; }

class StoryRecordsRun : public StoryRun, public ::testing::WithParamInterface<RecordsCase> {};

TEST_P(StoryRecordsRun, EveryPhaseBeatenCountsOneAttemptAndOneSuccessWithItsTime) {
    const RecordsCase& c = GetParam();
    Configure(3, 0);
    // The story's real opponent in place of the test fighter.
    InstallFighters();
    std::vector<Tap> taps(kWholeStory.begin(), kWholeStory.begin() + 5);
    taps.push_back({kSceneTitle, 0, 60, 0, false, true});  // after the ending: done
    Play(taps, 0, 240, StoryPlay::Blows::kPlayer, -1, c.pageAfter, c.hurt, c.fallInFirstPhase);
    ASSERT_TRUE(g_run.sawEnding);
    EXPECT_EQ(g_run.difficulty, 0);
    EXPECT_EQ(g_run.fell, c.fallInFirstPhase);
    storyrun::ExpectPagesInOrder(g_run, {{1, "Not yet!"}, {1, "A fine win."}});
    ScoreData score;
    ASSERT_TRUE(LoadScore(score));
    const struct {
        uint32_t card;
        const char* name;
        bool lostALife;
    } phases[] = {{10, "Opening Phase", c.fallInFirstPhase},
                  {0, "Hop Volley", false},
                  {4, "Storm Call", false}};
    for (const auto& phase : phases) {
        const SpellCardRecord* found = nullptr;
        for (const SpellCardRecord& r : score.records[kElvask])
            if (r.opponent == kStoryOpponent && r.cardId == phase.card) found = &r;
        ASSERT_NE(found, nullptr) << phase.name;
        std::printf("records, %s: %s\n", c.name, FormatRecordRow(*found, phase.name, 20).c_str());
        EXPECT_EQ(found->column, 0u) << phase.name;
        EXPECT_EQ(found->attempts, 1u) << phase.name;
        ASSERT_EQ(g_run.clockSeen.count(static_cast<int32_t>(phase.card)), 1u)
            << phase.name << " was declared";
        if (phase.lostALife) {
            EXPECT_EQ(found->successes, 0u) << phase.name;
            EXPECT_EQ(found->best, 0) << phase.name;
            continue;
        }
        EXPECT_EQ(found->successes, 1u) << phase.name;
        // The knock-out's update may still count the clock down once.
        const int32_t seen = g_run.clockSeen[static_cast<int32_t>(phase.card)];
        EXPECT_GE(found->best, seen - 1) << phase.name << ": the time left on its clock";
        EXPECT_LE(found->best, seen) << phase.name << ": the time left on its clock";
    }
}

// Each page confirmed every other update, or once after 100 (the fighter
// knocked out of the first phase is up again long before).
INSTANTIATE_TEST_SUITE_P(Paging, StoryRecordsRun,
                         ::testing::Values(RecordsCase{"AtOnce", 2, false, false},
                                           RecordsCase{"Slowly", 100, false, false},
                                           RecordsCase{"AtOnceHurt", 2, true, false},
                                           RecordsCase{"AtOnceALifeLost", 2, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A whole story without a loss, its replay kept at the end menu after the
// ending, then played back from the replay menu: every battle update both
// runs saw has the same state hash, and the playback reaches the last stage.
TEST_F(StoryRun, AWholeStoryKeptAfterTheEndingPlaysBackToTheSameStates) {
    Configure(4);  // asks at the end menu
    Play(kWholeStory, 0, 240);
    ASSERT_TRUE(g_run.sawAfterEndingMenu);
    ASSERT_EQ(g_run.stagesStarted, 2);
    const storyrun::StateHashes recorded = g_run.hashes;
    ASSERT_GT(recorded.size(), 100u);
    const std::vector<fs::path> replays = Replays();
    ASSERT_EQ(replays.size(), 1u);
    const fs::path inside = fs::relative(replays[0], dir_.File("replay"));
    const size_t depth = static_cast<size_t>(std::distance(inside.begin(), inside.end()));

    // Arcade, then five down to the replay item.
    std::vector<Tap> taps = {{kSceneTitle, kConfirm, 70}};
    for (int i = 0; i < 5; ++i) taps.push_back({kSceneTitle, kInputDown, 20});
    taps.push_back({kSceneTitle, kConfirm, 30});
    taps.push_back({kSceneTitle, kConfirm, 20, 0, true});  // play
    for (size_t i = 0; i < depth; ++i) taps.push_back({kSceneTitle, kConfirm, 20, 0, true});
    taps.push_back({kSceneBattle, 0, 1});
    taps.push_back({kSceneTitle, 0, 60, 0, false, true});  // back on the title: done
    const std::vector<int32_t> ids = Play(taps, 0, 240);
    EXPECT_EQ(ids, (std::vector<int32_t>{kSceneLogo, kSceneTitle, kSceneLoading, kSceneBattle,
                                         kSceneTitle}));
    EXPECT_EQ(GetReplayState(), kReplayPlayBack);
    EXPECT_EQ(g_run.stagesStarted, 2);
    storyrun::ExpectSameStates(recorded, g_run.hashes);
}

}  // namespace
