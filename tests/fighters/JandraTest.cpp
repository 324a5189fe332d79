// Jandra's rules on the synthetic test pattern (BexlaWorld.h's world: every
// id 10 sequences of 10 one-tick frames): the jump glide, the round reset,
// the guard effect's latch, the input decision's button rules, the spread
// volley's counts, and the invariants of every object id the shot attacks use.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battle/CharacterObject.h"
#include "fighters/jandra/Jandra.h"
#include "tests/fighters/BexlaWorld.h"
#include "tests/fighters/JandraWorld.h"

namespace {

using jandratest::MakeJandra;
using jandratest::Step;
using JandraPair = jandratest::Pair;

std::vector<CharacterObject*> Objects(Jandra& f, int16_t id, int16_t sequence = -1) {
    std::vector<CharacterObject*> out;
    for (CharacterObject* o : f.objectManager->GetObjectList())
        if (o->actionId == id && (sequence < 0 || o->sequenceIndex == sequence)) out.push_back(o);
    return out;
}

TEST(JandraGlide, HoldsTheDescentSteersByTheStickAndFallsOnDown) {
    bexlatest::World world;
    JandraPair p;
    Jandra& j = *p.a;
    // (vertical speed, horizontal speed, stick x, stick y) -> (action, vx, vy)
    const struct {
        float vy, vx;
        int32_t stickX, stickY;
        int16_t action;
        float outVx, outVy;
    } kRows[] = {
        {3.0f, 5.0f, 0, 10, 7, 5.0f, 3.0f},     // still rising: down changes nothing
        {-3.0f, 7.0f, 0, 0, 7, 6.65f, -1.5f},   // neutral: 0.95 per frame, descent held
        {-3.0f, 5.0f, 1, 0, 7, 7.0f, -1.5f},    // toward the facing: at least 7
        {-3.0f, 9.0f, 1, 0, 7, 9.0f, -1.5f},    // already faster stays
        {-3.0f, 5.0f, -1, 0, 7, -7.0f, -1.5f},  // back reverses at once
        {-1.0f, 5.0f, 1, 0, 7, 5.0f, -1.0f},    // not yet past 1.5: nothing
        {0.0f, 5.0f, 0, 3, 11, 0.0f, 0.0f},     // top of the arc with down: fall 11
    };
    for (const auto& r : kRows) {
        j.SetAction(7);
        j.SelectSequence(1);
        j.y = 300.0f;
        j.speedY = r.vy;
        j.speedX = r.vx;
        j.stickX = r.stickX;
        j.stickY = r.stickY;
        j.ApplyJumpGlide();
        EXPECT_EQ(j.actionId, r.action) << r.vy << " " << r.stickY;
        if (r.action == 7) {
            EXPECT_NEAR(j.speedX, r.outVx, 1e-4f);
            EXPECT_FLOAT_EQ(j.speedY, r.outVy);
        }
    }
    // Ten neutral frames from 7: about 4.2.
    j.SetAction(7);
    j.SelectSequence(1);
    j.speedX = 7.0f;
    j.stickX = j.stickY = 0;
    for (int i = 0; i < 10; ++i) {
        j.speedY = -3.0f;
        j.ApplyJumpGlide();
    }
    EXPECT_NEAR(j.speedX, 4.19f, 0.01f);
}

TEST(JandraRound, ResetClearsTheSpellEffectTimerAndSetsTheShadow) {
    bexlatest::World world;
    JandraPair p;
    p.a->spellEffectTimer = 57;
    p.a->shadowOffset = 0.0f;
    p.a->ResetForRound();
    EXPECT_EQ(p.a->spellEffectTimer, 0);
    EXPECT_FLOAT_EQ(p.a->shadowOffset, -6.0f);
}

TEST(JandraPrologue, OneGuardEffectPerGuardChainPlacedByTheGuardAction) {
    bexlatest::World world;
    JandraPair p;
    Jandra& j = *p.a;
    j.SetAction(150);
    Step(j);
    ASSERT_EQ(Objects(j, 998).size(), 1u);
    EXPECT_FLOAT_EQ(Objects(j, 998)[0]->x, j.x + 57.0f);
    EXPECT_FLOAT_EQ(Objects(j, 998)[0]->y, j.y + 94.0f);
    j.SetAction(158);
    Step(j);
    EXPECT_EQ(Objects(j, 998).size(), 1u) << "the latch holds through the chain";
    EXPECT_FLOAT_EQ(Objects(j, 998)[0]->y, j.y + 100.0f);
    j.SetAction(0);
    Step(j);
    EXPECT_EQ(j.GuardLatch(), 0) << "leaving the guards clears the latch";
    EXPECT_EQ(Objects(j, 998, 1).size(), 1u);
    const size_t before = Objects(j, 998).size();
    j.SetAction(150);
    j.Update();
    EXPECT_EQ(Objects(j, 998).size(), before + 1) << "the next guard makes a new one";
    EXPECT_EQ(j.GuardLatch(), 1);
    // In hit-stop the prologue still runs; the action does not advance.
    j.SetAction(0);
    j.hitStop = 5;
    const int16_t frame = j.frameIndex;
    j.spellEffectTimer = 10;
    j.Update();
    EXPECT_EQ(j.frameIndex, frame);
    EXPECT_EQ(j.spellEffectTimer, 9);
}

TEST(JandraDecision, ButtonRulesTapsDashBulletsAndTheChain) {
    bexlatest::World world;
    auto decide = [](Jandra& j) {
        j.DecideAction();
        return j.actionId;
    };
    {
        // A tap released after one frame starts 300 on the release frame;
        // holding starts it on the second frame only.
        JandraPair p;
        Jandra& j = *p.a;
        p.b->x = 450.0f;
        j.releasedButtons[0] = 1;
        EXPECT_EQ(decide(j), 300);
        JandraPair q;
        q.b->x = 450.0f;
        q.a->buttons[0] = 3;
        EXPECT_EQ(decide(*q.a), 0);
        q.a->buttons[0] = 2;
        EXPECT_EQ(decide(*q.a), 300);
    }
    {
        // During the forward dash button 2 or 3 forward start 408 / 418
        // with no spirit at all.
        for (int b : {1, 2}) {
            JandraPair p;
            Jandra& j = *p.a;
            j.SetAction(200);
            j.spirit = 0;
            j.stickX = 1;
            j.buttons[b] = 2;
            EXPECT_EQ(decide(j), b == 1 ? 408 : 418);
        }
        // Without spirit and outside the dash, button 2 starts nothing.
        JandraPair p;
        p.a->spirit = 0;
        p.a->buttons[1] = 2;
        EXPECT_EQ(decide(*p.a), 0);
        p.a->spirit = 200;
        EXPECT_EQ(decide(*p.a), 400);
    }
    {
        // The chain walks only while 300 has connected.
        JandraPair p;
        Jandra& j = *p.a;
        j.SetAction(300);
        j.contactState = 0;
        j.buttons[0] = 2;
        j.DecideAction();
        EXPECT_EQ(j.actionId, 300) << "a whiffing 300 does not chain";
        j.contactState = 6;
        j.DecideAction();
        EXPECT_EQ(j.actionId, 320);
        j.contactState = 6;
        j.DecideAction();
        EXPECT_EQ(j.actionId, 321);
    }
    {
        // Far from the opponent (more than 90) button 1 starts 301.
        JandraPair p;
        p.a->releasedButtons[0] = 2;
        EXPECT_EQ(decide(*p.a), 301);
    }
}

TEST(JandraVolley, TapFiresFourChargedFiresNineAndEveryShotPays) {
    bexlatest::World world;
    // (charge counter at the release) -> objects 800 in sequence 0
    const struct {
        int16_t charge;
        size_t bullets;
    } kRows[] = {{0, 4}, {7, 0}, {15, 6}, {59, 6}, {60, 9}};
    for (const auto& r : kRows) {
        JandraPair p;
        Jandra& j = *p.a;
        j.spirit = 1000;
        j.SetAction(400);
        j.SelectSequence(2);
        j.actionWork1 = r.charge;
        // Step into frame 1 of sequence 2.
        Step(j);
        EXPECT_EQ(Objects(j, 800, 1).size(), 1u) << r.charge;
        EXPECT_EQ(Objects(j, 800, 0).size(), r.bullets) << r.charge;
        EXPECT_EQ(j.spirit, 800) << r.charge;
        EXPECT_EQ(j.contactState, 1);
    }
}

TEST(JandraObjects, EveryObjectEndsHasNoNaNAndShotsMirrorByFacing) {
    jandratest::SampleWorld world;
    // Each id with the sequences its creators ask for.
    const struct {
        int16_t id;
        std::vector<int> sequences;
    } kIds[] = {
        {800, {0, 1, 2, 3, 4, 5, 6}},
        {801, {0, 1, 2, 3, 4, 5, 6}},
        {802, {0, 1, 2, 3, 4, 5, 6, 7}},
        {805, {0, 1, 2, 4}},
        {806, {0, 1, 2, 3, 4, 5, 6, 7}},
        {807, {0, 1, 2, 3, 4, 6, 7}},
        {808, {0, 1, 2, 3, 4, 6, 7}},
        {810, {0, 1, 2, 3, 4, 5, 8, 9}},
        {811, {2, 3, 4, 5, 6, 8, 9, 10, 11}},
        {812, {0}},
        {815, {1, 2, 3, 4, 5, 6, 8, 9}},
        {816, {2, 3, 5, 6, 8, 9}},
        {817, {2, 3, 8, 9}},
        {820, {1, 2, 3, 4, 5, 6, 8, 9}},
        {821, {0, 3, 4, 5, 6}},
        {822, {0, 1, 2, 3, 4, 5, 6, 8, 9}},
        {825, {0, 1, 2, 3, 4}},
        {826, {3, 4, 6, 8, 9}},
        {827, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {848, {1, 2, 3, 4, 5, 6, 7}},
        {850, {0, 1, 2, 3, 4, 5, 8, 9}},
        {851, {2, 5, 6, 8, 9, 10, 11, 12, 13, 14}},
        {852, {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11}},
        {854, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 14}},
        {855, {3, 4, 5, 8, 9}},
        {856, {0, 4}},
        {857, {3, 4, 6, 7, 9}},
        {858, {0, 1, 2, 3, 4, 5, 6}},
        {860, {0, 2, 4, 6, 8, 9}},
        {863, {0}},
        {900, {0, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
        {910, {0, 2, 3, 4, 5, 6, 15, 16, 17}},
        {990, {0}},
        {998, {0}},
    };
    for (const auto& row : kIds) {
        const int16_t id = row.id;
        for (int s : row.sequences) {
            float endX[2] = {};
            for (int side = 0; side < 2; ++side) {
                SeedRandom(11);
                JandraPair p;
                Jandra& j = *p.a;
                const int8_t f = side == 0 ? 1 : -1;
                const int32_t values[3] = {FloatParameter(30.0f), FloatParameter(10.0f),
                                           FloatParameter(static_cast<float>(s))};
                CharacterObject* o = j.SpawnObject(id, 640.0f, 300.0f, f, 1, values, 3);
                ASSERT_NE(o, nullptr);
                int steps = 0;
                for (; steps < 3000 && !j.objectManager->GetObjectList().empty(); ++steps) {
                    for (CharacterObject* c : j.objectManager->GetObjectList()) {
                        ASSERT_FALSE(std::isnan(c->x) || std::isnan(c->y))
                            << id << "/" << s << " child " << c->actionId;
                    }
                    if (steps == 3 && !j.objectManager->GetObjectList().empty())
                        endX[side] = j.objectManager->GetObjectList().front()->x - 640.0f;
                    j.objectManager->Update();
                }
                EXPECT_LT(steps, 3000) << id << "/" << s << " never ends";
            }
            // Objects placed by the owner's position follow the owner instead.
            if (id <= 806) {
                EXPECT_NEAR(endX[0], -endX[1], 1e-3f) << id << "/" << s << " mirrors";
            }
        }
    }
}

TEST(JandraActions, EveryOwnActionComesToRestWithItsObjectsGone) {
    jandratest::SampleWorld world;
    std::vector<int16_t> ids = {6,   7,   8,   197, 198, 199, 200, 201, 202, 203, 204, 208,
                                209, 210, 211, 212, 214, 220, 222, 223, 224, 225, 226};
    for (int16_t a = 300; a <= 418; ++a)
        if ((a <= 309) || (a >= 320 && a <= 322) || a == 330 ||
            (a >= 400 && a <= 418 && a != 403 && a != 407 && a != 409 && a != 413 && a != 417))
            ids.push_back(a);
    for (int16_t a = 500; a <= 599; ++a)
        if (SkillActionIsJandras(a)) ids.push_back(a);
    for (int16_t a :
         {600, 601, 602, 603, 604, 605, 606, 607, 608, 610, 613, 650, 655, 660, 663, 695, 696})
        ids.push_back(a);
    for (int16_t id : ids) {
        for (int level : {0, 4}) {
            SeedRandom(3);
            JandraPair p;
            Jandra& j = *p.a;
            p.b->x = 520.0f;
            j.spirit = 1000;
            // The levels the update reads are the card levels (the skill levels).
            for (int c = 100; c < 112; ++c)
                j.skillLevels[c - 100] = j.bonusTable[c - 100] = static_cast<int8_t>(level);
            if (id >= 300 && (id % 10 >= 4 && id % 10 <= 9) && id < 420 && id != 304 && id != 305 &&
                id != 408 && id != 418)
                j.y = 200.0f;  // the air attacks start in the air
            if (id == 650 || id == 655 || id == 660 || id == 663) j.y = 200.0f;
            if (id == 502 || id == 503 || id == 512 || id == 527 || id == 532 || id == 533 ||
                id == 542 || id == 547 || id == 548 || id == 562 || id == 563 || id == 567 ||
                id == 568)
                j.y = 200.0f;
            j.SetAction(id);
            int steps = 0;
            for (; steps < 4000 && (j.actionId >= 300 || j.actionId == id); ++steps) {
                Step(j);
                Step(*p.b);
                ASSERT_FALSE(std::isnan(j.x) || std::isnan(j.y) || std::isnan(j.speedX)) << id;
            }
            EXPECT_LT(steps, 4000) << id << " at level " << level << " never rests";
            for (int k = 0; k < 4000 && !j.objectManager->GetObjectList().empty(); ++k) {
                j.SetAction(0);
                Step(j);
            }
            EXPECT_TRUE(j.objectManager->GetObjectList().empty()) << id << " leaves objects";
        }
    }
}

TEST(JandraObjects, BulletEndsOnClashAndAtTheStageEdgeOnlyBeyondIt) {
    bexlatest::World world;
    const struct {
        float x, y;
        int32_t contact;
        bool alive;
    } kRows[] = {{1380.0f, 300.0f, 0, true},  {1381.0f, 300.0f, 0, false},
                 {-100.0f, 300.0f, 0, true},  {-101.0f, 300.0f, 0, false},
                 {640.0f, 1001.0f, 0, false}, {640.0f, 300.0f, 5, false}};
    for (const auto& r : kRows) {
        JandraPair p;
        Jandra& j = *p.a;
        const int32_t values[3] = {FloatParameter(0.0f), FloatParameter(0.0f),
                                   FloatParameter(3.0f)};
        CharacterObject* o = j.SpawnObject(800, r.x, r.y, 1, 1, values, 3);
        o->contactState = r.contact;
        static_cast<JandraObject*>(o)->Update();
        EXPECT_EQ(o->alive != 0, r.alive) << r.x << "," << r.y;
    }
}

}  // namespace
