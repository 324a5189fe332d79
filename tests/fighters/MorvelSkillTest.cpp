// Morvel's skill-card moves on the sample pattern: what each move spawns at
// its firing frame, the card levels that change it, the orbit's orders, the
// recoil of the caught stone, the held and the charging moves, the cancel
// into the high jump and the stone volley.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tests/fighters/MorvelWorld.h"

namespace {

using sampleworld::Objects;

using morveltest::Pair;
using morveltest::SampleWorld;
using morveltest::Step;

// Starts `action` with the cards and the spirit it needs.
void BeginSkill(Morvel& m, int16_t action, int32_t card, int8_t level, float y = 0.0f) {
    m.spirit = 1000;
    m.skillLevels[card] = level;
    m.bonusTable[card] = level;
    m.y = y;
    m.SetAction(action);
}

// Runs the action to its end (or `limit` updates); the most objects of `id`
// alive at once.
size_t MostObjects(Morvel& m, int16_t action, int16_t id, int limit = 400) {
    size_t most = 0;
    for (int i = 0; i < limit && m.actionId == action; ++i) {
        Step(m);
        // The objects' own pieces carry their ids too and do not count: the
        // eruption's columns and debris (810 past sequence 0), the stone's
        // afterimages (812 sequence 2).
        size_t n = Objects(m, id).size();
        if (id == 810) n = Objects(m, id, 0).size();
        if (id == 812) n -= Objects(m, id, 2).size();
        if (id == 817) n = Objects(m, id, 1).size();  // the held stone, not its flash and ring
        most = std::max(most, n);
    }
    return most;
}

float Param(CharacterObject* o, int i) { return o->ParameterFloat(i); }

TEST(MorvelSkills, EachMoveSpawnsItsObjectsAtItsFiringFrame) {
    struct Case {
        int16_t action;
        int32_t card;
        int8_t level;
        float y;  // 0: on the ground
        int16_t object;
        size_t count;
    };
    const Case cases[] = {
        {500, 0, 1, 0.0f, 810, 2},   {501, 0, 1, 0.0f, 810, 2},   // both ways
        {502, 0, 1, 300.0f, 810, 2},                              // at the ground below
        {505, 4, 1, 0.0f, 811, 55},  {506, 4, 1, 0.0f, 811, 1},   // the quake over the stage
        {510, 8, 1, 0.0f, 812, 16},  {511, 8, 1, 0.0f, 812, 16},  // the stone and its ring
        {520, 1, 3, 0.0f, 815, 1},   {520, 1, 4, 0.0f, 815, 2},   // a second rock at level 4
        {523, 1, 4, 300.0f, 815, 2}, {525, 5, 1, 0.0f, 816, 4},   {530, 9, 1, 0.0f, 817, 1},
        {550, 10, 1, 0.0f, 822, 2},  {550, 10, 1, 0.0f, 848, 8},  {565, 7, 1, 0.0f, 848, 8},
        {570, 11, 1, 0.0f, 827, 15}, {571, 11, 1, 0.0f, 827, 18}, {572, 11, 1, 300.0f, 827, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.action) + " level " + std::to_string(c.level) + " object " +
                     std::to_string(c.object));
        SampleWorld world;
        Pair p;
        Morvel& m = *p.a;
        BeginSkill(m, c.action, c.card, c.level, c.y);
        EXPECT_EQ(MostObjects(m, c.action, c.object), c.count);
        EXPECT_EQ(m.bonusIndex, c.card) << "the skill slot scales the move's damage";
    }
}

// The quake's rubble lies over the whole stage, whatever Morvel's place;
// the opponent in the air gets no quake under it.
TEST(MorvelSkills, StageQuakeCoversTheStageAndSparesAnAirborneOpponent) {
    for (float opponentY : {0.0f, 200.0f}) {
        SampleWorld world;
        Pair p;
        Morvel& m = *p.a;
        p.b->y = opponentY;
        p.b->floating = 1;  // held where it is
        BeginSkill(m, 505, 4, 1);
        m.x = 1000.0f;
        size_t most = 0;
        for (int i = 0; i < 60 && most == 0; ++i) {
            Step(m);
            most = Objects(m, 811).size();
        }
        EXPECT_EQ(most, opponentY > 0.0f ? 54u : 55u);
        size_t rubble = 0;
        float leftmost = 2000.0f;
        for (CharacterObject* o : Objects(m, 811)) {
            if (Param(o, 2) != 5.0f) continue;
            ++rubble;
            // After its first update: a puff moves at most 20 across and 5
            // up or down.
            leftmost = std::min(leftmost, o->x);
            EXPECT_GE(o->y, -24.0f);
            EXPECT_LE(o->y, 25.0f);
        }
        EXPECT_EQ(rubble, 22u);
        EXPECT_LT(leftmost, 60.0f) << "stage positions, not offsets from Morvel";
    }
}

