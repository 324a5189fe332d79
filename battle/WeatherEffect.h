// Weather effects: the per-frame spawner that shows each weather on the
// stage (tint and effect objects, by weather and stage group) and the
// weather effect objects, whose behaviour is chosen by their effect id.
// Every random number comes from the match generator in the order given
// here; objects that their weather refuses still take their draws.
#pragma once

#include <cstdint>

#include "common/battle/WeatherEffectBase.h"

class WeatherEffectObject : public WeatherEffectBase {
public:
    void StartAction() override;
    void Update() override;

private:
    // Sets the fading flag by the generic switch (ids that have a weather).
    void ApplyFadeSwitch(int32_t weather);
    // Alpha -= n, or the object ends when alpha < n.
    void FadeBy(int32_t n);
    void RiseBy(int32_t n, int32_t max);
    // FadeBy (fade) while fading, else RiseBy (rise, max).
    void FadeOrRise(int32_t fade, int32_t rise, int32_t max);
    // Advances the animation; ends the object when it has ended.
    void Animate() {
        if (AdvanceFrame()) End();
    }
    void Pulse(float drift);
    void LongFall();
    void FallTail(int32_t riseUntil, int32_t rise, int32_t drop);
    void Drop(bool heavy);
    void Splash(float bounce);
};

// The spawner's state: the weather it served last (21 at program start)
// and the frames since that weather began.
extern int32_t g_weatherSpawnerWeather;
extern uint32_t g_weatherSpawnerFrame;

// Stage group of the spawner (0..4); the objects tell apart the groups
// of weather_spawn::StageGroup.
int32_t SpawnerStageGroup(int32_t stageId);

// Once per frame from StageManager::Update with the weather to show.
void UpdateWeatherEffectSpawner(int32_t weather);
