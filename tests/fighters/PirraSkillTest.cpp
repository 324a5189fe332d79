// Pirra's second to fourth skills on her sample pattern: the redirects and
// their count by level, the rushes' bounce, the launch and dive bursts, the
// hop's aimed shot, the rain and volley counts, and the drops' stock.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/MathUtil.h"
#include "tests/fighters/PirraWorld.h"

namespace {

using namespace pirratest;

// Runs until the action is `id` at the start of sequence `s` (or the limit).
bool RunTo(Pirra& r, int16_t id, int16_t s, int limit = 400) {
    for (int t = 0; t < limit; ++t) {
        if (r.actionId == id && r.sequenceIndex == s) return true;
        Step(r);
    }
    return false;
}

void Place(Pair& p, float y = 0.0f) {
    Pirra& r = *p.a;
    r.x = 640.0f;
    r.y = y;
    p.b->x = 1000.0f;
    r.facing = 1;
    r.spirit = 1000;
}

TEST(PirraRush, RedirectDirectionFromStickTurningRoundWhenHeldAway) {
    struct Case {
        int16_t action;
        int32_t stickX, stickY;
        int16_t direction;
        int8_t facing;
    };
    const Case cases[] = {
        {525, 1, 1, 0, 1},                           // the ground form reads down as level
        {525, 0, -1, 2, 1},   {525, -1, -1, 1, -1},  // away turns round first
        {527, 1, 1, -1, 1},   {527, 0, 1, -2, 1},   {527, 1, 0, 0, 1},
        {527, -1, 1, -1, -1}, {526, 1, -1, 1, 1},
    };
    for (const Case& c : cases) {
        SampleWorld world;
        Pair p;
        Place(p, c.action == 525 || c.action == 526 ? 0.0f : 300.0f);
        Pirra& r = *p.a;
        r.SetAction(c.action);
        ASSERT_TRUE(RunTo(r, c.action, 1));
        r.stickX = c.stickX;
        r.stickY = c.stickY;
        r.buttons[2] = 1;
        for (int t = 0; t < 40 && r.actionId == c.action; ++t) Step(r);
        EXPECT_EQ(r.actionId, 529) << c.action;
        EXPECT_EQ(r.actionWork1, c.direction) << c.action << " " << c.stickX << "," << c.stickY;
        EXPECT_EQ(r.facing, c.facing) << c.action << " " << c.stickX;
    }
}

// From the rush phase of 529: none at level 1, one more at 2, two at 4.
TEST(PirraRush, RedirectedRushRedirectsAgainByLevel) {
    for (int level : {1, 2, 4}) {
        SampleWorld world;
        Pair p;
        Place(p, 300.0f);
        Pirra& r = *p.a;
        r.skillLevels[5] = static_cast<int8_t>(level);
        r.SetAction(527);
        ASSERT_TRUE(RunTo(r, 527, 1));
        r.buttons[0] = 1;
        int restarts = 0;
        for (int t = 0; t < 200 && r.actionId != 0 && r.actionId != 10; ++t) {
            const int16_t before = r.actionId;
            const int16_t seq = r.sequenceIndex;
            Step(r);
            if (before == 529 && r.actionId == 529 && r.sequenceIndex == 0 && seq != 0) ++restarts;
        }
        EXPECT_EQ(restarts, level == 1 ? 0 : level == 2 ? 1 : 2) << level;
        EXPECT_EQ(r.actionWork5, level == 1 ? 0 : level == 2 ? 1 : 2) << level;
    }
}

TEST(PirraRush, ContactInTheChargeBouncesWhateverTheDirection) {
    for (int16_t id : {520, 521, 522, 523}) {
        SampleWorld world;
        Pair p;
        Place(p, id >= 522 ? 300.0f : 0.0f);
        Pirra& r = *p.a;
        r.SetAction(id);
        ASSERT_TRUE(RunTo(r, id, 1)) << id;
        EXPECT_EQ(Count(r, 815), 1u) << id;
        Step(r);
        r.contactState = 7;
        Step(r);
        EXPECT_EQ(r.sequenceIndex, 2) << id;
        EXPECT_FLOAT_EQ(r.speedX, -8.0f) << id;
        EXPECT_FLOAT_EQ(r.speedY, 12.5f) << id;
    }
}

TEST(PirraRush, LeapingDashFiresBackwardAndKeepsThreeUnitsAloft) {
    SampleWorld world;
    Pair p;
    Place(p);
    Pirra& r = *p.a;
    r.skillLevels[9] = 2;
    r.SetAction(531);
    float lowest = 100.0f;
    bool fired = false;
    for (int t = 0; t < 300 && r.actionId == 531; ++t) {
        Step(r);
        if (r.sequenceIndex == 2 || r.sequenceIndex == 3) lowest = std::min(lowest, r.speedX);
        for (CharacterObject* o : sampleworld::Objects(r, 817, 0)) {
            fired = true;
            EXPECT_EQ(o->facing, -1);
            EXPECT_LT(o->x, r.x);
        }
    }
    EXPECT_TRUE(fired);
    EXPECT_GE(lowest, 3.0f);
}

// Level 0: one bolt; 1..3: two; 4: four, at the launch angle and 15 either
// side.
TEST(PirraLaunch, BoltCountByLevelAndTimeoutWithoutStick) {
    for (int level : {0, 2, 4}) {
        SampleWorld world;
        Pair p;
        Place(p);
        Pirra& r = *p.a;
        r.skillLevels[2] = static_cast<int8_t>(level);
        r.SetAction(540);
        ASSERT_TRUE(RunTo(r, 540, 1));
        r.stickX = 1;
        r.stickY = -1;
        Step(r);
        EXPECT_EQ(r.sequenceIndex, 2);
        std::vector<float> angles;
        // A bolt made at ground height bursts (5) in its first update.
        for (int s : {4, 5, 6})
            for (CharacterObject* o : sampleworld::Objects(r, 820, static_cast<int16_t>(s)))
                angles.push_back(static_cast<PirraObject*>(o)->P(0));
        const size_t expected = level == 0 ? 1 : level < 4 ? 2 : 4;
        EXPECT_EQ(angles.size(), expected) << level;
        for (float a : angles) EXPECT_TRUE(a == 135.0f || a == 150.0f || a == 120.0f) << a;
    }
    SampleWorld world;
    Pair p;
    Place(p);
    Pirra& r = *p.a;
    r.SetAction(540);
    ASSERT_TRUE(RunTo(r, 540, 1));
    int t = 0;
    while (r.actionId == 540 && r.sequenceIndex == 1 && t < 100) {
        Step(r);
        ++t;
    }
    // 61 updates in the stance; the 62nd drops.
    EXPECT_EQ(t, 62);
    EXPECT_EQ(r.actionId, 540);
    EXPECT_FLOAT_EQ(r.gravity, 0.5f);
}

TEST(PirraDive, LandingBurstByMemberAndLevel) {
    struct Case {
        int16_t id;
        int level;
        size_t atGround;  // 821 ground waves at height 0
        size_t total;     // 821 made by the landing, the sparks included
    };
    for (const Case& c : {Case{545, 0, 0, 7}, Case{546, 2, 2, 10}, Case{546, 4, 4, 12}}) {
        SampleWorld world;
        Pair p;
        Place(p, 400.0f);
        Pirra& r = *p.a;
        r.skillLevels[6] = static_cast<int8_t>(c.level);
        r.SetAction(c.id);
        EXPECT_EQ(r.remainingHits, c.id == 545 ? 1 : 0);
        size_t before = 0;
        for (int t = 0; t < 300 && r.sequenceIndex < 2; ++t) {
            before = Count(r, 821);
            Step(r);
        }
        ASSERT_EQ(r.sequenceIndex, 2) << c.id;
        const size_t waves = sampleworld::Objects(r, 821, 3).size();
        EXPECT_EQ(waves, c.atGround) << c.id << " level " << c.level;
        // The dive's own trail (sequence 2) ends on landing; the rest is new.
        EXPECT_EQ(Count(r, 821) + (before > 0 ? 1 : 0) - before, c.total)
            << c.id << " level " << c.level;
        EXPECT_EQ(r.contactState, c.id == 546 ? 1 : 0);
    }
}

// The button-3 link of the hop: a shot aimed at the opponent, held to 30
// degrees up and 75 down, and a recoil.
TEST(PirraHop, AimedShotClampsItsAngle) {
    struct Case {
        float opponentX, opponentY, expected;
    };
    for (const Case& c : {Case{1000.0f, 300.0f, 0.0f}, Case{700.0f, 2000.0f, -30.0f},
                          Case{700.0f, -2000.0f, 75.0f}}) {
        SampleWorld world;
        Pair p;
        Place(p, 600.0f);
        Pirra& r = *p.a;
        p.b->x = c.opponentX;
        p.b->y = c.opponentY;
        r.skillLevels[10] = 2;
        r.SetAction(552);
        r.buttons[2] = 1;
        ASSERT_TRUE(RunTo(r, 554, 6));
        for (int t = 0; t < 40 && Count(r, 822, 0) == 0; ++t) Step(r);
        const float expected = std::max(
            std::min(-Atan2Deg(c.opponentY - r.y, (c.opponentX - r.x) * r.facing), 75.0f), -30.0f);
        if (c.expected == 0.0f) {
            EXPECT_NEAR(r.floatWork3, expected, 1e-3f);
        } else {
            EXPECT_FLOAT_EQ(r.floatWork3, c.expected);
        }
        EXPECT_EQ(Count(r, 822, 0), 1u);
        EXPECT_FLOAT_EQ(r.speedX, -7.5f);
    }
}

TEST(PirraHop, LinksOfferedByMemberAndLevel) {
    struct Case {
        int16_t id;
        int level;
        int button;  // 0..2
        bool links;
    };
    const Case cases[] = {{553, 1, 0, false}, {553, 2, 0, true},  {552, 1, 0, true},
                          {552, 1, 1, false}, {552, 1, 2, false}, {552, 2, 1, true}};
    for (const Case& c : cases) {
        SampleWorld world;
        Pair p;
        Place(p, 600.0f);
        Pirra& r = *p.a;
        r.skillLevels[10] = static_cast<int8_t>(c.level);
        r.SetAction(c.id);
        ASSERT_TRUE(RunTo(r, c.id, 5)) << c.id;
        r.buttons[c.button] = 1;
        Step(r);
        EXPECT_EQ(r.actionId == 554, c.links)
            << c.id << " level " << c.level << " button " << c.button;
    }
}

TEST(PirraRain, CountSideAndDraws) {
    for (int level : {0, 4}) {
        for (int8_t facing : {1, -1}) {
            SampleWorld world;
            Pair p;
            Place(p);
            Pirra& r = *p.a;
            r.facing = facing;
            r.skillLevels[3] = static_cast<int8_t>(level);
            r.SetAction(560);
            std::vector<float> xs;
            // The fighter's part of each update, so a new orb is seen
            // before its first move.
            for (int t = 0; t < 200 && r.actionId == 560; ++t) {
                const size_t before = Count(r, 825);
                r.UpdateStatus();
                r.Update();
                r.ApplyMovement();
                r.SettleStatus();
                r.CountDownTimers();
                if (Count(r, 825) > before) xs.push_back(sampleworld::Objects(r, 825).back()->x);
                r.objectManager->Update();
            }
            EXPECT_EQ(xs.size(), static_cast<size_t>(level + 6)) << level;
            for (float x : xs) EXPECT_FLOAT_EQ(x, facing == 1 ? -100.0f : 1380.0f);
        }
    }
}

TEST(PirraVolley, CountAndSpiritDelay) {
    for (int level : {0, 4}) {
        SampleWorld world;
        Pair p;
        Place(p);
        Pirra& r = *p.a;
        r.skillLevels[11] = static_cast<int8_t>(level);
        r.SetAction(570);
        for (int t = 0; t < 100 && Count(r, 827) == 0; ++t) Step(r);
        EXPECT_EQ(Count(r, 827, 0), 1u);
        EXPECT_EQ(Count(r, 827, 1), static_cast<size_t>(level + 3));
        EXPECT_EQ(r.spiritDelay, 60 - 1) << "a delay of 60, counted down once in its update";
        EXPECT_EQ(r.contactState, 1);
    }
}

// A rising drop that leaves the top adds one unit, up to 20; the cloud drops
// one unit every third update and empties the stock when Pirra is hit.
TEST(PirraDrops, StockFillsToTwentyAndTheCloudDrainsIt) {
    SampleWorld world;
    Pair p;
    Place(p);
    Pirra& r = *p.a;
    r.objectStock = 19;
    for (int k = 0; k < 2; ++k)
        r.SpawnObjectWith(827, 640.0f, 719.0f, 1, 1, {-90.0f, 5.0f, 1.0f}, 3);
    for (int t = 0; t < 3; ++t) r.objectManager->Update();
    EXPECT_EQ(r.objectStock, 20);
    EXPECT_EQ(Count(r, 827, 1), 0u);

    r.objectStock = 2;
    r.SpawnObjectWith(827, 640.0f, 0.0f, 1, 1, {0.0f, 0.0f, 5.0f}, 3);
    for (int t = 0; t < 7; ++t) r.objectManager->Update();
    EXPECT_EQ(r.objectStock, 0);
    EXPECT_EQ(Count(r, 827, 5), 0u) << "the empty stock ends the cloud";
    EXPECT_EQ(Count(r, 827, 3), 2u);

    r.objectStock = 5;
    r.SpawnObjectWith(827, 640.0f, 0.0f, 1, 1, {0.0f, 0.0f, 5.0f}, 3);
    r.actionId = 60;
    r.objectManager->Update();
    EXPECT_EQ(r.objectStock, 0);
    EXPECT_EQ(Count(r, 827, 5), 0u);
}

}  // namespace

