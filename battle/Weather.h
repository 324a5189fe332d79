// The weather manager: the stage's sky (22 sky pictures, the sky table of
// which picture each stage shows under each weather, and a stack of sky
// layers that cross-fade), the weather effect objects and the weather tint
// that the stage manager eases into the backgrounds.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <vector>

#include "battle/WeatherEffect.h"
#include "common/battle/EffectManager.h"
#include "engine/EffectSprite.h"

constexpr int kWeatherColumns = 22;  // WeatherId 0..21
constexpr int kSkyPictures = 22;
constexpr uint8_t kNoSky = 254;  // the current sky after Load and Reset

// Stage id -> the sky picture per weather (bytes; top bit set: none).
using SkyTable = std::map<int8_t, std::array<int8_t, kWeatherColumns>>;

// Rows of "data/csv/background/sky.csv" text; the first row of a stage id
// counts. Reads at least one row: a table without rows gives stage 0 with
// picture 0 under every weather.
SkyTable ParseSkyTable(const char* text);

class WeatherManager {
public:
    struct SkyLayer {
        uint8_t alpha = 255;
        CEffectSprite* sprite = nullptr;  // null: no picture
    };

    // Stores itself in g_weatherManager.
    WeatherManager();
    ~WeatherManager();
    WeatherManager(const WeatherManager&) = delete;
    WeatherManager& operator=(const WeatherManager&) = delete;

    void Load();
    void Release();
    // Match start: no objects, no sky layer until the stage's sky for no
    // weather is pushed, no tint.
    void Reset();
    void SetWeather(int32_t weather);
    void UpdateSky(int32_t stageId);
    void Update();
    void DrawSky();
    void DrawEffects(int8_t layer);
    WeatherEffectObject* SpawnEffect(int32_t id, float x, float y, int8_t direction, int8_t layer);

    int32_t currentWeather = 21;
    uint8_t currentSky = kNoSky;
    std::vector<ManagedHandle> skyTextures;
    std::vector<CEffectSprite> skySprites;
    std::deque<SkyLayer> layers;  // front: the newest
    SkyTable skyTable;
    CEffectManager<WeatherEffectObject> effects;
    float targetTintR = 0.0f;
    float targetTintG = 0.0f;
    float targetTintB = 0.0f;

    void SetTargetTint(float r, float g, float b) {
        targetTintR = r;
        targetTintG = g;
        targetTintB = b;
    }
};

extern WeatherManager* g_weatherManager;

// SpawnEffect on g_weatherManager; null without one.
WeatherEffectObject* SpawnWeatherEffect(int32_t id, float x, float y, int8_t direction,
                                        int8_t layer);
