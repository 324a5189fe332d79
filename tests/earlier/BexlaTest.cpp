// The earlier game's Bexla on a synthetic pattern: the head of her update,
// the start values, movement, normals and specials, the card-driven control
// and her script commands; and invariants over every action she handles.
#include <gtest/gtest.h>

#include <cmath>

#include "common/battle/BattleCamera.h"
#include "tests/earlier/BexlaWorld.h"
#include "tests/earlier/SamplePattern.h"
#include "tools/SampleEarlierBexla.h"

namespace dorna {

using dornatest::BexlaWorld;
using dornatest::Spawned;

namespace {

constexpr int kA = 0, kB = 1, kC = 2, kD = 3;

// The creation parameter i of every spawned object of one id.
std::vector<float> Params(const std::vector<Spawned>& spawned, int16_t id, size_t i) {
    std::vector<float> out;
    for (const Spawned& s : spawned)
        if (s.id == id && i < s.params.size()) out.push_back(s.params[i]);
    return out;
}

}  // namespace

// ---- Invariants ----------------------------------------------------------------

TEST(EarlierBexla, EveryOwnActionReachesRestWithoutNaN) {
    for (int16_t id : dornatest::BexlaOwnActionIds()) {
        BexlaWorld w;
        if (IsHitReaction(id)) {
            // Knocked into the air, on the way down.
            w.a->y = 100.0f;
            w.a->knockBackX = 5.0f;
            w.a->knockBackY = -2.0f;
        }
        if (id == 797) {
            // The entrance keeps the speeds the script gave it.
            w.a->y = 200.0f;
            w.a->gravity = 0.5f;
        }
        w.a->SetAction(id);
        bool finite = true;
        int taken = -1;
        for (int i = 0; i < 3000 && taken < 0; ++i) {
            if (i > 0 && BexlaWorld::Resting(w.a->actionId)) taken = i;
            BexlaWorld::Step(*w.a);
            finite = finite && std::isfinite(w.a->x) && std::isfinite(w.a->y) &&
                     std::isfinite(w.a->speedX) && std::isfinite(w.a->speedY);
        }
        EXPECT_GE(taken, 0) << "action " << id << " still in " << w.a->actionId;
        EXPECT_TRUE(finite) << "action " << id;
    }
}

// On her sample pattern the air A and air down A hold their sequence 1 for
// the ticks their rules count and step into a last sequence that ends them;
// none comes round to its first sequence.
TEST(EarlierBexla, SampleShapedAirNormalsStepIntoTheirLastSequence) {
    for (int16_t id : {306, 308}) {
        BexlaWorld w;
        dornatest::UseSamplePattern(*w.a, "bexla", tools::SampleEarlierBexlaEntries);
        w.a->y = 300.0f;
        w.a->gravity = 0.35f;
        w.a->SetAction(id);
        bool left = false, cameRound = false, last = false;
        int rest = -1;
        for (int i = 0; i < 600 && rest < 0; ++i) {
            BexlaWorld::Step(*w.a);
            if (w.a->actionId != id) {
                if (BexlaWorld::Resting(w.a->actionId)) rest = i;
                continue;
            }
            last = last || w.a->sequenceIndex == 2;
            if (w.a->sequenceIndex != 0)
                left = true;
            else if (left)
                cameRound = true;
        }
        EXPECT_GE(rest, 0) << id << " still in " << w.a->actionId;
        EXPECT_TRUE(last) << id;
        EXPECT_FALSE(cameRound) << id;
    }
}

TEST(EarlierBexla, FacingLeftMirrorsFacingRight) {
    struct Tick {
        int16_t action;
        float x, y;  // x from the stage centre, mirrored for the left run
    };
    // One run from the centre, the opponent 260 ahead; the generator is
    // seeded alike for both runs.
    auto run = [](int16_t id, int8_t f, std::vector<Spawned>* objects) {
        BexlaWorld w(7);
        w.a->x = 640.0f;
        w.a->facing = f;
        w.b->x = 640.0f + 260.0f * f;
        w.b->facing = static_cast<int8_t>(-f);
        w.a->SetAction(id);
        std::vector<Tick> ticks;
        for (int i = 0; i < 120; ++i) {
            BexlaWorld::Step(*w.a);
            ticks.push_back({w.a->actionId, (w.a->x - 640.0f) * f, w.a->y});
        }
        *objects = w.objectsA->spawned;
        for (Spawned& s : *objects) s.x = (s.x - 640.0f) * f;
        return ticks;
    };
    for (int16_t id : dornatest::BexlaOwnActionIds()) {
        // These place her at fixed or random points of the stage.
        if (id == 720 || id == 797 || id == 798) continue;
        std::vector<Spawned> right, left;
        const std::vector<Tick> r = run(id, 1, &right);
        const std::vector<Tick> l = run(id, -1, &left);
        for (size_t i = 0; i < r.size(); ++i) {
            ASSERT_EQ(r[i].action, l[i].action) << "action " << id << " update " << i;
            ASSERT_FLOAT_EQ(r[i].x, l[i].x) << "action " << id << " update " << i;
            ASSERT_FLOAT_EQ(r[i].y, l[i].y) << "action " << id << " update " << i;
        }
        ASSERT_EQ(right.size(), left.size()) << "action " << id;
        for (size_t k = 0; k < right.size(); ++k) {
            EXPECT_EQ(right[k].id, left[k].id);
            EXPECT_FLOAT_EQ(right[k].x, left[k].x) << "action " << id << " object " << right[k].id;
            EXPECT_EQ(right[k].params, left[k].params) << "action " << id;
            // The centre's turret and orbs face right whatever her facing.
            const bool fixedFacing = id == 730 || id == 760;
            if (!fixedFacing) {
                EXPECT_EQ(right[k].facing, -left[k].facing) << "action " << id;
            }
        }
    }
}

// ---- Head of the update ----------------------------------------------------------

TEST(EarlierBexla, GuardFlashOnceAcrossGuardActionsAtItsHeight) {
    BexlaWorld w;
    w.a->SetAction(150);
    w.a->Update();
    w.a->SetAction(151);
    w.a->Update();
    ASSERT_EQ(w.objectsA->Count(998), 1);
    EXPECT_FLOAT_EQ(w.objectsA->spawned[0].x, 400.0f + 57.0f);
    EXPECT_FLOAT_EQ(w.objectsA->spawned[0].y, 94.0f);
    w.a->GuardObjectActive() = 0;  // the flash ended
    w.a->SetAction(154);
    w.a->Update();
    ASSERT_EQ(w.objectsA->Count(998), 2);
    EXPECT_FLOAT_EQ(w.objectsA->spawned[1].y, 60.0f);
}

TEST(EarlierBexla, HitWindowCountsOncePerActionAndFinishesWhenStanding) {
    BexlaWorld w;
    w.a->SetAction(619);
    w.a->hitWindowTimer = 900;
    w.a->SetAction(300);
    w.a->contactState = 1;
    w.a->Update();
    w.a->Update();
    EXPECT_EQ(w.a->hitWindowCount, 1);
    EXPECT_EQ(w.a->hitWindowTimer, 898);
    // A counted seventh contact waits for an action of 10 or less.
    w.a->hitWindowCount = 7;
    w.a->Update();
    EXPECT_NE(w.a->actionId, 669);
    w.a->SetAction(kActionStand);
    const int16_t timer = w.a->hitWindowTimer;
    w.a->Update();
    EXPECT_EQ(w.a->actionId, 669);
    EXPECT_EQ(w.a->hitWindowTimer, timer);  // not counted down on that update
}

TEST(EarlierBexla, HitWindowClosesWhenEitherFighterIsOut) {
    BexlaWorld w;
    w.a->hitWindowTimer = 500;
    w.b->health = 0;
    w.a->Update();
    EXPECT_EQ(w.a->hitWindowTimer, -1);
    w.a->contactState = 1;
    w.a->hitCounted = 0;
    w.a->Update();
    EXPECT_EQ(w.a->hitWindowCount, 0);
}

TEST(EarlierBexla, OpponentTimeStopHoldsTheActionUpdate) {
    BexlaWorld w;
    w.a->SetAction(kActionWalkForward);
    w.b->timeStop = 3;
    w.a->Update();
    EXPECT_EQ(w.a->actionTicks, 0);
    w.b->timeStop = 0;
    w.a->Update();
    EXPECT_EQ(w.a->actionTicks, 1);
}

// ---- Start values -------------------------------------------------------------------

TEST(EarlierBexla, StartValues) {
    struct Row {
        int16_t id;
        void (*before)(Bexla&);
        void (*check)(Bexla&);
    };
    const Row rows[] = {
        {70, [](Bexla& f) { f.knockBackX = 3.0f; },
         [](Bexla& f) {
             EXPECT_FLOAT_EQ(f.speedX, -3.0f);
             EXPECT_EQ(f.ActionCounter(), -1);
         }},
        {404,
         [](Bexla& f) {
             f.speedX = 10.0f;
             f.speedY = -5.0f;
             f.gravity = 0.6f;
         },
         [](Bexla& f) {
             EXPECT_FLOAT_EQ(f.speedX, 2.0f);
             EXPECT_FLOAT_EQ(f.speedY, -1.0f);
             EXPECT_EQ(f.gravity, 0.0f);
             EXPECT_EQ(f.hitCounted, 1);
             EXPECT_EQ(f.CancelReady(), 1);
         }},
        {416, [](Bexla& f) { f.speedX = 8.0f; }, [](Bexla& f) { EXPECT_FLOAT_EQ(f.speedX, 2.0f); }},
        {300,
         [](Bexla& f) {
             f.keepMomentum = 1;
             f.speedX = 12.0f;
         },
         [](Bexla& f) {
             EXPECT_FLOAT_EQ(f.speedX, 12.0f);  // a dash's speed is kept
             EXPECT_EQ(f.hitCounted, 0);
             EXPECT_EQ(f.remainingHits, 1);
         }},
        {303, nullptr, [](Bexla& f) { EXPECT_EQ(f.remainingHits, 6); }},
        {541, nullptr,
         [](Bexla& f) {
             EXPECT_EQ(f.remainingHits, 99);
             EXPECT_EQ(f.skillSlot, 2);
         }},
        {560, [](Bexla& f) { f.skillLevels[3] = 4; },
         [](Bexla& f) {
             EXPECT_EQ(f.meleeInvulnerable, 15);
             EXPECT_EQ(f.bulletInvulnerable, 15);
         }},
        {561, [](Bexla& f) { f.skillLevels[3] = 3; },
         [](Bexla& f) { EXPECT_EQ(f.meleeInvulnerable, 0); }},
        {619,
         [](Bexla& f) {
             f.hitWindowTimer = 5;
             f.hitWindowCount = 3;
         },
         [](Bexla& f) {
             EXPECT_EQ(f.hitWindowTimer, 0);
             EXPECT_EQ(f.hitWindowCount, 0);
             EXPECT_EQ(f.hitCounted, 0);
         }},
        {798, nullptr,
         [](Bexla& f) {
             EXPECT_FLOAT_EQ(f.speedX, 12.0f);
             EXPECT_FLOAT_EQ(f.gravity, 0.5f);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        BexlaWorld w;
        if (row.before) row.before(*w.a);
        w.a->SetAction(row.id);
        row.check(*w.a);
    }
}

TEST(EarlierBexla, SpellDeclarationStopsTimeAndUsesTheFrontCard) {
    BexlaWorld w;
    w.a->hand.push_back({209, 1, {}});
    w.a->RefreshHandCount();
    w.a->SetAction(609);
    EXPECT_EQ(w.a->timeStopRequest, 40);
    EXPECT_EQ(w.a->contactState, 1);
    EXPECT_TRUE(w.a->hand.empty());
    ASSERT_EQ(w.world.sounds.size(), 1u);
    EXPECT_EQ(w.world.sounds[0], 23u);
    ASSERT_EQ(w.world.CountEffect(115), 1);
    EXPECT_FLOAT_EQ(w.world.effects.back().x, 424.0f);
    EXPECT_FLOAT_EQ(w.world.effects.back().y, 144.0f);
}

// ---- Movement --------------------------------------------------------------------------

TEST(EarlierBexla, ForwardDashRunsWhileHeldAndJumpsOnUp) {
    struct Row {
        int32_t stickX, stickY;
        int16_t next;
        int ticksInRun;
    };
    const Row rows[] = {
        {1, 0, 204, 46},  // held forward: ends after 46 updates of the run
        {0, 0, 204, 6},   // released: after 6
        {1, -1, 212, 1},  // up and forward: the long dash jump
        {0, -1, 211, 1},  // up alone: the short one
        {-1, -1, 211, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.next);
        BexlaWorld w;
        w.a->SetAction(kActionDashForward);
        w.a->stickX = row.stickX;
        w.a->stickY = row.stickY;
        int inRun = 0;
        for (int i = 0; i < 200 && w.a->actionId == kActionDashForward; ++i) {
            BexlaWorld::Step(*w.a);
            if (w.a->actionId != kActionDashForward || w.a->sequenceIndex == 1) ++inRun;
        }
        EXPECT_EQ(w.a->actionId, row.next);
        EXPECT_EQ(inRun, row.ticksInRun);
    }
}

TEST(EarlierBexla, JumpsGainSpeedWhenSequenceOneBegins) {
    const struct {
        int16_t id;
        float vx;
    } rows[] = {{6, 0.0f}, {7, 4.0f}, {8, -4.0f}};
    for (const auto& row : rows) {
        BexlaWorld w;
        w.a->SetAction(row.id);
        w.a->speedX = 9.0f;  // cleared in sequence 0 without kept momentum
        for (int i = 0; i < dornatest::kBexlaFrames - 1; ++i) BexlaWorld::Step(*w.a);
        EXPECT_EQ(w.a->y, 0.0f);
        w.a->Update();
        EXPECT_EQ(w.a->sequenceIndex, 1);
        EXPECT_FLOAT_EQ(w.a->speedX, row.vx);
        EXPECT_FLOAT_EQ(w.a->speedY, 15.0f);
        EXPECT_FLOAT_EQ(w.a->gravity, 0.55f);
    }
}

TEST(EarlierBexla, WallImpactsBySpeed) {
    const struct {
        float vx;
        int16_t next;
    } rows[] = {{-30.0f, 76}, {-25.0f, 76}, {-20.0f, 78}, {-15.0f, 78}, {-14.0f, 74}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.vx);
        BexlaWorld w;
        w.a->x = 20.0f;  // at the left wall
        w.a->y = 100.0f;
        w.a->SetAction(74);
        w.a->speedX = row.vx;
        w.a->speedY = 5.0f;
        w.a->Update();
        EXPECT_EQ(w.a->actionId, row.next);
        if (row.next == 76) {
            EXPECT_EQ(w.a->hitStop, 5);
        }
    }
}

TEST(EarlierBexla, BounceKeepsAQuarterOfTheTruncatedLandingSpeed) {
    BexlaWorld w;
    w.a->SetAction(kActionWallBounce);
    w.a->speedX = 6.9f;
    w.a->speedY = -12.7f;
    w.a->Update();
    ASSERT_EQ(w.a->actionId, kActionFloorBounce);
    EXPECT_EQ(w.a->ActionCounter(), 600);
    EXPECT_EQ(w.a->ActionCounter2(), -1200);
    EXPECT_EQ(w.objectsA->Count(951), 1);
    EXPECT_EQ(w.a->downObjectActive, 1);
    for (int i = 0; i < dornatest::kBexlaFrames; ++i) w.a->Update();
    ASSERT_EQ(w.a->sequenceIndex, 1);
    EXPECT_FLOAT_EQ(w.a->speedX, 1.5f);
    EXPECT_FLOAT_EQ(w.a->speedY, 3.0f);
    EXPECT_EQ(w.objectsA->Count(951), 1);  // one knock-down object at a time
}

TEST(EarlierBexla, TumbleRisingLosesTwiceTheGravity) {
    BexlaWorld w;
    w.a->y = 100.0f;
    w.a->knockBackY = 10.0f;
    w.a->SetAction(kActionAirTumble);
    w.a->Update();
    EXPECT_FLOAT_EQ(w.a->speedY, 9.0f);
    w.a->speedY = -1.0f;
    w.a->Update();
    EXPECT_FLOAT_EQ(w.a->speedY, -1.5f);
}

TEST(EarlierBexla, FlightLastsWhileDIsHeldAndTheGaugeLasts) {
    const struct {
        int32_t d;
        int32_t weather;
        int16_t flown;
    } rows[] = {
        {0, 16, 11},   // released: 11 flown updates
        {1, 16, 100},  // held: until the gauge is empty, 10 a update
        {1, 0, 200},   // weather 0 halves the cost
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.flown);
        BexlaWorld w;
        w.a->y = 300.0f;
        w.a->SetAction(214);
        w.a->buttons[kD] = row.d;
        w.a->weather = row.weather;
        for (int i = 0; i < 1000 && (w.a->sequenceIndex < 5 || w.a->actionTicks == 0); ++i)
            w.a->Update();
        EXPECT_EQ(w.a->ActionCounter4(), row.flown);
        EXPECT_EQ(w.a->spirit, row.d ? 0 : kFullSpirit - 10 * row.flown);
        EXPECT_TRUE(w.a->sequenceIndex == 5 || w.a->sequenceIndex == 6);
    }
}

// ---- Normals ----------------------------------------------------------------------------

TEST(EarlierBexla, StandingBVolleyTapFansFiveShotsHeldFiresTenFromSequenceSix) {
    for (bool held : {false, true}) {
        SCOPED_TRACE(held);
        BexlaWorld w;
        w.b->x = 700.0f;  // level: aim 0
        w.a->SetAction(400);
        w.a->buttons[kB] = held ? 1 : 0;
        const int16_t spirit = w.a->spirit;
        int16_t firstShotSequence = -1;
        for (int i = 0; i < 300 && w.a->actionId == 400; ++i) {
            w.a->Update();
            if (firstShotSequence < 0 && w.objectsA->Count(800) > 0)
                firstShotSequence = w.a->sequenceIndex;
        }
        EXPECT_EQ(w.a->spirit, spirit - kOrbSpirit);  // paid on the first volley only
        if (!held) {
            EXPECT_EQ(Params(w.objectsA->spawned, 800, 0),
                      (std::vector<float>{-10.0f, -5.0f, 0.0f, 5.0f, 10.0f}));
            EXPECT_EQ(firstShotSequence, 2);
        } else {
            const std::vector<float> angles = Params(w.objectsA->spawned, 800, 0);
            EXPECT_EQ(angles.size(), 10u);
            for (float a : angles) EXPECT_TRUE(a >= -15.0f && a < 15.0f) << a;
            EXPECT_EQ(firstShotSequence, 6);
        }
    }
}

TEST(EarlierBexla, VolleyAimsStayInTheirRanges) {
    const struct {
        int16_t id;
        float oy;
        float expected;
    } rows[] = {{401, 0.0f, -40.0f}, {401, 900.0f, -60.0f}, {400, 400.0f, -30.0f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        BexlaWorld w;
        w.b->y = row.oy;
        w.a->SetAction(row.id);
        for (int i = 0; i < 200 && w.objectsA->Count(800) < 3; ++i) w.a->Update();
        const std::vector<float> angles = Params(w.objectsA->spawned, 800, 0);
        ASSERT_GE(angles.size(), 3u);
        EXPECT_FLOAT_EQ(angles[2], row.expected);  // the middle shot of the fan
    }
}

TEST(EarlierBexla, AirVolleyLandingBeforeItsFirstShotFiresNothing) {
    BexlaWorld w;
    w.a->y = 3.0f;
    w.a->speedY = -10.0f;  // a fifth of it is kept
    w.a->SetAction(404);
    for (int i = 0; i < 300 && w.a->actionId == 404; ++i) BexlaWorld::Step(*w.a);
    EXPECT_EQ(w.objectsA->Count(800), 0);
    EXPECT_EQ(w.a->spirit, kFullSpirit);
}

TEST(EarlierBexla, DownARearmsAtEveryFrameBelowTwelve) {
    BexlaWorld w;
    w.a->SetAction(303);
    int rearms = 0;
    for (int i = 0; i < dornatest::kBexlaFrames - 1; ++i) {
        w.a->contactState = 1;
        w.a->Update();
        rearms += w.a->contactState == 0;
    }
    EXPECT_EQ(rearms, 11);  // frames 1 to 11 begin within the first sequence
}

TEST(EarlierBexla, CShotTapAndHeld) {
    for (bool held : {false, true}) {
        BexlaWorld w;
        w.a->SetAction(410);
        w.a->buttons[kC] = held ? 1 : 0;
        for (int i = 0; i < 200 && w.a->actionId == 410; ++i) w.a->Update();
        ASSERT_EQ(w.objectsA->Count(801), 1);
        EXPECT_EQ(w.objectsA->spawned[0].params[3], held ? 1.0f : 0.0f);
        EXPECT_EQ(w.a->spirit, kFullSpirit - kOrbSpirit);
    }
}

// ---- Specials -----------------------------------------------------------------------------

TEST(EarlierBexla, ChargedShotLevelByHold) {
    for (bool held : {false, true}) {
        BexlaWorld w;
        w.a->SetAction(500);
        w.a->buttons[kB] = held ? 1 : 0;
        for (int i = 0; i < 400 && w.a->actionId == 500; ++i) w.a->Update();
        EXPECT_EQ(w.objectsA->Count(810), held ? 6 : 2);
        EXPECT_EQ(w.world.CountEffect(62), held ? 1 : 0);
        EXPECT_EQ(w.a->contactState, 1);
    }
}

TEST(EarlierBexla, TrapsAroundTheOpponentBySkillLevel) {
    const struct {
        int16_t id;
        uint8_t level;
        std::vector<float> firstAngles;
    } rows[] = {
        {525, 0, {0.0f, 0.0f}},
        {526, 0, {90.0f, -90.0f}},
        {525, 4, {0.0f, 0.0f, 90.0f, -90.0f}},
        {526, 4, {90.0f, -90.0f, 0.0f, 0.0f}},
    };
    for (const auto& row : rows) {
        BexlaWorld w;
        w.a->skillLevels[5] = row.level;
        w.a->SetAction(row.id);
        for (int i = 0; i < 10; ++i) w.a->Update();
        EXPECT_EQ(Params(w.objectsA->spawned, 816, 0), row.firstAngles);
        if (row.id == 525) {
            EXPECT_FLOAT_EQ(w.objectsA->spawned[0].x, 750.0f);
            EXPECT_FLOAT_EQ(w.objectsA->spawned[0].y, 125.0f);
            EXPECT_EQ(w.objectsA->spawned[1].facing, -1);
        }
    }
}

TEST(EarlierBexla, CounterStanceStruckFiresItsFigure) {
    BexlaWorld w;
    w.a->SetAction(550);
    w.a->Update();
    w.a->contactState = 3;
    w.a->Update();
    EXPECT_EQ(w.a->sequenceIndex, 1);
    EXPECT_EQ(w.a->contactState, 0);
    w.a->Update();  // frame time 0: eight objects and the figure's 25
    EXPECT_EQ(w.objectsA->Count(822), 33);
}

TEST(EarlierBexla, CounterStanceUnstruckEndsStanding) {
    BexlaWorld w;
    w.a->SetAction(551);
    for (int i = 0; i < dornatest::kBexlaFrames; ++i) w.a->Update();
    EXPECT_EQ(w.a->actionId, kActionStand);
    EXPECT_EQ(w.objectsA->Count(822), 0);
}

TEST(EarlierBexla, VanishDiveAppearsBehindTheOpponentAtHeight200) {
    BexlaWorld w;
    w.b->y = 300.0f;
    w.a->SetAction(540);
    for (int i = 0; i < 2 * dornatest::kBexlaFrames; ++i) w.a->Update();
    EXPECT_EQ(w.a->sequenceIndex, 2);
    EXPECT_FLOAT_EQ(w.a->x, 620.0f);
    EXPECT_FLOAT_EQ(w.a->y, 200.0f);
    EXPECT_EQ(w.a->spirit, kFullSpirit - kOrbSpirit);
}

// ---- Card-driven control and script commands -------------------------------------------------

TEST(EarlierBexla, CardScriptOpensAndLeapsWithTheDrawsInOrder) {
    BexlaWorld w;
    w.a->controlMode = kControlStoryCards;
    w.a->hand.push_back({2, 1, {}});
    w.a->RefreshHandCount();
    w.a->SetAction(kActionStoryStand);
    w.a->UpdateCardDrivenControl();
    EXPECT_EQ(w.a->actionId, 770);
    EXPECT_EQ(w.a->CardScriptStep(), 1);
    w.a->SetAction(kActionStoryStand);
    SeedRandom(5);
    const float vx = static_cast<float>(3 + RandomInt(6));
    const float vy = static_cast<float>(10 + RandomInt(3));
    SeedRandom(5);
    w.a->UpdateCardDrivenControl();
    EXPECT_EQ(w.a->actionId, kActionStoryJump);
    EXPECT_EQ(w.a->CardScriptStep(), 2);
    EXPECT_FLOAT_EQ(w.a->scriptedJumpSpeedX, vx);
    EXPECT_FLOAT_EQ(w.a->scriptedJumpSpeedY, vy);
    // A knocked-out opponent sends the script back to step 1 without a leap.
    w.b->health = 0;
    w.a->SetAction(kActionStoryStand);
    w.a->UpdateCardDrivenControl();
    EXPECT_EQ(w.a->CardScriptStep(), 1);
    EXPECT_EQ(w.a->actionId, kActionStoryStand);
}

TEST(EarlierBexla, CardScriptEightKeepsFacingLeftWhileBusy) {
    BexlaWorld w;
    w.a->hand.push_back({9, 1, {}});
    w.a->RefreshHandCount();
    w.a->CardScriptStep() = 1;
    w.a->SetAction(300);
    w.a->UpdateCardDrivenControl();
    EXPECT_EQ(w.a->facing, -1);
    EXPECT_EQ(w.a->actionId, 300);
    w.a->SetAction(kActionStand);
    w.a->UpdateCardDrivenControl();
    EXPECT_EQ(w.a->actionId, 730);
}

TEST(EarlierBexla, CardScriptClearsInputAndStopsOnEmptyHand) {
    BexlaWorld w;
    w.a->stickX = 5;
    w.a->buttons[kA] = 3;
    w.a->commandBits = 1;
    w.a->AiTimer() = 4;
    w.a->UpdateCardDrivenControl();
    EXPECT_EQ(w.a->stickX, 0);
    EXPECT_EQ(w.a->buttons[kA], 0);
    EXPECT_EQ(w.a->commandBits, 0u);
    EXPECT_EQ(w.a->AiTimer(), 3);
    EXPECT_EQ(w.a->actionId, kActionStand);
}

TEST(EarlierBexla, CameraSinkCommandTakes188Calls) {
    BexlaWorld w;
    // A match start's camera (a default-made one holds no values).
    g_battleCamera.Reset(&w.a->x, &w.a->y, &w.b->x, &w.b->y);
    EXPECT_EQ(w.a->RunCharacterScriptCommand(1), 0);
    EXPECT_EQ(g_battleCamera.pinnedHeight, 640.0f);
    int calls = 1;
    while (w.a->RunCharacterScriptCommand(2) != 0 && calls < 1000) ++calls;
    EXPECT_EQ(calls, 188);
    EXPECT_EQ(g_battleCamera.pinnedHeight, 0.0f);
    EXPECT_EQ(w.a->RunCharacterScriptCommand(3), 0);
    EXPECT_EQ(g_battleCamera.heightPinned, 0);
    g_battleCamera.BindTargets(nullptr, nullptr, nullptr, nullptr);  // the fighters go
}

TEST(EarlierBexla, ScriptCommands) {
    BexlaWorld w;
    w.b->x = 500.0f;
    w.b->facing = 1;
    EXPECT_EQ(w.a->RunCharacterScriptCommand(105), 0);
    EXPECT_FLOAT_EQ(w.a->x, 750.0f);
    EXPECT_FLOAT_EQ(w.a->y, 960.0f);
    EXPECT_EQ(w.a->facing, -1);
    EXPECT_EQ(w.a->RunCharacterScriptCommand(8), 0);
    ASSERT_EQ(w.objectsA->Count(999), 1);
    EXPECT_EQ(w.objectsA->spawned[0].facing, 1);
    EXPECT_EQ(w.a->actionId, 139);
    EXPECT_EQ(w.a->RunCharacterScriptCommand(7), 1);
    EXPECT_EQ(w.a->RunCharacterScriptCommand(102), 1);
    EXPECT_EQ(w.a->RunCharacterScriptCommand(555), 1);  // unknown: the script waits
    EXPECT_EQ(w.a->RunCharacterScriptCommand(103), 0);
    EXPECT_EQ(w.a->periodicDuration, 180);
}

}  // namespace dorna
