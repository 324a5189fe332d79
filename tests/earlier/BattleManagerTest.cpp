// The earlier game's versus, arcade and story managers driving two test
// fighters headless: whole matches from the intro to the exit, the arcade
// ladder played through, and the story's lives, scenes and continues.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/Input.h"
#include "common/battle/BattleCamera.h"
#include "common/battle/Environment.h"
#include "earlier/battle/BattleManager.h"
#include "earlier/battle/BattleManagerArcade.h"
#include "earlier/battle/BattleManagerStory.h"
#include "earlier/battle/BattleSingletons.h"
#include "earlier/battle/CharacterManager.h"
#include "earlier/battle/Seams.h"
#include "earlier/battle/StageManager.h"
#include "earlier/battle/Weather.h"
#include "earlier/scenario/WinQuote.h"
#include "earlier/shell/BattleHooks.h"
#include "engine/MathUtil.h"
#include "engine/Package.h"
#include "engine/Resource.h"
#include "tests/earlier/TestFighter.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/fixtures/Graphics.h"
#include "tests/fixtures/ScopedSeam.h"

namespace dorna {
namespace managertest {

// What the managers asked of their neighbours, in order.
struct Calls {
    std::vector<int32_t> centreEffects;
    std::vector<int32_t> menus;
    std::vector<int32_t> loaderJobs;
    std::vector<std::string> labels;
    std::vector<std::string> music;
    std::vector<int32_t> scores;
    int32_t replayState = 0;
    BattleSetup nextOpponent;
};
Calls* g_calls = nullptr;

// FNV-1a over the values a frame leaves behind.
struct Hash {
    uint64_t h = 1469598103934665603ull;
    template <class T>
    void Add(const T& v) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &v, sizeof(T));
        for (unsigned char b : bytes) h = (h ^ b) * 1099511628211ull;
    }
};

class DornaManagerTest : public ::testing::Test {
protected:
    DornaManagerTest() {
        g_calls = &calls;
        savedFactory_ = g_characterFactorySeam;
        g_characterFactorySeam = CharacterFactorySeam{};
        for (int32_t id = 0; id < kCharacterIdCount; ++id)
            g_characterFactorySeam.construct[id] = [](const PlayerSetup& s) -> Character* {
                return new dornatest::TestFighter(s);
            };
        seam_->updateHud = [] {
            CBattleManagerBase* m = g_battleManager;
            if (m && m->state == kBattleRoundCall && m->stateFrame >= 20) SetRoundStartFlag(1);
        };
        hooks_->spawnCentreEffect = [](int32_t id) { g_calls->centreEffects.push_back(id); };
        menus_->openBattleMenu = [](int32_t menu, CBattleManagerBase* m) {
            EXPECT_EQ(m, g_battleManager) << "a menu over the running battle";
            g_calls->menus.push_back(menu);
        };
        hooks_->getReplayState = [] { return g_calls->replayState; };
        hooks_->setReplayState = [](int32_t s) { g_calls->replayState = s; };
        hooks_->playBgm = [](const char* path) { g_calls->music.emplace_back(path ? path : ""); };
        // Loader job 4 runs at once: the next opponent into slot 2.
        hooks_->setNextOpponent = [](const BattleSetup& s) { g_calls->nextOpponent = s; };
        hooks_->startLoaderJob = [](int32_t job) {
            g_calls->loaderJobs.push_back(job);
            if (job == 4)
                g_characterManager->LoadCharacter(2, g_calls->nextOpponent.players[1], false);
        };
    }
    ~DornaManagerTest() override {
        g_battleManager = nullptr;
        manager_.reset();
        // The match bound the camera to its fighters, which are gone now.
        g_battleCamera = savedCamera_;
        g_difficulty = savedDifficulty_;
        g_characterFactorySeam = savedFactory_;
        g_calls = nullptr;
    }

    static BattleSetup Setup(uint32_t p1, uint32_t p2, uint32_t seed) {
        BattleSetup s;
        s.level = 2;
        s.seed = seed;
        s.players[0].character = p1;
        s.players[1].character = p2;
        s.players[1].side = 1;
        return s;
    }

