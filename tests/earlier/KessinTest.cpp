// The earlier game's Kessin on a synthetic pattern: invariants over every
// action and object it handles, and the rules of its companion, its pose
// history, its mirror effect, its decision and its card-driven control that
// are easy to get wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "tests/earlier/KessinWorld.h"

namespace dorna {

using dornatest::KessinWorld;
using dornatest::Spawned;

namespace kessintest {

int CountKessinSpawned(const dornatest::RecordingObjects* r, int16_t id) {
    return static_cast<int>(std::count_if(r->spawned.begin(), r->spawned.end(),
                                          [id](const Spawned& s) { return s.id == id; }));
}

void GiveKessinCard(Kessin& f, uint16_t id, uint16_t cost = 1) {
    HandCard c;
    c.id = id;
    c.cost = cost;
    f.hand.push_front(c);
    f.RefreshHandCount();
}

bool KessinAirAction(int16_t id) {
    return (id >= 6 && id <= 9) || id == 202 || id == 203 || id == 214 || id == 225 || id == 226 ||
           (id >= 306 && id <= 310) || id == 404 || id == 406 || id == 409 ||
           (id >= 414 && id <= 416) || id == 795 || id == 797 || id == 798;
}

// Opens the attack and movement windows of every frame of an action.
void OpenKessinWindows(Kessin& f, int16_t id) {
    dornatest::RequireOwnPattern(f);
    for (CharacterPatternData* s = f.ownSequenceMap[id]; s; s = s->next) {
        for (auto& frame : s->frames) frame.frameFlags |= kFrameAttacksOpen | kFrameMovementOpen;
        if (s->next == f.ownSequenceMap[id]) break;
    }
}

}  // namespace kessintest

using namespace kessintest;

// ---- Invariants ----------------------------------------------------------------

TEST(EarlierKessin, EveryOwnActionReachesRestWithoutNaN) {
    for (int16_t id : dornatest::KessinOwnActionIds()) {
        // The flight to the centre holds there for the card-driven control.
        if (id == 740) continue;
        KessinWorld w;
        w.a->spirit = 1000;
        GiveKessinCard(*w.a, 200);
        w.a->SetAction(id);
        // In the air on the way down (409 keeps the speeds it is given).
        if (KessinAirAction(id)) {
            w.a->y = 100.0f;
            w.a->speedY = -1.0f;
        }
        bool finite = true;
        int taken = -1;
        for (int i = 0; i < 5000 && taken < 0; ++i) {
            if (i > 0 && KessinWorld::Resting(w.a->actionId)) taken = i;
            KessinWorld::Step(*w.a);
            finite = finite && std::isfinite(w.a->x) && std::isfinite(w.a->y) &&
                     std::isfinite(w.a->speedX) && std::isfinite(w.a->speedY);
        }
        EXPECT_GE(taken, 0) << "action " << id << " still in " << w.a->actionId;
        EXPECT_TRUE(finite) << "action " << id;
    }
}

TEST(EarlierKessin, EveryObjectStaysFiniteAndThePoolRefills) {
    for (int16_t id : dornatest::KessinObjectIds()) {
        KessinWorld w(true);
        for (float sequence : {0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f, 12.0f}) {
            const float p[5] = {30.0f, 8.0f, sequence, 2.0f, 10.0f};
            w.a->SpawnObject(id, 500.0f, 100.0f, 1, 1, p, 5);
        }
        // Fewer parameters than an object reads: the missing ones read 0.
        const float two[2] = {0.0f, 30.0f};
        w.a->SpawnObject(id, 500.0f, 100.0f, 1, 1, two, 2);
        w.a->mimicTimer = 300;
        for (int i = 0; i < 1500; ++i) KessinWorld::Step(*w.a);
        for (CharacterObject* o : w.a->objectManager->GetObjectList())
            EXPECT_TRUE(std::isfinite(o->x) && std::isfinite(o->y)) << id;
        const float p[3] = {0.0f, 0.0f, 0.0f};
        EXPECT_NE(w.a->SpawnObject(800, 500.0f, 100.0f, 1, 1, p, 3), nullptr) << id;
    }
}

// ---- Companion and pose history ---------------------------------------------------

// The first action start of a round (the round reset's own) makes the
// companion, 600 behind Kessin and 100 above it, behind the fighters; later
// starts make none, and the next round makes a new one.
TEST(EarlierKessin, CompanionIsMadeOncePerRoundBehindKessin) {
    KessinWorld w;
    // Side 1 faces left after its reset, side 2 right.
    for (auto [k, objects] : {std::pair{w.a.get(), w.objectsA}, std::pair{w.b.get(), w.objectsB}}) {
        objects->spawned.clear();
        k->ResetForRound();
        const float x = k->x;
        k->SetAction(kActionStand);
        k->SetAction(300);
        ASSERT_EQ(CountKessinSpawned(objects, 899), 1);
        const Spawned& c = objects->spawned.front();
        EXPECT_FLOAT_EQ(c.x, x - 600.0f * k->facing);
        EXPECT_FLOAT_EQ(c.y, k->y + 100.0f);
        EXPECT_EQ(c.layer, -1);
        EXPECT_EQ(c.facing, k->facing);
        EXPECT_EQ(c.params, (std::vector<float>{0.0f, 0.0f, 0.0f}));
        k->ResetForRound();
        k->SetAction(kActionStand);
        EXPECT_EQ(CountKessinSpawned(objects, 899), 2) << "a new round, a new companion";
    }
    EXPECT_NE(w.a->facing, w.b->facing);
}

// The history keeps the latest 60 poses, newest first, with the hits an
// attack armed on its update; the replay reads a pose n updates back, the
// oldest one while the history is shorter, and nothing while it is empty.
TEST(EarlierKessin, HistoryKeepsSixtyPosesAndTheReplayStaysInside) {
    KessinWorld w(true);
    const float p[3] = {0.0f, 0.0f, 0.0f};
    auto* mirror = static_cast<KessinObject*>(w.a->SpawnObject(930, 50.0f, 60.0f, 1, 1, p, 3));
    ASSERT_NE(mirror, nullptr);
    mirror->ApplyOwnerSnapshot(10);
    EXPECT_FLOAT_EQ(mirror->x, 50.0f) << "an empty history changes nothing";
    for (int i = 0; i < 3; ++i) {
        w.a->x = 100.0f + static_cast<float>(i);
        w.a->UpdateStatus();
    }
    mirror->ApplyOwnerSnapshot(10);
    EXPECT_FLOAT_EQ(mirror->x, 100.0f) << "the oldest of three";
    for (int i = 3; i < 70; ++i) {
        w.a->x = 100.0f + static_cast<float>(i);
        if (i == 20) w.a->Arm(3);
        w.a->UpdateStatus();
    }
    ASSERT_EQ(w.a->snapshots.size(), 60u);
    EXPECT_FLOAT_EQ(w.a->snapshots.front().x, 169.0f);
    EXPECT_FLOAT_EQ(w.a->snapshots.back().x, 110.0f);
    EXPECT_EQ(w.a->snapshots[69 - 20].rearm, 3) << "the arming update's pose carries its hits";
    EXPECT_EQ(w.a->snapshots[0].rearm, 0);
    mirror->remainingHits = 0;
    mirror->contactState = 1;
    mirror->ApplyOwnerSnapshot(69 - 20);
    EXPECT_FLOAT_EQ(mirror->x, 120.0f);
    EXPECT_EQ(mirror->remainingHits, 3) << "the replayed attack is armed again";
    EXPECT_EQ(mirror->contactState, 0);
}

// The mirror effect ends with a knock-out and with any spell card but 602
// and 605 past their first sequence.
TEST(EarlierKessin, MirrorEffectEndsWithKnockOutAndOtherSpellCards) {
    struct Case {
        const char* what;
        int16_t action;
        int16_t sequence;
        int16_t opponentHealth;
        bool kept;
    } const kCases[] = {
        {"standing", kActionStand, 0, 10000, true},
        {"602 past its first sequence", 602, 2, 10000, true},
        {"605 past its first sequence", 605, 3, 10000, true},
        {"602 in its first sequence", 602, 0, 10000, false},
        {"another spell card", 600, 1, 10000, false},
        {"the opponent knocked out", kActionStand, 0, 0, false},
    };
    for (const Case& c : kCases) {
        KessinWorld w;
        w.a->SetAction(c.action);
        w.a->SelectSequence(c.sequence);
        w.a->mimicTimer = 100;
        w.a->mimicStopsCardGain = 1;
        w.b->health = c.opponentHealth;
        w.a->cardGainFactor = 1.0f;
        w.a->Update();
        EXPECT_EQ(w.a->mimicTimer, c.kept ? 99 : 0) << c.what;
        EXPECT_EQ(w.a->cardGainFactor, 0.0f) << c.what << ": 602 holds the card gauge";
    }
}

// ---- Decision -----------------------------------------------------------------------

// Each motion starts the version of its family the skill levels allow, and
// a special cancels a special of another family once.
TEST(EarlierKessin, SpecialsFollowTheCommandAndTheSkillLevels) {
    dornatest::OwnPatterns own;  // it changes the pattern
    struct Case {
        uint32_t command;
        int slot;  // a skill at level 1, -1 none
        int16_t action;
    } const kCases[] = {
        {0x200, -1, 520},      {0x200, 5, 525}, {0x200, 9, 530},       {0x400, -1, 521},
        {0x400, 5, 526},       {0x20, -1, 540}, {0x40, 6, 546},        {0x20, 10, 550},
        {0x2, -1, 500},        {0x4, 4, 506},   {0x20000000, -1, 560}, {0x40000000, 7, 566},
        {0x20000000, 11, 570},
    };
    for (const Case& c : kCases) {
        KessinWorld w;
        OpenKessinWindows(*w.a, kActionStand);
        w.a->SetAction(kActionStand);
        w.a->spirit = 1000;
        if (c.slot >= 0) w.a->effectiveSkillLevels[c.slot] = 1;
        w.a->xCommandBits = c.command;
        w.a->DecideAction();
        EXPECT_EQ(w.a->actionId, c.action)
            << std::hex << c.command << " slot " << std::dec << c.slot;
    }
}

// The C attacks post orders to the companion and spend spirit and gauge
// even without one.
TEST(EarlierKessin, CAttacksPostCompanionOrders) {
    struct Case {
        int16_t action;
        int16_t command;
    } const kCases[] = {{410, 1}, {411, 2}, {412, 3}, {560, 4}, {565, 5}, {570, 6}};
    for (const Case& c : kCases) {
        KessinWorld w;
        w.a->spirit = 1000;
        w.a->SetAction(c.action);
        for (int i = 0; i < 40 && w.a->companionOrder == 0; ++i) KessinWorld::Step(*w.a);
        EXPECT_EQ(w.a->companionOrder, c.command) << c.action;
        EXPECT_EQ(w.a->companionRequest, 1) << c.action;
        EXPECT_EQ(w.a->spirit, 800) << c.action;
        EXPECT_GT(w.a->cardGauge, 0) << c.action;
    }
}

// ---- Card-driven control --------------------------------------------------------------

TEST(EarlierKessin, CardDrivenControlPlaysTheFrontCardsPattern) {
    KessinWorld w;
    w.a->controlMode = kControlStoryCards;
    w.a->stickX = 5;
    w.a->buttons[0] = 3;
    w.a->UpdateCardDrivenControl();
    EXPECT_EQ(w.a->stickX, 0) << "the input is cleared even with an empty hand";
    EXPECT_EQ(w.a->buttons[0], 0);
    EXPECT_EQ(w.a->actionId, kActionStand);

    // Phase 0 declares (770), phase 1 of the wall cards hops (701), phase 2
    // turns and raises the walls (710).
    GiveKessinCard(*w.a, 1);
    w.a->UpdateCardDrivenControl();
    EXPECT_EQ(w.a->actionId, 770);
    EXPECT_EQ(w.a->PatternPhase(), 1);
    w.a->SetAction(kActionStoryStand);
    w.a->UpdateCardDrivenControl();
    EXPECT_EQ(w.a->actionId, 701);
    EXPECT_EQ(w.a->PatternPhase(), 2);
    w.a->SetAction(kActionStoryStand);
    w.a->UpdateCardDrivenControl();
    EXPECT_EQ(w.a->actionId, 710);
    EXPECT_EQ(w.a->PatternPhase(), 1);

    // The barrage cards fly to the centre and the companion follows there.
    w.a->hand.clear();
    GiveKessinCard(*w.a, 12);
    w.a->SetAction(kActionStoryStand);
    w.a->UpdateCardDrivenControl();
    EXPECT_EQ(w.a->actionId, 740);
    for (int i = 0; i < 10; ++i) KessinWorld::Step(*w.a);
    EXPECT_EQ(w.a->companionOrder, 10);

    // The computer's own cards stand Kessin up and hand it to the computer.
    w.a->hand.clear();
    GiveKessinCard(*w.a, 248);
    w.a->SetAction(kActionStoryStand);
    w.a->UpdateCardDrivenControl();
    EXPECT_EQ(w.a->actionId, kActionStand);
}

// 720's barrage branch draws its spacing from the branch itself; entered
// without it (a zero spacing) it makes nothing instead of dividing by 0.
TEST(EarlierKessin, DropperBarrageWithoutSpacingMakesNothing) {
    KessinWorld w;
    w.a->SetAction(720);
    w.a->SelectSequence(2);
    for (int i = 0; i < 100; ++i) KessinWorld::Step(*w.a);
    EXPECT_EQ(CountKessinSpawned(w.objectsA, 901), 0);
}

}  // namespace dorna

