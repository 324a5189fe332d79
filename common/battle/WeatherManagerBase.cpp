#include "common/battle/WeatherManagerBase.h"

#include <algorithm>
#include <cstdio>

#include "common/battle/BattleCamera.h"
#include "engine/CsvReader.h"
#include "engine/Renderer.h"
#include "engine/TextureManager.h"

namespace gfx = platform::gfx;

namespace {

constexpr char kSkyTablePath[] = "data/csv/background/sky.csv";
constexpr char kWeatherEffectPath[] = "data/weather/effect/effect.pat";

SkyTable ReadSkyRows(CsvReader& csv, int columns) {
    const size_t n = static_cast<size_t>(std::clamp(columns, 0, kMaxWeatherColumns));
    SkyTable table;
    // The first row is read before the end is tested: a table without rows
    // still gives one (all zeros).
    do {
        const int8_t stage = static_cast<int8_t>(csv.ReadInt());
        SkyRow row{};
        for (size_t i = 0; i < n; ++i) row[i] = static_cast<int8_t>(csv.ReadInt());
        table.emplace(stage, row);  // the first row of a stage counts
    } while (csv.NextRow());
    return table;
}

}  // namespace

SkyTable ParseSkyTable(const char* text, int columns) {
    CsvReader csv;
    csv.Parse(text);
    return ReadSkyRows(csv, columns);
}

WeatherManagerBase::WeatherManagerBase(const WeatherGame& game)
    : currentWeather(game.none), game_(game) {
    game_.columns = std::clamp(game_.columns, 0, kMaxWeatherColumns);
}

void WeatherManagerBase::Load() {
    Effects().Load(kWeatherEffectPath, 0);
    const size_t pictures = static_cast<size_t>(game_.columns);
    skyTextures.assign(pictures, 0);
    skySprites.assign(pictures, CEffectSprite());
    char path[32];
    for (size_t i = 0; i < pictures; ++i) {
        std::snprintf(path, sizeof path, "data/weather/%02d.bmp", static_cast<int>(i));
        int32_t w = 0, h = 0;
        skyTextures[i] = g_textureManager.LoadFromFile(path, &w, &h);
        const float fw = static_cast<float>(w), fh = static_cast<float>(h);
        skySprites[i].Setup(skyTextures[i], 0.0f, 0.0f, fw, fh, fw / 2.0f, fh);
    }
    CsvReader csv;
    csv.Load(kSkyTablePath);  // a missing file reads as a table without rows
    skyTable = ReadSkyRows(csv, game_.columns);
    Reset();
}

void WeatherManagerBase::Release() {
    skyTable.clear();
    for (ManagedHandle& h : skyTextures) {
        if (h) g_textureManager.Release(h);
        h = 0;
    }
    Effects().Release();
}

void WeatherManagerBase::Reset() {
    Effects().Clear();
    currentSky = kNoSky;
    currentWeather = game_.none;
    if (game_.resetSpawner) game_.resetSpawner();
    layers.clear();
    UpdateSky(static_cast<int8_t>(game_.currentStageId ? *game_.currentStageId : 0));
    SetTargetTint(0.0f, 0.0f, 0.0f);
}

void WeatherManagerBase::SetWeather(int32_t weather) {
    if (weather == currentWeather) return;
    currentWeather = weather;
    UpdateSky(static_cast<int8_t>(game_.currentStageId ? *game_.currentStageId : 0));
}

void WeatherManagerBase::UpdateSky(int32_t stageId) {
    // A stage without a row, or a weather outside the table's columns,
    // keeps the sky as it is.
    const auto row = skyTable.find(static_cast<int8_t>(stageId));
    if (row == skyTable.end() || currentWeather < 0 || currentWeather >= game_.columns) return;
    const uint8_t entry = static_cast<uint8_t>(row->second[static_cast<size_t>(currentWeather)]);
    if (entry == currentSky) return;
    currentSky = entry;
    SkyLayer layer;
    // Entries past the pictures (up to 127) show none, like the negative ones.
    if (entry < game_.columns && entry < skySprites.size()) layer.sprite = &skySprites[entry];
    layers.push_front(layer);
}

void WeatherManagerBase::Update() {
    for (auto it = layers.size() > 1 ? layers.begin() + 1 : layers.end(); it != layers.end();) {
        if (it->alpha == 0) {
            it = layers.erase(it);
        } else {
            it->alpha = static_cast<uint8_t>(it->alpha >= 15 ? it->alpha - 15 : 0);
            ++it;
        }
    }
    Effects().Update();
}

void WeatherManagerBase::DrawSky() {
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

void WeatherManagerBase::DrawEffects(int8_t layer) { Effects().Draw(layer); }
