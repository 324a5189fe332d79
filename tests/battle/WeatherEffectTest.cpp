#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <functional>
#include <string>
#include <vector>

#include "battle/ShellSeam.h"
#include "battle/StageManager.h"
#include "battle/Weather.h"
#include "battle/WeatherEffect.h"
#include "battle/WeatherIds.h"
#include "common/battle/Environment.h"
#include "engine/MathUtil.h"
#include "tools/PatternFormat.h"

namespace {

using tools::PatternFile;
using tools::PatternFrame;
using tools::PatternRecord;
using tools::PatternSequence;

// Every id the spawner and the objects name: two long frames each, so no
// animation ends within a test unless the test shortens it.
std::vector<uint8_t> WeatherEffectData() {
    const std::vector<int> ids = {1,   2,   3,   4,   5,   11,  41,  42,  61,  62,  63,  71,
                                  72,  81,  82,  83,  84,  85,  86,  91,  101, 111, 121, 131,
                                  132, 133, 141, 151, 152, 153, 154, 155, 170, 185, 191, 192,
                                  193, 194, 201, 202, 203, 204, 205, 206, 211};
    PatternFile file;
    file.characterVariant = false;
    for (int id : ids) {
        PatternSequence s;
        for (int n = 0; n < 2; ++n) {
            PatternFrame f;
            f.duration = 1000;
            f.sourceWidth = f.sourceHeight = 8;
            s.frames.push_back(f);
        }
        file.records.push_back(PatternRecord::Action(id, s));
    }
    return tools::EncodePatternFile(file);
}

std::vector<uint32_t>* g_weatherSounds = nullptr;

struct Spawned {
    uint32_t frame;
    int32_t id;
    float x, y;
    int32_t direction, layer;
    bool operator==(const Spawned&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Spawned& s) {
    return os << "{frame " << s.frame << " id " << s.id << " (" << s.x << ", " << s.y << ") dir "
              << s.direction << " layer " << s.layer << "}";
}

// The generator's words as the Part's rN reads them.
class Draws {
public:
    explicit Draws(const std::vector<uint32_t>& words) : words_(words) {}
    float r(uint32_t n) { return static_cast<float>(RandomRange(words_.at(next_++), n)); }
    uint32_t raw(uint32_t n) { return RandomRange(words_.at(next_++), n); }
    // The draws an object's start takes (Part's start table).
    void Start(int32_t id) {
        switch (id) {
            case 41:
            case 42:
            case 111:
            case 121:
            case 141: next_ += 1; break;
            case 62:
            case 63:
            case 91:
            case 132:
            case 152:
            case 153:
            case 154:
            case 155:
            case 192: next_ += 2; break;
            case 71:
            case 72:
            case 193:
            case 194: next_ += 3; break;
            default: break;
        }
    }
    size_t Used() const { return next_; }

private:
    const std::vector<uint32_t>& words_;
    size_t next_ = 0;
};

class WeatherEffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedRounding_ = std::fegetround();
        std::fesetround(FE_UPWARD);
        const std::vector<uint8_t> bytes = WeatherEffectData();
        std::string error;
        ASSERT_TRUE(LoadEffectPatternBytes(
            bytes.data(), bytes.size(), "data/weather/effect/", nullptr, weather.effects.Textures(),
            weather.effects.Sequences(), weather.effects.SequenceQueue(), &error))
            << error;
        savedShell_ = g_battleShellSeam;
        g_weatherSounds = &sounds;
        g_battleShellSeam.playSystemSe = [](uint32_t n) { g_weatherSounds->push_back(n); };
        g_currentStageId = 0;
        weather.Reset();
    }
    void TearDown() override {
        g_battleShellSeam = savedShell_;
        g_weatherSounds = nullptr;
        g_currentStageId = 0;
        g_weatherSpawnerWeather = kWeatherNone;
        g_weatherSpawnerFrame = 0;
        std::fesetround(savedRounding_);
    }

    static std::vector<uint32_t> Peek(uint32_t seed, int n) {
        SeedRandom(seed);
        std::vector<uint32_t> words;
        for (int i = 0; i < n; ++i) words.push_back(RandomUInt32());
        SeedRandom(seed);
        return words;
    }

