#include "earlier/battle/Weather.h"

#include "earlier/battle/StageManager.h"

namespace dorna {

WeatherManager* g_weatherManager = nullptr;

namespace {

void ResetSpawner() {
    g_weatherSpawnKind = kWeatherNone;
    g_weatherSpawnCounter = 0;
}

constexpr ::WeatherGame kEarlierWeather = {kWeatherColumns, kWeatherNone, &ResetSpawner,
                                           &g_currentStageId};

}  // namespace

WeatherManager::WeatherManager() : WeatherManagerBase(kEarlierWeather) { g_weatherManager = this; }

WeatherManager::~WeatherManager() {
    if (g_weatherManager == this) g_weatherManager = nullptr;
}

WeatherEffectObject* WeatherManager::SpawnEffect(int32_t id, float x, float y, int8_t facing,
                                                 int8_t layer) {
    return effects.CreateObject(id, x, y, facing, layer, nullptr);
}

WeatherEffectObject* SpawnWeatherEffect(int32_t id, float x, float y, int8_t facing, int8_t layer) {
    return g_weatherManager ? g_weatherManager->SpawnEffect(id, x, y, facing, layer) : nullptr;
}

}  // namespace dorna
