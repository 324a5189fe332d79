// Tovik's skill-card specials and their objects on the sample pattern: what
// each version throws at which card level, the start-up guard of the rising
// star, the spin's floor speed and its flame's life, and the thrown field.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/MathUtil.h"
#include "tests/fighters/TovikWorld.h"

namespace {

using toviktest::Objects;
using toviktest::Pair;
using toviktest::Step;

// The status update rebuilds the effective levels from the played ones.
void SetLevel(Tovik& t, int slot, int level) {
    t.skillLevels[slot] = t.bonusTable[slot] = static_cast<int8_t>(level);
}

TEST(TovikSkills, ThrownObjectsTakeTheCardLevelAndThePlace) {
    toviktest::SampleWorld world;
    const float kAny = NAN;
    const struct {
        int16_t action;
        bool air;
        int slot, level;
        int16_t object, sequence;
        float p0, p1;
    } kRows[] = {
        {505, false, 4, 0, 811, 0, 0.0f, 27.5f},   {505, false, 4, 3, 811, 0, 0.0f, 35.0f},
        {506, false, 4, 0, 811, 0, -20.0f, 27.5f}, {506, true, 4, 0, 811, 0, 30.0f, 27.5f},
        {510, false, 8, 0, 812, 0, 0.0f, 0.0f},    {512, true, 8, 4, 812, 2, 0.0f, 0.0f},
        {520, false, 1, 0, 849, 1, -85.0f, 0.0f},  {525, false, 5, 0, 849, 3, -85.0f, 0.0f},
        {525, false, 5, 2, 849, 4, -85.0f, 0.0f},  {525, false, 5, 4, 849, 5, -85.0f, 0.0f},
        {526, false, 5, 4, 849, 3, -85.0f, 0.0f},  {530, false, 9, 0, 817, 0, -70.0f, kAny},
        {531, false, 9, 0, 817, 0, -40.0f, kAny},
    };
    for (const auto& r : kRows) {
        SeedRandom(5);
        Pair p;
        Tovik& t = *p.a;
        t.spirit = 1000;
        SetLevel(t, r.slot, r.level);
        if (r.air) t.y = 200.0f;
        t.SetAction(r.action);
        const int16_t spiritBefore = t.spirit;
        std::vector<CharacterObject*> found;
        for (int i = 0; i < 200 && found.empty() && t.actionId == r.action; ++i) {
            Step(t);
            found = Objects(t, r.object, r.sequence);
        }
        ASSERT_EQ(found.size(), 1u) << r.action << " level " << r.level;
        EXPECT_FLOAT_EQ(found[0]->ParameterFloat(0), r.p0) << r.action;
        if (!std::isnan(r.p1)) {
            EXPECT_FLOAT_EQ(found[0]->ParameterFloat(1), r.p1) << r.action;
        }
        EXPECT_EQ(spiritBefore - t.spirit, 200) << r.action << " pays one orb";
    }
}

TEST(TovikSkills, RisingStarGuardsItsStartOnlyOnceTheCardIsPlayed) {
    toviktest::SampleWorld world;
    for (int level : {0, 1}) {
        Pair p;
        Tovik& t = *p.a;
        SetLevel(t, 1, level);
        t.SetAction(520);
        bool guarded = false, guardedAfter = false;
        for (int i = 0; i < 60 && t.actionId == 520; ++i) {
            t.Update();
            if (t.sequenceIndex == 0) guarded = guarded || t.strikeInvulnerability == 2;
            if (t.sequenceIndex >= 1) guardedAfter = guardedAfter || t.strikeInvulnerability > 0;
            t.ApplyMovement();
            t.SettleStatus();
            t.CountDownTimers();
            t.objectManager->Update();
        }
        EXPECT_EQ(guarded, level == 1);
        EXPECT_FALSE(guardedAfter) << "the guard ends as the star rises";
    }
}

TEST(TovikSkills, SpinKeepsItsFloorSpeedAndItsFlameLivesOnlyInTheSpin) {
    toviktest::SampleWorld world;
    for (int16_t action : {510, 511, 512, 513}) {
        SeedRandom(9);
        Pair p;
        Tovik& t = *p.a;
        t.spirit = 1000;
        if (action >= 512) t.y = 300.0f;
        t.SetAction(action);
        bool sawFlame = false;
        for (int i = 0; i < 400 && t.actionId == action; ++i) {
            Step(t);
            const bool spinning = t.actionId == action && t.sequenceIndex == 1;
            const bool flying =
                t.actionId == action && t.sequenceIndex >= 1 && t.sequenceIndex <= 3;
            if (flying) {
                EXPECT_GE(t.speedX, 2.0f) << action;
            }
            if (spinning) sawFlame = sawFlame || !Objects(t, 812).empty();
            if (!spinning) {
                EXPECT_TRUE(Objects(t, 812).empty()) << action << " tick " << i;
            }
            if (t.actionId == action && t.sequenceIndex == 4) {
                EXPECT_EQ(t.rotationZ, 0.0f);
            }
        }
        EXPECT_TRUE(sawFlame) << action;
    }
}

TEST(TovikSkills, ThrownFieldBurstsByLevelAndYieldsOnlyToALaterThrow) {
    toviktest::SampleWorld world;
    const int32_t star[3] = {FloatParameter(-70.0f), FloatParameter(30.0f), FloatParameter(0.0f)};
    // (level) -> field sequence and the tick its life runs out
    const struct {
        int level;
        int16_t field;
        int16_t life;
    } kRows[] = {{0, 1, 60}, {3, 6, 60}, {4, 6, 80}};
    for (const auto& r : kRows) {
        SeedRandom(4);
        Pair p;
        Tovik& t = *p.a;
        SetLevel(t, 9, r.level);
        ASSERT_NE(t.SpawnObject(817, 640.0f, 300.0f, 1, 1, star, 3), nullptr);
        for (int i = 0; i < 16 && !Objects(t, 817, 0).empty(); ++i) t.objectManager->Update();
        ASSERT_TRUE(Objects(t, 817, 0).empty()) << "the star bursts at its tick 15";
        ASSERT_EQ(Objects(t, 817, r.field).size(), 1u) << r.level;
        EXPECT_EQ(Objects(t, 817, 2).size(), 1u) << "one flash";
        const std::vector<CharacterObject*> sparks = Objects(t, 820, 5);
        ASSERT_EQ(sparks.size(), 6u);
        for (CharacterObject* s : sparks)
            EXPECT_EQ(s->layer, s->ParameterFloat(0) < 0.0f ? 1 : -1) << s->ParameterFloat(0);
        CharacterObject* field = Objects(t, 817, r.field)[0];
        while (field->workCounters[1] == 0 && field->actionTicks < 200) t.objectManager->Update();
        EXPECT_EQ(field->actionTicks, r.life + 2) << r.level;
    }
    // A throw's own field stays; the next throw replaces it.
    SeedRandom(4);
    Pair p;
    Tovik& t = *p.a;
    t.spirit = 1000;
    t.SetAction(530);
    for (int i = 0; i < 200 && t.actionId == 530; ++i) Step(t);
    std::vector<CharacterObject*> fields = Objects(t, 817, 1);
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_EQ(fields[0]->workCounters[1], 0) << "not stopped by the use that made it";
    t.SetAction(530);
    Step(t);
    EXPECT_EQ(fields[0]->workCounters[1], 1) << "a later throw replaces it";
}

}  // namespace

