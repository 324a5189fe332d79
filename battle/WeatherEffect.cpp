#include "battle/WeatherEffect.h"

#include <algorithm>

#include "battle/StageManager.h"
#include "battle/Weather.h"
#include "battle/WeatherIds.h"
#include "common/battle/Environment.h"
#include "common/battle/WeatherSpawnRows.h"
#include "engine/MathUtil.h"

int32_t g_weatherSpawnerWeather = kWeatherNone;
uint32_t g_weatherSpawnerFrame = 0;

namespace {

int32_t CurrentStage() { return static_cast<int32_t>(g_currentStageId); }

// ---- Spawner ----------------------------------------------------------------------

constexpr WeatherSpawnGame kSpawnGame = weather_spawn::GameOf<g_weatherManager>(-150.0f);

void Tint(float v) { weather_spawn::Tint(kSpawnGame, v); }
void Spawn(int32_t id, float x, float y) { weather_spawn::Spawn(kSpawnGame, id, x, y); }

bool At(uint32_t frame, uint32_t k, uint32_t n) { return frame % n == k; }

void StageFiveSet(uint32_t frame) {
    kSpawnGame.tint(-0.5f, -0.5f, -0.0f);
    weather_spawn::SkySet(kSpawnGame, frame);
}

// The group-0 row of each weather (groups 3 and 4 reuse it where the table
// says "as group 0").
void GroupZero(int32_t weather, uint32_t frame) {
    if (weather_spawn::SharedRow(kSpawnGame, weather, frame)) return;
    switch (weather) {
        case 14:
            Tint(0.0f);
            if (frame == 0) Spawn(185, 1280.0f, 900.0f);
            weather_spawn::QuarterCycle(kSpawnGame, frame, 1);
            break;
        case 15:
            Tint(0.0f);
            if (frame == 0) Spawn(191, 0.0f, -240.0f);
            if (At(frame, 0, 4)) {
                const float kind = RandomFloat(100);
                const float y = RandomFloat(150);
                const float x = RandomFloat(1600);
                Spawn(kind > 50.0f ? 194 : 193, x, y);
            }
            weather_spawn::SideDrift(kSpawnGame, frame, 192);
            break;
        case 16: weather_spawn::BlueBackdrop(kSpawnGame, frame); break;
        case 17:
            Tint(0.05f);
            if (frame == 0) {
                Spawn(206, 640.0f, 1000.0f);
                Spawn(205, 640.0f, 1000.0f);
            }
            weather_spawn::QuarterCycle(kSpawnGame, frame, 201);
            break;
        case 18:
            weather_spawn::FirstFrameSound(frame, 100);
            Tint(0.0f);
            weather_spawn::HighFall(kSpawnGame, frame, 211);
            break;
        case 19: StageFiveSet(frame); break;
        default: Tint(0.0f); break;  // 20, 21
    }
}

void GroupOne(int32_t weather) {
    switch (weather) {
        case 1:
        case 8:
        case 9:
        case 18: break;  // nothing: the previous tint stays
        case 6:
            if (CurrentStage() == 16) {
                weather_spawn::Fog(kSpawnGame, g_weatherSpawnerFrame);
                break;
            }
            Tint(0.0f);
            break;
        case 17: Tint(0.05f); break;
        default: Tint(0.0f); break;
    }
}

// Groups 3 (stage 17) and 4 (stage 32).
void GroupThreeOrFour(int32_t group, int32_t weather, uint32_t frame) {
    switch (weather) {
        case 0:
        case 3:
        case 5:
        case 11:
        case 14:
        case 20:
        case 21: Tint(0.0f); break;
        case 2: Tint(group == 3 ? -0.03f : 0.0f); break;
        case 8:
            Tint(0.0f);
            weather_spawn::StormStart(kSpawnGame, frame);
            break;
        case 17: Tint(0.05f); break;
        case 19:
            if (group == 3)
                StageFiveSet(frame);
            else
                kSpawnGame.tint(-0.5f, -0.5f, -0.0f);
            break;
        default: GroupZero(weather, frame); break;
    }
}

}  // namespace

int32_t SpawnerStageGroup(int32_t stageId) {
    switch (stageId) {
        case 4:
        case 6:
        case 14:
        case 16:
        case 33:
        case 34:
        case 35: return 1;
        case 5: return 2;
        case 17: return 3;
        case 32: return 4;
        default: return 0;
    }
}