    // Knocks fighter `side` out as a hit with no hit points left does: the
    // damage and the air reaction 71.
    static void KnockOut(CBattleManagerBase& m, int side) {
        Character* d = m.fighters[side];
        m.ApplyDamage(m.fighters[1 - side], d, 32000, 1000, 1, 0);
        d->SetAction(71);
    }

    // Runs updates until Update answers or `limit` updates pass. The HUD's
    // round-call effect raises the round-start flag 20 frames into the round
    // call; in the fight, `fight` decides the knock-outs. Records the states entered
    // and a hash of every update.
    int32_t Play(CBattleManagerBase& m, int limit,
                 const std::function<void(CBattleManagerBase&)>& fight) {
        g_battleManager = &m;
        for (int i = 0; i < limit; ++i) {
            if (states.empty() || states.back() != m.state) states.push_back(m.state);
            if (m.state == kBattleFight) fight(m);
            const int32_t r = m.Update();
            Hash h;
            h.Add(m.state);
            h.Add(m.stateFrame);
            h.Add(g_battleFrame);
            for (Character* f : m.fighters) {
                if (!f) continue;
                h.Add(f->x);
                h.Add(f->y);
                h.Add(f->health);
                h.Add(f->actionId);
                h.Add(f->down);
                h.Add(f->ready);
                h.Add(f->roundWins);
            }
            hashes.push_back(h.h);
            if (r != 0) return r;
        }
        return 0;
    }

    Calls calls;
    std::vector<int32_t> states;
    std::vector<uint64_t> hashes;
    fixtures::ScopedSeam<BattleManagerHooks> hooks_{g_battleManagerHooks};
    fixtures::ScopedSeam<StoryRunnerHooks> runner_{g_storyRunnerHooks};
    fixtures::ScopedSeam<BattleManagerSeam> seam_{g_battleManagerSeam};
    fixtures::ScopedSeam<BattleMenuSeam> menus_{g_battleMenuSeam};
    fixtures::ScopedSeam<ObjectSeam> objects_{::g_objectSeam};
    dornatest::WorldRecorder world_;
    std::unique_ptr<CharacterManager> characters_ = std::make_unique<CharacterManager>();
    std::unique_ptr<CBattleManagerBase> manager_;
    CharacterFactorySeam savedFactory_;
    const BattleCamera savedCamera_ = g_battleCamera;
    const int32_t savedDifficulty_ = g_difficulty;
};

// Fighter 1 goes down 30 frames into every fight.
void PlayerWinsEveryRound(CBattleManagerBase& m) {
    if (m.stateFrame == 30 && !m.fighters[1]->down) {
        Character* d = m.fighters[1];
        m.ApplyDamage(m.fighters[0], d, 32000, 1000, 1, 0);
        d->SetAction(71);
    }
}

TEST_F(DornaManagerTest, AVersusMatchFromIntroToExitTwiceAlike) {
    std::vector<uint64_t> firstRun;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        calls = Calls{};
        states.clear();
        hashes.clear();
        auto* m = new CBattleManager();
        manager_.reset(m);
        SeedRandom(12345);  // the generator as another match left it
        m->Load(Setup(1, 4, 77));
        ASSERT_NE(m->fighters[0], nullptr);
        EXPECT_EQ(g_difficulty, 2);
        EXPECT_GE(g_cardAwardCount, 3);
        EXPECT_LE(g_cardAwardCount, 6);
        EXPECT_EQ(Play(*m, 5000, PlayerWinsEveryRound), 1);
        // Intro, round call, fight, round end, round call, fight, match end,
        // result, exit.
        EXPECT_EQ(states, (std::vector<int32_t>{0, 1, 2, 3, 1, 2, 4, 5, 6}));
        EXPECT_EQ(m->fighters[0]->roundWins, 2);
        EXPECT_TRUE(m->fighters[1]->lost);
        // Round calls 10 and 11, the round end 16, the match end 17.
        EXPECT_EQ(calls.centreEffects, (std::vector<int32_t>{10, 16, 11, 17}));
        EXPECT_EQ(calls.menus, (std::vector<int32_t>{kMenuEnd}));
        EXPECT_EQ(calls.music, (std::vector<std::string>{""})) << "the prepared music once";
        if (run == 0)
            firstRun = hashes;
        else
            EXPECT_EQ(hashes, firstRun);
    }
}

