// The earlier game's Tovik: the rules of his later spell-card and story
// objects (the satellites of his orbit card, the large beams of his card and
// of his story gusts, the story bombs), on a pattern whose frames last 20
// updates, so that an object's phase follows its own rules.
#include <gtest/gtest.h>

#include <cmath>

#include "earlier/battle/Seams.h"
#include "tests/earlier/TovikWorld.h"

namespace dorna {

namespace {

// Two Toviks with their own object pools and patterns (the objects' frames
// are replaced; the OwnPatterns base is made before the world's).
struct TovikRuleWorld : private dornatest::OwnPatterns {
    dornatest::WorldRecorder world;
    std::unique_ptr<Tovik> a = dornatest::MakeTovik(0, nullptr);
    std::unique_ptr<Tovik> b = dornatest::MakeTovik(1, nullptr);
    TovikRuleWorld() {
        for (int id = 800; id <= 999; ++id)
            dornatest::AddSyntheticAction(*a, {static_cast<int16_t>(id), 22, 4, 20, 0});
        SeedRandom(5);
        a->SetOpponent(b.get());
        b->SetOpponent(a.get());
        a->x = 400.0f;
        b->x = 800.0f;
        a->facing = 1;
        b->facing = -1;
    }
    PooledList<CharacterObject>& Objects() { return a->objectManager->GetObjectList(); }
    void Spawn(int16_t id, std::initializer_list<float> params, float x, float y) {
        a->SpawnObject(id, x, y, a->facing, 1, params.begin(), static_cast<int32_t>(params.size()));
    }
    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) a->objectManager->Update();
    }
    int Count(int16_t id, int16_t sequence = -1) {
        int n = 0;
        for (CharacterObject* o : Objects())
            n +=
                o->actionId == id && o->alive > 0 && (sequence < 0 || o->sequenceIndex == sequence);
        return n;
    }
    std::vector<const CharacterObject*> Of(int16_t id, int16_t sequence) {
        std::vector<const CharacterObject*> out;
        for (CharacterObject* o : Objects())
            if (o->actionId == id && o->sequenceIndex == sequence && o->alive > 0) out.push_back(o);
        return out;
    }
};

struct TovikRuleDifficulty {
    int32_t saved = g_difficulty;
    explicit TovikRuleDifficulty(int32_t level) { g_difficulty = level; }
    ~TovikRuleDifficulty() { g_difficulty = saved; }
};

}  // namespace

// The satellites circle 120 from his middle; the one the command names
// fires three pieces at the opponent, never steeper than 30 degrees, and
// hands the command back; when their time runs out each bursts in two.
TEST(EarlierTovikObjects, SatellitesFireWhenNamedAndBurstWhenTheirTimeEnds) {
    TovikRuleWorld w;
    w.a->orbitLifetime = 600;
    for (int i = 0; i < 4; ++i)
        w.Spawn(865, {90.0f * static_cast<float>(i), 0.0f, static_cast<float>(i)}, w.a->x, 100.0f);
    w.Tick(30);
    for (int16_t k = 0; k < 4; ++k) {
        const auto satellite = w.Of(865, k);
        ASSERT_EQ(satellite.size(), 1u) << k;
        EXPECT_NEAR(std::hypot(satellite[0]->x - w.a->x, satellite[0]->y - (w.a->y + 100.0f)),
                    120.0f, 1e-3f);
    }
    w.b->y = 900.0f;  // far above: the aim is held at -30
    w.a->orbitCommand = 3;
    w.Tick();
    EXPECT_EQ(w.a->orbitCommand, 1);
    for (int16_t s : {8, 9, 10}) {
        const auto shots = w.Of(865, s);
        ASSERT_EQ(shots.size(), 1u) << s;
        EXPECT_FLOAT_EQ(shots[0]->Parameter(0), -30.0f);
    }
    w.a->orbitLifetime = 0;
    w.Tick();
    EXPECT_EQ(w.Count(865, 0) + w.Count(865, 1) + w.Count(865, 2) + w.Count(865, 3), 0);
    EXPECT_EQ(w.Count(865, 6), 4);
    EXPECT_EQ(w.Count(865, 7), 4);
}

