// Zimora's spell cards, story actions, card-driven control and script
// commands on her sample pattern, and the invariants of those actions and
// their objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "common/battle/BattleCamera.h"
#include "engine/MathUtil.h"
#include "tests/fighters/ZimoraWorld.h"

namespace {

using namespace zimoratest;

void HoldCard(Zimora& z, int32_t card) {
    z.hand.clear();
    HandCard c;
    c.id = static_cast<uint16_t>(card);
    z.hand.push_back(c);
    z.handCount = 1;
}

// Runs `z` until `done` or `limit` updates; false when the limit ran out.
template <class Done>
bool RunUntil(Zimora& z, int limit, Done done) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        Step(z);
    }
    return done();
}

struct MatchLevelScope {
    int32_t saved = g_cpuLevel;
    explicit MatchLevelScope(int32_t level) { g_cpuLevel = level; }
    ~MatchLevelScope() { g_cpuLevel = saved; }
};

// Each ground spell card declares on its frame (time stop, the card leaves
// the hand) and puts its object where the card's rule says, on its layer
// and facing, mirrored with her facing.
TEST(ZimoraSpells, DeclarationAndFirstObjectPerCard) {
    SampleWorld world;
    struct Case {
        int16_t action, object;
        float dx, y;  // dx along her facing; y absolute
        int8_t layer;
        bool absoluteFacing;  // the object faces +1 whatever hers is
    };
    const Case cases[] = {
        {600, 850, 150.0f, 145.0f, 1, false},   {601, 851, 75.0f, 135.0f, 1, false},
        {602, 852, 0.0f, 0.0f, 1, false},       {603, 853, 150.0f, 145.0f, 1, false},
        {604, 854, 75.0f, 135.0f, 1, false},    {605, 855, 100.0f, 115.0f, 1, true},
        {615, 865, -150.0f, 200.0f, -2, false},
    };
    for (const Case& c : cases) {
        for (const int8_t facing : {1, -1}) {
            SCOPED_TRACE(testing::Message() << c.action << " facing " << int(facing));
            Pair p;
            Zimora& z = *p.a;
            z.facing = facing;
            HoldCard(z, c.action - 400);
            z.SetAction(c.action);
            ASSERT_TRUE(RunUntil(z, 200, [&] { return z.timeStop != 0; }));
            EXPECT_EQ(z.timeStop, 40);
            EXPECT_EQ(z.handCount, 0) << "the front card is used";
            ASSERT_TRUE(RunUntil(z, 200, [&] { return Count(z, c.object) > 0; }));
            const std::vector<CharacterObject*> made = sampleworld::Objects(z, c.object);
            const size_t expected = c.action == 605 ? 4u : 1u;
            ASSERT_EQ(made.size(), expected);
            for (const CharacterObject* o : made) {
                EXPECT_FLOAT_EQ(o->x, 400.0f + c.dx * facing);
                EXPECT_FLOAT_EQ(o->y, c.y);
                EXPECT_EQ(o->layer, c.layer);
                EXPECT_EQ(o->facing, c.absoluteFacing ? 1 : facing);
            }
        }
    }
}