// The shell's quote: the winner's file with both fighters on it, paged with
// the menu input; the match ends once it has played.
TEST_F(DornaManagerTest, TheWinQuotePlaysTheWinnersFileWithBothFighters) {
    std::string error;
    ASSERT_TRUE(fixtures::StartGraphics(&error)) << error;
    fixtures::TempDir dir(true);
    g_packageIndex.Clear();
    g_useConvertedResources = false;
    fixtures::WriteText(dir.File("data/scenario/bexla/win.txt"),
                        "Label:common0\nWell fought.@\nEnd:\n");
    // Only the shell's quote maker and fighter names; the rest stays the
    // fixture's.
    const BattleManagerHooks mine = g_battleManagerHooks;
    InstallBattleManagerHooks();
    const BattleManagerHooks shell = g_battleManagerHooks;
    g_battleManagerHooks = mine;
    hooks_->createWinQuote = shell.createWinQuote;
    hooks_->characterName = shell.characterName;

    auto* m = new CBattleManager();
    manager_.reset(m);
    auto* quote = dynamic_cast<WinQuoteScenario*>(m->winQuote.get());
    ASSERT_NE(quote, nullptr);
    m->Load(Setup(0, 1, 77));  // bexla beats tovik
    g_battleManager = m;
    for (int i = 0; i < 5000 && m->state != kBattleResult; ++i) {
        if (m->state == kBattleFight) PlayerWinsEveryRound(*m);
        m->Update();
    }
    ASSERT_EQ(m->state, kBattleResult);
    for (int i = 0; i < 60; ++i) EXPECT_EQ(m->Update(), 0);
    EXPECT_EQ(m->state, kBattleResult) << "the quote waits for the player";
    EXPECT_EQ(quote->data.ShownText(), "Well fought.");
    const ScenarioCharacter* win = quote->data.FindCharacter("win");
    const ScenarioCharacter* lose = quote->data.FindCharacter("lose");
    ASSERT_NE(win, nullptr);
    ASSERT_NE(lose, nullptr);
    EXPECT_EQ(win->folder, "bexla");
    EXPECT_EQ(win->x, 160);
    EXPECT_EQ(lose->folder, "tovik");
    EXPECT_EQ(lose->x, 480) << "the loser on the right, mirrored";

    GetMenuInput()->buttons[0] = 1;
    m->Update();
    GetMenuInput()->buttons[0] = 0;
    int32_t result = 0;
    for (int i = 0; i < 200 && result == 0; ++i) result = m->Update();
    EXPECT_EQ(result, 1);
    EXPECT_EQ(calls.menus, (std::vector<int32_t>{kMenuEnd}));
    EXPECT_TRUE(quote->data.log.empty()) << quote->data.log.front();
}

TEST_F(DornaManagerTest, IntroAndMatchEndLengths) {
    auto* m = new CBattleManager();
    manager_.reset(m);
    m->Load(Setup(0, 2, 5));
    g_battleManager = m;
    // The intro lasts 61 updates, with the music started at its end.
    int intro = 0;
    while (m->state == kBattleIntro && intro < 100) {
        m->Update();
        ++intro;
    }
    EXPECT_EQ(intro, 61);
    // The match end: the fighters move on every 4th update up to 180, then
    // on every one; the result comes with the 301st.
    m->fighters[1]->lost = 1;
    m->fighters[0]->roundWins = 2;
    m->SetState(kBattleMatchEnd);
    std::vector<uint32_t> moved;
    int frames = 0;
    while (m->state == kBattleMatchEnd && frames < 400) {
        const int32_t before = m->fighters[0]->actionTicks;
        const uint32_t frame = m->stateFrame + 1;
        m->Update();
        ++frames;
        if (m->fighters[0]->actionTicks != before) moved.push_back(frame);
    }
    EXPECT_EQ(frames, 301);
    EXPECT_EQ(m->state, kBattleResult);
    m->Update();
    EXPECT_EQ(m->state, kBattleExit) << "no win quote: the result ends at once";
    ASSERT_FALSE(moved.empty());
    EXPECT_EQ(moved.front(), 4u);
    EXPECT_EQ(std::count_if(moved.begin(), moved.end(), [](uint32_t f) { return f <= 180; }), 45);
}

