// The earlier game's Bexla: her objects in her own object manager, and her
// place in the character factory.
#include <gtest/gtest.h>

#include <algorithm>

#include "earlier/battle/CharacterManager.h"
#include "earlier/fighters/Fighters.h"
#include "tests/earlier/BexlaWorld.h"
#include "tests/earlier/SamplePattern.h"
#include "tools/SampleEarlierBexla.h"

namespace dorna {

namespace {

// Two Bexlas whose objects live in Bexla's own manager.
struct ObjectWorld {
    dornatest::WorldRecorder world;
    std::unique_ptr<Bexla> a = dornatest::MakeBexla(0, nullptr);
    std::unique_ptr<Bexla> b = dornatest::MakeBexla(1, nullptr);
    ObjectWorld() {
        SeedRandom(3);
        a->SetOpponent(b.get());
        b->SetOpponent(a.get());
        a->x = 400.0f;
        b->x = 800.0f;
        b->facing = -1;
    }
    PooledList<CharacterObject>& Objects() { return a->objectManager->GetObjectList(); }
    BexlaObject* Spawn(int16_t id, std::initializer_list<float> params, float y = 100.0f) {
        return static_cast<BexlaObject*>(a->SpawnObject(id, a->x, y, a->facing, 1, params.begin(),
                                                        static_cast<int32_t>(params.size())));
    }
    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) a->objectManager->Update();
    }
    int Count(int16_t id) {
        int n = 0;
        for (CharacterObject* o : Objects()) n += o->actionId == id;
        return n;
    }
};

}  // namespace

TEST(EarlierBexlaObject, FactoryBuildsBexlaForIdZero) {
    const CharacterFactorySeam saved = g_characterFactorySeam;
    InstallEarlierFighters();
    PlayerSetup setup;
    std::unique_ptr<Character> f(g_characterFactorySeam.Construct(kBexlaCharacterId, setup));
    EXPECT_NE(dynamic_cast<Bexla*>(f.get()), nullptr);
    EXPECT_NE(f->objectManager, nullptr);
    g_characterFactorySeam = saved;
}

TEST(EarlierBexlaObject, EveryUpdatedObjectEndsAndThePoolRefills) {
    for (int16_t id : dornatest::BexlaObjectIds()) {
        ObjectWorld w;
        // Owner states that release the emblems.
        if (id == 998) w.a->SetAction(150);
        for (int round = 0; round < 2; ++round) {
            w.Spawn(id, {0.0f, 5.0f, 0.0f});
            int i = 0;
            for (; i < 2000 && !w.Objects().empty(); ++i) {
                if (id == 951 && i == 5) w.a->SetAction(72);
                if (id == 998 && i == 5) w.a->SetAction(kActionStand);
                w.Tick();
            }
            EXPECT_TRUE(w.Objects().empty())
                << "object " << id << " still has " << w.Objects().size();
        }
        EXPECT_EQ(w.a->downObjectActive, 0) << id;
        EXPECT_EQ(w.a->GuardObjectActive(), 0) << id;
    }
}

// On her sample pattern a piece that its rules fade or count out ends in
// the sequence it started in, never running on into one that only a spawn
// makes: the mine's blast (4) or thrown mine (9), a barrier's sequence 8,
// which has no step here, or a jump's row emitter (3). The ricochet's flash
// over her (821, 4) has no end of its own and plays through.
TEST(EarlierBexlaObject, SamplePiecesEndInTheirOwnSequence) {
    const struct {
        int16_t id, sequence, never;
    } kRows[] = {{817, 3, 4}, {817, 6, 9}, {817, 8, 9}, {816, 6, 8},
                 {816, 7, 8}, {900, 2, 3}, {821, 4, 0}};
    for (const auto& r : kRows) {
        ObjectWorld w;
        dornatest::UseSamplePattern(*w.a, "bexla", tools::SampleEarlierBexlaEntries);
        w.a->x = 200.0f;
        w.b->x = 1000.0f;
        w.Spawn(r.id, {30.0f, 4.0f, static_cast<float>(r.sequence), 0.0f}, 0.0f);
        bool ranOn = false;
        int i = 0;
        for (; i < 3000 && !w.Objects().empty(); ++i) {
            w.Tick();
            for (CharacterObject* o : w.Objects())
                ranOn = ranOn || (o->actionId == r.id && o->sequenceIndex == r.never);
        }
        EXPECT_FALSE(ranOn) << r.id << " from sequence " << r.sequence << " reached " << r.never;
        EXPECT_LT(i, 3000) << r.id << " from sequence " << r.sequence;
    }
}

