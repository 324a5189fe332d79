// The earlier game's Bexla: the rules of her special-move, spell-card and
// story objects, on a pattern whose frames last 20 updates (so an object's
// phase follows its own rules rather than the fixture's clock).
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "earlier/battle/CharacterManager.h"
#include "earlier/battle/Seams.h"
#include "tests/earlier/BexlaWorld.h"

namespace dorna {

namespace {

// Two Bexlas with their own object managers and patterns (the objects'
// frames are replaced; the OwnPatterns base is made before the world's);
// `mirrored` puts the scene the other way round about x = 640.
struct RuleWorld : private dornatest::OwnPatterns {
    dornatest::WorldRecorder world;
    std::unique_ptr<Bexla> a = dornatest::MakeBexla(0, nullptr);
    std::unique_ptr<Bexla> b = dornatest::MakeBexla(1, nullptr);
    explicit RuleWorld(bool mirrored = false, int16_t frameTime = 20) {
        for (int id = 800; id <= 999; ++id)
            dornatest::AddSyntheticAction(*a, {static_cast<int16_t>(id), 10, 14, frameTime, 0});
        SeedRandom(3);
        a->SetOpponent(b.get());
        b->SetOpponent(a.get());
        a->x = mirrored ? 880.0f : 400.0f;
        b->x = mirrored ? 480.0f : 800.0f;
        a->facing = mirrored ? -1 : 1;
        b->facing = mirrored ? 1 : -1;
    }
    PooledList<CharacterObject>& Objects() { return a->objectManager->GetObjectList(); }
    BexlaObject* Spawn(int16_t id, std::initializer_list<float> params, float y = 100.0f,
                       float dx = 0.0f) {
        return Follow(a->SpawnObject(id, a->x + dx * static_cast<float>(a->facing), y, a->facing, 1,
                                     params.begin(), static_cast<int32_t>(params.size())));
    }
    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) a->objectManager->Update();
    }
    // The object is still in the pool (a released slot may come back as
    // another object, with another handle).
    bool Alive(const CharacterObject* o) {
        if (!o) return false;
        const auto it = handles.find(o);
        for (CharacterObject* x : Objects())
            if (x == o) return it == handles.end() || it->second == o->handle;
        return false;
    }
    // Remembers the handle of an object the test follows.
    BexlaObject* Follow(CharacterObject* o) {
        if (o) handles[o] = o->handle;
        return static_cast<BexlaObject*>(o);
    }
    std::map<const CharacterObject*, ManagedHandle> handles;
    int Count(int16_t id, int16_t sequence = -1) {
        int n = 0;
        for (CharacterObject* o : Objects())
            n += o->actionId == id && (sequence < 0 || o->sequenceIndex == sequence);
        return n;
    }
};

// The difficulty for one test, put back after.
struct DifficultyScope {
    int32_t saved = g_difficulty;
    explicit DifficultyScope(int32_t level) { g_difficulty = level; }
    ~DifficultyScope() { g_difficulty = saved; }
};

bool Finite(const BexlaObject& o) {
    for (float v : {o.x, o.y, o.speedX, o.speedY, o.scaleX, o.scaleY, o.rotationZ})
        if (!std::isfinite(v)) return false;
    for (int i = 0; i < o.parameterCount; ++i)
        if (!std::isfinite(o.Parameter(i))) return false;
    return true;
}

struct Start {
    int16_t id;
    std::vector<float> params;
    bool mirrors = true;  // the orbiting stars circle without regard to facing
};

const std::vector<Start>& Starts() {
    static const std::vector<Start> rows = {
        {811, {0, 10, 0}},
        {816, {0, 0, 0}},
        {816, {-30, 10, 4}},
        {817, {0, 0, 0}},
        {817, {0, 8, 9}},
        {822, {-45, 8, 0, 20}},
        {822, {0, 0, 4, 0}},
        {850, {0, 0, 0}},
        {851, {1}},
        {852, {0, 0, 0}},
        {853, {0, 0, 1}},
        {854, {0, 0, 0}},
        {855, {}},
        {856, {1}},
        {858, {-60, 0, 0}},
        {859, {}},
        {860, {0, 0, 0}},
        {861, {30, 0, 0}},
        {866, {0, 0, 0}},
        {866, {45, 30, 2}},
        {869, {0, 100, 0, 3}, false},
        {869, {20, 5, 3}},
        {900, {10, 4, 0}},
        {900, {0, 0, 3, 8}},
        {901, {0, 10, 0, 2}},
        {901, {30, 0, 1, 2}},
        {902, {0, 0, 0}},
        {902, {0, 0, 1}},
        {902, {20, 6, 2}},
        {903, {30, 8, 1}},
        {904, {30, 3, 2}},
        {905, {0, 1, 0}},
        {906, {0, -1.5f, 0}},
        {907, {0, 2, 0}},
        {908, {0, -2.5f, 0}},
        {905, {0, 2, 4}},
        {906, {0, 10, 4}},
        {907, {-20, 6, 4}},
        {908, {10, 4, 4}},
        {908, {10, 4, 6}},
        {999, {0, 0, 0}},
        {999, {5, 10, 4}},
    };
    return rows;
}

}  // namespace