    // Runs the spawner for the frames and lists what it spawned, in order.
    std::vector<Spawned> Run(int32_t w, uint32_t frames) {
        std::vector<Spawned> out;
        size_t seen = weather.effects.Objects().size();
        for (uint32_t f = 0; f < frames; ++f) {
            UpdateWeatherEffectSpawner(w);
            auto it = weather.effects.Objects().begin();
            std::advance(it, static_cast<std::ptrdiff_t>(seen));
            for (; it != weather.effects.Objects().end(); ++it) {
                const auto* o = static_cast<const WeatherEffectObject*>(*it);
                out.push_back(
                    {g_weatherSpawnerFrame, o->actionId, o->x, o->y, o->facing, o->layer});
            }
            seen = weather.effects.Objects().size();
        }
        return out;
    }

    WeatherEffectObject* Create(int32_t id, float x = 600.0f, float y = 600.0f) {
        return weather.effects.CreateObject(id, x, y, 1, 1, nullptr);
    }

    WeatherManager weather;
    std::vector<uint32_t> sounds;
    BattleShellSeam savedShell_;
    int savedRounding_ = FE_TONEAREST;
};

// The expected spawns of one (weather, stage) over some frames, written from
// the spawn table with the peeked draws; the sounds and the tint are
// the table's too.
struct SpawnTrace {
    const char* name;
    int32_t weather;
    uint8_t stage;
    uint32_t frames;
    std::vector<uint32_t> sounds;
    float tint[3];
    std::function<void(Draws&, std::vector<Spawned>&)> expect;
};

// Helpers that state the table's recurring patterns per frame.
void Add(std::vector<Spawned>& e, Draws& d, uint32_t f, int32_t id, float x, float y, int dir = 1,
         int layer = 1) {
    e.push_back({f, id, x, y, dir, layer});
    d.Start(id);
}

