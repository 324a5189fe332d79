// Gilvane's rules on its sample pattern (GilvaneWorld.h): the round reset
// of the five-skill deck, the opponent push, the input decision's rows, the
// bursts of the B attacks, the skills' objects and masks, the story-script
// commands, and the invariants of every action and object kind built.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "battle/CharacterObject.h"
#include "battle/WeatherIds.h"
#include "engine/MathUtil.h"
#include "fighters/gilvane/Gilvane.h"
#include "tests/fighters/GilvaneWorld.h"

namespace {

using gilvanetest::Objects;
using gilvanetest::Pair;
using gilvanetest::SampleWorld;
using gilvanetest::Step;

TEST(GilvaneRound, ResetClearsOwnFieldsAndOpensTheFifthSkill) {
    SampleWorld world;
    Pair p;
    Gilvane& g = *p.a;
    g.orbiterTimer = g.holdTimer = g.stuckCount = g.auraTimer = 50;
    g.opponentPushSpeed = 9.0f;
    g.skillLevels[9] = 3;
    g.ResetForRound();
    EXPECT_EQ(g.orbiterTimer, 0);
    EXPECT_EQ(g.holdTimer, 0);
    EXPECT_EQ(g.stuckCount, 0);
    EXPECT_EQ(g.auraTimer, 0);
    EXPECT_EQ(g.opponentPushSpeed, 0.0f);
    EXPECT_EQ(g.shadowOffset, -6.0f);
    // The first version of every one of the five skills is open; the upper
    // versions (105..114) wait for their cards.
    for (int k = 0; k < 5; ++k) EXPECT_EQ(g.skillLevels[k], 0) << k;
    for (int k = 5; k < 15; ++k) EXPECT_EQ(g.skillLevels[k], -1) << k;
}

TEST(GilvaneRound, LevelUpActionRaisesByTheFiveSkillLayout) {
    SampleWorld world;
    Pair p;
    Gilvane& g = *p.a;
    g.hand.push_back(HandCard{109, 1, {}});
    g.handCount = 1;
    g.SetAction(690);
    // Card 109 is the fifth skill's second version: its first and third
    // versions close, the other skills stay as they were.
    EXPECT_EQ(g.skillLevels[9], 1);
    EXPECT_EQ(g.skillLevels[4], -1);
    EXPECT_EQ(g.skillLevels[14], -1);
    EXPECT_EQ(g.skillLevels[1], 0);
    EXPECT_TRUE(g.hand.empty());
}

TEST(GilvanePush, DecaysByLevelAndPointsAwayFromGilvane) {
    SampleWorld world;
    // (level of card 102, Gilvane x, opponent x, opponent facing) ->
    // (updates until the push is spent, sign of the push on the opponent)
    const struct {
        int8_t level;
        float gx, ox;
        int8_t oppFacing;
        int updates;
        float sign;
    } kRows[] = {
        {0, 400.0f, 800.0f, -1, 37, -1.0f},  // opponent right, facing left: backward
        {0, 400.0f, 800.0f, 1, 37, 1.0f},    // opponent right, facing right: forward
        {4, 800.0f, 400.0f, 1, 73, -1.0f},   // opponent left, facing right: backward
        {4, 800.0f, 400.0f, -1, 73, 1.0f},   // opponent left, facing left: forward
    };
    for (const auto& r : kRows) {
        Pair p;
        Gilvane& g = *p.a;
        g.x = r.gx;
        p.b->x = r.ox;
        p.b->facing = r.oppFacing;
        g.bonusTable[2] = r.level;
        g.opponentPushSpeed = 14.5f;
        g.Update();
        EXPECT_EQ(std::signbit(g.carrySpeed), r.sign < 0.0f) << r.gx << " " << int(r.oppFacing);
        EXPECT_FLOAT_EQ(std::abs(g.carrySpeed), g.opponentPushSpeed);
        int n = 1;
        while (g.opponentPushSpeed > 0.0f && n < 200) {
            g.Update();
            ++n;
        }
        EXPECT_EQ(n, r.updates) << int(r.level);
    }
}

TEST(GilvaneSkills, RisingPushSpendsItsCostAndThrowsRingsOfWind) {
    SampleWorld world;
    for (int16_t action : {540, 541}) {
        Pair p;
        Gilvane& g = *p.a;
        g.SetAction(action);
        float push = 0.0f;
        for (int i = 0; i < 20 && push == 0.0f; ++i) {
            Step(g);
            push = g.opponentPushSpeed;
        }
        EXPECT_FLOAT_EQ(push, action == 540 ? 14.5f : 18.5f);
        EXPECT_LT(g.spirit, 1000);
        for (int i = 0; i < 40; ++i) Step(g);
        // Rings of eight motes on both layers, and wind pieces over Gilvane.
        const auto motes = Objects(g, 820, 0);
        EXPECT_GE(motes.size(), 8u);
        int front = 0;
        for (CharacterObject* o : motes) front += o->layer == 1 ? 1 : 0;
        EXPECT_GT(front, 0);
        EXPECT_LT(front, static_cast<int>(motes.size()));
        EXPECT_FALSE(Objects(g, 820, 1).empty());
    }
}

// Input of one decision: stick (along the facing), buttons released this
// frame, special command bits, spirit and the action it starts from.
struct DecisionRow {
    const char* name;
    int16_t from;
    int32_t stickForward, stickY;
    int button;  // 0 A, 1 B, 2 C, -1 none
    uint32_t command;
    int16_t spirit;
    float distance;
    int16_t expected;
};

TEST(GilvaneDecision, ChoosesNormalsAndSkillsByTheRows) {
    SampleWorld world;
    // clang-format off
    const DecisionRow kRows[] = {
        {"A far", 0, 0, 0, 0, 0, 1000, 400.0f, 301},
        {"A at 120 is near", 0, 0, 0, 0, 0, 1000, 120.0f, 300},
        {"A down", 0, 0, 1, 0, 0, 1000, 400.0f, 303},
        {"A down-forward", 0, 1, 1, 0, 0, 1000, 400.0f, 304},
        {"A forward", 0, 1, 0, 0, 0, 1000, 400.0f, 302},
        {"A back", 0, -1, 0, 0, 0, 1000, 400.0f, 330},
        {"B neutral", 0, 0, 0, 1, 0, 1000, 400.0f, 400},
        {"B forward", 0, 1, 0, 1, 0, 1000, 400.0f, 401},
        {"B back", 0, -1, 0, 1, 0, 1000, 400.0f, 407},
        {"B down", 0, 0, 1, 1, 0, 1000, 400.0f, 402},
        {"B without spirit", 0, 0, 0, 1, 0, 100, 400.0f, 0},
        {"C neutral", 0, 0, 0, 2, 0, 1000, 400.0f, 410},
        {"C forward", 0, 1, 0, 2, 0, 1000, 400.0f, 411},
        {"C down", 0, 0, 1, 2, 0, 1000, 400.0f, 412},
        {"236B", 0, 0, 0, -1, 0x1, 1000, 400.0f, 500},
        {"236C", 0, 0, 0, -1, 0x2, 1000, 400.0f, 501},
        {"2N2B", 0, 0, 0, -1, 0x10000000, 1000, 400.0f, 520},
        {"623C", 0, 0, 0, -1, 0x200, 1000, 400.0f, 541},
        {"421B", 0, 0, 0, -1, 0x1000, 1000, 400.0f, 580},
        {"421C", 0, 0, 0, -1, 0x2000, 1000, 400.0f, 581},
        {"214B", 0, 0, 0, -1, 0x10, 1000, 400.0f, 560},
        {"214C", 0, 0, 0, -1, 0x20, 1000, 400.0f, 561},
        {"command without an orb", 0, 0, 0, -1, 0x1000, 100, 400.0f, 0},
    };
    // clang-format on
    for (const DecisionRow& r : kRows) {
        Pair p;
        Gilvane& g = *p.a;
        p.b->x = g.x + r.distance;
        g.SetAction(r.from);
        Step(g);
        g.spirit = r.spirit;
        g.stickX = r.stickForward * g.facing;
        g.stickY = r.stickY;
        if (r.button >= 0) g.releasedButtons[r.button] = 1;
        g.specialCommandBits = r.command;
        g.DecideAction();
        EXPECT_EQ(g.actionId, r.expected) << r.name;
    }
}

TEST(GilvaneDecision, DashAttacksNeedNoSpirit) {
    // The synthetic pattern: every frame of the dash takes decisions.
    bexlatest::World world;
    for (int button : {1, 2}) {
        Pair p;
        Gilvane& g = *p.a;
        g.SetAction(200);
        for (int i = 0; i < 20 && g.sequenceIndex == 0; ++i) Step(g);
        g.spirit = 0;
        g.stickX = g.facing;
        g.releasedButtons[button] = 1;
        g.DecideAction();
        EXPECT_EQ(g.actionId, button == 1 ? 408 : 418);
    }
}

// The version a command starts follows the card of the skill in use.
TEST(GilvaneDecision, UpperVersionsFollowTheCardInUse) {
    SampleWorld world;
    const struct {
        const char* name;
        int card;  // effective level 1; 0: none
        bool air;
        uint32_t command;
        int16_t expected;
    } kRows[] = {
        {"623B second", 107, false, 0x100, 545},
        {"623C third", 112, false, 0x200, 551},
        {"2N2B second", 106, false, 0x10000000, 525},
        {"2N2C third", 111, false, 0x20000000, 531},
        {"214B third", 113, false, 0x10, 570},
        {"421C second", 109, false, 0x2000, 585},
        {"air 623C second", 107, true, 0x200, 548},
        {"air 623B first", 0, true, 0x100, 0},
        {"air 2N2B second", 106, true, 0x10000000, 527},
        {"air 236B with the third in use", 110, true, 0x1, 0},
        {"air 236B first", 0, true, 0x1, 502},
    };
    for (const auto& r : kRows) {
        Pair p;
        Gilvane& g = *p.a;
        g.SetAction(r.air ? 9 : 0);
        g.y = r.air ? 300.0f : 0.0f;
        Step(g);
        if (r.card != 0) g.bonusTable[r.card - 100] = 1;
        g.specialCommandBits = r.command;
        const int16_t before = g.actionId;
        g.DecideAction();
        EXPECT_EQ(g.actionId, r.expected == 0 ? before : r.expected) << r.name;
    }
}

TEST(GilvaneSkills, StickingBubblesCountAndTheTenthCallsTheTrap) {
    SampleWorld world;
    Pair p;
    Gilvane& g = *p.a;
    g.skillLevels[11] = g.bonusTable[11] = 2;
    g.SetAction(530);
    for (int i = 0; i < 120 && g.actionId == 530; ++i) Step(g);
    const auto bubbles = Objects(g, 817, 0);
    ASSERT_GE(bubbles.size(), 2u);
    // Four values: the last is the lifetime 50 + 10 x level.
    EXPECT_FLOAT_EQ(bubbles[0]->ParameterFloat(3), 70.0f);
    EXPECT_GT(g.spirit, 0);

    for (int stuck : {0, 9}) {
        Pair q;
        Gilvane& h = *q.a;
        h.stuckCount = static_cast<int16_t>(stuck);
        const int32_t v[4] = {FloatParameter(0.0f), FloatParameter(5.0f), FloatParameter(0.0f),
                              FloatParameter(60.0f)};
        CharacterObject* b = h.SpawnObject(817, 700.0f, 100.0f, 1, 1, v, 4);
        b->contactState = 7;
        Step(h);
        EXPECT_EQ(b->sequenceIndex, 1);
        EXPECT_EQ(h.stuckCount, stuck + 1);
        EXPECT_EQ(Objects(h, 817, 3).size(), stuck == 9 ? 1u : 0u);
        if (stuck == 0) continue;
        // The trap catches the opponent and holds it in the air until it
        // lets go after 120 updates.
        CharacterObject* trap = Objects(h, 817, 3)[0];
        trap->contactState = 1;
        Step(h);
        EXPECT_EQ(q.b->actionId, 71);
        EXPECT_EQ(q.b->recoveryDelay, 60);
        EXPECT_EQ(q.b->hitStop, 10);
        EXPECT_GT(q.b->y, 0.0f);
        for (int i = 0; i < 130 && trap->alive && trap->workCounters[0] != 2; ++i) Step(h);
        EXPECT_EQ(h.stuckCount, 0);
        EXPECT_EQ(q.b->recoveryDelay, 20);
    }
}

TEST(GilvaneSkills, WhirlwindHeldGoesOnByButtons) {
    SampleWorld world;
    // (buttons held in sequence 1) -> the sequence it goes on to
    const struct {
        int16_t action;
        bool holdOwn, pressA;
        int16_t next;
    } kRows[] = {
        {545, true, true, 3},
        {545, false, false, 2},
        {546, true, true, 3},
        {546, true, false, 2},
    };
    for (const auto& r : kRows) {
        Pair p;
        Gilvane& g = *p.a;
        g.SetAction(r.action);
        const int own = r.action == 545 ? 1 : 2;
        int updates = 0;
        for (; updates < 200 && g.actionId == r.action && g.sequenceIndex < 2; ++updates) {
            g.buttons[own] = r.holdOwn ? 5 : 0;
            g.buttons[0] = (r.pressA && g.sequenceIndex == 1) ? 1 : 0;
            Step(g);
        }
        if (r.next == 3) {
            EXPECT_EQ(g.sequenceIndex, 3) << r.action;
        } else if (r.holdOwn) {
            EXPECT_GE(updates, 120) << r.action;
        }
        if (r.next == 2) {
            // The release: the whirl turns into the gust and three rings.
            Step(g);
            EXPECT_EQ(Objects(g, 821, 3).size(), 1u) << r.action;
            EXPECT_EQ(Objects(g, 821, 4).size(), 3u) << r.action;
        }
        for (int i = 0; i < 300 && g.actionId == r.action; ++i) Step(g);
        EXPECT_EQ(g.actionId, 0) << r.action;
    }
}

TEST(GilvaneSkills, BeamHalvesFormOneFamilyAndSpearsCountByLevel) {
    SampleWorld world;
    for (int level : {0, 2, 4}) {
        Pair p;
        Gilvane& g = *p.a;
        g.skillLevels[12] = g.bonusTable[12] = static_cast<int8_t>(level);
        g.SetAction(551);
        EXPECT_EQ(g.strikeInvulnerability, level >= 2 ? 3 : 0);
        for (int i = 0; i < 200 && Objects(g, 822, 3).size() < 2; ++i) Step(g);
        const auto halves = Objects(g, 822, 3);
        ASSERT_EQ(halves.size(), 2u);
        // The mirrored half is the first one's child, turned half a circle.
        EXPECT_EQ(halves[1]->objectParent, halves[0]);
        EXPECT_FLOAT_EQ(halves[1]->ParameterFloat(0), 270.0f);

        Pair q;
        Gilvane& h = *q.a;
        h.skillLevels[13] = h.bonusTable[13] = static_cast<int8_t>(level);
        h.SetAction(570);
        for (int i = 0; i < 200 && h.actionId == 570; ++i) {
            h.buttons[1] = 0;
            Step(h);
        }
        EXPECT_EQ(Objects(h, 827, 2).size() + Objects(h, 827, 3).size() + Objects(h, 827, 5).size(),
                  static_cast<size_t>(level >= 4   ? 8
                                      : level >= 2 ? 7
                                                   : 6))
            << level;
    }
}

// Each spell card: the declaration spends the front card and stops time,
// and the action makes its objects.
TEST(GilvaneSpells, DeclareAndMakeTheirObjects) {
    SampleWorld world;
    const struct {
        int16_t card, action;
        bool air;
        int16_t kind;
        size_t atLeast;
    } kRows[] = {
        {200, 600, false, 850, 1}, {201, 601, false, 851, 60}, {201, 651, true, 851, 60},
        {202, 602, false, 852, 8}, {203, 603, false, 853, 1},  {204, 604, false, 854, 3},
        {211, 611, false, 861, 2}, {211, 661, true, 861, 2},   {212, 612, false, 862, 2},
        {213, 613, false, 863, 6}, {206, 606, false, 856, 1},  {207, 607, false, 857, 2},
    };
    for (const auto& r : kRows) {
        Pair p;
        Gilvane& g = *p.a;
        g.hand.push_back(HandCard{static_cast<uint16_t>(r.card), 1, {}});
        g.handCount = 1;
        g.y = r.air ? 300.0f : 0.0f;
        g.SetAction(r.air ? 9 : 0);
        Step(g);
        g.StartSpellCardAction(r.action, 0);
        size_t most = 0;
        bool declared = false;
        for (int i = 0; i < 400 && g.actionId == r.action; ++i) {
            Step(g);
            declared = declared || g.timeStop != 0;
            most = std::max(most, Objects(g, r.kind).size());
        }
        EXPECT_TRUE(declared) << r.action;
        EXPECT_TRUE(g.hand.empty()) << r.action;
        EXPECT_GE(most, r.atLeast) << r.action;
    }
}

// 615 starts as 612 and marks its button held (it has no script of its
// own).
TEST(GilvaneSpells, RisingPillarStartsAndTheHeldRowMarksItsButton) {
    SampleWorld world;
    for (int16_t action : {612, 615}) {
        Pair p;
        Gilvane& g = *p.a;
        g.speedX = g.speedY = 4.0f;
        g.contactState = 0;
        g.actionWork1 = g.actionWork2 = g.actionWork3 = g.actionWork4 = g.actionWork5 = 7;
        g.HoldFlag() = 0;
        g.SetAction(action);
        EXPECT_EQ(g.contactState, 1) << action;
        EXPECT_EQ(g.speedX, 0.0f) << action;
        EXPECT_EQ(g.speedY, 0.0f) << action;
        EXPECT_EQ(g.actionWork1, 0) << action;
        EXPECT_EQ(g.actionWork2, 0) << action;
        EXPECT_EQ(g.actionWork3, 7) << action;
        EXPECT_EQ(g.actionWork4, 0) << action;
        EXPECT_EQ(g.actionWork5, 0) << action;
        EXPECT_EQ(g.HoldFlag(), action == 615 ? 1 : 0) << action;
    }
}

TEST(GilvaneSpells, TheBlockIsThrownAtTenToSixtyDegreesAndShakesOnLanding) {
    SampleWorld world;
    for (float opponentX : {700.0f, 1200.0f}) {
        Pair p;
        Gilvane& g = *p.a;
        p.b->x = opponentX;
        g.SetAction(600);
        CharacterObject* block = nullptr;
        for (int i = 0; i < 100 && !block; ++i) {
            Step(g);
            const auto thrown = Objects(g, 850, 1);
            if (!thrown.empty()) block = thrown[0];
        }
        ASSERT_NE(block, nullptr);
        EXPECT_GE(block->ParameterFloat(0), 10.0f);
        EXPECT_LE(block->ParameterFloat(0), 60.0f);
        for (int i = 0; i < 100 && Objects(g, 850, 2).empty(); ++i) Step(g);
        EXPECT_EQ(Objects(g, 850, 2).size(), 1u) << "the impact";
        EXPECT_EQ(Objects(g, 850, 5).size(), 8u) << "the ring of shards";
    }
}

// Spell 612: two pillars, and each generation below the third calls the next
// one 150 further out, so four march out on each side.
TEST(GilvaneSpells, PillarsMarchOutInFourGenerations) {
    SampleWorld world;
    Pair p;
    Gilvane& g = *p.a;
    g.x = 640.0f;
    g.SetAction(612);
    std::set<int> columns;
    for (int i = 0; i < 400; ++i) {
        Step(g);
        for (CharacterObject* o : Objects(g, 862, 0))
            columns.insert(static_cast<int>(std::lround(o->x - 640.0f)));
    }
    const std::set<int> expected = {-550, -400, -250, -100, 100, 250, 400, 550};
    EXPECT_EQ(columns, expected);
}

// Spell 606: the barrier keeps Gilvane invulnerable, wobbles when struck,
// breaks only past 3,000 damage, and shatters when another spell starts.
TEST(GilvaneSpells, BarrierBreaksOnlyPastThreeThousandDamage) {
    SampleWorld world;
    for (bool otherSpell : {false, true}) {
        Pair p;
        Gilvane& g = *p.a;
        g.SetAction(606);
        CharacterObject* barrier = nullptr;
        for (int i = 0; i < 200 && !barrier; ++i) {
            Step(g);
            const auto found = Objects(g, 856, 0);
            if (!found.empty()) barrier = found[0];
        }
        ASSERT_NE(barrier, nullptr);
        // Objects rest while the declaration's time stop runs.
        for (int i = 0; i < 60 && g.timeStop != 0; ++i) Step(g);
        Step(g);
        EXPECT_GT(g.strikeInvulnerability, 0);
        EXPECT_GT(g.projectileInvulnerability, 0);
        if (otherSpell) {
            g.SetAction(600);
            Step(g);
            EXPECT_EQ(barrier->sequenceIndex, 2) << "shattered";
            EXPECT_EQ(Objects(g, 856, 2).size(), 13u) << "itself and twelve shards";
            continue;
        }
        barrier->health = -3000;
        for (int i = 0; i < 40; ++i) Step(g);
        EXPECT_EQ(barrier->sequenceIndex, 0) << "3,000 damage is held";
        barrier->health = -3001;
        for (int i = 0; i < 40 && barrier->sequenceIndex == 0; ++i) Step(g);
        EXPECT_EQ(barrier->sequenceIndex, 1) << "breaking";
        EXPECT_EQ(Objects(g, 856, 2).size(), 12u);
    }
}

// A ball of the barrier leaving the stage bursts into four pieces, and into
// more on the higher difficulties.
TEST(GilvaneSpells, BarrierBallBurstsByDifficulty) {
    SampleWorld world;
    const struct {
        int32_t difficulty;
        size_t extra;
    } kRows[] = {{0, 0}, {1, 0}, {2, 2}, {3, 4}};
    const int32_t saved = g_cpuLevel;
    for (const auto& r : kRows) {
        g_cpuLevel = r.difficulty;
        Pair p;
        Gilvane& g = *p.a;
        const int32_t values[3] = {FloatParameter(0.0f), FloatParameter(4.0f),
                                   FloatParameter(3.0f)};
        ASSERT_NE(g.SpawnObject(856, 1300.0f, 300.0f, 1, 1, values, 3), nullptr);
        g.objectManager->Update();
        EXPECT_EQ(Objects(g, 910, 4).size(), 4u) << r.difficulty;
        EXPECT_EQ(Objects(g, 910, 5).size(), r.extra) << r.difficulty;
    }
    g_cpuLevel = saved;
}

// Spell 607: each spark drops six falling shots every 60 updates, each slower
// than the one before.
TEST(GilvaneSpells, SparksDropShotsAtFallingSpeeds) {
    SampleWorld world;
    Pair p;
    Gilvane& g = *p.a;
    g.SetAction(607);
    std::set<long> speeds;
    size_t sparks = 0;
    for (int i = 0; i < 200; ++i) {
        Step(g);
        sparks = std::max(sparks, Objects(g, 857, 0).size() + Objects(g, 857, 1).size());
        for (CharacterObject* o : Objects(g, 857, 4))
            speeds.insert(std::lround(o->ParameterFloat(1) * 10.0f));
        for (CharacterObject* o : Objects(g, 857, 5))
            speeds.insert(std::lround(o->ParameterFloat(1) * 10.0f));
    }
    EXPECT_EQ(sparks, 2u);
    const std::set<long> expected = {70, 64, 58, 52, 46, 40};
    EXPECT_EQ(speeds, expected);
}

TEST(GilvaneAttacks, BulletBurstsFireThreeQuickAndFiveHeld) {
    SampleWorld world;
    for (int16_t action : {400, 401, 402}) {
        for (bool held : {false, true}) {
            Pair p;
            Gilvane& g = *p.a;
            g.SetAction(action);
            for (int i = 0; i < 80 && g.actionId == action; ++i) {
                g.buttons[1] = held ? 3 : 0;
                Step(g);
            }
            EXPECT_EQ(Objects(g, 800).size(), held ? 5u : 3u) << action << " " << held;
            EXPECT_NE(g.actionId, action);
        }
    }
}

TEST(GilvaneAttacks, RingsOfEightDrawOncePerMote) {
    SampleWorld world;
    Pair p;
    Gilvane& g = *p.a;
    SeedRandom(11);
    // Each mote draws its angle offset, then its own start draws its spin.
    std::vector<uint32_t> draws;
    for (int i = 0; i < 8; ++i) {
        draws.push_back(RandomInt(30));
        RandomInt(10);
    }
    SeedRandom(11);
    g.SetAction(321);
    for (int i = 0; i < 60 && Objects(g, 820).empty(); ++i) Step(g);
    const auto motes = Objects(g, 820, 0);
    ASSERT_EQ(motes.size(), 8u);
    for (size_t i = 0; i < motes.size(); ++i) {
        const float a = static_cast<float>(draws[i]) + 45.0f * static_cast<float>(i);
        EXPECT_FLOAT_EQ(motes[i]->ParameterFloat(0), a);
        EXPECT_EQ(motes[i]->layer, a < 180.0f ? 1 : -1);
    }
}

TEST(GilvaneObjects, PillarAndBlockRiseInsideTheirMasks) {
    SampleWorld world;
    Pair p;
    Gilvane& g = *p.a;
    const int32_t spot[3] = {FloatParameter(0.0f), FloatParameter(30.0f), FloatParameter(4.0f)};
    g.SpawnObject(815, 700.0f, 0.0f, 1, 1, spot, 3);
    for (int i = 0; i < 40 && Objects(g, 815, 0).empty(); ++i) Step(g);
    const auto pillars = Objects(g, 815, 0);
    ASSERT_EQ(pillars.size(), 1u);
    ASSERT_TRUE(pillars[0]->maskSprite);
    EXPECT_EQ(pillars[0]->maskSprite->y, 0.0f);
    EXPECT_EQ(pillars[0]->maskSprite->x, 700.0f);

    const int32_t block[4] = {FloatParameter(0.0f), FloatParameter(0.0f), FloatParameter(0.0f),
                              FloatParameter(4.0f)};
    CharacterObject* b = g.SpawnObject(830, 600.0f, 0.0f, 1, 1, block, 4);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->maskSprite);
    for (int i = 0; i < 60 && b->sequenceIndex == 0; ++i) Step(g);
    // Out of sight it waits its turn, then falls without its mask.
    EXPECT_EQ(b->sequenceIndex, 1);
    EXPECT_FALSE(b->maskSprite);
    EXPECT_EQ(b->y, 1300.0f);
}

