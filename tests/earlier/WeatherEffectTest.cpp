#include <gtest/gtest.h>

#include <cfenv>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "common/battle/EffectManager.h"
#include "common/battle/ObjectSeam.h"
#include "earlier/battle/StageManager.h"
#include "earlier/battle/Weather.h"
#include "earlier/battle/WeatherEffect.h"
#include "engine/MathUtil.h"
#include "tests/earlier/WeatherEffectData.h"
#include "tools/PatternFormat.h"

namespace dornaweathereffecttest {

using dorna::g_currentStageId;
using dorna::g_weatherSpawnCounter;
using dorna::g_weatherSpawnKind;
using dorna::UpdateWeatherEffectSpawner;
using dorna::WeatherEffectObject;

std::vector<uint32_t>* g_sounds = nullptr;

struct Spawned {
    uint32_t counter;
    int32_t id;
    float x, y;
    int32_t facing, layer;
    bool operator==(const Spawned&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Spawned& s) {
    return os << "{counter " << s.counter << " id " << s.id << " (" << s.x << ", " << s.y
              << ") facing " << s.facing << " layer " << s.layer << "}";
}

// The generator's words as R(n) reads them, and the draws each effect's
// start takes.
class Draws {
public:
    explicit Draws(const std::vector<uint32_t>& words) : words_(words) {}
    float r(uint32_t n) { return static_cast<float>(RandomRange(words_.at(next_++), n)); }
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
            case 133:
            case 152:
            case 153:
            case 154:
            case 155: next_ += 2; break;
            case 71:
            case 72: next_ += 3; break;
            default: break;
        }
    }
    size_t Used() const { return next_; }

private:
    const std::vector<uint32_t>& words_;
    size_t next_ = 0;
};

void Add(std::vector<Spawned>& e, Draws& d, uint32_t counter, int32_t id, float x, float y,
         int facing = 1, int layer = 1) {
    e.push_back({counter, id, x, y, facing, layer});
    d.Start(id);
}

class DornaWeatherEffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedRounding_ = std::fegetround();
        std::fesetround(FE_UPWARD);
        Load(1000);
        savedSeam_ = g_objectSeam;
        g_sounds = &sounds;
        g_objectSeam.playSystemSe = [](uint32_t n) { g_sounds->push_back(n); };
        g_currentStageId = 0;
        weather.Reset();
    }
    void TearDown() override {
        g_objectSeam = savedSeam_;
        g_sounds = nullptr;
        g_currentStageId = 0;
        g_weatherSpawnKind = dorna::kWeatherNone;
        g_weatherSpawnCounter = 0;
        std::fesetround(savedRounding_);
    }
    void Load(int32_t duration) {
        const std::vector<uint8_t> bytes = dornatest::WeatherEffectData(duration);
        std::string error;
        ASSERT_TRUE(LoadEffectPatternBytes(
            bytes.data(), bytes.size(), "data/weather/effect/", nullptr, weather.effects.Textures(),
            weather.effects.Sequences(), weather.effects.SequenceQueue(), &error))
            << error;
    }

    static std::vector<uint32_t> Peek(uint32_t seed, int n) {
        SeedRandom(seed);
        std::vector<uint32_t> words;
        for (int i = 0; i < n; ++i) words.push_back(RandomUInt32());
        SeedRandom(seed);
        return words;
    }

    // Runs the spawner for some updates and lists what it spawned, in order.
    std::vector<Spawned> Run(int32_t kind, uint32_t updates) {
        std::vector<Spawned> out;
        size_t seen = weather.effects.Objects().size();
        for (uint32_t u = 0; u < updates; ++u) {
            UpdateWeatherEffectSpawner(kind);
            auto it = weather.effects.Objects().begin();
            std::advance(it, static_cast<std::ptrdiff_t>(seen));
            for (; it != weather.effects.Objects().end(); ++it) {
                const auto* o = static_cast<const WeatherEffectObject*>(*it);
                out.push_back(
                    {g_weatherSpawnCounter, o->actionId, o->x, o->y, o->facing, o->layer});
            }
            seen = weather.effects.Objects().size();
        }
        return out;
    }

    WeatherEffectObject* Create(int32_t id, float x = 600.0f, float y = 600.0f) {
        return weather.effects.CreateObject(id, x, y, 1, 1, nullptr);
    }

    dorna::WeatherManager weather;
    std::vector<uint32_t> sounds;
    ObjectSeam savedSeam_;
    int savedRounding_ = FE_TONEAREST;
};

