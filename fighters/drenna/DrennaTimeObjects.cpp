// Drenna's time-bound objects: the clock face that holds the opponent near
// it (859) with its layers and sparks, the knives that wait in her stopped
// time and fly when it runs again (920, 930), and the shards of her teleport
// (813).
#include <algorithm>
#include <cmath>

#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"
#include "fighters/drenna/Drenna.h"

namespace {

uint8_t Green(uint32_t c) { return static_cast<uint8_t>(c >> 8); }
uint8_t Blue(uint32_t c) { return static_cast<uint8_t>(c); }

}  // namespace

void DrennaObject::StartTimeObject() {
    const int16_t id = actionId;
    if (id == 813) {
        workValues[0] = 1.0f;
        bonusIndex = 3;
        timeStopExemption = 1;
        SelectP2();
        const int16_t s = sequenceIndex;
        if (s <= 5) {
            rotationZ = static_cast<float>(RandomInt(90)) - 45.0f;
            for (int i = 0; i < 3; ++i) workCounters[i] = static_cast<int16_t>(RandomInt(11));
            for (int i = 3; i < 5; ++i) workCounters[i] = static_cast<int16_t>(RandomInt(5));
            speedX = static_cast<float>(RandomInt(9)) - 4.0f;
            speedY = -0.1f * static_cast<float>(RandomInt(10));
        } else if (s == 6 || s == 7 || s == 9 || s == 10) {
            speedX = P(0);
            speedY = P(1);
        }
        return;
    }
    if (id == 859 || id == 901) {
        SelectP2();
        const int16_t s = sequenceIndex;
        if (s == 0) {
            scaleX = scaleY = 0.0f;
            SetAlpha(128);
            for (float layerSeq : {1.0f, 2.0f, 3.0f}) Child3(id, 1, -1, P(0), 0.0f, layerSeq);
            SetVelocityFromAngle(P(0), P(1));
        } else if (s <= 3) {
            if (s >= 2) rotationZ = static_cast<float>(RandomInt(360));
            scaleX = scaleY = 0.0f;
        } else if (s == 7) {
            remainingHits = 1;
            rotationZ = P(0);
            SetVelocityFromAngle(P(0), P(1));
            Child(id, -1, P(0), 0.0f, 8.0f);
        } else if (s == 8) {
            rotationZ = P(0);
        } else {
            workValues[0] = s == 6 ? 0.9f : 0.75f;
        }
        return;
    }
    if (id == 862) {
        StartClock862();
        return;
    }
    // 920, 930
    rotationZ = P(0);
    SelectP2();
    const int16_t s = sequenceIndex;
    if (s <= 1) {
        workValues[1] = 10.0f;
        const float spin = static_cast<float>(RandomInt(10)) + 20.0f;
        workValues[0] = RandomInt(100) < 50 ? -spin : spin;
        remainingHits = 1;
        timeStopExemption = 1;
        SetVelocityFromAngle(P(0), P(1));
        Child(id, -1, P(0), 0.0f, 3.0f);
    } else if (s == 2) {
        remainingHits = 1;
        SetVelocityFromAngle(P(0), P(1));
        Child(id, -1, P(0), 0.0f, 3.0f);
    } else if (s == 3) {
        timeStopExemption = 1;
        rotationZ = P(0);
    }
}

CharacterObject* DrennaObject::Child3(int16_t id, int8_t f, int8_t l, float a, float b, float c) {
    return SpawnChild3(id, x, y, f, l, a, b, c);
}

// The burst and spin sparks, and their turn to red and fade.
void DrennaObject::UpdateSpark(bool spin) {
    scaleX += workValues[0];
    workValues[0] = std::max(workValues[0] - 0.1f, 0.02f);
    if (spin) {
        scaleY = scaleX;
        rotationZ += P(1);
        SetP(1, P(1) * 0.95f);
    } else if (actionTicks < 4) {
        scaleY += 0.5f;
    } else {
        scaleY *= 0.9f;
    }
    if (actionTicks <= 4) return;
    const uint8_t g = Green(color);
    const uint8_t b = Blue(color);
    if (g >= 10) {
        color = (color & 0xFFFF0000u) | static_cast<uint32_t>(g - 10) << 8 |
                static_cast<uint32_t>(b >= 10 ? b - 10 : 0);
    } else {
        color &= 0xFFFF0000u;
        FadeOut(10);
    }
}

