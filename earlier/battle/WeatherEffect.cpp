#include "earlier/battle/WeatherEffect.h"

#include <cmath>

#include "common/battle/Environment.h"
#include "common/battle/WeatherSpawnRows.h"
#include "earlier/battle/StageManager.h"
#include "earlier/battle/Weather.h"
#include "engine/MathUtil.h"

namespace dorna {

int32_t g_weatherSpawnKind = kWeatherNone;
uint32_t g_weatherSpawnCounter = 0;

namespace {

int32_t CurrentStage() { return static_cast<int32_t>(g_currentStageId); }

// ---- Spawner ----------------------------------------------------------------------

constexpr WeatherSpawnGame kSpawnGame = weather_spawn::GameOf<g_weatherManager>(-100.0f);

void Offsets(float v) { weather_spawn::Tint(kSpawnGame, v); }

// The sky set shared by stage 5 and the random weather.
void RoutineS(uint32_t counter) {
    kSpawnGame.tint(-0.5f, -0.5f, 0.0f);
    weather_spawn::SkySet(kSpawnGame, counter);
}

// Stage group 0's row of each kind.
void GroupZero(int32_t kind, uint32_t counter) {
    switch (kind) {
        case 14: RoutineS(counter); break;
        case 15:
        case 16: Offsets(0.0f); break;
        case 17: weather_spawn::BlueBackdrop(kSpawnGame, counter); break;
        default: weather_spawn::SharedRow(kSpawnGame, kind, counter); break;
    }
}

void GroupOne(int32_t kind, uint32_t counter) {
    switch (kind) {
        case 0:
            Offsets(0.0f);
            if (counter == 0) weather_spawn::Spawn(kSpawnGame, 5, 1280.0f, 900.0f);
            break;
        case 1:
        case 8:
        case 9: break;  // the offsets stay as they are
        case 6:
            // Stage 16 shows this kind as a group-0 stage does.
            if (CurrentStage() == 16)
                weather_spawn::Fog(kSpawnGame, counter);
            else
                Offsets(0.0f);
            break;
        default: Offsets(0.0f); break;
    }
}

}  // namespace

void UpdateWeatherEffectSpawner(int32_t kind) {
    const uint32_t counter =
        weather_spawn::CountServed(kind, g_weatherSpawnKind, g_weatherSpawnCounter);
    if (kind < 0 || kind > 17) return;
    switch (weather_spawn::StageGroup(CurrentStage())) {
        case 2:
            if (kind == 15 || kind == 16)
                Offsets(0.0f);
            else
                RoutineS(counter);
            break;
        case 1: GroupOne(kind, counter); break;
        default: GroupZero(kind, counter); break;
    }
}

// ---- Objects --------------------------------------------------------------------------

void WeatherEffectObject::StartAction() { StartShared(actionId, g_weatherSpawnKind); }

bool WeatherEffectObject::FadeBelow(int32_t n, int32_t limit) {
    const int32_t a = Alpha();
    if (a < limit) {
        End();
        return false;
    }
    SetAlpha(static_cast<uint8_t>(a >= n ? a - n : 0));
    return true;
}

void WeatherEffectObject::RiseTo(int32_t n, int32_t above, int32_t to) {
    const int32_t a = Alpha() + n;
    SetAlpha(static_cast<uint8_t>(a > above ? to : a));
}

bool WeatherEffectObject::FadeOrRise(int32_t fade, int32_t rise, int32_t above, int32_t to) {
    if (fading) return FadeBelow(fade, fade);
    RiseTo(rise, above, to);
    return true;
}

void WeatherEffectObject::Advance() {
    if (AdvanceFrame()) End();
}

void WeatherEffectObject::FlagUnless(int32_t weather) {
    if (g_weatherSpawnKind != weather || weather_spawn::StageGroup(CurrentStage()) != 0) fading = 1;
}

// 1 to 4 and 82 to 85: a sine pulse of 180 updates drifting sideways.
void WeatherEffectObject::Pulse(int32_t weather, float drift) {
    FlagUnless(weather);
    if (fading) {
        if (!FadeBelow(20, 20)) return;
    } else {
        SetAlpha(SineAlpha(actionTicks));
    }
    Advance();
    x += drift;
    if (actionTicks > 179) End();
}

// 5 and 86: a still overlay.
void WeatherEffectObject::Overlay(int32_t weather) {
    FlagUnless(weather);
    if (fading) {
        FadeBelow(20, 20);
        return;
    }
    RiseTo(20, 235, 255);
}

// 41 and 42: a drop that splashes once and fades.
void WeatherEffectObject::Drop(float splashDepth, float firstBounce, float fall) {
    FlagUnless(4);
    if (fading && !FadeBelow(20, 20)) return;
    if (frameIndex == 0) {
        bool splash = y + speedY <= splashDepth;
        float bounce = -0.15f;
        if (!splash) {
            // 41 splashes at or below 0, 42 below 50, each with a 31 % chance.
            const bool low = actionId == 41 ? y <= 0.0f : y < 50.0f;
            if (low && RandomInt(100) <= 30) {
                splash = true;
                bounce = firstBounce;
            }
        }
        if (splash) {
            SetFrame(1);
            speedX *= 0.5f;
            speedY *= bounce;
            return;
        }
    } else if (frameIndex == 1) {
        speedY -= fall;
        if (!FadeBelow(10, 10)) return;
    }
    y += speedY;
    x += speedX;
    Advance();
}

// 71 and 72: leaves swaying down.
void WeatherEffectObject::Drift(float k) {
    FlagUnless(7);
    if (fading || actionTicks > 240) {
        if (!FadeBelow(3, 3)) return;
    } else {
        RiseTo(3, 252, 255);
    }
    if (y < -200.0f) {
        End();
        return;
    }
    // The angle kept within one turn: the sine is the same and the product
    // cannot overflow however long the effect lives.
    speedX += SinDegInt((actionTicks % 90) * 4) * k;
    x += speedX * static_cast<float>(facing);
    y += speedY;
    Advance();
}

// 91, 111 and 141: straight streaks along their angle, then the ending.
void WeatherEffectObject::Streak(float speed, float angleOffset, bool withFacing) {
    if (fading && !FadeBelow(20, 20)) return;
    Advance();
    const float angle = -rotationZ + angleOffset;
    y += SinDeg(angle) * speed;
    x += CosDeg(angle) * speed * (withFacing ? static_cast<float>(facing) : 1.0f);
    if (actionTicks <= 20) RiseTo(15, 239, 255);
    if (actionTicks >= 180 || y < 480.0f) {
        if (Alpha() > 25)
            SetAlpha(static_cast<uint8_t>(Alpha() - 25));
        else
            End();
    }
}

// 152 to 155: the rays of the sky set.
void WeatherEffectObject::Ray(bool stepBeforeAdvance) {
    const int32_t kind = g_weatherSpawnKind;
    if (!(kind == 14 || CurrentStage() == 5) || kind == 15 || kind == 16) fading = 1;
    if (fading) {
        if (!FadeBelow(20, 20)) return;
    } else {
        SetAlpha(SineAlpha(actionTicks));
    }
    if (!stepBeforeAdvance) Advance();
    rotationZ += workValue;
    scaleY += 0.01f;
    if (stepBeforeAdvance) Advance();
    if (actionTicks > 179) End();
}

void WeatherEffectObject::Update() {
    switch (actionId) {
        case 1:
        case 3: Pulse(0, -1.0f); break;
        case 2:
        case 4: Pulse(0, 1.0f); break;
        case 82:
        case 84: Pulse(8, -1.0f); break;
        case 83:
        case 85: Pulse(8, 1.0f); break;
        case 5: Overlay(0); break;
        case 86: Overlay(8); break;
        case 11:
            FlagUnless(1);
            if (fading && !FadeBelow(20, 20)) return;
            Advance();
            y += SinDegInt(-100) * 6.0f;
            x += CosDegInt(-100) * 6.0f;
            if (actionTicks <= 60) RiseTo(5, 249, 255);
            if (actionTicks > 179 || y < 480.0f) FadeBelow(10, 11);
            break;
        case 41: Drop(-100.0f, -0.25f, 0.75f); break;
        case 42: Drop(0.0f, -0.15f, 0.5f); break;
        case 61:
            FlagUnless(6);
            if (!FadeOrRise(10, 3, 125, 128)) return;
            workValue += 0.25f;
            SetSourcePosition(workValue, 0.0f);
            Advance();
            break;
        case 62:
        case 63:
        case 132:
            FlagUnless(actionId == 132 ? 12 : 6);
            if (fading || actionTicks > 180) {
                if (!FadeBelow(3, 3)) return;
            } else if (actionId == 132) {
                RiseTo(3, 252, 255);
            } else {
                RiseTo(3, 125, 128);
            }
            x -= actionId == 132 ? 0.8f : 0.6f;
            Advance();
            break;
        case 71: Drift(0.02f); break;
        case 72:
            rotationZ += 1.0f;
            Drift(0.05f);
            break;
        case 81:
            FlagUnless(8);
            if (!FadeOrRise(20, 3, 252, 255)) return;
            Advance();
            break;
        case 91:
            FlagUnless(9);
            Streak(60.0f, 0.0f, true);
            break;
        case 101:
        case 131:
            FlagUnless(actionId == 101 ? 17 : 12);
            if (!FadeOrRise(20, 3, 125, 128)) return;
            workValue += actionId == 101 ? 0.25f : -0.5f;
            SetSourcePosition(workValue, 0.0f);
            break;
        case 111:
            FlagUnless(10);
            Streak(40.0f, -90.0f, false);
            break;
        case 141:
            FlagUnless(13);
            Streak(60.0f, -90.0f, false);
            break;
        case 121: UpdateGust(); break;
        case 151: {
            const int32_t kind = g_weatherSpawnKind;
            if (kind != spawnWeather || !(kind == 14 || CurrentStage() == 5) || kind == 15 ||
                kind == 16)
                fading = 1;
            if (!FadeOrRise(20, 3, 252, 255)) return;
            Advance();
            break;
        }
        case 152:
        case 153:
        case 154: Ray(false); break;
        case 155: Ray(true); break;
        case 170:
            if (Alpha() > 2) {
                SetAlpha(static_cast<uint8_t>(Alpha() - 3));
                Advance();
            } else {
                End();
            }
            break;
        default: break;  // no update of its own (133 included)
    }
}

}  // namespace dorna
