// Tovik's rules: the orbiting objects' upkeep, the guard flash, the input
// decision on the synthetic pattern (BexlaWorld.h: every id 10 sequences of
// 10 one-tick frames), the volleys, the charge, the script commands, and on
// the sample pattern the invariants of every object id and every own action.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/MathUtil.h"
#include "tests/fighters/TovikWorld.h"

namespace {

using toviktest::Objects;
using toviktest::Pair;
using toviktest::Step;

TEST(TovikOrbit, SpinSettlesVolleysDrawEveryFifthFrameAndSpellsClear) {
    bexlatest::World world;
    Pair p;
    Tovik& t = *p.a;
    // At rest the spin settles at 3 and the angle falls by it.
    t.orbitLifetime = 600;
    t.orbitSpin = 2.95f;
    t.UpdateOrbit();
    EXPECT_FLOAT_EQ(t.orbitSpin, 3.0f);
    EXPECT_FLOAT_EQ(t.orbitAngle, -3.0f);
    EXPECT_EQ(t.orbitLifetime, 599);
    // A volley from rest spins at 12 at once; a firing object is drawn on
    // the frames whose timer is a positive multiple of 5.
    t.orbitCommand = 1;
    t.orbitCommandTimer = 40;
    std::vector<int16_t> drawnAt;
    for (int i = 0; i < 45; ++i) {
        t.UpdateOrbit();
        if (i == 0) {
            EXPECT_FLOAT_EQ(t.orbitSpin, 12.0f);
        }
        if (t.orbitCommand >= 2 && t.orbitCommand <= 5) {
            drawnAt.push_back(t.orbitCommandTimer);
            t.orbitCommand = 1;  // the firing object hands the volley back
        }
    }
    EXPECT_EQ(drawnAt, (std::vector<int16_t>{35, 30, 25, 20, 15, 10, 5}));
    EXPECT_EQ(t.orbitCommand, 0);
    // A hit reaction cancels the command but keeps the objects.
    t.orbitCommand = 8;
    t.orbitCommandTimer = 60;
    t.actionId = 60;
    t.UpdateOrbit();
    EXPECT_EQ(t.orbitCommand, 0);
    EXPECT_GT(t.orbitLifetime, 0);
    // Another spell card clears all five; the orbit card only on its frame 0.
    const struct {
        int16_t action, frame;
        bool kept;
    } kRows[] = {{601, 3, false}, {615, 0, false}, {615, 2, true}, {599, 0, true}};
    for (const auto& r : kRows) {
        t.orbitLifetime = 100;
        t.orbitSpin = 3.0f;
        t.actionId = r.action;
        t.frameIndex = r.frame;
        t.UpdateOrbit();
        EXPECT_EQ(t.orbitLifetime > 0, r.kept) << r.action << "/" << r.frame;
    }
}

TEST(TovikPrologue, OneGuardFlashPerGuardChainClearedByTheFlash) {
    toviktest::SampleWorld world;
    Pair p;
    Tovik& t = *p.a;
    t.SetAction(150);
    Step(t);
    ASSERT_EQ(Objects(t, 998).size(), 1u);
    EXPECT_FLOAT_EQ(Objects(t, 998)[0]->x, t.x + 57.0f);
    t.SetAction(158);
    Step(t);
    EXPECT_EQ(Objects(t, 998).size(), 1u) << "the flag holds through the chain";
    t.SetAction(0);
    Step(t);
    EXPECT_EQ(t.GuardLatch(), 0) << "leaving the guards lets the flash clear the flag";
    for (int i = 0; i < 100 && !Objects(t, 998).empty(); ++i) Step(t);
    EXPECT_TRUE(Objects(t, 998).empty()) << "the flash fades out";
    // In hit-stop the prologue runs but the action does not advance.
    t.hitStop = 3;
    t.orbitLifetime = 5;
    const int16_t frame = t.frameIndex;
    t.Update();
    EXPECT_EQ(t.frameIndex, frame);
    EXPECT_EQ(t.orbitLifetime, 4);
}

TEST(TovikDecision, ButtonsDashVersionsOrbitCommandsAndCommandSkills) {
    bexlatest::World world;
    auto decide = [](Tovik& t) {
        t.DecideAction();
        return t.actionId;
    };
    {
        // A tap starts on its release, a hold on its second frame.
        Pair p;
        p.b->x = 450.0f;
        p.a->releasedButtons[0] = 1;
        EXPECT_EQ(decide(*p.a), 300);
        Pair q;
        q.b->x = 450.0f;
        q.a->buttons[0] = 3;
        EXPECT_EQ(decide(*q.a), 0);
        q.a->buttons[0] = 2;
        EXPECT_EQ(decide(*q.a), 300);
        Pair far;
        far.a->buttons[0] = 2;
        EXPECT_EQ(decide(*far.a), 301) << "more than 90 away";
    }
    // (button, spirit, stick x, stick y, action before, orbiting) -> action
    const struct {
        int button;
        int16_t spirit;
        int32_t stickX, stickY;
        int16_t before;
        bool orbiting;
        int16_t expected;
    } kRows[] = {
        {1, 0, 1, 0, 200, false, 408},  // dash B needs no orb
        {2, 0, 1, 0, 200, false, 418},  // dash C needs no orb
        {1, 0, 0, 0, 0, false, 0},      // no orb: no B
        {1, 200, 0, 0, 0, false, 400},  //
        {1, 200, 1, 0, 0, false, 401},  //
        {1, 200, 0, 1, 0, false, 402},  //
        {1, 200, 0, 0, 0, true, 420},   // 400 then the volley command
        {1, 200, 0, 1, 0, true, 421},   //
        {2, 200, 0, 0, 0, false, 410},  //
        {2, 200, 1, 0, 0, false, 411},  //
        {2, 200, 0, 1, 0, false, 412},  //
        {2, 200, 0, 0, 0, true, 430},   // the orbit version replaces 410
        {2, 200, 0, 1, 0, true, 431},   //
        {1, 0, 1, 0, 0, false, 0},      // forward B without an orb passes to C
    };
    for (const auto& r : kRows) {
        Pair p;
        Tovik& t = *p.a;
        if (r.before != 0) t.SetAction(r.before);
        t.spirit = r.spirit;
        t.stickX = r.stickX;
        t.stickY = r.stickY;
        t.orbitLifetime = r.orbiting ? 100 : 0;
        t.buttons[r.button] = 2;
        EXPECT_EQ(decide(t), r.expected) << "button " << r.button << " stick " << r.stickX << ","
                                         << r.stickY << " orbiting " << r.orbiting;
    }
    {
        // A command starts the highest version of its family in use: the
        // card of version 3 first, then version 2, else version 1.
        const struct {
            uint32_t bits;
            int8_t v2, v3;
            int16_t expected;
        } kVersions[] = {
            {0x20, 0, 0, 500},  {0x20, 1, 0, 505},  {0x20, 1, 1, 510},  {0x40, 0, 1, 511},
            {0x200, 0, 0, 520}, {0x400, 1, 0, 526}, {0x200, 0, 2, 530},
        };
        for (const auto& r : kVersions) {
            Pair p;
            Tovik& t = *p.a;
            t.spirit = 200;
            const int family = r.expected >= 520 ? 1 : 0;
            t.bonusTable[4 + family] = r.v2;
            t.bonusTable[8 + family] = r.v3;
            t.specialCommandBits = r.bits;
            EXPECT_EQ(decide(t), r.expected) << r.bits << " " << int{r.v2} << int{r.v3};
            EXPECT_EQ(t.specialPermissions[family], 1);
        }
        Pair p;
        p.a->specialCommandBits = 750;
        EXPECT_EQ(decide(*p.a), 750);
        // The card lock stops commands, not the normal attacks.
        Pair q;
        q.b->x = 450.0f;
        q.a->spirit = 200;
        q.a->cardSealTimer = 5;
        q.a->specialCommandBits = 0x20;
        q.a->buttons[0] = 2;
        EXPECT_EQ(decide(*q.a), 300);
    }
}

TEST(TovikVolley, TappedFiresThreeSlowShotsHeldFiresFiveWithTrails) {
    bexlatest::World world;
    for (bool held : {false, true}) {
        Pair p;
        Tovik& t = *p.a;
        t.spirit = 1000;
        t.SetAction(400);
        t.SelectSequence(2);
        t.HoldFlag() = held ? 1 : 0;
        t.buttons[1] = held ? 30 : 0;
        std::vector<float> speeds, trails, angles;
        int32_t paid = 0;
        for (int i = 0; i < 60 && t.actionId == 400; ++i) {
            const size_t before = Objects(t, 800).size();
            const int16_t spirit = t.spirit;
            const int16_t volley = t.actionWork1;
            t.Update();
            if (volley == 0 && t.actionWork1 == 1) paid = spirit - t.spirit;
            const auto shots = Objects(t, 800, 0);
            if (Objects(t, 800).size() > before && !shots.empty()) {
                speeds.push_back(shots.back()->ParameterFloat(1));
                trails.push_back(shots.back()->ParameterFloat(3));
                angles.push_back(shots.back()->ParameterFloat(0));
            }
            t.ApplyMovement();
            t.SettleStatus();
            t.CountDownTimers();
            t.objectManager->Update();
        }
        EXPECT_EQ(t.actionWork2, held ? 5 : 3);
        EXPECT_EQ(paid, 200) << "one orb";
        ASSERT_FALSE(speeds.empty());
        EXPECT_FLOAT_EQ(speeds.front(), held ? 10.0f : 7.0f);
        EXPECT_FLOAT_EQ(trails.front(), held ? 0.5f : 0.0f);
        for (size_t i = 1; i < angles.size(); ++i)
            EXPECT_FLOAT_EQ(angles[i] - angles[i - 1], -10.0f) << "fans upward";
    }
}

TEST(TovikCharge, EndsInTheFollowUpUnlessItConnectsThenRebounds) {
    toviktest::SampleWorld world;
    for (int32_t contact : {0, 2}) {
        Pair p;
        Tovik& t = *p.a;
        t.spirit = 1000;
        t.SetAction(500);
        bool rebounded = false;
        int16_t last = 500;
        for (int i = 0; i < 400 && t.actionId != 0; ++i) {
            if (t.actionId == 500 && t.sequenceIndex == 1 && t.actionTicks == 3)
                t.contactState = contact;
            Step(t);
            if (t.actionId == 500 && t.sequenceIndex == 2) {
                rebounded = true;
                EXPECT_LT(t.speedX, 0.0f);
            }
            if (t.actionId != 0) last = t.actionId;
        }
        EXPECT_EQ(t.actionId, 0);
        EXPECT_EQ(rebounded, contact == 2);
        EXPECT_EQ(last, contact == 2 ? 500 : 504);
    }
}

TEST(TovikScript, CommandsPlaceWaitAndRefuseUnknownNumbers) {
    bexlatest::World world;
    Pair p;
    Tovik& t = *p.a;
    t.SetAction(300);
    EXPECT_TRUE(t.RunCharacterScriptCommand(7)) << "waits while not standing";
    t.SetAction(0);
    EXPECT_FALSE(t.RunCharacterScriptCommand(7));
    EXPECT_FALSE(t.RunCharacterScriptCommand(30));
    EXPECT_FLOAT_EQ(t.x, 800.0f);
    EXPECT_EQ(t.actionId, 700);
    EXPECT_FALSE(t.RunCharacterScriptCommand(102)) << "in the story stance";
    EXPECT_TRUE(t.RunCharacterScriptCommand(12345));
    EXPECT_FALSE(t.RunCharacterScriptCommand(8));
    EXPECT_EQ(t.actionId, 139);
    EXPECT_EQ(Objects(t, 999).size(), 1u);
}

TEST(TovikObjects, EveryObjectEndsWithoutNaNAndShotsMirrorByFacing) {
    toviktest::SampleWorld world;
    const struct {
        int16_t id;
        std::vector<int> sequences;
        bool mirrors;
    } kIds[] = {
        {800, {0, 1, 2, 3, 4, 5, 6, 7, 8}, true},
        {801, {2, 3, 4, 5, 6, 7}, true},
        {801, {0, 1}, false},
        {802, {0, 1, 2, 3, 4}, true},
        {803, {0, 2, 3, 4, 5}, false},
        {804, {0, 1}, true},
        {810, {0, 1, 2, 3}, true},
        {811, {0, 1, 2, 3, 4, 5}, true},
        {812, {0, 1, 2}, false},
        {817, {0, 1, 2, 5, 6}, true},
        {820, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, true},
        {821, {0, 3, 5, 6, 7, 8}, true},
        {822, {0, 1, 2, 3}, true},
        {848, {0, 1, 2}, false},
        {850, {0, 2, 4}, false},
        {851, {0, 2}, false},
        {852, {0, 2, 4, 5}, false},
        {853, {0, 2, 4, 5, 10, 11}, false},
        {854, {0, 5, 7}, false},
        {855, {0, 1}, false},
        {856, {0, 6, 8}, false},
        {857, {3, 4, 5}, false},
        {858, {0, 1, 4}, false},
        {859, {1, 2, 3, 5, 8, 9}, false},
        {861, {0, 1, 2, 3, 4, 5}, false},
        {862, {0, 1, 3, 4}, false},
        {864, {0, 1, 2, 3}, false},
        {869, {1, 2, 7, 9, 10, 11, 12}, false},
        {900, {4, 8, 12, 13, 14, 18}, false},
        {910, {0, 1, 2, 3, 5, 6, 7, 8, 9}, false},
        {920, {1, 2, 3, 4, 5, 6, 9, 10, 11, 12}, false},
        {970, {0, 3}, false},
        {990, {0}, false},
        {849, {0, 1, 2, 3, 4, 5}, false},
        {998, {0}, false},
        {999, {0}, false},
    };
    for (const auto& row : kIds) {
        for (int s : row.sequences) {
            float endX[2] = {};
            for (int side = 0; side < 2; ++side) {
                SeedRandom(11);
                Pair p;
                Tovik& t = *p.a;
                const int8_t f = side == 0 ? 1 : -1;
                // 821 reads its sequence from the first value.
                const float seq = static_cast<float>(s);
                const int32_t values[3] = {FloatParameter(row.id == 821 ? seq : 30.0f),
                                           FloatParameter(10.0f),
                                           FloatParameter(row.id == 821 ? 4.0f : seq)};
                ASSERT_NE(t.SpawnObject(row.id, 640.0f, 300.0f, f, 1, values, 3), nullptr);
                int steps = 0;
                for (; steps < 3000 && !t.objectManager->GetObjectList().empty(); ++steps) {
                    for (CharacterObject* c : t.objectManager->GetObjectList())
                        ASSERT_FALSE(std::isnan(c->x) || std::isnan(c->y) || std::isnan(c->scaleX))
                            << row.id << "/" << s << " piece " << c->actionId;
                    if (steps == 3 && !t.objectManager->GetObjectList().empty())
                        endX[side] = t.objectManager->GetObjectList().front()->x - 640.0f;
                    t.objectManager->Update();
                }
                EXPECT_LT(steps, 3000) << row.id << "/" << s << " never ends";
            }
            if (row.mirrors) {
                EXPECT_NEAR(endX[0], -endX[1], 1e-3f) << row.id << "/" << s;
            }
        }
    }
}

TEST(TovikActions, EveryOwnActionComesToRestWithItsObjectsGone) {
    toviktest::SampleWorld world;
    std::vector<int16_t> ids = {
        6,   7,   8,   197, 198, 199, 200, 201, 202, 203, 204, 208, 209, 210, 211, 212,
        214, 215, 217, 220, 221, 222, 223, 224, 225, 226, 500, 504, 505, 506, 510, 511,
        512, 513, 520, 521, 525, 526, 530, 531, 540, 541, 542, 543, 545, 547, 550, 551,
        599, 695, 696, 788, 795, 797, 798, 600, 601, 602, 603, 604, 605, 606, 607, 608,
        609, 610, 611, 612, 613, 614, 619, 658, 707, 708, 710, 720, 721, 730, 733};
    for (int16_t a :
         {300, 301, 302, 303, 304, 305, 306, 307, 308, 309, 310, 320, 321, 322, 330, 400, 401, 402,
          404, 406, 408, 409, 410, 411, 412, 414, 415, 416, 418, 420, 421, 422, 430, 431, 432})
        ids.push_back(a);
    const std::vector<int16_t> air = {6,   7,   8,   202, 203, 214, 217, 225, 226, 306,
                                      307, 308, 309, 310, 404, 406, 409, 414, 415, 416,
                                      422, 432, 504, 506, 512, 513, 658, 795, 797, 798};
    for (int16_t id : ids) {
        for (int level : {0, 4}) {
            SeedRandom(3);
            Pair p;
            Tovik& t = *p.a;
            p.b->x = 560.0f;
            t.spirit = 1000;
            for (int c = 0; c < 12; ++c) t.bonusTable[c] = static_cast<int8_t>(level);
            for (int16_t a : air)
                if (a == id) t.y = 200.0f;
            t.SetAction(id);
            if (id == 797) t.gravity = 0.5f;  // the script command that starts it sets the fall
            int steps = 0;
            auto resting = [&] {
                return t.actionId != id && (t.actionId < 300 || t.actionId == 700);
            };
            for (; steps < 4000 && !resting(); ++steps) {
                Step(t);
                Step(*p.b);
                ASSERT_FALSE(std::isnan(t.x) || std::isnan(t.y) || std::isnan(t.speedX)) << id;
            }
            EXPECT_LT(steps, 4000) << id << " at level " << level << " never rests";
            // The marks 807 of the burst row and 863 of the hop shot stay
            // until the round ends.
            auto lasting = [&] {
                int n = 0;
                for (CharacterObject* o : t.objectManager->GetObjectList())
                    n += o->actionId != 807 && o->actionId != 863;
                return n;
            };
            for (int k = 0; k < 4000 && lasting() != 0; ++k) {
                t.SetAction(0);
                Step(t);
            }
            EXPECT_EQ(lasting(), 0) << id << " leaves objects";
        }
    }
}

}  // namespace

