// The earlier game's projectile base and its per-fighter pool: creation,
// parent and child links, the update's time-stop and hit-stop rules, release
// of ended objects and slot reuse; and the object routines every projectile
// class shares (clash counting, trails, the common object 980).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "earlier/battle/CharacterObject.h"
#include "engine/MathUtil.h"
#include "tests/earlier/ObjectWorld.h"

namespace dorna {
namespace {

using dornatest::WorldFighter;
using dornatest::WorldObject;

uint32_t SlotOf(const CharacterObject* o) { return o->handle & 0xFFFFu; }

class CharacterObjectTest : public ::testing::Test {
protected:
    CharacterObjectTest() {
        a.SetOpponent(&b);
        b.SetOpponent(&a);
        a.x = 480.0f;
        a.y = 20.0f;
        WorldObject::log = &log;
    }
    ~CharacterObjectTest() override {
        WorldObject::log = nullptr;
        WorldObject::onUpdate = nullptr;
    }
    ICharacterObjectManager& Pool(WorldFighter& f) { return *f.objectManager; }
    std::vector<CharacterObject*> Live(WorldFighter& f) {
        auto& list = f.Objects();
        return {list.begin(), list.end()};
    }
    WorldObject* Child(WorldObject* parent, int16_t action = 801) {
        return static_cast<WorldObject*>(parent->SpawnChildObject(action, 0, 0, 1, 1, nullptr, 0));
    }

