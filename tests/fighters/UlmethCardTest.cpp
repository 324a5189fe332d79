// Ulmeth's card and story actions on the sample pattern: every one comes to
// rest and its objects end; the volley's shot count and the stone ring's
// size follow the charge and the level; the final phase's clock, its end
// and the hue volleys' charge; the snake's hex, the stage scroll.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "battle/MusicSeam.h"
#include "battle/StageManager.h"
#include "common/battle/BattleCamera.h"
#include "tests/fighters/UlmethWorld.h"
#include "tests/fixtures/ScopedSeam.h"

namespace {

// Every frame's point `height` above the feet (the sample frames have none), so
// that what starts there starts in the air.
void RaiseFramePoints(int32_t height = 100) {
    for (CharacterPatternData& s : g_commonPatterns.queue)
        for (CharacterFrameData& f : s.frames) f.anchorPoints[0] = {40, -height};
}

bool Rests(int16_t action) { return action <= 10 || action == 700; }

// The patterns that repeat until the fighter is hit.
bool Repeats(int16_t action) { return action >= 710 && action <= 731; }

// Objects of the card and story ids still alive (the stage scroll and the
// phase clock never end by design).
int CardObjectsAlive(Ulmeth& u) {
    int n = 0;
    for (CharacterObject* o : u.objectManager->GetObjectList())
        if (o->actionId >= 810 && o->actionId <= 947) ++n;
    return n;
}

TEST(UlmethCardActions, EveryActionRestsAndItsObjectsEnd) {
    struct Case {
        int16_t action;
        bool air;
    };
    const Case cases[] = {
        {500, false}, {501, false}, {502, true},  {503, true},  {505, false}, {506, false},
        {510, false}, {511, false}, {512, false}, {513, false}, {520, false}, {522, false},
        {525, false}, {527, true},  {532, true},  {533, true},  {540, false}, {541, false},
        {542, true},  {543, true},  {545, false}, {546, false}, {547, true},  {548, true},
        {550, false}, {551, false}, {560, false}, {562, false}, {565, false}, {566, false},
        {599, false}, {600, false}, {602, false}, {603, false}, {604, false}, {605, false},
        {606, false}, {608, false}, {609, false}, {612, false}, {613, false}, {619, false},
        {651, true},  {652, false}, {653, true},  {654, true},  {655, false}, {657, true},
        {659, true},  {695, false}, {696, false}, {710, false}, {711, false}, {720, false},
        {730, false}, {731, false}, {740, false}, {741, false}, {742, false}, {750, true},
        {751, true},  {758, true},  {759, true},  {770, false}, {772, false}, {773, false},
        {780, false}, {788, false}, {795, true},  {797, true},
    };
    for (int level = 0; level <= 3; level += 3) {
        const int32_t savedLevel = g_cpuLevel;
        g_cpuLevel = level;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.action << " at level " << level);
            ulmethtest::SampleWorld world;
            ulmethtest::Pair p;
            Ulmeth& u = *p.a;
            if (c.air) u.y = 300.0f;
            // A move leaves no companion of its own (the round's reset makes it).
            const size_t companions = ulmethtest::Count(u, 990);
            u.SetAction(c.action);
            // As the scene command that starts it.
            if (c.action == 797) {
                u.speedX = 15.0f;
                u.gravity = 0.5f;
            }
            bool hit = false;
            for (int t = 0; t < 8000 && (t == 0 || !(Rests(u.actionId) || hit)); ++t) {
                if (t == 1500 && Repeats(u.actionId)) {
                    u.SetAction(50);
                    hit = true;
                }
                ulmethtest::Step(u);
                ulmethtest::Step(*p.b);
                ASSERT_FALSE(std::isnan(u.x) || std::isnan(u.y)) << t;
            }
            EXPECT_TRUE(Rests(u.actionId) || hit) << "still in " << u.actionId;
            for (int i = 0; i < 3000 && CardObjectsAlive(u) > 0; ++i) {
                ulmethtest::Step(u);
                ulmethtest::Step(*p.b);
            }
            EXPECT_EQ(CardObjectsAlive(u), 0);
            EXPECT_EQ(ulmethtest::Count(u, 990), companions);
        }
        g_cpuLevel = savedLevel;
    }
}

