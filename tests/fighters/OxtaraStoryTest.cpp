// Oxtara's story side on her sample pattern: every system-card and story
// action comes to rest at every match level, the final spell keeps its
// phase across its own loops, the card-driven control follows the front
// card, and the script commands that start story actions.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/fighters/OxtaraWorld.h"

namespace {

using namespace oxtaratest;

struct LevelScope {
    int32_t saved = g_cpuLevel;
    explicit LevelScope(int32_t level) { g_cpuLevel = level; }
    ~LevelScope() { g_cpuLevel = saved; }
};

TEST(OxtaraStory, EveryStoryActionRestsAtEveryLevelWithoutNaNOrLeftObjects) {
    SampleWorld world;
    const int16_t ids[] = {695, 696, 707, 708, 709, 710, 711, 720,
                           721, 730, 731, 740, 770, 795, 797, 798};
    const int16_t air[] = {708, 709, 795, 797, 798};
    for (int32_t level = 0; level <= 3; ++level) {
        LevelScope scope(level);
        for (int16_t id : ids) {
            SeedRandom(7);
            Pair p;
            Oxtara& o = *p.a;
            o.x = 640.0f;
            p.b->x = 900.0f;
            for (int16_t a : air)
                if (a == id) o.y = 300.0f;
            o.SetAction(id);
            if (id == 709) o.gravity = 0.6f;  // as the story fall hands over
            // The final spell hands over to 741, which repeats by design.
            auto resting = [&] {
                const bool rest = o.actionId == 0 || o.actionId == 700 || o.actionId == 741;
                return rest && (o.actionId == 741 || o.IsStandingOnGround());
            };
            int steps = 0;
            for (; steps < 4000 && !(steps > 0 && resting()); ++steps) {
                Step(o);
                ASSERT_FALSE(std::isnan(o.x) || std::isnan(o.y)) << id;
            }
            EXPECT_LT(steps, 4000)
                << id << " level " << level << " stuck in " << o.actionId << " seq "
                << o.sequenceIndex << " y " << o.y << " sy " << o.speedY << " sx " << o.speedX;
            o.SetAction(0);
            o.y = 0.0f;
            for (int k = 0; k < 1000 && !o.objectManager->GetObjectList().empty(); ++k) Step(o);
            for (CharacterObject* c : o.objectManager->GetObjectList())
                ADD_FAILURE() << id << " level " << level << " leaves " << c->actionId << "/"
                              << c->sequenceIndex;
        }
    }
}

TEST(OxtaraStory, FinalSpellKeepsItsPhaseAcrossLoopsAndLaunchesTheRing) {
    SampleWorld world;
    LevelScope scope(2);
    Pair p;
    Oxtara& o = *p.a;
    o.SetAction(740);
    int loops = 0, launched = 0;
    int16_t lastPhase = 0;
    int phaseChanges = 0;
    for (int i = 0; i < 3000; ++i) {
        const int16_t before = o.actionId;
        Step(o);
        if (before == 741 && o.actionId == 741 && o.sequenceIndex == 0 && o.actionTicks == 0)
            ++loops;
        if (o.actionWork1 != lastPhase) {
            ++phaseChanges;
            lastPhase = o.actionWork1;
        }
        for (CharacterObject* c : o.objectManager->GetObjectList())
            if (c->actionId == 903 && c->sequenceIndex == 1) ++launched;
    }
    EXPECT_GT(loops, 2);
    EXPECT_GT(phaseChanges, 6) << "the cycle runs on through the loops";
    EXPECT_GT(launched, 0) << "phase 2 launches the ring held above her";
}

TEST(OxtaraStory, CardDrivenControlFollowsTheFrontCard) {
    SampleWorld world;
    // (front card, step, current action, opponent health) -> action, step
    const struct {
        uint16_t card;
        int16_t step, action, opponentHealth;
        int16_t expectedAction, expectedStep;
    } kRows[] = {
        {0, 0, 700, 100, 770, 1},  {2, 1, 700, 100, 701, 2},   {3, 2, 700, 100, 710, 1},
        {1, 2, 700, 0, 700, 1},    {5, 1, 0, 100, 720, 3},     {6, 3, 700, 100, 721, 1},
        {7, 2, 700, 100, 701, 3},  {9, 0, 0, 100, 770, 1},     {13, 0, 700, 100, 740, 1},
        {13, 1, 700, 100, 700, 1}, {100, 0, 700, 100, 700, 0}, {250, 0, 700, 100, 0, 0},
        {0, 1, 9, 100, 9, 1},  // busy: nothing starts
    };
    for (const auto& r : kRows) {
        SeedRandom(1);
        Pair p;
        Oxtara& o = *p.a;
        o.controlMode = 2;
        o.hand.push_back({r.card, 1, {}});
        o.handCount = 1;
        o.SetAction(r.action);
        o.fighterCounters[3] = r.step;
        p.b->health = r.opponentHealth;
        o.buttons[0] = 5;
        o.UpdateCardDrivenControl();
        EXPECT_EQ(o.actionId, r.expectedAction) << "card " << r.card << " step " << r.step;
        EXPECT_EQ(o.fighterCounters[3], r.expectedStep) << "card " << r.card;
        if (r.card < 248) {
            EXPECT_EQ(o.buttons[0], 0) << "the control acts only by actions";
        }
    }
    // Cards 8..11 turn her toward the opponent on every update of step 1,
    // even mid-action.
    Pair p;
    Oxtara& o = *p.a;
    o.hand.push_back({10, 1, {}});
    o.handCount = 1;
    o.SetAction(9);
    o.fighterCounters[3] = 1;
    p.b->x = o.x - 200.0f;
    o.UpdateCardDrivenControl();
    EXPECT_EQ(o.facing, -1);
    EXPECT_EQ(o.actionId, 9);
}

TEST(OxtaraStory, ScriptCommandsPlaceAndStartHerStoryActions) {
    SampleWorld world;
    // (command) -> action, x, y
    const struct {
        int32_t command;
        int16_t action;
        float x, y;
    } kRows[] = {
        {9, 797, 100.0f, 2.0f},
        {50, 797, 70.0f, 240.0f},
        {101, 798, 1218.0f, 240.0f},
        {6, 790, 480.0f, 800.0f},
    };
    for (const auto& r : kRows) {
        Pair p;
        Oxtara& o = *p.a;
        EXPECT_FALSE(o.RunCharacterScriptCommand(r.command));
        EXPECT_EQ(o.actionId, r.action) << r.command;
        EXPECT_FLOAT_EQ(o.x, r.x) << r.command;
        EXPECT_FLOAT_EQ(o.y, r.y) << r.command;
    }
    Pair p;
    Oxtara& o = *p.a;
    o.SetAction(720);
    EXPECT_TRUE(o.RunCharacterScriptCommand(102)) << "waits for the story stance";
    o.SetAction(700);
    EXPECT_FALSE(o.RunCharacterScriptCommand(102));
    EXPECT_FALSE(o.RunCharacterScriptCommand(105));
    EXPECT_EQ(o.actionId, 795);
    EXPECT_FLOAT_EQ(o.y, 960.0f);
}

}  // namespace
