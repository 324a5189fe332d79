// Ulmeth: the update head (guard spark, timed hex, curse, the story phases),
// the card-driven control, the script commands and the input decision on the
// sample pattern.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/CharacterEx.h"
#include "tests/fighters/UlmethWorld.h"

namespace {

using ulmethtest::Count;
using ulmethtest::HoldCards;
using ulmethtest::Pair;
using ulmethtest::SampleWorld;

TEST(UlmethHead, TheHexRunsItsFramesWithSignsOnEveryTenthBattleFrame) {
    struct Case {
        int32_t kind;
        int16_t sign;  // the hex sign's kind (sequence)
    };
    for (const Case& c : {Case{1, 4}, Case{2, 5}, Case{3, 6}}) {
        SCOPED_TRACE(c.kind);
        SampleWorld world;
        Pair p;
        Ulmeth& a = *p.a;
        a.bonusTable[3] = 2;  // card 103 at level 2
        a.hexKind = c.kind;
        a.hexTime = 60;
        for (int n = 0; n < 60; ++n) {
            g_battleFrame = static_cast<uint32_t>(n + 1);
            p.b->defenceFactor = 1.0f;
            p.b->noGuardOrbCost = 0;
            p.b->hitTallyPenalty = 0.0f;
            a.Update();
            if (n == 59) break;
            EXPECT_EQ(a.hexKind, c.kind) << n;
            EXPECT_FLOAT_EQ(p.b->defenceFactor, c.kind == 1 ? 1.1f + 0.05f * 2.0f : 1.0f);
            EXPECT_EQ(p.b->noGuardOrbCost, c.kind == 2 ? 1 : 0);
            EXPECT_FLOAT_EQ(p.b->hitTallyPenalty, c.kind == 3 ? 0.1f + 0.1f * 2.0f : 0.0f);
        }
        EXPECT_EQ(a.hexTime, 0) << "60 frames last 60 calls";
        EXPECT_EQ(a.hexKind, 0);
        size_t signs = 0;
        for (CharacterObject* o : sampleworld::Objects(a, 825))
            if (o->ParameterFloat(2) == static_cast<float>(c.sign)) ++signs;
        EXPECT_EQ(signs, 6u) << "frames 10, 20, .. 60";
        p.b->defenceFactor = 1.0f;
        a.Update();
        EXPECT_FLOAT_EQ(p.b->defenceFactor, 1.0f) << "a spent hex does nothing";
    }
}

TEST(UlmethHead, TheCurseNeverTakesTheLastPointAndItsRingsComeOnce) {
    struct Case {
        int32_t condition;
        int16_t opponentAction;
        int16_t health, healthAfter;
        float damageDealt;
    };
    // Card 111 at level 2: C + 1 = 3 points a frame, or a factor 1.3.
    const Case kCases[] = {
        {1, 50, 100, 97, 1.0f}, {1, 50, 3, 1, 1.0f},      {1, 0, 100, 100, 1.0f},
        {2, 150, 2, 1, 1.0f},   {3, 300, 100, 100, 1.3f}, {4, 201, 100, 100, 1.3f},
        {4, 0, 100, 100, 1.0f},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.condition << " " << c.opponentAction);
        SampleWorld world;
        Pair p;
        Ulmeth& a = *p.a;
        a.bonusTable[11] = 2;
        a.curseCondition = c.condition;
        p.b->SetAction(c.opponentAction);
        p.b->health = c.health;
        a.attackFactor = 1.0f;
        g_battleFrame = 3;
        a.Update();
        EXPECT_EQ(p.b->health, c.healthAfter);
        EXPECT_FLOAT_EQ(a.attackFactor, c.damageDealt);
        EXPECT_EQ(a.curseActive, c.healthAfter != c.health || c.damageDealt != 1.0f);
        a.Update();
        size_t rings = 0;
        for (CharacterObject* o : sampleworld::Objects(a, 827))
            if (o->ParameterFloat(2) == 5.0f) ++rings;
        EXPECT_EQ(rings, 3u) << "three rings, once";
    }
    SampleWorld world;
    Pair p;
    p.a->curseCondition = 3;
    p.a->curseActive = 1;
    p.a->Update();
    EXPECT_EQ(p.a->curseCondition, 0) << "without card 111 the curse is off";
    EXPECT_EQ(p.a->curseActive, 0);
}

