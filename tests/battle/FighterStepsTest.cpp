// The vocabulary fighters write their action and object code in: frame
// events, brakes, facing, the plain movement steps and the object shorthand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "battle/ActionTable.h"
#include "battle/FighterSteps.h"
#include "tests/battle/ObjectWorld.h"

namespace {

using battletest::ObjectWorld;
using testfighter::TestObject;

constexpr int16_t kAnimated = 1300;  // two looping sequences of two frames, 2 ticks each
constexpr int16_t kShortObject = 1301;
constexpr int16_t kFlight = 1302;  // five sequences

class FighterStepsTest : public ObjectWorld {
protected:
    void SetUp() override {
        ObjectWorld::SetUp();
        book.Add(kAnimated, 2, 2, 2);
        book.Add(kShortObject, 1, 2, 1, false);
        book.Add(kFlight, 5, 1, 100);
        for (int id : {1, 2, 4, 5, 6, 8, 10, 215, 700}) book.Add(id, 1, 1, 3, false);
        Environment::SetGroundHeight(0.0f, 1279.0f, 0.0f);
    }
    void TearDown() override {
        ClearGroundHeights();
        ObjectWorld::TearDown();
    }
};

TEST_F(FighterStepsTest, FrameEventsMarkEachEntryOnceAndASequenceOnlyAtItsBeginning) {
    a->SetAction(kAnimated);
    a->SelectSequence(0);
    struct Seen {
        int frame0 = 0, frame1 = 0, seq0Frame0 = 0, seq1Frame1 = 0, begins0 = 0, begins1 = 0,
            beginsAny = 0;
    } seen;
    // Two full loops of sequence 0 (8 ticks), then sequence 1 for 8 ticks.
    for (int t = 0; t < 16; ++t) {
        if (t == 8) a->SelectSequence(1);
        seen.frame0 += a->EnteredFrame(0);
        seen.frame1 += a->EnteredFrame(1);
        seen.seq0Frame0 += a->EnteredFrame(0, 0);
        seen.seq1Frame1 += a->EnteredFrame(1, 1);
        seen.begins0 += a->EnteredSequence(0);
        seen.begins1 += a->EnteredSequence(1);
        seen.beginsAny += a->EnteredSequence();
        a->AdvanceFrame();
    }
    EXPECT_EQ(seen.frame0, 4) << "frame 0 entered twice in each sequence";
    EXPECT_EQ(seen.frame1, 4);
    EXPECT_EQ(seen.seq0Frame0, 2) << "the sequence form counts its own sequence only";
    EXPECT_EQ(seen.seq1Frame1, 2);
    EXPECT_EQ(seen.begins0, 1) << "a looping sequence's return to frame 0 is no beginning";
    EXPECT_EQ(seen.begins1, 1);
    EXPECT_EQ(seen.beginsAny, 2);
}

TEST_F(FighterStepsTest, BrakesStopAtTheirFloorAndLeaveWhatTheyDoNotBrake) {
    struct Row {
        const char* name;
        int kind;  // 0 BrakeToZero, 1 BrakeForward, 2 SlowTo with floor 1
        float before, d, after;
        bool negativeZero;
    };
    // clang-format off
    const Row rows[] = {
        {"to zero from ahead",         0,  3.0f, 0.75f,  2.25f, false},
        {"to zero stops at 0",         0,  0.5f, 0.75f,  0.0f,  false},
        {"to zero from behind",        0, -0.5f, 0.75f,  0.0f,  false},
        {"to zero keeps a negative 0", 0, -0.0f, 0.75f, -0.0f,  true},
        {"forward brakes forward",     1,  1.0f, 0.75f,  0.25f, false},
        {"forward stops at 0",         1,  0.5f, 0.75f,  0.0f,  false},
        {"forward leaves backward",    1, -2.0f, 0.75f, -2.0f,  false},
        {"slow to a floor",            2,  3.0f, 1.5f,   1.5f,  false},
        {"slow holds the floor",       2,  1.5f, 1.5f,   1.0f,  false},
        {"slow raises below floor",    2, -4.0f, 1.5f,   1.0f,  false},
    };
    // clang-format on
    for (const Row& r : rows) {
        a->speedX = r.before;
        if (r.kind == 0) a->BrakeToZero(r.d);
        if (r.kind == 1) a->BrakeForward(r.d);
        if (r.kind == 2) a->SlowTo(r.d, 1.0f);
        EXPECT_FLOAT_EQ(a->speedX, r.after) << r.name;
        if (r.after == 0.0f) {
            EXPECT_EQ(std::signbit(a->speedX), r.negativeZero) << r.name;
        }
    }
    a->keepMomentum = 1;
    a->speedX = 1.0f;
    a->MomentumBrake(0.75f);
    EXPECT_FLOAT_EQ(a->speedX, 0.25f);
    a->MomentumBrake(0.75f);
    EXPECT_EQ(a->speedX, 0.0f);
    EXPECT_EQ(a->keepMomentum, 0) << "reaching rest ends the momentum";
    a->speedX = 4.0f;
    a->MomentumBrake(0.75f);
    EXPECT_EQ(a->speedX, 4.0f) << "no momentum, no brake";
}

TEST_F(FighterStepsTest, FacingFollowsTheOpponentButNotWhenLevel) {
    struct Row {
        const char* name;
        float opponentX;
        int8_t before, after;
        bool behindBefore;
    };
    const Row rows[] = {
        {"opponent left turns left", 100.0f, 1, -1, true},
        {"opponent right turns right", 700.0f, -1, 1, true},
        {"level keeps left", 400.0f, -1, -1, false},
        {"level keeps right", 400.0f, 1, 1, false},
        {"ahead stays", 700.0f, 1, 1, false},
    };
    for (const Row& r : rows) {
        b->x = r.opponentX;
        a->facing = r.before;
        a->speedX = 3.0f;
        EXPECT_EQ(a->OpponentBehind(), r.behindBefore) << r.name;
        a->FaceOpponent();
        EXPECT_EQ(a->facing, r.after) << r.name;
        EXPECT_EQ(a->speedX, 3.0f) << "facing alone, the speed is not turned: " << r.name;
    }
}

TEST_F(FighterStepsTest, AWalkStepInTheAirFallsAndEndsOnlyWhereTheFighterSaysSo) {
    for (bool ends : {true, false}) {
        a->SetAction(kActionWalkForward);
        a->y = 100.0f;
        a->speedX = 2.0f;
        a->WalkStep(6.0f, 5.0f, ends);
        EXPECT_EQ(a->actionId, 9) << ends;
        // Without the end, the walk's speed line runs on the fall action,
        // which is not the forward walk.
        EXPECT_FLOAT_EQ(a->speedX, ends ? 2.0f : -5.0f * a->moveSpeedFactor) << ends;
    }
    a->SetAction(kActionWalkBack);
    a->y = 0.0f;
    a->WalkStep(6.0f, 5.0f, true);
    EXPECT_FLOAT_EQ(a->speedX, -5.0f * a->moveSpeedFactor) << "on the ground the walk walks";
}

TEST_F(FighterStepsTest, FallLandsIntoTheLandingAndTheLandingEndsByTheStick) {
    a->SetAction(9);
    a->gravity = 0.0f;
    a->y = 10.0f;
    a->speedX = 3.0f;
    a->speedY = 0.0f;
    a->FallStep();
    EXPECT_EQ(a->gravity, 0.6f) << "a fall without gravity gets the usual";
    int updates = 0;
    while (a->actionId == 9 && updates < 100) {
        a->FallStep();
        a->y += a->speedY;  // the world step's move
        ++updates;
    }
    EXPECT_EQ(a->actionId, kActionLand);
    EXPECT_EQ(a->y, 0.0f);
    EXPECT_EQ(a->speedX, 0.0f);
    EXPECT_EQ(a->speedY, 0.0f);

    a->stickY = 1;
    for (int i = 0; i < 10 && a->actionId == kActionLand; ++i) a->LandingStep(true);
    EXPECT_EQ(a->actionId, kActionCrouch) << "the stick held down crouches";

    a->SetAction(215);
    a->speedX = -2.0f;
    a->FlightStopStep(0.75f, true);
    EXPECT_FLOAT_EQ(a->speedX, -1.25f) << "the flight's stop brakes from either side";
    for (int i = 0; i < 10 && a->actionId == 215; ++i) a->FlightStopStep(0.75f, true);
    EXPECT_EQ(a->actionId, kActionStand);
}

TEST_F(FighterStepsTest, AttackEndsLandingsAndTheGetUpsEnd) {
    a->SetAction(kShortObject);  // two one-tick frames, no loop
    EXPECT_FALSE(a->AdvanceInto(kActionCrouch));
    EXPECT_TRUE(a->AdvanceInto(kActionCrouch));
    EXPECT_EQ(a->actionId, kActionCrouch);
    a->SetAction(kShortObject);
    a->speedX = 5.0f;
    EXPECT_FALSE(a->AdvanceIntoStand());
    EXPECT_EQ(a->speedX, 5.0f);
    EXPECT_TRUE(a->AdvanceIntoStand());
    EXPECT_EQ(a->actionId, kActionStand);
    EXPECT_EQ(a->speedX, 0.0f);

    a->SetAction(kAnimated);
    a->y = 0.0f;
    a->speedX = 4.0f;
    a->speedY = 0.0f;
    a->gravity = 1.0f;
    EXPECT_FALSE(a->LandIntoSequence(1)) << "not falling: not landed";
    EXPECT_TRUE(a->FallIntoSequence(1)) << "gravity first, then the landing test";
    EXPECT_EQ(a->actionId, kAnimated) << "the action stays";
    EXPECT_EQ(a->sequenceIndex, 1);
    EXPECT_EQ(a->y, 0.0f);
    EXPECT_EQ(a->speedX, 0.0f);
    a->y = 20.0f;
    a->speedY = -1.0f;
    EXPECT_FALSE(a->LandIntoSequence(0)) << "still in the air";
    EXPECT_FALSE(a->LandRunningIntoSequence(0)) << "still in the air";
    a->y = 0.0f;
    a->speedX = 4.0f;
    a->speedY = -2.0f;
    a->gravity = 1.0f;
    EXPECT_TRUE(a->LandRunningIntoSequence(0));
    EXPECT_EQ(a->sequenceIndex, 0);
    EXPECT_EQ(a->speedY, 0.0f);
    EXPECT_EQ(a->gravity, 0.0f);
    EXPECT_EQ(a->speedX, 4.0f) << "the run goes on after the landing";

    a->SetAction(kShortObject);
    a->y = 50.0f;
    a->speedY = 0.0f;
    a->gravity = 1.0f;
    EXPECT_FALSE(a->AirAttackStep());
    EXPECT_TRUE(a->AirAttackStep());
    EXPECT_EQ(a->actionId, 9) << "the animation's end in the air falls";
    a->SetAction(kShortObject);
    a->y = 0.0f;
    a->speedY = -1.0f;
    EXPECT_TRUE(a->AirAttackStep());
    EXPECT_EQ(a->actionId, kActionLand);

    struct Row {
        uint8_t controlMode;
        int32_t stickY;
        int16_t after;
        int16_t invulnerable;
    };
    const Row rows[] = {{0, 0, kActionStand, 0},
                        {0, 1, kActionCrouchDown, 0},
                        {0, -1, kActionStand, 0},
                        {2, 1, kActionStoryCardPhase, 3}};
    for (const Row& r : rows) {
        a->controlMode = r.controlMode;
        a->stickY = r.stickY;
        a->strikeInvulnerability = a->projectileInvulnerability = 0;
        a->EndGetUp();
        EXPECT_EQ(a->actionId, r.after) << int(r.controlMode) << " " << r.stickY;
        EXPECT_EQ(a->strikeInvulnerability, r.invulnerable);
        EXPECT_EQ(a->projectileInvulnerability, r.invulnerable);
    }
    a->controlMode = 0;

    b->timeStop = 0;
    a->hitStop = 0;
    EXPECT_FALSE(a->ActionHeld());
    b->timeStop = 5;
    EXPECT_TRUE(a->ActionHeld()) << "the opponent's time stop holds the action";
    b->timeStop = 0;
    a->hitStop = 2;
    EXPECT_TRUE(a->ActionHeld());
    a->hitStop = 0;

    a->SetAction(kAnimated);
    a->y = 0.0f;
    a->speedY = 1.0f;
    a->gravity = 0.5f;
    EXPECT_FALSE(a->RushLeapLands()) << "still rising";
    a->y = 0.2f;
    a->speedY = 0.0f;
    EXPECT_TRUE(a->RushLeapLands()) << "the next step would reach the floor";
    EXPECT_EQ(a->actionId, 9);
    EXPECT_EQ(a->y, 0.0f);
    EXPECT_EQ(a->speedY, 0.0f);

    a->HoldFlag() = 1;
    a->buttons[1] = 4;
    a->ReleaseHold(1);
    EXPECT_EQ(a->HoldFlag(), 1) << "held on";
    a->buttons[1] = 0;
    a->ReleaseHold(1);
    EXPECT_EQ(a->HoldFlag(), 0) << "let go";
    a->contactState = 2;
    a->speedX = 3.0f;
    a->StartInPlace();
    EXPECT_EQ(a->contactState, 0);
    EXPECT_EQ(a->speedX, 0.0f);

    a->contactState = 3;
    a->ArmHits(2);
    EXPECT_EQ(a->contactState, 0);
    EXPECT_EQ(a->remainingHits, 2);
}

TEST_F(FighterStepsTest, TheFlightTurnsTheShortWayRound) {
    struct Row {
        float angle;
        int32_t target;
        float after;
        int16_t difference;
    };
    const Row rows[] = {{0.0f, 90, 1.5f, 90},
                        {0.0f, -90, -1.5f, -90},
                        {170.0f, -170, 171.5f, 20},
                        {-170.0f, 170, -171.5f, -20},
                        {45.7f, 45, 45.7f, 0}};
    for (const Row& r : rows) {
        a->flightAngle = r.angle;
        a->actionWork4 = 3;
        a->TurnFlight(r.target, 1.5f);
        EXPECT_FLOAT_EQ(a->flightAngle, r.after) << r.angle << " to " << r.target;
        EXPECT_EQ(a->actionWork3, r.difference);
        EXPECT_EQ(a->actionWork4, 4) << "counts the updates flown";
    }
}

TEST_F(FighterStepsTest, TheFlightsLookOnEntryFollowsItsHeadingAndItsEndsTurnOrFall) {
    book.Add(1311, 12, 1, 2, false);
    book.Add(9, 1, 1, 3, false);
    struct Row {
        float angle;
        bool back;
        int16_t after;
        bool chosen;
    };
    const Row rows[] = {{0.0f, false, 1, false},
                        {45.0f, false, 1, false},
                        {60.0f, false, 4, true},
                        {-60.0f, false, 4, true},
                        {170.0f, true, 6, true}};
    for (const Row& r : rows) {
        a->SetAction(1311);
        a->SelectSequence(1);
        a->flightAngle = r.angle;
        EXPECT_EQ(a->FlightEntryLook(r.back), r.chosen) << r.angle;
        EXPECT_EQ(a->sequenceIndex, r.after) << r.angle;
    }
    a->SetAction(1311);
    a->SelectSequence(9);
    EXPECT_FALSE(a->FlightEndTurns());
    EXPECT_EQ(a->sequenceIndex, 5);
    EXPECT_FALSE(a->FlightEntryLook(true)) << "only on entering sequence 1";
    for (int16_t end : {10, 11}) {
        a->SetAction(1311);
        a->SelectSequence(end);
        EXPECT_TRUE(a->FlightEndTurns()) << end;
        EXPECT_EQ(a->actionId, 9) << end;
    }
}

TEST_F(FighterStepsTest, TheFlightShowsItsHeadingInTheFormOfItsDirection) {
    struct Row {
        int16_t sequence;
        float speedX;
        int16_t after;
        float rotation;
    };
    const Row rows[] = {{1, -1.0f, 3, 150.0f}, {3, 1.0f, 1, -30.0f}, {2, -1.0f, 4, 150.0f},
                        {4, 0.0f, 2, -30.0f},  {1, 2.0f, 1, -30.0f}, {3, -2.0f, 3, 150.0f}};
    for (const Row& r : rows) {
        a->SetAction(kFlight);
        a->SelectSequence(r.sequence);
        a->speedX = r.speedX;
        a->ShowFlightHeading(30.0f);
        EXPECT_EQ(a->sequenceIndex, r.after) << r.sequence << " " << r.speedX;
        EXPECT_FLOAT_EQ(a->rotationZ, r.rotation) << r.sequence << " " << r.speedX;
    }
    effects.clear();
    a->SetAction(kFlight);
    a->SelectSequence(1);
    a->speedX = 1.0f;
    for (int i = 0; i < 10; ++i) {
        a->ShowFlightHeading(0.0f);
        ++a->actionTicks;
    }
    ASSERT_EQ(effects.size(), 2u) << "a puff every fifth update";
    EXPECT_EQ(effects[0].id, 125);
    EXPECT_FLOAT_EQ(effects[0].x, a->x + 100.0f * a->facing) << "at the nose";

    for (bool forward : {true, false}) {
        effects.clear();
        a->facing = 1;
        a->LaunchAirDash(forward);
        EXPECT_FLOAT_EQ(a->speedX, (forward ? 10.0f : -10.0f) * a->moveSpeedFactor);
        ASSERT_EQ(effects.size(), 2u);
        EXPECT_EQ(effects[0].id, 125);
        EXPECT_EQ(effects[1].id, 126);
        EXPECT_FLOAT_EQ(effects[0].x, a->x + (forward ? 80.0f : 0.0f));
        EXPECT_EQ(effects[0].facing, forward ? 1 : -1) << "backward, the dust faces back";
    }

    a->StartDashAttack(12.0f);
    EXPECT_EQ(a->speedX, 12.0f);
    EXPECT_EQ(a->gravity, 0.0f);
    EXPECT_EQ(a->remainingHits, 1);
}

TEST_F(FighterStepsTest, TheStoryDropLandsInItsSecondSequenceAndEndsTheUpdateWhereTold) {
    for (bool ends : {false, true}) {
        a->SetAction(kFlight);  // five sequences of one 100-tick frame
        a->y = 0.0f;
        a->speedY = 0.0f;
        a->speedX = 2.0f;
        a->StoryDropStep(true, ends);
        EXPECT_EQ(a->sequenceIndex, 1) << ends;
        EXPECT_EQ(a->speedX, 0.0f) << "at rest on the ground";
        EXPECT_EQ(a->frameTimer, ends ? 0 : 1) << "the animation steps on only without the end";
    }
    a->SetAction(kShortObject);
    a->SelectSequence(0);
    a->y = 50.0f;
    a->speedY = 0.0f;
    a->StoryDropStep(false, true);
    EXPECT_FLOAT_EQ(a->speedY, -0.3f) << "falls by 0.3 an update";
    a->StoryDropStep(false, true);
    EXPECT_EQ(a->actionId, kActionStoryCardPhase) << "the animation's end: the story pose";
}

TEST_F(FighterStepsTest, TheOwnStoryMovesStartAsTheirRowsSay) {
    struct Row {
        int16_t action;
        uint8_t keepMomentum;
        float speedX;  // after the start, from 3
        bool handled;
    };
    const Row rows[] = {{701, 1, 3.0f, true}, {701, 0, 0.0f, true},  {704, 1, 0.0f, true},
                        {705, 0, 6.0f, true}, {706, 0, -6.0f, true}, {708, 0, 0.0f, true},
                        {709, 0, 3.0f, true}, {710, 0, 3.0f, false}};
    for (const Row& r : rows) {
        a->actionId = r.action;
        a->keepMomentum = r.keepMomentum;
        a->speedX = 3.0f;
        a->actionWork1 = 9;
        EXPECT_EQ(a->StartOwnStoryMove(), r.handled) << r.action;
        EXPECT_EQ(a->speedX, r.speedX) << r.action;
        if (r.action >= 708 && r.handled) {
            EXPECT_EQ(a->actionWork1, 0) << r.action;
        }
    }
}

TEST_F(FighterStepsTest, OnlyTheDashTheBackHopAndTheTumbleAreStoryDashMoves) {
    for (int16_t id : {704, 705, 707, 708, 709, 710}) {
        a->actionId = id;
        a->speedX = 3.0f;
        a->actionWork1 = 9;
        EXPECT_EQ(a->StartStoryDashMoves(), id >= 707 && id <= 709) << id;
        EXPECT_EQ(a->speedX, id == 707 || id == 708 ? 0.0f : 3.0f) << id;
        EXPECT_EQ(a->actionWork1, id == 708 || id == 709 ? 0 : 9) << id;
    }
}

TEST_F(FighterStepsTest, TheStoryAttacks730To733StartStillWithFreshCounters) {
    for (int16_t id : {729, 730, 731, 732, 733, 734}) {
        a->actionId = id;
        a->actionWork1 = a->actionWork2 = 7;
        a->floatWork1 = 2.0f;
        a->speedX = 3.0f;
        const bool mine = id >= 730 && id <= 733;
        EXPECT_EQ(a->StartStoryAttack73x(), mine) << id;
        EXPECT_EQ(a->actionWork1, mine ? 0 : 7) << id;
        EXPECT_EQ(a->speedX, mine ? 0.0f : 3.0f) << id;
        EXPECT_EQ(a->floatWork1, id == 731 || id == 733 ? 0.0f : 2.0f) << id;
    }
}

TEST(ActionTable, TheFirstRowHoldingTheActionRunsItsStep) {
    struct Fighter {
        int16_t actionId = 0;
        int ran = 0;
        void Walk() { ran = 1; }
        void Jump() { ran = 2; }
        void Other() { ran = 3; }
    };
    static constexpr ActionRow<Fighter> kRows[] = {
        {4, 5, &Fighter::Walk}, {6, 8, &Fighter::Jump}, {8, 8, &Fighter::Other}};
    struct Row {
        int16_t action;
        bool found;
        int ran;
    };
    const Row rows[] = {{4, true, 1}, {5, true, 1},  {6, true, 2},
                        {8, true, 2}, {3, false, 0}, {9, false, 0}};
    for (const Row& r : rows) {
        Fighter f;
        f.actionId = r.action;
        EXPECT_EQ(RunActionRow(f, kRows), r.found) << r.action;
        EXPECT_EQ(f.ran, r.ran) << r.action;
    }
}

namespace {
// A fighter whose movement steps are private, as in the fighters' classes.
class StandardRowsFighter {
public:
    int16_t actionId = 0;
    int ran = 0;

private:
    FIGHTER_MOVEMENT_STEPS;
};
void StandardRowsFighter::UpdateGetUp() { ran = 1; }
void StandardRowsFighter::UpdateForwardDash() { ran = 2; }
void StandardRowsFighter::UpdateBackDash() { ran = 3; }
void StandardRowsFighter::UpdateAirDash() { ran = 4; }
void StandardRowsFighter::UpdateHighJump() { ran = 5; }
void StandardRowsFighter::UpdateFlight() { ran = 6; }
}  // namespace

TEST(ActionTable, TheStandardMovementRowsRunEachMovementIdsStepAndLeaveTheRest) {
    struct Row {
        int16_t action;
        int ran;  // 0: not the rows' id
    };
    const Row rows[] = {
        {196, 0}, {197, 1}, {199, 1}, {200, 2}, {223, 2}, {201, 3}, {224, 3}, {202, 4},
        {203, 4}, {225, 4}, {226, 4}, {204, 0}, {207, 0}, {208, 5}, {212, 5}, {220, 5},
        {221, 5}, {222, 5}, {213, 0}, {214, 6}, {215, 0}, {217, 0}, {227, 0}, {0, 0},
    };
    for (const Row& r : rows) {
        StandardRowsFighter f;
        f.actionId = r.action;
        EXPECT_EQ(RunStandardMovementRows(f), r.ran != 0) << r.action;
        EXPECT_EQ(f.ran, r.ran) << r.action;
    }
}

TEST_F(FighterStepsTest, PlainMovementLeavesToTheFighterWhatItsNumbersDoNotGive) {
    const CharacterEx::PlainMovement own = {6.0f, 5.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.0f, true};
    for (int16_t id : {6, 8, 215, 200, 0}) {
        a->SetAction(id);
        EXPECT_FALSE(a->RunPlainMovement(own)) << id;
    }
    a->SetAction(kActionWalkBack);
    EXPECT_TRUE(a->RunPlainMovement(own));
    EXPECT_FLOAT_EQ(a->speedX, -5.0f * a->moveSpeedFactor);

    const CharacterEx::PlainMovement shared = {6.0f, 5.0f, 4.0f,  4.0f, 12.0f,
                                               0.4f, 0.5f, 0.75f, true};
    a->SetAction(215);
    a->speedX = 2.0f;
    EXPECT_TRUE(a->RunPlainMovement(shared));
    EXPECT_FLOAT_EQ(a->speedX, 1.25f);
}

TEST_F(FighterStepsTest, EnteringTheSecondSequenceStartsTheGivenActionOnce) {
    book.Add(1310, 2, 1, 2, false);  // two sequences of one 2-tick frame
    a->SetAction(1310);
    int updates = 0;
    bool started = false;
    while (!started && updates < 20) {
        a->AdvanceFrame();
        started = a->EnteredSequenceInto(1, kActionStand);
        if (!started) {
            EXPECT_EQ(a->actionId, 1310) << updates;
        }
        ++updates;
    }
    EXPECT_TRUE(started);
    EXPECT_EQ(a->actionId, kActionStand);
    EXPECT_EQ(updates, 2) << "sequence 1 begins after the first frame's 2 ticks";
}

TEST_F(FighterStepsTest, TheCarrierTakesItsSpeedOnlyInSequenceFourAndTheFlashStandsTurned) {
    TestObject* carrier = Spawn(kFlight, 500.0f, 300.0f, {3.0f, -2.0f, 0.0f});
    for (int s : {3, 4}) {
        carrier->SelectSequence(s);
        carrier->speedX = carrier->speedY = 0.0f;
        carrier->TakeCarrierSpeed();
        EXPECT_FLOAT_EQ(carrier->speedX, s == 4 ? 3.0f : 0.0f) << s;
        EXPECT_FLOAT_EQ(carrier->speedY, s == 4 ? -2.0f : 0.0f) << s;
    }
    TestObject* flash = Spawn(kShortObject, 500.0f, 300.0f, {});
    flash->rotationZ = 30.0f;
    flash->StartGuardFlash();
    EXPECT_EQ(flash->rotationZ, 0.0f);
    EXPECT_EQ(flash->rotationY, 60.0f);
}

// The carrier drags the fighter along in its sequences 0 and 1, falls in 1,
// flies off when its animation enters 1 and ends past the stage's sides.
TEST_F(FighterStepsTest, TheCarrierStepCarriesTheFighterAndEndsOffStage) {
    TestObject* carrier = Spawn(kFlight, 500.0f, 300.0f, {0.0f, 0.0f, 0.0f});
    carrier->speedX = 10.0f;
    carrier->CarrierStep(a.get());
    EXPECT_FLOAT_EQ(carrier->x, 510.0f);
    EXPECT_FLOAT_EQ(a->x, 500.0f) << "the fighter stands where the carrier began the update";
    carrier->SelectSequence(1);
    carrier->speedY = 0.0f;
    carrier->gravity = 0.5f;
    carrier->CarrierStep(a.get());
    EXPECT_FLOAT_EQ(a->x, 510.0f);
    EXPECT_FLOAT_EQ(carrier->speedY, -0.5f) << "sequence 1 falls";
    carrier->SelectSequence(3);
    const float ax = a->x;
    carrier->CarrierStep(a.get());
    EXPECT_FLOAT_EQ(a->x, ax) << "later sequences carry nothing";
    carrier->SelectSequence(0);
    carrier->x = 1481.0f;
    carrier->CarrierStep(a.get());
    EXPECT_EQ(carrier->alive, 0);
}

// 310 falls until it lands into its sequence 2 with its contact made, slides
// out by 1 an update and at its end crouches (stick down) or stands up.
TEST_F(FighterStepsTest, TheDropAttackLandsIntoItsSlideAndEndsByTheStick) {
    book.Add(310, 3, 1, 30, false);
    book.Add(3, 1, 1, 3, false);
    for (const int32_t stick : {1, 0}) {
        a->SetAction(310);
        a->y = 30.0f;
        a->speedX = 3.0f;
        a->speedY = 0.0f;
        a->gravity = 10.0f;
        a->contactState = 0;
        a->stickY = stick;
        int t = 0;
        while (a->sequenceIndex != 2 && t++ < 20) {
            a->DropAttackStep();
            a->ApplyMovement();
        }
        EXPECT_EQ(a->y, 0.0f);
        EXPECT_EQ(a->gravity, 0.0f);
        EXPECT_EQ(a->contactState, 1) << "landing counts as contact";
        const float slide = a->speedX;
        a->DropAttackStep();
        EXPECT_FLOAT_EQ(a->speedX, std::max(slide - 1.0f, 0.0f));
        while (a->actionId == 310 && t++ < 60) a->DropAttackStep();
        EXPECT_EQ(a->actionId, stick > 0 ? kActionCrouch : kActionStandUp);
    }
}

TEST_F(FighterStepsTest, ObjectShorthandFadesEndsOutsideAndRearms) {
    TestObject* o = Spawn(kShortObject, 500.0f, 300.0f, {90.0f, 4.0f, 0.0f});
    o->VelocityFromParameters();
    o->Move();
    EXPECT_NEAR(o->y, 296.0f, 1e-3f) << "angles turn downward: 90 moves straight down";
    o->SetAlpha(30);
    EXPECT_FALSE(o->FadeOut(30)) << "alpha equal to the step fades to 0";
    EXPECT_EQ(o->Alpha(), 0);
    EXPECT_TRUE(o->FadeOut(1));
    EXPECT_EQ(o->alive, 0);

    TestObject* through = Spawn(kShortObject, 500.0f, 300.0f, {});
    through->SetAlpha(31);
    EXPECT_FALSE(through->FadeOutThrough(30));
    EXPECT_EQ(through->Alpha(), 1);
    through->SetAlpha(30);
    EXPECT_TRUE(through->FadeOutThrough(30)) << "alpha equal to the step ends it";
    EXPECT_EQ(through->alive, 0);

    TestObject* erased = Spawn(kShortObject, 500.0f, 300.0f, {});
    erased->contactState = 3;
    EXPECT_FALSE(erased->EndIfErased());
    EXPECT_NE(erased->alive, 0);
    erased->contactState = 5;
    EXPECT_TRUE(erased->EndIfErased());
    EXPECT_EQ(erased->alive, 0);

    TestObject* blue = Spawn(kShortObject, 500.0f, 300.0f, {});
    blue->color = 0xC8140A64u;  // alpha 200, red 20, green 10, blue 100
    EXPECT_FALSE(blue->FadeOutToBlue(15));
    EXPECT_EQ(blue->color, 0xB9050064u) << "red and green stop at 0, blue stays";

    struct Row {
        float x, y;
        bool out;
    };
    const Row rows[] = {{-100.0f, 0.0f, false}, {-101.0f, 0.0f, true}, {1380.0f, 1000.0f, false},
                        {1381.0f, 0.0f, true},  {0.0f, -101.0f, true}, {0.0f, 1001.0f, true}};
    for (const Row& r : rows) {
        TestObject* p = Spawn(kShortObject, r.x, r.y, {});
        EXPECT_EQ(p->EndOutside(-100.0f, 1380.0f, -100.0f, 1000.0f), r.out) << r.x << "," << r.y;
        EXPECT_EQ(p->alive == 0, r.out);
    }

    TestObject* h = Spawn(kShortObject, 500.0f, 300.0f, {});
    h->contactState = 1;
    int16_t counter = 0;
    for (int i = 0; i < 3; ++i) h->RearmAfter(3, counter);
    EXPECT_EQ(h->contactState, 1) << "three updates of contact: not yet";
    h->RearmAfter(3, counter);
    EXPECT_EQ(h->contactState, 0) << "more than three: can hit again";
    EXPECT_EQ(counter, 0);

    TestObject* parent = Spawn(kShortObject, 640.0f, 200.0f, {});
    auto* child = static_cast<TestObject*>(
        parent->SpawnChildObject(kShortObject, 0.0f, 0.0f, 1, 1, nullptr, 0));
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(child->SitOnParentOrEnd());
    EXPECT_EQ(child->x, 640.0f);
    EXPECT_EQ(child->y, 200.0f);
    TestObject* orphan = Spawn(kShortObject, 10.0f, 10.0f, {});
    EXPECT_FALSE(orphan->SitOnParentOrEnd());
    EXPECT_EQ(orphan->alive, 0);

    CharacterObject* capped =
        parent->SpawnWith(kShortObject, 1.0f, 2.0f, -1, 2, {5.0f, 6.0f, 7.0f}, 2, true);
    ASSERT_NE(capped, nullptr);
    EXPECT_EQ(capped->parameterCount, 2) << "values past the cap are dropped";
    EXPECT_EQ(capped->ParameterFloat(1), 6.0f);
    EXPECT_EQ(capped->objectParent, parent);
    CharacterObject* byFighter = a->SpawnObjectWith(kShortObject, 1.0f, 2.0f, 1, 1, {1.0f}, 4);
    ASSERT_NE(byFighter, nullptr);
    EXPECT_EQ(byFighter->parameterCount, 1);

    TestObject* s = Spawn(kShortObject, 500.0f, 300.0f, {});
    int ticks = 0;
    while (!s->AdvanceOrEnd() && ticks < 10) ++ticks;
    EXPECT_EQ(ticks, 1) << "two one-tick frames: the second tick runs out";
    EXPECT_EQ(s->alive, 0);
}

TEST_F(FighterStepsTest, ObjectPiecesShrinkWidenThinAndCloseToTheirEnds) {
    TestObject* spark = Spawn(kAnimated, 500.0f, 300.0f, {});
    spark->SetAlpha(200);
    EXPECT_FALSE(spark->ShrinkingSparkStep());
    EXPECT_FLOAT_EQ(spark->scaleX, 0.98f);
    EXPECT_EQ(spark->Alpha(), 200) << "above 0.55 it does not fade yet";
    spark->SetScale(0.56f);
    EXPECT_FALSE(spark->ShrinkingSparkStep());
    EXPECT_EQ(spark->Alpha(), 190);
    spark->SetAlpha(9);
    EXPECT_TRUE(spark->ShrinkingSparkStep());
    EXPECT_EQ(spark->alive, 0);

    TestObject* ring = Spawn(kAnimated, 500.0f, 300.0f, {0.0f, 0.5f});
    ring->SetAlpha(200);
    EXPECT_FALSE(ring->WideningRingStep());
    EXPECT_FLOAT_EQ(ring->scaleY, 1.5f);
    EXPECT_FLOAT_EQ(ring->P(1), 0.425f);
    EXPECT_EQ(ring->Alpha(), 200) << "no fade before its tenth update";
    ring->SetP(1, 0.05f);
    ring->actionTicks = 10;
    EXPECT_FALSE(ring->WideningRingStep());
    EXPECT_FLOAT_EQ(ring->P(1), 0.05f) << "the growth keeps 0.05";
    EXPECT_EQ(ring->Alpha(), 190);

    TestObject* beam = Spawn(kAnimated, 500.0f, 300.0f, {});
    beam->SetAlpha(15);
    EXPECT_FALSE(beam->ThinningBeamStep());
    EXPECT_FLOAT_EQ(beam->scaleX, 0.98f);
    EXPECT_FLOAT_EQ(beam->scaleY, 0.85f);
    EXPECT_TRUE(beam->ThinningBeamStep()) << "alpha 5 cannot fade by 10";

    TestObject* closing = Spawn(kAnimated, 500.0f, 300.0f, {});
    closing->remainingHits = 3;
    closing->scaleY = 0.0118f;
    EXPECT_FALSE(closing->NarrowOut(0.01f));
    EXPECT_EQ(closing->remainingHits, 0);
    EXPECT_NE(closing->alive, 0) << "0.01003 is still wider than 0.01";
    EXPECT_TRUE(closing->NarrowOut(0.01f));
    EXPECT_EQ(closing->alive, 0);

    TestObject* parent = Spawn(kAnimated, 640.0f, 200.0f, {});
    parent->scaleX = 2.0f;
    parent->scaleY = 3.0f;
    auto* child =
        static_cast<TestObject*>(parent->SpawnChildObject(kAnimated, 0.0f, 0.0f, 1, 1, nullptr, 0));
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(child->TakeParentPlaceAndScale());
    EXPECT_EQ(child->x, 640.0f);
    EXPECT_EQ(child->y, 200.0f);
    EXPECT_EQ(child->scaleX, 2.0f);
    EXPECT_EQ(child->scaleY, 3.0f);
    TestObject* orphan = Spawn(kAnimated, 10.0f, 20.0f, {});
    EXPECT_FALSE(orphan->TakeParentPlaceAndScale());
    EXPECT_EQ(orphan->x, 10.0f);
    EXPECT_NE(orphan->alive, 0) << "without a parent it stays where it is";
}

// After a contact the hits come back once the contact has stood past the
// limit; a contact lost to a stronger attack (4) leaves none.
TEST_F(FighterStepsTest, AnOverpoweredContactLeavesNoHitsToRearm) {
    TestObject* o = Spawn(kAnimated, 500.0f, 300.0f, {});
    int16_t counter = 0;
    o->remainingHits = 5;
    o->RearmUnlessOverpowered(2, counter);
    EXPECT_EQ(counter, 0) << "no contact: nothing counts";
    o->contactState = 1;
    o->RearmUnlessOverpowered(2, counter);
    o->RearmUnlessOverpowered(2, counter);
    EXPECT_EQ(o->contactState, 1);
    o->RearmUnlessOverpowered(2, counter);
    EXPECT_EQ(o->contactState, 0) << "the third update re-arms";
    EXPECT_EQ(o->remainingHits, 5);
    o->contactState = 4;
    o->RearmUnlessOverpowered(2, counter);
    EXPECT_EQ(o->remainingHits, 0);
    EXPECT_EQ(counter, 1);
}

}  // namespace

