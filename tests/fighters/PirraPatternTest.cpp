// Pirra's card-driven control and its patterns: the front card picks the
// pattern after the declaration, the ride carries her across and back by
// level, the ring bursts grow by level and the barrage's volleys and its
// accompanying pillars keep their timing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/MathUtil.h"
#include "tests/fighters/PirraWorld.h"

namespace {

using namespace pirratest;
using sampleworld::LevelScope;

// The actions the control and the patterns go through, in order, leaving
// out the waiting pose, standing, the falls and the landing.
std::vector<int16_t> Drive(Pirra& r, int updates, size_t wanted) {
    std::vector<int16_t> seen;
    for (int t = 0; t < updates && seen.size() < wanted; ++t) {
        r.UpdateCardDrivenControl();
        const int16_t a = r.actionId;
        if (a != kActionStoryCardPhase && a != 0 && a != 10 && a != 9 && a != 704 && a != 709 &&
            (seen.empty() || seen.back() != a))
            seen.push_back(a);
        Step(r);
        EXPECT_TRUE(std::isfinite(r.x) && std::isfinite(r.y));
    }
    return seen;
}

TEST(PirraPatterns, TheFrontCardStartsItsPatternAfterTheDeclaration) {
    struct Row {
        uint16_t card;
        std::vector<std::vector<int16_t>> allowed;  // each position's choices
    };
    const Row kRows[] = {
        {1, {{770}, {701}, {710}, {701}}},
        {5, {{770}, {721, 701}, {720, 701}}},
        {9, {{770}, {730}, {702, 703}, {730}}},
        {14, {{770}, {740}}},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.card);
        SampleWorld world;
        LevelScope level(2);
        SeedRandom(5);
        Pair p;
        Pirra& r = *p.a;
        r.controlMode = 2;
        r.handCount = 1;
        r.hand.push_back(HandCard{row.card, 0, {}});
        r.SetAction(kActionStoryCardPhase);
        const std::vector<int16_t> seen = Drive(r, 6000, row.allowed.size());
        ASSERT_EQ(seen.size(), row.allowed.size()) << "stuck in " << r.actionId;
        for (size_t i = 0; i < seen.size(); ++i) {
            const auto& choices = row.allowed[i];
            EXPECT_NE(std::find(choices.begin(), choices.end(), seen[i]), choices.end())
                << "position " << i << " is " << seen[i];
        }
        EXPECT_EQ(r.phaseWon, 1) << "770 declared the card";
    }
}

TEST(PirraPatterns, OtherFrontCardsStartNoPattern) {
    SampleWorld world;
    for (uint16_t card : {16, 20, 248}) {
        SCOPED_TRACE(card);
        Pair p;
        Pirra& r = *p.a;
        r.controlMode = 2;
        r.handCount = 1;
        r.hand.push_back(HandCard{card, 0, {}});
        r.SetAction(kActionStoryCardPhase);
        r.UpdateCardDrivenControl();
        EXPECT_NE(r.actionId, 770);
        EXPECT_EQ(r.specialCommandBits, card == 16 ? 750u : 0u);
        if (card == 248) {
            EXPECT_EQ(r.actionId, 0) << "the computer stands her up first";
        }
    }
    Pair p;
    p.a->SetAction(kActionStoryCardPhase);
    p.a->UpdateCardDrivenControl();
    EXPECT_EQ(p.a->actionId, kActionStoryCardPhase) << "an empty hand starts nothing";
}

// At the easy levels one crossing, at the hard ones a second from the far
// edge at the opponent's height; the fan grows with the level, and the
// launch brings her back to land and wait.
TEST(PirraPatterns, TheRideCrossesOnceOrTwiceByLevelAndEnds) {
    struct Row {
        int32_t level;
        size_t fan;
        int crossings;
    };
    for (const Row& row : {Row{0, 2, 1}, Row{1, 4, 1}, Row{2, 5, 2}, Row{3, 6, 2}}) {
        SCOPED_TRACE(row.level);
        SampleWorld world;
        LevelScope level(row.level);
        Pair p;
        Pirra& r = *p.a;
        r.x = 300.0f;
        p.b->y = 0.0f;
        r.SetAction(710);
        size_t fan = 0;
        int crossings = 0;
        bool launched = false;
        int t = 0;
        for (; t < 3000 && r.actionId == 710; ++t) {
            const size_t rides = Count(r, 900, 0);
            Step(r);
            if (Count(r, 900, 0) > rides) ++crossings;
            fan = std::max(fan, Count(r, 900, 3));
            launched = launched || Count(r, 900, 5) > 0;
            ASSERT_TRUE(std::isfinite(r.x));
        }
        EXPECT_EQ(r.actionId, kActionStoryCardPhase) << "710 ends into the waiting pose";
        EXPECT_EQ(crossings, row.crossings);
        EXPECT_GE(fan, row.fan);
        EXPECT_LE(fan, row.fan * static_cast<size_t>(row.crossings));
        EXPECT_TRUE(launched);
        EXPECT_TRUE(r.IsStandingOnGround());
        for (int k = 0; k < 600 && !r.objectManager->GetObjectList().empty(); ++k) Step(r);
        EXPECT_EQ(Count(r, 900), 0u) << "the ride and its bullets end";
    }
}

