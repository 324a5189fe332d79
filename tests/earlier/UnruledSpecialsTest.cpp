// The specials that a fighter's decision starts once the skill card that
// unlocks them is learned (each fighter's decision test shows the start)
// but that no rule of the fighter steps (Kessin's 550, Oxtara's 510 and
// 511, Pirra's 511): each plays its animation on the spot and the fighter
// stands again, rather than holding that action until something hits it.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/earlier/KessinWorld.h"
#include "tests/earlier/OxtaraWorld.h"
#include "tests/earlier/PirraWorld.h"

namespace dornatest {
namespace {

// Two sequences of fourteen one-update frames.
constexpr int kAnimation = 2 * 14;

// `action` started on the ground lasts its animation; then the fighter stands.
template <class World>
void PlaysOutIntoStanding(int16_t action) {
    OwnPatterns own;
    World w;
    AddSyntheticAction(*w.a, {action, 2, 14, 1, 0});
    w.a->SetAction(action);
    int updates = 0;
    while (w.a->actionId == action && updates < 600) {
        World::Step(*w.a);
        ++updates;
    }
    EXPECT_EQ(updates, kAnimation);
    EXPECT_EQ(w.a->actionId, dorna::kActionStand);
}

TEST(UnruledSpecials, TheyPlayOutIntoStanding) {
    {
        SCOPED_TRACE("Kessin's 550");
        PlaysOutIntoStanding<KessinWorld>(550);
    }
    for (const int16_t action : {510, 511}) {
        SCOPED_TRACE(::testing::Message() << "Oxtara's " << action);
        PlaysOutIntoStanding<OxtaraWorld>(action);
    }
    {
        SCOPED_TRACE("Pirra's 511");
        PlaysOutIntoStanding<PirraWorld>(511);
    }
}

}  // namespace
}  // namespace dornatest
