// The objects of Drenna's specials: the circling knives 810, the ricochet
// knife 811, the heavy knife 812, the shards 813, the spiral knives 815,
// the bouncing knife 816, the hanging knives 817 and the time-stop knives
// 818.
#include <algorithm>
#include <cmath>

#include "earlier/fighters/drenna/Drenna.h"
#include "earlier/fighters/drenna/DrennaData.h"
#include "engine/MathUtil.h"

namespace dorna {

using drenna::In;

bool DrennaObject::StartSkillObject() {
    const float p0 = Parameter(0);
    switch (actionId) {
        case 810:
            rotationX = rotationY = 0.0f;
            skillSlot = 0;
            timeStopExemption = 1;
            SelectP2();
            return true;
        case 811:
            skillSlot = 1;
            remainingHits = 3;
            SelectP2();
            if (sequenceIndex == 0) {
                Launch();
                AimAlongPath();
                Child(811, {rotationZ, 0.0f, 3.0f});
            }
            return true;
        case 812:
            skillSlot = 2;
            remainingHits = 1;
            rotationZ = p0;
            SelectP2();
            if (sequenceIndex == 0) Child(812, {p0, 0.0f, 1.0f});
            return true;
        case 813:
            workValues[0] = 1.0f;
            skillSlot = 3;
            timeStopExemption = 1;
            SelectP2();
            if (sequenceIndex <= 5) {
                rotationZ = RandomFloat(90) - 45.0f;
                for (int i = 0; i < 3; ++i) workCounters[i] = static_cast<int16_t>(RandomInt(11));
                workCounters[3] = static_cast<int16_t>(RandomInt(5));
                workCounters[4] = static_cast<int16_t>(RandomInt(5));
                speedX = RandomFloat(9) - 4.0f;
                speedY = -(RandomFloat(10) * 0.1f);
            } else if (sequenceIndex != 8) {
                speedY = Parameter(1);
                speedX = p0;
            }
            return true;
        case 815:
            rotationX = rotationY = 0.0f;
            skillSlot = 4;
            workCounters[0] = SaturateToInt16(TruncToInt32(x));
            workCounters[1] = SaturateToInt16(TruncToInt32(y));
            remainingHits = 1;
            contactState = 0;
            rotationZ = p0;
            SelectP2();
            if (sequenceIndex == 2 || sequenceIndex == 3) workValues[0] = 0.5f;
            if (sequenceIndex == 4) workValues[0] = 0.6f;
            return true;
        case 816: {
            skillSlot = 5;
            const Drenna* o = Owner();
            int32_t hits = 5;
            if (o && o->SkillLevel(5) == 4) ++hits;
            if (Parameter(3) == 1.0f) ++hits;
            remainingHits = static_cast<int8_t>(hits);
            workValues[1] = 255.0f;
            SelectP2();
            if (sequenceIndex == 0) {
                Launch();
                AimAlongPath();
                Child(816, {rotationZ, 0.0f, 3.0f});
            }
            return true;
        }
        case 817:
            skillSlot = 6;
            remainingHits = 1;
            rotationZ = p0;
            SelectP2();
            if (sequenceIndex <= 2) Launch();
            return true;
        case 818:
            skillSlot = 7;
            remainingHits = 1;
            rotationZ = p0;
            contactState = 0;
            SelectP2();
            if (sequenceIndex == 0) {
                timeStopExemption = 1;
                Launch();
            } else if (sequenceIndex == 2) {
                timeStopExemption = 1;
                scaleX = scaleY = 1.5f;
            }
            return true;
        default: return false;
    }
}

bool DrennaObject::UpdateSkillObject() {
    switch (actionId) {
        case 810: UpdateCircling810(); return true;
        case 811: UpdateRicochet811(); return true;
        case 812: UpdateHeavy812(); return true;
        case 813: UpdateShards813(); return true;
        case 815: UpdateSpiral815(); return true;
        case 816: UpdateBouncer816(); return true;
        case 817: UpdateHanging817(); return true;
        case 818: UpdateTimeStopKnife818(); return true;
        default: return false;
    }
}

void DrennaObject::UpdateCircling810() {
    const Drenna* o = Owner();
    if (!o) return End();
    const float f = static_cast<float>(facing);
    const bool rising = In(o->actionId, 500, 503);
    if (sequenceIndex <= 1) {
        if (rising) {
            x = o->x + f * o->speedX;
            y = o->y + o->speedY;
        } else if (Fade(20)) {
            return;
        }
        rotationZ += 10.0f;
    } else if (sequenceIndex <= 3) {
        rotationZ -= sequenceIndex == 2 ? 40.0f : 20.0f;
        workValues[0] = std::min(workValues[0] + 15.0f, Parameter(1));
        float p0 = Parameter(0) + 10.0f;
        if (p0 > 360.0f) p0 -= 360.0f;
        SetParameter(0, p0);
        x = o->x + f * o->speedX + f * CosDeg(p0) * workValues[0];
        y = o->y + 125.0f + o->speedY + 0.25f * SinDeg(p0) * workValues[0];
        layer = p0 >= 0.0f && p0 <= 180.0f ? -1 : 1;
        if ((!rising || o->sequenceIndex > 2) && Fade(20)) return;
    }
    if (Animate()) return;
    if (EnteredSequence(1)) End();
}

void DrennaObject::UpdateRicochet811() {
    if (contactState == 5 || OutOfArea(-400.0f, 1680.0f, -160.0f, 1000.0f)) return End();
    const int16_t s = sequenceIndex;
    if (s <= 2 && frameIndex < 2 && BreakOnOwnerHit(0, 0, 3)) return End();
    if (s <= 2) {
        if (frameIndex == 0) {
            if (Deflected()) {
                NextFrame();
                Sound(3);
                actionTicks = 0;
                KnockBackHard(0.5f);
                return;
            }
            if (remainingHits < 1) return End();
            if (s <= 1 && EdgeBounce(true, false) > 0) {
                Sound(3);
                contactState = 0;
                NextSequence();
                AimAlongPath();
            }
        } else if (frameIndex == 1) {
            SpinDown();
        }
    } else if (s == 3) {
        if (!FollowParent(false, true)) return;
        if (ParentHitsLeft() < 1 && FadeBelow(20, 20)) return;
        if (ParentFrame() > 0) return End();
    }
    if (Ended()) return;
    Move();
    Animate();
}

void DrennaObject::UpdateHeavy812() {
    if (contactState == 5) return End();
    if (EnteredSequence(0)) Trail(6.0f, 30);
    if (sequenceIndex == 0) {
        if (frameIndex == 0) {
            if (BreakOnOwnerHit(0, 2, 2)) return End();
            Launch();
            CountGrazeAndRearm(10);
            if (contactState == 2 || contactState == 4 || contactState == 7 || contactState == 8) {
                DestroyTrail();
                NextFrame();
                Sound(3);
                actionTicks = 0;
                KnockBackHard(0.25f);
                return;
            }
        } else {
            speedY -= 0.35f;
            rotationZ -= 30.0f;
            if (Fade(10)) return;
        }
    } else if (sequenceIndex == 1) {
        if (!FollowParent(false, true)) return;
        if (ParentFrame() > 0) return End();
    }
    Move();
    if (OutOfArea(-400.0f, 1680.0f, -160.0f, 1000.0f) || Animate()) return;
    if (EnteredSequence(1)) End();
}

void DrennaObject::UpdateShards813() {
    const int16_t s = sequenceIndex;
    const float f = static_cast<float>(facing);
    auto drift = [this, f] {
        speedX *= 0.9f;
        y += speedY;
        x += f * speedX;
    };
    if (s <= 5) {
        speedY -= 0.1f;
        y += speedY;
        x += f * speedX;
        const float spin = static_cast<float>(workCounters[3]);
        const float tilt = static_cast<float>(workCounters[4]);
        rotationZ += workCounters[0] < 5 ? spin : -spin;
        rotationX += workCounters[1] < 5 ? tilt : -tilt;
        rotationY += workCounters[2] < 5 ? tilt : -tilt;
        if (Fade(8)) return;
    } else if (s == 6 || s == 7) {
        drift();
        if (frameIndex >= 1 && Fade(10)) return;
    } else if (s == 8) {
        workValues[0] -= 0.2f;
        if (workValues[0] < 0.001f) workValues[0] = 0.01f;
        scaleX = scaleY = scaleX + workValues[0];
        if (actionTicks > 4 && Fade(10)) return;
    } else if (s == 9 || s == 10) {
        drift();
        if (Fade(20)) return;
    }
    Animate();
}

void DrennaObject::UpdateSpiral815() {
    const int16_t s = sequenceIndex;
    if (s == 0) {
        if (BreakOnOwnerHit(0, 1, 2)) return End();
        rotationZ += 20.0f;
        if (frameIndex <= 1) {
            workValues[0] += Parameter(1);
            float p1 = Parameter(1) - 0.5f;
            if (p1 <= 0.1f) p1 = 0.1f;
            SetParameter(1, p1);
            workValues[1] += 6.0f * static_cast<float>(facing);
            const float cx = static_cast<float>(workCounters[0]);
            const float cy = static_cast<float>(workCounters[1]);
            x = cx + CosDeg(workValues[1] + Parameter(0)) * workValues[0];
            y = cy + SinDeg(Parameter(0) + workValues[1]) * workValues[0];
        }
        if (frameIndex == 1) {
            if (EnteredFrame(1)) {
                Child(815, {0.0f, 0.0f, 1.0f}, 1);
                Free(815, {0.0f, -15.0f, 4.0f}, 1);
            }
            if (Deflected()) {
                SetFrame(3);
                Sound(3);
                actionTicks = 0;
                speedX = RandomFloat(16) - 8.0f;
                speedY = RandomFloat(40) * 0.1f + 6.0f;
                return;
            }
            if (remainingHits < 1) {
                SetFrame(2);
                return;
            }
        } else if (frameIndex == 2 || frameIndex == 3) {
            if (EnteredFrame(2)) {
                speedX = RandomFloat(16) - 8.0f;
                speedY = RandomFloat(40) * 0.1f + 6.0f;
            }
            speedY -= 0.35f;
            rotationZ += 10.0f;
            Move();
            if (Fade(10)) return;
        }
    } else if (s == 1) {
        rotationZ -= 20.0f;
        workValues[0] += 15.0f;
        if (!FollowParent(true, false)) return;
        if (ParentFrame() != 1) return End();
    } else if (s <= 4) {
        scaleX += workValues[0];
        workValues[0] -= 0.1f;
        if (workValues[0] <= 0.02f) workValues[0] = 0.02f;
        if (s == 2) {
            if (actionTicks < 4)
                scaleY += 0.5f;
            else
                scaleY *= 0.9f;
        } else {
            scaleY = scaleX;
            rotationZ += Parameter(1);
            SetParameter(1, Parameter(1) * 0.95f);
        }
        if (actionTicks > 4) {
            const uint8_t green = static_cast<uint8_t>(color >> 8);
            const uint8_t blue = static_cast<uint8_t>(color);
            if (green < 10) {
                color &= 0xFFFF0000u;
                if (FadeBelow(10, 10)) return;
            } else {
                color = (color & 0xFFFF0000u) | static_cast<uint32_t>(green - 10) << 8 |
                        static_cast<uint8_t>(blue - 10);
            }
        }
    }
    if (Animate()) return;
    if (EnteredSequence(1)) End();
}

void DrennaObject::UpdateBouncer816() {
    if (contactState == 5) return End();
    const int16_t s = sequenceIndex;
    if (s <= 2 && frameIndex < 2 && BreakOnOwnerHit(1, 3, 5)) return End();
    if (s <= 2) {
        if (EnteredFrame(0)) Trail(6.0f, 40);
        if (frameIndex == 0) {
            if (CountGrazeAndRearm(15)) remainingHits = 0;
            const Drenna* o = Owner();
            if (o && o->SkillLevel(5) < 2 && contactState != 0) remainingHits = 0;
            if (Deflected() && remainingHits < 1) {
                NextFrame();
                Sound(3);
                DestroyTrail();
                actionTicks = 0;
                KnockBackHard(1.0f);
                return;
            }
            if (remainingHits < 1 || x > 1380.0f || x < -100.0f || y > 900.0f || y < -200.0f) {
                FadeTrail();
            } else if (remainingHits >= 2 && EdgeBounce(true, false, true) > 0) {
                Sound(3);
                if (contactState == 0) --remainingHits;
                contactState = 0;
                AimAlongPath();
            }
        } else if (frameIndex == 1) {
            SpinDown();
        }
    } else if (s == 3) {
        if (!FollowParent(true, true)) return;
        if (ParentHitsLeft() < 1 && FadeBelow(20, 20)) return;
        if (ParentFrame() > 0) return End();
    }
    if (Ended()) return;
    Move();
    Animate();
}

void DrennaObject::UpdateHanging817() {
    if (contactState == 5) return End();
    if (sequenceIndex <= 2) {
        if (frameIndex < 2 && BreakOnOwnerHit(0, 2, 5)) return End();
        if (EnteredFrame(2)) {
            Trail(4.0f, 10);
            Child(817, {Parameter(0), 0.0f, 3.0f});
        }
        if (frameIndex < 3) {
            if (Countered()) {
                remainingHits = 0;
                Sound(3);
                SetFrame(4);
                DestroyTrail();
                KnockBack(0.5f, 0.05f, 5.0f);
            }
            if (frameIndex == 0 || frameIndex == 2) {
                Launch();
            } else if (frameIndex == 1) {
                speedX = speedY = 0.0f;
                const Drenna* o = Owner();
                if (o && In(o->actionId, 545, 548) && o->sequenceIndex == 0 && o->frameIndex == 8) {
                    NextFrame();
                    return;
                }
            }
        }
        if (frameIndex == 4) Tumble();
    } else if (sequenceIndex == 3) {
        if (!parent) return End();
        facing = parent->facing;
        if (parent->frameIndex != 2) return End();
        x = parent->x + static_cast<float>(facing) * parent->speedX;
        y = parent->y + parent->speedY;
    }
    if (Ended()) return;
    Move();
    if (OutOfArea(-100.0f, 1380.0f, -160.0f, 1000.0f) || Animate()) return;
    if (EnteredFrame(3)) End();
}

void DrennaObject::UpdateTimeStopKnife818() {
    if (contactState == 5) return End();
    const Drenna* o = Owner();
    const int16_t s = sequenceIndex;
    if (s == 0) {
        if (frameIndex < 2 && BreakOnOwnerHit(0, 0, 3)) return End();
        switch (frameIndex) {
            case 0: Launch(); break;
            case 1:
                if (o && o->timeStop >= 1) {
                    SetVelocityFromAngle(Parameter(0), 0.0f);
                } else {
                    NextFrame();
                    timeStopExemption = 0;
                    Trail(4.0f, 10);
                    Child(818, {Parameter(0), 0.0f, 1.0f});
                    return;
                }
                break;
            case 2:
                if (Countered()) {
                    remainingHits = 0;
                    SetFrame(4);
                    Sound(3);
                    DestroyTrail();
                    KnockBack(0.5f, 0.05f, 5.0f);
                    return;
                }
                if (contactState != 0) {
                    NextFrame();
                    DestroyTrail();
                    return;
                }
                Launch();
                break;
            case 3:
                speedX = speedY = 0.0f;
                if (actionTicks > 19) return End();
                break;
            case 4:
                rotationZ -= 5.0f;
                speedY -= 0.5f;
                if (Fade(10)) return;
                break;
            default: break;
        }
    } else if (s == 1) {
        if (!FollowParent(true, false)) return;
        if (ParentFrame() != 2) return End();
    } else if (s == 2) {
        scaleX = std::max(scaleX - 0.15f, 1.0f);
        scaleY = scaleX;
        if (actionTicks > 19) return End();
    }
    Move();
    if (OutOfArea(-300.0f, 1580.0f, -300.0f, 1200.0f) || Animate()) return;
    if (EnteredSequence(1) || EnteredFrame(3)) End();
}

}  // namespace dorna
