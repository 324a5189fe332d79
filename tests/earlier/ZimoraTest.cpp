// The earlier game's Zimora on a synthetic pattern: invariants over every
// action and object she handles, the rules of her movement, reactions and
// normals, her decision and her card-driven control.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "earlier/battle/Seams.h"
#include "tests/earlier/SamplePattern.h"
#include "tests/earlier/ZimoraWorld.h"
#include "tools/SampleEarlierZimora.h"

namespace dorna {

using dornatest::Spawned;
using dornatest::ZimoraWorld;

namespace {

constexpr int kA = 0, kB = 1, kC = 2, kD = 3, kF = 5;
constexpr uint32_t kOpenFrame = 0x20 | 0x200000;

int CountLive(Zimora& f, int16_t id) {
    int n = 0;
    for (CharacterObject* o : f.objectManager->GetObjectList())
        n += o->actionId == id && o->alive > 0;
    return n;
}

void OpenFrames(Zimora& f, int16_t id) {
    dornatest::RequireOwnPattern(f);
    CharacterPatternData* s = f.ownSequenceMap[id];
    for (int i = 0; i < dornatest::kZimoraSequences && s; ++i, s = s->next)
        for (auto& frame : s->frames) frame.frameFlags |= kOpenFrame;
}

// Puts a fighter in the air on the way down, as a hit reaction leaves it.
void Airborne(Zimora& f, int16_t id) {
    if (IsHitReaction(id) || (id >= 6 && id <= 9) || id == 202 || id == 203 || id == 225 ||
        id == 226 || id == 214 || id == 306 || id == 307 || id == 308 || id == 309 || id == 404 ||
        id == 406 || (id >= 414 && id <= 416)) {
        f.y = 100.0f;
        f.knockBackX = 5.0f;
        f.knockBackY = -2.0f;
    }
}

}  // namespace

// ---- Invariants ----------------------------------------------------------------

TEST(EarlierZimora, EveryOwnActionReachesRestWithoutNaN) {
    for (int16_t id : dornatest::ZimoraOwnActionIds()) {
        ZimoraWorld w(true);
        Airborne(*w.a, id);
        w.a->spirit = 1000;
        w.a->SetAction(id);
        bool finite = true;
        int taken = -1;
        for (int i = 0; i < 3000 && taken < 0; ++i) {
            if (i > 0 && ZimoraWorld::Resting(w.a->actionId)) taken = i;
            ZimoraWorld::Step(*w.a);
            finite = finite && std::isfinite(w.a->x) && std::isfinite(w.a->y) &&
                     std::isfinite(w.a->speedX) && std::isfinite(w.a->speedY);
        }
        EXPECT_GE(taken, 0) << "action " << id << " still in " << w.a->actionId;
        EXPECT_TRUE(finite) << "action " << id;
    }
}

TEST(EarlierZimora, EveryObjectEndsOrStaysFiniteAndThePoolRefills) {
    for (int16_t id : dornatest::ZimoraObjectIds()) {
        ZimoraWorld w(true);
        int sequences = dornatest::kZimoraSequences;
        for (const dornatest::ActionShape& shape : dornatest::ZimoraObjectShapes())
            if (shape.id == id) sequences = shape.sequences;
        for (float sequence : {0.0f, 1.0f, 3.0f, 4.0f, 5.0f, 6.0f}) {
            if (sequence >= static_cast<float>(sequences)) continue;
            const float p[4] = {30.0f, 8.0f, sequence, 2.0f};
            w.a->SpawnObject(id, 500.0f, 100.0f, 1, 1, p, 4);
        }
        for (int i = 0; i < 1500; ++i) ZimoraWorld::Step(*w.a);
        for (CharacterObject* o : w.a->objectManager->GetObjectList())
            EXPECT_TRUE(std::isfinite(o->x) && std::isfinite(o->y)) << id;
        // The owner stands: everything tied to her actions is gone (the
        // companion waits for her knock-down; shots and the edge runners,
        // here sent off at angles that meet no edge, fly on).
        if (id != 980 && id != 800 && id != 801 && id != 999 && id != 852 && id != 855) {
            EXPECT_EQ(CountLive(*w.a, id), 0) << id;
        }
    }
}

// More sparks than the pool was built with, twice: the ones that ended came
// back to the pool, so the second wave takes no new slot.
TEST(EarlierZimora, EndedObjectsGoBackToThePool) {
    ZimoraWorld w(true);
    auto* pool = dynamic_cast<CharacterObjectManager<Zimora, ZimoraObject>*>(w.a->objectManager);
    ASSERT_NE(pool, nullptr);
    const size_t built = pool->PoolSlots();
    size_t afterFirst = 0;
    for (int wave = 0; wave < 2; ++wave) {
        const float p[1] = {10.0f};
        for (int i = 0; i < 300; ++i) w.a->SpawnObject(998, 500.0f, 100.0f, 1, 1, p, 1);
        EXPECT_EQ(pool->Objects().size(), 300u);
        for (int i = 0; i < 1500 && !pool->Objects().empty(); ++i) ZimoraWorld::Step(*w.a);
        EXPECT_TRUE(pool->Objects().empty()) << "wave " << wave;
        if (wave == 0) afterFirst = pool->PoolSlots();
    }
    EXPECT_GT(afterFirst, built);
    EXPECT_EQ(pool->PoolSlots(), afterFirst);
}

TEST(EarlierZimora, FacingLeftMirrorsFacingRight) {
    for (int16_t id : dornatest::ZimoraOwnActionIds()) {
        ZimoraWorld r, l;
        l.a->facing = -1;
        l.a->x = 1280.0f - r.a->x;
        l.b->x = 1280.0f - r.b->x;
        l.b->facing = 1;
        for (ZimoraWorld* w : {&r, &l}) {
            SeedRandom(1);
            Airborne(*w->a, id);
            w->a->spirit = 1000;
            w->a->SetAction(id);
            w->Run(60);
        }
        EXPECT_FLOAT_EQ(l.a->x, 1280.0f - r.a->x) << id;
        EXPECT_FLOAT_EQ(l.a->y, r.a->y) << id;
        ASSERT_EQ(l.objectsA->spawned.size(), r.objectsA->spawned.size()) << id;
        for (size_t i = 0; i < r.objectsA->spawned.size(); ++i) {
            const Spawned& a = r.objectsA->spawned[i];
            const Spawned& b = l.objectsA->spawned[i];
            EXPECT_EQ(a.id, b.id);
            // The card's portals after the first stand at random points
            // ahead of the opponent on the screen, whatever her facing.
            if (a.id != 857) {
                EXPECT_FLOAT_EQ(b.x, 1280.0f - a.x) << id << " object " << a.id;
            }
            // The splitting balls face right whatever her facing.
            if (a.id != 855) {
                EXPECT_EQ(b.facing, -a.facing);
            }
            EXPECT_EQ(b.params, a.params);
        }
    }
}

// ---- Movement and reactions ----------------------------------------------------------

TEST(EarlierZimora, BackDashAgainstTheWallComesOutAtTheFarEdge) {
    for (int8_t facing : {1, -1}) {
        ZimoraWorld w(true);
        w.a->facing = facing;
        w.a->x = facing == 1 ? 30.0f : 1250.0f;
        w.a->SetAction(kActionDashBack);
        w.a->SelectSequence(4);
        float leftAt = -1.0f;
        for (int i = 0; i < 400 && leftAt < 0.0f; ++i) {
            ZimoraWorld::Step(*w.a);
            if (w.a->actionId != kActionDashBack) leftAt = w.a->x;
        }
        EXPECT_FLOAT_EQ(leftAt, facing == 1 ? 1240.0f : 40.0f);
        EXPECT_EQ(w.a->y, 0.0f);
    }
}

TEST(EarlierZimora, FlightKeepsBelowTheCeilingUntilTheButtonLetsGo) {
    ZimoraWorld w;
    w.a->y = 300.0f;
    w.a->spirit = 1000;
    w.a->SetAction(214);
    w.a->stickY = -1;  // up
    w.a->buttons[kD] = 5;
    float highest = 0.0f;
    for (int i = 0; i < 150; ++i) {
        ZimoraWorld::Step(*w.a);
        highest = std::max(highest, w.a->y);
    }
    EXPECT_EQ(w.a->actionId, 214);
    EXPECT_LE(highest, 690.0f);
    w.a->buttons[kD] = 0;
    for (int i = 0; i < 3 && w.a->actionId == 214 && w.a->sequenceIndex < 5; ++i)
        ZimoraWorld::Step(*w.a);
    EXPECT_GE(w.a->sequenceIndex, 5);
}

TEST(EarlierZimora, OnlyOneCompanionHoweverTheReactionsChain) {
    ZimoraWorld w(true);
    int most = 0;
    for (int16_t id : {71, 72, 145, 74}) {
        w.a->y = 300.0f;
        w.a->knockBackX = 6.0f;
        w.a->knockBackY = 12.0f;
        w.a->SetAction(id);
        for (int i = 0; i < 30; ++i) {
            ZimoraWorld::Step(*w.a);
            most = std::max(most, CountLive(*w.a, 999));
        }
    }
    EXPECT_EQ(most, 1);
    EXPECT_EQ(w.a->hitObjectActive, 1);
}

TEST(EarlierZimora, BounceReboundsWithAQuarterOfTheTruncatedImpact) {
    ZimoraWorld w;
    w.a->y = 1.0f;
    w.a->SetAction(88);
    w.a->speedX = -7.9f;
    w.a->speedY = -12.3f;
    for (int i = 0; i < 3 && w.a->actionId == 88; ++i) ZimoraWorld::Step(*w.a);
    ASSERT_EQ(w.a->actionId, kActionFloorBounce);
    EXPECT_EQ(w.a->ActionVar0(), -700);
    EXPECT_EQ(w.a->ActionVar1(), -1200);
    for (int i = 0; i < 20 && w.a->sequenceIndex == 0; ++i) ZimoraWorld::Step(*w.a);
    EXPECT_FLOAT_EQ(w.a->speedX, -1.75f);
    EXPECT_FLOAT_EQ(w.a->gravity, 0.25f);
}

TEST(EarlierZimora, WallSlamAboveTwentyFiveAndBounceAboveFifteen) {
    for (float speed : {-26.0f, -16.0f, -10.0f}) {
        ZimoraWorld w;
        w.a->x = 30.0f;  // against the left wall, facing right
        w.a->y = 200.0f;
        w.a->knockBackX = -speed;
        w.a->knockBackY = 1.0f;
        w.a->SetAction(75);
        ZimoraWorld::Step(*w.a);
        EXPECT_EQ(w.a->actionId, speed <= -25.0f ? 76 : speed <= -15.0f ? 78 : 75) << speed;
    }
}

// Knocked up into the wall, 72 slows first and hands the opponent the slowed
// speed.
TEST(EarlierZimora, KnockedUpIntoTheWallPushesWithTheSlowedSpeed) {
    ZimoraWorld w;
    w.a->x = 30.0f;  // against the left wall, facing right
    w.a->y = 200.0f;
    w.a->wallPush = 1;
    w.a->knockBackX = 10.0f;
    w.a->knockBackY = 8.0f;
    w.a->SetAction(72);
    ASSERT_FLOAT_EQ(w.a->speedX, -10.0f);
    w.a->Update();
    ASSERT_EQ(w.a->actionId, 72);
    EXPECT_FLOAT_EQ(w.a->speedX, -9.0f);
    EXPECT_FLOAT_EQ(w.a->opponentVelocity, -9.0f);
}

// ---- Normals ----------------------------------------------------------------------------

TEST(EarlierZimora, NormalsSpawnTheirObjects) {
    struct Row {
        int16_t action;
        int16_t object;
        int count;
        int8_t layer;
        float p2;
    };
    const Row rows[] = {
        {301, 848, 1, 1, 0.0f}, {304, 848, 1, -1, 6.0f}, {305, 848, 1, 1, 2.0f},
        {306, 848, 1, 1, 1.0f}, {307, 848, 1, 1, 3.0f},  {309, 848, 1, 1, 2.0f},
        {321, 848, 1, 1, 5.0f}, {408, 848, 1, 1, 1.0f},  {418, 848, 1, -1, 6.0f},
        {410, 801, 5, 1, 0.0f}, {411, 801, 6, 1, 5.0f},  {412, 801, 5, 1, 0.0f},
        {414, 801, 5, 1, 0.0f}, {415, 801, 6, 1, 5.0f},  {416, 801, 5, 1, 0.0f},
    };
    for (const Row& row : rows) {
        ZimoraWorld w;
        Airborne(*w.a, row.action);
        if (row.action >= 306 && row.action <= 309) w.a->y = 400.0f;
        if (row.action >= 414 && row.action <= 416) w.a->y = 400.0f;
        w.a->spirit = 1000;
        w.a->SetAction(row.action);
        w.Run(dornatest::kZimoraFrames);  // the first sequence
        EXPECT_EQ(w.objectsA->Count(row.object), row.count) << row.action;
        ASSERT_FALSE(w.objectsA->spawned.empty()) << row.action;
        EXPECT_EQ(w.objectsA->spawned.front().layer, row.layer) << row.action;
        ASSERT_GE(w.objectsA->spawned.front().params.size(), 3u);
        EXPECT_EQ(w.objectsA->spawned.front().params[2], row.p2) << row.action;
    }
}

TEST(EarlierZimora, BVolleysStopAfterFiveAndSpendOneOrb) {
    dornatest::OwnPatterns own;  // it changes the pattern
    struct Row {
        int16_t action;
        bool held;
        float height;
        int bullets;  // the held piece of the down B attacks included
    };
    const Row rows[] = {
        {400, false, 0.0f, 15},   {400, true, 0.0f, 25},   {402, false, 0.0f, 16},
        {404, false, 300.0f, 15}, {404, true, 300.0f, 25}, {406, false, 300.0f, 16},
    };
    for (const Row& row : rows) {
        ZimoraWorld w;
        // Sequences long enough for every volley.
        dornatest::AddSyntheticAction(*w.a, {row.action, 3, 40, 1, 0});
        w.a->y = row.height;
        w.a->spirit = 1000;
        w.a->buttons[kB] = row.held ? 3 : 0;
        w.a->SetAction(row.action);
        int16_t lowest = 1000;
        for (int i = 0; i < 60; ++i) {
            ZimoraWorld::Step(*w.a);
            lowest = std::min(lowest, w.a->spirit);
        }
        EXPECT_EQ(w.objectsA->Count(800), row.bullets) << row.action << " held " << row.held;
        EXPECT_EQ(lowest, 800) << row.action;
    }
}

TEST(EarlierZimora, AirCLandsIntoItsLandingSequenceOrFalls) {
    dornatest::OwnPatterns own;  // it changes the pattern
    for (float height : {40.0f, 600.0f}) {
        ZimoraWorld w;
        dornatest::AddSyntheticAction(*w.a, {414, 2, 60, 1, 0});
        w.a->y = height;
        w.a->spirit = 1000;
        w.a->SetAction(414);
        int landedIn = -1;
        for (int i = 0; i < 200 && landedIn < 0; ++i) {
            ZimoraWorld::Step(*w.a);
            if (w.a->actionId == 414 && w.a->sequenceIndex == 1) landedIn = 414;
            if (w.a->actionId == kActionFall) landedIn = kActionFall;
        }
        EXPECT_EQ(landedIn, height < 100.0f ? 414 : kActionFall) << height;
    }
}

// ---- Specials ----------------------------------------------------------------------------

TEST(EarlierZimora, SpecialsReleaseTheirObjectsAndSpendOneOrb) {
    struct Row {
        int16_t action;
        int16_t object;
        float dx, y;  // where the first one stands (y absolute)
        std::vector<float> params;
    };
    const Row rows[] = {
        {500, 810, 300.0f, 0.0f, {0, 0, 0}},   {501, 810, 600.0f, 0.0f, {0, 0, 0}},
        {505, 811, 100.0f, 145.0f, {0, 0, 0}}, {510, 812, 200.0f, 120.0f, {0, 0, 0}},
        {520, 815, 0.0f, 135.0f, {0, 0, 1}},   {521, 815, 0.0f, 135.0f, {0, 0, 0}},
        {525, 816, 0.0f, 135.0f, {0, 15, 0}},  {526, 816, 0.0f, 135.0f, {-45, 15, 0}},
        {540, 820, 65.0f, 100.0f, {0, 0, 0}},  {541, 820, 65.0f, 100.0f, {0, 0, 3}},
        {545, 821, 65.0f, 100.0f, {0, 1, 0}},  {560, 825, 0.0f, 100.0f, {0, 0, 0}},
        {565, 826, 0.0f, 0.0f, {0, 0, 1}},
    };
    for (const Row& row : rows) {
        ZimoraWorld w;
        w.a->spirit = 1000;
        w.a->SetAction(row.action);
        int16_t lowest = 1000;
        for (int i = 0; i < dornatest::kZimoraFrames + 2; ++i) {  // into sequence 1
            ZimoraWorld::Step(*w.a);
            lowest = std::min(lowest, w.a->spirit);
        }
        ASSERT_FALSE(w.objectsA->spawned.empty()) << row.action;
        const Spawned& first = w.objectsA->spawned.front();
        EXPECT_EQ(first.id, row.object) << row.action;
        EXPECT_FLOAT_EQ(first.x, 400.0f + row.dx) << row.action;
        EXPECT_FLOAT_EQ(first.y, row.y) << row.action;
        EXPECT_EQ(first.params, row.params) << row.action;
        EXPECT_EQ(lowest, 800) << row.action;
    }
}

TEST(EarlierZimora, PassageStepsOutByTheStickWithinTheStage) {
    struct Row {
        float x;
        int32_t stickX;
        float expected;
    };
    for (const Row& row :
         {Row{400, 0, 650}, Row{400, 1, 850}, Row{400, -1, 100}, Row{800, 1, 980}}) {
        ZimoraWorld w;
        w.a->x = row.x;
        w.a->stickX = row.stickX;
        w.a->spirit = 1000;
        w.a->SetAction(560);
        for (int i = 0; i < 7; ++i) ZimoraWorld::Step(*w.a);
        EXPECT_FLOAT_EQ(w.a->x, row.expected) << row.x << " " << row.stickX;
    }
}

TEST(EarlierZimora, HeldSpinLastsFromFifteenToOneHundredTwentyTicks) {
    for (bool held : {false, true}) {
        ZimoraWorld w;
        w.a->spirit = 1000;
        w.a->buttons[kB] = held ? 3 : 0;
        w.a->SetAction(525);
        int spinning = 0;
        for (int i = 0; i < 400 && w.a->actionId == 525; ++i) {
            ZimoraWorld::Step(*w.a);
            spinning += w.a->sequenceIndex == 1;
        }
        EXPECT_EQ(spinning, held ? 121 : 16) << held;
    }
}

// ---- Spell cards ------------------------------------------------------------------------

// A Zimora holding one spell card, enough for its cost.
void HoldCard(Zimora& f, uint16_t id) {
    f.hand.push_back({id, 1, {}});
    f.RefreshHandCount();
}

TEST(EarlierZimora, SpellCardsDeclareOnceAndReleaseTheirObjects) {
    dornatest::OwnPatterns own;  // it changes the pattern
    struct Row {
        int16_t action;
        uint16_t card;
        int16_t object;
        int count;
    };
    const Row rows[] = {
        {600, 200, 850, 1},  {601, 201, 851, 1}, {602, 202, 852, 1},
        {603, 203, 853, 1},  {604, 204, 854, 1}, {605, 205, 855, 4},
        {606, 206, 856, 30}, {607, 207, 857, 4}, {615, 215, 865, 1},
    };
    for (const Row& row : rows) {
        ZimoraWorld w;
        // Long enough sequences for every count.
        dornatest::AddSyntheticAction(
            *w.a, {row.action, 4, 30, 4, static_cast<uint8_t>(row.action == 606 ? 0x6 : 0)});
        HoldCard(*w.a, row.card);
        w.a->SetAction(row.action);
        int16_t stop = 0;
        for (int i = 0; i < 400 && w.a->actionId == row.action; ++i) {
            ZimoraWorld::Step(*w.a);
            stop = std::max(stop, w.a->timeStop);
        }
        EXPECT_EQ(w.objectsA->Count(row.object), row.count) << row.action;
        EXPECT_TRUE(w.a->hand.empty()) << row.action;
        EXPECT_EQ(stop, 40) << row.action;
    }
}

TEST(EarlierZimora, SplittingBallsFaceRightWhateverHerFacing) {
    ZimoraWorld w;
    w.a->facing = -1;
    HoldCard(*w.a, 205);
    w.a->SetAction(605);
    w.Run(60);
    ASSERT_EQ(w.objectsA->Count(855), 4);
    for (const Spawned& s : w.objectsA->spawned) EXPECT_EQ(s.facing, 1);
}

TEST(EarlierZimora, ASpellCardCutShortBeforeItsDeclarationKeepsTheCard) {
    ZimoraWorld w;
    HoldCard(*w.a, 200);
    w.a->SetAction(600);
    ZimoraWorld::Step(*w.a);
    w.a->SetAction(kActionStand);
    w.Run(10);
    EXPECT_EQ(w.a->hand.size(), 1u);
    EXPECT_EQ(w.a->timeStop, 0);
}

// ---- Decision -------------------------------------------------------------------------------

// Its frames are opened: its fighters build their own patterns (the
// OwnPatterns base is made before the world's).
struct DecisionWorld : private dornatest::OwnPatterns, ZimoraWorld {
    explicit DecisionWorld(int16_t action = kActionStand) {
        for (int16_t id : {0, 2, 9, 200, 300, 303, 320, 321, 500}) OpenFrames(*a, id);
        b->x = a->x + 80.0f;
        a->SetAction(action);
        a->spirit = 1000;
    }
};

TEST(EarlierZimoraDecision, AttackButtonsByStickAndState) {
    struct Row {
        int button;
        int32_t button_count;
        int32_t stickX, stickY;
        int16_t from;
        int32_t weather;
        int16_t expected;
    };
    const Row rows[] = {
        {kA, 2, 0, 0, 0, 16, 300},  {kA, 1, 0, 0, 0, 16, 0},  // held: on the second frame
        {kA, 2, 1, 0, 0, 16, 302},  {kA, 2, 0, 1, 0, 16, 303},   {kA, 2, 1, 1, 0, 16, 304},
        {kA, 2, 0, 0, 0, 5, 0},     {kA, 2, 1, 0, 200, 16, 305}, {kB, 2, 1, 0, 200, 16, 408},
        {kB, 2, 1, 0, 200, 5, 400},  // no dash B in weather 5
        {kB, 2, 0, 1, 0, 16, 402},  {kC, 2, 1, 0, 0, 16, 411},   {kC, 2, 0, 1, 0, 16, 412},
        {kC, 2, 0, 0, 0, 16, 410},
    };
    for (const Row& row : rows) {
        DecisionWorld w(row.from);
        w.a->weather = row.weather;
        w.a->buttons[row.button] = row.button_count;
        w.a->stickX = row.stickX;
        w.a->stickY = row.stickY;
        w.a->DecideAction();
        EXPECT_EQ(w.a->actionId, row.expected == 0 ? row.from : row.expected)
            << "button " << row.button << " from " << row.from << " expected " << row.expected;
    }
}

TEST(EarlierZimoraDecision, DownARestartsItselfAndTheChainNeedsContact) {
    DecisionWorld w(303);
    dornatest::RequireOwnPattern(*w.a);
    w.a->ownSequenceMap[303]->cancelLevel = 50;  // above its own level
    w.a->stickY = 1;
    w.a->buttons[kA] = 2;
    w.a->DecideAction();
    EXPECT_EQ(w.a->actionId, 303);
    EXPECT_EQ(w.a->actionTicks, 0);

    DecisionWorld c(300);
    c.a->buttons[kA] = 2;
    c.a->contactState = 0;
    dornatest::RequireOwnPattern(*c.a);
    c.a->ownSequenceMap[300]->cancelLevel = 50;
    c.a->DecideAction();
    EXPECT_EQ(c.a->actionId, 300);
    c.a->contactState = 1;
    c.a->DecideAction();
    EXPECT_EQ(c.a->actionId, 320);
}

TEST(EarlierZimoraDecision, BAndCNeedAnOrbButDoNotSpendIt) {
    DecisionWorld w;
    w.a->spirit = 199;
    w.a->buttons[kB] = 2;
    w.a->DecideAction();
    EXPECT_EQ(w.a->actionId, kActionStand);
    w.a->spirit = 200;
    w.a->DecideAction();
    EXPECT_EQ(w.a->actionId, 400);
    EXPECT_EQ(w.a->spirit, 200);
}

TEST(EarlierZimoraDecision, SpecialsByCommandAndSkillLevel) {
    struct Row {
        uint32_t command;
        bool air;
        int8_t slot;       // raised to level 1, or -1
        int16_t expected;  // 0: none
    };
    const Row rows[] = {
        {0x2, false, -1, 500},    {0x4, false, -1, 501},   {0x2, false, 8, 510},
        {0x4, false, 4, 506},     {0x2, true, -1, 502},    {0x2, true, 4, 0},
        {0x200, false, -1, 520},  {0x400, false, 5, 526},  {0x20, false, -1, 540},
        {0x40, false, 6, 546},    {0x20, true, -1, 0},     {0x20, true, 6, 547},
        {0x2000, false, -1, 560}, {0x4000, false, 7, 566}, {0x4000, true, -1, 563},
        {0x4000, true, 11, 0},
    };
    for (const Row& row : rows) {
        DecisionWorld w(row.air ? kActionFall : kActionStand);
        if (row.air) w.a->y = 300.0f;
        if (row.slot >= 0) w.a->effectiveSkillLevels[row.slot] = 1;
        w.a->xCommandBits = row.command;
        w.a->DecideAction();
        if (row.expected == 0) {
            EXPECT_LT(w.a->actionId, 500) << row.command;
        } else {
            EXPECT_EQ(w.a->actionId, row.expected) << row.command;
            EXPECT_EQ(w.a->actionPermissions[(row.expected - 500) / 20], 1);
        }
    }
}

TEST(EarlierZimoraDecision, ASpecialCancelsAnotherOncePerFamily) {
    DecisionWorld w(500);
    dornatest::RequireOwnPattern(*w.a);
    for (int16_t id : {500, 520}) w.a->ownSequenceMap[id]->cancelLevel = 0;
    w.a->currentSequence->cancelLevel = 50;  // no level allows a cancel
    std::fill(std::begin(w.a->actionPermissions), std::end(w.a->actionPermissions), 0);
    w.a->contactState = 1;
    w.a->xCommandBits = 0x200;
    w.a->DecideAction();
    EXPECT_EQ(w.a->actionId, 520);
    w.a->currentSequence->cancelLevel = 50;
    w.a->contactState = 1;
    w.a->xCommandBits = 0x200;
    w.a->DecideAction();
    EXPECT_EQ(w.a->actionId, 520);
    EXPECT_EQ(w.a->actionTicks, 0);  // unchanged: the family's flag is used up
}

TEST(EarlierZimoraDecision, SpellCardsByFrontCardOnTheGroundAndInTheAir) {
    struct Row {
        uint16_t card;
        bool air;
        int16_t expected;  // 0: none
    };
    for (const Row& row : {Row{200, false, 600}, Row{207, false, 607}, Row{215, false, 615},
                           Row{208, false, 0}, Row{206, true, 656}, Row{200, true, 0}}) {
        DecisionWorld w(row.air ? kActionFall : kActionStand);
        if (row.air) w.a->y = 300.0f;
        HoldCard(*w.a, row.card);
        w.a->buttons[kF] = 1;
        w.a->DecideAction();
        if (row.expected == 0)
            EXPECT_LT(w.a->actionId, 600) << row.card;
        else
            EXPECT_EQ(w.a->actionId, row.expected) << row.card;
    }
}

// ---- Card-driven control and script commands -------------------------------------------------

TEST(EarlierZimora, CardDrivenControlHandsTheLastCardsToTheComputer) {
    ZimoraWorld w;
    w.a->controlMode = kControlStoryCards;
    w.a->hand.push_back({250, 0, {}});
    w.a->RefreshHandCount();
    w.a->SetAction(kActionStoryStand);
    w.a->buttons[kA] = 7;
    w.a->UpdateCardDrivenControl();
    EXPECT_EQ(w.a->actionId, kActionStand);
}

namespace {

// The battle level for one test.
struct LevelScope {
    int32_t saved = g_difficulty;
    explicit LevelScope(int32_t level) { g_difficulty = level; }
    ~LevelScope() { g_difficulty = saved; }
};

// Puts her in the story pose and runs her control once with this front card.
void Control(ZimoraWorld& w, uint16_t card) {
    w.a->hand.clear();
    w.a->hand.push_back({card, 0, {}});
    w.a->RefreshHandCount();
    if (w.a->actionId != kActionStoryStand) w.a->SetAction(kActionStoryStand);
    w.a->UpdateCardDrivenControl();
}

}  // namespace

// Each group of phase cards opens with its declaration (770; the ring beams
// with the fade-out 771) and then plays its own boss actions.
TEST(EarlierZimora, CardDrivenControlPlaysTheFrontCardsGroup) {
    const struct {
        uint16_t card;
        std::vector<int16_t> actions;  // started by successive calls
    } rows[] = {
        {0, {770, 710, 710}},  {3, {770, 710}},  {4, {770, 720, 721, 720}},
        {12, {770, 740, 702}}, {16, {771, 700}},
    };
    for (const auto& row : rows) {
        ZimoraWorld w;
        w.a->controlMode = kControlStoryCards;
        for (size_t i = 0; i < row.actions.size(); ++i) {
            Control(w, row.card);
            // A jump is toward the centre (702) or a back jump (703).
            const int16_t a = w.a->actionId == 703 ? 702 : w.a->actionId;
            EXPECT_EQ(a, row.actions[i]) << "card " << row.card << " call " << i;
        }
    }
    // The barrage (8..11) drifts at once after its declaration (no delay
    // yet), walks toward or away from the opponent while its delay runs, and
    // its rain falls while its timer runs.
    ZimoraWorld w;
    w.a->controlMode = kControlStoryCards;
    Control(w, 8);
    EXPECT_EQ(w.a->actionId, 770);
    Control(w, 8);
    EXPECT_EQ(w.a->actionId, 730);
    w.a->barrageDelay = 100;
    Control(w, 8);
    EXPECT_TRUE(w.a->actionId == 705 || w.a->actionId == 706) << w.a->actionId;
    EXPECT_EQ(w.a->barrageDelay, 99);
    w.a->rainTimer = 20;
    Control(w, 8);
    EXPECT_EQ(w.objectsA->Count(920), 1);  // 20 is a multiple of 10 (level 0)
    EXPECT_EQ(w.a->rainTimer, 19);
}

// 710 rings every 90, 72, 72 or 60 ticks of its 390, with a second ring on
// every third (level 1) or every other ring (levels 2 and 3).
TEST(EarlierZimora, RingsByBattleLevel) {
    const int expected[4] = {5 * 12, 6 * 12 + 2 * 12, 6 * 12 + 3 * 12, 7 * 12 + 4 * 12};
    for (int32_t level = 0; level < 4; ++level) {
        LevelScope scope(level);
        ZimoraWorld w;
        w.a->SetAction(710);
        for (int i = 0; i < 1500 && w.a->actionId == 710; ++i) ZimoraWorld::Step(*w.a);
        EXPECT_EQ(w.a->actionId, kActionStoryStand) << level;
        EXPECT_EQ(w.objectsA->Count(900), expected[level]) << level;
        if (level == 0) {
            // One ring of twelve at a time, turning her way and back in turn.
            int n = 0;
            for (const Spawned& o : w.objectsA->spawned)
                if (o.id == 900) {
                    EXPECT_EQ(o.facing, (n++ / 12) % 2 == 0 ? 1 : -1) << n;
                }
        }
    }
}

// The phase change stands her at the stage's centre; after 60 ticks her
// health is whole again and the control starts over, then she fades in over
// 51 ticks.
TEST(EarlierZimora, PhaseChangeRestoresHerAndFadesHerIn) {
    ZimoraWorld w;
    w.a->health = 10;
    w.a->ControlStep() = 3;
    w.a->SetAlpha(0);
    w.a->SetAction(750);
    for (int i = 0; i < 59; ++i) ZimoraWorld::Step(*w.a);
    EXPECT_FLOAT_EQ(w.a->x, 640.0f);
    EXPECT_FLOAT_EQ(w.a->y, 200.0f);
    EXPECT_EQ(w.a->health, 10);
    ZimoraWorld::Step(*w.a);
    EXPECT_EQ(w.a->health, w.a->maxHealth);
    EXPECT_EQ(w.a->ControlStep(), 1);
    EXPECT_EQ(w.a->phaseWon, 1);
    for (int i = 0; i < 49; ++i) ZimoraWorld::Step(*w.a);
    EXPECT_EQ(w.a->Alpha(), 250);
    ZimoraWorld::Step(*w.a);
    EXPECT_EQ(w.a->Alpha(), 255);
}

// Every boss and story action comes to rest (the charges with their gaps'
// hand-over, so with her own pool), at every level.
TEST(EarlierZimora, StoryActionsComeToRest) {
    for (int32_t level = 0; level < 4; ++level) {
        LevelScope scope(level);
        for (int16_t id : {710, 720, 721, 730, 740, 741, 770, 794, 795, 797, 798}) {
            ZimoraWorld w(true);
            if (id == 795) w.a->y = 300.0f;
            w.a->SetAction(id);
            int i = 0;
            for (; i < 3000 && !ZimoraWorld::Resting(w.a->actionId); ++i) {
                ZimoraWorld::Step(*w.a);
                ASSERT_TRUE(std::isfinite(w.a->x) && std::isfinite(w.a->y)) << id;
            }
            EXPECT_TRUE(ZimoraWorld::Resting(w.a->actionId))
                << id << " level " << level << " still in " << w.a->actionId;
        }
    }
}

TEST(EarlierZimora, ScriptCommandsPlaceHerAndWait) {
    ZimoraWorld w;
    EXPECT_EQ(w.a->RunCharacterScriptCommand(50), 0);
    EXPECT_EQ(w.a->actionId, 797);
    EXPECT_FLOAT_EQ(w.a->x, 240.0f);
    EXPECT_EQ(w.a->RunCharacterScriptCommand(51), 1);  // still walking in
    EXPECT_EQ(w.objectsA->Count(899), 1);
    EXPECT_FLOAT_EQ(w.objectsA->spawned.back().x, 360.0f);
    EXPECT_EQ(w.a->RunCharacterScriptCommand(5), 0);
    EXPECT_EQ(w.a->RunCharacterScriptCommand(7), 0);
    EXPECT_EQ(w.a->RunCharacterScriptCommand(4242), 1);
}

// ---- Objects ------------------------------------------------------------------------------------

// The beam sheds its bullets from tick 30 to 90 of its sequence every 20,
// 10, 8 or 6 ticks by level (so at level 0 only on 40, 60 and 80), three
// objects at a time at a point running outward along it.
TEST(EarlierZimoraObject, BeamShedsBulletsByLevel) {
    const std::vector<int32_t> expected[4] = {{40, 60, 80},
                                              {30, 40, 50, 60, 70, 80, 90},
                                              {32, 40, 48, 56, 64, 72, 80, 88},
                                              {30, 36, 42, 48, 54, 60, 66, 72, 78, 84, 90}};
    for (int32_t level = 0; level < 4; ++level) {
        LevelScope scope(level);
        ZimoraWorld w(true);
        const float p[3] = {0.0f, 60.0f, 2.0f};
        CharacterObject* beam = w.a->SpawnObject(940, 640.0f, 500.0f, 1, 1, p, 3);
        ASSERT_NE(beam, nullptr);
        std::vector<int32_t> ticks;
        auto& list = w.a->objectManager->GetObjectList();
        for (int i = 0; i < 100; ++i) {
            const int32_t t = beam->actionTicks;
            const size_t before = list.size();
            ZimoraWorld::Step(*w.a);
            if (list.size() >= before + 3) ticks.push_back(t);
        }
        EXPECT_EQ(ticks, expected[level]) << level;
    }
}

// The card control's portal calls one beam at level 0 (tick 50), two at
// level 1 and three above.
TEST(EarlierZimoraObject, ControlPortalCallsBeamsByLevel) {
    for (int32_t level = 0; level < 4; ++level) {
        LevelScope scope(level);
        ZimoraWorld w(true);
        const float p[3] = {0.0f, 0.0f, 0.0f};
        w.a->SpawnObject(930, 640.0f, 200.0f, 1, 1, p, 3);
        int lines = 0;
        for (int i = 0; i < 100; ++i) {
            ZimoraWorld::Step(*w.a);
            if (i + 1 == 60) {
                for (CharacterObject* o : w.a->objectManager->GetObjectList())
                    lines += o->actionId == 930 && o->sequenceIndex == 1;
            }
        }
        EXPECT_EQ(lines, level == 0 ? 1 : level == 1 ? 2 : 3) << level;
    }
}

// Her story gap shows her only inside it (her own mask) for 60 updates; a
// blade is seen only inside its gap's shape for its first 20.
TEST(EarlierZimoraObject, GapsMaskUntilTheyOpen) {
    ZimoraWorld w(true);
    const float gap[3] = {0.0f, 0.0f, 0.0f};
    w.a->SpawnObject(899, 360.0f, 100.0f, 1, -1, gap, 3);
    ASSERT_NE(w.a->maskSprite, nullptr);
    EXPECT_FLOAT_EQ(w.a->maskSprite->x, 360.0f);
    EXPECT_FLOAT_EQ(w.a->maskSprite->scaleX, 2.0f);
    const float blade[3] = {0.0f, 10.0f, 1.0f};
    CharacterObject* b = w.a->SpawnObject(856, 500.0f, 200.0f, 1, 1, blade, 3);
    ASSERT_NE(b->maskSprite, nullptr);
    EXPECT_FLOAT_EQ(b->maskSprite->x, 500.0f);
    for (int i = 0; i < 20; ++i) ZimoraWorld::Step(*w.a);
    EXPECT_NE(b->maskSprite, nullptr);
    ZimoraWorld::Step(*w.a);
    EXPECT_EQ(b->maskSprite, nullptr);
    for (int i = 0; i < 39; ++i) ZimoraWorld::Step(*w.a);
    EXPECT_NE(w.a->maskSprite, nullptr);
    ZimoraWorld::Step(*w.a);
    EXPECT_EQ(w.a->maskSprite, nullptr);
}

TEST(EarlierZimoraObject, BulletStopsOnContactThenFadesOut) {
    ZimoraWorld w(true);
    const float p[3] = {0.0f, 10.0f, 0.0f};
    CharacterObject* o = w.a->SpawnObject(800, 500.0f, 100.0f, 1, 1, p, 3);
    ASSERT_NE(o, nullptr);
    ZimoraWorld::Step(*w.a);
    EXPECT_FLOAT_EQ(o->x, 510.0f);
    o->contactState = 1;
    ZimoraWorld::Step(*w.a);
    EXPECT_FLOAT_EQ(o->x, 510.0f);
    EXPECT_EQ(o->speedX, 0.0f);
    EXPECT_EQ(o->frameIndex, 1);
    for (int i = 0; i < 20; ++i) ZimoraWorld::Step(*w.a);
    EXPECT_EQ(CountLive(*w.a, 800), 0);
}

TEST(EarlierZimoraObject, SecondLegAcceleratesToThirty) {
    ZimoraWorld w(true);
    const float p[4] = {0.0f, 10.0f, 1.0f, 0.0f};
    CharacterObject* o = w.a->SpawnObject(801, 0.0f, 100.0f, 1, 1, p, 4);
    ASSERT_NE(o, nullptr);
    for (int i = 0; i < 25; ++i) ZimoraWorld::Step(*w.a);
    EXPECT_FLOAT_EQ(o->Parameter(1), 30.0f);
}

TEST(EarlierZimoraObject, CompanionEndsOnTheFirstFrameOfANewReaction) {
    ZimoraWorld w(true);
    w.a->y = 300.0f;
    w.a->SpawnCompanion(-1);
    ZimoraWorld::Step(*w.a);
    EXPECT_EQ(CountLive(*w.a, 999), 1);
    w.a->knockBackX = 5.0f;
    w.a->SetAction(73);
    w.a->hitStop = 1;  // her action holds on its first frame
    ZimoraWorld::Step(*w.a);
    EXPECT_EQ(CountLive(*w.a, 999), 0);
    EXPECT_EQ(w.a->hitObjectActive, 0);
}

// On her sample pattern the pillar's opening (810, sequence 0) closes soon
// after it drops the pillar, and the pillar fades out in its landing frame:
// it neither stands half faded nor lands again in its next sequence.
TEST(EarlierZimoraObject, SampleShapedPillarAndItsOpeningEnd) {
    ZimoraWorld w(true);
    dornatest::UseSamplePattern(*w.a, "zimora", tools::SampleEarlierZimoraEntries);
    const float none[3] = {0.0f, 0.0f, 0.0f};
    ASSERT_NE(w.a->SpawnObject(810, 400.0f, 0.0f, 1, 1, none, 3), nullptr);
    int ended = -1, pillars = 0, laterFrames = 0;
    for (int i = 0; i < 1500 && ended < 0; ++i) {
        ZimoraWorld::Step(*w.a);
        for (CharacterObject* o : w.a->objectManager->GetObjectList()) {
            if (o->actionId != 810 || o->alive <= 0 || o->sequenceIndex < 1 || o->sequenceIndex > 3)
                continue;
            ++pillars;
            laterFrames += o->frameIndex >= 2;
        }
        if (CountLive(*w.a, 810) == 0) ended = i;
    }
    EXPECT_GT(pillars, 0) << "the opening drops its pillar";
    EXPECT_EQ(laterFrames, 0) << "the pillar fades out in its landing frame";
    EXPECT_GE(ended, 0);
    EXPECT_LT(ended, 300);
}

}  // namespace dorna
