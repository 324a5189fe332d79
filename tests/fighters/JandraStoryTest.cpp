// Jandra as a story opponent, on the sample pattern: every story and scene
// action comes to rest, the volleys' counts by match level, the storms'
// darts and bursts, the card-driven control of the two phases and the cards
// it leaves alone, the phase weights, and the story-script commands.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "battle/CharacterObject.h"
#include "common/battle/BattleCamera.h"
#include "fighters/jandra/Jandra.h"
#include "tests/fighters/JandraWorld.h"

namespace {

using jandratest::Step;
using Duel = jandratest::Pair;

int CountInt(Jandra& f, int16_t id, int16_t sequence) {
    return static_cast<int>(jandratest::Count(f, id, sequence));
}

// The match level for one test.
struct Level {
    int32_t saved = g_cpuLevel;
    explicit Level(int32_t level) { g_cpuLevel = level; }
    ~Level() { g_cpuLevel = saved; }
};

// Objects of `id` in `sequence` created since the fighter's last object
// update (an object not yet updated has run no tick).
int NewObjects(Jandra& f, int16_t id, int16_t sequence) {
    int n = 0;
    for (CharacterObject* o : f.objectManager->GetObjectList())
        if (o->actionId == id && o->sequenceIndex == sequence && o->actionTicks == 0) ++n;
    return n;
}

TEST(JandraStoryActions, EveryStoryAndSceneActionComesToRest) {
    jandratest::SampleWorld world;
    // The patterns chain on while the opponent stands; with it down they
    // end (715 and 711 in the fall 9, 720 and 721 in the float 725). The
    // scene actions start from their script commands (command 0: none); the
    // scene sequences 6 and 14 of 788 are poses that hold.
    const struct {
        int16_t id;
        float y;
        int32_t command;
    } kRows[] = {
        {707, 0, 0},   {708, 0, 0},   {710, 0, 0},   {711, 200, 0}, {712, 200, 0},
        {715, 0, 0},   {715, 200, 0}, {720, 0, 0},   {721, 200, 0}, {770, 0, 0},
        {788, 0, 302}, {788, 0, 310}, {788, 0, 312}, {788, 0, 315}, {788, 0, 402},
        {791, 0, 304}, {795, 0, 9},   {797, 0, 50},  {798, 0, 101},
    };
    for (int level : {0, 3}) {
        Level lv(level);
        for (const auto& row : kRows) {
            SeedRandom(5);
            Duel d;
            Jandra& j = *d.a;
            d.b->health = 0;
            j.y = row.y;
            // The story pose 700 leaves no gravity behind.
            j.SetAction(700);
            if (row.command)
                j.RunCharacterScriptCommand(row.command);
            else
                j.SetAction(row.id);
            auto rests = [&j] {
                return j.actionId == 0 || j.actionId == 700 || j.actionId == 725 ||
                       (j.actionId == 788 && (j.sequenceIndex == 6 || j.sequenceIndex == 14));
            };
            int steps = 0;
            for (; steps < 5000 && (steps == 0 || !rests()); ++steps) {
                Step(j);
                ASSERT_FALSE(std::isnan(j.x) || std::isnan(j.y) || std::isnan(j.speedX))
                    << row.id << " at level " << level;
            }
            EXPECT_LT(steps, 5000) << row.id << "/" << row.command << " at level " << level;
            for (int k = 0; k < 5000 && !j.objectManager->GetObjectList().empty(); ++k) {
                j.SetAction(0);
                Step(j);
            }
            // The opening's gauge and emblem are the framework's, shown on.
            for (CharacterObject* o : j.objectManager->GetObjectList())
                EXPECT_GE(o->actionId, 1200) << row.id << " leaves object " << o->actionId;
        }
    }
}

TEST(JandraStoryActions, AimedVolleyOf710FiresByLevelAndTheRainOf711StartsAt30) {
    jandratest::SampleWorld world;
    // Seeds until the ring mode (1) is drawn; its aimed volley follows.
    for (const auto& [level, pairs] : {std::pair{0, 6}, std::pair{3, 31}}) {
        Level lv(level);
        bool seen = false;
        for (uint32_t seed = 1; seed < 40 && !seen; ++seed) {
            SeedRandom(seed);
            Duel d;
            Jandra& j = *d.a;
            j.SetAction(710);
            int aimed = 0;
            for (int k = 0; k < 1500 && j.actionId == 710; ++k) {
                j.Update();
                aimed += NewObjects(j, 900, 6);
                j.ApplyMovement();
                j.objectManager->Update();
            }
            if (j.actionWork1 != 1) continue;
            seen = true;
            EXPECT_EQ(aimed, pairs) << "level " << level;
            EXPECT_EQ(j.actionId, 715);
        }
        EXPECT_TRUE(seen);
    }
    // 711's rain at level 0: its window opens and closes at 30.
    Level lv(0);
    bool seen = false;
    for (uint32_t seed = 1; seed < 40 && !seen; ++seed) {
        SeedRandom(seed);
        Duel d;
        Jandra& j = *d.a;
        j.y = 200.0f;
        j.SetAction(711);
        std::vector<int> rainAt;
        for (int k = 0; k < 1500 && j.actionId == 711; ++k) {
            const int32_t ticks = j.actionTicks;
            const bool rain = j.sequenceIndex == 1 && j.actionWork1 == 0;
            j.Update();
            if (rain && NewObjects(j, 900, 5) > 0) rainAt.push_back(ticks);
            j.ApplyMovement();
            j.objectManager->Update();
        }
        if (rainAt.empty() && j.actionWork1 != 0) continue;
        seen = true;
        EXPECT_EQ(rainAt, std::vector<int>{30});
    }
    EXPECT_TRUE(seen);
}

TEST(JandraStoryActions, FloatingVolleyStepsTheWaysByIntegerDivision) {
    jandratest::SampleWorld world;
    for (const auto& [level, ways, step] : {std::tuple{3, 15, 24.0f}, std::tuple{1, 10, 36.0f}}) {
        Level lv(level);
        SeedRandom(9);
        Duel d;
        Jandra& j = *d.a;
        j.y = 200.0f;
        j.SetAction(721);
        std::vector<float> angles;
        for (int k = 0; k < 400 && angles.empty(); ++k) {
            j.Update();
            for (CharacterObject* o : j.objectManager->GetObjectList())
                if (o->actionId == 910 && o->sequenceIndex == 6 && o->actionTicks == 0)
                    angles.push_back(o->ParameterFloat(0));
            j.ApplyMovement();
            j.objectManager->Update();
        }
        ASSERT_EQ(static_cast<int>(angles.size()), ways) << "level " << level;
        for (size_t i = 1; i < angles.size(); ++i)
            EXPECT_NEAR(angles[i] - angles[i - 1], step, 1e-3f);
    }
}

TEST(JandraStoryObjects, LargeDartBurstsByLevelAndDartsBreakOnTheGround) {
    jandratest::SampleWorld world;
    const struct { int level, darts; } kRows[] = {{0, 4}, {1, 7}, {2, 7}, {3, 9}};
    for (const auto& row : kRows) {
        Level lv(row.level);
        SeedRandom(4);
        Duel d;
        Jandra& j = *d.a;
        const int32_t values[3] = {FloatParameter(-90.0f), FloatParameter(10.0f),
                                   FloatParameter(6.0f)};
        CharacterObject* dart = j.SpawnObject(910, 640.0f, 400.0f, 1, 1, values, 3);
        ASSERT_NE(dart, nullptr);
        int ticks = 0, darts = 0, pieces = 0, flashes = 0;
        while (dart->alive && ticks < 400) {
            j.objectManager->Update();
            ++ticks;
            if (dart->alive) continue;
            // Before the burst the dart makes only its sparks (sequence 2).
            darts = CountInt(j, 910, 5);
            pieces = CountInt(j, 910, 16) + CountInt(j, 910, 17);
            flashes = CountInt(j, 910, 15);
        }
        // Straight up at speed 1 it stays in bounds until its 181st update.
        EXPECT_EQ(ticks, 181) << "level " << row.level;
        EXPECT_EQ(darts, row.darts) << "level " << row.level;
        EXPECT_EQ(pieces, 4);
        EXPECT_EQ(flashes, 1);
    }
    // A falling dart of 900 that reaches the ground shatters into two.
    SeedRandom(4);
    Duel d;
    Jandra& j = *d.a;
    const int32_t values[3] = {FloatParameter(90.0f), FloatParameter(5.0f), FloatParameter(5.0f)};
    CharacterObject* dart = j.SpawnObject(900, 640.0f, 30.0f, 1, 1, values, 3);
    ASSERT_NE(dart, nullptr);
    for (int k = 0; k < 60 && dart->alive; ++k) j.objectManager->Update();
    EXPECT_FALSE(dart->alive);
    int fragments = 0;
    for (CharacterObject* o : j.objectManager->GetObjectList())
        if (o->actionId == 900 && (o->sequenceIndex == 8 || o->sequenceIndex == 9)) ++fragments;
    EXPECT_EQ(fragments, 2);
}

TEST(JandraStoryControl, BarragePhaseOpensThenRepositionsAndShoots) {
    jandratest::SampleWorld world;
    SeedRandom(21);
    Duel d;
    Jandra& j = *d.a;
    j.controlMode = 2;
    d.Front(0);
    j.health = 100;
    std::vector<int32_t> started;
    for (int k = 0; k < 3000; ++k) {
        j.UpdateInput();
        Step(j);
        Step(*d.b);
        if (started.empty() || started.back() != j.actionId) started.push_back(j.actionId);
    }
    ASSERT_GE(started.size(), 3u);
    EXPECT_EQ(started[0], 770);
    EXPECT_EQ(j.health, j.maxHealth);  // the opening restores it
    EXPECT_EQ(j.phaseStarted, 1);
    const std::set<int32_t> seen(started.begin(), started.end());
    EXPECT_TRUE(seen.count(715));
    EXPECT_TRUE(seen.count(711) || seen.count(712));
    EXPECT_TRUE(seen.count(710));
    // The phase block: a quarter of the damage, no flinching, twice the tally.
    EXPECT_EQ(j.defenceFactor, 0.25f);
    EXPECT_EQ(j.armourFactor, 0.0f);
    EXPECT_TRUE(j.damageTallyFactor == 2.0f || j.damageTallyFactor == 3.5f ||
                j.damageTallyFactor == 5.0f);
}

TEST(JandraStoryControl, FloatingPhaseFloatsThenFiresAndOtherCardsGetNoInput) {
    jandratest::SampleWorld world;
    SeedRandom(22);
    {
        Duel d;
        Jandra& j = *d.a;
        j.controlMode = 2;
        d.Front(5);
        std::set<int32_t> seen;
        for (int k = 0; k < 1500; ++k) {
            j.UpdateInput();
            Step(j);
            Step(*d.b);
            seen.insert(j.actionId);
        }
        EXPECT_TRUE(seen.count(770));
        EXPECT_TRUE(seen.count(725));
        EXPECT_TRUE(seen.count(721));
        EXPECT_EQ(j.defenceFactor, 0.25f);
        EXPECT_TRUE(j.damageTallyFactor == 1.0f || j.damageTallyFactor == 6.0f);
    }
    // The cards past the patterns start nothing, and the phase block leaves
    // the defence alone.
    for (uint16_t card : {12, 247}) {
        Duel d;
        Jandra& j = *d.a;
        j.controlMode = 2;
        d.Front(card);
        for (int k = 0; k < 300; ++k) {
            j.UpdateInput();
            Step(j);
            EXPECT_EQ(j.actionId, 0) << card;
        }
        EXPECT_EQ(j.defenceFactor, 1.0f) << card;
    }
}

// Cards 8..11: the opening, a story jump back, then 730 or 732, which the
// common handling holds; once idle again a jump toward the centre and the
// next attack. Both attacks come up across seeds.
TEST(JandraStoryControl, StoryJumpPhaseJumpsThenHoldsItsAttack) {
    jandratest::SampleWorld world;
    std::set<int32_t> attacks;
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SeedRandom(seed);
        Duel d;
        Jandra& j = *d.a;
        j.controlMode = 2;
        d.Front(seed % 2 ? 8 : 11);
        int16_t& state = j.fighterCounters[3];
        auto run = [&](int updates, auto until) {
            for (int k = 0; k < updates && !until(); ++k) {
                j.UpdateInput();
                Step(j);
            }
        };
        run(1, [] { return false; });
        ASSERT_EQ(j.actionId, 770) << seed;
        run(600, [&] { return j.actionId == 703; });
        ASSERT_EQ(j.actionId, 703) << seed;
        EXPECT_EQ(state, 2);
        EXPECT_EQ(j.facing, 1) << "turned to the opponent at 800";
        EXPECT_GE(j.scriptJumpSpeedX, -19.0f);
        EXPECT_LE(j.scriptJumpSpeedX, -10.0f);
        EXPECT_EQ(j.scriptJumpSpeedY, 12.0f);
        EXPECT_EQ(j.scriptJumpGravity, 0.5f);
        run(600, [&] { return j.actionId == 730 || j.actionId == 732; });
        ASSERT_TRUE(j.actionId == 730 || j.actionId == 732) << seed << " in " << j.actionId;
        attacks.insert(j.actionId);
        EXPECT_EQ(state, 3);
        const int16_t attack = j.actionId;
        const float x = j.x;
        run(300, [] { return false; });
        EXPECT_EQ(j.actionId, attack) << "held";
        EXPECT_EQ(j.x, x);
        // Idle again: a jump toward the centre, then the next attack.
        j.SetAction(700);
        j.x = 900.0f;
        run(1, [] { return false; });
        EXPECT_EQ(j.actionId, 702);
        EXPECT_EQ(j.facing, -1);
        EXPECT_GE(j.scriptJumpSpeedX, 5.0f);
        EXPECT_LE(j.scriptJumpSpeedX, 9.0f);
        EXPECT_EQ(j.scriptJumpSpeedY, 12.5f);
        EXPECT_EQ(j.scriptJumpGravity, 0.4f);
        EXPECT_EQ(state, 2);
        run(600, [&] { return j.actionId >= 730; });
        EXPECT_TRUE(j.actionId == 730 || j.actionId == 732) << seed;
        // State 4 attacks at once; in state 2 a fallen opponent sends it back to 1.
        j.SetAction(0);
        state = 4;
        run(1, [] { return false; });
        EXPECT_TRUE(j.actionId == 730 || j.actionId == 732);
        EXPECT_EQ(state, 3);
        state = 2;
        d.b->health = 0;
        run(1, [] { return false; });
        EXPECT_EQ(state, 1);
    }
    EXPECT_EQ(attacks, (std::set<int32_t>{730, 732}));
}

