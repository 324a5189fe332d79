#include "battle/Weather.h"

#include "battle/StageManager.h"
#include "battle/WeatherIds.h"

WeatherManager* g_weatherManager = nullptr;

namespace {

void ResetSpawner() {
    g_weatherSpawnerWeather = kWeatherNone;
    g_weatherSpawnerFrame = 0;
}

constexpr WeatherGame kLaterWeather = {kWeatherColumns, kWeatherNone, &ResetSpawner,
                                       &g_currentStageId};

}  // namespace

WeatherManager::WeatherManager() : WeatherManagerBase(kLaterWeather) { g_weatherManager = this; }

WeatherManager::~WeatherManager() {
    if (g_weatherManager == this) g_weatherManager = nullptr;
}

WeatherEffectObject* WeatherManager::SpawnEffect(int32_t id, float x, float y, int8_t direction,
                                                 int8_t layer) {
    return effects.CreateObject(id, x, y, direction, layer, nullptr);
}

WeatherEffectObject* SpawnWeatherEffect(int32_t id, float x, float y, int8_t direction,
                                        int8_t layer) {
    return g_weatherManager ? g_weatherManager->SpawnEffect(id, x, y, direction, layer) : nullptr;
}