// Both flights start on a fresh sprite; the homing flight turns about a
// pivot at the body's middle.
TEST(GilvaneFlight, StartsResetTheSpriteAndTheHomingFlightSetsItsPivot) {
    SampleWorld world;
    for (int16_t action : {214, 217}) {
        Pair p;
        Gilvane& g = *p.a;
        g.y = 250.0f;
        g.rotationZ = 30.0f;
        g.scaleX = 2.0f;
        g.centreX = 5.0f;
        g.centreY = 7.0f;
        g.speedX = g.speedY = 3.0f;
        g.actionWork4 = 12;
        g.floatWork1 = g.floatWork5 = 2.0f;
        g.SetAction(action);
        EXPECT_EQ(g.rotationZ, 0.0f) << action;
        EXPECT_EQ(g.scaleX, 1.0f) << action;
        EXPECT_EQ(g.centreX, 0.0f) << action;
        EXPECT_EQ(g.centreY, action == 217 ? 95.0f : 0.0f) << action;
        EXPECT_EQ(g.speedX, 0.0f) << action;
        EXPECT_EQ(g.speedY, 0.0f) << action;
        EXPECT_EQ(g.gravity, 0.6f) << action;
        EXPECT_EQ(g.actionWork4, 0) << action;
        EXPECT_EQ(g.floatWork1, 9.0f) << action;
        EXPECT_EQ(g.floatWork5, 0.0f) << action;
    }
}

