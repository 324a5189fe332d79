// The earlier game's Morvel on a synthetic pattern: invariants over every
// action and object it handles, its pillar slots, the ground tiles that
// reshape the floor, the wheel's volleys by difficulty, its card-driven
// control and the finale's collapse into stage 6.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "common/battle/Environment.h"
#include "earlier/battle/CharacterSetup.h"
#include "earlier/battle/Seams.h"
#include "tests/earlier/MorvelWorld.h"
#include "tests/earlier/SamplePattern.h"
#include "tools/SampleEarlierMorvel.h"

namespace dorna {

using dornatest::MorvelWorld;

namespace {

// The tiles write the ground table; the next test stands on the floor it found.
struct GroundKept {
    float saved[kGroundColumns];
    GroundKept() { std::copy(std::begin(::g_groundHeights), std::end(::g_groundHeights), saved); }
    ~GroundKept() { std::copy(std::begin(saved), std::end(saved), ::g_groundHeights); }
};

int MorvelLive(Morvel& f, int16_t id, int16_t sequence = -1) {
    int n = 0;
    for (CharacterObject* o : f.objectManager->GetObjectList())
        n += o->actionId == id && o->alive > 0 && (sequence < 0 || o->sequenceIndex == sequence);
    return n;
}

CharacterObject* MorvelSpawn(Morvel& f, int16_t id, float x, float y,
                             std::initializer_list<float> p) {
    return f.SpawnObject(id, x, y, f.facing, 1, p.begin(), static_cast<int32_t>(p.size()));
}

// The difficulty is a battle global: each test that sets it puts it back.
struct MorvelDifficulty {
    int32_t saved = g_difficulty;
    explicit MorvelDifficulty(int32_t level) { g_difficulty = level; }
    ~MorvelDifficulty() { g_difficulty = saved; }
};

void MorvelHand(Morvel& f, std::initializer_list<uint16_t> cards) {
    f.hand.clear();
    for (uint16_t c : cards) f.hand.push_back(HandCard{c, 1, {}});
    f.RefreshHandCount();
}

}  // namespace

// ---- Invariants ----------------------------------------------------------------

TEST(EarlierMorvel, EveryOwnActionReachesRestWithoutNaN) {
    for (int16_t id : dornatest::MorvelOwnActionIds()) {
        MorvelWorld w;
        const bool air = (id >= 6 && id <= 9) || id == 202 || id == 203 || id == 225 || id == 226 ||
                         id == 214 || (id >= 306 && id <= 310) || id == 409 ||
                         (id >= 404 && id <= 406) || (id >= 414 && id <= 416) || id == 542 ||
                         id == 547 || id == 548 || id == 567 || id == 657 || id == 795 ||
                         id == 797 || id == 798;
        if (air) w.a->y = 150.0f;
        w.a->spirit = 1000;
        w.a->SetAction(id);
        bool finite = true;
        int taken = -1;
        for (int i = 0; i < 4000 && taken < 0; ++i) {
            if (i > 0 && MorvelWorld::Resting(w.a->actionId)) taken = i;
            MorvelWorld::Step(*w.a);
            finite = finite && std::isfinite(w.a->x) && std::isfinite(w.a->y) &&
                     std::isfinite(w.a->speedX) && std::isfinite(w.a->speedY);
        }
        EXPECT_GE(taken, 0) << "action " << id << " still in " << w.a->actionId;
        EXPECT_TRUE(finite) << "action " << id;
    }
}

// On its sample pattern: the air beam started high ends as its sequence 1
// begins; started low it lands first and plays its landing out (a held
// landing once kept it there for ever).
TEST(EarlierMorvel, SampleShapedAirBeamComesToRestFromAnyHeight) {
    for (float height : {20.0f, 60.0f, 200.0f}) {
        MorvelWorld w;
        dornatest::UseSamplePattern(*w.a, "morvel", tools::SampleEarlierMorvelEntries);
        w.a->spirit = 1000;
        w.a->y = height;
        w.a->gravity = 0.5f;
        w.a->SetAction(542);
        int taken = -1;
        for (int i = 0; i < 600 && taken < 0; ++i) {
            MorvelWorld::Step(*w.a);
            if (MorvelWorld::Resting(w.a->actionId)) taken = i;
        }
        EXPECT_GE(taken, 0) << "from " << height << " still in " << w.a->actionId << " sequence "
                            << w.a->sequenceIndex;
    }
}

TEST(EarlierMorvel, EveryObjectSequenceStaysFiniteAndThePoolRefills) {
    for (int16_t id : dornatest::MorvelObjectIds()) {
        for (int sequence = 0; sequence < 20; ++sequence) {
            MorvelWorld w;
            w.a->SetAction(750);  // the weapon's owner action
            MorvelSpawn(*w.a, id, 500.0f, 100.0f,
                        {30.0f, 5.0f, static_cast<float>(sequence), 2.0f, 60.0f});
            bool finite = true;
            for (int i = 0; i < 600; ++i) {
                w.a->objectManager->Update();
                for (CharacterObject* o : w.a->objectManager->GetObjectList())
                    finite = finite && std::isfinite(o->x) && std::isfinite(o->y);
            }
            EXPECT_TRUE(finite) << id << " sequence " << sequence;
            // Whatever lives has its own rule to stay; the pool never fills.
            EXPECT_LT(w.a->objectManager->GetObjectList().size(), 256u) << id << " " << sequence;
        }
    }
}

// ---- Pillars ------------------------------------------------------------------------

// The round reset leaves every slot at (0, 0), as its rules say: a shot
// near the stage's lower-left corner bursts at once, one elsewhere flies.
TEST(EarlierMorvelPillars, EmptySlotsReadTheOriginAfterTheRoundReset) {
    MorvelWorld w;
    for (int j = 0; j < morvel::kPillarSlots; ++j) {
        EXPECT_EQ(w.a->pillarX[j], 0.0f);
        EXPECT_EQ(w.a->pillarY[j], 0.0f);
    }
    MorvelSpawn(*w.a, 920, 60.0f, 70.0f, {0.0f, 1.0f, 4.0f});
    MorvelSpawn(*w.a, 920, 640.0f, 400.0f, {0.0f, 1.0f, 4.0f});
    w.a->objectManager->Update();
    EXPECT_EQ(MorvelLive(*w.a, 920, 4), 1) << "only the far shot flies on";
    EXPECT_EQ(MorvelLive(*w.a, 920, 5), 1) << "the near one burst into its flashes";
    EXPECT_EQ(MorvelLive(*w.a, 920, 7), 1);
}

// Boulders landing raise pillars in the slots 0, 1, ... 11, 0; a pillar
// registers its place, and frees its slot (-1, -1) when it crumbles.
TEST(EarlierMorvelPillars, BouldersTakeTheSlotsInTurnAndCrumbledPillarsFreeThem) {
    MorvelWorld w;
    std::vector<float> taken;
    for (int n = 0; n < 13; ++n) {
        taken.push_back(w.a->nextPillarIndex);
        MorvelSpawn(*w.a, 920, 100.0f + 80.0f * static_cast<float>(n), 2.0f, {90.0f, 6.0f, 9.0f});
        for (int i = 0; i < 3; ++i) w.a->objectManager->Update();
    }
    for (int n = 0; n < 13; ++n) EXPECT_EQ(taken[n], static_cast<float>(n % 12)) << n;
    EXPECT_EQ(w.a->nextPillarIndex, 1.0f);
    // The pillars rise, stand, then crumble after 150 updates.
    for (int i = 0; i < 120; ++i) w.a->objectManager->Update();
    EXPECT_GT(w.a->pillarX[5], 0.0f) << "a standing pillar writes its place";
    for (int i = 0; i < 400; ++i) w.a->objectManager->Update();
    for (int j = 0; j < morvel::kPillarSlots; ++j) {
        EXPECT_EQ(w.a->pillarX[j], -1.0f) << j;
        EXPECT_EQ(w.a->pillarY[j], -1.0f) << j;
    }
}

// ---- Ground tiles -----------------------------------------------------------------

// A raised tile moves to its column's height by half the distance a
// frame, at most 60, snapping once the step would be below 1, and writes
// its 160 columns into the ground table.
TEST(EarlierMorvelTiles, TilesRiseAtMostSixtyAFrameAndReshapeTheFloor) {
    const GroundKept ground;
    MorvelWorld w;
    w.a->columnsRaised = 1;
    w.a->columnHeights[2] = 300.0f;
    CharacterObject* tile = MorvelSpawn(*w.a, 961, 400.0f, 0.0f, {0.0f, 0.0f, 2.0f});
    ASSERT_NE(tile, nullptr);
    float last = tile->y;
    for (int i = 0; i < 40; ++i) {
        w.a->objectManager->Update();
        EXPECT_LE(tile->y - last, 60.0f);
        last = tile->y;
    }
    EXPECT_EQ(tile->y, 300.0f);
    EXPECT_EQ(::g_groundHeights[320], 300.0f);
    EXPECT_EQ(::g_groundHeights[479], 300.0f);
    EXPECT_EQ(::g_groundHeights[480], 0.0f);
    EXPECT_EQ(Environment::GetGroundHeightAt(400.0f), 300.0f);
}

// A sinking 960 tile at the floor: kept for the finale with the one card
// 16..19 on stage 5, removed with one other card, kept with no card or
// several.
TEST(EarlierMorvelTiles, ASunkTileStaysOnlyForTheFinaleOrWithoutASingleCard) {
    const struct {
        std::initializer_list<uint16_t> hand;
        uint8_t stage;
        bool stays;
    } cases[] = {
        {{16}, 5, true}, {{3}, 5, false}, {{16}, 4, false}, {{}, 5, true}, {{16, 3}, 5, true}};
    const GroundKept ground;
    for (const auto& c : cases) {
        MorvelWorld w;
        w.world.stageId = c.stage;
        MorvelHand(*w.a, c.hand);
        CharacterObject* tile = MorvelSpawn(*w.a, 960, 80.0f, 5.0f, {0.0f, 0.0f, 0.0f});
        for (int i = 0; i < 30; ++i) w.a->objectManager->Update();
        EXPECT_EQ(MorvelLive(*w.a, 960) == 1, c.stays)
            << "stage " << int(c.stage) << " cards " << c.hand.size();
        if (c.stays) {
            EXPECT_EQ(tile->y, 0.0f);
        }
    }
}

// ---- The wheel -------------------------------------------------------------------------

TEST(EarlierMorvelWheel, VolleysByDifficulty) {
    for (int level : {0, 3}) {
        MorvelDifficulty d(level);
        MorvelWorld w;
        MorvelSpawn(*w.a, 900, 600.0f, 100.0f, {0.0f, 0.0f, 0.0f});
        int bullets = 0, rings = 0;
        for (int i = 0; i < 1200 && MorvelLive(*w.a, 900, 0) > 0; ++i) {
            const int before = MorvelLive(*w.a, 900, 1);
            w.a->objectManager->Update();
            const int fired = MorvelLive(*w.a, 900, 1) - before;
            if (fired >= 10) {
                ++rings;
                bullets = fired;
            }
        }
        EXPECT_EQ(MorvelLive(*w.a, 900, 0), 0) << "the wheel vanishes";
        if (level == 0) {
            EXPECT_EQ(rings, 0);
        } else {
            EXPECT_EQ(bullets, 16);
            EXPECT_GE(rings, 1);
            EXPECT_LE(rings, 5);
        }
    }
}

// ---- Card-driven control and the finale -----------------------------------------------

TEST(EarlierMorvelControl, FrontCardsStartTheirDeclarations) {
    const struct {
        uint16_t card;
        int16_t action;
    } cases[] = {{0, 770}, {4, 770}, {8, 770}, {12, 770}, {16, 771}};
    for (const auto& c : cases) {
        MorvelWorld w;
        w.a->controlMode = kControlStoryCards;
        MorvelHand(*w.a, {c.card});
        w.a->SetAction(700);
        w.a->UpdateCardDrivenControl();
        EXPECT_EQ(w.a->actionId, c.action) << "card " << c.card;
    }
}

// The finale's collapse: the columns rise 40 a frame from its sequence 5
// until one reaches 1000, then stage 6 loads, the opponent stands at 480
// facing right and Morvel takes the boss stance at 800.
TEST(EarlierMorvelFinale, TheCollapseRaisesTheColumnsAndLoadsStageSix) {
    MorvelWorld w;
    w.a->SetActionSequence(99, 5);
    int frames = 0;
    while (w.a->actionId == 99 && frames < 100) {
        MorvelWorld::Step(*w.a);
        ++frames;
    }
    EXPECT_EQ(frames, 25);
    EXPECT_EQ(w.a->actionId, 750);
    ASSERT_FALSE(w.world.stages.empty());
    EXPECT_EQ(w.world.stages.back(), 6);
    EXPECT_EQ(w.b->x, 480.0f);
    EXPECT_EQ(w.b->facing, 1);
    EXPECT_EQ(w.a->x, 800.0f);
    EXPECT_EQ(w.a->facing, -1);
    // The boss stance fades in the music at its 120th frame and the stage
    // scrolls back down with the columns.
    for (int i = 0; i < 130; ++i) MorvelWorld::Step(*w.a);
    ASSERT_EQ(w.world.music.size(), 1u);
    EXPECT_EQ(w.world.music[0], "data/bgm/st06.ogg");
    ASSERT_FALSE(w.world.fades.empty());
    EXPECT_FALSE(w.world.fades.back().out);
    EXPECT_FALSE(w.world.stageOffsets.empty());
}

}  // namespace dorna
