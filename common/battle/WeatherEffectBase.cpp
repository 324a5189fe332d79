#include "common/battle/WeatherEffectBase.h"

#include "common/battle/Environment.h"
#include "engine/MathUtil.h"

bool WeatherEffectBase::StartShared(int32_t id, int32_t spawnerWeather) {
    fading = 0;
    spawnWeather = 0;
    workValue = 0.0f;
    spare = 0.0f;
    switch (id) {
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
            const float speed = id == 41 ? 60.0f : 50.0f;
            rotationZ = 80.0f - RandomFloat(25);
            speedX = CosDeg(rotationZ) * speed;
            speedY = SinDeg(rotationZ) * -speed;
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
            scaleX = RandomFloat(100) * 0.01f + 1.0f;
            scaleY = RandomFloat(100) * 0.01f + 1.0f;
            break;
        case 71:
            SetAlpha(0);
            speedX = RandomFloat(40) * 0.1f - 2.0f;
            speedY = -(RandomFloat(150) * 0.01f) - 2.0f;
            scaleX = scaleY = RandomFloat(75) * 0.01f + 0.25f;
            break;
        case 72:
            SetAlpha(0);
            speedX = RandomFloat(40) * 0.1f - 2.0f;
            speedY = -(RandomFloat(200) * 0.01f) - 3.0f;
            scaleX = scaleY = RandomFloat(100) * 0.01f + 0.5f;
            break;
        case 81:
        case 131: SetAlpha(0); break;
        case 91:
            SetAlpha(0);
            rotationZ = 95.0f - RandomFloat(10);
            scaleX = scaleY = RandomFloat(100) * 0.01f + 1.0f;
            break;
        case 101:
            scaleX = 1.5f;
            SetAlpha(0);
            break;
        case 111:
        case 141:
            SetAlpha(0);
            rotationZ = RandomFloat(15) + 30.0f;
            break;
        case 121:
            scaleX = scaleY = RandomFloat(100) * 0.01f + 1.0f;
            rotationZ = -10.0f;
            break;
        case 151:
            SetAlpha(0);
            scaleY = 2.0f;
            spawnWeather = spawnerWeather;
            break;
        case 152:
        case 153:
        case 154:
        case 155:
            SetAlpha(0);
            rotationZ = RandomFloat(50) - 25.0f;
            workValue = RandomFloat(10) * 0.01f;
            break;
        case 170:
            scaleX = 3.0f;
            scaleY = 1.5f;
            break;
        default: return false;
    }
    return true;
}

void WeatherEffectBase::UpdateGust() {
    SetVelocityFromAngle(-10.0f, 100.0f);
    if (x > 1880.0f) {
        End();
    } else {
        x += speedX;
        y += speedY;
    }
}

uint8_t WeatherEffectBase::SineAlpha(int32_t ticks) {
    const float a = SinDegInt(ticks) * 255.0f;
    if (!(a > 0.0f)) return 0;
    if (a >= 255.0f) return 255;
    return static_cast<uint8_t>(a);
}
