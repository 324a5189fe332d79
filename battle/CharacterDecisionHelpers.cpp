// Shared decision helpers that the card actions use: spirit payment, the
// weather cut of a skill use and the fall check.
#include <algorithm>

#include "battle/CharacterEx.h"
#include "battle/EffectSeam.h"

void CharacterEx::ConsumeSpirit(int32_t amount, int32_t delay) {
    if (actionId >= 500 && actionId <= 599 && levelCounter > 0) amount >>= (levelCounter - 1);
    spirit = static_cast<int16_t>(std::max<int32_t>(spirit - amount, 0));
    spiritDelay = static_cast<int16_t>(std::max<int32_t>(spiritDelay, delay));
}

void CharacterEx::CutWeatherTimerOnSkillUse() {
    int32_t* timer = g_battleEffectSeam.weatherTimer;
    if (!timer) return;
    if (weather == 11 || weather == 2)
        *timer = 1;
    else if (weather == 1)
        *timer = static_cast<int32_t>(static_cast<float>(*timer) * 0.75f);
}

bool CharacterEx::StartFallIfUnsupported() {
    if (floating || IsOnGround()) return false;
    const float ground = GetGroundHeight();
    if (y > ground + 5.0f && actionId != 98 && actionId != 99) {
        if (actionId >= 50 && actionId <= 149) {
            rotationZ = 0.0f;
            knockBackX = -speedX;
            knockBackY = 0.0f;
            scaleX = scaleY = 1.0f;
            SetAction(71);
            rotationZ = 0.0f;
            gravity = 0.5f;
        } else if (actionId < 700 || actionId > 799) {
            speedY = 0.0f;
            gravity = 0.5f;
            rotationZ = 0.0f;
            speedX = std::clamp(speedX, -10.0f, 10.0f);
            scaleX = scaleY = 1.0f;
            SetAction(9);
        } else {
            rotationZ = 0.0f;
            gravity = 0.5f;
            SetAction(704);
            rotationZ = 0.0f;
            speedY = 0.0f;
            gravity = 0.5f;
            speedX = std::clamp(speedX, -10.0f, 10.0f);
        }
        return true;
    }
    y = ground;
    return false;
}
