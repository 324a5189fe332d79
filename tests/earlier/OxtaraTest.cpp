// The earlier game's Oxtara on a synthetic pattern: invariants over every
// action and object she handles, and the rules of her decision, specials,
// spell cards, objects, card-driven control and script commands that are
// easy to get wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "common/battle/BattleCamera.h"
#include "tests/earlier/OxtaraWorld.h"
#include "tests/earlier/SamplePattern.h"
#include "tools/SampleEarlierOxtara.h"

namespace dorna {

using dornatest::OxtaraWorld;
using dornatest::Spawned;

namespace oxtaratest {

constexpr int kOxButtonA = 0, kOxButtonB = 1, kOxButtonF = 5;

void GiveOxtaraCard(Oxtara& f, uint16_t id, uint16_t cost = 1) {
    HandCard c;
    c.id = id;
    c.cost = cost;
    f.hand.push_front(c);
    f.RefreshHandCount();
}

bool OxtaraAirAction(int16_t id) {
    return (id >= 6 && id <= 9) || id == 202 || id == 203 || id == 214 || id == 225 || id == 226 ||
           (id >= 306 && id <= 309) || id == 325 || id == 404 || id == 406 ||
           (id >= 414 && id <= 416) || id == 564 || id == 606 || id == 708 || id == 709 ||
           id == 795 || id == 797 || id == 798;
}

// Every frame of the action open to attacks and movement.
void OpenOxtaraFrames(Oxtara& f, int16_t action) {
    dornatest::RequireOwnPattern(f);
    CharacterPatternData* first = f.ownSequenceMap[action];
    for (CharacterPatternData* s = first; s; s = s->next) {
        for (auto& frame : s->frames) frame.frameFlags |= kFrameAttacksOpen | kFrameMovementOpen;
        if (s->next == first) break;
    }
}

// Runs until the action leaves `id` or the bound passes; the updates taken.
int RunOxtaraWhileIn(OxtaraWorld& w, int16_t id, int bound = 2000) {
    int i = 0;
    while (i < bound && w.a->actionId == id) {
        OxtaraWorld::Step(*w.a);
        ++i;
    }
    return i;
}

}  // namespace oxtaratest

using namespace oxtaratest;

// ---- Invariants ----------------------------------------------------------------

TEST(EarlierOxtara, EveryOwnActionReachesRestWithoutNaN) {
    for (int16_t id : dornatest::OxtaraOwnActionIds()) {
        // The finale (740 into its barrage 741) repeats itself until a hit
        // or the battle flow.
        if (id == 740 || id == 741) continue;
        OxtaraWorld w;
        if (OxtaraAirAction(id)) w.a->y = 100.0f;
        w.a->spirit = 1000;
        GiveOxtaraCard(*w.a, 200);
        w.a->SetAction(id);
        // The rebound always starts with the dive's bounce.
        if (id == 564) w.a->Launch(-12.5f, 10.0f, 0.5f);
        bool finite = true;
        int taken = -1;
        for (int i = 0; i < 5000 && taken < 0; ++i) {
            if (i > 0 && OxtaraWorld::Resting(w.a->actionId)) taken = i;
            OxtaraWorld::Step(*w.a);
            finite = finite && std::isfinite(w.a->x) && std::isfinite(w.a->y) &&
                     std::isfinite(w.a->speedX) && std::isfinite(w.a->speedY);
        }
        EXPECT_GE(taken, 0) << "action " << id << " still in " << w.a->actionId;
        EXPECT_TRUE(finite) << "action " << id;
    }
}

TEST(EarlierOxtara, EveryObjectStaysFiniteAndThePoolRefills) {
    for (int16_t id : dornatest::OxtaraObjectIds()) {
        OxtaraWorld w(true);
        for (float sequence : {0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 9.0f, 10.0f}) {
            const float p[4] = {30.0f, 8.0f, sequence, 2.0f};
            w.a->SpawnObject(id, 500.0f, 100.0f, 1, 1, p, 4);
        }
        // Too few parameters read as 0 rather than past the array.
        w.a->SpawnObject(id, 500.0f, 100.0f, 1, 1, nullptr, 0);
        for (int i = 0; i < 1500; ++i) OxtaraWorld::Step(*w.a);
        for (CharacterObject* o : w.a->objectManager->GetObjectList())
            EXPECT_TRUE(std::isfinite(o->x) && std::isfinite(o->y)) << id;
        const float p[3] = {0.0f, 0.0f, 0.0f};
        EXPECT_NE(w.a->SpawnObject(800, 500.0f, 100.0f, 1, 1, p, 3), nullptr) << id;
    }
}

TEST(EarlierOxtara, FacingLeftMirrorsFacingRight) {
    for (int16_t id : dornatest::OxtaraOwnActionIds()) {
        // The entrances land at fixed points; the finale settles over the
        // stage centre; the dive and the pillars place objects at points of
        // the stage.
        if (id == 797 || id == 798 || id == 740 || id == 741 || id == 603) continue;
        OxtaraWorld r, l;
        l.a->facing = -1;
        l.a->x = 1280.0f - r.a->x;
        l.b->x = 1280.0f - r.b->x;
        l.b->facing = 1;
        for (OxtaraWorld* w : {&r, &l}) {
            SeedRandom(1);
            if (OxtaraAirAction(id)) w->a->y = 100.0f;
            w->a->spirit = 1000;
            w->a->SetAction(id);
            w->Run(60);
        }
        EXPECT_NEAR(l.a->x, 1280.0f - r.a->x, 1e-3f) << id;
        EXPECT_FLOAT_EQ(l.a->y, r.a->y) << id;
        ASSERT_EQ(l.objectsA->spawned.size(), r.objectsA->spawned.size()) << id;
        for (size_t i = 0; i < r.objectsA->spawned.size(); ++i) {
            const Spawned& a = r.objectsA->spawned[i];
            const Spawned& b = l.objectsA->spawned[i];
            EXPECT_EQ(a.id, b.id) << id;
            EXPECT_NEAR(b.x, 1280.0f - a.x, 1e-3f) << id << " object " << a.id;
            EXPECT_EQ(b.params, a.params) << id << " object " << a.id;
        }
    }
}

// ---- Decision ---------------------------------------------------------------------

// Per motion the newest version whose card is held; the strong ring and the
// weak slam take the other version's level test; in the air only the D
// family; no special without an orb of spirit.
TEST(EarlierOxtara, SpecialsTakeTheNewestHeldVersionOfTheirFamily) {
    dornatest::OwnPatterns own;  // it changes the pattern
    const struct {
        uint32_t command;
        int slot;  // a skill level set to 1 (-1 none)
        bool air;
        int16_t spirit;
        int16_t expected;
    } cases[] = {
        {0x2, -1, false, 1000, 500},      {0x4, 4, false, 1000, 505},
        {0x2, 4, false, 1000, 505},       {0x4, 8, false, 1000, 511},
        {0x40, 5, false, 1000, 526},      {0x40, -1, false, 1000, 521},
        {0x20, 9, false, 1000, 530},      {0x400, 6, false, 1000, 546},
        {0x200, -1, false, 1000, 540},    {0x20000000, 11, false, 1000, 565},
        {0x40000000, 7, true, 1000, 566}, {0x20000000, -1, true, 1000, 560},
        {0x2, -1, true, 1000, 9},         {0x2, -1, false, 199, 0},
    };
    for (const auto& c : cases) {
        OxtaraWorld w;
        const int16_t rest = c.air ? int16_t{kActionFall} : int16_t{kActionStand};
        OpenOxtaraFrames(*w.a, rest);
        if (c.air) w.a->y = 200.0f;
        w.a->SetAction(rest);
        w.a->spirit = c.spirit;
        if (c.slot >= 0) w.a->skillLevels[c.slot] = w.a->effectiveSkillLevels[c.slot] = 1;
        w.a->xCommandBits = c.command;
        w.a->rotationZ = 30.0f;
        w.a->DecideAction();
        EXPECT_EQ(w.a->actionId, c.expected) << std::hex << c.command << " slot " << c.slot;
        if (c.expected >= 500) {
            EXPECT_EQ(w.a->rotationZ, 0.0f) << "a special starts upright";
        }
    }
}

// A press of A picks by the stick and the distance; under weather 5 only A
// is blocked; in the air only spell card 206 is used.
TEST(EarlierOxtara, NormalsAndCardsFollowTheStickDistanceAndGround) {
    dornatest::OwnPatterns own;  // it changes the pattern
    OxtaraWorld w;
    OpenOxtaraFrames(*w.a, kActionStand);
    w.a->SetAction(kActionStand);
    w.a->spirit = 1000;
    w.a->buttons[kOxButtonA] = 2;
    w.a->weather = 5;
    w.a->DecideAction();
    EXPECT_EQ(w.a->actionId, kActionStand);
    w.a->weather = 0;
    w.a->DecideAction();
    EXPECT_EQ(w.a->actionId, 301) << "the lunge: the opponent stands 400 away";
    w.a->SetAction(kActionStand);
    w.b->x = w.a->x + 80.0f;
    w.a->DecideAction();
    EXPECT_EQ(w.a->actionId, 300);
    // B with the stick down from the ground: the rising volley 402.
    w.a->SetAction(kActionStand);
    w.a->buttons[kOxButtonA] = 0;
    w.a->buttons[kOxButtonB] = 2;
    w.a->stickY = 1;
    w.a->DecideAction();
    EXPECT_EQ(w.a->actionId, 402);
    // Card 200 in the air starts nothing; 206 starts its dive.
    OxtaraWorld air;
    OpenOxtaraFrames(*air.a, kActionFall);
    air.a->y = 200.0f;
    air.a->SetAction(kActionFall);
    air.a->buttons[kOxButtonF] = 1;
    GiveOxtaraCard(*air.a, 200);
    air.a->DecideAction();
    EXPECT_EQ(air.a->actionId, kActionFall);
    GiveOxtaraCard(*air.a, 206);
    air.a->DecideAction();
    EXPECT_EQ(air.a->actionId, 606);
}

// ---- Specials ---------------------------------------------------------------------

// The ring's orbs by skill level, uncharged and charged, with their burst
// ticks 60, 65, ...; the fan's shots by level, six when charged.
TEST(EarlierOxtara, RingAndFanCountsFollowTheSkillLevel) {
    const struct {
        int16_t action;
        int slot;
        int level;
        bool charged;
        int16_t object;
        int expected;
    } cases[] = {
        {520, 1, 0, false, 815, 3}, {520, 1, 2, false, 815, 4}, {520, 1, 4, false, 815, 5},
        {521, 1, 0, true, 815, 5},  {521, 1, 4, true, 815, 7},  {530, 9, 0, false, 817, 1},
        {530, 9, 3, false, 817, 4}, {531, 9, 0, true, 817, 6},
    };
    for (const auto& c : cases) {
        OxtaraWorld w;
        // The status step rebuilds the levels in effect from the owned ones.
        w.a->skillLevels[c.slot] = static_cast<uint8_t>(c.level);
        w.a->SetAction(c.action);
        // Held through the check keeps the charge; released at once drops it.
        w.a->buttons[c.action % 2 == 0 ? kOxButtonB : 2] = c.charged ? 5 : 0;
        w.Run(60);
        std::vector<Spawned> shots;
        for (const Spawned& s : w.objectsA->spawned)
            if (s.id == c.object && (c.object == 817 || s.params.size() == 4)) shots.push_back(s);
        ASSERT_EQ(static_cast<int>(shots.size()), c.expected) << c.action << " level " << c.level;
        if (c.object == 815) {
            for (size_t k = 0; k < shots.size(); ++k)
                EXPECT_EQ(shots[k].params[3], 60.0f + 5.0f * static_cast<float>(k));
        }
    }
}

// The held beam lasts ten ticks more per level in its hold, and ends at
// once when the button is let go (the rules' hold button of an odd id is C).
TEST(EarlierOxtara, HeldBeamLastsByLevelOrUntilReleased) {
    constexpr int kOxButtonC = 2;
    auto holdTicks = [](int level, bool release) {
        OxtaraWorld w;
        w.a->skillLevels[5] = static_cast<uint8_t>(level);
        w.a->SetAction(525);
        w.a->buttons[kOxButtonC] = 5;
        int ticks = 0;
        for (int i = 0; i < 400 && w.a->actionId == 525; ++i) {
            if (w.a->sequenceIndex == 2) {
                ++ticks;
                if (release) w.a->buttons[kOxButtonC] = 0;
            }
            OxtaraWorld::Step(*w.a);
        }
        return ticks;
    };
    EXPECT_EQ(holdTicks(0, false), 11);
    EXPECT_EQ(holdTicks(4, false), 51);
    EXPECT_EQ(holdTicks(4, true), 1);
}

// A wall dive that meets nothing for 45 ticks ends in the rebound's
// sequence 2; one that lands slides in its sequence 5.
TEST(EarlierOxtara, WallDiveWithoutContactEndsInTheReboundAfter45Ticks) {
    OxtaraWorld w;
    w.b->y = 2000.0f;  // aimed far above: the dive never lands in time
    w.a->y = 300.0f;
    w.a->SetAction(560);
    w.a->SelectSequence(4);
    for (int i = 0; i < 60 && w.a->actionId == 560; ++i) OxtaraWorld::Step(*w.a);
    EXPECT_EQ(w.a->actionId, 564);
    EXPECT_EQ(w.a->sequenceIndex, 2);
}

// ---- Spell cards ------------------------------------------------------------------

// 600 declares on its very first update, 607 at frame 3; a 606 that lands
// before an edge never declares and keeps its card.
TEST(EarlierOxtara, SpellCardsDeclareAtTheirOwnMoment) {
    for (int16_t action : {600, 607}) {
        OxtaraWorld w;
        GiveOxtaraCard(*w.a, static_cast<uint16_t>(action - 400));
        w.a->SetAction(action);
        OxtaraWorld::Step(*w.a);
        EXPECT_EQ(w.a->timeStopRequest != 0 || w.a->timeStop != 0, action == 600) << action;
        for (int i = 0; i < 4; ++i) OxtaraWorld::Step(*w.a);
        EXPECT_EQ(w.a->handCount, 0) << action;
    }
    OxtaraWorld w;
    GiveOxtaraCard(*w.a, 206);
    w.a->x = 640.0f;
    w.a->SetAction(606);
    // On the way down, mid-stage, just above the floor.
    w.a->SelectSequence(2);
    w.a->Launch(-5.0f, -10.0f, 0.3f);
    w.a->y = 5.0f;
    RunOxtaraWhileIn(w, 606);
    EXPECT_EQ(w.a->handCount, 1) << "landed before an edge: the card stays";
}

// ---- Objects ------------------------------------------------------------------

// A segment snaps to the opponent when the turn is 20 or less, else turns
// by exactly 20; a difference of 180 turns up, 181 down.
TEST(EarlierOxtara, SegmentLineTurnsByAtMostItsLimit) {
    const struct {
        float angle;  // the segment's own angle; the opponent lies at 0
        float expected;
    } cases[] = {{15.0f, 0.0f},    {-20.0f, 0.0f},     {40.0f, 20.0f},
                 {-90.0f, -70.0f}, {-180.0f, -160.0f}, {-181.0f, -201.0f}};
    for (const auto& c : cases) {
        OxtaraWorld w(true);
        w.a->SetAction(525);
        w.a->SelectSequence(1);
        w.b->y = 0.0f;
        // The opponent's aim point is 100 up; the segment sits there level.
        const float p[4] = {c.angle, 0.0f, 1.0f, 0.0f};
        w.a->SpawnObject(816, w.b->x - 300.0f, 100.0f, 1, 1, p, 4);
        OxtaraWorld::Step(*w.a);
        OxtaraWorld::Step(*w.a);
        float next = 1e9f;
        for (CharacterObject* o : w.a->objectManager->GetObjectList())
            if (o->actionId == 816 && o->sequenceIndex == 2) next = o->Parameter(0);
        EXPECT_FLOAT_EQ(next, c.expected) << c.angle;
    }
}

// The homing shot ends with its end effect at its first clash; a ground
// hitter whose card has stopped loses its hit at once.
TEST(EarlierOxtara, ClashEndsTheHomingShotAndAStoppedCardDisarmsTheHitter) {
    OxtaraWorld w(true);
    const float p[3] = {0.0f, 2.0f, 0.0f};
    CharacterObject* shot = w.a->SpawnObject(801, 500.0f, 100.0f, 1, 1, p, 3);
    ASSERT_NE(shot, nullptr);
    shot->contactState = 8;
    OxtaraWorld::Step(*w.a);
    int shots = 0, effects = 0;
    for (CharacterObject* o : w.a->objectManager->GetObjectList()) {
        shots += o->actionId == 801 && o->sequenceIndex == 0;
        effects += o->actionId == 801 && o->sequenceIndex == 1;
    }
    EXPECT_EQ(shots, 0);
    EXPECT_EQ(effects, 1);
    w.a->SetAction(711);
    CharacterObject* hitter = w.a->SpawnObject(850, 500.0f, 0.0f, 1, 1, p, 3);
    ASSERT_NE(hitter, nullptr);
    EXPECT_EQ(hitter->remainingHits, 1);
    OxtaraWorld::Step(*w.a);
    EXPECT_EQ(hitter->sequenceIndex, 2);
    EXPECT_EQ(hitter->remainingHits, 0);
}

// The guard effect is spawned once per guard until its animation ends.
TEST(EarlierOxtara, GuardEffectOnceUntilItsAnimationEnds) {
    OxtaraWorld w(true);
    w.a->SetAction(151);
    int spawned = 0;
    bool seen = false;
    for (int i = 0; i < 60; ++i) {
        if (w.a->actionId != 151) w.a->SetAction(151);
        OxtaraWorld::Step(*w.a);
        int now = 0;
        for (CharacterObject* o : w.a->objectManager->GetObjectList()) now += o->actionId == 998;
        if (now > 0 && !seen) ++spawned;
        seen = now > 0;
        EXPECT_LE(now, 1);
    }
    EXPECT_GE(spawned, 2) << "a new one after the first has ended";
}

// ---- Card-driven control and script commands ----------------------------------------

TEST(EarlierOxtara, CardDrivenControlRunsItsPhasesByTheFrontCard) {
    OxtaraWorld w;
    w.a->controlMode = kControlStoryCards;
    w.a->stickX = 5;
    w.a->buttons[kOxButtonA] = 3;
    const int16_t timer = w.a->AiTimer();
    w.a->UpdateCardDrivenControl();
    EXPECT_EQ(w.a->stickX, 0) << "the input is cleared even with an empty hand";
    EXPECT_EQ(w.a->buttons[kOxButtonA], 0);
    EXPECT_EQ(w.a->AiTimer(), timer - 1);
    EXPECT_EQ(w.a->actionId, kActionStand);
    GiveOxtaraCard(*w.a, 0);
    w.a->UpdateCardDrivenControl();
    EXPECT_EQ(w.a->actionId, 770) << "the declaration comes first";
    w.a->SetAction(700);
    w.a->UpdateCardDrivenControl();
    EXPECT_EQ(w.a->actionId, 701) << "then a story hop";
    // A knocked-out opponent: phase 2 falls back to 1 and nothing starts.
    w.a->SetAction(700);
    w.b->health = 0;
    w.a->UpdateCardDrivenControl();
    EXPECT_EQ(w.a->PatternPhase(), 1);
    EXPECT_EQ(w.a->actionId, 700);
    // Cards 8..11 turn her to the opponent every update, also mid-action.
    OxtaraWorld c;
    GiveOxtaraCard(*c.a, 8);
    c.a->PatternPhase() = 1;
    c.a->SetAction(300);
    c.a->facing = -1;
    c.a->UpdateCardDrivenControl();
    EXPECT_EQ(c.a->facing, 1);
    EXPECT_EQ(c.a->actionId, 300);
    // The declaration of 770 restores her health and restarts the phases.
    OxtaraWorld d;
    GiveOxtaraCard(*d.a, 4);
    d.a->health = 100;
    d.a->SetAction(770);
    d.a->PatternPhase() = 3;
    d.Run(10);
    EXPECT_EQ(d.a->health, d.a->maxHealth);
    EXPECT_EQ(d.a->PatternPhase(), 1);
    EXPECT_EQ(d.a->phaseWon, 1);
}

TEST(EarlierOxtara, ScriptCommandsMoveTheCameraPlaceHerAndWait) {
    OxtaraWorld w;
    EXPECT_EQ(w.a->RunCharacterScriptCommand(1), 0);
    int calls = 1;
    while (w.a->RunCharacterScriptCommand(2) != 0 && calls < 1000) ++calls;
    // 127 steps of 5 down from 640, then 60 at the floor (the step that
    // reaches it the first).
    EXPECT_EQ(calls, 127 + 60);
    EXPECT_EQ(w.a->RunCharacterScriptCommand(3), 0);
    EXPECT_EQ(w.a->RunCharacterScriptCommand(7), 0) << "standing: not busy";
    EXPECT_EQ(w.a->RunCharacterScriptCommand(102), 1) << "not yet in 700";
    EXPECT_EQ(w.a->RunCharacterScriptCommand(101), 0);
    EXPECT_EQ(w.a->actionId, 798);
    EXPECT_EQ(w.a->x, 1218.0f);
    EXPECT_EQ(w.a->RunCharacterScriptCommand(105), 0);
    EXPECT_EQ(w.a->actionId, 795);
    EXPECT_EQ(w.a->x, w.b->x + 250.0f * static_cast<float>(w.b->facing));
    const float x = w.a->x;
    EXPECT_EQ(w.a->RunCharacterScriptCommand(999), 1);
    EXPECT_EQ(w.a->x, x) << "an unknown command changes nothing";
}

// The round reset is the shared body of the fighters without fields of
// their own: the shadow at -6 and the work fields cleared.
TEST(EarlierOxtara, RoundResetPutsTheShadowAtMinusSixAndClearsTheWork) {
    OxtaraWorld w;
    w.a->shadowOffset = 3.0f;
    w.a->ActionValue1() = 5.0f;
    w.a->PatternPhase() = 2;
    w.a->ResetForRound();
    EXPECT_EQ(w.a->shadowOffset, -6.0f);
    EXPECT_EQ(w.a->ActionValue1(), 0.0f);
    EXPECT_EQ(w.a->PatternPhase(), 0);
}

// On her sample pattern the ground runners of 565 and 566 (826, sequences 4
// and 6) end with their sequence, and their particles fade without turning
// into runners.
TEST(EarlierOxtara, SampleShapedGroundRunnersEndWithTheirSequence) {
    for (float sequence : {4.0f, 6.0f}) {
        OxtaraWorld w(true);
        dornatest::UseSamplePattern(*w.a, "oxtara", tools::SampleEarlierOxtaraEntries);
        const float p[3] = {0.0f, 50.0f, sequence};
        w.a->SpawnObject(826, 300.0f, 0.0f, 1, 1, p, 3);
        int ended = -1, runners = 0;
        for (int i = 0; i < 600 && ended < 0; ++i) {
            OxtaraWorld::Step(*w.a);
            int live = 0;
            for (CharacterObject* o : w.a->objectManager->GetObjectList()) {
                if (o->actionId != 826 || o->alive <= 0) continue;
                ++live;
                if (o->sequenceIndex == 4 || o->sequenceIndex == 6) ++runners;
            }
            if (live == 0) ended = i;
        }
        EXPECT_GE(ended, 0) << sequence;
        EXPECT_LT(ended, 120) << sequence;
        EXPECT_LT(runners, 60) << sequence;
    }
}

}  // namespace dorna
