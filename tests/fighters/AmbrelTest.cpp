// Ambrel: the prologue, movement, the story actions and commands, the
// decision and the card-driven control on the sample pattern.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/fighters/AmbrelWorld.h"

namespace {

using ambreltest::Pair;
using ambreltest::RunWhile;
using ambreltest::SampleWorld;
using ambreltest::Step;

TEST(AmbrelPrologue, AFrozenFrameStillCountsTheSignalDownAndTheResetClearsIt) {
    SampleWorld world;
    Pair p;
    Ambrel& a = *p.a;
    a.SetAction(200);
    a.speedX = 3.0f;
    a.objectSignalTime = 4;
    a.hitStop = 2;
    const int32_t ticks = a.actionTicks;
    a.Update();
    EXPECT_EQ(a.objectSignalTime, 3);
    EXPECT_EQ(a.actionTicks, ticks) << "the action does not advance";
    EXPECT_EQ(a.speedX, 3.0f);
    EXPECT_EQ(a.downOffsetY, 106);
    a.hitStop = 0;
    p.b->timeStop = 5;
    a.Update();
    EXPECT_EQ(a.objectSignalTime, 2);
    EXPECT_EQ(a.actionTicks, ticks) << "nor in the opponent's time stop";
    a.objectSignalTime = -3;
    a.Update();
    EXPECT_EQ(a.objectSignalTime, 0);

    a.objectSignalTime = 9;
    a.shadowOffset = 0.0f;
    a.ResetForRound();
    EXPECT_EQ(a.objectSignalTime, 0);
    EXPECT_EQ(a.shadowOffset, -6.0f);
}

bool InAir(int16_t id) {
    return (id >= 6 && id <= 9) || id == 202 || id == 203 || id == 214 || id == 225 || id == 226 ||
           (id >= 306 && id <= 309) || (id >= 404 && id <= 406) || (id >= 414 && id <= 416) ||
           id == 507 || id == 508 || id == 542 || id == 543;
}

// Every built action reaches a resting action, with finite numbers, and the
// objects it made leave the pool; facing -1 mirrors +1.
TEST(AmbrelActions, EveryBuiltActionComesToRestAndItsObjectsEnd) {
    // The walks run while the stick is held, so they are left out.
    const int16_t kActions[] = {
        0, 1, 2, 3, 6, 7, 8, 9, 10, 197, 198, 199, 200, 201, 202, 203, 204, 208, 209, 210, 211, 212,
        214, 215, 220, 221, 222, 223, 224, 225, 226, 300, 301, 302, 303, 304, 305, 306, 307, 308,
        309, 320, 321, 322, 330, 400, 401, 402, 404, 405, 406, 408, 410, 411, 412, 414, 415, 416,
        418, 500, 770, 795, 797, 798,
        // The card moves (a hand of spell cards for the declarations).
        501, 505, 506, 507, 508, 510, 511, 520, 521, 525, 526, 530, 531, 540, 541, 542, 543, 545,
        546, 550, 551, 560, 561, 565, 566, 570, 571, 600, 601, 602, 603, 604, 605, 606, 607, 611,
        695, 696, 710, 711, 720, 730, 732};
    for (int16_t id : kActions) {
        float endX[2] = {};
        for (int side = 0; side < 2; ++side) {
            SampleWorld world;
            Pair p;
            Ambrel& a = *p.a;
            a.facing = side == 0 ? 1 : -1;
            a.x = 640.0f;
            a.spirit = 1000;
            HandCard card;
            card.id = 200;
            a.hand.assign(5, card);
            a.handCount = 5;
            p.b->x = a.x + 300.0f * a.facing;
            p.b->facing = static_cast<int8_t>(-a.facing);
            if (InAir(id) || id == 795) a.y = 200.0f;
            a.SetAction(id);
            int t = 0;
            for (; t < 2000; ++t) {
                Step(a);
                ASSERT_TRUE(std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(a.speedX))
                    << id;
                const bool rest = a.actionId == 0 || a.actionId == 2 ||
                                  a.actionId == kActionStoryCardPhase || a.actionId == 704;
                if (rest && a.y <= 0.0f) break;
            }
            EXPECT_LT(t, 2000) << "action " << id << " rests in " << a.actionId;
            endX[side] = a.x - 640.0f;
            // Stepping the fighter also ends a declaration's time stop, which
            // holds her objects.
            for (t = 0; t < 1500 && !a.objectManager->GetObjectList().empty(); ++t) {
                Step(a);
                for (CharacterObject* o : a.objectManager->GetObjectList())
                    ASSERT_TRUE(std::isfinite(o->x) && std::isfinite(o->y)) << o->actionId;
            }
            // The orbs of 710 wait for the release of 711.
            if (id != 710) {
                EXPECT_TRUE(a.objectManager->GetObjectList().empty()) << "objects of " << id;
            }
        }
        // The entrances stop at fixed places of the stage, whatever the facing.
        if (id == 797 || id == 798) continue;
        EXPECT_NEAR(endX[0], -endX[1], 0.01f) << "action " << id;
    }
}

TEST(AmbrelMovement, WalksAndDashesKeepTheirNumbersAndTimes) {
    SampleWorld world;
    Pair p;
    Ambrel& a = *p.a;
    a.SetAction(4);
    EXPECT_EQ(a.speedX, 6.0f) << "the walk starts faster than it walks";
    a.Update();
    EXPECT_EQ(a.speedX, 4.5f);
    a.SetAction(5);
    EXPECT_EQ(a.speedX, -5.0f);
    a.Update();
    EXPECT_EQ(a.speedX, -4.5f);

    // Held forward the dash runs 46 frames of its sequence 1; let go, 10.
    for (const int32_t stick : {1, 0}) {
        a.SetAction(200);
        a.stickX = stick;
        while (a.sequenceIndex == 0) a.Update();
        EXPECT_FLOAT_EQ(a.speedX, 10.0f);
        int frames = 1;
        while (a.actionId == 200 && frames < 100) {
            a.Update();
            ++frames;
        }
        EXPECT_EQ(a.actionId, 204);
        EXPECT_EQ(frames, stick == 1 ? 46 : 10) << "stick " << stick;
    }
    // The stick up leaves the dash for a high jump; the guard cancel has no
    // such branch.
    struct Up {
        int16_t from;
        int32_t stickX;
        int16_t to;
    };
    for (const Up& u : {Up{200, 1, 212}, Up{200, 0, 211}, Up{200, -1, 211}, Up{223, 1, 223}}) {
        a.SetAction(u.from);
        a.stickX = 1;
        a.stickY = 0;
        while (a.sequenceIndex == 0) a.Update();
        a.stickX = u.stickX;
        a.stickY = -1;
        a.Update();
        EXPECT_EQ(a.actionId, u.to) << u.from << " stick " << u.stickX;
    }
}

TEST(AmbrelMovement, FlightTurnsCostsAndLands) {
    struct Case {
        float from;
        int32_t stickX, stickY;
        uint8_t weather;
        float turned;
        int32_t cost;
    };
    // From 0, a target of 180 is 180 away: the turn is up (positive); from
    // 90 the back-down target -135 is -225, wrapped to 135: up again.
    const Case kCases[] = {
        {0.0f, -1, 0, 0, 1.5f, 5},  {0.0f, 0, -1, 0, 1.5f, 5},   {0.0f, 1, 1, 0, -1.5f, 5},
        {0.0f, 1, 0, 0, 0.0f, 5},   {0.0f, 0, -1, 3, 0.5f, 10},  {90.0f, -1, 1, 0, 1.5f, 5},
        {-90.0f, 1, 0, 0, 1.5f, 5}, {180.0f, 1, 0, 0, -1.5f, 5},
    };
    for (const Case& c : kCases) {
        SampleWorld world;
        Pair p;
        Ambrel& a = *p.a;
        a.y = 300.0f;
        a.spirit = 1000;
        a.weather = c.weather;
        a.buttons[3] = 1;
        a.SetAction(214);
        while (a.sequenceIndex == 0) a.Update();
        a.flightAngle = c.from;
        a.stickX = c.stickX;
        a.stickY = c.stickY;
        const int16_t spirit = a.spirit;
        a.Update();
        EXPECT_FLOAT_EQ(a.flightAngle, c.from + c.turned) << c.from << " " << c.stickX;
        EXPECT_EQ(spirit - a.spirit, c.cost);
    }
    // Out of spirit the flight ends even with the button held; touching the
    // ground while flying slides out in 215.
    SampleWorld world;
    Pair p;
    Ambrel& a = *p.a;
    a.y = 300.0f;
    a.spirit = 5;
    a.buttons[3] = 1;
    a.SetAction(214);
    while (a.sequenceIndex == 0) a.Update();
    a.Update();
    EXPECT_TRUE(a.sequenceIndex == 5 || a.sequenceIndex == 6) << a.sequenceIndex;
    a.spirit = 1000;
    a.SetAction(214);
    while (a.sequenceIndex == 0) a.Update();
    a.flightAngle = -90.0f;
    a.stickX = 0;
    a.stickY = 1;
    a.y = 5.0f;
    for (int t = 0; t < 10 && a.actionId == 214; ++t) Step(a);
    EXPECT_EQ(a.actionId, 215);
    EXPECT_EQ(a.gravity, 0.0f);
}

TEST(AmbrelMovement, RollsOfAStoryFighterEndInThePhasePoseWithImmunity) {
    for (const uint8_t mode : {uint8_t{1}, uint8_t{2}}) {
        SampleWorld world;
        Pair p;
        Ambrel& a = *p.a;
        a.controlMode = mode;
        a.SetAction(197);
        // Without the status pass, which counts the immunity down.
        for (int t = 0; t < 500 && a.actionId == 197; ++t) a.Update();
        if (mode == 2) {
            EXPECT_EQ(a.actionId, kActionStoryCardPhase);
            EXPECT_EQ(a.strikeInvulnerability, 3);
            EXPECT_EQ(a.projectileInvulnerability, 3);
        } else {
            EXPECT_EQ(a.actionId, 0);
        }
    }
}

TEST(AmbrelStory, EntrancesStopAtTheirPlacesAndHandOver) {
    struct Case {
        int16_t action;
        float x;
        int8_t facing;
        float stop;
        int16_t after;
    };
    for (const Case& c : {Case{797, 70.0f, 1, 480.0f, 0}, Case{797, 400.0f, 1, 480.0f, 0},
                          Case{798, 1218.0f, -1, 800.0f, kActionStoryCardPhase}}) {
        SampleWorld world;
        Pair p;
        Ambrel& a = *p.a;
        a.x = c.x;
        a.y = 240.0f;
        a.facing = c.facing;
        a.SetAction(c.action);
        EXPECT_EQ(a.speedX, 12.0f);
        RunWhile(a, c.action);
        EXPECT_EQ(a.x, c.stop) << c.action << " from " << c.x;
        EXPECT_EQ(a.actionId, c.after);
    }
}

TEST(AmbrelStory, ScriptCommandsWaitAndAnswer) {
    SampleWorld world;
    Pair p;
    Ambrel& a = *p.a;
    EXPECT_FALSE(a.RunCharacterScriptCommand(1));
    EXPECT_EQ(a.x, 100.0f);
    int waits = 0;
    while (a.RunCharacterScriptCommand(2) && waits < 1000) ++waits;
    EXPECT_EQ(waits, 186) << "the 187th call ends the command";

    a.SetAction(kActionStoryCardPhase);
    EXPECT_TRUE(a.RunCharacterScriptCommand(7));
    EXPECT_FALSE(a.RunCharacterScriptCommand(102));
    a.SetAction(0);
    EXPECT_FALSE(a.RunCharacterScriptCommand(7));
    EXPECT_TRUE(a.RunCharacterScriptCommand(102));

    EXPECT_FALSE(a.RunCharacterScriptCommand(9));
    EXPECT_EQ(a.actionId, 795);
    EXPECT_EQ(a.speedX, 6.0f);
    EXPECT_EQ(a.speedY, 15.0f);
    a.facing = -1;
    EXPECT_FALSE(a.RunCharacterScriptCommand(120));
    EXPECT_EQ(a.actionId, 796);
    EXPECT_EQ(a.facing, 1);
    EXPECT_EQ(a.x, 100.0f);
    EXPECT_FALSE(a.RunCharacterScriptCommand(50));
    EXPECT_EQ(a.x, 70.0f);
    EXPECT_EQ(a.actionId, 797);
    p.b->x = 600.0f;
    p.b->facing = -1;
    EXPECT_FALSE(a.RunCharacterScriptCommand(105));
    EXPECT_EQ(a.x, 350.0f);
    EXPECT_EQ(a.facing, 1);
    EXPECT_EQ(a.y, 960.0f);

    // An unknown command changes nothing and never holds the scene.
    const float x = a.x;
    const int16_t action = a.actionId;
    for (const int32_t command : {0, 10, 49, 104, 122, 9999}) {
        EXPECT_FALSE(a.RunCharacterScriptCommand(command)) << command;
        EXPECT_EQ(a.x, x);
        EXPECT_EQ(a.actionId, action);
    }
}

TEST(AmbrelStory, CardDrivenControlDeclaresThenPlaysTheFrontCard) {
    SampleWorld world;
    Pair p;
    Ambrel& a = *p.a;
    a.controlMode = 2;
    a.handCount = 1;
    a.hand.push_back(HandCard{20, 0, {}});
    a.UpdateCardDrivenControl();
    EXPECT_EQ(a.actionId, 0) << "front card 20 drives nothing";
    a.hand.front().id = 4;
    a.SetAction(kActionStoryCardPhase);
    a.buttons[0] = 5;
    a.UpdateCardDrivenControl();
    EXPECT_EQ(a.actionId, 770);
    EXPECT_EQ(a.buttons[0], 0) << "the decision sees no input";
    a.health = 10;
    RunWhile(a, 770);
    EXPECT_EQ(a.fighterCounters[3], 1) << "the declaration opens step 1";
    EXPECT_EQ(a.phaseWon, 1);
    EXPECT_EQ(a.health, a.maxHealth);
    EXPECT_EQ(a.actionId, kActionStoryCardPhase);

    // Nothing starts while the opponent is down.
    p.b->health = 0;
    a.UpdateCardDrivenControl();
    EXPECT_EQ(a.actionId, kActionStoryCardPhase);
    p.b->health = 100;
    a.UpdateCardDrivenControl();
    EXPECT_EQ(a.actionId, 701) << "cards 4..7 jump at the opponent";
    EXPECT_EQ(a.fighterCounters[3], 2);
    EXPECT_EQ(a.scriptJumpGravity, 0.5f);
    EXPECT_GE(a.scriptJumpSpeedY, 10.0f);
    EXPECT_LE(a.scriptJumpSpeedY, 13.0f);

    // Cards 0..3 at step 3 walk, 30..89 frames (60..89 backed to a wall),
    // then the phase pose and step 1.
    a.hand.front().id = 1;
    for (const float x : {100.0f, 640.0f}) {
        a.SetAction(kActionStoryCardPhase);
        a.fighterCounters[3] = 3;
        a.x = x;
        p.b->x = 1000.0f;
        a.UpdateCardDrivenControl();
        ASSERT_TRUE(a.actionId == 705 || a.actionId == 706) << a.actionId;
        const int16_t timer = a.fighterCounters[2];
        EXPECT_GE(timer, x < 180.0f ? 60 : 30);
        EXPECT_LE(timer, 89);
        if (x < 180.0f) {
            EXPECT_EQ(a.actionId, 705);
        }
        int t = 0;
        while (a.actionId != kActionStoryCardPhase && t++ < 200) {
            Step(a);
            a.UpdateCardDrivenControl();
        }
        EXPECT_EQ(t, timer);
        EXPECT_EQ(a.fighterCounters[3], 1);
    }

    // Being hit takes the control back to its declaration.
    a.fighterCounters[3] = 2;
    a.SetAction(60);
    a.UpdateCardDrivenControl();
    EXPECT_EQ(a.fighterCounters[3], 0);
}

TEST(AmbrelDecision, NormalsByDistanceStickSpiritAndContact) {
    struct Case {
        float distance;
        int32_t stickX, stickY;
        int16_t from;
        int32_t contact;
        int button;
        int16_t spirit;
        int16_t expected;
    };
    const Case kCases[] = {
        {140.0f, 0, 0, 0, 0, 0, 0, 300},   {141.0f, 0, 0, 0, 0, 0, 0, 301},
        {100.0f, 1, 0, 0, 0, 0, 0, 302},   {100.0f, 0, 1, 0, 0, 0, 0, 303},
        {100.0f, 1, 1, 0, 0, 0, 0, 304},   {100.0f, -1, 0, 0, 0, 0, 0, 330},
        {100.0f, 1, 0, 200, 0, 0, 0, 305}, {100.0f, 0, 0, 300, 1, 0, 0, 320},
        {100.0f, 0, 0, 320, 7, 0, 0, 321}, {100.0f, 0, 0, 321, 2, 0, 0, 322},
        {100.0f, 1, 0, 200, 0, 1, 0, 408}, {100.0f, 1, 0, 200, 0, 2, 0, 418},
        {100.0f, 0, 0, 0, 0, 1, 199, 0},   {100.0f, 0, 0, 0, 0, 1, 200, 400},
        {100.0f, 1, 0, 0, 0, 1, 200, 401}, {100.0f, 0, 1, 0, 0, 1, 200, 402},
        {100.0f, 0, 1, 0, 0, 2, 200, 412}, {100.0f, 1, 0, 0, 0, 2, 200, 411},
        {100.0f, 0, 0, 0, 0, 2, 200, 410}, {100.0f, 0, 0, 300, 0, 0, 0, 300},
        {100.0f, 1, 0, 0, 0, 2, 199, 0},
    };
    for (const Case& c : kCases) {
        SampleWorld world;
        Pair p;
        Ambrel& a = *p.a;
        p.b->x = a.x + c.distance;
        a.SetAction(c.from);
        a.contactState = c.contact;
        a.stickX = c.stickX;
        a.stickY = c.stickY;
        a.spirit = c.spirit;
        a.buttons[c.button] = 2;
        // Open every frame to actions for the decision's own rules.
        a.attackFrame->frameFlags |= CharacterEx::kFrameAcceptsActions;
        a.currentSequence->cancelLevel = 0;
        a.DecideAction();
        EXPECT_EQ(a.actionId, c.expected)
            << c.distance << " from " << c.from << " button " << c.button;
    }
}

// Levels the sample pattern does not hold: an action's stored level and the
// running sequence's level decide.
TEST(AmbrelDecision, ACrouchingJabRepeatsAndAirShotsNeedTheirOrb) {
    struct Case {
        int16_t from;
        bool air;
        int32_t stickX, stickY;
        int button;
        int16_t spirit;
        int16_t level;
        int16_t expected;
    };
    const Case kCases[] = {
        // 303 follows itself above its level; 300 does not.
        {303, false, 0, 1, 0, 0, 100, 303}, {300, false, 0, 0, 0, 0, 100, 300},
        {9, true, 0, 1, 2, 200, 0, 416},    {9, true, 0, 1, 2, 199, 0, 9},
        {9, true, 1, 0, 2, 200, 0, 415},    {9, true, 0, 0, 2, 200, 0, 414},
        {9, true, 0, 1, 1, 200, 0, 406},    {9, true, 0, 0, 0, 0, 0, 306},
        {9, true, 0, -1, 0, 0, 0, 309},
    };
    for (const Case& c : kCases) {
        SampleWorld world;
        Pair p;
        Ambrel& a = *p.a;
        if (c.air) a.y = 200.0f;
        a.SetAction(c.from);
        a.stickX = c.stickX;
        a.stickY = c.stickY;
        a.spirit = c.spirit;
        a.buttons[c.button] = 2;
        a.attackFrame->frameFlags |= CharacterEx::kFrameAcceptsActions;
        a.currentSequence->cancelLevel = c.level;
        a.DecideAction();
        EXPECT_EQ(a.actionId, c.expected) << "from " << c.from << " button " << c.button;
    }
}

TEST(AmbrelDecision, CardsAndCommandsStartOnlyWhatTheyMay) {
    SampleWorld world;
    Pair p;
    Ambrel& a = *p.a;
    const auto decide = [&a](int32_t card, int32_t stickX) {
        a.SetAction(0);
        a.hand.clear();
        a.hand.push_back(HandCard{static_cast<uint16_t>(card), 0, {}});
        a.handCount = 1;
        a.stickX = stickX;
        a.buttons[5] = 1;
        a.spirit = 1000;
        a.attackFrame->frameFlags |= CharacterEx::kFrameAcceptsActions;
        a.currentSequence->cancelLevel = 0;
        a.DecideAction();
        return a.actionId;
    };
    EXPECT_EQ(decide(100, 0), 500) << "card 100 starts the first skill";
    EXPECT_EQ(a.skillLevels[0], 1) << "and raises its level";
    EXPECT_EQ(decide(201, 1), 0) << "no spell card with the stick held aside";

    // 236 with button 2 starts the base form; within one chain the slot is
    // used once.
    a.hand.clear();
    a.handCount = 0;
    a.buttons[5] = 0;
    a.stickX = 0;
    a.skillLevels[0] = 0;
    a.SetAction(0);
    a.spirit = 1000;
    a.specialCommandBits = 0x2;
    a.attackFrame->frameFlags |= CharacterEx::kFrameAcceptsActions;
    a.DecideAction();
    EXPECT_EQ(a.actionId, 500);
    EXPECT_EQ(a.specialPermissions[0], 1);
    EXPECT_EQ(a.levelCounter, 1);
    a.spirit = 199;
    a.SetAction(0);
    a.attackFrame->frameFlags |= CharacterEx::kFrameAcceptsActions;
    a.DecideAction();
    EXPECT_EQ(a.actionId, 0) << "a command needs an orb";
}

}  // namespace
