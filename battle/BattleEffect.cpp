#include "battle/BattleEffect.h"

#include "battle/WeatherIds.h"
#include "common/battle/Environment.h"
#include "engine/MathUtil.h"

BattleEffectSeam g_battleEffectSeam;

namespace {

bool In(int32_t id, int32_t lo, int32_t hi) { return id >= lo && id <= hi; }

}  // namespace

// ---- Helpers ------------------------------------------------------------------

bool EffectObject::Fade(int32_t n, bool strict) {
    const int32_t alpha = Alpha();
    if (strict ? alpha < n : alpha <= n) return End();
    SetAlpha(static_cast<uint8_t>(alpha - n));
    return false;
}

void EffectObject::DropColour(uint32_t byteMask, int32_t n) {
    color = DropColourBytes(color, byteMask, n);
}

void EffectObject::Spawn(int32_t id, int32_t count, int8_t spawnLayer) {
    for (int32_t i = 0; i < count; ++i) SpawnEffect(id, x, y, facing, spawnLayer);
}

bool EffectObject::EndWithAnimation() { return AdvanceFrame() ? End() : false; }

void EffectObject::OrbOnWeatherTimer() {
    const bool small = actionId == 201;
    if (int32_t* timer = g_battleEffectSeam.weatherTimer) {
        if (g_activeWeather == kWeatherNone) {
            *timer += small ? 5 : 40;
            if (*timer > 999) *timer = 999;
        } else {
            const int32_t step = small ? 5 : 40;
            *timer = *timer >= step + 1 ? *timer - step : 1;
        }
    }
    PlaySystemSe(26);
}

// ---- Start ------------------------------------------------------------------------

void EffectObject::StartAction() {
    // The pool leaves these unset; no rule reads them before setting, but a
    // defined value keeps replays identical whatever the slot held.
    effectWork1 = 0.0f;
    effectWork2 = 0.0f;
    const int32_t id = actionId;
    switch (id) {
        case 138:
            rotationZ = RandomFloat(360);
            scaleX = scaleY = 2.0f;
            break;
        case 112:
            scaleX = scaleY = 3.0f;
            effectWork1 = 3.0f;
            effectWork2 = 0.0f;
            rotationZ = RandomFloat(360);
            break;
        case 137:
            scaleX = scaleY = 1.0f;
            effectWork1 = 1.0f;
            effectWork2 = 0.0f;
            rotationZ = RandomFloat(360);
            break;
        default: EffectStarts::Start(*this, id, effectWork1, effectWork2); break;
    }
}

// ---- Per tick -----------------------------------------------------------------------

void EffectObject::Update() {
    const int32_t id = actionId;
    const int32_t t = actionTicks;
    if (id < 1 || id > 300) return;
    if (In(id, 1, 16) || id == 38 || In(id, 50, 52)) {
        UpdateHitSpark(t);
    } else if (id == 53 || id == 54 || In(id, 58, 71)) {
        UpdateGuardFlash(t);
    } else if (In(id, 100, 106) || id == 113 || In(id, 123, 129) || id == 135 || id == 138 ||
               In(id, 140, 142) || In(id, 150, 155) || id == 165 || id == 300) {
        UpdateParticle(t);
    } else if (id == 112 || id == 137 || id == 115 || In(id, 131, 134) || id == 139 || id == 136) {
        UpdateSign(t);
    } else if (In(id, 160, 164)) {
        UpdateDebris(t);
    } else if (In(id, 200, 202)) {
        UpdateOrb(t);
    }
    // Other ids stay on their first frame until the manager is cleared.
}

bool EffectObject::UpdateHitSpark(int32_t t) {
    const int32_t id = actionId;
    if (t == 0) EffectStarts::FirstUpdate(*this, id);
    if (id == 7 || id == 8) Grow(0.1f);
    return EndWithAnimation();
}