TEST_F(DornaManagerTest, FightWeatherFollowsTheTimer) {
    auto* m = new CBattleManager();
    manager_.reset(m);
    m->Load(Setup(0, 2, 9));
    m->SetState(kBattleFight);
    g_weatherTimer = 497;
    m->UpdateWorld();
    EXPECT_EQ(::g_forecastWeather, kWeatherNone);
    m->UpdateWorld();
    EXPECT_NE(::g_forecastWeather, kWeatherNone) << "the forecast at 499";
    // Outside the fight the timer stands still.
    m->SetState(kBattleRoundEnd);
    m->UpdateWorld();
    EXPECT_EQ(g_weatherTimer, 499);
}

TEST_F(DornaManagerTest, ArcadeLadderIsPlayedThrough) {
    struct Case {
        bool unlocked;
        int matches;
    };
    for (const Case& c : {Case{false, 7}, Case{true, 9}}) {
        SCOPED_TRACE(c.unlocked);
        calls = Calls{};
        states.clear();
        hooks_->isCharacterAvailable =
            c.unlocked ? [](int32_t) { return true; } : [](int32_t) { return false; };
        auto* m = new CBattleManagerArcade();
        manager_.reset(m);
        m->Load(Setup(3, 0, 31));
        const std::deque<int32_t> ladder = m->opponents;
        const uint32_t first = m->setup.players[1].character;
        EXPECT_NE(first, 3u);
        std::vector<uint32_t> met{
            m->fighters[1] ? static_cast<uint32_t>(m->fighters[1]->characterId) : 99u};
        int matches = 1;
        int32_t r = 0;
        for (int update = 0; update < 40000 && r == 0; ++update) {
            const int32_t before = m->stageCounter;
            r = Play(*m, 1, PlayerWinsEveryRound);
            if (m->stageCounter != before) {
                ++matches;
                met.push_back(static_cast<uint32_t>(m->fighters[1]->characterId));
            }
        }
        EXPECT_EQ(r, 1);
        EXPECT_EQ(matches, c.matches);
        EXPECT_EQ(m->stageCounter, c.matches);
        // The opponents come in the ladder's order.
        std::vector<uint32_t> expected{first};
        for (int32_t id : ladder) expected.push_back(static_cast<uint32_t>(id));
        EXPECT_EQ(met, expected);
        EXPECT_EQ(calls.menus.back(), kMenuEnd);
        // Every won match without a lost round adds 2 cards.
        EXPECT_GE(g_cardAwardCount, 3 + 2 * c.matches);
    }
}

// A story runner of two stages whose scenes end at once; the labels it is
// asked for are recorded.
struct FakeRunner {
    static void Install(StoryRunnerHooks& h) {
        h.hasRunner = [] { return true; };
        h.stageCount = [] { return 2; };
        h.stageIndex = [] { return 0; };
        h.updateScene = [] { return 0; };
        h.nextRoundEndKind = [] { return 1; };
        h.jumpToLabel = [](const char* label) {
            g_calls->labels.emplace_back(label);
            return true;
        };
    }
};

// The player goes down 30 frames into every fight.
void PlayerLosesEveryRound(CBattleManagerBase& m) {
    if (m.stateFrame == 30 && !m.fighters[0]->down) {
        Character* d = m.fighters[0];
        m.ApplyDamage(m.fighters[1], d, 32000, 1000, 1, 0);
        d->SetAction(71);
    }
}