namespace {

TEST_F(FighterStepsTest, TheGuardFlashShowsOncePerLatch) {
    book.Add(998, 1, 1, 10);
    const auto flashes = [this] {
        int n = 0;
        for (CharacterObject* o : Objects())
            if (o->actionId == 998) ++n;
        return n;
    };
    a->SetAction(kActionStand);
    a->ShowGuardFlash();
    EXPECT_EQ(flashes(), 0) << "no guard reaction, no flash";
    a->SetAction(155);
    a->ShowGuardFlash();
    a->ShowGuardFlash();
    EXPECT_EQ(flashes(), 1) << "the latch holds the second";
    EXPECT_EQ(a->GuardLatch(), 1);
    a->GuardLatch() = 0;
    a->ShowGuardFlash();
    EXPECT_EQ(flashes(), 2);
}

TEST_F(FighterStepsTest, TheBackHopShotFiresOnItsFrameAndFallsOrLands) {
    struct Row {
        int16_t action, ticksPerFrame;
        bool landed;  // else sequence 0 ran out in the air: the fall 9
    };
    for (const Row& r : {Row{416, 1, false}, Row{417, 100, true}}) {
        book.Add(r.action, 2, 6, r.ticksPerFrame, false);
        a->SetAction(r.action);
        a->y = 50.0f;
        a->speedY = 0.0f;
        a->gravity = 0.0f;
        int fired = 0, firedAtFrame = -1;
        for (int i = 0; i < 400 && a->actionId == r.action && a->sequenceIndex == 0; ++i) {
            if (a->BackHopShotStep(3, 1, 48)) {
                ++fired;
                firedAtFrame = a->frameIndex;
                EXPECT_EQ(a->speedX, -4.0f);
                EXPECT_EQ(a->speedY, 8.0f);
                EXPECT_EQ(a->contactState, 1);
            }
            a->y += a->speedY;  // the world's move
        }
        EXPECT_EQ(fired, 1) << r.action;
        EXPECT_EQ(firedAtFrame, 3);
        EXPECT_EQ(a->actionId, r.landed ? r.action : 9);
        if (r.landed) {
            EXPECT_EQ(a->sequenceIndex, 1);
            EXPECT_EQ(a->y, 0.0f);
            EXPECT_EQ(a->speedX, 0.0f);
        }
    }
}

TEST_F(FighterStepsTest, TheStandardAButtonPicksTheNormalByStickPlaceAndContact) {
    for (int id : {200, 300, 301, 302, 303, 304, 305, 306, 307, 308, 309, 320, 321, 322, 330})
        book.Add(id, 1, 1, 10, true, id == 303 ? 0 : 5);
    struct Row {
        const char* name;
        bool ground;
        int16_t action;
        int32_t stickX, stickY;  // stickX along the facing
        uint8_t contact;
        float opponentX;
        bool crouchRepeats;
        int32_t expected;  // -1: nothing starts
    };
    const Row rows[] = {
        {"dash attack", true, 200, 1, 0, 0, 800.0f, false, 305},
        {"down forward", true, 0, 1, 1, 0, 800.0f, false, 304},
        {"down, level too high", true, 0, 0, 1, 0, 450.0f, false, 300},
        {"down again from 303", true, 303, 0, 1, 1, 450.0f, true, 303},
        {"forward", true, 0, 1, 0, 0, 800.0f, false, 302},
        {"back", true, 0, -1, 0, 0, 800.0f, false, 330},
        {"chain after contact", true, 320, 0, 0, 1, 450.0f, false, 321},
        {"no contact: no chain", true, 320, 0, 0, 0, 450.0f, false, -1},
        {"far", true, 0, 0, 0, 0, 800.0f, false, 301},
        {"near", true, 0, 0, 0, 0, 450.0f, false, 300},
        {"air up", false, 0, 0, -1, 0, 800.0f, false, 309},
        {"air down", false, 0, 0, 1, 0, 800.0f, false, 308},
        {"air forward", false, 0, 1, 0, 0, 800.0f, false, 307},
        {"air plain", false, 0, 0, 0, 0, 800.0f, false, 306},
        {"air attack without contact", false, 306, 0, 0, 0, 800.0f, false, -1},
    };
    for (const Row& r : rows) {
        a->SetAction(r.action);
        a->contactState = r.contact;
        a->stickX = r.stickX * a->facing;
        a->stickY = r.stickY;
        b->x = r.opponentX;
        const bool started = a->TryStandardButtonA(1, r.ground, r.crouchRepeats);
        EXPECT_EQ(started, r.expected >= 0) << r.name;
        if (r.expected >= 0) {
            EXPECT_EQ(a->actionId, r.expected) << r.name;
        }
    }
    // The far normal's distance is the fighter's: 140 away is beyond 120 but
    // not beyond 140.
    a->stickX = a->stickY = 0;
    b->x = a->x + 140.0f;
    for (float farDistance : {120.0f, 140.0f}) {
        a->SetAction(0);
        EXPECT_TRUE(a->TryStandardButtonA(1, true, false, farDistance));
        EXPECT_EQ(a->actionId, farDistance == 120.0f ? 301 : 300) << farDistance;
    }
}

TEST_F(FighterStepsTest, TheDashDustRisesEveryFifthUpdateHeightDrawnFirst) {
    a->x = 400.0f;
    a->y = 0.0f;
    a->actionTicks = 6;
    a->DashDust(-1);
    EXPECT_TRUE(effects.empty()) << "only every fifth update";
    a->actionTicks = 10;
    SeedRandom(77);
    const uint32_t up = RandomUInt32() % 200u;
    const uint32_t across = RandomUInt32() % 100u;
    SeedRandom(77);
    a->DashDust(-1);
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].id, 124);
    EXPECT_EQ(effects[0].facing, -1);
    EXPECT_EQ(effects[0].x, 450.0f - static_cast<float>(across));
    EXPECT_EQ(effects[0].y, static_cast<float>(up));
    a->DashDust(1, 123);
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_EQ(effects[1].id, 123) << "a fighter's own dust effect";
}

}  // namespace

