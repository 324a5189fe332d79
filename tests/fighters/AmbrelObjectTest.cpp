// Ambrel's shots and objects: what the normal attacks fire and what it
// costs, the ground wave's eruption, attack 412's signal, the healing orb
// and the beam.
#include <gtest/gtest.h>

#include <vector>

#include "tests/fighters/AmbrelWorld.h"

namespace {

using ambreltest::Pair;
using ambreltest::RunWhile;
using ambreltest::SampleWorld;
using ambreltest::Spawn;
using ambreltest::Step;
using ambreltest::StepObjects;
using sampleworld::Objects;

// Held through the charge frame the fans fire ten shots and the discs come
// in two pairs; let go, the plain forms fire. Every one costs one orb.
TEST(AmbrelNormals, ShotsByChargeAndTheirCost) {
    struct Row {
        int16_t action;
        bool held;
        int16_t object, sequence;
        size_t count;
        int16_t ending;  // the action it rests in (-1: not checked)
    };
    // The discs of a pair (801 in sequence 2) leave after-images (3), not
    // counted here.
    const Row rows[] = {
        {400, false, 800, -1, 6, 0},   {400, true, 800, -1, 10, 0},  {401, true, 800, -1, 10, 0},
        {402, false, 800, -1, 8, 2},   {404, false, 800, -1, 6, -1}, {404, true, 800, -1, 10, -1},
        {405, false, 800, -1, 10, -1}, {406, true, 800, -1, 10, -1}, {410, false, 801, 0, 1, 0},
        {411, false, 801, 2, 2, 0},    {411, true, 801, 2, 4, 0},    {414, false, 801, 0, 1, -1},
        {415, true, 801, 2, 4, -1},    {416, false, 801, 2, 2, -1},  {416, true, 801, 2, 4, -1},
        {412, false, 801, 4, 3, 0},
    };
    for (const Row& r : rows) {
        SampleWorld world;
        Pair p;
        Ambrel& a = *p.a;
        a.x = 200.0f;
        p.b->x = 900.0f;
        a.spirit = 1000;
        if (r.action >= 404 && r.action != 410 && r.action != 411 && r.action != 412) a.y = 300.0f;
        a.SetAction(r.action);
        a.buttons[1] = a.buttons[2] = r.held ? 1 : 0;
        RunWhile(a, r.action);
        EXPECT_EQ(Objects(a, r.object, r.sequence).size(), r.count)
            << r.action << (r.held ? " held" : "");
        EXPECT_EQ(1000 - a.spirit, 200) << r.action;
        if (r.ending >= 0) {
            EXPECT_EQ(a.actionId, r.ending) << r.action;
        }
    }
}

TEST(AmbrelNormals, TheFanAimsWithinItsBandAndTheLowHeavyShotSignals) {
    SampleWorld world;
    Pair p;
    Ambrel& a = *p.a;
    a.x = 200.0f;
    p.b->x = 500.0f;
    p.b->y = 600.0f;
    a.spirit = 1000;
    a.SetAction(401);
    RunWhile(a, 401);
    const std::vector<CharacterObject*> first = Objects(a, 800, 0);
    ASSERT_FALSE(first.empty());
    // High above, the aim is held at the band's upper bound, -40: the first
    // shot leaves at aim + 15.
    EXPECT_FLOAT_EQ(first[0]->ParameterFloat(0), -25.0f);

    a.SetAction(412);
    int t = 0;
    while (a.objectSignalTime == 0 && t++ < 100) Step(a);
    EXPECT_EQ(a.objectSignalTime, 10);
}

// The wave passes under a standing opponent, erupts under one who jumps,
// into 1, 2 or 4 pillars by the level of card 100 at that moment.
TEST(AmbrelObjects, TheGroundWaveEruptsUnderAJumperByLevel) {
    struct Row {
        float opponentY;
        int8_t level;
        size_t pillars;
    };
    for (const Row& r :
         {Row{0.0f, 4, 0}, Row{150.0f, 0, 1}, Row{150.0f, 3, 2}, Row{150.0f, 4, 4}}) {
        SampleWorld world;
        Pair p;
        Ambrel& a = *p.a;
        p.b->x = a.x + 30.0f;
        p.b->y = r.opponentY;
        a.bonusTable[0] = r.level;
        Spawn(a, 810, a.x, 0.0f, {0.0f, 10.0f, 0.0f});
        StepObjects(a, 1);
        EXPECT_EQ(Objects(a, 810, 1).size() + Objects(a, 810, 4).size(), r.pillars)
            << r.opponentY << " level " << int(r.level);
        EXPECT_EQ(Objects(a, 810, 0).size(), r.pillars == 0 ? 1u : 0u);
    }
}

// While the signal runs, discs, pillars, drops and shots end in two blasts,
// an orb in its own blast, and a remnant turns into a blast.
TEST(AmbrelObjects, TheSignalTurnsWaitingObjectsIntoBlasts) {
    struct Row {
        int16_t id;
        float sequence;
        int16_t blastId;
        size_t blasts;
    };
    for (const Row& r : {Row{801, 0, 826, 2}, Row{810, 1, 826, 2}, Row{815, 0, 826, 2},
                         Row{825, 0, 826, 2}, Row{827, 0, 827, 1}, Row{826, 0, 826, 2}}) {
        SampleWorld world;
        Pair p;
        Ambrel& a = *p.a;
        Spawn(a, r.id, 600.0f, 200.0f, {0.0f, 1.0f, r.sequence});
        StepObjects(a, 1);
        EXPECT_EQ(Objects(a, r.blastId, 0).size(), r.id == r.blastId ? 1u : 0u)
            << "no signal yet: " << r.id;
        a.objectSignalTime = 10;
        StepObjects(a, 1);
        if (r.id == 826) {
            EXPECT_EQ(Objects(a, 826, 1).size(), 1u) << "the remnant became a blast";
            EXPECT_EQ(Objects(a, 826, 2).size(), 1u) << "with its ring";
        } else {
            EXPECT_EQ(Objects(a, r.id, 0).size(), 0u) << r.id << " ended";
            EXPECT_EQ(Objects(a, r.blastId).size(), r.blasts) << r.id;
        }
    }
}

TEST(AmbrelObjects, HealingOrbsHealOnlyNearAndNeverTheFallenOrPastTheMaximum) {
    struct Row {
        float dx, dy;
        int16_t health;
        int16_t healed;
    };
    const int16_t max = 1000;
    for (const Row& r :
         {Row{0.0f, 100.0f, 500, 550}, Row{0.0f, 250.0f, 500, 500}, Row{60.0f, 180.0f, 500, 550},
          Row{0.0f, 100.0f, 980, max}, Row{0.0f, 100.0f, 0, 0}}) {
        SampleWorld world;
        Pair p;
        Ambrel& a = *p.a;
        a.maxHealth = max;
        a.health = r.health;
        AmbrelObject* orb = Spawn(a, 830, a.x + r.dx, a.y + r.dy, {0.0f, 0.0f, 1.0f});
        orb->speedX = orb->speedY = 0.0f;
        orb->SetP(1, 0.0f);
        a.objectManager->Update();
        EXPECT_EQ(a.health, r.healed) << r.dx << ", " << r.dy << " at " << r.health;
    }
    // In a hit reaction the orb stops and fades.
    SampleWorld world;
    Pair p;
    Ambrel& a = *p.a;
    a.SetAction(60);
    AmbrelObject* orb = Spawn(a, 830, a.x, a.y + 100.0f, {0.0f, 5.0f, 1.0f});
    a.health = 100;
    a.objectManager->Update();
    EXPECT_EQ(a.health, 100);
    EXPECT_EQ(orb->speedX, 0.0f);
    EXPECT_EQ(orb->workCounters[0], 1);
}

TEST(AmbrelObjects, TheBeamSlowsOnlyAnOpponentInsideIt) {
    SampleWorld world;
    Pair p;
    Ambrel& a = *p.a;
    AmbrelObject* beam = Spawn(a, 821, 600.0f, 0.0f, {2.0f, 0.0f, 2.0f});
    for (const float x : {650.0f, 710.0f}) {
        p.b->x = x;
        p.b->horizontalSpeedFactor = 1.0f;
        a.objectManager->Update();
        EXPECT_EQ(p.b->horizontalSpeedFactor, x <= 600.0f + 50.0f * beam->scaleX ? 0.2f : 1.0f)
            << x;
    }
    // A new beam starting fades the old one out.
    a.SetAction(0);
    a.actionId = 545;
    a.sequenceIndex = 0;
    a.frameIndex = 0;
    p.b->x = 610.0f;
    p.b->horizontalSpeedFactor = 1.0f;
    a.objectManager->Update();
    EXPECT_EQ(beam->workCounters[0], 1);
    EXPECT_EQ(p.b->horizontalSpeedFactor, 1.0f);
}

TEST(AmbrelObjects, ANewVolleyBurstsTheShotsStillFlying) {
    SampleWorld world;
    Pair p;
    Ambrel& a = *p.a;
    Spawn(a, 825, 500.0f, 200.0f, {0.0f, 7.0f, 0.0f});
    StepObjects(a, 3);
    ASSERT_EQ(Objects(a, 825, 0).size(), 1u);
    a.actionId = 561;
    a.sequenceIndex = 0;
    a.frameIndex = 0;
    StepObjects(a, 1);
    EXPECT_EQ(Objects(a, 825, 0).size(), 0u);
    EXPECT_EQ(Objects(a, 825, 1).size(), 8u);
    EXPECT_EQ(Objects(a, 826, 0).size(), 1u) << "and a remnant";
}

}  // namespace