namespace dorna {

using dornatest::KessinWorld;

// The commands it answers place it and start the entrance, or hold the
// script until it stands (7, 51) or is back in the story pose (102); the
// commands only velka's Kessin knows (3, 103, 107, 113) and unknown ones
// wait.
TEST(EarlierKessin, ScriptCommandsPlaceAndWait) {
    struct Case {
        int32_t command;
        int16_t fromAction;
        uint8_t wait;
        int16_t action;
        float x, y;
    };
    const Case kCases[] = {
        {7, 0, 0, 0, 400.0f, 0.0f},       {7, 300, 1, 300, 400.0f, 0.0f},
        {102, 700, 0, 700, 400.0f, 0.0f}, {102, 0, 1, 0, 400.0f, 0.0f},
        {50, 0, 0, 797, 1218.0f, 160.0f}, {101, 0, 0, 798, 1218.0f, 160.0f},
        {104, 0, 0, 796, 100.0f, 0.0f},   {8, 0, 0, 139, 400.0f, 0.0f},
        {9, 0, 0, 795, 70.0f, 240.0f},    {5, 300, 0, 0, 0.0f, 0.0f},
        {107, 0, 1, 0, 400.0f, 0.0f},     {3, 0, 1, 0, 400.0f, 0.0f},
        {4242, 0, 1, 0, 400.0f, 0.0f},
    };
    for (const Case& c : kCases) {
        KessinWorld w;
        Kessin& k = *w.a;
        k.x = 400.0f;
        k.y = 0.0f;
        k.SetAction(c.fromAction);
        EXPECT_EQ(k.RunCharacterScriptCommand(c.command), c.wait) << c.command;
        EXPECT_EQ(k.actionId, c.action) << c.command;
        EXPECT_FLOAT_EQ(k.x, c.x) << c.command;
        EXPECT_FLOAT_EQ(k.y, c.y) << c.command;
    }
}

// A new round has no order, mirror or anchor, but keeps the history, whose
// last round's poses are pushed out.
TEST(EarlierKessin, RoundResetClearsItsFieldsButKeepsTheHistory) {
    KessinWorld w;
    Kessin& k = *w.a;
    for (int i = 0; i < 5; ++i) KessinWorld::Step(k);
    const size_t history = k.snapshots.size();
    ASSERT_GT(history, 0u);
    k.companionSpawned = k.companionRequest = k.anchorSet = k.phaseWon = 1;
    k.companionOrder = k.companionStalkTimer = k.mimicTimer = k.mimicStopsCardGain = 7;
    k.anchorX = k.anchorY = k.anchorRotation = 3.0f;
    k.snapshot.rearm = 5;
    k.ResetForRound();
    EXPECT_EQ(k.companionRequest + k.anchorSet + k.phaseWon, 0);
    EXPECT_EQ(k.companionOrder + k.companionStalkTimer + k.mimicTimer + k.mimicStopsCardGain, 0);
    EXPECT_EQ(k.anchorX + k.anchorY + k.anchorRotation, 0.0f);
    EXPECT_EQ(k.snapshot.rearm, 0);
    EXPECT_EQ(k.snapshot.frameData, nullptr);
    EXPECT_FLOAT_EQ(k.shadowOffset, -6.0f);
    EXPECT_EQ(k.snapshots.size(), history);
}

}  // namespace dorna
