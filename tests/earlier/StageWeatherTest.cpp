#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/battle/Environment.h"
#include "common/battle/ObjectSeam.h"
#include "earlier/battle/Background.h"
#include "earlier/battle/StageManager.h"
#include "earlier/battle/Weather.h"
#include "earlier/battle/WeatherEffect.h"
#include "earlier/shell/BattleMenus.h"
#include "earlier/shell/BattleSetup.h"
#include "earlier/shell/Select.h"
#include "engine/FileAccess.h"
#include "engine/MathUtil.h"
#include "engine/Package.h"
#include "engine/TextureManager.h"
#include "tests/earlier/WeatherEffectData.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/fixtures/Graphics.h"

namespace dornastagetest {

using dorna::g_currentStageId;

struct HudCall {
    int32_t id;
    float x, y;
    bool operator==(const HudCall&) const = default;
};
std::vector<HudCall>* g_hud = nullptr;
std::vector<uint32_t>* g_se = nullptr;

// A "sky.csv" row: the stage id, then the sky numbers.
std::string Row(int stage, const std::vector<int>& skies) {
    std::string row = std::to_string(stage);
    for (int s : skies) row += "," + std::to_string(s);
    return row + "\n";
}

// A folder of stage pictures in the working directory, the graphics device
// that turns them into textures, and the earlier game's weather ids and
// seams in place of the later game's.
class DornaStageTest : public ::testing::Test {
protected:
    // The weather effects the weathers spawn, so their objects have frames.
    static void LoadWeatherEffects(dorna::WeatherManager& weather) {
        const std::vector<uint8_t> bytes = dornatest::WeatherEffectData();
        std::string error;
        ASSERT_TRUE(LoadEffectPatternBytes(
            bytes.data(), bytes.size(), "data/weather/effect/", nullptr, weather.effects.Textures(),
            weather.effects.Sequences(), weather.effects.SequenceQueue(), &error))
            << error;
    }
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(fixtures::StartGraphics(&error)) << error;
        g_packageIndex.Clear();
        savedSeam_ = g_objectSeam;
        savedIds_ = g_weatherIds;
        SetWeatherIds(dorna::kWeatherIds);
        g_hud = &hud;
        g_se = &sounds;
        g_objectSeam.getWeatherEffectId = [](int32_t weather) { return 100 + 10 * weather; };
        g_objectSeam.spawnHudEffect = [](int32_t id, float x, float y, int8_t, int8_t) {
            g_hud->push_back({id, x, y});
        };
        g_objectSeam.playSystemSe = [](uint32_t n) { g_se->push_back(n); };
        dorna::InstallStageSeams();
        g_currentStageId = 0;
    }
    void TearDown() override {
        dorna::g_stageManager = nullptr;
        g_objectSeam = savedSeam_;
        SetWeatherIds(savedIds_);
        g_hud = nullptr;
        g_se = nullptr;
        g_currentStageId = 0;
        dorna::g_weatherSpawnKind = dorna::kWeatherNone;
        dorna::g_weatherSpawnCounter = 0;
    }
    void Tile(const std::string& name, uint32_t argb, int size = 256) {
        fixtures::WritePicture24(dir.File(name), size, size,
                                 std::vector<uint32_t>(static_cast<size_t>(size) * size, argb));
    }

    fixtures::TempDir dir{true};
    std::vector<HudCall> hud;
    std::vector<uint32_t> sounds;
    ObjectSeam savedSeam_;
    WeatherIds savedIds_;
};

TEST_F(DornaStageTest, StageIdsPickTheirTilesAndHeight) {
    // Stage 0 has only tile 0; every other folder only tile (id mod 29) + 1,
    // so the tile that loads tells whose pictures a stage shows.
    Tile("data/background/BG00/0000_00.bmp", 0xFF102030u);
    struct Case {
        int32_t id;
        int32_t tileStage;
        int32_t yOffset;
    };
    // clang-format off
    const Case cases[] = {
        {0, 0, 0},   {7, 0, 0},   {8, 0, 0},   {9, 0, 0},   {19, 0, 0}, {42, 0, 0}, {255, 0, 0},
        {-1, 0, 0},  {1, 1, 0},   {3, 3, 0},   {5, 5, 0},   {6, 6, 0},  {14, 14, 0}, {18, 18, 0},
        {10, 10, 86}, {11, 11, 86}, {12, 12, 86}, {13, 13, 86}, {15, 15, 86}, {17, 17, 86},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const int t = c.tileStage == 0 ? 0 : c.tileStage % 29 + 1;
        if (c.id != 0) {
            // For the ids that show stage 0: a picture of their own, never shown.
            char own[48];
            std::snprintf(own, sizeof own, "data/background/BG%02d/0000_%02d.bmp", c.id & 0xFF,
                          t == 0 ? 1 : t);
            Tile(own, 0xFF405060u);
        }
        std::unique_ptr<BackgroundBase> b(dorna::CreateBackground(c.id));
        ASSERT_EQ(30u, b->tileTextures.size());
        for (int i = 0; i < 30; ++i)
            EXPECT_EQ(i == t, b->tileTextures[static_cast<size_t>(i)] != 0) << i;
        // Tile (row, column) has its top-left at (256 column - 700, 256 row - 860 - y offset).
        const CSpriteEx& s = b->tileSprites[static_cast<size_t>(t)];
        EXPECT_EQ(256.0f * static_cast<float>(t % 6) - 700.0f, s.m_local[0].x);
        EXPECT_EQ(256.0f * static_cast<float>(t / 6) - 860.0f - static_cast<float>(c.yOffset),
                  s.m_local[0].y);
    }
}

