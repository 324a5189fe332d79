// Kardis: the update head (overlay scroll, glow), the overlay's placement,
// the script commands, the actions coming to rest, the spreads and the
// shots' objects on the sample pattern.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "tests/fighters/KardisWorld.h"

namespace {

using kardistest::Pair;
using kardistest::SampleWorld;
using kardistest::Step;

TEST(KardisHead, OverlayScrollWrapsOnlyAbove255AndTheRectFollowsTheFacing) {
    SampleWorld world;
    Pair p;
    Kardis& k = *p.a;
    EXPECT_EQ(k.overlayScroll, 0.0f);
    k.overlayScroll = 254.75f;
    k.Update();
    EXPECT_EQ(k.overlayScroll, 255.0f) << "exactly 255 stays";
    k.Update();
    EXPECT_EQ(k.overlayScroll, 0.25f);

    ASSERT_NE(k.currentFrame, nullptr);
    const FrameData& f = *k.currentFrame;
    k.overlayScroll = 10.0f;
    k.x = 500.0f;
    k.y = 20.0f;
    for (const int8_t facing : {1, -1}) {
        k.facing = facing;
        const Kardis::OverlayRect r = k.Overlay();
        EXPECT_EQ(r.left, 500.0f - facing * f.pivotX - 10.0f);
        EXPECT_EQ(r.top, 10.0f - (f.pivotY + 20.0f));
        EXPECT_EQ(r.width, 2.0f * facing * f.sourceWidth);
        EXPECT_EQ(r.height, 2.0f * f.sourceHeight);
    }
}

TEST(KardisHead, GlowTintsAPlainSpriteAndLeavesOtherModes) {
    SampleWorld world;
    Pair p;
    Kardis& k = *p.a;
    k.glowLevel = 0x1A0;  // the low byte is the strength
    k.Update();
    EXPECT_EQ(k.colorMode, kColorModeSolid);
    EXPECT_EQ(k.tintRed, 0xA0);
    EXPECT_EQ(k.tintGreen, 0xA0);
    EXPECT_EQ(k.tintBlue, 0);
    k.colorMode = kColorModeGrey;
    k.glowLevel = 0x20;
    k.Update();
    EXPECT_EQ(k.colorMode, kColorModeGrey) << "only the tint changes";
    EXPECT_EQ(k.tintRed, 0x20);
    k.glowLevel = 0;
    k.Update();
    EXPECT_EQ(k.colorMode, kColorModePlain);
}

TEST(KardisHead, NoGuardStateRunsDownAndASpellCutsIt) {
    SampleWorld world;
    Pair p;
    Kardis& k = *p.a;
    k.guardlessTime = 2;
    k.Update();
    EXPECT_EQ(k.guardlessTime, 1);
    EXPECT_EQ(k.guardLock, 2);
    k.Update();
    EXPECT_EQ(k.guardlessTime, 0);
    EXPECT_EQ(k.guardLock, 0) << "lifted when it runs out";
    k.guardlessTime = 50;
    k.actionId = 610;  // another spell card's action
    k.Update();
    EXPECT_EQ(k.guardlessTime, 0);
    EXPECT_EQ(k.guardLock, 0);
}

TEST(KardisScript, CameraCountdownEndsOnTheCallThatReachesZeroAndUnknownCommandsFinish) {
    SampleWorld world;
    Pair p;
    Kardis& k = *p.a;
    EXPECT_FALSE(k.RunScriptCommand(130));
    int calls = 1;
    while (k.RunScriptCommand(131)) ++calls;
    EXPECT_EQ(calls, 360);
    EXPECT_FALSE(k.RunScriptCommand(9999));
    EXPECT_FALSE(k.RunScriptCommand(400));
    EXPECT_EQ(k.facing, -1);
    EXPECT_EQ(k.x, 1000.0f);
}

bool InAir(int16_t id) {
    return (id >= 6 && id <= 9) || (id >= 202 && id <= 203) || (id >= 214 && id <= 217) ||
           id >= 225 && id <= 226 || (id >= 306 && id <= 310) || id == 404 || id == 405 ||
           id == 406 || id == 409 || (id >= 414 && id <= 416);
}

// Every built action reaches a resting action with finite numbers, the
// objects it made leave the pool (the satellite pair stays), and facing -1
// mirrors +1.
TEST(KardisActions, EveryBuiltActionComesToRestAndItsObjectsEnd) {
    const int16_t kActions[] = {
        0,   1,   2,   3,   6,   7,   8,   9,   10,  197, 198, 199, 200, 201, 202, 203, 204,
        208, 209, 210, 211, 212, 214, 215, 216, 217, 220, 221, 222, 223, 224, 225, 226, 300,
        301, 302, 303, 304, 305, 306, 307, 308, 309, 310, 320, 321, 322, 330, 400, 401, 402,
        404, 405, 406, 408, 409, 410, 411, 412, 414, 415, 416, 418, 565, 566, 567, 568};
    for (int16_t id : kActions) {
        float endX[2] = {};
        for (int side = 0; side < 2; ++side) {
            SampleWorld world;
            Pair p;
            Kardis& k = *p.a;
            k.facing = side == 0 ? 1 : -1;
            k.x = 640.0f;
            k.spirit = 1000;
            k.buttons[3] = 1;  // the flights run while the dash button is held
            p.b->x = k.x + 300.0f * k.facing;
            p.b->facing = static_cast<int8_t>(-k.facing);
            if (InAir(id)) k.y = 200.0f;
            const size_t pair = k.objectManager->GetObjectList().size();
            k.SetAction(id);
            int t = 0;
            for (; t < 3000; ++t) {
                if (t == 40) k.buttons[3] = 0;
                Step(k);
                ASSERT_TRUE(std::isfinite(k.x) && std::isfinite(k.y) && std::isfinite(k.speedX))
                    << id;
                const bool rest = k.actionId == 0 || k.actionId == 2;
                if (rest && k.y <= 0.0f) break;
            }
            EXPECT_LT(t, 3000) << "action " << id << " rests in " << k.actionId;
            endX[side] = k.x - 640.0f;
            for (t = 0; t < 1500 && k.objectManager->GetObjectList().size() > pair; ++t) {
                Step(k);
                for (CharacterObject* o : k.objectManager->GetObjectList())
                    ASSERT_TRUE(std::isfinite(o->x) && std::isfinite(o->y)) << o->actionId;
            }
            EXPECT_EQ(k.objectManager->GetObjectList().size(), pair) << "objects of " << id;
            for (CharacterObject* o : k.objectManager->GetObjectList())
                if (o->actionId != kObjectSatellite)
                    ADD_FAILURE() << id << " left " << o->actionId << "/" << o->sequenceIndex;
        }
        EXPECT_NEAR(endX[0], -endX[1], 0.01f) << "action " << id;
    }
}

// A spread held through its hold frame fires nine bullets 10 degrees apart
// from -40 around the aim, else five from -20, for one orb.
TEST(KardisShots, SpreadFiresFiveOrChargedNineBulletsAroundTheAim) {
    for (const bool charged : {false, true}) {
        SampleWorld world;
        Pair p;
        Kardis& k = *p.a;
        k.spirit = 1000;
        k.buttons[1] = 1;
        k.SetAction(400);
        std::set<float> angles;
        int32_t spiritWhenFired = -1;
        for (int t = 0; t < 300; ++t) {
            if (!charged && t == 2) k.buttons[1] = 0;
            if (charged && k.sequenceIndex == 1) k.buttons[1] = 0;
            Step(k);
            if (k.spreadFired && spiritWhenFired < 0) spiritWhenFired = k.spirit;
            for (CharacterObject* o : sampleworld::Objects(k, 800, 4))
                angles.insert(o->ParameterFloat(0));
        }
        ASSERT_EQ(angles.size(), charged ? 9u : 5u);
        EXPECT_FLOAT_EQ(*angles.begin(), charged ? -40.0f : -20.0f);
        EXPECT_FLOAT_EQ(*angles.rbegin(), charged ? 40.0f : 20.0f);
        EXPECT_EQ(spiritWhenFired, 800) << "one orb";
    }
}

// The beam grows while 411 fires and collapses with its glows once the
// window ends; the large shot of 401 bursts when the next 401 starts.
TEST(KardisShots, BeamCollapsesAfterItsWindowAndANewLargeShotBurstsTheOld) {
    SampleWorld world;
    Pair p;
    Kardis& k = *p.a;
    k.spirit = 1000;
    const size_t pair = k.objectManager->GetObjectList().size();
    k.SetAction(411);
    float longest = 0.0f;
    for (int t = 0; t < 200 && k.actionId == 411; ++t) {
        Step(k);
        for (CharacterObject* o : sampleworld::Objects(k, 803, 1))
            longest = std::max(longest, o->workValues[1]);
    }
    EXPECT_GT(longest, 35.0f * 10) << "the beam grew while fired";
    for (int t = 0; t < 200 && k.objectManager->GetObjectList().size() > pair; ++t) Step(k);
    EXPECT_EQ(k.objectManager->GetObjectList().size(), pair);

    k.SetAction(401);
    while (sampleworld::Objects(k, 801, 0).empty() && k.actionId == 401) Step(k);
    ASSERT_EQ(sampleworld::Objects(k, 801, 0).size(), 1u);
    // The decision starts it after the fighter's update, before the objects'.
    Step(k);
    k.SetAction(401);
    k.objectManager->Update();
    EXPECT_TRUE(sampleworld::Objects(k, 801, 0).empty()) << "burst on the new shot's first frame";
    EXPECT_EQ(sampleworld::Objects(k, 801, 1).size(), 1u);
}

// 566 releases three stars at phases 0, 120 and 240 at level 4 of card 107,
// else two at 0 and 180, and ten sparks; the stars circle Kardis and break
// up into seven sparks when their lifetime ends.
TEST(KardisSkills, TheStarsOf566ByLevelAndTheirEnd) {
    for (const int level : {4, 1}) {
        SampleWorld world;
        Pair p;
        Kardis& k = *p.a;
        k.spirit = 1000;
        k.skillLevels[7] = static_cast<int8_t>(level);  // the raw level; the status step derives it
        k.SetAction(566);
        std::set<float> phases;
        size_t sparks = 0;
        for (int t = 0; t < 60 && k.actionId == 566; ++t) {
            Step(k);
            for (CharacterObject* o : sampleworld::Objects(k, 826, 0))
                phases.insert(o->ParameterFloat(1));
            if (sparks == 0) sparks = sampleworld::Objects(k, 826, 2).size();
        }
        const std::set<float> expected =
            level == 4 ? std::set<float>{0.0f, 120.0f, 240.0f} : std::set<float>{0.0f, 180.0f};
        EXPECT_EQ(phases, expected);
        EXPECT_EQ(sparks, 10u);
        // The lifetime at level 4 is 300 updates, at level 1 180.
        int t = 0;
        while (!sampleworld::Objects(k, 826, 0).empty() && t < 400) {
            Step(k);
            ++t;
        }
        EXPECT_NEAR(t, level == 4 ? 300 : 180, 20) << level;
    }
}

// The turret set by 570 fires once its trigger 571 runs: every 11 - level
// updates of card 111 for 60 updates (9 shots at level 4, 6 at level 0).
TEST(KardisSkills, TheTurretFiresByTheLevelOnceTriggered) {
    for (const int level : {4, 0}) {
        SampleWorld world;
        Pair p;
        Kardis& k = *p.a;
        k.spirit = 1000;
        k.skillLevels[11] = static_cast<int8_t>(level);
        k.SetAction(570);
        for (int t = 0; t < 100 && k.actionId == 570; ++t) Step(k);
        ASSERT_EQ(sampleworld::Objects(k, 827, 0).size(), 1u);
        for (int t = 0; t < 30; ++t) Step(k);
        EXPECT_TRUE(sampleworld::Objects(k, 827, 1).empty()) << "no shot before the trigger";
        k.spirit = 1000;
        k.SetAction(571);
        std::set<CharacterObject*> seen;
        int shots = 0;
        for (int t = 0; t < 150; ++t) {
            Step(k);
            std::set<CharacterObject*> now;
            for (CharacterObject* o : sampleworld::Objects(k, 827, 1)) {
                now.insert(o);
                shots += seen.count(o) == 0;
            }
            seen = now;
        }
        EXPECT_EQ(shots, level == 4 ? 9 : 6) << level;
        EXPECT_TRUE(sampleworld::Objects(k, 827, 0).empty()) << "the turret fades after firing";
    }
}

// Without an orb button 2 starts nothing and button 1, pressed too, is
// tried first; with one the spread starts.
TEST(KardisDecision, ShotsNeedAnOrb) {
    SampleWorld world;
    Pair p;
    Kardis& k = *p.a;
    k.spirit = 199;
    k.buttons[1] = 2;
    k.DecideAction();
    EXPECT_EQ(k.actionId, 0);
    k.buttons[0] = 2;
    k.DecideAction();
    EXPECT_EQ(k.actionId, 301) << "the far strike: the opponent is 400 away";
    k.SetAction(0);
    k.buttons[0] = 0;
    k.spirit = 200;
    k.DecideAction();
    EXPECT_EQ(k.actionId, 400);
}

}  // namespace
