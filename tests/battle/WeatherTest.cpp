#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "battle/StageManager.h"
#include "battle/Weather.h"
#include "common/battle/BattleCamera.h"
#include "common/battle/Environment.h"
#include "engine/Package.h"
#include "engine/Renderer.h"
#include "engine/TextureManager.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/fixtures/Graphics.h"

namespace {

std::string Row(int stage, const std::vector<int>& skies) {
    std::string line = std::to_string(stage);
    for (int s : skies) line += "," + std::to_string(s);
    return line + "\n";
}

TEST(SkyTableTest, ParsesRowsKeepingTheFirstOfAStage) {
    struct Case {
        const char* name;
        std::string text;
        // stage -> (weather, expected byte) probes
        std::vector<std::tuple<int8_t, int, int8_t>> probes;
        size_t rows;
    };
    const std::vector<Case> cases = {
        {"empty file: one row of stage 0, picture 0", "", {{0, 0, 0}, {0, 21, 0}}, 1},
        {"comments only", "# stage, skies\n", {{0, 5, 0}}, 1},
        {"first duplicate wins",
         Row(3, std::vector<int>(22, 7)) + Row(3, std::vector<int>(22, 9)),
         {{3, 0, 7}, {3, 21, 7}},
         1},
        {"missing cells read 0, negative ids are kept as bytes",
         "4,1,2\n-2,5\n",
         {{4, 0, 1}, {4, 1, 2}, {4, 2, 0}, {-2, 0, 5}},
         2},
        {"-1 and 200 are no picture",
         "1,-1,200\n",
         {{1, 0, -1}, {1, 1, static_cast<int8_t>(200)}},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SkyTable table = ParseSkyTable(c.text.c_str());
        EXPECT_EQ(c.rows, table.size());
        for (const auto& [stage, weather, value] : c.probes) {
            ASSERT_TRUE(table.count(stage)) << int{stage};
            EXPECT_EQ(value, table.at(stage)[static_cast<size_t>(weather)]);
        }
    }
}

class WeatherSkyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Stage 0 shows picture w under weather w, none under 21; stage 2
        // shows picture 1 under weathers 0 and 1, none under 2 and 21, and
        // picture 40 (past the pictures) under 3.
        std::vector<int> zero, two(22, 1);
        for (int w = 0; w < 22; ++w) zero.push_back(w == 21 ? -1 : w);
        two[2] = two[21] = -1;
        two[3] = 40;
        weather.skyTable = ParseSkyTable((Row(0, zero) + Row(2, two)).c_str());
        weather.skySprites.resize(kSkyPictures);
        g_currentStageId = 0;
        weather.Reset();
    }
    void TearDown() override { g_currentStageId = 0; }

    // The layers front to back as (picture number or -1, alpha).
    std::vector<std::pair<int, int>> Layers() const {
        std::vector<std::pair<int, int>> out;
        for (const WeatherManager::SkyLayer& l : weather.layers)
            out.emplace_back(l.sprite ? static_cast<int>(l.sprite - weather.skySprites.data()) : -1,
                             l.alpha);
        return out;
    }

    WeatherManager weather;
};

TEST_F(WeatherSkyTest, ResetPushesTheStagesSkyForNoWeather) {
    EXPECT_EQ(21, weather.currentWeather);
    EXPECT_EQ(0xFF, weather.currentSky);  // the -1 of weather 21
    EXPECT_EQ((std::vector<std::pair<int, int>>{{-1, 255}}), Layers());
}

TEST_F(WeatherSkyTest, WeathersWithTheSameSkyPushNoSecondLayer) {
    g_currentStageId = 2;
    weather.Reset();
    weather.SetWeather(0);
    weather.SetWeather(1);  // also picture 1
    EXPECT_EQ((std::vector<std::pair<int, int>>{{1, 255}, {-1, 255}}), Layers());
    weather.SetWeather(1);
    EXPECT_EQ(2u, weather.layers.size());
}

