#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "battle/BattleEffect.h"
#include "battle/ShellSeam.h"
#include "battle/StateHash.h"
#include "battle/WeatherIds.h"
#include "common/battle/Environment.h"
#include "engine/MathUtil.h"
#include "tests/battle/TestOwner.h"
#include "tests/fixtures/ScopedSeam.h"
#include "tools/PatternFormat.h"
#include "tools/SampleEffects.h"

namespace {

using tools::PatternFile;
using tools::PatternFrame;
using tools::PatternRecord;
using tools::PatternSequence;

// Every id the rules name, each with `frames` frames of duration 4, except
// the signs (112, 137) whose first frame holds for a long time.
std::vector<uint8_t> EffectData(int frames = 6) {
    std::vector<int> ids;
    for (int id = 1; id <= 16; ++id) ids.push_back(id);
    ids.push_back(38);
    for (int id = 50; id <= 71; ++id) ids.push_back(id);
    for (int id : {100, 101, 102, 103, 104, 105, 106, 112, 113, 115}) ids.push_back(id);
    for (int id = 123; id <= 142; ++id) ids.push_back(id);
    for (int id = 150; id <= 165; ++id) ids.push_back(id);
    for (int id = 200; id <= 202; ++id) ids.push_back(id);
    for (int id = 300; id <= 309; ++id) ids.push_back(id);
    PatternFile file;
    file.characterVariant = false;
    for (int id : ids) {
        PatternSequence s;
        for (int n = 0; n < frames; ++n) {
            PatternFrame f;
            f.duration = (id == 112 || id == 137) && n == 0 ? 1000 : 4;
            f.sourceWidth = f.sourceHeight = 8;
            s.frames.push_back(f);
        }
        file.records.push_back(PatternRecord::Action(id, s));
    }
    return tools::EncodePatternFile(file);
}

std::vector<uint32_t>* g_sounds = nullptr;

class BattleEffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedRounding_ = std::fegetround();
        std::fesetround(FE_UPWARD);  // as on the game loop
        const std::vector<uint8_t> bytes = EffectData();
        std::string error;
        ASSERT_TRUE(LoadEffectPatternBytes(bytes.data(), bytes.size(), "data/effect/", nullptr,
                                           manager.Textures(), manager.Sequences(),
                                           manager.SequenceQueue(), &error))
            << error;
        manager.Preallocate(256);
        g_sounds = &sounds;
        shellSeam->playSystemSe = [](uint32_t n) { g_sounds->push_back(n); };
        effectSeam->weatherTimer = &weatherTimer;
        g_activeWeather = kWeatherNone;
        SeedRandom(1234);
    }
    void TearDown() override {
        g_sounds = nullptr;
        g_activeWeather = kWeatherNone;
        std::fesetround(savedRounding_);
    }
    EffectObject* Create(int32_t id, float x = 100.0f, float y = 50.0f,
                         AnimationObject* owner = nullptr) {
        return manager.CreateObject(id, x, y, 1, 1, owner);
    }
    std::map<int, int> CountById() {
        std::map<int, int> counts;
        for (EffectObjectBase* b : manager.Objects())
            ++counts[static_cast<EffectObject*>(b)->actionId];
        return counts;
    }
    // The next n words of the generator, which is then put back.
    static std::vector<uint32_t> Peek(uint32_t seed, int n) {
        SeedRandom(seed);
        std::vector<uint32_t> words;
        for (int i = 0; i < n; ++i) words.push_back(RandomUInt32());
        SeedRandom(seed);
        return words;
    }

    fixtures::ScopedSeam<BattleShellSeam> shellSeam{g_battleShellSeam};
    fixtures::ScopedSeam<BattleEffectSeam> effectSeam{g_battleEffectSeam};
    CEffectManager<EffectObject> manager;
    testowner::EffectSpawnSeam seam{manager};
    std::vector<uint32_t> sounds;
    int32_t weatherTimer = 0;
    int savedRounding_ = FE_TONEAREST;
};

float Raw(uint32_t word, uint32_t n) { return static_cast<float>(word % n); }
float Step(uint32_t word, uint32_t n) { return static_cast<float>(RandomRange(word, n)); }

