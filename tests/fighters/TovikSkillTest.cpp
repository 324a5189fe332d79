// Tovik's skill-card specials and their objects on the sample pattern: what
// each version throws at which card level, the start-up guard of the rising
// star, the spin's floor speed and its flame's life, and the thrown field.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/MathUtil.h"
#include "tests/fighters/TovikWorld.h"

namespace {

using toviktest::Objects;
using toviktest::Pair;
using toviktest::Step;

// The status update rebuilds the effective levels from the played ones.
void SetLevel(Tovik& t, int slot, int level) {
    t.skillLevels[slot] = t.bonusTable[slot] = static_cast<int8_t>(level);
}

TEST(TovikSkills, ThrownObjectsTakeTheCardLevelAndThePlace) {
    toviktest::SampleWorld world;
    const float kAny = NAN;
    const struct {
        int16_t action;
        bool air;
        int slot, level;
        int16_t object, sequence;
        float p0, p1;
    } kRows[] = {
        {505, false, 4, 0, 811, 0, 0.0f, 27.5f},   {505, false, 4, 3, 811, 0, 0.0f, 35.0f},
        {506, false, 4, 0, 811, 0, -20.0f, 27.5f}, {506, true, 4, 0, 811, 0, 30.0f, 27.5f},
        {510, false, 8, 0, 812, 0, 0.0f, 0.0f},    {512, true, 8, 4, 812, 2, 0.0f, 0.0f},
        {520, false, 1, 0, 849, 1, -85.0f, 0.0f},  {525, false, 5, 0, 849, 3, -85.0f, 0.0f},
        {525, false, 5, 2, 849, 4, -85.0f, 0.0f},  {525, false, 5, 4, 849, 5, -85.0f, 0.0f},
        {526, false, 5, 4, 849, 3, -85.0f, 0.0f},  {530, false, 9, 0, 817, 0, -70.0f, kAny},
        {531, false, 9, 0, 817, 0, -40.0f, kAny},
    };
    for (const auto& r : kRows) {
        SeedRandom(5);
        Pair p;
        Tovik& t = *p.a;
        t.spirit = 1000;
        SetLevel(t, r.slot, r.level);
        if (r.air) t.y = 200.0f;
        t.SetAction(r.action);
        const int16_t spiritBefore = t.spirit;
        std::vector<CharacterObject*> found;
        for (int i = 0; i < 200 && found.empty() && t.actionId == r.action; ++i) {
            Step(t);
            found = Objects(t, r.object, r.sequence);
        }
        ASSERT_EQ(found.size(), 1u) << r.action << " level " << r.level;
        EXPECT_FLOAT_EQ(found[0]->ParameterFloat(0), r.p0) << r.action;
        if (!std::isnan(r.p1)) {
            EXPECT_FLOAT_EQ(found[0]->ParameterFloat(1), r.p1) << r.action;
        }
        EXPECT_EQ(spiritBefore - t.spirit, 200) << r.action << " pays one orb";
    }
}

TEST(TovikSkills, RisingStarGuardsItsStartOnlyOnceTheCardIsPlayed) {
    toviktest::SampleWorld world;
    for (int level : {0, 1}) {
        Pair p;
        Tovik& t = *p.a;
        SetLevel(t, 1, level);
        t.SetAction(520);
        bool guarded = false, guardedAfter = false;
        for (int i = 0; i < 60 && t.actionId == 520; ++i) {
            t.Update();
            if (t.sequenceIndex == 0) guarded = guarded || t.strikeInvulnerability == 2;
            if (t.sequenceIndex >= 1) guardedAfter = guardedAfter || t.strikeInvulnerability > 0;
            t.ApplyMovement();
            t.SettleStatus();
            t.CountDownTimers();
            t.objectManager->Update();
        }
        EXPECT_EQ(guarded, level == 1);
        EXPECT_FALSE(guardedAfter) << "the guard ends as the star rises";
    }
}

TEST(TovikSkills, SpinKeepsItsFloorSpeedAndItsFlameLivesOnlyInTheSpin) {
    toviktest::SampleWorld world;
    for (int16_t action : {510, 511, 512, 513}) {
        SeedRandom(9);
        Pair p;
        Tovik& t = *p.a;
        t.spirit = 1000;
        if (action >= 512) t.y = 300.0f;
        t.SetAction(action);
        bool sawFlame = false;
        for (int i = 0; i < 400 && t.actionId == action; ++i) {
            Step(t);
            const bool spinning = t.actionId == action && t.sequenceIndex == 1;
            const bool flying =
                t.actionId == action && t.sequenceIndex >= 1 && t.sequenceIndex <= 3;
            if (flying) {
                EXPECT_GE(t.speedX, 2.0f) << action;
            }
            if (spinning) sawFlame = sawFlame || !Objects(t, 812).empty();
            if (!spinning) {
                EXPECT_TRUE(Objects(t, 812).empty()) << action << " tick " << i;
            }
            if (t.actionId == action && t.sequenceIndex == 4) {
                EXPECT_EQ(t.rotationZ, 0.0f);
            }
        }
        EXPECT_TRUE(sawFlame) << action;
    }
}

TEST(TovikSkills, ThrownFieldBurstsByLevelAndYieldsOnlyToALaterThrow) {
    toviktest::SampleWorld world;
    const int32_t star[3] = {FloatParameter(-70.0f), FloatParameter(30.0f), FloatParameter(0.0f)};
    // (level) -> field sequence and the tick its life runs out
    const struct {
        int level;
        int16_t field;
        int16_t life;
    } kRows[] = {{0, 1, 60}, {3, 6, 60}, {4, 6, 80}};
    for (const auto& r : kRows) {
        SeedRandom(4);
        Pair p;
        Tovik& t = *p.a;
        SetLevel(t, 9, r.level);
        ASSERT_NE(t.SpawnObject(817, 640.0f, 300.0f, 1, 1, star, 3), nullptr);
        for (int i = 0; i < 16 && !Objects(t, 817, 0).empty(); ++i) t.objectManager->Update();
        ASSERT_TRUE(Objects(t, 817, 0).empty()) << "the star bursts at its tick 15";
        ASSERT_EQ(Objects(t, 817, r.field).size(), 1u) << r.level;
        EXPECT_EQ(Objects(t, 817, 2).size(), 1u) << "one flash";
        const std::vector<CharacterObject*> sparks = Objects(t, 820, 5);
        ASSERT_EQ(sparks.size(), 6u);
        for (CharacterObject* s : sparks)
            EXPECT_EQ(s->layer, s->ParameterFloat(0) < 0.0f ? 1 : -1) << s->ParameterFloat(0);
        CharacterObject* field = Objects(t, 817, r.field)[0];
        while (field->workCounters[1] == 0 && field->actionTicks < 200) t.objectManager->Update();
        EXPECT_EQ(field->actionTicks, r.life + 2) << r.level;
    }
    // A throw's own field stays; the next throw replaces it.
    SeedRandom(4);
    Pair p;
    Tovik& t = *p.a;
    t.spirit = 1000;
    t.SetAction(530);
    for (int i = 0; i < 200 && t.actionId == 530; ++i) Step(t);
    std::vector<CharacterObject*> fields = Objects(t, 817, 1);
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_EQ(fields[0]->workCounters[1], 0) << "not stopped by the use that made it";
    t.SetAction(530);
    Step(t);
    EXPECT_EQ(fields[0]->workCounters[1], 1) << "a later throw replaces it";
}

}  // namespace