namespace {

using toviktest::Objects;
using toviktest::Pair;
using toviktest::Step;

CharacterObject* Put(Tovik& t, int16_t id, float x, float y, std::initializer_list<float> values) {
    int32_t raw[3] = {};
    int n = 0;
    for (float v : values) raw[n++] = FloatParameter(v);
    return t.SpawnObject(id, x, y, 1, 1, raw, n);
}

TEST(TovikSkills, ChargedFlaskTakesItsSpeedFromTheHeldCharge) {
    toviktest::SampleWorld world;
    // (action, button held) -> the flask's second value (charge / 40)
    const struct {
        int16_t action;
        bool held;
        float speed;
    } kRows[] = {{540, false, 0.0f}, {540, true, 1.5f}, {541, true, 3.0f}, {543, true, 3.0f}};
    for (const auto& r : kRows) {
        SeedRandom(2);
        Pair p;
        Tovik& t = *p.a;
        t.spirit = 1000;
        if (r.action >= 542) t.y = 300.0f;
        t.buttons[r.action == 540 || r.action == 542 ? 1 : 2] = r.held ? 5 : 0;
        t.SetAction(r.action);
        std::vector<CharacterObject*> flask;
        for (int i = 0; i < 300 && flask.empty() && t.actionId == r.action; ++i) {
            Step(t);
            flask = Objects(t, 820, 0);
        }
        ASSERT_EQ(flask.size(), 1u) << r.action;
        EXPECT_FLOAT_EQ(flask[0]->ParameterFloat(1), r.speed) << r.action << " held " << r.held;
        if (r.action >= 542) {
            EXPECT_EQ(Objects(t, 820, 11).size(), 1u) << "the circle under Tovik";
        }
    }
}

TEST(TovikSkills, GeyserRowGrowsWithTheLevel) {
    toviktest::SampleWorld world;
    // (slot-6 level) -> geysers raised and their launch speed
    const struct {
        int level;
        size_t geysers;
        float launch;
    } kRows[] = {{0, 3, 9.0f}, {2, 4, 11.0f}, {3, 4, 13.0f}, {4, 5, 18.0f}};
    for (const auto& r : kRows) {
        SeedRandom(6);
        Pair p;
        Tovik& t = *p.a;
        t.skillLevels[6] = t.bonusTable[6] = static_cast<int8_t>(r.level);
        ASSERT_NE(Put(t, 821, 640.0f, 0.0f, {0.0f, 0.0f, 0.0f}), nullptr);
        size_t most = 0;
        for (int i = 0; i < 300 && !t.objectManager->GetObjectList().empty(); ++i) {
            t.objectManager->Update();
            const std::vector<CharacterObject*> g = Objects(t, 821, 5);
            most = std::max(most, g.size());
            for (CharacterObject* o : g) EXPECT_FLOAT_EQ(o->ParameterFloat(1), r.launch);
        }
        EXPECT_EQ(most, r.geysers) << "level " << r.level;
        EXPECT_TRUE(t.objectManager->GetObjectList().empty());
    }
}

TEST(TovikSkills, BombSettlesSoftlyBouncesOutwardOnlyAndBlowsUpAtThreeSeconds) {
    toviktest::SampleWorld world;
    SeedRandom(8);
    Pair p;
    Tovik& t = *p.a;
    CharacterObject* soft = Put(t, 822, 640.0f, 1.0f, {0.0f, 0.0f, 0.0f});
    CharacterObject* outward = Put(t, 822, 1290.0f, 0.0f, {5.0f, 0.0f, 0.0f});
    CharacterObject* inward = Put(t, 822, 1290.0f, 0.0f, {-5.0f, 0.0f, 0.0f});
    for (int i = 0; i < 4; ++i) t.objectManager->Update();
    EXPECT_EQ(soft->speedY, 0.0f) << "a soft landing stops instead of bouncing";
    EXPECT_LT(outward->speedX, 0.0f) << "moving out past 1280 turns back";
    EXPECT_LT(inward->speedX, 0.0f) << "moving in keeps its way";
    EXPECT_GT(inward->speedX, -5.0f);
    // Ticks 0 to 180: it blows up on its 181st update.
    for (int i = 4; i < 181; ++i) t.objectManager->Update();
    EXPECT_TRUE(Objects(t, 822, 0).empty());
    EXPECT_EQ(Objects(t, 822, 1).size(), 3u) << "one blast per bomb";
    EXPECT_EQ(Objects(t, 822, 2).size(), 18u) << "six sparks per bomb";
}

TEST(TovikSkills, PillarChainRaisesPillarsByTheLevel) {
    toviktest::SampleWorld world;
    for (const auto& [level, pillars] : {std::pair{0, 0u}, std::pair{1, 2u}, std::pair{4, 4u}}) {
        SeedRandom(1);
        Pair p;
        Tovik& t = *p.a;
        t.skillLevels[2] = t.bonusTable[2] = static_cast<int8_t>(level);
        ASSERT_NE(Put(t, 820, 640.0f, 0.0f, {0.0f, 0.0f, 2.0f}), nullptr);
        size_t most = 0;
        int life = 0;
        for (; life < 40 && !Objects(t, 820, 2).empty(); ++life) {
            t.objectManager->Update();
            most = std::max(most, Objects(t, 820, 4).size());
        }
        EXPECT_EQ(most, pillars) << "level " << level;
        EXPECT_EQ(life, 11) << "the chain ends at its tick 10 (its 11th update)";
    }
}

}  // namespace

