#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "common/battle/BattleSteps.h"
#include "common/battle/Environment.h"
#include "common/battle/MatchSteps.h"
#include "earlier/battle/CharacterManager.h"
#include "earlier/battle/MatchRules.h"
#include "earlier/battle/Weather.h"
#include "engine/MathUtil.h"
#include "tests/fixtures/ScopedSeam.h"

namespace dorna {
namespace matchrulestest {

// The fields the round table reads and writes.
struct RoundFighter {
    int8_t roundWins = 0;
    uint8_t down = 0;
    uint8_t lost = 0;
};

TEST(DornaMatchRules, RoundTableForVersusAndArcade) {
    using battle_steps::RoundOutcome;
    struct Case {
        const char* name;
        bool arcade;
        int8_t wins[2];
        uint8_t down[2];
        int8_t counter;
        RoundOutcome outcome;
        int8_t winsAfter[2];
        uint8_t lostAfter[2];
        int8_t counterAfter;
    };
    const Case cases[] = {
        {"nobody down", false, {1, 0}, {0, 0}, 1, RoundOutcome::None, {1, 0}, {0, 0}, 1},
        {"first round to fighter 1",
         false,
         {0, 0},
         {1, 0},
         0,
         RoundOutcome::NextRound,
         {0, 1},
         {0, 0},
         1},
        {"second win ends the match",
         false,
         {1, 0},
         {0, 1},
         1,
         RoundOutcome::MatchOver,
         {2, 0},
         {0, 1},
         2},
        {"double knock-out in the first round: a final third round",
         false,
         {0, 0},
         {1, 1},
         0,
         RoundOutcome::NextRound,
         {1, 1},
         {0, 0},
         2},
        {"double knock-out at 1-1 stays level",
         false,
         {1, 1},
         {1, 1},
         2,
         RoundOutcome::NextRound,
         {1, 1},
         {0, 0},
         2},
        {"double knock-out with one win ahead ends the match",
         false,
         {1, 0},
         {1, 1},
         1,
         RoundOutcome::MatchOver,
         {2, 1},
         {0, 1},
         2},
        {"double knock-out with fighter 1 ahead",
         false,
         {0, 1},
         {1, 1},
         1,
         RoundOutcome::MatchOver,
         {1, 2},
         {1, 0},
         2},
        {"arcade double knock-out never decides",
         true,
         {1, 0},
         {1, 1},
         1,
         RoundOutcome::NextRound,
         {1, 1},
         {0, 0},
         2},
        {"arcade double knock-out in the first round",
         true,
         {0, 0},
         {1, 1},
         0,
         RoundOutcome::NextRound,
         {1, 1},
         {0, 0},
         2},
        {"arcade single knock-out as versus",
         true,
         {1, 1},
         {1, 0},
         2,
         RoundOutcome::MatchOver,
         {1, 2},
         {1, 0},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoundFighter a{c.wins[0], c.down[0]};
        RoundFighter b{c.wins[1], c.down[1]};
        int8_t counter = c.counter;
        EXPECT_EQ(battle_steps::SettleVersusRound(&a, &b, counter, c.arcade), c.outcome);
        EXPECT_EQ(a.roundWins, c.winsAfter[0]);
        EXPECT_EQ(b.roundWins, c.winsAfter[1]);
        EXPECT_EQ(a.lost, c.lostAfter[0]);
        EXPECT_EQ(b.lost, c.lostAfter[1]);
        EXPECT_EQ(counter, c.counterAfter);
    }
}

// A manager that logs the frames on which the match end steps the fighters
// and takes their input away.
struct MatchEndLog {
    uint32_t stateFrame = 0;
    std::vector<uint32_t> fullSteps, released;
    int32_t finishes = 0;
    void UpdateInput() { fullSteps.push_back(stateFrame); }
    void ReleaseAllInput() { released.push_back(stateFrame); }
    void UpdateFighters() {}
    void CheckHits() {}
    void SeparateFighters() {}
    void PostUpdateFighters() {}
    void FinishFrame() { ++finishes; }
};

TEST(DornaMatchRules, SlowMotionOfRoundAndMatchEnd) {
    MatchEndLog m;
    std::vector<uint32_t> roundEndSteps;
    uint32_t lastMatchEndFrame = 0;
    for (uint32_t f = 1; f <= 400; ++f) {
        m.stateFrame = f;
        if (f <= 200 && battle_steps::RoundEndFullStep(f)) roundEndSteps.push_back(f);
        if (battle_steps::MatchEnd(m, kMatchEndLastFrame)) {
            lastMatchEndFrame = f;
            break;
        }
    }
    // The state ends at its 301st frame, after 45 slow and 120 full-speed
    // steps; every frame finishes the world step.
    EXPECT_EQ(lastMatchEndFrame, 301u);
    EXPECT_EQ(m.finishes, 301);
    ASSERT_EQ(m.fullSteps.size(), 45u + 121u);
    EXPECT_EQ(m.fullSteps[0], 4u);
    EXPECT_EQ(m.fullSteps[44], 180u);
    EXPECT_EQ(m.fullSteps[45], 181u);
    // From frame 180 on the fighters get no input.
    ASSERT_FALSE(m.released.empty());
    EXPECT_EQ(m.released.front(), 180u);
    EXPECT_EQ(m.released.size(), m.fullSteps.size() - 44u);
    // A full step on any frame when asked (the story's scripted timeout).
    MatchEndLog forced;
    forced.stateFrame = 5;
    EXPECT_FALSE(battle_steps::MatchEnd(forced, kMatchEndLastFrame, true));
    EXPECT_EQ(forced.fullSteps, std::vector<uint32_t>{5});
    // The round end runs every 4th frame up to 120, then every frame.
    EXPECT_EQ(std::count_if(roundEndSteps.begin(), roundEndSteps.end(),
                            [](uint32_t f) { return f <= 120; }),
              30);
    EXPECT_EQ(roundEndSteps[30], 121u);
}

class DornaWeatherTimer : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = g_weatherIds;
        SetWeatherIds(kWeatherIds);
    }
    void TearDown() override { SetWeatherIds(saved_); }
    WeatherIds saved_;
};

TEST_F(DornaWeatherTimer, ForecastAt499AndWeatherAt999ThenTwiceTheTimer) {
    for (uint32_t seed : {1u, 7u, 1234u}) {
        SCOPED_TRACE(seed);
        SetWeatherIds(kWeatherIds);
        SeedRandom(seed);
        int16_t timer = 0;
        uint32_t frame = 0;
        int forecastAt = -1, startAt = -1;
        while (startAt < 0 && frame < 2000) {
            StepWeatherTimer(timer, frame++);
            if (forecastAt < 0 && ::g_forecastWeather != kWeatherNone) forecastAt = timer;
            if (::g_activeWeather != kWeatherNone) startAt = timer;
        }
        EXPECT_EQ(forecastAt, 499);
        EXPECT_EQ(startAt, 999);
        EXPECT_GE(::g_activeWeather, 0);
        EXPECT_LT(::g_activeWeather, kWeatherRandom);
        // The active weather counts down on odd battle frames only.
        int frames = 0;
        while (::g_activeWeather != kWeatherNone && frames < 5000) {
            StepWeatherTimer(timer, frame++);
            ++frames;
        }
        EXPECT_EQ(::g_activeWeather, kWeatherNone);
        EXPECT_EQ(timer, 0);
        EXPECT_GE(frames, 2 * 999 - 1);
        EXPECT_LE(frames, 2 * 999);
    }
}

TEST_F(DornaWeatherTimer, ASetForecastWaitsFor999WithoutADraw) {
    ::g_forecastWeather = 3;
    SeedRandom(5);
    const uint32_t before = RandomUInt32();
    SeedRandom(5);
    int16_t timer = 997;
    StepWeatherTimer(timer, 0);
    EXPECT_EQ(timer, 998);
    EXPECT_EQ(::g_activeWeather, kWeatherNone);
    StepWeatherTimer(timer, 1);
    EXPECT_EQ(timer, 999);
    EXPECT_EQ(::g_activeWeather, 3);
    // Neither step drew from the match generator.
    EXPECT_EQ(RandomUInt32(), before);
}

TEST(DornaMatchRules, ArcadeLadder) {
    // Every fighter as drawn: the factory builds none, so none stands in.
    fixtures::ScopedSeam<CharacterFactorySeam> factory(g_characterFactorySeam);
    struct Case {
        int32_t player;
        bool has13, has14;
        size_t size;
    };
    const Case cases[] = {
        {0, false, false, 7}, {5, true, true, 9}, {12, true, false, 8}, {13, false, true, 8}};
    for (const Case& c : cases) {
        for (uint32_t seed : {1u, 99u, 4242u}) {
            SCOPED_TRACE(testing::Message() << "player " << c.player << " seed " << seed);
            SeedRandom(seed);
            // Seven drawn opponents, then 13 and 14 when they are available.
            const std::deque<int32_t> ladder = DrawArcadeLadder(c.player, c.has13, c.has14);
            ASSERT_EQ(ladder.size(), c.size);
            const std::set<int32_t> ids(ladder.begin(), ladder.end());
            EXPECT_EQ(ids.size(), ladder.size()) << "an opponent comes twice";
            for (size_t i = 0; i < 7; ++i) {
                EXPECT_NE(ladder[i], c.player);
                EXPECT_GE(ladder[i], 0);
                EXPECT_LE(ladder[i], 12);
            }
            std::vector<int32_t> tail(ladder.begin() + 7, ladder.end());
            std::vector<int32_t> expectTail;
            if (c.has13) expectTail.push_back(13);
            if (c.has14) expectTail.push_back(14);
            EXPECT_EQ(tail, expectTail);
            SeedRandom(seed);
            EXPECT_EQ(DrawArcadeLadder(c.player, c.has13, c.has14), ladder);
        }
    }
}

// Opponents the factory cannot build give way to the next id it can build
// (wrapping), so the arcade never stops at a fighter that does not exist;
// the match generator draws as before.
TEST(DornaMatchRules, ArcadeOpponentsWithoutAClassGiveWayToTheNextBuilt) {
    fixtures::ScopedSeam<CharacterFactorySeam> factory(g_characterFactorySeam);
    for (uint32_t seed : {1u, 99u, 4242u}) {
        SCOPED_TRACE(seed);
        g_characterFactorySeam = CharacterFactorySeam{};
        SeedRandom(seed);
        const std::deque<int32_t> drawn = DrawArcadeLadder(0, true, true);
        const uint32_t next = RandomUInt32();
        // Only Bexla (0) and Kessin (5) have classes.
        for (int32_t id : {0, 5})
            g_characterFactorySeam.construct[id] = [](const PlayerSetup&) -> Character* {
                return nullptr;
            };
        SeedRandom(seed);
        const std::deque<int32_t> ladder = DrawArcadeLadder(0, true, true);
        EXPECT_EQ(RandomUInt32(), next);
        ASSERT_EQ(ladder.size(), drawn.size());
        for (size_t i = 0; i < ladder.size(); ++i)
            EXPECT_EQ(ladder[i], drawn[i] >= 1 && drawn[i] <= 5 ? 5 : 0) << drawn[i];
    }
}

TEST(DornaMatchRules, ArcadeStagesByCounter) {
    const int32_t expected[] = {0, 0, 1, 1, 2, 2, 3, 4, 5};
    for (int32_t counter = 0; counter <= 8; ++counter)
        EXPECT_EQ(ArcadeStageForCounter(counter, 11), expected[counter]) << counter;
    EXPECT_EQ(ArcadeStageForCounter(9, 11), 11);
    EXPECT_EQ(ArcadeStageForCounter(-1, 7), 7);
}

TEST(DornaMatchRules, StoryRoundEndKindsScoresAndAfterMatch) {
    struct Kind {
        int32_t kind;
        uint32_t limit;
        int32_t effect;
    };
    for (const Kind& k :
         {Kind{0, 0, 22}, Kind{1, 120, 18}, Kind{2, 180, 17}, Kind{3, 0, -1}, Kind{-1, 0, -1}}) {
        EXPECT_EQ(StoryRoundEndLimit(k.kind), k.limit) << k.kind;
        EXPECT_EQ(StoryRoundEndEffect(k.kind), k.effect) << k.kind;
    }
    struct Score {
        int32_t damage, current, score;
    };
    for (const Score& s : {Score{0, 0, 0}, Score{0, -2, -2}, Score{1, 0, -1}, Score{2500, 0, -1},
                           Score{2501, 0, -2}, Score{5000, 0, -2}, Score{5001, 0, -3}})
        EXPECT_EQ(StoryDamageScore(s.damage, s.current), s.score) << s.damage;
    // A loss on stage 6 skips the "Lose" scene; other losses and every win
    // play theirs.
    EXPECT_EQ(StoryAfterMatchScene(true, 6), StoryAfterMatch::Exit);
    EXPECT_EQ(StoryAfterMatchScene(true, 5), StoryAfterMatch::Lose);
    EXPECT_EQ(StoryAfterMatchScene(false, 6), StoryAfterMatch::Win);
}

TEST(DornaMatchRules, WinQuoteLabelFamilies) {
    // Labels that exist; "U" answers every number (a family with 128 or more
    // labels is never chosen).
    auto jumpTo = [](const std::set<std::string>& labels, bool unboundedU) {
        return [&labels, unboundedU](const char* label) {
            const std::string l = label;
            if (unboundedU && l.rfind("bexlaU", 0) == 0) return true;
            return labels.count(l) != 0;
        };
    };
    const std::set<std::string> labels = {"bexlaR0", "bexla0",  "bexla1",
                                          "common0", "common1", "common2"};
    std::set<std::string> chosen;
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        SeedRandom(seed);
        const std::string a = battle_steps::ChooseWinQuoteLabel("bexla", jumpTo(labels, true));
        SeedRandom(seed);
        EXPECT_EQ(battle_steps::ChooseWinQuoteLabel("bexla", jumpTo(labels, true)), a);
        EXPECT_TRUE(a.empty() || labels.count(a)) << a;
        chosen.insert(a);
    }
    // Every label of the families with labels is reached; the common family
    // takes whatever the budget leaves.
    for (const char* l : {"bexlaR0", "bexla0", "bexla1", "common0", "common1", "common2"})
        EXPECT_TRUE(chosen.count(l)) << l;
    // Without any label nothing is chosen.
    const std::set<std::string> none;
    SeedRandom(3);
    EXPECT_EQ(battle_steps::ChooseWinQuoteLabel("bexla", jumpTo(none, false)), "");
}

}  // namespace matchrulestest
}  // namespace dorna