namespace {

class NormalStartsTest : public battletest::ObjectWorld {};

// The ground strike keeps a slide only while the momentum is kept; the held
// strike always stands still and drops the momentum.
TEST_F(NormalStartsTest, GroundAndHeldStrikesArmAndStopAsTheMomentumSays) {
    for (uint8_t momentum : {0, 1}) {
        a->keepMomentum = momentum;
        a->speedX = 3.0f;
        a->speedY = 1.0f;
        a->contactState = 2;
        a->remainingHits = 0;
        a->StartGroundStrike(3);
        EXPECT_FLOAT_EQ(a->speedX, momentum ? 3.0f : 0.0f) << int(momentum);
        EXPECT_FLOAT_EQ(a->speedY, momentum ? 1.0f : 0.0f) << int(momentum);
        EXPECT_EQ(a->contactState, 0);
        EXPECT_EQ(a->remainingHits, 3);
        EXPECT_EQ(a->keepMomentum, momentum) << "the ground strike leaves the momentum";

        a->speedX = 3.0f;
        a->contactState = 2;
        a->HoldFlag() = 0;
        a->StartHeldStrike();
        EXPECT_FLOAT_EQ(a->speedX, 0.0f);
        EXPECT_EQ(a->keepMomentum, 0);
        EXPECT_EQ(a->contactState, 0);
        EXPECT_EQ(a->remainingHits, 1);
        EXPECT_EQ(a->HoldFlag(), 1);
    }
}

}  // namespace

