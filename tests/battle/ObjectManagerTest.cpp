#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/battle/ObjectManager.h"
#include "tests/battle/TestOwner.h"

namespace {

// ---- The generic pool -----------------------------------------------------------

struct Item;
struct ItemBase {
    virtual ~ItemBase() = default;
};

// Records constructions, destructions and calls in one shared log.
struct Item : ItemBase, CObjectBase {
    static std::vector<std::string>* log;
    static std::function<void(Item&)> onStep;
    Item() { ++constructed; }
    ~Item() override { ++destroyed; }
    void Step() {
        if (log) log->push_back("step " + std::to_string(id));
        if (onStep) onStep(*this);
    }
    int id = 0;
    Item* victim = nullptr;  // brought to alive 0 by Step when set
    static inline int constructed = 0;
    static inline int destroyed = 0;
};
std::vector<std::string>* Item::log = nullptr;
std::function<void(Item&)> Item::onStep;

using Pool = TObjectManagerBase<Item, ItemBase>;

uint32_t SlotOf(const Item* item) { return item->handle & 0xFFFFu; }

class PoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        Item::log = &log;
        Item::onStep = nullptr;
        Item::constructed = Item::destroyed = 0;
    }
    void TearDown() override {
        Item::log = nullptr;
        Item::onStep = nullptr;
    }
    Item* Make(int id) {
        Item* item = pool.AllocateObject();
        item->id = id;
        return item;
    }
    std::vector<int> LiveIds() {
        std::vector<int> ids;
        for (ItemBase* b : pool.Objects()) ids.push_back(static_cast<Item*>(b)->id);
        return ids;
    }
    std::vector<std::string> log;
    Pool pool;
};

TEST_F(PoolTest, PreallocatedSlotsComeBackLastFirstInTheSameStorage) {
    pool.Preallocate(3);
    EXPECT_TRUE(pool.Objects().empty());
    EXPECT_EQ(3u, pool.PoolSlots());
    EXPECT_EQ(3, Item::constructed);
    EXPECT_EQ(3, Item::destroyed);

    Item* a = Make(1);
    Item* b = Make(2);
    Item* c = Make(3);
    EXPECT_EQ(2u, SlotOf(a));
    EXPECT_EQ(1u, SlotOf(b));
    EXPECT_EQ(0u, SlotOf(c));
    EXPECT_EQ(3u, pool.PoolSlots());
    EXPECT_EQ(1, a->alive);
    EXPECT_NE(0u, a->handle);

    // The object released last is handed out first, in its old storage.
    b->alive = 0;
    a->alive = 0;
    pool.CallEachAndSweep(&Item::Step);
    EXPECT_EQ(std::vector<int>{3}, LiveIds());
    Item* d = Make(4);
    EXPECT_EQ(b, d);  // released after a in list order
    Item* e = Make(5);
    EXPECT_EQ(a, e);
    EXPECT_EQ(3u, pool.PoolSlots());
}

TEST_F(PoolTest, PreallocatingKeepsLiveObjects) {
    Item* live = Make(7);
    pool.Preallocate(3);
    EXPECT_EQ(std::vector<int>{7}, LiveIds());
    EXPECT_EQ(1, live->alive);
    EXPECT_EQ(3u, pool.PoolSlots());
    EXPECT_EQ(2, Item::destroyed);  // only the two made for the pool
}

TEST_F(PoolTest, PastThePreallocationThePoolGrowsAndKeepsTheSlots) {
    pool.Preallocate(4);
    for (int i = 0; i < 5; ++i) Make(i);
    EXPECT_EQ(5u, pool.PoolSlots());
    EXPECT_EQ(5u, pool.Objects().size());
    pool.Clear();
    EXPECT_TRUE(pool.Objects().empty());
    EXPECT_EQ(5u, pool.PoolSlots());
    for (int i = 0; i < 5; ++i) Make(i);
    EXPECT_EQ(5u, pool.PoolSlots());
}

TEST_F(PoolTest, SpawnsDuringAWalkAreCalledInThatWalkAfterOlderObjects) {
    Make(1);
    Make(2);
    Make(3);
    Item::onStep = [this](Item& item) {
        if (item.id == 1) Make(10);   // spawned by the first object
        if (item.id == 10) Make(11);  // and a grandchild
    };
    pool.CallEachAndSweep(&Item::Step);
    EXPECT_EQ((std::vector<std::string>{"step 1", "step 2", "step 3", "step 10", "step 11"}), log);
    EXPECT_EQ((std::vector<int>{1, 2, 3, 10, 11}), LiveIds());
}