bool EffectObject::UpdateGuardFlash(int32_t t) {
    const int32_t id = actionId;
    if (t == 0) EffectStarts::FirstUpdate(*this, id);
    switch (id) {
        case 53:
            rotationZ += 5.0f;
            Grow(0.3f);
            if (Fade(10)) return true;
            DropColour(kColourRed | kColourGreen, 10);
            break;
        case 54:
        case 64:
        case 65:
        case 66:
        case 67:
        case 68:
            Grow(0.3f);
            if (Fade(10)) return true;
            break;
        case 58:
        case 59:
            Grow(0.4f);
            if (Fade(20)) return true;
            break;
        case 60:
            Grow(0.4f);
            if (Fade(20)) return true;
            DropColour(kColourRed | kColourGreen, 20);
            break;
        case 61:
            Grow(0.3f);
            if (Fade(20)) return true;
            DropColour(kColourRed | kColourGreen, 20);
            break;
        case 62:
            Grow(0.2f);
            if (Fade(25)) return true;
            DropColour(kColourRed | kColourGreen, 25);
            break;
        case 63:
            scaleX += 0.1f;
            scaleY += 0.15f;
            break;
        case 69:
        case 70:
            Grow(0.3f);
            if (Fade(15)) return true;
            rotationZ -= 25.0f;
            DropColour(kColourGreen | kColourBlue, 15);
            break;
        case 71:
            if (frameIndex == 0) {
                Shrink(0.8f);
            } else if (frameIndex == 1) {
                Grow(0.3f);
                rotationZ -= 25.0f;
                if (Fade(15)) return true;
                DropColour(kColourBlue, 15);
            }
            break;
        default: break;
    }
    return EndWithAnimation();
}

bool EffectObject::UpdateParticle(int32_t t) {
    const int32_t id = actionId;
    const uint32_t rg = kColourRed | kColourGreen;
    switch (id) {
        case 100:
            Grow(0.5f);
            if (Fade(20)) return true;
            DropColour(rg, 20);
            break;
        case 101:
            speedY -= 1.0f;
            x += speedX;
            y += speedY;
            if (y < 0.0f && speedY < 0.0f && EffectStarts::RawDraw(100) < 15.0f)
                speedY = -speedY * 0.5f;
            if (Fade(20)) return true;
            DropColour(rg, 20);
            Shrink(0.8f);
            if (scaleX <= 0.0f) return End();
            break;
        case 102:
        case 103:
            MoveWithFacing();
            if (Fade(10)) return true;
            scaleY *= 0.98f;
            scaleX += 0.05f;
            break;
        case 104:
            Grow(1.25f);
            if (Fade(20)) return true;
            DropColour(rg, 20);
            break;
        case 105:
            Grow(0.15f);
            if (Fade(15)) return true;
            DropColour(rg, 15);
            break;
        case 106:
            Grow(0.4f);
            if (Fade(20)) return true;
            DropColour(rg, 20);
            break;
        case 113:
            Grow(0.4f);
            if (Fade(15)) return true;
            DropColour(rg, 15);
            break;
        case 123:
            if (t == 0) speedY = -10.0f;
            if (Fade(15, true)) return true;
            DropColour(rg, 15);
            y += speedY;
            break;
        case 124:
            if (t == 0) speedX = -10.0f;
            if (Fade(15, true)) return true;
            DropColour(rg, 15);
            x += static_cast<float>(facing) * speedX;
            break;
        case 125:
            Grow(0.2f);
            if (Fade(25, true)) return true;
            DropColour(rg, 25);
            break;
        case 141:
            Shrink(0.85f);
            if (Fade(15, true)) return true;
            DropColour(rg, 15);
            break;
        case 135:
        case 142:
            Grow(0.3f);
            if (Fade(15, true)) return true;
            break;
        case 140:
            Grow(effectWork1 * 0.5f);
            effectWork1 *= 0.94f;
            if (Fade(5, true)) return true;
            DropColour(rg, 5);
            break;
        case 150:
        case 152:
        case 154:
            Grow(0.15f);
            if (Fade(15, true)) return true;
            break;
        case 151:
        case 153:
        case 155:
            if (effectWork1 == 0.0f) {
                if (Alpha() >= 240) {
                    SetAlpha(255);
                    effectWork1 = 1.0f;
                } else {
                    SetAlpha(static_cast<uint8_t>(Alpha() + 15));
                }
            } else if (Fade(15, true)) {
                return true;
            }
            y += 10.0f;
            break;
        case 165:
            if (Fade(15, true)) return true;
            rotationZ -= 15.0f;
            Grow(0.3f);
            break;
        default:  // 126..129, 138, 300: animation only
            break;
    }
    return EndWithAnimation();
}

