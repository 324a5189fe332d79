// Drenna's time-bound attacks on her sample pattern: the clock faces of 609
// that hold a near opponent, the knives of the story attacks that wait in
// her stopped time, the teleport toward the stage middle, and the
// card-driven attacker that strings them together.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/MathUtil.h"
#include "tests/fighters/DrennaWorld.h"

namespace {

using drennatest::Frame;
using drennatest::Objects;
using drennatest::Pair;

struct Level {
    explicit Level(int32_t l) : saved(g_cpuLevel) { g_cpuLevel = l; }
    ~Level() { g_cpuLevel = saved; }
    int32_t saved;
};

TEST(DrennaClock, AnOpenFaceHoldsTheOpponentWhileItIsNear) {
    drennatest::SampleWorld world;
    Pair p;
    Drenna& d = *p.a;
    p.b->x = 700.0f;
    p.b->y = 0.0f;
    const int32_t values[3] = {FloatParameter(0.0f), FloatParameter(0.0f), FloatParameter(0.0f)};
    CharacterObject* face = d.SpawnObject(859, 700.0f, 100.0f, 1, -1, values, 3);
    ASSERT_TRUE(face);
    EXPECT_EQ(Objects(d, 859).size(), 4u) << "the face and its three layers";
    // Opening: 20 updates to full size, holding once its radius reaches.
    for (int k = 0; k < 25; ++k) Frame(d, *p.b);
    EXPECT_FLOAT_EQ(face->scaleX, 1.0f);
    EXPECT_GT(d.holdTimer, 0);
    EXPECT_EQ(p.b->colorMode, kColorModeGrey);
    // Away from it, the hold runs out and the opponent is drawn plain.
    p.b->x = 200.0f;
    for (int k = 0; k < 5; ++k) Frame(d, *p.b);
    EXPECT_EQ(d.holdTimer, 0);
    EXPECT_EQ(p.b->colorMode, kColorModePlain);
}

TEST(DrennaStoryAttacks, WallKnivesFlyAtOnceAfterTheStopTheWallFollows) {
    Level level(1);
    drennatest::SampleWorld world;
    Pair p;
    Drenna& d = *p.a;
    d.SetAction(730);
    int frames = 0;
    bool stopped = false;
    while (Objects(d, 920).empty() && frames < 400) {
        Frame(d, *p.b);
        stopped = stopped || d.timeStopTimer > 0;
        ++frames;
    }
    EXPECT_TRUE(stopped);
    // Difficulty 1: six and five knives (each with a follower), thrown when
    // the 60-frame stop has run out: they fly at once.
    ASSERT_EQ(Objects(d, 920, 1).size(), 11u);
    EXPECT_EQ(Objects(d, 920, 3).size(), 11u);
    Frame(d, *p.b);
    for (CharacterObject* k : Objects(d, 920, 1)) EXPECT_GT(k->speedX, 3.0f);
}

TEST(DrennaStoryAttacks, KnivesThrownInAStopWaitAndReaimAtThirty) {
    drennatest::SampleWorld world;
    Pair p;
    Drenna& d = *p.a;
    d.timeStopTimer = 300;
    const int32_t values[3] = {FloatParameter(0.0f), FloatParameter(5.0f), FloatParameter(0.0f)};
    CharacterObject* k = d.SpawnObject(920, 500.0f, 100.0f, 1, 1, values, 3);
    ASSERT_TRUE(k);
    for (int f = 0; f < 10; ++f) Frame(d, *p.b);
    EXPECT_EQ(k->remainingHits, 0) << "cannot hit while it spins";
    EXPECT_FLOAT_EQ(k->x, 500.0f);
    while (d.timeStopTimer > 30) Frame(d, *p.b);
    Frame(d, *p.b);
    EXPECT_EQ(k->sequenceIndex, 1) << "re-aimed into its next sequence";
    EXPECT_EQ(k->remainingHits, 1);
}

TEST(DrennaStoryAttacks, CircleStopsTimeEarlierAtTheHardestLevel) {
    auto framesToStop = [](int32_t l) {
        Level level(l);
        drennatest::SampleWorld world;
        Pair p;
        Drenna& d = *p.a;
        d.SetAction(740);
        int frames = 0;
        while (d.timeStopTimer == 0 && frames < 400) {
            Frame(d, *p.b);
            ++frames;
        }
        for (int k = 0; k < 20; ++k) Frame(d, *p.b);
        // Knives wait without hits while the stop runs; two per step at the
        // harder levels (radius 350 and 400).
        const auto knives = Objects(d, 930, l == 3 ? 0 : 1);
        EXPECT_FALSE(knives.empty());
        for (CharacterObject* k : knives) EXPECT_EQ(k->remainingHits, 0);
        EXPECT_EQ(knives.size() % 2, 0u);
        return frames;
    };
    // Each run draws: one statement each keeps their order fixed.
    const int harder = framesToStop(2);
    const int hardest = framesToStop(3);
    EXPECT_EQ(harder, hardest + 10);
}

TEST(DrennaStoryAttacks, TeleportHeadsForTheStageMiddle) {
    for (float start : {300.0f, 700.0f}) {
        drennatest::SampleWorld world;
        Pair p;
        Drenna& d = *p.a;
        d.x = start;
        d.facing = 1;
        d.SetAction(722);
        while (d.sequenceIndex < 2) Frame(d, *p.b);
        const float jump = d.speedX;
        EXPECT_GE(std::fabs(jump), 250.0f);
        EXPECT_LT(std::fabs(jump), 700.0f);
        EXPECT_EQ(jump > 0.0f, start <= 640.0f) << start;
        EXPECT_EQ(Objects(d, 813).size(), 8u) << "six shards and two trails";
    }
}

// The next step starts on the frame the last one ends, except for the wait
// after the attack (30 frames at the easiest level); card 5's jumping
// attack ends through the fall and the story landing before it.
TEST(DrennaCardDriven, TimeAttackerDeclaresAttacksWaitsAndTeleports) {
    struct Case {
        int16_t card;
        std::vector<int16_t> started;
        size_t wait;
    };
    const Case cases[] = {{12, {770, 740, 700, 722, 740, 700}, 2},
                          {5, {770, 720, 721, 704, 709, 700, 722, 720}, 5}};
    for (const Case& c : cases) {
        Level level(0);
        drennatest::SampleWorld world;
        Pair p;
        Drenna& d = *p.a;
        d.controlMode = 2;
        d.hand.push_back(HandCard{});
        d.hand.front().id = c.card;
        d.handCount = 1;
        d.SetAction(kActionStoryCardPhase);
        std::vector<int16_t> started;
        std::vector<int> lengths;
        for (int k = 0; k < 3000 && started.size() < c.started.size(); ++k) {
            d.UpdateCardDrivenControl();
            if (started.empty() || started.back() != d.actionId) {
                started.push_back(d.actionId);
                lengths.push_back(0);
            }
            ++lengths.back();
            Frame(d, *p.b);
        }
        EXPECT_EQ(started, c.started) << c.card;
        ASSERT_GT(lengths.size(), c.wait);
        EXPECT_EQ(lengths[c.wait], 30) << c.card;
    }
}

// A freezing face counts the frames the opponent spends inside it (181 at
// most) and otherwise closes 600 frames after it opened; it drifts at least
// 1.5 a frame.
TEST(DrennaClock, AFreezingFaceClosesAfterItsCountOrItsTime) {
    struct Case {
        float opponentX;
        int openFrames;
    };
    for (const Case& c : {Case{100.0f, 181}, Case{1200.0f, 599}}) {
        drennatest::SampleWorld world;
        Pair p;
        Drenna& d = *p.a;
        p.b->x = c.opponentX;
        p.b->y = 0.0f;
        const int32_t values[3] = {FloatParameter(0.0f), FloatParameter(0.0f),
                                   FloatParameter(0.0f)};
        // It drifts right from the left of the stage, far from its edges.
        CharacterObject* face = d.SpawnObject(901, 100.0f, 100.0f, 1, -1, values, 3);
        ASSERT_TRUE(face);
        int open = 0;
        bool frozen = false;
        for (int k = 0; k < 700 && face->workCounters[0] < 2; ++k) {
            // The face drifts on; a near opponent keeps up with it.
            if (c.opponentX == 100.0f) p.b->x = face->x;
            Frame(d, *p.b);
            if (face->workCounters[0] == 1) ++open;
            frozen = frozen || p.b->hitStop > 0;
        }
        EXPECT_EQ(open, c.openFrames) << c.opponentX;
        EXPECT_EQ(frozen, c.opponentX == 100.0f);
        EXPECT_EQ(d.holdTimer, 0) << "it freezes the opponent, not through her hold";
    }
}

// 720 throws a star of freezing faces, more points at higher difficulty;
// 721 fires slowing volleys of three aimed knives, more at higher difficulty.
TEST(DrennaStoryAttacks, AimedAttacksScaleWithDifficulty) {
    struct Case {
        int32_t level;
        size_t starPoints;
        int volleys;
    };
    for (const Case& c : {Case{0, 4, 4}, Case{1, 5, 6}, Case{2, 6, 8}, Case{3, 8, 10}}) {
        Level level(c.level);
        {
            drennatest::SampleWorld world;
            Pair p;
            Drenna& d = *p.a;
            d.SetAction(720);
            size_t faces = 0;
            for (int k = 0; k < 400 && faces == 0; ++k) {
                Frame(d, *p.b);
                faces = Objects(d, 901, 0).size();
            }
            EXPECT_EQ(faces, c.starPoints) << c.level;
            EXPECT_EQ(
                Objects(d, 901, 4).size() + Objects(d, 901, 5).size() + Objects(d, 901, 6).size(),
                3u);
        }
        drennatest::SampleWorld world;
        Pair p;
        Drenna& d = *p.a;
        p.b->x = d.x + 300.0f;
        d.scriptJumpSpeedY = 12.0f;
        d.scriptJumpGravity = 0.5f;
        d.SetAction(721);
        // A volley's three knives fly together at the same speed.
        std::map<float, size_t> knivesAtSpeed;
        int k = 0;
        for (; k < 1000 && d.actionId == 721; ++k) {
            Frame(d, *p.b);
            std::map<float, size_t> now;
            for (CharacterObject* o : Objects(d, 901, 7)) ++now[o->ParameterFloat(1)];
            for (const auto& [speed, n] : now)
                knivesAtSpeed[speed] = std::max(knivesAtSpeed[speed], n);
        }
        EXPECT_LT(k, 1000);
        std::map<float, size_t> expected;
        for (int n = 0; n < c.volleys; ++n) expected[15.0f - static_cast<float>(n)] = 3;
        EXPECT_EQ(knivesAtSpeed, expected) << c.level;
    }
}

}  // namespace