namespace {

class StandardNormalTest : public battletest::ObjectWorld {
protected:
    void SetUp() override {
        ObjectWorld::SetUp();
        for (int id : {300, 302, 304, 305, 306, 307, 320, 330}) book.Add(id, 1);
    }
};

// Each shared start from a sliding, kept-momentum state: what it keeps of the
// slide and the momentum, and what it arms.
TEST_F(StandardNormalTest, SharedStartsKeepOrDropTheSlideAsTheirRowSays) {
    struct Row {
        int16_t action;
        float speedX;
        uint8_t momentum, hold;
        int8_t hits;
    } rows[] = {
        {300, 3.0f, 1, 0, 1},  {330, 3.0f, 1, 0, 1}, {302, 3.0f, 0, 1, 1}, {304, 0.0f, 0, 1, 1},
        {305, 12.0f, 0, 0, 1}, {306, 3.0f, 1, 0, 1}, {320, 3.0f, 0, 0, 1},
    };
    for (const Row& r : rows) {
        a->SetAction(r.action);
        a->keepMomentum = 1;
        a->speedX = 3.0f;
        a->gravity = 0.5f;
        a->contactState = 2;
        a->remainingHits = 0;
        a->HoldFlag() = 0;
        a->actionWork1 = 7;
        ASSERT_TRUE(a->StartStandardNormal(12.0f)) << r.action;
        EXPECT_FLOAT_EQ(a->speedX, r.speedX) << r.action;
        EXPECT_EQ(a->keepMomentum, r.momentum) << r.action;
        EXPECT_EQ(a->HoldFlag(), r.hold) << r.action;
        EXPECT_EQ(a->remainingHits, r.hits) << r.action;
        EXPECT_EQ(a->contactState, 0) << r.action;
        if (r.action == 306) {
            EXPECT_EQ(a->actionWork1, 0);
        }
        if (r.action == 305) {
            EXPECT_EQ(a->gravity, 0.0f);
        }
    }
    a->SetAction(307);
    EXPECT_FALSE(a->StartStandardNormal(12.0f)) << "the air normals are the fighters' own";
}

}  // namespace

