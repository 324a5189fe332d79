#include "battle/Environment.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "battle/BattleCamera.h"
#include "battle/ShellSeam.h"
#include "engine/MathUtil.h"

float g_groundHeights[kGroundColumns];
int32_t g_displayedWeather = kWeatherNone;
int32_t g_forecastWeather = kWeatherNone;
int32_t g_activeWeather = kWeatherNone;

BattleShellSeam g_battleShellSeam;
BattleWorldSeam g_battleWorldSeam;
FighterSeam g_fighterSeam;

namespace {

constexpr uint32_t kWeatherSe = 53;

int32_t WeatherEffectId(int32_t weather) {
    return g_battleShellSeam.getWeatherEffectId ? g_battleShellSeam.getWeatherEffectId(weather) : 0;
}

void SpawnHudEffect(int32_t id, float x, float y) {
    if (g_battleWorldSeam.spawnHudEffect) g_battleWorldSeam.spawnHudEffect(id, x, y, 1, 1);
}

}  // namespace

void ClearGroundHeights() {
    std::fill(std::begin(g_groundHeights), std::end(g_groundHeights), 0.0f);
}

void Environment::SetStage(int32_t stageId, int32_t fadeFrames) {
    if (g_battleWorldSeam.setStage) g_battleWorldSeam.setStage(stageId, fadeFrames);
    if (g_battleWorldSeam.updateSky) g_battleWorldSeam.updateSky(stageId);
}

void Environment::SetStageOffset(float x, float y) {
    if (g_battleWorldSeam.setStageOffset) g_battleWorldSeam.setStageOffset(x, y);
}

void Environment::SetWeatherForecast(int32_t weather) {
    if (weather == kWeatherNone) return;
    g_forecastWeather = weather;
    SpawnHudEffect(WeatherEffectId(weather) + 4, 320.0f, 32.0f);
}

void Environment::SetDisplayedWeather(int32_t weather) {
    g_displayedWeather = weather;
    SpawnHudEffect(WeatherEffectId(weather), 320.0f, 42.0f);
    if (g_battleWorldSeam.setWeather) g_battleWorldSeam.setWeather(weather);
}

void Environment::ChangeWeather(int32_t weather, bool show) {
    if (show) SetDisplayedWeather(weather);
    if (weather != kWeatherNone) {
        PlaySystemSe(kWeatherSe);
        SpawnHudEffect(WeatherEffectId(weather) + 2, 320.0f, 32.0f);
    }
    g_forecastWeather = weather;
    g_activeWeather = weather;
    if (weather == kWeatherRandom) {
        // RandomInt (19) returns 19 for the topmost words; that would be the
        // random weather itself, so it counts as 18. The draw is unchanged.
        g_activeWeather = static_cast<int32_t>(std::min<uint32_t>(RandomInt(19), 18));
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
    if (g_battleShellSeam.playSystemSe) g_battleShellSeam.playSystemSe(n);
}
