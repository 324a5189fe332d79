// Tovik's spell cards and card-driven story attacks on the sample pattern:
// each card played from the hand declares once and leaves what it throws;
// the card-driven control attacks by the front card's group and the
// attacks follow the match difficulty; a few object rules the cards lean on.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "engine/MathUtil.h"
#include "tests/fighters/TovikWorld.h"

namespace {

using toviktest::Objects;
using toviktest::Pair;
using toviktest::Step;

struct LevelScope {
    int32_t saved = g_cpuLevel;
    explicit LevelScope(int32_t level) { g_cpuLevel = level; }
    ~LevelScope() { g_cpuLevel = saved; }
};

HandCard Card(int16_t id) {
    HandCard c;
    c.id = id;
    return c;
}

TEST(TovikSpellCards, EachCardDeclaresOnceAndThrowsItsObjects) {
    toviktest::SampleWorld world;
    // card, in the air, the action it starts, objects it must have thrown
    const struct {
        int16_t card;
        bool air;
        int16_t action;
        std::vector<int16_t> thrown;
    } kRows[] = {
        {200, false, 600, {850, 990}}, {201, false, 601, {851, 990}}, {202, false, 602, {852, 990}},
        {203, false, 603, {853}},      {203, true, 603, {853}},       {204, false, 604, {854}},
        {205, false, 605, {855, 810}}, {206, false, 606, {849, 810}}, {207, false, 607, {857}},
        {208, false, 608, {858}},      {208, true, 658, {858}},       {209, false, 609, {859}},
        {210, false, 610, {861}},      {211, false, 611, {861}},      {212, false, 612, {862}},
        {213, false, 613, {863}},      {214, false, 614, {864}},      {219, false, 619, {869, 990}},
    };
    for (const auto& r : kRows) {
        SeedRandom(5);
        Pair p;
        Tovik& t = *p.a;
        t.health = t.maxHealth = p.b->health = p.b->maxHealth = 1000;
        t.hand = {Card(r.card)};
        t.handCount = 1;
        if (r.air) {
            t.y = 300.0f;
            t.SetAction(8);
        }
        t.buttons[5] = 1;
        t.DecideAction();
        ASSERT_EQ(t.actionId, r.action) << r.card;
        t.buttons[5] = 0;
        std::set<int16_t> seen;
        int declarations = 0;
        for (int i = 0; i < 3000 && (t.actionId == r.action || t.actionId == 9); ++i) {
            t.pendingTimeStop = 0;
            t.Update();
            if (t.pendingTimeStop == 40) ++declarations;
            t.pendingTimeStop = 0;
            t.ApplyMovement();
            t.SettleStatus();
            t.CountDownTimers();
            t.objectManager->Update();
            for (CharacterObject* o : t.objectManager->GetObjectList()) seen.insert(o->actionId);
            ASSERT_FALSE(std::isnan(t.x) || std::isnan(t.y)) << r.card;
        }
        EXPECT_EQ(declarations, 1) << r.card;
        EXPECT_TRUE(t.hand.empty()) << r.card << " leaves the hand";
        EXPECT_TRUE(t.actionId < 300 || t.actionId == 700) << r.card << " rests in " << t.actionId;
        for (int16_t id : r.thrown) EXPECT_TRUE(seen.count(id)) << r.card << " throws " << id;
    }
}

// Cards 216..218 start 616..618, which have no rules of Tovik's: the common
// handling leaves the fighter where it is, declaring nothing and keeping the
// card. Cards past 219, and these three in the air, start nothing.
TEST(TovikSpellCards, CardsWithoutOwnRulesStartTheirActionsAndHold) {
    toviktest::SampleWorld world;
    const struct {
        int16_t card;
        bool air;
        int16_t action;  // 0: the card starts nothing
    } kRows[] = {
        {216, false, 616}, {217, false, 617}, {218, false, 618},
        {216, true, 0},    {218, true, 0},    {220, false, 0},
    };
    for (const auto& r : kRows) {
        Pair p;
        Tovik& t = *p.a;
        t.hand = {Card(r.card)};
        t.handCount = 1;
        if (r.air) {
            t.y = 300.0f;
            t.SetAction(8);
        }
        const int16_t before = t.actionId;
        t.buttons[5] = 1;
        t.DecideAction();
        t.buttons[5] = 0;
        if (r.action == 0) {
            EXPECT_EQ(t.actionId, before) << r.card;
            continue;
        }
        ASSERT_EQ(t.actionId, r.action) << r.card;
        const float x = t.x;
        for (int i = 0; i < 120; ++i) Step(t);
        EXPECT_EQ(t.actionId, r.action) << r.card;
        EXPECT_EQ(t.x, x) << r.card;
        EXPECT_EQ(t.pendingTimeStop, 0) << r.card << " declares nothing";
        EXPECT_EQ(t.hand.size(), 1u) << r.card;
        EXPECT_TRUE(t.objectManager->GetObjectList().empty()) << r.card;
    }
}

TEST(TovikSpellCards, CardCutOffBeforeItsDeclarationUsesNothing) {
    toviktest::SampleWorld world;
    Pair p;
    Tovik& t = *p.a;
    t.hand = {Card(200)};
    t.handCount = 1;
    t.SetAction(600);
    Step(t);
    t.SetAction(0);
    for (int i = 0; i < 20; ++i) Step(t);
    EXPECT_EQ(t.hand.size(), 1u);
}

TEST(TovikSpellCards, RamSlowsForOneFrameOnAContact) {
    toviktest::SampleWorld world;
    Pair p;
    Tovik& t = *p.a;
    t.x = 100.0f;
    t.SetAction(605);
    for (int i = 0; i < 200 && t.sequenceIndex != 1; ++i) Step(t);
    ASSERT_EQ(t.sequenceIndex, 1);
    Step(t);
    Step(t);
    Step(t);
    EXPECT_FLOAT_EQ(t.speedX, 25.0f);
    // A contact seen on a frame's first tick slows the ram for that frame
    // and is re-armed; the next frame runs at 25 again.
    for (int i = 0; i < 10 && t.frameTimer != t.frameDuration - 1; ++i) Step(t);
    t.contactState = 2;
    t.remainingHits = 5;
    Step(t);
    EXPECT_EQ(t.frameTimer, 0);
    EXPECT_FLOAT_EQ(t.speedX, 10.0f);
    EXPECT_EQ(t.contactState, 0);
    for (int i = 0; i < t.frameDuration; ++i) Step(t);
    EXPECT_FLOAT_EQ(t.speedX, 25.0f);
}

TEST(TovikSpellCards, RamReboundsFromAnOpponentItPressesAgainstTheWall) {
    toviktest::SampleWorld world;
    // Both walls: the opponent held at the wall ahead, the ram's hits used up
    // on it; the body push (done here as the battle does) keeps the ram 25
    // off it, short of the wall itself.
    // With hits left it goes on pressing (and hitting).
    for (int16_t hitsLeft : {0, 5})
        for (int8_t f : {1, -1}) {
            Pair p;
            Tovik& t = *p.a;
            Tovik& b = *p.b;
            b.x = f > 0 ? 1240.0f : 40.0f;
            b.facing = static_cast<int8_t>(-f);
            b.SetAction(0);
            t.facing = f;
            t.x = b.x - f * 200.0f;
            t.SetAction(605);
            for (int i = 0; i < 200 && t.sequenceIndex != 1; ++i) Step(t);
            ASSERT_EQ(t.sequenceIndex, 1);
            t.remainingHits = hitsLeft;
            for (int i = 0; i < 120 && t.sequenceIndex == 1; ++i) {
                Step(t);
                Step(b);
                if ((b.x - t.x) * f < 25.0f) t.x = b.x - f * 25.0f;
                ASSERT_EQ(t.GetWallSide(), 0);
            }
            if (hitsLeft > 0) {
                EXPECT_EQ(t.sequenceIndex, 1) << "facing " << int{f};
                continue;
            }
            EXPECT_EQ(t.sequenceIndex, 2) << "facing " << int{f};
            EXPECT_GT(t.speedY, 0.0f);
        }
}

TEST(TovikCardControl, FrontCardGroupChoosesTheAttack) {
    toviktest::SampleWorld world;
    const struct {
        int16_t card;
        std::set<int16_t> attacks;
    } kRows[] = {{1, {710}}, {5, {720, 721}}, {9, {730}}};
    for (const auto& r : kRows) {
        SeedRandom(8);
        Pair p;
        Tovik& t = *p.a;
        t.controlMode = 2;
        t.health = t.maxHealth = p.b->health = p.b->maxHealth = 1000;
        t.hand = {Card(r.card)};
        t.handCount = 1;
        std::set<int16_t> started;
        for (int i = 0; i < 4000; ++i) {
            t.UpdateCardDrivenControl();
            Step(t);
            if (t.actionId >= 710 && t.actionId <= 733) started.insert(t.actionId);
        }
        ASSERT_FALSE(started.empty()) << r.card;
        for (int16_t a : started)
            EXPECT_TRUE(r.attacks.count(a) || (r.card == 9 && a == 733)) << r.card << " " << a;
        if (r.card == 9) {
            EXPECT_TRUE(started.count(733)) << "730 goes on into 733";
        }
    }
}

TEST(TovikCardControl, SpiralAndFanFollowTheDifficulty) {
    toviktest::SampleWorld world;
    for (int32_t level : {0, 3}) {
        LevelScope scope(level);
        SeedRandom(2);
        Pair p;
        Tovik& t = *p.a;
        t.SetAction(710);
        for (int i = 0; i < 100 && t.sequenceIndex != 1; ++i) Step(t);
        ASSERT_EQ(t.sequenceIndex, 1);
        EXPECT_EQ(t.actionWork2, level == 0 ? 120 : 290) << "stream end";
        EXPECT_EQ(t.actionWork3, level == 0 ? 10 : 45) << "spread";
        // The opponent high above: the fan is aimed 45 degrees up.
        Pair q;
        Tovik& f = *q.a;
        q.b->y = 600.0f;
        f.SetAction(720);
        for (int i = 0; i < 1000 && Objects(f, 910, 0).empty(); ++i) Step(f);
        std::vector<CharacterObject*> orbs = Objects(f, 910, 0);
        ASSERT_EQ(orbs.size(), level == 0 ? 3u : 5u);
        EXPECT_NEAR(orbs[1]->ParameterFloat(0) - orbs[0]->ParameterFloat(0), level == 0 ? 45 : 40,
                    1e-3f);
    }
}

TEST(TovikCardObjects, OrbBouncesByDifficultyBeforeItBursts) {
    toviktest::SampleWorld world;
    // An orb thrown straight down from 200: at difficulty 0 it bursts at its
    // first ground contact; from 1 on the floor bounces it once first.
    for (int32_t level : {0, 1}) {
        LevelScope scope(level);
        SeedRandom(4);
        Pair p;
        Tovik& t = *p.a;
        const int32_t v[3] = {FloatParameter(90.0f), FloatParameter(10.0f), FloatParameter(0.0f)};
        t.SpawnObject(910, 640.0f, 200.0f, 1, 1, v, 3);
        int firstBlast = -1;
        for (int i = 0; i < 400 && firstBlast < 0; ++i) {
            t.objectManager->Update();
            if (!Objects(t, 910, 5).empty()) firstBlast = i;
        }
        ASSERT_GE(firstBlast, 0) << level;
        if (level == 0)
            EXPECT_LT(firstBlast, 25);
        else
            EXPECT_GT(firstBlast, 40) << "it went up again first";
    }
}

TEST(TovikCardObjects, TurningBeamOpensOverTenFramesAndCloses) {
    toviktest::SampleWorld world;
    Pair p;
    Tovik& t = *p.a;
    t.SetAction(601);
    for (int i = 0; i < 200 && Objects(t, 851, 0).empty(); ++i) Step(t);
    ASSERT_EQ(Objects(t, 851, 0).size(), 2u);
    // The declaration's time stop is over.
    t.pendingTimeStop = t.timeStop = p.b->pendingTimeStop = p.b->timeStop = 0;
    CharacterObject* beam = Objects(t, 851, 0).front();
    for (int k = 0; k < 10; ++k) {
        t.objectManager->Update();
        EXPECT_NEAR(beam->scaleY, SinDeg(9.0f * k), 1e-5f) << k;
    }
    t.objectManager->Update();
    EXPECT_NEAR(beam->scaleY, 1.0f - 0.01f, 1e-5f);
    EXPECT_EQ(beam->remainingHits, 0) << "no hit before it is fully open";
    // Tovik leaves the card: the beam closes and ends after 40 ticks.
    t.SetAction(0);
    for (int i = 0; i < 60; ++i) t.objectManager->Update();
    EXPECT_TRUE(Objects(t, 851, 0).empty() && Objects(t, 851, 1).empty());
}

}  // namespace