// ---- 859, 901: the clock faces that hold or freeze the opponent ----------------------

// 901 freezes the opponent outright and closes after 181 frames with them
// inside or 600 open; 859 holds them through Drenna for 360 open frames.
void DrennaObject::UpdateClock859() {
    if (EndIfErased()) return;
    const int16_t s = sequenceIndex;
    const bool freezes = actionId == 901;
    if (s == 0) {
        int16_t& phase = workCounters[0];
        int16_t& open = workCounters[1];
        int16_t& inside = workCounters[2];
        rotationZ += 1.0f;
        if (phase == 0) {
            scaleX += 0.05f;
            if (scaleX >= 1.0f) {
                scaleX = 1.0f;
                phase = 1;
            }
            scaleY = scaleX;
        }
        if (phase == 1) {
            ++open;
            if (freezes ? open >= 600 || inside > 180 : open >= 360) phase = 2;
            if (target && fighter) {
                const float dx = target->x - x;
                const float dy = target->y + 100.0f - y;
                if (std::sqrt(SquareFloat(dx) + SquareFloat(dy)) < scaleX * 90.0f) {
                    if (freezes) {
                        ++inside;
                        target->hitStop = 2;
                    } else {
                        fighter->holdTimer = 2;
                    }
                }
            }
        } else if (phase == 2) {
            scaleX -= 0.025f;
            scaleY -= 0.025f;
            FadeOutThrough(10);
        }
        SetVelocityFromAngle(P(0), P(1));
        SetP(1, std::max(P(1) * 0.9f, freezes ? 1.5f : 1.0f));
        Move();
        if (alive == 0 || EndOutside(-200.0f, 1480.0f, -260.0f, 1000.0f)) return;
    } else if (s <= 3) {
        if (!TakeParentPlaceAndScale()) {
            End();
            return;
        }
        rotationZ += s == 1 ? -2.0f : s == 2 ? 6.0f : 1.0f;
        SetAlpha(objectParent->Alpha());
    } else if (s <= 6) {
        UpdateSpark(s != 4);
        if (alive == 0) return;
    } else if (s == 7) {
        if (frameIndex <= 1) {
            CountHitAndRearm(10);
            if (!fighter || fighter->health <= 0 || In(contactState, {2, 4, 6, 8})) {
                remainingHits = 0;
                SetFrame(2);
                Se(3);
                actionTicks = 0;
                speedX *= static_cast<float>(RandomInt(30)) * 0.01f - 0.5f;
                speedY = static_cast<float>(RandomInt(30)) * 0.1f + 5.0f;
                return;
            }
        } else if (frameIndex == 2) {
            SpinOff();
            if (alive == 0) return;
        }
        Move();
        if (EndOutside(-200.0f, 1480.0f, -260.0f, 1000.0f)) return;
    } else {
        DrennaObject* p = parentObject;
        if (!p || p->frameIndex != 0) {
            End();
            return;
        }
        x = p->x;
        y = p->y;
        facing = p->facing;
    }
    AdvanceOrEnd();
}

// ---- 920, 930: knives that wait in stopped time -------------------------------------

