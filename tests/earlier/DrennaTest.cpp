// The earlier game's Drenna on a synthetic pattern: her time stop and slow
// time, the start values, the decision, the specials, the card-driven
// control, and invariants over every action and object she has.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "earlier/battle/FighterContent.h"
#include "earlier/battle/Seams.h"
#include "earlier/battle/SpriteDraw.h"
#include "tests/earlier/DrennaWorld.h"

namespace dorna {

using dornatest::DrennaWorld;

namespace {

using content::kA;
using content::kB;
using content::kF;

constexpr uint32_t kDrennaOpenFrame = kFrameAttacksOpen | kFrameMovementOpen;
// The weather in which she has no A normals and no dash thrusts.
constexpr int32_t kWeatherWithoutA = 5;
// The command bit that starts her rising spiral 502 in the air.
constexpr uint32_t kSpiralCommand = 0x200;
// An orb less than full; below one orb.
constexpr int16_t kSpiritAfterOrb = kFullSpirit - kOrbSpirit;
constexpr int16_t kSpiritBelowOrb = kOrbSpirit / 2;
// Skill slots read here: the volleys, the knife wall.
constexpr int kVolleySkill = 1;
constexpr int kKnifeWallSkill = 6;

void OpenDrennaFrames(Drenna& f, int16_t id) {
    dornatest::RequireOwnPattern(f);
    CharacterPatternData* s = f.ownSequenceMap[id];
    for (int i = 0; i < dornatest::kDrennaSequences && s; ++i, s = s->next)
        for (auto& frame : s->frames) frame.frameFlags |= kDrennaOpenFrame;
}

bool DrennaResting(int id) {
    return id == kActionStand || id == kActionCrouch || id == kActionWalkForward ||
           id == kActionWalkBack || id == kActionStoryStand || id == kActionLying ||
           id == kActionDownForGood;
}

}  // namespace

// ---- Time stop and slow time -------------------------------------------------------------

TEST(EarlierDrenna, TimeStopGreysTheOpponentUntilItsLastUpdate) {
    DrennaWorld w;
    w.a->timeStopTimer = 60;
    for (int i = 1; i <= 60; ++i) {
        w.a->timeStopRequest = 0;
        w.a->Update();
        EXPECT_EQ(w.a->timeStopRequest, 2) << i;
        EXPECT_EQ(w.a->meleeInvulnerable, 2);
        EXPECT_EQ(w.a->bulletInvulnerable, 2);
        EXPECT_EQ(w.b->colorMode, i < 60 ? kColourModeGrey : kColourModePlain) << i;
    }
    EXPECT_EQ(w.a->timeStopTimer, 0);
    // The post-update holds the opponent two more updates.
    w.a->SettleStatus();
    EXPECT_EQ(w.a->timeStop, 2);
    EXPECT_TRUE(w.b->OpponentStopsTime());
}

TEST(EarlierDrenna, ClearedHoldsRequestTheirLastStopAndEndBelowZero) {
    struct Row {
        const char* name;
        bool slow;
        void (*clear)(DrennaWorld&);
        int16_t expectedRequest;
    };
    const Row rows[] = {
        {"time stop, spell card", false, [](DrennaWorld& w) { w.a->SetAction(600); }, 2},
        {"time stop, knocked out", false, [](DrennaWorld& w) { w.b->health = 0; }, 2},
        {"slow time, hit", true, [](DrennaWorld& w) { w.a->SetAction(50); }, 1},
        {"slow time, spell card", true, [](DrennaWorld& w) { w.a->SetAction(602); }, 1},
    };
    for (const Row& r : rows) {
        DrennaWorld w;
        (r.slow ? w.a->slowTimer : w.a->timeStopTimer) = 37;
        r.clear(w);
        w.a->Update();
        EXPECT_EQ(r.slow ? w.a->slowTimer : w.a->timeStopTimer, -1) << r.name;
        EXPECT_EQ(w.a->timeStopRequest, r.expectedRequest) << r.name;
        EXPECT_EQ(w.b->colorMode, kColourModePlain) << r.name;
    }
}

TEST(EarlierDrenna, SlowTimeStopsTheOpponentEverySecondUpdate) {
    dornatest::OwnPatterns own;  // it changes the pattern
    DrennaWorld w;
    w.a->slowTimer = 300;
    int stops = 0, opponentRuns = 0;
    for (int i = 0; i < 300; ++i) {
        w.a->Update();
        stops += w.a->timeStopRequest == 1;
        w.a->SettleStatus();
        opponentRuns += !w.b->OpponentStopsTime();
    }
    EXPECT_EQ(stops, 150);
    EXPECT_EQ(opponentRuns, 150);
    EXPECT_EQ(w.a->slowTimer, 0);
    // Her own spell card 601 keeps it from its fourth sequence on.
    w.a->slowTimer = 10;
    dornatest::AddSyntheticAction(*w.a, {601, 6, 2, 4});
    w.a->SetAction(601);
    w.a->SelectSequence(4);
    w.a->Update();
    EXPECT_EQ(w.a->slowTimer, 9);
}

// ---- Start values and movement -----------------------------------------------------------

TEST(EarlierDrenna, DashThrustKeepsItsSpeedOnlyWithMomentum) {
    for (bool kept : {false, true}) {
        DrennaWorld w;
        w.a->keepMomentum = kept ? 1 : 0;
        w.a->speedX = 3.0f;
        w.a->SetAction(418);
        EXPECT_FLOAT_EQ(w.a->speedX, kept ? 12.5f : 0.0f) << kept;
    }
}

TEST(EarlierDrenna, BackDashStepsFiftyForOneUpdateThenHops) {
    DrennaWorld w;
    w.a->SetAction(201);
    std::vector<float> xs;
    for (int i = 0; i < 16; ++i) {
        const float before = w.a->x;
        DrennaWorld::Step(*w.a);
        xs.push_back(w.a->x - before);
    }
    // Frame 2 of sequence 0 begins on the second update: one step of 50,
    // then still; sequence 1 (update 14) hops back at 30, slowing by 10.
    EXPECT_FLOAT_EQ(xs[1], -50.0f);
    EXPECT_FLOAT_EQ(xs[2], 0.0f);
    EXPECT_FLOAT_EQ(xs[13], -30.0f);
    EXPECT_FLOAT_EQ(xs[14], -20.0f);
    EXPECT_FLOAT_EQ(xs[15], -10.0f);
    EXPECT_GT(w.a->y, 0.0f);
}

// ---- Decision ------------------------------------------------------------------------------

TEST(EarlierDrenna, DecisionRows) {
    dornatest::OwnPatterns own;  // it changes the pattern
    struct Row {
        const char* name;
        int16_t from;
        int button;
        int32_t weather;
        int16_t spirit;
        int32_t contact;
        int32_t stickX;  // toward the opponent
        int16_t expected;
    };
    const Row rows[] = {
        {"A standing", 0, kA, kNoWeather, kFullSpirit, 0, 0, 300},
        {"A in weather 5", 0, kA, kWeatherWithoutA, kFullSpirit, 0, 0, 0},
        {"forward B from an attack without contact", 300, kB, kNoWeather, kFullSpirit, 0, 1, 400},
        {"neutral B from an attack without contact", 300, kB, kNoWeather, kFullSpirit, 0, 0, 300},
        {"B without spirit falls to C", 0, kB, kNoWeather, kSpiritBelowOrb, 0, 0, 0},
        {"chain on contact", 300, kA, kNoWeather, kFullSpirit, 1, 0, 320},
        {"dash B", 200, kB, kNoWeather, 0, 0, 1, 408},
        {"dash B in weather 5", 200, kB, kWeatherWithoutA, 0, 0, 1, 200},
    };
    for (const Row& r : rows) {
        DrennaWorld w;
        for (int16_t id : {0, 200, 300}) OpenDrennaFrames(*w.a, id);
        w.b->x = w.a->x + 80.0f;  // close: A is the close A
        w.a->SetAction(r.from);
        w.a->weather = r.weather;
        w.a->spirit = r.spirit;
        w.a->contactState = r.contact;
        w.a->stickX = r.stickX;
        w.a->buttons[r.button] = 2;
        w.a->DecideAction();
        EXPECT_EQ(w.a->actionId, r.expected) << r.name;
    }
}

TEST(EarlierDrenna, AirRisingSpiralOnlyWithoutTheBurstSkills) {
    dornatest::OwnPatterns own;  // it changes the pattern
    for (int slot : {-1, 4, 8}) {
        DrennaWorld w;
        OpenDrennaFrames(*w.a, kActionFall);
        w.a->y = 200.0f;
        w.a->SetAction(kActionFall);
        w.a->spirit = kFullSpirit;
        if (slot >= 0) w.a->effectiveSkillLevels[slot] = 1;
        w.a->xCommandBits = kSpiralCommand;
        w.a->DecideAction();
        EXPECT_EQ(w.a->actionId, slot < 0 ? 502 : kActionFall) << slot;
    }
}

// ---- Specials --------------------------------------------------------------------------------

TEST(EarlierDrenna, RisingSpiralClimbsSlowingToTwo) {
    for (int16_t id : {500, 501}) {
        DrennaWorld w;
        w.a->spirit = kFullSpirit;
        w.a->SetAction(id);
        for (int i = 0; i < 20 && !w.a->EnteredSequence(1); ++i) DrennaWorld::Step(*w.a);
        ASSERT_TRUE(w.a->EnteredSequence(1)) << id;
        EXPECT_FLOAT_EQ(w.a->ActionValue(), id == 500 ? 22.0f : 30.0f);
        EXPECT_EQ(w.objectsA->Count(810), 12);
        EXPECT_EQ(w.a->spirit, kSpiritAfterOrb) << "one orb when the attack comes out";
        EXPECT_GT(w.a->speedY, 0.0f);
        for (int i = 0; i < 20; ++i) DrennaWorld::Step(*w.a);
        EXPECT_FLOAT_EQ(w.a->ActionValue(), 2.0f);
    }
}

TEST(EarlierDrenna, VolleysByTheSkillLevel) {
    struct Row {
        int8_t level;
        int volleys;
    };
    for (const Row& r : {Row{0, 3}, Row{1, 4}, Row{3, 4}, Row{4, 5}}) {
        DrennaWorld w;
        w.a->skillLevels[kVolleySkill] = static_cast<uint8_t>(r.level);
        w.a->SetAction(520);
        for (int i = 0; i < 60 && w.a->actionId == 520; ++i) DrennaWorld::Step(*w.a);
        EXPECT_EQ(w.objectsA->Count(811), 3 * r.volleys) << int(r.level);
    }
}

TEST(EarlierDrenna, KnifeWallOutsideLevelsOneToFourPlacesNothing) {
    for (uint8_t level : {0, 1, 4, 5}) {
        DrennaWorld w;
        w.a->skillLevels[kKnifeWallSkill] = level;
        w.a->spirit = kFullSpirit;
        w.a->SetAction(545);
        for (int i = 0; i < 20; ++i) DrennaWorld::Step(*w.a);
        const int expected = level == 1 ? 5 : level == 4 ? 11 : 0;
        EXPECT_EQ(w.objectsA->Count(817), expected) << int(level);
        EXPECT_EQ(w.a->spirit, kSpiritAfterOrb) << int(level);
    }
}

TEST(EarlierDrenna, CounterStanceCaughtFreezesAndRingsTheOpponent) {
    DrennaWorld w;
    w.a->SetAction(565);
    DrennaWorld::Step(*w.a);
    w.a->contactState = kContactCancelled;  // the stance caught an attack
    w.a->UpdateStatus();
    w.a->Update();
    EXPECT_EQ(w.a->timeStopRequest, 60);
    EXPECT_EQ(w.objectsA->Count(818), 1);
    for (int i = 0; i < 40 && w.objectsA->Count(818) == 1; ++i) DrennaWorld::Step(*w.a);
    EXPECT_EQ(w.objectsA->Count(818), 41);
    EXPECT_FLOAT_EQ(w.a->x, w.b->x + 150.0f);
}

// ---- Spell cards ----------------------------------------------------------------------------

TEST(EarlierDrenna, SpellCardFromTheHandDeclaresAndThrows) {
    dornatest::OwnPatterns own;  // it changes the pattern
    DrennaWorld w;
    // Its throwing sequence holds until the rules move on.
    dornatest::AddSyntheticAction(*w.a, {600, 3, 14, 1, 0x2});
    OpenDrennaFrames(*w.a, kActionStand);
    w.a->hand.push_back({200, 1, {}});
    w.a->RefreshHandCount();
    w.a->buttons[kF] = 1;
    w.a->DecideAction();
    ASSERT_EQ(w.a->actionId, 600);
    bool declared = false;
    for (int i = 0; i < 200 && w.a->actionId == 600; ++i) {
        DrennaWorld::Step(*w.a);
        declared = declared || w.a->timeStop == 40;
    }
    EXPECT_TRUE(declared);
    EXPECT_TRUE(w.a->hand.empty());
    EXPECT_EQ(w.objectsA->Count(850), 32);
    EXPECT_EQ(w.a->actionId, kActionStand);
}

TEST(EarlierDrenna, ClockCardsStartTheirHoldsAfterTheDeclaration) {
    for (int16_t id : {601, 604}) {
        DrennaWorld w;
        w.a->hand.push_back({static_cast<uint16_t>(id - 400), 1, {}});
        w.a->RefreshHandCount();
        w.a->SetAction(id);
        int16_t most = 0;
        for (int i = 0; i < 200 && w.a->actionId == id; ++i) {
            DrennaWorld::Step(*w.a);
            most = std::max(most, id == 601 ? w.a->slowTimer : w.a->timeStopTimer);
        }
        EXPECT_GE(most, 250) << id;
        EXPECT_EQ(w.objectsA->Count(id == 601 ? 851 : 854), 1) << id;
        if (id == 604) {
            EXPECT_EQ(w.b->colorMode, kColourModeGrey);
        }
    }
}

// ---- Scripted attacks of the card-driven control -------------------------------------------

TEST(EarlierDrenna, TimeStopKnivesFollowTheLevelTableAndNoneOutsideIt) {
    // Each knife takes three draws; a level the table does not list spawns
    // none and draws nothing, but still plays the throw's sound.
    struct Row {
        int32_t level;
        int knives;
        float still;  // the knives' third parameter
    };
    constexpr uint32_t kSeed = 7;
    constexpr uint32_t kDrawRange = 1u << 30;
    SeedRandom(kSeed);
    std::vector<uint32_t> reference(64);
    for (uint32_t& v : reference) v = RandomInt(kDrawRange);
    const int32_t savedLevel = g_difficulty;
    for (const Row& r : {Row{0, 11, 1.0f}, Row{1, 11, 1.0f}, Row{2, 15, 1.0f}, Row{3, 15, 0.0f},
                         Row{4, 0, 0.0f}, Row{-1, 0, 0.0f}}) {
        g_difficulty = r.level;
        DrennaWorld w(kSeed);
        w.a->SetAction(730);
        for (int i = 0; i < 1000 && w.a->actionId == 730; ++i) DrennaWorld::Step(*w.a);
        EXPECT_EQ(w.a->actionId, kActionStoryStand) << r.level;
        EXPECT_EQ(w.objectsA->Count(920), r.knives) << r.level;
        for (const auto& s : w.objectsA->spawned) {
            if (s.id == 920) {
                EXPECT_FLOAT_EQ(s.params.at(2), r.still) << r.level;
            }
        }
        const auto next = std::find(reference.begin(), reference.end(), RandomInt(kDrawRange));
        EXPECT_EQ(next - reference.begin(), 3 * r.knives) << r.level;
    }
    g_difficulty = savedLevel;
}

// ---- Card-driven control ---------------------------------------------------------------------

TEST(EarlierDrenna, CardDrivenControl) {
    {
        DrennaWorld w;
        w.a->SetAction(kActionStoryStand);
        w.a->hand.push_back({250, 0, {}});
        w.a->RefreshHandCount();
        w.a->UpdateCardDrivenControl();
        EXPECT_EQ(w.a->actionId, kActionStand);
    }
    {
        DrennaWorld w;
        w.a->buttons[0] = 5;
        w.a->stickX = 3;
        w.a->UpdateCardDrivenControl();
        EXPECT_EQ(w.a->buttons[0], 0);
        EXPECT_EQ(w.a->stickX, 0);
        EXPECT_EQ(w.a->actionId, kActionStand);
    }
    {
        // A walking script with her back to the left wall walks forward.
        DrennaWorld w;
        w.a->x = 100.0f;
        w.a->hand.push_back({1, 0, {}});
        w.a->RefreshHandCount();
        w.a->SetAction(kActionStoryStand);
        w.a->CardScriptStep() = 2;
        w.a->UpdateCardDrivenControl();
        EXPECT_EQ(w.a->actionId, kActionStoryWalkForward);
        EXPECT_GE(w.a->AiTimer(), 60);
        EXPECT_LT(w.a->AiTimer(), 120);
    }
    {
        // The scripted declaration opens the phase the story's score reads.
        DrennaWorld w;
        w.a->health = 1;
        w.a->SetAction(770);
        for (int i = 0; i < 60 && w.a->actionId == 770; ++i) DrennaWorld::Step(*w.a);
        EXPECT_EQ(w.a->phaseWon, 1);
        EXPECT_EQ(w.a->CardScriptStep(), 1);
        EXPECT_EQ(w.a->health, w.a->maxHealth);
    }
}

// ---- Invariants ------------------------------------------------------------------------------

TEST(EarlierDrenna, EveryOwnActionReachesRestWithoutNaN) {
    for (int16_t id : dornatest::DrennaOwnActionIds()) {
        DrennaWorld w;
        w.a->spirit = kFullSpirit;
        if (id == 6 || id == 7 || id == 8 || id == 9 || (id >= 202 && id <= 226) || id == 306 ||
            id == 307 || id == 308 || id == 309 || id == 404 || id == 406 || id == 414 ||
            id == 415 || id == 416 || id == 502 || id == 503 || id == 542 || id == 543 ||
            id == 547 || id == 548)
            w.a->y = 150.0f;
        w.a->SetAction(id);
        bool finite = true;
        int taken = -1;
        for (int i = 0; i < 3000 && taken < 0; ++i) {
            if (i > 0 && DrennaResting(w.a->actionId)) taken = i;
            DrennaWorld::Step(*w.a);
            finite = finite && std::isfinite(w.a->x) && std::isfinite(w.a->y) &&
                     std::isfinite(w.a->speedX) && std::isfinite(w.a->speedY);
        }
        EXPECT_GE(taken, 0) << "action " << id << " still in " << w.a->actionId;
        EXPECT_TRUE(finite) << "action " << id;
    }
}

TEST(EarlierDrenna, EveryObjectEndsAndThePoolRefills) {
    // The third parameter picks most objects' form.
    constexpr float kForms[] = {0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 6.0f, 8.0f};
    constexpr int kUpdateBound = 5000;
    constexpr int16_t kFiller = 849;  // an effect that makes nothing at its start
    for (int16_t id : dornatest::DrennaObjectIds()) {
        for (float form : kForms) {
            DrennaWorld w(3, true);
            auto* manager =
                static_cast<CharacterObjectManager<Drenna, DrennaObject>*>(w.a->objectManager);
            auto& list = manager->GetObjectList();
            const float params[4] = {30.0f, 10.0f, form, 1.0f};
            w.a->SpawnObject(id, 640.0f, 100.0f, 1, 1, params, 4);
            for (int i = 0; i < kUpdateBound && !list.empty(); ++i) {
                manager->Update();
                for (const CharacterObject* o : list)
                    ASSERT_TRUE(std::isfinite(o->x) && std::isfinite(o->y)) << id;
            }
            EXPECT_TRUE(list.empty()) << "object " << id << " form " << form;
            // Every slot came back: as many objects as the pool holds fit
            // in it without growing it.
            const size_t slots = manager->PoolSlots();
            for (size_t k = 0; k < slots; ++k)
                w.a->SpawnObject(kFiller, 640.0f, 100.0f, 1, 1, params, 4);
            EXPECT_EQ(list.size(), slots) << "object " << id << " form " << form;
            EXPECT_EQ(manager->PoolSlots(), slots) << "object " << id << " form " << form;
        }
    }
}

}  // namespace dorna
