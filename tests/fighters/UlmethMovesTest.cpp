// Ulmeth's movement and normal attacks on the sample pattern: every action
// comes to rest with its objects gone and mirrors with the facing; the hops,
// the volleys and the falling attack keep their rules.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/fighters/UlmethWorld.h"

namespace {

using ulmethtest::Count;
using ulmethtest::Pair;
using ulmethtest::SampleWorld;
using ulmethtest::Step;

bool InAir(int16_t id) {
    return (id >= 6 && id <= 9) || id == 202 || id == 203 || id == 214 || id == 218 || id == 225 ||
           id == 226 || (id >= 306 && id <= 309) || id == 322 || (id >= 404 && id <= 406) ||
           (id >= 414 && id <= 416);
}

TEST(UlmethActions, EveryActionComesToRestAndItsObjectsEnd) {
    // The hops run on while the stick is held, so they run here unheld.
    const int16_t kActions[] = {0,   1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  197, 198,
                                199, 200, 201, 202, 203, 204, 206, 207, 208, 209, 210, 214, 215,
                                218, 220, 222, 223, 224, 225, 226, 300, 301, 302, 303, 304, 305,
                                306, 307, 308, 309, 320, 321, 322, 330, 331, 332, 400, 401, 402,
                                403, 404, 405, 406, 408, 410, 411, 412, 414, 415, 416, 418};
    for (int16_t id : kActions) {
        float endX[2] = {};
        for (int side = 0; side < 2; ++side) {
            SampleWorld world;
            Pair p;
            Ulmeth& a = *p.a;
            a.facing = side == 0 ? 1 : -1;
            a.x = 640.0f;
            a.spirit = 1000;
            p.b->x = a.x + 300.0f * a.facing;
            p.b->facing = static_cast<int8_t>(-a.facing);
            if (InAir(id)) a.y = 200.0f;
            a.SetAction(id);
            int t = 0;
            for (; t < 2000; ++t) {
                Step(a);
                ASSERT_TRUE(std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(a.speedX))
                    << id;
                if ((a.actionId == 0 || a.actionId == 2) && a.y <= 0.0f) break;
            }
            EXPECT_LT(t, 2000) << "action " << id << " rests in " << a.actionId;
            endX[side] = a.x - 640.0f;
            // The crouch companion (a pair) stays for the round; everything
            // else ends; 820 (the dive's shock waves) are the skill objects'.
            const auto staying = [&a] {
                return Count(a, 990) - Count(a, 990, 7) - Count(a, 990, 8) + Count(a, 820);
            };
            for (t = 0; t < 1500 && a.objectManager->GetObjectList().size() > staying(); ++t) {
                Step(a);
                for (CharacterObject* o : a.objectManager->GetObjectList())
                    ASSERT_TRUE(std::isfinite(o->x) && std::isfinite(o->y)) << o->actionId;
            }
            EXPECT_EQ(a.objectManager->GetObjectList().size(), staying()) << "objects of " << id;
            EXPECT_EQ(Count(a, 990), 2u);
        }
        EXPECT_NEAR(endX[0], -endX[1], 0.01f) << "action " << id;
    }
}

TEST(UlmethMovement, TheForwardHopChainsWhileForwardIsHeld) {
    SampleWorld world;
    Pair p;
    Ulmeth& a = *p.a;
    a.SetAction(4);
    a.stickX = 1;
    int hops = 0;
    for (int t = 0; t < 400 && a.actionId == 4; ++t) {
        Step(a);
        if (a.EnteredSequence(1)) {
            ++hops;
            EXPECT_FLOAT_EQ(a.speedY, 8.5f);
        }
        EXPECT_NE(a.sequenceIndex, 3) << "no stop while forward is held";
    }
    EXPECT_GE(hops, 3);
    a.stickX = 0;
    int t = 0;
    while (a.actionId == 4 && t++ < 400) Step(a);
    EXPECT_EQ(a.actionId, 0) << "let go, the hop stops and stands";
}

TEST(UlmethNormals, VolleysFireAtMostTheirCount) {
    struct Case {
        int16_t action;
        bool held;
        size_t shots;
    };
    for (const Case& c :
         {Case{400, false, 4}, Case{400, true, 6}, Case{402, false, 5}, Case{402, true, 7}}) {
        SCOPED_TRACE(testing::Message() << c.action << (c.held ? " held" : ""));
        SampleWorld world;
        Pair p;
        Ulmeth& a = *p.a;
        a.spirit = 1000;
        a.SetAction(c.action);
        size_t made = 0;
        for (int t = 0; t < 400 && a.actionId == c.action; ++t) {
            a.buttons[1] = c.held ? 5 : 0;
            const size_t before = Count(a, 800, 0);
            a.UpdateStatus();
            a.Update();
            made += Count(a, 800, 0) - before;
        }
        EXPECT_EQ(made, c.shots);
        EXPECT_EQ(a.spirit, 800) << "one orb";
    }
}

TEST(UlmethNormals, TheFallingAttackPaysOnlyWhenItLands) {
    SampleWorld world;
    Pair p;
    Ulmeth& a = *p.a;
    a.spirit = 1000;
    a.y = 300.0f;
    a.SetAction(416);
    int t = 0;
    while (a.sequenceIndex < 2 && t++ < 300) {
        EXPECT_EQ(a.spirit, 1000);
        Step(a);
    }
    ASSERT_EQ(a.sequenceIndex, 2);
    EXPECT_EQ(a.spirit, 800);
    EXPECT_FLOAT_EQ(a.y, 0.0f);
    EXPECT_EQ(Count(a, 807, 3), 1u) << "the ground piece";
    size_t mirrored = 0, rocks = 0, debris = 0;
    for (CharacterObject* o : sampleworld::Objects(a, 807)) {
        if (o->ParameterFloat(2) == 0.0f) {
            ++rocks;
            if (o->facing != a.facing) ++mirrored;
        }
        if (o->ParameterFloat(2) == 2.0f && o->parameterCount == 4 && o->ParameterFloat(1) >= 10.0f)
            ++debris;
    }
    EXPECT_EQ(rocks, 6u);
    EXPECT_GE(debris, 6u);
    EXPECT_EQ(mirrored, 3u);
}

TEST(UlmethNormals, TheChargedShotReachesItsLevelByTheTimeHeld) {
    struct Case {
        int release;  // updates the button stays down after the start
        float level;
    };
    for (const Case& c :
         {Case{0, 0.0f}, Case{16, 1.0f}, Case{30, 1.0f}, Case{60, 2.0f}, Case{200, 2.0f}}) {
        SCOPED_TRACE(c.release);
        SampleWorld world;
        Pair p;
        Ulmeth& a = *p.a;
        a.spirit = 1000;
        a.SetAction(401);
        float level = -1.0f;
        for (int t = 0; t < 400 && a.actionId == 401 && level < 0.0f; ++t) {
            a.buttons[1] = t < c.release ? t + 1 : 0;
            a.UpdateStatus();
            a.Update();
            // Read before the ball moves: a bounce counts its level down.
            for (CharacterObject* o : sampleworld::Objects(a, 801, 0)) level = o->ParameterFloat(3);
            a.ApplyMovement();
            a.objectManager->Update();
        }
        EXPECT_EQ(level, c.level);
    }
}

// A card-driven Ulmeth knocked down with three cards left gets up at once
// with its scenery piece; with one card left it goes into its final phase.
TEST(UlmethReactions, TheKnockDownOfACardDrivenUlmethFollowsItsHand) {
    struct Case {
        int8_t cards;
        uint8_t control;
        int16_t action;
        size_t pieces;
    };
    for (const Case& c :
         {Case{3, 2, 199, 1}, Case{1, 2, 772, 0}, Case{2, 2, 199, 0}, Case{3, 1, 199, 0}}) {
        SCOPED_TRACE(testing::Message() << int{c.cards} << " " << int{c.control});
        SampleWorld world;
        Pair p;
        Ulmeth& a = *p.a;
        ulmethtest::HoldCards(a, 300, c.cards);
        a.controlMode = c.control;
        a.down = 1;
        a.SetAction(99);
        int t = 0;
        while (a.actionId == 99 && t++ < 500) {
            a.UpdateStatus();
            a.Update();
        }
        EXPECT_EQ(a.actionId, c.action);
        EXPECT_EQ(Count(a, 948), c.pieces);
        if (c.action == 772) {
            EXPECT_EQ(a.down, 1) << "nothing of the common get-up";
        }
    }
}

}  // namespace
