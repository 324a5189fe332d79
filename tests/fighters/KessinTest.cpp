// Kessin: the snapshot recording and its replay, the round reset, the
// prologue, movement and A attacks on the sample pattern, and the decision.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/fighters/KessinWorld.h"

namespace {

using kessintest::Pair;
using kessintest::SampleWorld;
using kessintest::Step;

KessinObject* SpawnCompanion(Kessin& k) {
    return static_cast<KessinObject*>(k.SpawnObject(899, k.x, k.y, k.facing, 1, nullptr, 0));
}

TEST(KessinSnapshots, QueueHoldsTheLastSixtyNewestFirst) {
    SampleWorld world;
    Pair p;
    Character* asCharacter = p.a.get();  // the manager's status pass calls the slot
    for (int i = 0; i < 100; ++i) {
        p.a->x = static_cast<float>(i);
        asCharacter->UpdateStatus();
    }
    ASSERT_EQ(p.a->snapshots.size(), Kessin::kSnapshotDepth);
    EXPECT_EQ(p.a->snapshots.front().x, 99.0f);
    EXPECT_EQ(p.a->snapshots.back().x, 40.0f);
    for (size_t n = 0; n + 1 < p.a->snapshots.size(); ++n)
        EXPECT_EQ(p.a->snapshots[n].x, p.a->snapshots[n + 1].x + 1.0f);
}

TEST(KessinSnapshots, ArmedAttackMarksOnlyTheNextSnapshot) {
    SampleWorld world;
    Pair p;
    p.a->SetAction(300);  // arm 1
    EXPECT_EQ(p.a->remainingHits, 1);
    EXPECT_EQ(p.a->mimicRearm(), 1);
    p.a->UpdateStatus();
    p.a->UpdateStatus();
    EXPECT_EQ(p.a->snapshots[1].rearm, 1);
    EXPECT_EQ(p.a->snapshots[0].rearm, 0);
    EXPECT_EQ(p.a->mimicRearm(), 0);
}

TEST(KessinSnapshots, ReplayCopiesPlacementAndReappliesOnlyANewFrame) {
    SampleWorld world;
    Pair p;
    KessinObject* o = SpawnCompanion(*p.a);
    ASSERT_NE(o, nullptr);
    const float oldX = o->x;
    o->ApplySnapshot(10);  // nothing recorded yet: untouched
    EXPECT_EQ(o->x, oldX);

    p.a->SetAction(300);
    p.a->x = 123.0f;
    p.a->y = 45.0f;
    p.a->scaleX = 1.5f;
    p.a->rotationZ = 30.0f;
    p.a->facing = -1;
    p.a->UpdateStatus();
    o->contactState = 2;
    o->remainingHits = 0;
    o->ApplySnapshot(0);
    EXPECT_EQ(o->attackFrame, p.a->attackFrame);
    EXPECT_EQ(o->x, 123.0f);
    EXPECT_EQ(o->y, 45.0f);
    EXPECT_EQ(o->scaleX, 1.5f);
    EXPECT_EQ(o->rotationZ, 30.0f);
    EXPECT_EQ(o->facing, -1);
    EXPECT_EQ(o->remainingHits, 1);  // re-armed by the snapshot
    EXPECT_EQ(o->contactState, 0);

    // Same frame again: the sprite is not re-applied (a marker on it stays),
    // but the placement is copied.
    o->sprite.m_uSize = 777.0f;
    o->x = 0.0f;
    o->ApplySnapshot(0);
    EXPECT_EQ(o->sprite.m_uSize, 777.0f);
    EXPECT_EQ(o->x, 123.0f);

    // Beyond the queue: the oldest snapshot, never outside it.
    p.a->x = 200.0f;
    p.a->UpdateStatus();
    o->ApplySnapshot(50);
    EXPECT_EQ(o->x, 123.0f);
}

TEST(KessinRound, ResetKeepsTheQueueAndClearsTheCompanionFields) {
    SampleWorld world;
    Pair p;
    for (int i = 0; i < 70; ++i) p.a->UpdateStatus();
    p.a->companionOrder = 3;
    p.a->mimicTimer = 9;
    p.a->anchorSet = 1;
    p.a->anchorX = 5.0f;
    p.a->companionSpawned = 1;
    p.a->ResetForRound();
    EXPECT_EQ(p.a->snapshots.size(), Kessin::kSnapshotDepth);
    EXPECT_EQ(p.a->companionOrder, 0);
    EXPECT_EQ(p.a->mimicTimer, 0);
    EXPECT_EQ(p.a->anchorSet, 0);
    EXPECT_EQ(p.a->anchorX, 0.0f);
    EXPECT_EQ(p.a->shadowOffset, -6.0f);
    EXPECT_EQ(p.a->snapshot.frameData, nullptr);
}

TEST(KessinPrologue, HitStopCountsTimersButHoldsTheAction) {
    SampleWorld world;
    Pair p;
    p.a->SetAction(301);
    p.a->hitStop = 5;
    p.a->companionStalkTimer = 3;
    p.a->mimicTimer = 4;
    p.a->mimicStopsCardGain = 1;
    p.a->cardGaugeFactor = 1.0f;
    const int16_t frame = p.a->frameIndex, timer = p.a->frameTimer;
    p.a->Update();
    EXPECT_EQ(p.a->companionStalkTimer, 2);
    EXPECT_EQ(p.a->mimicTimer, 3);
    EXPECT_EQ(p.a->cardGaugeFactor, 0.0f);
    EXPECT_EQ(p.a->downOffsetY, 90);
    EXPECT_EQ(p.a->frameIndex, frame);
    EXPECT_EQ(p.a->frameTimer, timer);
    // A spell card clears the mimic timer; at 0 the card-gain stop ends too.
    p.a->hitStop = 0;
    p.a->actionId = 603;
    p.a->Update();
    EXPECT_EQ(p.a->mimicTimer, 0);
    p.a->Update();
    EXPECT_EQ(p.a->mimicStopsCardGain, 0);
}

// Every built action reaches a resting action, with finite numbers, on the
// sample pattern; facing -1 mirrors +1.
TEST(KessinActions, EveryBuiltActionComesToRest) {
    // The walks run while the stick is held, so they are left out.
    const int16_t kActions[] = {0,   1,   2,   3,   6,   7,   8,   9,   10,  197, 198, 199, 200,
                                201, 202, 203, 204, 208, 209, 210, 211, 212, 214, 215, 217, 220,
                                221, 222, 223, 224, 225, 226, 300, 301, 302, 303, 304, 305, 306,
                                307, 308, 309, 310, 311, 320, 321, 322, 323, 330};
    for (int16_t id : kActions) {
        float endX[2] = {};
        for (int side = 0; side < 2; ++side) {
            SampleWorld world;
            Pair p;
            Kessin& k = *p.a;
            k.facing = side == 0 ? 1 : -1;
            k.x = 640.0f;
            p.b->x = k.x + 300.0f * k.facing;
            const bool air = (id >= 6 && id <= 9) || id == 202 || id == 203 ||
                             (id >= 214 && id <= 217 && id != 215) || id == 225 || id == 226 ||
                             (id >= 306 && id <= 310);
            if (air) k.y = 200.0f;
            k.SetAction(id);
            int t = 0;
            for (; t < 2000; ++t) {
                Step(k);
                ASSERT_TRUE(std::isfinite(k.x) && std::isfinite(k.y) && std::isfinite(k.speedX))
                    << id;
                if ((k.actionId == 0 || k.actionId == 2) && k.y <= 0.0f) break;
            }
            EXPECT_LT(t, 2000) << "action " << id << " rests in " << k.actionId;
            endX[side] = k.x - 640.0f;
        }
        EXPECT_FLOAT_EQ(endX[0], -endX[1]) << "action " << id;
    }
}

TEST(KessinActions, WalkAndDashSpeeds) {
    SampleWorld world;
    Pair p;
    Kessin& k = *p.a;
    k.SetAction(4);
    EXPECT_EQ(k.speedX, 4.0f);
    k.SetAction(200);
    for (int t = 0; t < 200 && !(k.sequenceIndex == 1 && k.actionTicks == 0); ++t) k.Update();
    EXPECT_EQ(k.sequenceIndex, 1);
    EXPECT_FLOAT_EQ(k.speedX, 15.0f);
    EXPECT_EQ(k.keepMomentum, 1);
    // Stick released: the dash stops on its 6th tick of sequence 1 (the
    // entering tick counted above is the first).
    int ticks = 0;
    while (k.actionId == 200 && ticks < 100) {
        k.Update();
        ++ticks;
    }
    EXPECT_EQ(k.actionId, 204);
    EXPECT_EQ(ticks, 5);
}

// The decision on the sample pattern: A by distance, the chain after contact.
TEST(KessinDecision, AStartsByDistanceAndChainsAfterContact) {
    struct Case {
        float distance;
        int32_t stickX, stickY;
        int16_t from;
        int32_t contact;
        int16_t expected;
    };
    const Case kCases[] = {
        {80.0f, 0, 0, 0, 0, 300},   {300.0f, 0, 0, 0, 0, 301},  {300.0f, 1, 0, 0, 0, 302},
        {80.0f, 0, 1, 0, 0, 303},   {300.0f, 0, 1, 0, 0, 311},  {80.0f, 1, 1, 0, 0, 304},
        {80.0f, -1, 0, 0, 0, 330},  {80.0f, 0, 0, 300, 2, 320}, {80.0f, 0, 0, 320, 7, 321},
        {80.0f, 1, 0, 200, 0, 305},
    };
    for (const Case& c : kCases) {
        SampleWorld world;
        Pair p;
        Kessin& k = *p.a;
        p.b->x = k.x + c.distance;
        k.SetAction(c.from);
        k.contactState = c.contact;
        k.stickX = c.stickX;
        k.stickY = c.stickY;
        k.buttons[0] = 2;
        // Open every frame to actions for the decision's own rules.
        k.attackFrame->frameFlags |= CharacterEx::kFrameAcceptsActions;
        k.currentSequence->cancelLevel = 0;
        k.DecideAction();
        EXPECT_EQ(k.actionId, c.expected) << c.distance << " " << c.from;
    }
}

}  // namespace
