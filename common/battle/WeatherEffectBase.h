// What both games' weather effect objects share: their words, the starts
// of the effect ids both games have and the updates that are alike. Each
// game's class adds its own ids and the updates whose fades differ. The
// starts draw from the match generator in the order written here.
#pragma once

#include <cstdint>

#include "common/battle/EffectManager.h"

class WeatherEffectBase : public EffectAnimationObject {
public:
    int32_t fading = 0;        // 1 once the effect's weather is no longer shown; never cleared
    int32_t spawnWeather = 0;  // the spawner's weather at the start (the sky backdrop, 151)
    float workValue = 0.0f;    // a scroll position or a spin speed
    float spare = 0.0f;

protected:
    // The words cleared, then the start of effect `id` when both games have
    // it (1 to 4, 11, 41, 42, 61 to 63, 71, 72, 81 to 85, 91, 101, 111, 121,
    // 131 to 133, 141, 151 to 155 and 170); false for any other id.
    // `spawnerWeather` is the weather the spawner serves.
    bool StartShared(int32_t id, int32_t spawnerWeather);
    void End() { alive = 0; }
    // Effect 121: a gust flying off to the right, gone past x 1880.
    void UpdateGust();
    // sin (ticks degrees) x 255 as an alpha byte, truncated and held to
    // 0..255.
    static uint8_t SineAlpha(int32_t ticks);
};
