// Jandra's skill-card specials and spell cards (the charge and the field on
// the sample pattern, the decision on the synthetic one): the volley's shot count by level and
// charge, the spell declaration made once with its time stop, the field's effect timer, and the
// decision's card and command rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/CharacterObject.h"
#include "fighters/jandra/Jandra.h"
#include "tests/fighters/JandraWorld.h"

namespace {

using jandratest::Count;
using jandratest::Step;

struct SpiritDuel : jandratest::Pair {
    SpiritDuel() { a->spirit = b->spirit = 1000; }
};

TEST(JandraVolleySpecial, ShotsFollowTheLevelAndTheChargeAndStayInTheAimBounds) {
    jandratest::SampleWorld world;
    // (level of card 100, frames the button is held) -> pairs of shots
    const struct {
        int8_t level;
        int held;
        size_t pairs;
    } kRows[] = {{0, 0, 3}, {1, 0, 4}, {2, 0, 4}, {3, 0, 5}, {4, 0, 5}, {0, 45, 5}, {0, 400, 10}};
    for (const auto& r : kRows) {
        SpiritDuel d;
        Jandra& j = *d.a;
        d.b->y = 600.0f;  // far above: the aim clamps at -10
        j.bonusTable[0] = r.level;
        j.buttons[1] = 1;
        j.SetAction(500);
        size_t pairs = 0;
        for (int t = 0; t < 600 && j.actionId == 500; ++t) {
            j.buttons[1] = t < r.held ? t + 2 : 0;
            const size_t before = Count(j, 810, 5);
            Step(j);
            if (Count(j, 810, 5) > before) ++pairs;
        }
        EXPECT_EQ(pairs, r.pairs) << int(r.level) << " held " << r.held;
        for (CharacterObject* o : j.objectManager->GetObjectList())
            if (o->actionId == 810 && o->sequenceIndex == 5) {
                EXPECT_GE(o->ParameterFloat(0), -10.0f);
            }
    }
}

// The ball rush at every level of card 101 from a stand: back in the stand,
// its pushed ball and ring burst spawned once, sequence 0 played up to its
// last frame (the frame after 6 that the rule steps into early, where the
// pattern has it).
void BallRushesEndWithOneBall(const char* pattern, int16_t lastFrame) {
    for (int16_t id : {520, 521}) {
        for (int8_t level = 0; level <= 4; ++level) {
            SpiritDuel d;
            Jandra& j = *d.a;
            j.skillLevels[1] = j.bonusTable[1] = level;
            j.SetAction(id);
            std::set<CharacterObject*> seen[2];
            int spawned[2] = {};  // balls (sequence 5 or 6), bursts (sequence 4)
            int16_t reached = 0;
            int t = 0;
            for (; t < 1800 && j.actionId == id; ++t) {
                Step(j);
                if (j.actionId == id && j.sequenceIndex == 0)
                    reached = std::max(reached, j.frameIndex);
                std::set<CharacterObject*> now[2];
                for (CharacterObject* o : j.objectManager->GetObjectList()) {
                    if (o->actionId != 815) continue;
                    const int16_t s = o->sequenceIndex;
                    if (s == 5 || s == 6 || s == 4) now[s == 4].insert(o);
                }
                for (int k = 0; k < 2; ++k) {
                    for (CharacterObject* o : now[k]) spawned[k] += seen[k].count(o) == 0;
                    seen[k] = now[k];
                }
            }
            const std::string what = std::string(pattern) + " " + std::to_string(id) +
                                     " at level " + std::to_string(level);
            EXPECT_EQ(0, j.actionId) << what << " after " << t;
            EXPECT_EQ(1, spawned[0]) << what;
            EXPECT_EQ(1, spawned[1]) << what;
            EXPECT_EQ(lastFrame, reached) << what;
        }
    }
}

TEST(JandraBallRush, EndsInTheStandWithOneBallAtEveryLevel) {
    {
        jandratest::SampleWorld world;
        BallRushesEndWithOneBall("sample", 7);
    }
    {
        // Frame 6, which the rule cuts short, the last of sequence 0.
        using S = tools::FighterShape;
        jandratest::ReshapedWorld world(
            {{520, 4, tools::Seq(1), S::kGround, 7, 3}, {521, 4, tools::Seq(1), S::kGround, 7, 3}});
        BallRushesEndWithOneBall("seven frames", 6);
    }
}

TEST(JandraSpellCard, DeclaresOnceStopsTheOpponentAndRunsTheField) {
    jandratest::SampleWorld world;
    SpiritDuel d;
    Jandra& j = *d.a;
    HandCard card;
    card.id = 210;
    j.hand.push_back(card);
    j.handCount = 1;
    j.SetAction(610);
    int declarations = 0;
    bool fieldSeen = false;
    for (int t = 0; t < 200 && j.actionId == 610; ++t) {
        j.pendingTimeStop = 0;
        j.Update();
        if (j.pendingTimeStop == 40) ++declarations;
        j.pendingTimeStop = 0;
        j.ApplyMovement();
        j.SettleStatus();
        j.CountDownTimers();
        j.objectManager->Update();
        if (Count(j, 860, 0) == 1 && j.spellEffectTimer == 90) fieldSeen = true;
    }
    EXPECT_EQ(declarations, 1);
    EXPECT_TRUE(fieldSeen);
    EXPECT_TRUE(j.hand.empty()) << "the front card is used by the declaration";
    // After the action the timer runs down and the aura fades with it.
    const int timer = j.spellEffectTimer;
    ASSERT_GT(timer, 0);
    for (int t = 0; t < timer + 40; ++t) Step(j);
    EXPECT_EQ(j.spellEffectTimer, 0);
    EXPECT_EQ(Count(j, 860, 0), 0u) << "the aura fades once the timer is out";
    // A new round never carries the timer over.
    j.spellEffectTimer = 50;
    j.ResetForRound();
    EXPECT_EQ(j.spellEffectTimer, 0);
}

TEST(JandraCardDecision, SkillCardsCommandsAndTheSpellStickRule) {
    bexlatest::World world;
    auto decide = [](Jandra& j) {
        j.DecideAction();
        return j.actionId;
    };
    {
        // Card 108 in front on the ground starts 510; in the air 512.
        SpiritDuel d;
        HandCard card;
        card.id = 108;
        d.a->hand.push_back(card);
        d.a->handCount = 1;
        d.a->buttons[5] = 1;
        EXPECT_EQ(decide(*d.a), 510);
    }
    {
        // A spell card with the stick held sideways is not used; the normal
        // attack of the same frame still starts.
        SpiritDuel d;
        HandCard card;
        card.id = 200;
        d.a->hand.push_back(card);
        d.a->handCount = 1;
        d.a->buttons[5] = 1;
        d.a->stickX = 1;
        d.a->releasedButtons[1] = 1;
        EXPECT_EQ(decide(*d.a), 401);
        EXPECT_EQ(d.a->hand.size(), 1u);
    }
    {
        // "236" + button 2: 510 with card 108 learned; without any, 500.
        SpiritDuel d;
        d.a->specialCommandBits = 0x2;
        EXPECT_EQ(decide(*d.a), 500);
        SpiritDuel e;
        e.a->bonusTable[8] = 1;
        e.a->specialCommandBits = 0x2;
        EXPECT_EQ(decide(*e.a), 510);
        // With the card lock running no command special starts.
        SpiritDuel f;
        f.a->cardSealTimer = 5;
        f.a->specialCommandBits = 0x2;
        EXPECT_EQ(decide(*f.a), 0);
    }
}

}  // namespace
