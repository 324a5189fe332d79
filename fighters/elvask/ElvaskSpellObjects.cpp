// Elvask's spell-card objects that are built: the landing ball 863 of the
// spell cards 612 and 613, which lands into shock waves along the ground.
// (The firework 853 of 603 shares the firework's code, ElvaskSkillObjects.cpp.)
#include <algorithm>

#include "fighters/elvask/Elvask.h"

bool ElvaskObject::StartSpellObject() {
    switch (actionId) {
        case 863:
            SetScale(1.0f);
            contactState = 0;
            SelectParameterSequence();
            // The ball strikes once; a shock wave once per re-arm.
            remainingHits = sequenceIndex <= 1 || sequenceIndex == 3 ? 1 : 0;
            return true;
        default: return false;
    }
}

bool ElvaskObject::UpdateSpellObject() {
    switch (actionId) {
        case 863: UpdateBall863(); return true;
        default: return false;
    }
}

void ElvaskObject::UpdateBall863() {
    if (contactState == 5) {
        End();
        return;
    }
    auto lowerRedGreen = [this](uint32_t n) {
        const uint32_t r = (color >> 16) & 0xFFu;
        const uint32_t g = (color >> 8) & 0xFFu;
        color = (color & 0xFF0000FFu) | (r > n ? r - n : 0) << 16 | (g > n ? g - n : 0) << 8;
    };
    const float ground = GetGroundHeight();
    switch (sequenceIndex) {
        case 0:
        case 1:
            rotationZ += 8.0f;
            if (OutOf(-100.0f, 1380.0f, -1.0e9f, 1.0e9f)) return;
            if (actionTicks % 5 == 0) Spawn(863, x, y, {0.0f, 0.0f, 6.0f, 0.0f}, -1, 0, true);
            if (sequenceIndex == 0) speedY -= 0.5f;
            if (y <= ground) {
                SelectSequence(2);
                speedX = speedY = 0.0f;
                y = 0.0f;
                SpawnEffect(127, x, 0.0f, facing, 1);
                SpawnEffect(127, x, y, static_cast<int8_t>(-facing), 1);
                Spawn(863, x, y, {0.0f, 0.0f, 4.0f});
                if (fighter) fighter->PlayCharacterSe(8);
                return;
            }
            Move();
            break;
        case 2: {
            const int32_t e = actionTicks;
            if (e <= 15 && e % 3 == 0) {
                for (int8_t side : {int8_t{1}, int8_t{-1}}) {
                    const float wx = x + 20.0f * static_cast<float>(e) * facing * side;
                    if (wx >= -100.0f && wx <= 1380.0f) Spawn(863, wx, y, {0.0f, 0.0f, 3.0f, 0.0f});
                }
            }
            if (e > 59) {
                End();
                return;
            }
            break;
        }
        case 3:
            if (frameIndex == 0) {
                if (contactState == 6) {
                    contactState = 0;
                    ++remainingHits;
                } else if (contactState != 0 && ++workCounters[2] > 11) {
                    workCounters[2] = 0;
                    contactState = 0;
                }
                SetScale(actionTicks % 2 == 1 ? 1.1f : 1.0f);
            } else if (frameIndex == 1) {
                SetScale(scaleX * 1.05f);
                if (actionTicks > 10 || Alpha() < 30) Fade(30);
            }
            break;
        case 4:
            SetScale(scaleX + workValues[0]);
            workValues[0] -= 0.15f;
            if (workValues[0] <= 0.05f) workValues[0] = 0.05f;
            Fade(5);
            lowerRedGreen(5);
            break;
        case 6:
            if (parentObject) {
                x = parentObject->x;
                y = parentObject->y;
            }
            SetScale(scaleX + 0.3f);
            Fade(30);
            lowerRedGreen(30);
            break;
        default: break;
    }
    if (!alive) return;
    Advance();
    if (alive && (AtSequenceStart(1) || AtSequenceStart(2))) End();
}
