// Elvask's spell cards. On the synthetic test pattern (BexlaWorld.h): the
// firework volley throws four shells; the landing balls send shock waves
// both ways within the stage; the pillar walker's waves. On Elvask's sample
// pattern (ElvaskWorld.h): every spell action declares once, comes to rest
// and leaves no object behind; the pentagram's beams join its spheres; the
// spray's cadence; the streaks, their lasers and the stun factor of 610;
// the blast leap's descent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "battle/CharacterObject.h"
#include "battle/SpellDeclaration.h"
#include "fighters/elvask/Elvask.h"
#include "fighters/elvask/ElvaskData.h"
#include "tests/fighters/BexlaWorld.h"
#include "tests/fighters/ElvaskWorld.h"

namespace {

struct Spell : ::testing::Test {
    bexlatest::World world;
    std::unique_ptr<Elvask> a, b;
    Spell() {
        PlayerSetup setup;
        setup.controlKind = kControlComputer;
        setup.side = 0;
        a.reset(static_cast<Elvask*>(CreateElvask(setup)));
        setup.side = 1;
        b.reset(static_cast<Elvask*>(CreateElvask(setup)));
        a->ResetForRound();
        b->ResetForRound();
        a->SetOpponent(b.get());
        b->SetOpponent(a.get());
        a->x = 400.0f;
        b->x = 1000.0f;
        for (int i = 0; i < 5; ++i) a->hand.push_back(HandCard{203, 1, {}});
        a->handCount = 5;
    }
    void Step() { elvasktest::Step(*a); }
    std::vector<CharacterObject*> Objects(int16_t id, int16_t sequence = -1) {
        return elvasktest::Objects(*a, id, sequence);
    }
};

TEST_F(Spell, SpellCardsWithoutAnActionAreRefused) {
    // 609 and 614..619 have no action; 651 is the only air spell action.
    for (int32_t action = 600; action <= 689; ++action)
        EXPECT_EQ(elvask::Startable(action), (action <= 613 && action != 609) || action == 651)
            << action;
    EXPECT_TRUE(elvask::Startable(510));
    EXPECT_TRUE(elvask::Startable(710));
}

TEST_F(Spell, FireworkVolleyDeclaresOnceAndThrowsFourShells) {
    a->SetAction(603);
    int shells = 0, declarations = 0;
    std::set<CharacterObject*> seen;
    for (int i = 0; i < 400 && a->actionId == 603; ++i) {
        const size_t hand = a->hand.size();
        Step();
        declarations += a->hand.size() < hand ? 1 : 0;
        for (CharacterObject* o : Objects(853, 0))
            if (seen.insert(o).second) ++shells;
    }
    EXPECT_EQ(a->actionId, kActionStand);
    EXPECT_EQ(declarations, 1) << "frame 3 of every sequence, but only once";
    // Frames 5 and 9 of each of the synthetic pattern's 10-frame sequences
    // (its sequences have no frames 13 and 17).
    EXPECT_EQ(shells, 2 * bexlatest::kSequences);
    // The shells keep flying after Elvask restarts an action (the skill
    // firework's shell would end).
    a->SetAction(603);
    Step();
    EXPECT_FALSE(Objects(853).empty());
}

TEST_F(Spell, LandingBallSendsShockWavesBothWaysWithinTheStage) {
    struct Case {
        float x;
        size_t waves;
    };
    // Six steps of 20 to each side (a pair each, one wave at the landing
    // point itself twice); at x -30 the left points past -100 are skipped:
    // -30 twice, 30 and -90, then 90, 150, 210, 270 alone.
    // The ball falls and the landed ball waits in holding sequences, as
    // Elvask's data has them.
    CharacterPatternData* s = g_commonPatterns.map.at(863);
    for (int i = 0; i < 3; ++i, s = s->next) s->loop = 1;
    for (const Case& c : {Case{400.0f, 12}, Case{-30.0f, 8}}) {
        a->objectManager->Clear();
        const int32_t values[4] = {FloatParameter(0.0f), FloatParameter(0.0f), FloatParameter(0.0f),
                                   FloatParameter(0.0f)};
        a->SpawnObject(863, c.x, 100.0f, 1, 1, values, 4);
        std::set<CharacterObject*> waves;
        for (int i = 0; i < 200; ++i) {
            a->objectManager->Update();
            for (CharacterObject* o : Objects(863, 3)) waves.insert(o);
        }
        EXPECT_EQ(waves.size(), c.waves) << c.x;
        EXPECT_TRUE(Objects(863, 2).empty()) << "the landed ball ends after 59 frames";
    }
}

TEST_F(Spell, LeapingStarHopsBackAndComesToRest) {
    a->SetAction(613);
    bool thrown = false;
    for (int i = 0; i < 400 && (a->actionId == 613 || a->actionId == 9); ++i) {
        Step();
        thrown = thrown || !Objects(863).empty();
    }
    EXPECT_TRUE(thrown);
    EXPECT_EQ(a->pendingTimeStop + a->timeStop > 0 || a->hand.size() < 5, true);
    EXPECT_NE(a->actionId, 613);
}

}  // namespace