void DrennaObject::UpdateWaitingKnife() {
    if (EndIfErased()) return;
    const bool knife920 = actionId == 920;
    const int32_t d = Drenna::Difficulty();
    const int16_t s = sequenceIndex;
    const int16_t timer = fighter ? fighter->timeStopTimer : 0;
    if (s <= 2 && frameIndex <= 1) {
        int32_t limit = -1;
        if (knife920)
            limit = d == 0 ? 1 : d == 1 ? 10 : 0;
        else if (s <= 1)
            limit = s == 0 ? 0 : 1;
        if (limit >= 0) CountHitAndRearm(limit);
        const bool ownerDown = !fighter || fighter->health <= 0;
        if (ownerDown || In(contactState, {2, 4, 6, 8})) {
            remainingHits = 0;
            Se(3);
            SetFrame(2);
            DestroyTrail();
            speedX *= static_cast<float>(RandomInt(30)) * 0.01f - 0.5f;
            speedY = static_cast<float>(RandomInt(30)) * 0.05f + 5.0f;
        }
    }
    if (s <= 1) {
        if (frameIndex >= 1) timeStopExemption = 0;
        if (frameIndex == 0) {
            if (knife920) {
                if (timer < 1) {
                    SetVelocityFromAngle(P(0), P(1) + workValues[1]);
                    workValues[1] *= 0.85f;
                    rotationZ = P(0);
                } else {
                    speedX = speedY = 0.0f;
                    if (timer >= 31) {
                        rotationZ += workValues[0];
                        remainingHits = 0;
                    }
                    if (timer == 30) {
                        ArmHits(1);
                        NextSequence();
                        HomeOnOpponent(0.0f, 360.0f, 100.0f);
                        SetP(0, P(0) + static_cast<float>(RandomInt(30)) - 15.0f);
                        rotationZ = P(0);
                        SetP(1, static_cast<float>(RandomInt(30)) * 0.1f + 3.0f);
                        return;
                    }
                }
            } else {
                if (timer >= 1) remainingHits = 0;
                if (timer == 60) {
                    NextSequence();
                    return;
                }
                if (timer == 1) {
                    ArmHits(1);
                }
            }
        }
    } else if (s == 2) {
        timeStopExemption = 0;
        SetVelocityFromAngle(P(0), P(1));
        rotationZ = P(0);
    }
    if (frameIndex == 2 && s != 3) {
        timeStopExemption = 0;
        SpinOff();
        if (alive == 0) return;
    }
    if (s == 3) {
        if (!Follow(true, true)) return;
        if (parentObject->frameIndex >= 2) {
            End();
            return;
        }
    }
    if (knife920 || timer == 0) Move();
    if (EndOutside(-500.0f, 1780.0f, -560.0f, 1400.0f)) return;
    AdvanceOrEnd();
    if (alive != 0 && EnteredFrame(3)) End();
}

// ---- 813: the shards of the teleport --------------------------------------------------

void DrennaObject::UpdateShard813() {
    const int16_t s = sequenceIndex;
    if (s <= 5) {
        speedY -= 0.1f;
        Move();
        const float turn = static_cast<float>(workCounters[3]);
        const float tilt = static_cast<float>(workCounters[4]);
        rotationZ += workCounters[0] < 5 ? turn : -turn;
        rotationX += workCounters[1] < 5 ? tilt : -tilt;
        rotationY += workCounters[2] < 5 ? tilt : -tilt;
        FadeOutThrough(8);
    } else if (s == 6 || s == 7) {
        speedX *= 0.9f;
        Move();
        if (frameIndex >= 1) FadeOutThrough(10);
    } else if (s == 8) {
        workValues[0] -= 0.2f;
        if (workValues[0] < 0.001f) workValues[0] = 0.01f;
        scaleX += workValues[0];
        scaleY = scaleX;
        if (actionTicks >= 5) FadeOutThrough(10);
    } else if (s == 9 || s == 10) {
        speedX *= 0.9f;
        Move();
        FadeOutThrough(20);
    }
    if (alive != 0) AdvanceOrEnd();
}

// ---- 862: the clock that forms on the struck opponent -------------------------------

void DrennaObject::StartClock862() {
    timeStopExemption = 1;
    SelectP2();
    const int16_t s = sequenceIndex;
    if (s == 0) {
        scaleX = scaleY = 0.0f;
        SetAlpha(128);
        for (float layerSeq : {1.0f, 2.0f, 3.0f}) Child3(859, 1, -1, P(0), 0.0f, layerSeq);
        SetVelocityFromAngle(P(0), P(1));
    } else if (s == 1) {
        scaleX = scaleY = 0.0f;
        Child3(862, 1, 1, 0.0f, 0.0f, 2.0f);
        Child3(862, 1, 1, 0.0f, 0.0f, 3.0f);
        for (float spark : {4.0f, 5.0f, 6.0f}) {
            const float a = static_cast<float>(RandomInt(360));
            SpawnAt(862, x, y, 1, 1, a, spark == 6.0f ? -15.0f : 15.0f, spark, 0.0f);
        }
    } else if (s <= 3) {
        rotationZ = 0.0f;
        scaleX = scaleY = 0.0f;
    } else if (s <= 6) {
        workValues[0] = s == 6 ? 0.9f : 0.75f;
    } else if (s == 7) {
        rotationZ = P(0);
        SetVelocityFromAngle(P(0), P(1));
        remainingHits = 1;
    } else if (s == 9) {
        workValues[0] = 3.0f - static_cast<float>(RandomInt(7));
        workValues[1] = 5.0f - static_cast<float>(RandomInt(11));
        workValues[2] = 5.0f - static_cast<float>(RandomInt(11));
        rotationX = static_cast<float>(RandomInt(360));
        rotationY = static_cast<float>(RandomInt(360));
        rotationZ = static_cast<float>(RandomInt(360));
    }
}

