// Elvask's spell-card objects that are built: the pillar walker 854 of the
// spell card 604, which raises waves of ground pillars as it walks, and the
// landing ball 863 of 612 and 613, which lands into shock waves.
// (The firework 853 of 603 shares the firework's code, ElvaskSkillObjects.cpp.)
#include <algorithm>

#include "battle/Saturate.h"
#include "engine/MathUtil.h"
#include "fighters/elvask/Elvask.h"

namespace {

float R(uint32_t n) { return static_cast<float>(RandomInt(n)); }

}  // namespace

bool ElvaskObject::StartSpellObject() {
    switch (actionId) {
        case 854:
            SelectParameterSequence();
            if (sequenceIndex == 0) {
                remainingHits = 1;
                y = GetGroundHeight();
                SetScale(ParameterFloat(1));
                if (scaleX > 0.5f) {
                    for (int i = 0; i < 4; ++i) {
                        const float a = -60.0f - R(60);
                        Spawn(854, x, y, {a, 10.0f + R(10), 1.0f});
                    }
                }
            } else if (sequenceIndex == 1) {
                rotationZ = R(360);
                SetScale(0.5f + R(100) * 0.01f);
                Velocity();
            } else if (sequenceIndex == 2) {
                workCounters[1] = 0;
            }
            return true;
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
        case 854: UpdateWalker854(); return true;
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

void ElvaskObject::UpdateDebris(float drop) {
    rotationZ += workValues[0];
    workValues[0] *= 0.995f;
    speedY -= drop;
    SetScale(scaleX + 0.025f);
    Fade(10);
    if (alive) Move();
}

// The walker raises a wave every 20 updates: pillars of sizes 1.25 down to
// 0.25 on its wave updates 1, 5, 9, 13 and 17, one at its place and then
// pairs 60 further out on both sides; after each wave it walks 120 on. It
// ends after its tenth wave.
void ElvaskObject::UpdateWalker854() {
    switch (sequenceIndex) {
        case 0:
            if (contactState == 5) {
                End();
                return;
            }
            if (frameTimer == 0 && frameIndex == 2) {
                const float s = scaleX;
                SetHitRect(TruncToInt32(-40.0f * s), TruncToInt32(-260.0f * s),
                           TruncToInt32(40.0f * s), 0, 0, 0, 0);
            }
            if (frameTimer == 0 && frameIndex == 6) remainingHits = 0;
            CountHitAndRearm(0);
            break;
        case 1: UpdateDebris(0.25f); break;
        case 2: {
            int16_t& wave = workCounters[0];
            int16_t& waves = workCounters[1];
            int16_t& step = workCounters[2];
            float& size = workValues[0];
            if (actionTicks % 20 == 0) {
                if (fighter) fighter->PlayCharacterSe(105);
                wave = 1;
                step = 0;
                size = 1.25f;
                if (++waves > 9) {
                    End();
                    return;
                }
            }
            if (wave > 0) {
                if (wave % 4 == 1 && wave <= 17) {
                    const float dx = 60.0f * static_cast<float>(step) * facing;
                    Spawn(854, x + dx, y, {0.0f, size, 0.0f});
                    if (step > 0) Spawn(854, x - dx, y, {0.0f, size, 0.0f});
                    ++step;
                    size -= 0.25f;
                    if (size < 0.25f) {
                        x += 120.0f * facing;
                        wave = 0;
                    }
                }
                if (wave > 0) ++wave;
            }
            break;
        }
        default: break;
    }
    if (!alive) return;
    Advance();
    if (alive && AtSequenceStart(1)) End();
}