namespace {

using toviktest::Objects;
using toviktest::Pair;
using toviktest::Step;

// The flying shots of 825 (sequences 0 to 3), in spawn order.
std::vector<CharacterObject*> Shots825(Tovik& t) {
    std::vector<CharacterObject*> out;
    for (CharacterObject* o : t.objectManager->GetObjectList())
        if (o->actionId == 825 && o->sequenceIndex <= 3) out.push_back(o);
    return out;
}

TEST(TovikSkills, WeavingVolleySwingsAroundTheAimEveryFourthFrame) {
    toviktest::SampleWorld world;
    // The weave runs 0, -30, 60, -90, 120, -150; its width is 20 (B) or 30 (C).
    const float kWeave[] = {0.0f, -30.0f, 60.0f, -90.0f, 120.0f, -150.0f};
    for (int16_t action : {560, 561}) {
        SeedRandom(3);
        Pair p;
        Tovik& t = *p.a;
        t.spirit = 1000;
        t.buttons[action == 560 ? 1 : 2] = 5;
        t.SetAction(action);
        std::vector<float> angles;
        std::vector<int> fired;
        bool glow = false;
        for (int i = 0; i < 300 && t.actionId == action; ++i) {
            const size_t before = angles.size();
            Step(t);
            glow = glow || !Objects(t, 825, 4).empty();
            for (CharacterObject* o : t.objectManager->GetObjectList()) {
                // Shots thrown this frame have had their first update.
                if (o->actionId == 825 && o->sequenceIndex <= 3 && o->actionTicks == 1)
                    angles.push_back(o->ParameterFloat(0));
            }
            if (angles.size() > before) fired.push_back(i);
        }
        EXPECT_TRUE(glow) << "the glow rides on the hand";
        ASSERT_GE(angles.size(), 3u) << action;
        const float width = action == 560 ? 20.0f : 30.0f;
        for (size_t k = 0; k < angles.size() && k < std::size(kWeave); ++k)
            EXPECT_NEAR(angles[k], width * SinDeg(kWeave[k]) * 0.98f, 1e-3f)
                << action << " shot " << k;
        for (size_t k = 1; k < fired.size(); ++k) EXPECT_EQ(fired[k] - fired[k - 1], 4);
        EXPECT_EQ(t.spirit, 800) << "one orb";
        EXPECT_TRUE(Objects(t, 825, 4).empty()) << "the glow ends with the action";
    }
}

TEST(TovikSkills, AirVolleyThatLandsStopsFiring) {
    toviktest::SampleWorld world;
    SeedRandom(3);
    Pair p;
    Tovik& t = *p.a;
    t.spirit = 1000;
    t.buttons[1] = 5;
    t.y = 300.0f;
    t.SetAction(562);
    EXPECT_EQ(t.gravity, 0.0f) << "the air start hangs";
    for (int i = 0; i < 300 && t.actionWork1 == 0; ++i) Step(t);
    ASSERT_EQ(t.sequenceIndex, 2);
    t.y = 0.0f;  // the ground comes up to meet the volley
    t.speedY = -5.0f;
    Step(t);
    ASSERT_EQ(t.actionId, 562);
    EXPECT_EQ(t.sequenceIndex, 5);
    const size_t shots = Objects(t, 825).size();
    for (int i = 0; i < 8 && t.actionId == 562; ++i) Step(t);
    size_t flying = 0;
    for (CharacterObject* o : Objects(t, 825))
        if (o->sequenceIndex <= 3 && o->actionTicks < 8) ++flying;
    EXPECT_EQ(flying, 0u) << "no shot after the landing (" << shots << " before)";
}

TEST(TovikSkills, ShotFlashesOnAClashAndVanishesWhenErased) {
    toviktest::SampleWorld world;
    // contact state -> the shot's sequence after one update (-1: gone),
    // and whether a flash 825/7 was thrown
    const struct {
        uint8_t contact;
        int16_t after;
        bool flash;
    } kRows[] = {{0, 0, false}, {4, 6, true}, {5, -1, false}};
    for (const auto& r : kRows) {
        SeedRandom(1);
        Pair p;
        Tovik& t = *p.a;
        int32_t raw[3] = {FloatParameter(10.0f), FloatParameter(15.0f), FloatParameter(0.0f)};
        CharacterObject* shot = t.SpawnObject(825, 640.0f, 200.0f, 1, 1, raw, 3);
        ASSERT_NE(shot, nullptr);
        shot->contactState = r.contact;
        t.objectManager->Update();
        const std::vector<CharacterObject*> left = Shots825(t);
        std::vector<CharacterObject*> spent = Objects(t, 825, 6);
        if (r.after < 0) {
            EXPECT_TRUE(left.empty() && spent.empty()) << int(r.contact);
        } else if (r.after == 0) {
            ASSERT_EQ(left.size(), 1u);
            EXPECT_GT(left[0]->x, 640.0f) << "it flies on";
            EXPECT_NEAR(left[0]->ParameterFloat(0), 9.8f, 1e-4f) << "the path straightens";
            EXPECT_NEAR(left[0]->ParameterFloat(1), 15.75f, 1e-4f) << "and speeds up";
        } else {
            ASSERT_EQ(spent.size(), 1u) << int(r.contact);
            EXPECT_EQ(spent[0]->x, 640.0f) << "a spent shot stops";
        }
        EXPECT_EQ(Objects(t, 825, 7).size(), r.flash ? 1u : 0u) << int(r.contact);
    }
    // A spent shot shrinks away by its tick 30.
    SeedRandom(1);
    Pair p;
    Tovik& t = *p.a;
    int32_t raw[3] = {0, 0, FloatParameter(6.0f)};
    ASSERT_NE(t.SpawnObject(825, 640.0f, 200.0f, 1, 1, raw, 3), nullptr);
    int life = 0;
    for (; life < 60 && !Objects(t, 825, 6).empty(); ++life) t.objectManager->Update();
    EXPECT_EQ(life, 31);
}

}  // namespace

