// TovikObject: the drifting sparks 810, the spark emitter 848 held at
// Tovik's hand, the aura 849 of the charges, the guard flash 998 and the
// story carrier 999. Each lives by Tovik's state.
#include <algorithm>

#include "engine/MathUtil.h"
#include "fighters/tovik/Tovik.h"

namespace {

bool OwnerIn(const Tovik* o, int16_t action, int16_t sequence) {
    return o && o->actionId == action && o->sequenceIndex == sequence;
}

}  // namespace

bool TovikObject::StartSparkObject() {
    switch (actionId) {
        case 810:
            rotationZ = static_cast<float>(RandomInt(360));
            SelectP2();
            SetScale(0.5f + RandomInt(50) * 0.01f);
            return true;
        case 848:
            rotationZ = P(0);
            SelectP2();
            if (sequenceIndex == 2) {
                rotationZ = P(0);
                workValues[1] = RandomInt(100) < 50 ? 1.0f : -1.0f;
            }
            return true;
        case 849:
            rotationZ = P(0);
            SelectP2();
            if (sequenceIndex == 2) SetScale(2.0f);
            if (sequenceIndex >= 3 && sequenceIndex <= 5) {
                bonusIndex = 5;
                remainingHits = 5;
            }
            return true;
        case 998: StartGuardFlash(); return true;
        case 999: StartCarrier(ParamIndex(2)); return true;
        default: return false;
    }
}

bool TovikObject::UpdateSparkObject() {
    static constexpr ActionRow<TovikObject> kRows[] = {
        {810, 810, &TovikObject::UpdateSpark810},   {848, 848, &TovikObject::UpdateEmitter848},
        {849, 849, &TovikObject::UpdateAura849},    {998, 998, &TovikObject::UpdateGuardFlash998},
        {999, 999, &TovikObject::UpdateCarrier999},
    };
    return RunActionRow(*this, kRows);
}

void TovikObject::UpdateSpark810() {
    VelocityFromParameters();
    SetP(1, std::max(P(1) - 0.5f, 0.0f));
    rotationZ += 8.0f;
    if (Alpha() < 11) {
        End();
        return;
    }
    SetAlpha(static_cast<uint8_t>(Alpha() - 10));
    if (OffField()) return;
    Move();
    Animate();
}

void TovikObject::UpdateEmitter848() {
    const Tovik* o = Owner();
    switch (sequenceIndex) {
        case 0:
            if (o) {
                x = o->x;
                y = o->y;
            }
            if (!o || (o->actionId != 322 && o->actionId != 418 && o->actionId != 696)) {
                End();
                return;
            }
            break;
        case 1: {
            if (!o) break;
            const int32_t which = static_cast<int32_t>(P(1));
            float dx = 0.0f, dy = 0.0f;
            bool held = false;
            if (which == 0 && o->actionId == 307 && o->frameIndex > 4) {
                dx = 67.0f, dy = 110.0f, held = true;
            } else if (which == 1 && o->actionId == 308 && o->frameIndex > 4) {
                dx = 30.0f, dy = 30.0f, held = true;
            } else if (which == 2 && o->actionId == 408 && o->sequenceIndex > 0) {
                dx = 106.0f, dy = 103.0f, held = true;
            }
            if (held) {
                x = o->x + dx * facing;
                y = o->y + dy;
            }
            break;
        }
        case 2: {
            VelocityFromParameters();
            SetP(1, std::max(P(1) - 0.5f, 0.5f));
            const float stepX = facing * speedX;
            const float stepY = speedY * 0.25f;
            x += stepX;
            y += stepY;
            rotationZ += workValues[1];
            scaleX += 0.02f;
            scaleY += 0.02f;
            if (Alpha() <= 5) {
                End();
                return;
            }
            SetAlpha(static_cast<uint8_t>(Alpha() - 5));
            x += stepX;
            y += stepY;
            break;
        }
        default: break;
    }
    if (o && o->hitStop != 0) return;
    Animate();
    const bool entered = frameIndex == 0 && frameTimer == 0 && actionTicks == 0;
    if (entered && (sequenceIndex == 1 || sequenceIndex == 2) && !Ended()) End();
    if (sequenceIndex == 1 && frameIndex == 3 && frameTimer == 0) {
        const float angle = static_cast<float>(RandomInt(360));
        const float speed = 1.0f + RandomInt(10) * 0.1f;
        Spawn(848, x, y, {angle, speed, 2.0f});
    }
}

void TovikObject::UpdateAura849() {
    Tovik* o = Owner();
    auto at = [&](float dx, float dy) {
        if (!o) return;
        x = o->x + dx * facing;
        y = o->y + dy;
    };
    switch (sequenceIndex) {
        case 0:
            at(109.0f, 84.0f);
            if (!OwnerIn(o, 500, 1)) {
                End();
                return;
            }
            break;
        case 1:
            at(61.0f, 232.0f);
            if (!OwnerIn(o, 520, 1) && !OwnerIn(o, 521, 1)) {
                End();
                return;
            }
            break;
        case 2:
            at(61.0f, 232.0f);
            if (!OwnerIn(o, 606, 1)) {
                End();
                return;
            }
            break;
        default:
            bonusIndex = 5;
            if (contactState == 6) {
                ++remainingHits;
                contactState = 0;
            } else if (contactState != 0 && ++workCounters[0] > 5) {
                contactState = 0;
                workCounters[0] = 0;
            }
            FollowOwner(38, 54);
            if (!OwnerIn(o, 525, 1) && !OwnerIn(o, 526, 1)) {
                End();
                return;
            }
            break;
    }
    if (o && o->hitStop != 0) return;
    Animate();
}

void TovikObject::UpdateGuardFlash998() {
    Tovik* o = Owner();
    rotationZ += 5.0f;
    if (sequenceIndex == 0 && o) {
        const int16_t a = o->actionId;
        if (a >= 154 && a <= 157) {
            x = o->x + 57.0f * o->facing;
            y = o->y + 60.0f;
        } else if (a >= 150 && a <= 153) {
            x = o->x + 57.0f * o->facing;
            y = o->y + 94.0f;
        } else if (a == 158) {
            x = o->x + 57.0f * o->facing;
            y = o->y + 100.0f;
        }
        if (a < 150 || a > 158) {
            NextSequence();
            o->GuardLatch() = 0;
        }
    }
    if (sequenceIndex == 1 && FadeBy(10)) return;
    Animate();
}

void TovikObject::UpdateCarrier999() {
    Tovik* o = Owner();
    if (sequenceIndex <= 1) {
        if (o) o->x = x;
        if (x > 1480.0f || x < -200.0f) {
            End();
            return;
        }
        if (sequenceIndex == 1) speedY -= gravity;
    }
    Move();
    Animate();
    if (!Ended() && sequenceIndex == 1 && frameIndex == 0 && frameTimer == 0 && actionTicks == 0) {
        Launch(15.0f, 15.0f, 0.2f);
    }
}
