// Bexla's spell cards and their objects: the declaration of each card, the
// number, places and timing of the objects each card releases, the chain
// window and its finisher, and the objects' own rules.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "battle/CharacterObject.h"
#include "common/battle/Environment.h"
#include "tests/fighters/BexlaWorld.h"
#include "tests/fighters/SampleWorld.h"

namespace {

using bexlatest::Pair;
using bexlatest::World;

using bexlatest::Tick;

std::vector<CharacterObject*> ObjectsWithId(Bexla& b, int16_t id, int16_t sequence = -1) {
    std::vector<CharacterObject*> out;
    for (CharacterObject* o : b.objectManager->GetObjectList())
        if (o->alive && o->actionId == id && (sequence < 0 || o->sequenceIndex == sequence))
            out.push_back(o);
    return out;
}

void GiveCard(Bexla& b, uint16_t id, uint16_t cost, size_t extra = 2) {
    b.hand.clear();
    b.hand.push_back(HandCard{id, cost, {}});
    for (size_t i = 0; i < extra; ++i) b.hand.push_back(HandCard{1, 1, {}});
    b.handCount = static_cast<int8_t>(b.hand.size());
}

size_t Occurrences(const std::vector<uint32_t>& v, uint32_t n) {
    size_t c = 0;
    for (uint32_t x : v) c += x == n;
    return c;
}

TEST(BexlaSpellCards, EachCardDeclaresOnceAtItsFrame) {
    struct Case {
        int16_t action;
        uint16_t card;
        int16_t frame;  // frame of sequence 0 after the declaring update; -1: the start
    };
    // The declaration runs after the animation step, except for 604 and 606
    // (before it, so their frame is one on).
    // clang-format off
    const Case cases[] = {
        {600, 200, 2}, {650, 200, 2}, {601, 201, 2}, {651, 201, 2}, {604, 204, 7},
        {606, 206, 7}, {607, 207, 5}, {657, 207, 5}, {608, 208, 4}, {658, 208, 4},
        {609, 209, -1}, {610, 210, -1}, {614, 214, 1}, {619, 219, 3},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        World world;
        Pair p;
        Bexla& b = *p.a;
        GiveCard(b, c.card, 2);
        g_forecastWeather = 0;
        b.SetAction(c.action);
        std::vector<int> declaredAt;
        if (b.pendingTimeStop != 0) {
            EXPECT_EQ(b.pendingTimeStop, 40);
            declaredAt.push_back(-1);
            b.pendingTimeStop = 0;
        }
        // The test pattern's last kick of 614 never lands back on its own, so
        // that card is followed through its three jumps and the kick only.
        const int ticks = c.action == 614 ? 130 : 400;
        for (int t = 0; t < ticks && b.actionId == c.action; ++t) {
            Tick(b);
            if (b.pendingTimeStop != 0) {
                EXPECT_EQ(b.pendingTimeStop, 40);
                EXPECT_EQ(b.sequenceIndex, 0);
                declaredAt.push_back(b.frameIndex);
                b.pendingTimeStop = 0;
            }
            if (b.actionId == c.action) {
                EXPECT_EQ(b.spellBackgroundTimer, 2) << "renewed on every update";
            }
        }
        if (c.action != 614) {
            EXPECT_NE(b.actionId, c.action) << "the card ends";
        }
        EXPECT_EQ(declaredAt, std::vector<int>{c.frame});
        EXPECT_EQ(Occurrences(world.recorder.systemSounds, 23), 1u);
        // The front card is used with its own cost: two cards gone.
        EXPECT_EQ(b.hand.size(), 1u);
        ASSERT_EQ(b.usedCards.size(), 1u);
        EXPECT_EQ(b.usedCards[0], c.card);
        EXPECT_EQ(g_forecastWeather, 1) << "the forecast moves on";
    }
}

}  // namespace