// The highest count of object `id` in `sequence` alive at once while the
// action runs.
int MostAlive(Ulmeth& u, Ulmeth& o, int16_t id, int16_t sequence, int limit = 600) {
    size_t most = 0;
    const int16_t action = u.actionId;
    for (int i = 0; i < limit && u.actionId == action; ++i) {
        ulmethtest::Step(u);
        ulmethtest::Step(o);
        most = std::max(most, sampleworld::Objects(u, id, sequence).size());
    }
    return static_cast<int>(most);
}

// Card 219's emblem (its 990 made without parameters) stands behind him while
// the card fires, its sequences 4 and 5, and goes with them.
TEST(UlmethCardActions, TheEmblemOf619GoesWithItsFiringSequences) {
    ulmethtest::SampleWorld world;
    ulmethtest::Pair p;
    Ulmeth& u = *p.a;
    const size_t before = ulmethtest::Count(u, 990);
    u.SetAction(619);
    int firing = 0;
    for (int t = 0; t < 1000 && u.actionId == 619; ++t) {
        ulmethtest::Step(u);
        ulmethtest::Step(*p.b);
        const size_t now = ulmethtest::Count(u, 990);
        if (u.actionId == 619 && (u.sequenceIndex == 4 || u.sequenceIndex == 5)) {
            ++firing;
            ASSERT_EQ(now, before + 1) << t;
        } else if (firing > 0) {
            EXPECT_EQ(now, before) << "gone with the card's firing, " << t;
        }
    }
    EXPECT_GT(firing, 100);
}

TEST(UlmethCardActions, StoneRingSizeFollowsTheLevel) {
    const int expected[5] = {4, 4, 6, 8, 8};
    for (int level = 0; level <= 4; ++level) {
        SCOPED_TRACE(level);
        ulmethtest::SampleWorld world;
        ulmethtest::Pair p;
        Ulmeth& u = *p.a;
        u.skillLevels[9] = u.bonusTable[9] = static_cast<int8_t>(level);
        u.y = 400.0f;
        u.SetAction(532);
        EXPECT_EQ(MostAlive(u, *p.b, 817, 0), expected[level]);
    }
}

// The volley's stones, counted as they start (first update, still growing).
int VolleyStones(bool held, int16_t action) {
    ulmethtest::SampleWorld world;
    RaiseFramePoints();
    ulmethtest::Pair p;
    Ulmeth& u = *p.a;
    p.b->x = 1200.0f;
    u.SetAction(action);
    int stones = 0;
    for (int i = 0; i < 400 && u.actionId == action; ++i) {
        u.buttons[action == 511 ? 3 : 2] = held ? i + 1 : 0;
        ulmethtest::Step(u);
        for (CharacterObject* o : sampleworld::Objects(u, 812, 0))
            if (o->actionTicks == 1) ++stones;
    }
    return stones;
}

TEST(UlmethCardActions, VolleyFiresMoreShotsWhenTheChargeIsHeld) {
    EXPECT_EQ(VolleyStones(false, 510), 8);
    EXPECT_EQ(VolleyStones(true, 510), 12);
    EXPECT_EQ(VolleyStones(false, 512), 10);
    EXPECT_EQ(VolleyStones(true, 513), 14);
}

TEST(UlmethStoryActions, OrbFlightAimsItsOrbsWithinTheClampAndCountsByLevel) {
    struct Case {
        int level;
        size_t orbs;
        float bounces;
    };
    for (const Case& c : {Case{0, 3, 2.0f}, Case{3, 5, 10.0f}}) {
        SCOPED_TRACE(c.level);
        const int32_t savedLevel = g_cpuLevel;
        g_cpuLevel = c.level;
        ulmethtest::SampleWorld world;
        RaiseFramePoints(300);  // the orbs start clear of the ground
        const BattleCamera savedCamera = g_battleCamera;
        g_battleCamera.visibleLeft = 0.0f;
        g_battleCamera.visibleRight = 1280.0f;
        g_battleCamera.visibleTop = 960.0f;
        ulmethtest::Pair p;
        Ulmeth& u = *p.a;
        // The opponent level with Ulmeth: the aim is clamped up to 45 below.
        p.b->x = 1000.0f;
        u.SetAction(720);
        std::vector<CharacterObject*> orbs;
        for (int i = 0; i < 3000 && u.actionId == 720 && orbs.empty(); ++i) {
            ulmethtest::Step(u);
            orbs = sampleworld::Objects(u, 911, 0);
        }
        g_cpuLevel = savedLevel;
        g_battleCamera = savedCamera;
        ASSERT_EQ(orbs.size(), c.orbs);
        EXPECT_GE(u.aimAngle, 45.0f);
        EXPECT_LE(u.aimAngle, 85.0f);
        for (size_t i = 0; i < orbs.size(); ++i) {
            auto* orb = static_cast<UlmethObject*>(orbs[i]);
            const float offset = 30.0f * (static_cast<float>(i) - (c.orbs - 1) / 2.0f);
            EXPECT_FLOAT_EQ(orb->P(0), u.aimAngle + offset) << i;
            // At most one bounce already made in its first update (the
            // flight may have risen near the ceiling).
            EXPECT_GE(orb->P(3), c.bounces - 1.0f) << i;
            EXPECT_LE(orb->P(3), c.bounces) << i;
        }
    }
}