TEST_F(PoolTest, ObjectsEndedByOthersGetOneMoreCallBeforeRelease) {
    Item* a = Make(1);
    Item* b = Make(2);
    Item* c = Make(3);
    // b ends c, which stands behind it; c ends a, which stands before it.
    b->victim = c;
    c->victim = a;
    Item::onStep = [](Item& item) {
        if (item.victim) {
            item.victim->alive = 0;
            item.victim = nullptr;
        }
    };
    pool.CallEachAndSweep(&Item::Step);
    EXPECT_EQ((std::vector<std::string>{"step 1", "step 2", "step 3"}), log);
    // c is gone in this walk; a waits for the next walk, where it is called
    // once more before its release.
    EXPECT_EQ((std::vector<int>{1, 2}), LiveIds());
    log.clear();
    pool.CallEachAndSweep(&Item::Step);
    EXPECT_EQ((std::vector<std::string>{"step 1", "step 2"}), log);
    EXPECT_EQ(std::vector<int>{2}, LiveIds());
    (void)b;
}

TEST_F(PoolTest, ClearRunsOnlyDestructorsAndForEachRemovesNothing) {
    Make(1)->alive = 0;
    Make(2);
    pool.ForEachObject(&Item::Step);
    EXPECT_EQ(2u, pool.Objects().size());
    log.clear();
    const int destroyedBefore = Item::destroyed;
    pool.Clear();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(destroyedBefore + 2, Item::destroyed);
}

// ---- A fighter's pool ---------------------------------------------------------

using testowner::Fighter;
using testowner::Manager;
using testowner::Object;
using testowner::ObjectBase;

class FighterPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        me.name = "me";
        foe.name = "foe";
        me.target = &foe;
        foe.target = &me;
        me.textures = &textures;
        me.sequenceMap = &map;
        Object::hooks = &hooks;
        manager = std::make_unique<Manager>(&me);
    }
    void TearDown() override {
        manager.reset();
        Object::hooks = nullptr;
    }
    Object* Create(int16_t action, int8_t layer = 1, Fighter* comboOwner = nullptr,
                   ObjectBase* parent = nullptr, const int32_t* params = nullptr,
                   int32_t count = 0) {
        return static_cast<Object*>(manager->CreateObject(
            parent, comboOwner ? comboOwner : &me, action, 10.0f, 20.0f, -1, layer, params, count));
    }
    Fighter me, foe, third;
    TextureList textures{7, 8};
    SequenceMap map;
    Object::Hooks hooks;
    std::unique_ptr<Manager> manager;
};

TEST_F(FighterPoolTest, CreateSetsEverythingBeforeStartActionAndPreallocates256) {
    EXPECT_EQ(256u, manager->PoolSlots());
    Object* parent = Create(900);
    bool checked = false;
    hooks.onStart = [&](Object& o) {
        checked = true;
        EXPECT_EQ(&me, o.fighter);
        EXPECT_EQ(&me, o.objectOwner);
        EXPECT_EQ(&me, o.owner);
        EXPECT_EQ(&textures, o.textures);
        EXPECT_EQ(&map, o.sequenceMap);
        EXPECT_EQ(parent, o.parent);
        EXPECT_EQ(&foe, o.comboOwner);
        EXPECT_EQ(&me, o.target);  // the combo owner's opponent
        EXPECT_EQ(10.0f, o.x);
        EXPECT_EQ(20.0f, o.y);
        EXPECT_EQ(-1, o.facing);
        EXPECT_EQ(2, o.layer);
        EXPECT_EQ(901, o.actionId);
        ASSERT_NE(nullptr, o.parameters);
        EXPECT_EQ(5, o.parameters[0]);
        EXPECT_EQ(6, o.parameters[1]);
    };
    const int32_t params[] = {5, 6};
    Object* child = Create(901, 2, &foe, parent, params, 2);
    EXPECT_TRUE(checked);
    EXPECT_EQ(std::vector<ObjectBase*>{child}, parent->children);
    // The most recently released preallocated slot is 255.
    EXPECT_EQ(255u, parent->handle & 0xFFFFu);
    EXPECT_EQ(254u, child->handle & 0xFFFFu);
    EXPECT_EQ(2u, manager->GetObjectList().size());
}

TEST_F(FighterPoolTest, ParametersWithoutValuesAreZeroAndACountOfZeroGivesNone) {
    // Fill a slot's storage with values, release it, and reuse it.
    hooks.onStart = nullptr;
    const int32_t params[] = {-1, -1, -1};
    Create(900, 1, nullptr, nullptr, params, 3);
    manager->Clear();
    Object* o = Create(900, 1, nullptr, nullptr, nullptr, 3);
    ASSERT_NE(nullptr, o->parameters);
    EXPECT_EQ(0, o->parameters[0]);
    EXPECT_EQ(0, o->parameters[2]);
    EXPECT_EQ(nullptr, Create(900, 1, nullptr, nullptr, params, 0)->parameters);
    EXPECT_EQ(nullptr, Create(900, 1, nullptr, nullptr, params, -4)->parameters);
}

