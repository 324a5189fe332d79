// Drenna's skill cards: which skill the hand and the commands start, the
// volleys, blades, walls, teleport, dash and scatter of the skill actions,
// and the knives that count, split, ring and wait by their rules.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "tests/fighters/DrennaWorld.h"

namespace {

using drennatest::Objects;
using drennatest::Pair;

std::vector<CharacterObject*> WithP2(Drenna& d, int16_t id, float p2) {
    std::vector<CharacterObject*> out;
    for (CharacterObject* o : Objects(d, id))
        if (o->ParameterFloat(2) == p2) out.push_back(o);
    return out;
}

CharacterObject* SpawnOne(Drenna& d, int16_t id, float a, float b, float c, float dd = 0.0f) {
    const int32_t p[4] = {FloatParameter(a), FloatParameter(b), FloatParameter(c),
                          FloatParameter(dd)};
    return d.SpawnObject(id, d.x + 100.0f * d.facing, d.y + 100.0f, d.facing, 1, p, 4);
}

TEST(DrennaSkillDecision, HandCardsAndCommandsTable) {
    struct Case {
        const char* name;
        std::function<void(Drenna&)> set;
        int16_t expected;
    };
    auto card = [](Drenna& d, uint16_t id) {
        d.hand.push_back(HandCard{id, 1, {}});
        d.handCount = 1;
        d.buttons[5] = 1;
    };
    auto air = [](Drenna& d) { d.y = 200.0f; };
    const Case cases[] = {
        {"card 100 on the ground", [&](Drenna& d) { card(d, 100); }, 500},
        {"card 100 in the air", [&](Drenna& d) { card(d, 100), air(d); }, 502},
        {"card 101 has no air skill", [&](Drenna& d) { card(d, 101), air(d); }, 0},
        {"card 108 on the ground", [&](Drenna& d) { card(d, 108); }, 510},
        {"card 112 starts nothing", [&](Drenna& d) { card(d, 112); }, 0},
        {"623C", [](Drenna& d) { d.specialCommandBits = 0x400; }, 501},
        {"623C with version 3",
         [](Drenna& d) { d.specialCommandBits = 0x400, d.skillLevels[8] = 1; }, 511},
        {"623B with version 2",
         [](Drenna& d) { d.specialCommandBits = 0x200, d.skillLevels[4] = 1; }, 505},
        {"623B in the air", [&](Drenna& d) { d.specialCommandBits = 0x200, air(d); }, 502},
        {"623B in the air with version 2: nothing",
         [&](Drenna& d) { d.specialCommandBits = 0x200, d.skillLevels[4] = 1, air(d); }, 0},
        {"236C in the air with version 3",
         [&](Drenna& d) { d.specialCommandBits = 0x4, d.skillLevels[10] = 1, air(d); }, 553},
        {"214B", [](Drenna& d) { d.specialCommandBits = 0x20; }, 520},
        {"214B in the air: nothing", [&](Drenna& d) { d.specialCommandBits = 0x20, air(d); }, 0},
        {"2N2B", [](Drenna& d) { d.specialCommandBits = 0x20000000; }, 560},
        {"2N2C in the air unraised: nothing",
         [&](Drenna& d) { d.specialCommandBits = 0x40000000, air(d); }, 0},
        {"2N2C in the air with version 1",
         [&](Drenna& d) { d.specialCommandBits = 0x40000000, d.skillLevels[3] = 1, air(d); }, 563},
        {"2N2C in the air with version 2",
         [&](Drenna& d) { d.specialCommandBits = 0x40000000, d.skillLevels[7] = 1, air(d); }, 568},
        {"2N2C in the air with version 3: nothing",
         [&](Drenna& d) {
             d.specialCommandBits = 0x40000000, d.skillLevels[7] = 1, d.skillLevels[11] = 1;
             air(d);
         },
         0},
        {"no orb, no command skill", [](Drenna& d) { d.specialCommandBits = 0x2, d.spirit = 150; },
         0},
        {"the card lock stops command skills",
         [](Drenna& d) { d.specialCommandBits = 0x2, d.cardSealTimer = 5; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bexlatest::World world;
        Pair p;
        Drenna& d = *p.a;
        d.spirit = 1000;
        c.set(d);
        d.DecideAction();
        EXPECT_EQ(d.actionId, c.expected);
        if (c.expected >= 500) {
            EXPECT_EQ(d.levelCounter, 1) << "the first skill of a chain counts";
        }
    }
}

// The knife volleys of 520: a tap fires three-knife volleys up to the
// level's limit, each one slower and 3 degrees lower; held through the
// wind-up it fires only four-knife volleys.
TEST(DrennaSkills, VolleysFollowTheLevelAndTheHold) {
    struct Case {
        int8_t level;
        bool held;
        size_t volleys, perVolley;
        float firstAngle;
    };
    const Case cases[] = {{0, false, 3, 3, -50.0f},
                          {2, false, 4, 3, -50.0f},
                          {4, false, 5, 3, -50.0f},
                          {0, true, 3, 4, -45.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << int(c.level) << " held " << c.held);
        drennatest::SampleWorld world;
        Pair p;
        Drenna& d = *p.a;
        d.spirit = 1000;
        d.bonusTable[1] = c.level;
        d.SetAction(520);
        std::vector<CharacterObject*> knives;
        for (int k = 0; k < 80 && d.actionId == 520; ++k) {
            d.buttons[1] = c.held ? 5 : 0;
            d.Update();
            for (CharacterObject* o : WithP2(d, 811, 0.0f))
                if (std::find(knives.begin(), knives.end(), o) == knives.end()) knives.push_back(o);
        }
        ASSERT_EQ(knives.size(), c.volleys * c.perVolley);
        for (size_t v = 0; v < c.volleys; ++v) {
            const CharacterObject* first = knives[v * c.perVolley];
            EXPECT_FLOAT_EQ(first->ParameterFloat(1), 14.0f - v);
            EXPECT_FLOAT_EQ(first->ParameterFloat(0), c.firstAngle - 3.0f * v);
        }
        EXPECT_EQ(d.actionId, 0);
    }
}

// 510's blades: four to eight by level, numbered 1..n; each release signal
// on a frame with a launch power sends the one whose number is the count.
TEST(DrennaSkills, WaitingBladesLeaveOneByOneInReverseOrder) {
    for (int8_t level : {1, 2, 3, 4}) {
        SCOPED_TRACE(int(level));
        drennatest::SampleWorld world;
        Pair p;
        Drenna& d = *p.a;
        d.spirit = 1000;
        d.bonusTable[8] = level;
        d.SetAction(510);
        for (int k = 0; k < 40 && Objects(d, 820, 0).empty(); ++k) d.Update();
        const size_t n = level >= 4 ? 8 : level == 3 ? 6 : level == 2 ? 5 : 4;
        ASSERT_EQ(Objects(d, 820, 0).size(), n);
        ASSERT_EQ(d.queuedObjectCount, static_cast<int16_t>(n));
        d.SetAction(0);
        CharacterFrameData quiet;
        CharacterFrameData cue;
        cue.extraValues[0] = 3;
        cue.extraValues[1] = 20;
        d.attackFrame = &quiet;
        d.queuedObjectRelease = 1;
        d.objectManager->Update();
        EXPECT_TRUE(Objects(d, 820, 1).empty()) << "no launch power, no launch";
        EXPECT_EQ(d.queuedObjectRelease, 1);
        d.attackFrame = &cue;
        for (size_t left = n; left >= 1; --left) {
            d.queuedObjectRelease = 1;
            d.objectManager->Update();
            const auto launched = Objects(d, 820, 1);
            ASSERT_EQ(launched.size(), n - left + 1);
            EXPECT_EQ(d.queuedObjectCount, static_cast<int16_t>(left - 1));
            EXPECT_EQ(d.queuedObjectRelease, 0);
        }
        for (CharacterObject* o : Objects(d, 820, 1)) {
            EXPECT_FLOAT_EQ(o->ParameterFloat(0), 20.0f);
            EXPECT_FLOAT_EQ(o->ParameterFloat(1), 25.0f);
        }
    }
}

TEST(DrennaSkills, StartingAnotherSkillDropsTheWaitingBlades) {
    drennatest::SampleWorld world;
    Pair p;
    Drenna& d = *p.a;
    d.spirit = 1000;
    d.SetAction(510);
    for (int k = 0; k < 40 && Objects(d, 820, 0).empty(); ++k) d.Update();
    ASSERT_FALSE(Objects(d, 820, 0).empty());
    d.objectManager->Update();
    EXPECT_EQ(Objects(d, 820, 0)[0]->frameIndex, 0) << "510 past its first frame keeps them";
    d.SetAction(540);
    d.objectManager->Update();
    for (CharacterObject* o : Objects(d, 820, 0)) EXPECT_EQ(o->frameIndex, 1);
}

// The wall of 545 and 546 by level: column knives (and scattered ones for
// 545); level 0 pays and plays but throws none.
TEST(DrennaSkills, KnifeWallGrowsWithItsLevel) {
    struct Case {
        int16_t action;
        int8_t level;
        size_t knives;
    };
    const Case cases[] = {
        {545, 0, 0}, {545, 1, 3 + 2}, {545, 4, 6 + 5}, {546, 1, 4 + 3}, {546, 4, 7 + 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.action << " level " << int(c.level));
        bexlatest::World world;
        Pair p;
        Drenna& d = *p.a;
        d.spirit = 1000;
        d.bonusTable[6] = c.level;
        d.SetAction(c.action);
        for (int k = 0; k < 40 && d.spirit == 1000; ++k) d.Update();
        EXPECT_EQ(d.spirit, 800) << "the cost is paid at every level";
        EXPECT_EQ(Objects(d, 817).size(), c.knives);
        if (c.action == 545 && c.level == 1) {
            const auto knives = Objects(d, 817);
            for (int i = 0; i < 3; ++i)
                EXPECT_FLOAT_EQ(knives[static_cast<size_t>(i)]->y, d.y + 60.0f + 40.0f * i);
        }
    }
}

TEST(DrennaSkills, TeleportMovesThreeHundredFiftyInOneFrameThenFallsAndStands) {
    drennatest::SampleWorld world;
    Pair p;
    Drenna& d = *p.a;
    p.b->x = 1100.0f;
    d.spirit = 1000;
    d.SetAction(560);
    float before = d.x;
    int k = 0;
    for (; k < 60 && d.sequenceIndex < 2; ++k) {
        before = d.x;
        drennatest::Frame(d, *p.b);
    }
    ASSERT_EQ(d.sequenceIndex, 2);
    EXPECT_FLOAT_EQ(d.x - before, 350.0f);
    EXPECT_FLOAT_EQ(d.y, 30.0f);
    drennatest::Frame(d, *p.b);
    EXPECT_FLOAT_EQ(d.speedX, 0.0f);
    EXPECT_FLOAT_EQ(d.speedY, 0.0f);
    for (k = 0; k < 300 && d.actionId == 560; ++k) drennatest::Frame(d, *p.b);
    EXPECT_EQ(d.actionId, 0);
    EXPECT_FLOAT_EQ(d.y, 0.0f);
}

// The dash of 570 stops early only for an opponent ahead within 200.
TEST(DrennaSkills, DashStopsForAnOpponentAheadWithinTwoHundred) {
    struct Case {
        float opponentDx;
        int framesInDash;
    };
    // She covers 210 in the launch frames before the dash sequence begins.
    // An opponent close ahead ends the dash on the frame it begins.
    const Case cases[] = {{350.0f, 0}, {-150.0f, 15}, {900.0f, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opponentDx);
        drennatest::SampleWorld world;
        Pair p;
        Drenna& d = *p.a;
        d.x = 300.0f;
        p.b->x = d.x + c.opponentDx;
        d.spirit = 1000;
        d.SetAction(570);
        int inDash = 0;
        for (int k = 0; k < 200 && d.actionId == 570 && d.sequenceIndex <= 1; ++k) {
            d.Update();
            d.ApplyMovement();
            if (d.sequenceIndex == 1) ++inDash;
        }
        EXPECT_EQ(inDash, c.framesInDash);
        EXPECT_EQ(Objects(d, 823).size(), 1u) << "the grey image dashes along";
    }
}

// The dash's recovery (frame 7 of the stop sequence) cut short by the level
// on a pattern whose long frame 7 is the stop sequence's last: the action
// ends in the stand, the stop sequence played once, the cut as long as the
// level says.
TEST(DrennaSkills, TheCutRecoveryEndsTheDash) {
    using S = tools::FighterShape;
    drennatest::ReshapedWorld world(
        {{570, 3, 0, S::kGround, 8, 40}, {571, 5, 0, S::kGround, 8, 40}});
    const struct {
        int16_t id;
        int8_t level;
        int recovery;  // updates in frame 7 of the stop sequence
    } kRows[] = {{570, 0, 40}, {570, 2, 25}, {570, 4, 20}, {571, 2, 9}, {571, 4, 6}};
    for (const auto& r : kRows) {
        Pair p;
        Drenna& d = *p.a;
        p.b->x = 2000.0f;  // nobody ahead: the dash runs its time
        d.spirit = 1000;
        d.skillLevels[11] = d.bonusTable[11] = r.level;
        d.SetAction(r.id);
        const int16_t stop = r.id == 571 ? 4 : 2;
        int recovery = 0, stops = 0, k = 0;
        for (; k < 3000 && d.actionId == r.id; ++k) {
            drennatest::Frame(d, *p.b);
            if (d.actionId != r.id || d.sequenceIndex != stop) continue;
            recovery += d.frameIndex == 7;
            stops += d.EnteredFrame(0);
        }
        EXPECT_EQ(d.actionId, 0) << r.id << " at level " << int(r.level);
        EXPECT_EQ(stops, 1) << r.id << " at level " << int(r.level);
        EXPECT_EQ(recovery, r.recovery) << r.id << " at level " << int(r.level);
    }
}

TEST(DrennaSkills, ScatterThrowsPairsUntilItsSeventhFrame) {
    drennatest::SampleWorld world;
    Pair p;
    Drenna& d = *p.a;
    d.spirit = 1000;
    d.SetAction(599);
    for (int k = 0; k < 40 && d.actionId == 599; ++k) d.Update();
    // Two-tick frames: the count starts on frame 5; frames 5 and 6 give a
    // pair each tick, 20 apart, and frame 7 stops them after the fourth.
    const auto markers = Objects(d, 807);
    ASSERT_EQ(markers.size(), 4u);
    EXPECT_EQ(WithP2(d, 801, 1.0f).size(), 4u);
    for (size_t i = 0; i < markers.size(); ++i)
        EXPECT_FLOAT_EQ(markers[i]->x, d.x + 40.0f + 20.0f * i);
    EXPECT_EQ(d.spirit, 800) << "one orb, with the first pair only";
    // The marks have no rules of their own: they stand on their first frame
    // until the round's reset clears them.
    for (int k = 0; k < 300; ++k) d.objectManager->Update();
    ASSERT_EQ(Objects(d, 807).size(), 4u);
    for (size_t i = 0; i < markers.size(); ++i) {
        EXPECT_FLOAT_EQ(markers[i]->x, d.x + 40.0f + 20.0f * i);
        EXPECT_EQ(markers[i]->frameIndex, 0);
        EXPECT_EQ(markers[i]->actionTicks, 0) << "they do not animate";
    }
    d.ResetForRound();
    EXPECT_TRUE(Objects(d, 807).empty());
}

TEST(DrennaSkillKnives, SplittingKnifeFansOutByLevel) {
    for (const auto& [level, fan] : {std::pair{0, 10u}, std::pair{2, 14u}, std::pair{4, 18u}}) {
        SCOPED_TRACE(level);
        drennatest::SampleWorld world;
        Pair p;
        Drenna& d = *p.a;
        d.bonusTable[9] = static_cast<int8_t>(level);
        SpawnOne(d, 821, 0.0f, 15.0f, 0.0f);
        for (int k = 0; k < 61; ++k) d.objectManager->Update();
        EXPECT_EQ(WithP2(d, 821, 1.0f).size(), fan);
        EXPECT_TRUE(WithP2(d, 821, 0.0f).empty()) << "the rising knife ends as it splits";
    }
}

TEST(DrennaSkillKnives, RingLeaderMakesTwoRingsTurningApart) {
    for (const auto& [level, perRing] : {std::pair{0, 8u}, std::pair{4, 12u}}) {
        SCOPED_TRACE(level);
        drennatest::SampleWorld world;
        Pair p;
        Drenna& d = *p.a;
        d.bonusTable[4] = static_cast<int8_t>(level);
        const int32_t params[3] = {FloatParameter(0.0f), FloatParameter(14.0f),
                                   FloatParameter(0.0f)};
        d.SpawnObject(815, d.x, d.y + 118.0f, 1, 1, params, 3);
        size_t right = 0, left = 0;
        for (CharacterObject* o : Objects(d, 815, 0)) (o->facing == 1 ? right : left) += 1;
        EXPECT_EQ(right, perRing);
        EXPECT_EQ(left, perRing);
    }
}

// A knife thrown into her stopped time hangs on its waiting frame until the
// stop ends, then flies on with a trail follower.
TEST(DrennaSkillKnives, FrozenKnifeHangsWhileHerTimeStopRuns) {
    drennatest::SampleWorld world;
    Pair p;
    Drenna& d = *p.a;
    CharacterObject* knife = SpawnOne(d, 818, 0.0f, 20.0f, 0.0f);
    d.timeStop = 100;
    for (int k = 0; k < 30 && knife->frameIndex != 1; ++k) d.objectManager->Update();
    ASSERT_EQ(knife->frameIndex, 1);
    const float x = knife->x;
    d.objectManager->Update();
    EXPECT_FLOAT_EQ(knife->x, x) << "it hangs";
    EXPECT_EQ(knife->frameIndex, 1);
    d.timeStop = 0;
    d.objectManager->Update();
    EXPECT_EQ(knife->frameIndex, 2);
    EXPECT_EQ(WithP2(d, 818, 1.0f).size(), 1u);
    d.objectManager->Update();
    EXPECT_GT(knife->x, x + 15.0f) << "and flies on";
}

}  // namespace
