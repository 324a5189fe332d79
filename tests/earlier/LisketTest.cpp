// The earlier game's Lisket on a synthetic pattern: invariants over every
// action and object she handles, and the rules of her fade and translucency,
// power level, decoys, power-up, barrage drain, card-driven control and
// script commands.
#include <gtest/gtest.h>

#include <cmath>

#include "earlier/battle/Seams.h"
#include "tests/earlier/LisketWorld.h"

namespace dorna {

using dornatest::LisketWorld;

namespace {

int CountLisketLive(Lisket& f, int16_t id, int seq = -1) {
    int n = 0;
    for (CharacterObject* o : f.objectManager->GetObjectList())
        n += o->actionId == id && o->alive > 0 && (seq < 0 || o->sequenceIndex == seq);
    return n;
}

// Puts her in the air where her action starts there.
void LisketAirborne(Lisket& f, int16_t id) {
    const bool air = (id >= 6 && id <= 9) || id == 11 || id == 202 || id == 203 || id == 225 ||
                     id == 226 || id == 214 || (id >= 306 && id <= 309) || id == 404 || id == 406 ||
                     (id >= 414 && id <= 416) || id == 527 || id == 528 || id == 567 || id == 568 ||
                     id == 650 || id == 652 || id == 655 || id == 795;
    if (air) f.y = 150.0f;
}

}  // namespace

// ---- Invariants ------------------------------------------------------------

TEST(EarlierLisket, EveryOwnActionReachesRestWithoutNaN) {
    for (int16_t id : dornatest::LisketOwnActionIds()) {
        LisketWorld w(true);
        LisketAirborne(*w.a, id);
        w.a->spirit = 1000;
        w.a->SetAction(id);
        bool finite = true;
        int taken = -1;
        for (int i = 0; i < 3000 && taken < 0; ++i) {
            if (i > 0 && LisketWorld::Resting(w.a->actionId)) taken = i;
            LisketWorld::Step(*w.a);
            finite = finite && std::isfinite(w.a->x) && std::isfinite(w.a->y) &&
                     std::isfinite(w.a->speedX) && std::isfinite(w.a->speedY);
        }
        EXPECT_GE(taken, 0) << "action " << id << " still in " << w.a->actionId;
        EXPECT_TRUE(finite) << "action " << id;
    }
}

TEST(EarlierLisket, EveryObjectEndsAndStaysFinite) {
    for (const auto& [id, first, last] : dornatest::LisketObjectIds()) {
        LisketWorld w(true);
        for (int sequence = first; sequence <= last; ++sequence) {
            const float p[3] = {30.0f, 8.0f, static_cast<float>(sequence)};
            w.a->SpawnObject(id, 500.0f, 100.0f, 1, 1, p, 3);
        }
        bool finite = true;
        for (int i = 0; i < 2000; ++i) {
            LisketWorld::Step(*w.a);
            for (CharacterObject* o : w.a->objectManager->GetObjectList())
                finite = finite && std::isfinite(o->x) && std::isfinite(o->y) &&
                         std::isfinite(o->scaleX);
        }
        EXPECT_TRUE(finite) << id;
        EXPECT_EQ(w.a->objectManager->GetObjectList().size(), 0u) << id;
    }
}

// ---- Class upkeep -------------------------------------------------------------

TEST(EarlierLisket, FadeClimbsByTwentyAndTruncates) {
    // The 0.5 row is translucent: its factor stays at the floor.
    const struct {
        int16_t fade;
        float factor;
        int alpha, next;
    } rows[] = {{236, 1.0f, 236, 255},
                {235, 1.0f, 235, 255},
                {215, 1.0f, 215, 235},
                {255, 0.5f, 127, 255},
                {0, 1.0f, 0, 20}};
    for (const auto& row : rows) {
        LisketWorld w;
        w.a->fadeAlpha = row.fade;
        w.a->fadeFactor = row.factor;
        w.a->translucentTimer = row.factor < 1.0f ? 5 : 0;
        w.a->Update();
        EXPECT_EQ(w.a->Alpha(), row.alpha) << row.fade;
        EXPECT_EQ(w.a->fadeAlpha, row.next) << row.fade;
    }
}

// Translucent: half strength within ten updates, shots pass through while
// it lasts (her own time stop holds its count, not the immunity).
TEST(EarlierLisket, TranslucentStateHalvesAndHoldsBulletImmunity) {
    LisketWorld w;
    w.a->translucentTimer = 12;
    for (int i = 0; i < 9; ++i) LisketWorld::Step(*w.a);
    // Raised in the update, so the hit check of that update sees it.
    w.a->UpdateStatus();
    w.a->Update();
    EXPECT_GT(w.a->bulletInvulnerable, 0);
    w.a->CountDownTimers();
    EXPECT_FLOAT_EQ(w.a->fadeFactor, 0.5f);
    EXPECT_EQ(w.a->translucentTimer, 2);
    w.a->timeStop = 5;
    w.a->Update();
    EXPECT_EQ(w.a->translucentTimer, 2);
    w.a->timeStop = 0;
    for (int i = 0; i < 3; ++i) LisketWorld::Step(*w.a);
    EXPECT_EQ(w.a->translucentTimer, 0);
    EXPECT_EQ(w.a->bulletInvulnerable, 0);
    for (int i = 0; i < 10; ++i) LisketWorld::Step(*w.a);
    EXPECT_FLOAT_EQ(w.a->fadeFactor, 1.0f);
}

TEST(EarlierLisket, PowerLevelScalesDamageAndShowsItsAura) {
    const struct {
        float level;
        float dealt, taken;
        int auras;
    } rows[] = {{1.0f, 1.1f, 0.95f, 1}, {3.0f, 1.2f, 0.9f, 3}, {7.0f, 1.25f, 0.875f, 3}};
    for (const auto& row : rows) {
        LisketWorld w;
        w.a->powerLevel = row.level;
        w.a->UpdateStatus();
        w.a->Update();
        EXPECT_FLOAT_EQ(w.a->attackFactor, row.dealt) << row.level;
        EXPECT_FLOAT_EQ(w.a->defenceFactor, row.taken) << row.level;
        EXPECT_LE(w.a->powerLevel, 4.0f);
        EXPECT_EQ(w.objectsA->Count(859), row.auras) << row.level;
        EXPECT_EQ(w.a->powerTicks, 1);
    }
    LisketWorld w;
    w.a->powerTicks = 50;
    w.a->Update();
    EXPECT_EQ(w.a->powerTicks, 0);
}

// ---- Spell card 209 -------------------------------------------------------------

TEST(EarlierLisket, PowerUpRaisesThenDischarges) {
    LisketWorld w;
    w.a->powerLevel = 2.0f;
    w.a->SetAction(609);
    for (int i = 0; i < 40 && w.a->sequenceIndex < 1; ++i) LisketWorld::Step(*w.a);
    EXPECT_FLOAT_EQ(w.a->powerLevel, 3.0f);

    LisketWorld d;
    d.a->powerLevel = 3.0f;
    d.a->SetAction(609);
    bool thrown = false;
    for (int i = 0; i < 400 && d.a->actionId == 609; ++i) {
        LisketWorld::Step(*d.a);
        thrown = thrown || d.a->speedX == -30.0f;
    }
    EXPECT_TRUE(thrown);
    EXPECT_FLOAT_EQ(d.a->powerLevel, 0.0f);
    EXPECT_EQ(d.a->actionId, kActionHardLanding);
    EXPECT_EQ(d.a->y, 0.0f);
}

// ---- Card-driven actions -----------------------------------------------------

// 730 draws the real decoy from its shot count: one shot carries 1.0 and the
// odd ones face away. A level outside 0..3 plays as the nearest level, so
// the count is never 0 when it is drawn from.
TEST(EarlierLisket, DecoysCarryOneRealAndNeverDrawFromZero) {
    const int32_t saved = g_difficulty;
    const struct {
        int32_t level;
        size_t shots;
    } rows[] = {{0, 2}, {3, 6}, {9, 6}, {-4, 2}};
    for (const auto& row : rows) {
        g_difficulty = row.level;
        LisketWorld w;
        w.a->SetAction(730);
        w.Run(200);
        std::vector<dornatest::Spawned> decoys;
        for (const auto& s : w.objectsA->spawned)
            if (s.id == 920) decoys.push_back(s);
        ASSERT_EQ(decoys.size(), row.shots) << row.level;
        int real = 0;
        for (size_t i = 0; i < decoys.size(); ++i) {
            real += decoys[i].params[3] == 1.0f;
            EXPECT_EQ(decoys[i].facing, i % 2 == 0 ? 1 : -1) << i;
        }
        EXPECT_EQ(real, 1) << row.level;
    }
    g_difficulty = saved;
}

// The real decoy, landing (entering its sequence 11), calls Lisket back to
// where it stands in her story idle; a knocked-out Lisket stays in her
// knock-down, whether her health is still gone or her next phase has given
// it back: called back she would never get up, and her round end would wait
// for good.
TEST(EarlierLisket, TheRealDecoyCallsBackOnlyAStandingLisket) {
    const struct {
        int16_t health;
        uint8_t down;
        int16_t action;
        bool calledBack;
    } rows[] = {{300, 0, kActionStand, true},
                {0, 2, kActionHardLanding, false},
                {300, 2, kActionHardLanding, false},
                {0, 1, kActionLying, false}};
    for (const auto& row : rows) {
        LisketWorld w(true);
        w.a->SetAction(row.action);
        w.a->health = row.health;
        w.a->down = row.down;
        const float p[4] = {0.0f, 0.0f, 10.0f, 1.0f};
        w.a->SpawnObject(920, 640.0f, 0.0f, 1, 1, p, 4);
        for (int i = 0; i < 200 && CountLisketLive(*w.a, 920) > 0; ++i)
            w.a->objectManager->Update();
        EXPECT_EQ(CountLisketLive(*w.a, 920), 0) << row.health << " " << int(row.down);
        EXPECT_EQ(w.a->actionId, row.calledBack ? int16_t{kActionStoryStand} : row.action)
            << row.health << " " << int(row.down);
        EXPECT_FLOAT_EQ(w.a->x, row.calledBack ? 640.0f : 400.0f)
            << row.health << " " << int(row.down);
    }
}

TEST(EarlierLisket, TwinFansOpenByTheLevel) {
    const int32_t saved = g_difficulty;
    g_difficulty = 3;
    LisketWorld w;
    w.a->SetAction(710);
    w.Run(150);
    std::vector<float> angles;
    for (const auto& s : w.objectsA->spawned)
        if (s.id == 900) angles.push_back(s.params[0]);
    ASSERT_EQ(angles.size(), 16u);
    EXPECT_FLOAT_EQ(angles[0], 90.0f);
    EXPECT_FLOAT_EQ(angles[1], -90.0f);
    EXPECT_FLOAT_EQ(angles[14], 160.0f);
    g_difficulty = saved;
}

// ---- Objects -------------------------------------------------------------------

// A barrage core that struck takes 500 card points (1000 for 857), never
// from an opponent under the card-driven control.
TEST(EarlierLisket, BarrageCoreDrainsTheCardGaugeWhenItStruck) {
    const struct {
        int16_t id;
        int contact;
        uint8_t mode;
        int16_t left;
    } rows[] = {{856, 1, kControlInput, 500},
                {857, 7, kControlInput, 0},
                {856, 0, kControlInput, 1000},
                {856, 1, kControlStoryCards, 1000}};
    for (const auto& row : rows) {
        LisketWorld w(true);
        w.b->cardGauge = 1000;
        w.b->controlMode = row.mode;
        const float p[3] = {0.0f, 0.0f, 0.0f};
        w.a->SpawnObject(row.id, 500.0f, 100.0f, 1, 1, p, 3);
        for (CharacterObject* o : w.a->objectManager->GetObjectList())
            if (o->actionId == row.id && o->sequenceIndex == 0) o->contactState = row.contact;
        for (int i = 0; i < 200 && CountLisketLive(*w.a, row.id, 1) == 0; ++i)
            LisketWorld::Step(*w.a);
        EXPECT_EQ(w.b->cardGauge, row.left) << row.id << " " << row.contact;
    }
}

TEST(EarlierLisket, SweepSectorEdgeCountsAsOutside) {
    LisketWorld w;
    w.a->y = 0.0f;
    w.a->sweepAngle = 45.0f;
    w.b->y = 399.0f;  // 400 ahead: the edge at 400
    EXPECT_TRUE(w.a->OpponentInSector());
    w.b->y = 400.0f;
    EXPECT_FALSE(w.a->OpponentInSector());
    w.b->x = 300.0f;  // behind her
    w.b->y = 0.0f;
    EXPECT_FALSE(w.a->OpponentInSector());
}

// ---- Card-driven control and script commands ----------------------------------

TEST(EarlierLisket, CardDrivenControlStartsFromTheFrontCard) {
    const struct {
        uint16_t card;
        int16_t second;
    } rows[] = {{0, 710}, {9, 730}};
    for (const auto& row : rows) {
        LisketWorld w;
        w.a->controlMode = kControlStoryCards;
        w.a->hand.push_back({row.card, 1, {}});
        w.a->RefreshHandCount();
        w.a->SetAction(kActionStoryStand);
        w.a->UpdateCardDrivenControl();
        EXPECT_EQ(w.a->actionId, 770) << row.card;
        w.a->SetAction(kActionStoryStand);
        w.a->UpdateCardDrivenControl();
        EXPECT_EQ(w.a->actionId, row.second) << row.card;
    }
}

TEST(EarlierLisket, ScriptCommandsPlaceAndWait) {
    LisketWorld w;
    EXPECT_EQ(w.a->RunCharacterScriptCommand(50), 0);
    EXPECT_EQ(w.a->actionId, 797);
    EXPECT_FLOAT_EQ(w.a->x, 280.0f);
    EXPECT_EQ(w.a->fadeAlpha, 0);
    EXPECT_EQ(w.a->RunCharacterScriptCommand(7), 1);  // not standing yet
    w.a->facing = -1;
    EXPECT_EQ(w.a->RunCharacterScriptCommand(101), 0);
    EXPECT_FLOAT_EQ(w.a->x, 1000.0f);
    EXPECT_EQ(w.a->actionId, 798);
    w.Run(200);
    EXPECT_FLOAT_EQ(w.a->x, 800.0f);
    EXPECT_EQ(w.a->actionId, kActionStoryStand);
    EXPECT_EQ(w.a->RunCharacterScriptCommand(102), 0);
    EXPECT_EQ(w.a->RunCharacterScriptCommand(4242), 1);
}

}  // namespace dorna
