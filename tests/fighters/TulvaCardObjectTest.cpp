// Tulva's card objects on the sample pattern: every one ends (the pool
// never fills with leftovers), and the rules that time them (the burst of
// 850, the storm's bolts, the warning line, the strike's point, the rising
// pieces).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/fighters/TulvaWorld.h"

namespace {

using sampleworld::Objects;
using tulvatest::Pair;
using tulvatest::SampleWorld;
using tulvatest::Spawn;
using tulvatest::StepObjects;

// Every card object in every sequence, with its owner standing, stays
// finite and ends (only the story backdrop 995 waits for its scene).
TEST(TulvaCardObjects, EveryObjectEnds) {
    struct Row {
        int16_t id;
        int sequences;
    };
    const Row rows[] = {{810, 3}, {811, 5}, {812, 5}, {813, 6},  {815, 5},  {816, 7}, {817, 10},
                        {818, 5}, {821, 4}, {822, 4}, {823, 4},  {850, 6},  {851, 3}, {852, 7},
                        {853, 5}, {856, 6}, {857, 2}, {858, 2},  {859, 10}, {860, 7}, {861, 5},
                        {898, 3}, {900, 8}, {910, 9}, {920, 10}, {930, 5},  {995, 3}};
    for (const Row& r : rows)
        for (int s = 0; s < r.sequences; ++s) {
            SCOPED_TRACE(std::to_string(r.id) + " sequence " + std::to_string(s));
            SampleWorld world;
            Pair p;
            Tulva& a = *p.a;
            ASSERT_NE(Spawn(a, r.id, 500.0f, 200.0f, {30.0f, 5.0f, static_cast<float>(s)}),
                      nullptr);
            for (int t = 0; t < 3000 && !a.objectManager->GetObjectList().empty(); ++t) {
                StepObjects(a, 1);
                for (CharacterObject* o : a.objectManager->GetObjectList())
                    ASSERT_TRUE(std::isfinite(o->x) && std::isfinite(o->y)) << o->actionId;
            }
            const size_t left = a.objectManager->GetObjectList().size();
            if (r.id == 995 && s == 0)
                EXPECT_EQ(left, 1u);
            else
                EXPECT_EQ(left, 0u);
        }
}

// A shot 850 made at speed 25 bursts in its 25th update into eight
// orbiting shots and a flash; an orbiting shot stands on its centre first,
// then 10 away.
TEST(TulvaCardObjects, OrbitBurstTiming) {
    SampleWorld world;
    Pair p;
    Tulva& a = *p.a;
    Spawn(a, 850, 500.0f, 200.0f, {0.0f, 25.0f, 0.0f});
    int t = 0;
    while (Objects(a, 850, 1).empty() && t < 100) {
        StepObjects(a, 1);
        ++t;
    }
    EXPECT_EQ(t, 25);
    const auto orbit = Objects(a, 850, 1);
    ASSERT_EQ(orbit.size(), 8u);
    EXPECT_EQ(Objects(a, 850, 4).size(), 1u);
    // Made and updated once in the burst's update: on the centre.
    const float cx = orbit[0]->workValues[0], cy = orbit[0]->workValues[1];
    EXPECT_FLOAT_EQ(std::hypot(orbit[0]->x - cx, orbit[0]->y - cy), 0.0f);
    StepObjects(a, 1);
    EXPECT_NEAR(std::hypot(orbit[0]->x - cx, orbit[0]->y - cy), 10.0f, 1e-3f);
}

// The storm controller of pattern 0 drops its bolts P apart and ends at
// the next period after its last: D 0 two bolts, ends at T 90; D 3 five,
// ends at T 150.
TEST(TulvaCardObjects, StormBoltsByLevel) {
    const int32_t saved = g_cpuLevel;
    for (const auto& [level, bolts, end] : {std::tuple{0, int16_t{2}, 91}, {3, int16_t{5}, 151}}) {
        g_cpuLevel = level;
        SampleWorld world;
        Pair p;
        Tulva& a = *p.a;
        Spawn(a, 910, 500.0f, 0.0f, {0.0f, 0.0f, 0.0f});
        // The controller counts the bolts it made in its first work counter.
        int16_t made = 0;
        int t = 0;
        while (!Objects(a, 910, 0).empty() && t < 400) {
            made = Objects(a, 910, 0)[0]->workCounters[0];
            StepObjects(a, 1);
            ++t;
        }
        EXPECT_EQ(t, end) << level;
        EXPECT_EQ(made, bolts) << level;
    }
    g_cpuLevel = saved;
}

// A warning line 930 turns into a striking beam 60 updates after it is
// made, for 30 updates.
TEST(TulvaCardObjects, WarningLineBecomesABeam) {
    SampleWorld world;
    Pair p;
    Tulva& a = *p.a;
    CharacterObject* line = Spawn(a, 930, 640.0f, 300.0f, {0.0f, 0.0f, 2.0f});
    ASSERT_NE(line, nullptr);
    StepObjects(a, 60);
    EXPECT_EQ(line->sequenceIndex, 2);
    EXPECT_EQ(line->remainingHits, 1);
    StepObjects(a, 1);
    EXPECT_EQ(line->sequenceIndex, 3);
    EXPECT_FLOAT_EQ(line->scaleY, 2.0f);
    StepObjects(a, 30);
    EXPECT_EQ(line->remainingHits, 1);
    StepObjects(a, 1);
    EXPECT_EQ(line->remainingHits, 0);
}

// The strike of 545 (p1 0) falls at the opponent's x, that of 546 (p1 1)
// at Tulva's own, once the charging column has thinned away with the
// button let go.
TEST(TulvaCardObjects, StrikePointByButton) {
    for (const auto& [button, expectX] : {std::pair{0.0f, 800.0f}, {1.0f, 400.0f}}) {
        SampleWorld world;
        Pair p;
        Tulva& a = *p.a;
        Spawn(a, 817, 400.0f, 320.0f, {0.0f, button, 5.0f});
        for (int t = 0; t < 200 && Objects(a, 817, 6).empty(); ++t) StepObjects(a, 1);
        const auto strike = Objects(a, 817, 6);
        ASSERT_EQ(strike.size(), 1u) << button;
        EXPECT_FLOAT_EQ(strike[0]->x, expectX);
    }
}

// A rising piece 995 made at y -200 ends in its 34th update.
TEST(TulvaCardObjects, RisingPieceEnds) {
    SampleWorld world;
    Pair p;
    Tulva& a = *p.a;
    Spawn(a, 995, 300.0f, -200.0f, {0.0f, 0.0f, 1.0f});
    int t = 0;
    while (!a.objectManager->GetObjectList().empty() && t < 100) {
        StepObjects(a, 1);
        ++t;
    }
    EXPECT_EQ(t, 34);
}

}  // namespace