namespace {

using toviktest::Objects;
using toviktest::Pair;
using toviktest::Step;

TEST(TovikRingCard, DeclaresOnceRaisesTheRingAndStarsFireOnlyWhenNamed) {
    toviktest::SampleWorld world;
    Pair p;
    Tovik& t = *p.a;
    HandCard card;
    card.id = 215;
    t.health = t.maxHealth = p.b->health = p.b->maxHealth = 1000;
    t.hand.push_back(card);
    t.handCount = 1;
    t.SetAction(615);
    int declarations = 0;
    for (int i = 0; i < 200 && t.actionId == 615; ++i) {
        t.pendingTimeStop = 0;
        t.Update();
        if (t.pendingTimeStop == 40) ++declarations;
        t.pendingTimeStop = 0;
        t.ApplyMovement();
        t.SettleStatus();
        t.CountDownTimers();
        t.objectManager->Update();
    }
    EXPECT_EQ(declarations, 1);
    EXPECT_TRUE(t.hand.empty());
    ASSERT_EQ(Objects(t, 865).size(), 4u);
    EXPECT_GT(t.orbitLifetime, 500);
    // The ring grows to 120 around a point 100 above Tovik and turns with
    // the orbit angle.
    for (int i = 0; i < 30; ++i) Step(t);
    for (CharacterObject* s : Objects(t, 865)) {
        const float dx = s->x - t.x, dy = s->y - (t.y + 100.0f);
        EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), 120.0f, 0.5f);
    }
    // A command names one star: exactly one shot, and the volley resumes.
    t.orbitCommand = 3;
    t.orbitCommandTimer = 10;
    Step(t);
    EXPECT_EQ(Objects(t, 865, 8).size(), 1u);
    EXPECT_EQ(t.orbitCommand, 1);
    // Command 8: every star casts one beam with a glow, closed when the
    // command time runs out.
    t.orbitCommand = 8;
    t.orbitCommandTimer = 20;
    Step(t);
    Step(t);
    EXPECT_EQ(Objects(t, 865, 19).size(), 4u);
    EXPECT_EQ(Objects(t, 865, 21).size(), 4u);
    // The opponent's knock-out clears the ring, each star leaving two flashes.
    p.b->health = 0;
    Step(t);
    EXPECT_EQ(Objects(t, 865, 0).size() + Objects(t, 865, 1).size(), 0u);
    EXPECT_EQ(t.orbitLifetime, 0);
    for (int i = 0; i < 400 && !t.objectManager->GetObjectList().empty(); ++i) Step(t);
    EXPECT_TRUE(t.objectManager->GetObjectList().empty()) << "beams, glows and flashes close";
}

}  // namespace