// Which draws (range step r or raw modulo r') feed which fields, in order.
TEST_F(BattleEffectTest, StartRulesDrawInTheirOrderAndKind) {
    const uint32_t seed = 99;
    {
        std::vector<uint32_t> w = Peek(seed, 3);
        EffectObject* e = Create(101);
        EXPECT_EQ(0.1f + Raw(w[0], 200) * 0.01f, e->scaleX);
        EXPECT_EQ(Raw(w[1], 60) - 30.0f, e->speedX);
        EXPECT_EQ(Raw(w[2], 60) - 30.0f, e->speedY);
    }
    {
        std::vector<uint32_t> w = Peek(seed, 4);
        EffectObject* e = Create(102);
        EXPECT_EQ(2.0f + Raw(w[0], 1400) * 0.01f, e->scaleX);
        EXPECT_EQ(1.0f + Raw(w[1], 300) * 0.01f, e->scaleY);
        const float a = Raw(w[2], 360), s = 5.0f + Raw(w[3], 20);
        EXPECT_EQ(CosDeg(a) * s, e->speedX);
        EXPECT_EQ(SinDeg(a) * s, e->speedY);
        EXPECT_EQ(-a, e->rotationZ);
    }
    {
        std::vector<uint32_t> w = Peek(seed, 2);
        EffectObject* e = Create(136);
        EXPECT_EQ(0.5f + Step(w[0], 15) * 0.1f, e->scaleX);
        EXPECT_EQ(1.0f + Step(w[1], 10) * 0.1f, e->scaleY);
        EXPECT_EQ(0, e->Alpha());
    }
    {
        std::vector<uint32_t> w = Peek(seed, 6);
        EffectObject* e = Create(163);
        EXPECT_EQ(Step(w[0], 360), e->rotationZ);
        EXPECT_EQ(0.7f + Step(w[1], 60) * 0.01f, e->scaleX);
        EXPECT_EQ(4.0f + Step(w[2], 6), e->effectWork1);
        EXPECT_EQ(7.0f - Step(w[3], 14), e->effectWork2);
        EXPECT_EQ(2.0f + Step(w[4], 120) * 0.1f, e->speedY);
        EXPECT_EQ(20.0f + Step(w[5], 300) * 0.1f, e->speedX);
    }
    {
        // The orb draws its speed before its angle on its first tick.
        std::vector<uint32_t> w = Peek(seed, 3);
        EffectObject* e = Create(201);
        EXPECT_EQ(Step(w[0], 360), e->rotationZ);
        SeedRandom(seed);
        std::vector<uint32_t> u = Peek(seed, 5);
        AnimationObjectBase expected;
        expected.SetVelocityFromAngle(-Step(u[1], 180), 4.0f + Step(u[0], 8));
        e->rotationZ = 0;
        e->y = 100;
        manager.Update();
        EXPECT_EQ(expected.speedX, e->speedX);
        EXPECT_EQ(expected.speedY - 0.25f, e->speedY);
        EXPECT_EQ(-12.0f, e->rotationZ);
    }
}

TEST_F(BattleEffectTest, GuardFlashSpawnsFortyTwoEffectsUpdatedInTheSameTick) {
    EffectObject* flash = Create(53);
    manager.Update();
    std::map<int, int> counts = CountById();
    EXPECT_EQ(1, counts[53]);
    EXPECT_EQ(1, counts[104]);
    EXPECT_EQ(16, counts[101]);
    EXPECT_EQ(8, counts[102]);
    EXPECT_EQ(8, counts[103]);
    EXPECT_EQ(3, counts[200]);
    EXPECT_EQ(6, counts[201]);
    // The orbs may add sparkles (202) of their own in the same tick.
    EXPECT_EQ(43u + counts[202], manager.Objects().size());
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(38u, sounds[0]);
    for (EffectObjectBase* b : manager.Objects()) {
        EffectObject* e = static_cast<EffectObject*>(b);
        EXPECT_EQ(1, e->actionTicks) << e->actionId;  // every child animated once
        if (e != flash && e->actionId != 202) {
            EXPECT_EQ(flash, e->owner);
        }
    }
    // Fade 10 and RG on the flash itself.
    EXPECT_EQ(0xF5F5F5FFu, flash->color);
    EXPECT_FLOAT_EQ(1.3f, flash->scaleX);
}