// The expected spawns of one (kind, stage) over some updates, written from
// the spawn table with the peeked draws; also its sounds and offsets.
struct SpawnTrace {
    const char* name;
    int32_t kind;
    uint8_t stage;
    uint32_t updates;
    std::vector<uint32_t> sounds;
    float offsets[3];
    std::function<void(Draws&, std::vector<Spawned>&)> expect;
};

std::vector<SpawnTrace> TraceCases() {
    const auto routineS = [](Draws& d, auto& e) {
        Add(e, d, 0, 151, 0, 900, 1, -2);
        for (uint32_t c : {0u, 45u, 90u, 135u, 180u}) {
            const int32_t id = static_cast<int32_t>(152 + c / 45 % 4);
            Add(e, d, c, id, d.r(640) + 320, 1980, c / 45 % 2 ? -1 : 1);
        }
    };
    std::vector<SpawnTrace> cases;
    cases.push_back({"kind 0, stage 0", 0, 0, 226, {}, {0, 0, 0}, [](Draws& d, auto& e) {
                         Add(e, d, 0, 5, 1280, 900);
                         for (uint32_t c : {0u, 45u, 90u, 135u, 180u, 225u})
                             Add(e, d, c, static_cast<int32_t>(1 + c / 45 % 4), d.r(1280), 900);
                     }});
    cases.push_back({"kind 0, stage 4 (group 1): the overlay only",
                     0,
                     4,
                     226,
                     {},
                     {0, 0, 0},
                     [](Draws& d, auto& e) { Add(e, d, 0, 5, 1280, 900); }});
    cases.push_back({"kind 1, stage 0", 1, 0, 91, {100}, {0, 0, 0}, [](Draws& d, auto& e) {
                         for (uint32_t c : {0u, 90u}) Add(e, d, c, 11, -d.r(480), 1560);
                     }});
    cases.push_back({"kind 1, stage 6: nothing, offsets kept", 1, 6, 91, {}, {9, 9, 9}, nullptr});
    cases.push_back({"kind 2, stage 0", 2, 0, 3, {}, {-0.03f, -0.03f, -0.03f}, nullptr});
    cases.push_back(
        {"kind 4, stage 0", 4, 0, 7, {105}, {-0.1f, -0.1f, -0.1f}, [](Draws& d, auto& e) {
             for (uint32_t c = 0; c < 7; c += 2) {
                 const float up = d.r(280), x = d.r(1280);
                 const bool first = c % 4 == 0;
                 Add(e, d, c, first ? 41 : 42, x - 480, 1560 - up, 1, first ? 1 : -1);
             }
         }});
    cases.push_back({"kind 4, stage 14 (group 1)", 4, 14, 7, {}, {0, 0, 0}, nullptr});
    const auto kindSix = [](Draws& d, auto& e) {
        Add(e, d, 0, 61, 640, -100);
        for (uint32_t c : {0u, 15u, 30u}) {
            const float y = d.r(480), x = d.r(1280);
            Add(e, d, c, c == 15 ? 63 : 62, x, y);
        }
    };
    cases.push_back({"kind 6, stage 0", 6, 0, 31, {}, {0.05f, 0.05f, 0.05f}, kindSix});
    cases.push_back({"kind 6, stage 16 (group 1 shown as group 0)",
                     6,
                     16,
                     31,
                     {},
                     {0.05f, 0.05f, 0.05f},
                     kindSix});
    cases.push_back({"kind 6, stage 6 (group 1)", 6, 6, 31, {}, {0, 0, 0}, nullptr});
    cases.push_back({"kind 7, stage 0", 7, 0, 91, {}, {-0.1f, -0.1f, -0.1f}, [](Draws& d, auto& e) {
                         Add(e, d, 0, 151, 0, 900, 1, -2);
                         for (uint32_t c = 0; c < 91; ++c) {
                             if (c % 6 == 0) {
                                 const float side = d.r(100), y = d.r(640), x = d.r(1280);
                                 Add(e, d, c, 71, x, y + 480, side > 50 ? -1 : 1);
                             }
                             if (c % 90 == 0) {
                                 const float y = d.r(640), x = d.r(1280);
                                 Add(e, d, c, 72, x, y + 480);
                             }
                         }
                     }});
    cases.push_back({"kind 8, stage 0", 8, 0, 241, {101}, {0, 0, 0}, [](Draws& d, auto& e) {
                         Add(e, d, 0, 81, 0, 860);
                         Add(e, d, 0, 86, 0, 0, 1, -1);
                         for (uint32_t c = 0; c < 241; c += 60)
                             Add(e, d, c, static_cast<int32_t>(82 + c / 60 % 4), d.r(1280), 900);
                     }});
    cases.push_back({"kind 8, stage 4: nothing, offsets kept", 8, 4, 61, {}, {9, 9, 9}, nullptr});
    cases.push_back({"kind 9, stage 0", 9, 0, 7, {100}, {0, 0, 0}, [](Draws& d, auto& e) {
                         for (uint32_t c = 0; c < 7; c += 3) {
                             const float side = d.r(100), y = d.r(320), x = d.r(1280);
                             Add(e, d, c, 91, x, y + 960, side > 50 ? -1 : 1);
                         }
                     }});
    cases.push_back(
        {"kind 10, stage 0", 10, 0, 41, {104}, {-0.1f, -0.1f, -0.1f}, [](Draws& d, auto& e) {
             for (uint32_t c = 0; c < 41; c += 20) Add(e, d, c, 111, d.r(640) + 556, 2400);
         }});
    cases.push_back({"kind 11, stage 0", 11, 0, 16, {104}, {0, 0, 0}, [](Draws& d, auto& e) {
                         for (uint32_t c : {0u, 15u}) {
                             const float y = d.r(640), back = d.r(128);
                             Add(e, d, c, 121, -400 - back, y - 180);
                         }
                     }});
    cases.push_back(
        {"kind 12, stage 0", 12, 0, 91, {}, {-0.05f, -0.05f, -0.05f}, [](Draws& d, auto& e) {
             Add(e, d, 0, 131, 0, -240);
             for (uint32_t c : {0u, 90u}) {
                 const float side = d.r(100), h = d.r(40), x = d.r(1600);
                 if (side > 50)
                     Add(e, d, c, 132, x, h, 1, -1);
                 else
                     Add(e, d, c, 132, x, -h, 1, 1);
             }
         }});
    cases.push_back(
        {"kind 13, stage 12", 13, 12, 21, {104}, {-0.2f, -0.2f, -0.2f}, [](Draws& d, auto& e) {
             for (uint32_t c : {0u, 20u}) Add(e, d, c, 141, d.r(640) + 556, 2400);
         }});
    cases.push_back({"kind 14, stage 0: routine S", 14, 0, 181, {}, {-0.5f, -0.5f, 0}, routineS});
    cases.push_back({"kind 14, stage 4: offsets reset only", 14, 4, 181, {}, {0, 0, 0}, nullptr});
    cases.push_back({"kind 3, stage 5: routine S", 3, 5, 181, {}, {-0.5f, -0.5f, 0}, routineS});
    cases.push_back({"kind 17, stage 5: routine S", 17, 5, 181, {}, {-0.5f, -0.5f, 0}, routineS});
    cases.push_back({"kind 15, stage 5", 15, 5, 181, {}, {0, 0, 0}, nullptr});
    cases.push_back({"kind 16, stage 5", 16, 5, 181, {}, {0, 0, 0}, nullptr});
    cases.push_back({"kind 15, stage 0", 15, 0, 5, {}, {0, 0, 0}, nullptr});
    cases.push_back({"kind 17, stage 0", 17, 0, 5, {104}, {0, 0, -0.15f}, [](Draws& d, auto& e) {
                         Add(e, d, 0, 101, 0, -120);
                     }});
    cases.push_back({"kind 17, stage 16 (group 1)", 17, 16, 5, {}, {0, 0, 0}, nullptr});
    cases.push_back({"kind 18: nothing", 18, 0, 200, {}, {9, 9, 9}, nullptr});
    cases.push_back({"kind -1: nothing", -1, 5, 200, {}, {9, 9, 9}, nullptr});
    cases.push_back({"kind 1000: nothing", 1000, 16, 200, {}, {9, 9, 9}, nullptr});
    return cases;
}

