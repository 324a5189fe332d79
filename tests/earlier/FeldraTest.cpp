// The earlier game's Feldra on a synthetic pattern: invariants over every
// action and object she handles, and the rules of her specials, spell cards,
// objects, decision, card-driven control and script commands.
#include <gtest/gtest.h>

#include <cmath>

#include "earlier/battle/Seams.h"
#include "tests/earlier/FeldraWorld.h"
#include "tools/SampleEarlierFeldra.h"

namespace dorna {

using dornatest::FeldraWorld;

namespace {

constexpr uint32_t kFeldraOpenFrame = 0x20 | 0x200000;

int CountFeldraLive(Feldra& f, int16_t id, int seqFirst = 0, int seqLast = 99) {
    int n = 0;
    for (CharacterObject* o : f.objectManager->GetObjectList())
        n += o->actionId == id && o->alive > 0 && o->sequenceIndex >= seqFirst &&
             o->sequenceIndex <= seqLast;
    return n;
}

FeldraObject* FirstFeldraObject(Feldra& f, int16_t id, int seq) {
    for (CharacterObject* o : f.objectManager->GetObjectList())
        if (o->actionId == id && o->sequenceIndex == seq && o->alive > 0)
            return static_cast<FeldraObject*>(o);
    return nullptr;
}

void OpenFeldraFrames(Feldra& f, int16_t id) {
    dornatest::RequireOwnPattern(f);
    CharacterPatternData* s = f.ownSequenceMap[id];
    for (int i = 0; i < dornatest::kFeldraSequences && s; ++i, s = s->next)
        for (auto& frame : s->frames) frame.frameFlags |= kFeldraOpenFrame;
}

// Puts a fighter in the air on the way down where her action starts there.
void FeldraAirborne(Feldra& f, int16_t id) {
    const bool air = (id >= 6 && id <= 9) || id == 202 || id == 203 || id == 225 || id == 226 ||
                     id == 214 || (id >= 306 && id <= 309) || id == 404 || id == 406 ||
                     (id >= 414 && id <= 416) || id == 502 || id == 503 || id == 507 || id == 508 ||
                     id == 512 || id == 513 || id == 522 || id == 523 || id == 651 || id == 657 ||
                     id == 795 || id == 797 || id == 798 || id == 709;
    if (air) f.y = 150.0f;
    // The scripted entrances and the knock-back fall as their scripts set.
    if (id == 797 || id == 798 || id == 709) f.gravity = 0.5f;
}

}  // namespace

// ---- Invariants ----------------------------------------------------------------

TEST(EarlierFeldra, EveryOwnActionReachesRestWithoutNaN) {
    for (int16_t id : dornatest::FeldraOwnActionIds()) {
        FeldraWorld w(true);
        FeldraAirborne(*w.a, id);
        w.a->spirit = 1000;
        w.a->SetAction(id);
        bool finite = true;
        int taken = -1;
        // The final phase hovers in 731's sequence 2 for as long as it lasts.
        auto resting = [&w] {
            return FeldraWorld::Resting(w.a->actionId) ||
                   (w.a->actionId == 731 && w.a->sequenceIndex == 2);
        };
        for (int i = 0; i < 3000 && taken < 0; ++i) {
            if (i > 0 && resting()) taken = i;
            FeldraWorld::Step(*w.a);
            finite = finite && std::isfinite(w.a->x) && std::isfinite(w.a->y) &&
                     std::isfinite(w.a->speedX) && std::isfinite(w.a->speedY);
        }
        EXPECT_GE(taken, 0) << "action " << id << " still in " << w.a->actionId;
        EXPECT_TRUE(finite) << "action " << id;
    }
}

// On the sample data: the actions whose rules step past the later game's
// shapes come to rest too, started in the air falling as their starters
// leave them. The story fall 704 lands into her knock-back 709, whose
// landing from its sequence 3 goes on into a sequence 4 (without it that
// landing started the knock-back over for ever).
TEST(EarlierFeldra, SampleShapedActionsReachRest) {
    std::vector<uint8_t> bytes;
    for (const tools::ArchiveEntry& e : tools::SampleEarlierFeldraEntries())
        if (e.name == "data/character/feldra/feldra.pat") bytes = e.data;
    ASSERT_FALSE(bytes.empty());
    for (int16_t id : {704, 709}) {
        dornatest::OwnPatterns own;
        FeldraWorld w(true);
        w.a->ownSequenceMap.clear();
        std::string error;
        ASSERT_TRUE(LoadFighterPatternBytes(bytes.data(), bytes.size(), "feldra", nullptr,
                                            w.a->ownSequenceMap, w.a->sequenceStore,
                                            w.a->ownTextures, &error))
            << error;
        w.a->sequenceMap = &w.a->ownSequenceMap;
        w.a->y = 150.0f;
        w.a->SetAction(id);
        w.a->gravity = 0.5f;
        int taken = -1;
        for (int i = 0; i < 3000 && taken < 0; ++i) {
            if (i > 0 && FeldraWorld::Resting(w.a->actionId)) taken = i;
            FeldraWorld::Step(*w.a);
        }
        EXPECT_GE(taken, 0) << "action " << id << " still in " << w.a->actionId << " sequence "
                            << w.a->sequenceIndex;
    }
}

TEST(EarlierFeldra, EveryObjectEndsAndStaysFinite) {
    for (const auto& [id, first, last] : dornatest::FeldraObjectIds()) {
        FeldraWorld w(true);
        for (int sequence = first; sequence <= last; ++sequence) {
            const float p[3] = {30.0f, 8.0f, static_cast<float>(sequence)};
            w.a->SpawnObject(id, 500.0f, 100.0f, 1, 1, p, 3);
        }
        bool finite = true;
        for (int i = 0; i < 2000; ++i) {
            FeldraWorld::Step(*w.a);
            for (CharacterObject* o : w.a->objectManager->GetObjectList())
                finite = finite && std::isfinite(o->x) && std::isfinite(o->y) &&
                         std::isfinite(o->scaleX);
        }
        EXPECT_TRUE(finite) << id;
        // The owner stands and the opponent waits: everything is gone by
        // then.
        EXPECT_EQ(w.a->objectManager->GetObjectList().size(), 0u) << id;
    }
}

TEST(EarlierFeldra, FacingLeftMirrorsFacingRight) {
    for (int16_t id : dornatest::FeldraOwnActionIds()) {
        FeldraWorld r, l;
        l.a->facing = -1;
        l.a->x = 1280.0f - r.a->x;
        l.b->x = 1280.0f - r.b->x;
        l.b->facing = 1;
        for (FeldraWorld* w : {&r, &l}) {
            SeedRandom(1);
            FeldraAirborne(*w->a, id);
            w->a->spirit = 1000;
            w->a->SetAction(id);
            w->Run(60);
        }
        // The shifts reappear to the screen's right (725) or left (726);
        // the entrance 798 stops at 800 from the left edge.
        if (id != 725 && id != 726 && id != 798) {
            EXPECT_FLOAT_EQ(l.a->x, 1280.0f - r.a->x) << id;
        }
        EXPECT_FLOAT_EQ(l.a->y, r.a->y) << id;
        ASSERT_EQ(l.objectsA->spawned.size(), r.objectsA->spawned.size()) << id;
        for (size_t i = 0; i < r.objectsA->spawned.size(); ++i) {
            const dornatest::Spawned& a = r.objectsA->spawned[i];
            const dornatest::Spawned& b = l.objectsA->spawned[i];
            EXPECT_EQ(a.id, b.id);
            // The lantern and the spiral stand at the opponent; the rush's
            // sparks scatter about her on the screen, as dash dust does.
            if (a.id != 854 && a.id != 858 && a.id != 825) {
                EXPECT_NEAR(b.x, 1280.0f - a.x, 1e-3f) << id << " object " << a.id;
            }
            EXPECT_EQ(b.facing, -a.facing) << id << " object " << a.id;
            EXPECT_EQ(a.params, b.params) << id << " object " << a.id;
        }
    }
}

// ---- Specials ----------------------------------------------------------------

// The 214 fan grows with the skill's level: 4, 5 from level 1, 6 above 3.
TEST(EarlierFeldra, FanOf214GrowsWithTheSkillLevel) {
    const struct {
        int8_t level;
        int shots;
    } rows[] = {{0, 4}, {1, 5}, {3, 5}, {4, 6}};
    for (const auto& row : rows) {
        FeldraWorld w;
        w.a->skillLevels[0] = w.a->effectiveSkillLevels[0] = row.level;
        w.a->spirit = 1000;
        w.a->SetAction(501);
        w.Run(10);
        EXPECT_EQ(w.objectsA->Count(810), row.shots) << "level " << int{row.level};
        // The C form fans down from -110 in steps of 10.
        ASSERT_FALSE(w.objectsA->spawned.empty());
        EXPECT_FLOAT_EQ(w.objectsA->spawned.front().params[0], -110.0f);
        EXPECT_EQ(w.a->spirit, 800);
    }
}

// The held orb of 545: released early it still waits 24 ticks; held, up to
// 60 + 20 x the level.
TEST(EarlierFeldra, HeldOrbWaitsByTheButtonAndTheLevel) {
    const struct {
        bool held;
        int8_t level;
        int ticks;
    } rows[] = {{false, 0, 24}, {true, 0, 60}, {true, 2, 100}};
    for (const auto& row : rows) {
        FeldraWorld w;
        w.a->skillLevels[6] = w.a->effectiveSkillLevels[6] = row.level;
        w.a->buttons[1] = row.held ? 5 : 0;
        w.a->SetAction(545);
        int inOne = 0;
        for (int i = 0; i < 400 && w.a->actionId == 545; ++i) {
            FeldraWorld::Step(*w.a);
            inOne += w.a->sequenceIndex == 1;
        }
        EXPECT_EQ(inOne, row.ticks + 1) << row.held << " " << int{row.level};
    }
}

// ---- Spell cards -----------------------------------------------------------------

TEST(EarlierFeldra, SpellCardFreezesTheOpponentAndUsesTheFrontCard) {
    FeldraWorld w;
    w.a->hand.push_back({200, 2, {}});
    w.a->hand.push_back({200, 2, {}});
    w.a->hand.push_back({201, 1, {}});
    w.a->RefreshHandCount();
    w.a->SetAction(600);
    int16_t stop = 0;
    for (int i = 0; i < 3; ++i) {
        FeldraWorld::Step(*w.a);
        stop = std::max(stop, w.a->timeStop);
    }
    EXPECT_EQ(stop, 40);
    ASSERT_EQ(w.a->hand.size(), 1u);
    EXPECT_EQ(w.a->hand.front().id, 201);
    w.Run(3);
    // The double ring: 12 angles, each with its mirror, twice.
    EXPECT_EQ(w.objectsA->Count(850), 48);
}

// 607 fires at most four pairs, one every 15 ticks of its sequence 1.
TEST(EarlierFeldra, PillarPairsStopAfterFourVolleys) {
    FeldraWorld w;
    w.a->hand.push_back({207, 1, {}});
    w.a->RefreshHandCount();
    w.a->SetAction(607);
    w.Run(200);
    // The held beam at the activation, then four pairs.
    EXPECT_EQ(w.objectsA->Count(857), 1 + 8);
}

// ---- Objects -----------------------------------------------------------------------

// The curse never kills: from 10 it drains to 4, then 1, and stops.
TEST(EarlierFeldra, CurseDrainsButLeavesOnePoint) {
    FeldraWorld w(true);
    w.b->health = 10;
    const float p[3] = {0.0f, 0.0f, 4.0f};
    w.a->SpawnObject(852, 500.0f, 100.0f, 1, 1, p, 3);
    const int16_t expected[] = {4, 1, 1, 1};
    for (int16_t h : expected) {
        w.a->objectManager->Update();
        EXPECT_EQ(w.b->health, h);
    }
}

// The burst of 811 at skill level 4: five shots, the fifth in sequence 0,
// and their count kept for the shots to report to.
TEST(EarlierFeldra, EdgeBallBurstCountsItsShots) {
    FeldraWorld w(true);
    w.a->effectiveSkillLevels[4] = 4;
    const float p[3] = {-30.0f, 0.0f, 14.0f};
    w.a->SpawnObject(811, 500.0f, 300.0f, 1, 1, p, 3);
    FeldraObject* burst = FirstFeldraObject(*w.a, 811, 14);
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->Short(4), 5);
    EXPECT_EQ(CountFeldraLive(*w.a, 811, 0, 3), 5);
    EXPECT_EQ(CountFeldraLive(*w.a, 811, 0, 0), 2);
    // Each shot carries its beam.
    EXPECT_EQ(CountFeldraLive(*w.a, 811, 8, 11), 5);
}

