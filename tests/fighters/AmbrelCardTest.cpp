// Ambrel's skill-card, spell-card, system-card and story-phase moves on the
// sample pattern: the rules that decide what a move does (card levels, the
// swap, the catch's blow, the health exchange, the rush speeds, the match
// level) and the card-driven control's phase moves. (That every move comes
// to rest and mirrors is AmbrelTest's table.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "battle/ShellSeam.h"
#include "common/battle/BattleCamera.h"
#include "tests/fighters/AmbrelWorld.h"

namespace {

using ambreltest::Pair;
using ambreltest::RunWhile;
using ambreltest::SampleWorld;
using ambreltest::Step;
using sampleworld::Objects;

struct DamageRecord {
    int32_t damage = -1;
    float rate = 0.0f;
    int32_t calls = 0;
};
DamageRecord g_damage;
void RecordDamage(Character*, Character*, int32_t damage, float rate, int32_t, int32_t) {
    g_damage.damage = damage;
    g_damage.rate = rate;
    ++g_damage.calls;
}

// A hand of five copies of one card.
void HoldCards(Ambrel& a, int32_t card) {
    a.hand.clear();
    HandCard c;
    c.id = static_cast<uint16_t>(card);
    for (int i = 0; i < 5; ++i) a.hand.push_back(c);
    a.handCount = 5;
}

// Steps until the action is in `sequence` (or `limit` updates ran).
void RunToSequence(Ambrel& a, int16_t sequence, int limit = 400) {
    for (int i = 0; i < limit && a.sequenceIndex != sequence; ++i) Step(a);
}

// The level of a version's card changes what the move does.
TEST(AmbrelCardMoves, CardLevelsChangeTheMoves) {
    SampleWorld world;
    struct Case {
        int16_t action;
        int32_t card;
        int8_t level;
        int16_t object;
        size_t count;  // of `object` after the move's firing frame
    };
    const Case cases[] = {
        {505, 4, 3, 811, 1}, {505, 4, 4, 811, 2},  // a second mark at level 4
        {520, 1, 1, 815, 5}, {520, 1, 2, 815, 6}, {520, 1, 4, 815, 8},
        {560, 3, 3, 825, 3}, {560, 3, 4, 825, 4},  // uncharged volleys
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.action) + " level " + std::to_string(c.level));
        Pair p;
        Ambrel& a = *p.a;
        a.spirit = 1000;
        a.skillLevels[c.card] = c.level;
        a.SetAction(c.action);
        a.buttons[1] = 0;  // released at once: the plain form
        size_t most = 0;
        for (int i = 0; i < 200 && a.actionId == c.action; ++i) {
            Step(a);
            most = std::max(most, Objects(a, c.object).size());
        }
        EXPECT_EQ(most, c.count);
    }
}

// Held through frame 7 the beam (545) charges into sequence 1 and fires the
// wider pair; let go before, the plain pair; level 3 of card 106 widens both.
TEST(AmbrelCardMoves, BeamWidthByChargeAndLevel) {
    struct Case {
        bool held;
        int8_t level;
        float width;
    };
    for (const Case& c :
         {Case{false, 0, 1.2f}, Case{true, 0, 2.0f}, Case{false, 3, 1.5f}, Case{true, 3, 2.25f}}) {
        SampleWorld world;
        Pair p;
        Ambrel& a = *p.a;
        a.spirit = 1000;
        a.skillLevels[6] = c.level;
        a.SetAction(545);
        float width = 0.0f;
        bool charged = false;
        for (int i = 0; i < 200 && a.actionId == 545 && width == 0.0f; ++i) {
            a.buttons[1] = c.held ? i + 2 : 0;
            Step(a);
            charged = charged || a.sequenceIndex == 1;
            for (CharacterObject* o : Objects(a, 821, 0)) width = o->ParameterFloat(0);
        }
        EXPECT_EQ(charged, c.held);
        EXPECT_FLOAT_EQ(width, c.width) << c.held << " " << static_cast<int>(c.level);
        EXPECT_EQ(Objects(a, 821, 0).size() + Objects(a, 821, 4).size(), 2u);
    }
}