TEST(UlmethFinalPhase, ClockCountsOnlyWithHealthAndWarnsInTheLastTenSeconds) {
    ulmethtest::SampleWorld world;
    ulmethtest::Pair p;
    Ulmeth& u = *p.a;
    u.displayCounter = 11;
    u.phaseFrames = 60;
    ulmethtest::Spawn(u, 949, u.x, u.y, {0.0f, 0.0f, 0.0f});
    u.health = 0;
    ulmethtest::StepObjects(u, 100);
    EXPECT_EQ(u.displayCounter, 11);
    EXPECT_EQ(u.phaseFrames, 60);
    u.health = 100;
    ulmethtest::StepObjects(u, 60);
    EXPECT_EQ(u.displayCounter, 10);
    EXPECT_TRUE(world.recorder.systemSounds.empty());
    ulmethtest::StepObjects(u, 60);
    EXPECT_EQ(u.displayCounter, 9);
    EXPECT_EQ(world.recorder.systemSounds, std::vector<uint32_t>{74});
    EXPECT_EQ(sampleworld::Objects(u, 1203).size(), 1u);
}

std::vector<int32_t> g_volume;

TEST(UlmethFinalPhase, PhaseOverEndsTheStoryBattleAndFadesTheMusic) {
    ulmethtest::SampleWorld world;
    fixtures::ScopedSeam<BattleMusicSeam> music(g_battleMusicSeam);
    music->setBgmVolume = [](int32_t ms, int32_t percent) {
        g_volume.push_back(ms);
        g_volume.push_back(percent);
    };
    g_volume.clear();
    ulmethtest::Pair p;
    Ulmeth& u = *p.a;
    u.y = 300.0f;
    u.SetAction(758);
    while (u.actionId == 758 && !(u.sequenceIndex == 1 && u.actionTicks == 60)) {
        ulmethtest::Step(u);
        EXPECT_EQ(u.phaseWon, 0);
        EXPECT_EQ(u.down, 0);
    }
    ulmethtest::Step(u);
    EXPECT_EQ(u.down, 3);
    EXPECT_EQ(g_volume, (std::vector<int32_t>{3000, 0}));
    EXPECT_EQ(sampleworld::Objects(u, kObjectFade).size(), 1u);
}

TEST(UlmethFinalPhase, HueVolleyChargeShortensWithUlmethsHealth) {
    const int32_t savedLevel = g_cpuLevel;
    g_cpuLevel = 0;
    struct Case {
        int16_t health;
        int charge;
    };
    for (const Case& c : {Case{10000, 210}, Case{5000, 157}, Case{2500, 105}}) {
        SCOPED_TRACE(c.health);
        ulmethtest::SampleWorld world;
        ulmethtest::Pair p;
        Ulmeth& u = *p.a;
        u.maxHealth = 10000;
        u.health = c.health;
        u.displayCounter = 60;
        u.y = 300.0f;
        u.SetAction(751);
        int charge = 0;
        for (int i = 0; i < 1000 && u.actionId == 751 && u.sequenceIndex <= 1; ++i) {
            if (u.sequenceIndex == 1) charge = u.actionTicks;
            ulmethtest::Step(u);
        }
        EXPECT_EQ(charge, c.charge);
    }
    g_cpuLevel = savedLevel;
}