// Every object, from every start its creators use, keeps finite numbers,
// comes to rest (Bexla beaten after 600 updates, as the story objects
// await), and facing left mirrors facing right about the stage's middle.
TEST(EarlierBexlaObjectRules, EveryObjectComesToRestFiniteAndMirrored) {
    const DifficultyScope level(3);
    // One run from a fresh generator: the spawned object's path while it
    // lives, and whether everything came to rest.
    struct Run {
        std::vector<std::pair<float, float>> path;
        bool rested = false;
    };
    auto run = [](const Start& row, bool mirrored) {
        RuleWorld w(mirrored);
        w.a->ActionCounter4() = 1;     // the cores wait a while
        for (int e = 0; e < 2; ++e) {  // squares about the stage's middle
            w.a->zoneLeft[e] = 440.0f;
            w.a->zoneRight[e] = 840.0f;
            w.a->zoneBottom[e] = 0.0f;
            w.a->zoneTop[e] = 400.0f;
        }
        BexlaObject* o =
            w.Follow(w.a->SpawnObject(row.id, w.a->x, 100.0f, w.a->facing, 1, row.params.data(),
                                      static_cast<int32_t>(row.params.size())));
        Run r;
        for (int i = 0; i < 4000 && !w.Objects().empty(); ++i) {
            if (i == 100) w.a->ActionCounter4() = 0;
            if (i == 600) w.a->health = 0;
            w.Tick();
            if (o && !w.Alive(o)) o = nullptr;
            if (o) r.path.emplace_back(o->x, o->y);
            for (CharacterObject* x : w.Objects()) {
                EXPECT_TRUE(Finite(*static_cast<BexlaObject*>(x)))
                    << row.id << " made " << x->actionId << " at " << i;
                if (!Finite(*static_cast<BexlaObject*>(x))) return r;
            }
        }
        r.rested = w.Objects().empty();
        return r;
    };
    for (const Start& row : Starts()) {
        const Run right = run(row, false);
        const Run left = run(row, true);
        EXPECT_TRUE(right.rested) << row.id;
        EXPECT_TRUE(left.rested) << row.id;
        ASSERT_EQ(right.path.size(), left.path.size()) << row.id;
        if (!row.mirrors) continue;
        for (size_t i = 0; i < right.path.size(); ++i) {
            ASSERT_NEAR(right.path[i].first + left.path[i].first, 1280.0f, 0.05f)
                << row.id << " update " << i;
            ASSERT_NEAR(right.path[i].second, left.path[i].second, 0.05f) << row.id << " " << i;
        }
    }
}

TEST(EarlierBexlaObjectRules, OrbExplodesOnContactShrinksAndEndsOnItsTwentyFirstUpdate) {
    const struct {
        int16_t id;
        int pieces;  // the pulse and four streaks
    } rows[] = {{850, 5}, {853, 5}, {854, 0}};
    for (const auto& row : rows) {
        RuleWorld w;
        BexlaObject* orb = w.Spawn(row.id, {0.0f, 0.0f, 0.0f});
        w.Tick(2);
        orb->contactState = 1;
        w.Tick();
        EXPECT_EQ(orb->frameIndex, 2) << row.id;
        EXPECT_FLOAT_EQ(orb->scaleX, 4.0f) << row.id;
        EXPECT_EQ(w.Count(860) + w.Count(861), row.pieces) << row.id;
        const int alpha = orb->Alpha();
        int updates = 0;
        while (w.Alive(orb) && updates < 50) {
            w.Tick();
            ++updates;
            if (w.Alive(orb)) {
                EXPECT_EQ(orb->Alpha(), alpha - 10 * updates) << row.id;
            }
        }
        // 4 less 0.2 twenty times in floats drops below 0: the 21st update
        // counting the explosion's own.
        EXPECT_EQ(updates, 20) << row.id;
    }
}

