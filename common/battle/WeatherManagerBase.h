// The weather manager both games share: the sky pictures (one per weather
// id), the sky table of which picture each stage shows under each weather,
// the stack of sky layers that cross-fade, the weather effect objects and
// the weather tint that the stage manager eases into the backgrounds. A
// game gives its weather words and its effect manager.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <vector>

#include "common/battle/EffectManager.h"
#include "engine/EffectSprite.h"

constexpr int kMaxWeatherColumns = 22;
constexpr uint8_t kNoSky = 254;  // the current sky after Load and Reset

// Stage id -> the sky picture per weather (bytes; top bit set: none);
// columns past the game's count stay 0.
using SkyRow = std::array<int8_t, kMaxWeatherColumns>;
using SkyTable = std::map<int8_t, SkyRow>;

// Rows of "data/csv/background/sky.csv" text with `columns` sky numbers
// after the stage id; the first row of a stage id counts. Reads at least one
// row: a table without rows gives stage 0 with picture 0 under every
// weather.
SkyTable ParseSkyTable(const char* text, int columns = kMaxWeatherColumns);

// What differs between the games.
struct WeatherGame {
    int32_t columns;         // weather ids 0..columns-1: sky columns and pictures
    int32_t none;            // the id of no weather
    void (*resetSpawner)();  // the spawner's kind to none and its counter to 0
    const uint8_t* currentStageId;
};

class WeatherManagerBase {
public:
    struct SkyLayer {
        uint8_t alpha = 255;
        CEffectSprite* sprite = nullptr;  // null: no picture
    };

    explicit WeatherManagerBase(const WeatherGame& game);
    virtual ~WeatherManagerBase() = default;
    WeatherManagerBase(const WeatherManagerBase&) = delete;
    WeatherManagerBase& operator=(const WeatherManagerBase&) = delete;

    // The effect pattern file, the pictures "data/weather/NN.bmp" (pivot at
    // the bottom centre), the sky table; then Reset.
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

    void SetTargetTint(float r, float g, float b) {
        targetTintR = r;
        targetTintG = g;
        targetTintB = b;
    }

    int32_t currentWeather;
    uint8_t currentSky = kNoSky;
    std::vector<ManagedHandle> skyTextures;
    std::vector<CEffectSprite> skySprites;
    std::deque<SkyLayer> layers;  // front: the newest
    SkyTable skyTable;
    float targetTintR = 0.0f;
    float targetTintG = 0.0f;
    float targetTintB = 0.0f;

protected:
    // The game's weather effect manager.
    virtual IEffectManager& Effects() = 0;

private:
    WeatherGame game_;
};