TEST(UlmethHead, AGuardPutsUpOneSparkThatLetsGoWhenTheGuardEnds) {
    SampleWorld world;
    Pair p;
    Ulmeth& a = *p.a;
    a.SetAction(154);
    a.Update();
    const auto sparks = sampleworld::Objects(a, 998, 0);
    ASSERT_EQ(sparks.size(), 1u);
    EXPECT_FLOAT_EQ(sparks[0]->x, a.x + 40.0f);
    EXPECT_FLOAT_EQ(sparks[0]->y, a.y + 148.0f);
    a.Update();
    EXPECT_EQ(Count(a, 998, 0), 1u);
    a.SetAction(0);
    a.objectManager->Update();
    EXPECT_EQ(a.GuardLatch(), 0) << "the spark clears the latch as it lets go";
    a.SetAction(158);
    a.Update();
    EXPECT_EQ(Count(a, 998, 0), 2u);
}

TEST(UlmethHead, TheLastPhaseHasItsOwnWeights) {
    struct Case {
        uint16_t card;
        float defence, tally;
    };
    for (const Case& c : {Case{0, 0.25f, 2.0f}, Case{9, 0.25f, 1.0f}, Case{17, 0.4f, 1.0f}}) {
        SCOPED_TRACE(c.card);
        SampleWorld world;
        Pair p;
        Ulmeth& a = *p.a;
        HoldCards(a, c.card, 1);
        a.Update();
        EXPECT_FLOAT_EQ(a.defenceFactor, c.defence);
        EXPECT_FLOAT_EQ(a.damageTallyFactor, c.tally);
        EXPECT_EQ(a.guardLock, 2);
    }
}

TEST(UlmethControl, PhaseCardsOpenWithTheDeclarationAndHandOverAt248) {
    struct Case {
        uint16_t card;
        int16_t action, step;
    };
    const Case kCases[] = {{2, 770, 2}, {6, 770, 1}, {13, 770, 1}, {18, 773, 1}, {250, 0, 0}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.card);
        SampleWorld world;
        Pair p;
        Ulmeth& a = *p.a;
        HoldCards(a, c.card, 2);
        a.SetAction(c.card >= 248 ? 700 : 0);
        a.UpdateCardDrivenControl();
        EXPECT_EQ(a.actionId, c.action);
        EXPECT_EQ(a.fighterCounters[3], c.step);
        if (c.action == 770) {
            EXPECT_EQ(a.fighterCounters[2], 600);
        }
    }
}

TEST(UlmethControl, TheStoryJumpLeansTowardTheCentre) {
    SampleWorld world;
    Pair p;
    Ulmeth& a = *p.a;
    HoldCards(a, 1, 2);
    a.phaseStarted = 1;
    for (int n = 0; n < 40; ++n) {
        a.x = n % 2 == 0 ? 300.0f : 1000.0f;
        a.facing = 1;
        a.SetAction(0);
        a.fighterCounters[3] = 1;
        p.b->x = a.x + 100.0f;
        a.UpdateCardDrivenControl();
        ASSERT_TRUE(a.actionId >= 701 && a.actionId <= 703);
        EXPECT_EQ(a.fighterCounters[3], 2);
        // Left of the centre facing right the speed lies in -2..13, right of
        // it in -13..2; 702 from 5 up, 703 from -5 down.
        const float v = a.scriptJumpSpeedX;
        if (n % 2 == 0)
            EXPECT_TRUE(v >= -2.0f && v <= 13.0f) << v;
        else
            EXPECT_TRUE(v >= -13.0f && v <= 2.0f) << v;
        EXPECT_EQ(a.actionId, v >= 5.0f ? 702 : v <= -5.0f ? 703 : 701);
        EXPECT_TRUE(a.scriptJumpSpeedY >= 10.0f && a.scriptJumpSpeedY <= 15.0f);
    }
}