TEST_F(DornaWeatherEffectTest, SpawnTraceFollowsTheTableForEachKindAndStageGroup) {
    const uint32_t seed = 20261216;
    const std::vector<uint32_t> words = Peek(seed, 4000);
    for (const SpawnTrace& c : TraceCases()) {
        SCOPED_TRACE(c.name);
        weather.Reset();
        sounds.clear();
        g_currentStageId = c.stage;
        weather.SetTargetTint(9, 9, 9);  // what an earlier kind left
        SeedRandom(seed);
        const std::vector<Spawned> actual = Run(c.kind, c.updates);

        Draws draws(words);
        std::vector<Spawned> expected;
        if (c.expect) c.expect(draws, expected);
        EXPECT_EQ(expected, actual);
        EXPECT_EQ(c.sounds, sounds);
        EXPECT_EQ(c.offsets[0], weather.targetTintR);
        EXPECT_EQ(c.offsets[1], weather.targetTintG);
        EXPECT_EQ(c.offsets[2], weather.targetTintB);
        // Spawns and starts took exactly the table's draws, no more.
        EXPECT_EQ(words.at(draws.Used()), RandomUInt32());
    }
}

TEST_F(DornaWeatherEffectTest, AChangeOfKindRestartsTheCounterAndOldEffectsFadeOut) {
    g_currentStageId = 0;
    SeedRandom(7);
    Run(7, 30);
    std::vector<WeatherEffectObject*> leaves;
    for (EffectObjectBase* b : weather.effects.Objects()) {
        auto* o = static_cast<WeatherEffectObject*>(b);
        if (o->actionId == 71 || o->actionId == 72) {
            o->SetAlpha(200);
            leaves.push_back(o);
        }
    }
    ASSERT_EQ(6u, leaves.size());  // 71 at 0, 6, ..., 24 and 72 at 0
    weather.Update();
    for (WeatherEffectObject* o : leaves) EXPECT_EQ(203, o->Alpha());

    sounds.clear();
    Run(8, 1);
    EXPECT_EQ(0u, g_weatherSpawnCounter);
    EXPECT_EQ((std::vector<uint32_t>{101}), sounds);  // at once, on the first update of 8
    for (int u = 1; u <= 3; ++u) {
        weather.Update();
        for (WeatherEffectObject* o : leaves) {
            EXPECT_EQ(1, o->fading);
            EXPECT_EQ(203 - 3 * u, o->Alpha());
        }
    }
}

