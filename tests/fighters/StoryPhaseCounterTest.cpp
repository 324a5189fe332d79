// The final story phases of Grobb and Ulmeth count their 60 seconds in the
// display counter that the common two-digit counter 1203 shows: it counts
// down with them, takes its warning look in the last ten seconds and ends
// once they have run out. A fighter counting in a field of its own left the
// counter at 0: warning look from the first frame, never counting, never
// ending.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

#include "tests/fighters/GrobbWorld.h"
#include "tests/fighters/UlmethWorld.h"

namespace {

using sampleworld::Objects;

// The sequences of the live counters 1203 (the tens, units and their frame;
// the flashes 5 and 6 left out).
template <class F>
std::set<int16_t> CounterSequences(F& f) {
    std::set<int16_t> out;
    for (CharacterObject* o : Objects(f, kObjectCounter))
        if (o->sequenceIndex <= 4) out.insert(o->sequenceIndex);
    return out;
}

// From the update after the declaration put up the counter and the clock
// 949: the counter read once a second while only the objects run, what the
// 1203s look like at 60 and at 9 seconds, and once the seconds are out.
template <class F>
void ExpectCountdown(F& f) {
    ASSERT_EQ(Objects(f, 949).size(), 1u) << "the clock runs";
    const std::set<int16_t> plain = {0, 1, 3}, warning = {0, 2, 4};
    EXPECT_EQ(f.displayCounter, 60);
    f.objectManager->Update();
    EXPECT_EQ(CounterSequences(f), plain) << "counting, not yet the warning look";
    std::vector<int32_t> seconds = {f.displayCounter};
    bool sawNine = false;
    for (int t = 0; t < 61 * 60; ++t) {
        const int32_t before = f.displayCounter;
        f.objectManager->Update();
        if (f.displayCounter != before) seconds.push_back(f.displayCounter);
        // The counters update ahead of the clock that made them: they show
        // a second on the update after it.
        if (f.displayCounter == 9 && before == 9 && seconds.back() == 9 && !sawNine) {
            sawNine = true;
            EXPECT_EQ(CounterSequences(f), warning) << "the last ten seconds";
        }
        if (f.displayCounter == 10 && before == 11)
            EXPECT_EQ(CounterSequences(f), plain) << "ten seconds still plain";
    }
    std::vector<int32_t> expected;
    for (int32_t s = 60; s >= -1; --s) expected.push_back(s);
    EXPECT_EQ(seconds, expected) << "a second every 60 updates";
    EXPECT_TRUE(sawNine);
    // The units and the frame end below 0; the hidden tens (alpha 0) stay
    // until the HUD hides, as every counter's do.
    EXPECT_EQ(CounterSequences(f), std::set<int16_t>{2});
    for (CharacterObject* o : Objects(f, kObjectCounter, 2)) EXPECT_EQ(o->Alpha(), 0);
}

TEST(StoryPhaseCounter, TheFinalPhasesCountTheirMinuteOnTheSharedCounter) {
    {
        SCOPED_TRACE("Grobb 771");
        grobbtest::SampleWorld world;
        grobbtest::Pair p;
        Grobb& g = *p.a;
        g.controlMode = kControlStoryCards;
        g.hand.assign(1, HandCard{16, 0, {}});
        g.handCount = 1;
        g.SetAction(771);
        for (int t = 0; t < 400 && Objects(g, 949).empty(); ++t) grobbtest::Step(g);
        ExpectCountdown(g);
    }
    {
        SCOPED_TRACE("Ulmeth 750");
        ulmethtest::SampleWorld world;
        ulmethtest::Pair p;
        Ulmeth& u = *p.a;
        ulmethtest::HoldCards(u, 16, 1);
        u.y = 300.0f;
        u.SetAction(750);
        for (int t = 0; t < 400 && Objects(u, 949).empty(); ++t) ulmethtest::Step(u);
        ExpectCountdown(u);
    }
}

}  // namespace
