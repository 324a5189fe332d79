// Hit detection: the box geometry, the outcome of an attack by its flags,
// clashes and reflection, the damage, combo and drain floors, and the body
// push with its wall owners.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/BattleEffect.h"
#include "battle/BattleManager.h"
#include "battle/Hud.h"
#include "battle/PracticeController.h"
#include "battle/ShellSeam.h"
#include "tests/battle/TestFighter.h"
#include "tests/fixtures/RandomBoxLists.h"
#include "tests/fixtures/ScopedSeam.h"
#include "tools/SampleEffects.h"
#include "tools/SampleHud.h"

namespace {

using testfighter::MakeFighter;
using testfighter::Registration;
using Box = FrameBox;
using Edges = OrientedBoxEdges;

// The manager's pure parts; its slots are never stepped here.
class HitManager : public CBattleManager {};

TEST(HitGeometry, AxisAndFloatBoxesOverlapOnlyStrictly) {
    HitManager m;
    struct Case {
        FloatBox a, b;
        bool overlap;
    };
    // clang-format off
    const Case cases[] = {
        {{0, 0, 10, 10}, {5, 5, 15, 15}, true},
        {{0, 0, 10, 10}, {10, 0, 20, 10}, false},   // shared edge x
        {{0, 0, 10, 10}, {0, 10, 10, 20}, false},   // shared edge y
        {{0, 0, 10, 10}, {9.5f, 9.5f, 20, 20}, true},
        {{0, 0, 10, 10}, {11, 0, 20, 10}, false},
        {{0, 0, 10, 10}, {2, 2, 3, 3}, true},       // inside
    };
    // clang-format on
    for (const Case& c : cases) {
        m.ResetHitRect();
        EXPECT_EQ(m.OverlapBoxes(c.a, c.b), c.overlap)
            << c.b.left << "," << c.b.top << "," << c.b.right << "," << c.b.bottom;
    }
    // The rectangle narrows to the intersection, truncated.
    m.ResetHitRect();
    ASSERT_TRUE(m.OverlapBoxes({0, 0, 10, 10}, {5.7f, 2.2f, 15, 8.9f}));
    EXPECT_EQ(m.hitRect.left, 5);
    EXPECT_EQ(m.hitRect.top, 2);
    EXPECT_EQ(m.hitRect.right, 10);
    EXPECT_EQ(m.hitRect.bottom, 8);
}

TEST(HitGeometry, RotatedBoxesAgainstAxisAndRotatedBoxes) {
    HitManager m;
    // A diamond: corner (0, 10), edges to (10, 0) and (10, 20); the far
    // corner (20, 10). Spans x 0..20, y 0..20.
    const Box diamond{0, 10, 20, 10};
    const Edges d{10, -10, 10, 10};
    struct Case {
        const char* name;
        Box axis;
        bool overlap;
    };
    const Case cases[] = {
        {"centre", {8, 8, 12, 12}, true},
        {"inside the span, outside the diamond", {0, 0, 3, 3}, false},
        {"right edge", {18, 8, 30, 12}, true},
        {"outside the span", {21, 8, 30, 12}, false},
        {"touching the left corner", {-5, 8, 0, 12}, false},
    };
    for (const Case& c : cases) {
        m.ResetHitRect();
        EXPECT_EQ(m.OrientedBoxOverlapsBox(diamond, d, c.axis), c.overlap) << c.name;
    }
    // Points and segments.
    EXPECT_TRUE(CBattleManagerBase::PointInOrientedBox(diamond, d, 10, 10));
    EXPECT_FALSE(CBattleManagerBase::PointInOrientedBox(diamond, d, 1, 1));
    using P = CBattleManagerBase::Point;
    EXPECT_TRUE(CBattleManagerBase::SegmentsCross(P{0, 0}, P{10, 10}, P{0, 10}, P{10, 0}));
    EXPECT_FALSE(CBattleManagerBase::SegmentsCross(P{0, 0}, P{10, 0}, P{0, 5}, P{10, 5}));
    // Two diamonds: overlapping, crossing edges only, and apart.
    const Box shifted{15, 10, 35, 10};
    m.ResetHitRect();
    EXPECT_TRUE(m.OrientedBoxesOverlap(diamond, d, shifted, d));
    const Box apart{21, 10, 41, 10};
    EXPECT_FALSE(m.OrientedBoxesOverlap(diamond, d, apart, d));
    // Coordinates whose products leave 32 bits still decide correctly.
    const Box big{0, 1000000, 2000000, 1000000};
    const Edges bigEdges{1000000, -1000000, 1000000, 1000000};
    EXPECT_TRUE(m.OrientedBoxOverlapsBox(big, bigEdges, Box{999990, 999990, 1000010, 1000010}));
    EXPECT_FALSE(m.OrientedBoxOverlapsBox(big, bigEdges, Box{0, 0, 100, 100}));
}

// The bounds-first search may pass over a pair only when no box test could
// pass: every pair of box lists that touches is visited, in list order.
// Lists mix axis-aligned, inverted and oriented boxes, some far out of the
// 32-bit range once the edges are added.
TEST(HitGeometry, BoundsNeverHideATouchingPair) {
    HitManager m;
    const std::vector<fixtures::BoxList> lists =
        fixtures::RandomBoxLists(121, 12345);  // the last lane partly filled
    const int touching =
        fixtures::ExpectBoundsShowEveryTouchingPair(lists, [&](size_t i, size_t j) {
            return m.BoxListsTouch(lists[i].boxes, lists[i].slots, lists[j].boxes, lists[j].slots);
        });
    EXPECT_GT(touching, 100);  // the set is dense enough to mean something
}

// Two test fighters with hand-made frames and world boxes: the attacker's
// one attack box overlaps the defender's one hurt box.
class Hits : public ::testing::Test {
protected:
    void SetUp() override {
        a_ = MakeFighter(0);
        d_ = MakeFighter(1);
        a_->SetOpponent(d_.get());
        d_->SetOpponent(a_.get());
        a_->x = 100.0f;
        d_->x = 140.0f;
        m_.fighters[0] = a_.get();
        m_.fighters[1] = d_.get();
        g_battleManager = &m_;
        attack_.damage = 1000;
        attack_.secondDamage = 500;
        attack_.proration = 800;
        attack_.staggerValue = 50;
        attack_.limitValue = 10;
        attack_.attackerHitStop = 5;
        attack_.defenderHitStop = 7;
        attack_.hitLevel = 1;
        attack_.hitEffect = 1;
        // Every effect a resolution spawns has its sequences.
        for (const tools::ArchiveEntry& e : tools::SampleEffectEntries()) {
            if (e.name != "data/effect/effect.pat" || !effects_.Sequences().empty()) continue;
            std::string error;
            ASSERT_TRUE(LoadEffectPatternBytes(e.data.data(), e.data.size(), "", nullptr,
                                               effects_.Textures(), effects_.Sequences(),
                                               effects_.SequenceQueue(), &error));
        }
        g_effectManager = &effects_;
        a_->attackFrame = &attack_;
        a_->snapshot.attackFrame = &attack_;
        a_->snapshot.remainingHits = 1;
        a_->remainingHits = 1;
        a_->attackBoxCount = 1;
        a_->worldAttackBoxes = {Box{100, -100, 150, -50}};
        a_->attackBoxEdgeSlots = {nullptr};
        d_->attackFrame = &defence_;
        d_->hurtBoxCount = 1;
        d_->worldHurtBoxes = {Box{130, -120, 160, 0}};
        d_->hurtBoxEdgeSlots = {nullptr};
        d_->health = d_->maxHealth = 10000;
        a_->health = a_->maxHealth = 10000;
        d_->armourFactor = 1.0f;
        defence_.frameFlags = 0x1;  // standing
    }
    void TearDown() override {
        g_battleManager = nullptr;
        g_effectManager = nullptr;
    }

