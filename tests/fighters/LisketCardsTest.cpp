// Lisket's skill moves, spell cards, story attacks and their objects on the
// sample pattern: every action rests and leaves no object behind, every
// object ends, and the rules the moves and objects are built around.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/fighters/LisketWorld.h"

namespace {

using lisketest::Pair;
using lisketest::SampleWorld;
using lisketest::Step;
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
            for (CharacterObject* o : l.objectManager->GetObjectList())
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

}  // namespace