TEST(UlmethFinalPhase, RunOutClockLeavesTheVolleysAtOnce) {
    for (int16_t action : {751, 759}) {
        SCOPED_TRACE(action);
        ulmethtest::SampleWorld world;
        ulmethtest::Pair p;
        Ulmeth& u = *p.a;
        u.y = 300.0f;
        u.displayCounter = 0;
        u.SetAction(action);
        ulmethtest::Step(u);
        EXPECT_EQ(u.actionId, 758);
        ASSERT_EQ(sampleworld::Objects(u, 1203).size(), 1u);
        EXPECT_EQ(sampleworld::Objects(u, 1203)[0]->sequenceIndex, 5);
    }
}

TEST(UlmethStoryObjects, StageScrollSpeedsUpToThirtyAndWraps) {
    ulmethtest::SampleWorld world;
    ulmethtest::Pair p;
    Ulmeth& u = *p.a;
    UlmethObject* scroll = ulmethtest::Spawn(u, 948, u.x, u.y, {0.0f, 0.0f, 0.0f});
    ulmethtest::StepObjects(u, 60);
    EXPECT_FLOAT_EQ(scroll->workValues[1], 30.0f);
    float high = 0.0f;
    for (int i = 0; i < 400; ++i) {
        ulmethtest::StepObjects(u, 1);
        high = std::max(high, scroll->workValues[0]);
        if (i > 100) {
            EXPECT_GE(scroll->workValues[0], 1200.0f);
            EXPECT_LT(scroll->workValues[0], 2400.0f);
        }
    }
    EXPECT_LT(high, 2400.0f);
    EXPECT_EQ(scroll->alive, 1) << "it never ends by itself";
}

TEST(UlmethSkillObjects, GuardedSnakeLaysAShortHexAndBursts) {
    ulmethtest::SampleWorld world;
    ulmethtest::Pair p;
    Ulmeth& u = *p.a;
    u.skillLevels[3] = u.bonusTable[3] = 2;
    UlmethObject* snake = ulmethtest::Spawn(u, 825, u.x, u.y + 100.0f, {0.0f, 0.0f, 0.0f});
    ulmethtest::StepObjects(u, 25);
    ASSERT_EQ(snake->alive, 1);
    ASSERT_EQ(snake->remainingHits, 4) << "grown";
    snake->contactState = 2;
    ulmethtest::StepObjects(u, 1);
    EXPECT_EQ(u.hexTime, 60) << "level 2 x 30";
    EXPECT_GE(u.hexKind, 1);
    EXPECT_LE(u.hexKind, 3);
    EXPECT_EQ(snake->alive, 0) << "its hits were lost to the guard";
    EXPECT_GE(sampleworld::Objects(u, 825, 1).size() + sampleworld::Objects(u, 825, 2).size() +
                  sampleworld::Objects(u, 825, 3).size(),
              8u);
}

// The card-driven control opens the phase of the front card and then starts
// its pattern: the opening 770 and the closing pairs, the orb flight, the
// orbiting drops or the stomps by group; the last group goes through 773
// into the final phase.
TEST(UlmethStoryControl, FrontCardChoosesTheOpeningAndThePattern) {
    struct Case {
        int16_t card;
        std::vector<int16_t> actions;  // the story actions started, in order
    };
    const Case cases[] = {
        {1, {770, 710}}, {5, {770, 720}}, {9, {770, 730}}, {13, {770, 740}}, {17, {773, 750, 759}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        ulmethtest::SampleWorld world;
        ulmethtest::Pair p;
        Ulmeth& u = *p.a;
        u.controlMode = kControlStoryCards;
        u.hand.assign(1, HandCard{});
        u.hand[0].id = static_cast<uint16_t>(c.card);
        u.handCount = 1;
        std::vector<int16_t> started;
        for (int i = 0; i < 1000 && started.size() < c.actions.size(); ++i) {
            u.UpdateCardDrivenControl();
            ulmethtest::Step(u);
            ulmethtest::Step(*p.b);
            if (u.actionId >= 710 && u.actionId < 800 &&
                (started.empty() || started.back() != u.actionId))
                started.push_back(u.actionId);
        }
        EXPECT_EQ(started, c.actions);
    }
}

}  // namespace