TEST(EarlierBexlaObjectRules, OrbPhasesTrailsAndSpeedCounters) {
    {
        // 853 runs out of speed after 30 updates and switches to frame 1
        // directly, without a step.
        RuleWorld w(false, 100);
        BexlaObject* orb = w.Spawn(853, {0.0f, 0.0f, 0.0f});
        w.Tick(30);
        EXPECT_EQ(orb->frameIndex, 0);
        const int32_t ticks = orb->actionTicks;
        w.Tick();
        EXPECT_EQ(orb->frameIndex, 1);
        EXPECT_EQ(orb->actionTicks, ticks);
        EXPECT_FLOAT_EQ(orb->scaleX, 1.5f);
        EXPECT_EQ(orb->workCounters[1], 0);
    }
    {
        // 850 grows past 1 in frame 0 and starts its trail on each such
        // update; 854 turns to frame 1 and speeds up by 0.5 an update.
        RuleWorld w(false, 100);
        BexlaObject* orb = w.Spawn(850, {0.0f, 0.0f, 0.0f});
        int updates = 0;
        for (; updates < 20 && !orb->trail; ++updates) w.Tick();
        EXPECT_GE(updates, 9);  // from 0.1 by 0.1 an update
        EXPECT_LE(updates, 10);
        EXPECT_FLOAT_EQ(orb->scaleX, 1.0f);
        orb->DestroyTrail();
        w.Tick();
        EXPECT_NE(orb->trail, nullptr);  // again on the next update's growth
        BexlaObject* hunter = w.Spawn(854, {0.0f, 0.0f, 0.0f});
        w.Tick(10);
        EXPECT_EQ(hunter->frameIndex, 1);
        EXPECT_EQ(hunter->workCounters[1], 1500 + 50 * 10);
    }
}

TEST(EarlierBexlaObjectRules, ShieldWhoseCardEndsEarlyWindsDownOnceWithOneAfterglow) {
    RuleWorld w;
    w.a->SetAction(606);
    BexlaObject* field = w.Spawn(856, {1.0f});
    w.Tick(5);
    w.a->SetAction(kActionStand);
    w.Tick();
    EXPECT_EQ(field->actionTicks, 122);  // set to 121, then the step
    EXPECT_EQ(field->remainingHits, 0);
    EXPECT_EQ(w.Count(856, 2), 1);
    w.Tick(5);
    EXPECT_EQ(w.Count(856, 2), 1);
}

TEST(EarlierBexlaObjectRules, BallBouncesTwiceAtMost17AndAHalfAndReflectsOffTheWalls) {
    RuleWorld w(false, 200);
    BexlaObject* ball = w.Spawn(858, {-80.0f, 0.0f, 0.0f}, 300.0f);
    int landings = 0;
    for (int i = 0; i < 300 && w.Alive(ball) && ball->frameIndex == 0; ++i) {
        const float before = ball->speedY;
        w.Tick();
        if (ball->workCounters[0] != landings) {
            landings = ball->workCounters[0];
            EXPECT_LE(ball->speedY, 17.5f);
            EXPECT_GT(before, -40.0f);
        }
    }
    EXPECT_EQ(landings, 2);
    EXPECT_EQ(ball->frameIndex, 1);
    EXPECT_EQ(ball->remainingHits, 0);

    RuleWorld wall(false, 200);
    BexlaObject* fast = wall.Spawn(858, {-10.0f, 0.0f, 0.0f}, 300.0f, 850.0f);  // x 1250
    wall.Tick();
    EXPECT_GT(fast->x, 1260.0f);
    EXPECT_EQ(fast->facing, 1);
    wall.Tick();
    EXPECT_EQ(fast->facing, -1);
    EXPECT_LT(fast->x, 1260.0f);
}

TEST(EarlierBexlaObjectRules, StarsOfCard619PassBehindOnTheUpperHalfOfTheirOrbit) {
    RuleWorld w;
    w.a->hitWindowTimer = 100;
    BexlaObject* star = w.Spawn(869, {0.0f, 100.0f, 0.0f, 6.0f});
    for (int i = 0; i < 60; ++i) {
        w.Tick();
        EXPECT_EQ(star->layer, SinDeg(star->Parameter(0)) < 0.0f ? -1 : 1) << i;
    }
    // It fires once the window counts past its index, and bursts when the
    // window closes.
    w.a->hitWindowCount = 7;
    w.Tick();
    EXPECT_EQ(w.Count(869, 1), 1);
    w.a->hitWindowTimer = 0;
    w.Tick();
    EXPECT_FALSE(w.Alive(star));
}

