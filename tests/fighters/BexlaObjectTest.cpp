// Bexla's objects: the rules their descriptions single out (bursts, hit
// counts by skill level, fragment counts, lifetimes, the attachment's single
// copy) and the invariants every object id keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "battle/CharacterObject.h"
#include "tests/fighters/BexlaWorld.h"

namespace {

using bexlatest::LiveObjectIds;
using bexlatest::LiveObjects;
using bexlatest::Pair;
using bexlatest::World;

CharacterObject* Spawn(Bexla& b, int16_t id, float p0, float p1, float p2, float p3 = 0.0f) {
    const int32_t values[4] = {FloatParameter(p0), FloatParameter(p1), FloatParameter(p2),
                               FloatParameter(p3)};
    return b.SpawnObject(id, 640.0f, 200.0f, 1, 1, values, 4);
}

// The objects' pass alone (the fighter stands still).
void ObjectPasses(Bexla& b, int n = 1) {
    for (int i = 0; i < n; ++i) b.objectManager->Update();
}

size_t Count(Bexla& b, int16_t id, int16_t sequence) {
    size_t n = 0;
    for (CharacterObject* o : b.objectManager->GetObjectList())
        if (o->alive && o->actionId == id && o->sequenceIndex == sequence) ++n;
    return n;
}

TEST(BexlaObjects, Shot800StopsOnContactAndLeavesOneMirroredBurst) {
    World world;
    Pair p;
    CharacterObject* shot = Spawn(*p.a, 800, 30.0f, 10.0f, 0.0f);
    ObjectPasses(*p.a, 3);
    EXPECT_GT(shot->x, 640.0f);
    shot->contactState = 1;
    ObjectPasses(*p.a);
    EXPECT_EQ(shot->sequenceIndex, 1);
    EXPECT_EQ(shot->speedX, 0.0f);
    EXPECT_EQ(shot->speedY, 0.0f);
    EXPECT_FALSE(static_cast<bool>(shot->trail));
    ASSERT_EQ(Count(*p.a, 800, 2), 1u);
    for (CharacterObject* o : p.a->objectManager->GetObjectList()) {
        if (o->sequenceIndex == 2) {
            EXPECT_EQ(o->ParameterFloat(0), -30.0f);
        }
    }
    ObjectPasses(*p.a, 2);
    EXPECT_EQ(Count(*p.a, 800, 2), 1u) << "one burst only";
}

TEST(BexlaObjects, Shot810ClashCountFollowsTheCardLevel) {
    for (int8_t level = 0; level <= 4; ++level) {
        World world;
        Pair p;
        p.a->skillLevels[0] = level;
        CharacterObject* shot = Spawn(*p.a, 810, 0.0f, 5.0f, 1.0f);
        int clashes = 0;
        while (shot->alive && shot->sequenceIndex == 1 && clashes < 50) {
            shot->contactState = 6;
            ObjectPasses(*p.a);
            ++clashes;
        }
        EXPECT_EQ(clashes, 2 * level + 3) << "level " << int{level};
        EXPECT_EQ(shot->sequenceIndex, 3);
    }
}

TEST(BexlaObjects, Spread812BurstsIntoSixOrEightFragments) {
    struct Case {
        int8_t level;
        size_t fragments;
        float step;
    };
    for (const Case c :
         {Case{0, 6, 60.0f}, Case{1, 6, 60.0f}, Case{2, 8, 45.0f}, Case{4, 8, 45.0f}}) {
        World world;
        Pair p;
        p.a->skillLevels[8] = c.level;
        Spawn(*p.a, 812, 10.0f, 3.0f, 1.0f);
        // The shot's slot goes back to the pool when it bursts, so it is
        // watched through the list.
        for (int i = 0; i < 100 && Count(*p.a, 812, 1) == 1; ++i) ObjectPasses(*p.a);
        EXPECT_EQ(Count(*p.a, 812, 1), 0u);
        std::vector<float> pushes;
        for (CharacterObject* o : p.a->objectManager->GetObjectList())
            if (o->actionId == 812 && o->sequenceIndex == 2) pushes.push_back(o->ParameterFloat(3));
        ASSERT_EQ(pushes.size(), c.fragments) << "level " << int{c.level};
        for (size_t k = 0; k < pushes.size(); ++k) EXPECT_EQ(pushes[k], 10.0f + k * c.step);
    }
}

TEST(BexlaObjects, Mine817LastsByLevelAndVanishesWhenANewOneIsLaid) {
    for (const auto& [level, life] : {std::pair<int8_t, int>{0, 180}, {4, 420}}) {
        World world;
        Pair p;
        p.b->x = 1200.0f;  // out of reach: no explosion
        p.a->skillLevels[9] = level;
        Spawn(*p.a, 817, 0.0f, 0.0f, 0.0f);
        int frames = 0;
        while (Count(*p.a, 817, 0) == 1 && frames < 1000) {
            ObjectPasses(*p.a);
            ++frames;
        }
        EXPECT_EQ(frames, life + 1) << "level " << int{level};
    }
    World world;
    Pair p;
    p.b->x = 1200.0f;
    Spawn(*p.a, 817, 0.0f, 0.0f, 0.0f);
    ObjectPasses(*p.a, 10);
    ASSERT_EQ(Count(*p.a, 817, 0), 1u);
    p.a->SetAction(530);
    ObjectPasses(*p.a);
    EXPECT_EQ(Count(*p.a, 817, 0), 0u);
}

TEST(BexlaObjects, Rune815TurnsHarmlessWhenANewRuneMoveStarts) {
    World world;
    Pair p;
    CharacterObject* rune = Spawn(*p.a, 815, 0.0f, 0.0f, 3.0f);
    EXPECT_EQ(rune->remainingHits, 2);
    ObjectPasses(*p.a, 5);
    EXPECT_EQ(rune->remainingHits, 2);
    p.a->SetAction(522);
    ObjectPasses(*p.a);
    EXPECT_EQ(rune->remainingHits, 0);
}

TEST(BexlaObjects, AttachmentIsNeverSpawnedTwice) {
    World world;
    Pair p;
    Bexla& a = *p.a;
    a.y = 100.0f;
    a.knockBackX = 5.0f;
    a.knockBackY = 10.0f;
    a.SetAction(89);
    a.SetAction(89);
    const std::vector<int16_t> ids = LiveObjectIds(a);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 951), 1);
    ObjectPasses(a);
    EXPECT_EQ(a.reactionObjectOut, 1) << "the living attachment keeps the flag set";
    a.SetAction(0);
    ObjectPasses(a);
    EXPECT_EQ(a.reactionObjectOut, 0) << "standing again ends it";
    EXPECT_EQ(LiveObjects(a), 0u);
}