    WorldFighter a{0};
    WorldFighter b{1};
    std::vector<std::string> log;
};

TEST_F(CharacterObjectTest, CreationSetsEverythingBeforeStartAction) {
    EXPECT_EQ(256u, a.PoolSlots());
    EXPECT_TRUE(Live(a).empty());

    const float values[3] = {1.5f, -2.0f, 90.0f};
    auto* o = static_cast<WorldObject*>(a.SpawnObject(801, 100.0f, 200.0f, -1, -2, values, 3));
    ASSERT_NE(nullptr, o);
    const WorldObject::Seen& s = o->seen;
    EXPECT_EQ(&a, s.owner);
    EXPECT_EQ(&a, s.objectOwner);
    EXPECT_EQ(&a, s.source);
    EXPECT_EQ(&b, s.opponent);
    EXPECT_EQ(100.0f, s.x);
    EXPECT_EQ(200.0f, s.y);
    EXPECT_EQ(-1, s.facing);
    EXPECT_EQ(-2, s.layer);
    EXPECT_EQ((std::vector<float>{1.5f, -2.0f, 90.0f}), s.parameters);
    EXPECT_EQ(nullptr, s.parent);
    EXPECT_EQ(a.sequenceMap, s.sequenceMap);
    EXPECT_EQ(a.textures, o->textures);
    EXPECT_EQ(801, o->actionId);
    EXPECT_EQ(1, o->alive);
    EXPECT_EQ(std::vector<CharacterObject*>{o}, Live(a));
    // The pool was filled at construction: no new slot.
    EXPECT_EQ(256u, a.PoolSlots());
}

TEST_F(CharacterObjectTest, ParametersByCountAndPointer) {
    const float values[2] = {7.0f, 8.0f};
    // A count of 0 (or less) gives no parameters whatever the pointer.
    auto* none = static_cast<WorldObject*>(a.SpawnObject(801, 0, 0, 1, 1, values, 0));
    EXPECT_FALSE(none->seen.hasParameters);
    auto* negative = static_cast<WorldObject*>(a.SpawnObject(801, 0, 0, 1, 1, values, -3));
    EXPECT_FALSE(negative->seen.hasParameters);
    EXPECT_EQ(0.0f, negative->Parameter(0));
    // A positive count without values gives zeros, and reads and writes past
    // the count find nothing.
    auto* zeros = static_cast<WorldObject*>(a.SpawnObject(801, 0, 0, 1, 1, nullptr, 2));
    EXPECT_EQ((std::vector<float>{0.0f, 0.0f}), zeros->seen.parameters);
    zeros->SetParameter(2, 5.0f);
    EXPECT_EQ(0.0f, zeros->Parameter(2));
    EXPECT_EQ(0.0f, zeros->Parameter(-1));
    // The values are copied: the caller's array may go.
    float temporary[1] = {3.0f};
    auto* copied = static_cast<WorldObject*>(a.SpawnObject(801, 0, 0, 1, 1, temporary, 1));
    temporary[0] = 4.0f;
    EXPECT_EQ(3.0f, copied->Parameter(0));
}

TEST_F(CharacterObjectTest, SpawningFromObjectsKeepsTheSourceAndLinksChildren) {
    WorldObject* parent = a.Spawn(800);
    const float v[1] = {1.0f};
    auto* first = static_cast<WorldObject*>(parent->SpawnChildObject(801, 1, 2, 1, 1, v, 1));
    auto* second = static_cast<WorldObject*>(parent->SpawnChildObject(801, 3, 4, 1, 1, v, 1));
    auto* loose = static_cast<WorldObject*>(parent->SpawnObject(801, 5, 6, -1, 2, v, 1));
    EXPECT_EQ(parent, first->seen.parent);
    EXPECT_EQ(nullptr, loose->seen.parent);
    EXPECT_EQ(nullptr, loose->parent);
    for (WorldObject* o : {first, second, loose}) {
        EXPECT_EQ(&a, o->seen.source);
        EXPECT_EQ(&b, o->seen.opponent);
        EXPECT_EQ(&a, o->Owner());
    }
    EXPECT_EQ((std::vector<CharacterObject*>{first, second}), parent->children);
    EXPECT_EQ((std::vector<CharacterObject*>{parent, first, second, loose}), Live(a));
    // A grandchild is its own parent's child only.
    WorldObject* grandchild = Child(first);
    EXPECT_EQ((std::vector<CharacterObject*>{grandchild}), first->children);
    EXPECT_EQ(2u, parent->children.size());
}

TEST_F(CharacterObjectTest, ReleasingAParentLeavesItsChildrenRunningParentless) {
    WorldObject* parent = a.Spawn(800);
    std::vector<WorldObject*> kids;
    for (int i = 0; i < 3; ++i) kids.push_back(Child(parent));
    parent->alive = 0;
    Pool(a).Update();
    EXPECT_EQ((std::vector<CharacterObject*>{kids[0], kids[1], kids[2]}), Live(a));
    for (WorldObject* k : kids) EXPECT_EQ(nullptr, k->parent);
    for (WorldObject* k : kids) EXPECT_EQ(1, k->updates);
    // Ending a child afterwards touches no parent (the old parent's slot
    // holds a new object by now).
    WorldObject* reuse = a.Spawn(800);
    EXPECT_EQ(parent, reuse);
    kids[1]->alive = 0;
    Pool(a).Update();
    EXPECT_TRUE(reuse->children.empty());
    EXPECT_EQ((std::vector<CharacterObject*>{kids[0], kids[2], reuse}), Live(a));
}

TEST_F(CharacterObjectTest, ReleasingAChildRemovesItFromItsParent) {
    WorldObject* parent = a.Spawn(800);
    WorldObject* first = Child(parent);
    WorldObject* second = Child(parent);
    WorldObject* third = Child(parent);
    second->alive = 0;
    Pool(a).Update();
    EXPECT_EQ((std::vector<CharacterObject*>{first, third}), parent->children);
    // Clear releases parents and children in one sweep without touching
    // freed links; the slots are built again on the next spawns.
    Pool(a).Clear();
    EXPECT_TRUE(Live(a).empty());
    WorldObject* fresh = a.Spawn(800);
    EXPECT_TRUE(fresh->children.empty());
    EXPECT_EQ(nullptr, fresh->parent);
    EXPECT_EQ(256u, a.PoolSlots());
}

TEST_F(CharacterObjectTest, UpdateFollowsTheTimeStopAndHitStopRules) {
    WorldObject* plain = a.Spawn(800);
    WorldObject* exempt = a.Spawn(801);
    exempt->timeStopExemption = 1;
    WorldObject* stunned = a.Spawn(802);
    stunned->hitStop = 2;
    stunned->CreateTrail(800, 4.0f, 8, 2, 0);

    // The opponent's time stop holds the whole pool, release included.
    b.timeStop = 5;
    plain->alive = 0;
    Pool(a).Update();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(3u, Live(a).size());
    b.timeStop = 0;
    plain->alive = 1;

    // The source's own time stop holds all but the exempt; a held object
    // that ended is still released.
    a.timeStop = 5;
    plain->alive = 0;
    Pool(a).Update();
    EXPECT_EQ(std::vector<std::string>{"update 801"}, log);
    EXPECT_EQ(2, stunned->hitStop);
    EXPECT_EQ((std::vector<CharacterObject*>{exempt, stunned}), Live(a));
    a.timeStop = 0;
    log.clear();

    // Hit-stop counts down in place of updates, the trail's included.
    ASSERT_NE(nullptr, stunned->trail);
    Pool(a).Update();
    Pool(a).Update();
    EXPECT_EQ(0, stunned->hitStop);
    EXPECT_EQ(0, stunned->updates);
    EXPECT_EQ(1u, stunned->trail->positions.size());  // the point set-up seeded
    Pool(a).Update();
    EXPECT_EQ(1, stunned->updates);
    EXPECT_EQ(2u, stunned->trail->positions.size());
    EXPECT_EQ(4, exempt->updates);
}

TEST_F(CharacterObjectTest,
       ObjectsEndingInTheirUpdateAreReleasedAtOnceAndSpawnsRunInTheSameUpdate) {
    WorldObject* first = a.Spawn(800);
    WorldObject* second = a.Spawn(801);
    WorldObject* spawned = nullptr;
    WorldObject::onUpdate = [&](WorldObject& o) {
        if (o.actionId == 800) {
            --o.alive;
            spawned = a.Spawn(802);  // behind the others
        }
    };
    Pool(a).Update();
    EXPECT_EQ((std::vector<std::string>{"update 800", "update 801", "update 802"}), log);
    ASSERT_NE(nullptr, spawned);
    // The new object took a fresh slot: the ended one was still live when
    // it spawned.
    EXPECT_NE(first, spawned);
    EXPECT_EQ((std::vector<CharacterObject*>{second, spawned}), Live(a));
}

TEST_F(CharacterObjectTest, PoolGrowsPastTheFirst256AndHandlesChangeOnReuse) {
    std::vector<WorldObject*> objects;
    for (int i = 0; i < 257; ++i) objects.push_back(a.Spawn(800));
    EXPECT_EQ(256u, SlotOf(objects.back()));
    EXPECT_EQ(257u, a.PoolSlots());
    for (size_t i = 0; i < objects.size(); ++i)
        for (size_t j = i + 1; j < objects.size(); ++j) ASSERT_NE(objects[i], objects[j]);

    // A released slot is built again for the next object, with a new handle.
    WorldObject* old = objects[10];
    const ManagedHandle oldHandle = old->handle;
    old->contactState = 1;
    old->alive = 0;
    Pool(a).Update();
    EXPECT_EQ(256u, Live(a).size());
    WorldObject* again = a.Spawn(801);
    EXPECT_EQ(old, again);
    EXPECT_EQ(SlotOf(again), oldHandle & 0xFFFFu);
    EXPECT_NE(oldHandle, again->handle);
    EXPECT_EQ(1, again->alive);
    EXPECT_EQ(0, again->contactState);
    EXPECT_EQ(801, again->actionId);
    EXPECT_EQ(again, Live(a).back());
}

TEST_F(CharacterObjectTest, ReplaceTargetMovesOnlyObjectsAimedAtTheOldOpponent) {
    WorldFighter c{1};
    WorldObject* aimedAtB = a.Spawn(800);
    WorldObject* aimedAtC = a.Spawn(800);
    aimedAtC->opponent = &c;
    // A new opponent reaches the objects through the fighter.
    a.SetOpponent(&c);
    EXPECT_EQ(&c, aimedAtB->opponent);
    EXPECT_EQ(&c, aimedAtC->opponent);
    aimedAtB->opponent = &b;
    Pool(a).ReplaceTarget(&c, &a);
    EXPECT_EQ(&b, aimedAtB->opponent);
    EXPECT_EQ(&a, aimedAtC->opponent);
}

TEST_F(CharacterObjectTest, DrawTakesOneLayerAndStatusAndShadowsEveryObject) {
    a.Spawn(800, {}, -2);
    a.Spawn(801, {}, 1);
    a.Spawn(802, {}, 1);
    Pool(a).Draw(2);
    EXPECT_TRUE(log.empty());
    Pool(a).Draw(1);
    EXPECT_EQ((std::vector<std::string>{"draw 801", "draw 802"}), log);
    log.clear();
    Pool(a).Draw(-2);
    Pool(a).DrawShadows();
    Pool(a).UpdateStatus();
    EXPECT_EQ((std::vector<std::string>{"draw 800", "shadow 800", "shadow 801", "shadow 802",
                                        "status 800", "status 801", "status 802"}),
              log);
}

TEST_F(CharacterObjectTest, ClashesCountUpToTheLimitAndRearmOtherwise) {
    WorldObject* o = a.Spawn(800);
    struct Case {
        int32_t contact;
        int32_t limit;
        int16_t countBefore;
        bool ends;
        int16_t countAfter;
        int8_t hitsAfter;  // from 1
        int32_t contactAfter;
    };
    const Case cases[] = {
        {1, 1, 0, false, 0, 1, 1},  // a hit is no clash
        {5, 1, 0, false, 0, 1, 5},  // nor is the losing side of a tier clash
        {6, 1, 0, false, 0, 1, 6},
        {4, 3, 0, false, 1, 2, 0},  // re-armed
        {8, 3, 1, false, 2, 2, 0},
        {8, 3, 2, true, 3, 1, 8},      // the limit reached: the caller ends it
        {4, 0, 40, false, 41, 2, 0},   // no limit: always re-armed
        {4, -1, 40, false, 41, 2, 0},  // nor a negative one
    };
    for (const Case& c : cases) {
        o->contactState = c.contact;
        o->clashCount = c.countBefore;
        o->remainingHits = 1;
        EXPECT_EQ(c.ends, o->CountClashAndRearm(c.limit)) << c.contact << " " << c.countBefore;
        EXPECT_EQ(c.countAfter, o->clashCount);
        EXPECT_EQ(c.hitsAfter, o->remainingHits);
        EXPECT_EQ(c.contactAfter, o->contactState);
    }
}

TEST_F(CharacterObjectTest, GrazeRearmCountsOnlyGrazes) {
    struct Case {
        int32_t contact, limit;
        int16_t countBefore;
        bool ends;
        int16_t countAfter;
        int8_t hitsAfter;
        int32_t contactAfter;
    };
    const Case cases[] = {
        {6, 0, 9, false, 10, 2, 0},                            // no limit: always armed again
        {6, 3, 1, false, 2, 2, 0},  {6, 3, 2, true, 3, 1, 6},  // at the limit the graze stays
        {2, 3, 0, false, 0, 1, 2},                             // a guard is not a graze
        {0, 1, 0, false, 0, 1, 0},
    };
    for (const Case& c : cases) {
        WorldObject* o = a.Spawn(800);
        o->contactState = c.contact;
        o->workCounter6 = c.countBefore;
        o->remainingHits = 1;
        EXPECT_EQ(c.ends, o->CountGrazeAndRearm(c.limit)) << c.contact << " " << c.countBefore;
        EXPECT_EQ(c.countAfter, o->workCounter6);
        EXPECT_EQ(c.hitsAfter, o->remainingHits);
        EXPECT_EQ(c.contactAfter, o->contactState);
    }
}

TEST_F(CharacterObjectTest, OwnerHitBreakByModeAndHomingTurn) {
    struct Case {
        int16_t ownerAction;
        int32_t mode;
        bool breaks;
    };
    for (const Case& c : {Case{50, 0, true}, Case{50, 1, false}, Case{71, 1, true},
                          Case{149, 0, true}, Case{150, 0, false}, Case{60, 2, false}}) {
        a.actionId = c.ownerAction;
        WorldObject* o = a.Spawn(800);
        EXPECT_EQ(c.breaks, o->BreakOnOwnerHit(c.mode, 1, 1)) << c.ownerAction << " " << c.mode;
    }
    // The opponent straight ahead at the same height: the angle turns to 0
    // (or -100 above its feet), whole when within the turn, else by it.
    b.x = a.x + 300.0f;
    b.y = a.y - 100.0f;
    const float values[3] = {30.0f, 0.0f, 0.0f};
    auto* o = static_cast<WorldObject*>(a.SpawnObject(800, a.x, a.y, 1, 1, values, 3));
    o->HomeOnOpponent(0.0f, 10.0f, 100.0f);
    EXPECT_FLOAT_EQ(20.0f, o->Parameter(0));
    o->HomeOnOpponent(0.0f, 360.0f, 100.0f);
    EXPECT_FLOAT_EQ(0.0f, o->Parameter(0));
}

// Riding on the owner: its facing taken, the offset and the object's own
// speeds ahead of it, for either facing.
TEST_F(CharacterObjectTest, FollowingTheOwnerTakesItsFacingAndAddsTheSpeedsToTheOffset) {
    WorldObject* o = a.Spawn(800);
    o->facing = 1;
    o->speedX = 3.0f;
    o->speedY = -2.0f;
    for (int8_t f : {int8_t{1}, int8_t{-1}}) {
        a.facing = f;
        o->FollowOwner(10.0f, 5.0f);
        EXPECT_EQ(f, o->facing);
        EXPECT_FLOAT_EQ(a.x + 13.0f * f, o->x) << int{f};
        EXPECT_FLOAT_EQ(a.y + 3.0f, o->y) << int{f};
    }
    // The speeds are an offset, not a motion: the place does not drift.
    o->FollowOwner(10.0f, 5.0f);
    EXPECT_FLOAT_EQ(a.x - 13.0f, o->x);
}

TEST_F(CharacterObjectTest, StartActionFindsTheWorkFieldsCleared) {
    WorldObject* o = a.Spawn(800);
    o->speedX = o->speedY = 3.0f;
    o->workCounters[4] = 9;
    o->workValues[2] = 1.0f;
    o->workCounter6 = 2;
    o->clashCount = 5;
    o->remainingHits = 4;
    o->SetAction(801);
    EXPECT_EQ(0.0f, o->speedX);
    EXPECT_EQ(0.0f, o->speedY);
    EXPECT_EQ(0, o->workCounters[4]);
    EXPECT_EQ(0.0f, o->workValues[2]);
    EXPECT_EQ(0, o->workCounter6);
    EXPECT_EQ(0, o->clashCount);
    EXPECT_EQ(0, o->remainingHits);
}

TEST_F(CharacterObjectTest, TrailsReplaceTheOldOneAndSurviveAMissingAction) {
    WorldObject* o = a.Spawn(800);
    o->CreateTrail(800, 6.0f, 10, 3, 1);
    ASSERT_NE(nullptr, o->trail);
    EXPECT_EQ(o, o->trail->owner);
    EXPECT_EQ(6.0f, o->trail->halfWidth);
    EXPECT_EQ(10, o->trail->maxPoints);
    EXPECT_EQ(3, o->trail->samples);
    EXPECT_EQ(1u, o->trail->blendMode);
    // An action the pattern lacks still leaves a trail the object may use.
    o->CreateTrail(999, 2.0f, 4, 2, 0);
    ASSERT_NE(nullptr, o->trail);
    EXPECT_EQ(2.0f, o->trail->halfWidth);
}

TEST_F(CharacterObjectTest, AnEndedObjectsTrailIsReusedAsANewOne) {
    WorldObject* first = a.Spawn(800);
    first->CreateTrail(800, 6.0f, 10, 3, 1);
    for (int i = 0; i < 12; ++i) {
        first->x += 7.0f;
        Pool(a).Update();
    }
    const RibbonTrail* used = first->trail.get();
    ASSERT_GT(used->positions.size(), 5u);
    first->alive = 0;
    Pool(a).Update();
    EXPECT_EQ(1u, a.trailStock.Spare());

    // Taken again with nothing of the old path, width or vertex count left.
    WorldObject* second = a.Spawn(800);
    second->x = 50.0f;
    second->CreateTrail(999, 2.0f, 4, 2, 0);
    ASSERT_EQ(used, second->trail.get());
    EXPECT_EQ(0u, a.trailStock.Spare());
    EXPECT_EQ(second, used->owner);
    EXPECT_EQ(2.0f, used->halfWidth);
    ASSERT_EQ(1u, used->positions.size());
    EXPECT_EQ(50.0f, used->positions[0].x);
    EXPECT_EQ(2u, used->strip.size());
    EXPECT_EQ(2u * 4u * 2u + 2u, used->VertexCapacity());

    // Dropping a trail gives it back too; the other fighter keeps its own.
    second->trail.reset();
    EXPECT_EQ(1u, a.trailStock.Spare());
    EXPECT_EQ(0u, b.trailStock.Spare());
}

// ---- The common object 980 --------------------------------------------------

TEST_F(CharacterObjectTest, EmitterDrawsPhaseAndRateAndSpawnsOnEvenTimesUntilItsDuration) {
    SeedRandom(1234);
    const float phase = static_cast<float>(RandomInt(360));
    const float rate = static_cast<float>(RandomInt(10)) * 0.01f + 2.0f;
    SeedRandom(1234);

    WorldObject* emitter = a.Spawn(kObjectTrailEmitter, {0.0f, 7.0f, 0.0f}, 2);
    EXPECT_EQ(0, emitter->sequenceIndex);
    EXPECT_EQ(phase, emitter->workValues[0]);
    EXPECT_EQ(rate, emitter->workValues[1]);
    emitter->x = a.x + 30.5f;  // moved after creation: the particles start where it is

    std::vector<float> angles;
    std::vector<int32_t> spawnTimes;
    int updates = 0;
    while (emitter->alive != 0) {
        const int32_t t = emitter->actionTicks;
        const size_t before = Live(a).size();
        emitter->Update();
        ++updates;
        if (Live(a).size() > before) {
            spawnTimes.push_back(t);
            auto* particle = static_cast<WorldObject*>(Live(a).back());
            angles.push_back(particle->seen.parameters.at(0));
            EXPECT_EQ(1, particle->sequenceIndex);
            EXPECT_EQ(2, particle->layer);
            EXPECT_EQ(emitter->x, particle->x);
            EXPECT_EQ(nullptr, particle->parent);
        }
        ASSERT_LT(updates, 20);
    }
    EXPECT_EQ((std::vector<int32_t>{0, 2, 4, 6}), spawnTimes);
    EXPECT_EQ(8, updates);  // the update at time 7 ends it
    for (size_t i = 0; i < angles.size(); ++i)
        EXPECT_EQ(static_cast<float>(spawnTimes[i]) * rate + phase, angles[i]);
}

TEST_F(CharacterObjectTest, EmitterTakesItsOffsetFromTheOwner) {
    a.x = 400.0f;
    a.y = 10.0f;
    const float p[3] = {0.0f, 10.0f, 0.0f};
    auto* e =
        static_cast<WorldObject*>(a.SpawnObject(kObjectTrailEmitter, 430.7f, -5.5f, 1, 1, p, 3));
    EXPECT_EQ(30, e->workCounters[0]);
    EXPECT_EQ(-15, e->workCounters[1]);
}

TEST_F(CharacterObjectTest, ParticleFadesInOverFiftyOneUpdatesAndOutUntilTheHundredSixteenth) {
    SeedRandom(99);
    WorldObject* p = a.Spawn(kObjectTrailEmitter, {0.0f, 2.0f, 1.0f});
    ASSERT_EQ(1, p->sequenceIndex);
    EXPECT_EQ(0, p->Alpha());
    EXPECT_EQ(1.0f, p->speedY);
    EXPECT_EQ(2.0f, p->speedX);  // angle 0 at speed 2
    EXPECT_GE(p->scaleX, 0.2f);
    EXPECT_LE(p->scaleX, 0.2401f);
    EXPECT_EQ(p->scaleX, p->scaleY);

    std::vector<int> alphas;
    int updates = 0;
    while (p->alive != 0 && updates < 200) {
        p->Update();
        ++updates;
        alphas.push_back(p->Alpha());
    }
    EXPECT_EQ(116, updates);
    EXPECT_EQ(5, alphas[0]);
    EXPECT_EQ(250, alphas[49]);
    EXPECT_EQ(255, alphas[50]);
    EXPECT_EQ(255, alphas[51]);  // the fade-out flag set
    EXPECT_EQ(1, p->workCounters[0]);
    EXPECT_EQ(251, alphas[52]);
    EXPECT_EQ(3, alphas[114]);
    // Rising but never faster than 2; the angle parameter turns by 3 a step.
    EXPECT_LE(p->speedY, 2.0f);
    EXPECT_EQ(115.0f * 3.0f, p->Parameter(0));
}

// Round the links the particle is an emitter, making its like in the walk
// that made it, without end: it ends where it would spawn.
TEST_F(CharacterObjectTest, AParticleWithoutItsSequenceEndsInsteadOfEmittingItsLike) {
    // A pattern whose object 980 has only the emitter's sequence.
    a.AddAction({kObjectTrailEmitter, 1, 1, 1000, dornatest::kAllLoop});
    a.Spawn(kObjectTrailEmitter, {0.0f, 10.0f, 0.0f});
    testing::internal::CaptureStderr();
    Pool(a).Update();  // returns: the particle ended in the walk that made it
    EXPECT_EQ(1u, Live(a).size());
    Pool(a).Update();
    Pool(a).Update();
    EXPECT_EQ(1u, Live(a).size());
    EXPECT_EQ(std::count(log.begin(), log.end(), "update 980"), 5);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "pattern: object 980 lacks sequence 1 (it has 1); it ends where it would spawn\n");
}

}  // namespace
}  // namespace dorna
