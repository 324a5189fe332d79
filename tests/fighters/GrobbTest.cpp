// Grobb: the class and its script commands, movement and hit reactions,
// the decision, the normal attacks and the two controls, on the sample
// pattern.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/fighters/GrobbWorld.h"

namespace {

using grobbtest::Pair;
using grobbtest::SampleWorld;
using grobbtest::Step;

bool StartsInAir(int16_t id) {
    return (id >= 6 && id <= 9) || (id >= 202 && id <= 203) || id == 214 || id == 217 ||
           id == 225 || id == 226 || (id >= 306 && id <= 309) || id == 404 || id == 406 ||
           id == 409 || id == 414 || id == 415 || id == 416 || id == 502 || id == 503 ||
           id == 507 || id == 508 || id == 512 || id == 513 || id == 522 || id == 523 ||
           id == 562 || id == 567 || id == 651 || id == 657 || (id >= 50 && id <= 88) || id == 149;
}

// Every built action reaches a resting action with finite numbers, and the
// objects it made leave the pool; facing -1 mirrors +1.
TEST(GrobbActions, EveryBuiltActionComesToRestAndItsObjectsEnd) {
    std::vector<int16_t> actions = {0,   1,   2,   3,   6,   7,   8,   9,   10,  50,  60,  70,  80,
                                    149, 199, 200, 201, 202, 203, 204, 208, 209, 210, 211, 212, 214,
                                    215, 217, 220, 221, 222, 223, 224, 225, 226, 300, 301, 302, 303,
                                    304, 305, 306, 307, 308, 309, 310, 320, 321, 322, 330, 400, 401,
                                    402, 404, 406, 408, 409, 410, 411, 412, 414, 415, 416, 418};
    for (int16_t id : actions) {
        float endX[2] = {};
        for (int side = 0; side < 2; ++side) {
            SampleWorld world;
            Pair p;
            Grobb& g = *p.a;
            g.facing = side == 0 ? 1 : -1;
            g.x = 640.0f;
            g.spirit = 1000;
            p.b->x = g.x + 300.0f * g.facing;
            if (StartsInAir(id)) g.y = 200.0f;
            g.SetAction(id);
            int t = 0;
            for (; t < 3000; ++t) {
                Step(g);
                ASSERT_TRUE(std::isfinite(g.x) && std::isfinite(g.y) && std::isfinite(g.speedX))
                    << id;
                const bool rest = g.actionId == 0 || g.actionId == 2 || g.actionId == 700;
                if (rest && g.y <= 0.0f) break;
            }
            EXPECT_LT(t, 3000) << "action " << id << " rests in " << g.actionId;
            endX[side] = g.x - 640.0f;
            for (t = 0; t < 2000 && !g.objectManager->GetObjectList().empty(); ++t) Step(g);
            EXPECT_TRUE(g.objectManager->GetObjectList().empty()) << "objects of " << id;
        }
        EXPECT_NEAR(endX[0], -endX[1], 0.01f) << "action " << id;
    }
}

}  // namespace
