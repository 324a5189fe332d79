// Drenna's thrown knives 800..805: the falling knife of the B volleys, the
// trailing knife and the two-speed knife of the spreads, the bouncing knife
// of the streams. Each has an afterimage follower and bounces off when it is
// guarded or outclashed. The homing knife 804 and the knife 805 that she
// pushes out and launches leave standing afterimages behind instead.
#include <algorithm>

#include "engine/MathUtil.h"
#include "fighters/drenna/Drenna.h"

void DrennaObject::StartKnife() {
    remainingHits = 1;
    rotationZ = P(0);
    SelectP2();
    const int16_t s = sequenceIndex;
    switch (actionId) {
        case 800:
            if (s <= 2 || (s >= 4 && s <= 6)) {
                SetVelocityFromAngle(P(0), P(1));
                Child(800, -1, P(0), 0.0f, s <= 2 ? 3.0f : 7.0f);
            }
            break;
        case 801:
            if (s <= 2) {
                SetVelocityFromAngle(P(0), P(1));
                Child(801, -1, P(0), 0.0f, 3.0f);
            }
            break;
        case 802:
            if (s <= 2) SetVelocityFromAngle(P(0), P(1));
            break;
        case 803:
            workValues[1] = 255.0f;
            if (s == 0 || s == 3) {
                SetVelocityFromAngle(P(0), P(1));
                Child(803, -1, rotationZ, 0.0f, 2.0f);
            }
            break;
        default: break;
    }
}

void DrennaObject::UpdateKnife800() {
    if (EndIfErased()) return;
    const int16_t s = sequenceIndex;
    if (s <= 2) {
        if (frameIndex == 0 && BreakOnOwnerHit(0, 0, 2)) {
            End();
            return;
        }
        if (frameIndex >= 2)
            speedY -= 0.5f;
        else
            SetVelocityFromAngle(P(0), P(1));
        SetP(1, P(1) + 0.5f);
        if (frameIndex == 0 && In(contactState, {6, 2, 4, 8})) {
            KnockAwayA(2, false, true);
            return;
        }
        if (frameIndex == 0 && contactState != 0) {
            NextFrame();
            return;
        }
        if (frameIndex == 1) FadeOutThrough(15);
        if (frameIndex == 2) SpinOff();
    } else if (s == 3 || s == 7) {
        if (!FollowOnParentFrame(0)) return;
    } else {
        if (frameIndex <= 1 && BreakOnOwnerHit(0, 0, 4)) {
            End();
            return;
        }
        if (frameIndex == 0 && frameTimer == 0) CreateTrail(kTrailAction, 4.0f, 5, 2, 2);
        if (frameIndex <= 1 && In(contactState, {2, 4, 8})) {
            Se(3);
            SetFrame(2);
            DestroyTrail();
            speedX *= static_cast<float>(RandomInt(30)) * 0.01f - 0.5f;
            speedY = static_cast<float>(RandomInt(30)) * 0.1f + 5.0f;
        }
        if (frameIndex == 2) SpinOff();
    }
    if (!MoveInNarrowBoxAndAnimate()) return;
    if (EnteredFrame(2) && s != 3 && s != 7) End();
}

void DrennaObject::UpdateKnife801() {
    if (EndIfErased()) return;
    const int16_t s = sequenceIndex;
    if (s <= 2) {
        if (frameIndex <= 1 && BreakOnOwnerHit(0, 0, 4)) {
            End();
            return;
        }
        if (frameIndex == 0 && frameTimer == 0) CreateTrail(kTrailAction, 4.0f, 10, 2, 2);
        if (frameIndex <= 1) {
            CountHitAndRearm(10);
            if (In(contactState, {2, 4, 6, 8})) {
                remainingHits = 0;
                DestroyTrail();
                SetFrame(2);
                Se(3);
                actionTicks = 0;
                speedX *= -0.5f;
                speedY = static_cast<float>(RandomInt(30)) * 0.1f + 5.0f;
                return;
            }
        }
        if (frameIndex == 2) SpinOff();
    } else {
        if (!FollowOnParentFrame(0)) return;
    }
    if (!MoveInNarrowBoxAndAnimate()) return;
    if (EnteredFrame(2) && s != 3) End();
}

void DrennaObject::UpdateKnife802() {
    if (EndIfErased()) return;
    const int16_t s = sequenceIndex;
    if (s <= 2) {
        if (frameIndex == 0 && frameTimer == 0) CreateTrail(kTrailAction, 4.0f, 10, 2, 2);
        if (frameIndex <= 2) {
            if (BreakOnOwnerHit(0, 2, 5)) {
                End();
                return;
            }
            CountHitAndRearm(5);
            if (In(contactState, {2, 4, 6, 8})) {
                remainingHits = 0;
                DestroyTrail();
                KnockAwayA(4, true, true);
            } else if (frameIndex == 1) {
                SetVelocityFromAngle(P(0), P(1) * 0.05f);
            } else {
                SetVelocityFromAngle(P(0), P(1));
            }
        }
        if (frameIndex == 4) SpinOff();
    } else {
        if (!FollowOnParentFrame(2)) return;
    }
    if (!MoveInNarrowBoxAndAnimate()) return;
    if (s == 3) return;
    if (EnteredFrame(3)) {
        End();
        return;
    }
    if (EnteredFrame(2)) {
        CreateTrail(kTrailAction, 4.0f, 10, 2, 2);
        Child(802, -1, P(0), 0.0f, 3.0f);
    }
}

