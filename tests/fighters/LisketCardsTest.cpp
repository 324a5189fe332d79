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
    const int16_t kActions[] = {500, 501, 505, 506, 507, 508, 510, 511, 520, 521, 525, 526, 527,
                                528, 529, 530, 531, 532, 533, 540, 541, 545, 546, 550, 551, 560,
                                561, 565, 566, 567, 568, 570, 571, 600, 602, 603, 604, 605, 606,
                                607, 608, 609, 610, 611, 650, 652, 655, 695, 696, 710, 725, 726,
                                730};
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
            l.SetAction(0);
            for (t = 0; t < 3000 && !l.objectManager->GetObjectList().empty(); ++t)
                l.objectManager->Update();
            EXPECT_TRUE(l.objectManager->GetObjectList().empty()) << "objects of " << id;
        }
        // Rounding upward does not mirror exactly.
        EXPECT_NEAR(endX[0], -endX[1], 0.05f) << "action " << id;
    }
}

// Every object id in every sequence its creators ask for ends on its own
// (once its creator has moved on), with finite numbers.
TEST(LisketCardObjects, EveryObjectEnds) {
    struct Kind {
        int16_t id;
        int kinds;
    };
    const Kind kObjects[] = {{815, 4}, {816, 5}, {817, 4}, {820, 4}, {821, 4}, {822, 4},
                             {825, 11}, {826, 6}, {827, 3}, {847, 1}, {848, 11}, {849, 8},
                             {850, 3}, {852, 6}, {853, 4}, {854, 5}, {855, 2}, {856, 9},
                             {857, 13}, {858, 4}, {859, 11}, {860, 4}, {861, 4}, {900, 9},
                             {910, 5}, {911, 4}, {912, 5}, {920, 18}, {998, 1}};
    for (const Kind& k : kObjects) {
        for (int s = 0; s < k.kinds; ++s) {
            SampleWorld world;
            Pair p;
            Lisket& l = *p.a;
            l.x = 640.0f;
            p.b->x = 900.0f;
            p.b->health = 1;
            LisketObject* o = Spawn(l, k.id, 640.0f, 100.0f, {-20.0f, 10.0f, float(s), 3.0f});
            ASSERT_NE(o, nullptr) << k.id;
            int t = 0;
            for (; t < 3000 && !l.objectManager->GetObjectList().empty(); ++t) {
                l.objectManager->Update();
                for (CharacterObject* c : l.objectManager->GetObjectList())
                    ASSERT_TRUE(std::isfinite(c->x) && std::isfinite(c->y) &&
                                std::isfinite(c->scaleX))
                        << k.id << " kind " << s;
            }
            EXPECT_TRUE(l.objectManager->GetObjectList().empty())
                << k.id << " kind " << s << " leaves " << l.objectManager->GetObjectList().size();
        }
    }
}

}  // namespace