// One update of the homing flight in the air: the wanted angle points at
// the opponent's middle whatever the stick, the angle turns by 3 (weather 0)
// or 1, only the turn is wrapped, the speeds and the pose follow the angle,
// and a backward speed moves the pose to the backward sequence.
TEST(GilvaneFlight, HomingFlightTurnsTowardTheOpponent) {
    SampleWorld world;
    // Gilvane at (400, 200) facing right.
    const struct {
        int32_t weather;
        int16_t sequence;
        float angle, opponentX, opponentY;
        float angleAfter;
        int16_t sequenceAfter;
        int32_t spiritAfter;
    } kRows[] = {
        // The opponent's middle 45 degrees up: the angle climbs by the rate.
        {0, 1, 0.0f, 600.0f, 300.0f, 3.0f, 1, 996},
        {kWeatherNone, 1, 0.0f, 600.0f, 300.0f, 1.0f, 1, 992},
        // Wanted -26: it dips.
        {0, 2, 0.0f, 600.0f, 0.0f, -3.0f, 2, 996},
        // Wanted 26, the truncated angle 26: no turn.
        {0, 2, 26.2f, 600.0f, 200.0f, 26.2f, 2, 996},
        // Wanted -165 from 179: the turn -344 wraps to 16, the angle passes
        // 180 unwrapped, flies backward and takes the backward pose.
        {0, 1, 179.0f, 200.0f, 50.0f, 182.0f, 3, 996},
        // Wanted 0 from 180: a turn of -180 stays negative.
        {0, 3, 180.0f, 600.0f, 100.0f, 177.0f, 3, 996},
        // Forward again: the backward pose 4 returns to 2.
        {0, 4, 92.0f, 600.0f, 100.0f, 89.0f, 2, 996},
    };
    for (const auto& r : kRows) {
        g_activeWeather = r.weather;
        Pair p;
        Gilvane& g = *p.a;
        g.weather = r.weather;
        g.spirit = 1000;
        g.y = 200.0f;
        p.b->x = r.opponentX;
        p.b->y = r.opponentY;
        g.SetAction(217);
        g.SelectSequence(r.sequence);
        g.flightAngle = r.angle;
        g.buttons[3] = 30;
        g.stickX = -1;
        g.stickY = 1;
        g.Update();
        const std::string row = "weather " + std::to_string(r.weather) + " sequence " +
                                std::to_string(r.sequence) + " angle " + std::to_string(r.angle);
        EXPECT_FLOAT_EQ(g.flightAngle, r.angleAfter) << row;
        EXPECT_FLOAT_EQ(g.speedX, CosDeg(r.angleAfter) * 9.0f) << row;
        EXPECT_FLOAT_EQ(g.speedY, SinDeg(r.angleAfter) * 9.0f) << row;
        EXPECT_FLOAT_EQ(g.rotationZ, g.speedX < 0.0f ? 180.0f - r.angleAfter : -r.angleAfter)
            << row;
        EXPECT_EQ(g.sequenceIndex, r.sequenceAfter) << row;
        EXPECT_EQ(g.spirit, r.spiritAfter) << row;
        EXPECT_EQ(g.actionWork4, 1) << row;
    }
    g_activeWeather = kWeatherNone;
}

