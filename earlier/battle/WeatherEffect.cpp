#include "earlier/battle/WeatherEffect.h"

#include <cmath>

#include "common/battle/Environment.h"
#include "earlier/battle/StageManager.h"
#include "earlier/battle/Weather.h"
#include "engine/MathUtil.h"

namespace dorna {

int32_t g_weatherSpawnKind = kWeatherNone;
uint32_t g_weatherSpawnCounter = 0;

namespace {

int32_t CurrentStage() { return static_cast<int32_t>(g_currentStageId); }

// R(n) of the match generator, as the positions and angles take it.
float R(uint32_t n) { return static_cast<float>(RandomInt(n)); }

// ---- Spawner ----------------------------------------------------------------------

void Offsets(float a, float b, float c) {
    if (g_weatherManager) g_weatherManager->SetTargetTint(a, b, c);
}
void Offsets(float v) { Offsets(v, v, v); }

void Spawn(int32_t id, float x, float y, int8_t facing = 1, int8_t layer = 1) {
    SpawnWeatherEffect(id, x, y, facing, layer);
}

bool Every(uint32_t counter, uint32_t n, uint32_t k) { return counter % n == k; }

void Sound(uint32_t counter, uint32_t se) {
    if (counter == 0) ::Environment::PlaySystemSe(se);
}

// The sky set shared by stage 5 and the random weather.
void RoutineS(uint32_t counter) {
    Offsets(-0.5f, -0.5f, 0.0f);
    if (counter == 0) Spawn(151, 0.0f, 900.0f, 1, -2);
    // clang-format off
    static constexpr struct { uint32_t at; int32_t id; int8_t facing; } kCycle[] = {
        {0, 152, 1}, {45, 153, -1}, {90, 154, 1}, {135, 155, -1}};
    // clang-format on
    for (const auto& c : kCycle)
        if (Every(counter, 180, c.at)) Spawn(c.id, R(640) + 320.0f, 1980.0f, c.facing);
}

// 91 / 111 / 141: a facing (or a layer) chosen by R(100) > 50.
bool Coin() { return R(100) > 50.0f; }

void KindSix(uint32_t counter) {
    Offsets(0.05f);
    if (counter == 0) Spawn(61, 640.0f, -100.0f);
    for (uint32_t k : {0u, 15u}) {
        if (!Every(counter, 30, k)) continue;
        const float y = R(480);
        const float x = R(1280);
        Spawn(k == 0 ? 62 : 63, x, y);
    }
}

// Stage group 0's row of each kind.
void GroupZero(int32_t kind, uint32_t counter) {
    switch (kind) {
        case 0:
            Offsets(0.0f);
            if (counter == 0) Spawn(5, 1280.0f, 900.0f);
            for (uint32_t q = 0; q < 4; ++q)
                if (Every(counter, 180, 45 * q))
                    Spawn(1 + static_cast<int32_t>(q), R(1280), 900.0f);
            break;
        case 1:
            Sound(counter, 100);
            Offsets(0.0f);
            if (Every(counter, 90, 0)) Spawn(11, -R(480), 1560.0f);
            break;
        case 2: Offsets(-0.03f); break;
        case 3:
        case 5:
        case 15:
        case 16: Offsets(0.0f); break;
        case 4:
            Offsets(-0.1f);
            Sound(counter, 105);
            for (uint32_t k : {0u, 2u}) {
                if (!Every(counter, 4, k)) continue;
                const float up = R(280);
                const float x = R(1280);
                Spawn(k == 0 ? 41 : 42, x - 480.0f, 1560.0f - up, 1, k == 0 ? 1 : -1);
            }
            break;
        case 6: KindSix(counter); break;
        case 7:
            Offsets(-0.1f);
            if (counter == 0) Spawn(151, 0.0f, 900.0f, 1, -2);
            if (Every(counter, 6, 0)) {
                const int8_t f = Coin() ? -1 : 1;
                const float y = R(640);
                const float x = R(1280);
                Spawn(71, x, y + 480.0f, f);
            }
            if (Every(counter, 90, 0)) {
                const float y = R(640);
                const float x = R(1280);
                Spawn(72, x, y + 480.0f);
            }
            break;
        case 8:
            Offsets(0.0f);
            if (counter == 0) {
                ::Environment::PlaySystemSe(101);
                Spawn(81, 0.0f, 860.0f);
                Spawn(86, 0.0f, 0.0f, 1, -1);
            }
            for (uint32_t q = 0; q < 4; ++q)
                if (Every(counter, 240, 60 * q))
                    Spawn(82 + static_cast<int32_t>(q), R(1280), 900.0f);
            break;
        case 9:
            Sound(counter, 100);
            Offsets(0.0f);
            if (Every(counter, 3, 0)) {
                const int8_t f = Coin() ? -1 : 1;
                const float y = R(320);
                const float x = R(1280);
                Spawn(91, x, y + 960.0f, f);
            }
            break;
        case 10:
        case 13:
            Sound(counter, 104);
            Offsets(kind == 10 ? -0.1f : -0.2f);
            if (Every(counter, 20, 0)) Spawn(kind == 10 ? 111 : 141, R(640) + 556.0f, 2400.0f);
            break;
        case 11:
            Sound(counter, 104);
            Offsets(0.0f);
            if (Every(counter, 15, 0)) {
                const float y = R(640);
                const float back = R(128);
                Spawn(121, -400.0f - back, y - 180.0f);
            }
            break;
        case 12:
            Offsets(-0.05f);
            if (counter == 0) Spawn(131, 0.0f, -240.0f);
            if (Every(counter, 90, 0)) {
                const bool behind = Coin();
                const float height = R(40);
                const float x = R(1600);
                Spawn(132, x, behind ? height : -height, 1, behind ? -1 : 1);
            }
            break;
        case 14: RoutineS(counter); break;
        case 17:
            Offsets(0.0f, 0.0f, -0.15f);
            if (counter == 0) {
                ::Environment::PlaySystemSe(104);
                Spawn(101, 0.0f, -120.0f);
            }
            break;
        default: break;
    }
}

void GroupOne(int32_t kind, uint32_t counter) {
    switch (kind) {
        case 0:
            Offsets(0.0f);
            if (counter == 0) Spawn(5, 1280.0f, 900.0f);
            break;
        case 1:
        case 8:
        case 9: break;  // the offsets stay as they are
        case 6:
            // Stage 16 shows this kind as a group-0 stage does.
            if (CurrentStage() == 16)
                KindSix(counter);
            else
                Offsets(0.0f);
            break;
        default: Offsets(0.0f); break;
    }
}

}  // namespace

int32_t WeatherStageGroup(int32_t stageId) {
    switch (stageId) {
        case 4:
        case 6:
        case 14:
        case 16: return 1;
        case 5: return 2;
        default: return 0;
    }
}

void UpdateWeatherEffectSpawner(int32_t kind) {
    ++g_weatherSpawnCounter;
    if (kind != g_weatherSpawnKind) {
        g_weatherSpawnKind = kind;
        g_weatherSpawnCounter = 0;
    }
    if (kind < 0 || kind > 17) return;
    const uint32_t counter = g_weatherSpawnCounter;
    switch (WeatherStageGroup(CurrentStage())) {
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

namespace {

// SinDegInt (t) x 255 as an alpha byte, truncated; out-of-range products
// saturate.
uint8_t SineAlpha(int32_t t) {
    const float a = SinDegInt(t) * 255.0f;
    if (!(a > 0.0f)) return 0;
    if (a >= 255.0f) return 255;
    return static_cast<uint8_t>(a);
}

}  // namespace

void WeatherEffectObject::StartAction() {
    fadeFlag = 0;
    startKind = 0;
    workValue = 0.0f;
    spare = 0.0f;
    switch (actionId) {
        case 1:
        case 2:
        case 3:
        case 4:
        case 11:
        case 82:
        case 83:
        case 84:
        case 85:
            SetAlpha(0);
            rotationZ = 10.0f;
            break;
        case 41:
        case 42: {
            const float speed = actionId == 41 ? 60.0f : 50.0f;
            const float a = 80.0f - R(25);
            rotationZ = a;
            speedX = CosDeg(a) * speed;
            speedY = SinDeg(a) * -speed;
            break;
        }
        case 61:
            SetAlpha(0);
            if (y >= 480.0f) rotationZ = 180.0f;
            break;
        case 62:
        case 63:
        case 132:
        case 133:
            SetAlpha(0);
            scaleX = R(100) * 0.01f + 1.0f;
            scaleY = R(100) * 0.01f + 1.0f;
            break;
        case 71:
            SetAlpha(0);
            speedX = R(40) * 0.1f - 2.0f;
            speedY = -2.0f - R(150) * 0.01f;
            scaleX = scaleY = R(75) * 0.01f + 0.25f;
            break;
        case 72:
            SetAlpha(0);
            speedX = R(40) * 0.1f - 2.0f;
            speedY = -3.0f - R(200) * 0.01f;
            scaleX = scaleY = R(100) * 0.01f + 0.5f;
            break;
        case 81:
        case 131: SetAlpha(0); break;
        case 91:
            rotationZ = 95.0f - R(10);
            SetAlpha(0);
            scaleX = scaleY = R(100) * 0.01f + 1.0f;
            break;
        case 101:
            scaleX = 1.5f;
            SetAlpha(0);
            break;
        case 111:
        case 141:
            rotationZ = R(15) + 30.0f;
            SetAlpha(0);
            break;
        case 121:
            scaleX = scaleY = R(100) * 0.01f + 1.0f;
            rotationZ = -10.0f;
            break;
        case 151:
            SetAlpha(0);
            scaleY = 2.0f;
            startKind = g_weatherSpawnKind;
            break;
        case 152:
        case 153:
        case 154:
        case 155:
            rotationZ = R(50) - 25.0f;
            SetAlpha(0);
            workValue = R(10) * 0.01f;
            break;
        case 170:
            scaleX = 3.0f;
            scaleY = 1.5f;
            break;
        default: break;
    }
}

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

void WeatherEffectObject::Advance() {
    if (AdvanceFrame()) End();
}

void WeatherEffectObject::FlagUnless(int32_t weather) {
    if (g_weatherSpawnKind != weather || WeatherStageGroup(CurrentStage()) != 0) fadeFlag = 1;
}

// 1 to 4 and 82 to 85: a sine pulse of 180 updates drifting sideways.
void WeatherEffectObject::Pulse(int32_t weather, float drift) {
    FlagUnless(weather);
    if (fadeFlag) {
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
    if (fadeFlag) {
        FadeBelow(20, 20);
        return;
    }
    RiseTo(20, 235, 255);
}

// 41 and 42: a drop that splashes once and fades.
void WeatherEffectObject::Drop(float splashDepth, float firstBounce, float fall) {
    FlagUnless(4);
    if (fadeFlag && !FadeBelow(20, 20)) return;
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
    if (fadeFlag || actionTicks > 240) {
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
    if (fadeFlag && !FadeBelow(20, 20)) return;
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
    if (!(kind == 14 || CurrentStage() == 5) || kind == 15 || kind == 16) fadeFlag = 1;
    if (fadeFlag) {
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
            if (fadeFlag && !FadeBelow(20, 20)) return;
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
            if (fadeFlag) {
                if (!FadeBelow(10, 10)) return;
            } else {
                RiseTo(3, 125, 128);
            }
            workValue += 0.25f;
            SetSourcePosition(workValue, 0.0f);
            Advance();
            break;
        case 62:
        case 63:
        case 132:
            FlagUnless(actionId == 132 ? 12 : 6);
            if (fadeFlag || actionTicks > 180) {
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
            if (fadeFlag) {
                if (!FadeBelow(20, 20)) return;
            } else {
                RiseTo(3, 252, 255);
            }
            Advance();
            break;
        case 91:
            FlagUnless(9);
            Streak(60.0f, 0.0f, true);
            break;
        case 101:
        case 131:
            FlagUnless(actionId == 101 ? 17 : 12);
            if (fadeFlag) {
                if (!FadeBelow(20, 20)) return;
            } else {
                RiseTo(3, 125, 128);
            }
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
        case 121:
            SetVelocityFromAngle(-10.0f, 100.0f);
            if (x > 1880.0f) {
                End();
            } else {
                x += speedX;
                y += speedY;
            }
            break;
        case 151: {
            const int32_t kind = g_weatherSpawnKind;
            if (kind != startKind || !(kind == 14 || CurrentStage() == 5) || kind == 15 ||
                kind == 16)
                fadeFlag = 1;
            if (fadeFlag) {
                if (!FadeBelow(20, 20)) return;
            } else {
                RiseTo(3, 252, 255);
            }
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
