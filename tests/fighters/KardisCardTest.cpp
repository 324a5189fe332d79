// Kardis's skill cards of slots 0 and 1, spell cards and story actions on
// the sample pattern: every such action comes to rest and takes its objects
// with it, the rules that decide what a move does (card levels, the grab's
// catch and damage, the match level of the story patterns, the eaten cards
// of the pulling sun, the delayed release) and the card-driven control's
// phase moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>
#include <vector>

#include "fighters/kardis/Kardis.h"
#include "tests/fighters/SampleWorld.h"
#include "tools/SampleKardis.h"

namespace kardiscards {

struct SampleWorld : bexlatest::World {
    SampleWorld() : bexlatest::World(false) {
        sampleworld::LoadCommonPattern(tools::SampleKardisEntries, "kardis");
    }
};

inline std::unique_ptr<Kardis> MakeKardis(uint8_t side) {
    return sampleworld::Make<Kardis>(CreateKardis, side);
}

using Pair = sampleworld::Pair<Kardis, MakeKardis>;
using sampleworld::Objects;

inline void Step(Kardis& k) {
    k.UpdateStatus();
    sampleworld::Step(k);
}

// A hand of `count` copies of one card.
inline void HoldCards(Kardis& k, uint16_t card, int count = 5) {
    k.hand.clear();
    for (int i = 0; i < count; ++i) k.hand.push_back(HandCard{card, 0, {}});
    k.handCount = static_cast<int8_t>(count);
}

// Updates until the action leaves `id` or `limit` updates ran; the count.
inline int RunWhile(Kardis& k, int16_t id, int limit = 3000) {
    int t = 0;
    for (; k.actionId == id && t < limit; ++t) Step(k);
    return t;
}

// The match level for the life of one case.
class LevelScope {
public:
    explicit LevelScope(int32_t level) : saved_(g_cpuLevel) { g_cpuLevel = level; }
    ~LevelScope() { g_cpuLevel = saved_; }
    LevelScope(const LevelScope&) = delete;
    LevelScope& operator=(const LevelScope&) = delete;

private:
    int32_t saved_;
};

// Back in the shared movement and reactions, or the story pose.
bool Resting(int16_t action) { return action < 300 || action == kActionStoryCardPhase; }

// The objects of the skill slots 0 and 1, the spell cards and the story, and
// the declaration frame (the shots of the normal attacks they also throw,
// the round's satellite and the framework's phase gauges are not theirs).
bool CardObject(const CharacterObject* o) {
    const int16_t id = o->actionId;
    return (id >= 810 && id <= 817) || (id >= 850 && id <= 866) || (id >= 900 && id <= 930) ||
           id == 970;
}

}  // namespace kardiscards