// The vacuum (550) draws the opponent toward Ambrel, harder by the update up
// to 4 + 1.5 x its card's level, from whichever side.
TEST(AmbrelCardMoves, VacuumDrawsTheOpponentInUpToItsCap) {
    for (int8_t level : {0, 2}) {
        for (int8_t opponentFacing : {-1, 1}) {
            SampleWorld world;
            Pair p;
            Ambrel& a = *p.a;
            a.spirit = 1000;
            a.skillLevels[10] = level;
            p.b->facing = opponentFacing;
            a.SetAction(550);
            float most = 0.0f;
            for (int i = 0; i < 200 && a.actionId == 550 && a.sequenceIndex < 2; ++i) {
                a.buttons[1] = i + 2;
                // The pull is read before the settling resets it.
                a.UpdateStatus();
                a.Update();
                const float pull = a.carrySpeed;
                a.ApplyMovement();
                a.SettleStatus();
                a.CountDownTimers();
                a.objectManager->Update();
                if (a.sequenceIndex <= 1 && a.floatWork1 > 0.0f) {
                    // Carried along its own facing, the opponent (at 800, right
                    // of Ambrel) moves left.
                    EXPECT_LT(pull * opponentFacing, 0.0f) << i;
                    most = std::max(most, std::fabs(pull));
                }
            }
            EXPECT_FLOAT_EQ(most, 4.0f + 1.5f * level);
        }
    }
}

// The air mark 507 lands into its sequence 2 and ends standing when the
// ground comes first; high enough, it falls (9) once its sequence 1 begins.
TEST(AmbrelCardMoves, AirMarkLandsOrFalls) {
    for (float height : {30.0f, 600.0f}) {
        SampleWorld world;
        Pair p;
        Ambrel& a = *p.a;
        a.spirit = 1000;
        a.y = height;
        a.speedY = -50.0f;  // kept at a tenth by the start
        a.SetAction(507);
        bool landed = false;
        int16_t next = 507;
        for (int i = 0; i < 300 && a.actionId == 507; ++i) {
            Step(a);
            landed = landed || (a.actionId == 507 && a.sequenceIndex == 2);
            next = a.actionId;
        }
        EXPECT_EQ(landed, height < 100.0f) << height;
        EXPECT_EQ(next, height < 100.0f ? 0 : 9) << height;
    }
}

// The spark dash (530) launches on its frame 2, one frame sooner from level
// 3 of card 109.
TEST(AmbrelCardMoves, SparkDashLaunchesSoonerFromLevelThree) {
    int launch[2] = {};
    for (int8_t level : {2, 3}) {
        SampleWorld world;
        Pair p;
        Ambrel& a = *p.a;
        a.spirit = 1000;
        a.skillLevels[9] = level;
        a.SetAction(530);
        int t = 0;
        while (a.speedX == 0.0f && t < 100) {
            Step(a);
            ++t;
        }
        EXPECT_FLOAT_EQ(a.speedX, 6.5f);
        launch[level - 2] = t;
    }
    EXPECT_LT(launch[1], launch[0]);
}

// 525 at level 4 of its card jumps from the start into the stronger
// barrage (sequence 3); below it plays sequence 1.
TEST(AmbrelCardMoves, BarrageAtLevelFourTakesTheStrongerSequence) {
    for (int8_t level : {3, 4}) {
        SampleWorld world;
        Pair p;
        Ambrel& a = *p.a;
        a.spirit = 1000;
        a.skillLevels[5] = level;
        a.SetAction(525);
        for (int i = 0; i < 100 && a.sequenceIndex == 0; ++i) Step(a);
        EXPECT_EQ(a.sequenceIndex, level == 4 ? 3 : 1);
    }
}

