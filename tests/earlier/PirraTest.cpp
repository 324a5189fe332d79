// The earlier game's Pirra on a synthetic pattern: invariants over every
// action and object she handles, her decision, the rules of her normals,
// specials, spell cards and story actions that are easy to get wrong, her
// card-driven control and her script commands.
#include <gtest/gtest.h>

#include <cmath>

#include "common/battle/BattleCamera.h"
#include "earlier/battle/Seams.h"
#include "tests/earlier/PirraWorld.h"
#include "tests/earlier/SamplePattern.h"
#include "tools/SampleEarlierPirra.h"

namespace dorna {

using dornatest::PirraWorld;
using dornatest::Spawned;

namespace {

constexpr int kPirraA = 0, kPirraB = 1, kPirraC = 2, kPirraD = 3, kPirraF = 5;

void OpenPirraFrames(Pirra& f, int16_t id) {
    dornatest::RequireOwnPattern(f);
    CharacterPatternData* s = f.ownSequenceMap[id];
    for (int i = 0; i < dornatest::kPirraSequences && s; ++i, s = s->next)
        for (auto& frame : s->frames) frame.frameFlags |= 0x20 | 0x200000;
}

std::vector<Spawned> PirraSpawns(const std::vector<Spawned>& all, int16_t id) {
    std::vector<Spawned> out;
    for (const Spawned& s : all)
        if (s.id == id) out.push_back(s);
    return out;
}

int PirraLive(Pirra& f, int16_t id) {
    int n = 0;
    for (CharacterObject* o : f.objectManager->GetObjectList())
        n += o->actionId == id && o->alive > 0;
    return n;
}

// The difficulty is a battle global: each test that sets it puts it back.
struct PirraDifficulty {
    int32_t saved = g_difficulty;
    explicit PirraDifficulty(int32_t level) { g_difficulty = level; }
    ~PirraDifficulty() { g_difficulty = saved; }
};

bool PirraStartsInAir(int16_t id) {
    return (id >= 6 && id <= 9) || id == 202 || id == 203 || id == 225 || id == 226 || id == 214 ||
           (id >= 306 && id <= 310) || id == 404 || id == 406 || id == 409 ||
           (id >= 414 && id <= 416) || id == 502 || id == 507 || id == 508 || id == 522 ||
           id == 523 || id == 527 || id == 528 || id == 532 || id == 540 || id == 545 ||
           id == 546 || id == 552 || id == 553 || id == 567 || id == 603 || id == 661 ||
           id == 662 || id == 795 || id == 797 || id == 798;
}

}  // namespace

// ---- Class and invariants ------------------------------------------------------

TEST(EarlierPirra, RoundResetLowersTheShadowAndClearsTheWork) {
    PirraWorld w;
    w.a->shadowOffset = 0.0f;
    w.a->ActionCounter() = 7;
    w.a->FlightAngle() = 45.0f;
    w.a->ResetForRound();
    EXPECT_EQ(w.a->shadowOffset, -6.0f);
    EXPECT_EQ(w.a->ActionCounter(), 0);
    EXPECT_EQ(w.a->FlightAngle(), 0.0f);
}

TEST(EarlierPirra, EveryOwnActionReachesRestWithoutNaN) {
    for (int16_t id : dornatest::PirraOwnActionIds()) {
        if (id == 791) continue;  // waits for a script command by design
        for (bool held : {false, true}) {
            // The orb dash waits for its carrier, so it runs with her pool.
            PirraWorld w(id == 710);
            if (PirraStartsInAir(id)) w.a->y = 150.0f;
            w.a->spirit = 1000;
            w.a->SetAction(id);
            bool finite = true;
            int taken = -1;
            for (int i = 0; i < 4000 && taken < 0; ++i) {
                for (int b : {kPirraA, kPirraB, kPirraC, kPirraD})
                    w.a->buttons[b] = held ? i + 1 : 0;
                if (i > 0 && PirraWorld::Resting(w.a->actionId)) taken = i;
                PirraWorld::Step(*w.a);
                finite = finite && std::isfinite(w.a->x) && std::isfinite(w.a->y) &&
                         std::isfinite(w.a->speedX) && std::isfinite(w.a->speedY);
            }
            EXPECT_GE(taken, 0) << "action " << id << " held " << held << " still in "
                                << w.a->actionId << " sequence " << w.a->sequenceIndex;
            EXPECT_TRUE(finite) << "action " << id;
        }
    }
}

// Every object in every early sequence stays finite and the pool never runs
// over; the guard spark and the rush cloaks end once their owner moves on.
TEST(EarlierPirra, EveryObjectStaysFiniteAndTheOwnersObjectsEnd) {
    for (int16_t id : dornatest::PirraObjectIds()) {
        for (int sequence = 0; sequence < 7; ++sequence) {
            PirraDifficulty level(3);
            PirraWorld w(true);
            const float p[3] = {30.0f, 8.0f, static_cast<float>(sequence)};
            w.a->SpawnObject(id, 500.0f, 100.0f, 1, 1, p, 3);
            size_t most = 0;
            for (int i = 0; i < 1500; ++i) {
                PirraWorld::Step(*w.a);
                most = std::max(most, w.a->objectManager->GetObjectList().size());
            }
            EXPECT_LE(most, 256u) << id;
            for (CharacterObject* o : w.a->objectManager->GetObjectList())
                EXPECT_TRUE(std::isfinite(o->x) && std::isfinite(o->y)) << id << " " << sequence;
        }
    }
    // The cloaks leave their holding sequences (their pattern then ends
    // them), the spark fades out.
    for (int16_t id : {815, 816, 862, 998}) {
        PirraWorld w(true);
        w.a->SpawnObject(id, 500.0f, 100.0f, 1, 1, nullptr, 0);
        for (int i = 0; i < 400; ++i) PirraWorld::Step(*w.a);
        if (id == 998) {
            EXPECT_EQ(PirraLive(*w.a, id), 0);
            continue;
        }
        for (CharacterObject* o : w.a->objectManager->GetObjectList())
            if (o->actionId == id && o->alive > 0) {
                EXPECT_EQ(o->sequenceIndex, 2) << id;
            }
    }
}

// On her sample pattern a curving blade that meets nothing ends: the shots'
// pairs (801), the fan's blades (811) and the volley card's (854) turn a few
// degrees an update with no bounds, and once circled on for good, each with
// its trail copies.
TEST(EarlierPirra, SampleShapedCurvingBladesEndWithoutAHit) {
    struct Row {
        int16_t id;
        float p0, p1;
    } rows[] = {{801, 50.0f, -4.0f},
                {801, -40.0f, 4.0f},
                {811, -30.0f, 25.0f},
                {854, 30.0f, -4.0f},
                {854, -60.0f, 4.0f}};
    for (const Row& r : rows) {
        PirraWorld w(true);
        dornatest::UseSamplePattern(*w.a, "pirra", tools::SampleEarlierPirraEntries);
        const float p[3] = {r.p0, r.p1, 0.0f};
        w.a->SpawnObject(r.id, 640.0f, 300.0f, 1, 1, p, 3);
        int ended = -1;
        for (int i = 0; i < 600 && ended < 0; ++i) {
            PirraWorld::Step(*w.a);
            if (PirraLive(*w.a, r.id) == 0) ended = i;
        }
        EXPECT_GE(ended, 0) << r.id << " from " << r.p0 << " turning " << r.p1;
        EXPECT_LT(ended, 120) << r.id << " from " << r.p0;
    }
}

// On her sample pattern the grab barrage's carrier (856, sequence 0) crosses
// the whole stage and leaves it, whatever the time the crossing takes.
TEST(EarlierPirra, SampleShapedBarrageCarrierEndsOffTheStage) {
    for (int8_t facing : {1, -1}) {
        PirraWorld w(true);
        dornatest::UseSamplePattern(*w.a, "pirra", tools::SampleEarlierPirraEntries);
        const float p[3] = {0.0f, 0.0f, 0.0f};
        w.a->SpawnObject(856, facing > 0 ? -99.0f : 1379.0f, 100.0f, facing, 1, p, 3);
        for (int i = 0; i < 120; ++i) PirraWorld::Step(*w.a);
        EXPECT_EQ(PirraLive(*w.a, 856), 0) << "facing " << int{facing};
    }
}

// ---- Decision ------------------------------------------------------------------

TEST(EarlierPirraDecision, ButtonsByStickSpiritWeatherAndDistance) {
    dornatest::OwnPatterns own;  // it changes the pattern
    struct Row {
        const char* name;
        int button;
        int stickX, stickY;
        int16_t spirit;
        int32_t weather;
        int16_t from;
        float height;
        float gap;  // between the fighters
        int16_t expected;
    } rows[] = {
        {"near A", kPirraA, 0, 0, 1000, 16, kActionStand, 0.0f, 90.0f, 300},
        {"far A", kPirraA, 0, 0, 1000, 16, kActionStand, 0.0f, 91.0f, 301},
        {"forward A", kPirraA, 5, 0, 1000, 16, kActionStand, 0.0f, 90.0f, 302},
        {"down-forward A", kPirraA, 5, 5, 1000, 16, kActionStand, 0.0f, 90.0f, 304},
        {"down A", kPirraA, 0, 5, 1000, 16, kActionStand, 0.0f, 90.0f, 303},
        {"weather 5 stops A", kPirraA, 0, 0, 1000, 5, kActionStand, 0.0f, 90.0f, kActionStand},
        {"B", kPirraB, 0, 0, 1000, 16, kActionStand, 0.0f, 90.0f, 400},
        {"B without an orb", kPirraB, 0, 0, 199, 16, kActionStand, 0.0f, 90.0f, kActionStand},
        {"forward B", kPirraB, 5, 0, 1000, 16, kActionStand, 0.0f, 90.0f, 401},
        {"down B", kPirraB, 0, 5, 1000, 16, kActionStand, 0.0f, 90.0f, 402},
        {"C", kPirraC, 0, 0, 1000, 16, kActionStand, 0.0f, 90.0f, 410},
        {"forward C", kPirraC, 5, 0, 1000, 16, kActionStand, 0.0f, 90.0f, 411},
        {"down C", kPirraC, 0, 5, 1000, 16, kActionStand, 0.0f, 90.0f, 412},
        {"dash A", kPirraA, 5, 0, 1000, 16, kActionDashForward, 0.0f, 90.0f, 305},
        {"dash B without an orb", kPirraB, 5, 0, 0, 16, kActionDashForward, 0.0f, 90.0f, 408},
        {"dash C", kPirraC, 5, 0, 0, 16, kActionDashForward, 0.0f, 90.0f, 418},
        {"no dash B in weather 5", kPirraB, 5, 0, 1000, 5, kActionDashForward, 0.0f, 90.0f, 401},
        {"air A", kPirraA, 0, 0, 1000, 16, kActionFall, 200.0f, 90.0f, 306},
        {"air up A", kPirraA, 0, -5, 1000, 16, kActionFall, 200.0f, 90.0f, 309},
        {"air down A", kPirraA, 0, 5, 1000, 16, kActionFall, 200.0f, 90.0f, 308},
        {"air forward A", kPirraA, 5, 0, 1000, 16, kActionFall, 200.0f, 90.0f, 307},
        {"air B", kPirraB, 5, 0, 1000, 16, kActionFall, 200.0f, 90.0f, 404},
        {"air down B", kPirraB, 0, 5, 1000, 16, kActionFall, 200.0f, 90.0f, 406},
        {"air C", kPirraC, 0, 0, 1000, 16, kActionFall, 200.0f, 90.0f, 414},
        {"air forward C", kPirraC, 5, 0, 1000, 16, kActionFall, 200.0f, 90.0f, 415},
        {"air down C", kPirraC, 0, 5, 1000, 16, kActionFall, 200.0f, 90.0f, 416},
        {"air C without an orb", kPirraC, 0, 0, 199, 16, kActionFall, 200.0f, 90.0f, kActionFall},
    };
    for (const Row& r : rows) {
        PirraWorld w;
        OpenPirraFrames(*w.a, r.from);
        w.b->x = w.a->x + r.gap;
        w.a->y = r.height;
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

TEST(EarlierPirraDecision, ChainGoesOnAfterContactWithoutALevel) {
    dornatest::OwnPatterns own;  // it changes the pattern
    for (auto [from, next] : {std::pair{300, 320}, {320, 321}, {321, 322}}) {
        PirraWorld w;
        OpenPirraFrames(*w.a, static_cast<int16_t>(from));
        w.a->SetAction(static_cast<int16_t>(from));
        w.a->contactState = 1;
        w.a->buttons[kPirraA] = 2;
        w.a->DecideAction();
        EXPECT_EQ(w.a->actionId, next) << from;
    }
}

TEST(EarlierPirraDecision, SpecialsByCommandLevelAndHeight) {
    dornatest::OwnPatterns own;  // it changes the pattern
    struct Row {
        uint32_t command;
        float height;
        int8_t slot;
        int16_t expected;
    } rows[] = {
        {0x4, 0.0f, -1, 500},
        {0x4, 0.0f, 4, 506},
        {0x4, 0.0f, 8, 511},
        {0x2, 0.0f, 4, 505},
        {0x40, 0.0f, -1, 521},
        {0x40, 0.0f, 5, 526},
        {0x20, 0.0f, 9, 530},
        {0x4000, 0.0f, -1, 561},
        {0x2000, 0.0f, 7, 565},
        // On the ground the 22 specials need their third version.
        {0x20000000, 0.0f, -1, kActionStand},
        {0x20000000, 0.0f, 6, kActionStand},
        {0x40000000, 0.0f, 10, 551},
        {0x2, 200.0f, -1, 502},
        {0x4, 200.0f, 4, 508},
        {0x20, 200.0f, -1, 522},
        {0x40, 200.0f, 5, 528},
        {0x40, 200.0f, 9, 532},
        // 421 in the air needs the second version.
        {0x2000, 200.0f, -1, kActionFall},
        {0x4000, 200.0f, 7, 567},
        {0x20000000, 200.0f, -1, 540},
        {0x20000000, 481.0f, -1, kActionFall},
        {0x40000000, 481.0f, 6, 546},
    };
    for (const Row& r : rows) {
        PirraWorld w;
        for (int16_t id : {kActionStand, kActionFall}) OpenPirraFrames(*w.a, id);
        w.a->y = r.height;
        w.a->SetAction(r.height > 0.0f ? kActionFall : kActionStand);
        w.a->spirit = 1000;
        if (r.slot >= 0) w.a->effectiveSkillLevels[r.slot] = 1;
        w.a->xCommandBits = r.command;
        w.a->DecideAction();
        EXPECT_EQ(w.a->actionId, r.expected)
            << std::hex << r.command << std::dec << " slot " << int(r.slot) << " y " << r.height;
    }
}

TEST(EarlierPirraDecision, ASpecialCancelOfAGroupSpendsItsFlag) {
    dornatest::OwnPatterns own;  // it changes the pattern
    PirraWorld w;
    OpenPirraFrames(*w.a, 500);
    w.a->SetAction(500);
    w.a->spirit = 1000;
    w.a->contactState = 1;
    w.a->xCommandBits = 0x2;
    w.a->DecideAction();
    EXPECT_EQ(w.a->actionId, 500);
    EXPECT_EQ(w.a->actionPermissions[0], 1);  // group 0's cancel is spent
    EXPECT_EQ(w.a->actionPermissions[1], 0);
}

TEST(EarlierPirraDecision, SpellCardsByCardAndHeight) {
    dornatest::OwnPatterns own;  // it changes the pattern
    struct Row {
        uint16_t card;
        float height;
        int16_t expected;
    } rows[] = {
        {200, 0.0f, 600},           {201, 0.0f, 601},          {202, 0.0f, 602},
        {205, 0.0f, 605},           {206, 0.0f, 606},          {211, 0.0f, 611},
        {212, 0.0f, 612},           {203, 0.0f, kActionStand}, {204, 0.0f, kActionStand},
        {203, 200.0f, 603},         {211, 200.0f, 661},        {212, 200.0f, 662},
        {200, 200.0f, kActionFall},
    };
    for (const auto& r : rows) {
        PirraWorld w;
        for (int16_t id : {kActionStand, kActionFall}) OpenPirraFrames(*w.a, id);
        w.a->y = r.height;
        w.a->SetAction(r.height > 0.0f ? kActionFall : kActionStand);
        w.a->hand.push_back({r.card, 1, {}});
        w.a->RefreshHandCount();
        w.a->buttons[kPirraF] = 1;
        w.a->DecideAction();
        EXPECT_EQ(w.a->actionId, r.expected) << r.card << " y " << r.height;
    }
}

// ---- Normals and specials --------------------------------------------------------

TEST(EarlierPirra, ShotsChargeIntoThreeAndAimWithinTheirRange) {
    struct Row {
        int16_t action;
        bool held;
        float opponentY;
        size_t shots;
        float lo, hi;
    } rows[] = {
        // Up is negative: an opponent high above clamps to the top.
        {400, false, 600.0f, 1, -10.0f, -10.0f},
        {400, true, 0.0f, 3, -15.0f, 15.0f},
        {401, false, 0.0f, 1, -30.0f, -30.0f},
        {401, false, 900.0f, 1, -60.0f, -60.0f},
    };
    for (const Row& r : rows) {
        PirraWorld w;
        w.a->spirit = 1000;
        w.b->y = r.opponentY;
        w.a->SetAction(r.action);
        for (int i = 0; i < 400 && w.a->actionId == r.action; ++i) {
            w.a->buttons[kPirraB] = r.held ? i + 1 : 0;
            PirraWorld::Step(*w.a);
        }
        const auto shots = PirraSpawns(w.objectsA->spawned, 800);
        ASSERT_EQ(shots.size(), r.shots) << r.action;
        for (const Spawned& s : shots) {
            EXPECT_GE(s.params[0], r.lo) << r.action;
            EXPECT_LE(s.params[0], r.hi) << r.action;
        }
    }
}

TEST(EarlierPirra, FlightEndsOnSpiritOrOnReleaseAfterTenUpdates) {
    for (bool release : {false, true}) {
        PirraWorld w;
        w.a->y = 300.0f;
        w.a->spirit = release ? 1000 : 60;
        w.a->FlightAngle() = 90.0f;
        w.a->SetAction(214);
        w.a->SelectSequence(1);
        int flown = 0;
        for (int i = 0; i < 200 && w.a->sequenceIndex >= 1 && w.a->sequenceIndex <= 4; ++i) {
            w.a->buttons[kPirraD] = release ? 0 : i + 1;
            PirraWorld::Step(*w.a);
            ++flown;
        }
        // Ten updates of weather-free flight cost 100; 60 lasts six.
        EXPECT_EQ(flown, release ? 11 : 6) << release;
        EXPECT_TRUE(w.a->sequenceIndex == 5 || w.a->sequenceIndex == 6) << release;
    }
}

TEST(EarlierPirra, FanBladesGrowWithTheSkillLevel) {
    for (auto [level, blades] : {std::pair{1, 2}, {2, 3}, {3, 3}, {4, 4}}) {
        PirraWorld w;
        w.a->spirit = 1000;
        // The status step rebuilds the levels in effect from the owned ones.
        w.a->skillLevels[4] = static_cast<uint8_t>(level);
        w.a->SetAction(506);
        for (int i = 0; i < 20; ++i) PirraWorld::Step(*w.a);
        const auto fan = PirraSpawns(w.objectsA->spawned, 811);
        ASSERT_EQ(fan.size(), static_cast<size_t>(blades)) << level;
        for (size_t k = 0; k < fan.size(); ++k)
            EXPECT_EQ(fan[k].params[0], -30.0f - 20.0f * static_cast<float>(k));
    }
}

TEST(EarlierPirra, RainSpawnsLevelPlusSixGustsFromTheEdge) {
    PirraWorld w;
    w.a->spirit = 1000;
    w.a->skillLevels[3] = 2;
    w.a->SetAction(561);
    for (int i = 0; i < 200 && w.a->actionId == 561; ++i) PirraWorld::Step(*w.a);
    const auto gusts = PirraSpawns(w.objectsA->spawned, 825);
    ASSERT_EQ(gusts.size(), 8u);
    for (const Spawned& g : gusts) {
        EXPECT_EQ(g.x, -100.0f);
        EXPECT_GE(g.params[0], w.b->x - 200.0f);
        EXPECT_LT(g.params[0], w.b->x + 200.0f);
    }
}

// ---- Spell cards and objects ------------------------------------------------------

TEST(EarlierPirra, TheStormPushesAtSevenByTheFacingAndEndsAtTick240) {
    for (int8_t f : {1, -1}) {
        PirraWorld w(true);
        w.b->facing = -1;
        const float p[3] = {0.0f, 0.0f, 0.0f};
        w.a->SpawnObject(852, 640.0f, 0.0f, f, 1, p, 3);
        float peak = 0.0f;
        int alive = 0;
        for (int i = 0; i < 300; ++i) {
            w.a->objectManager->Update();
            peak = std::max(peak, std::fabs(w.a->opponentVelocity));
            if (i == 100) {
                EXPECT_EQ(w.a->opponentVelocity, 7.0f * -1.0f * f);
            }
            w.a->opponentVelocity = 0.0f;
            for (CharacterObject* o : w.a->objectManager->GetObjectList())
                alive += o->actionId == 852 && o->sequenceIndex == 0 && o->alive > 0;
        }
        EXPECT_EQ(peak, 7.0f);
        EXPECT_EQ(alive, 240);
    }
}

TEST(EarlierPirra, TheOrbDashFanAndTheBurstsGrowWithTheDifficulty) {
    for (auto [level, fan, burst] : {std::tuple{0, 2, 6}, {1, 4, 8}, {2, 5, 10}, {3, 6, 18}}) {
        PirraDifficulty difficulty(level);
        PirraWorld w(true);
        w.a->SetAction(710);
        w.a->SelectSequence(1);
        const float p[3] = {0.0f, 35.0f, 0.0f};
        w.a->SpawnObject(900, 1270.0f, 0.0f, 1, 1, p, 3);
        for (int i = 0; i < 2; ++i) w.a->objectManager->Update();
        int shots = 0;
        for (CharacterObject* o : w.a->objectManager->GetObjectList())
            shots += o->actionId == 900 && o->sequenceIndex == 3;
        EXPECT_EQ(shots, fan) << level;

        PirraWorld b;
        b.a->SetAction(720);
        for (int i = 0; i < 20; ++i) PirraWorld::Step(*b.a);
        EXPECT_EQ(PirraSpawns(b.objectsA->spawned, 901).size(), static_cast<size_t>(burst))
            << level;
    }
}

TEST(EarlierPirra, TheGrabLocksTheCameraOnTheOpponentUntilTheLeap) {
    PirraWorld w;
    BattleCamera& camera = g_battleCamera;
    w.a->SetAction(606);
    w.a->SelectSequence(1);
    w.a->contactState = 1;
    PirraWorld::Step(*w.a);
    EXPECT_EQ(w.a->sequenceIndex, 5);
    EXPECT_EQ(w.a->x, w.b->x);
    EXPECT_NE(camera.centrePinned, 0);
    w.a->SelectSequence(7);
    for (int i = 0; i < 45 && w.a->sequenceIndex == 7; ++i) PirraWorld::Step(*w.a);
    EXPECT_EQ(w.a->sequenceIndex, 8);
    EXPECT_EQ(camera.centrePinned, 0);
    EXPECT_EQ(camera.heightPinned, 0);
}

// ---- Card-driven control and script commands --------------------------------------

TEST(EarlierPirraControl, TheFrontCardPicksItsRoutine) {
    struct Row {
        uint16_t card;
        int16_t step;
        int16_t from;
        int16_t expected;
        uint32_t request;
    } rows[] = {
        {0, 0, 700, 770, 0},
        {0, 1, 700, 701, 0},
        {0, 2, 700, 710, 0},
        {8, 1, 700, 730, 0},
        {12, 1, 700, 740, 0},
        {16, 1, 700, 700, 750},
        {248, 1, 700, 0, 0},
        // The barrage ends standing: she starts it over rather than wait to be hit.
        {12, 2, 0, 740, 0},
    };
    for (const Row& r : rows) {
        PirraWorld w;
        w.a->controlMode = 2;
        w.a->hand.push_back({r.card, 1, {}});
        w.a->RefreshHandCount();
        w.a->SetAction(r.from);
        w.a->CardScriptStep() = r.step;
        w.a->UpdateCardDrivenControl();
        EXPECT_EQ(w.a->actionId, r.expected) << r.card << " step " << r.step;
        if (r.request) {
            EXPECT_EQ(w.a->xCommandBits, r.request);
        }
    }
}

TEST(EarlierPirraControl, TheDeclarationRestartsThePhase) {
    PirraWorld w;
    w.a->health = 10;
    w.a->hand.push_back({0, 1, {}});
    w.a->RefreshHandCount();
    w.a->SetAction(770);
    for (int i = 0; i < 400 && w.a->actionId == 770; ++i) PirraWorld::Step(*w.a);
    EXPECT_EQ(w.a->actionId, 700);
    EXPECT_EQ(w.a->health, w.a->maxHealth);
    EXPECT_EQ(w.a->CardScriptStep(), 1);
    EXPECT_EQ(w.a->phaseWon, 1);
}

TEST(EarlierPirraControl, ScriptCommandsPlaceAndWait) {
    struct Row {
        int32_t command;
        float x, y;
        int16_t action;
    } rows[] = {{50, 360.0f, 600.0f, 797}, {101, 920.0f, 600.0f, 798}, {9, 100.0f, 2.0f, 795}};
    for (const Row& r : rows) {
        PirraWorld w;
        EXPECT_EQ(w.a->RunScriptCommand(r.command), 0) << r.command;
        EXPECT_EQ(w.a->actionId, r.action) << r.command;
        EXPECT_EQ(w.a->x, r.x) << r.command;
        EXPECT_EQ(w.a->y, r.y) << r.command;
    }
    PirraWorld w;
    EXPECT_EQ(w.a->RunScriptCommand(52), 0);
    EXPECT_EQ(w.a->actionId, 791);
    EXPECT_EQ(w.a->RunScriptCommand(53), 1);
    w.a->SelectSequence(2);
    EXPECT_EQ(w.a->RunScriptCommand(53), 0);
    EXPECT_EQ(w.a->RunScriptCommand(9999), 1);  // an unknown command keeps waiting
}

TEST(EarlierPirraControl, TheDropInLandsOnItsMark) {
    for (int16_t id : {797, 798}) {
        PirraWorld w;
        w.a->y = 600.0f;
        w.a->SetAction(id);
        for (int i = 0; i < 400 && w.a->actionId == id; ++i) PirraWorld::Step(*w.a);
        EXPECT_EQ(w.a->x, id == 797 ? 480.0f : 800.0f);
        EXPECT_EQ(w.a->actionId, id == 797 ? kActionStand : 700);
        EXPECT_EQ(PirraSpawns(w.objectsA->spawned, 821).size(), 7u);
    }
}

}  // namespace dorna