// Card 619 on her sample pattern: when its window closes the seven stars
// burst, and each burst fades and ends, never standing on as a still shot
// (the sample's burst sequence is shorter than its fade and runs on into
// the shot sequence).
TEST(EarlierBexlaObject, SampleChainStarsBurstAndEndWhenTheWindowCloses) {
    ObjectWorld w;
    dornatest::UseSamplePattern(*w.a, "bexla", tools::SampleEarlierBexlaEntries);
    w.a->SetAction(619);
    int burstAt = -1, i = 0;
    bool stars = false;
    for (; i < 2000 && (burstAt < 0 || i < burstAt + 300); ++i) {
        w.a->Update();
        w.Tick();
        int orbiting = 0;
        for (CharacterObject* o : w.Objects())
            orbiting += o->actionId == 869 && o->sequenceIndex == 0;
        stars = stars || orbiting == 7;
        if (stars && orbiting == 0 && burstAt < 0) burstAt = i;
    }
    ASSERT_TRUE(stars) << "the card made its seven stars";
    ASSERT_GE(burstAt, 0) << "the window closed";
    EXPECT_GT(burstAt, 880) << "the stars orbit for the window";
    EXPECT_EQ(w.Count(869), 0) << "300 updates after the burst";
}

// A hunting orb of card 602 that strikes bursts where it is and ends: it
// never goes back to hunting (its frames 0 and 1) and striking again.
TEST(EarlierBexlaObject, SampleHuntingOrbBurstsOnceAndEnds) {
    for (float sequence : {0.0f, 1.0f, 2.0f}) {
        ObjectWorld w;
        dornatest::UseSamplePattern(*w.a, "bexla", tools::SampleEarlierBexlaEntries);
        w.a->x = 200.0f;
        w.b->x = 1000.0f;
        BexlaObject* orb = w.Spawn(854, {0.0f, 0.0f, sequence});
        for (int i = 0; i < 60 && orb->frameIndex != 1; ++i) w.Tick();
        ASSERT_EQ(orb->frameIndex, 1) << "sequence " << sequence << " hunts";
        orb->contactState = 1;
        bool burst = false, huntedAgain = false;
        int i = 0;
        for (; i < 300 && w.Count(854) > 0; ++i) {
            w.Tick();
            for (CharacterObject* o : w.Objects()) {
                if (o->actionId != 854) continue;
                burst = burst || o->frameIndex == 2;
                huntedAgain = huntedAgain || (burst && o->frameIndex < 2);
            }
        }
        EXPECT_TRUE(burst) << "sequence " << sequence;
        EXPECT_FALSE(huntedAgain) << "sequence " << sequence;
        EXPECT_LT(i, 30) << "sequence " << sequence << " ends by its shrinking";
    }
}

// A jump's row emitter releases all its rows on the sample pattern: one
// shot, then a pair a row.
TEST(EarlierBexlaObject, SampleRowEmitterReleasesEveryRow) {
    ObjectWorld w;
    dornatest::UseSamplePattern(*w.a, "bexla", tools::SampleEarlierBexlaEntries);
    w.Spawn(900, {0.0f, 0.0f, 3.0f, 8.0f}, 300.0f);
    // The shots accelerate from rest: all of them are still on the stage
    // when the last row leaves.
    int most = 0;
    for (int i = 0; i < 600 && !w.Objects().empty(); ++i) {
        w.Tick();
        int shots = 0;
        for (CharacterObject* o : w.Objects()) shots += o->actionId == 900 && o->sequenceIndex == 1;
        most = std::max(most, shots);
    }
    EXPECT_EQ(most, 1 + 2 * 7);
}

TEST(EarlierBexlaObject, ShotHitLeavesAMirroredBurstThroughTheOwner) {
    ObjectWorld w;
    BexlaObject* shot = w.Spawn(800, {20.0f, 10.0f, 0.0f});
    ASSERT_NE(shot, nullptr);
    w.Tick(3);
    EXPECT_FLOAT_EQ(shot->speedX, CosDeg(20.0f) * 10.3f);  // gains 0.1 a update
    shot->contactState = 1;
    w.Tick();
    EXPECT_EQ(shot->sequenceIndex, 1);
    ASSERT_EQ(w.Count(800), 2);
    const auto* burst = static_cast<BexlaObject*>(w.Objects().back());
    EXPECT_EQ(burst->sequenceIndex, 2);
    EXPECT_FLOAT_EQ(burst->Parameter(0), -20.0f);
}

TEST(EarlierBexlaObject, SeekerStrongVersionLeavesAfterimagesAndTakesSixHits) {
    for (float strong : {0.0f, 1.0f}) {
        ObjectWorld w;
        BexlaObject* seeker = w.Spawn(801, {0.0f, 10.0f, 1.0f, strong});
        ASSERT_NE(seeker, nullptr);
        EXPECT_EQ(seeker->remainingHits, strong != 0.0f ? 6 : 3);
        w.Tick(20);
        EXPECT_EQ(w.Count(801) > 1, strong != 0.0f);
    }
}

TEST(EarlierBexlaObject, DiscKeepsFullSpeedTenUpdatesThenBrakesAndFades) {
    ObjectWorld w;
    BexlaObject* disc = w.Spawn(807, {0.0f, 0.0f, 0.0f}, 0.0f);
    disc->remainingHits = 0;  // as after its hit
    for (int i = 0; i < 10; ++i) {
        w.Tick();
        EXPECT_EQ(disc->speedX, 20.0f) << i;
    }
    w.Tick();
    EXPECT_FLOAT_EQ(disc->speedX, 18.5f);
}