// A spell card from the hand: on the ground 200..208 and 215 start their
// action, in the air only 206..208; never with the stick held sideways.
TEST(ZimoraSpells, StartFromTheHand) {
    SampleWorld world;
    struct Case {
        int32_t card;
        bool air;
        int32_t stickX;
        int16_t action;  // -1: no spell starts
    };
    const Case cases[] = {{200, false, 0, 600}, {208, false, 0, 608}, {215, false, 0, 615},
                          {209, false, 0, -1},  {205, false, 1, -1},  {206, true, 0, 656},
                          {208, true, 0, 658},  {205, true, 0, -1},   {207, true, -1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        Pair p;
        Zimora& z = *p.a;
        if (c.air) {
            z.y = 200.0f;
            z.SetAction(9);
        }
        HoldCard(z, c.card);
        z.stickX = c.stickX;
        EXPECT_EQ(z.TrySpellCard(c.card, 0, !c.air), c.action >= 0);
        if (c.action >= 0) {
            EXPECT_EQ(z.actionId, c.action);
        }
    }
}

// 602 fires its runner backward when the stick is held away from the
// opponent at frame 4, else forward; either way it then ends.
TEST(ZimoraSpells, BorderRunnerBackwardWhenHeldAway) {
    SampleWorld world;
    for (const int32_t stick : {0, -1}) {
        SCOPED_TRACE(stick);
        Pair p;
        Zimora& z = *p.a;
        HoldCard(z, 202);
        z.SetAction(602);
        ASSERT_TRUE(RunUntil(z, 200, [&] {
            z.stickX = stick;
            return Count(z, 852) > 0;
        }));
        EXPECT_EQ(sampleworld::Objects(z, 852)[0]->facing, stick < 0 ? -1 : 1);
        EXPECT_EQ(z.sequenceIndex, stick < 0 ? 1 : 0);
        EXPECT_TRUE(RunUntil(z, 200, [&] { return z.actionId == 0; }));
        EXPECT_EQ(Count(z, 852), 1u) << "one runner only";
    }
}

// The barrages count their objects, not the animation: 30 stars, 12 rifts,
// on the ground and in the air.
TEST(ZimoraSpells, StarAndRiftBarragesMakeTheirCount) {
    SampleWorld world;
    struct Case {
        int16_t action, object;
        size_t count;
    };
    for (const Case c :
         {Case{606, 856, 30}, Case{656, 856, 30}, Case{608, 858, 12}, Case{658, 858, 12}}) {
        SCOPED_TRACE(c.action);
        SeedRandom(5);
        Pair p;
        Zimora& z = *p.a;
        HoldCard(z, c.action >= 656 ? c.action - 450 : c.action - 400);
        if (c.action >= 656) z.y = 300.0f;
        z.SetAction(c.action);
        std::set<float> indexes;
        for (int i = 0; i < 600 && z.actionId == c.action; ++i) {
            Step(z);
            for (CharacterObject* o : sampleworld::Objects(z, c.object, 0))
                indexes.insert(o->ParameterFloat(1));
        }
        EXPECT_EQ(indexes.size(), c.count);
        EXPECT_FLOAT_EQ(*indexes.rbegin(), static_cast<float>(c.count - 1));
        EXPECT_TRUE(z.IsStandingOnGround());
    }
}

// 607's first strike lands on the opponent, the next three at drawn points
// near it, inside the stage's clamp; 740 makes 3, 3, 4 or 5 by level.
TEST(ZimoraSpells, OrbitStrikesAimAtTheOpponent) {
    SampleWorld world;
    for (const int16_t action : {607, 740}) {
        for (const int32_t level : {0, 2, 3}) {
            if (action == 607 && level != 0) continue;
            SCOPED_TRACE(testing::Message() << action << " level " << level);
            MatchLevelScope scope(level);
            SeedRandom(9);
            Pair p;
            Zimora& z = *p.a;
            p.b->y = 50.0f;
            HoldCard(z, 207);
            z.SetAction(action);
            const int16_t object = action == 607 ? 857 : 930;
            std::vector<CharacterObject*> seen;
            for (int i = 0; i < 300 && z.actionId == action; ++i) {
                Step(z);
                for (CharacterObject* o : sampleworld::Objects(z, object, 0))
                    if (std::find(seen.begin(), seen.end(), o) == seen.end()) seen.push_back(o);
            }
            const size_t most = action == 607 ? 4 : level == 3 ? 5 : level == 2 ? 4 : 3;
            ASSERT_EQ(seen.size(), most);
            EXPECT_FLOAT_EQ(seen[0]->x, 800.0f);
            EXPECT_FLOAT_EQ(seen[0]->y, 150.0f);
            for (size_t i = 1; i < seen.size(); ++i) {
                EXPECT_GE(seen[i]->x, 800.0f);
                EXPECT_LE(seen[i]->x, 1200.0f);
                EXPECT_GE(seen[i]->y, -50.0f);
                EXPECT_LE(seen[i]->y, 680.0f);
            }
        }
    }
}

// 710's rings: twelve blades every 90 updates for 390 at level 0; at level 3
// every 60 with the second, widening ring on every other.
TEST(ZimoraStory, RingBarrageByLevel) {
    SampleWorld world;
    struct Case {
        int32_t level;
        size_t plain, widening;
    };
    for (const Case c : {Case{0, 60, 0}, Case{1, 72, 24}, Case{3, 84, 48}}) {
        SCOPED_TRACE(c.level);
        MatchLevelScope scope(c.level);
        SeedRandom(2);
        Pair p;
        Zimora& z = *p.a;
        z.SetAction(710);
        size_t plain = 0, widening = 0;
        for (int i = 0; i < 1500 && z.actionId == 710; ++i) {
            const std::vector<CharacterObject*> before = sampleworld::Objects(z, 900);
            Step(z);
            for (CharacterObject* o : sampleworld::Objects(z, 900))
                if (std::find(before.begin(), before.end(), o) == before.end())
                    (o->sequenceIndex == 0 ? plain : widening) += 1;
        }
        EXPECT_EQ(plain, c.plain);
        EXPECT_EQ(widening, c.widening);
        EXPECT_EQ(z.actionId, 700);
        EXPECT_TRUE(z.IsStandingOnGround());
    }
}

// The orbit spell's rays come in from 1280 away at ticks 40, 45 and 50 (the
// spell card's 857) or by match level (the story's 930), and every ray fires
// one beam; a centre ends as soon as she is down.
TEST(ZimoraStoryObjects, OrbitSpellRaysByLevel) {
    SampleWorld world;
    struct Case {
        int16_t id;
        int32_t level;
        std::vector<int> rayTicks;
    };
    const Case cases[] = {
        {857, 0, {40, 45, 50}}, {930, 0, {50}}, {930, 1, {45, 50}}, {930, 3, {40, 45, 50}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " level " << c.level);
        MatchLevelScope scope(c.level);
        SeedRandom(1);
        Pair p;
        Zimora& z = *p.a;
        const int32_t params[3] = {};
        z.SpawnObject(c.id, 640.0f, 300.0f, 1, 1, params, 3);
        std::vector<int> rays;
        size_t beams = 0;
        for (int t = 0; t < 200; ++t) {
            const std::vector<CharacterObject*> r0 = sampleworld::Objects(z, c.id, 1);
            const std::vector<CharacterObject*> b0 = sampleworld::Objects(z, c.id, 2);
            z.objectManager->Update();
            for (CharacterObject* o : sampleworld::Objects(z, c.id, 1))
                if (std::find(r0.begin(), r0.end(), o) == r0.end()) {
                    rays.push_back(t);
                    EXPECT_NEAR(std::hypot(o->x - 640.0f, o->y - 300.0f), 1280.0f, 0.5f);
                }
            for (CharacterObject* o : sampleworld::Objects(z, c.id, 2))
                beams += std::find(b0.begin(), b0.end(), o) == b0.end() ? 1 : 0;
        }
        EXPECT_EQ(rays, c.rayTicks);
        EXPECT_EQ(beams, c.rayTicks.size());
    }
    Pair p;
    Zimora& z = *p.a;
    const int32_t params[3] = {};
    z.SpawnObject(930, 640.0f, 300.0f, 1, 1, params, 3);
    z.health = 0;
    z.objectManager->Update();
    EXPECT_EQ(Count(z, 930, 0), 0u);
}

// The rising gap's carrier lifts her out of 720 into its fall (sequence 2)
// with its own rising speed and gravity 0.3; in 721 the carrier throws
// debris while she holds her dash's frame 1, none at match level 0 and one
// every second tick at level 3.
TEST(ZimoraStoryObjects, RisingGapLiftsHerAndThrowsDebrisByLevel) {
    SampleWorld world;
    {
        Pair p;
        Zimora& z = *p.a;
        z.SetAction(720);
        ASSERT_TRUE(RunUntil(z, 400, [&] { return z.sequenceIndex == 2; }));
        EXPECT_GT(z.speedY, 0.0f);
        EXPECT_FLOAT_EQ(z.gravity, 0.3f);
        EXPECT_TRUE(RunUntil(z, 400, [&] { return z.actionId == 700; }));
        EXPECT_TRUE(z.IsStandingOnGround());
    }
    for (const int32_t level : {0, 3}) {
        SCOPED_TRACE(level);
        MatchLevelScope scope(level);
        SeedRandom(8);
        Pair p;
        Zimora& z = *p.a;
        z.SetAction(721);
        std::vector<int> thrown;
        for (int t = 0; t < 400 && z.actionId == 721; ++t) {
            const std::vector<CharacterObject*> before = sampleworld::Objects(z, 910, 12);
            Step(z);
            for (CharacterObject* o : sampleworld::Objects(z, 910, 12))
                if (std::find(before.begin(), before.end(), o) == before.end()) thrown.push_back(t);
        }
        if (level == 0) {
            EXPECT_TRUE(thrown.empty());
        } else {
            ASSERT_GE(thrown.size(), 2u);
            for (size_t k = 1; k < thrown.size(); ++k) EXPECT_EQ(thrown[k] - thrown[k - 1], 2);
        }
    }
}

// An eye of the gates of 608 fires once, only at an opponent in a hit
// reaction and only once her time stop is over and the card is done; an
// eye left alone closes after 600 ticks.
TEST(ZimoraSpellObjects, EyeGateFiresOnceAtAHitOpponent) {
    SampleWorld world;
    Pair p;
    Zimora& z = *p.a;
    const int32_t params[3] = {};
    z.SpawnObject(858, 600.0f, 300.0f, 1, -1, params, 3);
    ASSERT_TRUE(RunUntil(z, 60, [&] { return Count(z, 858, 2) == 1; }));
    CharacterObject* eye = sampleworld::Objects(z, 858, 2)[0];
    ASSERT_TRUE(RunUntil(z, 20, [&] { return eye->Alpha() == 255; }));
    z.timeStop = 10;
    p.b->SetAction(50);
    Step(z);
    EXPECT_EQ(Count(z, 858, 5), 0u) << "not during her time stop";
    z.timeStop = 0;
    p.b->SetAction(0);
    Step(z);
    EXPECT_EQ(Count(z, 858, 5), 0u) << "not at an opponent out of a hit reaction";
    p.b->SetAction(50);
    Step(z);
    ASSERT_EQ(Count(z, 858, 5), 1u);
    EXPECT_EQ(eye->sequenceIndex, 4);
    for (int i = 0; i < 5; ++i) Step(z);
    EXPECT_EQ(Count(z, 858, 5) + Count(z, 858, 8), 1u) << "once";

    Pair q;
    Zimora& w = *q.a;
    w.SpawnObject(858, 600.0f, 300.0f, 1, -1, params, 3);
    ASSERT_TRUE(RunUntil(w, 60, [&] { return Count(w, 858, 2) == 1; }));
    CharacterObject* lone = sampleworld::Objects(w, 858, 2)[0];
    int ticks = 0;
    while (ticks < 700 && lone->workCounters[0] == 0) {
        Step(w);
        ++ticks;
    }
    EXPECT_GE(ticks, 590);
    EXPECT_LE(ticks, 600);
    EXPECT_TRUE(RunUntil(w, 200, [&] { return Count(w, 858) == 0; }));
}

// The blades widen by 10 a tick (kind 0) and retire past a radius of 1280.
TEST(ZimoraStoryObjects, BladeCircleWidensAndRetires) {
    SampleWorld world;
    Pair p;
    Zimora& z = *p.a;
    const int32_t params[3] = {FloatParameter(0.0f), FloatParameter(0.0f), FloatParameter(0.0f)};
    CharacterObject* blade = z.SpawnObject(900, 640.0f, 300.0f, 1, 1, params, 3);
    ASSERT_NE(blade, nullptr);
    z.objectManager->Update();
    EXPECT_FLOAT_EQ(blade->ParameterFloat(1), 10.0f);
    EXPECT_NEAR(blade->x, 640.0f, 0.01f);
    int ticks = 1;
    for (; ticks < 400 && blade->workCounters[0] == 0; ++ticks) z.objectManager->Update();
    EXPECT_EQ(ticks, 129) << "the radius passes 1280 on its 129th step";
    EXPECT_EQ(blade->remainingHits, 0);
    for (int i = 0; i < 60 && Count(z, 900) > 0; ++i) z.objectManager->Update();
    EXPECT_EQ(Count(z, 900), 0u);
}

// The card-driven control starts the story actions from the front card,
// beginning every group (but 16..19) with the declaration 770.
TEST(ZimoraControl, FrontCardStartsTheStoryActions) {
    SampleWorld world;
    struct Case {
        int32_t card;
        std::vector<int16_t> actions;  // in the order the control starts them
    };
    const Case cases[] = {
        {0, {770, 710}}, {5, {770, 720}}, {9, {770, 730}}, {13, {770, 740}}, {17, {771, 750}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        SeedRandom(4);
        Pair p;
        Zimora& z = *p.a;
        z.controlMode = 2;
        z.SetAction(700);
        HoldCard(z, c.card);
        std::vector<int16_t> started;
        for (int i = 0; i < 3000 && started.size() < c.actions.size(); ++i) {
            const int16_t before = z.actionId;
            z.UpdateCardDrivenControl();
            Step(z);
            if (z.actionId != before && z.actionId != 700 && z.actionId != 0 &&
                (started.empty() || started.back() != z.actionId))
                started.push_back(z.actionId);
        }
        EXPECT_EQ(started, c.actions);
    }
}

// The control's edges: front cards 248..255 hand her to the computer (the
// story pose gives way to the stand), unknown cards and an empty hand do
// nothing but clear the input.
TEST(ZimoraControl, ComputerCardsAndUnknownCards) {
    SampleWorld world;
    for (const int32_t card : {250, 30, -1}) {
        SCOPED_TRACE(card);
        Pair p;
        Zimora& z = *p.a;
        z.controlMode = 2;
        z.SetAction(700);
        if (card >= 0) {
            HoldCard(z, card);
        } else {
            z.hand.clear();
            z.handCount = 0;
        }
        z.stickX = 1;
        z.UpdateCardDrivenControl();
        EXPECT_EQ(z.actionId, card == 250 ? 0 : 700);
        if (card != 250) {
            EXPECT_EQ(z.stickX, 0);
        }
        EXPECT_EQ(z.fighterCounters[2], -1) << "the countdown falls on every call";
    }
}

// Cards 8..11: with the attack timer at 0 after the round reset the barrage
// stance starts as soon as 770 is over; the stance sets the barrage, whose
// gates fall every 10 (level 0) or 6 (level 3) updates.
TEST(ZimoraControl, BarrageGatesByLevel) {
    SampleWorld world;
    for (const auto& [level, period] : {std::pair{0, 10}, std::pair{3, 6}}) {
        SCOPED_TRACE(level);
        MatchLevelScope scope(level);
        SeedRandom(6);
        Pair p;
        Zimora& z = *p.a;
        z.controlMode = 2;
        HoldCard(z, 8);
        z.fighterCounters[3] = 1;
        z.storyAttackTimer = 1000;
        z.SetAction(9);  // not idle: no walk, no stance
        z.storyBarrageTimer = static_cast<int16_t>(3 * period);
        std::vector<int> gateCalls;
        for (int call = 1; call <= 3 * period; ++call) {
            const size_t before = Count(z, 920);
            z.UpdateCardDrivenControl();
            if (Count(z, 920) > before) gateCalls.push_back(call);
        }
        EXPECT_EQ(gateCalls, (std::vector<int>{1, 1 + period, 1 + 2 * period}));
        EXPECT_EQ(z.storyBarrageTimer, 0);
    }
}

// Cards 16..19: a ring of beam lines and its flash, 6 lines at levels 0 and
// 1, 10 at level 3, once every 300 updates of the entrance's sequence 2.
TEST(ZimoraControl, RingBeamsByLevel) {
    SampleWorld world;
    for (const auto& [level, lines] : {std::pair{1, 6u}, std::pair{3, 10u}}) {
        SCOPED_TRACE(level);
        MatchLevelScope scope(level);
        Pair p;
        Zimora& z = *p.a;
        z.controlMode = 2;
        HoldCard(z, 16);
        z.fighterCounters[3] = 1;
        z.SetActionSequence(750, 2);
        z.UpdateCardDrivenControl();
        EXPECT_EQ(Count(z, 940, 1), lines);
        EXPECT_EQ(Count(z, 940, 5), 1u);
        for (int i = 0; i < 299; ++i) z.UpdateCardDrivenControl();
        EXPECT_EQ(Count(z, 940), lines + 1) << "nothing more before the 300th update";
        z.UpdateCardDrivenControl();
        EXPECT_EQ(Count(z, 940), 2 * (lines + 1));
    }
}

// Cards 12..15: a wave's first row is one orbit, later rows two, 75 further
// apart per row; below a third of health strikes come at once and then
// every 70 updates (level 0), and only the wave call 741 starts.
TEST(ZimoraControl, WavesAndStrikesBelowAThird) {
    SampleWorld world;
    MatchLevelScope scope(0);
    Pair p;
    Zimora& z = *p.a;
    z.controlMode = 2;
    HoldCard(z, 12);
    z.fighterCounters[3] = 1;
    z.SetAction(9);  // not idle: no action starts
    z.storyWaveTimer = 20;
    z.UpdateCardDrivenControl();
    ASSERT_EQ(Count(z, 930, 1), 1u);
    EXPECT_FLOAT_EQ(sampleworld::Objects(z, 930, 1)[0]->y, 100.0f);
    for (int i = 0; i < 10; ++i) z.UpdateCardDrivenControl();
    std::vector<float> ys;
    for (CharacterObject* o : sampleworld::Objects(z, 930, 1)) ys.push_back(o->y);
    std::sort(ys.begin(), ys.end());
    EXPECT_EQ(ys, (std::vector<float>{25.0f, 100.0f, 175.0f}));
    EXPECT_FLOAT_EQ(sampleworld::Objects(z, 930, 1)[0]->x, 0.0f) << "from the edge behind her";

    Pair q;
    Zimora& w = *q.a;
    w.controlMode = 2;
    HoldCard(w, 12);
    w.fighterCounters[3] = 1;
    w.health = static_cast<int16_t>(w.maxHealth / 4);
    w.UpdateCardDrivenControl();
    EXPECT_EQ(w.actionId, 741);
    EXPECT_EQ(w.fighterCounters[5], 1);
    ASSERT_EQ(Count(w, 930, 0), 1u);
    EXPECT_FLOAT_EQ(sampleworld::Objects(w, 930, 0)[0]->x, 800.0f);
    for (int i = 0; i < 69; ++i) w.UpdateCardDrivenControl();
    EXPECT_EQ(Count(w, 930, 0), 1u);
    w.UpdateCardDrivenControl();
    EXPECT_EQ(Count(w, 930, 0), 2u);
}

// The story jump of cards 8..11 at the stage centre: choice 0 is always the
// back jump, whatever her facing.
TEST(ZimoraControl, JumpChoiceZeroAtTheCentreIsABackJump) {
    SampleWorld world;
    for (const int8_t facing : {1, -1}) {
        for (uint32_t seed = 0; seed < 40; ++seed) {
            SeedRandom(seed);
            Pair p;
            Zimora& z = *p.a;
            z.x = 640.0f;
            p.b->x = facing == 1 ? 900.0f : 300.0f;
            z.facing = facing;
            z.SetAction(700);
            z.controlMode = 2;
            HoldCard(z, 8);
            z.fighterCounters[3] = 2;
            z.storyAttackTimer = 1000;
            z.UpdateCardDrivenControl();
            if (z.fighterCounters[4] != 0) continue;
            EXPECT_EQ(z.fighterCounters[3], 1);
            EXPECT_EQ(z.actionId, 703) << int(facing);
            EXPECT_LE(z.scriptJumpSpeedX, -6.0f);
            EXPECT_GE(z.scriptJumpSpeedX, -8.0f);
        }
    }
}

// Her script commands: the camera's descent (running 186 calls, done on the
// 187th), the waits, the entrances, and the carrier even with a follower
// out. A number without a case is done at once.
TEST(ZimoraScript, CommandsWaitsAndEntrances) {
    SampleWorld world;
    Pair p;
    Zimora& z = *p.a;
    EXPECT_FALSE(z.RunCharacterScriptCommand(1));
    EXPECT_FLOAT_EQ(z.x, 100.0f);
    int calls = 1;
    while (calls < 400 && z.RunCharacterScriptCommand(2)) ++calls;
    EXPECT_EQ(calls, 187);

    z.SetAction(9);
    EXPECT_TRUE(z.RunCharacterScriptCommand(7));
    z.SetAction(0);
    EXPECT_FALSE(z.RunCharacterScriptCommand(51));
    EXPECT_TRUE(z.RunCharacterScriptCommand(102));
    EXPECT_FALSE(z.RunCharacterScriptCommand(999)) << "an unknown command never hangs the script";

    z.followerActive = 1;
    const int32_t none[3] = {};
    z.SpawnObject(999, z.x, z.y, 1, -1, none, 3);
    EXPECT_FALSE(z.RunCharacterScriptCommand(8));
    EXPECT_EQ(z.actionId, 139);
    EXPECT_EQ(Count(z, 999), 2u);

    // 50 walks her in from the left gap to 480 and stands; 101 from the
    // right to 800 into the story pose.
    struct Entrance {
        int32_t command;
        float x0, x1;
        int16_t rest;
    };
    for (const Entrance e : {Entrance{50, 240.0f, 480.0f, 0}, Entrance{101, 960.0f, 800.0f, 700}}) {
        Pair q;
        Zimora& w = *q.a;
        EXPECT_FALSE(w.RunCharacterScriptCommand(e.command));
        EXPECT_FLOAT_EQ(w.x, e.x0);
        EXPECT_EQ(Count(w, 899), 1u);
        EXPECT_TRUE(RunUntil(w, 600, [&] { return w.actionId == e.rest; }));
        EXPECT_FLOAT_EQ(w.x, e.x1);
    }

    // 155 and 156: the gaps open and the script waits until her sequence 1.
    Pair r;
    Zimora& v = *r.a;
    EXPECT_FALSE(v.RunCharacterScriptCommand(155));
    EXPECT_EQ(v.actionId, 794);
    EXPECT_TRUE(v.RunCharacterScriptCommand(156));
    EXPECT_TRUE(RunUntil(v, 600, [&] { return !v.RunCharacterScriptCommand(156); }));
    EXPECT_GE(Count(v, 899), 4u);
}

// 771 with the alpha already below 5 goes to the stage centre at once; 750
// declares after 60 updates and fades in.
TEST(ZimoraStory, FadeOutAndEntrance) {
    SampleWorld world;
    Pair p;
    Zimora& z = *p.a;
    HoldCard(z, 16);
    z.SetAlpha(3);
    z.SetAction(771);
    Step(z);
    EXPECT_EQ(z.actionId, 750);
    EXPECT_FLOAT_EQ(z.x, 640.0f);
    EXPECT_EQ(z.facing, 1);
    z.health = 10;
    for (int i = 0; i < 59; ++i) Step(z);
    EXPECT_EQ(z.phaseWon, 0);
    Step(z);
    EXPECT_EQ(z.phaseWon, 1);
    EXPECT_EQ(z.health, z.maxHealth);
    EXPECT_EQ(z.fighterCounters[3], 1);
    EXPECT_TRUE(RunUntil(z, 200, [&] { return z.ActionFlag() == 1; }));
    EXPECT_EQ(z.Alpha(), 255);
    EXPECT_TRUE(RunUntil(z, 400, [&] { return z.sequenceIndex == 2; }));
}

// Object 854 bounces at least 20 high, 30 once it moves faster than 30, and
// stops bouncing after 240 ticks; 851 and 854 shrink away the moment she
// starts another spell card.
TEST(ZimoraSpellObjects, BallBouncesAndSpellStartShrinks) {
    SampleWorld world;
    const BattleCamera saved = g_battleCamera;
    g_battleCamera.visibleLeft = 0.0f;
    g_battleCamera.visibleRight = 1280.0f;
    g_battleCamera.visibleTop = 960.0f;
    Pair p;
    Zimora& z = *p.a;
    const int32_t bounce[3] = {FloatParameter(0.0f), FloatParameter(0.0f), FloatParameter(1.0f)};
    CharacterObject* ball = z.SpawnObject(854, 640.0f, 0.0f, 1, 1, bounce, 3);
    ASSERT_NE(ball, nullptr);
    ball->speedX = 40.0f;
    ball->speedY = -5.0f;
    ball->gravity = 0.75f;
    z.objectManager->Update();
    EXPECT_FLOAT_EQ(ball->speedY, 30.0f - 0.75f) << "faster than 30: bounces at 30";
    ball->speedX = 2.0f;
    ball->speedY = -3.0f;
    ball->y = 0.0f;
    z.objectManager->Update();
    EXPECT_FLOAT_EQ(ball->speedY, 20.0f - 0.75f) << "never lower than 20";
    for (int i = 0; i < 300 && ball->sequenceIndex <= 2; ++i) z.objectManager->Update();
    EXPECT_EQ(ball->sequenceIndex, 3);

    for (const int16_t id : {851, 854}) {
        Pair q;
        Zimora& w = *q.a;
        HoldCard(w, id == 851 ? 201 : 204);
        w.SetAction(id == 851 ? 601 : 604);
        ASSERT_TRUE(RunUntil(w, 200, [&] { return Count(w, id) > 0; }));
        CharacterObject* o = sampleworld::Objects(w, id)[0];
        ASSERT_EQ(o->sequenceIndex, 0);
        w.SetAction(606);
        w.objectManager->Update();
        EXPECT_EQ(o->sequenceIndex, 3) << id;
    }
    g_battleCamera = saved;
}

// The vortex of 603 draws the opponent only once grown to full size and
// while she is still in 603: toward itself, whichever way the opponent faces.
TEST(ZimoraSpellObjects, VortexPullsOnlyAtFullSize) {
    SampleWorld world;
    for (const int8_t opponentFacing : {-1, 1}) {
        SCOPED_TRACE(int(opponentFacing));
        Pair p;
        Zimora& z = *p.a;
        p.b->facing = opponentFacing;
        HoldCard(z, 203);
        z.SetAction(603);
        ASSERT_TRUE(RunUntil(z, 200, [&] { return Count(z, 853, 0) > 0; }));
        CharacterObject* vortex = sampleworld::Objects(z, 853, 0)[0];
        EXPECT_EQ(z.carrySpeed, 0.0f);
        // It waits out her own declaration's time stop, then grows.
        ASSERT_TRUE(RunUntil(z, 100, [&] { return vortex->scaleX >= 1.0f; }));
        Step(z);
        // The vortex (at 550) lies left of the opponent (at 800).
        EXPECT_EQ(z.carrySpeed, opponentFacing == 1 ? -0.2f : 0.2f) << "0.2 more each tick";
        z.carrySpeed = 0.0f;
        z.SetAction(0);
        Step(z);
        EXPECT_EQ(z.carrySpeed, 0.0f) << "no pull once she left 603";
    }
}

// Object 852 turns at the camera's current view edges: along the floor to
// the right edge, up it to the top, along the top to the left edge.
TEST(ZimoraSpellObjects, BorderRunnerFollowsTheScreen) {
    SampleWorld world;
    const BattleCamera saved = g_battleCamera;
    g_battleCamera.visibleLeft = 100.0f;
    g_battleCamera.visibleRight = 740.0f;
    g_battleCamera.visibleTop = 480.0f;
    Pair p;
    Zimora& z = *p.a;
    const int32_t params[3] = {FloatParameter(0.0f), FloatParameter(14.0f), FloatParameter(0.0f)};
    CharacterObject* o = z.SpawnObject(852, 400.0f, 0.0f, 1, 1, params, 3);
    std::vector<float> turns;
    for (int i = 0; i < 400 && o->sequenceIndex != 2; ++i) {
        const float before = o->ParameterFloat(0);
        z.objectManager->Update();
        if (o->ParameterFloat(0) != before) turns.push_back(o->ParameterFloat(0));
        if (turns.size() == 1) {
            EXPECT_FLOAT_EQ(o->x, 740.0f);
        }
    }
    EXPECT_EQ(turns, (std::vector<float>{-90.0f, 180.0f, 90.0f, 0.0f, -90.0f}));
    EXPECT_EQ(o->sequenceIndex, 2) << "after its fifth turn it fades";
    g_battleCamera = saved;
}

// A beam line of 940 fires its side shots only from tick 30, every n-th
// tick by level, at (tick - 20) x 10 along itself, and stops after 89 ticks.
TEST(ZimoraStoryObjects, BeamLineFiresAlongItself) {
    SampleWorld world;
    for (const auto& [level, every] : {std::pair{0, 20}, std::pair{3, 6}}) {
        SCOPED_TRACE(level);
        MatchLevelScope scope(level);
        Pair p;
        Zimora& z = *p.a;
        const int32_t params[3] = {FloatParameter(0.0f), FloatParameter(60.0f),
                                   FloatParameter(2.0f)};
        CharacterObject* line = z.SpawnObject(940, 100.0f, 300.0f, 1, 1, params, 3);
        std::vector<float> distances;
        for (int t = 0; t <= 90; ++t) {
            const std::vector<CharacterObject*> before = sampleworld::Objects(z, 940, 4);
            z.objectManager->Update();
            for (CharacterObject* o : sampleworld::Objects(z, 940, 4))
                if (std::find(before.begin(), before.end(), o) == before.end())
                    distances.push_back(o->x - 100.0f);
        }
        std::vector<float> expected;
        for (int t = 30; t <= 90; ++t)
            if (t % every == 0) expected.push_back(static_cast<float>(t - 20) * 10.0f);
        EXPECT_EQ(distances, expected);
        EXPECT_EQ(Count(z, 940, 3), 2 * expected.size()) << "a pair of shots per firing";
        EXPECT_EQ(line->workCounters[0], 1) << "spent after 89 ticks";
    }
}

// The bolts of 605 (made facing +1) split at the screen's border into two
// edge runners that face +1 and keep to that edge.
TEST(ZimoraSpellObjects, LightningSplitsIntoEdgeRunners) {
    SampleWorld world;
    const BattleCamera saved = g_battleCamera;
    g_battleCamera.visibleLeft = 100.0f;
    g_battleCamera.visibleRight = 740.0f;
    g_battleCamera.visibleTop = 480.0f;
    struct Case {
        float angle;
        float code;    // the runners' edge
        float ex, ey;  // where they start (-1: the bolt's own coordinate)
    };
    for (const Case c : {Case{0.0f, 1.0f, 740.0f, -1.0f}, Case{180.0f, -1.0f, 100.0f, -1.0f},
                         Case{-90.0f, 2.0f, -1.0f, 480.0f}, Case{90.0f, -2.0f, -1.0f, 0.0f}}) {
        SCOPED_TRACE(c.angle);
        Pair p;
        Zimora& z = *p.a;
        const int32_t params[3] = {FloatParameter(c.angle), FloatParameter(20.0f),
                                   FloatParameter(0.0f)};
        z.SpawnObject(855, 400.0f, 200.0f, 1, 1, params, 3);
        for (int t = 0; t < 60 && Count(z, 855, 3) == 0; ++t) z.objectManager->Update();
        const std::vector<CharacterObject*> runners = sampleworld::Objects(z, 855, 3);
        ASSERT_EQ(runners.size(), 2u);
        EXPECT_EQ(Count(z, 855, 0), 0u) << "the bolt ends";
        for (CharacterObject* r : runners) {
            EXPECT_EQ(r->facing, 1);
            EXPECT_EQ(r->ParameterFloat(3), c.code);
            if (c.ex >= 0.0f) {
                EXPECT_FLOAT_EQ(r->x, c.ex);
            }
            if (c.ey >= 0.0f) {
                EXPECT_FLOAT_EQ(r->y, c.ey);
            }
        }
        for (int t = 0; t < 30; ++t) z.objectManager->Update();
        for (CharacterObject* r : sampleworld::Objects(z, 855, 3)) {
            if (c.code == 1.0f) {
                EXPECT_FLOAT_EQ(r->x, 740.0f);
            }
            if (c.code == -2.0f) {
                EXPECT_FLOAT_EQ(r->y, 0.0f);
            }
        }
    }
    g_battleCamera = saved;
}

// Every spell-card and story action comes to rest (stand, crouch or the
// story pose) with no NaN, and its objects all end; both facings.
TEST(ZimoraCardActions, ComeToRestWithoutNaNOrLeftObjects) {
    SampleWorld world;
    const std::vector<int16_t> ids = {600, 601, 602, 603, 604, 605, 606, 607, 608,
                                      615, 656, 657, 658, 695, 696, 710, 720, 721,
                                      730, 740, 741, 770, 771, 794, 795, 797, 798};
    const std::vector<int16_t> air = {656, 657, 658, 710, 720, 721, 730, 795};
    for (const int32_t level : {0, 3}) {
        MatchLevelScope scope(level);
        for (int16_t id : ids) {
            for (int8_t facing : {1, -1}) {
                SCOPED_TRACE(testing::Message()
                             << id << " facing " << int(facing) << " level " << level);
                SeedRandom(3);
                Pair p;
                Zimora& z = *p.a;
                z.facing = facing;
                p.b->x = 520.0f;
                HoldCard(z, 200);
                for (int16_t a : air)
                    if (a == id) z.y = 200.0f;
                z.SetAction(id);
                int steps = 0;
                // The entrance 750 holds its pose at the stage centre while
                // the control's ring beams come.
                auto resting = [&] {
                    return ((z.actionId == 0 || z.actionId == 2 || z.actionId == 700) &&
                            z.IsStandingOnGround()) ||
                           (z.actionId == 750 && z.sequenceIndex == 2);
                };
                for (; steps < 3000 && !(steps > 0 && resting()); ++steps) {
                    Step(z);
                    ASSERT_FALSE(std::isnan(z.x) || std::isnan(z.y) || std::isnan(z.speedX) ||
                                 std::isnan(z.speedY));
                }
                EXPECT_LT(steps, 3000) << "never rests (at " << z.actionId << ")";
                if (z.actionId == 750) z.SetAction(0);
                for (int k = 0; k < 3000 && !z.objectManager->GetObjectList().empty(); ++k) {
                    Step(z);
                    for (CharacterObject* o : z.objectManager->GetObjectList())
                        ASSERT_FALSE(std::isnan(o->x) || std::isnan(o->y)) << o->actionId;
                }
                for (CharacterObject* o : z.objectManager->GetObjectList())
                    ADD_FAILURE() << "leaves object " << o->actionId << " seq " << o->sequenceIndex
                                  << " y " << o->y;
            }
        }
    }
}

}  // namespace
