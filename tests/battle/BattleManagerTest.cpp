// The versus battle manager: rounds and the match, the round call's 120
// updates, slow motion, the weather timer, the win quote and the scene's
// result mapping.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/BattleManager.h"
#include "battle/BattleModeSeam.h"
#include "battle/BattleScene.h"
#include "battle/CharacterManager.h"
#include "battle/Hud.h"
#include "battle/ShellSeam.h"
#include "battle/WeatherIds.h"
#include "engine/MathUtil.h"
#include "tests/battle/TestFighter.h"
#include "tests/fixtures/ScopedSeam.h"
#include "tools/SampleHud.h"

namespace {

using testfighter::Registration;

// Two test fighters in slots 0 and 1, a versus manager and HUD whose effects
// come from the sample HUD patterns, and the match begun.
class Match : public ::testing::Test {
protected:
    void SetUp() override {
        // The weather plates' family ids, as the shell's table gives them.
        g_battleShellSeam.getWeatherEffectId = [](int32_t w) {
            return w < 10 ? 100 + 10 * w : 210 + 10 * (w - 10);
        };
        manager_ = std::make_unique<CharacterManager>();
        PlayerSetup a, b;
        b.side = 1;
        manager_->CreateCharacter(0, a);
        manager_->CreateCharacter(1, b);
        battle_ = new CBattleManager;
        g_battleManager = battle_;
        hud_ = new CInfoManager;
        for (const tools::ArchiveEntry& e : tools::SampleHudEntries()) {
            if (e.name != "data/infoEffect/effect.pat") continue;
            std::string error;
            ASSERT_TRUE(LoadEffectPatternBytes(
                e.data.data(), e.data.size(), "data/infoEffect/", nullptr, hud_->effects.Textures(),
                hud_->effects.Sequences(), hud_->effects.SequenceQueue(), &error))
                << error;
        }
        battle_->BeginMatch();
    }
    void TearDown() override {
        delete battle_;
        delete hud_;
        g_battleManager = nullptr;
        manager_.reset();
    }
    Character& F(int s) { return *battle_->fighters[s]; }

