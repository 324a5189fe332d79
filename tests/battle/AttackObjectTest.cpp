#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "battle/AttackObject.h"
#include "battle/ShellSeam.h"
#include "tests/battle/PatternSet.h"
#include "tests/fixtures/ScopedSeam.h"
#include "tools/PatternFormat.h"

namespace {

using tools::PatternFile;
using tools::PatternFrame;
using tools::PatternRecord;
using tools::PatternSequence;

using battletest::PatternSet;

PatternSequence Frames(int count, bool loop = false) {
    PatternSequence s;
    s.loop = loop ? 1 : 0;
    for (int i = 0; i < count; ++i) {
        PatternFrame f;
        f.sourceWidth = static_cast<int16_t>(i + 1);  // tells frames apart
        s.frames.push_back(f);
    }
    return s;
}

class Probe : public AttackObject {
public:
    Probe() = default;
    explicit Probe(const PatternSet& set) {
        sequenceMap = &set.map;
        textures = &set.textures;
    }
    void StartAction() override { ++starts; }
    void Update() override { AdvanceFrame(); }
    int starts = 0;
};

TEST(AttackSequences, NavigationOverTheChain) {
    PatternSet set({
        PatternRecord::Action(1, Frames(2)),
        PatternRecord::Action(3, Frames(1)),
        PatternRecord::Continuation(Frames(2)),
        PatternRecord::Continuation(Frames(3)),
    });
    Probe o(set);
    o.SetAction(1);
    EXPECT_EQ(o.starts, 1);
    // A single sequence: every NextSequence ends the action.
    EXPECT_TRUE(o.NextSequence());
    EXPECT_TRUE(o.NextSequence());
    EXPECT_EQ(o.sequenceIndex, 0);

    o.SetAction(3);
    EXPECT_FALSE(o.NextSequence());
    EXPECT_EQ(o.frameCount, 2);
    o.actionTicks = 9;
    EXPECT_FALSE(o.NextSequence());
    EXPECT_EQ(o.sequenceIndex, 2);
    EXPECT_EQ(o.actionTicks, 0);
    EXPECT_TRUE(o.NextSequence());
    EXPECT_EQ(o.currentSequence, set.map.at(3));
    EXPECT_EQ(o.sequenceIndex, 0);

    // The first sequence has nothing before it: it restarts in place.
    o.SetFrame(0);
    o.NextFrame();
    o.actionTicks = 4;
    o.PreviousSequence();
    EXPECT_EQ(o.currentSequence, set.map.at(3));
    EXPECT_EQ(o.sequenceIndex, 0);
    EXPECT_EQ(o.actionTicks, 4);
    EXPECT_EQ(o.frameIndex, 0);

    o.SetActionSequence(3, 2);
    EXPECT_EQ(o.starts, 3);
    EXPECT_EQ(o.frameCount, 3);
    o.PreviousSequence();
    EXPECT_EQ(o.sequenceIndex, 1);
    EXPECT_EQ(o.frameCount, 2);
}

// Past the action's last sequence the links go round the ring, and the index
// names the sequence landed on, so the object's steps never see a sequence
// the action does not have.
TEST(AttackSequences, SelectingPastTheLastSequenceGoesRoundAndNamesThePlaceReached) {
    PatternSet set({
        PatternRecord::Action(3, Frames(1)),
        PatternRecord::Continuation(Frames(2)),
        PatternRecord::Continuation(Frames(3)),
    });
    Probe o(set);
    const CharacterPatternData* first = set.map.at(3);
    const struct {
        int32_t asked;
        int16_t index;
        int16_t frames;
    } cases[] = {{3, 0, 1}, {4, 1, 2}, {8, 2, 3}, {70001, 2, 3}, {-5, 0, 1}};
    for (const auto& c : cases) {
        o.SetActionSequence(3, c.asked);
        EXPECT_EQ(o.sequenceIndex, c.index) << c.asked;
        EXPECT_EQ(o.frameCount, c.frames) << c.asked;
        const CharacterPatternData* expected = first;
        for (int i = 0; i < c.index; ++i) expected = expected->next;
        EXPECT_EQ(o.currentSequence, expected) << c.asked;
    }
    // Stepping on from there keeps index and sequence together: 4 lands on
    // the second sequence, two steps end the action.
    o.SetActionSequence(3, 4);
    EXPECT_FALSE(o.NextSequence());
    EXPECT_EQ(o.sequenceIndex, 2);
    EXPECT_TRUE(o.NextSequence());
    EXPECT_EQ(o.sequenceIndex, 0);
}

TEST(AttackSequences, FramesWrapAndReportTheEndOfANonLoopingSequence) {
    PatternSet set(
        {PatternRecord::Action(1, Frames(3)), PatternRecord::Action(2, Frames(2, true))});
    Probe o(set);
    o.SetAction(1);
    EXPECT_FALSE(o.NextFrame());
    EXPECT_FALSE(o.NextFrame());
    EXPECT_EQ(o.attackFrame, &set.map.at(1)->frames[2]);
    EXPECT_EQ(o.currentFrame, o.attackFrame);
    EXPECT_TRUE(o.NextFrame());
    EXPECT_EQ(o.frameIndex, 0);
    o.PreviousFrame();
    EXPECT_EQ(o.frameIndex, 2);
    o.SetAction(2);
    EXPECT_FALSE(o.NextFrame());
    EXPECT_FALSE(o.NextFrame());  // wraps, but loops
    EXPECT_EQ(o.frameIndex, 0);
}

TEST(AttackSequences, MissingActionsAndEmptySequencesUseTheBlankFrame) {
    PatternSet set({PatternRecord::Action(1, Frames(0))});
    set.textures = {77};
    Probe o(set);
    o.SetAction(1);  // a sequence without frames
    ASSERT_NE(o.attackFrame, nullptr);
    EXPECT_EQ(o.attackFrame, &BlankCharacterSequence()->frames[0]);
    EXPECT_EQ(o.sprite.m_texture, 0u);  // not the owner's first image
    EXPECT_EQ(o.frameCount, 0);
    EXPECT_TRUE(o.NextFrame());
    o.PreviousFrame();
    EXPECT_EQ(o.frameIndex, 0);
    o.SetFrame(7);  // past the end
    EXPECT_EQ(o.attackFrame, &BlankCharacterSequence()->frames[0]);
    EXPECT_DEBUG_DEATH(o.SetAction(99), "");
}

// An object at a place, with a current frame built by hand.
struct BoxProbe : Probe {
    BoxProbe(float px, float py, int8_t face) {
        x = px;
        y = py;
        facing = face;
        attackFrame = &frame;
        currentFrame = &frame;
    }
    CharacterFrameData frame;
};

TEST(WorldBoxes, PlainBoxesFollowPositionAndFacing) {
    BoxProbe o(99.2f, 10.5f, -1);  // X = 100, Y = 11
    EXPECT_EQ(o.TransformBoxToWorld({10, -50, 30, 0}), (FrameBox{70, -61, 90, -11}));
    o.facing = 1;
    EXPECT_EQ(o.TransformBoxToWorld({10, -50, 30, 0}), (FrameBox{110, -61, 130, -11}));
    o.x = -0.5f;  // ceil gives 0
    o.y = -2.5f;  // and -2
    EXPECT_EQ(o.TransformBoxToWorld({1, 2, 3, 4}), (FrameBox{1, 4, 3, 6}));
    // A rect keeps its corner order; facing left, the corner becomes the
    // mirror image of the opposite corner.
    o.x = 100, o.y = 0;
    EXPECT_EQ(o.TransformRectToWorld({10, 5, 30, -20}), (FrameBox{110, 5, 130, -20}));
    o.facing = -1;
    EXPECT_EQ(o.TransformRectToWorld({10, 5, 30, -20}), (FrameBox{70, -20, 90, 5}));
}

TEST(WorldBoxes, RotatedBoxQuadrants) {
    const FrameBox box{-10, -40, 30, 20};  // w 40, h 60
    struct Case {
        int angle;
        FrameBox rect;
        OrientedBoxEdges edges;
    } exact[] = {
        // s >= 0, c >= 0: corner (left, bottom), edges up and right.
        {0, {-10, 20, 30, -40}, {0, -60, 40, 0}},
        // s >= 0, c < 0 (90 has c = 0, so it belongs to the first row).
        {90, {-20, -10, 40, 30}, {60, 0, 0, 40}},
        {180, {-30, -20, 10, 40}, {40, 0, 0, 60}},
        // s < 0, c >= 0.
        {270, {-40, 10, 20, -30}, {0, -40, 60, 0}},
        // Products truncated one by one: c = 0.866, s = 0.5 about (0, 0).
        {30, {-18, 12, 45, -19}, {30, -51, 34, 20}},
    };
    for (const Case& c : exact) {
        FrameBox rect;
        OrientedBoxEdges edges;
        AttackObject::TransformRotatedBox(box, c.angle, 0, 0, &rect, &edges);
        EXPECT_EQ(rect, c.rect) << c.angle;
        EXPECT_EQ(edges, c.edges) << c.angle;
    }

    // At every angle the parallelogram is the rotated box, wound one way.
    const int cx = 7, cy = -3;
    for (int angle = -360; angle <= 360; angle += 15) {
        SCOPED_TRACE(angle);
        FrameBox rect;
        OrientedBoxEdges e;
        AttackObject::TransformRotatedBox(box, angle, cx, cy, &rect, &e);
        const double a = angle * 3.14159265358979 / 180.0;
        std::vector<std::pair<double, double>> rotated;
        for (int px : {box.left, box.right})
            for (int py : {box.top, box.bottom})
                rotated.push_back({cx + std::cos(a) * (px - cx) - std::sin(a) * (py - cy),
                                   cy + std::sin(a) * (px - cx) + std::cos(a) * (py - cy)});
        const std::pair<int, int> points[] = {
            {rect.left, rect.top},
            {rect.left + e.dx1, rect.top + e.dy1},
            {rect.left + e.dx2, rect.top + e.dy2},
            {rect.left + e.dx1 + e.dx2, rect.top + e.dy1 + e.dy2}};
        for (const auto& p : points) {
            bool near = false;
            for (const auto& r : rotated)
                near |= std::abs(p.first - r.first) < 4.5 && std::abs(p.second - r.second) < 4.5;
            EXPECT_TRUE(near) << p.first << "," << p.second;
        }
        EXPECT_NEAR(rect.right, rect.left + e.dx1 + e.dx2, 4);
        EXPECT_NEAR(rect.bottom, rect.top + e.dy1 + e.dy2, 4);
        EXPECT_GT(static_cast<int64_t>(e.dx1) * e.dy2 - static_cast<int64_t>(e.dy1) * e.dx2, 0);
    }
}

TEST(WorldBoxes, BuildFollowsTheFrameFlags) {
    BoxProbe o(100.0f, 0.0f, 1);
    CharacterFrameData& f = o.frame;
    f.attackBoxes = {{0, -10, 20, 0}, {30, -10, 40, 0}, {50, -10, 60, 0}};
    f.attackBoxEdges = {OrientedBoxEdges{1, 2, 3, 4}, std::nullopt, std::nullopt};
    f.hurtBoxes = {{-5, -20, 5, 0}};
    f.pushBox = FrameBox{-8, -30, 8, 0};
    o.rotationZ = 90.9f;  // truncated to 90

    // Without rotation flags: records keep their edges, the rest is plain.
    o.BuildWorldHitBoxes();
    ASSERT_EQ(o.attackBoxCount, 3);
    ASSERT_EQ(o.hurtBoxCount, 1);
    EXPECT_EQ(o.worldAttackBoxes[0], (FrameBox{100, -10, 120, 0}));
    ASSERT_NE(o.attackBoxEdgeSlots[0], nullptr);
    EXPECT_EQ(*o.attackBoxEdgeSlots[0], (OrientedBoxEdges{1, 2, 3, 4}));
    EXPECT_EQ(o.attackBoxEdgeSlots[1], nullptr);
    EXPECT_EQ(o.worldAttackBoxes[1], (FrameBox{130, -10, 140, 0}));
    EXPECT_EQ(o.hurtBoxEdgeSlots[0], nullptr);
    ASSERT_NE(o.worldPushBox, nullptr);
    EXPECT_EQ(*o.worldPushBox, (FrameBox{92, -30, 108, 0}));

    // 0x400000 turns only the boxes without records, about (cx, -cy).
    f.frameFlags = kFrameRotateAttackBoxes;
    o.centreX = 0;
    o.centreY = 0;
    o.BuildWorldHitBoxes();
    EXPECT_EQ(o.worldAttackBoxes[0], (FrameBox{100, -10, 120, 0}));
    EXPECT_EQ(*o.attackBoxEdgeSlots[0], (OrientedBoxEdges{1, 2, 3, 4}));
    FrameBox rect;
    OrientedBoxEdges edges;
    AttackObject::TransformRotatedBox(f.attackBoxes[1], 90, 0, 0, &rect, &edges);
    EXPECT_EQ(o.worldAttackBoxes[1], o.TransformRectToWorld(rect));
    ASSERT_NE(o.attackBoxEdgeSlots[1], nullptr);
    EXPECT_EQ(*o.attackBoxEdgeSlots[1], edges);
    EXPECT_EQ(o.hurtBoxEdgeSlots[0], nullptr);

    // 0x800000 turns the hurt boxes; the centre's y is flipped.
    f.frameFlags = kFrameRotateHurtBoxes;
    o.centreX = 4.7f;
    o.centreY = 6.2f;
    o.BuildWorldHitBoxes();
    EXPECT_EQ(o.attackBoxEdgeSlots[1], nullptr);
    AttackObject::TransformRotatedBox(f.hurtBoxes[0], 90, 4, -6, &rect, &edges);
    EXPECT_EQ(o.worldHurtBoxes[0], o.TransformRectToWorld(rect));
    ASSERT_NE(o.hurtBoxEdgeSlots[0], nullptr);
    EXPECT_EQ(*o.hurtBoxEdgeSlots[0], edges);

    // Facing left: rects mirror and edges become (e2, -e3, e0, -e1).
    o.facing = -1;
    f.frameFlags = 0;
    o.BuildWorldHitBoxes();
    EXPECT_EQ(o.worldAttackBoxes[0], (FrameBox{80, 0, 100, -10}));
    EXPECT_EQ(*o.attackBoxEdgeSlots[0], (OrientedBoxEdges{3, -4, 1, -2}));
    EXPECT_EQ(o.worldAttackBoxes[2], (FrameBox{40, -10, 50, 0}));
    EXPECT_EQ(o.snapshot.facing, -1);
    EXPECT_EQ(o.snapshot.attackFrame, &f);

    f.pushBox.reset();
    o.BuildWorldHitBoxes();
    EXPECT_EQ(o.worldPushBox, nullptr);
}

TEST(WorldBoxes, ExtraAttackBoxJoinsEveryFrame) {
    BoxProbe o(200.0f, 0.0f, 1);
    o.extraAttackBox = std::make_unique<ExtraAttackBox>();
    *o.extraAttackBox = {-30, -10, 30, 10, 0, 0, 0};
    // A frame without attack boxes still gains one plain box, every time.
    for (int i = 0; i < 3; ++i) {
        o.BuildWorldHitBoxes();
        ASSERT_EQ(o.attackBoxCount, 1);
        EXPECT_EQ(o.hurtBoxCount, 0);
        EXPECT_EQ(o.worldAttackBoxes[0], (FrameBox{170, -10, 230, 10}));
        EXPECT_EQ(o.attackBoxEdgeSlots[0], nullptr);
    }
    // Turned by its own angle about its own centre; with 0x1000000 it is
    // also a hurt box with the same edges.
    o.extraAttackBox->angle = 45;
    o.extraAttackBox->centreX = 5;
    o.extraAttackBox->centreY = 5;
    o.frame.frameFlags = kFrameHurtFromAttackBoxes;
    o.frame.attackBoxes = {{0, 0, 1, 1}};
    o.frame.attackBoxEdges.resize(1);
    o.frame.hurtBoxes = o.frame.attackBoxes;
    o.BuildWorldHitBoxes();
    ASSERT_EQ(o.attackBoxCount, 2);
    ASSERT_EQ(o.hurtBoxCount, 2);
    FrameBox rect;
    OrientedBoxEdges edges;
    AttackObject::TransformRotatedBox({-30, -10, 30, 10}, 45, 5, 5, &rect, &edges);
    EXPECT_EQ(o.worldAttackBoxes[1], o.TransformRectToWorld(rect));
    ASSERT_NE(o.attackBoxEdgeSlots[1], nullptr);
    EXPECT_EQ(*o.attackBoxEdgeSlots[1], edges);
    EXPECT_EQ(o.worldHurtBoxes[1], o.worldAttackBoxes[1]);
    ASSERT_NE(o.hurtBoxEdgeSlots[1], nullptr);
    EXPECT_EQ(*o.hurtBoxEdgeSlots[1], edges);

    // Longer lists than five boxes are built in full.
    o.extraAttackBox.reset();
    o.frame.frameFlags = 0;
    o.frame.attackBoxes.assign(9, FrameBox{0, 0, 1, 1});
    o.frame.attackBoxEdges.assign(9, std::nullopt);
    o.BuildWorldHitBoxes();
    EXPECT_EQ(o.attackBoxCount, 9);
    EXPECT_EQ(o.worldAttackBoxes[8], (FrameBox{200, 0, 201, 1}));
}

// ---- Damage scale ---------------------------------------------------------

std::map<const Character*, FighterDamageValues>* g_fighters = nullptr;

class DamageScale : public ::testing::Test {
protected:
    void SetUp() override {
        g_fighters = &fighters_;
        fighterSeam_->readDamageValues = [](const Character* c, FighterDamageValues* out) {
            auto it = g_fighters->find(c);
            if (it != g_fighters->end()) *out = it->second;
        };
        oldRounding_ = std::fegetround();
        std::fesetround(FE_UPWARD);
        attacker.owner = Ch(0);
        attacker.comboOwner = Ch(1);
        attacker.target = Ch(2);
        for (int i = 0; i < 3; ++i) fighters_[Ch(i)] = FighterDamageValues{};
        fighters_[Ch(2)].maxHealth = 10000;
        fighters_[Ch(2)].health = fighters_[Ch(2)].snapshotHealth = 10000;
        frame.damage = 100;
        frame.secondDamage = 40;
        attacker.attackFrame = &frame;
        attacker.currentFrame = &frame;
        attacker.BuildWorldHitBoxes();  // the snapshot frame
    }
    void TearDown() override {
        std::fesetround(oldRounding_);
        g_fighters = nullptr;
    }
    // Stand-ins for fighters: only their addresses are used.
    Character* Ch(int i) { return reinterpret_cast<Character*>(&tags_[i]); }
    FighterDamageValues& F(int i) { return fighters_[Ch(i)]; }