TEST(EarlierBexlaObjectRules, RowEmitterReleasesOneShotThenPairsFortyFurtherOut) {
    RuleWorld w;
    BexlaObject* emitter = w.Spawn(900, {0.0f, 0.0f, 3.0f, 8.0f});
    w.Tick(42);
    EXPECT_TRUE(w.Alive(emitter));
    w.Tick();
    EXPECT_FALSE(w.Alive(emitter));
    std::vector<float> offsets;
    for (CharacterObject* o : w.Objects())
        if (o->actionId == 900 && o->sequenceIndex == 1) offsets.push_back(o->y - 100.0f);
    std::sort(offsets.begin(), offsets.end());
    ASSERT_EQ(offsets.size(), 15u);
    for (size_t i = 0; i < offsets.size(); ++i)
        EXPECT_NEAR(offsets[i], -280.0f + 40.0f * static_cast<float>(i), 0.01f);
}

TEST(EarlierBexlaObjectRules, SeedTurnsIntoAnEmitterWithRowsByDifficulty) {
    const int32_t rows[4] = {8, 15, 25, 50};
    for (int32_t level = 0; level < 4; ++level) {
        const DifficultyScope scope(level);
        RuleWorld w;
        w.Spawn(900, {0.0f, 4.0f, 0.0f});
        w.Tick(41);
        ASSERT_EQ(w.Count(900, 3), 1) << level;
        for (CharacterObject* o : w.Objects())
            if (o->sequenceIndex == 3) {
                EXPECT_EQ(static_cast<BexlaObject*>(o)->Parameter(3), rows[level]);
            }
    }
}

TEST(EarlierBexlaObjectRules, ThrownItemBouncesItsCountAndBurstsAtItsLimit) {
    {
        RuleWorld w;
        BexlaObject* item = w.Spawn(901, {0.0f, 0.0f, 1.0f, 2.0f}, 200.0f);
        std::vector<int16_t> healthAtBounce;
        int16_t bounces = 0;
        for (int i = 0; i < 600 && w.Alive(item); ++i) {
            w.Tick();
            if (w.Alive(item) && item->workCounters[0] != bounces) {
                bounces = item->workCounters[0];
                healthAtBounce.push_back(item->health);
            }
        }
        EXPECT_EQ(healthAtBounce, (std::vector<int16_t>{-250, -500}));
        EXPECT_FALSE(w.Alive(item));
        EXPECT_EQ(w.Count(901, 5), 8);  // its burst
    }
    const struct {
        float sequence;
        int16_t health;
        bool bursts;
    } rows[] = {{1, -1000, true}, {1, -999, false}, {0, -1500, true}, {0, -1499, false}};
    for (const auto& row : rows) {
        RuleWorld w;
        BexlaObject* item = w.Spawn(901, {0.0f, 0.0f, row.sequence, 1.0f}, 300.0f);
        item->health = row.health;
        w.Tick();
        EXPECT_EQ(!w.Alive(item), row.bursts) << row.sequence << " " << row.health;
    }
}

TEST(EarlierBexlaObjectRules, WarpingShotLeavingThroughACornerWarpsBothWays) {
    RuleWorld w;
    w.a->zoneLeft[0] = 300.0f;
    w.a->zoneRight[0] = 500.0f;
    w.a->zoneBottom[0] = 0.0f;
    w.a->zoneTop[0] = 200.0f;
    BexlaObject* shot = w.Spawn(902, {-45.0f, 10.0f, 2.0f}, 205.0f, 105.0f);  // x 505
    const int flashes = w.Count(902, 3);
    w.Tick();
    EXPECT_LT(shot->speedX, 0.0f);
    EXPECT_LT(shot->speedY, 0.0f);
    EXPECT_NEAR(shot->x, 300.0f - 7.07f, 0.01f);  // at the left edge, then moved
    EXPECT_NEAR(shot->y, 0.0f - 7.07f, 0.01f);
    EXPECT_EQ(shot->workCounters[0], 1);
    EXPECT_EQ(w.Count(902, 3) - flashes, 4);
}

