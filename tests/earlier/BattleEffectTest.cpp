#include <gtest/gtest.h>

#include <cfenv>
#include <string>
#include <vector>

#include "common/battle/Environment.h"
#include "common/battle/ObjectSeam.h"
#include "earlier/battle/BattleEffect.h"
#include "engine/MathUtil.h"
#include "tests/fixtures/ScopedSeam.h"
#include "tools/PatternFormat.h"

namespace {

using tools::PatternFile;
using tools::PatternFrame;
using tools::PatternRecord;
using tools::PatternSequence;

// Ids 1 .. 310, each a sequence of `frames` frames of `duration` updates.
std::vector<uint8_t> EffectPatterns(int frames, int16_t duration) {
    PatternFile file;
    file.characterVariant = false;
    // Every id an effect is made with has sequences: past the ends of the
    // rules too (0 and 999), as a debug build refuses an id without.
    std::vector<int32_t> ids{0, 999};
    for (int id = 1; id <= 310; ++id) ids.push_back(id);
    for (int32_t id : ids) {
        PatternSequence s;
        for (int n = 0; n < frames; ++n) {
            PatternFrame f;
            f.duration = duration;
            f.sourceWidth = f.sourceHeight = 8;
            s.frames.push_back(f);
        }
        file.records.push_back(PatternRecord::Action(id, s));
    }
    return tools::EncodePatternFile(file);
}

std::vector<uint32_t>* g_sounds = nullptr;

class DornaBattleEffect : public ::testing::Test {
protected:
    void SetUp() override {
        savedRounding_ = std::fegetround();
        std::fesetround(FE_UPWARD);  // as on the game loop
        Load(8, 50);
        g_sounds = &sounds;
        objectSeam->playSystemSe = [](uint32_t n) { g_sounds->push_back(n); };
        dorna::g_effectManager = &manager;
        savedHooks_ = dorna::g_battleEffectHooks;
        dorna::g_battleEffectHooks = {};
        dorna::g_battleEffectHooks.weatherTimer = &weatherTimer;
        savedActive_ = g_activeWeather;
        g_activeWeather = 16;
        SeedRandom(1234);
    }
    void TearDown() override {
        dorna::g_effectManager = nullptr;
        dorna::g_battleEffectHooks = savedHooks_;
        g_activeWeather = savedActive_;
        g_sounds = nullptr;
        std::fesetround(savedRounding_);
    }
    void Load(int frames, int16_t duration) {
        manager.Clear();
        manager.Sequences().clear();
        manager.SequenceQueue().clear();
        const std::vector<uint8_t> bytes = EffectPatterns(frames, duration);
        std::string error;
        ASSERT_TRUE(LoadEffectPatternBytes(bytes.data(), bytes.size(), "data/effect/", nullptr,
                                           manager.Textures(), manager.Sequences(),
                                           manager.SequenceQueue(), &error))
            << error;
    }
    dorna::EffectObject* Create(int32_t id, float x = 100.0f, float y = 50.0f) {
        return manager.CreateObject(id, x, y, 1, 1, nullptr);
    }
    std::vector<int32_t> Ids() {
        std::vector<int32_t> ids;
        for (EffectObjectBase* b : manager.Objects())
            ids.push_back(static_cast<dorna::EffectObject*>(b)->actionId);
        return ids;
    }
    // The next n words of the generator, which is then put back.
    static std::vector<uint32_t> Peek(uint32_t seed, int n) {
        SeedRandom(seed);
        std::vector<uint32_t> words;
        for (int i = 0; i < n; ++i) words.push_back(RandomUInt32());
        SeedRandom(seed);
        return words;
    }
    // Updates until every effect is released; the number of updates.
    int UpdatesUntilGone(int limit = 1000) {
        for (int n = 1; n <= limit; ++n) {
            manager.Update();
            if (manager.Objects().empty()) return n;
        }
        return -1;
    }

