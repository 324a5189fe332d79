// The earlier game's weather effects: the per-update spawner that shows the
// current weather kind on the stage (tint offsets and effect objects, by
// kind and stage group) and the weather effect objects, whose behaviour is
// chosen by their effect id. Every random number comes from the match
// generator in the order written here.
#pragma once

#include <cstdint>

#include "common/battle/WeatherEffectBase.h"

namespace dorna {

class WeatherEffectObject : public ::WeatherEffectBase {
public:
    void StartAction() override;
    void Update() override;

private:
    // Alpha -= n; false (the effect ended) when the alpha was below limit.
    bool FadeBelow(int32_t n, int32_t limit);
    // Alpha += n; a result above `above` becomes `to`.
    void RiseTo(int32_t n, int32_t above, int32_t to);
    // FadeBelow (fade, fade) while fading (false once the effect has ended),
    // else RiseTo (rise, above, to).
    bool FadeOrRise(int32_t fade, int32_t rise, int32_t above, int32_t to);
    // The frame advance; the effect ends when its sequence has finished.
    void Advance();
    // Sets the fade flag unless the spawn kind is `weather` on a group-0 stage.
    void FlagUnless(int32_t weather);

    void Pulse(int32_t weather, float drift);
    void Overlay(int32_t weather);
    void Drop(float splashDepth, float firstBounce, float fall);
    void Drift(float k);
    void Streak(float speed, float angleOffset, bool withFacing);
    void Ray(bool stepBeforeAdvance);
};

// The spawner's state: the kind it last ran (16 at start) and the updates
// since that kind began.
extern int32_t g_weatherSpawnKind;
extern uint32_t g_weatherSpawnCounter;

// Once per update from StageManager::Update with the weather kind to show
// (0..17; kinds outside that range change nothing but the counter).
void UpdateWeatherEffectSpawner(int32_t kind);

}  // namespace dorna
