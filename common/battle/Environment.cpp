#include "common/battle/Environment.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "common/battle/BattleCamera.h"
#include "common/battle/ObjectSeam.h"
#include "engine/MathUtil.h"

float g_groundHeights[kGroundColumns];
int32_t g_displayedWeather = 0;
int32_t g_forecastWeather = 0;
int32_t g_activeWeather = 0;
WeatherIds g_weatherIds;

ObjectSeam g_objectSeam;

namespace {

constexpr uint32_t kWeatherSe = 53;

int32_t WeatherEffectId(int32_t weather) {
    return g_objectSeam.getWeatherEffectId ? g_objectSeam.getWeatherEffectId(weather) : 0;
}

void SpawnHudEffect(int32_t id, float x, float y) {
    if (g_objectSeam.spawnHudEffect) g_objectSeam.spawnHudEffect(id, x, y, 1, 1);
}

}  // namespace

void SetWeatherIds(WeatherIds ids) {
    g_weatherIds = ids;
    g_displayedWeather = ids.none;
    g_forecastWeather = ids.none;
    g_activeWeather = ids.none;
}

void ClearGroundHeights() {
    std::fill(std::begin(g_groundHeights), std::end(g_groundHeights), 0.0f);
}

void Environment::SetStage(int32_t stageId, int32_t fadeFrames) {
    if (g_objectSeam.setStage) g_objectSeam.setStage(stageId, fadeFrames);
    if (g_objectSeam.updateSky) g_objectSeam.updateSky(stageId);
}

void Environment::SetStageOffset(float x, float y) {
    if (g_objectSeam.setStageOffset) g_objectSeam.setStageOffset(x, y);
}

void Environment::SetWeatherForecast(int32_t weather) {
    if (weather == g_weatherIds.none) return;
    g_forecastWeather = weather;
    SpawnHudEffect(WeatherEffectId(weather) + 4, 320.0f, 32.0f);
}

void Environment::SetDisplayedWeather(int32_t weather) {
    g_displayedWeather = weather;
    SpawnHudEffect(WeatherEffectId(weather), 320.0f, 42.0f);
    if (g_objectSeam.setWeather) g_objectSeam.setWeather(weather);
}

void Environment::ChangeWeather(int32_t weather, bool show) {
    if (show) SetDisplayedWeather(weather);
    if (weather != g_weatherIds.none) {
        PlaySystemSe(kWeatherSe);
        SpawnHudEffect(WeatherEffectId(weather) + 2, 320.0f, 32.0f);
    }
    g_forecastWeather = weather;
    g_activeWeather = weather;
    if (g_weatherIds.random > 0 && weather == g_weatherIds.random) {
        // RandomInt (n) returns n for the topmost words; that would be the
        // random weather itself, so it counts as n - 1. The draw is unchanged.
        const uint32_t count = static_cast<uint32_t>(g_weatherIds.random);
        g_activeWeather = static_cast<int32_t>(std::min<uint32_t>(RandomInt(count), count - 1));
    }
}

void Environment::SetGroundHeight(float x0, float x1, float height) {
    // Decided in float, so huge or NaN bounds never reach an integer cast.
    if (std::isnan(x0) || std::isnan(x1)) return;
    if (x0 >= static_cast<float>(kGroundColumns) || x1 <= -1.0f) return;
    const int first = x0 > 0.0f ? static_cast<int>(x0) : 0;
    const int last =
        x1 >= static_cast<float>(kGroundColumns - 1) ? kGroundColumns - 1 : static_cast<int>(x1);
    for (int c = first; c <= last; ++c) g_groundHeights[c] = height;
}

float Environment::GetGroundHeightAt(float x) {
    if (!(x > 0.0f)) return g_groundHeights[0];
    const float column = x + 0.5f;
    if (column >= static_cast<float>(kGroundColumns)) return 0.0f;
    return g_groundHeights[static_cast<int>(column)];
}

void Environment::ShakeCamera(float amount) { g_battleCamera.SetShake(amount); }

void Environment::FixCameraCentreX(uint8_t flag, float centreX) {
    g_battleCamera.FixCentreX(flag, centreX);
}
void Environment::FixCameraHeight(uint8_t flag, float height) {
    g_battleCamera.FixHeight(flag, height);
}
void Environment::FixCameraScale(uint8_t flag, float scale) {
    g_battleCamera.FixScale(flag, scale);
}

int32_t Environment::RandomRange(int32_t a, int32_t b) {
    const uint32_t span = static_cast<uint32_t>(b) - static_cast<uint32_t>(a);
    uint32_t r = RandomInt(span);
    // RandomInt (n) can return n itself (the topmost words, or far more for
    // spans over a third of the word range); callers index tables with the
    // result, so it stays below b, and an empty range gives a. Always one
    // draw, so replays keep their place in the sequence.
    if (b <= a) return a;
    if (r >= span) r = span - 1;
    return static_cast<int32_t>(static_cast<uint32_t>(a) + r);
}

void Environment::PlaySystemSe(uint32_t n) {
    if (g_objectSeam.playSystemSe) g_objectSeam.playSystemSe(n);
}