bool EffectObject::UpdateSign(int32_t t) {
    const int32_t id = actionId;
    if (id == 112 || id == 137) {
        if (!owner) return End();
        x = owner->x;
        y = owner->y + 100.0f;
        effectWork1 -= 0.3f;
        if (effectWork1 < 1.0f) effectWork1 = 1.0f;
        effectWork2 += 3.0f;
        if (id == 112) {
            rotationZ -= 1.0f;
            scaleX = scaleY = (1.0f + 0.1f * SinDeg(effectWork2)) * effectWork1;
        } else {
            rotationZ += 1.0f;
            scaleX = scaleY = (1.1f + 0.1f * SinDeg(effectWork2)) * effectWork1;
        }
        if (frameIndex == 0) {
            EffectOwnerStatus status;
            if (g_battleEffectSeam.readOwnerStatus)
                g_battleEffectSeam.readOwnerStatus(owner, &status);
            // The sign holds while the fighter cannot be juggled further
            // (limit reached and not down for the count) or is protected.
            if ((status.limit < 100 || owner->actionId == 99) && status.protectionTimer <= 0) {
                SetFrame(1);
                return false;
            }
        } else if (frameIndex == 1) {
            if (Fade(20)) return true;
            DropColour(kColourRed | kColourGreen, 20);
        }
        return EndWithAnimation();
    }
    if (id == 115) {
        if (t == 0) {
            rotationZ = EffectStarts::RawDraw(360);
            scaleX = scaleY = 2.0f;
        }
        rotationZ += 2.0f;
        if (frameIndex == 41 && Fade(5, true)) return true;
        return EndWithAnimation();
    }
    if (id == 136) {
        if (6 * t >= 180) return End();
        scaleX -= 0.005f;
        scaleY += 0.02f;
        y += 15.0f;
        const float wave = 255.0f * SinDeg(static_cast<float>(6 * t));
        SetAlpha(static_cast<uint8_t>(static_cast<int32_t>(wave)));
        // Its life is counted in ticks, not frames: it plays no animation, so
        // the count is kept here.
        ++actionTicks;
        return false;
    }
    // 131..134, 139: rising icons.
    if (t == 0) speedY = 20.0f;
    speedY -= 1.0f;
    if (speedY < 1.0f) speedY = 1.0f;
    Grow(0.1f);
    if (scaleX > 1.0f) scaleX = 1.0f;
    if (scaleY > 1.0f) scaleY = 1.0f;
    if (t >= 60 && Fade(15)) return true;
    y += speedY;
    return EndWithAnimation();
}

bool EffectObject::UpdateDebris(int32_t t) {
    const int32_t id = actionId;
    auto bounceAndMove = [this] {
        if (y + speedY <= 0.0f && speedY < 0.0f) speedY = -speedY;
        MoveWithFacing();
    };
    if (id == 160) {
        if (t >= 25 && Fade(15, true)) return true;
        if (t % 6 == 0) Spawn(161, 1, -1);
        rotationZ += 6.0f;
        speedY -= 0.3f;
        speedX *= 0.96f;
        bounceAndMove();
        return EndWithAnimation();
    }
    if (id == 161) {
        if (Fade(15, true)) return true;
        speedY -= 0.005f;
        y += speedY;
        return false;
    }
    // 162..164
    const int32_t step = static_cast<int32_t>(effectWork1);
    if (Alpha() < step) return End();
    rotationZ += effectWork2;
    SetAlpha(static_cast<uint8_t>(Alpha() - step));
    speedY -= 0.3f;
    speedX *= 0.92f;
    bounceAndMove();
    return EndWithAnimation();
}

bool EffectObject::UpdateOrb(int32_t t) {
    const int32_t id = actionId;
    if (id == 202) {
        if (t == 0) SetVelocityFromAngle(-RandomFloat(360), 1.0f);
        speedY -= 0.05f;
        if (scaleX > 0.0f) {
            scaleX -= 0.01f;
            scaleY -= 0.01f;
        }
        if (Alpha() < 15) return End();
        SetAlpha(static_cast<uint8_t>(Alpha() - 15));
        DropColour(kColourBlue | kColourGreen, 10);
        MoveWithFacing();
        return EndWithAnimation();
    }
    const bool small = id == 201;
    if (t == 0) {
        const float speed = small ? 4.0f + RandomFloat(8) : 5.0f + RandomFloat(10);
        const float angle = -RandomFloat(180);
        SetVelocityFromAngle(angle, speed);
    }
    rotationZ += small ? -12.0f : 6.0f;
    speedY -= small ? 0.25f : 0.5f;
    if (RandomFloat(100) < (small ? 10.0f : 20.0f)) Spawn(202);
    if (y < 0.0f && speedY < 0.0f) {
        if (RandomFloat(100) < 20.0f) speedY = -speedY * 0.5f;
        actionTicks = 60;
    }
    if (actionTicks > 60) {
        if (Alpha() < 15) {
            OrbOnWeatherTimer();
            return End();
        }
        SetAlpha(static_cast<uint8_t>(Alpha() - 15));
    }
    MoveWithFacing();
    return EndWithAnimation();
}
