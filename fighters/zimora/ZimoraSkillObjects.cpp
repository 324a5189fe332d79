// Zimora's objects of the special moves: the rift's falling weight (810).
#include "battle/Environment.h"
#include "engine/MathUtil.h"
#include "fighters/zimora/Zimora.h"

void ZimoraObject::StartWeight810() {
    remainingHits = 1;
    bonusIndex = 0;
    SelectParameterSequence();
    const int32_t s = Sequence();
    if (s == 0) {
        y = GetGroundHeight() + 650.0f;
    } else if (s >= 1 && s <= 3) {
        speedY = -25.0f;
        SetMaskSprite(990);
    }
}

// The beacon above the stage drops the weight (sooner at higher levels of
// card 100); the weight lands with a shake and six pieces of debris.
void ZimoraObject::UpdateWeight810() {
    if (contactState == 5) {
        End();
        return;
    }
    const int32_t s = Sequence();
    if (s == 0) {
        const int32_t a = OwnerAction();
        if (a >= 50 && a <= 149 && frameIndex < 21) {
            SetFrame(21);
            return;
        }
        const int32_t level = fighter ? fighter->bonusTable[0] : 0;
        const int16_t dropFrame = level >= 4 ? 6 : level >= 2 ? 8 : 10;
        if (EnteredFrame(dropFrame)) SpawnWith(810, x, y, facing, 1, {0.0f, 0.0f, 1.0f}, 3);
    } else if (s <= 3) {
        if (frameIndex == 0) {
            speedY -= 0.5f;
            if (y + speedY <= GetGroundHeight()) {
                ReleaseMaskSprite();
                speedY = 0.0f;
                y = GetGroundHeight();
                NextFrame();
                Environment::ShakeCamera(5.0f);
                if (fighter) fighter->PlayCharacterSe(11);
                for (int32_t i = 0; i < 6; ++i) {
                    const float angle = 60.0f * static_cast<float>(i) - 20.0f + RandomFloat(40);
                    const float speed = 20.0f + RandomFloat(8);
                    const int8_t layer = angle < 0.0f || angle > 180.0f ? -1 : 1;
                    SpawnWith(810, x, y, facing, layer, {angle, speed, 4.0f}, 3);
                }
            }
        } else if (frameIndex == 1 && FadeOut(5)) {
            return;
        }
        Move();
    } else {
        SetP(1, P(1) * 0.9f);
        VelocityFromParameters();
        if (FadeOut(10)) return;
        x += static_cast<float>(facing) * speedX;
        y += speedY * 0.25f;
    }
    if (EndOutside(-100.0f, 1380.0f, -120.0f, 1000.0f)) return;
    const int32_t before = Sequence();
    if (AdvanceOrEnd()) return;
    // The beacon does not become a weight itself.
    if (before == 0 && Sequence() == 1) End();
}
