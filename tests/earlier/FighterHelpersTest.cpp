// The movement cancels and the system-card use that every fighter of the
// earlier game tries from its DecideAction, on a fighter whose actions carry
// cancel levels the cases set; the steering of the flight they start; the
// air rush's run and re-arm.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/MathUtil.h"
#include "tests/earlier/ObjectWorld.h"

namespace dorna {
namespace {

using dornatest::WorldFighter;

constexpr int16_t kNone = -1;

// One situation of the fighter; what a case leaves out is neutral.
struct Input {
    int8_t facing = 1;
    int32_t stickX = 0;  // > 0 right
    int32_t stickY = 0;  // < 0 up
    bool dash = false;   // button 4 held
    uint32_t commands = 0;
};

class FighterHelpersTest : public ::testing::Test {
protected:
    FighterHelpersTest() {
        f.SetOpponent(&g);
        g.SetOpponent(&f);
        f.x = 640.0f;
        f.spiritCapacity = f.spirit = 1000;
        f.weather = 0;
        f.AddAction({201, 5, 1, 1000});  // the wall-aware back dash picks sequence 4
    }
    void Put(const Input& in, int16_t action = 0) {
        f.actionId = action;
        f.facing = in.facing;
        f.stickX = in.stickX;
        f.stickY = in.stickY;
        f.buttons[3] = in.dash ? 3 : 0;
        f.commandBits = in.commands;
        f.started.clear();
        f.inputHistory.clear();
    }
    // The action started by `tried`, or kNone; at most one start, and the
    // input history flooded before it.
    template <class F>
    int16_t Started(F&& tried) {
        const bool acted = tried();
        EXPECT_LE(f.started.size(), 1u);
        const int16_t action = f.started.empty() ? kNone : f.started.back();
        EXPECT_EQ(acted, action != kNone);
        EXPECT_EQ(acted, !f.inputHistory.empty());
        return action;
    }

