// Bexla's computer opponent and card-driven story control: seeded single
// frames (situation -> inputs written and number of draws), the difficulty's
// input drop on top of it, and the story phases started from the front card.
#include <gtest/gtest.h>

#include <vector>

#include "tests/fighters/BexlaWorld.h"

namespace {

using bexlatest::Pair;
using bexlatest::World;

constexpr int32_t kUntouched = 7;  // the stick before the frame

// What the n-th draw of a frame must give: RandomInt (range) within [lo, hi],
// or with modulo100 the raw word % 100 within it.
struct Draw {
    uint32_t range;
    int32_t lo, hi;
    bool modulo100 = false;
};
Draw Any(uint32_t range) { return {range, 0, static_cast<int32_t>(range) - 1}; }
Draw Is(uint32_t range, int32_t v) { return {range, v, v}; }
Draw Below(uint32_t range, int32_t v) { return {range, 0, v - 1}; }
Draw Mod100(int32_t lo, int32_t hi) { return {0, lo, hi, true}; }

// The first seed whose draws meet every constraint, so that a case says what
// it needs and not which seed happens to give it.
uint32_t SeedFor(const std::vector<Draw>& draws) {
    for (uint32_t seed = 1; seed < 5000000; ++seed) {
        SeedRandom(seed);
        bool ok = true;
        for (const Draw& d : draws) {
            const uint32_t w = RandomUInt32();
            const int32_t v = static_cast<int32_t>(d.modulo100 ? w % 100 : RandomRange(w, d.range));
            if (v < d.lo || v > d.hi) {
                ok = false;
                break;
            }
        }
        if (ok) return seed;
    }
    ADD_FAILURE() << "no seed meets the draws";
    return 0;
}

// Words drawn since the seed was set.
int DrawsSince(uint32_t seed) {
    const uint32_t next = RandomUInt32();
    SeedRandom(seed);
    for (int i = 0; i < 200; ++i)
        if (RandomUInt32() == next) return i;
    return -1;
}

struct Situation {
    float x = 400.0f, y = 0.0f;
    int8_t facing = 1;
    float speedX = 0.0f, speedY = 0.0f;
    int16_t action = 0;
    int32_t contact = 0;
    int16_t spirit = 0;
    std::vector<uint16_t> hand;
    int16_t contactRoll = 0, plan = 0, timer = 50, neutralRoll = 5;
    float opponentX = 1000.0f, opponentY = 0.0f;
    int16_t opponentAction = 100;  // 96..139 keeps the neutral step out
    int16_t opponentHealth = 100;
};

struct Expect {
    int32_t buttons[6];
    int32_t stickX, stickY;
    uint32_t motionBits, specialBits;
    int16_t plan;
    int draws;
    int16_t timer = -999;      // -999: not checked
    int16_t contactRoll = -1;  // -1: not checked
};

struct TraceCase {
    const char* name;
    Situation s;
    std::vector<Draw> draws;
    Expect e;
};

void Place(Pair& p, const Situation& s) {
    Bexla& a = *p.a;
    Bexla& b = *p.b;
    a.x = s.x;
    a.y = s.y;
    a.facing = s.facing;
    a.speedX = s.speedX;
    a.speedY = s.speedY;
    a.actionId = s.action;
    a.contactState = s.contact;
    a.spirit = s.spirit;
    a.hand.clear();
    for (uint16_t id : s.hand) a.hand.push_back(HandCard{id, 0, {}});
    a.handCount = static_cast<int16_t>(a.hand.size());
    a.fighterCounters[0] = s.contactRoll;
    a.fighterCounters[1] = s.plan;
    a.fighterCounters[2] = s.timer;
    a.fighterCounters[4] = s.neutralRoll;
    a.stickX = a.stickY = kUntouched;
    b.x = s.opponentX;
    b.y = s.opponentY;
    b.actionId = s.opponentAction;
    b.health = s.opponentHealth;
}

Situation With(void (*f)(Situation&)) {
    Situation s;
    f(s);
    return s;
}

const std::vector<TraceCase> kTraces = {
    {"OpponentDownOnlyPreamble",
     With([](Situation& s) { s.opponentHealth = 0; }),
     {Any(1000)},
     {{0, 0, 0, 0, 0, 0}, kUntouched, kUntouched, 0, 0, 0, 1, 49}},
    {"HitReactionPressesAndRestarts",
     With([](Situation& s) { s.action = 60; }),
     {Mod100(0, 10), Is(3, 2), Any(1000), Any(100), Is(100, 95), Any(10)},
     {{1, 0, 0, 0, 0, 0}, 1, kUntouched, 0, 0, 0, 6}},
    {"HitReactionWithoutPress",
     With([](Situation& s) { s.action = 60; }),
     {Mod100(11, 99), Any(1000), Any(100), Is(100, 95), Any(10)},
     {{0, 0, 0, 0, 0, 0}, kUntouched, kUntouched, 0, 0, 0, 5}},
    {"NearDashAlwaysMayAttack",
     With([](Situation& s) {
         s.action = 200;
         s.opponentX = 550.0f;
     }),
     {Any(1000), Below(1000, 85)},
     {{2, 0, 0, 0, 0, 0}, 1, kUntouched, 0, 0, 0, 2, 49, 100}},
    {"FarDashRollsItsPermission",
     With([](Situation& s) {
         s.action = 200;
         s.opponentX = 1150.0f;
     }),
     {Any(1000), Is(100, 48)},
     {{0, 0, 0, 0, 0, 0}, kUntouched, kUntouched, 0, 0, 0, 2, 49, 49}},
    {"FirstContactDrawsTheRoll",
     With([](Situation& s) {
         s.action = 300;
         s.contact = 1;
     }),
     {Any(1000), Is(100, 50)},
     {{2, 0, 0, 0, 0, 0}, 0, 0, 0, 0, 0, 2, 49, 50}},
    {"ContactThreeKeepsTheRoll",
     With([](Situation& s) {
         s.action = 300;
         s.contact = 3;
         s.contactRoll = 95;
     }),
     {Any(1000)},
     {{2, 0, 0, 0, 0, 0}, 1, 0, 0, 0, 0, 1, 49, 95}},
    {"ContactThreeDrawsNoRoll",
     With([](Situation& s) {
         s.action = 300;
         s.contact = 3;
     }),
     {Any(1000)},
     {{0, 0, 0, 0, 0, 0}, kUntouched, kUntouched, 0, 0, 0, 1, 49, 0}},
    {"NoContactFollowsWithRollZero",
     With([](Situation& s) {
         s.action = 302;
         s.spirit = 300;
         s.contactRoll = 40;
     }),
     {Any(1000)},
     {{0, 2, 0, 0, 0, 0}, 0, 0, 0, 0, 0, 1, 49, 0}},
    {"RisingUppercutOnlyOnTheFarSide",
     With([](Situation& s) {
         s.action = 302;
         s.contact = 1;
         s.contactRoll = 70;
         s.spirit = 200;
         s.x = 900.0f;
         s.opponentX = 1200.0f;
     }),
     {Any(1000)},
     {{0, 0, 0, 0, 0, 0}, kUntouched, kUntouched, 0, 0x200, 0, 1}},
    {"NearSideHasNoUppercut",
     With([](Situation& s) {
         s.action = 302;
         s.contact = 1;
         s.contactRoll = 70;
         s.spirit = 200;
     }),
     {Any(1000)},
     {{0, 0, 0, 0, 0, 0}, kUntouched, kUntouched, 0, 0, 0, 1}},
    {"CardOnTheWideFarSide",
     With([](Situation& s) {
         s.action = 302;
         s.contact = 1;
         s.contactRoll = 97;
         s.x = 1000.0f;
         s.opponentX = 1200.0f;
         s.hand = {214};
     }),
     {Any(1000)},
     {{0, 0, 0, 0, 0, 2}, kUntouched, kUntouched, 0, 0, 0, 1}},
    {"CardNeedsTheWideFarSide",
     With([](Situation& s) {
         s.action = 302;
         s.contact = 1;
         s.contactRoll = 97;
         s.x = 900.0f;
         s.opponentX = 1200.0f;
         s.hand = {214};
     }),
     {Any(1000)},
     {{0, 0, 0, 0, 0, 0}, kUntouched, kUntouched, 0, 0, 0, 1}},
    {"AimedShotDownAtALowOpponent",
     With([](Situation& s) {
         s.action = 306;
         s.contact = 1;
         s.contactRoll = 20;
         s.spirit = 300;
         s.y = 200.0f;
         s.opponentX = 500.0f;
     }),
     {Any(1000)},
     {{0, 2, 0, 0, 0, 0}, 0, 1, 0, 0, 0, 1}},
    {"AimedShotLevelAtANearlyLevelOpponent",
     With([](Situation& s) {
         s.action = 306;
         s.contact = 1;
         s.contactRoll = 20;
         s.spirit = 300;
         s.y = 200.0f;
         s.opponentX = 500.0f;
         s.opponentY = 190.0f;
     }),
     {Any(1000)},
     {{0, 2, 0, 0, 0, 0}, 0, 0, 0, 0, 0, 1}},
    {"DashAttackPlanWipesTheFollowUp",
     With([](Situation& s) {
         s.action = 200;
         s.plan = 100;
         s.timer = 10;
         s.opponentX = 650.0f;
     }),
     {Any(1000), Below(1000, 50)},
     {{0, 0, 0, 0, 0, 0}, 1, 0, 0x1, 0, 100, 2, 9}},
    {"NeutralJabUpClose",
     With([](Situation& s) {
         s.opponentX = 480.0f;
         s.opponentAction = 0;
     }),
     {Any(1000), Any(100), Below(1000, 75)},
     {{2, 0, 0, 0, 0, 0}, 0, 0, 0, 0, 0, 3, 49}},
    {"NeutralStartsTheDashAttackPlan",
     With([](Situation& s) {
         s.opponentX = 600.0f;
         s.opponentAction = 0;
     }),
     {Any(1000), Any(100), Below(1000, 75), Is(20, 5)},
     {{0, 0, 0, 0, 0, 0}, 1, 0, 0x1, 0, 100, 4, 15}},
    {"FacingAwayTheNeutralStepWaits",
     With([](Situation& s) {
         s.opponentX = 480.0f;
         s.opponentAction = 0;
         s.facing = -1;
     }),
     {Any(1000), Any(100)},
     {{0, 0, 0, 0, 0, 0}, kUntouched, kUntouched, 0, 0, 0, 2, 49}},
    {"FarGroundChoosesAWalkForward",
     With([](Situation& s) { s.timer = 1; }),
     {Any(1000), Any(100), Is(100, 40), Is(30, 5)},
     {{0, 0, 0, 0, 0, 0}, kUntouched, kUntouched, 0, 0, 1, 4, 35}},
    {"WalkForwardFacingLeftIsPlanTwo",
     With([](Situation& s) {
         s.timer = 1;
         s.x = 1000.0f;
         s.facing = -1;
         s.opponentX = 400.0f;
     }),
     {Any(1000), Any(100), Is(100, 40), Is(30, 5)},
     {{0, 0, 0, 0, 0, 0}, kUntouched, kUntouched, 0, 0, 2, 4, 35}},
    // Unlike the shared routine, a failed W range at 35..50 leaves 50 to
    // the walk back.
    {"OpponentAboveRoll50WithoutWallWalksBack",
     With([](Situation& s) {
         s.timer = 1;
         s.opponentX = 600.0f;
         s.opponentY = 300.0f;
     }),
     {Any(1000), Any(100), Is(100, 50), Is(30, 4)},
     {{0, 0, 0, 0, 0, 0}, kUntouched, kUntouched, 0, 0, 2, 4, 19}},
    {"NearWallBandNeedsTheWall",
     With([](Situation& s) {
         s.timer = 1;
         s.opponentX = 460.0f;
     }),
     {Any(1000), Any(100), Is(100, 42), Any(10)},
     {{0, 0, 0, 0, 0, 0}, kUntouched, kUntouched, 0, 0, 0, 4}},
    {"NearWallJumpsForward",
     With([](Situation& s) {
         s.timer = 1;
         s.x = 200.0f;
         s.opponentX = 260.0f;
     }),
     {Any(1000), Any(100), Is(100, 42)},
     {{0, 0, 0, 0, 0, 0}, kUntouched, kUntouched, 0, 0, 3, 3, 0}},
    {"DashPlanOutsideADashEndsAtOnce",
     With([](Situation& s) { s.plan = 9; }),
     {Any(1000)},
     {{0, 0, 0, 0, 0, 0}, 1, 0, 0x1, 0, 0, 1, 49}},
    {"BackDashFacingLeft",
     With([](Situation& s) {
         s.plan = 10;
         s.action = 201;
         s.facing = -1;
     }),
     {Any(1000)},
     {{0, 0, 0, 0, 0, 0}, 1, 0, 0x1, 0, 10, 1, 49}},
    {"JumpPlanEndsOnceAirborne",
     With([](Situation& s) {
         s.plan = 3;
         s.y = 50.0f;
     }),
     {Any(1000), Any(100), Is(60, 33)},
     {{0, 0, 0, 0, 0, 0}, 1, -1, 0, 0, 0, 3, 33}},
    {"HighJumpPlanHoldsTheCommand",
     With([](Situation& s) { s.plan = 8; }),
     {Any(1000)},
     {{0, 0, 0, 0, 0, 0}, kUntouched, kUntouched, 0x8, 0, 8, 1, 49}},
    {"WalkEndsWithARest",
     With([](Situation& s) {
         s.plan = 1;
         s.timer = 1;
     }),
     {Any(1000), Is(100, 10), Is(60, 20)},
     {{0, 0, 0, 0, 0, 0}, 1, kUntouched, 0, 0, 0, 3, 20}},
    {"WalkEndsWithoutARest",
     With([](Situation& s) {
         s.plan = 1;
         s.timer = 1;
     }),
     {Any(1000), Is(100, 11)},
     {{0, 0, 0, 0, 0, 0}, 1, kUntouched, 0, 0, 0, 2, 0}},
    {"FlightPlanPushesTheDashButton",
     With([](Situation& s) {
         s.plan = 16;
         s.action = 214;
         s.facing = -1;
     }),
     {Any(1000)},
     {{0, 0, 0, 1, 0, 0}, -1, 1, 0, 0, 16, 1, 49}},
};

class Trace : public ::testing::TestWithParam<TraceCase> {
protected:
    World world_;
};

TEST_P(Trace, InputsAndDraws) {
    const TraceCase& c = GetParam();
    Pair p;
    Place(p, c.s);
    const uint32_t seed = SeedFor(c.draws);
    SeedRandom(seed);
    p.a->UpdateComputerControl();
    const Expect& e = c.e;
    const Bexla& a = *p.a;
    for (int i = 0; i < 6; ++i) EXPECT_EQ(a.buttons[i], e.buttons[i]) << "button " << i;
    EXPECT_EQ(a.stickX, e.stickX);
    EXPECT_EQ(a.stickY, e.stickY);
    EXPECT_EQ(a.commandBits, e.motionBits);
    EXPECT_EQ(a.specialCommandBits, e.specialBits);
    EXPECT_EQ(a.fighterCounters[1], e.plan);
    if (e.timer != -999) {
        EXPECT_EQ(a.fighterCounters[2], e.timer);
    }
    if (e.contactRoll != -1) {
        EXPECT_EQ(a.fighterCounters[0], e.contactRoll);
    }
    EXPECT_EQ(DrawsSince(seed), e.draws);
}

INSTANTIATE_TEST_SUITE_P(Bexla, Trace, ::testing::ValuesIn(kTraces),
                         [](const auto& info) { return std::string(info.param.name); });

// The caller's input drop by difficulty: one draw after the control below the
// top level, against 90, 50 and 25; the stick and the movement bits stay.
TEST(BexlaDifficulty, DropsTheComputersPresses) {
    World world;
    struct Case {
        int32_t level;
        int32_t dropRoll;  // -1: no draw
        int32_t buttonA;
    };
    const Case cases[] = {{0, 89, 0}, {0, 90, 2}, {1, 49, 0}, {1, 50, 2},
                          {2, 24, 0}, {2, 25, 2}, {3, -1, 2}};
    const int32_t saved = g_cpuLevel;
    for (const Case& c : cases) {
        // A dash attack plan running in a dash near the opponent: it presses
        // the jab (the dash's own follow-up draws its roll first).
        Pair p;
        Situation s;
        s.action = 200;
        s.plan = 100;
        s.timer = 10;
        s.opponentX = 550.0f;
        Place(p, s);
        std::vector<Draw> draws = {Any(1000), Any(1000)};
        if (c.dropRoll >= 0) draws.push_back(Is(100, c.dropRoll));
        g_cpuLevel = c.level;
        const uint32_t seed = SeedFor(draws);
        SeedRandom(seed);
        p.a->UpdateInput();
        EXPECT_EQ(p.a->buttons[0], c.buttonA) << "level " << c.level << " roll " << c.dropRoll;
        EXPECT_EQ(p.a->stickX, 1) << "level " << c.level;
        EXPECT_EQ(p.a->commandBits, 0x1u) << "level " << c.level;
        EXPECT_EQ(DrawsSince(seed), static_cast<int>(draws.size())) << "level " << c.level;

        // A special command goes with the presses.
        Situation u;
        u.action = 302;
        u.contact = 1;
        u.contactRoll = 70;
        u.spirit = 200;
        u.x = 900.0f;
        u.opponentX = 1200.0f;
        Place(p, u);
        std::vector<Draw> special = {Any(1000)};
        if (c.dropRoll >= 0) special.push_back(Is(100, c.dropRoll));
        SeedRandom(SeedFor(special));
        p.a->UpdateInput();
        EXPECT_EQ(p.a->specialCommandBits, c.buttonA ? 0x200u : 0u) << "level " << c.level;
    }
    g_cpuLevel = saved;
}

// ---- Card-driven control -----------------------------------------------------

struct Story : ::testing::Test {
    World world;
    Pair p;
    Bexla& a = *p.a;
    void Hand(uint16_t card) {
        a.hand.clear();
        a.hand.push_back(HandCard{card, 0, {}});
        a.handCount = 1;
        a.controlMode = 2;
    }
};

TEST_F(Story, VolleysAndHopsWithALeapEveryFourthSlot) {
    Hand(0);
    a.x = 400.0f;
    SeedRandom(3);
    a.actionId = 0;
    a.UpdateCardDrivenControl();
    EXPECT_EQ(a.actionId, 770);
    EXPECT_EQ(a.fighterCounters[3], 1);
    EXPECT_EQ(a.fighterCounters[2], 600);
    a.phaseStarted = 1;  // what action 770 does when it opens the phase
    std::vector<int32_t> got;
    for (int i = 0; i < 10; ++i) {
        a.actionId = 0;
        a.UpdateCardDrivenControl();
        got.push_back(a.actionId >= 701 && a.actionId <= 703 ? 701 : a.actionId);
        if (a.actionId == 711) {
            EXPECT_FLOAT_EQ(a.scriptJumpSpeedY, 20.0f);
            EXPECT_FLOAT_EQ(a.scriptJumpGravity, 0.5f);
            EXPECT_GE(a.scriptJumpSpeedX, -1.0f);
            EXPECT_LE(a.scriptJumpSpeedX, 2.0f);
        }
    }
    const std::vector<int32_t> expected = {701, 710, 701, 710, 701, 710, 701, 711, 701, 710};
    EXPECT_EQ(got, expected);
    // A busy Bexla waits in the hop step.
    a.actionId = 702;
    a.fighterCounters[3] = 2;
    a.UpdateCardDrivenControl();
    EXPECT_EQ(a.actionId, 702);
    EXPECT_EQ(a.fighterCounters[3], 2);
    // With the opponent out the hop step falls back to ready.
    p.b->health = 0;
    a.actionId = 0;
    a.UpdateCardDrivenControl();
    EXPECT_EQ(a.actionId, 0);
    EXPECT_EQ(a.fighterCounters[3], 1);
}

// The hop's jump by the room ahead and the draws; the action by its speed.
TEST_F(Story, HopDirectionSpeedAndGravity) {
    struct Case {
        float x;
        int8_t facingAfterTurn;
        int32_t r12, r6, r15;
        float vx, vy, g;
        int32_t action;
    };
    const Case cases[] = {
        {400.0f, 1, 11, 0, 0, 9.0f, 10.0f, 0.35f, 702},
        {400.0f, 1, 0, 5, 14, -2.0f, 15.0f, 0.49f, 701},
        {400.0f, 1, 6, 1, 1, 4.0f, 11.0f, 0.36f, 701},
        {900.0f, -1, 11, 2, 3, 9.0f, 12.0f, 0.38f, 702},
        {1000.0f, 1, 11, 0, 0, -9.0f, 10.0f, 0.35f, 703},
        {200.0f, -1, 7, 0, 0, -5.0f, 10.0f, 0.35f, 703},
    };
    Hand(0);
    a.phaseStarted = 1;
    for (const Case& c : cases) {
        a.x = c.x;
        // Opponent on the side the case faces after the turn.
        p.b->x = c.x + 100.0f * c.facingAfterTurn;
        a.facing = static_cast<int8_t>(-c.facingAfterTurn);
        a.fighterCounters[3] = 1;
        a.actionId = 0;
        const uint32_t seed = SeedFor({Is(12, c.r12), Is(6, c.r6), Is(15, c.r15)});
        SeedRandom(seed);
        a.UpdateCardDrivenControl();
        EXPECT_EQ(a.facing, c.facingAfterTurn) << c.x;
        EXPECT_FLOAT_EQ(a.scriptJumpSpeedX, c.vx) << c.x;
        EXPECT_FLOAT_EQ(a.scriptJumpSpeedY, c.vy) << c.x;
        EXPECT_FLOAT_EQ(a.scriptJumpGravity, c.g) << c.x;
        EXPECT_EQ(a.actionId, c.action) << c.x;
        EXPECT_EQ(a.fighterCounters[3], 2);
        EXPECT_EQ(DrawsSince(seed), 3);
    }
}

TEST_F(Story, AttackCardsRepeatTheirAction) {
    struct Case {
        uint16_t card;
        int32_t action;
        int16_t countdown;
    };
    for (const Case& c : {Case{4, 720, 60}, Case{7, 720, 60}, Case{8, 730, 60}, Case{11, 730, 60},
                          Case{12, 740, 480}, Case{15, 740, 480}}) {
        Hand(c.card);
        std::fill(std::begin(a.fighterCounters), std::end(a.fighterCounters), 0);
        a.phaseStarted = 0;
        a.actionId = 700;
        a.UpdateCardDrivenControl();
        EXPECT_EQ(a.actionId, 770) << c.card;
        a.phaseStarted = 1;
        for (int i = 0; i < 2; ++i) {
            a.actionId = 0;
            a.UpdateCardDrivenControl();
            EXPECT_EQ(a.actionId, c.action) << c.card;
            EXPECT_EQ(a.fighterCounters[2], c.countdown) << c.card;
        }
        // Not idle: nothing starts, the countdown runs.
        a.UpdateCardDrivenControl();
        EXPECT_EQ(a.actionId, c.action);
        EXPECT_EQ(a.fighterCounters[2], c.countdown - 1);
    }
}

TEST_F(Story, HitReactionResetsTheStep) {
    struct Case {
        uint16_t card;
        int16_t countdown;
    };
    for (const Case& c : {Case{0, 600}, Case{4, 180}}) {
        Hand(c.card);
        a.phaseStarted = 1;
        a.fighterCounters[3] = 2;
        a.fighterCounters[1] = 5;
        a.actionId = 70;
        a.health = 100;
        a.UpdateCardDrivenControl();
        EXPECT_GE(a.fighterCounters[3], 1) << c.card;
        EXPECT_LE(a.fighterCounters[3], 2) << c.card;
        EXPECT_EQ(a.fighterCounters[2], c.countdown) << c.card;
        EXPECT_EQ(a.fighterCounters[1], 0) << c.card;
        EXPECT_EQ(a.phaseStarted, 1);
    }
    // Knocked out in the reaction: the phase is no longer open.
    a.health = 0;
    a.UpdateCardDrivenControl();
    EXPECT_EQ(a.phaseStarted, 0);
}

TEST_F(Story, LateCardsHandOverToTheComputerAndOthersDoNothing) {
    Hand(250);
    a.actionId = 700;
    a.fighterCounters[5] = -1;
    a.stickX = 5;
    a.buttons[0] = 9;
    SeedRandom(1);
    a.UpdateCardDrivenControl();
    EXPECT_EQ(a.actionId, 0);            // the idle pose gives way first
    EXPECT_GE(a.fighterCounters[5], 0);  // the computer drew its spirit roll
    EXPECT_GT(DrawsSince(1), 0);

    for (uint16_t card : {uint16_t{16}, uint16_t{247}}) {
        Hand(card);
        a.actionId = 700;
        a.stickX = 5;
        a.buttons[0] = 9;
        a.commandBits = a.specialCommandBits = 3;
        SeedRandom(1);
        a.UpdateCardDrivenControl();
        EXPECT_EQ(a.actionId, 700) << card;
        EXPECT_EQ(a.stickX, 0);
        EXPECT_EQ(a.buttons[0], 0);
        EXPECT_EQ(a.commandBits, 0u);
        EXPECT_EQ(a.specialCommandBits, 0u);
        EXPECT_EQ(DrawsSince(1), 0);
    }
    a.hand.clear();
    a.handCount = 0;
    a.buttons[0] = 9;
    a.UpdateCardDrivenControl();
    EXPECT_EQ(a.buttons[0], 0);
    EXPECT_EQ(a.actionId, 700);
}

}  // namespace
