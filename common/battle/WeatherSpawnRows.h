// The weather effect spawner's rows both games show alike: for one update
// of a weather, the stage tint the backgrounds ease into and the effect
// objects by the updates since the weather began. The draws come from the
// match generator in the order written here.
#pragma once

#include <cstdint>

// What a game's spawner gives the rows.
struct WeatherSpawnGame {
    // The target tint of the game's weather manager (none without one).
    void (*tint)(float r, float g, float b);
    // A weather effect object of the game's weather manager.
    void (*spawn)(int32_t id, float x, float y, int8_t facing, int8_t layer);
    // The height of weather 6's fog band.
    float fogY;
};

namespace weather_spawn {

// The entries of a game whose weather manager is the global pointer
// `manager` (SetTargetTint, SpawnEffect; nothing while it is null).
template <auto& manager>
constexpr WeatherSpawnGame GameOf(float fogY) {
    return {[](float r, float g, float b) {
                if (manager) manager->SetTargetTint(r, g, b);
            },
            [](int32_t id, float x, float y, int8_t facing, int8_t layer) {
                if (manager) manager->SpawnEffect(id, x, y, facing, layer);
            },
            fogY};
}

// The same tint in every channel, and a spawn facing right on layer 1
// unless told otherwise.
void Tint(const WeatherSpawnGame& g, float v);
void Spawn(const WeatherSpawnGame& g, int32_t id, float x, float y, int8_t facing = 1,
           int8_t layer = 1);

// The updates the spawner has served `weather`: one more, or 0 when the
// weather has changed (`served` then becomes it).
uint32_t CountServed(int32_t weather, int32_t& served, uint32_t& frames);

// The stage group the spawner and the weather effects tell apart: 1 for
// stages 4, 6, 14 and 16, 2 for stage 5, 0 for every other stage.
int32_t StageGroup(int32_t stageId);

// Weathers 0 to 13 on a group-0 stage; false (nothing done) for any other.
bool SharedRow(const WeatherSpawnGame& g, int32_t weather, uint32_t frame);

// Weather 6's fog band and the mist patches under it.
void Fog(const WeatherSpawnGame& g, uint32_t frame);

// Weather 8's first update: its sound and the storm backdrop.
void StormStart(const WeatherSpawnGame& g, uint32_t frame);

// The sky set (the random weather, and stage 5): the backdrop at the start
// and a ray every 45 updates. The tint is the caller's.
void SkySet(const WeatherSpawnGame& g, uint32_t frame);

// Ids first..first+3 every 45 updates of 180, spread over the stage's width.
void QuarterCycle(const WeatherSpawnGame& g, uint32_t frame, int32_t first);

// Every 90 updates an object drifting in front of or behind the fighters
// (by a coin draw).
void SideDrift(const WeatherSpawnGame& g, uint32_t frame, int32_t id);

// Every 90 updates an object falling in from high up on the left.
void HighFall(const WeatherSpawnGame& g, uint32_t frame, int32_t id);

// The system sound `se` on a weather's first update.
void FirstFrameSound(uint32_t frame, uint32_t se);

// The blue-tinted backdrop weather: its sound and backdrop 101 at the start.
void BlueBackdrop(const WeatherSpawnGame& g, uint32_t frame);

}  // namespace weather_spawn