    WorldFighter f{0};
    WorldFighter g{1};
};

TEST_F(FighterHelpersTest, HighJumpCancelGoesWhereTheStickPointsUp) {
    struct Case {
        Input in;
        int16_t expected;
    };
    const Case cases[] = {
        {{1, 0, -1}, 208},  {{1, 5, -1}, 209},  {{1, -5, -1}, 210}, {{-1, -5, -1}, 209},
        {{-1, 5, -1}, 210}, {{1, 5, 0}, kNone}, {{1, 5, 3}, kNone},
    };
    for (const Case& c : cases) {
        Put(c.in, 300);
        f.contactState = 0;  // no contact test here
        EXPECT_EQ(c.expected, Started([&] { return f.TryHighJumpCancel(); }))
            << c.in.facing << " " << c.in.stickX << " " << c.in.stickY;
    }
}

TEST_F(FighterHelpersTest, HighJumpTakesTheFirstCandidateWhoseInputAndTestsPass) {
    struct Case {
        const char* what;
        Input in;
        int16_t action = 0;
        int32_t contact = 0;
        int32_t level = 0;
        bool force = false;
        int16_t level208 = 50;  // 209 and 210 are at 50
        int16_t expected = kNone;
    };
    const Case cases[] = {
        {"up-forward with the dash button", {1, 5, -1, true}, 0, 0, 30, false, 50, 209},
        {"up-forward alone below 40", {1, 5, -1}, 0, 0, 39, false, 50, kNone},
        {"up-forward alone at 40", {1, 5, -1}, 0, 0, 40, false, 50, 209},
        {"up alone at 40", {1, 0, -1}, 0, 0, 40, false, 50, 208},
        {"up-back with the dash button", {1, -5, -1, true}, 0, 0, 0, false, 50, 210},
        {"facing left, stick left is forward", {-1, -5, -1, true}, 0, 0, 0, false, 50, 209},
        {"command bit 0x10", {1, 0, 0, false, 0x10}, 0, 0, 0, false, 50, 209},
        {"command bit 0x08", {1, 0, 0, false, 0x08}, 0, 0, 0, false, 50, 210},
        {"cancel level too low", {1, 5, -1, true}, 0, 0, 60, false, 50, kNone},
        {"force overrides the level", {1, 5, -1, true}, 0, 0, 60, true, 50, 209},
        {"an attack without contact", {1, 5, -1, true}, 300, 0, 0, false, 50, kNone},
        {"an attack cancelled by a resisting frame", {1, 5, -1, true}, 300, 3, 0, false, 50, kNone},
        {"an attack that hit", {1, 5, -1, true}, 300, 1, 0, false, 50, 209},
        // 208 fails its level, so the next candidate whose input matches wins.
        {"falls through to the next candidate",
         {1, 0, 0, false, 0x04 | 0x10},
         0,
         0,
         20,
         false,
         10,
         209},
        {"the first candidate when it passes",
         {1, 0, 0, false, 0x04 | 0x10},
         0,
         0,
         20,
         false,
         50,
         208},
    };
    for (const Case& c : cases) {
        Put(c.in, c.action);
        f.contactState = c.contact;
        f.SetCancelLevel(208, c.level208);
        f.SetCancelLevel(209, 50);
        f.SetCancelLevel(210, 50);
        EXPECT_EQ(c.expected, Started([&] { return f.TryHighJump(c.level, c.force); })) << c.what;
    }
}

TEST_F(FighterHelpersTest, GroundDashForwardNeedsTheLevelAndNeverLeaves204) {
    struct Case {
        const char* what;
        Input in;
        int16_t action = 0;
        int32_t level = 0;
        bool force = false;
        int16_t expected = kNone;
    };
    const Input right{1, 0, 0, false, 0x01};
    const Input left{1, 0, 0, false, 0x02};
    const Case cases[] = {
        {"double tap forward", right, 0, 0, false, 200},
        {"double tap back", left, 0, 0, false, 201},
        {"facing left the taps swap", {-1, 0, 0, false, 0x02}, 0, 0, false, 200},
        {"facing left, tap right is back", {-1, 0, 0, false, 0x01}, 0, 0, false, 201},
        {"dash button toward", {1, 4, 0, true}, 0, 0, false, 200},
        {"dash button away", {1, -4, 0, true}, 0, 0, false, 201},
        {"dash button with the stick down", {1, 4, 2, true}, 0, 0, false, kNone},
        {"forward above its level", right, 0, 30, false, kNone},
        {"force does not help the forward dash", right, 0, 30, true, kNone},
        {"but it does the back dash", left, 0, 30, true, 201},
        {"no forward dash out of 204", right, 204, 0, false, kNone},
        {"a back dash out of 204", left, 204, 0, false, 201},
    };
    for (const Case& c : cases) {
        Put(c.in, c.action);
        f.contactState = 0;
        f.SetCancelLevel(200, 20);
        f.SetCancelLevel(201, 20);
        EXPECT_EQ(c.expected, Started([&] { return f.TryGroundDash(c.level, c.force); })) << c.what;
    }
}

TEST_F(FighterHelpersTest, WallAwareBackDashTurnsToSequenceFourWithItsBackToTheWall) {
    struct Case {
        float x;
        int8_t facing;
        uint32_t command;  // back for the facing
        int16_t sequence;
    };
    const Case cases[] = {
        {20.0f, 1, 0x02, 4},     // left wall, facing right
        {1260.0f, -1, 0x01, 4},  // right wall, facing left
        {20.0f, -1, 0x01, 0},    // facing the wall it touches
        {640.0f, 1, 0x02, 0},
    };
    for (const Case& c : cases) {
        Put({c.facing, 0, 0, false, c.command});
        f.x = c.x;
        EXPECT_EQ(201, Started([&] { return f.TryGroundDashWallAware(0, false); }));
        EXPECT_EQ(c.sequence, f.sequenceIndex) << c.x;
    }
    Put({1, 0, 0, false, 0x01});
    f.x = 20.0f;
    EXPECT_EQ(200, Started([&] { return f.TryGroundDashWallAware(0, false); }));
    EXPECT_EQ(0, f.sequenceIndex);
}

TEST_F(FighterHelpersTest, GuardCancelsByStickAndSpirit) {
    struct Case {
        const char* what;
        Input in;
        int16_t action = 152;
        uint8_t opponentSpell = 0;
        int32_t weather = 1;
        int16_t capacity = 1000;
        int16_t expected = kNone;
        int16_t capacityAfter = 1000;
    };
    const uint32_t dd = 0x20;
    const Case cases[] = {
        {"down toward", {1, 3, 2, false, dd}, 152, 0, 1, 1000, 220, 800},
        {"down neutral", {1, 0, 2, false, dd}, 152, 0, 1, 1000, 220, 800},
        {"down away", {1, -3, 2, false, dd}, 152, 0, 1, 1000, 222, 800},
        {"level toward", {1, 3, 0, false, dd}, 150, 0, 1, 1000, 223, 800},
        {"level neutral", {1, 0, 0, false, dd}, 157, 0, 1, 1000, 224, 800},
        {"up away", {1, -3, -2, false, dd}, 152, 0, 1, 1000, 224, 800},
        {"facing left, stick left is toward", {-1, -3, 0, false, dd}, 152, 0, 1, 1000, 223, 800},
        {"no DD command", {1, 3, 2}, 152, 0, 1, 1000, kNone, 1000},
        {"not guarding", {1, 3, 2, false, dd}, 158, 0, 1, 1000, kNone, 1000},
        {"the opponent casts a spell", {1, 3, 2, false, dd}, 152, 1, 1, 1000, kNone, 1000},
        {"less than an orb", {1, 3, 2, false, dd}, 152, 0, 1, 199, kNone, 199},
        {"weather 0 needs and spends nothing", {1, 3, 2, false, dd}, 152, 0, 0, 0, 220, 0},
    };
    for (const Case& c : cases) {
        Put(c.in, c.action);
        f.opponentInSpell = c.opponentSpell;
        f.weather = c.weather;
        f.spiritCapacity = f.spirit = c.capacity;
        EXPECT_EQ(c.expected, Started([&] { return f.TryGuardCancel(); })) << c.what;
        EXPECT_EQ(c.capacityAfter, f.spiritCapacity) << c.what;
    }
}

TEST_F(FighterHelpersTest, AirGuardCancelOnlyFromAirGuard) {
    struct Case {
        Input in;
        int16_t action;
        int16_t expected;
    };
    const uint32_t dd = 0x20;
    const Case cases[] = {
        {{1, 3, 0, false, dd}, 158, 226},   {{1, 0, 0, false, dd}, 158, 225},
        {{1, -3, 2, false, dd}, 158, 225},  {{-1, -3, 0, false, dd}, 158, 226},
        {{1, 3, 0, false, dd}, 152, kNone}, {{1, 3, 0}, 158, kNone},
    };
    f.weather = 3;
    for (const Case& c : cases) {
        Put(c.in, c.action);
        f.spiritCapacity = f.spirit = 600;
        EXPECT_EQ(c.expected, Started([&] { return f.TryAirGuardCancel(); }));
        EXPECT_EQ(c.expected == kNone ? 600 : 400, f.spiritCapacity);
    }
}

TEST_F(FighterHelpersTest, AirDashesCountAgainstTheLimitAndWaitForTheMinimumSequence) {
    struct Case {
        const char* what;
        Input in;
        int16_t action = 9;
        int16_t sequence = 0;
        uint8_t airActions = 0;
        float y = 300.0f;
        float speedY = -1.0f;
        bool backward = false;
        int16_t expected = kNone;
    };
    const Input tapRight{1, 0, 0, false, 0x01};
    const Input tapLeft{1, 0, 0, false, 0x02};
    const Case cases[] = {
        {"forward", tapRight, 9, 0, 0, 300.0f, -1.0f, false, 202},
        {"backward", tapLeft, 9, 0, 1, 300.0f, -1.0f, true, 203},
        {"facing left the taps swap", {-1, 0, 0, false, 0x02}, 9, 0, 0, 300.0f, -1.0f, false, 202},
        {"the wrong tap", tapLeft, 9, 0, 0, 300.0f, -1.0f, false, kNone},
        {"the limit used up", tapRight, 9, 0, 2, 300.0f, -1.0f, false, kNone},
        {"again too early in 202", tapRight, 202, 1, 1, 300.0f, -1.0f, false, kNone},
        {"again from the minimum sequence", tapRight, 202, 2, 1, 300.0f, -1.0f, false, 202},
        {"203's own sequence rule", tapLeft, 203, 1, 1, 300.0f, -1.0f, true, kNone},
        {"rising below 100", tapRight, 9, 0, 0, 60.0f, 2.0f, false, kNone},
        {"rising at 100 exactly", tapRight, 9, 0, 0, 100.0f, 2.0f, false, kNone},
        {"rising above 100", tapRight, 9, 0, 0, 100.5f, 2.0f, false, 202},
        {"falling low", tapRight, 9, 0, 0, 5.0f, -0.5f, false, 202},
        {"an attack without contact", tapRight, 300, 0, 0, 300.0f, -1.0f, false, kNone},
    };
    for (const Case& c : cases) {
        Put(c.in, c.action);
        f.sequenceIndex = c.sequence;
        f.airActions[0] = c.airActions;
        f.y = c.y;
        f.speedY = c.speedY;
        f.contactState = 0;
        const int16_t got = Started([&] {
            return c.backward ? f.TryAirDashBackward(0, false, 2, 2)
                              : f.TryAirDashForward(0, false, 2, 2);
        });
        EXPECT_EQ(c.expected, got) << c.what;
        EXPECT_EQ(c.airActions + (got == kNone ? 0 : 1), f.airActions[0]) << c.what;
    }
    // The level: force honoured.
    Put(tapRight, 9);
    f.airActions[0] = 0;
    f.y = 300.0f;
    f.SetCancelLevel(202, 5);
    EXPECT_EQ(kNone, Started([&] { return f.TryAirDashForward(6, false, 2, 2); }));
    EXPECT_EQ(202, Started([&] { return f.TryAirDashForward(6, true, 2, 2); }));
}

TEST_F(FighterHelpersTest, FlightAngleFollowsTheStickAgainstTheFacing) {
    struct Case {
        int8_t facing;
        int32_t stickX, stickY;
        float angle;
    };
    const Case cases[] = {
        {1, 3, 2, -45.0f},   {1, -3, 2, -135.0f}, {1, 0, 2, -90.0f},  {1, 3, -2, 45.0f},
        {1, -3, -2, 135.0f}, {1, 0, -2, 90.0f},   {1, 3, 0, 0.0f},    {1, -3, 0, 180.0f},
        {-1, -3, 2, -45.0f}, {-1, 3, 2, -135.0f}, {-1, 3, 0, 180.0f},
    };
    for (const Case& c : cases) {
        Put({c.facing, c.stickX, c.stickY, true}, 9);
        f.airActions[0] = 0;
        f.y = 300.0f;
        f.speedY = -1.0f;
        f.flightAngle = 999.0f;
        EXPECT_EQ(214, Started([&] { return f.TryFlight(0, false, 2); }));
        EXPECT_EQ(c.angle, f.flightAngle) << int(c.facing) << " " << c.stickX << " " << c.stickY;
        EXPECT_EQ(1, f.airActions[0]);
    }
}

TEST_F(FighterHelpersTest, FlightRefusals) {
    struct Case {
        const char* what;
        Input in;
        uint8_t airActions = 0;
        float y = 300.0f;
        float speedY = -1.0f;
        int32_t level = 0;
        bool force = false;
    };
    const Case cases[] = {
        {"no dash button", {1, 3, 0, false}},
        {"the stick neutral", {1, 0, 0, true}},
        {"the limit used up", {1, 3, 0, true}, 2},
        {"rising at 100", {1, 3, 0, true}, 0, 100.0f, 1.0f},
        {"above the level", {1, 3, 0, true}, 0, 300.0f, -1.0f, 11},
    };
    f.SetCancelLevel(214, 10);
    for (const Case& c : cases) {
        Put(c.in, 9);
        f.airActions[0] = c.airActions;
        f.y = c.y;
        f.speedY = c.speedY;
        f.flightAngle = 7.0f;
        EXPECT_EQ(kNone, Started([&] { return f.TryFlight(c.level, c.force, 2); })) << c.what;
        EXPECT_EQ(7.0f, f.flightAngle) << c.what;
    }
    Put({1, 3, 0, true}, 9);
    f.airActions[0] = 0;
    f.y = 300.0f;
    EXPECT_EQ(214, Started([&] { return f.TryFlight(11, true, 2); }));
}

TEST_F(FighterHelpersTest, SystemCardsStartTheirCardAction) {
    struct Case {
        uint16_t card;
        int16_t action = 0;
        int32_t level = 0;
        int32_t contact = 0;
        int16_t expected = kNone;
    };
    const Case cases[] = {
        {100, 0, 0, 0, 690},
        {199, 0, 0, 0, 690},
        {0, 0, 0, 0, 691},
        {1, 0, 0, 0, 695},
        {3, 0, 0, 0, 692},
        {4, 0, 0, 0, 693},
        {5, 0, 0, 0, 694},
        {6, 0, 0, 0, kNone},
        {99, 0, 0, 0, kNone},
        {200, 0, 0, 0, kNone},
        // Card 2 only from a ground guard; no other candidate takes it.
        {2, 0, 0, 0, kNone},
        {2, 150, 0, 0, 696},
        {2, 157, 0, 0, 696},
        {2, 158, 0, 0, kNone},
        // The level and contact tests.
        {0, 0, 21, 0, kNone},
        {0, 300, 0, 0, kNone},
        {0, 300, 0, 2, 691},
    };
    for (int16_t id = 690; id <= 696; ++id) f.SetCancelLevel(id, 20);
    for (const Case& c : cases) {
        Put({}, c.action);
        f.contactState = c.contact;
        f.hand.clear();
        f.hand.push_back(HandCard{c.card, 1, {}});
        f.hand.push_back(HandCard{4, 1, {}});
        EXPECT_EQ(c.expected, Started([&] { return f.UseSystemCard(c.level); }))
            << c.card << " from " << c.action;
        EXPECT_EQ(2u, f.hand.size());  // the card action removes it, not this
    }
    // An empty hand starts nothing.
    f.hand.clear();
    Put({});
    EXPECT_EQ(kNone, Started([&] { return f.UseSystemCard(0); }));
}

// Turning to an opponent behind keeps the motion's screen direction; an
// opponent ahead or level changes nothing.
TEST_F(FighterHelpersTest, TurnToOpponentFlipsOnlyWhenTheOpponentIsBehind) {
    struct Case {
        int8_t facing;
        float opponentX;
        int8_t facingAfter;
        float speedAfter;
    };
    for (const Case& c : {Case{1, 500.0f, -1, -3.0f}, Case{1, 800.0f, 1, 3.0f},
                          Case{-1, 800.0f, 1, -3.0f}, Case{-1, 640.0f, -1, 3.0f}}) {
        f.facing = c.facing;
        f.speedX = 3.0f;
        g.x = c.opponentX;
        f.TurnToOpponent();
        EXPECT_EQ(f.facing, c.facingAfter) << c.opponentX;
        EXPECT_EQ(f.speedX, c.speedAfter) << c.opponentX;
    }
}

// The steering of flight 214: the heading from the stick, the turn by the
// weather, the wrapped difference, the speed cap and the spirit.
TEST_F(FighterHelpersTest, FlightSteerTurnsTowardTheStickByTheWeather) {
    struct Case {
        const char* what;
        int32_t stickX, stickY, weather;
        float angle;
        int16_t difference;
        float angleAfter;
        int16_t spiritAfter;
    };
    const Case cases[] = {
        {"up forward, calm", 3, -2, 0, 0.0f, 45, 1.5f, 995},
        {"up forward, in weather", 3, -2, 4, 0.0f, 45, 0.25f, 990},
        {"down back wraps past 180", -3, 2, 0, 170.0f, 55, 171.5f, 995},
        {"neutral keeps the heading", 0, 0, 0, 30.0f, -30, 28.5f, 995},
    };
    f.AddAction({214, 7, 1, 1000, dornatest::kAllLoop});
    for (const Case& c : cases) {
        Put({1, c.stickX, c.stickY, true}, 214);
        f.SetAction(214);
        f.SelectSequence(1);
        f.weather = c.weather;
        f.spirit = 1000;
        f.y = 300.0f;
        f.flightAngle = c.angle;
        f.ActionCounter2() = 0;
        f.ActionCounter4() = 0;
        f.ActionValue() = 11.9f;
        EXPECT_FALSE(f.FlightSteerStep(1.5f, 0.25f, 12.0f)) << c.what;
        EXPECT_EQ(f.ActionCounter3(), c.difference) << c.what;
        EXPECT_FLOAT_EQ(f.flightAngle, c.angleAfter) << c.what;
        EXPECT_FLOAT_EQ(f.ActionValue(), 12.0f) << c.what;
        EXPECT_FLOAT_EQ(f.speedX, CosDeg(c.angleAfter) * 11.9f) << c.what;
        EXPECT_EQ(f.spirit, c.spiritAfter) << c.what;
        EXPECT_EQ(f.ActionCounter4(), 1) << c.what;
    }
}

// The flight stops with button 4 let go after 10 updates or without spirit:
// turned to an opponent behind, into the stop sequence its pose asks for.
TEST_F(FighterHelpersTest, FlightSteerStopsIntoFiveOrSix) {
    struct Case {
        const char* what;
        int16_t sequence;
        bool held;
        int16_t updates;
        int16_t spirit;
        float opponentX;
        bool stops;
        int16_t sequenceAfter;
        int8_t facingAfter;
    };
    const Case cases[] = {
        {"held", 1, true, 50, 500, 900.0f, false, 1, 1},
        {"let go early", 1, false, 9, 500, 900.0f, false, 1, 1},
        {"let go, opponent ahead", 1, false, 10, 500, 900.0f, true, 5, 1},
        {"let go, opponent behind", 1, false, 10, 500, 300.0f, true, 6, -1},
        {"backward pose, opponent ahead", 3, false, 10, 500, 900.0f, true, 6, 1},
        {"backward pose, opponent behind", 3, false, 10, 500, 300.0f, true, 5, -1},
        {"out of spirit while held", 2, true, 0, 5, 900.0f, true, 5, 1},
    };
    f.AddAction({214, 7, 1, 1000, dornatest::kAllLoop});
    for (const Case& c : cases) {
        // The stick keeps the pose: straight up, or straight back.
        Put({1, 0, -2, c.held}, 214);
        f.SetAction(214);
        f.SelectSequence(c.sequence);
        f.spirit = c.spirit;
        f.y = 300.0f;
        g.x = c.opponentX;
        f.flightAngle = c.sequence == 3 ? 180.0f : 80.0f;
        f.ActionCounter4() = c.updates;
        f.ActionValue() = 5.0f;
        f.scaleX = 2.0f;
        EXPECT_EQ(f.FlightSteerStep(1.0f, 0.5f, 12.0f), c.stops) << c.what;
        EXPECT_EQ(f.sequenceIndex, c.sequenceAfter) << c.what;
        EXPECT_EQ(f.facing, c.facingAfter) << c.what;
        EXPECT_EQ(f.scaleX, c.stops ? 1.0f : 2.0f) << c.what;
    }
}

// The anchored basic moves: a walk takes its speed by its side, a fighter
// left in the air starts its fall, other actions are not taken.
TEST_F(FighterHelpersTest, AnchoredBasicStepWalksAndFallsFromTheAir) {
    for (int16_t id : {kActionStand, kActionWalkForward, kActionWalkBack, kActionLand})
        f.AddAction({id, 1, 4, 6, dornatest::kAllLoop});
    f.AddAction({kActionFall, 1, 4, 6, dornatest::kAllLoop});
    struct Case {
        int16_t action;
        float y;
        bool taken;
        int16_t after;
        float speedX;
    } cases[] = {{kActionWalkForward, 0.0f, true, kActionWalkForward, 5.5f},
                 {kActionWalkBack, 0.0f, true, kActionWalkBack, -5.5f},
                 {kActionStand, 50.0f, true, kActionFall, 0.0f},
                 {208, 0.0f, false, 208, 0.0f}};
    for (const Case& c : cases) {
        Put({}, c.action);
        f.actionId = c.action;
        f.y = c.y;
        f.speedX = 0.0f;
        EXPECT_EQ(f.AnchoredBasicStep(5.5f), c.taken) << c.action;
        EXPECT_EQ(f.actionId, c.after) << c.action;
        EXPECT_EQ(f.speedX, c.speedX) << c.action;
    }
}

// The air rush 310: sequence 1 runs off at its speed on its first update
// and after 30 updates rises into sequence 2 at 6 with half the speed. In
// contact it may hit again once the contact is six counts old.
TEST_F(FighterHelpersTest, AirRushRunsOffRisesAndRearmsAfterContact) {
    f.AddAction({310, 3, 1, 1000, dornatest::kAllLoop});
    f.SetAction(310);
    f.SelectSequence(1);
    for (int32_t t = 0; t <= 31; ++t) {
        f.actionTicks = t;
        f.AirRushStep(15.0f);
        EXPECT_EQ(f.sequenceIndex, t > 30 ? 2 : 1) << t;
        EXPECT_EQ(f.speedX, t > 30 ? 7.5f : 15.0f) << t;
    }
    EXPECT_EQ(f.speedY, 6.0f);
    f.contactState = 1;
    f.ActionCounter() = 0;
    for (int k = 1; k <= 6; ++k) {
        f.RearmAfterContact(5);
        EXPECT_EQ(f.contactState != 0, k <= 5) << k;
    }
    EXPECT_EQ(f.ActionCounter(), 0);
    f.RearmAfterContact(5);  // out of contact the counter stays
    EXPECT_EQ(f.ActionCounter(), 0);
}

// Touching down: a flying pose lands into 215 with the sprite reset, a stop
// pose into the landing with the motion cleared.
TEST_F(FighterHelpersTest, FlightTouchdownByThePose) {
    f.AddAction({214, 7, 1, 1000, dornatest::kAllLoop});
    for (int16_t sequence : {0, 4, 5, 6}) {
        Put({}, 214);
        f.SetAction(214);
        f.SelectSequence(sequence);
        f.speedX = 4.0f;
        f.scaleX = 2.0f;
        f.FlightTouchdown();
        const bool flying = sequence <= 4;
        EXPECT_EQ(f.actionId, flying ? 215 : kActionLand) << sequence;
        EXPECT_EQ(f.scaleX, flying ? 1.0f : 2.0f) << sequence;
        EXPECT_EQ(f.speedX, flying ? 4.0f : 0.0f) << sequence;
    }
}

// A flight's landing waits for the ground and a fall: then it stands on the
// ground with its fall and gravity stopped and touches down by the pose, the
// twelve-pose flight's stop poses starting after 8.
TEST_F(FighterHelpersTest, FlightLandsOnTheGroundIntoTheTouchdownOfItsPose) {
    f.AddAction({214, 12, 1, 1000, dornatest::kAllLoop});
    struct Case {
        const char* what;
        float y, speedY;
        int16_t sequence, lastFlying;
        bool lands;
        int16_t after;
    } cases[] = {
        {"in the air", 40.0f, -5.0f, 2, 4, false, 214},
        {"rising through the ground", -3.0f, 2.0f, 2, 4, false, 214},
        {"flying pose", -3.0f, -5.0f, 2, 4, true, 215},
        {"stop pose", -3.0f, -5.0f, 5, 4, true, kActionLand},
        {"twelve-pose flying", -3.0f, -5.0f, 8, 8, true, 215},
        {"twelve-pose stop", -3.0f, -5.0f, 9, 8, true, kActionLand},
    };
    for (const Case& c : cases) {
        Put({}, 214);
        f.SetAction(214);
        f.SelectSequence(c.sequence);
        f.y = c.y;
        f.speedY = c.speedY;
        f.gravity = 0.6f;
        EXPECT_EQ(f.FlightLands(c.lastFlying), c.lands) << c.what;
        EXPECT_EQ(f.actionId, c.after) << c.what;
        EXPECT_EQ(f.y, c.lands ? f.GetGroundHeight() : c.y) << c.what;
        EXPECT_EQ(f.speedY, c.lands ? 0.0f : c.speedY) << c.what;
        EXPECT_EQ(f.gravity, c.lands ? 0.0f : 0.6f) << c.what;
    }
}

// The action's step: hit-stop and the opponent's time stop hold it, running
// neither the fighter's steps nor the shared ones; otherwise the fighter's
// steps first, and the shared actions only for an action they leave (the
// card use 693 moves on to its sequence 2 after 40 updates).
TEST_F(FighterHelpersTest, StepActionHoldsOrTriesTheOwnStepsBeforeTheShared) {
    f.AddAction({693, 3, 1, 1000, dornatest::kAllLoop});
    struct Case {
        const char* what;
        int16_t hitStop, opponentTimeStop;
        bool ownTakes, ownRuns, sharedRuns;
    } cases[] = {
        {"hit-stop", 3, 0, false, false, false},
        {"time stop", 0, 40, false, false, false},
        {"own step takes it", 0, 0, true, true, false},
        {"left to the shared", 0, 0, false, true, true},
    };
    for (const Case& c : cases) {
        f.SetAction(693);
        f.SelectSequence(1);
        f.actionTicks = 40;
        f.hitStop = c.hitStop;
        g.timeStop = c.opponentTimeStop;
        bool ran = false;
        f.StepAction([&] {
            ran = true;
            return c.ownTakes;
        });
        EXPECT_EQ(ran, c.ownRuns) << c.what;
        EXPECT_EQ(f.sequenceIndex, c.sharedRuns ? 2 : 1) << c.what;
    }
}

}  // namespace
}  // namespace dorna