    Registration reg_;
    fixtures::ScopedSeam<BattleShellSeam> shell_{g_battleShellSeam};
    std::unique_ptr<CharacterManager> manager_;
    CBattleManager* battle_ = nullptr;
    CInfoManager* hud_ = nullptr;
};

TEST_F(Match, RoundEndDecidesRoundsAndTheMatch) {
    struct Case {
        const char* name;
        uint8_t wins0, wins1, down0, down1;
        int8_t counter;
        uint8_t expectWins0, expectWins1, lost0, lost1;
        int32_t state;
        int8_t expectCounter;
    };
    // clang-format off
    const Case cases[] = {
        {"nobody down",               0, 0, 0, 0, 0,  0, 0, 0, 0, kBattleFight, 0},
        {"first round to side 0",     0, 0, 0, 1, 0,  1, 0, 0, 0, kBattleRoundOver, 1},
        {"second win ends the match", 1, 0, 0, 1, 1,  2, 0, 0, 1, kBattleMatchOver, 2},
        {"side 1 wins 2:1",           1, 1, 1, 0, 2,  1, 2, 1, 0, kBattleMatchOver, 2},
        {"double KO in round one",    0, 0, 1, 1, 0,  1, 1, 0, 0, kBattleRoundOver, 2},
        {"double KO at 1:1",          1, 1, 1, 1, 2,  1, 1, 0, 0, kBattleRoundOver, 2},
        {"double KO at 1:0",          1, 0, 1, 1, 1,  2, 1, 0, 1, kBattleMatchOver, 2},
        {"double KO at 0:1",          0, 1, 1, 1, 1,  1, 2, 1, 0, kBattleMatchOver, 2},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        battle_->SetState(kBattleFight);
        F(0).roundWins = c.wins0, F(1).roundWins = c.wins1;
        F(0).down = c.down0, F(1).down = c.down1;
        F(0).lost = F(1).lost = 0;
        battle_->roundCounter = c.counter;
        battle_->CheckRoundEnd();
        EXPECT_EQ(F(0).roundWins, c.expectWins0);
        EXPECT_EQ(F(1).roundWins, c.expectWins1);
        EXPECT_EQ(F(0).lost, c.lost0);
        EXPECT_EQ(F(1).lost, c.lost1);
        EXPECT_EQ(battle_->state, c.state);
        EXPECT_EQ(battle_->roundCounter, c.expectCounter);
    }
}

TEST_F(Match, DoubleKnockOutInRoundOneCallsTheFinalRound) {
    battle_->SetState(kBattleFight);
    F(0).down = F(1).down = 1;
    battle_->CheckRoundEnd();
    hud_->effects.Clear();
    battle_->SetState(kBattleRoundCall);
    ASSERT_EQ(hud_->effects.Objects().size(), 1u);
    EXPECT_EQ(static_cast<InfoEffectObject*>(hud_->effects.Objects().front())->actionId, 12);
}

TEST_F(Match, FightStartsExactly120UpdatesAfterTheRoundCall) {
    for (int i = 0; i < 61; ++i) ASSERT_EQ(battle_->Update(), 0);
    ASSERT_EQ(battle_->state, kBattleRoundCall);
    // The round call was spawned at the end of the intro's last update; its
    // first tick is the round-call state's first update.
    battle_->Update();
    int updates = 0;
    while (battle_->state == kBattleRoundCall && updates < 1000) {
        battle_->Update();
        ++updates;
    }
    EXPECT_EQ(updates, 120);
    EXPECT_EQ(battle_->state, kBattleFight);
}

TEST_F(Match, RoundCallEndingEarlyNeverStartsTheFight) {
    // A round call whose animation ends before its hand-over.
    PatternData& shortCall = hud_->effects.SequenceQueue().emplace_back();
    shortCall.frames.resize(1);
    shortCall.frames[0].duration = 10;
    hud_->effects.Sequences()[10] = &shortCall;
    battle_->SetState(kBattleRoundCall);
    for (int i = 0; i < 400; ++i) battle_->Update();
    EXPECT_EQ(battle_->state, kBattleRoundCall);
}

TEST_F(Match, SlowMotionStepsTheWorldOnEveryFourthFrameThenEveryFrame) {
    battle_->SetState(kBattleFight);
    F(1).down = 1;
    battle_->CheckRoundEnd();
    ASSERT_EQ(battle_->state, kBattleRoundOver);
    F(1).ready = 0;
    reg_.probe.logging = true;
    std::vector<uint32_t> stepped;
    for (int i = 0; i < 126; ++i) {
        reg_.probe.log.clear();
        F(1).ready = 0;  // keep the round over running
        battle_->Update();
        if (!reg_.probe.log.empty()) stepped.push_back(battle_->stateFrame);
    }
    std::vector<uint32_t> expected;
    for (uint32_t f = 4; f <= 120; f += 4) expected.push_back(f);
    for (uint32_t f = 121; f <= 126; ++f) expected.push_back(f);
    EXPECT_EQ(stepped, expected);
    // The HUD keeps its pace.
    EXPECT_EQ(hud_->frameCounter, 126u + 0u);
}

// The match starts with side 0 at x 480 facing right and side 1 at 800
// facing left; a later round goes on from where the last one ended: only the
// match start resets the positions, the round call refills HP and spirit.
TEST_F(Match, ReadyFightersStartTheNextRoundCall) {
    EXPECT_EQ(F(0).x, 480.0f);
    EXPECT_EQ(F(0).facing, 1);
    EXPECT_EQ(F(1).x, 800.0f);
    EXPECT_EQ(F(1).facing, -1);
    battle_->SetState(kBattleFight);
    F(0).x = 1180.0f;
    F(1).x = 1230.0f;
    F(0).down = 1;
    battle_->CheckRoundEnd();
    EXPECT_EQ(F(0).ready, 0);
    EXPECT_EQ(F(1).ready, 1);
    F(0).ready = 1;
    F(0).health = 0;
    battle_->Update();
    EXPECT_EQ(battle_->state, kBattleRoundCall);
    EXPECT_EQ(F(0).health, F(0).maxHealth);
    EXPECT_EQ(F(0).x, 1180.0f);
    EXPECT_EQ(F(1).x, 1230.0f);
}

// A knocked-out fighter whose player keeps pressing attack goes on through
// the knock-down reactions (lying, down for the count, getting up), so the
// round ends, the next round starts after its call, and a second knock-out
// ends the match.
TEST_F(Match, KnockOutsWhileButtonsArePressedStillEndRoundsAndTheMatch) {
    struct RestoreLevel {
        int32_t saved = g_cpuLevel;
        ~RestoreLevel() { g_cpuLevel = saved; }
    } restoreLevel;
    g_cpuLevel = 3;  // no presses dropped
    reg_.probe.computer = [](testfighter::TestFighter& f) { f.buttons[0] = f.buttons[0] ? 0 : 1; };
    auto knockOut = [&](int s) {
        F(s).health = 0;
        battle_->OnKnockOut(&F(s));
        F(s).knockBackX = 8.0f;
        F(s).knockBackY = 10.0f;
        F(s).SetAction(71);
        battle_->CheckRoundEnd();
    };
    // Runs until the state is reached; false after the limit.
    auto runUntil = [&](int32_t state, int limit) {
        for (int i = 0; i < limit && battle_->state != state; ++i) {
            EXPECT_EQ(battle_->Update(), kBattleGoOn);
            if (F(1).down && F(1).actionId >= kActionFirstAttack) {
                ADD_FAILURE() << "the downed fighter started action " << F(1).actionId;
                return false;
            }
        }
        return battle_->state == state;
    };

    battle_->SetState(kBattleFight);
    knockOut(1);
    ASSERT_EQ(battle_->state, kBattleRoundOver);
    ASSERT_TRUE(runUntil(kBattleRoundCall, 1000));
    EXPECT_EQ(F(1).down, 0);
    EXPECT_EQ(F(1).ready, 1);
    EXPECT_EQ(F(1).health, F(1).maxHealth);
    EXPECT_EQ(battle_->roundCounter, 1);
    ASSERT_TRUE(runUntil(kBattleFight, 200));
    EXPECT_TRUE(F(1).actionId == 199 || F(1).IsInBasicAction()) << F(1).actionId;

    knockOut(1);
    ASSERT_EQ(battle_->state, kBattleMatchOver);
    EXPECT_EQ(F(0).roundWins, 2);
    EXPECT_EQ(F(1).lost, 1);
    int32_t result = kBattleGoOn;
    int updates = 0;
    while (result == kBattleGoOn && updates++ < 1000) result = battle_->Update();
    EXPECT_EQ(result, kBattleLeave);
    EXPECT_EQ(F(1).actionId, 99) << "the loser stays down";
}

TEST_F(Match, PracticeDummyIsNeverKnockedOut) {
    F(1).controlMode = 3;
    battle_->OnKnockOut(&F(1));
    EXPECT_EQ(F(1).down, 0);
    battle_->OnKnockOut(&F(0));
    EXPECT_EQ(F(0).down, 1);
}

TEST_F(Match, WeatherTimerRunsOnlyInTheFight) {
    SeedRandom(3);
    battle_->SetState(kBattleFight);
    ASSERT_EQ(g_activeWeather, kWeatherNone);
    g_forecastWeather = kWeatherNone;
    g_weatherTimer = -5;
    battle_->UpdateWorld();
    EXPECT_EQ(g_weatherTimer, -4);  // no forecast below 0
    EXPECT_EQ(g_forecastWeather, kWeatherNone);
    g_weatherTimer = -1;
    battle_->UpdateWorld();
    EXPECT_NE(g_forecastWeather, kWeatherNone);  // drawn at 0
    EXPECT_EQ(g_weatherTimer, 0);

    struct Case {
        int32_t forecast;
        int32_t timerAfter;
    };
    for (const Case& c : {Case{5, 499}, Case{10, 499}, Case{8, 749}, Case{13, 749}, Case{3, 999}}) {
        g_activeWeather = kWeatherNone;
        g_forecastWeather = c.forecast;
        g_weatherTimer = 998;
        battle_->UpdateWorld();
        EXPECT_EQ(g_activeWeather, c.forecast);
        EXPECT_EQ(g_weatherTimer, c.timerAfter) << c.forecast;
    }
    // Active: one unit on each odd battle frame, then the weather ends.
    g_weatherTimer = 2;
    g_battleFrame = 10;
    battle_->UpdateWorld();
    EXPECT_EQ(g_weatherTimer, 2);
    battle_->UpdateWorld();
    EXPECT_EQ(g_weatherTimer, 1);
    battle_->UpdateWorld();
    battle_->UpdateWorld();
    EXPECT_EQ(g_weatherTimer, 0);
    EXPECT_EQ(g_activeWeather, kWeatherNone);
    // Other states leave the timer alone.
    battle_->SetState(kBattleRoundOver);
    g_weatherTimer = 50;
    battle_->UpdateWorld();
    EXPECT_EQ(g_weatherTimer, 50);
}

// The last match's weather and wall pins stay with it: a match begun after
// one that ended under a weather, or with a fighter pinned at a wall, starts
// as in a fresh program (a replay watched after a match would otherwise
// start differently).
TEST_F(Match, ANewMatchStartsWithoutTheLastMatchsWeatherOrWallPins) {
    for (int32_t weather : {6, 12, 13}) {
        g_activeWeather = weather;
        g_rightWallOwner = 1;
        g_leftWallOwner = 0;
        battle_->BeginMatch();
        for (int s = 0; s < 2; ++s) EXPECT_EQ(F(s).weather, kWeatherNone) << weather;
        EXPECT_EQ(g_activeWeather, kWeatherNone);
        EXPECT_EQ(g_rightWallOwner, -1);
        EXPECT_EQ(g_leftWallOwner, -1);
    }
}

// A scenario that knows a fixed set of labels and records the jumps.
class FakeQuote : public IWinQuoteScenario {
public:
    explicit FakeQuote(std::vector<std::string> labels) : labels_(std::move(labels)) {}
    void Load(const char* path) override { loaded = path; }
    void AddCharacter(const char* key, const char* name, int32_t, float, float, int32_t, int32_t,
                      int32_t) override {
        characters.push_back(std::string(key) + "=" + name);
    }
    bool JumpToLabel(const char* label) override {
        for (const std::string& l : labels_)
            if (l == label) {
                current = l;
                return true;
            }
        return false;
    }
    int32_t Update() override { return 1; }
    void Draw() override {}
    void Clear() override {}
    std::string loaded, current;
    std::vector<std::string> characters;

private:
    std::vector<std::string> labels_;
};

TEST_F(Match, WinQuoteFallsBackToTheCommonLabels) {
    g_battleShellSeam.getCharacterName = [](int32_t id) -> const char* {
        return id == 0 ? "ann%s" : "bo";
    };
    F(1).characterId = 1;
    F(0).lost = 1;
    std::set<std::string> seen;
    for (uint32_t seed = 0; seed < 40; ++seed) {
        SeedRandom(seed);
        auto* quote = new FakeQuote({"common0", "common1"});
        battle_->winQuote.reset(quote);
        battle_->StartWinQuote();
        EXPECT_EQ(quote->loaded, "data/scenario/bo/win.txt");
        EXPECT_EQ(quote->characters, (std::vector<std::string>{"win=bo", "lose=ann%s"}));
        seen.insert(quote->current);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"common0", "common1"}));
    // The loser's own labels are found under its name taken literally.
    SeedRandom(1);
    auto* quote = new FakeQuote({"ann%sU0", "ann%sR0", "ann%s0", "common0"});
    battle_->winQuote.reset(quote);
    battle_->StartWinQuote();
    EXPECT_NE(quote->current, "common0");
}

