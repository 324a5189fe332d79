// The earlier game's Ambrel on a synthetic pattern: invariants over every
// action and object she handles, her decision, the rules of her normals,
// specials, spell cards and story actions, her objects' souls and bounces,
// her card-driven control and her script commands.
#include <gtest/gtest.h>

#include <cmath>

#include "common/battle/BattleCamera.h"
#include "earlier/battle/Seams.h"
#include "tests/earlier/AmbrelWorld.h"

namespace dorna {

using dornatest::AmbrelWorld;
using dornatest::Spawned;

namespace {

constexpr int kAmbrelA = 0, kAmbrelB = 1, kAmbrelC = 2, kAmbrelF = 5;

void OpenAmbrelFrames(Ambrel& f, int16_t id) {
    dornatest::RequireOwnPattern(f);
    CharacterPatternData* s = f.ownSequenceMap[id];
    for (int i = 0; i < dornatest::kAmbrelSequences && s; ++i, s = s->next)
        for (auto& frame : s->frames) frame.frameFlags |= 0x20 | 0x200000;
}

std::vector<Spawned> AmbrelSpawns(const std::vector<Spawned>& all, int16_t id) {
    std::vector<Spawned> out;
    for (const Spawned& s : all)
        if (s.id == id) out.push_back(s);
    return out;
}

int AmbrelLive(Ambrel& f, int16_t id) {
    int n = 0;
    for (CharacterObject* o : f.objectManager->GetObjectList())
        n += o->actionId == id && o->alive > 0;
    return n;
}

// The difficulty is a battle global: each test that sets it puts it back.
struct AmbrelDifficulty {
    int32_t saved = g_difficulty;
    explicit AmbrelDifficulty(int32_t level) { g_difficulty = level; }
    ~AmbrelDifficulty() { g_difficulty = saved; }
};

}  // namespace

// ---- Invariants ----------------------------------------------------------------

TEST(EarlierAmbrel, EveryOwnActionReachesRestWithoutNaN) {
    for (int16_t id : dornatest::AmbrelOwnActionIds()) {
        for (bool held : {false, true}) {
            AmbrelWorld w;
            const bool air = (id >= 6 && id <= 9) || id == 202 || id == 203 || id == 225 ||
                             id == 226 || id == 214 || (id >= 306 && id <= 310) || id == 409 ||
                             (id >= 404 && id <= 406) || (id >= 414 && id <= 416) || id == 507 ||
                             id == 508 || id == 542 || id == 543 || id == 562 || id == 567;
            if (air) w.a->y = 150.0f;
            w.a->SetAction(id);
            bool finite = true;
            int taken = -1;
            for (int i = 0; i < 3000 && taken < 0; ++i) {
                for (int b : {kAmbrelA, kAmbrelB, kAmbrelC}) w.a->buttons[b] = held ? i + 1 : 0;
                if (i > 0 && AmbrelWorld::Resting(w.a->actionId)) taken = i;
                AmbrelWorld::Step(*w.a);
                finite = finite && std::isfinite(w.a->x) && std::isfinite(w.a->y) &&
                         std::isfinite(w.a->speedX) && std::isfinite(w.a->speedY);
            }
            EXPECT_GE(taken, 0) << "action " << id << " held " << held << " still in "
                                << w.a->actionId;
            EXPECT_TRUE(finite) << "action " << id;
        }
    }
}

TEST(EarlierAmbrel, EveryObjectEndsOrStaysFinite) {
    // The sequences (bit n: sequence n) of each object that end by
    // themselves with the owner standing: by their fades, bounds, lifetimes
    // or by the owner's action they wait for not running. The others wait
    // for the owner, for the opponent or fly off upward for good.
    struct Row {
        int16_t id;
        uint32_t ending;
    } rows[] = {
        {800, 0x1},  {801, 0x1F}, {810, 0x3F}, {812, 0xF},  {815, 0x7},  {817, 0x5},  {820, 0x3F},
        {821, 0x1F}, {822, 0x1},  {825, 0x3},  {826, 0x7},  {827, 0x3},  {850, 0x2},  {852, 0x3},
        {853, 0xB},  {854, 0x3F}, {855, 0x3},  {856, 0x1E}, {861, 0x1F}, {900, 0x7E}, {901, 0x1F},
        {902, 0xF},  {930, 0xF},  {980, 0x3},  {811, 0x0},  {999, 0x0},
    };
    for (const Row& r : rows) {
        for (int sequence = 0; sequence < 6; ++sequence) {
            AmbrelDifficulty level(2);
            AmbrelWorld w(true);
            const float p[3] = {30.0f, 8.0f, static_cast<float>(sequence)};
            w.a->SpawnObject(r.id, 500.0f, 100.0f, 1, 1, p, 3);
            for (int i = 0; i < 1500; ++i) AmbrelWorld::Step(*w.a);
            for (CharacterObject* o : w.a->objectManager->GetObjectList())
                EXPECT_TRUE(std::isfinite(o->x) && std::isfinite(o->y)) << r.id;
            if (r.ending & (1u << sequence)) {
                EXPECT_EQ(AmbrelLive(*w.a, r.id), 0) << r.id << " sequence " << sequence;
            }
        }
    }
}

// ---- Decision ------------------------------------------------------------------

TEST(EarlierAmbrelDecision, ButtonsByStickSpiritWeatherAndDistance) {
    dornatest::OwnPatterns own;  // it changes the pattern
    struct Row {
        const char* name;
        int button;
        int stickX, stickY;
        int16_t spirit;
        int32_t weather;
        int16_t from;
        float gap;  // between the fighters
        int16_t expected;
    } rows[] = {
        {"near A", kAmbrelA, 0, 0, 1000, 16, kActionStand, 100.0f, 300},
        {"far A needs more than 140", kAmbrelA, 0, 0, 1000, 16, kActionStand, 140.0f, 300},
        {"far A", kAmbrelA, 0, 0, 1000, 16, kActionStand, 141.0f, 301},
        {"forward A", kAmbrelA, 5, 0, 1000, 16, kActionStand, 100.0f, 302},
        {"down-forward A", kAmbrelA, 5, 5, 1000, 16, kActionStand, 100.0f, 304},
        {"down A", kAmbrelA, 0, 5, 1000, 16, kActionStand, 100.0f, 303},
        {"weather 5 stops A", kAmbrelA, 0, 0, 1000, 5, kActionStand, 100.0f, kActionStand},
        {"B", kAmbrelB, 0, 0, 1000, 16, kActionStand, 100.0f, 400},
        {"B without an orb", kAmbrelB, 0, 0, 199, 16, kActionStand, 100.0f, kActionStand},
        {"forward B", kAmbrelB, 5, 0, 1000, 16, kActionStand, 100.0f, 401},
        {"down B", kAmbrelB, 0, 5, 1000, 16, kActionStand, 100.0f, 402},
        {"C", kAmbrelC, 0, 0, 1000, 16, kActionStand, 100.0f, 410},
        {"down C", kAmbrelC, 0, 5, 1000, 16, kActionStand, 100.0f, 412},
        {"dash A", kAmbrelA, 5, 0, 1000, 16, kActionDashForward, 100.0f, 305},
        {"dash B without an orb", kAmbrelB, 5, 0, 199, 16, kActionDashForward, 100.0f, 408},
        {"dash C without an orb", kAmbrelC, 5, 0, 199, 16, kActionDashForward, 100.0f, 418},
        // Weather 5 takes the dash B away: the forward B the dash allows.
        {"no dash B in weather 5", kAmbrelB, 5, 0, 1000, 5, kActionDashForward, 100.0f, 401},
    };
    for (const Row& r : rows) {
        AmbrelWorld w;
        OpenAmbrelFrames(*w.a, r.from);
        w.b->x = w.a->x + r.gap;
        w.a->SetAction(r.from);
        w.a->spirit = r.spirit;
        w.a->weather = r.weather;
        w.a->stickX = r.stickX;
        w.a->stickY = r.stickY;
        w.a->buttons[r.button] = 2;
        w.a->DecideAction();
        EXPECT_EQ(w.a->actionId, r.expected) << r.name;
    }
}

TEST(EarlierAmbrelDecision, SpecialsByCommandAndSkillLevel) {
    dornatest::OwnPatterns own;  // it changes the pattern
    struct Row {
        uint32_t command;
        float height;
        int8_t slot;
        int16_t expected;
    } rows[] = {
        {0x400, 0.0f, -1, 521},
        {0x400, 0.0f, 5, 526},
        // The third version of the 623 specials has no rules: a learned
        // slot 9 plays the lower versions.
        {0x200, 0.0f, 9, 520},
        {0x4, 0.0f, 8, 511},
        {0x2, 0.0f, 4, 505},
        {0x40, 0.0f, -1, 561},
        {0x20, 0.0f, 7, 565},
        {0x40000000, 0.0f, 10, 551},
        {0x20000000, 0.0f, 6, 545},
        {0x20000000, 0.0f, -1, 540},
        {0x4, 200.0f, 4, 508},
        {0x2, 200.0f, -1, kActionFall},
        {0x40000000, 200.0f, -1, 543},
        {0x20000000, 200.0f, 6, kActionFall},
        {0x20000000, 200.0f, 10, kActionFall},
    };
    for (const Row& r : rows) {
        AmbrelWorld w;
        for (int16_t id : {kActionStand, kActionFall}) OpenAmbrelFrames(*w.a, id);
        w.a->y = r.height;
        w.a->SetAction(r.height > 0.0f ? kActionFall : kActionStand);
        w.a->spirit = 1000;
        if (r.slot >= 0) w.a->skillLevels[r.slot] = 1;
        w.a->xCommandBits = r.command;
        w.a->DecideAction();
        EXPECT_EQ(w.a->actionId, r.expected)
            << std::hex << r.command << std::dec << " slot " << int(r.slot);
    }
}

TEST(EarlierAmbrelDecision, SpellCardsOnlyOnTheGroundForTheBuiltCards) {
    dornatest::OwnPatterns own;  // it changes the pattern
    struct Row {
        uint16_t card;
        float height;
        int16_t expected;
    } rows[] = {
        {200, 0.0f, 600},          {201, 0.0f, 601},           {203, 0.0f, 603},
        {206, 0.0f, 606},          {211, 0.0f, 611},           {207, 0.0f, kActionStand},
        {210, 0.0f, kActionStand}, {200, 200.0f, kActionFall},
    };
    for (const auto& r : rows) {
        AmbrelWorld w;
        for (int16_t id : {kActionStand, kActionFall}) OpenAmbrelFrames(*w.a, id);
        w.a->y = r.height;
        w.a->SetAction(r.height > 0.0f ? kActionFall : kActionStand);
        w.a->hand.push_back({r.card, 1, {}});
        w.a->RefreshHandCount();
        w.a->buttons[kAmbrelF] = 1;
        w.a->DecideAction();
        EXPECT_EQ(w.a->actionId, r.expected) << r.card;
    }
}

// ---- Normals ---------------------------------------------------------------------

TEST(EarlierAmbrel, TappedShotsFireTheShortVolleyHeldOnesTheLong) {
    for (bool held : {false, true}) {
        AmbrelWorld w;
        w.a->spirit = 1000;
        w.a->SetAction(400);
        for (int i = 0; i < 200 && w.a->actionId == 400; ++i) {
            w.a->buttons[kAmbrelB] = held ? i + 1 : 0;
            AmbrelWorld::Step(*w.a);
        }
        const auto shots = AmbrelSpawns(w.objectsA->spawned, 800);
        ASSERT_EQ(shots.size(), held ? 10u : 6u);
        for (size_t c = 0; c < shots.size(); ++c) {
            EXPECT_EQ(shots[c].params[1], 10.0f + static_cast<float>(c));
            EXPECT_EQ(shots[c].params[2], static_cast<float>(c % 3));
        }
    }
}

TEST(EarlierAmbrel, AirForwardShotFansAlongTheFacing) {
    AmbrelWorld w;
    w.a->y = 300.0f;
    w.a->spirit = 1000;
    w.a->SetAction(405);
    for (int i = 0; i < 200 && w.a->actionId == 405; ++i) AmbrelWorld::Step(*w.a);
    const auto shots = AmbrelSpawns(w.objectsA->spawned, 800);
    ASSERT_EQ(shots.size(), 10u);
    for (size_t c = 0; c < shots.size(); ++c) {
        EXPECT_EQ(shots[c].params[0], 6.0f - static_cast<float>(c));
        EXPECT_EQ(shots[c].params[1], 9.0f + 1.5f * static_cast<float>(c));
    }
}

TEST(EarlierAmbrel, StrongDownShotSetsTheSoulTimerAndDrawsAngleBeforeSpeed) {
    AmbrelWorld w(false, 11);
    w.a->spirit = 1000;
    w.a->SetAction(412);
    for (int i = 0; i < 13; ++i) AmbrelWorld::Step(*w.a);
    EXPECT_EQ(w.a->objectSignalTime, 10);
    const auto shots = AmbrelSpawns(w.objectsA->spawned, 801);
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_EQ(shots[0].params, (std::vector<float>{0.0f, 85.0f, 4.0f}));
    // The second and third take a drawn angle and speed, each -40..39.
    EXPECT_GE(shots[1].params[0], -40.0f);
    EXPECT_LT(shots[1].params[0], 40.0f);
    AmbrelWorld::Step(*w.a);
    EXPECT_EQ(w.a->objectSignalTime, 9);
}

// ---- Specials ---------------------------------------------------------------------

TEST(EarlierAmbrelSpecials, BombsByLevelOneEveryThirdUpdate) {
    struct Row {
        int8_t level;
        size_t bombs;
    } rows[] = {{0, 5}, {1, 5}, {2, 6}, {3, 6}, {4, 8}};
    for (const Row& r : rows) {
        AmbrelWorld w;
        w.a->spirit = 1000;
        w.a->skillLevels[1] = static_cast<uint8_t>(r.level);
        w.a->SetAction(520);
        std::vector<int> updates;
        for (int i = 0; i < 200 && w.a->actionId == 520; ++i) {
            const size_t before = w.objectsA->Count(815);
            AmbrelWorld::Step(*w.a);
            if (static_cast<size_t>(w.objectsA->Count(815)) > before) updates.push_back(i);
        }
        ASSERT_EQ(updates.size(), r.bombs) << int(r.level);
        for (size_t k = 1; k < updates.size(); ++k) EXPECT_EQ(updates[k] - updates[k - 1], 3);
    }
}

TEST(EarlierAmbrelSpecials, SwapTradesPlacesAndGuardsOnlyAnOrdinaryOpponent) {
    for (int16_t opponentAction : {int16_t{kActionStand}, int16_t{600}}) {
        AmbrelWorld w;
        w.a->spirit = 1000;
        w.b->actionId = opponentAction;
        w.a->SetAction(540);
        for (int i = 0; i < 200 && w.a->ActionCounter5() == 0; ++i) AmbrelWorld::Step(*w.a);
        const bool swapped = opponentAction == kActionStand;
        EXPECT_EQ(w.a->x, swapped ? 800.0f : 400.0f);
        EXPECT_EQ(w.b->x, swapped ? 400.0f : 800.0f);
        EXPECT_EQ(w.b->meleeInvulnerable, swapped ? 15 : 0);
        EXPECT_EQ(w.a->spirit, 800);  // the cost either way
    }
}

// ---- Spell cards ------------------------------------------------------------------

TEST(EarlierAmbrelSpellCards, HealthExchangeSwapsOnceThenThrows) {
    AmbrelWorld w;
    w.a->health = 3000;
    w.b->health = 9000;
    w.a->SetAction(604);
    w.a->SelectSequence(2);
    w.a->ActionCounter() = 1;  // the first satellite has arrived
    int swaps = 0;
    for (int i = 0; i < 40 && w.b->actionId != 71; ++i) {
        const int16_t before = w.a->health;
        AmbrelWorld::Step(*w.a);
        swaps += w.a->health != before;
    }
    EXPECT_EQ(swaps, 1);
    EXPECT_EQ(w.a->health, 9000);
    EXPECT_EQ(w.b->health, 3000);
    EXPECT_EQ(w.b->actionId, 71);
}

// ---- Story actions -----------------------------------------------------------------

// The orbs of 710 come every 20, 15, 10 and 10 updates by difficulty; a
// difficulty outside 0..3 leaves the interval unset (zero), which fires
// nothing instead of dividing by it.
TEST(EarlierAmbrelStory, OrbIntervalByDifficultyAndNoneOutsideTheTable) {
    struct Row {
        int32_t level;
        size_t orbs;  // in sequence 1's 121 updates, the first at its start
    } rows[] = {{0, 7}, {1, 9}, {2, 13}, {3, 13}, {7, 0}, {-1, 0}};
    for (const Row& r : rows) {
        AmbrelDifficulty level(r.level);
        AmbrelWorld w;
        w.a->SetAction(710);
        for (int i = 0; i < 400 && w.a->actionId == 710; ++i) AmbrelWorld::Step(*w.a);
        EXPECT_EQ(w.objectsA->Count(900), static_cast<int>(r.orbs)) << r.level;
        EXPECT_EQ(w.a->actionId, kActionStoryStand) << r.level;
    }
}

TEST(EarlierAmbrelStory, BallRingByDifficulty) {
    struct Row {
        int32_t level;
        int balls;
    } rows[] = {{0, 6}, {1, 8}, {2, 12}, {3, 16}, {5, 0}};
    for (const Row& r : rows) {
        AmbrelDifficulty level(r.level);
        AmbrelWorld w;
        w.a->SetAction(730);
        for (int i = 0; i < 30; ++i) AmbrelWorld::Step(*w.a);
        EXPECT_EQ(w.objectsA->Count(902), r.balls) << r.level;
        // Each ball starts 500 from the point 100 above the opponent.
        for (const Spawned& s : AmbrelSpawns(w.objectsA->spawned, 902))
            EXPECT_NEAR(std::hypot(s.x - w.b->x, s.y - (w.b->y + 100.0f)), 500.0f, 0.05f);
    }
}

TEST(EarlierAmbrelStory, EntrancesStopAtTheirMarks) {
    for (int32_t command : {50, 101}) {
        AmbrelWorld w;
        w.a->facing = command == 50 ? 1 : -1;
        EXPECT_EQ(w.a->RunCharacterScriptCommand(command), 0);
        for (int i = 0; i < 600 && w.a->actionId >= 797; ++i) AmbrelWorld::Step(*w.a);
        EXPECT_EQ(w.a->x, command == 50 ? 480.0f : 800.0f);
        EXPECT_EQ(w.a->actionId, command == 50 ? kActionStand : kActionStoryStand);
    }
}

// ---- Objects -----------------------------------------------------------------------

TEST(EarlierAmbrelObject, WeavingShotGivesUpItsSoulWhileTheTimerRuns) {
    AmbrelWorld w(true);
    const float p[3] = {0.0f, 3.0f, 0.0f};
    w.a->SpawnObject(801, 500.0f, 100.0f, 1, 1, p, 3);
    w.a->objectSignalTime = 5;
    w.a->objectManager->Update();
    EXPECT_EQ(AmbrelLive(*w.a, 801), 0);
    EXPECT_EQ(AmbrelLive(*w.a, 826), 2);
}

TEST(EarlierAmbrelObject, ShotBouncesBackOnItsFirstContact) {
    AmbrelWorld w(true);
    const float p[3] = {0.0f, 10.0f, 0.0f};
    auto* shot = w.a->SpawnObject(800, 500.0f, 100.0f, 1, 1, p, 3);
    ASSERT_NE(shot, nullptr);
    w.a->objectManager->Update();
    shot->contactState = 1;
    w.a->objectManager->Update();
    // It speeds up by 0.05 and aims before it turns back.
    EXPECT_FLOAT_EQ(shot->speedX, -0.5f * 10.1f);
    EXPECT_GE(shot->speedY, 5.0f);
    EXPECT_LT(shot->speedY, 7.5f);
    EXPECT_EQ(shot->frameIndex, 1);
}

// ---- Card-driven control and script commands ------------------------------------------

TEST(EarlierAmbrel, CardDrivenControlPlaysTheOrbRoutine) {
    AmbrelWorld w;
    w.a->hand.push_back({1, 1, {}});
    w.a->RefreshHandCount();
    w.a->SetAction(kActionStand);
    const int16_t expected[] = {770, 710, 711};
    for (int16_t action : expected) {
        w.a->UpdateCardDrivenControl();
        EXPECT_EQ(w.a->actionId, action);
        w.a->SetAction(kActionStoryStand);
    }
    w.a->UpdateCardDrivenControl();  // the walk
    EXPECT_TRUE(w.a->actionId == 705 || w.a->actionId == 706) << w.a->actionId;
}

TEST(EarlierAmbrel, CardDrivenControlLeavesUnbuiltPhasesIdle) {
    for (uint16_t card : {12, 16}) {
        AmbrelWorld w;
        w.a->hand.push_back({card, 1, {}});
        w.a->RefreshHandCount();
        w.a->SetAction(kActionStoryStand);
        w.a->CardScriptStep() = 1;
        w.a->UpdateCardDrivenControl();
        EXPECT_EQ(w.a->actionId, kActionStoryStand) << card;
        EXPECT_EQ(w.a->xCommandBits, 0u) << card;
    }
    AmbrelWorld w;
    w.a->hand.push_back({250, 1, {}});
    w.a->RefreshHandCount();
    w.a->SetAction(kActionStoryStand);
    w.a->UpdateCardDrivenControl();
    EXPECT_NE(w.a->actionId, kActionStoryStand);  // handed to the computer
}

TEST(EarlierAmbrel, ScriptCommands) {
    AmbrelWorld w;
    EXPECT_EQ(w.a->RunCharacterScriptCommand(999), 1);
    EXPECT_EQ(w.a->RunCharacterScriptCommand(1), 0);
    EXPECT_EQ(w.a->x, 100.0f);
    // The camera sinks 5 a call from 640, then rests 60 calls.
    int calls = 1;
    while (w.a->RunCharacterScriptCommand(2) == 1 && calls < 1000) ++calls;
    EXPECT_EQ(calls, 640 / 5 + 61);
    EXPECT_EQ(w.a->RunCharacterScriptCommand(9), 0);
    EXPECT_EQ(w.a->actionId, 795);
    EXPECT_EQ(w.a->speedX, 6.0f);
    EXPECT_EQ(w.a->RunCharacterScriptCommand(102), 1);
    EXPECT_EQ(w.a->RunCharacterScriptCommand(8), 0);
    EXPECT_EQ(w.a->actionId, 139);
    EXPECT_EQ(w.objectsA->Count(999), 1);
    g_battleCamera.FixCentreX(0, 0.0f);
    g_battleCamera.FixHeight(0, 0.0f);
    g_battleCamera.FixScale(0, 1.0f);
}

}  // namespace dorna
