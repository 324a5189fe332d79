#include "battle/Weather.h"

#include <cstdio>

#include "battle/StageManager.h"
#include "battle/WeatherIds.h"
#include "common/battle/BattleCamera.h"
#include "engine/CsvReader.h"
#include "engine/Renderer.h"
#include "engine/TextureManager.h"

namespace gfx = platform::gfx;

WeatherManager* g_weatherManager = nullptr;

namespace {

constexpr char kSkyTablePath[] = "data/csv/background/sky.csv";
constexpr char kWeatherEffectPath[] = "data/weather/effect/effect.pat";

SkyTable ReadSkyRows(CsvReader& csv) {
    SkyTable table;
    // The first row is read before the end is tested: a table without rows
    // still gives one (all zeros).
    do {
        const int8_t stage = static_cast<int8_t>(csv.ReadInt());
        std::array<int8_t, kWeatherColumns> row{};
        for (int8_t& cell : row) cell = static_cast<int8_t>(csv.ReadInt());
        table.emplace(stage, row);  // the first row of a stage counts
    } while (csv.NextRow());
    return table;
}

}  // namespace

SkyTable ParseSkyTable(const char* text) {
    CsvReader csv;
    csv.Parse(text);
    return ReadSkyRows(csv);
}

WeatherManager::WeatherManager() { g_weatherManager = this; }

WeatherManager::~WeatherManager() {
    if (g_weatherManager == this) g_weatherManager = nullptr;
}

void WeatherManager::Load() {
    effects.Load(kWeatherEffectPath, 0);
    skyTextures.assign(kSkyPictures, 0);
    skySprites.assign(kSkyPictures, CEffectSprite());
    char path[32];
    for (int i = 0; i < kSkyPictures; ++i) {
        std::snprintf(path, sizeof path, "data/weather/%02d.bmp", i);
        int32_t w = 0, h = 0;
        skyTextures[static_cast<size_t>(i)] = g_textureManager.LoadFromFile(path, &w, &h);
        const float fw = static_cast<float>(w), fh = static_cast<float>(h);
        skySprites[static_cast<size_t>(i)].Setup(skyTextures[static_cast<size_t>(i)], 0.0f, 0.0f,
                                                 fw, fh, fw / 2.0f, fh);
    }
    CsvReader csv;
    csv.Load(kSkyTablePath);  // a missing file reads as a table without rows
    skyTable = ReadSkyRows(csv);
    Reset();
}

void WeatherManager::Release() {
    skyTable.clear();
    for (ManagedHandle& h : skyTextures) {
        if (h) g_textureManager.Release(h);
        h = 0;
    }
    effects.Release();
}

void WeatherManager::Reset() {
    effects.Clear();
    currentSky = kNoSky;
    currentWeather = kWeatherNone;
    g_weatherSpawnerWeather = kWeatherNone;
    g_weatherSpawnerFrame = 0;
    layers.clear();
    UpdateSky(static_cast<int8_t>(g_currentStageId));
    SetTargetTint(0.0f, 0.0f, 0.0f);
}

void WeatherManager::SetWeather(int32_t weather) {
    if (weather == currentWeather) return;
    currentWeather = weather;
    UpdateSky(static_cast<int8_t>(g_currentStageId));
}

void WeatherManager::UpdateSky(int32_t stageId) {
    // A stage without a row, or a weather outside the table's columns,
    // keeps the sky as it is.
    const auto row = skyTable.find(static_cast<int8_t>(stageId));
    if (row == skyTable.end() || currentWeather < 0 || currentWeather >= kWeatherColumns) return;
    const uint8_t entry = static_cast<uint8_t>(row->second[static_cast<size_t>(currentWeather)]);
    if (entry == currentSky) return;
    currentSky = entry;
    SkyLayer layer;
    // Entries past the pictures (22..127) show none, like the negative ones.
    if (entry < kSkyPictures && entry < skySprites.size()) layer.sprite = &skySprites[entry];
    layers.push_front(layer);
}

void WeatherManager::Update() {
    for (auto it = layers.size() > 1 ? layers.begin() + 1 : layers.end(); it != layers.end();) {
        if (it->alpha == 0) {
            it = layers.erase(it);
        } else {
            it->alpha = static_cast<uint8_t>(it->alpha >= 15 ? it->alpha - 15 : 0);
            ++it;
        }
    }
    effects.Update();
}

void WeatherManager::DrawSky() {
    g_renderer.SetBlendMode(kBlendAlpha);
    g_renderer.SetTextureFilter(gfx::kFilterLinear);
    g_renderer.SetSamplerState(0, gfx::kSampAddressV, gfx::kAddressClamp);
    // Front (newest) first: older layers lie on top and fade out over it.
    for (size_t i = 0; i < layers.size(); ++i) {
        const SkyLayer& layer = layers[i];
        if (layer.sprite) {
            CEffectSprite& s = *layer.sprite;
            s.ResetTransform();
            s.ScaleX(3.0f);
            s.ScaleY(3.0f);
            s.ScaleZ(3.0f);
            s.Translate(0.0f, -100.0f, 0.0f);
            g_battleCamera.ApplyToSpriteParallax(s, 1.0f, 1.0f);
            s.SetColor(static_cast<uint32_t>(layer.alpha) << 24 | 0xFFFFFFu);
            s.Draw();
        } else if (i != 0) {
            g_renderer.DrawRect(0.0f, 0.0f, 640.0f, 480.0f,
                                static_cast<uint32_t>(layer.alpha) << 24, 1);
        }
    }
    g_renderer.SetSamplerState(0, gfx::kSampAddressV, gfx::kAddressWrap);
    g_renderer.SetTextureFilter(gfx::kFilterPoint);
}

void WeatherManager::DrawEffects(int8_t layer) { effects.Draw(layer); }

WeatherEffectObject* WeatherManager::SpawnEffect(int32_t id, float x, float y, int8_t direction,
                                                 int8_t layer) {
    return effects.CreateObject(id, x, y, direction, layer, nullptr);
}

WeatherEffectObject* SpawnWeatherEffect(int32_t id, float x, float y, int8_t direction,
                                        int8_t layer) {
    return g_weatherManager ? g_weatherManager->SpawnEffect(id, x, y, direction, layer) : nullptr;
}
