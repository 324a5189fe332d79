// Morvel's spell cards on the sample pattern: the card spent once at the
// declaration, the objects each card puts up, the weather the boulders end
// and the held beam shortens, the grab's blow, the counted spawns of the
// geyser, the rush and the stream, and the guardless state.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "battle/BattleManager.h"
#include "battle/Seams.h"
#include "battle/WeatherIds.h"
#include "common/battle/Environment.h"
#include "tests/fighters/MorvelWorld.h"

namespace {

using sampleworld::Objects;

using morveltest::Pair;
using morveltest::SampleWorld;
using morveltest::Step;

// A hand of five copies of `card`, then the card's action.
void BeginSpell(Morvel& m, int16_t action, int32_t card, float y = 0.0f) {
    m.hand.clear();
    HandCard c;
    c.id = static_cast<uint16_t>(card);
    for (int i = 0; i < 5; ++i) m.hand.push_back(c);
    m.handCount = 5;
    m.y = y;
    m.SetAction(action);
}

// The live objects of `id` created for `sequence` (their third creation
// parameter; -1: any).
size_t Count(Morvel& m, int16_t id, int16_t sequence = -1) {
    size_t n = 0;
    for (CharacterObject* o : Objects(m, id))
        if (sequence < 0 || o->ParameterFloat(2) == static_cast<float>(sequence)) ++n;
    return n;
}

// The most objects of `id` for `sequence` alive at once over the action's
// run: those counted here outlive the actions that make them.
size_t Spawned(Morvel& m, int16_t action, int16_t id, int16_t sequence = -1, int limit = 600) {
    size_t most = 0;
    for (int i = 0; i < limit && m.actionId == action; ++i) {
        Step(m);
        most = std::max(most, Count(m, id, sequence));
    }
    return most;
}

TEST(MorvelSpellCards, EachCardIsSpentOnceAndPutsUpItsObjects) {
    struct Case {
        int16_t action;
        int32_t card;
        float y;
        int16_t object;
        int16_t sequence;
        size_t count;
    };
    const Case cases[] = {
        // The eruptions' sources (their columns and chips are their own).
        {600, 200, 0.0f, 850, 0, 2},
        {603, 203, 0.0f, 853, -1, 1},
        {603, 203, 0.0f, 848, -1, 8},
        {606, 206, 0.0f, 856, -1, 15},
        {607, 207, 0.0f, 857, 3, 1},
        {657, 207, 300.0f, 857, 3, 1},
        // Ticks 0..20 of sequence 1: a chip each, a ring every second; the
        // eleventh ring starts above the stage's top bound and ends.
        {602, 202, 0.0f, 852, 2, 21},
        {602, 202, 0.0f, 852, 3, 10},
        {608, 208, 0.0f, 858, 0, 4},
        {608, 208, 0.0f, 858, 2, 1},
        // A bullet every even tick, 46 in all; the earliest have left the
        // stage by the time the last is fired.
        {609, 209, 0.0f, 859, 0, 43},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.action) + " object " + std::to_string(c.object) + " seq " +
                     std::to_string(c.sequence));
        SampleWorld world;
        Pair p;
        Morvel& m = *p.a;
        BeginSpell(m, c.action, c.card, c.y);
        EXPECT_EQ(Spawned(m, c.action, c.object, c.sequence), c.count);
        EXPECT_EQ(m.handCount, 4) << "spent once, at the declaration";
    }
}

TEST(MorvelSpellCards, BouldersEndTheWeatherInForce) {
    struct Case {
        int32_t weather;
        size_t boulders;
        int32_t timerAfter;
    };
    const Case cases[] = {{kWeatherNone, 14, 700}, {3, 18, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weather);
        SampleWorld world;
        Pair p;
        Morvel& m = *p.a;
        g_activeWeather = c.weather;
        g_weatherTimer = 700;
        BeginSpell(m, 604, 204);
        size_t most = 0;
        for (int i = 0; i < 200 && m.actionId == 604; ++i) {
            Step(m);
            // The boulders of frame 6, apart from those thrown every update
            // of frame 3 (sequence 3).
            size_t n = Count(m, 854) - Count(m, 854, 3);
            most = std::max(most, n);
        }
        EXPECT_EQ(most, c.boulders);
        EXPECT_EQ(g_weatherTimer, c.timerAfter);
        g_activeWeather = kWeatherNone;
    }
}

TEST(MorvelSpellCards, HeldBeamTakesFivePerUpdateOffTheWeatherTimer) {
    struct Case {
        int32_t before, after;
    };
    // Sequence 1 runs ticks 0..120: 121 updates.
    for (const Case& c : {Case{1000, 395}, Case{3, 3}, Case{302, 2}}) {
        SCOPED_TRACE(c.before);
        SampleWorld world;
        Pair p;
        Morvel& m = *p.a;
        g_weatherTimer = c.before;
        BeginSpell(m, 607, 207);
        for (int i = 0; i < 600 && m.actionId == 607; ++i) Step(m);
        EXPECT_EQ(g_weatherTimer, c.after);
    }
}

TEST(MorvelSpellCards, GrabShocksOnlyWhenItConnects) {
    for (bool connects : {false, true}) {
        SCOPED_TRACE(connects);
        SampleWorld world;
        sampleworld::DamageRecorder damage;
        Pair p;
        Morvel& m = *p.a;
        BeginSpell(m, 601, 201);
        Step(m);
        if (connects) m.contactState = 1;
        for (int i = 0; i < 300 && m.actionId == 601; ++i) Step(m);
        if (!connects) {
            EXPECT_EQ(damage.calls(), 0);
            EXPECT_EQ(m.actionId, kActionStand);
            continue;
        }
        EXPECT_EQ(damage.calls(), 1);
        EXPECT_EQ(damage.damage(), 1750);
        EXPECT_FLOAT_EQ(damage.rate(), 800.0f);
        EXPECT_EQ(p.b->weatherImmunity, 900);
        // The shock's pulse renews itself with weaker copies, bursts and ends.
        EXPECT_FALSE(Objects(m, 851).empty());
        for (int i = 0; i < 400 && !Objects(m, 851).empty(); ++i) Step(m);
        EXPECT_TRUE(Objects(m, 851).empty());
    }
}

TEST(MorvelSpellCards, GuardlessStanceRenewsItsTimer) {
    SampleWorld world;
    Pair p;
    Morvel& m = *p.a;
    BeginSpell(m, 606, 206);
    int most = 0;
    for (int i = 0; i < 300 && m.actionId == 606; ++i) {
        Step(m);
        most = std::max(most, m.guardlessTimer);
        if (m.actionId == 606 && m.sequenceIndex == 0) {
            EXPECT_EQ(m.guardlessTimer, 0);
        }
    }
    EXPECT_EQ(most, 900);
}

}  // namespace