TEST(UlmethScript, CommandsPlaceAndWait) {
    SampleWorld world;
    Pair p;
    Ulmeth& a = *p.a;
    EXPECT_FALSE(a.RunCharacterScriptCommand(101));
    EXPECT_EQ(a.actionId, 780);
    EXPECT_FLOAT_EQ(a.x, 640.0f);
    EXPECT_FLOAT_EQ(a.y, 600.0f);
    EXPECT_FALSE(a.RunCharacterScriptCommand(400));
    EXPECT_EQ(a.actionId, 780);
    EXPECT_EQ(a.sequenceIndex, 1);
    EXPECT_EQ(a.facing, -1);
    EXPECT_FALSE(a.RunCharacterScriptCommand(403));
    EXPECT_EQ(a.actionId, 788);
    EXPECT_EQ(a.sequenceIndex, 2);
    EXPECT_TRUE(a.RunCharacterScriptCommand(409)) << "788 not yet at sequence 7";
    a.SelectSequence(7);
    EXPECT_FALSE(a.RunCharacterScriptCommand(409));
    EXPECT_FALSE(a.RunCharacterScriptCommand(1));
    EXPECT_EQ(a.actionWork1, 640);
    EXPECT_FLOAT_EQ(a.x, 100.0f);
    EXPECT_TRUE(a.RunCharacterScriptCommand(7)) << "waits for the stand";
    EXPECT_FALSE(a.RunCharacterScriptCommand(3));
    EXPECT_EQ(a.groundAwareMovement, 1);
    EXPECT_FALSE(a.RunCharacterScriptCommand(4242)) << "an unknown command holds no scene";
}