namespace {

TEST_F(Spell, PillarWalkerRaisesNinePillarsPerWaveAndWalksOn) {
    // The debris falls and the walker walks in holding sequences, as
    // Elvask's data has them; the pillars stand for the count.
    CharacterPatternData* s = g_commonPatterns.map.at(854);
    s->loop = 1;
    s->next->loop = 1;
    s->next->next->loop = 1;
    const int32_t values[3] = {FloatParameter(0.0f), FloatParameter(0.0f), FloatParameter(2.0f)};
    a->SpawnObject(854, 400.0f, 0.0f, 1, 1, values, 3);
    CharacterObject* walker = Objects(854, 2).front();
    std::set<CharacterObject*> pillars;
    std::multiset<float> sizes;
    for (int i = 0; i < 20; ++i) {
        a->objectManager->Update();
        for (CharacterObject* o : Objects(854, 0))
            if (pillars.insert(o).second) sizes.insert(o->scaleX);
    }
    EXPECT_EQ(pillars.size(), 9u);
    EXPECT_EQ(sizes,
              (std::multiset<float>{1.25f, 1.0f, 1.0f, 0.75f, 0.75f, 0.5f, 0.5f, 0.25f, 0.25f}));
    EXPECT_FLOAT_EQ(walker->x, 520.0f);
    // Ten waves in all, then the walker is gone.
    int updates = 20;
    for (; updates < 400 && !Objects(854, 2).empty(); ++updates) a->objectManager->Update();
    EXPECT_TRUE(Objects(854, 2).empty());
    EXPECT_LE(updates, 10 * 20 + 1);
}

}  // namespace