TEST_F(DornaStageTest, AnimatedStagesAreTheSharedClassesWithTheirParts) {
    Tile("data/background/BG04/cloud2.bmp", 0xFF808080u, 64);
    std::unique_ptr<BackgroundBase> four(dorna::CreateBackground(4));
    ASSERT_EQ(1u, four->extraSprites.size());
    EXPECT_NE(0u, four->extraTextures[0]);
    std::unique_ptr<BackgroundBase> two(dorna::CreateBackground(2));
    EXPECT_EQ(48u, two->extraSprites.size());
    std::unique_ptr<BackgroundBase> sixteen(dorna::CreateBackground(16));
    EXPECT_EQ(4u, sixteen->extraSprites.size());
    // Stage 16's shadow is its own (faint white), the others' black.
    CSpriteEx a, b;
    sixteen->SetupShadow(a);
    four->SetupShadow(b);
    EXPECT_EQ(0x40FFFFFFu, a.m_vertices[0].color);
    EXPECT_EQ(0x80000000u, b.m_vertices[0].color);
}

TEST_F(DornaStageTest, FlashDarkensByTenDownToSixtyAndHidesTheWeather) {
    dorna::StageManager stages;
    dorna::WeatherManager weather;
    LoadWeatherEffects(weather);
    stages.Clear();
    weather.currentWeather = 0;  // weather 0 spawns its overlay at once
    std::vector<int> levels;
    for (int i = 0; i < 25; ++i) {
        stages.overlayRequest = -10;
        stages.Update();
        levels.push_back(stages.overlayLevel);
        EXPECT_EQ(0, stages.overlayRequest);
        EXPECT_EQ(dorna::kWeatherNone, dorna::g_weatherSpawnKind);
    }
    EXPECT_EQ(245, levels[0]);
    EXPECT_EQ(65, levels[18]);
    EXPECT_EQ(60, levels[19]);
    EXPECT_EQ(60, levels[24]);
    EXPECT_TRUE(weather.effects.Objects().empty());
    int updates = 0;
    while (stages.overlayLevel != 255 && updates < 100) {
        stages.Update();
        ++updates;
    }
    EXPECT_EQ(20, updates);  // 60 + 19 x 10 = 250, then 255
    EXPECT_EQ(0, dorna::g_weatherSpawnKind);
    EXPECT_FALSE(weather.effects.Objects().empty());
}

TEST_F(DornaStageTest, TintEasesTowardTheWeatherAndReachesEveryBackground) {
    Tile("data/background/BG00/0000_00.bmp", 0xFF333333u);
    dorna::StageManager stages;
    dorna::WeatherManager weather;
    LoadWeatherEffects(weather);
    stages.Clear();
    stages.SetStage(0, 0, 0);
    weather.currentWeather = 13;  // offsets -0.2
    stages.SetStageOffset(5.0f, -9.0f);
    for (int i = 0; i < 3; ++i) stages.Update();
    EXPECT_NEAR(-0.03f, stages.tintR, 1e-6f);
    for (int i = 0; i < 30; ++i) stages.Update();
    EXPECT_EQ(-0.2f, stages.tintG);  // reached, never passed
    BackgroundBase* b = stages.Backgrounds().front();
    EXPECT_EQ(stages.tintB, b->tintB);
    EXPECT_EQ(5.0f, b->offsetX);
    EXPECT_EQ(-9.0f, b->offsetY);
}

