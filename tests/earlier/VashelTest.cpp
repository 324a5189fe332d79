// The earlier game's Vashel on a synthetic pattern: invariants over every
// action and object she handles, the rules of her normals, specials and
// satellites, her decision and her story-script commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/earlier/SamplePattern.h"
#include "tests/earlier/VashelWorld.h"
#include "tools/SampleEarlierVashel.h"

namespace dorna {

using dornatest::Spawned;
using dornatest::VashelWorld;

namespace {

constexpr int kButtonB = 1, kButtonC = 2;

int CountLive(Vashel& f, int16_t id) {
    int n = 0;
    for (CharacterObject* o : f.objectManager->GetObjectList())
        n += o->actionId == id && o->alive > 0;
    return n;
}

// Puts a fighter in the air for the actions that start there.
void Airborne(Vashel& f, int16_t id) {
    const bool air = (id >= 6 && id <= 9) || id == 202 || id == 203 || id == 225 || id == 226 ||
                     id == 214 || (id >= 306 && id <= 310) || id == 404 || id == 406 || id == 409 ||
                     (id >= 414 && id <= 416) || id == 507 || id == 508 || id == 522 || id == 523 ||
                     id == 542 || id == 543 || id == 547 || id == 548;
    if (air) f.y = 300.0f;
}

}  // namespace

// ---- Invariants ----------------------------------------------------------------

TEST(EarlierVashel, EveryOwnActionReachesRestWithoutNaN) {
    for (int16_t id : dornatest::VashelOwnActionIds()) {
        VashelWorld w(true);
        Airborne(*w.a, id);
        w.a->spirit = 1000;
        w.a->SetAction(id);
        bool finite = true;
        int taken = -1;
        for (int i = 0; i < 3000 && taken < 0; ++i) {
            if (i > 0 && VashelWorld::Resting(w.a->actionId)) taken = i;
            VashelWorld::Step(*w.a);
            finite = finite && std::isfinite(w.a->x) && std::isfinite(w.a->y) &&
                     std::isfinite(w.a->speedX) && std::isfinite(w.a->speedY);
        }
        EXPECT_GE(taken, 0) << "action " << id << " still in " << w.a->actionId;
        EXPECT_TRUE(finite) << "action " << id;
    }
}

// On her sample pattern the moves whose rules leave a hold for the next
// sequence have one after it: none comes round to its first sequence and
// plays again (the charged ground shot once fired a second, uncharged shot,
// and 609 used its card again), and each shot places one doll.
TEST(EarlierVashel, SampleShapedMovesPlayThroughOnce) {
    struct Row {
        int16_t id;
        int held;   // button held from the start, -1 none
        int dolls;  // dolls 801..803 placed, -1 not counted
    } rows[] = {{400, kButtonB, 1}, {400, -1, 1}, {609, -1, -1}};
    for (const Row& r : rows) {
        VashelWorld w;
        dornatest::UseSamplePattern(*w.a, "vashel", tools::SampleEarlierVashelEntries);
        w.a->spirit = 1000;
        w.a->SetAction(r.id);
        bool left = false, cameRound = false;
        int rest = -1;
        for (int i = 0; i < 2000 && rest < 0; ++i) {
            if (r.held >= 0) w.a->buttons[r.held] = i + 1;
            VashelWorld::Step(*w.a);
            if (w.a->actionId != r.id) {
                if (VashelWorld::Resting(w.a->actionId)) rest = i;
            } else if (w.a->sequenceIndex != 0) {
                left = true;
            } else if (left) {
                cameRound = true;
            }
        }
        EXPECT_GE(rest, 0) << r.id << " still in " << w.a->actionId;
        EXPECT_FALSE(cameRound) << r.id << " held " << r.held;
        if (r.dolls >= 0) {
            EXPECT_EQ(w.objectsA->Count(801) + w.objectsA->Count(802) + w.objectsA->Count(803),
                      r.dolls)
                << r.id << " held " << r.held;
        }
    }
}

// On her sample pattern the dolls held before her come back and end once
// her move is over: the spell cards' line dolls (852, 855) and the readied
// dolls 568 leaves for the releases 565 and 566 (831, 834). 605's ring once
// stayed in its flight for good, the others in the sequence after their hold.
TEST(EarlierVashel, SampleShapedHeldDollsEndAfterTheirMove) {
    struct Row {
        std::vector<int16_t> actions;
        int16_t object;
    } rows[] = {{{602}, 852}, {{605}, 855}, {{568, 565}, 831}, {{568, 566}, 834}};
    for (const Row& r : rows) {
        VashelWorld w(true);
        dornatest::UseSamplePattern(*w.a, "vashel", tools::SampleEarlierVashelEntries);
        int seen = 0;
        for (int16_t id : r.actions) {
            w.a->spirit = 1000;
            if (id >= 600) {
                w.a->hand.push_back({static_cast<uint16_t>(id - 400), 1, {}});
                w.a->RefreshHandCount();
            }
            w.a->SetAction(id);
            for (int i = 0; i < 2000 && (i == 0 || !VashelWorld::Resting(w.a->actionId)); ++i) {
                VashelWorld::Step(*w.a);
                seen = std::max(seen, CountLive(*w.a, r.object));
            }
        }
        for (int i = 0; i < 600; ++i) VashelWorld::Step(*w.a);
        EXPECT_GT(seen, 0) << r.object;
        EXPECT_EQ(CountLive(*w.a, r.object), 0) << r.object;
    }
}

TEST(EarlierVashel, EveryObjectStaysFiniteAndThePoolRefills) {
    for (int16_t id : dornatest::VashelObjectIds()) {
        VashelWorld w(true);
        w.a->spirit = 1000;
        int sequences = dornatest::kVashelSequences;
        for (const dornatest::ActionShape& shape : dornatest::VashelObjectShapes())
            if (shape.id == id) sequences = shape.sequences;
        // Every sequence, twice over the pool's size in all.
        for (int round = 0; round < 4; ++round) {
            for (int s = 0; s < sequences; ++s) {
                const float p[4] = {30.0f, 8.0f, static_cast<float>(s), 2.0f};
                w.a->SpawnObject(id, 500.0f, 100.0f, 1, 1, p, 4);
            }
            for (int i = 0; i < 700; ++i) VashelWorld::Step(*w.a);
            // She is hit: every doll tied to her falls or ends.
            w.a->SetAction(50);
            for (int i = 0; i < 300; ++i) VashelWorld::Step(*w.a);
            w.a->SetAction(kActionStand);
        }
        for (CharacterObject* o : w.a->objectManager->GetObjectList())
            EXPECT_TRUE(std::isfinite(o->x) && std::isfinite(o->y)) << id;
        EXPECT_LT(CountLive(*w.a, id), 256) << id;
        const float p[3] = {0.0f, 0.0f, 0.0f};
        EXPECT_NE(w.a->SpawnObject(id, 500.0f, 100.0f, 1, 1, p, 3), nullptr) << id;
        EXPECT_GE(w.a->satelliteCount, 0);
        EXPECT_LE(w.a->satelliteCount, Vashel::kSatelliteSlots);
    }
}

TEST(EarlierVashel, FacingLeftMirrorsFacingRight) {
    for (int16_t id : dornatest::VashelOwnActionIds()) {
        // The entrances stop at fixed points of the stage.
        if (id == 797 || id == 798) continue;
        VashelWorld r, l;
        l.a->facing = -1;
        l.a->x = 1280.0f - r.a->x;
        l.b->x = 1280.0f - r.b->x;
        l.b->facing = 1;
        for (VashelWorld* w : {&r, &l}) {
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
            // 304's dolls stand 30 to the right whatever her facing.
            if (id != 304) {
                EXPECT_FLOAT_EQ(b.x, 1280.0f - a.x) << id << " object " << a.id;
            }
            // 730's dolls face by the pattern's phase, not by hers.
            if (a.id != 902) {
                EXPECT_EQ(b.facing, -a.facing);
            }
            EXPECT_EQ(b.params, a.params);
        }
    }
}

// ---- Normals ----------------------------------------------------------------------

TEST(EarlierVashel, NormalsSpawnTheirDolls) {
    // Frame events fire in the first sequence, the shots' as the second begins.
    struct Row {
        int16_t action;
        int16_t object;
        int count;
        int8_t layer;
        std::vector<float> first;
    };
    const Row rows[] = {
        {301, 849, 1, 1, {0, 0, 1}},     {302, 849, 1, 1, {0, 0, 8}},
        {307, 849, 1, 1, {0, 0, 16}},    {308, 849, 6, 1, {0, 13, 17}},
        {309, 849, 6, 1, {0, 13, 24}},   {408, 849, 1, 1, {0, 0, 19}},
        {418, 849, 4, -1, {0, 0, 21}},   {400, 801, 1, 1, {-74, 100, 0}},
        {401, 803, 1, 1, {-74, 100, 0}}, {402, 801, 1, 1, {0, 0, 7}},
        {406, 801, 1, 1, {-74, 100, 1}}, {410, 805, 1, 1, {-45, 40, 0}},
        {412, 805, 1, 1, {-80, 40, 0}},  {416, 805, 1, 1, {80, 40, 0}},
    };
    for (const Row& row : rows) {
        VashelWorld w;
        Airborne(*w.a, row.action);
        w.a->spirit = 1000;
        w.a->SetAction(row.action);
        const bool shot = content::In(row.action, 400, 406) && row.action != 402;
        w.Run(dornatest::kVashelFrames + (shot ? 1 : -1));
        EXPECT_EQ(w.objectsA->Count(row.object), row.count) << row.action;
        ASSERT_FALSE(w.objectsA->spawned.empty()) << row.action;
        const Spawned& first = w.objectsA->spawned.front();
        EXPECT_EQ(first.layer, row.layer) << row.action;
        EXPECT_EQ(first.params, row.first) << row.action;
    }
}

// The crouching volley releases five dolls at most, one every fourth update
// of its frames 4..6, fanning up 13 degrees at a time.
TEST(EarlierVashel, CrouchingVolleyFiresFiveAtMost) {
    dornatest::OwnPatterns own;  // it changes the pattern
    VashelWorld w;
    dornatest::AddSyntheticAction(*w.a, {304, 1, 8, 10, 0});
    w.a->SetAction(304);
    w.Run(80);
    ASSERT_EQ(w.objectsA->Count(849), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(w.objectsA->spawned[i].params[0], -10.0f - 13.0f * static_cast<float>(i));
}

// A shot costs one orb; held through its decision it sends the charged doll.
TEST(EarlierVashel, ShotChargesWhileTheButtonIsHeld) {
    for (bool held : {false, true}) {
        VashelWorld w;
        w.a->spirit = 1000;
        w.a->buttons[kButtonB] = held ? 5 : 0;
        w.a->SetAction(400);
        w.Run(dornatest::kVashelFrames + 2);
        EXPECT_EQ(w.objectsA->Count(held ? 802 : 801), 1) << held;
        EXPECT_EQ(w.a->spirit, 800);
        EXPECT_EQ(w.a->sequenceIndex, held ? 4 : 1) << held;
        EXPECT_EQ(w.a->actionId, 400);
    }
}

// ---- Specials and satellites -------------------------------------------------------

TEST(EarlierVashel, SpecialsReleaseTheirDollsAndSpendOneOrb) {
    struct Row {
        int16_t action;
        int16_t object;
        float dx, dy;
        std::vector<float> params;
    };
    const Row rows[] = {
        {500, 810, 8, 100, {20, 30, 0}},    {501, 810, 8, 100, {-25, 30, 0}},
        {505, 811, 8, 100, {0, 25, 0}},     {506, 811, 8, 100, {-45, 25, 0}},
        {530, 817, 0, 100, {3, 5, 0}},      {531, 817, 0, 100, {3, 5, 9}},
        {540, 820, 0, 120, {4, 15, 0, 30}}, {541, 820, 0, 120, {5, 17, 0, 0}},
        {525, 816, 124, 100, {2, 21, 0}},   {526, 816, 124, 100, {10, 21, 0}},
    };
    for (const Row& row : rows) {
        VashelWorld w;
        w.a->spirit = 1000;
        w.a->SetAction(row.action);
        int16_t lowest = 1000;
        for (int i = 0; i < 4 * dornatest::kVashelFrames; ++i) {
            VashelWorld::Step(*w.a);
            lowest = std::min(lowest, w.a->spirit);
        }
        ASSERT_FALSE(w.objectsA->spawned.empty()) << row.action;
        const Spawned& first = w.objectsA->spawned.front();
        EXPECT_EQ(first.id, row.object) << row.action;
        EXPECT_FLOAT_EQ(first.x, 400.0f + row.dx) << row.action;
        EXPECT_FLOAT_EQ(first.y, row.dy) << row.action;
        EXPECT_EQ(first.params, row.params) << row.action;
        EXPECT_EQ(lowest, 800) << row.action;
    }
}

// The hop-back volley: n-th shot at base - 25 n; held, five more steps of 15
// from 60; the count grows with card 101's level.
TEST(EarlierVashel, HopBackVolleysByChargeAndLevel) {
    struct Row {
        bool held;
        int8_t level;
        int shots;
        float firstAngle;
    };
    const Row rows[] = {{false, 0, 3, 45.0f},
                        {false, 2, 4, 45.0f},
                        {false, 4, 5, 45.0f},
                        {true, 0, 5, 60.0f},
                        {true, 4, 7, 60.0f}};
    for (const Row& row : rows) {
        VashelWorld w;
        w.a->spirit = 1000;
        w.a->skillLevels[1] = static_cast<uint8_t>(row.level);
        w.a->buttons[kButtonB] = row.held ? 5 : 0;
        w.a->SetAction(520);
        for (int i = 0; i < 400; ++i) {
            w.a->UpdateStatus();
            w.a->Update();
            w.a->ApplyMovement();
            w.a->SettleStatus();
            w.a->CountDownTimers();
        }
        EXPECT_EQ(w.objectsA->Count(815), row.shots) << row.held << " " << int{row.level};
        ASSERT_FALSE(w.objectsA->spawned.empty());
        EXPECT_FLOAT_EQ(w.objectsA->spawned.front().params[0], row.firstAngle);
    }
}

TEST(EarlierVashel, ReadyingStopsAtThreeSatellites) {
    VashelWorld w;
    for (int n = 1; n <= 4; ++n) {
        w.a->spirit = 1000;
        w.a->SetAction(568);
        w.Run(dornatest::kVashelFrames);
        EXPECT_EQ(w.a->readySatelliteCount, std::min(n, 3));
        ASSERT_EQ(w.objectsA->Count(830), n);
        EXPECT_FLOAT_EQ(w.objectsA->spawned.back().params[2], static_cast<float>(std::min(n, 3)));
        EXPECT_EQ(w.objectsA->spawned.back().layer, -1);
    }
}

// 570 aims at the newest station; with none it fires straight ahead.
TEST(EarlierVashel, TetherShotAimsAtTheNewestStation) {
    for (int stations : {0, 2}) {
        VashelWorld w;
        w.a->spirit = 1000;
        w.a->satelliteCount = static_cast<int16_t>(stations);
        w.a->satelliteX[1] = 400.0f + 13.0f + 100.0f;
        w.a->satelliteY[1] = 115.0f + 100.0f;
        w.a->SetAction(570);
        w.Run(dornatest::kVashelFrames + 1);
        ASSERT_EQ(w.objectsA->Count(827), 2) << stations;
        EXPECT_FLOAT_EQ(w.objectsA->spawned[0].params[0], stations ? -45.0f : 0.0f);
        EXPECT_FLOAT_EQ(w.objectsA->spawned[1].params[2], 2.0f);
    }
}

// Heavy-shot dolls station themselves at their return while the table has
// room: one more than the limit 1 by default, four with card 103 at 4.
TEST(EarlierVashel, HeavyShotDollsStationUpToTheLimit) {
    for (int8_t level : {0, 4}) {
        VashelWorld w(true);
        w.a->skillLevels[3] = static_cast<uint8_t>(level);
        for (int n = 0; n < 5; ++n) {
            const float p[3] = {0.0f, 40.0f, 0.0f};
            w.a->SpawnObject(805, 400.0f + 50.0f * n, 100.0f, 1, 1, p, 3);
            w.a->SettleStatus();  // the levels in effect
            for (int i = 0; i < 400; ++i) w.a->objectManager->Update();
        }
        EXPECT_EQ(w.a->satelliteCount, level == 4 ? 4 : 2) << int{level};
        // She is knocked out: the table empties and the stations fall.
        w.a->health = 0;
        w.Run(5);
        EXPECT_EQ(w.a->satelliteCount, 0);
        for (CharacterObject* o : w.a->objectManager->GetObjectList()) {
            if (o->actionId == 805) {
                EXPECT_EQ(o->sequenceIndex, 6);
            }
        }
    }
}

// ---- Spell cards ------------------------------------------------------------------

TEST(EarlierVashel, SpellCardsDeclareOnceAndReleaseTheirDolls) {
    dornatest::OwnPatterns own;  // it changes the pattern
    struct Row {
        int16_t action;
        int16_t object;
        int count;
    };
    const Row rows[] = {{600, 850, 1}, {601, 851, 6}, {602, 852, 1}, {603, 853, 1}, {604, 854, 12},
                        {605, 855, 6}, {606, 856, 8}, {607, 857, 1}, {608, 858, 1}};
    for (const Row& row : rows) {
        VashelWorld w;
        // Long enough sequences for every count.
        dornatest::AddSyntheticAction(
            *w.a, {row.action, 4, 30, 4, static_cast<uint8_t>(row.action == 606 ? 0x2 : 0)});
        w.a->hand.push_back({static_cast<uint16_t>(row.action - 400), 1, {}});
        w.a->RefreshHandCount();
        w.a->SetAction(row.action);
        int16_t stop = 0;
        for (int i = 0; i < 600 && w.a->actionId == row.action; ++i) {
            VashelWorld::Step(*w.a);
            stop = std::max(stop, w.a->timeStop);
        }
        EXPECT_EQ(w.objectsA->Count(row.object), row.count) << row.action;
        EXPECT_TRUE(w.a->hand.empty()) << row.action;
        EXPECT_EQ(stop, 40) << row.action;
    }
}

// 609 keeps her untouchable through its first sequence, and a stationed
// doll answers it as the station 859.
TEST(EarlierVashel, StationsAnswerTheCallOf609) {
    dornatest::OwnPatterns own;  // it changes the pattern
    VashelWorld w(true);
    const float p[3] = {0.0f, 40.0f, 0.0f};
    w.a->SpawnObject(805, 500.0f, 100.0f, 1, 1, p, 3);
    for (int i = 0; i < 400; ++i) w.a->objectManager->Update();
    ASSERT_EQ(w.a->satelliteCount, 1);
    w.a->hand.push_back({209, 1, {}});
    w.a->RefreshHandCount();
    // Its pose outlasts the declaration's time stop (her objects wait then).
    dornatest::AddSyntheticAction(*w.a, {609, 3, 30, 4, 0});
    w.a->SetAction(609);
    bool guarded = true;
    for (int i = 0; i < 140; ++i) {
        VashelWorld::Step(*w.a);
        if (w.a->sequenceIndex == 0) guarded = guarded && w.a->meleeInvulnerable > 0;
    }
    EXPECT_TRUE(guarded);
    EXPECT_EQ(w.a->satelliteCount, 0);
    int answering = 0;
    for (CharacterObject* o : w.a->objectManager->GetObjectList())
        answering += o->actionId == 859 && (o->sequenceIndex == 1 || o->sequenceIndex == 2);
    EXPECT_EQ(answering, 1);
}

// ---- Decision -------------------------------------------------------------------------

TEST(EarlierVashelDecision, SpecialsByCommandAndSkillCards) {
    dornatest::OwnPatterns own;  // it changes the pattern
    struct Row {
        uint32_t command;
        int card;  // learned skill card, 0 none
        int16_t stations, ready;
        bool ground;
        int16_t expected;
    };
    const Row rows[] = {
        {0x2, 0, 0, 0, true, 500},          {0x4, 104, 0, 0, true, 506},
        {0x200, 109, 0, 0, true, 530},      {0x400, 105, 0, 0, true, 526},
        {0x20, 0, 0, 0, true, 540},         {0x40, 106, 0, 0, true, 546},
        {0x20000000, 107, 0, 3, true, 566}, {0x20000000, 107, 0, 1, true, 568},
        {0x40000000, 107, 0, 1, true, 565}, {0x40000000, 111, 1, 0, true, 570},
        {0x40000000, 0, 1, 0, true, 560},   {0x40000000, 0, 0, 0, true, 0},
        {0x200, 0, 0, 0, false, 0},         {0x20, 0, 0, 0, false, 542},
        {0x40, 106, 0, 0, false, 548},      {0x2, 104, 0, 0, false, 507},
    };
    for (const Row& row : rows) {
        VashelWorld w;
        w.a->spirit = 1000;
        if (!row.ground) w.a->y = 300.0f;
        w.a->SetAction(row.ground ? kActionStand : kActionFall);
        dornatest::RequireOwnPattern(*w.a);
        w.a->currentFrameData->frameFlags |= 0x20;
        if (row.card) w.a->effectiveSkillLevels[row.card - 100] = 1;
        w.a->satelliteCount = row.stations;
        w.a->readySatelliteCount = row.ready;
        w.a->xCommandBits = row.command;
        w.a->DecideAction();
        const int16_t got =
            w.a->actionId == kActionStand || w.a->actionId == kActionFall ? 0 : w.a->actionId;
        EXPECT_EQ(got, row.expected) << std::hex << row.command << std::dec << " " << row.card;
    }
}

TEST(EarlierVashelDecision, NoSpecialOrShotWithoutAnOrb) {
    dornatest::OwnPatterns own;  // it changes the pattern
    VashelWorld w;
    w.a->spirit = 199;
    w.a->SetAction(kActionStand);
    dornatest::RequireOwnPattern(*w.a);
    w.a->currentFrameData->frameFlags |= 0x20;
    w.a->xCommandBits = 0x2;
    w.a->buttons[kButtonC] = 2;
    w.a->DecideAction();
    EXPECT_EQ(w.a->actionId, kActionStand);
}

// ---- Class and script commands ------------------------------------------------------

TEST(EarlierVashel, OrbitClockWrapsBelow360) {
    VashelWorld w;
    int16_t highest = 0;
    for (int i = 0; i < 800; ++i) {
        w.a->Update();
        highest = std::max(highest, w.a->orbitClock);
    }
    EXPECT_EQ(highest, 359);
    EXPECT_EQ(w.a->orbitClock, 800 % 360);
}

// The card-driven control: the card's declaration first, then its pattern
// step by step while she stands; a hit sends it back to the declaration.
TEST(EarlierVashel, CardDrivenControlDeclaresThenPlaysTheCardsPattern) {
    VashelWorld w;
    w.a->controlMode = 2;
    w.a->buttons[0] = 5;
    w.a->UpdateCardDrivenControl();  // no card: she presses nothing
    EXPECT_EQ(w.a->buttons[0], 0);
    EXPECT_EQ(w.a->actionId, kActionStand);
    w.a->hand.push_back({0, 1, {}});
    w.a->RefreshHandCount();
    const int16_t expected[] = {770, 710, 701, 711, 701};
    for (int16_t action : expected) {
        w.a->SetAction(kActionStoryStand);
        w.a->UpdateCardDrivenControl();
        EXPECT_EQ(w.a->actionId, action);
    }
    // Knocked down, the opponent is not shot at: the pattern waits.
    w.b->health = 0;
    w.a->SetAction(kActionStoryStand);
    w.a->UpdateCardDrivenControl();
    EXPECT_EQ(w.a->actionId, kActionStoryStand);
    w.b->health = 10000;
    w.a->SetAction(50);
    w.a->UpdateCardDrivenControl();
    w.a->SetAction(kActionStoryStand);
    w.a->UpdateCardDrivenControl();
    EXPECT_EQ(w.a->actionId, 770);
}

TEST(EarlierVashel, CameraPanTakes186CallsAfterCommandOne) {
    VashelWorld w;
    EXPECT_EQ(w.a->RunCharacterScriptCommand(1), 0);
    int calls = 1;
    while (w.a->RunCharacterScriptCommand(2) != 0) ++calls;
    EXPECT_EQ(calls, 187);
    EXPECT_EQ(w.a->RunCharacterScriptCommand(99), 1);
}

}  // namespace dorna