// The place swap (540) exchanges the two places unless the opponent is in
// a spell or story action, rings its sparks only under a fighter who stands,
// and in every case spends the cost and marks the swap for the beacons.
TEST(AmbrelCardMoves, PlaceSwapOnlyAgainstOpponentsBelowSpellActions) {
    struct Case {
        int16_t opponentAction;
        float opponentY;
        bool swaps;
        size_t rings;  // sparks 817
    };
    for (const Case& c :
         {Case{0, 0.0f, true, 16}, Case{9, 150.0f, true, 8}, Case{600, 0.0f, false, 0}}) {
        SCOPED_TRACE(c.opponentAction);
        SampleWorld world;
        Pair p;
        Ambrel& a = *p.a;
        a.spirit = 1000;
        p.b->SetAction(c.opponentAction);
        p.b->y = c.opponentY;
        a.SetAction(540);
        RunToSequence(a, 2);
        ASSERT_EQ(a.sequenceIndex, 2);
        EXPECT_EQ(a.actionWork5, 1);
        EXPECT_LT(a.spirit, 1000);
        EXPECT_EQ(a.x, c.swaps ? 800.0f : 400.0f);
        EXPECT_EQ(p.b->x, c.swaps ? 400.0f : 800.0f);
        EXPECT_EQ(p.b->y, c.swaps ? 0.0f : c.opponentY);
        EXPECT_EQ(Objects(a, 817).size(), c.rings);
        if (c.swaps) {
            EXPECT_EQ(a.facing, -1) << "turned to the opponent";
        }
    }
}

// 600's rush speeds up by 1 an update from 5 and drops to 17.5 on the
// update it passes 25.
TEST(AmbrelSpellCards, RushSpeedClimbsAndFallsBack) {
    SampleWorld world;
    Pair p;
    Ambrel& a = *p.a;
    HoldCards(a, 200);
    a.SetAction(600);
    RunToSequence(a, 1);
    ASSERT_EQ(a.sequenceIndex, 1);
    std::vector<float> speeds;
    for (int i = 0; i < 24 && a.sequenceIndex == 1; ++i) {
        p.b->x = a.x + 2000.0f;  // out of reach
        speeds.push_back(a.speedX);
        Step(a);
    }
    const std::vector<float> expected = {5,  6,  7,  8,  9,  10, 11, 12, 13, 14,    15,    16,
                                         17, 18, 19, 20, 21, 22, 23, 24, 25, 17.5f, 18.5f, 19.5f};
    ASSERT_EQ(speeds.size(), expected.size());
    for (size_t i = 1; i < speeds.size(); ++i) EXPECT_FLOAT_EQ(speeds[i], expected[i]) << i;
}

// 601's blow takes half the opponent's health (nothing at 1 or less).
TEST(AmbrelSpellCards, CatchBlowHalvesTheHealth) {
    const auto saved = g_battleWorldSeam.applyDamage;
    g_battleWorldSeam.applyDamage = RecordDamage;
    struct Case {
        int16_t health;
        int32_t damage;
    };
    for (const Case& c : {Case{2, 1}, Case{1, 0}, Case{1001, 500}}) {
        SampleWorld world;
        g_damage = {};
        Pair p;
        Ambrel& a = *p.a;
        HoldCards(a, 201);
        p.b->health = c.health;
        a.SetAction(601);
        Step(a);
        a.contactState = 1;  // the rush caught the opponent
        Step(a);
        EXPECT_EQ(a.sequenceIndex, 1);
        EXPECT_EQ(p.b->actionId, 102);
        for (int i = 0; i < 200 && g_damage.calls == 0; ++i) Step(a);
        EXPECT_EQ(g_damage.damage, c.damage) << c.health;
        EXPECT_FLOAT_EQ(g_damage.rate, 850.0f);
        EXPECT_EQ(p.b->actionId, 74);
    }
    g_battleWorldSeam.applyDamage = saved;
}