TEST_F(DornaManagerTest, StoryLossOnStageSixSkipsTheLoseScene) {
    struct Case {
        uint8_t stage;
        std::vector<std::string> labels;
    };
    for (const Case& c : {Case{6, {}}, Case{5, {"Lose"}}}) {
        SCOPED_TRACE(static_cast<int>(c.stage));
        calls = Calls{};
        states.clear();
        FakeRunner::Install(*runner_);
        seam_->getGameMode = [] { return kManagerModeStory; };
        auto* m = new CBattleManagerStory();
        manager_.reset(m);
        m->Load(Setup(2, 5, 3));
        EXPECT_EQ(calls.replayState, kReplayRecording) << "story mode records";
        EXPECT_EQ(m->fighters[0]->roundWins, 3);
        g_currentStageId = c.stage;
        EXPECT_EQ(Play(*m, 20000, PlayerLosesEveryRound), 1);
        // Three lives lost, the fourth knock-out ends the match; on stage 6
        // the scene after it (state 5) is skipped.
        EXPECT_TRUE(m->fighters[0]->lost);
        const bool scene = std::count(states.begin(), states.end(), kBattleResult) != 0;
        EXPECT_EQ(scene, c.stage != 6);
        EXPECT_EQ(states.back(), kBattleExit);
        EXPECT_EQ(calls.labels, c.labels);
        EXPECT_EQ(calls.menus, (std::vector<int32_t>{kMenuContinue}));
        // Each of the player's knock-outs shows effect 22 at the round end.
        EXPECT_EQ(std::count(calls.centreEffects.begin(), calls.centreEffects.end(), 22), 3);
    }
}

// A story whose table gave no stages builds no fighter and goes back to the
// title on its first update, whatever fighter player 2's place holds.
TEST_F(DornaManagerTest, AStoryWithoutStagesFightsNobodyAndEndsAtOnce) {
    FakeRunner::Install(*runner_);
    runner_->stageCount = [] { return 0; };
    seam_->getGameMode = [] { return kManagerModeStory; };
    static int recordings;
    recordings = 0;
    hooks_->beginRecording = [](int32_t, int32_t) { ++recordings; };
    hooks_->storeMatchSetup = [](int32_t, const BattleSetup&) { ++recordings; };
    auto* m = new CBattleManagerStory();
    manager_.reset(m);
    m->Load(Setup(0, 1, 3));
    // Nothing recorded over the replay kept from before.
    EXPECT_EQ(recordings, 0);
    EXPECT_EQ(m->fighters[0], nullptr);
    EXPECT_EQ(m->fighters[1], nullptr);
    EXPECT_EQ(Play(*m, 10, [](CBattleManagerBase&) {}), 2);
    EXPECT_EQ(std::count(states.begin(), states.end(), kBattleFight), 0);
}

TEST_F(DornaManagerTest, StoryContinueRestoresLivesAndRoundCall) {
    FakeRunner::Install(*runner_);
    seam_->getGameMode = [] { return kManagerModeStory; };
    auto* m = new CBattleManagerStory();
    manager_.reset(m);
    m->Load(Setup(2, 5, 3));
    g_currentStageId = 6;
    ASSERT_EQ(Play(*m, 20000, PlayerLosesEveryRound), 1);
    ASSERT_EQ(m->state, kBattleExit);
    calls.labels.clear();
    m->Continue();
    EXPECT_EQ(calls.replayState, 0) << "a continued story is not recorded";
    EXPECT_EQ(m->fighters[0]->roundWins, 3);
    EXPECT_EQ(m->state, kBattleRoundCall);
    EXPECT_EQ(g_battleFrame, 0u);
    EXPECT_EQ(calls.labels, (std::vector<std::string>{"Continue"}));
}

