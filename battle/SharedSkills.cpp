// Skill steps that more than one fighter runs alike.
#include "battle/CharacterEx.h"
#include "battle/CharacterObject.h"
#include "engine/MathUtil.h"

void CharacterEx::ThrowScatterKnife(int16_t& counter, int16_t knife, int16_t spark, int16_t& angle,
                                    int16_t spiritDelay) {
    if (counter < 1 || counter > 11 || frameIndex >= 7) return;
    // Draw order: the angle, the speed, then the spark's turn.
    const uint32_t r = RandomUInt32() % 35u;
    angle = static_cast<int16_t>(r);
    const float px = x + 20.0f * static_cast<float>(counter + 1) * facing;
    const float speed = 10.0f + static_cast<float>(RandomUInt32() % 5u);
    const int32_t thrown[3] = {FloatParameter(-20.0f - static_cast<float>(r)),
                               FloatParameter(speed), FloatParameter(0.0f)};
    if (knife != 0) SpawnObject(knife, px, y, facing, 1, thrown, 3);
    const int32_t turn[3] = {FloatParameter(static_cast<float>(RandomUInt32() % 360u)),
                             FloatParameter(0.0f), FloatParameter(1.0f)};
    SpawnObject(spark, px, y, facing, 1, turn, 3);
    if (counter == 1) {
        PlayCharacterSe(0);
        ConsumeSpirit(200, spiritDelay);
    }
    ++counter;
}