namespace {

using toviktest::Objects;
using toviktest::Pair;
using toviktest::Step;

CharacterObject* Put(Tovik& t, int16_t id, float x, float y, std::initializer_list<float> values) {
    int32_t raw[3] = {};
    int n = 0;
    for (float v : values) raw[n++] = FloatParameter(v);
    return t.SpawnObject(id, x, y, 1, 1, raw, n);
}

TEST(TovikSkills, ChargedFlaskTakesItsSpeedFromTheHeldCharge) {
    toviktest::SampleWorld world;
    // (action, button held) -> the flask's second value (charge / 40)
    const struct {
        int16_t action;
        bool held;
        float speed;
    } kRows[] = {{540, false, 0.0f}, {540, true, 1.5f}, {541, true, 3.0f}, {543, true, 3.0f}};
    for (const auto& r : kRows) {
        SeedRandom(2);
        Pair p;
        Tovik& t = *p.a;
        t.spirit = 1000;
        if (r.action >= 542) t.y = 300.0f;
        t.buttons[r.action == 540 || r.action == 542 ? 1 : 2] = r.held ? 5 : 0;
        t.SetAction(r.action);
        std::vector<CharacterObject*> flask;
        for (int i = 0; i < 300 && flask.empty() && t.actionId == r.action; ++i) {
            Step(t);
            flask = Objects(t, 820, 0);
        }
        ASSERT_EQ(flask.size(), 1u) << r.action;
        EXPECT_FLOAT_EQ(flask[0]->ParameterFloat(1), r.speed) << r.action << " held " << r.held;
        if (r.action >= 542) {
            EXPECT_EQ(Objects(t, 820, 11).size(), 1u) << "the circle under Tovik";
        }
    }
}

TEST(TovikSkills, GeyserRowGrowsWithTheLevel) {
    toviktest::SampleWorld world;
    // (slot-6 level) -> geysers raised and their launch speed
    const struct {
        int level;
        size_t geysers;
        float launch;
    } kRows[] = {{0, 3, 9.0f}, {2, 4, 11.0f}, {3, 4, 13.0f}, {4, 5, 18.0f}};
    for (const auto& r : kRows) {
        SeedRandom(6);
        Pair p;
        Tovik& t = *p.a;
        t.skillLevels[6] = t.bonusTable[6] = static_cast<int8_t>(r.level);
        ASSERT_NE(Put(t, 821, 640.0f, 0.0f, {0.0f, 0.0f, 0.0f}), nullptr);
        size_t most = 0;
        for (int i = 0; i < 300 && !t.objectManager->GetObjectList().empty(); ++i) {
            t.objectManager->Update();
            const std::vector<CharacterObject*> g = Objects(t, 821, 5);
            most = std::max(most, g.size());
            for (CharacterObject* o : g) EXPECT_FLOAT_EQ(o->ParameterFloat(1), r.launch);
        }
        EXPECT_EQ(most, r.geysers) << "level " << r.level;
        EXPECT_TRUE(t.objectManager->GetObjectList().empty());
    }
}

TEST(TovikSkills, BombSettlesSoftlyBouncesOutwardOnlyAndBlowsUpAtThreeSeconds) {
    toviktest::SampleWorld world;
    SeedRandom(8);
    Pair p;
    Tovik& t = *p.a;
    CharacterObject* soft = Put(t, 822, 640.0f, 1.0f, {0.0f, 0.0f, 0.0f});
    CharacterObject* outward = Put(t, 822, 1290.0f, 0.0f, {5.0f, 0.0f, 0.0f});
    CharacterObject* inward = Put(t, 822, 1290.0f, 0.0f, {-5.0f, 0.0f, 0.0f});
    for (int i = 0; i < 4; ++i) t.objectManager->Update();
    EXPECT_EQ(soft->speedY, 0.0f) << "a soft landing stops instead of bouncing";
    EXPECT_LT(outward->speedX, 0.0f) << "moving out past 1280 turns back";
    EXPECT_LT(inward->speedX, 0.0f) << "moving in keeps its way";
    EXPECT_GT(inward->speedX, -5.0f);
    // Ticks 0 to 180: it blows up on its 181st update.
    for (int i = 4; i < 181; ++i) t.objectManager->Update();
    EXPECT_TRUE(Objects(t, 822, 0).empty());
    EXPECT_EQ(Objects(t, 822, 1).size(), 3u) << "one blast per bomb";
    EXPECT_EQ(Objects(t, 822, 2).size(), 18u) << "six sparks per bomb";
}

TEST(TovikSkills, PillarChainRaisesPillarsByTheLevel) {
    toviktest::SampleWorld world;
    for (const auto& [level, pillars] : {std::pair{0, 0u}, std::pair{1, 2u}, std::pair{4, 4u}}) {
        SeedRandom(1);
        Pair p;
        Tovik& t = *p.a;
        t.skillLevels[2] = t.bonusTable[2] = static_cast<int8_t>(level);
        ASSERT_NE(Put(t, 820, 640.0f, 0.0f, {0.0f, 0.0f, 2.0f}), nullptr);
        size_t most = 0;
        int life = 0;
        for (; life < 40 && !Objects(t, 820, 2).empty(); ++life) {
            t.objectManager->Update();
            most = std::max(most, Objects(t, 820, 4).size());
        }
        EXPECT_EQ(most, pillars) << "level " << level;
        EXPECT_EQ(life, 11) << "the chain ends at its tick 10 (its 11th update)";
    }
}

}  // namespace