std::vector<SpawnTrace> TraceCases() {
    std::vector<SpawnTrace> cases;
    cases.push_back({"weather 0, stage 0", 0, 0, 181, {}, {0, 0, 0}, [](Draws& d, auto& e) {
                         Add(e, d, 0, 5, 1280, 900);
                         for (uint32_t f : {0u, 45u, 90u, 135u, 180u}) {
                             const int32_t id = static_cast<int32_t>(1 + f / 45 % 4);
                             Add(e, d, f, id, d.r(1280), 900);
                         }
                     }});
    cases.push_back({"weather 0, stage 4 (group 1)", 0, 4, 60, {}, {0, 0, 0}, nullptr});
    cases.push_back({"weather 1, stage 4: nothing, tint kept", 1, 4, 60, {}, {9, 9, 9}, nullptr});
    cases.push_back({"weather 1, stage 0", 1, 0, 91, {100}, {0, 0, 0}, [](Draws& d, auto& e) {
                         for (uint32_t f : {0u, 90u}) Add(e, d, f, 11, -d.r(480), 1560);
                     }});
    cases.push_back(
        {"weather 2, stage 17 (group 3)", 2, 17, 5, {}, {-0.03f, -0.03f, -0.03f}, nullptr});
    cases.push_back({"weather 2, stage 32 (group 4)", 2, 32, 5, {}, {0, 0, 0}, nullptr});
    cases.push_back({"weather 4, stage 17 (group 3)",
                     4,
                     17,
                     9,
                     {105},
                     {-0.1f, -0.1f, -0.1f},
                     [](Draws& d, auto& e) {
                         for (uint32_t f = 0; f < 9; f += 2) {
                             const float up = d.r(280), x = d.r(1280);
                             const bool even = f % 4 == 0;
                             Add(e, d, f, even ? 41 : 42, x - 480, 1560 - up, 1, even ? 1 : -1);
                         }
                     }});
    cases.push_back(
        {"weather 6, stage 16", 6, 16, 31, {}, {0.05f, 0.05f, 0.05f}, [](Draws& d, auto& e) {
             Add(e, d, 0, 61, 640, -150);
             for (uint32_t f : {0u, 15u, 30u}) {
                 const float y = d.r(480), x = d.r(1280);
                 Add(e, d, f, f == 15 ? 63 : 62, x, y);
             }
         }});
    cases.push_back({"weather 6, stage 6 (group 1)", 6, 6, 31, {}, {0, 0, 0}, nullptr});
    cases.push_back(
        {"weather 7, stage 0", 7, 0, 91, {}, {-0.1f, -0.1f, -0.1f}, [](Draws& d, auto& e) {
             Add(e, d, 0, 151, 0, 900, 1, -2);
             for (uint32_t f = 0; f < 91; ++f) {
                 if (f % 6 == 0) {
                     const float side = d.r(100), y = d.r(640), x = d.r(1280);
                     Add(e, d, f, 71, x, y + 480, side > 50 ? -1 : 1);
                 }
                 if (f % 90 == 0) {
                     const float y = d.r(640), x = d.r(1280);
                     Add(e, d, f, 72, x, y + 480);
                 }
             }
         }});
    cases.push_back({"weather 8, stage 0", 8, 0, 241, {101}, {0, 0, 0}, [](Draws& d, auto& e) {
                         Add(e, d, 0, 81, 0, 860);
                         Add(e, d, 0, 86, 0, 0, 1, -1);
                         for (uint32_t f = 0; f < 241; f += 60)
                             Add(e, d, f, static_cast<int32_t>(82 + f / 60 % 4), d.r(1280), 900);
                     }});
    cases.push_back(
        {"weather 8, stage 32 (group 4)", 8, 32, 241, {101}, {0, 0, 0}, [](Draws& d, auto& e) {
             Add(e, d, 0, 81, 0, 860);
         }});
    cases.push_back({"weather 9, stage 0", 9, 0, 7, {100}, {0, 0, 0}, [](Draws& d, auto& e) {
                         for (uint32_t f = 0; f < 7; f += 3) {
                             const float side = d.r(100), y = d.r(320), x = d.r(1280);
                             Add(e, d, f, 91, x, y + 960, side > 50 ? -1 : 1);
                         }
                     }});
    cases.push_back(
        {"weather 10, stage 0", 10, 0, 41, {104}, {-0.1f, -0.1f, -0.1f}, [](Draws& d, auto& e) {
             for (uint32_t f = 0; f < 41; f += 20) Add(e, d, f, 111, d.r(640) + 556, 2400);
         }});
    cases.push_back({"weather 11, stage 0", 11, 0, 31, {104}, {0, 0, 0}, [](Draws& d, auto& e) {
                         for (uint32_t f = 0; f < 31; f += 15) {
                             const float y = d.r(640), back = d.r(128);
                             Add(e, d, f, 121, -400 - back, y - 180);
                         }
                     }});
    cases.push_back(
        {"weather 12, stage 0", 12, 0, 91, {}, {-0.05f, -0.05f, -0.05f}, [](Draws& d, auto& e) {
             Add(e, d, 0, 131, 0, -240);
             for (uint32_t f : {0u, 90u}) {
                 const float side = d.r(100), h = d.r(40), x = d.r(1600);
                 if (side > 50)
                     Add(e, d, f, 132, x, h, 1, -1);
                 else
                     Add(e, d, f, 132, x, -h, 1, 1);
             }
         }});
    cases.push_back(
        {"weather 13, stage 10", 13, 10, 21, {104}, {-0.2f, -0.2f, -0.2f}, [](Draws& d, auto& e) {
             for (uint32_t f : {0u, 20u}) Add(e, d, f, 141, d.r(640) + 556, 2400);
         }});
    cases.push_back({"weather 14, stage 0", 14, 0, 46, {}, {0, 0, 0}, [](Draws& d, auto& e) {
                         Add(e, d, 0, 185, 1280, 900);
                         Add(e, d, 0, 1, d.r(1280), 900);
                         Add(e, d, 45, 2, d.r(1280), 900);
                     }});
    cases.push_back({"weather 15, stage 0", 15, 0, 9, {}, {0, 0, 0}, [](Draws& d, auto& e) {
                         Add(e, d, 0, 191, 0, -240);
                         for (uint32_t f = 0; f < 9; f += 4) {
                             const float kind = d.r(100), y = d.r(150), x = d.r(1600);
                             Add(e, d, f, kind > 50 ? 194 : 193, x, y);
                             if (f == 0) {
                                 const float side = d.r(100), h = d.r(40), dx = d.r(1600);
                                 if (side > 50)
                                     Add(e, d, f, 192, dx, h, 1, -1);
                                 else
                                     Add(e, d, f, 192, dx, -h, 1, 1);
                             }
                         }
                     }});
    cases.push_back({"weather 16, stage 0", 16, 0, 5, {104}, {0, 0, -0.15f}, [](Draws& d, auto& e) {
                         Add(e, d, 0, 101, 0, -120);
                     }});
    cases.push_back(
        {"weather 17, stage 0", 17, 0, 46, {}, {0.05f, 0.05f, 0.05f}, [](Draws& d, auto& e) {
             Add(e, d, 0, 206, 640, 1000);
             Add(e, d, 0, 205, 640, 1000);
             Add(e, d, 0, 201, d.r(1280), 900);
             Add(e, d, 45, 202, d.r(1280), 900);
         }});
    cases.push_back(
        {"weather 17, stage 6 (group 1)", 17, 6, 5, {}, {0.05f, 0.05f, 0.05f}, nullptr});
    cases.push_back(
        {"weather 18, stage 32 (group 4)", 18, 32, 91, {100}, {0, 0, 0}, [](Draws& d, auto& e) {
             for (uint32_t f : {0u, 90u}) Add(e, d, f, 211, -d.r(480), 1560);
         }});
    const auto stageFive = [](Draws& d, auto& e) {
        Add(e, d, 0, 151, 0, 900, 1, -2);
        for (uint32_t f : {0u, 45u, 90u, 135u, 180u}) {
            const int32_t id = static_cast<int32_t>(152 + f / 45 % 4);
            Add(e, d, f, id, d.r(640) + 320, 1980, f / 45 % 2 ? -1 : 1);
        }
    };
    cases.push_back({"weather 3, stage 5", 3, 5, 181, {}, {-0.5f, -0.5f, 0}, stageFive});
    cases.push_back({"weather 19, stage 0", 19, 0, 181, {}, {-0.5f, -0.5f, 0}, stageFive});
    cases.push_back(
        {"weather 19, stage 17 (group 3)", 19, 17, 181, {}, {-0.5f, -0.5f, 0}, stageFive});
    cases.push_back(
        {"weather 19, stage 32 (group 4)", 19, 32, 181, {}, {-0.5f, -0.5f, 0}, nullptr});
    cases.push_back({"weather 19, stage 4 (group 1)", 19, 4, 5, {}, {0, 0, 0}, nullptr});
    cases.push_back({"weather 20, stage 5", 20, 5, 50, {}, {0, 0, 0}, nullptr});
    cases.push_back({"weather 21, stage 0", 21, 0, 50, {}, {0, 0, 0}, nullptr});
    return cases;
}