namespace dorna {
namespace {

using dornatest::WorldFighter;

// The shared start of the button-A normals: what each keeps of a dash's
// speed, its hit and its held flag; other ids are left to the fighter.
TEST(ButtonANormalStart, KeepsTheDashSpeedOnlyWhereItMay) {
    struct Row {
        int16_t id;
        uint8_t keep;  // keepMomentum before
        float speedX;  // after
        uint8_t keptAfter;
        uint8_t held;
        bool taken;
    } rows[] = {
        {300, 1, 9.0f, 1, 0, true},  {300, 0, 0.0f, 0, 0, true},  {302, 1, 9.0f, 0, 1, true},
        {304, 1, 0.0f, 0, 1, true},  {305, 1, 17.5f, 0, 0, true}, {307, 0, 9.0f, 0, 1, true},
        {320, 1, 9.0f, 0, 0, true},  {322, 1, 9.0f, 1, 0, true},  {309, 1, 9.0f, 1, 0, false},
        {400, 1, 9.0f, 1, 0, false},
    };
    for (const Row& r : rows) {
        WorldFighter f;
        f.actionId = r.id;
        f.keepMomentum = r.keep;
        f.speedX = 9.0f;
        f.contactState = 3;
        f.remainingHits = 0;
        EXPECT_EQ(f.StartButtonANormal(), r.taken) << r.id;
        EXPECT_EQ(f.speedX, r.speedX) << r.id << " kept " << int(r.keep);
        EXPECT_EQ(f.keepMomentum, r.keptAfter) << r.id;
        EXPECT_EQ(f.CancelReady(), r.held) << r.id;
        EXPECT_EQ(f.remainingHits, r.taken ? 1 : 0) << r.id;
        EXPECT_EQ(f.contactState, r.taken ? 0 : 3) << r.id;
    }
}

}  // namespace
}  // namespace dorna