namespace {

class StoryStepsTest : public battletest::ObjectWorld {
protected:
    void SetUp() override {
        ObjectWorld::SetUp();
        book.Add(700, 1);
        book.Add(791, 2, 1, 1, false);  // one tick a sequence: the leap's sequence 1 comes next
        for (int id : {797, 798}) book.Add(id, 5, 1, 100, false);
        Environment::SetGroundHeight(0.0f, 1279.0f, 0.0f);
    }
    void TearDown() override {
        ClearGroundHeights();
        ObjectWorld::TearDown();
    }
};

TEST_F(StoryStepsTest, TheLeapNeverFallsAndLeavesTheGroundAtItsSpeeds) {
    a->SetAction(791);
    a->speedY = 0.5f;
    a->gravity = 1.0f;
    a->groundAwareMovement = 1;
    a->StoryLeapStep(10.0f, 25.0f);
    ASSERT_EQ(a->sequenceIndex, 1);
    EXPECT_FLOAT_EQ(a->speedX, 10.0f);
    EXPECT_FLOAT_EQ(a->speedY, 25.0f);
    EXPECT_FLOAT_EQ(a->gravity, 0.2f);
    EXPECT_EQ(a->groundAwareMovement, 0);
    a->speedY = 0.1f;
    a->StoryLeapStep(10.0f, 25.0f);
    EXPECT_EQ(a->actionId, 700) << "the animation's end returns to the story pose";
    EXPECT_FLOAT_EQ(a->speedY, 0.0f) << "the rise stops, it never falls";
    a->SetAction(791);
    a->StoryLeapStep(10.0f, 15.0f, 0.1f);
    ASSERT_EQ(a->sequenceIndex, 1);
    EXPECT_FLOAT_EQ(a->gravity, 0.1f) << "a fighter's own leap gravity";
}

// The story dash: above 12 it slows toward 12; entering frame 3 it dashes
// off at 15 with its burst; sequence 1 trails dust and moves on after 30
// updates; sequence 2 slows to rest and its end returns to the story pose.
TEST_F(StoryStepsTest, TheStoryDashBurstsOnItsThirdFrameAndRunsOutOfItsSecondSequence) {
    book.Add(707, 3, 4, 1, false);  // four one-tick frames a sequence
    for (CharacterFrameData& f : book.map[707]->next->frames) f.duration = 100;
    a->SetAction(707);
    a->y = 0.0f;
    a->speedX = 14.0f;
    a->StoryDashStep(true, false);
    EXPECT_FLOAT_EQ(a->speedX, 13.5f);
    for (int i = 0; i < 5 && effects.empty(); ++i) a->StoryDashStep(true, false);
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_EQ(a->frameIndex, 3);
    EXPECT_FLOAT_EQ(a->speedX, 15.0f);
    EXPECT_EQ(effects[0].id, 125);
    EXPECT_EQ(effects[0].x, a->x + 80.0f);
    EXPECT_EQ(effects[0].y, 80.0f);
    EXPECT_EQ(effects[1].id, 126);
    EXPECT_EQ(effects[1].x, a->x);
    int updates = 0;
    while (a->sequenceIndex != 2 && updates < 100) {
        a->StoryDashStep(true, false);
        ++updates;
    }
    EXPECT_LT(updates, 40) << "30 updates, not its 400-tick animation";
    int dust = 0;
    for (const auto& e : effects) dust += e.id == 124;
    EXPECT_GE(dust, 6) << "every fifth update of the run";
    EXPECT_FLOAT_EQ(a->speedX, 12.0f);
    a->StoryDashStep(true, false);
    EXPECT_FLOAT_EQ(a->speedX, 11.5f);
    for (int i = 0; i < 5 && a->actionId == 707; ++i) a->StoryDashStep(true, false);
    EXPECT_EQ(a->actionId, kActionStoryCardPhase);

    for (bool falls : {false, true}) {
        a->SetAction(707);
        a->y = 100.0f;
        a->StoryDashStep(falls, false);
        EXPECT_EQ(a->actionId, falls ? 704 : 707) << "unsupported: the story fall only where told";
    }
}

// Where the animation itself runs into sequence 2, the fighters that slow
// before the tick first slow an update later.
TEST_F(StoryStepsTest, TheStoryDashSlowsFromTheUpdateItsAnimationReachesTheLastSequence) {
    book.Add(707, 3, 4, 1, false);
    float entry[2] = {};
    for (bool first : {false, true}) {
        a->SetAction(707);
        a->y = 0.0f;
        for (int i = 0; i < 20 && a->sequenceIndex != 2; ++i) a->StoryDashStep(false, first);
        ASSERT_EQ(a->sequenceIndex, 2) << first;
        entry[first] = a->speedX;
    }
    EXPECT_FLOAT_EQ(entry[false], entry[true] - 0.5f);
}

// The tumbling entrances start with a fresh rest count; 798 comes in at 15
// under gravity 0.5, 797 keeps the speeds its script gave it.
TEST_F(StoryStepsTest, TheTumbleEntrancesStartFreshAndFromTheRight) {
    for (const int16_t id : {797, 798}) {
        a->actionWork1 = 3;
        a->speedX = 7.0f;
        a->speedY = 2.0f;
        a->gravity = 0.25f;
        a->actionId = id;
        ASSERT_TRUE(a->StartTumbleEntrance());
        EXPECT_EQ(a->actionWork1, 0);
        EXPECT_FLOAT_EQ(a->speedX, id == 798 ? 15.0f : 7.0f);
        EXPECT_FLOAT_EQ(a->speedY, id == 798 ? 0.0f : 2.0f);
        EXPECT_FLOAT_EQ(a->gravity, id == 798 ? 0.5f : 0.25f);
    }
    a->actionId = 796;
    EXPECT_FALSE(a->StartTumbleEntrance());
}

TEST_F(StoryStepsTest, TheEntranceLandsThenSlidesNoFurtherThanItsSide) {
    struct Row {
        int16_t action;
        float x, expectedX;
    } rows[] = {{797, 600.0f, 480.0f}, {797, 300.0f, 300.0f}, {798, 600.0f, 800.0f}};
    for (const Row& r : rows) {
        a->SetAction(r.action);
        a->y = 0.0f;
        a->speedY = -1.0f;
        a->gravity = 1.0f;
        a->StoryEntranceStep();
        ASSERT_EQ(a->sequenceIndex, 1) << r.action;
        EXPECT_EQ(a->y, 0.0f);
        EXPECT_EQ(a->speedY, 0.0f);
        a->x = r.x;
        a->speedX = 0.5f;
        a->StoryEntranceStep();
        EXPECT_FLOAT_EQ(a->x, r.expectedX) << r.action;
        EXPECT_FLOAT_EQ(a->speedX, 0.0f) << "slows by 1, not below rest";
    }
}

TEST_F(StoryStepsTest, TheTumbleRestsTwoUpdatesThenHopsBackAndLandsAtItsPlace) {
    a->SetAction(798);
    a->y = 0.0f;
    a->speedY = -1.0f;
    a->gravity = 1.0f;
    a->StoryTumbleStep(800.0f, 700, true);
    ASSERT_EQ(a->sequenceIndex, 1);
    a->speedX = 1.0f;
    a->StoryTumbleStep(800.0f, 700, true);
    EXPECT_FLOAT_EQ(a->speedX, 0.25f);
    a->StoryTumbleStep(800.0f, 700, true);
    EXPECT_EQ(a->sequenceIndex, 1) << "the first update at rest only counts";
    a->StoryTumbleStep(800.0f, 700, true);
    ASSERT_EQ(a->sequenceIndex, 2) << "the second hops back";
    EXPECT_FLOAT_EQ(a->speedX, -5.0f);
    EXPECT_FLOAT_EQ(a->speedY, 5.0f);
    a->y = 0.0f;
    a->x = 650.0f;
    a->speedY = -1.0f;
    a->StoryTumbleStep(800.0f, 700, true);
    EXPECT_EQ(a->sequenceIndex, 4);
    EXPECT_EQ(a->x, 800.0f);
    EXPECT_EQ(a->y, 0.0f);
}

// The story declaration names the front card on entering its frame, once,
// and the action's end returns to the story pose.
TEST_F(StoryStepsTest, TheDeclarationNamesTheCardOnItsFrameAndEndsInTheStoryPose) {
    book.Add(770, 1, 8, 1, false);
    a->hand.clear();
    a->hand.push_back(HandCard{0, 0, {}});
    a->handCount = 1;
    a->SetAction(770);
    a->health = 10;
    int declaredAt = -1;
    for (int i = 0; i < 12 && a->actionId == 770; ++i) {
        a->StoryDeclarationStep(5);
        if (declaredAt < 0 && a->health == a->maxHealth) declaredAt = a->frameIndex;
    }
    EXPECT_EQ(declaredAt, 5);
    EXPECT_EQ(a->phaseWon, 1);
    EXPECT_EQ(a->actionId, kActionStoryCardPhase);
}

// The look-ahead landing lands a step early: the next step would reach the
// ground; the plain one waits until the fighter is down there.
TEST_F(StoryStepsTest, ALookAheadFallLandsAStepBeforeThePlainOne) {
    for (const bool lookAhead : {false, true}) {
        a->SetAction(798);
        a->y = 3.0f;
        a->speedY = -1.0f;
        a->gravity = 3.0f;
        EXPECT_EQ(a->FallOntoGroundIntoNext(lookAhead), lookAhead);
        EXPECT_EQ(a->sequenceIndex, lookAhead ? 1 : 0);
        EXPECT_EQ(a->y, lookAhead ? 0.0f : 3.0f);
        EXPECT_EQ(a->speedY, lookAhead ? 0.0f : -4.0f);

        a->SelectSequence(2);
        a->y = 0.2f;
        a->speedX = -5.0f;
        a->speedY = 0.0f;
        EXPECT_EQ(a->TumbleHopLands(lookAhead), lookAhead) << "falls by 0.25 first";
        EXPECT_EQ(a->sequenceIndex, lookAhead ? 3 : 2);
        EXPECT_EQ(a->speedX, lookAhead ? 0.0f : -5.0f) << "settled at rest";
    }
}

// The high jump takes off on entering its sequence 1 with the launch of its
// id, falls under its gravity (held at the cap where the fighter has one),
// turns into the fall below 4 and lands.
TEST_F(FighterStepsTest, TheHighJumpLaunchesByItsIdAndLands) {
    const CharacterEx::HighJumpNumbers n = {{0.0f, 21.0f, 0.75f},  {10.0f, 16.0f, 0.7f},
                                            {-10.0f, 16.0f, 0.6f}, {3.0f, 19.0f, 0.5f},
                                            {12.0f, 15.0f, 0.4f},  -20.0f};
    struct Row {
        int16_t id;
        CharacterEx::HighJumpLaunch launch;
    };
    const Row kRows[] = {{208, n.up},   {220, n.up},   {209, n.forward}, {221, n.forward},
                         {210, n.back}, {222, n.back}, {211, n.lean},    {212, n.dash}};
    for (const Row& r : kRows) {
        book.Add(r.id, 3, 1, 10, false);
        a->SetAction(r.id);
        a->y = 0.0f;
        a->keepMomentum = 1;
        int t = 0;
        while (a->sequenceIndex == 0 && t++ < 20) a->HighJumpStep(n);
        ASSERT_EQ(a->sequenceIndex, 1) << r.id;
        EXPECT_FLOAT_EQ(a->speedX, r.launch.speed * a->moveSpeedFactor) << r.id;
        EXPECT_FLOAT_EQ(a->speedY, r.launch.rise) << r.id;
        EXPECT_FLOAT_EQ(a->gravity, r.launch.gravity) << r.id;
        EXPECT_EQ(a->keepMomentum, 0) << r.id;
        a->y = 300.0f;
        a->speedY = 4.05f + a->gravity;
        a->HighJumpStep(n);
        EXPECT_EQ(a->sequenceIndex, 1) << "still rising above 4";
        a->HighJumpStep(n);
        EXPECT_EQ(a->sequenceIndex, 2) << r.id;
        a->speedY = -19.9f;
        a->HighJumpStep(n);
        EXPECT_FLOAT_EQ(a->speedY, -20.0f) << "held at the cap";
    }
    a->y = 0.0f;
    a->speedY = -5.0f;
    a->HighJumpStep(n);
    EXPECT_EQ(a->actionId, 10) << "landed";
}

TEST_F(FighterStepsTest, TheStandardShotsPickByDashStickSpiritAndContact) {
    for (int id : {300, 301, 410, 411, 412, 418}) book.Add(id, 1);
    struct Row {
        const char* name;
        int16_t action;
        int32_t stickX, stickY;
        int16_t spirit;
        uint8_t contact;
        int32_t expected;  // -1: nothing starts
    };
    const Row rows[] = {
        {"dash attack, no spirit needed", 200, 1, 0, 0, 0, 418},
        {"no orb", 0, 0, 0, 199, 0, -1},
        {"down", 0, 0, 1, 200, 0, 412},
        {"forward", 0, 1, 0, 200, 0, 411},
        {"plain", 0, 0, 0, 200, 0, 410},
        {"an attack without contact", 410, 0, 0, 200, 0, -1},
        {"after a contact", 410, 0, 0, 200, 2, 410},
    };
    for (const Row& r : rows) {
        a->SetAction(r.action);
        a->contactState = r.contact;
        a->stickX = r.stickX * a->facing;
        a->stickY = r.stickY;
        a->spirit = r.spirit;
        const int16_t before = a->actionId;
        const bool started = a->TryStandardShot(0, 418, 412, 411, 410);
        EXPECT_EQ(started, r.expected >= 0) << r.name;
        EXPECT_EQ(a->actionId, r.expected >= 0 ? r.expected : before) << r.name;
    }
    // Another fighter's far distance.
    b->x = a->x + 120.0f;
    a->stickX = a->stickY = 0;
    a->SetAction(0);
    EXPECT_TRUE(a->TryStandardButtonA(0, true, false));
    EXPECT_EQ(a->actionId, 301) << "beyond 90";
    a->SetAction(0);
    EXPECT_TRUE(a->TryStandardButtonA(0, true, false, 140.0f));
    EXPECT_EQ(a->actionId, 300) << "within 140";
}

TEST_F(FighterStepsTest, TheSteeredFlightEndsItsUpdateWhereTheFighterSaysSo) {
    book.Add(214, 7, 1, 100);
    const CharacterEx::SteeredFlight calm = {1.5f, 5, 1, 0.3f, 12.0f, 680.0f, 10};
    const CharacterEx::SteeredFlight stormy = {0.5f, 10, 1, 0.3f, 12.0f, 680.0f, 10};
    // Out of spirit just above the floor, heading down: the flight ends
    // into its stop sequence; the other fighter's rule lands at once.
    for (const bool holds : {true, false}) {
        a->y = 0.0f;
        a->SetAction(214);
        a->SelectSequence(1);
        a->actionTicks = 3;
        a->flightAngle = -90.0f;
        a->floatWork1 = 12.0f;
        a->spirit = 0;
        a->SteeredFlightStep(calm, stormy, holds);
        EXPECT_EQ(a->actionId, holds ? 214 : 10) << holds;
    }
    // In another weather the other numbers turn and pay.
    for (const uint8_t weather : {uint8_t{0}, uint8_t{4}}) {
        a->y = 300.0f;
        a->weather = weather;
        a->SetAction(214);
        a->SelectSequence(1);
        a->actionTicks = 3;
        a->flightAngle = 0.0f;
        a->stickX = 0;
        a->stickY = -1;
        a->spirit = 1000;
        a->buttons[3] = 1;
        a->SteeredFlightStep(calm, stormy, true);
        EXPECT_FLOAT_EQ(a->flightAngle, weather == 0 ? 1.5f : 0.5f);
        EXPECT_EQ(a->spirit, weather == 0 ? 995 : 990);
    }
}

bool BuiltBelow530(int32_t action) { return action < 530; }

// A command's newest learned form with rules starts; the slot's chain mark
// lets a skill follow another skill once.
TEST_F(FighterStepsTest, SkillCommandRowsStartTheNewestLearnedFormWithRules) {
    for (int id : {500, 521, 526}) book.Add(id, 1);
    const CharacterEx::SkillCommandRow rows[] = {
        {0x200, 1, {{531, 9}, {526, 5}, {521, -1}}},
        {0x2, 0, {{510, 8}, {505, 4}, {500, -1}}},
    };
    struct Case {
        const char* name;
        uint32_t bits;
        int8_t level9, level5;
        int16_t from;
        uint8_t slotUsed;
        int32_t expected;  // -1: nothing starts
    };
    const Case cases[] = {
        {"base form", 0x200, 0, 0, 0, 0, 521},
        {"newest learned", 0x200, 0, 2, 0, 0, 526},
        {"a form without rules gives way", 0x200, 3, 2, 0, 0, 526},
        {"rows in order", 0x202, 0, 0, 0, 0, 521},
        {"no command", 0x4, 0, 0, 0, 0, -1},
        {"from a skill of another slot", 0x2, 0, 0, 521, 0, 500},
        {"that slot used in the chain", 0x2, 0, 0, 521, 1, -1},
    };
    for (const Case& c : cases) {
        a->SetAction(c.from);
        a->bonusTable[9] = c.level9;
        a->bonusTable[5] = c.level5;
        a->specialPermissions[0] = c.slotUsed;
        a->specialCommandBits = c.bits;
        // The levels the fixture's pattern stores refuse every skill: only
        // the chain rule lets one follow another.
        const bool started = a->TrySkillCommands(rows, c.from == 0 ? 0 : 1000, &BuiltBelow530);
        EXPECT_EQ(started, c.expected >= 0) << c.name;
        if (c.expected >= 0) {
            EXPECT_EQ(a->actionId, c.expected) << c.name;
        }
    }
}

}  // namespace