    Registration reg_;
    CEffectManager<EffectObject> effects_;
    HitManager m_;
    std::unique_ptr<testfighter::TestFighter> a_, d_;
    CharacterFrameData attack_, defence_;
};

TEST_F(Hits, OutcomeByFlags) {
    struct Case {
        const char* name;
        uint32_t attackFlags;
        uint32_t defenceFlags;
        uint8_t barrier;
        int16_t spirit;
        int16_t stagger;  // defender's stagger counter before
        bool lands;
        int32_t contact;  // attacker's contact state
        bool damaged;
    };
    // clang-format off
    const Case cases[] = {
        {"plain hit",                 0,          0x1,          0, 1000, 100, true,  1, true},
        {"absorbed below 100",        0,          0x1,          0, 1000, 0,   true,  7, true},
        {"stagger-proof absorbs",     0,          0x1 | 0x80,   0, 1000, 99,  true,  7, true},
        {"0x20 breaks stagger-proof", 0x20,       0x1 | 0x80,   0, 1000, 60,  true,  1, true},
        {"strike invulnerable",       0,          0x1 | 0x2000, 0, 1000, 100, false, 0, false},
        {"projectile invulnerable",   0x400000,   0x1 | 0x4000, 0, 1000, 100, false, 0, false},
        {"ignores that invulnerability", 0x440000, 0x1 | 0x4000, 0, 1000, 100, true, 1, true},
        {"attribute A nullified",     0x2000,     0x1 | 0x8000, 0, 1000, 100, true,  3, false},
        {"attribute D nullified",     0x10000,    0x1 | 0x40000, 0, 1000, 100, true, 3, false},
        {"projectile grazed",         0x400000,   0x1 | 0x400,  0, 1000, 100, true,  6, false},
        {"ungrazeable",               0xC00000,   0x1 | 0x400,  0, 1000, 100, true,  1, true},
        {"costly graze, no spirit",   0x1400000,  0x1 | 0x400,  0, 3,    100, true,  1, true},
        {"barrier grazes a strike",   0,          0x1 | 0x400,  1, 1000, 100, true,  0, false},
        {"barrier, too little spirit", 0,         0x1 | 0x400,  1, 49,   100, true,  1, true},
        {"auto guard",                0,          0x1 | 0x200,  0, 1000, 100, true,  2, true},
        {"throw at an unthrowable",   0x80,       0x1 | 0x800,  0, 1000, 100, false, 0, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        attack_.attackFlags = c.attackFlags;
        defence_.frameFlags = c.defenceFlags;
        d_->barrierFlag = c.barrier;
        d_->spirit = c.spirit;
        d_->staggerCounter = c.stagger;
        // Throws test the push box.
        d_->worldPushBoxStorage = Box{130, -120, 160, 0};
        d_->worldPushBox = &d_->worldPushBoxStorage;
        const int16_t before = d_->health;
        EXPECT_EQ(m_.TryAttack(a_.get(), d_.get()), c.lands);
        EXPECT_EQ(a_->contactState, c.contact);
        EXPECT_EQ(d_->health < before, c.damaged);
        // Every resolution leaves the hit rectangle reset.
        EXPECT_EQ(m_.hitRect.left, -10000);
        EXPECT_EQ(m_.hitRect.bottom, 10000);
    }
}

TEST_F(Hits, HitCountsIntoTheComboAndKnocksOutAtZero) {
    d_->staggerCounter = 100;
    ASSERT_TRUE(m_.TryAttack(a_.get(), d_.get()));
    EXPECT_EQ(a_->comboHits, 1);
    EXPECT_FLOAT_EQ(a_->comboRate, 0.8f);
    EXPECT_GT(a_->comboDamage, 0);
    EXPECT_EQ(d_->limit, 10);
    EXPECT_EQ(a_->comboLimitShown, 10);
    EXPECT_EQ(a_->hitStop, 5);
    EXPECT_EQ(d_->hitStop, 7);
    EXPECT_EQ(d_->actionId, 51);  // standing, level 1
    // A hit that takes the last HP knocks out and takes the fall reaction.
    a_->contactState = 0;
    d_->health = 1;
    d_->staggerCounter = 100;
    ASSERT_TRUE(m_.TryAttack(a_.get(), d_.get()));
    EXPECT_EQ(d_->health, 0);
    EXPECT_EQ(d_->down, 1);
    EXPECT_EQ(d_->actionId, 71);
}

TEST_F(Hits, CounterHitAtLevelThreeStaysThreeWithFourSparks) {
    CEffectManager<EffectObject>& effects = effects_;
    effects.Clear();
    attack_.hitLevel = 3;
    attack_.attackFlags = 0x400;
    defence_.frameFlags = 0x1 | 0x40;
    d_->staggerCounter = 100;
    ASSERT_TRUE(m_.TryAttack(a_.get(), d_.get()));
    int sparks = 0;
    for (EffectObjectBase* e : effects.Objects())
        if (static_cast<EffectObject*>(e)->actionId == 201) ++sparks;
    EXPECT_EQ(sparks, 4);
    EXPECT_EQ(d_->actionId, 53);  // 50 + level 3
    EXPECT_NE(a_->comboFlags & 0x20, 0);
}

TEST_F(Hits, LimitAtOneHundredBlocksHitsUntilANewCombo) {
    d_->limit = 100;
    m_.AttackFighter(a_.get(), d_.get());
    EXPECT_EQ(a_->contactState, 0);
    EXPECT_EQ(d_->health, 10000);
}

TEST_F(Hits, GuardChipNeverTakesTheLastPoint) {
    defence_.frameFlags = 0x1 | 0x200;  // auto guard
    attack_.secondDamage = 30000;
    d_->health = 50;
    ASSERT_TRUE(m_.TryAttack(a_.get(), d_.get()));
    EXPECT_EQ(d_->health, 1);
}

// The whole check from the frames' own boxes: reflected damage through the
// accumulator leaves the attacker 1 HP; a downed fighter is not healed.
TEST_F(Hits, CheckHitsAppliesTheAccumulatorsWithTheirFloors) {
    attack_.attackBoxes = {Box{0, -100, 60, -50}};
    attack_.attackBoxEdges = {std::nullopt};
    defence_.hurtBoxes = {Box{-20, -120, 20, 0}};
    a_->contactState = 0;
    d_->staggerCounter = 100;
    d_->reflectDamageFactor = 100.0f;
    a_->health = 50;
    m_.CheckHits();
    ASSERT_EQ(a_->contactState, 1);
    EXPECT_LT(d_->health, 10000);
    EXPECT_EQ(a_->health, 1);
    // The same with drain on a defender that was knocked out: no healing of
    // the downed one, the attacker healed up to its maximum.
    SetUp();
    attack_.attackBoxes = {Box{0, -100, 60, -50}};
    attack_.attackBoxEdges = {std::nullopt};
    defence_.hurtBoxes = {Box{-20, -120, 20, 0}};
    d_->staggerCounter = 100;
    d_->health = 1;
    a_->drainFactor = 100.0f;
    a_->health = 9990;
    m_.CheckHits();
    EXPECT_EQ(d_->health, 0);
    EXPECT_EQ(d_->down, 1);
    EXPECT_EQ(a_->health, 10000);
}

// An object set immune is never taken as a target (the lists the hit
// check builds leave it out), though it keeps its hurt boxes.
TEST_F(Hits, ImmuneObjectIsNeverATarget) {
    defence_.hurtBoxes = {Box{-20, -120, 20, 0}};
    CharacterObject* o = d_->SpawnObject(800, 140.0f, 0.0f, -1, 1, nullptr, 0);
    ASSERT_NE(o, nullptr);
    o->attackFrame = &defence_;
    o->remainingHits = 0;
    auto listed = [&] {
        return std::count(m_.hurtables[1].begin(), m_.hurtables[1].end(),
                          static_cast<AttackObject*>(o));
    };
    m_.CheckHits();
    EXPECT_EQ(listed(), 1);
    o->hitImmune = 1;
    m_.CheckHits();
    EXPECT_EQ(listed(), 0);
    EXPECT_EQ(o->attackFrame->hurtBoxes.size(), 1u);
}

TEST_F(Hits, ApplyDamageHealsAndReflectsWithinBounds) {
    struct Case {
        float drain, reflect;
        int16_t attackerHp;
        int32_t damage;
        int16_t attackerAfter, defenderAfter;
        uint8_t down;
        float penalty = 0.0f;  // the attacker's own-hit penalty
    };
    // clang-format off
    const Case cases[] = {
        {0.0f, 0.0f, 5000, 1000, 5000, 9000, 0},
        {0.5f, 0.0f, 5000, 1000, 5500, 9000, 0},
        {0.5f, 0.0f, 9900, 1000, 10000, 9000, 0},  // capped at the maximum
        {0.0f, 2.0f, 100, 1000, 1, 9000, 0},       // never below 1
        {0.0f, 0.0f, 5000, 20000, 5000, 0, 1},     // knock-out
        {0.0f, 0.0f, 5000, 1000, 4700, 9000, 0, 0.3f},
        {0.5f, 0.0f, 5000, 1000, 5200, 9000, 0, 0.3f},
        {0.0f, 0.0f, 100, 1000, 1, 9000, 0, 0.3f},  // never below 1
    };
    // clang-format on
    for (const Case& c : cases) {
        a_->hitTallyPenalty = c.penalty;
        a_->drainFactor = c.drain;
        d_->reflectDamageFactor = c.reflect;
        a_->health = c.attackerHp;
        d_->health = 10000;
        d_->down = 0;
        a_->comboHits = 0;
        m_.ApplyDamage(a_.get(), d_.get(), c.damage, 900.0f, 2, 0);
        EXPECT_EQ(a_->health, c.attackerAfter) << c.drain << " " << c.reflect;
        EXPECT_EQ(d_->health, c.defenderAfter);
        EXPECT_EQ(d_->down, c.down);
        EXPECT_EQ(a_->comboHits, 2);
    }
}

// A guard crush costs the defender an orb unless the attacker's weather
// crushes hard guards or a hex waives the orb.
TEST_F(Hits, GuardCrushOrbWaivers) {
    struct Case {
        uint8_t hardCrush, noOrbCost;
        int16_t spiritAfter;
    };
    for (const Case& c : {Case{0, 0, 600}, Case{1, 0, 800}, Case{0, 1, 800}}) {
        SetUp();
        d_->spiritLimit = d_->spirit = 800;
        a_->hardCrushFlag = c.hardCrush;
        a_->noGuardOrbCost = c.noOrbCost;
        m_.ResolveGuardCrush(a_.get(), d_.get());
        EXPECT_EQ(d_->spiritLimit, c.spiritAfter) << int{c.hardCrush} << int{c.noOrbCost};
    }
}

TEST_F(Hits, ClashOutcomesByLevel) {
    CharacterPatternData rs, ps;
    a_->currentSequence = &rs;
    d_->currentSequence = &ps;
    a_->hurtBoxCount = 1;
    a_->worldHurtBoxes = {Box{100, -100, 150, -50}};
    a_->hurtBoxEdgeSlots = {nullptr};
    struct Case {
        int16_t ra, r1, pa, p1;
        int32_t r, p;  // -1 unchanged
    };
    // clang-format off
    const Case cases[] = {
        {2, 0, 2, 0, 4, 4}, {1, 0, 2, 0, 4, 8}, {3, 0, 2, 0, 8, 4},
        {2, 0, 0, 5, 4, -1}, {2, 0, 0, 1, 8, 5},
        {0, 0, 2, -1, -1, 4}, {0, 0, 2, 0, 5, 8},
        {0, 3, 0, 1, -1, 4}, {0, 1, 0, 1, 8, 8}, {0, 1, 0, 3, 4, -1},
    };
    // clang-format on
    for (const Case& c : cases) {
        rs.cancelLevel = c.ra, rs.movementLock = c.r1;
        ps.cancelLevel = c.pa, ps.movementLock = c.p1;
        a_->contactState = d_->contactState = -1;
        m_.ClashObjects(a_.get(), d_.get());
        EXPECT_EQ(a_->contactState, c.r) << c.ra << " " << c.r1 << " " << c.pa << " " << c.p1;
        EXPECT_EQ(d_->contactState, c.p) << c.ra << " " << c.r1 << " " << c.pa << " " << c.p1;
    }
}

TEST_F(Hits, ReflectionNeedsAReflectorOfAnotherAttacker) {
    // d_ stands in for a projectile of the other side, a_ for a reflector.
    attack_.frameFlags = 0x80000;
    defence_.attackFlags = 0x400000;
    a_->hurtBoxCount = 1;
    a_->worldHurtBoxes = {Box{100, -100, 150, -50}};
    a_->hurtBoxEdgeSlots = {nullptr};
    const int8_t facing = d_->facing;
    EXPECT_TRUE(m_.TryReflectOne(a_.get(), d_.get()));
    EXPECT_EQ(d_->facing, -facing);
    EXPECT_EQ(d_->comboOwner, a_.get());
    // Now of the same attacker: no second reflection happens.
    EXPECT_TRUE(m_.TryReflectOne(a_.get(), d_.get()));
    EXPECT_EQ(d_->facing, -facing);
    // A reflected projectile is not reflected again.
    d_->comboOwner = d_.get();
    EXPECT_FALSE(m_.TryReflect(a_.get(), d_.get()));
}

// Fighters with push boxes 40 wide, their positions and speeds set.
class Push : public Hits {
protected:
    void Place(float x0, float x1, float speed0, float speed1) {
        static CharacterFrameData frame;
        frame.pushBox = Box{-20, -100, 20, 0};
        for (Character* f : m_.fighters) {
            f->attackFrame = &frame;
            f->horizontalSpeedFactor = 1.0f;
            f->carrySpeed = 0.0f;
        }
        a_->x = x0, d_->x = x1;
        a_->speedX = speed0, d_->speedX = speed1;
        a_->facing = x0 < x1 ? 1 : -1;
        d_->facing = static_cast<int8_t>(-a_->facing);
    }
};

TEST_F(Push, OpenSpaceSplitsTheOverlapAndAveragesTheSpeeds) {
    g_rightWallOwner = g_leftWallOwner = -1;
    Place(600.0f, 630.0f, 4.0f, 2.0f);
    m_.SeparateFighters();
    // Overlap 40 - 30 - 1 = 9: each moves 4.5 away.
    EXPECT_FLOAT_EQ(a_->x, 595.5f);
    EXPECT_FLOAT_EQ(d_->x, 634.5f);
    // World speeds +4 and -2 both become their average +1 (speeds are
    // along each fighter's facing).
    EXPECT_FLOAT_EQ((a_->speedX + a_->pushSpeed) * a_->facing, 1.0f);
    EXPECT_FLOAT_EQ((d_->speedX + d_->pushSpeed) * d_->facing, 1.0f);
    // Apart: nothing.
    Place(600.0f, 700.0f, 4.0f, 2.0f);
    m_.SeparateFighters();
    EXPECT_FLOAT_EQ(a_->x, 600.0f);
    EXPECT_FLOAT_EQ(a_->pushSpeed, 0.0f);
}

// A fighter moving without ground awareness (walls and steps ignored) is
// still moved out of the overlap, but its movement step leaves the push
// speed out: only the ground-aware step adds it.
TEST_F(Push, WithoutGroundAwarenessOnlyTheOverlapSeparates) {
    g_rightWallOwner = g_leftWallOwner = -1;
    Place(600.0f, 630.0f, 4.0f, 2.0f);
    a_->groundAwareMovement = 0;
    d_->groundAwareMovement = 1;
    m_.SeparateFighters();
    EXPECT_FLOAT_EQ(a_->x, 595.5f);
    EXPECT_FLOAT_EQ(d_->x, 634.5f);
    a_->ApplyMovement();
    d_->ApplyMovement();
    EXPECT_FLOAT_EQ(a_->x, 595.5f + 4.0f);
    EXPECT_FLOAT_EQ(d_->x, 634.5f + 1.0f);
}

TEST_F(Push, AgainstAWallOnlyTheOtherFighterMovesAndOwnershipPersists) {
    g_rightWallOwner = g_leftWallOwner = -1;
    // Side 0 pinned at the left wall, side 1 walking in.
    Place(30.0f, 60.0f, 0.0f, 4.0f);
    ASSERT_EQ(a_->GetWallSide(), 1);
    m_.SeparateFighters();
    EXPECT_EQ(g_leftWallOwner, 0);
    EXPECT_FLOAT_EQ(a_->x, 30.0f);
    EXPECT_FLOAT_EQ(d_->x, 60.0f + 9.0f);
    // A stale owner from an earlier match keeps the wall while its side is
    // still there: now side 1 is pinned and only side 0 moves.
    g_leftWallOwner = 1;
    Place(60.0f, 30.0f, 0.0f, 0.0f);
    ASSERT_EQ(d_->GetWallSide(), 1);
    m_.SeparateFighters();
    EXPECT_EQ(g_leftWallOwner, 1);
    EXPECT_FLOAT_EQ(d_->x, 30.0f);
    EXPECT_FLOAT_EQ(a_->x, 69.0f);
    // Once that side has left the wall, the owner is released and the side
    // at the wall takes it in the same step.
    Place(30.0f, 60.0f, 0.0f, 0.0f);
    m_.SeparateFighters();
    EXPECT_EQ(g_leftWallOwner, 0);
    g_rightWallOwner = g_leftWallOwner = -1;
}

// Fighters at opposite walls each take their own wall, whichever side
// stands at which wall.
TEST_F(Push, FightersAtOppositeWallsBothTakeTheirWall) {
    struct Case {
        float x0, x1;
        int32_t left, right;
    };
    for (const Case& c : {Case{1250.0f, 30.0f, 1, 0}, Case{30.0f, 1250.0f, 0, 1}}) {
        SCOPED_TRACE(c.x0);
        g_rightWallOwner = g_leftWallOwner = -1;
        Place(c.x0, c.x1, 0.0f, 0.0f);
        ASSERT_NE(a_->GetWallSide(), 0);
        ASSERT_EQ(d_->GetWallSide(), -a_->GetWallSide());
        m_.SeparateFighters();
        EXPECT_EQ(g_leftWallOwner, c.left);
        EXPECT_EQ(g_rightWallOwner, c.right);
    }
    g_rightWallOwner = g_leftWallOwner = -1;
}

TEST(Hud, BarsStepAndCombosCap) {
    Registration reg;
    auto f = MakeFighter(0);
    f->maxHealth = 10000;
    f->health = 10000;
    f->comboStartHealth = 10000;
    PlayerHud bars;
    bars.Bind(f.get());
    f->health = 5000;
    bars.Update();
    EXPECT_EQ(bars.displayedHealth, 5000);  // drops at once
    EXPECT_EQ(bars.displayedLag, 10000);
    f->comboStartHealth = 5000;
    bars.Update();
    EXPECT_EQ(bars.displayedLag, 10000 - 83);  // falls by max / 120
    f->health = 10000;
    bars.Update();
    EXPECT_EQ(bars.displayedHealth, 5083);  // rises by the same step
    // A maximum HP of 0 shows an empty bar, not NaN.
    int32_t value = 5;
    EXPECT_EQ(TGageValue<int32_t*>(&value, 0.0f, 0.0f).GetRatio(), 0.0f);
    int16_t spirit = 250;
    EXPECT_FLOAT_EQ(TGageValue<int16_t*>(&spirit, 200.0f, 200.0f).GetRatio(), 0.25f);

    // The orbs of the sample lower layout follow spirit and capacity.
    CDesignBase upper, lower;
    for (const tools::ArchiveEntry& e : tools::SampleHudEntries()) {
        if (e.name != "data/battle/battleUnder.dat") continue;
        ASSERT_TRUE(lower.LoadFromMemory(e.data.data(), e.data.size(), "data/battle/"))
            << lower.LastError();
    }
    PlayerHud panel;
    panel.Load(1, upper, lower);
    f->spirit = 450;
    f->spiritLimit = 800;
    panel.Bind(f.get());
    panel.Update();
    const auto shown = [](CDesignObjectBase* o) { return o && o->m_visible == 1; };
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shown(panel.orbFull[i]), i < 2);
        EXPECT_EQ(shown(panel.orbGauge[i]), i >= 2);
        EXPECT_EQ(shown(panel.orbAvailable[i]), i < 4);
        EXPECT_EQ(shown(panel.orbBroken[i]), i == 4);
        EXPECT_EQ(shown(panel.orbRepair[i]), i == 4);  // the first broken orb
    }
    EXPECT_FLOAT_EQ(panel.orbGauge[2]->m_gage.Value()->GetRatio(), 0.25f);

