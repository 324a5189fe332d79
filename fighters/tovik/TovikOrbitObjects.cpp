// TovikObject: objects on a path around Tovik carrying beams as children:
// the bits 854 of spell card 604 with their swinging lasers, the circling
// star 856, the satellites 865 of spell card 615 (four stars on a ring that
// Tovik's orbit fields turn and command: a star fires a shot when the command
// names it and casts a beam with a glow on command 8) and the charged beam
// 869 of spell card 619 with its rings and muzzle.
#include <algorithm>

#include "common/battle/Saturate.h"
#include "common/fighters/tovik/TovikSatellite.h"
#include "engine/MathUtil.h"
#include "fighters/tovik/Tovik.h"

namespace {}  // namespace

bool TovikObject::CloseLaser(float& growth) {
    growth *= 0.8f;
    return NarrowOut(0.01f);
}

void TovikObject::LaserHitRect(float angle) {
    SetHitRect(0, TruncToInt32(scaleY * 35.0f), TruncToInt32(workValues[1]),
               TruncToInt32(scaleY * -35.0f), TruncToInt16(angle), 0, 0);
}

bool TovikObject::SitAtLaserTip(bool takeLayer) {
    rotationZ = RandomFloat(360);
    TovikObject* p = parentObject;
    if (!p) {
        End();
        return true;
    }
    if (takeLayer) layer = p->layer;
    x = p->x + p->facing * CosDeg(-p->rotationZ) * p->workValues[1];
    y = p->y + SinDeg(-p->rotationZ) * p->workValues[1];
    if (p->workCounters[0] != 0) {
        SetScale(scaleY * 0.8f);
        if (scaleY <= 0.01f) {
            End();
            return true;
        }
    }
    return false;
}

bool TovikObject::StartOrbitObject() {
    if (actionId == 854) {
        SelectP2();
        if (sequenceIndex <= 4) {
            SpawnChild(854, x + 50.0f * facing, y, {0.0f, 0.0f, 7.0f});
            SpawnChild(854, x + 50.0f * facing, y, {0.0f, 0.0f, 9.0f});
            workValues[0] = 10.0f;
            workValues[1] = 7.5f;
        } else if (sequenceIndex == 5) {
            rotationX = RandomFloat(100) - 50.0f;
            rotationY = RandomFloat(100) - 50.0f;
        } else if (sequenceIndex == 7) {
            SetSourceRect(0.0f, 0.0f, 0.0f, 256.0f);
            scaleX = 1.0f;
            remainingHits = 1;
            SpawnChild(854, x, y, {0.0f, 0.0f, 6.0f});
            SpawnChild(854, x, y, {0.0f, 0.0f, 8.0f});
            workValues[2] = 15.0f;
        } else if (sequenceIndex == 9) {
            SetSourceRect(0.0f, 0.0f, 0.0f, 256.0f);
            scaleX = 1.0f;
            scaleY = 0.2f;
            workValues[2] = 15.0f;
        }
        return true;
    }
    if (actionId == 856) {
        SelectP2();
        if (sequenceIndex == 6) {
            ArmHits(1);
        }
        return true;
    }
    if (actionId == 869) {
        SelectP2();
        StartSpellPillar(869);
        return true;
    }
    if (actionId != 865) return false;
    SelectP2();
    ::tovik::StartSatellitePiece(*this, parentObject && fighter,
                                 parentObject ? parentObject->P(0) : 0.0f,
                                 fighter ? fighter->orbitAngle : 0.0f);
    return true;
}

bool TovikObject::UpdateOrbitObject() {
    static constexpr ActionRow<TovikObject> kRows[] = {
        {854, 854, &TovikObject::UpdateBit854},
        {856, 856, &TovikObject::UpdateStar856},
        {865, 865, &TovikObject::UpdateSatellite865},
        {869, 869, &TovikObject::UpdateChargedBeam869},
    };
    return RunActionRow(*this, kRows);
}

