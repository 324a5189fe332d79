// The earlier game's Gilvane on a synthetic pattern: invariants over every
// action and object she handles, and the rules of her shots, skills, cards,
// card-driven control and script commands that are easy to get wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/earlier/GilvaneWorld.h"
#include "tests/earlier/SamplePattern.h"
#include "tools/SampleEarlierGilvane.h"

namespace dorna {

using dornatest::GilvaneWorld;
using dornatest::Spawned;

namespace gilvanetest {

constexpr int kButtonA = 0, kButtonB = 1;

int CountSpawned(const dornatest::RecordingObjects* r, int16_t id) {
    return static_cast<int>(std::count_if(r->spawned.begin(), r->spawned.end(),
                                          [id](const Spawned& s) { return s.id == id; }));
}

void GiveCard(Gilvane& f, uint16_t id, uint16_t cost = 1) {
    HandCard c;
    c.id = id;
    c.cost = cost;
    f.hand.push_front(c);
    f.RefreshHandCount();
}

// Puts a fighter in the air on the way down.
void Airborne(Gilvane& f, int16_t id) {
    const bool air = (id >= 6 && id <= 9) || id == 202 || id == 203 || id == 214 || id == 225 ||
                     id == 226 || (id >= 306 && id <= 310) || id == 404 || id == 406 || id == 409 ||
                     (id >= 414 && id <= 416) || id == 502 || id == 503 || id == 567 || id == 568 ||
                     id == 651;
    if (air) f.y = 100.0f;
}

}  // namespace gilvanetest

using namespace gilvanetest;

// ---- Invariants ----------------------------------------------------------------

TEST(EarlierGilvane, EveryOwnActionReachesRestWithoutNaN) {
    for (int16_t id : dornatest::GilvaneOwnActionIds()) {
        // The hover and the held centre wait for the card-driven control.
        if (id == 720 || id == 721 || id == 730) continue;
        GilvaneWorld w;
        Airborne(*w.a, id);
        w.a->spirit = 1000;
        GiveCard(*w.a, 200);
        w.a->SetAction(id);
        bool finite = true;
        int taken = -1;
        for (int i = 0; i < 5000 && taken < 0; ++i) {
            if (i > 0 && GilvaneWorld::Resting(w.a->actionId)) taken = i;
            GilvaneWorld::Step(*w.a);
            finite = finite && std::isfinite(w.a->x) && std::isfinite(w.a->y) &&
                     std::isfinite(w.a->speedX) && std::isfinite(w.a->speedY);
        }
        EXPECT_GE(taken, 0) << "action " << id << " still in " << w.a->actionId;
        EXPECT_TRUE(finite) << "action " << id;
    }
}

TEST(EarlierGilvane, EveryObjectStaysFiniteAndThePoolRefills) {
    for (int16_t id : dornatest::GilvaneObjectIds()) {
        GilvaneWorld w(true);
        for (float sequence : {0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 8.0f, 15.0f}) {
            const float p[4] = {30.0f, 8.0f, sequence, 2.0f};
            w.a->SpawnObject(id, 500.0f, 100.0f, 1, 1, p, 4);
        }
        for (int i = 0; i < 1500; ++i) GilvaneWorld::Step(*w.a);
        for (CharacterObject* o : w.a->objectManager->GetObjectList())
            EXPECT_TRUE(std::isfinite(o->x) && std::isfinite(o->y)) << id;
        // The pool is never exhausted for good: a new object can be made.
        const float p[3] = {0.0f, 0.0f, 0.0f};
        EXPECT_NE(w.a->SpawnObject(800, 500.0f, 100.0f, 1, 1, p, 3), nullptr) << id;
    }
}

TEST(EarlierGilvane, FacingLeftMirrorsFacingRight) {
    for (int16_t id : dornatest::GilvaneOwnActionIds()) {
        // The entrances land at fixed points of the stage.
        if (id == 797 || id == 798) continue;
        GilvaneWorld r, l;
        l.a->facing = -1;
        l.a->x = 1280.0f - r.a->x;
        l.b->x = 1280.0f - r.b->x;
        l.b->facing = 1;
        for (GilvaneWorld* w : {&r, &l}) {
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
            EXPECT_EQ(a.id, b.id) << id;
            // The 571 comets fall at random points of the stage around her,
            // the rings of 820 spread about their centre and the 603 sphere
            // gathers 20 to the right of her, none mirrored by her facing.
            if (a.id != 827 && a.id != 820 && a.id != 853) {
                EXPECT_NEAR(b.x, 1280.0f - a.x, 1e-3f) << id << " object " << a.id;
            }
            EXPECT_EQ(b.params, a.params) << id << " object " << a.id;
        }
    }
}

// ---- Shots ------------------------------------------------------------------------

// An aimed burst fires three orbs, five when charged, each worth 10 points
// of the card gauge; one orb of spirit pays for the burst.
TEST(EarlierGilvane, BurstsFireThreeOrFiveOrbs) {
    dornatest::OwnPatterns own;  // it changes the pattern
    for (bool charged : {false, true}) {
        GilvaneWorld w;
        // Frames of three updates, as her pattern has them.
        dornatest::AddSyntheticAction(*w.a, {400, dornatest::kGilvaneSequences, 14, 3, 0});
        w.a->spirit = 1000;
        w.a->buttons[kButtonB] = charged ? 5 : 0;
        w.a->SetAction(400);
        int16_t lowest = w.a->spirit;
        for (int i = 0; i < 120; ++i) {
            if (charged) ++w.a->buttons[kButtonB];
            GilvaneWorld::Step(*w.a);
            lowest = std::min(lowest, w.a->spirit);
        }
        EXPECT_EQ(CountSpawned(w.objectsA, 800), charged ? 5 : 3);
        EXPECT_EQ(w.a->cardGauge, charged ? 50 : 30);
        EXPECT_EQ(lowest, 800);
    }
}

// ---- Skills and skill cards --------------------------------------------------------

// Using card 105 with card 100 at level 3 gives up the skill's other
// versions; using it again raises it, never beyond 4.
TEST(EarlierGilvane, SkillCardUseRaisesItsVersionAndDropsTheOthers) {
    GilvaneWorld w;
    w.a->skillLevels[0] = 3;
    const uint8_t expected[] = {1, 2, 3, 4, 4};
    for (uint8_t level : expected) {
        GiveCard(*w.a, 105);
        w.a->SetAction(kActionSkillCardUse);
        EXPECT_EQ(w.a->skillLevels[5], level);
        EXPECT_EQ(w.a->skillLevels[0], kSkillUnavailable);
        EXPECT_EQ(w.a->skillLevels[10], kSkillUnavailable);
        EXPECT_EQ(w.a->hand.size(), 0u) << "the card is used";
    }
}

// The rising spiral's push on the opponent dies away by 0.4 per update at
// level 0 of card 102, by 0.2 at level 4, and never turns into a pull.
TEST(EarlierGilvane, SpiralPushDecaysByItsLevelAndStopsAtZero) {
    for (uint8_t level : {0, 4}) {
        GilvaneWorld w;
        w.a->skillLevels[2] = level;
        w.a->SettleStatus();  // the levels in effect
        w.a->pushSpeed = 1.0f;
        w.a->UpdateStatus();
        w.a->Update();
        EXPECT_NEAR(w.a->pushSpeed, level == 0 ? 0.6f : 0.8f, 1e-5f);
        // The opponent (facing her, to her right) is pushed away from her.
        EXPECT_NEAR(w.a->opponentVelocity, -w.a->pushSpeed, 1e-5f);
        for (int i = 0; i < 10; ++i) {
            w.a->UpdateStatus();
            w.a->Update();
        }
        EXPECT_EQ(w.a->pushSpeed, 0.0f);
    }
}

// The fan of halo orbs: five at level 0 of card 103, eleven at level 4.
TEST(EarlierGilvane, HaloFanGrowsWithItsLevel) {
    for (uint8_t level : {0, 4}) {
        GilvaneWorld w;
        w.a->skillLevels[3] = level;
        w.a->spirit = 1000;
        w.a->buttons[kButtonB] = 1;
        w.a->SetAction(560);
        for (int i = 0; i < 200; ++i) {
            ++w.a->buttons[kButtonB];
            GilvaneWorld::Step(*w.a);
        }
        EXPECT_EQ(CountSpawned(w.objectsA, 825), level == 0 ? 5 : 11);
    }
}

// On her sample pattern the halo's re-aimed shot (825, sequence 5) takes its
// aim once and flies out, near or far from the opponent, and the row's still
// orb (801, sequence 1) ends too.
TEST(EarlierGilvane, SampleShapedReaimedShotAndStillOrbEnd) {
    struct Row {
        int16_t id;
        float sequence, from;
        int aims;  // entries into the re-aimed shot's flight, -1 none
    } rows[] = {{825, 5.0f, 300.0f, 1}, {825, 5.0f, 700.0f, 1}, {801, 1.0f, 500.0f, -1}};
    for (const Row& r : rows) {
        const float from = r.from;
        GilvaneWorld w(true);
        dornatest::UseSamplePattern(*w.a, "gilvane", tools::SampleEarlierGilvaneEntries);
        const float p[3] = {0.0f, 0.0f, r.sequence};
        w.a->SpawnObject(r.id, from, 300.0f, 1, 1, p, 3);
        int aims = 0, ended = -1;
        for (int i = 0; i < 600 && ended < 0; ++i) {
            GilvaneWorld::Step(*w.a);
            int live = 0;
            for (CharacterObject* o : w.a->objectManager->GetObjectList()) {
                if (o->actionId != r.id || o->alive <= 0) continue;
                ++live;
                if (o->sequenceIndex == 5 && o->frameIndex == 1 && o->frameTimer == 0) ++aims;
            }
            if (live == 0) ended = i;
        }
        if (r.aims >= 0) {
            EXPECT_EQ(aims, r.aims) << "from " << from;
        }
        EXPECT_GE(ended, 0) << r.id << " from " << from;
    }
}

// ---- Spell cards --------------------------------------------------------------------

// Every spell card declares once (the opponent stops 40 updates, the card
// is used) and releases its objects.
TEST(EarlierGilvane, SpellCardsDeclareOnceAndReleaseTheirObjects) {
    const struct {
        int16_t action;
        uint16_t card;
        int16_t object;
    } kCards[] = {{600, 200, 850}, {601, 201, 851}, {602, 202, 852}, {603, 203, 853},
                  {604, 204, 854}, {605, 205, 855}, {606, 206, 856}, {607, 207, 857},
                  {610, 210, 860}, {651, 201, 851}};
    for (const auto& c : kCards) {
        GilvaneWorld w;
        Airborne(*w.a, c.action);
        GiveCard(*w.a, c.card);
        w.a->SetAction(c.action);
        int declarations = 0;
        for (int i = 0; i < 120; ++i) {
            GilvaneWorld::Step(*w.a);
            declarations += w.a->timeStop == 40;
        }
        EXPECT_EQ(declarations, 1) << c.action;
        EXPECT_TRUE(w.a->hand.empty()) << c.action;
        EXPECT_GT(CountSpawned(w.objectsA, c.object), 0) << c.action;
    }
}

// The 605 orbs live on the orbit timer, which another spell card cuts at
// once (605 itself only from its sequence 1 on), as does a knock-out.
TEST(EarlierGilvane, OrbitTimerEndsWithAnotherCardOrAKnockOut) {
    GilvaneWorld w;
    w.a->orbitTimer = 100;
    w.a->SetAction(605);
    w.a->Update();
    EXPECT_EQ(w.a->orbitTimer, 0) << "605 at its sequence 0 counts as another card";
    w.a->orbitTimer = 100;
    w.a->SetAction(kActionStand);
    w.a->Update();
    EXPECT_EQ(w.a->orbitTimer, 99);
    w.a->opponent->health = 0;
    w.a->Update();
    EXPECT_EQ(w.a->orbitTimer, 0);
}

// ---- Decision -------------------------------------------------------------------------

// Under weather 5 the melee button starts nothing, and the dash shots are
// the ordinary ones.
TEST(EarlierGilvane, WeatherFiveTakesTheMeleeAndTheDashShots) {
    dornatest::OwnPatterns own;  // it changes the pattern
    GilvaneWorld w;
    dornatest::RequireOwnPattern(*w.a);
    for (CharacterPatternData* s = w.a->ownSequenceMap[kActionStand]; s; s = s->next) {
        for (auto& frame : s->frames) frame.frameFlags |= kFrameAttacksOpen | kFrameMovementOpen;
        if (s->next == w.a->ownSequenceMap[kActionStand]) break;
    }
    w.a->SetAction(kActionStand);
    w.a->spirit = 1000;
    w.a->weather = 5;
    w.a->buttons[kButtonA] = 2;
    w.a->DecideAction();
    EXPECT_EQ(w.a->actionId, kActionStand);
    w.a->weather = 0;
    w.a->DecideAction();
    EXPECT_EQ(w.a->actionId, 301) << "the far melee: the opponent stands 400 away";
}

// ---- Card-driven control and script commands ------------------------------------------

TEST(EarlierGilvane, CardDrivenControlRunsItsPhasesByTheFrontCard) {
    GilvaneWorld w;
    w.a->controlMode = kControlStoryCards;
    w.a->stickX = 5;
    w.a->buttons[kButtonA] = 3;
    w.a->UpdateCardDrivenControl();
    EXPECT_EQ(w.a->stickX, 0) << "the input is cleared even with an empty hand";
    EXPECT_EQ(w.a->buttons[kButtonA], 0);
    EXPECT_EQ(w.a->actionId, kActionStand);
    GiveCard(*w.a, 0);
    w.a->UpdateCardDrivenControl();
    EXPECT_EQ(w.a->actionId, 770) << "the restore comes first";
    w.a->SetAction(700);
    w.a->UpdateCardDrivenControl();
    EXPECT_EQ(w.a->actionId, 710) << "then the rising volley";
    // The third group holds the centre.
    GilvaneWorld c;
    GiveCard(*c.a, 8);
    c.a->UpdateCardDrivenControl();
    EXPECT_EQ(c.a->actionId, 730);
    EXPECT_EQ(c.a->health, c.a->maxHealth);
}

TEST(EarlierGilvane, ScriptCommandsPlaceHerAndWait) {
    GilvaneWorld w;
    EXPECT_EQ(w.a->RunCharacterScriptCommand(1), 0);
    EXPECT_EQ(w.a->x, 100.0f);
    EXPECT_EQ(w.a->RunCharacterScriptCommand(7), 0) << "standing: not busy";
    EXPECT_EQ(w.a->RunCharacterScriptCommand(102), 1) << "not yet in 700";
    EXPECT_EQ(w.a->RunCharacterScriptCommand(101), 0);
    EXPECT_EQ(w.a->actionId, 798);
    EXPECT_EQ(w.a->x, 800.0f);
    const float x = w.a->x;
    EXPECT_EQ(w.a->RunCharacterScriptCommand(999), 1);
    EXPECT_EQ(w.a->x, x) << "an unknown command changes nothing";
}

}  // namespace dorna
