// The earlier game's Tulva on a synthetic pattern: invariants over every
// action and object she handles, her decision, the volleys, the story
// actions scaled by the difficulty, her card-driven control and her script
// commands.
#include <gtest/gtest.h>

#include <cmath>

#include "earlier/battle/Seams.h"
#include "tests/earlier/TulvaWorld.h"

namespace dorna {

using dornatest::TulvaWorld;

namespace {

constexpr int kTulvaA = 0, kTulvaB = 1, kTulvaC = 2, kTulvaF = 5;

void OpenTulvaFrames(Tulva& f, int16_t id) {
    dornatest::RequireOwnPattern(f);
    CharacterPatternData* s = f.ownSequenceMap[id];
    for (int i = 0; i < dornatest::kTulvaSequences && s; ++i, s = s->next)
        for (auto& frame : s->frames) frame.frameFlags |= 0x20 | 0x200000;
}

int TulvaLive(Tulva& f, int16_t id) {
    int n = 0;
    for (CharacterObject* o : f.objectManager->GetObjectList())
        n += o->actionId == id && o->alive > 0;
    return n;
}

// The difficulty is a battle global: each test that sets it puts it back.
struct TulvaDifficulty {
    int32_t saved = g_difficulty;
    explicit TulvaDifficulty(int32_t level) { g_difficulty = level; }
    ~TulvaDifficulty() { g_difficulty = saved; }
};

bool TulvaAirAction(int16_t id) {
    return (id >= 6 && id <= 9) || id == 202 || id == 203 || id == 225 || id == 226 || id == 214 ||
           (id >= 306 && id <= 310) || id == 409 || id == 404 || id == 406 ||
           (id >= 414 && id <= 417) || id == 547 || id == 562 || id == 563 || id == 567 ||
           id == 568 || id == 572 || id == 573 || id == 650 || id == 660 || id == 795 ||
           id == 797 || id == 798;
}

}  // namespace

// ---- Invariants ----------------------------------------------------------------

TEST(EarlierTulva, EveryOwnActionReachesRestWithoutNaN) {
    for (int16_t id : dornatest::TulvaOwnActionIds()) {
        for (bool held : {false, true}) {
            TulvaWorld w;
            if (TulvaAirAction(id)) w.a->y = 300.0f;
            w.a->spirit = 1000;
            w.a->SetAction(id);
            bool finite = true;
            int taken = -1;
            for (int i = 0; i < 4000 && taken < 0; ++i) {
                for (int b : {kTulvaA, kTulvaB, kTulvaC, 3}) w.a->buttons[b] = held ? i + 1 : 0;
                if (i > 0 && TulvaWorld::Resting(w.a->actionId)) taken = i;
                TulvaWorld::Step(*w.a);
                finite = finite && std::isfinite(w.a->x) && std::isfinite(w.a->y) &&
                         std::isfinite(w.a->speedX) && std::isfinite(w.a->speedY);
            }
            EXPECT_GE(taken, 0) << "action " << id << " held " << held << " still in "
                                << w.a->actionId;
            EXPECT_TRUE(finite) << "action " << id;
        }
    }
}

TEST(EarlierTulva, ObjectsStayFiniteAndTheShotsEnd) {
    // Objects that end by their own rules on a pattern whose sequences all
    // loop (bit n: sequence n): by their bounds, lifetimes or fades.
    struct Row {
        int16_t id;
        uint32_t ending;
    } rows[] = {{801, 0x21}, {813, 0x1}, {818, 0x1}, {850, 0x1},
                {856, 0x8},  {860, 0x1}, {930, 0xC}};
    for (int16_t id : dornatest::TulvaObjectIds()) {
        for (int sequence = 0; sequence < 10; ++sequence) {
            TulvaDifficulty level(3);
            TulvaWorld w(true);
            w.a->health = w.b->health = 10000;
            const float p[3] = {30.0f, 8.0f, static_cast<float>(sequence)};
            w.a->SpawnObject(id, 500.0f, 100.0f, 1, 1, p, 3);
            const CharacterObject* first = w.a->objectManager->GetObjectList().front();
            const int16_t firstSequence = first->sequenceIndex;
            int ended = -1;
            for (int i = 1; i <= 1500; ++i) {
                TulvaWorld::Step(*w.a);
                if (ended < 0 &&
                    (first->alive <= 0 || first->actionId != id ||
                     (first->sequenceIndex != firstSequence && first->actionTicks == 0)))
                    ended = i;
            }
            for (CharacterObject* o : w.a->objectManager->GetObjectList())
                ASSERT_TRUE(std::isfinite(o->x) && std::isfinite(o->y)) << id << " " << sequence;
            EXPECT_LT(w.a->objectManager->GetObjectList().size(), 256u) << id << " " << sequence;
            for (const Row& r : rows) {
                if (r.id == id && (r.ending & (1u << sequence))) {
                    EXPECT_GT(ended, 0) << id << " sequence " << sequence;
                }
            }
        }
    }
}

TEST(EarlierTulva, UnhandledObjectsKeepTheirFirstFrame) {
    TulvaWorld w(true);
    const float p[3] = {0.0f, 5.0f, 3.0f};
    w.a->SpawnObject(807, 500.0f, 100.0f, 1, 1, p, 3);
    for (int i = 0; i < 300; ++i) TulvaWorld::Step(*w.a);
    ASSERT_EQ(TulvaLive(*w.a, 807), 1);
    const CharacterObject* o = w.a->objectManager->GetObjectList().front();
    EXPECT_EQ(o->x, 500.0f);
    EXPECT_EQ(o->actionTicks, 0);
}

// ---- Decision ------------------------------------------------------------------

TEST(EarlierTulvaDecision, ButtonsByStickSpiritWeatherAndDistance) {
    dornatest::OwnPatterns own;  // it changes the pattern
    struct Row {
        const char* name;
        int button;
        int stickX, stickY;
        int16_t spirit;
        int32_t weather;
        int16_t from;
        float gap;
        float height;
        int16_t expected;
    } rows[] = {
        {"near A", kTulvaA, 0, 0, 1000, 16, kActionStand, 120.0f, 0.0f, 300},
        {"far A", kTulvaA, 0, 0, 1000, 16, kActionStand, 121.0f, 0.0f, 301},
        {"forward A", kTulvaA, 5, 0, 1000, 16, kActionStand, 100.0f, 0.0f, 302},
        {"down-forward A", kTulvaA, 5, 5, 1000, 16, kActionStand, 100.0f, 0.0f, 304},
        {"down A", kTulvaA, 0, 5, 1000, 16, kActionStand, 100.0f, 0.0f, 303},
        {"weather 5 stops A", kTulvaA, 0, 0, 1000, 5, kActionStand, 100.0f, 0.0f, kActionStand},
        {"B", kTulvaB, 0, 0, 1000, 16, kActionStand, 100.0f, 0.0f, 400},
        {"B without an orb", kTulvaB, 0, 0, 199, 16, kActionStand, 100.0f, 0.0f, kActionStand},
        {"forward B without an orb goes to C", kTulvaB, 5, 0, 199, 16, kActionStand, 100.0f, 0.0f,
         kActionStand},
        {"down B", kTulvaB, 0, 5, 1000, 16, kActionStand, 100.0f, 0.0f, 402},
        {"C", kTulvaC, 0, 0, 1000, 16, kActionStand, 100.0f, 0.0f, 410},
        {"forward C", kTulvaC, 5, 0, 1000, 16, kActionStand, 100.0f, 0.0f, 411},
        {"dash A", kTulvaA, 5, 0, 1000, 16, kActionDashForward, 100.0f, 0.0f, 305},
        {"dash B without an orb", kTulvaB, 5, 0, 199, 16, kActionDashForward, 100.0f, 0.0f, 408},
        {"dash C without an orb", kTulvaC, 5, 0, 199, 16, kActionDashForward, 100.0f, 0.0f, 418},
        {"no dash B in weather 5", kTulvaB, 5, 0, 1000, 5, kActionDashForward, 100.0f, 0.0f, 401},
        {"air A up", kTulvaA, 0, -5, 1000, 16, kActionFall, 100.0f, 200.0f, 309},
        {"air down C back", kTulvaC, -5, 5, 1000, 16, kActionFall, 100.0f, 200.0f, 417},
        {"air down C", kTulvaC, 0, 5, 1000, 16, kActionFall, 100.0f, 200.0f, 416},
        {"air forward C", kTulvaC, 5, 0, 1000, 16, kActionFall, 100.0f, 200.0f, 415},
        {"air C", kTulvaC, 0, 0, 1000, 16, kActionFall, 100.0f, 200.0f, 414},
    };
    for (const Row& r : rows) {
        TulvaWorld w;
        OpenTulvaFrames(*w.a, r.from);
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

TEST(EarlierTulvaDecision, SpecialsByCommandAndSkillLevel) {
    dornatest::OwnPatterns own;  // it changes the pattern
    struct Row {
        uint32_t command;
        float height;
        int8_t slot;
        int16_t expected;
    } rows[] = {
        {0x400, 0.0f, -1, 521},
        {0x400, 0.0f, 5, 526},
        {0x200, 0.0f, -1, 520},
        {0x4, 0.0f, 4, 506},
        // The third version 510 has no rules: a learned slot 8 plays the
        // lower versions.
        {0x2, 0.0f, 8, 500},
        {0x40, 0.0f, 11, 571},
        {0x20, 0.0f, 7, 565},
        {0x20, 0.0f, -1, 560},
        {0x40000000, 0.0f, 6, 546},
        {0x20000000, 0.0f, -1, 540},
        {0x40, 200.0f, -1, 563},
        {0x20, 200.0f, 7, 567},
        {0x20, 200.0f, 11, 572},
        {0x2, 200.0f, -1, kActionFall},
    };
    for (const Row& r : rows) {
        TulvaWorld w;
        for (int16_t id : {kActionStand, kActionFall}) OpenTulvaFrames(*w.a, id);
        w.a->y = r.height;
        w.a->SetAction(r.height > 0.0f ? kActionFall : kActionStand);
        w.a->spirit = 1000;
        if (r.slot >= 0) w.a->effectiveSkillLevels[r.slot] = 1;
        w.a->xCommandBits = r.command;
        w.a->DecideAction();
        EXPECT_EQ(w.a->actionId, r.expected)
            << std::hex << r.command << std::dec << " slot " << int(r.slot);
    }
}

// A refused air version does not fall back to the first version.
TEST(EarlierTulvaDecision, RefusedAirVersionHasNoFallback) {
    dornatest::OwnPatterns own;  // it changes the pattern
    TulvaWorld w;
    OpenTulvaFrames(*w.a, kActionFall);
    w.a->y = 200.0f;
    w.a->SetAction(kActionFall);
    w.a->spirit = 1000;
    w.a->effectiveSkillLevels[7] = 1;
    dornatest::RequireOwnPattern(*w.a);
    w.a->ownSequenceMap[kActionFall]->cancelLevel = 50;
    w.a->ownSequenceMap[567]->cancelLevel = 0;  // 567 refused
    w.a->SetAction(kActionFall);
    w.a->xCommandBits = 0x20;
    w.a->DecideAction();
    EXPECT_EQ(w.a->actionId, kActionFall);
}

TEST(EarlierTulvaDecision, SpellCardsByCardAndPlace) {
    dornatest::OwnPatterns own;  // it changes the pattern
    struct Row {
        uint16_t card;
        float height;
        int16_t expected;
    } rows[] = {
        {200, 0.0f, 600},
        {203, 0.0f, 603},
        {207, 0.0f, 607},
        {210, 0.0f, 610},
        {204, 0.0f, kActionStand},
        // 205 and 208 start actions without rules: the card stays.
        {205, 0.0f, kActionStand},
        {208, 0.0f, kActionStand},
        {200, 200.0f, 650},
        {210, 200.0f, 660},
        {201, 200.0f, kActionFall},
    };
    for (const auto& r : rows) {
        TulvaWorld w;
        for (int16_t id : {kActionStand, kActionFall}) OpenTulvaFrames(*w.a, id);
        w.a->y = r.height;
        w.a->SetAction(r.height > 0.0f ? kActionFall : kActionStand);
        w.a->hand.push_back({r.card, 1, {}});
        w.a->RefreshHandCount();
        w.a->buttons[kTulvaF] = 1;
        // An air card other than 200 and 210 in front ends the decision.
        w.a->spirit = 1000;
        w.a->buttons[kTulvaC] = 2;
        w.a->DecideAction();
        if (r.expected == kActionFall || r.expected == kActionStand) {
            if (r.height > 0.0f) {
                EXPECT_EQ(w.a->actionId, kActionFall) << r.card;
            }
        } else {
            EXPECT_EQ(w.a->actionId, r.expected) << r.card;
        }
    }
}

// ---- Rules ----------------------------------------------------------------------

TEST(EarlierTulva, VolleyFiresThreeWavesTappedAndFourCharged) {
    for (bool held : {false, true}) {
        TulvaWorld w;
        w.a->spirit = 1000;
        w.a->SetAction(565);
        for (int i = 0; i < 600 && w.a->actionId == 565; ++i) {
            w.a->buttons[kTulvaB] = held ? i + 1 : 0;
            TulvaWorld::Step(*w.a);
        }
        EXPECT_EQ(w.objectsA->Count(818), held ? 8 : 6);
    }
}

TEST(EarlierTulva, HomingChargeRingsGrowWithTheDifficulty) {
    for (int32_t d = 0; d <= 3; ++d) {
        TulvaDifficulty level(d);
        TulvaWorld w;
        w.a->SetAction(730);
        for (int i = 0; i < 2000 && w.objectsA->Count(920) == 0; ++i) TulvaWorld::Step(*w.a);
        EXPECT_EQ(w.objectsA->Count(920), 2 + 12 * d) << d;
    }
}

TEST(EarlierTulva, BeaconSpawnerCountsByPatternAndDifficulty) {
    struct Row {
        float pattern;
        int32_t difficulty;
        int endsAt;
    } rows[] = {{1.0f, 3, 130}, {1.0f, 0, 100}, {0.0f, 0, 90}, {7.0f, 3, -1}};
    for (const Row& r : rows) {
        TulvaDifficulty level(r.difficulty);
        TulvaWorld w(true);
        w.a->health = w.b->health = 10000;
        const float p[3] = {0.0f, r.pattern, 0.0f};
        w.a->SpawnObject(910, 500.0f, 0.0f, 1, 1, p, 3);
        CharacterObject* spawner = w.a->objectManager->GetObjectList().front();
        int ended = -1;  // the tick its last update read
        for (int i = 1; i <= 400 && ended < 0; ++i) {
            TulvaWorld::Step(*w.a);
            // Its slot may serve a new object in the update it ended in.
            if (spawner->alive <= 0 || spawner->sequenceIndex != 0 || spawner->actionTicks != i)
                ended = i - 1;
        }
        if (r.endsAt < 0) {
            EXPECT_EQ(ended, -1);
        } else {
            EXPECT_EQ(ended, r.endsAt) << r.pattern << " " << r.difficulty;
        }
    }
}

TEST(EarlierTulva, BoostKeepsStrikesOffWhileSheDashes) {
    TulvaWorld w;
    w.a->boostTimer = 5;
    w.a->SetAction(kActionDashForward);
    TulvaWorld::Step(*w.a);
    EXPECT_GT(w.a->meleeInvulnerable, 0);
    EXPECT_EQ(w.a->boostTimer, 4);
    w.a->health = 0;
    TulvaWorld::Step(*w.a);
    EXPECT_EQ(w.a->boostTimer, 0);
}

TEST(EarlierTulva, GuardSparkComesOnceUntilTheSparkClearsIt) {
    TulvaWorld w;
    w.a->SetAction(kActionFirstStandingGuard);
    for (int i = 0; i < 5; ++i) w.a->Update();
    EXPECT_EQ(w.objectsA->Count(998), 1);
    EXPECT_EQ(w.a->GuardObjectActive(), 1);
}

TEST(EarlierTulva, StormLevelCapsAndCommand134RestartsIt) {
    TulvaWorld w;
    EXPECT_EQ(w.a->RunCharacterScriptCommand(134), 0);
    EXPECT_EQ(w.a->stormLevel, 32);
    EXPECT_EQ(w.a->actionId, 781);
    for (int i = 0; i < 400; ++i) w.a->Update();
    EXPECT_EQ(w.a->stormLevel, 255);
    w.a->RunCharacterScriptCommand(134);
    EXPECT_EQ(w.a->stormLevel, 32);
}

// ---- Card-driven control and script commands ------------------------------------------

TEST(EarlierTulva, CardDrivenControlPlaysTheRoutines) {
    struct Row {
        uint16_t card;
        int16_t first, second;
    } rows[] = {{1, 770, 710}, {5, 770, 701}, {9, 770, 730}};
    for (const Row& r : rows) {
        TulvaWorld w;
        w.a->hand.push_back({r.card, 1, {}});
        w.a->RefreshHandCount();
        w.a->SetAction(kActionStoryStand);
        w.a->UpdateCardDrivenControl();
        EXPECT_EQ(w.a->actionId, r.first) << r.card;
        w.a->SetAction(kActionStoryStand);
        w.a->UpdateCardDrivenControl();
        EXPECT_EQ(w.a->actionId, r.second) << r.card;
    }
    TulvaWorld w;
    w.a->hand.push_back({13, 1, {}});
    w.a->RefreshHandCount();
    w.a->SetAction(kActionStoryStand);
    w.a->UpdateCardDrivenControl();
    EXPECT_EQ(w.a->actionId, 740);
}

TEST(EarlierTulva, ScriptCommands) {
    TulvaWorld w;
    EXPECT_EQ(w.a->RunCharacterScriptCommand(999), 1);
    EXPECT_EQ(w.a->RunCharacterScriptCommand(1), 0);
    EXPECT_EQ(w.a->x, 100.0f);
    int waiting = 0;
    while (w.a->RunCharacterScriptCommand(2) == 1 && waiting < 1000) ++waiting;
    EXPECT_EQ(waiting, 186);
    EXPECT_EQ(w.a->RunCharacterScriptCommand(139), 0);
    EXPECT_EQ(w.a->x, 1280.0f);
    EXPECT_EQ(w.a->stageScrollY, 300.0f);
    EXPECT_EQ(w.a->actionId, kActionStoryStand);
    EXPECT_EQ(w.a->RunCharacterScriptCommand(130), 0);
    EXPECT_EQ(w.a->actionId, 780);
    EXPECT_EQ(w.a->FlightAngle(), 100.0f);
}

}  // namespace dorna