TEST(EarlierBexlaObject, ColumnStopsGrowingAt960) {
    for (float start : {100.0f, 960.0f}) {
        ObjectWorld w;
        w.Spawn(808, {0.0f, 0.0f, 0.0f}, start);
        w.Tick(6);
        EXPECT_EQ(w.Count(808), start < 960.0f ? 3 : 1) << start;
    }
}

TEST(EarlierBexlaObject, GuardAndDownEmblemsClearTheirFlags) {
    ObjectWorld w;
    w.a->SetAction(150);
    w.a->Update();  // the update head spawns the flash
    ASSERT_EQ(w.Count(998), 1);
    EXPECT_EQ(w.a->GuardObjectActive(), 1);
    w.a->SetAction(151);
    w.a->Update();
    EXPECT_EQ(w.Count(998), 1);  // one at a time
    w.a->SetAction(kActionStand);
    w.Tick();
    EXPECT_EQ(w.a->GuardObjectActive(), 0);

    w.a->y = 100.0f;
    w.a->SetAction(kActionFloorBounce);
    ASSERT_EQ(w.Count(951), 1);
    w.Tick();
    EXPECT_EQ(w.a->downObjectActive, 1);
    w.a->SetAction(72);
    w.Tick();
    EXPECT_EQ(w.a->downObjectActive, 0);
    EXPECT_EQ(w.Count(951), 0);
}

TEST(EarlierBexlaObject, OrbBrakesThenScattersARingOfEight) {
    ObjectWorld w;
    BexlaObject* orb = w.Spawn(812, {30.0f, 6.0f, 0.0f});
    ASSERT_NE(orb, nullptr);
    for (int i = 0; i < 200 && orb->alive != 0 && w.Count(812) < 9; ++i) w.Tick();
    std::vector<float> directions;
    for (CharacterObject* o : w.Objects())
        if (o->sequenceIndex == 2) {
            const auto* piece = static_cast<BexlaObject*>(o);
            EXPECT_FLOAT_EQ(piece->Parameter(0), 30.0f);
            // The outward push: 13, less 0.25 for the update it was made in.
            EXPECT_FLOAT_EQ(piece->workValues[0], 12.75f);
            directions.push_back(piece->Parameter(3));
        }
    EXPECT_EQ(directions, (std::vector<float>{30, 75, 120, 165, 210, 255, 300, 345}));
}

TEST(EarlierBexlaObject, BarrierHitsBySkillLevel) {
    const struct {
        uint8_t level;
        int8_t hits;
    } rows[] = {{0, 2}, {1, 3}, {3, 3}, {4, 4}};
    for (const auto& row : rows) {
        ObjectWorld w;
        w.a->skillLevels[1] = row.level;
        BexlaObject* barrier = w.Spawn(815, {0.0f, 0.0f, 3.0f});
        ASSERT_NE(barrier, nullptr);
        EXPECT_EQ(barrier->remainingHits, row.hits) << int(row.level);
    }
}

TEST(EarlierBexlaObject, ArcFreezesWithTheOwnersHitStopAndEndsWithTheMove) {
    ObjectWorld w;
    w.a->SetAction(565);
    BexlaObject* arc = w.Spawn(825, {0.0f, 12.0f, 1.0f});
    ASSERT_NE(arc, nullptr);
    w.Tick();
    const float scale = arc->scaleX;
    const int32_t ticks = arc->actionTicks;
    w.a->hitStop = 3;
    w.Tick();
    EXPECT_EQ(arc->scaleX, scale);
    EXPECT_EQ(arc->actionTicks, ticks);
    w.a->hitStop = 0;
    w.a->SetAction(kActionStand);
    w.Tick();
    EXPECT_EQ(w.Count(825), 0);
}

TEST(EarlierBexlaObject, RicochetBouncesBackWhenGuardedAndTumblesOnAfterAHit) {
    const struct {
        int32_t contact;
        float vxFactor;
    } rows[] = {{2, -0.5f}, {1, 1.0f}};
    for (const auto& row : rows) {
        ObjectWorld w;
        BexlaObject* shot = w.Spawn(821, {0.0f, 20.0f, 0.0f});
        ASSERT_NE(shot, nullptr);
        w.Tick();
        shot->remainingHits = 0;
        shot->contactState = row.contact;
        w.Tick();
        if (row.vxFactor < 0.0f) {
            EXPECT_EQ(shot->sequenceIndex, 1);
            EXPECT_FLOAT_EQ(shot->speedX, -10.0f);
            EXPECT_EQ(w.Count(821), 2);  // and its burst
        } else {
            EXPECT_EQ(shot->sequenceIndex, 0);  // on until the floor
        }
    }
}

}  // namespace dorna