TEST(MorvelSkills, FallingRocksStackOrSpreadByTheVersion) {
    struct Case {
        int16_t action;
        float y;
        float first, second;  // offsets along the facing
    };
    const Case cases[] = {
        {520, 0.0f, -150.0f, 150.0f},
        {521, 0.0f, 150.0f, -150.0f},
        {522, 300.0f, 150.0f, 150.0f},
        {523, 300.0f, 150.0f, -150.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        SampleWorld world;
        Pair p;
        Morvel& m = *p.a;
        m.facing = -1;
        BeginSkill(m, c.action, 1, 4, c.y);
        for (int i = 0; i < 100 && Objects(m, 815).size() < 2; ++i) Step(m);
        auto rocks = Objects(m, 815);
        ASSERT_EQ(rocks.size(), 2u);
        std::vector<float> xs = {rocks[0]->x - m.x, rocks[1]->x - m.x};
        std::vector<float> want = {-c.first, -c.second};  // facing left
        std::sort(xs.begin(), xs.end());
        std::sort(want.begin(), want.end());
        EXPECT_NEAR(xs[0], want[0], 1.0f);
        EXPECT_NEAR(xs[1], want[1], 1.0f);
    }
}

TEST(MorvelSkills, OrbitStonesAddUpAndTheirTimeStartsAfterTheRaising) {
    SampleWorld world;
    Pair p;
    Morvel& m = *p.a;
    BeginSkill(m, 525, 5, 2);
    while (m.actionId == 525) {
        Step(m);
        if (m.orbitCount > 0 && m.actionId == 525 && m.sequenceIndex == 0) {
            ASSERT_EQ(m.orbitTimer, 240) << "held at (level + 2) x 60 through sequence 0";
        }
    }
    EXPECT_EQ(m.orbitCount, 4);
    m.SetAction(525);
    MostObjects(m, 525, 816);
    EXPECT_EQ(m.orbitCount, 8);
}

TEST(MorvelSkills, OrbitOrdersAndTheirCosts) {
    struct Case {
        int16_t action;
        float y;
        int16_t command;
    };
    const Case cases[] = {{526, 0.0f, 1}, {527, 0.0f, 2}, {528, 300.0f, 1}, {529, 300.0f, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        SampleWorld world;
        Pair p;
        Morvel& m = *p.a;
        BeginSkill(m, c.action, 5, 1, c.y);
        int16_t seen = 0;
        for (int i = 0; i < 200 && m.actionId == c.action && seen == 0; ++i) {
            m.Update();
            seen = m.orbitCommand;
            m.ApplyMovement();
        }
        EXPECT_EQ(seen, c.command);
        EXPECT_EQ(m.contactState, 1);
    }
}

TEST(MorvelSkills, RecoilSlidesOnTheGroundAndHopsInTheAir) {
    {
        SampleWorld world;
        Pair p;
        Morvel& m = *p.a;
        m.SetAction(514);
        EXPECT_FLOAT_EQ(m.speedX, -10.0f);
        float last = m.speedX;
        while (m.actionId == 514) {
            Step(m);
            if (m.actionId != 514) break;
            EXPECT_LE(m.speedX, 0.0f);
            EXPECT_GE(m.speedX, last) << "slowing to a stop";
            last = m.speedX;
        }
        EXPECT_FLOAT_EQ(last, 0.0f);
    }
    {
        SampleWorld world;
        Pair p;
        Morvel& m = *p.a;
        m.y = 150.0f;
        m.SetActionSequence(514, 1);
        EXPECT_FLOAT_EQ(m.speedY, 10.0f);
        EXPECT_FLOAT_EQ(m.gravity, 0.5f);
        int t = 0;
        while (m.actionId == 514 && t < 400) {
            Step(m);
            ++t;
        }
        EXPECT_EQ(m.actionId, kActionLand);
        EXPECT_FLOAT_EQ(m.y, 0.0f);
    }
}

TEST(MorvelSkills, MultiHitStoneParametersFollowTheCardLevel) {
    struct Case {
        int8_t level;
        float firstSequence, secondSequence, hits;
    };
    const Case cases[] = {{0, 0, 1, 4}, {1, 0, 1, 4}, {2, 0, 1, 8}, {3, 4, 5, 8}, {4, 4, 5, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.level));
        SampleWorld world;
        Pair p;
        Morvel& m = *p.a;
        BeginSkill(m, 550, 10, c.level);
        for (int i = 0; i < 100 && Objects(m, 822).size() < 2; ++i) Step(m);
        auto stones = Objects(m, 822);
        ASSERT_EQ(stones.size(), 2u);
        std::sort(stones.begin(), stones.end(), [](CharacterObject* a, CharacterObject* b) {
            return a->ParameterFloat(1) < b->ParameterFloat(1);
        });
        EXPECT_EQ(Param(stones[0], 2), c.firstSequence);
        EXPECT_EQ(Param(stones[1], 1), 14.75f) << "15 at the spawn, 0.25 less after its update";
        EXPECT_EQ(Param(stones[1], 2), c.secondSequence);
        EXPECT_EQ(Param(stones[1], 3), c.hits);
    }
}

// Updates of sequence 1 before the strike (sequence 2).
int RunUpdates(Morvel& m, int16_t action) {
    int run = 0;
    for (int i = 0; i < 300 && m.actionId == action && m.sequenceIndex < 2; ++i) {
        Step(m);
        if (m.sequenceIndex == 1) ++run;
    }
    return run;
}

TEST(MorvelSkills, ChargingStrikeStrikesWithinReachOrAfterItsLongestRun) {
    struct Case {
        int16_t action;
        float opponentX;
        int run;  // updates seen in sequence 1
    };
    const Case cases[] = {{560, 500.0f, 0}, {560, 1200.0f, 4}, {561, 1200.0f, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.action) + " at " + std::to_string(c.opponentX));
        SampleWorld world;
        Pair p;
        Morvel& m = *p.a;
        p.b->x = c.opponentX;
        BeginSkill(m, c.action, 3, 1);
        EXPECT_EQ(RunUpdates(m, c.action), c.run);
        EXPECT_EQ(m.sequenceIndex, 2);
        EXPECT_FLOAT_EQ(m.speedX, 25.0f);
    }
}