TEST_F(DornaWeatherEffectTest, PulseLivesAtMost180UpdatesMovingOneUnitAside) {
    g_weatherSpawnKind = 0;
    WeatherEffectObject* left = Create(1, 600.0f, 900.0f);
    WeatherEffectObject* right = Create(2, 600.0f, 900.0f);
    EXPECT_EQ(0, left->Alpha());
    EXPECT_EQ(10.0f, left->rotationZ);
    int updates = 0;
    while (left->alive && updates < 400) {
        weather.Update();
        ++updates;
        if (updates == 91) {
            EXPECT_EQ(255, left->Alpha());  // the sine's top, at elapsed 90
            EXPECT_EQ(509.0f, left->x);
            EXPECT_EQ(691.0f, right->x);
        }
    }
    EXPECT_EQ(180, updates);
    EXPECT_EQ(420.0f, left->x);
    EXPECT_TRUE(weather.effects.Objects().empty());
}

TEST_F(DornaWeatherEffectTest, SideWindEndsOnTheFirstUpdateThatFindsItPast1880) {
    WeatherEffectObject* o = Create(121, 1800.0f, 500.0f);
    weather.Update();
    ASSERT_EQ(1u, weather.effects.Objects().size());
    EXPECT_FLOAT_EQ(1800.0f + CosDeg(-10.0f) * 100.0f, o->x);
    EXPECT_FLOAT_EQ(500.0f - SinDeg(-10.0f) * 100.0f, o->y);
    const float past = o->x;
    weather.Update();  // finds x > 1880: ends where it stands
    EXPECT_TRUE(weather.effects.Objects().empty());
    EXPECT_LT(1880.0f, past);
}