TEST(JandraStoryScript, CommandsPlaceStartAndWait) {
    jandratest::SampleWorld world;
    struct Row {
        int32_t command;
        int16_t action, sequence;
        float x;
        int8_t facing;
    };
    const Row kRows[] = {
        {300, 780, 0, 480.0f, 1},  {400, 780, 0, 800.0f, -1}, {301, 700, 0, 480.0f, -1},
        {401, 700, 0, 800.0f, 1},  {302, 788, 1, 400.0f, 1},  {405, 788, 1, 400.0f, -1},
        {402, 788, 7, 400.0f, 1},  {407, 788, 6, 400.0f, 1},  {303, 788, 9, 400.0f, 1},
        {315, 788, 28, 400.0f, 1}, {310, 788, 15, 480.0f, 1}, {101, 798, 0, 1218.0f, 1},
        {20, 0, 0, 100.0f, 1},     {50, 797, 0, 0.0f, 1},     {9, 795, 0, 70.0f, 1},
    };
    for (const Row& r : kRows) {
        Duel d;
        Jandra& j = *d.a;
        EXPECT_FALSE(j.RunCharacterScriptCommand(r.command)) << r.command;
        EXPECT_EQ(j.actionId, r.action) << r.command;
        EXPECT_EQ(j.sequenceIndex, r.sequence) << r.command;
        EXPECT_EQ(j.x, r.x) << r.command;
        EXPECT_EQ(j.facing, r.facing) << r.command;
    }
    Duel d;
    Jandra& j = *d.a;
    // Waits: 102 for the story pose, 311 for 788's sequence 6, 313 while 788 runs.
    EXPECT_TRUE(j.RunCharacterScriptCommand(102));
    j.SetAction(700);
    EXPECT_FALSE(j.RunCharacterScriptCommand(102));
    j.SetActionSequence(788, 5);
    EXPECT_TRUE(j.RunCharacterScriptCommand(311));
    EXPECT_TRUE(j.RunCharacterScriptCommand(313));
    j.SelectSequence(6);
    EXPECT_FALSE(j.RunCharacterScriptCommand(311));
    j.SetAction(0);
    EXPECT_FALSE(j.RunCharacterScriptCommand(313));
    // An unknown command keeps the script waiting.
    EXPECT_TRUE(j.RunCharacterScriptCommand(999));
    // The camera rise: 4, then 0.05 less each update, until the step is spent.
    j.RunCharacterScriptCommand(307);
    int polls = 1;
    while (j.RunCharacterScriptCommand(308) && polls < 200) ++polls;
    EXPECT_GE(polls, 79);
    EXPECT_LE(polls, 81);
    EXPECT_TRUE(g_battleCamera.heightPinned);
    EXPECT_NEAR(g_battleCamera.pinnedHeight, 162.0f, 2.0f);
    j.RunCharacterScriptCommand(3);
    EXPECT_FALSE(g_battleCamera.heightPinned);
    EXPECT_EQ(j.groundAwareMovement, 1);
}

TEST(JandraStoryActions, PacingTurnsEvery36UpdatesAndTheLeapClearsTheClamp) {
    jandratest::SampleWorld world;
    Duel d;
    Jandra& j = *d.a;
    j.RunCharacterScriptCommand(300);
    std::vector<int> turns;
    int8_t last = j.facing;
    for (int k = 1; k <= 100 && j.actionId == 780; ++k) {
        j.Update();
        if (j.facing != last) turns.push_back(k);
        last = j.facing;
    }
    ASSERT_GE(turns.size(), 2u);
    // The cosine is 0 at 90 and 270 degrees, which counts as facing -1.
    EXPECT_NEAR(turns[1] - turns[0], 36, 1);
    j.groundAwareMovement = 1;
    j.SetAction(791);
    for (int k = 0; k < 200 && j.actionId == 791; ++k) Step(j);
    EXPECT_EQ(j.groundAwareMovement, 0);
}

}  // namespace
