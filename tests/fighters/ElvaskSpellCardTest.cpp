// Elvask's built spell cards on the synthetic test pattern (BexlaWorld.h):
// each declares once; the firework volley throws four shells; the landing
// balls reach the ground and send shock waves both ways within the stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "battle/CharacterObject.h"
#include "battle/SpellDeclaration.h"
#include "fighters/elvask/Elvask.h"
#include "fighters/elvask/ElvaskData.h"
#include "tests/fighters/BexlaWorld.h"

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
    void Step() {
        a->Update();
        a->ApplyMovement();
        a->SettleStatus();
        a->CountDownTimers();
        a->objectManager->Update();
    }
    std::vector<CharacterObject*> Objects(int16_t id, int16_t sequence = -1) {
        std::vector<CharacterObject*> out;
        for (CharacterObject* o : a->objectManager->GetObjectList())
            if (o->alive && o->actionId == id && (sequence < 0 || o->sequenceIndex == sequence))
                out.push_back(o);
        return out;
    }
};

TEST_F(Spell, OnlyTheBuiltSpellActionsAreStartable) {
    for (int32_t action = 600; action <= 689; ++action)
        EXPECT_EQ(elvask::Startable(action),
                  action == 603 || action == 604 || action == 612 || action == 613)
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