void UpdateWeatherEffectSpawner(int32_t weather) {
    const uint32_t frame =
        weather_spawn::CountServed(weather, g_weatherSpawnerWeather, g_weatherSpawnerFrame);
    if (weather < 0 || weather > 21) return;
    const int32_t group = SpawnerStageGroup(CurrentStage());
    if (group == 2) {
        // Stage 5 shows its own set under every weather but 20 and 21.
        if (weather >= 20)
            Tint(0.0f);
        else
            StageFiveSet(frame);
    } else if (group == 1) {
        GroupOne(weather);
    } else if (group == 0) {
        GroupZero(weather, frame);
    } else {
        GroupThreeOrFour(group, weather, frame);
    }
}

// ---- Objects --------------------------------------------------------------------------

namespace {

// The weather an id belongs to for the generic fade switch; -1: none.
int32_t WeatherOf(int32_t id) {
    switch (id) {
        case 1:
        case 2:
        case 3:
        case 4:
        case 5: return 0;
        case 11: return 1;
        case 41:
        case 42: return 4;
        case 61:
        case 62:
        case 63: return 6;
        case 71:
        case 72: return 7;
        case 81:
        case 82:
        case 83:
        case 84:
        case 85:
        case 86: return 8;
        case 91: return 9;
        case 101: return 16;
        case 111: return 10;
        case 131:
        case 132: return 12;
        case 141: return 13;
        case 185: return 14;
        case 191:
        case 192:
        case 193:
        case 194: return 15;
        case 201:
        case 202:
        case 203:
        case 204:
        case 205:
        case 206: return 17;
        case 211: return 18;
        default: return -1;
    }
}

bool StageFiveWeatherShows() {
    const int32_t w = g_weatherSpawnerWeather;
    return (w == 19 || CurrentStage() == 5) && w != 20 && w != 21;
}

}  // namespace

void WeatherEffectObject::StartAction() {
    // The ids only this game has start as the shared id they look like.
    int32_t as = actionId;
    switch (actionId) {
        case 201:
        case 202:
        case 203:
        case 204:
        case 211: as = 1; break;
        case 192: as = 62; break;
        case 191:
        case 205:
        case 206: as = 81; break;
        default: break;
    }
    if (StartShared(as, g_weatherSpawnerWeather)) return;
    if (actionId == 193 || actionId == 194) {
        SetAlpha(0);
        speedX = -(RandomFloat(50) * 0.1f) - 12.5f;
        speedY = RandomFloat(100) * 0.1f - 5.0f;
        scaleX = scaleY = RandomFloat(10) * 0.1f + 0.5f;
    }
}

void WeatherEffectObject::ApplyFadeSwitch(int32_t weather) {
    const int32_t group = weather_spawn::StageGroup(CurrentStage());
    if (g_weatherSpawnerWeather != weather || group == 1 || group == 2) fading = 1;
}

void WeatherEffectObject::FadeBy(int32_t n) {
    const int32_t a = Alpha();
    if (a < n)
        End();
    else
        SetAlpha(static_cast<uint8_t>(a - n));
}

void WeatherEffectObject::RiseBy(int32_t n, int32_t max) {
    SetAlpha(static_cast<uint8_t>(std::min(Alpha() + n, max)));
}

void WeatherEffectObject::FadeOrRise(int32_t fade, int32_t rise, int32_t max) {
    if (fading)
        FadeBy(fade);
    else
        RiseBy(rise, max);
}

void WeatherEffectObject::Pulse(float drift) {
    if (fading)
        FadeBy(20);
    else
        SetAlpha(SineAlpha(actionTicks));
    Animate();
    x += drift;
    if (actionTicks >= 180) End();
}

void WeatherEffectObject::FallTail(int32_t riseUntil, int32_t rise, int32_t drop) {
    if (actionTicks <= riseUntil) {
        RiseBy(rise, 255);
    } else if (!(actionTicks < 180 && y >= 480.0f)) {
        if (Alpha() <= drop)
            End();
        else
            SetAlpha(static_cast<uint8_t>(Alpha() - drop));
    }
}

void WeatherEffectObject::Splash(float bounce) {
    frameIndex = 1;
    frameTimer = 0;
    speedX *= 0.5f;
    speedY *= bounce;
}

void WeatherEffectObject::Drop(bool heavy) {
    if (fading) FadeBy(20);
    if (frameIndex == 0) {
        if (heavy) {
            if (y + speedY <= -100.0f) return Splash(-0.15f);
            if (y <= 0.0f && RandomInt(100) <= 30) return Splash(-0.25f);
        } else {
            if (y + speedY <= 0.0f) return Splash(-0.15f);
            if (y < 50.0f && RandomInt(100) <= 30) return Splash(-0.15f);
        }
    } else if (frameIndex == 1) {
        speedY -= heavy ? 0.75f : 0.5f;
        FadeBy(10);
    }
    y += speedY;
    x += speedX;
    Animate();
}