TEST_F(DornaWeatherEffectTest, HeavyDropBouncesOnceThenFadesByTen) {
    g_weatherSpawnKind = 4;
    WeatherEffectObject* o = Create(41, 600.0f, 40.0f);
    o->SetAlpha(100);
    const float vy = -120.0f, vx = 6.0f;
    o->speedY = vy;
    o->speedX = vx;
    // y + speed > -100 and y > 0: no splash draw; it falls.
    const uint64_t before = RandomStateDigest();
    weather.Update();
    EXPECT_EQ(before, RandomStateDigest());
    EXPECT_FLOAT_EQ(40.0f + vy, o->y);
    EXPECT_EQ(0, o->frameIndex);
    // Now y + speed <= -100: the splash, without moving.
    const float y = o->y;
    weather.Update();
    EXPECT_EQ(1, o->frameIndex);
    EXPECT_EQ(y, o->y);
    EXPECT_FLOAT_EQ(vx * 0.5f, o->speedX);
    EXPECT_FLOAT_EQ(vy * -0.15f, o->speedY);
    // In frame 1: no second bounce, 0.75 less speed and 10 less alpha each update.
    for (int u = 1; u <= 3; ++u) {
        weather.Update();
        EXPECT_EQ(1, o->frameIndex);
        EXPECT_EQ(100 - 10 * u, o->Alpha());
    }
    EXPECT_FLOAT_EQ(vy * -0.15f - 2.25f, o->speedY);
}

TEST_F(DornaWeatherEffectTest, AnEffectThatFadesOutEndsBeforeItsSplashDraw) {
    // Flagged with alpha below 20: it ends, and no R(100) is drawn for it.
    g_weatherSpawnKind = 5;
    SeedRandom(11);
    WeatherEffectObject* o = Create(41, 600.0f, -20.0f);
    o->SetAlpha(10);
    const uint64_t before = RandomStateDigest();
    weather.Update();
    EXPECT_EQ(before, RandomStateDigest());
    EXPECT_TRUE(weather.effects.Objects().empty());
}

TEST_F(DornaWeatherEffectTest, AlphaRisesAndCapsByEachEffectsRule) {
    struct Case {
        int32_t id;
        int32_t kind;
        uint8_t from;
        uint8_t to;
    };
    // clang-format off
    const Case cases[] = {
        {5, 0, 200, 220},   {5, 0, 236, 255},     // +20, above 235 -> 255
        {61, 6, 100, 103},  {61, 6, 123, 128},    // +3, above 125 -> 128
        {62, 6, 123, 128},  {132, 12, 123, 126},  // 132 caps at 255 instead
        {132, 12, 250, 255}, {81, 8, 252, 255},
        {101, 17, 121, 124}, {131, 12, 126, 128},
        {151, 14, 10, 13},  {151, 14, 253, 255},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "id " << c.id << " from " << int{c.from});
        weather.effects.Clear();
        g_weatherSpawnKind = c.kind;
        WeatherEffectObject* o = Create(c.id);
        o->spawnWeather = c.kind;
        o->SetAlpha(c.from);
        weather.Update();
        EXPECT_EQ(0, o->fading);
        EXPECT_EQ(c.to, o->Alpha());
    }
}

TEST_F(DornaWeatherEffectTest, FadeFlagByKindAndStageGroup) {
    struct Case {
        int32_t id;
        int32_t kind;
        uint8_t stage;
        int32_t flagged;
    };
    // clang-format off
    const Case cases[] = {
        {5, 0, 0, 0},     {5, 1, 0, 1},     {5, 0, 4, 1},    {5, 0, 5, 1},   {86, 8, 12, 0},
        {62, 6, 16, 1},   {101, 17, 0, 0},  {101, 16, 0, 1},
        {152, 14, 0, 0},  {152, 3, 5, 0},   {152, 15, 5, 1}, {152, 16, 5, 1}, {152, 3, 0, 1},
        {151, 14, 4, 0},  {151, 7, 0, 1},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "id " << c.id << " kind " << c.kind << " stage " << int{c.stage});
        weather.effects.Clear();
        g_currentStageId = c.stage;
        g_weatherSpawnKind = c.kind;
        WeatherEffectObject* o = Create(c.id);
        o->SetAlpha(100);
        weather.Update();
        EXPECT_EQ(c.flagged, o->fading);
    }
    // Effect 151 keeps the kind it started under: a later change flags it.
    weather.effects.Clear();
    g_currentStageId = 5;
    g_weatherSpawnKind = 3;
    WeatherEffectObject* backdrop = Create(151);
    backdrop->SetAlpha(100);  // still shown after its first fade step
    EXPECT_EQ(3, backdrop->spawnWeather);
    g_weatherSpawnKind = 4;
    weather.Update();
    EXPECT_EQ(1, backdrop->fading);
}

