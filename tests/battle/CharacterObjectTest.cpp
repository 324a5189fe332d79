#include <gtest/gtest.h>

#include "tests/battle/ObjectWorld.h"

namespace {

using battletest::ObjectWorld;
using testfighter::TestObject;

class CharacterObjectTest : public ObjectWorld {
protected:
    void SetUp() override {
        ObjectWorld::SetUp();
        book.Add(800, 1);
        book.Add(900, 3);
        book.Add(kObjectSparkTrail, 2);
    }
};

TEST_F(CharacterObjectTest, ChildrenOutliveTheirParentWithBothParentLinksCleared) {
    TestObject* parent = Spawn(800, 100.0f, 100.0f, {});
    auto* first = static_cast<TestObject*>(parent->SpawnChildObject(800, 0, 0, 1, 1, nullptr, 0));
    auto* second = static_cast<TestObject*>(parent->SpawnChildObject(800, 0, 0, 1, 1, nullptr, 0));
    ASSERT_EQ(parent->childObjects, (std::list<TestObject*>{first, second}));
    EXPECT_EQ(first->objectParent, parent);
    EXPECT_EQ(first->parentObject, parent);

    // A child that ends first leaves its parent's list.
    first->alive = 0;
    parent->speedX = second->speedX = 0.0f;
    Tick();
    EXPECT_EQ(parent->childObjects, (std::list<TestObject*>{second}));

    // A parent that ends first leaves its children alive and unlinked; the
    // slot it frees is reused at once, so a stale link would read the newcomer.
    parent->alive = 0;
    Tick();
    ASSERT_TRUE(Alive(second));
    EXPECT_EQ(second->parentObject, nullptr);
    EXPECT_EQ(second->objectParent, nullptr);
    TestObject* reuse = Spawn(800, 0, 0, {});
    EXPECT_EQ(static_cast<CharacterObject*>(reuse), static_cast<CharacterObject*>(parent));
    EXPECT_EQ(second->objectParent, nullptr);
}

TEST_F(CharacterObjectTest, FamilyRegistrationsAreAllUndoneOnRelease) {
    TestObject* p1 = Spawn(800, 0, 0, {});
    TestObject* p2 = Spawn(800, 0, 0, {});
    TestObject* member = Spawn(800, 0, 0, {});
    // StartAction may run again and register twice, or with another parent.
    member->RegisterWithParent(p1);
    member->RegisterWithParent(p1);
    member->RegisterWithParent(p2);
    EXPECT_EQ(member->parent, p2);
    EXPECT_EQ(p1->children.size(), 2u) << "membership while alive is as registered";

    member->alive = 0;
    Tick();
    EXPECT_TRUE(p1->children.empty());
    EXPECT_TRUE(p2->children.empty());

    // The parent of a family releases first: only links pointing at it go.
    TestObject* child = Spawn(800, 0, 0, {});
    child->RegisterWithParent(p1);
    child->RegisterWithParent(p2);
    p1->alive = 0;
    Tick();
    EXPECT_EQ(child->parent, p2);
    EXPECT_TRUE(child->joinedFamilies == std::vector<AttackObject*>{p2});
    child->alive = 0;
    Tick();
    EXPECT_TRUE(p2->children.empty());
}

TEST_F(CharacterObjectTest, CreationParametersReadZeroPastTheCountGiven) {
    TestObject* o = Spawn(800, 0, 0, {7.5f});
    EXPECT_EQ(o->ParameterFloat(0), 7.5f);
    EXPECT_EQ(o->ParameterFloat(1), 0.0f);
    EXPECT_EQ(o->ParameterInt(3), 0);
    o->SetParameterFloat(2, 1.0f);  // ignored, nothing to write to
    EXPECT_EQ(o->ParameterFloat(2), 0.0f);
    TestObject* none = Spawn(800, 0, 0, {});
    EXPECT_EQ(none->ParameterFloat(0), 0.0f);
}

TEST_F(CharacterObjectTest, HueWheel) {
    struct Case {
        int32_t hue;
        uint32_t rgb;
    };
    // clang-format off
    const Case cases[] = {
        {0, 0xFF0000}, {30, 0xFF7F00}, {60, 0xFFFF00}, {90, 0x80FF00}, {120, 0x00FF00},
        {150, 0x00FF7F}, {180, 0x00FFFF}, {240, 0x0000FF}, {270, 0x7F00FF}, {300, 0xFF00FF},
        {359, 0xFF0005}, {420, 0xFFFF00}, {720, 0xFF0000},
    };
    // clang-format on
    TestObject* o = Spawn(800, 0, 0, {});
    for (const Case& c : cases) {
        o->color = 0x40123456;
        o->SetColorFromHue(c.hue);
        EXPECT_EQ(o->color, 0x40000000u | c.rgb) << c.hue;
    }
}

TEST_F(CharacterObjectTest, HomingTurnsTheShortWayRoundByAtMostTheMaximum) {
    struct Case {
        float targetX, targetY;  // relative to the object, which faces right
        float current, offset, maxTurn, yOffset;
        float expected;
    };
    // Target straight ahead: wanted angle = offset. Straight up (90 deg in
    // the world) is -90 in travel angle terms (the angle is negated).
    // clang-format off
    const Case cases[] = {
        {100, 0, 0, 5, 10, 0, 5},        // within reach: exactly the wanted angle
        {100, 0, 0, 30, 10, 0, 10},      // beyond: by the maximum
        {0, 100, 0, 0, 10, 0, -10},      // up: toward -90
        {0, 0, 0, 0, 2, 100, -2},        // the y offset aims above the target
        {100, 0, -190, 0, 2, 0, -192},   // d = 190 goes round the short way: -max
        {100, 0, 190, 0, 2, 0, 192},     // d = -190: +max
        {100, 0, 350, 0, 5, 0, 355},     // d = -350 is +10 the short way: +5
    };
    // clang-format on
    for (const Case& c : cases) {
        TestObject* o = Spawn(800, 500.0f, 200.0f, {c.current});
        b->x = 500.0f + c.targetX;
        b->y = 200.0f + c.targetY;
        o->HomeOnOpponent(c.offset, c.maxTurn, c.yOffset);
        EXPECT_NEAR(o->ParameterFloat(0), c.expected, 0.01) << c.current << " " << c.offset;
    }
}

TEST_F(CharacterObjectTest, RearmLimits) {
    TestObject* o = Spawn(800, 0, 0, {});
    // Limit 0 re-arms after every contact of state 6 and never reports.
    o->remainingHits = 0;
    for (int i = 0; i < 10; ++i) {
        o->contactState = 6;
        EXPECT_FALSE(o->CountHitAndRearm(0));
        EXPECT_EQ(o->contactState, 0);
    }
    EXPECT_EQ(o->remainingHits, 10);
    // Limit 3: the third contact reports and keeps the state.
    o->hitCounter = 0;
    o->contactState = 6;
    EXPECT_FALSE(o->CountHitAndRearm(3));
    o->contactState = 6;
    EXPECT_FALSE(o->CountHitAndRearm(3));
    o->contactState = 6;
    EXPECT_TRUE(o->CountHitAndRearm(3));
    EXPECT_EQ(o->contactState, 6);
    o->contactState = 5;
    EXPECT_FALSE(o->CountHitAndRearm(3)) << "other states are not counted";

    // Clashes: a lost clash reports even with limit 0; a won clash counts.
    o->contactState = 4;
    o->remainingHits = 3;
    EXPECT_TRUE(o->CountGuardAndRearm(0));
    EXPECT_EQ(o->remainingHits, 0);
    o->contactState = 8;
    EXPECT_FALSE(o->CountGuardAndRearm(2));
    EXPECT_EQ(o->contactState, 0);
    o->contactState = 8;
    EXPECT_TRUE(o->CountGuardAndRearm(2));
}

TEST_F(CharacterObjectTest, BreakOnOwnerHitByMode) {
    struct Case {
        int mode;
        int16_t ownerAction;
        bool breaks;
    };
    const Case cases[] = {{0, 50, true}, {0, 149, true}, {0, 150, false}, {1, 60, false},
                          {1, 71, true}, {2, 80, false}, {0, 10, false}};
    TestObject* o = Spawn(800, 300.0f, 50.0f, {});
    for (const Case& c : cases) {
        effects.clear();
        a->actionId = c.ownerAction;
        EXPECT_EQ(o->BreakOnOwnerHit(c.mode, 2, 3), c.breaks) << c.mode << " " << c.ownerAction;
        ASSERT_EQ(effects.size(), c.breaks ? 5u : 0u);
        if (c.breaks) {
            EXPECT_EQ(effects[0].id, 200);
            EXPECT_EQ(effects[2].id, 201);
            EXPECT_EQ(effects[4].x, 300.0f);
        }
    }
}

TEST_F(CharacterObjectTest, HitRectKeepsTheSmallerCornerFirst) {
    TestObject* o = Spawn(800, 0, 0, {});
    o->SetHitRect(30, 10, -30, -10, 45, 3, 4);
    ASSERT_TRUE(o->extraAttackBox);
    EXPECT_EQ(o->extraAttackBox->left, -30);
    EXPECT_EQ(o->extraAttackBox->top, -10);
    EXPECT_EQ(o->extraAttackBox->right, 30);
    EXPECT_EQ(o->extraAttackBox->bottom, 10);
    EXPECT_EQ(o->extraAttackBox->angle, 45);
}

TEST_F(CharacterObjectTest, FollowOwnerUsesTheSpeedsAsOffsets) {
    TestObject* o = Spawn(800, 0, 0, {});
    a->facing = -1;
    a->x = 600.0f;
    a->y = 20.0f;
    o->speedX = 10.0f;
    o->speedY = 5.0f;
    o->FollowOwner(30, 40);
    EXPECT_EQ(o->facing, -1);
    EXPECT_EQ(o->x, 600.0f - 40.0f);
    EXPECT_EQ(o->y, 65.0f);
}

TEST_F(CharacterObjectTest, EllipsePointIsRotatedByMinusTheRotation) {
    TestObject* o = Spawn(800, 0, 0, {});
    o->SetEllipsePoint(0.0f, 10.0f, 90.0f, 2.0f, 1.0f);  // (20, 0) turned by -90
    EXPECT_NEAR(o->orbitRadius, 20.0f, 1e-4);
    EXPECT_NEAR(o->orbitAngle, -90.0f, 0.2);
}

TEST_F(CharacterObjectTest, SparkEmitterSpawnsOnEvenTicksAndEndsAtItsLifetime) {
    TestObject* emitter = Spawn(kObjectSparkTrail, 640.0f, 200.0f, {0.0f, 20.0f, 0.0f});
    EXPECT_EQ(emitter->sequenceIndex, 0);
    const float start = emitter->workValues[0];
    const float turn = emitter->workValues[1];
    EXPECT_GE(turn, 2.0f);
    EXPECT_LE(turn, 2.1f);
    int frames = 0;
    while (Alive(emitter) && frames < 100) {
        Tick();
        ++frames;
    }
    // Ticks 0..19 run (even ones spawn), the frame at tick 20 ends it.
    EXPECT_EQ(frames, 21);
    EXPECT_EQ(Count(kObjectSparkTrail, 1), 10);
    // Sparks leave at angles turning by the emitter's rate.
    std::vector<float> angles;
    for (CharacterObject* o : Objects())
        if (o->sequenceIndex == 1) angles.push_back(o->ParameterFloat(0));
    ASSERT_EQ(angles.size(), 10u);
    EXPECT_FLOAT_EQ(angles[0], start);
    EXPECT_FLOAT_EQ(angles[1], 2.0f * turn + start);
}

TEST_F(CharacterObjectTest, SparkFadesInThenOutUntilBelowFour) {
    TestObject* spark = Spawn(kObjectSparkTrail, 640.0f, 200.0f, {0.0f, 1.0f, 1.0f});
    ASSERT_EQ(spark->sequenceIndex, 1);
    EXPECT_EQ(spark->Alpha(), 0);
    EXPECT_EQ(spark->speedY, 1.0f);
    std::vector<int> alphas;
    while (Alive(spark) && alphas.size() < 200) {
        Tick();
        if (Alive(spark)) alphas.push_back(spark->Alpha());
    }
    ASSERT_GE(alphas.size(), 53u);
    EXPECT_EQ(alphas[0], 5);
    EXPECT_EQ(alphas[49], 250);
    EXPECT_EQ(alphas[50], 255);
    EXPECT_EQ(alphas[51], 255);  // the step that notices the top
    EXPECT_EQ(alphas[52], 251);
    EXPECT_LT(alphas.back(), 4);
    EXPECT_EQ(alphas.size(), 53u + 251u / 4u);
}

// An object whose action lacks the sequence its rules select plays where
// the links go round to, but ends where its rules would spawn: round the
// links the emitter's particle is an emitter, making its like in the walk
// that made it, without end.
TEST_F(CharacterObjectTest, AnObjectWhoseActionLacksTheSequenceAskedForEndsWhereItWouldSpawn) {
    book.Add(kObjectSparkTrail, 1);  // the emitter's sequence only
    TestObject* emitter = Spawn(kObjectSparkTrail, 640.0f, 200.0f, {0.0f, 6.0f, 0.0f});
    testing::internal::CaptureStderr();
    Tick(6);  // particles asked for at ticks 0, 2 and 4
    EXPECT_EQ(Objects().size(), 1u);
    EXPECT_TRUE(Alive(emitter));

    // One whose rules spawn nothing plays on there.
    TestObject* shot = Spawn(800, 100.0f, 100.0f, {});
    shot->SelectSequence(3);
    EXPECT_EQ(shot->sequenceIndex, 0);
    Tick();  // the emitter's last
    ASSERT_EQ(Objects().size(), 1u);
    EXPECT_FLOAT_EQ(shot->x, 108.0f);

    // A fighter plays on where the links went round to.
    a->SelectSequence(2);
    EXPECT_EQ(a->sequenceIndex, 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "pattern: object 980 lacks sequence 1 (it has 1); it ends where it would spawn\n"
              "pattern: object 800 lacks sequence 3 (it has 1); it ends where it would spawn\n");
}

TEST_F(CharacterObjectTest, TrailFollowsItsObjectThroughThePool) {
    TestObject* o = Spawn(800, 100.0f, 100.0f, {});
    o->CreateTrail(800, 4.0f, 8, 3, kBlendAdd);
    ASSERT_TRUE(o->trail);
    EXPECT_EQ(o->trail->VertexCapacity(), 2u * 8 * 3 + 2);
    Tick(3);
    ASSERT_EQ(o->trail->positions.size(), 4u);
    EXPECT_EQ(o->trail->positions.front().x, o->x);
    o->SetTrailAlpha(0x40);
    EXPECT_EQ(o->trail->vertices.back().color, 0x40FFFFFFu);
    o->DestroyTrail();
    EXPECT_FALSE(o->trail);
}

TEST_F(CharacterObjectTest, TrailFromAFrameTakesThatFrameAndTheBlankOneOutsideTheSequence) {
    book.Add(801, 1, 3);
    std::vector<CharacterFrameData>& frames = book.queue.back().frames;
    // The action's frames show textures 1..3 of the list; the blank frame none.
    for (size_t i = 0; i < frames.size(); ++i) frames[i].textureIndex = static_cast<int16_t>(i + 1);
    const TextureList textures = {5, 11, 22, 33};
    TestObject* o = Spawn(800, 100.0f, 100.0f, {});
    o->textures = &textures;
    struct Case {
        int32_t frame;
        ManagedHandle texture;
    };
    for (const Case c : {Case{0, 11}, Case{2, 33}, Case{3, 0}, Case{-1, 0}}) {
        o->CreateTrailFromFrame(801, c.frame, 4.0f, 8, 3, kBlendAdd);
        ASSERT_TRUE(o->trail) << c.frame;
        EXPECT_EQ(o->trail->texture, c.texture) << c.frame;
    }
    o->CreateTrail(801, 4.0f, 8, 3, kBlendAdd);
    EXPECT_EQ(o->trail->texture, 11u);
}

// A channel fade: alpha and the chosen colour bytes drop together, the
// colours stopping at 0; the object ends below n (strict) or at n and below.
TEST_F(CharacterObjectTest, ChannelFadeEndsAtItsLimitAndStopsColoursAtZero) {
    struct Case {
        uint32_t color;
        int32_t n;
        uint32_t channels;
        bool strict;
        bool ends;
        uint32_t after;
    };
    const Case kCases[] = {
        {0xFF804005u, 10, TestObject::kFadeGreen | TestObject::kFadeBlue, true, false, 0xF5803600u},
        {0xFF804005u, 10, TestObject::kFadeRed, false, false, 0xF5764005u},
        {0x0A000000u, 10, 0, true, false, 0x00000000u},
        {0x0A000000u, 10, 0, false, true, 0x0A000000u},
        {0x09FFFFFFu, 10, 0, true, true, 0x09FFFFFFu},
    };
    for (const Case& c : kCases) {
        TestObject* o = Spawn(800, 100.0f, 100.0f, {});
        o->color = c.color;
        EXPECT_EQ(o->FadeChannels(c.n, c.channels, c.strict), c.ends) << std::hex << c.color;
        EXPECT_EQ(o->alive == 0, c.ends);
        EXPECT_EQ(o->color, c.after) << std::hex << c.color;
        o->alive = 0;
        Tick();
    }
}

}  // namespace

TEST(SkillCardObjects, IdsMapToTheSlotOfTheirSkillAndVersion) {
    struct Row {
        int16_t id;
        int8_t slot;
    };
    const Row rows[] = {{810, 0},  {811, 4},  {812, 8},  {815, 1},  {816, 5},  {817, 9},
                        {820, 2},  {821, 6},  {822, 10}, {825, 3},  {826, 7},  {827, 11},
                        {809, -1}, {813, -1}, {814, -1}, {818, -1}, {828, -1}, {848, -1}};
    for (const Row& r : rows) {
        EXPECT_EQ(SkillCardSlotOfObject(r.id), r.slot) << r.id;
        EXPECT_EQ(IsSkillCardObject(r.id), r.slot >= 0) << r.id;
    }
}