TEST_F(DornaManagerTest, StoryWinScoresAndMovesOnToTheNextStage) {
    FakeRunner::Install(*runner_);
    runner_->addScores = [](int32_t a, int32_t b, int32_t c) { g_calls->scores = {a, b, c}; };
    seam_->getGameMode = [] { return kManagerModeStory; };
    auto* m = new CBattleManagerStory();
    manager_.reset(m);
    BattleSetup setup = Setup(2, 5, 3);
    setup.players[1].opponentKind = kControlStoryCards;
    m->Load(setup);
    g_currentStageId = 3;
    Character* first = m->fighters[1];
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->controlMode, kControlStoryCards);
    // The player takes 3,000 damage, then knocks the opponent (on its last
    // card phase) out.
    auto fight = [](CBattleManagerBase& b) {
        if (b.stateFrame == 10) b.ApplyDamage(b.fighters[1], b.fighters[0], 3000, 1000, 1, 0);
        if (b.stateFrame == 30 && !b.fighters[1]->down) {
            b.ApplyDamage(b.fighters[0], b.fighters[1], 32000, 1000, 1, 0);
            b.fighters[1]->SetAction(71);
        }
    };
    for (int i = 0; i < 5000 && m->fighters[1] == first; ++i) ASSERT_EQ(Play(*m, 1, fight), 0);
    ASSERT_NE(m->fighters[1], first) << "the prepared opponent from slot 2";
    EXPECT_EQ(m->state, kBattleIntro);
    EXPECT_EQ(std::count(states.begin(), states.end(), kBattleResult), 1);
    EXPECT_EQ(calls.labels, (std::vector<std::string>{"Win"}));
    EXPECT_EQ(calls.loaderJobs, (std::vector<int32_t>{4}));
    // A for more than 2,500 damage taken; no card phase ran out.
    EXPECT_EQ(calls.scores, (std::vector<int32_t>{-2, 0, 0}));
    // The card opponent's last knock-out: a card for the player, effect 66.
    EXPECT_EQ(g_cardAwardCount, 1);
    EXPECT_EQ(world_.CountEffect(66), 1);
    EXPECT_EQ(m->fighters[0]->roundWins, 3) << "the lives go on into the next stage";
    EXPECT_EQ(m->fighters[0]->health, m->fighters[0]->maxHealth);
    EXPECT_EQ(m->fighters[1]->opponent, m->fighters[0]);
    EXPECT_EQ(m->fighters[0]->opponent, m->fighters[1]);
}

// A card-driven opponent knocked out of its first phase gets up in the round
// end into its next one with that phase's health, before the fight goes on:
// its own declaration would restore it only frames later, and a hit or a
// guard before then left the phase at no health for good. A hit as the
// fight resumes then takes health off the new phase instead of knocking it
// out at once.
TEST_F(DornaManagerTest, AStoryOpponentGetsUpIntoItsNextPhaseWithThatPhasesHealth) {
    FakeRunner::Install(*runner_);
    seam_->getGameMode = [] { return kManagerModeStory; };
    auto* m = new CBattleManagerStory();
    manager_.reset(m);
    BattleSetup setup = Setup(2, 5, 3);
    setup.players[1].opponentKind = kControlStoryCards;
    m->Load(setup);
    Character* o = m->fighters[1];
    ASSERT_EQ(o->controlMode, kControlStoryCards);
    o->hand.assign(2, HandCard{});
    o->hand[0].cost = 300;
    o->hand[1].id = 13;
    o->hand[1].cost = 350;
    o->RefreshHandCount();
    bool knockedOut = false;
    auto fight = [&knockedOut](CBattleManagerBase& b) {
        if (!knockedOut && b.stateFrame == 30) {
            KnockOut(b, 1);
            knockedOut = true;
        }
    };
    // Up to the update on which the fight goes on again.
    for (int i = 0; i < 5000 && !(knockedOut && m->state == kBattleFight); ++i)
        ASSERT_EQ(Play(*m, 1, fight), 0);
    ASSERT_TRUE(knockedOut);
    ASSERT_EQ(m->state, kBattleFight);
    EXPECT_EQ(std::count(states.begin(), states.end(), kBattleRoundEnd), 1);
    EXPECT_EQ(o->down, 0);
    EXPECT_EQ(o->maxHealth, 350);
    EXPECT_EQ(o->health, 350) << "the next phase's health, before anything can hit it";
    m->ApplyDamage(m->fighters[0], o, 100, 1000, 1, 0);
    ASSERT_EQ(Play(*m, 1, fight), 0);
    EXPECT_EQ(o->health, 250);
    EXPECT_EQ(o->down, 0);
    EXPECT_EQ(m->state, kBattleFight);
    EXPECT_EQ(o->hand.size(), 1u) << "the phase goes on";
}