// Every own object id, started in each sequence, ends within a bound
// without NaN, and the pool takes every object back.
TEST(BexlaObjects, EveryObjectEndsAndThePoolRefills) {
    const int16_t ids[] = {800, 801, 807, 808, 810, 811, 812, 815, 816, 817,
                           821, 822, 825, 827, 848, 951, 980, 998, 999};
    const bexlatest::SharedPatterns shared;
    for (int16_t id : ids) {
        for (int sequence = 0; sequence < bexlatest::kSequences; ++sequence) {
            World world;
            Pair p;
            Bexla& a = *p.a;
            a.skillLevels[1] = 2;
            Spawn(a, id, 20.0f, 6.0f, static_cast<float>(sequence), 30.0f);
            for (int i = 0; i < 2000 && LiveObjects(a) > 0; ++i) {
                a.objectManager->Update();
                for (CharacterObject* o : a.objectManager->GetObjectList())
                    ASSERT_FALSE(std::isnan(o->x) || std::isnan(o->y) || std::isnan(o->scaleX) ||
                                 std::isnan(o->rotationZ))
                        << id << " sequence " << sequence;
            }
            EXPECT_EQ(LiveObjects(a), 0u) << id << " sequence " << sequence;
            auto* pool = static_cast<CharacterObjectManager<Bexla, BexlaObject>*>(a.objectManager);
            EXPECT_LE(pool->PoolSlots(), 256u + 64u) << id << " sequence " << sequence;
        }
    }
}

}  // namespace
