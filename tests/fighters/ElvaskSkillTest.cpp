// Elvask's skills on its sample pattern: the pillar chain's length by the
// first scale, the darts and orbs by the card level, the skill-3 cooldown
// the charge gauge holds, the decision refusing a skill while its cooldown
// runs, and every skill object ending on its own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/CharacterObject.h"
#include "engine/MathUtil.h"
#include "fighters/elvask/Elvask.h"
#include "tests/fighters/ElvaskWorld.h"

namespace {

class ElvaskSkill : public elvasktest::SampleWorld {};

TEST_F(ElvaskSkill, PillarChainLengthFollowsTheFirstScale) {
    // First scale -> pillars in one chain (the scale steps down by 0.2,
    // rounded up, while it is at least 0.75 and the next stands on stage).
    const struct {
        float scale;
        int pillars;
    } kRows[] = {{1.1f, 3}, {1.3f, 4}, {1.5f, 5}, {1.75f, 7}, {2.0f, 8}, {2.2f, 9}};
    for (const auto& row : kRows) {
        a->objectManager->Clear();
        const int32_t values[3] = {FloatParameter(0.0f), FloatParameter(row.scale),
                                   FloatParameter(0.0f)};
        a->SpawnObject(811, 100.0f, 0.0f, 1, 1, values, 3);
        std::vector<float> xs;
        for (int i = 0; i < 400 && !Objects(811, 0).empty(); ++i) {
            for (CharacterObject* o : Objects(811, 0)) {
                bool seen = false;
                for (float x : xs) seen = seen || x == o->x;
                if (!seen) xs.push_back(o->x);
            }
            a->objectManager->Update();
        }
        EXPECT_EQ(static_cast<int>(xs.size()), row.pillars) << "scale " << row.scale;
        for (size_t i = 1; i < xs.size(); ++i) EXPECT_FLOAT_EQ(xs[i] - xs[i - 1], 80.0f);
    }
}

TEST_F(ElvaskSkill, DartsAndOrbsGrowWithTheCardLevel) {
    for (int level : {0, 3}) {
        a->objectManager->Clear();
        a->skillLevels[5] = static_cast<int8_t>(level);  // card 105
        a->SetAction(525);
        EXPECT_EQ(Spawned(816, 0, 20), level >= 3 ? 6 : 4) << "level " << level;
    }
    for (int level : {1, 4}) {
        a->objectManager->Clear();
        a->skillLevels[8] = static_cast<int8_t>(level);  // card 108
        a->buttons[1] = 5;
        a->SetAction(510);
        EXPECT_EQ(Spawned(812, 0, 90), 6 + level) << "level " << level;
    }
}

TEST_F(ElvaskSkill, ChargeGaugeHoldsTheSkill3CooldownAndTheDecisionRefusesSkill3) {
    for (int level : {0, 4}) {
        a->objectManager->Clear();
        a->skill3Cooldown = 0;
        a->skillLevels[2] = static_cast<int8_t>(level);  // card 102
        a->SetAction(540);
        Step(6);
        ASSERT_EQ(Objects(820).size(), 1u);
        EXPECT_EQ(a->skill3Cooldown, (10 - level) * 30 + 30) << "held, level " << level;
        EXPECT_EQ(a->skill3CooldownBase, (10 - level) * 30);
        a->SetAction(0);
        Step(2);  // the gauge turns to its fading sequence, then writes
        EXPECT_EQ(a->skill3Cooldown, (10 - level) * 30) << "fading, level " << level;
    }
    // The decision: "623X" with button 2 is refused while the cooldown runs
    // and taken once it has run out; the orb is paid at the event frame.
    for (int32_t cooldown : {25, 0}) {
        a->objectManager->Clear();
        a->SetAction(0);
        a->skill3Cooldown = cooldown;
        a->spirit = 1000;
        a->specialCommandBits = 0x200;
        a->DecideAction();
        EXPECT_EQ(a->actionId, cooldown > 0 ? 0 : 540) << "cooldown " << cooldown;
        EXPECT_EQ(a->spirit, 1000) << "no spirit before the event frame";
    }
}

// Actions whose rules go on past a held sequence (a release, a landing, a
// scripted entry's fall) into one the sample pattern must have, and the
// scripted moves that end by their animations: each comes back to a neutral
// action.
TEST_F(ElvaskSkill, ActionsGoingOnPastTheirHeldSequencesEnd) {
    const struct {
        int16_t action;
        float height;
    } kRows[] = {{416, 0.0f}, {416, 200.0f}, {710, 0.0f}, {720, 0.0f}, {797, 0.0f},
                 {798, 0.0f}, {707, 0.0f},   {780, 0.0f}, {788, 0.0f}, {791, 0.0f}};
    for (const auto& r : kRows) {
        a->objectManager->Clear();
        a->ResetForRound();
        a->x = 400.0f;
        a->y = r.height;
        a->spirit = 1000;
        a->SetAction(r.action);
        int updates = 0;
        for (; updates < 1800 && a->actionId == r.action; ++updates) Step();
        EXPECT_TRUE(a->actionId <= 10 || a->actionId == 700)
            << r.action << " from " << r.height << " left for " << a->actionId;
        EXPECT_LT(updates, 1800) << r.action << " from " << r.height;
    }
}

// The small ball of 500 (sequence 3) dissolves and ends; it never plays on
// into the large ball's sequence 0.
TEST_F(ElvaskSkill, TheSmallBallDissolvesAndEnds) {
    CharacterObject* ball = a->SpawnObjectWith(810, 500.0f, 100.0f, 1, 1, {0.0f, 12.5f, 3.0f}, 3);
    ASSERT_NE(ball, nullptr);
    ASSERT_EQ(ball->sequenceIndex, 3);
    int t = 0;
    for (; t < 600 && !Objects(810, 3).empty(); ++t) Step();
    ASSERT_LT(t, 600) << "the small ball never moved on";
    EXPECT_TRUE(Objects(810, 0).empty()) << "the small ball became a large one";
    for (t = 0; t < 600 && !Objects(810, 4).empty(); ++t) Step();
    EXPECT_TRUE(Objects(810, 0).empty() && Objects(810, 4).empty());
}

TEST_F(ElvaskSkill, EverySkillEndsInARestingActionAndItsObjectsEnd) {
    const int16_t kSkills[] = {500, 501, 505, 506, 510, 511, 520, 521, 525, 526, 530,
                               540, 541, 545, 546, 550, 560, 561, 565, 566, 570, 571};
    const int16_t kAir[] = {512, 513, 542, 543, 547, 548, 552, 562, 563};
    auto run = [this](int16_t id, bool air) {
        a->objectManager->Clear();
        a->ResetForRound();
        a->x = 400.0f;
        a->spirit = 1000;
        a->y = air ? 200.0f : 0.0f;
        a->SetAction(id);
        int updates = 0;
        while (a->actionId >= 300 && updates < 2000) {
            Step();
            ++updates;
        }
        EXPECT_LT(a->actionId, 300) << "action " << id;
        EXPECT_LT(a->spirit, 1000) << "action " << id << " paid its orb";
        // Only the six HUD gauges remain once the objects have run out.
        Step(1500);
        for (CharacterObject* o : a->objectManager->GetObjectList())
            EXPECT_EQ(o->actionId, 996) << "action " << id;
        EXPECT_EQ(a->objectManager->GetObjectList().size(), 6u) << "action " << id;
    };
    for (int16_t id : kSkills) run(id, false);
    for (int16_t id : kAir) run(id, true);
}

// The slash wave's and the spread ball's shed pieces and afterimages fade
// out where they are: none runs on into the fast second stage or the spread
// shot (sequence 4), which sheds afterimages of its own.
TEST_F(ElvaskSkill, ShedPiecesAndAfterimagesNeverBecomeAShot) {
    for (int16_t id : {805, 806}) {
        for (float sequence : {2.0f, 3.0f}) {
            a->objectManager->Clear();
            ASSERT_NE(
                a->SpawnObjectWith(id, 600.0f, 100.0f, 1, 1, {0.0f, 30.0f, sequence, 1.0f}, 4),
                nullptr);
            bool ranOn = false;
            int t = 0;
            for (; t < 600 && !Objects(id).empty(); ++t) {
                a->objectManager->Update();
                ranOn = ranOn || !Objects(id, 4).empty();
            }
            EXPECT_FALSE(ranOn) << id << " from sequence " << sequence;
            EXPECT_LT(t, 600) << id << " from sequence " << sequence;
        }
    }
}

// After each slash, on the ground and in the air, no wave is left 300
// updates after Elvask is back at rest.
TEST_F(ElvaskSkill, SlashWavesEndAfterTheSlash) {
    const struct {
        int16_t action;
        float height;
    } kRows[] = {{410, 0.0f}, {411, 0.0f}, {414, 200.0f}, {415, 200.0f}};
    for (const auto& r : kRows) {
        a->objectManager->Clear();
        a->ResetForRound();
        a->x = 400.0f;
        a->y = r.height;
        a->gravity = r.height > 0.0f ? 0.5f : 0.0f;
        a->spirit = 1000;
        a->SetAction(r.action);
        bool secondStage = false;
        int updates = 0;
        for (; updates < 600 && !(a->actionId <= 10 && updates > 0); ++updates) {
            Step();
            secondStage = secondStage || !Objects(805, 4).empty();
        }
        ASSERT_LE(a->actionId, 10) << r.action;
        for (int t = 0; t < 300; ++t) {
            Step();
            secondStage = secondStage || !Objects(805, 4).empty();
        }
        EXPECT_TRUE(secondStage) << r.action << " made its second stage";
        EXPECT_TRUE(Objects(805).empty()) << r.action << " left " << Objects(805).size();
    }
}

// At card 111's level 4 the spinning column lurks its 480 updates with the
// opponent far, erupts with its orbiting debris and ends below the ground,
// some 600 updates after Elvask is back at rest.
TEST_F(ElvaskSkill, TheLevel4ColumnEruptsAfterItsLurkAndEnds) {
    a->skillLevels[11] = 4;  // card 111
    a->spirit = 1000;
    a->x = 300.0f;
    b->x = 1100.0f;
    a->SetAction(570);
    int updates = 0;
    for (; updates < 600 && a->actionId >= 300; ++updates) Step();
    ASSERT_LT(a->actionId, 300);
    bool erupted = false;
    int t = 0;
    for (; t < 1200 && !Objects(827).empty(); ++t) {
        Step();
        erupted = erupted || !Objects(827, 10).empty();
    }
    EXPECT_TRUE(erupted);
    EXPECT_TRUE(Objects(827).empty()) << Objects(827).size() << " left";
    EXPECT_GT(t, 480) << "it lurked";
}

}  // namespace