// Replay playback: the held menu buttons set the steps per update, the
// highest one winning (button 1's pause included); button 2 and the end of
// the recording leave to the title.
TEST_F(Match, PlaybackSpeedFollowsTheHighestHeldButton) {
    static int32_t held[9];
    static bool done;
    g_battleShellSeam.getReplayState = [] { return 2; };
    g_battleShellSeam.getMenuButton = [](int32_t n) { return held[n]; };
    g_battleShellSeam.isPlaybackDone = [] { return done; };
    struct Case {
        std::vector<int> buttons;
        int32_t result;
        uint32_t steps;
    };
    const Case cases[] = {
        {{}, kBattleGoOn, 1},      {{1}, kBattleGoOn, 0},    {{3}, kBattleGoOn, 2},
        {{1, 4}, kBattleGoOn, 4},  {{5}, kBattleGoOn, 8},    {{1, 6}, kBattleGoOn, 16},
        {{3, 6}, kBattleGoOn, 16}, {{2}, kBattleToTitle, 0},
    };
    for (const Case& c : cases) {
        std::fill(std::begin(held), std::end(held), 0);
        for (int b : c.buttons) held[b] = 1;
        done = false;
        battle_->SetState(kBattleIntro);
        EXPECT_EQ(battle_->Update(), c.result);
        EXPECT_EQ(battle_->stateFrame, c.steps) << c.buttons.size();
    }
    std::fill(std::begin(held), std::end(held), 0);
    done = true;
    EXPECT_EQ(battle_->Update(), kBattleToTitle);
}