TEST_F(BattleEffectTest, FadeRulesEndAtTheirThresholds) {
    struct Case {
        int32_t id;
        uint8_t alpha;
        bool alive;
        uint8_t alphaAfter;
    };
    const Case cases[] = {
        {100, 20, false, 0},                      // fade 20: ends at alpha <= 20
        {100, 21, true, 1},  {150, 15, true, 0},  // fade< 15: alpha 15 is not below 15
        {150, 14, false, 0}, {58, 20, false, 0}, {165, 16, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EffectObject* e = Create(c.id);
        e->actionTicks = 1;  // past the first tick's spawns
        e->SetAlpha(c.alpha);
        manager.Update();
        const bool alive = manager.Objects().size() == 1;
        EXPECT_EQ(c.alive, alive);
        if (alive) {
            EXPECT_EQ(c.alphaAfter, e->Alpha());
        }
        manager.Clear();
    }
}

TEST_F(BattleEffectTest, ParticleWhoseFadeAndAnimationEndTogetherIsReleasedThatTick) {
    EffectObject* e = Create(101);
    e->SetAlpha(20);
    e->frameIndex = 5;
    e->frameTimer = 3;
    manager.Update();
    EXPECT_TRUE(manager.Objects().empty());
    // Its slot is the next one handed out.
    EXPECT_EQ(e, Create(130));
}

TEST_F(BattleEffectTest, StatusSignsHoldWhileTheFighterCannotBeHit) {
    struct Case {
        int16_t limit;
        int16_t protection;
        int16_t ownerAction;
        bool holds;
    };
    const Case cases[] = {
        {100, 0, 0, true},                       // limit reached
        {100, 0, 99, false},                     // down for the count
        {50, 0, 0, false},   {50, 10, 0, true},  // protected
        {100, 10, 99, true},
    };
    static EffectOwnerStatus status;
    effectSeam->readOwnerStatus = [](const AnimationObject*, EffectOwnerStatus* out) {
        *out = status;
    };
    for (int32_t id : {112, 137}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << id << " limit " << c.limit << " protection "
                                            << c.protection << " action " << c.ownerAction);
            status = {c.limit, c.protection};
            EffectObject* owner = Create(130, 300.0f, 10.0f);
            owner->actionId = c.ownerAction;
            EffectObject* sign = Create(id, 0.0f, 0.0f, owner);
            // Tick 1 jumps to frame 1 (duration 4); ticks 2 to 4 fade by 20.
            for (int i = 0; i < 4; ++i) manager.Update();
            EXPECT_EQ(c.holds ? 0 : 1, sign->frameIndex);
            EXPECT_EQ(300.0f, sign->x);
            EXPECT_EQ(110.0f, sign->y);
            EXPECT_EQ(c.holds ? 255 : 255 - 3 * 20, sign->Alpha());
            manager.Clear();
        }
    }
    // Without an owner the sign ends.
    Create(112);
    manager.Update();
    EXPECT_TRUE(manager.Objects().empty());
}

TEST_F(BattleEffectTest, RisingSignThirtyTicksAndIdsWithoutRulesStay) {
    EffectObject* sign = Create(136);
    EffectObject* still = Create(130);
    EffectObject* high = Create(305);
    int peakTick = -1;
    int ticks = 0;
    while (manager.Objects().size() == 3 && ticks < 100) {
        manager.Update();
        ++ticks;
        if (sign->alive && sign->Alpha() == 255 && peakTick < 0) peakTick = ticks;
    }
    EXPECT_EQ(31, ticks);     // t = 0..29 draw, t = 30 ends it
    EXPECT_EQ(16, peakTick);  // updated at t = 15
    EXPECT_EQ(0, still->frameIndex);
    EXPECT_EQ(0, still->actionTicks);
    EXPECT_EQ(0, high->actionTicks);
}

TEST_F(BattleEffectTest, CollectedOrbsMoveTheWeatherTimer) {
    struct Case {
        int32_t id;
        int32_t weather;
        int32_t timer;
        int32_t after;
    };
    const Case cases[] = {
        {200, 3, 30, 1},
        {200, 3, 41, 1},
        {200, 3, 42, 2},
        {200, kWeatherNone, 980, 999},
        {200, kWeatherNone, 100, 140},
        {201, 3, 6, 1},
        {201, 3, 7, 2},
        {201, kWeatherNone, 997, 999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.id << " weather " << c.weather << " timer " << c.timer);
        g_activeWeather = c.weather;
        weatherTimer = c.timer;
        sounds.clear();
        EffectObject* orb = Create(c.id, 100.0f, 300.0f);
        orb->actionTicks = 70;
        orb->SetAlpha(10);
        manager.Update();
        EXPECT_EQ(c.after, weatherTimer);
        EXPECT_EQ(std::vector<uint32_t>{26}, sounds);
        EXPECT_EQ(0u, CountById()[c.id]);
        manager.Clear();
    }
}