// The ends of both flights: the homing flight lasts over 20 updates with
// button D up (the steered one over 10), ends at once without spirit, turns
// to an opponent behind it, and a landing in flight resets the sprite.
TEST(GilvaneFlight, FlightsEndByButtonOrSpiritAndLand) {
    SampleWorld world;
    const struct {
        int16_t action, sequence;
        float angle, opponentX, y;
        int16_t flightTime;
        bool buttonHeld;
        int16_t spirit;
        int16_t actionAfter, sequenceAfter;
        int8_t facingAfter;
    } kRows[] = {
        {217, 1, 0.0f, 800.0f, 200.0f, 19, false, 1000, 217, 1, 1},   // time 20: goes on
        {217, 1, 0.0f, 800.0f, 200.0f, 20, false, 1000, 217, 5, 1},   // time 21: ends
        {217, 2, 0.0f, 800.0f, 200.0f, 0, true, 0, 217, 5, 1},        // no spirit
        {217, 1, 0.0f, 200.0f, 200.0f, 20, false, 1000, 217, 6, -1},  // opponent behind
        {217, 3, 180.0f, 800.0f, 200.0f, 20, false, 1000, 217, 6, 1},
        {217, 4, 180.0f, 200.0f, 200.0f, 20, false, 1000, 217, 5, -1},
        {217, 2, -45.0f, 800.0f, 0.0f, 0, true, 1000, 215, 0, 1},  // lands in flight
        {217, 5, 0.0f, 800.0f, 0.0f, 0, true, 1000, 10, 0, 1},     // lands in its end
        {214, 2, -45.0f, 800.0f, 0.0f, 0, true, 1000, 215, 0, 1},
        {214, 1, 0.0f, 800.0f, 200.0f, 10, false, 1000, 214, 9, 1},  // time 11: ends
    };
    for (const auto& r : kRows) {
        Pair p;
        Gilvane& g = *p.a;
        g.spirit = r.spirit;
        g.y = r.y;
        p.b->x = r.opponentX;
        p.b->y = r.y;
        g.SetAction(r.action);
        g.SelectSequence(r.sequence);
        g.flightAngle = r.angle;
        g.speedY = -1.0f;
        g.actionWork2 = static_cast<int16_t>(r.angle);
        g.actionWork4 = r.flightTime;
        g.buttons[3] = r.buttonHeld ? 30 : 0;
        g.rotationZ = 20.0f;
        g.Update();
        const std::string row = std::to_string(r.action) + " sequence " +
                                std::to_string(r.sequence) + " time " +
                                std::to_string(r.flightTime);
        EXPECT_EQ(g.actionId, r.actionAfter) << row;
        EXPECT_EQ(g.sequenceIndex, r.sequenceAfter) << row;
        EXPECT_EQ(g.facing, r.facingAfter) << row;
        // Every end of the homing flight, and every landing from the flight
        // itself, starts the sprite afresh.
        const bool fresh = g.actionId == 215 || (g.actionId == 217 && g.sequenceIndex >= 5);
        if (fresh) {
            EXPECT_EQ(g.rotationZ, 0.0f) << row;
            EXPECT_EQ(g.centreY, 0.0f) << row;
        }
    }
}