TEST_F(Match, FighterWithoutAClassLeavesToTheTitle) {
    MatchSetup setup;
    setup.players[0].character = 0;                  // the registered test fighter
    g_characterFactorySeam.construct[10] = nullptr;  // no class (the fixture restores the seam)
    setup.players[1].character = 10;
    setup.players[1].side = 1;
    battle_->Load(setup);
    EXPECT_TRUE(battle_->loadFailed);
    EXPECT_EQ(battle_->Update(), kBattleToTitle);
    // A complete pair plays.
    setup.players[1].character = 0;
    battle_->Load(setup);
    EXPECT_FALSE(battle_->loadFailed);
    EXPECT_EQ(battle_->Update(), kBattleGoOn);
}

// Recording begins a one-match replay and stores the setup as loaded; a
// replay's recorded setup replaces the one given.
TEST_F(Match, LoadRecordsOrPlaysBackTheMatchSetup) {
    fixtures::ScopedSeam<BattleModeSeam> mode{g_battleModeSeam};
    static std::vector<std::string> calls;
    static int32_t state;
    calls.clear();
    g_battleShellSeam.getGameMode = []() { return 4; };
    g_battleShellSeam.getReplayState = []() { return state; };
    g_battleModeSeam.beginReplayRecording = [](int32_t matches, int32_t gameMode) {
        calls.push_back("begin " + std::to_string(matches) + " " + std::to_string(gameMode));
    };
    g_battleModeSeam.storeReplayMatchSetup = [](int32_t match, const MatchSetup& s) {
        calls.push_back("store " + std::to_string(match) + " " + std::to_string(s.stage));
    };
    g_battleModeSeam.loadReplayMatchSetup = [](int32_t match, MatchSetup* s) {
        calls.push_back("load " + std::to_string(match));
        s->cpuLevel = 3;
    };
    MatchSetup setup;
    setup.players[1].side = 1;
    setup.stage = 5;
    setup.cpuLevel = 1;
    const struct {
        int32_t state;
        std::vector<std::string> calls;
        int32_t level;
    } rows[] = {
        {0, {}, 1},
        {1, {"begin 1 4", "store 0 5"}, 1},
        {2, {"load 0"}, 3},
    };
    for (const auto& r : rows) {
        state = r.state;
        calls.clear();
        battle_->Load(setup);
        EXPECT_EQ(calls, r.calls) << "replay state " << r.state;
        EXPECT_EQ(g_cpuLevel, r.level) << "replay state " << r.state;
    }
}