    Probe attacker;
    CharacterFrameData frame;
    int tags_[3] = {};
    std::map<const Character*, FighterDamageValues> fighters_;
    fixtures::ScopedSeam<FighterSeam> fighterSeam_{g_fighterSeam};
    int oldRounding_ = FE_TONEAREST;
};

TEST_F(DamageScale, HealthFactorOfTheTarget) {
    struct Case {
        int16_t health;
        float factor;
    } cases[] = {{10000, 1.0f}, {12000, 1.0f}, {5000, 0.85f}, {0, 0.7f}, {-1, 0.7f}};
    for (const Case& c : cases) {
        F(2).snapshotHealth = c.health;
        EXPECT_NEAR(attacker.ComputeDamageScale(), c.factor, 1e-6f) << c.health;
    }
    F(2).snapshotHealth = 10000;
    EXPECT_EQ(attacker.ComputeScaledDamage(), 100);
    EXPECT_EQ(attacker.ComputeScaledSecondDamage(), 40);
}

TEST_F(DamageScale, FactorsBonusesAndComboFlags) {
    int8_t bonus[32] = {};
    bonus[5] = 5;
    bonus[31] = -5;
    F(0).bonusTable = bonus;
    F(0).attackFactor = 2.0f;
    F(2).defenceFactor = 1.5f;
    F(1).comboRate = 0.5f;
    EXPECT_FLOAT_EQ(attacker.ComputeDamageScale(), 1.5f);
    F(0).attackFactor = 1.0f;
    F(2).defenceFactor = 1.0f;
    F(1).comboRate = 1.0f;

    struct Case {
        int8_t bonusIndex;
        float scale;
    } bonuses[] = {{-1, 1.0f}, {32, 1.0f}, {127, 1.0f}, {5, 1.5f}, {31, 0.5f}, {0, 1.0f}};
    for (const Case& c : bonuses) {
        attacker.bonusIndex = c.bonusIndex;
        EXPECT_FLOAT_EQ(attacker.ComputeDamageScale(), c.scale) << static_cast<int>(c.bonusIndex);
    }
    attacker.bonusIndex = -1;

    // The optional factors apply by the attack flags of the snapshot frame.
    F(0).firstOptionalFactor = 3.0f;
    F(0).secondOptionalFactor = 5.0f;
    frame.attackFlags = kAttackFirstOptionalFactor;
    EXPECT_FLOAT_EQ(attacker.ComputeDamageScale(), 3.0f);
    frame.attackFlags = kAttackFirstOptionalFactor | kAttackSecondOptionalFactor;
    EXPECT_FLOAT_EQ(attacker.ComputeDamageScale(), 15.0f);
    frame.attackFlags = 0;

    // Combo flags of the combo owner: 0.8 each for 0x1, 0x2, 0x4; 0.85 each
    // for 0x8, 0x10; other bits nothing.
    struct Flags {
        uint32_t bits;
        float scale;
    } flags[] = {{0x1, 0.8f},     {0x3, 0.64f}, {0x7, 0.512f},           {0x8, 0.85f},
                 {0x18, 0.7225f}, {0x20, 1.0f}, {0x1F, 0.512f * 0.7225f}};
    for (const Flags& c : flags) {
        F(1).comboFlags = c.bits;
        EXPECT_NEAR(attacker.ComputeDamageScale(), c.scale, 2e-6f) << c.bits;
    }
    F(1).comboFlags = 0x1;
    EXPECT_EQ(attacker.ComputeScaledDamage(), 80);
}

TEST_F(DamageScale, DirectDamageReadsTheCurrentFrameAndHealth) {
    CharacterFrameData current;
    current.attackFlags = kAttackSecondOptionalFactor;
    F(0).secondOptionalFactor = 2.0f;
    attacker.attackFrame = &current;  // the snapshot still holds the old frame
    F(2).health = 5000;               // the snapshot health stays full
    EXPECT_FLOAT_EQ(attacker.ComputeDamageScale(), 1.0f);
    EXPECT_NEAR(attacker.ComputeComboDamageScale(), 2.0f * 0.85f, 1e-6f);
}

TEST(DamageScaleOrder, HealthFactorLastForDirectDamage) {
    // The two orders are the same product in another order; with the health
    // factor first the upward rounding of each step can differ, so the
    // functions must keep their own order.
    int oldRounding = std::fegetround();
    std::fesetround(FE_UPWARD);
    DamageScaleTerms t;
    t.attackFactor = 1.1f;
    t.defenceFactor = 0.9f;
    t.comboRate = 0.01f;
    t.targetHealth = 1;
    t.targetMaxHealth = 1000;
    t.comboFlags = 0x9;
    float first = t.attackFactor * t.defenceFactor * t.comboRate;
    first = first * (0.7f + 0.3f * 1.0f / 1000.0f);
    first = first * 0.8f;
    first = first * 0.85f;
    float last = t.attackFactor * t.defenceFactor * t.comboRate;
    last = last * 0.8f;
    last = last * 0.85f;
    last = last * (0.7f + 0.3f * 1.0f / 1000.0f);
    ASSERT_NE(first, last);
    EXPECT_EQ(ComputeDamageScaleFrom(t, false), first);
    EXPECT_EQ(ComputeDamageScaleFrom(t, true), last);
    std::fesetround(oldRounding);
}

// ---- Families --------------------------------------------------------------

TEST(AttackFamilies, ContactStateReflectionAndUnlinking) {
    Probe root, a, b, grandchild;
    for (Probe* child : {&a, &b}) {
        child->parent = &root;
        root.children.push_back(child);
    }
    grandchild.parent = &a;
    a.children.push_back(&grandchild);
    root.snapshot.remainingHits = 3;
    a.snapshot.remainingHits = 2;
    b.snapshot.remainingHits = 5;
    grandchild.snapshot.remainingHits = 9;

    // From any member: the root and the root's children.
    a.SetFamilyContactState(4);
    EXPECT_EQ(root.contactState, 4);
    EXPECT_EQ(b.contactState, 4);
    EXPECT_EQ(root.remainingHits, 2);
    EXPECT_EQ(a.remainingHits, 1);
    EXPECT_EQ(b.remainingHits, 4);
    EXPECT_EQ(grandchild.contactState, 0);

    // Copying keeps each member's own offset.
    Probe other;
    other.contactState = 7;
    other.hitStop = 12;
    other.remainingHits = 10;
    other.snapshot.remainingHits = 4;
    root.CopyContactState(other);
    EXPECT_EQ(root.contactState, 7);
    EXPECT_EQ(root.hitStop, 12);
    EXPECT_EQ(root.remainingHits, 10 + (3 - 4));
    EXPECT_EQ(b.remainingHits, 10 + (5 - 4));
    EXPECT_EQ(b.hitStop, 12);

    Probe reflector;
    reflector.comboOwner = reinterpret_cast<Character*>(&reflector);
    reflector.target = reinterpret_cast<Character*>(&other);
    b.ReflectFamily(reflector);
    for (Probe* p : {&root, &a, &b}) {
        EXPECT_EQ(p->facing, -1);
        EXPECT_EQ(p->comboOwner, reflector.comboOwner);
        EXPECT_EQ(p->target, reflector.target);
        EXPECT_EQ(p->reflectionCount, 1);
    }
    EXPECT_EQ(grandchild.facing, 1);

    {
        Probe late;
        late.parent = &root;
        root.children.push_back(&late);
    }
    EXPECT_EQ(root.children.size(), 2u);  // a destroyed child leaves the list
    auto parent = std::make_unique<Probe>();
    grandchild.parent = parent.get();
    a.children.remove(&grandchild);
    parent->children.push_back(&grandchild);
    parent.reset();
    EXPECT_EQ(grandchild.parent, nullptr);  // a destroyed parent unlinks its children
}

}  // namespace