namespace {

using toviktest::Objects;
using toviktest::Pair;
using toviktest::Step;

TEST(TovikSkills, StarFanHasTheSameShapeWhateverTheButtonDoes) {
    toviktest::SampleWorld world;
    // (action, slot-11 level, C held) -> hop speed, first rise, wave sequence
    const struct {
        int16_t action;
        int level;
        bool held;
        float hop, rise;
        int16_t wave;
    } kRows[] = {
        {570, 0, true, 30.0f, 10.0f, 0},
        {570, 0, false, 30.0f, 10.0f, 0},
        {571, 3, true, 45.0f, 20.0f, 0},
        {573, 4, false, 45.0f, 20.0f, 6},
    };
    for (const auto& r : kRows) {
        SeedRandom(7);
        Pair p;
        Tovik& t = *p.a;
        t.spirit = 1000;
        t.skillLevels[11] = t.bonusTable[11] = static_cast<int8_t>(r.level);
        if (r.action >= 572) t.y = 300.0f;
        t.buttons[2] = r.held ? 5 : 0;
        t.SetAction(r.action);
        for (int i = 0; i < 300 && Objects(t, 827, 4).empty() && t.actionId == r.action; ++i)
            Step(t);
        const std::vector<CharacterObject*> rolling = Objects(t, 827, 4);
        ASSERT_EQ(rolling.size(), 1u) << r.action;
        // Each has flown its first frame, losing 1.5 of its hop speed.
        const float hop = r.hop - 1.5f;
        EXPECT_FLOAT_EQ(rolling[0]->ParameterFloat(0), hop);
        EXPECT_FLOAT_EQ(rolling[0]->x, t.x + 44.0f + hop);
        std::vector<float> rises;
        for (CharacterObject* o : Objects(t, 827, r.wave)) {
            EXPECT_FLOAT_EQ(o->ParameterFloat(0), hop);
            rises.push_back(o->ParameterFloat(1));
        }
        std::sort(rises.begin(), rises.end());
        const std::vector<float> want = {-(r.rise + 10.0f), -(r.rise + 5.0f), -r.rise, r.rise,
                                         r.rise + 5.0f,     r.rise + 10.0f};
        EXPECT_EQ(rises, want) << r.action;
        EXPECT_EQ(t.spirit, 800) << "one orb";
        for (int i = 0; i < 300 && t.actionId == r.action; ++i) Step(t);
        EXPECT_NE(t.actionId, r.action) << "the action comes to rest";
    }
}

CharacterObject* Put827(Tovik& t, std::initializer_list<float> values) {
    int32_t raw[3] = {};
    int n = 0;
    for (float v : values) raw[n++] = FloatParameter(v);
    return t.SpawnObject(827, 640.0f, 200.0f, 1, 1, raw, n);
}

TEST(TovikSkills, RollingStarBurstsIntoAGrowingStarAndEightSpreadingOnes) {
    toviktest::SampleWorld world;
    SeedRandom(2);
    Pair p;
    Tovik& t = *p.a;
    ASSERT_NE(Put827(t, {30.0f, 0.0f, 4.0f}), nullptr);
    int frames = 0;
    for (; frames < 40 && !Objects(t, 827, 4).empty(); ++frames) t.objectManager->Update();
    EXPECT_EQ(frames, 18);
    EXPECT_EQ(Objects(t, 827, 1).size(), 1u) << "growing star";
    EXPECT_EQ(Objects(t, 827, 2).size(), 1u) << "flash";
    const std::vector<CharacterObject*> ground = Objects(t, 827, 3);
    ASSERT_EQ(ground.size(), 1u);
    EXPECT_EQ(ground[0]->y, 0.0f);
    EXPECT_EQ(ground[0]->layer, -1);
    EXPECT_EQ(Objects(t, 827, 7).size(), 8u) << "spreading stars";
}

TEST(TovikSkills, SpreadingStarHoldsItsHitTenTicksThenGrazesAtMostFiveTimes) {
    toviktest::SampleWorld world;
    for (int level : {0, 2}) {
        SeedRandom(2);
        Pair p;
        Tovik& t = *p.a;
        t.skillLevels[11] = t.bonusTable[11] = static_cast<int8_t>(level);
        CharacterObject* star = Put827(t, {0.0f, 10.0f, 7.0f});
        ASSERT_NE(star, nullptr);
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(star->remainingHits, 0) << "tick " << i;
            t.objectManager->Update();
        }
        // Untouched, it stops at its tick 10 x level + 20.
        while (star->workCounters[0] == 0 && star->actionTicks < 200) t.objectManager->Update();
        EXPECT_EQ(star->actionTicks, 10 * level + 20) << level;
    }
    SeedRandom(2);
    Pair p;
    Tovik& t = *p.a;
    t.skillLevels[11] = t.bonusTable[11] = 4;
    CharacterObject* star = Put827(t, {0.0f, 10.0f, 7.0f});
    for (int i = 0; i < 11; ++i) t.objectManager->Update();
    int grazes = 0;
    while (star->workCounters[0] == 0 && grazes < 20) {
        if (star->remainingHits > 0) {
            --star->remainingHits;  // a graze
            star->contactState = 6;
            ++grazes;
        }
        t.objectManager->Update();
    }
    EXPECT_EQ(grazes, 5);
    EXPECT_EQ(star->remainingHits, 0);
}