TEST(BattleScene, ResultsMapToScenes) {
    struct Case {
        int32_t result, mode;
        bool playback;
        int32_t scene;
    };
    // clang-format off
    const Case cases[] = {
        {0, 3, false, 5}, {1, 0, false, 16}, {1, 1, false, 16}, {1, 3, false, 3},
        {1, 8, false, 3}, {1, 3, true, 2}, {2, 3, true, 2}, {2, 3, false, 2},
        {3, 0, false, 20}, {9, 3, false, 5},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(BattleResultToScene(c.result, c.mode, c.playback), c.scene)
            << c.result << " " << c.mode << " " << c.playback;
}

TEST(BattleScene, HalfRateDrawingSkipsTheFirstFrame) {
    fixtures::ScopedSeam<BattleShellSeam> shell(g_battleShellSeam);
    g_battleShellSeam.isHalfRateDrawing = [] { return true; };
    CBattle scene;
    EXPECT_FALSE(scene.Draw());
    EXPECT_EQ(scene.drawToggle, 1);
}

TEST(StageMusic, TableMapsTheStageTracksToTheirPlates) {
    BuildStageMusicTable();
    EXPECT_EQ(g_stageMusicIds.size(), 29u);
    EXPECT_EQ(StageMusicPlate("data/bgm/st00.ogg"), 900);
    EXPECT_EQ(StageMusicPlate("DATA/BGM/ST43.OGG"), 943);  // the hash folds case
    EXPECT_EQ(StageMusicPlate("data/bgm/st06.ogg"), -1);
}

}  // namespace
