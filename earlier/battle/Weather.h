// The earlier game's weather manager: the shared sky and effect handling
// with 17 weather ids and the earlier game's weather effect objects.
#pragma once

#include <cstdint>

#include "common/battle/EffectManager.h"
#include "common/battle/Environment.h"
#include "common/battle/WeatherManagerBase.h"
#include "earlier/battle/WeatherEffect.h"

namespace dorna {

// Weather ids: 0..13 are weathers, 14 a random one of them (announced and
// shown as 14), 16 none. Tables indexed by weather have 17 entries.
constexpr int32_t kWeatherRandom = 14;
constexpr int32_t kWeatherNone = 16;
constexpr int32_t kWeatherColumns = 17;
// The ids the shared weather rules (Environment::ChangeWeather and
// SetWeatherForecast) take for this game; set at the wiring point.
constexpr WeatherIds kWeatherIds = {kWeatherRandom, kWeatherNone};

class WeatherManager : public ::WeatherManagerBase {
public:
    // Stores itself in g_weatherManager.
    WeatherManager();
    ~WeatherManager() override;

    WeatherEffectObject* SpawnEffect(int32_t id, float x, float y, int8_t facing, int8_t layer);

    ::CEffectManager<WeatherEffectObject> effects;

protected:
    ::IEffectManager& Effects() override { return effects; }
};

extern WeatherManager* g_weatherManager;

// SpawnEffect on g_weatherManager; null without one.
WeatherEffectObject* SpawnWeatherEffect(int32_t id, float x, float y, int8_t facing, int8_t layer);

}  // namespace dorna
