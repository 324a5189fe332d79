// The story bosses whose 709 is a tumble (a bounce back) rather than the
// shared story landing: the story fall 704 (a story action left
// unsupported, as after a hit in the air) lands into 709 on the ground with
// its speeds cleared, and the tumble plays out into the story pose. It
// waited in its first sequence for a fall that never came (the boss stood
// there until struck), and a landing in its last sequence started it over.
#include <gtest/gtest.h>

#include "tests/fighters/FeldraWorld.h"
#include "tests/fighters/GrobbWorld.h"
#include "tests/fighters/OxtaraWorld.h"

namespace {

// From 200 above the ground, as the fall check starts the fall.
template <class World, class Pair, class StepFn>
void ExpectTheStoryFallToRest(const char* name, StepFn step) {
    World world;
    Pair p;
    auto& f = *p.a;
    f.x = 640.0f;
    f.y = 200.0f;
    f.SetAction(704);
    f.gravity = 0.5f;
    bool tumbled = false;
    int t = 0;
    for (; t < 1000 && !(tumbled && f.actionId == kActionStoryCardPhase); ++t) {
        step(f);
        tumbled = tumbled || f.actionId == 709;
    }
    EXPECT_TRUE(tumbled) << name;
    EXPECT_LT(t, 1000) << name << " stands in " << f.actionId << " sequence " << f.sequenceIndex;
    EXPECT_EQ(f.y, 0.0f) << name;
}

TEST(StoryTumble, TheStoryFallLandsThroughTheTumbleIntoTheStoryPose) {
    ExpectTheStoryFallToRest<grobbtest::SampleWorld, grobbtest::Pair>(
        "grobb", [](Grobb& f) { grobbtest::Step(f); });
    ExpectTheStoryFallToRest<feldratest::SampleWorld, feldratest::Pair>(
        "feldra", [](Feldra& f) { feldratest::Step(f); });
    ExpectTheStoryFallToRest<oxtaratest::SampleWorld, oxtaratest::Pair>(
        "oxtara", [](Oxtara& f) { oxtaratest::Step(f); });
}

}  // namespace
