// Lisket's skill moves, spell cards, story attacks and their objects on the
// sample pattern: every action rests and leaves no object behind, every
// object ends; aims, costs, held buttons, counts by level and match level,
// and the states the objects hand back to Lisket and her opponent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "tests/fighters/LisketWorld.h"

namespace lisketcards {

using liskettest::Pair;
using liskettest::SampleWorld;
using liskettest::Step;
using sampleworld::Objects;

LisketObject* Spawn(Lisket& l, int16_t id, float x, float y, std::initializer_list<float> p) {
    return static_cast<LisketObject*>(l.SpawnObjectWith(id, x, y, l.facing, 1, p, 4));
}

bool Resting(const Lisket& l) {
    return (l.actionId == 0 || l.actionId == 2 || l.actionId == 700) && l.y <= 0.0f;
}

// Every action of the skill, spell and story cards reaches a rest with
// finite numbers, its objects leave the pool, and facing -1 mirrors +1.
TEST(LisketCardActions, EveryActionComesToRestAndItsObjectsEnd) {
    const int16_t kActions[] = {
        500, 501, 505, 506, 507, 508, 510, 511, 520, 521, 525, 526, 527, 528, 529, 530, 531, 532,
        533, 540, 541, 545, 546, 550, 551, 560, 561, 565, 566, 567, 568, 570, 571, 600, 602, 603,
        604, 605, 606, 607, 608, 609, 610, 611, 650, 652, 655, 695, 696, 710, 725, 726, 730};
    for (int16_t id : kActions) {
        float endX[2] = {};
        for (int side = 0; side < 2; ++side) {
            SampleWorld world;
            Pair p;
            Lisket& l = *p.a;
            l.facing = side == 0 ? 1 : -1;
            l.x = 640.0f;
            l.spirit = 1000;
            p.b->x = l.x + 300.0f * l.facing;
            p.b->facing = static_cast<int8_t>(-l.facing);
            const bool air = id == 507 || id == 508 || id == 527 || id == 528 || id == 532 ||
                             id == 533 || id == 567 || id == 568 || id == 650 || id == 652 ||
                             id == 655;
            if (air) l.y = 200.0f;
            l.SetAction(id);
            int t = 0;
            for (; t < 3000; ++t) {
                Step(l);
                ASSERT_TRUE(std::isfinite(l.x) && std::isfinite(l.y) && std::isfinite(l.speedX))
                    << id;
                if (Resting(l) && t > 0) break;
            }
            EXPECT_LT(t, 3000) << "action " << id << " rests in " << l.actionId;
            endX[side] = l.x - 640.0f;
            for (t = 0; t < 3000 && !l.objectManager->GetObjectList().empty(); ++t) Step(l);
            // The shots of the normal attacks and the first skill (800..812)
            // have their own sweep.
            for (CharacterObject* o : l.objectManager->GetObjectList())
                if (o->actionId > 812)
                    ADD_FAILURE() << "action " << id << " leaves object " << o->actionId << " in "
                                  << o->sequenceIndex;
        }
        // Rounding upward does not mirror exactly.
        EXPECT_NEAR(endX[0], -endX[1], 0.05f) << "action " << id;
    }
}

// Every object id in every sequence its creators ask for, with the
// parameters they pass, ends on its own while Lisket stands, with finite
// numbers.
TEST(LisketCardObjects, EveryObjectEnds) {
    struct Made {
        int16_t id;
        std::vector<int> kinds;
        float p0, p1, p3;
    };
    const Made kObjects[] = {
        {800, {0, 1, 2, 3, 4}, 0.0f, 25.0f, 0.0f},
        {801, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 0.0f, 5.0f, 0.0f},
        {802, {2, 6}, 0.0f, 0.0f, 0.0f},
        {810, {0, 1, 2, 3, 4, 5, 6, 7, 8}, 0.0f, 5.0f, 0.0f},
        {811, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 0.0f, 20.0f, 15.0f},
        {812, {0, 1, 2, 3, 4, 5, 6, 7}, 0.0f, 10.0f, 0.0f},
        {815, {0}, -25.0f, -0.5f, 0.0f},
        {816, {0, 1, 2, 3, 4}, 0.0f, 1.0f, 0.0f},
        {817, {0, 1, 2, 3}, 0.0f, 10.0f, 1.0f},
        {820, {0, 3}, 2.5f, 120.0f, 0.0f},
        {821, {0, 3}, 2.5f, 180.0f, 0.0f},
        {822, {0, 1, 2, 3}, 0.0f, 0.0f, 0.0f},
        {825, {0, 2, 10}, 0.0f, 0.0f, 0.0f},
        {826, {1, 5}, 0.0f, 0.0f, 3.0f},
        {827, {1, 2}, 45.0f, 0.0f, 0.0f},
        {847, {0}, 0.0f, 200.0f, 0.0f},
        {848, {0, 1, 2, 3, 4, 5, 6, 7, 9, 10}, 4.0f, 1.0f, 0.0f},
        {849, {0, 1, 3, 5, 7}, 0.0f, 0.0f, 0.0f},
        {850, {0}, 0.0f, 10.0f, 0.0f},
        {852, {0}, 30.0f, 25.0f, 20.0f},
        {853, {0, 3}, 0.0f, 25.0f, 0.0f},
        {854, {0}, -35.0f, 0.0f, 0.0f},
        {855, {0, 1}, 0.0f, 0.0f, 0.0f},
        {856, {0, 8}, 0.0f, 10.0f, 0.0f},
        {857, {9, 1}, 0.0f, 40.0f, 0.0f},
        {858, {0}, 80.0f, 40.0f, 0.0f},
        {859, {0, 4, 5, 6}, 0.0f, 0.0f, 0.0f},
        {860, {0}, 0.0f, 0.0f, 0.0f},
        {861, {0}, 10.0f, 0.0f, 0.0f},
        {900, {0}, 90.0f, 20.0f, 0.0f},
        {910, {4}, 30.0f, 12.0f, 0.0f},
        {911, {0}, 2.5f, 240.0f, 0.0f},
        {912, {0, 4, 3}, 0.0f, 1.0f, 0.0f},
        {920, {1}, -60.0f, 22.0f, 1.0f},
        {998, {0}, 0.0f, 1.0f, 0.0f},
    };
    for (const Made& m : kObjects) {
        for (int s : m.kinds) {
            SampleWorld world;
            Pair p;
            Lisket& l = *p.a;
            l.x = 640.0f;
            p.b->x = 900.0f;
            LisketObject* o =
                Spawn(l, m.id, 640.0f, 100.0f, {m.p0, m.p1, static_cast<float>(s), m.p3});
            ASSERT_NE(o, nullptr) << m.id;
            int t = 0;
            for (; t < 3000 && !l.objectManager->GetObjectList().empty(); ++t) {
                Step(l);
                for (CharacterObject* c : l.objectManager->GetObjectList())
                    ASSERT_TRUE(std::isfinite(c->x) && std::isfinite(c->y) &&
                                std::isfinite(c->scaleX))
                        << m.id << " kind " << s;
            }
            for (CharacterObject* c : l.objectManager->GetObjectList())
                ADD_FAILURE() << m.id << " kind " << s << " leaves " << c->actionId << " in "
                              << c->sequenceIndex;
        }
    }
}

// The objects Lisket's action spawns (with what they were made with), in
// order, and the update count. Read right after her update, before any
// object runs or leaves.
struct Spawned {
    int16_t id;
    float p[4];
};
struct Made {
    std::vector<Spawned> made;
    int updates = 0;
};
Made RunAction(Lisket& l, int16_t id, int limit = 2000,
               const std::function<void(Lisket&, int)>& before = nullptr) {
    Made r;
    l.SetAction(id);
    for (; r.updates < limit && l.actionId == id; ++r.updates) {
        if (before) before(l, r.updates);
        const std::vector<CharacterObject*> earlier(l.objectManager->GetObjectList().begin(),
                                                    l.objectManager->GetObjectList().end());
        l.UpdateStatus();
        l.Update();
        for (CharacterObject* o : l.objectManager->GetObjectList())
            if (std::find(earlier.begin(), earlier.end(), o) == earlier.end())
                r.made.push_back({o->actionId,
                                  {o->ParameterFloat(0), o->ParameterFloat(1), o->ParameterFloat(2),
                                   o->ParameterFloat(3)}});
        l.ApplyMovement();
        l.SettleStatus();
        l.CountDownTimers();
        l.objectManager->Update();
    }
    return r;
}

int Count(const Made& r, int16_t id, int kind = -1) {
    int n = 0;
    for (const Spawned& o : r.made)
        if (o.id == id && (kind < 0 || static_cast<int>(o.p[2]) == kind)) ++n;
    return n;
}

// The first two skills: aims kept to their bands, the air shots' costs, the
// held button's effect on the orb and the wheel.
TEST(LisketSkills, AimsCostsAndHeldButtons) {
    struct Aim {
        int16_t action;
        float opponentY;
        int16_t object;
        float want;
    };
    const Aim kAims[] = {
        {500, 0.0f, 810, 0.0f},   {500, 900.0f, 810, -10.0f}, {501, 900.0f, 810, -50.0f},
        {501, 0.0f, 810, -30.0f}, {508, 900.0f, 811, 20.0f},  {505, -0.0f, 811, 0.0f},
    };
    for (const Aim& a : kAims) {
        SampleWorld world;
        Pair p;
        Lisket& l = *p.a;
        l.spirit = 1000;
        p.b->y = a.opponentY;
        if (a.action == 508) l.y = 200.0f;
        const Made r = RunAction(l, a.action);
        ASSERT_EQ(Count(r, a.object, 0), 1) << a.action;
        for (const Spawned& o : r.made)
            if (o.id == a.object) {
                EXPECT_FLOAT_EQ(o.p[0], a.want) << a.action;
            }
    }

    // 507 adds the card gauge twice, 508 once; 508's spirit delay is half.
    int16_t gain[2] = {}, delay[2] = {};
    for (int i = 0; i < 2; ++i) {
        SampleWorld world;
        Pair p;
        Lisket& l = *p.a;
        l.spirit = 1000;
        l.y = 200.0f;
        l.cardGauge = 0;
        RunAction(l, static_cast<int16_t>(507 + i), 2000, [&](Lisket& f, int) {
            if (f.spiritDelay > delay[i]) delay[i] = f.spiritDelay;
        });
        gain[i] = l.cardGauge;
        EXPECT_EQ(l.spirit, 800) << 507 + i;
    }
    EXPECT_GT(gain[1], 0);
    EXPECT_EQ(gain[0], 2 * gain[1]);
    EXPECT_GE(delay[0], 100);
    EXPECT_LT(delay[1], 61);

    // The orb's steering button and the wheel's held version.
    struct Held {
        int16_t action;
        bool held;
        int16_t object;
        int kind;
        float p3;  // < 0: not checked
    };
    const Held kHeld[] = {
        {510, true, 812, 0, 1.0f},  {510, false, 812, 0, 0.0f},  {511, true, 812, 0, 2.0f},
        {530, true, 817, 1, -1.0f}, {530, false, 817, 0, -1.0f}, {532, true, 817, 1, -1.0f},
    };
    for (const Held& h : kHeld) {
        SampleWorld world;
        Pair p;
        Lisket& l = *p.a;
        l.spirit = 1000;
        if (h.action == 532) l.y = 300.0f;
        const int button = h.action == 511 ? 2 : 1;
        const Made r = RunAction(l, h.action, 2000,
                                 [&](Lisket& f, int) { f.buttons[button] = h.held ? 5 : 0; });
        EXPECT_EQ(Count(r, h.object, h.kind), 1) << h.action << (h.held ? " held" : " released");
        EXPECT_EQ(Count(r, h.object, 1 - h.kind), 0) << h.action << " fires one version";
        for (const Spawned& o : r.made)
            if (h.p3 >= 0.0f && o.id == h.object) {
                EXPECT_FLOAT_EQ(o.p[3], h.p3) << h.action;
            }
    }
}

// The double beam held to its end: a ray pair every 10 updates (525) or 30
// (526) of its held sequence; the strike only when the opponent stands
// inside the wedge, in front.
TEST(LisketSkills, TheDoubleBeamSweepsAndStrikesInsideItsWedge) {
    struct Case {
        int16_t action;
        float opponentDx;
        int rays;
        int strikes;
    };
    const Case kCases[] = {{525, 300.0f, 38, 1}, {526, 300.0f, 14, 1}, {525, -300.0f, 38, 0}};
    for (const Case& c : kCases) {
        SampleWorld world;
        Pair p;
        Lisket& l = *p.a;
        l.x = 640.0f;
        l.spirit = 1000;
        p.b->x = 640.0f + c.opponentDx;
        const int button = c.action == 525 ? 1 : 2;
        const Made r = RunAction(l, c.action, 2000, [&](Lisket& f, int) { f.buttons[button] = 5; });
        EXPECT_EQ(Count(r, 816, 4), c.rays) << c.action;
        EXPECT_EQ(Count(r, 816, 0), 2) << "two edges";
        EXPECT_EQ(Count(r, 816, 3), 1) << "one closing flash";
        EXPECT_EQ(Count(r, 816, 1), c.strikes) << c.action << " at " << c.opponentDx;
        EXPECT_GT(l.sweepAngle, 40.0f);
    }
}

// The rings: nodes by version and level; the teleport's reach and the wall.
TEST(LisketSkills, RingNodesByLevelAndTheTeleport) {
    struct Ring {
        int16_t action;
        int8_t level;
        int nodes;
    };
    const Ring kRings[] = {{565, 3, 2}, {565, 4, 6}, {566, 3, 4}, {566, 4, 6}};
    for (const Ring& c : kRings) {
        SampleWorld world;
        Pair p;
        Lisket& l = *p.a;
        l.spirit = 1000;
        l.skillLevels[7] = c.level;
        const Made r = RunAction(l, c.action);
        EXPECT_EQ(Count(r, 826, 1), c.nodes) << c.action << " at level " << int(c.level);
        EXPECT_EQ(Count(r, 826, 5), 1) << "and a flash";
    }

    for (const bool pinned : {false, true}) {
        SampleWorld world;
        Pair p;
        Lisket& l = *p.a;
        l.spirit = 1000;
        // Pinned: the jump toward the left wall, where the opponent stands.
        l.x = 300.0f;
        l.facing = pinned ? -1 : 1;
        p.b->x = pinned ? 20.0f : 900.0f;
        const float start = l.x;
        float jumped = 0.0f;
        RunAction(l, 570, 2000, [&](Lisket& f, int) {
            if (f.sequenceIndex == 1) jumped = f.floatWork1;
        });
        if (pinned) {
            EXPECT_FLOAT_EQ(l.x, 41.0f);
        } else {
            EXPECT_NEAR(jumped, 288.0f, 1.0f);
            EXPECT_GT(l.x - start, 288.0f) << "the drift during the ring adds to the jump";
            EXPECT_EQ(start, 300.0f);
        }
        EXPECT_EQ(l.actionId, 9);
    }
}

// The spell volleys: counts, burst delays and the last shot's kind.
TEST(LisketSpells, VolleyCounts) {
    SampleWorld world;
    Pair p;
    Lisket& l = *p.a;
    l.spirit = 1000;
    Made r = RunAction(l, 602);
    ASSERT_EQ(Count(r, 852, 0), 18);
    int delays[3] = {};
    for (const Spawned& o : r.made)
        if (o.id == 852 && o.p[2] == 0.0f) {
            const float d = o.p[3];
            ++delays[d == 5.0f ? 0 : d == 20.0f ? 1 : d == 35.0f ? 2 : 0];
        }
    EXPECT_EQ(delays[0], 6);
    EXPECT_EQ(delays[1], 6);
    EXPECT_EQ(delays[2], 6);

    r = RunAction(l, 603);
    EXPECT_EQ(Count(r, 853, 0), 9);
    EXPECT_EQ(Count(r, 853, 3), 1) << "the tenth shot is the other kind";
    r = RunAction(l, 605);
    EXPECT_EQ(Count(r, 855, 0), 15);
    EXPECT_EQ(Count(r, 855, 1), 1);
}

// The power-up climbs by one a use to 3; the fourth use blasts, leaps back,
// lands in 97 and starts over.
TEST(LisketSpells, ThePowerUpStacksAndTheFourthUseResetsIt) {
    SampleWorld world;
    Pair p;
    Lisket& l = *p.a;
    l.x = 900.0f;
    for (int use = 1; use <= 3; ++use) {
        RunAction(l, 609);
        EXPECT_FLOAT_EQ(l.powerLevel, static_cast<float>(use));
        EXPECT_EQ(l.actionId, 0);
    }
    const Made r = RunAction(l, 609);
    EXPECT_FLOAT_EQ(l.powerLevel, 0.0f);
    EXPECT_EQ(l.actionId, 97) << "the leap lands in the shared landing";
    EXPECT_EQ(Count(r, 859, 6), 1) << "the blast";
    EXPECT_LT(l.x, 900.0f) << "leapt backward";
}

// The story attacks scale by the match level.
TEST(LisketStoryAttacks, CountsByMatchLevel) {
    const int32_t saved = g_cpuLevel;
    for (int32_t level : {0, 3}) {
        g_cpuLevel = level;
        SampleWorld world;
        Pair p;
        Lisket& l = *p.a;
        Made r = RunAction(l, 710);
        EXPECT_EQ(Count(r, 900, 0), level == 0 ? 4 : 16) << "pairs at level " << level;
        EXPECT_EQ(l.actionId, 700);
        r = RunAction(l, 730);
        const int shots = Count(r, 920, 1);
        EXPECT_EQ(shots, level == 0 ? 2 : 6);
        int chosen = 0;
        for (const Spawned& o : r.made)
            if (o.id == 920 && o.p[3] == 1.0f) ++chosen;
        EXPECT_EQ(chosen, 1) << "exactly one decoy is where Lisket reappears";
    }
    g_cpuLevel = saved;
}

// The card-driven control declares the front card's phase (770) first, then
// starts that card group's attack.
TEST(LisketStoryAttacks, TheCardDrivenControlStartsTheFrontCardsAttack) {
    struct Case {
        uint16_t card;
        std::vector<int16_t> attacks;
    };
    const Case kCases[] = {{0, {710}}, {3, {710}}, {5, {725, 726}}, {8, {730}}, {11, {730}}};
    for (const Case& c : kCases) {
        SampleWorld world;
        Pair p;
        Lisket& l = *p.a;
        l.controlMode = 2;
        l.hand.clear();
        HandCard front;
        front.id = c.card;
        l.hand.push_back(front);
        l.handCount = 1;
        l.SetAction(700);
        bool declared = false;
        int16_t started = -1;
        for (int t = 0; t < 3000 && started < 0; ++t) {
            l.UpdateCardDrivenControl();
            Step(l);
            declared = declared || l.actionId == 770;
            if (std::find(c.attacks.begin(), c.attacks.end(), l.actionId) != c.attacks.end())
                started = l.actionId;
        }
        EXPECT_TRUE(declared) << "card " << c.card;
        EXPECT_NE(started, -1) << "card " << c.card;
    }
    // Lisket's control knows three phase groups: a later phase card starts
    // nothing, not even the declaration.
    for (const uint16_t card : {12, 16, 19, 20}) {
        SampleWorld world;
        Pair p;
        Lisket& l = *p.a;
        l.controlMode = 2;
        l.hand.assign(1, HandCard{card, 0, {}});
        l.handCount = 1;
        l.SetAction(700);
        for (int t = 0; t < 300; ++t) {
            l.UpdateCardDrivenControl();
            Step(l);
            ASSERT_EQ(l.actionId, 700) << "card " << card;
        }
        EXPECT_EQ(l.fighterCounters[3], 0) << "card " << card;
    }
}

// 726's wedge keeps the clones called only for an opponent in front.
TEST(LisketStoryAttacks, TheSweepsWedgeCallsClonesOnlyInFront) {
    for (const float dx : {300.0f, -300.0f}) {
        SampleWorld world;
        Pair p;
        Lisket& l = *p.a;
        l.x = 640.0f;
        p.b->x = 640.0f + dx;
        bool called = false;
        RunAction(l, 726, 2000, [&](Lisket& f, int) { called = called || f.cloneTimer > 0; });
        EXPECT_EQ(called, dx > 0.0f) << dx;
    }
}

// The orb and the missile punish a hit: card gauge drained and cards sealed;
// a guard, or an opponent under the card-driven control, goes free.
TEST(LisketSpellObjects, TheOrbAndMissilePunishOnlyAHit) {
    struct Case {
        int16_t id;
        int32_t contact;
        uint8_t controlMode;
        int16_t gaugeLeft;
        int16_t seal;
    };
    const Case kCases[] = {{856, 1, 1, 500, 360},
                           {856, 7, 1, 500, 360},
                           {856, 2, 1, 1000, 0},
                           {856, 1, 2, 1000, 0},
                           {857, 1, 1, 0, 600}};
    for (const Case& c : kCases) {
        SampleWorld world;
        Pair p;
        Lisket& l = *p.a;
        p.b->cardGauge = 1000;
        p.b->controlMode = c.controlMode;
        p.b->cardSealTimer = 0;
        // The missile's blast (857 kind 0) and the orb (856 kind 0) burst
        // when their animation plays on into sequence 1.
        LisketObject* o = Spawn(l, c.id, 700.0f, 100.0f, {0.0f, 0.0f, 0.0f});
        for (int t = 0; t < 200 && o->sequenceIndex == 0; ++t) {
            o->contactState = c.contact;
            l.objectManager->Update();
        }
        EXPECT_EQ(p.b->cardGauge, c.gaugeLeft) << c.id << " contact " << c.contact;
        EXPECT_EQ(p.b->cardSealTimer, c.seal) << c.id << " contact " << c.contact;
        if (c.id == 856) {
            EXPECT_EQ(Objects(l, 856, 7).size(), 10u) << "ten sparks";
        }
    }
}

// The field drains a low opponent by 2 a frame, never below 1 health.
TEST(LisketSpellObjects, TheFieldDrainsALowOpponentDownToOne) {
    SampleWorld world;
    Pair p;
    Lisket& l = *p.a;
    Spawn(l, 858, 640.0f, -200.0f, {0.0f, 0.0f, 3.0f});
    p.b->health = 9;
    p.b->y = 250.0f;
    l.objectManager->Update();
    EXPECT_EQ(p.b->health, 9) << "out of reach above 200";
    p.b->y = 0.0f;
    for (int t = 0; t < 10; ++t) l.objectManager->Update();
    EXPECT_EQ(p.b->health, 1);
}

// A defeated Lisket closes her stealth field and it fades out; a field that
// re-selected its close on every update would stay for good.
TEST(LisketSpellObjects, TheStealthFieldClosesWhenLisketIsDefeated) {
    SampleWorld world;
    Pair p;
    Lisket& l = *p.a;
    l.stealthSpellTimer = 600;
    Spawn(l, 861, 640.0f, 400.0f, {10.0f, 0.0f, 0.0f});
    for (int t = 0; t < 30; ++t) l.objectManager->Update();
    ASSERT_EQ(Objects(l, 861, 1).size(), 1u) << "held open while the timer runs";
    l.health = 0;
    for (int t = 0; t < 100; ++t) l.objectManager->Update();
    EXPECT_TRUE(Objects(l, 861, 0).empty() && Objects(l, 861, 1).empty() &&
                Objects(l, 861, 2).empty());
}

// The shower shot hits and brightens only while the clones are called;
// otherwise it settles dim at alpha 64.
TEST(LisketStoryObjects, TheShowerShotIsHarmfulOnlyInTheCloneState) {
    SampleWorld world;
    Pair p;
    Lisket& l = *p.a;
    LisketObject* o = Spawn(l, 910, 100.0f, 600.0f, {0.0f, 4.0f, 4.0f});
    for (int t = 0; t < 20; ++t) l.objectManager->Update();
    EXPECT_EQ(o->Alpha(), 64);
    EXPECT_EQ(o->remainingHits, 0);
    l.cloneTimer = 5;
    l.objectManager->Update();
    EXPECT_EQ(o->Alpha(), 74);
    EXPECT_EQ(o->remainingHits, 1);
}

// The chosen decoy of 730 brings Lisket back where it lands; the others
// only fade. One that lands after Lisket was knocked out leaves her in her
// knock-down, whether her health is still gone or given back: called back
// she would never get up, and the round end would wait for good.
TEST(LisketStoryObjects, TheChosenDecoyMovesLisket) {
    enum class Down { No, NoHealth, HealthBack };
    const struct {
        float chosen;
        Down down;
    } rows[] = {
        {1.0f, Down::No}, {0.0f, Down::No}, {1.0f, Down::NoHealth}, {1.0f, Down::HealthBack}};
    for (const auto& row : rows) {
        SampleWorld world;
        Pair p;
        Lisket& l = *p.a;
        l.x = 300.0f;
        l.SetAction(730);
        LisketObject* o = Spawn(l, 920, 300.0f, 0.0f, {-60.0f, 22.0f, 1.0f, row.chosen});
        float landedX = 0.0f;
        for (int t = 0; t < 1000 && o->alive; ++t) {
            if (o->sequenceIndex == 10) {
                landedX = o->x;
                if (row.down != Down::No && l.down == 0) {
                    // Knocked out while the decoy stands landed.
                    l.health = row.down == Down::NoHealth ? 0 : l.maxHealth;
                    l.down = 2;
                    l.SetAction(97);
                }
            }
            l.objectManager->Update();
        }
        EXPECT_FALSE(o->alive) << row.chosen << " " << int(row.down);
        if (row.down != Down::No) {
            EXPECT_EQ(l.actionId, 97) << int(row.down);
            EXPECT_FLOAT_EQ(l.x, 300.0f) << int(row.down);
        } else if (row.chosen == 1.0f) {
            EXPECT_EQ(l.actionId, 700);
            EXPECT_FLOAT_EQ(l.x, landedX);
            EXPECT_EQ(l.fighterCounters[2], 60);
        } else {
            EXPECT_EQ(l.actionId, 730);
        }
    }
}

// The clones fade in beside Lisket and out once their count drops; the
// circles hand the stealth and clone timers to Lisket while the opponent's
// middle is inside.
TEST(LisketObjects, ClonesAndCircles) {
    SampleWorld world;
    Pair p;
    Lisket& l = *p.a;
    l.x = 500.0f;
    l.cloneCount = 1;
    LisketObject* clone = Spawn(l, 847, l.x, l.y, {0.0f, 200.0f, 0.0f});
    for (int t = 0; t < 5; ++t) l.objectManager->Update();
    EXPECT_EQ(clone->Alpha(), 50);
    EXPECT_FLOAT_EQ(clone->x, 700.0f);
    l.cloneCount = 0;
    int t = 0;
    for (; t < 100 && !Objects(l, 847).empty(); ++t) l.objectManager->Update();
    EXPECT_EQ(t, 7) << "up to 60, then down by 10 to 0, and ends below 10";

    for (const int16_t id : {820, 821}) {
        for (const float dx : {240.0f, 260.0f}) {
            SampleWorld w;
            Pair q;
            Lisket& m = *q.a;
            m.x = 300.0f;
            q.b->x = 300.0f + dx;
            q.b->y = 0.0f;
            Spawn(m, id, 300.0f, 100.0f, {2.5f, 120.0f, 0.0f});
            bool set = false;
            for (int u = 0; u < 60; ++u) {
                m.objectManager->Update();
                set = set || (id == 820 ? m.stealthTimer : m.cloneTimer) == 3;
            }
            EXPECT_EQ(set, dx < 250.0f) << id << " at " << dx;
        }
    }
}

}  // namespace lisketcards
