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
           (id >= 225 && id <= 226) || (id >= 306 && id <= 310) || id == 404 || id == 405 ||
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

// Card 103's flight drops two satellites that open their orbit on their
// second update; a seeker shot flies 30 + 10 x level(103) updates.
TEST(KardisSkills, SatellitesOpenOnTheSecondUpdateAndSeekersFlyByTheLevel) {
    for (const int level : {0, 2}) {
        SampleWorld world;
        Pair p;
        Kardis& k = *p.a;
        k.spirit = 1000;
        k.skillLevels[3] = static_cast<int8_t>(level);
        k.SetAction(560);
        while (sampleworld::Objects(k, 825, 0).empty() && k.actionId == 560) Step(k);
        const auto satellites = sampleworld::Objects(k, 825, 0);
        ASSERT_EQ(satellites.size(), 2u);
        EXPECT_EQ(satellites[0]->ParameterFloat(1), 0.0f) << "radius 0 on the first update";
        Step(k);
        EXPECT_EQ(satellites[0]->ParameterFloat(1), 120.0f);

        CharacterObject* seeker =
            k.SpawnObjectWith(825, 640.0f, 300.0f, 1, 1, {0.0f, 2.0f, 2.0f}, 3);
        ASSERT_NE(seeker, nullptr);
        int flew = 0;
        while (seeker->sequenceIndex == 2 && flew < 200) {
            k.objectManager->Update();
            ++flew;
        }
        // It moves while its time is at most 30 + 10 x level and turns into
        // its pop on the update after.
        EXPECT_EQ(flew, 32 + 10 * level) << level;
    }
}

// 545's orb, thrown at frame 2 of its sequence 2, dives and explodes on the
// ground into a blast, a flash and eight pieces; at level 3 of card 106 the
// blast raises a pillar.
TEST(KardisSkills, TheThrownOrbExplodesOnTheGroundAndRaisesAPillarFromLevelThree) {
    for (const int level : {0, 3}) {
        SampleWorld world;
        Pair p;
        Kardis& k = *p.a;
        k.spirit = 1000;
        k.skillLevels[6] = static_cast<int8_t>(level);
        k.buttons[1] = 1;
        k.SetAction(545);
        bool blast = false, pillar = false;
        size_t pieces = 0;
        for (int t = 0; t < 200 && !blast; ++t) {
            if (t == 10) k.buttons[1] = 0;
            Step(k);
            blast = !sampleworld::Objects(k, 821, 7).empty();
            pillar = pillar || !sampleworld::Objects(k, 821, 10).empty();
            pieces = sampleworld::Objects(k, 821, 9).size();
        }
        ASSERT_TRUE(blast) << level;
        EXPECT_EQ(pieces, 8u);
        EXPECT_EQ(pillar, level >= 3) << level;
        EXPECT_TRUE(sampleworld::Objects(k, 821, 0).empty()) << "the held orb is gone";
    }
}

// The story shot 809 flies down into the ground and explodes there into the
// blast of 821 with eight pieces.
TEST(KardisShots, TheStoryShotExplodesOnTheGround) {
    SampleWorld world;
    Pair p;
    Kardis& k = *p.a;
    CharacterObject* shot = k.SpawnObjectWith(809, 640.0f, 300.0f, 1, 1, {60.0f, 25.0f, 0.0f}, 3);
    ASSERT_NE(shot, nullptr);
    int t = 0;
    while (sampleworld::Objects(k, 821, 7).empty() && t++ < 100) k.objectManager->Update();
    ASSERT_LT(t, 100);
    EXPECT_TRUE(sampleworld::Objects(k, 809, 0).empty()) << "the shot ends in its explosion";
    EXPECT_EQ(sampleworld::Objects(k, 821, 9).size(), 8u);
}

// The sun of 540 released in its first stage bursts into 12 rays, in its
// third (reached after 25 + 30 updates at level 4 of card 102) into 36 and
// six other pieces.
TEST(KardisSkills, TheSunBurstsByItsStage) {
    for (const bool third : {false, true}) {
        SampleWorld world;
        Pair p;
        Kardis& k = *p.a;
        k.spirit = 1000;
        k.skillLevels[2] = 4;
        k.buttons[1] = 1;
        k.SetAction(540);
        int staged = -1;
        size_t rays = 0, others = 0;
        for (int t = 0; t < 400 && k.actionId == 540; ++t) {
            const auto sun = sampleworld::Objects(k, 820, third ? 2 : 0);
            if (!sun.empty() && staged < 0) {
                staged = sun[0]->actionTicks;
                k.buttons[1] = 0;
            }
            if (!third && !sun.empty()) k.buttons[1] = 0;
            Step(k);
            rays = std::max(rays, sampleworld::Objects(k, 820, 7).size());
            others = std::max(others, sampleworld::Objects(k, 820, 3).size() +
                                          sampleworld::Objects(k, 820, 4).size() +
                                          sampleworld::Objects(k, 820, 9).size());
        }
        EXPECT_EQ(rays, third ? 36u : 12u);
        EXPECT_GE(others, third ? 6u : 2u);
    }
}

// 550's four orbs fire four beams when the button is still held as they
// fire, else four shots (the largest from level 3 of card 110).
TEST(KardisSkills, TheOrbsFireBeamsWhileHeldElseShots) {
    struct Case {
        bool held;
        int level;
        int16_t sequence;
    };
    for (const Case c : {Case{true, 0, 6}, Case{false, 0, 2}, Case{false, 3, 4}}) {
        SampleWorld world;
        Pair p;
        Kardis& k = *p.a;
        k.spirit = 1000;
        k.skillLevels[10] = static_cast<int8_t>(c.level);
        k.buttons[1] = 1;
        k.SetAction(550);
        size_t fired = 0;
        for (int t = 0; t < 300 && k.actionId == 550; ++t) {
            if (!c.held && k.sequenceIndex == 1 && k.actionTicks >= 12) k.buttons[1] = 0;
            Step(k);
            fired = std::max(fired, sampleworld::Objects(k, 822, c.sequence).size());
        }
        EXPECT_EQ(fired, 4u) << c.held << " " << c.level;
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
