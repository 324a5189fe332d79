// Elvask as a story opponent on the synthetic test pattern (BexlaWorld.h):
// the card-driven decision of its two phases, the intro that opens a phase,
// the level's spread of darts and the objects' level rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "battle/CharacterObject.h"
#include "engine/MathUtil.h"
#include "fighters/elvask/Elvask.h"
#include "tests/fighters/BexlaWorld.h"
#include "tests/fighters/ElvaskWorld.h"

namespace {

// The match level for one test.
struct Level {
    int32_t saved = g_cpuLevel;
    explicit Level(int32_t level) { g_cpuLevel = level; }
    ~Level() { g_cpuLevel = saved; }
};

struct ElvaskStory : ::testing::Test {
    bexlatest::World world;
    std::unique_ptr<Elvask> a = elvasktest::MakeElvask(1, kControlStoryCards);
    std::unique_ptr<Elvask> b = elvasktest::MakeElvask(0, kControlStoryCards);
    ElvaskStory() {
        a->SetOpponent(b.get());
        b->SetOpponent(a.get());
        a->x = 800.0f;
        b->x = 400.0f;
    }
    void Front(uint16_t card) {
        a->hand.clear();
        a->hand.push_back(HandCard{card, 0, {}});
        a->handCount = 1;
    }
    int16_t& State() { return a->fighterCounters[3]; }
    int16_t& Timer() { return a->fighterCounters[2]; }
    void Decide(int16_t action = kActionStand) {
        a->actionId = action;
        a->UpdateCardDrivenControl();
    }
    void Step() { elvasktest::Step(*a); }
    std::vector<CharacterObject*> Objects(int16_t id, int16_t sequence = -1) {
        return elvasktest::Objects(*a, id, sequence);
    }
};

// Words drawn from the match generator by one call.
template <typename F>
int Draws(F&& f) {
    SeedRandom(11);
    f();
    const uint32_t next = RandomUInt32();
    SeedRandom(11);
    for (int i = 0; i < 500; ++i)
        if (RandomUInt32() == next) return i;
    return -1;
}

TEST_F(ElvaskStory, FirstPhaseOpensWithTheIntroThenSpreadsGroundAndAirWithPauses) {
    Level level(3);
    Front(2);
    Decide(kActionStoryCardPhase);
    EXPECT_EQ(a->actionId, 770);
    EXPECT_EQ(State(), 3);
    a->phaseStarted = 1;  // what the intro's declaration does
    State() = 1;
    Decide();
    EXPECT_EQ(a->actionId, 710);
    EXPECT_EQ(State(), 3);
    EXPECT_GE(Timer(), 60);
    EXPECT_LT(Timer(), 60 + 90) << "the pause draws up to 90 at level 3";
    // State 3 waits out the pause, then picks 1 or 2.
    Timer() = 5;
    Decide();
    EXPECT_EQ(State(), 3);
    Timer() = 1;
    Decide();
    EXPECT_TRUE(State() == 1 || State() == 2);
    // State 2 draws its timer even while busy (one draw), and a free update
    // with the opponent alive starts the air spread (two draws).
    State() = 2;
    EXPECT_EQ(Draws([&] { Decide(300); }), 1);
    EXPECT_EQ(a->actionId, 300);
    EXPECT_EQ(Draws([&] { Decide(); }), 2);
    EXPECT_EQ(a->actionId, 711);
    EXPECT_EQ(State(), 3);
    // A hit reaction after the intro goes back to state 1 with no pause.
    State() = 3;
    Timer() = 50;
    Decide(70);
    EXPECT_EQ(State(), 1);
    EXPECT_EQ(Timer(), 0);
}

TEST_F(ElvaskStory, SecondPhaseAlternatesVolleysAndJumpsTowardTheCentre) {
    Front(5);
    Decide();
    EXPECT_EQ(a->actionId, 770);
    EXPECT_TRUE(State() == 1 || State() == 2);
    EXPECT_EQ(Timer(), 600);
    a->phaseStarted = 1;
    // State 1: the air volley once the timer ran out (it restarts at
    // 600..779), else the ground volley.
    State() = 1;
    Timer() = 0;
    Decide();
    EXPECT_EQ(a->actionId, 721);
    EXPECT_GE(Timer(), 599);
    EXPECT_LE(Timer(), 779);
    EXPECT_EQ(State(), 2);
    State() = 1;
    Decide();
    EXPECT_EQ(a->actionId, 720);
    // State 2: the jump 701, its horizontal speed toward the stage centre
    // (at exactly 640 the x >= 640 rule holds).
    struct Case {
        float x, opponentX;
        bool positive;
    };
    for (const Case& c : {Case{400, 900, true}, Case{400, 100, false}, Case{640, 900, false},
                          Case{640, 100, true}, Case{1000, 100, true}, Case{1000, 1200, false}}) {
        a->x = c.x;
        b->x = c.opponentX;
        State() = 2;
        Decide();
        EXPECT_EQ(a->actionId, 701);
        EXPECT_EQ(State(), 1);
        EXPECT_EQ(a->scriptJumpSpeedX > 0.0f, c.positive) << c.x << " " << c.opponentX;
        EXPECT_GE(std::fabs(a->scriptJumpSpeedX), 3.0f);
        EXPECT_LE(std::fabs(a->scriptJumpSpeedX), 10.0f);
        EXPECT_GE(a->scriptJumpSpeedY, 8.0f);
        EXPECT_FLOAT_EQ(a->scriptJumpGravity, 0.5f);
    }
    // With the opponent down nothing starts.
    b->health = 0;
    State() = 1;
    Decide();
    EXPECT_EQ(a->actionId, kActionStand);
}

TEST_F(ElvaskStory, WithoutAPhaseCardOnlyTheTimerRunsAndLateCardsGoToTheComputer) {
    for (int card : {-1, 8, 247}) {
        if (card < 0)
            a->hand.clear();
        else
            Front(static_cast<uint16_t>(card));
        State() = 0;
        Timer() = 10;
        a->stickX = 3;
        EXPECT_EQ(Draws([&] { Decide(); }), 0) << card;
        EXPECT_EQ(a->actionId, kActionStand) << card;
        EXPECT_EQ(Timer(), 9) << card;
        EXPECT_EQ(a->stickX, 0) << card;
    }
    Front(250);
    a->actionId = kActionStoryCardPhase;
    EXPECT_GT(Draws([&] { Decide(kActionStoryCardPhase); }), 0) << "the shared computer ran";
}

TEST_F(ElvaskStory, TheIntroRestoresTheHealthAndPutsUpTheGaugeAndEmblem) {
    Front(0);
    a->health = 1;
    a->damageTally = 900;
    a->SetAction(770);
    for (int i = 0; i < 6 && !a->phaseStarted; ++i) Step();
    EXPECT_EQ(a->phaseStarted, 1);
    EXPECT_EQ(a->phaseWon, 1);
    EXPECT_EQ(a->health, a->maxHealth);
    EXPECT_EQ(a->damageTally, 0);
    EXPECT_EQ(State(), 1);
    EXPECT_EQ(a->emblemState, 1);
    EXPECT_FALSE(Objects(kObjectSpecialGauge).empty());
    EXPECT_FALSE(Objects(1202).empty());
    for (int i = 0; i < 200 && a->actionId == 770; ++i) Step();
    EXPECT_EQ(a->actionId, kActionStand);
}

TEST_F(ElvaskStory, GroundSpreadFiresTheLevelsFanOfDartsAroundTheAim) {
    struct Case {
        int32_t level;
        size_t shots;
        float step;
    };
    for (const Case& c : {Case{0, 5, 30.0f}, Case{3, 24, 15.0f}}) {
        Level level(c.level);
        a->objectManager->Clear();
        Front(0);
        a->SetAction(710);
        std::vector<CharacterObject*> darts;
        for (int i = 0; i < 200 && darts.empty(); ++i) {
            Step();
            darts = Objects(900, 0);
        }
        // A dart already in line with the opponent fires its homing dart on
        // its first update; the others keep their places in the fan.
        ASSERT_EQ(darts.size() + Objects(900, 1).size(), c.shots) << "level " << c.level;
        for (size_t i = 1; i < darts.size(); ++i) {
            const float gap = darts[i]->ParameterFloat(0) - darts[i - 1]->ParameterFloat(0);
            EXPECT_NEAR(std::fmod(gap, c.step), 0.0f, 1e-3f) << gap;
        }
        EXPECT_FALSE(Objects(970).empty()) << "the charge drew its sparks";
    }
}

TEST_F(ElvaskStory, MinesHopByTheLevelThenExplode) {
    // The mine waits and hops in holding sequences, as Elvask's data has them.
    CharacterPatternData* s = g_commonPatterns.map.at(910);
    for (int i = 0; i < 5; ++i) s = s->next;
    s->loop = 1;
    s->next->loop = 1;
    for (int32_t lvl : {0, 3}) {
        Level level(lvl);
        a->objectManager->Clear();
        b->x = 5000.0f;  // far from every mine
        const int32_t mineValues[3] = {FloatParameter(0.0f), FloatParameter(0.0f),
                                       FloatParameter(5.0f)};
        a->SpawnObject(910, 600.0f, 0.0f, 1, 1, mineValues, 3);
        int hops = 0;
        bool blast = false;
        for (int i = 0; i < 3000 && !blast; ++i) {
            a->objectManager->Update();
            for (CharacterObject* o : Objects(910, -1))
                if (o->sequenceIndex == 5 || o->sequenceIndex == 6)
                    hops = std::max<int>(hops, o->workCounters[1]);
            blast = !Objects(910, 7).empty();
        }
        EXPECT_TRUE(blast) << "level " << lvl;
        EXPECT_EQ(hops, lvl + 3) << "level " << lvl;
    }
}

}  // namespace