// The decision on the neutral frames of the sample pattern: crouching down
// (action 1) is the second stance, standing up (3) the first.
TEST(UlmethDecision, StancesChooseTheMovesTheyOffer) {
    struct Case {
        const char* name;
        int16_t from;
        float y;
        int32_t stickX, stickY;  // stickX along the facing
        int button;              // 0..5 pressed at 2 frames, -1 none
        bool dashHeld;
        int16_t spirit;
        int16_t action, sequence;
    };
    const Case kCases[] = {
        {"stance 2 up jumps at its fifth sequence", 1, 0.0f, 0, -1, -1, false, 1000, 208, 4},
        {"stance 2 up forward", 1, 0.0f, 1, -1, -1, false, 1000, 209, 4},
        {"stance 2 dash forward hops", 1, 0.0f, 1, 0, -1, true, 1000, 206, 0},
        {"stance 2 dash back hops", 1, 0.0f, -1, 0, -1, true, 1000, 207, 0},
        {"stance 1 offers no jump", 3, 0.0f, 0, -1, -1, false, 1000, 3, 0},
        {"stance 1 offers no dash", 3, 0.0f, 1, 0, -1, true, 1000, 3, 0},
        {"button 2 in stance 2", 1, 0.0f, 0, 1, 1, false, 1000, 402, 0},
        {"button 3 in stance 2", 1, 0.0f, 0, 1, 2, false, 1000, 412, 0},
        {"button 2 standing", 0, 0.0f, 0, 0, 1, false, 1000, 400, 0},
        {"button 2 without an orb", 0, 0.0f, 0, 0, 1, false, 199, 0, 0},
        {"button 1 near", 0, 0.0f, 0, 0, 0, false, 0, 300, 0},
        {"flight straight down dives", 9, 300.0f, 0, 1, -1, true, 1000, 218, 0},
        {"flight forward", 9, 300.0f, 1, 0, -1, true, 1000, 214, 0},
        {"air button 3 down", 9, 300.0f, 0, 1, 2, false, 1000, 416, 0},
        {"air button 3 forward", 9, 300.0f, 1, 0, 2, false, 1000, 415, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        SampleWorld world;
        Pair p;
        Ulmeth& a = *p.a;
        p.b->x = 480.0f;
        a.SetAction(c.from);
        a.y = c.y;
        a.spirit = c.spirit;
        a.stickX = c.stickX * a.facing;
        a.stickY = c.stickY;
        if (c.dashHeld) a.buttons[3] = 5;
        if (c.button >= 0) a.buttons[c.button] = 2;
        a.DecideAction();
        EXPECT_EQ(a.actionId, c.action);
        EXPECT_EQ(a.sequenceIndex, c.sequence);
        if (c.action == 214) {
            EXPECT_EQ(a.floatWork1, 1.0f);
        }
    }
}

// Card 111 goes through the common level-up whichever way the stick is held;
// every such use gives the curse a condition, so its ring of three stones
// stands instead of being remade and dropped every update.
TEST(UlmethDecision, CardOneElevenTakesACurseConditionWithAnyHeldDirection) {
    struct Case {
        const char* name;
        int32_t stickX, stickY;  // stickX along the facing
    };
    for (const Case& c :
         {Case{"forward", 1, 0}, Case{"back", -1, 0}, Case{"up", 0, -1}, Case{"down", 0, 1}}) {
        SCOPED_TRACE(c.name);
        SampleWorld world;
        Pair p;
        Ulmeth& a = *p.a;
        HandCard card;
        card.id = 111;
        card.cost = 1;
        a.hand.assign(1, card);
        a.handCount = 1;
        a.stickX = c.stickX * a.facing;
        a.stickY = c.stickY;
        a.buttons[5] = 2;
        a.DecideAction();
        ASSERT_EQ(a.actionId, 690);
        EXPECT_EQ(a.skillLevels[11], 1);
        EXPECT_GE(a.curseCondition, 1);
        EXPECT_LE(a.curseCondition, 4);
        a.stickX = a.stickY = 0;
        a.buttons[5] = 0;
        a.SettleStatus();  // the frame's post-update: the new level takes effect
        size_t most = 0;
        for (int n = 0; n < 120; ++n) {
            g_battleFrame = static_cast<uint32_t>(n + 1);
            ulmethtest::Step(a);
            most = std::max(most, Count(a, 827, 5));
        }
        EXPECT_NE(a.curseCondition, 0);
        EXPECT_EQ(Count(a, 827, 5), 3u);
        EXPECT_EQ(most, 3u) << "the ring's three stones, made once";
    }
}

// A motion command starts the first skill of its list that the stance and
// the card levels admit (no skill cards in play: the versions without a
// card); on the ground in the crouch-down stance only the 623 and 22 forms
// answer.
TEST(UlmethDecision, MotionCommandsStartTheSkillTheStanceAndCardsAdmit) {
    struct Case {
        uint32_t bits;
        float height;
        int16_t action;
    };
    for (const Case& c :
         {Case{0x2u, 300.0f, 542}, Case{0x4u, 300.0f, 543}, Case{0x20u, 300.0f, 502},
          Case{0x200u, 0.0f, 522}, Case{0x20000000u, 0.0f, 562}, Case{0x2u, 0.0f, 1},
          Case{0x4u, 0.0f, 1}, Case{0x20u, 0.0f, 1}, Case{0x200u, 300.0f, 9},
          Case{0x20000000u, 300.0f, 9}}) {
        SCOPED_TRACE(testing::Message() << c.bits << " " << c.height);
        SampleWorld world;
        Pair p;
        Ulmeth& a = *p.a;
        a.SetAction(c.height > 0.0f ? 9 : 1);
        a.y = c.height;
        a.spirit = 1000;
        a.specialCommandBits = c.bits;
        a.DecideAction();
        EXPECT_EQ(a.actionId, c.action);
    }
}

}  // namespace