namespace {

using toviktest::Objects;
using toviktest::Pair;
using toviktest::Step;

TEST(TovikCardObjects, BomberLaserThrowsSubShotsByDifficulty) {
    toviktest::SampleWorld world;
    for (int32_t level : {0, 3}) {
        LevelScope scope(level);
        SeedRandom(6);
        Pair p;
        Tovik& t = *p.a;
        t.SetAction(730);
        for (int i = 0; i < 1000 && Objects(t, 920, 10).empty(); ++i) Step(t);
        ASSERT_EQ(Objects(t, 920, 10).size(), 1u);
        size_t most = 0;
        for (int i = 0; i < 20 && t.actionId == 730; ++i) {
            Step(t);
            most = std::max(most, Objects(t, 920, 2).size());
        }
        if (level == 0)
            EXPECT_EQ(most, 0u) << "no sub-shots at difficulty 0";
        else
            EXPECT_GE(most, 8u) << "one every 2 ticks at difficulty 3";
    }
}

TEST(TovikCardObjects, SpinEndsWoundBackAndUnwinds) {
    toviktest::SampleWorld world;
    LevelScope scope(3);
    SeedRandom(9);
    Pair p;
    Tovik& t = *p.a;
    t.SetAction(730);
    for (int i = 0; i < 3000 && !(t.actionId == 733 && t.sequenceIndex == 6); ++i) Step(t);
    ASSERT_EQ(t.actionId, 733);
    ASSERT_EQ(t.sequenceIndex, 6);
    // The spin's last turn, taken modulo 360 and wound back by two turns,
    // then multiplied by 0.92 once in the frame it was written.
    EXPECT_GE(t.rotationZ, -720.0f * 0.92f - 1e-3f);
    EXPECT_LE(t.rotationZ, -361.0f);
    EXPECT_EQ(Objects(t, 920, 12).size(), 1u);
    for (int i = 0; i < 3000 && t.actionId == 733; ++i) Step(t);
    EXPECT_TRUE(t.actionId == 0 || t.actionId == 9 || t.actionId == 704) << t.actionId;
}

TEST(TovikCardObjects, FuseBombRollsToAStopAndBlowsUpAtItsFuse) {
    toviktest::SampleWorld world;
    SeedRandom(12);
    Pair p;
    Tovik& t = *p.a;
    // A low toss settles at once (a fall slower than 2 does not bounce).
    const int32_t v[3] = {FloatParameter(3.0f), FloatParameter(1.0f), FloatParameter(0.0f)};
    CharacterObject* bomb = t.SpawnObject(864, 400.0f, 0.0f, 1, 1, v, 3);
    ASSERT_NE(bomb, nullptr);
    for (int i = 0; i < 170; ++i) t.objectManager->Update();
    ASSERT_EQ(Objects(t, 864, 0).size(), 1u) << "the fuse still burns";
    EXPECT_FLOAT_EQ(bomb->speedX, 0.0f) << "rolled to a stop";
    EXPECT_EQ(bomb->colorMode, 3u) << "flashing from 120 ticks";
    for (int i = 0; i < 12; ++i) t.objectManager->Update();
    EXPECT_TRUE(Objects(t, 864, 0).empty());
    EXPECT_EQ(Objects(t, 864, 1).size(), 1u) << "the blast";
    EXPECT_EQ(Objects(t, 864, 2).size(), 20u) << "the debris";
}

}  // namespace
