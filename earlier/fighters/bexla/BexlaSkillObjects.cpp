// Bexla's special-move objects: the stop-and-home shot (810), the
// brake-and-scatter orb (812), the barrier (815), the ricochet (821) and the
// slash arc (825).
#include <algorithm>

#include "earlier/fighters/bexla/Bexla.h"
#include "engine/MathUtil.h"

namespace dorna {

void BexlaObject::DimGreenAndRed(int n) {
    const uint32_t green = ((color >> 8) & 0xFFu) - static_cast<uint32_t>(n);
    const uint32_t red = ((color >> 16) & 0xFFu) - static_cast<uint32_t>(n);
    color = (color & 0xFF0000FFu) | (red & 0xFFu) << 16 | (green & 0xFFu) << 8;
}

void BexlaObject::RearmAfter(int16_t& counter, int k) {
    if (contactState == 0) return;
    if (++counter > k) {
        counter = 0;
        contactState = 0;
    }
}

bool BexlaObject::UpdateSkillObject() {
    switch (actionId) {
        case 810: UpdateShot810(); return true;
        case 812: UpdateOrb812(); return true;
        case 815: UpdateBarrier815(); return true;
        case 821: UpdateRicochet821(); return true;
        case 825: UpdateArc825(); return true;
        default: return false;
    }
}

void BexlaObject::UpdateShot810() {
    if (OutOfArea(-100.0f, 1380.0f, -240.0f, 1000.0f)) return;
    if (contactState == 5 || (sequenceIndex <= 2 && BreakOnOwnerHit(0, 2, 8))) {
        End();
        return;
    }
    rotationZ += 18.0f;
    // After a contact it slows and may hit again a few updates later; out
    // of hits, or clashed, it breaks up. True when the update ends.
    auto contactRule = [this] {
        if (contactState == 0) return false;
        SetParameter(1, 2.0f);
        ++workCounters[2];
        if (CountGrazeAndRearm(20)) remainingHits = 0;
        if (remainingHits == 0 || contactState == 4) {
            SelectSequence(3);
            return true;
        }
        if (workCounters[2] > 5) {
            workCounters[2] = 0;
            contactState = 0;
        }
        return false;
    };
    switch (sequenceIndex) {
        case 0:
            SetVelocityFromAngle(Parameter(0), Parameter(1));
            if (scaleX < 1.0f) {
                Grow(0.1f);
            } else {
                scaleX = scaleY = 1.0f;
                NextSequence();
            }
            break;
        case 1:
            SetParameter(1, Parameter(1) - 1.5f);
            if (Parameter(1) <= 0.0f) {
                SetParameter(1, 0.0f);
                ++workCounters[0];
            }
            if (workCounters[0] > 15) {
                NextSequence();
                return;
            }
            SetVelocityFromAngle(Parameter(0), Parameter(1));
            if (contactRule()) return;
            break;
        case 2:
            SetParameter(1, Parameter(1) + 0.75f);
            HomeOnOpponent(0.0f, 2.0f, 100.0f);
            if (actionTicks % 5 == 0) Spawn(810, {rotationZ, 0.0f, 4.0f});
            SetVelocityFromAngle(Parameter(0), Parameter(1));
            if (contactRule()) return;
            if (actionTicks > 60 || remainingHits <= 0) NextSequence();
            break;
        case 3:
        case 4:
            speedX = speedY = 0.0f;
            if (Fade(sequenceIndex == 3 ? 10 : 15)) return;
            Grow(sequenceIndex == 3 ? 0.15f : 0.1f);
            break;
        default: break;
    }
    Move();
    if (StepOrEnd()) return;
    if (Entered(2)) End();
}

void BexlaObject::UpdateOrb812() {
    if (OutOfArea(-100.0f, 1380.0f, -240.0f, 1000.0f)) return;
    if (contactState == 5 || (sequenceIndex <= 1 && BreakOnOwnerHit(0, 2, 8)) ||
        (sequenceIndex == 2 && BreakOnOwnerHit(0, 0, 4))) {
        End();
        return;
    }
    rotationZ += 18.0f;
    switch (sequenceIndex) {
        case 0:
            SetVelocityFromAngle(Parameter(0), Parameter(1));
            if (scaleX < 1.0f) {
                Grow(0.1f);
            } else {
                scaleX = scaleY = 1.0f;
                NextSequence();
            }
            Move();
            break;
        case 1:
            SetParameter(1, Parameter(1) - 1.5f);
            if (Parameter(1) <= 0.0f) {
                SetParameter(1, 0.0f);
                ++workCounters[0];
                if (actionTicks % 3 == 0) Spawn(812, {rotationZ, 0.0f, 3.0f});
                if (workCounters[0] > 3) {
                    // A ring of eight pieces, each pushed out along its own
                    // direction.
                    const float p0 = Parameter(0);
                    for (int i = 0; i < 8; ++i)
                        Spawn(812, {p0, 0.0f, 2.0f, p0 + 45.0f * static_cast<float>(i)});
                    End();
                    return;
                }
            }
            SetVelocityFromAngle(Parameter(0), Parameter(1));
            CountGrazeAndRearm(30);
            if (contactState != 0) {
                SelectSequence(3);
                return;
            }
            Move();
            break;
        case 2: {
            SetParameter(1, Parameter(1) + 0.5f);
            if (actionTicks % 5 == 0) Spawn(812, {rotationZ, 0.0f, 4.0f});
            SetVelocityFromAngle(Parameter(0), Parameter(1));
            float& push = workValues[0];
            speedX += CosDeg(Parameter(3)) * push;
            speedY += SinDeg(Parameter(3)) * push;
            push = std::max(push - 0.25f, 0.0f);
            CountGrazeAndRearm(3);
            if (contactState != 0) {
                SelectSequence(3);
                return;
            }
            Move();
            break;
        }
        case 3:
        case 4:
            if (Fade(15)) return;
            Grow(0.1f);
            break;
        default: break;
    }
    if (StepOrEnd()) return;
    if (Entered(2)) End();
}

void BexlaObject::UpdateBarrier815() {
    if (contactState == 5) {
        End();
        return;
    }
    Bexla* o = Owner();
    if (sequenceIndex == 0 && actionTicks == 15) {
        // The travelling piece turns into the barrier's flash.
        if (o) {
            const float flash[3] = {0.0f, 0.0f, 4.0f};
            o->SpawnObject(815, x, y, facing, 1, flash, 3);
            o->PlayCharacterSe(5);
        }
        End();
        return;
    }
    if (sequenceIndex == 1) {
        Grow(0.1f * CosDeg(3.0f * static_cast<float>(actionTicks)));
        if (Fade(15)) return;
    }
    if (sequenceIndex == 2 && actionTicks == 15) {
        SelectSequence(1);
        return;
    }
    if (sequenceIndex == 0 || sequenceIndex == 2) {
        SetVelocityFromAngle(Parameter(0), Parameter(1));
        x += static_cast<float>(facing) * speedX;
        y -= speedY;
    }
    if ((sequenceIndex == 3 && (actionTicks > 120 || remainingHits == 0)) || sequenceIndex == 4) {
        remainingHits = 0;
        if (Fade(10)) return;
        DimGreenAndRed(10);
    }
    if (sequenceIndex == 3) {
        if (BreakOnOwnerHit(1, 5, 10)) {
            End();
            return;
        }
        CountGrazeAndRearm(0);
        if (remainingHits > 0) {
            // A clash only clears; any other contact strikes again later.
            if (contactState == 4 || contactState == 8)
                contactState = 0;
            else
                RearmAfter(workCounters[0], 5);
        }
    }
    if (sequenceIndex == 4 && actionTicks == 5 && o) {
        const float barrier[3] = {0.0f, 0.0f, 3.0f};
        o->SpawnObject(815, x, y, facing, 1, barrier, 3);
    }
    if (OutOfArea(-100.0f, 1380.0f, -120.0f, 1000.0f) || StepOrEnd()) return;
    if (Entered(2)) End();
}

void BexlaObject::UpdateRicochet821() {
    if (contactState == 5 || (sequenceIndex == 0 && BreakOnOwnerHit(0, 0, 3))) {
        End();
        return;
    }
    if (FirstTickOf(0)) {
        CreateTrail(993, 4.0f, 5, 1, 2);
        remainingHits = 1;
        workCounters[0] = 0;
    }
    if (FirstTickOf(1)) scaleX = scaleY = 2.0f;
    if (sequenceIndex == 0) {
        rotationZ = Parameter(0);
        SetVelocityFromAngle(Parameter(0), Parameter(1));
        CountGrazeAndRearm(3);
        // Guarded, clashed or grazed away it bounces back; on the floor it
        // tumbles on.
        const bool turnedAway = remainingHits <= 0 && contactState != 1;
        if (turnedAway || y <= 0.0f) {
            Spawn(821, {-rotationZ, 0.0f, 2.0f});
            DestroyTrail();
            NextSequence();
            speedX *= turnedAway ? -0.5f : 0.25f;
            speedY = static_cast<float>(RandomInt(60)) * 0.1f + 7.0f;
            return;
        }
    }
    if (sequenceIndex <= 1) Move();
    if (sequenceIndex == 1) {
        speedY -= 0.25f;
        rotationZ += 35.0f;
        if (Fade(5)) return;
    } else if (sequenceIndex == 2) {
        Grow(0.02f);
        if (Fade(10)) return;
    } else if (sequenceIndex == 3 || sequenceIndex == 4) {
        const Bexla* o = Owner();
        if (!o) {
            End();
            return;
        }
        x = o->x;
        y = o->y + 100.0f;
        if (sequenceIndex == 4) {
            rotationZ += 10.0f;
        } else {
            rotationZ -= 35.0f;
            // The ring lives while the vanishing leap that made it runs.
            const bool leaping = o->actionId == 545 || o->actionId == 546;
            if (!leaping || o->sequenceIndex >= 4 ||
                (o->sequenceIndex == 3 && o->frameIndex >= 4)) {
                End();
                return;
            }
        }
    }
    if (OutOfArea(-100.0f, 1380.0f, -120.0f, 1000.0f) || StepOrEnd()) return;
    if (Entered(2)) End();
}

void BexlaObject::UpdateArc825() {
    const Bexla* o = Owner();
    if (!o) {
        End();
        return;
    }
    const int16_t a = o->actionId;
    const bool rising = a == 560 || a == 561;
    const bool hop = a == 565 || a == 566 || a == 614;
    if (sequenceIndex == 0) {
        if (!rising && !hop) {
            End();
            return;
        }
        x = o->x;
        y = o->y;
    }
    if (sequenceIndex == 1 && !hop) {
        End();
        return;
    }
    // The arc freezes with the owner's hit-stop.
    if (!(rising || hop) || o->hitStop != 0) return;
    if (sequenceIndex == 1) {
        rotationZ = Parameter(0);
        SetVelocityFromAngle(Parameter(0), 35.0f);  // kept in place
        scaleX += 0.1f;
        scaleY *= 0.85f;
    }
    if (StepOrEnd()) return;
    if (Entered(1)) End();
}

}  // namespace dorna