// Whoever stands in the story's fight at no health, got there by whatever
// took it without reporting the knock-out, is knocked out at the round
// check: the player loses a life, the opponent its phase.
TEST_F(DornaManagerTest, NobodyFightsOnAtNoHealthInAStory) {
    FakeRunner::Install(*runner_);
    seam_->getGameMode = [] { return kManagerModeStory; };
    for (const int side : {0, 1}) {
        SCOPED_TRACE(side);
        states.clear();
        auto* m = new CBattleManagerStory();
        manager_.reset(m);
        BattleSetup setup = Setup(2, 5, 3);
        setup.players[1].opponentKind = kControlStoryCards;
        m->Load(setup);
        Character* o = m->fighters[1];
        o->hand.assign(2, HandCard{});
        o->hand[1].cost = 350;
        o->RefreshHandCount();
        for (int i = 0; i < 5000 && m->state != kBattleFight; ++i)
            ASSERT_EQ(Play(*m, 1, [](CBattleManagerBase&) {}), 0);
        ASSERT_EQ(m->state, kBattleFight);
        m->fighters[side]->health = 0;
        ASSERT_EQ(m->fighters[side]->down, 0);
        ASSERT_EQ(Play(*m, 1, [](CBattleManagerBase&) {}), 0);
        EXPECT_EQ(m->state, kBattleRoundEnd);
        EXPECT_EQ(m->fighters[side]->down, 2);
        EXPECT_EQ(m->fighters[0]->roundWins, side == 0 ? 2 : 3);
        EXPECT_EQ(o->hand.size(), side == 1 ? 1u : 2u);
    }
}

TEST_F(DornaManagerTest, ReplayOfAStoryRunsASceneWithinOneUpdate) {
    FakeRunner::Install(*runner_);
    static int sceneSteps;
    sceneSteps = 50;
    runner_->updateScene = [] { return sceneSteps > 0 ? sceneSteps-- : 0; };
    seam_->getGameMode = [] { return kManagerModeStory; };
    calls.replayState = kReplayPlayingBack;
    auto* m = new CBattleManagerStory();
    manager_.reset(m);
    m->Load(Setup(2, 5, 3));
    g_battleManager = m;
    ASSERT_EQ(m->state, kBattleIntro);
    EXPECT_EQ(m->Update(), 0);
    // The intro's 51 runs and the round call's first frame.
    EXPECT_EQ(m->state, kBattleRoundCall);
    EXPECT_EQ(g_battleFrame, 52u);
    EXPECT_EQ(m->stateFrame, 1u);
    // A replay that has run out ends the battle before the next scene run.
    sceneSteps = 50;
    m->SetState(kBattleIntro);
    hooks_->isPlaybackDone = [] { return true; };
    EXPECT_EQ(m->Update(), 2);
    EXPECT_EQ(sceneSteps, 50);
}

TEST_F(DornaManagerTest, LoaderJobMakesEachModesManager) {
    fixtures::ScopedSeam<BattleObjectMakers> makers{g_battleObjectMakers};
    fixtures::ScopedSeam<MenuManagerSeam> menuManager{g_menuManagerSeam};
    InstallBattleManagerMakers();
    for (int32_t mode : {0, 1, 3, 7, 8}) {
        SCOPED_TRACE(mode);
        g_battleObjectMakers.createBattleManager(BattleObjectKindsFor(mode).manager);
        std::unique_ptr<CBattleManagerBase> made(g_battleManager);
        ASSERT_NE(made, nullptr);
        const bool story = dynamic_cast<CBattleManagerStory*>(made.get()) != nullptr;
        const bool arcade = dynamic_cast<CBattleManagerArcade*>(made.get()) != nullptr;
        const bool versus = dynamic_cast<CBattleManager*>(made.get()) != nullptr;
        EXPECT_EQ(story, mode == 0 || mode == 7);
        EXPECT_EQ(arcade, mode == 1);
        EXPECT_EQ(versus, mode != 0 && mode != 7);
        // The menus read and set the stored result; only a story counts
        // continues.
        g_menuManagerSeam.setStoredResult(made.get(), 2);
        EXPECT_EQ(made->storedResult, 2);
        EXPECT_EQ(g_menuManagerSeam.storedResult(made.get()), 2);
        g_menuManagerSeam.useContinue(made.get());
        EXPECT_EQ(g_menuManagerSeam.continuesLeft(made.get()), story ? 2 : 0);
        EXPECT_EQ(g_menuManagerSeam.hasContinued(made.get()), story);
        made.reset();
        EXPECT_EQ(g_battleManager, nullptr) << "a deleted manager leaves the global";
    }
}

}  // namespace managertest
}  // namespace dorna