void DrennaObject::UpdateKnife803() {
    if (EndIfErased()) return;
    const int16_t s = sequenceIndex;
    if (s == 2) {
        DrennaObject* p = parentObject;
        if (!p) {
            End();
            return;
        }
        Follow(false, true);
        if (p->frameIndex >= 1 || p->remainingHits < 1) FadeOut(20);
    } else if (frameIndex == 0) {
        const bool ground = s == 0 || s == 1;
        if (BreakOnOwnerHit(0, 0, 3)) {
            End();
            return;
        }
        if (frameTimer == 0) CreateTrail(kTrailAction, 4.0f, 10, 2, 2);
        if (In(contactState, {2, 4, 6, 7, 8})) {
            DestroyTrail();
            KnockAwayB(-1.0f, ground ? 1 : -1);
            return;
        }
        if (remainingHits >= 1) {
            if (s == 0 && speedY < 0.0f && GetGroundHeight() >= y) {
                Se(3);
                speedY = -speedY;
                contactState = 0;
                NextSequence();
                PointAlongPath();
            } else if (s == 3) {
                EdgeBounce(false, false, true);
            }
        } else {
            FadeThroughValue(true);
        }
    } else if (frameIndex == 1) {
        Tumble();
    }
    if (alive == 0) return;
    StepAndAdvance();
}

void DrennaObject::OwnerAfterimage(float s) {
    if (!fighter) return;
    const int32_t values[3] = {FloatParameter(P(0)), FloatParameter(0.0f), FloatParameter(s)};
    fighter->SpawnObject(actionId, x, y, facing, -1, values, 3);
}

bool DrennaObject::SpentOnContact() {
    if (contactState == 6) {
        ++remainingHits;
        contactState = 0;
    } else if (contactState != 0) {
        if (remainingHits < 1) {
            NextSequence();
            return true;
        }
        contactState = 0;
    }
    return false;
}

void DrennaObject::UpdateKnife804() {
    if (EndIfErased()) return;
    const int16_t s = sequenceIndex;
    const int32_t ownerAction = OwnerAction();
    if (s == 0 && ownerAction >= 50 && ownerAction <= 149) {
        End();
        return;
    }
    // Its first update.
    if (EnteredSequence(0)) {
        remainingHits = 1;
        workCounters[0] = 0;
    }
    if (s == 0) {
        if (frameIndex == 0) {
            // Wind-up: it spins and slows down.
            rotationZ -= 30.0f;
            SetP(1, std::max(P(1) - 2.5f, 0.0f));
        } else if (frameIndex == 1) {
            if (frameTimer == 0) {
                CreateTrail(kTrailAction, 6.0f, 20, 1, 2);
                HomeOnOpponent(0.0f, 180.0f, 100.0f);
            }
            SetP(1, P(1) + 2.5f);
            rotationZ = P(0);
            if (SpentOnContact()) scaleX = scaleY = 2.0f;
        }
        SetVelocityFromAngle(P(0), P(1));
        Move();
        if (frameIndex == 1) OwnerAfterimage(2.0f);
    } else if (s == 1) {
        // The burst.
        scaleX += 0.1f;
        scaleY *= 0.65f;
        SetVelocityFromAngle(P(0), P(1));
        Move();
    }
    if (EndOutside(-400.0f, 1680.0f, -120.0f, 960.0f)) return;
    AdvanceOrEnd();
    // A knife that runs out of its flight without a hit does not burst.
    if (alive != 0 && (EnteredSequence(1) || EnteredSequence(2))) End();
}

void DrennaObject::UpdateKnife805() {
    if (EndIfErased()) return;
    const int32_t ownerAction = OwnerAction();
    if (ownerAction >= 50 && ownerAction <= 149 && frameIndex < 2) {
        End();
        return;
    }
    // Its first update: the push-out step and distance.
    int16_t& step = workCounters[0];
    int16_t& distance = workCounters[1];
    if (EnteredSequence(0)) {
        remainingHits = 1;
        step = 25;
        distance = 0;
    }
    const int16_t s = sequenceIndex;
    if (s == 0 && fighter) {
        // Held before her: 25, 45, 60, 70, then 75 out.
        distance = static_cast<int16_t>(distance + step);
        step = static_cast<int16_t>(std::max(step - 5, 0));
        x = fighter->x + static_cast<float>(facing) * static_cast<float>(distance) * CosDeg(P(0));
        y = fighter->y - static_cast<float>(distance) * SinDeg(P(0)) + 130.0f;
        if (ownerAction == 540 && fighter->sequenceIndex == 2) {
            NextSequence();
            CreateTrail(kTrailAction, 6.0f, 10, 1, 2);
        }
        if (ownerAction != 540) SelectSequence(2);
        OwnerAfterimage(3.0f);
    } else if (s == 1) {
        // Launched.
        SetVelocityFromAngle(P(0), P(1));
        SetP(1, P(1) + 1.0f);
        Move();
        OwnerAfterimage(3.0f);
        SpentOnContact();
    } else if (s == 2) {
        DestroyTrail();
        FadeOutThrough(10);
    }
    if (alive == 0) return;
    if (EndOutside(-100.0f, 1380.0f, -120.0f, 960.0f)) return;
    AdvanceOrEnd();
    if (alive != 0 && EnteredSequence(3)) End();
}