TEST_F(DornaWeatherEffectTest, StreaksRiseThenFadeByTwentyFiveBelowTheTop) {
    // 111 falls along its angle 40 a step; above y 480 it brightens by 15
    // for 20 updates, below it loses 25 a step and ends at 25 or less.
    g_weatherSpawnKind = 10;
    SeedRandom(5);
    WeatherEffectObject* o = Create(111, 900.0f, 2400.0f);
    const float a = -o->rotationZ - 90.0f;
    weather.Update();
    EXPECT_EQ(15, o->Alpha());
    EXPECT_FLOAT_EQ(2400.0f + SinDeg(a) * 40.0f, o->y);
    EXPECT_FLOAT_EQ(900.0f + CosDeg(a) * 40.0f, o->x);
    o->y = 470.0f;  // below the top: from now on both rules apply
    o->SetAlpha(60);
    weather.Update();
    EXPECT_EQ(60 + 15 - 25, o->Alpha());
    weather.Update();
    EXPECT_EQ(50 + 15 - 25, o->Alpha());
    weather.Update();  // 40 + 15 = 55 -> 30
    weather.Update();  // 30 + 15 = 45 -> 20
    weather.Update();  // 20 + 15 = 35 -> 10
    EXPECT_EQ(10, o->Alpha());
    o->actionTicks = 30;  // past the rise: 10 is not above 25
    weather.Update();
    EXPECT_TRUE(weather.effects.Objects().empty());
}

TEST_F(DornaWeatherEffectTest, StartsTakeTheirDrawsInOrder) {
    const uint32_t seed = 99;
    const std::vector<uint32_t> words = Peek(seed, 16);
    Draws d(words);
    WeatherEffectObject* rain = Create(41);
    const float a = 80.0f - d.r(25);
    EXPECT_EQ(a, rain->rotationZ);
    EXPECT_EQ(CosDeg(a) * 60.0f, rain->speedX);
    EXPECT_EQ(SinDeg(a) * -60.0f, rain->speedY);
    WeatherEffectObject* leaf = Create(71);
    EXPECT_EQ(d.r(40) * 0.1f - 2.0f, leaf->speedX);
    EXPECT_EQ(-2.0f - d.r(150) * 0.01f, leaf->speedY);
    const float s = d.r(75) * 0.01f + 0.25f;
    EXPECT_EQ(s, leaf->scaleX);
    EXPECT_EQ(s, leaf->scaleY);
    WeatherEffectObject* ray = Create(153);
    EXPECT_EQ(d.r(50) - 25.0f, ray->rotationZ);
    EXPECT_EQ(d.r(10) * 0.01f, ray->workValue);
    EXPECT_EQ(0, ray->Alpha());
    WeatherEffectObject* fog = Create(61, 0.0f, 480.0f);
    EXPECT_EQ(180.0f, fog->rotationZ);
    WeatherEffectObject* glow = Create(170);
    EXPECT_EQ(3.0f, glow->scaleX);
    EXPECT_EQ(1.5f, glow->scaleY);
    EXPECT_EQ(words.at(d.Used()), RandomUInt32());
}

TEST_F(DornaWeatherEffectTest, IdsWithoutABehaviourStayAsTheyAre) {
    for (int32_t id : {6, 133, 160, 171, 999, -3}) {
        SCOPED_TRACE(id);
        weather.effects.Clear();
        WeatherEffectObject* o = Create(id, 10.0f, 20.0f);
        o->SetAlpha(77);
        for (int u = 0; u < 5; ++u) weather.Update();
        EXPECT_EQ(10.0f, o->x);
        EXPECT_EQ(20.0f, o->y);
        EXPECT_EQ(77, o->Alpha());
        EXPECT_EQ(1u, weather.effects.Objects().size());
    }
}

TEST_F(DornaWeatherEffectTest, GlowFadesByThreeAndEndsAtTwoOrLess) {
    WeatherEffectObject* o = Create(170);
    o->SetAlpha(8);
    weather.Update();
    EXPECT_EQ(5, o->Alpha());
    weather.Update();
    EXPECT_EQ(2, o->Alpha());
    weather.Update();
    EXPECT_TRUE(weather.effects.Objects().empty());
}

}  // namespace dornaweathereffecttest