// The large beam of card 619 gathers at his hand, fires when his sequence 4
// begins (the charging beam opens to 4 x 2 and leaves its edge), and once he
// leaves the card every piece of it fades out: none is left waiting.
TEST(EarlierTovikObjects, LargeBeamFiresOnSequenceFourAndLeavesNothingBehind) {
    TovikRuleWorld w;
    w.a->SetAction(619);
    w.Spawn(869, {0.0f, 0.0f, 11.0f}, w.a->x + 100.0f, 105.0f);
    EXPECT_EQ(w.Count(869, 10), 1);
    EXPECT_EQ(w.Count(869, 9), 2);
    w.Tick(30);
    w.a->SelectSequence(4);
    w.Tick();
    EXPECT_EQ(w.Count(869, 7), 1);
    w.Tick();
    const auto beam = w.Of(869, 5);
    ASSERT_EQ(beam.size(), 1u);
    EXPECT_EQ(beam[0]->scaleX, 4.0f);
    EXPECT_EQ(beam[0]->scaleY, 2.0f);
    EXPECT_EQ(w.Count(869, 6), 1);
    w.a->SetAction(kActionStand);
    w.Tick(400);
    EXPECT_EQ(w.Count(869), 0);
}

// The story gust's beam fires when he holds 731's sequence 1; its size by
// the difficulty; it too leaves nothing once he is done.
TEST(EarlierTovikObjects, StoryBeamFiresBySizeOfTheDifficulty) {
    const struct {
        int32_t level;
        int16_t sequence;
        float scaleX, scaleY;
        int16_t edge;
    } rows[] = {{0, 1, 10.0f, 1.0f, 2},
                {1, 3, 10.0f, 1.0f, 2},
                {2, 3, 6.0f, 1.5f, 4},
                {3, 5, 4.0f, 2.0f, 6}};
    for (const auto& r : rows) {
        TovikRuleDifficulty level(r.level);
        TovikRuleWorld w;
        w.a->SetAction(730);
        w.Spawn(920, {0.0f, 0.0f, 11.0f}, w.a->x + 100.0f, 105.0f);
        w.Tick(30);
        w.a->SetAction(731);
        w.a->SelectSequence(1);
        w.Tick();
        const auto beam = w.Of(920, r.sequence);
        ASSERT_EQ(beam.size(), 1u) << r.level;
        EXPECT_EQ(beam[0]->scaleX, r.scaleX) << r.level;
        EXPECT_EQ(beam[0]->scaleY, r.scaleY) << r.level;
        EXPECT_EQ(w.Count(920, r.edge), 1) << r.level;
        w.a->SetAction(kActionStoryStand);
        w.Tick(400);
        EXPECT_EQ(w.Count(920) + w.Count(921), 0) << r.level;
    }
}

// A story bomb that comes within 100 of the point above the opponent bursts
// into its field and flash, and into drifting mines by the difficulty: none,
// then 6, 10 and 16 evenly spread.
TEST(EarlierTovikObjects, StoryBombBurstsIntoMinesByTheDifficulty) {
    for (int32_t level = 0; level <= 3; ++level) {
        TovikRuleDifficulty scope(level);
        TovikRuleWorld w;
        w.Spawn(900, {0.0f, 15.0f, 0.0f}, w.b->x - 60.0f, 100.0f);
        w.Tick();
        EXPECT_EQ(w.Count(900, 0), 0) << level;
        EXPECT_EQ(w.Count(900, 12), 1) << level;
        EXPECT_EQ(w.Count(900, 13), 1) << level;
        const auto mines = w.Of(900, 18);
        const int n = level == 0 ? 0 : level == 1 ? 6 : level == 2 ? 10 : 16;
        ASSERT_EQ(static_cast<int>(mines.size()), n) << level;
        for (int i = 0; i < n; ++i)
            EXPECT_FLOAT_EQ(mines[static_cast<size_t>(i)]->Parameter(0),
                            360.0f / static_cast<float>(n) * static_cast<float>(i));
    }
}

// A new start of the story ring bursts the ring an earlier start set out, as
// his defeat does: one ring lives at a time however often the phase starts it.
TEST(EarlierTovikRules, ANewRingBurstsTheEarlierOne) {
    const int32_t saved = g_difficulty;
    g_difficulty = 3;
    TovikRuleWorld w;
    auto startRing = [&w] {
        w.a->SetAction(720);
        for (int i = 0; i < 100 && w.a->sequenceIndex < 1; ++i) dornatest::TovikWorld::Step(*w.a);
        ASSERT_EQ(w.a->sequenceIndex, 1);
    };
    auto ringSatellites = [&w] {
        int n = 0;
        for (CharacterObject* o : w.Objects())
            n += o->actionId == 901 && o->alive > 0 &&
                 static_cast<TovikObject*>(o)->IsRingSatellite();
        return n;
    };
    startRing();
    EXPECT_EQ(ringSatellites(), 6);
    for (int start = 2; start <= 4; ++start) {
        startRing();
        w.Tick();
        EXPECT_EQ(ringSatellites(), 6) << "start " << start;
    }
    g_difficulty = saved;
}

}  // namespace dorna