void TovikObject::UpdateBit854() {
    const Tovik* o = Owner();
    TovikObject* p = parentObject;
    const int16_t s = sequenceIndex;
    if (s <= 4) {
        if (workCounters[0] != 0) {
            // Released: it falls where it was and fades.
            speedY -= 0.15f;
            if (FadeBelow(6, 6)) return;
            y += speedY;
        } else {
            if (actionTicks % 30 == 0) SpawnChild(854, x, y, {0.0f, 0.0f, 5.0f});
            SetP(0, P(0) + workValues[1]);
            workValues[1] = std::max(workValues[1] - 0.1f, 1.0f);
            SetP(1, P(1) + workValues[0]);
            workValues[0] -= 0.5f;
            if (workValues[0] <= 0.25f) workValues[0] = 0.25f;
            if (o && o->actionId == 604) {
                // An upright ellipse half as wide as it is high about the hand.
                x = o->x + o->facing * (CosDeg(-P(0)) * P(1) * 0.5f + o->AnchorX());
                y = o->y - o->AnchorY() + SinDeg(-P(0)) * P(1);
                if (o->sequenceIndex == 4) workCounters[0] = 1;
            } else {
                workCounters[0] = 1;
            }
            layer = CosDeg(-P(0)) > 0.0f ? -1 : 1;
        }
    } else if (s == 5) {
        SetScale(scaleX + 0.025f);
        if (FadeBelow(5, 5, true, true)) return;
        if (!p) {
            End();
            return;
        }
        x = p->x;
        y = p->y;
    } else if (s == 6) {
        rotationZ = RandomFloat(360);
        if (p) {
            layer = p->layer;
            x = p->x;
            y = p->y;
        }
        if (!p || p->workCounters[0] != 0) {
            SetScale(scaleX * 0.85f);
            if (scaleX < 0.01f) {
                End();
                return;
            }
        }
    } else if (s == 7 || s == 9) {
        workValues[0] -= 20.0f;
        workValues[1] += workValues[2];
        if (workCounters[0] != 0) {
            if (CloseLaser(workValues[2])) return;
        } else {
            if (!p) {
                End();
                return;
            }
            layer = p->layer;
            // The laser swings to and fro while its bit circles.
            const float a = SinDeg(p->P(0)) * (o ? o->floatWork1 : 0.0f);
            SetP(0, a);
            rotationZ = a;
            x = p->x + facing * CosDeg(-a) * 50.0f;
            y = p->y + SinDeg(-a) * 50.0f;
            scaleY = s == 7 ? 1.0f - CosDeg(-p->P(0)) * 0.25f : 0.25f - CosDeg(-p->P(0)) * 0.1f;
            if (p->workCounters[0] == 1) workCounters[0] = 1;
            workValues[2] += 3.0f;
            if (s == 7) {
                LaserHitRect(a);
                CountHitAndRearm(0);
                if (contactState != 0 && ++workCounters[1] >= 7) {
                    Rearm();
                    workCounters[1] = 0;
                }
            }
        }
    } else if (s == 8) {
        if (SitAtLaserTip(true)) return;
    }
    Animate();
    if (s == 7 || s == 9) SetSourceRect(workValues[0], 0.0f, workValues[1], 256.0f);
}

void TovikObject::UpdateStar856() {
    const Tovik* o = Owner();
    TovikObject* p = parentObject;
    const int16_t s = sequenceIndex;
    if (s <= 5) {
        if (frameIndex == 0) {
            workValues[0] += P(1);
            SetP(1, std::max(P(1) - 0.5f, 0.3f));
            if (static_cast<float>(actionTicks) >= P(3)) {
                NextFrame();
                Se(25);
                SpawnChild(856, x, y, {0.0f, 0.0f, 6.0f, 0.0f});
            }
        } else if (frameIndex == 1) {
            SetScale(1.0f + static_cast<float>(frameTimer % 3) * 0.1f);
            if (frameTimer % 5 == 0) SpawnChild(856, x, y, {0.0f, 0.0f, 8.0f, 0.0f});
            if (frameTimer == 60) NextFrame();
        } else if (frameIndex == 2) {
            SetScale(scaleX * 0.85f);
            if (scaleX <= 0.05f) {
                End();
                return;
            }
        }
        if (o) {
            const float a = static_cast<float>(actionTicks) * 3.0f + P(0);
            x = o->x + facing * CosDeg(a) * workValues[0];
            y = o->y + 100.0f + SinDeg(a) * workValues[0];
        }
    } else if (s == 6 || s == 7 || s == 8) {
        if (p && p->frameIndex <= 1) {
            x = p->x;
            y = p->y;
        }
        if (s == 7 && actionTicks > 5) {
            ArmHits(0);
            scaleY *= 0.85f;
            if (scaleY <= 0.05f) {
                End();
                return;
            }
        }
        if (s == 8) {
            SetScale(scaleX + 0.3f);
            if (FadeBelow(20, 20)) return;
        }
    }
    Animate();
}

void TovikObject::UpdateChargedBeam869() { UpdateSpellPillar(869, 869, 619); }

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
        ::tovik::CircleOwner(*this, *o);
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
            VelocityFromParameters();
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
                ArmHits(1);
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
            ::tovik::PulseGlow(*this);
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