TEST(EarlierBexlaObjectRules, WaitingOrbsReleaseShotsByDifficulty) {
    const int shots[4] = {0, 2, 4, 4};
    for (int32_t level = 0; level < 4; ++level) {
        const DifficultyScope scope(level);
        RuleWorld w;
        BexlaObject* orb = w.Spawn(903, {0.0f, 5.0f, 1.0f});
        w.Tick(45);
        ASSERT_EQ(orb->workCounters[0], 1);
        // The owner reaches the release of action 740.
        w.a->actionId = 740;
        w.a->sequenceIndex = 6;
        w.Tick();
        EXPECT_FALSE(w.Alive(orb));
        EXPECT_EQ(w.Count(904), shots[level]) << level;
        EXPECT_EQ(w.Count(903, 7), 1);
    }
}

TEST(EarlierBexlaObjectRules, CoreShotsArmAndGiveHitsBackAsTheirRulesSay) {
    {
        // A 906 shot arms on its 51st update, once fully visible.
        RuleWorld w;
        BexlaObject* shot = w.Spawn(906, {0.0f, 10.0f, 4.0f});
        w.Tick(50);
        EXPECT_EQ(shot->remainingHits, 0);
        w.Tick();
        EXPECT_EQ(shot->remainingHits, 1);
        EXPECT_EQ(shot->Alpha(), 255);
    }
    {
        // A 907 shot bounces once off the screen edge.
        RuleWorld w;
        BexlaObject* shot = w.Spawn(907, {0.0f, 20.0f, 4.0f});
        for (int i = 0; i < 200 && w.Alive(shot) && shot->sequenceIndex == 4; ++i) w.Tick();
        EXPECT_EQ(shot->sequenceIndex, 5);
        EXPECT_LT(shot->speedX, 0.0f);
        for (int i = 0; i < 200 && w.Alive(shot); ++i) w.Tick();
        EXPECT_FALSE(w.Alive(shot));
    }
    // Shots of 908: nine grazes given back, the tenth fades it; a spiral
    // shot bursts on its third.
    const struct {
        float sequence;
        int grazes;
    } rows[] = {{4, 10}, {6, 3}};
    for (const auto& row : rows) {
        RuleWorld w;
        BexlaObject* shot = w.Spawn(908, {0.0f, 0.0f, row.sequence}, 300.0f);
        for (int g = 1; g <= row.grazes; ++g) {
            shot->contactState = 6;
            shot->remainingHits = 0;  // the graze's contact used the hit
            w.Tick();
            const bool last = g == row.grazes;
            if (row.sequence == 4) {
                EXPECT_EQ(shot->workCounters[0], last ? 1 : 0) << g;
            } else {
                EXPECT_EQ(w.Alive(shot), !last) << g;
            }
        }
    }
}

TEST(EarlierBexlaObjectRules, CoreBreaksOnceWhenItsThresholdIsPassedBeforeItWentActive) {
    RuleWorld w;
    w.a->ActionCounter4() = 1;
    w.a->health = 7000;
    BexlaObject* core = w.Spawn(905, {0.0f, 1.0f, 0.0f});
    w.Tick(3);
    EXPECT_EQ(core->workCounters[0], 2);
    EXPECT_EQ(w.Count(905, 2), 1);
    EXPECT_EQ(w.Count(905, 3), 1);
    // Core 906 is active and fires its ring at once in its phase.
    BexlaObject* ring = w.Spawn(906, {0.0f, -1.5f, 0.0f});
    w.a->ActionCounter4() = 0;
    w.a->ActionCounter5() = 1;
    const DifficultyScope level(3);
    w.Tick();
    EXPECT_EQ(ring->workCounters[0], 1);
    EXPECT_EQ(w.Count(906, 4), 8);
}

TEST(EarlierBexlaObjectRules, CarrierLandsWhenItsNextPositionReachesTheGround) {
    RuleWorld w;
    BexlaObject* carrier = w.Spawn(999, {0.0f, -3.0f, 4.0f}, 10.0f);
    // 10 - 3.35 = 6.65, 6.65 - 3.7 = 2.95, then 2.95 - 4.05 < 0 lands.
    w.Tick(2);
    EXPECT_EQ(w.a->scriptLanded, 0);
    w.Tick();
    EXPECT_EQ(w.a->scriptLanded, 1);
    EXPECT_EQ(carrier->sequenceIndex, 5);
    EXPECT_EQ(carrier->y, 0.0f);
    EXPECT_EQ(carrier->speedY, 0.0f);

    BexlaObject* waiting = w.Spawn(999, {0.0f, 0.0f, 6.0f});
    w.Tick(3);
    EXPECT_EQ(waiting->sequenceIndex, 6);
    w.a->scriptRelease = 1;
    w.Tick();
    EXPECT_EQ(waiting->sequenceIndex, 7);
}