namespace {

class SpellRun : public elvasktest::SampleWorld {
protected:
    // A fresh round with five copies of the action's card in the hand.
    void Begin(int16_t action, float height = 0.0f) {
        a->objectManager->Clear();
        a->ResetForRound();
        a->x = 400.0f;
        a->y = height;
        a->hand.clear();
        const uint16_t card = static_cast<uint16_t>(action == 651 ? 201 : 200 + (action - 600));
        for (int i = 0; i < 5; ++i) a->hand.push_back(HandCard{card, 1, {}});
        a->handCount = 5;
        a->SetAction(action);
    }
    // Objects id (in sequence) that were not there after the last call (a
    // pool slot is reused only after its object has gone).
    std::vector<CharacterObject*> Appeared(int16_t id, int16_t sequence = -1) {
        std::vector<CharacterObject*> now = Objects(id, sequence), out;
        for (CharacterObject* o : now)
            if (std::find(last_.begin(), last_.end(), o) == last_.end()) out.push_back(o);
        last_ = now;
        return out;
    }

private:
    std::vector<CharacterObject*> last_;
};

TEST_F(SpellRun, EverySpellDeclaresOnceComesToRestAndItsObjectsEnd) {
    struct Row {
        int16_t action;
        float height;
        std::vector<int16_t> objects;  // each must appear
    };
    const Row kRows[] = {
        {600, 0, {850}}, {601, 0, {851}}, {651, 200, {851}}, {602, 0, {852}}, {603, 0, {853}},
        {604, 0, {854}}, {605, 0, {855}}, {606, 0, {856}},   {607, 0, {857}}, {608, 0, {859}},
        {610, 0, {860}}, {611, 0, {860}}, {612, 0, {863}},   {613, 0, {863}},
    };
    for (const Row& row : kRows) {
        Begin(row.action, row.height);
        std::set<int16_t> seen;
        int declarations = 0, updates = 0;
        while (a->actionId >= 300 && updates < 3000) {
            const size_t hand = a->hand.size();
            Step();
            ++updates;
            declarations += a->hand.size() < hand ? 1 : 0;
            for (CharacterObject* o : a->objectManager->GetObjectList()) {
                seen.insert(o->actionId);
                EXPECT_FALSE(std::isnan(o->x) || std::isnan(o->y)) << row.action;
            }
        }
        EXPECT_LT(a->actionId, 300) << "action " << row.action << " comes to rest";
        EXPECT_EQ(declarations, 1) << "action " << row.action;
        for (int16_t id : row.objects) EXPECT_TRUE(seen.count(id)) << row.action << " makes " << id;
        // Once their rules have run out only the six HUD gauges remain.
        for (int i = 0; i < 2000 && a->objectManager->GetObjectList().size() > 6; ++i) Step();
        EXPECT_EQ(a->objectManager->GetObjectList().size(), 6u) << "action " << row.action;
    }
}

TEST_F(SpellRun, PentagramBurstsTurnByTheRadiusAndItsBeamsJoinTheSpheres) {
    Begin(602);
    std::vector<float> bursts;
    for (int i = 0; i < 200 && Objects(852, 0).empty(); ++i) {
        Step();
        for (CharacterObject* o : Appeared(852, 4))
            bursts.push_back(std::fmod(o->ParameterFloat(0), 360.0f));
    }
    EXPECT_EQ(bursts, (std::vector<float>{270.0f, 126.0f, 342.0f, 198.0f, 54.0f}));
    // Past the declaration's time stop the beams reach their hitting phase;
    // follow each beam from its sphere along its angle for one side of the
    // pentagram.
    Step(40);
    const std::vector<CharacterObject*> spheres = Objects(852, 0);
    ASSERT_EQ(spheres.size(), 5u);
    int joined = 0;
    for (CharacterObject* beam : Objects(852, 2)) {
        ASSERT_TRUE(beam->extraAttackBox);
        const float length = static_cast<float>(beam->extraAttackBox->right);
        const float r = a->floatWork1;
        EXPECT_NEAR(length, 2.0f * r * std::sin(72.0f * 3.14159265f / 180.0f), 8.0f);
        const float angle = beam->ParameterFloat(0);
        const float ex = beam->x + beam->facing * CosDeg(-angle) * length;
        const float ey = beam->y + SinDeg(-angle) * length;
        for (CharacterObject* s : spheres)
            if (std::fabs(s->x - ex) < 12.0f && std::fabs(s->y - ey) < 12.0f) ++joined;
    }
    EXPECT_EQ(joined, 5) << "each beam ends at the sphere two places round";
}

TEST_F(SpellRun, SprayComesEveryFourthFrameFromTheFrameAfterTheStreamStarts) {
    Begin(608);
    int set = -1;
    std::vector<int> sprays;
    for (int i = 0; i < 400 && a->actionId == 608; ++i) {
        Step();
        if (set < 0 && a->actionWork1 == 1) set = i;
        if (!Appeared(859).empty()) sprays.push_back(i);
    }
    ASSERT_GE(set, 0);
    ASSERT_GE(sprays.size(), 3u);
    EXPECT_EQ(sprays.front(), set + 1);
    for (size_t k = 1; k < sprays.size(); ++k) EXPECT_EQ(sprays[k] - sprays[k - 1], 4);
}

TEST_F(SpellRun, StreaksWaitAtTheEdgesThenTurnIntoLasersAndHitsDoNotFlinchAtFirst) {
    Begin(610);
    a->damageTally = 0;
    std::set<CharacterObject*> streaks;
    std::vector<float> heights, columns;
    int lasers = 0;
    for (int i = 0; i < 600 && a->actionId == 610; ++i) {
        a->damageTally = i < 100 ? 2500 : 2501;
        a->armourFactor = 1.0f;  // the status update's per-frame reset
        a->Update();
        if (a->actionId == 610) {
            EXPECT_EQ(a->armourFactor, i < 100 ? 0.0f : 1.0f) << "update " << i;
        }
        a->ApplyMovement();
        a->SettleStatus();
        a->CountDownTimers();
        a->objectManager->Update();
        // A level streak keeps its height, a falling one its column.
        for (CharacterObject* o : Objects(860, 0)) {
            if (!streaks.insert(o).second) continue;
            if (o->ParameterFloat(0) == 0.0f)
                heights.push_back(o->y);
            else
                columns.push_back(o->x);
        }
        lasers = std::max(lasers, static_cast<int>(Objects(860, 3).size()));
    }
    EXPECT_EQ(heights, (std::vector<float>{800.0f, 625.0f, 450.0f, 275.0f, 100.0f}));
    EXPECT_EQ(columns, (std::vector<float>{160.0f, 480.0f, 800.0f, 1120.0f}));
    EXPECT_EQ(lasers, 9) << "each waiting streak's trail becomes a laser";
}

TEST_F(SpellRun, BlastLeapComesDownBesideTheOpponentAndFansOutSevenBlasts) {
    Begin(605);
    bool fromAbove = false;
    for (int i = 0; i < 300 && a->actionId == 605 && a->sequenceIndex < 3; ++i) {
        Step();
        if (a->sequenceIndex == 2 && !fromAbove) {
            fromAbove = true;
            EXPECT_FLOAT_EQ(a->x, b->x - 20.0f * a->facing);
            EXPECT_NEAR(a->y, 1000.0f - 65.0f, 66.0f);
        }
    }
    EXPECT_TRUE(fromAbove);
    EXPECT_EQ(a->sequenceIndex, 3);
    EXPECT_FLOAT_EQ(a->y, 0.0f);
    EXPECT_EQ(Objects(855, 0).size(), 7u) << "the fan's seven blasts";
    EXPECT_EQ(Objects(855, 2).size(), 1u);
}

}  // namespace