TEST_F(DornaStageTest, ANewStageFadesTheOldOneOutOver100Updates) {
    Tile("data/background/BG03/0000_00.bmp", 0xFF333333u);
    Tile("data/background/BG05/0000_00.bmp", 0xFF555555u);
    dorna::StageManager stages;
    dorna::g_stageManager = &stages;
    stages.Clear();
    Environment::SetStage(3, 0);  // the battle managers' call: at once
    ASSERT_EQ(1u, stages.Backgrounds().size());
    EXPECT_EQ(3, g_currentStageId);
    // With a stage shown, a fade is built on the loader thread.
    stages.SetStage(5, 25, 1);
    EXPECT_EQ(5, g_currentStageId);
    stages.WaitForLoads();
    ASSERT_EQ(2u, stages.Backgrounds().size());
    BackgroundBase* fresh = stages.Backgrounds().back();
    int updates = 0;
    while (stages.Backgrounds().size() == 2 && updates < 300) {
        stages.Update();
        ++updates;
    }
    EXPECT_GE(updates, 100);
    EXPECT_LE(updates, 101);
    EXPECT_EQ(fresh, stages.Backgrounds().front());
    EXPECT_EQ(kFadeShown, fresh->fadeMode);
    stages.WaitForDeletions();
    EXPECT_EQ(0u, stages.PendingDeletions());
}

TEST_F(DornaStageTest, ANegativeFadeCountShowsTheStageAtOnce) {
    Tile("data/background/BG03/0000_00.bmp", 0xFF333333u);
    Tile("data/background/BG05/0000_00.bmp", 0xFF555555u);
    dorna::StageManager stages;
    stages.Clear();
    stages.SetStage(3, 0, 1);
    stages.SetStage(5, -5, 1);  // as a script's "Stage" command may ask
    ASSERT_EQ(2u, stages.Backgrounds().size());
    BackgroundBase* fresh = stages.Backgrounds().back();
    EXPECT_EQ(kFadeShown, fresh->fadeMode);
    EXPECT_EQ(1.0f, fresh->alpha);
    stages.Update();
    EXPECT_EQ(1.0f, fresh->alpha);
    EXPECT_EQ(0xFFFFFFFFu, fresh->tileSprites[0].m_vertices[0].color);
}

TEST_F(DornaStageTest, LoadsAndClearsRacingTheThreadsLoseNothing) {
    for (int id : {1, 3, 5}) {
        char name[48];
        std::snprintf(name, sizeof name, "data/background/BG%02d/0000_00.bmp", id);
        Tile(name, 0xFF202020u + static_cast<uint32_t>(id));
    }
    {
        dorna::StageManager stages;
        for (int match = 0; match < 6; ++match) {
            stages.Clear();
            stages.SetStage(1, 0, 1);
            for (int k = 0; k < 4; ++k) {
                stages.SetStage(k % 2 ? 3 : 5, 10, 1);
                stages.Update();
            }
        }
        stages.WaitForLoads();
        for (int i = 0; i < 120; ++i) stages.Update();
        EXPECT_EQ(1u, stages.Backgrounds().size());
        stages.WaitForDeletions();
        EXPECT_EQ(0u, stages.PendingLoads());
        EXPECT_EQ(0u, stages.PendingDeletions());
    }
}

// The sky of the random weather is column 14, its announcement is 14's,
// and the fighters see one of 0..13.
TEST_F(DornaStageTest, RandomWeatherIsAnnouncedAsFourteenButOneOfTheFirstFourteenActs) {
    std::vector<int> skies(17);
    for (int w = 0; w < 17; ++w) skies[static_cast<size_t>(w)] = w == 16 ? -1 : 20 + w;
    dorna::WeatherManager weather;
    LoadWeatherEffects(weather);
    weather.skyTable = ParseSkyTable(Row(0, skies).c_str(), dorna::kWeatherColumns);
    weather.Reset();
    std::vector<int> seen(14, 0);
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        SeedRandom(seed);
        hud.clear();
        sounds.clear();
        Environment::ChangeWeather(dorna::kWeatherRandom, true);
        ASSERT_GE(g_activeWeather, 0);
        ASSERT_LE(g_activeWeather, 13);
        ++seen[static_cast<size_t>(g_activeWeather)];
        EXPECT_EQ(14, g_forecastWeather);
        EXPECT_EQ(14, g_displayedWeather);
        EXPECT_EQ(14, weather.currentWeather);
        EXPECT_EQ(34, weather.currentSky);
        EXPECT_EQ((std::vector<HudCall>{{240, 320.0f, 42.0f}, {242, 320.0f, 32.0f}}), hud);
        EXPECT_EQ((std::vector<uint32_t>{53}), sounds);
    }
    for (int w = 0; w < 14; ++w) EXPECT_GT(seen[static_cast<size_t>(w)], 0) << w;

    // No weather: shown and in effect, with neither sound nor banner.
    hud.clear();
    sounds.clear();
    Environment::ChangeWeather(dorna::kWeatherNone, true);
    EXPECT_EQ(16, g_activeWeather);
    EXPECT_EQ(0xFF, weather.currentSky);  // column 16: no sky
    EXPECT_EQ((std::vector<HudCall>{{260, 320.0f, 42.0f}}), hud);
    EXPECT_TRUE(sounds.empty());
}