namespace {

// Runs the action until it ends (at most n updates).
void RunAction(Bexla& b, int16_t action, int n = 600) {
    b.SetAction(action);
    for (int t = 0; t < n && b.actionId == action; ++t) Tick(b);
}

TEST(BexlaSpellCards, CardsReleaseTheirObjectsInCountAndOrder) {
    {
        SCOPED_TRACE("200: five orbs, angles and sequences");
        World world;
        Pair p;
        RunAction(*p.a, 600);
        const auto orbs = ObjectsWithId(*p.a, 850);
        ASSERT_EQ(orbs.size(), 5u);
        const float angles[5] = {-225.0f, -195.0f, -165.0f, -135.0f, -105.0f};
        const int16_t sequences[5] = {3, 4, 5, 3, 4};
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(orbs[i]->ParameterFloat(0), angles[i]);
            EXPECT_EQ(orbs[i]->sequenceIndex, sequences[i]);
            EXPECT_FLOAT_EQ(orbs[i]->x, p.a->x + p.a->facing * 18.0f);
        }
        EXPECT_EQ(p.a->actionId, 0);
        EXPECT_EQ(p.a->spellBackgroundTimer, 30) << "the ground card keeps its background";
    }
    {
        SCOPED_TRACE("201: ten orbs each with its ring");
        World world;
        Pair p;
        RunAction(*p.a, 601);
        EXPECT_EQ(ObjectsWithId(*p.a, 853).size(), 10u);
        EXPECT_EQ(ObjectsWithId(*p.a, 890).size(), 10u);
        EXPECT_EQ(p.a->spellBackgroundTimer, 60);
    }
    {
        SCOPED_TRACE("207: fifteen crosses of four, then no more");
        World world;
        Pair p;
        RunAction(*p.a, 607);
        const auto lights = ObjectsWithId(*p.a, 857, 0);
        ASSERT_EQ(lights.size(), 60u);
        EXPECT_EQ(lights[59]->ParameterFloat(0), 270.0f + 25.0f * 14);
        EXPECT_EQ(lights[59]->ParameterFloat(1), 15.0f * 14 + 10.0f);
    }
    {
        SCOPED_TRACE("208: three pairs, six updates apart");
        World world;
        Pair p;
        p.a->SetAction(608);
        std::vector<int> released;
        for (int t = 0; t < 200 && p.a->actionId == 608; ++t) {
            const size_t before = ObjectsWithId(*p.a, 858).size();
            // The test pattern's sequence 0 has frames 0..9: its last frame
            // stands in for the release frame 10.
            if (p.a->sequenceIndex == 0 && p.a->frameIndex == 9) p.a->actionWork1 = 1;
            Tick(*p.a);
            if (ObjectsWithId(*p.a, 858).size() != before) released.push_back(t);
        }
        ASSERT_EQ(released.size(), 3u);
        EXPECT_EQ(released[1] - released[0], 6);
        EXPECT_EQ(released[2] - released[1], 6);
        const auto balls = ObjectsWithId(*p.a, 858);
        ASSERT_EQ(balls.size(), 6u);
        EXPECT_EQ(balls[4]->ParameterFloat(0), -60.0f);
        EXPECT_EQ(balls[5]->sequenceIndex, 2);
    }
    {
        SCOPED_TRACE("214: five auras over three jumps and the kick");
        World world;
        Pair p;
        p.a->SetAction(614);
        for (int t = 0; t < 130; ++t) Tick(*p.a);
        EXPECT_EQ(ObjectsWithId(*p.a, 825).size(), 5u);
    }
    {
        SCOPED_TRACE("669: volleys for the first 181 updates of sequence 1");
        World world;
        Pair p;
        RunAction(*p.a, 669, 400);
        EXPECT_EQ(ObjectsWithId(*p.a, 869, 3).size(), 91u * 7u);
        EXPECT_EQ(ObjectsWithId(*p.a, 869, 4).size(), 23u);
        EXPECT_EQ(ObjectsWithId(*p.a, 869, 5).size(), 19u);
    }
}

TEST(BexlaSpellCards, ChainWindowOrbsSitAboveTheGroundAndASecondUseRestarts) {
    World world;
    Pair p;
    Bexla& b = *p.a;
    Environment::SetGroundHeight(-1000.0f, 3000.0f, 40.0f);
    b.y = 40.0f;
    RunAction(b, 619);
    const auto orbs = ObjectsWithId(b, 869, 0);
    ASSERT_EQ(orbs.size(), 7u);
    for (size_t k = 0; k < 7; ++k) {
        EXPECT_EQ(orbs[k]->y, 190.0f);
        EXPECT_EQ(orbs[k]->ParameterFloat(3), static_cast<float>(k));
        const bool behind = std::sin(51.4f * k * 3.14159265f / 180.0f) > 0.0f;
        EXPECT_EQ(orbs[k]->layer, behind ? -1 : 1);
    }
    EXPECT_GT(b.chainTimer, 800);
    b.chainHits = 4;
    RunAction(b, 619);
    EXPECT_EQ(b.chainHits, 0);
    EXPECT_GT(b.chainTimer, 800);
}

TEST(BexlaSpellCards, SeventhCountedHitStartsTheFinisherWhenFree) {
    World world;
    Pair p;
    Bexla& b = *p.a;
    RunAction(b, 619);
    b.objectManager->Update();
    for (int hit = 1; hit <= 7; ++hit) {
        b.SetAction(300);
        b.contactState = 1;
        b.chainHitCounted = 0;
        b.Update();
        b.objectManager->Update();
        EXPECT_EQ(b.chainHits, hit);
        size_t lit = 0;
        for (CharacterObject* o : ObjectsWithId(b, 869, 0)) lit += o->workCounters[0] == 1;
        EXPECT_EQ(lit, static_cast<size_t>(hit));
    }
    b.SetAction(0);
    b.Update();
    EXPECT_EQ(b.actionId, 669);
}

// ---- Objects ----------------------------------------------------------------

CharacterObject* SpawnWithValues(Bexla& b, int16_t id, std::vector<float> values) {
    int32_t raw[4] = {};
    for (size_t i = 0; i < values.size() && i < 4; ++i) raw[i] = FloatParameter(values[i]);
    return b.SpawnObject(id, 640.0f, 200.0f, 1, 1, raw, static_cast<int32_t>(values.size()));
}

