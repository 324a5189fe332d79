// The battle world as every animated object, battle manager, HUD manager,
// background and the scenario player reach it: stage, weather, ground
// heights, camera shake and the match's random numbers. No object state is
// involved; the operations are static so that derived classes call them
// unqualified.
#pragma once

#include <cstdint>

constexpr int kGroundColumns = 1280;
// The ground height of every x column of the battle world; cleared when a
// match starts, set by stages and fighters.
extern float g_groundHeights[kGroundColumns];

// The game-wide weather words.
extern int32_t g_displayedWeather;
extern int32_t g_forecastWeather;
extern int32_t g_activeWeather;

// The weather ids that the shared rules treat apart, which differ between
// the games: `random` stands for a random weather (the one in effect then
// becomes one of 0 .. random - 1), `none` for no weather.
struct WeatherIds {
    int32_t random = 0;
    int32_t none = 0;
};
extern WeatherIds g_weatherIds;
// The game's ids, set at its wiring point; the three weather words start
// as none.
void SetWeatherIds(WeatherIds ids);

struct Environment {
    // StageManager::SetStage (stage id, fade frames, asynchronous 1), then
    // WeatherManager::UpdateSky (stage id).
    static void SetStage(int32_t stageId, int32_t fadeFrames);
    static void SetStageOffset(float x, float y);
    // Announces the forecast on the HUD; no weather changes nothing.
    static void SetWeatherForecast(int32_t weather);
    static void SetDisplayedWeather(int32_t weather);
    // Makes a weather active (and forecast); the random id picks the active
    // one at random.
    static void ChangeWeather(int32_t weather, bool show);
    // Columns (int) x0 .. (int) x1, clipped to the table; nothing when empty.
    static void SetGroundHeight(float x0, float x1, float height);
    // x <= 0: column 0; else column (int)(x + 0.5); 0 past the last column.
    static float GetGroundHeightAt(float x);
    static void ShakeCamera(float amount);
    // The battle camera's pins, flag 1 on and 0 off: its centre x, its
    // height and its scale follow the value instead of the fighters.
    static void FixCameraCentreX(uint8_t flag, float centreX);
    static void FixCameraHeight(uint8_t flag, float height);
    static void FixCameraScale(uint8_t flag, float scale);
    // a + RandomInt(b - a), kept below b: an integer in [a, b) from the match
    // generator, one draw; b <= a gives a.
    static int32_t RandomRange(int32_t a, int32_t b);
    static void PlaySystemSe(uint32_t n);
};

void ClearGroundHeights();
