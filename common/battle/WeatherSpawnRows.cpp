#include "common/battle/WeatherSpawnRows.h"

#include <initializer_list>

#include "common/battle/Environment.h"
#include "engine/MathUtil.h"

namespace weather_spawn {

namespace {

bool At(uint32_t frame, uint32_t k, uint32_t n) { return frame % n == k; }

// A facing (or a layer) chosen by R(100) > 50.
bool Coin() { return RandomFloat(100) > 50.0f; }

}  // namespace

void Tint(const WeatherSpawnGame& g, float v) { g.tint(v, v, v); }

void Spawn(const WeatherSpawnGame& g, int32_t id, float x, float y, int8_t facing, int8_t layer) {
    g.spawn(id, x, y, facing, layer);
}

uint32_t CountServed(int32_t weather, int32_t& served, uint32_t& frames) {
    ++frames;
    if (weather != served) {
        served = weather;
        frames = 0;
    }
    return frames;
}

void FirstFrameSound(uint32_t frame, uint32_t se) {
    if (frame == 0) Environment::PlaySystemSe(se);
}

int32_t StageGroup(int32_t stageId) {
    switch (stageId) {
        case 4:
        case 6:
        case 14:
        case 16: return 1;
        case 5: return 2;
        default: return 0;
    }
}

void QuarterCycle(const WeatherSpawnGame& g, uint32_t frame, int32_t first) {
    for (uint32_t q = 0; q < 4; ++q)
        if (At(frame, 45 * q, 180))
            Spawn(g, first + static_cast<int32_t>(q), RandomFloat(1280), 900.0f);
}

void SkySet(const WeatherSpawnGame& g, uint32_t frame) {
    if (frame == 0) Spawn(g, 151, 0.0f, 900.0f, 1, -2);
    // clang-format off
    static constexpr struct { uint32_t at; int32_t id; int8_t facing; } kCycle[] = {
        {0, 152, 1}, {45, 153, -1}, {90, 154, 1}, {135, 155, -1}};
    // clang-format on
    for (const auto& c : kCycle)
        if (At(frame, c.at, 180)) Spawn(g, c.id, RandomFloat(640) + 320.0f, 1980.0f, c.facing);
}

void Fog(const WeatherSpawnGame& g, uint32_t frame) {
    Tint(g, 0.05f);
    if (frame == 0) Spawn(g, 61, 640.0f, g.fogY);
    for (uint32_t k : {0u, 15u}) {
        if (!At(frame, k, 30)) continue;
        const float y = RandomFloat(480);
        const float x = RandomFloat(1280);
        Spawn(g, k == 0 ? 62 : 63, x, y);
    }
}

void StormStart(const WeatherSpawnGame& g, uint32_t frame) {
    if (frame != 0) return;
    Environment::PlaySystemSe(101);
    Spawn(g, 81, 0.0f, 860.0f);
}

void BlueBackdrop(const WeatherSpawnGame& g, uint32_t frame) {
    g.tint(0.0f, 0.0f, -0.15f);
    if (frame == 0) {
        Environment::PlaySystemSe(104);
        Spawn(g, 101, 0.0f, -120.0f);
    }
}

void SideDrift(const WeatherSpawnGame& g, uint32_t frame, int32_t id) {
    if (!At(frame, 0, 90)) return;
    const bool behind = Coin();
    const float height = RandomFloat(40);
    const float x = RandomFloat(1600);
    Spawn(g, id, x, behind ? height : -height, 1, behind ? -1 : 1);
}

void HighFall(const WeatherSpawnGame& g, uint32_t frame, int32_t id) {
    if (At(frame, 0, 90)) Spawn(g, id, -RandomFloat(480), 1560.0f);
}

bool SharedRow(const WeatherSpawnGame& g, int32_t weather, uint32_t frame) {
    switch (weather) {
        case 0:
            Tint(g, 0.0f);
            if (frame == 0) Spawn(g, 5, 1280.0f, 900.0f);
            QuarterCycle(g, frame, 1);
            break;
        case 1:
            FirstFrameSound(frame, 100);
            Tint(g, 0.0f);
            HighFall(g, frame, 11);
            break;
        case 2: Tint(g, -0.03f); break;
        case 3:
        case 5: Tint(g, 0.0f); break;
        case 4:
            Tint(g, -0.1f);
            FirstFrameSound(frame, 105);
            for (uint32_t k : {0u, 2u}) {
                if (!At(frame, k, 4)) continue;
                const float up = RandomFloat(280);
                const float x = RandomFloat(1280);
                Spawn(g, k == 0 ? 41 : 42, x - 480.0f, 1560.0f - up, 1, k == 0 ? 1 : -1);
            }
            break;
        case 6: Fog(g, frame); break;
        case 7:
            Tint(g, -0.1f);
            if (frame == 0) Spawn(g, 151, 0.0f, 900.0f, 1, -2);
            if (At(frame, 0, 6)) {
                const int8_t facing = Coin() ? -1 : 1;
                const float y = RandomFloat(640);
                const float x = RandomFloat(1280);
                Spawn(g, 71, x, y + 480.0f, facing);
            }
            if (At(frame, 0, 90)) {
                const float y = RandomFloat(640);
                const float x = RandomFloat(1280);
                Spawn(g, 72, x, y + 480.0f);
            }
            break;
        case 8:
            Tint(g, 0.0f);
            StormStart(g, frame);
            if (frame == 0) Spawn(g, 86, 0.0f, 0.0f, 1, -1);
            for (uint32_t q = 0; q < 4; ++q)
                if (At(frame, 60 * q, 240))
                    Spawn(g, 82 + static_cast<int32_t>(q), RandomFloat(1280), 900.0f);
            break;
        case 9:
            FirstFrameSound(frame, 100);
            Tint(g, 0.0f);
            if (At(frame, 0, 3)) {
                const int8_t facing = Coin() ? -1 : 1;
                const float y = RandomFloat(320);
                const float x = RandomFloat(1280);
                Spawn(g, 91, x, y + 960.0f, facing);
            }
            break;
        case 10:
        case 13:
            FirstFrameSound(frame, 104);
            Tint(g, weather == 10 ? -0.1f : -0.2f);
            if (At(frame, 0, 20))
                Spawn(g, weather == 10 ? 111 : 141, RandomFloat(640) + 556.0f, 2400.0f);
            break;
        case 11:
            FirstFrameSound(frame, 104);
            Tint(g, 0.0f);
            if (At(frame, 0, 15)) {
                const float y = RandomFloat(640);
                const float back = RandomFloat(128);
                Spawn(g, 121, -400.0f - back, y - 180.0f);
            }
            break;
        case 12:
            Tint(g, -0.05f);
            if (frame == 0) Spawn(g, 131, 0.0f, -240.0f);
            SideDrift(g, frame, 132);
            break;
        default: return false;
    }
    return true;
}

}  // namespace weather_spawn