TEST_F(FighterPoolTest, TimeStopsFreezeObjectsByWhoStoppedTime) {
    Object* plain = Create(900);
    Object* exempt = Create(901);
    exempt->timeStopExemption = 1;
    Object* reflected = Create(902, 1, &foe);  // counts for the opponent now
    plain->hitStop = 2;

    // The opponent's time stop: nothing moves, counts down or is swept.
    foe.timeStop = 5;
    exempt->alive = 0;
    manager->Update();
    EXPECT_EQ(0, plain->updates + exempt->updates + reflected->updates);
    EXPECT_EQ(2, plain->hitStop);
    EXPECT_EQ(3u, manager->GetObjectList().size());
    exempt->alive = 1;

    // Its own time stop: exempt objects and those of another combo owner move.
    foe.timeStop = 0;
    me.timeStop = 5;
    manager->Update();
    EXPECT_EQ(0, plain->updates);
    EXPECT_EQ(2, plain->hitStop);
    EXPECT_EQ(1, exempt->updates);
    EXPECT_EQ(1, reflected->updates);
}

TEST_F(FighterPoolTest, HitStopSkipsUpdateAndTrail) {
    Object* o = Create(900);
    o->trail = std::make_unique<testowner::Trail>();
    o->hitStop = 3;
    for (int i = 0; i < 3; ++i) manager->Update();
    EXPECT_EQ(0, o->updates);
    EXPECT_EQ(0, o->trail->updates);
    EXPECT_EQ(0, o->hitStop);
    manager->Update();
    EXPECT_EQ(1, o->updates);
    EXPECT_EQ(1, o->trail->updates);
}

TEST_F(FighterPoolTest, LayerZeroIsUpdatedButNeverDrawnAndTrailsGoUnderObjects) {
    Object* hidden = Create(900, 0);
    Object* front = Create(901, 1);
    front->trail = std::make_unique<testowner::Trail>();
    front->trail->log = &hooks.log;
    manager->Update();
    EXPECT_EQ(1, hidden->updates);
    hooks.log.clear();
    for (int8_t layer : {-2, -1, 1, 2, 3}) manager->Draw(layer);
    EXPECT_EQ((std::vector<std::string>{"trail", "draw 901"}), hooks.log);
}

TEST_F(FighterPoolTest, ClearReusesTheSlotOfTheLastObjectFirst) {
    Create(900);
    Create(901);
    Object* last = Create(902);
    const uint32_t lastSlot = last->handle & 0xFFFFu;
    manager->Clear();
    EXPECT_TRUE(manager->GetObjectList().empty());
    EXPECT_EQ(lastSlot, Create(903)->handle & 0xFFFFu);
}

TEST_F(FighterPoolTest, ReplaceTargetTouchesOnlyObjectsAimedAtTheOldTarget) {
    Object* atFoe = Create(900);
    Object* atThird = Create(901);
    atThird->target = &third;
    Fighter replacement;
    manager->ReplaceTarget(&foe, &replacement);
    EXPECT_EQ(&replacement, atFoe->target);
    EXPECT_EQ(&third, atThird->target);
}

TEST_F(FighterPoolTest, ChildSpawnedInUpdateRunsInTheSameFrame) {
    Create(900);
    Create(901);
    hooks.onUpdate = [this](Object& o) {
        if (o.actionId == 900 && o.updates == 1) Create(950, 1, nullptr, &o);
    };
    manager->Update();
    EXPECT_EQ((std::vector<std::string>{"update 900", "update 901", "update 950"}), hooks.log);
}

// The rules of an object whose action lacks a sequence spawn nothing while
// they run (its start, its update), through it or through its fighter: the
// object ends there instead. Other objects and the fighter spawn as ever.
TEST_F(FighterPoolTest, TheRulesOfAnObjectThatLacksASequenceSpawnNothingAndEndIt) {
    std::vector<Object*> made;
    hooks.onStart = [&](Object& o) {
        if (o.actionId == 960) o.lacksSequence = 1;  // as its sequence selection sets it
        if (o.actionId >= 960) made.push_back(Create(950));
    };
    Object* lacking = Create(960);
    EXPECT_EQ(made, std::vector<Object*>{nullptr});
    EXPECT_EQ(lacking->alive, 0);
    Create(961);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_NE(made[1], nullptr);

    manager->Clear();
    made.clear();
    hooks.log.clear();
    Create(900)->lacksSequence = 1;
    Create(901);
    hooks.onUpdate = [&](Object& o) {
        if (o.actionId < 950) made.push_back(Create(950));
    };
    manager->Update();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0], nullptr);
    EXPECT_NE(made[1], nullptr);
    EXPECT_EQ((std::vector<std::string>{"update 900", "update 901", "update 950"}), hooks.log);
    std::vector<int16_t> live;
    for (ObjectBase* o : manager->GetObjectList()) live.push_back(o->actionId);
    EXPECT_EQ(live, (std::vector<int16_t>{901, 950}));

    // Outside its rules the pool takes the fighter's spawns.
    Create(902)->lacksSequence = 1;
    EXPECT_NE(Create(950), nullptr);
}

}  // namespace