TEST_F(WeatherSkyTest, OlderLayersFadeOutOverSeventeenFramesThenGo) {
    weather.SetWeather(4);
    weather.SetWeather(6);
    ASSERT_EQ((std::vector<std::pair<int, int>>{{6, 255}, {4, 255}, {-1, 255}}), Layers());
    weather.Update();
    EXPECT_EQ((std::vector<std::pair<int, int>>{{6, 255}, {4, 240}, {-1, 240}}), Layers());
    for (int i = 1; i < 17; ++i) weather.Update();
    EXPECT_EQ((std::vector<std::pair<int, int>>{{6, 255}, {4, 0}, {-1, 0}}), Layers());
    weather.Update();  // the 18th removes them
    EXPECT_EQ((std::vector<std::pair<int, int>>{{6, 255}}), Layers());
}

TEST_F(WeatherSkyTest, UnknownStagesWeathersAndEntriesKeepOrBlankTheSky) {
    weather.SetWeather(5);
    ASSERT_EQ(5, weather.currentSky);
    // No row for stage 9: the sky stays.
    weather.UpdateSky(9);
    EXPECT_EQ(2u, weather.layers.size());
    // A weather outside 0..21 keeps the sky too.
    weather.SetWeather(30);
    EXPECT_EQ(2u, weather.layers.size());
    // An entry past the 22 pictures pushes a layer without a picture.
    g_currentStageId = 2;
    weather.SetWeather(3);
    ASSERT_EQ(3u, weather.layers.size());
    EXPECT_EQ(nullptr, weather.layers.front().sprite);
    EXPECT_EQ(40, weather.currentSky);
}

// The sky drawn: the newest picture underneath, the older one fading over it.
TEST(WeatherDrawTest, OldSkyFadesOverTheNewOne) {
    std::string error;
    ASSERT_TRUE(fixtures::StartGraphics(&error)) << error;
    fixtures::TempDir dir(true);
    g_packageIndex.Clear();
    fixtures::WritePicture24(dir.File("data/weather/00.bmp"), 64, 64,
                             std::vector<uint32_t>(64 * 64, 0xFFFF0000u));
    fixtures::WritePicture24(dir.File("data/weather/01.bmp"), 64, 64,
                             std::vector<uint32_t>(64 * 64, 0xFF0000FFu));
    std::vector<int> skies(22, 0);
    skies[1] = 1;
    skies[21] = -1;
    fixtures::WriteText(dir.File("data/csv/background/sky.csv"), Row(0, skies));
    g_currentStageId = 0;
    const float side0 = 540.0f, side1 = 740.0f, ground = 0.0f;
    const BattleCamera savedCamera = g_battleCamera;
    g_battleCamera.Reset(&side0, &ground, &side1, &ground);

    WeatherManager weather;
    weather.Load();
    weather.SetWeather(0);                          // red
    for (int i = 0; i < 18; ++i) weather.Update();  // the sky of no weather is gone
    weather.SetWeather(1);                          // blue under the fading red
    const auto probe = [&](int frames) {
        for (int i = 0; i < frames; ++i) weather.Update();
        fixtures::ClearBackBuffer();
        EXPECT_TRUE(g_renderer.BeginScene());
        g_renderer.SetCullMode(1);
        g_renderer.SetAlphaMode(1, 0);
        weather.DrawSky();
        g_renderer.EndScene();
        // The picture's bottom centre sits 100 above the ground line,
        // scaled 3: screen (320, 320) lies inside it.
        return fixtures::BackBuffer().Pixel(320, 300);
    };
    EXPECT_TRUE(fixtures::NearColor(probe(0), 0xFF0000, 3));
    EXPECT_TRUE(fixtures::NearColor(probe(17), 0x0000FF, 3));
    weather.Release();
    g_battleCamera = savedCamera;
}

}  // namespace