// On the sample pattern the homing flight takes off, holds its forward pose
// while button D is held, homes in on the opponent, and once D is up comes
// down and rests.
TEST(GilvaneFlight, HomingFlightPlaysOnTheSamplePattern) {
    SampleWorld world;
    Pair p;
    Gilvane& g = *p.a;
    g.x = 200.0f;
    g.y = 300.0f;
    p.b->x = 1000.0f;
    g.SetAction(217);
    std::set<int16_t> sequences;
    int n = 0;
    for (; n < 60 && g.actionId == 217; ++n) {
        g.buttons[3] = 30;
        Step(g);
        sequences.insert(g.sequenceIndex);
    }
    EXPECT_EQ(g.actionId, 217);
    EXPECT_TRUE(sequences.count(1) && sequences.count(2));
    EXPECT_GT(g.x, 400.0f);
    EXPECT_LT(g.flightAngle, 0.0f) << "down toward the opponent's middle";
    g.buttons[3] = 0;
    for (n = 0; n < 600 && !(g.actionId == 0 && g.y <= 0.0f); ++n) Step(g);
    EXPECT_EQ(g.actionId, 0);
}

TEST(GilvaneInvariants, EveryActionBuiltComesToRest) {
    SampleWorld world;
    // clang-format off
    const int16_t kActions[] = {
        1, 3, 6, 7, 8, 9, 10, 197, 198, 199, 200, 201, 202, 203, 204, 208, 209, 210,
        211, 212, 214, 215, 217, 220, 221, 222, 223, 224, 225, 226,
        300, 301, 302, 303, 304, 305, 306, 307, 308, 309, 320, 321, 330,
        400, 401, 402, 404, 406, 407, 408, 409, 410, 411, 412, 414, 415, 416, 418,
        500, 501, 502, 503, 505, 506, 507, 508, 510, 511, 520, 521, 525, 526, 527, 528,
        530, 531, 540, 541, 545, 546, 547, 548, 550, 551, 560, 561, 565, 566, 567, 568,
        570, 571, 580, 581, 585, 590, 591, 599, 600, 601, 602, 603, 604, 605, 606, 607,
        610, 611, 612, 613, 651, 661, 695, 696, 710, 720, 721, 730, 797, 798,
    };
    // clang-format on
    for (int16_t action : kActions) {
        for (bool air : {false, true}) {
            Pair p;
            Gilvane& g = *p.a;
            g.y = air ? 250.0f : 0.0f;
            g.SetAction(action);
            int n = 0;
            for (; n < 900; ++n) {
                Step(g);
                ASSERT_FALSE(std::isnan(g.x) || std::isnan(g.y)) << action;
                if ((g.actionId == 0 || g.actionId == 2 || g.actionId == 700) && g.y <= 0.0f) break;
                if (g.actionId == 1 || g.actionId == 3) continue;
            }
            EXPECT_LT(n, 900) << action << (air ? " air" : " ground") << " stuck in " << g.actionId;
        }
    }
}