TEST(EarlierBexlaObjectRules, TrapSpringsOnlyCloseAndLastsBySkillLevel) {
    const struct {
        float dx, dy;
        bool springs;
    } rows[] = {{120, 0, true}, {121, 0, false}, {-120, 10, true}, {0, 11, false}};
    for (const auto& row : rows) {
        RuleWorld w;
        BexlaObject* trap = w.Spawn(817, {0.0f, 0.0f, 0.0f}, 0.0f);
        w.b->x = trap->x + row.dx;
        w.b->y = row.dy;
        w.Tick(31);
        EXPECT_EQ(trap->sequenceIndex == 6, row.springs) << row.dx << " " << row.dy;
    }
    const struct {
        uint8_t level;
        int life;
    } lives[] = {{0, 180}, {4, 420}};
    for (const auto& row : lives) {
        RuleWorld w(false, 100);
        w.a->skillLevels[9] = row.level;
        w.b->x = 1200.0f;
        BexlaObject* trap = w.Spawn(817, {0.0f, 0.0f, 0.0f}, 0.0f);
        w.Tick(row.life);
        EXPECT_TRUE(w.Alive(trap)) << int(row.level);
        w.Tick();
        EXPECT_FALSE(w.Alive(trap)) << int(row.level);
    }
}

TEST(EarlierBexlaObjectRules, StarsCanHitBeforeLaunchOnlyAtSkillFourAndGetOneHitAtLaunch) {
    for (uint8_t skill : {3, 4}) {
        RuleWorld w;
        w.a->skillLevels[10] = skill;
        BexlaObject* star = w.Spawn(822, {-45.0f, 8.0f, 0.0f, 10.0f});
        EXPECT_EQ(star->remainingHits, skill >= 4 ? 1 : 0);
        w.Tick(11);
        EXPECT_EQ(star->frameIndex, 1);
        EXPECT_EQ(star->remainingHits, 1);
        EXPECT_FLOAT_EQ(star->Parameter(1), 5.0f);
        EXPECT_EQ(w.Count(822, 1), 1);  // its glow
    }
}

TEST(EarlierBexlaObjectRules, ApparitionStopsStrikingOnAHitOrWhenTheMoveMovesOn) {
    const struct {
        int32_t contact;
        int16_t ownerAction;
        bool strikes;
    } rows[] = {{0, 525, true}, {1, 525, false}, {0, kActionStand, false}};
    for (const auto& row : rows) {
        RuleWorld w;
        w.a->SetAction(525);
        BexlaObject* ghost = w.Spawn(816, {0.0f, 0.0f, 0.0f});
        w.Tick(13);  // alpha 20 a update reaches 255
        ASSERT_EQ(ghost->workCounters[0], 1);
        ASSERT_EQ(ghost->remainingHits, 1);
        ghost->contactState = row.contact;
        if (row.ownerAction != 525) w.a->SetAction(row.ownerAction);
        w.Tick();
        EXPECT_EQ(ghost->remainingHits > 0, row.strikes) << row.contact;
        EXPECT_EQ(w.Count(816, 2), row.strikes ? 0 : 1);
    }
}

TEST(EarlierBexlaObjectRules, NeedleSpendsItselfWhenItsHitIsGone) {
    RuleWorld w;
    BexlaObject* needle = w.Spawn(811, {0.0f, 20.0f, 0.0f});
    EXPECT_EQ(w.Count(811, 1), 1);  // its glow rides on it
    w.Tick(2);
    EXPECT_NE(needle->trail, nullptr);
    needle->remainingHits = 0;
    w.Tick();
    EXPECT_EQ(needle->sequenceIndex, 2);
    EXPECT_EQ(needle->trail, nullptr);
    EXPECT_EQ(w.Count(811, 3), 1);
    EXPECT_EQ(w.Count(811, 4), 2);
    w.Tick();
    EXPECT_EQ(w.Count(811, 1), 0);  // the glow goes with it
}

}  // namespace dorna