// At battle level 0 the spiral shots of 710 fade where they close in; above
// it they fly at the opponent.
TEST(EarlierFeldra, SpiralShotsFlyOnlyAboveLevelZero) {
    for (int32_t level : {0, 2}) {
        const int32_t saved = g_difficulty;
        g_difficulty = level;
        FeldraWorld w(true);
        const float p[3] = {0.0f, 160.0f, 0.0f};
        w.a->SpawnObject(900, 500.0f, 300.0f, 1, 1, p, 3);
        // The radius closes in 3 an update: 150 on the fourth.
        for (int i = 0; i < 4; ++i) w.a->objectManager->Update();
        FeldraObject* shot = nullptr;
        for (CharacterObject* o : w.a->objectManager->GetObjectList())
            if (o->actionId == 900 && o->sequenceIndex != 3) shot = static_cast<FeldraObject*>(o);
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(shot->sequenceIndex, level == 0 ? 2 : 1) << level;
        g_difficulty = saved;
    }
}

// ---- Decision ------------------------------------------------------------------------

// The 236 motion: the second version on the ground once learned; the base
// move only while neither other version is.
TEST(EarlierFeldra, Motion236TakesTheVersionItsLevelsAllow) {
    dornatest::OwnPatterns own;  // it changes the pattern
    const struct {
        int8_t level5, level9;
        int16_t expected;
    } rows[] = {{0, 0, 520}, {1, 0, 525}, {0, 1, 0}};
    for (const auto& row : rows) {
        FeldraWorld w;
        OpenFeldraFrames(*w.a, 0);
        w.a->SetAction(0);
        w.a->effectiveSkillLevels[5] = row.level5;
        w.a->effectiveSkillLevels[9] = row.level9;
        w.a->spirit = 1000;
        w.a->xCommandBits = 0x2;
        w.a->DecideAction();
        EXPECT_EQ(w.a->actionId, row.expected) << int{row.level5} << int{row.level9};
    }
}