TEST_F(BattleEffectTest, DebrisTrailsEverySixthTickAndOrbsHoldWhileOnTheGround) {
    EffectObject* debris = Create(160, 100.0f, 400.0f);
    std::map<int, int> start = CountById();
    EXPECT_EQ(2, start[162]);
    EXPECT_EQ(2, start[163]);
    EXPECT_EQ(2, start[164]);
    EXPECT_EQ(1, start[165]);
    std::vector<int> trail;
    for (int i = 0; i < 13; ++i) {
        manager.Update();
        trail.push_back(CountById()[161]);
    }
    // 161 at t = 0, 6 and 12, behind the fighters.
    EXPECT_EQ((std::vector<int>{1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3}), trail);
    for (EffectObjectBase* b : manager.Objects()) {
        const EffectObject* e = static_cast<EffectObject*>(b);
        EXPECT_EQ(e->actionId == 161 ? -1 : 1, e->layer) << e->actionId;
    }
    EXPECT_EQ(1, debris->alive);
    manager.Clear();

    // Touching the ground puts the orb back to t = 60, so it does not fade
    // in that tick; off the ground it fades from t = 61.
    EffectObject* orb = Create(200, 100.0f, 300.0f);
    manager.Update();
    orb->actionTicks = 80;
    orb->y = -1.0f;
    orb->speedY = -2.0f;
    manager.Update();
    EXPECT_EQ(61, orb->actionTicks);
    EXPECT_EQ(255, orb->Alpha());
    orb->y = 100.0f;
    orb->speedY = 5.0f;
    manager.Update();
    EXPECT_EQ(240, orb->Alpha());
}

TEST_F(BattleEffectTest, SameSeedSameFramesDifferentSeedDiffers) {
    auto run = [this](uint32_t seed) {
        manager.Clear();
        SeedRandom(seed);
        std::vector<uint64_t> frames;
        Create(3, 400.0f, 80.0f);
        Create(53, 600.0f, 120.0f);
        Create(160, 500.0f, 60.0f);
        for (int i = 0; i < 60; ++i) {
            manager.Update();
            frames.push_back(statehash::StateHash().Effects(manager).U32(RandomUInt32()).Value());
        }
        return frames;
    };
    const std::vector<uint64_t> a = run(7), b = run(7), c = run(8);
    EXPECT_EQ(-1, statehash::FirstDifference(a, b));
    EXPECT_EQ(0, statehash::FirstDifference(a, c));
}

TEST_F(BattleEffectTest, SampleDataLetsEveryRuleRunAndOrbsReachTheTimer) {
    CEffectManager<EffectObject> sample;
    for (const tools::ArchiveEntry& e : tools::SampleEffectEntries()) {
        if (e.name != "data/effect/effect.pat") continue;
        std::string error;
        ASSERT_TRUE(LoadEffectPatternBytes(e.data.data(), e.data.size(), "data/effect/", nullptr,
                                           sample.Textures(), sample.Sequences(),
                                           sample.SequenceQueue(), &error))
            << error;
    }
    for (int id : tools::SampleEffectIds()) EXPECT_EQ(1u, sample.Sequences().count(id)) << id;
    testowner::EffectSpawnSeam into(sample);
    // Every spawning rule once, then until all have ended by themselves.
    for (int id : {1, 2, 3, 4, 7, 8, 13, 14, 50, 51, 52, 53, 54, 62, 63, 64, 160})
        sample.CreateObject(id, 300.0f, 40.0f, 1, 1, nullptr);
    int ticks = 0;
    for (; ticks < 2000 && !sample.Objects().empty(); ++ticks) sample.Update();
    EXPECT_TRUE(sample.Objects().empty()) << ticks;
    // Guard flash 53 scattered 3 large and 6 small orbs, all collected.
    EXPECT_EQ(3 * 40 + 6 * 5, weatherTimer);
}

}  // namespace
