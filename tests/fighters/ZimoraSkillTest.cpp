// Zimora's skills beyond the basic pillar on her sample pattern: which
// command or card starts which version, the stored positions and their
// beacons, the teleport's landing points, the charge trap's count, the
// closing pair's single blast, the held spins and dashes, the rift's
// level-cut wind-up and the orbit's second shot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/MathUtil.h"
#include "tests/fighters/ZimoraWorld.h"

namespace {

using namespace zimoratest;

// Motion command bits for B and C: 236, 214, 623, 421.
constexpr uint32_t k236B = 0x2, k236C = 0x4, k214B = 0x20, k214C = 0x40;
constexpr uint32_t k623B = 0x200, k623C = 0x400, k421B = 0x2000, k421C = 0x4000;

// Card 100 + index learned at `level` (the status pass derives the
// effective level from it every update).
void Learn(Zimora& z, int index, int8_t level) {
    z.skillLevels[index] = level;
    z.bonusTable[index] = level;
}

// A fighter on a frame that takes new actions, on the ground or at 200.
void Ready(Zimora& z, bool air) {
    z.SetAction(0);
    z.spirit = 1000;
    if (air) z.y = 200.0f;
}

TEST(ZimoraSkillDecision, CommandsPickTheLearnedVersion) {
    SampleWorld world;
    struct Case {
        bool air;
        uint32_t bits;
        int skill;
        int8_t lv1, lv2;
        int16_t points;
        int16_t expected;  // 0: nothing started
    };
    const Case cases[] = {
        // 421: stores up to the level's limit, returns while a point is kept.
        {false, k421B, 3, 0, 1, 0, 570},
        {false, k421B, 3, 0, 1, 1, 0},
        {false, k421B, 3, 0, 2, 1, 570},
        {false, k421B, 3, 0, 3, 2, 0},
        {false, k421B, 3, 0, 4, 2, 570},
        {false, k421C, 3, 0, 1, 0, 0},
        {false, k421C, 3, 0, 1, 1, 571},
        {false, k421C, 3, 1, 1, 0, 566},
        {false, k421C, 3, 0, 0, 0, 561},
        {false, k421B | k236B, 3, 0, 0, 0, 560},
        // 623 and 214: the highest learned version; the basic form always.
        {false, k623C, 1, 1, 0, 0, 526},
        {false, k623B, 1, 0, 0, 0, 520},
        {false, k623C, 1, 2, 3, 0, 531},
        {false, k214B, 2, 1, 0, 0, 545},
        {false, k214C, 2, 0, 0, 0, 541},
        {false, k214B, 2, 0, 1, 0, 550},
        {false, k236C, 0, 0, 0, 0, 501},
        {false, k236B, 0, 0, 1, 0, 510},
        {false, k236C, 0, 1, 0, 0, 506},
        // In the air: no second skill, no basic third; the basic first and
        // fourth only while nothing higher is learned.
        {true, k236C, 0, 0, 1, 0, 513},
        {true, k236C, 0, 1, 0, 0, 0},
        {true, k236B, 0, 0, 0, 0, 502},
        {true, k214B, 2, 0, 0, 0, 0},
        {true, k214B, 2, 1, 0, 0, 547},
        {true, k214C, 2, 1, 1, 0, 553},
        {true, k623B, 1, 1, 1, 0, 0},
        {true, k421B, 3, 0, 0, 0, 562},
        {true, k421C, 3, 0, 1, 1, 573},
        {true, k421B, 3, 0, 1, 0, 572},
        {true, k421C, 3, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Pair p;
        Zimora& z = *p.a;
        Ready(z, c.air);
        Learn(z, 4 + c.skill, c.lv1);
        Learn(z, 8 + c.skill, c.lv2);
        z.savedPointCount = c.points;
        z.specialCommandBits = c.bits;
        z.DecideAction();
        EXPECT_EQ(z.actionId, c.expected)
            << (c.air ? "air" : "ground") << " bits " << c.bits << " lv " << int(c.lv1) << "/"
            << int(c.lv2) << " points " << c.points;
    }
}

TEST(ZimoraSkillDecision, SkillCardsStartTheirVersionWhereItHasAForm) {
    SampleWorld world;
    struct Case {
        bool air;
        uint16_t card;
        int16_t points;
        int16_t expected;
    };
    const Case cases[] = {
        {false, 100, 0, 500}, {false, 104, 0, 505}, {false, 109, 0, 530}, {false, 107, 0, 565},
        {false, 102, 0, 540}, {false, 111, 2, 570}, {false, 111, 3, 0},   {true, 100, 0, 502},
        {true, 106, 0, 547},  {true, 101, 0, 0},    {true, 104, 0, 0},    {true, 111, 0, 572},
        {true, 111, 3, 0},    {true, 110, 0, 552},  {false, 112, 0, 0},
    };
    for (const Case& c : cases) {
        Pair p;
        Zimora& z = *p.a;
        Ready(z, c.air);
        z.hand.push_back(HandCard{c.card, 1, {}});
        z.handCount = 1;
        z.buttons[5] = 1;
        z.savedPointCount = c.points;
        z.DecideAction();
        EXPECT_EQ(z.actionId, c.expected) << (c.air ? "air" : "ground") << " card " << c.card;
    }
}

// Runs the action from the start until it is over (back to 0, 2, 9 or 10).
void RunOut(Zimora& z, int16_t id, int limit = 2000) {
    z.SetAction(id);
    for (int i = 0; i < limit && z.actionId == id; ++i) Step(z);
}

// Three stores at three places, each with its beacon 228 above it; the
// returns come back in reverse order, each dropping its point and beacon; a
// store started with three points kept keeps the table as it is.
TEST(ZimoraStoredPoints, StoreThreeReturnInReverse) {
    SampleWorld world;
    Pair p;
    Zimora& z = *p.a;
    z.spirit = 5000;
    const float places[3] = {300.0f, 500.0f, 700.0f};
    for (const float px : places) {
        z.x = px;
        RunOut(z, 570);
    }
    ASSERT_EQ(z.savedPointCount, 3);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(z.savedPointX[i], places[i]);
    for (int i = 0; i < 5; ++i) Step(z);
    auto beacons = [&] { return Count(z, 827, 0) + Count(z, 827, 1); };
    EXPECT_EQ(beacons(), 3u);
    for (const CharacterObject* o : sampleworld::Objects(z, 827))
        if (o->sequenceIndex <= 1) {
            EXPECT_FLOAT_EQ(o->y, 228.0f);
        }
    z.x = 900.0f;
    RunOut(z, 570);
    EXPECT_EQ(z.savedPointCount, 3);
    EXPECT_FLOAT_EQ(z.savedPointX[2], 700.0f);
    for (int back = 2; back >= 0; --back) {
        z.x = 1000.0f;
        z.SetAction(571);
        float landed = -1.0f;
        for (int i = 0; i < 200 && z.actionId == 571; ++i) {
            Step(z);
            if (z.sequenceIndex == 1) landed = z.x;
        }
        EXPECT_FLOAT_EQ(landed, places[back]);
        EXPECT_EQ(z.savedPointCount, back);
        for (int i = 0; i < 3; ++i) Step(z);
        EXPECT_EQ(beacons(), static_cast<size_t>(back)) << "the dropped point's beacon vanishes";
    }
}

// The teleport strike lands by the stick, kept off the far side of the stage.
TEST(ZimoraTeleport, LandsByTheStickWithinTheStage) {
    SampleWorld world;
    struct Case {
        int8_t facing;
        float x;
        int32_t stickX;
        float expected;
    };
    const Case cases[] = {
        {1, 400.0f, 1, 850.0f},  {1, 400.0f, -1, 100.0f},  {1, 400.0f, 0, 650.0f},
        {1, 700.0f, 1, 980.0f},  {-1, 800.0f, -1, 350.0f}, {-1, 300.0f, -1, 200.0f},
        {-1, 300.0f, 1, 600.0f},
    };
    for (const Case& c : cases) {
        Pair p;
        Zimora& z = *p.a;
        z.spirit = 1000;
        z.facing = c.facing;
        z.x = c.x;
        z.stickX = c.stickX;
        z.SetAction(560);
        for (int i = 0; i < 100 && !(z.sequenceIndex == 0 && z.frameIndex == 7); ++i) Step(z);
        EXPECT_FLOAT_EQ(z.x, c.expected)
            << int(c.facing) << " from " << c.x << " stick " << c.stickX;
        EXPECT_FLOAT_EQ(z.y, 0.0f);
    }
}

// The dive comes out 600 above the ground, falling at 25 and slanted 25 by
// the stick held at its frame 7 (straight down without one).
TEST(ZimoraTeleport, DiveComesDownFrom600) {
    SampleWorld world;
    for (const int32_t stick : {1, 0, -1}) {
        Pair p;
        Zimora& z = *p.a;
        z.spirit = 1000;
        z.stickX = stick;
        z.SetAction(561);
        for (int i = 0; i < 100 && z.sequenceIndex == 0; ++i) Step(z);
        ASSERT_EQ(z.sequenceIndex, 1);
        EXPECT_FLOAT_EQ(z.speedY, -25.0f);
        EXPECT_FLOAT_EQ(z.speedX, 25.0f * static_cast<float>(stick));
        EXPECT_NEAR(z.y, 600.0f - 25.0f, 0.01f) << "one fall step from 600";
        for (int i = 0; i < 200 && z.actionId == 561; ++i) Step(z);
        EXPECT_FLOAT_EQ(z.y, 0.0f);
    }
}

// Blocked projectiles charge the B trap (two a piece at level 4, 13 at
// most); the C trap releases one shot per unit until none is left; a trap
// broken by a hit on her drops the charge.
TEST(ZimoraTrap, ChargeCapsAtThirteenAndReleasesOnePerUnit) {
    SampleWorld world;
    Pair p;
    Zimora& z = *p.a;
    z.spirit = 5000;
    Learn(z, 2, 4);
    z.SetAction(540);
    for (int i = 0; i < 100 && Count(z, 820, 1) == 0; ++i) Step(z);
    ASSERT_EQ(Count(z, 820, 1), 1u);
    for (int i = 0; i < 10; ++i) {
        sampleworld::Objects(z, 820, 1)[0]->contactState = 8;
        Step(z);
    }
    EXPECT_EQ(z.storedShotCount, 13);
    for (int i = 0; i < 400 && Count(z, 820) > 0; ++i) Step(z);
    z.storedShotCount = 4;
    z.SetAction(541);
    size_t most = 0;
    for (int i = 0; i < 300 && (z.storedShotCount > 0 || Count(z, 820, 3) > 0); ++i) {
        Step(z);
        most = std::max(most, Count(z, 820, 7));
    }
    EXPECT_EQ(z.storedShotCount, 0);
    EXPECT_EQ(most, 4u);
    EXPECT_EQ(Count(z, 820, 3), 0u) << "the emptied trap closes";

    for (int i = 0; i < 400 && Count(z, 820) > 0; ++i) Step(z);
    z.storedShotCount = 6;
    z.SetAction(541);
    for (int i = 0; i < 100 && Count(z, 820, 3) == 0; ++i) Step(z);
    ASSERT_EQ(Count(z, 820, 3), 1u);
    z.SetAction(50);
    Step(z);
    EXPECT_EQ(Count(z, 820, 3), 0u);
    EXPECT_EQ(z.storedShotCount, 0) << "a broken trap drops the charge";
}

// Two throws put out both halves; they fly together and only half B sets
// off the blast, once. Started again while both are out, they dissolve.
TEST(ZimoraPair, HalvesMeetInOneBlast) {
    SampleWorld world;
    for (const bool restart : {false, true}) {
        SCOPED_TRACE(restart ? "restarted" : "met");
        Pair p;
        Zimora& z = *p.a;
        z.spirit = 5000;
        RunOut(z, 545);
        ASSERT_EQ(z.pairState, 1);
        z.x = 900.0f;
        z.facing = -1;
        RunOut(z, 545);
        ASSERT_EQ(z.pairState, 2);
        EXPECT_EQ(Count(z, 821, 0), 2u);
        if (restart) z.SetAction(545);
        size_t blasts = 0;
        bool meet = false;
        for (int i = 0; i < 600 && Count(z, 821, 0) > 0; ++i) {
            Step(z);
            const size_t b = Count(z, 821, 2);
            if (b > 0 && !meet) {
                meet = true;
                blasts = b;
            }
        }
        EXPECT_EQ(Count(z, 821, 0), 0u);
        EXPECT_EQ(meet, !restart);
        if (!restart) {
            EXPECT_EQ(blasts, 1u);
        }
        EXPECT_EQ(z.pairState, 0);
        for (int i = 0; i < 200 && z.actionId == 545; ++i) Step(z);
        EXPECT_EQ(z.pairState, restart ? 1 : 0) << "the restarted move throws a new first half";
        EXPECT_EQ(Count(z, 821, 0), restart ? 1u : 0u);
    }
}

// The held spin lasts 10 frames when let go at once and 120 held.
TEST(ZimoraSpin, HeldSpinLastsByTheButton) {
    SampleWorld world;
    struct Case {
        int16_t action;
        int button;
        bool held;
        int frames;
    };
    for (const Case c : {Case{525, 1, false, 11}, Case{525, 1, true, 121}, Case{526, 2, false, 11},
                         Case{526, 2, true, 121}}) {
        Pair p;
        Zimora& z = *p.a;
        z.spirit = 1000;
        z.buttons[c.button] = c.held ? 5 : 0;
        z.SetAction(c.action);
        int spin = 0;
        for (int i = 0; i < 400 && z.actionId == c.action; ++i) {
            Step(z);
            if (z.sequenceIndex == 1) ++spin;
        }
        EXPECT_EQ(spin, c.frames) << c.action << (c.held ? " held" : " released");
        EXPECT_EQ(Count(z, 816, 1) + Count(z, 816, 3), 1u) << "the orb is thrown";
    }
}

// The wind-up frame of the screen-wide rift is cut by the level of card 109.
TEST(ZimoraRift, WindUpCutByLevel) {
    SampleWorld world;
    struct Case {
        int16_t action;
        int8_t level;
        int ticks;
    };
    // The sample frames last 25 (530) and 55 (531) ticks.
    for (const Case c : {Case{530, 0, 25}, Case{530, 2, 20}, Case{530, 3, 15}, Case{530, 4, 10},
                         Case{531, 1, 55}, Case{531, 2, 50}, Case{531, 4, 30}}) {
        Pair p;
        Zimora& z = *p.a;
        z.spirit = 1000;
        Learn(z, 9, c.level);
        z.SetAction(c.action);
        int ticks = 0;
        for (int i = 0; i < 400 && z.actionId == c.action && z.frameIndex <= 2; ++i) {
            Step(z);
            if (z.sequenceIndex == 0 && z.frameIndex == 2) ++ticks;
        }
        EXPECT_EQ(ticks, c.ticks) << c.action << " at level " << int(c.level);
        for (int i = 0; i < 400 && z.actionId == c.action; ++i) Step(z);
        EXPECT_EQ(Count(z, 817), 0u) << "the hit box plays once";
    }
}

// Held through frame 4 the orbit spell fires its second centre (kind 4) and
// pays a second orb.
TEST(ZimoraOrbit, HoldingFiresTheSecondShot) {
    SampleWorld world;
    for (const int16_t id : {510, 511, 512, 513}) {
        for (const bool held : {false, true}) {
            Pair p;
            Zimora& z = *p.a;
            if (id >= 512) z.y = 300.0f;
            z.spirit = 1000;
            z.buttons[id == 510 || id == 512 ? 1 : 2] = held ? 5 : 0;
            z.SetAction(id);
            size_t first = 0, second = 0;
            for (int i = 0; i < 200 && z.actionId == id; ++i) {
                Step(z);
                first = std::max(first, Count(z, 812, 0));
                second = std::max(second, Count(z, 812, 4));
            }
            EXPECT_EQ(first, held ? 0u : 1u) << id;
            EXPECT_EQ(second, held ? 1u : 0u) << id;
            EXPECT_EQ(z.spirit, 800) << id;
        }
    }
}

// 566 held dashes at its 85th tick of the hold; let go after 15 ticks it
// dashes 10 updates after the release.
TEST(ZimoraRiftDash, DashComesTenAfterTheRelease) {
    SampleWorld world;
    for (const int releaseAt : {-1, 20, 5}) {
        Pair p;
        Zimora& z = *p.a;
        z.spirit = 1000;
        z.buttons[2] = 5;
        z.SetAction(566);
        for (int i = 0; i < 1000 && z.sequenceIndex == 0; ++i) Step(z);
        ASSERT_EQ(z.sequenceIndex, 1);
        int tick = 0, dashAt = -1;
        for (; tick < 200 && dashAt < 0; ++tick) {
            if (tick == releaseAt) z.buttons[2] = 0;
            Step(z);
            if (z.speedX == 25.0f) dashAt = tick;
        }
        const int expected = releaseAt < 0 ? 84 : std::max(releaseAt, 14) + 10;
        EXPECT_EQ(dashAt, expected) << "released at " << releaseAt;
        EXPECT_GE(Count(z, 826, 10), 1u) << "the carrier comes with the dash";
    }
}

// The rift dash's carrier lifts her out into the spin (sequence 2) with
// gravity 1; the spin lands and the move ends standing.
TEST(ZimoraRiftDash, CarrierHandsHerToTheSpin) {
    SampleWorld world;
    Pair p;
    Zimora& z = *p.a;
    z.spirit = 1000;
    z.SetAction(565);
    bool spun = false;
    for (int i = 0; i < 1000 && z.actionId == 565; ++i) {
        Step(z);
        if (z.sequenceIndex == 2 && !spun) {
            spun = true;
            EXPECT_FLOAT_EQ(z.gravity, 1.0f);
        }
    }
    EXPECT_TRUE(spun);
    EXPECT_EQ(z.actionId, 0);
    EXPECT_FLOAT_EQ(z.y, 0.0f);
}

}  // namespace

namespace {

// Hit during the lift, she leaves the dash: the carrier lets her go at once
// instead of throwing her reaction into sequence 2 later.
TEST(ZimoraRiftDash, CarrierLetsGoWhenSheIsHit) {
    SampleWorld world;
    Pair p;
    Zimora& z = *p.a;
    z.spirit = 1000;
    z.SetAction(565);
    for (int i = 0; i < 1000 && Count(z, 826, 9) == 0; ++i) Step(z);
    ASSERT_EQ(Count(z, 826, 9), 1u);
    z.y = 100.0f;
    z.SetAction(71);
    Step(z);
    EXPECT_EQ(Count(z, 826, 9), 0u);
    EXPECT_EQ(z.actionId, 71);
}

}  // namespace

namespace {

// The air fan throws five stars from (43, 107) ahead of her middle, fanned
// as the move's table gives them; the stars fly off and end.
TEST(ZimoraAirFan, FiveStarsFannedThenGone) {
    SampleWorld world;
    struct Case {
        int16_t action;
        float firstSpeed, near, far;
    };
    for (const Case c : {Case{522, 12.0f, 135.0f, 225.0f}, Case{523, 25.0f, 330.0f, 420.0f}}) {
        Pair p;
        Zimora& z = *p.a;
        z.spirit = 1000;
        z.y = 300.0f;
        z.SetAction(c.action);
        for (int i = 0; i < 100 && Count(z, 802) == 0; ++i) Step(z);
        const auto stars = sampleworld::Objects(z, 802);
        ASSERT_EQ(stars.size(), 5u) << c.action;
        EXPECT_EQ(z.spirit, 800);
        std::vector<float> angles;
        for (const CharacterObject* s : stars) angles.push_back(s->ParameterFloat(0));
        std::sort(angles.begin(), angles.end());
        const float n = Atan2Deg(135.0f, c.near), f = Atan2Deg(115.0f, c.far);
        const float expected[5] = {-n, -f, 0.0f, f, n};
        for (int i = 0; i < 5; ++i) EXPECT_NEAR(angles[i], expected[i], 1e-4f) << c.action;
        EXPECT_FLOAT_EQ(stars[0]->ParameterFloat(1), c.firstSpeed);
        for (int i = 0; i < 400 && Count(z, 802) > 0; ++i) Step(z);
        EXPECT_EQ(Count(z, 802), 0u);
    }
}

// The eye watches the opponent and fires one shot the moment the opponent
// is in a hit reaction.
TEST(ZimoraEye, FiresOnceWhenTheOpponentIsHit) {
    SampleWorld world;
    Pair p;
    Zimora& z = *p.a;
    z.spirit = 1000;
    z.SetAction(550);
    CharacterObject* eye = nullptr;
    for (int i = 0; i < 200 && (!eye || eye->Alpha() < 255); ++i) {
        Step(z);
        const auto eyes = sampleworld::Objects(z, 822, 2);
        eye = eyes.empty() ? nullptr : eyes[0];
    }
    ASSERT_NE(eye, nullptr);
    EXPECT_EQ(Count(z, 822, 5), 0u) << "no shot while the opponent is unhurt";
    p.b->SetAction(50);
    Step(z);
    EXPECT_EQ(Count(z, 822, 5), 1u);
    EXPECT_EQ(Count(z, 822, 4), 1u) << "the eye turns to its after-shot look";
    Step(z);
    EXPECT_EQ(Count(z, 822, 5), 1u);
}

}  // namespace

namespace {

// A blade that never hit comes back on a second throw only at level 4 of
// card 104; otherwise, or after a hit, it is recalled and ends. (Only the
// objects run: she stays in the fan's first frame.)
TEST(ZimoraFan, SecondThrowOnlyForAnUnusedBladeAtLevelFour) {
    SampleWorld world;
    struct Case {
        int8_t level;
        bool hit;
        bool secondThrow;
    };
    for (const Case c : {Case{4, false, true}, Case{3, false, false}, Case{4, true, false}}) {
        Pair p;
        Zimora& z = *p.a;
        Learn(z, 4, c.level);
        z.SetAction(505);
        z.SpawnObjectWith(811, z.x + 100.0f, z.y + 145.0f, 1, 1, {0.0f, 35.0f, 1.0f}, 3);
        CharacterObject* blade = sampleworld::Objects(z, 811, 1).at(0);
        if (c.hit) blade->remainingHits = 0;
        for (int i = 0; i < 60; ++i) z.objectManager->Update();
        const auto left = sampleworld::Objects(z, 811, 1);
        EXPECT_EQ(left.size(), c.secondThrow ? 1u : 0u)
            << "level " << int(c.level) << (c.hit ? " after a hit" : "");
        if (!left.empty()) {
            EXPECT_EQ(left[0]->workCounters[0], 3);
        }
    }
}

}  // namespace