    ComboDisplay combo;
    combo.Init(f.get());
    f->comboHits = 99;
    combo.Update(0);
    EXPECT_EQ(combo.ShownHits(), 99);
    f->comboHits = 100;
    combo.Update(0);
    EXPECT_EQ(combo.ShownHits(), 99);
    EXPECT_EQ(combo.displayTimer, 179);  // every new hit restarts it
    f->comboFlags = 0x5;
    combo.Update(0);
    ASSERT_EQ(combo.flags.size(), 2u);
    EXPECT_EQ(combo.flags[0].bit, 0);
    EXPECT_EQ(combo.flags[1].bit, 2);
    combo.Reset();
    EXPECT_TRUE(combo.flags.empty());
    EXPECT_EQ(combo.slideTimer, 10);
}

TEST_F(Hits, PracticeCounterSettingMakesEveryCombosFirstHitACounter) {
    fixtures::ScopedSeam<BattleShellSeam> shell(g_battleShellSeam);
    static int32_t mode = 0;
    shell->getGameMode = [] { return mode; };
    PracticeController pc;
    pc.Reset();
    PracticeController* saved = g_practiceController;
    g_practiceController = &pc;
    struct Case {
        int32_t mode, setting;
        int16_t comboHits;
        bool counter;
    };
    const Case cases[] = {{8, 0, 0, true}, {8, 1, 0, false}, {3, 0, 0, false}, {8, 0, 2, false}};
    for (const Case& c : cases) {
        mode = c.mode;
        pc.counter = c.setting;
        attack_.attackFlags = 0x400;
        a_->comboHits = c.comboHits;
        a_->comboFlags = 0;
        a_->remainingHits = a_->snapshot.remainingHits = 1;
        a_->contactState = 0;
        d_->actionId = c.comboHits ? 60 : 0;  // hit: the combo goes on
        d_->limit = 0;
        d_->staggerCounter = 100;
        d_->health = 10000;
        ASSERT_TRUE(m_.TryAttack(a_.get(), d_.get()));
        EXPECT_EQ((a_->comboFlags & 0x20) != 0, c.counter) << c.mode << "/" << c.setting;
    }
    g_practiceController = saved;
}

}  // namespace
