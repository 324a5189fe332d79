// Skill steps the fighters share: the scattered knife throw and the pillar
// of light of spell card 219.
#include <gtest/gtest.h>

#include "battle/CharacterObject.h"
#include "tests/battle/ObjectWorld.h"

namespace {

using battletest::ObjectWorld;

TEST_F(ObjectWorld, ScatterThrowsElevenKnivesInOrderAndPaysOnce) {
    a->pool->recordOnly = true;
    a->x = 500.0f;
    a->y = 30.0f;
    a->facing = -1;
    a->spirit = 1000;
    a->SetAction(0);

    // Outside the counter's run or past the seventh frame: nothing, no draw.
    SeedRandom(77);
    const uint32_t untouched = RandomUInt32();
    for (int16_t start : {int16_t{0}, int16_t{12}}) {
        int16_t counter = start;
        SeedRandom(77);
        a->ThrowScatterKnife(counter, 807, 801);
        EXPECT_EQ(counter, start);
        EXPECT_EQ(RandomUInt32(), untouched) << start;
    }
    int16_t counter = 1;
    a->frameIndex = 7;
    a->ThrowScatterKnife(counter, 807, 801);
    EXPECT_EQ(counter, 1);
    EXPECT_TRUE(a->pool->spawned.empty());
    a->frameIndex = 0;

    SeedRandom(5);
    std::vector<uint32_t> draws;
    for (int i = 0; i < 33; ++i) draws.push_back(RandomUInt32());
    SeedRandom(5);
    for (int i = 0; i < 12; ++i) a->ThrowScatterKnife(counter, 807, 801);
    EXPECT_EQ(counter, 12);
    EXPECT_EQ(a->spirit, 800) << "paid on the first knife only";
    EXPECT_EQ(a->spiritDelay, 120);
    const auto& s = a->pool->spawned;
    ASSERT_EQ(s.size(), 22u);
    for (int k = 0; k < 11; ++k) {
        const uint32_t angle = draws[3 * k] % 35u, speed = draws[3 * k + 1] % 5u,
                       turn = draws[3 * k + 2] % 360u;
        const float px = 500.0f - 20.0f * static_cast<float>(k + 2);
        for (int n : {0, 1}) {
            const auto& o = s[2 * k + n];
            EXPECT_EQ(o.action, n == 0 ? 807 : 801) << k;
            EXPECT_EQ(o.x, px) << k;
            EXPECT_EQ(o.y, 30.0f) << k;
            EXPECT_EQ(o.facing, -1) << k;
            EXPECT_EQ(o.layer, 1) << k;
        }
        EXPECT_EQ(s[2 * k].parameters,
                  (std::vector<int32_t>{FloatParameter(-20.0f - static_cast<float>(angle)),
                                        FloatParameter(10.0f + static_cast<float>(speed)),
                                        FloatParameter(0.0f)}))
            << k;
        EXPECT_EQ(s[2 * k + 1].parameters,
                  (std::vector<int32_t>{FloatParameter(static_cast<float>(turn)),
                                        FloatParameter(0.0f), FloatParameter(1.0f)}))
            << k;
    }
    EXPECT_EQ(a->actionWork3, static_cast<int16_t>(draws[30] % 35u)) << "the last angle drawn";
}

// A fighter without the knife object throws only the sparks, with the draws
// the knives would have made; a fighter may keep the angle elsewhere and pay
// with another delay.
TEST_F(ObjectWorld, ScatterWithoutAKnifeStillDrawsForIt) {
    a->pool->recordOnly = true;
    a->x = 500.0f;
    a->y = 30.0f;
    a->facing = 1;
    a->spirit = 1000;
    a->SetAction(0);
    SeedRandom(5);
    std::vector<uint32_t> draws;
    for (int i = 0; i < 6; ++i) draws.push_back(RandomUInt32());
    SeedRandom(5);
    int16_t counter = 1;
    a->actionWork3 = 99;
    a->ThrowScatterKnife(counter, 0, 801, a->actionWork2, 60);
    a->ThrowScatterKnife(counter, 0, 801, a->actionWork2, 60);
    const auto& s = a->pool->spawned;
    ASSERT_EQ(s.size(), 2u);
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(s[k].action, 801) << k;
        EXPECT_EQ(s[k].x, 500.0f + 20.0f * static_cast<float>(k + 2)) << k;
        EXPECT_EQ(s[k].parameters[0], FloatParameter(static_cast<float>(draws[3 * k + 2] % 360u)))
            << k;
    }
    EXPECT_EQ(a->actionWork2, static_cast<int16_t>(draws[3] % 35u));
    EXPECT_EQ(a->actionWork3, 99);
    EXPECT_EQ(a->spirit, 800);
    EXPECT_EQ(a->spiritDelay, 60);
}

// The pillar's core brings its column and two rings; the column grows to
// its width and starts hitting, becomes the great column with a flash when
// the fighter's action reaches its firing sequence, and all of it fades
// once the fighter leaves the action.
TEST_F(ObjectWorld, SpellPillarFiresAtSequenceFourAndFadesWithTheSpell) {
    book.Add(619, 6);
    book.Add(869, 13);
    a->SetAction(619);
    CharacterObject* core = Spawn(869, 500.0f, 105.0f, {0.0f, 0.0f, 11.0f});
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(Count(869, 10), 1);
    EXPECT_EQ(Count(869, 9), 2);
    Tick(25);
    EXPECT_FLOAT_EQ(core->x, a->x + 100.0f);
    CharacterObject* column = nullptr;
    for (CharacterObject* o : Objects())
        if (o->actionId == 869 && o->sequenceIndex == 10) column = o;
    ASSERT_NE(column, nullptr);
    EXPECT_FLOAT_EQ(column->scaleY, 0.1f);
    EXPECT_EQ(column->remainingHits, 1);
    a->SelectSequence(4);
    Tick(1);
    EXPECT_EQ(core->sequenceIndex, 7);
    EXPECT_EQ(column->sequenceIndex, 5);
    EXPECT_FLOAT_EQ(column->scaleX, 4.0f);
    EXPECT_EQ(Count(869, 6), 1) << "the flash";
    a->SetAction(0);
    Tick(400);
    int left = 0;
    for (CharacterObject* o : Objects()) left += o->actionId == 869;
    EXPECT_EQ(left, 0);
}

}  // namespace