TEST_F(WeatherEffectTest, SpawnTraceFollowsTheTableForEachWeatherAndStageGroup) {
    const uint32_t seed = 20261214;
    const std::vector<uint32_t> words = Peek(seed, 4000);
    for (const SpawnTrace& c : TraceCases()) {
        SCOPED_TRACE(c.name);
        weather.Reset();
        sounds.clear();
        g_currentStageId = c.stage;
        weather.SetTargetTint(9, 9, 9);  // what an earlier weather left
        SeedRandom(seed);
        const std::vector<Spawned> actual = Run(c.weather, c.frames);

        Draws draws(words);
        std::vector<Spawned> expected;
        if (c.expect) c.expect(draws, expected);
        EXPECT_EQ(expected, actual);
        EXPECT_EQ(c.sounds, sounds);
        EXPECT_EQ(c.tint[0], weather.targetTintR);
        EXPECT_EQ(c.tint[1], weather.targetTintG);
        EXPECT_EQ(c.tint[2], weather.targetTintB);
        // Spawns and starts took exactly the table's draws.
        EXPECT_EQ(words.at(draws.Used()), RandomUInt32());
    }
}

TEST_F(WeatherEffectTest, RefusedObjectsStillTakeTheirDrawsAndEndInTheirFirstUpdate) {
    struct Case {
        const char* name;
        int32_t weather;
        uint8_t stage;
        int32_t id;
    };
    const Case cases[] = {
        {"pulse of weather 0 under weather 14", 14, 0, 1},
        {"stage-5 backdrop under weather 7 outside stage 5", 7, 0, 151},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        weather.Reset();
        g_currentStageId = c.stage;
        UpdateWeatherEffectSpawner(c.weather);
        ASSERT_EQ(1, std::count_if(weather.effects.Objects().begin(),
                                   weather.effects.Objects().end(), [&](EffectObjectBase* b) {
                                       return static_cast<WeatherEffectObject*>(b)->actionId ==
                                              c.id;
                                   }));
        weather.Update();
        for (EffectObjectBase* b : weather.effects.Objects())
            EXPECT_NE(c.id, static_cast<WeatherEffectObject*>(b)->actionId);
    }
    // On stage 5 the backdrop of weather 7 shows.
    weather.Reset();
    g_currentStageId = 5;
    g_weatherSpawnerWeather = 7;
    WeatherEffectObject* backdrop = Create(151);
    weather.Update();
    EXPECT_EQ(0, backdrop->fading);
    EXPECT_EQ(3, backdrop->Alpha());
}