TEST_F(DornaStageTest, ForecastOfNoWeatherChangesNothing) {
    g_forecastWeather = 3;
    Environment::SetWeatherForecast(dorna::kWeatherNone);
    EXPECT_EQ(3, g_forecastWeather);
    EXPECT_TRUE(hud.empty());
    Environment::SetWeatherForecast(7);
    EXPECT_EQ(7, g_forecastWeather);
    EXPECT_EQ((std::vector<HudCall>{{174, 320.0f, 32.0f}}), hud);
}

TEST_F(DornaStageTest, LoadReadsSeventeenPicturesAndColumnsAndResets) {
    for (int i = 0; i <= 17; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "data/weather/%02d.bmp", i);
        fixtures::WritePicture24(dir.File(name), 32, 16,
                                 std::vector<uint32_t>(32 * 16, 0xFF00FF00u));
    }
    // Stage 2's row has an 18th number, which is no weather's.
    std::vector<int> two(18, 1);
    two[16] = 5;
    two[17] = 9;
    std::vector<int> zero(17, 0);
    zero[16] = -1;
    fixtures::WriteText(dir.File("data/csv/background/sky.csv"), Row(0, zero) + Row(2, two));
    g_currentStageId = 2;
    dorna::WeatherManager weather;
    LoadWeatherEffects(weather);
    weather.Load();
    ASSERT_EQ(17u, weather.skyTextures.size());
    for (ManagedHandle h : weather.skyTextures) EXPECT_NE(0u, h);
    // Bottom centre pivot.
    EXPECT_EQ(-16.0f, weather.skySprites[3].m_local[0].x);
    EXPECT_EQ(-16.0f, weather.skySprites[3].m_local[0].y);
    // Reset: no weather, the sky of column 16 of the current stage.
    EXPECT_EQ(16, weather.currentWeather);
    EXPECT_EQ(5, weather.currentSky);
    ASSERT_EQ(1u, weather.layers.size());
    EXPECT_EQ(&weather.skySprites[5], weather.layers.front().sprite);
    EXPECT_EQ(0, weather.skyTable.at(2)[17]);  // the 18th number is not read
    EXPECT_EQ(16, dorna::g_weatherSpawnKind);
    // Weathers past the 17 columns keep the sky.
    weather.SetWeather(17);
    weather.SetWeather(200);
    weather.SetWeather(-4);
    EXPECT_EQ(5, weather.currentSky);
    EXPECT_EQ(1u, weather.layers.size());
    weather.Release();
    for (ManagedHandle h : weather.skyTextures) EXPECT_EQ(0u, h);
}

// The sample game's archives of the earlier game, mounted for the suite.
class DornaSampleGame : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        ASSERT_TRUE(fixtures::StartGraphics(&error)) << error;
        dir_ = new fixtures::TempDir(true);
        ASSERT_TRUE(fixtures::WriteEarlierSampleGame(dir_->Path()));
        g_packageIndex.Clear();
        for (const char* name : {"dornab.dat", "dornac.dat"})
            ASSERT_TRUE(
                LoadPackageDirectory(dir_->File(std::string("dorna/") + name).c_str(), &error))
                << error;
        converted_ = g_useConvertedResources;
        g_useConvertedResources = true;
    }
    static void TearDownTestSuite() {
        g_useConvertedResources = converted_;
        g_packageIndex.Clear();
        delete dir_;
        dir_ = nullptr;
    }
    static inline fixtures::TempDir* dir_ = nullptr;
    static inline bool converted_ = false;
};

// Every stage the stage panel can offer shows its own pictures: no stage
// draws an empty floor.
TEST_F(DornaSampleGame, EveryStageTheSelectOffersHasAllItsTiles) {
    // Every stage unlocked; entry 0 is the random one.
    const std::vector<dorna::StageEntry> stages = dorna::BuildStageList(0x100);
    ASSERT_EQ(16u, stages.size());
    for (size_t k = 1; k < stages.size(); ++k) {
        SCOPED_TRACE(stages[k].stage);
        std::unique_ptr<BackgroundBase> b(dorna::CreateBackground(stages[k].stage));
        ASSERT_FALSE(b->tileTextures.empty());
        for (size_t i = 0; i < b->tileTextures.size(); ++i)
            EXPECT_NE(0u, b->tileTextures[i]) << "tile " << i;
    }
}

// The pause menu of every mode finds its layout: no menu over a battle
// opens as an empty frame.
TEST_F(DornaSampleGame, ThePauseMenuOfEveryModeHasItsLayout) {
    for (int32_t mode = dorna::kModeStory; mode <= dorna::kModePractice; ++mode) {
        SCOPED_TRACE(mode);
        ResourceFile file;
        EXPECT_TRUE(file.Open(dorna::CMenuBattle::LayoutFor(mode)));
    }
}

}  // namespace dornastagetest