void WeatherEffectObject::LongFall() {
    // Ids 91, 111 and 141: straight lines along their angle.
    if (fading) FadeBy(20);
    Animate();
    if (actionId == 91) {
        y += SinDeg(-rotationZ) * 60.0f;
        x += CosDeg(-rotationZ) * 60.0f * static_cast<float>(facing);
    } else {
        const float speed = actionId == 111 ? 40.0f : 60.0f;
        y += SinDeg(-rotationZ - 90.0f) * speed;
        x += CosDeg(-rotationZ - 90.0f) * speed;
    }
    FallTail(20, 15, 25);
}

void WeatherEffectObject::Update() {
    const int32_t id = actionId;
    const int32_t weather = WeatherOf(id);
    if (weather >= 0) ApplyFadeSwitch(weather);
    switch (id) {
        case 1:
        case 3:
        case 82:
        case 84:
        case 201:
        case 203: Pulse(-1.0f); break;
        case 2:
        case 4:
        case 83:
        case 85:
        case 202:
        case 204: Pulse(1.0f); break;
        case 5:
        case 185:
            if (fading) {
                FadeBy(20);
                if (alive) AdvanceFrame();
            } else {
                RiseBy(20, 255);
                AdvanceFrame();
            }
            break;
        case 11:
        case 211:
            if (fading) FadeBy(20);
            Animate();
            y += SinDegInt(-100) * 6.0f;
            x += CosDegInt(-100) * 6.0f;
            FallTail(60, 5, 10);
            break;
        case 41: Drop(true); break;
        case 42: Drop(false); break;
        case 61:
            FadeOrRise(10, 3, 128);
            workValue += 0.25f;
            SetSourcePosition(workValue, 0.0f);
            Animate();
            break;
        case 62:
        case 63:
        case 132:
        case 192:
            // Patches fading in for 180 updates while drifting sideways.
            if (fading || actionTicks >= 181)
                FadeBy(3);
            else
                RiseBy(3, id == 132 ? 255 : id == 192 ? 192 : 128);
            x += id == 132 ? -0.8f : id == 192 ? 3.5f : -0.6f;
            Animate();
            break;
        case 71:
        case 72: {
            if (id == 72) rotationZ += 1.0f;
            if (fading || actionTicks >= 241)
                FadeBy(3);
            else
                RiseBy(3, 255);
            if (y < -200.0f) End();
            const float sway = id == 71 ? 0.02f : 0.05f;
            speedX += SinDegInt((actionTicks % 90) * 4) * sway;
            x += speedX * static_cast<float>(facing);
            y += speedY;
            Animate();
            break;
        }
        case 81:
            FadeOrRise(20, 3, 255);
            Animate();
            break;
        case 86: FadeOrRise(20, 20, 255); break;
        case 91:
        case 111:
        case 141: LongFall(); break;
        case 101:
        case 131:
        case 191:
            FadeOrRise(20, 3, 128);
            workValue += id == 101 ? 0.5f : id == 131 ? -0.5f : 2.5f;
            SetSourcePosition(workValue, 0.0f);
            break;
        case 121: UpdateGust(); break;
        case 151: {
            const int32_t w = g_weatherSpawnerWeather;
            // Shown only while its weather runs, and that is the random
            // weather or the stage is stage 5.
            if (!(w == spawnWeather && (w == 19 || CurrentStage() == 5) && w != 20 && w != 21))
                fading = 1;
            FadeOrRise(20, 3, 255);
            Animate();
            break;
        }
        case 152:
        case 153:
        case 154:
        case 155:
            if (!StageFiveWeatherShows()) fading = 1;
            if (fading)
                FadeBy(20);
            else
                SetAlpha(SineAlpha(actionTicks));
            if (id == 155) {
                rotationZ += workValue;
                scaleY += 0.01f;
                Animate();
            } else {
                Animate();
                rotationZ += workValue;
                scaleY += 0.01f;
            }
            if (actionTicks >= 180) End();
            break;
        case 170:
            FadeBy(3);
            Animate();
            break;
        case 193:
        case 194:
            if (id == 193)
                rotationZ = -Atan2Deg(speedY, speedX);
            else
                rotationZ += 2.0f;
            if (fading || actionTicks >= 51) {
                FadeBy(6);
            } else {
                if (id == 194) scaleX = scaleY = scaleX * 0.99f;
                RiseBy(5, 255);
            }
            x += static_cast<float>(facing) * speedX;
            y += speedY;
            Animate();
            break;
        case 205:
        case 206:
            rotationZ += id == 205 ? 0.2f : -0.2f;
            FadeOrRise(20, 20, 255);
            break;
        default: break;
    }
}