TEST(MorvelSkills, PendulumHoldsBetweenItsShortestAndLongestHold) {
    struct Case {
        int16_t action;
        int releaseAfter;  // updates of sequence 1 with the button held; -1: always
        int length;        // updates of sequence 1
    };
    const Case cases[] = {{546, 5, 12}, {546, -1, 120}, {545, 20, 20}, {545, -1, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.action) + " release " + std::to_string(c.releaseAfter));
        SampleWorld world;
        Pair p;
        Morvel& m = *p.a;
        const int button = c.action == 546 ? 2 : 1;
        m.buttons[button] = 1;
        BeginSkill(m, c.action, 6, 1);
        int length = 0;
        for (int i = 0; i < 400 && m.actionId == c.action && m.sequenceIndex <= 1; ++i) {
            if (m.sequenceIndex == 1 && c.releaseAfter >= 0 && length >= c.releaseAfter)
                m.buttons[button] = 0;
            m.Update();
            m.ApplyMovement();
            if (m.sequenceIndex == 1) ++length;
        }
        EXPECT_EQ(length, c.length);
    }
}

TEST(MorvelSkills, RushingSweepCancelsIntoTheHighJumpOnlyAfterAHitWithTheStickUp) {
    struct Case {
        int8_t level;
        int8_t stickY;
        uint8_t contact;
        bool cancels;
    };
    const Case cases[] = {{2, -1, 1, true}, {1, -1, 1, false}, {2, 0, 1, false}, {2, -1, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.level));
        SampleWorld world;
        Pair p;
        Morvel& m = *p.a;
        BeginSkill(m, 566, 7, c.level);
        bool jumped = false;
        for (int i = 0; i < 200 && m.actionId == 566; ++i) {
            m.stickY = c.stickY;
            if (m.frameIndex >= 12) m.contactState = c.contact;
            m.Update();
            m.ApplyMovement();
            jumped = jumped || m.actionId == 208;
        }
        EXPECT_EQ(jumped, c.cancels);
    }
}

TEST(MorvelSkills, StoneVolleyFiresFromTheUpdateAfterFrameFive) {
    SampleWorld world;
    Pair p;
    Morvel& m = *p.a;
    m.spirit = 1000;
    m.SetAction(599);
    int firstAt = -1, frame5At = -1;
    for (int i = 0; i < 200 && m.actionId == 599; ++i) {
        const bool before = Objects(m, 807).empty();
        Step(m);
        if (frame5At < 0 && m.frameIndex == 5) frame5At = i;
        if (before && !Objects(m, 807).empty() && firstAt < 0) {
            firstAt = i;
            EXPECT_NEAR(Objects(m, 807)[0]->x, m.x + 40.0f, 0.01f);
        }
    }
    EXPECT_EQ(firstAt, frame5At + 1);
}

}  // namespace