TEST(TovikSkills, HoppingWaveStopsAfterEighteenFramesAndFadesItsTrail) {
    toviktest::SampleWorld world;
    SeedRandom(2);
    Pair p;
    Tovik& t = *p.a;
    CharacterObject* wave = Put827(t, {30.0f, 10.0f, 6.0f});
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(wave->remainingHits, 1);
    int hops = 0;
    for (; hops < 40; ++hops) {
        t.objectManager->Update();
        if (wave->speedX == 0.0f) break;
    }
    EXPECT_EQ(hops, 18);
    EXPECT_GT(wave->x, 640.0f);
    EXPECT_EQ(wave->color >> 24, 0u) << "hidden";
    // The trail takes the alphas 255, 235, ..., 35 (the first with the
    // stop): eleven more fades, and the update that finds 15 ends it.
    int fades = 0;
    for (; fades < 40 && !Objects(t, 827, 6).empty(); ++fades) t.objectManager->Update();
    EXPECT_EQ(fades, 12);
}

}  // namespace

namespace {

using toviktest::Objects;
using toviktest::Pair;
using toviktest::Step;

TEST(TovikSkills, GreatBeamTakesItsSizeFromTheLevelAndStopsWhenItsHitsRunOut) {
    toviktest::SampleWorld world;
    // (action, slot-7 level) -> thickness and length growth of the first frame
    const struct {
        int16_t action;
        int level;
        float thickness, growth;
    } kRows[] = {
        {565, 0, 1.5f, 25.0f},
        {566, 3, 1.5f, 55.0f},
        {565, 4, 1.75f, 65.0f},
        {568, 4, 1.75f, 45.0f},
    };
    for (const auto& r : kRows) {
        SeedRandom(4);
        Pair p;
        Tovik& t = *p.a;
        t.spirit = 1000;
        t.skillLevels[7] = t.bonusTable[7] = static_cast<int8_t>(r.level);
        if (r.action >= 567) t.y = 300.0f;
        t.buttons[r.action == 565 || r.action == 567 ? 1 : 2] = 5;
        t.SetAction(r.action);
        bool glow = false;
        for (int i = 0; i < 300 && Objects(t, 826, 10).empty() && t.actionId == r.action; ++i) {
            Step(t);
            glow = glow || !Objects(t, 826, 4).empty();
        }
        EXPECT_TRUE(glow) << "the glow rides on the hand while charging";
        const std::vector<CharacterObject*> beams = Objects(t, 826, 10);
        ASSERT_EQ(beams.size(), 1u) << r.action;
        CharacterObject* beam = beams[0];
        EXPECT_FLOAT_EQ(beam->scaleY, r.thickness) << r.action;
        EXPECT_FLOAT_EQ(beam->workValues[1], r.growth) << r.action << " length";
        EXPECT_FLOAT_EQ(beam->ParameterFloat(1), r.growth + 3.0f) << "firing speeds the growth";
        EXPECT_EQ(Objects(t, 826, 9).size(), 1u) << "mouth";
        EXPECT_EQ(Objects(t, 826, 11).size(), 1u) << "tip";
        EXPECT_EQ(t.spirit, 800) << "one orb";
        // Its hits run out while Tovik still holds the shot: it stops and shrinks.
        beam->remainingHits = 0;
        Step(t);
        ASSERT_EQ(t.actionId, r.action);
        EXPECT_EQ(beam->workCounters[0], 1) << "stopping";
        int life = 0;
        for (; life < 100 && !Objects(t, 826, 10).empty(); ++life) Step(t);
        EXPECT_LT(life, 100) << "the stopped beam shrinks away";
        for (int i = 0; i < 300 && t.actionId == r.action; ++i) Step(t);
        EXPECT_NE(t.actionId, r.action) << "the action comes to rest";
        for (int i = 0; i < 100 && !Objects(t, 826).empty(); ++i) Step(t);
        EXPECT_TRUE(Objects(t, 826).empty()) << "every piece ends";
    }
}

}  // namespace
