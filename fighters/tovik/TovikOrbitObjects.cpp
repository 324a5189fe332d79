// TovikObject: the satellites 865 of spell card 615. Four stars ride a ring
// around Tovik that Tovik's orbit fields turn and command; a star fires a
// shot when the command names it and casts a beam with a glow on command 8.
#include <algorithm>

#include "engine/MathUtil.h"
#include "fighters/tovik/Tovik.h"

bool TovikObject::StartOrbitObject() {
    if (actionId != 865) return false;
    SelectP2();
    if (sequenceIndex == 8) {
        remainingHits = 1;
        rotationZ = P(0);
    }
    if (sequenceIndex == 19) {
        scaleX = 2.0f;
        remainingHits = 1;
        if (parentObject && fighter)
            rotationZ = SinDeg(-parentObject->P(0) - fighter->orbitAngle) * -4.0f;
        scaleY = 0.1f;
    }
    return true;
}

bool TovikObject::UpdateOrbitObject() {
    if (actionId != 865) return false;
    UpdateSatellite865();
    return true;
}

bool TovikObject::FadeFlashBy10() {
    if (Alpha() <= 10) {
        End();
        return true;
    }
    return FadeBy(10, true, true);
}

void TovikObject::UpdateSatellite865() {
    Tovik* o = Owner();
    const int16_t s = sequenceIndex;
    if (s <= 5) {
        if (!o) {
            End();
            return;
        }
        if (o->orbitCommand == 0) workCounters[0] = workCounters[1] = workCounters[2] = 0;
        if (o->health <= 0 || (o->target && o->target->health <= 0) || o->orbitLifetime <= 0) {
            const int32_t six[3] = {0, 0, FloatParameter(6.0f)};
            const int32_t seven[3] = {0, 0, FloatParameter(7.0f)};
            SpawnObject(865, x, y, o->facing, 1, six, 3);
            SpawnObject(865, x, y, o->facing, 1, seven, 3);
            End();
            return;
        }
        if (o->orbitCommand == s + 2) {
            o->orbitCommand = 1;
            Se(0);
            float a = 0.0f;
            if (o->target) a = -Atan2Deg(o->target->y - o->y, (o->target->x - o->x) * o->facing);
            a = std::clamp(a, -30.0f, 30.0f);
            for (float seq : {8.0f, 9.0f, 10.0f}) {
                const int32_t values[3] = {FloatParameter(a), FloatParameter(15.0f),
                                           FloatParameter(seq)};
                SpawnObject(865, x, y, o->facing, 1, values, 3);
            }
        }
        if (o->orbitCommand == 8 && workCounters[0] == 0) {
            workCounters[0] = 1;
            if (s == 0) Se(4);
            SpawnChild(865, x, y, {0.0f, 0.0f, 19.0f});
            SpawnChild(865, x, y, {0.0f, 0.0f, 21.0f});
        }
        SetP(1, std::min(P(1) + 5.0f, 120.0f));
        const float angle = -P(0) - o->orbitAngle;
        x = o->x + facing * CosDeg(angle) * P(1);
        y = o->y + 100.0f + SinDeg(angle) * P(1);
        Animate();
        return;
    }
    switch (s) {
        case 6:
        case 9:
            scaleX *= 0.9f;
            scaleY *= 0.9f;
            if (FadeFlashBy10()) return;
            break;
        case 7:
        case 10:
            scaleX += 0.2f;
            scaleY += 0.2f;
            if (FadeFlashBy10()) return;
            break;
        case 8:
            CountHitAndRearm(5);
            if (BreakOnOwnerHit(0, 0, 3)) {
                End();
                return;
            }
            if (remainingHits <= 0) {
                Spawn(865, x, y, {0.0f, 0.0f, 9.0f});
                Spawn(865, x, y, {0.0f, 0.0f, 10.0f});
                End();
                return;
            }
            SetP(1, P(1) + 0.1f);
            Velocity();
            Move();
            if (x > 1380.0f || x < -100.0f || y > 1060.0f || y < -100.0f) {
                End();
                return;
            }
            break;
        case 19:
        case 20:
            if (parentObject && o) {
                x = parentObject->x + 50.0f * facing;
                y = parentObject->y;
                rotationZ = SinDeg(-parentObject->P(0) - o->orbitAngle) * -4.0f;
            } else {
                workCounters[0] = 1;
                remainingHits = 0;
            }
            if (workCounters[0] != 0) {
                remainingHits = 0;
                scaleY *= 0.9f;
                if (FadeFlashBy10()) return;
                break;
            }
            if (!o || o->orbitCommandTimer <= 0) {
                workCounters[0] = 1;
                remainingHits = 0;
                return;
            }
            scaleY = std::min(scaleY + 0.1f, 1.0f);
            CountHitAndRearm(0);
            if (contactState != 0 && ++workCounters[1] >= 5) {
                workCounters[1] = 0;
                remainingHits = 1;
                contactState = 0;
            }
            break;
        case 21:
            if (parentObject) {
                x = parentObject->x;
                y = parentObject->y;
            } else {
                workCounters[0] = 1;
            }
            if (workCounters[0] != 0) {
                scaleY *= 0.98f;
                if (FadeFlashBy10()) return;
                break;
            }
            SetScale(1.0f + SinDeg(actionTicks * 3.0f) * 0.2f);
            SetAlpha(static_cast<uint8_t>(std::min(Alpha() + 10, 255)));
            if (!o || o->orbitCommandTimer <= 0) {
                workCounters[0] = 1;
                remainingHits = 0;
                return;
            }
            break;
        default: break;
    }
    Animate();
}