TEST_F(WeatherEffectTest, FadeSwitchByRunningWeatherAndStageGroup) {
    struct Case {
        int32_t id;
        int32_t running;
        uint8_t stage;
        int32_t fading;
    };
    // clang-format off
    const Case cases[] = {
        {5, 0, 0, 0},   {5, 1, 0, 1},     {5, 0, 4, 1},   {5, 0, 5, 1},   {5, 0, 32, 0},
        {62, 6, 16, 1}, {62, 6, 33, 0},   {185, 14, 0, 0}, {211, 18, 0, 0}, {82, 8, 0, 0},
        {152, 19, 0, 0}, {152, 3, 5, 0},  {152, 20, 5, 1}, {152, 3, 0, 1},
        {151, 19, 0, 0}, {121, 2, 4, 0},  {170, 2, 4, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "id " << c.id << " running " << c.running << " stage " << int{c.stage});
        weather.effects.Clear();
        g_currentStageId = c.stage;
        g_weatherSpawnerWeather = c.running;
        WeatherEffectObject* o = Create(c.id);
        o->SetAlpha(100);
        weather.Update();
        EXPECT_EQ(c.fading, o->fading);
    }
    // Once set the flag stays, even when the weather returns.
    weather.effects.Clear();
    g_currentStageId = 0;
    g_weatherSpawnerWeather = 1;
    WeatherEffectObject* o = Create(5);
    o->SetAlpha(200);
    weather.Update();
    g_weatherSpawnerWeather = 0;
    weather.Update();
    EXPECT_EQ(1, o->fading);
    EXPECT_EQ(160, o->Alpha());
}

TEST_F(WeatherEffectTest, RainSplashesAtTheGroundLineOrByChance) {
    g_weatherSpawnerWeather = 4;
    // Below the line: a splash without a draw.
    WeatherEffectObject* drop = Create(41, 500.0f, -80.0f);
    drop->speedX = 10.0f;
    drop->speedY = -30.0f;
    const std::vector<uint32_t> words = Peek(5, 1);
    weather.Update();
    EXPECT_EQ(1, drop->frameIndex);
    EXPECT_FLOAT_EQ(-30.0f * -0.15f, drop->speedY);
    EXPECT_FLOAT_EQ(5.0f, drop->speedX);
    EXPECT_FLOAT_EQ(-80.0f, drop->y);  // the splash frame does not move
    EXPECT_EQ(words[0], RandomUInt32());

    // Between the ground and the line one draw decides: 31 in 100.
    int splashes = 0;
    SeedRandom(77);
    for (int i = 0; i < 400; ++i) {
        weather.effects.Clear();
        WeatherEffectObject* d = Create(41, 500.0f, -10.0f);
        d->speedY = -30.0f;
        weather.Update();
        if (d->frameIndex == 1) {
            ++splashes;
            EXPECT_FLOAT_EQ(-30.0f * -0.25f, d->speedY);
        } else {
            EXPECT_FLOAT_EQ(-40.0f, d->y);
        }
    }
    EXPECT_NEAR(124, splashes, 30);

    // In the splash the drop rises, slows and fades by 10 a frame.
    weather.effects.Clear();
    WeatherEffectObject* s = Create(41, 0.0f, 0.0f);
    s->frameIndex = 1;
    s->speedY = 3.0f;
    s->SetAlpha(100);
    weather.Update();
    EXPECT_FLOAT_EQ(2.25f, s->speedY);
    EXPECT_FLOAT_EQ(2.25f, s->y);
    EXPECT_EQ(90, s->Alpha());
}