TEST(GilvaneInvariants, EveryObjectKindEndsAndMirrors) {
    SampleWorld world;
    const struct {
        int16_t id;
        float sequence;
    } kKinds[] = {
        {800, 0},  {800, 1}, {800, 2},  {800, 3},  {801, 0},  {801, 2},  {801, 5},  {801, 6},
        {801, 8},  {801, 9}, {801, 10}, {801, 12}, {810, 0},  {810, 1},  {810, 6},  {815, 4},
        {815, 5},  {820, 0}, {820, 1},  {820, 2},  {830, 0},  {830, 5},  {848, 10}, {848, 11},
        {848, 13}, {848, 0}, {998, 0},  {811, 0},  {812, 1},  {825, 0},  {825, 5},  {826, 0},
        {831, 0},  {831, 3}, {832, 2},  {855, 0},  {855, 5},  {855, 10}, {855, 15}, {860, 0},
        {816, 0},  {816, 3}, {816, 5},  {817, 0},  {817, 3},  {821, 0},  {821, 3},  {821, 8},
        {821, 10}, {822, 0}, {822, 3},  {827, 0},  {827, 2},  {856, 0},  {856, 2},  {856, 3},
        {856, 5},  {857, 0}, {857, 1},  {857, 4},  {857, 10}, {910, 1},  {910, 2},  {910, 3},
        {900, 0},  {900, 1}, {900, 2},  {900, 3},  {970, 0},  {970, 1},
    };
    for (const auto& k : kKinds) {
        float endX[2] = {};
        for (int side = 0; side < 2; ++side) {
            SeedRandom(5);
            Pair p;
            Gilvane& g = *p.a;
            // The opponent straight above the spawn point, so that homing
            // turns mirror too.
            p.b->x = 640.0f;
            p.b->y = 400.0f;
            const int8_t f = side == 0 ? 1 : -1;
            g.x = 640.0f;
            g.facing = f;
            const int32_t values[4] = {FloatParameter(20.0f), FloatParameter(6.0f),
                                       FloatParameter(k.sequence), FloatParameter(2.0f)};
            CharacterObject* o = g.SpawnObject(k.id, 640.0f, 200.0f, f, 1, values, 4);
            ASSERT_NE(o, nullptr);
            for (int i = 0; i < 3 && g.objectManager->GetObjectList().size() > 0; ++i) Step(g);
            endX[side] = o->alive ? o->x - 640.0f : 0.0f;
            int n = 0;
            for (; n < 3000 && !g.objectManager->GetObjectList().empty(); ++n) {
                Step(g);
                // No kind multiplies without bound.
                ASSERT_LT(g.objectManager->GetObjectList().size(), 1000u) << k.id;
                for (CharacterObject* c : g.objectManager->GetObjectList())
                    ASSERT_FALSE(std::isnan(c->x) || std::isnan(c->y)) << k.id;
            }
            EXPECT_LT(n, 3000) << k.id << " sequence " << k.sequence;
        }
        EXPECT_FLOAT_EQ(endX[0], -endX[1]) << k.id << " sequence " << k.sequence;
    }
}