// 604 exchanges the two health values once a light signals it, whatever
// the maximums, then throws the opponent off after 30 updates.
TEST(AmbrelSpellCards, HealthExchangeGivesEachTheOthersHealth) {
    SampleWorld world;
    Pair p;
    Ambrel& a = *p.a;
    HoldCards(a, 204);
    a.health = 300;
    a.maxHealth = 10000;
    p.b->health = 9000;
    p.b->maxHealth = 9000;
    a.SetAction(604);
    Step(a);
    a.contactState = 1;
    Step(a);
    RunToSequence(a, 2);
    ASSERT_EQ(a.sequenceIndex, 2);
    EXPECT_EQ(Objects(a, 854).size(), 16u);
    Step(a);
    EXPECT_EQ(a.health, 300) << "nothing before the signal";
    a.actionWork1 = 1;  // the first light arrived
    Step(a);
    EXPECT_EQ(a.health, 9000);
    EXPECT_EQ(p.b->health, 300);
    EXPECT_EQ(a.actionWork1, 2);
    for (int i = 0; i < 28; ++i) Step(a);
    EXPECT_EQ(a.sequenceIndex, 2);
    Step(a);
    EXPECT_EQ(p.b->actionId, 71);
    EXPECT_EQ(a.health, 9000) << "exchanged once";
}

// 603's flyers from behind come only during the first 120 updates of its
// run, one every fourth.
TEST(AmbrelSpellCards, LongRushFlyersFromBehindOnlyEarly) {
    SampleWorld world;
    g_battleCamera.visibleLeft = 0.0f;
    g_battleCamera.visibleRight = 1280.0f;
    Pair p;
    Ambrel& a = *p.a;
    HoldCards(a, 203);
    a.SetAction(603);
    RunToSequence(a, 1);
    ASSERT_EQ(a.sequenceIndex, 1);
    int fromEdge = 0;
    for (int i = 0; i < 160 && a.sequenceIndex == 1; ++i) {
        const int32_t t = a.actionTicks;
        const std::vector<CharacterObject*> seen = Objects(a, 853);
        Step(a);
        for (CharacterObject* o : a.objectManager->GetObjectList())
            if (o->actionId == 853 && o->sequenceIndex == 0 &&
                std::find(seen.begin(), seen.end(), o) == seen.end()) {
                EXPECT_LT(o->x, 0.0f) << "from behind the left edge";
                EXPECT_EQ(t % 4, 0) << t;
                EXPECT_LT(t, 120);
                ++fromEdge;
            }
    }
    EXPECT_EQ(fromEdge, 30);
}

// The story swap 732 exchanges places only with an opponent below 600, yet
// always plays its sound and marks the exchange for the beacons.
TEST(AmbrelStoryMoves, StorySwapOnlyBelowSpellActions) {
    for (int16_t opponentAction : {0, 600}) {
        SampleWorld world;
        Pair p;
        Ambrel& a = *p.a;
        p.b->SetAction(opponentAction);
        a.SetAction(732);
        RunToSequence(a, 2);
        ASSERT_EQ(a.sequenceIndex, 2);
        EXPECT_EQ(a.actionWork5, 1);
        EXPECT_EQ(a.x, opponentAction < 600 ? 800.0f : 400.0f);
        EXPECT_EQ(Objects(a, 930, 1).size(), opponentAction < 600 ? 2u : 0u);
    }
}

// 720 drops a boulder by match level (none outside 0..3); 730's ring of
// needles has 6, 8, 12 or 16 by level; 710's orbs come every 20, 15, 10, 10.
TEST(AmbrelStoryMoves, MatchLevelSetsTheStoryMoves) {
    const int32_t savedLevel = g_cpuLevel;
    struct Case {
        int32_t level;
        int16_t boulderSequence;  // -1: none
        size_t needles;
        size_t orbs;  // 710's orbs over its 120 updates
    };
    for (const Case& c : {Case{0, 10, 6, 6}, Case{1, 11, 8, 8}, Case{2, 12, 12, 12},
                          Case{3, 13, 16, 12}, Case{4, -1, 16, 12}}) {
        SCOPED_TRACE(c.level);
        g_cpuLevel = c.level;
        {
            SampleWorld world;
            Pair p;
            Ambrel& a = *p.a;
            a.SetAction(720);
            bool boulder = false;
            for (int i = 0; i < 400 && a.actionId == 720; ++i) {
                Step(a);
                for (CharacterObject* o : Objects(a, 901))
                    if (o->sequenceIndex >= 10) {
                        boulder = true;
                        EXPECT_EQ(o->sequenceIndex, c.boulderSequence);
                        EXPECT_FLOAT_EQ(o->x, 800.0f);
                    }
            }
            EXPECT_EQ(boulder, c.boulderSequence >= 0);
            EXPECT_EQ(a.actionId, 700);
        }
        {
            SampleWorld world;
            Pair p;
            Ambrel& a = *p.a;
            a.SetAction(730);
            RunToSequence(a, 1);
            EXPECT_EQ(Objects(a, 902, 0).size(), c.needles);
            for (CharacterObject* o : Objects(a, 902, 0)) {
                const float d = std::hypot(o->x - 800.0f, o->y - 100.0f);
                EXPECT_NEAR(d, 500.0f, 6.5f) << "on the circle, one step flown";
            }
        }
        {
            SampleWorld world;
            Pair p;
            Ambrel& a = *p.a;
            a.SetAction(710);
            RunWhile(a, 710);
            EXPECT_EQ(Objects(a, 900, 0).size(), c.orbs);
        }
    }
    g_cpuLevel = savedLevel;
}