// ---- Card-driven control and script commands --------------------------------------------

// Cards 8..11: the leap to the centre, the phase, then volleys of twelve
// circling shots every 30 updates, as many as the level allows.
TEST(EarlierFeldra, BarrageVolleysFollowTheBattleLevel) {
    for (int32_t level : {0, 3}) {
        const int32_t saved = g_difficulty;
        g_difficulty = level;
        FeldraWorld w;
        w.a->controlMode = kControlStoryCards;
        w.a->hand.push_back({8, 0, {}});
        w.a->RefreshHandCount();
        w.a->SetAction(kActionStoryStand);
        for (int i = 0; i < 600; ++i) {
            w.a->UpdateCardDrivenControl();
            FeldraWorld::Step(*w.a);
        }
        EXPECT_EQ(w.a->actionId, 731);
        EXPECT_EQ(w.a->x, 640.0f);
        const int volleys = level == 0 ? 1 : 6;
        EXPECT_EQ(w.objectsA->Count(920) % 12, 0);
        EXPECT_GE(w.objectsA->Count(920), 12 * volleys) << level;
        g_difficulty = saved;
    }
}

TEST(EarlierFeldra, ScriptCommandsPlaceAndWait) {
    const struct {
        int32_t command;
        int16_t action;
        float x, y, speedX, gravity;
    } rows[] = {{9, 795, 70.0f, 240.0f, 15.0f, 0.5f},
                {50, 797, 480.0f, 960.0f, 0.0f, 0.1f},
                {101, 798, 800.0f, 960.0f, 0.0f, 0.1f},
                {120, 796, 100.0f, 0.0f, 7.0f, 0.3f}};
    for (const auto& row : rows) {
        FeldraWorld w;
        EXPECT_EQ(w.a->RunCharacterScriptCommand(row.command), 0) << row.command;
        EXPECT_EQ(w.a->actionId, row.action) << row.command;
        EXPECT_FLOAT_EQ(w.a->x, row.x) << row.command;
        EXPECT_FLOAT_EQ(w.a->y, row.y) << row.command;
        EXPECT_FLOAT_EQ(w.a->speedX, row.speedX) << row.command;
        EXPECT_FLOAT_EQ(w.a->gravity, row.gravity) << row.command;
    }
    FeldraWorld w;
    w.a->SetAction(kActionStand);
    EXPECT_EQ(w.a->RunCharacterScriptCommand(102), 1);  // waits for the story stand
    EXPECT_EQ(w.a->RunCharacterScriptCommand(7), 0);
    EXPECT_EQ(w.a->RunCharacterScriptCommand(4242), 1);
}

}  // namespace dorna