TEST(GilvaneComputer, SharedRoutineFightsWithNormalsBulletsAndSkills) {
    SampleWorld world;
    const int32_t savedLevel = g_cpuLevel;
    g_cpuLevel = 3;
    Pair p;
    std::set<int16_t> seen;
    for (int frame = 0; frame < 6000; ++frame) {
        for (Gilvane* f : {p.a.get(), p.b.get()}) {
            f->health = f->maxHealth;
            f->UpdateInput();
            f->UpdateMovementAndDecision();
        }
        for (Gilvane* f : {p.a.get(), p.b.get()}) f->Update();
        for (Gilvane* f : {p.a.get(), p.b.get()}) f->objectManager->Update();
        for (Gilvane* f : {p.a.get(), p.b.get()}) {
            f->ApplyMovement();
            f->SettleStatus();
            f->CountDownTimers();
            seen.insert(f->actionId);
        }
    }
    g_cpuLevel = savedLevel;
    auto any = [&seen](int lo, int hi) {
        return seen.lower_bound(static_cast<int16_t>(lo)) != seen.end() &&
               *seen.lower_bound(static_cast<int16_t>(lo)) <= hi;
    };
    EXPECT_TRUE(any(300, 330));
    EXPECT_TRUE(any(400, 418));
    EXPECT_TRUE(any(500, 599));
}

TEST(GilvaneStory, ScriptCommandsPlaceWaitAndPassOn) {
    SampleWorld world;
    Pair p;
    Gilvane& g = *p.a;
    EXPECT_FALSE(g.RunCharacterScriptCommand(5));
    EXPECT_EQ(g.actionId, 0);
    EXPECT_EQ(g.x, 0.0f);
    EXPECT_FALSE(g.RunCharacterScriptCommand(7));   // already standing
    EXPECT_TRUE(g.RunCharacterScriptCommand(102));  // waits for 700
    EXPECT_FALSE(g.RunCharacterScriptCommand(30));
    EXPECT_EQ(g.actionId, 700);
    EXPECT_EQ(g.x, 800.0f);
    EXPECT_FALSE(g.RunCharacterScriptCommand(102));
    EXPECT_TRUE(g.RunCharacterScriptCommand(12345));  // unknown commands stay pending
    EXPECT_FALSE(g.RunCharacterScriptCommand(101));
    EXPECT_EQ(g.actionId, 798);
    for (int i = 0; i < 600 && g.actionId == 798; ++i) Step(g);
    // The entrance lands on its fixed spot and rests in the story stance.
    EXPECT_EQ(g.x, 800.0f);
    EXPECT_EQ(g.actionId, 700);
}