namespace {

// 612 bounces back at a stage wall with nothing hit, and its declaration
// freezes the opponent for 40 updates.
TEST(PirraSpell, RushBouncesAtTheWallAndDeclares) {
    SampleWorld world;
    Pair p;
    Place(p);
    Pirra& r = *p.a;
    r.x = 1200.0f;
    p.b->x = 200.0f;
    r.SetAction(612);
    bool declared = false;
    int32_t wall = 0;
    for (int t = 0; t < 200 && r.sequenceIndex < 2; ++t) {
        wall = r.GetWallSide();
        Step(r);
        if (!declared && r.timeStop > 0) {
            declared = true;
            // Her time stop holds the opponent; the update may count it once.
            EXPECT_GE(r.timeStop, 39);
            EXPECT_LE(r.timeStop, 40);
        }
    }
    EXPECT_TRUE(declared);
    EXPECT_EQ(r.sequenceIndex, 2);
    EXPECT_NE(wall, 0) << "at the wall when it bounced";
    EXPECT_EQ(r.contactState, 0) << "nothing was hit";
    EXPECT_FLOAT_EQ(r.speedX, -10.0f);
    EXPECT_FLOAT_EQ(r.speedY, 14.0f);
}

// The ring's first parameter is 0 only at a height of exactly 0.
TEST(PirraSpell, RingKnowsWhetherSheStands) {
    for (float height : {0.0f, 0.5f, 300.0f}) {
        SampleWorld world;
        Pair p;
        Place(p, height);
        Pirra& r = *p.a;
        r.SetAction(height == 0.0f ? 611 : 661);
        for (int t = 0; t < 60 && Count(r, 861, 0) == 0; ++t) Step(r);
        const std::vector<CharacterObject*> rings = sampleworld::Objects(r, 861, 0);
        ASSERT_EQ(rings.size(), 1u) << height;
        EXPECT_FLOAT_EQ(static_cast<PirraObject*>(rings[0])->P(0), height == 0.0f ? 0.0f : 1.0f);
    }
}

// 608 drops 61 orbs (counter 0, 3, ..., 180) at heights 900..999 whatever
// her own height, in a band that sweeps forward.
TEST(PirraSpell, SweepingRainCountsAndHeights) {
    for (int16_t id : {608, 658}) {
        SampleWorld world;
        Pair p;
        Place(p, id == 658 ? 300.0f : 0.0f);
        Pirra& r = *p.a;
        r.SetAction(id);
        std::vector<float> heights;
        for (int t = 0; t < 400 && r.actionId == id; ++t) {
            const size_t before = Count(r, 858);
            r.UpdateStatus();
            r.Update();
            r.ApplyMovement();
            r.SettleStatus();
            r.CountDownTimers();
            if (Count(r, 858) > before) heights.push_back(sampleworld::Objects(r, 858).back()->y);
            r.objectManager->Update();
        }
        EXPECT_EQ(heights.size(), 61u) << id;
        for (float h : heights) {
            EXPECT_GE(h, 900.0f) << id;
            EXPECT_LT(h, 1000.0f) << id;
        }
    }
}

// 604's three pairs open at 30, 45 and 60 degrees, five updates apart, each
// pair mirrored.
TEST(PirraSpell, WavePairsOpenWiderFiveUpdatesApart) {
    SampleWorld world;
    Pair p;
    Place(p);
    Pirra& r = *p.a;
    r.SetAction(604);
    std::vector<int> when;
    std::vector<float> angles;
    for (int t = 0; t < 100 && r.actionId == 604; ++t) {
        const size_t before = Count(r, 854, 0);
        r.UpdateStatus();
        r.Update();
        const std::vector<CharacterObject*> bullets = sampleworld::Objects(r, 854, 0);
        if (bullets.size() > before) {
            when.push_back(t);
            for (size_t k = before; k < bullets.size(); ++k)
                angles.push_back(static_cast<PirraObject*>(bullets[k])->P(0));
        }
        r.ApplyMovement();
        r.SettleStatus();
        r.CountDownTimers();
        r.objectManager->Update();
    }
    ASSERT_EQ(when.size(), 3u);
    EXPECT_EQ(when[1] - when[0], 5);
    EXPECT_EQ(when[2] - when[1], 5);
    EXPECT_EQ(angles, (std::vector<float>{30, -30, 45, -45, 60, -60}));
}

// 602's storm pushes the opponent its way, rising to 7 an update, and blows
// out at 240 updates.
TEST(PirraSpell, StormPushesTheOpponentItsWayAndEnds) {
    for (int8_t facing : {1, -1}) {
        SampleWorld world;
        Pair p;
        Place(p);
        Pirra& r = *p.a;
        r.SpawnObjectWith(852, 640.0f, 0.0f, facing, 1, {0.0f, 0.0f, 0.0f}, 3);
        int life = 0;
        float push20 = 0.0f;
        for (; life < 400 && Count(r, 852, 0) == 1; ++life) {
            r.objectManager->Update();
            const float before = p.b->x;
            p.b->ApplyMovement();
            if (life == 20) push20 = p.b->x - before;
            p.b->x = before;
            r.carrySpeed = 0.0f;
        }
        EXPECT_FLOAT_EQ(push20, 7.0f * facing) << "facing " << int(facing);
        EXPECT_EQ(life, 241) << "updates 0..239 push, the 241st ends it";
    }
}

// The grab and ride: a connected dash rides the opponent; without stick
// shaking she sinks, shaking lifts her; the first edge volley comes from
// the right unless the opponent stands left of the middle.
TEST(PirraSpell, GrabRideSinksUnlessShakenAndVolleysFromTheFarSide) {
    struct Case {
        bool shake;
        float opponentX;
        float firstVolleyX;
    };
    for (const Case& c : {Case{false, 900.0f, 1380.0f}, Case{true, 300.0f, -100.0f}}) {
        SCOPED_TRACE(c.shake);
        SampleWorld world;
        Pair p;
        Pirra& r = *p.a;
        r.x = 640.0f;
        r.facing = 1;
        p.b->x = c.opponentX;
        p.b->y = 300.0f;
        r.SetAction(606);
        ASSERT_TRUE(RunTo(r, 606, 1));
        r.contactState = 1;
        Step(r);
        ASSERT_EQ(r.sequenceIndex, 5);
        EXPECT_EQ(Count(r, 856, 0), 1u);
        ASSERT_TRUE(RunTo(r, 606, 6, 80));
        const float start = r.y;
        std::vector<CharacterObject*> before = sampleworld::Objects(r, 856, 1);
        for (int t = 0; t < 40; ++t) {
            if (c.shake) r.stickX = (t % 2 == 0) ? 1 : -1;
            r.UpdateStatus();
            r.Update();
            r.ApplyMovement();
            if (t == 0) {
                const auto lances = sampleworld::Objects(r, 856, 1);
                ASSERT_EQ(lances.size(), before.size() + 1);
                EXPECT_FLOAT_EQ(lances.back()->x, c.firstVolleyX);
            }
        }
        if (c.shake)
            EXPECT_GT(r.y, start + 100.0f);
        else
            EXPECT_LT(r.y, start - 50.0f);
        EXPECT_FLOAT_EQ(r.x, c.opponentX);
    }
}

}  // namespace
