// The earlier game's Hovra on a synthetic pattern: invariants over every
// action and object it handles, and the rules of its own timers, specials,
// spell cards, objects, decision, card-driven control and script commands.
#include <gtest/gtest.h>

#include <cmath>

#include "earlier/battle/Seams.h"
#include "tests/earlier/HovraWorld.h"

namespace dorna {

using dornatest::HovraWorld;

namespace {

int CountHovraLive(Hovra& f, int16_t id, int seqFirst = 0, int seqLast = 99) {
    int n = 0;
    for (CharacterObject* o : f.objectManager->GetObjectList())
        n += o->actionId == id && o->alive > 0 && o->sequenceIndex >= seqFirst &&
             o->sequenceIndex <= seqLast;
    return n;
}

HovraObject* FirstHovraObject(Hovra& f, int16_t id, int seq) {
    for (CharacterObject* o : f.objectManager->GetObjectList())
        if (o->actionId == id && o->sequenceIndex == seq && o->alive > 0)
            return static_cast<HovraObject*>(o);
    return nullptr;
}

// Puts a fighter in the air on the way down where its action starts there.
void HovraAirborne(Hovra& f, int16_t id) {
    const bool air = (id >= 6 && id <= 9) || id == 202 || id == 203 || id == 225 || id == 226 ||
                     id == 214 || (id >= 306 && id <= 309) || (id >= 404 && id <= 406) ||
                     id == 414 || id == 415 || id == 507 || id == 508 || id == 522 || id == 523 ||
                     id == 650 || id == 795 || id == 797 || id == 798;
    if (air) f.y = 150.0f;
}

// Runs the level as the battle's for the scope.
struct HovraLevel {
    explicit HovraLevel(int32_t level) : saved(g_difficulty) { g_difficulty = level; }
    ~HovraLevel() { g_difficulty = saved; }
    int32_t saved;
};

}  // namespace

// ---- Invariants ----------------------------------------------------------------

TEST(EarlierHovra, EveryOwnActionReachesRestWithoutNaN) {
    for (int16_t id : dornatest::HovraOwnActionIds()) {
        HovraWorld w(true);
        HovraAirborne(*w.a, id);
        w.a->spirit = 1000;
        w.a->SetAction(id);
        bool finite = true;
        int taken = -1;
        // The story giant stands in its sequence 1 until the control moves it.
        auto resting = [&w] {
            return HovraWorld::Resting(w.a->actionId) ||
                   (w.a->actionId == 730 && w.a->sequenceIndex == 1);
        };
        for (int i = 0; i < 3000 && taken < 0; ++i) {
            if (i > 0 && resting()) taken = i;
            HovraWorld::Step(*w.a);
            finite = finite && std::isfinite(w.a->x) && std::isfinite(w.a->y) &&
                     std::isfinite(w.a->speedX) && std::isfinite(w.a->speedY) &&
                     std::isfinite(w.a->scaleX);
        }
        EXPECT_GE(taken, 0) << "action " << id << " still in " << w.a->actionId;
        EXPECT_TRUE(finite) << "action " << id;
    }
}

TEST(EarlierHovra, EveryObjectEndsAndStaysFinite) {
    for (const auto& [id, first, last] : dornatest::HovraObjectIds()) {
        HovraWorld w(true);
        for (int sequence = first; sequence <= last; ++sequence) {
            const float p[3] = {30.0f, 8.0f, static_cast<float>(sequence)};
            w.a->SpawnObject(id, 500.0f, 100.0f, 1, 1, p, 3);
        }
        bool finite = true;
        for (int i = 0; i < 3000; ++i) {
            HovraWorld::Step(*w.a);
            for (CharacterObject* o : w.a->objectManager->GetObjectList())
                finite = finite && std::isfinite(o->x) && std::isfinite(o->y) &&
                         std::isfinite(o->scaleX);
        }
        EXPECT_TRUE(finite) << id;
        for (CharacterObject* o : w.a->objectManager->GetObjectList())
            ADD_FAILURE() << id << " still in its sequence " << o->sequenceIndex;
    }
}

TEST(EarlierHovra, FacingLeftMirrorsFacingRight) {
    for (int16_t id : dornatest::HovraOwnActionIds()) {
        // The spiralling descent 795 circles the point its script gives.
        if (id == 795) continue;
        HovraWorld r, l;
        l.a->facing = -1;
        l.a->x = 1280.0f - r.a->x;
        l.b->x = 1280.0f - r.b->x;
        l.b->facing = 1;
        for (HovraWorld* w : {&r, &l}) {
            SeedRandom(1);
            HovraAirborne(*w->a, id);
            w->a->spirit = 1000;
            w->a->SetAction(id);
            w->Run(60);
        }
        EXPECT_NEAR(l.a->x, 1280.0f - r.a->x, 1e-3f) << id;
        EXPECT_FLOAT_EQ(l.a->y, r.a->y) << id;
        ASSERT_EQ(l.objectsA->spawned.size(), r.objectsA->spawned.size()) << id;
        for (size_t i = 0; i < r.objectsA->spawned.size(); ++i) {
            const dornatest::Spawned& a = r.objectsA->spawned[i];
            const dornatest::Spawned& b = l.objectsA->spawned[i];
            EXPECT_EQ(a.id, b.id);
            // 740's orbs scatter about it on the screen, unmirrored.
            if (a.id != 930 && a.id != 817) {
                EXPECT_NEAR(b.x, 1280.0f - a.x, 1e-3f) << id << " object " << a.id;
            }
            EXPECT_EQ(b.facing, -a.facing) << id << " object " << a.id;
            EXPECT_EQ(a.params, b.params) << id << " object " << a.id;
        }
    }
}

// ---- Its own timers ---------------------------------------------------------------

// The drain takes 2 spirit an update from the opponent, also on the update a
// knock-out stops it; the halving halves the reset factor, never a quarter.
TEST(EarlierHovra, DrainAndHalvingTimers) {
    HovraWorld w;
    w.a->spiritDrainTimer = 3;
    w.a->damageHalvingTimer = 600;
    w.b->spirit = 1000;
    for (int i = 0; i < 2; ++i) HovraWorld::Step(*w.a);
    EXPECT_EQ(w.b->spirit, 996);
    EXPECT_EQ(w.a->spiritDrainTimer, 1);
    EXPECT_FLOAT_EQ(w.a->defenceFactor, 0.5f);
    w.b->health = 0;
    HovraWorld::Step(*w.a);
    EXPECT_EQ(w.b->spirit, 994);
    EXPECT_EQ(w.a->spiritDrainTimer, 0);
    EXPECT_EQ(w.a->damageHalvingTimer, 0);
    HovraWorld::Step(*w.a);
    EXPECT_EQ(w.b->spirit, 994);
    EXPECT_FLOAT_EQ(w.a->defenceFactor, 1.0f);
}

// ---- Specials -----------------------------------------------------------------

// The charge shot: released early it still waits for the count to pass 13;
// held it fires at 120 by itself, charged; the level picks the sequence.
TEST(EarlierHovra, ChargeShotByHoldAndLevel) {
    const struct {
        bool held;
        uint8_t level;
        int16_t count, shotSequence;
        float speed, life;
    } rows[] = {{false, 0, 14, 2, 8.0f, 15.0f},
                {true, 0, 120, 2, 25.0f, 120.0f},
                {false, 2, 14, 3, 8.0f, 25.0f},
                {false, 4, 14, 4, 8.0f, 35.0f}};
    for (const auto& row : rows) {
        HovraWorld w;
        w.a->skillLevels[0] = row.level;
        w.a->spirit = 1000;
        w.a->buttons[1] = row.held ? 5 : 0;
        w.a->SetAction(500);
        int16_t shotSequence = -1;
        for (int i = 0; i < 400 && w.a->actionId == 500; ++i) {
            HovraWorld::Step(*w.a);
            if (w.a->sequenceIndex >= 2 && shotSequence < 0) {
                shotSequence = w.a->sequenceIndex;
                EXPECT_EQ(w.a->ActionVar0(), row.count) << int{row.level};
            }
            if (w.objectsA->Count(810) > 0) break;
        }
        EXPECT_EQ(shotSequence, row.shotSequence) << int{row.level};
        ASSERT_EQ(w.objectsA->Count(810), 1);
        const auto& shot = w.objectsA->spawned.back();
        EXPECT_FLOAT_EQ(shot.params[1], row.speed);
        EXPECT_FLOAT_EQ(shot.params[3], row.life);
        EXPECT_EQ(w.a->spirit, 800);
    }
}

// 623 takes the highest version its levels allow (B: 530, 525, 520); in the
// air it dives only while neither later version is learned.
TEST(EarlierHovra, Motion623TakesTheVersionItsLevelsAllow) {
    const struct {
        int8_t v1, v2;
        bool air;
        int16_t action;
    } rows[] = {{0, 0, false, 520}, {1, 0, false, 525}, {1, 1, false, 530},
                {0, 0, true, 522},  {1, 0, true, -1},   {0, 1, true, -1}};
    // Its frames are opened for the motion.
    dornatest::OwnPatterns own;
    for (const auto& row : rows) {
        HovraWorld w;
        Hovra& f = *w.a;
        f.effectiveSkillLevels[5] = row.v1;
        f.effectiveSkillLevels[9] = row.v2;
        f.spirit = 1000;
        f.SetAction(row.air ? kActionFall : kActionStand);
        if (row.air) f.y = 200.0f;
        dornatest::RequireOwnPattern(f);
        f.currentFrameData->frameFlags |= 0x20 | 0x200000;
        f.xCommandBits = 0x200;
        const int16_t before = f.actionId;
        f.DecideAction();
        EXPECT_EQ(f.actionId, row.action < 0 ? before : row.action)
            << int{row.v1} << int{row.v2} << row.air;
    }
}

// ---- Spell cards -----------------------------------------------------------------

TEST(EarlierHovra, SpellCardFreezesTheOpponentAndUsesTheFrontCard) {
    HovraWorld w;
    w.a->hand.push_back({202, 1, {}});
    w.a->hand.push_back({203, 1, {}});
    w.a->RefreshHandCount();
    w.a->SetAction(602);
    HovraWorld::Step(*w.a);
    EXPECT_EQ(w.a->timeStop, 40);
    ASSERT_EQ(w.a->hand.size(), 1u);
    EXPECT_EQ(w.a->hand.front().id, 203);
    // It grows from 1 toward 2 from frame 6 on (the test's sequences have 14
    // frames), with its flash and a ring of eight pieces.
    float largest = 0.0f;
    while (w.a->sequenceIndex == 0) {
        HovraWorld::Step(*w.a);
        largest = std::max(largest, w.a->scaleX);
    }
    EXPECT_GT(largest, 1.85f);
    EXPECT_LT(largest, 2.0f);
    EXPECT_EQ(w.objectsA->Count(811), 8);
    EXPECT_EQ(w.objectsA->Count(852), 1);
}

// The grab drags the opponent 510 ahead (Hovra kept inside 550..750), then
// breaks one of its orbs (201) or drains it for 600 updates (204).
TEST(EarlierHovra, GrabsPlaceTheOpponentAndTakeItsSpirit) {
    for (int16_t card : {601, 604}) {
        HovraWorld w;
        w.a->x = 900.0f;
        w.b->x = 1000.0f;
        w.b->spirit = 1000;
        w.b->spiritCapacity = 1000;
        w.a->SetAction(card);
        while (w.a->sequenceIndex != 2) HovraWorld::Step(*w.a);
        w.a->contactState = 1;
        HovraWorld::Step(*w.a);
        EXPECT_EQ(w.a->sequenceIndex, 3) << card;
        EXPECT_FLOAT_EQ(w.a->x, 750.0f) << card;
        EXPECT_FLOAT_EQ(w.b->x, 750.0f + 510.0f) << card;
        EXPECT_EQ(w.b->actionId, 102) << card;
        for (int i = 0; i < 20 && w.a->actionId == card; ++i) HovraWorld::Step(*w.a);
        EXPECT_EQ(w.b->actionId, 53) << card;
        if (card == 601) {
            EXPECT_EQ(w.b->spiritCapacity, 800);
            EXPECT_EQ(w.a->spiritDrainTimer, 0);
        } else {
            EXPECT_EQ(w.b->spiritCapacity, 1000);
            EXPECT_GT(w.a->spiritDrainTimer, 580);
        }
    }
}

// ---- Objects ---------------------------------------------------------------------

// A shot 800 falling onto the floor at 40 bounces back with 30.
TEST(EarlierHovra, BouncingShotIsCappedAtThirty) {
    HovraWorld w(true);
    const float p[3] = {0.0f, -38.5f, 0.0f};
    w.a->SpawnObject(800, 500.0f, 10.0f, 1, 1, p, 3);
    HovraWorld::Step(*w.a);
    HovraObject* shot = FirstHovraObject(*w.a, 800, 0);
    ASSERT_NE(shot, nullptr);
    EXPECT_FLOAT_EQ(shot->speedY, 30.0f);
}

// At skill level 4 a pillar makes a row of three, 100 apart; at 3 it stands
// alone.
TEST(EarlierHovra, PillarRowAtLevelFour) {
    for (int8_t level : {3, 4}) {
        HovraWorld w(true);
        w.a->skillLevels[1] = static_cast<uint8_t>(level);
        const float p[3] = {0.0f, 0.0f, 0.0f};
        w.a->SpawnObject(811, 500.0f, 0.0f, 1, 1, p, 3);
        int most = 0;
        for (int i = 0; i < 20; ++i) {
            HovraWorld::Step(*w.a);
            most = std::max(most, CountHovraLive(*w.a, 811));
        }
        EXPECT_EQ(most, level == 4 ? 3 : 1) << int{level};
    }
}

// The charged orb is thrown level or down at most 60 degrees.
TEST(EarlierHovra, ThrownOrbAngleIsHeldToZeroToSixty) {
    for (const auto& [opponentY, angle] : {std::pair{900.0f, 0.0f}, std::pair{-2000.0f, 60.0f}}) {
        HovraWorld w(true);
        w.a->SetAction(505);
        w.b->y = opponentY;
        w.b->x = 420.0f;
        const float p[3] = {0.0f, 0.0f, 7.0f};
        w.a->SpawnObject(815, 400.0f, 250.0f, 1, 1, p, 3);
        w.a->ActionVar1() = 1;
        for (CharacterObject* o : w.a->objectManager->GetObjectList()) o->Update();
        HovraObject* thrown = FirstHovraObject(*w.a, 815, 0);
        ASSERT_NE(thrown, nullptr) << opponentY;
        EXPECT_FLOAT_EQ(thrown->Parameter(0), angle) << opponentY;
    }
}

// The blast of a small story orb lives 90 updates, 150 at level 1; its hit
// square follows its scale.
TEST(EarlierHovra, StoryOrbBlastLifeByLevel) {
    for (const auto& [level, life] : {std::pair{2, 90.0f}, std::pair{1, 150.0f}}) {
        HovraLevel scope(level);
        HovraWorld w(true);
        const float p[3] = {0.0f, 0.0f, 0.0f};
        w.a->SpawnObject(940, 500.0f, 0.0f, 1, 1, p, 3);
        HovraWorld::Step(*w.a);
        HovraObject* blast = FirstHovraObject(*w.a, 940, 14);
        ASSERT_NE(blast, nullptr) << level;
        EXPECT_FLOAT_EQ(blast->Parameter(3), life);
        blast->Update();
        ASSERT_TRUE(blast->extraAttackBox);
    }
}

// The hunting orb bursts by itself after 120, 180, 240 or 300 updates of
// hunting by level, and never at another level.
TEST(EarlierHovra, HuntingOrbBurstsByLevel) {
    for (const auto& [level, after] : {std::pair{0, 120}, std::pair{3, 300}, std::pair{7, -1}}) {
        HovraLevel scope(level);
        HovraWorld w(true);
        const float p[3] = {0.0f, 0.0f, 4.0f};
        w.a->SpawnObject(930, 500.0f, 100.0f, 1, 1, p, 3);
        HovraObject* orb = FirstHovraObject(*w.a, 930, 4);
        ASSERT_NE(orb, nullptr);
        int hunting = 0;
        for (int i = 0; i < 1000 && orb->workCounters[0] != 2; ++i) {
            orb->Update();
            hunting += orb->workCounters[0] == 1;
        }
        if (after < 0)
            EXPECT_EQ(orb->workCounters[0], 1) << level;
        else
            EXPECT_EQ(hunting, after) << level;
    }
}

// ---- Story actions, control and script -----------------------------------------

// The vortices of 710 hold their sequence 1 for 120, 180 or 240 updates.
TEST(EarlierHovra, StoryVortexHoldsByLevel) {
    for (const auto& [level, hold] : {std::pair{0, 120}, std::pair{1, 180}, std::pair{3, 240}}) {
        HovraLevel scope(level);
        HovraWorld w;
        w.a->SetAction(710);
        int inOne = 0;
        for (int i = 0; i < 400 && w.a->actionId == 710; ++i) {
            HovraWorld::Step(*w.a);
            inOne += w.a->sequenceIndex == 1;
        }
        EXPECT_EQ(inOne, hold) << level;
        EXPECT_EQ(w.objectsA->Count(900), 1);
    }
}

// While the mist hunts Hovra takes a fifth of the damage.
TEST(EarlierHovra, MistTakesAFifth) {
    HovraWorld w;
    w.a->SetAction(740);
    while (w.a->sequenceIndex != 1) HovraWorld::Step(*w.a);
    HovraWorld::Step(*w.a);
    EXPECT_FLOAT_EQ(w.a->defenceFactor, 0.2f);
    EXPECT_LT(w.a->Alpha(), 255);
}

// The front card picks the routine: the phase start, then by group the
// vortex, the masses, the giant, the mist or the leap; 20..247 stand still.
TEST(EarlierHovra, FrontCardPicksTheRoutine) {
    const struct {
        uint16_t card;
        int16_t second;
    } rows[] = {{0, 710}, {4, 720}, {8, 730}, {12, 740}, {16, 750}, {100, kActionStoryStand}};
    for (const auto& row : rows) {
        HovraWorld w;
        w.a->controlMode = kControlStoryCards;
        w.a->hand.push_back({row.card, 0, {}});
        w.a->RefreshHandCount();
        w.a->SetAction(kActionStoryStand);
        std::vector<int16_t> started;
        for (int i = 0; i < 1000; ++i) {
            w.a->UpdateCardDrivenControl();
            if (started.empty() || started.back() != w.a->actionId)
                started.push_back(w.a->actionId);
            HovraWorld::Step(*w.a);
        }
        if (row.card >= 20) {
            EXPECT_EQ(started, std::vector<int16_t>{kActionStoryStand});
            continue;
        }
        ASSERT_GE(started.size(), 2u) << row.card;
        EXPECT_EQ(started[0], 770) << row.card;
        EXPECT_EQ(started[1], row.second) << row.card;
    }
}

TEST(EarlierHovra, ScriptCommandsPlaceAndWait) {
    const struct {
        int32_t command;
        int16_t action;
        float x, y;
    } rows[] = {{9, 797, 100.0f, 2.0f}, {50, 797, 480.0f, 180.0f}, {101, 798, 800.0f, 180.0f}};
    for (const auto& row : rows) {
        HovraWorld w;
        EXPECT_EQ(w.a->RunCharacterScriptCommand(row.command), 0) << row.command;
        EXPECT_EQ(w.a->actionId, row.action) << row.command;
        EXPECT_FLOAT_EQ(w.a->x, row.x) << row.command;
        EXPECT_FLOAT_EQ(w.a->y, row.y) << row.command;
        // The entrance's start sets its own rise, whatever the command gave.
        EXPECT_FLOAT_EQ(w.a->speedY, 3.0f) << row.command;
        EXPECT_EQ(w.objectsA->Count(999), 8) << row.command;
    }
    HovraWorld w;
    EXPECT_EQ(w.a->RunCharacterScriptCommand(105), 0);
    EXPECT_EQ(w.a->actionId, 795);
    EXPECT_FLOAT_EQ(w.a->ActionFloat1(), 800.0f - 250.0f);
    EXPECT_EQ(w.a->facing, 1);
    EXPECT_EQ(w.a->RunCharacterScriptCommand(106), 1);  // waits for its sequence 1
    EXPECT_EQ(w.a->RunCharacterScriptCommand(107), 0);
    EXPECT_EQ(w.a->ActionVar2(), 1);
    EXPECT_EQ(w.a->RunCharacterScriptCommand(4242), 1);
}

}  // namespace dorna
