// The later game's weather manager: the shared sky and effect handling with
// 22 weather ids (21 none) and the later game's weather effect objects.
#pragma once

#include <cstdint>

#include "battle/WeatherEffect.h"
#include "common/battle/EffectManager.h"
#include "common/battle/WeatherManagerBase.h"

constexpr int kWeatherColumns = 22;  // WeatherId 0..21
constexpr int kSkyPictures = 22;

class WeatherManager : public WeatherManagerBase {
public:
    // Stores itself in g_weatherManager.
    WeatherManager();
    ~WeatherManager() override;

    WeatherEffectObject* SpawnEffect(int32_t id, float x, float y, int8_t direction, int8_t layer);

    CEffectManager<WeatherEffectObject> effects;

protected:
    IEffectManager& Effects() override { return effects; }
};

extern WeatherManager* g_weatherManager;

// SpawnEffect on g_weatherManager; null without one.
WeatherEffectObject* SpawnWeatherEffect(int32_t id, float x, float y, int8_t direction,
                                        int8_t layer);