TEST(BexlaSpellObjects, OrbsExplodeOnContactAndTheFirstFormPassesClashes) {
    struct Case {
        int16_t id;
        float sequence;
        int8_t contact;
        bool explodes;
        int16_t family;
    };
    const Case cases[] = {
        {853, 1, 1, true, 1},
        {850, 2, 1, true, 2},
        {850, 0, 6, false, 0},
        {850, 4, 1, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " seq " << c.sequence);
        World world;
        Pair p;
        CharacterObject* orb = SpawnWithValues(*p.a, c.id, {0.0f, 15.0f, c.sequence});
        orb->contactState = c.contact;
        p.a->objectManager->Update();
        if (!c.explodes) {
            EXPECT_EQ(orb->contactState, 0);
            EXPECT_EQ(orb->remainingHits, 1);
            EXPECT_TRUE(ObjectsWithId(*p.a, 890).empty());
            continue;
        }
        EXPECT_EQ(orb->frameIndex, 2);
        EXPECT_FLOAT_EQ(orb->scaleX, 4.0f);
        const auto rings = ObjectsWithId(*p.a, 890);
        ASSERT_EQ(rings.size(), 1u);
        EXPECT_EQ(rings[0]->sequenceIndex, c.family);
        EXPECT_EQ(rings[0]->x, orb->x);
        EXPECT_EQ(ObjectsWithId(*p.a, 891).size(), 4u);
        // The burst fades out.
        for (int i = 0; i < 40 && orb->alive; ++i) p.a->objectManager->Update();
        EXPECT_FALSE(orb->alive);
    }
}

TEST(BexlaSpellObjects, BallTurnsHarmlessOnItsSecondBounce) {
    World world;
    Pair p;
    CharacterObject* ball = SpawnWithValues(*p.a, 858, {-80.0f, 0.0f, 0.0f});
    ball->y = 20.0f;
    int bounces = 0;
    for (int i = 0; i < 200 && ball->alive && bounces < 2; ++i) {
        p.a->objectManager->Update();
        bounces = ball->workCounters[1];
        if (bounces == 1) {
            EXPECT_EQ(ball->frameIndex, 0);
        }
    }
    ASSERT_EQ(bounces, 2);
    EXPECT_EQ(ball->frameIndex, 1);
    EXPECT_EQ(ball->remainingHits, 0);
}

TEST(BexlaSpellObjects, ObjectsHeldByTheCardLetGoWhenBexlaLeavesIt) {
    {
        SCOPED_TRACE("856 turns harmless before 120 frames");
        World world;
        Pair p;
        p.a->SetAction(606);
        CharacterObject* shield = SpawnWithValues(*p.a, 856, {0.0f});
        shield->SelectSequence(1);
        for (int i = 0; i < 10; ++i) p.a->objectManager->Update();
        EXPECT_EQ(shield->remainingHits, 99);
        p.a->SetAction(0);
        p.a->objectManager->Update();
        EXPECT_EQ(shield->remainingHits, 0);
        EXPECT_EQ(ObjectsWithId(*p.a, 856, 2).size(), 1u);
    }
    {
        SCOPED_TRACE("852 tells the card when it is used up");
        World world;
        Pair p;
        p.a->SetAction(609);
        CharacterObject* field = SpawnWithValues(*p.a, 852, {0.0f, 0.0f, 0.0f});
        field->remainingHits = 0;
        p.a->objectManager->Update();
        EXPECT_EQ(p.a->actionWork5, 1);
        EXPECT_EQ(field->sequenceIndex, 2);
    }
}

TEST(BexlaSpellObjects, SpinningOrbEndsOnItsFirstUpdate) {
    World world;
    Pair p;
    CharacterObject* orb = SpawnWithValues(*p.a, 869, {0.0f, 0.0f, 5.0f});
    p.a->objectManager->Update();
    EXPECT_FALSE(orb->alive);
}

}  // namespace

#include "common/battle/Pattern.h"
#include "tools/SampleBexla.h"

namespace {

using bexlatest::LoadSamplePattern;

// On the sample pattern each card runs to its end, and every object it
// released ends too.
TEST(BexlaSpellCards, CardsAndTheirObjectsEndOnTheSamplePattern) {
    for (int16_t action : {600, 601, 604, 606, 607, 608, 609, 610, 619}) {
        SCOPED_TRACE(action);
        World world;
        LoadSamplePattern();
        Pair p;
        Bexla& b = *p.a;
        GiveCard(b, static_cast<uint16_t>(action - 400), 1);
        b.SetAction(action);
        int t = 0;
        for (; t < 3000 && b.actionId == action; ++t) bexlatest::Step(b);
        EXPECT_NE(b.actionId, action);
        for (int i = 0; i < 3000 && !b.objectManager->GetObjectList().empty(); ++i) {
            b.chainTimer = 0;
            bexlatest::Step(b);
        }
        for (CharacterObject* o : b.objectManager->GetObjectList())
            ADD_FAILURE() << "left: " << o->actionId << " in " << o->sequenceIndex;
    }
}

}  // namespace