namespace {

using namespace kardiscards;

TEST(KardisCardActions, EachComesToRestAndItsObjectsEnd) {
    // The patterns that repeat for as long as the card-driven control leaves
    // them (720, 730..732, 740) are the story tests' own.
    const int16_t kActions[] = {500, 504, 505, 506, 507, 508, 510, 520, 521, 522, 523, 525, 547,
                                526, 530, 531, 599, 600, 601, 602, 603, 604, 605, 606, 607, 608,
                                609, 610, 611, 612, 613, 614, 616, 650, 653, 655, 658, 659, 662,
                                695, 696, 710, 770, 780, 788, 791, 795, 797, 798};
    const auto inAir = [](int16_t id) {
        return id == 504 || id == 522 || id == 523 || id == 650 || id == 653 || id == 655 ||
               id == 658 || id == 659 || id == 662 || id == 780 || id == 795 || id == 797 ||
               id == 798;
    };
    for (int16_t id : kActions) {
        SCOPED_TRACE(id);
        float endX[2] = {};
        for (int side = 0; side < 2; ++side) {
            SampleWorld world;
            Pair p;
            Kardis& k = *p.a;
            k.facing = side == 0 ? 1 : -1;
            k.x = 640.0f;
            k.spirit = 1000;
            HoldCards(k, 200);
            p.b->x = k.x + 300.0f * k.facing;
            p.b->facing = static_cast<int8_t>(-k.facing);
            if (inAir(id)) k.y = 200.0f;
            // A move leaves no satellite of its own (the round's reset makes them).
            const size_t satellites = Objects(k, kObjectSatellite).size();
            k.SetAction(id);
            // The script commands that start these give them their fall.
            if (id == 780 || id == 797) k.gravity = 0.5f;
            int t = 0;
            for (; t < 3000; ++t) {
                Step(k);
                ASSERT_TRUE(std::isfinite(k.x) && std::isfinite(k.y) && std::isfinite(k.speedX));
                if (Resting(k.actionId)) break;
            }
            EXPECT_LT(t, 3000) << "rests in " << k.actionId;
            endX[side] = k.x - 640.0f;
            int left = 0;
            for (t = 0; t < 3000; ++t) {
                Step(k);
                left = 0;
                for (CharacterObject* o : k.objectManager->GetObjectList()) {
                    ASSERT_TRUE(std::isfinite(o->x) && std::isfinite(o->y)) << o->actionId;
                    if (CardObject(o)) left = o->actionId * 100 + o->sequenceIndex;
                }
                if (left == 0) break;
            }
            EXPECT_EQ(left, 0) << "object (id x 100 + sequence) stays";
            EXPECT_EQ(Objects(k, kObjectSatellite).size(), satellites);
        }
        // The scripted moves stop at fixed places of the stage; the charge
        // turns at edges 800 and 1000 beyond the stage.
        if (id == 780 || id == 797 || id == 798 || id == 610) continue;
        EXPECT_NEAR(endX[0], -endX[1], 0.01f);
    }
}

// Card 202's emblem (its 990 made without parameters) stands behind her while
// the card fires, makes no satellite and goes with the card's sequence.
TEST(KardisCardActions, TheEmblemOf602GoesWithItsSequence) {
    SampleWorld world;
    Pair p;
    Kardis& k = *p.a;
    HoldCards(k, 202);
    const size_t before = Objects(k, kObjectSatellite).size();
    k.SetAction(602);
    int inSequence = 0;
    for (int t = 0; t < 600 && k.actionId == 602; ++t) {
        Step(k);
        const size_t now = Objects(k, kObjectSatellite).size();
        if (k.actionId == 602 && k.sequenceIndex == 1) {
            ++inSequence;
            ASSERT_EQ(now, before + 1) << t;
        } else if (inSequence > 0) {
            EXPECT_EQ(now, before) << "gone with the sequence, " << t;
        }
    }
    EXPECT_GT(inSequence, 100);
}

// The fire balls of card 100 circle farther out as its level rises.
TEST(KardisCardActions, FireBallDistanceByLevel) {
    for (const auto& [level, distance] :
         {std::pair{0, 180.0f}, std::pair{1, 180.0f}, std::pair{2, 230.0f}, std::pair{3, 230.0f},
          std::pair{4, 280.0f}}) {
        SCOPED_TRACE(level);
        SampleWorld world;
        Pair p;
        Kardis& k = *p.a;
        k.spirit = 1000;
        k.skillLevels[0] = static_cast<int8_t>(level);
        k.SetAction(500);
        for (int t = 0; t < 60 && Objects(k, 810, 0).empty(); ++t) Step(k);
        // The balls have already drawn their radius in by one update; the
        // ground glow keeps the one it was given.
        const auto balls = Objects(k, 810, 0);
        ASSERT_EQ(balls.size(), 2u);
        for (CharacterObject* o : balls) EXPECT_FLOAT_EQ(o->ParameterFloat(1), distance * 0.96f);
        ASSERT_EQ(Objects(k, 810, 3).size(), 1u);
        EXPECT_FLOAT_EQ(Objects(k, 810, 3)[0]->ParameterFloat(1), distance);
    }
}

// The command grab: against an airborne opponent its reach never catches and
// it ends in 199; caught, every pummel and the throw deal the card's damage
// scaled by its level.
TEST(KardisCardActions, CommandGrabCatchesOnlyGroundedOpponents) {
    {
        SampleWorld world;
        Pair p;
        Kardis& k = *p.a;
        p.b->y = 150.0f;
        p.b->x = k.x + 60.0f;
        k.SetAction(510);
        bool armed = false;
        for (int t = 0; t < 200 && k.actionId == 510; ++t) {
            Step(k);
            armed = armed || k.remainingHits > 0;
        }
        EXPECT_FALSE(armed);
        EXPECT_EQ(k.actionId, 199);
    }
    struct Case {
        int level;
        int32_t blow, toss;
    };
    for (const Case& c : {Case{0, 50, 1250}, Case{3, 65, 1625}, Case{4, 70, 1750}}) {
        SCOPED_TRACE(c.level);
        SampleWorld world;
        Pair p;
        Kardis& k = *p.a;
        k.skillLevels[8] = static_cast<int8_t>(c.level);
        k.SetAction(510);
        sampleworld::DamageRecorder damage;
        // The reach catches as soon as it is armed.
        for (int t = 0; t < 60 && k.sequenceIndex == 0; ++t) {
            if (k.remainingHits > 0) k.contactState = 6;
            Step(k);
        }
        ASSERT_EQ(k.sequenceIndex, 1);
        EXPECT_EQ(p.b->actionId, 55);
        std::vector<int32_t> blows;
        for (int t = 0; t < 400 && k.actionId == 510; ++t) {
            const int32_t before = damage.calls();
            Step(k);
            if (damage.calls() != before) blows.push_back(damage.damage());
        }
        // Twelve blows up to the pummel's 60th update, then the throw.
        ASSERT_EQ(blows.size(), 13u);
        for (size_t i = 0; i + 1 < blows.size(); ++i) EXPECT_EQ(blows[i], c.blow);
        EXPECT_EQ(blows.back(), c.toss);
        EXPECT_EQ(p.b->actionId, 70);
        EXPECT_EQ(p.b->facing, -k.facing);
    }
}

// The pulling sun eats a card every 60 updates while it is held, up to four,
// growing one step with each; with an empty hand it lets go after 60.
TEST(KardisCardActions, PullingSunEatsCardsAndLetsGo) {
    for (const auto& [cards, eaten, held] :
         {std::tuple{0, 0, 60}, std::tuple{2, 2, 60 * 2 + 80}, std::tuple{6, 4, 60 * 4 + 100}}) {
        SCOPED_TRACE(cards);
        SampleWorld world;
        Pair p;
        Kardis& k = *p.a;
        HoldCards(k, 200, 6);
        k.SetAction(606);
        for (int t = 0; t < 200 && Objects(k, 856, 0).empty(); ++t) Step(k);
        ASSERT_EQ(Objects(k, 856, 0).size(), 1u);
        auto* sun = static_cast<KardisObject*>(Objects(k, 856, 0)[0]);
        HoldCards(k, 200, cards);
        // The declaration's time stop holds the sun first.
        for (int n = 0; n < 100 && sun->workCounters[2] == 0; ++n) Step(k);
        int t = 1;
        for (; t < 1000 && sun->workCounters[0] == 0; ++t) Step(k);
        EXPECT_EQ(t, held);
        EXPECT_EQ(k.handCount, cards - eaten);
        EXPECT_EQ(sun->workCounters[1], eaten);
        EXPECT_LE(sun->scaleX, static_cast<float>(eaten) + 1.0f);
        EXPECT_EQ(k.sequenceIndex, 4);
    }
}

// Card 214's orb charges while Kardis is free, builds the glow and after 600
// counted updates takes Kardis back into the release, which stops time again
// without using a card.
TEST(KardisCardActions, DelayedReleaseForcesTheSecondRun) {
    SampleWorld world;
    Pair p;
    Kardis& k = *p.a;
    HoldCards(k, 214, 3);
    k.SetAction(614);
    RunWhile(k, 614);
    ASSERT_EQ(k.actionId, 0);
    ASSERT_EQ(Objects(k, 864, 4).size(), 1u);
    const auto* orb = static_cast<const KardisObject*>(Objects(k, 864, 4)[0]);
    const int8_t cards = k.handCount;
    for (int t = 0; t < 800 && k.actionId != 614; ++t) Step(k);
    ASSERT_EQ(k.actionId, 614);
    EXPECT_EQ(orb->workCounters[0], 600);
    EXPECT_EQ(k.glowLevel, 255);
    EXPECT_EQ(k.sequenceIndex, 1);
    int16_t stop = 0;
    for (int n = 0; n < 100; ++n) {
        Step(k);
        stop = std::max(stop, k.timeStop);
    }
    EXPECT_GE(stop, 39);
    EXPECT_EQ(k.handCount, cards);
    RunWhile(k, 614);
    EXPECT_EQ(k.glowLevel, 0);
}

// The hop 547 moves back, spends a skill and leaves its eruption; button 2
// held through its eighth frame cuts it into the fall sooner than letting go.
TEST(KardisCardActions, HopSpendsAndHeldButtonCutsItIntoTheFall) {
    int length[2] = {};
    for (int held = 0; held < 2; ++held) {
        SCOPED_TRACE(held);
        SampleWorld world;
        Pair p;
        Kardis& k = *p.a;
        k.x = 640.0f;
        k.spirit = 1000;
        k.HoldFlag() = 1;
        k.SetAction(547);
        bool eruption = false;
        int t = 0;
        for (; k.actionId == 547 && t < 300; ++t) {
            k.buttons[1] = held ? 5 : 0;
            Step(k);
            eruption = eruption || !Objects(k, 816, -1).empty();
        }
        length[held] = t;
        EXPECT_EQ(k.actionId, 9);
        EXPECT_TRUE(eruption);
        EXPECT_EQ(k.spirit, 800);
        EXPECT_LT((k.x - 640.0f) * k.facing, 0.0f);
    }
    EXPECT_LT(length[1], length[0]);
}

// Card 216 holds the no-guard state at its full length while the action runs.
TEST(KardisCardActions, GuardlessStateHeldThroughTheAction) {
    SampleWorld world;
    Pair p;
    Kardis& k = *p.a;
    HoldCards(k, 216);
    k.SetAction(616);
    for (int t = 0; t < 100 && k.guardlessTime == 0; ++t) Step(k);
    ASSERT_EQ(k.guardlessTime, Kardis::kGuardlessLength);
    while (k.actionId == 616) {
        EXPECT_GE(k.guardlessTime, Kardis::kGuardlessLength - 1);
        Step(k);
    }
    ASSERT_EQ(Objects(k, 866, 0).size(), 1u);
}

// The match level sets the story patterns: 710's stars, 720's bullets and
// chase, 730's aimed fireballs.
TEST(KardisStory, MatchLevelSetsThePatterns) {
    struct Case {
        int level;
        size_t stars;
        bool bullets;
        size_t aimed;
    };
    for (const Case& c :
         {Case{0, 0, false, 0}, Case{1, 10, true, 0}, Case{2, 30, true, 1}, Case{3, 60, true, 3}}) {
        SCOPED_TRACE(c.level);
        LevelScope level(c.level);
        {
            SampleWorld world;
            Pair p;
            Kardis& k = *p.a;
            k.SetAction(710);
            size_t stars = 0;
            for (int t = 0; t < 1000 && k.actionId == 710; ++t) {
                Step(k);
                stars = std::max(stars, Objects(k, 900, 4).size());
            }
            EXPECT_EQ(stars, c.stars);
        }
        {
            SampleWorld world;
            Pair p;
            Kardis& k = *p.a;
            k.SetAction(720);
            bool bullets = false;
            for (int t = 0; t < 600 && !bullets; ++t) {
                Step(k);
                bullets = !Objects(k, 911, 0).empty();
            }
            EXPECT_EQ(bullets, c.bullets);
        }
        {
            SampleWorld world;
            Pair p;
            Kardis& k = *p.a;
            k.y = 200.0f;
            k.SetAction(730);
            size_t aimed = 0;
            for (int t = 0; t < 600 && k.actionId == 730; ++t) {
                Step(k);
                aimed = std::max(aimed, Objects(k, 920, 8).size());
            }
            EXPECT_EQ(aimed, c.aimed);
        }
    }
}

// The crossing dash leaves the stage, waits off screen, shows its warning
// strips 45 updates before each return and turns round for every pass.
TEST(KardisStory, CrossingDashPassesAndWarns) {
    LevelScope level(2);
    SampleWorld world;
    Pair p;
    Kardis& k = *p.a;
    k.SetAction(720);
    int returns = 0;
    int warnings = 0;
    float farthest = 0.0f;
    int8_t facing = k.facing;
    for (int t = 0; t < 3000 && k.sequenceIndex != 4; ++t) {
        const size_t strips = Objects(k, 910, 6).size();
        Step(k);
        if (Objects(k, 910, 6).size() > strips) ++warnings;
        if (k.facing != facing) {
            ++returns;
            facing = k.facing;
        }
        farthest = std::max({farthest, k.x - 1280.0f, -k.x});
    }
    EXPECT_EQ(k.sequenceIndex, 4);
    EXPECT_EQ(returns, 3);
    EXPECT_EQ(warnings, 3);
    EXPECT_GT(farthest, 800.0f);
}

// 740 declares the phase only when no opening has run, then loops.
TEST(KardisStory, CentreWheelsDeclareOnlyWithoutTheOpening) {
    for (const bool opened : {false, true}) {
        SCOPED_TRACE(opened);
        SampleWorld world;
        Pair p;
        Kardis& k = *p.a;
        HoldCards(k, 12);
        k.phaseStarted = opened ? 1 : 0;
        k.SetAction(740);
        EXPECT_EQ(Objects(k, 970).size(), opened ? 0u : 13u);
        EXPECT_EQ(k.phaseWon, opened ? 0 : 1);
        size_t wheels = 0;
        for (int t = 0; t < 1500; ++t) {
            Step(k);
            wheels = std::max(wheels, Objects(k, 930, 0).size() + Objects(k, 930, 1).size());
        }
        EXPECT_EQ(k.actionId, 740);
        EXPECT_NEAR(k.x, 640.0f, 1.0f);
        EXPECT_NEAR(k.y, 240.0f, 1.0f);
        EXPECT_GE(wheels, 1u);
    }
}

// A card-driven Kardis opens the phase with 770 and then plays the front
// card's pattern; the wheels of cards 12..15 declare the phase themselves.
TEST(KardisCardDriven, FrontCardStartsTheStoryActions) {
    struct Case {
        uint16_t card;
        std::vector<int16_t> moves;  // the first of Kardis's own story actions, in order
    };
    for (const Case& c : {Case{0, {770, 710}}, Case{4, {770, 720}}, Case{8, {770, 731, 730, 732}},
                          Case{12, {740}}}) {
        SCOPED_TRACE(c.card);
        SampleWorld world;
        Pair p;
        Kardis& k = *p.a;
        k.controlMode = 2;
        HoldCards(k, c.card, 1);
        k.SetAction(kActionStoryCardPhase);
        std::vector<int16_t> started;
        int16_t last = k.actionId;
        for (int t = 0; t < 3000 && started.size() < c.moves.size(); ++t) {
            k.UpdateCardDrivenControl();
            Step(k);
            const bool own = k.actionId >= 710 && k.actionId != last;
            if (own && Kardis::BuiltByCards(k.actionId)) started.push_back(k.actionId);
            last = k.actionId;
        }
        EXPECT_EQ(started, c.moves);
        EXPECT_EQ(k.phaseStarted, 1);
    }
}

}  // namespace