TEST(PirraPatterns, RingBurstCountsByLevelAndTheSweepTurns) {
    for (const auto& [level, shots] :
         {std::pair{0, 6u}, std::pair{1, 8u}, std::pair{2, 10u}, std::pair{3, 18u}}) {
        SCOPED_TRACE(level);
        SampleWorld world;
        LevelScope scope(level);
        Pair p;
        Pirra& r = *p.a;
        r.SetAction(720);
        for (int t = 0; t < 200 && Count(r, 901) == 0; ++t) Step(r);
        EXPECT_EQ(Count(r, 901, 0) + Count(r, 901, 3), shots);
        EXPECT_EQ(Count(r, 901, 3), level == 3 ? 6u : 0u);
    }
    // A sweeping shot starts heading a + 180 and turns 2 degrees an update
    // down to a - 90.
    SampleWorld world;
    Pair p;
    Pirra& r = *p.a;
    r.x = 640.0f;
    p.b->health = 1000;
    CharacterObject* shot = r.SpawnObjectWith(901, 640.0f, 500.0f, 1, 1, {30.0f, 10.0f, 0.0f}, 3);
    ASSERT_NE(shot, nullptr);
    p.b->x = 5000.0f;
    r.objectManager->Update();
    EXPECT_FLOAT_EQ(shot->ParameterFloat(0), 30.0f + 270.0f - 90.0f);
    for (int t = 0; t < 140; ++t) r.objectManager->Update();
    EXPECT_FLOAT_EQ(shot->ParameterFloat(0), 30.0f - 90.0f);
    EXPECT_FLOAT_EQ(shot->ParameterFloat(1), 5.0f) << "it slows to 5";
}

// Ten volleys 60, 55, ..., 15 updates apart move the barrage on at its
// 375th update; the pillars on her stay through both sequences and end when
// she leaves the action.
TEST(PirraPatterns, BarrageVolleysAndPillarsKeepTheirTime) {
    SampleWorld world;
    LevelScope level(3);
    Pair p;
    Pirra& r = *p.a;
    r.x = 300.0f;
    r.SetAction(740);
    for (int t = 0; t < 400 && r.sequenceIndex != 1; ++t) Step(r);
    ASSERT_EQ(r.sequenceIndex, 1);
    EXPECT_EQ(r.facing, -1);
    EXPECT_EQ(Count(r, 903, 4), 1u);
    EXPECT_EQ(Count(r, 903, 5), 1u);
    int inVolleys = 0;
    while (r.sequenceIndex == 1 && inVolleys < 1000) {
        Step(r);
        ++inVolleys;
    }
    EXPECT_EQ(inVolleys, 375);
    EXPECT_EQ(r.sequenceIndex, 2);
    EXPECT_NEAR(r.x, 640.0f, 1.0f) << "she closed on the middle";
    EXPECT_NEAR(r.y, 250.0f, 1.0f);
    EXPECT_EQ(Count(r, 903, 4) + Count(r, 903, 5), 2u);
    for (int t = 0; t < 2000 && r.actionId == 740; ++t) Step(r);
    EXPECT_NE(r.actionId, 740);
    Step(r);
    EXPECT_EQ(Count(r, 903, 4) + Count(r, 903, 5), 0u);
    for (int k = 0; k < 1000 && !r.objectManager->GetObjectList().empty(); ++k) Step(r);
    EXPECT_TRUE(r.objectManager->GetObjectList().empty()) << "every shot and drop ends";
}

}  // namespace

namespace {

using namespace pirratest;

// Her pattern's spark trail 980 has no particle sequence: the particles an
// emitter makes stay in sequence 0 and end instead of emitting in turn.
TEST(PirraObjects, SparkTrailWithoutItsParticleSequenceDoesNotCascade) {
    SampleWorld world;
    Pair p;
    Pirra& r = *p.a;
    r.SpawnObjectWith(980, 640.0f, 100.0f, 1, 1, {30.0f, 20.0f, 0.0f}, 3);
    size_t most = 0;
    for (int t = 0; t < 40; ++t) {
        r.objectManager->Update();
        most = std::max(most, r.objectManager->GetObjectList().size());
    }
    EXPECT_LE(most, 2u) << "the emitter and at most its newest particle";
    EXPECT_TRUE(r.objectManager->GetObjectList().empty()) << "the emitter's life is over";
}

}  // namespace
