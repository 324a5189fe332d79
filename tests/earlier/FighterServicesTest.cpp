// The fighter and object services the earlier game's fighters call beyond
// what its first fighter needed: own hit rectangles, direct damage, the
// camera fixes, the translucent state, the stage and weather calls and the
// story's periodic effect.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "common/battle/BattleCamera.h"
#include "earlier/battle/BattleManager.h"
#include "earlier/battle/CharacterObject.h"
#include "tests/earlier/ObjectWorld.h"
#include "tests/fixtures/ScopedSeam.h"

namespace dorna {
namespace {

using dornatest::WorldFighter;
using dornatest::WorldObject;

class FighterServicesTest : public ::testing::Test {
protected:
    FighterServicesTest() {
        a.SetOpponent(&b);
        b.SetOpponent(&a);
        a.x = 400.0f;
        b.x = 700.0f;
    }

    WorldFighter a{0};
    WorldFighter b{1};
};

TEST_F(FighterServicesTest, HitRectIsPutInOrderAndJoinsTheAttackBoxes) {
    struct Case {
        int32_t left, top, right, bottom;
        int16_t angle;
        ExtraAttackBox stored;
    };
    const Case cases[] = {
        {30, 10, -30, -10, 0, {-30, -10, 30, 10, 0, 0, 0}},
        {-30, -10, 30, 10, 0, {-30, -10, 30, 10, 0, 0, 0}},
        {0, 35, 256, -35, 45, {0, -35, 256, 35, 45, 0, 0}},
        {5, 5, 5, 5, 0, {5, 5, 5, 5, 0, 0, 0}},
    };
    WorldObject* o = a.Spawn(800);
    ASSERT_NE(nullptr, o);
    ASSERT_EQ(nullptr, o->extraAttackBox);
    o->SetHitRect(1, 2, 3, 4, 0, 0, 0);
    const ExtraAttackBox* record = o->extraAttackBox.get();
    for (const Case& c : cases) {
        o->SetHitRect(c.left, c.top, c.right, c.bottom, c.angle, 7, -8);
        ASSERT_EQ(record, o->extraAttackBox.get()) << "the first call's record is reused";
        const ExtraAttackBox& e = *o->extraAttackBox;
        EXPECT_EQ(c.stored.left, e.left);
        EXPECT_EQ(c.stored.top, e.top);
        EXPECT_EQ(c.stored.right, e.right);
        EXPECT_EQ(c.stored.bottom, e.bottom);
        EXPECT_EQ(c.angle, e.angle);
        EXPECT_EQ(7, e.centreX);
        EXPECT_EQ(-8, e.centreY);
    }

    // Upright, it is placed like a frame's box (y down, mirrored facing left);
    // turned, it becomes an oriented box.
    o->x = 100.0f;
    o->y = 50.0f;
    o->SetHitRect(30, 10, -20, -10, 0, 0, 0);
    o->BuildWorldHitBoxes();
    ASSERT_EQ(1, o->attackBoxCount);
    EXPECT_EQ((FrameBox{80, -60, 130, -40}), o->worldAttackBoxes[0]);
    EXPECT_EQ(nullptr, o->attackBoxRotation[0]);
    o->facing = -1;
    o->BuildWorldHitBoxes();
    EXPECT_EQ((FrameBox{70, -60, 120, -40}), o->worldAttackBoxes[0]);
    o->SetHitRect(30, 10, -20, -10, 90, 0, 0);
    o->BuildWorldHitBoxes();
    ASSERT_EQ(1, o->attackBoxCount);
    EXPECT_NE(nullptr, o->attackBoxRotation[0]);
}

TEST_F(FighterServicesTest, DirectDamageGoesThroughTheBattleManagerWithTheCallerAsAttacker) {
    struct Case {
        const char* what;
        bool byObject;
        int32_t damage, rate, hits, scaled;
        int16_t healthLeft;
        int32_t dealt;  // counted as taken and as combo damage
        int16_t comboHits;
        float comboRate;
    };
    // The object's skill slot 0 at level 2 scales its hits by 1.2; the
    // fighter's own slot is none.
    const Case cases[] = {
        {"a grab's blow", false, 1000, 850, 1, 0, 9000, 1000, 1, 0.85f},
        {"scaled, at full health and no skill", false, 500, 980, 1, 1, 9500, 500, 1, 0.98f},
        {"no combo hit", false, 10, 1000, 0, 1, 9990, 10, 0, 1.0f},
        {"an object scaled by its skill", true, 5000, 700, 1, 1, 4000, 6000, 1, 0.7f},
        {"an object unscaled", true, 5000, 700, 1, 0, 5000, 5000, 1, 0.7f},
        {"past 16 bits it knocks out, never heals", false, 40000, 1000, 0, 0, 0, 32767, 0, 1.0f},
    };
    CBattleManager manager;
    g_battleManager = &manager;
    a.effectiveSkillLevels[0] = 2;
    WorldObject* o = a.Spawn(800);
    ASSERT_NE(nullptr, o);
    o->skillSlot = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        b.health = b.maxHealth = 10000;
        b.damageTaken = 0;
        b.cardGauge = 0;
        AttackObject& attacker = c.byObject ? static_cast<AttackObject&>(*o) : a;
        attacker.DamageOpponent(c.damage, c.rate, c.hits, c.scaled);
        EXPECT_EQ(c.healthLeft, b.health);
        EXPECT_EQ(c.dealt, b.damageTaken);
        // The defender's card gauge gains a twentieth, up to a full gauge.
        EXPECT_EQ(std::min(c.dealt / 20, int32_t{kFullCardGauge}), b.cardGauge);
        EXPECT_EQ(c.comboHits, a.comboHits);
        EXPECT_FLOAT_EQ(c.comboRate, a.comboDamageRate);
        EXPECT_EQ(c.dealt, a.comboDamage);
    }
    g_battleManager = nullptr;
    // Without a battle there is nobody to hurt.
    b.health = 10000;
    a.DamageOpponent(1000, 1000, 1, 0);
    EXPECT_EQ(10000, b.health);
}

TEST_F(FighterServicesTest, CameraFixesPinAndFreeEachAxis) {
    const BattleCamera saved = g_battleCamera;
    a.FixCameraCentreX(1, 640.0f);
    a.FixCameraHeight(1, 480.0f);
    a.FixCameraScale(1, 1.0f);
    EXPECT_EQ(1, g_battleCamera.centrePinned);
    EXPECT_EQ(640.0f, g_battleCamera.pinnedCentreX);
    EXPECT_EQ(1, g_battleCamera.heightPinned);
    EXPECT_EQ(480.0f, g_battleCamera.pinnedHeight);
    EXPECT_EQ(1, g_battleCamera.scalePinned);
    EXPECT_EQ(1.0f, g_battleCamera.pinnedScale);
    // The story's release: each axis freed on its own, with the values given.
    a.FixCameraHeight(0, 0.0f);
    EXPECT_EQ(1, g_battleCamera.centrePinned);
    EXPECT_EQ(0, g_battleCamera.heightPinned);
    EXPECT_EQ(0.0f, g_battleCamera.pinnedHeight);
    EXPECT_EQ(1, g_battleCamera.scalePinned);
    // Objects reach the same camera.
    WorldObject* o = a.Spawn(800);
    ASSERT_NE(nullptr, o);
    o->FixCameraCentreX(0, 640.0f);
    o->FixCameraScale(0, 1.0f);
    EXPECT_EQ(0, g_battleCamera.centrePinned);
    EXPECT_EQ(0, g_battleCamera.scalePinned);
    g_battleCamera = saved;
}

// The still camera's commands: each pins or frees all three axes; 1 also
// moves the fighter to 100 and sets its work values; others are not its.
TEST_F(FighterServicesTest, StillCameraCommandsPinOrFreeTheCamera) {
    const BattleCamera saved = g_battleCamera;
    const struct {
        int32_t command;
        bool handled;
        uint8_t pinned;
    } rows[] = {{1, true, 1}, {3, true, 0},  {2, true, 1}, {3, true, 0},
                {4, true, 1}, {11, true, 1}, {5, false, 1}};
    for (const auto& row : rows) {
        EXPECT_EQ(row.handled, a.RunStillCameraCommand(row.command)) << row.command;
        EXPECT_EQ(row.pinned, g_battleCamera.centrePinned) << row.command;
        EXPECT_EQ(row.pinned, g_battleCamera.heightPinned) << row.command;
        EXPECT_EQ(row.pinned, g_battleCamera.scalePinned) << row.command;
    }
    a.x = 500.0f;
    a.RunStillCameraCommand(1);
    EXPECT_EQ(100.0f, a.x);
    EXPECT_EQ(640, a.ActionVar0());
    EXPECT_EQ(0, a.ActionVar1());
    g_battleCamera = saved;
}

// The card-driven control's front card: none without a hand; 248..255 hand
// the fighter to the computer (up from the story stand) and answer -1.
TEST_F(FighterServicesTest, CardDrivenFrontCardHandsHighCardsToTheComputer) {
    EXPECT_EQ(-1, a.CardDrivenFrontCard());
    a.hand.push_back({7, 1, {}});
    a.RefreshHandCount();
    EXPECT_EQ(7, a.CardDrivenFrontCard());
    a.hand.front().id = 250;
    a.SetAction(kActionStoryStand);
    EXPECT_EQ(-1, a.CardDrivenFrontCard());
    EXPECT_EQ(kActionStand, a.actionId);
}

TEST_F(FighterServicesTest, SharedRoundResetSetsTheShadowThenResetsTheFramework) {
    a.shadowOffset = 0.0f;
    a.health = 10;
    a.reactionCounter = 5;
    a.periodicEffect = 1;
    a.storedWalkSpeeds[1] = 2.0f;
    a.skillLevels[2] = kSkillUnavailable;
    a.ResetForRoundShadowed();
    EXPECT_EQ(-6.0f, a.shadowOffset);
    EXPECT_EQ(a.maxHealth, a.health);
    EXPECT_EQ(0, a.reactionCounter);
    EXPECT_EQ(0, a.periodicEffect);
    EXPECT_EQ(0.0f, a.storedWalkSpeeds[1]);
    EXPECT_EQ(0, a.skillLevels[2]);
    EXPECT_EQ(kActionStand, a.actionId);
}

TEST_F(FighterServicesTest, WeatherEffectShowsTheWeatherAndSpawnsFor180Updates) {
    std::vector<int32_t> shown;
    static std::vector<int32_t>* g_shown = nullptr;
    g_shown = &shown;
    fixtures::ScopedSeam<ObjectSeam> seam{g_objectSeam};
    g_objectSeam.setWeather = [](int32_t w) { g_shown->push_back(w); };
    a.StartWeatherEffect(5);
    EXPECT_EQ(std::vector<int32_t>{5}, shown);
    EXPECT_EQ(5, g_displayedWeather);
    // The status update spawns the first object 980 at once, then one every
    // 61 to 120 updates until the 180 run out.
    std::vector<int32_t> spawnedAt;
    for (int t = 0; t < 400; ++t) {
        const size_t before = a.Objects().size();
        a.UpdateStatus();
        if (a.Objects().size() > before) spawnedAt.push_back(t);
    }
    ASSERT_FALSE(spawnedAt.empty());
    EXPECT_EQ(0, spawnedAt.front());
    for (size_t i = 1; i < spawnedAt.size(); ++i) {
        EXPECT_GE(spawnedAt[i] - spawnedAt[i - 1], 61);
        EXPECT_LE(spawnedAt[i] - spawnedAt[i - 1], 121);
    }
    EXPECT_LT(spawnedAt.back(), 180);
    EXPECT_EQ(0, a.periodicEffect);
    g_shown = nullptr;
}

// An object has landed when it is at or below the floor while falling, not
// while it rises or hangs still.
TEST_F(FighterServicesTest, AnObjectLandsOnlyWhileFalling) {
    WorldObject* o = a.Spawn(800);
    ASSERT_NE(o, nullptr);
    struct Case {
        float y, speedY;
        bool landed;
    } cases[] = {{0.0f, -1.0f, true},
                 {-3.0f, -1.0f, true},
                 {0.0f, 0.0f, false},
                 {0.0f, 2.0f, false},
                 {5.0f, -1.0f, false}};
    for (const Case& c : cases) {
        o->y = c.y;
        o->speedY = c.speedY;
        EXPECT_EQ(o->HasLanded(), c.landed) << c.y << " " << c.speedY;
    }
}

}  // namespace
}  // namespace dorna