// Each front card opens its phase with 770 and then plays its own
// behaviour: the core barrage by turns with a jump, the volley, the leap.
TEST(GilvaneStory, CardControlOpensThePhaseThenPlaysItsBehaviour) {
    SampleWorld world;
    // The scriptless rows: 12-15 hold 740 or jump (by the coin), 16-19 hold
    // 773 without opening a phase.
    const struct {
        uint16_t card;
        std::set<int16_t> behaviours;
        int16_t opening;
        bool anyOf;
    } kRows[] = {{0, {710, 701}, 770, false}, {3, {710, 701}, 770, false},
                 {4, {720}, 770, false},      {7, {720}, 770, false},
                 {8, {730}, 770, false},      {12, {740, 701}, 770, true},
                 {16, {773}, 773, false}};
    for (const auto& r : kRows) {
        SeedRandom(3);
        Pair p;
        Gilvane& g = *p.a;
        g.controlMode = 2;
        g.hand.push_back(HandCard{r.card, 2000, {}});
        g.handCount = 1;
        g.UpdateCardDrivenControl();
        EXPECT_EQ(g.actionId, r.opening) << r.card;
        std::set<int16_t> seen;
        for (int i = 0; i < 2400; ++i) {
            g.UpdateCardDrivenControl();
            Step(g);
            if (r.behaviours.count(g.actionId)) seen.insert(g.actionId);
        }
        EXPECT_EQ(g.phaseStarted, r.opening == 770 ? 1 : 0) << r.card;
        if (r.anyOf) {
            EXPECT_EQ(seen.size(), 1u) << r.card;
            for (int16_t a : seen) EXPECT_TRUE(r.behaviours.count(a)) << r.card;
        } else {
            EXPECT_EQ(seen, r.behaviours) << r.card;
        }
    }
}

// 710 storms for the difficulty's time, with no new mote in its last 30
// updates, and holds a core ringed by the difficulty's orbs, then throws it.
TEST(GilvaneStory, CoreBarrageStormsAndThrowsByDifficulty) {
    SampleWorld world;
    const struct {
        int32_t difficulty;
        int storm;
        size_t orbs;
    } kRows[] = {{0, 120, 8}, {3, 180, 20}};
    const int32_t saved = g_cpuLevel;
    for (const auto& r : kRows) {
        g_cpuLevel = r.difficulty;
        Pair p;
        Gilvane& g = *p.a;
        g.SetAction(710);
        int stormUpdates = 0;
        size_t orbs = 0;
        bool thrown = false;
        for (int i = 0; i < 900 && g.actionId == 710; ++i) {
            const size_t motes = Objects(g, 970).size();
            const bool late = g.sequenceIndex == 1 && g.actionTicks >= r.storm - 30;
            Step(g);
            if (g.actionId != 710) break;
            if (g.sequenceIndex == 1) ++stormUpdates;
            if (late && g.sequenceIndex == 1) {
                EXPECT_LE(Objects(g, 970).size(), motes);
            }
            orbs = std::max(orbs, Objects(g, 900, 0).size());
            for (CharacterObject* core : Objects(g, 900, 3))
                thrown = thrown || core->speedX != 0.0f || core->speedY != 0.0f;
        }
        EXPECT_EQ(stormUpdates, r.storm) << r.difficulty;
        EXPECT_EQ(orbs, r.orbs) << r.difficulty;
        EXPECT_TRUE(thrown) << r.difficulty;
    }
    g_cpuLevel = saved;
}

// 720 on difficulty 3: seven volleys 40 apart, the emitters' swing
// alternating in sign from the first (+) on.
TEST(GilvaneStory, VolleyAlternatesItsSwing) {
    SampleWorld world;
    const int32_t saved = g_cpuLevel;
    g_cpuLevel = 3;
    Pair p;
    Gilvane& g = *p.a;
    g.SetAction(720);
    std::vector<float> swings;
    std::vector<int> at;
    for (int i = 0; i < 2000 && g.actionId == 720; ++i) {
        const float before = g.floatWork1;
        Step(g);
        if (g.actionId != 720 || g.sequenceIndex != 3 || g.floatWork1 >= before) continue;
        CharacterObject* newest = nullptr;
        for (CharacterObject* o : Objects(g, 910, 3))
            if (!newest || o->actionTicks < newest->actionTicks) newest = o;
        ASSERT_NE(newest, nullptr);
        swings.push_back(newest->ParameterFloat(3));
        at.push_back(g.actionTicks);
    }
    g_cpuLevel = saved;
    const std::vector<float> expected = {540.0f, -540.0f, 540.0f, -540.0f, 540.0f, -540.0f, 540.0f};
    ASSERT_EQ(swings.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        // Seen after the emitter's first update, which eases the swing once.
        EXPECT_NEAR(std::abs(swings[i]), 540.0f * 0.97f, 0.01f) << i;
        EXPECT_EQ(swings[i] > 0.0f, expected[i] > 0.0f) << i;
        if (i > 0) {
            EXPECT_EQ(at[i] - at[i - 1], 40) << i;
        }
    }
}

// 721 from x = 900 picks a spot on the other half, flies there and goes on
// as 720 in its hovering sequence.
TEST(GilvaneStory, MoveToARandomSpotThenHover) {
    SampleWorld world;
    for (uint32_t seed : {1u, 2u, 3u}) {
        SeedRandom(seed);
        Pair p;
        Gilvane& g = *p.a;
        g.x = 900.0f;
        g.SetAction(721);
        Step(g);
        EXPECT_GE(g.floatWork5, 220.0f);
        EXPECT_LE(g.floatWork5, 580.0f);
        EXPECT_GE(g.floatWork4, 60.0f);
        EXPECT_LE(g.floatWork4, 320.0f);
        EXPECT_EQ(g.facing, -1);
        for (int i = 0; i < 600 && g.actionId == 721; ++i) Step(g);
        EXPECT_EQ(g.actionId, 720);
        EXPECT_EQ(g.sequenceIndex, 3);
        EXPECT_LT(std::hypot(g.x - g.floatWork5, g.y - g.floatWork4), 60.0f);
    }
}

}  // namespace
