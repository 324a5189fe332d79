// Ambrel's spell and story objects on the sample pattern: the lights of the
// health exchange, the mines, the rock, the travelling eruption and its
// healing, the pillar, the story orbs and needles, and the scene's prop.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/fighters/AmbrelWorld.h"

namespace {

using ambreltest::Pair;
using ambreltest::SampleWorld;
using ambreltest::Spawn;
using ambreltest::Step;
using ambreltest::StepObjects;
using sampleworld::Objects;

bool Alive(Ambrel& a, CharacterObject* o) {
    for (CharacterObject* l : a.objectManager->GetObjectList())
        if (l == o && l->alive > 0) return true;
    return false;
}

// Every spell and story object ends by its own rules (the waiting ones once
// their wait is over), with finite numbers; facing -1 mirrors +1.
TEST(AmbrelSpellObjects, EveryObjectEndsAndMirrors) {
    struct Case {
        int16_t id;
        float p0, p1, p2;
    };
    const Case cases[] = {
        {852, -10, 7, 0}, {852, 30, 5, 1}, {853, 8, 5, 0},   {853, 0, 0, 1},    {853, 30, 5, 3},
        {854, 0, 5, 4},   {854, 0, 0, 5},  {855, -15, 7, 0}, {855, 30, 5, 1},   {856, 0, -80, 0},
        {856, 30, 5, 1},  {856, 0, 0, 2},  {857, 0, 0, 0},   {857, 30, 8, 1},   {857, 0, 0, 2},
        {857, 40, 6, 3},  {861, 0, 10, 0}, {861, 0, 10, 4},  {900, 30, 8, 1},   {900, 0, 0, 2},
        {900, 0, 0, 3},   {900, 0, 8, 4},  {900, 0, 0, 6},   {901, 0, 10, 0},   {901, 0, 0, 6},
        {901, 30, 8, 7},  {901, 0, 0, 8},  {901, 0, 0, 9},   {901, 0, -60, 11}, {902, 180, 5, 0},
        {902, 30, 8, 1},  {902, 0, 0, 2},  {902, 0, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.id << " sequence " << c.p2);
        float endX[2] = {};
        for (int side = 0; side < 2; ++side) {
            SampleWorld world;
            Pair p;
            Ambrel& a = *p.a;
            a.facing = side == 0 ? 1 : -1;
            a.x = 640.0f;
            p.b->x = 640.0f + 300.0f * a.facing;
            CharacterObject* o = Spawn(a, c.id, 640.0f, 300.0f, {c.p0, c.p1, c.p2});
            ASSERT_NE(o, nullptr);
            float lastX = o->x;
            int t = 0;
            for (; t < 1200 && !a.objectManager->GetObjectList().empty(); ++t) {
                if (Alive(a, o)) lastX = o->x;
                StepObjects(a, 1);
                for (CharacterObject* l : a.objectManager->GetObjectList())
                    ASSERT_TRUE(std::isfinite(l->x) && std::isfinite(l->y)) << l->actionId;
            }
            EXPECT_LT(t, 1200) << "still alive";
            endX[side] = lastX - 640.0f;
        }
        // The disc's swing (the wobble flight of 801) is not mirrored by the
        // facing: its sideways term is a cosine of the mirrored angle.
        if (!(c.id == 852 && c.p2 == 0)) {
            EXPECT_NEAR(endX[0], -endX[1], 0.05f);
        }
    }
}

// The lights of 604: only the first of Ambrel's ring to reach the opponent
// gives the signal; the opponent's ring flies to Ambrel and never does; all
// end at once when Ambrel leaves 604.
TEST(AmbrelSpellObjects, ExchangeLightsSignalOnceFromAmbrelsRing) {
    SampleWorld world;
    Pair p;
    Ambrel& a = *p.a;
    a.SetAction(604);
    for (int k = 0; k < 8; ++k) {
        Spawn(a, 854, a.x, a.y + 100.0f, {45.0f * k, 0, 0});
        Spawn(a, 854, p.b->x, p.b->y + 100.0f, {45.0f * k, 0, 1});
    }
    int t = 0;
    for (; t < 600 && a.actionWork1 == 0; ++t) StepObjects(a, 1);
    ASSERT_EQ(a.actionWork1, 1) << "the first arrival signals";
    a.actionWork1 = 2;  // 604 has exchanged
    StepObjects(a, 200);
    EXPECT_EQ(a.actionWork1, 2) << "later arrivals leave it";
    EXPECT_TRUE(Objects(a, 854).empty());

    // The opponent's ring alone never signals.
    a.actionWork1 = 0;
    for (int k = 0; k < 8; ++k) Spawn(a, 854, p.b->x, p.b->y + 100.0f, {45.0f * k, 0, 1});
    for (t = 0; t < 600 && !Objects(a, 854).empty(); ++t) StepObjects(a, 1);
    EXPECT_TRUE(Objects(a, 854).empty()) << "arrived at Ambrel";
    EXPECT_EQ(a.actionWork1, 0);

    for (int k = 0; k < 8; ++k) Spawn(a, 854, a.x, a.y + 100.0f, {45.0f * k, 0, 0});
    StepObjects(a, 3);
    a.SetAction(0);
    StepObjects(a, 1);
    EXPECT_TRUE(Objects(a, 854).empty()) << "knocked out of 604";
}

// The mines 855 never hit; they burst after 900 updates or when a fighter is
// down, and turn into two hitting blasts 826 on attack 412's signal.
TEST(AmbrelSpellObjects, MinesWaitAndBurst) {
    struct Case {
        int16_t ownerHealth, opponentHealth;
        int32_t signal;
        int endsAfter;  // updates
        size_t blasts;  // objects 826 in sequence 1 afterwards
    };
    for (const Case& c : {Case{100, 100, 0, 901, 0}, Case{0, 100, 0, 1, 0}, Case{100, 0, 0, 1, 0},
                          Case{100, 100, 5, 1, 1}}) {
        SampleWorld world;
        Pair p;
        Ambrel& a = *p.a;
        a.health = c.ownerHealth;
        p.b->health = c.opponentHealth;
        a.objectSignalTime = c.signal;
        CharacterObject* mine = Spawn(a, 855, 640.0f, 300.0f, {15, 7, 0});
        EXPECT_EQ(mine->remainingHits, 0);
        int t = 0;
        while (t < 1000 && Alive(a, mine)) {
            StepObjects(a, 1);
            ++t;
        }
        EXPECT_EQ(t, c.endsAfter);
        EXPECT_EQ(Objects(a, 826, 1).size(), c.blasts);
    }
}

// The rock 856 falls 80 an update from 1000 straight down at the x it was
// dropped at, and lands in a fan of debris.
TEST(AmbrelSpellObjects, RockFallsStraightAndBreaksOnTheGround) {
    SampleWorld world;
    Pair p;
    Ambrel& a = *p.a;
    CharacterObject* rock = Spawn(a, 856, 900.0f, 1000.0f, {0, -80, 0});
    StepObjects(a, 1);
    EXPECT_FLOAT_EQ(rock->y, 920.0f);
    EXPECT_FLOAT_EQ(rock->x, 900.0f);
    while (Alive(a, rock)) StepObjects(a, 1);
    size_t upward = 0;
    for (CharacterObject* o : Objects(a, 856, 1))
        if (o->speedY > 0.0f) ++upward;
    EXPECT_GE(upward, 8u) << "the debris fan";
    EXPECT_EQ(Objects(a, 856, 2).size(), 1u);
}

// The eruption 857 travels in links 150 apart until one stands at 1280 or
// beyond; a staggering hit gives one healing burst per link, whose orbs heal
// 25 up to the maximum, and never a knocked-out Ambrel.
TEST(AmbrelSpellObjects, EruptionTravelsAndHeals) {
    {
        SampleWorld world;
        Pair p;
        Ambrel& a = *p.a;
        Spawn(a, 857, 1000.0f, 0.0f, {0, 0, 0});
        std::vector<float> links;
        for (int t = 0; t < 400; ++t) {
            for (CharacterObject* o : Objects(a, 857, 0))
                if (std::find(links.begin(), links.end(), o->x) == links.end())
                    links.push_back(o->x);
            StepObjects(a, 1);
        }
        EXPECT_EQ(links, (std::vector<float>{1000.0f, 1150.0f, 1300.0f}));
    }
    struct Case {
        int16_t health, maxHealth, healed;
    };
    for (const Case& c : {Case{100, 1000, 125}, Case{990, 1000, 1000}, Case{0, 1000, 0}}) {
        SampleWorld world;
        Pair p;
        Ambrel& a = *p.a;
        a.health = c.health;
        a.maxHealth = c.maxHealth;
        CharacterObject* orb = Spawn(a, 857, a.x, a.y + 100.0f, {90, 1, 1});
        StepObjects(a, 1);
        EXPECT_FALSE(Alive(a, orb));
        EXPECT_EQ(a.health, c.healed);
    }
}

// The pillar 861 fades from update 360, or once the opponent is down; inside
// it the opponent moves at a tenth of its speed.
TEST(AmbrelSpellObjects, PillarSlowsUntilItFades) {
    for (bool opponentDown : {false, true}) {
        SampleWorld world;
        Pair p;
        Ambrel& a = *p.a;
        p.b->x = 650.0f;
        CharacterObject* pillar = Spawn(a, 861, 640.0f, 0.0f, {0, 0, 2});
        p.b->horizontalSpeedFactor = 1.0f;
        StepObjects(a, 1);
        EXPECT_FLOAT_EQ(p.b->horizontalSpeedFactor, 0.1f);
        if (opponentDown) p.b->health = 0;
        int t = 1;
        for (; t < 400 && pillar->Alpha() == 255; ++t) StepObjects(a, 1);
        EXPECT_EQ(t, opponentDown ? 2 : 361);
    }
}

// Released orbs 900 wake one after another: orb 0 on the first update of the
// release, orb n on the 4n-th; at match level 3 each sends four homing orbs.
TEST(AmbrelStoryObjects, ReleasedOrbsWakeInTurn) {
    const int32_t savedLevel = g_cpuLevel;
    for (int32_t level : {0, 3}) {
        g_cpuLevel = level;
        SampleWorld world;
        Pair p;
        Ambrel& a = *p.a;
        std::vector<CharacterObject*> orbs;
        for (int n = 0; n < 3; ++n) orbs.push_back(Spawn(a, 900, 700.0f, 100.0f, {0, 2.0f * n, 0}));
        StepObjects(a, 5);
        a.SetAction(711);
        a.actionWork1 = 1;
        std::vector<int> woke(3, -1);
        for (int t = 1; t <= 10; ++t) {
            StepObjects(a, 1);
            for (int n = 0; n < 3; ++n)
                if (woke[n] < 0 && orbs[n]->sequenceIndex == 2) woke[n] = t;
        }
        EXPECT_EQ(woke, (std::vector<int>{1, 4, 8}));
        EXPECT_EQ(Objects(a, 900, 4).size(), level == 3 ? 12u : 0u);
    }
    g_cpuLevel = savedLevel;
}

// A needle 902 lives 240, 300 or 480 updates by match level, and breaks at
// its first contact other than a graze.
TEST(AmbrelStoryObjects, NeedleLifetimeAndContacts) {
    const int32_t savedLevel = g_cpuLevel;
    for (auto [level, life] : {std::pair{0, 240}, std::pair{1, 300}, std::pair{2, 480}}) {
        g_cpuLevel = level;
        SampleWorld world;
        Pair p;
        Ambrel& a = *p.a;
        CharacterObject* n = Spawn(a, 902, 640.0f, 300.0f, {90, 0, 0});
        int t = 0;
        while (t < 1000 && Alive(a, n)) {
            StepObjects(a, 1);
            ++t;
        }
        EXPECT_EQ(t, life + 1) << level;
    }
    g_cpuLevel = savedLevel;
    for (uint32_t contact : {6u, 2u, 8u}) {
        SampleWorld world;
        Pair p;
        Ambrel& a = *p.a;
        CharacterObject* n = Spawn(a, 902, 640.0f, 300.0f, {90, 0, 0});
        StepObjects(a, 1);
        n->contactState = contact;
        if (contact != 6) n->remainingHits = 0;  // the hit check used it up
        StepObjects(a, 1);
        EXPECT_EQ(Alive(a, n), contact == 6) << contact;
    }
}

// The prop 999 carries Ambrel in its first sequences; landing from its drop
// (sequence 2) it tells the scene, and in its wait it leaves on the release.
TEST(AmbrelStoryObjects, PropCarriesAndTalksToTheScene) {
    SampleWorld world;
    Pair p;
    Ambrel& a = *p.a;
    CharacterObject* prop = Spawn(a, 999, 300.0f, 0.0f, {0, 0, 0});
    prop->speedX = 4.0f;
    StepObjects(a, 3);
    EXPECT_FLOAT_EQ(a.x, prop->x - 4.0f) << "Ambrel follows the prop, one step behind its move";

    CharacterObject* drop = Spawn(a, 999, 500.0f, 200.0f, {2, 0, 2});
    for (int t = 0; t < 200 && drop->sequenceIndex == 2; ++t) StepObjects(a, 1);
    EXPECT_EQ(a.fighterWord1, 1);
    EXPECT_FLOAT_EQ(drop->y, 0.0f);
    for (int t = 0; t < 200 && drop->sequenceIndex == 3; ++t) StepObjects(a, 1);
    ASSERT_EQ(drop->sequenceIndex, 4);
    StepObjects(a, 5);
    EXPECT_EQ(drop->sequenceIndex, 4) << "waits for the release";
    a.fighterWord = 1;
    StepObjects(a, 1);
    EXPECT_EQ(drop->sequenceIndex, 5);
}

}  // namespace
