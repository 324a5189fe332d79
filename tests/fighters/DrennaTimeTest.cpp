// Drenna's time effects frame by frame: which frames each side moves under
// her slowed time, time stop and hold, how the three cut each other short,
// and how a spell card or a knock-out ends them.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <tuple>
#include <vector>

#include "tests/fighters/DrennaWorld.h"

namespace {

using drennatest::Frame;
using drennatest::Pair;

// The animation state an update advances: it changes on every frame the
// fighter's action runs (one-tick frames) and stands still otherwise.
std::tuple<int16_t, int16_t, int16_t, int32_t> Clock(const Drenna& d) {
    return {d.sequenceIndex, d.frameIndex, d.frameTimer, d.actionTicks};
}

struct Moves {
    std::set<int> drennaStill;    // frames (from 1) on which Drenna's action did not run
    std::set<int> opponentStill;  // the same for the opponent
};

// Runs n frames; Drenna (p.a) goes first in the pass order unless told.
Moves RunFrames(Pair& p, int n, bool drennaFirst, const std::function<void(int)>& before = {}) {
    Moves r;
    for (int k = 1; k <= n; ++k) {
        if (before) before(k);
        const auto a0 = Clock(*p.a);
        const auto b0 = Clock(*p.b);
        if (drennaFirst)
            Frame(*p.a, *p.b);
        else
            Frame(*p.b, *p.a);
        if (Clock(*p.a) == a0) r.drennaStill.insert(k);
        if (Clock(*p.b) == b0) r.opponentStill.insert(k);
    }
    return r;
}

std::set<int> Range(int from, int to, int step = 1) {
    std::set<int> s;
    for (int k = from; k <= to; k += step) s.insert(k);
    return s;
}

struct Row {
    const char* name;
    int16_t slow, stop, hold;
    bool drennaFirst;
    int frames;
    std::set<int> opponentStill;
};

TEST(DrennaTimeEffects, TableOfTheFramesEachSideMoves) {
    // A requested stop becomes the opponent's stop at the end of the frame
    // that asked for it, so each effect bites from the next frame on; a
    // stop of 2 asked on the last frame outlasts the timer by two frames.
    const Row rows[] = {
        {"slowed time: every other frame", 300, 0, 0, true, 310, Range(2, 300, 2)},
        {"slowed time, Drenna second", 300, 0, 0, false, 310, Range(2, 300, 2)},
        {"time stop", 0, 300, 0, true, 310, Range(2, 302)},
        {"time stop, Drenna second", 0, 300, 0, false, 310, Range(2, 302)},
        {"hold: hit-stop written first", 0, 0, 10, true, 20, Range(1, 11)},
        {"hold: opponent already ran", 0, 0, 10, false, 20, Range(2, 11)},
        // Both set: the slowed time clears itself (and asks for one stop),
        // then the time stop sees the cut slowed time and ends at once.
        {"time stop with slowed time", 300, 300, 0, true, 10, Range(2, 3)},
        // Both set: the time stop ends, the hold goes on.
        {"time stop with hold", 0, 300, 10, true, 20, Range(1, 11)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        bexlatest::World world;
        Pair p;
        p.a->slowTimeTimer = row.slow;
        p.a->timeStopTimer = row.stop;
        p.a->holdTimer = row.hold;
        const Moves r = RunFrames(p, row.frames, row.drennaFirst);
        EXPECT_TRUE(r.drennaStill.empty());
        EXPECT_EQ(r.opponentStill, row.opponentStill);
        EXPECT_EQ(p.b->colorMode, kColorModePlain);
    }
}

TEST(DrennaTimeEffects, SlowedTimeAsksForAStopOnExactlyTheEvenTimerValues) {
    bexlatest::World world;
    Pair p;
    p.a->slowTimeTimer = 300;
    std::vector<int16_t> asked;
    for (int k = 0; k < 305; ++k) {
        const int16_t before = p.a->slowTimeTimer;
        p.a->cardGaugeFactor = 1.0f;
        p.a->UpdateTimeEffects();
        if (p.a->pendingTimeStop == 1) asked.push_back(before);
        EXPECT_EQ(p.a->cardGaugeFactor, before >= 1 ? 0.0f : 1.0f);
        p.a->pendingTimeStop = 0;
    }
    ASSERT_EQ(asked.size(), 150u);
    EXPECT_EQ(asked.front(), 300);
    EXPECT_EQ(asked.back(), 2);
    // Run out by itself: 0, which blocks nothing.
    EXPECT_EQ(p.a->slowTimeTimer, 0);
}

TEST(DrennaTimeEffects, TimeStopGreysTheOpponentAndKeepsDrennaFullAndUntouchable) {
    bexlatest::World world;
    Pair p;
    p.a->timeStopTimer = 300;
    p.a->spirit = 0;
    Frame(*p.a, *p.b);
    EXPECT_EQ(p.b->colorMode, kColorModeGrey);
    EXPECT_EQ(p.a->spirit, p.a->spiritLimit);
    EXPECT_EQ(p.a->timeStop, 2);
    EXPECT_GT(p.a->strikeInvulnerability, 0);
    EXPECT_GT(p.a->projectileInvulnerability, 0);
    EXPECT_EQ(p.a->timeStopTimer, 299);
}

TEST(DrennaTimeEffects, ACutSlowedTimeEndsLaterStopsAndHoldsOnTheirFirstFrame) {
    bexlatest::World world;
    Pair p;
    p.a->slowTimeTimer = 300;
    p.a->timeStopTimer = 300;
    RunFrames(p, 1, true);
    EXPECT_EQ(p.a->slowTimeTimer, -1);
    EXPECT_EQ(p.a->timeStopTimer, 0);
    RunFrames(p, 5, true);
    p.a->timeStopTimer = 300;
    RunFrames(p, 1, true);
    EXPECT_EQ(p.a->timeStopTimer, 0);
    EXPECT_EQ(p.b->colorMode, kColorModePlain);
    p.a->holdTimer = 50;
    RunFrames(p, 1, true);
    EXPECT_EQ(p.a->holdTimer, 0);
    // A round reset clears the -1.
    p.a->ResetForRound();
    EXPECT_EQ(p.a->slowTimeTimer, 0);
}

TEST(DrennaTimeEffects, TimeStopEndsOnANewSpellCardAndOnAKnockOut) {
    const std::vector<std::pair<const char*, std::function<void(Pair&)>>> cuts = {
        {"spell card starts", [](Pair& p) { p.a->SetAction(603); }},
        {"opponent knocked out", [](Pair& p) { p.b->health = 0; }},
        {"Drenna knocked out", [](Pair& p) { p.a->health = 0; }},
    };
    for (const auto& [name, cut] : cuts) {
        SCOPED_TRACE(name);
        bexlatest::World world;
        Pair p;
        p.a->timeStopTimer = 300;
        RunFrames(p, 3, true);
        ASSERT_EQ(p.b->colorMode, kColorModeGrey);
        cut(p);
        p.a->Update();
        EXPECT_EQ(p.a->timeStopTimer, 0);
        EXPECT_EQ(p.b->colorMode, kColorModePlain);
    }
}

TEST(DrennaTimeEffects, SlowedTimeEndsInAHitReactionAndAtAnotherCardsLateSequence) {
    const std::vector<std::pair<const char*, std::function<void(Pair&)>>> cuts = {
        {"hit reaction", [](Pair& p) { p.a->actionId = 60; }},
        {"card 603 at sequence 4",
         [](Pair& p) {
             p.a->actionId = 603;
             p.a->sequenceIndex = 4;
         }},
    };
    for (const auto& [name, cut] : cuts) {
        SCOPED_TRACE(name);
        bexlatest::World world;
        Pair p;
        p.a->slowTimeTimer = 100;
        cut(p);
        p.a->UpdateTimeEffects();
        EXPECT_EQ(p.a->slowTimeTimer, -1);
    }
    // Its own card keeps it running.
    bexlatest::World world;
    Pair p;
    p.a->slowTimeTimer = 100;
    p.a->actionId = 601;
    p.a->sequenceIndex = 4;
    p.a->UpdateTimeEffects();
    EXPECT_EQ(p.a->slowTimeTimer, 99);
}

TEST(DrennaTimeEffects, WhileTheOpponentStopsTimeHerTimersStillRun) {
    bexlatest::World world;
    Pair p;
    p.b->timeStop = 50;
    p.b->pendingTimeStop = 50;
    p.a->holdTimer = 5;
    const auto before = Clock(*p.a);
    p.a->Update();
    EXPECT_EQ(Clock(*p.a), before);
    EXPECT_EQ(p.a->holdTimer, 4);
}

// The clock on a struck opponent stops time 33 updates after it forms (30 to
// flip in, three at full size) unless her next card or a hit removes it.
TEST(DrennaClock, ClockOnTheOpponentStopsTimeUnlessInterrupted) {
    enum class Then { Nothing, NextCard, Hit };
    for (Then then : {Then::Nothing, Then::NextCard, Then::Hit}) {
        drennatest::SampleWorld world;
        drennatest::Pair p;
        Drenna& d = *p.a;
        const int32_t values[3] = {FloatParameter(720.0f), FloatParameter(0.0f),
                                   FloatParameter(1.0f)};
        CharacterObject* clock = d.SpawnObject(862, p.b->x, p.b->y + 100.0f, 1, -1, values, 3);
        ASSERT_TRUE(clock);
        EXPECT_EQ(drennatest::Objects(d, 862, 2).size() + drennatest::Objects(d, 862, 3).size(), 2u)
            << "the two hands";
        if (then == Then::NextCard) d.SetAction(600);
        if (then == Then::Hit) d.actionId = 60;
        int updates = 0;
        auto running = [&] {
            const auto clocks = drennatest::Objects(d, 862, 1);
            return !clocks.empty() && clocks.front()->alive && clocks.front()->workCounters[1] == 0;
        };
        while (updates < 40 && running()) {
            drennatest::Frame(d, *p.b);
            ++updates;
        }
        if (then == Then::Nothing) {
            EXPECT_EQ(updates, 33);
            EXPECT_GT(d.timeStopTimer, 290);
            EXPECT_EQ(drennatest::Objects(d, 854).size(), 1u) << "the stopped-time backdrop";
        } else {
            EXPECT_LT(updates, 33) << int(then);
            for (CharacterObject* o : drennatest::Objects(d, 862, 1))
                EXPECT_EQ(o->alive, 0) << int(then);
            EXPECT_EQ(d.timeStopTimer, 0);
        }
    }
}

}  // namespace