TEST_F(WeatherEffectTest, ObjectsEndByTheirOwnLimits) {
    struct Case {
        const char* name;
        int32_t id;
        int32_t running;
        float x, y;
        int32_t actionTicks;
        int updatesAlive;  // updates before it ends
    };
    const Case cases[] = {
        {"pulse ends at 180 ticks", 1, 0, 600, 600, 170, 9},
        {"wind streak ends past x 1880", 121, 11, 1500, 0, 0, 4},
        {"falling leaf ends below y -200", 71, 7, 600, -150, 0, 21},
        {"stage-5 petal ends at 180 ticks", 152, 19, 600, 600, 175, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        weather.effects.Clear();
        g_weatherSpawnerWeather = c.running;
        WeatherEffectObject* o = Create(c.id, c.x, c.y);
        o->actionTicks = c.actionTicks;
        o->SetAlpha(255);
        if (c.id == 71) o->speedY = -2.5f;  // its start drew a random fall speed
        int updates = 0;
        while (!weather.effects.Objects().empty() && updates < 1000) {
            weather.Update();
            ++updates;
        }
        EXPECT_EQ(c.updatesAlive + 1, updates);
    }
}

TEST_F(WeatherEffectTest, PulseAlphaFollowsTheSineOfItsTicks) {
    g_weatherSpawnerWeather = 0;
    WeatherEffectObject* o = Create(2, 100.0f, 900.0f);
    for (int t = 0; t < 100; ++t) {
        weather.Update();
        EXPECT_EQ(static_cast<int>(255.0f * SinDegInt(t)), o->Alpha()) << t;
        EXPECT_EQ(100.0f + static_cast<float>(t + 1), o->x);
    }
}

TEST_F(WeatherEffectTest, FallTailRisesThenFadesOnceBelowTheScreen) {
    g_weatherSpawnerWeather = 9;
    WeatherEffectObject* o = Create(91, 600.0f, 2000.0f);
    o->rotationZ = 90.0f;  // straight down, 60 a frame
    for (int i = 0; i < 21; ++i) weather.Update();
    EXPECT_EQ(255, o->Alpha());  // 15 a frame while ticks <= 20
    const float y = o->y;
    ASSERT_GE(y, 480.0f);
    while (o->y - 60.0f >= 480.0f) weather.Update();
    EXPECT_EQ(255, o->Alpha());
    weather.Update();  // now below 480
    EXPECT_EQ(230, o->Alpha());
}

TEST_F(WeatherEffectTest, SpawnerRestartsItsCycleWhenTheWeatherChanges) {
    g_currentStageId = 0;
    for (int i = 0; i < 10; ++i) UpdateWeatherEffectSpawner(4);
    EXPECT_EQ(9u, g_weatherSpawnerFrame);
    UpdateWeatherEffectSpawner(21);
    EXPECT_EQ(0u, g_weatherSpawnerFrame);
    UpdateWeatherEffectSpawner(4);
    EXPECT_EQ(0u, g_weatherSpawnerFrame);
    EXPECT_EQ((std::vector<uint32_t>{105, 105}), sounds);
    // A weather outside the table changes the counter and nothing else.
    weather.SetTargetTint(1, 2, 3);
    const size_t objects = weather.effects.Objects().size();
    UpdateWeatherEffectSpawner(40);
    EXPECT_EQ(40, g_weatherSpawnerWeather);
    EXPECT_EQ(objects, weather.effects.Objects().size());
    EXPECT_EQ(1.0f, weather.targetTintR);
}

}  // namespace