// The system card 695 plays the card burst (system sound 55) and stands.
TEST(AmbrelSpellCards, SystemCardBurst) {
    SampleWorld world;
    Pair p;
    Ambrel& a = *p.a;
    a.SetAction(695);
    RunWhile(a, 695);
    EXPECT_EQ(a.actionId, 0);
    EXPECT_EQ(
        std::count(world.recorder.systemSounds.begin(), world.recorder.systemSounds.end(), 55u), 1);
}

// In story battles the card-driven control starts the phase moves by the
// front card: after the declaration 770, card 0 plays 710 then 711, card 4
// jumps (701) then drops the pillar 720, card 8 rings the needles 730.
TEST(AmbrelCardDriven, FrontCardStartsTheStoryMoves) {
    struct Case {
        uint16_t card;
        std::vector<int16_t> moves;  // the first actions started, in order
    };
    for (const Case& c :
         {Case{0, {770, 710, 711}}, Case{4, {770, 701, 720}}, Case{8, {770, 730}}}) {
        SCOPED_TRACE(c.card);
        SampleWorld world;
        Pair p;
        Ambrel& a = *p.a;
        a.controlMode = 2;
        a.hand.push_back(HandCard{c.card, 0, {}});
        a.handCount = 1;
        a.SetAction(kActionStoryCardPhase);
        std::vector<int16_t> started;
        int16_t last = a.actionId;
        for (int t = 0; t < 3000 && started.size() < c.moves.size(); ++t) {
            a.UpdateCardDrivenControl();
            Step(a);
            if (a.actionId != last && a.actionId != 0 && a.actionId != kActionStoryCardPhase)
                started.push_back(a.actionId);
            last = a.actionId;
        }
        EXPECT_EQ(started, c.moves);
    }
}

// Cards 12..15 would start 740 and cards 16..19 request 750, moves Ambrel has
// no rules for: 12 declares its phase and then waits idle, 16 (whose phase
// declares nothing) and a non-phase card leave her standing, and no request
// reaches the decision.
TEST(AmbrelCardDriven, PhasesWithoutMovesLeaveHerIdle) {
    struct Case {
        uint16_t card;
        bool declares;
    };
    for (const Case& c :
         {Case{12, true}, Case{15, true}, Case{16, false}, Case{19, false}, Case{20, false}}) {
        SCOPED_TRACE(c.card);
        SampleWorld world;
        Pair p;
        Ambrel& a = *p.a;
        a.controlMode = 2;
        a.hand.push_back(HandCard{c.card, 0, {}});
        a.handCount = 1;
        a.SetAction(kActionStoryCardPhase);
        bool declared = false;
        for (int t = 0; t < 600; ++t) {
            a.UpdateCardDrivenControl();
            EXPECT_EQ(a.specialCommandBits, 0u);
            a.DecideAction();
            Step(a);
            declared = declared || a.actionId == 770;
            ASSERT_TRUE(a.actionId == 770 || a.actionId == kActionStoryCardPhase) << a.actionId;
        }
        EXPECT_EQ(declared, c.declares);
        EXPECT_EQ(a.actionId, kActionStoryCardPhase);
    }
}

}  // namespace