namespace {

// The stances settle on their first frame, the kept momentum slid to rest.
TEST_F(FighterStepsTest, StancesSettleOnTheirFirstFrame) {
    book.Add(3, 1, 1, 3, false);
    for (const auto& [from, to] : {std::pair<int16_t, int16_t>{1, 2}, {3, 0}}) {
        a->SetAction(from);
        a->keepMomentum = 1;
        a->speedX = 0.75f;
        for (int i = 0; i < 10 && a->actionId == from; ++i) a->StandCrouchStep();
        EXPECT_EQ(a->actionId, to) << from;
        EXPECT_FLOAT_EQ(a->speedX, 0.0f) << "the kept momentum slid to rest";
    }
}

// The flight's options: the homing heading truncated instead of rounded,
// and the touchdown of the steered flight dropping its gravity too.
TEST_F(FighterStepsTest, FlightRuleOptionsTruncateTheHeadingAndDropTheGravity) {
    book.Add(217, 7, 1, 100);
    book.Add(214, 7, 1, 100);
    CharacterEx::FlightRule rule = {1.0f, 0.5f, 10, 1, 15, 60, 20, 0.3f, 12.0f, false};
    // The point 100 above the opponent lies at 57.7 degrees.
    for (const bool truncate : {false, true}) {
        a->SetAction(217);
        a->x = 400.0f;
        a->y = 0.0f;
        a->facing = 1;
        b->x = 590.0f;
        b->y = 200.0f;
        a->spirit = 1000;
        rule.truncateHomingHeading = truncate;
        a->FlightStep(rule);
        EXPECT_EQ(a->actionWork2, truncate ? 57 : 58);
    }
    for (const bool drops : {false, true}) {
        a->SetAction(214);
        a->SelectSequence(1);
        a->y = 0.0f;
        a->flightAngle = -30.0f;  // diving at speed 5
        a->floatWork1 = 5.0f;
        a->gravity = 0.6f;
        a->spirit = 1000;
        a->buttons[3] = 1;
        rule.touchdownDropsGravity = drops;
        a->FlightStep(rule);
        EXPECT_EQ(a->actionId, 215);
        EXPECT_FLOAT_EQ(a->gravity, drops ? 0.0f : 0.6f);
    }
}

// A flight starts at rest with its speed and pivot, its counters cleared, and
// leaves the drawing parameters to the fighter (some reset them, some keep
// them for the steered flight).
TEST_F(FighterStepsTest, AFlightStartsAtRestAboutItsPivotAndKeepsTheDrawing) {
    for (const float pivot : {95.0f, 75.0f}) {
        a->speedX = 4.0f;
        a->speedY = -3.0f;
        a->gravity = 0.2f;
        a->centreX = 12.0f;
        a->centreY = 5.0f;
        a->actionWork4 = 33;
        a->floatWork5 = 7.0f;
        a->scaleX = 2.0f;
        a->rotationZ = 30.0f;
        a->StartFlightAtRest(10.5f, pivot);
        EXPECT_EQ(a->speedX, 0.0f);
        EXPECT_EQ(a->speedY, 0.0f);
        EXPECT_EQ(a->gravity, 0.6f);
        EXPECT_EQ(a->centreX, 0.0f);
        EXPECT_EQ(a->centreY, pivot);
        EXPECT_EQ(a->floatWork1, 10.5f);
        EXPECT_EQ(a->actionWork4, 0);
        EXPECT_EQ(a->floatWork5, 0.0f);
        EXPECT_EQ(a->scaleX, 2.0f);
        EXPECT_EQ(a->rotationZ, 30.0f);
    }
    a->StartFlightAtRest(12.0f);
    EXPECT_EQ(a->centreY, 95.0f);
}

// The still start with its contact made keeps actionWork3 (a flight's or a
// spell's own counter) and clears the others.
TEST_F(FighterStepsTest, AStillContactStartClearsItsCountersButTheThird) {
    a->contactState = 0;
    a->speedX = 3.0f;
    a->speedY = 2.0f;
    a->actionWork1 = a->actionWork2 = a->actionWork3 = a->actionWork4 = a->actionWork5 = 9;
    a->StartStillContact();
    EXPECT_EQ(a->contactState, 1);
    EXPECT_EQ(a->speedX, 0.0f);
    EXPECT_EQ(a->speedY, 0.0f);
    EXPECT_EQ(a->actionWork1, 0);
    EXPECT_EQ(a->actionWork2, 0);
    EXPECT_EQ(a->actionWork3, 9);
    EXPECT_EQ(a->actionWork4, 0);
    EXPECT_EQ(a->actionWork5, 0);
}

// The shots 408 and 409 drop the momentum and arm one hit; the dash shot
// runs level at its speed, the air shot keeps its speed under its gravity.
TEST_F(FighterStepsTest, TheDashAndAirShotsStartArmedAsTheirSpeedsSay) {
    for (const bool dash : {true, false}) {
        a->speedX = 3.0f;
        a->speedY = 4.0f;
        a->gravity = 0.6f;
        a->keepMomentum = 1;
        a->actionWork1 = 7;
        a->contactState = 2;
        a->remainingHits = 0;
        if (dash) {
            a->StartDashShot(12.5f);
        } else {
            a->StartAirShot();
        }
        EXPECT_EQ(a->speedX, dash ? 12.5f : 3.0f) << dash;
        EXPECT_EQ(a->speedY, dash ? 0.0f : 4.0f) << dash;
        EXPECT_EQ(a->gravity, dash ? 0.6f : 0.35f) << dash;
        EXPECT_EQ(a->keepMomentum, 0) << dash;
        EXPECT_EQ(a->actionWork1, 0) << dash;
        EXPECT_EQ(a->contactState, 0) << dash;
        EXPECT_EQ(a->remainingHits, 1) << dash;
    }
}

// A start where the fighter is: on the ground at rest, in the air hanging
// on a fifth of its speed without gravity; the momentum dropped and the
// contact as asked. The held shot hangs the same way with its flag set.
TEST_F(FighterStepsTest, StartsWhereTheFighterIsStandStillOnTheGroundAndHangInTheAir) {
    for (const bool air : {false, true}) {
        for (const int32_t contact : {0, 1}) {
            a->speedX = 10.0f;
            a->speedY = -5.0f;
            a->gravity = 0.6f;
            a->keepMomentum = 1;
            a->contactState = 2;
            a->StartStillOrHanging(air, contact);
            EXPECT_FLOAT_EQ(a->speedX, air ? 2.0f : 0.0f) << air;
            EXPECT_FLOAT_EQ(a->speedY, air ? -1.0f : 0.0f) << air;
            EXPECT_EQ(a->gravity, 0.0f) << air;
            EXPECT_EQ(a->keepMomentum, 0) << air;
            EXPECT_EQ(a->contactState, contact) << air;
        }
    }
    a->speedX = 10.0f;
    a->gravity = 0.6f;
    a->keepMomentum = 1;
    a->HoldFlag() = 0;
    a->StartHangingShot(1);
    EXPECT_FLOAT_EQ(a->speedX, 2.0f);
    EXPECT_EQ(a->gravity, 0.0f);
    EXPECT_EQ(a->HoldFlag(), 1);
    EXPECT_EQ(a->contactState, 1);
    EXPECT_EQ(a->keepMomentum, 1) << "the held shot leaves the momentum alone";
}

}  // namespace