    fixtures::ScopedSeam<ObjectSeam> objectSeam{g_objectSeam};
    CEffectManager<dorna::EffectObject> manager;
    std::vector<uint32_t> sounds;
    int16_t weatherTimer = 0;
    dorna::BattleEffectHooks savedHooks_;
    int32_t savedActive_ = 0;
    int savedRounding_ = FE_TONEAREST;
};

float Raw(uint32_t word, uint32_t n) { return static_cast<float>(word % n); }
float Step(uint32_t word, uint32_t n) { return static_cast<float>(RandomRange(word, n)); }

// Which draws (raw modulo or RandomInt's range step) feed which fields, in
// which order.
TEST_F(DornaBattleEffect, StartRulesDrawInTheirOrderAndKind) {
    const uint32_t seed = 77;
    {
        std::vector<uint32_t> w = Peek(seed, 3);
        dorna::EffectObject* e = Create(101);
        EXPECT_EQ(Raw(w[0], 200) * 0.01f + 0.1f, e->scaleX);
        EXPECT_EQ(e->scaleX, e->scaleY);
        EXPECT_EQ(Raw(w[1], 60) - 30.0f, e->speedX);
        EXPECT_EQ(Raw(w[2], 60) - 30.0f, e->speedY);
    }
    {
        std::vector<uint32_t> w = Peek(seed, 4);
        dorna::EffectObject* e = Create(103);
        EXPECT_EQ(Raw(w[0], 1400) * 0.01f + 2.0f, e->scaleX);
        EXPECT_EQ(Raw(w[1], 300) * 0.01f + 1.0f, e->scaleY);
        const float a = Raw(w[2], 360), s = Raw(w[3], 20) + 5.0f;
        EXPECT_EQ(CosDeg(a) * s, e->speedX);
        EXPECT_EQ(SinDeg(a) * s, e->speedY);
        EXPECT_EQ(-a, e->rotationZ);
    }
    {
        std::vector<uint32_t> w = Peek(seed, 6);
        dorna::EffectObject* e = Create(162);
        EXPECT_EQ(Step(w[0], 360), e->rotationZ);
        EXPECT_EQ(Step(w[1], 60) * 0.01f + 0.7f, e->scaleX);
        EXPECT_EQ(Step(w[2], 6) + 4.0f, e->workA);
        EXPECT_EQ(7.0f - Step(w[3], 14), e->workB);
        EXPECT_EQ(e->scaleX, e->scaleY);
        EXPECT_EQ(Step(w[4], 120) * 0.1f + 2.0f, e->speedY);
        EXPECT_EQ(Step(w[5], 300) * 0.1f + 20.0f, e->speedX);
    }
    {
        std::vector<uint32_t> w = Peek(seed, 1);
        dorna::EffectObject* e = Create(303);
        const float a = 80.0f - Step(w[0], 25);
        EXPECT_EQ(a, e->rotationZ);
        EXPECT_EQ(CosDeg(a) * 50.0f, e->speedX);
        EXPECT_EQ(SinDeg(a) * -50.0f, e->speedY);
    }
    {
        // The burst draws its own values, then its seven children draw theirs
        // in the order spawned (162, 162, 163, 163, 164, 164, 165).
        manager.Clear();
        std::vector<uint32_t> w = Peek(seed, 3 + 6 * 6 + 1);
        dorna::EffectObject* e = Create(160);
        EXPECT_EQ(Step(w[0], 360), e->rotationZ);
        EXPECT_EQ(Step(w[1], 30) * 0.1f + 6.0f, e->speedY);
        EXPECT_EQ(Step(w[2], 50) * 0.1f + 10.0f, e->speedX);
        EXPECT_EQ((std::vector<int32_t>{160, 162, 162, 163, 163, 164, 164, 165}), Ids());
        auto* last = static_cast<dorna::EffectObject*>(manager.Objects().back());
        EXPECT_EQ(Step(w[3 + 36], 360), last->rotationZ);
        EXPECT_EQ(e, last->owner);
        EXPECT_EQ(std::vector<uint32_t>{58}, sounds);
    }
}

TEST_F(DornaBattleEffect, CardBreakFlashSpawnsFortyTwoChildrenInOrder) {
    dorna::EffectObject* flash = Create(53);
    const uint32_t colourBefore = flash->color;
    manager.Update();
    std::vector<int32_t> expected = {53, 104};
    expected.insert(expected.end(), 16, 101);
    for (int i = 0; i < 8; ++i) {
        expected.push_back(102);
        expected.push_back(103);
    }
    expected.insert(expected.end(), 3, 200);
    expected.insert(expected.end(), 6, 201);
    // The orbs shed sparkles (202) in the same walk; leave them out.
    std::vector<int32_t> ids;
    for (int32_t id : Ids())
        if (id != 202) ids.push_back(id);
    EXPECT_EQ(expected, ids);
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(38u, sounds[0]);
    // Every update: spin, growth, and the fade that takes red and green too.
    EXPECT_EQ(0xF5F5F5FFu, flash->color) << std::hex << colourBefore;
    EXPECT_FLOAT_EQ(1.3f, flash->scaleX);
    EXPECT_FLOAT_EQ(1.3f, flash->scaleY);
}

TEST_F(DornaBattleEffect, FadesEndBelowTheirThreshold) {
    struct Case {
        int32_t id;
        uint8_t alpha;
        bool alive;
        uint8_t alphaAfter;
    };
    const Case cases[] = {
        {58, 21, true, 1},    // fade 20 below 21
        {58, 20, false, 0},   //
        {54, 11, true, 1},    // fade 10 below 11
        {54, 10, false, 0},   //
        {150, 15, true, 0},   // fade 15 below 15: 15 is not below
        {150, 14, false, 0},  //
        {140, 5, true, 0},    // fade 5 below 5
        {140, 4, false, 0},   //
        {125, 24, false, 0},  // fade 25 below 25
        {165, 15, true, 0},   // fade 15 below 15
    };
    for (const Case& c : cases) {
        manager.Clear();
        dorna::EffectObject* e = Create(c.id);
        e->SetAlpha(c.alpha);
        e->actionTicks = 1;  // past the first update's rules
        const int16_t timer = e->frameTimer;
        manager.Update();
        if (c.alive) {
            ASSERT_EQ(1u, manager.Objects().size()) << c.id;
            EXPECT_EQ(c.alphaAfter, e->Alpha()) << c.id;
            EXPECT_EQ(timer + 1, e->frameTimer) << c.id;
        } else {
            EXPECT_TRUE(manager.Objects().empty()) << c.id;
        }
    }
}

// Ids without a rule are never touched: no advance, no end, no draw.
TEST_F(DornaBattleEffect, IdsWithoutARuleDoNothing) {
    // 0 and 999 lie at and past the ends of the table of rules.
    for (int32_t id : {0, 20, 55, 57, 130, 138, 139, 301, 305, 310, 999}) {
        manager.Clear();
        dorna::EffectObject* e = Create(id);
        const uint64_t before = RandomStateDigest();
        for (int n = 0; n < 600; ++n) manager.Update();
        ASSERT_EQ(1u, manager.Objects().size()) << id;
        EXPECT_EQ(0, e->actionTicks) << id;
        EXPECT_EQ(0, e->frameIndex) << id;
        EXPECT_EQ(before, RandomStateDigest()) << id;
    }
    // 300 advances but the end of its sequence does not end it.
    manager.Clear();
    dorna::EffectObject* e = Create(300);
    for (int n = 0; n < 1000; ++n) manager.Update();
    EXPECT_EQ(1u, manager.Objects().size());
    EXPECT_GT(e->actionTicks, 0);
}

TEST_F(DornaBattleEffect, OrbsMoveTheWeatherTimerWhenTheyFade) {
    struct Case {
        int32_t id;
        int32_t active;
        int32_t before;
        int32_t after;
    };
    const Case cases[] = {
        {200, 16, 980, 999}, {200, 16, 100, 140}, {200, 3, 30, 1}, {200, 3, 41, 1},
        {200, 3, 42, 2},     {201, 16, 997, 999}, {201, 3, 5, 1},  {201, 3, 500, 495},
    };
    for (const Case& c : cases) {
        manager.Clear();
        g_activeWeather = c.active;
        weatherTimer = static_cast<int16_t>(c.before);
        sounds.clear();
        dorna::EffectObject* orb = Create(c.id, 300.0f, 400.0f);
        orb->actionTicks = 61;  // past the first update, fading
        orb->SetAlpha(14);
        orb->speedY = 5.0f;
        orb->frameTimer = 0;
        // Only the sparkle draw (one RandomInt) comes before the end.
        manager.Update();
        EXPECT_EQ(c.after, weatherTimer) << c.id << " " << c.before;
        ASSERT_FALSE(sounds.empty());
        EXPECT_EQ(26u, sounds.back());
        for (int32_t id : Ids()) EXPECT_NE(c.id, id);
    }
}

TEST_F(DornaBattleEffect, LifetimesCountedInUpdates) {
    // 136 ends on the update that finds elapsed 30.
    Load(1, 1000);
    Create(136);
    EXPECT_EQ(31, UpdatesUntilGone());
    // 160 sheds its trail (161) on elapsed 0, 6, 12, ... on layer -1.
    SeedRandom(5);
    dorna::EffectObject* burst = Create(160, 600.0f, 200.0f);
    std::vector<int32_t> trailAt;
    size_t trails = 0;
    for (int t = 0; t < 20; ++t) {
        manager.Update();
        size_t now = 0;
        for (EffectObjectBase* b : manager.Objects()) {
            auto* e = static_cast<dorna::EffectObject*>(b);
            if (e->actionId == 161) {
                ++now;
                EXPECT_EQ(-1, e->layer);
                EXPECT_EQ(burst, e->owner);
            }
        }
        if (now > trails) trailAt.push_back(t);
        trails = now;
    }
    EXPECT_EQ((std::vector<int32_t>{0, 6, 12, 18}), trailAt);
}

TEST_F(DornaBattleEffect, ParticleBouncesOnlyWhileFallingBelowTheGround) {
    // Above the ground no draw is made.
    dorna::EffectObject* p = Create(101, 100.0f, 300.0f);
    p->speedY = 0.0f;
    const uint64_t before = RandomStateDigest();
    manager.Update();
    EXPECT_EQ(before, RandomStateDigest());
    EXPECT_EQ(-1.0f, p->speedY);

    // Falling below it, one raw draw decides the bounce (15 in 100), which
    // halves the speed and turns it upward.
    for (uint32_t seed : {9u, 10u, 11u, 12u, 13u, 14u, 15u, 16u}) {
        manager.Clear();
        const uint32_t draw = Peek(seed, 4)[3];  // the start rule takes three words
        p = Create(101, 100.0f, -5.0f);
        p->speedY = -3.0f;
        manager.Update();
        EXPECT_EQ(draw % 100 < 15 ? 2.0f : -4.0f, p->speedY) << seed;
        EXPECT_EQ(-9.0f, p->y);
    }
}

TEST_F(DornaBattleEffect, OwnerSignFollowsAndHoldsWhileTheLimitIsReached) {
    static int32_t limit = 0;
    dorna::g_battleEffectHooks.readOwnerLimit = [](const AnimationObject*) { return limit; };
    dorna::EffectObject* owner = Create(20, 400.0f, 30.0f);  // a rule-less stand-in
    dorna::EffectObject* sign = manager.CreateObject(112, 0.0f, 0.0f, 1, 1, owner);
    limit = 100;
    manager.Update();
    EXPECT_EQ(400.0f, sign->x);
    EXPECT_EQ(130.0f, sign->y);
    EXPECT_EQ(0, sign->frameIndex);
    EXPECT_FLOAT_EQ(2.7f, sign->scaleX);
    owner->actionId = 99;  // down for the count: it lets go
    manager.Update();
    EXPECT_EQ(1, sign->frameIndex);
    EXPECT_EQ(0, sign->frameTimer);
    // Its owner gone, it ends.
    manager.ForgetOwner(owner);
    manager.Update();
    EXPECT_EQ(std::vector<int32_t>{99}, Ids());
}

}  // namespace