void DrennaObject::OnOpponent() {
    if (!target) return;
    x = target->x;
    y = target->y + 100.0f;
}

// The clock on the opponent flips in over 30 updates and stops time three
// updates later, unless Drenna is hit or moves on to another card first.
bool DrennaObject::UpdateClockFace862() {
    OnOpponent();
    int16_t& full = workCounters[0];
    int16_t& done = workCounters[1];
    if (done == 1) {
        scaleX += 0.15f;
        scaleY += 0.15f;
        FadeOut(20);
        return alive != 0;
    }
    const Drenna* owner = Owner();
    const int32_t action = OwnerAction();
    if ((target && target->health <= 0) || !owner || owner->IsInHitReaction() ||
        (action >= 600 && action <= 699 && action != 612) ||
        (action == 612 && owner->frameIndex == 0)) {
        End();
        return false;
    }
    if (workValues[0] < 90.0f) {
        workValues[0] += 3.0f;
        rotationZ = CosDeg(workValues[0]) * P(0);
        scaleX = scaleY = SinDeg(-workValues[0]);
        return true;
    }
    rotationZ = 0.0f;
    scaleX = scaleY = 1.0f;
    workValues[0] = 90.0f;
    if (++full < 3) return true;
    done = 1;
    Se(53);
    fighter->timeStopTimer = 300;
    SpawnAt(862, x, y, facing, 1, 0.0f, 0.0f, 10.0f, 0.0f);
    SpawnAt(862, x, y, facing, 1, 0.0f, 0.5f, 8.0f, 0.0f);
    SpawnAt(854, 640.0f, 480.0f, 1, -2, 0.0f, 0.0f, 0.0f, 0.0f);
    return true;
}

void DrennaObject::UpdateClock862() {
    if (EndIfErased()) return;
    const int16_t s = sequenceIndex;
    if (s == 7) {
        if ((contactState == 1 || contactState == 7) && workCounters[0] == 0 && target) {
            workCounters[0] = 1;
            SpawnAt(862, target->x, target->y + 100.0f, 1, -1, 720.0f, 0.0f, 1.0f, 0.0f);
        }
    } else if (s == 1) {
        if (!UpdateClockFace862()) return;
    } else if (s == 2 || s == 3) {
        DrennaObject* p = parentObject;
        if (!p) {
            End();
            return;
        }
        x = p->x;
        y = p->y;
        if (fighter) {
            scaleX = fighter->scaleX;
            scaleY = fighter->scaleY;
        }
        if (p->workCounters[1] == 0) {
            rotationZ = 0.0f;
        } else {
            rotationZ += s == 2 ? 33.0f : -23.0f;
            FadeOut(20);
            if (alive == 0) return;
        }
    } else if (s >= 4 && s <= 6) {
        UpdateSpark(s != 4);
        if (alive == 0) return;
    } else if (s == 8) {
        scaleX += P(1);
        scaleY += P(1);
        SetP(1, P(1) * 0.95f);
        FadeOut(8);
        if (alive == 0) return;
    } else if (s == 9) {
        rotationZ += workValues[0];
        rotationY += workValues[1];
        rotationX += workValues[2];
        scaleX += P(1);
        scaleY += P(1);
        OnOpponent();
        workValues[1] *= 0.9f;
        workValues[2] *= 0.9f;
        SetP(1, P(1) * 0.97f);
        if (actionTicks >= 40) FadeOut(12);
        if (alive == 0) return;
    } else if (s == 10) {
        if (!fighter || fighter->holdTimer == 0) {
            End();
            return;
        }
        OnOpponent();
        if (actionTicks % 60 == 0) SpawnAt(862, x, y, 1, 1, 0.0f, 0.5f, 8.0f, 0.0f);
        if (actionTicks % 20 == 0)
            SpawnAt(862, x, y, 1, 1, 0.0f, static_cast<float>(RandomInt(10)) * 0.01f + 0.1f, 9.0f,
                    0.0f);
    }
    MoveInNarrowBoxAndAnimate();
}
